// What the invoice editor and the dispatch-note editor share: the header
// (account block, dispatch-note number and date, VAT-included switch,
// currency, payment kind, note, the cheque and bank details), the totals
// with their "+" buttons, the line grid over the document's work table with
// its stock, recipe and barcode commands, the account commands, the change
// test on the lines and the checks before a save and a delete. Each editor
// adds its own controls, modes and writes.
#pragma once

#include "core/contracts/fatura.h"
#include "core/records.h"
#include "core/ui/field_table.h"
#include "invoices/invoice_header.h"
#include "invoices/invoice_lines.h"
#include "invoices/line_calculator.h"
#include "invoices/ui/line_entry.h"

#include <QWidget>

#include <functional>

class AmountBox;
class BarcodePanel;
class DateBox;
class QAction;
class QMenu;
class EntryGrid;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
struct EntryColumn;
struct GridColumnLayout;

namespace docedit {
// The registry's window of that name: the auto-created one, else made on
// first use.
QWidget *registryWindow(const QString &name);
template <class Contract>
Contract *kept(WindowKey<Contract> key)
{
    return dynamic_cast<Contract *>(registryWindow(key.name()));
}
Money boxAmount(const AmountBox *box);
// An amount box of the header: signed, never empty, 0 at first.
AmountBox *headerBox(QWidget *parent, const QString &name, const QString &caption, bool readOnly = false,
                     int decimals = 2);
} // namespace docedit

// Which document an editor writes, and the words its messages use.
struct EditorDocument {
    invoices::WorkLines *lines = nullptr;  // the editor's own line table
    bool dispatchNote = false;  // a dispatch note's editor: its lines have no second unit
    QString objectName;     // "cari_fatura_detay"
    QString caption;        // "Cari Fatura"
    QString word;           // "Fatura", "İrsaliye"
    QString upperWord;      // "FATURA", "İRSALİYE"
    QString newModeWord;    // "fatura" of "Yeni fatura modundasınız", "İrsaliye"
    QString gridLayoutFile; // FaturaDetay.ini, irsaliyeDetay.ini
    QString accountCaption; // "&Cari Numarası*", "&Cari Numarası"
};

class DocumentEditor : public QWidget, public contracts::BelgeDuzenleyici {
    Q_OBJECT
public:
    DocumentEditor(EditorDocument document, QWidget *parent);
    ~DocumentEditor() override;

    // contracts::BelgeDuzenleyici
    bool degisti_mi() override { return hasNoUnsavedChanges(); }

    // True when neither a line, a deleted saved line nor a header edit
    // differs from what was last loaded, started or saved.
    bool hasNoUnsavedChanges();
    // The header's totals from the lines; one past the range shows as "Tutar
    // çok büyük" and the save refuses it. False when the lines could not be
    // read (told).
    bool RecalcTotals();
    // The VAT of every line again; clearVat leaves it to the header rate.
    void ReapplyVatRate(bool clearVat);
    // The six "+" buttons, by the button's hint.
    void AskPercent(invoices::HeaderCost cost);
    const invoices::PendingDeletes &pendingDeletes() const { return m_pending; }
    bool _kayitHata = false;

    // Header
    QLineEdit *Edit1;        // İrsaliye No
    DateBox *DBEdit11X;      // its date
    QLineEdit *DBEdit1;      // KDV Dahil E/H
    QPushButton *Label10;
    QComboBox *drp_pt;
    QComboBox *drp_odeme_turu;
    QLineEdit *Edit2;        // note
    // Account block
    QLineEdit *Label3, *Label4, *Label37, *Label39, *Label40, *Label42, *Label45;
    QPushButton *crSec;
    // Totals
    AmountBox *DBEdit17, *DBEdit19, *DBEdit20, *DBEdit21, *DBEdit22, *DBEdit23, *DBEdit24;
    AmountBox *DBEdit25, *DBEdit26, *DBEdit18, *DBEdit31, *DBEdit27, *DBEdit28, *DBEdit29;
    AmountBox *DBEdit30, *DBEdit32, *DBEdit33;
    QPushButton *RzButton2, *RzButton3, *RzButton4, *RzButton5, *RzButton6, *RzButton7;
    // Cheque and bank details of the payment kind
    QFrame *pnl_Cek;
    QLineEdit *_KEFIL_ADSOYAD, *_KEFIL_TEL, *_KEFIL_ADRES, *_BANKA, *_SUBE, *_HESAP_NO, *_HESAP_SAHIBI;
    DateBox *_VADE_TARIHI;
    // Lines
    QTabWidget *pages;
    EntryGrid *FAT_SATIS;
    BarcodePanel *Panel5;    // F8
    // Status
    QLabel *Label51, *lbl_s_kdv, *lblkal;
    QPushButton *b1, *b2, *b3, *btnKopyala;
    QAction *askCopies = nullptr;  // "Yazdırma Öncesi Adet Sor" of the "Raporlar" menu

    // "Fatura Kopyala" / "İrsaliye Kopyala": the change question, the kind
    // chooser and the account finder, then fatura_kopyala of the saved
    // document shown.
    void copyButton();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // What each document does its own way.
    virtual bool headerChanged() const = 0;
    virtual QWidget *documentNumberBox() const = 0;  // where the focus goes once an account is loaded
    virtual QList<GridColumnLayout> gridColumns() const;
    virtual QList<EntryColumn> entryColumns() const;
    virtual invoices::LineOptions lineOptions() const;
    virtual invoices::HeaderTotals headerTotals() const;
    virtual void showHeaderTotals(const invoices::HeaderTotals &h);
    virtual void ApplyCurrencyFormats();
    // Amount boxes to the decimals of the document's currency.
    void formatForCurrency(const QList<AmountBox *> &boxes);
    virtual void SetHeaderEditable(bool editable);

    db::Dataset *lines() const;
    // A tool-bar button or window key of the document.
    void addTool(QWidget *w);
    void addKey(QKeySequence seq, std::function<void()> run);
    // The start of a new document both editors share: the unsaved-changes
    // question, the account and the kind chooser. False stops the start.
    bool startNewDocument(qint32 _TmpCariID, bool _Kontrolyap, bool _as_sor, qint16 _tmp_a_s);
    // The question before unsaved changes are given up; true goes on.
    bool mayDiscardChanges();
    // The kind chooser, focused on focusKind (1, 2; 0 as it was), and the
    // account finder when it asks for another account, whose choice goes
    // into account. The kind, 0 when given up.
    qint16 chooseKind(qint16 focusKind, qint32 &account);
    // The header edits of a new document, as the settings start them.
    void clearHeader();
    // The header into its controls, and back: the boxes through the field
    // table (an invoice's own columns too), the lists by their values.
    template <class H>
    void readCommonHeader(const H &h)
    {
        m_header.show(h);
        showChoices(h);
    }
    template <class H>
    void fillCommonHeader(H &h) const
    {
        m_header.read(h);
        takeChoices(h);
    }
    // Every header box by its column; an editor adds its own.
    FieldTable m_header;
    void showChoices(const TBelgeUstBlg &h);
    void takeChoices(TBelgeUstBlg &h) const;
    // A new document copied from the saved header `source` as kind _faturu
    // (0: the source's) for the account _fatCrID (below 1: the source's):
    // the source's header but for its number, date, payment kind and its
    // details, the lines readLines gives put into the new line table. The
    // source's guarantor and bank texts are cleared and its CHID, CID and
    // A_S become the copy's, so that the caller keeps it as its snapshot.
    void copyDocument(TBelgeUstBlg &source, qint32 _fatCrID, qint16 _faturu,
                      const std::function<std::optional<QList<db::Values>>()> &readLines);
    // The detail panel hidden, the lines page shown, the status line cleared.
    void clearStatus();
    // The saved document just read into h taken as the one shown: its mode,
    // ids, account and caption. False, after its message, when the reader
    // found none (_chID1 -1, the rest as it was).
    bool takeSavedDocument(const TBelgeUstBlg &h);
    // The line table made again with the rows the logic read (empty when it
    // read none, after its message), and its grid laid out; false when it
    // read none or the table could not be filled.
    bool recreateLines(const std::optional<QList<db::Values>> &rows = QList<db::Values>());
    void showLineCount();
    void ClearModifiedFlags();
    void ShowStockBalance();
    void FillPaymentKinds(int chequeKind);
    bool LoadCari(qint32 rcn);
    void newDocumentButton();
    void readCardFailed();
    // The checks every save makes before it writes: the date, the rights,
    // the account, the pending line, the totals. False stops the save.
    bool saveChecks(DateBox *date);
    // The account code of a new document checked and loaded; false stops.
    bool accountForNewDocument();
    // The save question of a new document, shown with the header's values;
    // after "Kaydet" the payment kind and currency chosen there are taken
    // and the question returned for its other answers, else nullptr.
    contracts::Tcari_fatura_kayit_soru *askSaveQuestion(bool closed, Money cashPart, const DateBox *date);
    // After a save's commit: the lines it wrote marked stored. When marking
    // fails the document is read again as stored, so that no written line
    // stays new for the next save to write again.
    void takeWrittenLines(const QList<invoices::StoredRow> &rows);
    // The delete of the saved document shown: its questions, then remove;
    // the lines emptied, told, and the editor closed once it is gone.
    void deleteDocument(const std::function<bool()> &remove);
    invoices::HeaderCalculator calculator() const;
    // The pending row: an empty one is dropped, any other posted.
    bool settlePendingLine();
    void RecalcLine();
    void showBarcodePanel();
    // The account commands ("Cari Seç", "Yeni Cari Kartı", "Cari Kart
    // Düzelt" 1 and "İncele" 2, "Cari Hareketleri", "Cari B/A Durumu").
    void chooseAccount();
    void newAccountCard();
    void accountCard(int tag);
    void accountMovements();
    void accountBalance();
    bool m_askCopies = true;  // "Yazdırma Öncesi Adet Sor"

    // The document's save (F2); _kayitHata tells whether it was refused.
    virtual void saveDocument() = 0;
    // The window that prints the document from the database.
    virtual contracts::BelgeYazdir *printWindow() const = 0;
    // `print` run on the saved document: a changed one is saved first, a
    // new one through its save question, whose own print then stands.
    void printSaved(const std::function<void(contracts::BelgeYazdir &, qint32 chid)> &print);
    bool m_printedAfterSave = false;  // the last save printed as its question said
    // The saved document on the company's form, in dispatch-note or invoice form.
    void printForm(bool dispatchForm, bool preview);
    // "Fatura Yazdır", "Fatura Önizle", "İrsaliye Yazdır", "İrsaliye Önizle"
    // in the "Raporlar" menu, the dispatch-note form's first when asked.
    void addFormPrints(QMenu *menu, bool dispatchFormFirst);
    // A tool-bar button that opens its menu under itself.
    QPushButton *menuButton(const QString &name, const QString &caption, QMenu *menu);
    // "Yazdırma Öncesi Adet Sor" at the end of the "Raporlar" menu.
    void addCopiesQuestion(QMenu *menu);
    // The "Veriler" menu: the lines exported, read from a sheet, made into
    // labels (where `labels`), and the sample sheet.
    QMenu *dataMenu(bool labels);
    // "Excel'den Veri Al": the sheet's rows as new lines, then the totals once.
    void importLines();

    EditorDocument m_document;
    LineEntry *m_entry = nullptr;
    QHBoxLayout *m_tools;
    QGridLayout *m_docGrid;     // rows 1 to 4 are the shared ones
    QGridLayout *m_totalsGrid;
    int m_totalsRow = 0;        // the first free row of m_totalsGrid
    invoices::PendingDeletes m_pending;
    qint32 _depoID = 1;
    bool AY4 = false;
    bool _FaturaSilindi = false;
    int m_loading = 0;  // _veriYukleniyor: the line table's events wait

private:
    void buildHeader(QWidget *page);
    void buildLines(QWidget *page);
    void layoutGrid();

    void lineCellLeft(const QString &field);
    // The refusal of a value typed into a line's field whose figures would
    // leave the range; empty when the line takes it.
    QString lineEditRefusal(const QString &field, const QVariant &value, const QString &caption);
    // The document currency's edit mask (currency 1's when it has none).
    QString editMask() const;
    // The quick stock card for a code no card has, into the current line.
    bool defineStock();
    bool PickStockFromList();
    void pickStock();
    void pickRecipe();
    void showStockCard();
    void deleteLine();
    void deleteAllLines();
    // The delete commands' right and state checks: true when there are rows to delete.
    bool readyToDelete();
    bool confirmDelete();
    void takeCard(const TStokValue &card, bool withDiscount);

    void accountCodeLeft();

    AmountBox *amountBox(invoices::HeaderCost cost) const;
    AmountBox *percentBox(invoices::HeaderCost cost) const;
    void amountLeft(invoices::HeaderCost cost);
    void vatRateLeft();
    void toggleVatIncluded(const QString &value);
};

// Counts the editor's own bulk work on its line table.
class EditorLoading {
public:
    EditorLoading(int &counter, db::Dataset *lines) : m_counter(counter), m_rules(lines) { ++m_counter; }
    ~EditorLoading() { --m_counter; }
    EditorLoading(const EditorLoading &) = delete;
    EditorLoading &operator=(const EditorLoading &) = delete;

private:
    int &m_counter;
    invoices::LoadingScope m_rules;
};
