// Shared controls of the stock windows; see stock_widgets.h.
#include "stock/ui/stock_widgets.h"

#include "core/balances.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/sqlhelpers.h"
#include "core/ui/amount_box.h"
#include "core/ui/list_fillers.h"
#include "core/contracts/stok.h"
#include "core/window_registry.h"
#include "platform/numbermask.h"
#include "stock/stock_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace stock_ui {

// Builds the boxes, lists, price rows and balance strip that stock forms place on screen, and
// brings up the chart, movement and picker windows through the window registry. Currency and "all"
// items carry a number as item data, which chosenValue reads back. The strip must be filled with
// prepare() before its lists offer a choice; after that a new card or a user's choice in either
// list leads to recompute(), which asks GetStokGirisCikis for the three figures.
AmountBox *numberBox(QWidget *parent, const QString &name, int decimals, const QString &caption)
{
    // Quantities and prices may be negative (a return); an empty box is 0.
    auto *box = new AmountBox(AmountRule{.caption = caption, .decimals = decimals, .signAllowed = true,
                                         .emptyAllowed = false},
                              parent);
    box->setObjectName(name);
    box->setAmount(Money());
    return box;
}

// An empty box reads as zero, so callers can calculate with the result without a check of their
// own.
Money amountOf(const AmountBox *box) { return box->amount().value_or(Money()); }

void stepQuantity(AmountBox *box, int step)
{
    if (box->accept())
        box->setAmount(amountOf(box) + Money::fromWhole(step));
}

// The item order matters as well as the values: BalanceStrip::prepare chooses by position, where
// index 0 holds value 1 and index 2 holds value 3.
void fillCurrencies(QComboBox *combo, bool withAll)
{
    combo->clear();
    combo->addItem(TLSymbol, 1);
    combo->addItem(EURSymbol, 2);
    combo->addItem(USDSymbol, 3);
    if (withAll)
        combo->addItem(QStringLiteral("<Tümü>"), -1);
}

void fillWarehouses(QComboBox *combo, bool withAll)
{
    FillDepoCombo(combo, true, withAll ? -1 : settings().number(u"sk_depo_id"));
    // Inserted after the fill so that it lands at index 0, the item chosen below.
    if (withAll)
        combo->insertItem(0, QStringLiteral("<Tüm Depolar>"), -1);
    // A list left empty gets index -1, which chosenValue also reports as -1.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

void showChartOf(qint32 cardId, const QString &name)
{
    auto *chart = WindowRegistry::instance().onDemand(keys::Tstok_cikis_grafik);
    if (!chart)
        return;
    QWidget *w = WindowRegistry::widgetOf(chart);
    // A widget that is already visible gets no new show event from show(). Closing it first makes
    // the show() below a real one, and the card is set in between so that it is in place by then.
    w->close();
    chart->stok_id = cardId;
    chart->stokCinsi = name;
    w->show();
    w->raise();
}

void showMovementsOf(const QString &code)
{
    auto *movements = WindowRegistry::instance().onDemand(keys::Tstok_hareketleri);
    if (!movements)
        return;
    QWidget *w = WindowRegistry::widgetOf(movements);
    w->show();
    w->raise();
    // The listing is asked for after show(), so whatever the window does on being shown comes
    // before this card's rows.
    movements->stok_har_sor_lis(code);
}

// Gives nothing in two cases: the registry has no picker, which is reported to the user, or the
// modal run ended with StokSecimDrm unset. The picker outlives the run, so its fields can still be
// read afterwards.
std::optional<TStokValue> pickCard()
{
    WindowRegistry &reg = WindowRegistry::instance();
    contracts::Tstok_sorgulama_listesi *picker = reg.autoCreated(keys::Tstok_sorgulama_listesi);
    if (!picker) {
        reg.reportNotAvailable(keys::Tstok_sorgulama_listesi);
        return std::nullopt;
    }
    reg.runKeptModal(WindowRegistry::widgetOf(picker));
    if (!picker->StokSecimDrm)
        return std::nullopt;
    return picker->stokvalues;
}

// The "all" items hold -1 too, so a caller cannot tell "all" from no choice. An item added without
// data would read as 0.
int chosenValue(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
}

void refillNames(QComboBox *combo, const QString &table)
{
    // Taken before clear(), which empties the edit text along with the items.
    const QString shown = combo->currentText();
    combo->clear();
    for (const QString &name : stock::codeTableNames(table))
        combo->addItem(name, name);
    // Adding the first item to an empty list makes Qt select it, so the choice is undone here.
    // This also blanks the text, which is why the old text goes back last. The index stays -1 even
    // when that text equals a listed name.
    combo->setCurrentIndex(-1);
    combo->setEditText(shown);
}

QComboBox *namesBox(QWidget *parent, const QString &name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    // Enter in the edit field must not add the typed text as an item; the list holds just what
    // refillNames or the form puts in.
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// The widgets belong to parent, but the returned layout has no owner until the caller installs it.
// With captionEach the columns are caption, purchase, caption, sale (0 to 3); without it the sale
// price moves to column 2.
QGridLayout *priceGrid(QWidget *parent, const QStringList &names, int decimals, const QString &vatCaption,
                       PriceInputs &inputs, bool captionEach)
{
    auto *grid = new QGridLayout;
    const int sellColumn = captionEach ? 3 : 2;
    grid->addWidget(new QLabel(QStringLiteral("Alış Fiyatı"), parent), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Satış Fiyatı"), parent), 0, sellColumn);
    const QStringList shortNames{TLShortName, EURShortName, USDShortName};
    for (int i = 0; i < 3; ++i) {
        // Row i takes names i and 3 + i, so the last currency uses names 2 and 5. value() gives an
        // empty name when the list is short instead of failing.
        inputs.buy[i] = numberBox(parent, names.value(i), decimals,
                                  QStringLiteral("Alış Fiyatı ") + shortNames[i].trimmed());
        inputs.sell[i] = numberBox(parent, names.value(3 + i), decimals,
                                   QStringLiteral("Satış Fiyatı ") + shortNames[i].trimmed());
        inputs.buyCaption[i] = new QLabel(shortNames[i], parent);
        // Null without captionEach, so users of PriceInputs must test it first.
        inputs.sellCaption[i] = captionEach ? new QLabel(shortNames[i], parent) : nullptr;
        grid->addWidget(inputs.buyCaption[i], i + 1, 0);
        grid->addWidget(inputs.buy[i], i + 1, 1);
        if (captionEach)
            grid->addWidget(inputs.sellCaption[i], i + 1, 2);
        grid->addWidget(inputs.sell[i], i + 1, sellColumn);
    }
    inputs.buyVat = new QCheckBox(vatCaption, parent);
    inputs.buyVat->setObjectName(names.value(6));
    inputs.sellVat = new QCheckBox(vatCaption, parent);
    inputs.sellVat->setObjectName(names.value(7));
    grid->addWidget(inputs.buyVat, 4, 1);
    grid->addWidget(inputs.sellVat, 4, sellColumn);
    return grid;
}

BalanceStrip::BalanceStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BalanceStrip"));
    auto panel = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(80);
        return l;
    };
    GIRIS = panel("GIRIS");
    CIKIS = panel("CIKIS");
    BAKIYE = panel("BAKIYE");
    DEPO = new QComboBox(this);
    DEPO->setObjectName(QStringLiteral("DEPO"));
    PT = new QComboBox(this);
    PT->setObjectName(QStringLiteral("PT"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    const QStringList titles{QStringLiteral("GİRİŞ"), QStringLiteral("ÇIKIŞ"), QStringLiteral("BAKİYE"),
                             QStringLiteral("DEPO"), QStringLiteral("PT")};
    // Paired with titles by position: both lists need the same length and order.
    const QList<QWidget *> cells{GIRIS, CIKIS, BAKIYE, DEPO, PT};
    for (int i = 0; i < cells.size(); ++i) {
        grid->addWidget(new QLabel(titles[i], this), 0, i);
        grid->addWidget(cells[i], 1, i);
    }
    // activated fires on a user's choice and not on changes made in code, so filling the lists in
    // prepare() starts no balance query.
    connect(DEPO, &QComboBox::activated, this, &BalanceStrip::recompute);
    connect(PT, &QComboBox::activated, this, &BalanceStrip::recompute);
}

void BalanceStrip::prepare()
{
    fillWarehouses(DEPO, true);
    fillCurrencies(PT, true);
    // The setting is used as a position, not as a currency value: 1 selects the second item, whose
    // value is 2. Bounding turns 7 into 2 and -1 into 0, so "<Tümü>" at index 3 is never the
    // starting choice.
    PT->setCurrentIndex(qBound(0, settings().number(u"drp_pt"), 2));
}

void BalanceStrip::showCard(qint32 cardId)
{
    m_card = cardId;
    recompute();
}

// Forgetting the card matters as much as blanking the panels: a later choice in a list then shows
// zeros, not the former card's figures.
void BalanceStrip::clear()
{
    m_card = -1;
    for (QLabel *l : {GIRIS, CIKIS, BAKIYE})
        l->clear();
}

void BalanceStrip::recompute()
{
    Money in, out, left;
    // Without a card the query is skipped and the zeros stand. A failed query may have set some of
    // the three figures, so they are all reset together.
    if (m_card > 0 && !GetStokGirisCikis(in, out, left, m_card, chosenValue(DEPO), chosenValue(PT), {}))
        in = out = left = Money();
    GIRIS->setText(formatFloat(DefaultDisplayFormat, in.toDouble()));
    CIKIS->setText(formatFloat(DefaultDisplayFormat, out.toDouble()));
    BAKIYE->setText(formatFloat(DefaultDisplayFormat, left.toDouble()));
}

} // namespace stock_ui
