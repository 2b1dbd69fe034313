// The account browser window on a real company: the show with every card,
// its count and footer; filters typed into the search box and chosen in the
// lists, read back as rows; F11 and the favourites item of the pop-up; a
// balance title clicked; the order stored at close; and the refusals on an
// empty list.
#include "accounts/accounts.h"
#include "accounts/ui/accounts_windows.h"
#include "accounts/ui/balance_panel.h"
#include "accounts/ui/frm_cari_hareketleri.h"
#include "accounts/ui/frm_cari_sorguf.h"
#include "core/contracts/cari.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/window_registry.h"
#include "platform/db/background_read.h"
#include "platform/db/dataset.h"
#include "platform/inifile.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"
#include "accounts/ui/window_typing.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using window_typing::focus;
using window_typing::key;
using window_typing::type;

struct AccountBrowserWindow : CompanyTest {
    AccountBrowserWindow() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    std::unique_ptr<TGlobalDataMod> module;
    Tcari_sorguf *w = nullptr;

    void SetUp() override
    {
        CompanyTest::SetUp();
        TLDispMask = QStringLiteral("#,##0.00");
        registerAccounts();
        registerAccountsWindows();
        module = std::make_unique<TGlobalDataMod>();
        ASSERT_TRUE(exec("INSERT INTO cari_gruplari (GRP_ID, GRUPADI) VALUES (11, 'Bayi'), (12, 'Müşteri')"));
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, MGRP_ID, KART_DRM, FVR, GSM) VALUES "
                         "(1, 'C1', 'ALFA', 11, 0, 0, '0532'), (2, 'C2', 'BETA', 12, 1, 0, ''), "
                         "(3, 'C3', 'ALTAY', 12, 0, 1, ''), (4, 'D4', 'İ''ŞÇİ', 11, 0, 0, '')"));
        ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID) "
                         "VALUES (1, 1, '2026-03-01', 14, 1, 150, 1), (2, 1, '2026-03-01', 14, 2, 200, 1), "
                         "(3, 2, '2026-03-01', 14, 1, 80, 1), (4, 3, '2026-03-01', 14, 1, 5, 3)"));
        QWidget *shown = WindowRegistry::instance().onDemand(keys::Tcari_sorguf.name());
        w = qobject_cast<Tcari_sorguf *>(shown);
        ASSERT_TRUE(w);
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void TearDown() override
    {
        WindowRegistry::instance().destroyAll();
        module.reset();
    }
    // The figures, once read beside the window.
    QString bakiye()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return w->footer->Bakiye->text() != db::countingText(); }, 5000));
        return w->footer->Bakiye->text();
    }
    QString cardCount()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !w->kayitSayisi->text().contains(db::countingText()); }, 5000));
        return w->kayitSayisi->text();
    }
    QStringList codes()
    {
        QStringList out;
        for (int r = 0; r < w->list->count(); ++r)
            out << w->list->value(r, "CARIKODU").toString();
        return out;
    }
    QListWidgetItem *item(QListWidget *l, int value)
    {
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->data(Qt::UserRole).toInt() == value)
                return l->item(i);
        return nullptr;
    }
    void click(QListWidget *l, int value)
    {
        QListWidgetItem *i = item(l, value);
        ASSERT_TRUE(i);
        l->setCurrentItem(i);
        emit l->itemClicked(i);
    }
};

} // namespace

TEST_F(AccountBrowserWindow, ShowTypedSearchListsAndFavourites)
{
    EXPECT_EQ(codes(), QStringList({"C1", "C2", "C3", "D4"}));
    EXPECT_EQ(cardCount(), "Kayıt Sayısı : 4");
    EXPECT_EQ(bakiye(), "30,00 ");  // -50 + 80 in TL
    EXPECT_EQ(w->footer->Isaret->text(), "-B-");
    EXPECT_EQ(focus(), w->aranan);

    // Enter runs the typed prefix (in any Turkish case); Esc empties it.
    type("al");
    EXPECT_EQ(codes(), QStringList({"C1", "C2", "C3", "D4"}));  // not as typed
    key(Qt::Key_Return);
    EXPECT_EQ(codes(), QStringList({"C1", "C3"}));
    EXPECT_EQ(cardCount(), "Kayıt Sayısı : 4");    // every card, whatever the filters
    EXPECT_EQ(bakiye(), "-50,00 ");
    EXPECT_EQ(w->footer->Isaret->text(), "-A-");
    key(Qt::Key_Down);
    EXPECT_EQ(w->list->currentRow(), 1);
    key(Qt::Key_Escape);
    EXPECT_TRUE(w->aranan->currentText().isEmpty());
    EXPECT_EQ(codes(), QStringList({"C1", "C2", "C3", "D4"}));
    type("i'şç");  // the apostrophe is kept as typed
    EXPECT_EQ(w->aranan->currentText(), "i'şç");
    key(Qt::Key_Return);
    EXPECT_EQ(codes(), QStringList({"D4"}));
    key(Qt::Key_Escape);

    // Search as you type on the code column, "Eşittir".
    w->actEsanli->trigger();
    w->actOtoBilgi->trigger();
    w->alanItems[0]->trigger();
    EXPECT_EQ(w->lblAranan->text(), "Aranan Bilgi [ Cari Numarası ]");
    EXPECT_EQ(w->aranan->count(), 4);  // the codes as the value list
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));  // after the progress window
    EXPECT_EQ(focus(), w->aranan);
    EXPECT_EQ(codes(), QStringList({"C1", "C2", "C3", "D4"}));  // choosing a field does not query
    w->olcutItems[2]->trigger();
    type("C");
    EXPECT_TRUE(codes().isEmpty());
    type("3");
    EXPECT_EQ(codes(), QStringList({"C3"}));
    IniFile ini(AppDir + QLatin1String(Settings::kSettingsFile));
    EXPECT_TRUE(ini.readBool("AYARLAR", "ckgz_esanlisorgula", false));
    EXPECT_EQ(ini.readInteger("AYARLAR", "cari_Gezgin_olcut", 0), 3);
    key(Qt::Key_Escape);

    // In use, group 12; then F11 adds the favourites.
    click(w->durumlar, 0);
    EXPECT_EQ(codes(), QStringList({"C1", "C3", "D4"}));
    click(w->gruplar, 12);
    EXPECT_EQ(codes(), QStringList({"C3"}));
    click(w->durumlar, 2);
    EXPECT_EQ(codes(), QStringList({"C2", "C3"}));
    EXPECT_EQ(w->sss, "Where cari_ustblg.MGRP_ID = 12");
    click(w->gruplar, 0);
    key(Qt::Key_F11);
    EXPECT_TRUE(w->favoriler->isChecked());
    EXPECT_EQ(codes(), QStringList({"C3"}));
    EXPECT_EQ(bakiye(), "0,00 ");
    EXPECT_EQ(w->footer->Isaret->text(), "-K-");
    w->footer->currencyMenu->actions()[2]->trigger();
    EXPECT_EQ(bakiye(), "5,00 ");

    // The pop-up's item follows the stored flag; the list waits for the next query.
    emit w->gridMenu->aboutToShow();
    EXPECT_EQ(w->actFavori->text(), "Sık Kullanılanlardan ÇIKART");
    w->actFavori->trigger();
    EXPECT_EQ(codes(), QStringList({"C3"}));
    emit w->gridMenu->aboutToShow();
    EXPECT_EQ(w->actFavori->text(), "Sık Kullanılanlara EKLE");
    key(Qt::Key_F11);
    key(Qt::Key_F11);
    EXPECT_TRUE(codes().isEmpty());
    emit w->gridMenu->aboutToShow();
    EXPECT_FALSE(w->actFavori->isVisible());
}

// A balance title does nothing; a text title sorts by the Z-a option and
// the order comes back at the next show; a bad stored order is the default.
TEST_F(AccountBrowserWindow, TitlesSortAndTheOrderIsKept)
{
    const auto title = [this](const char *field) {
        emit w->grid->horizontalHeader()->sectionClicked(w->list->fieldIndex(QLatin1String(field)));
    };
    title("UNVANI");
    EXPECT_EQ(codes(), QStringList({"C1", "C3", "C2", "D4"}));
    w->actZa->trigger();
    title("CBAKIYE1");
    EXPECT_EQ(codes(), QStringList({"C1", "C3", "C2", "D4"}));
    title("UNVANI");
    EXPECT_EQ(codes(), QStringList({"D4", "C2", "C3", "C1"}));
    w->close();
    IniFile ini(AppDir + QLatin1String(Settings::kSettingsFile));
    EXPECT_EQ(ini.readString("cari_sorguf", "orderBy", {}), "Order By UNVANI DESC");
    w->show();
    EXPECT_EQ(codes(), QStringList({"D4", "C2", "C3", "C1"}));
    w->close();
    ini.writeString("cari_sorguf", "orderBy", "Order By 1; DROP TABLE cari_ustblg");
    w->show();
    EXPECT_EQ(codes(), QStringList({"C1", "C2", "C3", "D4"}));
}

TEST_F(AccountBrowserWindow, EmptyListRefusesTheRowCommands)
{
    ScriptedPrompts prompts;
    for (int i = 0; i < 6; ++i)
        prompts.answer(prompt::Ok);
    w->aranan->setEditText("yok");
    w->listele();
    ASSERT_TRUE(codes().isEmpty());
    w->cariKartAc(LOOK__);
    w->yeniHareket(2);
    w->bakiyeDurumu(1);
    w->hareketRaporu();
    w->borcAlacakBakiye();
    w->cariHareketleri();
    EXPECT_EQ(prompts.texts(), QStringList({"\r\nKAYIT YOK...", "\r\nHareket yapılacak cari seçimi yapınız!",
                                            "\r\nKayıt Bulunamadı !", "\r\nKAYIT YOK...", "\r\nKayıt Bulunamadı !",
                                            "\r\nCari kartı yok..."}));
}

// Enter in the grid, and Enter in an empty search box, open the current
// account's movements window.
TEST_F(AccountBrowserWindow, EnterOpensTheMovementsOfTheCurrentAccount)
{
    w->list->setCurrentRow(2);
    w->grid->setFocus();
    key(Qt::Key_Return);
    auto *movements = qobject_cast<Tcari_hareketleri *>(
        WindowRegistry::instance().kept(keys::Tcari_hareketleri.name()));
    ASSERT_TRUE(movements);
    EXPECT_TRUE(movements->isVisible());
    EXPECT_EQ(movements->cID, 3);
    movements->close();

    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->list->setCurrentRow(0);
    w->aranan->setFocus();
    key(Qt::Key_Return);
    EXPECT_TRUE(movements->isVisible());
    EXPECT_EQ(movements->cID, 1);
    movements->close();
}
