// The account card editor: one card created, edited, viewed or deleted in
// three modes, kept for the program's life and shown modeless. Its save and
// delete are the logic library's (account_cards.h); the window loads, shows,
// locks and compares. Beside the fields: the balance panel of the card's
// movements, the picture (card_picture.h), the special-code pickers, the GSM
// button and the "Cari Hareket" links, which refuse on a new card.
#pragma once

#include "accounts/ui/balance_panel.h"
#include "accounts/ui/card_boxes.h"
#include "core/contracts/cari.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTabWidget;
class QToolButton;

class Tcari_krt : public QWidget, public contracts::Tcari_krt {
    Q_OBJECT
public:
    explicit Tcari_krt(QWidget *parent = nullptr);
    ~Tcari_krt() override;

    bool hasNoUnsavedChanges() const override;
    void GooCRecord__(qint32 RecID___) override;

    void yeni_kart_hazirla();
    void kart_goster();
    // The boxes into CCRD with that RCN; KART_TRH and FVR stay.
    void kart_oku(qint32 rcn);
    void kart_kilitle(bool Locked);

    void ToolButton1Click();  // Yeni
    void MBtn1Click();        // Kaydet
    void ToolButton3Click();  // İptal
    void ToolButton4Click();  // Cari Sil

    // The balance panel in the ticked currency (1 TL, 2 EUR, 3 USD).
    void bakiye_goster();
    void Yenile();

    void resimSec();
    void resimSil();
    void resimGoster();
    void resim_kaydet(const QString &source);
    void resimYukle();

    void ozelKodSec(int which);  // 1 or 2
    void sayfaDegistir();        // F9

    void yeniHareket();          // F6
    void yeniVadeliHareket();    // F7
    void yeniFatura();
    void cariHareketleri();      // F3
    void cariFaturalari();
    void cariVadeliHareketler();

    CardBoxes boxes;
    BalancePanel *bakiye;
    QLabel *Resim;
    QString resimDosyasi;  // the file the picture box shows, empty when none
    QToolButton *btnGsm;
    QToolButton *btnCariHareket;
    QComboBox *KART_DRM;
    QLabel *KART_TRH;
    QTabWidget *PageControl1;
    QToolButton *ToolButton1;
    QToolButton *MBtn1;
    QToolButton *ToolButton3;
    QToolButton *ToolButton4;
    QToolButton *Cikis;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The new-mode warning; true when the card is not saved yet.
    bool yeniKayitModu() const;
    void updatePageCaptions();
    // The group id shown with the card, or taken by the last save attempt.
    qint32 m_groupId = 0;
};
