// Running statements with the program's failure report: a failing statement
// shows the shared error window with the step name, the engine's message,
// CR CR LF and the statement, and the caller gets false (so a failure is
// never taken for an empty result).
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <utility>
#include <vector>

struct sqlite3_stmt;

namespace db {

// The engine's own message of an error.
QString engineMessage(const QSqlError &error);

// The error window for a failed statement; inside a unit of work it waits
// until the unit has ended (the prompt service holds it).
void reportError(const QString &step, const QSqlError &error, const QString &statement);
void reportError(const QString &step, const QString &message, const QString &statement);
// On a thread that reads off the window thread, failures are kept here (the
// step and the error window's text; no step for a warning) for that read's
// owner to tell; nullptr shows them again.
using KeptFailures = QList<QPair<QString, QString>>;
void keepFailures(KeptFailures *kept);
// A read's refusal in the program's words (a warning with Ok); kept as a
// failure is on such a thread.
void sayWarning(const QString &text);

// Runs sql on q (forward-only); reports under step and returns false on failure.
bool run(QSqlQuery &q, const QString &sql, const QString &step);
// Runs a prepared query (values bound); reports its text on failure.
bool runPrepared(QSqlQuery &q, const QString &step);
// A statement without result rows on db.
bool run(const QString &sql, const QString &step, const QSqlDatabase &db);

// A statement prepared once per connection and kept for reuse (values are
// bound anew each run); nullptr when it cannot be prepared, with the
// engine's error in *error. Finish a reading statement after use, or it
// keeps its snapshot open. The session forgets a connection's statements
// when it closes the connection.
QSqlQuery *preparedStatement(const QString &sql, const QSqlDatabase &db,
                             QSqlError *error = nullptr);
void forgetPreparedStatements(const QString &connectionName);

// The write path of new code: values bound, the statement prepared once
// and reused, a failure reported under step with the statement's text. Run
// them inside a db::Transaction and take ids there (see transaction.h).
// Names of tables and columns come from the program, never from users.
using Values = QList<std::pair<QString, QVariant>>;  // column, value
// An amount past its range (platform/amount_range.h) reads as NaN, which the
// engine would store as NULL without a word, or is a double the column would
// not hold as typed: false, and the column named in the error window.
bool onlyNumbers(const Values &values, const QString &step);
struct Key {
    QString column;  // empty: a new row without a key of its own (the engine numbers it)
    QVariant value;
};
// What an update or delete by key expects to change. One: the record the
// caller read, which another program may have deleted meanwhile; any other
// count fails the call and the open unit, which then rolls back and tells
// the user (failForMissingRow, transaction.h). Any: whatever rows the key
// selects, none included (a document's lines, a card's archive).
enum class Expect { Any, One };
bool insertRow(const QString &table, const Key &key, const Values &values, const QString &step,
               const QSqlDatabase &db = QSqlDatabase());
bool updateRow(const QString &table, const Key &key, Expect expect, const Values &values, const QString &step,
               const QSqlDatabase &db = QSqlDatabase());
bool deleteRow(const QString &table, const Key &key, Expect expect, const QString &step,
               const QSqlDatabase &db = QSqlDatabase());
// The mark a conversion sets on its source (the invoice on a delivery, a
// note's converted flag, the order on an offer), set only while stillFree,
// a condition of the program's own over the row's columns, holds: a source
// another user took meanwhile fails the call and the unit as a row gone
// does under Expect::One (Transaction::rowGone()), and the writer tells
// which source it was.
bool markRow(const QString &table, const Key &key, const QString &stillFree, const Values &values,
             const QString &step, const QSqlDatabase &db = QSqlDatabase());
// A source deleted only while stillFree holds (a delivery no invoice took),
// failing as markRow does when another user took it or deleted it meanwhile.
bool deleteFreeRow(const QString &table, const Key &key, const QString &stillFree, const QString &step,
                   const QSqlDatabase &db = QSqlDatabase());
// False, with the unit failed as above, when One was expected and changed
// is not 1; for a write of table run otherwise (a dataset's own statement).
bool expectRows(Expect expect, qint64 changed, const QString &table, const QSqlDatabase &db = QSqlDatabase());

// Any statement without result rows, values bound to its "?" in order,
// prepared once and reused, a failure reported under step.
bool execute(const QString &sql, const QVariantList &bound, const QString &step,
             QSqlDatabase db = QSqlDatabase());
// The same, giving the number of rows the statement changed; nothing after
// a failure.
std::optional<qint64> changedRows(const QString &sql, const QVariantList &bound, const QString &step,
                                  QSqlDatabase db = QSqlDatabase());

// The read path, beside execute(): values bound to the "?" in order, the
// statement prepared once per connection and reused, a failure reported
// under step, so that a failure is never read as "no row" or 0.

// The first column of the first row; nothing after a failure, an invalid
// value when there is no row. A write with RETURNING (a counter's next id)
// is made whole and told as a write.
std::optional<QVariant> value(const QString &sql, const QVariantList &bound, const QString &step,
                              QSqlDatabase db = QSqlDatabase());
// A number read from the first column (COUNT(*) and the like); nothing
// after a failure, 0 when there is no row.
std::optional<qint64> count(const QString &sql, const QVariantList &bound, const QString &step,
                            QSqlDatabase db = QSqlDatabase());

// Rows read forward only:
//   db::Select rows("SELECT A, B FROM T WHERE C = ?", {c}, "step");
//   if (!rows) return false;  // reported
//   while (rows.next()) use(rows.value(QStringLiteral("A")), rows.value(QStringLiteral("B")));
// Logic reads a row's columns by name (an expression or a column named twice
// takes an alias, "AS NAME"), so a column added to the statement moves no
// read; by position only the one column of a one-column statement.
// The statement is finished (its snapshot let go) when the object goes.
class Select {
public:
    // Values bound by name (":KUR") where a statement uses one several times.
    struct ByName {
        explicit ByName(QVariantMap values) : values(std::move(values)) {}
        QVariantMap values;
    };

    Select(const QString &sql, const QVariantList &bound, const QString &step,
           QSqlDatabase db = QSqlDatabase());
    Select(const QString &sql, const ByName &bound, const QString &step, QSqlDatabase db = QSqlDatabase());
    ~Select();
    Select(Select &&other) noexcept { *this = std::move(other); }
    Select &operator=(Select &&other) noexcept;
    Select(const Select &) = delete;
    Select &operator=(const Select &) = delete;

    explicit operator bool() const { return m_q != nullptr; }  // false after the error window
    bool next();
    QVariant value(int column) const;
    // A name the statement lacks is a programming error: logged (the tests
    // fail on it) and read as empty.
    QVariant value(const QString &name) const;
    QSqlRecord record() const;
    // Lets the statement go before the object does.
    void close();

private:
    // Runs the engine's statement of q itself, as the writes do: the
    // driver's binding and row cache cost more than the engine's read. False
    // when it is left to the driver.
    bool stepFirst(QSqlQuery *q, const QVariantList &values, const QString &sql, const QSqlDatabase &db);

    QSqlQuery *m_q = nullptr;
    sqlite3_stmt *m_stmt = nullptr;  // set when stepped here
    std::vector<QByteArray> m_texts;  // lent to the engine until it is reset
    enum class Row { None, First, Current } m_row = Row::None;  // First: stepped, not yet taken
    QString m_step;
    // Each name's column, found once.
    mutable QHash<QString, int> m_columns;
    mutable std::optional<QSqlRecord> m_record;
};

// What a user typed, as a LIKE pattern: every "%", "_" and "\" in it is a
// plain character; the pattern then matches names that begin with the text,
// contain it or end with it. The engine's LIKE folds Turkish case.
enum class Match { Prefix, Contains, Suffix };
QString likePattern(const QString &typed, Match match);
// "column LIKE ? ESCAPE '\'" for such a pattern (placeholder ":NAME" for a
// dataset's parameter).
QString likeCondition(const QString &column, const QString &placeholder = QStringLiteral("?"));

// Does the table exist? schema "" (company), "sys" or "work".
bool tableExists(const QSqlDatabase &db, const QString &schema, const QString &table);

} // namespace db
