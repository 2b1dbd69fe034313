// The invoice and dispatch-note editors' shared window; see document_editor.h.
#include "invoices/ui/document_editor.h"

#include "core/balances.h"
#include "core/contracts/cari.h"
#include "core/contracts/core_windows.h"
#include "core/contracts/stok.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/readers.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/sqlformat.h"
#include "core/sqlhelpers.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/document_editors.h"
#include "core/ui/entry_grid.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/ui/style_width.h"
#include "core/ui/window_drag.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "invoices/editor_keys.h"
#include "invoices/invoice_header.h"
#include "invoices/invoice_save.h"
#include "invoices/ui/barcode_panel.h"
#include "invoices/ui/line_commands.h"
#include "platform/export/export_dialog.h"
#include "platform/datetime.h"
#include "platform/db/change_notice.h"
#include "platform/db/dataset.h"
#include "platform/grid_layout.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using invoices::HeaderCost;
using namespace docedit;

namespace docedit {

// Runs the window shared by the invoice and dispatch-note editors: header boxes, a grid of lines
// over a work table, and the totals that tie them together. Showing the window starts a new, saved
// or copied document according to CKKDRM. Edits then change the boxes or the work table, and
// RecalcTotals joins the two through the sums of the lines. While m_loading is set, row changes do
// not trigger totals or stock balances. Before a save, saveChecks settles the open line and the
// focused box, so that the figures read afterwards are the ones on screen.
QWidget *registryWindow(const QString &name)
{
    WindowRegistry &reg = WindowRegistry::instance();
    // A window made at start-up is used as it is, and one that is no widget gives nullptr; only a
    // name without such a window is asked for on demand.
    if (QObject *made = reg.autoCreated(name))
        return qobject_cast<QWidget *>(made);
    return reg.onDemand(name);
}

// A box without an amount counts as zero, so callers can calculate and compare without a test of
// their own.
Money boxAmount(const AmountBox *box) { return box->amount().value_or(Money()); }

AmountBox *headerBox(QWidget *parent, const QString &name, const QString &caption, bool readOnly, int decimals)
{
    auto *b = new AmountBox(AmountRule{.caption = caption, .decimals = decimals, .signAllowed = true,
                                       .emptyAllowed = false},
                            parent);
    b->setObjectName(name);
    b->setAmount(Money());
    // Room for 9.999.999,99 however the row is shared out.
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999,99")) + 12);
    if (readOnly) {
        // Read-only alone would still let the box take the focus; with NoFocus, Tab and clicks
        // pass it by.
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    return b;
}

} // namespace docedit

namespace {

const QString kDikkat = QStringLiteral("Dikkat");
// closeEvent saves the grid's column layout under this section and layoutGrid reads it back, so
// both must use the same name.
const QString kGridSection = QStringLiteral("FAT_SATIS");

QLineEdit *textBox(QWidget *parent, const QString &name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    // A squeezed row must still show a number or a short title whole.
    e->setMinimumWidth(e->fontMetrics().averageCharWidth() * std::min(maxLength + 2, 16));
    return e;
}

DateBox *dateBox(QWidget *parent, const QString &name, const QString &caption)
{
    return namedDateBox(parent, name, DateRule{.caption = caption, .shortcutMenu = true});
}

} // namespace

// The order of building matters. m_document is moved in first because the captions and the lines
// come from it; buildHeader makes drp_pt, which is filled further down; buildLines makes the grid,
// the barcode panel and the line entry that the shortcuts and connections use.
DocumentEditor::DocumentEditor(EditorDocument document, QWidget *parent)
    : QWidget(parent), m_document(std::move(document))
{
    setObjectName(m_document.objectName);
    setWindowTitle(m_document.caption);

    auto *root = new QVBoxLayout(this);
    m_tools = new QHBoxLayout;
    b1 = namedButton(this, QStringLiteral("b1"), QStringLiteral("Yeni ") + m_document.word);
    b1->setToolTip(QStringLiteral("Yeni %1 (F5)").arg(m_document.word));
    b2 = namedButton(this, QStringLiteral("b2"), m_document.word + QStringLiteral(" Kaydet"));
    b2->setToolTip(QStringLiteral("%1 Kaydet (F2)").arg(m_document.word));
    b3 = namedButton(this, QStringLiteral("b3"), m_document.word + QStringLiteral(" Sil"));
    btnKopyala = namedButton(this, QStringLiteral("btnKopyala"), m_document.word + QStringLiteral(" Kopyala"));
    crSec = namedButton(this, QStringLiteral("crSec"), QStringLiteral("Cari Seç"));
    crSec->setToolTip(QStringLiteral("Cari Seç (F1)"));
    auto *exitButton = namedButton(this, QStringLiteral("B13"), QStringLiteral("Çıkış"));
    // The stretch and the exit button go in before the other tools, because addTool counts on them
    // being the last two items.
    m_tools->addStretch();
    exitButton->setFocusPolicy(Qt::NoFocus);
    m_tools->addWidget(exitButton);
    for (QWidget *w : {static_cast<QWidget *>(b1), static_cast<QWidget *>(b2), static_cast<QWidget *>(b3),
                       static_cast<QWidget *>(btnKopyala), static_cast<QWidget *>(crSec)})
        addTool(w);
    root->addLayout(m_tools);

    auto *header = new QWidget(this);
    buildHeader(header);
    root->addWidget(header);

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    auto *linesPage = new QWidget(pages);
    buildLines(linesPage);
    pages->addTab(linesPage, QStringLiteral("Fatura Detayı"));
    root->addWidget(pages, 1);

    auto *status = new QHBoxLayout;
    Label51 = new QLabel(QStringLiteral("Bakiye :0"), this);
    Label51->setObjectName(QStringLiteral("Label51"));
    lbl_s_kdv = new QLabel(this);
    lbl_s_kdv->setObjectName(QStringLiteral("lbl_s_kdv"));
    lblkal = new QLabel(QStringLiteral("Kalem Sayısı : 0"), this);
    lblkal->setObjectName(QStringLiteral("lblkal"));
    status->addWidget(Label51);
    status->addWidget(lbl_s_kdv, 1);
    status->addWidget(lblkal);
    status->addWidget(new QLabel(QStringLiteral("Fatura Detay ( Ctrl + D )"), this));
    root->addLayout(status);

    // Each item carries its currency number, one more than its position: currency 2 stands at
    // position 1. showChoices and askSaveQuestion rely on this when they select by number minus
    // one.
    for (qint16 pt = 1; pt <= 3; ++pt)
        drp_pt->addItem(GetParaTuruAdi(pt), pt);
    drp_pt->setCurrentIndex(0);

    connect(b1, &QPushButton::clicked, this, [this] { newDocumentButton(); });
    connect(crSec, &QPushButton::clicked, this, [this] { chooseAccount(); });
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    // activated is emitted for a choice by the user, not when code sets the index, so code that
    // changes the currency has to call ApplyCurrencyFormats itself.
    connect(drp_pt, &QComboBox::activated, this, [this] { ApplyCurrencyFormats(); });

    // The window's keys win over its controls; Ctrl counts only alone.
    addKey(Qt::CTRL | Qt::Key_D, [this] {
        pages->setCurrentIndex(0);
        if (m_entry)
            m_entry->goToLines();
        else
            FAT_SATIS->setFocus();
    });
    addKey(Qt::Key_F1, [this] { chooseAccount(); });
    addKey(Qt::CTRL | Qt::Key_F1, [this] { accountBalance(); });
    addKey(Qt::Key_F3, [this] { accountMovements(); });
    addKey(Qt::CTRL | Qt::Key_F3, [this] { accountCard(1); });
    addKey(Qt::Key_F5, [this] { newDocumentButton(); });
    addKey(Qt::CTRL | Qt::Key_F5, [this] { accountCard(2); });
    addKey(Qt::Key_F6, [this] { pickStock(); });
    addKey(Qt::CTRL | Qt::Key_F6, [this] { newAccountCard(); });
    // These three keys work both alone and with Ctrl, so each is registered twice.
    for (auto mod : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        addKey(QKeyCombination(mod, Qt::Key_F7), [this] { pickRecipe(); });
        addKey(QKeyCombination(mod, Qt::Key_F8), [this] { showBarcodePanel(); });
        addKey(QKeyCombination(mod, Qt::Key_F11), [this] { showStockCard(); });
    }

    // Without a lines dataset neither reaction is connected, and the rest of the window has to
    // cope with lines() being null.
    if (db::Dataset *lines = this->lines()) {
        connect(lines, &db::Dataset::currentRowChanged, this, [this] { ShowStockBalance(); });
        // A line the user posted moves the totals.
        connect(&db::changeNotifier(), &db::ChangeNotifier::committed, this, [this, lines](const db::Changes &c) {
            // Three things must hold: no bulk load is running, the commit touched the line table,
            // and this very dataset wrote it. A write to the table by another writer does not
            // recalculate here.
            if (m_loading || !c.wrote(m_document.lines->table()) || !c.writers.contains(lines))
                return;
            // The header's VAT rate and the lines' own rates give way to each other: a posted line
            // with a rate of its own sets the header rate to zero before the totals are made.
            // vatRateLeft handles the opposite case.
            if (!lines->isEmpty() && !invoices::amountsOf(*lines).vatRate.isZero())
                DBEdit28->setAmount(Money());
            RecalcTotals();
        });
    }

    new WindowKeys(this, [this] { close(); }, EnterKey::NextControl);
    new WindowDrag(this, {this});
    // The question depends on a live comparison, not on a flag set while typing:
    // hasNoUnsavedChanges is asked at the moment it is needed.
    new TypedWork(this,
                  {kDikkat,
                   QStringLiteral("\r\n%1 kaydında değişiklikler olmuş. İşlem durdurulsun mu?").arg(m_document.word),
                   prompt::Icon::Warning, true},
                  [this] { return !_FaturaSilindi && !hasNoUnsavedChanges(); });
    resize(980, 640);
    ApplyStyleWidth(this);
}

DocumentEditor::~DocumentEditor() = default;

db::Dataset *DocumentEditor::lines() const { return m_document.lines->dataset(); }

// Inserts before the stretch and the exit button: with 5 tools in place count() is 7 and the next
// goes to position 5. Tools take no focus, so a click on one leaves the edited box unfinished;
// saveChecks and hasNoUnsavedChanges therefore make the focused box hand over its text.
void DocumentEditor::addTool(QWidget *w)
{
    w->setFocusPolicy(Qt::NoFocus);
    m_tools->insertWidget(m_tools->count() - 2, w);
}

// The shortcut works wherever the focus is inside the window. A key sequence may be registered
// only once: Qt treats two actions with the same sequence in one window as ambiguous and triggers
// neither.
void DocumentEditor::addKey(QKeySequence seq, std::function<void()> run)
{
    auto *a = new QAction(this);
    a->setShortcut(seq);
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    connect(a, &QAction::triggered, this, std::move(run));
}

// Lays out three columns: the account, the document fields with the cheque frame below them, and
// the totals. Along the way it fills m_header, which ties stored column names to the controls, and
// connects the totals boxes to their recalculation.
void DocumentEditor::buildHeader(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);

    auto *account = new QFrame(page);
    account->setFrameShape(QFrame::StyledPanel);
    // The middle column takes the slack; without a floor the account's
    // title and address shrank to a few letters.
    account->setMinimumWidth(account->fontMetrics().averageCharWidth() * 40);
    auto *af = new QFormLayout(account);
    Label3 = textBox(account, QStringLiteral("Label3"), 25);
    Label4 = textBox(account, QStringLiteral("Label4"), 50);
    Label37 = textBox(account, QStringLiteral("Label37"), 50);
    Label39 = textBox(account, QStringLiteral("Label39"), 50);
    Label40 = textBox(account, QStringLiteral("Label40"), 60);
    Label42 = textBox(account, QStringLiteral("Label42"), 29);
    Label45 = textBox(account, QStringLiteral("Label45"), 15);
    af->addRow(m_document.accountCaption, Label3);
    af->addRow(QStringLiteral("Ticari Unvan"), Label4);
    af->addRow(QStringLiteral("Adresi"), Label37);
    af->addRow(QString(), Label39);
    af->addRow(QString(), Label40);
    af->addRow(QStringLiteral("Vergi Dairesi"), Label42);
    af->addRow(QStringLiteral("Numarası"), Label45);
    grid->addWidget(account, 0, 0, 2, 1);
    Label3->installEventFilter(this);

    auto *doc = new QFrame(page);
    m_docGrid = new QGridLayout(doc);
    Edit1 = textBox(doc, QStringLiteral("Edit1"), 20);
    DBEdit11X = dateBox(doc, QStringLiteral("DBEdit11X"), QStringLiteral("Tarihi"));
    DBEdit1 = textBox(doc, QStringLiteral("DBEdit1"), 1);
    DBEdit1->setToolTip(QStringLiteral("Birim Fiyatlar KDV İçeriyorsa  seçimi değiştiriniz"));
    // The filter is what limits this box to the letters E and H and starts the recalculation; see
    // eventFilter.
    DBEdit1->installEventFilter(this);
    Label10 = namedButton(doc, QStringLiteral("Label10"), QStringLiteral("&KDV Dahil*"));
    Label10->setFocusPolicy(Qt::NoFocus);
    drp_pt = new QComboBox(doc);
    drp_pt->setObjectName(QStringLiteral("drp_pt"));
    drp_odeme_turu = new QComboBox(doc);
    drp_odeme_turu->setObjectName(QStringLiteral("drp_odeme_turu"));
    Edit2 = textBox(doc, QStringLiteral("Edit2"), 60);
    m_docGrid->addWidget(Edit1, 1, 1);
    m_docGrid->addWidget(new QLabel(QStringLiteral("Tarihi"), doc), 1, 2);
    m_docGrid->addWidget(DBEdit11X, 1, 3);
    m_docGrid->addWidget(Label10, 2, 0);
    m_docGrid->addWidget(DBEdit1, 2, 1);
    m_docGrid->addWidget(new QLabel(QStringLiteral("PT"), doc), 3, 0);
    m_docGrid->addWidget(drp_pt, 3, 1);
    m_docGrid->addWidget(new QLabel(QStringLiteral("Ödeme Türü *"), doc), 3, 2);
    m_docGrid->addWidget(drp_odeme_turu, 3, 3);
    m_docGrid->addWidget(labelFor(Edit2, QStringLiteral("Fatura Not && Açıklama :")), 4, 0);
    m_docGrid->addWidget(Edit2, 4, 1, 1, 3);
    grid->addWidget(doc, 0, 1);

    pnl_Cek = new QFrame(page);
    pnl_Cek->setObjectName(QStringLiteral("pnl_Cek"));
    auto *cf = new QFormLayout(pnl_Cek);
    _KEFIL_ADSOYAD = textBox(pnl_Cek, QStringLiteral("_KEFIL_ADSOYAD"), 40);
    _KEFIL_TEL = textBox(pnl_Cek, QStringLiteral("_KEFIL_TEL"), 15);
    _KEFIL_ADRES = textBox(pnl_Cek, QStringLiteral("_KEFIL_ADRES"), 50);
    _BANKA = textBox(pnl_Cek, QStringLiteral("_BANKA"), 30);
    _SUBE = textBox(pnl_Cek, QStringLiteral("_SUBE"), 30);
    _HESAP_NO = textBox(pnl_Cek, QStringLiteral("_HESAP_NO"), 30);
    _HESAP_SAHIBI = textBox(pnl_Cek, QStringLiteral("_HESAP_SAHIBI"), 75);
    _VADE_TARIHI = dateBox(pnl_Cek, QStringLiteral("_VADE_TARIHI"), QStringLiteral("Vade Tarihi"));
    // The row's caption is the object name without its leading underscore, so _BANKA is shown as
    // BANKA. Renaming one of these objects changes what the user reads.
    for (QWidget *w : {static_cast<QWidget *>(_KEFIL_ADSOYAD), static_cast<QWidget *>(_KEFIL_TEL),
                       static_cast<QWidget *>(_KEFIL_ADRES), static_cast<QWidget *>(_BANKA),
                       static_cast<QWidget *>(_SUBE), static_cast<QWidget *>(_HESAP_NO),
                       static_cast<QWidget *>(_HESAP_SAHIBI), static_cast<QWidget *>(_VADE_TARIHI)})
        cf->addRow(w->objectName().mid(1), w);
    pnl_Cek->hide();
    grid->addWidget(pnl_Cek, 1, 1);

    auto *totals = new QFrame(page);
    m_totalsGrid = new QGridLayout(totals);
    QGridLayout *tf = m_totalsGrid;
    // The boxes created with true are results or percentages and cannot be typed into; a
    // percentage is entered through AskPercent.
    DBEdit17 = headerBox(totals, QStringLiteral("DBEdit17"), QStringLiteral("Toplam"), true);
    DBEdit19 = headerBox(totals, QStringLiteral("DBEdit19"), QStringLiteral("Ambalaj"));
    DBEdit20 = headerBox(totals, QStringLiteral("DBEdit20"), QStringLiteral("Ambalaj %"), true);
    DBEdit21 = headerBox(totals, QStringLiteral("DBEdit21"), QStringLiteral("Nakliye"));
    DBEdit22 = headerBox(totals, QStringLiteral("DBEdit22"), QStringLiteral("Nakliye %"), true);
    DBEdit23 = headerBox(totals, QStringLiteral("DBEdit23"), QStringLiteral("Sandık/Pul"));
    DBEdit24 = headerBox(totals, QStringLiteral("DBEdit24"), QStringLiteral("Sandık/Pul %"), true);
    DBEdit25 = headerBox(totals, QStringLiteral("DBEdit25"), QStringLiteral("İskonto-1"));
    DBEdit26 = headerBox(totals, QStringLiteral("DBEdit26"), QStringLiteral("İskonto-1 %"), true);
    DBEdit18 = headerBox(totals, QStringLiteral("DBEdit18"), QStringLiteral("İskonto-2"));
    DBEdit31 = headerBox(totals, QStringLiteral("DBEdit31"), QStringLiteral("İskonto-2 %"), true);
    DBEdit27 = headerBox(totals, QStringLiteral("DBEdit27"), QStringLiteral("Ara Toplam"), true);
    // No decimals and at most three characters, so the rate is typed as a whole number.
    DBEdit28 = headerBox(totals, QStringLiteral("DBEdit28"), QStringLiteral("KDV Oranı"), false, 0);
    DBEdit28->setMaxLength(3);
    DBEdit29 = headerBox(totals, QStringLiteral("DBEdit29"), QStringLiteral("KDV Tutarı"), true);
    DBEdit30 = headerBox(totals, QStringLiteral("DBEdit30"), QStringLiteral("Genel Toplam"), true);
    DBEdit32 = headerBox(totals, QStringLiteral("DBEdit32"), QStringLiteral("Ek Gider"));
    DBEdit33 = headerBox(totals, QStringLiteral("DBEdit33"), QStringLiteral("Ek Gider %"), true);
    for (AmountBox *b : {DBEdit17, DBEdit19, DBEdit21, DBEdit23, DBEdit25, DBEdit18, DBEdit27, DBEdit29, DBEdit30, DBEdit32})
        b->fitWholeRange();
    // The numbers in the control names do not follow the columns: the second discount is in
    // DBEdit18 and its rate in DBEdit31, while the first has 25 and 26. Go by this table when
    // adding or moving a column.
    const std::pair<const char *, QWidget *> columns[] = {
        {"IRSALIYE_NO", Edit1},       {"IRSALIYE_TARIHI", DBEdit11X}, {"KDV_DAHIL", DBEdit1},
        {"ACIKLAMA1", Edit2},         {"KEFIL_ADSOYAD", _KEFIL_ADSOYAD}, {"KEFIL_TEL", _KEFIL_TEL},
        {"KEFIL_ADRES", _KEFIL_ADRES}, {"BANKA", _BANKA},             {"SUBE", _SUBE},
        {"HESAP_NO", _HESAP_NO},      {"HESAP_SAHIBI", _HESAP_SAHIBI}, {"VADE_TARIHI", _VADE_TARIHI},
        {"TOPLAM", DBEdit17},         {"AMBALAJ", DBEdit19},          {"AMBALAJ_ORAN", DBEdit20},
        {"NAKLIYE", DBEdit21},        {"NAKLIYE_ORAN", DBEdit22},     {"SANDIK_PUL", DBEdit23},
        {"SANDIK_PUL_ORAN", DBEdit24}, {"ISKONTO", DBEdit25},         {"ISKONTO_ORAN", DBEdit26},
        {"ISKONTO2", DBEdit18},       {"ISKONTO2_ORAN", DBEdit31},    {"ARA_TOPLAM", DBEdit27},
        {"KDV_ORANI", DBEdit28},      {"KDV", DBEdit29},              {"GENEL_TOPLAM", DBEdit30},
        {"EKGIDER", DBEdit32},        {"EKGIDER_ORAN", DBEdit33}};
    // The boxes keep the lengths they were made with.
    for (const auto &[column, control] : columns)
        m_header.add(QLatin1String(column), control);
    const auto plus = [totals](const QString &name, HeaderCost cost) {
        auto *b = namedButton(totals, name, QStringLiteral("+"));
        b->setToolTip(invoices::headerCostName(cost));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    RzButton2 = plus(QStringLiteral("RzButton2"), HeaderCost::Ambalaj);
    RzButton3 = plus(QStringLiteral("RzButton3"), HeaderCost::Nakliye);
    RzButton4 = plus(QStringLiteral("RzButton4"), HeaderCost::SandikPul);
    RzButton5 = plus(QStringLiteral("RzButton5"), HeaderCost::Iskonto);
    RzButton6 = plus(QStringLiteral("RzButton6"), HeaderCost::Iskonto2);
    RzButton7 = plus(QStringLiteral("RzButton7"), HeaderCost::Ekgider);
    // One entry per cost, so that a single loop places and connects the row. amountBox and
    // percentBox repeat the pairing of cost and boxes; a cost added here must be added there too,
    // or it would end up in the boxes of Ekgider.
    const struct {
        const char *caption;
        AmountBox *amount;
        AmountBox *percent;
        QPushButton *button;
        HeaderCost cost;
    } costs[] = {{"Ambalaj", DBEdit19, DBEdit20, RzButton2, HeaderCost::Ambalaj},
                 {"Nakliye", DBEdit21, DBEdit22, RzButton3, HeaderCost::Nakliye},
                 {"Sandık/Pul", DBEdit23, DBEdit24, RzButton4, HeaderCost::SandikPul},
                 {"İskonto-1", DBEdit25, DBEdit26, RzButton5, HeaderCost::Iskonto},
                 {"İskonto-2", DBEdit18, DBEdit31, RzButton6, HeaderCost::Iskonto2},
                 {"Ek Gider", DBEdit32, DBEdit33, RzButton7, HeaderCost::Ekgider}};
    int row = 0;
    tf->addWidget(labelFor(DBEdit17, QStringLiteral("T&oplam")), row, 0);
    tf->addWidget(DBEdit17, row++, 1);
    for (const auto &c : costs) {
        tf->addWidget(new QLabel(QString::fromUtf8(c.caption), totals), row, 0);
        tf->addWidget(c.amount, row, 1);
        tf->addWidget(c.percent, row, 2);
        tf->addWidget(c.button, row++, 3);
        c.percent->setEnabled(false);
        c.percent->setToolTip(QStringLiteral("Toplam 'ın % si"));
        // The handlers run long after the loop and its local table are gone, so the cost is
        // captured as a value of its own.
        const HeaderCost cost = c.cost;
        connect(c.button, &QPushButton::clicked, this, [this, cost] { AskPercent(cost); });
        // editingFinished also comes when the box is merely left; amountLeft sorts out those cases
        // by the modified flag.
        connect(c.amount, &QLineEdit::editingFinished, this, [this, cost] { amountLeft(cost); });
    }
    tf->addWidget(new QLabel(QStringLiteral("Ara Toplam"), totals), row, 0);
    tf->addWidget(DBEdit27, row++, 1);
    tf->addWidget(labelFor(DBEdit28, QStringLiteral("&KDV Oranı")), row, 0);
    tf->addWidget(DBEdit28, row++, 1);
    tf->addWidget(new QLabel(QStringLiteral("KDV Tutarı"), totals), row, 0);
    tf->addWidget(DBEdit29, row++, 1);
    tf->addWidget(new QLabel(QStringLiteral("Genel Toplam"), totals), row, 0);
    tf->addWidget(DBEdit30, row++, 1);
    // The first free row of the totals grid, 11 after the eleven rows placed above (0 to 10).
    m_totalsRow = row;
    grid->addWidget(totals, 0, 2, 2, 1);

    connect(DBEdit28, &QLineEdit::editingFinished, this, [this] { vatRateLeft(); });
    // Only E turns into H; anything else, an empty box included, turns into E.
    connect(Label10, &QPushButton::clicked, this, [this] {
        toggleVatIncluded(DBEdit1->text() == QLatin1String("E") ? QStringLiteral("H") : QStringLiteral("E"));
    });
}

// --- showing and closing ------------------------------------------------------

QList<EntryColumn> DocumentEditor::entryColumns() const
{
    // The list is put together each time the columns are built, which showEvent does on every
    // showing. Whether the warehouse column is passed over is fixed at that moment by the size of
    // the list.
    QList<QPair<QString, QVariant>> warehouses;
    for (const ListEntry &e : ReadDepoList(true, -1))
        warehouses << qMakePair(e.text, e.data);
    return {
        {.field = QStringLiteral("STOK_KODU"), .kind = EntryKind::Text, .caption = QStringLiteral("STOK KODU"),
         .maxLength = 22},
        {.field = QStringLiteral("CINSI"), .kind = EntryKind::Text, .caption = QStringLiteral("STOK ADI"),
         .maxLength = 75},
        {.field = QStringLiteral("BIRIMI"), .kind = EntryKind::Text, .caption = QStringLiteral("BİRİMİ"),
         .maxLength = 7, .passedOver = LineEntry::filledByCard(FAT_SATIS, QStringLiteral("BIRIMI"))},
        {.field = QStringLiteral("MIKTAR"), .kind = EntryKind::Amount, .caption = QStringLiteral("MİKTARI"),
         .decimals = 3, .signAllowed = true},
        {.field = QStringLiteral("FIYAT"), .kind = EntryKind::Amount, .caption = QStringLiteral("B.FİYAT"),
         .decimals = 4},
        {.field = QStringLiteral("ISK_OR"), .kind = EntryKind::Amount, .caption = QStringLiteral("İSK. %")},
        {.field = QStringLiteral("KDV_OR"), .kind = EntryKind::Amount, .caption = QStringLiteral("KDV %")},
        {.field = QStringLiteral("TUTAR"), .kind = EntryKind::Amount, .caption = QStringLiteral("TUTAR"),
         .passedOver = LineEntry::computedFrom(FAT_SATIS, QStringLiteral("FIYAT"))},
        // With one warehouse there is nothing to choose; the post fills it.
        {.field = QStringLiteral("DEPO_ID"), .kind = EntryKind::Code, .caption = QStringLiteral("DEPO"),
         .codes = warehouses, .passedOver = [one = warehouses.size() < 2] { return one; }},
    };
}

// There are two more columns here than in entryColumns: ISK_TUT and KDV_TUT are displayed but have
// no typing rules.
QList<GridColumnLayout> DocumentEditor::gridColumns() const
{
    // The grid's columns until the user stores a layout.
    return {
        {QStringLiteral("STOK_KODU"), 12, QStringLiteral("STOK KODU"), {}},
        {QStringLiteral("CINSI"), 30, QStringLiteral("STOK ADI"), {}},
        {QStringLiteral("BIRIMI"), 7, QStringLiteral("BİRİMİ"), {}},
        {QStringLiteral("MIKTAR"), 9, QStringLiteral("MİKTARI"), {}},
        {QStringLiteral("FIYAT"), 10, QStringLiteral("B.FİYAT"), {}},
        {QStringLiteral("ISK_OR"), 6, QStringLiteral("İSK. %"), {}},
        {QStringLiteral("ISK_TUT"), 9, QStringLiteral("İSKONTO"), {}},
        {QStringLiteral("KDV_OR"), 6, QStringLiteral("KDV %"), {}},
        {QStringLiteral("KDV_TUT"), 9, QStringLiteral("KDV"), {}},
        {QStringLiteral("TUTAR"), 11, QStringLiteral("TUTAR"), {}},
        {QStringLiteral("DEPO_ID"), 10, QStringLiteral("DEPO"), {}},
    };
}

// Whoever opens the window sets CKKDRM, _chID1, _cariID and _A_S before showing it, since the
// document is started from them here. The settings are read again on each showing, before any line
// is loaded.
void DocumentEditor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Left set by an earlier deletion, this flag would keep a reused window from asking about
    // unsaved changes.
    _FaturaSilindi = false;
    pnl_Cek->hide();
    const invoices::EditorKeys keys = invoices::readEditorKeys();
    Panel5->showChoices(keys);
    m_askCopies = keys.YazdrmancesiAdetSor1;
    // The menu entry exists only when addCopiesQuestion has been called; m_askCopies holds the
    // choice either way.
    if (askCopies)
        askCopies->setChecked(m_askCopies);
    _depoID = settings().number(u"sk_depo_id");
    AY4 = settings().flag(u"AY4");
    Label51->setText(QStringLiteral("Bakiye :0"));
    if (db::Dataset *lines = this->lines()) {
        // Set ahead of the switch below, so that the lines loaded there already work with the
        // current settings.
        lines->setParam(invoices::kAutoCardsParam, AY4);
        lines->setParam(invoices::kWarehouseParam, _depoID);
    }
    // Fields that take part in the line's calculation get a check that refuses a value the line
    // could not hold. The field name is copied into the handler because c refers to this local
    // list, and the checks are attached before the list is handed to the grid.
    QList<EntryColumn> columns = entryColumns();
    for (EntryColumn &c : columns)
        if (invoices::drivesLine(c.field))
            c.check = [this, field = c.field](const QVariant &value, const QString &caption) {
                return lineEditRefusal(field, value, caption);
            };
    FAT_SATIS->setColumns(columns);
    // A new document needs the account and the kind, a saved one only its id, and a copy all
    // three. A copy does not stay one: copyDocument turns CKKDRM into NEW__, and from then on it
    // behaves as a new document.
    switch (CKKDRM) {
    case NEW__: yeni_fatura_kaydi(_cariID, false, false, _A_S); break;
    case EDIT__: GooCRecord__(_chID1); break;
    case COPY_FT: fatura_kopyala(_chID1, _cariID, _A_S); break;
    default: break;
    }
}

// The editor keys are stored at every close, whether or not the document was saved.
void DocumentEditor::closeEvent(QCloseEvent *event)
{
    invoices::EditorKeys keys{.YazdrmancesiAdetSor1 = m_askCopies};
    Panel5->takeChoices(keys);
    invoices::writeEditorKeys(keys);
    // The column layout is saved while the dataset is still open. A row still being edited is then
    // given up, not posted, before the dataset is closed.
    if (db::Dataset *lines = this->lines(); lines && lines->isOpen()) {
        GridLayoutStore(m_document.gridLayoutFile).save(FAT_SATIS, kGridSection);
        lines->cancel();
        lines->close();
    }
    event->accept();
}

bool DocumentEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched == Label3) {
        accountCodeLeft();
        // False lets the box handle the loss of focus itself as well.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const QString text = key->text();
    // Every printable key is swallowed, so the box never holds anything but what toggleVatIncluded
    // puts there; E and H act in either case. Tab, Enter and Backspace carry no printable text and
    // go on as usual.
    if (watched == DBEdit1 && !text.isEmpty() && text[0].isPrint()) {
        const QChar c = text[0];
        if (c == QLatin1Char('E') || c == QLatin1Char('e'))
            toggleVatIncluded(QStringLiteral("E"));
        else if (c == QLatin1Char('H') || c == QLatin1Char('h'))
            toggleVatIncluded(QStringLiteral("H"));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- starting, loading and the change test -------------------------------------------

bool DocumentEditor::startNewDocument(qint32 _TmpCariID, bool _Kontrolyap, bool _as_sor, qint16 _tmp_a_s)
{
    // With _Kontrolyap the user is asked about unsaved work and _TmpCariID is not loaded, so the
    // account on screen stays. Without it nothing is asked, and a positive _TmpCariID is loaded
    // first.
    if (_Kontrolyap) {
        if (!mayDiscardChanges())
            return false;
    } else if (_TmpCariID > 0 && !LoadCari(_TmpCariID)) {
        readCardFailed();
        return false;
    }
    // chooseKind gives 0 when the user backs out. account stays at -1 unless another account was
    // picked, in which case that one must load before the kind is taken over.
    if (_as_sor) {
        qint32 account = -1;
        const qint16 kind = chooseKind(0, account);
        if (kind == 0)
            return false;
        if (account != -1 && !LoadCari(account)) {
            readCardFailed();
            return false;
        }
        _A_S = kind;
    } else {
        _A_S = _tmp_a_s;
    }
    // With no account the boxes could still show the previous one, so they are emptied.
    if (_cariID == -1) {
        for (QLineEdit *e : {Label3, Label4, Label37, Label39, Label40, Label42, Label45})
            e->clear();
    }
    // The mode, the id and the pending deletions change last, past every point where the start can
    // fail; until then they still describe the document on screen.
    CKKDRM = NEW__;
    _chID1 = -1;
    m_pending.clear();
    return true;
}

void DocumentEditor::clearHeader()
{
    Edit1->clear();
    DBEdit11X->setDate({});
    // The setting is a list position from 0 to 2, and anything outside is brought to the nearest
    // end. It is set before the VAT rate below, because calculator() reads the currency from this
    // box.
    drp_pt->setCurrentIndex(qBound(0, settings().number(u"drp_pt"), 2));
    for (AmountBox *b : {DBEdit17, DBEdit19, DBEdit20, DBEdit21, DBEdit22, DBEdit23, DBEdit24, DBEdit25, DBEdit26,
                         DBEdit18, DBEdit31, DBEdit27, DBEdit29, DBEdit30, DBEdit32, DBEdit33})
        b->setAmount(Money());
    DBEdit28->setAmount(calculator().rate(Money::fromDouble(settings().decimal(u"fat_kdv"))));
    for (QLineEdit *e : {_KEFIL_ADSOYAD, _KEFIL_TEL, _KEFIL_ADRES, _BANKA, _SUBE, _HESAP_NO, _HESAP_SAHIBI})
        e->clear();
    _VADE_TARIHI->setDate({});
    pnl_Cek->hide();
    DBEdit1->setText(settings().flag(u"fat_kdv_dhl") ? QStringLiteral("E") : QStringLiteral("H"));
    Edit2->clear();
}

// A currency outside 1 to 3 or an unknown payment kind leaves the present selection.
// drp_odeme_turu must already hold the kinds of this document, as the position refers to its
// items.
void DocumentEditor::showChoices(const TBelgeUstBlg &h)
{
    if (h.PTID >= 1 && h.PTID <= 3)
        drp_pt->setCurrentIndex(h.PTID - 1);
    const int at = invoices::paymentKindPosition(h.ODM_TURU);
    if (at >= 0)
        drp_odeme_turu->setCurrentIndex(at);
}

// The values come from the items' data, not their positions. With nothing selected currentData is
// empty and gives 0.
void DocumentEditor::takeChoices(TBelgeUstBlg &h) const
{
    h.CHID = _chID1;
    h.CID = _cariID;
    h.A_S = _A_S;
    h.PTID = qint16(drp_pt->currentData().toInt());
    h.ODM_TURU = qint16(drp_odeme_turu->currentData().toInt());
}

// Turns a stored document into an unsaved one: the header comes from source, while the number,
// dates, guarantor and bank fields are emptied. source itself is changed on the way, so it no
// longer describes the original afterwards. readLines is called only once the header is in place.
void DocumentEditor::copyDocument(TBelgeUstBlg &source, qint32 _fatCrID, qint16 _faturu,
                                  const std::function<std::optional<QList<db::Values>>()> &readLines)
{
    CKKDRM = NEW__;
    // A kind of 0 and an account of 0 or less mean as in the source: with _faturu 0 and a source
    // of kind 2 the copy gets kind 2. Both are worked out here because the source's own values are
    // overwritten below.
    const qint16 kind = _faturu != 0 ? _faturu : source.A_S;
    const qint32 account = _fatCrID > 0 ? _fatCrID : source.CID;
    source.KEFIL_ADSOYAD = source.KEFIL_TEL = source.KEFIL_ADRES = QString();
    source.BANKA = source.SUBE = source.HESAP_NO = source.HESAP_SAHIBI = QString();
    source.CHID = -1;
    source.CID = -1;
    source.A_S = kind;
    _A_S = kind;
    _chID1 = -1;
    // Cleared before the account is loaded: if that fails the copy has no account, and saveChecks
    // refuses it until one is chosen.
    _cariID = -1;
    m_pending.clear();
    if (!LoadCari(account))
        readCardFailed();
    setWindowTitle(GetBelgeBaslik(kind, 1, m_document.dispatchNote));
    {
        // The block ends the loading state before ShowStockBalance is called, which does nothing
        // while m_loading is set.
        EditorLoading loading(m_loading, lines());
        // The payment kinds depend on the kind of the copy, so the list is refilled before its
        // first entry is selected below.
        FillPaymentKinds(invoices::chequeKindOf(kind));
        readCommonHeader(source);
        _VADE_TARIHI->setDate({});
        Edit1->clear();
        DBEdit11X->setDate({});
        drp_odeme_turu->setCurrentIndex(0);
        SetHeaderEditable(true);
        clearStatus();
        if (recreateLines(readLines())) {
            lines()->first();
            showLineCount();
        }
    }
    ShowStockBalance();
}

bool DocumentEditor::takeSavedDocument(const TBelgeUstBlg &h)
{
    // An account id of -1 marks a record that was not found. The document id is dropped too, so
    // that later commands do not act on it.
    if (h.CID == -1) {
        _chID1 = -1;
        prompt::messageBox(kDikkat, QStringLiteral("\r\n%1 kaydı bulunamadı !").arg(m_document.word),
                           prompt::Icon::Warning);
        return false;
    }
    CKKDRM = EDIT__;
    _chID1 = h.CHID;
    // Set before LoadCari, unlike in copyDocument: when the card cannot be read the user is told,
    // but the document keeps its account id.
    _cariID = h.CID;
    _A_S = h.A_S;
    m_pending.clear();
    if (!LoadCari(h.CID))
        readCardFailed();
    // A saved document is being corrected, whatever the older caption said.
    setWindowTitle(GetBelgeBaslik(_A_S, 2, m_document.dispatchNote));
    return true;
}

void DocumentEditor::clearStatus()
{
    pnl_Cek->hide();
    pages->setCurrentIndex(0);
    lblkal->setText(QStringLiteral("Kalem Sayısı : 0"));
    Label51->setText(QStringLiteral("Bakiye :0"));
    lbl_s_kdv->clear();
}

// The table is made again even when the rows could not be read, with none in it, so that the
// previous document's lines do not stay on screen. The result is true only when the reading and
// the making both worked. The layout is applied afterwards because the columns are new.
bool DocumentEditor::recreateLines(const std::optional<QList<db::Values>> &rows)
{
    const bool made = m_document.lines->recreate(rows.value_or(QList<db::Values>()));
    layoutGrid();
    return made && rows;
}

// True when nothing would be lost. It looks at the open row first, then the pending deletions, the
// rows of the work table and last the header. Calling it may move the focus out of a box and back,
// which runs that box's recalculation.
bool DocumentEditor::hasNoUnsavedChanges()
{
    // The focused header edit hands its text over first.
    if (auto *focus = qobject_cast<QLineEdit *>(QApplication::focusWidget()); focus && isAncestorOf(focus)
        && focus != Panel5->st_brcn && !FAT_SATIS->isAncestorOf(focus)) {
        // Clearing the focus makes the box emit editingFinished, and setting it again leaves the
        // user where he was. The barcode box holds no document data, and the grid's editors are
        // left alone.
        focus->clearFocus();
        focus->setFocus();
    }
    // A newly inserted row counts as a change even before anything is typed into it.
    db::Dataset *lines = this->lines();
    if (lines && lines->isOpen() && (lines->isModified() || lines->state() == db::Dataset::Insert))
        return false;
    // Lines removed by deleteLine and deleteAllLines are collected here, so a deletion alone is a
    // change as well.
    if (!m_pending.isEmpty())
        return false;
    // When the count cannot be had, changes are assumed: asking once too often is better than
    // losing work.
    const auto changed = m_document.lines->changedCount();
    if (!changed || *changed != 0)
        return false;
    return !headerChanged();
}

void DocumentEditor::readCardFailed()
{
    prompt::messageBox(QStringLiteral("Dikkat !"), QStringLiteral("\r\nCari Kart bilgileri okunamadı !"),
                       prompt::Icon::Warning);
}

// True opens the header for a new document, false locks it for a saved one, where copying is
// offered instead. The visibility of crSec matters beyond its looks: chooseAccount takes a hidden
// button as the sign that the account is fixed.
void DocumentEditor::SetHeaderEditable(bool editable)
{
    for (QWidget *w : {static_cast<QWidget *>(drp_odeme_turu), static_cast<QWidget *>(drp_pt)})
        w->setEnabled(editable);
    crSec->setVisible(editable);
    for (QLineEdit *e : {Label3, Label4, Label37, Label39, Label40, Label42, Label45})
        e->setReadOnly(!editable);
    btnKopyala->setVisible(!editable);
}

void DocumentEditor::newDocumentButton()
{
    if (CKKDRM == NEW__) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nYeni kayıt modundasınız !"), prompt::Icon::Warning);
        return;
    }
    yeni_fatura_kaydi(_cariID, true, true, 0);
}

// --- totals ------------------------------------------------------------------

invoices::HeaderTotals DocumentEditor::headerTotals() const
{
    // The boxes are read through the header record, so they are interpreted in one place,
    // fillCommonHeader. For the VAT flag only E counts as included; an empty box means not
    // included.
    TBelgeUstBlg s;
    fillCommonHeader(s);
    invoices::HeaderTotals h;
    h.toplam = s.TOPLAM;
    h.ambalaj = s.AMBALAJ;
    h.ambalajOran = s.AMBALAJ_ORAN;
    h.nakliye = s.NAKLIYE;
    h.nakliyeOran = s.NAKLIYE_ORAN;
    h.sandikPul = s.SANDIK_PUL;
    h.sandikPulOran = s.SANDIK_PUL_ORAN;
    h.iskonto = s.ISKONTO;
    h.iskontoOran = s.ISKONTO_ORAN;
    h.iskonto2 = s.ISKONTO2;
    h.iskonto2Oran = s.ISKONTO2_ORAN;
    h.araToplam = s.ARA_TOPLAM;
    h.kdvOrani = s.KDV_ORANI;
    h.kdv = s.KDV;
    h.genelToplam = s.GENEL_TOPLAM;
    h.ekgider = s.EKGIDER;
    h.ekgiderOran = s.EKGIDER_ORAN;
    h.vatIncluded = s.KDV_DAHIL == QLatin1String("E");
    return h;
}

void DocumentEditor::showHeaderTotals(const invoices::HeaderTotals &h)
{
    const std::pair<AmountBox *, Money> values[] = {
        {DBEdit17, h.toplam},     {DBEdit19, h.ambalaj},      {DBEdit20, h.ambalajOran},  {DBEdit21, h.nakliye},
        {DBEdit22, h.nakliyeOran}, {DBEdit23, h.sandikPul},   {DBEdit24, h.sandikPulOran}, {DBEdit25, h.iskonto},
        {DBEdit26, h.iskontoOran}, {DBEdit18, h.iskonto2},    {DBEdit31, h.iskonto2Oran}, {DBEdit27, h.araToplam},
        {DBEdit28, h.kdvOrani},   {DBEdit29, h.kdv},          {DBEdit30, h.genelToplam},  {DBEdit32, h.ekgider},
        {DBEdit33, h.ekgiderOran}};
    // Boxes that already show their value are left alone, so the user's text there is not
    // rewritten. An emptied box has no amount, which differs even from zero, so it gets its 0
    // back.
    for (const auto &[box, value] : values) {
        if (box->amount() != value)
            box->setAmount(value);
    }
}

// The percentages and the VAT rate are left out: their decimals do not depend on the currency.
void DocumentEditor::ApplyCurrencyFormats()
{
    formatForCurrency({DBEdit17, DBEdit19, DBEdit21, DBEdit23, DBEdit25, DBEdit18, DBEdit32, DBEdit29, DBEdit27,
                       DBEdit30});
}

void DocumentEditor::formatForCurrency(const QList<AmountBox *> &boxes)
{
    const QString mask = GetParaTuruFormat(qint16(drp_pt->currentData().toInt()), true);
    // Two decimals are used when the currency has no mask.
    const int decimals = mask.isEmpty() ? 2 : maskDecimals(mask);
    for (AmountBox *b : boxes) {
        AmountRule rule = b->rule();
        rule.decimals = decimals;
        // The value is read under the old rule and set again under the new one, so that the text
        // is rewritten with the new number of decimals.
        const auto value = b->amount();
        b->setRule(rule);
        b->setAmount(value);
    }
}

// Only the first option, prices with VAT included, comes from the window; the other two are always
// off here.
invoices::LineOptions DocumentEditor::lineOptions() const
{
    return {DBEdit1->text() == QLatin1String("E"), false, false};
}

// --- saving and deleting --------------------------------------------------------

bool DocumentEditor::saveChecks(DateBox *date)
{
    // Failure is assumed from the start and is not taken back here, even when every check passes.
    // printSaved reads the flag after a save and prints nothing while it is set.
    _kayitHata = true;
    if (date->isEmpty())
        date->setDate(Clock::today());
    // A new document needs the right to insert, a saved one the right to update.
    if (!(CKKDRM == NEW__ ? Rights_fatura.Insx : Rights_fatura.Updx)) {
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                           prompt::Icon::Error);
        return false;
    }
    if (_cariID < 1) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nCari seçiniz !"), prompt::Icon::Warning);
        return false;
    }
    // The open line is settled before the totals, because RecalcTotals adds up the work table and
    // not what is still being typed. A blank line is dropped on the way.
    if (!settlePendingLine())
        return false;
    // The focused header box hands its text over before anything is read.
    if (QWidget *focus = QApplication::focusWidget(); focus && isAncestorOf(focus) && !FAT_SATIS->isAncestorOf(focus)) {
        // Buttons and shortcuts do not move the focus, so a box just typed into has not reported
        // yet. Clearing its focus runs amountLeft or vatRateLeft before the totals are made.
        focus->clearFocus();
        focus->setFocus();
    }
    if (!RecalcTotals())
        return false;
    // A total shown as "Tutar çok büyük" is refused here, before any question.
    TBelgeUstBlg shown;
    // The boxes are read again after the recalculation, so it is the new totals that are tested.
    fillCommonHeader(shown);
    if (!invoices::headerFits(shown))
        return false;
    // Zero is refused as well as a negative total.
    if (boxAmount(DBEdit30) <= Money()) {
        prompt::messageBox(QStringLiteral("Dikkat "),
                           QStringLiteral("\r\n%1 tutarı geçerli bir değer içermiyor !").arg(m_document.word),
                           prompt::Icon::Warning);
        return false;
    }
    return true;
}

bool DocumentEditor::accountForNewDocument()
{
    // The account is found from the code as it now stands in the box, not from _cariID, since the
    // code may have been typed over after the account was loaded.
    const QString code = TrUpperCase(Label3->text()).trimmed();
    if (code.isEmpty()) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nCari numarası geçersiz !"), prompt::Icon::Warning);
        return false;
    }
    // No value means the lookup itself failed; a number below 1 means there is no such account,
    // and only that brings the message below.
    const std::optional<qint32> rcn = invoices::accountByCode(code);
    if (!rcn)
        return false;
    if (*rcn < 1) {
        prompt::messageBox(kDikkat,
                           QStringLiteral("\r\nCari kartı bulunamadı ! %1 \"cari işlemleri\" menüsünden cari "
                                          "tanımı yapınız (Ctrl + F6) !")
                               .arg(m_document.word),
                           prompt::Icon::Warning);
        return false;
    }
    // The card is loaded only when the code leads to another account; otherwise a title or address
    // typed over in the header stays as the user left it.
    if (*rcn != _cariID && !LoadCari(*rcn)) {
        readCardFailed();
        return false;
    }
    return true;
}

contracts::Tcari_fatura_kayit_soru *DocumentEditor::askSaveQuestion(bool closed, Money cashPart, const DateBox *date)
{
    // The window is kept between uses and still holds the answers of the last save, so each value
    // is set again before it is shown.
    auto *question = kept(keys::Tcari_fatura_kayit_soru);
    if (!question)
        return nullptr;
    question->setCurrency(qint16(drp_pt->currentData().toInt()));
    question->setClosedInvoice(closed);
    question->setCashPart(cashPart);
    question->setGrandTotal(boxAmount(DBEdit30));
    question->drp_odeme_turu = drp_odeme_turu->currentIndex();
    // Shows the date the user is to expect with its origin in brackets: today's when fat_sistar is
    // on, otherwise the one in the document's date box.
    question->fatura_tarihi = settings().flag(u"fat_sistar")
                                  ? Clock::today().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("  (Sistem Tarihi)")
                                  : date->text() + QStringLiteral("  (%1 Tarihi)").arg(m_document.word);
    question->_iIrsaliye = m_document.dispatchNote;
    // Reset before each showing; left true from the last save, closing the window would count as
    // consent.
    question->_Kaydet = false;
    WindowRegistry::instance().runKeptModal(WindowRegistry::widgetOf(question));
    // nullptr stands both for a missing window and for a user who does not want to save; the
    // caller stops in either case.
    if (!question->_Kaydet)
        return nullptr;
    if (question->drp_odeme_turu >= 0 && question->drp_odeme_turu < drp_odeme_turu->count())
        drp_odeme_turu->setCurrentIndex(question->drp_odeme_turu);
    // The question gives the currency as 1 to 3 and the list wants a position, so 3 becomes 2; a
    // number outside the range goes to the nearest end.
    drp_pt->setCurrentIndex(qBound(0, question->currency() - 1, 2));
    return question;
}

bool DocumentEditor::confirmDelete()
{
    if (CKKDRM == NEW__) {
        prompt::messageBox(kDikkat,
                           QStringLiteral("\r\nYeni %1 modundasınız. Kayıt yapmadan formu kapatınız !")
                               .arg(m_document.newModeWord),
                           prompt::Icon::Information);
        return false;
    }
    if (!Rights_fatura.Delx) {
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                           prompt::Icon::Error);
        return false;
    }
    // The two questions point in opposite directions: the first asks whether to go on, the second
    // whether to give up. Both defaults keep the document, and so does answering Yes twice;
    // deletion takes Yes and then No.
    return prompt::messageBox(QStringLiteral("Dikkat !"),
                              QStringLiteral("\r\n%1 ve bağlı tüm kayıtlar silinecek ! ! !\r\n\r\n* Cari "
                                             "Hareketleri\r\n* Stok Hareketleri\r\n* Banka Hareketleri\r\n* Kasa "
                                             "Hareketleri\r\n\r\nİşleme devam edilsin mi?")
                                  .arg(m_document.word),
                              prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
               == prompt::Yes
           && prompt::messageBox(QStringLiteral("Dikkat ! ! !"),
                                 QStringLiteral("\r\nSon kez uyarılıyorsunuz. İşlemden vazgeçilsin mi?"),
                                 prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::Yes)
                  != prompt::Yes;
}

void DocumentEditor::deleteDocument(const std::function<bool()> &remove)
{
    if (!confirmDelete())
        return;
    busyWindow()->showCaption(m_document.word + QStringLiteral(" kaydı siliniyor..."));
    // remove does the deletion in the database and reports whether it worked. On failure the
    // lines, the pending list and the window stay as they were.
    const bool deleted = remove();
    // The document is gone whatever becomes of the lines shown.
    if (deleted) {
        // Held as loading so that emptying the table starts no recalculation. The open row is
        // given up before the table is cleared beneath it.
        EditorLoading loading(m_loading, lines());
        FAT_SATIS->abandonRow();
        m_document.lines->clear();
        m_pending.clear();
    }
    busyWindow()->hide();
    if (!deleted)
        return;
    prompt::messageBox(QStringLiteral("Sonuç"), QStringLiteral("\r\n%1 kaydı silindi !").arg(m_document.word),
                       prompt::Icon::Information);
    // Must be set before close(): the question about unsaved work is skipped for a deleted
    // document by this flag.
    _FaturaSilindi = true;
    close();
}

// After a save the work table's rows are marked with what was stored. If that fails, the document
// is read again, so that the window does not go on with rows that no longer match the database.
void DocumentEditor::takeWrittenLines(const QList<invoices::StoredRow> &rows)
{
    if (!m_document.lines->markStored(rows))
        GooCRecord__(_chID1);
}

// --- account ----------------------------------------------------------------
void DocumentEditor::buildLines(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *bar = new QHBoxLayout;
    // Makes a button of the bar above the grid. It takes no focus, so a click does not pull the
    // user out of the grid.
    const auto tool = [page, bar](const QString &name, const QString &text, const QString &hint) {
        auto *b = namedButton(page, name, text);
        b->setToolTip(hint);
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
        return b;
    };
    connect(tool(QStringLiteral("SpeedButton9"), QStringLiteral("Stok Seç"), QStringLiteral("Stok Seç (F6)")),
            &QPushButton::clicked, this, [this] { pickStock(); });
    connect(tool(QStringLiteral("SpeedButton10"), QStringLiteral("Reçete Seç"), QStringLiteral("Reçete Seç (F7)")),
            &QPushButton::clicked, this, [this] { pickRecipe(); });
    connect(tool(QStringLiteral("SpeedButton11"), QStringLiteral("İptal"), {}), &QPushButton::clicked, this,
            [this] { FAT_SATIS->abandonRow(); });
    connect(tool(QStringLiteral("SpeedButton12"), QStringLiteral("Stok Bul (Barkod)"),
                 QStringLiteral("Barkod'dan Stok Bul (F8)")),
            &QPushButton::clicked, this, [this] { showBarcodePanel(); });
    connect(tool(QStringLiteral("SpeedButton13"), QStringLiteral("Stok Bilgileri"),
                 QStringLiteral("Stok Detay Bilgi (F11)")),
            &QPushButton::clicked, this, [this] { showStockCard(); });
    connect(tool(QStringLiteral("SpeedButton14"), QStringLiteral("Stok Sil"), {}), &QPushButton::clicked, this,
            [this] { deleteLine(); });
    connect(tool(QStringLiteral("SpeedButton17"), QStringLiteral("Tümünü Sil"), {}), &QPushButton::clicked, this,
            [this] { deleteAllLines(); });
    bar->addStretch();
    layout->addLayout(bar);

    FAT_SATIS = new EntryGrid(page);
    FAT_SATIS->setObjectName(QStringLiteral("FAT_SATIS"));
    // The panel works on the grid, so the grid is made first. The line entry is created only
    // further down, and lookUp therefore tests m_entry when it is called and answers -1 while
    // there is none.
    Panel5 = new BarcodePanel(FAT_SATIS,
                              {.takesLines = [] { return true; },
                               .lookUp = [this](const QString &code) { return m_entry ? m_entry->lookUp(code) : -1; },
                               .setQuantity =
                                   [this](Money quantity) {
                                       // Setting the field does not change the amounts by itself,
                                       // so RecalcLine follows at once.
                                       lines()->setValue(QStringLiteral("MIKTAR"), quantity.toPlainString());
                                       RecalcLine();
                                   }},
                              page);
    layout->addWidget(Panel5);
    layout->addWidget(FAT_SATIS, 1);
    if (db::Dataset *lines = this->lines()) {
        FAT_SATIS->setDataset(lines);
        connect(FAT_SATIS, &EntryGrid::committed, this, [this](const QString &field) { lineCellLeft(field); });
        // looksUp reads AY4 at each call, so the setting that showEvent loads takes effect without
        // making the entry again. A code that is found fills the line with its discount, unlike a
        // stock picked from the list.
        m_entry = new LineEntry(FAT_SATIS,
                                {.takesLines = [] { return true; },
                                 .looksUp = [this] { return !AY4; },
                                 .fill =
                                     [this](const QString &code) {
                                         TStokValue card;
                                         GetStokValue(code, card);
                                         takeCard(card, true);
                                         ShowStockBalance();
                                     },
                                 .define = [this](const QString &) { return defineStock(); }},
                                this);
    }
}

// When the card is not found nothing is touched: the previous account id and its texts stay.
// Callers that must not keep them clear _cariID first, as copyDocument does.
bool DocumentEditor::LoadCari(qint32 rcn)
{
    TCariValues2 c;
    GetCariFields2(rcn, c);
    if (c.RCN == -1)
        return false;
    _cariID = c.RCN;
    Label3->setText(c.CARIKODU);
    Label4->setText(c.UNVANI);
    Label37->setText(c.ADRES1);
    Label39->setText(c.ADRES2);
    Label40->setText(invoices::districtAndCity(c.ILCE, c.IL));
    Label42->setText(c.VERGI_DR);
    Label45->setText(c.VERGI_NO);
    // The code now comes from the card and not from the keyboard, so leaving the box must not look
    // it up again.
    Label3->setModified(false);
    return true;
}

void DocumentEditor::chooseAccount()
{
    // A hidden button means a saved document whose account is fixed. The window's own visibility
    // is tested too, because in a hidden window every child reports itself as not visible.
    if (!crSec->isVisible() && isVisible()) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nKayıtlı faturanın CARİ bilgisi değiştirilemez !"),
                           prompt::Icon::Warning);
        return;
    }
    if (CKKDRM != NEW__) {
        prompt::messageBox(kDikkat,
                           QStringLiteral("\r\nCari Kart değişimi yalnızca \"YENİ FATURA\" modunda kullanılabilir !"),
                           prompt::Icon::Warning);
        return;
    }
    auto *finder = kept(keys::Thizli_cari_bul);
    if (!finder)
        return;
    WindowRegistry::instance().runKeptModal(WindowRegistry::widgetOf(finder));
    // -1 means the finder was closed without a choice, and the present account stays.
    if (finder->scID != -1 && !LoadCari(finder->scID))
        readCardFailed();
}

void DocumentEditor::accountCodeLeft()
{
    // Only a code typed by the user into a new document is looked up; passing through the box does
    // nothing.
    if (CKKDRM != NEW__ || !Label3->isModified())
        return;
    // Cleared before the lookup: opening the card window below takes the focus away again, and
    // that second call must find nothing to do.
    Label3->setModified(false);
    const QString code = TrUpperCase(Label3->text()).trimmed();
    if (code.isEmpty())
        return;
    const auto rcn = invoices::accountByCode(code);
    if (!rcn)
        return;
    // A negative number means the code is unknown, and the user is offered a new card with the
    // code filled in. No value at all, a failed lookup, has already ended the method.
    if (*rcn >= 0) {
        if (LoadCari(*rcn))
            documentNumberBox()->setFocus();
        return;
    }
    qint32 made = -1;
    WindowRegistry::instance().runModal(
        keys::Thizli_yeni_cari_karti, [&](contracts::Thizli_yeni_cari_karti &card) { card.presetCode = code; },
        [&](contracts::Thizli_yeni_cari_karti &card, int) { made = card._cr_id; });
    if (made == -1)
        return;
    if (LoadCari(made))
        documentNumberBox()->setFocus();
    else
        readCardFailed();
}

void DocumentEditor::newAccountCard()
{
    if (CKKDRM != NEW__) {
        prompt::messageBox(kDikkat,
                           QStringLiteral("\r\n%1 formundan \"Yeni Cari Kartı\" yalnızca \"YENİ %2\" modunda kullanılabilir !")
                               .arg(m_document.word, m_document.upperWord),
                           prompt::Icon::Warning);
        return;
    }
    // Stays -1 unless the window reports a new card. That card is then loaded, which replaces the
    // typed header texts by those of the card.
    qint32 made = -1;
    WindowRegistry::instance().runModal(
        keys::Thizli_yeni_cari_karti,
        [&](contracts::Thizli_yeni_cari_karti &card) {
            // What the user has already typed into the header is carried over, so a new customer
            // need not be entered twice.
            card.presetCode = TrUpperCase(Label3->text()).trimmed();
            card.presetTitle = Label4->text();
            card.presetAddress1 = Label37->text();
            card.presetAddress2 = Label39->text();
            card.presetTaxNumber = Label45->text();
            card.presetTaxOffice = Label42->text();
        },
        [&](contracts::Thizli_yeni_cari_karti &card, int) { made = card._cr_id; });
    if (made != -1 && !LoadCari(made))
        readCardFailed();
}

// tag 1 opens the card for editing (Ctrl + F3), any other value for looking only (Ctrl + F5).
void DocumentEditor::accountCard(int tag)
{
    if (_cariID <= 0) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nCari kartı seçiniz !"), prompt::Icon::Warning);
        return;
    }
    auto *card = WindowRegistry::instance().onDemand(keys::Tcari_krt);
    if (!card)
        return;
    QWidget *window = WindowRegistry::widgetOf(card);
    if (window->isVisible()) {
        // Despite its name, a false result here means that the open card has unsaved changes; it
        // is then left alone and the user told. Otherwise it is closed so that it can be shown
        // again for this account.
        if (!card->CModif_()) {
            prompt::messageDlg(QStringLiteral("\r\nCari kaydına geçişi yapılamadı.\r\n\r\nCari formu açık ve cari "
                                              "kaydında değişilikler yapılmış.\r\n\r\nGeçiş öncesinde stok "
                                              "bilgilerini kaydetmeniz gerekiyor."),
                               prompt::DlgType::Warning);
            return;
        }
        window->close();
    }
    // No value means the count failed, and the method ends without a message of its own. Only
    // exactly one card goes on; none or several are reported.
    const auto n = invoices::accountCardCount(_cariID);
    if (!n)
        return;
    if (*n == 0) {
        prompt::messageDlg(QStringLiteral("\r\nCari kaydı bulunamadı..."), prompt::DlgType::Warning);
        return;
    }
    if (*n > 1) {
        prompt::messageDlg(QStringLiteral("\r\nBirden fazla cari kaydı bulundu..."), prompt::DlgType::Warning);
        return;
    }
    card->CKKDRM = tag == 1 ? EDIT__ : LOOK__;
    card->CCRD.RCN = _cariID;
    WindowRegistry::instance().runKeptModal(window);
    // The card may have been changed in its window, so the header is read again.
    if (!LoadCari(_cariID))
        readCardFailed();
}

void DocumentEditor::accountMovements()
{
    if (!Rights_cari_hareket.Enterx) {
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                           prompt::Icon::Error);
        return;
    }
    WindowRegistry::ChosenItem chosen(QStringLiteral("Cari Hareketleri"));
    if (auto *movements = WindowRegistry::instance().onDemand(keys::Tcari_hareketleri)) {
        movements->GooCRecord__(_cariID, 0);
        WindowRegistry::widgetOf(movements)->show();
    }
}

void DocumentEditor::accountBalance()
{
    WindowRegistry::instance().createNew(keys::Tcari_bakiye_gostergesi,
                                         [this](contracts::Tcari_bakiye_gostergesi &b) { b.rcID = _cariID; });
}

// Refilling the list drops the former choice and selects the first kind, so a stored payment kind
// has to be selected after this call, as showChoices does.
void DocumentEditor::FillPaymentKinds(int chequeKind)
{
    drp_odeme_turu->clear();
    for (const auto &[name, value] : invoices::paymentKinds(chequeKind))
        drp_odeme_turu->addItem(name, value);
    drp_odeme_turu->setCurrentIndex(0);
}

void DocumentEditor::toggleVatIncluded(const QString &value)
{
    // The letter is set first because lineOptions reads it when the lines are recalculated. The
    // box is disabled meanwhile, so no further key can start a second run; disabling takes its
    // focus away, hence setFocus at the end.
    DBEdit1->setText(value);
    DBEdit1->setEnabled(false);
    ReapplyVatRate(false);
    RecalcTotals();
    DBEdit1->setEnabled(true);
    DBEdit1->setFocus();
}

// Made anew for each calculation, so it follows the currency selected at that moment. Without a
// mask for the currency the default of HeaderMasks stays.
invoices::HeaderCalculator DocumentEditor::calculator() const
{
    invoices::HeaderMasks masks;
    const QString mask = GetParaTuruFormat(qint16(drp_pt->currentData().toInt()), true);
    if (!mask.isEmpty())
        masks.amount = mask;
    return invoices::HeaderCalculator(masks);
}

// Adds up the lines, takes the header as it stands in the boxes, recalculates it and shows the
// result. False means the sums could not be read; the boxes are then unchanged, and saveChecks
// stops the save.
bool DocumentEditor::RecalcTotals()
{
    const auto sums = invoices::lineSums(*m_document.lines);
    if (!sums)
        return false;
    invoices::HeaderTotals h = headerTotals();
    calculator().recalcTotals(h, *sums);
    showHeaderTotals(h);
    lbl_s_kdv->setText(QStringLiteral("Satır Bazlı; İskonto Toplamı : ")
                       + formatCurr(DefaultDisplayFormat, sums->discounts.raw())
                       + QStringLiteral(" | Kdv Toplamı : ") + formatCurr(DefaultDisplayFormat, sums->vat.raw()));
    showLineCount();
    return true;
}

void DocumentEditor::showLineCount()
{
    if (const auto n = m_document.lines->count())
        lblkal->setText(QStringLiteral("Kalem Sayısı : ") + QString::number(*n));
}

// Ekgider has its own case and leaves the switch for the return at the end, so a compiler can
// still warn about a cost that has no case. percentBox is built the same way and must stay in
// step.
AmountBox *DocumentEditor::amountBox(HeaderCost cost) const
{
    switch (cost) {
    case HeaderCost::Ambalaj: return DBEdit19;
    case HeaderCost::Nakliye: return DBEdit21;
    case HeaderCost::SandikPul: return DBEdit23;
    case HeaderCost::Iskonto: return DBEdit25;
    case HeaderCost::Iskonto2: return DBEdit18;
    case HeaderCost::Ekgider: break;
    }
    return DBEdit32;
}

AmountBox *DocumentEditor::percentBox(HeaderCost cost) const
{
    switch (cost) {
    case HeaderCost::Ambalaj: return DBEdit20;
    case HeaderCost::Nakliye: return DBEdit22;
    case HeaderCost::SandikPul: return DBEdit24;
    case HeaderCost::Iskonto: return DBEdit26;
    case HeaderCost::Iskonto2: return DBEdit31;
    case HeaderCost::Ekgider: break;
    }
    return DBEdit33;
}

void DocumentEditor::amountLeft(HeaderCost cost)
{
    AmountBox *box = amountBox(cost);
    // Without typing nothing is done. Otherwise merely passing through a box would treat a
    // calculated amount as one entered by the user.
    if (!box->isModified())
        return;
    box->setModified(false);
    const auto sums = invoices::lineSums(*m_document.lines);
    if (!sums)
        return;
    invoices::HeaderTotals h = headerTotals();
    // The cost tells the calculator which amount was typed.
    calculator().amountEdited(h, *sums, cost);
    showHeaderTotals(h);
}

void DocumentEditor::AskPercent(HeaderCost cost)
{
    // A share of a zero total has no meaning, so the dialog is not opened.
    if (boxAmount(DBEdit17).isZero()) {
        prompt::messageDlg(QStringLiteral("\r\nToplam Sıfır 'dan büyük olmalı."), prompt::DlgType::Warning);
        DBEdit17->setFocus();
        return;
    }
    auto *dialog = kept(keys::Toran_belirleme_fomu);
    if (!dialog)
        return;
    dialog->setPercent(boxAmount(percentBox(cost)));
    // Given before the dialog opens, so that the user comes back to the amount the percentage
    // belongs to.
    amountBox(cost)->setFocus();
    WindowRegistry::instance().runKeptModal(WindowRegistry::widgetOf(dialog));
    if (!dialog->OranBelirlendi)
        return;
    const auto sums = invoices::lineSums(*m_document.lines);
    if (!sums)
        return;
    invoices::HeaderTotals h = headerTotals();
    // The calculator works on h, a copy of the header figures. When the result is too large h is
    // dropped, and the boxes keep what they showed.
    if (!calculator().applyPercent(h, *sums, cost, dialog->percent())) {
        prompt::messageDlg(invoices::tooLargeMessage(invoices::headerCostName(cost)), prompt::DlgType::Warning);
        return;
    }
    showHeaderTotals(h);
    showLineCount();
}

void DocumentEditor::vatRateLeft()
{
    if (!DBEdit28->isModified())
        return;
    DBEdit28->setModified(false);
    // The typed rate goes through the calculator and is shown as it comes back. An emptied box
    // counts as 0.
    DBEdit28->setAmount(calculator().rate(boxAmount(DBEdit28)));
    const auto sums = invoices::lineSums(*m_document.lines);
    // A header rate and VAT on the lines are not kept side by side: when the rate is not zero and
    // the lines carry VAT, the lines are recalculated with clearVat before the totals. A rate of 0
    // leaves the lines as they are.
    if (!boxAmount(DBEdit28).isZero() && sums && sums->vat > Money())
        ReapplyVatRate(true);
    RecalcTotals();
}

void DocumentEditor::RecalcLine()
{
    db::Dataset *lines = this->lines();
    if (!lines || lines->isEmpty())
        return;
    // The figures are taken out of the row, recalculated as a copy and written back only when they
    // fit.
    invoices::LineAmounts a = invoices::amountsOf(*lines);
    if (invoices::recalcLine(a, lineOptions())) {
        invoices::setAmounts(*lines, a);
        return;
    }
    // The line keeps the figures it had.
    prompt::messageDlg(invoices::tooLargeMessage(QStringLiteral("TUTAR")), prompt::DlgType::Warning);
    // Cancel gives up all unposted changes of the row, not just the last value.
    lines->cancel();
}

QString DocumentEditor::lineEditRefusal(const QString &field, const QVariant &value, const QString &caption)
{
    db::Dataset *lines = this->lines();
    if (!lines)
        return {};
    // The typed value is tried on a copy of the line, and the row itself stays untouched. An empty
    // answer accepts the value. lineCellLeft makes the same calculation once the value is in the
    // row, so both calls must pass the same options and mask, or a value accepted here could fail
    // there.
    invoices::LineAmounts a = invoices::amountsOf(*lines);
    invoices::setTyped(a, field, Money::fromVariant(value));
    return invoices::lineAfterTyping(a, field, lineOptions(), !m_document.dispatchNote, editMask())
               ? QString()
               : invoices::tooLargeMessage(caption);
}

QString DocumentEditor::editMask() const
{
    // Asks for the other form of the mask than calculator() does (false instead of true) and falls
    // back on the one of currency 1.
    const QString mask = GetParaTuruFormat(qint16(drp_pt->currentData().toInt()), false);
    return mask.isEmpty() ? GetParaTuruFormat(1, false) : mask;
}

void DocumentEditor::lineCellLeft(const QString &field)
{
    db::Dataset *lines = this->lines();
    // In Browse state no row is being edited, so there is nothing to work out.
    if (!lines || lines->state() == db::Dataset::Browse)
        return;
    if (!invoices::drivesLine(field))
        return;
    // A value that would take the line out of the range was refused as typed.
    if (const auto a = invoices::lineAfterTyping(invoices::amountsOf(*lines), field, lineOptions(),
                                                 !m_document.dispatchNote, editMask()))
        invoices::setAmounts(*lines, *a);
}

// Fills the current row from a stock card. The row must already be in insert or edit state, and
// fields the card does not cover, such as the warehouse, are left to the caller.
void DocumentEditor::takeCard(const TStokValue &card, bool withDiscount)
{
    db::Dataset *lines = this->lines();
    lines->setValue(QStringLiteral("STOKID"), card.REFID);
    lines->setValue(QStringLiteral("STOK_KODU"), card.STOK_KODU);
    lines->setValue(QStringLiteral("CINSI"), card.CINSI);
    lines->setValue(QStringLiteral("KDV_OR"), card.KDV.toPlainString());
    // False when the stock was picked from the list: the line's discount is then left as it is.
    if (withDiscount)
        lines->setValue(QStringLiteral("ISK_OR"), card.ISKONTO.toPlainString());
    lines->setValue(QStringLiteral("BIRIMI"), card.BIRIMI.left(10));
    lines->setValue(QStringLiteral("MIKTAR"), 1);
    // The second unit and its factors are filled for invoices only; lines of a dispatch note are
    // not given these fields.
    if (!m_document.dispatchNote) {
        lines->setValue(QStringLiteral("BIRIMI2"), card.BIRIMI2);
        lines->setValue(QStringLiteral("BIRIMI2_CARPAN"), card.BIRIMI2_CARPAN.toPlainString());
        lines->setValue(QStringLiteral("BIRIMI2_BOLEN"), card.BIRIMI2_BOLEN.toPlainString());
        lines->setValue(QStringLiteral("MIKTAR2"), 0);
    }
    // The price depends on the kind of the document and on the currency. It is set after the
    // quantity and the rates, and RecalcLine comes last because it reads them all.
    lines->setValue(QStringLiteral("FIYAT"),
                    invoices::cardPrice(card, _A_S, drp_pt->currentData().toInt()).toPlainString());
    RecalcLine();
}

// Opens the quick stock window with the code and name typed in the line and takes the new stock
// into the row. False leaves the row as it was, either because there is no window or because
// nothing was defined.
bool DocumentEditor::defineStock()
{
    db::Dataset *lines = this->lines();
    auto *quick = kept(keys::Thareketten_stok_tanimlama);
    if (!quick)
        return false;
    quick->paramx = QStringLiteral("N");
    quick->setInputText(QStringLiteral("DBEdit1"), lines->value(QStringLiteral("STOK_KODU")).toString());
    quick->setInputText(QStringLiteral("Edit2"), lines->value(QStringLiteral("CINSI")).toString());
    WindowRegistry::instance().runKeptModal(WindowRegistry::widgetOf(quick));
    if (!quick->DURUM)
        return false;
    static const char *purchase[] = {"DBEdit8", "DBEdit8x", "DBEdit8y"};
    static const char *sale[] = {"DBEdit9", "DBEdit9x", "DBEdit9y"};
    // Turned into an array index from 0 to 2: for a sale in currency 2 it is 1, and the price is
    // read from DBEdit9x. Kinds 1 and -1 take the purchase boxes, all others the sale boxes.
    const int pt = qBound(1, drp_pt->currentData().toInt(), 3) - 1;
    const bool buying = _A_S == 1 || _A_S == -1;
    const QString priceBox = QString::fromLatin1(buying ? purchase[pt] : sale[pt]);
    // The window hands out its inputs as text; one that cannot be read as an amount counts as
    // zero.
    const auto number = [quick](const QString &name) {
        return readAmount(quick->inputText(name), AmountRule{.decimals = 4, .signAllowed = true})
            .value.value_or(Money());
    };
    lines->setValue(QStringLiteral("STOKID"), quick->STOK_REC_ID_);
    lines->setValue(QStringLiteral("STOK_KODU"), quick->inputText(QStringLiteral("DBEdit1")));
    lines->setValue(QStringLiteral("CINSI"), quick->inputText(QStringLiteral("DBEdit2")));
    lines->setValue(QStringLiteral("BIRIMI"), quick->inputText(QStringLiteral("DBEdit3")).left(10));
    lines->setValue(QStringLiteral("MIKTAR"), 1);
    lines->setValue(QStringLiteral("KDV_OR"), number(QStringLiteral("DBEdit14")).toPlainString());
    lines->setValue(QStringLiteral("ISK_OR"), number(QStringLiteral("DBEdit15")).toPlainString());
    lines->setValue(QStringLiteral("FIYAT"), number(priceBox).toPlainString());
    RecalcLine();
    ShowStockBalance();
    return true;
}

bool DocumentEditor::PickStockFromList()
{
    auto *picker = kept(keys::Tstok_sorgulama_listesi);
    if (!picker)
        return false;
    // The list shows prices in the document's currency and the user may not change it there. The
    // box is enabled again afterwards because the window is kept and may be opened from elsewhere.
    picker->setDrp_pt(drp_pt->currentData().toInt());
    picker->setDrp_ptEnabled(false);
    WindowRegistry::instance().runKeptModal(WindowRegistry::widgetOf(picker));
    picker->setDrp_ptEnabled(true);
    if (!picker->StokSecimDrm)
        return false;
    // The row is appended only after a choice was made, so backing out of the list adds no row.
    if (!FAT_SATIS->appendRow())
        return false;
    const TStokValue card = picker->stokvalues;
    takeCard(card, false);
    // takeCard does not set the warehouse; here it is the one chosen in the list.
    lines()->setValue(QStringLiteral("DEPO_ID"), card.DEPO_ID);
    ShowStockBalance();
    FAT_SATIS->focusField(QStringLiteral("MIKTAR"));
    return true;
}

void DocumentEditor::pickStock()
{
    db::Dataset *lines = this->lines();
    if (!lines)
        return;
    // Brings the text of an open cell into the row before the row is judged below.
    FAT_SATIS->commitEditor();
    if (lines->state() != db::Dataset::Browse) {
        // A row with both a code and a name is posted, and if that is refused the picker does not
        // open. A row lacking either is given up, so picking a stock discards a half-typed line.
        if (!lines->value(QStringLiteral("STOK_KODU")).toString().trimmed().isEmpty()
            && !lines->value(QStringLiteral("CINSI")).toString().trimmed().isEmpty()) {
            if (!FAT_SATIS->settleRow())
                return;
        } else {
            FAT_SATIS->abandonRow();
        }
    }
    FAT_SATIS->setFocus();
    // Covers a row that was appended but could not be completed, as well as a list left without a
    // choice.
    if (!PickStockFromList())
        FAT_SATIS->abandonRow();
}

void DocumentEditor::pickRecipe()
{
    WindowRegistry::ChosenItem chosen(QStringLiteral("Reçete Seç"));
    auto *recipes = kept(keys::TreceteTanimlari);
    if (!recipes)
        return;
    QWidget *window = WindowRegistry::widgetOf(recipes);
    // The window may be open from the menu; it is closed first so that it can be run as a chooser
    // with rsec set.
    if (window->isVisible())
        window->close();
    recipes->rsec = true;
    // Reset because the window is kept: an earlier choice must not count as one made now.
    recipes->drm = false;
    WindowRegistry::instance().runKeptModal(window);
    db::Dataset *lines = this->lines();
    // The open row is settled before the recipe's lines are inserted; if it is refused, the recipe
    // is not added.
    if (recipes->drm && lines && FAT_SATIS->settleRow()) {
        FAT_SATIS->setFocus();
        const auto rows = invoices::recipeLines(recipes->_receteID, Money::fromDouble(recipes->_miktar),
                                                recipes->_depo_id, lineOptions(), _A_S,
                                                drp_pt->currentData().toInt(), !m_document.dispatchNote);
        if (rows)
            m_document.lines->insertRows(*rows);
        if (!lines->isEmpty())
            ShowStockBalance();
    }
    RecalcTotals();
}

void DocumentEditor::showStockCard()
{
    db::Dataset *lines = this->lines();
    // With no line the code is empty. Only a code that matches exactly one card opens the window.
    const QString code = lines && !lines->isEmpty() ? lines->value(QStringLiteral("STOK_KODU")).toString() : QString();
    if (SQLFILTER(code, QStringLiteral("STOK_KODU"), QStringLiteral("anastokgirisi"), 0) != 1) {
        prompt::messageDlg(QStringLiteral("\r\nStok Kartı bulunamadı !"), prompt::DlgType::Warning);
        return;
    }
    if (auto *quick = kept(keys::Thareketten_stok_tanimlama)) {
        quick->paramx = QStringLiteral("G");
        quick->ISLEM_GORECEK_STOK_KODU = code;
        WindowRegistry::instance().runKeptModal(WindowRegistry::widgetOf(quick));
    }
}

void DocumentEditor::showBarcodePanel()
{
    pages->setCurrentIndex(0);
    Panel5->open();
}

void DocumentEditor::ShowStockBalance()
{
    // Rows change quickly during a load, and a stock query for each would be wasted; callers ask
    // once when the load is over.
    if (m_loading)
        return;
    // Set first, so that the early returns below do not leave the balance of another stock on
    // screen.
    Label51->setText(QStringLiteral("Bakiye : 0"));
    db::Dataset *lines = this->lines();
    if (!lines || !lines->isOpen() || lines->isEmpty() || lines->isNull(QStringLiteral("STOKID")))
        return;
    const auto q = GetStokMiktar(lines->value(QStringLiteral("STOKID")).toInt());
    if (!q)
        return;
    // Rounded before the test, so a remainder too small for Money shows as a plain 0.
    const Money rounded = Money::fromDouble(*q);
    Label51->setText(rounded.isZero() ? QStringLiteral("Bakiye:0")
                                      : QStringLiteral("Bakiye :") + formatCurr(DefaultDisplayFormat, rounded.raw()));
}

void DocumentEditor::ReapplyVatRate(bool clearVat)
{
    db::Dataset *lines = this->lines();
    // The recalculation reads the work table, so the open row has to be posted first; if it is
    // refused, no line is changed.
    if (!lines || !FAT_SATIS->settleRow())
        return;
    // Holds back the totals and balances that each changed row would start. For that reason the
    // callers run RecalcTotals themselves afterwards.
    EditorLoading loading(m_loading, lines);
    const int row = lines->currentRow();
    FAT_SATIS->setUpdatesEnabled(false);
    if (const auto rows =
            invoices::reapplyVatRate(clearVat, lineOptions(), *m_document.lines, !m_document.dispatchNote))
        m_document.lines->changeValues(*rows);
    // Puts the user back on his row; the bound covers a table that has become shorter.
    if (row >= 0)
        lines->setCurrentRow(qMin(row, lines->count() - 1));
    FAT_SATIS->setUpdatesEnabled(true);
}

// True only when a posted row is there to be deleted. False ends the command, also after an
// unposted row was given up, because then the work is already done.
bool DocumentEditor::readyToDelete()
{
    if (!Rights_fatura.Delx) {
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                           prompt::Icon::Error);
        return false;
    }
    db::Dataset *lines = this->lines();
    if (!lines)
        return false;
    // A row not yet posted is only given up.
    if (lines->state() == db::Dataset::Insert) {
        FAT_SATIS->abandonRow();
        return false;
    }
    return !lines->isEmpty();
}

void DocumentEditor::deleteLine()
{
    if (!readyToDelete())
        return;
    // The question is skipped only for a new document with fat_stksil_ss on; for a saved document
    // it is always asked.
    const bool ask = !(CKKDRM == NEW__ && settings().flag(u"fat_stksil_ss"));
    if (ask
        && prompt::messageBox(kDikkat, QStringLiteral("\r\nAktif satır silinecek.\r\n\r\nişleme evam edilsin mi?"),
                              prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
               == prompt::No)
        return;
    // Edits in the row are dropped first, as there is no sense in checking or posting a line about
    // to go. The deletion is recorded in m_pending, which hasNoUnsavedChanges looks at.
    FAT_SATIS->abandonRow();
    m_document.lines->deleteCurrent(m_pending);
    FAT_SATIS->focusField(QStringLiteral("CINSI"));
    RecalcTotals();
}

void DocumentEditor::deleteAllLines()
{
    if (!readyToDelete())
        return;
    // As in confirmDelete the second question is turned round: the lines go only after Yes and
    // then No, and both defaults keep them.
    if (prompt::messageBox(kDikkat, QStringLiteral("\r\nTüm satırlar silinecek.\r\n\r\nişleme evam edilsin mi?"),
                           prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
            == prompt::No
        || prompt::messageBox(QStringLiteral("Dikkat !"), QStringLiteral("\r\nİşlemden vaz geçilsin mi?"),
                              prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::Yes)
               != prompt::No)
        return;
    {
        // The block ends before the totals are made, so the many deletions lead to one
        // recalculation.
        EditorLoading loading(m_loading, lines());
        FAT_SATIS->abandonRow();
        m_document.lines->deleteAll(m_pending);
    }
    FAT_SATIS->focusField(QStringLiteral("CINSI"));
    RecalcTotals();
}

bool DocumentEditor::settlePendingLine()
{
    db::Dataset *lines = this->lines();
    // False when there are no lines or the open cell refuses its text; a save then stops.
    if (!lines || !FAT_SATIS->commitEditor())
        return false;
    // A row without code and name and with a quantity below 1 is a blank line the user never
    // filled: it is dropped and counts as settled. With a quantity of 1 it goes to settleRow like
    // any other line.
    if (lines->state() != db::Dataset::Browse
        && lines->value(QStringLiteral("STOK_KODU")).toString().trimmed().isEmpty()
        && lines->value(QStringLiteral("CINSI")).toString().trimmed().isEmpty()
        && Money::fromVariant(lines->value(QStringLiteral("MIKTAR"))) < Money::fromWhole(1)) {
        FAT_SATIS->abandonRow();
        return true;
    }
    return FAT_SATIS->settleRow();
}

void DocumentEditor::ClearModifiedFlags()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setModified(false);
}

void DocumentEditor::layoutGrid()
{
    // The table is made again for every invoice; its columns come back as
    // the user stored them, or in the grid's own order.
    GridLayoutStore::apply(FAT_SATIS, gridColumns());
    // The stored layout is laid over the defaults applied just before, so without a file the
    // defaults remain.
    if (QFileInfo::exists(m_document.gridLayoutFile))
        GridLayoutStore(m_document.gridLayoutFile).load(FAT_SATIS, kGridSection);
}

// --- copying, printing and the line commands ------------------------------------

bool DocumentEditor::mayDiscardChanges()
{
    // With nothing changed no question appears. The default answer is No, which keeps the work.
    return hasNoUnsavedChanges()
           || prompt::messageBox(kDikkat,
                                 QStringLiteral("%1 kartında değişiklikler olmuş. Değişiklikler iptal edilecek. "
                                                "İşleme devam edilsin mi?")
                                     .arg(m_document.word),
                                 prompt::Icon::Question, prompt::Yes | prompt::No, prompt::No)
                  != prompt::No;
}

// Returns 0 when the user backs out, at the kind or at the finder. account is written only when
// another account was picked, so the value the caller put in stands otherwise.
qint16 DocumentEditor::chooseKind(qint16 focusKind, qint32 &account)
{
    bool otherAccount = false;
    const qint16 kind =
        document_editors::chooseKind(focusKind, m_document.dispatchNote, true, &otherAccount);
    if (!otherAccount)
        return kind;
    auto *finder = kept(keys::Thizli_cari_bul);
    if (!finder)
        return 0;
    WindowRegistry::instance().runKeptModal(WindowRegistry::widgetOf(finder));
    if (finder->scID == -1)
        return 0;
    account = finder->scID;
    return kind;
}

void DocumentEditor::copyButton()
{
    if (!mayDiscardChanges())
        return;
    // Starts as the present account and stays so unless the chooser picks another; a copy for the
    // same customer thus needs no further choice.
    qint32 account = _cariID;
    // A return leaves the chooser's focus as it is.
    const qint16 kind = chooseKind(_A_S == 1 || _A_S == 2 ? _A_S : 0, account);
    if (kind != 0)
        fatura_kopyala(_chID1, account, kind);
}

void DocumentEditor::printSaved(const std::function<void(contracts::BelgeYazdir &, qint32 chid)> &print)
{
    // Before the save the print would bring: F9 reaches here past the buttons.
    if (!Rights_fatura.Repx)
        return;
    // The forms are printed from the database.
    if (CKKDRM != EDIT__ || !hasNoUnsavedChanges()) {
        // Remembered before the save, since saving changes the mode. A new document may be printed
        // as part of its save; m_printedAfterSave tells of that, and the form is then not printed
        // a second time.
        const bool wasNew = CKKDRM == NEW__;
        m_printedAfterSave = false;
        saveDocument();
        if (_kayitHata || (wasNew && m_printedAfterSave))
            return;
    }
    // By now the document is stored, and _chID1 is read only here because a save may have just set
    // it.
    if (contracts::BelgeYazdir *printer = printWindow())
        print(*printer, _chID1);
}

void DocumentEditor::printForm(bool dispatchForm, bool preview)
{
    printSaved([this, dispatchForm, preview](contracts::BelgeYazdir &printer, qint32 chid) {
        // The question about copies belongs to real printing and is never asked for a preview.
        printer.yazdir(chid, dispatchForm, preview, !preview && m_askCopies);
    });
}

void DocumentEditor::addFormPrints(QMenu *menu, bool dispatchFormFirst)
{
    // Makes four entries, each form with print before preview. With dispatchFormFirst the order is
    // İrsaliye Yazdır, İrsaliye Önizle, Fatura Yazdır, Fatura Önizle.
    for (const bool dispatchForm : {dispatchFormFirst, !dispatchFormFirst})
        for (const bool preview : {false, true}) {
            const QString caption = QString(dispatchForm ? QStringLiteral("İrsaliye") : QStringLiteral("Fatura"))
                                    + (preview ? QStringLiteral(" Önizle") : QStringLiteral(" Yazdır"));
            connect(menu->addAction(caption), &QAction::triggered, this,
                    [this, dispatchForm, preview] { printForm(dispatchForm, preview); });
        }
}

QPushButton *DocumentEditor::menuButton(const QString &name, const QString &caption, QMenu *menu)
{
    QPushButton *b = namedButton(this, name, caption);
    // The point (0, height) is the button's lower left corner, so the menu opens right below it.
    connect(b, &QPushButton::clicked, b, [b, menu] { menu->popup(b->mapToGlobal(QPoint(0, b->height()))); });
    return b;
}

void DocumentEditor::addCopiesQuestion(QMenu *menu)
{
    askCopies = menu->addAction(QStringLiteral("Yazdırma Öncesi Adet Sor"));
    askCopies->setCheckable(true);
    askCopies->setChecked(m_askCopies);
    // The choice goes into m_askCopies, which printForm reads and closeEvent stores.
    connect(askCopies, &QAction::toggled, this, [this](bool on) { m_askCopies = on; });
}

QMenu *DocumentEditor::dataMenu(bool labels)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("ppStoklar"));
    QAction *exportLines = menu->addAction(QStringLiteral("Verileri Dışa Aktar"));
    exportLines->setObjectName(QStringLiteral("VerileriDisaAktar"));
    // The export dialog belongs to the shared data module. It gets the lines only for this run and
    // has them taken away again, so it keeps no hold on this window's dataset.
    connect(exportLines, &QAction::triggered, this, [this] {
        dataexport::ExportDialog *dialog = DATA_TABLOLAR ? DATA_TABLOLAR->EXPORTX() : nullptr;
        if (!Rights_fatura.Repx || !dialog || !lines())
            return;
        dialog->setDataset(lines(), dataexport::visibleColumns(*FAT_SATIS));
        dialog->execute();
        dialog->clearDataset();
    });
    connect(menu->addAction(QStringLiteral("Excel'den Veri Al")), &QAction::triggered, this,
            [this] { importLines(); });
    if (labels)
        connect(menu->addAction(QStringLiteral("Barkod Modülüne Aktar")), &QAction::triggered, this, [this] {
            // The labels are read from the work table by its name, so a line still being typed has
            // to be posted first; if that is refused, nothing is exported.
            if (settlePendingLine())
                invoices::exportLineLabels(drp_pt->currentData().toInt(), drp_pt->currentText(),
                                           m_document.lines->table());
        });
    connect(menu->addAction(QStringLiteral("Örnek Excel Dosyası")), &QAction::triggered, this,
            [] { invoices::openSampleSheet(); });
    return menu;
}

void DocumentEditor::importLines()
{
    int added = 0;
    {
        // The imported rows start no totals of their own. The block ends before RecalcTotals,
        // which then runs once, and only when at least one line was added.
        EditorLoading loading(m_loading, lines());
        added = invoices::importLinesFromSheet(lineOptions(), *m_document.lines);
    }
    if (added > 0)
        RecalcTotals();
}
