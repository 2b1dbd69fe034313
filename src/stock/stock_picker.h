// The stock picker's list: the three lines of its statement, the condition
// built from the ticked lists and the search text, and the chosen row as
// the record callers read.
#pragma once

#include "core/records.h"

#include <QString>
#include <QStringList>

namespace db {
class Dataset;
}

namespace stock {

// The picker's search fields, in the order of its list; "BARKOD NO" looks
// the text up as a barcode.
const QStringList &pickerSearchFields();  // "STOK_KODU" .. "OZELKOD2", "BARKOD NO"

struct PickerFilter {
    QStringList units, classes, groups;  // ticked items
    QString field;                       // one of pickerSearchFields()
    QString text;                        // the search text
    bool anywhere = false;               // "İçerisinde Ara"
};

// Line 1 of the statement: "Where " and the condition, or a blank.
QString pickerWhere(const PickerFilter &filter);
// The ticked lists' part of it: each list's items joined with " or ", the
// lists joined with " and "; empty when nothing is ticked. The stock
// browser builds its condition from the same part.
QString tickedListsCondition(const QStringList &units, const QStringList &classes, const QStringList &groups);

// The first line of the picker's statement.
QString pickerSelect();
// The statement's order, for its /*Order By*/ placeholder: by one of its
// columns (the first, STOK_KODU, at the start), ascending or descending.
QString pickerOrder(const QString &column, bool descending);

// The names of a code table ("birimler", "gruplar", "siniflar") in Turkish
// alphabetical order, for the lists the windows fill.
QStringList codeTableNames(const QString &table);

// The current row of the picker's list with the chosen quantity and
// warehouse; amounts rounded to four decimals.
TStokValue stokValueOfRow(const db::Dataset &list, int row, double quantity, qint32 warehouse);

} // namespace stock
