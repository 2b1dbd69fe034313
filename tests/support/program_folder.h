// A temporary program folder for one test: its own Ayarlar.ini, dbs/ and
// tmp/, with the folder globals pointing into it. Removed afterwards.
#pragma once

#include <QTemporaryDir>
#include <QString>

class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();

    QString path() const;  // ends with "/"
    QString file(const QString &relative) const { return path() + relative; }
    void writeFile(const QString &relative, const QByteArray &content) const;

private:
    QTemporaryDir m_dir;
    QString m_saved[7];
};
