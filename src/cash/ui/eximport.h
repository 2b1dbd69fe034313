// The spreadsheet import windows of the cash book ("Kasa için Excel'den Veri
// Aktar") and the bank book ("Banka için Excel'den Veri Aktar"): a sheet is
// loaded into the staging grid, corrected there if need be, and written into
// the book (spreadsheet_transfer.h). One use each, run modally by the main
// window after it has made the staging table anew.
#pragma once

#include "cash/spreadsheet_transfer.h"
#include "core/ui/typed_work.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class EntryGrid;
namespace db {
class Dataset;
}

class EximportWindow : public QDialog {
    Q_OBJECT
public:
    db::Dataset *staging;  // the data module's TEXIM or TEXIM2
    EntryGrid *grid;
    QPushButton *RzButton18;  // "Excel Dosya Aç..."
    QPushButton *RzButton1;   // write into the book
    QCheckBox *CheckBox1;     // define the types / banks found
    QPushButton *RzButton2;   // "Örnek Dosya"

    // Loads the sheet of path into the staging table.
    void load(const QString &path);
    // "Verileri ... Modülüne Aktar".
    void writeRows();

protected:
    EximportWindow(spreadsheet_transfer::Book book, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    // Esc, F12 and the close box ask while rows wait in the list.
    void reject() override { TypedWork::reject(this); }
    // Every way out (close, Esc, F12) ends here; a pending edit that
    // cannot be saved keeps the window open.
    void done(int result) override;

private:
    bool postPending();
    void setWorking(bool working);
    spreadsheet_transfer::Book m_book;
};

class Teximport : public EximportWindow {
    Q_OBJECT
public:
    explicit Teximport(QWidget *parent = nullptr);
};

class Teximport2 : public EximportWindow {
    Q_OBJECT
public:
    explicit Teximport2(QWidget *parent = nullptr);
};
