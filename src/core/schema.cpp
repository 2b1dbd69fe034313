// Loading the built-in scripts from the resources and handing them out in
// the engine's dialect.
#include "core/schema.h"

#include "core/builtin_files.h"
#include "core/leftovers.h"
#include "core/sqlformat.h"
#include "platform/db/dialect.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <optional>

namespace schema {

namespace {

// Turns the script resources into lists of neutral statements, keeps each list after its first
// use, and has the engine's dialect translate a statement only when its SQL is wanted. Company
// statements are known by their place in the script, so a run order is just a list of numbers. An
// upgrade starts from the version stored in the database and goes through the numbered steps, each
// committed with its new version. The shared database is built whole in a side file and then
// renamed, while a work table is dropped and made again on the open connection.
QString readResource(const QString &path)
{
    InitBuiltinResources();
    QFile f(path);
    // qFatal ends the program, so no caller has to tell a missing script from an empty one.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("built-in resource %s is missing", qPrintable(path));
    return QString::fromUtf8(f.readAll());
}

// One statement per line or several lines, each ending with ";" at a line
// end; "--" lines are comments.
QStringList splitScript(const QString &text)
{
    // The group holds the date alone, while the match covers the braces too, so the whole marker
    // gives way to the literal.
    static const QRegularExpression seedDate(QStringLiteral(R"(\{DATE (\d\d\.\d\d\.\d\d\d\d)\})"));
    QStringList statements;
    QString current;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // Only a whole line counts as a comment. A "--" behind code stays in the text and, since
        // the lines are joined into one, would hide the rest of the statement from the engine.
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        // The space stands for the line break, so that the last word of one line and the first of
        // the next do not run together.
        if (!current.isEmpty())
            current += QLatin1Char(' ');
        current += line;
        // A ";" inside a line does not end a statement, only one at the end of a trimmed line
        // does. Two statements on one line would come out as one.
        if (current.endsWith(QLatin1Char(';'))) {
            current.chop(1);
            QString out;
            qsizetype last = 0;
            // last is the end of the marker before, so the text between markers is copied
            // unchanged. In "x {DATE 01.02.2020} y" the marker covers places 2 to 18: "x " is
            // copied first, then the literal, and last becomes 19, from where " y" follows.
            for (auto it = seedDate.globalMatch(current); it.hasNext();) {
                const auto m = it.next();
                out += current.mid(last, m.capturedStart() - last);
                out += SqlDate(QDate::fromString(m.captured(1), QStringLiteral("dd.MM.yyyy")));
                last = m.capturedEnd();
            }
            out += current.mid(last);
            statements << out;
            current.clear();
        }
    }
    // Text after the last closing ";" is still in current and is not handed out, so the final
    // statement of a script needs its ";" too.
    return statements;
}

// One statement number per line, with "#" lines as comments. Any other text becomes 0 through
// toInt, which CompanyStatements would turn into index -1, so the file must hold nothing but
// numbers.
QVector<int> readOrder(const QString &text)
{
    QVector<int> order;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        order << line.toInt();
    }
    return order;
}

// A work table's name as its CREATE TABLE gives it, with the whole neutral statement beside it.
struct WorkDef {
    QString name;
    QString statement;
};

const QVector<WorkDef> &workDefs()
{
    static const QVector<WorkDef> defs = [] {
        QVector<WorkDef> out;
        for (const QString &s : splitScript(readResource(QStringLiteral(":/schema/work_tables.sql")))) {
            // Statements that are not a CREATE TABLE are passed over, so anything else put into
            // this script reaches no work table.
            if (const auto t = db::parseCreateTable(s))
                out.push_back({t->name, s});
        }
        return out;
    }();
    return defs;
}

// A column a step adds is added once: over a company that has it already
// (the step run again) the statement is passed by, as an index made
// IF NOT EXISTS is.
bool addsExistingColumn(const QString &statement, const QSqlDatabase &db)
{
    // Both names are taken up to the next blank, and the word COLUMN is required: a step that
    // writes "ADD x" without it is not recognised and runs as it stands.
    static const QRegularExpression add(QStringLiteral(R"(^\s*ALTER\s+TABLE\s+(\S+)\s+ADD\s+COLUMN\s+(\S+))"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto m = add.match(statement);
    // For a table that db does not have the record is empty, so the statement is kept and its
    // error shows when it runs.
    return m.hasMatch() && db.record(m.captured(1)).contains(m.captured(2));
}

} // namespace

// The place in this list is the statement's number. A statement put in the middle shifts those
// behind it, and the numbers in first_run.order must then be shifted as well.
const QStringList &CompanyScript()
{
    static const QStringList script = splitScript(readResource(QStringLiteral(":/schema/company.sql")));
    return script;
}

const QVector<int> &RunOrder(Order order)
{
    // Creation order is simply 1 to the number of statements, so a statement added to the script
    // joins it by itself; the first run takes it only when its number is written into the order
    // file.
    static const QVector<int> creation = [] {
        QVector<int> o;
        for (int i = 1; i <= CompanyScript().size(); ++i)
            o << i;
        return o;
    }();
    static const QVector<int> firstRun = readOrder(readResource(QStringLiteral(":/schema/first_run.order")));
    return order == Order::FirstRun ? firstRun : creation;
}

QStringList CompanyStatements(Order order)
{
    QStringList out;
    const QStringList &script = CompanyScript();
    // Numbers count from 1 and the list from 0: an order of 3, 1 gives script.at(2), then
    // script.at(0). A number outside the script breaks the precondition of at().
    for (int n : RunOrder(order))
        out << script.at(n - 1);
    return out;
}

QVector<QStringList> CompanyEngineStatements(Order order, const db::DdlDialect &dialect)
{
    QVector<QStringList> out;
    for (const QString &s : CompanyStatements(order))
        out << dialect.translate(s);
    return out;
}

const QVector<QStringList> &UpgradeSteps()
{
    static const QVector<QStringList> steps = [] {
        QVector<QStringList> out;
        // The steps are found by asking for upgrade_1, upgrade_2 and so on until one is absent.
        // The numbers must have no gap: with 1, 2 and 4 present, the list ends after 2.
        for (int n = 1;; ++n) {
            const QString path = QStringLiteral(":/schema/upgrade_%1.sql").arg(n);
            // Needed here as well, because the existence of the file is asked before readResource
            // gets its turn.
            InitBuiltinResources();
            if (!QFile::exists(path))
                return out;
            out << splitScript(readResource(path));
        }
    }();
    return steps;
}

// A new upgrade file raises the version by itself; there is no separate number to keep in step.
int LatestVersion()
{
    return int(UpgradeSteps().size());
}

QStringList UpgradeStepSql(int n, const QSqlDatabase &db)
{
    const auto ddl = db::DdlDialect::forDriver(db.driverName());
    QStringList out;
    // An empty list means an unknown driver or a step number out of range, since a valid step
    // yields at least its version statement.
    if (!ddl || n < 1 || n > LatestVersion())
        return out;
    // The list is complete before its first statement runs, so columns are looked up as they were
    // before the step.
    for (const QString &s : UpgradeSteps().at(n - 1))
        if (!addsExistingColumn(s, db))
            out << ddl->translate(s);
    // Added even when the other statements were all passed by, so that the version still moves on.
    out << db::Dialect::forDriver(db.driverName()).setSchemaVersionStatement(n);
    return out;
}

int SchemaVersion(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    // A failed query and one without a row both give -1, which keeps an unreadable version apart
    // from version 0, where the upgrade begins at step 1.
    if (!q.exec(db::Dialect::forDriver(db.driverName()).schemaVersionQuery()) || !q.next())
        return -1;
    return q.value(0).toInt();
}

bool UpgradeCompany(QSqlDatabase db, const std::function<void()> &starting)
{
    static const QString step = QStringLiteral("UpgradeCompany");
    const int version = SchemaVersion(db);
    if (version < 0) {
        db::reportError(step, QStringLiteral("schema version unreadable"), db.databaseName());
        return false;
    }
    if (version >= LatestVersion())
        return true;
    if (starting)
        starting();
    // From version 2 with 4 as the latest, steps 3 and 4 run. If 4 fails, the database stays at 3
    // and the next call begins with 4.
    for (int n = version + 1; n <= LatestVersion(); ++n) {
        db::Transaction t(db);
        if (!t.isActive())
            return false;
        for (const QString &sql : UpgradeStepSql(n, db))
            if (!db::run(sql, step, db))
                return false;
        if (!t.commit())
            return false;
    }
    return true;
}

bool UpgradeOpenCompany(const std::function<void()> &starting)
{
    return UpgradeCompany(db::connection(), starting);
}

const QStringList &SystemScript()
{
    static const QStringList script = splitScript(readResource(QStringLiteral(":/schema/system.sql")));
    return script;
}

SystemDbResult WriteSystemDb(const QString &path, QString *error)
{
    auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return SystemDbResult::Failed;
    };
    if (QFileInfo::exists(path))
        return SystemDbResult::Existed;

    // Built beside the target and renamed into place: a rename never
    // replaces a file, so a database made meanwhile is never overwritten.
    const QString temp = leftovers::PartPath(path);
    // A part file left by a broken run would be opened as a database with tables in it, and the
    // script would then run over them.
    QFile::remove(temp);
    // A fresh name, because addDatabase replaces a connection that already has the name given.
    const QString connName = QStringLiteral("schema-system-") + QUuid::createUuid().toString(QUuid::Id128);
    QString problem;
    {
        // The connection and its query live only in this block: Qt wants no object using a
        // connection when removeDatabase is called for it.
        QSqlDatabase conn = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connName);
        conn.setDatabaseName(temp);
        if (!conn.open()) {
            problem = conn.lastError().text();
        } else {
            const auto dialect = db::DdlDialect::forDriver(conn.driverName());
            QSqlQuery q(conn);
            // One transaction around the whole script, which therefore must not begin or commit
            // one itself.
            QStringList statements{QStringLiteral("BEGIN IMMEDIATE")};
            for (const QString &s : SystemScript())
                statements << dialect->translate(s);
            statements << QStringLiteral("COMMIT");
            for (const QString &s : std::as_const(statements)) {
                // The first error ends the run before COMMIT, and the failing statement is added
                // to the message.
                if (!q.exec(s)) {
                    problem = q.lastError().text() + QStringLiteral("\r\r\n") + s;
                    break;
                }
            }
            q.finish();
            conn.close();
        }
    }
    QSqlDatabase::removeDatabase(connName);
    if (problem.isEmpty() && !QFile::rename(temp, path)) {
        // The rename failed but the target is there: someone else made the database in the
        // meantime. Theirs is kept and ours is thrown away, which is no failure.
        if (QFileInfo::exists(path)) {
            QFile::remove(temp);
            return SystemDbResult::Existed;
        }
        problem = QStringLiteral("cannot move %1 to %2").arg(temp, path);
    }
    if (!problem.isEmpty()) {
        QFile::remove(temp);
        return fail(problem);
    }
    return SystemDbResult::Created;
}

QStringList WorkTableNames()
{
    QStringList names;
    for (const WorkDef &d : workDefs())
        names << d.name;
    return names;
}

namespace {

// The neutral statement of a work table and the name it is created under.
std::optional<WorkDef> findWork(const QString &name)
{
    static const QRegularExpression lineTable(QStringLiteral(R"(^VTbl_\d+$)"));
    const bool isLineTable = lineTable.match(name).hasMatch();
    for (const WorkDef &d : workDefs()) {
        if (isLineTable && d.name == QLatin1String("%1")) {
            QString statement = d.statement;
            // For VTbl_12, "TABLE %1 " becomes "TABLE VTbl_12 ". The blanks are part of the
            // pattern, so the script must write exactly one on each side of %1.
            statement.replace(QStringLiteral("TABLE %1 "), QStringLiteral("TABLE ") + name + QLatin1Char(' '));
            return WorkDef{name, statement};
        }
        // Other names are compared without regard to case, and the caller gets the script's
        // spelling back.
        if (!isLineTable && d.name.compare(name, Qt::CaseInsensitive) == 0)
            return d;
    }
    return std::nullopt;
}

} // namespace

QStringList WorkTableSql(const QString &name, const QSqlDatabase &db, const QString &schemaName)
{
    const auto dialect = db::DdlDialect::forDriver(db.driverName());
    const auto def = findWork(name);
    if (!dialect || !def)
        return {};
    return dialect->translate(def->statement, schemaName);
}

bool RecreateWorkTable(const QString &name, QSqlDatabase db, const QString &schemaName)
{
    static const QString step = QStringLiteral("RecreateWorkTable");
    const auto dialect = db::DdlDialect::forDriver(db.driverName());
    const auto def = findWork(name);
    if (!dialect || !def) {
        // An unsupported driver ends here too, under the same message. Nothing has been dropped
        // yet.
        db::reportError(step, QStringLiteral("unknown work table"), name);
        return false;
    }
    db::Transaction t(db, schemaName);
    if (!t.isActive())
        return false;
    // The drop and the create take their name from the same definition, so both mean the same
    // table. A failure from here on returns before the commit.
    if (!db::run(dialect->dropTable(def->name, schemaName), step, db))
        return false;
    for (const QString &s : dialect->translate(def->statement, schemaName))
        if (!db::run(s, step, db))
            return false;
    return t.commit();
}

} // namespace schema
