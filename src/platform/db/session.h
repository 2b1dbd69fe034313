// The engine session: one connection that reaches the company's tables
// unqualified, the shared tables of the data root as sys.<name> and the
// run's own work tables as work.<name>.
//
// How the rest of the program uses it:
//   db::session().open(DbDir, TmpDir)     start-up / login: system.db + work
//   db::session().openCompany(CompanyDir())   after the company is chosen
//   db::session().createCompany(dir)      only company creation makes a file
//   QSqlQuery q(db::connection());        every statement of the program
//   db::readOnlyConnection()              statements typed by users: the
//                                         company and work tables, never
//                                         the shared users and rights
// Opening never creates a missing database file (only createCompany() and
// the work database do); a failed open returns false and lastError() says
// why, for the caller's error window (step "dbs.Open").
//
// Switching company reopens the connection: finish queries and models of
// the old company first. Work tables are always written work.<name>: a work
// table and a company table of the same name are one name to SQLite.
#pragma once

#include <QSqlDatabase>
#include <QString>

struct sqlite3;

namespace db {

class Dialect;

// The engine's own handle of a connection; nullptr when it is no SQLite one.
sqlite3 *engineHandle(const QSqlDatabase &db);
// Whether sql, compiled on db, would only read. True when it does not
// compile: the engine tells that error where the statement runs.
bool onlyReads(const QSqlDatabase &db, const QString &sql);

class Session {
public:
    // The name is the Qt connection name; the program uses the default one,
    // tests make a second session to play a second program.
    explicit Session(const QString &connectionName = QStringLiteral("norvan"));
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Opens dataRoot + "system.db" (must exist) and creates the work
    // database "work-<pid>.db" in tmpDir. Folders end with "/".
    bool open(const QString &dataRoot, const QString &tmpDir);
    // companyDir + "company.db" must exist.
    bool openCompany(const QString &companyDir);
    // Makes the folder and a new, empty companyDir + "company.db" (fails
    // when the file exists), then opens it as the company.
    bool createCompany(const QString &companyDir);
    void closeCompany();
    // Closes everything and removes the work database.
    void close();

    bool isOpen() const { return m_open; }
    bool hasCompany() const { return !m_companyPath.isEmpty(); }
    QString lastError() const { return m_lastError; }

    QSqlDatabase connection() const;
    // Read-only: the company and the work database, no statement can
    // change them. The shared database stays out of reach: it holds every
    // user's password digest.
    QSqlDatabase readOnlyConnection();

    QString systemDbPath() const { return m_systemPath; }
    QString companyDbPath() const { return m_companyPath; }
    QString workDbPath() const { return m_workPath; }
    const Dialect &dialect() const;

    // Makes a new, empty database file (WAL mode); false when it exists or
    // cannot be made. For the shared database of a fresh data root.
    static bool createDatabaseFile(const QString &path, QString *error = nullptr);

    // The SQLite library must be 3.35 or newer (RETURNING); empty when it is.
    static QString engineVersionProblem();

private:
    bool connectMain(const QString &mainPath);
    bool connectReadOnly();
    void dropConnection(const QString &name);
    bool fail(const QString &message);

    QString m_name;
    QString m_readOnlyName;
    QString m_systemPath;
    QString m_workPath;
    QString m_companyPath;
    QString m_lastError;
    bool m_open = false;
    bool m_readOnlyOpen = false;
};

// The program's session and its connections.
Session &session();
// The program's connection; on a thread given a reader, that reader.
QSqlDatabase connection();
// The connection db::connection() gives on this thread from now on (a
// reader the thread opened); empty: the session's again.
void setThreadConnection(const QString &name);
QSqlDatabase readOnlyConnection();
// A text column as an ORDER BY term in Turkish alphabetical order, in the
// session's engine's words.
QString turkishOrder(const QString &column);
// Lets the engine refresh the planner's statistics where this connection's
// statements showed a need, as SQLite advises before a connection closes and
// after a bulk change. The program never runs ANALYZE itself.
void optimize(const QSqlDatabase &db = {});
// The session dialect's exact amount of expr (Dialect::exactAmount), and
// its sum (Dialect::exactSum): whole ten-thousandths, NULL when no row has
// a value, Money::OutOfRangeRaw past 64 bits; wholeSum the same sum of
// numbers already whole (the kept day sums).
QString exactAmount(const QString &expr);
QString exactSum(const QString &expr);
QString wholeSum(const QString &expr);
// Dialect::wholeSumFrom: start plus the sum; NULL when no row has a value.
QString wholeSumFrom(const QString &start, const QString &expr);

// The files a connection reads: its main database and the shared and work
// databases attached to it. Empty main: an in-memory database no second
// connection can see.
struct ReaderFiles {
    QString main, sys, work;
    bool isValid() const { return !main.isEmpty(); }
};
ReaderFiles readerFiles(const QSqlDatabase &db);
// A read-only connection of this name to those files, for a reader beside
// the program's connection (under WAL it never blocks a writer). Only the
// thread that opens it may use it; closeReader() in that thread ends it.
bool openReader(const ReaderFiles &files, const QString &name);
void closeReader(const QString &name);

// Registers the program's SQL pieces on a SQLite connection: TR_UPPER(x),
// the collation TR_NOCASE, LIKE folding Turkish case ("kira" LIKE "KİRA%")
// and the exact sum (Dialect::exactSum). Done by the session on every
// connection it opens.
bool registerProgramFunctions(const QSqlDatabase &db);

} // namespace db
