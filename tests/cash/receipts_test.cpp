// The receipt of a cash-book row: which amount it carries and how its
// template is filled.
#include "cash/receipts.h"
#include "core/currency_format.h"
#include "platform/db/turkish.h"
#include "support/state_guard.h"

#include <gtest/gtest.h>

namespace {

// The first three amounts are the collection side and the last three the payment side, each in the
// order of the currency numbers 1 to 3, where 1 is TL and 2 is EUR.
receipts::Row rowWith(std::array<double, 6> amounts)
{
    receipts::Row row{QStringLiteral("A-7"), QStringLiteral("SATIŞ"), QStringLiteral("peşin"), QDate(2024, 5, 14), {}};
    for (size_t i = 0; i < 6; ++i)
        row.amounts[i] = Money::fromDouble(amounts[i]);
    return row;
}

} // namespace

TEST(Receipts, TheFirstAmountOfTheSideThatIsSet)
{
    struct Case {
        receipts::Kind kind;
        std::array<double, 6> amounts;
        double value;
        int currency;
    };
    // Currency is the place within the side, counted from 1: 7.5 at index 5 is the third payment
    // amount, so 3. With 20 and 30 both set the earlier one wins. In the last case only the
    // collection side is filled, so a payment receipt gets 0 and currency 0 and does not borrow
    // from the other side.
    const Case cases[] = {
        {receipts::Kind::Collection, {0, 150, 0, 0, 0, 0}, 150, 2},
        {receipts::Kind::Collection, {20, 0, 30, 0, 0, 0}, 20, 1},
        {receipts::Kind::Payment, {20, 0, 0, 0, 0, 7.5}, 7.5, 3},
        {receipts::Kind::Payment, {20, 5, 0, 0, 0, 0}, 0, 0},
    };
    for (const Case &c : cases) {
        const receipts::Amount a = receipts::amountOf(c.kind, rowWith(c.amounts));
        EXPECT_EQ(a.value, Money::fromDouble(c.value));
        EXPECT_EQ(a.currency, c.currency);
    }
}

TEST(Receipts, PlaceholdersInAnyCaseAreReplaced)
{
    StateGuard guard;
    EURDisplayFormat = QStringLiteral("#,##0.00");
    EURSymbol = QStringLiteral("€");
    // 1500 at index 1 is a EUR collection, so "%tutar" must use the EUR format and symbol set
    // above.
    const receipts::Row row = rowWith({0, 1500, 0, 0, 0, 0});
    const receipts::Amount amount = receipts::amountOf(receipts::Kind::Collection, row);
    const QDateTime now(QDate(2024, 6, 1), QTime(9, 5, 7));
    // "%sistemtarihi" is also the beginning of "%SISTEMTARIHVESAATI". The longer name has to be
    // matched whole, or the date would be followed by a stray "VESAATI" instead of the time.
    EXPECT_EQ(receipts::fill(QStringLiteral("%KASAISLEMNO/%kasayapilanislem/%KasaAciklama %kasatarihi "
                                            "%sistemtarihi %SISTEMTARIHVESAATI %tutar"),
                             row, amount, now),
              QStringLiteral("A-7/SATIŞ/peşin 14.05.2024 01.06.2024 01.06.2024 09:05:07 1.500,00 €"));
    // Without an amount of the side "%tutar" stays; an empty template stays empty.
    EXPECT_EQ(receipts::fill(QStringLiteral("%tutar"), row, receipts::Amount{}, now), QStringLiteral("%tutar"));
    // Qt treats a null and an empty string as equal, so this accepts either.
    EXPECT_EQ(receipts::fill(QString(), row, amount, now), QString());
}

TEST(Receipts, EveryPlaceholderInLowerUpperAndTurkishCapitals)
{
    StateGuard guard;
    TLDisplayFormat = QStringLiteral("#,##0.00");
    const receipts::Row row = rowWith({250, 0, 0, 0, 0, 0});
    const receipts::Amount amount = receipts::amountOf(receipts::Kind::Collection, row);
    const QDateTime now(QDate(2024, 6, 1), QTime(9, 5, 7));
    struct Case {
        const char *placeholder;
        QString value;
    };
    const Case cases[] = {
        {"%kasaaciklama", QStringLiteral("peşin")},
        {"%kasayapilanislem", QStringLiteral("SATIŞ")},
        {"%kasaislemno", QStringLiteral("A-7")},
        {"%sistemtarihi", QStringLiteral("01.06.2024")},
        {"%sistemtarihvesaati", QStringLiteral("01.06.2024 09:05:07")},
        {"%kasatarihi", QStringLiteral("14.05.2024")},
        {"%tutar", QStringLiteral("250,00 ") + GetParaTuruAdi(1)},
    };
    for (const Case &c : cases) {
        const QString lower = QString::fromLatin1(c.placeholder);
        // For "%kasatarihi" these are the name itself, "%KASATARIHI", "%KASATARİHİ" with dotted
        // capitals, and "%Kasatarihi". Index 1 is the first letter, as index 0 is the percent
        // sign.
        const QString spellings[] = {lower, lower.toUpper(), db::trUpper(lower), QStringLiteral("%") + lower.at(1).toUpper() + lower.mid(2)};
        for (const QString &spelling : spellings) {
            SCOPED_TRACE(spelling.toStdString());
            // The angle brackets show that the placeholder was replaced whole, with nothing left
            // over or swallowed on either side.
            EXPECT_EQ(receipts::fill(QStringLiteral("<") + spelling + QStringLiteral(">"), row, amount, now),
                      QStringLiteral("<") + c.value + QStringLiteral(">"));
        }
    }
    // Turkish capitals inside running text.
    EXPECT_EQ(receipts::fill(QStringLiteral("İşlem: %KASAYAPİLANİSLEM, tarih %KASATARİHİ."), row, amount, now),
              QStringLiteral("İşlem: SATIŞ, tarih 14.05.2024."));
    // A value that holds a placeholder's text is printed as it is.
    receipts::Row tricky = row;
    // The inserted description must not be searched again, or the receipt would print A-7 in its
    // place.
    tricky.description = QStringLiteral("%kasaislemno");
    EXPECT_EQ(receipts::fill(QStringLiteral("%kasaaciklama"), tricky, amount, now), QStringLiteral("%kasaislemno"));
}
