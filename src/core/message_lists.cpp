// Lists in messages; see message_lists.h.
#include "core/message_lists.h"

// Joins a list for a message and counts the rest: with unit "satır", 23 items end in "ve 3 satır
// daha".
QString firstOfList(const QStringList &items, const QString &separator, const QString &unit)
{
    constexpr qsizetype kShown = 20;
    QString text = items.mid(0, kShown).join(separator);
    if (items.size() > kShown)
        text += (separator.contains(QLatin1Char('\n')) ? separator : QStringLiteral(" "))
                + QStringLiteral("ve %1 %2 daha").arg(items.size() - kShown).arg(unit);
    return text;
}
