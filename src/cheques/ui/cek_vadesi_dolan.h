// The two due-cheque lists: the firm's unpaid cheques and the customers'
// cheques in the portfolio that fall due on _dt. Made at start-up, kept,
// shown modeless by the alert page's links. The list is read when shown,
// on "Yenile" and after its own changes, never behind the user's back.
#pragma once

#include "cheques/cheque_books.h"
#include "core/contracts/cek.h"

#include <QWidget>

class QAction;
class QMenu;
class QStatusBar;
class QTableView;
class QToolButton;
namespace db {
class Dataset;
}

class DueChequeList : public QWidget, public contracts::CekVadesiDolan {
    Q_OBJECT
public:
    explicit DueChequeList(cheques::Kind kind, QWidget *parent = nullptr);

    QToolButton *Yenile;
    QToolButton *stateButton;  // "Ödendi" / "Tahsil Edildi" (F2)
    QToolButton *KayitDetaylari;
    QToolButton *turnButton;   // "Firma Çekleri" / "Müşteri Çekleri"
    QToolButton *VeriAktar;
    QToolButton *Cikis;
    QTableView *grid;
    QMenu *states;
    QStatusBar *status;
    db::Dataset *list;

    // Reads the cheques due on _dt and sets the caption.
    void readList();
    // The state menu's change (also the state button and F2), no right checked.
    void changeState(const QString &state, bool posts);
    void openDetails();
    void turnToTracking();
    void exportList();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    cheques::Kind m_kind;
};

class Tcek_vadesi_dolan_firma : public DueChequeList {
    Q_OBJECT
public:
    explicit Tcek_vadesi_dolan_firma(QWidget *parent = nullptr) : DueChequeList(cheques::Kind::Firm, parent) {}
};

class Tcek_vadesi_dolan_musteri : public DueChequeList {
    Q_OBJECT
public:
    explicit Tcek_vadesi_dolan_musteri(QWidget *parent = nullptr) : DueChequeList(cheques::Kind::Customer, parent) {}
};
