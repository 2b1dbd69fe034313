// The cash recycle bin window over the data module's TKAYIT: the rows the
// cash book deleted, put back on their own or a chosen day, deleted for
// good one by one or all at once. The writes are cash/recycle_bin.h's.
#pragma once

#include "core/ui/date_box.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;
namespace db {
class Dataset;
}

class Tgeri_donusunformu : public QDialog {
    Q_OBJECT
public:
    // The data module is taken at the first show.
    explicit Tgeri_donusunformu(QWidget *parent = nullptr);
    ~Tgeri_donusunformu() override;

    db::Dataset *TKAYIT = nullptr;
    QTableView *DBGrid1;
    QGroupBox *RadioGroup1;
    QButtonGroup *RadioGroup1Items;  // 0 the row's own date, 1 a chosen date
    QLabel *Label1;                  // "Kayıt Geri Dönüş Tarihi :"
    DateBox *DateTimePicker1;
    QPushButton *Button3;   // "Aktif Kaydı Gerial"
    QPushButton *Button1;   // "Aktif Kaydı Sil"
    QPushButton *Button2;   // "Geri Dönüşüm Kutusunu Boşalt"
    QPushButton *RzButton1; // "Export"
    QPushButton *Button4;   // "Çıkış"

    void Button3Click();
    void Button1Click();
    void Button2Click();
    void RzButton1Click();
    void RadioGroup1Click(int item);
    void updateCaption();

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool hasRows() const;
    void reread();
};
