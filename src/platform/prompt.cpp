// Real dialogs for the prompt service, unless a responder answers instead.
#include "platform/prompt.h"

#include "platform/db/transaction.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace prompt {

namespace {

// Not owned: setResponder stores the bare pointer, so the object must stay alive until it is
// replaced or cleared. While set, it answers ahead of the fallback, the error window and the real
// dialogs.
Responder *g_responder = nullptr;
Responder *g_fallback = nullptr;
// Empty until setErrorWindow is called; showError tests it and goes on to answerNow while it is
// empty.
std::function<void(const QString &, const QString &)> g_errorWindow;

// One row ties a button flag to Qt's standard button and its caption. showDialog reads the table
// both ways: flags to buttons when building the box, the clicked button back to a flag afterwards.
struct ButtonMap {
    Button ours;
    QMessageBox::StandardButton qt;
    // UTF-8 bytes, hence QString::fromUtf8 wherever a caption is used.
    const char *text;
};

// The Turkish captions the user reads on the buttons; a question answers
// to E and H alone, as a message box takes a button's marked letter.
const ButtonMap kButtons[] = {
    {Ok, QMessageBox::Ok, "Tamam"},          {Cancel, QMessageBox::Cancel, "İptal"},
    {Yes, QMessageBox::Yes, "&Evet"},        {No, QMessageBox::No, "&Hayır"},
    {Abort, QMessageBox::Abort, "Durdur"},   {Retry, QMessageBox::Retry, "Yeniden Dene"},
    {Ignore, QMessageBox::Ignore, "Yoksay"}, {All, QMessageBox::YesToAll, "Tümü"},
    {Close, QMessageBox::Close, "Kapat"},
};

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Runs the dialog for the request's kind and blocks until it closes. The active window becomes the
// parent; without one the dialog has no parent.
Answer showDialog(const Request &r)
{
    Answer a;
    QWidget *parent = QApplication::activeWindow();
    switch (r.kind) {
    case Kind::Message:
    case Kind::Error: {
        // On the heap: a window closed for good while its box is up takes the box with it, and the
        // box then counts as closed unanswered.
        QPointer<QMessageBox> box = new QMessageBox(qtIcon(r.icon), r.caption, r.text, QMessageBox::NoButton, parent);
        for (const auto &b : kButtons) {
            if (r.buttons & b.ours) {
                QPushButton *pb = box->addButton(b.qt);
                pb->setText(QString::fromUtf8(b.text));
                if (r.defaultButton == b.ours)
                    box->setDefaultButton(pb);
            }
        }
        box->exec();
        // The QPointer turns null if the parent destroyed the box during exec(), so it is tested
        // before use; deleting it afterwards does no harm even when null.
        const auto clicked = box ? box->standardButton(box->clickedButton()) : QMessageBox::NoButton;
        delete box;
        a.button = NoButton;
        for (const auto &b : kButtons)
            if (b.qt == clicked)
                a.button = b.ours;
        // A box destroyed with its parent lands here too. The mildest offered answer is taken: Yes
        // | No gives No, Ok | Cancel gives Cancel, Ok alone gives Ok.
        if (a.button == NoButton)  // closed by Esc or the title bar
            a.button = (r.buttons & Cancel) ? Cancel : (r.buttons & No) ? No : Ok;
        break;
    }
    case Kind::Input: {
        // The flag is what tells cancelling from an accepted empty text; both leave a.text empty.
        bool ok = false;
        a.text = QInputDialog::getText(parent, r.caption, r.text, QLineEdit::Normal, r.value, &ok);
        a.button = ok ? Ok : Cancel;
        break;
    }
    case Kind::OpenFile:
        a.text = QFileDialog::getOpenFileName(parent, r.caption, r.value, r.filter);
        // The file and folder dialogs return an empty result on cancel, so emptiness alone decides
        // the button.
        a.button = a.text.isEmpty() ? Cancel : Ok;
        break;
    case Kind::OpenFiles:
        a.files = QFileDialog::getOpenFileNames(parent, r.caption, r.value, r.filter);
        a.button = a.files.isEmpty() ? Cancel : Ok;
        break;
    case Kind::SaveFile:
        a.text = QFileDialog::getSaveFileName(parent, r.caption, r.value, r.filter);
        a.button = a.text.isEmpty() ? Cancel : Ok;
        break;
    case Kind::Folder:
        a.text = QFileDialog::getExistingDirectory(parent, r.caption, r.value);
        a.button = a.text.isEmpty() ? Cancel : Ok;
        break;
    case Kind::Colour:
        // The initial colour travels as a name in r.value; a cancelled dialog returns an invalid
        // colour.
        a.colour = QColorDialog::getColor(QColor(r.value), parent, r.caption);
        a.button = a.colour.isValid() ? Ok : Cancel;
        break;
    }
    return a;
}

// Only Ok to press: the user's answer changes nothing, so it may wait.
bool acknowledgeOnly(const Request &r)
{
    // Clearing the Ok bit must leave nothing: Ok gives 0 and may wait, Ok | Cancel leaves Cancel
    // and may not. A box with Close alone does not qualify either.
    return (r.kind == Kind::Message || r.kind == Kind::Error) && (r.buttons & ~Ok) == 0;
}

Answer answerNow(const Request &r)
{
    // Responders come before the assertion, so a test receives a request marked insideUnit instead
    // of stopping on it.
    if (Responder *who = g_responder ? g_responder : g_fallback)
        return who->answer(r);
    Q_ASSERT_X(!r.insideUnit, "prompt", "a question asked while a unit of work holds the write lock");
    return showDialog(r);
}

// Takes its own copy of the request, since it may set insideUnit on it.
Answer ask(Request r)
{
    if (db::unitOpen()) {
        if (acknowledgeOnly(r)) {
            // The closure holds a copy because the caller's request is gone by the time the units
            // end. The responder is looked up then too, not now, and its answer is dropped: the
            // caller has already been told Ok.
            db::afterUnits([r] { answerNow(r); });
            Answer a;
            a.button = Ok;
            return a;
        }
        r.insideUnit = true;
    }
    return answerNow(r);
}

Request message(const QString &caption, const QString &text, Icon icon, Buttons buttons,
                Button defaultButton)
{
    Request r;
    r.kind = Kind::Message;
    r.caption = caption;
    r.text = text;
    r.icon = icon;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return r;
}

} // namespace

void setResponder(Responder *responder) { g_responder = responder; }
Responder *responder() { return g_responder; }
void setFallbackResponder(Responder *responder) { g_fallback = responder; }
Responder *fallbackResponder() { return g_fallback; }

void setErrorWindow(std::function<void(const QString &, const QString &)> show)
{
    // Passing an empty function takes the error window away again.
    g_errorWindow = std::move(show);
}

Button messageBox(const QString &caption, const QString &text, Icon icon, Button only)
{
    // The single button is both the whole set and the default. With the usual Ok, the box may be
    // put off until open units end and Ok comes back at once.
    return ask(message(caption, text, icon, only, only)).button;
}

Button messageBox(const QString &caption, const QString &text, Icon icon, Buttons buttons,
                  Button defaultButton)
{
    // testFlag(NoButton) holds for an empty set, so the second test is needed to reject a box with
    // neither buttons nor default.
    Q_ASSERT_X(buttons.testFlag(defaultButton) && defaultButton != NoButton, "prompt",
               "the default button is one of the box's buttons");
    return ask(message(caption, text, icon, buttons, defaultButton)).button;
}

Button messageDlg(const QString &text, DlgType type, Button only)
{
    return messageDlg(text, type, only, only);
}

Button messageDlg(const QString &text, DlgType type, Buttons buttons, Button defaultButton)
{
    // The typed dialogs are captioned by their type, as the platform did.
    static const struct {
        DlgType type;
        const char *caption;
        Icon icon;
    } kTypes[] = {
        {DlgType::Warning, "Uyarı", Icon::Warning},
        {DlgType::Error, "Hata", Icon::Error},
        {DlgType::Information, "Bilgi", Icon::Information},
        {DlgType::Confirmation, "Onay", Icon::Question},
        {DlgType::Custom, "", Icon::None},
    };
    for (const auto &t : kTypes)
        if (t.type == type)
            return messageBox(QString::fromUtf8(t.caption), text, t.icon, buttons, defaultButton);
    // Reached only by a value outside the enum, as the table has a row for each DlgType.
    return NoButton;
}

void info(const QString &caption, const QString &text)
{
    messageBox(caption, text, Icon::Information);
}

void warning(const QString &caption, const QString &text)
{
    messageBox(caption, text, Icon::Warning);
}

void error(const QString &caption, const QString &text)
{
    // Goes through the ordinary message box; unlike showError, it does not use the window set by
    // setErrorWindow.
    messageBox(caption, text, Icon::Error);
}

// Only Yes gives true, so closing the box counts as No. The default must be Yes or No, or
// messageBox asserts.
bool question(const QString &caption, const QString &text, Button defaultButton)
{
    return messageBox(caption, text, Icon::Question, Yes | No, defaultButton) == Yes;
}

// value goes in as the initial text and is overwritten only on Ok; an accepted empty text empties
// it and still returns true.
bool inputBox(const QString &caption, const QString &label, QString &value)
{
    Request r;
    r.kind = Kind::Input;
    r.caption = caption;
    r.text = label;
    r.value = value;
    r.buttons = Ok | Cancel;
    const Answer a = ask(r);
    if (a.button != Ok)
        return false;
    value = a.text;
    return true;
}

// A file, files or folder choice; Ok when one was made.
static Answer askChoice(Kind kind, const QString &caption, const QString &start, const QString &filter)
{
    // buttons stays at its default Ok, yet a choice is not put off inside a unit, because
    // acknowledgeOnly looks at the kind first.
    Request r;
    r.kind = kind;
    r.caption = caption;
    r.value = start;
    r.filter = filter;
    return ask(r);
}

static QString chooseFile(Kind kind, const QString &caption, const QString &start,
                          const QString &filter)
{
    const Answer a = askChoice(kind, caption, start, filter);
    // The button decides, not the text: a path that a responder sends along with Cancel is
    // dropped.
    return a.button == Ok ? a.text : QString();
}

QString openFile(const QString &caption, const QString &start, const QString &filter)
{
    return chooseFile(Kind::OpenFile, caption, start, filter);
}

QStringList openFiles(const QString &caption, const QString &start, const QString &filter)
{
    const Answer a = askChoice(Kind::OpenFiles, caption, start, filter);
    // Several files come back in files; text is not read for this kind.
    return a.button == Ok ? a.files : QStringList();
}

QString saveFile(const QString &caption, const QString &start, const QString &filter)
{
    return chooseFile(Kind::SaveFile, caption, start, filter);
}

QString folder(const QString &caption, const QString &start)
{
    return chooseFile(Kind::Folder, caption, start, {});
}

QColor colour(const QColor &initial, const QString &caption)
{
    Request r;
    r.kind = Kind::Colour;
    r.caption = caption;
    // name() writes "#rrggbb", so the alpha of the initial colour does not reach the dialog.
    r.value = initial.name();
    const Answer a = ask(r);
    return a.button == Ok ? a.colour : QColor();
}

// Tries the test's responder, then the error window, then answerNow, which by that point has only
// the fallback responder or a plain box left.
void showError(const QString &step, const QString &text)
{
    if (db::unitOpen()) {
        // Calls itself again once the units have ended, so the responder and window in force at
        // that moment are used. step and text are captured by value to outlive the caller.
        db::afterUnits([step, text] { showError(step, text); });
        return;
    }
    Request r;
    r.kind = Kind::Error;
    r.caption = step;
    r.text = text;
    r.icon = Icon::Error;
    if (g_responder) {
        g_responder->answer(r);
        return;
    }
    if (g_errorWindow) {
        g_errorWindow(step, text);
        return;
    }
    answerNow(r);
}

} // namespace prompt
