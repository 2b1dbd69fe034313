// Placeholders in any letter case; see placeholders.h.
#include "core/placeholders.h"

#include "platform/db/turkish.h"

// Finds placeholders by comparing character by character, where equality, the Turkish capital or
// the case folding is enough, so "i" matches both "İ" and "I"; replacePlaceholder tries this at
// each "%" and copies everything else unchanged.
bool placeholderAt(const QString &text, qsizetype at, QLatin1StringView placeholder)
{
    if (text.size() - at < placeholder.size())
        return false;
    for (qsizetype i = 0; i < placeholder.size(); ++i) {
        const QChar c = text[at + i];
        const QChar p = placeholder[i];
        if (c != p && db::trUpperChar(c.unicode()) != db::trUpperChar(p.unicode())
            && c.toCaseFolded() != p.toCaseFolded())
            return false;
    }
    return true;
}

QString replacePlaceholder(const QString &text, QLatin1StringView placeholder, const QString &value)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // A placeholder must therefore begin with "%", which also guarantees that i moves on after
        // a match.
        if (text[i] == QLatin1Char('%') && placeholderAt(text, i, placeholder)) {
            out += value;
            i += placeholder.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}
