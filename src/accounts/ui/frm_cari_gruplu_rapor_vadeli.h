// "Vadeli İşlemler": the term-records list across all accounts, open items
// or payments made, with its filters, presets, totals and actions. Made at
// start-up, kept and shown modeless; the statements are term_list.h.
#pragma once

#include "accounts/term_list.h"
#include "core/contracts/cari.h"
#include "platform/db/background_read.h"

#include <QWidget>

class DateBox;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTableView;
namespace db {
class Dataset;
}

class Tcari_gruplu_rapor_vadeli : public QWidget, public contracts::Tcari_gruplu_rapor_vadeli {
    Q_OBJECT
public:
    explicit Tcari_gruplu_rapor_vadeli(QWidget *parent = nullptr);
    ~Tcari_gruplu_rapor_vadeli() override;

    void ppListx(qint16 _ltype) override;
    void list_cr_vadeli(const QDate &date, int direction, int kind) override;
    void list_cari_vadeli_hareketler(const QString &cari_numarasi) override;

    // Builds both lists' state from the controls; nothing while _fload is off.
    void Listele();
    void yeniSorgu();
    void listeTuruDegisti();
    void islemCaption();
    void aramaSutunu(int item);  // 0 code .. 4 description

    // Actions.
    void tahsilatYap();
    void bakiyeBilgisi();
    void cariHareketleri(bool closedMenu);
    void faturaDetaylari();
    void vadeliDetay(bool closedMenu);
    void aktifCariyeDaralt(bool all);
    void smsGonder(bool shownList);
    void listeSms();
    void raporla(int which);
    void veriAktar();

    term_list::Filter filter() const;
    bool closedShown() const;
    db::Dataset *shownList() const;

    db::Dataset *openList;
    db::Dataset *closedList;
    QTableView *openGrid;
    QTableView *closedGrid;
    QListWidget *durumlar;
    QListWidget *gruplar;
    QLabel *lblAranan;
    QLineEdit *aranan;
    QCheckBox *tarihAraligi;
    DateBox *baslangic;
    DateBox *bitis;
    QPushButton *btnBugun, *btnGeri, *btnIleri;
    QComboBox *paraTuru, *hareketTuru, *islemSekli, *listeTuru;
    QLabel *kayitSayisi, *toplamlar;
    QAction *actTahsilat, *actTahsilat2, *actFatura, *actEsanli;
    QList<QAction *> columnItems;
    QList<QAction *> matchItems;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillDirections(bool closed);
    void showListKind();  // grids, button, direction items and search columns
    void selectCode(QComboBox *box, int value);
    void resetStateAndGroup();
    void sortBy(bool closed, int section);

    bool _fload = false;
    bool _equals = false;
    QString m_orderField[2];
    db::BackgroundRead m_footer;
};
