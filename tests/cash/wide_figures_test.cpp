// Every cash and bank report with the widest figures an amount takes
// (499.999.999.999,99, and its negative where a difference can go below
// zero): each prints whole, inside its field, over no other text.
#include "cash/bank_reports.h"
#include "cash/carry_over_report.h"
#include "cash/cash_reports.h"
#include "cash/date_range_layouts.h"
#include "cash/grouped_reports.h"
#include "cash/summary_reports.h"
#include "core/currency_format.h"
#include "platform/numbermask.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"
#include "support/company_fixture.h"
#include "support/printed_texts.h"

#include <functional>

namespace {

// The order matters: the first six are the cash columns, and the test takes them by position with
// mid(0, 6). A name put among them would shift what the cash reports receive.
const QStringList kAmounts = {QStringLiteral("GELIR_TL"),  QStringLiteral("GELUR_DM"),  QStringLiteral("GELIR_USD"),
                              QStringLiteral("GIDER_TL"),  QStringLiteral("GIDER_DM"),  QStringLiteral("GIDER_USD"),
                              QStringLiteral("GELIR_EUR"), QStringLiteral("GIDER_EUR"), QStringLiteral("GIRIS"),
                              QStringLiteral("CIKIS"),     QStringLiteral("BAKIYE")};

// One row over columns: incomes (and bank entries) hold income, expenses
// (and bank withdrawals) expense, the monthly sums both and their
// difference.
report::TableRowSource row(const QStringList &columns, double income, double expense)
{
    // The function is asked once for each column name and chooses the value by the name's
    // beginning, so one helper serves the cash, grouped, monthly and bank layouts.
    return rowOf(columns, [&](const QString &c) -> QVariant {
        // The DM income column is spelt GELUR_DM, here and in Kasam; a test for GELIR alone would
        // leave it empty.
        if (c.startsWith(QLatin1String("GELIR")) || c.startsWith(QLatin1String("GELUR")) || c == QLatin1String("GIRIS"))
            return income;
        if (c.startsWith(QLatin1String("GIDER")) || c == QLatin1String("CIKIS"))
            return expense;
        // With income 0 and expense at the widest amount this gives the widest negative figure.
        if (c.startsWith(QLatin1String("FARK")) || c == QLatin1String("BAKIYE"))
            return income - expense;
        // Dates, numbers and descriptions stay null, so the amounts are the only figures that the
        // row brings in.
        return {};
    });
}

// Builds YIL_, AY_ and nine sums such as GELIRTL and FARKUSD. These have no underscore before the
// currency, which is why row() compares beginnings and not whole names.
QStringList monthlyColumns()
{
    QStringList columns{QStringLiteral("YIL_"), QStringLiteral("AY_")};
    for (const char *kind : {"GELIR", "GIDER", "FARK"})
        for (const char *name : {"TL", "DM", "USD"})
            columns << QLatin1String(kind) + QLatin1String(name);
    return columns;
}

class WideFigures : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Loaded before the test body, which formats both its expected texts and the figures it
        // hands over ready-made.
        ASSERT_TRUE(LoadCurrencyFormats(company.dir()));
    }
};

} // namespace

// Each report is wrapped in a function of income and expense, so one loop can run them all at both
// ends of the range, whether they take rows, ready-made texts or the book itself.
TEST_F(WideFigures, EveryCashReportPrintsTheWidestFiguresWhole)
{
    const QString widest = formatCurr(TLDisplayFormat, qint64(kWidestAmount * 10000));
    const QString lowest = QLatin1Char('-') + widest;
    // The six amounts sit between the type and the description.
    const QStringList cashColumns = QStringList{QStringLiteral("TARIH"), QStringLiteral("SIRA_NO"), QStringLiteral("TUR")}
                                    + kAmounts.mid(0, 6) + QStringList{QStringLiteral("ACIKLAMA")};
    const QStringList groupedColumns = {QStringLiteral("TUR"),       QStringLiteral("GELIR_TL"),  QStringLiteral("GELIR_EUR"),
                                        QStringLiteral("GELIR_USD"), QStringLiteral("GIDER_TL"),  QStringLiteral("GIDER_EUR"),
                                        QStringLiteral("GIDER_USD")};
    // One switch for each of the six amount columns above, all on, so that the report is at its
    // fullest.
    const QList<bool> allColumns(6, true);
    // The book's one row, for the reports that read it.
    const auto cashRow = [this](double in, double out) {
        // The table is emptied on each call: these reports run twice, and a row left from the
        // income run would join the expense run and bring the difference back towards zero.
        EXPECT_TRUE(exec(QStringLiteral("DELETE FROM Kasam")));
        // The same amount goes into all three currencies, so each currency column is tried at full
        // width.
        EXPECT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, SIRA_NO, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, "
                                        "GIDER_TL, GIDER_DM, GIDER_USD) VALUES (1, 1, '2024-05-20', 'X', ?, ?, ?, ?, ?, ?)"),
                         {in, in, in, out, out, out}));
    };
    using Build = std::function<report::Document(double income, double expense)>;
    // negatives: the report prints a difference, which the expense run
    // takes to the negative end of the range.
    const struct {
        const char *name;
        bool negatives;
        Build build;
    } reports[] = {
        {"date range by date", true,
         [&](double in, double out) {
             // The row source is local to the call and gone when the document is checked.
             auto rows = row(cashColumns, in, out);
             return date_range_layouts::layout(false)->layout(rows);
         }},
        {"date range by type", true,
         [&](double in, double out) {
             auto rows = row(cashColumns, in, out);
             return date_range_layouts::layout(true)->layout(rows);
         }},
        {"list", true,
         [&](double in, double out) {
             auto rows = row(cashColumns, in, out);
             return cash_reports::listReport(rows, {});
         }},
        {"grouped", false,
         [&](double in, double out) {
             auto rows = row(groupedColumns, in, out);
             return cash_reports::groupedReport(rows, allColumns);
         }},
        {"search", false,
         [&](double in, double out) {
             auto rows = row(cashColumns, in, out);
             return cash_reports::searchReport(cash_reports::SearchReport::All, rows);
         }},
        {"monthly", true,
         [&](double in, double out) {
             auto rows = row(monthlyColumns(), in, out);
             return grouped_reports::monthlyReport(rows);
         }},
        {"bank list", true,
         [&](double in, double out) {
             auto rows = row({QStringLiteral("TARIH"), QStringLiteral("FIS_NO"), QStringLiteral("ISL_NO"),
                              QStringLiteral("BANKA"), QStringLiteral("GIRIS"), QStringLiteral("xx1"),
                              QStringLiteral("CIKIS"), QStringLiteral("xx2"), QStringLiteral("ACIKLAMA")},
                             in, out);
             // The footer is handed over as finished text, so the difference is worked out and
             // formatted here.
             const QString rest = formatFloat(TLDispMask, in - out);
             bank_reports::Footer footer;
             // By reference, so that the rows of the footer itself are filled. Each gets the
             // widest figures.
             for (bank_reports::FooterRow &f : footer)
                 f = {QStringLiteral("TL"), formatFloat(TLDispMask, in), formatFloat(TLDispMask, out), rest};
             return bank_reports::bankList(rows, 1, footer);
         }},
        {"bank summary", true,
         [&](double in, double out) {
             auto rows = row({QStringLiteral("BANKA"), QStringLiteral("GIRIS"), QStringLiteral("CIKIS"),
                              QStringLiteral("BAKIYE")},
                             in, out);
             return bank_reports::summaryReport(rows, 1);
         }},
        {"daily", true,
         [&](double in, double out) {
             cashRow(in, out);
             cash_reports::DailyFigures f;
             // Must be the date of the row that cashRow writes, or the row would not belong to the
             // day reported.
             f.day = QDate(2024, 5, 20);
             // Turns on the carry-over figures, so that they are tried along with the results.
             f.withCarryOver = true;
             for (int i = 0; i < 3; ++i)
                 f.results[i] = f.carryOver[i] = formatFloat(TLDisplayFormat, in - out);
             return cash_reports::dailyReport(f);
         }},
        {"carry-over", true,
         [&](double in, double out) {
             cashRow(in, out);
             carry_over_report::Totals totals;
             // Must come before layout(), which prints the totals filled here. The range is the
             // single day of the cash row. EXPECT and not ASSERT, because ASSERT returns without a
             // value and this function has to return a document.
             EXPECT_EQ(carry_over_report::build(QDate(2024, 5, 20), QDate(2024, 5, 20), false,
                                                carry_over_report::Mode::Preview, totals),
                       carry_over_report::Outcome::Built);
             return carry_over_report::layout(totals);
         }},
        {"profit and loss", true,
         [&](double in, double out) {
             summary_reports::ProfitLossFigures f;
             // Three by three places with three figures each: 27 texts, all as wide as the run
             // makes them.
             for (int s = 0; s < 3; ++s)
                 for (int t = 0; t < 3; ++t) {
                     f.income[s][t] = formatFloat(TLDisplayFormat, in);
                     f.expense[s][t] = formatFloat(TLDisplayFormat, out);
                     f.difference[s][t] = formatFloat(TLDisplayFormat, in - out);
                 }
             return summary_reports::profitLossReport(f);
         }},
        {"bank and cash", true,
         [&](double in, double out) {
             summary_reports::BankCashFigures f;
             // Both loops take references, so the texts land in f and not in copies.
             for (auto &section : f.figure)
                 for (auto &line : section) {
                     line[0] = formatFloat(TLDisplayFormat, in);
                     line[1] = formatFloat(TLDisplayFormat, out);
                     line[2] = formatFloat(TLDisplayFormat, in - out);
                 }
             return summary_reports::bankCashReport(f);
         }},
    };
    for (const auto &r : reports) {
        // Income at the top of the range, then expense: the differences go
        // to the negative end.
        for (const bool income : {true, false}) {
            // The checks sit in a shared helper; the trace adds the report and the run to a
            // failure message.
            SCOPED_TRACE(std::string(r.name) + (income ? " income" : " expense"));
            // Only one side is filled at a time. With both at the widest amount the difference
            // would be zero and its field would go untried.
            const report::Document doc = income ? r.build(kWidestAmount, 0) : r.build(0, kWidestAmount);
            // A report without a difference has no negative figure to show, so the expense run
            // names no text that must appear.
            if (!income && !r.negatives)
                expectFiguresWhole(doc, {});
            else
                expectFiguresWhole(doc, {income ? widest : lowest});
        }
    }
}
