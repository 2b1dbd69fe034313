// Folder helpers shared by start-up, backups and every file the program
// keeps beside itself.
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>

QString withSlash(const QString &path)
{
    if (path.isEmpty())
        return path;
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QString executableDir()
{
    return withSlash(QCoreApplication::applicationDirPath());
}

QString defaultBackupDir()
{
    return withSlash(QDir::homePath()) + QStringLiteral("NORVAN Yedek/");
}
