// The keys every window shares: F12 closes (or cancels, or in the exit
// dialog confirms); Enter on a focused button presses it, in a window as in
// a dialog; Esc does what F12 does, closing or cancelling the window (the
// exit dialog, whose F12 confirms, is only rejected), unless the window
// says why its Esc is its own (keepEscape); elsewhere Enter moves to the
// next control in reading order (a check box counts as a field), unless the
// window keeps Enter for itself and says why (KeepsEnter, keepEnterIn). Each
// time the window is shown it gives the keyboard to where typing starts
// (typingStart), unless the window or its caller put it somewhere else for
// this show; minimised and restored, the window's own show and hide code
// does not run, so a restore fills nothing again. One small event filter on
// the window does it all, so no window keeps its own copy. It sees a key
// only when no control took it first: a grid, a multi-line edit or a
// default button keeps its Enter.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QWidget;

enum class F12Key {
    Closes,   // QWidget::close, so the window's close event runs
    Rejects,  // QDialog::reject
    Accepts,  // QDialog::accept
};

enum class EnterKey {
    NextControl,             // next control, except from buttons, grids and text areas
    NextControlFromButtons,  // the same, and also from a button that lets Enter through
};

// A window that keeps Enter for its own use (a question answered by its
// default button, a search box, a list the user picks from) and why.
struct KeepsEnter {
    const char *why;
};

class WindowKeys : public QObject {
    Q_OBJECT
public:
    // f12 runs on F12; an empty one leaves F12 alone.
    WindowKeys(QWidget *window, std::function<void()> f12, EnterKey enter = EnterKey::NextControl);
    WindowKeys(QWidget *window, F12Key f12, EnterKey enter = EnterKey::NextControl);
    WindowKeys(QWidget *window, std::function<void()> f12, KeepsEnter keeps);
    WindowKeys(QWidget *window, F12Key f12, KeepsEnter keeps);

    // Why the window keeps Enter; null when Enter moves on.
    const char *keepsEnter() const { return m_keepsEnter; }
    // A window whose Esc does not close it (a book whose grid gives up a row
    // with it, the lock screen), and why; WindowKeys or not, it says so here.
    static void keepEscape(QWidget *window, const char *why);
    // Why the window keeps its Esc; empty when Esc closes it.
    static QString keepsEscape(const QWidget *window);
    // Where typing starts in window as it is now: its first entry box (a
    // grid counts) in the focus chain, else its first check box or radio
    // button; null when it has neither.
    static QWidget *typingStart(QWidget *window);

    // A control that keeps Enter for its own use (a search box searches, a
    // scanner's Enter ends a code), and why (null: it no longer does); Enter
    // moves on from the others.
    static void keepEnterIn(QWidget *control, const char *why);
    // Why the control (or the drop-down it edits in) keeps Enter; empty when
    // it does not.
    static QString keepsEnterIn(const QWidget *control);
    // A button Enter moves on from without pressing it (one that opens a
    // side choice in the middle of a dialog, so that the Enter walk reaches
    // the dialog's Tamam); Space and a click still press it.
    static void passOverWithEnter(QAbstractButton *button);
    // A search box (a line edit or an editable drop-down) whose Esc starts a
    // new search while it holds text; empty, it lets Esc through to its
    // window, which closes if it closes on Esc.
    static void escapeStartsNewSearch(QWidget *box, std::function<void()> newSearch);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool entersNext(const QWidget *focus) const;
    QAbstractButton *pressedByEnter(QWidget *focus) const;
    void giveKeyboardToStart();
    void takeKeyboardBack();
    QWidget *m_window;
    QPointer<QWidget> m_leftIn;  // the window's focus when it was last hidden
    QPointer<QWidget> m_start;   // where the first show, its own code included, started typing
    std::function<void()> m_f12;
    std::function<void()> m_escape;  // F12's, unless F12 confirms
    EnterKey m_enter;
    const char *m_keepsEnter = nullptr;
};
