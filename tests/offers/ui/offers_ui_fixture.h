// The company every offers window test starts from: ADMIN with every right,
// the data modules and windows made as at start-up, two stock cards
// (A1 "VİDA" at 10 with 15 % discount, B2 "SOMUN" at 0,25) and a warehouse.
#pragma once

#include "core/contracts/teklif.h"
#include "core/data_modules.h"
#include "core/window_registry.h"
#include "offers/offers.h"
#include "offers/ui/offers_windows.h"
#include "offers/ui/yeni_teklif_2.h"
#include "support/company_fixture.h"
#include "support/key_steps.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

// Runs steps in the next modal dialog once it has the keyboard: the call
// that opens the dialog runs its own event loop, which runs them.
inline void inActiveDialog(std::function<void()> steps)
{
    QTimer::singleShot(0, [steps = std::move(steps)] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        steps();
    });
}

class OffersWindowTest : public CompanyTest {
protected:
    OffersWindowTest() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}

    void SetUp() override
    {
        CompanyTest::SetUp();
        exec("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, SFIY1, ISKONTO) VALUES "
             "(7, 'A1', 'VİDA', 'ADET', 10, 15), (8, 'B2', 'SOMUN', 'KG', 0.25, 0)");
        registerCore();
        registerOffers();
        registerOffersWindows();
        WindowRegistry::instance().createAutoCreated();
        ASSERT_NE(DATALAR, nullptr);
    }

    // A new editor as the new-offer window opens it.
    Tyeni_teklif_2 *openEditor(TRECTYPE mode = NEW__, TForm_Type kind = TEKLIF__, qint32 rid = -1)
    {
        auto *c = WindowRegistry::instance().createNew(keys::Tyeni_teklif_2, [&](contracts::Tyeni_teklif_2 &e) {
            e.RTYPE_ = mode;
            e.FormType_ = kind;
            e.RID_ = rid;
            e.firmaValue.RID = 4;
            e.firmaValue.CARINO = "C-1";
            e.firmaValue.FIRMA = "ACME LTD";
            e.firmaValue.ILGILI = "Ali Veli";
        });
        auto *w = dynamic_cast<Tyeni_teklif_2 *>(c);
        EXPECT_NE(w, nullptr);
        if (w)
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    int count(const QString &table) const { return value("SELECT COUNT(*) FROM " + table).toInt(); }
};
