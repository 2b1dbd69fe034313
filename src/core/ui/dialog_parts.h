// Parts the small dialogs are built from, so that each does not spell out
// the same buttons and button rows again.
#pragma once

#include <QString>

#include <initializer_list>

class QDateEdit;
class QHBoxLayout;
class QPushButton;
class QWidget;

// A push button carrying its object name, by which tests and styles find it.
QPushButton *namedButton(QWidget *parent, const QString &name, const QString &text);

// The dialog's button row: the buttons at its right end, left (when given)
// at its left end.
QHBoxLayout *buttonRow(std::initializer_list<QWidget *> buttons, QWidget *left = nullptr);

// A date picker with its calendar, showing "dd.mm.yyyy", carrying its
// object name.
QDateEdit *namedDateEdit(QWidget *parent, const QString &name);
