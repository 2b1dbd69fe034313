// A deliberately damaged database file: pages towards the end of a closed
// company database overwritten, where the rows written last are, never the
// schema at its start, so that it still opens and SQLite's checks find the
// damage.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// False when the file is too small to hold rows past its schema.
inline bool damageDatabaseFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    constexpr qint64 kPage = 4096;
    const qint64 pages = file.size() / kPage;
    if (pages <= 40)
        return false;
    for (qint64 page = pages * 2 / 3; page < pages - 1; page += 3) {
        file.seek(page * kPage);
        file.write(QByteArray(kPage, '\x5a'));
    }
    return true;
}
