// What the personnel reports and the range totals read: the payment types
// in use, the sums per type over a date range, and the payment table
// (work table pers_ozetrapor, the data module's TPERS_OZETRAP).
#pragma once

#include "core/money.h"
#include "personnel/period.h"

#include <QStringList>

#include <optional>

namespace db {
class Dataset;
}

namespace personnel {

// The types of all payments of all employees, in Turkish order.
std::optional<QStringList> paymentTypesInUse();

// "Özel Toplam": a line per type (in the order given) with its sum over the
// range, a rule, and "TOPLAM -> " with the total; only the card's payments
// when cardSn is given. Nothing after the error window.
std::optional<QString> rangeTotalsText(const QStringList &types, const Period &range, std::optional<int> cardSn);

// The payment table filled anew, one row per card in card order: with
// allDetails every payment and the past balances, else only the payments
// of the calendar month of today (past balances 0). Its amounts, the amount
// due ODENECEK among them, are kept in whole ten-thousandths: (MAASI +
// GALACAK) - (ODENEN_AVANS + ODENEN_MAAS + DIGER_KESINTI + GBORC).
bool fillPaymentTable(bool allDetails);
// Marks the payment table's amounts on a dataset over it.
void markPaymentTableSums(db::Dataset &table);

} // namespace personnel
