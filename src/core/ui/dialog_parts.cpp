// Parts of the small dialogs; see dialog_parts.h.
#include "core/ui/dialog_parts.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>

QPushButton *namedButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

QHBoxLayout *buttonRow(std::initializer_list<QWidget *> buttons, QWidget *left)
{
    auto *row = new QHBoxLayout;
    if (left)
        row->addWidget(left);
    row->addStretch();
    for (QWidget *b : buttons)
        row->addWidget(b);
    return row;
}

QDateEdit *namedDateEdit(QWidget *parent, const QString &name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return d;
}
