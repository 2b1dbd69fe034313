// The bank and cash summary; see banka_kasa_ozet.h. The sums are
// cash_summaries.h's, the page summary_reports.h's.
#include "cash/ui/banka_kasa_ozet.h"

#include "cash/cash_summaries.h"
#include "cash/summary_reports.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"
#include "platform/report/render.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The rows' currencies as indexes of cash_summaries::Amounts.
constexpr int kRowCurrency[3] = {0, 2, 1};  // TL, USD, EUR

// calculate puts this text into the labels and reportFigures reads it back, so the format chosen
// here is also the printed one.
QString shown(Money value) { return formatCurr(DefaultDisplayFormat, value.raw()); }

} // namespace

// Builds the figures as labels indexed by section (bank, cash, total), row (TL, USD, EUR) and
// column (income, expense, balance). showEvent, calculate and reportFigures address them by the
// same indexes, so the order of the title and name arrays here must stay in step with those
// methods.
Tbanka_kasa_ozet::Tbanka_kasa_ozet(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("banka_kasa_ozet"));
    setWindowTitle(QStringLiteral("Banka + Kasa Özet"));

    chk1 = new QCheckBox(QStringLiteral("işlem tarih aralığında olsun"), this);
    chk1->setObjectName(QStringLiteral("chk1"));
    ba = namedDateBox(this, QStringLiteral("ba"), requiredDate(QStringLiteral("Başlangıç Tarihi")));
    bi = namedDateBox(this, QStringLiteral("bi"), requiredDate(QStringLiteral("Bitiş Tarihi")));
    // Matches the unticked box: the dates play no part in the sums until chk1 is ticked.
    for (DateBox *e : {ba, bi})
        e->setEnabled(false);
    connect(chk1, &QCheckBox::toggled, this, [this](bool on) {
        ba->setEnabled(on);
        bi->setEnabled(on);
    });
    auto *options = new QHBoxLayout;
    options->addWidget(chk1);
    options->addWidget(ba);
    options->addWidget(bi);
    options->addStretch();

    auto *sections = new QHBoxLayout;
    const QString sectionTitles[] = {QStringLiteral(" B A N K A "), QStringLiteral(" K A S A "),
                                     QStringLiteral(" T O P L A M ")};
    const QString columnTitles[] = {QStringLiteral("GELİR :"), QStringLiteral("GİDER :"), QStringLiteral("BAKİYE :")};
    const char *sectionNames[] = {"Banka", "Kasa", "Toplam"};
    const char *columnNames[] = {"Gelir", "Gider", "Bakiye"};
    const char *rowNames[] = {"TL", "USD", "EUR"};
    // Collects the window and its labels, which later all get the drag filter; a mouse press on a
    // label goes to the label first, so filtering the window alone would not cover them.
    QList<QWidget *> handles{this};
    for (int s = 0; s < 3; ++s) {
        auto *box = new QGroupBox(sectionTitles[s], this);
        box->setObjectName(QLatin1String(sectionNames[s]));
        auto *grid = new QGridLayout(box);
        for (int c = 0; c < 3; ++c) {
            auto *head = new QLabel(columnTitles[c], box);
            head->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(head, 0, c + 1);
            handles << head;
        }
        for (int r = 0; r < 3; ++r) {
            // Left without text here; showEvent writes the currency names.
            currencyName[s][r] = new QLabel(box);
            grid->addWidget(currencyName[s][r], r + 1, 0);
            handles << currencyName[s][r];
            for (int c = 0; c < 3; ++c) {
                auto *l = new QLabel(box);
                // Section, column and row are joined in that order: s = 0, c = 0, r = 0 gives
                // "BankaGelirTL", and s = 2, c = 2, r = 1 gives "ToplamBakiyeUSD".
                l->setObjectName(QStringLiteral("%1%2%3")
                                     .arg(QLatin1String(sectionNames[s]), QLatin1String(columnNames[c]),
                                          QLatin1String(rowNames[r])));
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                l->setMinimumWidth(120);
                grid->addWidget(l, r + 1, c + 1);
                figure[s][r][c] = l;
                handles << l;
            }
        }
        sections->addWidget(box);
    }

    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("progress"));
    progress->setValue(0);
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("status"));
    Button1 = new QPushButton(QStringLiteral("Hesapla"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    RzButton1 = new QToolButton(this);
    RzButton1->setObjectName(QStringLiteral("RzButton1"));
    RzButton1->setText(QStringLiteral("Yazdır"));
    Button2 = new QPushButton(QStringLiteral("Çıkış"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, &Tbanka_kasa_ozet::calculate);
    connect(RzButton1, &QToolButton::clicked, this, [this] {
        // The right is tested at the click as well as declared for the button below. The preview
        // takes the figures on display and starts no new calculation.
        if (Rights_kasa.Repx)
            report::preview(summary_reports::bankCashReport(reportFigures()), this);
    });
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Durum :"), this));
    bottom->addWidget(status, 1);
    bottom->addWidget(progress, 1);
    bottom->addWidget(Button1);
    bottom->addWidget(RzButton1);
    bottom->addWidget(Button2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addLayout(sections);
    layout->addLayout(bottom);
    ApplyStyleWidth(this);

    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a report's choices"});
    auto *drag = new WindowDrag(this, {});
    for (QWidget *w : handles)
        w->installEventFilter(drag);
    // The button is found by its object name, so this string must change together with the name
    // set above.
    declareRights(this, {{"RzButton1", &Rights_kasa, &ModuleRights::Repx}});
}

// Each show puts both dates back to today and income and expense to zero, while chk1 keeps its
// state.
void Tbanka_kasa_ozet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ba->setDate(Clock::today());
    bi->setDate(Clock::today());
    // Read at each show, so changed short names appear without rebuilding the window. The order
    // must be that of the rows.
    const QString names[] = {TLShortName, USDShortName, EURShortName};
    for (int s = 0; s < 3; ++s)
        for (int r = 0; r < 3; ++r) {
            currencyName[s][r]->setText(names[r]);
            // The balances keep their last texts until the next run.
            figure[s][r][0]->setText(QStringLiteral("0,00"));
            figure[s][r][1]->setText(QStringLiteral("0,00"));
        }
}

// Used around a calculation. Enabling restores the date boxes only if chk1 is ticked, so they come
// back as its toggle handler would leave them.
void Tbanka_kasa_ozet::setControlsEnabled(bool enabled)
{
    Button1->setEnabled(enabled);
    chk1->setEnabled(enabled);
    ba->setEnabled(enabled && chk1->isChecked());
    bi->setEnabled(enabled && chk1->isChecked());
}

// Reads the bank sums and then the cash sums, and touches the figures only when both have arrived,
// so the window never shows one book's new figures beside the other's old ones.
void Tbanka_kasa_ozet::calculate()
{
    if (!acceptTypedValues(this))
        return;
    // Equal dates pass, so a single day can be asked for.
    if (bi->date() < ba->date()) {
        prompt::messageDlg(QStringLiteral("\r\nBaşlangıç tarihi bitiş tarihinden büyük olamaz."),
                           prompt::DlgType::Warning);
        return;
    }
    // Done before the first read because step runs the event loop in between; a second calculation
    // must not start inside this one.
    setControlsEnabled(false);
    // Left empty when chk1 is not ticked, which asks for the sums without a date limit.
    std::optional<cash_summaries::DateRange> range;
    if (chk1->isChecked())
        range = cash_summaries::DateRange{ba->date(), bi->date()};

    // Called after a sum has been read, so the bar jumps straight to full and does not count rows
    // as they come.
    const auto step = [this](const QString &text, const std::optional<cash_summaries::BookSums> &sums) {
        // A failed or empty read leaves the text and the bar alone. Zero rows would also set the
        // range 0 to 0, which QProgressBar shows as an endless busy bar.
        if (sums && sums->rows > 0) {
            status->setText(text);
            // The bar takes int while rows may be larger: 3,000,000,000 rows would be set as
            // 2,147,483,647.
            progress->setRange(0, int(qMin<qint64>(sums->rows, INT_MAX)));
            progress->setValue(progress->maximum());
            // Lets the window repaint between the two reads, while mouse and key input is held
            // back until later.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    };
    const std::optional<cash_summaries::BookSums> bank = cash_summaries::bankSums(range);
    step(QStringLiteral("Banka Bilgileri Hesaplanıyor..."), bank);
    const std::optional<cash_summaries::BookSums> cash = cash_summaries::cashSums(range);
    step(QStringLiteral("Kasa Bilgileri Hesaplanıyor..."), cash);
    // If either read failed, the earlier figures stay and the completion text is not set.
    if (bank && cash) {
        cash_summaries::BookSums total;
        // The totals are added in the order of Amounts, not of the rows; the row mapping is
        // applied once, when the labels are written.
        for (int c = 0; c < 3; ++c) {
            total.income[c] = bank->income[c] + cash->income[c];
            total.expense[c] = bank->expense[c] + cash->expense[c];
        }
        const cash_summaries::BookSums *books[] = {&*bank, &*cash, &total};
        for (int s = 0; s < 3; ++s) {
            // The total's balance comes from its own summed income and expense, by the same method
            // as the two books'.
            const cash_summaries::Amounts balance = books[s]->balance();
            for (int r = 0; r < 3; ++r) {
                // Row 1 (USD) reads index 2 and row 2 (EUR) reads index 1; using r directly would
                // swap the two currencies.
                const int c = kRowCurrency[r];
                figure[s][r][0]->setText(shown(books[s]->income[c]));
                figure[s][r][1]->setText(shown(books[s]->expense[c]));
                figure[s][r][2]->setText(shown(balance[c]));
            }
        }
        status->setText(QStringLiteral("İşlem Tamamlandı."));
    }
    // Reached after a failed read too, since nothing returns once the controls are disabled; an
    // early return added above would leave them locked.
    setControlsEnabled(true);
}

// Copies the label texts instead of summing again, so the page carries the figures exactly as
// displayed, already formatted.
summary_reports::BankCashFigures Tbanka_kasa_ozet::reportFigures() const
{
    summary_reports::BankCashFigures f;
    // Ticked, the two dates are joined by a dash, day first; unticked, the page says "<Tümü>" in
    // their place.
    f.range = chk1->isChecked() ? ba->date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ")
                                      + bi->date().toString(QStringLiteral("dd.MM.yyyy"))
                                : QStringLiteral("<Tümü>");
    for (int s = 0; s < 3; ++s)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                f.figure[s][r][c] = figure[s][r][c]->text();
    return f;
}
