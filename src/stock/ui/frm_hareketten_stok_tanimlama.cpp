// The quick stock card; see frm_hareketten_stok_tanimlama.h.
#include "stock/ui/frm_hareketten_stok_tanimlama.h"

#include "core/ui/amount_box.h"
#include "core/currency_format.h"
#include "core/readers.h"
#include "core/recid.h"
#include "core/sqlformat.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typing_rules.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/prompt.h"
#include "stock/quick_card.h"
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

Thareketten_stok_tanimlama::Thareketten_stok_tanimlama(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("hareketten_stok_tanimlama"));
    Inputs = new QWidget(this);
    Inputs->setObjectName(QStringLiteral("Inputs"));
    const TypingRules plain{.dropCardCharacters = true};
    auto text = [this](const char *name, int max, TypingRules rules) {
        auto *e = new QLineEdit(Inputs);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(max);
        applyTypingRules(e, std::move(rules));
        m_named.insert(e->objectName(), e);
        return e;
    };
    DBEdit1 = text("DBEdit1", 22, {.upperCase = true, .onStar = [this] { nextCode(); }});
    DBEdit2 = text("DBEdit2", 75, plain);
    DBEdit5 = text("DBEdit5", 40, plain);
    DBEdit6 = text("DBEdit6", 40, plain);
    DBEdit12 = text("DBEdit12", 22, plain);
    DBEdit16 = text("DBEdit16", 22, plain);
    Edit2 = text("Edit2", 20, {.upperCase = true, .dropCardCharacters = true});
    Edit3 = text("Edit3", 20, plain);
    Edit3x = text("Edit3x", 30, plain);
    DBEdit3 = stock_ui::namesBox(Inputs, QStringLiteral("DBEdit3"), 30);
    DBEdit5x = stock_ui::namesBox(Inputs, QStringLiteral("DBEdit5x"), 130);
    for (QComboBox *c : {DBEdit3, DBEdit5x}) {
        applyTypingRules(c->lineEdit(), plain);
        m_named.insert(c->objectName(), c);
    }
    auto number = [this](const char *name, const QString &caption) {
        AmountBox *b = stock_ui::numberBox(Inputs, QLatin1String(name), 2, caption);
        m_named.insert(b->objectName(), b);
        return b;
    };
    DBEdit13 = number("DBEdit13", QStringLiteral("Kritik Stok Sev."));
    DBEdit14 = number("DBEdit14", QStringLiteral("KDV"));
    DBEdit15 = number("DBEdit15", QStringLiteral("İskonto Or."));
    stock_ui::PriceInputs price;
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
    for (AmountBox *b : {DBEdit8, DBEdit8x, DBEdit8y, DBEdit9, DBEdit9x, DBEdit9y})
        m_named.insert(b->objectName(), b);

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
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2), this), &QShortcut::activated, this, [] {
        QString code, name;
        GetLastRecordInf(QStringLiteral("anastokgirisi"), QStringLiteral("STOK_KODU"), QStringLiteral("CINSI"),
                         QStringLiteral("REFID"), code, name);
        prompt::messageBox(QStringLiteral("Son Stok Kart Bilgileri"),
                           QStringLiteral("Stok Kodu : ") + code + QStringLiteral("\r\nStok Cinsi : ") + name,
                           prompt::Icon::Information);
    });
    for (QWidget *w : m_named)
        w->installEventFilter(this);
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    new WindowDrag(this, {this, Inputs});
    ApplyStyleWidth(this);
}

bool Thareketten_stok_tanimlama::eventFilter(QObject *watched, QEvent *event)
{
    // The focused input stands out: the colours 15528436 and 13754599.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto *w = static_cast<QWidget *>(watched);
        QPalette palette = w->palette();
        palette.setColor(QPalette::Base, event->type() == QEvent::FocusIn ? QColor(0xF4, 0xF0, 0xEC)
                                                                          : QColor(0xE7, 0xE1, 0xD1));
        w->setPalette(palette);
    }
    return QDialog::eventFilter(watched, event);
}

QString Thareketten_stok_tanimlama::inputText(const QString &name) const
{
    QWidget *w = m_named.value(name);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    return {};
}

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

void Thareketten_stok_tanimlama::showMode()
{
    STOK_REC_ID_ = 0;
    DURUM = false;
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
        DBEdit3->setEditText({});
        DBEdit5x->setEditText({});
        DBEdit1->setFocus();
    }
    Bakiye->showCard(shown);
}

void Thareketten_stok_tanimlama::fillFrom(const TStokValueAllOf &c)
{
    DBEdit1->setText(c.STOK_KODU);
    DBEdit2->setText(c.CINSI);
    DBEdit3->setEditText(c.BIRIMI);
    DBEdit5x->setEditText(c.GRUBU);
    DBEdit5->setText(c.ACIKLAMA1);
    DBEdit6->setText(c.ACIKLAMA2);
    const std::pair<AmountBox *, Money> amounts[] = {
        {DBEdit8, c.AFIY1}, {DBEdit8x, c.AFIY2}, {DBEdit8y, c.AFIY3}, {DBEdit9, c.SFIY1}, {DBEdit9x, c.SFIY2},
        {DBEdit9y, c.SFIY3}, {DBEdit13, c.KRITIK}, {DBEdit14, c.KDV}, {DBEdit15, c.ISKONTO}};
    for (const auto &[box, value] : amounts)
        box->setValue(value.toDouble());
    AF_KDV_DAHIL->setChecked(c.AF_KDV_DAHIL);
    SF_KDV_DAHIL->setChecked(c.SF_KDV_DAHIL);
    DBEdit12->setText(c.OZELKOD1);
    DBEdit16->setText(c.OZELKOD2);
    Edit2->setText(c.RAFNO);
    Edit3->setText(c.GOZNO);
}

TStokValueAllOf Thareketten_stok_tanimlama::card() const
{
    using stock_ui::amountOf;
    TStokValueAllOf c;
    c.STOK_KODU = DBEdit1->text();
    c.CINSI = DBEdit2->text();
    c.BIRIMI = DBEdit3->currentText();
    c.GRUBU = DBEdit5x->currentText();
    c.ACIKLAMA1 = DBEdit5->text();
    c.ACIKLAMA2 = DBEdit6->text();
    c.AFIY1 = amountOf(DBEdit8);
    c.SFIY1 = amountOf(DBEdit9);
    c.AFIY2 = amountOf(DBEdit8x);
    c.SFIY2 = amountOf(DBEdit9x);
    c.AFIY3 = amountOf(DBEdit8y);
    c.SFIY3 = amountOf(DBEdit9y);
    c.AF_KDV_DAHIL = AF_KDV_DAHIL->isChecked();
    c.SF_KDV_DAHIL = SF_KDV_DAHIL->isChecked();
    c.KRITIK = amountOf(DBEdit13);
    c.KDV = amountOf(DBEdit14);
    c.ISKONTO = amountOf(DBEdit15);
    c.OZELKOD1 = DBEdit12->text();
    c.OZELKOD2 = DBEdit16->text();
    c.RAFNO = Edit2->text();
    c.GOZNO = Edit3->text();
    return c;
}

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
    DBEdit1->setText(c.STOK_KODU);
    if (id < 1)
        return;
    Edit3x->setText(Edit3x->text().trimmed());
    STOK_REC_ID_ = id;
    DURUM = true;
    accept();
}

void Thareketten_stok_tanimlama::nextCode()
{
    if (paramx == QLatin1String("G"))
        return;
    DBEdit1->setText(QString::number(GetRecordIDValue(QStringLiteral("ref_anastokgirisi")) + 1));
    Edit3x->setFocus();
}
