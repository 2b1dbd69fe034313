// Counter tables read and advanced atomically with UPDATE ... RETURNING.
#include "core/recid.h"

#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/prompt.h"

#include <QSqlQuery>

namespace {

QSqlDatabase orDefault(const QSqlDatabase &db)
{
    return db.isValid() ? db : db::connection();
}

const QString kNoRow = QStringLiteral("Sayaç tablosunda kayıt yok.");

// An empty counter value counts as 0, as it reads: NULL + 1 would hand out
// the id 0 on every call.
const QString kNext = QStringLiteral(" SET REC_ID = COALESCE(REC_ID, 0) + 1 RETURNING REC_ID");
const QString kNextBy = QStringLiteral(" SET REC_ID = COALESCE(REC_ID, 0) + ? RETURNING REC_ID");

// Runs a statement that must give one row and reads its first field.
bool oneValue(const QSqlDatabase &db, const QString &sql, const QString &step, int &value)
{
    QSqlQuery q(db);
    if (!db::run(q, sql, step))
        return false;
    if (!q.next()) {
        db::reportError(step, kNoRow, sql);
        return false;
    }
    value = q.value(0).toInt();
    q.finish();  // a stepped write statement would keep the transaction busy
    return true;
}

// The counter's value after the statement advanced it; -1 after its error.
int advance(const QString &sql, const QVariantList &bound, const QSqlDatabase &db)
{
    const QString step = QStringLiteral("GetRecID");
    const std::optional<QVariant> last = db::value(sql, bound, step, orDefault(db));
    if (!last)
        return -1;
    if (!last->isValid()) {
        db::reportError(step, kNoRow, sql);
        return -1;
    }
    return last->toInt();
}

} // namespace

// The statement is prepared once per connection and run on the engine's
// own statement: preparing it anew took most of the time of an id.
int GetRecID(const QString &CounterTable, QSqlDatabase db)
{
    return advance(QStringLiteral("UPDATE ") + CounterTable + kNext, {}, db);
}

int GetRecIDs(const QString &CounterTable, int count, QSqlDatabase db)
{
    const int last = advance(QStringLiteral("UPDATE ") + CounterTable + kNextBy, {count}, db);
    return last < 0 ? -1 : last - count + 1;
}

int GetFaturaNumarasi(int Value, int Mode, bool Irsaliye, QSqlDatabase db)
{
    db = orDefault(db);
    const QString table = Irsaliye ? QStringLiteral("irsaliye_numara")
                                   : QStringLiteral("fatura_numara");
    const QString step = QStringLiteral("GetFaturaNumarasi");
    int n = -1;
    if (Mode == 1) {
        const QString sql = QStringLiteral("Update ") + table + QStringLiteral(" SET REC_ID = ")
                            + QString::number(Value);
        QSqlQuery q(db);
        if (!db::run(q, sql, step))
            return -1;
        if (q.numRowsAffected() < 1) {
            db::reportError(step, kNoRow, sql);
            return -1;
        }
        return Value;
    }
    if (Value == 1) {
        const QString sql = QStringLiteral("Update ") + table + kNext;
        return oneValue(db, sql, step, n) ? n : -1;
    }
    const QString sql = QStringLiteral("Select REC_ID from ") + table;
    if (!oneValue(db, sql, step, n))
        return -1;
    return Value == 0 ? n : 0;
}

int GetRecordIDValue(const QString &Table, bool *ok)
{
    int n = 0;
    const bool good = oneValue(db::connection(), QStringLiteral("SELECT REC_ID FROM ") + Table,
                               QStringLiteral("GetRecordIDValue"), n);
    if (ok)
        *ok = good;
    return good ? n : 0;
}

void GetLastRecordInf(const QString &Table, const QString &FieldA, const QString &FieldB,
                      const QString &KeyField, QString &ValA, QString &ValB)
{
    const int n = GetRecordIDValue(QStringLiteral("ref_") + Table);
    const QString sql = QStringLiteral("SELECT ") + FieldA + QStringLiteral(", ") + FieldB
                        + QStringLiteral(" FROM ") + Table + QStringLiteral(" Where ") + KeyField
                        + QStringLiteral(" = ") + QString::number(n);
    QSqlQuery q(db::connection());
    if (!db::run(q, sql, QStringLiteral("GetLastRecordInf")))
        return;
    if (q.next()) {
        ValA = q.value(FieldA).toString();
        ValB = q.value(FieldB).toString();
    } else {
        ValA.clear();
        ValB.clear();
    }
}

qint64 takeRecId(const QString &CounterTable, const QString &failure)
{
    const int id = GetRecID(CounterTable);
    if (id < 0)
        prompt::messageBox(QStringLiteral("Dikkat"), failure, prompt::Icon::Error);
    return id;
}
