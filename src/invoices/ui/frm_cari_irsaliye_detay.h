// "Cari İrsaliye": the dispatch-note editor, created at start-up and kept.
// The invoice editor's twin on the shared document window: one purchase
// (1), sale (2), purchase return (-1) or sale return (-2) note for one
// account, its lines in fatura_alt_bilgi2 under TF_BELLEK2. It writes only
// its own two tables (invoices/dispatch_notes.h); no invoice number or
// date, no amount paid with it, no term page, no second unit.
#pragma once

#include "invoices/ui/document_editor.h"

class Tcari_irsaliye_detay : public DocumentEditor {
    Q_OBJECT
public:
    explicit Tcari_irsaliye_detay(QWidget *parent = nullptr);
    ~Tcari_irsaliye_detay() override;

    // contracts::BelgeDuzenleyici
    void yeni_fatura_kaydi(qint32 _TmpCariID, bool _Kontrolyap, bool _as_sor, qint16 _tmp_a_s) override;
    void GooCRecord__(qint32 RecID___) override;
    void fatura_kopyala(qint32 copyFatID, qint32 _fatCrID, qint16 _faturu) override;

    // The header as its controls show it.
    TIrsUstBlg shownHeader() const;
    // "İrsaliye Kaydet" (F2, Ctrl+F2): the checks, the save question and
    // the save of a new note, or the save of a saved note's changes.
    void b2Click();
    // "İrsaliye Sil": the saved note and its lines, after two questions.
    void b3Click();
    // "İrsaliye Kopyala": a copy or a return of the saved note shown.
    void copyNote();
    // "Makbuz Yazdır": tag 1 from the first line, tag 2 from the current one.
    void printReceipt(int tag);

    QPushButton *B10, *SpeedButton1, *SpeedButton19, *crSec1;

protected:
    bool headerChanged() const override;
    void saveDocument() override { b2Click(); }
    contracts::BelgeYazdir *printWindow() const override;
    QWidget *documentNumberBox() const override { return Edit1; }

private:
    void fillPaymentKinds(int kind);
    void takeSnapshot();
    bool saveQuestion();
    void saveNew();
    void saveChanges();

    TIrsUstBlg fUblg;
    struct AfterSave {
        int choice = 0;  // 0 nothing, 1 invoice form, 2 dispatch-note form
        int copies = 1;
        QString printer;
    } m_afterSave;  // the save question's print
};
