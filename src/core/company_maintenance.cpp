// Company maintenance operations.
#include "core/company_maintenance.h"

#include "core/globals.h"
#include "core/leftovers.h"
#include "core/login.h"
#include "core/sqlformat.h"
#include "core/utilities.h"
#include "platform/datetime.h"
#include "platform/db/dialect.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/prompt.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>

namespace {

// Carries out operations on a whole company or the program folder: renaming, deleting after a zip
// copy, packing the database files, copying the program folder and setting the backup folder.
// Deleting and packing first take company.db exclusively and then work through that same
// connection, because no other could get at the file. Destructive steps come late: the zip is
// written before the company folder goes, and a copied program folder is complete under temporary
// names before a file of the target is replaced.
const QString kDikkat = QStringLiteral("Dikkat");

} // namespace

// --- exclusive hold ---------------------------------------------------------

ExclusiveCompany::ExclusiveCompany(const QString &companyDir)
    : m_name(QStringLiteral("exclusive-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    const QString path = companyDir + QStringLiteral("company.db");
    // SQLite would create a missing file on opening, so its absence is caught before a connection
    // is registered.
    if (!QFileInfo::exists(path)) {
        m_error = QStringLiteral("company.db yok: ") + path;
        return;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    // No waiting: a lock held elsewhere is reported at once, not after the driver's default delay.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    if (!db.open()) {
        m_error = db.lastError().text();
        return;
    }
    // In exclusive locking mode the first write transaction takes the file
    // for good; it fails while any other connection has it open.
    QSqlQuery q(db);
    // The order counts. The locking mode has to be set before the lock is taken; it then makes the
    // lock outlast the COMMIT, until release() closes the connection.
    for (const char *sql : {"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE",
                            "SELECT COUNT(*) FROM sqlite_master", "COMMIT"}) {
        if (!q.exec(QString::fromLatin1(sql))) {
            m_error = q.lastError().text();
            q.finish();
            // The result is ignored: if BEGIN itself failed there is no transaction to end, and
            // m_error already holds the first failure.
            q.exec(QStringLiteral("ROLLBACK"));
            return;
        }
        q.finish();
    }
    m_ok = true;
}

ExclusiveCompany::~ExclusiveCompany() { release(); }

// The false keeps Qt from opening the connection by itself. After release(), or when there was no
// company.db, the name is not registered and an invalid object comes back.
QSqlDatabase ExclusiveCompany::connection() const { return QSqlDatabase::database(m_name, false); }

void ExclusiveCompany::release()
{
    // The emptied name marks the work as done, so the destructor can follow an explicit release().
    if (m_name.isEmpty())
        return;
    {
        // The inner block ends this handle before removeDatabase, which expects that no copy of
        // the connection is still alive. Copies taken through connection() fall under the same
        // rule.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
    m_ok = false;
}

void SirketKullanimdaUyarisi()
{
    prompt::messageBox(kDikkat,
                       QStringLiteral("\r\nŞirket başka bir program tarafından kullanılıyor. "
                                      "İşleme devam edilemiyor."),
                       prompt::Icon::Warning);
}

// --- rename and delete ------------------------------------------------------

bool SirketAdiDegistir(const QString &kod, QString &yeniAd)
{
    // The cleaned text goes back to the caller through the reference, also when the name is then
    // refused as empty.
    yeniAd = CleanSqlText(yeniAd);
    if (yeniAd.isEmpty()) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nŞirket için bir isim belirtilmemiş."),
                           prompt::Icon::Warning);
        return false;
    }
    return db::execute(QStringLiteral("Update sys.Kblg Set AD = ? Where KOD = ?"), {yeniAd, kod},
                       QStringLiteral("Rename"));
}

bool GetAdminInf(QString &name, QString &digest)
{
    name.clear();
    digest.clear();
    QSqlQuery q(db::connection());
    if (!db::run(q, QStringLiteral("Select UserName, UserPass From sys.Users Where Admin = True Order By UserID"),
                 QStringLiteral("GetAdminInf")))
        return false;
    // Finding no administrator is not a failure: the result is still true, with both texts empty.
    // Among several, the one with the lowest UserID is taken.
    if (q.next()) {
        name = q.value(QStringLiteral("UserName")).toString();
        digest = q.value(QStringLiteral("UserPass")).toString();
    }
    return true;
}

QString SilmeKopyasiYolu(const QString &programDir, const QString &kod, const QDateTime &when)
{
    return programDir + QStringLiteral("Private$/deleted_") + kod + QLatin1Char('_')
           + formatDateTime(QStringLiteral("dd_hh_nn"), when) + QStringLiteral(".zip");
}

// The Kblg row goes last, so after a failure in an earlier step the company is still listed and
// the deletion can be tried again. If the folder is already gone, only the row is removed.
SilmeSonucu SirketiSil(const QString &kod, QString *zipPath)
{
    const QString companyDir = DbDir + kod + QLatin1Char('/');
    if (QFileInfo(companyDir).isDir()) {
        const bool hasDatabase = QFileInfo::exists(companyDir + QStringLiteral("company.db"));
        ExclusiveCompany hold(companyDir);
        // A folder without company.db also leaves the hold not ok, but nobody can be using a
        // database that is not there, so the deletion goes on.
        if (hasDatabase && !hold.ok())
            return SilmeSonucu::Kullanimda;
        QDir().mkpath(AppDir + QStringLiteral("Private$"));
        const QString zip = SilmeKopyasiYolu(AppDir, kod, Clock::now());
        // Handed out before zipping, so the caller knows the path even when the zip fails.
        if (zipPath)
            *zipPath = zip;
        // A repeated attempt can produce the same name, so the zip starts without an old file in
        // its place.
        QFile::remove(zip);
        QString error;
        if (!backup::ZipCompanyFolder(companyDir, zip, hold.connection(), &error)) {
            prompt::showError(QStringLiteral("ZipCompany"), error);
            return SilmeSonucu::ZipHatasi;
        }
        // The zip needed the held connection, but it must be closed before the folder is removed:
        // Windows does not delete a file that is open.
        hold.release();
        if (!DeleteFolderTree(companyDir))
            return SilmeSonucu::KlasorHatasi;
    }
    if (!db::run(QStringLiteral("Delete From sys.Kblg Where KOD = ") + SqlStr(kod), QStringLiteral("DeleteUsr"),
                 db::connection()))
        return SilmeSonucu::KayitHatasi;
    return SilmeSonucu::Silindi;
}

// --- table maintenance ------------------------------------------------------

QStringList BakimDosyalari(const QString &companyDir)
{
    // Only the folder's own level is listed, in name order; a missing folder gives an empty list.
    return QDir(companyDir).entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
}

bool TablolariBakimYap(const QString &companyDir,
                       const std::function<void(int, int, const QString &)> &progress)
{
    const QStringList files = BakimDosyalari(companyDir);
    ExclusiveCompany hold(companyDir);
    // Without a company.db the hold cannot succeed either, and the folder's other database files
    // are still packed.
    if (files.contains(QStringLiteral("company.db")) && !hold.ok()) {
        SirketKullanimdaUyarisi();
        return false;
    }
    int done = 0;
    for (const QString &file : files) {
        // Every database file of the folder; the company's own is held already.
        QSqlDatabase db = hold.connection();
        const bool own = file == QLatin1String("company.db");
        const QString name = QStringLiteral("pack-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (!own) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(companyDir + file);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            if (!db.open())
                prompt::showError(QStringLiteral("Pack ") + file, db.lastError().text());
        }
        // A failed open, already shown above, skips both statements but still passes through the
        // connection cleanup below.
        bool ok = db.isOpen();
        const db::Dialect &dialect = db::Dialect::forDriver(db.driverName());
        // No transaction spans the files, so those finished before a failing one stay packed.
        for (const QString &sql : {QStringLiteral("REINDEX"), dialect.vacuum()}) {
            if (!ok)
                break;
            ok = db::run(sql, QStringLiteral("Pack ") + file, db);
        }
        if (!own) {
            db.close();
            // The handle is emptied first, since removeDatabase expects no live copy of the
            // connection.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
        }
        if (!ok)
            return false;
        ++done;
        // Called after a file has succeeded, so with three files the counts run 1, 2, 3 of 3.
        if (progress)
            progress(done, int(files.size()), file);
    }
    return true;
}

// --- copy, backup folder ----------------------------------------------------

namespace {

// One entry of the program folder to copy, relative to it.
struct CopyItem {
    QString from;
    // Begins with a slash, because the source path has none at its end: D:/Kasa/data/a.db under
    // D:/Kasa gives /data/a.db, ready to be appended to the target.
    QString relative;
    bool folder = false;
    bool database = false;
};

// Cuts the suffix off and looks for the rest among the databases: a.db-wal belongs to a.db if that
// is in the list. A file that merely ends this way, with no such database, is copied like any
// other.
bool isSideFileOf(const QString &path, const QStringList &databases)
{
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        if (path.endsWith(QLatin1String(suffix))
            && databases.contains(path.left(path.size() - int(qstrlen(suffix)))))
            return true;
    return false;
}

QList<CopyItem> copyPlan(const QString &src, qint64 *total)
{
    QList<CopyItem> items;
    QStringList databases;
    QDirIterator it(src, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        CopyItem item{path, path.mid(src.size()), it.fileInfo().isDir()};
        item.database = !item.folder && backup::IsDatabaseFile(path);
        if (item.database)
            databases << path;
        items << item;
    }
    // Parents before children: a prefix sorts first.
    std::sort(items.begin(), items.end(),
              [](const CopyItem &a, const CopyItem &b) { return a.relative < b.relative; });
    QList<CopyItem> plan;
    *total = 0;
    // A second pass is needed because the walk may meet a side file before its database; only now
    // is the database list complete. Skipped files do not count towards the total.
    for (const CopyItem &item : std::as_const(items)) {
        if (isSideFileOf(item.from, databases))
            continue;
        plan << item;
        if (!item.folder)
            *total += QFileInfo(item.from).size();
    }
    return plan;
}

} // namespace

bool ProgramKlasorunuKopyala(const QString &source, const QString &targetParent, QString *error,
                             const backup::Progress &progress)
{
    error->clear();
    // Cleaning drops a closing slash, without which fileName() below would be empty. Source
    // D:/Kasa/ and parent E:/Yedek give the target E:/Yedek/Kasa.
    const QString src = QDir::cleanPath(QFileInfo(source).absoluteFilePath());
    const QString parent = QDir::cleanPath(QFileInfo(targetParent).absoluteFilePath());
    const QString target = parent + QLatin1Char('/') + QFileInfo(src).fileName();
    // The added slash keeps D:/Kasa2 from counting as inside D:/Kasa. Testing the target as well
    // as the parent catches the choice of the source's own parent folder, where the target would
    // be the source itself.
    auto inside = [](const QString &path, const QString &folder) {
        return path.compare(folder, Qt::CaseInsensitive) == 0
               || path.startsWith(folder + QLatin1Char('/'), Qt::CaseInsensitive);
    };
    // A copy into the source itself would copy its own copy without end.
    if (inside(parent, src) || inside(target, src)) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nHedef dizin ve kaynak dizin aynı olamaz!"),
                           prompt::Icon::Warning);
        return false;
    }
    // Another installation may live there: its files are replaced only when the user says so.
    if (QFileInfo::exists(target)
        && prompt::messageBox(kDikkat,
                              QStringLiteral("\r\n") + target
                                  + QStringLiteral("\r\n\r\nHedef dizinde bu klasör zaten var. İçindeki aynı "
                                                   "isimli dosyaların üzerine yazılsın mı?"),
                              prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
               != prompt::Yes)
        return false;

    qint64 total = 0;
    const QList<CopyItem> plan = copyPlan(src, &total);
    qint64 done = 0;
    // Shared by snapshots and plain copies. Snapshots may report more bytes than the file sizes
    // added up beforehand, so the total grows along: 110 done of 100 is reported as 110 of 110.
    auto advance = [&](qint64 bytes) {
        done += bytes;
        if (progress)
            progress(done, qMax(done, total));
    };
    // Holds only folders this run created, so undoing a failed copy leaves folders that were there
    // before.
    QStringList madeFolders;
    QList<std::pair<QString, QString>> written;  // temporary name, final name
    bool ok = true;
    if (!QFileInfo(target).isDir()) {
        ok = QDir().mkpath(target);
        if (ok)
            madeFolders << target;
    }
    for (const CopyItem &item : plan) {
        if (!ok)
            break;
        const QString to = target + item.relative;
        if (item.folder) {
            if (!QFileInfo(to).isDir()) {
                ok = QDir().mkdir(to);
                if (ok)
                    madeFolders << to;
                else
                    *error = QStringLiteral("Klasör oluşturulamadı: ") + to;
            }
            continue;
        }
        const QString part = leftovers::PartPath(to);
        if (item.database) {
            QFile out(part);
            ok = out.open(QIODevice::WriteOnly)
                 && backup::WriteSnapshot(item.from, QSqlDatabase(), out, error, advance);
            if (!ok && error->isEmpty())
                *error = part + QStringLiteral(": ") + out.errorString();
            out.close();
        } else {
            ok = QFile::copy(item.from, part);
            if (ok)
                advance(QFileInfo(item.from).size());
            else
                *error = QStringLiteral("Dosya kopyalanamadı: ") + item.from;
        }
        // A partial file from a failed copy is recorded too, because the cleanup below removes
        // only what this list names.
        if (ok || QFileInfo::exists(part))
            written.append({part, to});
    }
    // Only now is anything of the target replaced.
    for (const auto &[part, to] : std::as_const(written)) {
        if (!ok)
            break;
        // The old file has to go first, since QFile::rename does not replace an existing one.
        ok = (!QFileInfo::exists(to) || QFile::remove(to)) && QFile::rename(part, to);
        if (!ok)
            *error = QStringLiteral("Dosya yazılamadı: ") + to;
    }
    if (!ok) {
        for (const auto &file : std::as_const(written))
            QFile::remove(file.first);
        // Backwards, because parents were made before their children: the deepest folders go
        // first.
        for (auto it = madeFolders.crbegin(); it != madeFolders.crend(); ++it)
            DeleteFolderTree(*it);
    }
    return ok;
}

bool YedeklemeKlasoruKaydet(const QString &dir)
{
    const QString folder = withSlash(dir);
    IniFile ini(AppDir + QStringLiteral("Ayarlar.ini"));
    // The setting is written before the global changes, so a failed write leaves BackupDir as it
    // was.
    if (!ini.writeString(QStringLiteral("AYARLAR"), QStringLiteral("KasaYedeklemeKonum"), folder))
        return false;
    BackupDir = folder;
    return true;
}
