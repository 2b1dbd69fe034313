// Reads the first worksheet of a spreadsheet file (.xls of Excel 5 to 2003
// from its compound file and record stream, .xlsx from its zip and XML
// parts) as typed cells, so that an import never has to guess a number or a
// date back from a displayed text. A formula cell gives the result the file
// stores with it; a NUL inside a text is dropped. The kind of file is told
// by its content, not by its name: a workbook saved as .xlsx but named
// .xls still reads. A damaged, encrypted, foreign, outdated or oversized
// file gives an error with a message for the user, never a crash.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <vector>

namespace spreadsheet {

enum class CellType { Empty, Text, Number, Date, Time };

struct Cell {
    CellType type = CellType::Empty;
    int row = 0;     // sheet row, 1 for the sheet's first row
    int column = 0;  // sheet column, 1 for column A
    QString text;    // Text
    double number = 0;  // Number (a true/false cell is 1 or 0)
    QDate date;      // Date
    QTime time;      // Time, or the time of day of a Date cell that shows one

    bool isEmpty() const { return type == CellType::Empty; }
    // The value as text in the program's own forms: numbers in the default
    // locale without thousands separators, dates "dd.mm.yyyy" (with
    // " hh:mm:ss" when the cell has a time of day), times "hh:mm:ss".
    QString toText() const;
};

// The used range of a sheet: the smallest rectangle holding every cell
// that has a value.
struct Sheet {
    QString name;
    int firstRow = 0;     // sheet row of the range's first row (0 when empty)
    int firstColumn = 0;  // sheet column of the range's first column
    int rowCount = 0;
    int columnCount = 0;
    std::vector<Cell> cells;  // the cells with a value, by row then column

    // A cell of the used range, counted from 1 like the range's own cells:
    // cell(1, 1) is the range's top-left cell. Outside or blank: an empty cell.
    const Cell &cell(int row, int column) const;
    // A cell by its sheet position.
    const Cell &at(int sheetRow, int sheetColumn) const;
};

enum class ReadError {
    None,
    NotFound,     // no such file
    Unreadable,   // the file exists but cannot be opened
    Damaged,      // a spreadsheet whose content is broken
    Encrypted,    // protected by a password
    NoSheet,      // a workbook without a worksheet
    NotSpreadsheet,
    TooLarge,     // a workbook larger than kMaxUnpackedBytes, unpacked
    OldFormat,    // Excel 2.x to 4.0, which must be saved again as .xls or .xlsx
    TooManyCells, // a sheet of more than kMaxCells cells with a value
    TooMuchText,  // texts (shared or the cells' own) past kMaxSharedTextBytes
};

// What the parts of an .xlsx read may unpack to in all, and the largest
// .xls read: a small zip can hold gigabytes of sheet XML. Real workbooks
// stay far below it.
constexpr qint64 kMaxUnpackedBytes = qint64(128) << 20;
// What a workbook under that size may still hold: short cells or many
// strings take several times their bytes in memory, and an import of this
// program never needs more.
constexpr qint64 kMaxCells = 1'000'000;
constexpr qint64 kMaxSharedTextBytes = qint64(32) << 20;  // as held, UTF-16 and per-string overhead

struct ReadResult {
    ReadError error = ReadError::None;
    QString message;  // for the user; empty when the read succeeded
    Sheet sheet;
    bool ok() const { return error == ReadError::None; }
};

ReadResult readFirstSheet(const QString &path);

// Cell references as spreadsheets write them ("B3"); false when malformed.
bool parseCellReference(QStringView ref, int &row, int &column);
QString columnName(int column);

namespace detail {
// Shared by the readers: turning a serial day number into a date or time.
QDate dateFromSerial(double serial, bool base1904);
QTime timeFromSerial(double serial);
// Whether a number format shows a date, a time, or neither.
enum class FormatKind { Plain, Date, DateTime, Time };
FormatKind classifyFormat(int builtinId, const QString &code);
// Fills a number cell, turning it into a date or time when its format
// shows one.
void setNumber(Cell &c, double value, FormatKind kind, bool base1904);

// Whether a file's first bytes are a compound file's signature or the
// start of a bare record stream (all Excel 2.x to 4.0 files are one).
bool isXls(const QByteArray &head);
// content: the whole file.
ReadResult readXls(const QByteArray &content, const QString &path);
ReadResult readXlsx(const QString &path);
// detail is added to the message; for OldFormat it names the format.
ReadResult failure(ReadError error, const QString &path, const QString &detail = {});
void finish(Sheet &sheet);  // sorts the cells and sets the used range
} // namespace detail

} // namespace spreadsheet
