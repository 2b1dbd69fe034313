// The payment-type editor "Ödeme Tür Tanımları": the odeme_d rows in
// stored order (the data module's TTUR); the built-in types are protected.
#pragma once

#include <QDialog>

class QTableView;
namespace db {
class Dataset;
}

class Tpersonel_durumtanimlari : public QDialog {
    Q_OBJECT
public:
    explicit Tpersonel_durumtanimlari(QWidget *parent = nullptr);
    db::Dataset *TTUR;
    QTableView *grid;
    void YeniClick();
    void DuzenleClick();
    void SilClick();
    void BilgiClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    bool protectedType();
};
