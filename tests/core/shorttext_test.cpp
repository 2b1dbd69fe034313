// Record text fields: cut at their own capacity, never inside a character.
#include "core/records.h"
#include "core/shorttext.h"

#include <gtest/gtest.h>

TEST(ShortText, CutsAtCapacity)
{
    struct Case { QString in; int capacity; QString out; };
    const QString thirty = QStringLiteral("ÇĞİÖŞÜçğıöşü1234567890abcdefgh");
    const Case cases[] = {
        {thirty, 25, thirty.left(25)},
        {QStringLiteral("kısa"), 25, QStringLiteral("kısa")},
        {QStringLiteral("abc"), 3, QStringLiteral("abc")},
        {QStringLiteral("abcd"), 0, QString()},
        // a character beyond the basic plane counts once and is not split
        {QStringLiteral("ab😀cd"), 3, QStringLiteral("ab😀")},
        {QStringLiteral("ab😀cd"), 2, QStringLiteral("ab")},
        // a letter with a combining mark stays whole or goes whole
        {QStringLiteral("abe\u0301z"), 3, QStringLiteral("ab")},
        {QStringLiteral("abe\u0301z"), 4, QStringLiteral("abe\u0301")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cutToCapacity(c.in, c.capacity), c.out) << c.in.toStdString() << " " << c.capacity;
}

TEST(ShortText, RecordFieldsKeepTheirOwnCapacity)
{
    TCariValueAllOf card;
    card.CARIKODU = QStringLiteral("123456789012345678901234567890");
    EXPECT_EQ(card.CARIKODU.str(), QStringLiteral("1234567890123456789012345"));

    TCHareketValueAllOf movement;  // the column holds 75, the record 70
    movement.HESAP_SAHIBI = QString(75, QLatin1Char('x'));
    EXPECT_EQ(movement.HESAP_SAHIBI.str().size(), 70);

    // Characters outside the Turkish code page are kept in the record.
    card.UNVANI = QStringLiteral("Ünvan €✓");
    EXPECT_EQ(card.UNVANI.str(), QStringLiteral("Ünvan €✓"));
}

TEST(ShortText, FreshRecordsAreEmpty)
{
    const TFaturaUstBlg header;
    EXPECT_EQ(header.CID, 0);
    EXPECT_TRUE(header.FATURA_NO.isEmpty());
    EXPECT_TRUE(header.TOPLAM.isZero());
    EXPECT_FALSE(header.FATURA_TARIHI.isValid());
    const TStokValue stock;
    EXPECT_EQ(stock.MIKTAR, 0.0);
    EXPECT_FALSE(stock.SF_KDV_DAHIL);
}
