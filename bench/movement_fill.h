// A company of 1,000,000 account movements, each with its cash row, for the
// benchmarks of the movement and due-dated record saves: 2,000 accounts,
// the first of them holding 10,000 movements with 5,000 distinct
// descriptions.
#pragma once

#include "bench_support.h"
#include "raw_sqlite.h"

#include <QDate>
#include <QSqlQuery>
#include <sqlite3.h>

namespace {

constexpr int kMovements = 1'000'000;
constexpr int kAccounts = 2'000;
constexpr int kBusyAccount = 1;
constexpr int kDescriptions = 5'000;

void fill()
{
    createCompanyTables();
    runUpgradeSteps();
    sqlite3 *h = handle();
    exec(QStringLiteral("BEGIN IMMEDIATE"));
    sqlite3_stmt *card = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI) VALUES (?, ?, ?)", -1, &card, nullptr);
    for (int i = 1; i <= kAccounts; ++i) {
        const QByteArray code = QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')).toUtf8();
        const QByteArray title = QStringLiteral("MÜŞTERİ %1 TİCARET").arg(i).toUtf8();
        sqlite3_bind_int(card, 1, i);
        sqlite3_bind_text(card, 2, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(card, 3, title.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(card);
        sqlite3_reset(card);
    }
    sqlite3_finalize(card);
    sqlite3_stmt *move = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO cari_hareketleri VALUES (?, ?, ?, 'E', NULL, '', '', 14, ?, ?, '', '', '', '', 0, "
                       "'', 0, ?, '', '', '', 0, ?, ?, 1, -1, -1, -1, -1)",
                       -1, &move, nullptr);
    sqlite3_stmt *cash = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, "
                       "GIDER_USD, ACIKLAMA, SIRA_NO, CRHID) VALUES (?, ?, 'T', ?, 0, 0, ?, 0, 0, ?, 'E', ?)",
                       -1, &cash, nullptr);
    for (int i = 1; i <= kMovements; ++i) {
        const int account = i <= kDescriptions * 2 ? kBusyAccount : 2 + i % (kAccounts - 1);
        const QByteArray day = QDate(2020, 1, 1).addDays(i / 500).toString(Qt::ISODate).toUtf8();
        const QByteArray description =
            QStringLiteral("Açıklama %1").arg(account == kBusyAccount ? i % kDescriptions : i % 300).toUtf8();
        const int side = 1 + i % 2;
        const double amount = 10 + i % 1000;
        sqlite3_bind_int(move, 1, i);
        sqlite3_bind_int(move, 2, account);
        sqlite3_bind_text(move, 3, day.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(move, 4, side);
        sqlite3_bind_text(move, 5, description.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(move, 6, amount);
        sqlite3_bind_int(move, 7, i);
        sqlite3_bind_int(move, 8, i);
        sqlite3_step(move);
        sqlite3_reset(move);
        sqlite3_bind_int(cash, 1, i);
        sqlite3_bind_text(cash, 2, day.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(cash, 3, side == 2 ? amount : 0);
        sqlite3_bind_double(cash, 4, side == 1 ? amount : 0);
        sqlite3_bind_text(cash, 5, description.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(cash, 6, i);
        sqlite3_step(cash);
        sqlite3_reset(cash);
    }
    sqlite3_finalize(move);
    sqlite3_finalize(cash);
    for (const char *counter : {"ref_Kasam", "ref_cari_hareketleri", "ref_grup"})
        exec(QStringLiteral("UPDATE %1 SET REC_ID = %2").arg(QLatin1String(counter)).arg(kMovements));
    exec(QStringLiteral("COMMIT"));
    exec(QStringLiteral("ANALYZE"));
}

// Reads a counter, writes it back one higher; the new id.
sqlite3_int64 nextId(sqlite3_stmt *read, sqlite3_stmt *write)
{
    sqlite3_step(read);
    const sqlite3_int64 id = sqlite3_column_int64(read, 0) + 1;
    sqlite3_reset(read);
    sqlite3_bind_int64(write, 1, id);
    sqlite3_step(write);
    sqlite3_reset(write);
    return id;
}

} // namespace
