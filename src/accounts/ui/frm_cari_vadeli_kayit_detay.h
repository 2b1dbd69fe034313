// One term record ("Vadeli Kayıt Detayları"): its account, its instalments
// and its payments with their totals, and the commands on them. The writes
// are the logic's (accounts/term_record.h, accounts/due_dated.h).
#pragma once

#include "accounts/term_record.h"
#include "core/contracts/cari.h"
#include "platform/db/background_read.h"

#include <QDialog>

#include <optional>

class QLabel;
class QMenu;
class QPushButton;
class QTableView;
namespace db {
class Dataset;
}

class Tcari_vadeli_kayit_detay : public QDialog, public contracts::Tcari_vadeli_kayit_detay {
    Q_OBJECT
public:
    explicit Tcari_vadeli_kayit_detay(QWidget *parent = nullptr);

    // The commands.
    void collect();            // "Tahsilat Yap" / "Ödeme Yap"
    void editInstalment();     // "Vadeli Kayıt Düzelt"
    void newInstalment();      // "Yeni Vadeli Kayıt Ekle"
    void deleteInstalment();   // "Kayıt Sil"
    void deleteInstalments();  // "Tümünü Sil" of the instalments
    void editPayment();        // "Düzelt"
    void deletePayment();      // "Ödeme Sil"
    void restorePayment();     // "Gerial"
    void deletePayments();     // "Tümünü Sil" of the payments
    void receipt();            // "Makbuz"
    void paymentPlan(int tag); // 1 preview, 2 print

    QLabel *Label_CARIKODU, *Label_UNVANI, *Label_YETKILI, *Label_ADRES;
    QTableView *DBGrid1;  // instalments
    QTableView *DBGrid2;  // payments
    QLabel *lblTaksitToplam, *lblOdemeToplam;
    QPushButton *btnTahsilat;
    QMenu *mnuKayitlar;
    QMenu *mnuRapor;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    db::Dataset *items() const;
    db::Dataset *payments() const;
    void reopen(db::Dataset *list, bool keepRow);
    void showTotals();
    bool allowed(bool flag) const;
    qint64 currentItem() const;
    qint64 currentPayment() const;

    std::optional<term_record::Header> m_header;
    QAction *m_collectAction = nullptr;
    db::BackgroundRead m_totals;  // read beside the lists
};
