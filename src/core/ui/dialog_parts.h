// Parts the small dialogs are built from, so that each does not spell out
// the same buttons and button rows again.
#pragma once

#include <QString>

#include <initializer_list>

class DateBox;
struct DateRule;
class QAbstractButton;
class QHBoxLayout;
class QKeySequence;
class QLabel;
class QPushButton;
class QWidget;

// A push button carrying its object name, by which tests and styles find it.
QPushButton *namedButton(QWidget *parent, const QString &name, const QString &text);

// The key presses the button from anywhere in its window while the button
// is shown and enabled; the rights table counts it as the button's key.
void pressedByKey(QAbstractButton *button, const QKeySequence &key);

// The dialog's button row: the buttons at its right end, left (when given)
// at its left end.
QHBoxLayout *buttonRow(std::initializer_list<QWidget *> buttons, QWidget *left = nullptr);

// A date box carrying its object name; the rule names it in a refusal.
DateBox *namedDateBox(QWidget *parent, const QString &name, const DateRule &rule);

// A caption whose "&" letter (Alt + the letter) moves to input; without its
// input the "&" would show as written.
QLabel *labelFor(QWidget *input, const QString &text);
