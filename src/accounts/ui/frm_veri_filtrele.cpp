// The one-column filter; see frm_veri_filtrele.h.
#include "accounts/ui/frm_veri_filtrele.h"

#include "accounts/filter_builder.h"
#include "core/currency_format.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/list_fillers.h"
#include "core/ui/shown_item.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QKeyEvent>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace filter_builder;

namespace {

// Only 1 and 2 are special; any other value, such as 0 or 3, is treated as text.
Kind kindOf(qint16 prmtr)
{
    return prmtr == 1 ? Kind::Number : prmtr == 2 ? Kind::Date : Kind::Text;
}

} // namespace

// Creates the editors for all three kinds side by side in one row, because the kind is not known
// until the caller sets prmtr. showEvent hides them all and operatorChosen shows those that are
// needed.
Tveri_filtrele::Tveri_filtrele(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("veri_filtrele"));
    setWindowTitle(QStringLiteral("Veri Filtrele"));

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setToolTip(QStringLiteral("Filtreleme ölçütü"));
    wwDBComboBox1 = new QComboBox(this);
    wwDBComboBox1->setObjectName(QStringLiteral("wwDBComboBox1"));
    wwDBComboBox1->setEditable(true);
    // Text typed by the user stays in the edit line and is not added to the list on Enter.
    wwDBComboBox1->setInsertPolicy(QComboBox::NoInsert);
    wwDBComboBox1->setMaxVisibleItems(15);
    wwDBComboBox1->completer()->setCompletionMode(QCompleter::InlineCompletion);
    // Shared by both number boxes: four decimals, negative values allowed, and an empty box not
    // allowed.
    const AmountRule number{.caption = QStringLiteral("Değer"), .decimals = 4, .signAllowed = true,
                            .emptyAllowed = false};
    RzNumericEdit1 = new AmountBox(number, this);
    RzNumericEdit1->setObjectName(QStringLiteral("RzNumericEdit1"));
    RzNumericEdit2 = new AmountBox(number, this);
    RzNumericEdit2->setObjectName(QStringLiteral("RzNumericEdit2"));
    DateRule date = requiredDate(QStringLiteral("Değer"));
    date.shortcutMenu = true;
    DateTimePicker1 = new DateBox(date, this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = new DateBox(date, this);
    DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    for (DateBox *d : {DateTimePicker1, DateTimePicker2})
        d->setToolTip(QStringLiteral("Detaylı tarih seçimi için sağ tıklayınız"));
    CheckBox1 = new QCheckBox(QStringLiteral("Aktif Sorgu, Mevcut Sorgunun Üzerine Eklensin"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    CheckBox1->setToolTip(QStringLiteral("F11: Seç / Seçim Kaldır"));
    BitBtn1 = namedButton(this, QStringLiteral("BitBtn1"), QStringLiteral("Tamam"));
    // Enter applies the filter through this button, which is why WindowKeys is told below to leave
    // Enter alone.
    BitBtn1->setDefault(true);
    BitBtn1->setToolTip(QStringLiteral("F1: Filtre uygula"));
    BitBtn2 = namedButton(this, QStringLiteral("BitBtn2"), QStringLiteral("Vazgeç"));
    BitBtn2->setToolTip(QStringLiteral("F12: Vazgeç"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Ölçüt"), this), 0, 0);
    grid->addWidget(ComboBox1, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Değer"), this), 1, 0);
    auto *values = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{wwDBComboBox1, RzNumericEdit1, RzNumericEdit2,
                                                       DateTimePicker1, DateTimePicker2})
        values->addWidget(w);
    grid->addLayout(values, 1, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(CheckBox1);
    layout->addLayout(buttons);
    resize(440, 140);
    ApplyStyleWidth(this);

    // activated fires for the user's choice but not for setCurrentIndex, so showEvent has to call
    // operatorChosen itself after selecting the default.
    connect(ComboBox1, &QComboBox::activated, this, &Tveri_filtrele::operatorChosen);
    connect(BitBtn1, &QPushButton::clicked, this, &Tveri_filtrele::confirm);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Keeps the choice in addToQuery as it changes; showEvent sets the box from it again, so the
    // choice lasts from one show to the next and a caller can preset it.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) { addToQuery = on; });
    new WindowKeys(this, F12Key::Rejects, KeepsEnter{"a filter question: Enter applies it"});
    TypedWork::declare(this, HoldsNoTypedWork{"a filter's choices"});
}

// Handles F1 and F11 without modifiers and returns before the base class sees them; Ctrl+F1, for
// instance, is passed on like other keys.
void Tveri_filtrele::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        confirm();
        return;
    }
    if (event->key() == Qt::Key_F11 && event->modifiers() == Qt::NoModifier) {
        CheckBox1->toggle();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Prepares the dialog for the column the caller has described, so prmtr, f_name, f_title,
// addBoxShown and addToQuery must be set before it is shown. Values, operators and the value list
// are then rebuilt from them.
void Tveri_filtrele::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const Kind kind = kindOf(prmtr);
    DateTimePicker1->setDate(Clock::today());
    DateTimePicker2->setDate(Clock::today());
    RzNumericEdit1->setAmount(Money());
    RzNumericEdit2->setAmount(Money());
    setWindowTitle(QStringLiteral("Veri Filtrele [ ") + f_title + QStringLiteral(" ]"));
    // Cleared on each show, so a cancelled dialog leaves drm false and no condition from an
    // earlier use.
    drm = false;
    s_sql.clear();
    CheckBox1->setVisible(addBoxShown);
    CheckBox1->setChecked(addToQuery);

    ComboBox1->clear();
    for (const Choice &c : operators(kind))
        ComboBox1->addItem(c.caption, c.value);
    // Selected by its value and not its position, as the operator list differs by kind.
    ComboBox1->setCurrentIndex(ComboBox1->findData(defaultOperator(kind)));
    // All five editors are hidden first, because the previous show may have been for another kind;
    // operatorChosen at the end brings back the right ones.
    for (QWidget *w : std::initializer_list<QWidget *>{wwDBComboBox1, RzNumericEdit1, RzNumericEdit2,
                                                       DateTimePicker1, DateTimePicker2})
        w->hide();
    if (kind == Kind::Text) {
        wwDBComboBox1->clear();
        if (isCurrencyColumn(f_name)) {
            // The name is what the user sees and the code, kept as a string in the item data, is
            // what confirm passes on as the currency.
            for (qint16 code = 1; code <= 3; ++code)
                wwDBComboBox1->addItem(GetParaTuruAdi(code), QString::number(code));
        } else if (const std::optional<ValueList> list = valueList(f_name)) {
            // The table's values come first and the fixed extras after them. A column that has
            // neither a list nor currencies leaves the combo empty, for free typing.
            FillwwComboFromTable(wwDBComboBox1, list->table, list->field, false);
            wwDBComboBox1->addItems(list->extra);
        }
        // Nothing is preselected: filling a combo box selects its first item, which would
        // otherwise look like the user's choice.
        wwDBComboBox1->setCurrentIndex(-1);
        wwDBComboBox1->setEditText({});
    }
    operatorChosen();
}

// The editor that belongs to the column's kind; operatorChosen uses it to show and focus, and
// confirm to return the focus after a reversed range.
QWidget *Tveri_filtrele::firstValue() const
{
    switch (kindOf(prmtr)) {
    case Kind::Text: return wwDBComboBox1;
    case Kind::Number: return RzNumericEdit1;
    case Kind::Date: return DateTimePicker1;
    }
    // Reached only by a value outside the enum; it gives the function a result on every path.
    return wwDBComboBox1;
}

// Runs at each show and after each change of operator. The second editor appears only for Between
// on a number or a date; for Text there is none. Switching away from Between hides the second
// editor but keeps its value.
void Tveri_filtrele::operatorChosen()
{
    const Kind kind = kindOf(prmtr);
    const bool between = ComboBox1->currentData().toInt() == Between;
    firstValue()->show();
    RzNumericEdit2->setVisible(kind == Kind::Number && between);
    DateTimePicker2->setVisible(kind == Kind::Date && between);
    firstValue()->setFocus();
}

// Collects the editors into one Request, lets build() turn it into a condition, and closes or
// stays open depending on the refusal. Called by the button and by F1.
void Tveri_filtrele::confirm()
{
    const Kind kind = kindOf(prmtr);
    Request r;
    r.kind = kind;
    r.column = f_name;
    r.op = ComboBox1->currentData().toInt();
    r.currencyTable = currencyTable;
    r.text = wwDBComboBox1->currentText();
    // The currency is taken from the list item that belongs to the text shown; without such an
    // item it stays empty.
    const int item = shownItem(wwDBComboBox1);
    r.currency = item >= 0 ? wwDBComboBox1->itemData(item).toString() : QString();
    const bool between = r.op == Between;
    if (kind == Kind::Number) {
        // The second box is checked only for a range, so a hidden box cannot block the dialog. A
        // refused value returns with the dialog still open.
        if (!RzNumericEdit1->accept() || (between && !RzNumericEdit2->accept()))
            return;
        r.first = RzNumericEdit1->amount().value_or(Money());
        // Filled even when no range is asked; it is then zero from showEvent, or whatever was
        // typed while Between was selected.
        r.second = RzNumericEdit2->amount().value_or(Money());
    } else if (kind == Kind::Date) {
        if (!DateTimePicker1->accept() || (between && !DateTimePicker2->accept()))
            return;
        r.from = DateTimePicker1->date();
        r.to = DateTimePicker2->date();
    }
    const Result result = build(r);
    // A missing currency or a reversed range, such as from 10 to 5, can be corrected, so the
    // dialog stays open with drm still false. BadColumn cannot be corrected here and closes the
    // dialog as cancelled, without a message.
    switch (result.refusal) {
    case Refusal::None:
        // Both results are set before accept(), so they are ready when the caller's modal call
        // returns.
        s_sql = result.condition;
        drm = true;
        accept();
        return;
    case Refusal::NoCurrency:
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nPara türü seçiniz !"), prompt::Icon::Warning);
        return;
    case Refusal::RangeReversed:
        prompt::messageBox(QStringLiteral("Dikkat"),
                           QStringLiteral("\r\nBitiş değeri başlangıç değerinden küçük olamaz."),
                           prompt::Icon::Warning);
        firstValue()->setFocus();
        return;
    case Refusal::BadColumn:
        reject();
        return;
    }
}
