// One row's writes behind a save point inside the caller's unit: a row
// that fails is taken back, ids included, and no more. keep() before the
// object goes keeps the row's writes.
#pragma once

#include "platform/db/statement.h"

#include <QString>

class SavePoint {
public:
    SavePoint(const QString &name, const QString &step)
        : m_name(name), m_step(step), m_ok(db::execute(QStringLiteral("SAVEPOINT ") + name, {}, step))
    {
    }
    ~SavePoint()
    {
        if (m_ok && !m_kept)
            db::execute(QStringLiteral("ROLLBACK TO ") + m_name, {}, m_step);
        if (m_ok)
            db::execute(QStringLiteral("RELEASE ") + m_name, {}, m_step);
    }
    SavePoint(const SavePoint &) = delete;
    SavePoint &operator=(const SavePoint &) = delete;
    bool isActive() const { return m_ok; }
    void keep() { m_kept = true; }

private:
    QString m_name;
    QString m_step;
    bool m_ok;
    bool m_kept = false;
};
