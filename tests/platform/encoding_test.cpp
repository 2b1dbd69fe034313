/*
 * Checks the conversion between Unicode text and the single-byte Turkish code page 1254 in both
 * directions, including characters and bytes that have no counterpart on the other side.
 */
#include "platform/encoding.h"

#include <gtest/gtest.h>

TEST(Encoding, TurkishTextIsOneBytePerCharacter)
{
    const struct {
        const char *text;
        QByteArray bytes;
    } cases[] = {
        {"abc 123", "abc 123"},
        {"ĞÜŞİÖÇ", "\xD0\xDC\xDE\xDD\xD6\xC7"},
        {"ğüşıöç", "\xF0\xFC\xFE\xFD\xF6\xE7"},
        {"€ 5", "\x80 5"},
        {"", ""},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(toCp1254(text), c.bytes) << c.text;
        EXPECT_EQ(fromCp1254(c.bytes), text) << c.text;
    }
}

TEST(Encoding, WhatTheCodePageLacksBecomesAQuestionMark)
{
    // Each character still takes exactly one byte, so fixed widths hold.
    EXPECT_EQ(toCp1254(QString::fromUtf8("a中b😀c")), QByteArray("a?b?c"));
    EXPECT_EQ(toCp1254(QString::fromUtf8("Ω")), QByteArray("?"));
    // 0x81 is undefined in the code page.
    EXPECT_EQ(fromCp1254(QByteArray("x\x81y")), QStringLiteral("x?y"));
    // The explicit length keeps the zero byte, at which a plain literal would end, so three
    // characters must come back.
    EXPECT_EQ(fromCp1254(QByteArray("a\0b", 3)).size(), 3);
}
