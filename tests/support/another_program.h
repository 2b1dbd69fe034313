// Another program on the same company file: a statement run on a
// connection of its own and committed at once, as a second user's program
// writes between a window's read and its save.
#pragma once

#include "platform/db/session.h"

#include <QSqlDatabase>
#include <QSqlQuery>

inline bool asAnotherProgram(const QString &sql, const QString &file = db::session().companyDbPath())
{
    const QString name = QStringLiteral("another-program");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}
