// The keys every window shares: F12 closes (or cancels, or in the exit
// dialog confirms) and Enter moves to the next control. One small event
// filter on the window does both, so no window keeps its own copy. It sees a
// key only when no control took it first: a multi-line edit or a default
// button keeps its Enter.
#pragma once

#include <QObject>

#include <functional>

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
    QWidget *m_window;
    std::function<void()> m_f12;
    EnterKey m_enter;
};
