// The tape calculator window: keys and buttons feed the adding machine of
// cash/tape_calculator.h; the window shows its caption, tape and entry.
#include "cash/ui/abakus_vx.h"

#include "core/ui/amount_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Feeds an adding machine from the keyboard and the buttons and mirrors it on screen. Buttons and
// the key filter on the entry both end in operatorKey or equalsKey, which pass the entry to m_calc
// and redraw through showState. _rakam stays zero during the calculation and takes a value only
// when the machine answers HandBack, just before the dialog is accepted. Each show begins with a
// reset, so nothing carries over from an earlier run.
Tabakus_vx::Tabakus_vx(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("abakus_vx"));
    _sayi = new QLineEdit(this);
    _sayi->setObjectName(QStringLiteral("_sayi"));
    _sayi->setAlignment(Qt::AlignRight);
    // Digits, thousands dots and one decimal comma; the operator keys never
    // reach the text.
    _sayi->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*,?[0-9]*")), _sayi));
    // The entry holds the keyboard focus, so the operator keys and Enter have to be caught here,
    // before the line edit handles them.
    _sayi->installEventFilter(this);
    _liste = new QListWidget(this);
    _liste->setObjectName(QStringLiteral("_liste"));
    _liste->setFocusPolicy(Qt::NoFocus);

    Arti = namedButton(this, QStringLiteral("Arti"), QStringLiteral("+"));
    Eksi = namedButton(this, QStringLiteral("Eksi"), QStringLiteral("-"));
    Bolu = namedButton(this, QStringLiteral("Bolu"), QStringLiteral("/"));
    Carpi = namedButton(this, QStringLiteral("Carpi"), QStringLiteral("*"));
    Esittir = namedButton(this, QStringLiteral("Esittir"), QStringLiteral("="));
    Esittir->setToolTip(QStringLiteral("1. ENTER: Sonuç Hesapla\n2. ENTER: Sonucu Aktar"));
    Temizle = namedButton(this, QStringLiteral("Temizle"), QStringLiteral("C"));
    auto *keys = new QGridLayout;
    int column = 0;
    for (QPushButton *b : {Arti, Eksi, Carpi, Bolu, Esittir, Temizle}) {
        // Without focus a clicked button leaves the keyboard with the entry, and without
        // auto-default the dialog does not pick one of them for Enter.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        keys->addWidget(b, 0, column++);
    }
    // The caption's first character is the operator sent to the machine, so changing a caption
    // changes what the button calculates.
    for (QPushButton *b : {Arti, Eksi, Carpi, Bolu})
        connect(b, &QPushButton::clicked, this, [this, b] { operatorKey(b->text().at(0)); });
    connect(Esittir, &QPushButton::clicked, this, &Tabakus_vx::equalsKey);
    connect(Temizle, &QPushButton::clicked, this, &Tabakus_vx::reset);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(_sayi);
    layout->addLayout(keys);
    layout->addWidget(_liste, 1);
    new WindowKeys(
        this,
        [this] {
            // The caller reads _rakam after the run, so leaving this way has to hand back zero.
            _rakam = Money();
            reject();
        },
        KeepsEnter{"a calculator: Enter gives the result"});
    TypedWork::declare(this, HoldsNoTypedWork{"a calculator"});
    resize(260, 320);
    ApplyStyleWidth(this);
}

void Tabakus_vx::showEvent(QShowEvent *event)
{
    reset();
    QDialog::showEvent(event);
}

// A sign is accepted although the validator bars typing one, because a result placed in the entry
// by showState may be negative. Text that yields no amount counts as zero.
Money Tabakus_vx::entry() const
{
    return readAmount(_sayi->text(), AmountRule{.decimals = 4, .signAllowed = true}).value.value_or(Money());
}

void Tabakus_vx::showState(const QString &entryText)
{
    setWindowTitle(m_calc.caption());
    _liste->clear();
    _liste->addItems(m_calc.tape());
    // Selecting the last row keeps the newest tape line in view.
    if (_liste->count() > 0)
        _liste->setCurrentRow(_liste->count() - 1);
    _sayi->setText(entryText);
    _sayi->setFocus();
    // With everything selected, the next digit typed replaces the shown value instead of extending
    // it.
    _sayi->selectAll();
}

void Tabakus_vx::reset()
{
    m_calc.reset();
    _rakam = Money();
    showState(QStringLiteral("0"));
}

// When the machine does not take the key, nothing is redrawn and the typed entry stays.
void Tabakus_vx::operatorKey(QChar op)
{
    if (m_calc.press(op, entry()))
        showState(QStringLiteral("0"));
}

// The first Enter shows the result in the entry, the second hands it back. _rakam is set before
// accept because accept ends the modal run.
void Tabakus_vx::equalsKey()
{
    switch (m_calc.equals(entry())) {
    case TapeCalculator::Equals::Ignored: return;
    case TapeCalculator::Equals::Shown: showState(TapeCalculator::tapeText(m_calc.result())); return;
    case TapeCalculator::Equals::HandBack:
        _rakam = m_calc.rakam();
        accept();
        return;
    }
}

bool Tabakus_vx::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _sayi && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Compares the typed character, not the key code, so the main keys and the number pad work
        // alike. Returning true keeps the character out of the entry.
        if (text == QLatin1String("+") || text == QLatin1String("-") || text == QLatin1String("*")
            || text == QLatin1String("/")) {
            operatorKey(text.at(0));
            return true;
        }
        if (text == QLatin1String("=") || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            equalsKey();
            return true;
        }
        // Esc clears what is there; on a clear calculator it closes it as
        // F12 does (the window's keys take it from here).
        if (key->key() == Qt::Key_Escape && (!m_calc.tape().isEmpty() || !entry().isZero())) {
            reset();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
