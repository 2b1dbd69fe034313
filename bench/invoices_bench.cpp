// What the invoice editor's line work pays over a company of 100,000 stock
// cards and 1,000,000 stock movements, 200 of them the lines of one
// invoice: loading those lines into the work table, posting one line with
// the totals read after it, and the VAT rate applied again over 200 lines.
#include "core/data_modules.h"
#include "core/schema.h"
#include "invoices/invoice_lines.h"
#include "invoices/invoices.h"
#include "platform/db/dataset.h"
#include "platform/db/ddl.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "bench_support.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <optional>

namespace {

// Fills a company database once, then times three pieces of invoice work on it through the
// invoices module. main() passes a set-up callback to runOnBenchCompany(), which creates the
// tables, inserts the rows, registers the module and builds its data tables. The benchmarks share
// one work table, the one behind invoiceLines(), so each rebuilds it through loadInvoice() and
// does not depend on what the one before left there. Only the load benchmark does this inside its
// timed loop.
constexpr int kCards = 100'000;
constexpr int kMovements = 1'000'000;
constexpr int kInvoiceLines = 200;
// Must stay outside 100 to 5099, the numbers fill() gives the other invoices, or the invoice would
// gain lines beyond its 200.
constexpr int kInvoice = 7;

void fill()
{
    createCompanyTables();
    // One transaction spans both insert loops; without it each exec() would commit by itself.
    db::Transaction tx;
    QSqlQuery card(db::connection());
    card.prepare(QStringLiteral("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, SFIY1, KDV) "
                                "VALUES (?, ?, ?, 'ADET', ?, 18)"));
    // The fixed seed gives the same cards, prices and quantities on each run, so timings of
    // different runs can be compared.
    QRandomGenerator rng(7);
    for (int i = 1; i <= kCards; ++i) {
        // addBindValue() fills the placeholders in order, so these calls must follow the column
        // list; exec() starts the positions over for the next row.
        card.addBindValue(i);
        card.addBindValue(QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0')));
        card.addBindValue(QStringLiteral("ÜRÜN %1").arg(i));
        card.addBindValue(double(rng.bounded(100000)) / 100);
        card.exec();
    }
    QSqlQuery move(db::connection());
    move.prepare(QStringLiteral("INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, GIREN, CIKAN, FIYAT, TUTAR, "
                                "KDV, KDV_TUT, PTID, DEPO_ID, MODUL, MODUL_ID) VALUES (?, ?, '2024-02-01', 0, ?, ?, ?, "
                                "18, ?, 1, 1, 'NFAT', ?)"));
    for (int i = 1; i <= kMovements; ++i) {
        const double quantity = 1 + rng.bounded(20);
        const double price = double(rng.bounded(10000)) / 100;
        move.addBindValue(i);
        // bounded() excludes its limit, so this gives 1 to 100,000, exactly the REFIDs inserted
        // above.
        move.addBindValue(1 + int(rng.bounded(kCards)));
        move.addBindValue(quantity);
        move.addBindValue(price);
        // The total includes the 18 % VAT: 2 pieces at 10.00 store 23.60 here and 3.60 as the VAT
        // amount.
        move.addBindValue(quantity * price * 1.18);
        move.addBindValue(quantity * price * 0.18);
        // The last 200 are one invoice's lines; the others are spread over
        // 5,000 invoices.
        move.addBindValue(i > kMovements - kInvoiceLines ? kInvoice : 100 + i % 5000);
        move.exec();
    }
    tx.commit();
}

// Recreating the table first keeps repeated calls from piling up lines. The saved rows are
// dereferenced only after the check that the read gave any.
bool loadInvoice()
{
    if (!invoices::invoiceLines().recreate())
        return false;
    const auto rows = invoices::savedLines(kInvoice, 2);
    return rows && invoices::invoiceLines().insertRows(*rows);
}

void BM_LoadInvoiceOf200Lines(benchmark::State &state)
{
    for (auto _ : state) {
        if (!loadInvoice()) {
            state.SkipWithError("load failed");
            return;
        }
    }
    state.counters["lines"] = double(invoices::invoiceLines().count().value_or(0));
}

void BM_LinePostWithTotals(benchmark::State &state)
{
    if (!loadInvoice()) {
        state.SkipWithError("load failed");
        return;
    }
    db::Dataset *lines = invoices::invoiceLines().dataset();
    // The loop never moves the cursor, so each pass edits and posts this same line.
    lines->first();
    int quantity = 1;
    for (auto _ : state) {
        // The quantity runs through 1 to 50 and differs from the pass before, so each post carries
        // a change: the first pass writes 3, a counter of 49 gives 50, and 50 gives 1.
        lines->setValue(QStringLiteral("MIKTAR"), ++quantity % 50 + 1);
        invoices::LineAmounts a = invoices::amountsOf(*lines);
        if (!invoices::recalcLine(a, {})) {
            state.SkipWithError("line beyond the range");
            return;
        }
        invoices::setAmounts(*lines, a);
        if (!lines->post()) {
            state.SkipWithError("post failed");
            return;
        }
        invoices::HeaderTotals h;
        h.kdvOrani = Money::fromWhole(18);
        invoices::HeaderCalculator().recalcTotals(h, invoices::lineSums(invoices::invoiceLines()).value());
        benchmark::DoNotOptimize(h.genelToplam);
    }
}

void BM_ReapplyVatRateOver200Lines(benchmark::State &state)
{
    if (!loadInvoice()) {
        state.SkipWithError("load failed");
        return;
    }
    bool included = false;
    for (auto _ : state) {
        // Switching the flag on each pass keeps two passes in a row from asking for the same
        // setting.
        included = !included;
        const auto rows = invoices::reapplyVatRate(false, {included, false, false}, invoices::invoiceLines(), true);
        if (!rows || !invoices::invoiceLines().changeValues(*rows)) {
            state.SkipWithError("reapply failed");
            return;
        }
    }
}

} // namespace

BENCHMARK(BM_LoadInvoiceOf200Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinePostWithTotals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReapplyVatRateOver200Lines)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    offscreenUnlessSet();
    QApplication app(argc, argv);
    // Declared outside the callback so that it lives through the benchmark runs, and after app so
    // that it is destroyed before it. It stays empty until the tables and the registration are
    // there.
    std::optional<TDATA_TABLOLAR> module;
    return runOnBenchCompany(argc, argv, [&] {
        fill();
        registerInvoices();
        module.emplace();
    });
}
