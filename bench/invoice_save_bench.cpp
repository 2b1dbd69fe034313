// The save of a new invoice at size: a company of 1,000,000 account
// movements (each with its cash row) and 1,000,000 stock movements. An
// invoice of 50 lines with a cash part and 12 promissory-note instalments
// saved through the posting service (ids, two movements with their audit
// rows, the payment and cash rows, the header, 50 stock movements, 12 term
// records, one unit, the lines marked after it) beside the same statements
// stepped through raw sqlite3, and one cash payment removed with its
// movement and cash row, beside the same through raw sqlite3.
#include "core/data_modules.h"
#include "core/rights.h"
#include "invoices/invoice_save.h"
#include "invoices/invoices.h"
#include "invoices/term_records.h"
#include "movement_fill.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

namespace {

// The line count is tied to the amounts: at 10 a line it makes the 500 that invoice() computes and
// the raw statements hold as a literal.
constexpr int kLines = 50;
// Must be at least kLines, because newLines() gives line i the card i.
constexpr int kCards = 1'000;

// Adds the stock cards and a million stock movements in one transaction, using recursive queries
// so that SQLite generates the rows itself.
void fillStock()
{
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI) "
                        "SELECT i, 'S' || i, 'Mal ' || i, 'ADET' FROM n")
             .arg(kCards));
    // Movement i belongs to card 1 + i % 1000, so 999 goes to card 1000 and 1000 back to card 1.
    // Odd rows bring one in and even rows take one out, and i / 5 is an integer division that puts
    // five consecutive movements under one MODUL_ID.
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                        "INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, GIREN, CIKAN, MODUL, MODUL_ID, DEPO_ID) "
                        "SELECT i, 1 + i % %1, '2025-01-01', i % 2, 1 - i % 2, 'NFAT', i / 5, 1 FROM n")
             .arg(kCards));
    // The rows above were numbered without the counter, so it is moved to the last REFID used;
    // otherwise the ids taken by the saves would start among the filled rows.
    exec(QStringLiteral("UPDATE ref_stokhareketi SET REC_ID = 1000000"));
    exec(QStringLiteral("COMMIT"));
}

// Puts the work table back to 50 unsaved lines. It has to run before every save, because saved
// lines are marked and would not be picked up again, and the DELETE keeps lines from piling up
// between iterations.
void newLines()
{
    exec(QStringLiteral("DELETE FROM work.fatura_alt_bilgi"));
    // Each line is 2 pieces at 5, which makes 10. DRM is 1, one of the two values the raw
    // benchmark selects on, and marking sets it to 0.
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO work.fatura_alt_bilgi (GIZLI_NO, STOKID, STOK_KODU, CINSI, BIRIMI, MIKTAR, FIYAT, "
                        "TUTAR, DRM, DEPO_ID) SELECT -1, i, 'S' || i, 'Mal ' || i, 'ADET', 2, 5, 10, 1, 1 FROM n")
             .arg(kLines));
}

// The header and terms of the invoice, without its lines, which the benchmark reads from the work
// table for each save. The values match the literals of the raw statements below, so a change here
// needs the same change there.
invoices::NewInvoice invoice()
{
    invoices::NewInvoice in;
    TFaturaUstBlg &h = in.header;
    h.CID = kBusyAccount;
    h.A_S = 2;
    h.FATURA_NO = QStringLiteral("F-1");
    h.FATURA_TARIHI = QDate(2026, 3, 10);
    h.KDV_DAHIL = QStringLiteral("H");
    h.KAPALI_FATURI = QStringLiteral("H");
    // 50 lines of 10 make 500. With 20 paid at once, 480 remain for the 12 instalments, the 40
    // each that the raw term statement writes.
    h.TOPLAM = h.GENEL_TOPLAM = Money::fromWhole(kLines * 10);
    h.PESINODENEN = Money::fromWhole(20);
    h.PTID = 1;
    h.ODM_TURU = invoices::paid::Cash;
    in.accountTitle = QStringLiteral("MÜŞTERİ 1 TİCARET");
    in.terms = {.kind = invoices::term::Note, .countText = QStringLiteral("12"),
                .description = invoices::kDescribeByNumber, .firstDate = QDate(2026, 4, 10)};
    return in;
}

// The invoice is built once and saved again in each iteration, so the tables grow by one invoice
// every time. Only refilling the work table is kept out of the timing.
void BM_SaveInvoice(benchmark::State &state)
{
    invoices::NewInvoice in = invoice();
    for (auto _ : state) {
        state.PauseTiming();
        newLines();
        state.ResumeTiming();
        // Reading the lines is timed here, as it is in the raw benchmark. A failed read gives an
        // empty list.
        in.lines = invoices::invoiceLines().changedLines().value_or(QList<QVariantMap>());
        const auto saved = invoices::saveNewInvoice(in);
        // The lines are marked from what the save returned, so marking can only follow a
        // successful save; a failure of either ends the benchmark with an error.
        if (!saved || !invoices::invoiceLines().markStored(saved->lines)) {
            state.SkipWithError("save failed");
            break;
        }
    }
}

// The same statements stepped through the C library: the counters, both
// movements with their audit rows, the payment and cash rows, the header,
// 50 stock movements and 12 term records in one unit, then the lines marked.
void BM_RawSqliteSaveInvoice(benchmark::State &state)
{
    sqlite3 *h = handle();
    const auto prepare = [h](const char *sql) { return rawPrepare(h, sql); };
    // Each table takes its ids from a counter of its own. These and the statements below are
    // prepared once, so preparing them is not part of the measured time.
    const auto moves = idCounter(h, "ref_cari_hareketleri"), payments = idCounter(h, "ref_cari_taksit_odemeler"),
               groups = idCounter(h, "ref_grup"), cashIds = idCounter(h, "ref_Kasam"),
               stockIds = idCounter(h, "ref_stokhareketi"), terms = idCounter(h, "ref_cari_taksitler");
    // Used for both movements of the invoice. Its nine parameters are, in order, the id, kind,
    // side, amount, linked movement, group, cash row, invoice and payment; the movement lambda
    // binds them by these positions.
    sqlite3_stmt *move = prepare(
        "INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, EVRAK_NO, VADE_TARIHI, CEK_DURUMU, CIRO_EDEN, "
        "HAREKET_CINSI, HAREKET_TURU, ACIKLAMA, BANKA, SUBE, HESAP_NO, HESAP_SAHIBI, MIKTAR, BIRIM, BIRIM_FIYAT, "
        "TUTAR, OZEL_KOD_1, OZEL_KOD_2, NOTLAR, CAHAID, HAREKET_GRUP, KASA_ID, PTID, FATURA_ID, TAKS_OD_ID, VDL_ID, "
        "BANKA_ID) VALUES (?, 1, '2026-03-10', 'F-1', NULL, '', '', ?, ?, '10.03.2026 Tarihli SATIŞ FATURASI', '', "
        "'', '', '', 0, '', 0, ?, '', '', '', ?, ?, ?, 1, ?, ?, -1, -1)");
    sqlite3_stmt *audit = prepare("INSERT INTO cari_hareketleri_hareket (CHID, KTARIHI, KSAATI, KAYIT_KULLANICI, "
                                  "KAYIT_DURUMU) VALUES (?, '2026-03-10', '10:00:00', 'ADMIN', 1)");
    sqlite3_stmt *payment = prepare(
        "INSERT INTO cari_taksit_odemeler (ODEMEREF, CHID, TAKSIT_TARIH, ODEME_TARIHI, ODEME_SAATI, TAKSIT_TUTAR, "
        "EVRAKNO, ACIKLAMA, ACIKLAMA2, PTID, HAREKET_CINSI, HAREKET_TURU, ODEME_SEKLI, PESIN_ODENEN, CHAR_ID, "
        "EK_BILGI) VALUES (?, ?, '2026-03-10', '2026-03-10', '10:00', 20, '', 'PEŞİN ÖDENEN', '', 1, 14, 2, 14, 1, ?, "
        "'')");
    sqlite3_stmt *cash = prepare("INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, "
                                 "GIDER_DM, GIDER_USD, ACIKLAMA, SIRA_NO, CRHID) VALUES (?, '2026-03-10', "
                                 "'SATIŞ FATURASI', 20, 0, 0, 0, 0, 0, 'MÜŞTERİ 1 TİCARET', 'F-1', ?)");
    sqlite3_stmt *header = prepare(
        "INSERT INTO cari_hareketleri_araci (CHID, CID, FATURA_NO, FATURA_TARIHI, FATURA_SAATI, KDV_DAHIL, "
        "KAPALI_FATURI, IRSALIYE_NO, IRSALIYE_TARIHI, TOPLAM, AMBALAJ, AMBALAJ_ORAN, NAKLIYE, NAKLIYE_ORAN, "
        "SANDIK_PUL, SANDIK_PUL_ORAN, ISKONTO, ISKONTO_ORAN, ISKONTO2, ISKONTO2_ORAN, ARA_TOPLAM, KDV_ORANI, KDV, "
        "GENEL_TOPLAM, A_S, EKGIDER, EKGIDER_ORAN, PESINODENEN, ACIKLAMA1, PTID, KEFIL_ADSOYAD, KEFIL_TEL, "
        "KEFIL_ADRES, BANKA, SUBE, HESAP_NO, HESAP_SAHIBI, VADE_TARIHI, ODM_TURU, CHRKT_GRP_ID, CHID2, KYTR, FTR) "
        "VALUES (?, 1, 'F-1', '2026-03-10', '10:00', 'H', 'H', '', NULL, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
        "500, 2, 0, 0, 20, '', 1, '', '', '', '', '', '', '', NULL, 14, ?, ?, '2026-03-10', 1)");
    // The rows are read by position, column 0 as the line's key and column 3 as its card, so the
    // loop depends on the column order of the work table.
    sqlite3_stmt *lines = prepare("SELECT * FROM work.fatura_alt_bilgi WHERE DRM IN (1, 2) ORDER BY REFID");
    sqlite3_stmt *stock = prepare(
        "INSERT INTO stokhareketi (REFID, STOK_REFID, ISLEMYAPILAN, ACIKLAMA1, MODUL, MODUL_ID, PTID, TARIHI, "
        "EVRAKNO, GIREN, CIKAN, BIRIMI, FIYAT, TUTAR, ISKONTO, KDV, OZELNO, ISK_TUT, KDV_TUT, DEPO_ID, BIRIMI2, "
        "GIREN2, CIKAN2) VALUES (?, ?, 'MÜŞTERİ 1 TİCARET', '', 'NFAT', ?, 1, '2026-03-10', 'F-1', 0, 2, 'ADET', 5, "
        "10, 0, 0, '', 0, 0, 1, '', 0, 0)");
    sqlite3_stmt *term = prepare(
        "INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, ACIKLAMA, PTID, "
        "HAREKET_CINSI, HAREKET_TURU, CRID) VALUES (?, ?, ?, 40, '', ?, 1, 17, 2, 1)");
    // An empty third value becomes NULL through NULLIF, and COALESCE then leaves the line's
    // STOK_KODU as it was.
    sqlite3_stmt *mark = prepare("UPDATE work.fatura_alt_bilgi SET DRM = 0, GIZLI_NO = ?, STOKID = ?, "
                                 "STOK_KODU = COALESCE(NULLIF(?, ''), STOK_KODU) WHERE REFID = ?");
    // Bound below with SQLITE_STATIC, so SQLite keeps pointers into these buffers; the vectors
    // must outlive the loop and stay unchanged during it. The dates run monthly from 2026-04-10 to
    // 2027-03-10 and the names from "1. Taksit" to "12. Taksit".
    std::vector<QByteArray> dates, names;
    for (int i = 0; i < 12; ++i) {
        dates.push_back(QDate(2026, 4, 10).addMonths(i).toString(Qt::ISODate).toUtf8());
        names.push_back(QByteArray::number(i + 1) + ". Taksit");
    }
    for (auto _ : state) {
        state.PauseTiming();
        newLines();
        state.ResumeTiming();
        // All lines are collected before the unit begins, so no read of the work table is still
        // open when its rows are updated later.
        std::vector<std::pair<sqlite3_int64, sqlite3_int64>> read;  // line, card
        while (sqlite3_step(lines) == SQLITE_ROW)
            read.emplace_back(sqlite3_column_int64(lines, 0), sqlite3_column_int64(lines, 3));
        sqlite3_reset(lines);
        // IMMEDIATE takes the write lock at once, so the ids and the rows that use them belong to
        // one unit from the first counter on.
        rawExec(h, "BEGIN IMMEDIATE");
        // The key of the whole invoice: the id of its first movement, and the value by which the
        // payment, header, stock movements and term records refer to it.
        const sqlite3_int64 chid = nextId(moves);
        const sqlite3_int64 o = nextId(payments);
        const sqlite3_int64 group = nextId(groups);
        // The payment and cash ids are taken before any row is written, because the second
        // movement has to name both rows before they exist.
        const sqlite3_int64 sn = nextId(cashIds);
        // Writes one movement and its audit row. The group and the invoice id are captured, as
        // both movements share them; the rest differs between the two calls.
        const auto movement = [&](sqlite3_int64 id, int kind, int side, double amount, sqlite3_int64 linked,
                                  sqlite3_int64 cashId, sqlite3_int64 paymentId) {
            const sqlite3_int64 ints[] = {id, kind, side};
            for (int i = 0; i < 3; ++i)
                sqlite3_bind_int64(move, i + 1, ints[i]);
            sqlite3_bind_double(move, 4, amount);
            // These fill parameters 5 to 9, so their order must follow the order of the question
            // marks in the INSERT.
            const sqlite3_int64 links[] = {linked, group, cashId, chid, paymentId};
            for (int i = 0; i < 5; ++i)
                sqlite3_bind_int64(move, i + 5, links[i]);
            rawStep(move);
            sqlite3_bind_int64(audit, 1, id);
            rawStep(audit);
        };
        // The invoice's own movement carries the full 500 and passes -1 for the links it does not
        // have.
        movement(chid, 16, 1, 500, -1, -1, -1);
        const sqlite3_int64 m = nextId(moves);
        // The movement of the 20 paid at once points to the invoice movement, the cash row and the
        // payment row.
        movement(m, 14, 2, 20, chid, sn, o);
        sqlite3_bind_int64(payment, 1, o);
        sqlite3_bind_int64(payment, 2, chid);
        // The payment names this movement while the movement already holds the payment's id, so
        // the two rows can be found from either side.
        sqlite3_bind_int64(payment, 3, m);
        rawStep(payment);
        sqlite3_bind_int64(cash, 1, sn);
        // The cash row refers to the payment's movement, not to the invoice's, and that movement
        // holds sn in return.
        sqlite3_bind_int64(cash, 2, m);
        rawStep(cash);
        sqlite3_bind_int64(header, 1, chid);
        sqlite3_bind_int64(header, 2, group);
        // The header holds the ids of both movements: chid as its key and m as the second one.
        sqlite3_bind_int64(header, 3, m);
        rawStep(header);
        // Filled in the same order as read, so entry i is the stock movement of line i; the
        // marking below relies on this.
        std::vector<sqlite3_int64> written;
        for (const auto &[line, card] : read) {
            written.push_back(nextId(stockIds));
            sqlite3_bind_int64(stock, 1, written.back());
            sqlite3_bind_int64(stock, 2, card);
            sqlite3_bind_int64(stock, 3, chid);
            rawStep(stock);
        }
        for (int i = 0; i < 12; ++i) {
            sqlite3_bind_int64(term, 1, nextId(terms));
            sqlite3_bind_int64(term, 2, chid);
            sqlite3_bind_text(term, 3, dates[size_t(i)].constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(term, 4, names[size_t(i)].constData(), -1, SQLITE_STATIC);
            rawStep(term);
        }
        rawExec(h, "COMMIT");
        // The lines are marked only after the invoice is committed, in a unit of their own, as the
        // other benchmark calls markStored() after saveNewInvoice().
        rawExec(h, "BEGIN IMMEDIATE");
        for (size_t i = 0; i < read.size(); ++i) {
            sqlite3_bind_int64(mark, 1, written[i]);
            sqlite3_bind_int64(mark, 2, read[i].second);
            sqlite3_bind_text(mark, 3, "", -1, SQLITE_STATIC);
            sqlite3_bind_int64(mark, 4, read[i].first);
            rawStep(mark);
        }
        rawExec(h, "COMMIT");
    }
    // Counters and statements are released after the last iteration. Each call of this function
    // prepares its own set, so leaving one out would leak it on every call.
    for (const IdCounter &c : {moves, payments, groups, cashIds, stockIds, terms})
        finalize(c);
    for (sqlite3_stmt *st : {move, audit, payment, cash, header, lines, stock, term, mark})
        sqlite3_finalize(st);
}

// A cash payment of 10 with its movement and cash row, under a key of its own.
void addPayment(qint64 ref)
{
    exec(QStringLiteral("INSERT INTO cari_taksit_odemeler (ODEMEREF, CHID, TAKSIT_TUTAR, ODEME_SEKLI) "
                        "VALUES (%1, 7, 10, 14)").arg(ref));
    // The movement uses ref both as its own ID and as the payment it belongs to, and the cash row
    // below refers to it by the same number. For 5000001 all three rows carry 5000001, so the
    // links need no lookup.
    exec(QStringLiteral("INSERT INTO cari_hareketleri (ID, MRID, TAKS_OD_ID, TUTAR) VALUES (%1, 1, %1, 10)").arg(ref));
    exec(QStringLiteral("INSERT INTO Kasam (SN, CRHID, GELIR_TL) VALUES (%1, %1, 10)").arg(ref));
}

void BM_RemovePayment(benchmark::State &state)
{
    // Keys start far above the million filled rows. Every call starts again at 5,000,001, which
    // works because each payment added by an earlier call has been removed by it.
    qint64 ref = 5'000'000;
    for (auto _ : state) {
        state.PauseTiming();
        addPayment(++ref);
        state.ResumeTiming();
        // Only the removal is timed, not the three inserts before it. On failure the loop stops
        // with the payment possibly still stored.
        if (!term_record::removePayment(ref, invoices::kPageLogCodes)) {
            state.SkipWithError("remove failed");
            break;
        }
    }
}

// The same statements stepped through the C library in one unit: the
// payment's kind and movements read, then the movements, the payment, their
// cash rows and invoice bank rows deleted. Most of either is the commit's
// wait for the disk.
void BM_RawRemovePayment(benchmark::State &state)
{
    sqlite3 *h = handle();
    const auto prepare = [h](const char *sql) { return rawPrepare(h, sql); };
    sqlite3_stmt *kind = prepare("SELECT ODEME_SEKLI FROM cari_taksit_odemeler WHERE ODEMEREF = ?");
    sqlite3_stmt *movements = prepare("SELECT ID FROM cari_hareketleri WHERE TAKS_OD_ID = ? ORDER BY ID");
    // Takes a single id, as do the cash and bank deletes, because addPayment() gives a payment
    // exactly one movement. With more movements the list would need more parameters.
    sqlite3_stmt *move = prepare("DELETE FROM cari_hareketleri WHERE ID IN (?)");
    sqlite3_stmt *payment = prepare("DELETE FROM cari_taksit_odemeler WHERE ODEMEREF = ?");
    sqlite3_stmt *cash = prepare("DELETE FROM Kasam WHERE CRHID IN (?)");
    sqlite3_stmt *bank = prepare("DELETE FROM banka WHERE MODUL = 'FTR' AND MODUL_ID IN (?)");
    // A range apart from the 5,000,000 of the other benchmark, so the keys of the two do not meet
    // within a million iterations.
    qint64 ref = 6'000'000;
    for (auto _ : state) {
        state.PauseTiming();
        addPayment(++ref);
        state.ResumeTiming();
        rawExec(h, "BEGIN IMMEDIATE");
        sqlite3_bind_int64(kind, 1, ref);
        sqlite3_step(kind);
        // Nothing here uses the kind; this keeps the compiler from dropping the read, which is
        // part of the work being compared.
        benchmark::DoNotOptimize(sqlite3_column_int(kind, 0));
        // The statement was stepped only once and still stands on its row. The reset ends that
        // read before the commit and allows the next iteration to bind a new key.
        sqlite3_reset(kind);
        sqlite3_bind_int64(movements, 1, ref);
        std::vector<sqlite3_int64> ids;
        while (sqlite3_step(movements) == SQLITE_ROW)
            ids.push_back(sqlite3_column_int64(movements, 0));
        sqlite3_reset(movements);
        for (sqlite3_stmt *st : {move, cash, bank}) {
            // at(0) throws if no movement was found, so a payment without its movement stops the
            // run instead of binding a wrong id.
            sqlite3_bind_int64(st, 1, ids.at(0));
            rawStep(st);
        }
        // Deleted by the payment's own key, apart from the loop above, whose three statements go
        // by the movement's id.
        sqlite3_bind_int64(payment, 1, ref);
        rawStep(payment);
        rawExec(h, "COMMIT");
    }
    for (sqlite3_stmt *st : {kind, movements, move, payment, cash, bank})
        sqlite3_finalize(st);
}

} // namespace

// No iteration count is fixed, so the library picks one and may call a function several times
// while doing so. The benchmarks therefore set up their own keys, statements and lines on each
// call.
BENCHMARK(BM_SaveInvoice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteSaveInvoice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemovePayment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRemovePayment)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Comes before the QApplication, because Qt chooses its platform plugin when that object is
    // constructed.
    offscreenUnlessSet();
    QApplication app(argc, argv);
    // Declared outside the callback so that the module outlives it and is still there while the
    // benchmarks run. It is destroyed when main returns, before the application object.
    std::optional<TDATA_TABLOLAR> module;
    return runOnBenchCompany(argc, argv, [&module] {
        registerInvoices();
        module.emplace();
        // The same name the raw audit statement writes as a literal, so both saves record the same
        // user.
        CurrentUserName = QStringLiteral("ADMIN");
        fill();
        fillStock();
        // newLines() and the raw SELECT both work on the table behind these lines, so this has to
        // be done before the first benchmark starts.
        invoices::invoiceLines().recreate();
    });
}
