// Customers' bank data: an editor of musteri_bilgileri over the data
// module's TMUS_BLG (whose rules keep bank and branch given and unique),
// and with srecx "s" a picker that hands back the chosen row. Modal, made
// for each use.
#pragma once

#include "core/contracts/kasa.h"

#include <QDialog>

class EntryGrid;
class QToolButton;
namespace db {
class Dataset;
}

class Tmusteritanimi : public QDialog, public contracts::Tmusteritanimi {
    Q_OBJECT
public:
    explicit Tmusteritanimi(QWidget *parent = nullptr);
    ~Tmusteritanimi() override;

    void EkleClick();
    void KaydetClick();
    void IptalClick();
    void SilClick();
    void KayitBulClick();
    void RaporlaClick();
    void SecClick();

    bool secimModu() const { return m_picker; }

    EntryGrid *DBGrid1;  // the rows typed in; read only while picking
    QToolButton *Ekle;
    QToolButton *Kaydet;
    QToolButton *Iptal;
    QToolButton *Sil;
    QToolButton *KayitBul;
    QToolButton *Raporla;
    QToolButton *Cikis;
    QToolButton *Sec;
    QToolButton *Vazgec;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    db::Dataset *table() const;
    bool m_picker = false;
    QList<QWidget *> m_editorOnly;  // hidden in the picker
};
