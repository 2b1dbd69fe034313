// The screen lock; see frm_ekran_kilit.h.
#include "core/ui/frm_ekran_kilit.h"

#include "core/data_modules.h"
#include "core/globals.h"
#include "core/login.h"
#include "core/ui/startup.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Holds the program behind an application-modal dialog until the box contains the user's password.
// Tamam and Enter go through RzButton1Click, which counts the attempts and calls accept; done and
// closeEvent then test the box again for themselves, so a close request that skips the button
// meets the same check. Sonlandır needs no password: after a confirmation and the consent of the
// other windows it runs the function held by programiSonlandir. Each showing starts with a fresh
// count and an empty box.
const QColor kZemin(213, 208, 200);
} // namespace

// Returns a reference to one function-local static, so assigning to the result replaces the action
// for the rest of the run. The default closes the two datasets before it ends the program, and
// skips them when the data module or a dataset is null.
std::function<void()> &Tekran_kilit::programiSonlandir()
{
    static std::function<void()> sonlandir = [] {
        if (GlobalDataMod)
            for (const char *name : {"TTUR", "TKURLAR"})
                if (db::Dataset *d = GlobalDataMod->ds(QLatin1String(name)))
                    d->close();
        startup::EndProgram();
    };
    return sonlandir;
}

Tekran_kilit::Tekran_kilit(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ekran_kilit"));
    setWindowModality(Qt::ApplicationModal);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kZemin);
    setPalette(pal);

    Label1 = new QLabel(QStringLiteral("Uygulama Kullanıcı Tarafından Kilitlenmiş..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Geri dönüş için kullanıcı şifrenizi giriniz..."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    upass = new QLineEdit(this);
    upass->setObjectName(QStringLiteral("upass"));
    upass->setEchoMode(QLineEdit::Password);
    RzButton1 = new QPushButton(QStringLiteral("Tamam"), this);
    RzButton1->setObjectName(QStringLiteral("RzButton1"));
    // Neither button may become the dialog's default on focus, so Enter typed in the password box
    // is left to keyPressEvent.
    RzButton1->setAutoDefault(false);
    SpeedButton2 = new QPushButton(QStringLiteral("Sonlandır"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(RzButton1);
    buttons->addWidget(SpeedButton2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(upass);
    layout->addLayout(buttons);

    connect(RzButton1, &QPushButton::clicked, this, &Tekran_kilit::RzButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tekran_kilit::SpeedButton2Click);

    resize(380, 150);
    new WindowDrag(this, {this});
    new WindowKeys(this, std::function<void()>(), KeepsEnter{"one password box: Enter unlocks"});
    WindowKeys::keepEscape(this, "the screen lock: only the password or Sonlandır ends it");
    TypedWork::declare(this, HoldsNoTypedWork{"a password to unlock, nothing to keep"});
    ApplyStyleWidth(this);
}

// setStyleSheet replaces the whole sheet, so the colour and the blank password character have to
// be set together each time; a sheet with the colour alone would bring the usual mask character
// back.
void Tekran_kilit::renklendir(const QColor &colour)
{
    // Typed characters show as blanks, so the box gives nothing away.
    upass->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; "
                                        "lineedit-password-character: 32; }")
                             .arg(colour.name()));
}

// Hashes what is in the box at this moment and keeps no result. The comparison is case-sensitive,
// so PasswordMd5 has to use the same letter case as MD5HexString.
bool Tekran_kilit::sifreDogru() const
{
    return MD5HexString(upass->text()) == PasswordMd5;
}

void Tekran_kilit::showEvent(QShowEvent *event)
{
    Deneme = 0;
    // After an unlock the box still holds the right password; left there, it would satisfy done
    // and closeEvent at the next showing.
    upass->clear();
    renklendir(kZemin);
    setWindowTitle(QStringLiteral("Ekran Kilitli [ Kullanıcı :") + CurrentUserName
                   + QStringLiteral(" ]"));
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    upass->setFocus();
    QDialog::showEvent(event);
}

void Tekran_kilit::RzButton1Click()
{
    ++Deneme;
    // The count rises before the test: presses 1 to 3 check the password, while the fourth makes
    // Deneme 4 and returns with the warning, whatever is in the box.
    if (Deneme > 3) {
        prompt::messageDlg(QStringLiteral("\r\nDeneme hakkınız kalmadı.\r\n\r\nProgramı "
                                          "sonlandırmaktan başka şansınız kalmadı."),
                           prompt::DlgType::Warning, prompt::Ok);
        return;
    }
    if (!sifreDogru()) {
        upass->setFocus();
        upass->clear();
        renklendir(Qt::red);
        return;
    }
    // The text is unchanged since the test above, so the second check in done passes too.
    accept();
}

void Tekran_kilit::SpeedButton2Click()
{
    // Puts the cursor back in the password box, ready for typing if the user cancels.
    upass->setFocus();
    if (prompt::messageDlg(QStringLiteral("\r\nPROGRAM TAMAMEN KAPATILACAK."),
                           prompt::DlgType::Warning, prompt::Ok | prompt::Cancel, prompt::Cancel)
        != prompt::Ok)
        return;
    // The windows holding unsaved work ask first, each in front; one kept
    // open keeps the lock, in front again.
    if (!startup::closeOtherWindows(this)) {
        WindowRegistry::bringForward(this);
        return;
    }
    // The function can be replaced, and calling an empty std::function would throw.
    if (programiSonlandir())
        programiSonlandir()();
}

// Every way of closing (Tamam, Esc, the close box) ends here or in
// closeEvent: the window goes only while the right password is in the box.
void Tekran_kilit::done(int result)
{
    if (!sifreDogru()) {
        renklendir(Qt::red);
        return;
    }
    QDialog::done(result);
}

void Tekran_kilit::closeEvent(QCloseEvent *event)
{
    if (!sifreDogru()) {
        renklendir(Qt::red);
        // A close event that is not ignored would hide the window.
        event->ignore();
        return;
    }
    // The base class turns the close of a visible dialog into reject, which leads to done and its
    // own check.
    QDialog::closeEvent(event);
}

void Tekran_kilit::keyPressEvent(QKeyEvent *event)
{
    // Main and keypad Enter both count as Tamam. Returning here keeps the key from the base class,
    // which would look for a default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        RzButton1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

