// Importing a cash-book sheet of 10,000 rows: reading the .xlsx the book's
// own export writes, staging its rows in the work table and writing them
// into Kasam with new ids and their types, the staged rows taken out again.
// The database part is matched by the same statements through raw sqlite3
// in the same run (one unit for the staging, one for the book, one for the
// clean-up).
#include "cash/cash.h"
#include "cash/spreadsheet_transfer.h"
#include "core/globals.h"
#include "core/schema.h"
#include "platform/db/ddl.h"
#include "platform/db/session.h"
#include "platform/export/exporter.h"
#include "platform/spreadsheet/spreadsheet_reader.h"
#include "bench_support.h"
#include "raw_sqlite.h"

#include <QSet>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace {

// Times two ways of importing one workbook, the application's own calls and prepared sqlite3
// statements, with the reading timed apart from both. The setup in main fills the book, exports it
// to the path in g_sheet and empties it again, so the benchmarks depend on that setup having run.
// Both writing benchmarks read the workbook once before their loop and call resetBook with the
// clock stopped, so each pass starts from an empty book. A count that differs from the expected
// one ends the process through qFatal instead of giving a timing.
constexpr int kRows = 10'000;
QString g_sheet;

// The book emptied and its counter put back between runs.
void resetBook()
{
    exec(QStringLiteral("DELETE FROM Kasam"));
    // With the types left in, later passes would find all 40 known and skip their inserts, so they
    // would do less work than the first.
    exec(QStringLiteral("DELETE FROM Turler"));
    exec(QStringLiteral("DELETE FROM work.exim"));
    exec(QStringLiteral("UPDATE ref_Kasam SET REC_ID = 0"));
}

// 10,000 rows over a year, 40 types, through the export the users run.
void makeSheet()
{
    createCompanyTables();
    runUpgradeSteps();
    if (!schema::RecreateWorkTable(QStringLiteral("exim"), db::connection()))
        qFatal("exim");
    // A CASE without ELSE gives NULL, so rows differ in which amounts they fill. Row 14 is dated
    // 2025-01-15 with type 'TÜR 14', GELIR_TL 5.18 (14 * 37 / 100.0), GELUR_DM 0.14 and no
    // expense. The modulo signs are followed by a space, so arg finds %1 as its only place marker.
    exec(QStringLiteral(
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
             "INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, "
             "GIDER_USD, ACIKLAMA, SIRA_NO, CRHID) "
             "SELECT i, date('2025-01-01', '+' || (i % 365) || ' days'), 'TÜR ' || (i % 40), "
             "CASE WHEN i % 2 = 0 THEN (i * 37 % 100000) / 100.0 END, "
             "CASE WHEN i % 7 = 0 THEN (i % 5000) / 100.0 END, NULL, "
             "CASE WHEN i % 2 = 1 THEN (i * 53 % 80000) / 100.0 END, NULL, NULL, "
             "'açıklama ' || (i % 2000), 'E' || i, 0 FROM n")
             .arg(kRows));
    using dataexport::ValueKind;
    // This is also the column order of the sheet: the raw benchmark binds sheet column c to
    // parameter c of its staging insert, so the two lists must stay in step.
    const QStringList fields = {"TARIH",    "SIRA_NO",  "TUR",       "GELIR_TL", "GELUR_DM",
                                "GELIR_USD", "GIDER_TL", "GIDER_DM", "GIDER_USD", "ACIKLAMA"};
    std::vector<dataexport::Column> columns;
    for (int i = 0; i < fields.size(); ++i) {
        // Index 0 is the date, 1, 2 and 9 are texts, and 3 to 8 are the six amounts.
        const ValueKind kind = i == 0 ? ValueKind::Date : i < 3 || i == 9 ? ValueKind::Text : ValueKind::Number;
        columns.push_back({i, fields.at(i), fields.at(i), kind, {}});
    }
    g_sheet = AppDir + QStringLiteral("kasa.xlsx");
    const dataexport::Query query{QStringLiteral("SELECT ") + fields.join(QStringLiteral(", "))
                                      + QStringLiteral(" FROM Kasam ORDER BY SN"),
                                  {}, db::connection()};
    if (!dataexport::exportTo(dataexport::Format::Xlsx, query, columns, g_sheet).ok)
        qFatal("export");
    resetBook();
}

void BM_ReadSheet(benchmark::State &state)
{
    for (auto _ : state) {
        const spreadsheet::ReadResult read = spreadsheet::readFirstSheet(g_sheet);
        // One row more than the data, for the headings in row 1.
        if (!read.ok() || read.sheet.rowCount != kRows + 1)
            qFatal("read");
    }
}

void BM_StageAndWrite(benchmark::State &state)
{
    const spreadsheet::ReadResult read = spreadsheet::readFirstSheet(g_sheet);
    using spreadsheet_transfer::Book;
    for (auto _ : state) {
        state.PauseTiming();
        resetBook();
        state.ResumeTiming();
        // The order matters: write works on what stage left in the work table, and it is not
        // reached when fewer or more than kRows rows were staged.
        if (spreadsheet_transfer::stage(Book::Cash, read.sheet).staged != kRows
            || spreadsheet_transfer::write(Book::Cash, true).end.written != kRows)
            qFatal("import");
    }
}

// The same rows through the C library: staged, each given an id and
// written with its type when new, and taken out of the staging table.
void BM_RawStageAndWrite(benchmark::State &state)
{
    const spreadsheet::ReadResult read = spreadsheet::readFirstSheet(g_sheet);
    const spreadsheet::Sheet &sheet = read.sheet;
    sqlite3 *h = handle();
    auto prepare = [h](const char *sql) { return rawPrepare(h, sql); };
    auto text = [](sqlite3_stmt *st, int p, const QString &s) {
        const QByteArray b = s.toUtf8();
        // The bytes die with this lambda, before the statement is stepped, so SQLite has to take
        // its own copy.
        sqlite3_bind_text(st, p, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    };
    auto finish = [](sqlite3_stmt *st) {
        // Runs the statement to its end and resets it for the next row. A reset keeps the bound
        // values, so the callers bind each parameter again every time.
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        sqlite3_reset(st);
    };
    sqlite3_stmt *stage = prepare(
        "INSERT INTO work.exim (TARIH, SIRA_NO, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, "
        "GIDER_USD, ACIKLAMA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt *staged = prepare(
        "SELECT SN, TARIH, SIRA_NO, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, GIDER_USD, "
        "ACIKLAMA FROM work.exim ORDER BY SN");
    // The new id comes back as a result row of the update itself, so no second query is needed; a
    // NULL counter counts as 0 and gives 1.
    sqlite3_stmt *id = prepare("UPDATE ref_Kasam SET REC_ID = COALESCE(REC_ID, 0) + 1 RETURNING REC_ID");
    sqlite3_stmt *insert = prepare(
        "INSERT INTO Kasam (SN, TARIH, SIRA_NO, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, "
        "GIDER_USD, ACIKLAMA, CRHID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
    sqlite3_stmt *known = prepare("SELECT CINSI FROM Turler WHERE TUR_ADI = ? COLLATE TR_NOCASE");
    sqlite3_stmt *type = prepare("INSERT INTO Turler (TUR_ADI, CINSI) VALUES (?, '')");
    sqlite3_stmt *unstage = prepare("DELETE FROM work.exim WHERE SN = ?");
    for (auto _ : state) {
        state.PauseTiming();
        resetBook();
        state.ResumeTiming();
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // Rows count from 1 and the first holds the headings, so 2 to rowCount covers the 10,000
        // data rows.
        for (int r = 2; r <= sheet.rowCount; ++r) {
            text(stage, 1, sheet.at(r, 1).date.toString(Qt::ISODate));
            for (int c = 2; c <= 10; ++c) {
                const spreadsheet::Cell &cell = sheet.at(r, c);
                // A zero amount is staged as NULL, like a blank cell. The NULL must be bound
                // explicitly, or the value of the row before would be stored again.
                if (cell.type == spreadsheet::CellType::Number && cell.number != 0)
                    sqlite3_bind_double(stage, c, cell.number);
                else if (cell.type == spreadsheet::CellType::Text)
                    text(stage, c, cell.text.trimmed());
                else
                    sqlite3_bind_null(stage, c);
            }
            finish(stage);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        QSet<QString> types;
        QList<qint64> keys;
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        while (sqlite3_step(staged) == SQLITE_ROW) {
            // The keys are only collected here; the staged rows are deleted after this select has
            // ended, not while it is still walking the table.
            keys << sqlite3_column_int64(staged, 0);
            sqlite3_step(id);
            const qint64 sn = sqlite3_column_int64(id, 0);
            finish(id);
            sqlite3_bind_int64(insert, 1, sn);
            for (int c = 1; c <= 10; ++c) {
                // Staged column c goes to parameter c + 1, because parameter 1 is the new id:
                // GELIR_TL is column 4 and parameter 5. A NULL amount reads as 0.0 and is written
                // to Kasam as 0.
                if (c >= 4 && c <= 9)
                    sqlite3_bind_double(insert, c + 1, sqlite3_column_double(staged, c));
                else
                    sqlite3_bind_text(insert, c + 1, reinterpret_cast<const char *>(sqlite3_column_text(staged, c)),
                                      sqlite3_column_bytes(staged, c), SQLITE_TRANSIENT);
            }
            finish(insert);
            const QString tur = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(staged, 3)));
            // Each spelling is looked up once a pass, so the sheet's 40 types cost 40 queries
            // instead of 10,000.
            if (!types.contains(tur)) {
                text(known, 1, tur);
                const bool there = sqlite3_step(known) == SQLITE_ROW;
                sqlite3_reset(known);
                if (!there) {
                    text(type, 1, tur);
                    finish(type);
                }
                types.insert(tur);
            }
        }
        // Ends the select before its table is deleted from, and readies it for the next pass.
        sqlite3_reset(staged);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (qint64 key : keys) {
            sqlite3_bind_int64(unstage, 1, key);
            finish(unstage);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        if (keys.size() != kRows)
            qFatal("raw import");
    }
    for (sqlite3_stmt *st : {stage, staged, id, insert, known, type, unstage})
        sqlite3_finalize(st);
}

} // namespace

BENCHMARK(BM_ReadSheet)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StageAndWrite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawStageAndWrite)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    return runOnBenchCompanyWithApp(argc, argv, [] {
        registerCash();
        makeSheet();
    });
}
