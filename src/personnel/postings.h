// The writes of the personnel window that touch more than one row: a
// payment posted to the cash book, an employee deleted with his payments
// and archive, payments re-numbered in date order, payments moved into the
// archive and back. Each is one unit of work: a failure leaves nothing
// behind, and its messages show once the unit has ended.
#pragma once

#include "core/money.h"
#include "personnel/period.h"

#include <QDate>
#include <QString>

namespace personnel {

// The expense column of a cash posting, in the order the dialogs offer them.
enum class ExpenseColumn { TL, USD, EUR, None };
// The column of a currency symbol (TLSymbol, USDSymbol, EURSymbol); None
// for any other text.
ExpenseColumn columnOfSymbol(const QString &symbol);

struct CashEntry {
    QDate date;
    QString type;         // cash operation type; added to Turler when missing
    QString description;
    ExpenseColumn column = ExpenseColumn::TL;
    Money amount;
};

// Writes the Kasam row of an expense (an id from ref_Kasam) after adding a
// missing type; joins the caller's unit. The failure's message shows
// once the unit has ended.
bool writeCashExpense(const CashEntry &entry);

// "Kasaya Kaydet": the update right of personel, then the type, the Kasam
// row and the payment's DURUM in one unit; the open cash book is refreshed
// afterwards.
bool postPaymentToCash(int paymentSn, const CashEntry &entry);

// The employee's archive rows, payments and card, in one unit.
bool deleteEmployee(int cardSn);

// The card's payments written again in date order (ties by number), so
// that their numbers follow their dates; contents unchanged.
bool resortPayments(int cardSn);

// Moves payments into the archive: one payment; the card's payments dated
// within period; all the card's payments; every card's payments.
bool archivePayment(int paymentSn);
bool archivePeriod(int cardSn, const Period &period);
bool archiveAllPayments(int cardSn);
bool archiveEveryCard();
// Every archived payment of the card deleted.
bool deleteArchives(int cardSn);
// An archived payment back among the payments (it gets a new number).
bool restoreArchived(int archiveSn);

} // namespace personnel
