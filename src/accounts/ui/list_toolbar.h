// The list windows' named commands: a tool button that pops up its menu,
// an action added to a tool bar, menu or grid (its pop-up menu), and the
// pin that keeps a window above the others.
#pragma once

#include <QString>

#include <functional>

class QAction;
class QMenu;
class QObject;
class QToolBar;
class QToolButton;
class QWidget;

QMenu *addMenuButton(QToolBar *toolbar, const QString &name, const QString &text);
QAction *addNamedAction(QWidget *on, const QString &name, const QString &text, QObject *context,
                        std::function<void()> run);

// A checkable pin at the tool bar's right end: on, window stays above the
// other windows; each state has its own glyph.
QToolButton *addPinButton(QToolBar *toolbar, QWidget *window);
