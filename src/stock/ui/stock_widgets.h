// Controls the stock windows share, built one way: number boxes, the
// currency and warehouse lists, the code-table lists, and the balance strip
// (quantities in, out and on hand of one card, for a warehouse and a
// currency) that the card window and the quick card both show.
#pragma once

#include "core/money.h"
#include "core/records.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class AmountBox;
class QGridLayout;
class QLabel;

namespace stock_ui {

// An amount box of the given decimals; caption names it in a refusal.
AmountBox *numberBox(QWidget *parent, const QString &name, int decimals = 4, const QString &caption = {});
Money amountOf(const AmountBox *box);
// The "+" and "-" buttons by a quantity: one more or less, from what the box
// holds; a text that is no number is refused first.
void stepQuantity(AmountBox *box, int step);

// TLSymbol 1, EURSymbol 2, USDSymbol 3, and "<Tümü>" -1 when withAll.
void fillCurrencies(QComboBox *combo, bool withAll);
// "<Tüm Depolar>" (-1) first and chosen when withAll; otherwise the
// default warehouse (sk_depo_id) first and chosen.
void fillWarehouses(QComboBox *combo, bool withAll);
// The chosen item's value; -1 when none is chosen.
int chosenValue(const QComboBox *combo);
// An editable list refilled with the names of a code table in Turkish
// name order, keeping what it shows.
void refillNames(QComboBox *combo, const QString &table);
// An editable list of names (its width comes from the form's field table).
QComboBox *namesBox(QWidget *parent, const QString &name);

// The price rows of a card: one row per currency under its short name with
// the purchase and the sale price, and the two VAT boxes under them.
struct PriceInputs {
    AmountBox *buy[3];   // currencies 1, 2, 3
    AmountBox *sell[3];
    QLabel *buyCaption[3];   // the currency's caption before each box
    QLabel *sellCaption[3];  // only with captionEach, else null
    QCheckBox *buyVat;
    QCheckBox *sellVat;
};
// names: the object names of the three purchase boxes, the three sale
// boxes and the two VAT boxes, in that order. captionEach puts the
// currency's caption before the sale box as well.
QGridLayout *priceGrid(QWidget *parent, const QStringList &names, int decimals, const QString &vatCaption,
                       PriceInputs &inputs, bool captionEach = false);

// The in/out chart shown for one card (a chart already shown takes it
// anew), and the movement browser shown with one card's movements.
void showChartOf(qint32 cardId, const QString &name);
void showMovementsOf(const QString &code);
// The stock picker run modally: the chosen card, or nothing.
std::optional<TStokValue> pickCard();

class BalanceStrip : public QWidget {
    Q_OBJECT
public:
    explicit BalanceStrip(QWidget *parent = nullptr);
    // Lists filled, "<Tüm Depolar>" and the default currency chosen.
    void prepare();
    // The card whose balance shows; -1 shows zeros.
    void showCard(qint32 cardId);
    void clear();  // empty panels

    QLabel *GIRIS;
    QLabel *CIKIS;
    QLabel *BAKIYE;
    QComboBox *DEPO;
    QComboBox *PT;

private:
    void recompute();
    qint32 m_card = -1;
};

} // namespace stock_ui
