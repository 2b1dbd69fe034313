// What the spreadsheet export costs: a cash book of 1,000,000 rows written
// to XLSX through the exporter, read forward-only from the dataset's
// statement, against the same rows read with raw sqlite3 and written by
// libxlsxwriter directly, both in its constant-memory mode. Each run also
// reports the growth of the peak resident memory it caused, which must
// stay flat however many rows there are.
#include "bench_support.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/export/exporter.h"
#include "platform/export/xlsx_api.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Both benchmarks count this many items per iteration, and the exporter run fails if it reports
// any other number of rows.
constexpr int kRows = 1'000'000;
QString Path;      // the company database
// Set by main before fill() and the benchmarks run; each writer puts a file of its own name here,
// so neither overwrites the other's.
QString OutDir;
// Filled in by measured() and read by main after the runs. A value left at 0 means that side did
// not run, for instance because it was filtered out.
double ExporterSeconds = 0, RawSeconds = 0;

// The cash book's columns as its export shows them.
const char *const kAmounts[] = {"GELIR_TL", "GELUR_DM", "GELIR_USD", "GIDER_TL", "GIDER_DM", "GIDER_USD"};

// Builds the book through a raw sqlite3 connection of its own. Path must already name the
// company's database, so main calls this only after creating the company.
void fill()
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(Path).constData(), &db);
    // BEGIN rides along with the CREATE TABLE, so the million inserts below share one transaction;
    // without it each insert would be a commit of its own.
    sqlite3_exec(db,
                 "CREATE TABLE Kasam (SN INTEGER, TARIH DATE, TUR CHAR(60), GELIR_TL NUMERIC,"
                 " GELUR_DM NUMERIC, GELIR_USD NUMERIC, GIDER_TL NUMERIC, GIDER_DM NUMERIC,"
                 " GIDER_USD NUMERIC, ACIKLAMA CHAR(100), SIRA_NO CHAR(20), CRHID INTEGER, PRIMARY KEY (SN));"
                 "BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Kasam VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)", -1, &st, nullptr);
    for (int i = 1; i <= kRows; ++i) {
        // The dates cycle through 2500 days: row 1 gets 2020-01-02, row 2499 the last day of the
        // cycle and row 2500 starts again at 2020-01-01.
        const QByteArray date = QDate(2020, 1, 1).addDays(i % 2500).toString(Qt::ISODate).toLatin1();
        const QByteArray text = QStringLiteral("Kira ödemesi %1").arg(i).toUtf8();
        const QByteArray no = QByteArray::number(i);
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, date.constData(), -1, SQLITE_TRANSIENT);
        // The type is a literal that outlives the statement, so SQLite may keep the pointer. The
        // date, text and number buffers die with each pass and are bound as SQLITE_TRANSIENT to be
        // copied.
        sqlite3_bind_text(st, 3, i % 2 ? "KİRA" : "MAAŞ", -1, SQLITE_STATIC);
        // Each row has one amount that is not zero. For i = 8, 8 % 6 = 2, so parameter 6
        // (GELIR_USD) gets 10.0 and the other five get 0.
        for (int a = 0; a < 6; ++a)
            sqlite3_bind_double(st, 4 + a, a == i % 6 ? i * 1.25 : 0.0);
        sqlite3_bind_text(st, 10, text.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 11, no.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        // A stepped statement must be reset before its parameters can be bound again.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A memory figure of /proc/self/status in MB: "VmHWM:" the peak resident
// memory since the last reset, "VmRSS:" the resident memory now.
double statusMb(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    // The key includes its colon, so what follows is the padded figure and its unit. "VmRSS:
    // 204800 kB" is cut to "204800", which gives 200 MB.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    // Reached when no line starts with the key, also when the file could not be opened and read as
    // empty.
    return 0;
}

// On Linux, writing 5 to clear_refs sets VmHWM back to the current resident size. If the file
// can't be opened, the peak keeps its old value and the growth reported next includes earlier
// peaks.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Runs the work once per iteration and keeps the seconds and growth of the last one. The
// registrations below ask for a single iteration, so those are the figures of the whole run.
template <typename F>
void measured(benchmark::State &state, double &seconds, F &&run)
{
    double growth = 0;
    for (auto _ : state) {
        resetPeak();
        // Read after the reset, when the peak starts from this same level: 250 MB before and a
        // peak of 262 MB report a growth of 12 MB.
        const double before = statusMb("VmRSS:");
        const auto start = std::chrono::steady_clock::now();
        run();
        // The clock stops before the status file is read again, so seconds covers run() alone,
        // while the library's own time also includes the memory bookkeeping.
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        growth = statusMb("VmHWM:") - before;
    }
    state.counters["peak_growth_MB"] = growth;
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ExporterXlsx(benchmark::State &state)
{
    using namespace dataexport;
    db::Dataset kasa;
    // The two markers are ordinary SQL comments, so the text is a valid statement even with
    // nothing put in their place.
    kasa.setSql(QStringLiteral("Select * from Kasam\n/*Where*/\n/*Order By*/"));
    kasa.setOrderBy(QStringLiteral("ORDER BY SN"));
    std::vector<Column> columns = {{0, "TARIH", "Tarih", ValueKind::Date, {}},
                                   {0, "SIRA_NO", "İşlem No", ValueKind::Text, {}},
                                   {0, "TUR", "Tür", ValueKind::Text, {}}};
    // The amount columns use their field names as titles, as the raw writer's title list does, so
    // both sheets carry the same ten columns in the same order.
    for (const char *a : kAmounts)
        columns.push_back({0, QLatin1String(a), QLatin1String(a), ValueKind::Currency, {}});
    columns.push_back({0, "ACIKLAMA", "Açıklama", ValueKind::Text, {}});
    measured(state, ExporterSeconds, [&] {
        const Result r = exportTo(Format::Xlsx, datasetQuery(kasa, db::connection()), columns,
                                  OutDir + QStringLiteral("/exporter.xlsx"));
        // An export that stops short would look fast, so a wrong row count is an error just like a
        // failed export.
        if (!r.ok || r.rows != kRows)
            state.SkipWithError(qPrintable(r.message));
    });
}

// The same cells with the same formats, by hand.
void BM_RawLibxlsxwriter(benchmark::State &state)
{
    // The library's functions are called through this table. Without it the benchmark returns
    // before measured(), RawSeconds stays 0 and main prints no ratio.
    const XlsxApi *x = xlsxApi();
    if (!x) {
        state.SkipWithError("libxlsxwriter");
        return;
    }
    measured(state, RawSeconds, [&] {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(Path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT TARIH, SIRA_NO, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM,"
                           " GIDER_USD, ACIKLAMA FROM Kasam ORDER BY SN",
                           -1, &st, nullptr);
        lxw_workbook_options opts{};
        // In this mode libxlsxwriter flushes a row once a later one is begun, so cells must be
        // written in row order: the titles in row 0 first, then the data downwards.
        opts.constant_memory = 1;
        lxw_workbook *wb = x->workbook_new_opt(QFile::encodeName(OutDir + QStringLiteral("/raw.xlsx")).constData(), &opts);
        lxw_worksheet *ws = x->workbook_add_worksheet(wb, "Sheet 1");
        lxw_format *bold = x->workbook_add_format(wb);
        x->format_set_bold(bold);
        lxw_format *date = x->workbook_add_format(wb);
        x->format_set_num_format(date, "dd.mm.yyyy");
        lxw_format *money = x->workbook_add_format(wb);
        x->format_set_num_format(money, "#,###,##0.00");
        const char *titles[] = {"Tarih", "İşlem No", "Tür", "GELIR_TL", "GELUR_DM", "GELIR_USD",
                                "GIDER_TL", "GIDER_DM", "GIDER_USD", "Açıklama"};
        for (lxw_col_t c = 0; c < 10; ++c) {
            x->worksheet_set_column(ws, c, c, 12, nullptr);
            x->worksheet_write_string(ws, 0, c, titles[c], bold);
        }
        // Row 0 holds the titles, so the first record goes to row 1. The SELECT lists its columns
        // in sheet order, which lets c serve as both the query and the sheet column.
        for (lxw_row_t row = 1; sqlite3_step(st) == SQLITE_ROW; ++row) {
            const char *iso = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
            lxw_datetime dt{};
            // "2020-01-02" gives year 2020, month 1 and day 2; the time fields stay zero from the
            // initializer.
            std::sscanf(iso, "%d-%d-%d", &dt.year, &dt.month, &dt.day);
            x->worksheet_write_datetime(ws, row, 0, &dt, date);
            for (int c = 1; c <= 2; ++c)
                x->worksheet_write_string(ws, row, lxw_col_t(c),
                                          reinterpret_cast<const char *>(sqlite3_column_text(st, c)), nullptr);
            for (int c = 3; c <= 8; ++c)
                x->worksheet_write_number(ws, row, lxw_col_t(c), sqlite3_column_double(st, c), money);
            x->worksheet_write_string(ws, row, 9, reinterpret_cast<const char *>(sqlite3_column_text(st, 9)),
                                      nullptr);
        }
        // Closing assembles the XLSX file and frees the workbook with its sheets and formats, so
        // it belongs inside the timed work and nothing may use them afterwards.
        x->workbook_close(wb);
        sqlite3_finalize(st);
        sqlite3_close(db);
    });
}

} // namespace

BENCHMARK(BM_RawLibxlsxwriter)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExporterXlsx)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Declared before the session is opened and removed when main returns, by which time the
    // session has been closed.
    QTemporaryDir dir;
    const QString dbs = dir.path() + QStringLiteral("/dbs/");
    const QString tmp = dir.path() + QStringLiteral("/tmp/");
    OutDir = dir.path();
    QDir().mkpath(dbs);
    QDir().mkpath(tmp);
    db::Session::createDatabaseFile(dbs + QStringLiteral("system.db"));
    if (!db::session().open(dbs, tmp) || !db::session().createCompany(dbs + QStringLiteral("01/")))
        return 1;
    Path = db::session().companyDbPath();
    fill();
    benchmark::Initialize(&argc, argv);
    runBenchmarks();
    // Both sides must have run for a ratio: 6 s for the exporter against 4 s directly prints 1.50.
    if (RawSeconds > 0 && ExporterSeconds > 0)
        std::printf("exporter / libxlsxwriter directly: %.2f\n", ExporterSeconds / RawSeconds);
    db::session().close();
    return 0;
}
