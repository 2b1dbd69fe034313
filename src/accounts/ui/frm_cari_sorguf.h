// "Cari Kayıt Gezgini": the account cards (CKSOR) narrowed by card state,
// group, a search on one chosen column and the favourites, each row with
// its balance in the three currencies, the listed accounts' debit, credit
// and balance in one currency below; the card, movement, invoice, SMS and
// report commands on the current account. Kept, non-modal; F7 of the main
// window. The statements are account_browser.h.
#pragma once

#include "core/records.h"
#include "platform/db/background_read.h"

#include <QWidget>

class BalancePanel;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QTableView;
class QToolButton;
namespace db {
class Dataset;
}

class Tcari_sorguf : public QWidget {
    Q_OBJECT
public:
    explicit Tcari_sorguf(QWidget *parent = nullptr);
    ~Tcari_sorguf() override;

    void listele();                 // the list query and its footer
    void yeniSorgu();               // the search emptied, the list again
    void footerHesapla();           // the footer in the checked currency
    void aramaAlani(int index);     // a search field of the menu
    void baslikTiklandi(const QString &field);
    void gezin(int tag);            // 1 first, 2 previous, 3 next, 4 last

    void cariKartAc(TRECTYPE mode);
    void yeniCariKarti();
    void cariHareketleri();
    void vadeliHareketler();
    void cariFaturalari();
    void bakiyeBilgisi();
    void raporSihirbazi();
    void yeniHareket(int kind);      // 2 collection, 3 payment, 0 other
    void yeniVadeliHareket();
    void yeniFatura();
    void favori();                   // the pop-up's first item
    void aktifCariSms();
    void listeSms();

    // Reports, each by the output choice.
    void veriAktar();
    void kartRaporu();
    void hareketRaporu();
    void listeRaporu(const QString &layout);  // rpt_cari_ba_list, rpt_cari_tlf, rpt_cari_adres
    void bakiyeDurumu(qint16 tag);           // 1 debtors … 4 closed
    void borcAlacakBakiye();

    db::Dataset *list;
    QTableView *grid;
    QListWidget *durumlar;
    QListWidget *gruplar;
    QLabel *lblAranan;
    QComboBox *aranan;
    QCheckBox *favoriler;
    QLabel *kayitSayisi;
    BalancePanel *footer;
    QMenu *alanMenu;
    QMenu *gridMenu;
    QList<QAction *> alanItems;
    QList<QAction *> olcutItems;
    QAction *actEsanli, *actZa, *actOtoBilgi;
    QAction *actFavori;
    QList<QAction *> outputChoices;
    QString sss;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool hasRows() const;
    qint32 currentRcn() const;
    QString currentText(const char *field) const;
    bool refuseEmpty(const QString &title, const QString &text);
    bool reportRows(const QString &text = QStringLiteral("\r\nKAYIT YOK..."));
    void afterEntry(bool saved, int row);
    void readOptions();
    int m_column = -1;          // the chosen search field; -1 the bare UNVANI
    bool m_sqlDisable = false;  // several filters set at once
    bool m_ownWrite = false;    // the favourites flag: no re-read
    db::BackgroundRead m_cardCount;
};
