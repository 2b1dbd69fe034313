// The built-in database scripts: the statements that make a company
// database (with its seed rows), the shared tables of the data root and the
// work tables of a run. The scripts are kept once, in a neutral dialect, as
// resources; the engine's dialect turns each statement into what it runs.
// The company statements have two run orders, company creation and the
// first run, both kept as data beside the one script.
#pragma once

#include "platform/db/ddl.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

namespace schema {

enum class Order { CompanyCreation, FirstRun };

// The company statements in creation order (statement 1 first), neutral,
// with the seed date already written as the database's date literal.
const QStringList &CompanyScript();

// Statement numbers (1-based places in CompanyScript) in the run order.
const QVector<int> &RunOrder(Order order);

// The neutral company statements in the run order.
QStringList CompanyStatements(Order order);

// Every company statement in the run order, each as the engine's
// statements (a table brings its triggers).
QVector<QStringList> CompanyEngineStatements(Order order, const db::DdlDialect &dialect);

// The neutral statements of each upgrade step, step 1 first.
const QVector<QStringList> &UpgradeSteps();
int LatestVersion();

// The engine's statements of step n, the last of them recording version n;
// a column the step adds that db has already is passed by.
QStringList UpgradeStepSql(int n, const QSqlDatabase &db);

// The schema version of db's main database; -1 when it cannot be read.
int SchemaVersion(const QSqlDatabase &db);

// Runs the steps above the version of db's main database, each in a
// transaction of its own that also records its version, so that a failure
// keeps the steps before it. starting runs once before the first step (a
// busy window); a database at the latest version or a later one (made by a
// newer program) is left as it is. Failures reach the error window.
bool UpgradeCompany(QSqlDatabase db, const std::function<void()> &starting = {});
// The same on the company open on the program's connection.
bool UpgradeOpenCompany(const std::function<void()> &starting = {});

// The shared tables of the data root with their fixed rows (neutral).
const QStringList &SystemScript();

// Makes the shared database at path from SystemScript, only when no file is
// there yet: an existing database keeps its users and companies. Returns
// false (with the reason in *error) when the file could not be made; the
// half-made file is removed then.
enum class SystemDbResult { Created, Existed, Failed };
SystemDbResult WriteSystemDb(const QString &path, QString *error = nullptr);

// Names of the work tables that the script defines, as written there
// ("%1" is the line table of the offer and order editor).
QStringList WorkTableNames();

// The statements that create the work table name in the attached schema
// (default "work") with the dialect of db applied. A name "VTbl_<n>" gives
// the offer and order editor's line table. Empty for an unknown name.
QStringList WorkTableSql(const QString &name, const QSqlDatabase &db,
                         const QString &schemaName = QStringLiteral("work"));

// Drops and creates a work table in one transaction, so that a failure
// keeps the old table. Errors reach the error window with the step name.
bool RecreateWorkTable(const QString &name, QSqlDatabase db,
                       const QString &schemaName = QStringLiteral("work"));

} // namespace schema
