// The cash chart's series from a small book, and the chart window drawing
// them on one date axis and printing them on a landscape page.
#include "cash/cash.h"
#include "cash/cash_chart.h"
#include "cash/ui/kasa_grafil.h"
#include "platform/datetime.h"
#include "platform/report/document.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QChartView>
#include <QComboBox>
#include "core/ui/date_box.h"
#include <QLineSeries>
#include <gtest/gtest.h>

using namespace cash_chart;

namespace {

// The clock is set to this day, because the window works out its opening range from the current
// date. The rows of the book lie on it and on the three days before.
const QDate kToday(2026, 3, 10);

struct Chart : CompanyTest {
    void SetUp() override
    {
        CompanyTest::SetUp();
        Clock::set(QDateTime(kToday, QTime(9, 0)));
        // Day -3: income only; day -2: both, two incomes; day -1: a carry-over
        // row; today: USD only. EUR is in the DM columns.
        ASSERT_TRUE(exec("INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GIDER_TL, GELIR_USD, GELUR_DM) VALUES "
                         "(1, ?, 'KİRA', 100, NULL, NULL, NULL), (2, ?, 'KİRA', 10.5, NULL, NULL, NULL), "
                         "(3, ?, 'MAAŞ', 0.25, 40, NULL, 3), (4, ?, 'DEVİR', 500, NULL, NULL, NULL), "
                         "(5, ?, 'KİRA', NULL, NULL, 7, NULL)",
                         {kToday.addDays(-3), kToday.addDays(-2), kToday.addDays(-2), kToday.addDays(-1), kToday}));
    }
};

// Turns points into plain pairs so that a whole series can be compared in one check, order and
// length included. The amounts used here, such as 10.75, are exact as doubles, so comparing for
// equality is sound.
QList<std::pair<QDate, double>> pointsOf(const QList<Point> &points)
{
    QList<std::pair<QDate, double>> out;
    for (const Point &p : points)
        out.append({p.day, p.amount.toDouble()});
    return out;
}

TEST_F(Chart, DailySeries)
{
    using P = QList<std::pair<QDate, double>>;
    const QDate d3 = kToday.addDays(-3), d2 = kToday.addDays(-2), d1 = kToday.addDays(-1);
    // An empty type means every type, 'DEVİR' rows included. A day gets one point with the sum of
    // its rows, 10.5 + 0.25 = 10.75 on the second day, and no point at all where the currency has
    // nothing, so lines are not pulled down to zero between days.
    struct Case {
        const char *what;
        Currency currency;
        QDate start, end;
        QString type;
        P income, expense;
    } cases[] = {
        {"TL, every type", Currency::TL, d3, kToday, {}, {{d3, 100}, {d2, 10.75}, {d1, 500}}, {{d2, 40}}},
        {"one type", Currency::TL, d3, kToday, "KİRA", {{d3, 100}, {d2, 10.5}}, {}},
        {"a type without rows", Currency::TL, d3, kToday, "YOK", {}, {}},
        {"USD", Currency::USD, d3, kToday, {}, {{kToday, 7}}, {}},
        {"EUR", Currency::EUR, d3, kToday, {}, {{d2, 3}}, {}},
        {"start after end", Currency::TL, kToday, d3, {}, {}, {}},
    };
    for (const Case &c : cases) {
        const auto series = dailySeries(c.currency, c.start, c.end, c.type);
        // A type without rows or a range that ends before it starts is still a successful read; it
        // gives two empty series, not a missing value.
        ASSERT_TRUE(series) << c.what;
        EXPECT_EQ(pointsOf(series->income), c.income) << c.what;
        EXPECT_EQ(pointsOf(series->expense), c.expense) << c.what;
    }
}

TEST_F(Chart, TypeLists)
{
    ASSERT_TRUE(exec("DELETE FROM Turler"));
    ASSERT_TRUE(exec("INSERT INTO Turler (TUR_ADI, CINSI) VALUES ('SATIŞ', 'GELİR'), ('ELEKTRİK', 'GİDER'), "
                     "('AVANS', '')"));
    QComboBox combo;
    const auto items = [&combo] {
        QStringList out;
        for (int i = 0; i < combo.count(); ++i)
            out << combo.itemText(i);
        return out;
    };
    const QString all = allTypesCaption();
    // 'AVANS' has an empty kind and so turns up under Defined but under neither Income nor
    // Expense. Used reads the rows of the book instead of the type list, which is how 'DEVİR' gets
    // in without being defined.
    struct Case {
        TypeSource source;
        QStringList expected;
    } cases[] = {
        {TypeSource::Income, {all, "SATIŞ"}},
        {TypeSource::Expense, {all, "ELEKTRİK"}},
        {TypeSource::Defined, {all, "AVANS", "ELEKTRİK", "SATIŞ"}},
        {TypeSource::Used, {all, "DEVİR", "KİRA", "MAAŞ"}},
    };
    for (const Case &c : cases) {
        // The same box is filled four times, so entries left from the round before would fail the
        // comparison. The caption for all types comes first and is selected.
        fillTypeList(&combo, c.source);
        EXPECT_EQ(items(), c.expected);
        EXPECT_EQ(combo.currentIndex(), 0);
    }
}

TEST_F(Chart, WindowDrawsAndPrintsLandscape)
{
    Tkasa_grafil window;
    window.show();
    // The show: the last fifteen days, TL, every type, both lines.
    EXPECT_EQ(window.basl->date(), kToday.addDays(-15));
    EXPECT_EQ(window.gislemturu->currentIndex(), 0);
    // Three days have TL income and one has an expense; today's row is in USD and adds no point
    // while TL is chosen.
    EXPECT_EQ(window.Series1->count(), 3);
    EXPECT_EQ(window.Series2->count(), 1);
    EXPECT_EQ(window.Series1->pen().color(), QColor(Qt::red));
    EXPECT_EQ(window.Series2->pen().width(), 3);
    // The axis counts milliseconds since the epoch, and a day stands at its local midnight.
    EXPECT_EQ(window.Series1->at(0).x(), qreal(kToday.addDays(-3).startOfDay().toMSecsSinceEpoch()));
    EXPECT_EQ(window.Series2->at(0).x(), qreal(kToday.addDays(-2).startOfDay().toMSecsSinceEpoch()));

    window.ggoster->setCurrentIndex(1);  // "Gider"
    window.gpturu->setCurrentIndex(1);   // USD
    window.draw();
    // Choosing one side hides the other line but still fills it: the income series holds today's 7
    // USD while invisible, and the visible expense series is empty.
    EXPECT_FALSE(window.Series1->isVisible());
    EXPECT_TRUE(window.Series2->isVisible());
    EXPECT_EQ(window.Series1->count(), 1);
    EXPECT_EQ(window.Series2->count(), 0);

    // Taken before the page is made, to be compared afterwards: giving the chart the shape of the
    // page must not resize the one on screen.
    const QSizeF shown = window.kGrafik->chart()->size();
    const report::Document page = window.chartDocument();
    EXPECT_EQ(page.page.orientation, report::PageSetup::Orientation::Landscape);
    ASSERT_EQ(page.pageCount(), 1);
    const report::PageItem *chart = page.pages[0].findElement("kGrafik");
    ASSERT_TRUE(chart);
    EXPECT_FALSE(chart->picture.isNull());
    // The window's own chart keeps its size.
    EXPECT_EQ(window.kGrafik->chart()->size(), shown);
}

} // namespace
