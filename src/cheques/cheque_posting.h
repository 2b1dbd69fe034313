// A cheque's state change and its posting to the cash book, one service for
// every place a state changes: the tracking window's two menus, the due
// lists' menus and buttons, and the entry windows' "Kasaya İşle (ödendi)".
//
// After the user has confirmed the cash dialog, the type row, the cash id,
// the Kasam row and the cheque's update are one unit: nothing is left
// behind when any of them fails. The already-posted test is made again
// inside that unit, so a cheque another program posted meanwhile is not
// posted twice without the question.
#pragma once

#include "cheques/cheque_books.h"
#include "core/money.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace db {
class Dataset;
}

namespace cheques {

// Where the change comes from: the rules differ in rights, in the
// already-posted test, in the cash row's SIRA_NO and in the state written.
enum class Origin { Tracking, DueList, Entry };

// What the cash dialog shows; the user may change date and description.
struct CashDialog {
    QDate date;
    QString type;        // "FİRMA ÇEK İŞLEMLERİ" / "MÜŞTERİ ÇEK İŞLEMLERİ"
    QString amountText;  // the amount as the caller shows it
    QString currency;
    QString description;
};
// Runs the dialog; false when it was left without "&Kaydet".
using ConfirmCash = std::function<bool(CashDialog &)>;

struct StateChange {
    Kind kind = Kind::Firm;
    Origin origin = Origin::Tracking;
    qint32 id = -1;
    QString newState;   // the menu item's; the entry windows' is worked out
    bool post = false;  // the item that posts, with its toggle checked (always from an entry window)
    // The cheque as the caller sees it (current row or the window's fields).
    QString state;
    bool drm = false;
    QString currency;
    Money amount;
    QString amountText;
    QDate due;
    QString party;     // payee or holder: the description's preset
    QString chequeNo;
};

enum class ChangeResult { Refused, Cancelled, Changed, Posted, Failed };
struct ChangeOutcome {
    ChangeResult result = ChangeResult::Refused;
    qint32 cashId = -1;  // the Kasam row's SN when posted
    QString state;       // the state written
};

// The cash column a posting uses: expense or income, and 0 TL, 1 EUR,
// 2 USD by the currency's exact symbol; nothing for another name.
struct CashColumn {
    bool expense = false;
    std::optional<int> currency;
};
CashColumn cashColumn(Kind kind, Origin origin, const QString &state, const QString &currency);

// The state an entry window's posting writes; nothing when the state
// does not post (a customer cheque not in the portfolio, collected or
// endorsed), which changeState tells the user.
std::optional<QString> entryPostingState(Kind kind, const QString &state);

// The change of a list's current row, the cheque as the list shows it
// (nothing of it when the list is empty). A list without the state or DRM
// column (the due lists) lists only open cheques: their open state, not
// posted.
StateChange rowChange(const db::Dataset &list, Kind kind, Origin origin, const QString &newState, bool post);

ChangeOutcome changeState(const StateChange &change, const ConfirmCash &confirm);

} // namespace cheques
