// The pay period's totals; see totals.h.
#include "personnel/totals.h"

#include "personnel/sql.h"
#include "platform/db/statement.h"
#include "platform/numbermask.h"

#include <QLocale>

namespace personnel {

// Reads one card together with its payments in a period, and turns the result into the label texts
// of the window. readCardPeriod is the source of the figures: CalcPeriodBalance reduces them to
// the wage still open, and totalsTexts formats them. The prefix search stands apart and turns a
// name into a row position.
std::optional<CardPeriod> readCardPeriod(int cardSn, const Period &period)
{
    // The inner SELECT has sums but no GROUP BY, so it gives one row even without payments. The
    // result is therefore empty only when the card is missing.
    const QString statement =
        QStringLiteral("SELECT B.ODENECEK_UCRET, B.BORC, B.ALACAK, S.WAGE, S.OTHER FROM personel_bilgi B, "
                       "(SELECT %1 AS WAGE, %2 AS OTHER FROM personel_alt "
                       "WHERE ALT_NO = ? AND ODEME_TARIHI >= ? AND ODEME_TARIHI <= ?) S WHERE B.SN = ?")
            .arg(sql::scaledSum(QStringLiteral("ODENEN"), sql::wageTypeCondition(true)),
                 sql::scaledSum(QStringLiteral("ODENEN"), sql::wageTypeCondition(false)));
    // The values follow the placeholders in the text: three types for WAGE, three for OTHER, then
    // card, start, end and card again.
    QVariantList bound = sql::wageTypes() + sql::wageTypes();
    bound << cardSn << period.start.toString(Qt::ISODate) << period.end.toString(Qt::ISODate) << cardSn;
    db::Select q(statement, bound, QStringLiteral("HESAPLA"));
    if (!q)
        return std::nullopt;
    std::optional<CardPeriod> card;
    if (q.next())
        card = CardPeriod{Money::fromVariant(q.value(QStringLiteral("ODENECEK_UCRET"))),
                          Money::fromVariant(q.value(QStringLiteral("BORC"))),
                          Money::fromVariant(q.value(QStringLiteral("ALACAK"))),
                          sql::fromScaled(q.value(QStringLiteral("WAGE"))),
                          sql::fromScaled(q.value(QStringLiteral("OTHER")))};
    return card;
}

std::optional<Money> CalcPeriodBalance(int cardSn, const QDate &start, const QDate &end)
{
    const std::optional<CardPeriod> card = readCardPeriod(cardSn, {start, end});
    if (!card)
        return std::nullopt;
    // BORC and ALACAK stay out, and an overpaid wage gives a negative balance: 1000 less 1200 paid
    // is -200.
    return card->wage - card->wagePaid;
}

std::optional<int> cardRowByPrefix(const QString &text)
{
    // The number of cards with a smaller SN is the zero-based row. With SN 3, 7 and 9, a match on
    // 7 gives row 1, which fits a dataset in SN order only.
    const std::optional<QVariant> row = db::value(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM personel_bilgi P WHERE P.SN < B.SN) FROM personel_bilgi B "
                       "WHERE ")
            + db::likeCondition(QStringLiteral("B.ADI_SOYADI")) + QStringLiteral(" ORDER BY B.SN LIMIT 1"),
        {db::likePattern(text, db::Match::Prefix)}, QStringLiteral("TBILGI"));
    if (!row || !row->isValid())
        return std::nullopt;
    return row->toInt();
}

QString labelAmount(Money m) { return formatCurr(QStringLiteral("#,###0.00 "), m.raw()); }

QString labelAmountOrZero(Money m) { return m.isZero() ? QStringLiteral("0 ") : labelAmount(m); }

QString monthName(const QDate &day)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).standaloneMonthName(day.month(), QLocale::LongFormat);
}

TotalsTexts emptyTotals()
{
    TotalsTexts t;
    t.month = QStringLiteral("Aktif Ay » ");
    t.paid = t.rest = t.other = QStringLiteral("0 ");
    return t;
}

TotalsTexts totalsTexts(const CardPeriod &card, const Period &period)
{
    TotalsTexts t;
    t.month = QStringLiteral("Aktif Ay » ") + monthName(period.start);
    t.paid = labelAmountOrZero(card.wagePaid);
    t.rest = labelAmountOrZero(card.wage - card.wagePaid);
    // Wage 1000, alacak 200, borc 50 and 300 paid give 850.
    t.due = labelAmount(card.wage + card.alacak - card.borc - card.wagePaid);
    const Money past = card.alacak - card.borc;
    // A value past the range an older version kept reads as no figure, never
    // below zero: its side is that of the one past.
    const std::optional<int> side = exact::sideOf(card.alacak, card.borc);
    // A debt is shown without its minus sign, since the caption names the side: alacak 100 and
    // borc 250 read as 150 under BORÇ.
    t.past = labelAmount(side == -1 ? -past : past);
    t.pastCaption = !side        ? QStringLiteral("Geçmişten Kalan")
                    : *side < 0  ? QStringLiteral("Geçmişten Kalan ( BORÇ )")
                    : *side == 0 ? QStringLiteral("Geçmişten Kalan ( YOK )")
                                 : QStringLiteral("Geçmişten Kalan ( ALACAK )");
    t.other = labelAmountOrZero(card.otherPaid);
    return t;
}

} // namespace personnel
