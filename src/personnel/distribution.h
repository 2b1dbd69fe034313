// The end of a pay period: the carry-over of a card's rest into its past
// balance, and the distribution of what is still due to every employee as
// a payment posted to the cash book. The review list is the work table
// pers_oto_kayit (the data module's TOTOKAY).
#pragma once

#include "core/money.h"
#include "personnel/period.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace personnel {

// The past balance after a carry-over of rest (wage less the period's wage
// payments): a negative rest adds to BORC; a positive one adds to ALACAK,
// with net first paying off an existing BORC.
struct Balances {
    Money borc;
    Money alacak;
    bool operator==(const Balances &) const = default;
};
Balances carryOver(Money rest, Balances before, bool net);

// The carry-over of one card (nothing for a card without payments), the
// period's payments archived when archive is set; one unit, joining the
// caller's. Needs the update right of personel (checked by the callers).
bool CarryOverPerson(int cardSn, bool net, bool archive, const Period &period);

// A card as the carry-over of every card walks it.
struct CardName {
    int sn = 0;
    QString name;
};
// The work over every card tells progress(done, total) after each card.
using Progress = std::function<void(int done, int total)>;

// The carry-over of every card in the order given, each in a unit of its
// own: a card that cannot be carried over stays as it was and the others
// go on. Ends with "İŞLEM TAMAMLANDI." only when every card was done,
// otherwise names the cards left out and why. The number left out.
int carryOverAll(const QList<CardName> &cards, bool net, bool archive, const Period &period,
                 const Progress &progress = {});

// The options dialog's boxes.
struct DistributionOptions {
    bool past = true;     // chkgecmis
    bool carry = true;    // chkDevir
    bool net = true;      // chkHes
    bool archive = true;  // chkArsivle
    Period range;         // BTAR, STAR
};

// A distribution's payment is the one it marks (DISTRIBUTED), described
// "Ödeme Türü <symbol>"; it pays the card for the range it is dated in,
// whether it is kept or was archived with the period, whatever the
// symbols have become since. A card is paid once a range for its wage
// (any of the wage types) and once for each other type.

// The review list made anew: one row per card with something due for the
// range (wage less its wage payments; with past, less BORC plus ALACAK),
// dated today (the range's nearer end when today lies outside it, so that
// the payment counts for the range it pays), "MAAŞ", in TL; a card paid
// past 64 bits is listed with no figure, a card whose wage a distribution
// already paid for the range is left out. The amounts are kept in whole ten-thousandths (the data
// module's TOTOKAY marks them). The number of rows, nothing after a failure.
std::optional<int> fillDistribution(const DistributionOptions &options);

// The wages distributions have already paid for the range, kept or
// archived: per employee and currency, in card order. Nothing after a
// failure (the error window).
struct EarlierPayment {
    QString name;
    QString currency;
    Money amount;
};
std::optional<QList<EarlierPayment>> earlierDistribution(const Period &range);
// What is said of a list of rows before its review: that there is nothing
// to pay, and the employees left out as already paid, how many and the
// first of them with what they were paid; empty when the list is to be
// reviewed with nothing to say.
QString distributionNote(const Period &range, int rows, const QList<EarlierPayment> &earlier);

// The review list's rows dated outside the range, each as "name : date":
// such a payment would not count for the range and the range could be
// paid again. Nothing after a failure.
std::optional<QStringList> distributionRowsOutsideRange(const Period &range);

// Every row of the review list written: the payment, the past balance
// cleared or carried over, the type, the Kasam row; one unit per employee.
// Refuses before the first employee without the insert and update rights
// of personel. An employee already paid for the range by a distribution
// (a rerun after a stop, another program), dated outside the range, whose
// amount is no figure, whose card is gone or whose write fails (his rows
// undone, the failure told) is left out and the others go on. Ends with
// "İŞLEM TAMAMLANDI." only when every row was written, otherwise says how
// many were paid (if any), how many were left out and names the first of
// them with why. The number written.
int distribute(const DistributionOptions &options, const Progress &progress = {});

// The review dialog's header buttons: every row's type or amount.
bool setAllDistributionTypes(const QString &type);
bool setAllDistributionAmounts(Money amount);

} // namespace personnel
