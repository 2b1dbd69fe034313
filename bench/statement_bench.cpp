// An account's statement and its reports at size: a company of 1,000,000
// movements over 1,000 accounts, one of them holding 20,000. The statement
// opened (first screen with the running balance, its count and the totals;
// and the first screen alone, as the window thread reads it) and narrowed by
// a date; the report wizard's filter with its subtotals; the
// summary report by operation kind over every account; 10,000 listed
// movements archived; Ctrl+End in the statements of two accounts holding
// 5,000 and 50,000 movements. Each beside the same statements stepped
// through raw sqlite3 in the same run.
#include "accounts/accounts.h"
#include "accounts/movement_archive.h"
#include "accounts/report_wizard.h"
#include "accounts/statement.h"
#include "accounts/summary_report.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "platform/db/dataset.h"
#include "account_fill.h"
#include "bench_support.h"
#include "list_screens.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

constexpr int kMovements = 1'000'000;
// Accounts 1 to 3 have fixed shares; the other 997 divide the remaining 925,000 movements, about
// 928 each.
constexpr int kAccounts = 1'000;
constexpr int kBusyAccount = 1;
constexpr int kBusyMovements = 20'000;
// Two more accounts for Ctrl+End, one holding a tenth of the other.
constexpr int kTenthAccount = 2, kTenthMovements = 5'000;
constexpr int kLargeAccount = 3, kLargeMovements = 50'000;
const int kKinds[] = {2, 4, 6, 8, 14, 16, 17, 20};

// A global, because list() and the benchmarks have no other way to the datasets. It is set in
// main's setup before fill() and emptied there before the application ends.
std::unique_ptr<TGlobalDataMod> g_module;

void fill()
{
    createCompanyTables();
    runUpgradeSteps();
    sqlite3 *h = handle();
    rawExec(h, "BEGIN IMMEDIATE");
    insertAccountCards(h, kAccounts, 0);
    sqlite3_stmt *move = nullptr;
    // Without a column list the values go by position, so they must follow the table's own column
    // order. The nine parameters are ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, ACIKLAMA,
    // TUTAR, HAREKET_GRUP and PTID.
    sqlite3_prepare_v2(h,
                       "INSERT INTO cari_hareketleri VALUES (?, ?, ?, 'E', NULL, '', '', ?, ?, ?, '', '', '', '', 0, "
                       "'', 0, ?, '', '', '', 0, ?, 0, ?, -1, -1, -1, -1)",
                       -1, &move, nullptr);
    for (int i = 1; i <= kMovements; ++i) {
        // Movements 1 to 20,000 go to account 1, up to 25,000 to account 2 and up to 75,000 to
        // account 3. The rest are spread over accounts 4 to 1000: movement 75,001 goes to 4 + 226
        // = 230. The archive benchmarks rely on the lowest IDs belonging to account 1.
        const int account = i <= kBusyMovements                                      ? kBusyAccount
                            : i <= kBusyMovements + kTenthMovements                   ? kTenthAccount
                            : i <= kBusyMovements + kTenthMovements + kLargeMovements ? kLargeAccount
                                                                                      : 4 + i % (kAccounts - 3);
        // The dates repeat after 2,000 days and run from 2020-01-01 to 2025-06-22. Stored as ISO
        // text they sort and compare in date order, which kDateFilter needs.
        const QByteArray day = QDate(2020, 1, 1).addDays(i % 2000).toString(Qt::ISODate).toUtf8();
        const QByteArray description = QStringLiteral("Açıklama %1").arg(i % 300).toUtf8();
        sqlite3_bind_int(move, 1, i);
        sqlite3_bind_int(move, 2, account);
        sqlite3_bind_text(move, 3, day.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(move, 4, kKinds[i % 8]);
        // Even movements get 1 and odd ones 2. The kind above also follows i, so kinds 2, 6, 14
        // and 17 occur only with 1, and 4, 8, 16 and 20 only with 2.
        sqlite3_bind_int(move, 5, 1 + i % 2);
        sqlite3_bind_text(move, 6, description.constData(), -1, SQLITE_TRANSIENT);
        // Amounts go from 10.00 to 259.75 in steps of a quarter, which a double holds exactly.
        sqlite3_bind_double(move, 7, 10 + (i % 1000) / 4.0);
        sqlite3_bind_int(move, 8, i);
        // Every tenth movement gets PTID 2. The totals and the raw summary read PTID 1 only, which
        // leaves 18,000 of the busy account's 20,000.
        sqlite3_bind_int(move, 9, i % 10 == 0 ? 2 : 1);
        sqlite3_step(move);
        sqlite3_reset(move);
    }
    sqlite3_finalize(move);
    rawExec(h, "COMMIT");
}

// Usable only while g_module is set; a reference is returned, so the dataset stays with the
// module.
db::Dataset &list(const char *name) { return *g_module->ds(QLatin1String(name)); }

// The statement as the dataset sends it for its first page.
int rawFirstPage(const QString &statement)
{
    return rawRead(statement + QStringLiteral("\r\nLIMIT 256 OFFSET 0"));
}

int rawCount(const QString &statement)
{
    // The result is the number of rows stepped, which is 1 here, and not the count itself. Callers
    // only hand it to DoNotOptimize.
    return rawRead(QStringLiteral("SELECT COUNT(*) FROM (") + statement + QStringLiteral(")"));
}

// The totals' four exact sums as the balance helper reads them.
int rawTotals(int account)
{
    // Amounts become whole ten-thousandths before they are added, so the sum has no floating-point
    // drift: 10.25 counts as 102500. Movements and instalments are read separately, each with at
    // most one row per HAREKET_TURU. The return value is again the number of rows, at most 4.
    return rawRead(QStringLiteral("SELECT HAREKET_TURU, SUM(CAST(ROUND(TUTAR * 10000) AS BIGINT)) FROM "
                                  "cari_hareketleri WHERE MRID = %1 AND PTID = 1 AND HAREKET_TURU IN (1, 2) GROUP BY "
                                  "HAREKET_TURU")
                       .arg(account))
           + rawRead(QStringLiteral("SELECT HAREKET_TURU, SUM(CAST(ROUND(TAKSIT_TUTAR * 10000) AS BIGINT)) FROM "
                                    "Cari_taksitler WHERE CRID = %1 AND PTID = 1 AND HAREKET_TURU IN (1, 2) AND "
                                    "HAREKET_CINSI IN (20, 4) GROUP BY HAREKET_TURU")
                         .arg(account));
}

// The first screen as the window thread reads it; the totals are read
// beside it.
void openFirstPage(const QString &where)
{
    db::Dataset &caha = list("SQL_CaHa");
    statement::openList(caha, where);
    benchmark::DoNotOptimize(caha.count());
    // Row 255 is the last of the first 256, the page size rawFirstPage() reads, so the running
    // balance is needed down to the end of that page.
    benchmark::DoNotOptimize(caha.value(255, QStringLiteral("BAKIYE1")));
}

void openStatement(const QString &where)
{
    openFirstPage(where);
    // The totals are those of the busy account whatever the condition says, so where must select
    // that account too.
    benchmark::DoNotOptimize(statement::totals(kBusyAccount, 1));
}

void BM_StatementOpens(benchmark::State &state)
{
    for (auto _ : state)
        openStatement(statement::accountWhere(kBusyAccount));
    state.counters["rows"] = list("SQL_CaHa").count();
}

void BM_RawStatementOpens(benchmark::State &state)
{
    db::Dataset &caha = list("SQL_CaHa");
    // The dataset is opened once, outside the timing, only to obtain the SQL it would send; the
    // loop then steps that text directly.
    statement::openList(caha, statement::accountWhere(kBusyAccount));
    const QString sql = caha.statement();
    const QString count = caha.countStatement();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rawFirstPage(sql));
        // countStatement() is a counting statement already, so it is read as it stands and not
        // wrapped by rawCount().
        benchmark::DoNotOptimize(rawRead(count));
        benchmark::DoNotOptimize(rawTotals(kBusyAccount));
    }
}

// Leaves out the totals, so its difference from BM_StatementOpens is what they cost.
void BM_StatementFirstPage(benchmark::State &state)
{
    for (auto _ : state)
        openFirstPage(statement::accountWhere(kBusyAccount));
}

void BM_RawStatementFirstPage(benchmark::State &state)
{
    db::Dataset &caha = list("SQL_CaHa");
    statement::openList(caha, statement::accountWhere(kBusyAccount));
    const QString sql = caha.statement();
    const QString count = caha.countStatement();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rawFirstPage(sql));
        benchmark::DoNotOptimize(rawRead(count));
    }
}

// Ctrl+End in the statement of an account holding state.range(0)
// movements: the list opened, counted beside the window (count_ms), then
// its last screen with the running balance read from the end.
int accountHolding(int movements) { return movements == kTenthMovements ? kTenthAccount : kLargeAccount; }

void BM_StatementLastScreen(benchmark::State &state)
{
    db::Dataset &caha = list("SQL_CaHa");
    // The benchmark's argument is a number of movements, which accountHolding() turns into the
    // account: 5,000 gives account 2, any other value account 3.
    const QString where = statement::accountWhere(accountHolding(int(state.range(0))));
    for (auto _ : state) {
        statement::openList(caha, where);
        lastScreen(state, caha, QStringLiteral("BAKIYE1"));
    }
    state.counters["rows"] = caha.count();
}

void BM_RawStatementLastScreen(benchmark::State &state)
{
    db::Dataset &caha = list("SQL_CaHa");
    statement::openList(caha, statement::accountWhere(accountHolding(int(state.range(0)))));
    for (auto _ : state)
        rawLastPage(caha);
}

// Day 1613 of the 2,000-day cycle is 2024-06-01, so 387 days of each cycle pass. The busy account
// has ten full cycles, which gives 3,870 of its 20,000 movements.
const QString kDateFilter = QStringLiteral("(Cari_hareketleri.KTARIHI >= '2024-06-01')");

void BM_StatementFilter(benchmark::State &state)
{
    for (auto _ : state)
        openStatement(statement::narrowed(statement::accountWhere(kBusyAccount), kDateFilter));
    state.counters["rows"] = list("SQL_CaHa").count();
}

void BM_RawStatementFilter(benchmark::State &state)
{
    db::Dataset &caha = list("SQL_CaHa");
    statement::openList(caha, statement::narrowed(statement::accountWhere(kBusyAccount), kDateFilter));
    const QString sql = caha.statement();
    const QString count = caha.countStatement();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rawFirstPage(sql));
        benchmark::DoNotOptimize(rawRead(count));
        // The totals cover the whole account and not the narrowed list, as they do in
        // openStatement().
        benchmark::DoNotOptimize(rawTotals(kBusyAccount));
    }
}

report_wizard::Filter wizardFilter()
{
    report_wizard::Filter f;
    f.account = kBusyAccount;
    f.dated = true;
    f.start = QDate(2021, 1, 1);
    f.end = QDate(2024, 12, 31);
    // Matched from the start, "Açıklama 1" alone covers 1, 10 to 19 and 100 to 199, which is 111
    // of the 300 descriptions written by fill().
    f.descriptions = QStringLiteral("Açıklama 1;Açıklama 2");
    f.match = report_wizard::Match::StartsWith;
    f.side = 1;
    return f;
}

void BM_WizardFilter(benchmark::State &state)
{
    db::Dataset &rap = list("SQL_CaHa_Rap");
    for (auto _ : state) {
        report_wizard::Filter f = wizardFilter();
        const QString base = report_wizard::baseWhere(f);
        // The subtotals take the condition before the side is added, since they need both sides;
        // the list below is narrowed to f.side.
        benchmark::DoNotOptimize(report_wizard::subtotals(base));
        report_wizard::openList(rap, report_wizard::listWhere(base, f.side));
        benchmark::DoNotOptimize(rap.count());
    }
    state.counters["rows"] = rap.count();
}

void BM_RawWizardFilter(benchmark::State &state)
{
    db::Dataset &rap = list("SQL_CaHa_Rap");
    report_wizard::Filter f = wizardFilter();
    const QString base = report_wizard::baseWhere(f);
    report_wizard::openList(rap, report_wizard::listWhere(base, f.side));
    const QString sql = rap.statement();
    // base brings its own WHERE, which is why it can follow the table name directly and the loop
    // can add further conditions with AND.
    const QString sum = QStringLiteral("SELECT SUM(CAST(ROUND(TUTAR * 10000) AS BIGINT)) FROM Cari_hareketleri ") + base;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rawRead(sum + QStringLiteral(" AND (Cari_hareketleri.HAREKET_TURU = 1)")));
        benchmark::DoNotOptimize(rawRead(sum + QStringLiteral(" AND (Cari_hareketleri.HAREKET_TURU = 2)")));
        benchmark::DoNotOptimize(rawFirstPage(sql));
        benchmark::DoNotOptimize(rawCount(sql));
    }
}

void BM_SummaryByKind(benchmark::State &state)
{
    for (auto _ : state) {
        summary_report::Request r;
        r.field = summary_report::Field::Kinds;
        const auto values = summary_report::allValues(r.field);
        // Every kind is asked for; a value that valueOf() cannot turn into a key is left out of
        // the request.
        for (const QString &v : *values)
            if (const auto value = summary_report::valueOf(r.field, v))
                r.values << *value;
        r.accounts = *summary_report::accounts({});
        const std::optional<summary_report::Result> result = summary_report::build(r);
        // -1 shows a report that could not be built, as distinct from one with no lines.
        state.counters["lines"] = result ? double(result->rows.size()) : -1;
    }
}

void BM_RawSummaryByKind(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(rawRead(QStringLiteral("SELECT RCN, CARIKODU, UNVANI FROM cari_ustblg Where (KART_DRM "
                                                        "= 0) Order By UNVANI")));
        // One pass adds up both sides for every account and kind, at most 1,000 x 8 = 8,000
        // groups. NOT INDEXED keeps SQLite from walking an index on the table, so it scans the
        // rows in storage order.
        benchmark::DoNotOptimize(rawRead(
            QStringLiteral("SELECT MRID, HAREKET_CINSI, SUM(CASE HAREKET_TURU WHEN 1 THEN CAST(ROUND(TUTAR * 10000) "
                           "AS BIGINT) ELSE 0 END), SUM(CASE HAREKET_TURU WHEN 2 THEN CAST(ROUND(TUTAR * 10000) AS "
                           "BIGINT) ELSE 0 END) FROM cari_hareketleri NOT INDEXED WHERE PTID = 1 GROUP BY MRID, "
                           "HAREKET_CINSI")));
    }
}

// The first 10,000 of the busy account's movements, as "Tüm Hareketleri
// Arşivle" walks a list narrowed to them; put back after each round.
const QString kArchived = QStringLiteral("(Cari_hareketleri.ID <= 10000)");

// Moves everything in the archive back in one transaction and leaves it empty for the next round.
// SELECT * requires both tables to have the same columns in the same order.
void restoreArchived()
{
    rawExec(handle(), "BEGIN IMMEDIATE; INSERT INTO cari_hareketleri SELECT * FROM cari_hareketleri_arsiv; "
                      "DELETE FROM cari_hareketleri_arsiv; COMMIT");
}

void BM_ArchiveListed(benchmark::State &state)
{
    db::Dataset &caha = list("SQL_CaHa");
    for (auto _ : state) {
        statement::openList(caha, statement::narrowed(statement::accountWhere(kBusyAccount), kArchived));
        // The IDs are collected from the list before the first movement is moved, so the walk does
        // not depend on a list that shrinks under it.
        const movement_archive::Walk walk = movement_archive::archive(movement_archive::listedIds(caha));
        state.counters["moved"] = walk.moved;
        // Putting the movements back is not measured, but without it the next round would find
        // nothing to archive.
        state.PauseTiming();
        restoreArchived();
        state.ResumeTiming();
    }
}

void BM_RawArchiveListed(benchmark::State &state)
{
    sqlite3 *h = handle();
    const char *columns = "ID, MRID, KTARIHI, EVRAK_NO, VADE_TARIHI, CEK_DURUMU, CIRO_EDEN, HAREKET_CINSI, "
                          "HAREKET_TURU, ACIKLAMA, BANKA, SUBE, HESAP_NO, HESAP_SAHIBI, MIKTAR, BIRIM, BIRIM_FIYAT, "
                          "TUTAR, OZEL_KOD_1, OZEL_KOD_2, NOTLAR, CAHAID, HAREKET_GRUP, KASA_ID, PTID, FATURA_ID, "
                          "TAKS_OD_ID, VDL_ID, BANKA_ID";
    // arg() replaces both %1 markers at once, so the columns written and the columns read are the
    // same list.
    const QByteArray insert = QStringLiteral("INSERT INTO cari_hareketleri_arsiv (%1) SELECT %1 FROM cari_hareketleri "
                                             "WHERE ID = ?")
                                  .arg(QLatin1String(columns))
                                  .toUtf8();
    sqlite3_stmt *taken = nullptr, *copy = nullptr, *remove = nullptr;
    sqlite3_prepare_v2(h, "SELECT COUNT(*) FROM cari_hareketleri_arsiv WHERE ID = ?", -1, &taken, nullptr);
    sqlite3_prepare_v2(h, insert.constData(), -1, &copy, nullptr);
    sqlite3_prepare_v2(h, "DELETE FROM cari_hareketleri WHERE ID = ?", -1, &remove, nullptr);
    for (auto _ : state) {
        sqlite3_stmt *ids = nullptr;
        // The IDs are read to the end and the statement is finalized before the transaction
        // starts, so no open read stands on the table while its rows are deleted. MRID 1 is
        // kBusyAccount and the limit is that of kArchived.
        sqlite3_prepare_v2(h,
                           "SELECT ID FROM cari_hareketleri WHERE MRID = 1 AND ID <= 10000 ORDER BY KTARIHI, ID",
                           -1, &ids, nullptr);
        QList<sqlite3_int64> listed;
        while (sqlite3_step(ids) == SQLITE_ROW)
            listed << sqlite3_column_int64(ids, 0);
        sqlite3_finalize(ids);
        rawExec(h, "BEGIN IMMEDIATE");
        for (const sqlite3_int64 id : listed) {
            // Each movement has its own savepoint within the one transaction, so the cost of
            // opening and releasing 10,000 of them is included.
            rawExec(h, "SAVEPOINT r");
            // The order matters: look for the ID in the archive, copy the row, then delete it.
            // Deleting first would leave nothing to copy.
            for (sqlite3_stmt *st : {taken, copy, remove}) {
                sqlite3_bind_int64(st, 1, id);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            rawExec(h, "RELEASE r");
        }
        rawExec(h, "COMMIT");
        state.PauseTiming();
        restoreArchived();
        state.ResumeTiming();
    }
    for (sqlite3_stmt *st : {taken, copy, remove})
        sqlite3_finalize(st);
}

} // namespace

BENCHMARK(BM_StatementOpens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawStatementOpens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatementFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawStatementFirstPage)->Unit(benchmark::kMillisecond);
// The arguments must be the two counts accountHolding() tells apart.
BENCHMARK(BM_StatementLastScreen)->Arg(kTenthMovements)->Arg(kLargeMovements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawStatementLastScreen)->Arg(kTenthMovements)->Arg(kLargeMovements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatementFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawStatementFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WizardFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWizardFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryByKind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSummaryByKind)->Unit(benchmark::kMillisecond);
// The number of rounds is fixed, as every round also needs an untimed restore of 10,000 movements
// that the library would not take into account.
BENCHMARK(BM_ArchiveListed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawArchiveListed)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The setup registers the accounts' parts first, then creates the module whose datasets list()
    // hands out, and fills the tables last.
    const int rc = runOnBenchCompany(argc, argv, [] {
        registerAccounts();
        g_module = std::make_unique<TGlobalDataMod>();
        Rights_cari_hareket = ModuleRights{true, true, true, true, true};
        fill();
    });
    // Its lists let go of their readers while the application is still there.
    g_module.reset();
    return rc;
}
