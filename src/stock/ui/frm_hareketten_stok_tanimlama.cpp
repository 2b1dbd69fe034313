// The quick stock card; see frm_hareketten_stok_tanimlama.h.
#include "stock/ui/frm_hareketten_stok_tanimlama.h"

#include "core/ui/amount_box.h"
#include "core/currency_format.h"
#include "core/readers.h"
#include "core/recid.h"
#include "core/sqlformat.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/focus_colour.h"
#include "core/ui/style_width.h"
#include "core/ui/typing_rules.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/prompt.h"
#include "stock/quick_card.h"
#include "stock/stock_cards.h"
#include "stock/ui/stock_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

// Builds one form for both modes; showMode decides at each show which parts are enabled or
// visible. The inputs reach the card in two ways: m_fields ties them to card columns for reading
// and showing, and m_named lets callers reach them by object name.
Thareketten_stok_tanimlama::Thareketten_stok_tanimlama(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("hareketten_stok_tanimlama"));
    // All inputs sit in this one widget, so showMode can lock them with a single setEnabled while
    // Tamam, outside it, stays usable.
    Inputs = new QWidget(this);
    Inputs->setObjectName(QStringLiteral("Inputs"));
    auto text = [this](const char *name, TypingRules rules) {
        auto *e = new QLineEdit(Inputs);
        e->setObjectName(QLatin1String(name));
        applyTypingRules(e, std::move(rules));
        return e;
    };
    // A star typed in the code box asks nextCode for a code instead of being part of one.
    DBEdit1 = text("DBEdit1", {.upperCase = true, .onStar = [this] { nextCode(); }});
    DBEdit2 = text("DBEdit2", {});
    DBEdit5 = text("DBEdit5", {});
    DBEdit6 = text("DBEdit6", {});
    DBEdit12 = text("DBEdit12", {});
    DBEdit16 = text("DBEdit16", {});
    Edit2 = text("Edit2", {.upperCase = true});
    Edit3 = text("Edit3", {});
    Edit3x = text("Edit3x", {});
    Edit3x->setMaxLength(30);
    DBEdit3 = stock_ui::namesBox(Inputs, QStringLiteral("DBEdit3"));
    DBEdit5x = stock_ui::namesBox(Inputs, QStringLiteral("DBEdit5x"));
    auto number = [this](const char *name, const QString &caption) {
        return stock_ui::numberBox(Inputs, QLatin1String(name), 2, caption);
    };
    DBEdit13 = number("DBEdit13", QStringLiteral("Kritik Stok Sev."));
    DBEdit14 = number("DBEdit14", QStringLiteral("KDV"));
    DBEdit15 = number("DBEdit15", QStringLiteral("İskonto Or."));
    stock_ui::PriceInputs price;
    // price is filled by reference. The names go in as three purchase prices, three sale prices,
    // then the two VAT ticks, and the assignments below rely on that order.
    QGridLayout *prices = stock_ui::priceGrid(
        Inputs, {"DBEdit8", "DBEdit8x", "DBEdit8y", "DBEdit9", "DBEdit9x", "DBEdit9y", "AF_KDV_DAHIL", "SF_KDV_DAHIL"},
        2, QStringLiteral("KDV Dahil Fiyat"), price);
    DBEdit8 = price.buy[0];
    DBEdit8x = price.buy[1];
    DBEdit8y = price.buy[2];
    DBEdit9 = price.sell[0];
    DBEdit9x = price.sell[1];
    DBEdit9y = price.sell[2];
    AF_KDV_DAHIL = price.buyVat;
    SF_KDV_DAHIL = price.sellVat;

    // The card's field table in the form's reading order, which Tab and
    // Enter follow; the barcode comes last.
    const std::tuple<const char *, QWidget *, int> rows[] = {
        {"STOK_KODU", DBEdit1, 22}, {"CINSI", DBEdit2, 75},      {"BIRIMI", DBEdit3, 30},
        {"GRUBU", DBEdit5x, 130},   {"ACIKLAMA1", DBEdit5, 40},  {"ACIKLAMA2", DBEdit6, 40},
        {"AFIY1", DBEdit8, 0},      {"SFIY1", DBEdit9, 0},       {"AFIY2", DBEdit8x, 0},
        {"SFIY2", DBEdit9x, 0},     {"AFIY3", DBEdit8y, 0},      {"SFIY3", DBEdit9y, 0},
        {"AF_KDV_DAHIL", AF_KDV_DAHIL, 0}, {"SF_KDV_DAHIL", SF_KDV_DAHIL, 0},
        {"KRITIK", DBEdit13, 0},    {"KDV", DBEdit14, 0},        {"ISKONTO", DBEdit15, 0},
        {"OZELKOD1", DBEdit12, 22}, {"OZELKOD2", DBEdit16, 22},  {"RAFNO", Edit2, 20},
        {"GOZNO", Edit3, 20},
    };
    // One pass feeds both tables. Text rows carry their length limit as the third value, such as
    // 22 for STOK_KODU; amounts and ticks carry 0.
    for (const auto &[column, control, width] : rows) {
        m_fields.add(QLatin1String(column), control, width);
        // Ticks have no text for inputText or setInputText to handle, so they are left out of the
        // named inputs.
        if (!qobject_cast<QCheckBox *>(control))
            m_named.insert(control->objectName(), control);
    }
    // The barcode is not a column of the card, so it is missing from rows and has to be added by
    // hand. TamamClick passes it to the save separately.
    m_named.insert(Edit3x->objectName(), Edit3x);
    m_fields.chainFocus();
    // Runs after chainFocus, which orders only the controls in rows. Edit3 is the last of them, so
    // the barcode follows it.
    QWidget::setTabOrder(Edit3, Edit3x);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Stok Kodu"), DBEdit1);
    form->addRow(QStringLiteral("Cinsi"), DBEdit2);
    form->addRow(QStringLiteral("Birimi"), DBEdit3);
    form->addRow(QStringLiteral("Grubu :"), DBEdit5x);
    form->addRow(QStringLiteral("Açıklama 1"), DBEdit5);
    form->addRow(QStringLiteral("Açıklama 2"), DBEdit6);
    form->addRow(prices);
    form->addRow(QStringLiteral("Kritik Stok Sev."), DBEdit13);
    form->addRow(QStringLiteral("KDV"), DBEdit14);
    form->addRow(QStringLiteral("İskonto Or. :"), DBEdit15);
    form->addRow(QStringLiteral("Özel Kod 1"), DBEdit12);
    form->addRow(QStringLiteral("Özel Kod 2"), DBEdit16);
    form->addRow(QStringLiteral("Raf No   :"), Edit2);
    form->addRow(QStringLiteral("Göz No"), Edit3);
    BarkodLabel = new QLabel(QStringLiteral("Bar Kod :"), Inputs);
    form->addRow(BarkodLabel, Edit3x);
    Inputs->setLayout(form);

    Bakiye = new stock_ui::BalanceStrip(this);
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam [F5]"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    for (QPushButton *b : {Tamam, Vazgec})
        b->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Inputs);
    layout->addWidget(Bakiye);
    layout->addLayout(buttonRow({Tamam, Vazgec}));
    connect(Tamam, &QPushButton::clicked, this, &Thareketten_stok_tanimlama::TamamClick);
    connect(new QShortcut(Qt::Key_F5, this), &QShortcut::activated, this, &Thareketten_stok_tanimlama::TamamClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    // Ctrl+F2 shows the code and name of the last card without changing the form; GetLastRecordInf
    // fills both strings by reference.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2), this), &QShortcut::activated, this, [] {
        QString code, name;
        GetLastRecordInf(QStringLiteral("anastokgirisi"), QStringLiteral("STOK_KODU"), QStringLiteral("CINSI"),
                         QStringLiteral("REFID"), code, name);
        prompt::messageBox(QStringLiteral("Son Stok Kart Bilgileri"),
                           QStringLiteral("Stok Kodu : ") + code + QStringLiteral("\r\nStok Cinsi : ") + name,
                           prompt::Icon::Information);
    });
    // The focused input stands out: the colours 15528436 and 13754599.
    colourFocusedInputs(m_named.values(), QColor(0xF4, 0xF0, 0xEC), QColor(0xE7, 0xE1, 0xD1));
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    new TypedWork(this);
    new WindowDrag(this, {this, Inputs});
    ApplyStyleWidth(this);
}

// An unknown name finds a null widget, both casts then give null, and the answer is an empty
// string. A caller cannot tell that from an input left empty.
QString Thareketten_stok_tanimlama::inputText(const QString &name) const
{
    QWidget *w = m_named.value(name);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    return {};
}

// An unknown name is ignored. In a combo box the text goes into the edit field, so a name that is
// not in the list can be set too.
void Thareketten_stok_tanimlama::setInputText(const QString &name, const QString &text)
{
    QWidget *w = m_named.value(name);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(text);
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setEditText(text);
}

void Thareketten_stok_tanimlama::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    showMode();
}

// Prepares the form for this show. "G" looks up ISLEM_GORECEK_STOK_KODU and shows it locked; any
// other paramx starts a new card. The result fields are reset first, so a caller that gets no
// saved card reads 0 and false, not the result of an earlier show.
void Thareketten_stok_tanimlama::showMode()
{
    STOK_REC_ID_ = 0;
    DURUM = false;
    // Stays -1 for a new card and for one that could not be read; only a card actually loaded
    // passes its id to the balance strip below.
    qint32 shown = -1;
    Bakiye->prepare();
    if (paramx == QLatin1String("G")) {
        Inputs->setEnabled(false);
        Vazgec->hide();
        setWindowTitle(QStringLiteral("Stok Detay Bilgi"));
        Edit3x->clear();
        Edit3x->hide();
        BarkodLabel->hide();
        const qint32 id = GetStokRefID(ISLEM_GORECEK_STOK_KODU);
        TStokValueAllOf card;
        // An id of 0 or less means the code has no card. The user is told, and the window stays
        // open without a card loaded.
        if (id <= 0) {
            prompt::messageDlg(QStringLiteral("\r\nStok Kartına erişilemedi."), prompt::DlgType::Warning);
        } else if (GetStokFieldsAllOf(QStringLiteral("REFID"), {}, id, card)) {
            fillFrom(card);
            shown = id;
        }
    } else {
        setWindowTitle(QStringLiteral("Yeni Stok Kartı"));
        Inputs->setEnabled(true);
        Vazgec->show();
        // DBEdit2, Edit2, Edit3 and Edit3x are not emptied in this branch, and the code is only
        // upper-cased, so what a caller set in them through setInputText before the show is kept.
        // Descriptions, special codes, amounts, unit and group are reset, so presets there are
        // lost.
        DBEdit1->setText(TrUpperCase(DBEdit1->text()));
        for (QLineEdit *e : {DBEdit5, DBEdit6, DBEdit12, DBEdit16})
            e->clear();
        for (AmountBox *b : {DBEdit8, DBEdit8x, DBEdit8y, DBEdit9, DBEdit9x, DBEdit9y, DBEdit13, DBEdit14, DBEdit15})
            b->setValue(0);
        AF_KDV_DAHIL->setChecked(true);
        SF_KDV_DAHIL->setChecked(true);
        Edit3x->show();
        BarkodLabel->show();
        stock_ui::refillNames(DBEdit3, QStringLiteral("birimler"));
        stock_ui::refillNames(DBEdit5x, QStringLiteral("gruplar"));
        // Cleared after the refill, so the lists are there to choose from but no name is chosen in
        // advance.
        DBEdit3->setEditText({});
        DBEdit5x->setEditText({});
        DBEdit1->setFocus();
    }
    Bakiye->showCard(shown);
}

// Uses the same field table as card(), so a column added to rows in the constructor is both shown
// and read back without a change here.
void Thareketten_stok_tanimlama::fillFrom(const TStokValueAllOf &c)
{
    m_fields.show(c);
}

// Fields of the struct that have no row in the table keep the values a new TStokValueAllOf starts
// with.
TStokValueAllOf Thareketten_stok_tanimlama::card() const
{
    TStokValueAllOf c;
    m_fields.read(c);
    return c;
}

// In "G" mode it only closes the window. Otherwise the typed values are accepted first, then read,
// saved and handed to the caller through STOK_REC_ID_ and DURUM.
void Thareketten_stok_tanimlama::TamamClick()
{
    if (paramx == QLatin1String("G")) {
        accept();
        return;
    }
    if (!acceptTypedValues(Inputs))
        return;
    TStokValueAllOf c = card();
    const qint32 id = stock::saveQuickCard(c, Edit3x->text());
    // The save can change c, so the code box takes its code from there. This happens before the id
    // is checked, so a refused save shows that code as well.
    DBEdit1->setText(c.STOK_KODU);
    // No card was saved: the dialog stays open with its inputs, and DURUM stays false.
    if (id < 1)
        return;
    // Callers read this input by name after the dialog ends, so it is left without outer spaces.
    Edit3x->setText(Edit3x->text().trimmed());
    STOK_REC_ID_ = id;
    DURUM = true;
    accept();
}

// Proposes one more than the record id value: 41 gives "42". The text stays editable, and the
// focus jumps over the other inputs to the barcode.
void Thareketten_stok_tanimlama::nextCode()
{
    if (paramx == QLatin1String("G"))
        return;
    DBEdit1->setText(QString::number(GetRecordIDValue(QStringLiteral("ref_anastokgirisi")) + 1));
    Edit3x->setFocus();
}
