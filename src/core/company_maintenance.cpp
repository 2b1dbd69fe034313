// Company maintenance operations and their dialogs.
#include "core/company_maintenance.h"

#include "core/backup.h"
#include "core/dialog_parts.h"
#include "core/login.h"
#include "core/globals.h"
#include "core/sqlformat.h"
#include "core/style_width.h"
#include "core/window_keys.h"
#include "platform/datetime.h"
#include "platform/db/dialect.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVBoxLayout>

namespace {

const QString kDikkat = QStringLiteral("Dikkat");

// Buttons act on their own click only; Enter in a field presses none.
QPushButton *button(QWidget *parent, const QString &name, const QString &text)
{
    QPushButton *b = namedButton(parent, name, text);
    b->setAutoDefault(false);
    return b;
}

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

// --- exclusive hold ---------------------------------------------------------

ExclusiveCompany::ExclusiveCompany(const QString &companyDir)
    : m_name(QStringLiteral("exclusive-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    const QString path = companyDir + QStringLiteral("company.db");
    if (!QFileInfo::exists(path)) {
        m_error = QStringLiteral("company.db yok: ") + path;
        return;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    if (!db.open()) {
        m_error = db.lastError().text();
        return;
    }
    // In exclusive locking mode the first write transaction takes the file
    // for good; it fails while any other connection has it open.
    QSqlQuery q(db);
    for (const char *sql : {"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE",
                            "SELECT COUNT(*) FROM sqlite_master", "COMMIT"}) {
        if (!q.exec(QString::fromLatin1(sql))) {
            m_error = q.lastError().text();
            q.finish();
            q.exec(QStringLiteral("ROLLBACK"));
            return;
        }
        q.finish();
    }
    m_ok = true;
}

ExclusiveCompany::~ExclusiveCompany() { release(); }

QSqlDatabase ExclusiveCompany::connection() const { return QSqlDatabase::database(m_name, false); }

void ExclusiveCompany::release()
{
    if (m_name.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
    m_ok = false;
}

void SirketKullanimdaUyarisi()
{
    prompt::messageBox(kDikkat,
                       QStringLiteral("\r\nŞirket başka bir program tarafından kullanılıyor. "
                                      "İşleme devam edilemiyor."),
                       prompt::Icon::Warning);
}

// --- rename and delete ------------------------------------------------------

bool SirketAdiDegistir(const QString &kod, QString &yeniAd)
{
    yeniAd = CleanSqlText(yeniAd);
    if (yeniAd.isEmpty()) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nŞirket için bir isim belirtilmemiş."),
                           prompt::Icon::Warning);
        return false;
    }
    return db::run(QStringLiteral("Update sys.Kblg Set AD =") + SqlStr(yeniAd) + QStringLiteral(" Where KOD = ")
                       + SqlStr(kod),
                   QStringLiteral("Rename"), db::connection());
}

bool GetAdminInf(QString &name, QString &digest)
{
    name.clear();
    digest.clear();
    QSqlQuery q(db::connection());
    if (!db::run(q, QStringLiteral("Select UserName, UserPass From sys.Users Where Admin = True Order By UserID"),
                 QStringLiteral("GetAdminInf")))
        return false;
    if (q.next()) {
        name = q.value(0).toString();
        digest = q.value(1).toString();
    }
    return true;
}

QString SilmeKopyasiYolu(const QString &programDir, const QString &kod, const QDateTime &when)
{
    return programDir + QStringLiteral("Private$/deleted_") + kod + QLatin1Char('_')
           + formatDateTime(QStringLiteral("dd_hh_nn"), when) + QStringLiteral(".zip");
}

SilmeSonucu SirketiSil(const QString &kod, QString *zipPath)
{
    const QString companyDir = DbDir + kod + QLatin1Char('/');
    if (QFileInfo(companyDir).isDir()) {
        const bool hasDatabase = QFileInfo::exists(companyDir + QStringLiteral("company.db"));
        ExclusiveCompany hold(companyDir);
        if (hasDatabase && !hold.ok())
            return SilmeSonucu::Kullanimda;
        QDir().mkpath(AppDir + QStringLiteral("Private$"));
        const QString zip = SilmeKopyasiYolu(AppDir, kod, Clock::now());
        if (zipPath)
            *zipPath = zip;
        QFile::remove(zip);
        QString error;
        if (!backup::ZipCompanyFolder(companyDir, zip, hold.connection(), &error)) {
            prompt::showError(QStringLiteral("ZipCompany"), error);
            return SilmeSonucu::ZipHatasi;
        }
        hold.release();
        if (!QDir(companyDir).removeRecursively())
            return SilmeSonucu::KlasorHatasi;
    }
    if (!db::run(QStringLiteral("Delete From sys.Kblg Where KOD = ") + SqlStr(kod), QStringLiteral("DeleteUsr"),
                 db::connection()))
        return SilmeSonucu::KayitHatasi;
    return SilmeSonucu::Silindi;
}

// --- table maintenance ------------------------------------------------------

QStringList BakimDosyalari(const QString &companyDir)
{
    return QDir(companyDir).entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
}

bool TablolariBakimYap(const QString &companyDir,
                       const std::function<void(int, int, const QString &)> &progress)
{
    const QStringList files = BakimDosyalari(companyDir);
    ExclusiveCompany hold(companyDir);
    if (files.contains(QStringLiteral("company.db")) && !hold.ok()) {
        SirketKullanimdaUyarisi();
        return false;
    }
    int done = 0;
    for (const QString &file : files) {
        // Every database file of the folder; the company's own is held already.
        QSqlDatabase db = hold.connection();
        const bool own = file == QLatin1String("company.db");
        const QString name = QStringLiteral("pack-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (!own) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(companyDir + file);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            if (!db.open())
                prompt::showError(QStringLiteral("Pack ") + file, db.lastError().text());
        }
        bool ok = db.isOpen();
        const db::Dialect &dialect = db::Dialect::forDriver(db.driverName());
        for (const QString &sql : {QStringLiteral("REINDEX"), dialect.vacuum()}) {
            if (!ok)
                break;
            ok = db::run(sql, QStringLiteral("Pack ") + file, db);
        }
        if (!own) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
        }
        if (!ok)
            return false;
        ++done;
        if (progress)
            progress(done, int(files.size()), file);
    }
    return true;
}

// --- backup, copy, backup folder ---------------------------------------------

bool SirketYedekle(const QString &kod)
{
    backup::Request request;
    request.companyDir = DbDir + kod + QLatin1Char('/');
    request.companyCode = kod;
    request.backupDir = BackupDir;
    request.iniPath = AppDir + QStringLiteral("Ayarlar.ini");
    return backup::BackupCompanyWithProgress(request);
}

bool ProgramKlasorunuKopyala(const QString &source, const QString &targetParent)
{
    const QString src = QDir::cleanPath(QFileInfo(source).absoluteFilePath());
    const QString parent = QDir::cleanPath(QFileInfo(targetParent).absoluteFilePath());
    const QString target = parent + QLatin1Char('/') + QFileInfo(src).fileName();
    auto inside = [](const QString &path, const QString &folder) {
        return path.compare(folder, Qt::CaseInsensitive) == 0
               || path.startsWith(folder + QLatin1Char('/'), Qt::CaseInsensitive);
    };
    // A copy into the source itself would copy its own copy without end.
    if (inside(parent, src) || inside(target, src)) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nHedef dizin ve kaynak dizin aynı olamaz!"),
                           prompt::Icon::Warning);
        return false;
    }
    bool ok = QDir().mkpath(target);
    QDirIterator it(src, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (ok && it.hasNext()) {
        const QString path = it.next();
        const QString to = target + path.mid(src.size());
        if (it.fileInfo().isDir()) {
            ok = QDir().mkpath(to);
        } else {
            QFile::remove(to);
            ok = QFile::copy(path, to);
        }
    }
    if (ok)
        prompt::messageBox(QStringLiteral("Bilgi"), QStringLiteral("\r\nİşlem tamamlandı."),
                           prompt::Icon::Information);
    else
        prompt::messageBox(kDikkat, QStringLiteral("\r\nİşlem başarısız !"), prompt::Icon::Warning);
    return ok;
}

bool YedeklemeKlasoruKaydet(const QString &dir)
{
    const QString folder = withSlash(dir);
    IniFile ini(AppDir + QStringLiteral("Ayarlar.ini"));
    if (!ini.writeString(QStringLiteral("AYARLAR"), QStringLiteral("KasaYedeklemeKonum"), folder))
        return false;
    BackupDir = folder;
    return true;
}

// --- dialogs ----------------------------------------------------------------

Tkasa_isim_degistir::Tkasa_isim_degistir(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("kasa_isim_degistir"));
    setWindowTitle(QStringLiteral("Şirket İsim Değiştir"));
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
    connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, this, &Tkasa_isim_degistir::KaydetClick);
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    resize(360, 110);
    ApplyStyleWidth(this);
}

void Tkasa_isim_degistir::setCompanyName(const QString &name) { AktifSirket->setText(name); }

void Tkasa_isim_degistir::KaydetClick()
{
    QString name = YeniSirketAdi->text();
    const bool done = SirketAdiDegistir(tkasano, name);
    YeniSirketAdi->setText(name);
    if (done)
        accept();
    else
        YeniSirketAdi->setFocus();
}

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
    resize(420, 170);
    ApplyStyleWidth(this);
}

void Tkasa_kasasil::setBusy(bool busy)
{
    Onay->setEnabled(!busy);
    SirketSil->setEnabled(!busy && Onay->isChecked());
    Vazgec->setEnabled(!busy);
    Bekleyiniz->setVisible(busy);
    if (busy)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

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
    if (prompt::messageBox(QStringLiteral("Uyarı"), QStringLiteral("\r\nİşleme durdurulsun mu?"),
                           prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::Yes)
        != prompt::No)
        return;
    setBusy(true);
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

void Tkasa_bakim_yap::showEvent(QShowEvent *event)
{
    ProgressBar1->setValue(0);
    FileListBox1->clear();
    FileListBox1->addItems(BakimDosyalari(DbDir + tkasano + QLatin1Char('/')));
    QDialog::showEvent(event);
}

void Tkasa_bakim_yap::IslemeBaslaClick()
{
    if (FileListBox1->count() == 0) {
        prompt::messageDlg(QStringLiteral("\r\nDosya yok..."), prompt::DlgType::Warning);
        return;
    }
    ProgressBar1->setMaximum(FileListBox1->count());
    ProgressBar1->setValue(0);
    IslemeBasla->setEnabled(false);
    Vazgec->setEnabled(false);
    const bool ok = TablolariBakimYap(DbDir + tkasano + QLatin1Char('/'),
                                      [this](int done, int, const QString &file) {
                                          const auto items = FileListBox1->findItems(file, Qt::MatchExactly);
                                          if (!items.isEmpty())
                                              FileListBox1->setCurrentItem(items.first());
                                          ProgressBar1->setValue(done);
                                          QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                      });
    IslemeBasla->setEnabled(true);
    Vazgec->setEnabled(true);
    if (ok)
        Vazgec->setText(QStringLiteral("Çıkış"));
}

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
    YedekDizini->setText(BackupDir);
    QDialog::showEvent(event);
}

void Tkasa_diger_ayarlar::SecClick()
{
    const QString dir = prompt::folder(QStringLiteral("Kasa Varsayılan Yedekleme konumunu belirleyin"),
                                       YedekDizini->text());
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
