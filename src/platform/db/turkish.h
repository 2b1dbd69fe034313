// Turkish letter case for the engine layer: the upper-case rules the program
// applies to codes users type, and the case-folding comparison that the SQL
// functions and collation of every connection use. Kept in platform so that
// the engine can register them without depending on the application core.
#pragma once

#include <QString>
#include <string_view>

namespace db {

// One character in Turkish capitals: a-z (i gives İ), ı gives I, and the
// Turkish letters ç ğ ö ş ü their capitals; everything else is unchanged.
constexpr char32_t trUpperChar(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c == U'i' ? U'\u0130' : c - 32;
    switch (c) {
    case U'\u0131': return U'I';       // ı
    case U'\u00E7': return U'\u00C7';  // ç
    case U'\u011F': return U'\u011E';  // ğ
    case U'\u00F6': return U'\u00D6';  // ö
    case U'\u015F': return U'\u015E';  // ş
    case U'\u00FC': return U'\u00DC';  // ü
    default: return c;
    }
}

QString trUpper(const QString &text);

// Compares two texts ignoring Turkish case ("kira" equals "KİRA", but not
// "KIRA"), in the order of the Turkish alphabet. Negative, zero or positive.
int trCompare(const QString &a, const QString &b);

// SQL LIKE with Turkish case folding: % any run, _ one character, and an
// optional escape character (0 for none).
bool trLike(const QString &pattern, const QString &text, char32_t escape = 0);

// The same over UTF-8 text, as the SQL functions receive it.
int trCompareUtf8(std::string_view a, std::string_view b);
bool trLikeUtf8(std::string_view pattern, std::string_view text, char32_t escape = 0);

} // namespace db
