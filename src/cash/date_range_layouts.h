// The cash book's date-range layouts: TARIH_ARALIGI_RAPOR0 (rows grouped by
// date, the type first) and TARIH_ARALIGI_RAPOR1 (grouped by type, the date
// first), each column (frame, heading, row value, group and report sums)
// at its design position, so that a window choosing its columns can move
// or switch them by name: "<role>_<field>" with the roles frame, head,
// value, groupSum and sum, and the fields GELIR_TL .. GIDER_USD and
// ACIKLAMA (no sums); "difference_<income field>" under the income
// columns, and the summary's captions GENEL_ALT_TOPLAM and FARKLAR. An
// amount and its sums fill their column but for the frame's lines.
#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace report {
class Report;
}

namespace date_range_layouts {

struct ColumnDesign {
    QString field;
    double frame;  // the frame's left
    double width;  // the frame's width
    double head;   // the heading's offset from the frame
    double value;  // the offset from the frame of the row value and, for an amount, its sums
    double valueWidth() const { return width - value - 2; }
};
// The columns after the fixed first one, in their design order.
QList<ColumnDesign> columns(bool byType);

// byType false: TARIH_ARALIGI_RAPOR0; true: TARIH_ARALIGI_RAPOR1.
std::unique_ptr<report::Report> layout(bool byType);

} // namespace date_range_layouts
