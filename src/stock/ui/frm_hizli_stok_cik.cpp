// The quick stock-out and check windows; see frm_hizli_stok_cik.h.
#include "stock/ui/frm_hizli_stok_cik.h"

#include "core/contracts/cari.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/ui/amount_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/list_fillers.h"
#include "core/ui/typed_work.h"
#include "core/ui/typing_rules.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "stock/quick_stock_out.h"
#include "stock/ui/stock_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString settingsFile() { return AppDir + QStringLiteral("Ayarlar.ini"); }
// The section name shared by the read in showEvent and the write in closeEvent; the two must agree
// or the tick would not be remembered.
const QString kAyarlar = QStringLiteral("AYARLAR");

QLineEdit *named(QWidget *parent, const QString &name, bool readOnly)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
}

// Takes both the main Enter key and the one on the number pad. The type is tested first because
// the cast is valid only for a key event.
bool isEnter(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Builds the window around one cycle: Enter in Aranan runs lookUp, which fills the card inputs;
// stockOut writes them as a movement and copies them to the last-movement labels; clearForNext
// then empties the form and puts the focus back in Aranan.
Thizli_stok_cik::Thizli_stok_cik(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hizli_stok_cik"));
    setWindowTitle(QStringLiteral("Hızlı Stok Çıkışı"));

    UrunBulTuru = new QComboBox(this);
    UrunBulTuru->setObjectName(QStringLiteral("UrunBulTuru"));
    // The order matters: lookUp takes index 0 as a search by barcode, and clearForNext returns to
    // it.
    UrunBulTuru->addItems({QStringLiteral("Barkod Numarası"), QStringLiteral("Ürün Numarası")});
    Aranan = named(this, QStringLiteral("Aranan"), false);
    Aranan->setToolTip(QStringLiteral("Enter : Ürün Bul"));
    auto *find = new QGroupBox(QStringLiteral("Ürün Bul"), this);
    auto *findRow = new QHBoxLayout(find);
    findRow->addWidget(UrunBulTuru);
    findRow->addWidget(Aranan, 1);

    StokKodu = named(this, QStringLiteral("StokKodu"), true);
    Cinsi = named(this, QStringLiteral("Cinsi"), true);
    BirimFiyati = stock_ui::numberBox(this, QStringLiteral("BirimFiyati"), 2, QStringLiteral("Birim Fiyatı"));
    CikisMiktari = stock_ui::numberBox(this, QStringLiteral("CikisMiktari"), 2, QStringLiteral("Çıkış Miktarı"));
    FiyatArti = namedButton(this, QStringLiteral("FiyatArti"), QStringLiteral("+"));
    FiyatEksi = namedButton(this, QStringLiteral("FiyatEksi"), QStringLiteral("-"));
    MiktarArti = namedButton(this, QStringLiteral("MiktarArti"), QStringLiteral("+"));
    MiktarEksi = namedButton(this, QStringLiteral("MiktarEksi"), QStringLiteral("-"));
    IslemYapilan = named(this, QStringLiteral("IslemYapilan"), false);
    IslemYapilan->setMaxLength(50);
    IslemYapilan->setToolTip(QStringLiteral("Ürün Satıcı/Ürün Alıcı bilgisi"));
    CariBul = namedButton(this, QStringLiteral("CariBul"), QStringLiteral("..."));
    KdvOr = stock_ui::numberBox(this, QStringLiteral("KdvOr"), 2, QStringLiteral("Kdv Or."));
    IskOr = stock_ui::numberBox(this, QStringLiteral("IskOr"), 2, QStringLiteral("İsk. Or."));
    Depo = new QComboBox(this);
    Depo->setObjectName(QStringLiteral("Depo"));
    PT = new QComboBox(this);
    PT->setObjectName(QStringLiteral("PT"));
    // Filled once here, while the warehouses are filled again at each show.
    stock_ui::fillCurrencies(PT, false);

    auto *card = new QGroupBox(QStringLiteral("Ürün Bilgileri"), this);
    auto *form = new QFormLayout(card);
    const auto withButtons = [this](QWidget *box, QPushButton *a, QPushButton *b) {
        auto *row = new QHBoxLayout;
        row->addWidget(box, 1);
        row->addWidget(a);
        row->addWidget(b);
        return row;
    };
    form->addRow(QStringLiteral("Stok Kodu"), StokKodu);
    form->addRow(QStringLiteral("Cinsi"), Cinsi);
    form->addRow(QStringLiteral("Birim Fiyatı"), withButtons(BirimFiyati, FiyatArti, FiyatEksi));
    form->addRow(QStringLiteral("Çıkış Miktarı"), withButtons(CikisMiktari, MiktarArti, MiktarEksi));
    auto *counterparty = new QHBoxLayout;
    counterparty->addWidget(IslemYapilan, 1);
    counterparty->addWidget(CariBul);
    form->addRow(QStringLiteral("İşlem Yapılan"), counterparty);
    form->addRow(QStringLiteral("Kdv Or. :"), KdvOr);
    form->addRow(QStringLiteral("İsk. Or.  :"), IskOr);
    form->addRow(QStringLiteral("Depo"), Depo);
    form->addRow(QStringLiteral("PT"), PT);

    StokCikis = namedButton(this, QStringLiteral("StokCikis"), QStringLiteral("Stok Çıkış Yap [F2]"));
    YeniCikis = namedButton(this, QStringLiteral("YeniCikis"), QStringLiteral("Yeni Çıkış [F5]"));
    BARKODOTO = new QCheckBox(QStringLiteral("\"Enter\" Sonrası Ürünü otomatik Çık"), this);
    BARKODOTO->setObjectName(QStringLiteral("BARKODOTO"));

    auto *last = new QGroupBox(QStringLiteral("Son Hareket :"), this);
    auto *lastForm = new QFormLayout(last);
    const auto lastLabel = [last](const QString &name, const QString &text) {
        auto *l = new QLabel(text, last);
        l->setObjectName(name);
        return l;
    };
    SonStokKodu = lastLabel(QStringLiteral("SonStokKodu"), QStringLiteral("---"));
    SonCinsi = lastLabel(QStringLiteral("SonCinsi"), QStringLiteral("---"));
    SonFiyat = lastLabel(QStringLiteral("SonFiyat"), QStringLiteral("0"));
    SonMiktar = lastLabel(QStringLiteral("SonMiktar"), QStringLiteral("0"));
    SonTutar = lastLabel(QStringLiteral("SonTutar"), QStringLiteral("0"));
    lastForm->addRow(QStringLiteral("Stok Kodu"), SonStokKodu);
    lastForm->addRow(QStringLiteral("Cinsi"), SonCinsi);
    lastForm->addRow(QStringLiteral("Birim Fiyatı"), SonFiyat);
    lastForm->addRow(QStringLiteral("Miktarı"), SonMiktar);
    lastForm->addRow(QStringLiteral("Toplam Tutar"), SonTutar);

    Tamamlandi = new QLabel(QStringLiteral(" İ Ş E M   T A M A M L A N D I "), this);
    Tamamlandi->setObjectName(QStringLiteral("Tamamlandi"));
    Tamamlandi->setAlignment(Qt::AlignCenter);
    // Hidden until stockOut shows it for a moment.
    Tamamlandi->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(find);
    layout->addWidget(card);
    layout->addWidget(BARKODOTO);
    layout->addLayout(buttonRow({StokCikis, YeniCikis}));
    layout->addWidget(Tamamlandi);
    layout->addWidget(last);

    // stepQuantity serves the price as well as the quantity; each click moves the box by one step
    // up or down.
    connect(FiyatArti, &QPushButton::clicked, this, [this] { stock_ui::stepQuantity(BirimFiyati, 1); });
    connect(FiyatEksi, &QPushButton::clicked, this, [this] { stock_ui::stepQuantity(BirimFiyati, -1); });
    connect(MiktarArti, &QPushButton::clicked, this, [this] { stock_ui::stepQuantity(CikisMiktari, 1); });
    connect(MiktarEksi, &QPushButton::clicked, this, [this] { stock_ui::stepQuantity(CikisMiktari, -1); });
    connect(CariBul, &QPushButton::clicked, this, &Thizli_stok_cik::chooseCounterparty);
    connect(StokCikis, &QPushButton::clicked, this, &Thizli_stok_cik::stockOut);
    connect(YeniCikis, &QPushButton::clicked, this, &Thizli_stok_cik::clearForNext);
    // The keys run the same methods as the buttons, so a change to one of these methods holds for
    // both.
    const std::pair<Qt::Key, void (Thizli_stok_cik::*)()> keys[] = {
        {Qt::Key_F1, &Thizli_stok_cik::chooseCounterparty},
        {Qt::Key_F2, &Thizli_stok_cik::stockOut},
        {Qt::Key_F5, &Thizli_stok_cik::clearForNext}};
    for (const auto &[key, run] : keys)
        connect(new QShortcut(key, this), &QShortcut::activated, this, run);
    // Only the search field is filtered. Enter in the other inputs is left to WindowKeys, which
    // moves to the next control.
    Aranan->installEventFilter(this);
    new WindowKeys(this, F12Key::Closes, EnterKey::NextControl);
    TypedWork::declare(this, HoldsNoTypedWork{"a counter's stock-out: each code is written as its Enter ends it"});
    new WindowDrag(this, {this});
}

bool Thizli_stok_cik::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the search field looks the card up and stays there for the next scan.
    if (watched == Aranan && isEnter(event)) {
        lookUp();
        // The key is consumed here; passed on, it would move the focus away from the search field.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Restores the automatic stock-out tick, which is on when the ini file has no value, and sets the
// starting currency and a quantity of 1. A card already on the form is not cleared.
void Thizli_stok_cik::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    BARKODOTO->setChecked(IniFile(settingsFile()).readBool(kAyarlar, QStringLiteral("BARKODOTO"), true));
    stock_ui::fillWarehouses(Depo, false);
    // The setting is held within 0 to 2 before it is used as an index: 5 selects 2, and -1 selects
    // 0.
    PT->setCurrentIndex(qBound(0, settings().number(u"drp_pt"), 2));
    CikisMiktari->setAmount(Money::fromWhole(1));
    Tamamlandi->hide();
    Aranan->setFocus();
}

// The tick is written when the window closes, not when it is clicked.
void Thizli_stok_cik::closeEvent(QCloseEvent *event)
{
    IniFile(settingsFile()).writeBool(kAyarlar, QStringLiteral("BARKODOTO"), BARKODOTO->isChecked());
    QWidget::closeEvent(event);
}

// Finds the card for the text in Aranan and copies it to the form. A failed search leaves the
// inputs as they were, so the result is kept in found and tested again before anything is issued.
void Thizli_stok_cik::lookUp()
{
    stock::QuickCard card;
    // The chosen currency goes into the search, so it has to be picked before the scan: changing
    // PT afterwards does not fetch the price again.
    const stock::QuickLookup found = stock::lookUpQuickCard(Aranan->text(), UrunBulTuru->currentIndex() == 0,
                                                            stock_ui::chosenValue(PT), card);
    if (found == stock::QuickLookup::Found) {
        StokKodu->setText(card.code);
        Cinsi->setText(card.name);
        // The unit has no input on the form; it is kept here until stockOut writes it with the
        // movement.
        m_unit = card.unit;
        BirimFiyati->setAmount(card.price);
        KdvOr->setAmount(card.vatRate);
        IskOr->setAmount(card.discountRate);
    }
    // Only a card found by this very scan is issued: an unknown code must not
    // issue the card shown before it.
    if (BARKODOTO->isChecked() && found == stock::QuickLookup::Found)
        stockOut();
}

// Writes what the form shows now, not what lookUp found, so a price, quantity or rate changed by
// hand is what counts. Reached from the button, from F2, and from lookUp when the automatic tick
// is on.
void Thizli_stok_cik::stockOut()
{
    // The amounts are read from their boxes below, so values still being typed have to be accepted
    // first; a refusal writes nothing.
    if (!acceptTypedValues(this))
        return;
    books::StockMovement row;
    const stock::QuickIssueResult result = stock::writeQuickIssue(
        {.code = StokKodu->text(), .unit = m_unit, .counterparty = IslemYapilan->text(),
         .price = stock_ui::amountOf(BirimFiyati), .quantity = stock_ui::amountOf(CikisMiktari),
         .vatRate = stock_ui::amountOf(KdvOr), .discountRate = stock_ui::amountOf(IskOr),
         .currency = stock_ui::chosenValue(PT), .warehouse = stock_ui::chosenValue(Depo)},
        &row);
    // With no card or too large an amount the form is left as it is, so the user can correct it
    // and press again.
    if (result == stock::QuickIssueResult::NoCard || result == stock::QuickIssueResult::TooLarge)
        return;
    // These labels copy the inputs, so this has to run before clearForNext empties them. The total
    // is the one figure taken from row, which writeQuickIssue fills.
    if (result == stock::QuickIssueResult::Written) {
        SonStokKodu->setText(StokKodu->text());
        SonCinsi->setText(Cinsi->text());
        SonFiyat->setText(BirimFiyati->text());
        SonMiktar->setText(CikisMiktari->text());
        SonTutar->setText(formatCurr(DefaultDisplayFormat, row.total.raw()));
    }
    CikisMiktari->setAmount(Money::fromWhole(1));
    Tamamlandi->show();
    // The label hides itself after half a second without holding up the next scan. Tamamlandi is
    // the timer's context, so the call is dropped if the label is destroyed first.
    QTimer::singleShot(500, Tamamlandi, &QWidget::hide);
    clearForNext();
}

// Empties what belongs to one card and its movement, and sets the quantity to 1. The warehouse,
// the currency and the automatic tick stay, as they hold for a run of scans; the search type does
// not, so a search by product number has to be chosen again each time.
void Thizli_stok_cik::clearForNext()
{
    // Cleared along with the stock code: the unit belongs to that card and must not be written
    // with another.
    m_unit.clear();
    StokKodu->clear();
    Cinsi->clear();
    Aranan->clear();
    IslemYapilan->clear();
    KdvOr->setAmount(Money());
    IskOr->setAmount(Money());
    BirimFiyati->setAmount(Money());
    CikisMiktari->setAmount(Money::fromWhole(1));
    UrunBulTuru->setCurrentIndex(0);
    Aranan->setFocus();
}

// Opens the shared finder window and takes over the chosen name. Only the text is used, so a name
// typed by hand in IslemYapilan counts just the same.
void Thizli_stok_cik::chooseCounterparty()
{
    WindowRegistry &reg = WindowRegistry::instance();
    contracts::Thizli_cari_bul *finder = reg.onDemand(keys::Thizli_cari_bul);
    if (!finder)
        return;
    // The finder is kept after it closes, so its result fields can still be read below.
    reg.runKeptModal(WindowRegistry::widgetOf(finder));
    // -1 means that nobody was chosen; the name already typed is kept.
    if (finder->scID == -1)
        return;
    IslemYapilan->setText(finder->scCU);
    CikisMiktari->setFocus();
}

// A read-only check: Enter in Aranan runs check(), which fills Stok and Bakiye. Nothing is
// written, and there is no button, so Enter is the only way to start the search.
Tstok_bakiye_durumu::Tstok_bakiye_durumu(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stok_bakiye_durumu"));
    setWindowTitle(QStringLiteral("Hızlı Stok Kontrol"));
    SorguAlani = new QComboBox(this);
    SorguAlani->setObjectName(QStringLiteral("SorguAlani"));
    // Index 0 has to stay the barcode, as check() tests for it.
    SorguAlani->addItems({QStringLiteral("Barkod No"), QStringLiteral("Stok No")});
    Aranan = named(this, QStringLiteral("Aranan"), false);
    Stok = named(this, QStringLiteral("Stok"), true);
    Bakiye = named(this, QStringLiteral("Bakiye"), true);
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Sorgu Alanı"), SorguAlani);
    form->addRow(QStringLiteral("Aranan Bilgi"), Aranan);
    form->addRow(QStringLiteral("Stok"), Stok);
    form->addRow(QStringLiteral("Bakiye"), Bakiye);
    // activated is sent only when the user picks an entry, not when code changes the index. The
    // cursor then goes straight to the search field, ready for a code.
    connect(SorguAlani, &QComboBox::activated, Aranan, qOverload<>(&QWidget::setFocus));
    Aranan->installEventFilter(this);
    // Escape empties the search and its answer together, so no old balance is left beside an empty
    // field.
    WindowKeys::escapeStartsNewSearch(Aranan, [this] {
        for (QLineEdit *e : {Aranan, Stok, Bakiye})
            e->clear();
    });
    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a stock check: its boxes search"});
}

// Only Enter in the search field is taken; every other key reaches the field as usual.
bool Tstok_bakiye_durumu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Aranan && event->type() == QEvent::KeyPress) {
        if (isEnter(event)) {
            check();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tstok_bakiye_durumu::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Aranan->setFocus();
    // The old code is selected, so the next scan replaces it instead of being added to its end.
    Aranan->selectAll();
}

// Both answers are cleared before the search, so the name and balance of an earlier code cannot
// stand beside a new one. A field holding only spaces is trimmed to nothing and ends with both
// boxes empty and no search made.
void Tstok_bakiye_durumu::check()
{
    Aranan->setText(Aranan->text().trimmed());
    Stok->clear();
    Bakiye->clear();
    if (!Aranan->text().isEmpty()) {
        const stock::StockCheck c = stock::checkStock(Aranan->text(), SorguAlani->currentIndex() == 0);
        Stok->setText(c.name);
        Bakiye->setText(c.balance);
    }
    // Ready for the next scan whatever the result: with the text selected, a new code overwrites
    // the one just checked.
    Aranan->setFocus();
    Aranan->selectAll();
}
