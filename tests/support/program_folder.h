// A temporary program folder for one test: its own Ayarlar.ini, dbs/ and
// tmp/. Removed afterwards. The platform knows no program folder of its
// own; a test program that links the core points the core's folder globals
// into each folder while it lives (setBinding), so that one class serves
// both kinds of test program.
#pragma once

#include <QTemporaryDir>
#include <QString>

#include <functional>

class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    QString path() const;  // ends with "/"
    QString file(const QString &relative) const { return path() + relative; }
    void writeFile(const QString &relative, const QByteArray &content) const;

    // Called with each new folder's path; what it returns is called when
    // that folder goes (to put back what it changed).
    using Binding = std::function<std::function<void()>(const QString &path)>;
    static void setBinding(Binding binding);

private:
    QTemporaryDir m_dir;
    std::function<void()> m_unbind;
};
