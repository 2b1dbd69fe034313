// "Stok Aktarımı ve Fiyat Güncelleme" (Tininex): a sheet's stock rows are
// staged in the work table StokTMP (dataset TSTOKTMP), corrected in the
// entry grid, and transferred (stock/stock_import.h). Made on demand,
// kept, shown modeless after the main window has made the table anew;
// closing asks while rows not written wait in the list.
#pragma once

#include <QWidget>

class EntryGrid;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace db {
class Dataset;
}

class Tininex : public QWidget {
    Q_OBJECT
public:
    explicit Tininex(QWidget *parent = nullptr);

    QLineEdit *Dosya;  // "Excel Dosyası :"
    QPushButton *Sec;  // "..."
    QPushButton *VerileriAl;
    QProgressBar *Ilerleme;
    EntryGrid *DBGrid1;
    QPushButton *SatirSil;
    QPushButton *SatirKaydet;
    QPushButton *VerileriAktar;
    QPushButton *Ornek;
    db::Dataset *TSTOKTMP = nullptr;

    void load(const QString &path);
    void deleteRow();
    void saveRow();
    void transfer();
    void openSample();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setWorking(bool working);
};
