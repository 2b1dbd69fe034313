// Folder, rounding and editor helpers shared by the whole program.
#include "core/utilities.h"

#include "core/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace {

// Goes depth first and carries on past a failure, so the result is false if even one entry stayed.
bool removeTree(const QString &path)
{
    bool ok = true;
    QDir dir(path);
    // Hidden and system entries must be listed too, or they would stay and make rmdir() fail.
    const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                           | QDir::System);
    for (const QFileInfo &e : entries) {
        // The link test comes first because isDir() follows links: a link to a folder would
        // otherwise be entered and its target emptied.
        if (e.isSymLink() || !e.isDir())
            ok = QFile::remove(e.absoluteFilePath()) && ok;
        else
            ok = removeTree(e.absoluteFilePath()) && ok;
    }
    return QDir().rmdir(path) && ok;
}

// Is inner the same folder as outer or inside it?
bool isWithin(const QString &inner, const QString &outer)
{
    // Without this an empty outer would become "/" below and match every absolute path.
    if (outer.isEmpty())
        return false;
    const QString o = QDir::cleanPath(outer);
    // The added slash keeps /data/ab from counting as inside /data/a.
    return inner == o || inner.startsWith(o.endsWith(QLatin1Char('/')) ? o : o + QLatin1Char('/'));
}

} // namespace

bool DeleteFolderTree(const QString &path)
{
    if (path.trimmed().isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.exists() || !info.isDir() || info.isSymLink())
        return false;
    // Links and ".." are resolved first, so the checks below judge the folder that is really
    // deleted.
    const QString target = info.canonicalFilePath();
    if (target.isEmpty() || QDir(target).isRoot())
        return false;
    // The data root holds every company: neither it nor a folder above it.
    if (!DbDir.isEmpty()) {
        const QString root = QFileInfo(DbDir).canonicalFilePath();
        if (isWithin(root.isEmpty() ? QDir::cleanPath(DbDir) : root, target))
            return false;
    }
    return removeTree(target);
}

Money RoundCurrencyTo(int digit, Money value)
{
    const int exponent = digit + 4;  // Money holds ten-thousandths
    if (exponent <= 0 || !value.inRange())  // out of range stays so, never 0
        return value;
    // 10^18 is the largest power of ten a qint64 holds.
    if (exponent > 18)
        return Money();
    qint64 unit = 1;
    for (int i = 0; i < exponent; ++i)
        unit *= 10;
    const qint64 raw = value.raw();
    const bool negative = raw < 0;
    // Work on the magnitude; the lowest value has none, so go through unsigned.
    const quint64 magnitude = negative ? quint64(0) - quint64(raw) : quint64(raw);
    quint64 q = magnitude / quint64(unit);
    const quint64 r = magnitude % quint64(unit);
    const quint64 half = quint64(unit) / 2;
    // A tie moves only an odd q: raw 12350 to two decimals has q 123 and gives 12400, while 12250
    // has q 122 and gives 12200.
    if (r > half || (r == half && (q & 1)))
        ++q;
    const quint64 rounded = q * quint64(unit);
    if (rounded > quint64(std::numeric_limits<qint64>::max()))
        return Money();
    return Money::fromRaw(negative ? -qint64(rounded) : qint64(rounded));
}

Money RoundCurrencyHalfUp(Money value)
{
    if (value.raw() < 0)
        return -RoundCurrencyHalfUp(-value);
    // 1.2349 becomes 1.235, so d is 5 and 0.005 is added for 1.24. 1.2345 is a tie that goes to
    // 1.234, so d is 4 and the original value is rounded to 1.23.
    const Money b = RoundCurrencyTo(-3, value);
    if (b.isZero())
        return Money();
    const qint64 d = (b.raw() / 10) % 10;
    if (d == 0)
        return b;
    if (d >= 5)
        return b + Money::fromRaw((10 - d) * 10);
    return RoundCurrencyTo(-2, value);
}

qint32 CurrencyIntOrFracPart(bool frac, Money value)
{
    if (frac) {
        if (value.raw() < 0)
            return 0;
        // Cuts, not rounds: 12.3456 leaves 3456 and gives 34.
        return qint32((value.raw() % Money::Scale) / 100);
    }
    const qint64 whole = value.wholePart();
    if (whole > std::numeric_limits<qint32>::max() || whole < std::numeric_limits<qint32>::min())
        return 0;
    return qint32(whole);
}
