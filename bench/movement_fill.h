// A company of 1,000,000 account movements, each with its cash row, for the
// benchmarks of the movement and due-dated record saves: 2,000 accounts,
// the first of them holding 10,000 movements with 5,000 distinct
// descriptions; and what those benchmarks share: the id counters stepped
// raw, the timed window opening and the run on the filled company.
#pragma once

#include "accounts/accounts.h"
#include "accounts/ui/accounts_windows.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "account_fill.h"
#include "bench_support.h"
#include "raw_sqlite.h"

#include <QApplication>
#include <QDate>
#include <QSqlQuery>
#include <sqlite3.h>

#include <memory>

namespace {

constexpr int kMovements = 1'000'000;
constexpr int kAccounts = 2'000;
constexpr int kBusyAccount = 1;
constexpr int kDescriptions = 5'000;

void fill()
{
    createCompanyTables();
    runUpgradeSteps();
    sqlite3 *h = handle();
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    insertAccountCards(h, kAccounts);
    sqlite3_stmt *move = rawPrepare(h, "INSERT INTO cari_hareketleri VALUES (?, ?, ?, 'E', NULL, '', '', 14, ?, ?, '', "
                                       "'', '', '', 0, '', 0, ?, '', '', '', 0, ?, ?, 1, -1, -1, -1, -1)");
    sqlite3_stmt *cash = rawPrepare(h, "INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, "
                                       "GIDER_DM, GIDER_USD, ACIKLAMA, SIRA_NO, CRHID) VALUES (?, ?, 'T', ?, 0, 0, ?, 0, "
                                       "0, ?, 'E', ?)");
    for (int i = 1; i <= kMovements; ++i) {
        const int account = i <= kDescriptions * 2 ? kBusyAccount : 2 + i % (kAccounts - 1);
        const QByteArray day = QDate(2020, 1, 1).addDays(i / 500).toString(Qt::ISODate).toUtf8();
        const QByteArray description =
            QStringLiteral("Açıklama %1").arg(account == kBusyAccount ? i % kDescriptions : i % 300).toUtf8();
        const int side = 1 + i % 2;
        const double amount = 10 + i % 1000;
        sqlite3_bind_int(move, 1, i);
        sqlite3_bind_int(move, 2, account);
        sqlite3_bind_text(move, 3, day.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(move, 4, side);
        sqlite3_bind_text(move, 5, description.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(move, 6, amount);
        sqlite3_bind_int(move, 7, i);
        sqlite3_bind_int(move, 8, i);
        rawStep(move);
        sqlite3_bind_int(cash, 1, i);
        sqlite3_bind_text(cash, 2, day.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(cash, 3, side == 2 ? amount : 0);
        sqlite3_bind_double(cash, 4, side == 1 ? amount : 0);
        sqlite3_bind_text(cash, 5, description.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(cash, 6, i);
        rawStep(cash);
    }
    sqlite3_finalize(move);
    sqlite3_finalize(cash);
    for (const char *counter : {"ref_Kasam", "ref_cari_hareketleri", "ref_grup"})
        exec(QStringLiteral("UPDATE %1 SET REC_ID = %2").arg(QLatin1String(counter)).arg(kMovements));
    exec(QStringLiteral("COMMIT"));
}

// An id counter's table read and written back by raw statements.
struct IdCounter {
    sqlite3_stmt *read;
    sqlite3_stmt *write;
};

IdCounter idCounter(sqlite3 *h, const char *table)
{
    return {rawPrepare(h, QByteArray("SELECT REC_ID FROM ") + table),
            rawPrepare(h, QByteArray("UPDATE ") + table + " SET REC_ID = ?")};
}

void finalize(const IdCounter &c)
{
    sqlite3_finalize(c.read);
    sqlite3_finalize(c.write);
}

// Reads a counter, writes it back one higher; the new id.
sqlite3_int64 nextId(const IdCounter &c)
{
    sqlite3_step(c.read);
    const sqlite3_int64 id = sqlite3_column_int64(c.read, 0) + 1;
    sqlite3_reset(c.read);
    sqlite3_bind_int64(c.write, 1, id);
    rawStep(c.write);
    return id;
}

// The entry window made and shown each round; setup readies it and returns
// the part the round reads. Hiding it is not timed.
template <class Window, class Setup>
void timeWindowOpens(benchmark::State &state, Setup setup)
{
    for (auto _ : state) {
        Window w;
        benchmark::DoNotOptimize(setup(w));
        w.show();
        state.PauseTiming();
        w.hide();
        state.ResumeTiming();
    }
}

// The benchmarks named on the command line, run on the filled company with
// the accounts and their windows registered.
int runOnMovementCompany(int argc, char **argv)
{
    offscreenUnlessSet();
    QApplication app(argc, argv);
    std::unique_ptr<TGlobalDataMod> module;
    return runOnBenchCompany(argc, argv, [&module] {
        registerAccounts();
        registerAccountsWindows();
        module = std::make_unique<TGlobalDataMod>();
        CurrentUserName = QStringLiteral("ADMIN");
        Rights_cari_hareket = ModuleRights{true, true, true, true, true};
        fill();
    });
}

} // namespace
