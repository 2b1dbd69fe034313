// Account balances for the popup, from the core's balance helpers.
#include "accounts/account_balance.h"

#include "core/balances.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"

#include <utility>

// Works out an account's debit, credit, balance and cheque risk for one currency. Without a start
// date a single helper fills all four; with one, movements and term records are summed separately
// and combined here. The marker function and the card panel's sums stand apart from that path.
bool accountBalance(qint32 rcn, qint16 currency, const QDate &from, const QDate &to, AccountBalance &b)
{
    b = {};
    if (from.isNull())
        return GetCariBakiyeDetay(rcn, currency, b.borc, b.alacak, b.bakiye, b.risk);
    QDate start = from;
    QDate end = to;
    if (end < start)
        std::swap(start, end);
    Money m1, m2, net, v1, v2;
    if (!GetCariDonemToplam(rcn, currency, m1, start, end, m2, net)
        || !GetCariTaksitToplam(rcn, currency, v1, start, end, v2, net))
        return false;
    b.borc = m1 + v1;
    b.alacak = m2 + v2;
    b.risk = v1 - v2;
    // Movements of 100 and 30 with cheques of 50 and 20 give debit 150, credit 50, risk 30 and
    // balance 100, which is again debit less credit.
    b.bakiye = (m1 - m2) + b.risk;
    return true;
}

QString balanceMarker(const Money &debit, const Money &credit)
{
    const std::optional<int> side = exact::sideOf(debit, credit);
    if (!side)
        return {};
    return *side > 0 ? QStringLiteral("-B-") : *side < 0 ? QStringLiteral("-A-") : QStringLiteral("-K-");
}

bool cardMovementSums(qint32 rcn, qint16 currency, Money &borc, Money &alacak)
{
    borc = alacak = Money();
    // The %1 stays open here and is filled twice below, with 1 for debit and 2 for credit.
    const QString side = QStringLiteral("CASE WHEN HAREKET_TURU = %1 THEN ") + db::exactAmount(QStringLiteral("TUTAR"))
                         + QStringLiteral(" END");
    db::Select row(QStringLiteral("SELECT %1 AS BORC, %2 AS ALACAK FROM cari_hareketleri "
                                  "WHERE (MRID = ?) AND (PTID = ?) AND (HAREKET_TURU IN (1, 2))")
                       .arg(db::wholeSum(side.arg(1)), db::wholeSum(side.arg(2))),
                   {rcn, currency}, QStringLiteral("bakiye_goster"));
    if (!row)
        return false;
    if (row.next()) {
        borc = Money::fromRaw(row.value(QStringLiteral("BORC")).toLongLong());
        alacak = Money::fromRaw(row.value(QStringLiteral("ALACAK")).toLongLong());
    }
    return true;
}
