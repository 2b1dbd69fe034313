// The cash profit and loss; see kasa_kar_zarar.h. The sums are
// cash_summaries.h's, the page summary_reports.h's, saving a choice
// saved_queries.h's; the type picker, the saved-query loader and the
// statement viewer open through their keys.
#include "cash/ui/kasa_kar_zarar.h"

#include "cash/report_wizard.h"
#include "cash/saved_queries.h"
#include "cash/summary_reports.h"
#include "cash/type_picker.h"
#include "core/contracts/kasa.h"
#include "core/currency_format.h"
#include "core/rights.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/currency_captions.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"
#include "platform/report/render.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The difference labels by source and target.
const char *const kDifferenceNames[3][3] = {{"TT1", "TT2", "TT3"}, {"DD2", "DD1", "DD3"}, {"UU3", "UU2", "UU1"}};

// Currency indexes 0 TL, 1 EUR, 2 USD are the tags 1 to 3.
QString displayFormat(int currency) { return currencyDisplayFormatForTag(currency + 1).value_or(QString()); }

WindowRegistry &reg() { return WindowRegistry::instance(); }

// Makes one empty figure cell, right aligned so that the amounts of a block line up at their last
// digit. The caller passes the field or difference name, which becomes the object name.
QLabel *figureLabel(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Income and expense labels hold no text until a calculation, so without a minimum width their
    // column would collapse on an empty form.
    l->setMinimumWidth(110);
    return l;
}

// The blank state of a difference is a black 0, while showFields leaves income and expense empty.
// The colour has to be set along with the text, because calculate paints a loss red through the
// style sheet and that would outlast a new text.
void resetDifference(QLabel *label)
{
    label->setText(QStringLiteral("0"));
    label->setStyleSheet(QStringLiteral("color: black"));
}

} // namespace

Tkasa_kar_zarar::Tkasa_kar_zarar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("kasa_kar_zarar"));
    setWindowTitle(QStringLiteral("Kasa Kâr - Zarar"));

    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBar1"));
    // The object name matters beyond the look: declareRights at the end of the constructor refers
    // to RzButton16 and RzButton17 by these names, so a renamed button needs its entry there
    // changed too.
    const auto tool = [this, toolbar](const char *name, const QString &text) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        toolbar->addWidget(b);
        return b;
    };
    RzButton46 = tool("RzButton46", QStringLiteral("Yeni Form"));
    RzButton14 = tool("RzButton14", QStringLiteral("Hesapla"));
    RzButton47 = tool("RzButton47", QStringLiteral("İşlem Türü Seç"));
    RzButton16 = tool("RzButton16", QStringLiteral("Raporla"));
    RzButton17 = tool("RzButton17", QStringLiteral("Yazdır"));
    Yardim = tool("Yardim", QStringLiteral("?"));
    connect(RzButton46, &QToolButton::clicked, this, &Tkasa_kar_zarar::newForm);
    connect(RzButton14, &QToolButton::clicked, this, &Tkasa_kar_zarar::calculate);
    connect(RzButton47, &QToolButton::clicked, this, &Tkasa_kar_zarar::chooseTypes);
    // The right is read at the click and not when the window is built, because the window is kept.
    // The report takes the figures now on screen through reportFigures and starts no calculation
    // of its own.
    connect(RzButton16, &QToolButton::clicked, this, [this] {
        if (Rights_kasa.Repx)
            report::preview(summary_reports::profitLossReport(reportFigures()), this);
    });
    connect(RzButton17, &QToolButton::clicked, this, [this] {
        if (Rights_kasa.Repx)
            report::print(summary_reports::profitLossReport(reportFigures()));
    });
    connect(Yardim, &QToolButton::clicked, this, [] {
        prompt::messageDlg(QStringLiteral("\r\nBelirlediğiniz tarih aralığında belli türleri kullanmak isterseniz "
                                          "[İşlem Türü \r\nSeç] komutunu kullanarak kullanmak istediğiniz Türleri "
                                          "seçiniz.\r\nBelirlenen tür yoksa belirlenen tarih aralığındaki bütün "
                                          "türler \r\nkullanılacaktır."),
                           prompt::DlgType::Information);
    });

    BASL3 = namedDateBox(this, QStringLiteral("BASL3"), requiredDate(QStringLiteral("Başlangıç Tarihi")));
    BITS3 = namedDateBox(this, QStringLiteral("BITS3"), requiredDate(QStringLiteral("Bitiş Tarihi")));
    CheckBox2 = new QCheckBox(QStringLiteral("Hesaplamada Tarih Aralığı kullanma"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    // Ticking the box disables the dates but keeps them, so unticking brings the same range back.
    // What leaves the range out of the sums is request(), which reads the tick itself.
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool ignored) {
        BASL3->setEnabled(!ignored);
        BITS3->setEnabled(!ignored);
    });
    auto *dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi"), this));
    dates->addWidget(BASL3);
    dates->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), this));
    dates->addWidget(BITS3);
    dates->addWidget(CheckBox2);
    dates->addStretch();

    TurlerBaslik = new QLabel(QStringLiteral(" Hesaplamada Kullanılacak İşlem Türleri  "), this);
    TurlerBaslik->setObjectName(QStringLiteral("TurlerBaslik"));
    // A label has no double-click signal, so the window watches its events and eventFilter opens
    // the statement.
    TurlerBaslik->installEventFilter(this);
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    // The user cannot type here. The names come from the type picker or from a loaded query, and
    // both set the condition in frmkasaturler2_text at the same time.
    Memo2->setReadOnly(true);
    // Room for three text lines and 12 pixels more: with a line spacing of 16 the memo is at most
    // 60 pixels high, and a longer list scrolls.
    Memo2->setMaximumHeight(Memo2->fontMetrics().lineSpacing() * 3 + 12);
    // The right-click menu is built from the memo's own actions, the save and load commands added
    // below, in place of the usual text menu.
    Memo2->setContextMenuPolicy(Qt::ActionsContextMenu);
    SorguKaydet = new QAction(QStringLiteral("Sorgu Kaydet..."), Memo2);
    SorguKaydet->setObjectName(QStringLiteral("SorguKaydet"));
    SorguYukle = new QAction(QStringLiteral("Sorgu Yükle..."), Memo2);
    SorguYukle->setObjectName(QStringLiteral("SorguYukle"));
    Memo2->addActions({SorguKaydet, SorguYukle});
    connect(SorguKaydet, &QAction::triggered, this, &Tkasa_kar_zarar::saveQuery);
    connect(SorguYukle, &QAction::triggered, this, &Tkasa_kar_zarar::loadQuery);

    // Three panels of three blocks (one per source currency) of three rows
    // (one per target currency); captions follow the currency names.
    const QString panels[] = {QStringLiteral(" G E L İ R"), QStringLiteral(" G İ D E R "),
                              QStringLiteral(" K A R   /   Z A R A R   T A B L O S U  (GELİR - GİDER)")};
    // The loops fill the three label arrays that the other methods index without a null check, so
    // each cell must get its label here. p is the panel (0 income, 1 expense, 2 difference), s the
    // source and t the target currency. For p 2, s 1, t 0 the label DD2 goes into the EUR block's
    // TL row.
    auto *figures = new QVBoxLayout;
    for (int p = 0; p < 3; ++p) {
        auto *panel = new QGroupBox(panels[p], this);
        auto *blocks = new QHBoxLayout(panel);
        for (int s = 0; s < 3; ++s) {
            auto *block = new QGroupBox(panel);
            // Blocks and row names are made without text and carry the currency's tag, its index
            // plus one: EUR, index 1, has tag 2. displayFormat adds the same one.
            block->setProperty("tag", s + 1);
            auto *rows = new QGridLayout(block);
            for (int t = 0; t < 3; ++t) {
                auto *name = new QLabel(block);
                name->setProperty("tag", t + 1);
                rows->addWidget(name, t, 0);
                QLabel *value = nullptr;
                if (p == 2) {
                    value = difference[s][t] = figureLabel(block, QLatin1String(kDifferenceNames[s][t]));
                    resetDifference(value);
                } else {
                    value = figureLabel(block, cash_summaries::profitLossField(s, p == 0, t));
                    (p == 0 ? income : expense)[s][t] = value;
                }
                rows->addWidget(value, t, 1);
            }
            blocks->addWidget(block);
        }
        figures->addWidget(panel);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(dates);
    layout->addWidget(TurlerBaslik);
    layout->addWidget(Memo2);
    layout->addLayout(figures);
    ApplyStyleWidth(this);

    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a report's choices"});
    new WindowDrag(this, {this});
    declareRights(this, {
                            {"RzButton16", &Rights_kasa, &ModuleRights::Repx},
                            {"RzButton17", &Rights_kasa, &ModuleRights::Repx},
                        });
}

// The window outlives its showing, so the currency captions are applied at each show and not once
// in the constructor. Both dates go back to today, so a range from an earlier day does not come
// back unnoticed.
void Tkasa_kar_zarar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ApplyCurrencyCaptions(this, false, false, false, false, true, true);
    BASL3->setDate(Clock::today());
    BITS3->setDate(Clock::today());
}

// Closing hides the kept window without destroying it. Emptying the form here keeps the next show
// from bringing back old figures and types.
void Tkasa_kar_zarar::closeEvent(QCloseEvent *event)
{
    newForm();
    QWidget::closeEvent(event);
}

// Returning true ends the double click at the title label; other events go on to the base class
// unchanged.
bool Tkasa_kar_zarar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TurlerBaslik && event->type() == QEvent::MouseButtonDblClick) {
        showStatement();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Also run by closeEvent. It empties the figures, the dates and the chosen types, while the tick
// in CheckBox2 stays as the user left it.
void Tkasa_kar_zarar::newForm()
{
    // Must come before showFields, which prints whatever m_result holds and writes empty texts
    // when there is none.
    m_result.reset();
    showFields();
    for (auto &row : difference)
        for (QLabel *l : row)
            resetDifference(l);
    BASL3->setDate(Clock::today());
    BITS3->setDate(Clock::today());
    Memo2->clear();
    // The list goes as well as the memo, since chooseTypes hands it to the picker as the starting
    // choice. Left behind, it would bring the old types back into a new form.
    frmkasaturler2_lis.clear();
    frmkasaturler2_text.clear();
    BASL3->setFocus();
}

// Collects the choices on the form for calculate and showStatement. With the dates ignored and no
// names shown, the request has neither range nor condition and stands for the whole cash book.
// That is different from an empty optional, which means the type filter could not be read.
std::optional<cash_summaries::ProfitLossRequest> Tkasa_kar_zarar::request() const
{
    cash_summaries::ProfitLossRequest r;
    if (!CheckBox2->isChecked())
        r.range = cash_summaries::DateRange{BASL3->date(), BITS3->date()};
    // The condition counts only while names are shown.
    if (!Memo2->toPlainText().trimmed().isEmpty()) {
        // A failed filter is passed on as no request at all. Going on with an empty condition
        // would sum every type while the memo names a few.
        const std::optional<QString> types = type_picker::filter(frmkasaturler2_lis, frmkasaturler2_text);
        if (!types)
            return std::nullopt;
        r.condition = *types;
    }
    return r;
}

// Typed values, request and sums can each stop the run. The figures and m_result change after the
// last of them, so a failed calculation leaves the former figures on screen together with the
// result they came from.
void Tkasa_kar_zarar::calculate()
{
    if (!acceptTypedValues(this))
        return;
    // A memo of nothing but spaces becomes empty, the same state that request() counts as no
    // chosen types.
    Memo2->setPlainText(Memo2->toPlainText().trimmed());
    const std::optional<cash_summaries::ProfitLossRequest> asked = request();
    if (!asked)
        return;
    std::optional<cash_summaries::ProfitLoss> result = cash_summaries::profitLoss(*asked);
    if (!result)
        return;
    m_result = std::move(result);
    showFields();
    for (int s = 0; s < 3; ++s)
        for (int t = 0; t < 3; ++t) {
            // The format follows the target currency, not the source: TL converted into USD (s 0,
            // t 2) is written in the format of tag 3.
            const Money value = m_result->difference(s, t);
            difference[s][t]->setText(formatCurr(displayFormat(t), value.raw()));
            difference[s][t]->setStyleSheet(m_result->loss(s, t) ? QStringLiteral("color: red")
                                                                  : QStringLiteral("color: black"));
        }
}

// Writes the income and expense panels from m_result, or empties them when it is not set, which is
// how newForm clears them. The difference labels are not touched here; calculate and
// resetDifference look after those.
void Tkasa_kar_zarar::showFields()
{
    for (int s = 0; s < 3; ++s)
        for (int t = 0; t < 3; ++t) {
            income[s][t]->setText(m_result ? formatCurr(displayFormat(t), m_result->income[s][t].raw()) : QString());
            expense[s][t]->setText(m_result ? formatCurr(displayFormat(t), m_result->expense[s][t].raw()) : QString());
        }
}

void Tkasa_kar_zarar::chooseTypes()
{
    // The first function runs before the picker opens and gives it the names chosen earlier; the
    // second runs after it. When TurSecimDrm is false the list, the condition and the memo all
    // stay as they were; otherwise the three change together.
    reg().runModal(
        keys::Tfrmkasaturler, [this](contracts::Tfrmkasaturler &picker) { picker.liste = frmkasaturler2_lis; },
        [this](contracts::Tfrmkasaturler &picker, int) {
            if (!picker.TurSecimDrm)
                return;
            frmkasaturler2_lis = picker.liste;
            frmkasaturler2_text = picker.condition;
            Memo2->setPlainText(report_wizard::shownNames(frmkasaturler2_lis));
        });
}

void Tkasa_kar_zarar::saveQuery()
{
    // The call works on a local string that is put back into the memo afterwards, so the memo
    // follows whatever SORGU_KAYDET leaves in it.
    QString names = Memo2->toPlainText();
    saved_queries::SORGU_KAYDET(names, frmkasaturler2_text, saved_queries::kProfitAndLoss);
    Memo2->setPlainText(names);
}

void Tkasa_kar_zarar::loadQuery()
{
    reg().runModal(keys::Tsql_yuklebabacigim, {}, [this](contracts::Tsql_yuklebabacigim &loader, int) {
        // Names and condition are taken as a pair. If the loaded names are empty, request() leaves
        // the condition unused.
        Memo2->setPlainText(loader.TURLERVAL);
        frmkasaturler2_text = loader.SQLVAL;
    });
}

// Uses the same request() as calculate, so the text belongs to the range and types now on the
// form. It needs no earlier calculation and does not change the figures.
void Tkasa_kar_zarar::showStatement()
{
    const std::optional<cash_summaries::ProfitLossRequest> asked = request();
    if (!asked)
        return;
    const QString text = cash_summaries::profitLossStatement(*asked);
    reg().runModal(keys::Tsql_gozlemle, [&text](contracts::Tsql_gozlemle &viewer) { viewer.text = text; });
}

summary_reports::ProfitLossFigures Tkasa_kar_zarar::reportFigures() const
{
    // Income, expense and difference are copied as label texts, so the page carries the same
    // formatted figures as the screen. Before a calculation that means empty income and expense
    // and differences of 0.
    summary_reports::ProfitLossFigures f;
    f.start = BASL3->date();
    f.end = BITS3->date();
    for (int s = 0; s < 3; ++s)
        for (int t = 0; t < 3; ++t) {
            f.income[s][t] = income[s][t]->text();
            f.expense[s][t] = expense[s][t]->text();
            f.difference[s][t] = difference[s][t]->text();
            // The label keeps its colour inside a style sheet, so it is worked out again from the
            // result. The test for m_result comes first: with no result the colour is black and
            // loss() is not called.
            f.differenceColour[s][t] = m_result && m_result->loss(s, t) ? QColor(Qt::red) : QColor(Qt::black);
        }
    return f;
}
