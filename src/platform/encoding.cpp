// The code page is taken from iconv once, byte by byte, into a table both
// ways, so that conversion never fails halfway and stays one byte per
// character.
#include "platform/encoding.h"

#include <QHash>

#include <iconv.h>

namespace {

struct Cp1254Table {
    char32_t toUnicode[256];
    QHash<char32_t, unsigned char> fromUnicode;

    Cp1254Table()
    {
        iconv_t cd = iconv_open("UTF-32LE", "WINDOWS-1254");
        if (cd == iconv_t(-1))
            cd = iconv_open("UTF-32LE", "CP1254");
        for (int b = 0; b < 256; ++b) {
            toUnicode[b] = U'?';
            if (cd == iconv_t(-1)) {
                // Without iconv's table only ASCII is certain.
                if (b < 0x80)
                    toUnicode[b] = char32_t(b);
                continue;
            }
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char in = char(b);
            char out[8] = {};
            char *inPtr = &in;
            char *outPtr = out;
            size_t inLeft = 1;
            size_t outLeft = sizeof out;
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && outLeft == 4) {
                const auto *u = reinterpret_cast<const unsigned char *>(out);
                toUnicode[b] = char32_t(u[0] | (u[1] << 8) | (u[2] << 16) | (u[3] << 24));
            }
        }
        if (cd != iconv_t(-1))
            iconv_close(cd);
        // Undefined bytes map to "?" and must not claim it back.
        for (int b = 255; b >= 0; --b)
            if (toUnicode[b] != U'?' || b == '?')
                fromUnicode.insert(toUnicode[b], static_cast<unsigned char>(b));
    }
};

const Cp1254Table &table()
{
    static const Cp1254Table t;
    return t;
}

} // namespace

QByteArray toCp1254(const QString &text)
{
    const Cp1254Table &t = table();
    QByteArray out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        const auto it = t.fromUnicode.constFind(c);
        out.append(it == t.fromUnicode.constEnd() ? '?' : char(*it));
    }
    return out;
}

QString fromCp1254(const QByteArray &bytes)
{
    const Cp1254Table &t = table();
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const char32_t c = t.toUnicode[static_cast<unsigned char>(b)];
        if (c > 0xFFFF)
            out.append(QString::fromUcs4(&c, 1));
        else
            out.append(QChar(char16_t(c)));
    }
    return out;
}
