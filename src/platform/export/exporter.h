// Exports a dataset (an item model, or a statement read forward-only from
// the engine, and the columns a list window shows, with their titles and
// display formats) to a file: spreadsheet (.xlsx), word
// processor (.odt), PDF, HTML, XML, SQL inserts, dBase III (.dbf) and
// delimited text. The export dialog and tests call exportTo(); nothing here
// shows a window.
//
// Spreadsheet cells keep their types (numbers stay numbers, dates dates)
// with the display format as the cell format; documents, HTML and text show
// the display texts (the PDF is laid out on the report engine's pages); XML and SQL carry the raw values ("." decimals, ISO
// dates). The file is written beside its final name and put in place only
// when complete, so that a failed or cancelled export never leaves half a
// file or destroys the one it would replace. Rows are read and written one
// at a time; only the word-processor and PDF documents, which are laid out
// whole, hold them all.
#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace db {
class Dataset;
}

namespace dataexport {

enum class Format { Xlsx, Odt, Pdf, Html, Xml, Sql, Dbf, Text };

// What a column holds. Auto takes the type of the model's values; the others
// also convert texts (an ISO date text becomes a date).
enum class ValueKind { Auto, Text, Integer, Number, Currency, Date, DateTime, Time, Boolean };

struct Column {
    int source = 0;      // the model's column (a query finds its column by field)
    QString field;       // field name for XML, SQL and DBF; the title when empty
    QString title;       // heading
    ValueKind kind = ValueKind::Auto;
    // Display format: a number mask ("#,##0.00") or, for dates and times,
    // a date format in the program's letters ("dd.mm.yyyy", "hh:nn").
    QString mask;
};

// A statement whose rows an export reads forward-only, straight from the
// engine, so that a list of a million rows never sits in memory.
struct Query {
    QString statement;
    QHash<QString, QVariant> params;  // by name, without the ":"
    QSqlDatabase db;
};

// The statement a dataset runs, with the parameters it uses.
Query datasetQuery(const db::Dataset &dataset, const QSqlDatabase &db);

// Every column of a model with its header text as title and field name.
std::vector<Column> allColumns(const QAbstractItemModel &model);

struct Options {
    // The mask of Currency columns that bring none of their own.
    QString currencyMask = QStringLiteral("#,###,##0.00");
    QString separator = QStringLiteral(";");    // text export
    QString sheetTitle = QStringLiteral("Sheet 1");
    QString tableName = QStringLiteral("EXPORT_TABLE");  // SQL export
    QString title;           // heading of documents, HTML and PDF; optional
    bool withTitles = true;  // a heading row of column titles
};

// Told the rows done so far and the total; returning false cancels.
using Progress = std::function<bool(int done, int total)>;

struct Result {
    bool ok = false;
    bool cancelled = false;
    int rows = 0;
    QString message;  // for the user when not ok
};

Result exportTo(Format format, const QAbstractItemModel &model, const std::vector<Column> &columns,
                const QString &path, const Options &options = {}, const Progress &progress = {});

Result exportTo(Format format, const Query &query, const std::vector<Column> &columns,
                const QString &path, const Options &options = {}, const Progress &progress = {});

// A list's dataset: its rows forward-only from its statement, or, when a
// column is one the dataset calculates, through the dataset, which
// calculates each row it reads (its pages held as a grid holds them).
Result exportTo(Format format, const db::Dataset &dataset, const std::vector<Column> &columns,
                const QString &path, const Options &options = {}, const Progress &progress = {});

QString formatCaption(Format format);  // the dialog's name of the format
QString fileSuffix(Format format);     // without the dot
QString fileFilter(Format format);     // for the file choice

// Values as the exports see them: the model's display value of a column,
// converted to the column's kind (an invalid QVariant for an empty value).
QVariant columnValue(const QAbstractItemModel &model, int row, const Column &column);
ValueKind resolvedKind(const Column &column, const QVariant &sample);
// A value as the user reads it, through the column's display format.
QString displayText(const QVariant &value, const Column &column, const Options &options);

} // namespace dataexport
