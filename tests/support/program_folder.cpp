#include "support/program_folder.h"

#include "core/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ProgramFolder::ProgramFolder()
    : m_saved{AppDir, StyleFile, BackupDir, DbDir, PrivateDir, NetFileDir, TmpDir}
{
    QDir(path()).mkpath(QStringLiteral("dbs"));
    QDir(path()).mkpath(QStringLiteral("tmp"));
    AppDir = path();
    StyleFile.clear();
    BackupDir = path() + QStringLiteral("NORVAN Yedek/");
    DbDir = path() + QStringLiteral("dbs/");
    PrivateDir = AppDir;
    NetFileDir = DbDir;
    TmpDir = path() + QStringLiteral("tmp/");
}

ProgramFolder::~ProgramFolder()
{
    AppDir = m_saved[0];
    StyleFile = m_saved[1];
    BackupDir = m_saved[2];
    DbDir = m_saved[3];
    PrivateDir = m_saved[4];
    NetFileDir = m_saved[5];
    TmpDir = m_saved[6];
}

QString ProgramFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

void ProgramFolder::writeFile(const QString &relative, const QByteArray &content) const
{
    const QString full = file(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
}
