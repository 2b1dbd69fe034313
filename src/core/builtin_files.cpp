// Built-in resources written as files, help blocks and the SMS launcher.
#include "core/builtin_files.h"

#include "core/globals.h"
#include "core/leftovers.h"
#include "platform/prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

// Copies resources compiled into the program out to disk, reads marked blocks of lines from files
// in the program folder, and starts an external program. Extraction resolves the resource name
// first, which also registers the resources, and then writes through a temporary file and a
// rename. The company settings files take that same path one after another, so the error text a
// caller gets is that of the file that failed.
void InitBuiltinResources()
{
    // Resources of a static library must be pulled in by name, once.
    static const bool done = [] {
        Q_INIT_RESOURCE(company_files);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

// The listing is scanned because resource paths are case-sensitive: the path returned carries the
// stored spelling. An empty string means that no entry matched.
QString resourcePath(const QString &resName)
{
    InitBuiltinResources();
    const QDir dir(QStringLiteral(":/builtin"));
    for (const QString &entry : dir.entryList(QDir::Files))
        if (entry.compare(resName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

bool failWith(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

bool ExtractResourceFile(const QString &fileName, const QString &resName, bool overwrite, QString *error)
{
    const QString source = resourcePath(resName);
    if (source.isEmpty())
        return failWith(error, QStringLiteral("Kaynak bulunamadı: ") + resName);
    const QFileInfo existing(fileName);
    // A folder of that name holds no settings: that is no success.
    if (existing.exists() && !existing.isFile())
        return failWith(error, QStringLiteral("Dosya oluşturulamadı: ") + fileName);
    if (existing.exists()) {
        if (!overwrite)
            return true;
        if (!QFile::remove(fileName))
            return failWith(error, QStringLiteral("Dosya silinemedi: ") + fileName);
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("Kaynak okunamadı: ") + resName);
    // Written whole under a temporary name, then renamed: a half file would
    // later pass for settings, and a killed run's temporary one is removed
    // at the next start.
    const QString part = leftovers::PartPath(fileName);
    QFile out(part);
    // The explicit flush brings out write errors that buffering would hide until close, so a full
    // disk counts as not written.
    const bool written = out.open(QIODevice::WriteOnly) && out.write(in.readAll()) >= 0 && out.flush();
    // Taken before close(), which clears the error text.
    const QString reason = out.errorString();
    out.close();
    // QFile::rename does not replace an existing target, so a file that appeared since the check
    // above makes it fail.
    if (written && QFile::rename(part, fileName))
        return true;
    QFile::remove(part);
    // Another program may have written it meanwhile.
    if (written && !overwrite && QFileInfo(fileName).isFile())
        return true;
    return failWith(error, QStringLiteral("Dosya oluşturulamadı: ") + fileName + QStringLiteral("\r\n") + reason);
}

QString ReadTaggedBlock(const QString &startTag, const QString &endTag, const QString &fileName, bool *ok)
{
    QFile f(AppDir + fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    QString text = QString::fromUtf8(f.readAll());
    // The pair goes first: replacing a lone CR before it would turn each CR LF into two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the final line end starts no line
    QString block;
    bool inside = false;
    for (const QString &line : std::as_const(lines)) {
        // Tested before the start tag, so equal tags give an empty block. Without an end tag the
        // block runs to the end of the file.
        if (line == endTag)
            break;
        if (line == startTag) {
            inside = true;
            continue;
        }
        if (inside)
            block += line + QStringLiteral("\r\n");
    }
    return block;
}

void RunSendSms(const QString &numbers)
{
    const QString program = AppDir + QStringLiteral("Pelsor.exe");
    if (!QFileInfo::exists(program)) {
        prompt::messageDlg(QStringLiteral("\r\nDosya bulunamadı.\r\n\r\nPelsor.exe"), prompt::DlgType::Error,
                           prompt::Ok);
        return;
    }
    QStringList arguments{QStringLiteral("sms@sms")};
    if (!numbers.trimmed().isEmpty()) {
        QString plain = numbers;
        // Only the space character goes: "12 34;56 78" becomes "1234;5678".
        plain.remove(QLatin1Char(' '));
        arguments << plain;
    }
    QProcess::startDetached(program, arguments);
}

bool WriteCompanySettingsFiles(const QString &companyDir, QString *error)
{
    static const struct {
        const char *file;
        const char *resource;
    } files[] = {
        {"kur_guncelle.ini", "Resource_2"},
        {"currency_format.ini", "Resource_16"},
        {"fatura.ini", "Resource_6"},
        {"makbuz.ini", "Resource_7"},
    };
    // Files written before a failure stay. A second call passes over them, because overwrite is
    // false, and goes on with the missing ones.
    for (const auto &f : files)
        if (!ExtractResourceFile(companyDir + QLatin1String(f.file), QLatin1String(f.resource), false, error))
            return false;
    return true;
}
