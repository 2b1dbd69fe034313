/*
 * Checks the conversion between colours and the text or number that layouts hold for them. Text is
 * read as a colour name or a number whose lowest byte is red, and colours are written back as a
 * name where the tests expect one, otherwise as hexadecimal. Text that gives no colour yields the
 * caller's fallback, while clNone yields an invalid QColor.
 */
#include "platform/colortext.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

TEST(ColorText, TextsBecomeColours)
{
    // Differs from the fixed colours in the table, so a fallback cannot pass for a parsed value.
    const QColor fallback(1, 2, 3);
    const struct {
        const char *text;
        QColor expected;
    } cases[] = {
        {"clYellow", QColor(255, 255, 0)},
        {"clwhite", QColor(255, 255, 255)},       // names without regard to case
        {"clRed", QColor(255, 0, 0)},
        {"clBlue", QColor(0, 0, 255)},
        {"clNavy", QColor(0, 0, 128)},
        {"clMoneyGreen", QColor(192, 220, 192)},
        {"clLtGray", QColor(192, 192, 192)},
        {"$00B3B5BD", QColor(0xBD, 0xB5, 0xB3)},  // blue, green, red
        {"$0080FFFF", QColor(0xFF, 0xFF, 0x80)},
        {"$00a46a59", QColor(0x59, 0x6A, 0xA4)},
        {"16744448", QColor(0, 0x80, 0xFF)},      // decimal, also BGR
        {" 255 ", QColor(255, 0, 0)},
        {"clBtnFace", QGuiApplication::palette().color(QPalette::Button)},
        {"$8000000F", QGuiApplication::palette().color(QPalette::Button)},
        {"-2147483633", QGuiApplication::palette().color(QPalette::Button)},
        {"clDefault", fallback},
        {"", fallback},
        {"sarı", fallback},
        {"$01000000", fallback},                  // not a colour value
        {"clNone", QColor()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(colorFromText(QString::fromUtf8(c.text), fallback), c.expected) << c.text;
}

TEST(ColorText, ColoursBecomeTextsThatReadBack)
{
    // Names need not survive the round trip: clLtGray reads as 192, 192, 192, which is written as
    // clSilver.
    const struct {
        QColor color;
        const char *expected;
    } cases[] = {
        {QColor(255, 255, 0), "clYellow"},
        {QColor(0, 0, 255), "clBlue"},
        {QColor(128, 128, 128), "clGray"},
        {QColor(192, 192, 192), "clSilver"},
        {QColor(0xBD, 0xB5, 0xB3), "$00B3B5BD"},
        {QColor(0x12, 0x34, 0x56), "$00563412"},
        {QColor(), "clNone"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(colorToText(c.color), QString::fromLatin1(c.expected));
        // No case expects magenta, so a text that failed to read back would show up here.
        EXPECT_EQ(colorFromText(colorToText(c.color), Qt::magenta), c.color) << c.expected;
    }
}

TEST(ColorText, NumbersOfLayoutsAreBgr)
{
    EXPECT_EQ(colorFromBgr(0x0000FF), QColor(255, 0, 0));
    // 16744448 is 0xFF8000: blue FF, green 80, red 00.
    EXPECT_EQ(colorFromBgr(16744448), QColor(0, 0x80, 0xFF));
    EXPECT_EQ(colorFromBgr(int(0x8000000F)), QGuiApplication::palette().color(QPalette::Button));
    // There is no fallback parameter here, so a number outside the colour range gives an invalid
    // colour.
    EXPECT_FALSE(colorFromBgr(0x1FFFFFFF).isValid());
    EXPECT_EQ(colorToBgr(QColor(0, 0x80, 0xFF)), 16744448);
}
