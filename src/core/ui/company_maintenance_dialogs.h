// The four company dialogs of the login window (rename, delete, table
// maintenance, backup folder) and the two pieces of its company work that
// show a progress window (the backup, the copy of the program folder). They
// only read inputs and show outcomes; the work is in company_maintenance.h.
#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// The rotating backup of the company with the progress window.
bool SirketYedekle(const QString &kod);

// ProgramKlasorunuKopyala with the progress window while it copies.
bool CopyProgramFolderWithProgress(const QString &source, const QString &targetParent);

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
