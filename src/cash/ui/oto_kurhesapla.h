// The conversion dialog of the cash book's amount cells ("Dönüştür --->
// Aktar"): the caller sets the target column, runs it modally and, when
// KurHesaplaDrm is set, writes KurHesaplaTutar into that column. The amount
// is typed in one of the two other currencies and converted at the active
// rate (cash/amount_conversion.h).
#pragma once

#include "core/contracts/kasa.h"

#include <QDialog>

class AmountBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class Toto_kurhesapla : public QDialog, public contracts::Toto_kurhesapla {
    Q_OBJECT
public:
    explicit Toto_kurhesapla(QWidget *parent = nullptr);

    // One page per currency of the target column, in the order TL, EUR, USD.
    struct Page {
        QWidget *page = nullptr;
        QLabel *title = nullptr;
        AmountBox *amount = nullptr;       // Memo1 (TL), Memo3 (EUR), Memo2 (USD)
        QRadioButton *first = nullptr;     // F8, preset
        QRadioButton *second = nullptr;    // F9
    };
    QStackedWidget *SAYFA;
    Page pages[3];
    QPushButton *Tamam;
    QPushButton *Vazgec;

    // The page of the target column's currency.
    Page &shown();
    void TamamClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
