#include "platform/numbermask.h"

#include <gtest/gtest.h>

TEST(NumberMask, FormatsLikeThePlatformWithTurkishSeparators)
{
    const struct {
        const char *mask;
        double value;
        const char *expected;
    } cases[] = {
        // The program's display mask.
        {"#,###0.00", 1234.5, "1.234,50"},
        {"#,###0.00", 0, "0,00"},
        {"#,###0.00", 0.5, "0,50"},
        {"#,###0.00", -1234567.891, "-1.234.567,89"},
        {"#,###0.00", 999.995, "1.000,00"},         // the carry crosses a separator
        {"#,###0.00", 2.675, "2,68"},               // half away from zero on the decimal value
        {"#,###0.00", -2.675, "-2,68"},
        {"#,###0.00", 0.125, "0,13"},
        {"#,###0.00", -0.004, "0,00"},              // rounds to zero: no sign
        {"#,###0.00", 123456789012.34, "123.456.789.012,34"},
        // Optional digits only: zero shows as nothing.
        {"###,###,###.##", 0, ""},
        {"###,###,###.##", 1234.5, "1.234,5"},
        {"###,###,###.##", 1234, "1.234"},          // no decimals, no separator
        {"###,###,###.##", 0.25, ",25"},
        {"###,###,###.##", 1234567890123.0, "1.234.567.890.123"},  // more digits than placeholders
        {"#.###", 0, ""},
        {"#,###.##", 0.001, ""},
        {"#,###0.###", 1.5, "1,5"},
        {"#,###0.###", 1.23456, "1,235"},
        {"###0.00", 1234.5, "1234,50"},
        {"###", 1234.5, "1235"},
        {"0", -0.5, "-1"},
        {"0", 0.4, "0"},
        {"#", 0.4, ""},
        {"0.#0", 0.5, "0,50"},                      // a later "0" forces the decimals before it
        {"0#", 5, "05"},                            // an earlier "0" forces the digits after it
        {"000", 7, "007"},
        // Sections: positive; negative; zero.
        {",0.00;-,0.00", 1234.5, "1.234,50"},
        {",0.00;-,0.00", -1234.5, "-1.234,50"},
        {",0.00;-,0.00", 0, "0,00"},
        {",0.###;-,0.###", -0.0001, "0"},
        {"0.00;(0.00)", -3.5, "(3,50)"},            // the negative section takes care of the sign
        {"0;0", -5, "5"},
        {"0.00;;'sıfır'", 0, "sıfır"},
        {"0.00;;'sıfır'", -2, "-2,00"},             // empty negative section: the first, signed
        {"0.00;-0.00;'yok'", 0.001, "yok"},         // rounds to zero: the zero section
        {"0.00;-0.00;'yok'", -0.001, "yok"},
        // Literals.
        {"#,###0.00 €", 1234.5, "1.234,50 €"},
        {"#,###0.00 TL", -5, "-5,00 TL"},
        {"###,###,###.## $", 0, " $"},
        {"\"Tutar: \"0.00", 3, "Tutar: 3,00"},
        {"'#'0", 3, "#3"},
        {"0-0", 12, "1-2"},
        // No integer placeholder: the integer digits come before the decimals.
        {".00", 12.5, "12,50"},
        // Scientific form.
        {"0.00E+00", 12345, "1,23E+04"},
        {"0.00E-00", 0.00012345, "1,23E-04"},
        {"0.00E-00", 12345, "1,23E04"},
        // An empty mask gives the general form.
        {"", 1234.5, "1234,5"},
        {"", 0.1, "0,1"},
        {"", 1e20, "1E20"},
        {"", -2.5e-7, "-2,5E-7"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected))
            << c.mask << " / " << c.value;
}

TEST(NumberMask, FixedPointAmountsAreExactAtAnySize)
{
    const struct {
        const char *mask;
        qint64 scaled;
        const char *expected;
    } cases[] = {
        {"#,###0.00", 12345000, "1.234,50"},
        {"#,###0.00", 50, "0,01"},     // 0,005 rounds away from zero
        {"#,###0.00", -50, "-0,01"},
        {"#,###0.00", 49, "0,00"},
        {"#,###0.00", 0, "0,00"},
        {"#,###0.00", 1'234'567'890'123'456LL, "123.456.789.012,35"},
        {"#,###0.0000", 4'999'999'999'999'999LL, "499.999.999.999,9999"},  // the top of an amount
        // A balance past one amount's range, exactly to 64 bits' end.
        {"#,###0.00", 5'000'000'000'000'000LL, "500.000.000.000,00"},
        {"#,###0.00", 5'000'000'011'999'900LL, "500.000.001.199,99"},
        {"#,###0.0000", -std::numeric_limits<qint64>::max(), "-922.337.203.685.477,5807"},
        // The one value that is no figure.
        {"#,###0.00", std::numeric_limits<qint64>::min(), "Tutar çok büyük"},
        {"###,###,###.##", 0, ""},
        {"", 12345, "1,2345"},
        {"", -20000, "-2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatCurr(QString::fromUtf8(c.mask), c.scaled), QString::fromUtf8(c.expected))
            << c.mask << " / " << c.scaled;
}

TEST(NumberMask, SpecialValues)
{
    EXPECT_EQ(formatFloat("#,###0.00", std::numeric_limits<double>::quiet_NaN()), "Tutar çok büyük");
    EXPECT_EQ(formatFloat("#,###0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

TEST(NumberMask, ReadsAmountsTypedTheTurkishWay)
{
    const struct {
        const char *text;
        bool ok;
        double value;
    } cases[] = {
        {"1.234,56", true, 1234.56},
        {"1234,56", true, 1234.56},
        {" -1.234.567,5 ", true, -1234567.5},
        {"+12", true, 12},
        {",5", true, 0.5},
        {"5,", true, 5},
        {"0", true, 0},
        {"123.456", true, 123456},   // "." separates thousands only
        {"12.5", false, 0},          // never taken for a decimal point
        {"1.23", false, 0},
        {"1234.567", false, 0},
        {"1.2345", false, 0},
        {".123", false, 0},
        {"1,2,3", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {",", false, 0},
        {"12a", false, 0},
        {"1 234", false, 0},
        {"1e5", false, 0},
    };
    for (const auto &c : cases) {
        bool ok = !c.ok;
        EXPECT_DOUBLE_EQ(parseAmount(QString::fromUtf8(c.text), &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}
