// The personnel window: employee cards with their payments and the totals
// of the current pay period, the distribution, carry-over and archive
// commands, the cash posting of a payment and the reports. It is a thin
// window over the data module's TBILGI (cards), TALT and TARSIV (the
// active card's payments and archive); every multi-row write and every sum
// is the personnel logic's.
#pragma once

#include "core/contracts/personel.h"

#include <QWidget>

class AmountBox;
class EntryGrid;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;
class Tpers2kasa;
class Tpersdevirsecenekler;
class Tpers_devir_q;
class Tpersonel_t_aralik;
namespace db {
class Dataset;
class DatasetMapper;
}

class TFRM_PERSONEL : public QWidget, public contracts::PersonnelTotals {
    Q_OBJECT
public:
    explicit TFRM_PERSONEL(QWidget *parent = nullptr);
    ~TFRM_PERSONEL() override;

    void TOPLAMLARXXX() override;
    void refreshPayments() override;

    int pers_gun_say = 1;
    bool DRM = false;

    db::Dataset *TBILGI;
    db::Dataset *TALT;
    db::Dataset *TARSIV;
    db::DatasetMapper *DBILGI;
    QTabWidget *pages;  // "KAYITLAR", "ARSIVLER"
    QTableView *names;  // "Personel Adı Soyadı"
    QLineEdit *Ara;
    QLineEdit *ADI_SOYADI;
    AmountBox *ODENECEK_UCRET;
    AmountBox *BORC;
    AmountBox *ALACAK;
    EntryGrid *payments;
    QToolBar *paymentBar;
    QTableView *archive;
    QToolButton *Raporlar;
    QToolButton *Sil;
    QLabel *lblAy;
    QLabel *lblOdenen;
    QLabel *lblKalan;
    QLabel *lblGereken;
    QLabel *lblGecmisCaption;
    QLabel *lblGecmis;
    QLabel *lblDiger;

    // Commands, as the buttons and keys run them.
    void YeniClick();
    bool KaydetClick();
    void IptalClick();
    void SilClick();
    void adjustField(const QString &field, bool plus);  // the ± buttons
    void YeniOdeme();
    void OdemeKaydet();
    void OdemeDurumuSifirla();
    void YenidenSirala();
    void OdemeSil();
    void KasayaKaydet();  // F9
    void OzelToplam();
    void AlacaklariDagit();
    void DevirAktif();
    void DevirTum();
    void ArsivleAktifOdeme();
    void ArsivleKartOdemeleri();
    void ArsivleTumKartlar();
    void ArsivSil(bool all);
    void ArsivGeriAl();
    void search(const QString &text);
    void report(int which);  // the "Raporlar" items in menu order
    void ArsivRaporu(bool dated);
    void UpdatePaymentControls();
    void updateCaption();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Refuses payment commands while the card is new or (needSaved) not saved.
    bool cardReady(bool needSaved);
    // The archive commands' refusals: no card, a new card, no payments.
    bool archiveReady(bool needPayments);
    // The carry-over question for the current period; nullptr unless
    // confirmed with the update right.
    Tpers_devir_q *askCarryOver();
    int cardSn() const;
    void reloadAll();
    void exportDataset(db::Dataset *dataset, QTableView *grid);
    // The payment being typed saved (or an untouched new one dropped) before
    // the card changes; false when it is refused.
    bool paymentSettled();
    // Space in a card amount: what is typed times 1000.
    bool multiplyOnSpace(AmountBox *box);
    // The paid cell: Space multiplies what is typed by 1000; "*", "+" and
    // "/" put the wage less BORC; none of them is typed into it.
    bool paidKey(QChar key);
};
