// The term records and payments of a saved invoice without a window: the
// totals of its page, the term records deleted one or all, and a payment
// removed with its account movement and what that movement posted (the
// cash row by CRHID, the invoice bank row by "FTR" and MODUL_ID), or
// turned back into a term record. Each command is one unit; its log line
// is written after the commit.
#pragma once

#include "core/money.h"

#include <QString>

#include <optional>

class DataModule;

namespace invoices {

// SQL_TAKS and SQL_ODM (:ID the invoice), added to TDATA_TABLOLAR.
void addTermDatasets(DataModule &m);

struct TermTotals {
    Money instalments;  // TATOP
    Money payments;     // ODTOP
};
// Nothing after a failure.
std::optional<TermTotals> termTotals(qint32 chid);
// "TAKSİTLER Toplamı : 1.000,00 TL" and "ÖDEMELER Toplamı : ..." with the
// currency's display mask and symbol; nothing for a currency outside 1..3.
std::optional<std::pair<QString, QString>> termTotalsTexts(const TermTotals &totals, int currency);

bool deleteTermRecord(qint64 taksref);
bool deleteTermRecords(qint32 chid);

// Log codes of the application log line of a cash payment removed.
enum class PaymentLog { DeleteAll = 7, Return = 8, Delete = 9 };
bool removePayment(qint64 odemeref, PaymentLog log = PaymentLog::Delete);
// The payment as a term record of invoice chid again (its date, amount,
// document number, description, currency, kind and side), then removed.
// The failure message "\r\nTaksit kaydı geri alınamadı !" is shown here.
bool returnPayment(qint64 odemeref, qint32 chid, qint32 accountId);
// Every payment of invoice chid with their postings.
bool deleteAllPayments(qint32 chid);

} // namespace invoices
