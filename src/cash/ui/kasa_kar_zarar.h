// The cash profit and loss ("Kasa Kâr - Zarar"): the cash book's income and
// expense of a date range (or of every date), optionally of chosen types,
// each currency column also converted into the other two at the rate of
// today, with the differences income minus expense (red when negative) and
// a one-page report. Type choices can be saved and loaded by name. Kept
// once made, shown modeless.
#pragma once

#include "core/ui/date_box.h"
#include "cash/cash_summaries.h"

#include <QStringList>
#include <QWidget>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;
namespace summary_reports {
struct ProfitLossFigures;
}

class Tkasa_kar_zarar : public QWidget {
    Q_OBJECT
public:
    explicit Tkasa_kar_zarar(QWidget *parent = nullptr);

    QToolButton *RzButton46;  // "Yeni Form"
    QToolButton *RzButton14;  // "Hesapla"
    QToolButton *RzButton47;  // "İşlem Türü Seç"
    QToolButton *RzButton16;  // "Raporla"
    QToolButton *RzButton17;  // "Yazdır"
    QToolButton *Yardim;      // "?"
    DateBox *BASL3;
    DateBox *BITS3;
    QCheckBox *CheckBox2;     // "Hesaplamada Tarih Aralığı kullanma"
    QLabel *TurlerBaslik;     // double click: the statement
    QPlainTextEdit *Memo2;    // the chosen names as the user sees them
    QAction *SorguKaydet;
    QAction *SorguYukle;
    QStringList frmkasaturler2_lis;  // the chosen names
    QString frmkasaturler2_text;     // their condition
    // [source][target], currencies 0 TL, 1 EUR, 2 USD; the fields by name
    // (TL_GE_DM), the differences TT1.., DD1.., UU1...
    QLabel *income[3][3];
    QLabel *expense[3][3];
    QLabel *difference[3][3];

    void newForm();        // "Yeni Form"
    void calculate();      // "Hesapla"
    void chooseTypes();    // "İşlem Türü Seç"
    void saveQuery();      // "Sorgu Kaydet..."
    void loadQuery();      // "Sorgu Yükle..."
    void showStatement();  // "SORGU KOD GÖZLEMLE"
    summary_reports::ProfitLossFigures reportFigures() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<cash_summaries::ProfitLossRequest> request() const;  // nothing after a failed read
    void showFields();
    std::optional<cash_summaries::ProfitLoss> m_result;  // the open statement
};
