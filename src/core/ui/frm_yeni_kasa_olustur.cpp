// The company creation dialog: fields, busy state and keys.
#include "core/ui/frm_yeni_kasa_olustur.h"

#include "core/company_create.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/prompt.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Collects a company number and name and hands them to the creation functions in the sirket
// namespace. The button handler tidies the input, checks it, then runs the creation, which reports
// its busy state through a callback. While busy, setBusy locks the fields and buttons and shows
// the waiting text; the dialog is accepted only on success.
Tyeni_kasa_olustur::Tyeni_kasa_olustur(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("yeni_kasa_olustur"));
    setWindowTitle(QStringLiteral("Yeni Şirket Oluştur"));
    setWindowModality(Qt::ApplicationModal);

    qsno = new QLineEdit(this);
    qsno->setObjectName(QStringLiteral("qsno"));
    // The limit comes from the same namespace that checks the number, so the field and the check
    // share one width.
    qsno->setMaxLength(sirket::kSirketNoGenisligi);
    qsadi = new QLineEdit(this);
    qsadi->setObjectName(QStringLiteral("qsadi"));
    qsadi->setMaxLength(30);
    blinfo = new QLabel(QStringLiteral("Lütfen bekleyin..."), this);
    blinfo->setObjectName(QStringLiteral("blinfo"));
    blinfo->hide();
    Button6 = namedButton(this, QStringLiteral("Button6"), QStringLiteral("Oluştur"));
    // Without this, Enter in a field could press a button at once instead of moving on to the next
    // field.
    Button6->setAutoDefault(false);
    Button7 = namedButton(this, QStringLiteral("Button7"), QStringLiteral("Vazgeç"));
    Button7->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Şirket No"), qsno);
    form->addRow(QStringLiteral("Şirket Adı"), qsadi);
    auto *buttons = buttonRow({Button6, Button7}, blinfo);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(Button6, &QPushButton::clicked, this, &Tyeni_kasa_olustur::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &QDialog::reject);
    // Enter walks the fields to "Oluştur" and presses it there.
    new WindowKeys(this, F12Key::Rejects);
    TypedWork::declare(this, HoldsNoTypedWork{"a new company's number and name, typed again rather than kept"});
    resize(340, 130);
    ApplyStyleWidth(this);
}

void Tyeni_kasa_olustur::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    qsno->setFocus();
}

// Switches the dialog between waiting and editing. The failed flag counts only when busy is false,
// and the message then comes after the controls are usable again.
void Tyeni_kasa_olustur::setBusy(bool busy, bool failed)
{
    blinfo->setVisible(busy);
    // The casts give the list one element type; the buttons and line edits have different pointer
    // types, from which none could be deduced.
    for (QWidget *w : {static_cast<QWidget *>(Button6), static_cast<QWidget *>(Button7),
                       static_cast<QWidget *>(qsno), static_cast<QWidget *>(qsadi)})
        w->setEnabled(!busy);
    // Paints the label at once. The creation runs inside the click handler, so an ordinary repaint
    // request would wait until control is back in the event loop.
    if (busy)
        blinfo->repaint();
    if (!busy && failed)
        prompt::messageBox(sirket::kTabloHatasiBaslik, sirket::kTabloHatasi, prompt::Icon::Error);
}

void Tyeni_kasa_olustur::Button6Click()
{
    using sirket::Sonuc;
    QString no = qsno->text();
    QString ad = qsadi->text();
    sirket::GirdileriDuzenle(no, ad);
    // The tidied values are written back, so the user sees exactly what is checked and stored.
    qsno->setText(no);
    qsadi->setText(ad);

    // A refused number or name puts the focus on its field; any other refusal just leaves the
    // dialog open.
    switch (sirket::SirketDenetle(no, ad)) {
    case Sonuc::Tamam:
        break;
    case Sonuc::NoGecersiz:
        qsno->setFocus();
        return;
    case Sonuc::AdBos:
        qsadi->setFocus();
        return;
    default:
        return;
    }
    // Remembers whether the creation ever reported busy. A failure before that point has locked
    // nothing, so it ends without the table error message; a later one has to unlock the controls
    // and shows it.
    bool started = false;
    const Sonuc result = sirket::SirketiKur(no, ad, [&](bool busy) {
        started = started || busy;
        setBusy(busy);
    });
    if (result != Sonuc::Tamam) {
        if (started)
            setBusy(false, true);
        return;
    }
    accept();
}
