// The balance list window on a real company: a build by kind with its
// totals panel and count, the title typed into the search box narrowing the
// rows (the totals stay), "Yenile" back on the same row number after a new
// movement, and the row actions' refusals on an empty list.
#include "accounts/accounts.h"
#include "accounts/ui/accounts_windows.h"
#include "accounts/ui/frm_cari_listesi_b_a.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"
#include "accounts/ui/window_typing.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using window_typing::focus;
using window_typing::type;

// Both tests start from the same small company: four cards in two groups and four movements. Card
// 1 has 150 on side 1 and 200 on side 2, card 2 has 80, both in currency 1; card 3 has 5 in
// currency 3 and card 4 has no movement. The first test fills the list and reads it back through
// codes() and count(); the second opens a kind without cards, where the actions have no row to
// work on.
struct BalanceListWindow : CompanyTest {
    BalanceListWindow() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    std::unique_ptr<TGlobalDataMod> module;
    // Borrowed from the registry, whose destroyAll() in TearDown ends it, so the pointer holds for
    // one test.
    Tcari_listesi_b_a *w = nullptr;

    void SetUp() override
    {
        CompanyTest::SetUp();
        TLDispMask = QStringLiteral("#,##0.00");
        registerAccounts();
        registerAccountsWindows();
        module = std::make_unique<TGlobalDataMod>();
        ASSERT_TRUE(exec("INSERT INTO cari_gruplari (GRP_ID, GRUPADI) VALUES (11, 'Bayi'), (12, 'Müşteri')"));
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, MGRP_ID, KART_DRM, GSM) VALUES "
                         "(1, 'C1', 'ALFA', 11, 0, '0532'), (2, 'C2', 'BETA', 12, 0, ''), (3, 'C3', 'ALTAY', 12, 0, ''), "
                         "(4, 'C4', 'KAPALI', 11, 0, '')"));
        ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID) "
                         "VALUES (1, 1, '2026-03-01', 14, 1, 150, 1), (2, 1, '2026-03-01', 14, 2, 200, 1), "
                         "(3, 2, '2026-03-01', 14, 1, 80, 1), (4, 3, '2026-03-01', 14, 1, 5, 3)"));
        auto *c = WindowRegistry::instance().autoCreated(keys::Tcari_listesi_b_a);
        // A null means the auto-created windows have not been built yet, so they are built here
        // and the window is asked for again.
        if (!c) {
            WindowRegistry::instance().createAutoCreated();
            c = WindowRegistry::instance().autoCreated(keys::Tcari_listesi_b_a);
        }
        ASSERT_TRUE(c);
        w = static_cast<Tcari_listesi_b_a *>(WindowRegistry::widgetOf(c));
    }
    void TearDown() override
    {
        // The windows go before the data module, because their lists read the datasets it holds.
        WindowRegistry::instance().destroyAll();
        module.reset();
    }
    QString count() const
    {
        // The count arrives after the list has opened, so the label is polled for up to 5 seconds
        // until the placeholder text is gone. EXPECT is needed here, as ASSERT cannot stand in a
        // function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !w->kayitSayisi->text().contains(db::countingText()); }, 5000));
        return w->kayitSayisi->text();
    }
    // Walks the dataset in its current order, so comparing the result checks the filter and the
    // row order at once.
    QStringList codes()
    {
        QStringList out;
        for (int r = 0; r < w->list->count(); ++r)
            out << w->list->value(r, "CARIKODU").toString();
        return out;
    }
};

} // namespace

TEST_F(BalanceListWindow, OpenListTypedTitleAndRefreshKeepTheRow)
{
    w->tstag = 3;
    w->prepareList(3, false);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // C4 is missing because card 4 has no movement yet.
    EXPECT_EQ(codes(), QStringList({"C1", "C2", "C3"}));
    EXPECT_EQ(count(), "Kayıt Sayısı : 3");
    EXPECT_EQ(w->bakiye->Bakiye->text(), "30,00");  // -50 + 80 in TL
    EXPECT_EQ(w->bakiye->Isaret->text(), "-B-");
    // The third entry is currency 3, where card 3's 5 is the one movement.
    w->bakiye->currencyMenu->actions()[2]->trigger();
    EXPECT_EQ(w->bakiye->Bakiye->text(), "5,00");

    w->aranan->setFocus();
    type("al");
    EXPECT_EQ(codes(), QStringList({"C1", "C3"}));
    EXPECT_EQ(count(), "Kayıt Sayısı : 2");
    EXPECT_EQ(w->bakiye->Bakiye->text(), "5,00");  // the totals stay those of the build
    window_typing::key(Qt::Key_Down);
    // Row 1 of the narrowed list is C3; the refresh below has to bring back this row number.
    EXPECT_EQ(w->list->currentRow(), 1);

    // "Yenile" empties the filter and comes back to row 1 after a new movement.
    ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID) "
                     "VALUES (5, 4, '2026-03-01', 14, 1, 1, 1)"));
    w->Yenile();
    // The movement of 1 on card 4 brings C4 into the list.
    EXPECT_EQ(codes(), QStringList({"C1", "C2", "C3", "C4"}));
    // Row 1 is now C2, not C3: the position survives the refresh, not the card.
    EXPECT_EQ(w->list->currentRow(), 1);
    EXPECT_TRUE(w->aranan->text().isEmpty());

    // Two groups, then in-use cards of group 1 only.
    const auto group = [this](int id) {
        // Looks the group up by the id stored in the item and falls back to the first item when
        // none matches.
        for (int i = 0; i < w->gruplar->count(); ++i)
            if (w->gruplar->item(i)->data(Qt::UserRole).toInt() == id)
                return w->gruplar->item(i);
        return w->gruplar->item(0);
    };
    group(11)->setSelected(true);
    group(12)->setSelected(true);
    w->liste_suz();
    EXPECT_EQ(codes(), QStringList({"C1", "C2", "C3", "C4"}));
    // Leaves group 11 alone, thus cards 1 and 4. KAPALI is just a title: card 4 has KART_DRM 0
    // like the others, so the state filter keeps it.
    group(12)->setSelected(false);
    w->durumlar->setCurrentRow(0);
    w->liste_suz();
    EXPECT_EQ(codes(), QStringList({"C1", "C4"}));
}

TEST_F(BalanceListWindow, EmptyListSaysSoAndItsRowActionsRefuse)
{
    ScriptedPrompts prompts;
    // The answer is queued before the call, since the prompt opens and is answered inside
    // prepareList.
    prompts.answer(prompt::Ok);
    w->tstag = 5;  // a kind that keeps no card
    w->prepareList(5, true);
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nKayıt Bulunamadı !"});
    const struct {
        std::function<void()> act;
        QString message;
    } cases[] = {{[this] { w->bakiyeBilgisi(); }, "\r\nKAYIT YOK..."},
                 {[this] { w->cariKartAc(LOOK__); }, "\r\nKAYIT YOK..."},
                 {[this] { w->cariHareketleri(); }, "\r\nCari kartı yok..."},
                 {[this] { w->vadeliHareketler(); }, "\r\nCari kartı yok..."},
                 {[this] { w->yeniHareket(); }, "\r\nHareket yapılacak cari seçimi yapınız!"},
                 {[this] { w->yeniVadeliHareket(); }, "\r\nHareket yapılacak cari seçimi yapınız!"}};
    w->show();
    // One answer is queued per action, and the last text recorded must be that action's own
    // refusal.
    for (const auto &c : cases) {
        prompts.answer(prompt::Ok);
        c.act();
        EXPECT_EQ(prompts.texts().last(), c.message);
    }
    // The list is still empty, yet the message changes from the missing card to the missing right,
    // so the right is checked before the row.
    Rights_cari_hareket.Enterx = false;
    prompts.answer(prompt::Ok);
    w->cariHareketleri();
    EXPECT_EQ(prompts.texts().last(), "\r\nYetkiniz yetersiz !");
}
