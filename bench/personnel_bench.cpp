// The personnel window's heavy paths over a company of 1,000 cards and
// 200,000 payments: the totals of one card on a card switch, the
// distribution list of every card, and one payment posted to the cash book.
// Each is set beside the same work done by raw sqlite3-style statements
// (one prepared query) in the same run.
#include "bench_support.h"
#include "core/currency_format.h"
#include "core/rights.h"
#include "core/schema.h"
#include "personnel/distribution.h"
#include "personnel/postings.h"
#include "personnel/totals.h"
#include "platform/datetime.h"
#include "platform/db/ddl.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int kCards = 1000;
constexpr int kPayments = 200'000;
// The raw card query splits these by name: MAAŞ, AVANS and DİĞER KESİNTİLER go into one sum, the
// other three into the second. fill() picks an index with a literal 6, which has to follow the
// length of this array.
const char *const kTypes[] = {"MAAŞ", "AVANS", "SSK", "DİĞER KESİNTİLER", "İKRAMİYE", "BAĞKUR"};

void fill()
{
    createCompanyTables();
    for (const QString &sql : schema::WorkTableSql(QStringLiteral("pers_oto_kayit"), db::connection()))
        QSqlQuery(db::connection()).exec(sql);
    // One unit around all 201,000 inserts; without it each insert would be committed on its own.
    db::Transaction tx;
    QSqlQuery cards(db::connection());
    // SN is not given here; the payments and the benchmarks below count on the cards being
    // numbered 1 to kCards.
    cards.prepare(QStringLiteral("INSERT INTO personel_bilgi (ADI_SOYADI, ODENECEK_UCRET, BORC, ALACAK, DURUM) "
                                 "VALUES (?, ?, ?, ?, 1)"));
    // The fixed seed gives the same data on every run. Cards and payments draw from this one
    // generator in turn, so an extra draw for a card would change the payments after it.
    QRandomGenerator rng(7);
    for (int i = 1; i <= kCards; ++i) {
        cards.addBindValue(QStringLiteral("PERSONEL %1").arg(i));
        cards.addBindValue(20000.0 + rng.bounded(10000));
        cards.addBindValue(double(rng.bounded(500)));
        cards.addBindValue(double(rng.bounded(500)));
        cards.exec();
    }
    QSqlQuery pays(db::connection());
    pays.prepare(QStringLiteral("INSERT INTO personel_alt (ALT_NO, ODEME_TARIHI, ODENEN, ODEME_TURU, ACIKLAMA, DURUM) "
                                "VALUES (?, ?, ?, ?, '', 0)"));
    for (int i = 0; i < kPayments; ++i) {
        pays.addBindValue(1 + int(rng.bounded(kCards)));
        // bounded() leaves out its upper limit, so the offset is 0 to 499 days and the dates run
        // from 2023-01-01 to 2024-05-14. As ISO text they sort in date order, which lets the raw
        // query compare them as text.
        pays.addBindValue(QDate(2023, 1, 1).addDays(int(rng.bounded(500))).toString(Qt::ISODate));
        pays.addBindValue(double(rng.bounded(100000)) / 100.0);
        pays.addBindValue(QString::fromUtf8(kTypes[rng.bounded(6)]));
        pays.exec();
    }
    tx.commit();
}

const personnel::Period kPeriod = personnel::PaymentPeriod(QDate(2024, 3, 10), 15);

void BM_CardTotals(benchmark::State &state)
{
    int sn = 0;
    for (auto _ : state) {
        // Walks the cards in a ring, a different one each round: 0 gives 1, 999 gives 1000, and
        // 1000 gives 1 again.
        sn = sn % kCards + 1;
        benchmark::DoNotOptimize(personnel::readCardPeriod(sn, kPeriod));
    }
}

// The same two sums and the card's three columns by one bare prepared query.
void BM_CardTotalsRaw(benchmark::State &state)
{
    QSqlQuery q(db::connection());
    q.prepare(QStringLiteral("SELECT B.ODENECEK_UCRET, B.BORC, B.ALACAK, "
                             "(SELECT SUM(ODENEN) FROM personel_alt WHERE ALT_NO = B.SN AND ODEME_TARIHI >= ? "
                             "AND ODEME_TARIHI <= ? AND ODEME_TURU IN ('MAAŞ', 'AVANS', 'DİĞER KESİNTİLER')), "
                             "(SELECT SUM(ODENEN) FROM personel_alt WHERE ALT_NO = B.SN AND ODEME_TARIHI >= ? "
                             "AND ODEME_TARIHI <= ? AND ODEME_TURU NOT IN ('MAAŞ', 'AVANS', 'DİĞER KESİNTİLER')) "
                             "FROM personel_bilgi B WHERE B.SN = ?"));
    int sn = 0;
    for (auto _ : state) {
        sn = sn % kCards + 1;
        // The period is bound once for each subquery: i = 0 fills positions 0 and 1, i = 1 fills 2
        // and 3, and the card's SN is position 4. Both end dates count as inside the period.
        for (int i = 0; i < 2; ++i) {
            q.bindValue(2 * i, kPeriod.start.toString(Qt::ISODate));
            q.bindValue(2 * i + 1, kPeriod.end.toString(Qt::ISODate));
        }
        q.bindValue(4, sn);
        q.exec();
        q.next();
        // SQLite has worked out both sums by the time the row is there, so reading one of them is
        // enough.
        benchmark::DoNotOptimize(q.value(3));
        q.finish();
    }
}

void BM_DistributionList(benchmark::State &state)
{
    personnel::DistributionOptions options;
    options.range = kPeriod;
    for (auto _ : state)
        benchmark::DoNotOptimize(personnel::fillDistribution(options));
}

void BM_CashPosting(benchmark::State &state)
{
    int payment = 0;
    for (auto _ : state) {
        payment = payment % kPayments + 1;
        benchmark::DoNotOptimize(personnel::postPaymentToCash(
            payment, {QDate(2024, 3, 10), QStringLiteral("MAAŞ"), QStringLiteral("PERSONEL"),
                      personnel::ExpenseColumn::TL, Money::fromWhole(100)}));
    }
}

// One unit of the same three statements without the program's helpers.
void BM_CashPostingRaw(benchmark::State &state)
{
    QSqlQuery id(db::connection()), kasa(db::connection()), done(db::connection()), next(db::connection()),
        type(db::connection());
    type.prepare(QStringLiteral("SELECT COUNT(*) FROM Turler WHERE TUR_ADI = ?"));
    next.prepare(QStringLiteral("UPDATE ref_Kasam SET REC_ID = REC_ID + 1"));
    id.prepare(QStringLiteral("SELECT REC_ID FROM ref_Kasam"));
    kasa.prepare(QStringLiteral("INSERT INTO Kasam VALUES (?, '2024-03-10', 'MAAŞ', 0, 0, 0, 100, 0, 0, 'PERSONEL', '', 0)"));
    done.prepare(QStringLiteral("UPDATE personel_alt SET DURUM = 1 WHERE SN = ?"));
    int payment = 0;
    for (auto _ : state) {
        payment = payment % kPayments + 1;
        db::Transaction tx;
        type.addBindValue(QStringLiteral("MAAŞ"));
        type.exec();
        type.finish();
        // The counter is raised first and read back within the same unit, so the number read is
        // the one this round made.
        next.exec();
        id.exec();
        id.next();
        // Moves the raw rows' ids 1,000,000 above the counter they are drawn from: a counter at 5
        // gives SN 1,000,005. The counter itself keeps its own value.
        kasa.addBindValue(id.value(0).toInt() + 1'000'000);
        id.finish();
        kasa.exec();
        done.addBindValue(payment);
        done.exec();
        tx.commit();
    }
}

} // namespace

BENCHMARK(BM_CardTotals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardTotalsRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DistributionList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashPosting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashPostingRaw)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runOnBenchCompany(argc, argv, [] {
        fill();
        // No user signs in here, so the rights and the currency symbol are set by hand along with
        // the fill.
        Rights_personel = {true, true, true, true, true};
        TLSymbol = QStringLiteral("TL");
    });
}
