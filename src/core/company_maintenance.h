// Company work done from the login window before anyone logs in: rename,
// delete after a zip copy, table maintenance, the rotating backup, a copy
// of the program folder and the choice of the backup folder. The
// operations are plain functions; the four dialogs call them.
//
// Deleting and packing need the company to themselves: they hold the
// company database exclusively while they work and are refused while any
// other program has it open.
#pragma once
#include <QDialog>
#include <QSqlDatabase>
#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// The company database held exclusively for as long as the object lives.
class ExclusiveCompany {
public:
    explicit ExclusiveCompany(const QString &companyDir);
    ~ExclusiveCompany();
    ExclusiveCompany(const ExclusiveCompany &) = delete;
    ExclusiveCompany &operator=(const ExclusiveCompany &) = delete;
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    QSqlDatabase connection() const;
    void release();

private:
    QString m_name;
    QString m_error;
    bool m_ok = false;
};

// The refusal shown when another program has the company open.
void SirketKullanimdaUyarisi();

// Rename: apostrophes removed and trimmed; false when empty (after the
// warning) or after a failure reported as "Rename".
bool SirketAdiDegistir(const QString &kod, QString &yeniAd);

// The administrator's name and digest (empty when there is none); false
// after a failure reported as "GetAdminInf".
bool GetAdminInf(QString &name, QString &digest);

// program folder + "Private$/deleted_" + code + "_dd_hh_nn.zip"
QString SilmeKopyasiYolu(const QString &programDir, const QString &kod, const QDateTime &when);

enum class SilmeSonucu { Silindi, Kullanimda, ZipHatasi, KlasorHatasi, KayitHatasi };
// Zips the company folder into the deletion copy (when the folder exists),
// removes the folder only once the zip is complete, then the Kblg row.
SilmeSonucu SirketiSil(const QString &kod, QString *zipPath = nullptr);

// REINDEX and VACUUM of every "*.db" file of the company folder, in name
// order; progress(done, total) after each. False when refused or failed.
QStringList BakimDosyalari(const QString &companyDir);
bool TablolariBakimYap(const QString &companyDir,
                       const std::function<void(int done, int total, const QString &file)> &progress = {});

// The rotating backup through the one backup service.
bool SirketYedekle(const QString &kod);

// Copies the source folder with everything in it into targetParent (as
// targetParent/<name of source>). Refused when the target is the source or
// inside it. Shows its messages.
bool ProgramKlasorunuKopyala(const QString &source, const QString &targetParent);

// Writes the backup folder to Ayarlar.ini and BackupDir.
bool YedeklemeKlasoruKaydet(const QString &dir);

class Tkasa_isim_degistir : public QDialog {
    Q_OBJECT
public:
    explicit Tkasa_isim_degistir(QWidget *parent = nullptr);
    QString tkasano;
    QLineEdit *AktifSirket;
    QLineEdit *YeniSirketAdi;
    QPushButton *Kaydet;
    QPushButton *Vazgec;
    void setCompanyName(const QString &name);
    void KaydetClick();
};

class Tkasa_kasasil : public QDialog {
    Q_OBJECT
public:
    explicit Tkasa_kasasil(QWidget *parent = nullptr);
    QString tkasano;
    QString tadminname;
    QString tadminpass;
    QLineEdit *SilinecekSirket;
    QLineEdit *YoneticiKullanici;
    QLineEdit *YoneticiParolasi;
    QCheckBox *Onay;
    QPushButton *SirketSil;
    QPushButton *Vazgec;
    QLabel *Bekleyiniz;
    void SirketSilClick();

private:
    void setBusy(bool busy);
};

class Tkasa_bakim_yap : public QDialog {
    Q_OBJECT
public:
    explicit Tkasa_bakim_yap(QWidget *parent = nullptr);
    QString tkasano;
    QLabel *KasaAdi;
    QLineEdit *Maske;
    QListWidget *FileListBox1;
    QProgressBar *ProgressBar1;
    QPushButton *IslemeBasla;
    QPushButton *Vazgec;
    void setCompanyName(const QString &name);
    void IslemeBaslaClick();

protected:
    void showEvent(QShowEvent *event) override;
};

class Tkasa_diger_ayarlar : public QDialog {
    Q_OBJECT
public:
    explicit Tkasa_diger_ayarlar(QWidget *parent = nullptr);
    QLineEdit *YedekDizini;
    QPushButton *Sec;
    QPushButton *Kaydet;
    QPushButton *Vazgec;
    void SecClick();
    void KaydetClick();

protected:
    void showEvent(QShowEvent *event) override;
};
