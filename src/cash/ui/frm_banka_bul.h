// The bank search ("Bul"): the whole bank book searched by the beginning of
// one field, optionally within a date range, with the deposits, withdrawals
// and balances of the rows found per currency; the rows printed (qr_1) or
// exported, and one of them handed back to the bank book. Made on first
// use, kept, run modally over the data module's sql_rap.
#pragma once

#include "core/ui/date_box.h"
#include "cash/bank_search.h"
#include "core/contracts/kasa.h"
#include "platform/db/background_read.h"
#include "platform/report/document.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
namespace db {
class Dataset;
}

class Tfrm_banka_bul : public QDialog, public contracts::Tfrm_banka_bul {
    Q_OBJECT
public:
    explicit Tfrm_banka_bul(QWidget *parent = nullptr);

    db::Dataset *sql_rap;  // the data module's
    QComboBox *cbsorgu;    // "Sorgu Alanı :"
    QComboBox *Edit1;      // "Sorgulanacak Bilgi :"
    QCheckBox *CheckBox1;  // the date range
    DateBox *t1;
    DateBox *t2;
    QCheckBox *banka_bul_oto_aktar;
    QPushButton *SpeedButton1;  // "Yeni Sorgu"
    QPushButton *SpeedButton4;  // "Sorgu Çalıştır"
    QPushButton *SpeedButton2;  // "Kayda Git", F9
    QPushButton *SpeedButton5;  // "Raporla"
    QPushButton *SpeedButton6;  // "Export"
    QPushButton *ToolButton9;   // "Çıkış", F12
    QTableView *grid;
    // Rows a (TL), b (EUR), c (USD); columns Giriş, Çıkış, Kalan.
    QLabel *totals[3][3];

    void runSearch();  // "Sorgu Çalıştır", Enter
    void newSearch();  // "Yeni Sorgu", Esc
    void goToRow();    // "Kayda Git"
    // The qr_1 list of the rows found with the nine figures as shown.
    report::Document report();
    void exportRows();
    void fieldChanged();

protected:
    void showEvent(QShowEvent *event) override;
    // Every way out (close, Esc, F12) ends here.
    void done(int result) override;

private:
    bank_search::Request request() const;
    void showRows(const bank_search::Condition &condition);
    bank_search::Condition m_condition;  // the rows shown
    db::BackgroundRead m_totals;         // read beside the list
};
