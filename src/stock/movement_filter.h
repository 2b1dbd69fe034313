// The stock movement filter builder's conditions: the thirteen operators,
// one list item from two condition rows, the list joined into a WHERE
// text, the sort column, and the statements of the value pickers.
//
// Each row is one of filter_criteria's criteria, the value quoted; a date
// typed "dd.mm.yyyy" is written as the stored ISO day and a number typed
// with a decimal comma with a point, so that the engine compares like with
// like.
#pragma once

#include <QString>
#include <QStringList>

namespace movement_filter {

// The operator captions in combo order, filter_criteria's operators; 0
// "(Boş)" gives no condition.
const QStringList &operators();

// The fields of the builder as the browser fills it: captions and their
// columns at the same positions.
const QStringList &fieldCaptions();
const QStringList &fieldColumns();

// One list item from the two rows; empty with message set when nothing is
// to be added (a bad date, no condition).
struct Row {
    int op = 0;
    QString value;
};
QString listItem(const QString &column, const Row &first, const Row &second, bool orJoin, QString *message);

// The list items joined with " AND ".
QString whereText(const QStringList &items);
// "ORDER BY " and the column, for the sort combo's position (0 the blank):
// the column one position back; a single blank for the blank.
QString orderText(int sortPosition, const QStringList &columns);

// The value list of a field position for the shared value picker, as
// GORUNENLER; empty where no list is offered (10 and on).
QString valueListStatement(int fieldPosition);

} // namespace movement_filter
