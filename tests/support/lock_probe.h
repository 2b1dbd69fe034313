// A prompt responder for tests of units of work: answers like
// ScriptedPrompts and notes, for each prompt, whether another program could
// take the write lock of a database file (by default the company the
// program's session has open at that moment). No dialog may be up while a
// unit keeps other programs waiting.
#pragma once

#include "platform/db/session.h"
#include "support/scripted_prompts.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <utility>
#include <vector>

class LockProbe : public ScriptedPrompts {
public:
    explicit LockProbe(QString databaseFile = {}) : m_path(std::move(databaseFile)) {}
    using ScriptedPrompts::answer;
    prompt::Answer answer(const prompt::Request &request) override
    {
        lockFree.push_back(tryLock());
        return ScriptedPrompts::answer(request);
    }
    std::vector<bool> lockFree;

private:
    bool tryLock() const
    {
        const QString name = QStringLiteral("lock-probe");
        bool free = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_path.isEmpty() ? db::session().companyDbPath() : m_path);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            if (db.open()) {
                QSqlQuery q(db);
                free = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
                q.exec(QStringLiteral("ROLLBACK"));
            }
        }
        QSqlDatabase::removeDatabase(name);
        return free;
    }
    QString m_path;
};

