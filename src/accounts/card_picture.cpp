// An account card's picture file; see card_picture.h.
#include "accounts/card_picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdio>

namespace card_picture {

Stored store(const QString &source, const QString &target)
{
    const QString suffix = QFileInfo(source).suffix().toLower();
    if (suffix != QLatin1String("bmp") && suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg"))
        return Stored::Ignored;
    const QString next = target + QStringLiteral(".new");
    QFile::remove(next);
    bool written = false;
    if (suffix == QLatin1String("bmp")) {
        QImage image;
        written = image.load(source, "BMP") && image.save(next, "JPG");
    } else {
        written = QFile::copy(source, next);
    }
    // std::rename replaces the old file in one step where QFile::rename
    // refuses an existing target.
    if (!written || std::rename(QFile::encodeName(next).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(next);
        return Stored::Failed;
    }
    return Stored::Stored;
}

} // namespace card_picture
