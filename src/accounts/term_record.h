// One term record (a due-dated movement or an invoice with instalments)
// without a window: its header with the account, its totals, and the
// commands of its detail window on the instalments and the payments.
//
// Each command is one unit: a failure leaves every row as it was (the
// error window says why); the application log gets its lines after the
// commit. Removing a payment takes its movements and whatever they posted
// (cash rows by CRHID, the invoice module's bank rows), whatever the
// payment's kind; the instalment it paid is not restored.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>

#include <optional>

class DataModule;

namespace term_record {

// getTaksBlg2.
struct Header {
    qint64 recordId = 0;   // CHID (_chID1)
    qint32 accountId = 0;  // RCN (_cariID)
    QString accountCode, accountTitle, address1, address2, city, district, contact;
    int headerSide = 0;  // A_S
    int currency = 1;    // PTID
    int invoice = 0;     // FTR
};
// nullopt unless the header is there exactly once.
std::optional<Header> readHeader(qint64 recordId);

struct Totals {
    Money instalments;  // TATOP
    Money payments;     // ODTOP
};
std::optional<Totals> totals(qint64 recordId);
// caption + the amount in the currency's display mask + " " + its name.
QString totalText(const QString &caption, Money amount, int currency);

// One row of cari_taksit_odemeler.
struct Payment {
    qint64 ref = 0;
    QDate due;
    QDate paidOn;
    QString paidAt;
    Money amount;
    QString documentNo, description, description2;
    int currency = 1, kind = 0, side = 1, paymentKind = 0;
};
std::optional<Payment> readPayment(qint64 ref);

// The log codes of the three ways a payment goes; the detail window's
// unless a window names its own.
struct LogCodes {
    int remove = 3, restore = 4, removeAll = 5;
};

bool removePayment(qint64 ref, const LogCodes &codes = {});
bool removeAllPayments(qint64 recordId, const LogCodes &codes = {});
// "Gerial": the payment back among the instalments (its due date, amount,
// texts, currency, kind and side, NULL due staying NULL), then removed.
// False when nothing changed (the reason was shown).
bool restorePayment(const Header &header, qint64 ref, const LogCodes &codes = {});
bool deleteInstalment(qint64 ref);
bool deleteAllInstalments(qint64 recordId);

// getTaksBlg2, SQL_TAKS2, SQL_ODM2, SQL_ODM_T in the table data module.
void addTermRecordDatasets(DataModule &m);

} // namespace term_record
