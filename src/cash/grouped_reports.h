// The cash report wizard's pages "Gruplu Raporlama" and "Alt Toplam": the
// chosen amount columns of the cash book summed per type within a date
// range, per date, or per type over all dates, collected in the run's work
// table work.rapor1; and the six amount columns summed per year and month.
// Every figure comes from one grouped statement. The monthly sums are read
// straight from the book for each run: nothing is written into the
// company's tables, so two users reporting at once never see each other's
// figures.
#pragma once

#include "platform/report/document.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

namespace report {
class RowSource;
}

namespace grouped_reports {

enum class Grouping { TypeInRange = 0, ByDate = 1, TypeAllDates = 2 };

struct Request {
    Grouping grouping = Grouping::TypeInRange;
    QDate from, to;          // the range of the grouping (unused by TypeAllDates)
    QStringList types;       // the chosen type names
    QString typeCondition;   // the condition built from them
    bool typesOfRange = false;  // "Tarih aralığındaki türleri otomatik getir" (TypeInRange)
    std::array<bool, 6> columns{};  // income TL, EUR, USD; expense TL, EUR, USD
    bool hideZero = false;   // "Sonucu sıfır olan kayıtarı gizle"
};

// Fills work.rapor1 and tells whether the result has rows; every refusal
// and empty result is warned here. With typesOfRange and rows in the range
// the request's types and condition become the range's types. A choice
// holding every defined type claims all types: the rows of a type deleted
// since count too, each under its own text (per type in a range, after
// the chosen types).
bool run(Request &request);

// The statement over work.rapor1 that the report and the export read; its
// sums, as monthlyStatement's, in whole ten-thousandths (sumColumns).
QString resultStatement(Grouping grouping, bool hideZero);

// The column captions of the page's amount boxes: "GELİR " / "GİDER " and
// the currency's short name.
QStringList columnCaptions();

// The monthly sums (YIL_, AY_, GELIRTL .. FARKUSD), all dates when from or
// to is not valid.
QString monthlyStatement(const QDate &from, const QDate &to);
// Their column labels: "GELİR TL", "GİDER TL", "TL KALAN" and so on from
// the short currency names.
QHash<QString, QString> monthlyCaptions();
// The columns of the two statements that are sums in whole ten-thousandths,
// to be read through a dataset that marks them (db::ColumnFormat).
QStringList sumColumns();
// The layout qraltt over the monthly rows.
report::Document monthlyReport(report::RowSource &rows);

} // namespace grouped_reports
