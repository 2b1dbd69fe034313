// Invoice printing at size, on the real company schema: a saved invoice of
// 500 lines read and laid out on the company's default form with its page
// count (the totals on the last page take a second pass); 5,000 sheet rows
// imported into the line table as new, recalculated lines; the label
// records of 1,000 lines by barcode. Raw sqlite3 reading the same rows in
// the same run gives the ratios.
#include "core/data_modules.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "invoices/invoice_labels.h"
#include "invoices/invoice_layout.h"
#include "invoices/invoice_lines.h"
#include "invoices/invoice_print.h"
#include "invoices/invoices.h"
#include "invoices/line_import.h"
#include "bench_support.h"
#include "raw_sqlite.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace {

// The totals of the invoice header in fill() are literals worked out for 500 lines, so a change
// here needs new totals there.
constexpr int kInvoiceLines = 500;
constexpr int kSheetRows = 5'000;
constexpr int kLabelLines = 1'000;
constexpr int kCards = 2'000;

// Gives a table n holding 1 up to the count put in for %1. Callers fill that marker before they
// append the rest of the statement, so a %1 in the appended part is a separate one.
const QString kNumbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");

void fill()
{
    exec(QStringLiteral("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, ADRES1, IL, ILCE) VALUES "
                        "(1, 'C1', 'EGE TİCARET', 'Kordon 1', 'İzmir', 'Konak')"));
    // Card i gets code S followed by five digits, so the known codes run from S00001 to S02000.
    // sheet() counts on that upper end for its unknown codes.
    exec(kNumbers.arg(kCards) + QStringLiteral("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, SFIY1) "
                                               "SELECT i, printf('S%05d', i), 'ÜRÜN ' || i, 'ADET', 12.5 FROM n"));
    // Integer division gives each card two barcodes: i = 1 and 2 belong to card 1, i = 3999 and
    // 4000 to card 2000.
    exec(kNumbers.arg(kCards * 2) + QStringLiteral("INSERT INTO anastokgirisi_bar (REFID, BARKODNO) "
                                                   "SELECT 1 + (i - 1) / 2, printf('8690%08d', i) FROM n"));
    // 500 lines of 2 pieces at 12.50 make 12,500; 18% of it is 2,250, together 14,750.
    exec(QStringLiteral("INSERT INTO cari_hareketleri_araci (CHID, CID, FATURA_NO, FATURA_TARIHI, PTID, A_S, "
                        "KAPALI_FATURI, TOPLAM, ARA_TOPLAM, KDV_ORANI, KDV, GENEL_TOPLAM) VALUES "
                        "(1, 1, 'F-1', '2026-12-01', 1, 2, 'E', 12500, 12500, 18, 2250, 14750)"));
    // Line i points at card 1 + i % 2000, so the 500 lines use cards 2 to 501 and the inner join
    // of kLinesStatement drops none of them. The tax rate alternates between 18 for odd and 8 for
    // even i. Each arg() call here works on its own literal: the first takes the line count, the
    // second the card count.
    exec(kNumbers.arg(kInvoiceLines) +
         QStringLiteral("INSERT INTO stokhareketi (REFID, STOK_REFID, MODUL, MODUL_ID, GIREN, CIKAN, FIYAT, TUTAR, "
                        "ISKONTO, KDV, ISK_TUT, KDV_TUT, BIRIMI) SELECT i, 1 + i % %1, 'NFAT', 1, 0, 2, 12.5, 29.5, "
                        "0, CASE i % 2 WHEN 0 THEN 8 ELSE 18 END, 0, 4.5, 'ADET' FROM n")
             .arg(kCards));
}

// The quantity comes from GIREN unless that is 0, then from CIKAN. fill() writes GIREN 0 and CIKAN
// 2, so each line reads as 2.
const QString kLinesStatement = QStringLiteral(
    "SELECT a.STOK_KODU, m.OZELNO, a.CINSI, CASE WHEN m.GIREN <> 0 THEN m.GIREN ELSE m.CIKAN END, m.BIRIMI,"
    " CASE WHEN m.GIREN <> 0 THEN m.GIREN2 ELSE m.CIKAN2 END, m.BIRIMI2, m.ISKONTO, m.FIYAT, m.ISK_TUT, m.TUTAR,"
    " m.KDV, m.KDV_TUT FROM stokhareketi m INNER JOIN anastokgirisi a ON a.REFID = m.STOK_REFID"
    " WHERE m.MODUL = 'NFAT' AND m.MODUL_ID = 1 ORDER BY m.REFID");

void BM_Invoice500LinesLayout(benchmark::State &state)
{
    int pages = 0;
    // Reading the invoice, reading the layout and building the document are all inside the timed
    // loop, while the raw counterpart times only the read of the lines.
    for (auto _ : state) {
        auto printout = invoices::readInvoicePrintout(1);
        if (!printout)
            state.SkipWithError("invoice not read");
        const report::Document d = invoices::formDocument(invoices::InvoiceLayout::read(), *printout, false);
        pages = d.pageCount();
    }
    state.counters["pages"] = pages;
}

void BM_RawInvoice500LinesRead(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rawRead(kLinesStatement));
}

// Builds the sheet in memory, so no file reading is timed. Row 1 counts in rowCount but has no
// cells; the data stands in rows 2 to 5001. Column 7 is left empty within the nine columns.
spreadsheet::Sheet sheet()
{
    spreadsheet::Sheet s;
    s.firstRow = s.firstColumn = 1;
    s.rowCount = kSheetRows + 1;
    s.columnCount = 9;
    for (int r = 2; r <= kSheetRows + 1; ++r) {
        const auto text = [&](int c, const QString &t) {
            spreadsheet::Cell cell{.type = spreadsheet::CellType::Text, .row = r, .column = c, .text = t};
            s.cells.push_back(cell);
        };
        const auto number = [&](int c, double v) {
            spreadsheet::Cell cell{.type = spreadsheet::CellType::Number, .row = r, .column = c, .number = v};
            s.cells.push_back(cell);
        };
        // The code number is 1 + r % 2500 and the cards end at 2000: row 2 gives the known S00003,
        // row 2000 the unknown S02001. The 5,000 rows go twice through the cycle of 2,500, so
        // 1,000 of them have no card. BM_RawImport5000Rows repeats this formula and must change
        // with it.
        text(1, QStringLiteral("S%1").arg(1 + r % (kCards + 500), 5, 10, QLatin1Char('0')));  // some unknown
        text(2, QStringLiteral("ÜRÜN %1").arg(r));
        text(3, QStringLiteral("ADET"));
        number(4, 3);
        // The price is a text cell with a decimal comma, so the import has to parse it, unlike the
        // number cells beside it.
        text(5, QStringLiteral("12,50"));
        number(6, 5);
        number(8, 18);
    }
    return s;
}

void BM_Import5000Rows(benchmark::State &state)
{
    const spreadsheet::Sheet s = sheet();
    for (auto _ : state) {
        // Emptying the table stays out of the measured time, and each round inserts into an empty
        // table.
        state.PauseTiming();
        exec(QStringLiteral("DELETE FROM work.fatura_alt_bilgi"));
        state.ResumeTiming();
        const auto imported = invoices::importLines(s, {});
        // Exactly 5,000 lines are expected: rows without a card must still give a line, and the
        // empty row 1 must give none.
        if (!imported || imported->rows.size() != kSheetRows
            || !invoices::invoiceLines().insertRows(imported->rows))
            state.SkipWithError("import failed");
    }
}

// The same rows as bound inserts in one transaction, the card looked up by
// code for each, as the import does.
void BM_RawImport5000Rows(benchmark::State &state)
{
    sqlite3 *h = handle();
    sqlite3_stmt *find = nullptr, *insert = nullptr;
    sqlite3_prepare_v2(h, "SELECT REFID FROM anastokgirisi WHERE STOK_KODU = ?", -1, &find, nullptr);
    // The amounts are constants, so this side times the lookup and the inserts but no calculation.
    // Only the card, its code and the name change from row to row.
    sqlite3_prepare_v2(h,
                       "INSERT INTO work.fatura_alt_bilgi (GIZLI_NO, OZELNO, STOKID, STOK_KODU, CINSI, BIRIMI, MIKTAR, "
                       "FIYAT, TUTAR, DRM, ISK_OR, ISK_TUT, KDV_OR, KDV_TUT, KDVSIZ_FIYAT) VALUES "
                       "(-1, '', ?, ?, ?, 'ADET', 3, 12.5, 41.91, 1, 5, 1.875, 18, 6.39, 12.5)",
                       -1, &insert, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        exec(QStringLiteral("DELETE FROM work.fatura_alt_bilgi"));
        state.ResumeTiming();
        // One transaction spans all the rows; without it SQLite would commit each insert
        // separately.
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int r = 2; r <= kSheetRows + 1; ++r) {
            const QByteArray code = QStringLiteral("S%1").arg(1 + r % (kCards + 500), 5, 10, QLatin1Char('0')).toUtf8();
            const QByteArray name = QStringLiteral("ÜRÜN %1").arg(r).toUtf8();
            sqlite3_bind_text(find, 1, code.constData(), -1, SQLITE_TRANSIENT);
            // A code without a card gives -1, and the line is then written with an empty code. The
            // column has to be read before the reset below, which ends the row.
            const int card = sqlite3_step(find) == SQLITE_ROW ? sqlite3_column_int(find, 0) : -1;
            sqlite3_reset(find);
            sqlite3_bind_int(insert, 1, card);
            sqlite3_bind_text(insert, 2, card < 0 ? "" : code.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(find);
    sqlite3_finalize(insert);
}

void BM_Labels1000Lines(benchmark::State &state)
{
    exec(QStringLiteral("DELETE FROM work.fatura_alt_bilgi"));
    // The lines use codes S00002 to S01001, all of them known. arg() replaces the lowest-numbered
    // marker, so the card count goes to %1 and the %05d meant for SQLite's printf stays as it is.
    exec(kNumbers.arg(kLabelLines) +
         QStringLiteral("INSERT INTO work.fatura_alt_bilgi (STOK_KODU, CINSI, MIKTAR, FIYAT, DRM) "
                        "SELECT printf('S%05d', 1 + i % %1), 'ÜRÜN ' || i, 1, 12.5, 1 FROM n")
             .arg(kCards));
    invoices::LabelOptions o;
    o.byBarcode = true;
    o.price = 1;
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes = invoices::labelRecords(o, 1, QStringLiteral("TL"), invoices::invoiceLines().table())
                    .value_or(QByteArray())
                    .size();
    // Counts one record for every 84 bytes. A failed call leaves an empty array and therefore 0
    // records.
    state.counters["records"] = double(bytes / 84);
}

// Reads the lines that BM_Labels1000Lines leaves in the table, so it has to be registered and run
// after it. With two barcodes to a card, the 1,000 lines come back as 2,000 rows.
void BM_RawLabels1000LinesRead(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rawRead(QStringLiteral(
            "SELECT l.REFID, l.STOK_KODU, l.CINSI, l.MIKTAR, l.FIYAT, b.BARKODNO FROM work.fatura_alt_bilgi l "
            "INNER JOIN anastokgirisi a ON a.STOK_KODU = l.STOK_KODU INNER JOIN anastokgirisi_bar b "
            "ON b.REFID = a.REFID ORDER BY l.REFID, b.BARKODNO")));
}

} // namespace

BENCHMARK(BM_Invoice500LinesLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawInvoice500LinesRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import5000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawImport5000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Labels1000Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLabels1000LinesRead)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Has to come before QApplication, whose constructor chooses the platform plugin.
    offscreenUnlessSet();
    QApplication app(argc, argv);
    PrintingResponder responder;
    prompt::setResponder(&responder);
    QTemporaryDir dir;
    if (!openProgramCompany(dir.path() + QLatin1Char('/')))
        return 1;
    LoadCurrencyFormats(CompanyDir());
    fill();
    registerInvoices();
    auto *module = new TDATA_TABLOLAR;
    // The import and label benchmarks delete from this table and insert into it, so it must exist
    // before the first of them runs.
    if (!invoices::invoiceLines().recreate())
        return 1;
    benchmark::Initialize(&argc, argv);
    runBenchmarks();
    // The module goes first, while the session is still open and the application still exists.
    delete module;
    db::session().close();
    return 0;
}
