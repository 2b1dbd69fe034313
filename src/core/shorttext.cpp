// Cutting text to a record field's capacity without splitting a character.
#include "core/shorttext.h"

#include <QTextBoundaryFinder>

QString cutToCapacity(const QString &text, int capacity)
{
    if (capacity <= 0)
        return {};
    // Capacity counts code points, the unit a single-byte file stores.
    int units = 0;
    int points = 0;
    while (units < text.size() && points < capacity) {
        units += (text.at(units).isHighSurrogate() && units + 1 < text.size()
                  && text.at(units + 1).isLowSurrogate()) ? 2 : 1;
        ++points;
    }
    if (units >= text.size())
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(units);
    if (!finder.isAtBoundary()) {
        const qsizetype back = finder.toPreviousBoundary();
        units = back < 0 ? 0 : int(back);
    }
    return text.left(units);
}
