// The one company fixture: inside a ProgramFolder it writes the shared
// system.db from the real script, creates a company through the real
// creation code and opens the engine session on it, so that a test starts
// from a real company database (db::connection()). Options add what a test
// needs on top: user 1 "ADMIN" logged in with the rights granted (read into
// the rights records), a rate row for today, a second company; or the data
// root alone, for the login window, with companies added one by one.
//
//   ProgramFolder folder;
//   CompanyFixture company(folder);   // company "1", open, nobody logged in
//   CompanyFixture company{folder, {.code = "01", .loggedIn = true,
//                                   .rights = CompanyFixture::Rights::All}};
//   ASSERT_TRUE(company.ok()) << company.error().toStdString();
#pragma once

#include "platform/db/session.h"
#include "support/program_folder.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

class CompanyFixture {
public:
    enum class Rights { None, All, Listed };
    struct Options {
        QString code = QStringLiteral("1");
        QString name = QStringLiteral("DENEME ŞİRKETİ");
        bool loggedIn = false;                  // user 1 "ADMIN", given both companies
        Rights rights = Rights::None;           // every flag of each key granted
        QStringList rightKeys;                  // with Rights::Listed ("kasa", "cari" ...)
        bool rateToday = false;                 // a Para_Kuru row for Clock::today()
        QString secondCode;                     // a second company, not opened, when set
        QString secondName = QStringLiteral("İKİNCİ ŞİRKET");
        bool dataRootOnly = false;              // no company made or opened (the other options unused)
    };

    explicit CompanyFixture(const ProgramFolder &folder, const QString &code = QStringLiteral("1"),
                            const QString &name = QStringLiteral("DENEME ŞİRKETİ"));
    CompanyFixture(const ProgramFolder &folder, const Options &options);
    ~CompanyFixture();  // closes the session, logs out
    CompanyFixture(const CompanyFixture &) = delete;
    CompanyFixture &operator=(const CompanyFixture &) = delete;

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    QString code() const { return m_options.code; }
    QString dir() const;  // the company folder, ending with "/"

    // A statement on the open company (the shared tables as "sys."), with
    // values bound in order; a failure fails the test.
    bool exec(const QString &sql, const QVariantList &values = {}) const;
    // The first column of the first row; invalid when there is none.
    QVariant value(const QString &sql, const QVariantList &values = {}) const;

    // A company row of the shared list; withFolder makes the whole company
    // through the real creation code, otherwise only the row is there.
    void addCompany(const QString &code, const QString &name, bool withFolder = true) const;

    // Grants user 1 every flag of key, with enter as given.
    void grant(const QString &key, bool enter = true) const;

    // Back on the company after a step closed the session.
    void reopen() const;
    void close() const;

    // Writes dataRoot + "system.db" from the shared-table script (when
    // missing) and opens the session on the data root without a company.
    static bool openDataRoot(QString *error = nullptr);

private:
    void build(const Options &options);
    void fail(const QString &error);

    Options m_options;
    QString m_error;
    bool m_ok = false;
};

// A test class whose every test needs one company: the program folder and
// the fixture made with the options given, checked before each test.
class CompanyTest : public ::testing::Test {
protected:
    explicit CompanyTest(const CompanyFixture::Options &options = {}) : company(folder, options) {}
    void SetUp() override { ASSERT_TRUE(company.ok()) << company.error().toStdString(); }
    bool exec(const QString &sql, const QVariantList &values = {}) const { return company.exec(sql, values); }
    QVariant value(const QString &sql, const QVariantList &values = {}) const { return company.value(sql, values); }
    // Every row of the statement, values joined by "|" (NULL as "NULL"), rows by "\n".
    QString rows(const QString &sql) const;

    ProgramFolder folder;
    CompanyFixture company;
};
