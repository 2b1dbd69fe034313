// The invoice editor.
#include "invoices/ui/frm_cari_fatura_detay.h"

#include "accounts/term_record.h"
#include "core/contracts/cari.h"
#include "core/contracts/core_windows.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "core/readers.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/sqlformat.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/entry_grid.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/ui/frm_kasa_yardim_f.h"
#include "core/window_registry.h"
#include "invoices/editor_keys.h"
#include "invoices/invoice_header.h"
#include "invoices/invoice_save.h"
#include "invoices/ui/barcode_panel.h"
#include "invoices/ui/frm_cari_fatura_taksit.h"
#include "invoices/ui/line_entry.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/grid_layout.h"
#include "platform/prompt.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace docedit;

namespace {

const QString kDikkat = QStringLiteral("Dikkat");

// Designated initializers tie each text to its field by name. The lines go in as a pointer to the
// shared invoice line set, which the save methods later reach as m_document.lines.
EditorDocument invoiceDocument()
{
    return {.lines = &invoices::invoiceLines(),
            .objectName = QStringLiteral("cari_fatura_detay"),
            .caption = QStringLiteral("Cari Fatura"),
            .word = QStringLiteral("Fatura"),
            .upperWord = QStringLiteral("FATURA"),
            .newModeWord = QStringLiteral("fatura"),
            .gridLayoutFile = invoices::invoiceGridLayoutFile(),
            .accountCaption = QStringLiteral("&Cari Numarası*")};
}

} // namespace

// The base constructor has to run first: the code below hangs its boxes on the parents of Edit1
// and DBEdit30, adds rows to m_docGrid and m_totalsGrid, and connects b2, b3 and btnKopyala, none
// of which are created here.
Tcari_fatura_detay::Tcari_fatura_detay(QWidget *parent) : DocumentEditor(invoiceDocument(), parent)
{
    SpeedButton4 = new QToolButton(this);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    addTool(SpeedButton4);
    Label3->setToolTip(QStringLiteral("* ve Enter sonrası, yeni cari kartı açabilirsiniz."));

    // The invoice's own number and date, its dispatch-note list and closed switch.
    QWidget *doc = Edit1->parentWidget();
    Edit3 = new QLineEdit(doc);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setMaxLength(20);
    DBEdit11 = namedDateBox(doc, QStringLiteral("DBEdit11"),
                            DateRule{.caption = QStringLiteral("Tarihi"), .shortcutMenu = true});
    Label8 = namedButton(doc, QStringLiteral("Label8"), QStringLiteral("İrsaliye No *"));
    Label8->setToolTip(QStringLiteral("Bağıntılı irsaliyeler için tıklayınız"));
    // Without a focus policy a click leaves the cursor in the box being edited, so opening the
    // list of notes does not count as leaving that box.
    Label8->setFocusPolicy(Qt::NoFocus);
    connect(Label8, &QPushButton::clicked, this, [this] { showLinkedNotes(); });
    txtkapali_fatura = new QLineEdit(doc);
    txtkapali_fatura->setObjectName(QStringLiteral("txtkapali_fatura"));
    txtkapali_fatura->setMaxLength(1);
    txtkapali_fatura->installEventFilter(this);
    Label11 = namedButton(doc, QStringLiteral("Label11"), QStringLiteral("K&APALI Fatura* :"));
    Label11->setFocusPolicy(Qt::NoFocus);
    m_docGrid->addWidget(new QLabel(QStringLiteral("Fatura No"), doc), 0, 0);
    m_docGrid->addWidget(Edit3, 0, 1);
    m_docGrid->addWidget(new QLabel(QStringLiteral("Tarihi"), doc), 0, 2);
    m_docGrid->addWidget(DBEdit11, 0, 3);
    m_docGrid->addWidget(Label8, 1, 0);
    m_docGrid->addWidget(Label11, 2, 2);
    m_docGrid->addWidget(txtkapali_fatura, 2, 3);
    // Tab and Enter keep the form's reading order.
    setTabOrder(Label45, Edit3);
    // Qt's default tab order is the order of creation, and these boxes are created after the
    // base's own. Without these calls Tab would reach them last, wherever they stand in the grid.
    setTabOrder(Edit3, DBEdit11);
    setTabOrder(DBEdit11, Edit1);
    setTabOrder(DBEdit1, txtkapali_fatura);
    setTabOrder(txtkapali_fatura, drp_pt);

    // The amount paid with the invoice, under the totals.
    QWidget *totals = DBEdit30->parentWidget();
    cashPartGroup = new QFrame(totals);
    cashPartGroup->setObjectName(QStringLiteral("cashPartGroup"));
    iPesin = headerBox(cashPartGroup, QStringLiteral("iPesin"), QStringLiteral("Peşin Ödenen"));
    iKalan = headerBox(cashPartGroup, QStringLiteral("iKalan"), QStringLiteral("Kalan Tutar"), true);
    // iKalan is left out of the column map on purpose of its role: it is derived from the total
    // and the cash part, while the four controls listed hold values of their own.
    for (const auto &[column, control] : {std::pair<const char *, QWidget *>{"FATURA_NO", Edit3},
                                          {"FATURA_TARIHI", DBEdit11},
                                          {"KAPALI_FATURI", txtkapali_fatura},
                                          {"PESINODENEN", iPesin}})
        m_header.add(QLatin1String(column), control);
    auto *cg = new QFormLayout(cashPartGroup);
    cg->addRow(QStringLiteral("Peşin Ödenen"), iPesin);
    cg->addRow(QStringLiteral("Kalan Tutar *"), iKalan);
    iKalanx = new QLabel(QStringLiteral("[ BAĞINTISIZ ]"), cashPartGroup);
    iKalanx->setObjectName(QStringLiteral("iKalanx"));
    btnTaksit = namedButton(cashPartGroup, QStringLiteral("btnTaksit"), QStringLiteral("Vadeli İşlemler"));
    btnTaksit->setToolTip(QStringLiteral("Vadeli İşlemler Seçenekleri (F10)"));
    btnTaksit->setFocusPolicy(Qt::NoFocus);
    cg->addRow(iKalanx, btnTaksit);
    connect(btnTaksit, &QPushButton::clicked, this, [this] { btnTaksitClick(); });
    m_totalsGrid->addWidget(cashPartGroup, m_totalsRow++, 0, 1, 4);
    // Under the totals, so next after them, not back to the account.
    setTabOrder(DBEdit32, iPesin);
    iPesin->installEventFilter(this);
    // A star pays the whole total at once: with 250.00 in DBEdit30, iPesin becomes 250.00 and
    // iKalan 0. Other characters return false and are left to the box itself.
    iPesin->setKeyHandler([this](QChar c) {
        if (c != QLatin1Char('*'))
            return false;
        iPesin->setAmount(boxAmount(DBEdit30));
        iKalan->setAmount(Money());
        return true;
    });
    // Whatever is not "E" turns into "E", so an empty switch closes the invoice too.
    // ApplyClosedState then zeroes both amounts. On opening, it moves the focus to iPesin if that
    // is visible; on closing, the focus goes to the switch, provided the header can still be
    // edited.
    connect(Label11, &QPushButton::clicked, this, [this] {
        txtkapali_fatura->setText(txtkapali_fatura->text() == QLatin1String("E") ? QStringLiteral("H")
                                                                                  : QStringLiteral("E"));
        ApplyClosedState(true, false);
        if (txtkapali_fatura->text() == QLatin1String("E") && Label11->isEnabled())
            txtkapali_fatura->setFocus();
    });

    tab_taks = new QWidget(pages);
    tab_taks->setObjectName(QStringLiteral("tab_taks"));
    buildTermPage(tab_taks);
    pages->addTab(tab_taks, QStringLiteral("Taksitler && Ödemeler"));

    auto *pprap = new QMenu(this);
    pprap->setObjectName(QStringLiteral("pprap"));
    addFormPrints(pprap, false);
    for (const bool preview : {false, true})
        connect(pprap->addAction(preview ? QStringLiteral("Fiş Önizle") : QStringLiteral("Fiş Yazdır")),
                &QAction::triggered, this, [this, preview] {
                    printSaved([preview](contracts::BelgeYazdir &p, qint32 chid) { p.fis(chid, preview); });
                });
    addCopiesQuestion(pprap);
    B10 = menuButton(QStringLiteral("B10"), QStringLiteral("Raporlar"), pprap);
    SpeedButton20 = namedButton(this, QStringLiteral("SpeedButton20"), QStringLiteral("Fatura Yazdır"));
    SpeedButton20->setToolTip(QStringLiteral("Fatura Yazdır (F9)"));
    connect(SpeedButton20, &QPushButton::clicked, this, [this] { printForm(false, false); });
    SpeedButton19 = menuButton(QStringLiteral("SpeedButton19"), QStringLiteral("Veriler"), dataMenu(true));
    for (QWidget *w : {static_cast<QWidget *>(B10), static_cast<QWidget *>(SpeedButton20),
                       static_cast<QWidget *>(SpeedButton19)})
        addTool(w);

    connect(b2, &QPushButton::clicked, this, [this] { b2Click(); });
    connect(b3, &QPushButton::clicked, this, [this] { b3Click(); });
    connect(btnKopyala, &QPushButton::clicked, this, [this] { btnKopyalaClick(); });
    addKey(Qt::Key_F2, [this] { b2Click(); });
    // F9 and F10 are registered both plain and with Ctrl, so each pair of combinations does the
    // same thing.
    for (auto mod : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        pressedByKey(SpeedButton20, QKeyCombination(mod, Qt::Key_F9));
        addKey(QKeyCombination(mod, Qt::Key_F10), [this] { btnTaksitClick(); });
    }
    // The strings for B10 and SpeedButton20 repeat the names given to those buttons above, so a
    // renamed button needs its entry here renamed as well.
    declareRights(this, {
                            {"B10", &Rights_fatura, &ModuleRights::Repx},
                            {"SpeedButton20", &Rights_fatura, &ModuleRights::Repx},
                            {"VerileriDisaAktar", &Rights_fatura, &ModuleRights::Repx},
                            {"SpeedButton1", &Rights_vadeli_islemler, &ModuleRights::Repx},
                            {"SpeedButton6", &Rights_vadeli_islemler, &ModuleRights::Repx},
                        });
}

contracts::BelgeYazdir *Tcari_fatura_detay::printWindow() const { return kept(keys::Tcari_fatura_yazdir); }

Tcari_fatura_detay::~Tcari_fatura_detay() = default;

// The second unit and its quantity are appended after the base's columns. entryColumns appends the
// same two fields in the same order, so a change to one list belongs in the other too.
QList<GridColumnLayout> Tcari_fatura_detay::gridColumns() const
{
    return DocumentEditor::gridColumns()
           << GridColumnLayout{QStringLiteral("BIRIMI2"), 7, QStringLiteral("BİRİM2"), {}}
           << GridColumnLayout{QStringLiteral("MIKTAR2"), 9, QStringLiteral("MİKTAR2"), {}};
}

QList<EntryColumn> Tcari_fatura_detay::entryColumns() const
{
    QList<EntryColumn> columns = DocumentEditor::entryColumns();
    for (EntryColumn &c : columns)
        if (c.field == QLatin1String("FIYAT"))
            c.key = [this](QChar c) {
                // Plus or star in the price cell opens the dialog for a price that includes VAT.
                // The result of vatInclusivePrice is ignored and true returned, so the key counts
                // as handled even when the dialog is cancelled.
                if (c != QLatin1Char('+') && c != QLatin1Char('*'))
                    return false;
                // entryColumns is const, so the captured this points to a const object; the cast
                // is needed because the handler changes the current line.
                const_cast<Tcari_fatura_detay *>(this)->vatInclusivePrice();
                return true;
            };
    // A second unit is the card's, as the first is; its quantity is typed
    // only where the line has one.
    const auto noSecondUnit = LineEntry::unusedWithout(FAT_SATIS, QStringLiteral("BIRIMI2"));
    const auto byCard = LineEntry::filledByCard(FAT_SATIS, QStringLiteral("BIRIMI2"));
    // The cursor skips the second unit when the line has none and also when the card fills it, but
    // skips the second quantity only in the first case. A line whose card supplies the unit
    // therefore still stops at MIKTAR2.
    columns << EntryColumn{.field = QStringLiteral("BIRIMI2"), .kind = EntryKind::Text,
                           .caption = QStringLiteral("BİRİM2"), .maxLength = 7,
                           .passedOver = [noSecondUnit, byCard] { return noSecondUnit() || byCard(); }}
            << EntryColumn{.field = QStringLiteral("MIKTAR2"), .kind = EntryKind::Amount,
                           .caption = QStringLiteral("MİKTAR2"), .decimals = 4, .passedOver = noSecondUnit};
    return columns;
}

invoices::LineOptions Tcari_fatura_detay::lineOptions() const
{
    // The values fill the struct by position, so their order must follow the struct's fields. The
    // VAT switch is read from the box at each call and follows what the header shows at that
    // moment.
    return {DBEdit1->text() == QLatin1String("E"), settings().flag(u"mik2aktif"),
            settings().flag(u"carpanbolenters")};
}

bool Tcari_fatura_detay::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the cash box brings the remainder up to date. The event is not swallowed, because
    // the box must still do its own work on losing the focus.
    if (event->type() == QEvent::FocusOut && watched == iPesin) {
        cashPartLeft();
        return false;
    }
    if (event->type() == QEvent::KeyPress && watched == txtkapali_fatura) {
        // Keys with printable text are swallowed and turned into a switch value by
        // closedSwitchFor, so the typed character itself never lands in the box. Enter, Tab and
        // the arrows carry no printable text and go on to the base.
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (!text.isEmpty() && text[0].isPrint()) {
            // The focus stays: Enter goes on to "PT", never off to the cash part.
            txtkapali_fatura->setText(invoices::closedSwitchFor(text[0]));
            ApplyClosedState(false, false);
            return true;
        }
    }
    return DocumentEditor::eventFilter(watched, event);
}

// --- new invoice and loading ------------------------------------------------------

void Tcari_fatura_detay::yeni_fatura_kaydi(qint32 _TmpCariID, bool _Kontrolyap, bool _as_sor, qint16 _tmp_a_s)
{
    // A refused start returns before anything is touched, so the document on screen stays as it
    // was.
    if (!startNewDocument(_TmpCariID, _Kontrolyap, _as_sor, _tmp_a_s))
        return;
    // saveNew hands both lists to the save as the invoice's sources. Left over from an earlier
    // conversion, they would tie this invoice to deliveries or notes it does not come from.
    sSip.clear();
    sIrs.clear();
    // The guard lives until the method returns, so it covers the filling of the header as well as
    // the rebuilding of the lines.
    EditorLoading loading(m_loading, lines());
    clearHeader();
    Edit3->clear();
    DBEdit11->setDate({});
    if (settings().flag(u"fat_otonum"))
        DBEdit11->setDate(Clock::today());
    // The switch must be set before ApplyClosedState, which reads its text. The order of the next
    // two calls matters as well: SetHeaderEditable(true) shows the cash part regardless of the
    // switch, and ApplyClosedState then hides it if the switch says "E".
    txtkapali_fatura->setText(settings().flag(u"fat_kapali") ? QStringLiteral("E") : QStringLiteral("H"));
    SetHeaderEditable(true);
    ApplyClosedState(true, false);
    iPesin->setAmount(Money());
    iKalan->setAmount(Money());
    ApplyCurrencyFormats();
    FillPaymentKinds(invoices::chequeKindOf(_A_S));
    prepareForKind(true);
    // The snapshot starts from the old fUblg, so it can carry over the ids of the document shown
    // before. The ids are therefore set to -1 after it, not before.
    takeSnapshot();
    fUblg.CHID = -1;
    fUblg.CID = -1;
    fUblg.ODM_TURU = 14;
    recreateLines();
    showTermPage();
    ClearModifiedFlags();
    pages->setCurrentIndex(0);
    focusFirstBox();
    lblkal->setText(QStringLiteral("Kalem Sayısı : 0"));
    Label51->setText(QStringLiteral("Bakiye :0"));
    lbl_s_kdv->clear();
    setWindowTitle(GetBelgeBaslik(_A_S, 1, false));
    if (settings().flag(u"fat_barkod"))
        showBarcodePanel();
}

void Tcari_fatura_detay::GooCRecord__(qint32 RecID___)
{
    SetHeaderEditable(false);
    Label51->setText(QStringLiteral("Bakiye :0"));
    _FaturaSilindi = false;
    pnl_Cek->hide();
    Panel5->hide();
    pages->setCurrentIndex(0);
    lbl_s_kdv->clear();
    // The record is read into a copy. If takeSavedDocument refuses it, fUblg still holds the
    // previous header and is not left half replaced.
    TFaturaUstBlg h = fUblg;
    GetFaturaFields(RecID___, h);
    if (!takeSavedDocument(h)) {
        Label3->setFocus();
        return;
    }
    sSip.clear();
    sIrs.clear();
    // From here on the loaded header is the baseline that headerChanged compares the boxes with.
    fUblg = h;
    FillPaymentKinds(invoices::chequeKindOf(_A_S));
    showKindCaptions();
    EditorLoading loading(m_loading, lines());
    readCommonHeader(h);
    pnl_Cek->hide();
    // keep is true because the amounts belong to the saved invoice; false would reset both to
    // zero.
    ApplyClosedState(false, true);
    ApplyCurrencyFormats();
    lblkal->setText(QStringLiteral("Kalem Sayısı : 0"));
    const bool loaded = recreateLines(invoices::savedLines(_chID1, _A_S));
    showTermPage();
    if (loaded) {
        if (db::Dataset *lines = this->lines())
            lines->first();
        showLineCount();
    }
    ClearModifiedFlags();
}

// Starting from fUblg carries along the fields that have no control, such as CHID and CHID2; the
// boxes then overwrite the fields they show. A header built from an empty struct would lose the
// ids on saving.
TFaturaUstBlg Tcari_fatura_detay::shownHeader() const
{
    TFaturaUstBlg h = fUblg;
    fillCommonHeader(h);
    return h;
}

void Tcari_fatura_detay::takeSnapshot() { fUblg = shownHeader(); }

// Both sides share the fields without a control, since shownHeader copies them from fUblg, so a
// difference can come only from the boxes.
bool Tcari_fatura_detay::headerChanged() const { return invoices::headerDiffers(shownHeader(), fUblg); }

// setPage goes through to the term window: a blank invoice passes true, one made from a source
// passes false. The caption is read after the window has been prepared, since kindText belongs to
// the new kind only then. Without a term window just the button captions change.
void Tcari_fatura_detay::prepareForKind(bool setPage)
{
    const int cheque = invoices::chequeKindOf(_A_S);
    if (auto *terms = termOptionsWindow()) {
        terms->setKinds(cheque == 20);
        terms->prepareForNewInvoice(setPage);
        iKalanx->setText(QStringLiteral("[ ") + terms->kindText() + QStringLiteral(" ]"));
    }
    showKindCaptions();
}

void Tcari_fatura_detay::showKindCaptions()
{
    const bool pays = invoices::chequeKindOf(_A_S) == 4;
    SpeedButton4->setText(pays ? QStringLiteral("Ödeme Yap") : QStringLiteral("Tahsilat Yap"));
    SpeedButton4->setToolTip(pays ? QStringLiteral("Ödeme Yap ( Ctrl + F2)") : QStringLiteral("Tahsilat Yap ( Ctrl + F2)"));
}

void Tcari_fatura_detay::focusFirstBox()
{
    (_cariID == -1 ? Label3 : Edit3)->setFocus();
}

// --- copy and conversions --------------------------------------------------------

void Tcari_fatura_detay::newFromSource(TFaturaUstBlg &h, qint32 account, qint16 kind,
                                       const std::function<std::optional<QList<db::Values>>()> &readLines)
{
    // h is passed on by reference and becomes fUblg afterwards, so callers must save whatever they
    // need from the source header before calling this method.
    copyDocument(h, account, kind, readLines);
    fUblg = h;
    EditorLoading loading(m_loading, lines());
    // A number and date of its own; the source's closed switch and cash part.
    TFaturaUstBlg shown = shownHeader();
    shown.FATURA_NO = QString();
    shown.FATURA_TARIHI = QDate();
    shown.KAPALI_FATURI = h.KAPALI_FATURI;
    shown.PESINODENEN = h.PESINODENEN;
    readCommonHeader(shown);
    // keep is true so that the cash part just copied from the source survives; only the visibility
    // of the cash group and the term page is brought into line with the switch.
    ApplyClosedState(false, true);
    // The remainder follows the source's total and cash part.
    cashPartLeft();
    // The term window keeps the page of its last use.
    prepareForKind(false);
    showTermPage();
    ClearModifiedFlags();
    focusFirstBox();
}

void Tcari_fatura_detay::fatura_kopyala(qint32 copyFatID, qint32 _fatCrID, qint16 _faturu)
{
    busyWindow()->showCaption(QStringLiteral("İŞLEM YAPILIYOR... LÜTFEN BEKLEYİNİZ..."));
    sSip.clear();
    sIrs.clear();
    TFaturaUstBlg h = fUblg;
    GetFaturaFields(copyFatID, h);
    if (h.CID == -1) {
        busyWindow()->hide();
        _chID1 = -1;
        prompt::messageBox(kDikkat, QStringLiteral("\r\nFatura kaydı bulunamadı !"), prompt::Icon::Warning);
        return;
    }
    // Kind, number and date are taken out before newFromSource, which gets h by reference. The
    // source's lines must be read with the source's kind, not with the kind of the new document,
    // and the return text below names the old number and date.
    const qint16 sourceKind = h.A_S;
    const QString number = h.FATURA_NO;
    const QDate date = h.FATURA_TARIHI;
    newFromSource(h, _fatCrID, _faturu,
                  [copyFatID, sourceKind] { return invoices::savedLines(copyFatID, sourceKind, true); });
    // A negative kind gets a description naming the invoice it came from. It is written after
    // newFromSource, which fills the header boxes.
    if (_A_S < 0)
        Edit2->setText(invoices::returnText(_A_S, number, date, QStringLiteral("Faturasından")));
    ApplyCurrencyFormats();
    busyWindow()->hide();
}

// The settings and today's date are read once per conversion, so that header and lines are built
// from the same values.
invoices::ConversionStart Tcari_fatura_detay::conversionStart() const
{
    return {settings().flag(u"fat_kdv_dhl"), settings().flag(u"fat_kapali"), Clock::today()};
}

invoices::LineOptions Tcari_fatura_detay::conversionLineOptions(const invoices::ConversionStart &start) const
{
    // The options are worked out before newFromSource fills the header, when DBEdit1 still shows
    // the previous document. The VAT switch is therefore taken from the conversion's start values.
    invoices::LineOptions options = lineOptions();
    options.vatIncluded = start.vatIncluded;
    return options;
}

void Tcari_fatura_detay::conversionDone(const TFaturaUstBlg &h)
{
    // Starting from the shown header leaves the other boxes as newFromSource filled them; only the
    // note's number and date are put back from h. The totals come next, and the busy window opened
    // by conversionStarts is hidden last.
    TFaturaUstBlg shown = shownHeader();
    shown.IRSALIYE_NO = h.IRSALIYE_NO;
    shown.IRSALIYE_TARIHI = h.IRSALIYE_TARIHI;
    readCommonHeader(shown);
    RecalcTotals();
    busyWindow()->hide();
}

// On true the busy window stays open and the caller must end with conversionDone, which hides it.
// On false it is already hidden, the document id is -1 and the user has been told.
bool Tcari_fatura_detay::conversionStarts(bool noSource, const QString &message)
{
    busyWindow()->showCaption(QStringLiteral("İŞLEM YAPILIYOR... LÜTFEN BEKLEYİNİZ..."));
    if (!noSource)
        return true;
    busyWindow()->hide();
    _chID1 = -1;
    prompt::messageBox(kDikkat, message, prompt::Icon::Warning);
    return false;
}

void Tcari_fatura_detay::sip2Fat(const QList<TSelectTeslimUrun> &lines)
{
    // One source list is filled and the other emptied, so saveNew never receives both. An empty
    // list still replaces the old one before the message appears.
    sSip = lines;
    sIrs.clear();
    if (!conversionStarts(lines.isEmpty(), QStringLiteral("\r\nSipariş ürün kaydı bulunamadı !")))
        return;
    TFaturaUstBlg shown = fUblg;
    shown.IRSALIYE_NO = Edit1->text();
    shown.IRSALIYE_TARIHI = DBEdit11X->date();
    const invoices::ConversionStart start = conversionStart();
    TFaturaUstBlg h = invoices::deliveriesHeader(shown, lines.first(), start);
    const bool group = settings().flag(u"sip_fatgrp");
    const invoices::LineOptions options = conversionLineOptions(start);
    // The account comes from the first delivery and the kind is fixed at 2, whereas irs2Fat takes
    // the kind from its first note. The lambda holds the list by reference, so it must be run
    // before this call returns.
    newFromSource(h, lines.first().CID, 2,
                  [&lines, group, options] { return invoices::deliveryLines(lines, group, options); });
    conversionDone(h);
}

void Tcari_fatura_detay::irs2Fat(const QList<TSelectIrsaliye> &notes)
{
    sIrs = notes;
    sSip.clear();
    if (!conversionStarts(notes.isEmpty(), QStringLiteral("\r\nİrsaliye kaydı bulunamadı !")))
        return;
    const invoices::ConversionStart start = conversionStart();
    TFaturaUstBlg h = invoices::notesHeader(fUblg, notes, start);
    const bool group = settings().flag(u"fat_irs_fatgrp");
    const invoices::LineOptions options = conversionLineOptions(start);
    newFromSource(h, notes.first().CID, qint16(notes.first().A_S),
                  [&notes, group, options] { return invoices::dispatchNoteLines(notes, group, options); });
    conversionDone(h);
}

// --- header switches -----------------------------------------------------------

void Tcari_fatura_detay::SetHeaderEditable(bool editable)
{
    DocumentEditor::SetHeaderEditable(editable);
    for (QWidget *w : {static_cast<QWidget *>(Label11), static_cast<QWidget *>(txtkapali_fatura)})
        w->setEnabled(editable);
    // This looks at neither the closed switch nor the mode. Where the header becomes editable,
    // ApplyClosedState has to follow, or a closed invoice would show its cash part.
    cashPartGroup->setVisible(editable);
}

// Brings the form into line with the switch. keep false zeroes the cash part and remainder; focus
// true moves to the cash box of an open invoice. For example, a new invoice with "H" shows both
// the cash group and the term page, a saved one with "H" shows only the term page, and "E" hides
// both.
void Tcari_fatura_detay::ApplyClosedState(bool focus, bool keep)
{
    const bool closed = txtkapali_fatura->text() == QLatin1String("E");
    if (!keep) {
        iPesin->setAmount(Money());
        iKalan->setAmount(Money());
    }
    cashPartGroup->setVisible(!closed && CKKDRM != EDIT__);
    pages->setTabVisible(pages->indexOf(tab_taks), !closed);
    if (!closed && focus && iPesin->isVisible())
        iPesin->setFocus();
}

// amount is an output. A negative or excessive cash part stops the save. One equal to the total
// needs a Yes: with 100 paid of 100, the invoice switches to "E" and amount is 100, while No, the
// default, returns to the form.
bool Tcari_fatura_detay::CheckCashPaid(Money &amount)
{
    const bool closed = txtkapali_fatura->text() == QLatin1String("E");
    const invoices::CashPaidCheck check = invoices::checkCashPaid(closed, boxAmount(DBEdit30), boxAmount(iPesin));
    amount = check.amount;
    switch (check.outcome) {
    case invoices::CashPaid::Ok:
        return true;
    case invoices::CashPaid::Negative:
    case invoices::CashPaid::AboveTotal:
        prompt::messageBox(QStringLiteral("Dikkat "), invoices::cashPaidMessage(check.outcome), prompt::Icon::Warning);
        return false;
    case invoices::CashPaid::EqualsTotal:
        if (prompt::messageBox(kDikkat, invoices::cashPaidMessage(check.outcome), prompt::Icon::Information,
                               prompt::Yes | prompt::No, prompt::No)
            != prompt::Yes)
            return false;
        txtkapali_fatura->setText(QStringLiteral("E"));
        ApplyClosedState(true, false);
        // ApplyClosedState has just set iPesin to zero, so the amount is taken from the total.
        amount = boxAmount(DBEdit30);
        return true;
    }
    return false;
}

void Tcari_fatura_detay::showLinkedNotes()
{
    // The optional separates two outcomes: no value means there is nothing to look up, and the
    // method ends silently; an empty list brings the message. A saved invoice asks the database, a
    // new one lists the notes it was converted from.
    std::optional<QList<invoices::LinkedNote>> notes;
    if (CKKDRM == EDIT__) {
        notes = invoices::linkedDispatchNotes(_chID1);
    } else if (CKKDRM == NEW__ && !sIrs.isEmpty()) {
        notes.emplace();
        for (const TSelectIrsaliye &n : sIrs)
            notes->append({n.IRSALIYE_TARIHI, n.IRSALIYE_NO});
    }
    if (!notes)
        return;
    if (notes->isEmpty()) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nAktif fatura ile bağıntılı irsaliye kaydı bulunamadı !"),
                           prompt::Icon::Warning);
        return;
    }
    if (auto *info = WindowRegistry::instance().autoCreatedAs<Tkasa_yardim_f>(keys::Tkasa_yardim_f.name())) {
        info->Memo1->setPlainText(invoices::linkedNotesLines(*notes).join(QLatin1Char('\n')));
        info->show();
    }
}

// --- totals ------------------------------------------------------------------

invoices::HeaderTotals Tcari_fatura_detay::headerTotals() const
{
    invoices::HeaderTotals totals = DocumentEditor::headerTotals();
    totals.pesinOdenen = boxAmount(iPesin);
    totals.kalan = boxAmount(iKalan);
    totals.closed = txtkapali_fatura->text() == QLatin1String("E");
    return totals;
}

void Tcari_fatura_detay::showHeaderTotals(const invoices::HeaderTotals &h)
{
    DocumentEditor::showHeaderTotals(h);
    for (const auto &[box, value] : {std::pair{iPesin, h.pesinOdenen}, std::pair{iKalan, h.kalan}}) {
        // A box that already shows the right amount is not written again, so a recalculation
        // leaves it undisturbed.
        if (box->amount() != value)
            box->setAmount(value);
    }
}

void Tcari_fatura_detay::cashPartLeft()
{
    invoices::HeaderTotals h = headerTotals();
    calculator().cashPartEdited(h);
    showHeaderTotals(h);
}

void Tcari_fatura_detay::ApplyCurrencyFormats()
{
    DocumentEditor::ApplyCurrencyFormats();
    formatForCurrency({iPesin, iKalan});
}

// --- lines ----------------------------------------------------------------------

bool Tcari_fatura_detay::vatInclusivePrice()
{
    db::Dataset *lines = this->lines();
    if (!lines || lines->isNull(QStringLiteral("FIYAT")))
        return false;
    // A price still open in the cell editor must reach the row before amountsOf reads it, or the
    // dialog would start from the old value.
    FAT_SATIS->commitEditor();
    auto *dialog = kept(keys::Tkdv_dahil_fiyatgir);
    if (!dialog)
        return false;
    const invoices::LineAmounts a = invoices::amountsOf(*lines);
    // The line's own rate wins if it is above zero; otherwise the rate in DBEdit28 is used. With
    // 20 in that box, a line at 10 opens the dialog with 10 and a line at 0 opens it with 20.
    dialog->setRate(a.vatRate > Money() ? a.vatRate : boxAmount(DBEdit28));
    dialog->setPriceWithVat(a.price);
    if (WindowRegistry::instance().runKeptModal(WindowRegistry::widgetOf(dialog)) != QDialog::Accepted)
        return false;
    lines->setValue(QStringLiteral("FIYAT"), dialog->priceWithoutVat().toPlainString());
    // With a quantity of zero the new price would give a line amount of zero, so the quantity
    // becomes 1 before the line is recalculated.
    if (a.quantity.isZero())
        lines->setValue(QStringLiteral("MIKTAR"), 1);
    RecalcLine();
    return true;
}

// The pending row: an empty one (no code, no name, quantity below 1) is
// dropped, any other posted.

void Tcari_fatura_detay::b2Click()
{
    // The checks run before the mode is looked at, so new and saved invoices pass the same ones.
    // CheckCashPaid may itself close the invoice, so it must come before the header is collected
    // for saving.
    if (!saveChecks(DBEdit11))
        return;
    Money amount;
    if (!CheckCashPaid(amount))
        return;
    if (CKKDRM != NEW__)
        saveChanges();
    else
        saveNew();
}

void Tcari_fatura_detay::saveChanges()
{
    invoices::InvoiceChanges c;
    c.chid = _chID1;
    c.header = shownHeader();
    c.accountTitle = Label4->text();
    c.postOnToday = settings().flag(u"fat_sistar");
    c.descriptionTemplate = settings().text(u"fa2carAciklama");
    c.autoStockCards = AY4;
    // Deleted lines travel with the save and are cleared only once it has succeeded; after a
    // failure the next attempt still knows them.
    c.deleted = m_pending;
    const auto lines = m_document.lines->changedLines();
    // A failure keeps the snapshot, so the change stays unsaved.
    if (!lines)
        return;
    c.lines = *lines;
    const auto written = invoices::saveInvoiceChanges(c);
    if (!written)
        return;
    takeWrittenLines(*written);
    _kayitHata = false;
    m_pending.clear();
    // Taken after the write, the snapshot makes the header just saved the new baseline, and
    // headerChanged no longer reports it.
    takeSnapshot();
    ShowStockBalance();
    ClearModifiedFlags();
    // Term records are never rewritten by a change; the user is told the plan no longer fits.
    if (const std::optional<invoices::PlanGap> gap = invoices::planGap(_chID1)) {
        const int currency = drp_pt->currentData().toInt();
        prompt::messageBox(
            kDikkat,
            QStringLiteral("\r\nFaturanın ödeme planı kalan tutarı tutmuyor !\r\n\r\n")
                + term_record::totalText(QStringLiteral("Taksitler ve ödemeler toplamı : "), gap->plan, currency)
                + QStringLiteral("\r\n")
                + term_record::totalText(QStringLiteral("Faturanın kalan tutarı : "), gap->open, currency)
                + QStringLiteral("\r\n\r\nPlanı \"Taksitler & Ödemeler\" sayfasında düzeltebilirsiniz."),
            prompt::Icon::Warning);
    }
}

void Tcari_fatura_detay::b3Click()
{
    deleteDocument([this] { return invoices::deleteInvoice(_chID1, _A_S); });
}

// The save question; false when the user did not save or the cash part no
// longer fits.
bool Tcari_fatura_detay::saveQuestion()
{
    auto *question = askSaveQuestion(txtkapali_fatura->text() == QLatin1String("E"), boxAmount(iPesin), DBEdit11);
    if (!question)
        return false;
    // The user can change the closed switch in the question itself, so the form has to follow
    // before the amounts are set.
    if (question->_KapaliFatura != txtkapali_fatura->text()) {
        txtkapali_fatura->setText(question->_KapaliFatura);
        // The cash part typed in the question stays with an invoice made open there.
        ApplyClosedState(true, true);
    }
    iPesin->setAmount(question->_KapaliFatura == QLatin1String("E") ? Money() : question->cashPart());
    // With a total of 500 and a cash part of 120 the remainder is 380.
    iKalan->setAmount(boxAmount(DBEdit30) - boxAmount(iPesin));
    RecalcTotals();
    Money amount;
    // b2Click checked the cash part before the question was asked. The answer may have changed it,
    // so it is checked again.
    return CheckCashPaid(amount);
}

void Tcari_fatura_detay::saveNew()
{
    if (!accountForNewDocument())
        return;
    if (!saveQuestion())
        return;

    invoices::NewInvoice in;
    in.header = shownHeader();
    in.accountTitle = Label4->text();
    in.autoNumber = settings().flag(u"fat_otonum");
    in.postOnToday = settings().flag(u"fat_sistar");
    in.descriptionTemplate = settings().text(u"fa2carAciklama");
    in.autoStockCards = AY4;
    // Without a term window the terms keep the defaults of NewInvoice, and the save goes on.
    if (auto *terms = termOptionsWindow())
        in.terms = terms->choices();
    in.deliveries = sSip;
    in.notes = sIrs;
    in.deleted = m_pending;
    const auto lines = m_document.lines->changedLines();
    if (!lines)
        return;
    in.lines = *lines;
    const std::optional<invoices::SavedInvoice> saved = invoices::saveNewInvoice(in);
    if (!saved)
        return;
    _kayitHata = false;
    _chID1 = saved->chid;
    Edit3->setText(saved->number);
    sSip.clear();
    sIrs.clear();
    m_pending.clear();
    // From here the document counts as saved: the next save goes to saveChanges, and the sources
    // and pending deletions cleared above cannot be handed over twice.
    CKKDRM = EDIT__;
    SetHeaderEditable(false);
    setWindowTitle(GetBelgeBaslik(_A_S, 2, false));
    takeSnapshot();
    // The snapshot carries over the -1 id of the unsaved document, so the new ids are entered
    // after it. Later shownHeader calls then take them from fUblg.
    fUblg.CHID = _chID1;
    fUblg.CHID2 = saved->paymentMovement;
    ShowStockBalance();
    ClearModifiedFlags();
    takeWrittenLines(saved->lines);
    showTermPage();
    if (saved->instalments > 0 && in.terms.notesAfterSave)
        if (auto *notes = kept(keys::Tsenet_dokumu))
            notes->previewNotes(_chID1);
    // The question window is kept after it closes, so the answers given in saveQuestion can still
    // be read here. Printing waits until this point because it needs the new id.
    auto *question = kept(keys::Tcari_fatura_kayit_soru);
    m_printedAfterSave = question && question->afterSave() > 0;
    if (m_printedAfterSave)
        if (auto *printer = kept(keys::Tcari_fatura_yazdir))
            printer->yazdirKayitSonrasi(_chID1, question->afterSave() == 2, question->copies(), question->printer());
}
