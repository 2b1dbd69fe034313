// The cash general totals; see genel_topmalar.h. The sums are
// cash_summaries.h's.
#include "cash/ui/genel_topmalar.h"

#include "cash/cash_summaries.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shows income, expense and remainder in three currencies for a date range. The members ba and bi
// carry the range a caller sets before the show; showEvent copies them into the date boxes, and
// from there compute reads the boxes alone. The button, F9 and setRange go through calculate,
// which checks the range first, while the show and the menu's empty-book case call compute
// directly. The start-of-month choice lives in the settings file, read at each show and written at
// each hide.
const QString kSection = QStringLiteral("AYARLAR");
const QString kMonthStartKey = QStringLiteral("Baslangictarihiotomatikgelsin");

// AppDir is joined without a separator, so it has to end in one. As a function, this takes
// AppDir's value at the call, not at static initialisation.
QString settingsFile() { return AppDir + QStringLiteral("Ayarlar.ini"); }

// Currency indexes 0 TL, 1 EUR, 2 USD are the tags 1 to 3.
QString displayFormat(int currency) { return currencyDisplayFormatForTag(currency + 1).value_or(QString()); }

// Any index other than 0 and 1 gives the USD name, so callers have to stay within 0 to 2.
const QString &shortName(int currency)
{
    return currency == 0 ? TLShortName : currency == 1 ? EURShortName : USDShortName;
}

QLabel *valuePanel(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(140);
    return l;
}

} // namespace

Tgenel_topmalar::Tgenel_topmalar(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("genel_topmalar"));
    setWindowTitle(QStringLiteral("Genel Toplamlar [F12 Çıkış]"));
    // A caller that sets no range gets today alone.
    ba = bi = Clock::today();

    baEdit = namedDateBox(this, QStringLiteral("ba"), requiredDate(QStringLiteral("Başlangıç Tarihi")));
    biEdit = namedDateBox(this, QStringLiteral("bi"), requiredDate(QStringLiteral("Bitiş Tarihi")));
    for (DateBox *e : {baEdit, biEdit})
        connect(e, &DateBox::valueChanged, this, [this, e] {
            // An invalid date in the box leaves the member at its last valid day.
            if (e->date().isValid())
                (e == baEdit ? ba : bi) = e->date();
        });

    Hesapla = new QToolButton(this);
    Hesapla->setObjectName(QStringLiteral("Hesapla"));
    Hesapla->setText(QStringLiteral("Hesapla"));
    Hesapla->setToolTip(QStringLiteral("F9"));
    connect(Hesapla, &QToolButton::clicked, this, &Tgenel_topmalar::calculate);

    TarihMenu = new QMenu(this);
    TarihMenu->setObjectName(QStringLiteral("TarihMenu"));
    // The action is added to the dialog as well as to the menu, which ties its shortcut to this
    // window and not to the menu alone. An empty key, as for "Bugun", leaves the entry without a
    // shortcut.
    const auto preset = [this](const char *name, const QString &text, const QKeySequence &key,
                               std::function<void()> run) {
        QAction *a = TarihMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, std::move(run));
    };
    preset("Bugun", QStringLiteral("Bugün"), {}, [this] { setRange(Clock::today(), Clock::today()); });
    preset("BirHaftaOnce", QStringLiteral("Bir hafta önce"), Qt::Key_F5,
           [this] { setRange(Clock::today().addDays(-7), Clock::today()); });
    // addMonths falls back to the last day of a shorter month: on 31 March the range starts on 28
    // or 29 February.
    preset("OncekiAyBugun", QStringLiteral("Önceki ay bugün"), Qt::Key_F6,
           [this] { setRange(Clock::today().addMonths(-1), Clock::today()); });
    preset("AyBasiTarih", QStringLiteral("Ay başı"), Qt::Key_F7, [this] {
        const QDate today = Clock::today();
        setRange(QDate(today.year(), today.month(), 1), today);
    });
    // An empty book keeps the range as it is.
    preset("KasaBaslangicBitis", QStringLiteral("Kasa Başlangıç ve Bitiş Tarihi"), Qt::Key_F8, [this] {
        // Without a span the sums are read again for the dates already in the boxes, skipping the
        // checks in calculate.
        if (const auto span = cash_summaries::bookSpan())
            setRange(span->start, span->end);
        else
            compute();
    });
    TarihMenu->addSeparator();
    // Ticking this entry changes no date at once: hideEvent stores it and the next showEvent acts
    // on it.
    AyBasi = TarihMenu->addAction(QStringLiteral("Tarih, Ay Başı Olarak Gelsin"));
    AyBasi->setObjectName(QStringLiteral("AyBasi"));
    AyBasi->setCheckable(true);

    TarihSec = new QToolButton(this);
    TarihSec->setObjectName(QStringLiteral("TarihSec"));
    TarihSec->setText(QStringLiteral("Tarih Seç"));
    TarihSec->setPopupMode(QToolButton::InstantPopup);
    TarihSec->setMenu(TarihMenu);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Başlangıç"), this));
    top->addWidget(baEdit);
    top->addWidget(new QLabel(QStringLiteral("Bitiş"), this));
    top->addWidget(biEdit);
    top->addWidget(TarihSec);
    top->addWidget(Hesapla);
    top->addStretch();

    auto *figures = new QGridLayout;
    // The first row names the income panels, the second the expense panels. The columns follow the
    // currency index 0 TL, 1 EUR, 2 USD, the order shortName, displayFormat and the totals arrays
    // are read in.
    const char *names[2][3] = {{"TL1", "EUR1", "USD1"}, {"TL2", "EUR2", "USD2"}};
    for (int c = 0; c < 3; ++c) {
        incomeCaption[size_t(c)] = new QLabel(this);
        expenseCaption[size_t(c)] = new QLabel(this);
        income[size_t(c)] = valuePanel(this, QLatin1String(names[0][c]));
        expense[size_t(c)] = valuePanel(this, QLatin1String(names[1][c]));
        figures->addWidget(incomeCaption[size_t(c)], c, 0);
        figures->addWidget(income[size_t(c)], c, 1);
        figures->addWidget(expenseCaption[size_t(c)], c, 2);
        figures->addWidget(expense[size_t(c)], c, 3);
    }

    auto *total = new QGroupBox(QStringLiteral("TOPLAM "), this);
    total->setObjectName(QStringLiteral("Toplam"));
    auto *totalRow = new QGridLayout(total);
    totalRow->addWidget(new QLabel(QStringLiteral(" KALAN (Gelir - Gider )"), total), 0, 1, 1, 3);
    totalRow->addWidget(new QLabel(QStringLiteral("Gelir - Gider "), total), 1, 0);
    for (int c = 0; c < 3; ++c) {
        // The object names count from 1, so index 2 becomes "Kalan3"; grid column 0 holds the
        // row's caption, which is why the panels start at column 1.
        remainder[size_t(c)] = valuePanel(total, QStringLiteral("Kalan%1").arg(c + 1));
        totalRow->addWidget(remainder[size_t(c)], 1, c + 1);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(figures);
    layout->addWidget(total);
    ApplyStyleWidth(this);

    new QShortcut(Qt::Key_F9, this, [this] { calculate(); });
    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a report's choices"});
    new WindowDrag(this, {this});
}

void Tgenel_topmalar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    AyBasi->setChecked(IniFile(settingsFile()).readBool(kSection, kMonthStartKey, false));
    // The dialog outlives a single show, so the captions are set here and follow a short name
    // changed since the last one.
    for (int c = 0; c < 3; ++c) {
        incomeCaption[size_t(c)]->setText(QStringLiteral("GELİR ") + shortName(c));
        expenseCaption[size_t(c)]->setText(QStringLiteral("GİDER ") + shortName(c));
    }
    // The setting starts from today, whatever day the caller gave.
    if (AyBasi->isChecked()) {
        const QDate today = Clock::today();
        ba = QDate(today.year(), today.month(), 1);
        bi = today;
    }
    // compute takes its range from the boxes, so they have to be filled before it runs. Setting
    // baEdit can write back to ba only, so bi still holds the wanted end on the next line.
    baEdit->setDate(ba);
    biEdit->setDate(bi);
    compute();
}

// Esc hides the dialog without a close event: the setting is kept either way.
void Tgenel_topmalar::hideEvent(QHideEvent *event)
{
    IniFile(settingsFile()).writeBool(kSection, kMonthStartKey, AyBasi->isChecked());
    QDialog::hideEvent(event);
}

void Tgenel_topmalar::calculate()
{
    // A false result stops the run before the dates are compared, and the figures already shown
    // stay.
    if (!acceptTypedValues(this))
        return;
    // Equal dates pass and give a one-day range. A refused range stays in the boxes for the user
    // to correct.
    if (biEdit->date() < baEdit->date()) {
        prompt::messageDlg(QStringLiteral("\r\nBaşlangıç tarihi Bitiş tarihinden BÜYÜK olamaz..."),
                           prompt::DlgType::Error);
        return;
    }
    compute();
}

// Both boxes are set before calculate compares them. Going from 1-5 March to 10-20 March passes
// through a start of the 10th with an end of the 5th, which would be refused if each box were
// checked on its own.
void Tgenel_topmalar::setRange(const QDate &start, const QDate &end)
{
    baEdit->setDate(start);
    biEdit->setDate(end);
    calculate();
}

void Tgenel_topmalar::compute()
{
    // When no totals come back the labels keep their earlier text.
    const auto totals = cash_summaries::rangeTotals({baEdit->date(), biEdit->date()});
    if (!totals)
        return;
    // A sum without a value is shown as blank, not as zero. The remainder is formatted in every
    // case, so a currency can show an empty income or expense beside a remainder.
    const auto shown = [](const std::optional<Money> &sum, int c) {
        return sum ? formatCurr(displayFormat(c), sum->raw()) : QString();
    };
    for (int c = 0; c < 3; ++c) {
        income[size_t(c)]->setText(shown(totals->income[size_t(c)], c));
        expense[size_t(c)]->setText(shown(totals->expense[size_t(c)], c));
        remainder[size_t(c)]->setText(formatCurr(displayFormat(c), totals->remainder(c).raw()));
    }
}
