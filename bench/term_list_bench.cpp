// The term-records list, the balance list and the SMS file at size: 20,000
// accounts with 1,000,000 movements, 200,000 instalments and 100,000
// payments. A search keystroke's rebuild (the list's first page, its count
// and the three currency totals); the balance list of every card (its two
// grouped sums into the work table, the totals, the list opened and
// counted); an SMS file of 10,000 rows. Each list beside its statements
// stepped through raw sqlite3 in the same run. The list's window opened on
// its default filter, at a tenth of the term records (its month listed whole
// at once), at half and at full size (counted beside the window); and the
// same from the main menu's command to the first paint of its list.
#include "accounts/accounts.h"
#include "accounts/balance_list.h"
#include "accounts/sms_handoff.h"
#include "accounts/term_list.h"
#include "accounts/ui/frm_cari_gruplu_rapor_vadeli.h"
#include "core/data_modules.h"
#include "core/first_run.h"
#include "core/ui/main_commands.h"
#include "core/ui/window_placement.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/background_read.h"
#include "platform/db/dataset.h"
#include "bench_support.h"
#include "raw_sqlite.h"

#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QTableView>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

constexpr int kAccounts = 20'000;
constexpr int kMovements = 1'000'000;
constexpr int kItems = 200'000;
constexpr int kPayments = 100'000;
const int kKinds[] = {2, 4, 17, 18, 20};

std::unique_ptr<TGlobalDataMod> g_module;

void run(sqlite3 *h, const QByteArray &sql)
{
    if (sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql.constData(), sqlite3_errmsg(h));
}

// The cards, their term-record headers, instalments and payments at
// percent of the full size, in place of those there.
void fillTerms(int percent)
{
    const int accounts = kAccounts / 100 * percent, items = kItems / 100 * percent;
    const int payments = kPayments / 100 * percent;
    sqlite3 *h = handle();
    run(h, "BEGIN IMMEDIATE");
    for (const char *table : {"cari_ustblg", "cari_hareketleri_araci", "cari_taksitler", "cari_taksit_odemeler"})
        run(h, QByteArray("DELETE FROM ") + table);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM, MGRP_ID, GSM, IADI_SOYADI) "
                          "VALUES (?, ?, ?, 0, 1, '0532 000 00 00', 'Yetkili')", -1, &st, nullptr);
    for (int i = 1; i <= accounts; ++i) {
        const QByteArray code = QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray title = QStringLiteral("MÜŞTERİ %1 TİCARET").arg(i).toUtf8();
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, title.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(h, "INSERT INTO cari_hareketleri_araci (CHID, CID, FTR) VALUES (?, ?, 0)", -1, &st, nullptr);
    for (int i = 1; i <= accounts; ++i) {
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_int(st, 2, i);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(h, "INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, ACIKLAMA, "
                          "PTID, HAREKET_CINSI, HAREKET_TURU, CRID) VALUES (?, ?, ?, ?, 'E', 'Taksit', ?, ?, ?, ?)",
                       -1, &st, nullptr);
    for (int i = 1; i <= items; ++i) {
        const QByteArray day = QDate(2026, 1, 1).addDays(i % 365).toString(Qt::ISODate).toUtf8();
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_int(st, 2, 1 + i % accounts);
        sqlite3_bind_text(st, 3, day.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 4, (i % 500) + 0.5);
        sqlite3_bind_int(st, 5, 1 + (i / 3) % 3);
        sqlite3_bind_int(st, 6, kKinds[i % 5]);
        sqlite3_bind_int(st, 7, 1 + (i / 11) % 2);
        sqlite3_bind_int(st, 8, 1 + i % accounts);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(h, "INSERT INTO cari_taksit_odemeler (ODEMEREF, CHID, TAKSIT_TARIH, ODEME_TARIHI, TAKSIT_TUTAR, "
                          "PTID, HAREKET_CINSI, HAREKET_TURU) VALUES (?, ?, '2026-01-01', '2026-02-01', 5, 1, 20, 2)",
                       -1, &st, nullptr);
    for (int i = 1; i <= payments; ++i) {
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_int(st, 2, 1 + i % accounts);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    run(h, "COMMIT");
}

void fill()
{
    createCompanyTables();
    runUpgradeSteps();
    sqlite3 *h = handle();
    run(h, "BEGIN IMMEDIATE");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID) "
                          "VALUES (?, ?, '2026-01-01', 14, ?, ?, ?)", -1, &st, nullptr);
    for (int i = 1; i <= kMovements; ++i) {
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_int(st, 2, 1 + i % kAccounts);
        sqlite3_bind_int(st, 3, 1 + i % 2);
        sqlite3_bind_double(st, 4, (i % 997) + 0.25);
        sqlite3_bind_int(st, 5, 1 + (i / 7) % 3);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    run(h, "COMMIT");
    fillTerms(100);
}

// The window opened as the main window opens it, on its default filter
// (this month), until its first page is painted; at a tenth, half and the
// full book (state.range(0) percent), the book filled again for each.
void BM_TermWindowOpens(benchmark::State &state)
{
    fillTerms(int(state.range(0)));
    Clock::set(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    for (auto _ : state) {
        auto *w = new Tcari_gruplu_rapor_vadeli;
        w->show();
        benchmark::DoNotOptimize(w->grab());
        state.PauseTiming();
        delete w;
        state.ResumeTiming();
    }
    Clock::reset();
    state.counters["percent"] = double(state.range(0));
}

// Ends its loop at the first paint of what it watches.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget *watched) : m_watched(watched) { watched->installEventFilter(this); }
    ~FirstPaint() override { m_watched->removeEventFilter(this); }
    // Runs the loop until the paint, unless it came already.
    bool wait()
    {
        QTimer::singleShot(10'000, &m_loop, &QEventLoop::quit);
        if (!m_painted)
            m_loop.exec();
        return m_painted;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            m_loop.quit();
        }
        return false;
    }

private:
    QWidget *m_watched;
    QEventLoop m_loop;
    bool m_painted = false;
};

// The window kept from start-up, shown by the main menu's command as the
// program does (the main window maximised, its placement on every show):
// from the command until its list's first paint, at a tenth and the full
// book (state.range(0) percent). The company is left and opened again as a
// user starts the program, so that none of the fill's pages is in the
// connection's cache; the pages the window thread reads from the file for
// each opening (its connection's cache misses) are counted as page_reads.
// The footer's read beside it is let finish outside the time, and the
// window closed, before the next command.
void BM_TermWindowFromMenu(benchmark::State &state)
{
    fillTerms(int(state.range(0)));
    g_module->ds(QStringLiteral("SQL_VadeliListe"))->close();
    if (!db::session().openCompany(DbDir + QStringLiteral("01/"))) {
        state.SkipWithError("company not opened again");
        return;
    }
    Clock::set(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    auto *main = new QMainWindow;
    new WindowPlacement(main);
    main->setWindowState(Qt::WindowMaximized);
    main->show();
    AnaKomutlar *commands = AnaKomutlariBagla(main, nullptr);
    WindowRegistry &registry = WindowRegistry::instance();
    registry.add<Tcari_gruplu_rapor_vadeli>(keys::Tcari_gruplu_rapor_vadeli);
    registry.createAutoCreated();
    auto *w = dynamic_cast<Tcari_gruplu_rapor_vadeli *>(registry.autoCreated(keys::Tcari_gruplu_rapor_vadeli));
    int misses = 0, highest = 0;
    double pageReads = 0;
    for (auto _ : state) {
        FirstPaint painted(w->openGrid->viewport());
        sqlite3_db_status(handle(), SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 1);
        commands->calistir(QStringLiteral("CarizetRaporVadeli1"));
        if (!painted.wait()) {
            state.SkipWithError("never painted");
            break;
        }
        state.PauseTiming();
        sqlite3_db_status(handle(), SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 0);
        pageReads += misses;
        while (w->kayitSayisi->text().contains(db::countingText()))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        w->close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    registry.destroyAll();
    registry.remove(keys::Tcari_gruplu_rapor_vadeli.name());
    delete main;
    Clock::reset();
    state.counters["percent"] = double(state.range(0));
    state.counters["page_reads"] = benchmark::Counter(pageReads, benchmark::Counter::kAvgIterations);
}

term_list::Filter keystroke()
{
    return term_list::Filter{.state = 0, .text = QStringLiteral("MÜŞTERİ 12"), .currency = -1};
}

void BM_TermListKeystroke(benchmark::State &state)
{
    db::Dataset *list = g_module->ds(QStringLiteral("SQL_VadeliListe"));
    for (auto _ : state) {
        const term_list::Filter f = keystroke();
        term_list::openList(*list, f);
        benchmark::DoNotOptimize(list->countRows());
        benchmark::DoNotOptimize(term_list::totalsRead(f)());
    }
    list->close();
}

void BM_RawTermListKeystroke(benchmark::State &state)
{
    db::Dataset *list = g_module->ds(QStringLiteral("SQL_VadeliListe"));
    const term_list::Filter f = keystroke();
    term_list::openList(*list, f);
    const QString page = list->statement() + QStringLiteral(" LIMIT 100");
    const QString where = term_list::whereLine(f);
    list->close();
    const QString from = QStringLiteral(" FROM Cari_hareketleri_araci INNER JOIN Cari_ustblg ON "
                                        "(Cari_hareketleri_araci.CID = Cari_ustblg.RCN) INNER JOIN cari_taksitler ON "
                                        "(cari_taksitler.CHID = Cari_hareketleri_araci.CHID) ");
    for (auto _ : state) {
        rawRead(page);
        rawRead(QStringLiteral("SELECT COUNT(*)") + from + QStringLiteral("LEFT JOIN Pt ON (cari_taksitler.PTID = "
                                                                        "Pt.PTID) ")
                + where);
        for (int c = 1; c <= 3; ++c)
            rawRead(QStringLiteral("SELECT SUM(CAST(ROUND(cari_taksitler.TAKSIT_TUTAR * 10000) AS BIGINT))") + from
                    + where + QStringLiteral(" AND (cari_taksitler.PTID = %1)").arg(c));
    }
}

void BM_BalanceList(benchmark::State &state)
{
    db::Dataset *list = g_module->ds(QStringLiteral("CaribaLst"));
    for (auto _ : state) {
        balance_list::Totals t;
        balance_list::build(balance_list::Open, t);
        balance_list::applyFilter(*list, 2, {}, {});
        benchmark::DoNotOptimize(list->countRows());
    }
    list->close();
}

void BM_RawBalanceSums(benchmark::State &state)
{
    for (auto _ : state) {
        rawRead(QStringLiteral("SELECT MRID, SUM(CASE WHEN PTID = 1 AND HAREKET_TURU = 1 THEN CAST(ROUND(TUTAR * 10000) "
                               "AS BIGINT) ELSE 0 END), SUM(CASE WHEN PTID = 1 AND HAREKET_TURU = 2 THEN "
                               "CAST(ROUND(TUTAR * 10000) AS BIGINT) ELSE 0 END), SUM(CASE WHEN PTID = 2 AND "
                               "HAREKET_TURU = 1 THEN CAST(ROUND(TUTAR * 10000) AS BIGINT) ELSE 0 END), SUM(CASE WHEN "
                               "PTID = 2 AND HAREKET_TURU = 2 THEN CAST(ROUND(TUTAR * 10000) AS BIGINT) ELSE 0 END), "
                               "SUM(CASE WHEN PTID = 3 AND HAREKET_TURU = 1 THEN CAST(ROUND(TUTAR * 10000) AS BIGINT) "
                               "ELSE 0 END), SUM(CASE WHEN PTID = 3 AND HAREKET_TURU = 2 THEN CAST(ROUND(TUTAR * 10000) "
                               "AS BIGINT) ELSE 0 END) FROM cari_hareketleri WHERE HAREKET_TURU IN (1, 2) GROUP BY "
                               "MRID"));
    }
}

void BM_SmsFile(benchmark::State &state)
{
    QFile program(AppDir + QStringLiteral("Pelsor.exe"));
    program.open(QIODevice::WriteOnly);
    program.write("#!/bin/sh\n");
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QList<sms_handoff::Row> rows;
    for (int i = 0; i < 10'000; ++i)
        rows << sms_handoff::Row{.code = QStringLiteral("C%1").arg(i), .title = QStringLiteral("MÜŞTERİ %1").arg(i),
                                 .name = QStringLiteral("Yetkili"), .gsm = QStringLiteral("0532 000 00 00"),
                                 .paymentDate = QDate(2026, 3, 1), .amount = Money::fromDouble(12.5)};
    for (auto _ : state) {
        sms_handoff::ready(true);
        sms_handoff::send(rows);
    }
}

} // namespace

// First, so that the others find the book at full size again.
BENCHMARK(BM_TermWindowOpens)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TermWindowFromMenu)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TermListKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawTermListKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBalanceSums)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmsFile)->Unit(benchmark::kMillisecond);

// With --program_folder=DIR (and --percent=N, 100 unless given), in place of
// the benchmarks: DIR's data root with company 1 (administrator ADMIN,
// password 1) holding the cards and term records at N percent, so that the
// program itself is measured as a user starts it (DIR the program folder).
int writeProgramFolder(const QString &dir, int percent)
{
    PrintingResponder responder;
    prompt::setResponder(&responder);
    if (!openProgramFolders(QDir(dir).absolutePath() + QLatin1Char('/')))
        return 1;
    first_run::Input in{.sno = QStringLiteral("1"), .sadi = QStringLiteral("Vadeli Şirket"),
                        .kadi = QStringLiteral("ADMIN"), .parola = QStringLiteral("1"), .parola2 = QStringLiteral("1")};
    CompanyCode = in.sno;
    if (!first_run::Run(in).done || !db::session().openCompany(CompanyDir()))
        return 1;
    fillTerms(percent);
    db::session().close();
    return 0;
}

int main(int argc, char **argv)
{
    offscreenUnlessSet();
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    for (const QString &a : args)
        if (a.startsWith(QStringLiteral("--program_folder="))) {
            int percent = 100;
            for (const QString &p : args)
                if (p.startsWith(QStringLiteral("--percent=")))
                    percent = p.section(QLatin1Char('='), 1).toInt();
            return writeProgramFolder(a.section(QLatin1Char('='), 1), percent);
        }
    const int rc = runOnBenchCompany(argc, argv, [] {
        registerAccounts();
        g_module = std::make_unique<TGlobalDataMod>();
        fill();
    });
    // Its lists let go of their readers while the application is still there.
    g_module.reset();
    return rc;
}
