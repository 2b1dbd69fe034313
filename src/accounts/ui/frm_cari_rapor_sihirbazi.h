// "Cari Hareket Rapor Sihirbazı": one account's movements in one currency
// narrowed by date, descriptions, kinds, document numbers, special codes
// and side (report_wizard.h); the account's balance and the filter's
// subtotals; edit and delete of a listed movement; the printout with the
// balance before the period. Kept and modeless; every show starts afresh.
#pragma once

#include "accounts/report_wizard.h"
#include "core/contracts/cari.h"

#include <QWidget>

#include <memory>

class DateBox;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTableView;
namespace db {
class Dataset;
}
namespace report {
class Report;
}

class Tcari_rapor_sihirbazi : public QWidget, public contracts::Tcari_rapor_sihirbazi {
    Q_OBJECT
public:
    explicit Tcari_rapor_sihirbazi(QWidget *parent = nullptr);
    ~Tcari_rapor_sihirbazi() override;

    void Filtrele();        // F5
    void filtreKaldir();
    void cariSec();         // F1
    void hareketDuzelt();   // F2
    void hareketSil();      // Ctrl+Del
    void cokluSecim(QWidget *box);  // F11, the value-list picker
    // rpt_cari_ha2 filled as the report prints it.
    std::unique_ptr<report::Report> rapor();
    void raporla();
    void veriAktar();

    bool fsok = false;

    QLabel *lblCariNo;
    QLabel *lblUnvan;
    QComboBox *paraTuru;
    QPlainTextEdit *ACIKLAMA;
    QButtonGroup *eslesme;  // ids: report_wizard::Match
    QListWidget *islemSekli;
    QLineEdit *EVRAK_NO;
    QLineEdit *OZEL_KOD_1;
    QLineEdit *OZEL_KOD_2;
    QButtonGroup *kayitTipi;  // ids 0, 1, 2
    QCheckBox *chkTarih;
    DateBox *Baslangic;
    DateBox *Bitis;
    QComboBox *kosul;
    QCheckBox *chkOnceki;
    QGroupBox *genelBakiye;
    QLabel *gBorc, *gAlacak, *gBakiye, *gIsaret, *gRisk;
    QLabel *aBorc, *aAlacak, *aBakiye, *aIsaret;
    QTableView *grid;
    QAction *actDuzelt;
    QAction *actSil;
    QList<QAction *> outputChoices;  // "Raporla", "Yazdır", "Veri Aktar"
    db::Dataset *list;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    report_wizard::Filter filter() const;
    void dateBoxToggled();
    void conditionChanged();
    void runIfReady();
    void resetControls();

    QString m_base;
};
