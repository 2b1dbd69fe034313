// Bulk stock in and out "Toplu Stok Girişi" / "Toplu Stok Çıkışı": lines
// typed or scanned into the work table HizliHarket (thzhareket), from the
// picker, a recipe or a spreadsheet, saved as movements in one unit by
// stock::saveBulk, with the voucher of the lines.
#pragma once

#include "core/contracts/stok.h"
#include "core/line_arithmetic.h"
#include "platform/report/document.h"

#include <QWidget>

class DateBox;
class EntryGrid;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class Dataset;
}

class Tyeni_hizli_hareket : public QWidget, public contracts::Tyeni_hizli_hareket {
    Q_OBJECT
public:
    explicit Tyeni_hizli_hareket(QWidget *parent = nullptr);

    bool hrkf_drm = false;

    EntryGrid *w_toplu_hareket;
    QLineEdit *Aciklama;
    QLabel *Label3;
    QComboBox *IslemYapilan;
    QPushButton *CariKartlari;
    DateBox *IslemTarihi;
    QLineEdit *EvrakNo;
    QComboBox *OzelKod;
    QComboBox *Depo;
    QPushButton *Depolar;
    QComboBox *PT;
    QLabel *RafNo, *GozNo;
    QLabel *KdvToplami, *IskontoToplami, *GenelToplam;
    QPushButton *StokSecBtn, *ReceteSecBtn, *HareketSil, *Iptal, *ExceldenVerial, *HareketleriKaydet, *Vazgec;
    QAction *FisYazdir, *FisRaporla, *RaporAyarlari, *KaytSonrasOtomatikYazdr1;
    QAction *kritik_stok_seviye_kontrol, *chkbarkodsonrasi, *Bilgi, *barmiktarsor;

    // The page of the voucher, as read at show and set by "Rapor Ayarları".
    report::PageSetup voucherPage;

    void save();
    void printVoucher(bool preview);
    void importSheet(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    db::Dataset *lines() const;
    bool issues() const { return hareket_tipi == 1; }
    int currency() const;
    void refreshTotals();
    void refreshShelf();
    void computeLine();
    // The current line's figures, with typed in place of typedField's value;
    // nothing when one would leave the range.
    static std::optional<lines::LineAmounts> lineFigures(const db::Dataset &d, const QString &typedField = {},
                                                         const QVariant &typed = {});
    void cellCommitted(const QString &field);
    void lookUpLine(bool barcode);
    void afterScan();
    void newLine();
    void chooseStock();
    void chooseRecipe();
    void chooseCounterparty(bool forLine);
    void warehousesAsCounterparties();
    void deleteLine();
    void clearRates(bool discountToo);
    void pageSettings();
    void stockDetail();
    void writeOptions();
    void reload();

    bool m_tableOk = false;
};
