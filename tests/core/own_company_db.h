// A company database with only the tables a test names, in a temporary
// program folder, with the engine session open on it. For the tests of the
// definitions, notes and maintenance windows.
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

#include "platform/prompt.h"

// Answers every prompt with OK (or Yes) and keeps what was asked, for
// steps whose exact messages are not what the test is about.
struct OkToAll : prompt::Responder {
    OkToAll() : m_previous(prompt::responder()) { prompt::setResponder(this); }
    ~OkToAll() override { prompt::setResponder(m_previous); }
    prompt::Answer answer(const prompt::Request &request) override
    {
        asked << request.text;
        kinds << request.kind;
        prompt::Answer a;
        a.button = (request.buttons & prompt::Yes) ? prompt::Yes : prompt::Ok;
        return a;
    }
    QStringList asked;
    QList<prompt::Kind> kinds;

private:
    prompt::Responder *m_previous;
};
