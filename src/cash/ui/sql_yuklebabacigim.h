// The saved-query loader "Sorgu Yükle": the saved report queries of
// kullanicitanimlari (the data module's TKULTAN) by name; "Yükle" hands the
// current one's names text and condition back, "Sorgu Sil" deletes it.
// One use, modal; leaving without loading hands back two empty texts.
#pragma once

#include "core/contracts/kasa.h"

#include <QDialog>

class QPushButton;
class QTableView;
namespace db {
class Dataset;
}

class Tsql_yuklebabacigim : public QDialog, public contracts::Tsql_yuklebabacigim {
    Q_OBJECT
public:
    explicit Tsql_yuklebabacigim(QWidget *parent = nullptr);

    db::Dataset *TKULTAN;  // the data module's
    QTableView *wwDBGrid1;
    QPushButton *RzButton9;  // "Yükle"
    QPushButton *RzButton2;  // "Sorgu Sil"
    QPushButton *RzButton1;  // "Vazgeç"

    void load();
    void deleteCurrent();

protected:
    void showEvent(QShowEvent *event) override;
};
