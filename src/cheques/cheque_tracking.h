// The tracking window's logic: the counts of cheques falling due, the row
// colours, the search condition of a page, the sort order and the delete.
#pragma once

#include "cheques/cheque_books.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace db {
class Dataset;
}

namespace cheques {

// a: due today; b: due today + the reminder days (0 when those are 0).
// Nothing after a failed read (reported).
struct DueCounts {
    qint64 today = 0;
    qint64 reminder = 0;
};
std::optional<DueCounts> dueCounts(Kind kind, int reminderDays);
// "Vadesi Dolan Çek Sayısı >> " with its parts, or empty.
QString dueLabel(const DueCounts &counts);

// The due list's caption: "Vadesi Dolan Firma Çekleri [ Kayıt Sayısı : n |
// Vade Tarihi : dd.mm.yyyy ]" and its customer twin; rows is the count or
// the text shown while it is being counted.
QString dueListCaption(Kind kind, const QString &rows, const QDate &due);

// The colours of the tracking window, from the settings object.
struct RowColours {
    bool dueColours = true;   // VadeRenklendir
    bool doneColours = false; // TAHSIL_RENK
    QColor dueText, dueBackground, doneBackground, doneText;
    int reminderDays = 0;     // of the page
};
RowColours rowColours(Kind kind);
struct CellColours {
    QColor background, text;
};
// The colours of a row, or nothing. Paid or collected rows first, then
// rows still due exactly today or today + the reminder days.
std::optional<CellColours> colourOf(Kind kind, const RowColours &colours, const QString &state,
                                    const QDate &due, const QDate &today);

// The search fields of a page, in list order, and their columns.
QStringList searchFieldNames(Kind kind);
QString searchColumn(Kind kind, int index);

enum class DateOperator { None, Between, After, Before };

struct Search {
    int field = 0;
    QString text;
    DateOperator op = DateOperator::None;
    QDate start, end;
};
// The firm page puts an empty start or end at today and an end before the
// start at the start; the customer page leaves them as they are.
void settleRange(Kind kind, Search &search);
// Sets the page's dataset's condition: a Turkish case-insensitive prefix of
// the chosen column (its % and _ plain characters), and the date operator.
// An empty condition clears the filter. The dataset is not reopened.
void applySearch(db::Dataset &list, Kind kind, const Search &search);

// "ORDER BY <column>": the column of a title, by its field name.
void applyOrder(db::Dataset &list, const QString &field);

// Deletes the cheque row in one unit; a cash row it was posted to stays.
bool deleteCheque(Kind kind, qint32 id);
// Does the cheque still exist? Nothing after a failed read.
std::optional<bool> chequeExists(Kind kind, qint32 id);

} // namespace cheques
