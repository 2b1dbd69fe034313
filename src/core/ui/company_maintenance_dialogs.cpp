// The company dialogs of the login window and the window side of its
// backup and folder copy.
#include "core/ui/company_maintenance_dialogs.h"

#include "core/company_maintenance.h"
#include "core/ui/company_progress.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/globals.h"
#include "core/login.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/paths.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Puts windows around company work done elsewhere: two free functions run a backup and a folder
// copy, and four dialogs collect input, call one function from the maintenance code and show what
// came of it. Each constructor builds its controls, lays them out and connects the buttons; a
// successful rename, deletion or settings save closes the dialog through accept(). The rename,
// delete and maintenance dialogs work on the company code in tkasano, which nothing here fills in,
// so the caller has to set it before the dialog is used. The DbDir, BackupDir and AppDir globals
// supply the paths.
const QString kDikkat = QStringLiteral("Dikkat");

// Buttons act on their own click only; Enter in a field presses none.
QPushButton *button(QWidget *parent, const QString &name, const QString &text)
{
    // Qt makes push buttons inside a dialog auto-default, so Enter could press one of them;
    // turning that off leaves Enter to the WindowKeys object each dialog installs.
    QPushButton *b = namedButton(parent, name, text);
    b->setAutoDefault(false);
    return b;
}

// Makes a named line edit owned by parent. A maxLength of 0 means no limit of its own, so Qt's
// default stays in force; read-only fields rely on that, since their text is set by code.
QLineEdit *edit(QWidget *parent, const QString &name, int maxLength = 0, bool readOnly = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setReadOnly(readOnly);
    if (readOnly)
        e->setFocusPolicy(Qt::ClickFocus);  // a dialog opens in its first field to type in
    return e;
}

} // namespace

// Fills a backup request for company kod and hands it to the version with the progress window. The
// folder is joined without a separator in front of kod, so DbDir has to end with a slash, and so
// does AppDir for the ini file; code "0001" gives DbDir followed by "0001/".
bool SirketYedekle(const QString &kod)
{
    backup::Request request;
    request.companyDir = DbDir + kod + QLatin1Char('/');
    request.companyCode = kod;
    request.backupDir = BackupDir;
    request.iniPath = AppDir + QStringLiteral("Ayarlar.ini");
    return backup::BackupCompanyWithProgress(request);
}

// Copies through ProgramKlasorunuKopyala and turns its byte counts into steps of a hundred. The
// window is made at the start but only started from the first progress call, so it can't cover a
// question asked before the copy.
bool CopyProgramFolderWithProgress(const QString &source, const QString &targetParent)
{
    constexpr int kSteps = 100;
    Tislem_yapiliyordurlan window;
    window.setBilgi(QStringLiteral("Kopyalanıyor... Lütfen bekleyin..."));
    // Minus one stands for "not started yet". The first progress call starts the window and then
    // sets a step, even step 0, because no step equals -1; from then on shown holds the last step
    // drawn.
    int shown = -1;
    QString error;
    const bool ok = ProgramKlasorunuKopyala(source, targetParent, &error, [&](qint64 done, qint64 total) {
        // Up once the question (if any) is answered and the copy runs.
        if (shown < 0)
            window.start(kSteps);
        // With 50 of 200 bytes done this gives 50 * 100 / 200 = 25. Multiplying before dividing
        // keeps the integer division from dropping to 0, and a total of 0 counts as finished
        // instead of dividing by zero.
        const int step = total > 0 ? int(done * kSteps / total) : kSteps;
        if (step != shown)
            window.setProgress(shown = step);
    });
    // Hidden before either message box opens, so the progress window doesn't stay up beside the
    // result. A failure that leaves the error text empty ends without a message, and the caller
    // learns of it only from the false return.
    window.hide();
    if (ok)
        prompt::messageBox(QStringLiteral("Bilgi"), QStringLiteral("\r\nİşlem tamamlandı."),
                           prompt::Icon::Information);
    else if (!error.isEmpty())
        prompt::messageBox(kDikkat, QStringLiteral("\r\nİşlem başarısız !\r\n\r\n") + error,
                           prompt::Icon::Warning);
    return ok;
}

Tkasa_isim_degistir::Tkasa_isim_degistir(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("kasa_isim_degistir"));
    setWindowTitle(QStringLiteral("Şirket İsim Değiştir"));
    // Shows the present name for reference only; setCompanyName fills it. The company to rename is
    // picked by tkasano, not by this text.
    AktifSirket = edit(this, QStringLiteral("AktifSirket"), 0, true);
    YeniSirketAdi = edit(this, QStringLiteral("YeniSirketAdi"), 30);
    Kaydet = button(this, QStringLiteral("Kaydet"), QStringLiteral("Kaydet"));
    Vazgec = button(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Aktif Şirket"), AktifSirket);
    form->addRow(QStringLiteral("Yeni Şirket Adı"), YeniSirketAdi);
    auto *buttons = buttonRow({Kaydet, Vazgec});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(Kaydet, &QPushButton::clicked, this, &Tkasa_isim_degistir::KaydetClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    // F2 runs the same slot as the Kaydet button, so both ways of saving go through the same
    // checks.
    connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, this, &Tkasa_isim_degistir::KaydetClick);
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    TypedWork::declare(this, HoldsNoTypedWork{"one name for the company, typed again rather than kept"});
    resize(360, 110);
    ApplyStyleWidth(this);
}

void Tkasa_isim_degistir::setCompanyName(const QString &name) { AktifSirket->setText(name); }

// Passes the typed name on and closes the dialog only when the rename succeeded. Otherwise the
// dialog stays open with the cursor back in the name field.
void Tkasa_isim_degistir::KaydetClick()
{
    QString name = YeniSirketAdi->text();
    const bool done = SirketAdiDegistir(tkasano, name);
    // The call gets a local copy of the text, and that copy goes back into the field whatever the
    // result, so any change made to the name on the way is what the user sees.
    YeniSirketAdi->setText(name);
    if (done)
        accept();
    else
        YeniSirketAdi->setFocus();
}

// Builds the delete dialog, which asks for three things before anything happens: the ticked box,
// the administrator's name and password, and an answer to a last question. Besides tkasano, the
// caller must set tadminname and tadminpass, against which the typed values are compared.
Tkasa_kasasil::Tkasa_kasasil(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("kasa_kasasil"));
    setWindowTitle(QStringLiteral("Şirket Sil"));
    SilinecekSirket = edit(this, QStringLiteral("SilinecekSirket"), 0, true);
    YoneticiKullanici = edit(this, QStringLiteral("YoneticiKullanici"), 50);
    YoneticiParolasi = edit(this, QStringLiteral("YoneticiParolasi"), 50);
    YoneticiParolasi->setEchoMode(QLineEdit::Password);
    Onay = new QCheckBox(QStringLiteral("Aktif Şirketi tüm girilmiş verilerle birlikte silmek istiyorum."), this);
    Onay->setObjectName(QStringLiteral("Onay"));
    SirketSil = button(this, QStringLiteral("SirketSil"), QStringLiteral("Şirket Sil"));
    // Starts disabled because Onay starts unticked; the toggled connection below then keeps the
    // button in step with the box.
    SirketSil->setEnabled(false);
    Vazgec = button(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    Bekleyiniz = new QLabel(QStringLiteral("Lütfen bekleyiniz..."), this);
    Bekleyiniz->setObjectName(QStringLiteral("Bekleyiniz"));
    Bekleyiniz->hide();
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Silinecek Şirket"), SilinecekSirket);
    form->addRow(QStringLiteral("Yönetici Kullanıcı"), YoneticiKullanici);
    form->addRow(QStringLiteral("Yönetici Parolası"), YoneticiParolasi);
    auto *buttons = buttonRow({SirketSil, Vazgec}, Bekleyiniz);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Onay);
    layout->addLayout(buttons);
    connect(Onay, &QCheckBox::toggled, SirketSil, &QPushButton::setEnabled);
    connect(SirketSil, &QPushButton::clicked, this, &Tkasa_kasasil::SirketSilClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    TypedWork::declare(this, HoldsNoTypedWork{"a user and password that confirm a deletion, typed again rather than kept"});
    resize(420, 170);
    ApplyStyleWidth(this);
}

// Locks or frees the controls around the deletion. When it frees them, the delete button comes
// back only if Onay is still ticked, which keeps the rule set up in the constructor.
void Tkasa_kasasil::setBusy(bool busy)
{
    Onay->setEnabled(!busy);
    SirketSil->setEnabled(!busy && Onay->isChecked());
    Vazgec->setEnabled(!busy);
    Bekleyiniz->setVisible(busy);
    // The deletion runs on the window's own thread, so the waiting label would not be painted
    // before it ends unless pending events are handled here. User input is left out, so no click
    // or key can start anything in between.
    if (busy)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Checks the password, then the user name, then asks once more, and only after that deletes. Each
// failed check puts the cursor in the field at fault and leaves the dialog open.
void Tkasa_kasasil::SirketSilClick()
{
    // With no administrator the stored digest is empty and no password matches.
    if (tadminpass.isEmpty() || MD5HexString(YoneticiParolasi->text()) != tadminpass) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nYönetici parolası hatalı!"), prompt::Icon::Warning);
        YoneticiParolasi->setFocus();
        return;
    }
    if (YoneticiKullanici->text() != tadminname) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nYönetici Kullanıcı Adı hatalı!"), prompt::Icon::Warning);
        YoneticiKullanici->setFocus();
        return;
    }
    // The question is whether to stop the operation, so Yes, the default, cancels and only an
    // explicit No goes on to delete. Keep this sense in mind when changing the text or the
    // buttons.
    if (prompt::messageBox(QStringLiteral("Uyarı"), QStringLiteral("\r\nİşleme durdurulsun mu?"),
                           prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::Yes)
        != prompt::No)
        return;
    setBusy(true);
    // Each outcome decides whether the dialog can be used again. Success closes it; a company in
    // use, a zip error and a folder error free the controls for another try, the zip error without
    // a message from here.
    switch (SirketiSil(tkasano)) {
    case SilmeSonucu::Silindi:
        accept();
        return;
    case SilmeSonucu::Kullanimda:
        setBusy(false);
        SirketKullanimdaUyarisi();
        return;
    case SilmeSonucu::ZipHatasi:
        setBusy(false);
        return;
    case SilmeSonucu::KlasorHatasi:
        setBusy(false);
        prompt::messageBox(QStringLiteral("İşlem Durduruldu"), QStringLiteral("\r\nDosyalar silinirken hata oluştu !"),
                           prompt::Icon::Error);
        return;
    case SilmeSonucu::KayitHatasi:
        // The folder is gone already; the dialog stays with its controls off.
        Bekleyiniz->hide();
        return;
    }
}

// Builds the maintenance dialog. The company name and mask are for display, while the file list
// and progress bar are filled when the dialog is shown and moved on while the work runs.
Tkasa_bakim_yap::Tkasa_bakim_yap(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("kasa_bakim_yap"));
    setWindowTitle(QStringLiteral("Kasa Bakım"));
    KasaAdi = new QLabel(this);
    KasaAdi->setObjectName(QStringLiteral("KasaAdi"));
    Maske = edit(this, QStringLiteral("Maske"), 0, true);
    Maske->setText(QStringLiteral("*.db"));
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    IslemeBasla = button(this, QStringLiteral("IslemeBasla"), QStringLiteral("İşleme Başla"));
    Vazgec = button(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("İşlem Yapılacak olan kasa adı :"), this));
    top->addWidget(KasaAdi, 1);
    auto *buttons = buttonRow({IslemeBasla, Vazgec});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Maske);
    layout->addWidget(FileListBox1);
    layout->addWidget(new QLabel(QStringLiteral("İlerleme Göstergesi"), this));
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);
    connect(IslemeBasla, &QPushButton::clicked, this, &Tkasa_bakim_yap::IslemeBaslaClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    resize(400, 320);
    ApplyStyleWidth(this);
}

void Tkasa_bakim_yap::setCompanyName(const QString &name) { KasaAdi->setText(name); }

// The list is read at show time rather than in the constructor, because tkasano is set on the
// finished object. Each show empties the list first, so files don't appear twice.
void Tkasa_bakim_yap::showEvent(QShowEvent *event)
{
    ProgressBar1->setValue(0);
    FileListBox1->clear();
    FileListBox1->addItems(BakimDosyalari(DbDir + tkasano + QLatin1Char('/')));
    QDialog::showEvent(event);
}

// Runs the maintenance over the company's folder with both buttons off, following it in the list
// and the bar. An empty list stops it with a warning before anything is touched.
void Tkasa_bakim_yap::IslemeBaslaClick()
{
    if (FileListBox1->count() == 0) {
        prompt::messageDlg(QStringLiteral("\r\nDosya yok..."), prompt::DlgType::Warning);
        return;
    }
    // The bar counts files, not percent: with 4 files listed it runs from 0 to 4, and the
    // callback's done count is set on it directly.
    ProgressBar1->setMaximum(FileListBox1->count());
    ProgressBar1->setValue(0);
    IslemeBasla->setEnabled(false);
    Vazgec->setEnabled(false);
    const bool ok = TablolariBakimYap(DbDir + tkasano + QLatin1Char('/'),
                                      [this](int done, int, const QString &file) {
                                          // The file being worked on is found by its exact name
                                          // and made current. A name that isn't in the list leaves
                                          // the selection alone, and the bar still moves.
                                          const auto items = FileListBox1->findItems(file, Qt::MatchExactly);
                                          if (!items.isEmpty())
                                              FileListBox1->setCurrentItem(items.first());
                                          ProgressBar1->setValue(done);
                                          // Lets the list and bar repaint between files, as the
                                          // work holds the window's thread; user input is kept out
                                          // until the run is over.
                                          QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                      });
    IslemeBasla->setEnabled(true);
    Vazgec->setEnabled(true);
    // After a successful run there is nothing left to cancel, so the button reads as an exit; it
    // still rejects the dialog.
    if (ok)
        Vazgec->setText(QStringLiteral("Çıkış"));
}

// Builds the backup folder dialog. The path field is read-only, so it changes only through the
// folder picker and can't hold a half-typed path.
Tkasa_diger_ayarlar::Tkasa_diger_ayarlar(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("kasa_diger_ayarlar"));
    setWindowTitle(QStringLiteral("Ayarlar"));
    YedekDizini = edit(this, QStringLiteral("YedekDizini"), 0, true);
    Sec = button(this, QStringLiteral("Sec"), QStringLiteral("..."));
    Sec->setToolTip(QStringLiteral("Kasa Otomatik Yedek Dizinini değiştirmek için tıklayın..."));
    Kaydet = button(this, QStringLiteral("Kaydet"), QStringLiteral("Kaydet"));
    Vazgec = button(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    auto *row = new QHBoxLayout;
    row->addWidget(YedekDizini, 1);
    row->addWidget(Sec);
    auto *buttons = buttonRow({Kaydet, Vazgec});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Varsayılan Yedekleme Dizini"), this));
    layout->addLayout(row);
    layout->addLayout(buttons);
    connect(Sec, &QPushButton::clicked, this, &Tkasa_diger_ayarlar::SecClick);
    connect(Kaydet, &QPushButton::clicked, this, &Tkasa_diger_ayarlar::KaydetClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    resize(420, 110);
    ApplyStyleWidth(this);
}

void Tkasa_diger_ayarlar::showEvent(QShowEvent *event)
{
    // Reloads the folder in force at each show, so a choice that was picked but not saved is
    // dropped.
    YedekDizini->setText(BackupDir);
    QDialog::showEvent(event);
}

void Tkasa_diger_ayarlar::SecClick()
{
    const QString dir = prompt::folder(QStringLiteral("Kasa Varsayılan Yedekleme konumunu belirleyin"),
                                       YedekDizini->text());
    // An empty result means no folder was chosen, and the old path stays. The choice is only shown
    // here; KaydetClick is what stores it.
    if (!dir.isEmpty())
        YedekDizini->setText(withSlash(dir));
}

void Tkasa_diger_ayarlar::KaydetClick()
{
    if (YedeklemeKlasoruKaydet(YedekDizini->text()))
        accept();
    else
        prompt::messageBox(kDikkat, QStringLiteral("\r\nİşlem başarısız !"), prompt::Icon::Warning);
}
