// The parts both account movement windows (the plain and the due-dated
// one) are built from alike: their buttons, amount boxes, the account panel
// at the top and the keys they share.
#pragma once

#include <QString>

#include <functional>

class AmountBox;
class QGroupBox;
class QKeySequence;
class QLabel;
class QPushButton;
class QWidget;

namespace movement_form {

// A button that is never the default one, its key in the hint.
QPushButton *button(QWidget *parent, const QString &caption, const char *name, const QString &hint = {});
// A required amount of two decimals with the calculator.
AmountBox *amountBox(QWidget *parent, const char *name, const QString &caption);
// The currency's symbol, or fallback while none is set.
QString symbol(const QString &s, const char *fallback);

// " Hareket Yapılacak Cari Bilgileri ": the account's number and title
// (clicks on them go to owner's event filter) and its "Cari Seç" button.
struct AccountPanel {
    QGroupBox *box;
    QLabel *number;  // lblCariNo
    QLabel *title;   // lblUnvan
    QPushButton *choose;
};
AccountPanel accountPanel(QWidget *owner, const char *chooseName);

// A key of the whole window.
void windowKey(QWidget *window, const QKeySequence &key, const std::function<void()> &run);
// F1 the account, Ctrl+F1 its balance, F2 save, Ctrl+F2 save and new.
void accountKeys(QWidget *window, const std::function<void()> &choose, const std::function<void()> &balance,
                 const std::function<void()> &save, const std::function<void()> &saveNew);

} // namespace movement_form
