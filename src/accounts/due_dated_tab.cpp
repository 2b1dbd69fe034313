// The statement's due-dated page; see due_dated_tab.h.
#include "accounts/due_dated_tab.h"

#include "core/currency_format.h"
#include "core/data_modules.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/numbermask.h"

#include <QStringList>

namespace due_tab {

namespace {

// The helpers from here to designOrder turn the paid flag into the matching names, so the rest of
// the page runs one path for open instalments and for payments.
QString table(bool paid) { return paid ? QStringLiteral("cari_taksit_odemeler") : QStringLiteral("cari_taksitler"); }
QString listName(bool paid) { return paid ? QStringLiteral("SQL_KapaliListe1") : QStringLiteral("SQL_VadeliListe1"); }
QString sumName(bool paid) { return paid ? QStringLiteral("SQL_KapaliListeTop") : QStringLiteral("SQL_VadeliListeTop"); }
QString key(bool paid) { return paid ? QStringLiteral("Cari_taksit_odemeler.ODEMEREF") : QStringLiteral("Cari_taksitler.TAKSREF"); }
QString designOrder(bool paid) { return QStringLiteral("ORDER BY %1.TAKSIT_TARIH, %2").arg(table(paid), key(paid)); }

// Null while there is no global data module; callers check for it and then do nothing or return an
// empty result.
db::Dataset *dataset(const QString &name) { return GlobalDataMod ? GlobalDataMod->ds(name) : nullptr; }

QString currencyCondition(bool paid, int currency)
{
    // The leading space lets this follow a finished WHERE line directly.
    return QStringLiteral(" AND (%1.PTID = %2)").arg(table(paid)).arg(currency);
}

// Ten lines, 8 the WHERE line, 9 the order.
QStringList listLines(bool paid)
{
    const QString t = paid ? QStringLiteral("Cari_taksit_odemeler") : QStringLiteral("Cari_taksitler");
    const QString columns =
        paid ? QStringLiteral("SELECT %1.TAKSIT_TARIH, %1.ODEME_TARIHI, %1.ODEME_SAATI, %1.TAKSIT_TUTAR, pt.PTVAL, "
                              "%1.EVRAKNO, Islem_gruplari.GRUPADI, %1.ACIKLAMA, %1.ACIKLAMA2, %1.EK_BILGI,")
             : QStringLiteral("SELECT %1.TAKSIT_TARIH, %1.TAKSIT_TUTAR, pt.PTVAL, %1.EVRAKNO, %1.ACIKLAMA, "
                              "Islem_gruplari.GRUPADI, Cari_hareketleri_araci.BANKA, Cari_hareketleri_araci.SUBE, "
                              "Cari_hareketleri_araci.HESAP_NO, Cari_hareketleri_araci.HESAP_SAHIBI,");
    return {columns.arg(t),
            QStringLiteral("%1.CHID, %1.%2, %1.PTID, %1.HAREKET_CINSI, %1.HAREKET_TURU,")
                .arg(t, paid ? QStringLiteral("ODEMEREF") : QStringLiteral("TAKSREF")),
            QStringLiteral("Cari_hareketleri_araci.FTR"),
            QStringLiteral("FROM %1").arg(t),
            QStringLiteral("JOIN Cari_hareketleri_araci ON Cari_hareketleri_araci.CHID = %1.CHID").arg(t),
            // A kind or currency without its row still lists the item.
            QStringLiteral("LEFT JOIN pt ON pt.PTID = %1.PTID").arg(t),
            QStringLiteral("LEFT JOIN Islem_gruplari ON Islem_gruplari.GRP_ID = %1.HAREKET_CINSI").arg(t),
            QString(),
            QStringLiteral("WHERE 1 = 0"),
            QStringLiteral("/*Order By*/")};
}

QStringList sumLines(bool paid)
{
    const QString t = paid ? QStringLiteral("Cari_taksit_odemeler") : QStringLiteral("Cari_taksitler");
    // Here the WHERE line has index 6, not 8 as in the list; sum() writes to that index, and the
    // two empty strings hold it in place.
    return {QStringLiteral("SELECT   %1 AS TOPLAM_TUTAR").arg(db::exactSum(t + QStringLiteral(".TAKSIT_TUTAR"))),
            QStringLiteral("FROM Cari_hareketleri_araci"),
            QStringLiteral("JOIN Cari_ustblg ON Cari_ustblg.RCN = Cari_hareketleri_araci.CID"),
            QStringLiteral("JOIN %1 ON %1.CHID = Cari_hareketleri_araci.CHID").arg(t),
            QString(),
            QString(),
            QStringLiteral("WHERE 1 = 0")};
}

// The sum of one currency, or nullopt after a failed read (reported).
std::optional<Money> sum(const Filter &f, int currency)
{
    db::Dataset *d = dataset(sumName(f.paid));
    if (!d)
        return std::nullopt;
    d->close();
    // The currency comes from the argument and not from f.currency, so totalsLine can ask for
    // several currencies with one filter. The whole line is rewritten on each call, so nothing
    // remains from the previous sum.
    d->setSqlLine(6, whereLine(f) + currencyCondition(f.paid, currency));
    if (!d->open())
        return std::nullopt;
    // The query's total is read as an integer in Money's raw units, so no floating-point step
    // comes between.
    const Money s = Money::fromRaw(d->value(QStringLiteral("TOPLAM_TUTAR")).toLongLong());
    d->close();
    return s;
}

QString shown(Money amount, int currency)
{
    return formatCurr(GetParaTuruFormat(qint16(currency), true), amount.raw()) + QLatin1Char(' ')
           + GetParaTuruAdi(qint16(currency));
}

} // namespace

// Currency is left out on purpose: listWhere and sum each append their own condition. Account 12,
// side 2, every kind and unpaid gives "WHERE ( Cari_hareketleri_araci.CID = 12) AND
// (cari_taksitler.HAREKET_TURU = 2)".
QString whereLine(const Filter &f)
{
    const QString t = table(f.paid);
    QString w = QStringLiteral("( Cari_hareketleri_araci.CID = %1) AND ").arg(f.account);
    if (f.kind != -1)
        w += QStringLiteral("( %1.HAREKET_CINSI = %2 ) AND ").arg(t).arg(f.kind);
    w += QStringLiteral("(%1.HAREKET_TURU = %2) AND ").arg(t).arg(f.side);
    w = w.trimmed();
    // After trimming, the text ends in " AND", exactly four characters; without the trim, the chop
    // would leave part of the word behind.
    w.chop(4);
    return QStringLiteral("WHERE ") + w;
}

QString listWhere(const Filter &f)
{
    return whereLine(f) + (f.currency != -1 ? currencyCondition(f.paid, f.currency) : QString());
}

db::Dataset *listOf(bool paid) { return dataset(listName(paid)); }

void closeLists()
{
    for (bool paid : {false, true})
        if (db::Dataset *d = listOf(paid))
            d->close();
}

db::Dataset *openList(const Filter &f)
{
    // Both lists close, so switching between open and paid items does not leave the other list
    // open with an older filter.
    closeLists();
    db::Dataset *d = listOf(f.paid);
    if (!d)
        return nullptr;
    // Only the WHERE line changes here; an order chosen earlier through sortBy is not reset.
    d->setSqlLine(8, listWhere(f));
    d->open();
    // The list is returned even when opening it fails, so a non-null result does not mean it is
    // open.
    return d;
}

void sortBy(const Filter &f, const QString &field)
{
    db::Dataset *d = listOf(f.paid);
    if (!d || field.isEmpty())
        return;
    d->close();
    // The field goes into the SQL as written, so it must be a column the list's query can sort by.
    // The key after it gives rows with equal values a fixed order.
    d->setOrderBy(QStringLiteral("Order By ") + field + QStringLiteral(" ASC, ") + key(f.paid));
    d->setSqlLine(8, listWhere(f));
    d->open();
}

QString totalsLine(const Filter &f)
{
    if (f.currency != -1) {
        // A failed read is shown as a zero amount, the same as a filter without items.
        const std::optional<Money> s = sum(f, f.currency);
        return QStringLiteral(" Vadeli Toplam : ") + shown(s.value_or(Money()), f.currency) + QLatin1Char(' ');
    }
    // Amounts of different currencies are not added together: ids 1 to 3 each get their own query
    // and their own part of the line.
    QStringList parts;
    for (int c = 1; c <= 3; ++c)
        parts << shown(sum(f, c).value_or(Money()), c);
    return QStringLiteral(" Vadeli Toplamlar : ") + parts.join(QStringLiteral("  |  ")) + QLatin1Char(' ');
}

QString countLine(const db::Dataset &list)
{
    return QStringLiteral(" Kayıt Sayısı : ") + QString::number(list.isOpen() ? list.count() : 0);
}

// m has to be the global data module, because dataset() looks the lists up there.
void addTabDatasets(DataModule &m)
{
    const std::pair<bool, QStringList> captions[] = {
        {false, {"Vade Tarihi", "Ödenecek Tutar", "PT", "Evrak No", "Açıklama", "İşlem Şekli", "Banka", "Şube",
                 "Hesap No", "Hesap Sahibi"}},
        {true, {"Vade Tarihi", "Ödeme Tarihi", "Ödeme Saati", "Ödenen Tutar", "PT", "Evrak No", "İşlem Şekli",
                "Açıklama", "Ödeme Açıklaması", "Ek Bilgi"}}};
    // Runs parallel to captions: paid picks the row (false 0, true 1) and the position picks the
    // column. For payments, position 3 pairs TAKSIT_TUTAR with "Ödenen Tutar". A column added to
    // one array must be added to the other at the same place.
    const QStringList fields[] = {
        {"TAKSIT_TARIH", "TAKSIT_TUTAR", "PTVAL", "EVRAKNO", "ACIKLAMA", "GRUPADI", "BANKA", "SUBE", "HESAP_NO",
         "HESAP_SAHIBI"},
        {"TAKSIT_TARIH", "ODEME_TARIHI", "ODEME_SAATI", "TAKSIT_TUTAR", "PTVAL", "EVRAKNO", "GRUPADI", "ACIKLAMA",
         "ACIKLAMA2", "EK_BILGI"}};
    for (const auto &[paid, titles] : captions) {
        db::Dataset *list = m.addDataset(listName(paid));
        list->setSqlLines(listLines(paid));
        list->setOrderBy(designOrder(paid));
        for (qsizetype i = 0; i < titles.size(); ++i)
            list->setCaption(fields[paid][i], titles[i]);
        // These columns are selected for the code's use and not for display. Each list has just
        // one of the two key columns, so the other list's key is skipped.
        for (const char *hidden : {"CHID", "TAKSREF", "ODEMEREF", "PTID", "HAREKET_CINSI", "HAREKET_TURU", "FTR"})
            if (paid ? qstrcmp(hidden, "TAKSREF") != 0 : qstrcmp(hidden, "ODEMEREF") != 0)
                list->setFieldVisible(QLatin1String(hidden), false);
        m.addDataset(sumName(paid))->setSqlLines(sumLines(paid));
    }
}

} // namespace due_tab
