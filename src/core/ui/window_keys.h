// The keys every window shares: F12 closes (or cancels, or in the exit
// dialog confirms); Enter on a focused button presses it, in a window as in
// a dialog; Esc cancels a dialog as F12 does (the exit dialog, whose F12
// confirms, is only rejected); elsewhere Enter moves to the next control where the window asks
// for it (a check box counts as a field). One small event filter on the
// window does it all, so no window keeps its own copy. It sees a key only
// when no control took it first: a multi-line edit or a default button
// keeps its Enter.
#pragma once

#include <QObject>

#include <functional>

class QAbstractButton;
class QWidget;

enum class F12Key {
    Closes,   // QWidget::close, so the window's close event runs
    Rejects,  // QDialog::reject
    Accepts,  // QDialog::accept
};

enum class EnterKey {
    Own,                     // the window's own handling (a dialog's default button)
    NextControl,             // next control, except from buttons, grids and text areas
    NextControlFromButtons,  // the same, and also from a button that lets Enter through
};

class WindowKeys : public QObject {
public:
    // f12 runs on F12; an empty one leaves F12 alone.
    WindowKeys(QWidget *window, std::function<void()> f12, EnterKey enter = EnterKey::Own);
    WindowKeys(QWidget *window, F12Key f12, EnterKey enter = EnterKey::Own);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool entersNext(const QWidget *focus) const;
    QAbstractButton *pressedByEnter(QWidget *focus) const;
    QWidget *m_window;
    std::function<void()> m_f12;
    std::function<void()> m_escape;  // a dialog's cancel: F12's unless F12 confirms
    EnterKey m_enter;
};
