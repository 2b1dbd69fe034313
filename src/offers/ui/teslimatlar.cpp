/*
 * Shows what has been delivered of one order, records and deletes deliveries, and passes delivered
 * rows to an invoice. ShowTeslimatlar() sets MRID, and LoadRecord__() reads the order's header and
 * three lists by it; after a write the window loads them again. Delivering one line goes through
 * Tteslim_miktar, which only collects and checks the values, while the window does the writing
 * through the offers functions. The enabled state of PageControl1 doubles as a busy flag: while it
 * is off, loading, delivering and deleting return at once.
 */
#include "offers/ui/teslimatlar.h"

#include "core/contracts/fatura.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/line_arithmetic.h"
#include "core/ui/amount_box.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/document_editors.h"
#include "core/ui/date_box.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "core/yeni_teklif_ac.h"
#include "invoices/invoice_save.h"
#include "offers/deliveries.h"
#include "offers/ui/offer_widgets.h"
#include "platform/datetime.h"
#include "platform/db/change_notice.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QList<GridColumnLayout> kLineColumns = {
    {QStringLiteral("STOK_KODU"), 12, QStringLiteral("Stok No"), {}},
    {QStringLiteral("CINSI"), 30, QStringLiteral("Cinsi"), {}},
    {QStringLiteral("MIKTAR"), 9, QStringLiteral("Miktar"), {}},
    {QStringLiteral("BIRIM"), 7, QStringLiteral("Birim"), {}},
    {QStringLiteral("BIRIM_FIY"), 10, QStringLiteral("Birim Fiyat"), {}},
    {QStringLiteral("ISK_OR"), 8, QStringLiteral("İskonto\nOranı"), {}},
    {QStringLiteral("NET_FIY"), 10, QStringLiteral("Net Fiyat"), {}},
    {QStringLiteral("TUTAR"), 11, QStringLiteral("Tutar"), {}},
    {QStringLiteral("GRUPADI"), 12, QStringLiteral("Depo"), {}},
};
// The fields of this list carry an x in front, which AktifUrunTeslimati() has to allow for when it
// reads a row.
const QList<GridColumnLayout> kRestColumns = {
    {QStringLiteral("xURID"), 6, QStringLiteral("Ref.\nNo"), {}},
    {QStringLiteral("xSTOK_KODU"), 12, QStringLiteral("Stok No"), {}},
    {QStringLiteral("xCINSI"), 30, QStringLiteral("Cinsi"), {}},
    {QStringLiteral("xMIKTAR"), 10, QStringLiteral("Spariş Miktarı"), {}},
    {QStringLiteral("xTESLIM_MIK"), 10, QStringLiteral("Teslim\nEdilen Miktar"), {}},
    {QStringLiteral("xTEDMIK"), 10, QStringLiteral("Kalan Miktar"), {}},
};
// The net price is NET_FIYAT here but NET_FIY in the order lines, so the two column lists cannot
// be shared.
const QList<GridColumnLayout> kDeliveryColumns = {
    {QStringLiteral("RECST"), 6, QStringLiteral("Bağıntı"), {}},
    {QStringLiteral("TARIH"), 10, QStringLiteral("İşl.Tarihi"), {}},
    {QStringLiteral("STOK_KODU"), 12, QStringLiteral("Stok No"), {}},
    {QStringLiteral("CINSI"), 30, QStringLiteral("Cinsi"), {}},
    {QStringLiteral("BIRIM"), 7, QStringLiteral("Birim"), {}},
    {QStringLiteral("MIKTAR"), 9, QStringLiteral("Miktar"), {}},
    {QStringLiteral("NET_FIYAT"), 10, QStringLiteral("Net Fiyat"), {}},
    {QStringLiteral("TUTAR"), 11, QStringLiteral("Tutar"), {}},
    {QStringLiteral("GRUPADI"), 12, QStringLiteral("Depo"), {}},
};

WindowRegistry &reg() { return WindowRegistry::instance(); }

// A list grid named for its stored layout.
QTableView *namedGrid(QWidget *parent, const QString &name, db::Dataset *d)
{
    QTableView *grid = listGrid(parent, d);
    // Replaces the "DBGrid1" that listGrid() sets. One window holds three grids here, and layouts
    // saved under a common name would overwrite each other.
    grid->setObjectName(name);
    return grid;
}

QLineEdit *readOnly(QWidget *parent, const char *name)
{
    QLineEdit *e = namedEdit(parent, name, 0);
    e->setReadOnly(true);
    // Tab passes over the box, but a click still gives it focus so that its text can be selected
    // and copied.
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

} // namespace

// --- Tteslim_miktar ------------------------------------------------------------

Tteslim_miktar::Tteslim_miktar(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("teslim_miktar"));
    setWindowTitle(QStringLiteral("Miktarı Giriniz"));
    UrunAdi = readOnly(this, "UrunAdi");
    IslemTarihi = namedDateBox(this, QStringLiteral("IslemTarihi"), requiredDate(QStringLiteral("İşlem Tarihi")));
    const auto amount = [this](const QString &name, const AmountRule &rule) {
        auto *box = new AmountBox(rule, this);
        box->setObjectName(name);
        return box;
    };
    // Price and quantity take four decimals and must be filled in; the amount worked out from them
    // takes two.
    NetFiyat = amount(QStringLiteral("NetFiyat"), {.caption = QStringLiteral("Net Fiyat"), .decimals = 4,
                                                   .emptyAllowed = false});
    Miktari = amount(QStringLiteral("Miktari"), {.caption = QStringLiteral("Miktarı"), .decimals = 4,
                                                 .emptyAllowed = false});
    Tutar = amount(QStringLiteral("Tutar"), {.caption = QStringLiteral("Tutar"), .decimals = 2});
    // The amount is only ever computed, so it can be neither typed into nor reached by Tab.
    Tutar->setReadOnly(true);
    Tutar->setFocusPolicy(Qt::NoFocus);
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Tamam->setToolTip(QStringLiteral("F2: Kaydet"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    Vazgec->setToolTip(QStringLiteral("F12: Vazgeç"));
    // Push buttons in a QDialog are auto-default, so Enter in a box would press one of them. Here
    // Enter moves on to the next control instead.
    for (QPushButton *b : {Tamam, Vazgec})
        b->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Ürün Adı"), UrunAdi);
    form->addRow(QStringLiteral("İşlem Tarihi"), IslemTarihi);
    form->addRow(QStringLiteral("Net Fiyat"), NetFiyat);
    form->addRow(QStringLiteral("Miktarı"), Miktari);
    form->addRow(QStringLiteral("Tutar"), Tutar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({Tamam, Vazgec}));
    setTabOrder(IslemTarihi, NetFiyat);
    setTabOrder(NetFiyat, Miktari);
    setTabOrder(Miktari, Tamam);
    setTabOrder(Tamam, Vazgec);

    // textChanged also fires when code sets the text, so the amount follows the prefilled values
    // as well as the typed ones.
    connect(NetFiyat, &QLineEdit::textChanged, this, &Tteslim_miktar::recompute);
    connect(Miktari, &QLineEdit::textChanged, this, &Tteslim_miktar::recompute);
    connect(Tamam, &QPushButton::clicked, this, &Tteslim_miktar::TamamClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, &Tteslim_miktar::TamamClick);
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    new TypedWork(this);
}

void Tteslim_miktar::showEvent(QShowEvent *event)
{
    // Focus starts at the quantity, although the date comes first in the Tab order.
    QDialog::showEvent(event);
    // Typing replaces the rest offered.
    Miktari->setFocus();
    Miktari->selectAll();
}

// An empty box counts as zero here. deliveryAmount() may return no value, and that is handed on to
// the amount box as it is; the message about it waits for TamamClick().
void Tteslim_miktar::recompute()
{
    Tutar->setAmount(offers::deliveryAmount(NetFiyat->amount().value_or(Money()), Miktari->amount().value_or(Money())));
}

// Each box is checked in turn and the first that refuses ends the attempt. Every early return
// leaves the dialog open with fdrm untouched.
void Tteslim_miktar::TamamClick()
{
    if (!IslemTarihi->accept() || !NetFiyat->accept() || !Miktari->accept())
        return;
    const Money quantity = Miktari->amount().value_or(Money());
    if (quantity.isZero())
        return;
    recompute();
    // Worked out again as an optional, because the missing value that stands for a too large
    // result must be told apart from a real amount.
    const std::optional<Money> amount = offers::deliveryAmount(NetFiyat->amount().value_or(Money()), quantity);
    if (!amount) {
        prompt::messageDlg(lines::tooLargeMessage(QStringLiteral("Miktarı")), prompt::DlgType::Warning);
        Miktari->setFocus();
        return;
    }
    if (amount->isZero())
        return;
    // The caller tests this flag after exec() and ignores the dialog's result code, so it has to
    // be set on the one path that accepts.
    fdrm = true;
    accept();
}

// --- Tteslimatlar ---------------------------------------------------------------

Tteslimatlar::Tteslimatlar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("teslimatlar"));
    setWindowTitle(QStringLiteral("Teslimat Takibi"));
    // The three datasets come from the data module; this window opens and closes them but does not
    // delete them.
    SQL_SIPLIS = DATALAR->ds(QStringLiteral("SQL_SIPLIS"));
    SQLDNM = DATALAR->ds(QStringLiteral("SQLDNM"));
    TTESLIM = DATALAR->ds(QStringLiteral("TTESLIM"));

    auto *bar = new QToolBar(this);
    const auto button = [this, bar](const char *name, const QString &text) {
        QToolButton *b = addTool(this, bar, name, text, QString());
        // Clicking a tool button leaves the focus in the grid.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    Yenile = button("Yenile", QStringLiteral("Yenile"));
    SiparisFormu = button("SiparisFormu", QStringLiteral("Spariş Formu"));
    auto *orderMenu = new QMenu(SiparisFormu);
    orderMenu->addAction(QStringLiteral("İncele"), this, [this] { SiparisAc(LOOK__); });
    orderMenu->addAction(QStringLiteral("Düzenle"), this, [this] { SiparisAc(EDIT__); });
    SiparisFormu->setMenu(orderMenu);
    // The button has no action of its own: a press opens the menu at once.
    SiparisFormu->setPopupMode(QToolButton::InstantPopup);
    UrunTeslimati = button("UrunTeslimati", QStringLiteral("Ürün Teslimatı"));
    auto *deliverMenu = new QMenu(UrunTeslimati);
    // The text after the tab is only displayed in the menu's shortcut column. The keys themselves
    // work through the QShortcut objects made further down.
    deliverMenu->addAction(QStringLiteral("Aktif Ürün Teslimatı\tF2"), this, &Tteslimatlar::AktifUrunTeslimati);
    deliverMenu->addAction(QStringLiteral("Tüm Ürünleri Teslimet\tF3"), this, &Tteslimatlar::TumUrunleriTeslimet);
    UrunTeslimati->setMenu(deliverMenu);
    UrunTeslimati->setPopupMode(QToolButton::InstantPopup);
    TeslimSil = button("TeslimSil", QStringLiteral("Teslim Edilmiş Ürünü Sil"));
    Kapat = button("Kapat", QStringLiteral("Kapat"));

    UstBilgi = new QGroupBox(this);
    Firma = readOnly(this, "Firma");
    Ilgili = readOnly(this, "Ilgili");
    Unvan = readOnly(this, "Unvan");
    Adres = readOnly(this, "Adres");
    Adres2 = readOnly(this, "Adres2");
    Telefon = readOnly(this, "Telefon");
    Faks = readOnly(this, "Faks");
    Aciklama = readOnly(this, "Aciklama");
    lblPT = new QLabel(this);
    lblNo = new QLabel(this);
    lblNo->setObjectName(QStringLiteral("lblNo"));
    lblNo->setToolTip(QStringLiteral("Teklif No - Spariş No"));
    auto *head = new QGridLayout(UstBilgi);
    // Each c stands for a pair of grid columns, caption then field: c = 1 puts the caption in
    // column 2 and the field in column 3. That is why lblPT and lblNo, placed directly in columns
    // 1 and 3, line up under the fields.
    const auto row = [head](int r, int c, const QString &caption, QWidget *w) {
        head->addWidget(new QLabel(caption), r, c * 2);
        head->addWidget(w, r, c * 2 + 1);
    };
    row(0, 0, QStringLiteral("Firma"), Firma);
    row(1, 0, QStringLiteral("İlgili"), Ilgili);
    row(2, 0, QStringLiteral("Ünvanı"), Unvan);
    row(3, 0, QStringLiteral("Açıklama"), Aciklama);
    row(0, 1, QStringLiteral("Adres"), Adres);
    row(1, 1, QStringLiteral(""), Adres2);
    row(2, 1, QStringLiteral("Telefon"), Telefon);
    row(3, 1, QStringLiteral("Faks"), Faks);
    head->addWidget(lblPT, 4, 1);
    head->addWidget(lblNo, 4, 3);

    PageControl1 = new QTabWidget(this);
    GridSiparis = namedGrid(this, QStringLiteral("GridSiparis"), SQL_SIPLIS);
    GridKalan = namedGrid(this, QStringLiteral("GridKalan"), SQLDNM);
    GridKalan->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, so it is the viewport that maps it to the
    // screen. The menu is the tool button's own, shared.
    connect(GridKalan, &QWidget::customContextMenuRequested, this,
            [this, deliverMenu](const QPoint &at) { deliverMenu->popup(GridKalan->viewport()->mapToGlobal(at)); });
    // The order of the tabs matters: AktifUrunTeslimati() takes index 1 to be the list of rests.
    PageControl1->addTab(GridSiparis, QStringLiteral("Spariş Edilen Ürünler"));
    PageControl1->addTab(GridKalan, QStringLiteral("Teslim Edilecek Ürünler ve Miktarları"));

    auto *delivered = new QGroupBox(QStringLiteral(" Teslim Edilen Ürünler "), this);
    GridTeslim = namedGrid(delivered, QStringLiteral("GridTeslim"), TTESLIM);
    // Both invoice buttons need several rows selectable: one reads the rows marked by the user,
    // the other calls selectAll().
    GridTeslim->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *deliveredLayout = new QVBoxLayout(delivered);
    deliveredLayout->addWidget(GridTeslim);

    auto *toInvoice = new QGroupBox(QStringLiteral(" Fatura / İrsaliye Dönüşümü "), this);
    TumunuAktar = new QPushButton(QStringLiteral("Tüm Teslim Edilmiş Ürünleri Faturaya Aktar"), toInvoice);
    TumunuAktar->setObjectName(QStringLiteral("TumunuAktar"));
    SecilenleriAktar = new QPushButton(QStringLiteral("Seçtiğim Ürünleri Faturaya Aktar"), toInvoice);
    SecilenleriAktar->setObjectName(QStringLiteral("SecilenleriAktar"));
    auto *invoiceLayout = new QHBoxLayout(toInvoice);
    invoiceLayout->addWidget(TumunuAktar);
    invoiceLayout->addWidget(SecilenleriAktar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(UstBilgi);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(delivered, 1);
    layout->addWidget(toInvoice);

    connect(Yenile, &QToolButton::clicked, this, &Tteslimatlar::LoadRecord__);
    connect(TeslimSil, &QToolButton::clicked, this, &Tteslimatlar::TeslimSilClick);
    connect(Kapat, &QToolButton::clicked, this, &QWidget::close);
    connect(TumunuAktar, &QPushButton::clicked, this, [this] { FaturayaAktar(true); });
    connect(SecilenleriAktar, &QPushButton::clicked, this, [this] { FaturayaAktar(false); });
    // Both grids use one handler, which finds out from the current tab which list was meant.
    connect(GridSiparis, &QAbstractItemView::doubleClicked, this, &Tteslimatlar::AktifUrunTeslimati);
    connect(GridKalan, &QAbstractItemView::doubleClicked, this, &Tteslimatlar::AktifUrunTeslimati);
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this,
            &Tteslimatlar::AktifUrunTeslimati);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            &Tteslimatlar::TumUrunleriTeslimet);
    new WindowKeys(this, F12Key::Closes);
    // An invoice saved or deleted elsewhere changes the deliveries' link.
    connect(&db::changeNotifier(), &db::ChangeNotifier::committed, this, [this](const db::Changes &c) {
        // A hidden window skips the notice, since it loads anyway when shown. A notice that
        // arrives while TumUrunleriTeslimet() is writing is dropped inside LoadRecord__(), because
        // the tabs are disabled then.
        if (isVisible() && (c.wrote(QStringLiteral("DTeslim")) || c.wrote(QStringLiteral("DSparis"))
                            || c.wrote(QStringLiteral("MSparis"))))
            LoadRecord__();
    });
    resize(900, 640);
}

// Qt also reports a widget as disabled when its parent is, so disabling the whole window blocks
// these actions too.
bool Tteslimatlar::linesEnabled() const
{
    return PageControl1->isEnabled();
}

void Tteslimatlar::showEvent(QShowEvent *event)
{
    for (QTableView *grid : {GridSiparis, GridKalan, GridTeslim})
        applyGridSettings(grid);
    // Loading at each show is what lets ShowTeslimatlar() merely set MRID for a hidden window.
    LoadRecord__();
    QWidget::showEvent(event);
}

void Tteslimatlar::closeEvent(QCloseEvent *event)
{
    // The window may be shown again after closing. If the tabs stayed disabled, LoadRecord__()
    // would return early and the next order would not be read.
    PageControl1->setEnabled(true);
    // Saved under the same object names that LoadRecord__() passes to layoutColumns().
    for (QTableView *grid : {GridSiparis, GridKalan, GridTeslim})
        gridLayouts().save(grid, grid->objectName());
    SQLDNM->close();
    TTESLIM->close();
    SQL_SIPLIS->close();
    QWidget::closeEvent(event);
}

void Tteslimatlar::LoadRecord__()
{
    if (!linesEnabled())
        return;
    // Starts from an empty header so that nothing of a previously shown order remains. If the read
    // fails, the order's id is still filled in.
    m_order = offers::Header();
    if (offers::loadHeader(offers::Kind::Order, MRID, m_order) != offers::Read::Found)
        m_order.rid = MRID;
    UstBilgi->setTitle(QStringLiteral(" Sipariş Üst Bilgileri ( Cari No : ") + m_order.accountCode
                       + QStringLiteral(" )"));
    Firma->setText(m_order.firm);
    Ilgili->setText(m_order.contact);
    Unvan->setText(m_order.contactTitle);
    Adres->setText(m_order.address);
    Adres2->setText(m_order.address2);
    Telefon->setText(m_order.phone);
    Faks->setText(m_order.fax);
    Aciklama->setText(m_order.description);
    lblPT->setText(QStringLiteral("PT: ") + GetParaTuruAdi(qint16(m_order.currency)));
    lblNo->setText(offers::orderNumberText(m_order));
    // All three queries take the order's id, but the deliveries call the parameter MRID and the
    // two line lists call it ID.
    const struct {
        db::Dataset *d;
        const char *param;
        QTableView *grid;
        const QList<GridColumnLayout> &columns;
    } lists[] = {{TTESLIM, "MRID", GridTeslim, kDeliveryColumns},
                 {SQL_SIPLIS, "ID", GridSiparis, kLineColumns},
                 {SQLDNM, "ID", GridKalan, kRestColumns}};
    for (const auto &l : lists) {
        // The row is remembered by position, not by record, and restored only if it still exists.
        // With 5 rows and the last one current, row is 4; after a delete count() is 4, the test 4
        // < 4 fails, and the row stays where open() put it.
        const int row = l.d->isOpen() ? l.d->currentRow() : 0;
        l.d->close();
        l.d->setParam(QLatin1String(l.param), MRID);
        l.d->open();
        layoutColumns(l.grid, l.columns, l.grid->objectName());
        if (row > 0 && row < l.d->count())
            l.d->setCurrentRow(row);
    }
}

// Delivers the current line of whichever tab is in front: checks the right to do so, asks for
// date, price and quantity, has the quantity confirmed, then writes. A stop at any step leaves the
// database as it was.
void Tteslimatlar::AktifUrunTeslimati()
{
    if (!linesEnabled())
        return;
    const bool rests = PageControl1->currentIndex() == 1;
    db::Dataset *d = rests ? SQLDNM : SQL_SIPLIS;
    if (d->isEmpty())
        return;
    if (!offers::mayDeliver())
        return;
    // The prefix turns CINSI into xCINSI for the list of rests. The line's id does not follow that
    // pattern: it is xURID there and RID in the order lines.
    const QString x = rests ? QStringLiteral("x") : QString();
    const qint32 line = d->value(rests ? QStringLiteral("xURID") : QStringLiteral("RID")).toInt();
    const QString name = d->value(x + QStringLiteral("CINSI")).toString();
    const QString item = d->value(x + QStringLiteral("STOK_KODU")).toString().trimmed() + QLatin1Char(' ') + name.trimmed();
    // The open quantity and price are asked for by line id and not read from the grid, so both
    // tabs offer the same values.
    const std::optional<offers::LineRest> rest = offers::lineRest(MRID, line);
    if (!rest)
        return;
    // The dialog is a local object, so its boxes can still be read after exec() returns.
    Tteslim_miktar dialog;
    dialog.UrunAdi->setText(name);
    dialog.NetFiyat->setAmount(rest->price);
    dialog.Miktari->setAmount(rest->rest);
    dialog.IslemTarihi->setDate(Clock::today());
    dialog.uID = line;
    dialog.mrID = MRID;
    dialog.exec();
    if (!dialog.fdrm)
        return;
    const offers::Delivery delivery{MRID, line, dialog.IslemTarihi->date(), dialog.Miktari->amount().value_or(Money()),
                                    dialog.NetFiyat->amount().value_or(Money()), item};
    // The typed quantity is weighed against the rest that was offered; a refusal ends here, before
    // anything is written.
    if (!offers::confirmQuantity(delivery.quantity, rest->rest))
        return;
    busyWindow()->showCaption(QStringLiteral("Kayıt ekleniyor..."));
    // The busy window is hidden before the result is looked at, so it goes away after a failed
    // write as well.
    const bool written = offers::addDelivery(delivery, rest->rest);
    busyWindow()->hide();
    if (written)
        LoadRecord__();
}

// The question comes last in the condition, so nobody is asked when the order has no lines or work
// is already under way.
void Tteslimatlar::TumUrunleriTeslimet()
{
    if (!linesEnabled() || SQL_SIPLIS->isEmpty() || !offers::confirmDeliverAll())
        return;
    busyWindow()->showCaption(QStringLiteral("işlem Yapılıyor. Lütfen bekleyiniz..."));
    // Disabling the tabs blocks F2, F3 and reloads while the deliveries are written. They must be
    // enabled again before LoadRecord__(), which would otherwise return without reading.
    PageControl1->setEnabled(false);
    offers::deliverAll(MRID, Clock::today());
    PageControl1->setEnabled(true);
    busyWindow()->hide();
    LoadRecord__();
}

void Tteslimatlar::TeslimSilClick()
{
    if (!linesEnabled() || TTESLIM->isEmpty())
        return;
    // The id is taken before the question is put, so a reload while it is open cannot switch the
    // delete to another row.
    const qint32 delivery = TTESLIM->value(QStringLiteral("RID")).toInt();
    if (!offers::confirmDelete(delivery))
        return;
    busyWindow()->showCaption(QStringLiteral("Kayıt siliniyor..."));
    // Keeps a second click from starting another delete before the lists are fresh.
    TeslimSil->setEnabled(false);
    // A refused delete reloads too: it shows the invoice that took the row.
    offers::removeDelivery(delivery);
    LoadRecord__();
    TeslimSil->setEnabled(true);
    busyWindow()->hide();
}

void Tteslimatlar::FaturayaAktar(bool all)
{
    if (TTESLIM->isEmpty())
        return;
    // Taking everything is done by selecting everything, so both buttons share the loop below and
    // the user sees which rows go.
    if (all)
        GridTeslim->selectAll();
    QList<qint32> selected;
    QHash<qint32, QString> shown;
    // selectedRows() counts only fully selected rows, which the grid's row-wise selection
    // provides. The index's row serves as the dataset's row number, and shown pairs each id with a
    // name made from date, stock code and item name.
    for (const QModelIndex &i : GridTeslim->selectionModel()->selectedRows()) {
        const qint32 rid = TTESLIM->value(i.row(), QStringLiteral("RID")).toInt();
        selected << rid;
        shown.insert(rid, invoices::deliveryName(TTESLIM->value(i.row(), QStringLiteral("TARIH")).toDate(),
                                                 TTESLIM->value(i.row(), QStringLiteral("STOK_KODU")).toString(),
                                                 TTESLIM->value(i.row(), QStringLiteral("CINSI")).toString()));
    }
    // With no rows marked, an empty list goes in and this call decides what happens. No result
    // ends the matter before an invoice editor is fetched.
    const auto lines = offers::deliveriesForInvoice(m_order, selected, shown);
    if (!lines)
        return;
    contracts::BelgeDuzenleyici *editor = document_editors::forUse(keys::Tcari_fatura_detay);
    if (!editor)
        return;
    // The editor has to be made ready before sip2Fat() gives it the lines. This method itself
    // writes nothing to the deliveries.
    document_editors::readyForHandOver(editor);
    editor->sip2Fat(*lines);
}

// The header is read only to find out whether the order still exists; the editor is then given the
// id, not the record.
void Tteslimatlar::SiparisAc(TRECTYPE mode)
{
    offers::Header h;
    if (offers::loadHeader(offers::Kind::Order, MRID, h) != offers::Read::Found) {
        prompt::messageBox(QStringLiteral("Başarısız"), QStringLiteral("\r\nSipariş kaydı bulunmadı !"),
                           prompt::Icon::Warning);
        return;
    }
    ShowYeniTeklif2(mode, SPARIS__, MRID, false);
}

// MRID is set before anything is read, because both the direct reload and the one in showEvent()
// work from it. A window already open on another order is switched to this one.
void ShowTeslimatlar(qint32 order)
{
    contracts::Tteslimatlar *c = reg().onDemand(keys::Tteslimatlar);
    if (!c)
        return;
    c->MRID = order;
    QWidget *w = WindowRegistry::widgetOf(c);
    // A shown window reads the order again; a hidden one reads it as it shows.
    if (w->isVisible())
        c->LoadRecord__();
    WindowRegistry::bringForward(w);
}
