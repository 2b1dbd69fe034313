// The stock benchmarks' company: 100,000 cards (every 100th named "VİDA
// ...") and 1,000,000 movements spread over them, three currencies, one
// warehouse, written straight into the tables, then the upgrade steps'
// indexes a company opened by the program has.
#pragma once

#include "bench_support.h"
#include "core/schema.h"
#include "platform/db/ddl.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"

#include <QRandomGenerator>
#include <QSqlQuery>

namespace {

constexpr int kCards = 100'000;
constexpr int kMovements = 1'000'000;
// Gives 100,000 / 100 = 1,000 such cards, the number the keystroke benchmark expects to find.
constexpr int kVidaEvery = 100;  // every 100th card is named "VİDA ..."

void fill()
{
    createCompanyTables();
    // One transaction holds all 1,100,000 inserts; without it each would be a commit of its own.
    db::Transaction tx;
    QSqlQuery card(db::connection());
    card.prepare(QStringLiteral("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, GRUBU, AFIY1, SFIY1, "
                                "AF_KDV_DAHIL, SF_KDV_DAHIL, KDV, KYTR) VALUES (?, ?, ?, 'ADET', 'GENEL', ?, ?, 1, 1, 18, "
                                "'2024-01-01')"));
    // The fixed seed gives the same prices and movements on every run. An added or moved draw
    // changes all the values after it.
    QRandomGenerator rng(7);
    for (int i = 1; i <= kCards; ++i) {
        card.addBindValue(i);
        // Padded to six digits, so card 42 is S000042 and ordering by code matches ordering by
        // REFID.
        card.addBindValue(QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0')));
        card.addBindValue(i % kVidaEvery == 0 ? QStringLiteral("VİDA %1").arg(i) : QStringLiteral("ÜRÜN %1").arg(i));
        card.addBindValue(double(rng.bounded(100000)) / 100);
        card.addBindValue(double(rng.bounded(100000)) / 100);
        card.exec();
    }
    // The inserts choose their own ids, so the counter is moved to the last one by hand; the next
    // card saved gets 100,001.
    QSqlQuery(db::connection()).exec(QStringLiteral("UPDATE ref_anastokgirisi SET REC_ID = %1").arg(kCards));
    QSqlQuery move(db::connection());
    move.prepare(QStringLiteral("INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, GIREN, CIKAN, PTID, DEPO_ID, "
                                "MODUL, MODUL_ID) VALUES (?, ?, '2024-02-01', ?, ?, ?, 1, 'STOK', -1)"));
    for (int i = 1; i <= kMovements; ++i) {
        move.addBindValue(i);
        move.addBindValue(1 + int(rng.bounded(kCards)));
        // A movement is either a receipt or an issue: one side gets 1 to 100, the other 0.
        const bool in = rng.bounded(2) == 0;
        move.addBindValue(in ? double(1 + rng.bounded(100)) : 0.0);
        move.addBindValue(in ? 0.0 : double(1 + rng.bounded(100)));
        move.addBindValue(1 + int(rng.bounded(3)));
        move.exec();
    }
    QSqlQuery(db::connection()).exec(QStringLiteral("UPDATE ref_stokhareketi SET REC_ID = %1").arg(kMovements));
    tx.commit();
    // Run after the rows are in, so the indexes are built over full tables instead of being kept
    // up through each insert. Each step's SQL is asked for only once the steps before it have run.
    for (int step = 1; step <= schema::LatestVersion(); ++step)
        for (const QString &s : schema::UpgradeStepSql(step, db::connection()))
            QSqlQuery(db::connection()).exec(s);
}

} // namespace
