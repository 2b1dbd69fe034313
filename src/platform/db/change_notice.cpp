// The change notice after commit; see change_notice.h.
#include "platform/db/change_notice.h"

#include "platform/db/session.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QRegularExpression>

#include <utility>

namespace db {

namespace {

// Per thread, like the units themselves: what each connection's open unit
// wrote so far, and what waits for the holds to end.
struct Pending {
    QHash<QString, Changes> units;
    int holds = 0;
    Changes held;
    const Dataset *writer = nullptr;  // WrittenBy
};

Pending &pending()
{
    thread_local Pending p;
    return p;
}

void tell(Changes changes)
{
    if (changes.isEmpty())
        return;
    Pending &p = pending();
    if (p.holds > 0) {
        p.held.add(changes);
        return;
    }
    emit changeNotifier().committed(changes);
}

QString tableKey(QString table)
{
    table = table.trimmed().toLower();
    table.remove(QLatin1Char('"'));
    table.remove(QLatin1Char('['));
    table.remove(QLatin1Char(']'));
    if (table.startsWith(QLatin1String("main.")))
        table.remove(0, 5);
    return table;
}

} // namespace

bool Changes::wrote(const QString &table) const
{
    return tables.contains(tableKey(table));
}

bool Changes::onlyBy(const Dataset *dataset) const
{
    return writers.size() == 1 && writers.contains(dataset);
}

void Changes::add(const Changes &other)
{
    tables.unite(other.tables);
    writers.unite(other.writers);
}

ChangeNotifier &changeNotifier()
{
    static ChangeNotifier notifier;
    return notifier;
}

QString writtenTable(const QString &sql)
{
    // A statement is parsed once; the helpers run the same texts again and again.
    thread_local QHash<QString, QString> parsed;
    if (const auto it = parsed.constFind(sql); it != parsed.cend())
        return *it;
    static const QRegularExpression write(
        QStringLiteral("^\\s*(?:INSERT(?:\\s+OR\\s+\\w+)?\\s+INTO|REPLACE\\s+INTO|UPDATE(?:\\s+OR\\s+\\w+)?"
                       "|DELETE\\s+FROM)\\s+((?:\"[^\"]+\"|\\[[^\\]]+\\]|[\\w$]+)(?:\\.(?:\"[^\"]+\"|[\\w$]+))?)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = write.match(sql);
    const QString table = m.hasMatch() ? tableKey(m.captured(1)) : QString();
    if (parsed.size() > 4096)
        parsed.clear();
    parsed.insert(sql, table);
    return table;
}

void recordWrite(const QString &table, const Dataset *writer, const QSqlDatabase &db)
{
    if (table.isEmpty())
        return;
    const QSqlDatabase on = db.isValid() ? db : connection();
    // Inside a unit the write joins its record in place: bulk work writes the
    // same few tables row after row.
    Changes single;
    Changes &c = Transaction::inProgress(on) ? pending().units[on.connectionName()] : single;
    c.tables.insert(tableKey(table));
    c.writers.insert(writer ? writer : pending().writer);
    if (&c == &single)
        tell(std::move(single));
}

WrittenBy::WrittenBy(const Dataset *dataset) : m_previous(std::exchange(pending().writer, dataset)) {}

WrittenBy::~WrittenBy() { pending().writer = m_previous; }

ChangeNoticeHold::ChangeNoticeHold() { ++pending().holds; }

ChangeNoticeHold::~ChangeNoticeHold()
{
    Pending &p = pending();
    if (--p.holds > 0)
        return;
    tell(std::exchange(p.held, {}));
}

void change_notice_detail::unitEnded(const QString &connectionName, bool committed)
{
    Changes c = pending().units.take(connectionName);
    if (committed)
        tell(std::move(c));
}

void change_notice_detail::writtenElsewhere(const QSet<QString> &tables)
{
    Changes c;
    for (const QString &table : tables)
        c.tables.insert(tableKey(table));
    c.writers.insert(nullptr);
    tell(std::move(c));
}

} // namespace db
