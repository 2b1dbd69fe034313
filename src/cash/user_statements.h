// Running a statement the user typed on a query page of the cash book: it
// is refused unless it is one SELECT, and it runs only on the read-only
// connection, so that no typed text can change or drop data.
#pragma once

#include <QDate>
#include <QSqlQueryModel>
#include <QString>

namespace user_statements {

// The rows of a typed statement, read whole, for the query pages to show,
// print and export; nothing writes through them.
class Rows : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    // Fills the rows with every row of text. False after telling the user
    // why (the refusal as a warning, an engine error in the error window).
    bool run(const QString &text, const QString &step);
    // The cash book's amount columns among them take the company's currency
    // names: "GELİR " or "GİDER " and the short name.
    void captionAmounts();
};

// The statement of the filter's value picker: the distinct values of a
// column of Kasam as GORUNENLER.
QString valueListStatement(const QString &column);

// The day's rows for the report designer: the statement, its condition
// line and the carry-over condition (every day up to it).
struct DayDesign {
    QString statement;
    QString condition;
    QString carryOver;
};
DayDesign dayDesign(const QDate &day);

} // namespace user_statements
