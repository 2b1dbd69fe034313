// The shared part of the amount and date boxes; see typed_box.h.
#include "core/ui/typed_box.h"

#include "platform/prompt.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

bool TypedBox::refuse(const QString &refusal)
{
    if (m_refusing)
        return false;
    m_refusing = true;
    QPointer<TypedBox> self(this);
    prompt::messageBox(QStringLiteral("Dikkat"), refusal, prompt::Icon::Warning, prompt::Ok);
    if (self) {
        m_refusing = false;
        setFocus();
        selectAll();
    }
    return false;
}

void TypedBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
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
    if (isAcceptable()) {
        tidyText();
    } else if (m_refuseOnLeave && !m_refusing) {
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
