// The firm's bank accounts; see bank_accounts.h.
#include "cash/bank_accounts.h"

#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"


namespace bank_accounts {

// Builds account texts in two places that have to agree: joined here for a single account,
// concatenated in SQL for the sorted list, so a change of the separator belongs in both.
QString accountText(const QString &bank, const QString &branch)
{
    return bank + QStringLiteral(" / ") + branch;
}

QStringList accountTexts(bool *ok)
{
    QStringList texts;
    db::Select q(QStringLiteral("SELECT BANKA_ADI || ' / ' || SUBE_ADI AS HESAP "
                                "FROM Firma_Banka_Bilgileri ORDER BY ")
                     + db::turkishOrder(QStringLiteral("HESAP")),
                 {}, QStringLiteral("banka_secimi"));
    // Taken apart from the rows, so that an empty table is not mistaken for a failed query.
    const bool ran = bool(q);
    while (q.next())
        texts << q.value(0).toString();
    if (ok)
        *ok = ran;
    return texts;
}

void orderByName(db::Dataset &tanim)
{
    tanim.setOrderBy(QStringLiteral("ORDER BY ") + db::turkishOrder(QStringLiteral("BANKA_ADI")) + QStringLiteral(", ")
                     + db::turkishOrder(QStringLiteral("SUBE_ADI")));
}

} // namespace bank_accounts
