// A column of ids read in one go, beside db::value and db::count.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <optional>

namespace db {

// The first column of every row as whole numbers, in the statement's
// order; nothing after a failure (reported under step), so that a failed
// read is never taken for "no rows".
std::optional<QList<qint64>> ids(const QString &sql, const QVariantList &bound, const QString &step,
                                 QSqlDatabase db = QSqlDatabase());

} // namespace db
