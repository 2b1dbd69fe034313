// A company database with only the tables a test names, in a temporary
// program folder, with the engine session open on it. Only the notes tests
// still use it (they are being moved to CompanyFixture); new tests use
// CompanyFixture and the real schema.
#pragma once
#include "platform/db/session.h"
#include "support/program_folder.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <gtest/gtest.h>

struct OwnCompanyDb : ::testing::Test {
    ProgramFolder folder;
    QString dataRoot = folder.file(QStringLiteral("dbs/"));
    QString companyDir = dataRoot + QStringLiteral("01/");

    virtual QStringList schema() const = 0;

    void SetUp() override
    {
        ASSERT_TRUE(db::Session::createDatabaseFile(dataRoot + "system.db"));
        ASSERT_TRUE(db::session().open(dataRoot, folder.file(QStringLiteral("tmp/"))));
        ASSERT_TRUE(db::session().createCompany(companyDir));
        for (const QString &sql : schema())
            exec(sql);
    }
    void TearDown() override { db::session().close(); }

    static void exec(const QString &sql)
    {
        QSqlQuery q(db::connection());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << " " << q.lastError().text().toStdString();
    }
    static QVariant scalar(const QString &sql)
    {
        QSqlQuery q(db::connection());
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
};

#include "support/ok_to_all.h"
