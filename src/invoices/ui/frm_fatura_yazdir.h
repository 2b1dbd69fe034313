// The form prints of saved invoices and dispatch notes (Tcari_fatura_yazdir,
// Tcari_irsaliye_yazdir: kept, never shown, only their previews) and the
// copies dialog "Miktar" (Tfatura_yazdir_mik) asked before a print.
#pragma once

#include "core/contracts/fatura.h"
#include "platform/report/document.h"

#include <QDialog>
#include <QWidget>

#include <optional>

class QComboBox;
class QPushButton;
class QSpinBox;

class Tfatura_yazdir_mik : public QDialog, public contracts::Tfatura_yazdir_mik {
    Q_OBJECT
public:
    explicit Tfatura_yazdir_mik(QWidget *parent = nullptr);
    int yz_adet() const override;
    QString printer() const override;

    QSpinBox *yz_adet_ = nullptr;  // "Kaç adet yazdırılsın ?", object name yz_adet
    QComboBox *prnList = nullptr;
    QPushButton *Tamam = nullptr;
    QPushButton *Vazgec = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

class Tcari_fatura_yazdir : public QWidget, public contracts::BelgeYazdir {
    Q_OBJECT
public:
    explicit Tcari_fatura_yazdir(QWidget *parent = nullptr) : Tcari_fatura_yazdir(false, parent) {}
    bool yazdir(qint32 chid, bool isIrsaliye, bool preview, bool askCopies) override;
    bool yazdirKayitSonrasi(qint32 chid, bool isIrsaliye, int copies, const QString &printer) override;
    bool fis(qint32 chid, bool preview) override;

    // PreparePrint and FATURA_AYAR_ATA: the saved document laid out on the
    // layout file as it is now; nothing when the document cannot be read.
    std::optional<report::Document> document(qint32 chid, bool isIrsaliye);
    QString _DIS_FR;  // the last document's currency mask

protected:
    Tcari_fatura_yazdir(bool dispatchNotes, QWidget *parent);

private:
    bool printNow(qint32 chid, bool isIrsaliye);

    bool m_dispatchNotes;
    // Kept for later prints of the run, as a report keeps them.
    int m_copies = 1;
    QString m_printer;
};

class Tcari_irsaliye_yazdir : public Tcari_fatura_yazdir {
    Q_OBJECT
public:
    explicit Tcari_irsaliye_yazdir(QWidget *parent = nullptr) : Tcari_fatura_yazdir(true, parent) {}
};

// The printers the lists offer, the current one selected; without any the
// single disabled "<Yazıcı Bulunamadı>".
void fillPrinterList(QComboBox *list);
