// The shared part of the amount and date boxes; see typed_box.h.
#include "core/ui/typed_box.h"

#include "platform/prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <utility>

namespace {

// Longer than the gaps between a typist's keys, shorter than reading a
// message and answering it.
constexpr std::chrono::milliseconds kTypingPause{400};

// Keys typed on after the refused one, before the user can have read the
// refusal (a fast typist's next fields), and text typed while it is up: none
// of them answers the refusal or reaches another box, and their text goes
// into the refused box once the refusal is answered. A key after a pause in
// the typing answers it.
class HeldKeys : public QObject {
public:
    HeldKeys()
    {
        m_sinceLast.start();
        qApp->installEventFilter(this);
    }
    ~HeldKeys() override { qApp->removeEventFilter(this); }
    const QString &text() const { return m_text; }
    // Runs the window until the keys stop coming.
    void untilTheTypingPauses()
    {
        QEventLoop loop;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            if (m_sinceLast.elapsed() >= kTypingPause.count())
                loop.quit();
        });
        tick.start(20);
        loop.exec();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        const bool text = !typed.isEmpty() && typed.at(0).isPrint() && typed != QLatin1String(" ")
                          && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!text && m_sinceLast.elapsed() >= kTypingPause.count())
            return false;
        if (type == QEvent::KeyPress) {
            m_sinceLast.restart();
            if (text)
                m_text += typed;
        }
        event->accept();
        return true;
    }

private:
    QElapsedTimer m_sinceLast;
    QString m_text;
};

bool movesOn(const QKeyEvent *key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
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

} // namespace

bool TypedBox::refuse(const QString &refusal)
{
    if (m_refusing)
        return false;
    m_refusing = true;
    const bool byKey = std::exchange(m_leavingByKey, false);
    QPointer<TypedBox> self(this);
    QString typedOn;
    {
        HeldKeys held;
        // Keys already typed reach the box, and so the holder, before the
        // message blocks the window, whose keys the window system drops.
        // Left by a key, the message waits for the typing to pause: a
        // typist's next keys would come while it is being put up.
        if (byKey)
            held.untilTheTypingPauses();
        else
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
    }
    return false;
}

bool TypedBox::refusesLeaving() const
{
    return m_refuseOnLeave && !m_refusing && !isAcceptable();
}

bool TypedBox::event(QEvent *event)
{
    // Before the keyboard moves: the refusal comes while the user is still
    // here, and what is typed next stays here.
    if (event->type() == QEvent::KeyPress && movesOn(static_cast<QKeyEvent *>(event)) && refusesLeaving()) {
        QPointer<TypedBox> self(this);
        m_leavingByKey = true;
        const bool accepted = accept();
        if (!self)
            return true;
        m_leavingByKey = false;
        if (!accepted)
            return true;
    }
    return QLineEdit::event(event);
}

// A press on the window, before the application gives the keyboard to the
// field under it.
bool TypedBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == window()->windowHandle()
        && window()->focusWidget() == this && refusesLeaving()) {
        QWidget *to = clickFocusAt(window(), static_cast<QMouseEvent *>(event)->position().toPoint());
        if (to && to != this && !isAncestorOf(to) && !isCommand(to) && !accept())
            return true;
    }
    return QLineEdit::eventFilter(watched, event);
}

void TypedBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (QWindow *handle = window()->windowHandle())
        handle->installEventFilter(this);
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
    // checks nothing: the box keeps its window's keyboard.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (QWindow *handle = window()->windowHandle())
        handle->removeEventFilter(this);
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
