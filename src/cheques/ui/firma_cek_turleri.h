// "Firma Çek Türleri" / "Müşteri Çek Türleri": the state names of a cheque
// book (fct or mct) in entry order, typed straight into the grid; with
// srecx "s" a picker of one name.
#pragma once

#include "core/contracts/cek.h"

#include <QDialog>

class EntryGrid;
class QAction;
class QStatusBar;
namespace db {
class Dataset;
}

class Tfirma_cek_turleri : public QDialog, public contracts::Tfirma_cek_turleri {
    Q_OBJECT
public:
    explicit Tfirma_cek_turleri(QWidget *parent = nullptr);

    EntryGrid *grdx1;
    QAction *Ekle;
    QAction *Kaydet;
    QAction *Iptal;
    QAction *Sil;
    QAction *Ayrac;
    QAction *Cikis;
    QAction *Sec;
    QAction *Vazgec;

    void EkleClick();
    void KaydetClick();
    void IptalClick();
    void SilClick();
    void SecClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    bool dropNewRow();
    db::Dataset *m_names = nullptr;
    bool m_picker = false;
};
