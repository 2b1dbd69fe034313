// The transaction-type picker "Tür Seçimi": the candidate types (the
// data module's SQL_TSEC, from the source the combo box names) on the
// left, the chosen names on the right; "Tamam" hands back the names and
// the condition built from them. One use, modal: the caller fills liste
// before the show and reads liste, condition and TurSecimDrm after it.
#pragma once

#include "core/contracts/kasa.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
namespace db {
class Dataset;
}

class Tfrmkasaturler : public QDialog, public contracts::Tfrmkasaturler {
    Q_OBJECT
public:
    explicit Tfrmkasaturler(QWidget *parent = nullptr);

    db::Dataset *SQL_TSEC;  // the data module's
    QComboBox *liste_turu_sec;
    QLineEdit *Edit1;
    QTableView *DBGrid1;
    QListWidget *chosen;  // shows liste
    QPushButton *RzButton1, *RzButton2, *MBtn1, *MBtn2, *MBtn3, *RzButton3, *RzButton4;
    QPushButton *BitBtn1, *BitBtn2;

    void addCurrent();             // ">"
    void addShown();               // ">>"
    void addKind(const QString &kind);  // "Ge >", "Gi >", "G+G"
    void removeSelected();         // "<"
    void clearChosen();            // "<<"
    void accept() override;        // "Tamam"
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setSource(int index);
    void filter(const QString &text);
    void replaceChosen(const QStringList &names);
    void showChosen();
};
