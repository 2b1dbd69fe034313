// Neutral DDL parsing and its SQLite form. SQLite cannot change a row in a
// BEFORE trigger, so text is cut by AFTER triggers that fire only when a
// value is too long: ordinary writes pay one comparison per text column.
#include "platform/db/ddl.h"

#include <QRegularExpression>

namespace db {

namespace {

// Splits at commas that are not inside parentheses.
QStringList splitTopLevel(const QString &text)
{
    // Depth counts open parentheses, so "A INTEGER, PRIMARY KEY (A, B)" gives two parts: the comma
    // between A and B is met at depth 1 and stays.
    QStringList parts;
    int depth = 0;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            parts << text.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    // The last part has no comma after it and is added here. Empty text therefore gives one empty
    // part, which makes parseCreateTable reject an empty column list.
    parts << text.mid(start).trimmed();
    return parts;
}

QStringList nameList(const QString &text)
{
    QStringList names;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        names << part.trimmed();
    return names;
}

// An empty schema leaves the name bare, and SQLite then picks the database itself.
QString qualified(const QString &schema, const QString &name)
{
    return schema.isEmpty() ? name : schema + QLatin1Char('.') + name;
}

} // namespace

// All or nothing: one item that is neither a key clause nor a plain column gives nullopt for the
// whole statement. "PRICE NUMERIC(10,2)" or a DEFAULT clause does this, and translate then passes
// the statement on in its own words.
std::optional<DdlTable> parseCreateTable(const QString &statement)
{
    // The greedy body runs to the last closing parenthesis, so widths and key lists inside it stay
    // whole; the dot also matches line breaks, so the statement may span lines.
    static const QRegularExpression head(
        QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(\S+)\s*\((.*)\)\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression pk(QStringLiteral(R"(^PRIMARY\s+KEY\s*\((.*)\)$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    // "NAME VARCHAR(30) NOT NULL" gives NAME, VARCHAR, 30 and NOT NULL. The width is one whole
    // number at most.
    static const QRegularExpression col(
        QStringLiteral(R"(^(\S+)\s+([A-Za-z]+)\s*(?:\(\s*(\d+)\s*\))?\s*(NOT\s+NULL)?$)"),
        QRegularExpression::CaseInsensitiveOption);

    const auto m = head.match(statement);
    if (!m.hasMatch())
        return std::nullopt;
    DdlTable table;
    table.name = m.captured(1);
    for (const QString &item : splitTopLevel(m.captured(2))) {
        if (const auto k = pk.match(item); k.hasMatch()) {
            table.primaryKey = nameList(k.captured(1));
            continue;
        }
        const auto c = col.match(item);
        if (!c.hasMatch())
            return std::nullopt;
        DdlColumn column;
        column.name = c.captured(1);
        column.type = c.captured(2).toUpper();  // neutral keywords are ASCII
        // Without a width the capture is empty and toInt gives 0, which widthTriggers takes as no
        // limit.
        column.width = c.captured(3).toInt();
        column.notNull = !c.captured(4).isEmpty();
        table.columns << column;
    }
    return table;
}

std::optional<DdlIndex> parseCreateIndex(const QString &statement)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*CREATE\s+(UNIQUE\s+)?INDEX\s+(\S+)\s+ON\s+(\S+)\s*\((.*)\)\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(statement);
    if (!m.hasMatch())
        return std::nullopt;
    DdlIndex index;
    index.unique = !m.captured(1).isEmpty();
    index.name = m.captured(2);
    index.table = m.captured(3);
    index.columns = nameList(m.captured(4));
    return index;
}

// Returns null for any driver but QSQLITE, so the caller must test the result before using it.
std::unique_ptr<DdlDialect> DdlDialect::forDriver(const QString &driverName)
{
    if (driverName == QLatin1String("QSQLITE"))
        return std::make_unique<SqliteDdl>();
    return nullptr;
}

QString SqliteDdl::createTable(const DdlTable &table, const QString &schema) const
{
    QStringList items;
    bool keyIsAutoinc = false;
    for (const DdlColumn &c : table.columns) {
        QString def = c.name + QLatin1Char(' ');
        // A NULL passes the DATE, TIME and BOOLEAN checks below, because SQLite refuses a row only
        // when a CHECK is false; NOT NULL alone decides whether the column may be empty.
        const QString &t = c.type;
        if (t == QLatin1String("CHAR") || t == QLatin1String("VARCHAR"))
            def += QStringLiteral("VARCHAR(%1)").arg(c.width);
        else if (t == QLatin1String("INTEGER") || t == QLatin1String("SMALLINT"))
            def += QStringLiteral("INTEGER");
        else if (t == QLatin1String("NUMERIC") || t == QLatin1String("MONEY")
                 || t == QLatin1String("FLOAT"))
            def += QStringLiteral("REAL");
        else if (t == QLatin1String("DATE"))
            // date() with a modifier normalises, so 30 February is refused too.
            def += QStringLiteral("DATE CHECK (%1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'"
                                  " AND date(%1, '+0 days') IS %1)").arg(c.name);
        else if (t == QLatin1String("TIME"))
            def += QStringLiteral("TIME CHECK (%1 GLOB '[0-9][0-9]:[0-9][0-9]:[0-9][0-9]'"
                                  " AND time(%1, '+0 seconds') IS %1)").arg(c.name);
        else if (t == QLatin1String("BOOLEAN"))
            def += QStringLiteral("BOOLEAN CHECK (%1 IN (0, 1))").arg(c.name);
        else if (t == QLatin1String("AUTOINC")) {
            // SQLite accepts AUTOINCREMENT only directly after INTEGER PRIMARY KEY in the column
            // itself, so the key is declared here and not in a clause of its own.
            def += QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
            keyIsAutoinc = keyIsAutoinc
                           || (table.primaryKey.isEmpty()
                               || table.primaryKey == QStringList{c.name});
        } else if (t == QLatin1String("BLOB"))
            def += QStringLiteral("BLOB");
        else
            def += t;  // unknown types are the caller's business
        if (c.notNull)
            def += QStringLiteral(" NOT NULL");
        items << def;
    }
    // With ID AUTOINC and PRIMARY KEY (ID) the column already declares the key, and SQLite refuses
    // a second one, so the clause is left out. A key on other column types, such as (A, B), is
    // written here.
    if (!table.primaryKey.isEmpty() && !keyIsAutoinc)
        items << QStringLiteral("PRIMARY KEY (%1)").arg(table.primaryKey.join(QStringLiteral(", ")));
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(qualified(schema, table.name), items.join(QStringLiteral(", ")));
}

// For NAME VARCHAR(30) the condition is length(NEW.NAME) > 30 and the cut is NAME = substr(NAME,
// 1, 30). The cut is itself an update of NAME, but the value is then 30 long, so the condition is
// false and the cutting ends. The rows are found by rowid, which tables from createTable have.
QStringList SqliteDdl::widthTriggers(const DdlTable &table, const QString &schema) const
{
    QStringList tooLong;
    QStringList cuts;
    QStringList names;
    for (const DdlColumn &c : table.columns) {
        // Goes by the width alone, whatever the type.
        if (c.width <= 0)
            continue;
        // The length of NULL is NULL, so an empty column never fires the trigger.
        tooLong << QStringLiteral("length(NEW.%1) > %2").arg(c.name).arg(c.width);
        // One column too long cuts the whole list; substr leaves shorter text and NULL as they
        // are.
        cuts << QStringLiteral("%1 = substr(%1, 1, %2)").arg(c.name).arg(c.width);
        names << c.name;
    }
    if (cuts.isEmpty())
        return {};
    // Trigger bodies may not name a schema; they act on their own database.
    const QString body = QStringLiteral(" WHEN %1 BEGIN UPDATE %2 SET %3 WHERE rowid = NEW.rowid; END")
                             .arg(tooLong.join(QStringLiteral(" OR ")), table.name,
                                  cuts.join(QStringLiteral(", ")));
    // The update trigger names its columns, so an update that sets none of them does not even test
    // the lengths.
    return {
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2")
                .arg(qualified(schema, table.name + QStringLiteral("_cut_insert")), table.name)
            + body,
        QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3")
                .arg(qualified(schema, table.name + QStringLiteral("_cut_update")),
                     names.join(QStringLiteral(", ")), table.name)
            + body,
    };
}

// SQLite takes the schema on the index name and refuses one on the table after ON.
QString SqliteDdl::createIndex(const DdlIndex &index, const QString &schema) const
{
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
             qualified(schema, indexName(index.table, index.name)), index.table,
             index.columns.join(QStringLiteral(", ")));
}

// The statements must run in the order returned, since the triggers need their table. Text that
// neither parser accepts comes back trimmed, less one closing semicolon, and without the schema
// added.
QStringList SqliteDdl::translate(const QString &neutral, const QString &schema) const
{
    if (const auto table = parseCreateTable(neutral))
        return QStringList{createTable(*table, schema)} + widthTriggers(*table, schema);
    if (const auto index = parseCreateIndex(neutral))
        return {createIndex(*index, schema)};
    QString plain = neutral.trimmed();
    if (plain.endsWith(QLatin1Char(';')))
        plain.chop(1);
    return {plain};
}

// SQLite drops a table's indexes and triggers with it, so the cut triggers need no statement of
// their own.
QString SqliteDdl::dropTable(const QString &table, const QString &schema) const
{
    return QStringLiteral("DROP TABLE IF EXISTS %1").arg(qualified(schema, table));
}

} // namespace db
