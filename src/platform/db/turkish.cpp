// Turkish case folding over UTF-16 and UTF-8 text.
#include "platform/db/turkish.h"

#include <vector>

namespace db {

namespace {

// Decodes UTF-8 into folded code points; a broken byte stands for itself.
void foldUtf8(std::string_view s, std::u32string &out)
{
    out.clear();
    out.reserve(s.size());
    const auto *p = reinterpret_cast<const unsigned char *>(s.data());
    const auto *end = p + s.size();
    while (p < end) {
        char32_t c = *p;
        int extra = 0;
        if (c >= 0xF0 && c < 0xF8) { c &= 0x07; extra = 3; }
        else if (c >= 0xE0) { c &= 0x0F; extra = 2; }
        else if (c >= 0xC0) { c &= 0x1F; extra = 1; }
        // A byte from 0x80 to 0xBF cannot begin a character, so it goes out with its own value and
        // decoding resumes at the next byte.
        if (c >= 0x80 && extra == 0) {
            out.push_back(trUpperChar(*p++));
            continue;
        }
        ++p;
        // Stops at the first byte that is not a continuation, or at the end of the text, so a cut
        // sequence neither reads past the buffer nor swallows the next character. For Ç, bytes C3
        // 87, c starts as 3 and becomes (3 << 6) | 7 = 0xC7.
        for (int i = 0; i < extra && p < end && (*p & 0xC0) == 0x80; ++i, ++p)
            c = (c << 6) | (*p & 0x3F);
        out.push_back(trUpperChar(c));
    }
}

void foldUtf16(const QString &s, std::u32string &out)
{
    out.clear();
    out.reserve(s.size());
    // toUcs4 joins surrogate pairs, so a character outside the 16-bit range is one element here
    // and a single _ matches it.
    for (const char32_t c : s.toUcs4())
        out.push_back(trUpperChar(c));
}

// Sort weight of a folded character: the Turkish alphabet puts Ç after C,
// Ğ after G, I before İ, Ö after O, Ş after S and Ü after U.
char32_t weight(char32_t c)
{
    if (c < 0x80)
        return c * 2;
    switch (c) {
    case U'\u00C7': return U'C' * 2 + 1;
    case U'\u011E': return U'G' * 2 + 1;
    case U'\u0130': return U'I' * 2 + 1;
    case U'\u00D6': return U'O' * 2 + 1;
    case U'\u015E': return U'S' * 2 + 1;
    case U'\u00DC': return U'U' * 2 + 1;
    default: return 0x100 + c;
    }
}

int compareFolded(const std::u32string &a, const std::u32string &b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        return weight(a[i]) < weight(b[i]) ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

struct Token {
    enum Kind { Literal, One, Any } kind;
    char32_t c;
};

// Wildcard match with one backtracking point per %, linear in practice.
bool likeFolded(const std::u32string &pattern, const std::u32string &text, char32_t escape)
{
    std::vector<Token> tokens;
    tokens.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char32_t c = pattern[i];
        // The character after an escape becomes a literal even if it is % or _. An escape at the
        // very end has nothing to protect and is read as an ordinary pattern character.
        if (escape && c == escape && i + 1 < pattern.size())
            tokens.push_back({Token::Literal, pattern[++i]});
        else if (c == U'%') {
            if (tokens.empty() || tokens.back().kind != Token::Any)
                tokens.push_back({Token::Any, 0});
        } else if (c == U'_')
            tokens.push_back({Token::One, 0});
        else
            tokens.push_back({Token::Literal, c});
    }
    size_t i = 0, j = 0;
    size_t starJ = SIZE_MAX, starI = 0;
    while (i < text.size()) {
        if (j < tokens.size() && (tokens[j].kind == Token::One
                                  || (tokens[j].kind == Token::Literal && tokens[j].c == text[i]))) {
            ++i;
            ++j;
        } else if (j < tokens.size() && tokens[j].kind == Token::Any) {
            starJ = j++;
            starI = i;
        } else if (starJ != SIZE_MAX) {
            // Lets the last % take one more character and retries from there. With %AB on AAB, B
            // fails against the second A, so the match restarts at that A and succeeds.
            j = starJ + 1;
            i = ++starI;
        } else {
            return false;
        }
    }
    // The text is used up, so only a % may remain, since it also matches nothing.
    while (j < tokens.size() && tokens[j].kind == Token::Any)
        ++j;
    return j == tokens.size();
}

// The pattern is folded before it is scanned, so a letter used as escape must be folded too or it
// would not be found. Zero stays zero and turns escaping off.
char32_t foldedEscape(char32_t escape) { return escape ? trUpperChar(escape) : 0; }

} // namespace

QString trUpper(const QString &text)
{
    QString out(text);
    for (QChar &ch : out)
        ch = QChar(static_cast<char16_t>(trUpperChar(ch.unicode())));
    return out;
}

int trCompare(const QString &a, const QString &b)
{
    std::u32string fa, fb;
    foldUtf16(a, fa);
    foldUtf16(b, fb);
    return compareFolded(fa, fb);
}

bool trLike(const QString &pattern, const QString &text, char32_t escape)
{
    std::u32string fp, ft;
    foldUtf16(pattern, fp);
    foldUtf16(text, ft);
    return likeFolded(fp, ft, foldedEscape(escape));
}

int trCompareUtf8(std::string_view a, std::string_view b)
{
    // foldUtf8 clears these buffers on entry, so their capacity can serve later calls; each thread
    // has its own pair.
    thread_local std::u32string fa, fb;
    foldUtf8(a, fa);
    foldUtf8(b, fb);
    return compareFolded(fa, fb);
}

bool trLikeUtf8(std::string_view pattern, std::string_view text, char32_t escape)
{
    thread_local std::u32string fp, ft;
    foldUtf8(pattern, fp);
    foldUtf8(text, ft);
    return likeFolded(fp, ft, foldedEscape(escape));
}

} // namespace db
