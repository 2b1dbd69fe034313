// The window that corrects a description (Tag 1) or a transaction type
// (Tag 2) in every cash-book row: the distinct values, a search box, "Düzelt"
// to replace the chosen value and "Sil" to clear it everywhere.
#pragma once

#include "core/contracts/kasa.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;
namespace db {
class Dataset;
}

class Tkasa_aciklamalarini_duzelt : public QDialog, public contracts::Tkasa_aciklamalarini_duzelt {
    Q_OBJECT
public:
    explicit Tkasa_aciklamalarini_duzelt(QWidget *parent = nullptr);
    ~Tkasa_aciklamalarini_duzelt() override;

    db::Dataset *ACLM_TUR_EDIT; // the data module's list
    QLineEdit *Edit1;
    QTableView *on_aciklama__;
    QPushButton *Button1; // "Düzelt"
    QPushButton *Button2; // "Sil"
    QPushButton *Button3; // "Çıkış"

    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString current() const;
    QString m_word;       // in messages
    QString m_promptWord; // in the input prompt
};
