// Running a statement the user typed on a query page of the cash book: it
// is refused unless it is one SELECT, and it runs only on the read-only
// connection, so that no typed text can change or drop data, and under a
// time limit the user may cut short, so that none runs for ever.
#pragma once

#include "platform/db/dataset.h"

#include <QDate>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace report {
class SqlRowSource;
}

namespace user_statements {

// The rows of a typed statement for the query pages to show, print and
// export; nothing writes through them. Read in pages like every list: a
// statement of millions of rows holds only the pages last shown.
class Rows : public db::Dataset {
public:
    // How long a typed statement may run.
    static constexpr std::chrono::milliseconds kTimeLimit{30000};

    explicit Rows(QObject *parent = nullptr);
    // Opens the rows of text and counts them within limit: a statement
    // still running then is stopped. poll is asked about every tenth of a
    // second while the engine works; false cancels. False after telling
    // the user why (a refusal or a stop as a warning, an engine error in
    // the error window); the rows are closed then.
    bool run(const QString &text, const QString &step, const std::function<bool()> &poll = {},
             std::chrono::milliseconds limit = kTimeLimit);
    // The cash book's amount columns among them take the company's currency
    // names: "GELİR " or "GİDER " and the short name.
    void captionAmounts();
    // The same statement read forward-only from its first row, for a
    // report; null after the error window.
    std::unique_ptr<report::SqlRowSource> forwardRows() const;

private:
    QString m_text;
};

// The columns the cash book's list report prints; the statement of the
// "SQL" page must return them all.
QStringList listReportColumns();
// Those of columns lacking (compared without letter case), in the
// report's order.
QStringList missingListColumns(const QStringList &columns);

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
