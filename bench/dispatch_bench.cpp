// Dispatch notes at size: a company of 100,000 notes of five lines each. A
// note of 50 lines saved (number, id, header, 50 line ids and rows, one
// unit; the work lines marked after it) and a note of 50 lines loaded into
// the editor's line table, each beside the same statements stepped
// through raw sqlite3.
#include "core/data_modules.h"
#include "invoices/dispatch_notes.h"
#include "invoices/invoices.h"
#include "bench_support.h"
#include "movement_fill.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <optional>

namespace {

constexpr int kNotes = 100'000;
constexpr int kLines = 50;
constexpr int kLoaded = 7;  // the note of 50 lines that is loaded

// Fills the company in one transaction: note headers, five lines for each, then the one large
// note, then the id counters. Tables and upgrade steps come first because the inserts name their
// columns. The recursive query n counts from 1 to its limit, so each INSERT makes its rows inside
// SQLite without a round trip per row.
void fillNotes()
{
    createCompanyTables();
    runUpgradeSteps();
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO cari_irsaliye (CHID, CID, IRS2FAT, KDV_DAHIL, KAPALI_FATURI, IRSALIYE_NO, "
                        "IRSALIYE_TARIHI, GENEL_TOPLAM, A_S, PTID, ODM_TURU, KYTR, FTR) "
                        "SELECT i, 1 + i % 500, 'H', 'H', 'E', 'I' || i, '2025-06-01', 50, 2, 1, 14, '2025-06-01', 1 "
                        "FROM n")
             .arg(kNotes));
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO cari_irsaliye_detay (REFID, IRS_ID, OZELNO, STOKID, STOK_KODU, CINSI, BIRIMI, "
                        "MIKTAR, FIYAT, TUTAR, ISK_OR, ISK_TUT, KDV_OR, KDV_TUT, DEPO_ID) "
                        "SELECT i, 1 + (i - 1) / 5, '', 1 + i % 1000, 'S' || (i % 1000), 'Mal', 'ADET', 2, 5, 10, 0, 0, "
                        "18, 1.8, 1 FROM n")
             .arg(kNotes * 5));
    // Note kLoaded already has its five lines from the insert above. They go first, so that it
    // ends with exactly kLines lines and not 55.
    exec(QStringLiteral("DELETE FROM cari_irsaliye_detay WHERE IRS_ID = %1").arg(kLoaded));
    // The ids start after the last one used above: 500,001 to 500,050 with the present sizes, so
    // REFID cannot collide with an existing line.
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO cari_irsaliye_detay (REFID, IRS_ID, STOKID, STOK_KODU, CINSI, BIRIMI, MIKTAR, "
                        "FIYAT, TUTAR, DEPO_ID) SELECT %2 + i, %3, i, 'S' || i, 'Mal ' || i, 'ADET', 2, 5, 10, 1 FROM n")
             .arg(kLines)
             .arg(kNotes * 5)
             .arg(kLoaded));
    // The rows above were written with ids of their own, past the counters. These two updates
    // bring the counters to the highest ids used, 100,000 and 500,050, so that ids drawn by the
    // saves start after the filled rows. Change them together with the inserts.
    exec(QStringLiteral("UPDATE ref_irsaliye SET REC_ID = %1").arg(kNotes));
    exec(QStringLiteral("UPDATE ref_cari_irs_detay SET REC_ID = %1").arg(kNotes * 5 + kLines));
    exec(QStringLiteral("COMMIT"));
}

// Puts kLines new lines into the work table, replacing what the last iteration left. GIZLI_NO -1
// and DRM 1 are the state before a save; a saved line has DRM 0 and would no longer be picked up
// by the raw SELECT on DRM 1 and 2.
void newLines()
{
    exec(QStringLiteral("DELETE FROM work.fatura_alt_bilgi2"));
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO work.fatura_alt_bilgi2 (GIZLI_NO, OZELNO, STOKID, STOK_KODU, CINSI, BIRIMI, "
                        "MIKTAR, FIYAT, TUTAR, ISK_OR, ISK_TUT, KDV_OR, KDV_TUT, DRM, DEPO_ID) "
                        "SELECT -1, '', i, 'S' || i, 'Mal ' || i, 'ADET', 2, 5, 10, 0, 0, 0, 0, 1, 1 FROM n")
             .arg(kLines));
}

// The header that goes with newLines(): 50 lines of 10 each make the totals 500, the same figure
// that stands as a literal in the raw header INSERT. A change of amount, date or account here has
// to be made there too, or the two benchmarks stop writing the same note.
invoices::NewNote note()
{
    invoices::NewNote in;
    TIrsUstBlg &h = in.header;
    h.CID = 1;
    h.A_S = 2;
    h.IRSALIYE_TARIHI = QDate(2026, 3, 10);
    h.KDV_DAHIL = QStringLiteral("H");
    h.TOPLAM = h.ARA_TOPLAM = h.GENEL_TOPLAM = Money::fromWhole(kLines * 10);
    h.PTID = 1;
    h.ODM_TURU = 14;
    in.autoNumber = true;
    return in;
}

// Times reading the changed lines, saving the note and marking the lines as stored. The refill in
// newLines() runs with the timer paused. The header is built once, and only the lines are replaced
// in each iteration.
void BM_SaveNote(benchmark::State &state)
{
    invoices::NewNote in = note();
    for (auto _ : state) {
        state.PauseTiming();
        newLines();
        state.ResumeTiming();
        in.lines = invoices::dispatchLines().changedLines().value_or(QList<QVariantMap>());
        const auto saved = invoices::saveNewNote(in);
        // The test of saved comes first, so saved->lines is read only when the save gave a result.
        // SkipWithError does not leave the loop by itself, hence the break.
        if (!saved || !invoices::dispatchLines().markStored(saved->lines)) {
            state.SkipWithError("save failed");
            break;
        }
    }
}

// The same statements through the C library: the number, the id, the
// header, the changed lines read, each line's id and row, one unit, then
// the lines marked.
void BM_RawSqliteSaveNote(benchmark::State &state)
{
    sqlite3 *h = handle();
    // Three counters, as one save draws three sorts of id: the printed number once, the header's
    // id once, and a line id for each of the 50 lines. They and the statements below are prepared
    // outside the loop, so their preparation is not timed.
    const IdCounter numbers = idCounter(h, "irsaliye_numara"), ids = idCounter(h, "ref_irsaliye"),
                    lineIds = idCounter(h, "ref_cari_irs_detay");
    // Only the id and the number are bound. All other values are literals that repeat what note()
    // sets, such as 500 for the totals and 14 for ODM_TURU.
    sqlite3_stmt *header = rawPrepare(
        h, "INSERT INTO cari_irsaliye (CHID, CID, KDV_DAHIL, KAPALI_FATURI, IRSALIYE_NO, IRSALIYE_TARIHI, TOPLAM, "
           "AMBALAJ, AMBALAJ_ORAN, NAKLIYE, NAKLIYE_ORAN, SANDIK_PUL, SANDIK_PUL_ORAN, ISKONTO, ISKONTO_ORAN, "
           "ISKONTO2, ISKONTO2_ORAN, ARA_TOPLAM, KDV_ORANI, KDV, GENEL_TOPLAM, EKGIDER, EKGIDER_ORAN, PESINODENEN, "
           "A_S, ACIKLAMA1, PTID, KEFIL_ADSOYAD, KEFIL_TEL, KEFIL_ADRES, BANKA, SUBE, HESAP_NO, HESAP_SAHIBI, "
           "VADE_TARIHI, ODM_TURU, CHRKT_GRP_ID, CHID2, KYTR, FTR, IRS2FAT, IRS2FAT_TARIHI, IRSALIYE_SAATI) VALUES "
           "(?, 1, 'H', 'E', ?, '2026-03-10', 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 500, 0, 0, 500, 0, 0, 0, 2, '', 1, "
           "'', '', '', '', '', '', '', NULL, 14, 0, 0, '2026-03-10', 1, 'H', NULL, '10:00')");
    // The loop below reads this result by position: 0 for REFID, 3 for STOKID, 4 for STOK_KODU and
    // 5 for CINSI. With SELECT * those positions follow the column order of the work table, so a
    // column added in between would shift them.
    sqlite3_stmt *lines = rawPrepare(h, "SELECT * FROM work.fatura_alt_bilgi2 WHERE DRM IN (1, 2) ORDER BY REFID");
    sqlite3_stmt *line = rawPrepare(
        h, "INSERT INTO cari_irsaliye_detay (REFID, IRS_ID, OZELNO, STOKID, STOK_KODU, CINSI, BIRIMI, MIKTAR, FIYAT, "
           "TUTAR, ISK_OR, ISK_TUT, KDV_OR, KDV_TUT, DEPO_ID) VALUES (?, ?, '', ?, ?, ?, 'ADET', 2, 5, 10, 0, 0, 0, 0, "
           "1)");
    sqlite3_stmt *mark = rawPrepare(h, "UPDATE work.fatura_alt_bilgi2 SET DRM = 0, GIZLI_NO = ?, STOKID = ?, "
                                       "STOK_KODU = COALESCE(NULLIF(?, ''), STOK_KODU) WHERE REFID = ?");
    for (auto _ : state) {
        state.PauseTiming();
        newLines();
        state.ResumeTiming();
        // Holds its texts as QByteArray because the pointers from sqlite3_column_text are valid
        // only until the statement is stepped or reset, while the texts are needed later for the
        // inserts.
        struct Read {
            sqlite3_int64 refid, card;
            QByteArray code, name;
        };
        std::vector<Read> read;
        while (sqlite3_step(lines) == SQLITE_ROW)
            read.push_back({sqlite3_column_int64(lines, 0), sqlite3_column_int64(lines, 3),
                            reinterpret_cast<const char *>(sqlite3_column_text(lines, 4)),
                            reinterpret_cast<const char *>(sqlite3_column_text(lines, 5))});
        sqlite3_reset(lines);
        // IMMEDIATE takes the write lock at once. The number and ids are drawn after it, so they
        // belong to the same unit as the rows that use them.
        rawExec(h, "BEGIN IMMEDIATE");
        const QByteArray number = QByteArray::number(nextId(numbers));
        const sqlite3_int64 chid = nextId(ids);
        sqlite3_bind_int64(header, 1, chid);
        // SQLITE_STATIC makes SQLite use the buffer without a copy, so number has to live until
        // the statement has been stepped. The same holds for the texts of read in the line
        // inserts.
        sqlite3_bind_text(header, 2, number.constData(), -1, SQLITE_STATIC);
        rawStep(header);
        // Runs parallel to read: written[i] is the new id of the line read[i]. The marking loop
        // below depends on both having the same order and length.
        std::vector<sqlite3_int64> written;
        for (const Read &r : read) {
            written.push_back(nextId(lineIds));
            sqlite3_bind_int64(line, 1, written.back());
            sqlite3_bind_int64(line, 2, chid);
            sqlite3_bind_int64(line, 3, r.card);
            sqlite3_bind_text(line, 4, r.code.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(line, 5, r.name.constData(), -1, SQLITE_STATIC);
            rawStep(line);
        }
        rawExec(h, "COMMIT");
        // Marking is a second unit, after the note is committed, just as BM_SaveNote calls
        // markStored() after saveNewNote(). Each work line gets its stored id in GIZLI_NO and DRM
        // 0.
        rawExec(h, "BEGIN IMMEDIATE");
        for (size_t i = 0; i < read.size(); ++i) {
            sqlite3_bind_int64(mark, 1, written[i]);
            sqlite3_bind_int64(mark, 2, read[i].card);
            sqlite3_bind_text(mark, 3, "", -1, SQLITE_STATIC);
            sqlite3_bind_int64(mark, 4, read[i].refid);
            rawStep(mark);
        }
        rawExec(h, "COMMIT");
    }
    for (const IdCounter &c : {numbers, ids, lineIds})
        finalize(c);
    for (sqlite3_stmt *st : {header, lines, line, mark})
        sqlite3_finalize(st);
}

// Loads the same note in each iteration, so nothing has to be prepared with the timer paused. The
// lines are read from the company tables first, then handed to the line table.
void BM_LoadNote(benchmark::State &state)
{
    for (auto _ : state) {
        const auto rows = invoices::noteLines(kLoaded, false);
        if (!rows || !invoices::dispatchLines().recreate(*rows)) {
            state.SkipWithError("load failed");
            break;
        }
    }
}

// The lines read by their note and written into the work table, one unit.
void BM_RawSqliteLoadNote(benchmark::State &state)
{
    sqlite3 *h = handle();
    sqlite3_stmt *read = rawPrepare(
        h, "SELECT REFID, OZELNO, STOKID, STOK_KODU, CINSI, BIRIMI, MIKTAR, FIYAT, TUTAR, ISK_OR, ISK_TUT, KDV_OR, "
           "KDV_TUT, DEPO_ID FROM cari_irsaliye_detay WHERE IRS_ID = ?");
    // The first 14 parameters stand in the order of the 14 columns selected above, which lets the
    // loop copy by position. The one change of name is REFID, which lands in GIZLI_NO; DRM is 0,
    // as for a line already stored.
    sqlite3_stmt *write = rawPrepare(
        h, "INSERT INTO work.fatura_alt_bilgi2 (GIZLI_NO, OZELNO, STOKID, STOK_KODU, CINSI, BIRIMI, MIKTAR, FIYAT, "
           "TUTAR, ISK_OR, ISK_TUT, KDV_OR, KDV_TUT, DEPO_ID, DRM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
    for (auto _ : state) {
        rawExec(h, "DELETE FROM work.fatura_alt_bilgi2");
        rawExec(h, "BEGIN IMMEDIATE");
        sqlite3_bind_int64(read, 1, kLoaded);
        while (sqlite3_step(read) == SQLITE_ROW) {
            // Result columns count from 0 and parameters from 1, hence c + 1. sqlite3_bind_value
            // passes each value on with its own type, so nothing is converted to text or back.
            for (int c = 0; c < 14; ++c)
                sqlite3_bind_value(write, c + 1, sqlite3_column_value(read, c));
            sqlite3_step(write);
            sqlite3_reset(write);
        }
        sqlite3_reset(read);
        rawExec(h, "COMMIT");
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
}

} // namespace

BENCHMARK(BM_SaveNote)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteSaveNote)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadNote)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteLoadNote)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Has to run before the QApplication is made, since Qt picks its platform plugin in that
    // constructor.
    offscreenUnlessSet();
    QApplication app(argc, argv);
    // Declared after app, so it is destroyed before app. It stays empty until the setup callback
    // fills it, and it outlives the benchmark run because it belongs to main and not to the
    // callback.
    std::optional<TDATA_TABLOLAR> module;
    return runOnBenchCompany(argc, argv, [&module] {
        registerInvoices();
        module.emplace();
        fillNotes();
        invoices::dispatchLines().recreate();
    });
}
