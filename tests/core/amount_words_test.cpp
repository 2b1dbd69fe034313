// Amounts in Turkish words across the digit groups, the kuruş, the currency
// kinds and the case modes.
#include "core/amount_words.h"

#include <gtest/gtest.h>

// GroupToWords takes one group of three digits as text, with its leading zeros. A zero digit adds
// no word, so "000" is empty and "305" skips the tens. A one in the hundreds place is not spoken:
// "110" gives YüzOn, not BirYüzOn.
TEST(AmountWords, Groups)
{
    struct Case { const char *digits; const char *words; };
    const Case cases[] = {
        {"000", ""}, {"001", "Bir"}, {"010", "On"}, {"110", "YüzOn"}, {"100", "Yüz"},
        {"305", "ÜçYüzBeş"}, {"999", "DokuzYüzDoksanDokuz"}, {"046", "KırkAltı"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GroupToWords(QString::fromLatin1(c.digits)), QString::fromUtf8(c.words)) << c.digits;
}

// Bir is dropped before Bin only when the whole thousands group is one: 1000 is Bin, but 101000 is
// YüzBirBin and a million keeps its BirMilyon. A group of zeros loses its scale word too. Zero,
// negatives and numbers of more than fifteen digits give an empty string.
TEST(AmountWords, Numbers)
{
    struct Case { qint64 n; const char *words; };
    // 2147483648 is one more than a signed 32-bit integer holds, so it fails if the value is
    // narrowed on the way.
    const Case cases[] = {
        {0, ""}, {-3, ""}, {7, "Yedi"}, {1000, "Bin"}, {1005, "BinBeş"}, {2000, "İkiBin"},
        {11000, "OnBirBin"}, {101000, "YüzBirBin"}, {200000, "İkiYüzBin"},
        {1000000, "BirMilyon"}, {1250000, "BirMilyonİkiYüzElliBin"},
        {15000000, "OnBeşMilyon"}, {1001001, "BirMilyonBinBir"},
        {2147483648LL, "İkiMilyarYüzKırkYediMilyonDörtYüzSeksenÜçBinAltıYüzKırkSekiz"},
        {999999999999999LL, "DokuzYüzDoksanDokuzTrilyonDokuzYüzDoksanDokuzMilyarDokuzYüzDoksanDokuz"
                            "MilyonDokuzYüzDoksanDokuzBinDokuzYüzDoksanDokuz"},
        {1000000000000000LL, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumberToWords(c.n), QString::fromUtf8(c.words)) << c.n;
    EXPECT_EQ(NumberToWords(1234.0), QStringLiteral("BinİkiYüzOtuzDört"));
}

TEST(AmountWords, Amounts)
{
    struct Case { quint8 mode; quint8 kind; double value; const char *words; };
    // Rounding once matters for 0.12505: 12.505 kuruş rounds to 13, while going through 0.1250
    // first would leave a tie that falls to 12. An unknown kind such as 9 keeps the number words
    // and leaves out the unit names.
    const Case cases[] = {
        {0, 0, 0, ""},
        {0, 0, -5, ""},
        {0, 0, 0.50, "Elli KR"},
        {0, 0, 0.05, "Beş KR"},
        {0, 0, 1, "Bir TL"},
        {0, 0, 1000, "Bin TL"},
        {0, 0, 1001, "BinBir TL"},
        {0, 0, 1235.50, "BinİkiYüzOtuzBeş TL Elli KR"},
        {0, 0, 2.125, "İki TL Onİki KR"},      // the tie 12.5 goes to 12
        {0, 0, 2.135, "İki TL OnDört KR"},     // the tie 13.5 goes to 14
        {0, 0, 100.999, "YüzBir TL"},          // 100 kuruş carry into the lira
        {0, 0, 0.996, "Bir TL"},
        {0, 0, 0.12505, "OnÜç KR"},            // rounded once, not through four decimals
        {0, 0, 0.125, "Onİki KR"},
        {0, 0, 0.004, ""},                     // less than half a kuruş is nothing
        {0, 0, 15000000, "OnBeşMilyon TL"},
        {0, 0, 200000, "İkiYüzBin TL"},
        {0, 0, 3000000000.0, "ÜçMilyar TL"},   // beyond 32 bits
        {0, 1, 5.01, "Beş Euro Bir EuroCent"},
        {0, 2, 5.01, "Beş AZN Bir QEP"},
        {0, 3, 5.01, "Beş Dollar Bir Cent"},
        {0, 9, 5.01, "Beş Bir"},
        {1, 0, 2, "İKİ TL"},
        {1, 0, 1235.50, "BİNİKİYÜZOTUZBEŞ TL ELLİ KR"},
        {7, 0, 1235.50, "BİNİKİYÜZOTUZBEŞ TL ELLİ KR"},
        {2, 0, 1235.50, "binikiyüzotuzbeş tl elli kr"},
        {2, 3, 1.5, "bir dollar elli cent"},
    };
    // The quint8 fields are cast to int because a stream would print them as characters.
    for (const Case &c : cases)
        EXPECT_EQ(AmountToWords(c.mode, c.kind, c.value), QString::fromUtf8(c.words))
            << int(c.mode) << " " << int(c.kind) << " " << c.value;
}

TEST(AmountWords, MoneyAmounts)
{
    struct Case { const char *amount; const char *words; };
    const Case cases[] = {
        {"100.9999", "YüzBir TL"}, {"0.125", "Onİki KR"}, {"0.1251", "OnÜç KR"},
        {"0.135", "OnDört KR"}, {"12345678901.01", "OnİkiMilyarÜçYüzKırkBeşMilyonAltıYüzYetmişSekizBinDokuzYüzBir TL Bir KR"},
        {"-1", ""},
    };
    // The parse result is dereferenced unchecked, so each text in the table must be one that
    // parses.
    for (const Case &c : cases)
        EXPECT_EQ(AmountToWords(0, WordsCurrency::TL, *Money::parse(QLatin1String(c.amount))),
                  QString::fromUtf8(c.words)) << c.amount;
}

TEST(AmountWords, TurkishCase)
{
    EXPECT_EQ(TurkishCase(QStringLiteral("Işık"), 0), QStringLiteral("ışık"));
    EXPECT_EQ(TurkishCase(QStringLiteral("iğneli çörek"), 7), QStringLiteral("İĞNELİ ÇÖREK"));
    EXPECT_EQ(TurkishCase(QStringLiteral("İSTANBUL"), 0), QStringLiteral("istanbul"));
    // Unicode uppercasing would change â and ß; letters outside the Turkish alphabet must pass
    // through as they are.
    EXPECT_EQ(TurkishCase(QStringLiteral("â 1-ß"), 7), QStringLiteral("â 1-ß"));
}
