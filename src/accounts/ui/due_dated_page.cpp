// The statement's due-dated page; see due_dated_page.h.
#include "accounts/ui/due_dated_page.h"

#include "accounts/term_record.h"
#include "core/contracts/cari.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/dataset_grid.h"
#include "core/window_registry.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

WindowRegistry &reg() { return WindowRegistry::instance(); }

// The number of each item is stored as its data, and filter() reads that data, not the text or the
// index, so captions can change while the page runs without altering what is asked for.
QComboBox *combo(QWidget *parent, const char *name, const QList<std::pair<QString, int>> &items)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    for (const auto &[text, value] : items)
        c->addItem(text, value);
    return c;
}

QTableView *grid(QWidget *parent, const char *name)
{
    auto *g = new QTableView(parent);
    g->setObjectName(QLatin1String(name));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

// The two grids load their layouts under separate section names.
const QString kOpenSection = QStringLiteral("VadeliIslemlerCariOzetListesi1");
const QString kPaidSection = QStringLiteral("KapaliIslemlerCariOzetListesi1");

} // namespace

// Builds both grids at once and shows one of them, so switching the list kind is a matter of
// visibility. The four filter boxes end in compute(), which reads them through filter(); the
// actions take their record from the current row of the dataset, not from the grid.
DueDatedPage::DueDatedPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vadeli"));
    // Currency n sits at index n - 1, which setAccount() relies on when it sets the index from the
    // settings; -1 stands for all currencies.
    drp_pt = combo(this, "drp_pt",
                   {{GetParaTuruAdi(1), 1}, {GetParaTuruAdi(2), 2}, {GetParaTuruAdi(3), 3},
                    {QStringLiteral("<Tümü>"), -1}});
    drp_hareket = combo(this, "drp_hareket", {{QStringLiteral("VADELİ BORÇ"), 1}, {QStringLiteral("VADELİ ALACAK"), 2}});
    // Starts on the credit side, in step with the button caption given below; filterChanged()
    // shows the payment caption for the other side.
    drp_hareket->setCurrentIndex(1);
    drp_islem = combo(this, "drp_islem",
                      {{QStringLiteral("<Tüm Türler>"), -1}, {QStringLiteral("ÇEK (FİRMA)"), 4},
                       {QStringLiteral("ÇEK (MÜŞTERİ)"), 20}, {QStringLiteral("AÇIK HESAP"), 2},
                       {QStringLiteral("SENET"), 17}, {QStringLiteral("TAKSİT"), 18}});
    drp_liste = combo(this, "drp_liste",
                      {{QStringLiteral("Vadeli İşlemler"), 1}, {QStringLiteral("Kapatılmış İşlemler"), 2}});
    btnTahsilat = new QPushButton(QStringLiteral("Tahsilat Yap"), this);
    btnTahsilat->setObjectName(QStringLiteral("btnTahsilat"));
    btnTahsilat->setToolTip(QStringLiteral("F3:Tahsilat Yap..."));
    btnDetay = new QPushButton(QStringLiteral("Kayıt Detayları"), this);
    btnDetay->setObjectName(QStringLiteral("btnDetay"));
    btnDetay->setToolTip(QStringLiteral("Vadeli Kayıt Detayları..."));
    gridVadeli = grid(this, "gridVadeli");
    gridKapali = grid(this, "gridKapali");
    gridKapali->hide();
    for (bool paid : {false, true}) {
        QTableView *g = paid ? gridKapali : gridVadeli;
        if (db::Dataset *list = due_tab::listOf(paid)) {
            bindGrid(g, list);
            // The section number is used as an index into the field names, so the columns have to
            // follow the dataset's field order. The lambda keeps the raw list pointer, which must
            // stay valid as long as this page.
            connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, list](int section) {
                due_tab::sortBy(filter(), list->fieldNames().value(section));
            });
        }
        gridLayouts().load(g, paid ? kPaidSection : kOpenSection);
    }
    gridVadeli->installEventFilter(this);
    lblKayitSayisi = new QLabel(this);
    lblKayitSayisi->setObjectName(QStringLiteral("lblKayitSayisi"));
    lblToplam = new QLabel(this);
    lblToplam->setObjectName(QStringLiteral("lblToplam"));

    auto *filters = new QHBoxLayout;
    for (const auto &[caption, box] : {std::pair{"P. Türü :", drp_pt}, std::pair{"Hareket Türü :", drp_hareket},
                                       std::pair{"İşlem Şekli :", drp_islem}, std::pair{"Liste Türü :", drp_liste}}) {
        filters->addWidget(new QLabel(QString::fromUtf8(caption), this));
        filters->addWidget(box);
    }
    filters->addStretch();
    filters->addWidget(btnTahsilat);
    filters->addWidget(btnDetay);
    auto *footer = new QHBoxLayout;
    footer->addWidget(lblKayitSayisi);
    footer->addStretch();
    footer->addWidget(lblToplam);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(gridVadeli, 1);
    layout->addWidget(gridKapali, 1);
    layout->addLayout(footer);

    // activated is emitted for a choice by the user and not for setCurrentIndex(), so index
    // changes made in code do not start these handlers.
    connect(drp_liste, &QComboBox::activated, this, &DueDatedPage::listKindChanged);
    for (QComboBox *c : {drp_pt, drp_hareket, drp_islem})
        connect(c, &QComboBox::activated, this, &DueDatedPage::filterChanged);
    connect(btnTahsilat, &QPushButton::clicked, this, &DueDatedPage::collect);
    connect(btnDetay, &QPushButton::clicked, this, &DueDatedPage::details);
    connect(gridVadeli, &QTableView::doubleClicked, this, &DueDatedPage::collect);
    // From the payments the detail opens without reading the page again.
    connect(gridKapali, &QTableView::doubleClicked, this, &DueDatedPage::openDetail);
}

// Returning true consumes Enter, so the grid does not handle the same key after collect().
bool DueDatedPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == gridVadeli && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            collect();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DueDatedPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for example on restoring a minimised
    // window, and does not read the lists again. The page already counts as visible here, so
    // compute() goes through.
    if (!event->spontaneous()) {
        applyGridSettings(gridVadeli);
        applyGridSettings(gridKapali);
        compute();
    }
}

// The currency comes from the drp_pt setting, held to the three single currencies: 5 becomes index
// 2, -1 becomes index 0. On a hidden page the closing compute() does nothing and showEvent() does
// the work later.
void DueDatedPage::setAccount(qint32 account)
{
    m_account = account;
    // compute() returns at once while this is set, so the lists are read with the account and the
    // currency both in place.
    m_building = true;
    drp_pt->setCurrentIndex(std::clamp(settings().number(u"drp_pt"), 0, 2));
    m_building = false;
    compute();
}

due_tab::Filter DueDatedPage::filter() const
{
    return {.account = m_account, .currency = drp_pt->currentData().toInt(), .side = drp_hareket->currentData().toInt(),
            .kind = drp_islem->currentData().toInt(), .paid = drp_liste->currentData().toInt() == 2};
}

void DueDatedPage::compute()
{
    if (!isVisible() || m_building)
        return;
    // One filter value serves the list and the totals, so both describe the same choice. Without a
    // list the count is blank, while the totals line is still written.
    const due_tab::Filter f = filter();
    db::Dataset *list = due_tab::openList(f);
    lblToplam->setText(due_tab::totalsLine(f));
    lblKayitSayisi->setText(list ? due_tab::countLine(*list) : QString());
}

void DueDatedPage::listKindChanged()
{
    const bool paid = drp_liste->currentData().toInt() == 2;
    // The captions change with the list kind but the item data stay 1 and 2, so the chosen side
    // goes on meaning the same in filter().
    const int side = drp_hareket->currentIndex();
    drp_hareket->setItemText(0, paid ? QStringLiteral("BORÇ (Kasa Çıkış)") : QStringLiteral("VADELİ BORÇ"));
    drp_hareket->setItemText(1, paid ? QStringLiteral("ALACAK (Kasa Giriş)") : QStringLiteral("VADELİ ALACAK"));
    drp_hareket->setCurrentIndex(side);
    gridKapali->setVisible(paid);
    gridVadeli->setVisible(!paid);
    btnTahsilat->setVisible(!paid);
    compute();
}

void DueDatedPage::filterChanged()
{
    const bool payment = drp_hareket->currentData().toInt() == 1;
    const QString caption = payment ? QStringLiteral("Ödeme Yap") : QStringLiteral("Tahsilat Yap");
    btnTahsilat->setText(caption);
    btnTahsilat->setToolTip(caption + QStringLiteral(" ( F3 )"));
    compute();
}

// Gives 0 when there is no list, it is closed or no row is current; the callers take 0 or less as
// nothing to act on. The field is read from whichever list is chosen in drp_liste.
qint64 DueDatedPage::current(const char *field) const
{
    db::Dataset *list = due_tab::listOf(filter().paid);
    return list && list->isOpen() && list->currentRow() >= 0 ? list->value(QLatin1String(field)).toLongLong() : 0;
}

void DueDatedPage::collect()
{
    if (!isVisible() || filter().paid)
        return;
    db::Dataset *list = due_tab::listOf(false);
    const qint64 ref = current("TAKSREF");
    if (!list || ref <= 0)
        return;
    // Noted before the window opens, because compute() opens the list again afterwards.
    const int row = list->currentRow();
    auto *window = reg().autoCreated(keys::Tcari_tahsilat_tediye);
    if (!window) {
        reg().reportNotAvailable(keys::Tcari_tahsilat_tediye);
        return;
    }
    // The instalment must be set before the window runs; _drm is read after it closes, and false
    // leaves the page as it was.
    window->_TAKSREF = qint32(ref);
    reg().runKeptModal(WindowRegistry::widgetOf(window));
    if (!window->_drm)
        return;
    compute();
    // The row is restored by position, not by record: with row 4 of five current, a list that
    // comes back with four rows keeps the position compute() left.
    if (row < list->count())
        list->setCurrentRow(row);
}

void DueDatedPage::openDetail()
{
    const qint64 record = current("CHID");
    if (record > 0)
        reg().runModal(keys::Tcari_vadeli_kayit_detay,
                       [record](contracts::Tcari_vadeli_kayit_detay &d) { d._MASTER_ID = qint32(record); });
}

// Reads the page again after the dialog, because an instalment can be deleted there.
void DueDatedPage::details()
{
    openDetail();
    compute();
}

// Works on open instalments only. The order is record, rights, confirmation, delete, so the
// question is not put to a user who lacks either right; the page is read again when the delete
// reports success.
void DueDatedPage::deleteInstalment()
{
    const qint64 ref = current("TAKSREF");
    if (filter().paid || ref <= 0)
        return;
    // The detail's delete asks for the term records' right too.
    if (!Rights_cari_hareket.Delx || !Rights_vadeli_islemler.Delx) {
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                           prompt::Icon::Error);
        return;
    }
    if (!prompt::question(QStringLiteral("Dikkat"),
                          QStringLiteral("\r\nAktif Vadeli Hareket, geriye gelmeyecek şekilde silinecek.\r\n\r\n"
                                         "İşleme devam edilsin mi?"), prompt::No))
        return;
    if (term_record::deleteInstalment(ref))
        compute();
}
