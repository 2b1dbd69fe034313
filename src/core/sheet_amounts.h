// Amounts read from an imported sheet, the one way every import reads them:
// a number cell, or a text cell in the program's number format
// ("1.234,56"), through Money's range. NaN, the infinities, a text that is
// no number and a value beyond the range are no amount: the import refuses
// the row by its line, never turns it into 0.
#pragma once

#include "core/money.h"
#include "platform/spreadsheet/spreadsheet_reader.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace sheet_amounts {

// A typed text read in the program's own number format.
std::optional<double> typedNumber(const QString &text);
std::optional<Money> typedAmount(const QString &text);
// A number cell's number or a text cell's typed number.
std::optional<double> number(const spreadsheet::Cell &cell);

// An amount cell: empty (nullopt inside), an amount, or no amount at all
// (nullopt outside).
std::optional<std::optional<Money>> amountCell(const spreadsheet::Cell &cell);
// The same with an empty cell read as 0.
std::optional<Money> amountOrZero(const spreadsheet::Cell &cell);

// Line numbers for a message: "3, 7, 12", the first twenty and how many
// more.
QString linesText(const QList<int> &lines);

// Whether a sheet row holds anything in columns first to last: a row that
// holds nothing is no row, and an import passes it by without a word.
bool rowHolds(const spreadsheet::Sheet &sheet, int sheetRow, int first, int last);

// The reason of the rows refused for an amount that is no amount.
QString amountReason();
// "Alınmayan satır (<why>)": a sheet row the load left out.
QString notTaken(const QString &why);
// "Aktarılmayan kayıt (<why>)": a staged row the import did not write.
QString notWritten(const QString &why);
// The rows of a failed unit: nothing of them was kept.
QString failedReason();

// The rows an import left out, or took only in part, each reason with the
// sheet lines it names, in the order first met. A row without a line of
// its own (typed into a list) is 0 and named as such.
class LeftRows {
public:
    void add(const QString &reason, int line);
    void append(const LeftRows &other);
    bool isEmpty() const { return m_reasons.isEmpty(); }
    // "\r\n<reason> : <count> (satır 3, 7)" for each reason.
    QString text() const;

private:
    QList<std::pair<QString, QList<int>>> m_reasons;
};

// How an import ended: the rows written and every other row by reason.
struct ImportEnd {
    int written = 0;
    bool unread = false;  // the staged rows could not be read (reported): nothing written
    bool failed = false;  // the unit failed (reported): nothing kept
    LeftRows left;
    bool complete() const { return !unread && !failed && left.isEmpty(); }
};
// The closing message: doneText only when every row went in; otherwise
// what went in and each row left, by line and reason, then leftNote (where
// the rows left wait).
QString importEndText(const QString &doneText, const ImportEnd &end, const QString &leftNote = {});
// A load's closing message: doneText, then the rows left out.
QString loadEndText(const QString &doneText, const LeftRows &left);
// An import's closing message when its staged rows could not be read (the
// engine's error already shown): nothing was transferred.
QString unreadRowsText();

} // namespace sheet_amounts
