// The pickers the movement windows share: the account finder, the balance
// popup, the firm's bank accounts, the stock picker and the list of every
// movement description. Each returns nothing when the user chose nothing.
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class QWidget;

namespace pickers {

struct AccountChoice {
    qint32 id = -1;
    QString code;
    QString title;
};
std::optional<AccountChoice> account();

// Modeless, one per call.
void showBalance(qint32 accountId);

struct FirmBank {
    QString bank;
    QString branch;
    QString number;
};
std::optional<FirmBank> firmBank();

// The chosen stock's name (CINSI).
std::optional<QString> stockName();
// One of every movement's descriptions.
std::optional<QString> description();
// The "Stok Seç" / "Açıklama Seç" menu dropped under the button: the
// stock's name or the description chosen.
std::optional<QString> descriptionFromMenu(QWidget *under);

} // namespace pickers
