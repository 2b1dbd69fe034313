// The cash chart; see kasa_grafil.h. The series are cash_chart.h's.
#include "cash/ui/kasa_grafil.h"

#include "cash/cash_chart.h"
#include "core/currency_format.h"
#include "core/ui/chart_print.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/report/render.h"
#include "platform/report/report.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

// Draws daily income and expense as two lines over one date axis, for a chosen currency, range and
// transaction type. showEvent resets most choices and calls draw; the combo boxes, the dates, F1
// and the button lead there too. draw reads the controls afresh, asks cash_chart for the series
// and refits both axes, while refilling the type list from its menu redraws nothing. The name
// given here is the object name; the constructor sets the legend text separately.
QLineSeries *lineSeries(const QString &name, const QColor &colour)
{
    auto *s = new QLineSeries;
    s->setObjectName(name);
    QPen pen(colour);
    pen.setWidth(3);
    s->setPen(pen);
    // A day alone (a range with one day of rows) is a point, not a line.
    s->setPointsVisible(true);
    return s;
}

// Local midnight in milliseconds since the epoch, the unit a QDateTimeAxis plots. draw sets the
// axis ends with startOfDay as well, so the first day's point falls exactly on the edge.
qreal at(const QDate &day) { return qreal(day.startOfDay().toMSecsSinceEpoch()); }

} // namespace

Tkasa_grafil::Tkasa_grafil(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("kasa_grafil"));
    setWindowTitle(QStringLiteral("Kasa Grafik"));

    gpturu = new QComboBox(this);
    gpturu->setObjectName(QStringLiteral("gpturu"));
    // draw casts the index to cash_chart::Currency, so this order has to follow that enum, and
    // showEvent renames the entries by the same indexes. It is TL, USD, EUR, not the TL, EUR, USD
    // of the totals window.
    gpturu->addItems({QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EUR")});
    basl = namedDateBox(this, QStringLiteral("basl"), requiredDate(QStringLiteral("Başlangıç")));
    bits = namedDateBox(this, QStringLiteral("bits"), requiredDate(QStringLiteral("Bitiş")));
    // A date typed and left, or chosen in the calendar, draws at once.
    for (DateBox *e : {basl, bits})
        connect(e, &QLineEdit::editingFinished, this, [this] { QTimer::singleShot(0, this, &Tkasa_grafil::draw); });
    ggoster = new QComboBox(this);
    ggoster->setObjectName(QStringLiteral("ggoster"));
    ggoster->addItems({QStringLiteral("Gelir"), QStringLiteral("Gider"), QStringLiteral("Her ikisi")});
    ggoster->setCurrentIndex(2);
    gislemturu = new QComboBox(this);
    gislemturu->setObjectName(QStringLiteral("gislemturu"));
    gislemturu->setMinimumContentsLength(24);

    TurMenu = new QMenu(this);
    TurMenu->setObjectName(QStringLiteral("TurMenu"));
    // Each lambda copies its source, because this array ends with the constructor. Picking an
    // entry only refills gislemturu; the chart waits for the next draw.
    const std::pair<QString, cash_chart::TypeSource> sources[] = {
        {QStringLiteral("Kasa Gelir Türleri"), cash_chart::TypeSource::Income},
        {QStringLiteral("Kasa Gider Türleri"), cash_chart::TypeSource::Expense},
        {QStringLiteral("Tanımlı Tüm Türer"), cash_chart::TypeSource::Defined},
        {QStringLiteral("Kullanılmış Tüm Türler"), cash_chart::TypeSource::Used}};
    for (const auto &[caption, source] : sources)
        connect(TurMenu->addAction(caption), &QAction::triggered, this,
                [this, source] { cash_chart::fillTypeList(gislemturu, source); });
    TurListele = new QToolButton(this);
    TurListele->setObjectName(QStringLiteral("TurListele"));
    TurListele->setText(QStringLiteral("Tür listele..."));
    TurListele->setPopupMode(QToolButton::InstantPopup);
    TurListele->setMenu(TurMenu);

    Hazirla = new QPushButton(QStringLiteral("Grafik Hazırla"), this);
    Hazirla->setObjectName(QStringLiteral("Hazirla"));
    Hazirla->setToolTip(QStringLiteral("F1"));
    Yazdir = new QPushButton(QStringLiteral("Grafik Yazdır"), this);
    Yazdir->setObjectName(QStringLiteral("Yazdir"));
    connect(Hazirla, &QPushButton::clicked, this, &Tkasa_grafil::draw);
    // The document is built at the click, so it prints the chart as last drawn, even if a choice
    // has not been drawn yet.
    connect(Yazdir, &QPushButton::clicked, this, [this] { report::print(chartDocument()); });

    Series1 = lineSeries(QStringLiteral("Series1"), Qt::red);
    Series1->setName(QStringLiteral("Gelir"));
    Series2 = lineSeries(QStringLiteral("Series2"), Qt::black);
    Series2->setName(QStringLiteral("Gider"));
    auto *chart = new QChart;
    // The chart takes ownership of the series and axes added to it, and the view takes the chart,
    // so none of them is deleted by hand.
    chart->addSeries(Series1);
    chart->addSeries(Series2);
    // Income and expense fall on different days: one date axis for both.
    auto *x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("dd.MM.yyyy"));
    auto *y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.2f"));
    // attachAxis works only for a series and an axis that are already in the same chart, so both
    // axes are added before the loop.
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QLineSeries *s : {Series1, Series2}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->setLocalizeNumbers(true);
    kGrafik = new QChartView(chart, this);
    kGrafik->setObjectName(QStringLiteral("kGrafik"));
    kGrafik->setRenderHint(QPainter::Antialiasing);

    auto *options = new QHBoxLayout;
    const auto caption = [this, options](const QString &text, QWidget *w) {
        options->addWidget(new QLabel(text, this));
        options->addWidget(w);
    };
    caption(QStringLiteral("Para Birimi"), gpturu);
    caption(QStringLiteral("Başlangıç"), basl);
    caption(QStringLiteral("Bitiş"), bits);
    caption(QStringLiteral("Göster"), ggoster);
    caption(QStringLiteral("İşlem Türü"), gislemturu);
    options->addWidget(TurListele);
    options->addStretch();
    options->addWidget(Hazirla);
    options->addWidget(Yazdir);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(kGrafik, 1);
    resize(960, 560);
    ApplyStyleWidth(this);

    // Choices made in code (the show's resets) draw once, at the show's end.
    for (QComboBox *c : {gpturu, ggoster, gislemturu})
        connect(c, &QComboBox::activated, this, &Tkasa_grafil::draw);
    new QShortcut(Qt::Key_F1, this, [this] { draw(); });
    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a report's choices"});
}

void Tkasa_grafil::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The list is refilled at every show, which drops a list chosen from TurMenu and the type
    // picked from it.
    cash_chart::fillTypeList(gislemturu, cash_chart::TypeSource::Defined);
    gpturu->setItemText(0, TLShortName);
    gpturu->setItemText(1, USDShortName);
    gpturu->setItemText(2, EURShortName);
    gpturu->setCurrentIndex(0);
    // Each show goes back to the last fifteen days: on the 20th the range starts on the 5th.
    // ggoster is not reset and keeps the user's last choice.
    basl->setDate(Clock::today().addDays(-15));
    bits->setDate(Clock::today());
    draw();
}

void Tkasa_grafil::draw()
{
    // An empty or invalid date leaves the chart as it was, without a message.
    if (!basl->date().isValid() || !bits->date().isValid())
        return;
    // Index 0 is income alone, 1 expense alone and 2 both, so each line is hidden only by the
    // other's index.
    Series1->setVisible(ggoster->currentIndex() != 1);
    Series2->setVisible(ggoster->currentIndex() != 0);
    // The first entry, or no selection at all, passes an empty type; entries from index 1 on are
    // passed by their text.
    const QString type = gislemturu->currentIndex() > 0 ? gislemturu->currentText() : QString();
    // With nothing selected the index is -1; qMax turns it into 0, the first currency.
    const auto series = cash_chart::dailySeries(cash_chart::Currency(qMax(0, gpturu->currentIndex())),
                                                basl->date(), bits->date(), type);
    // The lines are cleared before the result is tested, so a failed read shows an empty chart and
    // not the figures of an earlier choice.
    Series1->clear();
    Series2->clear();
    if (!series)
        return;
    // Starting both at 0 keeps the zero line in view: amounts from 200 to 500 give a span of 0 to
    // 500.
    double low = 0, high = 0;
    for (const auto &[line, points] : {std::pair{Series1, &series->income}, std::pair{Series2, &series->expense}}) {
        QList<QPointF> xy;
        xy.reserve(points->size());
        for (const cash_chart::Point &p : *points) {
            const double value = p.amount.toDouble();
            xy.append({at(p.day), value});
            low = qMin(low, value);
            high = qMax(high, value);
        }
        // Replacing the points in one call updates the chart once per line and not once per point.
        line->replace(xy);
    }
    QChart *chart = kGrafik->chart();
    // The casts rely on the constructor having added one date axis at the bottom and one value
    // axis at the left. Another axis type there would make them invalid.
    auto *x = static_cast<QDateTimeAxis *>(chart->axes(Qt::Horizontal).constFirst());
    auto *y = static_cast<QValueAxis *>(chart->axes(Qt::Vertical).constFirst());
    // Dates entered in reverse still give the axis a rising range; dailySeries gets them as
    // entered.
    const QDate first = qMin(basl->date(), bits->date());
    const QDate last = qMax(basl->date(), bits->date());
    // A single day would give an axis of no width, so it runs to the next midnight: 5 March alone
    // spans 5 to 6 March.
    x->setRange(first.startOfDay(), (last == first ? last.addDays(1) : last).startOfDay());
    // Five per cent is left above the highest point, so 0 to 1000 becomes 0 to 1050. With no
    // amounts both ends are 0 and the axis runs from 0 to 1. applyNiceNumbers then rounds these
    // ends to even ticks, so it has to come after.
    y->setRange(low, high > low ? high * 1.05 : low + 1);
    y->applyNiceNumbers();
}

// The leading :: picks the free function; without it the name would find this member, which takes
// no arguments.
report::Document Tkasa_grafil::chartDocument() { return ::chartDocument(kGrafik, windowTitle()); }

// Selecting the first entry makes draw pass an empty type until the user picks another. A change
// made in code does not emit activated, so filling the list never draws by itself.
void cash_chart::fillTypeList(QComboBox *combo, TypeSource source)
{
    combo->clear();
    combo->addItems(typeList(source));
    combo->setCurrentIndex(0);
}
