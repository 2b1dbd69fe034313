// Parts of the small dialogs; see dialog_parts.h.
#include "core/ui/dialog_parts.h"

#include "core/ui/date_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

QPushButton *namedButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// click() raises the same signal as a mouse press, so key and mouse share one handler. The
// shortcut is the button's child and goes with it.
void pressedByKey(QAbstractButton *button, const QKeySequence &key)
{
    // Held by the button, the shortcut is live only while the button is.
    QObject::connect(new QShortcut(key, button), &QShortcut::activated, button, &QAbstractButton::click);
}

QHBoxLayout *buttonRow(std::initializer_list<QWidget *> buttons, QWidget *left)
{
    // Made without a parent: the caller must put the row into a layout or set it on a widget,
    // which then owns it.
    auto *row = new QHBoxLayout;
    if (left)
        row->addWidget(left);
    // The stretch takes the spare width, so the buttons stay right-aligned even without left.
    row->addStretch();
    for (QWidget *b : buttons)
        row->addWidget(b);
    return row;
}

DateBox *namedDateBox(QWidget *parent, const QString &name, const DateRule &rule)
{
    auto *d = new DateBox(rule, parent);
    d->setObjectName(name);
    return d;
}

QLabel *labelFor(QWidget *input, const QString &text)
{
    // Becomes a sibling of input, so input needs its parent before this call.
    auto *label = new QLabel(text, input->parentWidget());
    label->setBuddy(input);
    return label;
}
