// "B / A Cari Listesi": the accounts of one kind (debtors, creditors, open
// or closed) with their debit, credit and balance in the three currencies,
// filtered by state, groups and a title prefix. Made at start-up, kept and
// shown modeless; the build and filter are balance_list.h.
#pragma once

#include "accounts/balance_list.h"
#include "accounts/ui/balance_panel.h"
#include "core/contracts/cari.h"

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTableView;
class QToolButton;
namespace db {
class Dataset;
}

class Tcari_listesi_b_a : public QWidget, public contracts::Tcari_listesi_b_a {
    Q_OBJECT
public:
    explicit Tcari_listesi_b_a(QWidget *parent = nullptr);
    ~Tcari_listesi_b_a() override;

    void prepareList(qint16 stag, bool _isThis) override;
    void liste_suz();
    void yeniSorgu();
    void Yenile();

    // Row actions.
    void cariKartAc(TRECTYPE mode);
    void yeniCariKarti();
    void bakiyeBilgisi();
    void cariHareketleri();
    void vadeliHareketler();
    void yeniHareket();
    void yeniVadeliHareket();
    void aktifCariSms();
    void listeSms();
    void raporla(bool print);
    void veriAktar();

    db::Dataset *list;
    QTableView *grid;
    QListWidget *durumlar;
    QListWidget *gruplar;
    QLineEdit *aranan;
    QLabel *kayitSayisi;
    BalancePanel *bakiye;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool hasRows() const;
    qint32 currentRcn() const;
    void fillGroups();
    void showTotals();

    balance_list::Totals m_totals;
};
