// The recipes window "Reçeteler": the editor of recipes (modeless, from the
// main window) and, with rsec set, the recipe picker of the document
// windows. The lists are the data module's receteListesi and its detail
// stok2recete; the commands' rules are stock/recipes.h.
#pragma once

#include "core/contracts/stok.h"

#include <QDialog>

class QComboBox;
class AmountBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
namespace db {
class Dataset;
}

class TreceteTanimlari : public QDialog, public contracts::TreceteTanimlari {
    Q_OBJECT
public:
    explicit TreceteTanimlari(QWidget *parent = nullptr);

    void YeniReceteClick();
    void ReceteDuzeltClick();
    void ReceteSilClick();
    void StokEkleClick();
    void StokCikartClick();
    void ReceteSecClick();

    QLineEdit *Ara;
    QTableView *ReceteGrid;  // "Tanımlı Reçeteler :"
    QTableView *UrunGrid;    // "Aktif Reçeteye Ait Ürünler :"
    QToolButton *YeniRecete;
    QToolButton *ReceteDuzelt;
    QToolButton *ReceteSil;
    QToolButton *StokEkle;
    QToolButton *StokCikart;
    QWidget *SecimPanel;
    QPushButton *ReceteSec;
    QPushButton *Vazgec;
    AmountBox *Miktar;
    QComboBox *Depo;
    db::Dataset *receteListesi = nullptr;  // the data module's, found at the first show
    db::Dataset *stok2recete = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool hasRecipe();
    qint32 recipeId() const;
    void reopenRecipes(int row);
};
