// Collecting or paying one instalment ("Tahsilat / Tediye Formu"): kept,
// reloaded from _TAKSREF at each show. The save is the logic's
// (accounts/collection.h); a receipt may follow it.
#pragma once

#include "accounts/collection.h"
#include "core/contracts/cari.h"
#include "core/ui/typed_work.h"

#include <QDialog>
#include <QList>

#include <optional>

class AmountBox;
class DateBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class Tcari_tahsilat_tediye : public QDialog, public contracts::Tcari_tahsilat_tediye {
    Q_OBJECT
public:
    explicit Tcari_tahsilat_tediye(QWidget *parent = nullptr);
    void reject() override { TypedWork::reject(this); }  // Vazgeç, F12, Esc, the close box
    void TamamClick();  // F2

    QLabel *Label3, *Label4, *Label30, *Label25, *Label26;
    QLineEdit *Label24;
    DateBox *odeme_tarihi;
    AmountBox *odenecek_tutar;
    AmountBox *odenen_tutar;
    QComboBox *drp_pt;
    QComboBox *drp_OdemeTuru;
    QLineEdit *odeme_aciklama;
    QComboBox *drp_cek_durumu;
    QLineEdit *txtciro;
    QPushButton *btnCiro;
    QWidget *pnl_Banka;
    QLineEdit *_BANKA, *_SUBE, *_HESAP_NO, *_HESAP_SAHIBI;
    QCheckBox *chkYazdir, *chkKapan, *chkKalaniSonrakineEkle, *chkKalaniSonrakineEkle2;
    QPushButton *Tamam;
    QPushButton *Vazgec;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void load();
    void kindChanged();
    void chequeStateChanged();
    void chooseEndorsee();
    void chooseBank();
    void documentShortcut();
    void printReceipt(const collection::Outcome &saved);

    std::optional<collection::Instalment> m_instalment;
    QList<QWidget *> m_chequeControls;  // shown for a customer cheque
    qint32 m_endorseeId = 0;
    QString m_endorseeCode;
};
