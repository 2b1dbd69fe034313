// The cash recycle bin; see recycle_bin.h.
#include "cash/recycle_bin.h"

#include "books/books.h"
#include "core/money.h"
#include "core/sqlhelpers.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"


namespace recycle_bin {
namespace {

const QString kBin = QStringLiteral("kasa_silinen");

// The cash row a bin row becomes; false when it cannot be read.
bool cashRowOf(qint64 sn, const QDate &day, books::CashRow &row)
{
    // Both name lists run TL, DM, USD; the loop below relies on that to fill income and expense of
    // one currency under the same index.
    static const QString income[] = {QStringLiteral("GELIR_TL"), QStringLiteral("GELUR_DM"),
                                     QStringLiteral("GELIR_USD")};
    static const QString expense[] = {QStringLiteral("GIDER_TL"), QStringLiteral("GIDER_DM"),
                                      QStringLiteral("GIDER_USD")};
    db::Select q(QStringLiteral("SELECT TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, "
                                "GIDER_USD, ACIKLAMA, SIRA_NO FROM kasa_silinen WHERE SN = ?"),
                 {sn}, kBin);
    if (!q.next())
        return false;
    // The bin keeps no account link: CRHID stays 0.
    row.sn = sn;
    // TARIH is cut to its first ten characters so that a time part does not stop the parse:
    // "2024-03-05 00:00:00" becomes "2024-03-05".
    row.date = day.isValid() ? day
                             : QDate::fromString(q.value(QStringLiteral("TARIH")).toString().left(10), Qt::ISODate);
    row.type = q.value(QStringLiteral("TUR")).toString();
    for (size_t c = 0; c < 3; ++c) {
        row.income[c] = Money::fromVariant(q.value(income[c]));
        row.expense[c] = Money::fromVariant(q.value(expense[c]));
    }
    row.description = q.value(QStringLiteral("ACIKLAMA")).toString();
    row.documentNo = q.value(QStringLiteral("SIRA_NO")).toString();
    return true;
}

} // namespace

int count() { return RCRD_CNT(kBin, {}); }

bool restore(qint64 sn, const QDate &day)
{
    db::Transaction t;
    books::CashRow row;
    // The chain stops at the first step that fails. The bin row is therefore deleted only after
    // the cash row was inserted, and the commit is reached only after both; a failure anywhere
    // leads to the rollback below.
    if (t.isActive() && cashRowOf(sn, day, row)
        && books::insertCashRow(row, QStringLiteral("Kasam"), books::Texts::AsStored) >= 0
        && db::deleteRow(kBin, {QStringLiteral("SN"), sn}, db::Expect::One, kBin) && t.commit())
        return true;
    t.rollback();
    // The general message is left out when the transaction reports the row as gone.
    if (!t.rowGone())
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi."),
                           prompt::Icon::Error);
    return false;
}

bool remove(qint64 sn)
{
    // Expect::One ties the delete to exactly one row before the commit is reached; empty() below
    // sets no such expectation.
    db::Transaction t;
    return t.isActive() && db::deleteRow(kBin, {QStringLiteral("SN"), sn}, db::Expect::One, kBin) && t.commit();
}

bool empty()
{
    db::Transaction t;
    return t.isActive() && db::execute(QStringLiteral("DELETE FROM kasa_silinen"), {}, kBin)
           && t.commit();
}

} // namespace recycle_bin
