// The screen lock: the attempts, the guarded close and "Sonlandır".
#include "core/ui/frm_ekran_kilit.h"

#include "core/data_modules.h"
#include "core/globals.h"
#include "core/login.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "support/company_fixture.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"
#include "support/session_end.h"

#include <QApplication>
#include <functional>
#include <optional>
#include <QCloseEvent>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kUyari = "\r\nDeneme hakkınız kalmadı.\r\n\r\nProgramı sonlandırmaktan başka şansınız kalmadı.";

struct LockFixture : ::testing::Test {
    void SetUp() override
    {
        PasswordMd5 = MD5HexString("Gizli1");
        CurrentUserName = "ADMIN";
    }
    void TearDown() override
    {
        PasswordMd5.clear();
        CurrentUserName.clear();
        if (m_savedEnd)
            Tekran_kilit::programiSonlandir() = *m_savedEnd;
    }
    // "Sonlandır" counts in `ended` instead of ending the test program; the
    // real ending is back after the test, whatever it asserted.
    void countEnds()
    {
        m_savedEnd = Tekran_kilit::programiSonlandir();
        Tekran_kilit::programiSonlandir() = [this] { ++ended; };
    }
    void tamam(Tekran_kilit &lock, const QString &password)
    {
        lock.upass->setText(password);
        QTest::keyClick(lock.upass, Qt::Key_Return);
    }
    int ended = 0;

private:
    std::optional<std::function<void()>> m_savedEnd;
};

} // namespace

TEST(ScreenLockDigest, IsUpperCaseMd5OfTheTurkishBytes)
{
    EXPECT_EQ(MD5HexString(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(MD5HexString("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // "ş" is one byte (0xFE) in Windows-1254, not two as in UTF-8.
    EXPECT_EQ(MD5HexString("ş"), "403AE091D3BE6ACF1181148527F1E0AE");
}

TEST_F(LockFixture, TheRightPasswordOnTheFirstTryUnlocks)
{
    ScriptedPrompts prompts;
    Tekran_kilit lock;
    lock.show();
    EXPECT_EQ(lock.windowTitle(), "Ekran Kilitli [ Kullanıcı :ADMIN ]");
    tamam(lock, "Gizli1");
    EXPECT_FALSE(lock.isVisible());
    EXPECT_EQ(lock.result(), QDialog::Accepted);
}

TEST_F(LockFixture, WrongPasswordsEmptyTheBoxAndNoWayOfClosingLetsThrough)
{
    ScriptedPrompts prompts;
    Tekran_kilit lock;
    lock.show();
    for (const QString &wrong : {QString(), QString("gizli1"), QString("Gizli1 ")}) {
        SCOPED_TRACE(wrong.toStdString());
        tamam(lock, wrong);
        EXPECT_TRUE(lock.isVisible());
        EXPECT_TRUE(lock.upass->text().isEmpty());
    }
    // Esc, the close box and a direct reject are refused too.
    QTest::keyClick(&lock, Qt::Key_Escape);
    EXPECT_TRUE(lock.isVisible());
    lock.close();
    EXPECT_TRUE(lock.isVisible());
    lock.reject();
    EXPECT_TRUE(lock.isVisible());
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(LockFixture, AfterThreeAttemptsTamamOnlyWarnsAndTheCloseBoxStillWorks)
{
    ScriptedPrompts prompts;
    Tekran_kilit lock;
    lock.show();
    for (int i = 0; i < 3; ++i)
        tamam(lock, "yanlis");
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    tamam(lock, "Gizli1");  // the right one, fourth attempt
    EXPECT_TRUE(lock.isVisible());
    tamam(lock, "Gizli1");
    EXPECT_TRUE(lock.isVisible());
    EXPECT_EQ(prompts.texts(), (QStringList{kUyari, kUyari}));
    EXPECT_EQ(lock.Deneme, 5u);

    lock.upass->setText("Gizli1");
    lock.close();  // the close box, with the right password in the box
    EXPECT_FALSE(lock.isVisible());
}

TEST_F(LockFixture, SonlandirAsksAndEndsOnlyOnOk)
{
    ScriptedPrompts prompts;
    countEnds();
    Tekran_kilit lock;
    lock.show();

    prompts.answer(prompt::Cancel);
    lock.SpeedButton2->click();
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(lock.isVisible());
    EXPECT_EQ(prompts.last().text, "\r\nPROGRAM TAMAMEN KAPATILACAK.");

    prompts.answer(prompt::Ok);
    lock.SpeedButton2->click();
    EXPECT_EQ(ended, 1);
}

// A window holding unsaved work is asked before the program ends; kept
// open, it keeps the lock and the program.
TEST_F(LockFixture, SonlandirAsksTheWindowsHoldingWorkFirst)
{
    ScriptedPrompts prompts;
    countEnds();
    WindowWithWork work;
    work.show();
    Tekran_kilit lock;
    lock.show();

    prompts.answer(prompt::Ok).answer(prompt::No);
    lock.SpeedButton2->click();
    EXPECT_EQ(prompts.texts(), (QStringList{"\r\nPROGRAM TAMAMEN KAPATILACAK.", WindowWithWork::question()}));
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(lock.isVisible());
    EXPECT_TRUE(work.isVisible());

    prompts.answer(prompt::Ok).answer(prompt::Yes);
    lock.SpeedButton2->click();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(work.isVisible());
}

TEST_F(LockFixture, SonlandirEndsTheRunningProgramWithCodeZeroAndTheDatabaseClosed)
{
    ProgramFolder folder;
    CompanyFixture company(folder);
    ASSERT_TRUE(company.ok()) << company.error().toStdString();
    auto global = std::make_unique<TGlobalDataMod>();
    db::Dataset *kurlar = global->ds("TKURLAR");
    ASSERT_TRUE(kurlar->open());
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    bool lockReturned = false;
    // The lock runs modally inside the program's event loop, as from the
    // main window; ending it must end both loops.
    QTimer::singleShot(0, [&] {
        Tekran_kilit lock;
        QTimer::singleShot(0, &lock, [&] { lock.SpeedButton2->click(); });
        lock.exec();
        lockReturned = true;
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(lockReturned);
    EXPECT_FALSE(db::session().isOpen());
    EXPECT_FALSE(kurlar->isOpen());
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nPROGRAM TAMAMEN KAPATILACAK."});
}
