// The logic of the login: the password digest, the cleaning of a typed
// name, the checks of the data root's shared tables, the company list, the
// navigation jumps over a long list, and the login itself with its refusals
// and the globals it sets. The window (frm_sifre.h) only collects the input
// and moves the focus.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

// The one digest for passwords: MD5 over the Windows-1254 bytes of the text,
// 32 upper-case hexadecimal digits. Never trims.
QString MD5HexString(const QString &text);

namespace login {

// Apostrophes removed, then trimmed.
QString CleanName(const QString &text);

// A password is digested over its Turkish code-page bytes, where any other
// character becomes "?" ("пароль" would log in as "??????"). True when
// every character has its own byte; otherwise the refusal naming the first
// such character is shown and false returned. For every place a password
// is set.
bool PasswordCharactersOk(const QString &password);

// A company code read from Kblg may become a folder name only when it is a
// signed whole number ("007", "-5"): nothing that could leave the data root.
bool IsCompanyCode(const QString &code);

struct Company {
    QString kod;
    QString ad;
};

// Opens the engine session on DbDir and TmpDir when it is not open yet.
bool EnsureSession();

// The report of missing shared tables, one "... dosyası bulunamadı" line
// each (empty when all five exist), then "Veri tabanı dizini bulunamadı"
// for an empty data-root setting.
QString RootTableReport();

// Kblg in the order of its codes; false (after the error window "TSRF.Open",
// held while a unit of work is open) when it cannot be read.
bool ReadCompanies(QList<Company> &companies);

// Count of Users; -1 (after the error window "CheckUsrRc", held like the
// one above) on an error.
int UserCount();

// The navigation panel shows above 11 companies; the jumps of its arrows
// from the current row (0-based) over count rows.
bool NavigationShown(int count);
int NavigationBack(int current, int count);
int NavigationForward(int current, int count);

// The engine stand-in's check: a warning under "Dikkat" when the SQLite
// driver is missing or too old; the show goes on either way.
void CheckEngine();

// The colours of [KLST_C] with their defaults.
struct Colours {
    QColor outline;      // mcizgirenk
    QColor text;         // myazirenk
    QColor hoverText;    // myazirenkuzerinde
    QColor gridText;     // tanimlikulyazi
    QColor gridBack;     // tanimlikulzemin
};

// The settings the show reads from Ayarlar.ini: the colours, the last user
// name and the two format globals (their defaults when the file is missing).
struct ShowSettings {
    Colours colours;
    QString lastUser;
};
ShowSettings ReadShowSettings();

// Writes AppDir + "Ayarlar.ini" from its built-in copy when it is missing.
// A failure is shown (the program then runs on the built-in defaults) and
// returns false.
bool WriteDefaultSettingsFile();

// The three work tables of the login, made anew and empty in the run's work
// database (nothing when the data root cannot be opened).
void WriteLoginWorkTables();

// Why a login attempt stopped, for the window's focus.
enum class Outcome { LoggedIn, EmptyName, ListClosed, NoCompany, WrongUser, NoFolder, NoAccess, Failed };

// Steps of a login on the chosen company (nullptr when the list is empty).
// name is cleaned in place. Every refusal shows its message; success sets
// the login globals, loads the currency formats and the settings, stores LUser, makes the
// cariRes folder and opens the company in the engine session.
Outcome LogIn(QString &name, const QString &password, bool listOpen, const Company *chosen);

} // namespace login

// Writes digest as the password of userId on the data root. True only when
// exactly one row took it; a failure is shown in the error window
// ("pwdChange").
bool ParolaKaydet(int userId, const QString &digest);

