// Account cards at size: 50,000 cards on the real company schema. The
// finder's list opening on every card and after a keystroke in the search
// box (the data module's HCKSOR through the finder's filter), a new card
// saved through the card editor's routine (checks, id and insert in one
// unit), and the balance popup's sums for one account among 100,000
// movements and 10,000 due-dated items. Raw sqlite3 reading the same first
// page and sums in the same run gives the ratios.
#include "accounts/account_balance.h"
#include "accounts/account_cards.h"
#include "accounts/account_finder.h"
#include "accounts/accounts.h"
#include "core/company_create.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/schema.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "bench_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

// Fills a real company schema with cards, movements and due-dated items, then times the finder,
// the card save and the balance popup on it. The finder and the popup read through the program's
// own session, while the raw page opens a second, read-only connection to the same database file,
// so fill() must have committed first. finderList() needs the data module, which main builds after
// the fill. The card save adds rows as it runs, so the table grows slightly during the
// measurement.
constexpr int kCards = 50'000;
constexpr int kMovements = 100'000;
constexpr int kBalanceAccount = 777;
// Set once the company is open, since CompanyDir() supplies the path; the raw benchmark opens this
// file by itself.
QString g_companyDb;
std::unique_ptr<TGlobalDataMod> g_module;

bool makeCompany(const QTemporaryDir &dir)
{
    if (!openProgramCompany(dir.path() + QLatin1Char('/')))
        return false;
    g_companyDb = CompanyDir() + QStringLiteral("company.db");
    return true;
}

void fill()
{
    static const char *const words[] = {"ANADOLU", "Ege", "KARADENİZ", "Marmara", "İÇ", "doğu", "Güney", "AKDENİZ"};
    // One transaction for the whole fill; otherwise each of the 160,000 inserts would commit
    // separately.
    db::Transaction tx;
    QSqlQuery card(db::connection());
    card.prepare(QStringLiteral("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM, MGRP_ID, IADI_SOYADI, "
                                "KART_TRH, FVR) VALUES (?, ?, ?, ?, ?, ?, '2024-01-01', ?)"));
    // The fixed seed repeats the same draws on every run, so timings stay comparable. Adding or
    // moving a draw changes the data that follows it.
    QRandomGenerator rng(25);
    for (int i = 1; i <= kCards; ++i) {
        // Values bind by position, so these calls must keep the order of the question marks; after
        // exec() the next call starts again at the first.
        card.addBindValue(i);
        card.addBindValue(QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')));
        // The two words go in with one arg() call and the number with a second, which fills the %3
        // that is left.
        card.addBindValue(QStringLiteral("%1 %2 TİCARET %3")
                              .arg(QString::fromUtf8(words[rng.bounded(8)]), QString::fromUtf8(words[rng.bounded(8)]))
                              .arg(i));
        // Every twentieth card gets state 1, which makes 2,500 cards; FVR below is 1 on every
        // fiftieth, 1,000 cards.
        card.addBindValue(i % 20 == 0 ? 1 : 0);
        card.addBindValue(1 + int(rng.bounded(4)));
        card.addBindValue(QStringLiteral("Yetkili %1").arg(i));
        card.addBindValue(i % 50 == 0 ? 1 : 0);
        card.exec();
    }
    // The cards were inserted with ids of their own, so the stored REC_ID is raised to the last
    // one. A new id counted on from a lower value would meet an existing card.
    QSqlQuery(db::connection()).exec(QStringLiteral("UPDATE ref_cari_ustblg SET REC_ID = %1").arg(kCards));
    QSqlQuery move(db::connection());
    move.prepare(QStringLiteral("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, "
                                "ACIKLAMA, TUTAR, PTID) VALUES (?, ?, ?, 2, ?, 'Açık hesap', ?, ?)"));
    for (int i = 1; i <= kMovements; ++i) {
        move.addBindValue(i);
        // The popup's account holds a thousand of them.
        move.addBindValue(i % 100 == 0 ? kBalanceAccount : 1 + int(rng.bounded(kCards)));
        // Dates run from 2024-01-01 to 2025-11-30. The popup account's rows, at multiples of 100,
        // fall on seven of them, four in 2024, so the popup's end date leaves part of them out.
        move.addBindValue(QDate(2024, 1, 1).addDays(i % 700).toString(Qt::ISODate));
        move.addBindValue(1 + int(rng.bounded(2)));
        // Drawn in hundredths, from 0.00 to 99,999.99.
        move.addBindValue(double(rng.bounded(10'000'000)) / 100.0);
        move.addBindValue(1 + int(rng.bounded(3)));
        move.exec();
    }
    QSqlQuery item(db::connection());
    item.prepare(QStringLiteral("INSERT INTO cari_taksitler (TAKSREF, CHID, CRID, TAKSIT_TARIH, TAKSIT_TUTAR, PTID, "
                                "HAREKET_CINSI, HAREKET_TURU) VALUES (?, ?, ?, '2024-06-01', ?, ?, ?, ?)"));
    // One item for every ten movements, 10,000 in all; a hundred of them go to the popup's account
    // by the same rule as above.
    for (int i = 1; i <= kMovements / 10; ++i) {
        item.addBindValue(i);
        item.addBindValue(i);
        item.addBindValue(i % 100 == 0 ? kBalanceAccount : 1 + int(rng.bounded(kCards)));
        item.addBindValue(double(rng.bounded(1'000'000)) / 100.0);
        item.addBindValue(1 + int(rng.bounded(3)));
        // Multiples of 3 get 15, other odd numbers 20 and other even ones 4: 1 gives 20, 2 gives
        // 4, 3 and 6 give 15.
        item.addBindValue(i % 3 == 0 ? 15 : (i % 2 ? 20 : 4));
        item.addBindValue(1 + int(rng.bounded(2)));
        item.exec();
    }
    tx.commit();
}

// Looked up by name on each call, so the module must already exist when a benchmark starts.
db::Dataset &finderList()
{
    return *GlobalDataMod->ds(QStringLiteral("HCKSOR"));
}

// What the grid shows first: the dataset's first page.
void readFirstPage(db::Dataset &list)
{
    // Stops at 30 rows or at the end of a shorter list; an empty list reads nothing.
    for (int row = 0; row < qMin(list.count(), 30); ++row)
        benchmark::DoNotOptimize(list.value(row, QStringLiteral("UNVANI")));
}

void BM_FinderOpensOnEveryCard(benchmark::State &state)
{
    for (auto _ : state) {
        listEveryCard(finderList());
        readFirstPage(finderList());
    }
}

// The argument picks the match: 0 for titles beginning with the text, 1 for those containing it.
void BM_FinderKeystroke(benchmark::State &state)
{
    // "İçerisinde ara" over the titles is the slowest match: no index helps.
    const FinderFilter f{kAllStates, 0, false, QStringLiteral("karadeniz"),
                         state.range(0) == 0 ? kMatchBeginsWith : kMatchContains};
    for (auto _ : state) {
        runFinderList(finderList(), f);
        readFirstPage(finderList());
    }
}

void BM_RawSqliteFinderPage(benchmark::State &state)
{
    sqlite3 *h = nullptr;
    sqlite3_open_v2(QFile::encodeName(g_companyDb).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    // Argument 0 reads the unfiltered first page, the counterpart of opening on every card.
    // Argument 1 searches code and title with a leading wildcard, which an index on those columns
    // cannot narrow.
    const char *sql = state.range(0) == 0
                          ? "SELECT RCN, CARIKODU, UNVANI, IADI_SOYADI, KART_DRM, MGRP_ID, FVR FROM cari_ustblg "
                            "ORDER BY CARIKODU LIMIT 256"
                          : "SELECT RCN, CARIKODU, UNVANI, IADI_SOYADI, KART_DRM, MGRP_ID, FVR FROM cari_ustblg "
                            "WHERE CARIKODU LIKE '%KARADENIZ%' OR UNVANI LIKE '%KARADENIZ%' "
                            "ORDER BY CARIKODU LIMIT 256";
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    // The statement is prepared once outside the loop, so only stepping through the rows and the
    // reset are timed.
    for (auto _ : state) {
        while (sqlite3_step(st) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(st, 2));
        sqlite3_reset(st);
    }
    // Finalized before the close, because sqlite3_close refuses a connection that still has a
    // statement.
    sqlite3_finalize(st);
    sqlite3_close(h);
}

void BM_CardSave(benchmark::State &state)
{
    static int n = 0;  // the benchmark runs this several times: codes stay new
    for (auto _ : state) {
        CardForm form;
        // The counter rises once per save and the title below reuses its value, so code and title
        // carry the same number.
        form.card.CARIKODU = QStringLiteral("yeni%1").arg(++n);
        form.card.UNVANI = QStringLiteral("Yeni Müşteri %1").arg(n);
        form.card.MGRP_ID = 1;
        form.groupChosen = true;
        if (saveAccountCard(form, NEW__, {}, CardEditor::Card) != CardSaveResult::Saved) {
            state.SkipWithError("save failed");
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
}

void BM_BalancePopup(benchmark::State &state)
{
    AccountBalance b;
    // No movement is dated before 2024-01-01, so the given start excludes none; the two cases
    // differ in whether a start date is passed.
    const QDate from = state.range(0) ? QDate(2024, 1, 1) : QDate();
    for (auto _ : state)
        benchmark::DoNotOptimize(accountBalance(kBalanceAccount, 1, from, QDate(2024, 12, 31), b));
}

} // namespace

BENCHMARK(BM_FinderOpensOnEveryCard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinderKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteFinderPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalancePopup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    PrintingResponder responder;
    prompt::setResponder(&responder);
    QTemporaryDir dir;
    if (!makeCompany(dir))
        return 1;
    fill();
    // Set directly, as no user logs in here; the card save runs with the rights granted.
    Rights_cari = {true, true, true, true, true};
    registerAccounts();
    g_module = std::make_unique<TGlobalDataMod>();
    benchmark::Initialize(&argc, argv);
    runBenchmarks();
    // The module's datasets go before the session they read through is closed.
    g_module.reset();
    db::session().close();
    return 0;
}
