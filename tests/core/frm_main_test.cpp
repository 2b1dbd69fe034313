// The main window with a logged-in company: the first show (caption,
// failed open, record counts, the rates step, rights), the automatic
// opening, the module switches, the menu keys, and the close through the
// exit dialog with its backup.
#include "core/frm_main.h"

#include "core/backup.h"
#include "core/frm_cikis.h"
#include "core/frm_kayit_sayi_kontrol.h"
#include "core/frm_main_company.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/inifile.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Buttons of a tool bar are hidden through their place in it (and may be
// hidden for lack of room, which is no module switch).
bool shown(Tmain_form &w, const char *button)
{
    // The action is kept on the button as a QObject pointer in a dynamic property, so it is cast
    // back before its visibility is read. The named button must carry that property.
    return qobject_cast<QAction *>(
               w.toolButton(button)->property("toolBarAction").value<QObject *>())
        ->isVisible();
}

// The order of the members matters: the company is created inside the folder, so the folder is
// declared first. Destruction runs the other way, closing the session before the folder goes.
struct MainFormTest : ::testing::Test {
    ProgramFolder folder;
    MainCompany company;
    void SetUp() override
    {
        // ok is false if the data root, the company, its opening or the rate row failed; a fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_TRUE(company.ok);
        // The registry is one object for the whole process, so what it reported in an earlier test
        // is cleared.
        WindowRegistry::instance().resetReported();
    }
    void TearDown() override
    {
        // Rights, hooks and clock are global too. They are reset here and not in the tests, so
        // that a test stopped by a failed assertion leaves nothing behind.
        ClearUserRights();
        anaPencereKancalari() = {};
        Clock::reset();
    }
    IniFile ini() { return IniFile(folder.file("Ayarlar.ini")); }
    void setting(const QString &key, const QString &value)
    {
        IniFile(folder.file("Ayarlar.ini")).writeString("AYARLAR", key, value);
    }
    // Closes the window, answering the exit dialog with `evet` and the box.
    bool closeWith(Tmain_form &w, bool evet, bool backup)
    {
        // close() does not return until the exit dialog has been answered, so the click is queued
        // beforehand and runs in the dialog's event loop. The lambda can hold references because
        // they live until close() returns.
        QTimer::singleShot(0, [&] {
            Tcikiss *d = w.cikisPenceresi();
            d->CheckBox1->setChecked(backup);
            (evet ? d->Evet : d->Vazgec)->click();
        });
        // True means the window accepted the close, false that the dialog was cancelled.
        return w.close();
    }
};

} // namespace

TEST_F(MainFormTest, TheFirstShowSetsTheCaptionTheHeaderAndTheRights)
{
    company.exec("INSERT INTO firmablg VALUES ('ALVEN LTD', 'Adres 1', 'Adres 2', '0212')");
    company.grant("kasa", true);
    // grant sets the report flag along with the others. Taking it away leaves user 1 with entry to
    // kasa only, which tells the two menu items checked below apart.
    company.exec("UPDATE sys.UserRights SET Repx = 0");
    company.close();  // the first show opens the session itself
    ScriptedPrompts prompts;
    Tmain_form w;
    w.show();
    EXPECT_TRUE(w.ilkGosterimTamam());
    EXPECT_EQ(w.windowTitle(),
              "NORVAN Zavided v3.4.9  [ Aktif Şirket : DENEME ŞİRKETİ #01 ] [ ADMIN ]");
    EXPECT_EQ(FirmaAdi, "ALVEN LTD");
    EXPECT_EQ(FirmaAdresi2, "Adres 2");
    EXPECT_EQ(FirmaTel1, "0212");
    EXPECT_TRUE(w.item("KasaGiriklemleri1")->isEnabled());
    EXPECT_FALSE(w.item("KasaRaporSihirbaz1")->isEnabled());  // kasa report not granted
    EXPECT_FALSE(w.toolButton("ToolButton26")->isEnabled());  // no alert page yet
    // The cheque items wait for their setting.
    EXPECT_FALSE(w.item("ekTakibiFirmaMteri1")->isVisible());
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_TRUE(closeWith(w, true, false));
}

TEST_F(MainFormTest, AFailedOpenDisablesTheBarsAndIsTriedAgainAtTheNextShow)
{
    // The session is closed before its database file is overwritten; dir() still works afterwards,
    // as it is built from globals.
    company.close();
    QFile damaged(company.dir() + "company.db");
    damaged.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The file exists and has a plausible size but does not begin like a database, so it is the
    // opening that fails and not the search for the file.
    damaged.write(QByteArray(8192, 'x'));
    damaged.close();
    ScriptedPrompts prompts;
    // One answer for each of the two failed openings.
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    Tmain_form w;
    w.show();
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().kind, prompt::Kind::Error);
    EXPECT_EQ(prompts.last().caption, "dbs.Open");
    EXPECT_FALSE(w.CoolBar1->isEnabled());
    EXPECT_FALSE(w.ilkGosterimTamam());
    EXPECT_EQ(w.windowTitle(), "NORVAN Zavided");
    // Menu keys do nothing; the first show runs again on the next show.
    EXPECT_FALSE(w.TusIsle(Qt::Key_F5, Qt::NoModifier));
    // Hiding and showing again brings a second show. As the first one never finished, the opening
    // is tried again, and the second message proves it.
    w.hide();
    w.show();
    EXPECT_EQ(prompts.asked().size(), 2u);

    // Closing still asks, and backs nothing up that never opened.
    EXPECT_TRUE(closeWith(w, true, true));
    // The backup box was ticked, so a missing archive means that the backup was skipped because no
    // company was open.
    EXPECT_FALSE(QFile::exists(BackupDir + "01/ks001.zip"));
    EXPECT_EQ(prompts.asked().size(), 2u);
}

TEST_F(MainFormTest, TheRecordCountPopupShowsFourCountsOnlyWhenSet)
{
    // Three rows, one with a NULL text, give a count of 3: the NULL does not keep its row from
    // being counted.
    company.exec("INSERT INTO Kasam VALUES (1, 'a'), (2, 'b'), (3, NULL)");
    // Of these three rows the invoice label counts two, which fits the two rows whose second value
    // is 1.
    company.exec("INSERT INTO cari_hareketleri_araci VALUES (1, 1), (2, 0), (3, 1)");
    company.exec("DROP TABLE anastokgirisi");  // a count that cannot be read
    ScriptedPrompts prompts;
    {
        // The first window lives in its own block, so it is gone before the second one is made
        // with the changed setting.
        Tmain_form w;
        w.show();
        EXPECT_FALSE(w.kayitSayiPenceresi()->isVisible());
        // The empty label shows that without the setting the counts are not even filled in.
        EXPECT_EQ(w.kayitSayiPenceresi()->lblkasa->text(), QString());
        closeWith(w, true, false);
    }
    // Answering Evet closed the session, so the company is opened again for the second window.
    db::session().open(DbDir, TmpDir);
    db::session().openCompany(company.dir());
    setting("chk_kayit_sayi_goster", "1");
    Tmain_form w;
    w.show();
    Tkayit_sayi_kontrol *popup = w.kayitSayiPenceresi();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->lblkasa->text(), "3");
    // The dropped table gives -1, which keeps a failed count apart from a true 0 such as the one
    // in lblcari, and the other counts are still made.
    EXPECT_EQ(popup->lblstok->text(), "-1");
    EXPECT_EQ(popup->lblcari->text(), "0");
    EXPECT_EQ(popup->lblfatura->text(), "2");
    EXPECT_EQ(popup->x(), w.width() - popup->width());
    // Within the frame the offscreen platform adds.
    EXPECT_NEAR(popup->y(), w.y() + popup->height() + 13, 2);
    popup->hide();
    closeWith(w, true, false);
}

TEST_F(MainFormTest, TheRatesAreFetchedOnWeekdaysWhenSetAndTodayHasNoRow)
{
    // Each row gives the day on the clock, the setting, whether a rate row of that day exists, and
    // whether a fetch is expected. The company's own rate row is from 2008 and so belongs to none
    // of these days.
    const struct { QDate day; bool set; bool rowToday; bool fetch; } cases[] = {
        {QDate(2024, 3, 11), true, false, true},    // Monday
        {QDate(2024, 3, 15), true, false, true},    // Friday
        {QDate(2024, 3, 16), true, false, false},   // Saturday
        {QDate(2024, 3, 17), true, false, false},   // Sunday
        {QDate(2024, 3, 12), false, false, false},  // not set
        {QDate(2024, 3, 13), true, true, false},    // today's row is in
    };
    ScriptedPrompts prompts;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.day.toString().toStdString());
        // The close at the end of the previous turn shut the session.
        if (!db::session().hasCompany()) {
            db::session().open(DbDir, TmpDir);
            db::session().openCompany(company.dir());
        }
        // The clock is set before the window is made, as the first show takes its day from it;
        // with the real date the result would change with the day of the run.
        Clock::set(QDateTime(c.day, QTime(9, 0)));
        setting("kur_oto_guncelle", c.set ? "1" : "0");
        if (c.rowToday)
            company.exec("INSERT INTO Para_Kuru (KAYIT_TARIHI, DM, USD) VALUES ('"
                         + c.day.toString(Qt::ISODate) + "', 30.1, 28.2)");
        int fetched = 0;
        // The hook only counts, so no rates are really fetched. It refers to this turn's counter;
        // the next turn puts its own hook in place, and TearDown removes the last one.
        anaPencereKancalari().kurBilgileriniGetir = [&] { ++fetched; };
        Tmain_form w;
        w.show();
        // Comparing with 1 also catches a second fetch during the same show.
        EXPECT_EQ(fetched, c.fetch ? 1 : 0);
        closeWith(w, true, false);
    }
}

TEST_F(MainFormTest, TheAlertPageHookEnablesItsButton)
{
    ScriptedPrompts prompts;
    // The hook is set before the window is made, and its true stands for a page that was set up.
    // Without it the button stays disabled, as the first test checks.
    anaPencereKancalari().uyariSayfasiniKur = [] { return true; };
    Tmain_form w;
    w.show();
    EXPECT_TRUE(w.toolButton("ToolButton26")->isEnabled());
    closeWith(w, true, false);
}

TEST_F(MainFormTest, TheFirstActivationOpensTheChosenModuleWhenTheRightAllows)
{
    WindowRegistry &reg = WindowRegistry::instance();
    QWidget *opened = nullptr;
    // A plain widget stands in for the module's window. The factory stores it in opened, so a
    // pointer that is not null shows that the registry was asked for it.
    reg.add("Tcari_sorguf", [&] {
        opened = new QWidget;
        return static_cast<QObject *>(opened);
    });
    ScriptedPrompts prompts;
    // Index 0 opens nothing even with the right, and index 4 needs the right. The case that opens
    // comes last, because opened keeps its value from then on and would spoil the null check of a
    // later turn.
    const struct { int index; bool right; bool opens; } cases[] = {
        {0, true, false}, {4, false, false}, {4, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        if (!db::session().hasCompany()) {
            db::session().open(DbDir, TmpDir);
            db::session().openCompany(company.dir());
        }
        // Removes the row of the previous turn, as grant inserts a new one each time and does not
        // update the old.
        company.exec("DELETE FROM sys.UserRights");
        company.grant("cari", c.right);
        setting("f_auto_open", QString::number(c.index));
        Tmain_form w;
        w.show();
        // Called directly, so the test does not depend on the platform activating the window.
        w.FormActivate();
        EXPECT_EQ(opened != nullptr && opened->isVisible(), c.opens);
        // Hidden by hand so that a second opening would show up as a visible window again.
        if (opened)
            opened->hide();
        w.FormActivate();  // only the first activation opens anything
        EXPECT_TRUE(opened == nullptr || !opened->isVisible());
        closeWith(w, true, false);
    }
    EXPECT_TRUE(prompts.asked().empty());
    // The factory holds a reference to a local of this test, so the window and the registration
    // both go before the test ends.
    reg.destroyAll();
    reg.remove("Tcari_sorguf");
}

TEST_F(MainFormTest, ModuleSwitchesHideTheirMenusAndButtonsAndAreStored)
{
    ScriptedPrompts prompts;
    // Written before the window is made, so the stock module starts switched off instead of being
    // switched by a click.
    IniFile(folder.file("Ayarlar.ini")).writeBool("moduller", "stok", false);
    Tmain_form w;
    w.show();
    EXPECT_FALSE(w.item("Stok1")->isChecked());
    EXPECT_FALSE(w.menu("Stoklemleri1")->menuAction()->isVisible());
    EXPECT_FALSE(shown(w, "ToolButton33"));
    // The separator goes with the stock button; ToolButton1 below belongs to the cash module,
    // still on at this point.
    EXPECT_FALSE(w.toolBarSeparator("ToolButton12")->isVisible());
    EXPECT_TRUE(shown(w, "ToolButton1"));

    w.item("teksip1")->trigger();  // off: only its menu goes
    EXPECT_FALSE(w.menu("elif1")->menuAction()->isVisible());
    EXPECT_TRUE(shown(w, "ToolButton11"));
    EXPECT_TRUE(shown(w, "ToolButton37"));
    // The cash switch takes its menu and one button but leaves ToolButton6, unlike teksip1 above,
    // which leaves both of its buttons.
    w.item("Kasa1")->trigger();
    EXPECT_FALSE(w.menu("mnkasaisl")->menuAction()->isVisible());
    EXPECT_FALSE(shown(w, "ToolButton1"));
    EXPECT_TRUE(shown(w, "ToolButton6"));  // the wizard stays
    // The opposite direction: stock began as off in the ini, so this click brings its menu back.
    w.item("Stok1")->trigger();
    EXPECT_TRUE(w.menu("Stoklemleri1")->menuAction()->isVisible());

    const IniFile stored(folder.file("Ayarlar.ini"));
    // Each default is the opposite of the value expected, so a key that was never written fails
    // the check instead of passing through its default.
    EXPECT_FALSE(stored.readBool("moduller", "teksip1", true));
    EXPECT_FALSE(stored.readBool("moduller", "kasa", true));
    EXPECT_TRUE(stored.readBool("moduller", "stok", false));
    EXPECT_TRUE(prompts.asked().empty());
    closeWith(w, true, false);
}

TEST_F(MainFormTest, AMenuKeyOfADisabledItemDoesNothing)
{
    company.grant("kasa", true);  // enter, and report through grant's flags
    company.exec("UPDATE sys.UserRights SET Repx = 0");
    ScriptedPrompts prompts;
    Tmain_form w;
    w.show();
    // A fatal check, as the key test below would mean nothing if the item were enabled.
    ASSERT_FALSE(w.item("KasaRaporSihirbaz1")->isEnabled());
    // The return value says whether the key was taken, not whether something ran: true here, but
    // false after a failed open, where the menu keys are off altogether.
    EXPECT_TRUE(w.TusIsle(Qt::Key_F5, Qt::ControlModifier));  // taken, nothing runs
    EXPECT_TRUE(prompts.asked().empty());
    // An enabled item's window that is not built yet says so.
    prompts.answer(prompt::Ok);
    EXPECT_TRUE(w.TusIsle(Qt::Key_F5, Qt::NoModifier));
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_TRUE(prompts.last().text.contains("TFRM_KASA"));
    closeWith(w, true, false);
}

TEST_F(MainFormTest, VazgecKeepsTheProgramRunningAndBacksNothingUp)
{
    ScriptedPrompts prompts;
    Tmain_form w;
    w.show();
    // The box is ticked although the close is cancelled, to show that the backup depends on the
    // button pressed and not on the box alone.
    EXPECT_FALSE(closeWith(w, false, true));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(db::session().hasCompany());
    EXPECT_FALSE(QFile::exists(BackupDir + "01/ks001.zip"));
    // F12 reaches the same close.
    QTimer::singleShot(0, [&] { w.cikisPenceresi()->Vazgec->click(); });
    // The key was handled, so the result is true even though the cancelled dialog keeps the window
    // open.
    EXPECT_TRUE(w.TusIsle(Qt::Key_F12, Qt::NoModifier));
    EXPECT_TRUE(w.isVisible());
    closeWith(w, true, false);
}

TEST_F(MainFormTest, EvetWithTheBoxBacksTheCompanyUpAndClosesTheSession)
{
    company.exec("INSERT INTO Kasam VALUES (7, 'yedek')");
    ScriptedPrompts prompts;
    Tmain_form w;
    w.show();
    EXPECT_TRUE(closeWith(w, true, true));
    // After the close the session itself must be shut, not just the company left, so nothing keeps
    // the database files open.
    EXPECT_FALSE(db::session().isOpen());
    const QString archive = BackupDir + "01/ks001.zip";
    ASSERT_TRUE(QFile::exists(archive));
    // unzip with -t checks the archive without unpacking it and returns 0 only if it is intact;
    // the program has to be installed where the tests run.
    EXPECT_EQ(QProcess::execute("unzip", {"-tq", archive}), 0);
    // The counter is kept per company code. After ks001 it stands at 2, which fits the number of
    // the next archive.
    EXPECT_EQ(IniFile(folder.file("Ayarlar.ini")).readInteger("AutoBackup", "01", 0), 2);
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(MainFormTest, AFailedBackupIsReportedAndNotCounted)
{
    folder.writeFile("engel", "x");
    // The path runs through a plain file, so the backup folder cannot be created, whatever rights
    // the user of the test has.
    BackupDir = folder.file("engel/");  // a file where the folder should be
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    Tmain_form w;
    w.show();
    // A failed backup is reported but does not hold the program open: the close is still accepted.
    EXPECT_TRUE(closeWith(w, true, true));
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_TRUE(prompts.last().text.startsWith("\r\nYedekleme yapılamadı."));
    // The counter must not be written either, so a backup that failed uses up no number.
    EXPECT_FALSE(IniFile(folder.file("Ayarlar.ini")).hasKey("AutoBackup", "01"));
    EXPECT_FALSE(IniFile(folder.file("Ayarlar.ini")).hasKey("AYARLAR", "SONYEDEKLEME"));
}
