// Statement runners with the shared failure report.
#include "platform/db/statement.h"

#include "platform/amount_range.h"
#include "platform/db/change_notice.h"
#include "platform/db/time_limit.h"
#include "platform/db/dialect.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlResult>

#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <vector>

namespace db {

namespace {

// Per thread (a connection belongs to the thread that made it), per
// connection name, per statement text.
using Statements = QHash<QString, std::shared_ptr<QSqlQuery>>;

QHash<QString, Statements> &statementCache()
{
    thread_local QHash<QString, Statements> cache;
    return cache;
}

QSqlDatabase orDefault(const QSqlDatabase &db)
{
    return db.isValid() ? db : connection();
}

} // namespace

QSqlQuery *preparedStatement(const QString &sql, const QSqlDatabase &db, QSqlError *error)
{
    Statements &statements = statementCache()[db.connectionName()];
    if (const auto it = statements.constFind(sql); it != statements.cend()) {
        // The same name may have been given to a new connection since.
        if ((*it)->driver() == db.driver())
            return it->get();
    }
    auto q = std::make_shared<QSqlQuery>(db);
    q->setForwardOnly(true);
    if (!q->prepare(sql)) {
        if (error)
            *error = q->lastError();
        statements.remove(sql);
        return nullptr;
    }
    statements.insert(sql, q);
    return q.get();
}

void forgetPreparedStatements(const QString &connectionName)
{
    statementCache().remove(connectionName);
}

namespace {

// The text of a statement, kept per thread, table, kind and column list:
// building it anew for every row cost as much as the engine's own insert.
template <typename Make>
QString keptText(const QString &table, const QStringList &kind, const Values &values, Make make)
{
    struct Entry {
        QStringList kind, columns;
        QString sql;
    };
    thread_local QHash<QString, std::vector<Entry>> cache;
    std::vector<Entry> &entries = cache[table];
    for (const Entry &e : entries) {
        if (e.columns.size() != values.size() || e.kind != kind)
            continue;
        qsizetype i = 0;
        bool same = true;
        for (auto it = values.cbegin(); same && it != values.cend(); ++it)
            same = e.columns[i++] == it->first;
        if (same)
            return e.sql;
    }
    Entry e{kind, {}, {}};
    for (const auto &[column, value] : values)
        e.columns << column;
    e.sql = make(e.columns);
    entries.push_back(e);
    return e.sql;
}

QString insertStatement(const QString &table, const Key &key, const Values &values)
{
    return keptText(table, {QStringLiteral("INSERT"), key.column}, values, [&](QStringList columns) {
        if (!key.column.isEmpty())
            columns.prepend(key.column);
        const QStringList marks(columns.size(), QStringLiteral("?"));
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    });
}

} // namespace

// An amount past its range reads as NaN; the engine would store it as NULL
// without a word, and a finite one past the range not as typed, so the write
// is refused, naming the column.
bool onlyNumbers(const Values &values, const QString &step)
{
    for (const auto &[column, value] : values) {
        if (value.typeId() == QMetaType::Double && !(std::fabs(value.toDouble()) < amount_range::MaxValue)) {
            reportError(step,
                        QSqlError(QString(), QStringLiteral("Tutar çok büyük: %1").arg(column),
                                  QSqlError::StatementError),
                        QString());
            return false;
        }
    }
    return true;
}

bool insertRow(const QString &table, const Key &key, const Values &values, const QString &step,
               const QSqlDatabase &db)
{
    if (!onlyNumbers(values, step))
        return false;
    QVariantList bound;
    bound.reserve(values.size() + 1);
    if (!key.column.isEmpty())
        bound << key.value;
    for (const auto &[column, value] : values)
        bound << value;
    return execute(insertStatement(table, key, values), bound, step, db);
}

bool expectRows(Expect expect, qint64 changed, const QString &table, const QSqlDatabase &db)
{
    if (expect == Expect::Any || changed == 1)
        return true;
    failForMissingRow(table, db);
    return false;
}

namespace {

// A write by key, narrowed by a condition of the program's own where given.
bool byKey(const QString &table, QString sql, const QString &condition, const QVariantList &bound, Expect expect,
           const QString &step, const QSqlDatabase &db)
{
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(condition);
    const std::optional<qint64> changed = changedRows(sql, bound, step, db);
    return changed && expectRows(expect, *changed, table, db);
}

// A line table marked after a save updates its rows one by one.
QString updateStatement(const QString &table, const Key &key, const QString &condition, const Values &values)
{
    return keptText(table, {QStringLiteral("UPDATE"), key.column, condition}, values, [&](const QStringList &columns) {
        QStringList set;
        for (const QString &column : columns)
            set << column + QStringLiteral(" = ?");
        QString sql =
            QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, set.join(QStringLiteral(", ")), key.column);
        if (!condition.isEmpty())
            sql += QStringLiteral(" AND (%1)").arg(condition);
        return sql;
    });
}

bool update(const QString &table, const Key &key, const QString &condition, Expect expect, const Values &values,
            const QString &step, const QSqlDatabase &db)
{
    if (!onlyNumbers(values, step))
        return false;
    QVariantList bound;
    bound.reserve(values.size() + 1);
    for (const auto &[column, value] : values)
        bound << value;
    bound << key.value;
    const std::optional<qint64> changed = changedRows(updateStatement(table, key, condition, values), bound, step, db);
    return changed && expectRows(expect, *changed, table, db);
}

bool remove(const QString &table, const Key &key, const QString &condition, Expect expect, const QString &step,
            const QSqlDatabase &db)
{
    return byKey(table, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, key.column), condition, {key.value},
                 expect, step, db);
}

} // namespace

bool updateRow(const QString &table, const Key &key, Expect expect, const Values &values, const QString &step,
               const QSqlDatabase &db)
{
    return update(table, key, QString(), expect, values, step, db);
}

bool markRow(const QString &table, const Key &key, const QString &stillFree, const Values &values,
             const QString &step, const QSqlDatabase &db)
{
    return update(table, key, stillFree, Expect::One, values, step, db);
}

bool deleteRow(const QString &table, const Key &key, Expect expect, const QString &step, const QSqlDatabase &db)
{
    return remove(table, key, QString(), expect, step, db);
}

bool deleteFreeRow(const QString &table, const Key &key, const QString &stillFree, const QString &step,
                   const QSqlDatabase &db)
{
    return remove(table, key, stillFree, Expect::One, step, db);
}

QString engineMessage(const QSqlError &error)
{
    const QString text = error.databaseText();
    return text.isEmpty() ? error.text() : text;
}

namespace {
thread_local KeptFailures *t_kept = nullptr;
} // namespace

void keepFailures(KeptFailures *kept)
{
    t_kept = kept;
}

void sayWarning(const QString &text)
{
    if (t_kept)
        t_kept->append({QString(), text});
    else
        prompt::messageDlg(text, prompt::DlgType::Warning);
}

void reportError(const QString &step, const QString &message, const QString &statement)
{
    const QString text = message + QStringLiteral("\r\r\n") + statement;
    if (t_kept)
        t_kept->append({step, text});
    else
        prompt::showError(step, text);
}

namespace {

// The folder of the database a failure concerns: the connection's company
// file when known, else the session's company, else its shared database.
QString databaseFolder(const QSqlDatabase &db)
{
    QString file;
    if (sqlite3 *handle = db.isValid() ? engineHandle(db) : nullptr)
        if (const char *name = sqlite3_db_filename(handle, "main"))
            file = QString::fromUtf8(name);
    if (file.isEmpty()) {
        const Session &s = session();
        file = s.companyDbPath().isEmpty() ? s.systemDbPath() : s.companyDbPath();
    }
    return file.isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(file).absolutePath());
}

// What the user can do something about, said in Turkish above the engine's
// English; empty for the failures only a developer can read.
QString causeInTurkish(const QSqlError &error, const QSqlDatabase &db)
{
    bool number = false;
    const int code = error.nativeErrorCode().toInt(&number) & 0xff;
    if (!number)
        return {};
    const char *cause = nullptr;
    switch (code) {
    case 8:  // SQLITE_READONLY
        cause = "Veri tabanına yazılamıyor: dosyası ya da klasörü salt okunur, ya da bu kullanıcının "
                "yazma izni yok.";
        break;
    case 13:  // SQLITE_FULL
        cause = "Veri tabanına yazılamıyor: diskte yer kalmadı.";
        break;
    case 10:  // SQLITE_IOERR
        cause = "Veri tabanı dosyası okunamadı ya da yazılamadı: disk ya da ağ bağlantısı hatası.";
        break;
    case 14:  // SQLITE_CANTOPEN
        cause = "Veri tabanı dosyası açılamadı: dosya yok ya da klasörüne erişilemiyor.";
        break;
    default: return {};
    }
    QString text = QString::fromUtf8(cause);
    if (const QString folder = databaseFolder(db); !folder.isEmpty())
        text += QStringLiteral("\r\nKlasör: ") + folder;
    return text;
}

// The error window of a statement that failed on db.
void reportFailure(const QString &step, const QSqlError &error, const QString &statement, const QSqlDatabase &db)
{
    const QString cause = causeInTurkish(error, db);
    reportError(step, cause.isEmpty() ? engineMessage(error) : cause + QStringLiteral("\r\n\r\n") + engineMessage(error),
                statement);
}

} // namespace

void reportError(const QString &step, const QSqlError &error, const QString &statement)
{
    // A statement a time limit stopped: its guard's owner tells the user.
    // (The guards are the window thread's; a background read keeps its own.)
    if (!t_kept && TimeLimit::anyStopped())
        return;
    reportFailure(step, error, statement, QSqlDatabase());
}

namespace {

// A statement run on a query of the program's connection is told as a write
// of its table; another connection's query is its own test's business.
void recordIfWrite(const QSqlQuery &q, const QString &sql)
{
    if (q.driver() == connection().driver())
        recordWrite(writtenTable(sql));
}

} // namespace

bool run(QSqlQuery &q, const QString &sql, const QString &step)
{
    q.setForwardOnly(true);
    if (q.exec(sql)) {
        recordIfWrite(q, sql);
        return true;
    }
    reportError(step, q.lastError(), sql);
    return false;
}

bool runPrepared(QSqlQuery &q, const QString &step)
{
    if (q.exec()) {
        recordIfWrite(q, q.lastQuery());
        return true;
    }
    reportError(step, q.lastError(), q.lastQuery());
    return false;
}

namespace {

// The engine's statement behind a prepared query; nullptr for another engine.
sqlite3_stmt *engineStatement(const QSqlQuery &q)
{
    const QVariant v = q.result() ? q.result()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt *const *>(v.constData());
}

// Binds the values the way the driver would (a null text is NULL); false
// for a kind of value left to the driver. Texts go in as UTF-8, the
// database's own encoding, held in texts until the statement has run.
bool bindDirectly(sqlite3_stmt *stmt, const QVariantList &bound, std::vector<QByteArray> &texts)
{
    if (sqlite3_bind_parameter_count(stmt) != bound.size())
        return false;
    for (int i = 0; i < int(bound.size()); ++i) {
        const QVariant &v = bound[i];
        int rc = SQLITE_OK;
        switch (v.typeId()) {
        case QMetaType::UnknownType: rc = sqlite3_bind_null(stmt, i + 1); break;
        case QMetaType::QString: {
            const QString &text = *static_cast<const QString *>(v.constData());
            if (text.isNull()) {
                rc = sqlite3_bind_null(stmt, i + 1);
            } else {
                texts.push_back(text.toUtf8());
                rc = sqlite3_bind_text(stmt, i + 1, texts.back().constData(), int(texts.back().size()), SQLITE_STATIC);
            }
            break;
        }
        case QMetaType::Int:
        case QMetaType::Bool:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar: rc = sqlite3_bind_int(stmt, i + 1, v.toInt()); break;
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Long: rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite3_bind_double(stmt, i + 1, v.toDouble()); break;
        default: return false;
        }
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

// The failure of a statement the engine stepped; the statement is readied
// for its next run.
QSqlError engineFailure(sqlite3_stmt *stmt)
{
    sqlite3 *handle = sqlite3_db_handle(stmt);
    const QSqlError failed(QString(), QString::fromUtf8(sqlite3_errmsg(handle)), QSqlError::StatementError,
                           QString::number(sqlite3_extended_errcode(handle)));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return failed;
}

// The engine's value of a column as the driver gives it: a NULL is a null
// text, a whole number 64-bit.
QVariant columnValue(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column)));
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    default:
        return QVariant(QString(static_cast<const QChar *>(sqlite3_column_text16(stmt, column)),
                                sqlite3_column_bytes16(stmt, column) / int(sizeof(QChar))));
    }
}

} // namespace

bool execute(const QString &sql, const QVariantList &bound, const QString &step, QSqlDatabase db)
{
    return changedRows(sql, bound, step, std::move(db)).has_value();
}

std::optional<qint64> changedRows(const QString &sql, const QVariantList &bound, const QString &step, QSqlDatabase db)
{
    db = orDefault(db);
    QSqlError error;
    QSqlQuery *q = preparedStatement(sql, db, &error);
    if (!q) {
        reportFailure(step, error, sql, db);
        return std::nullopt;
    }
    // The write path runs the engine's statement itself: the driver's
    // binding costs as much again as the engine's own work.
    if (sqlite3_stmt *stmt = engineStatement(*q)) {
        sqlite3_reset(stmt);
        std::vector<QByteArray> texts;
        texts.reserve(size_t(bound.size()));
        if (bindDirectly(stmt, bound, texts)) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
                const qint64 changed = sqlite3_changes64(sqlite3_db_handle(stmt));
                // The texts were lent, not copied: let go of them.
                sqlite3_reset(stmt);
                sqlite3_clear_bindings(stmt);
                recordWrite(writtenTable(sql), nullptr, db);
                return changed;
            }
            reportFailure(step, engineFailure(stmt), sql, db);
            return std::nullopt;
        }
        sqlite3_clear_bindings(stmt);
    }
    for (qsizetype i = 0; i < bound.size(); ++i)
        q->bindValue(int(i), bound[i]);
    if (!q->exec()) {
        reportFailure(step, q->lastError(), sql, db);
        q->finish();
        return std::nullopt;
    }
    const qint64 changed = q->numRowsAffected();
    q->finish();
    recordWrite(writtenTable(sql), nullptr, db);
    return changed;
}

namespace {

// A reading statement run with its values, before its first row; nullptr
// after the error window.
template <class Bind>
QSqlQuery *runSelect(const QString &sql, Bind bind, const QString &step, QSqlDatabase db)
{
    db = orDefault(db);
    QSqlError error;
    QSqlQuery *q = preparedStatement(sql, db, &error);
    if (!q) {
        reportFailure(step, error, sql, db);
        return nullptr;
    }
    bind(*q);
    if (q->exec())
        return q;
    reportFailure(step, q->lastError(), sql, db);
    q->finish();
    return nullptr;
}

QSqlQuery *runSelect(const QString &sql, const QVariantList &bound, const QString &step, QSqlDatabase db)
{
    return runSelect(
        sql,
        [&bound](QSqlQuery &q) {
            for (qsizetype i = 0; i < bound.size(); ++i)
                q.bindValue(int(i), bound[i]);
        },
        step, std::move(db));
}

} // namespace

std::optional<QVariant> value(const QString &sql, const QVariantList &bound, const QString &step, QSqlDatabase db)
{
    db = orDefault(db);
    // Run on the engine's statement as the writes are: bulk work asks one
    // value per row, and the driver's binding and row cache cost more than
    // the engine's lookup.
    QSqlError error;
    QSqlQuery *prepared = preparedStatement(sql, db, &error);
    if (!prepared) {
        reportFailure(step, error, sql, db);
        return std::nullopt;
    }
    if (sqlite3_stmt *stmt = engineStatement(*prepared); stmt && !prepared->isActive()) {
        sqlite3_reset(stmt);
        std::vector<QByteArray> texts;
        texts.reserve(size_t(bound.size()));
        if (bindDirectly(stmt, bound, texts)) {
            const int rc = sqlite3_step(stmt);
            const QVariant v = rc == SQLITE_ROW ? columnValue(stmt, 0) : QVariant();
            if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
                // A write's changes are all made by its first step.
                sqlite3_reset(stmt);
                sqlite3_clear_bindings(stmt);
                recordWrite(writtenTable(sql), nullptr, db);
                return v;
            }
            reportFailure(step, engineFailure(stmt), sql, db);
            return std::nullopt;
        }
        sqlite3_clear_bindings(stmt);
    }
    QSqlQuery *q = runSelect(sql, bound, step, db);
    if (!q)
        return std::nullopt;
    QVariant v = q->next() ? q->value(0) : QVariant();
    q->finish();
    recordWrite(writtenTable(sql), nullptr, db);
    return v;
}

std::optional<qint64> count(const QString &sql, const QVariantList &bound, const QString &step, QSqlDatabase db)
{
    const std::optional<QVariant> v = value(sql, bound, step, std::move(db));
    if (!v)
        return std::nullopt;
    return v->toLongLong();
}

namespace {

// The values of a statement's named parameters in the engine's order;
// nothing unless each is given and nothing else is (the driver's way then).
std::optional<QVariantList> inOrder(sqlite3_stmt *stmt, const QVariantMap &values)
{
    const int n = sqlite3_bind_parameter_count(stmt);
    if (n != values.size())
        return std::nullopt;
    QVariantList out;
    out.reserve(n);
    for (int i = 1; i <= n; ++i) {
        const char *name = sqlite3_bind_parameter_name(stmt, i);
        const auto it = name ? values.constFind(QString::fromUtf8(name)) : values.cend();
        if (it == values.cend())
            return std::nullopt;
        out << *it;
    }
    return out;
}

} // namespace

bool Select::stepFirst(QSqlQuery *q, const QVariantList &values, const QString &sql, const QSqlDatabase &db)
{
    sqlite3_stmt *stmt = engineStatement(*q);
    if (!stmt || q->isActive())
        return false;
    sqlite3_reset(stmt);
    if (!bindDirectly(stmt, values, m_texts)) {
        sqlite3_clear_bindings(stmt);
        m_texts.clear();
        return false;
    }
    // The first row is stepped at once, as the driver does, so that a
    // failing statement is told here and never read as one without rows.
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        reportFailure(m_step, engineFailure(stmt), sql, db);
        m_texts.clear();
        return true;
    }
    m_q = q;
    m_stmt = stmt;
    m_row = rc == SQLITE_ROW ? Row::First : Row::None;
    return true;
}

Select::Select(const QString &sql, const QVariantList &bound, const QString &step, QSqlDatabase db) : m_step(step)
{
    db = orDefault(db);
    QSqlError error;
    QSqlQuery *q = preparedStatement(sql, db, &error);
    if (!q)
        reportFailure(step, error, sql, db);
    else if (!stepFirst(q, bound, sql, db))
        m_q = runSelect(sql, bound, step, db);
}

Select::Select(const QString &sql, const ByName &bound, const QString &step, QSqlDatabase db) : m_step(step)
{
    db = orDefault(db);
    QSqlError error;
    QSqlQuery *q = preparedStatement(sql, db, &error);
    if (!q) {
        reportFailure(step, error, sql, db);
        return;
    }
    sqlite3_stmt *stmt = engineStatement(*q);
    if (const auto values = stmt ? inOrder(stmt, bound.values) : std::nullopt;
        values && stepFirst(q, *values, sql, db))
        return;
    m_q = runSelect(
        sql,
        [&bound](QSqlQuery &q) {
            for (auto it = bound.values.cbegin(); it != bound.values.cend(); ++it)
                q.bindValue(it.key(), it.value());
        },
        step, db);
}

Select::~Select()
{
    close();
}

Select &Select::operator=(Select &&other) noexcept
{
    if (this != &other) {
        close();
        m_q = std::exchange(other.m_q, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_texts = std::exchange(other.m_texts, {});
        m_row = std::exchange(other.m_row, Row::None);
        m_step = std::move(other.m_step);
        m_columns = std::exchange(other.m_columns, {});
        m_record = std::exchange(other.m_record, std::nullopt);
    }
    return *this;
}

void Select::close()
{
    if (m_stmt) {
        // The texts were lent, not copied: let go of them.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        m_texts.clear();
        m_stmt = nullptr;
    } else if (m_q) {
        m_q->finish();
    }
    m_q = nullptr;
    m_row = Row::None;
}

bool Select::next()
{
    if (!m_stmt)
        return m_q && m_q->next();
    switch (m_row) {
    case Row::First:
        m_row = Row::Current;
        return true;
    case Row::None:
        return false;
    case Row::Current:
        break;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    m_row = Row::None;
    if (rc != SQLITE_DONE)
        reportError(m_step, engineFailure(m_stmt), QString::fromUtf8(sqlite3_sql(m_stmt)));
    return false;
}

QVariant Select::value(int column) const
{
    if (!m_stmt)
        return m_q ? m_q->value(column) : QVariant();
    return m_row == Row::Current && column >= 0 && column < sqlite3_column_count(m_stmt) ? columnValue(m_stmt, column)
                                                                                         : QVariant();
}

namespace {

// The columns of a statement stepped past the driver, named as the driver
// names them; kept in names once found.
const QSqlRecord &columnNames(sqlite3_stmt *stmt, std::optional<QSqlRecord> &names)
{
    if (!names) {
        const auto text = [](const void *t) { return QString(static_cast<const QChar *>(t)).remove(QLatin1Char('"')); };
        QSqlRecord r;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            r.append(QSqlField(text(sqlite3_column_name16(stmt, i)), QMetaType(),
                               text(sqlite3_column_table_name16(stmt, i))));
        names = r;
    }
    return *names;
}

} // namespace

QSqlRecord Select::record() const
{
    if (!m_stmt)
        return m_q ? m_q->record() : QSqlRecord();
    // With the current row's values, as the driver gives it.
    QSqlRecord r = columnNames(m_stmt, m_record);
    if (m_row == Row::Current)
        for (int i = 0; i < r.count(); ++i)
            r.setValue(i, columnValue(m_stmt, i));
    return r;
}

QVariant Select::value(const QString &name) const
{
    if (!m_q)
        return {};
    auto found = m_columns.constFind(name);
    if (found == m_columns.cend())
        found = m_columns.insert(name, m_stmt ? columnNames(m_stmt, m_record).indexOf(name) : m_q->record().indexOf(name));
    const int column = *found;
    if (column < 0) {
        qCritical().noquote() << QStringLiteral("The statement has no column \"%1\": %2")
                                     .arg(name, m_stmt ? QString::fromUtf8(sqlite3_sql(m_stmt)) : m_q->lastQuery());
        return {};
    }
    return value(column);
}

QString likePattern(const QString &typed, Match match)
{
    QString pattern;
    pattern.reserve(typed.size() + 4);
    if (match != Match::Prefix)
        pattern += QLatin1Char('%');
    for (const QChar c : typed) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    if (match != Match::Suffix)
        pattern += QLatin1Char('%');
    return pattern;
}

QString likeCondition(const QString &column, const QString &placeholder)
{
    return column + QStringLiteral(" LIKE ") + placeholder + QStringLiteral(" ESCAPE '\\'");
}

bool run(const QString &sql, const QString &step, const QSqlDatabase &db)
{
    QSqlQuery q(db);
    return run(q, sql, step);
}

bool tableExists(const QSqlDatabase &db, const QString &schema, const QString &table)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(Dialect::forDriver(db.driverName()).tableExistsStatement(schema));
    q.addBindValue(table);
    return q.exec() && q.next() && q.value(0).toInt() > 0;
}

} // namespace db
