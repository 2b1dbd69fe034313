// The general settings window: it shows the settings object (settings.h)
// in controls named as its key table says, and "Kaydet" saves them through
// it together with the two document-number counters. Other windows read the
// settings object, never these controls; closing without saving keeps the
// changes for the run.
#pragma once

#include <QColor>
#include <QDialog>
#include <QPushButton>

class AmountBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;

// A clickable colour swatch; its colour is a setting.
class RenkPaneli : public QPushButton {
    Q_OBJECT
public:
    explicit RenkPaneli(QWidget *parent = nullptr);
    QColor renk() const { return m_renk; }
    void setRenk(const QColor &renk);

private:
    QColor m_renk;
};

class Tgenel_ayarlar_formu : public QDialog {
    Q_OBJECT
public:
    explicit Tgenel_ayarlar_formu(QWidget *parent = nullptr);
    ~Tgenel_ayarlar_formu() override;

    // Loads the settings from AppDir's files and shows them; a missing key
    // gives the control its default.
    void AyarlariYukle();
    // Warehouses and counters, read at every show, and the settings shown.
    void FormShow();
    // "Kaydet": counters (only those the user changed), Ayarlar.ini keys,
    // receipt templates, then the confirmation panel for one second.
    // False when an INI file could not be written.
    bool Button1Click();
    void Button2Click();
    void Panel1Click(RenkPaneli *panel);
    void SpeedButton1Click();
    void reject() override;  // Esc, F12, "Kapat", the close box

    QTabWidget *PageControl1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QLabel *Panel5 = nullptr;

    // "Genel Ayarlar"
    QCheckBox *kur_oto_guncelle = nullptr;
    QComboBox *kur_islem_turu_v2 = nullptr;
    QLineEdit *txtKurAyraclari_v2 = nullptr;
    QCheckBox *app_vers_check = nullptr;
    QCheckBox *hes_mak = nullptr;
    QComboBox *f_auto_open = nullptr;
    QCheckBox *chkrowLines = nullptr;
    QSpinBox *serow_height = nullptr;
    QSpinBox *rerow_height = nullptr;
    QSpinBox *odemegunu = nullptr;
    QComboBox *drp_pt = nullptr;  // item index: currency code - 1
    QCheckBox *eski_cek_aktif = nullptr;
    QCheckBox *chk_kayit_sayi_goster = nullptr;

    // "Uyar Sistemi"
    QCheckBox *bugun_cek_musteri = nullptr;
    QCheckBox *bugun_cek_firma = nullptr;
    QCheckBox *bugun_senet = nullptr;
    QCheckBox *bugun_taksit = nullptr;
    QCheckBox *bugun_notlar = nullptr;
    QCheckBox *bugun_diger_vadeli = nullptr;
    QSpinBox *x_cek_musteri = nullptr;
    QSpinBox *x_cek_firma = nullptr;
    QSpinBox *x_senet = nullptr;
    QSpinBox *x_taksit = nullptr;
    QSpinBox *x_notlar = nullptr;
    QSpinBox *x_diger_vadeli = nullptr;

    // "Senet Ayarları"
    QLineEdit *txtmahkeme = nullptr;
    QLineEdit *txtbedeli = nullptr;

    // "Müşteri/Firma Çek"
    QCheckBox *CheckBox1 = nullptr;
    RenkPaneli *Panel1 = nullptr;
    RenkPaneli *Panel2 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    RenkPaneli *Panel3 = nullptr;
    RenkPaneli *Panel4 = nullptr;
    QCheckBox *musteri_blg_oto = nullptr;
    QCheckBox *cek_kasa_sis_tar = nullptr;

    // "Kasa"
    QComboBox *islem_tur_secim = nullptr;
    QCheckBox *ksr_gnlk_dvr_gst = nullptr;
    QCheckBox *ksr_trh_rap_dev = nullptr;
    QCheckBox *kasa_devir_gizle = nullptr;
    QCheckBox *kasa_23_Gizle = nullptr;
    QPlainTextEdit *txtTahsilatMakbuzu2 = nullptr;
    QPlainTextEdit *txtTediyeMakbuzu2 = nullptr;
    QPlainTextEdit *TahsilatParametreler2 = nullptr;

    // "Cari"
    QCheckBox *hareket_2_kaka2 = nullptr;
    QCheckBox *hareket_2_kaka1 = nullptr;
    QCheckBox *caha_alacaksec = nullptr;
    QCheckBox *cari_hareket_mesaj = nullptr;
    QCheckBox *hareket_banka_sectir = nullptr;
    QCheckBox *vd_lis = nullptr;
    QLineEdit *kasa_islem_turu = nullptr;
    QLineEdit *kasa_aciklama = nullptr;
    QLineEdit *banka_aciklama = nullptr;
    QCheckBox *vd_fmcek = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

    // "Fatura"
    QCheckBox *AY4 = nullptr;
    QCheckBox *fat_kdv_dhl = nullptr;
    QCheckBox *fat_kapali = nullptr;
    QCheckBox *fat_otonum = nullptr;
    QCheckBox *fat_taksit = nullptr;
    QSpinBox *fat_num = nullptr;
    AmountBox *fat_kdv = nullptr;
    QCheckBox *fat_sistar = nullptr;
    QCheckBox *fat_barkod = nullptr;
    QCheckBox *fat_cari_sec = nullptr;
    QCheckBox *fat_stksil_ss = nullptr;
    QSpinBox *irs_num = nullptr;
    QCheckBox *irs_otonum = nullptr;
    QCheckBox *fat_irs_fatgrp = nullptr;
    QCheckBox *sip_fatgrp = nullptr;
    QLineEdit *fa2carAciklama = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QCheckBox *mik2aktif = nullptr;

    // "Tahsilat & Tediye"
    QLineEdit *tah_kasaisl = nullptr;
    QLineEdit *tah_kasaack = nullptr;
    QLineEdit *tah_bankaack = nullptr;
    QLineEdit *tah_cariharack = nullptr;
    QLineEdit *tah_odeme_ack = nullptr;
    QCheckBox *tate_konumlan = nullptr;
    QPlainTextEdit *txtTahsilatMakbuzu = nullptr;
    QPlainTextEdit *txtTediyeMakbuzu = nullptr;
    QPlainTextEdit *TahsilatParametreler = nullptr;

    // "Stok"
    QComboBox *sk_depo = nullptr;  // items "name<tab>id", item data the GRP_ID
    QCheckBox *ZA5 = nullptr;
    QCheckBox *bugune_git = nullptr;
    QCheckBox *chkbakiye = nullptr;
    QCheckBox *chkdepoaktarcikis = nullptr;
    QCheckBox *stok_devir_soru = nullptr;
    QCheckBox *carpanbolenters = nullptr;

    // "Teklif ve Sipariş"
    QCheckBox *yeni_teklif_sonrasi = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildLayout();
    void varsayilanlariKoy();
    void showSettings();  // the settings object into the controls
    void applyToSettings();  // the controls into the settings object

    // Counter values as read at the last show: a counter is written back only
    // when the user changed it, so numbers issued since are never set back.
    int m_okunanFaturaNo = -1;
    int m_okunanIrsaliyeNo = -1;
};

// Puts the window into start-up's auto-created windows.
void registerGenelAyarlar();
