// The one door through which the program asks the user anything: message
// boxes, typed message dialogs, questions, input boxes, file, folder and
// colour choices, and the shared error window. The program shows real
// dialogs; a test installs a responder that answers instead and records
// what was asked.
//
// No dialog may be up while a unit of work (db::Transaction) holds a write
// lock: a message the user can only acknowledge (Ok alone) and the error
// window wait until the outermost unit has ended, and return Ok at once. A
// question, input box or choice asked inside a unit is a programming error
// (ask before the unit or after it): a debug build asserts, and the request
// reaches a test's responder marked insideUnit.
#pragma once

#include <QColor>
#include <QFlags>
#include <QString>
#include <QStringList>
#include <functional>

namespace prompt {

enum class Icon { None, Information, Warning, Error, Question };

// Buttons are flags so that a box can offer several (`Yes | No`).
enum Button : int {
    NoButton = 0,
    Ok = 1 << 0,
    Cancel = 1 << 1,
    Yes = 1 << 2,
    No = 1 << 3,
    Abort = 1 << 4,
    Retry = 1 << 5,
    Ignore = 1 << 6,
    All = 1 << 7,
    Close = 1 << 8,
};
using Buttons = QFlags<Button>;
// Found by argument lookup wherever `Yes | No` is written, so that it makes
// Buttons, which only the overloads that take a default button accept.
constexpr Buttons operator|(Button a, Button b) noexcept { return Buttons(a) | b; }

// The typed message dialogs take their caption from their type.
enum class DlgType { Warning, Error, Information, Confirmation, Custom };

enum class Kind {
    Message,       // message box or typed dialog
    Input,         // one-line input box
    OpenFile,
    OpenFiles,
    SaveFile,
    Folder,
    Colour,
    Error,         // the shared error window: caption is the step name
};

struct Request {
    Kind kind = Kind::Message;
    QString caption;
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Ok;
    Button defaultButton = NoButton;
    QString value;   // input default, start folder or file, initial colour name
    QString filter;  // file filter
    bool insideUnit = false;  // asked while a unit of work was open: a fault
};

struct Answer {
    Button button = NoButton;  // Cancel (or NoButton) means the user backed out
    QString text;              // input text, chosen file or folder
    QStringList files;         // several chosen files
    QColor colour;
};

// Whoever answers the requests. The program's own shows dialogs.
class Responder {
public:
    virtual ~Responder() = default;
    virtual Answer answer(const Request &request) = 0;
};

// Installs a responder for the duration of a test (nullptr gives the
// dialogs back). The caller keeps ownership.
void setResponder(Responder *responder);
Responder *responder();

// Answers what no responder answers (and, for errors, no error window):
// test programs install one that fails the test at once, so that a prompt
// nobody scripted never waits for a click that cannot come.
void setFallbackResponder(Responder *responder);
Responder *fallbackResponder();

// The shared error window is a window of the application core; it hands
// its show function here so that lower layers can report through it.
void setErrorWindow(std::function<void(const QString &step, const QString &text)> show);

// A box with one button, or with several and the one Enter presses: a
// question never leaves its default to the dialog.
Button messageBox(const QString &caption, const QString &text, Icon icon = Icon::None, Button only = Ok);
Button messageBox(const QString &caption, const QString &text, Icon icon, Buttons buttons, Button defaultButton);
Button messageDlg(const QString &text, DlgType type, Button only = Ok);
Button messageDlg(const QString &text, DlgType type, Buttons buttons, Button defaultButton);

void info(const QString &caption, const QString &text);
void warning(const QString &caption, const QString &text);
void error(const QString &caption, const QString &text);
// Yes/No question with its default button; true on Yes.
bool question(const QString &caption, const QString &text, Button defaultButton);

// Returns false when the user cancelled; value keeps the typed text.
bool inputBox(const QString &caption, const QString &label, QString &value);

// Empty text (or list) when the user cancelled.
QString openFile(const QString &caption, const QString &start = {}, const QString &filter = {});
QStringList openFiles(const QString &caption, const QString &start = {}, const QString &filter = {});
QString saveFile(const QString &caption, const QString &start = {}, const QString &filter = {});
QString folder(const QString &caption, const QString &start = {});
// Invalid colour when the user cancelled.
QColor colour(const QColor &initial, const QString &caption = {});

// The shared error window: the step name and the error text.
void showError(const QString &step, const QString &text);

} // namespace prompt
