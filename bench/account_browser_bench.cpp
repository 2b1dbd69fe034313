// The two account browsers at size: 50,000 cards, 1,000,000 movements
// spread over a year and 100,000 instalments. The account browser opened on
// every card (first screen with three balances a row, the card count, the
// footer's sums) and a search keystroke; the recorded movements browser's
// show (the last four days, its count and footer) through the date index
// of schema step 15, and the whole book listed (first screen, count and
// footer). Each beside its statements stepped through raw sqlite3 in the
// same run.
#include "accounts/account_browser.h"
#include "accounts/accounts.h"
#include "accounts/recorded_movements.h"
#include "core/data_modules.h"
#include "platform/db/dataset.h"
#include "bench_support.h"
#include "raw_sqlite.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

// Builds a synthetic company, then times the two browsers against raw reads of the same data. The
// setup passed to runOnBenchCompany in main registers the accounts, builds g_module and runs
// fill(); the benchmark bodies depend on that, since they fetch their lists from g_module by name.
// browse() and movements() go through a dataset, while rawBrowse() and rawMovements() borrow that
// dataset's statement text, cut it to 40 rows and add sums written out by hand. A change to a
// library path needs the same change in its raw twin, or the two timings stop describing the same
// work.
constexpr int kAccounts = 50'000;
constexpr int kMovements = 1'000'000;
constexpr int kItems = 100'000;
const QDate kLastDay(2026, 12, 31);

// Shared by the benchmark bodies. As a global it would outlive main's application object, which is
// why main resets it by hand.
std::unique_ptr<TGlobalDataMod> g_module;

// Tables and upgrade steps come first, so the rows go into the finished schema and its indexes are
// kept up during the inserts.
void fill()
{
    createCompanyTables();
    runUpgradeSteps();
    sqlite3 *h = handle();
    // One transaction around 1,150,000 inserts; without it each step would commit on its own.
    rawExec(h, "BEGIN IMMEDIATE");
    sqlite3_stmt *st = rawPrepare(h, "INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM, MGRP_ID, GSM, "
                                     "IADI_SOYADI, IL, FVR) VALUES (?, ?, ?, 0, ?, '0532', 'Yetkili', 'İzmir', 0)");
    for (int i = 1; i <= kAccounts; ++i) {
        // Zero-padded to six digits, so 42 becomes C000042 and text order by code equals numeric
        // order.
        const QByteArray code = QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray title = QStringLiteral("MÜŞTERİ %1 TİCARET").arg(i).toUtf8();
        sqlite3_bind_int(st, 1, i);
        // SQLITE_TRANSIENT makes SQLite copy the bytes. The QByteArray dies at the end of the
        // iteration, while the binding lasts until it is replaced.
        sqlite3_bind_text(st, 2, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, title.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 4, 1 + i % 5);
        sqlite3_step(st);
        // A stepped statement must be reset before it takes new bindings. Reset keeps the old
        // values, so each parameter is bound again in every round.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    st = rawPrepare(h, "INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID, "
                       "ACIKLAMA) VALUES (?, ?, ?, 14, ?, ?, ?, 'Hareket')");
    for (int i = 1; i <= kMovements; ++i) {
        // Counts back from the last day: i = 365 lands on 2026-12-31 and i = 364 on 2026-01-01,
        // which gives each day about 2,740 movements.
        const QByteArray day = kLastDay.addDays(-(i % 365)).toString(Qt::ISODate).toUtf8();
        sqlite3_bind_int(st, 1, i);
        // Twenty movements a card: i = 49,999 goes to card 50,000 and i = 50,000 wraps to card 1.
        sqlite3_bind_int(st, 2, 1 + i % kAccounts);
        sqlite3_bind_text(st, 3, day.constData(), -1, SQLITE_TRANSIENT);
        // Cycles through 1, 2 and 3. The footer sums add up only 1 and 2, so a third of the rows
        // adds nothing to them.
        sqlite3_bind_int(st, 4, 1 + i % 3);
        sqlite3_bind_double(st, 5, (i % 997) + 0.25);
        // Changes every seven rows: 1 to 6 get 1, 7 to 13 get 2, 14 to 20 get 3, and 21 starts
        // again at 1.
        sqlite3_bind_int(st, 6, 1 + (i / 7) % 3);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    st = rawPrepare(h, "INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, PTID, HAREKET_CINSI, "
                       "HAREKET_TURU, CRID) VALUES (?, ?, '2026-06-01', ?, ?, ?, ?, ?)");
    for (int i = 1; i <= kItems; ++i) {
        sqlite3_bind_int(st, 1, i);
        // Instalment i hangs on movement i, and CRID below uses the same formula as that
        // movement's MRID, so both name the same card.
        sqlite3_bind_int(st, 2, i);
        sqlite3_bind_double(st, 3, (i % 500) + 0.5);
        sqlite3_bind_int(st, 4, 1 + (i / 3) % 3);
        sqlite3_bind_int(st, 5, i % 2 ? 20 : 17);
        sqlite3_bind_int(st, 6, 1 + (i / 11) % 2);
        sqlite3_bind_int(st, 7, 1 + i % kAccounts);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    rawExec(h, "COMMIT");
}

// The account browser's list, count and footer: what a show or a
// keystroke runs.
void browse(const account_browser::Filters &f)
{
    db::Dataset *list = g_module->ds(QStringLiteral("CKSOR"));
    const QString where = account_browser::whereLine(f);
    account_browser::openList(*list, where, account_browser::defaultOrder());
    // The count check ends the loop early when a filter leaves fewer than 40 rows.
    for (int r = 0; r < 40 && r < list->count(); ++r)
        benchmark::DoNotOptimize(list->displayText(r, QStringLiteral("CBAKIYE1")));
    benchmark::DoNotOptimize(account_browser::footerTotals(where, 1));
}

void rawBrowse(const account_browser::Filters &f)
{
    // The list is opened only so that the dataset composes its statement for these filters; the
    // text is taken and the list closed before the raw reads start.
    db::Dataset *list = g_module->ds(QStringLiteral("CKSOR"));
    const QString where = account_browser::whereLine(f);
    account_browser::openList(*list, where, account_browser::defaultOrder());
    // Works only while the statement ends where a LIMIT clause may follow.
    const QString page = list->statement() + QStringLiteral(" LIMIT 40");
    list->close();
    // The footer adds conditions of its own, so they need WHERE when there is no filter and AND
    // when there is one.
    const QString cond = where.isEmpty() ? QStringLiteral("WHERE ") : where + QStringLiteral(" AND ");
    rawRead(page);
    // Amounts are summed as whole ten-thousandths, 100.25 as 1002500, so adding many rows gathers
    // no floating-point error. The join to the cards lets the card filter apply to movements.
    rawRead(QStringLiteral("SELECT SUM(CASE WHEN Cari_hareketleri.HAREKET_TURU = 1 THEN CAST(ROUND("
                           "Cari_hareketleri.TUTAR * 10000) AS BIGINT) ELSE 0 END), SUM(CASE WHEN "
                           "Cari_hareketleri.HAREKET_TURU = 2 THEN CAST(ROUND(Cari_hareketleri.TUTAR * 10000) AS "
                           "BIGINT) ELSE 0 END) FROM Cari_hareketleri INNER JOIN Cari_ustblg ON "
                           "(Cari_hareketleri.MRID = Cari_ustblg.RCN) ")
            + cond + QStringLiteral("(Cari_hareketleri.HAREKET_TURU IN (1, 2)) AND (Cari_hareketleri.PTID = 1)"));
}

account_browser::Filters keystroke()
{
    account_browser::Filters f;
    f.cardState = 0;
    // Found in 111 of the titles filled above: number 123, 1230 to 1239 and 12300 to 12399.
    f.text = QStringLiteral("MÜŞTERİ 123");
    return f;
}

void BM_AccountBrowserOpen(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(account_browser::cardCount());
        browse({});
    }
}

void BM_RawAccountBrowserOpen(benchmark::State &state)
{
    for (auto _ : state) {
        rawRead(QStringLiteral("SELECT COUNT(*) FROM cari_ustblg"));
        rawBrowse({});
    }
}

void BM_AccountBrowserKeystroke(benchmark::State &state)
{
    for (auto _ : state)
        browse(keystroke());
}

void BM_RawAccountBrowserKeystroke(benchmark::State &state)
{
    for (auto _ : state)
        rawBrowse(keystroke());
}

// The recorded movements browser: its list (first screen), count and
// footer over the filters.
recorded_movements::Filters movementsShow()
{
    // Both ends count, so three days back gives 28 to 31 December, 10,959 of the million
    // movements.
    recorded_movements::Filters f;
    f.from = kLastDay.addDays(-3);
    f.to = kLastDay;
    return f;
}

void movements(const recorded_movements::Filters &f)
{
    db::Dataset *list = g_module->ds(QStringLiteral("SQL_CCH"));
    // Closed before the where line changes, so that open() runs the new one.
    list->close();
    list->setWhere(recorded_movements::whereLine(f));
    list->open();
    for (int r = 0; r < 40 && r < list->count(); ++r)
        benchmark::DoNotOptimize(list->displayText(r, QStringLiteral("BORC")));
    benchmark::DoNotOptimize(list->countRows());
    benchmark::DoNotOptimize(recorded_movements::totals(recorded_movements::whereLine(f), 1));
    // Leaves the shared dataset closed for the next round and for rawMovements(), which changes
    // its where line without closing it.
    list->close();
}

// The list's joins, as recorded_movements.cpp writes them.
const QString kJoins = QStringLiteral(
    "FROM Cari_hareketleri LEFT JOIN Islem_gruplari ON (Cari_hareketleri.HAREKET_CINSI = Islem_gruplari.GRP_ID) "
    "INNER JOIN Cari_ustblg ON (Cari_hareketleri.MRID = Cari_ustblg.RCN) "
    "LEFT JOIN pt ON (Cari_hareketleri.PTID = pt.PTID) ");

void rawMovements(const recorded_movements::Filters &f)
{
    db::Dataset *list = g_module->ds(QStringLiteral("SQL_CCH"));
    const QString where = recorded_movements::whereLine(f);
    // Unlike rawBrowse(), nothing is opened here: setting the where line is enough for statement()
    // to give the text.
    list->setWhere(where);
    rawRead(list->statement() + QStringLiteral(" LIMIT 40"));
    rawRead(QStringLiteral("SELECT COUNT(*) ") + kJoins + where);
    // With no filter, whereLine() gives a bare SQL comment. The count above can carry it as it
    // stands, but the sum's extra condition then needs a Where of its own.
    const QString cond = where == QLatin1String("/*Where*/") ? QStringLiteral("Where ") : where + QStringLiteral(" and ");
    rawRead(QStringLiteral("SELECT SUM(CASE WHEN Cari_hareketleri.HAREKET_TURU = 1 THEN CAST(ROUND("
                           "Cari_hareketleri.TUTAR * 10000) AS BIGINT) ELSE 0 END), SUM(CASE WHEN "
                           "Cari_hareketleri.HAREKET_TURU = 2 THEN CAST(ROUND(Cari_hareketleri.TUTAR * 10000) AS "
                           "BIGINT) ELSE 0 END) ")
            + kJoins + cond + QStringLiteral("(Cari_hareketleri.PTID = 1)"));
}

void BM_MovementsBrowserShow(benchmark::State &state)
{
    for (auto _ : state)
        movements(movementsShow());
}

void BM_RawMovementsBrowserShow(benchmark::State &state)
{
    for (auto _ : state)
        rawMovements(movementsShow());
}

void BM_MovementsBrowserAll(benchmark::State &state)
{
    recorded_movements::Filters f;
    // Drops the date range, so from and to stay unset and the full million is listed.
    f.byDate = false;
    for (auto _ : state)
        movements(f);
}

void BM_RawMovementsBrowserAll(benchmark::State &state)
{
    recorded_movements::Filters f;
    f.byDate = false;
    for (auto _ : state)
        rawMovements(f);
}

} // namespace

// Each library benchmark is registered just before its raw twin, so the report shows the pairs
// together.
BENCHMARK(BM_AccountBrowserOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawAccountBrowserOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountBrowserKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawAccountBrowserKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovementsBrowserShow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawMovementsBrowserShow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovementsBrowserAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawMovementsBrowserAll)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The result is kept in rc instead of being returned at once, since the module must be
    // released first.
    const int rc = runOnBenchCompany(argc, argv, [] {
        registerAccounts();
        g_module = std::make_unique<TGlobalDataMod>();
        fill();
    });
    // Its lists let go of their readers while the application is still there.
    g_module.reset();
    return rc;
}
