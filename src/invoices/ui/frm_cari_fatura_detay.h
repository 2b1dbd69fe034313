// "Cari Fatura": the invoice editor, created at start-up and kept. It edits
// one invoice at a time: a purchase (1), a sale (2), a purchase return (-1)
// or a sale return (-2) for one account, its lines in the work table under
// TF_BELLEK, the header's costs, discounts and VAT, and the cash part.
// The arithmetic is the invoices library's; the window moves values
// between its controls and that logic.
#pragma once

#include "core/contracts/fatura.h"
#include "core/records.h"
#include "invoices/invoice_lines.h"
#include "invoices/line_calculator.h"

#include <QWidget>

class AmountBox;
class DateBox;
class EntryGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;

class Tcari_fatura_detay : public QWidget, public contracts::BelgeDuzenleyici {
    Q_OBJECT
public:
    explicit Tcari_fatura_detay(QWidget *parent = nullptr);
    ~Tcari_fatura_detay() override;

    // contracts::BelgeDuzenleyici
    bool degisti_mi() override { return hasNoUnsavedChanges(); }
    void yeni_fatura_kaydi(qint32 _TmpCariID, bool _Kontrolyap, bool _as_sor, qint16 _tmp_a_s) override;
    void GooCRecord__(qint32 RecID___) override;

    // True when neither a line, a deleted saved line nor a header edit
    // differs from what was last loaded, started or saved.
    bool hasNoUnsavedChanges();
    // The header as its controls show it, in the table's columns.
    TFaturaUstBlg shownHeader() const;
    // The cash part's check before a save; false stops the save.
    bool CheckCashPaid(Money &amount);
    void RecalcTotals();
    // The VAT of every line again; clearVat leaves it to the header rate.
    void ReapplyVatRate(bool clearVat);
    // The six "+" buttons, by the button's hint.
    void AskPercent(invoices::HeaderCost cost);
    const invoices::PendingDeletes &pendingDeletes() const { return m_pending; }
    // "Fatura Kaydet" (F2): the checks, the save question and the save of a
    // new invoice; _kayitHata tells whether it was refused or failed.
    void b2Click();
    bool _kayitHata = false;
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

    // Header
    QLineEdit *Edit3;        // Fatura No
    DateBox *DBEdit11;       // Tarihi
    QLineEdit *Edit1;        // İrsaliye No
    QPushButton *Label8;     // its linked dispatch notes
    DateBox *DBEdit11X;      // its date
    QLineEdit *DBEdit1;      // KDV Dahil E/H
    QPushButton *Label10;
    QLineEdit *txtkapali_fatura;
    QPushButton *Label11;
    QComboBox *drp_pt;
    QComboBox *drp_odeme_turu;
    QLineEdit *Edit2;        // note
    // Account block
    QLineEdit *Label3, *Label4, *Label37, *Label39, *Label40, *Label42, *Label45;
    QPushButton *crSec;
    // Totals
    AmountBox *DBEdit17, *DBEdit19, *DBEdit20, *DBEdit21, *DBEdit22, *DBEdit23, *DBEdit24;
    AmountBox *DBEdit25, *DBEdit26, *DBEdit18, *DBEdit31, *DBEdit27, *DBEdit28, *DBEdit29;
    AmountBox *DBEdit30, *DBEdit32, *DBEdit33, *iPesin, *iKalan;
    QPushButton *RzButton2, *RzButton3, *RzButton4, *RzButton5, *RzButton6, *RzButton7;
    QFrame *cashPartGroup;
    // Cheque and bank details of the cash part
    QFrame *pnl_Cek;
    QLineEdit *_KEFIL_ADSOYAD, *_KEFIL_TEL, *_KEFIL_ADRES, *_BANKA, *_SUBE, *_HESAP_NO, *_HESAP_SAHIBI;
    DateBox *_VADE_TARIHI;
    // Lines
    QTabWidget *pages;
    EntryGrid *FAT_SATIS;
    QFrame *Panel5;          // barcode panel
    QLineEdit *st_brcn;
    QRadioButton *sscnk1, *sscnk2;
    QCheckBox *sureklistokekle, *miktargirdir;
    // Status
    QLabel *Label51, *lbl_s_kdv, *lblkal;
    // Term records and payments
    QWidget *tab_taks;
    QTableView *wwDBGrid1, *wwDBGrid2;
    QLabel *lblTaksTop, *lnlTaksOd, *iKalanx;
    QToolButton *SpeedButton3, *SpeedButton1;
    QPushButton *SpeedButton5, *SpeedButton15, *SpeedButton6, *SpeedButton7, *SpeedButton8, *SpeedButton16,
        *SpeedButton18, *btnTaksit;
    QToolButton *SpeedButton4;
    QPushButton *b1, *b2, *b3, *btnKopyala;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader(QWidget *page);
    void buildLines(QWidget *page);

    bool LoadCari(qint32 rcn);
    void SetHeaderEditable(bool editable);
    void ApplyClosedState(bool focus, bool keep);
    void FillPaymentKinds(int chequeKind);
    void ClearModifiedFlags();
    void ShowStockBalance();
    void ApplyCurrencyFormats();
    void showLineCount();
    void takeSnapshot();
    void saveChanges();
    void layoutGrid();
    void readHeader(const TFaturaUstBlg &h);
    bool settlePendingLine();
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

    // Lines
    invoices::LineOptions lineOptions() const;
    void RecalcLine();
    void lineCellLeft(const QString &field);
    void FindStock(const QString &text, int mode);
    bool PickStockFromList();
    void pickStock();
    void pickRecipe();
    void showStockCard();
    void findFromBarcodePanel();
    void showBarcodePanel();
    void hideBarcodePanel();
    void deleteLine();
    void deleteAllLines();
    // The delete commands' right and state checks: true when there are rows to delete.
    bool readyToDelete();
    bool vatInclusivePrice();
    void takeCard(const TStokValue &card, bool withDiscount);

    // Account
    void chooseAccount();
    void accountCodeLeft();
    void newAccountCard();
    void accountCard(int tag);
    void accountMovements();
    void accountBalance();

    invoices::HeaderTotals headerTotals() const;
    void showHeaderTotals(const invoices::HeaderTotals &h);
    invoices::HeaderCalculator calculator() const;
    AmountBox *amountBox(invoices::HeaderCost cost) const;
    AmountBox *percentBox(invoices::HeaderCost cost) const;
    void amountLeft(invoices::HeaderCost cost);
    void vatRateLeft();
    void toggleVatIncluded(const QString &value);
    void cashPartLeft();
    void newInvoiceButton();
    void showLinkedNotes();

    TFaturaUstBlg fUblg;
    invoices::PendingDeletes m_pending;
    qint32 _depoID = 1;
    bool AY4 = false;
    bool _FaturaSilindi = false;
    int m_loading = 0;  // _veriYukleniyor: the line table's events wait
    TCariValues2 m_account;
};

// Counts the editor's own bulk work on its line table.
class EditorLoading {
public:
    explicit EditorLoading(int &counter) : m_counter(counter) { ++m_counter; }
    ~EditorLoading() { --m_counter; }
    EditorLoading(const EditorLoading &) = delete;
    EditorLoading &operator=(const EditorLoading &) = delete;

private:
    int &m_counter;
    invoices::LoadingScope m_rules;
};
