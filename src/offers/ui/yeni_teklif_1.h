// The new offer's first step: an account from the filtered list, or a firm
// without a card typed in; each start opens a new offer editor.
#pragma once

#include "core/records.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableView;
class QToolButton;
namespace db {
class Dataset;
}

class Tyeni_teklif_1 : public QWidget {
    Q_OBJECT
public:
    explicit Tyeni_teklif_1(QWidget *parent = nullptr);
    bool fdrm = false;

    void FilterCompanyList();
    void YeniFormClick();
    void YeniCariClick();          // F6
    void AktifCariTeklifClick();   // F2, double click
    void TanimsizCariTeklifClick();  // F3
    void BakiyeClick();            // Ctrl+F1
    void CariKartClick(int tag);   // Ctrl+F3 (1), Ctrl+F5 (2)
    void CariHareketleriClick();
    void ReloadClick();

    QTableView *DBGrid1 = nullptr;
    QComboBox *KartDurum = nullptr, *Gruplar = nullptr;
    QCheckBox *chkFvr = nullptr;
    QLineEdit *SearchBox = nullptr;
    QLineEdit *Unvan = nullptr, *Ilgili = nullptr, *IlgiliUnvan = nullptr, *Adres1 = nullptr, *Adres2 = nullptr,
              *Telefon = nullptr, *Faks = nullptr;
    QToolButton *YeniForm = nullptr, *YeniCari = nullptr, *AktifCari = nullptr, *TanimsizCari = nullptr,
                *Kapat = nullptr, *Reload = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openEditor(const TFirmaValueAllOf &firm);
    bool listEmpty() const;
    db::Dataset *TCOMPANY2 = nullptr;
};
