// Outside programs keep their own file names beside the executable; the
// process is detached so that it outlives a closed window.
#include "platform/launcher.h"

#include "platform/paths.h"
#include "platform/prompt.h"

#include <QFileInfo>
#include <QProcess>

bool launchProgram(const QString &dir, const QString &fileName, const QStringList &args)
{
    const QString path = withSlash(dir) + fileName;
    if (!QFileInfo(path).isFile()) {
        prompt::messageDlg(QStringLiteral("\r\nDosya bulunamadı.\r\n\r\n") + fileName,
                           prompt::DlgType::Error, prompt::Ok);
        return false;
    }
    QProcess process;
    process.setProgram(path);
    process.setArguments(args);
    if (process.startDetached())
        return true;
    // Said rather than swallowed: the user asked for the program.
    prompt::messageDlg(QStringLiteral("\r\n") + fileName + QStringLiteral("\r\n\r\n")
                           + process.errorString(),
                       prompt::DlgType::Error, prompt::Ok);
    return false;
}
