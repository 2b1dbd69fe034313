// Shared window keys; see window_keys.h.
#include "core/ui/window_keys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace {

const char *const kKeepsEnter = "keepsEnter";
const char *const kPassedOverByEnter = "passedOverByEnter";
const char *const kKeepsEscape = "keepsEscape";

std::function<void()> action(QWidget *window, F12Key f12)
{
    auto *dialog = qobject_cast<QDialog *>(window);
    switch (f12) {
    case F12Key::Rejects:
        if (dialog)
            return [dialog] { dialog->reject(); };
        break;
    case F12Key::Accepts:
        if (dialog)
            return [dialog] { dialog->accept(); };
        break;
    case F12Key::Closes:
        break;
    }
    return [window] { window->close(); };
}

// An editable list completing what was typed would spend the Enter on
// taking the completion, and what is typed next would join it. Taken on
// the check that comes before the key, the key itself moves on.
void takeCompletion(QComboBox *list)
{
    QLineEdit *edit = list->lineEdit();
    const QString completion = list->completer() ? list->completer()->currentCompletion() : QString();
    if (edit && edit->hasSelectedText() && edit->selectionEnd() == edit->text().size() && !completion.isEmpty())
        edit->setText(completion);
}

// A box, list or grid that takes what is typed.
bool takesTyping(const QWidget *w)
{
    if (qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QAbstractItemView *>(w))
        return true;
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return !edit->isReadOnly();
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(w))
        return !edit->isReadOnly();
    if (const auto *edit = qobject_cast<const QTextEdit *>(w))
        return !edit->isReadOnly();
    return false;
}

bool isField(const QWidget *w)
{
    return qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w);
}

bool reachable(const QWidget *w, const QWidget *window)
{
    return w->window() == window && w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

class NewSearchOnEscape : public QObject {
public:
    NewSearchOnEscape(QWidget *box, std::function<void()> newSearch)
        : QObject(box), m_box(box), m_newSearch(std::move(newSearch))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
            return false;
        const auto *list = qobject_cast<QComboBox *>(m_box);
        const auto *edit = qobject_cast<QLineEdit *>(m_box);
        if ((list ? list->currentText() : edit ? edit->text() : QString()).isEmpty())
            return false;
        m_newSearch();
        return true;
    }

private:
    QWidget *m_box;
    std::function<void()> m_newSearch;
};

} // namespace

WindowKeys::WindowKeys(QWidget *window, std::function<void()> f12, EnterKey enter)
    : QObject(window), m_window(window), m_f12(std::move(f12)), m_escape(m_f12), m_enter(enter)
{
    window->installEventFilter(this);
}

WindowKeys::WindowKeys(QWidget *window, F12Key f12, EnterKey enter)
    : WindowKeys(window, action(window, f12), enter)
{
    // The exit dialog confirms on F12; Esc still only cancels it.
    if (f12 == F12Key::Accepts)
        m_escape = {};
}

WindowKeys::WindowKeys(QWidget *window, std::function<void()> f12, KeepsEnter keeps)
    : WindowKeys(window, std::move(f12))
{
    m_keepsEnter = keeps.why;
}

WindowKeys::WindowKeys(QWidget *window, F12Key f12, KeepsEnter keeps) : WindowKeys(window, f12)
{
    m_keepsEnter = keeps.why;
}

void WindowKeys::keepEnterIn(QWidget *control, const char *why)
{
    control->setProperty(kKeepsEnter, why ? QString::fromUtf8(why) : QString());
}

void WindowKeys::keepEscape(QWidget *window, const char *why)
{
    window->setProperty(kKeepsEscape, QString::fromUtf8(why));
}

QString WindowKeys::keepsEscape(const QWidget *window)
{
    return window->property(kKeepsEscape).toString();
}

void WindowKeys::passOverWithEnter(QAbstractButton *button)
{
    button->setProperty(kPassedOverByEnter, true);
    // A dialog's push button would take the Enter itself.
    if (auto *push = qobject_cast<QPushButton *>(button))
        push->setAutoDefault(false);
}

void WindowKeys::escapeStartsNewSearch(QWidget *box, std::function<void()> newSearch)
{
    auto *filter = new NewSearchOnEscape(box, std::move(newSearch));
    box->installEventFilter(filter);
    // A key sent to a drop-down's edit itself meets the edit first.
    if (auto *list = qobject_cast<QComboBox *>(box); list && list->lineEdit())
        list->lineEdit()->installEventFilter(filter);
}

QString WindowKeys::keepsEnterIn(const QWidget *control)
{
    if (!control)
        return {};
    const QString why = control->property(kKeepsEnter).toString();
    if (why.isEmpty() && qobject_cast<const QComboBox *>(control->parentWidget()))
        return keepsEnterIn(control->parentWidget());
    return why;
}

QWidget *WindowKeys::typingStart(QWidget *window)
{
    QWidget *field = nullptr;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!reachable(w, window))
            continue;
        if (takesTyping(w))
            return w;
        if (!field && isField(w))
            field = w;
    }
    return field;
}

// Before the window's own show code, which may choose another place; shown
// again, where the first show started. The focus a window keeps from its
// last use (the "Çıkış" it was closed with) would take the first keys, and a
// button the first Enter; a place the window or its caller chose since is
// kept.
void WindowKeys::giveKeyboardToStart()
{
    QWidget *now = m_window->focusWidget();
    const bool chosen = now && now != m_leftIn && reachable(now, m_window) && (takesTyping(now) || isField(now));
    QWidget *start = m_start && reachable(m_start, m_window) ? m_start.data() : typingStart(m_window);
    if (!chosen && start)
        start->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, this, &WindowKeys::takeKeyboardBack);
}

// A window hidden while it had the keyboard and shown again may keep it for
// the window system (none runs, or it gave the keyboard nowhere else) while
// the widgets were told it went: nothing would activate it again, and the
// keys would go nowhere.
void WindowKeys::takeKeyboardBack()
{
    // Shown again, typing starts where the first show started it.
    if (QWidget *now = m_window->focusWidget(); !m_start && now && reachable(now, m_window)
                                                && (takesTyping(now) || isField(now)))
        m_start = now;
    if (!m_window->isVisible() || !m_window->windowHandle()
        || QGuiApplication::focusWindow() != m_window->windowHandle())
        return;
    if (QApplication::activeWindow() != m_window)
        QApplication::setActiveWindow(m_window);
    QWidget *place = m_window->focusWidget() ? m_window->focusWidget() : typingStart(m_window);
    const QWidget *now = QApplication::focusWidget();
    if (place && (!now || now->window() != m_window))
        place->setFocus(Qt::ActiveWindowFocusReason);
}

bool WindowKeys::entersNext(const QWidget *focus) const
{
    if (m_keepsEnter || !focus || !keepsEnterIn(focus).isEmpty())
        return false;
    // A grid lets Enter through after acting on it; a read-only text area
    // lets it through too. Neither is left by Enter.
    if (qobject_cast<const QAbstractItemView *>(focus) || qobject_cast<const QPlainTextEdit *>(focus)
        || qobject_cast<const QTextEdit *>(focus))
        return false;
    if (qobject_cast<const QCheckBox *>(focus) || qobject_cast<const QRadioButton *>(focus))
        return true;
    if (qobject_cast<const QAbstractButton *>(focus))
        return m_enter == EnterKey::NextControlFromButtons || focus->property(kPassedOverByEnter).toBool();
    return true;
}

QAbstractButton *WindowKeys::pressedByEnter(QWidget *focus) const
{
    auto *button = qobject_cast<QAbstractButton *>(focus);
    if (!button || !button->isEnabled() || m_enter == EnterKey::NextControlFromButtons
        || button->property(kPassedOverByEnter).toBool())
        return nullptr;
    // A check box or radio button is a field: Enter moves on from it.
    if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button))
        return nullptr;
    return button;
}

bool WindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    // Minimised and restored, the window is as the user left it: its show
    // code, which fills it afresh, and its hide code never run for that.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && event->spontaneous())
        return true;
    if (event->type() == QEvent::Show)
        giveKeyboardToStart();
    if (event->type() == QEvent::Hide)
        m_leftIn = m_window->focusWidget();
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *list = qobject_cast<QComboBox *>(QApplication::focusWidget());
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && key->modifiers() == Qt::NoModifier && list && list->window() == m_window && entersNext(list))
            takeCompletion(list);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_F12 && m_f12) {
        m_f12();
        return true;
    }
    // Esc cancels as the window's cancel key does, not by a bare reject()
    // that would skip what cancelling sets.
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && m_escape
        && keepsEscape(m_window).isEmpty()) {
        m_escape();
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && key->modifiers() == Qt::NoModifier) {
        // The button the user has the focus on (the application's focus, so
        // a key sent to another control never presses it), not the
        // dialog's default one, as Space would.
        if (QAbstractButton *button = pressedByEnter(QApplication::focusWidget())) {
            button->click();
            return true;
        }
    }
    if (enter && entersNext(m_window->focusWidget())) {
        // Tab goes through the window's own focus chain rules.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &tab);
        return true;
    }
    return false;
}
