// The account card's panels on a real company: the balance of its
// movements in the ticked currency with its marker, the picture chosen,
// replaced and deleted through the card, and the links that refuse on a
// card not saved yet.
#include "accounts/account_cards.h"
#include "accounts/accounts.h"
#include "accounts/ui/accounts_windows.h"
#include "accounts/ui/frm_cari_krt.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/window_registry.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"
#include "accounts/ui/window_typing.h"
#include "core/ui/frm_musteri_grup_tanimlari3.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QMenu>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Sets up one saved card, number 5, with movements in two currencies, and takes the card window
// from the registry without showing it. Each test picks the mode itself: openCard() shows card 5
// for editing, while the new-card tests set NEW__ and show the window on their own. Mode and
// record number have to be set before show(), because the window fills itself from them as it
// opens. Questions are answered from a queue filled before the action that asks them.
struct CardPanels : CompanyTest {
    CardPanels() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    std::unique_ptr<TGlobalDataMod> module;
    // Owned by the registry, which destroys it in TearDown.
    Tcari_krt *w = nullptr;

    void SetUp() override
    {
        CompanyTest::SetUp();
        TLDispMask = QStringLiteral("#,##0.00");
        registerAccounts();
        registerAccountsWindows();
        module = std::make_unique<TGlobalDataMod>();
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM, MGRP_ID, KART_TRH) VALUES "
                         "(5, 'C5', 'ALFA', 0, 1, '2026-01-01')"));
        // TL: debits 100 + 50, credits 200; a due-dated side-3 movement and
        // a EUR movement leave the TL panel alone.
        ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID) "
                         "VALUES (1, 5, '2026-03-01', 14, 1, 100, 1), (2, 5, '2026-03-01', 14, 1, 50, 1), "
                         "(3, 5, '2026-03-01', 14, 2, 200, 1), (4, 5, '2026-03-01', 14, 3, 999, 1), "
                         "(5, 5, '2026-03-01', 14, 1, 7, 2), (6, 5, '2026-03-01', 14, 2, 7, 2)"));
        // The folder for stored card pictures has to exist before a test picks one.
        QDir().mkpath(DbDir + "cariRes");
        w = static_cast<Tcari_krt *>(WindowRegistry::instance().onDemand(keys::Tcari_krt));
        ASSERT_TRUE(w);
    }
    void TearDown() override
    {
        // Windows are destroyed while the data module they were built on is still there.
        WindowRegistry::instance().destroyAll();
        module.reset();
    }
    void openCard()
    {
        w->CKKDRM = EDIT__;
        w->CCRD.RCN = 5;
        w->show();
        // Lets the work posted by show() run, so the panels are filled before a test reads them.
        QApplication::processEvents();
    }
    // Returns debit, credit, balance and marker in that order, as the formatted texts on the
    // screen.
    QStringList panel() const
    {
        return {w->bakiye->Borc->text(), w->bakiye->Alacak->text(), w->bakiye->Bakiye->text(), w->bakiye->Isaret->text()};
    }
};

} // namespace

TEST_F(CardPanels, BalanceOfTheMovementsInTheTickedCurrency)
{
    openCard();
    // Debit 100 + 50 = 150 less credit 200 gives -50 and the credit marker -A-. Counting the
    // side-3 movement of 999 would show up in one of these figures.
    EXPECT_EQ(panel(), QStringList({"150,00", "200,00", "-50,00", "-A-"}));
    // The second entry is currency 2, with 7 on each side: the balance is 0 and the marker turns
    // to -K-.
    w->bakiye->currencyMenu->actions()[1]->trigger();
    EXPECT_EQ(panel(), QStringList({"7,00", "7,00", "0,00", "-K-"}));
    // The ticks are exclusive, so choosing one currency clears the other.
    EXPECT_TRUE(w->bakiye->currencyMenu->actions()[1]->isChecked());
    EXPECT_FALSE(w->bakiye->currencyMenu->actions()[0]->isChecked());
    ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID) "
                     "VALUES (7, 5, '2026-03-01', 14, 1, 3, 2)"));
    // The refresh keeps the ticked currency: 7 + 3 = 10 against 7 leaves 3, now with the debit
    // marker -B-. Falling back to currency 1 would show 150 again.
    w->Yenile();
    EXPECT_EQ(panel(), QStringList({"10,00", "7,00", "3,00", "-B-"}));
}

TEST_F(CardPanels, PictureChosenReplacedAndDeleted)
{
    ScriptedPrompts prompts;
    openCard();
    QImage red(4, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(TmpDir + "a.bmp", "BMP"));
    // A valid image in another format, so its refusal below comes from the format and not from a
    // broken file.
    ASSERT_TRUE(red.save(TmpDir + "b.png", "PNG"));
    const QString target = accountPicturePath(5);

    // answerText stands for the file the user would choose in the dialog.
    prompts.answerText(TmpDir + "b.png");
    w->resimSec();
    EXPECT_FALSE(QFile::exists(target));
    prompts.answerText(TmpDir + "a.bmp");
    w->resimSec();
    EXPECT_TRUE(QFile::exists(target));
    // The card now points at the stored copy instead of the file that was chosen.
    EXPECT_EQ(w->resimDosyasi, target);

    // Replacing asks first; No keeps the picture.
    prompts.answerText(TmpDir + "a.bmp").answer(prompt::No);
    w->resimSec();
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(prompts.texts().last(), "\r\nCari kartında kayılı resim silinecek.\r\n\r\nİşleme devam edilsin mi?");

    // Deleting needs the delete right, then a Yes.
    Rights_cari.Delx = false;
    // With the right withdrawn a single Ok is enough, since the refusal comes in place of the
    // question.
    prompts.answer(prompt::Ok);
    w->resimSil();
    EXPECT_EQ(prompts.texts().last(), "\r\nYetkiniz Yetersiz !");
    Rights_cari.Delx = true;
    prompts.answer(prompt::Yes);
    w->resimSil();
    EXPECT_FALSE(QFile::exists(target));
    // The remembered path has to go with the file, or the card would point at a picture that is no
    // longer there.
    EXPECT_TRUE(w->resimDosyasi.isEmpty());
}

TEST_F(CardPanels, NewCardsPictureIsStoredAfterItsFirstSave)
{
    ScriptedPrompts prompts;
    QImage red(4, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(TmpDir + "a.jpg", "JPG"));
    w->CKKDRM = NEW__;
    w->show();
    prompts.answerText(TmpDir + "a.jpg");
    w->resimSec();
    // A new card has no record number to name the stored picture by, so the window holds on to the
    // chosen path until the save.
    EXPECT_EQ(w->resimDosyasi, TmpDir + "a.jpg");
    EXPECT_TRUE(QDir(DbDir + "cariRes").isEmpty());  // nothing stored before the save
    w->boxes.code()->setText("YENI");
    w->boxes.title()->setText("Yeni Cari");
    w->boxes.groups()->setCurrentIndex(w->boxes.groups()->findText("SATICI"));
    w->MBtn1Click();
    // A stop rather than a mere failure: the checks below need the record number that a successful
    // save puts in CCRD.RCN.
    ASSERT_EQ(w->CKKDRM, EDIT__);
    EXPECT_TRUE(QFile::exists(accountPicturePath(w->CCRD.RCN)));
    EXPECT_EQ(w->resimDosyasi, accountPicturePath(w->CCRD.RCN));
}

TEST_F(CardPanels, LinksRefuseOnANewCard)
{
    ScriptedPrompts prompts;
    w->CKKDRM = NEW__;
    w->show();
    QApplication::processEvents();
    // The refresh is in the list too, as a card not saved yet has nothing to read back.
    const std::function<void()> links[] = {
        [this] { w->yeniHareket(); },       [this] { w->yeniVadeliHareket(); }, [this] { w->yeniFatura(); },
        [this] { w->cariHareketleri(); },   [this] { w->cariFaturalari(); },    [this] { w->cariVadeliHareketler(); },
        [this] { w->Yenile(); }};
    for (const auto &link : links) {
        prompts.answer(prompt::Ok);
        link();
        EXPECT_EQ(prompts.texts().last(), "\r\nYeni kayıt modundasınız.");
        EXPECT_EQ(prompts.last().caption, "Dikkat");
    }
    // Seven actions and seven prompts: none asked twice or passed without a word.
    EXPECT_EQ(prompts.texts().size(), 7);

    // F9 switches the pages and moves the "[F9]" mark.
    QTest::keyClick(w, Qt::Key_F9);
    EXPECT_EQ(w->PageControl1->currentIndex(), 1);
    // The mark sits on the page F9 would go to next, so on reaching page 1 it moves to the title
    // of page 0.
    EXPECT_EQ(w->PageControl1->tabText(0), "İletişim Bilgileri [F9]");
    EXPECT_EQ(w->PageControl1->tabText(1), "Ticari Bilgiler ve Açıklamalar");
}

TEST_F(CardPanels, EmptyOwnCodeTablesGoToTheirEditorThenThePicker)
{
    ScriptedPrompts prompts;
    openCard();
    ASSERT_TRUE(exec("DELETE FROM ozel_kodlar"));
    prompts.answer(prompt::Ok);
    QString editor, picker;
    // The handlers are set before ozelKodSec because the modal windows hold that call until they
    // close. The outer one meets the editor, the inner one the picker, and each window's name
    // lands in its string for the checks below.
    window_typing::onModal(
        [this, &picker](QWidget *w1) {
            // A code added in the editor; then the picker takes it.
            ASSERT_TRUE(exec("INSERT INTO ozel_kodlar (GRUPADI) VALUES ('KOD A')"));
            // Set while the editor is still open, since closing it leads straight on to the
            // picker.
            window_typing::onModal(
                [](QWidget *w2) {
                    auto *p = qobject_cast<Tmusteri_grup_tanimlari3 *>(w2);
                    ASSERT_TRUE(p);
                    // Row 0 is the code just added, the one row there is after the DELETE.
                    p->DBGrid1->setCurrentIndex(p->TMUSGRP->index(0, 1));
                    p->TamamClick();
                },
                &picker);
            w1->close();
        },
        &editor);
    w->ozelKodSec(2);
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nHiçbir tanım yapılmamış.\r\n\r\nTanım formuna otomatik geçiş yapılacak."});
    EXPECT_EQ(editor, "Tmusteri_grup_tanimlari");
    EXPECT_EQ(picker, "Tmusteri_grup_tanimlari3");
    // The 2 passed to ozelKodSec selects OZELKOD2 as the box that takes the code.
    EXPECT_EQ(w->boxes.box("OZELKOD2")->text(), "KOD A");
}
