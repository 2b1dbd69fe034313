// The password change: its checks, and the digest that the stored row and
// PasswordMd5 agree on only after a real update.
#include "core/frm_parola_degistir.h"
#include "core/globals.h"
#include "own_company_db.h"
#include "support/scripted_prompts.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QtTest/QTest>

namespace {

// Each test starts from a sys.Users table with one row, user 1 holding the digest of "eski", and
// from globals that match it. stored() reads the digest back from the database, so a test can
// check the row and PasswordMd5 separately.
struct ParolaDegistir : OwnCompanyDb {
    QStringList schema() const override
    {
        return {"CREATE TABLE sys.Users (UserID INTEGER NOT NULL PRIMARY KEY, UserName VARCHAR(50), "
                "UserPass VARCHAR(32), Aciklama VARCHAR(100), Pasif INTEGER, Admin INTEGER)",
                "INSERT INTO sys.Users VALUES (1, 'ADMIN', '" + ParolaOzeti("eski") + "', '', 0, 1)"};
    }
    void SetUp() override
    {
        OwnCompanyDb::SetUp();
        CurrentUserId = 1;
        CurrentUserName = "ADMIN";
        PasswordMd5 = ParolaOzeti("eski");
    }
    void TearDown() override
    {
        // These globals outlive the fixture, so they are reset here; otherwise a later test would
        // start with this user still current.
        CurrentUserId = -1;
        CurrentUserName.clear();
        PasswordMd5.clear();
        OwnCompanyDb::TearDown();
    }
    static QString stored() { return scalar("SELECT UserPass FROM sys.Users WHERE UserID = 1").toString(); }
    static void fill(Tparola_degistir &w, const QString &old, const QString &neu, const QString &confirm)
    {
        w.EskiParola->setText(old);
        w.YeniParola->setText(neu);
        w.ParolaDogrula->setText(confirm);
    }
};

} // namespace

TEST(ParolaOzeti, UpperCaseHexOfCp1254Bytes)
{
    EXPECT_EQ(ParolaOzeti(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(ParolaOzeti("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // "ş" is the single byte 0xFE in Windows-1254, not two UTF-8 bytes.
    EXPECT_EQ(ParolaOzeti(QString::fromUtf8("ş")), ParolaOzeti(QString(QChar(0x015F))));
    EXPECT_NE(ParolaOzeti(QString::fromUtf8("ş")),
              QString::fromLatin1(QCryptographicHash::hash("\xc5\x9f", QCryptographicHash::Md5).toHex().toUpper()));
}

TEST_F(ParolaDegistir, RefusalsChangeNothing)
{
    ScriptedPrompts p;
    Tparola_degistir w;
    w.show();
    EXPECT_EQ(w.AktifKullanici->text(), "ADMIN");
    // One answer for each of the two refusals below, queued before the clicks that raise them.
    p.answer(prompt::Ok).answer(prompt::Ok);
    fill(w, "Eski", "yeni", "yeni");  // case counts
    w.ParolaDegistirClick();
    EXPECT_EQ(p.last().text, "\r\nEski parolanız hatalı !");
    EXPECT_TRUE(w.EskiParola->text().isEmpty());
    // The trailing blank alone makes the confirmation differ, so the comparison must not trim. The
    // old password is entered again because the first refusal emptied its field.
    fill(w, "eski", "yeni", "yeni ");
    w.ParolaDegistirClick();
    EXPECT_EQ(p.last().text, "\r\nYeni parola ve parola doğrulaması eşit değil !");
    EXPECT_TRUE(w.YeniParola->text().isEmpty() && w.ParolaDogrula->text().isEmpty());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(PasswordMd5, ParolaOzeti("eski"));
    EXPECT_EQ(stored(), ParolaOzeti("eski"));
}

TEST_F(ParolaDegistir, ChangeStoresDigestAndGlobal)
{
    struct Case { const char *neu; };
    // Both passes share one database: the first goes from "eski" to "yeni Şifre", the second from
    // there to an empty password, which is accepted as well.
    for (const Case &c : {Case{"yeni Şifre"}, Case{""}}) {
        const QString old = PasswordMd5 == ParolaOzeti("eski") ? "eski" : "yeni Şifre";
        Tparola_degistir w;
        w.show();
        fill(w, old, QString::fromUtf8(c.neu), QString::fromUtf8(c.neu));
        w.activateWindow();
        // Qt matches a window's shortcuts only while it is active, so the test waits for that
        // before sending F2.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F2);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(stored(), ParolaOzeti(QString::fromUtf8(c.neu)));
        EXPECT_EQ(PasswordMd5, stored());
    }
}

TEST_F(ParolaDegistir, NoRowUpdatedKeepsTheOldDigest)
{
    // PasswordMd5 still matches "eski", so the old password passes its check and the update itself
    // is reached, where no row has UserID 7.
    CurrentUserId = 7;  // no such user
    ScriptedPrompts p;
    p.answer(prompt::Ok);
    Tparola_degistir w;
    w.show();
    fill(w, "eski", "yeni", "yeni");
    w.ParolaDegistirClick();
    ASSERT_EQ(p.asked().size(), 1u);
    EXPECT_EQ(p.last().kind, prompt::Kind::Error);
    EXPECT_EQ(p.last().caption, "pwdChange");
    EXPECT_EQ(PasswordMd5, ParolaOzeti("eski"));
    // Unlike a refused entry, a failed update closes the window.
    EXPECT_FALSE(w.isVisible());
}
