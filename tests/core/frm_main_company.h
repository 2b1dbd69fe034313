// A logged-in company for the main window's tests: the shared database and
// a company made through the real schema script in the ProgramFolder, with
// one rate row, user 1 "ADMIN" logged in. The session is left open on the
// company, or closed with close() so that the first show opens it itself.
#pragma once

#include "core/company_create.h"
#include "core/globals.h"
#include "core/rights.h"
#include "platform/db/session.h"
#include "support/company_fixture.h"

#include <QSqlQuery>
#include <QString>

struct MainCompany {
    // The globals of the test's ProgramFolder point the data root into it.
    explicit MainCompany(const QString &code = QStringLiteral("01"),
                         const QString &name = QStringLiteral("DENEME ŞİRKETİ"))
    {
        QString no = code, ad = name;
        ok = CompanyFixture::openDataRoot()
             && sirket::YeniSirketOlustur(no, ad) == sirket::Sonuc::Tamam
             && db::session().openCompany(DbDir + code + QStringLiteral("/"))
             && exec(QStringLiteral("INSERT INTO Para_Kuru (KAYIT_TARIHI, DM, USD) "
                                    "VALUES ('2008-09-16', 1.81, 1.27)"));
        CompanyCode = code;
        CompanyName = name;
        CurrentUserId = 1;
        CurrentUserName = QStringLiteral("ADMIN");
    }
    ~MainCompany()
    {
        db::session().close();
        CompanyCode.clear();
        CompanyName.clear();
        CurrentUserId = -1;
        CurrentUserName.clear();
        ClearUserRights();
    }
    // Every flag of the key, with enter as given.
    void grant(const QString &key, bool enter)
    {
        QSqlQuery q(db::connection());
        q.prepare(QStringLiteral("INSERT INTO sys.UserRights (User_ID, FormName, Enterx, Insx, "
                                 "Delx, Updx, Repx) VALUES (1, ?, ?, 1, 1, 1, 1)"));
        q.addBindValue(key);
        q.addBindValue(enter ? 1 : 0);
        q.exec();
    }
    bool exec(const QString &sql)
    {
        QSqlQuery q(db::connection());
        return q.exec(sql);
    }
    // Back on the company after a test step closed the session.
    void reopen()
    {
        if (!db::session().hasCompany()) {
            db::session().open(DbDir, TmpDir);
            db::session().openCompany(dir());
        }
    }
    void close() { db::session().close(); }
    QString dir() const { return DbDir + CompanyCode + QStringLiteral("/"); }

    bool ok = false;
};
