// The date-range reports with chosen columns: the statement that narrows
// the report wizard's rows to the chosen amount columns, and the cash
// book's date-range layouts with those columns packed side by side. The
// layouts are made for each run, so a narrowed run never leaves a changed
// layout behind for the wizard's full preview.
#pragma once

#include "platform/report/document.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace report {
class Report;
}

namespace date_range_reports {

// The six amount columns of Kasam in report order: income TL, EUR, USD,
// expense TL, EUR, USD.
const QStringList &amountColumns();

// " AND ((A <> 0 ) OR (B <> 0 ))" over the given columns: rows with an
// amount in at least one of them; empty for none.
QString amountCondition(const QStringList &columns);

enum class Grouping {
    ByDate,  // page TARIH, layout 0
    ByType,  // page TUR, layout 1
};

// What the user chose on a page; the default is the layout's full form.
struct Choice {
    std::array<bool, 6> amounts{true, true, true, true, true, true};
    bool description = true;
    bool landscape = true;
    QStringList amountColumns() const;  // the ticked ones, in report order
};

// The five lines the page runs: select, FROM Kasam, the wizard's condition,
// the amount condition (possibly empty), ORDER BY (within the group too
// when sortInGroup).
QString statement(Grouping grouping, const QString &condition, const QString &extraCondition,
                  bool sortInGroup);
// "TARIH_SQL.SQL" or "TUR_SQL.SQL".
QString statementFileName(Grouping grouping);

// Where a column's frame stands and whether it prints (index 0..5 the
// amounts, 6 the description): the printed ones side by side from the
// first amount column's design place.
struct ColumnPlace {
    double frame;
    bool printed;
};
std::array<ColumnPlace, 7> columnPlaces(Grouping grouping, const Choice &choice);

// Moves the columns of a date-range layout (date_range_layouts.h) to their
// places for choice, switches the unchosen ones off and sets the page's
// orientation.
void arrange(report::Report &r, Grouping grouping, const Choice &choice);

// "Rapor Hazırla" of a page: the statement for the wizard's condition and
// the chosen columns, written to its file in the program folder, run and
// laid out. Nothing when the user was told why (no row, a failing statement).
std::optional<report::Document> run(Grouping grouping, const QString &condition, bool sortInGroup,
                                    const Choice &choice);

} // namespace date_range_reports
