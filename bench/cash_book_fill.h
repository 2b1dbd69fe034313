// The cash book the benchmarks measure: 1,000,000 rows spread over ten
// years (274 a day, 40 types, 2,000 descriptions, amounts with two
// decimals in all three currencies), a rate row for every working day, and
// the schema's later steps run over the filled book (timed once).
#pragma once

#include "bench_support.h"
#include "core/schema.h"
#include "platform/db/ddl.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"

#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <cstdio>

inline constexpr int kRows = 1'000'000;
inline constexpr int kDays = 3650;
inline const QDate kFirstDay{2015, 1, 1};

inline void fillCashBook()
{
    createCompanyTables();
    for (const QString &sql : schema::UpgradeStepSql(1, db::connection()))
        exec(sql);
    // 274 rows a day, 2,000 descriptions, amounts with two decimals.
    exec(QStringLiteral(
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
             "INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, "
             "GIDER_USD, ACIKLAMA, SIRA_NO, CRHID) "
             "SELECT i, date('%2', '+' || ((i - 1) * %3 / %1) || ' days'), 'TÜR ' || (i % 40), "
             "CASE WHEN i % 2 = 0 THEN (i * 37 % 100000) / 100.0 ELSE 0 END, "
             "CASE WHEN i % 7 = 0 THEN (i % 5000) / 100.0 ELSE 0 END, 0, "
             "CASE WHEN i % 2 = 1 THEN (i * 53 % 80000) / 100.0 ELSE 0 END, 0, "
             "CASE WHEN i % 11 = 0 THEN (i % 3000) / 100.0 ELSE 0 END, "
             "'açıklama ' || (i % 2000), 'E' || i, 0 FROM n")
             .arg(kRows)
             .arg(kFirstDay.toString(Qt::ISODate))
             .arg(kDays));
    exec(QStringLiteral("UPDATE ref_Kasam SET REC_ID = %1").arg(kRows));
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO Para_Kuru (KAYIT_TARIHI, DM, USD) "
                        "SELECT date('%2', '+' || i || ' days'), 3 + i / 100.0, 2.5 + i / 120.0 FROM n "
                        "WHERE strftime('%w', date('%2', '+' || i || ' days')) NOT IN ('0', '6')")
             .arg(kDays)
             .arg(kFirstDay.toString(Qt::ISODate)));
    QElapsedTimer step;
    step.start();
    db::Transaction t;
    runUpgradeSteps(2);
    t.commit();
    std::printf("Schema step summing the book per day and listing its descriptions: %lld ms\n",
                static_cast<long long>(step.elapsed()));
}
