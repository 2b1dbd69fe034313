// The printout of the editor's record: the approver dialog Tslc_title
// ("Rapor Hazırla"), then the layout in the report preview.
#pragma once

#include "offers/offer_print.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class Tslc_title : public QDialog {
    Q_OBJECT
public:
    explicit Tslc_title(QWidget *parent = nullptr);
    bool fdrm = false;  // confirmed
    int sRid_ = -1;     // 1 after "Tamam"
    QLineEdit *oyas = nullptr;  // "Onaylayan Adı Soyadı"
    QLineEdit *oyun = nullptr;  // "Unvanı"
    QPushButton *Tamam = nullptr;
    QPushButton *Vazgec = nullptr;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
};

// Asks for the approver and previews the record when confirmed.
void printOffer(const offers::OfferPrintout &p, const offers::OfferLines &lines, QWidget *parent);
