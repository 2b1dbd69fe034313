// Table, index and insert statements written once in a neutral dialect and
// turned into what each database engine runs. The neutral types are CHAR(n),
// INTEGER, SMALLINT, NUMERIC, MONEY, FLOAT, DATE, TIME, BOOLEAN, AUTOINC and
// BLOB, with an optional NOT NULL and a trailing PRIMARY KEY (...) clause.
//
// What the translation guarantees on every engine:
//  - columns keep their order, so positional inserts keep working;
//  - text keeps its declared width and longer text is cut to it on write;
//  - amounts are floating point (never an integer-preserving NUMERIC);
//  - dates are ISO "yyyy-mm-dd" text and anything else is refused, times
//    are "hh:mm:ss", Booleans are 0/1;
//  - index names, which the neutral script may repeat on different tables,
//    become "<table>_<name>" so they are unique in a database.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

namespace db {

struct DdlColumn {
    QString name;
    QString type;      // neutral type name, upper case: CHAR, INTEGER, ...
    int width = 0;     // CHAR only
    bool notNull = false;
};

struct DdlTable {
    QString name;
    QVector<DdlColumn> columns;
    QStringList primaryKey;
};

struct DdlIndex {
    QString name;      // as written in the neutral statement
    QString table;
    QStringList columns;
    bool unique = false;
};

// Parsers of the neutral statements; nullopt when the text is not one.
std::optional<DdlTable> parseCreateTable(const QString &statement);
std::optional<DdlIndex> parseCreateIndex(const QString &statement);

class DdlDialect {
public:
    virtual ~DdlDialect() = default;

    // The dialect for a Qt SQL driver name ("QSQLITE"); nullptr for an
    // engine that has none yet.
    static std::unique_ptr<DdlDialect> forDriver(const QString &driverName);

    // One neutral statement as the engine's statements, in the order they
    // must run (a table may bring triggers with it). schema names the
    // attached database the objects go into; empty for the main one.
    // Statements other than CREATE TABLE / CREATE INDEX pass unchanged.
    virtual QStringList translate(const QString &neutral, const QString &schema = {}) const = 0;

    virtual QString dropTable(const QString &table, const QString &schema = {}) const = 0;

    // The engine's name of an index of the neutral script.
    static QString indexName(const QString &table, const QString &name)
    {
        return table + QLatin1Char('_') + name;
    }
};

class SqliteDdl : public DdlDialect {
public:
    QStringList translate(const QString &neutral, const QString &schema = {}) const override;
    QString dropTable(const QString &table, const QString &schema = {}) const override;

    QString createTable(const DdlTable &table, const QString &schema = {}) const;
    // The triggers that cut text to its column's width; empty when the
    // table has no text column.
    QStringList widthTriggers(const DdlTable &table, const QString &schema = {}) const;
    QString createIndex(const DdlIndex &index, const QString &schema = {}) const;
};

} // namespace db
