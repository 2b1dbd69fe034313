// Start-up through its seams: the one-copy guard, the login outcome, the
// folder settings of Ayarlar.ini, and a whole start with the splash.
#include "core/data_modules.h"
#include "core/ui/frm_acilis.h"
#include "core/ui/frm_main.h"
#include "support/company_fixture.h"
#include "core/globals.h"
#include "core/ui/startup.h"
#include "core/window_registry.h"
#include "core/main_window_closer.h"
#include "platform/single_instance.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the program's start inside the test process, with temporary folders for its data and its
// lock, scripted prompts, and a function in place of the login window. Paths and style settings
// land in globals such as DbDir and StyleFile, and windows are made through the shared
// WindowRegistry, so state can carry over from one test to the next. The folder, the prompts and
// the login function therefore have to be in place before startup::Run or LoadPathSettings is
// called.
QApplication &application()
{
    // The cast is unchecked, so the test program must have created a QApplication and not a plain
    // QCoreApplication.
    return *static_cast<QApplication *>(QCoreApplication::instance());
}

// Installs a login function for the length of a scope. The destructor sets an empty function and
// does not restore an earlier one, so two of these must not be nested. Locals captured by
// reference have to be declared before the seam, so that they outlive it.
struct LoginSeam {
    explicit LoginSeam(startup::LoginFunction f) { startup::setLoginWindow(std::move(f)); }
    ~LoginSeam() { startup::setLoginWindow({}); }
};

} // namespace

TEST(Startup, ASecondCopyIsRefusedWithTheMessageAndTouchesNothing)
{
    QTemporaryDir locks;
    // Holds the lock in the same folder that Run is given below, which makes Run the second copy.
    // It has to stay alive until Run has returned.
    SingleInstance first(locks.path());
    ASSERT_TRUE(first.acquire());

    ProgramFolder folder;
    // With dbs removed beforehand, its absence after Run proves that the refused start did not
    // create its folders.
    QDir(folder.file("dbs")).removeRecursively();
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    bool loginAsked = false;
    // The assignment is also the return value: a login reached by mistake would succeed and leave
    // its trace in loginAsked.
    LoginSeam seam([&] { return loginAsked = true; });

    EXPECT_EQ(startup::Run(application(), {folder.path(), locks.path()}), 0);
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().text, QString::fromUtf8("\r\nALVEN Programı Aktif.\r\n\r\nYeniden Çalıştırılamaz."));
    EXPECT_EQ(prompts.last().icon, prompt::Icon::Warning);
    EXPECT_EQ(prompts.last().buttons, prompt::Ok);
    EXPECT_FALSE(loginAsked);
    EXPECT_FALSE(QDir(folder.file("dbs")).exists());
}

TEST(Startup, ACancelledLoginEndsWithCodeZeroAndNoWindow)
{
    QTemporaryDir locks;
    ProgramFolder folder;
    ScriptedPrompts prompts;
    int logins = 0;
    // A count of exactly one shows that a cancelled login is not offered again.
    LoginSeam seam([&] {
        ++logins;
        return false;
    });
    EXPECT_EQ(startup::Run(application(), {folder.path(), locks.path()}), 0);
    EXPECT_EQ(logins, 1);
    // The program folder is already set although the login was cancelled, so it is settled before
    // the outcome of the login matters.
    EXPECT_EQ(AppDir, folder.path());
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

TEST(Startup, FolderSettingsAndTheirDefaults)
{
    // Expected backup folder whenever a row gives nullptr for backup; it lies under the user's
    // home, not under the program folder.
    const QString home = QDir::homePath() + "/NORVAN Yedek/";
    struct Case {
        const char *ini;
        const char *db, *tmp, *priv, *net, *backup;  // "@" stands for the program folder
    };
    // A dot or an empty value counts as not set, and section and key names match in either case.
    // An unset netFileDir follows the database folder: dbpath=/srv/veri/ gives /srv/veri/ for
    // both. Backslashes become slashes and a missing final slash is added, so \\sunucu\net becomes
    // //sunucu/net/.
    const Case cases[] = {
        {nullptr, "@dbs/", "@tmp/", "@", "@dbs/", nullptr},
        {"[dbs]\r\ndbpath=.\r\ntmpdir=.\r\nprivateDir=.\r\nnetFileDir=.\r\n",
         "@dbs/", "@tmp/", "@", "@dbs/", nullptr},
        {"[DBS]\r\nDBPATH=\r\nTmpDir=\r\n", "@dbs/", "@tmp/", "@", "@dbs/", nullptr},
        {"[dbs]\r\ndbpath=/srv/veri/\r\n", "/srv/veri/", "@tmp/", "@", "/srv/veri/", nullptr},
        {"[dbs]\r\ndbpath=/srv/veri\r\ntmpdir=/var/tmp/nv\r\n", "/srv/veri/", "/var/tmp/nv/", "@",
         "/srv/veri/", nullptr},
        {"[dbs]\r\ndbpath=D:\\Data\\\r\nnetFileDir=\\\\sunucu\\net\r\nprivateDir=/ozel\r\n",
         "D:/Data/", "@tmp/", "/ozel/", "//sunucu/net/", nullptr},
        {"[ayarlar]\r\nKasaYedeklemeKonum=/yedek/norvan\r\n", "@dbs/", "@tmp/", "@", "@dbs/",
         "/yedek/norvan/"},
        {"[AYARLAR]\r\nKasaYedeklemeKonum=\r\n", "@dbs/", "@tmp/", "@", "@dbs/", nullptr},
    };
    for (const Case &c : cases) {
        ProgramFolder folder;
        // Both folders are removed first, so that finding one afterwards means LoadPathSettings
        // made it.
        QDir(folder.file("dbs")).removeRecursively();
        QDir(folder.file("tmp")).removeRecursively();
        if (c.ini)
            folder.writeFile("Ayarlar.ini", c.ini);
        // The "@" is replaced by a path that already ends in a slash, which is why the table
        // writes "@dbs/" and not "@/dbs/".
        auto expand = [&](const char *v) { return QString::fromUtf8(v).replace("@", folder.path()); };
        LoadPathSettings();
        const char *label = c.ini ? c.ini : "(no file)";
        EXPECT_EQ(DbDir, expand(c.db)) << label;
        EXPECT_EQ(TmpDir, expand(c.tmp)) << label;
        EXPECT_EQ(PrivateDir, expand(c.priv)) << label;
        EXPECT_EQ(NetFileDir, expand(c.net)) << label;
        EXPECT_EQ(BackupDir, c.backup ? expand(c.backup) : home) << label;
        // Default folders are made, configured ones are left alone.
        EXPECT_EQ(QDir(folder.file("dbs")).exists(), DbDir == folder.file("dbs/")) << label;
        EXPECT_EQ(QDir(folder.file("tmp")).exists(), TmpDir == folder.file("tmp/")) << label;
        EXPECT_TRUE(StyleFile.isEmpty());
    }
}

TEST(Startup, DateEditorsShowTheProgramsShortDate)
{
    // Has to run before the editors are shown, since their display format is expected to come from
    // it.
    SetupRegionalSettings();
    QDateEdit plain(QDate(2016, 9, 5));
    QDateTimeEdit withTime(QDateTime(QDate(2016, 9, 5), QTime(14, 7)));
    QDateEdit own(QDate(2016, 9, 5));
    own.setDisplayFormat("MM/yyyy");
    for (QWidget *w : std::initializer_list<QWidget *>{&plain, &withTime, &own})
        w->show();
    EXPECT_EQ(plain.text(), "05.09.2016");
    EXPECT_EQ(withTime.text(), "05.09.2016 14:07");
    EXPECT_EQ(own.text(), "09/2016");  // a format the window chose stays
}

TEST(Startup, TheStyleSettingIsDroppedWhenItsFileIsGone)
{
    ProgramFolder folder;
    folder.writeFile("Styles/Mavi.qss", "QWidget {}");
    folder.writeFile("Ayarlar.ini", ("[Styles]\r\nstyle=" + folder.file("Styles/Mavi.qss") + "\r\n").toUtf8());
    LoadPathSettings();
    EXPECT_EQ(StyleFile, folder.file("Styles/Mavi.qss"));
    // The ini file still names the style. Only the file itself is gone, so the second load must
    // also clear the StyleFile value left by the first.
    QFile::remove(folder.file("Styles/Mavi.qss"));
    LoadPathSettings();
    EXPECT_TRUE(StyleFile.isEmpty());
}

TEST(Startup, AWholeStartRunsTheSplashCreatesTheWindowsAndEndsWithTheMainWindow)
{
    QTemporaryDir locks;
    ProgramFolder folder;
    QImage picture(500, 189, QImage::Format_RGB32);
    picture.fill(qRgb(200, 30, 30));
    // Saving an image does not create missing folders, so the folder is made first.
    QDir().mkpath(folder.file("interface"));
    picture.save(folder.file("interface/screen2.BMP"), "BMP");

    CompanyFixture company{folder, {.code = "01", .loggedIn = true, .rateToday = true}};
    ASSERT_TRUE(company.ok()) << company.error().toStdString();
    company.close();  // the first show opens it
    ScriptedPrompts prompts;  // no prompt on a normal start
    WindowRegistry &registry = WindowRegistry::instance();
    // What the program registers before it starts (the login window too,
    // which the seam then stands in for).
    registerCore();
    registerCoreWindows();
    LoginSeam seam([] { return true; });
    // A stand-in for a later subsystem's auto-created window, to see the
    // splash and the windows made before it.
    QStringList splashSeen;
    QStringList madeBefore;
    // The factory holds references to locals of this test, so its registry entry must not be used
    // after the test ends.
    registry.add("Tcari_irsaliyeler", [&] {
        // Records -1 when the splash is already gone, which keeps that case apart from a real
        // column count.
        splashSeen << QString::number(frm_acilis ? frm_acilis->colourColumns() : -1);
        // Only names already created at this moment are noted. Tstyle_list1 and TDATALAR are asked
        // about too, and their absence from the expected list shows that they were not yet made.
        for (const char *name : {"Tmain_form", "TGlobalDataMod", "TDATA_TABLOLAR", "TDATAMOD_TMP",
                                 "Tstyle_list1", "TDATALAR"})
            if (registry.autoCreated(name))
                madeBefore << name;
        return static_cast<QObject *>(new QWidget);
    });

    // Has to exist before Run, because Run returns only once the main window has been closed.
    MainWindowCloser closer;

    EXPECT_EQ(startup::Run(application(), {folder.path(), locks.path()}), 0);
    closer.stop();

    EXPECT_EQ(closer.mainTitle, AnaPencereBasligi());
    EXPECT_FALSE(db::session().isOpen());  // closed by the main window's close
    EXPECT_EQ(QCoreApplication::applicationName(), "NORVAN Zavided");
    // The last stepping window is made after 34 steps: 24 columns left.
    EXPECT_EQ(splashSeen, QStringList{"24"});
    EXPECT_EQ(madeBefore, (QStringList{"Tmain_form", "TGlobalDataMod", "TDATA_TABLOLAR", "TDATAMOD_TMP"}));
    EXPECT_EQ(registry.autoCreated("TGlobalDataMod"), nullptr);  // freed at the end
    EXPECT_TRUE(frm_acilis.isNull());
    // The start switches this application-wide setting off, and it is switched on again at the end
    // of the test for those that follow.
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    EXPECT_EQ(registry.autoCreated("Tstyle_list1"), nullptr);  // freed at the end
    EXPECT_TRUE(prompts.asked().empty());

    // Later tests of this program must not make these windows at their start.
    for (const QString &name : WindowRegistry::autoCreateOrder())
        registry.remove(name);
    QApplication::setQuitOnLastWindowClosed(true);
}
