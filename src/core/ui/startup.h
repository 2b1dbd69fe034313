// Program start-up: the one-copy guard, the regional settings, the program
// folder and the folder settings of Ayarlar.ini, the login, the style, the
// splash while the auto-created windows are made, and the message loop.
#pragma once

#include <QString>
#include <functional>

class QApplication;
class QWidget;

namespace startup {

// What a second copy in the same user session says before it ends.
QString secondCopyMessage();

// The login step: returns true when a user has logged in and a company is
// chosen. The login window fills this seam when it lands; until then no
// login window exists and the program goes straight on (see startup.cpp).
using LoginFunction = std::function<bool()>;
void setLoginWindow(LoginFunction login);

struct Options {
    QString appDir;       // empty: the folder of the running executable
    QString lockFolder;   // empty: the user session's temporary folder
};

// The whole start-up and the message loop. Always returns 0, the exit code.
int Run(QApplication &app, const Options &options = {});

// The main window calls this when its close has been accepted: the program
// ends then, not when the last window happens to close.
void MainWindowClosed();

// Ends the program at once with code 0: the session is closed, no exit
// dialog and no backup (the screen lock's "Sonlandır").
void EndProgram();

// What every end of the session does first, while the books are still
// open: each other shown window (never the main window, nor `asking`) is
// brought forward and closed through its own close, so a window holding
// unsaved work asks its question and may stay. The first that stays stops
// it: false, and the windows not reached yet are left as they are.
bool closeOtherWindows(const QWidget *asking);

} // namespace startup

// Turkish (Turkey) for numbers, dates and case; the short date "dd.mm.yyyy";
// the hint pause and display time.
void SetupRegionalSettings();

// Reads [Styles] style, [AYARLAR] KasaYedeklemeKonum and the [dbs] folder
// keys of AppDir + "Ayarlar.ini" into the globals. Every folder global ends
// with "/"; the default data and temporary folders are created when missing.
void LoadPathSettings();
