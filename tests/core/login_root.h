// A data root for the login tests: a temporary program folder whose
// system.db holds the six shared tables (empty), with the engine session
// open on it, and helpers to fill them.
#pragma once

#include "core/globals.h"
#include "platform/db/session.h"
#include "support/program_folder.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <gtest/gtest.h>

// Member order matters here: folder is built before the constructor body uses DbDir and TmpDir,
// and is removed after the destructor body has closed the session, so the database is never open
// on a deleted folder.
struct LoginRoot {
    ProgramFolder folder;

    // A table left out of the list is simply not created, which is how a test gets a system.db
    // with gaps. Names are compared case-sensitively with the ddl entries, and one that matches
    // none is ignored.
    explicit LoginRoot(const QStringList &tables = {QStringLiteral("Kblg"), QStringLiteral("Users"),
                                                    QStringLiteral("ref_Users"), QStringLiteral("UserRights"),
                                                    QStringLiteral("UserForms"), QStringLiteral("users2kblg")})
    {
        // The session is shared by the tests of the process, so one still open is closed before
        // this folder's is opened.
        db::session().close();
        EXPECT_TRUE(db::Session::createDatabaseFile(DbDir + QStringLiteral("system.db")));
        EXPECT_TRUE(db::session().open(DbDir, TmpDir)) << db::session().lastError().toStdString();
        const char *ddl[][2] = {
            {"Kblg", "CREATE TABLE sys.Kblg (KOD VARCHAR(10) PRIMARY KEY, AD VARCHAR(30))"},
            {"Users", "CREATE TABLE sys.Users (UserID INTEGER PRIMARY KEY, UserName VARCHAR(50), "
                      "UserPass VARCHAR(32), Grup VARCHAR(20), Pasif INTEGER, Admin INTEGER)"},
            {"ref_Users", "CREATE TABLE sys.ref_Users (REC_ID INTEGER)"},
            {"UserRights", "CREATE TABLE sys.UserRights (User_ID INTEGER, FormName VARCHAR(25), "
                           "Enterx INTEGER, Insx INTEGER, Delx INTEGER, Updx INTEGER, Repx INTEGER)"},
            {"UserForms", "CREATE TABLE sys.UserForms (FormName VARCHAR(25))"},
            {"users2kblg", "CREATE TABLE sys.users2kblg (RID INTEGER PRIMARY KEY, USERID INTEGER, "
                           "KOD VARCHAR(10))"},
        };
        for (const auto &t : ddl)
            if (tables.contains(QString::fromLatin1(t[0])))
                exec(QString::fromLatin1(t[1]));
    }

    // The globals a login fills are reset too, or a later test that expects an empty CompanyCode
    // would see this one's.
    ~LoginRoot()
    {
        db::session().close();
        CurrentUserId = -1;
        CurrentUserName.clear();
        PasswordMd5.clear();
        CompanyCode.clear();
        CompanyName.clear();
    }

    // The values bind to the question marks in order. A failure is recorded with its SQL, but the
    // test goes on.
    void exec(const QString &sql, const QVariantList &values = {}) const
    {
        QSqlQuery q(db::connection());
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

    // First column of the first row. A failed query and an empty result both give an invalid
    // QVariant.
    QVariant value(const QString &sql) const
    {
        QSqlQuery q(db::connection());
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }

    // A company row and, when withFolder, its folder with an empty company.db.
    void addCompany(const QString &kod, const QString &ad, bool withFolder = true) const
    {
        exec(QStringLiteral("INSERT INTO sys.Kblg (KOD, AD) VALUES (?, ?)"), {kod, ad});
        if (withFolder) {
            // The folder has to exist before company.db can be created in it.
            QDir().mkpath(DbDir + kod);
            EXPECT_TRUE(db::Session::createDatabaseFile(DbDir + kod + QStringLiteral("/company.db")));
        }
    }
};
