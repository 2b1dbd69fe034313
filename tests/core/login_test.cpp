// The login: the password digest, the company-code and navigation rules,
// and the window driven on the offscreen platform through its show, its
// refusals and a successful login with the globals it leaves.
#include "core/frm_sifre.h"
#include "core/globals.h"
#include "core/login.h"
#include "login_root.h"
#include "platform/inifile.h"
#include "support/scripted_prompts.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The literals are UTF-8 and become a QString first, so the rows with Turkish letters pass only if
// MD5HexString turns the text into Windows-1254 before hashing. The result is 32 upper-case hex
// digits, and the empty password has a digest as well.
TEST(LoginDigest, KnownVectorsAndTurkishLetters)
{
    const struct {
        const char *text;
        const char *digest;
    } cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        // Windows-1254 bytes: one byte per Turkish letter.
        {"şifre", "D4DD79D98929717F0907E7057938D6B8"},
        {"İstanbul ığüşöç", "0ABBEF19AAE6BC71D355332CB58CBC57"},
        // Blanks are part of the password.
        {"a b ", "C813FA137E8A9AE7FB63FDFEBB472869"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MD5HexString(QString::fromUtf8(c.text)), QString::fromLatin1(c.digest)) << c.text;
}

// A code is appended to DbDir as a folder name, so separators and dots are refused. A leading
// minus and leading zeros are accepted, a lone sign is not. CleanName trims the ends and drops
// every apostrophe.
TEST(LoginRules, CompanyCodesThatMayBecomeFolders)
{
    for (const char *good : {"01", "007", "-5", "1234567890"})
        EXPECT_TRUE(login::IsCompanyCode(QString::fromLatin1(good))) << good;
    for (const char *bad : {"", "..", "../01", "1/2", "abc", " 1", "1.5", "+"})
        EXPECT_FALSE(login::IsCompanyCode(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(login::CleanName(QStringLiteral("  O'Neil'  ")), QStringLiteral("ONeil"));
}

TEST(LoginRules, NavigationJumps)
{
    EXPECT_FALSE(login::NavigationShown(11));
    EXPECT_TRUE(login::NavigationShown(12));
    // Positions count from 0, so 9 is the 10th company and 1 the 2nd. With 12 companies, forward
    // from 1 lands on 9 while forward from 2 only steps to 3, and back from 10 lands on 1 while
    // back from 9 steps to 8. Steps stop at the ends: 0 stays 0 going back, and 4 of 5 stays 4
    // going forward.
    const struct {
        int current, count, back, forward;
    } cases[] = {
        {0, 12, 0, 9},    // before the 3rd: forward jumps to the 10th
        {1, 12, 0, 9},
        {2, 12, 1, 3},
        {10, 12, 1, 11},  // beyond the 10th: back jumps to the 2nd
        {11, 12, 1, 11},  // the last stays the last
        {9, 12, 8, 10},
        {0, 5, 0, 1},     // short lists step one by one
        {4, 5, 3, 4},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(login::NavigationBack(c.current, c.count), c.back) << c.current << "/" << c.count;
        EXPECT_EQ(login::NavigationForward(c.current, c.count), c.forward) << c.current << "/" << c.count;
    }
}

// googletest builds a new fixture for each test, so each starts with its own folder, two users and
// two companies. Both users share one digest, so "gizli" is the right password for either of them.
struct LoginWindow : ::testing::Test {
    LoginRoot root;
    ScriptedPrompts prompts;
    QString digest = MD5HexString(QStringLiteral("gizli"));

    void SetUp() override
    {
        root.exec(QStringLiteral("INSERT INTO sys.UserForms VALUES ('kasa')"));
        // The values follow the column order UserID, UserName, UserPass, Grup, Pasif, Admin. The
        // last one differs between the two users: ayşe is 1, ali is 0.
        root.exec(QStringLiteral("INSERT INTO sys.Users VALUES (1, 'ayşe', ?, null, 0, 1)"), {digest});
        root.exec(QStringLiteral("INSERT INTO sys.Users VALUES (2, 'ali', ?, null, 0, 0)"), {digest});
        root.addCompany(QStringLiteral("01"), QStringLiteral("Birinci A.Ş."));
        root.addCompany(QStringLiteral("02"), QStringLiteral("İkinci Ltd."));
    }

    // The company is a position in the list, not a code: 0 is "01" and 1 is "02". It is set before
    // the key press because Return in the password field starts the login at once.
    void logIn(Tfrmsifre &w, const QString &name, const QString &password, int company)
    {
        w.edtUname->setText(name);
        w.edtUPass->setText(password);
        w.setCurrentCompany(company);
        QTest::keyClick(w.edtUPass, Qt::Key_Return);
    }
};

TEST_F(LoginWindow, SuccessSetsTheGlobalsAndStoresTheName)
{
    Tfrmsifre w;
    w.show();
    // With all six tables present the window opens without a single prompt.
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_FALSE(w.qpnl1->isVisible());
    // This has to stop the test on failure, as the next line dereferences the item of the second
    // row.
    ASSERT_EQ(w.companyCount(), 2);
    EXPECT_EQ(w.grid->item(1, 0)->text(), QStringLiteral("İkinci Ltd."));
    EXPECT_TRUE(QFileInfo::exists(AppDir + QStringLiteral("Ayarlar.ini")));

    // The typed name carries blanks and an apostrophe, yet "ayşe" is what has to match the user
    // row and end up in the globals and the settings file.
    logIn(w, QStringLiteral("  ay'şe "), QStringLiteral("gizli"), 1);
    EXPECT_TRUE(w.klnc_SDR);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(CurrentUserId, 1);
    EXPECT_EQ(CurrentUserName, QStringLiteral("ayşe"));
    EXPECT_EQ(PasswordMd5, digest);
    EXPECT_EQ(CompanyCode, QStringLiteral("02"));
    EXPECT_EQ(CompanyName, QStringLiteral("İkinci Ltd."));
    EXPECT_TRUE(db::session().hasCompany());
    // The fixture creates neither this folder nor the currency file below, only the company folder
    // and its company.db, so both come from the login.
    EXPECT_TRUE(QFileInfo(DbDir + QStringLiteral("cariRes")).isDir());
    EXPECT_TRUE(QFileInfo::exists(DbDir + QStringLiteral("02/currency_format.ini")));
    EXPECT_EQ(IniFile(AppDir + QStringLiteral("Ayarlar.ini")).readString(QStringLiteral("dbs"),
                                                                         QStringLiteral("LUser"), QString()),
              QStringLiteral("ayşe"));

    // The next show starts from the stored name, the focus in the password.
    Tfrmsifre again;
    again.show();
    EXPECT_EQ(again.edtUname->text(), QStringLiteral("ayşe"));
}

// One window goes through all the refusals and then a good login, so a refusal that left it closed
// or half logged in would break the cases after it.
TEST_F(LoginWindow, EachRefusalKeepsTheWindowAndTheFields)
{
    // Two users with the same name and the same digest: the login can't tell them apart and
    // answers as for a wrong password.
    root.exec(QStringLiteral("INSERT INTO sys.Users VALUES (3, 'ikiz', ?, null, 0, 0)"), {digest});
    root.exec(QStringLiteral("INSERT INTO sys.Users VALUES (4, 'ikiz', ?, null, 0, 0)"), {digest});
    // This row lists ali for "01", so position 1, company "02", is refused for him. ayşe has no
    // such row and still gets as far as the folder check.
    root.exec(QStringLiteral("INSERT INTO sys.users2kblg (USERID, KOD) VALUES (2, '01')"));
    // The third company has a row but no folder, which is what the last case runs into.
    root.addCompany(QStringLiteral("03"), QStringLiteral("Klasörsüz"), false);
    const QString wrong = QStringLiteral("Kullanıcı adınız veya Kullanıcı parolanız hatalı!");
    const struct {
        const char *name;
        const char *password;
        int company;
        QString message;
    } cases[] = {
        {"  ", "gizli", 0, QStringLiteral("Kullanıcı adınızı giriniz!")},
        {"ayşe", "Gizli", 0, wrong},
        {"ayşe", "gizli ", 0, wrong},
        {"ikiz", "gizli", 0, wrong},
        {"ali", "gizli", 1, QStringLiteral("\r\nGirmek istediğiniz şirket için yetkiniz YETERSİZ !")},
        {"ayşe", "gizli", 2, QStringLiteral("\r\nDizin bulunamadı !\r\n") + DbDir + QStringLiteral("03")},
    };
    Tfrmsifre w;
    w.show();
    for (const auto &c : cases) {
        // Cleared for each case, so that texts() holds just the message of this attempt.
        prompts.clear();
        prompts.answer(prompt::Ok);
        logIn(w, QString::fromUtf8(c.name), QString::fromUtf8(c.password), c.company);
        EXPECT_EQ(prompts.texts(), QStringList{c.message}) << c.name;
        EXPECT_FALSE(w.klnc_SDR);
        EXPECT_EQ(w.edtUPass->text(), QString::fromUtf8(c.password));
        // The name field ends up trimmed even on a refusal, so two blanks become an empty field,
        // while the password keeps its trailing blank.
        EXPECT_EQ(w.edtUname->text(), QString::fromUtf8(c.name).trimmed());
        // This covers the last two cases too, where name and password were right and only the
        // company was refused.
        EXPECT_TRUE(CompanyCode.isEmpty());
    }
    // The listed company opens for the user it is listed for.
    logIn(w, QStringLiteral("ali"), QStringLiteral("gizli"), 0);
    EXPECT_TRUE(w.klnc_SDR);
    EXPECT_EQ(CompanyCode, QStringLiteral("01"));
}

TEST_F(LoginWindow, KeysMoveTheCompanyAndF12Cancels)
{
    Tfrmsifre w;
    w.show();
    w.setCurrentCompany(0);
    // The keys go to the password field and still move the company, so the user need not leave it.
    // A second Down on the last company stays there.
    QTest::keyClick(w.edtUPass, Qt::Key_Down);
    EXPECT_EQ(w.currentCompany(), 1);
    QTest::keyClick(w.edtUPass, Qt::Key_Down);
    EXPECT_EQ(w.currentCompany(), 1);
    QTest::keyClick(w.edtUPass, Qt::Key_Up);
    EXPECT_EQ(w.currentCompany(), 0);
    // F12 closes the window with klnc_SDR still false, which is what tells a cancel from a login.
    QTest::keyClick(&w, Qt::Key_F12);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.klnc_SDR);
}

TEST_F(LoginWindow, NavigationPanelAboveElevenCompanies)
{
    // SetUp has already added "01" and "02", so this brings the list to 11. The padding gives "03"
    // to "09", then "10" and "11". No folders are needed, as nobody logs in here.
    for (int i = 3; i <= 11; ++i)
        root.addCompany(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Şirket %1").arg(i),
                        false);
    Tfrmsifre w;
    w.show();
    EXPECT_EQ(w.companyCount(), 11);
    EXPECT_FALSE(w.pnlNav->isVisible());
    // The 12th company is added while the window is open, and the panel appears once reopenList
    // has read the table again.
    root.addCompany(QStringLiteral("12"), QStringLiteral("Şirket 12"), false);
    w.reopenList();
    EXPECT_TRUE(w.pnlNav->isVisible());
    w.setCurrentCompany(0);
    // From position 0 of 12 the button has to give the same jump as NavigationForward, to 9.
    QTest::mouseClick(w.pnlNav->findChild<QWidget *>(QStringLiteral("btnNavIleri")), Qt::LeftButton);
    EXPECT_EQ(w.currentCompany(), 9);
}

// A plain TEST, because the LoginWindow fixture always builds its root with all six tables.
TEST(LoginShow, MissingSharedTablesAreReportedAndLoginRefused)
{
    LoginRoot root({QStringLiteral("Kblg"), QStringLiteral("Users"), QStringLiteral("users2kblg")});
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    Tfrmsifre w;
    w.show();
    // The absent tables share one prompt, one line for each, rather than a prompt apiece.
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().kind, prompt::Kind::Error);
    EXPECT_EQ(prompts.last().caption, QStringLiteral("FLErr"));
    EXPECT_EQ(prompts.last().text, DbDir + QStringLiteral("ref_Users.db dosyası bulunamadı\r\n") + DbDir
                                       + QStringLiteral("UserRights.db dosyası bulunamadı\r\n") + DbDir
                                       + QStringLiteral("UserForms.db dosyası bulunamadı\r\n"));
    // Kblg does exist here, but the company list stays closed as long as any of the shared tables
    // is absent.
    EXPECT_FALSE(w.listOpen());
    EXPECT_FALSE(w.qpnl1->isVisible());

    prompts.clear();
    prompts.answer(prompt::Ok);
    w.edtUname->setText(QStringLiteral("ayşe"));
    // The Users table is empty, yet the message is about the closed list, so that check comes
    // before the user is looked up.
    w.logIn();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("\r\nTanımlı Şirketler tablosu kapalı !")});
}

TEST(LoginShow, FirstStartWritesTheSettingsFileAndUsesTheDefaultFormats)
{
    LoginRoot root;
    ScriptedPrompts prompts;
    // Cleared because they are globals an earlier test may have filled, and the defaults checked
    // below would then prove nothing.
    SqlDateFormat.clear();
    DefaultDisplayFormat.clear();
    ASSERT_FALSE(QFileInfo::exists(AppDir + QStringLiteral("Ayarlar.ini")));
    Tfrmsifre w;
    w.show();
    EXPECT_EQ(SqlDateFormat, QStringLiteral("mm.dd.yyyy"));
    EXPECT_EQ(DefaultDisplayFormat, QStringLiteral("#,###0.00"));
    IniFile ini(AppDir + QStringLiteral("Ayarlar.ini"));
    EXPECT_EQ(ini.readString(QStringLiteral("dbs"), QStringLiteral("dbpath"), QString()), QStringLiteral("."));
    EXPECT_EQ(ini.readString(QStringLiteral("BOYUTLAR"), QStringLiteral("DURUM"), QString()),
              QStringLiteral("F$10$1"));

    // The second window finds a settings file with its own date format and colour, and both have
    // to win over the defaults.
    root.folder.writeFile(QStringLiteral("Ayarlar.ini"),
                          "[dbs]\r\nDATEFORMAT=dd.mm.yyyy\r\n[KLST_C]\r\nmyazirenk=clRed\r\n");
    Tfrmsifre second;
    second.show();
    EXPECT_EQ(SqlDateFormat, QStringLiteral("dd.mm.yyyy"));
    auto *giris = second.findChild<QLabel *>(QStringLiteral("btnGiris"));
    ASSERT_TRUE(giris);
    // The Delphi colour name clRed from the file has to arrive in the label's palette as Qt red.
    EXPECT_EQ(giris->palette().color(QPalette::WindowText), QColor(Qt::red));
}

} // namespace
