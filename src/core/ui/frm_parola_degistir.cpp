// The password change dialog; the digest write is login.cpp's.
#include "core/ui/frm_parola_degistir.h"

#include "core/ui/dialog_parts.h"
#include "core/globals.h"
#include "core/login.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/prompt.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

// Changes the logged-in user's password after checking the old one. showEvent empties the boxes
// and shows the current user; ParolaDegistirClick, reached from the button or F2, tests the old
// password, then the match of the two new ones, then their characters, and returns at the first
// failure with the dialog still open. Only digests are compared with or stored in the globals:
// PasswordMd5 is both what the old password is checked against and what a successful write
// replaces.
Tparola_degistir::Tparola_degistir(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("parola_degistir"));
    setWindowTitle(QStringLiteral("Parola Değiştir"));
    auto make = [this](const QString &name, bool masked) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        if (masked)
            e->setEchoMode(QLineEdit::Password);
        return e;
    };
    AktifKullanici = make(QStringLiteral("AktifKullanici"), false);
    AktifKullanici->setReadOnly(true);
    // With NoFocus neither Tab nor a click stops at the name, so typing starts at the old
    // password.
    AktifKullanici->setFocusPolicy(Qt::NoFocus);
    EskiParola = make(QStringLiteral("EskiParola"), true);
    YeniParola = make(QStringLiteral("YeniParola"), true);
    ParolaDogrula = make(QStringLiteral("ParolaDogrula"), true);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Aktif Kullanıcı"), AktifKullanici);
    form->addRow(QStringLiteral("Eski Parolanız"), EskiParola);
    form->addRow(QStringLiteral("Yeni Parolanız"), YeniParola);
    form->addRow(QStringLiteral("Parolanızı Doğrulayın"), ParolaDogrula);
    ParolaDegistir = namedButton(this, QStringLiteral("ParolaDegistir"), QStringLiteral("Parola Değiştir"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    auto *buttons = buttonRow({ParolaDegistir, Vazgec});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(ParolaDegistir, &QPushButton::clicked, this, &Tparola_degistir::ParolaDegistirClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, this,
            &Tparola_degistir::ParolaDegistirClick);
    // Enter walks to the next box here instead of confirming, which is why F2 is bound to the
    // change above.
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    TypedWork::declare(this, HoldsNoTypedWork{"passwords, typed again rather than kept"});
    resize(360, 170);
    ApplyStyleWidth(this);
}

void Tparola_degistir::showEvent(QShowEvent *event)
{
    // The dialog object may be shown more than once; clearing here keeps passwords from an earlier
    // showing out of the boxes.
    for (QLineEdit *e : {AktifKullanici, EskiParola, YeniParola, ParolaDogrula})
        e->clear();
    AktifKullanici->setText(CurrentUserName);
    QDialog::showEvent(event);
    // Comes after the base call so that the focus is set on a dialog already being shown.
    EskiParola->setFocus();
}

void Tparola_degistir::ParolaDegistirClick()
{
    // PasswordMd5 holds a digest, so the typed text is digested the same way before comparing. On
    // a mismatch only this box is cleared and the new password stays typed.
    if (MD5HexString(EskiParola->text()) != PasswordMd5) {
        EskiParola->clear();
        EskiParola->setFocus();
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nEski parolanız hatalı !"),
                           prompt::Icon::Warning);
        return;
    }
    // Two empty boxes are equal and pass this test; they go on to PasswordCharactersOk. On a
    // mismatch both boxes are cleared, since it is unknown which one holds the slip.
    if (YeniParola->text() != ParolaDogrula->text()) {
        YeniParola->setFocus();
        YeniParola->clear();
        ParolaDogrula->clear();
        prompt::messageBox(QStringLiteral("Dikkat"),
                           QStringLiteral("\r\nYeni parola ve parola doğrulaması eşit değil !"),
                           prompt::Icon::Warning);
        return;
    }
    // Testing one box is enough, because the two are known to be equal by now. No message is shown
    // from this method for a refusal, unlike the two checks above.
    if (!login::PasswordCharactersOk(YeniParola->text())) {
        YeniParola->setFocus();
        YeniParola->clear();
        ParolaDogrula->clear();
        return;
    }
    const QString digest = MD5HexString(YeniParola->text());
    // The global changes only after ParolaKaydet reports success. Set earlier, a failed write
    // would leave the session comparing with a digest that the user's row does not hold.
    if (ParolaKaydet(CurrentUserId, digest))
        PasswordMd5 = digest;
    accept();
}
