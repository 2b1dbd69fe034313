// The list windows' named commands: a tool button that pops up its menu,
// and an action added to a tool bar, menu or grid (its pop-up menu).
#pragma once

#include <QString>

#include <functional>

class QAction;
class QMenu;
class QObject;
class QToolBar;
class QWidget;

QMenu *addMenuButton(QToolBar *toolbar, const QString &name, const QString &text);
QAction *addNamedAction(QWidget *on, const QString &name, const QString &text, QObject *context,
                        std::function<void()> run);
