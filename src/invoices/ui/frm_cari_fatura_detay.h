// "Cari Fatura": the invoice editor, created at start-up and kept. It edits
// one invoice at a time: a purchase (1), a sale (2), a purchase return (-1)
// or a sale return (-2) for one account, its lines in the work table under
// TF_BELLEK, the header's costs, discounts and VAT, and the cash part.
// The arithmetic is the invoices library's; the window moves values
// between its controls and that logic.
#pragma once

#include "invoices/conversions.h"
#include "invoices/ui/document_editor.h"

class QTableView;
class QToolButton;

class Tcari_fatura_detay : public DocumentEditor {
    Q_OBJECT
public:
    explicit Tcari_fatura_detay(QWidget *parent = nullptr);
    ~Tcari_fatura_detay() override;

    // contracts::BelgeDuzenleyici
    void yeni_fatura_kaydi(qint32 _TmpCariID, bool _Kontrolyap, bool _as_sor, qint16 _tmp_a_s) override;
    void GooCRecord__(qint32 RecID___) override;
    // A new invoice copied from the saved invoice copyFatID, for the account
    // _fatCrID (< 1: the source's) as kind _faturu (0: the source's): its
    // lines as new, its totals as stored; a return names its source.
    void fatura_kopyala(qint32 copyFatID, qint32 _fatCrID, qint16 _faturu) override;
    // A new sale from delivered order lines, and a new invoice from dispatch
    // notes of one account and kind; the save links them (sSip, sIrs).
    void sip2Fat(const QList<TSelectTeslimUrun> &lines) override;
    void irs2Fat(const QList<TSelectIrsaliye> &notes) override;
    // "Fatura Kopyala", shown for a saved invoice.
    void btnKopyalaClick() { copyButton(); }

    // The header as its controls show it, in the table's columns.
    TFaturaUstBlg shownHeader() const;
    // The cash part's check before a save; false stops the save.
    bool CheckCashPaid(Money &amount);
    // "Fatura Kaydet" (F2): the checks, the save question and the save of a
    // new invoice; _kayitHata tells whether it was refused or failed.
    void b2Click();
    // "Fatura Sil": the saved invoice deleted with every row it owns, after
    // two questions; the window closes.
    void b3Click();
    // The delivered order lines and dispatch notes the invoice is made from.
    QList<TSelectTeslimUrun> sSip;
    QList<TSelectIrsaliye> sIrs;
    // "Vadeli İşlemler" (F10): the term options of an open new invoice.
    void btnTaksitClick();
    // The page of term records and payments, read again for _chID1.
    void ShowTermTotals();
    void showTermPage();
    // Every payment of the invoice removed with its postings.
    void DeleteAllPayments();

    QPushButton *B10, *SpeedButton19, *SpeedButton20;  // "Raporlar", "Veriler", "Fatura Yazdır"

    // The invoice's own header controls
    QLineEdit *Edit3;        // Fatura No
    DateBox *DBEdit11;       // Tarihi
    QPushButton *Label8;     // its linked dispatch notes
    QLineEdit *txtkapali_fatura;
    QPushButton *Label11;
    AmountBox *iPesin, *iKalan;
    QFrame *cashPartGroup;
    // Term records and payments
    QWidget *tab_taks;
    QTableView *wwDBGrid1, *wwDBGrid2;
    QLabel *lblTaksTop, *lnlTaksOd, *iKalanx;
    QToolButton *SpeedButton3, *SpeedButton1;
    QPushButton *SpeedButton5, *SpeedButton15, *SpeedButton6, *SpeedButton7, *SpeedButton8, *SpeedButton16,
        *SpeedButton18, *btnTaksit;
    QToolButton *SpeedButton4;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool headerChanged() const override;
    QWidget *documentNumberBox() const override { return Edit3; }
    QList<GridColumnLayout> gridColumns() const override;
    QList<EntryColumn> entryColumns() const override;
    invoices::LineOptions lineOptions() const override;
    invoices::HeaderTotals headerTotals() const override;
    void showHeaderTotals(const invoices::HeaderTotals &h) override;
    void ApplyCurrencyFormats() override;
    void SetHeaderEditable(bool editable) override;
    void saveDocument() override { b2Click(); }
    contracts::BelgeYazdir *printWindow() const override;

private:
    // The term options and the collection button of a new invoice of the
    // kind _A_S; the term window's page follows the kind when setPage.
    void prepareForKind(bool setPage);
    // The new invoice of a copy or a conversion made from the header h (its
    // CHID, CID and A_S then the new invoice's) with the lines readLines
    // gives in the new line table; h becomes the snapshot.
    void newFromSource(TFaturaUstBlg &h, qint32 account, qint16 kind,
                       const std::function<std::optional<QList<db::Values>>()> &readLines);
    // The please-wait window of a conversion; false, after its message,
    // when it has no source.
    bool conversionStarts(bool noSource, const QString &message);
    invoices::ConversionStart conversionStart() const;
    // The line options of the new invoice, whose VAT-included switch is the start's.
    invoices::LineOptions conversionLineOptions(const invoices::ConversionStart &start) const;
    // The end of both conversions: the dispatch number and date of h (the
    // deliveries leave them as they stood), the totals from the lines, the
    // focus on the account.
    void conversionDone(const TFaturaUstBlg &h);
    void ApplyClosedState(bool focus, bool keep);
    // "Ödeme Yap" or "Tahsilat Yap" by the kind, on every start and load.
    void showKindCaptions();
    // "Fatura No" once the account is known, else "Cari Numarası".
    void focusFirstBox();
    void takeSnapshot();
    void saveChanges();
    void buildTermPage(QWidget *page);
    bool termRight(bool allowed);
    qint64 currentRef(QTableView *grid, const char *field) const;
    void collect();
    void deleteTerm(bool all);
    void editInstalment(bool add);
    void editPayment();
    void deletePayment();
    void deleteAllPaymentsCommand();
    void returnPayment();
    void printReceipt();
    void paymentPlan(bool print);
    bool saveQuestion();
    void saveNew();
    bool vatInclusivePrice();
    void cashPartLeft();
    void showLinkedNotes();

    TFaturaUstBlg fUblg;
};
