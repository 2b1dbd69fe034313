// The offer and order editor. The window only shows and reads its
// controls; reading, the arithmetic and every write are the offers logic's.
#include "offers/ui/yeni_teklif_2.h"

#include "core/contracts/cari.h"
#include "core/contracts/stok.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "core/readers.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/sqlhelpers.h"
#include "core/ui/amount_box.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/date_box.h"
#include "core/ui/entry_grid.h"
#include "core/ui/focus_colour.h"
#include "core/ui/style_width.h"
#include "core/ui/window_drag.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "core/contracts/core_windows.h"
#include "core/window_registry.h"
#include "core/yeni_teklif_ac.h"
#include "invoices/editor_keys.h"
#include "invoices/ui/barcode_panel.h"
#include "invoices/ui/line_entry.h"
#include "offers/defined_lists.h"
#include "offers/line_fill.h"
#include "offers/offer_lines.h"
#include "offers/ui/offer_widgets.h"
#include "offers/ui/print_offer.h"
#include "offers/ui/teslimatlar.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

using namespace offers;

namespace {

const QString kCaution = QStringLiteral("Dikkat");

// The default widths and captions of the grid. NET_FIY and TUTAR are listed here but not among the
// entry columns in setUp: they are calculated from the line and not typed.
const QList<GridColumnLayout> kColumns = {
    {QStringLiteral("STOK_KODU"), 14, QStringLiteral("Stok No"), {}},
    {QStringLiteral("CINSI"), 30, QStringLiteral("Cinsi"), {}},
    {QStringLiteral("MIKTAR"), 9, QStringLiteral("Miktar"), {}},
    {QStringLiteral("BIRIM"), 7, QStringLiteral("Birim"), {}},
    {QStringLiteral("BIRIM_FIY"), 11, QStringLiteral("Birim Fiyat"), {}},
    {QStringLiteral("ISK_OR"), 8, QStringLiteral("İskonto Oranı"), {}},
    {QStringLiteral("NET_FIY"), 11, QStringLiteral("Net Fiyat"), {}},
    {QStringLiteral("TUTAR"), 12, QStringLiteral("Tutar"), {}},
    {QStringLiteral("DEPO_ID"), 12, QStringLiteral("Depo"), {}},
};

// Joins a stored date and time for the record box. Only the first ten characters are parsed, the
// yyyy-MM-dd part, so a date that carries a time behind it still reads. A null or empty date gives
// a dash, whatever the time holds.
QString dash(const QVariant &date, const QVariant &time)
{
    if (date.isNull() || date.toString().isEmpty())
        return QStringLiteral("-");
    const QDate d = QDate::fromString(date.toString().left(10), Qt::ISODate);
    return d.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + time.toString();
}

QString userName(const QVariant &id)
{
    return id.isNull() ? QStringLiteral("-") : GetUserNameByID(id.toInt());
}

} // namespace

// Only controls and helpers are made here. The mode, the record id and the firm are set by the
// opener after construction, so reading the record waits for the first show. The window deletes
// itself on close, so nothing may rely on it afterwards.
Tyeni_teklif_2::Tyeni_teklif_2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("yeni_teklif_2"));
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    new WindowKeys(this, F12Key::Closes, EnterKey::NextControl);
    // The form counts as holding unsaved work only while it can still be saved: the line table is
    // open, the record is not deleted, not just looked at and not locked, and something differs
    // from what is stored. m_deleted keeps the close after a deletion from counting as lost work.
    new TypedWork(this, TypedWork::formChanged(), [this] {
        return m_lines.isOpen() && !m_deleted && RTYPE_ != LOOK__ && !m_locked && !TeklifUnchanged();
    });
    new WindowDrag(this, {this, GroupBox1, GroupBox2, GroupBox3, GroupBox4});
    colourFocusedInputs({Edit1, Edit2, Edit3, Edit4, Edit4x, Edit5, Edit6, txtSR, DateTimePicker1, DateTimePicker2,
                         DateTimePicker3, CurrentEditx, Edit8, ComboBox2, Edit9x, Edit9, Memo1, Edit11, CurrencyEdit3},
                        QColor(234, 231, 213));
    resize(1000, 690);
    ApplyStyleWidth(this);
}

Tyeni_teklif_2::~Tyeni_teklif_2() = default;

// Makes every control, layout and connection once, without reading a record. Captions that differ
// between offer and order stay blank here and are filled by kindSettings; which buttons show is
// decided later by the mode and the lock.
void Tyeni_teklif_2::build()
{
    // A row of buttons, not a QToolBar: the commands come and go with the
    // record's mode and lock, and a tool bar shows a button hidden by hand
    // again at its next layout.
    ToolBar = new QWidget(this);
    auto *toolbar = new QHBoxLayout(ToolBar);
    toolbar->setContentsMargins(0, 0, 0, 0);
    auto tool = [this, toolbar](const char *name, const QString &text, const QString &hint) {
        return addTool(this, toolbar, name, text, hint);
    };
    ToolButton29 = tool("ToolButton29", QStringLiteral("Teklif Kaydet"), QStringLiteral("Yeni Teklif kaydını Kaydet : F2"));
    ToolButton1 = tool("ToolButton1", QStringLiteral("Teklif İptal"), QString());
    ToolButton6 = tool("ToolButton6", QStringLiteral("Değişiklikleri Kaydet"), QStringLiteral("Teklif Kaydını Kaydet : F2"));
    ToolButton7 = tool("ToolButton7", QStringLiteral("İptal"),
                       QStringLiteral("Kayıttan sonraki değişiklikleri yoksay ( kaydı yeniden yükle )"));
    ToolButton11 = tool("ToolButton11", QStringLiteral("Formu Sil"), QString());
    ToolButton2 = tool("ToolButton2", QStringLiteral("Form Durumu"), QString());
    ToolButton9 = tool("ToolButton9", QString(), QString());
    ToolButton8 = tool("ToolButton8", QStringLiteral("Teslimat Takibi"), QStringLiteral("Ürün Teslimat Takibi"));
    ToolButton10 = tool("ToolButton10", QStringLiteral("Form Yazdır"), QStringLiteral("Form Yazdır : F10"));
    ToolButton12 = tool("ToolButton12", QStringLiteral("Kapat"), QString());
    toolbar->addStretch();

    auto *status = new QMenu(this);
    tdrm1 = status->addAction(QStringLiteral("Beklemede"));
    // Made without a text because the command differs by kind: it converts an offer but finishes
    // an order. kindSettings sets both its text and the status tip that showStatus displays.
    tdrm2 = status->addAction(QString());
    tdrm3 = status->addAction(QStringLiteral("İptal"));
    for (QAction *a : {tdrm1, tdrm2, tdrm3})
        a->setCheckable(true);
    ToolButton2->setMenu(status);
    ToolButton2->setPopupMode(QToolButton::InstantPopup);
    auto *linked = new QMenu(this);
    QAction *look = linked->addAction(QStringLiteral("İncele"));
    QAction *editLinked = linked->addAction(QStringLiteral("Düzenle"));
    ToolButton9->setMenu(linked);
    ToolButton9->setPopupMode(QToolButton::InstantPopup);

    auto edit = [this](const char *name, int maxLength) { return namedEdit(this, name, maxLength); };
    // Firm
    GroupBox1 = new QGroupBox(this);
    // The box shows the account code, while its "tag" property carries the account id. Both must
    // be set together, since headerFromControls reads both for a new offer.
    CariNo = edit("CariNo", 25);
    CariNo->setReadOnly(true);
    CariNo->setFocusPolicy(Qt::NoFocus);
    Edit1 = edit("Edit1", 50);
    Edit2 = edit("Edit2", 30);
    Edit3 = edit("Edit3", 50);
    Edit4 = edit("Edit4", 50);
    Edit4x = edit("Edit4x", 50);
    Edit5 = edit("Edit5", 15);
    Edit6 = edit("Edit6", 15);
    auto *firm = new QFormLayout(GroupBox1);
    firm->addRow(QStringLiteral("Cari No"), CariNo);
    firm->addRow(QStringLiteral("Ticari Unvan"), Edit1);
    firm->addRow(QStringLiteral("İlgili Adı Soyadı"), Edit2);
    firm->addRow(QStringLiteral("Unvanı"), Edit3);
    firm->addRow(QStringLiteral("Adres"), Edit4);
    firm->addRow(QString(), Edit4x);
    firm->addRow(QStringLiteral("Telefon"), Edit5);
    firm->addRow(QStringLiteral("Faks"), Edit6);

    // Record
    GroupBox2 = new QGroupBox(this);
    auto label = [this](const char *name) {
        auto *l = new QLabel(QStringLiteral("-"), this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    lblNo = label("lblNo");
    lblNo->setToolTip(QStringLiteral("Teklif No - Spariş No"));
    lblNo->installEventFilter(this);
    lblDurum = label("lblDurum");
    lblInsDate = label("lblInsDate");
    lblInsUser = label("lblInsUser");
    lblUpdDate = label("lblUpdDate");
    lblUpdUser = label("lblUpdUser");
    txtSR = edit("txtSR", 3);
    txtSR->setToolTip(QStringLiteral("Seri Seçimi için sağ tıklayınız..."));
    txtSR->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *series = new QMenu(this);
    // Each entry captures its own letter by value, as the loop variable is gone when the menu is
    // used. The menu sets one letter; up to three characters can be typed.
    for (char c = 'A'; c <= 'Z'; ++c)
        connect(series->addAction(QString(QLatin1Char(c))), &QAction::triggered, this,
                [this, c] { txtSR->setText(QString(QLatin1Char(c))); });
    connect(txtSR, &QWidget::customContextMenuRequested, this,
            [this, series](const QPoint &p) { series->exec(txtSR->mapToGlobal(p)); });
    auto *record = new QFormLayout(GroupBox2);
    auto *no = new QHBoxLayout;
    no->addWidget(lblNo);
    no->addWidget(txtSR);
    auto *noLabel = new QLabel(this);
    noLabel->setObjectName(QStringLiteral("lblNoCaption"));
    auto *statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("lblDurumCaption"));
    record->addRow(noLabel, no);
    record->addRow(statusLabel, lblDurum);
    record->addRow(QStringLiteral("Kayıt Tarihi"), lblInsDate);
    record->addRow(QStringLiteral("Kayıt Yapan"), lblInsUser);
    record->addRow(QStringLiteral("Değiştirme Tarihi"), lblUpdDate);
    record->addRow(QStringLiteral("Değişiklik Yapan"), lblUpdUser);

    // Other information
    GroupBox3 = new QGroupBox(this);
    // The date box is required and falls back to today, so a missing date cannot be told by an
    // empty box. The check box beside it says that instead, and the pair is bound together further
    // down by addDate.
    auto date = [this](const char *name, const QString &caption) {
        auto *d = new DateBox({.caption = caption, .required = true, .defaultDate = [] { return Clock::today(); },
                               .shortcutMenu = true},
                              this);
        d->setObjectName(QLatin1String(name));
        return d;
    };
    auto noDate = [this](const char *name) {
        auto *c = new QCheckBox(this);
        c->setObjectName(QLatin1String(name));
        c->setToolTip(QStringLiteral("Tarih yok"));
        return c;
    };
    DateTimePicker1 = date("DateTimePicker1", QStringLiteral("Kayıt Tarihi"));
    DateTimePicker2 = date("DateTimePicker2", QStringLiteral("Bitiş Tarihi"));
    DateTimePicker3 = date("DateTimePicker3", QStringLiteral("Termin Tarihi"));
    chk1 = noDate("chk1");
    chk2 = noDate("chk2");
    chk3 = noDate("chk3");
    CurrentEditx = edit("CurrentEditx", 5);
    // Five characters alone would allow numbers up to 99999; the validator keeps the accepted
    // value within 0 to 32767, the largest signed 16-bit number.
    CurrentEditx->setValidator(new QIntValidator(0, 32767, CurrentEditx));
    Liste = new QComboBox(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Edit8 = edit("Edit8", 15);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The entries are only suggestions and other text may be typed. The box must be editable
    // before its length is limited, because lineEdit() is null until then.
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QString(), QStringLiteral("30 GÜN"), QStringLiteral("60 GÜN"), QStringLiteral("75 GÜN"),
                         QStringLiteral("90 GÜN"), QStringLiteral("120 GÜN"), QStringLiteral("Peşin"),
                         QStringLiteral("Çek"), QStringLiteral("Senet")});
    ComboBox1->lineEdit()->setMaxLength(30);
    ComboBox2 = edit("ComboBox2", 50);
    Edit10 = new QComboBox(this);
    Edit10->setObjectName(QStringLiteral("Edit10"));
    // The position is the stored value: headerFromControls takes currentIndex as the freight code
    // and showHeader sets it back. Reordering the entries would change the meaning of stored
    // records.
    Edit10->addItems({QString(), QStringLiteral("Alıcı tarafından ödenecek"), QStringLiteral("Firma tarafından ödenecek")});
    Edit9x = edit("Edit9x", 100);
    Edit9 = edit("Edit9", 30);
    Memo1 = edit("Memo1", 200);
    PT = new QComboBox(this);
    PT->setObjectName(QStringLiteral("PT"));
    // The item data run from 1 to 3 in the order of the positions. showHeader relies on that and
    // selects the stored code minus one, so a currency added here needs the next number and a
    // wider bound there.
    PT->addItem(TLSymbol, 1);
    PT->addItem(EURSymbol, 2);
    PT->addItem(USDSymbol, 3);
    auto *other = new QGridLayout(GroupBox3);
    // Each logical column takes three grid columns, for the caption, the control and an optional
    // check box. With c = 1 they are the grid columns 3, 4 and 5.
    auto row = [other](int r, int c, const QString &caption, QWidget *w, QWidget *box = nullptr) {
        other->addWidget(new QLabel(caption), r, c * 3);
        other->addWidget(w, r, c * 3 + 1);
        if (box)
            other->addWidget(box, r, c * 3 + 2);
    };
    row(0, 0, QStringLiteral("Kayıt Tarihi"), DateTimePicker1, chk1);
    row(1, 0, QStringLiteral("Bitiş Tarihi"), DateTimePicker2, chk2);
    row(2, 0, QStringLiteral("Opsiyon Gün"), CurrentEditx);
    row(3, 0, QStringLiteral("Liste"), Liste);
    row(4, 0, QStringLiteral("PT"), PT);
    row(0, 1, QStringLiteral("Teslim Yeri"), Edit9x);
    row(1, 1, QStringLiteral("Termin Tarihi"), DateTimePicker3, chk3);
    row(2, 1, QStringLiteral("Tolerans"), Edit8);
    row(3, 1, QStringLiteral("Kısmi Sevkiyat"), Edit9);
    row(4, 1, QStringLiteral("Nakliye Bedeli"), Edit10);
    row(0, 2, QStringLiteral("Vade"), ComboBox1);
    row(1, 2, QStringLiteral("Evrak No"), ComboBox2);
    row(2, 2, QStringLiteral("Açıklama"), Memo1);

    // Lines
    GroupBox4 = new QGroupBox(this);
    LinePanel = new QWidget(this);
    auto *linesBar = new QHBoxLayout(LinePanel);
    linesBar->setContentsMargins(0, 0, 0, 0);
    auto lineTool = [this, linesBar](const char *name, const QString &text, const QString &hint) {
        return addTool(this, linesBar, name, text, hint);
    };
    StokBilgi = lineTool("StokBilgi", QStringLiteral("Stok Bilgileri"), QStringLiteral("Stok Detay Bilgi (F11)"));
    StokSec = lineTool("StokSec", QStringLiteral("Stok Seç"), QStringLiteral("Stok Seç (F6)"));
    ReceteSec = lineTool("ReceteSec", QStringLiteral("Reçete Seç"), QStringLiteral("Reçete Seç (F7)"));
    StokBul = lineTool("StokBul", QStringLiteral("Stok Bul (Barkod)"), QStringLiteral("Barkod'dan Stok Bul (F8)"));
    SatirIptal = lineTool("SatirIptal", QStringLiteral("İptal"), QString());
    StokSil = lineTool("ToolButton5", QStringLiteral("Stok Sil"), QString());
    TumunuSil = lineTool("TumunuSil", QStringLiteral("Tümünü Sil"), QString());
    linesBar->addStretch();

    DBGrid1 = new EntryGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The panel is made before the line entry, which setUp creates, so a look-up until then
    // answers -1. The quantity is written straight into the dataset and not typed in a cell, hence
    // the line is calculated here explicitly.
    SearchPanel = new BarcodePanel(DBGrid1,
                                   {.takesLines = [this] { return lineCommandsAllowed(); },
                                    .lookUp = [this](const QString &code) { return m_entry ? m_entry->lookUp(code) : -1; },
                                    .setQuantity =
                                        [this](Money quantity) {
                                            m_lines.dataset()->setValue(QStringLiteral("MIKTAR"), quantity.toDouble());
                                            m_lines.calculateCurrent();
                                        }},
                                   this);
    auto *linesLayout = new QVBoxLayout(GroupBox4);
    linesLayout->addWidget(LinePanel);
    linesLayout->addWidget(SearchPanel);
    linesLayout->addWidget(DBGrid1, 1);

    // Totals
    auto total = [this](const char *name) {
        auto *e = new AmountBox({.signAllowed = true}, this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->fitWholeRange();
        return e;
    };
    Toplam = total("Toplam");
    Iskonto = total("Iskonto");
    KdvTutar = total("KdvTutar");
    NetToplam = total("NetToplam");
    GenelToplam = total("GenelToplam");
    Bakiye = total("Bakiye");
    // Whole percents, as the column keeps them.
    Edit11 = new AmountBox({.caption = QStringLiteral("KDV %"), .decimals = 0, .emptyAllowed = false}, this);
    Edit11->setObjectName(QStringLiteral("Edit11"));
    Edit11->setMaxLength(3);
    CurrencyEdit3 = new AmountBox({.caption = QStringLiteral("Alınan Ödeme"), .decimals = 2}, this);
    CurrencyEdit3->setObjectName(QStringLiteral("CurrencyEdit3"));
    CurrencyEdit3->fitWholeRange();
    // The VAT rate and the payment received both enter the totals, so leaving either box
    // calculates them again.
    for (AmountBox *box : {Edit11, CurrencyEdit3})
        connect(box, &QLineEdit::editingFinished, this, [this] { recalcTotals(); });
    auto *totals = new QFormLayout;
    totals->addRow(QStringLiteral("Toplam"), Toplam);
    totals->addRow(QStringLiteral("İskonto"), Iskonto);
    auto *vat = new QHBoxLayout;
    vat->addWidget(Edit11);
    vat->addWidget(KdvTutar);
    totals->addRow(QStringLiteral("KDV %"), vat);
    totals->addRow(QStringLiteral("Net Toplam"), NetToplam);
    totals->addRow(QStringLiteral("Genel Toplam"), GenelToplam);
    totals->addRow(QStringLiteral("Alınan Ödeme"), CurrencyEdit3);
    totals->addRow(QStringLiteral("Bakiye"), Bakiye);

    auto *top = new QHBoxLayout;
    top->addWidget(GroupBox1, 2);
    top->addWidget(GroupBox2, 1);
    // The totals beside the lines, so that both stay in sight on a small screen.
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(GroupBox4, 1);
    bottom->addLayout(totals);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar);
    layout->addLayout(top);
    layout->addWidget(GroupBox3);
    layout->addLayout(bottom, 1);

    connect(ToolButton29, &QToolButton::clicked, this, &Tyeni_teklif_2::ToolButton29Click);
    // Giving up a new offer is simply closing the window, as with the close button.
    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(ToolButton6, &QToolButton::clicked, this, &Tyeni_teklif_2::ToolButton6Click);
    connect(ToolButton7, &QToolButton::clicked, this, &Tyeni_teklif_2::ToolButton7Click);
    connect(ToolButton11, &QToolButton::clicked, this, &Tyeni_teklif_2::ToolButton11Click);
    connect(tdrm1, &QAction::triggered, this, &Tyeni_teklif_2::tdrm1Click);
    connect(tdrm2, &QAction::triggered, this, &Tyeni_teklif_2::tdrm2Click);
    connect(tdrm3, &QAction::triggered, this, &Tyeni_teklif_2::tdrm3Click);
    connect(look, &QAction::triggered, this, [this] { OpenLinked(LOOK__); });
    connect(editLinked, &QAction::triggered, this, [this] { OpenLinked(EDIT__); });
    connect(ToolButton8, &QToolButton::clicked, this, &Tyeni_teklif_2::ToolButton8Click);
    connect(ToolButton10, &QToolButton::clicked, this, &Tyeni_teklif_2::ToolButton10Click);
    connect(ToolButton12, &QToolButton::clicked, this, &QWidget::close);
    connect(StokBilgi, &QToolButton::clicked, this, &Tyeni_teklif_2::StokBilgiClick);
    connect(StokSec, &QToolButton::clicked, this, &Tyeni_teklif_2::StokSecClick);
    connect(ReceteSec, &QToolButton::clicked, this, &Tyeni_teklif_2::ReceteSecClick);
    connect(StokBul, &QToolButton::clicked, this, &Tyeni_teklif_2::StokBulClick);
    connect(SatirIptal, &QToolButton::clicked, this, [this] { DBGrid1->abandonRow(); });
    connect(StokSil, &QToolButton::clicked, this, &Tyeni_teklif_2::ToolButton5Click);

    // The window's keys win over its controls.
    const auto key = [this](QKeySequence k, void (Tyeni_teklif_2::*slot)()) {
        auto *a = new QAction(this);
        a->setShortcut(k);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
    };
    key(Qt::Key_F2, &Tyeni_teklif_2::saveKey);
    key(Qt::Key_F6, &Tyeni_teklif_2::StokSecClick);
    key(Qt::Key_F7, &Tyeni_teklif_2::ReceteSecClick);
    key(Qt::Key_F8, &Tyeni_teklif_2::StokBulClick);
    key(Qt::Key_F10, &Tyeni_teklif_2::ToolButton10Click);
    key(Qt::Key_F11, &Tyeni_teklif_2::StokBilgiClick);
    key(Qt::CTRL | Qt::Key_D, &Tyeni_teklif_2::goToLines);

    // The boxes keep the lengths they were made with.
    const std::pair<const char *, QWidget *> columns[] = {
        {"FIRMA", Edit1},         {"ILGILI", Edit2},   {"UNVAN", Edit3},          {"ADRES", Edit4},
        {"ADRES2", Edit4x},       {"TELEFON", Edit5},  {"FAKS", Edit6},           {"FSERI", txtSR},
        {"TOLERANS", Edit8},      {"VADE", ComboBox1}, {"EVRAKNO", ComboBox2},    {"TESLIM_YERI", Edit9x},
        {"KISMI_SEVKIYAT", Edit9}, {"ACIKLAMA", Memo1}, {"ALINAN_ODEME", CurrencyEdit3}};
    // One binding serves both directions: show fills the controls and read collects them. Freight,
    // list and currency are not bound here, so showHeader and headerFromControls treat them by
    // hand, and a change there has to be made in both.
    for (const auto &[column, control] : columns)
        m_fields.add(QLatin1String(column), control);
    m_fields.addDate(QStringLiteral("KAYIT_TARIHI"), DateTimePicker1, chk1);
    m_fields.addDate(QStringLiteral("BITIS_TARIHI"), DateTimePicker2, chk2);
    m_fields.addDate(QStringLiteral("TARMIN_TARIHI"), DateTimePicker3, chk3);
    m_fields.add(QStringLiteral("OPSIYON_GUN"), CurrentEditx);
    m_fields.add(QStringLiteral("KDV_OR"), Edit11);

    // The code search panel's keys are the invoice editor's.
    SearchPanel->showChoices(invoices::readEditorKeys());
    m_lines.setDefaultWarehouse(settings().number(u"sk_depo_id"));
}

// The line entry exists only after setUp has opened the line table, so Ctrl+D does nothing before
// that or when the table failed.
void Tyeni_teklif_2::goToLines()
{
    if (m_entry)
        m_entry->goToLines();
}

// F2 follows the mode: a new offer is inserted and a stored record updated, while in look mode the
// key does nothing. After the first save RTYPE_ is EDIT__, so the next F2 takes the second path.
void Tyeni_teklif_2::saveKey()
{
    if (RTYPE_ == NEW__)
        ToolButton29Click();
    else if (RTYPE_ == EDIT__)
        ToolButton6Click();
}

bool Tyeni_teklif_2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblNo && event->type() == QEvent::MouseButtonDblClick) {
        prompt::messageBox(QString(), QStringLiteral("Cari Referans ID: ") + QString::number(CariNo->property("tag").toInt()),
                           prompt::Icon::Information);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The flag is raised before setUp, because a message shown in there can bring further events.
// Later show events, after hiding for example, must not load the record over what was typed.
void Tyeni_teklif_2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    setUp();
}

// Prepares the lines, grid and captions common to all modes, then takes one of four paths: copy of
// an offer, new offer, look, or edit. Each path loads or fills the controls with tracking off and
// turns it on only when everything is in place.
void Tyeni_teklif_2::setUp()
{
    // While this is false recalcTotals returns at once, so half-filled controls and lines cannot
    // produce totals.
    m_tracking = false;
    T2S_ID = -1;
    for (DateBox *d : {DateTimePicker1, DateTimePicker2, DateTimePicker3})
        d->setDate(Clock::today());
    Edit10->setCurrentIndex(0);
    Edit11->setAmount(Money());
    Liste->clear();
    Liste->addItems(listChoices());
    // Without the line table the form cannot work: its parts are hidden and only the message is
    // left. The save, print and line commands can still be reached by key, and they stop at their
    // own isOpen test.
    if (!m_lines.create()) {
        m_failed = true;
        for (QWidget *w : {ToolBar, static_cast<QWidget *>(GroupBox1), static_cast<QWidget *>(GroupBox2),
                           static_cast<QWidget *>(GroupBox3), static_cast<QWidget *>(GroupBox4)})
            w->hide();
        prompt::messageDlg(QStringLiteral("\r\nGeçici tablo oluşturulamadı !"), prompt::DlgType::Error);
        return;
    }
    // Changes to the lines lead to the totals through this callback; recalcTotals itself ignores
    // it while tracking is off.
    m_lines.setOnChange([this] { recalcTotals(); });
    applyGridSettings(DBGrid1);
    DBGrid1->setDataset(m_lines.dataset());
    // A value whose line would leave the range is refused as typed.
    const auto lineCheck = [this](const QString &field) {
        return [this, field](const QVariant &value, const QString &caption) {
            return m_lines.typedRefusal(field, value, caption);
        };
    };
    const auto warehouseCodes = warehouses();
    // Only the fields listed here can be typed. Look mode and lock() pass an empty list instead,
    // which leaves the grid to be read only.
    DBGrid1->setColumns({{.field = QStringLiteral("STOK_KODU"), .kind = EntryKind::Text, .maxLength = 22},
                         {.field = QStringLiteral("CINSI"), .kind = EntryKind::Text, .maxLength = 75},
                         {.field = QStringLiteral("MIKTAR"), .kind = EntryKind::Amount,
                          .check = lineCheck(QStringLiteral("MIKTAR"))},
                         {.field = QStringLiteral("BIRIM"), .kind = EntryKind::Text, .maxLength = 7,
                          .passedOver = LineEntry::filledByCard(DBGrid1, QStringLiteral("BIRIM"))},
                         {.field = QStringLiteral("BIRIM_FIY"), .kind = EntryKind::Amount,
                          .check = lineCheck(QStringLiteral("BIRIM_FIY"))},
                         {.field = QStringLiteral("ISK_OR"), .kind = EntryKind::Amount,
                          .check = lineCheck(QStringLiteral("ISK_OR"))},
                         // With one warehouse there is nothing to choose; the post fills it.
                         {.field = QStringLiteral("DEPO_ID"), .kind = EntryKind::Code, .codes = warehouseCodes,
                          .passedOver = [one = warehouseCodes.size() < 2] { return one; }}});
    // The line entry looks a typed stock code up and fills the row from its card, or offers to
    // define the card through defineStock. It shares the gate lineCommandsAllowed with the buttons
    // and the barcode panel.
    m_entry = new LineEntry(DBGrid1,
                            {.takesLines = [this] { return lineCommandsAllowed(); },
                             .looksUp = [] { return true; },
                             .fill = [this](const QString &code) { fillFromCode(m_lines, code, currency()); },
                             .define = [this](const QString &code) { return defineStock(code); }},
                            this);
    // Only quantity, unit price and discount rate feed the line's amounts, so a change of name,
    // unit or warehouse calculates nothing.
    connect(DBGrid1, &EntryGrid::committed, this, [this](const QString &field) {
        if (field == QLatin1String("MIKTAR") || field == QLatin1String("BIRIM_FIY") || field == QLatin1String("ISK_OR"))
            m_lines.calculateCurrent();
    });
    // The defaults go on first and the user's saved layout over them. closeEvent saves under the
    // same name, and the two must stay alike.
    GridLayoutStore::apply(DBGrid1, kColumns);
    gridLayouts().load(DBGrid1, QStringLiteral("TeklifDetay"));
    kindSettings();

    const bool offer = kind() == Kind::Offer;
    // Every command is hidden first, so each path below needs to show only its own. loadRecord may
    // show or hide more, depending on the kind and the lock.
    for (QWidget *w : {ToolButton29, ToolButton1, ToolButton6, ToolButton7, ToolButton11, ToolButton2, ToolButton9,
                       ToolButton8, ToolButton10})
        w->hide();
    // The source must be loaded while RID_ still names it; only then does the window turn into a
    // new offer. Going the other way round would look for record -1 and copy nothing.
    if (offer && CopyRec) {
        loadRecord();
        m_tracking = true;
        recalcTotals();
        RID_ = -1;
        T2S_ID = -1;
        RTYPE_ = NEW__;
        m_tracking = false;
        // The loaded rows are known as stored lines of the source. Marked as new, they are written
        // for the copy at its first save instead of being passed over.
        m_lines.markAllNew();
        // The header keeps the copied contents, but the source's id, its link to an order and its
        // status must not pass to the new offer.
        m_header.rid = -1;
        m_header.linked = -1;
        m_header.status = Waiting;
        // A copy of a converted offer is no converted offer: its lines take
        // commands, though the header stays as the lock left it.
        m_locked = false;
        // Loading the source may have shown the linked order's button, or its lock may have hidden
        // the line commands. Both sets are therefore put right explicitly here, whatever the
        // source was.
        for (QWidget *w : {ToolButton2, ToolButton6, ToolButton7, ToolButton9, ToolButton10, ToolButton11})
            w->hide();
        ToolButton29->show();
        ToolButton1->show();
        LinePanel->show();
        for (QWidget *w : {StokSec, ReceteSec, StokBul, SatirIptal, StokSil, TumunuSil})
            w->show();
        setWindowTitle(QStringLiteral("Yeni Teklif Formu"));
        for (QLabel *l : {lblNo, lblInsDate, lblInsUser, lblUpdDate, lblUpdUser})
            l->setText(QStringLiteral("-"));
        showStatus(Waiting);
        m_tracking = true;
        recalcTotals();
        // Taken after RTYPE_ has become NEW__, because headerFromControls then also reads the
        // account and the currency from the controls. A snapshot from before would be compared
        // with a header read by other rules.
        snapshot();
    } else if (RTYPE_ == NEW__) {
        setWindowTitle(QStringLiteral("Yeni Teklif Formu [") + firmaValue.FIRMA + QLatin1Char(']'));
        ToolButton29->show();
        ToolButton1->show();
        CariNo->setText(firmaValue.CARINO);
        CariNo->setProperty("tag", firmaValue.RID);
        Edit1->setText(firmaValue.FIRMA);
        Edit2->setText(firmaValue.ILGILI);
        Edit3->setText(firmaValue.UNVAN);
        Edit5->setText(firmaValue.TELEFON);
        Edit6->setText(firmaValue.FAKS);
        Edit4->setText(firmaValue.ADRES);
        Edit4x->setText(firmaValue.ADRES2);
        // The account goes into m_header as well as into the controls, since headerFromControls
        // starts from a copy of m_header.
        m_header.accountCode = firmaValue.CARINO;
        m_header.accountId = firmaValue.RID;
        DateTimePicker1->setFocus();
        m_tracking = true;
        recalcTotals();
        snapshot();
    } else if (RTYPE_ == LOOK__) {
        GroupBox1->setEnabled(false);
        GroupBox3->setEnabled(false);
        // With no entry columns no cell can be edited, though the rows still show.
        DBGrid1->setColumns({});
        ToolButton10->show();
        for (QWidget *w : {StokSec, ReceteSec, StokBul, SatirIptal, StokSil, TumunuSil})
            w->hide();
        // These three boxes lie outside the two groups disabled above, so they have to be closed
        // one by one.
        for (QLineEdit *e : {static_cast<QLineEdit *>(Edit11), txtSR, static_cast<QLineEdit *>(CurrencyEdit3)})
            e->setReadOnly(true);
        loadRecord();
        setWindowTitle((offer ? QStringLiteral("Teklif Formu İzle [") : QStringLiteral("Sipariş Formu İzle [")) + Edit1->text()
                       + QLatin1Char(']'));
        m_tracking = true;
        recalcTotals();
    } else {
        // The buttons are shown before the record is loaded, because loading a locked record hides
        // most of them again through lock(). The other order would offer saving and deleting on a
        // locked record.
        for (QWidget *w : {ToolButton2, ToolButton6, ToolButton7, ToolButton10, ToolButton11})
            w->show();
        loadRecord();
        setWindowTitle((offer ? QStringLiteral("Teklif Formu Düzenle [") : QStringLiteral("Sipariş Formu Düzenle ["))
                       + Edit1->text() + QLatin1Char(']'));
        m_tracking = true;
        recalcTotals();
    }
    // loadRecord left the lines with the tracking value of that moment, which was off. Now the
    // rows stand as loaded, and changes from here on count as the user's.
    m_lines.setTracking(m_tracking);
    // Its key is the offer's or the order's, so the door is set here, not in the rights table.
    ToolButton10->setEnabled(moduleRights().Repx);
}

// Offers and orders have separate rights. Commands of this window ask here and not at one fixed
// right, so the answer follows the kind of the open record.
const ModuleRights &Tyeni_teklif_2::moduleRights() const
{
    return kind() == Kind::Order ? Rights_ts_siparis : Rights_ts_teklif;
}

void Tyeni_teklif_2::kindSettings()
{
    const bool offer = kind() == Kind::Offer;
    const QString t = offer ? QStringLiteral("Teklif") : QStringLiteral("Sipariş");
    const QString made = offer ? QStringLiteral(" Teklif Oluşturulacak &Firma Bilgileri ")
                               : QStringLiteral(" Sipariş Oluşturulan &Firma Bilgileri ");
    GroupBox1->setTitle(made);
    GroupBox2->setTitle(QLatin1Char(' ') + t + QStringLiteral(" Kayıt Bilgileri "));
    GroupBox3->setTitle(QLatin1Char(' ') + t + QStringLiteral(" &Diğer Bilgileri "));
    GroupBox4->setTitle(offer ? QStringLiteral(" Teklif Edilen Ürünler &Listesi ")
                              : QStringLiteral(" Sipariş Edilen Ürünler &Listesi "));
    // The two caption labels are local to build and not kept as members, so they are found by
    // their object names; renaming them there would leave this call with a null pointer.
    findChild<QLabel *>(QStringLiteral("lblDurumCaption"))->setText(t + QStringLiteral(" Durumu"));
    findChild<QLabel *>(QStringLiteral("lblNoCaption"))->setText(t + QStringLiteral(" No / Seri"));
    tdrm2->setText(offer ? QStringLiteral("Sipariş'e Dönüştür") : QStringLiteral("Bitti"));
    // The menu text names the command and the status tip names the resulting state. showStatus
    // copies the tip into the status label, so both are set for each kind.
    tdrm2->setStatusTip(offer ? QStringLiteral("Sipariş'e Dönüştürülmüş") : QStringLiteral("Bitti"));
    tdrm1->setStatusTip(QStringLiteral("Beklemede"));
    tdrm3->setStatusTip(QStringLiteral("İptal edilmiş"));
    ToolButton9->setText(offer ? QStringLiteral("Sipariş Formu") : QStringLiteral("Teklif Formu"));
    ToolButton9->setToolTip(offer ? QStringLiteral("Sipariş Formunu Göster") : QStringLiteral("Teklif Formunu Göster"));
}

// The header is read first, and if it is not found the window stays as it was and false is
// returned. Only after a good read are m_header, the controls, the snapshot and the lines
// replaced, in that order.
bool Tyeni_teklif_2::loadRecord()
{
    if (!m_lines.isOpen())
        return false;
    Header h;
    if (loadHeader(kind(), RID_, h) != Read::Found)
        return false;
    m_header = h;
    // An order can always open its deliveries and its offer. An offer gets the button for the
    // linked form only once it is locked, in showHeader.
    if (kind() == Kind::Order)
        ToolButton8->show();
    if (kind() == Kind::Order)
        ToolButton9->show();
    showHeader(h);
    snapshot();
    // Rows coming from the database must not count as changes. Afterwards tracking takes the
    // window's own state, which is still off during setUp and reload; both turn it on once the
    // load is done.
    m_lines.setTracking(false);
    m_lines.load(kind(), RID_);
    m_lines.setTracking(m_tracking);
    return true;
}

void Tyeni_teklif_2::showHeader(const Header &h)
{
    CariNo->setText(h.accountCode);
    CariNo->setProperty("tag", h.accountId);
    m_fields.show(h);
    showStatus(h.status);
    // Locking belongs to showing, so every load of a locked record, the first one or a reload
    // after another window's work, ends with the commands hidden.
    if (locked(kind(), h)) {
        ToolButton9->show();
        lock();
    }
    // Bounded to the three entries, so a code outside the range still selects one: 5 shows the
    // entry at 2, and -1 the empty one at 0.
    Edit10->setCurrentIndex(qBound(0, h.freight, 2));
    // The stored list is put on top and selected, so it shows even when it is not among the
    // choices. Each call adds an entry, which is why setUp and reload refill the box first.
    Liste->insertItem(0, listText(h.list));
    Liste->setCurrentIndex(0);
    // The codes 1 to 3 stand at the positions 0 to 2. Code 3 gives index 2, and a code of 0 is
    // raised to 1 and gives index 0.
    PT->setCurrentIndex(qBound(1, h.currency, 3) - 1);
    lblInsDate->setText(dash(h.insDate, h.insTime));
    lblUpdDate->setText(dash(h.updDate, h.updTime));
    lblInsUser->setText(userName(h.insUser));
    lblUpdUser->setText(userName(h.updUser));
    // The partner's id: for an offer the order made from it, for an order the offer it came from.
    // An order's number shows both, so offer 12 with order 7 reads "12-7".
    T2S_ID = h.linked;
    lblNo->setText(kind() == Kind::Offer ? QString::number(h.rid)
                                         : QString::number(T2S_ID) + QLatin1Char('-') + QString::number(h.rid));
}

// Starts from m_header, so values without a control, such as the id, status and link, pass through
// unchanged. m_header must therefore be up to date before a header is read for saving or for the
// snapshot.
Header Tyeni_teklif_2::headerFromControls() const
{
    Header h = m_header;
    m_fields.read(h);
    h.freight = Edit10->currentIndex();
    // A list that is no number is refused by the save (readList).
    if (const auto list = readListNumber(Liste->currentText()))
        h.list = *list;
    // Only a new offer takes its account and currency from the controls; a stored record keeps
    // those it was saved with.
    if (RTYPE_ == NEW__) {
        h.accountCode = CariNo->text();
        h.accountId = CariNo->property("tag").toInt();
        h.currency = PT->currentData().toInt();
    }
    return h;
}

// The baseline is read from the controls and not from the stored header, so a value that a control
// shows differently, such as a bounded code, does not count as a change by the user.
void Tyeni_teklif_2::snapshot()
{
    m_snapshot = headerFromControls();
}

// Three places can hold unsaved work: the cell being typed, the lines not yet written and the
// header controls. A closed line table counts as unchanged, as nothing could be saved from it.
bool Tyeni_teklif_2::TeklifUnchanged() const
{
    if (!m_lines.isOpen())
        return true;
    if (DBGrid1->isEditorModified() || m_lines.hasPending())
        return false;
    return !headerDiffers(headerFromControls(), m_snapshot);
}

// Returns true when there is nothing to calculate yet, and false when the lines cannot be summed.
// With refuseUnshown a total too large to show is also refused with a message; the save asks for
// that, while the calls after ordinary edits only refresh the boxes.
bool Tyeni_teklif_2::recalcTotals(bool refuseUnshown)
{
    if (!m_tracking || !m_lines.isOpen())
        return true;
    // The sums come back in the order of the names asked for: index 0 is the line totals and index
    // 1 the discounts. The call below depends on that order.
    const auto sums = m_lines.sums({QStringLiteral("TUTAR"), QStringLiteral("ISK_TUT")});
    if (!sums)
        return false;
    const Header h = headerFromControls();
    const lines::DocumentVatTotals t = lines::documentVatTotals((*sums)[0], (*sums)[1], h.vatRate, h.received);
    Toplam->setAmount(t.gross);
    Iskonto->setAmount(t.discount);
    KdvTutar->setAmount(t.vat);
    NetToplam->setAmount(t.net);
    GenelToplam->setAmount(t.grand);
    Bakiye->setAmount(t.balance);
    if (refuseUnshown && !t.fits()) {
        prompt::messageDlg(lines::tooLargeMessage(QStringLiteral("Genel Toplam")), prompt::DlgType::Warning);
        return false;
    }
    return true;
}

// Closes the form for changes but leaves printing, the deliveries and the linked form in reach.
// Apart from the copy path in setUp nothing clears m_locked, so the window stays locked until it
// closes.
void Tyeni_teklif_2::lock()
{
    m_locked = true;
    GroupBox1->setEnabled(false);
    GroupBox3->setEnabled(false);
    DBGrid1->setColumns({});
    for (QWidget *w : {ToolButton29, ToolButton1, ToolButton6, ToolButton7, ToolButton2, ToolButton11})
        w->hide();
    for (QWidget *w : {StokSec, ReceteSec, StokBul, SatirIptal, StokSil, TumunuSil})
        w->hide();
    for (QLineEdit *e : {static_cast<QLineEdit *>(Edit11), txtSR, static_cast<QLineEdit *>(CurrencyEdit3)})
        e->setReadOnly(true);
}

// Checks exactly one entry. Any status other than Closed or Cancelled shows as waiting. The call
// also puts back the check mark that Qt sets by itself when a checkable entry is clicked.
void Tyeni_teklif_2::showStatus(int status)
{
    QAction *item = status == Closed ? tdrm2 : status == Cancelled ? tdrm3 : tdrm1;
    for (QAction *a : {tdrm1, tdrm2, tdrm3})
        a->setChecked(a == item);
    lblDurum->setText(item->statusTip());
}

// The common gate for every command that changes lines, whether it comes from a button, a key, the
// barcode panel or a typed code. The keys work even when the buttons are hidden, so each command
// has to ask here itself.
bool Tyeni_teklif_2::lineCommandsAllowed() const
{
    return m_lines.isOpen() && RTYPE_ != LOOK__ && !m_locked;
}

// The currency for prices filled into a line. It follows the box only until the offer is stored;
// afterwards it is the record's own, the same rule as in headerFromControls.
int Tyeni_teklif_2::currency() const
{
    return RTYPE_ == NEW__ ? PT->currentData().toInt() : m_header.currency;
}

// Unlike headerFromControls, which silently keeps the old list when the text is no number, this
// tells the user and returns false. The output is written only on success.
bool Tyeni_teklif_2::readList(Money &value) const
{
    const auto v = readListNumber(Liste->currentText());
    if (!v) {
        prompt::messageBox(kCaution, QStringLiteral("\r\nListe bölümü dünüştürülemedi !"), prompt::Icon::Warning);
        return false;
    }
    value = *v;
    return true;
}

// Brings the grid to a state that can be saved: the open cell is committed, then the row is
// posted. The failure text comes from the caller, so the message fits the command.
bool Tyeni_teklif_2::settleLines(const QString &failure)
{
    if (!DBGrid1->commitEditor()) {
        prompt::messageBox(kCaution, failure, prompt::Icon::Warning);
        return false;
    }
    db::Dataset &d = *m_lines.dataset();
    // A new row without a name or quantity is nobody's line.
    if (d.state() == db::Dataset::Insert && d.value(QStringLiteral("CINSI")).toString().trimmed().isEmpty()
        && Money::fromVariant(d.value(QStringLiteral("MIKTAR"))).isZero()) {
        d.cancel();
        return true;
    }
    if (d.state() != db::Dataset::Browse && !d.post()) {
        prompt::messageBox(kCaution, failure, prompt::Icon::Warning);
        return false;
    }
    return true;
}

// The common checks before both saves. Each step can stop the save, most with a message, and the
// callers use h and lines only when the result is true. Nothing is written to the record here.
bool Tyeni_teklif_2::prepare(TRECTYPE mode, const QString &linesFailure, Header &h, QList<QVariantMap> &lines)
{
    if (!m_lines.isOpen())
        return false;
    const QString refusal = firmRefusal(headerFromControls());
    if (!refusal.isEmpty()) {
        prompt::messageBox(kCaution, refusal, prompt::Icon::Warning);
        Edit1->setFocus();
        return false;
    }
    // The boxes are trimmed in place, and the header is read from them only at the end, so the
    // stored text and the shown text agree.
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit4x, Edit9x, Edit9, txtSR})
        e->setText(e->text().trimmed());
    if (mode != RTYPE_) {
        prompt::messageBox(kCaution, QStringLiteral("\r\nKayıt modu bu bölüm için uygun değil !"), prompt::Icon::Warning);
        return false;
    }
    Money list;
    // The order counts: the last typed row must be settled before the totals are summed, otherwise
    // the range check would miss it.
    if (!readList(list) || !settleLines(linesFailure) || !recalcTotals(true))
        return false;
    // Asked after settling, since dropping a blank new row can leave the list empty.
    if (m_lines.dataset()->isEmpty()) {
        prompt::messageBox(kCaution, QStringLiteral("\r\nDetay kayıt bulunamadı !"), prompt::Icon::Warning);
        return false;
    }
    const auto changed = m_lines.changedLines();
    if (!changed)
        return false;
    lines = *changed;
    if (!checkStock(lines))
        return false;
    h = headerFromControls();
    return true;
}

// Writes a new offer and then turns this same window into the editor of the stored record. If the
// check or the save fails, the window stays in new mode with everything typed.
void Tyeni_teklif_2::ToolButton29Click()
{
    NewOffer offer;
    if (!prepare(NEW__, QStringLiteral("\r\nTeklif Edilen Ürünler Listesi  kayıt edilemedi!"), offer.header,
                 offer.lines))
        return;
    const std::optional<SavedOffer> saved = saveNewOffer(offer);
    if (!saved)
        return;
    // Only after the commit: the window becomes the stored record's.
    m_header = offer.header;
    // The sent header with its new id is enough to go on. Reading the record back adds what was
    // set at the write, such as the insert date, and if that read fails the sent header stays.
    m_header.rid = saved->rid;
    m_header.status = Waiting;
    Header stored;
    if (loadHeader(Kind::Offer, saved->rid, stored) == Read::Found)
        m_header = stored;
    // The id and mode change before showSaved, because the snapshot taken there reads the header
    // by the rules of a stored record.
    RID_ = saved->rid;
    RTYPE_ = EDIT__;
    lblNo->setText(QString::number(saved->rid));
    lblInsDate->setText(dash(m_header.insDate, m_header.insTime));
    lblInsUser->setText(CurrentUserName);
    lblUpdDate->setText(QStringLiteral("-"));
    lblUpdUser->setText(QStringLiteral("-"));
    showStatus(Waiting);
    ToolButton29->hide();
    ToolButton1->hide();
    for (QWidget *w : {ToolButton6, ToolButton7, ToolButton2, ToolButton10})
        w->show();
    setWindowTitle(QStringLiteral("Teklif Formu [") + m_header.firm + QLatin1Char(']'));
    showSaved(*saved);
}

// Ends both saves: the written rows are marked as stored, the totals are refreshed and a new
// baseline is taken, so the form counts as unchanged again.
void Tyeni_teklif_2::showSaved(const SavedOffer &saved)
{
    // Lines left unmarked would be written again by the next save: the
    // record is shown again as stored instead.
    if (!m_lines.markStored(saved.lines)) {
        reload();
        return;
    }
    m_lines.dataset()->first();
    recalcTotals();
    snapshot();
}

// Saves changes to a stored offer or order. F2 reaches this even when the button is hidden, so the
// lock, the mode and the right are all tested here.
void Tyeni_teklif_2::ToolButton6Click()
{
    // A locked record stays as it was stored.
    if (m_locked || RTYPE_ != EDIT__)
        return;
    const ModuleRights &rights = moduleRights();
    if (!rights.Updx) {
        prompt::messageBox(kCaution, QStringLiteral("\r\nKayıt değiştirme yetkiniz yok !"), prompt::Icon::Warning);
        return;
    }
    OfferChanges changes{.kind = kind(), .header = {}, .lines = {}};
    if (!prepare(EDIT__, QStringLiteral("\r\n") + GroupBox4->title() + QStringLiteral(" kayıt edilemedi!"),
                 changes.header, changes.lines))
        return;
    // A failed save may mean that another window has closed the record in the meantime;
    // showIfLocked finds that out and shows it so.
    const std::optional<SavedOffer> saved = saveChanges(changes);
    if (!saved) {
        showIfLocked();
        return;
    }
    // Must come before showSaved, whose snapshot is built on m_header.
    m_header = changes.header;
    showSaved(*saved);
}

// Throws away everything typed since the last save, so it asks first, with No as the default
// answer.
void Tyeni_teklif_2::ToolButton7Click()
{
    if (RTYPE_ != EDIT__ || !m_lines.isOpen())
        return;
    if (!prompt::question(QStringLiteral("Uyarı"), QStringLiteral("\r\nAktif ") + tablesOf(kind()).title
                                                        + QStringLiteral(" Kaydı Son kayıt işleminden önceki haline "
                                                                         "getirilecek\r\n\r\nDevam edilsin mi?"),
                          prompt::No))
        return;
    reload();
}

// Reads the record again over the window. The row being typed is given up first so that it is not
// posted, the list choices are refilled because showHeader adds one, and tracking stays off until
// all is loaded.
void Tyeni_teklif_2::reload()
{
    m_tracking = false;
    DBGrid1->abandonRow();
    Liste->clear();
    Liste->addItems(listChoices());
    loadRecord();
    m_tracking = true;
    m_lines.setTracking(true);
    recalcTotals();
}

// Called after a write was refused. The window is reloaded only if the stored record turns out to
// be locked; after any other failure the user's typed changes stay on the screen.
void Tyeni_teklif_2::showIfLocked()
{
    Header stored;
    if (m_header.rid >= 0 && loadHeader(kind(), m_header.rid, stored) == Read::Found
        && locked(kind(), stored))
        reload();
}

void Tyeni_teklif_2::ToolButton11Click()
{
    if (RTYPE_ != EDIT__ || m_header.rid < 0)
        return;
    if (!deleteRecord(kind(), m_header)) {
        showIfLocked();
        return;
    }
    // Set before close(), so that the closing form is no longer taken for one with unsaved work.
    m_deleted = true;
    close();
}

// The stored status is shown first, because the click has already changed the check marks. The new
// one appears only after the write succeeded, so the menu and label do not run ahead of the
// record.
void Tyeni_teklif_2::changeStatus(Status status)
{
    showStatus(m_header.status);
    if (RTYPE_ != EDIT__ || m_locked)
        return;
    if (!setStatus(kind(), m_header.rid, status)) {
        showIfLocked();
        return;
    }
    m_header.status = status;
    showStatus(status);
}

void Tyeni_teklif_2::tdrm1Click()
{
    changeStatus(Waiting);
}

void Tyeni_teklif_2::tdrm3Click()
{
    changeStatus(Cancelled);
}

// Finishes an order or converts an offer. An order only changes its status and is locked; an offer
// may first need an account card, and then its header and lines become a new order.
void Tyeni_teklif_2::tdrm2Click()
{
    showStatus(m_header.status);
    if (RTYPE_ != EDIT__ || m_locked)
        return;
    if (kind() == Kind::Order) {
        if (!finishOrder(m_header.rid)) {
            showIfLocked();
            return;
        }
        m_header.status = Closed;
        showStatus(Closed);
        lock();
        return;
    }
    // Whether the firm has a card is found by its account code. The answer shapes the question and
    // decides below whether a card has to be made first.
    const bool hasCard = hasAccountCard(CariNo->text());
    if (!askConversion(hasCard))
        return;
    const QString refusal = firmRefusal(headerFromControls());
    if (!refusal.isEmpty()) {
        prompt::messageBox(kCaution, refusal, prompt::Icon::Warning);
        Edit1->setFocus();
        return;
    }
    Header h = headerFromControls();
    if (!hasCard) {
        // The card is a save of its own: it stays whatever follows.
        contracts::Thizli_yeni_cari_karti result;
        // The new card is offered with the firm as typed here. Its results are copied out in the
        // closing callback, so the card window is not needed after the modal run. An id of -1
        // means no card, and the conversion stops.
        WindowRegistry::instance().runModal(
            keys::Thizli_yeni_cari_karti,
            [&](contracts::Thizli_yeni_cari_karti &card) {
                card.presetCode = CariNo->text();
                card.presetTitle = Edit1->text();
                card.presetAddress1 = Edit4->text();
                card.presetAddress2 = Edit4x->text();
            },
            [&](contracts::Thizli_yeni_cari_karti &card, int) {
                result._cr_id = card._cr_id;
                result._cr_kd = card._cr_kd;
                result._cr_unv = card._cr_unv;
            });
        if (result._cr_id == -1) {
            prompt::messageBox(kCaution, QStringLiteral("\r\nCari kayıt işlemi başarısız !\r\n\r\nİşlem durduruldu."),
                               prompt::Icon::Warning);
            return;
        }
        // h was read before the card existed, so the new account goes into the controls,
        // firmaValue and h alike; otherwise the order would be made for the firm without its card.
        CariNo->setText(result._cr_kd);
        CariNo->setProperty("tag", result._cr_id);
        Edit1->setText(result._cr_unv);
        firmaValue.RID = result._cr_id;
        firmaValue.CARINO = result._cr_kd;
        firmaValue.FIRMA = result._cr_unv;
        h.firm = result._cr_unv;
        h.accountCode = result._cr_kd;
        h.accountId = result._cr_id;
    }
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit4x, Edit9x, Edit9, txtSR})
        e->setText(e->text().trimmed());
    // h was also read before the boxes were trimmed, so it has to be put in order separately.
    tidy(h);
    if (!readList(h.list) || !settleLines(QStringLiteral("\r\nTeklif edilen ürünler listesi kayıt edilemedi!")))
        return;
    const auto lines = m_lines.changedLines(true);
    if (!lines)
        return;
    // A negative result means that no order was made. The offer then stays as it is on the screen,
    // unless the stored one proves to be locked.
    const qint32 order = convertToOrder(h, *lines);
    if (order < 0) {
        showIfLocked();
        return;
    }
    m_lines.dataset()->first();
    // OpenLinked asks both the partner's id and the locked state of m_header, so the status, the
    // link and T2S_ID change together before its button is shown.
    m_header.status = Closed;
    m_header.linked = order;
    T2S_ID = order;
    showStatus(Closed);
    ToolButton9->show();
    lock();
    if (prompt::messageBox(QStringLiteral("Teklif > Sipariş"),
                           QStringLiteral("\r\nTeklif durumu değiştirildi. Sipariş Numarası : ") + QString::number(order)
                               + QStringLiteral("\r\n\r\nOluşturulan Sipariş formuna geçiş yapmak ister misiniz?"),
                           prompt::Icon::Question, prompt::Yes | prompt::No, prompt::Yes)
        == prompt::Yes) {
        // The order opens first and this window closes after it. Answering No leaves the locked
        // offer on the screen, with the button to its order.
        ShowYeniTeklif2(EDIT__, SPARIS__, order, false);
        close();
    }
}

void Tyeni_teklif_2::ToolButton5Click()
{
    if (!lineCommandsAllowed())
        return;
    DBGrid1->commitEditor();
    db::Dataset &d = *m_lines.dataset();
    // A row not yet posted is only given up.
    const bool posted = d.state() != db::Dataset::Insert;
    DBGrid1->abandonRow();
    if (!posted || d.isEmpty()
        || !prompt::question(kCaution, QStringLiteral("\r\nAkif Ürün Listeden GERİ GELMEYECEK şekilde silinecek!"
                                                      "\r\n\r\nDevam Edilsin Mi?"), prompt::No))
        return;
    // A stored line goes from the record at once.
    const qint64 stored = RTYPE_ == NEW__ ? 0 : m_lines.currentStoredLine();
    if (stored > 0 && !deleteLine(kind(), stored, m_header.rid)) {
        showIfLocked();
        return;
    }
    m_lines.removeCurrent();
    recalcTotals();
}

void Tyeni_teklif_2::ToolButton8Click()
{
    if (kind() == Kind::Offer) {
        prompt::messageBox(kCaution, QStringLiteral("\r\nBu bölüm yalnızca SiPARİŞ Formunda kullanılabilir !"),
                           prompt::Icon::Warning);
        return;
    }
    ShowTeslimatlar(RID_);
}

// For an offer both the link and the lock are needed before there is an order to open. In either
// direction the partner is read first, so a record that no longer exists gives a message and not
// an empty editor.
void Tyeni_teklif_2::OpenLinked(TRECTYPE mode)
{
    Header linked;
    if (kind() == Kind::Offer) {
        if (T2S_ID == -1 || !locked(kind(), m_header)) {
            prompt::messageBox(kCaution, QStringLiteral("\r\nAktif Teklif Sipariş'e dönüştürülmemiş !"),
                               prompt::Icon::Warning);
            return;
        }
        if (loadHeader(Kind::Order, T2S_ID, linked) != Read::Found) {
            prompt::messageBox(QStringLiteral("Başarısız"), QStringLiteral("\r\nSipariş kaydı bulunmadı !"),
                               prompt::Icon::Warning);
            return;
        }
        ShowYeniTeklif2(mode, SPARIS__, T2S_ID, false);
        return;
    }
    if (loadHeader(Kind::Offer, T2S_ID, linked) != Read::Found) {
        prompt::messageBox(QStringLiteral("Başarısız"), QStringLiteral("\r\nTeklif kaydı bulunmadı !"),
                           prompt::Icon::Warning);
        return;
    }
    ShowYeniTeklif2(mode, TEKLIF__, T2S_ID, false);
}

void Tyeni_teklif_2::ToolButton10Click()
{
    // Its right is the offer's or the order's, which the rights table cannot
    // name: the command tells its own refusal.
    if (!moduleRights().Repx) {
        sayNotAllowed();
        return;
    }
    if (!m_lines.isOpen())
        return;
    if (RTYPE_ == NEW__) {
        prompt::messageBox(kCaution, QStringLiteral("\r\nKayıt yapılmış formlar yazıcıya gönderilebilir !"),
                           prompt::Icon::Warning);
        return;
    }
    // The printout is filled from the controls, so they must agree with the stored record;
    // otherwise the paper would show values nobody saved.
    if (!TeklifUnchanged()) {
        prompt::messageBox(QStringLiteral("Uyarı"),
                           QStringLiteral("\r\nAktif Formda değişiklikler yapılmış. \r\n\r\nLütfen Değişiklikleri kayıt "
                                          "ediniz!"),
                           prompt::Icon::Warning);
        return;
    }
    OfferPrintout p;
    p.order = kind() == Kind::Order;
    p.firm = Edit1->text();
    p.contact = Edit2->text();
    p.contactTitle = Edit3->text();
    p.address = Edit4->text() + QLatin1Char(' ') + Edit4x->text();
    p.phone = Edit5->text();
    p.fax = Edit6->text();
    // A checked box means no date, and the date box still holds some day then, so dashes are
    // printed in its place.
    p.recordDate = chk1->isChecked() ? QStringLiteral("---") : DateTimePicker1->text();
    p.endDate = chk2->isChecked() ? QStringLiteral("---") : DateTimePicker2->text();
    p.deadline = chk3->isChecked() ? QStringLiteral("---") : DateTimePicker3->text();
    p.number = lblNo->text() + QStringLiteral("  ") + txtSR->text();
    p.description = Memo1->text();
    p.paymentTerm = ComboBox1->currentText();
    p.deliveryPlace = Edit9x->text();
    p.tolerance = Edit8->text();
    p.partialShipment = Edit9->text();
    p.freight = Edit10->currentText();
    p.list = Liste->currentText();
    p.currency = PT->currentText();
    p.vatRate = Edit11->text();
    // The totals go over by position and as shown in the boxes, so the printed figures match the
    // screen. Their order must stay the one printOffer reads.
    p.totals = {Toplam->text(), Iskonto->text(), KdvTutar->text(), NetToplam->text(), GenelToplam->text(),
                CurrencyEdit3->text(), Bakiye->text()};
    printOffer(p, m_lines, this);
}

void Tyeni_teklif_2::StokSecClick()
{
    if (!lineCommandsAllowed())
        return;
    db::Dataset &d = *m_lines.dataset();
    DBGrid1->commitEditor();
    // A row left open must be settled before a new one is appended. It is kept when it has both a
    // code and a name, and otherwise given up.
    if (d.state() != db::Dataset::Browse) {
        if (!d.value(QStringLiteral("STOK_KODU")).toString().trimmed().isEmpty()
            && !d.value(QStringLiteral("CINSI")).toString().trimmed().isEmpty())
            d.post();
        else
            d.cancel();
    }
    WindowRegistry &reg = WindowRegistry::instance();
    contracts::Tstok_sorgulama_listesi *picker = reg.autoCreated(keys::Tstok_sorgulama_listesi);
    if (!picker) {
        reg.reportNotAvailable(keys::Tstok_sorgulama_listesi);
        return;
    }
    // The picker is a shared, kept window: its currency is fixed to the record's for this choice,
    // and the box is released again right after the modal run for its other uses.
    picker->setDrp_pt(currency());
    picker->setDrp_ptEnabled(false);
    reg.runKeptModal(WindowRegistry::widgetOf(picker));
    picker->setDrp_ptEnabled(true);
    if (!picker->StokSecimDrm) {
        d.cancel();
        return;
    }
    // The row is made only after something was picked, so leaving the picker adds no empty line.
    // The cursor then goes to the quantity, the next thing to type.
    if (!DBGrid1->appendRow())
        return;
    fillPicked(m_lines, picker->stokvalues, currency(), picker->stokvalues.DEPO_ID);
    DBGrid1->focusField(QStringLiteral("MIKTAR"));
}

void Tyeni_teklif_2::ReceteSecClick()
{
    if (!lineCommandsAllowed() || !DBGrid1->settleRow())
        return;
    WindowRegistry &reg = WindowRegistry::instance();
    contracts::TreceteTanimlari *recipes = reg.onDemand(keys::TreceteTanimlari);
    if (!recipes)
        return;
    QWidget *w = WindowRegistry::widgetOf(recipes);
    // The recipe window is kept and may be open for ordinary work; it is closed first so that it
    // can run modally as a chooser.
    w->close();
    recipes->rsec = true;
    // Reset before the run, so a choice confirmed on an earlier occasion is not taken again. rsec
    // goes back to false afterwards, so the window opens normally next time.
    recipes->drm = false;
    reg.runKeptModal(w);
    recipes->rsec = false;
    if (recipes->drm) {
        // The rows are all worked out before any is inserted, so a recipe that cannot be resolved
        // leaves the list as it was.
        if (const auto rows = recipeLines(m_lines, recipes->_receteID, recipes->_miktar, recipes->_depo_id, currency()))
            m_lines.insertRows(*rows);
    }
    recalcTotals();
}

void Tyeni_teklif_2::StokBulClick()
{
    if (!lineCommandsAllowed())
        return;
    SearchPanel->open();
}

// Defines a card for an unknown code in a modal window. DURUM is cleared beforehand and tells
// whether a card was made. The code is read back from the window, since the user may have changed
// it there, and true needs the row to be filled as well.
bool Tyeni_teklif_2::defineStock(const QString &code)
{
    WindowRegistry &reg = WindowRegistry::instance();
    auto *card = reg.onDemand(keys::Thareketten_stok_tanimlama);
    if (!card)
        return false;
    card->paramx = QStringLiteral("N");
    card->DURUM = false;
    card->setInputText(QStringLiteral("DBEdit1"), code);
    reg.runKeptModal(WindowRegistry::widgetOf(card));
    return card->DURUM && fillFromCode(m_lines, card->inputText(QStringLiteral("DBEdit1")), currency());
}

void Tyeni_teklif_2::StokBilgiClick()
{
    if (!m_lines.isOpen() || m_lines.dataset()->isEmpty())
        return;
    const QString code = m_lines.dataset()->value(QStringLiteral("STOK_KODU")).toString();
    // Exactly one card must carry the code; with none or several there is no single card to show.
    // The command changes no line, so it also works in look mode and on a locked record.
    if (cardsWithCode(code) != 1) {
        prompt::messageDlg(QStringLiteral("\r\nStok Kartı bulunamadı !"), prompt::DlgType::Warning);
        return;
    }
    WindowRegistry &reg = WindowRegistry::instance();
    if (auto *card = reg.onDemand(keys::Thareketten_stok_tanimlama)) {
        card->paramx = QStringLiteral("G");
        card->ISLEM_GORECEK_STOK_KODU = code;
        reg.runKeptModal(WindowRegistry::widgetOf(card));
    }
}

void Tyeni_teklif_2::closeEvent(QCloseEvent *event)
{
    if (m_lines.isOpen() && !m_deleted) {
        if (RTYPE_ != LOOK__ && !m_locked) {
            // The stored options are read first and only the panel's choices replaced, so the
            // other editor options are written back unchanged.
            invoices::EditorKeys options = invoices::readEditorKeys();
            SearchPanel->takeChoices(options);
            invoices::writeEditorKeys(options);
        }
        gridLayouts().save(DBGrid1, QStringLiteral("TeklifDetay"));
    }
    // An open row is cancelled before the line table is dropped. After the drop isOpen is false,
    // so the form no longer counts as holding unsaved work.
    if (m_lines.isOpen())
        m_lines.dataset()->cancel();
    m_lines.drop();
    event->accept();
}

void Tyeni_teklif_2::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
}
