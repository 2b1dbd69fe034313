// Searching the whole cash book: by type, description, date or document
// number, optionally within a date range, in one of two modes.
//   filter mode     the value matches whole, Turkish case folded; with the
//                   wildcard on, any ending matches too ("kir" finds "KİRA")
//   statement mode  the value occurs anywhere, letter case as typed
// Every value reaches the engine bound; a date is typed dd.mm.yyyy and
// compared as stored (yyyy-mm-dd).
#pragma once

#include <QDate>
#include "platform/db/statement.h"
#include <QString>
#include <QVariantList>
#include <optional>

namespace cash_search {

enum class Field { Type, Description, Date, DocumentNo };

struct Request {
    Field field = Field::Type;
    QString text;
    bool statementMode = false; // "İçerisinde arama yap"
    bool wildcard = true;       // "Otomatik Joker Karakter Kullan"
    std::optional<QDate> from;  // the date range, both ends included
    std::optional<QDate> to;
};

struct Statement {
    QString sql;         // SELECT * FROM Kasam [WHERE …] ORDER BY …
    QVariantList values; // bound to :v0, :v1 … in order
};

// The search, ordered by column (a column of Kasam; TARIH otherwise). A
// date text that is no dd.mm.yyyy date matches nothing.
Statement build(const Request &request, const QString &orderColumn = {});

// The first week's list the window opens with: the seven days up to today.
Statement lastWeek(const QDate &today, const QString &orderColumn = {});

// The statement run forward-only, for a report; an inactive query after
// the error window.
db::Select run(const Statement &statement);

// The statement of a search field's value list (column LISTELE).
QString valueListStatement(Field field);

} // namespace cash_search
