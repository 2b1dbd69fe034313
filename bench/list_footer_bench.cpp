// What a list window waits for before it paints, and what its footer's
// second reader then reads, at 10 % and at 100 % of a book: the stock
// movement browser (100,000 cards, 1,000,000 movements over a year), the
// term-records list and the account browser (20,000 accounts, 1,000,000
// movements, 200,000 instalments), and the statement of a busy account
// (50,000 movements more, on days shared by many); the last screen
// Ctrl+End shows (the count read beside, then the last page read from the
// end) and the screen a scroll bar dragged to the middle shows (read
// beside by its place). Each
// beside the same statements stepped through raw sqlite3 in the same run;
// the company as the program leaves it (its upgrade steps' indexes, no
// planner statistics).
//
//   list_footer_bench --percent=10     (default 100)
#include "accounts/account_browser.h"
#include "accounts/accounts.h"
#include "accounts/statement.h"
#include "accounts/term_list.h"
#include "core/data_modules.h"
#include "platform/db/dataset.h"
#include "stock/movement_browser.h"
#include "stock/stock.h"
#include "bench_support.h"
#include "list_screens.h"

#include <QApplication>
#include <QDate>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Fills a company of a chosen size through raw sqlite3, then times the first, middle and last
// screens and the footers of its lists, both through the program's datasets and as plain
// statements. The benchmarks are registered before main() starts; main() then reads the
// percentage, fills the database and builds the two data modules that the benchmarks take their
// datasets from. Those datasets are shared, so a benchmark that changes a where line or a row key
// changes it for the ones that run later. The percentage must be known before fill(), and the
// modules must exist before a benchmark runs.
int g_percent = 100;
// Both modules are null until main()'s callback has filled the database; the dataset helpers below
// dereference them unchecked, so they may be called only from a running benchmark.
std::unique_ptr<TGlobalDataMod> g_module;
std::unique_ptr<TDATA_TABLOLAR> g_tables;

// Dividing first loses nothing for the round sizes used here: 1,000,000 at 10 % is 10,000 * 10 =
// 100,000. A size below 100 would come out as 0.
int scaled(int full) { return full / 100 * g_percent; }

// Its own movements are scaled(50,000) besides its share of the others.
constexpr int kBusyAccount = 1;

// Runs one prepared statement for i from 1 to rows. The callback gets i, which most tables here
// also take as their key, and binds the parameters of that row.
void insertRows(sqlite3 *h, const char *sql, int rows, const std::function<void(sqlite3_stmt *, int)> &bind)
{
    sqlite3_stmt *st = rawPrepare(h, sql);
    for (int i = 1; i <= rows; ++i) {
        bind(st, i);
        sqlite3_step(st);
        // A reset readies the statement for the next step but keeps its bindings, so a callback
        // must bind each parameter every time or the previous row's value is stored again.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

void fill()
{
    createCompanyTables();
    runUpgradeSteps();
    sqlite3 *h = handle();
    // Takes the write lock at once and holds all the inserts in one transaction; otherwise each
    // step would commit by itself.
    rawExec(h, "BEGIN IMMEDIATE");
    const int cards = scaled(100'000), moves = scaled(1'000'000);
    insertRows(h, "INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, GRUBU, KDV, KYTR) "
                  "VALUES (?, ?, ?, 'ADET', 'GENEL', 18, '2024-01-01')",
               cards, [](sqlite3_stmt *st, int i) {
                   const QByteArray code = QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
                   const QByteArray name = QStringLiteral("ÜRÜN %1").arg(i).toUtf8();
                   sqlite3_bind_int(st, 1, i);
                   // SQLITE_TRANSIENT makes sqlite copy the text. The byte arrays die when this
                   // lambda returns, before insertRows() steps the statement, so SQLITE_STATIC
                   // would leave it reading freed memory.
                   sqlite3_bind_text(st, 2, code.constData(), -1, SQLITE_TRANSIENT);
                   sqlite3_bind_text(st, 3, name.constData(), -1, SQLITE_TRANSIENT);
               });
    insertRows(h, "INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, GIREN, CIKAN, TUTAR, PTID, DEPO_ID, MODUL, "
                  "MODUL_ID) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 'STOK', -1)",
               moves, [cards](sqlite3_stmt *st, int i) {
                   // 2024 is a leap year, so 366 remainders cover it from 1 January to 31
                   // December. The account tables below use 2026 and 365.
                   const QByteArray day = QDate(2024, 1, 1).addDays(i % 366).toString(Qt::ISODate).toUtf8();
                   // Even rows carry their quantity in GIREN and odd rows in CIKAN, the other
                   // column being 0: row 250 stores 51 and 0, row 251 stores 0 and 52.
                   const bool in = i % 2 == 0;
                   sqlite3_bind_int(st, 1, i);
                   // Stays within the card keys 1 to cards, row number cards wrapping round to
                   // card 1. There are ten times as many movements as cards at each percentage, so
                   // each card gets ten.
                   sqlite3_bind_int(st, 2, 1 + i % cards);
                   sqlite3_bind_text(st, 3, day.constData(), -1, SQLITE_TRANSIENT);
                   sqlite3_bind_int(st, 4, in ? 1 + i % 100 : 0);
                   sqlite3_bind_int(st, 5, in ? 0 : 1 + i % 100);
                   sqlite3_bind_double(st, 6, (i % 100) * 10 + 0.5);
                   sqlite3_bind_int(st, 7, 1 + i % 3);
               });
    // The ratios hold at each percentage: 50 movements and 10 instalments per account, before the
    // busy account's extra rows.
    const int accounts = scaled(20'000), items = scaled(200'000);
    insertRows(h, "INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM, MGRP_ID, GSM) VALUES (?, ?, ?, 0, 1, '0532')",
               accounts, [](sqlite3_stmt *st, int i) {
                   const QByteArray code = QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
                   const QByteArray title = QStringLiteral("MÜŞTERİ %1 TİCARET").arg(i).toUtf8();
                   sqlite3_bind_int(st, 1, i);
                   sqlite3_bind_text(st, 2, code.constData(), -1, SQLITE_TRANSIENT);
                   sqlite3_bind_text(st, 3, title.constData(), -1, SQLITE_TRANSIENT);
               });
    insertRows(h, "INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID) "
                  "VALUES (?, ?, ?, 14, ?, ?, ?)",
               moves, [accounts](sqlite3_stmt *st, int i) {
                   const QByteArray day = QDate(2026, 1, 1).addDays(i % 365).toString(Qt::ISODate).toUtf8();
                   sqlite3_bind_int(st, 1, i);
                   sqlite3_bind_int(st, 2, 1 + i % accounts);
                   sqlite3_bind_text(st, 3, day.constData(), -1, SQLITE_TRANSIENT);
                   sqlite3_bind_int(st, 4, 1 + i % 2);
                   sqlite3_bind_double(st, 5, (i % 997) + 0.25);
                   // The division holds PTID for seven rows at a time, so it does not change in
                   // step with the account or HAREKET_TURU: row 20 gives 1 + 2 % 3 = 3, row 21
                   // gives 1 + 3 % 3 = 1.
                   sqlite3_bind_int(st, 6, 1 + (i / 7) % 3);
               });
    insertRows(h, "INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID) "
                  "VALUES (?, ?, ?, 14, ?, ?, 1)",
               scaled(50'000), [moves](sqlite3_stmt *st, int i) {
                   // 7 and 365 share no factor, so the seven-day steps reach all 365 days before
                   // one repeats. At full size that puts about 137 of these rows on each day.
                   const QByteArray day = QDate(2026, 1, 1).addDays(i * 7 % 365).toString(Qt::ISODate).toUtf8();
                   // Continues after the ids of the movements above, so the two sets cannot
                   // collide: the first one here is 1,000,001 at full size.
                   sqlite3_bind_int(st, 1, moves + i);
                   sqlite3_bind_int(st, 2, kBusyAccount);
                   sqlite3_bind_text(st, 3, day.constData(), -1, SQLITE_TRANSIENT);
                   sqlite3_bind_int(st, 4, 1 + i % 2);
                   sqlite3_bind_double(st, 5, (i % 991) + 0.35);
               });
    insertRows(h, "INSERT INTO cari_hareketleri_araci (CHID, CID, FTR) VALUES (?, ?, 0)", accounts,
               [](sqlite3_stmt *st, int i) {
                   sqlite3_bind_int(st, 1, i);
                   sqlite3_bind_int(st, 2, i);
               });
    insertRows(h, "INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, PTID, "
                  "HAREKET_CINSI, HAREKET_TURU, CRID) VALUES (?, ?, ?, ?, 'E', ?, 20, ?, ?)",
               items, [accounts](sqlite3_stmt *st, int i) {
                   const QByteArray day = QDate(2026, 1, 1).addDays(i % 365).toString(Qt::ISODate).toUtf8();
                   sqlite3_bind_int(st, 1, i);
                   // Falls within 1 to accounts, the CHID values just inserted into
                   // cari_hareketleri_araci, so each instalment finds its row there. CRID below
                   // gets the same number.
                   sqlite3_bind_int(st, 2, 1 + i % accounts);
                   sqlite3_bind_text(st, 3, day.constData(), -1, SQLITE_TRANSIENT);
                   sqlite3_bind_double(st, 4, (i % 500) + 0.5);
                   sqlite3_bind_int(st, 5, 1 + (i / 3) % 3);
                   sqlite3_bind_int(st, 6, 1 + (i / 11) % 2);
                   sqlite3_bind_int(st, 7, 1 + i % accounts);
               });
    rawExec(h, "COMMIT");
}

// The first screen of a list just opened: what the window paints.
void firstScreen(db::Dataset &list, const QString &field)
{
    for (int r = 0; r < 40; ++r)
        benchmark::DoNotOptimize(list.displayText(r, field));
}

void rawFirstPage(db::Dataset &list)
{
    // A LIMIT after a closing semicolon would not belong to the statement, so semicolons are taken
    // out first. This removes each one in the text, not just the last, so a literal holding one
    // would be altered.
    rawRead(list.statement().trimmed().remove(QLatin1Char(';')) + QStringLiteral(" LIMIT 256"));
}

// The scroll bar dragged to the middle: the screen there painted at once
// (empty), its rows read beside and in after page_ms, then painted.
void middleScreen(benchmark::State &state, db::Dataset &list, int field)
{
    // The middle can be worked out only from the full row count, so a count still being read is
    // waited for first and its time reported apart as count_ms.
    if (list.isCountComing())
        besideFor(state, "count_ms", [&] { waitFor(list, &db::Dataset::counted); });
    const int middle = list.rowCount() / 2;
    bool painted = true;
    // data() stands to the left of && so that each of the 40 rows is asked for, even after one has
    // turned out to be missing.
    for (int r = middle; r < middle + 40; ++r)
        painted = list.data(list.index(r, field)).isValid() && painted;
    // A list of a few pages reads its middle on the window thread.
    if (!painted)
        besideFor(state, "page_ms", [&] { waitFor(list, &QAbstractItemModel::dataChanged); });
    // Reads the screen again, so that a run whose rows never arrived is reported as an error and
    // not as a fast time.
    for (int r = middle; r < middle + 40; ++r)
        if (!list.data(list.index(r, field)).isValid())
            state.SkipWithError("the middle rows did not come");
}

// The same page read by its place, as the second reader reads it.
void rawMiddlePage(db::Dataset &list)
{
    const int rows = list.count();
    // Integer division rounds the middle down to the start of its page, and the read takes that
    // page with one on either side. With pages of 100 rows, a list of 1,050 has its middle at 525,
    // so first is 500 and rows 400 to 699 are read. If the middle lies in the first page the
    // offset is negative, which SQLite treats as 0.
    const int first = rows / 2 / db::Dataset::kPageRows * db::Dataset::kPageRows;
    rawRead(list.statement().trimmed().remove(QLatin1Char(';'))
            + QStringLiteral(" LIMIT %1 OFFSET %2").arg(db::Dataset::kPageRows * 3).arg(first - db::Dataset::kPageRows));
}

// Hands the list back closed, with its where line set for an empty filter, so that no earlier
// condition carries over. Callers that need rows open it themselves.
db::Dataset &stockList()
{
    db::Dataset &list = *g_tables->ds(QStringLiteral("HAREKET_SORGU"));
    list.close();
    list.setSqlLine(8, movement_browser::whereLine({}));
    return list;
}

void openStockList(db::Dataset &list) { list.open(); }
db::Dataset &termDataset() { return *g_module->ds(QStringLiteral("SQL_VadeliListe")); }
// The footer benchmarks below use this same filter; change them together, or the list and its
// totals will cover different rows.
void openTermList(db::Dataset &list) { term_list::openList(list, term_list::Filter{.state = 0, .currency = -1}); }
db::Dataset &statementDataset() { return *g_module->ds(QStringLiteral("SQL_CaHa")); }
void openStatement(db::Dataset &list) { statement::openList(list, statement::accountWhere(kBusyAccount)); }

// A list as its window opens it, and the field its screens show; the first,
// last and middle screens of each are measured alike.
struct ShownList {
    // A function and not a reference, because the constants below are set up before the data
    // modules exist; the dataset is looked up when a benchmark runs.
    db::Dataset &(*dataset)();
    void (*open)(db::Dataset &);
    const char *field;
};

const ShownList kStockBrowser{stockList, openStockList, "CINSI"};
const ShownList kTermList{termDataset, openTermList, "TAKSIT_TUTAR"};
const ShownList kStatement{statementDataset, openStatement, "BAKIYE1"};

// The list opened once, for the raw runs that read its statement or count.
db::Dataset &opened(const ShownList &shown)
{
    db::Dataset &list = shown.dataset();
    shown.open(list);
    return list;
}

void firstPage(benchmark::State &state, const ShownList &shown)
{
    // The lookup, and for the stock list the resetting of its where line, stays outside the
    // timing; opening the list is part of each pass.
    db::Dataset &list = shown.dataset();
    for (auto _ : state) {
        shown.open(list);
        firstScreen(list, QLatin1String(shown.field));
    }
}

void lastPage(benchmark::State &state, const ShownList &shown)
{
    db::Dataset &list = shown.dataset();
    for (auto _ : state) {
        shown.open(list);
        lastScreen(state, list, QLatin1String(shown.field));
    }
}

void middlePage(benchmark::State &state, const ShownList &shown)
{
    db::Dataset &list = shown.dataset();
    for (auto _ : state) {
        shown.open(list);
        middleScreen(state, list, list.fieldIndex(QLatin1String(shown.field)));
    }
}

// The same reads through raw sqlite3.
template <void (*Read)(db::Dataset &)>
void raw(benchmark::State &state, const ShownList &shown)
{
    // Opened before the loop, so only the raw read is timed. The reader is a template argument,
    // which lets this one function serve the first, middle and last pages.
    db::Dataset &list = opened(shown);
    for (auto _ : state)
        Read(list);
}

void BM_StockBrowserFooter(benchmark::State &state)
{
    const db::Dataset &list = stockList();
    // totalsRead() returns a callable and the second pair of brackets runs it, so both preparing
    // the read and doing it are timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(movement_browser::totalsRead(list, -1)());
}

void BM_RawStockBrowserFooter(benchmark::State &state)
{
    const db::Dataset &list = stockList();
    db::Dataset &top = *g_tables->ds(QStringLiteral("HARTOP"));
    // Gives the totals statement the list's own condition, so the raw run sums the same rows as
    // the footer. Its text is taken once, outside the timing.
    top.setSqlLine(4, movement_browser::listWhere(list));
    const QString sql = top.statement();
    for (auto _ : state)
        rawRead(sql);
}

void BM_TermListFooter(benchmark::State &state)
{
    const db::Dataset &list = opened(kTermList);
    const term_list::Filter f{.state = 0, .currency = -1};
    for (auto _ : state) {
        benchmark::DoNotOptimize(term_list::totalsRead(f)());
        // The footer needs a row count besides the sums; the raw run below uses countStatement()
        // for this second read.
        qint64 rows = 0;
        QVector<qint64> sums;
        benchmark::DoNotOptimize(list.totals({}, rows, sums));
    }
}

void BM_RawTermListFooter(benchmark::State &state)
{
    db::Dataset &list = opened(kTermList);
    // The statements the read runs: each currency's sum, the count unordered.
    db::Dataset &top = *g_module->ds(QStringLiteral("SQL_VadeliListeTop"));
    QStringList sqls;
    for (int c = 1; c <= 3; ++c) {
        // Called only for the statement it leaves in SQL_VadeliListeTop; the returned read is
        // never run. The text must be taken before the next currency replaces it. The values 1 to
        // 3 are the PTIDs that fill() writes.
        term_list::totalsRead(term_list::Filter{.state = 0, .currency = c});
        sqls << top.statement();
    }
    sqls << list.countStatement();
    for (auto _ : state)
        for (const QString &sql : sqls)
            rawRead(sql);
}

// The same list without its row key: stepped onward to its end, as every
// list was before.
void BM_StockBrowserLastPageSteppedOnward(benchmark::State &state)
{
    db::Dataset &list = stockList();
    list.setRowKey(QString());
    for (auto _ : state) {
        list.open();
        lastScreen(state, list, QStringLiteral("CINSI"));
    }
    // The dataset is shared, so the key must be put back or the stock list benchmarks that run
    // after this one would go without it too.
    list.setRowKey(QStringLiteral("Stokhareketi.REFID"));
}

// As it was: the rows before the middle stepped on the window thread.
void BM_StockBrowserMiddlePageSteppedOnward(benchmark::State &state)
{
    db::Dataset &list = stockList();
    for (auto _ : state) {
        list.open();
        const int middle = list.count() / 2;
        for (int r = middle; r < middle + 40; ++r)
            benchmark::DoNotOptimize(list.displayText(r, QStringLiteral("CINSI")));
    }
}

void BM_AccountBrowserFirstPage(benchmark::State &state)
{
    db::Dataset &list = *g_module->ds(QStringLiteral("CKSOR"));
    for (auto _ : state) {
        account_browser::openList(list, QString(), account_browser::defaultOrder());
        firstScreen(list, QStringLiteral("CBAKIYE1"));
    }
}

void BM_RawAccountBrowserFirstPage(benchmark::State &state)
{
    db::Dataset &list = *g_module->ds(QStringLiteral("CKSOR"));
    // The list is opened first so that statement() holds the condition and order that openList()
    // sets. The limit of 40 matches the rows firstScreen() shows.
    account_browser::openList(list, QString(), account_browser::defaultOrder());
    const QString sql = list.statement() + QStringLiteral(" LIMIT 40");
    for (auto _ : state)
        rawRead(sql);
}

void BM_AccountBrowserFooter(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(account_browser::footerTotals(QString(), 1));
        benchmark::DoNotOptimize(account_browser::cardCount());
    }
}

void BM_RawAccountBrowserFooter(benchmark::State &state)
{
    for (auto _ : state) {
        // Written out by hand, so it has to follow any change to what footerTotals() reads.
        // Amounts are scaled to whole ten-thousandths before summing, which keeps binary fractions
        // from adding up an error: 12.25 becomes 122500. One pass over the movements gives both
        // sums.
        rawRead(QStringLiteral("SELECT SUM(CASE WHEN Cari_hareketleri.HAREKET_TURU = 1 THEN CAST(ROUND("
                               "Cari_hareketleri.TUTAR * 10000) AS BIGINT) ELSE 0 END), SUM(CASE WHEN "
                               "Cari_hareketleri.HAREKET_TURU = 2 THEN CAST(ROUND(Cari_hareketleri.TUTAR * 10000) AS "
                               "BIGINT) ELSE 0 END) FROM Cari_hareketleri INNER JOIN Cari_ustblg ON "
                               "(Cari_hareketleri.MRID = Cari_ustblg.RCN) WHERE (Cari_hareketleri.HAREKET_TURU IN "
                               "(1, 2)) AND (Cari_hareketleri.PTID = 1)"));
        rawRead(QStringLiteral("SELECT COUNT(*) FROM cari_ustblg"));
    }
}

// The lambda is called on the spot, so the benchmarks are registered during static initialisation,
// before main() runs. It only records names, functions and lists and touches no database. The list
// constants must stay above it.
const bool registered = [] {
    using benchmark::RegisterBenchmark;
    const auto ms = benchmark::kMillisecond;
    RegisterBenchmark("BM_StockBrowserFirstPage", firstPage, kStockBrowser)->Unit(ms);
    RegisterBenchmark("BM_RawStockBrowserFirstPage", raw<rawFirstPage>, kStockBrowser)->Unit(ms);
    RegisterBenchmark("BM_StockBrowserFooter", BM_StockBrowserFooter)->Unit(ms);
    RegisterBenchmark("BM_RawStockBrowserFooter", BM_RawStockBrowserFooter)->Unit(ms);
    RegisterBenchmark("BM_TermListFirstPage", firstPage, kTermList)->Unit(ms);
    RegisterBenchmark("BM_RawTermListFirstPage", raw<rawFirstPage>, kTermList)->Unit(ms);
    RegisterBenchmark("BM_TermListFooter", BM_TermListFooter)->Unit(ms);
    RegisterBenchmark("BM_RawTermListFooter", BM_RawTermListFooter)->Unit(ms);
    RegisterBenchmark("BM_StockBrowserLastPage", lastPage, kStockBrowser)->Unit(ms);
    RegisterBenchmark("BM_RawStockBrowserLastPage", raw<rawLastPage>, kStockBrowser)->Unit(ms);
    // A fixed count of one replaces the usual repeating until enough time has passed, since a
    // single pass already steps through the whole list.
    RegisterBenchmark("BM_StockBrowserLastPageSteppedOnward", BM_StockBrowserLastPageSteppedOnward)->Unit(ms)->Iterations(1);
    // The time beside is not the benchmark's own: a few runs, not a second's worth.
    RegisterBenchmark("BM_StockBrowserMiddlePage", middlePage, kStockBrowser)->Unit(ms)->Iterations(5);
    RegisterBenchmark("BM_RawStockBrowserMiddlePage", raw<rawMiddlePage>, kStockBrowser)->Unit(ms)->Iterations(5);
    RegisterBenchmark("BM_StockBrowserMiddlePageSteppedOnward", BM_StockBrowserMiddlePageSteppedOnward)->Unit(ms)->Iterations(1);
    RegisterBenchmark("BM_TermListLastPage", lastPage, kTermList)->Unit(ms);
    RegisterBenchmark("BM_RawTermListLastPage", raw<rawLastPage>, kTermList)->Unit(ms);
    RegisterBenchmark("BM_StatementFirstPage", firstPage, kStatement)->Unit(ms);
    RegisterBenchmark("BM_RawStatementFirstPage", raw<rawFirstPage>, kStatement)->Unit(ms);
    RegisterBenchmark("BM_StatementLastPage", lastPage, kStatement)->Unit(ms);
    RegisterBenchmark("BM_RawStatementLastPage", raw<rawLastPage>, kStatement)->Unit(ms);
    RegisterBenchmark("BM_StatementMiddlePage", middlePage, kStatement)->Unit(ms)->Iterations(5);
    RegisterBenchmark("BM_RawStatementMiddlePage", raw<rawMiddlePage>, kStatement)->Unit(ms);
    RegisterBenchmark("BM_AccountBrowserFirstPage", BM_AccountBrowserFirstPage)->Unit(ms);
    RegisterBenchmark("BM_RawAccountBrowserFirstPage", BM_RawAccountBrowserFirstPage)->Unit(ms);
    RegisterBenchmark("BM_AccountBrowserFooter", BM_AccountBrowserFooter)->Unit(ms);
    RegisterBenchmark("BM_RawAccountBrowserFooter", BM_RawAccountBrowserFooter)->Unit(ms);
    return true;
}();

} // namespace

int main(int argc, char **argv)
{
    // Read before fill(), which scales its tables by it. Values are held within 1 to 100: 250
    // becomes 100, and text that is no number reads as 0 and becomes 1. If the option is given
    // twice, the last one counts.
    for (int i = 1; i < argc; ++i)
        if (qstrncmp(argv[i], "--percent=", 10) == 0)
            g_percent = qBound(1, atoi(argv[i] + 10), 100);
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin.
    // It replaces a value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The result is kept and not returned at once, so that the modules can be released first.
    const int rc = runOnBenchCompany(argc, argv, [] {
        fill();
        registerStock();
        registerAccounts();
        g_module = std::make_unique<TGlobalDataMod>();
        g_tables = std::make_unique<TDATA_TABLOLAR>();
    });
    // Their datasets' second readers end while the application is still there.
    g_tables.reset();
    // Left to static destruction, the modules would outlive app, which is destroyed when main()
    // returns.
    g_module.reset();
    return rc;
}
