/*
 * Builds a real company database for a test and takes the program's login state back down
 * afterwards. Both constructors end in build, which opens the data root, creates the companies,
 * opens the first and then adds the optional rate, user and rights, stopping at a failed step with
 * m_ok still false. The SQL helpers run on the one global session, so they need it open. The login
 * lives in the core's globals, which build sets and the destructor clears.
 */
#include "support/company_fixture.h"

#include "core/company_create.h"
#include "core/globals.h"
#include "core/login.h"
#include "core/rights.h"
#include "core/schema.h"
#include "platform/datetime.h"
#include "platform/db/session.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// Hands over local copies, so the caller's strings stay as they are whatever the creation code
// does with its arguments.
bool createCompany(const QString &code, const QString &name)
{
    QString no = code;
    QString ad = name;
    return sirket::YeniSirketOlustur(no, ad) == sirket::Sonuc::Tamam;
}

} // namespace

CompanyFixture::CompanyFixture(const ProgramFolder &folder, const QString &code, const QString &name)
    : CompanyFixture(folder, Options{.code = code, .name = name})
{
}

CompanyFixture::CompanyFixture(const ProgramFolder &folder, const Options &options)
    : m_options(options)
{
    // Taking the folder as a parameter makes the caller create it first, before DbDir and TmpDir
    // are read.
    Q_UNUSED(folder);  // its globals point the data root into it
    build(options);
}

void CompanyFixture::build(const Options &o)
{
    if (!openDataRoot(&m_error))
        return;
    if (o.dataRootOnly) {
        m_ok = true;
        return;
    }
    // Both companies are created before either is opened; the session then stays on the first.
    if (!o.secondCode.isEmpty() && !createCompany(o.secondCode, o.secondName)) {
        fail(QStringLiteral("second company creation failed"));
        return;
    }
    if (!createCompany(o.code, o.name)) {
        fail(QStringLiteral("company creation failed"));
        return;
    }
    if (!db::session().openCompany(dir())) {
        fail(db::session().lastError());
        return;
    }
    CompanyCode = o.code;
    CompanyName = o.name;
    // A failed statement returns without setting m_error, as exec has already reported it to the
    // test.
    if (o.rateToday
        && !exec(QStringLiteral("INSERT INTO Para_Kuru (KAYIT_TARIHI, DM, USD) VALUES (?, 1.81, 1.27)"),
                 {Clock::today().toString(Qt::ISODate)}))
        return;
    if (o.loggedIn) {
        const QString password = MD5HexString(QStringLiteral("123"));
        if (!exec(QStringLiteral("INSERT INTO sys.Users (UserID, UserName, UserPass, Pasif, Admin) "
                                 "VALUES (1, 'ADMIN', ?, 0, 1)"),
                  {password}))
            return;
        // An empty second code means there is no second company, so it gets no row.
        for (const QString &code : {o.code, o.secondCode})
            if (!code.isEmpty()
                && !exec(QStringLiteral("INSERT INTO sys.users2kblg (USERID, KOD) VALUES (1, ?)"), {code}))
                return;
        if (o.rights == Rights::All
            && !exec(QStringLiteral("INSERT INTO sys.UserRights (User_ID, FormName, Enterx, Insx, Delx, "
                                    "Updx, Repx) SELECT 1, FormName, 1, 1, 1, 1, 1 FROM sys.UserForms")))
            return;
        if (o.rights == Rights::Listed)
            for (const QString &key : o.rightKeys)
                grant(key);
        CurrentUserId = 1;
        CurrentUserName = QStringLiteral("ADMIN");
        PasswordMd5 = password;
        QObject noWindow;  // the records alone; the main window enables its items itself
        // Comes after the rights rows are written, since it reads them into the rights records.
        LoadUserRights(&noWindow);
    }
    m_ok = true;
}

void CompanyFixture::fail(const QString &error)
{
    m_error = error;
}

// In CompanyTest the folder is declared before the company, so this runs while the folder still
// exists.
CompanyFixture::~CompanyFixture()
{
    db::session().close();
    CompanyCode.clear();
    CompanyName.clear();
    CurrentUserId = -1;
    CurrentUserName.clear();
    PasswordMd5.clear();
    ClearUserRights();
}

// With code "1" and DbDir ending in "dbs/", this gives a path ending in "dbs/1/".
QString CompanyFixture::dir() const
{
    return DbDir + m_options.code + QLatin1Char('/');
}

bool CompanyFixture::exec(const QString &sql, const QVariantList &values) const
{
    QSqlQuery q(db::connection());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    const bool done = q.exec();
    // EXPECT does not stop the test, so the caller gets false and decides whether to go on.
    EXPECT_TRUE(done) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return done;
}

QVariant CompanyFixture::value(const QString &sql, const QVariantList &values) const
{
    QSqlQuery q(db::connection());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    // A failed statement looks the same as an empty result here: both give an invalid value, which
    // toInt() turns into 0.
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

void CompanyFixture::addCompany(const QString &code, const QString &name, bool withFolder) const
{
    if (withFolder)
        EXPECT_TRUE(createCompany(code, name)) << code.toStdString();
    else
        exec(QStringLiteral("INSERT INTO sys.Kblg (KOD, AD) VALUES (?, ?)"), {code, name});
}

// Only Enterx follows the argument; the other four flags are 1. The rights records already loaded
// are not refreshed, so a grant made after construction changes just the table.
void CompanyFixture::grant(const QString &key, bool enter) const
{
    exec(QStringLiteral("INSERT INTO sys.UserRights (User_ID, FormName, Enterx, Insx, Delx, Updx, Repx) "
                        "VALUES (1, ?, ?, 1, 1, 1, 1)"),
         {key, enter ? 1 : 0});
}

// Does nothing while a company is open; otherwise the data root must be opened before the company.
void CompanyFixture::reopen() const
{
    if (!db::session().hasCompany()) {
        db::session().open(DbDir, TmpDir);
        db::session().openCompany(dir());
    }
}

// Leaves the login globals and rights records set, unlike the destructor.
void CompanyFixture::close() const
{
    db::session().close();
}

bool CompanyFixture::openDataRoot(QString *error)
{
    // system.db has to be there before the session opens on the folder.
    if (schema::WriteSystemDb(DbDir + QStringLiteral("system.db"), error) == schema::SystemDbResult::Failed)
        return false;
    if (!db::session().open(DbDir, TmpDir)) {
        if (error)
            *error = db::session().lastError();
        return false;
    }
    return true;
}

QString CompanyTest::rows(const QString &sql) const
{
    QSqlQuery q(db::connection());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    QStringList out;
    while (q.next()) {
        QStringList values;
        // Without the null check, NULL and empty text would both come out as "". A row of 1 and
        // NULL gives "1|NULL".
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        out << values.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char('\n'));
}
