// One account's debit, credit, balance and cheque risk in one currency, over
// all time or a period, as the balance popup shows them: movements and the
// customer and firm cheques of its term records.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>

struct AccountBalance {
    Money borc;
    Money alacak;
    Money bakiye;
    Money risk;  // the cheques' debit minus credit
};

// Over all time when from is null; otherwise both bounds included (a
// reversed period is taken the right way round). False after a failed sum.
bool accountBalance(qint32 rcn, qint16 currency, const QDate &from, const QDate &to, AccountBalance &b);

// "-B-" for a debtor's balance, "-A-" for a creditor's, "-K-" at zero, by
// the side of debit less credit (exact::sideOf: past 64 bits the side of
// the sum past them); empty when its side cannot be told.
QString balanceMarker(const Money &debit, const Money &credit);

// The card's panel: the debit (side 1) and credit (side 2) of the account's
// movements alone in one currency. False after a failed sum.
bool cardMovementSums(qint32 rcn, qint16 currency, Money &borc, Money &alacak);
