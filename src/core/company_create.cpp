// The steps of company creation over the engine session.
#include "core/company_create.h"

#include "core/builtin_files.h"
#include "core/globals.h"
#include "core/leftovers.h"
#include "core/login.h"
#include "core/sqlformat.h"
#include "core/utilities.h"
#include "platform/db/ddl.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <limits>

// Creates a company as a folder of files plus a row in sys.Kblg, in steps that can be undone.
// SirketiKur drives them: CompanyBuild makes a temporary folder with a mark file,
// SirketTablolariniKur fills it, place() renames it to its final name, SirketKaydet adds the row,
// and keep() removes the mark. Until keep() runs, the destructor deletes the folder.
// RemoveUnregisteredFolders settles what a killed run left behind, judging by the mark and the
// row.
bool ExecUserSql(const QString &sql, const QSqlDatabase &db)
{
    QSqlQuery q(db.isValid() ? db : db::connection());
    if (q.exec(sql))
        return true;
    db::reportError(QStringLiteral("ExecUserSql"), q.lastError(), sql);
    return false;
}

namespace sirket {

namespace {

const QString kDikkat = QStringLiteral("Dikkat");
const QString kMarkPrefix = QStringLiteral("unregistered-");

// The return value tells whether the count ran, and yes is set only then. The two stay apart
// because the caller deletes a folder on "not registered", which a failed count must not look
// like.
bool registered(const QString &no, bool &yes)
{
    const std::optional<qint64> n =
        db::count(QStringLiteral("SELECT COUNT(*) FROM sys.Kblg WHERE KOD = ?"), {no}, QStringLiteral("UserCnt"));
    if (!n)
        return false;
    yes = *n > 0;
    return true;
}

} // namespace

QString UnregisteredMark()
{
    // RemoveUnregisteredFolders cuts the prefix off again and hands the rest to WriterGone, so
    // both must use the same prefix.
    return kMarkPrefix + leftovers::WriterMark();
}

void RemoveUnregisteredFolders()
{
    const QDir root(DbDir);
    for (const QString &no : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!SirketNoGecerli(no))
            continue;
        const QString folder = SirketDizini(no);
        const QStringList marks = QDir(folder).entryList({kMarkPrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
        // A folder without a mark is never touched. With several marks, each of their writers must
        // be gone.
        bool gone = !marks.isEmpty();
        for (const QString &mark : marks)
            gone = gone && leftovers::WriterGone(mark.mid(kMarkPrefix.size()));
        bool yes = false;
        // A failed count skips the folder, leaving it for a later run.
        if (!gone || !registered(no, yes))
            continue;
        // With a row, the run ended between SirketKaydet and the removal of the mark: the company
        // is complete and only the mark goes. Without one, the folder was never registered and is
        // deleted whole.
        if (yes) {
            for (const QString &mark : marks)
                QFile::remove(folder + mark);
        } else {
            DeleteFolderTree(folder);
        }
    }
}

bool SirketNoGecerli(const QString &no)
{
    // The login opens only codes of this form; a "+7" made here could
    // never be opened.
    if (!login::IsCompanyCode(no))
        return false;
    // Kblg keeps ten characters: a longer code would be cut there and then
    // name another company's folder.
    if (no.size() > kSirketNoGenisligi)
        return false;
    bool ok = false;
    const qlonglong value = no.toLongLong(&ok);
    // The number must fit 32 bits and must not be -1. "2147483648" has ten characters and so
    // passes the length test, but is one above the largest value and is refused here.
    return ok && value >= std::numeric_limits<qint32>::min()
           && value <= std::numeric_limits<qint32>::max() && value != -1;
}

QString SirketDizini(const QString &no)
{
    return DbDir + no + QLatin1Char('/');
}

void GirdileriDuzenle(QString &no, QString &ad)
{
    no = no.trimmed();
    ad = CleanSqlText(ad);
}

// The number is checked first because the count and the folder path below are built from it. The
// first failed check ends the function; a failed count returns without a warning from here.
Sonuc SirketDenetle(const QString &no, const QString &ad, const QString &countStep)
{
    if (!SirketNoGecerli(no)) {
        prompt::warning(kDikkat, QStringLiteral("\r\nŞirket No geçerli bir sayısal değer içermeli."));
        return Sonuc::NoGecersiz;
    }
    if (ad.isEmpty()) {
        prompt::warning(kDikkat, QStringLiteral("\r\nŞirket için bir isim belirtilmemiş."));
        return Sonuc::AdBos;
    }
    const std::optional<qint64> n =
        db::count(QStringLiteral("Select Count(*) as CNT From sys.Kblg Where KOD = ?"), {no}, countStep);
    if (!n)
        return Sonuc::SayimHatasi;
    if (*n != 0) {
        prompt::warning(kDikkat, QStringLiteral("\r\nŞirket No tanımlı!"));
        return Sonuc::NoTanimli;
    }
    if (QFileInfo::exists(DbDir + no)) {
        prompt::warning(kDikkat, QStringLiteral("\r\nGirdiğiniz Şirket No yazılımın kök dizininde dizin olarak mevcut !"));
        return Sonuc::DizinMevcut;
    }
    return Sonuc::Tamam;
}

CompanyBuild::CompanyBuild(const QString &no) : m_no(no)
{
    const QString temp = leftovers::PartPath(SirketDizini(no));
    // The name is this process's: one there already is a dead run's that
    // had the same process id. mkdir, not mkpath, on the last step: a
    // folder of that name that appears meanwhile is never taken over.
    const bool made = SirketNoGecerli(no) && QDir().mkpath(DbDir)
                      && (!QFileInfo::exists(temp) || DeleteFolderTree(temp)) && QDir().mkdir(temp)
                      && QFile(temp + QLatin1Char('/') + UnregisteredMark()).open(QIODevice::WriteOnly);
    if (!made) {
        prompt::warning(kDikkat, QStringLiteral("\r\nVeri dosyaları için dizin oluşturulamadı!"));
        return;
    }
    // Set only once the folder and its mark exist; while it is empty the destructor deletes
    // nothing. The closing slash lets file names be appended directly.
    m_dir = temp + QLatin1Char('/');
}

void CompanyBuild::keep()
{
    // Set before the mark is removed, so that the destructor leaves the folder alone even when
    // that removal fails.
    m_kept = true;
    // Left behind, the next opening of the data root finds the row and removes it.
    QFile::remove(m_dir + UnregisteredMark());
}

CompanyBuild::~CompanyBuild()
{
    if (!m_dir.isEmpty() && !m_kept)
        DeleteFolderTree(m_dir);
}

Sonuc CompanyBuild::place()
{
    const QString target = SirketDizini(m_no);
    // A rename may replace an empty folder: look first.
    if (QFileInfo::exists(target)) {
        prompt::warning(kDikkat, QStringLiteral("\r\nGirdiğiniz Şirket No yazılımın kök dizininde dizin olarak mevcut !"));
        return Sonuc::DizinMevcut;
    }
    if (!QDir().rename(m_dir, target)) {
        prompt::warning(kDikkat, QStringLiteral("\r\nVeri dosyaları için dizin oluşturulamadı!"));
        return Sonuc::DizinOlusmadi;
    }
    // From here on keep() and the destructor work on the final folder, so a failed SirketKaydet
    // still gets it removed.
    m_dir = target;
    return Sonuc::Tamam;
}

Sonuc SirketTablolariniKur(const QString &dir, schema::Order order, const QStringList &statements)
{
    QString error;
    if (!WriteCompanySettingsFiles(dir, &error)) {
        prompt::showError(QStringLiteral("ExtractResourceFile"), error);
        return Sonuc::DosyaHatasi;
    }

    db::Session &session = db::session();
    if (!session.createCompany(dir)) {
        prompt::showError(QStringLiteral("CreateCompany"), session.lastError());
        return Sonuc::TabloHatasi;
    }
    bool ok = false;
    {
        // The block ends the connection copy and the transaction before closeCompany() is called.
        const QSqlDatabase conn = db::connection();
        const auto dialect = db::DdlDialect::forDriver(conn.driverName());
        QStringList script;
        if (dialect) {
            // An empty list means the standard tables. The upgrade steps from 1 to the latest
            // version follow in either case.
            for (const QString &neutral : statements.isEmpty() ? schema::CompanyStatements(order) : statements)
                script << dialect->translate(neutral);
            for (int n = 1; n <= schema::LatestVersion(); ++n)
                script << schema::UpgradeStepSql(n, conn);
        }
        db::Transaction unit(conn);
        // With no dialect for the driver the script is empty; without this test nothing would run
        // and the commit would pass for success.
        ok = unit.isActive() && dialect;
        for (const QString &sql : std::as_const(script)) {
            if (!ok)
                break;
            ok = ExecUserSql(sql, conn);
        }
        ok = ok && unit.commit();
    }
    // Closed on success and failure alike, because the caller next renames or deletes the folder,
    // and Windows refuses that while files in it are open.
    session.closeCompany();
    return ok ? Sonuc::Tamam : Sonuc::TabloHatasi;
}

bool SirketKaydet(const QString &no, const QString &ad)
{
    return db::execute(QStringLiteral("INSERT INTO sys.Kblg (KOD,AD) VALUES(?,?)"), {no, ad},
                       QStringLiteral("InsUsr"));
}

Sonuc SirketiKur(const QString &no, const QString &ad, const std::function<void(bool)> &busy,
                 schema::Order order, const QStringList &statements)
{
    CompanyBuild build(no);
    if (!build.ok())
        return Sonuc::DizinOlusmadi;
    if (busy)
        busy(true);
    Sonuc s = SirketTablolariniKur(build.dir(), order, statements);
    if (s == Sonuc::Tamam)
        s = build.place();
    // The row comes last, so it never names a folder that is not yet in place.
    if (s == Sonuc::Tamam && !SirketKaydet(no, ad))
        s = Sonuc::KayitHatasi;
    if (s == Sonuc::Tamam)
        build.keep();
    // Reached after each outcome once busy(true) was called, since the steps report by return
    // value and none leaves early.
    if (busy)
        busy(false);
    return s;
}

Sonuc YeniSirketOlustur(QString &no, QString &ad, schema::Order order, const QStringList &statements)
{
    // Both arguments are changed in place, so the caller sees the values that were checked and
    // stored.
    GirdileriDuzenle(no, ad);
    if (const Sonuc s = SirketDenetle(no, ad); s != Sonuc::Tamam)
        return s;
    return SirketiKur(no, ad, {}, order, statements);
}

} // namespace sirket
