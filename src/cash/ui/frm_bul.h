// The cash search ("Kasa Kayıt Bul & Raporla"): the whole cash book searched
// by type, description, date or document number, optionally within a date
// range; the rows found sorted by a column title, totalled, printed as a
// list, exported, and one of them handed back to the cash book (goKRC,
// goID, goDt). Made on first use, kept, shown modally.
#pragma once

#include "cash/cash_search.h"

#include <QDate>
#include <QDialog>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QTableView;
namespace db {
class Dataset;
}

class TFRMBUL : public QDialog {
    Q_OBJECT
public:
    explicit TFRMBUL(QWidget *parent = nullptr);

    // What the cash book reads after the show.
    bool goKRC = false;
    qint64 goID = 0;
    QDate goDt;

    db::Dataset *Bul_TKASA; // the data module's
    QComboBox *Edit1;       // "Aranan Bilgi"
    QTableView *GridKasaBul;
    QLabel *Label1;
    QAction *joker_kullan;
    QAction *icerisindeara;
    QAction *otolist;       // "Arama Alanı İçin Liste Oluşturma": checked, no value list
    QAction *ikiTarih;      // "SORGU İKİ TARİH ARASINDA OLSUN"
    QAction *baslangic;
    QAction *bitis;
    QActionGroup *alanlar;  // the four search fields
    QDate from;
    QDate to;

    void runSearch();        // "Sorgu Çalıştır", F3, Enter
    void newSearch();        // "Yeni Sorgu", F2, Esc
    void goToSelected();     // "Seçili Kayda Git", F9, double click
    void showTotals();       // "Toplamlar"
    void toggleDateRange();
    void sortBy(int column);
    void report(int kind);   // 0 income, 1 expense, 2 every column
    void exportRows();
    void copyValueToSearch(); // "Bilgi Yaz"

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    cash_search::Field field() const;
    cash_search::Request request() const;
    void open(const cash_search::Statement &statement);
    void fillValueList();
    bool hasRows();
    void setRangeCaptions();
    QString m_orderColumn;  // ONFIELD
    bool m_shown = false;   // FDRM
};
