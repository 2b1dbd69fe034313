// Searching the whole bank book: one field by the beginning of its text
// (Turkish case folded, so "zir" finds "ZİRAAT"), optionally within a date
// range, with the deposits and withdrawals of the rows found per currency.
// Every value reaches the engine bound.
#pragma once

#include "cash/bank_book.h"

#include <QDate>
#include "platform/db/statement.h"
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace db {
class Dataset;
}

namespace bank_search {

// The search window's field list, in its order.
enum class Field { FisNo, IslNo, Banka, Aciklama };
QString column(Field field);

struct Request {
    Field field = Field::FisNo;
    QString text;               // blank: no value condition
    std::optional<QDate> from;  // the date range, both ends included
    std::optional<QDate> to;
};

// A WHERE condition with "?" places and their values; empty for every row.
struct Condition {
    QString sql;
    QVariantList values;
};
Condition condition(const Request &request);

// Opens a dataset on the bank rows matching condition (select * from
// banka), in the order given.
bool open(db::Dataset &ds, const Condition &condition, const QString &orderBy = QStringLiteral("TARIH, REC_ID"));
// The rows found with xx1/xx2 as the reports print them, forward-only;
// an inactive query after the error window.
db::Select reportRows(const Condition &condition, const QString &orderBy = QStringLiteral("TARIH, REC_ID"));
std::optional<bank_book::Totals> totals(const Condition &condition);

// The distinct values of a field, for the search's drop-down.
QStringList distinctValues(Field field);

} // namespace bank_search
