// The stock in/out chart window; see frm_stok_cikis_grafik.h.
#include "stock/ui/frm_stok_cikis_grafik.h"

#include "core/ui/chart_print.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/db/change_notice.h"
#include "platform/report/render.h"
#include "stock/stock_chart.h"
#include "stock/ui/stock_widgets.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QShortcut>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

// Plots daily quantities in and out as two lines over a date axis, with each day placed at its
// local midnight in milliseconds. Changes to the controls lead to GrafikHazirla, which gathers the
// choices, reads the days and replaces the points and both axis ranges. While m_setting is true
// that method returns at once, so code can set several controls without a read for each change
// signal. showEvent uses this to restore the defaults and then draws once, and a committed write
// to stokhareketi redraws a visible chart.
qreal at(const QDate &day) { return qreal(day.startOfDay().toMSecsSinceEpoch()); }

} // namespace

Tstok_cikis_grafik::Tstok_cikis_grafik(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stok_cikis_grafik"));
    setWindowTitle(QStringLiteral("Stok Giriş/Çıkış Grafiği"));
    setWindowFlag(Qt::Window);
    chkTarih = new QCheckBox(QStringLiteral("Hareket Tarih Aralığı :"), this);
    chkTarih->setObjectName(QStringLiteral("chkTarih"));
    chkTarih->setChecked(true);
    Baslangic = namedDateBox(this, QStringLiteral("Baslangic"), requiredDate(QStringLiteral("Başlangıç Tarihi")));
    Bitis = namedDateBox(this, QStringLiteral("Bitis"), requiredDate(QStringLiteral("Bitiş Tarihi")));
    const auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    Depo = combo("Depo");
    PT = combo("PT");
    stock_ui::fillCurrencies(PT, false);
    // The entry for all currencies carries -1 and goes in front of the filled list. The signals
    // are connected further down, so this filling draws nothing.
    PT->insertItem(0, QStringLiteral("<Tümü>"), -1);
    PT->setCurrentIndex(0);
    Stok = combo("Stok");
    Hazirla = namedButton(this, QStringLiteral("Hazirla"), QStringLiteral("Grafik Hazırla"));
    Yazdir = namedButton(this, QStringLiteral("Yazdir"), QStringLiteral("Grafik Yazdır"));

    Girisler = new QLineSeries;
    Girisler->setName(QStringLiteral("Girişler"));
    Cikislar = new QLineSeries;
    Cikislar->setName(QStringLiteral("Çıkışlar"));
    auto *chart = new QChart;
    chart->addSeries(Girisler);
    chart->addSeries(Cikislar);
    auto *x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("dd.MM.yyyy"));
    auto *y = new QValueAxis;
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // A series can be attached only to an axis its chart already holds, so this loop has to follow
    // both addAxis calls.
    for (QLineSeries *s : {Girisler, Cikislar}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->setLocalizeNumbers(true);
    Grafik = new QChartView(chart, this);
    Grafik->setObjectName(QStringLiteral("Grafik"));
    Grafik->setRenderHint(QPainter::Antialiasing);

    auto *options = new QHBoxLayout;
    options->addWidget(chkTarih);
    options->addWidget(Baslangic);
    options->addWidget(Bitis);
    const std::pair<const char *, QComboBox *> labelled[] = {{"Depo :", Depo}, {"PT:", PT}, {"Stok :", Stok}};
    for (const auto &[caption, c] : labelled) {
        options->addWidget(new QLabel(QString::fromUtf8(caption), this));
        options->addWidget(c);
    }
    options->addStretch();
    options->addWidget(Hazirla);
    options->addWidget(Yazdir);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(Grafik, 1);

    connect(chkTarih, &QCheckBox::toggled, this, [this](bool on) {
        Baslangic->setEnabled(on);
        Bitis->setEnabled(on);
        GrafikHazirla();
    });
    for (DateBox *d : {Baslangic, Bitis})
        connect(d, &DateBox::valueChanged, this, &Tstok_cikis_grafik::GrafikHazirla);
    for (QComboBox *c : {Depo, PT})
        connect(c, &QComboBox::currentIndexChanged, this, &Tstok_cikis_grafik::GrafikHazirla);
    // activated fires only for the user's own choice, even of the entry already shown. The card
    // picker can thus be asked for twice running, and setCurrentIndex in code never opens it.
    connect(Stok, &QComboBox::activated, this, &Tstok_cikis_grafik::chooseCard);
    connect(Hazirla, &QPushButton::clicked, this, &Tstok_cikis_grafik::GrafikHazirla);
    connect(Yazdir, &QPushButton::clicked, this, &Tstok_cikis_grafik::GrafikYazdir);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, &Tstok_cikis_grafik::GrafikHazirla);
    // A hidden chart skips the read because showEvent draws afresh anyway.
    connect(&db::changeNotifier(), &db::ChangeNotifier::committed, this, [this](const db::Changes &c) {
        if (isVisible() && c.wrote(QStringLiteral("stokhareketi")))
            GrafikHazirla();
    });
    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a chart's choices"});
    resize(960, 560);
}

void Tstok_cikis_grafik::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_setting = true;
    stock_ui::fillWarehouses(Depo, true);
    // The period starts 15 days back: a show on 20 May gives 5 May to 20 May.
    Baslangic->setDate(Clock::today().addDays(-15));
    Bitis->setDate(Clock::today());
    Stok->clear();
    // The entry's data tells the kinds apart: -1 stands for all cards, 0 for the entry that opens
    // the picker, and a positive number is a card's id.
    Stok->addItem(QStringLiteral("<Tüm Stoklar>"), -1);
    Stok->addItem(QStringLiteral("<Stok Seç>"), 0);
    Stok->setCurrentIndex(0);
    // A card set by the caller becomes the third entry and is selected in place of all cards.
    if (stok_id > 0) {
        Stok->addItem(stokCinsi, stok_id);
        Stok->setCurrentIndex(Stok->count() - 1);
    }
    m_setting = false;
    GrafikHazirla();
}

void Tstok_cikis_grafik::closeEvent(QCloseEvent *event)
{
    stok_id = -1;
    QWidget::closeEvent(event);
}

// Entries with data other than 0 are drawn directly. The 0 entry asks for a card first; the chosen
// one is appended with its REFID as data and selected, while a cancelled picker returns the box to
// all cards.
void Tstok_cikis_grafik::chooseCard(int index)
{
    if (Stok->itemData(index).toInt() != 0) {
        GrafikHazirla();
        return;
    }
    const std::optional<TStokValue> card = stock_ui::pickCard();
    const bool chosen = card.has_value();
    m_setting = true;
    if (chosen) {
        Stok->addItem(card->CINSI, card->REFID);
        Stok->setCurrentIndex(Stok->count() - 1);
    } else {
        Stok->setCurrentIndex(0);
    }
    m_setting = false;
    if (chosen)
        GrafikHazirla();
}

void Tstok_cikis_grafik::GrafikHazirla()
{
    if (m_setting)
        return;
    // An end before the start pulls the start back to it: 20 May to 12 May becomes 12 May on both
    // sides. The flag is needed because setDate would otherwise call this method again from within
    // itself.
    if (Bitis->date() < Baslangic->date()) {
        m_setting = true;
        Baslangic->setDate(Bitis->date());
        m_setting = false;
    }
    const stock_chart::Choice choice{.dated = chkTarih->isChecked(),
                                     .start = Baslangic->date(),
                                     .end = Bitis->date(),
                                     .warehouse = stock_ui::chosenValue(Depo),
                                     .currency = stock_ui::chosenValue(PT),
                                     .card = stock_ui::chosenValue(Stok)};
    QList<stock_chart::Day> days;
    // A failed read leaves the earlier lines and axes standing.
    if (!stock_chart::read(choice, days))
        return;
    double high = 0;
    QList<QPointF> in, out;
    for (const stock_chart::Day &d : days) {
        in.append({at(d.day), d.in});
        out.append({at(d.day), d.out});
        high = qMax(high, qMax(d.in, d.out));
    }
    // replace() swaps all points in one step, which spares the chart an update for each added
    // point.
    Girisler->replace(in);
    Cikislar->replace(out);
    // The casts rely on the constructor, which gives the chart one axis each way, of exactly these
    // types.
    auto *x = static_cast<QDateTimeAxis *>(Grafik->chart()->axes(Qt::Horizontal).constFirst());
    auto *y = static_cast<QValueAxis *>(Grafik->chart()->axes(Qt::Vertical).constFirst());
    // The first and last entries serve as the ends of the axis, so the days must arrive in date
    // order. With no days the axis starts at today.
    const QDate first = days.isEmpty() ? Clock::today() : days.constFirst().day;
    const QDate last = days.isEmpty() ? first : days.constLast().day;
    // A single day would give a range without width, so its end moves one day on.
    x->setRange(first.startOfDay(), (last == first ? last.addDays(1) : last).startOfDay());
    // Five per cent is left above the highest point, so a peak of 200 gives 210 before
    // applyNiceNumbers rounds the range. Without any quantity the axis runs to 1, which avoids an
    // empty range.
    y->setRange(0, high > 0 ? high * 1.05 : 1);
    y->applyNiceNumbers();
}

void Tstok_cikis_grafik::GrafikYazdir()
{
    // Drawing again first makes the printed chart follow the present choices and data.
    GrafikHazirla();
    report::print(chartDocument(Grafik, windowTitle()));
}
