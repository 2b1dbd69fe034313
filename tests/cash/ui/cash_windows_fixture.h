// A logged-in company with every right, the cash library and its windows
// registered, the data module up and the clock on a fixed morning: what a
// test of the cash and bank windows starts from.
#pragma once

#include "cash/cash.h"
#include "cash/ui/cash_windows.h"
#include "core/data_modules.h"
#include "platform/datetime.h"
#include "support/company_fixture.h"

#include <memory>

struct CashWindowsTest : CompanyTest {
    static inline const QDate kToday{2026, 3, 10};

    CashWindowsTest() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    std::unique_ptr<TGlobalDataMod> module;

    void SetUp() override
    {
        CompanyTest::SetUp();
        Clock::set(QDateTime(kToday, QTime(9, 0)));
        registerCash();
        registerCashWindows();
        module = std::make_unique<TGlobalDataMod>();
    }
    void TearDown() override { module.reset(); }
};
