// Text fields of a fixed capacity, as the shared row records hold them: an
// assignment keeps at most the record's own capacity (which is not always
// the width of the column it mirrors). The text stays Unicode, since the
// database keeps every character; only single-byte files turn characters
// outside the Turkish code page into "?".
#pragma once

#include <QString>

// The first `capacity` characters of text, cut back so that no character is
// split: neither a surrogate pair nor a letter and its combining marks.
QString cutToCapacity(const QString &text, int capacity);

template <int N>
class ShortText {
public:
    static constexpr int capacity = N;

    ShortText() = default;
    ShortText(const QString &text) : m_text(cutToCapacity(text, N)) {}
    ShortText(const char *text) : ShortText(QString::fromUtf8(text)) {}
    ShortText &operator=(const QString &text) { m_text = cutToCapacity(text, N); return *this; }
    ShortText &operator=(const char *text) { return *this = QString::fromUtf8(text); }

    const QString &str() const { return m_text; }
    operator const QString &() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    void clear() { m_text.clear(); }

    friend bool operator==(const ShortText &a, const ShortText &b) { return a.m_text == b.m_text; }
    friend bool operator==(const ShortText &a, const QString &b) { return a.m_text == b; }

private:
    QString m_text;
};
