// The stock browser's reports: the six balance and value reports filled
// into the work table bakiyerporu for the listed cards, and the layouts of
// those and of the five list printouts.
//
// The sums are read per card in one grouped statement over the movements
// (in ten-thousandths, exactly as GetStokGirisCikis and
// GetStokGirisCikisTutar give them one card at a time), the figures made of
// them worked out exactly (averages rounded half to even) and written into
// the work table in one unit, so that a failure leaves the table as it was
// and shows no report.
#pragma once

#include "core/money.h"
#include "platform/db/statement.h"
#include "platform/report/document.h"
#include "stock/stock_browser.h"

#include <QDate>
#include <QString>

#include <optional>

namespace db {
class Dataset;
}
namespace report {
class RowSource;
}

namespace stock_reports {

enum class Kind { Balance, WarehouseBalance, Out, Critical, Value, State };
// "Kullanılacak Fiyat".
enum class PriceChoice { Purchase, Sale, AveragePurchase, AverageSale };

struct Options {
    bool zeros = false;      // the zero box
    bool period = false;     // the date box
    QDate start, end;
    qint32 warehouse = -1;   // -1: every warehouse
    qint32 currency = 1;     // 1, 2, 3; -1: every currency
    Money margin;            // the critical report's "Miktar"
    PriceChoice price = PriceChoice::Purchase;
    QString currencyText;    // as the combos show them, for the heading
    QString warehouseText;
    QString priceText;
};

// "( TARIHI BETWEEN ... AND ...)" when the period is asked for, else empty.
QString periodFilter(const Options &options);
// The heading label beside the title.
QString heading(Kind kind, const Options &options);

// Empties bakiyerporu and fills it for the listed cards; the rows written
// in *rows. False after a failure (reported): nothing is to be shown.
bool fill(Kind kind, const Options &options, const stock_browser::Listing &listing, int *rows = nullptr);

// The filled table's rows, the value, the difference and its mark among
// them; its quantities, amounts and prices are whole ten-thousandths, which
// a dataset over it is told of (markWholeSums) to show, export and print
// them as amounts.
QString filledStatement();
void markWholeSums(db::Dataset &filled);
report::Document layout(Kind kind, const Options &options, report::RowSource &rows, int rowCount);
// The layout over the filled table; nothing after a failed read (reported).
std::optional<report::Document> filledReport(Kind kind, const Options &options, int rowCount);

// The list printouts of the browser, over the listed cards.
enum class Printout { Standard, Detailed, ShelfBin, PriceStandard, PriceDetailed };
db::Select listedCards(const stock_browser::Listing &listing);
report::Document printout(Printout kind, int currency, report::RowSource &rows, int rowCount);

// The stock movement browser's reports: five over its list as it stands,
// two over the grouped statements HARRAP1 and HARRAP2.
enum class MovementReport { List1, List2, InOut, Prices, Detailed, ByCard, ByCounterparty };
report::Document movementReport(MovementReport kind, report::RowSource &rows, int rowCount);

// The printed card: each caption beside its value as the card window
// shows it, and the picture file when given.
report::Document cardReport(const QList<std::pair<QString, QString>> &lines, const QString &picture);

// The critical-level list's report; heading names the warehouse and currency.
report::Document criticalListReport(const QString &heading, report::RowSource &rows, int rowCount);

// The quantities of one card as the grouped statement gives them.
struct Sums {
    Money in, out;
    Money balance() const { return in - out; }
};
// Every listed card's sums, warehouse, currency (-1: any) and period as
// given; false after a failure (reported). Used by the label export too.
bool cardSums(const stock_browser::Listing &listing, qint32 warehouse, qint32 currency, const Options &period,
              const std::function<void(qint32 refid, const Sums &)> &each);

} // namespace stock_reports
