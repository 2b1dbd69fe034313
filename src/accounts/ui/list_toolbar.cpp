// The list windows' named commands; see list_toolbar.h.
#include "accounts/ui/list_toolbar.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

QMenu *addMenuButton(QToolBar *toolbar, const QString &name, const QString &text)
{
    auto *b = new QToolButton(toolbar);
    b->setObjectName(name);
    b->setText(text);
    b->setPopupMode(QToolButton::InstantPopup);
    b->setMenu(new QMenu(b));
    toolbar->addWidget(b);
    return b->menu();
}

QAction *addNamedAction(QWidget *on, const QString &name, const QString &text, QObject *context,
                        std::function<void()> run)
{
    auto *a = new QAction(text, on);
    a->setObjectName(name);
    on->addAction(a);
    QObject::connect(a, &QAction::triggered, context, [run = std::move(run)] { run(); });
    return a;
}
