// The dispatch-note editor.
#include "invoices/ui/frm_cari_irsaliye_detay.h"

#include "core/contracts/cari.h"
#include "core/readers.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/sqlformat.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/entry_grid.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/window_registry.h"
#include "invoices/dispatch_notes.h"
#include "invoices/ui/barcode_panel.h"
#include "invoices/editor_keys.h"
#include "invoices/receipt_print.h"
#include "invoices/invoice_header.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

using namespace docedit;

namespace {

// Runs the dispatch-note editor on top of DocumentEditor: it starts, loads, copies, saves, deletes
// and prints one note at a time. fUblg is the header snapshot that the change test compares with
// the controls, so loading and saving have to renew it once the controls hold the final values.
// CKKDRM decides whether b2Click() inserts a new note or writes changes, and _chID1 is the id that
// loading lines, saving changes, deleting and printing after a save work with. A failed step
// returns before the snapshot and the pending deletions are touched, which leaves the work unsaved
// and ready for another try.
const QString kDikkat = QStringLiteral("Dikkat");

EditorDocument dispatchDocument()
{
    // Designated initializers must follow the order in which EditorDocument declares its fields; a
    // field left out takes its default.
    return {.lines = &invoices::dispatchLines(),
            .dispatchNote = true,
            .objectName = QStringLiteral("cari_irsaliye_detay"),
            .caption = QStringLiteral("Cari İrsaliye"),
            .word = QStringLiteral("İrsaliye"),
            .upperWord = QStringLiteral("İRSALİYE"),
            .newModeWord = QStringLiteral("İrsaliye"),
            .gridLayoutFile = invoices::dispatchGridLayoutFile(),
            .accountCaption = QStringLiteral("&Cari Numarası")};
}

} // namespace

Tcari_irsaliye_detay::Tcari_irsaliye_detay(QWidget *parent) : DocumentEditor(dispatchDocument(), parent)
{
    QWidget *doc = Edit1->parentWidget();
    m_docGrid->addWidget(new QLabel(QStringLiteral("İrsaliye No"), doc), 1, 0);

    auto *pprap = new QMenu(this);
    pprap->setObjectName(QStringLiteral("pprap"));
    addFormPrints(pprap, true);
    connect(pprap->addAction(QStringLiteral("Makbuz Yazdır (Tümü)")), &QAction::triggered, this,
            [this] { printReceipt(1); });
    connect(pprap->addAction(QStringLiteral("Makbuz Yazdır (Aktif Satırdan Başla)")), &QAction::triggered, this,
            [this] { printReceipt(2); });
    addCopiesQuestion(pprap);
    B10 = menuButton(QStringLiteral("B10"), QStringLiteral("Raporlar"), pprap);

    auto *ppCari = new QMenu(this);
    ppCari->setObjectName(QStringLiteral("ppCari"));
    // The captions are plain char literals, hence fromUtf8() below. The array dies with the
    // constructor, but connect() keeps its own copy of each function.
    const std::pair<const char *, std::function<void()>> accountItems[] = {
        {"Cari Seç", [this] { chooseAccount(); }},
        {"Yeni Cari Kartı", [this] { newAccountCard(); }},
        {"Cari Hareketleri", [this] { accountMovements(); }},
        {"Cari Kart Düzelt", [this] { accountCard(1); }},
        {"Cari Kart İncele", [this] { accountCard(2); }},
        {"Cari B/A Durumu", [this] { accountBalance(); }}};
    for (const auto &[caption, run] : accountItems)
        connect(ppCari->addAction(QString::fromUtf8(caption)), &QAction::triggered, this, run);
    crSec1 = menuButton(QStringLiteral("crSec1"), QStringLiteral("Cari İşlemleri"), ppCari);

    SpeedButton1 = namedButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("İrsaliye Yazdır"));
    SpeedButton1->setToolTip(QStringLiteral("İrsaliye Yazdır (F9)"));
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { printForm(true, false); });

    SpeedButton19 = menuButton(QStringLiteral("SpeedButton19"), QStringLiteral("Veriler"), dataMenu(false));
    // The casts give the braced list one common element type; without them the loop would not
    // compile.
    for (QWidget *w : {static_cast<QWidget *>(B10), static_cast<QWidget *>(crSec1),
                       static_cast<QWidget *>(SpeedButton1), static_cast<QWidget *>(SpeedButton19)})
        addTool(w);

    connect(b2, &QPushButton::clicked, this, [this] { b2Click(); });
    connect(b3, &QPushButton::clicked, this, [this] { b3Click(); });
    connect(btnKopyala, &QPushButton::clicked, this, [this] { copyNote(); });
    // F2 and F9 are registered twice, plain and with Ctrl, because a key combination matches its
    // modifiers exactly.
    for (auto mod : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        addKey(QKeyCombination(mod, Qt::Key_F2), [this] { b2Click(); });
        pressedByKey(SpeedButton1, QKeyCombination(mod, Qt::Key_F9));
    }
    // Dispatch notes print under the invoice key.
    declareRights(this, {
                            {"B10", &Rights_fatura, &ModuleRights::Repx},
                            {"SpeedButton1", &Rights_fatura, &ModuleRights::Repx},
                            {"VerileriDisaAktar", &Rights_fatura, &ModuleRights::Repx},
                        });
}

Tcari_irsaliye_detay::~Tcari_irsaliye_detay() = default;

// --- new note, loading and copying ---------------------------------------------------

void Tcari_irsaliye_detay::fillPaymentKinds(int kind)
{
    // The cheque kind follows from the document kind, and 20 is the one whose fourth entry (index
    // 3) gets the customer wording. The list has to be filled first, or the new text would be
    // overwritten.
    const int cheque = invoices::chequeKindOf(kind);
    FillPaymentKinds(cheque);
    // The sale's customer cheque reads so until a copy renames it.
    if (cheque == 20)
        drp_odeme_turu->setItemText(3, QStringLiteral("ÇEKi (MÜŞTERİ)"));
}

void Tcari_irsaliye_detay::yeni_fatura_kaydi(qint32 _TmpCariID, bool _Kontrolyap, bool _as_sor, qint16 _tmp_a_s)
{
    // A refusal returns before anything below has cleared the note on screen.
    if (!startNewDocument(_TmpCariID, _Kontrolyap, _as_sor, _tmp_a_s))
        return;
    busyWindow()->showCaption(QStringLiteral("Yeni kayıt açılıyor..."));
    {
        // The block ends the loading guard before the barcode panel opens and the busy window is
        // hidden.
        EditorLoading loading(m_loading, lines());
        clearHeader();
        if (settings().flag(u"irs_otonum"))
            DBEdit11X->setDate(Clock::today());
        ApplyCurrencyFormats();
        SetHeaderEditable(true);
        fillPaymentKinds(_A_S);
        // Taken after the date, currency formats and payment kinds are set, so these defaults do
        // not count as the user's changes.
        takeSnapshot();
        // shownHeader() builds on the old fUblg, so the ids of the note shown before could survive
        // the snapshot; -1 stands for no note and no account.
        fUblg.CHID = -1;
        fUblg.CID = -1;
        recreateLines();
        ClearModifiedFlags();
        clearStatus();
        (_cariID == -1 ? Label3 : Edit1)->setFocus();
        setWindowTitle(GetBelgeBaslik(_A_S, 1, true));
    }
    if (settings().flag(u"fat_barkod"))
        showBarcodePanel();
    busyWindow()->hide();
}

void Tcari_irsaliye_detay::GooCRecord__(qint32 RecID___)
{
    busyWindow()->showCaption(QStringLiteral("İrsaliye kaydı yükleniyor..."));
    SetHeaderEditable(false);
    _FaturaSilindi = false;
    Panel5->hide();
    clearStatus();
    // The fields are read into a copy, so when takeSavedDocument() refuses, the return leaves
    // fUblg as it was.
    TIrsUstBlg h = fUblg;
    GetIrsaliyeFields(RecID___, h);
    if (!takeSavedDocument(h)) {
        busyWindow()->hide();
        return;
    }
    fUblg = h;
    // For a kind without a cheque kind (-1) the payment list stays as it is.
    if (invoices::chequeKindOf(_A_S) != -1)
        fillPaymentKinds(_A_S);
    {
        EditorLoading loading(m_loading, lines());
        readCommonHeader(h);
        ApplyCurrencyFormats();
        if (recreateLines(invoices::noteLines(_chID1, false))) {
            lines()->first();
            showLineCount();
        }
    }
    ShowStockBalance();
    // Comes after the controls are filled, since filling them may itself mark them as modified.
    ClearModifiedFlags();
    Label3->setFocus();
    busyWindow()->hide();
}

void Tcari_irsaliye_detay::fatura_kopyala(qint32 copyFatID, qint32 _fatCrID, qint16 _faturu)
{
    busyWindow()->showCaption(QStringLiteral("İŞLEM YAPILIYOR... LÜTFEN BEKLEYİNİZ..."));
    Label3->setFocus();
    TIrsUstBlg h = fUblg;
    GetIrsaliyeFields(copyFatID, h);
    // A CID of -1 after the read means the source was not found. The busy window is hidden first
    // so that it does not stand over the message, and _chID1 is dropped so that no saved note
    // counts as open.
    if (h.CID == -1) {
        busyWindow()->hide();
        _chID1 = -1;
        prompt::messageBox(kDikkat, QStringLiteral("\r\nİrsaliye kaydı bulunamadı !"), prompt::Icon::Warning);
        return;
    }
    // Kept before copyDocument() is handed h, so the return text below names the source note and
    // not the copy.
    const QString number = h.IRSALIYE_NO;
    const QDate date = h.IRSALIYE_TARIHI;
    // The lines are read when copyDocument() calls the function, by the source's id, which is
    // captured by value.
    copyDocument(h, _fatCrID, _faturu, [copyFatID] { return invoices::noteLines(copyFatID, true); });
    // The snapshot keeps the source's header, so the copy counts as changed.
    fUblg = h;
    // Only returns have a negative kind: a sale (2) copied as -2 gets the text with the source's
    // number and date, while a plain copy as 2 does not.
    if (_A_S < 0)
        Edit2->setText(invoices::returnNoteText(_A_S, number, date));
    busyWindow()->hide();
}

void Tcari_irsaliye_detay::copyNote() { copyButton(); }

// --- the change test ------------------------------------------------------------------

TIrsUstBlg Tcari_irsaliye_detay::shownHeader() const
{
    // Starting from the snapshot carries along the fields that have no control, so a save does not
    // blank them.
    TIrsUstBlg h = fUblg;
    fillCommonHeader(h);
    return h;
}

bool Tcari_irsaliye_detay::headerChanged() const { return invoices::headerDiffers(shownHeader(), fUblg); }

void Tcari_irsaliye_detay::takeSnapshot()
{
    // The four fields set below are not left as the controls or an earlier note gave them. Because
    // shownHeader() starts from this snapshot, they also go into the next comparison and the next
    // save.
    fUblg = shownHeader();
    fUblg.IRS2FAT = QStringLiteral("H");
    fUblg.IRSALIYE_SAATI = QString();
    fUblg.KAPALI_FATURI = QString();
    fUblg.PESINODENEN = Money();
}

// --- saving, deleting, printing ----------------------------------------------------------

void Tcari_irsaliye_detay::b2Click()
{
    if (!saveChecks(DBEdit11X))
        return;
    // In a mode other than these two nothing is written, even when the checks have passed.
    if (CKKDRM == NEW__)
        saveNew();
    else if (CKKDRM == EDIT__)
        saveChanges();
}

bool Tcari_irsaliye_detay::saveQuestion()
{
    // The zero amount is passed because a note has no payment made with it. No question object
    // means the user did not go on, and the save stops before anything is written.
    auto *question = askSaveQuestion(true, Money(), DBEdit11X);
    if (!question)
        return false;
    m_afterSave = {question->afterSave(), question->copies(), question->printer()};
    return true;
}

void Tcari_irsaliye_detay::saveNew()
{
    // The account comes first: if it is missing, the save question is not asked at all.
    if (!accountForNewDocument() || !saveQuestion())
        return;
    const auto lines = m_document.lines->changedLines();
    if (!lines)
        return;
    // Without a result CKKDRM stays NEW__, so the next F2 tries the insert again. What follows
    // depends on the id, number and lines the save returns.
    const std::optional<invoices::SavedNote> saved = invoices::saveNewNote(
        {.header = shownHeader(), .autoNumber = settings().flag(u"irs_otonum"), .autoStockCards = AY4, .lines = *lines});
    if (!saved)
        return;
    _kayitHata = false;
    _chID1 = saved->chid;
    Edit1->setText(saved->number);
    // Entries left here would be handed to the next saveChanges() as lines to delete.
    m_pending.clear();
    CKKDRM = EDIT__;
    SetHeaderEditable(false);
    setWindowTitle(GetBelgeBaslik(_A_S, 2, true));
    // Must follow the setText() above, so that a number given by the save is part of the snapshot
    // and does not look like an edit.
    takeSnapshot();
    // The snapshot has no id from the controls: it would keep the -1 of a new note or the id of a
    // copy's source.
    fUblg.CHID = _chID1;
    ShowStockBalance();
    ClearModifiedFlags();
    takeWrittenLines(saved->lines);
    // The print comes last because it goes by the saved id. Choice 0 prints nothing, and 2 passes
    // true for the dispatch-note form where 1 passes false.
    m_printedAfterSave = m_afterSave.choice > 0;
    if (m_afterSave.choice > 0)
        if (auto *printer = kept(keys::Tcari_irsaliye_yazdir))
            printer->yazdirKayitSonrasi(_chID1, m_afterSave.choice == 2, m_afterSave.copies, m_afterSave.printer);
}

void Tcari_irsaliye_detay::saveChanges()
{
    const auto lines = m_document.lines->changedLines();
    // A failure keeps the snapshot, so the change stays unsaved.
    if (!lines)
        return;
    const auto written = invoices::saveNoteChanges(
        {.chid = _chID1, .header = shownHeader(), .autoStockCards = AY4, .deleted = m_pending, .lines = *lines});
    if (!written)
        return;
    takeWrittenLines(*written);
    _kayitHata = false;
    // Cleared only after a successful write, so a failed save sends the same deletions again next
    // time.
    m_pending.clear();
    takeSnapshot();
    ShowStockBalance();
    ClearModifiedFlags();
}

void Tcari_irsaliye_detay::b3Click()
{
    deleteDocument([this] { return invoices::deleteNote(_chID1); });
}

contracts::BelgeYazdir *Tcari_irsaliye_detay::printWindow() const { return kept(keys::Tcari_irsaliye_yazdir); }

void Tcari_irsaliye_detay::printReceipt(int tag)
{
    db::Dataset *lines = this->lines();
    // settleRow() stands before isEmpty() so that a row still being typed is settled before the
    // lines are counted; if it cannot be settled, nothing is printed.
    if (!Rights_fatura.Repx || !lines || !FAT_SATIS->settleRow() || lines->isEmpty())
        return;
    // Collecting the lines may move the current row, so it is remembered and put back. With row 4
    // current, tag 2 starts at 4 and tag 1 at 0, the first line.
    const int row = lines->currentRow();
    std::optional<QList<invoices::ReceiptLine>> receipt;
    {
        EditorLoading loading(m_loading, lines);
        receipt = invoices::receiptLinesOf(m_document.lines->table(), tag == 2 ? row : 0);
        lines->setCurrentRow(row);
    }
    if (!receipt)
        return;
    WindowRegistry::instance().runModal(keys::Tirsaliye_makbuz_yazdir, [&](contracts::Tirsaliye_makbuz_yazdir &r) {
        for (const invoices::ReceiptLine &l : *receipt)
            r.addLine(l.code, l.name, l.quantity, l.unit, l.price, l.amount);
    });
}
