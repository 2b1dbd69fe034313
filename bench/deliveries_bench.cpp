// Order deliveries at size, on the real company schema with 1,000 stock
// cards, 10,000 orders of 5 lines (50,000 lines) and 40,000 deliveries: the
// due-delivery list built (its one grouped statement opened, its first
// screen read and counted), the deliveries window's reads for one order
// (header, order lines, rests, deliveries), 200 deliveries of one order
// collected for the invoice editor, and the same 200 made into the invoice
// editor's new sale (sip2Fat: collected, their cards read, the work table
// emptied and filled, the header set up, the lines summed). Raw sqlite3
// running the same statements in the same run gives the ratios.
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "invoices/conversions.h"
#include "invoices/invoice_lines.h"
#include "invoices/invoices.h"
#include "offers/deliveries.h"
#include "offers/form_lists.h"
#include "offers/offer_records.h"
#include "offers/offers.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "bench_support.h"
#include "raw_sqlite.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <string>

namespace {

constexpr int kCards = 1'000;
constexpr int kOrders = 10'000;
constexpr int kLinesPerOrder = 5;
// At five lines an order these reach orders 1 to 8,000; the last 2,000 ordinary orders have no
// delivery at all. kShown lies within the delivered part, so its window has rows in each list.
// handedOver also counts on this number for its ids.
constexpr int kDeliveries = 40'000;
constexpr int kShown = 5'000;            // the order the window shows
// One past the ordinary orders, so its explicit RID cannot collide with theirs.
constexpr int kInvoiced = kOrders + 1;   // the order of 200 delivered lines
constexpr int kHandedOver = 200;

void fill()
{
    // A row generator that yields i = 1 to %1, put in front of each INSERT. Its limit is filled in
    // before the texts are joined, so the %1 and %2 of the second part are numbered on their own.
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    exec(numbers.arg(kCards)
         + QStringLiteral("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI) "
                          "SELECT i, printf('S%04d', i), 'ÜRÜN ' || i, 'ADET' FROM n"));
    exec(numbers.arg(kOrders)
         + QStringLiteral("INSERT INTO MSparis (RID, FIRMA, ILGILI, FDRUMU, KAYIT_TARIHI, R_ID, CARIKODU, CARIID, "
                          "PTID, KDV_OR) SELECT i, 'FİRMA ' || i, 'YETKİLİ', 1 + i % 3, '2026-01-01', i, "
                          "printf('C%05d', i), i, 1, 18 FROM n"));
    exec(numbers.arg(kOrders * kLinesPerOrder)
         + QStringLiteral("INSERT INTO DSparis (RID, MID, STOK_ID, MIKTAR, BIRIM, BIRIM_FIY, ISK_OR, ISK_TUT, NET_FIY, "
                          "TUTAR, DEPO_ID) SELECT i, 1 + (i - 1) / %1, 1 + (i * 7919) % %2, 10, 'ADET', 8.5, 0, 0, "
                          "8.5, 85, 1 FROM n")
               .arg(kLinesPerOrder)
               .arg(kCards));
    // The first 40,000 lines delivered once: whole, short or over.
    exec(numbers.arg(kDeliveries)
         + QStringLiteral("INSERT INTO DTeslim (S_MRID, DS_MRID, TARIH, MIKTAR, NET_FIYAT, TUTAR, FATURAID) "
                          "SELECT 1 + (i - 1) / %1, i, '2026-02-01', CASE i % 3 WHEN 0 THEN 10 WHEN 1 THEN 4 "
                          "ELSE 12 END, 8.5, 85, 0 FROM n")
               .arg(kLinesPerOrder));
    exec(QStringLiteral("INSERT INTO MSparis (RID, FIRMA, FDRUMU, R_ID, CARIID, PTID, KDV_OR) "
                        "VALUES (%1, 'FATURA FİRMASI', 1, 1, 1, 1, 18)")
             .arg(kInvoiced));
    // Line ids continue after the ordinary ones, 50,001 to 50,200. Cards run from 2 to 201, so no
    // two lines share one and grouping by card still leaves 200 groups.
    exec(numbers.arg(kHandedOver)
         + QStringLiteral("INSERT INTO DSparis (RID, MID, STOK_ID, MIKTAR, BIRIM, NET_FIY, DEPO_ID) "
                          "SELECT %1 + i, %2, 1 + i % %3, 3, 'ADET', 12.5, 1 FROM n")
               .arg(kOrders * kLinesPerOrder)
               .arg(kInvoiced)
               .arg(kCards));
    // Each delivery points to its line by the same offset of 50,000. RID is left to the database,
    // so this insert has to stay after the 40,000 others for the ids to be the ones handedOver
    // lists.
    exec(numbers.arg(kHandedOver)
         + QStringLiteral("INSERT INTO DTeslim (S_MRID, DS_MRID, TARIH, MIKTAR, NET_FIYAT, TUTAR, FATURAID) "
                          "SELECT %1, %2 + i, '2026-02-01', 3, 12.5, 37.5, 0 FROM n")
               .arg(kInvoiced)
               .arg(kOrders * kLinesPerOrder));
}

// The due-delivery list as its window opens it: the statement with the
// state condition, its first screen and its count.
void BM_DueDeliveryList(benchmark::State &state)
{
    db::Dataset &list = *DATALAR->ds(QStringLiteral("SQL_GTES"));
    offers::FormCriteria c;
    const offers::FormCondition condition = offers::formCondition(offers::FormList::DueDeliveries, c);
    for (auto _ : state) {
        // Closed first so that each pass runs the statement again instead of finding the list
        // already open.
        list.close();
        list.setWhere(QStringLiteral("WHERE ") + condition.text);
        for (auto it = condition.params.cbegin(); it != condition.params.cend(); ++it)
            list.setParam(it.key(), it.value());
        if (!list.open()) {
            state.SkipWithError("open failed");
            break;
        }
        // Thirty rows stand for a screen; a shorter list is read to its end.
        for (int row = 0; row < qMin(list.rowCount(), 30); ++row)
            benchmark::DoNotOptimize(list.value(row, QStringLiteral("FIRMA")));
        benchmark::DoNotOptimize(list.count());
    }
    state.counters["orders"] = list.count();
}

// The condition is written out by hand here, while the Dataset bench takes its own from
// formCondition. If the default condition changes there, this text has to follow or the two no
// longer compare the same list.
std::string dueStatement()
{
    const QStringList lines = offers::formListStatement(offers::FormList::DueDeliveries);
    return (lines.first() + QStringLiteral(" WHERE (xTESDRM = 0) ") + offers::formListOrder(offers::FormList::DueDeliveries))
        .toStdString();
}

void BM_RawDueDeliveryList(benchmark::State &state)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(handle(), dueStatement().c_str(), -1, &st, nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(readRows(st));
        // The reset makes the prepared statement ready to run again, so preparing it stays out of
        // the time.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

// The deliveries window's reads for one order: the header and the three
// lists opened and read.
void BM_DeliveriesWindowLoad(benchmark::State &state)
{
    db::Dataset *lists[] = {DATALAR->ds(QStringLiteral("TTESLIM")), DATALAR->ds(QStringLiteral("SQL_SIPLIS")),
                            DATALAR->ds(QStringLiteral("SQLDNM"))};
    for (auto _ : state) {
        // A fresh header for each pass, so nothing read in the pass before is carried over.
        offers::Header h;
        if (offers::loadHeader(offers::Kind::Order, kShown, h) != offers::Read::Found) {
            state.SkipWithError("no order");
            break;
        }
        benchmark::DoNotOptimize(offers::orderNumberText(h));
        for (db::Dataset *d : lists) {
            d->close();
            // The lists do not agree on the parameter's name: the deliveries statement uses MRID,
            // others ID. Setting both lets one loop serve all three.
            d->setParam(QStringLiteral("MRID"), kShown);
            d->setParam(QStringLiteral("ID"), kShown);
            d->open();
            // One field is enough to make each row be read. value(0) gives an empty name when a
            // list has no fields, where indexing would be out of range.
            const QString first = d->fieldNames().value(0);
            for (int row = 0; row < d->rowCount(); ++row)
                benchmark::DoNotOptimize(d->value(row, first));
        }
    }
}

void BM_RawDeliveriesWindowLoad(benchmark::State &state)
{
    // The deliveries text has its :MRID renamed to :ID, so that all four statements can be bound
    // in one loop.
    const std::string texts[] = {
        "SELECT * FROM MSparis WHERE RID = :ID",
        (offers::deliveriesStatement().replace(QStringLiteral(":MRID"), QStringLiteral(":ID"))
         + QStringLiteral(" ORDER BY t.RID"))
            .toStdString(),
        (offers::orderLinesStatement() + QStringLiteral(" ORDER BY d.RID")).toStdString(),
        (offers::restsStatement() + QLatin1Char(' ') + offers::restsOrder()).toStdString(),
    };
    std::vector<sqlite3_stmt *> st;
    for (const std::string &t : texts) {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(handle(), t.c_str(), -1, &s, nullptr);
        st.push_back(s);
    }
    for (auto _ : state) {
        for (sqlite3_stmt *s : st) {
            // The name is looked up with its colon. A text without :ID would get index 0, the bind
            // would fail, and the statement would run with its parameter still null, so any
            // statement added above must use that name.
            sqlite3_bind_int(s, sqlite3_bind_parameter_index(s, ":ID"), kShown);
            benchmark::DoNotOptimize(readRows(s));
            sqlite3_reset(s);
        }
    }
    for (sqlite3_stmt *s : st)
        sqlite3_finalize(s);
}

// "Tüm Teslim Edilmiş Ürünleri Faturaya Aktar" on an order of 200
// deliveries: the rows collected for the invoice editor.
// The order of the 200 deliveries and the deliveries chosen.
offers::Header invoicedOrder()
{
    // Aborts when the order is not there, because both benches that use it would have nothing to
    // hand over.
    offers::Header h;
    if (offers::loadHeader(offers::Kind::Order, kInvoiced, h) != offers::Read::Found)
        qFatal("no order");
    return h;
}

// Ids 40,001 to 40,200, the ones the database gives to fill's last insert. They hold only while
// DTeslim starts empty and receives the 40,000 ordinary deliveries first.
QList<qint32> handedOver()
{
    QList<qint32> selected;
    for (int i = 1; i <= kHandedOver; ++i)
        selected << kDeliveries + i;
    return selected;
}

void BM_HandOver200(benchmark::State &state)
{
    const offers::Header h = invoicedOrder();
    const QList<qint32> selected = handedOver();
    for (auto _ : state) {
        const auto lines = offers::deliveriesForInvoice(h, selected);
        // The exact count is checked so that ids which no longer match the filled rows stop the
        // bench, instead of giving a good time for a shorter list.
        if (!lines || lines->size() != kHandedOver) {
            state.SkipWithError("hand-over failed");
            break;
        }
    }
}

void BM_RawHandOver200(benchmark::State &state)
{
    sqlite3_stmt *st = nullptr;
    // Selects by order and not by the 200 chosen ids. The rows are the same, since every delivery
    // of this order is chosen. The left join keeps a delivery even if its order line is missing.
    sqlite3_prepare_v2(handle(),
                       "SELECT t.RID, t.MIKTAR, t.NET_FIYAT, t.FATURAID, d.STOK_ID, d.BIRIM, d.DEPO_ID FROM DTeslim t "
                       "LEFT JOIN DSparis d ON d.RID = t.DS_MRID WHERE t.S_MRID = ? ORDER BY t.RID",
                       -1, &st, nullptr);
    for (auto _ : state) {
        sqlite3_bind_int(st, 1, kInvoiced);
        benchmark::DoNotOptimize(readRows(st));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

// sip2Fat of those 200 deliveries, grouped by card as sip_fatgrp asks.
void BM_Sip2Fat200(benchmark::State &state)
{
    const offers::Header h = invoicedOrder();
    const QList<qint32> selected = handedOver();
    for (auto _ : state) {
        const auto lines = offers::deliveriesForInvoice(h, selected);
        // An empty result has to stop here as well, because lines->first() below needs at least
        // one line.
        if (!lines || lines->isEmpty()) {
            state.SkipWithError("sip2Fat failed");
            break;
        }
        const auto rows = invoices::deliveryLines(*lines, true, {});
        // recreate has to come before lineSums, which adds up the lines it has just put in the
        // work table.
        if (!rows || !invoices::invoiceLines().recreate(*rows)) {
            state.SkipWithError("sip2Fat failed");
            break;
        }
        benchmark::DoNotOptimize(invoices::deliveriesHeader({}, lines->first(), {}));
        benchmark::DoNotOptimize(invoices::lineSums(invoices::invoiceLines()));
    }
    // Taken after the loop, so it shows the lines left by the last pass; each pass replaces the
    // table's content and does not add to it.
    state.counters["lines"] = double(*invoices::invoiceLines().count());
}

void BM_RawSip2Fat200(benchmark::State &state)
{
    sqlite3_stmt *select = nullptr, *card = nullptr, *insert = nullptr, *sums = nullptr;
    sqlite3_prepare_v2(handle(),
                       "SELECT t.RID, t.MIKTAR, t.NET_FIYAT, t.FATURAID, d.STOK_ID, d.BIRIM, d.DEPO_ID FROM DTeslim t "
                       "LEFT JOIN DSparis d ON d.RID = t.DS_MRID WHERE t.S_MRID = ? ORDER BY t.RID",
                       -1, &select, nullptr);
    sqlite3_prepare_v2(handle(), "SELECT REFID, STOK_KODU, CINSI FROM anastokgirisi WHERE REFID = ?", -1, &card,
                       nullptr);
    sqlite3_prepare_v2(handle(),
                       "INSERT INTO work.fatura_alt_bilgi (GIZLI_NO, DRM, OZELNO, STOKID, STOK_KODU, CINSI, BIRIMI, "
                       "MIKTAR, FIYAT, TUTAR, ISK_OR, ISK_TUT, KDV_OR, KDV_TUT, DEPO_ID) "
                       "VALUES (-1, 1, '', ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?)",
                       -1, &insert, nullptr);
    sqlite3_prepare_v2(handle(), "SELECT SUM(FIYAT * MIKTAR), SUM(TUTAR), SUM(ISK_TUT), SUM(KDV_TUT) "
                       "FROM work.fatura_alt_bilgi", -1, &sums, nullptr);
    for (auto _ : state) {
        // The delete commits by itself; the BEGIN after it puts the inserts of all 200 deliveries
        // under one commit.
        sqlite3_exec(handle(), "DELETE FROM work.fatura_alt_bilgi", nullptr, nullptr, nullptr);
        sqlite3_exec(handle(), "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_int(select, 1, kInvoiced);
        while (sqlite3_step(select) == SQLITE_ROW) {
            sqlite3_bind_int(card, 1, sqlite3_column_int(select, 4));
            // A delivery whose card is not found is left out. A missing order line gives a null
            // STOK_ID, read as 0, and cards start at 1, so it is left out too.
            if (sqlite3_step(card) == SQLITE_ROW) {
                const double quantity = sqlite3_column_double(select, 1), price = sqlite3_column_double(select, 2);
                sqlite3_bind_int(insert, 1, sqlite3_column_int(card, 0));
                // The text belongs to the card statement and is valid only until that is stepped
                // or reset, so the insert is told to take its own copy.
                sqlite3_bind_text(insert, 2, reinterpret_cast<const char *>(sqlite3_column_text(card, 1)), -1,
                                  SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 3, reinterpret_cast<const char *>(sqlite3_column_text(card, 2)), -1,
                                  SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 4, reinterpret_cast<const char *>(sqlite3_column_text(select, 5)), -1,
                                  SQLITE_TRANSIENT);
                sqlite3_bind_double(insert, 5, quantity);
                sqlite3_bind_double(insert, 6, price);
                // The amount is worked out here and not read from the delivery: 3 * 12.5 = 37.5 a
                // line.
                sqlite3_bind_double(insert, 7, quantity * price);
                sqlite3_bind_int(insert, 8, sqlite3_column_int(select, 6));
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            // Outside the if, so that the lookup is also reset after finding no card and can be
            // bound for the next delivery.
            sqlite3_reset(card);
        }
        sqlite3_reset(select);
        sqlite3_exec(handle(), "COMMIT", nullptr, nullptr, nullptr);
        // Summed once the lines are in: 200 * 37.5 gives 7,500 for each of the first two sums, and
        // 0 for the other two.
        benchmark::DoNotOptimize(readRows(sums));
        sqlite3_reset(sums);
    }
    for (sqlite3_stmt *st : {select, card, insert, sums})
        sqlite3_finalize(st);
}

} // namespace

BENCHMARK(BM_DueDeliveryList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDueDeliveryList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeliveriesWindowLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDeliveriesWindowLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandOver200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawHandOver200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sip2Fat200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSip2Fat200)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Local to main and handed over by address, so it has to stay in scope for as long as anything
    // can prompt.
    PrintingResponder responder;
    prompt::setResponder(&responder);
    // The company's files live in this directory, which is deleted when main returns; the session
    // is closed before that so no file in it is still open.
    QTemporaryDir dir;
    if (!openProgramCompany(dir.path() + QLatin1Char('/')))
        return 1;
    fill();
    Rights_fatura.Insx = true;
    registerOffers();
    registerInvoices();
    // Has to exist before the benches run, since the list benches fetch their datasets through it
    // by name.
    DATALAR = new TDATALAR;
    TDATA_TABLOLAR lineTables;
    benchmark::Initialize(&argc, argv);
    runBenchmarks();
    db::session().close();
    return 0;
}
