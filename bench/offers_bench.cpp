// Offers at size, on the real company schema with 50,000 account cards,
// 1,000 stock cards and 2,000 stored offers of 50 lines: a new offer of 500
// lines saved as its window saves it (its lines read into the save's record,
// each line's card checked, then the header and the lines in one unit, the
// lines marked stored) and loaded again (header, then the lines with their
// cards' code and name into the editor's own line table); and a keystroke in
// the new-offer window's account search (the list filtered and its first
// screen read). Raw sqlite3 doing the same statements in the same run gives
// the ratios.
#include "core/data_modules.h"
#include "core/globals.h"
#include "offers/account_choice.h"
#include "offers/line_table.h"
#include "offers/offer_records.h"
#include "offers/offers.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "bench_support.h"
#include "raw_sqlite.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <string>

namespace {

constexpr int kAccounts = 50'000;
constexpr int kCards = 1'000;
constexpr int kStoredOffers = 2'000;
constexpr int kStoredLines = 50;
constexpr int kLines = 500;
constexpr int kLoaded = kStoredOffers + 1;  // the stored offer of 500 lines

// Written by statements over a counter: titles of eight regions, contacts,
// cards with codes S0001..., offers whose lines name cards at random, and
// last the offer of 500 lines the load reads.
void fill()
{
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    exec(numbers.arg(kAccounts)
         + QStringLiteral("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, IADI_SOYADI, KART_DRM, MGRP_ID, FVR) "
                          "SELECT i, printf('C%06d', i), "
                          "CASE i % 8 WHEN 0 THEN 'ANADOLU' WHEN 1 THEN 'EGE' WHEN 2 THEN 'KARADENİZ' "
                          "WHEN 3 THEN 'MARMARA' WHEN 4 THEN 'İÇ ANADOLU' WHEN 5 THEN 'DOĞU' WHEN 6 THEN 'GÜNEY' "
                          "ELSE 'AKDENİZ' END || ' TİCARET ' || i, 'YETKİLİ ' || i, 0, 1 + i % 4, 0 FROM n"));
    exec(numbers.arg(kCards)
         + QStringLiteral("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI) "
                          "SELECT i, printf('S%04d', i), 'ÜRÜN ' || i, 'ADET' FROM n"));
    exec(numbers.arg(kStoredOffers)
         + QStringLiteral("INSERT INTO MTeklif (RID, FIRMA, FDRUMU, KAYIT_TARIHI, PTID) "
                          "SELECT i, 'FİRMA ' || i, 1, '2026-01-01', 1 FROM n"));
    exec(numbers.arg(kStoredOffers * kStoredLines)
         + QStringLiteral("INSERT INTO DTeklif (RID, MID, STOK_ID, MIKTAR, BIRIM, BIRIM_FIY, ISK_OR, ISK_TUT, "
                          "NET_FIY, TUTAR, DEPO_ID) SELECT i, 1 + (i - 1) / %1, 1 + (i * 7919) % %2, 2, 'ADET', "
                          "10, 0, 0, 10, 20, 1 FROM n")
               .arg(kStoredLines)
               .arg(kCards));
    // The offer the load reads: 500 lines after the others.
    exec(QStringLiteral("INSERT INTO MTeklif (RID, FIRMA, FDRUMU, KAYIT_TARIHI, PTID) "
                        "VALUES (%1, 'KARADENİZ TİCARET 2', 1, '2026-07-01', 1)")
             .arg(kLoaded));
    exec(numbers.arg(kLines)
         + QStringLiteral("INSERT INTO DTeklif (RID, MID, STOK_ID, MIKTAR, BIRIM, BIRIM_FIY, ISK_OR, ISK_TUT, "
                          "NET_FIY, TUTAR, DEPO_ID) SELECT %1 + i, %2, 1 + i % %3, 3, 'ADET', 12.5, 5, 1.875, "
                          "11.875, 35.625, 1 FROM n")
               .arg(kStoredOffers * kStoredLines)
               .arg(kLoaded)
               .arg(kCards));
    exec(QStringLiteral("UPDATE ref_MTeklif SET REC_ID = %1").arg(kLoaded));
    exec(QStringLiteral("UPDATE ref_DTeklif SET REC_ID = %1").arg(kStoredOffers * kStoredLines + kLines));
}

// The lines as typed into the editor: a code, its name, 3 at 12.50 less 5 %.
void typeLines(offers::OfferLines &lines)
{
    exec(QStringLiteral("DELETE FROM ") + lines.table());
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO %2 (MRID, RSTS, STOK_KODU, CINSI, MIKTAR, BIRIM, BIRIM_FIY, ISK_OR, ISK_TUT, "
                        "NET_FIY, TUTAR, STOK_ID, DEPO_ID) SELECT -1, 1, printf('S%04d', 1 + i % %3), "
                        "'ÜRÜN ' || (1 + i % %3), 3, 'ADET', 12.5, 5, 1.875, 11.875, 35.625, 0, 1 FROM n")
             .arg(kLines)
             .arg(lines.table())
             .arg(kCards));
    lines.dataset()->refresh();
}

offers::Header header()
{
    offers::Header h;
    h.firm = QStringLiteral("KARADENİZ TİCARET 2");
    h.recordDate = QDate(2026, 7, 1);
    h.accountCode = QStringLiteral("C000002");
    h.accountId = 2;
    return h;
}

void BM_SaveOffer500Lines(benchmark::State &state)
{
    offers::OfferLines lines;
    if (!lines.create())
        qFatal("line table");
    lines.setTracking(true);
    for (auto _ : state) {
        state.PauseTiming();
        typeLines(lines);
        offers::Header h = header();
        state.ResumeTiming();
        offers::Header stored;
        offers::NewOffer offer{.header = h, .lines = lines.changedLines().value_or(QList<QVariantMap>())};
        const auto saved = offers::checkStock(offer.lines) ? offers::saveNewOffer(offer) : std::nullopt;
        if (!saved || !lines.markStored(saved->lines)
            || offers::loadHeader(offers::Kind::Offer, saved->rid, stored) != offers::Read::Found) {
            state.SkipWithError("save failed");
            break;
        }
    }
}

// The same by hand: each line's card id, then the header's id and row and
// each line's id and row with its card in one unit, the line table's rows
// marked stored with their cards in one unit, the header read back.
void BM_RawSaveOffer500Lines(benchmark::State &state)
{
    offers::OfferLines lines;
    if (!lines.create())
        qFatal("line table");
    sqlite3 *h = handle();
    const std::string table = lines.table().toStdString();
    sqlite3_stmt *rows = nullptr, *card = nullptr, *counter = nullptr, *lineCounter = nullptr,
                 *head = nullptr, *line = nullptr, *mark = nullptr, *back = nullptr;
    sqlite3_prepare_v2(h, ("SELECT RID, STOK_KODU, STOK_ID, MIKTAR, BIRIM, BIRIM_FIY, ISK_OR, ISK_TUT, NET_FIY, "
                           "TUTAR, DEPO_ID FROM " + table + " ORDER BY RID").c_str(), -1, &rows, nullptr);
    sqlite3_prepare_v2(h, "SELECT REFID FROM anastokgirisi WHERE STOK_KODU = ?", -1, &card, nullptr);
    sqlite3_prepare_v2(h, "UPDATE ref_MTeklif SET REC_ID = REC_ID + 1 RETURNING REC_ID", -1, &counter, nullptr);
    sqlite3_prepare_v2(h, "UPDATE ref_DTeklif SET REC_ID = REC_ID + 1 RETURNING REC_ID", -1, &lineCounter, nullptr);
    sqlite3_prepare_v2(h, "INSERT INTO MTeklif (RID, FIRMA, FDRUMU, KAYIT_TARIHI, OPSIYON_GUN, LISTE, NAKLIYE_BEDELI, "
                          "KDV_OR, ALINAN_ODEME, INS_USER, INS_DATE, INS_TIME, CARIKODU, CARIID, PTID) "
                          "VALUES (?, 'KARADENİZ TİCARET 2', 1, '2026-07-01', 0, 0, 0, 0, 0, 1, '2026-07-01', "
                          "'09:00:00', 'C000002', 2, 1)", -1, &head, nullptr);
    sqlite3_prepare_v2(h, "INSERT INTO DTeklif (RID, MID, STOK_ID, MIKTAR, BIRIM, BIRIM_FIY, ISK_OR, ISK_TUT, NET_FIY, "
                          "TUTAR, DEPO_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", -1, &line, nullptr);
    sqlite3_prepare_v2(h, ("UPDATE " + table + " SET STOK_ID = ?, RSTS = 0, MRID = ? WHERE RID = ?").c_str(), -1, &mark,
                       nullptr);
    sqlite3_prepare_v2(h, "SELECT * FROM MTeklif WHERE RID = ?", -1, &back, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        typeLines(lines);
        state.ResumeTiming();
        std::vector<std::pair<int, int>> stored;  // line table row, card
        while (sqlite3_step(rows) == SQLITE_ROW) {
            sqlite3_bind_text(card, 1, reinterpret_cast<const char *>(sqlite3_column_text(rows, 1)), -1,
                              SQLITE_TRANSIENT);
            sqlite3_step(card);
            stored.emplace_back(sqlite3_column_int(rows, 0), sqlite3_column_int(card, 0));
            sqlite3_reset(card);
        }
        sqlite3_reset(rows);
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_step(counter);
        const int rid = sqlite3_column_int(counter, 0);
        sqlite3_reset(counter);
        sqlite3_bind_int(head, 1, rid);
        sqlite3_step(head);
        sqlite3_reset(head);
        std::vector<int> ids;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            sqlite3_step(lineCounter);
            ids.push_back(sqlite3_column_int(lineCounter, 0));
            sqlite3_reset(lineCounter);
            sqlite3_bind_int(line, 1, ids.back());
            sqlite3_bind_int(line, 2, rid);
            sqlite3_bind_int(line, 3, stored[ids.size() - 1].second);
            for (int c = 3; c <= 10; ++c)
                sqlite3_bind_value(line, c + 1, sqlite3_column_value(rows, c));
            sqlite3_step(line);
            sqlite3_reset(line);
        }
        sqlite3_reset(rows);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (size_t i = 0; i < ids.size(); ++i) {
            sqlite3_bind_int(mark, 1, stored[i].second);
            sqlite3_bind_int(mark, 2, ids[i]);
            sqlite3_bind_int(mark, 3, stored[i].first);
            sqlite3_step(mark);
            sqlite3_reset(mark);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_bind_int(back, 1, rid);
        benchmark::DoNotOptimize(readRows(back));
        sqlite3_reset(back);
    }
    for (sqlite3_stmt *st : {rows, card, counter, lineCounter, head, line, mark, back})
        sqlite3_finalize(st);
}

void BM_LoadOffer500Lines(benchmark::State &state)
{
    offers::OfferLines lines;
    if (!lines.create())
        qFatal("line table");
    for (auto _ : state) {
        offers::Header h;
        if (offers::loadHeader(offers::Kind::Offer, kLoaded, h) != offers::Read::Found
            || !lines.load(offers::Kind::Offer, kLoaded) || lines.dataset()->count() != kLines) {
            state.SkipWithError("load failed");
            break;
        }
    }
}

// The same by hand: the header, then the line table emptied and filled from
// the stored lines and their cards in one unit, and read as the grid reads it.
void BM_RawLoadOffer500Lines(benchmark::State &state)
{
    offers::OfferLines lines;
    if (!lines.create())
        qFatal("line table");
    sqlite3 *h = handle();
    const std::string table = lines.table().toStdString();
    sqlite3_stmt *head = nullptr, *empty = nullptr, *copy = nullptr, *read = nullptr;
    sqlite3_prepare_v2(h, "SELECT * FROM MTeklif WHERE RID = ?", -1, &head, nullptr);
    sqlite3_prepare_v2(h, ("DELETE FROM " + table).c_str(), -1, &empty, nullptr);
    sqlite3_prepare_v2(h,
                       ("INSERT INTO " + table
                        + " (MRID, RSTS, STOK_KODU, CINSI, MIKTAR, BIRIM, BIRIM_FIY, ISK_OR, ISK_TUT, NET_FIY, TUTAR, "
                          "STOK_ID, DEPO_ID) SELECT d.RID, 0, COALESCE(s.STOK_KODU, ''), COALESCE(s.CINSI, ''), "
                          "d.MIKTAR, d.BIRIM, d.BIRIM_FIY, d.ISK_OR, d.ISK_TUT, d.NET_FIY, d.TUTAR, d.STOK_ID, "
                          "d.DEPO_ID FROM DTeklif d LEFT JOIN anastokgirisi s ON s.REFID = d.STOK_ID "
                          "WHERE d.MID = ? ORDER BY d.RID")
                           .c_str(),
                       -1, &copy, nullptr);
    sqlite3_prepare_v2(h, ("SELECT * FROM " + table + " ORDER BY RID").c_str(), -1, &read, nullptr);
    for (auto _ : state) {
        sqlite3_bind_int(head, 1, kLoaded);
        benchmark::DoNotOptimize(readRows(head));
        sqlite3_reset(head);
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_step(empty);
        sqlite3_reset(empty);
        sqlite3_bind_int(copy, 1, kLoaded);
        sqlite3_step(copy);
        sqlite3_reset(copy);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        if (readRows(read) != kLines) {
            state.SkipWithError("load failed");
            break;
        }
        sqlite3_reset(read);
    }
    for (sqlite3_stmt *st : {head, empty, copy, read})
        sqlite3_finalize(st);
}

// A keystroke in the account search: the list filtered by the typed text
// and its first screen read.
void BM_NewOfferKeystroke(benchmark::State &state)
{
    db::Dataset &list = *DATALAR->ds(QStringLiteral("TCOMPANY2"));
    const QString typed = state.range(0) == 0 ? QStringLiteral("k") : QStringLiteral("karadeniz");
    for (auto _ : state) {
        if (!offers::filterAccountList(list, 0, 0, false, typed)) {
            state.SkipWithError("filter failed");
            break;
        }
        // As the grid reads it: the first page's rows, no count.
        for (int row = 0; row < qMin(list.rowCount(), 30); ++row)
            benchmark::DoNotOptimize(list.value(row, QStringLiteral("UNVANI")));
    }
    state.counters["matches"] = list.count();
}

void BM_RawNewOfferKeystroke(benchmark::State &state)
{
    const QString typed = state.range(0) == 0 ? QStringLiteral("K%") : QStringLiteral("KARADENİZ%");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(handle(),
                       "SELECT RCN, CARIKODU, UNVANI, IADI_SOYADI, IUNVAN, TEL1, FAKS, ADRES1, ADRES2 FROM cari_ustblg "
                       "WHERE cari_ustblg.KART_DRM = 0 AND (UNVANI LIKE ?1 ESCAPE '\\' OR IADI_SOYADI LIKE ?1 "
                       "ESCAPE '\\') ORDER BY UNVANI LIMIT 256",
                       -1, &st, nullptr);
    const std::string pattern = typed.toStdString();
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, pattern.c_str(), -1, SQLITE_STATIC);
        benchmark::DoNotOptimize(readRows(st));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

} // namespace

BENCHMARK(BM_SaveOffer500Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSaveOffer500Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOffer500Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLoadOffer500Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewOfferKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawNewOfferKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    PrintingResponder responder;
    prompt::setResponder(&responder);
    QTemporaryDir dir;
    if (!openProgramCompany(dir.path() + QLatin1Char('/')))
        return 1;
    fill();
    registerOffers();
    DATALAR = new TDATALAR;
    benchmark::Initialize(&argc, argv);
    runBenchmarks();
    db::session().close();
    return 0;
}
