// The SQLite dialect.
#include "platform/db/dialect.h"

namespace db {

namespace {

// Supplies the pieces of SQL text particular to SQLite; nothing is run here. Expressions and
// schema names are pasted in as they come, so callers pass finished SQL, while a ? is left for
// them to bind. The object holds no state, so one shared instance serves every caller, whatever
// driver name is asked for.
class SqliteDialect final : public Dialect {
public:
    QString name() const override { return QStringLiteral("SQLite"); }
    QString autoIncrementKey() const override
    {
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    // SQLite has no boolean type; 0 and 1 in an integer column.
    QString booleanType() const override { return QStringLiteral("INTEGER"); }
    QString booleanLiteral(bool value) const override
    {
        return value ? QStringLiteral("1") : QStringLiteral("0");
    }
    QString year(const QString &expr) const override { return part("%Y", expr); }
    QString month(const QString &expr) const override { return part("%m", expr); }
    QString day(const QString &expr) const override { return part("%d", expr); }
    // 'now' is UTC: at 01:00 in a UTC+3 zone it would still give yesterday without 'localtime'.
    QString today() const override { return QStringLiteral("date('now','localtime')"); }
    QString addDays(const QString &expr, int days) const override
    {
        // A negative number brings its own sign, so only the others get a plus: -3 gives '-3
        // days', 5 gives '+5 days'.
        return QStringLiteral("date(%1,'%2%3 days')")
            .arg(expr, days < 0 ? QString() : QStringLiteral("+"), QString::number(days));
    }
    QString substring(const QString &expr, const QString &start,
                      const QString &length) const override
    {
        return QStringLiteral("substr(%1,%2,%3)").arg(expr, start, length);
    }
    // SQLite's CAST takes BIGINT as its one 64-bit INTEGER.
    QString exactAmount(const QString &expr) const override
    {
        // 12.34 gives 123400. A sum must come in its own brackets, or only its last term is
        // scaled.
        return QStringLiteral("CAST(ROUND(%1 * 10000) AS BIGINT)").arg(expr);
    }
    // The aggregate every connection of the session registers.
    QString wholeSum(const QString &expr) const override
    {
        return QStringLiteral("EXACT_SUM(%1)").arg(expr);
    }
    QString wholeSumFrom(const QString &start, const QString &expr) const override
    {
        // The engine function takes start second, the reverse of this method's order.
        return QStringLiteral("EXACT_SUM(%1, %2)").arg(expr, start);
    }
    QString attachStatement(const QString &schema) const override
    {
        return QStringLiteral("ATTACH DATABASE ? AS ") + schema;
    }
    QString tableExistsStatement(const QString &schema) const override
    {
        const QString master = schema.isEmpty() ? QStringLiteral("sqlite_master")
                                                : schema + QStringLiteral(".sqlite_master");
        // Table names ignore case in SQLite but = does not, hence NOCASE. COUNT gives a row, 0,
        // even without a match.
        return QStringLiteral("SELECT COUNT(*) FROM ") + master
               + QStringLiteral(" WHERE type = 'table' AND name = ? COLLATE NOCASE");
    }
    QString rowId() const override { return QStringLiteral("rowid"); }
    // The collation every connection of the session registers.
    QString turkishOrder(const QString &column) const override
    {
        return column + QStringLiteral(" COLLATE TR_NOCASE");
    }
    QString vacuum() const override { return QStringLiteral("VACUUM"); }
    QString vacuumIntoStatement() const override { return QStringLiteral("VACUUM INTO ?"); }
    QString schemaVersionQuery() const override { return QStringLiteral("PRAGMA user_version"); }
    QString setSchemaVersionStatement(int version) const override
    {
        return QStringLiteral("PRAGMA user_version = %1").arg(version);
    }

private:
    static QString part(const char *format, const QString &expr)
    {
        // strftime gives text such as '05'; the cast makes it the number 5. A NULL date stays
        // NULL.
        return QStringLiteral("CAST(strftime('%1',%2) AS INTEGER)")
            .arg(QLatin1String(format), expr);
    }
};

} // namespace

const Dialect &Dialect::sqlite()
{
    static const SqliteDialect instance;
    return instance;
}

const Dialect &Dialect::forDriver(const QString &)
{
    return sqlite();
}

} // namespace db
