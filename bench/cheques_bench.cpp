// The cheque-tracking window's heavy paths over 100,000 cheques in each
// book: what a show reads (the list's first page, its count and the two
// due counts of the page), what a search keystroke reads (a prefix of a
// bank name, its first page and count), and one state change posted to
// the cash book (type, id, cash row and cheque in one unit).
#include "bench_support.h"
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

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kCheques = 100'000;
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
    tx.commit();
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

} // namespace

BENCHMARK(BM_Show)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Posting)->Unit(benchmark::kMillisecond)->Iterations(2000);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runOnBenchCompany(argc, argv, [] {
        fill();
        Rights_cek = {true, true, true, true, true};
        TLSymbol = QStringLiteral("TL");
        Clock::set(QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
        registerCheques();
        module = std::make_unique<TGlobalDataMod>();
    });
}
