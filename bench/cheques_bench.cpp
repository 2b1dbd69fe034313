// The cheque-tracking window's heavy paths over 100,000 cheques in each
// book: what a show reads (the list's first page, its count and the two
// due counts of the page), what a search keystroke reads (a prefix of a
// bank name, its first page and count), and one state change posted to
// the cash book (type, id, cash row and cheque in one unit). Beside them
// the start-up alert page over those cheques and 1,000,000 term records
// (against its 26 counts through raw sqlite3), and a report of 10,000
// cheques laid out into pages.
#include "bench_support.h"
#include "cheques/alert_page.h"
#include "cheques/cheque_reports.h"
#include "core/notes.h"
#include "core/sqlformat.h"
#include "raw_sqlite.h"
#include "cheques/cheque_posting.h"
#include "cheques/cheque_tracking.h"
#include "cheques/cheques.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/schema.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/ddl.h"
#include "platform/db/transaction.h"

#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kCheques = 100'000;
constexpr int kTermRecords = 1'000'000;
const char *const kBanks[] = {"İŞ BANKASI", "ZİRAAT", "VAKIFBANK", "HALKBANK", "YAPI KREDİ", "GARANTİ",
                              "AKBANK", "DENİZBANK", "KUVEYT TÜRK", "ŞEKERBANK"};
std::unique_ptr<TGlobalDataMod> module;

void fill()
{
    createCompanyTables();
    db::Transaction tx;
    QSqlQuery firm(db::connection());
    firm.prepare(QStringLiteral("INSERT INTO firma_cek (OTO_SN, VADE_TARIHI, KAYIT_TARIHI, CEK_TUTARI, BANKA_ADI, "
                                "CEK_NUMARASI, CEKI_ALAN, CEK_DURUMU, PARATURU, MODUL_ID, DRM) "
                                "VALUES (?, ?, '2023-01-01', ?, ?, ?, ?, ?, 'TL', -1, 0)"));
    QSqlQuery customer(db::connection());
    customer.prepare(QStringLiteral("INSERT INTO musteri_cek (OTO_SN, CEK_CIROLU, VADE_TARIHI, KAYIT_TARIHI, CEK_TUTARI, "
                                    "BANKASI, CEK_NUMARASI, HESAPSAHIBI, CEK_DURUM, PARATURU, MODUL_ID, DRM) "
                                    "VALUES (?, 0, ?, '2023-01-01', ?, ?, ?, ?, ?, 'TL', -1, 0)"));
    QRandomGenerator rng(11);
    for (int i = 1; i <= kCheques; ++i) {
        const QString due = QDate(2023, 1, 1).addDays(int(rng.bounded(730))).toString(Qt::ISODate);
        const double amount = double(rng.bounded(1'000'000)) / 100.0;
        const QString bank = QString::fromUtf8(kBanks[rng.bounded(10)]);
        firm.addBindValue(i);
        firm.addBindValue(due);
        firm.addBindValue(amount);
        firm.addBindValue(bank);
        firm.addBindValue(QStringLiteral("F-%1").arg(i));
        firm.addBindValue(QStringLiteral("TEDARİKÇİ %1").arg(i % 500));
        firm.addBindValue(rng.bounded(3) == 0 ? QStringLiteral("ÖDENDİ") : QStringLiteral("ÖDENMEDİ"));
        firm.exec();
        customer.addBindValue(i);
        customer.addBindValue(due);
        customer.addBindValue(amount);
        customer.addBindValue(bank);
        customer.addBindValue(QStringLiteral("M-%1").arg(i));
        customer.addBindValue(QStringLiteral("MÜŞTERİ %1").arg(i % 500));
        customer.addBindValue(QStringLiteral("PORTFÖYDE"));
        customer.exec();
    }
    QSqlQuery terms(db::connection());
    terms.prepare(QStringLiteral("INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, PTID, "
                                 "HAREKET_CINSI, HAREKET_TURU, CRID) VALUES (?, ?, ?, 10, 1, ?, ?, ?)"));
    const int kinds[] = {2, 4, 17, 18, 20};
    for (int i = 1; i <= kTermRecords; ++i) {
        terms.addBindValue(i);
        terms.addBindValue(i / 4);
        terms.addBindValue(QDate(2023, 1, 1).addDays(int(rng.bounded(730))).toString(Qt::ISODate));
        terms.addBindValue(kinds[rng.bounded(5)]);
        terms.addBindValue(int(rng.bounded(2)) + 1);
        terms.addBindValue(int(rng.bounded(10'000)));
        terms.exec();
    }
    tx.commit();
    // The indexes a company gets from its upgrade steps, as in the program.
    for (int n = 1; n <= schema::LatestVersion(); ++n)
        for (const QString &sql : schema::UpgradeStepSql(n, db::connection()))
            QSqlQuery(db::connection()).exec(sql);
}

db::Dataset &firmList() { return *module->ds(QStringLiteral("TF_CEK")); }

// Both books opened, the shown page's count and its two due counts.
void BM_Show(benchmark::State &state)
{
    for (auto _ : state) {
        firmList().close();
        module->ds(QStringLiteral("TM_CEK"))->close();
        firmList().open();
        module->ds(QStringLiteral("TM_CEK"))->open();
        benchmark::DoNotOptimize(firmList().count());
        benchmark::DoNotOptimize(cheques::dueCounts(cheques::Kind::Firm, 2));
    }
}

// One keystroke of search-while-typing: the condition set, the list read
// again and counted for the label.
void BM_SearchKeystroke(benchmark::State &state)
{
    int n = 0;
    const QStringList typed = {QStringLiteral("i"), QStringLiteral("iş"), QStringLiteral("z"), QStringLiteral("zi")};
    for (auto _ : state) {
        cheques::applySearch(firmList(), cheques::Kind::Firm, {.field = 2, .text = typed[n++ % typed.size()]});
        firmList().open();
        benchmark::DoNotOptimize(firmList().count());
    }
    cheques::applySearch(firmList(), cheques::Kind::Firm, {});
}

void BM_Posting(benchmark::State &state)
{
    int id = 0;
    for (auto _ : state) {
        id = id % kCheques + 1;
        const cheques::StateChange change{.kind = cheques::Kind::Firm,
                                          .origin = cheques::Origin::DueList,
                                          .id = id,
                                          .newState = QStringLiteral("ÖDENDİ"),
                                          .post = true,
                                          .currency = QStringLiteral("TL"),
                                          .amount = Money::fromWhole(100),
                                          .due = QDate(2024, 3, 10),
                                          .party = QStringLiteral("TEDARİKÇİ"),
                                          .chequeNo = QStringLiteral("F-1")};
        // A cheque posted in an earlier round is confirmed again.
        if (cheques::changeState(change, [](cheques::CashDialog &) { return true; }).result
            != cheques::ChangeResult::Posted)
            state.SkipWithError("not posted");
    }
}

// The page as the program builds it at every start: every switch on, two
// days ahead for each kind.
void BM_AlertPage(benchmark::State &state)
{
    for (auto _ : state)
        if (!alert_page::build())
            state.SkipWithError("no page");
}

// Its 26 counts through the C library, statements prepared in the loop as
// the page's are.
void BM_AlertCountsRawSqlite(benchmark::State &state)
{
    const QDate today = Clock::today(), ahead = today.addDays(2);
    QStringList counts;
    for (const QDate &d : {today, ahead})
        counts << QStringLiteral("SELECT COUNT(*) FROM Notlar ") + NotesDateWhere(d);
    for (const QDate &d : {today, ahead}) {
        for (const int kind : {20, 4, 17, 18, 2})
            for (const int side : {2, 1})
                counts << QStringLiteral("SELECT COUNT(*) FROM cari_taksitler WHERE (HAREKET_CINSI = %1) AND "
                                         "(HAREKET_TURU = %2) AND (TAKSIT_TARIH = %3)")
                              .arg(kind)
                              .arg(side)
                              .arg(SqlDate(d));
        counts << QStringLiteral("SELECT COUNT(*) FROM musteri_cek WHERE (CEK_DURUM = 'PORTFÖYDE') AND (VADE_TARIHI = %1)")
                      .arg(SqlDate(d));
        counts << QStringLiteral("SELECT COUNT(*) FROM firma_cek WHERE (CEK_DURUMU = 'ÖDENMEDİ') AND (VADE_TARIHI = %1)")
                      .arg(SqlDate(d));
    }
    for (auto _ : state)
        for (const QString &sql : counts)
            benchmark::DoNotOptimize(rawRead(sql));
}

// 10,000 firm cheques (73 days of due dates) with their totals, laid out.
void BM_Report10k(benchmark::State &state)
{
    const cheque_reports::Custom custom{.currencies = {QStringLiteral("TL"), QStringLiteral("€"), QStringLiteral("$")},
                                        .range = true,
                                        .start = QDate(2023, 1, 1),
                                        .end = QDate(2023, 3, 14)};
    int rows = 0;
    for (auto _ : state) {
        const std::optional<cheque_reports::CustomResult> r = cheque_reports::customReport(cheques::Kind::Firm, custom);
        if (!r || !r->document) {
            state.SkipWithError("no report");
            break;
        }
        rows = int(r->document->itemsOf(QStringLiteral("CEK_NUMARASI")).size());
    }
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(BM_AlertPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlertCountsRawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Report10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Show)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Posting)->Unit(benchmark::kMillisecond)->Iterations(2000);

int main(int argc, char **argv)
{
    offscreenUnlessSet();
    QGuiApplication app(argc, argv);
    return runOnBenchCompany(argc, argv, [] {
        fill();
        Rights_cek = {true, true, true, true, true};
        TLSymbol = QStringLiteral("TL");
        Clock::set(QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
        registerCheques();
        module = std::make_unique<TGlobalDataMod>();
        QFile::copy(QStringLiteral(NORVAN_SAMPLE_DIR "/alertsystem.txt"), alert_page::templatePath());
    });
}
