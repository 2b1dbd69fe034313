// Shared statement helpers over the engine session.
#include "core/sqlhelpers.h"

#include "core/applog.h"
#include "core/sqlformat.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace {

// Builds SQL text from table names, field names and values, runs it on db::connection() and hands
// the results back as plain values, Money or ListEntries. Many of the helpers share execute, count
// or fieldValue, which pass the statement and a step name to db::run; others call exec themselves
// and handle failure in their own way. Names, conditions and value lists are spliced in as given,
// so callers must supply finished SQL for them. Failure values differ between helpers (-1, 0,
// empty or false), and where there is an ok flag it tells a failed statement from an empty result.
const QString CRLF = QStringLiteral("\r\n");

// A statement of several lines: each line ends with CR LF.
QString lines(const QStringList &parts)
{
    QString text;
    for (const QString &p : parts)
        text += p + CRLF;
    return text;
}

// The flag is optional for callers, so the null test sits here once.
void setOk(bool *ok, bool value)
{
    if (ok)
        *ok = value;
}

// The statement of a value list: each but the last followed by ",".
QStringList withCommas(const QStringList &values)
{
    QStringList out;
    // Comparing i + 1 with the size leaves the last value bare: a, b, c becomes "a,", "b,", "c".
    // An empty list gives an empty list.
    for (qsizetype i = 0; i < values.size(); ++i)
        out << (i + 1 < values.size() ? values[i] + QLatin1Char(',') : values[i]);
    return out;
}

bool execute(const QString &sql, const QString &step)
{
    QSqlQuery q(db::connection());
    return db::run(q, sql, step);
}

// Runs a count statement; the first field of its one row.
bool count(const QString &sql, const QString &step, int &n)
{
    QSqlQuery q(db::connection());
    // n keeps its old value when the statement fails, so a caller must check the result before
    // using it.
    if (!db::run(q, sql, step))
        return false;
    n = q.next() ? q.value(0).toInt() : 0;
    return true;
}

QString keyLiteral(const QString &KeyStr, int KeyInt)
{
    // The integer decides which key is used: KeyInt 12 gives 12 and ignores KeyStr, while KeyInt 0
    // with "A'1" gives 'A''1'. An integer key below 1 therefore cannot be looked up through this
    // function.
    return KeyInt < 1 ? SqlQuoted(KeyStr) : QString::number(KeyInt);
}

// The application log keeps the failed statement of the helpers that log.
void logFailure(const QString &step, const QSqlQuery &q, const QString &sql)
{
    WriteAppLog(step + QLatin1Char('>') + db::engineMessage(q.lastError()) + QStringLiteral("  ")
                + sql);
}

// Needs the very query that failed, since the message comes from its lastError. The result is
// always false, so a delete can report and return in one statement.
bool deleteFailed(const QString &step, const QSqlQuery &q)
{
    prompt::messageDlg(QStringLiteral("Hata Oluştu [") + step + QStringLiteral("] :\r\n\r\n")
                           + db::engineMessage(q.lastError()),
                       prompt::DlgType::Error, prompt::Ok);
    return false;
}

} // namespace

QString SqlOperator(int Op)
{
    // The spaces are part of the operator because filter joins it directly to the field name and
    // the literal. Like adds no wildcards; the value must bring its own. Other codes mean
    // equality.
    switch (Op) {
    case 1: return QStringLiteral(" != ");
    case 2: return QStringLiteral(" Like ");
    default: return QStringLiteral(" = ");
    }
}

// Values are SQL literals, already quoted where needed. Table T, fields "ID,AD" and values 1 and
// 'A' give "INSERT INTO T (ID,AD) VALUES( ", "1,", "'A'" and ");" on separate lines. Without a
// FieldList the values must follow the table's own column order.
bool InsertSQL(const QStringList &Values, const QString &Table, const QString &FieldList)
{
    QString head = QStringLiteral("INSERT INTO ") + Table;
    if (!FieldList.isEmpty())
        head += QStringLiteral(" (") + FieldList + QLatin1Char(')');
    head += QStringLiteral(" VALUES( ");
    return execute(lines(QStringList{head} + withCommas(Values) + QStringList{QStringLiteral(");")}),
                   QStringLiteral("InsertSQL"));
}

// Each entry of Values is a whole assignment such as "AD = 'x'", without a comma, since withCommas
// adds those. With no entries the SET clause would be empty and the statement invalid.
bool Update_SQL_(const QStringList &Values, const QString &Table, const QString &KeyField,
                 int KeyValue)
{
    const QString sql = lines(QStringList{QStringLiteral("UPDATE ") + Table + QStringLiteral(" SET")}
                              + withCommas(Values)
                              + QStringList{QStringLiteral("Where ") + KeyField
                                            + QStringLiteral(" = ") + QString::number(KeyValue)});
    return execute(sql, QStringLiteral("Update_SQL_"));
}

bool Update_SimpleSQL(const QString &SQL)
{
    return execute(SQL, QStringLiteral("Update_SimpleSQL"));
}

bool DELETE_RECORD_(const QString &Table, int ID, const QString &KeyField)
{
    QSqlQuery q(db::connection());
    // Success means that the statement ran: deleting an ID that no row has also returns true.
    if (q.exec(QStringLiteral("delete from ") + Table + QStringLiteral(" where ") + KeyField
               + QStringLiteral(" = ") + QString::number(ID)))
        return true;
    return deleteFailed(QStringLiteral("DELETE_RECORD_"), q);
}

// Deletes only rows that meet both conditions. Value2 is compared as quoted text, with inner
// apostrophes doubled by SqlQuoted.
bool DELETE_RECORD_(const QString &Table, int ID, const QString &KeyField,
                    const QString &KeyField2, const QString &Value2)
{
    QSqlQuery q(db::connection());
    if (q.exec(QStringLiteral("delete from ") + Table + QStringLiteral(" where (") + KeyField
               + QStringLiteral(" = ") + QString::number(ID) + QStringLiteral(") and ( ")
               + KeyField2 + QLatin1Char('=') + SqlQuoted(Value2) + QLatin1Char(')')))
        return true;
    return deleteFailed(QStringLiteral("DELETE_RECORD_"), q);
}

bool DELETE_ALL_OF_TMP_TABLE(const QString &Table)
{
    // Callers may name the table with a file ending: "Liste.DB" loses its last three characters
    // and becomes "Liste".
    const QString name = Table.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive)
                             ? Table.chopped(3)
                             : Table;
    // A table that does not exist in the work schema has nothing to empty, so this counts as
    // success and no error is shown.
    if (!db::tableExists(db::connection(), QStringLiteral("work"), name))
        return true;
    const QString sql = QStringLiteral("delete from work.") + name;
    const QString step = QStringLiteral("DELETE_ALL_OF_TMP_TABLE");
    QSqlQuery q(db::connection());
    if (q.exec(sql))
        return true;
    // The log entry keeps the full statement, which the message shown by deleteFailed does not
    // contain.
    logFailure(step, q, sql);
    return deleteFailed(step, q);
}

namespace {

// The first column of "<select> field FROM table WHERE key = literal" under
// step; nothing when the statement failed (ok false) or found no row.
std::optional<QVariant> fieldValue(const QString &select, const QString &Table, const QString &KeyField,
                                   const QString &literal, const QString &FieldName, const QString &step,
                                   bool *ok)
{
    const QString sql = select + FieldName + QStringLiteral(" FROM ") + Table + QStringLiteral(" WHERE ")
                        + KeyField + QStringLiteral(" = ") + literal;
    QSqlQuery q(db::connection());
    const bool good = db::run(q, sql, step);
    // ok reflects only whether the statement ran, so a query that finds no row sets it to true and
    // still returns nullopt.
    setOk(ok, good);
    if (!good || !q.next())
        return std::nullopt;
    return q.value(0);
}

} // namespace

Money GetFieldValueR(const QString &Table, const QString &KeyField, const QString &KeyStr,
                     int KeyInt, const QString &FieldName, bool *ok)
{
    const auto v = fieldValue(QStringLiteral("SELECT  "), Table, KeyField, keyLiteral(KeyStr, KeyInt),
                              FieldName, QStringLiteral("GetFieldValueR"), ok);
    // A missing row and a failed read both give a default Money; only ok separates them.
    return v ? Money::fromVariant(*v) : Money();
}

int GetFieldValueI(const QString &Table, const QString &KeyField, const QString &KeyStr,
                   int KeyInt, const QString &FieldName, bool *ok)
{
    const auto v = fieldValue(QStringLiteral("SELECT "), Table, KeyField, keyLiteral(KeyStr, KeyInt),
                              FieldName, QStringLiteral("GetFieldValueI"), ok);
    // A missing row or a failure gives -1, whereas a NULL field becomes 0 through toInt.
    return v ? v->toInt() : -1;
}

QString GetFieldValueS(const QString &Table, const QString &KeyField, int KeyInt,
                       const QString &FieldName, bool *ok)
{
    const auto v = fieldValue(QStringLiteral("SELECT "), Table, KeyField, QString::number(KeyInt),
                              FieldName, QStringLiteral("GetFieldValueS"), ok);
    // A missing row, a failure and a NULL or empty field all look like an empty string; ok singles
    // out the failure.
    return v ? v->toString() : QString();
}

namespace {

// Takes the value as a finished literal, which lets the text and integer overloads share it. Text
// "A'b" on field KOD of table T with Op 1 gives "SELECT COUNT(*) AS RECC FROM T WHERE KOD !=
// 'A''b'". A failure returns -1, so it cannot be mistaken for a count of 0.
int filter(const QString &literal, const QString &FieldName, const QString &Table, int Op,
           bool *ok)
{
    int n = 0;
    const bool good = count(QStringLiteral("SELECT COUNT(*) AS RECC FROM ") + Table
                                + QStringLiteral(" WHERE ") + FieldName + SqlOperator(Op) + literal,
                            QStringLiteral("SQLFILTER"), n);
    setOk(ok, good);
    return good ? n : -1;
}

} // namespace

int SQLFILTER(const QString &Value, const QString &FieldName, const QString &Table, int Op,
              bool *ok)
{
    return filter(SqlQuoted(Value), FieldName, Table, Op, ok);
}

int SQLFILTER(int Value, const QString &FieldName, const QString &Table, int Op, bool *ok)
{
    return filter(QString::number(Value), FieldName, Table, Op, ok);
}

// Where is the bare condition, as the keyword is added here. Unlike SQLFILTER, a failure returns
// 0, so a caller that must tell it from "no rows" has to pass ok.
int SQLFILTER3(const QString &Table, const QString &Where, bool *ok)
{
    const QString sql = QStringLiteral("SELECT COUNT(*) AS RECC FROM ") + Table
                        + QStringLiteral(" WHERE ") + Where;
    const QString step = QStringLiteral("SQLFILTER3");
    QSqlQuery q(db::connection());
    q.setForwardOnly(true);
    const bool good = q.exec(sql);
    setOk(ok, good);
    if (!good) {
        logFailure(step, q, sql);
        db::reportError(step, q.lastError(), sql);
        return 0;
    }
    return q.next() ? q.value(0).toInt() : 0;
}

int RCRD_CNT(const QString &Table, const QString &WhereLine, bool *ok)
{
    // WhereLine must carry its own WHERE keyword, since it is appended as a separate line
    // unchanged. Left empty, the whole table is counted.
    QStringList parts{QStringLiteral("SELECT COUNT(*) as RECCNT FROM ") + Table};
    if (!WhereLine.isEmpty())
        parts << WhereLine;
    int n = 0;
    const bool good = count(lines(parts), QStringLiteral("RCRD_CNT"), n);
    setOk(ok, good);
    return good ? n : 0;
}

bool GetLastKur(Money &USD, Money &EUR)
{
    // Both rates start at 1, so callers have usable values after a failure or when no rate is
    // stored.
    USD = Money::fromWhole(1);
    EUR = Money::fromWhole(1);
    const QString step = QStringLiteral("GetLastKur");
    int sn = 0;
    // On an empty table max(SN) is NULL and sn becomes 0. The second query then normally finds no
    // row, both rates stay 1 and the result is still true.
    if (!count(QStringLiteral("Select max(SN) as MAXSN from Para_Kuru"), step, sn))
        return false;
    QSqlQuery q(db::connection());
    if (!db::run(q, QStringLiteral("Select DM,USD from Para_Kuru Where SN = ") + QString::number(sn),
                 step))
        return false;
    if (q.next()) {
        // The EUR rate is stored in the column named DM.
        EUR = Money::fromVariant(q.value(QStringLiteral("DM")));
        USD = Money::fromVariant(q.value(QStringLiteral("USD")));
    }
    return true;
}

QString GetUserNameByID(int ID)
{
    db::Select q(lines({QStringLiteral("SELECT UserName FROM sys.Users"), QStringLiteral("WHERE USERID = :ID")}),
                 db::Select::ByName({{QStringLiteral(":ID"), ID}}), QStringLiteral("GetUserNameByID"));
    if (!q.next())
        return {};
    // The name has to be copied out before the next call to next() moves the query off this row.
    const QString name = q.value(0).toString();
    // A second row means the ID is not unique, and an empty name is returned rather than an
    // arbitrary one of them.
    return q.next() ? QString() : name;
}

bool HasRatesFor(const QDate &day)
{
    // A failed read is reported and counts as no rates: the caller then asks for them.
    const std::optional<qint64> n = db::count(QStringLiteral("SELECT COUNT(*) FROM Para_Kuru WHERE KAYIT_TARIHI = ?"),
                                              {day.toString(Qt::ISODate)}, QStringLiteral("HasRatesFor"));
    // An engaged optional holding 0 still means no rates, so both the optional and its value are
    // tested.
    return n && *n > 0;
}

// COUNT over a column skips its NULLs, while "*" counts every row. Where needs its own keyword or
// may be empty. Failure is told only by -1: nothing is logged or shown here.
int CountRecords(const QString &Table, const QString &Field, const QString &Where)
{
    QSqlQuery q(db::connection());
    const QString sql = QStringLiteral("SELECT COUNT(") + Field + QStringLiteral(") as RECCNT FROM ")
                        + Table + QLatin1Char(' ') + Where;
    if (!q.exec(sql) || !q.next())
        return -1;
    bool ok = false;
    const int n = q.value(0).toInt(&ok);
    return ok ? n : -1;
}

QStringList ReadItemsFromTable(const QString &Table, const QString &Field)
{
    QStringList out;
    QSqlQuery q(db::connection());
    // A failed read gives the same empty list as an empty table.
    if (!db::run(q, QStringLiteral("Select ") + Field + QStringLiteral(" from ") + Table
                        + QStringLiteral(" order by ") + Field,
                 QStringLiteral("FillItemsFromTable")))
        return out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

ListEntries ReadComboFromTable(const QString &Table, const QString &Field, const QString &Field2)
{
    ListEntries out;
    const QString columns = Field2.isEmpty() ? Field : Field + QLatin1Char(',') + Field2;
    QSqlQuery q(db::connection());
    if (!db::run(q, QStringLiteral("Select ") + columns + QStringLiteral(" from ") + Table
                        + QStringLiteral(" order by ") + Field,
                 QStringLiteral("FillComboFromTable")))
        return out;
    while (q.next())
        out.append({Field2.isEmpty() ? q.value(Field).toString()
                                     : q.value(Field).toString() + QLatin1Char('[') + q.value(Field2).toString()
                                           + QLatin1Char(']'),
                    {}});
    return out;
}

ListEntries ReadwwComboFromTable(const QString &Table, const QString &Field, bool Distinct,
                                 const QString &Field2, const QString &Where, const QString &OrderBy)
{
    ListEntries out;
    QString sql;
    // Distinct wins over Field2: the second column would make otherwise equal names distinct
    // again.
    const bool withValue = !Distinct && !Field2.isEmpty();
    // The alias gives the DISTINCT column its plain name back, which q.value(Field) needs below.
    // This branch sorts by Field and ignores OrderBy.
    if (Distinct)
        sql = QStringLiteral("Select DISTINCT(") + Field + QStringLiteral(") AS ") + Field
              + QStringLiteral(" FROM ") + Table + QLatin1Char(' ') + Where
              + QStringLiteral(" Order by ") + Field;
    else
        sql = QStringLiteral("Select ") + Field
              + (withValue ? QStringLiteral(", ") + Field2 : QString()) + QStringLiteral(" FROM ")
              + Table + QLatin1Char(' ') + Where + QStringLiteral(" Order by ")
              + (OrderBy.isEmpty() ? Field : OrderBy);
    QSqlQuery q(db::connection());
    if (!db::run(q, sql, QStringLiteral("FillwwComboFromTable")))
        return out;
    while (q.next()) {
        const QString name = q.value(Field).toString();
        // Without a second column the name serves as its own value, so an entry always carries
        // one.
        out.append({name, withValue ? q.value(Field2) : QVariant(name)});
    }
    return out;
}

ListEntries ReadDepoList(bool WithIDs, int DepoID)
{
    ListEntries out;
    QSqlQuery q(db::connection());
    if (!db::run(q, lines({QStringLiteral("SELECT GRP_ID, GRUPADI"), QStringLiteral("FROM depolar"),
                           QStringLiteral("ORDER BY ") + db::turkishOrder(QStringLiteral("GRUPADI"))}),
                 QStringLiteral("FillDepoCombo")))
        return out;
    while (q.next()) {
        const int id = q.value(QStringLiteral("GRP_ID")).toInt();
        const QString name = q.value(QStringLiteral("GRUPADI")).toString();
        // -2 is a special mode rather than an ID: every name gets a "#" and no value, and WithIDs
        // has no effect.
        if (DepoID == -2) {
            out.append({name + QLatin1Char('#'), {}});
            continue;
        }
        const ListEntry entry{name, WithIDs ? QVariant(id) : QVariant(name)};
        // The chosen warehouse moves to the front and the others keep their Turkish name order.
        // Sorted IDs 1, 2, 3 with DepoID 2 come out as 2, 1, 3; an ID that no row has leaves the
        // order alone.
        if (id == DepoID)
            out.prepend(entry);
        else
            out.append(entry);
    }
    return out;
}

ListEntries ReadIslemGruplari(const QString &ExcludeIDs)
{
    ListEntries out;
    // Only whole numbers reach the statement.
    QStringList ids;
    // "3, x,5" yields 3 and 5: spaces are trimmed, and parts that are not integers are dropped
    // without a message.
    for (const QString &part : ExcludeIDs.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const int id = part.trimmed().toInt(&isNumber);
        if (isNumber)
            ids << QString::number(id);
    }
    // With no IDs left the clause is a single space, since an empty NOT IN list would exclude
    // nothing anyway.
    const QString where = ids.isEmpty()
                              ? QStringLiteral(" ")
                              : QStringLiteral("WHERE GRP_ID NOT IN (") + ids.join(QLatin1Char(','))
                                    + QLatin1Char(')');
    QSqlQuery q(db::connection());
    if (!db::run(q, lines({QStringLiteral("SELECT GRP_ID, GRUPADI From islem_gruplari"), where,
                           QStringLiteral("Order By ") + db::turkishOrder(QStringLiteral("GRUPADI"))}),
                 QStringLiteral("FillIslemGruplari")))
        return out;
    while (q.next())
        out.append({q.value(QStringLiteral("GRUPADI")).toString(), q.value(QStringLiteral("GRP_ID"))});
    return out;
}
