// The saved-document lists' statements; see invoice_list.h.
#include "invoices/invoice_list.h"

#include "accounts/term_list.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/money.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlformat.h"
#include "invoices/editor_keys.h"
#include "invoices/invoice_save.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"

#include <QSet>

#include <array>

namespace invoices {

namespace {

QString table(Documents d)
{
    return d == Documents::Invoices ? QStringLiteral("cari_hareketleri_araci") : QStringLiteral("cari_irsaliye");
}

QString section(Documents d)
{
    return d == Documents::Invoices ? kInvoiceSection : kDispatchSection;
}

QString settingsFile() { return AppDir + QLatin1String(Settings::kSettingsFile); }

// Lines 1 to 7: the card, the document, its currency and payment kind.
QStringList joinLines(Documents d)
{
    // The number of strings matters, not just their text: these seven follow the SELECT at index 0
    // and put kindLines() at 8 and 9, so the WHERE lands on index 10. Splitting or merging a
    // string here would make the callers overwrite the wrong line.
    const QString t = table(d);
    return {QStringLiteral("FROM Cari_ustblg"),
            QStringLiteral("INNER JOIN ") + t,
            QStringLiteral("ON  (%1.CID = Cari_ustblg.RCN)").arg(t),
            QStringLiteral("INNER JOIN Pt"),
            QStringLiteral("ON  (%1.PTID = Pt.PTID)").arg(t),
            QStringLiteral("INNER JOIN Islem_gruplari"),
            QStringLiteral("ON  (%1.ODM_TURU = Islem_gruplari.GRP_ID)").arg(t)};
}

// Lines 8 and 9: the document kind.
QStringList kindLines(Documents d)
{
    // Kept apart from joinLines() because the sums join without it; the kind filter tests A_S on
    // the document's own table and does not need this join.
    return {QStringLiteral("INNER JOIN Fatura_turleri"),
            QStringLiteral("ON  (%1.A_S = Fatura_turleri.FTID)").arg(table(d))};
}

QString dateColumn(Documents d, ListDate date)
{
    switch (date) {
    case ListDate::DispatchNote: return table(d) + QStringLiteral(".IRSALIYE_TARIHI");
    case ListDate::Recorded: return table(d) + QStringLiteral(".KYTR");
    default: return table(d) + QStringLiteral(".FATURA_TARIHI");
    }
}

QString join(const QStringList &lines) { return lines.join(QStringLiteral("\r\n")); }

} // namespace

// Each condition is appended with a closing " AND ", so any subset can be present without tracking
// which came first; the last one is cut off at the end. Each sits in its own brackets, which lets
// inCurrency() add a further AND safely.
ListWhere listWhere(const ListFilter &f)
{
    const QString t = table(f.documents);
    QString s;
    // Only states 0 and 1 are meant to narrow the list; 2 adds no condition and so shows both.
    if (f.cardState <= 1)
        s += QStringLiteral("(cari_ustblg.KART_DRM = %1) AND ").arg(f.cardState);
    if (f.group >= 1)
        s += QStringLiteral("(cari_ustblg.MGRP_ID = %1) AND ").arg(f.group);
    // The typed text is joined by concatenation, and arg() is only ever called on fresh literals
    // before they are appended. A search for "%1" therefore stays as typed and is not taken for a
    // placeholder. Keep it so: calling arg() on s itself would break such a search.
    if (!f.searchText.isEmpty() && f.match != SearchMatch::None) {
        if (f.match == SearchMatch::Equals)
            s += QStringLiteral("( ") + f.searchColumn + QStringLiteral(" = ") + SqlQuoted(f.searchText)
                 + QStringLiteral(") AND ");
        else
            s += QStringLiteral("( ")
                 + db::likeCondition(f.searchColumn,
                                     SqlQuoted(db::likePattern(f.searchText, f.match == SearchMatch::Prefix
                                                                                 ? db::Match::Prefix
                                                                                 : db::Match::Contains)))
                 + QStringLiteral(") AND ");
    }
    if (f.kind != 0)
        s += QStringLiteral("( %1.A_S = '%2') AND ").arg(t).arg(f.kind);
    if (f.documents == Documents::Invoices) {
        // State 1 selects 'H' and any other non-zero state selects 'E'.
        if (f.state != 0)
            s += QStringLiteral("( cari_hareketleri_araci.KAPALI_FATURI = %1 ) AND ")
                     .arg(f.state == 1 ? QStringLiteral("'H'") : QStringLiteral("'E'"));
        // A sale paid by a customer's cheque is a cheque too.
        if (f.paymentKind == paid::FirmCheque)
            s += QStringLiteral("( cari_hareketleri_araci.ODM_TURU IN (4, 20) ) AND ");
        else if (f.paymentKind != -1)
            s += QStringLiteral("( cari_hareketleri_araci.ODM_TURU = %1 ) AND ").arg(f.paymentKind);
    } else if (f.conversion == QLatin1String("E") || f.conversion == QLatin1String("H")) {
        // Only the exact values "E" and "H" reach the SQL; any other text, the empty one included,
        // leaves the list unfiltered.
        s += QStringLiteral("( cari_irsaliye.IRS2FAT = '%1' ) AND ").arg(f.conversion);
    }
    // BETWEEN includes both end dates, so the same day in from and to selects that day's value.
    if (f.dated)
        s += QStringLiteral("( ") + dateColumn(f.documents, f.dateColumn) + QStringLiteral(" BETWEEN ")
             + SqlDate(f.from) + QStringLiteral(" AND ") + SqlDate(f.to) + QStringLiteral(") AND ");
    // Trimming drops the blank after the last AND, so the four characters cut next are exactly "
    // AND": "(cari_ustblg.KART_DRM = 0) AND " ends as "(cari_ustblg.KART_DRM = 0)".
    s = s.trimmed();
    if (!s.isEmpty())
        s.chop(4);
    ListWhere w{f.documents, {}};
    // Invoices always keep the FTR = 1 condition, with or without a filter, so their text always
    // starts with WHERE. For dispatch notes the WHERE appears only when there is a condition.
    if (f.documents == Documents::Invoices)
        w.text = s.isEmpty() ? QStringLiteral("WHERE (cari_hareketleri_araci.FTR = 1)")
                             : QStringLiteral("WHERE (cari_hareketleri_araci.FTR = 1) AND ") + s;
    else
        w.text = s.isEmpty() ? QStringLiteral(" ") : QStringLiteral("WHERE ") + s;
    return w;
}

ListWhere inCurrency(const ListWhere &w, int currency)
{
    return {w.documents, w.text + QStringLiteral(" AND ( %1.PTID = %2)").arg(table(w.documents)).arg(currency)};
}

QStringList listLines(Documents d)
{
    const QString t = table(d);
    QString select = QStringLiteral(
        "SELECT Cari_ustblg.RCN, Cari_ustblg.CARIKODU, Cari_ustblg.UNVANI, Cari_ustblg.KART_DRM, Cari_ustblg.MGRP_ID, "
        "Cari_ustblg.IADI_SOYADI, ");
    if (d == Documents::Invoices)
        select += QStringLiteral(
            "cari_hareketleri_araci.CHID, cari_hareketleri_araci.FATURA_NO, cari_hareketleri_araci.FATURA_TARIHI, "
            "cari_hareketleri_araci.FATURA_SAATI, ");
    else
        select += QStringLiteral("cari_irsaliye.CHID, cari_irsaliye.IRS2FAT, cari_irsaliye.IRS2FAT_TARIHI, "
                                 "cari_irsaliye.IRSALIYE_SAATI, ");
    select += QStringLiteral("%1.KDV_DAHIL, %1.KAPALI_FATURI, %1.IRSALIYE_NO, %1.IRSALIYE_TARIHI, %1.GENEL_TOPLAM, "
                             "Pt.PTVAL, %1.A_S, %1.ACIKLAMA1, %1.PTID, Islem_gruplari.GRUPADI, %1.ODM_TURU, %1.KYTR, "
                             "Fatura_turleri.FTVAL")
                  .arg(t);
    // One SELECT, seven join lines, two kind lines and two placeholders give indexes 0 to 11. The
    // placeholders are SQL comments, so a line left unreplaced does not spoil the statement.
    return QStringList{select} + joinLines(d) + kindLines(d)
           + QStringList{QStringLiteral("/*Where*/"), QStringLiteral("/*Order By*/")};
}

QString listOrder(Documents d, const QString &field)
{
    // The key is qualified with its table and closes the sort, so rows with equal values in the
    // chosen column keep a fixed order. For UNVANI on dispatch notes this gives "Order By UNVANI
    // ASC, cari_irsaliye.CHID ASC".
    const QString key = table(d) + QStringLiteral(".CHID");
    if (field.isEmpty() || field == QLatin1String("CHID"))
        return QStringLiteral("ORDER BY ") + key + QStringLiteral(" ASC");
    return QStringLiteral("Order By ") + field + QStringLiteral(" ASC, ") + key + QStringLiteral(" ASC");
}

QString listStatement(const ListWhere &w, const QString &field)
{
    QStringList lines = listLines(w.documents);
    lines[10] = w.text;
    lines[11] = listOrder(w.documents, field);
    return join(lines);
}

bool openList(db::Dataset &list, const ListWhere &w, int currency, const QString &field)
{
    list.close();
    list.setSqlLine(10, currency > 0 ? inCurrency(w, currency).text : w.text);
    list.setOrderBy(listOrder(w.documents, field));
    return list.open();
}

// The sums in ten-thousandths (exact) by currency, in one pass over the
// list's rows.
std::function<std::optional<Sums>()> sumsRead(const ListWhere &w, int currency)
{
    // Every currency in one grouped pass rather than a pass for each.
    const QString t = table(w.documents);
    // The two-argument arg() fills both markers in one pass, so the sum expression is inserted as
    // it is and not searched for markers again.
    const QString sql = join(QStringList{QStringLiteral("SELECT %1.PTID, %2 AS TOPLAM")
                                             .arg(t, db::exactSum(t + QStringLiteral(".GENEL_TOPLAM")))}
                             + joinLines(w.documents)
                             + QStringList{currency > 0 ? inCurrency(w, currency).text : w.text,
                                           QStringLiteral("GROUP BY %1.PTID").arg(t)});
    const QString step = w.documents == Documents::Invoices ? QStringLiteral("SQL_FATS_Tpl") : QStringLiteral("SQL_IRS_Tpl");
    // The closure holds only its own copies of the two strings. It stays valid after w is gone and
    // can run on another thread.
    return [sql, step]() -> std::optional<Sums> {
        db::Select rows(sql, {}, step);
        if (!rows)
            return std::nullopt;
        // The sums start value-initialised, so a currency without rows keeps its initial amount,
        // as the grouped query returns no row for it.
        Sums out{};
        while (rows.next()) {
            const int c = rows.value(QStringLiteral("PTID")).toInt();
            // PTID counts from 1 and the array from 0: PTID 2 goes to out[1]. A PTID outside 1 to
            // 3 is passed over, which also keeps the index in range.
            if (c >= 1 && c <= 3)
                out[c - 1] = Money::fromRaw(rows.value(QStringLiteral("TOPLAM")).toLongLong());
        }
        return out;
    };
}

QString totalsText(const Sums &s, int currency)
{
    QStringList amounts;
    // With a currency of 0 or less all three amounts are listed, parted by bars; with 2, only s[1]
    // is shown.
    for (int c = 1; c <= 3; ++c)
        if (currency <= 0 || c == currency)
            amounts << formatCurr(GetParaTuruFormat(qint16(c), true), s[c - 1].raw()) + QLatin1Char(' ')
                         + GetParaTuruAdi(qint16(c));
    return (currency > 0 ? QStringLiteral(" Toplam : ") : QStringLiteral(" Toplamlar : "))
           + amounts.join(QStringLiteral("  |  ")) + QLatin1Char(' ');
}

std::optional<QString> totalsText(const ListWhere &w, int currency)
{
    // Builds the read and runs it at once on the calling thread, so the caller waits for the
    // query.
    const std::optional<Sums> s = sumsRead(w, currency)();
    if (!s)
        return std::nullopt;
    return totalsText(*s, currency);
}

int headerCount(Documents d, qint32 chid)
{
    if (d == Documents::Invoices)
        return term_list::headerCount(chid);
    const std::optional<qint64> n =
        db::count(QStringLiteral("SELECT COUNT(*) FROM cari_irsaliye WHERE CHID = ?"), {chid}, QStringLiteral("SQLFILTER"));
    // A failed count becomes -1, which callers can tell from 0, a document that is not there.
    return n ? int(*n) : -1;
}

ListKeys readListKeys(Documents d)
{
    const IniFile ini(settingsFile());
    const QString s = section(d);
    ListKeys k;
    k.live = ini.readBool(s, QStringLiteral("ckgz_esanlisorgula"), false);
    k.output = ini.readInteger(s, QStringLiteral("Raporla"), 1);
    // A stored value outside the known choices falls back to the same default as a missing key, so
    // 7 reads as 1 here and as 2 for the criterion below.
    if (k.output < 1 || k.output > 3)
        k.output = 1;
    k.criterion = ini.readInteger(s, QStringLiteral("cari_Gezgin_olcut"), 2);
    if (k.criterion < 1 || k.criterion > 3)
        k.criterion = 2;
    // These are positions in the windows' lists and not the values ListFilter takes: position 0 is
    // the default payment kind here, while the filter uses -1 for all. They are not range-checked
    // here.
    k.kind = ini.readInteger(s, QStringLiteral("drpfat_turu"), 0);
    k.state = ini.readInteger(s, QStringLiteral("drpfatdrm"), 0);
    k.paymentKind = ini.readInteger(s, QStringLiteral("drp_odeme_turu"), 0);
    k.conversion = ini.readInteger(s, QStringLiteral("drp_donusum"), 0);
    k.currency = ini.readInteger(s, QStringLiteral("drp_pt"), settings().number(u"drp_pt"));
    k.dated = ini.readBool(s, QStringLiteral("chktarih"), false);
    return k;
}

bool writeListFilters(Documents d, const ListKeys &k)
{
    IniFile ini(settingsFile());
    const QString s = section(d);
    // The writes are gathered into one batch, and the result returned is that of closing it. The
    // live, output and criterion keys are not part of it; writeListKey() can store a single key.
    ini.beginBatch();
    ini.writeInteger(s, QStringLiteral("drpfat_turu"), k.kind);
    if (d == Documents::Invoices) {
        ini.writeInteger(s, QStringLiteral("drpfatdrm"), k.state);
        ini.writeInteger(s, QStringLiteral("drp_odeme_turu"), k.paymentKind);
    } else {
        ini.writeInteger(s, QStringLiteral("drp_donusum"), k.conversion);
    }
    ini.writeInteger(s, QStringLiteral("drp_pt"), k.currency);
    ini.writeBool(s, QStringLiteral("chktarih"), k.dated);
    return ini.endBatch();
}

bool writeListKey(Documents d, const QString &key, int value)
{
    return IniFile(settingsFile()).writeInteger(section(d), key, value);
}

ConversionCheck checkConversion(const QList<TSelectIrsaliye> &notes)
{
    // This test must come first, since the loop reads notes.first(). Comparing each note with the
    // first is enough: if all match it in account and kind, they match each other.
    if (notes.isEmpty())
        return ConversionCheck::Empty;
    for (const TSelectIrsaliye &n : notes)
        if (n.CID != notes.first().CID || n.A_S != notes.first().A_S)
            return ConversionCheck::Mixed;
    return ConversionCheck::Ok;
}

std::optional<QStringList> convertedNotes(const QList<TSelectIrsaliye> &notes)
{
    // The list must not be empty, or the statement would hold an empty IN (); checkConversion()
    // answers Empty for that case and belongs before this call.
    QStringList ids;
    for (const TSelectIrsaliye &n : notes)
        ids << QString::number(n.IRS_ID);
    db::Select rows(QStringLiteral("SELECT IRSALIYE_NO FROM cari_irsaliye WHERE CHID IN (%1) AND (%2) ORDER BY CHID")
                        .arg(ids.join(QStringLiteral(", ")), noteOnInvoice()),
                    {}, QStringLiteral("SQL_IRS"));
    if (!rows)
        return std::nullopt;
    QStringList numbers;
    while (rows.next())
        numbers << rows.value(0).toString().trimmed();
    return numbers;
}

std::optional<QStringList> goneNotes(const QList<TSelectIrsaliye> &notes)
{
    QStringList ids;
    for (const TSelectIrsaliye &n : notes)
        ids << QString::number(n.IRS_ID);
    db::Select rows(QStringLiteral("SELECT CHID FROM cari_irsaliye WHERE CHID IN (%1)").arg(ids.join(QStringLiteral(", "))),
                    {}, QStringLiteral("SQL_IRS"));
    if (!rows)
        return std::nullopt;
    QSet<qint64> there;
    while (rows.next())
        there.insert(rows.value(0).toLongLong());
    // The numbers come from the chosen notes in memory, as a deleted row can no longer give its
    // own, and they keep the order of the choice.
    QStringList numbers;
    for (const TSelectIrsaliye &n : notes)
        if (!there.contains(n.IRS_ID))
            numbers << QString(n.IRSALIYE_NO).trimmed();
    return numbers;
}

QString conversionCaption(int selected)
{
    return selected > 1 ? QStringLiteral("Seçili İrsaliyeleri Faturaya Dönüştür")
                        : QStringLiteral("Seçili İrsaliyeyi Faturaya Dönüştür");
}

void addListDatasets(DataModule &m)
{
    for (Documents d : {Documents::Invoices, Documents::DispatchNotes}) {
        const bool inv = d == Documents::Invoices;
        db::Dataset *list = m.addDataset(inv ? QStringLiteral("SQL_FATS") : QStringLiteral("SQL_IRS"));
        list->setSqlLines(listLines(d));
        if (inv)
            list->setSqlLine(10, QStringLiteral("WHERE  cari_hareketleri_araci.FTR = 1 "));
        list->setOrderBy(QStringLiteral("ORDER BY %1.CHID").arg(table(d)));
        list->setColumnFormat(QStringLiteral("GENEL_TOPLAM"), {db::ColumnKind::Float, QStringLiteral("#,##0.00")});
        // One caption table serves both lists, though some fields belong to one only: FATURA_NO is
        // selected for invoices, IRS2FAT for dispatch notes. The captions hold Turkish letters and
        // are read as UTF-8.
        const std::pair<const char *, const char *> captions[] = {
            {"CARIKODU", "Cari No"},          {"UNVANI", "Cari Ünvanı"},         {"IADI_SOYADI", "Yetkili Adı Soyadı"},
            {"FTVAL", "Fatura Türü"},         {"FATURA_NO", "Fatura No"},        {"FATURA_TARIHI", "Fatura Tarihi"},
            {"IRS2FAT", "Fatura Dönüşüm"},    {"IRS2FAT_TARIHI", "Dönüşüm Tarihi"},
            {"IRSALIYE_NO", "İrsaliye No"},   {"IRSALIYE_TARIHI", "İrsaliye Tarihi"},
            {"KDV_DAHIL", "KDV Dahil"},       {"KAPALI_FATURI", "Kapalı Fatura"}, {"GENEL_TOPLAM", "Genel Toplam"},
            {"PTVAL", "PT"},                  {"ACIKLAMA1", "Açıklama & Notlar"}, {"GRUPADI", "Ödeme Türü"},
            {"KYTR", "Kayıt Tarihi"},         {"FATURA_SAATI", "Kayıt Saati"},   {"IRSALIYE_SAATI", "Kayıt Saati"}};
        for (const auto &[field, caption] : captions)
            list->setCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
        m.addDataset(inv ? QStringLiteral("SQL_FATS_Tpl") : QStringLiteral("SQL_IRS_Tpl"))
            ->setSqlLines(QStringList{QStringLiteral("SELECT %1 AS TOPLAM_TUTAR")
                                          .arg(db::exactSum(table(d) + QStringLiteral(".GENEL_TOPLAM")))}
                          + joinLines(d) + QStringList{QStringLiteral("WHERE (%1.FTR = 1)").arg(table(d))});
    }
    m.addDataset(QStringLiteral("chkHarForFat"))
        ->setSqlLines({QStringLiteral("SELECT CHID2 FROM cari_hareketleri_araci"), QStringLiteral("WHERE (CHID = :ID0)")});
}

} // namespace invoices
