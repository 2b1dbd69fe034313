// The cash book window: the rows of one day in a grid over the data
// module's TKASA, typed in place, with the day's sums per currency, the
// balance carried over from every earlier day, the day's result with its
// indicators and the day's sums converted at the day's rate. Made once at
// start-up and kept; closing only hides it. The figures come from
// cash_book.h, the writes from TKASA's rules and cash_book.h; the window
// only shows and asks.
#pragma once

#include "cash/cash_book.h"
#include "core/contracts/kasa.h"

#include <QAction>
#include <QWidget>
#include <functional>

class QCheckBox;
class DateBox;
class EntryGrid;
class QGroupBox;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolBar;
class KasaQueryPages;
class TFRMBUL;
class QTableView;
class QToolButton;
namespace db {
class Dataset;
}

class TFRM_KASA : public QWidget, public contracts::TFRM_KASA {
    Q_OBJECT
public:
    // The data module must exist (it is made before this window).
    explicit TFRM_KASA(QWidget *parent = nullptr);
    ~TFRM_KASA() override;

    // --- contracts::TFRM_KASA ----------------------------------------------
    void GUNLUK_ALT_TOPLAM_AL() override;
    void kurBilgileriniGetir() override;
    void kasaHazirla() override;

    // prmx 1 loads kasadonusum.ini and applies it, 2 saves it, 3 applies
    // the check boxes to the figures.
    void donusum_ayarlarini_yukle(qint16 prmx);

    // The day commands and loading a day.
    void loadDay(const QDate &day);
    void dayForward();  // "+ 1 Gün"
    void dayBack();     // "-1 Gün"
    void goToday();     // "Bugün'e Git"

    // The row commands.
    void newRow();
    bool saveRow();
    void cancelRow();
    void moveRowToDate();   // "Aktif Kaydı Taşı"
    void moveDayToDate();   // "Aktif Tarihindeki Tüm Kayıtları Taşı"
    void deleteRow();       // "Aktif Kayıt Sil"

    // The commands of the tool bar, the menus and the keys that act on
    // the day (frm_kasa_commands.cpp).
    void swapDown();    // SpeedButton18 "kaydı aşağıya taşı"
    void swapUp();      // SpeedButton19 "kaydı yukarıya taşı"
    void moveToEnd();   // "Aktif Kaydı Sona Taşı"
    void groupRows();   // "Otomatik Gelir - Gider Gruplandırması Yap"
    void findRow();     // "Kayıt Bul" and F3: the search, then its row
    void refreshDay();  // "Yenile"
    void showConverter();  // "Döviz Dönüştürücü"
    void showDayTotals();  // F9, "Detaylı Alt Toplam ..."
    void dailyReport(bool print);
    void exportDay();
    void designDay();  // "Günlük Özel Rapor Tasarla"
    void receipt(int kind);  // 1 collection (F6), 2 payment (F7)
    void showPage(QWidget *page);

    // Leaving the type cell: the check of the typed type.
    void checkType();
    // A key typed into the amount cell of field; true when the key was
    // taken (not typed). It may run a modal dialog and writes by field name.
    bool amountKeyPressed(QString field, QChar key);
    // A key typed into the type cell; true when taken.
    bool typeKeyPressed(QChar key);
    // The field of grid column column (0 SIRA_NO, 1 TUR, ...) in the layout
    // shown; the cursor to a field of the current row.
    QString fieldOfColumn(int column) const;
    void focusField(const QString &field);

    // The working copy of the setting: 0 ask, 1 define, 2 never ask.
    int islem_tur_secim = 0;
    bool ksr_gnlk_dvr_gst = false;

    db::Dataset *TKASA;
    db::Dataset *QTURLER;
    db::Dataset *SQL_ACIKLAMA;
    QStackedWidget *Notebook1;
    QWidget *KASA;
    DateBox *Kasa_Tarihi;
    EntryGrid *wwDBGrid1;
    QGroupBox *GroupBox2;
    QLabel *devir_pb[3];
    QLabel *gunluk_pb[3];
    QLabel *R_TL;
    QLabel *R_EU;
    QLabel *R_US;
    QLabel *atDBEdit[6];  // income TL, EUR, USD, expense TL, EUR, USD
    QLabel *Kayit_Sayisi;
    QLabel *Label6;
    QCheckBox *dhide;
    QLabel *res[6];  // the indicator pictures res1..res6, hidden
    QGroupBox *Panelge;
    QGroupBox *Panelgi;
    QToolButton *gelirToggle;
    QToolButton *giderToggle;
    QCheckBox *conversionBox[18];   // Label14..Label31
    QLabel *conversionFigure[18];   // TL_GE_TL .. USD_GI_USD
    QLabel *kurEuro;
    QLabel *kurUsd;
    QToolButton *kurButton[2];

    // The day and row commands; the later command table adds its own
    // beside them.
    QAction *actYeniKayit;
    QAction *actKaydet;
    QAction *actIptal;
    QAction *actIlk;
    QAction *actOnceki;
    QAction *actSonraki;
    QAction *actSon;
    QAction *actKayitTasi;
    QAction *actTumunuTasi;
    QAction *actKayitSil;
    QAction *actOncekiTarih;
    QAction *actSonrakiTarih;
    QAction *actBugun;

    KasaQueryPages *queryPages;  // the pages "OZEL_SORGULAMA", "SQL", "ANALİZ"
    QToolBar *ToolBar;
    QMenu *kayitMenu;   // "Kayıt İşlemleri"
    QMenu *digerMenu;   // "Diğer İşlemler"
    QMenu *raporMenu;   // "Raporlar"
    QAction *tbKayitIslemleri;
    QAction *tbKayitSil;
    QAction *tbIptal;
    QAction *tbRaporlar;
    QAction *tbDetayliRapor;
    QAction *tbKarZarar;
    QToolButton *SpeedButton18;
    QToolButton *SpeedButton19;
    QAction *katis_siradegis;
    QAction *mnotogrupla;
    QAction *actKayitBul;
    QAction *mnTahsilat;
    QAction *mnTediye;
    QAction *actSatirCizgisi;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Read again when the change notice tells of their tables.
    void TKASA_Yenile();         // the day's rows
    void SQL_ACIKLAMA_Yenile();  // the description list
    void TTURLER_Yenile();       // the transaction types
    void applyColumnLayout();
    void showRate(const std::optional<rates::RateRow> &rate);
    void showIndicator(QLabel *label, cash_book::Indicator which);
    bool settleRow();
    bool onKasaPage() const;
    void buildCommands();
    void pageChanged();
    void putCursorOn(qint64 sn);
    QAction *command(const QString &name, const QString &text, const QKeySequence &key,
                     const std::function<void()> &run);

    QDate m_day;
    TFRMBUL *m_search = nullptr;  // made on first use, kept
};
