// The bank book: the firm's bank movements one day at a time, in an
// editable grid over the data module's tbanka, with the day's and the
// overall totals in and out per currency, and "Banka > Kasa", which posts
// the current row into the cash book. The row rules are tbanka's post
// check; the statements, totals and the posting are bank_book.h.
#pragma once

#include "core/contracts/kasa.h"
#include "platform/db/background_read.h"

#include <QWidget>

class DateBox;
class EntryGrid;
class QLabel;
class QMenu;
class QStatusBar;
class QTableView;
class QToolButton;
class Tbanka_2_kasa;
namespace db {
class Dataset;
}
namespace report {
class Document;
}

class TBanka_modul : public QWidget, public contracts::TBanka_modul {
    Q_OBJECT
public:
    // Needs the data module (GlobalDataMod).
    explicit TBanka_modul(QWidget *parent = nullptr);
    ~TBanka_modul() override;

    // contracts::TBanka_modul
    bool FOPEN() const override { return m_open; }
    QDate NOWX() const override;
    // The day's totals, and with prmx 1 the overall ones too.
    void GunlukAltToplam(int prmx) override;

    db::Dataset *tbanka;  // the data module's
    EntryGrid *grdx1;
    DateBox *NOWXEdit;  // " İŞLEM TARİHİ "
    QToolButton *ToolButton3;          // "Bugüne Git..."
    QToolButton *RzToolbarButton12;    // -1 day
    QToolButton *RzToolbarButton5;     // +1 day
    QToolButton *ToolButton13;         // "Banka > Kasa", F9
    QToolButton *ToolButton5;          // "Yeni Kayıt"
    QToolButton *ToolButton6;          // "Kaydet"
    QToolButton *ToolButton8;          // "iptal"
    QToolButton *ToolButton7;          // "Kayıt Sil"
    QToolButton *ToolButton10;         // "Kayıt Bul", F3
    QToolButton *ToolButton11;         // "Raporlar"
    QToolButton *ToolButton14;         // "Çıkış", F12
    QMenu *Raporlar;
    // Rows "Giriş", "Çıkış", "Kalan" by columns TL, EUR, USD.
    QLabel *Gunluk[3][3];
    QLabel *Genel[3][3];
    QLabel *KayitSayisi;
    QLabel *Bugun;
    QStringList banka_secimi;  // the accounts offered in the BANKA cells
    Tbanka_2_kasa *banka_2_kasa = nullptr;  // made on first use, kept

    void showDay(const QDate &day);
    void ToolButton5Click();
    bool ToolButton6Click();
    void ToolButton7Click();
    void ToolButton13Click();
    // The bank search; going to a row shows its day with the row current.
    void ToolButton10Click();
    // The day's rows with the nine daily figures at the end.
    report::Document gunlukRapor();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The day's rows and the bank accounts again, when the change notice
    // tells of their tables.
    void tbankaYenile();
    void loadDay(const QDate &day);
    bool postPending();
    void updateCount();
    void dayReport(bool print);
    void exportDay();
    bool m_open = false;
    QDate m_shownDay;
    db::BackgroundRead m_dayTotals, m_allTotals;  // read beside the book
};
