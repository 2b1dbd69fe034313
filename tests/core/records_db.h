// A real company (made by the schema script) for the reader, balance and
// audit tests, with a helper that writes its rows.
#pragma once

#include "platform/db/session.h"
#include "support/company_fixture.h"
#include "support/program_folder.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

struct RecordsDb : ::testing::Test {
    ProgramFolder folder;
    CompanyFixture company{folder};

    void SetUp() override { ASSERT_TRUE(company.ok()) << company.error().toStdString(); }

    void exec(const QString &sql)
    {
        QSqlQuery q(db::connection());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
};
