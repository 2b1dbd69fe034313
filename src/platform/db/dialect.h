// What differs between the database engines the program can run on. Every
// other statement of the program is plain SQL in the subset both engines
// understand; where it cannot be, the statement asks the dialect for the
// piece (a date part, an auto-increment key, attaching a database, vacuum).
// Today only SQLite is built; PostgreSQL gets its subclass with its back end.
#pragma once

#include <QString>

namespace db {

class Dialect {
public:
    virtual ~Dialect() = default;

    // The dialect of a Qt driver name ("QSQLITE", "QPSQL"); SQLite's when unknown.
    static const Dialect &forDriver(const QString &driverName);
    static const Dialect &sqlite();

    virtual QString name() const = 0;

    // Column types and key declarations for schema statements.
    virtual QString autoIncrementKey() const = 0;  // a whole column type: "INTEGER PRIMARY KEY AUTOINCREMENT"
    virtual QString booleanType() const = 0;
    virtual QString booleanLiteral(bool value) const = 0;

    // Date parts and dates of ISO "yyyy-mm-dd" text columns, as integers.
    virtual QString year(const QString &expr) const = 0;
    virtual QString month(const QString &expr) const = 0;
    virtual QString day(const QString &expr) const = 0;
    virtual QString today() const = 0;                       // ISO text of the local date
    virtual QString addDays(const QString &expr, int days) const = 0;
    // Characters from 1-based start, length characters.
    virtual QString substring(const QString &expr, const QString &start,
                              const QString &length) const = 0;

    // Attaching a database file under a schema name; the file name is the
    // statement's one bound parameter.
    virtual QString attachStatement(const QString &schema) const = 0;
    // Does the table exist in the schema (empty: the company's own)? One
    // row, one integer column; the table name is the one bound parameter.
    virtual QString tableExistsStatement(const QString &schema) const = 0;

    // The engine's own identity of a row: how a table without a unique key
    // tells apart two rows alike. Stable while the program works on the
    // row; a vacuum may renumber it.
    virtual QString rowId() const = 0;

    // An amount in ten-thousandths as a whole number, for sums and
    // comparisons exact to the last kuruş. ROUND keeps a stored 0.1 (binary
    // 0.1000000000000000055) from truncating to 999; 64 bits, because a
    // server's INTEGER would stop at 214 748.3647.
    virtual QString exactAmount(const QString &expr) const = 0;
    // The sum of whole numbers over the rows, held wider than 64 bits so
    // that no number of rows fails the statement: NULL over no value, the
    // smallest 64-bit integer (Money's no figure) when it does not fit 64 bits.
    virtual QString wholeSum(const QString &expr) const = 0;
    // The same sum with start added once (a number the same on every row):
    // a running balance read from its end, the whole less the rows after.
    virtual QString wholeSumFrom(const QString &start, const QString &expr) const = 0;
    QString exactSum(const QString &expr) const { return wholeSum(exactAmount(expr)); }

    // A text column as an ORDER BY term in Turkish alphabetical order
    // ("AÇIK" before "ALIŞ", "İ" after "I"), without regard to case.
    virtual QString turkishOrder(const QString &column) const = 0;

    // The schema version of the main database: a query of one integer, and
    // the statement that sets it (part of the transaction it runs in).
    virtual QString schemaVersionQuery() const = 0;
    virtual QString setSchemaVersionStatement(int version) const = 0;

    virtual QString vacuum() const = 0;
    // A consistent copy of the main database into a new file (bound parameter).
    virtual QString vacuumIntoStatement() const = 0;
};

} // namespace db
