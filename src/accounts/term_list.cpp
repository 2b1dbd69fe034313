// The term-records list's statements; see term_list.h.
#include "accounts/term_list.h"

#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/sqlformat.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/numbermask.h"

namespace term_list {

namespace {

// Builds the SQL of two parallel lists, open items and payments, from one Filter whose closed flag
// picks the table, key and date column throughout. addTermListDatasets sets up both datasets with
// their fixed SELECT and FROM lines, and openList later replaces just the WHERE line and the
// order, so the number of lines before it must not change. totalsRead reuses the first FROM lines
// and the same conditions, which keeps the totals in step with the list.
QString itemTable(bool closed)
{
    return closed ? QStringLiteral("cari_taksit_odemeler") : QStringLiteral("cari_taksitler");
}

QString itemKey(bool closed)
{
    return closed ? QStringLiteral("cari_taksit_odemeler.ODEMEREF") : QStringLiteral("cari_taksitler.TAKSREF");
}

QString itemDate(bool closed)
{
    // The payments carry the due date too, but their date range and order go by the day of
    // payment.
    return closed ? QStringLiteral("cari_taksit_odemeler.ODEME_TARIHI") : QStringLiteral("cari_taksitler.TAKSIT_TARIH");
}

// Lines 1 to 9 of a list: the FROM line and four joins. Pt and
// Islem_gruplari are left joins, so that the list shows every item the
// totals (the first five lines: the card, its headers and their items)
// count. The cards come first, in the order of their key (CROSS JOIN keeps
// that loop outermost), so that the list sorts only each card's items and
// its first page or last page is read without the rest.
QStringList fromLines(bool closed)
{
    const QString t = itemTable(closed);
    QStringList lines = {QStringLiteral("FROM Cari_ustblg"),
                         QStringLiteral("CROSS JOIN Cari_hareketleri_araci"),
                         QStringLiteral("ON (Cari_hareketleri_araci.CID = Cari_ustblg.RCN)"),
                         QStringLiteral("CROSS JOIN %1").arg(t),
                         QStringLiteral("ON (%1.CHID = Cari_hareketleri_araci.CHID)").arg(t)};
    lines << QStringLiteral("LEFT JOIN Pt") << QStringLiteral("ON (%1.PTID = Pt.PTID)").arg(t)
              << QStringLiteral("LEFT JOIN Islem_gruplari")
              << QStringLiteral("ON (%1.HAREKET_CINSI = Islem_gruplari.GRP_ID)").arg(t);
    return lines;
}

QString selectLine(bool closed)
{
    const QString t = itemTable(closed);
    const QString common = QStringLiteral(
        "SELECT Cari_hareketleri_araci.CHID, Cari_hareketleri_araci.FTR, Cari_hareketleri_araci.BANKA, "
        "Cari_hareketleri_araci.SUBE, Cari_hareketleri_araci.HESAP_NO, Cari_hareketleri_araci.HESAP_SAHIBI, "
        "Cari_ustblg.RCN, Cari_ustblg.CARIKODU, Cari_ustblg.UNVANI, Cari_ustblg.KART_DRM, Cari_ustblg.MGRP_ID, "
        "Cari_ustblg.IADI_SOYADI, Cari_ustblg.TEL1, Cari_ustblg.TEL2, Cari_ustblg.GSM, ");
    // The key stands without a table name because the table and a dot are put before it when the
    // parts are joined below. One arg call then fills every %1 in the text.
    const QString item = closed ? QStringLiteral("ODEMEREF, %1.TAKSIT_TARIH, %1.ODEME_TARIHI, %1.ODEME_SAATI, "
                                                 "%1.TAKSIT_TUTAR, %1.EVRAKNO, %1.ACIKLAMA, %1.ACIKLAMA2, %1.EK_BILGI, ")
                                : QStringLiteral("TAKSREF, %1.TAKSIT_TARIH, %1.TAKSIT_TUTAR, %1.EVRAKNO, %1.ACIKLAMA, ");
    return common + QStringLiteral("%1.").arg(t) + item.arg(t)
           + QStringLiteral("%1.PTID, %1.HAREKET_CINSI, %1.HAREKET_TURU, Pt.PTVAL, Islem_gruplari.GRUPADI").arg(t);
}

db::Dataset *listOf(bool closed)
{
    // The names must be those addTermListDatasets registers.
    return GlobalDataMod->ds(closed ? QStringLiteral("SQL_KapaliListe") : QStringLiteral("SQL_VadeliListe"));
}

} // namespace

QString searchColumn(SearchColumn column, bool closed)
{
    // Only the document number and the description live in the item table, so only they depend on
    // closed.
    switch (column) {
    case SearchColumn::Code: return QStringLiteral("cari_ustblg.CARIKODU");
    case SearchColumn::Title: return QStringLiteral("cari_ustblg.UNVANI");
    case SearchColumn::Contact: return QStringLiteral("cari_ustblg.IADI_SOYADI");
    case SearchColumn::DocumentNo:
        return closed ? QStringLiteral("cari_taksit_odemeler.EVRAKNO") : QStringLiteral("Cari_taksitler.EVRAKNO");
    case SearchColumn::Description:
        return closed ? QStringLiteral("cari_taksit_odemeler.ACIKLAMA") : QStringLiteral("Cari_taksitler.ACIKLAMA");
    }
    return {};
}

namespace {

// The WHERE line without the currency.
QString baseWhere(const Filter &f)
{
    // Each condition ends in AND, so any of them can be left out without the next one having to
    // know.
    QString c;
    // State 2 and group 0 each mean no restriction. State 0 with group 5 gives both conditions,
    // state 2 with group 5 only the group, and state 2 with group 0 neither.
    if (f.state != 2 && f.group != 0)
        c = QStringLiteral("(cari_ustblg.KART_DRM = %1) AND (cari_ustblg.MGRP_ID = %2) AND ").arg(f.state).arg(f.group);
    else if (f.group != 0)
        c = QStringLiteral("(cari_ustblg.MGRP_ID = %1) AND ").arg(f.group);
    else if (f.state != 2)
        c = QStringLiteral("(cari_ustblg.KART_DRM = %1) AND ").arg(f.state);
    if (!f.text.isEmpty()) {
        const QString k = searchColumn(f.column, f.closed);
        // exact overrides the chosen match. A text with Match::None adds no condition, so the list
        // is then not narrowed by it.
        const Match m = f.exact ? Match::Equals : f.match;
        if (m == Match::Contains || m == Match::Prefix)
            c += QStringLiteral("( %1) AND ").arg(db::likeCondition(
                k, SqlQuoted(db::likePattern(f.text, m == Match::Prefix ? db::Match::Prefix : db::Match::Contains))));
        else if (m == Match::Equals)
            c += QStringLiteral("( %1 = %2) AND ").arg(k, SqlQuoted(f.text));
    }
    const QString t = itemTable(f.closed);
    if (f.kind != -1)
        c += QStringLiteral("( %1.HAREKET_CINSI = %2 ) AND ").arg(t).arg(f.kind);
    if (f.dateRange)
        c += QStringLiteral("( %1 BETWEEN %2 AND %3) AND ").arg(itemDate(f.closed), SqlDate(f.from), SqlDate(f.to));
    // The side is added whatever the filter holds, so there is at least one condition and the cut
    // below has an AND to remove.
    c += QStringLiteral("(%1.HAREKET_TURU = %2) AND ").arg(t).arg(f.direction);
    c = c.trimmed();
    // Trimming takes the last blank, so the text ends in a space and AND, exactly the 4 characters
    // cut: "(x = 2) AND" becomes "(x = 2)".
    return QStringLiteral("WHERE ") + c.left(c.size() - 4);
}

QString currencyCondition(const Filter &f, int currency)
{
    // It starts with AND because it is appended to a finished WHERE line, which holds at least the
    // side.
    return QStringLiteral(" AND (%1.PTID = %2)").arg(itemTable(f.closed)).arg(currency);
}

} // namespace

QString whereLine(const Filter &f)
{
    // The currency is kept out of baseWhere so that totalsRead can put each currency in turn
    // behind the same conditions.
    return baseWhere(f) + (f.currency != -1 ? currencyCondition(f, f.currency) : QString());
}

QString orderBy(const Filter &f, const QString &field)
{
    // Without a field the card's key leads. With field F in the open list the result is F ASC,
    // then TAKSIT_TARIH, then TAKSREF, and the unique key settles equal dates.
    return QStringLiteral("ORDER BY %1, %2, %3")
        .arg(field.isEmpty() ? QStringLiteral("Cari_ustblg.RCN") : field + QStringLiteral(" ASC"), itemDate(f.closed),
             itemKey(f.closed));
}

bool openList(db::Dataset &list, const Filter &f, const QString &orderField)
{
    // The other list is closed first, so at most one of the two stays open after the call.
    listOf(!f.closed)->close();
    list.close();
    list.setSqlLine(10, whereLine(f));
    list.setOrderBy(orderBy(f, orderField));
    return list.open();
}

// The sums walk the cards and each card's items as the list does, through
// the list's index: by due date a month's items of every card would be read
// one table row at a time, each to find its side and currency.
std::function<std::optional<Sums>()> totalsRead(const Filter &f)
{
    const QString sum = QStringLiteral("SELECT %1 AS TOPLAM_TUTAR\r\n")
                            .arg(db::exactSum(itemTable(f.closed) + QStringLiteral(".TAKSIT_TUTAR")))
                        + fromLines(f.closed).mid(0, 5).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")
                        + baseWhere(f);
    // A statement left empty marks a currency that was not asked for. With currency 2 only index 1
    // is filled, and the other two sums keep their initial value.
    QStringList statements(3);
    for (int c = 1; c <= 3; ++c)
        if (f.currency == -1 || f.currency == c)
            statements[c - 1] = sum + currencyCondition(f, c);
    // The texts and the step name are captured by value, so the function can run after the Filter
    // is gone and reads neither the window nor the list.
    return [statements, step = f.closed ? QStringLiteral("SQL_KapaliListeTop") : QStringLiteral("SQL_VadeliListeTop")]()
               -> std::optional<Sums> {
        Sums s;
        for (int c = 0; c < 3; ++c) {
            if (statements[c].isEmpty())
                continue;
            const std::optional<QVariant> sum = db::value(statements[c], {}, step);
            // One failed sum discards the others too, so that a partial total is not shown as
            // complete.
            if (!sum)
                return std::nullopt;
            s.byCurrency[c] = Money::fromRaw(sum->toLongLong());
        }
        return s;
    };
}

QString totalsText(const Filter &f, const Sums &s)
{
    // Currencies count from 1 and the array from 0, so EUR, currency 2, is read at index 1.
    const auto one = [&s](int c) {
        return formatCurr(GetParaTuruFormat(qint16(c), true), s.byCurrency[c - 1].raw()) + QLatin1Char(' ')
               + GetParaTuruAdi(qint16(c));
    };
    if (f.currency != -1)
        return QStringLiteral(" Toplam : ") + one(f.currency) + QLatin1Char(' ');
    return QStringLiteral(" Toplamlar : ") + one(1) + QStringLiteral("  |  ") + one(2) + QStringLiteral("  |  ")
           + one(3) + QLatin1Char(' ');
}

int headerCount(qint32 chid)
{
    const std::optional<qint64> n = db::count(QStringLiteral("SELECT COUNT(*) FROM cari_hareketleri_araci WHERE CHID = ?"),
                                              {chid}, QStringLiteral("SQLFILTER"));
    // -1 keeps a failed count apart from a true 0.
    return n ? int(*n) : -1;
}

QList<sms_handoff::Row> smsRows(db::Dataset &list)
{
    // Both lists select the amount and the due date under these same names, so one mapping serves
    // either.
    return sms_handoff::rowsOf(list, {.amount = QStringLiteral("TAKSIT_TUTAR"),
                                      .name = QStringLiteral("IADI_SOYADI"),
                                      .paymentDate = QStringLiteral("TAKSIT_TARIH")});
}

void addTermListDatasets(DataModule &m)
{
    for (bool closed : {false, true}) {
        const QString name = closed ? QStringLiteral("SQL_KapaliListe") : QStringLiteral("SQL_VadeliListe");
        db::Dataset *list = m.addDataset(name);
        QStringList lines = {selectLine(closed)};
        lines << fromLines(closed) << QStringLiteral("WHERE (Cari_hareketleri_araci.FTR = 0)")
              << QStringLiteral("/*Order By*/");
        list->setSqlLines(lines);
        list->setOrderBy(orderBy(Filter{.closed = closed}));
        // The row key is also the last term of the order, so a row can be identified by the same
        // column that fixes its place.
        list->setRowKey(itemKey(closed));
        list->setColumnFormat(QStringLiteral("TAKSIT_TUTAR"), {db::ColumnKind::Float, QStringLiteral("#,###0.00")});
    }
}

} // namespace term_list
