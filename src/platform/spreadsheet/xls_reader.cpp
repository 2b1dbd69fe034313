// The .xls reader: FreeXL reads past its buffers on damaged files, so it
// runs in the helper program norvan_xls, a short-lived child process, and
// only the helper's answer comes back here. A helper that crashes, hangs or
// is missing gives a message through the read result, never a crash.
#include "platform/spreadsheet/spreadsheet_reader.h"

#include "platform/paths.h"
#include "platform/spreadsheet/xls_stream.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace spreadsheet {

namespace {

const QString kHelperName = QStringLiteral("norvan_xls");
QString g_helperFolder;  // empty: the folder of the running executable
int g_timeoutMs = kXlsHelperTimeoutMs;

} // namespace

void setXlsHelper(const QString &folder, int timeoutMs)
{
    g_helperFolder = folder;
    g_timeoutMs = timeoutMs;
}

namespace detail {

ReadResult readXls(const QString &path)
{
    const QString helper =
        QDir(g_helperFolder.isEmpty() ? executableDir() : g_helperFolder).filePath(kHelperName);
    if (!QFileInfo(helper).isExecutable())
        return failure(ReadError::Unreadable, path, QStringLiteral("%1 bulunamadı").arg(helper));

    QProcess process;
    // What a crashing reader prints is of no use to the user.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(helper, {path}, QIODevice::ReadOnly);
    if (!process.waitForStarted())
        return failure(ReadError::Unreadable, path, process.errorString());
    if (!process.waitForFinished(g_timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return failure(ReadError::Unreadable, path,
                       QStringLiteral("okuma %1 saniyede bitmedi").arg(g_timeoutMs / 1000.0));
    }
    if (process.exitStatus() == QProcess::CrashExit)
        return failure(ReadError::Damaged, path);

    const QByteArray answer = process.readAllStandardOutput();
    QDataStream in(answer);
    ReadResult result;
    ReadError error = ReadError::None;
    QString problem;
    if (process.exitCode() != 0 || !xls_stream::read(in, error, problem, result.sheet))
        return failure(ReadError::Unreadable, path,
                       QStringLiteral("%1 yanıt vermedi, çıkış kodu %2").arg(kHelperName).arg(process.exitCode()));
    if (error != ReadError::None)
        return failure(error, path, problem);
    finish(result.sheet);
    return result;
}

} // namespace detail

} // namespace spreadsheet
