// The bank summary report ("Banka Özet Rapor" of the bank book): its
// options dialog (range, bank, report or export, grouped by bank or not)
// and the command that runs it. Auto-created and kept, so that the choices
// stay as the user left them.
#pragma once

#include "core/ui/date_box.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

class Ttarihx : public QDialog {
    Q_OBJECT
public:
    explicit Ttarihx(QWidget *parent = nullptr);

    DateBox *BA;          // "Başlangıç Tarihi"
    DateBox *BI;          // "Bitiş Tarihi"
    QCheckBox *chk1;        // "Tarih aralığı kullanma"
    QListWidget *ListBox1;  // "Banka Seçimi :", "(tümü)" first
    QComboBox *ComboBox1;   // "Sonuç:" report or export
    QCheckBox *CheckBox1;   // "Banka Adına Göre Gruplama Yap"
    QPushButton *Tamam;
    QPushButton *Vazgec;

    // Fills the bank list, asks, and reports or exports the summary: per
    // bank and currency (qr2x) or the rows by bank with their totals (qr3x).
    void bankaOzetRaporu();

protected:
    void showEvent(QShowEvent *event) override;
};
