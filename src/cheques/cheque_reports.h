// The reports of the tracking window's pages: every cheque, those due on
// one day, and the custom report; each ends with the sum per currency
// name. The rows come from the report datasets FIRMA_SQL and MUSTERI_SQL,
// read forward-only; the sums from SQL_CEKTOP's statement, one per name.
#pragma once

#include "cheques/cheque_books.h"
#include "platform/report/document.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Dataset;
}

namespace cheque_reports {

using cheques::Kind;

// The lines of cek_para_turleri.txt, else "TL", "€" and "$": a currency
// stored under another name is in no total line.
QStringList currencyNames();

// One line per name, in order, a name without cheques included: the name,
// a tab, ": ", its sum through TLDispMask, CR LF. where is a whole
// condition line ("WHERE ...") or empty. Nothing after a failed read
// (reported).
std::optional<QString> totalsText(Kind kind, const QString &where, const QStringList &currencies);

// The cheques still open (unpaid, in the portfolio) due exactly on day.
QString dueWhere(Kind kind, const QDate &day);
// "X Gün Sonra Vadesi Dolanlar": the answer as a whole number, 0 when it
// is none, so that anything else reports today.
int daysOf(const QString &answer);

enum class Layout { First, Second };
enum class Output { First, Second, Export };

struct Custom {
    QStringList states;      // checked names of the first list
    QStringList parties;     // banks (firm) or holders (customer)
    QStringList currencies;  // checked, in list order
    bool range = false;
    bool recordDate = false; // KAYIT_TARIHI in place of VADE_TARIHI
    QDate start, end;
    int sortIndex = 0;       // 0 "(yok)"
    bool descending = false;
    QString title;
    Output output = Output::First;
};
// The sort items of the custom dialog, index 0 "(yok)".
QStringList sortItems(Kind kind);
// The conditions of the states, banks or holders and the date range,
// without the currencies: empty when none applies.
QString customWhere(Kind kind, const Custom &custom);
// where with the currencies' IN condition added.
QString withCurrencies(const QString &where, const QStringList &currencies);
QString customOrder(Kind kind, int sortIndex, bool descending);

// The book's report dataset over "SELECT * FROM <table>", where and order.
db::Dataset *reportDataset(Kind kind, const QString &where, const QString &order);

// A layout over the report dataset's rows, its title label and totals
// field set. Nothing after a failed read (reported).
std::optional<report::Document> layoutOf(Kind kind, Layout layout, const QString &title, const QString &totals,
                                         const db::Dataset &rows);

// The reports the menus print; nothing when there is nothing to show (the
// message said) or after a failure (reported).
// "Tümünü Raporla": every row of the table, whatever the grid shows, but
// refused when the grid shows none.
std::optional<report::Document> allReport(Kind kind, bool gridHasRows);
// The cheques still open due on day; emptyMessage when there are none.
std::optional<report::Document> dueReport(Kind kind, const QDate &day, const QString &emptyMessage);
// The custom report's rows; a document for the two layouts, or the
// prepared report dataset (reportDataset) for the export.
struct CustomResult {
    std::optional<report::Document> document;
    db::Dataset *exportRows = nullptr;
};
std::optional<CustomResult> customReport(Kind kind, const Custom &custom);

} // namespace cheque_reports
