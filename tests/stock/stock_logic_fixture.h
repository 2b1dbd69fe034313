// A company for the stock logic's tests: every right, the data module that
// holds the browser's list with the stock statements added, and the work
// tables of the reports and the import made as the main window makes them.
#pragma once

#include "core/command_statements.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "platform/db/dataset.h"
#include "stock/stock.h"
#include "stock/stock_browser.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_main.h"

#include <gtest/gtest.h>
#include <memory>

class StockLogicTest : public CompanyTest {
protected:
    StockLogicTest() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}

    void SetUp() override
    {
        CompanyTest::SetUp();
        registerStock();
        tables = std::make_unique<TDATA_TABLOLAR>();
        ASSERT_TRUE(IsTablosuKur(QStringLiteral("bakiyerporu"), isTablosuSql(QStringLiteral("bakiyerporu"))));
        ASSERT_TRUE(IsTablosuKur(QStringLiteral("StokTMP"), isTablosuSql(QStringLiteral("StokTMP"))));
    }
    void TearDown() override { tables.reset(); }

    db::Dataset &list() { return *tables->ds(QStringLiteral("KAYIT_SORGULA")); }

    // A card with its price columns and critical level.
    void card(int id, const QString &code, const QString &name, const QString &unit = QStringLiteral("ADET"),
              double critical = 0, const QString &group = {})
    {
        ASSERT_TRUE(exec("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, GRUBU, KRITIK, AFIY1, SFIY1, AFIY2, "
                         "SFIY2, AFIY3, SFIY3, AF_KDV_DAHIL, SF_KDV_DAHIL, SINIFI) "
                         "VALUES (?, ?, ?, ?, ?, ?, 11, 12, 21, 22, 31, 32, 1, 1, '')",
                         {id, code, name, unit, group, critical}));
    }
    // A movement: in or out, amount, currency, warehouse and day.
    void movement(int id, int card, double in, double out, double amount, int currency, int warehouse,
                  const QString &day = QStringLiteral("2026-03-01"))
    {
        ASSERT_TRUE(exec("INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, GIREN, CIKAN, TUTAR, PTID, DEPO_ID, "
                         "MODUL, MODUL_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'STOK', -1)",
                         {id, card, day, in, out, amount, currency, warehouse}));
    }

    std::unique_ptr<TDATA_TABLOLAR> tables;
    ScriptedPrompts prompts;
};
