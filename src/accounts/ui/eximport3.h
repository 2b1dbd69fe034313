// "Cari İçin Excel'den Veri Aktar": account cards from a spreadsheet
// (account_import.h). The sheet's rows are staged and shown; the import
// makes the cards and writes each row's status beside it. One use, modal;
// the staged rows go with the window, which asks first while rows not
// made into cards wait in the list.
#pragma once

#include "accounts/account_import.h"
#include "core/ui/typed_work.h"

#include <QDialog>
#include <QPointer>

class QPushButton;
class QTableView;

class Teximport3 : public QDialog {
    Q_OBJECT
public:
    explicit Teximport3(QWidget *parent = nullptr);

    account_import::Staging staging;
    QTableView *DBGrid1;
    QPushButton *RzButton18;  // "Excel Dosya Aç..."
    QPushButton *RzButton1;   // "Verileri Cari Modülüne Aktar"
    QPushButton *RzButton2;   // "Örnek Dosya"

    // Stages the rows of the file's first sheet.
    void load(const QString &path);
    void importRows();

protected:
    // Esc, F12 and the close box ask while rows wait in the list.
    void reject() override { TypedWork::reject(this); }

private:
    void setWorking(bool working);
    QPointer<QWidget> m_focus;
};
