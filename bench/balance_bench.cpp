// Cost of one account balance over a company with a million account
// movements: an ordinary account (about a thousand of its own movements)
// and one heavy account that holds a fifth of them, each with the balance
// indexes, plus the ordinary account without them for comparison.
#include "core/balances.h"
#include "core/globals.h"
#include "core/schema.h"
#include "platform/db/ddl.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "bench_support.h"
#include "platform/prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

// Measures GetCariBakiye on a cut-down company of three tables that fill() creates itself.
// Movements and items are loaded first and the balance indexes built afterwards, by the same
// helper that restores them once the comparison run has dropped them. The benchmarks share one
// database, so each must leave the indexes in place for whatever runs next.
constexpr int kMovements = 1'000'000;
constexpr int kAccounts = 1000;
constexpr int kHeavyAccount = 1;  // holds every fifth movement

void fill()
{
    db::SqliteDdl ddl;
    // stokhareketi is created but gets no rows. IX_MRID belongs to the base tables and is never
    // dropped, so even the run without balance indexes can find an account's movements by MRID.
    const QStringList tables = {
        QStringLiteral("CREATE TABLE cari_hareketleri (ID INTEGER, MRID INTEGER, KTARIHI DATE, "
                       "HAREKET_CINSI INTEGER, HAREKET_TURU SMALLINT, ACIKLAMA CHAR(60), TUTAR NUMERIC, "
                       "PTID SMALLINT, PRIMARY KEY (ID))"),
        QStringLiteral("CREATE TABLE cari_taksitler (TAKSREF INTEGER, CHID INTEGER, TAKSIT_TARIH DATE, "
                       "TAKSIT_TUTAR NUMERIC, PTID SMALLINT, HAREKET_CINSI INTEGER, HAREKET_TURU SMALLINT, "
                       "CRID INTEGER, PRIMARY KEY (TAKSREF))"),
        QStringLiteral("CREATE TABLE stokhareketi (REFID INTEGER, STOK_REFID INTEGER, GIREN NUMERIC, "
                       "CIKAN NUMERIC, TUTAR NUMERIC, PTID SMALLINT, DEPO_ID INTEGER, PRIMARY KEY (REFID))"),
        QStringLiteral("CREATE INDEX IX_MRID ON cari_hareketleri (MRID)"),
    };
    // One statement may translate into several, which run in the order given.
    for (const QString &t : tables)
        for (const QString &sql : ddl.translate(t))
            QSqlQuery(db::connection()).exec(sql);
    db::Transaction tx;
    QSqlQuery q(db::connection());
    q.prepare(QStringLiteral("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, "
                             "ACIKLAMA, TUTAR, PTID) VALUES (?, ?, ?, 2, ?, 'Açık hesap hareketi', ?, ?)"));
    // A fixed seed gives the same accounts and amounts on every run.
    QRandomGenerator rng(42);
    for (int i = 1; i <= kMovements; ++i) {
        q.addBindValue(i);
        // Account 1 gets 200,000 movements. The rest are drawn over accounts 2 to 1001, some 800
        // apiece, so a random draw never adds to the heavy account.
        q.addBindValue(i % 5 == 0 ? kHeavyAccount : 2 + int(rng.bounded(kAccounts)));
        // Spreads the movements over 2,000 days, from 2020-01-01 to 2025-06-22.
        q.addBindValue(QDate(2020, 1, 1).addDays(i % 2000).toString(Qt::ISODate));
        q.addBindValue(1 + int(rng.bounded(2)));
        q.addBindValue(double(rng.bounded(10'000'000)) / 100.0);
        q.addBindValue(1 + int(rng.bounded(3)));
        q.exec();
    }
    QSqlQuery items(db::connection());
    items.prepare(QStringLiteral("INSERT INTO cari_taksitler (TAKSREF, CRID, TAKSIT_TARIH, TAKSIT_TUTAR, PTID, "
                                 "HAREKET_CINSI, HAREKET_TURU) VALUES (?, ?, '2024-01-01', ?, ?, ?, ?)"));
    // 100,000 items shared out by the same rule, 20,000 of them to the heavy account; CHID is left
    // empty.
    for (int i = 1; i <= kMovements / 10; ++i) {
        items.addBindValue(i);
        items.addBindValue(i % 5 == 0 ? kHeavyAccount : 2 + int(rng.bounded(kAccounts)));
        items.addBindValue(double(rng.bounded(1'000'000)) / 100.0);
        items.addBindValue(1 + int(rng.bounded(3)));
        items.addBindValue(i % 3 == 0 ? 15 : (i % 2 ? 20 : 4));
        items.addBindValue(1 + int(rng.bounded(2)));
        items.exec();
    }
    tx.commit();
}

// The balance indexes are the schema's first upgrade step.
void makeBalanceIndexes()
{
    for (const QString &sql : schema::UpgradeStepSql(1, db::connection()))
        QSqlQuery(db::connection()).exec(sql);
}

void BM_BalanceOrdinaryAccount(benchmark::State &state)
{
    // Account 500 lies inside the drawn range and stands for an ordinary one.
    for (auto _ : state)
        benchmark::DoNotOptimize(GetCariBakiye(500, 1));
}

void BM_BalanceHeavyAccount(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(GetCariBakiye(kHeavyAccount, 1));
}

void BM_BalanceOrdinaryAccountWithoutBalanceIndexes(benchmark::State &state)
{
    // Dropping and rebuilding stay outside the loop, so neither is timed.
    QSqlQuery(db::connection()).exec(QStringLiteral("DROP INDEX IX_cari_hareketleri_bakiye"));
    QSqlQuery(db::connection()).exec(QStringLiteral("DROP INDEX IX_cari_taksitler_bakiye"));
    for (auto _ : state)
        benchmark::DoNotOptimize(GetCariBakiye(500, 1));
    // The library may call the function several times while it settles on an iteration count, so
    // the indexes must be back for the next call's drops as well as for later benchmarks.
    makeBalanceIndexes();
}

} // namespace

// Reported in microseconds, the two slower cases in milliseconds; compare the figures with that in
// mind.
BENCHMARK(BM_BalanceOrdinaryAccount)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BalanceHeavyAccount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceOrdinaryAccountWithoutBalanceIndexes)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Indexes come after the fill, so they are built once over the loaded tables instead of being
    // updated on each insert.
    return runOnBenchCompany(argc, argv, [] {
        fill();
        makeBalanceIndexes();
    });
}
