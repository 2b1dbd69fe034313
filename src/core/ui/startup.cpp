// Program start-up; see startup.h.
#include "core/ui/startup.h"

#include "core/ui/frm_acilis.h"
#include "core/ui/frm_error.h"
#include "core/ui/frm_style_list.h"
#include "core/globals.h"
#include "core/leftovers.h"
#include "core/window_registry.h"
#include "platform/db/session.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLocale>
#include <QMainWindow>
#include <QPointer>
#include <QProxyStyle>
#include <QToolTip>

#include <algorithm>

namespace {

startup::LoginFunction g_login;

// Hints appear after 200 ms and stay for 15 s.
class HintStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 200;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

class HintDisplayTime : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (!w->toolTip().isEmpty() && w->toolTipDuration() < 0) {
                auto *help = static_cast<QHelpEvent *>(event);
                QToolTip::showText(help->globalPos(), w->toolTip(), w, {}, 15000);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The locale's own short date is "d.MM.yyyy": a date editor left at its
// default format shows the program's "dd.mm.yyyy" instead, as the process-wide
// short date the start-up sets. Formats a window chose itself stay.
class ShortDateEditors : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            if (auto *edit = qobject_cast<QDateTimeEdit *>(watched)) {
                const QString localeDate = edit->locale().dateFormat(QLocale::ShortFormat);
                QString format = edit->displayFormat();
                if (!localeDate.isEmpty() && format.startsWith(localeDate)) {
                    format.replace(0, localeDate.size(), QStringLiteral("dd.MM.yyyy"));
                    edit->setDisplayFormat(format);
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

bool configured(const QString &value)
{
    return !value.isEmpty() && value != QStringLiteral(".");
}

// The default folder under the program folder, created when missing.
QString defaultFolder(const QString &name)
{
    QDir().mkpath(AppDir + name);
    return AppDir + name + QLatin1Char('/');
}

} // namespace

void SetupRegionalSettings()
{
    // Numbers use "," and "."; dates shown go through the short date
    // helper as "dd.mm.yyyy", and the time separator is ":".
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    static bool hintsSet = false;
    if (!hintsSet && qApp) {
        hintsSet = true;
        qApp->setStyle(new HintStyle);
        qApp->installEventFilter(new HintDisplayTime);
        qApp->installEventFilter(new ShortDateEditors);
    }
}

void LoadPathSettings()
{
    BackupDir = defaultBackupDir();

    const IniFile ini(AppDir + QStringLiteral("Ayarlar.ini"));
    StyleFile = ini.readString(QStringLiteral("Styles"), QStringLiteral("style"));
    if (!StyleFile.isEmpty() && !QFileInfo(StyleFile).isFile())
        StyleFile.clear();

    // An empty backup folder would put the backups wherever the program
    // happens to run: it counts as not configured.
    const QString backup = ini.readString(QStringLiteral("AYARLAR"),
                                          QStringLiteral("KasaYedeklemeKonum"), BackupDir);
    if (!backup.isEmpty())
        BackupDir = withSlash(backup);

    const QString dbs = QStringLiteral("dbs");
    const QString dbpath = ini.readString(dbs, QStringLiteral("dbpath"), QStringLiteral("."));
    const QString tmpdir = ini.readString(dbs, QStringLiteral("tmpdir"), QStringLiteral("."));
    const QString netFileDir = ini.readString(dbs, QStringLiteral("netFileDir"), QStringLiteral("."));
    const QString privateDir = ini.readString(dbs, QStringLiteral("privateDir"), QStringLiteral("."));

    DbDir = configured(dbpath) ? withSlash(dbpath) : defaultFolder(QStringLiteral("dbs"));
    PrivateDir = configured(privateDir) ? withSlash(privateDir) : AppDir;
    NetFileDir = configured(netFileDir) ? withSlash(netFileDir) : DbDir;
    TmpDir = configured(tmpdir) ? withSlash(tmpdir) : defaultFolder(QStringLiteral("tmp"));
}

namespace startup {

QString secondCopyMessage()
{
    return QStringLiteral("\r\nALVEN Programı Aktif.\r\n\r\nYeniden Çalıştırılamaz.");
}

void setLoginWindow(LoginFunction login)
{
    g_login = std::move(login);
}

void MainWindowClosed()
{
    QCoreApplication::quit();
}

bool closeOtherWindows(const QWidget *asking)
{
    // Listed again after each close, as a window may close or open others;
    // each asked once, so one that says yes and stays shown ends no loop.
    QList<QPointer<QWidget>> asked;
    for (;;) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto next = std::find_if(windows.cbegin(), windows.cend(), [&](QWidget *w) {
            return w != asking && w->isVisible() && !qobject_cast<QMainWindow *>(w) && !asked.contains(w);
        });
        if (next == windows.cend())
            return true;
        asked << *next;
        WindowRegistry::bringForward(*next);
        if (!(*next)->close())
            return false;
    }
}

void EndProgram()
{
    // Every event loop ends, the modal ones included; the start-up then
    // frees the windows without closing them, so no exit dialog appears.
    db::session().close();
    QCoreApplication::exit(0);
}

int Run(QApplication &app, const Options &options)
{
    SingleInstance guard(options.lockFolder);
    if (!guard.acquire()) {
        prompt::messageBox(QStringLiteral("Uyarı"), secondCopyMessage(), prompt::Icon::Warning,
                           prompt::Ok);
        return 0;
    }

    SetupRegionalSettings();
    AppDir = options.appDir.isEmpty() ? executableDir() : withSlash(options.appDir);
    LoadPathSettings();
    leftovers::CleanUpAtStart();
    InstallErrorWindow();

    // Until the login window is built nobody logs in and the program goes
    // on to its first window; the login window's seam decides from then on.
    const bool loggedIn = g_login ? g_login() : true;
    if (!loggedIn) {
        prompt::setErrorWindow({});
        destroyErrorForm();
        return 0;
    }

    ApplyConfiguredStyle();

    auto *splash = new Tfrm_acilis;
    splash->rpth = AppDir + QStringLiteral("interface/");
    splash->show();
    splash->repaint();
    frm_acilis = splash;

    app.setApplicationName(QStringLiteral("NORVAN Zavided"));

    WindowRegistry &registry = WindowRegistry::instance();
    registry.createAutoCreated([] {
        if (frm_acilis)
            frm_acilis->ConvertBitmapToGrayscale1();
    });
    auto *mainWindow = qobject_cast<QWidget *>(registry.autoCreated(QStringLiteral("Tmain_form")));

    splash->hide();
    frm_acilis = nullptr;
    delete splash;

    app.setQuitOnLastWindowClosed(false);
    if (mainWindow) {
        mainWindow->show();
        app.exec();
    }

    registry.destroyAll();
    db::session().close();
    prompt::setErrorWindow({});
    destroyErrorForm();
    return 0;
}

} // namespace startup
