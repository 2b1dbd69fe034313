/*
 * Holds the rules of a document header apart from its window: whether two headers differ, which
 * payment kinds are offered and where they stand in the list, and whether the cash part fits the
 * total. A few lookups read accounts and linked dispatch notes from the database. The functions
 * share no state and can be called in any order. The lookups return an empty optional when the
 * query fails, which is different from finding nothing.
 */
#include "invoices/invoice_header.h"

#include "platform/db/statement.h"

namespace invoices {

bool headerDiffers(const TBelgeUstBlg &a, const TBelgeUstBlg &b)
{
    // Text fields are turned into QString first, so that they are compared as plain strings
    // whatever their own type.
    const auto text = [](const auto &x) { return QString(x); };
    if (text(a.KDV_DAHIL) != text(b.KDV_DAHIL) || text(a.IRSALIYE_NO) != text(b.IRSALIYE_NO)
        || a.IRSALIYE_TARIHI != b.IRSALIYE_TARIHI)
        return true;
    // A table of member pointers, compared one by one in the loop below. An amount added to
    // TBelgeUstBlg has to be added here too, or a change to it goes unnoticed.
    const Money TBelgeUstBlg::*amounts[] = {
        &TBelgeUstBlg::TOPLAM,        &TBelgeUstBlg::AMBALAJ,         &TBelgeUstBlg::AMBALAJ_ORAN,
        &TBelgeUstBlg::NAKLIYE,       &TBelgeUstBlg::NAKLIYE_ORAN,    &TBelgeUstBlg::SANDIK_PUL,
        &TBelgeUstBlg::SANDIK_PUL_ORAN, &TBelgeUstBlg::ISKONTO,       &TBelgeUstBlg::ISKONTO_ORAN,
        &TBelgeUstBlg::ISKONTO2,      &TBelgeUstBlg::ISKONTO2_ORAN,   &TBelgeUstBlg::ARA_TOPLAM,
        &TBelgeUstBlg::KDV_ORANI,     &TBelgeUstBlg::KDV,             &TBelgeUstBlg::GENEL_TOPLAM,
        &TBelgeUstBlg::EKGIDER,       &TBelgeUstBlg::EKGIDER_ORAN};
    for (auto field : amounts) {
        if (a.*field != b.*field)
            return true;
    }
    return text(a.ACIKLAMA1) != text(b.ACIKLAMA1) || a.PTID != b.PTID
           || text(a.KEFIL_ADSOYAD) != text(b.KEFIL_ADSOYAD) || text(a.KEFIL_TEL) != text(b.KEFIL_TEL)
           || text(a.KEFIL_ADRES) != text(b.KEFIL_ADRES) || text(a.BANKA) != text(b.BANKA)
           || text(a.SUBE) != text(b.SUBE) || text(a.HESAP_NO) != text(b.HESAP_NO)
           || text(a.HESAP_SAHIBI) != text(b.HESAP_SAHIBI) || a.VADE_TARIHI != b.VADE_TARIHI
           || a.ODM_TURU != b.ODM_TURU;
}

bool headerDiffers(const TFaturaUstBlg &a, const TFaturaUstBlg &b)
{
    // The casts pick the overload for the common part; without them this function would call
    // itself without end.
    return QString(a.FATURA_NO) != QString(b.FATURA_NO) || a.FATURA_TARIHI != b.FATURA_TARIHI
           || QString(a.KAPALI_FATURI) != QString(b.KAPALI_FATURI) || a.PESINODENEN != b.PESINODENEN
           || headerDiffers(static_cast<const TBelgeUstBlg &>(a), static_cast<const TBelgeUstBlg &>(b));
}

int chequeKindOf(int documentKind)
{
    if (documentKind == 1 || documentKind == -2)
        return 4;
    if (documentKind == 2 || documentKind == -1)
        return 20;
    return -1;
}

// The order is tied to paymentKindPosition, which returns positions in this list: 14 is first (0)
// and 17 last (4). One cheque entry is always present at position 3, so the others never shift.
KindItems paymentKinds(int chequeKind)
{
    KindItems items{{QStringLiteral("NAKİT"), 14}, {QStringLiteral("KREDİ KARTI"), 11}, {QStringLiteral("HAVALE"), 8}};
    if (chequeKind == 4)
        items << qMakePair(QStringLiteral("ÇEK (FİRMA)"), 4);
    else if (chequeKind == 20)
        items << qMakePair(QStringLiteral("ÇEK (MÜŞTERİ)"), 20);
    else
        items << qMakePair(QStringLiteral("ÇEK"), 4);
    items << qMakePair(QStringLiteral("SENET"), 17);
    return items;
}

// A different order from paymentKinds: SENET is at 0 here and at 4 there, so paymentKindPosition
// does not apply to this list.
KindItems termKinds(bool customer)
{
    return {{QStringLiteral("SENET"), 17},
            {QStringLiteral("AÇIK HESAP"), 2},
            customer ? qMakePair(QStringLiteral("ÇEK (MÜŞTERİ)"), 20) : qMakePair(QStringLiteral("ÇEK (FİRMA)"), 4),
            {QStringLiteral("BAĞINTISIZ"), -1}};
}

int paymentKindPosition(int odmTuru)
{
    switch (odmTuru) {
    case 14: return 0;
    case 11: return 1;
    case 8: return 2;
    // Both cheque kinds share position 3, because paymentKinds offers only one of them at a time.
    case 4:
    case 20: return 3;
    case 17: return 4;
    default: return -1;
    }
}

QString closedSwitchFor(QChar key)
{
    // Only H in either case gives "H"; any other key, a null one included, gives "E".
    return key == QLatin1Char('H') || key == QLatin1Char('h') ? QStringLiteral("H") : QStringLiteral("E");
}

QString districtAndCity(const QString &district, const QString &city)
{
    if (district.isEmpty())
        return city;
    // Without a city the separator stays at the end: "Merkez" alone gives "Merkez / ".
    if (city.isEmpty())
        return district + QStringLiteral(" / ");
    return district + QStringLiteral(" / ") + city;
}

CashPaidCheck checkCashPaid(bool closed, Money grandTotal, Money cashPart)
{
    // A closed invoice counts as paid in full, so cashPart is not looked at and the whole total is
    // returned.
    if (closed)
        return {CashPaid::Ok, grandTotal};
    // The rest is returned with the refusals as well: a total of 100 with a cash part of 120 gives
    // AboveTotal and -20, with 30 it gives Ok and 70.
    const Money rest = grandTotal - cashPart;
    if (cashPart < Money())
        return {CashPaid::Negative, rest};
    if (cashPart > grandTotal)
        return {CashPaid::AboveTotal, rest};
    if (cashPart == grandTotal)
        return {CashPaid::EqualsTotal, rest};
    return {CashPaid::Ok, rest};
}

QString cashPaidMessage(CashPaid outcome)
{
    switch (outcome) {
    case CashPaid::Negative: return QStringLiteral("\r\nPeşin ödenen tutar geçerli bir değer içermiyor !");
    case CashPaid::AboveTotal: return QStringLiteral("\r\nPeşin ödenen tutar fatura tutarından büyük olamaz !");
    case CashPaid::EqualsTotal:
        // Unlike the two above, this text is a question, so the caller needs an answer and not
        // just a notice.
        return QStringLiteral("\r\nFatura türünüz AÇIK ve PEŞİN ÖDENEN tutar, Fatura toplamına eşit !\r\n\r\n"
                              "Faturanın kapalı moda geçirilmesi gerekiyor. Devam edilsin mi?");
    case CashPaid::Ok: break;
    }
    return {};
}

std::optional<qint32> accountByCode(const QString &code)
{
    const auto v = db::value(QStringLiteral("SELECT RCN FROM cari_ustblg WHERE CARIKODU = ?"), {code},
                             QStringLiteral("GetFieldValueI"));
    if (!v)
        return std::nullopt;
    // Three outcomes: nothing when the query failed, -1 when no account has the code, otherwise
    // its RCN. Test for -1 before using the number.
    return v->isValid() ? v->toInt() : -1;
}

std::optional<qint64> accountCardCount(qint32 rcn)
{
    return db::count(QStringLiteral("SELECT COUNT(*) FROM cari_ustblg WHERE RCN = ?"), {rcn},
                     QStringLiteral("SQLFILTER"));
}

std::optional<QList<LinkedNote>> linkedDispatchNotes(qint32 chid)
{
    db::Select rows(QStringLiteral("SELECT IRS_ID, IRSALIYE_NO, IRSALIYE_TARIHI FROM irs2fat WHERE FAT_ID = ? "
                                   "ORDER BY IRSALIYE_NO"),
                    {chid}, QStringLiteral("SQL_IRS2"));
    if (!rows)
        return std::nullopt;
    QList<LinkedNote> notes;
    while (rows.next())
        notes << LinkedNote{rows.value(QStringLiteral("IRSALIYE_TARIHI")).toDate(),
                            rows.value(QStringLiteral("IRSALIYE_NO")).toString()};
    return notes;
}

QStringList linkedNotesLines(const QList<LinkedNote> &notes)
{
    // The two heading lines are there even when there are no notes, so an empty list still gives
    // two lines.
    QStringList lines{QStringLiteral("İrs. Trh         İrsaliye No"), QStringLiteral("-------------    -----------")};
    for (const LinkedNote &n : notes)
        lines << n.date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("    ") + n.number;
    return lines;
}

} // namespace invoices
