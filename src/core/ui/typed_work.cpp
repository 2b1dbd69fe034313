// Typed work kept until the user lets it go; see typed_work.h.
#include "core/ui/typed_work.h"

#include "core/window_registry.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace {
// Keeps a window open while it holds unsaved input, unless the user agrees to drop it. User
// signals from the window's boxes, and spin box texts that differ after a user event, set one
// flag; a holdsWork callback replaces that flag altogether. The close event and a dialog's reject
// both go through mayClose, which asks and remembers the consent until the program shows the
// window again. Exemptions are dynamic properties on the widgets, read when the boxes are
// connected.
const char *const kHoldsNoTypedWork = "holdsNoTypedWork";
const char *const kInForceAtOnce = "inForceAtOnce";
} // namespace

TypedWork::Question TypedWork::formChanged()
{
    return {QStringLiteral("Uyarı"),
            QStringLiteral("\r\nAktif Formda değişiklikler yapılmış. Değişiklikler İPTAL EDİLECEKTİR!\r\n\r\n"
                           "Form kapatılsın mı?"),
            prompt::Icon::Question};
}

// The window becomes the parent, so of() can find this object among its direct children and it
// ends with the window.
TypedWork::TypedWork(QWidget *window, Question question, std::function<bool()> holdsWork)
    : QObject(window), m_window(window), m_question(std::move(question)), m_holdsWork(std::move(holdsWork))
{
    window->installEventFilter(this);
    if (!m_holdsWork)
        watchBoxes();
}

bool TypedWork::holdsWork() const
{
    return m_holdsWork ? m_holdsWork() : m_typed;
}

bool TypedWork::mayClose()
{
    if (m_letGo || !holdsWork())
        return true;
    WindowRegistry::bringForward(m_window);
    const prompt::Button keep = m_question.yesKeeps ? prompt::Yes : prompt::No;
    if (prompt::messageBox(m_question.caption, m_question.text, m_question.icon, prompt::Yes | prompt::No, keep)
        == keep)
        return false;
    // clear() alone would not do: a holdsWork callback may still report work, and a dialog's close
    // goes on to reject(), which would ask again.
    m_letGo = true;
    clear();
    return true;
}

void TypedWork::reject(QDialog *dialog)
{
    // The dialog must own a TypedWork, as of() is not tested for null. The qualified call passes
    // by the dialog's own override, which would lead back here without end.
    if (of(dialog)->mayClose())
        dialog->QDialog::reject();
}

TypedWork *TypedWork::of(const QWidget *window)
{
    // Direct children only, so a TypedWork owned by a nested window is not taken for this one's.
    return window->findChild<TypedWork *>(QString(), Qt::FindDirectChildrenOnly);
}

void TypedWork::declare(QWidget *window, HoldsNoTypedWork reason)
{
    window->setProperty(kHoldsNoTypedWork, QString::fromUtf8(reason.why));
}

QString TypedWork::whyNone(const QWidget *window)
{
    return window->property(kHoldsNoTypedWork).toString();
}

void TypedWork::inForceAtOnce(QWidget *control)
{
    control->setProperty(kInForceAtOnce, true);
}

bool TypedWork::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(watched)) {
        noteStep(spin, event);
        return false;
    }
    if (watched != m_window)
        return false;
    // A spontaneous show, such as a restore from minimized, comes from the window system and keeps
    // what was typed.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        m_letGo = false;
        if (!m_holdsWork) {
            clear();
            watchBoxes();  // a page built since
        }
    } else if (event->type() == QEvent::Close && !mayClose()) {
        // A close event starts out accepted; unless it is ignored here, swallowing it would still
        // let the window close.
        event->ignore();
        return true;
    }
    return false;
}

void TypedWork::watchBoxes()
{
    // Each signal here comes from the user only, never from the program
    // filling the box: textEdited never from setText, activated never from
    // setCurrentIndex, clicked never from setChecked, and a memo's undo step
    // never from setPlainText.
    const auto own = [this](const QWidget *w) {
        // findChildren also descends into child windows, whose boxes are not this window's work.
        return w->window() == m_window && !w->property(kInForceAtOnce).toBool();
    };
    // This also finds the line edits inside editable lists and spin boxes, so text typed there
    // counts. Unique connections let every show repeat the search without doubling a signal.
    for (QLineEdit *box : m_window->findChildren<QLineEdit *>())
        if (own(box))
            connect(box, &QLineEdit::textEdited, this, &TypedWork::noteTyping, Qt::UniqueConnection);
    for (QComboBox *list : m_window->findChildren<QComboBox *>())
        if (own(list))
            connect(list, &QComboBox::activated, this, &TypedWork::noteTyping, Qt::UniqueConnection);
    for (QAbstractButton *tick : m_window->findChildren<QAbstractButton *>())
        if (own(tick) && tick->isCheckable())
            connect(tick, &QAbstractButton::clicked, this, &TypedWork::noteTyping, Qt::UniqueConnection);
    const auto watchMemos = [&](const auto &memos) {
        for (const auto *memo : memos)
            if (own(memo))
                connect(memo->document(), &QTextDocument::undoCommandAdded, this, &TypedWork::noteTyping,
                        Qt::UniqueConnection);
    };
    watchMemos(m_window->findChildren<QPlainTextEdit *>());
    watchMemos(m_window->findChildren<QTextEdit *>());
    // A spin box stepped by its arrows, keys or wheel tells no one but
    // through valueChanged, which setValue sends too: the step is seen by
    // its value before and after the user's key, click or wheel.
    for (QAbstractSpinBox *spin : m_window->findChildren<QAbstractSpinBox *>())
        if (own(spin))
            spin->installEventFilter(this);
}

void TypedWork::noteStep(QAbstractSpinBox *spin, const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        switch (static_cast<const QKeyEvent *>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            break;
        default:
            return;  // typed text is its line edit's
        }
        break;
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
        break;
    default:
        return;
    }
    // The filter runs before the spin box handles the event, so the comparison waits for the event
    // loop. Up on "5" gives "6" and is noted; Up at a maximum of "10" leaves "10" and is not.
    QTimer::singleShot(0, this, [this, spin = QPointer<QAbstractSpinBox>(spin), before = spin->text()] {
        if (spin && spin->text() != before)
            noteTyping();
    });
}
