// The per-bank totals ("Banka Özet"): for each bank and currency the
// deposits and withdrawals of the whole bank book and their balance, rebuilt
// at each show and by "Yenile", exportable. Made on first use, kept, shown
// modeless by the main window and the bank book.
#pragma once

#include <QWidget>

class QTableView;
class QToolButton;
namespace db {
class Dataset;
}

class Tbanka_hizli_ozet : public QWidget {
    Q_OBJECT
public:
    explicit Tbanka_hizli_ozet(QWidget *parent = nullptr);

    db::Dataset *banka_ozet_liste;  // the data module's
    QTableView *grid;
    QToolButton *Yenile;
    QToolButton *DisaAktar;

    void rebuild();
    void exportList();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
