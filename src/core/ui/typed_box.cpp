// The shared part of the amount and date boxes; see typed_box.h.
#include "core/ui/typed_box.h"

#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

bool movesOn(const QKeyEvent *key, const QWidget *box)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    // A box that keeps Enter accepts its text itself and stays.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return WindowKeys::keepsEnterIn(box).isEmpty();
    default:
        return false;
    }
}

// The control a press at pos in window gives the keyboard to, as the
// application does on the press.
QWidget *clickFocusAt(QWidget *window, QPoint pos)
{
    for (QWidget *w = window->childAt(pos); w && w != window; w = w->parentWidget())
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus))
            return w->focusProxy() ? w->focusProxy() : w;
    return nullptr;
}

// A push or tool button runs its command (a save refuses the box itself, a
// cancel needs no value); anything else is a field the user moves on to.
bool isCommand(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) && !qobject_cast<const QCheckBox *>(w)
           && !qobject_cast<const QRadioButton *>(w);
}

// Enter, Tab or a click into another field, while the box's text is no
// value: the box is refused before the keyboard moves, and keeps it.
class LeavingCheck : public QObject {
public:
    static constexpr const char *kName = "leavingCheck";

    explicit LeavingCheck(TypedBox *box) : QObject(box), m_box(box)
    {
        setObjectName(QLatin1String(kName));
        box->installEventFilter(this);
    }
    // The press comes to the window before the application moves the
    // keyboard to the field under it; the window may have been made anew.
    void watchWindow()
    {
        if (QWindow *handle = m_box->window()->windowHandle())
            handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_box && event->type() == QEvent::KeyPress && movesOn(static_cast<QKeyEvent *>(event), m_box))
            return refused();
        if (event->type() == QEvent::MouseButtonPress && watched == m_box->window()->windowHandle()
            && m_box->window()->focusWidget() == m_box) {
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            const QWidget *to = clickFocusAt(m_box->window(), at);
            if (to && to != m_box && !m_box->isAncestorOf(to) && !isCommand(to))
                return refused();
        }
        return false;
    }

private:
    // True when the box was refused; the move is then not made.
    bool refused() { return !m_box->isReadOnly() && !m_box->isAcceptable() && !m_box->accept(); }

    TypedBox *m_box;
};

// Longer than the gap between a typist's keys, shorter than reading a
// refusal and answering it.
constexpr qint64 kTypingPauseMs = 400;

// What is typed on while a box is refused: keys queued behind the one that
// left it, and keys typed while the refusal is up. None of them reaches
// another box, moves on or runs a command, and their text goes into the
// refused box once the refusal is answered. Only the refusal's own Enter,
// Space or Esc, pressed on it after a pause in the typing, answers it: one
// typed on at speed ("4500" Enter "CK-100") was meant for the fields, and
// the keys after it would be lost while the window takes the keyboard back.
class KeysTypedOn : public QObject {
public:
    explicit KeysTypedOn(const QWidget *window) : m_window(window), m_lastKeyAt(Clock::now())
    {
        qApp->installEventFilter(this);
    }
    ~KeysTypedOn() override { qApp->removeEventFilter(this); }
    const QString &text() const { return m_text; }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        QString typed = key->text();
        if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            || std::any_of(typed.cbegin(), typed.cend(), [](QChar c) { return !c.isPrint(); }))
            typed.clear();
        // A release alone answers nothing: it goes where its press went.
        const bool answers = !intoTheBoxsWindow(receiver) && (typed.isEmpty() || typed == QLatin1String(" "))
                             && (type == QEvent::KeyRelease || m_lastKeyAt.msecsTo(Clock::now()) >= kTypingPauseMs);
        if (answers)
            return false;  // to the window, then to its button: both pass
        if (type == QEvent::KeyPress) {
            m_lastKeyAt = Clock::now();
            m_text += typed;
        }
        event->accept();
        return true;
    }

private:
    bool intoTheBoxsWindow(const QObject *receiver) const
    {
        // A window closed for good while its refusal is up takes no key.
        if (!m_window)
            return false;
        if (const auto *w = qobject_cast<const QWidget *>(receiver))
            return w->window() == m_window;
        return receiver == m_window->windowHandle();
    }

    QPointer<const QWidget> m_window;
    QString m_text;
    // On the program's clock, which a test stops and moves to type at a chosen pace.
    QDateTime m_lastKeyAt;
};

} // namespace

bool TypedBox::refuse(const QString &refusal)
{
    if (m_refusing)
        return false;
    m_refusing = true;
    QPointer<TypedBox> self(this);
    QString typedOn;
    {
        const KeysTypedOn held(window());
        // Keys typed on before the refusal comes up wait in the queue: taken
        // now, while the window still takes them, they neither answer the
        // refusal nor are dropped by the window it blocks.
        QCoreApplication::processEvents();
        if (self)
            prompt::messageBox(QStringLiteral("Dikkat"), refusal, prompt::Icon::Warning, prompt::Ok);
        typedOn = held.text();
    }
    if (self) {
        m_refusing = false;
        setFocus();
        selectAll();
        if (!typedOn.isEmpty())
            insert(typedOn);
        m_backFromRefusal = true;
    }
    return false;
}

void TypedBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (m_refuseOnLeave) {
        auto *check = findChild<QObject *>(QLatin1String(LeavingCheck::kName), Qt::FindDirectChildrenOnly);
        static_cast<LeavingCheck *>(check ? check : new LeavingCheck(this))->watchWindow();
    }
    // The window given the keyboard back as the refusal closes finds the
    // box as the refusal left it: the keys typed on stay and the next ones
    // follow them.
    if (event->reason() == Qt::ActiveWindowFocusReason && std::exchange(m_backFromRefusal, false))
        return;
    // Typing replaces the value shown, however the cursor came: clicked into,
    // put there by its window ("0,0000" in a window just opened) or tabbed
    // into. A grid editor opened by a key keeps that key's text.
    if (event->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, this, &QLineEdit::selectAll);  // after the click places the cursor
    else if (m_refuseOnLeave)
        selectAll();
}

void TypedBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Leaving for another window (the refusal's own message among them)
    // checks nothing.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    m_backFromRefusal = false;
    if (isAcceptable()) {
        tidyText();
    } else if (m_refuseOnLeave && !m_refusing) {
        // Left for a command button, or moved by the program: once the
        // command has run.
        QTimer::singleShot(0, this, [this] {
            // A save that ran meanwhile may have refused it already. A
            // window the leaving click opened (a command's own warning) is
            // not talked over: the box is refused when it is left again or
            // its window saves.
            const QWidget *modal = QApplication::activeModalWidget();
            if (!hasFocus() && !isAcceptable() && (!modal || modal == window()))
                accept();
        });
    }
}

bool acceptTypedValues(QWidget *window)
{
    const QList<TypedBox *> boxes = window->findChildren<TypedBox *>();
    for (TypedBox *b : boxes)
        if (b->isEnabled() && !b->isReadOnly() && !b->accept())
            return false;
    return true;
}
