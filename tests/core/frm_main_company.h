// A small logged-in company for the main window's tests: the shared
// database with its UserRights table and a company database with the
// tables the first show reads, made through the engine session in a
// ProgramFolder. The session is left open on the company, or closed with
// close() so that the first show opens it itself.
#pragma once

#include "core/globals.h"
#include "platform/db/session.h"

#include <QSqlQuery>
#include <QString>

struct MainCompany {
    explicit MainCompany(const QString &code = QStringLiteral("01"),
                         const QString &name = QStringLiteral("DENEME ŞİRKETİ"))
    {
        ok = db::Session::createDatabaseFile(DbDir + QStringLiteral("system.db"));
        ok = ok && db::session().open(DbDir, TmpDir);
        QSqlQuery q(db::connection());
        ok = ok
             && q.exec(QStringLiteral("CREATE TABLE sys.UserRights (User_ID INTEGER, FormName "
                                      "VARCHAR(40), Enterx INTEGER, Insx INTEGER, Delx INTEGER, "
                                      "Updx INTEGER, Repx INTEGER)"));
        ok = ok && db::session().createCompany(DbDir + code + QStringLiteral("/"));
        // The company reopens the connection: a query of the old one is dead.
        QSqlQuery c(db::connection());
        for (const char *sql : {
                 "CREATE TABLE Kasam (SN INTEGER, ACIKLAMA VARCHAR(50))",
                 "CREATE TABLE anastokgirisi (REFID INTEGER)",
                 "CREATE TABLE cari_ustblg (RCN INTEGER)",
                 "CREATE TABLE cari_hareketleri_araci (CHID INTEGER, FTR INTEGER)",
                 "CREATE TABLE firmablg (FIRMA_ADI VARCHAR(150), FIRMAADRESI VARCHAR(100), "
                 "FIRMAADRESI2 VARCHAR(100), FIRMA_TEL1 VARCHAR(20))",
                 "CREATE TABLE Para_Kuru (SN INTEGER PRIMARY KEY AUTOINCREMENT, KAYIT_TARIHI "
                 "DATE, DM REAL, USD REAL)",
                 "INSERT INTO Para_Kuru (KAYIT_TARIHI, DM, USD) VALUES ('2008-09-16', 1.81, 1.27)"})
            ok = ok && c.exec(QString::fromLatin1(sql));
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
    }
    void grant(const QString &key, bool enter)
    {
        QSqlQuery q(db::connection());
        q.prepare(QStringLiteral("INSERT INTO sys.UserRights VALUES (1, ?, ?, 1, 1, 1, 1)"));
        q.addBindValue(key);
        q.addBindValue(enter ? 1 : 0);
        q.exec();
    }
    bool exec(const QString &sql)
    {
        QSqlQuery q(db::connection());
        return q.exec(sql);
    }
    void close() { db::session().close(); }
    QString dir() const { return DbDir + CompanyCode + QStringLiteral("/"); }

    bool ok = false;
};
