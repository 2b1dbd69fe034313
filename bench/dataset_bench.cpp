// What a list window pays to show a long statement through a Dataset, each
// against raw sqlite3 doing the same read in the same run: a million rows
// opened with their first page shown, counted and summed, and scrolled to
// the end (the rows held are reported, not timed); and the account list of
// 10,000 accounts with three balances per row over a million movements.
#include "core/balances.h"
#include "accounts/accounts.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/schema.h"
#include "platform/db/dataset.h"
#include "platform/db/ddl.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "bench_support.h"
#include "raw_sqlite.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace {

constexpr int kRows = 1'000'000;
constexpr int kAccounts = 10'000;
constexpr int kMovements = 1'000'000;
const QString kLong = QStringLiteral("SELECT ID, TARIH, ACIKLAMA, TUTAR FROM Uzun ORDER BY ID");

// The long statement as a list window sets it: its order in the placeholder,
// which counts and sums leave out. An order written into the text itself
// would keep the engine from folding the statement into the count.
void setLong(db::Dataset &ds)
{
    ds.setSql(QStringLiteral("SELECT ID, TARIH, ACIKLAMA, TUTAR FROM Uzun\n/*Where*/\n/*Order By*/"));
    ds.setOrderBy(QStringLiteral("ORDER BY ID"));
}

void fill()
{
    createCompanyTables();
    exec(QStringLiteral("CREATE TABLE Uzun (ID INTEGER PRIMARY KEY, TARIH DATE, ACIKLAMA VARCHAR(40), TUTAR REAL)"));
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO Uzun SELECT i, date('2020-01-01', '+' || (i % 2000) || ' days'), "
                        "'hareket ' || i, (i % 10000) / 100.0 FROM n")
             .arg(kRows));

    db::Transaction tx;
    QSqlQuery cards(db::connection());
    cards.prepare(QStringLiteral("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, IL) VALUES (?, ?, ?, 'ANKARA')"));
    for (int i = 1; i <= kAccounts; ++i) {
        cards.addBindValue(i);
        cards.addBindValue(QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')));
        cards.addBindValue(QStringLiteral("Cari hesap %1").arg(i));
        cards.exec();
    }
    QRandomGenerator rng(42);
    QSqlQuery q(db::connection());
    q.prepare(QStringLiteral("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, "
                             "TUTAR, PTID) VALUES (?, ?, '2024-01-01', 2, ?, ?, ?)"));
    for (int i = 1; i <= kMovements; ++i) {
        q.addBindValue(i);
        q.addBindValue(1 + int(rng.bounded(kAccounts)));
        q.addBindValue(1 + int(rng.bounded(2)));
        q.addBindValue(double(rng.bounded(10'000'000)) / 100.0);
        q.addBindValue(1 + int(rng.bounded(3)));
        q.exec();
    }
    QSqlQuery items(db::connection());
    items.prepare(QStringLiteral("INSERT INTO cari_taksitler (TAKSREF, CRID, TAKSIT_TARIH, TAKSIT_TUTAR, PTID, "
                                 "HAREKET_CINSI, HAREKET_TURU) VALUES (?, ?, '2024-01-01', ?, ?, ?, ?)"));
    for (int i = 1; i <= kMovements / 10; ++i) {
        items.addBindValue(i);
        items.addBindValue(1 + int(rng.bounded(kAccounts)));
        items.addBindValue(double(rng.bounded(1'000'000)) / 100.0);
        items.addBindValue(1 + int(rng.bounded(3)));
        items.addBindValue(i % 3 == 0 ? 15 : (i % 2 ? 20 : 4));
        items.addBindValue(1 + int(rng.bounded(2)));
        items.exec();
    }
    tx.commit();
    for (const QString &sql : schema::UpgradeStepSql(1, db::connection()))  // the balance indexes
        exec(sql);
}

// Open and show the first page: what a grid reads for its first screen.
void BM_OpenFirstPage(benchmark::State &state)
{
    for (auto _ : state) {
        db::Dataset ds;
        setLong(ds);
        ds.open();
        for (int r = 0; r < 40; ++r)
            benchmark::DoNotOptimize(ds.displayText(r, QStringLiteral("TUTAR")));
    }
}

void BM_RawFirstPage(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rawRead(kLong + QStringLiteral(" LIMIT 256")));
}

void BM_CountAndTotals(benchmark::State &state)
{
    db::Dataset ds;
    setLong(ds);
    ds.open();
    for (auto _ : state) {
        qint64 rows = 0;
        QVector<qint64> sums;
        ds.totals({QStringLiteral("TUTAR")}, rows, sums);
        benchmark::DoNotOptimize(sums);
    }
}

void BM_RawCountAndTotals(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            rawRead(QStringLiteral("SELECT COUNT(*), SUM(CAST(ROUND(TUTAR * 10000) AS BIGINT)) FROM Uzun")));
}

// A grid paging down to the end, 40 rows a screen every 2,000 rows, then the
// last screen; the counter is the most rows the dataset held on the way.
// With the running balance each row carries the sum of the rows before it,
// as an account's statement does.
const QString kBalance = QStringLiteral(
    "SELECT ID, TARIH, ACIKLAMA, TUTAR, SUM(TUTAR) OVER (ORDER BY ID ROWS UNBOUNDED PRECEDING) AS BAKIYE "
    "FROM Uzun");

void BM_ScrollToTheEnd(benchmark::State &state)
{
    const bool balance = state.range(0) != 0;
    int most = 0;
    for (auto _ : state) {
        db::Dataset ds;
        setLong(ds);
        if (balance)
            ds.setSql(kBalance + QStringLiteral("\n/*Where*/\n/*Order By*/"));
        ds.open();
        for (int top = 0; top < kRows; top += 2000) {
            for (int r = top; r < qMin(top + 40, kRows); ++r)
                benchmark::DoNotOptimize(ds.data(ds.index(r, 2)));
            most = qMax(most, ds.heldRows());
        }
        ds.last();
        most = qMax(most, ds.heldRows());
    }
    state.counters["held_rows"] = most;
}

// The least raw sqlite3 can do for the same screens: one statement stepped
// through every row, the shown ones read.
void BM_RawScrollToTheEnd(benchmark::State &state)
{
    const QByteArray sql = (state.range(0) ? kBalance + QStringLiteral(" ORDER BY ID") : kLong).toUtf8();
    for (auto _ : state) {
        sqlite3_stmt *st = rawPrepare(handle(), sql.constData());
        int row = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (row % 2000 < 40 || row == kRows - 1)
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    benchmark::DoNotOptimize(sqlite3_column_type(st, c) == SQLITE_TEXT
                                                 ? double(sqlite3_column_bytes(st, c))
                                                 : sqlite3_column_double(st, c));
            ++row;
        }
        sqlite3_finalize(st);
    }
}

// The account list as its window opens it: the first screen of 10,000
// accounts with their three balances.
void BM_AccountList(benchmark::State &state)
{
    TGlobalDataMod module;
    db::Dataset *liste = module.ds(QStringLiteral("CKSOR"));
    for (auto _ : state) {
        liste->open();
        for (int r = 0; r < 40; ++r)
            benchmark::DoNotOptimize(liste->displayText(r, QStringLiteral("CBAKIYE3")));
    }
    state.counters["accounts"] = liste->count();
}

// The same rows and balances read by raw sqlite3, the sums taken per
// account through the balance indexes, the way GetCariBakiye takes them:
// for the first screen's 40 accounts, or for every account.
void BM_RawAccountListPerAccountSums(benchmark::State &state)
{
    const int accounts = int(state.range(0));
    const char *sum = "SELECT SUM(CAST(ROUND(TUTAR * 10000) AS BIGINT)) FROM cari_hareketleri "
                      "WHERE MRID = ?1 AND HAREKET_TURU = ?2 AND PTID = ?3";
    const char *items = "SELECT SUM(CAST(ROUND(TAKSIT_TUTAR * 10000) AS BIGINT)) FROM Cari_taksitler "
                        "WHERE CRID = ?1 AND PTID = ?3 AND HAREKET_TURU = ?2 AND HAREKET_CINSI IN (20, 4)";
    sqlite3_stmt *m = nullptr, *v = nullptr;
    sqlite3_prepare_v2(handle(), sum, -1, &m, nullptr);
    sqlite3_prepare_v2(handle(), items, -1, &v, nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rawRead(QStringLiteral(
            "SELECT RCN, CARIKODU, UNVANI, IADI_SOYADI, IL, ILCE, ADRES1, ADRES2, FAKS, TEL1, TEL2, GSM, "
            "OZELKOD1, OZELKOD2, KART_DRM, MGRP_ID, KART_TRH, FVR FROM cari_ustblg ORDER BY CARIKODU LIMIT %1")
                                                   .arg(accounts)));
        for (int rcn = 1; rcn <= accounts; ++rcn)
            for (int pt = 1; pt <= 3; ++pt) {
                qint64 balance = 0;
                for (sqlite3_stmt *st : {m, v})
                    for (int side = 1; side <= 2; ++side) {
                        sqlite3_bind_int(st, 1, rcn);
                        sqlite3_bind_int(st, 2, side);
                        sqlite3_bind_int(st, 3, pt);
                        if (sqlite3_step(st) == SQLITE_ROW)
                            balance += (side == 1 ? 1 : -1) * sqlite3_column_int64(st, 0);
                        sqlite3_reset(st);
                    }
                benchmark::DoNotOptimize(balance);
            }
    }
    sqlite3_finalize(m);
    sqlite3_finalize(v);
}

// The per-row way the list took before: GetCariBakiye three times a row.
void BM_AccountListPerRowBalances(benchmark::State &state)
{
    for (auto _ : state)
        for (int rcn = 1; rcn <= kAccounts; ++rcn)
            for (qint16 pt = 1; pt <= 3; ++pt)
                benchmark::DoNotOptimize(GetCariBakiye(rcn, pt));
}

} // namespace

BENCHMARK(BM_OpenFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountAndTotals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawCountAndTotals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollToTheEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RawScrollToTheEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AccountList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawAccountListPerAccountSums)->Arg(40)->Arg(kAccounts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountListPerRowBalances)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    offscreenUnlessSet();
    QApplication app(argc, argv);
    registerAccounts();
    return runOnBenchCompany(argc, argv, [] {
        fill();
    });
}
