// The engine session over Qt's SQLite driver.
#include "platform/db/session.h"

#include "platform/db/dialect.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/turkish.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <limits>

#include <sqlite3.h>

namespace db {

namespace {

constexpr int kBusyTimeoutMs = 10000;

QString connectOptions(bool readOnly)
{
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_URI").arg(kBusyTimeoutMs);
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    return options;
}

// A database file as the engine opens it. Mode "rw" never creates the file
// (it may have gone since it was checked, with a company deleted by another
// program), "rwc" may, "ro" only reads.
QString fileUri(const QString &path, const char *mode)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
           + QStringLiteral("?mode=") + QLatin1String(mode);
}

std::string_view textOf(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? std::string_view(p, sqlite3_value_bytes(v)) : std::string_view();
}

void trUpperFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string_view in = textOf(argv[0]);
    const QByteArray out = trUpper(QString::fromUtf8(in.data(), qsizetype(in.size()))).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// like(pattern, text[, escape]) — SQLite's argument order for "text LIKE pattern".
void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    char32_t escape = 0;
    if (argc == 3) {
        const QString esc = QString::fromUtf8(textOf(argv[2]).data(),
                                              qsizetype(textOf(argv[2]).size()));
        const QList<uint> ucs = esc.toUcs4();
        if (ucs.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = ucs.first();
    }
    sqlite3_result_int(ctx, trLikeUtf8(textOf(argv[0]), textOf(argv[1]), escape) ? 1 : 0);
}

// EXACT_SUM(x): the sum of whole numbers held in 128 bits, so that no
// number of rows makes the engine fail with "integer overflow"; a sum past
// 64 bits gives the smallest 64-bit integer, Money's no-figure value, and
// so does a sum with that value among its terms (a kept sum past 64 bits).
// NULL over no value, as SUM. It is a window function too (a running balance,
// EXACT_SUM(x) OVER (...)), and EXACT_SUM(x, start) adds start, the same on
// every row, once: a balance read from the end is the whole sum less the
// rows after it, and no arithmetic on a sum is left to the engine.
struct WideSum {
    __extension__ __int128 total;
    __extension__ __int128 start;
    sqlite3_int64 values;
    sqlite3_int64 noFigures;
};

constexpr sqlite3_int64 kNoFigure = std::numeric_limits<sqlite3_int64>::min();

void exactSumAdd(sqlite3_context *ctx, int argc, sqlite3_value **argv, int sign)
{
    auto *sum = static_cast<WideSum *>(sqlite3_aggregate_context(ctx, sizeof(WideSum)));
    if (!sum) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (argc == 2)
        sum->start = sqlite3_value_int64(argv[1]);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    const sqlite3_int64 value = sqlite3_value_int64(argv[0]);
    if (value == kNoFigure)
        sum->noFigures += sign;
    else
        sum->total += sign * __extension__ static_cast<__int128>(value);
    sum->values += sign;
}

void exactSumStep(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    exactSumAdd(ctx, argc, argv, 1);
}

void exactSumInverse(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    exactSumAdd(ctx, argc, argv, -1);
}

void exactSumValue(sqlite3_context *ctx)
{
    const auto *sum = static_cast<WideSum *>(sqlite3_aggregate_context(ctx, 0));
    if (!sum || sum->values == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto total = sum->start + sum->total;
    const bool fits = sum->noFigures == 0 && total > kNoFigure && total <= std::numeric_limits<sqlite3_int64>::max();
    sqlite3_result_int64(ctx, fits ? sqlite3_int64(total) : kNoFigure);
}

int trCollation(void *, int na, const void *a, int nb, const void *b)
{
    return trCompareUtf8(std::string_view(static_cast<const char *>(a), size_t(na)),
                         std::string_view(static_cast<const char *>(b), size_t(nb)));
}

// Statements typed by users may read what the connection attached, but
// may not attach other files (the shared database among them) or detach ours.
int readOnlyAuthorizer(void *, int action, const char *, const char *, const char *, const char *)
{
    return (action == SQLITE_ATTACH || action == SQLITE_DETACH) ? SQLITE_DENY : SQLITE_OK;
}

bool exec(const QSqlDatabase &db, const QString &sql, QString *error,
          const QVariant &bound = QVariant())
{
    QSqlQuery q(db);
    bool ok;
    if (bound.isValid()) {
        ok = q.prepare(sql);
        q.addBindValue(bound);
        ok = ok && q.exec();
    } else {
        ok = q.exec(sql);
    }
    if (!ok && error)
        *error = engineMessage(q.lastError()) + QStringLiteral("\r\r\n") + sql;
    return ok;
}

// Set as the program loads, before any connection. Each page cache would
// otherwise start with a bulk block of about 85 KB; a statement with a
// temporary table (UPDATE ... RETURNING, a sort) makes and frees one per
// run, and when that block sits at the top of the heap the C library hands
// it back to the system and faults it in again on every run, which made
// each record id cost milliseconds. Without it pages are taken one at a
// time as they are used.
[[maybe_unused]] const int kPageCacheConfigured =
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
// The engine's memory statistics, which nothing reads, take one lock for
// every allocation of every connection: a list's reader beside the window
// would make the window thread wait on it.
[[maybe_unused]] const int kMemoryStatisticsOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

QString missingFileMessage(const QString &path)
{
    return QStringLiteral("Veritabanı dosyası bulunamadı: ") + path;
}

} // namespace

sqlite3 *engineHandle(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

bool onlyReads(const QSqlDatabase &db, const QString &sql)
{
    sqlite3 *h = engineHandle(db);
    if (!h)
        return true;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK || !stmt) {
        sqlite3_finalize(stmt);
        return true;
    }
    const bool reads = sqlite3_stmt_readonly(stmt) != 0;
    sqlite3_finalize(stmt);
    return reads;
}

bool registerProgramFunctions(const QSqlDatabase &db)
{
    sqlite3 *h = engineHandle(db);
    if (!h)
        return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    const auto exactSum = [h, flags](int arguments) {
        return sqlite3_create_window_function(h, "EXACT_SUM", arguments, flags, nullptr, exactSumStep,
                                              exactSumValue, exactSumValue, exactSumInverse, nullptr)
               == SQLITE_OK;
    };
    return exactSum(1) && exactSum(2)
           && sqlite3_create_function_v2(h, "TR_UPPER", 1, flags, nullptr, trUpperFunction,
                                      nullptr, nullptr, nullptr) == SQLITE_OK
           && sqlite3_create_function_v2(h, "like", 2, flags, nullptr, likeFunction, nullptr,
                                         nullptr, nullptr) == SQLITE_OK
           && sqlite3_create_function_v2(h, "like", 3, flags, nullptr, likeFunction, nullptr,
                                         nullptr, nullptr) == SQLITE_OK
           && sqlite3_create_collation_v2(h, "TR_NOCASE", SQLITE_UTF8, nullptr, trCollation,
                                          nullptr) == SQLITE_OK;
}

Session::Session(const QString &connectionName)
    : m_name(connectionName)
    , m_readOnlyName(connectionName + QStringLiteral("-readonly"))
{
}

Session::~Session()
{
    close();
}

const Dialect &Session::dialect() const
{
    return Dialect::sqlite();
}

QString Session::engineVersionProblem()
{
    if (sqlite3_libversion_number() >= 3035000)
        return {};
    return QStringLiteral("SQLite kitaplığı çok eski (%1); en az 3.35 gerekli.")
        .arg(QString::fromLatin1(sqlite3_libversion()));
}

bool Session::fail(const QString &message)
{
    m_lastError = message;
    return false;
}

bool Session::open(const QString &dataRoot, const QString &tmpDir)
{
    close();
    m_lastError.clear();
    if (const QString problem = engineVersionProblem(); !problem.isEmpty())
        return fail(problem);
    const QString systemPath = dataRoot + QStringLiteral("system.db");
    if (!QFileInfo(systemPath).isFile())
        return fail(missingFileMessage(systemPath));
    if (!QDir().mkpath(tmpDir))
        return fail(QStringLiteral("Geçici klasör oluşturulamadı: ") + tmpDir);
    m_systemPath = systemPath;
    m_workPath = tmpDir + QStringLiteral("work-%1.db").arg(QCoreApplication::applicationPid());
    // A file left by an earlier run with the same process id is stale.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(m_workPath + QLatin1String(suffix));
    if (!connectMain(QString())) {
        const QString error = m_lastError;
        close();
        return fail(error);
    }
    m_open = true;
    return true;
}

bool Session::openCompany(const QString &companyDir)
{
    m_lastError.clear();
    if (!m_open && m_systemPath.isEmpty())
        return fail(QStringLiteral("Oturum açık değil."));
    const QString path = companyDir + QStringLiteral("company.db");
    if (!QFileInfo(path).isFile())
        return fail(missingFileMessage(path));
    if (Transaction::inProgress(connection()))
        return fail(QStringLiteral("Açık bir işlem varken şirket değiştirilemez."));
    const QString previous = m_companyPath;
    if (connectMain(path)) {
        m_companyPath = path;
        return true;
    }
    const QString error = m_lastError;
    connectMain(previous);  // back to what was open
    return fail(error);
}

bool Session::createCompany(const QString &companyDir)
{
    m_lastError.clear();
    const QString path = companyDir + QStringLiteral("company.db");
    if (!QDir().mkpath(companyDir))
        return fail(QStringLiteral("Klasör oluşturulamadı: ") + companyDir);
    QString error;
    if (!createDatabaseFile(path, &error))
        return fail(error);
    return openCompany(companyDir);
}

void Session::closeCompany()
{
    if (m_companyPath.isEmpty())
        return;
    m_companyPath.clear();
    connectMain(QString());
}

void Session::close()
{
    dropConnection(m_readOnlyName);
    m_readOnlyOpen = false;
    dropConnection(m_name);
    if (!m_workPath.isEmpty())
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(m_workPath + QLatin1String(suffix));
    m_open = false;
    m_systemPath.clear();
    m_workPath.clear();
    m_companyPath.clear();
}

void Session::dropConnection(const QString &name)
{
    if (name == m_name && QSqlDatabase::contains(name))
        if (const QSqlDatabase db = QSqlDatabase::database(name, false); db.isOpen())
            optimize(db);
    closeReader(name);
}

void closeReader(const QString &name)
{
    if (!QSqlDatabase::contains(name))
        return;
    forgetPreparedStatements(name);
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

ReaderFiles readerFiles(const QSqlDatabase &db)
{
    sqlite3 *h = engineHandle(db);
    const auto file = [h](const char *schema) {
        const char *name = h ? sqlite3_db_filename(h, schema) : nullptr;
        return name ? QString::fromUtf8(name) : QString();
    };
    return {file("main"), file("sys"), file("work")};
}

bool openReader(const ReaderFiles &files, const QString &name)
{
    if (!files.isValid())
        return false;
    closeReader(name);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(fileUri(files.main, "ro"));
        db.setConnectOptions(connectOptions(true));
        ok = db.open() && registerProgramFunctions(db);
        for (const auto &[schema, path] : {std::pair{QStringLiteral("sys"), files.sys},
                                           std::pair{QStringLiteral("work"), files.work}})
            if (ok && !path.isEmpty())
                ok = exec(db, Dialect::sqlite().attachStatement(schema), nullptr, fileUri(path, "ro"));
    }
    if (!ok)
        closeReader(name);
    return ok;
}

// The main connection: the company database as "main" (or an empty
// in-memory one before a company is chosen), with sys and work attached.
bool Session::connectMain(const QString &mainPath)
{
    dropConnection(m_readOnlyName);
    m_readOnlyOpen = false;
    dropConnection(m_name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(mainPath.isEmpty() ? QStringLiteral(":memory:") : fileUri(mainPath, "rw"));
    db.setConnectOptions(connectOptions(false));
    if (!db.open())
        return fail(engineMessage(db.lastError()) + QStringLiteral("\r\r\n")
                    + (mainPath.isEmpty() ? db.databaseName() : mainPath));
    if (!registerProgramFunctions(db))
        return fail(QStringLiteral("SQL işlevleri kaydedilemedi."));
    QString error;
    if (!QFileInfo(m_systemPath).isFile())
        return fail(missingFileMessage(m_systemPath));
    const Dialect &d = dialect();
    if (!exec(db, d.attachStatement(QStringLiteral("sys")), &error, fileUri(m_systemPath, "rw"))
        || !exec(db, d.attachStatement(QStringLiteral("work")), &error,
                 fileUri(m_workPath, "rwc")))
        return fail(error);
    QStringList pragmas = {QStringLiteral("PRAGMA sys.journal_mode=WAL"),
                           QStringLiteral("PRAGMA work.journal_mode=WAL"),
                           QStringLiteral("PRAGMA work.synchronous=OFF")};
    if (!mainPath.isEmpty())
        pragmas.prepend(QStringLiteral("PRAGMA main.journal_mode=WAL"));
    for (const QString &pragma : pragmas)
        if (!exec(db, pragma, &error))
            return fail(error);
    return true;
}

bool Session::connectReadOnly()
{
    dropConnection(m_readOnlyName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_readOnlyName);
    db.setDatabaseName(m_companyPath.isEmpty() ? QStringLiteral(":memory:")
                                               : fileUri(m_companyPath, "ro"));
    db.setConnectOptions(connectOptions(true));
    if (!db.open())
        return fail(engineMessage(db.lastError()));
    registerProgramFunctions(db);
    QString error;
    const Dialect &d = dialect();
    if (!exec(db, d.attachStatement(QStringLiteral("work")), &error, fileUri(m_workPath, "ro")))
        return fail(error);
    sqlite3_set_authorizer(engineHandle(db), readOnlyAuthorizer, nullptr);
    m_readOnlyOpen = true;
    return true;
}

QSqlDatabase Session::connection() const
{
    return QSqlDatabase::database(m_name, false);
}

QSqlDatabase Session::readOnlyConnection()
{
    if (!m_open)
        return QSqlDatabase();
    if (!m_readOnlyOpen && !connectReadOnly())
        return QSqlDatabase();
    return QSqlDatabase::database(m_readOnlyName, false);
}

bool Session::createDatabaseFile(const QString &path, QString *error)
{
    if (QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("Veritabanı dosyası zaten var: ") + path;
        return false;
    }
    sqlite3 *h = nullptr;
    const QByteArray native = QFile::encodeName(path);
    int rc = sqlite3_open_v2(native.constData(), &h,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(h, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && error)
        *error = QString::fromUtf8(sqlite3_errmsg(h)) + QStringLiteral("\r\r\n") + path;
    sqlite3_close(h);
    return rc == SQLITE_OK;
}

QString turkishOrder(const QString &column)
{
    return session().dialect().turkishOrder(column);
}

void optimize(const QSqlDatabase &db)
{
    // Advisory: a failure (a busy or read-only file) costs only the statistics.
    // The limit keeps the analysis to a sample of each index, as SQLite advises
    // (its engines before 3.46 read every row: 0.7 s after an import into a
    // book of a million stock movements).
    QSqlQuery q(db.isValid() ? db : connection());
    q.exec(QStringLiteral("PRAGMA analysis_limit = 400"));
    q.exec(QStringLiteral("PRAGMA optimize"));
}

QString exactAmount(const QString &expr)
{
    return session().dialect().exactAmount(expr);
}

QString exactSum(const QString &expr)
{
    return session().dialect().exactSum(expr);
}

QString wholeSum(const QString &expr)
{
    return session().dialect().wholeSum(expr);
}

QString wholeSumFrom(const QString &start, const QString &expr)
{
    return session().dialect().wholeSumFrom(start, expr);
}

Session &session()
{
    // Never destroyed: it is closed (and the work database removed) when
    // the application object goes, before Qt's SQL registry is torn down.
    static Session *instance = [] {
        auto *s = new Session;
        qAddPostRoutine([] { session().close(); });
        return s;
    }();
    return *instance;
}

namespace {
thread_local QString t_connection;
} // namespace

void setThreadConnection(const QString &name)
{
    t_connection = name;
}

QSqlDatabase connection()
{
    return t_connection.isEmpty() ? session().connection() : QSqlDatabase::database(t_connection, false);
}

QSqlDatabase readOnlyConnection()
{
    return session().readOnlyConnection();
}

} // namespace db
