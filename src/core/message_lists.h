// A list named in a message, short enough for the box to fit the screen:
// the imports' sheet lines and the employees a work over every card left
// out are named this one way.
#pragma once

#include <QString>
#include <QStringList>

// The first twenty items joined by separator, then "ve <n> <unit> daha"
// (on a line of its own when the separator breaks the line).
QString firstOfList(const QStringList &items, const QString &separator, const QString &unit);
