// Customers' bank data (musteri_bilgileri, the data module's TMUS_BLG): the
// row "Kayıt Bul" moves to and the list report. The rules a row must keep
// are the data module's.
#pragma once

#include "platform/report/document.h"

#include <QString>

// The position, in key order, of the first row whose holder begins with
// prefix whatever its Turkish case; -1 when none does or the read failed.
int customerBankRowOf(const QString &prefix);

// The list report: one line per row in key order.
report::Document customerBankReport();
