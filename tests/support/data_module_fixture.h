// The global data module on a real company, for the tests of the datasets
// the core and each subsystem add: a cash row (SN 5, "eski"), a firm's and
// a customer's bank branch, the cash and bank counters at 10 and 20, and
// every right of the cash, bank and personnel books. A subsystem's test
// registers its subsystem before the module is made.
#pragma once

#include "core/data_modules.h"
#include "core/rights.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

struct DataModuleFixture : ::testing::Test {
    ProgramFolder folder;
    CompanyFixture company{folder};
    std::unique_ptr<TGlobalDataMod> global;

    // The subsystem's register function, run before the module is made.
    std::function<void()> registerSubsystem;

    void SetUp() override
    {
        ASSERT_TRUE(company.ok()) << company.error().toStdString();
        for (const char *sql : {
                 "UPDATE ref_Kasam SET REC_ID = 10",
                 "UPDATE ref_banka SET REC_ID = 20",
                 "INSERT INTO Kasam (SN, TARIH, ACIKLAMA, CRHID) VALUES (5, '2024-03-01', 'eski', 0)",
                 "INSERT INTO Firma_Banka_Bilgileri (BANKA_ADI, SUBE_ADI) VALUES ('Ziraat''in', 'Merkez')",
                 "INSERT INTO musteri_bilgileri (BANKA_ADI, SUBESI) VALUES ('Ziraat''in', 'Merkez')",
             })
            exec(sql);
        Rights_kasa = Rights_banka = Rights_personel = ModuleRights{true, true, true, true, true};
        if (registerSubsystem)
            registerSubsystem();
        global = std::make_unique<TGlobalDataMod>();
    }
    void TearDown() override
    {
        global.reset();
        ClearUserRights();
    }

    static void exec(const QString &sql)
    {
        QSqlQuery q(db::connection());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << q.lastError().text().toStdString();
    }
    static QVariant scalar(const QString &sql)
    {
        QSqlQuery q(db::connection());
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    db::Dataset &ds(const QString &name) { return *global->ds(name); }

    // A bank list's row posted with a bank and branch: refused with the
    // message (and left in edit), or accepted when there is none.
    struct BranchCase {
        const char *dataset;
        const char *branchField;
        QString bank, branch;
        bool newRow;
        QString message;  // empty: accepted
    };
    void expectBranchRule(const BranchCase &c);
};

// Fails the test on a prompt shown while a post holds its transaction, and
// with it the shared database's write lock.
struct UnlockedPrompts : ScriptedPrompts {
    using ScriptedPrompts::answer;
    prompt::Answer answer(const prompt::Request &request) override
    {
        EXPECT_FALSE(db::Transaction::inProgress(db::connection())) << request.text.toStdString();
        return ScriptedPrompts::answer(request);
    }
};

inline void DataModuleFixture::expectBranchRule(const BranchCase &c)
{
    SCOPED_TRACE(std::string(c.dataset) + " " + c.bank.toStdString() + "/" + c.branch.toStdString());
    db::Dataset &d = ds(c.dataset);
    ASSERT_TRUE(d.open());
    if (c.newRow)
        d.append();
    d.setValue("BANKA_ADI", c.bank);
    d.setValue(c.branchField, c.branch);
    UnlockedPrompts prompts;
    if (!c.message.isEmpty())
        prompts.answer(prompt::Ok);
    EXPECT_EQ(d.post(), c.message.isEmpty());
    EXPECT_EQ(prompts.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    if (!c.message.isEmpty()) {
        EXPECT_NE(d.state(), db::Dataset::Browse);
        d.cancel();
    } else if (c.newRow) {
        ASSERT_TRUE(d.remove());
    }
    d.close();
}
