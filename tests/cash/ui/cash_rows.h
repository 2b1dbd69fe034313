// Cash book rows for report tests: a day, a type and the TL and EUR
// amounts; SN and SIRA_NO number them in order.
#pragma once

#include "support/company_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>

struct CashRow {
    const char *day, *tur;
    double gelir, gider, gelirEur = 0;
};

inline void insertCashRows(const CompanyFixture &company, std::initializer_list<CashRow> rows)
{
    int sn = 0;
    for (const CashRow &r : rows) {
        ++sn;
        ASSERT_TRUE(company.exec(QStringLiteral("INSERT INTO Kasam (SN, SIRA_NO, TARIH, TUR, GELIR_TL, GELUR_DM,"
                                                " GELIR_USD, GIDER_TL, GIDER_DM, GIDER_USD, ACIKLAMA)"
                                                " VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, 0, 'not')"),
                                 {sn, sn, QString::fromLatin1(r.day), QString::fromUtf8(r.tur), r.gelir, r.gelirEur,
                                  r.gider}));
    }
}
