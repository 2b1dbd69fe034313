// The login's checks and steps, apart from its window so that tests and the
// window share one path. Statements take user text only as bound values.
#include "core/login.h"

#include "core/builtin_files.h"
#include "core/company_create.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "core/schema.h"
#include "core/settings.h"
#include "platform/colortext.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/encoding.h"
#include "platform/inifile.h"
#include "platform/prompt.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

// Carries a login from the typed name and password to an open company, with each check a separate
// function that returns its verdict after showing its own message. EnsureSession opens the shared
// database; ReadCompanies, UserCount, LogIn and ParolaKaydet use that connection without opening
// it, so it has to be open before they run. LogIn digests the password, looks the user up, checks
// the company's folder and the user's rights, and sets the login globals. ReadShowSettings fills
// the format globals and the last user name, which LogIn later uses and stores.
QString MD5HexString(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(toCp1254(text), QCryptographicHash::Md5).toHex().toUpper());
}

namespace login {

namespace {

const QString kDikkat = QStringLiteral("Dikkat");

QString settingsPath()
{
    return AppDir + QStringLiteral("Ayarlar.ini");
}

// Returns false so that a check can end with "return refuse(...)". LogIn ignores the value,
// because it answers with an Outcome instead.
bool refuse(const QString &text, const QString &caption = kDikkat)
{
    prompt::messageBox(caption, text, prompt::Icon::Warning);
    return false;
}

} // namespace

// Apostrophes go first, so blanks they enclosed are trimmed as well: "' Ali '" becomes "Ali". A
// name made only of apostrophes and blanks ends up empty, which LogIn refuses as EmptyName.
QString CleanName(const QString &text)
{
    QString cleaned = text;
    cleaned.remove(QLatin1Char('\''));
    return cleaned.trimmed();
}

bool PasswordCharactersOk(const QString &password)
{
    // The text makes a round trip through the code page and is compared code point by code point.
    // UCS-4 keeps a character outside the basic plane in one element, so the message can name it
    // whole.
    const QList<uint> chars = password.toUcs4();
    const QList<uint> kept = fromCp1254(toCp1254(password)).toUcs4();
    for (qsizetype i = 0; i < chars.size(); ++i) {
        // value(i) gives 0 past the end of the list, so a shorter round trip counts as a
        // difference instead of reading out of bounds. A typed "?" comes back as itself and
        // passes.
        if (chars[i] != kept.value(i)) {
            const char32_t c = chars[i];
            return refuse(QStringLiteral("\r\nParolada kullanılamayan bir karakter var: \"%1\"\r\n\r\n"
                                         "Parola yalnızca Türkçe harfler, rakamlar ve klavyedeki "
                                         "işaretlerden oluşabilir.")
                              .arg(QString::fromUcs4(&c, 1)));
        }
    }
    return true;
}

bool IsCompanyCode(const QString &code)
{
    // One to ten digits with at most one leading minus: "12a", "1.5", "--5" and an empty code all
    // fail. The expression is static, so it is built once and not for each call.
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]{1,10}$"));
    return whole.match(code).hasMatch();
}

bool EnsureSession()
{
    db::Session &s = db::session();
    // A session already open ends the call here, so the folder clean-up below runs only right
    // after an opening made by this function.
    if (s.isOpen())
        return true;
    // The presence of system.db marks a usable data root; without it the session is not even
    // tried, and the caller gets false with no message from here.
    if (DbDir.isEmpty() || !QFileInfo::exists(DbDir + QStringLiteral("system.db")))
        return false;
    if (!s.open(DbDir, TmpDir))
        return false;
    // A creation killed before its row would block its number.
    sirket::RemoveUnregisteredFolders();
    return true;
}

QString RootTableReport()
{
    static const char *const tables[] = {"Kblg", "Users", "ref_Users", "UserRights", "UserForms"};
    // When the session cannot be opened, every table is reported as missing without asking the
    // database, since the test in the loop stops at !open.
    const bool open = !DbDir.isEmpty() && EnsureSession();
    QString report;
    for (const char *table : tables) {
        const QString name = QString::fromLatin1(table);
        if (!open || !db::tableExists(db::connection(), QStringLiteral("sys"), name))
            report += DbDir + name + QStringLiteral(".db dosyası bulunamadı\r\n");
    }
    if (DbDir.isEmpty())
        report += QStringLiteral("Veri tabanı dizini bulunamadı\r\n");
    return report;
}

bool ReadCompanies(QList<Company> &companies)
{
    // Cleared before the query, so a failed read leaves an empty list and not the companies of an
    // earlier one.
    companies.clear();
    QSqlQuery q(db::connection());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT KOD, AD FROM sys.Kblg ORDER BY KOD"))) {
        prompt::showError(QStringLiteral("TSRF.Open"), db::engineMessage(q.lastError()) + QStringLiteral("\r\n") + DbDir);
        return false;
    }
    while (q.next())
        companies.append({q.value(QStringLiteral("KOD")).toString(), q.value(QStringLiteral("AD")).toString()});
    return true;
}

int UserCount()
{
    const QString sql = QStringLiteral("Select Count(*) as CNT From sys.Users");
    QSqlQuery q(db::connection());
    // A missing result row is an error too, so 0 means that the table was read and holds no users.
    // Callers have to tell 0 from -1.
    if (!q.exec(sql) || !q.next()) {
        prompt::showError(QStringLiteral("CheckUsrRc"), db::engineMessage(q.lastError()) + QStringLiteral("\r\r\n")
                                                            + sql + QStringLiteral("\r\n") + DbDir);
        return -1;
    }
    return q.value(0).toInt();
}

bool NavigationShown(int count)
{
    return count > 11;
}

// From the eleventh row on, a long list jumps back to index 1, the second row: with 15 companies,
// 12 goes to 1 but 5 goes to 4. Otherwise it steps back by one and stays at 0.
int NavigationBack(int current, int count)
{
    if (count > 10 && current + 1 > 10)
        return 1;
    return current > 0 ? current - 1 : current;
}

// From the first two rows, a long list jumps to index 9, the tenth row: with 15 companies, 0 and 1
// go to 9 but 2 goes to 3. The last row stays where it is, and so does the current row of an empty
// list.
int NavigationForward(int current, int count)
{
    if (count > 10 && current + 1 < 3)
        return 9;
    return current + 1 < count ? current + 1 : current;
}

void CheckEngine()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nSisteminizde SQLite sürücüsü bulunamadı !\r\n\r\n"
                                                   "Qt'nin SQLite sürücüsünü (QSQLITE) kurunuz."),
                           prompt::Icon::Warning);
        // Without the driver there is no engine whose version could be judged, so only the first
        // warning appears.
        return;
    }
    const QString problem = db::Session::engineVersionProblem();
    if (!problem.isEmpty())
        prompt::messageBox(kDikkat,
                           QStringLiteral("\r\nSisteminizde SQLite'ın eski bir sürümü kurulu. Tabloların "
                                          "oluşturulması esnasında hata(lar) oluşabilir.\r\n\r\n")
                               + problem,
                           prompt::Icon::Warning);
}

ShowSettings ReadShowSettings()
{
    ShowSettings s;
    Colours &c = s.colours;
    // All defaults, the two format globals included, are set before the file is looked for, so the
    // early return below leaves nothing unset.
    c.outline = colorFromText(QStringLiteral("$00B3B5BD"), Qt::gray);
    c.text = Qt::white;
    c.hoverText = Qt::yellow;
    c.gridText = colorFromText(QStringLiteral("$0080FFFF"), Qt::black);
    c.gridBack = colorFromText(QStringLiteral("$00A46A59"), Qt::white);
    SqlDateFormat = QStringLiteral("mm.dd.yyyy");
    DefaultDisplayFormat = QStringLiteral("#,###0.00");
    if (!QFileInfo::exists(settingsPath()))
        return s;
    IniFile ini(settingsPath());
    const QString section = QStringLiteral("KLST_C");
    auto colour = [&](const char *key, QColor &target) {
        // The colour held so far is passed as the fallback, so each key needs its default in
        // target before this call.
        target = colorFromText(ini.readString(section, QString::fromLatin1(key), QString()), target);
    };
    colour("mcizgirenk", c.outline);
    colour("myazirenk", c.text);
    colour("myazirenkuzerinde", c.hoverText);
    colour("tanimlikulyazi", c.gridText);
    colour("tanimlikulzemin", c.gridBack);
    const QString dbs = QStringLiteral("dbs");
    s.lastUser = ini.readString(dbs, QStringLiteral("LUser"), QString());
    SqlDateFormat = ini.readString(dbs, QStringLiteral("DATEFORMAT"), QStringLiteral("mm.dd.yyyy"));
    DefaultDisplayFormat = ini.readString(dbs, QStringLiteral("DEF_DIS_FOR"), QStringLiteral("#,###0.00"));
    return s;
}

bool WriteDefaultSettingsFile()
{
    QString error;
    if (ExtractResourceFile(settingsPath(), QStringLiteral("Resource_1"), false, &error))
        return true;
    prompt::messageBox(kDikkat,
                       QStringLiteral("\r\nVarsayılan ayar dosyası yazılamadı; program varsayılan "
                                      "ayarlarla çalışacak.\r\n\r\n")
                           + error,
                       prompt::Icon::Warning);
    return false;
}

void WriteLoginWorkTables()
{
    // EnsureSession has to come first: the tables are created over the connection it opens.
    if (!EnsureSession())
        return;
    // Each start begins with them empty, whatever an earlier run left.
    for (const char *table : {"banka_ozet", "pers_ozetrapor", "pers_oto_kayit"})
        schema::RecreateWorkTable(QString::fromLatin1(table), db::connection());
}

// The checks that need no database come first, and each failure returns at once. Only LoggedIn
// means that the whole login took effect, since some state is already set when a later step stops.
Outcome LogIn(QString &name, const QString &password, bool listOpen, const Company *chosen)
{
    name = CleanName(name);
    if (name.isEmpty()) {
        refuse(QStringLiteral("Kullanıcı adınızı giriniz!"));
        return Outcome::EmptyName;
    }
    if (!listOpen) {
        refuse(QStringLiteral("\r\nTanımlı Şirketler tablosu kapalı !"), QStringLiteral("UYARI"));
        return Outcome::ListClosed;
    }
    if (!chosen) {
        refuse(QStringLiteral("\r\nTANIMLI ŞİRKET YOK..\r\n\r\nŞirket işlemlerini kullanarak Yeni bir "
                              "şirket tanımlayınız."));
        return Outcome::NoCompany;
    }

    // An empty password has a digest like any other, so it gets no refusal of its own and simply
    // has to match the stored one.
    const QString digest = MD5HexString(password);
    db::Select q(QStringLiteral("SELECT UserID FROM sys.Users WHERE UserName = ? AND UserPass = ?"),
                 {name, digest}, QStringLiteral("CheckUsr"));
    if (!q)
        return Outcome::Failed;
    // All matching rows are counted, because only exactly one identifies a user: two rows with the
    // same name and digest are refused just like none.
    int rows = 0;
    int userId = -1;
    while (q.next()) {
        ++rows;
        userId = q.value(0).toInt();
    }
    q.close();  // opening the company below lets this connection's statements go
    // Set before the company is checked, so it already holds the user when a later step refuses. A
    // wrong name or password resets it to -1.
    CurrentUserId = rows == 1 ? userId : -1;
    if (rows != 1) {
        refuse(QStringLiteral("Kullanıcı adınız veya Kullanıcı parolanız hatalı!"));
        return Outcome::WrongUser;
    }

    // A code that is not a whole number never becomes a path.
    const QString folder = DbDir + chosen->kod;
    // The code is tested before the disk is touched; then both the folder and its company.db must
    // exist.
    if (!IsCompanyCode(chosen->kod) || !QFileInfo(folder).isDir()
        || !QFileInfo::exists(folder + QStringLiteral("/company.db"))) {
        refuse(QStringLiteral("\r\nDizin bulunamadı !\r\n") + folder);
        return Outcome::NoFolder;
    }

    // Counts the user's rows in users2kblg, either for the chosen company or for all. -1 stands
    // for a failed query, so that an error is not taken for "no rows".
    auto accessCount = [&](bool forCompany) -> int {
        const std::optional<qint64> n =
            forCompany ? db::count(QStringLiteral("SELECT Count(RID) AS RCX FROM sys.users2kblg "
                                                  "WHERE (USERID = ?) AND (KOD = ?)"),
                                   {userId, chosen->kod}, QStringLiteral("SKBLG"))
                       : db::count(QStringLiteral("SELECT Count(RID) AS RCX FROM sys.users2kblg WHERE USERID = ?"),
                                   {userId}, QStringLiteral("SKBLG"));
        return n ? int(*n) : -1;
    };
    const int listed = accessCount(false);
    if (listed < 0)
        return Outcome::Failed;
    // A user without any row may enter every company; the first row turns the table into a list of
    // what is allowed. With rows for "001" and "002", choosing "003" gives listed 2 and allowed 0,
    // hence NoAccess.
    if (listed > 0) {
        const int allowed = accessCount(true);
        if (allowed < 0)
            return Outcome::Failed;
        if (allowed == 0) {
            refuse(QStringLiteral("\r\nGirmek istediğiniz şirket için yetkiniz YETERSİZ !"));
            return Outcome::NoAccess;
        }
    }

    const QString companyDir = folder + QLatin1Char('/');
    // Opened before the globals below are written, so a failure here leaves the password digest,
    // user name and company of the program as they were.
    if (!db::session().openCompany(companyDir)) {
        prompt::showError(QStringLiteral("dbs.Open"), db::session().lastError() + QStringLiteral("\r\n")
                                                          + companyDir);
        return Outcome::Failed;
    }
    PasswordMd5 = digest;
    CurrentUserName = name;
    CompanyCode = chosen->kod;
    CompanyName = chosen->ad;
    // From here on a failure only warns: the company is open and the login still ends as LoggedIn.
    if (QString error; !LoadCurrencyFormats(companyDir, &error))
        prompt::messageBox(kDikkat,
                           QStringLiteral("\r\nPara birimi biçim dosyası yazılamadı; tutarlar biçimsiz "
                                          "gösterilecek.\r\n\r\n")
                               + error,
                           prompt::Icon::Warning);
    settings().load(AppDir);
    // Amounts without a mask of their own follow the settings' format.
    if (!DefaultDisplayFormat.isEmpty())
        db::Dataset::setDefaultFloatMask(DefaultDisplayFormat);
    // ReadShowSettings reads this key back as lastUser. The stored name is the cleaned one.
    IniFile(settingsPath()).writeString(QStringLiteral("dbs"), QStringLiteral("LUser"), name);
    // mkpath also succeeds when the folder already exists, so only a real failure shows the
    // message.
    if (!QDir().mkpath(DbDir + QStringLiteral("cariRes")))
        prompt::messageBox(kDikkat, QStringLiteral("Cari kart resim dizini oluşturulamadı!"),
                           prompt::Icon::Error);
    return Outcome::LoggedIn;
}

} // namespace login

// Takes the finished digest, not the password: callers pass the result of MD5HexString, the form
// LogIn compares with UserPass.
bool ParolaKaydet(int userId, const QString &digest)
{
    const QString sql = QStringLiteral("UPDATE sys.Users SET \nUserPass = :pwd\nWHERE UserID = :id");
    QSqlQuery q(db::connection());
    q.prepare(sql);
    q.bindValue(QStringLiteral(":pwd"), digest);
    q.bindValue(QStringLiteral(":id"), userId);
    if (!db::runPrepared(q, QStringLiteral("pwdChange")))
        return false;
    // SQLite counts the rows the WHERE clause matched, even if the value did not change, so saving
    // the same password again still gives 1.
    if (q.numRowsAffected() != 1) {
        // No row (or several) took the digest: the stored password is not
        // the new one, so the caller must not act as if it were.
        db::reportError(QStringLiteral("pwdChange"),
                        QStringLiteral("Kullanıcı kaydı bulunamadı (%1 kayıt).").arg(q.numRowsAffected()),
                        sql);
        return false;
    }
    return true;
}
