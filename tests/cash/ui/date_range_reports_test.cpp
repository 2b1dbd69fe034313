// The date-range column reports: the statement, where the chosen columns
// stand, the printed rows, and the window the report wizard opens.
#include "cash/date_range_layouts.h"
#include "cash/date_range_reports.h"
#include "cash/ui/tariharaligitanimlirapor.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "platform/report/report.h"
#include "cash_rows.h"
#include "support/printed_texts.h"
#include "support/scripted_prompts.h"
#include "when_shown.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>

using namespace date_range_reports;

namespace {

// Tests the reports from the inside out: amountCondition(), columnPlaces() and statement() as
// plain functions, then run(), which prints from stored cash rows, then the window, which makes
// its choice from ticked boxes. A Choice starts with everything ticked, so only() clears it and
// sets what a case names. The fixture's rows and condition are shared, and the expected texts and
// sums follow from them. run() also leaves its statement in a file under AppDir, which the tests
// read back or look for.
Choice only(std::initializer_list<int> amounts, bool description = false)
{
    Choice c;
    c.amounts.fill(false);
    // Indexes 0 to 2 are the income columns and 3 to 5 the expense ones, in TL, DM, USD order: {1,
    // 5} ticks GELUR_DM and GIDER_USD.
    for (const int i : amounts)
        c.amounts[size_t(i)] = true;
    c.description = description;
    return c;
}

} // namespace

TEST(DateRangeReports, ChosenColumnsMakeTheConditionAndStandSideBySide)
{
    // Index 6 of the frames is the description, which adds no condition. Printed columns close up
    // from the first place, 240 by date and 152 by type, a TL column taking 104 and a DM or USD
    // column 80. For {1, 5} by date that gives 240 for GELUR_DM and 240 + 80 = 320 for GIDER_USD.
    const struct {
        const char *name;
        Choice choice;
        const char *condition;
        double byDate[7], byType[7];  // frames; -1 for a column not printed
    } cases[] = {
        {"expense TL only", only({3}), " AND ((GIDER_TL <> 0 ))",
         {-1, -1, -1, 240, -1, -1, -1}, {-1, -1, -1, 152, -1, -1, -1}},
        {"income EUR and expense USD", only({1, 5}), " AND ((GELUR_DM <> 0 ) OR (GIDER_USD <> 0 ))",
         {-1, 240, -1, -1, -1, 320, -1}, {-1, 152, -1, -1, -1, 232, -1}},
        {"description only", only({}, true), "", {-1, -1, -1, -1, -1, -1, 240}, {-1, -1, -1, -1, -1, -1, 152}},
        {"everything", Choice(), " AND ((GELIR_TL <> 0 ) OR (GELUR_DM <> 0 ) OR (GELIR_USD <> 0 ) OR "
                                 "(GIDER_TL <> 0 ) OR (GIDER_DM <> 0 ) OR (GIDER_USD <> 0 ))",
         {240, 344, 424, 504, 608, 688, 768}, {152, 256, 336, 416, 520, 600, 680}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(amountCondition(c.choice.amountColumns()), QString::fromLatin1(c.condition)) << c.name;
        for (const Grouping g : {Grouping::ByDate, Grouping::ByType}) {
            const auto places = columnPlaces(g, c.choice);
            const double *expected = g == Grouping::ByDate ? c.byDate : c.byType;
            for (int i = 0; i < 7; ++i) {
                EXPECT_EQ(places[size_t(i)].printed, expected[i] >= 0) << c.name << " " << i;
                if (expected[i] >= 0)
                    EXPECT_EQ(places[size_t(i)].frame, expected[i]) << c.name << " " << i;
            }
        }
    }
    // An empty amount condition still leaves its line, hence the two line breaks before ORDER BY.
    EXPECT_EQ(statement(Grouping::ByType, QStringLiteral("where (TUR = 'A')"), {}, true),
              QStringLiteral("SELECT TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, GIDER_USD, "
                             "ACIKLAMA, SN,SIRA_NO\nFROM Kasam\nwhere (TUR = 'A')\n\nORDER BY TUR COLLATE TR_NOCASE,TARIH"));
    EXPECT_TRUE(statement(Grouping::ByDate, {}, {}, false).endsWith(QStringLiteral("\nORDER BY TARIH")));
}

// Five rows, four of them inside the condition: SATIŞ brings 500 + 250, KİRA costs 200 and Ali'nin
// payı has no amount. The base SetUp comes first because company is used right after it.
class DateRangeReport : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        ASSERT_TRUE(LoadCurrencyFormats(company.dir()));
        insertCashRows(company, {{"2024-05-13", "SATIŞ", 500, 0},
                                 {"2024-05-13", "KİRA", 0, 200},
                                 {"2024-05-14", "SATIŞ", 250, 0},
                                 {"2024-05-14", "Ali'nin payı", 0, 0},
                                 {"2024-06-01", "SATIŞ", 900, 0}});
    }
    // Both ends belong to the range; the row of 1 June falls outside and must not reach a sum.
    const QString condition = QStringLiteral("where (TARIH >= '2024-05-13') AND (TARIH <= '2024-05-31')");
};

TEST_F(DateRangeReport, PrintsTheChosenColumnsOfTheSelectedRows)
{
    Choice income = only({0}, true);
    income.landscape = false;
    const auto doc = run(Grouping::ByDate, condition, true, income);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->page.orientation, report::PageSetup::Orientation::Portrait);
    const QStringList t = doc->pages.front().textList();
    EXPECT_EQ(t.count(QStringLiteral("SATIŞ")), 2) << t.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("KİRA")));  // no TL income
    EXPECT_TRUE(t.contains(QStringLiteral("13.05.2024")));
    EXPECT_TRUE(t.contains(QStringLiteral("500,00")));  // the day's subtotal
    EXPECT_TRUE(t.contains(QStringLiteral("750,00")));  // the report's
    EXPECT_FALSE(t.contains(QStringLiteral("GİDER TL")));
    const double left = doc->page.contentUnits().left();
    const report::PageItem *heading = doc->pages.front().findElement(QStringLiteral("head_GELIR_TL"));
    ASSERT_TRUE(heading);
    // The first column by date stands 240 from the content edge, and the heading sits 26 inside
    // its frame.
    EXPECT_EQ(heading->rect.left(), left + 240 + 26);
    const report::PageItem *description = doc->pages.front().findElement(QStringLiteral("head_ACIKLAMA"));
    ASSERT_TRUE(description);
    EXPECT_EQ(description->rect.left(), left + 240 + 104 + 5);  // the design's offset

    // run() writes out the statement it used; the same grouping, condition, amount condition and
    // flag must rebuild it. Line breaks around the text are trimmed and do not count.
    QFile file(AppDir + QStringLiteral("TARIH_SQL.SQL"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).trimmed(),
              statement(Grouping::ByDate, condition, QStringLiteral(" AND ((GELIR_TL <> 0 ))"), true));

    // The wizard's preview gets a whole layout; every box ticked puts each
    // element back where the design has it.
    for (const bool byType : {false, true}) {
        // Two separate layouts, since arrange() changes the one it is given and the other must
        // keep the design's places.
        const auto design = date_range_layouts::layout(byType);
        const auto arranged = date_range_layouts::layout(byType);
        EXPECT_EQ(design->page.orientation, report::PageSetup::Orientation::Landscape);
        arrange(*arranged, byType ? Grouping::ByType : Grouping::ByDate, Choice());
        int moved = 0;
        arranged->forEachBand([&](report::Band &band) {
            for (const auto &e : band.elements()) {
                if (e->name.isEmpty())
                    continue;
                const report::Element *before = design->element(e->name);
                ASSERT_TRUE(before) << e->name.toStdString();
                EXPECT_EQ(e->left, before->left) << e->name.toStdString();
                EXPECT_TRUE(e->enabled) << e->name.toStdString();
                // Counts the compared elements, moved or not, so that the loop cannot pass by
                // visiting nothing.
                ++moved;
            }
        });
        EXPECT_GT(moved, 30);
    }
}

// All six amounts are ticked, so a row needs at least one of them to be listed. The 550,00 is 750
// of SATIŞ less 200 of KİRA; the 900 of 1 June would change both sums.
TEST_F(DateRangeReport, ByTypeWithSubtotalsAndDifferences)
{
    const auto doc = run(Grouping::ByType, condition, false, Choice());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->page.orientation, report::PageSetup::Orientation::Landscape);
    const QStringList t = doc->pages.front().textList();
    EXPECT_TRUE(t.contains(QStringLiteral("KİRA")));
    EXPECT_FALSE(t.contains(QStringLiteral("Ali'nin payı")));  // no amount at all
    EXPECT_TRUE(t.contains(QStringLiteral("750,00")));     // SATIŞ's subtotal
    EXPECT_TRUE(t.contains(QStringLiteral("550,00")));     // income minus expense
    EXPECT_FALSE(t.contains(QStringLiteral("900")));           // outside the range

    // Without an amount box every selected row is listed.
    const auto all = run(Grouping::ByType, condition, false, only({}, true));
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->pages.front().textList().contains(QStringLiteral("Ali'nin payı")));
}

// An amount at the top of the range in the narrow GELİR USD column, beside
// GELİR EUR: its row, subtotal and total print cut with "…" inside their
// column, never over the next one.
TEST_F(DateRangeReport, AFigureAtTheTopOfTheRangePrintsInsideItsColumn)
{
    // No other row has this type, so its subtotal is the same figure, and the date lies inside the
    // condition. The 12.5 fills the neighbouring column.
    ASSERT_TRUE(exec("INSERT INTO Kasam (SN, TARIH, TUR, GELUR_DM, GELIR_USD) "
                     "VALUES (10, '2024-05-20', 'DÖVİZ', 12.5, 499999999999.99)"));
    for (const Grouping g : {Grouping::ByDate, Grouping::ByType}) {
        const auto doc = run(g, condition, false, Choice());
        ASSERT_TRUE(doc);
        int figures = 0;
        // Picks the texts that overprints() has to check and counts them on the way. The start
        // alone is compared because the end of the figure may be cut.
        const auto top = [&figures](const report::PageItem &t) {
            const bool figure = t.text.startsWith(QStringLiteral("499.9"));
            figures += figure ? 1 : 0;
            return figure;
        };
        for (const report::Page &page : doc->pages)
            EXPECT_EQ(overprints(*doc, page, top), std::vector<std::string>());
        EXPECT_GE(figures, 3);  // the row, its subtotal, the total
    }
}

TEST_F(DateRangeReport, NoRowIsReported)
{
    ScriptedPrompts prompts;
    // The answer is queued first because run() asks inside the call.
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(run(Grouping::ByDate, QStringLiteral("where TARIH = '2030-01-01'"), false, Choice()));
    EXPECT_EQ(prompts.last().text,
              QStringLiteral("\r\nSeçilen alanlar esas alınarak sorgulama yapıldı.\r\n\r\nHiçbir kayıt Bulunamadı."));
    EXPECT_TRUE(QFile::exists(AppDir + QStringLiteral("TARIH_SQL.SQL")));
}

TEST_F(DateRangeReport, TheWindowOnTheTypePage)
{
    Ttariharaligitanimlirapor w;
    // Both fields are set before show(), which picks the notebook page from them: TUR gives 1,
    // TARIH gives 0.
    w.SABITLENECEK_SQL_SART = condition;
    w.page = QStringLiteral("TUR");
    w.show();
    EXPECT_EQ(w.Notebook1->currentIndex(), 1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Kullanıcı Tanımlı Tarih Aralığı Sorgulama Raporu [TÜR]"));
    EXPECT_EQ(w.TUR.boxes[4]->text(), QStringLiteral("GİDER ") + TLShortName);
    EXPECT_FALSE(w.TUR.source->isVisible());

    // The expense button clears boxes 1 to 3 and leaves 0 and 4 to 7 ticked; taking 5 to 7 away
    // leaves GİDER TL as the one amount printed.
    w.TUR.expense->click();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(w.TUR.boxes[size_t(i)]->isChecked(), i == 0 || i >= 4) << i;
    for (const int i : {5, 6, 7})
        w.TUR.boxes[size_t(i)]->setChecked(false);
    whenShown([](QWidget *preview) { preview->close(); });
    w.TUR.build->click();
    ASSERT_TRUE(w.lastReport);
    const report::Page &page = w.lastReport->pages.front();
    EXPECT_TRUE(page.textList().contains(QStringLiteral("KİRA")));
    EXPECT_FALSE(page.textList().contains(QStringLiteral("SATIŞ")));
    ASSERT_TRUE(page.findElement(QStringLiteral("frame_GIDER_TL")));
    EXPECT_EQ(page.findElement(QStringLiteral("frame_GIDER_TL"))->rect.left(),
              w.lastReport->page.contentUnits().left() + 152);
    EXPECT_TRUE(w.TUR.source->isVisible());
    EXPECT_TRUE(QFile::exists(AppDir + QStringLiteral("TUR_SQL.SQL")));

    w.close();
    // The window itself is hidden by now, so isVisible() would be false for any child;
    // isVisibleTo() tells whether source was hidden in its own right.
    EXPECT_FALSE(w.TUR.source->isVisibleTo(&w));
    EXPECT_FALSE(w.lastReport);
    // Kept between uses: the choice stays; the page follows the caller.
    w.page = QStringLiteral("TARIH");
    w.show();
    EXPECT_EQ(w.Notebook1->currentIndex(), 0);
    EXPECT_FALSE(w.TUR.boxes[1]->isChecked());
    w.close();
}
