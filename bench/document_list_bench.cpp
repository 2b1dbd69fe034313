// The saved-invoice and dispatch-note lists at size: 5,000 accounts,
// 100,000 invoices, 1,000,000 account movements and 100,000 dispatch notes.
// The invoice list opened on every currency (its first page, its count and
// the three currency totals), a filter change (sales, open, March, TL), a
// keystroke of the live search, and the dispatch-note list opened with its
// count and totals; each beside the same statements stepped through raw
// sqlite3 in the same run.
#include "core/data_modules.h"
#include "invoices/invoice_list.h"
#include "invoices/invoices.h"
#include "platform/db/dataset.h"
#include "bench_support.h"
#include "raw_sqlite.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

constexpr int kAccounts = 5'000;
constexpr int kInvoices = 100'000;
constexpr int kMovements = 1'000'000;
constexpr int kNotes = 100'000;
// Read with i % 6, like kKinds below, so the two lists move in step: an invoice with i % 6 == 1
// gets payment kind 11 and kind 2. Both need six entries as long as fill() uses that index.
const int kPaymentKinds[] = {14, 11, 8, 4, 17, 20};
// Three of the six entries are 2, so half of the invoices have the kind that filterChange() asks
// for. Dispatch notes do not use this list; their kind alternates between 1 and 2.
const int kKinds[] = {1, 2, 2, 2, -1, -2};

// Global so that the benchmark functions, which take nothing but their state, can reach its lists
// through listOf(). main creates it during setup and resets it before the application object goes.
std::unique_ptr<TDATA_TABLOLAR> g_module;

// Writes all rows through prepared statements in one transaction, which spares a commit per row.
// Every value is computed from the row number, so each run gets the same data and the filters
// below find the same rows.
void fill()
{
    createCompanyTables();
    runUpgradeSteps();
    sqlite3 *h = handle();
    rawExec(h, "BEGIN IMMEDIATE");
    sqlite3_stmt *st = rawPrepare(h, "INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM, MGRP_ID, IADI_SOYADI) "
                                     "VALUES (?, ?, ?, ?, 1, 'Yetkili')");
    // Account 10 becomes code C00010 with the title "K MÜŞTERİ 10 TİCARET": the number is padded
    // to five digits, and the first letter is 'A' plus i % 26. keystroke() searches for a text of
    // this shape, so title and search text have to change together.
    for (int i = 1; i <= kAccounts; ++i) {
        const QByteArray code = QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')).toUtf8();
        const QByteArray title = QStringLiteral("%1 MÜŞTERİ %2 TİCARET").arg(QChar(u'A' + i % 26)).arg(i).toUtf8();
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, title.constData(), -1, SQLITE_TRANSIENT);
        // Every tenth account gets KART_DRM 1, which makes 500 of the 5,000.
        sqlite3_bind_int(st, 4, i % 10 == 0 ? 1 : 0);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // Both document tables are filled by one loop, as their inserts differ in two columns only:
    // the third parameter is FATURA_NO or IRS2FAT, the eleventh FATURA_TARIHI or IRS2FAT_TARIHI.
    // The bindings that test inv follow that choice.
    for (const char *table : {"cari_hareketleri_araci", "cari_irsaliye"}) {
        const bool inv = qstrcmp(table, "cari_hareketleri_araci") == 0;
        st = rawPrepare(h, QStringLiteral("INSERT INTO %1 (CHID, CID, %2, IRSALIYE_NO, IRSALIYE_TARIHI, GENEL_TOPLAM, "
                                          "A_S, PTID, ODM_TURU, KAPALI_FATURI, %3, ACIKLAMA1, KYTR, FTR) VALUES (?, ?, "
                                          "?, ?, ?, ?, ?, ?, ?, ?, ?, 'Açıklama', ?, 1)")
                               .arg(QLatin1String(table), inv ? QStringLiteral("FATURA_NO")
                                                              : QStringLiteral("IRS2FAT"),
                                    inv ? QStringLiteral("FATURA_TARIHI") : QStringLiteral("IRS2FAT_TARIHI"))
                               .toUtf8()
                               .constData());
        const int count = inv ? kInvoices : kNotes;
        for (int i = 1; i <= count; ++i) {
            // Spreads the documents over 730 days, from 2016-01-01 to 2017-12-30. March 2016 is
            // days 60 to 90 of that range, so about 4,250 of 100,000 documents fall into the month
            // the filters ask for.
            const QByteArray day = QDate(2016, 1, 1).addDays(i % 730).toString(Qt::ISODate).toUtf8();
            const QByteArray no = QStringLiteral("N%1").arg(i).toUtf8();
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_int(st, 2, 1 + i % kAccounts);
            if (inv)
                sqlite3_bind_text(st, 3, no.constData(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_text(st, 3, i % 3 == 0 ? "E" : "H", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 4, no.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 5, day.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 6, (i % 9973) + 0.18);
            sqlite3_bind_int(st, 7, inv ? kKinds[i % 6] : 1 + i % 2);
            // The currency changes every seven documents: 1 to 6 get 1, 7 to 13 get 2, 14 to 20
            // get 3, and 21 starts again at 1. Runs of seven keep it from moving in step with the
            // lists of six.
            sqlite3_bind_int(st, 8, 1 + (i / 7) % 3);
            sqlite3_bind_int(st, 9, kPaymentKinds[i % 6]);
            sqlite3_bind_text(st, 10, i % 4 == 0 ? "H" : "E", -1, SQLITE_STATIC);
            if (inv)
                sqlite3_bind_text(st, 11, day.constData(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(st, 11);
            sqlite3_bind_text(st, 12, day.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    st = rawPrepare(h, "INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID, "
                       "FATURA_ID) VALUES (?, ?, '2016-03-01', 14, ?, ?, 1, ?)");
    for (int i = 1; i <= kMovements; ++i) {
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_int(st, 2, 1 + i % kAccounts);
        sqlite3_bind_int(st, 3, 1 + i % 2);
        sqlite3_bind_double(st, 4, (i % 997) + 0.25);
        // Every tenth movement points to an invoice, the others carry 0. Division and remainder go
        // from left to right: movement 10 gives 1 + 1 = 2, and movement 1,000,000 gives 1 +
        // 100,000 % 100,000 = 1, so each invoice is named exactly once.
        sqlite3_bind_int(st, 5, i % 10 == 0 ? 1 + i / 10 % kInvoices : 0);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    rawExec(h, "COMMIT");
}

// What the window does for one query: the list's first page, its count and
// the totals label.
void query(db::Dataset &list, const invoices::ListWhere &w, int currency)
{
    invoices::openList(list, w, currency);
    benchmark::DoNotOptimize(list.value(0, QStringLiteral("CHID")));
    benchmark::DoNotOptimize(list.count());
    benchmark::DoNotOptimize(invoices::totalsText(w, currency));
}

// The same statements stepped through sqlite3: a first page, the count and
// the sums grouped by currency.
void rawQuery(const invoices::ListWhere &w, int currency)
{
    const QString table = w.documents == invoices::Documents::Invoices ? QStringLiteral("cari_hareketleri_araci")
                                                                       : QStringLiteral("cari_irsaliye");
    // Only a positive currency narrows the list; with -1 the condition stays as it came.
    const invoices::ListWhere shown = currency > 0 ? invoices::inCurrency(w, currency) : w;
    const QString statement = invoices::listStatement(shown);
    // The limit stands for the first page, which is all that query() looks at through its row 0.
    rawRead(statement + QStringLiteral(" LIMIT 100"));
    // The count and the sums are cut out of the list's own statement, so they follow its joins.
    // The searches are case-sensitive and depend on the exact spelling in listStatement(). If a
    // marker is not found, indexOf gives -1, and mid and left then return the whole text: the
    // timed SQL changes without a compile error.
    const QString from = statement.mid(statement.indexOf(QStringLiteral("FROM Cari_ustblg")));
    rawRead(QStringLiteral("SELECT COUNT(*) ") + from.left(from.indexOf(QStringLiteral("ORDER BY"))));
    // Cutting at this join also drops whatever follows it, the condition included, which is why
    // shown.text is appended again below.
    const QString sumFrom = from.left(from.indexOf(QStringLiteral("INNER JOIN Fatura_turleri")));
    // Sums whole ten-thousandths instead of floating values: 27.18 is added as 271800, so no
    // rounding error builds up over 100,000 rows.
    rawRead(QStringLiteral("SELECT %1.PTID, SUM(CAST(ROUND(%1.GENEL_TOPLAM * 10000) AS INTEGER)) ").arg(table)
            + sumFrom + shown.text + QStringLiteral(" GROUP BY %1.PTID").arg(table));
}

invoices::ListFilter opening(invoices::Documents d)
{
    invoices::ListFilter f;
    f.documents = d;
    return f;
}

// Chosen to fit the rows of fill(): kind 2 is half of the invoices, and the month lies inside the
// filled date range. Its two benchmarks add currency 1 to it.
invoices::ListFilter filterChange()
{
    invoices::ListFilter f;
    f.kind = 2;
    f.state = 1;
    f.dated = true;
    f.from = QDate(2016, 3, 1);
    f.to = QDate(2016, 3, 31);
    return f;
}

// The counterpart for dispatch notes. Conversion "H" matches the notes whose number does not
// divide by three, and kind 2 those with an odd number. The date is taken from the note itself,
// since fill() leaves IRS2FAT_TARIHI null on all notes.
invoices::ListFilter noteFilterChange()
{
    invoices::ListFilter f;
    f.documents = invoices::Documents::DispatchNotes;
    f.kind = 2;
    f.conversion = QStringLiteral("H");
    f.dated = true;
    f.dateColumn = invoices::ListDate::DispatchNote;
    f.from = QDate(2016, 3, 1);
    f.to = QDate(2016, 3, 31);
    return f;
}

// A prefix in the form of the filled titles. Accounts 10 and 114 fit it, for instance: both leave
// 10 when divided by 26, which gives the letter K, and both numbers begin with 1.
invoices::ListFilter keystroke()
{
    invoices::ListFilter f;
    f.searchText = QStringLiteral("K MÜŞTERİ 1");
    f.match = invoices::SearchMatch::Prefix;
    return f;
}

db::Dataset *listOf(invoices::Documents d)
{
    return g_module->ds(d == invoices::Documents::Invoices ? QStringLiteral("SQL_FATS") : QStringLiteral("SQL_IRS"));
}

// The filter is turned into its condition inside the loop, here and in the raw twin, so both sides
// carry that cost. The rows counter is read after the loop and is not part of the time.
void BM_InvoiceListOpened(benchmark::State &state)
{
    for (auto _ : state)
        query(*listOf(invoices::Documents::Invoices), invoices::listWhere(opening(invoices::Documents::Invoices)), -1);
    state.counters["rows"] = double(listOf(invoices::Documents::Invoices)->count());
}

void BM_RawInvoiceListOpened(benchmark::State &state)
{
    for (auto _ : state)
        rawQuery(invoices::listWhere(opening(invoices::Documents::Invoices)), -1);
}

// Runs with currency 1, so the condition is narrowed by filter and currency together.
void BM_InvoiceListFilterChange(benchmark::State &state)
{
    for (auto _ : state)
        query(*listOf(invoices::Documents::Invoices), invoices::listWhere(filterChange()), 1);
    state.counters["rows"] = double(listOf(invoices::Documents::Invoices)->count());
}

void BM_RawInvoiceListFilterChange(benchmark::State &state)
{
    for (auto _ : state)
        rawQuery(invoices::listWhere(filterChange()), 1);
}

void BM_InvoiceListKeystroke(benchmark::State &state)
{
    for (auto _ : state)
        query(*listOf(invoices::Documents::Invoices), invoices::listWhere(keystroke()), 1);
    state.counters["rows"] = double(listOf(invoices::Documents::Invoices)->count());
}

void BM_RawInvoiceListKeystroke(benchmark::State &state)
{
    for (auto _ : state)
        rawQuery(invoices::listWhere(keystroke()), 1);
}

// The same path as for invoices, but with the SQL_IRS list. The raw twin picks its table from the
// documents field of the condition.
void BM_DispatchNoteListOpened(benchmark::State &state)
{
    for (auto _ : state)
        query(*listOf(invoices::Documents::DispatchNotes),
              invoices::listWhere(opening(invoices::Documents::DispatchNotes)), -1);
    state.counters["rows"] = double(listOf(invoices::Documents::DispatchNotes)->count());
}

void BM_RawDispatchNoteListOpened(benchmark::State &state)
{
    for (auto _ : state)
        rawQuery(invoices::listWhere(opening(invoices::Documents::DispatchNotes)), -1);
}

void BM_DispatchNoteListFilterChange(benchmark::State &state)
{
    for (auto _ : state)
        query(*listOf(invoices::Documents::DispatchNotes), invoices::listWhere(noteFilterChange()), 1);
    state.counters["rows"] = double(listOf(invoices::Documents::DispatchNotes)->count());
}

void BM_RawDispatchNoteListFilterChange(benchmark::State &state)
{
    for (auto _ : state)
        rawQuery(invoices::listWhere(noteFilterChange()), 1);
}

} // namespace

// Each list benchmark is followed by its raw twin, so the two times stand next to each other in
// the results.
BENCHMARK(BM_InvoiceListOpened)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawInvoiceListOpened)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvoiceListFilterChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawInvoiceListFilterChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvoiceListKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawInvoiceListKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DispatchNoteListOpened)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDispatchNoteListOpened)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DispatchNoteListFilterChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawDispatchNoteListFilterChange)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The result is kept in rc instead of being returned directly, because the module has to be
    // released between the end of the run and the end of main. Inside the callback the module is
    // created before fill() writes the rows.
    const int rc = runOnBenchCompany(argc, argv, [] {
        registerInvoices();
        g_module = std::make_unique<TDATA_TABLOLAR>();
        fill();
    });
    // Its lists let go of their readers while the application is still there.
    g_module.reset();
    return rc;
}
