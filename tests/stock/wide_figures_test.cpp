// Every stock report with the widest figures of the range, positive and
// negative: amounts 499.999.999.999,99, quantities 499.999.999.999,999.
// Each prints whole, inside its field, over no other text.
#include "stock_logic_fixture.h"

#include "core/schema.h"
#include "platform/db/session.h"
#include "platform/report/rowsource.h"
#include "stock/bulk_movements.h"
#include "stock/stock_reports.h"
#include "support/printed_texts.h"

#include <functional>
#include <string>

namespace {

using stock_reports::Kind;
using stock_reports::MovementReport;
using stock_reports::Printout;

// One row over columns: amounts and quantities at the sign's end of the
// range.
report::TableRowSource widest(const QStringList &columns, const QStringList &amounts, const QStringList &quantities,
                              int sign)
{
    // The lambda answers for one column name at a time, so a report's whole row follows from three
    // lists. Amounts are looked up first: a column named in both lists would carry the amount.
    return rowOf(columns, [&](const QString &c) -> QVariant {
        if (amounts.contains(c))
            return sign * kWidestAmount;
        if (quantities.contains(c))
            return sign * kWidestQuantity;
        // Text columns such as STOKKODU or BIRIMI get an invalid value, which leaves the figures
        // as the only data in the row.
        return {};
    });
}

using WideFigures = StockLogicTest;

} // namespace

// Collects 20 reports (6 balance kinds, 5 card printouts, 7 movement reports, the critical list
// and the bulk voucher) and builds each with both signs, 40 documents in all.
TEST_F(WideFigures, EveryStockReportPrintsTheWidestFiguresWhole)
{
    const QStringList filled = {"STOKKODU", "STOKADI", "GIREN", "CIKAN", "BAKIYE", "FIYAT", "GTOPLAM",
                                "CTOPLAM", "GI_ORT_FIY", "CI_ORT_FIY", "KIRITIK", "BIRIMI", "ACIKLAMA1", "AFIYATI",
                                "SFIYATI", "DEPO", "PT", "DEGER", "FARK", "ISARET"};
    // GIREN, CIKAN and BAKIYE take the amount here too, because the balance cases pass no quantity
    // list; hence they expect the figure with two decimals.
    const QStringList filledFigures = {"GIREN", "CIKAN", "BAKIYE", "FIYAT", "GTOPLAM", "CTOPLAM", "GI_ORT_FIY",
                                       "CI_ORT_FIY", "KIRITIK", "AFIYATI", "SFIYATI", "DEGER", "FARK"};
    const QStringList cards = {"STOK_KODU", "CINSI", "BIRIMI", "GRUBU", "ACIKLAMA1", "ACIKLAMA2", "RAFNO",
                               "GOZNO", "AFIY1", "SFIY1", "AFIY2", "SFIY2", "AFIY3", "SFIY3"};
    const QStringList prices = {"AFIY1", "SFIY1", "AFIY2", "SFIY2", "AFIY3", "SFIY3"};
    const QStringList movements = {"STOK_KODU", "CINSI", "TARIHI", "ISLEMYAPILAN", "ACIKLAMA1", "EVRAKNO",
                                   "OZELNO", "GIREN", "CIKAN", "FIYAT", "TUTAR", "FARK", "PTVAL"};
    // FARK is a quantity in this row but an amount in the balance row; PTVAL is in neither list
    // and stays without a value.
    const QStringList amounts = {"FIYAT", "TUTAR"}, quantities = {"GIREN", "CIKAN", "FARK"};
    const QStringList critical = {"STOK_KODU", "CINSI", "KRITIK", "GMIK", "CMIK", "KALAN"};

    const QString amount = QStringLiteral("499.999.999.999,99"), quantity = QStringLiteral("499.999.999.999,999");
    struct Case {
        std::string name;
        std::function<report::Document(int sign)> build;
        // Empty when no particular figure is asked for.
        QString figure;  // one of the figures it prints
    };
    std::vector<Case> reports;
    // The kind is captured by value because build runs only in the last loop, when this loop
    // variable is gone; the lists are captured by reference and live until the test ends.
    for (const Kind kind : {Kind::Balance, Kind::WarehouseBalance, Kind::Out, Kind::Critical, Kind::Value, Kind::State})
        reports.emplace_back("balance report " + std::to_string(int(kind)), [&, kind](int sign) {
            auto rows = widest(filled, filledFigures, {}, sign);
            return stock_reports::layout(kind, {}, rows, 1);
        }, amount);
    for (const Printout kind :
         {Printout::Standard, Printout::Detailed, Printout::ShelfBin, Printout::PriceStandard, Printout::PriceDetailed})
        reports.emplace_back("card printout " + std::to_string(int(kind)), [&, kind](int sign) {
            auto rows = widest(cards, prices, {}, sign);
            return stock_reports::printout(kind, 1, rows, 1);
        }, kind == Printout::PriceStandard || kind == Printout::PriceDetailed ? amount : QString());
    for (const MovementReport kind : {MovementReport::List1, MovementReport::List2, MovementReport::InOut,
                                      MovementReport::Prices, MovementReport::Detailed, MovementReport::ByCard,
                                      MovementReport::ByCounterparty})
        reports.emplace_back("movement report " + std::to_string(int(kind)), [&, kind](int sign) {
            auto rows = widest(movements, amounts, quantities, sign);
            return stock_reports::movementReport(kind, rows, 1);
        }, kind == MovementReport::List1 || kind == MovementReport::List2 ? QString() : quantity);
    reports.emplace_back("critical list", [&](int sign) {
        // mid(2) skips STOK_KODU and CINSI, leaving KRITIK, GMIK, CMIK and KALAN as quantities.
        auto rows = widest(critical, {}, critical.mid(2), sign);
        return stock_reports::criticalListReport(QStringLiteral("X"), rows, 1);
    }, quantity);
    reports.emplace_back("bulk voucher", [&](int sign) {
        // The voucher is handed no rows, so its line goes through the work table, made anew on
        // each call to keep the positive run's line out of the negative one.
        EXPECT_TRUE(schema::RecreateWorkTable(QStringLiteral("HizliHarket"), db::connection()));
        EXPECT_TRUE(exec("INSERT INTO work.HizliHarket (CINSI, MIKTAR, BIRIMI, TUTAR) VALUES ('X', ?, 'X', ?)",
                         {sign * kWidestQuantity, sign * kWidestAmount}));
        return stock::bulkVoucher({});
    }, quantity);
    for (const Case &c : reports)
        for (const int sign : {1, -1}) {
            SCOPED_TRACE(c.name + (sign > 0 ? " +" : " -"));
            const QString figure = sign > 0 ? c.figure : QLatin1Char('-') + c.figure;
            // Tests c.figure rather than figure, which for a negative run without a figure would
            // be a lone "-".
            expectFiguresWhole(c.build(sign), c.figure.isEmpty() ? QStringList() : QStringList{figure});
        }
}
