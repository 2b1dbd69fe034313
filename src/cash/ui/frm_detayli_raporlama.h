// The cash report wizard "Kasa Detaylı Raporlama": four pages of report
// requests over the cash book (rows of a date range grouped by date or by
// type, or the carry-over report; rows of chosen types; sums per type or
// per date; sums per month), each previewed or exported. It keeps a type
// choice per page, saves and loads the first two pages' choices as named
// queries, hands its selection to the report designer and to the
// date-range column report, and shows the statement it ran. Auto-created
// and kept for the run; SABITLENECEK_SQL_SART keeps the last selection.
#pragma once

#include "core/ui/date_box.h"
#include "core/contracts/kasa.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
namespace db {
class Dataset;
}

class Tfrm_detayli_raporlama : public QWidget, public contracts::Tfrm_detayli_raporlama {
    Q_OBJECT
public:
    explicit Tfrm_detayli_raporlama(QWidget *parent = nullptr);
    ~Tfrm_detayli_raporlama() override;

    // The pages that keep a type choice.
    enum Page { DatePage = 0, TypePage = 1, GroupPage = 2 };
    struct TypeChoice {
        QStringList names;
        QString condition;
    };
    TypeChoice choice[3];

    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4;

    // "Tarihe Dayalı"
    DateBox *BASL1, *BITS1;
    QLabel *Label1, *Label2, *Label121;
    QPlainTextEdit *Memo1;
    QGroupBox *RadioGroup1;
    QButtonGroup *grouping;  // RadioGroup1's items: 0 "İşlem Tarihi", 1 "İşlem Türü"
    QCheckBox *ksr_trh_rap_dev, *chkAlttDevEkle, *gisy;
    QPushButton *tursec_1, *SpeedButton14, *RzButton9, *EXCEL2, *OZR2, *RzButton10;
    db::Dataset *SQL_TARIH_SOR, *SQL_TARIH_SOR1;

    // "İşlem Türüne Dayalı"
    DateBox *BASL2, *BITS2;
    QLabel *Label13, *Label12, *Label109;
    QLineEdit *Edit1;
    QRadioButton *RadioButton1, *RadioButton2;
    QCheckBox *CB_1, *CB_2, *CB_3, *CB_4;
    QPushButton *tur_sec_2, *RzButton11, *EXCEL3, *OZR3, *RzButton12;
    db::Dataset *TUR_SORGULAMA;

    // "Gruplu Raporlama"
    QGroupBox *grup_secenek_box;
    QButtonGroup *grup_secenek;  // 0 type within dates, 1 date, 2 type over all dates
    QCheckBox *grup[6];          // grup_1 .. grup_6
    QGroupBox *kullanilacakAlanlar;
    QStackedWidget *notebook;    // pages TURS and TARIHS
    DateBox *BASL5, *BITS5, *BASL4, *BITS4;
    QLabel *Label15, *Label17, *Label18, *Label19;
    QPlainTextEdit *G_MEMO;
    QCheckBox *chkototur, *ssokg;
    QPushButton *G_ISLEMTURU, *G_RAPORLA, *RzButton51, *G_YENI;

    // "Alt Toplam"
    DateBox *btarx3, *bitarx3;
    QLabel *Label7, *Label8;
    QCheckBox *chk3xkk;
    QPushButton *btnx3hazirla, *RzButton2;

    QPushButton *RzButton1;  // "Çıkış"

    // The commands, as their buttons run them.
    void dateReport(bool exportRows);   // "Rapor Hazırla" / "Export" of page 1
    void customDateReport();            // "Rapor Özelleştir" of page 1
    void newDateReport();               // "Yeni Rapor" of page 1
    void typeReport(bool exportRows);   // page 2
    void designTypeReport();            // "Rapor Özelleştir" of page 2
    void newTypeReport();               // "Yeni Rapor" of page 2
    void chooseTypes(Page page);        // "İşlem Türü Seç ..."
    void saveQuery();                   // "Sorgu Kaydet..." for the page shown
    void loadQuery();                   // "Sorgu Yükle..." for the page shown
    void showStatement(Page page);      // the statement viewer
    void groupedReport(bool exportRows);
    void newGroupedReport();
    void monthlyReport(bool exportRows);
    void carryOverReport(bool exportRows);

    // Preparing a page's query; false after its message.
    bool prepareDate(bool byType);
    bool prepareType();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildDatePage();
    QWidget *buildTypePage();
    QWidget *buildGroupPage();
    QWidget *buildMonthlyPage();
    QGridLayout *dateRows(QLabel *startLabel, DateBox *start, QLabel *endLabel, DateBox *end);
    // The preview and export buttons of a page, running run(false) and run(true).
    void reportButtons(QPushButton *preview, QPushButton *exportRows, void (Tfrm_detayli_raporlama::*run)(bool));
    // The type picker of page, from its button or a double click on its names box.
    void typeChooser(Page page, QWidget *names, QPushButton *button);
    // Dates back to today, the page's type choice gone.
    void clearPage(Page page, std::initializer_list<DateBox *> dates);
    void onDoubleClick(QWidget *widget, std::function<void()> action);
    void groupingChanged();
    void carryOverChanged();
    void groupOptionChanged();
    void setShownNames(Page page, const QString &text);
    QString shownNames(Page page) const;
    void bookRangeInto(DateBox *from, DateBox *to);
    void loadOptions();
    void saveOptions();
    void setCaptions();
    int groupingIndex() const;
    bool groupsByType();

    QHash<QObject *, std::function<void()>> m_doubleClicks;
};
