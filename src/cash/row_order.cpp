// The order of a cash-book day; see row_order.h.
#include "cash/row_order.h"

#include "books/books.h"
#include "core/recid.h"
#include "core/rights.h"
#include "platform/db/ids.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"


namespace row_order {
namespace {

// Reorders cash entries by giving them other ids inside one transaction per command. Each command
// checks a right, opens the transaction, renumbers through books::renumberCashRow() and commits
// last; a return before that leaves the commit undone, so no half-finished order stays.
const QString kStep = QStringLiteral("Kasa sıralama");

bool permitted(bool right)
{
    // The refusal is told here, so the commands return without a message of their own.
    if (!right)
        prompt::messageDlg(QStringLiteral("\r\nYetkiniz Yetersiz !"), prompt::DlgType::Warning, prompt::Ok);
    return right;
}

// The entry with id from takes id to, links included. The caller holds a unit.
bool renumber(qint64 from, qint64 to)
{
    return books::renumberCashRow(from, to, kStep);
}

bool exists(qint64 sn)
{
    // A failed query and a missing row both come out as false.
    const std::optional<QVariant> row = db::value(QStringLiteral("SELECT 1 FROM Kasam WHERE SN = ?"), {sn}, kStep);
    return row && row->isValid();
}

// A free id for the moment of the swap: below every real one.
qint64 parkingId()
{
    const std::optional<QVariant> id =
        db::value(QStringLiteral("SELECT min(0, coalesce(min(SN), 0)) - 1 FROM Kasam"), {}, kStep);
    return id ? id->toLongLong() : 0;
}

} // namespace

bool swapEntries(qint64 snA, qint64 snB)
{
    if (snA == snB || !permitted(Rights_kasa.Updx))
        return false;
    db::Transaction t;
    if (!t.isActive() || !exists(snA) || !exists(snB))
        return false;
    const qint64 parked = parkingId();
    // Two rows cannot hold one id at once, hence the detour: for 10 and 11 the steps are 10 to -1,
    // 11 to 10, -1 to 11.
    if (parked >= 0 || !renumber(snA, parked) || !renumber(snB, snA) || !renumber(parked, snB))
        return false;
    return t.commit();
}

bool moveToEnd(qint64 sn)
{
    if (!permitted(Rights_kasa.Insx))
        return false;
    db::Transaction t;
    if (!t.isActive() || !exists(sn))
        return false;
    const int id = GetRecID(QStringLiteral("ref_Kasam"));
    if (id < 0 || !renumber(sn, id))
        return false;
    return t.commit();
}

int groupExpenses(const QDate &day)
{
    if (!permitted(Rights_kasa.Insx))
        return -1;
    db::Transaction t;
    if (!t.isActive())
        return -1;
    // The ids are collected before the first move, so an entry that has moved is not met again
    // under its new id.
    const std::optional<QList<qint64>> expenses =
        db::ids(QStringLiteral("SELECT SN FROM Kasam WHERE TARIH = ?"
                               " AND (coalesce(GIDER_TL, 0) <> 0 OR coalesce(GIDER_DM, 0) <> 0"
                               " OR coalesce(GIDER_USD, 0) <> 0) ORDER BY SN"),
                {day}, kStep);
    if (!expenses)
        return -1;
    // Going up in SN while drawing new ids keeps the expenses in their relative order.
    for (const qint64 sn : *expenses) {
        const int id = GetRecID(QStringLiteral("ref_Kasam"));
        if (id < 0 || !renumber(sn, id))
            return -1;
    }
    return t.commit() ? int(expenses->size()) : -1;
}

} // namespace row_order
