// The delete of a movement with its linked records; see movement_delete.h.
#include "accounts/movement_delete.h"

#include "books/books.h"
#include "core/applog.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QSet>
#include <QStringList>
#include <QVector>

namespace movement_delete {

namespace {

const QString kStep = QStringLiteral("Tcari_hareket_sil_msg");

bool ids(const QString &sql, qint64 key, QVector<qint64> &out)
{
    db::Select rows(sql, {key}, kStep);
    if (!rows)
        return false;
    while (rows.next())
        out.append(rows.value(0).toLongLong());
    return true;
}

// The movement's rows in the books: those pointing back at it, by CRHID
// or as the invoice module's bank row. A payment's cash rows are logged.
bool deletePostings(qint64 movementId, bool payment, QStringList &log)
{
    const std::optional<qint64> cash =
        db::count(QStringLiteral("SELECT COUNT(*) FROM Kasam WHERE CRHID = ?"), {movementId}, kStep);
    if (!cash)
        return false;
    if (*cash > 0) {
        if (payment)
            log << QStringLiteral("1:Delete from Kasam where CRHID = ") + QString::number(movementId);
        if (!books::deleteCashRowsOfMovement(movementId, kStep))
            return false;
    }
    return books::deleteInvoiceBankRows(movementId, kStep);
}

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
    l.linkedId = rows.value(0).toLongLong();
    l.groupId = rows.value(1).toLongLong();
    l.cashId = rows.value(2).toLongLong();
    l.invoiceId = rows.value(3).toLongLong();
    l.paymentRef = rows.value(4).toLongLong();
    l.recordId = rows.value(5).toLongLong();
    l.bankId = rows.value(6).toLongLong();
    if (rows.next())
        return std::nullopt;
    return l;
}

bool deleteWithLinks(const Links &l)
{
    QStringList log;
    {
        db::Transaction unit;
        if (!unit.isActive())
            return false;
        // Every movement that goes, in the order the cascade meets them.
        QVector<qint64> movements;
        QSet<qint64> paymentMovements;
        if (l.recordId == l.id) {
            // Every payment, whatever its kind: a payment left behind would
            // keep a posting nothing points to any more.
            QVector<qint64> payments;
            if (!ids(QStringLiteral("SELECT ODEMEREF FROM cari_taksit_odemeler WHERE CHID = ? ORDER BY ODEMEREF"),
                     l.id, payments))
                return false;
            for (qint64 ref : payments) {
                const qsizetype before = movements.size();
                if (!ids(QStringLiteral("SELECT ID FROM cari_hareketleri WHERE TAKS_OD_ID = ? ORDER BY ID"), ref,
                         movements))
                    return false;
                for (qsizetype i = before; i < movements.size(); ++i)
                    paymentMovements.insert(movements[i]);
                if (!db::deleteRow(QStringLiteral("cari_taksit_odemeler"), {QStringLiteral("ODEMEREF"), ref},
                                      kStep))
                    return false;
            }
            if (!db::deleteRow(QStringLiteral("cari_taksitler"), {QStringLiteral("CHID"), l.id}, kStep)
                || !db::deleteRow(QStringLiteral("cari_hareketleri_araci"), {QStringLiteral("CHID"), l.id}, kStep)
                || !ids(QStringLiteral("SELECT ID FROM cari_hareketleri WHERE VDL_ID = ? ORDER BY ID"), l.id,
                        movements))
                return false;
        } else if (l.recordId > 0) {
            if (!db::deleteRow(QStringLiteral("cari_taksit_odemeler"), {QStringLiteral("ODEMEREF"), l.paymentRef},
                               kStep))
                return false;
        }
        if (!movements.contains(l.id))
            movements.append(l.id);

        QSet<qint64> done;
        for (qint64 id : std::as_const(movements)) {
            if (done.contains(id))
                continue;
            done.insert(id);
            if (!deletePostings(id, paymentMovements.contains(id), log) || !books::deleteMovement(id, kStep))
                return false;
        }
        if (l.cashId > 0) {
            log << QStringLiteral("2:Delete from Kasam where SN = ") + QString::number(l.cashId);
            if (!books::deleteCashRow(l.cashId, kStep))
                return false;
        }
        if (l.bankId > 0 && !books::deleteBankRow(l.bankId, kStep))
            return false;
        if (!unit.commit())
            return false;
    }
    for (const QString &line : std::as_const(log))
        WriteAppLog(line);
    return true;
}

} // namespace movement_delete
