// The account card import window on a real company, over the sample sheet
// the program folder ships: read by keys, read again and appended or
// emptied, the cards made with their statuses, and "Örnek Dosya" with and
// without the sheet.
#include "accounts/accounts.h"
#include "accounts/ui/eximport3.h"
#include "core/data_modules.h"
#include "platform/db/dataset.h"
#include "core/globals.h"
#include "platform/datetime.h"
#include "support/company_fixture.h"
#include "support/key_steps.h"
#include "support/opened_urls.h"
#include "support/rows_left.h"
#include "support/scripted_prompts.h"
#include "support/window_steps.h"

#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

const QString kSample = QStringLiteral("Örnek Cari.xls");

struct ImportWindow : CompanyTest {
    ImportWindow() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    void SetUp() override
    {
        CompanyTest::SetUp();
        Clock::set(QDateTime(QDate(2026, 4, 6), QTime(10, 0)));
        QFile::remove(AppDir + kSample);
        ASSERT_TRUE(QFile::copy(QStringLiteral(NORVAN_SAMPLE_DIR "/") + kSample, AppDir + kSample));
        w.show();
        w.activateWindow();
        QApplication::processEvents();
    }
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 0; r < w.staging.rowCount(); ++r)
            out << w.staging.index(r, c).data().toString();
        return out;
    }
    QStringList cards() const
    {
        QStringList out;
        for (int rcn = 1; rcn <= value("SELECT MAX(RCN) FROM cari_ustblg").toInt(); ++rcn)
            out << value("SELECT CARIKODU || '|' || UNVANI || '|' || MGRP_ID FROM cari_ustblg WHERE RCN = ?", {rcn})
                       .toString();
        return out;
    }
    Teximport3 w;
};

} // namespace

TEST_F(ImportWindow, SampleReadByKeysAppendedAndImported)
{
    ScriptedPrompts prompts;
    // "Excel Dosya Aç..." by keys: the first button has the focus.
    w.RzButton18->setFocus();
    prompts.answerText(AppDir + kSample).answer(prompt::Ok);
    typeSteps({"Enter"});
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_EQ(prompts.asked()[0].caption, "Excel Dosya Aç...");
    EXPECT_EQ(prompts.last().text, "İşlem Tamamlandı..");
    EXPECT_EQ(column(1), (QStringList{"C0001", "C0002"}));
    EXPECT_EQ(column(account_import::Staging::kRcidColumn), (QStringList{"1", "2"}));

    // Read again, kept: the numbers go on.
    prompts.clear();
    prompts.answerText(AppDir + kSample).answer(prompt::No).answer(prompt::Ok);
    typeSteps({"Enter"});
    ASSERT_EQ(prompts.asked().size(), 3u);
    EXPECT_EQ(prompts.asked()[1].text,
              "\r\nveri tabanında kayıt var.\r\n\r\nyeni kayıtları üzerine aktarılmadan silinmesini ister misiniz?");
    EXPECT_EQ(column(account_import::Staging::kRcidColumn), (QStringList{"1", "2", "3", "4"}));

    // On to "Verileri Cari Modülüne Aktar": asked, then told.
    prompts.clear();
    prompts.answer(prompt::Yes).answer(prompt::Ok);
    typeSteps({"Tab", "Enter"});
    // The rows read twice are named, by their sheet lines: never told as done.
    EXPECT_EQ(prompts.texts(), (QStringList{"\r\naktarım işlemine devam edilsin mi?",
                                            "\r\nKayıtların bir kısmı aktarılmadı.\r\n\r\nAktarılan kayıt : 2"
                                            "\r\nAktarılmayan kayıt (cari kodu tanımlı) : 2 (satır 2, 3)"}));
    EXPECT_EQ(prompts.last().icon, prompt::Icon::Warning);
    EXPECT_EQ(column(0), (QStringList{"Eklendi", "Eklendi", "Tanımlı", "Tanımlı"}));
    // The seeded groups ALICI (1) and SATICI (2) are found by their names.
    EXPECT_EQ(cards(), (QStringList{"C0001|ÖRNEK TİCARET LTD. ŞTİ.|1", "C0002|DENEME SANAYİ A.Ş.|2"}));
    EXPECT_EQ(value("SELECT group_concat(MRID || ':' || HAREKET_TURU || ':' || printf('%.2f', TUTAR)) "
                    "FROM cari_hareketleri")
                  .toString(),
              "1:1:1250.50,2:2:300.00");

    // Emptied before the next file: only its rows, numbered on.
    prompts.clear();
    prompts.answer(prompt::Yes).answer(prompt::Ok);
    w.load(AppDir + kSample);
    EXPECT_EQ(column(account_import::Staging::kRcidColumn), (QStringList{"5", "6"}));
}

TEST_F(ImportWindow, NothingStagedAsksNothingAndTheQuestionCanStopIt)
{
    ScriptedPrompts prompts;
    w.RzButton1->click();
    EXPECT_TRUE(prompts.asked().empty());
    prompts.answer(prompt::Ok);
    w.load(AppDir + kSample);
    prompts.clear();
    prompts.answer(prompt::No);
    w.RzButton1->click();
    EXPECT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(value("SELECT COUNT(*) FROM cari_ustblg").toInt(), 0);
}

TEST_F(ImportWindow, SampleButtonOpensTheSheetOrSaysItIsMissing)
{
    OpenedUrls opened;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    ScriptedPrompts prompts;
    w.RzButton2->click();
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl::fromLocalFile(AppDir + kSample)});

    QFile::remove(AppDir + kSample);
    prompts.answer(prompt::Ok);
    w.RzButton2->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nÖrnek dosya bulunamadı !"});
    EXPECT_EQ(opened.urls.size(), 1);
}

// The rows an import leaves in the list wait there, since the window goes
// with them: Esc, F12 and the close box ask first, and No keeps the window
// with its rows. A list whose every row went in, or an empty one, closes
// unasked.
TEST_F(ImportWindow, RowsLeftInTheListAreAskedForBeforeTheWindowCloses)
{
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Yes).answer(prompt::Ok);
    w.load(AppDir + kSample);
    w.importRows();
    ASSERT_EQ(column(0), (QStringList{"Eklendi", "Eklendi"}));
    prompts.clear();
    typeSteps({"Esc"});
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(prompts.asked().empty());

    // Read again and imported: its codes are defined now, so no row goes in.
    ASSERT_TRUE(showActive(w));
    prompts.answer(prompt::Yes).answer(prompt::Ok).answer(prompt::Yes).answer(prompt::Ok);
    w.load(AppDir + kSample);
    w.importRows();
    ASSERT_EQ(column(0), (QStringList{"Tanımlı", "Tanımlı"}));
    expectEveryWayOutAsksOverRowsLeft(w, prompts);
    EXPECT_EQ(w.staging.rowCount(), 2);
    prompts.clear();
    prompts.answer(prompt::Yes);
    typeSteps({"Esc"});
    EXPECT_FALSE(w.isVisible());

    w.staging.clear();
    ASSERT_TRUE(showActive(w));
    prompts.clear();
    typeSteps({"Esc"});
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(prompts.asked().empty());
}

TEST(ImportDataset, TheMainWindowsStagingNameIsThereAndEmpty)
{
    ProgramFolder folder;
    CompanyFixture company(folder);
    ASSERT_TRUE(company.ok());
    registerAccounts();
    TGlobalDataMod module;
    const db::Dataset *staging = module.ds(QStringLiteral("TEXIM3"));
    ASSERT_NE(staging, nullptr);
    EXPECT_TRUE(staging->sqlLines().isEmpty());
}
