// The login: the password digest, the company-code and navigation rules,
// and the window driven on the offscreen platform through its show, its
// refusals and a successful login with the globals it leaves.
#include "core/applog.h"
#include "core/ui/company_maintenance_dialogs.h"
#include "core/ui/frm_main.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/ui/frm_sifre.h"
#include "core/ui/frm_yeni_kasa_olustur.h"
#include "core/globals.h"
#include "core/login.h"
#include "core/ui/main_commands.h"
#include "core/schema.h"
#include "core/ui/startup.h"
#include "core/window_registry.h"
#include "core/main_window_closer.h"
#include "platform/db/dataset.h"
#include "platform/inifile.h"
#include "support/company_fixture.h"
#include "support/opened_urls.h"
#include "support/scripted_prompts.h"
#include "support/window_steps.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The comparison is exact text, so the upper-case hex form, the byte encoding and the untrimmed
// input are fixed here along with the hash. LoginWindow fills sys.Users with values from this same
// function.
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

// A code is appended to DbDir to name the company's folder, so it has to be a whole number, with a
// minus sign allowed. A lone sign, a leading blank, a decimal point, a slash or dots are refused.
TEST(LoginRules, CompanyCodesThatMayBecomeFolders)
{
    for (const char *good : {"01", "007", "-5", "1234567890"})
        EXPECT_TRUE(login::IsCompanyCode(QString::fromLatin1(good))) << good;
    for (const char *bad : {"", "..", "../01", "1/2", "abc", " 1", "1.5", "+"})
        EXPECT_FALSE(login::IsCompanyCode(QString::fromLatin1(bad))) << bad;
    // Apostrophes go as well as the outer blanks, wherever they stand in the name.
    EXPECT_EQ(login::CleanName(QStringLiteral("  O'Neil'  ")), QStringLiteral("ONeil"));
}

// Rows count from 0, so the 10th company is row 9 and the 2nd is row 1. Both functions give a row
// inside the list: back from row 0 stays at 0, and forward from the last row stays there.
TEST(LoginRules, NavigationJumps)
{
    EXPECT_FALSE(login::NavigationShown(11));
    EXPECT_TRUE(login::NavigationShown(12));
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

// Clicks one of the window's label buttons and hands the modal dialog it
// opens (nullptr when none opens) to inside; the dialog is then closed.
void clickAndInspect(Tfrmsifre &w, const char *button, const std::function<void(QDialog *)> &inside)
{
    auto *b = w.findChild<LabelButton *>(QString::fromLatin1(button));
    ASSERT_TRUE(b) << button;
    bool opened = false;
    QTimer look;
    look.setSingleShot(true);
    // The click below runs its handler at once, so this zero timer goes off only if the handler
    // enters an event loop, as a modal dialog's exec does. That is the moment when the dialog can
    // be looked at.
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // The login window may be the active modal widget itself. It does not count as an opened
        // dialog, so inside then gets nullptr after the click.
        if (!d || d == &w)
            return;
        opened = true;
        inside(d);
        // inside may have closed the dialog already. One that is still open has to be rejected
        // here, since the emit below returns only when the dialog's loop ends.
        if (d->isVisible())
            d->reject();
    });
    look.start(0);
    emit b->clicked();
    // A timer that has not gone off must not do so while inside(nullptr) runs, where it could call
    // inside a second time.
    look.stop();
    if (!opened)
        inside(nullptr);
}

// Two users with the same password and two companies, on a data root of its own for each test. The
// members are built in order: root needs folder, and SetUp needs digest. Prompts are answered from
// a script, so a test queues the answers it expects the window to ask for and then checks what was
// asked.
struct LoginWindow : ::testing::Test {
    ProgramFolder folder;
    CompanyFixture root{folder, {.dataRootOnly = true}};
    ScriptedPrompts prompts;
    QString digest = MD5HexString(QStringLiteral("gizli"));

    void SetUp() override
    {
        ASSERT_TRUE(root.ok()) << root.error().toStdString();
        // The two users differ in the last column, 1 for ayşe and 0 for ali. In the tests below
        // ayşe enters company 02 without a users2kblg row, while ali, who has a row for 01 only,
        // is refused there.
        root.exec(QStringLiteral("INSERT INTO sys.Users VALUES (1, 'ayşe', ?, null, 0, 1)"), {digest});
        root.exec(QStringLiteral("INSERT INTO sys.Users VALUES (2, 'ali', ?, null, 0, 0)"), {digest});
        root.addCompany(QStringLiteral("01"), QStringLiteral("Birinci A.Ş."));
        root.addCompany(QStringLiteral("02"), QStringLiteral("İkinci Ltd."));
    }

    // Fills the fields, chooses the company and presses Enter in the password field. The company
    // is a row of the list and not a code: row 1 is company "02". The key is sent straight to the
    // field, so the window need not be active.
    void logIn(Tfrmsifre &w, const QString &name, const QString &password, int company)
    {
        w.edtUname->setText(name);
        w.edtUPass->setText(password);
        w.setCurrentCompany(company);
        QTest::keyClick(w.edtUPass, Qt::Key_Return);
    }
};

// Each read of the login is made to fail on its own by renaming its table away. The caption of the
// error names the step, and neither klnc_SDR nor CompanyCode may be set by a login that stopped
// halfway.
TEST_F(LoginWindow, AFailedReadStopsTheLoginWithItsStep)
{
    root.exec(QStringLiteral("INSERT INTO sys.users2kblg (USERID, KOD) VALUES (1, '01')"));
    Tfrmsifre w;
    w.show();
    const struct {
        const char *table;
        const char *step;
    } cases[] = {{"Users", "CheckUsr"}, {"users2kblg", "SKBLG"}};
    for (const auto &c : cases) {
        const QString table = QString::fromLatin1(c.table);
        root.exec(QStringLiteral("ALTER TABLE sys.%1 RENAME TO %1X").arg(table));
        // The record is emptied and one Ok queued for each case, so a size of 1 below means
        // exactly one prompt from this login.
        prompts.clear();
        prompts.answer(prompt::Ok);
        logIn(w, QStringLiteral("ayşe"), QStringLiteral("gizli"), 0);
        ASSERT_EQ(prompts.asked().size(), 1u) << c.step;
        EXPECT_EQ(prompts.last().kind, prompt::Kind::Error) << c.step;
        EXPECT_EQ(prompts.last().caption, QString::fromLatin1(c.step));
        EXPECT_FALSE(w.klnc_SDR) << c.step;
        EXPECT_TRUE(CompanyCode.isEmpty()) << c.step;
        // The table gets its name back before the next case, so that only one read fails at a time
        // and the login after the loop finds both tables.
        root.exec(QStringLiteral("ALTER TABLE sys.%1X RENAME TO %1").arg(table));
    }
    // The same window with the same input now gets through, so a failed read leaves nothing behind
    // that blocks a second try.
    logIn(w, QStringLiteral("ayşe"), QStringLiteral("gizli"), 0);
    EXPECT_TRUE(w.klnc_SDR);
}

TEST_F(LoginWindow, SuccessSetsTheGlobalsAndStoresTheName)
{
    Tfrmsifre w;
    w.show();
    EXPECT_TRUE(prompts.asked().empty());
    // qpnl1 is the first-run panel. With users and companies present it stays hidden; the
    // LoginStart test sees it offered in a fresh program folder.
    EXPECT_FALSE(w.qpnl1->isVisible());
    ASSERT_EQ(w.companyCount(), 2);
    EXPECT_EQ(w.grid->item(1, 0)->text(), QStringLiteral("İkinci Ltd."));
    // The settings file is there as soon as the window has been shown, before anyone logs in.
    EXPECT_TRUE(QFileInfo::exists(AppDir + QStringLiteral("Ayarlar.ini")));

    // The typed name carries blanks and an apostrophe, and both the globals and the stored LUser
    // hold the cleaned "ayşe". Row 1 gives company 02.
    logIn(w, QStringLiteral("  ay'şe "), QStringLiteral("gizli"), 1);
    EXPECT_TRUE(w.klnc_SDR);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(CurrentUserId, 1);
    EXPECT_EQ(CurrentUserName, QStringLiteral("ayşe"));
    EXPECT_EQ(PasswordMd5, digest);
    EXPECT_EQ(CompanyCode, QStringLiteral("02"));
    EXPECT_EQ(CompanyName, QStringLiteral("İkinci Ltd."));
    EXPECT_TRUE(db::session().hasCompany());
    // cariRes lies directly under DbDir and is shared by the companies, whereas
    // currency_format.ini lies in the folder of the company that was entered.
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

// The two files are written at different moments, the settings file at the show and the currency
// file at the login. Each failure gives one message with the file's path, and neither stops the
// user.
TEST_F(LoginWindow, SettingsFilesThatCannotBeWrittenAreReported)
{
    // A folder holds each file's name, so that neither can be written.
    QDir().mkpath(AppDir + QStringLiteral("Ayarlar.ini"));
    // mkpath cannot make a folder where a plain file has the name, so the file has to go first.
    QFile::remove(DbDir + QStringLiteral("01/currency_format.ini"));  // the company's creation wrote it
    QDir().mkpath(DbDir + QStringLiteral("01/currency_format.ini"));
    prompts.answer(prompt::Ok);
    Tfrmsifre w;
    w.show();
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().caption, QStringLiteral("Dikkat"));
    EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("\r\nVarsayılan ayar dosyası yazılamadı")))
        << prompts.last().text.toStdString();
    EXPECT_TRUE(prompts.last().text.contains(AppDir + QStringLiteral("Ayarlar.ini")));

    // The record is not cleared in between, so the second message brings the count to 2 and is the
    // one last() returns.
    prompts.answer(prompt::Ok);
    logIn(w, QStringLiteral("ayşe"), QStringLiteral("gizli"), 0);
    EXPECT_TRUE(w.klnc_SDR);  // the login goes on, the user knows why amounts look bare
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("\r\nPara birimi biçim dosyası yazılamadı")))
        << prompts.last().text.toStdString();
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("01/currency_format.ini")));
}

// Follows a number format from the settings file through the show and the login to the text of a
// dataset column.
TEST_F(LoginWindow, TheSettingsDisplayFormatReachesDatasetAmounts)
{
    // The first window is there only to have the file written with its defaults, so that a single
    // key can be changed in it before the second window reads it.
    Tfrmsifre first;
    first.show();  // writes the settings file
    first.close();
    IniFile(AppDir + QStringLiteral("Ayarlar.ini"))
        .writeString(QStringLiteral("dbs"), QStringLiteral("DEF_DIS_FOR"),
                     QStringLiteral("#,##0.000"));
    Tfrmsifre w;
    w.show();
    // The default mask belongs to Dataset as a whole and outlives this test. The guard puts it
    // back even when an ASSERT below leaves the function early.
    const auto restore =
        qScopeGuard([] { db::Dataset::setDefaultFloatMask(QStringLiteral("#,###0.00")); });
    logIn(w, QStringLiteral("ayşe"), QStringLiteral("gizli"), 0);
    ASSERT_TRUE(w.klnc_SDR);

    db::Dataset ds;
    ds.setSql(QStringLiteral("SELECT 1234.5 AS TUTAR"));
    // An empty mask for the column lets the default one apply. With "#,##0.000" the value 1234.5
    // becomes 1.234,500, with three decimals, a point between thousands and a comma before the
    // decimals.
    ds.setColumnFormat(QStringLiteral("TUTAR"), {db::ColumnKind::Float, QString()});
    ASSERT_TRUE(ds.open());
    EXPECT_EQ(ds.displayText(0, QStringLiteral("TUTAR")), QStringLiteral("1.234,500"));
}

TEST_F(LoginWindow, EachRefusalKeepsTheWindowAndTheFields)
{
    // Two users share both name and password, so even the right password does not single out one
    // of them, and the login is refused with the same text as a wrong password.
    root.exec(QStringLiteral("INSERT INTO sys.Users VALUES (3, 'ikiz', ?, null, 0, 0)"), {digest});
    root.exec(QStringLiteral("INSERT INTO sys.Users VALUES (4, 'ikiz', ?, null, 0, 0)"), {digest});
    root.exec(QStringLiteral("INSERT INTO sys.users2kblg (USERID, KOD) VALUES (2, '01')"));
    // The false leaves the company listed, as row 2, without a folder on disk. The last case needs
    // it for its message about DbDir and "03".
    root.addCompany(QStringLiteral("03"), QStringLiteral("Klasörsüz"), false);
    const QString wrong = QStringLiteral("Kullanıcı adınız veya Kullanıcı parolanız hatalı!");
    // The number in each case is the row of the company. Passwords have to match exactly: "Gizli"
    // differs in one capital and "gizli " in a trailing blank, and both get the general message
    // that does not say which of the two fields was wrong.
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
        prompts.clear();
        prompts.answer(prompt::Ok);
        logIn(w, QString::fromUtf8(c.name), QString::fromUtf8(c.password), c.company);
        EXPECT_EQ(prompts.texts(), QStringList{c.message}) << c.name;
        EXPECT_FALSE(w.klnc_SDR);
        // The password stays as typed, trailing blank included, but the name comes back trimmed:
        // the case with two blanks leaves an empty name field.
        EXPECT_EQ(w.edtUPass->text(), QString::fromUtf8(c.password));
        EXPECT_EQ(w.edtUname->text(), QString::fromUtf8(c.name).trimmed());
        EXPECT_TRUE(CompanyCode.isEmpty());
    }
    // The listed company opens for the user it is listed for.
    logIn(w, QStringLiteral("ali"), QStringLiteral("gizli"), 0);
    // The window has gone through six refusals by now, so this login also shows that none of them
    // left it in a state that blocks the right input.
    EXPECT_TRUE(w.klnc_SDR);
    EXPECT_EQ(CompanyCode, QStringLiteral("01"));
}

// Enter in a field logs in and nothing more: after a refusal the keyboard is
// still in the field, and after a wrong password the refused one is
// selected, so the right one typed at once replaces it.
TEST_F(LoginWindow, AfterARefusalTheKeyboardStaysInTheField)
{
    Tfrmsifre w;
    // The keys below go to whichever widget has the focus, so the window must be active and not
    // merely visible.
    ASSERT_TRUE(showActive(w));
    // Two answers for two refusals, the missing password and the wrong one. The third try must
    // succeed without asking anything.
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    w.setCurrentCompany(0);
    w.edtUname->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ali"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // no password yet: refused
    ASSERT_EQ(QApplication::focusWidget(), w.edtUname);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("yanlis"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.edtUPass);
    EXPECT_EQ(w.edtUPass->selectedText(), QStringLiteral("yanlis"));
    // Nothing clears the field here. Without the selection the new text would be added to the old
    // one, giving "yanlisgizli", and the login would be refused again.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("gizli"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(prompts.asked().size(), 2u);
    EXPECT_TRUE(w.klnc_SDR);
    EXPECT_EQ(CompanyCode, QStringLiteral("01"));
}

// The arrow keys are pressed in the password field and still move the choice in the company list.
// With two companies the second Down stays on row 1, so the list does not wrap round.
TEST_F(LoginWindow, KeysMoveTheCompanyAndF12Cancels)
{
    Tfrmsifre w;
    w.show();
    w.setCurrentCompany(0);
    QTest::keyClick(w.edtUPass, Qt::Key_Down);
    EXPECT_EQ(w.currentCompany(), 1);
    QTest::keyClick(w.edtUPass, Qt::Key_Down);
    EXPECT_EQ(w.currentCompany(), 1);
    QTest::keyClick(w.edtUPass, Qt::Key_Up);
    EXPECT_EQ(w.currentCompany(), 0);
    // Enter in the name field logs in as well.
    w.edtUname->setText(QStringLiteral("ayşe"));
    w.edtUPass->setText(QStringLiteral("yanlış"));
    prompts.answer(prompt::Ok);
    QTest::keyClick(w.edtUname, Qt::Key_Return);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Kullanıcı adınız veya Kullanıcı parolanız hatalı!")});
    // A successful login hides the window too, so klnc_SDR is what tells a cancel from a login.
    QTest::keyClick(&w, Qt::Key_F12);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.klnc_SDR);
}

// Each company button must hand the chosen company's code on to its dialog. Row 1 is chosen
// throughout, since row 0 would also pass if the window ignored the choice and took the first
// company.
TEST_F(LoginWindow, CompanyButtonsOpenTheirDialogsOnTheChosenCompany)
{
    Tfrmsifre w;
    w.show();
    w.setCurrentCompany(1);

    clickAndInspect(w, "btnSirketIsimDegistir", [](QDialog *d) {
        auto *rename = qobject_cast<Tkasa_isim_degistir *>(d);
        ASSERT_TRUE(rename);
        EXPECT_EQ(rename->tkasano, QStringLiteral("02"));
        EXPECT_EQ(rename->AktifSirket->text(), QStringLiteral("İkinci Ltd."));
        // Apostrophes in a company name must survive the write to the database; user names lose
        // theirs, company names do not.
        rename->YeniSirketAdi->setText(QStringLiteral("Yeni 'Ad'"));
        rename->KaydetClick();
    });
    // The list is read again after the rename, from its first company.
    EXPECT_EQ(w.grid->item(1, 0)->text(), QStringLiteral("Yeni 'Ad'"));
    EXPECT_EQ(w.currentCompany(), 0);
    // The list went back to row 0 when it was read again. Without this line the next dialog would
    // get company 01.
    w.setCurrentCompany(1);

    // The checks only look at the dialog, and clickAndInspect then rejects it, so nothing is
    // deleted and company 02 is still there for the next button.
    clickAndInspect(w, "btnSirketSil", [this](QDialog *d) {
        auto *erase = qobject_cast<Tkasa_kasasil *>(d);
        ASSERT_TRUE(erase);
        EXPECT_EQ(erase->tkasano, QStringLiteral("02"));
        // Nobody has logged in through this window and its password field was not filled, yet the
        // dialog receives the user's name and the digest as stored in sys.Users.
        EXPECT_EQ(erase->tadminname, QStringLiteral("ayşe"));
        EXPECT_EQ(erase->tadminpass, digest);
        EXPECT_EQ(erase->SilinecekSirket->text(), QStringLiteral("Yeni 'Ad'"));
    });
    w.setCurrentCompany(1);
    clickAndInspect(w, "btnTabloBakimi", [](QDialog *d) {
        auto *pack = qobject_cast<Tkasa_bakim_yap *>(d);
        ASSERT_TRUE(pack);
        EXPECT_EQ(pack->tkasano, QStringLiteral("02"));
    });
    clickAndInspect(w, "btnYeniSirket",
                    [](QDialog *d) { EXPECT_TRUE(qobject_cast<Tyeni_kasa_olustur *>(d)); });
    clickAndInspect(w, "btnAyarlar", [](QDialog *d) { EXPECT_TRUE(qobject_cast<Tkasa_diger_ayarlar *>(d)); });
    // None of the dialogs opened so far may have asked or reported anything. The check stands
    // before the copy, which does use prompts.
    EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(QLatin1Char('|')).toStdString();

    // The program folder is copied into the folder the user picks.
    QTemporaryDir target;
    // The first answer is the folder to copy into, the second confirms the closing message. The
    // folder question goes through the prompts, so no dialog is seen below.
    prompts.answerText(target.path()).answer(prompt::Ok);
    clickAndInspect(w, "btnKopyaOlustur", [](QDialog *d) { EXPECT_FALSE(d); });
    EXPECT_EQ(prompts.last().text, QStringLiteral("\r\nİşlem tamamlandı."));
    // The copy lands in a subfolder that has the program folder's own name and not in the picked
    // folder itself.
    EXPECT_TRUE(QFileInfo::exists(target.path() + QLatin1Char('/') + QDir(AppDir).dirName()
                                  + QStringLiteral("/dbs/system.db")));
}

// The three groups share one place in the window. The one in view has its first label at x 280,
// the others wait at 458, and sliding a group in sends the current one out.
TEST_F(LoginWindow, GroupsOutOfViewAreClippedAndSlideIn)
{
    Tfrmsifre w;
    w.show();
    // Positions are those of each group's first label.
    auto left = [&w](const QWidget *group) {
        // The position is taken in window coordinates, so it comes out the same whether the group
        // itself or a parent of it is moved. Only direct children are searched, which keeps a
        // label nested deeper from being measured.
        return group->findChild<LabelButton *>(QString(), Qt::FindDirectChildrenOnly)->mapTo(&w, QPoint(0, 0)).x();
    };
    EXPECT_EQ(left(w.grpMain), 280);
    for (const QWidget *group : {w.grpCompany, w.grpOther}) {
        EXPECT_EQ(left(group), 458);
        // A group out of view is not hidden but cut off by its parent, so the test asks for the
        // region that is really painted.
        EXPECT_TRUE(group->visibleRegion().isEmpty()) << group->objectName().toStdString();
    }
    // The positions are checked as soon as slideTo returns, so the slide must have ended by then.
    w.slideTo(w.grpCompany);
    EXPECT_EQ(left(w.grpCompany), 280);
    EXPECT_FALSE(w.grpCompany->visibleRegion().isEmpty());
    EXPECT_EQ(left(w.grpMain), 458);
    EXPECT_TRUE(w.grpMain->visibleRegion().isEmpty());
    // The back button opens no dialog, hence the nullptr; its whole effect is to bring the main
    // group back.
    clickAndInspect(w, "btnGeriDon1", [](QDialog *d) { EXPECT_FALSE(d); });
    EXPECT_EQ(left(w.grpMain), 280);
    EXPECT_TRUE(w.grpCompany->visibleRegion().isEmpty());
}

// The program folder of the test holds neither program. Each button must say which file it missed
// and open no dialog, and texts() collects both messages in the order of the clicks.
TEST_F(LoginWindow, MissingOutsideProgramsAreReported)
{
    Tfrmsifre w;
    w.show();
    for (const char *button : {"btnKullaniciIslemleri", "btnHakkinda"}) {
        prompts.answer(prompt::Ok);
        clickAndInspect(w, button, [button](QDialog *d) { EXPECT_FALSE(d) << button; });
    }
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("\r\nDosya bulunamadı.\r\n\r\nMeltu.exe"),
                                            QStringLiteral("\r\nDosya bulunamadı.\r\n\r\nSarvo.exe")}));
}

TEST_F(LoginWindow, HelpItemsOpenTheMainWindowsPagesInTheBrowser)
{
    Tfrmsifre w;
    w.show();
    // Has to exist before the first click, so that the pages are recorded from the start.
    OpenedUrls browser;
    w.findChild<QPushButton *>(QStringLiteral("btnSurum"))->click();
    w.findChild<QPushButton *>(QStringLiteral("btnIletisim"))->click();
    for (QAction *a : w.popup->actions())
        if (a->text() == QStringLiteral("Online Yardım") || a->text().startsWith(QStringLiteral("Yazılımın Network")))
            a->trigger();
    // The two button pages come first, in the order of the clicks. The menu pages follow in the
    // order of the popup's actions, so that order is checked too.
    EXPECT_EQ(browser.urls, (QList<QUrl>{UreticiSayfasi(QStringLiteral("SrmYenilikleri1")),
                                         UreticiSayfasi(QStringLiteral("BirsteimnerimSorunumvar1")),
                                         UreticiSayfasi(QStringLiteral("s1")),
                                         UreticiSayfasi(QStringLiteral("Onlineyardm1"))}));
}

TEST_F(LoginWindow, TheLogViewerShowsTheChosenLogFromTheProgramFolder)
{
    const QDateTime when(QDate(2026, 3, 14), QTime(9, 30));
    // The entry is written with a fixed time, so fileNameFor gives the name of the very file it
    // went to, whatever day the test runs.
    ASSERT_TRUE(applog::writeAt(when, QStringLiteral("Şirket silindi")));
    Tfrmsifre w;
    w.show();
    // Answers the file question of the viewer with the bare file name; the question itself must
    // start in the AppLogs folder, as checked below.
    prompts.answerText(applog::fileNameFor(when));
    QString shown, caption;
    // trigger below does not return while the viewer is open. This timer fires inside the viewer's
    // loop, copies the title and the text out, and closes it; the copies are checked afterwards
    // because the viewer may be gone by then.
    QTimer::singleShot(0, [&] {
        auto *viewer = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!viewer || viewer == &w)
            return;
        caption = viewer->windowTitle();
        if (auto *memo = viewer->findChild<QPlainTextEdit *>())
            shown = memo->toPlainText();
        viewer->reject();
    });
    for (QAction *a : w.popup->actions())
        if (a->text() == QStringLiteral("LOG Göster"))
            a->trigger();
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().kind, prompt::Kind::OpenFile);
    EXPECT_EQ(prompts.last().value, AppDir + QStringLiteral("AppLogs"));
    EXPECT_EQ(caption, QStringLiteral("Log Gösterici"));
    EXPECT_TRUE(shown.contains(QStringLiteral("Mesaj:Şirket silindi"))) << shown.toStdString();
    EXPECT_TRUE(QFileInfo::exists(AppDir + QStringLiteral("tlog.txt")));
}

TEST_F(LoginWindow, ACodeThatIsNoNumberNeverBecomesAFolderToWorkOn)
{
    // The data root's own parent must never be zipped, packed or deleted.
    root.exec(QStringLiteral("INSERT INTO sys.Kblg (KOD, AD) VALUES ('..', 'Kötü')"));
    Tfrmsifre w;
    w.show();
    // The code ".." comes ahead of "01" in the list, so the added company is found in row 0
    // although it was inserted last.
    ASSERT_EQ(w.grid->item(0, 0)->text(), QStringLiteral("Kötü"));
    w.setCurrentCompany(0);
    // DbDir followed by ".." does exist on disk, so a mere check for the folder would let it pass.
    // The refusal has to come from the form of the code, even though its text is the one for a
    // missing folder.
    const QString refusal = QStringLiteral("\r\nDizin bulunamadı !\r\n") + DbDir + QStringLiteral("..");
    for (const char *button : {"btnSirketSil", "btnTabloBakimi", "btnYedekle"}) {
        prompts.clear();
        prompts.answer(prompt::Ok);
        clickAndInspect(w, button, [button](QDialog *d) { EXPECT_FALSE(d) << button; });
        EXPECT_EQ(prompts.texts(), QStringList{refusal}) << button;
    }
    EXPECT_TRUE(QFileInfo(DbDir).isDir());
}

TEST_F(LoginWindow, NavigationPanelAboveElevenCompanies)
{
    // Adds 03 to 11 to the two companies of the fixture, which makes 11, the highest count without
    // the panel. They are only listed and get no folders, as none of them is entered.
    for (int i = 3; i <= 11; ++i)
        root.addCompany(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Şirket %1").arg(i),
                        false);
    Tfrmsifre w;
    w.show();
    EXPECT_EQ(w.companyCount(), 11);
    EXPECT_FALSE(w.pnlNav->isVisible());
    root.addCompany(QStringLiteral("12"), QStringLiteral("Şirket 12"), false);
    // A company added behind the window's back shows only after the list is read again, and that
    // is also when the panel is shown or hidden.
    w.reopenList();
    EXPECT_TRUE(w.pnlNav->isVisible());
    w.setCurrentCompany(0);
    // From row 0 of 12 the forward arrow jumps to row 9, as NavigationForward(0, 12) says.
    QTest::mouseClick(w.pnlNav->findChild<QWidget *>(QStringLiteral("btnNavIleri")), Qt::LeftButton);
    EXPECT_EQ(w.currentCompany(), 9);

    // Enter logs in and nothing else: the arrows are no default buttons, so
    // a refused login leaves the chosen company where it was.
    prompts.answer(prompt::Ok);
    logIn(w, QStringLiteral("ayşe"), QStringLiteral("yanlış"), 5);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Kullanıcı adınız veya Kullanıcı parolanız hatalı!")});
    EXPECT_EQ(w.currentCompany(), 5);
}

TEST(LoginShow, MissingSharedTablesAreReportedAndLoginRefused)
{
    ProgramFolder folder;
    CompanyFixture root{folder, {.dataRootOnly = true}};
    // A data root that lost three of its shared tables.
    for (const char *table : {"ref_Users", "UserRights", "UserForms"})
        root.exec(QStringLiteral("DROP TABLE sys.%1").arg(QString::fromLatin1(table)));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    Tfrmsifre w;
    w.show();
    // Three tables are gone but there is one message, with a line for each of them. Kblg and Users
    // are still there and must not be named.
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().kind, prompt::Kind::Error);
    EXPECT_EQ(prompts.last().caption, QStringLiteral("FLErr"));
    EXPECT_EQ(prompts.last().text, DbDir + QStringLiteral("ref_Users.db dosyası bulunamadı\r\n") + DbDir
                                       + QStringLiteral("UserRights.db dosyası bulunamadı\r\n") + DbDir
                                       + QStringLiteral("UserForms.db dosyası bulunamadı\r\n"));
    EXPECT_FALSE(w.listOpen());
    // A list that could not be opened is not the same as an empty one, so the first-run panel is
    // not offered.
    EXPECT_FALSE(w.qpnl1->isVisible());

    prompts.clear();
    prompts.answer(prompt::Ok);
    w.edtUname->setText(QStringLiteral("ayşe"));
    // The password is still empty, and that alone would be refused. The message about the closed
    // list shows that this check comes first.
    w.logIn();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("\r\nTanımlı Şirketler tablosu kapalı !")});

    // Company work refuses without a list, each with its own message.
    const struct {
        const char *button;
        QString message;
    } cases[] = {
        {"btnYeniSirket", QStringLiteral("\r\nTanımlı Şirketler tablosu kapalı !")},
        {"btnSirketIsimDegistir", QStringLiteral("\r\nTanımlı Şirketler tablosu kapalı !")},
        {"btnSirketSil", QStringLiteral("\r\nTanımlı Şirketler tablosu kapalı !")},
        {"btnTabloBakimi", QStringLiteral("\r\nTanımlı Şirketler tablosu kapalı !")},
        {"btnYedekle", QStringLiteral("\r\nTanımlı şirket yok !")},
    };
    for (const auto &c : cases) {
        prompts.clear();
        prompts.answer(prompt::Ok);
        clickAndInspect(w, c.button, [&c](QDialog *d) { EXPECT_FALSE(d) << c.button; });
        EXPECT_EQ(prompts.texts(), QStringList{c.message}) << c.button;
    }

    // Without a data-root setting every table is missing, and so is the root.
    const QString dataRoot = DbDir;
    // DbDir is a global that later tests use as well, so it is put back however this test ends.
    const auto restore = qScopeGuard([&dataRoot] { DbDir = dataRoot; });
    DbDir.clear();
    // With DbDir empty the file names stand without a folder before them. All five tables are
    // listed in a fixed order, and the missing root has its own line at the end.
    EXPECT_EQ(login::RootTableReport(),
              QStringLiteral("Kblg.db dosyası bulunamadı\r\nUsers.db dosyası bulunamadı\r\n"
                             "ref_Users.db dosyası bulunamadı\r\nUserRights.db dosyası bulunamadı\r\n"
                             "UserForms.db dosyası bulunamadı\r\nVeri tabanı dizini bulunamadı\r\n"));
}

TEST(LoginShow, AnUnreadableCompanyListIsReportedOnceTheWaitWindowHasGone)
{
    ProgramFolder folder;
    CompanyFixture root{folder, {.dataRootOnly = true}};
    // A company list without its name column cannot be read.
    root.exec(QStringLiteral("DROP TABLE sys.Kblg"));
    root.exec(QStringLiteral("CREATE TABLE sys.Kblg (KOD VARCHAR(10))"));
    // Looks at the wait window at the very moment of each prompt and remembers if it was ever
    // visible. A look after the show would prove nothing, since the window could have been hidden
    // only after the message. The using line keeps the queueing answer(prompt::Ok) callable, which
    // the override would otherwise hide.
    struct WaitAtPrompts : ScriptedPrompts {
        bool waitShown = false;
        prompt::Answer answer(const prompt::Request &request) override
        {
            waitShown = waitShown || busyWindow()->isVisible();
            return ScriptedPrompts::answer(request);
        }
        using ScriptedPrompts::answer;
    } prompts;
    prompts.answer(prompt::Ok);
    Tfrmsifre w;
    w.show();
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().caption, QStringLiteral("TSRF.Open"));
    // Only the end of the text is checked: the data root on a line of its own, after the
    // description of the error.
    EXPECT_TRUE(prompts.last().text.endsWith(QStringLiteral("\r\n") + DbDir)) << prompts.last().text.toStdString();
    EXPECT_FALSE(prompts.waitShown);
    EXPECT_FALSE(w.listOpen());
    EXPECT_FALSE(w.qpnl1->isVisible());
}

TEST(LoginShow, FirstStartWritesTheSettingsFileAndUsesTheDefaultFormats)
{
    ProgramFolder folder;
    CompanyFixture root{folder, {.dataRootOnly = true}};
    ScriptedPrompts prompts;
    // These globals may still hold the values of an earlier test. They are emptied so that the
    // formats found below can only come from this show.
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
    EXPECT_EQ(ini.readString(QStringLiteral("CEK_AYARLARI"), QStringLiteral("RENK_DURUMU"), QString()),
              QStringLiteral("0"));
    // The login's work tables are there, empty.
    for (const char *table : {"banka_ozet", "pers_ozetrapor", "pers_oto_kayit"})
        EXPECT_EQ(root.value(QStringLiteral("SELECT count(*) FROM work.%1").arg(QString::fromLatin1(table))),
                  QVariant(0))
            << table;

    // A leftover row, to see that the second show empties the table and does not merely create it
    // when it is missing.
    root.exec(QStringLiteral("INSERT INTO work.banka_ozet (BANKA) VALUES ('eski')"));
    // Replaces the whole file, so the second window finds a date format and a text colour that
    // differ from the defaults, and must take both from here.
    folder.writeFile(QStringLiteral("Ayarlar.ini"),
                          "[dbs]\r\nDATEFORMAT=dd.mm.yyyy\r\n[KLST_C]\r\nmyazirenk=clRed\r\n");
    Tfrmsifre second;
    second.show();
    EXPECT_EQ(SqlDateFormat, QStringLiteral("dd.mm.yyyy"));
    auto *giris = second.findChild<QLabel *>(QStringLiteral("btnGiris"));
    ASSERT_TRUE(giris);
    EXPECT_EQ(giris->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::red));
    // Every show starts the work tables empty again.
    EXPECT_EQ(root.value(QStringLiteral("SELECT count(*) FROM work.banka_ozet")), QVariant(0));
}

// A picture in the interface folder decides both the size and the outline of the window.
TEST(LoginShow, ThePictureShapesTheWindowAndWhiteIsCutAway)
{
    ProgramFolder folder;
    CompanyFixture root{folder, {.dataRootOnly = true}};
    ScriptedPrompts prompts;
    // The picture has no alpha channel, so the cut can come only from the white colour. The white
    // corner covers 0 to 9 in both directions: (3,3) lies in it and falls out of the mask, while
    // (100,50) in the middle stays.
    QImage shape(200, 100, QImage::Format_RGB32);
    shape.fill(qRgb(90, 60, 160));
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            shape.setPixel(x, y, qRgb(255, 255, 255));
    // Saving a picture does not create its folder, so it is made first.
    QDir().mkpath(AppDir + QStringLiteral("interface"));
    ASSERT_TRUE(shape.save(AppDir + QStringLiteral("interface/rx.BMP"), "BMP"));
    Tfrmsifre w;
    w.show();
    EXPECT_EQ(w.size(), QSize(200, 100));
    EXPECT_FALSE(w.mask().contains(QPoint(3, 3)));
    EXPECT_TRUE(w.mask().contains(QPoint(100, 50)));

    // Without the picture the window stays a plain one.
    QFile::remove(AppDir + QStringLiteral("interface/rx.BMP"));
    Tfrmsifre plain;
    plain.show();
    EXPECT_TRUE(plain.mask().isEmpty());
}

TEST(LoginStart, AFreshProgramFolderOffersTheFirstRunThenLogsInToTheMainWindow)
{
    // The program folder as the build makes it: the shared database only.
    QTemporaryDir locks;
    ProgramFolder folder;
    // Without a settings file and with an empty shared database the start is a true first run,
    // with no company and no user yet.
    QFile::remove(folder.file(QStringLiteral("Ayarlar.ini")));
    ASSERT_EQ(schema::WriteSystemDb(folder.file(QStringLiteral("dbs/system.db"))), schema::SystemDbResult::Created);
    ScriptedPrompts prompts;
    WindowRegistry &registry = WindowRegistry::instance();
    registerCoreWindows();

    bool panelOffered = false;
    QTimer driver;
    // startup::Run below blocks until the program ends, so the login window has to be worked from
    // a timer. When it will appear is not known, so the timer looks every 10 ms and does nothing
    // until it is visible.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto *w = qobject_cast<Tfrmsifre *>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        // Stopped before the clicks: they may run an event loop of their own, in which the timer
        // would start filling the window a second time.
        driver.stop();
        panelOffered = w->qpnl1->isVisible();
        w->qsno->setText(QStringLiteral("1"));
        w->qsadi->setText(QStringLiteral("İlk Şirket"));
        w->qkadi->setText(QStringLiteral("yönetici"));
        w->qparola->setText(QStringLiteral("gizli"));
        w->qparola2->setText(QStringLiteral("gizli"));
        // This creates the first company and its user. Only the password is typed afterwards, so
        // the setup must have left the new user's name and company chosen for the login.
        QTest::mouseClick(w->btnTamam, Qt::LeftButton);
        w->edtUPass->setText(QStringLiteral("gizli"));
        QTest::keyClick(w->edtUPass, Qt::Key_Return);
    });
    driver.start(10);
    // Closes the main window once it comes up. Without it Run would not return, so it has to be in
    // place before the call.
    MainWindowCloser closer;

    EXPECT_EQ(startup::Run(*qApp, {folder.path(), locks.path()}), 0);
    driver.stop();
    closer.stop();
    // Run and registerCoreWindows changed state that the whole test process shares: the login
    // window, the registered windows and the application's quit setting. It is put back here for
    // the tests that follow.
    startup::setLoginWindow({});
    for (const QString &name : {"Terror_form", "Tislem_yapiliyordurlan2", "Tstyle_list1", "Tkayit_sayi_kontrol",
                                "Tmain_form", "Tcikiss", "Tekran_kilit"})
        registry.remove(name);
    QApplication::setQuitOnLastWindowClosed(true);

    EXPECT_TRUE(panelOffered);
    EXPECT_EQ(CompanyCode, QStringLiteral("1"));
    EXPECT_EQ(CurrentUserName, QStringLiteral("yönetici"));
    EXPECT_EQ(closer.mainTitle, AnaPencereBasligi());
    // The code is used as typed, so company "1" gets the folder "1" and not "01".
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("dbs/1/company.db"))));
    EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
    // The login left its globals set. Other tests expect an empty CompanyCode before they start,
    // so they are cleared by hand.
    CurrentUserId = -1;
    CurrentUserName.clear();
    CompanyCode.clear();
    CompanyName.clear();
    PasswordMd5.clear();
}

} // namespace
