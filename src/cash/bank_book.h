// The bank book's logic: the day's rows of the data module's tbanka, the
// totals in and out per currency, and the posting of a bank row into the
// cash book ("Banka > Kasa"). The row's own save rules (rights, the
// currency defaults, one currency a row) are tbanka's post check in the
// data module.
//
// Currencies are numbered 1 TL, 2 EUR, 3 USD, in GTIP and CTIP alike.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

namespace db {
class Dataset;
}

namespace bank_book {

// The currency as the book's currency cells name it ("TL", "EURO", "USD");
// empty for a code outside 1..3.
QString currencyName(int code);

// Shows the rows of day in tbanka, in key order.
bool loadDay(db::Dataset &tbanka, const QDate &day);

// Deposits and withdrawals per currency (index 0 TL, 1 EUR, 2 USD). A
// deposit counts in the currency of GTIP and a withdrawal in that of CTIP,
// so that a row never counts in a currency it does not carry.
struct Totals {
    std::array<Money, 3> in{};
    std::array<Money, 3> out{};
    Money rest(int index) const { return in[size_t(index)] - out[size_t(index)]; }
    // Whether the rest lies below 0, shown in red: past 64 bits by the
    // withdrawals alone too, never by the deposits (no figure would read
    // as the smallest number).
    bool restBelowZero(int index) const
    {
        return exact::sideOf(in[size_t(index)], out[size_t(index)]) == -1;
    }
};
// The rows of day, or every row when day is not valid; nothing after the
// error window.
std::optional<Totals> totals(const QDate &day = {});
// The rows matching condition (its "?" bound to values in order; every row
// when empty), a failure reported under step.
std::optional<Totals> totals(const QString &condition, const QVariantList &values, const QString &step);

// The sections of the cash book an amount goes to.
inline const QString kGelir = QStringLiteral("GELİR");
inline const QString kGider = QStringLiteral("GİDER");

// What the transfer dialog shows and the user may change: a deposit goes
// out of the cash book into the bank ("GİDER"), a withdrawal comes in.
struct CashTransfer {
    Money amount;          // read-only in the dialog
    QString currency;      // its name, read-only
    QString section;       // kGelir or kGider
    QString type;          // the cash row's TUR
    QString description;   // its ACIKLAMA
    QDate date;            // its TARIH
};

// Whether the user may post into the cash book and mark the bank row:
// the insert right of the cash book and the update right of the bank
// book; warns when not.
bool transferAllowed();

// Checks bank row recId (posted already) before the dialog: a row already
// moved only says so; then the rights; a row with both amounts, none, or
// an amount without its currency is refused with a warning. Otherwise the
// dialog's values: the amount, its currency and the section, the row's
// bank as the type, its description and bookDate.
std::optional<CashTransfer> prepareCashTransfer(int recId, const QDate &bookDate);

// Writes the cash row of transfer and marks bank row recId "KA" with its
// SN, in one unit: the type is added when new, and nothing stays behind
// when any step fails (each failure says why). The cash book, when open,
// shows the row once the unit has ended. The new SN, or nothing.
std::optional<int> postCashTransfer(int recId, const CashTransfer &transfer);

} // namespace bank_book
