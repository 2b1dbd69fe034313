// The delete of a movement with its linked records; see movement_delete.h.
#include "accounts/movement_delete.h"

#include "books/books.h"
#include "core/applog.h"
#include "platform/db/ids.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QStringList>

#include <algorithm>

namespace movement_delete {

namespace {

// Deletes an account movement together with the rows that hang on it. readLinks takes the link
// columns of the row into a Links value, which the caller later hands to deleteWithLinks; that one
// collects the ids of all movements to go, removes record rows, postings and movements in one
// transaction, and writes its log lines last. Ids that depend on rows about to be deleted have to
// be read first, and every early return leaves the unit uncommitted.
const QString kStep = QStringLiteral("Tcari_hareket_sil_msg");

} // namespace

std::optional<Links> readLinks(qint64 id)
{
    db::Select rows(QStringLiteral("SELECT CAHAID, HAREKET_GRUP, KASA_ID, FATURA_ID, TAKS_OD_ID, VDL_ID, BANKA_ID "
                                   "FROM cari_hareketleri WHERE ID = ?"),
                    {id}, kStep);
    if (!rows || !rows.next())
        return std::nullopt;
    Links l;
    l.id = id;
    const auto column = [&rows](const char *name) { return rows.value(QString::fromLatin1(name)); };
    // A null link column converts to 0, which is why the delete tests links with "> 0".
    l.linkedId = column("CAHAID").toLongLong();
    l.groupId = column("HAREKET_GRUP").toLongLong();
    l.cashId = column("KASA_ID").toLongLong();
    l.invoiceId = column("FATURA_ID").toLongLong();
    l.paymentRef = column("TAKS_OD_ID").toLongLong();
    l.recordId = column("VDL_ID").toLongLong();
    l.bankId = column("BANKA_ID").toLongLong();
    // A second row for the same id makes the links ambiguous, so it counts as not found.
    if (rows.next())
        return std::nullopt;
    return l;
}

bool deleteWithLinks(const Links &l)
{
    // Declared outside the unit's block so that the lines outlive it and can be written after the
    // commit.
    QStringList log;
    {
        db::Transaction unit;
        if (!unit.isActive())
            return false;
        // Every movement that goes. Each table is read or written once,
        // whatever the number of payments: the books' link columns have no
        // index of their own.
        // The links were read before the question: the movement itself must
        // still be there.
        if (!books::deleteMovement(l.id, db::Expect::One, kStep))
            return false;
        // The movement's own row is gone, but its id stays in the list because its cash and bank
        // rows are looked up by it.
        QList<qint64> movements{l.id};
        // A movement heads a record when VDL_ID is its own id: id 40 with VDL_ID 40 is the head,
        // id 57 with VDL_ID 40 belongs to it.
        if (l.recordId == l.id) {
            // Every payment, whatever its kind: a payment left behind would
            // keep a posting nothing points to any more.
            const QString payments =
                QStringLiteral("SELECT ODEMEREF FROM cari_taksit_odemeler WHERE CHID = ?");
            // Has to run before deleteTermPayments: the subquery finds the payment movements
            // through the payment rows that call removes.
            const std::optional<QList<qint64>> paid = db::ids(
                QStringLiteral("SELECT ID FROM cari_hareketleri WHERE TAKS_OD_ID IN (%1) ORDER BY ID").arg(payments),
                {l.id}, kStep);
            if (!paid)
                return false;
            // A payment's cash rows are logged as they go.
            if (!paid->isEmpty()) {
                // DISTINCT gives one log line for a movement, even when it has several cash rows.
                const std::optional<QList<qint64>> cashPaid =
                    db::ids(QStringLiteral("SELECT DISTINCT CRHID FROM Kasam WHERE CRHID IN (SELECT ID FROM "
                                           "cari_hareketleri WHERE TAKS_OD_ID IN (%1)) ORDER BY CRHID")
                                .arg(payments),
                            {l.id}, kStep);
                if (!cashPaid)
                    return false;
                for (qint64 m : *cashPaid)
                    log << QStringLiteral("1:Delete from Kasam where CRHID = ") + QString::number(m);
            }
            movements += *paid;
            if (!books::deleteTermPayments(l.id, kStep) || !books::deleteInstalments(l.id, kStep)
                || !books::deleteTermHeader(l.id, db::Expect::Any, kStep))
                return false;
            // Picks up the record's remaining movements by VDL_ID; the head is already in the
            // list.
            const std::optional<QList<qint64>> lines = db::ids(
                QStringLiteral("SELECT ID FROM cari_hareketleri WHERE VDL_ID = ? AND ID <> ?"), {l.id, l.id}, kStep);
            if (!lines)
                return false;
            movements += *lines;
        } else if (l.recordId > 0) {
            if (!books::deleteTermPayment(l.paymentRef, db::Expect::Any, kStep))
                return false;
        }
        // A payment movement can be found both by its payment and by its record. unique drops only
        // neighbouring equals, hence the sort: 40, 57, 58, 57 becomes 40, 57, 58.
        std::sort(movements.begin(), movements.end());
        movements.erase(std::unique(movements.begin(), movements.end()), movements.end());
        if (!books::deleteCashRowsOfMovements(movements, kStep)
            || !books::deleteInvoiceBankRowsOfMovements(movements, kStep)
            || !books::deleteMovements(movements, kStep))
            return false;
        if (l.cashId > 0) {
            log << QStringLiteral("2:Delete from Kasam where SN = ") + QString::number(l.cashId);
            // The row may already have gone with the movement's cash rows above, so Expect::Any is
            // used; the bank row below is treated alike.
            if (!books::deleteCashRow(l.cashId, db::Expect::Any, kStep))
                return false;
        }
        if (l.bankId > 0 && !books::deleteBankRow(l.bankId, db::Expect::Any, kStep))
            return false;
        if (!unit.commit())
            return false;
    }
    for (const QString &line : std::as_const(log))
        WriteAppLog(line);
    return true;
}

} // namespace movement_delete
