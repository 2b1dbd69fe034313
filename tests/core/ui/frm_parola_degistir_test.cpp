// The password change: its checks, and the digest that the stored row and
// PasswordMd5 agree on only after a real update.
#include "core/ui/frm_ekran_kilit.h"
#include "core/ui/frm_parola_degistir.h"
#include "core/globals.h"
#include "core/login.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QLineEdit>
#include <QtTest/QTest>

namespace {

// Drives the password change window as a user would and follows the digest in the two places that
// hold it, the row of user 1 in sys.Users and the global PasswordMd5. The fixture starts both from
// the digest of "eski", and the tests fill the three fields, trigger the change and look at the
// window, the prompts, the digests or the screen lock. The base SetUp has to run first, since the
// seeding works through the base class.
struct ParolaDegistir : CompanyTest {
    ParolaDegistir() : CompanyTest({.loggedIn = true}) {}
    void SetUp() override
    {
        CompanyTest::SetUp();
        PasswordMd5 = MD5HexString("eski");
        exec("UPDATE sys.Users SET UserPass = ? WHERE UserID = 1", {PasswordMd5});
    }
    QString stored() const { return value("SELECT UserPass FROM sys.Users WHERE UserID = 1").toString(); }
    static void fill(Tparola_degistir &w, const QString &old, const QString &neu, const QString &confirm)
    {
        w.EskiParola->setText(old);
        w.YeniParola->setText(neu);
        w.ParolaDogrula->setText(confirm);
    }
};

} // namespace

TEST_F(ParolaDegistir, TheNewPasswordUnlocksTheScreen)
{
    Tparola_degistir w;
    w.show();
    fill(w, "eski", QString::fromUtf8("yeni Şifre"), QString::fromUtf8("yeni Şifre"));
    w.ParolaDegistirClick();
    // The lock steps below mean something only once the change went through, so a window still
    // open ends the test here.
    ASSERT_FALSE(w.isVisible());

    ScriptedPrompts p;  // a wrong password asks nothing
    Tekran_kilit lock;
    lock.show();
    lock.upass->setText("eski");
    lock.RzButton1Click();
    EXPECT_TRUE(lock.isVisible());  // the old password no longer opens it
    lock.upass->setText(QString::fromUtf8("yeni Şifre"));
    lock.RzButton1Click();
    EXPECT_FALSE(lock.isVisible());
}

TEST_F(ParolaDegistir, RefusalsChangeNothing)
{
    ScriptedPrompts p;
    Tparola_degistir w;
    w.show();
    EXPECT_EQ(w.AktifKullanici->text(), "ADMIN");
    p.answer(prompt::Ok).answer(prompt::Ok);
    fill(w, "Eski", "yeni", "yeni");  // case counts
    w.ParolaDegistirClick();
    EXPECT_EQ(p.last().text, "\r\nEski parolanız hatalı !");
    EXPECT_TRUE(w.EskiParola->text().isEmpty());
    // The old password is right this time, so the refusal comes from comparing the new pair. A
    // single trailing space makes them unequal: neither field is trimmed before the comparison.
    fill(w, "eski", "yeni", "yeni ");
    w.ParolaDegistirClick();
    EXPECT_EQ(p.last().text, "\r\nYeni parola ve parola doğrulaması eşit değil !");
    EXPECT_TRUE(w.YeniParola->text().isEmpty() && w.ParolaDogrula->text().isEmpty());
    // A character outside the Turkish code page would be digested as "?".
    p.answer(prompt::Ok);
    fill(w, "eski", "пароль", "пароль");
    w.ParolaDegistirClick();
    // The message names the first character that does not fit, here the first letter of the word.
    // Only the start of the text is checked.
    EXPECT_TRUE(p.last().text.startsWith("\r\nParolada kullanılamayan bir karakter var: \"п\""))
        << p.last().text.toStdString();
    EXPECT_TRUE(w.YeniParola->text().isEmpty() && w.ParolaDogrula->text().isEmpty());
    EXPECT_TRUE(w.isVisible());
    // After three refusals both copies must still hold the starting digest; a change in just one
    // would leave the session and the table disagreeing.
    EXPECT_EQ(PasswordMd5, MD5HexString("eski"));
    EXPECT_EQ(stored(), MD5HexString("eski"));
}

TEST_F(ParolaDegistir, ChangeStoresDigestAndGlobal)
{
    struct Case { const char *neu; };
    for (const Case &c : {Case{"yeni Şifre"}, Case{""}}) {
        // The passes build on each other. In the first, PasswordMd5 is the digest of "eski", so
        // that is the old password; the first change replaces the digest, so the second pass has
        // to give "yeni Şifre".
        const QString old = PasswordMd5 == MD5HexString("eski") ? "eski" : "yeni Şifre";
        Tparola_degistir w;
        w.show();
        fill(w, old, QString::fromUtf8(c.neu), QString::fromUtf8(c.neu));
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F2);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(stored(), MD5HexString(QString::fromUtf8(c.neu)));
        EXPECT_EQ(PasswordMd5, stored());
    }
}

TEST_F(ParolaDegistir, NoRowUpdatedKeepsTheOldDigest)
{
    CurrentUserId = 7;  // no such user
    ScriptedPrompts p;
    p.answer(prompt::Ok);
    Tparola_degistir w;
    w.show();
    fill(w, "eski", "yeni", "yeni");
    w.ParolaDegistirClick();
    // The old password passes its check, so the one prompt comes from the update that matched no
    // row. Unlike a refusal, this failure also closes the window.
    ASSERT_EQ(p.asked().size(), 1u);
    EXPECT_EQ(p.last().kind, prompt::Kind::Error);
    EXPECT_EQ(p.last().caption, "pwdChange");
    EXPECT_EQ(PasswordMd5, MD5HexString("eski"));
    EXPECT_FALSE(w.isVisible());
}
