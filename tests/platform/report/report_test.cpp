// The report engine against its page model: groups and sums, page breaks
// with repeated headers, empty data, masks and colours, run-time changes to
// a layout, and millimetre positions on the paper.
#include "platform/datetime.h"
#include "platform/report/expression.h"
#include "platform/report/format.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"
#include "platform/whole_sum.h"

#include <QBuffer>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

using namespace report;

namespace {

// Cash-book rows: type, income, expense, date, note.
TableRowSource cashRows(const std::vector<std::tuple<QString, double, double>> &rows)
{
    // The column order here fixes the value order in each addRow below. Names are the keys that
    // bands and expressions use, so a renamed column breaks the layouts in this suite that print
    // it.
    TableRowSource source({"TUR", "GELIR_TL", "GIDER_TL", "TARIH", "ACIKLAMA"});
    // Gives every row its own date text, 2026-12-01, 2026-12-02 and so on, so tests can tell
    // otherwise equal rows apart. The braced list is evaluated left to right, so the note sees the
    // counter after its increment: the first row is dated 01 and noted "not 2".
    int day = 1;
    for (const auto &[type, income, expense] : rows)
        source.addRow({type, income, expense, QString("2026-12-%1").arg(day++, 2, 10, QChar('0')),
                       QString("not %1").arg(day)});
    return source;
}

// Collects what one element printed over the whole document, in the order itemsOf returns it, so a
// test can compare a list of texts in one go. Lines and pictures under the same element name are
// skipped, because only text items carry a printed text.
QStringList textsOf(const Document &doc, const QString &element)
{
    QStringList out;
    for (const auto &[page, item] : doc.itemsOf(element))
        if (item->kind == PageItem::Kind::Text)
            out << item->text;
    return out;
}

} // namespace

TEST(Report, GroupSumsResetPerGroupAndSummaryTotalsTheReport)
{
    Report r;
    // The reference stays in use while more bands are set up, and the group's footer is reached
    // through it. Rows must arrive already ordered by TUR, as they do below, for each type to form
    // one group.
    Band &header = r.addGroup("TUR", 20, 20);
    header.addData("TUR", 0, 0, 200, 17, "grupAdi");
    r.band(BandType::Detail).height = 18;
    r.band(BandType::Detail).addData("GELIR_TL", 300, 0, 100, 17, "gelir").mask = "#,###0.00";
    ExprText &groupSum = header.groupFooter->addExpression("SUM(GELIR_TL)", 300, 2, 100, 17, "grupToplam");
    // Without the reset the second footer would carry on from the first and print 1.350,50 instead
    // of 1.200,50. The reset touches this expression only: the summary below adds up the same
    // field and still reaches the full total.
    groupSum.resetAfterPrint = true;
    groupSum.mask = "#,###0.00";
    header.groupFooter->addData("TUR", 0, 2, 200, 17, "grupSonu");  // the group's own rows, not the next
    Band &summary = r.band(BandType::Summary);
    summary.height = 40;
    summary.addExpression("SUM(GELIR_TL)", 300, 0, 100, 17, "genelGelir").mask = "#,###0.00";
    // Two aggregates in one expression, each summed over all rows before the subtraction: income
    // 1350.5 less expense 10 + 400 + 25.25 = 435.25 leaves 915.25.
    summary.addExpression("SUM(GELIR_TL) - SUM(GIDER_TL)", 300, 20, 100, 17, "fark").mask = "#,###0.00";
    summary.addExpression("COUNT", 0, 0, 50, 17, "adet");

    // Groups of two, one and two rows. The last type has expenses only, so its income total has to
    // print as 0,00 and not as a blank.
    TableRowSource rows = cashRows({{"KİRA", 100, 0}, {"KİRA", 50, 10}, {"SATIŞ", 1200.5, 0},
                                    {"VERGİ", 0, 400}, {"VERGİ", 0, 25.25}});
    const Document doc = r.layout(rows);

    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(textsOf(doc, "grupAdi"), QStringList({"KİRA", "SATIŞ", "VERGİ"}));
    EXPECT_EQ(textsOf(doc, "grupToplam"), QStringList({"150,00", "1.200,50", "0,00"}));
    EXPECT_EQ(textsOf(doc, "grupSonu"), QStringList({"KİRA", "SATIŞ", "VERGİ"}));
    EXPECT_EQ(textsOf(doc, "genelGelir"), QStringList({"1.350,50"}));
    EXPECT_EQ(textsOf(doc, "fark"), QStringList({"915,25"}));
    EXPECT_EQ(textsOf(doc, "adet"), QStringList({"5"}));

    // Bands stack in reading order: header, its rows, footer, next header.
    const auto headers = doc.itemsOf("grupAdi");
    // Indexes differ per list: headers and sums count groups, details count rows. Rows 0 and 1
    // belong to the first group, so its footer must lie below details[1] and above headers[1].
    const auto sums = doc.itemsOf("grupToplam");
    const auto details = doc.itemsOf("gelir");
    ASSERT_EQ(details.size(), 5u);
    EXPECT_LT(headers[0].second->rect.top(), details[0].second->rect.top());
    EXPECT_LT(details[1].second->rect.top(), sums[0].second->rect.top());
    EXPECT_LT(sums[0].second->rect.top(), headers[1].second->rect.top());
    // Rows of one group follow each other without a gap, so their distance is exactly the detail
    // height set above.
    EXPECT_DOUBLE_EQ(details[1].second->rect.top() - details[0].second->rect.top(), 18);
}

TEST(Report, PageBreaksRepeatHeadersAndHonourFirstAndLastPageOptions)
{
    Report r;
    // At 96 units to the inch the paper is about 559 units high. Even without margins, page 1
    // loses 103 to title, column header, group header, its child and the footer, leaving room for
    // at most 22 rows of 20. The 25 rows of group A therefore have to cross a page break.
    r.page.paper = PageSetup::Paper::A5Transverse;  // 148 mm high: few rows a page
    Band &pageHeader = r.band(BandType::PageHeader);
    pageHeader.height = 30;
    pageHeader.printOnFirstPage = false;
    pageHeader.add<SystemText>("sayfa").prefix = "Sayfa : ";
    r.band(BandType::Title).height = 25;
    // A width of 0 leaves the width to the text.
    r.band(BandType::Title).addLabel("KASA RAPORU", 0, 0, 0, 20, "baslik");
    r.band(BandType::ColumnHeader).height = 20;
    r.band(BandType::ColumnHeader).addLabel("GELİR TL", 300, 0, 100, 17, "sutun");
    Band &group = r.addGroup("TUR", 20, 20);
    group.reprintOnNewPage = true;
    group.addData("TUR", 0, 0, 200, 17, "grup");
    // The child band prints directly below its group header and is repeated along with it on a new
    // page, without a reprint option of its own being set here.
    group.child().height = 18;
    group.child().addLabel("İŞLEM TARİHİ", 0, 0, 0, 17, "grupSutunlari");
    // The sum is reset by the footer's printing, not by a page break, so a group that spans pages
    // still totals all of its 25 rows.
    group.groupFooter->addExpression("SUM(GELIR_TL)", 300, 0, 100, 17, "grupToplam").resetAfterPrint = true;
    Band &detail = r.band(BandType::Detail);
    detail.height = 20;
    // The frame adds a line item to every printed detail band; these are the lines counted at the
    // end of the test.
    detail.frame.top = true;
    detail.addData("TARIH", 0, 0, 100, 17, "tarih");
    Band &footer = r.band(BandType::PageFooter);
    footer.height = 20;
    footer.printOnLastPage = false;
    // No value is chosen, so the element prints its default, the page number, after the prefix.
    footer.add<SystemText>("altSayfa").prefix = "Sayfa No : ";
    r.band(BandType::Summary).height = 20;
    r.band(BandType::Summary).addExpression("COUNT", 0, 0, 100, 17, "toplamSatir");

    std::vector<std::tuple<QString, double, double>> data;
    // Each row has an income of 1, so a group sum equals the number of rows in the group and a
    // lost or doubled row shows up at once.
    for (int i = 0; i < 50; ++i)
        data.emplace_back(i < 25 ? "A" : "B", 1, 0);
    TableRowSource rows = cashRows(data);
    const Document doc = r.layout(rows);

    ASSERT_GE(doc.pageCount(), 3);
    const int pages = doc.pageCount();
    // The area inside the margins. Item rectangles are measured from the paper's corner, so
    // expected positions start from this rectangle and not from 0.
    const QRectF content = r.page.contentUnits();
    int detailRows = 0;
    for (int p = 0; p < pages; ++p) {
        const Page &page = doc.pages[size_t(p)];
        SCOPED_TRACE(p + 1);
        // Page header from page 2, title on page 1 only, column header on all.
        EXPECT_EQ(page.findElement("sayfa") != nullptr, p > 0);
        EXPECT_EQ(page.findElement("baslik") != nullptr, p == 0);
        EXPECT_NE(page.findElement("sutun"), nullptr);
        // Footer on every page but the last, at the bottom margin.
        const PageItem *foot = page.findElement("altSayfa");
        // The last page is known only once all rows are placed, so the check compares against the
        // finished page count.
        EXPECT_EQ(foot != nullptr, p < pages - 1);
        if (foot) {
            EXPECT_EQ(foot->text, QString("Sayfa No : %1").arg(p + 1));
            // The footer is tied to the bottom margin, less its own height of 20, and does not
            // move up when the rows above it end early.
            EXPECT_DOUBLE_EQ(foot->rect.top(), content.bottom() - 20);
        }
        // No row runs into the footer.
        for (const PageItem *item : page.itemsOf("tarih"))
            EXPECT_LE(item->rect.top() + 20, content.bottom() - 20 + 1e-6);
        // Added up over all pages to show that a page break neither drops a row nor prints it
        // twice.
        detailRows += int(page.itemsOf("tarih").size());
    }
    EXPECT_EQ(detailRows, 50);
    // The page header is left out on page 1, yet that page still counts: the first header printed
    // says 2.
    EXPECT_EQ(doc.pages[1].findElement("sayfa")->text, "Sayfa : 2");

    // Group A runs over page 1 into page 2: its header and column captions are
    // repeated at the top of page 2, right after the column header.
    const Page &second = doc.pages[1];
    const PageItem *repeated = second.findElement("grup");
    ASSERT_NE(repeated, nullptr);
    EXPECT_EQ(repeated->text, "A");
    // Page header 30, then column header 20, then the repeated group header. Its child follows 20
    // further down, and the first row 18 below that, at 88 units from the top of the content area.
    EXPECT_DOUBLE_EQ(repeated->rect.top(), content.top() + 30 + 20);
    ASSERT_NE(second.findElement("grupSutunlari"), nullptr);
    EXPECT_DOUBLE_EQ(second.findElement("grupSutunlari")->rect.top(), content.top() + 30 + 20 + 20);
    EXPECT_DOUBLE_EQ(second.itemsOf("tarih").front()->rect.top(), content.top() + 30 + 20 + 20 + 18);

    EXPECT_EQ(textsOf(doc, "grupToplam"), QStringList({"25", "25"}));
    EXPECT_EQ(textsOf(doc, "toplamSatir"), QStringList({"50"}));
    // Each detail band draws the line on its top edge.
    int lines = 0;
    // Only horizontal lines count, that is, those whose two ends share the same height.
    for (const Page &page : doc.pages)
        for (const PageItem &item : page.items)
            lines += item.kind == PageItem::Kind::Line && item.line.dy() == 0 ? 1 : 0;
    EXPECT_EQ(lines, 50);
}

TEST(Report, PageHeaderSeesTheFirstRowOfItsPage)
{
    // Page 1 is no exception.
    Report r;
    r.page.paper = PageSetup::Paper::A5Transverse;
    r.band(BandType::PageHeader).height = 20;
    r.band(BandType::PageHeader).addData("TARIH", 0, 0, 100, 17, "ilkTarih");
    // Rows of 100 units on a page of about 559, less a header of 20, allow five rows at most, so
    // seven rows need a second page.
    r.band(BandType::Detail).height = 100;
    r.band(BandType::Detail).addData("TARIH", 0, 0, 100, 17, "tarih");
    // The tuples are all alike, but cashRows dates them 01 to 07. The dates are what makes the
    // comparison below meaningful, since a header printed from a neighbouring row would show a
    // different one.
    TableRowSource rows = cashRows(std::vector<std::tuple<QString, double, double>>(7, {"X", 1, 0}));
    const Document doc = r.layout(rows);
    ASSERT_GT(doc.pageCount(), 1);
    for (int p = 0; p < doc.pageCount(); ++p) {
        const Page &page = doc.pages[size_t(p)];
        ASSERT_NE(page.findElement("ilkTarih"), nullptr) << p;
        // Several rows on the page carry the name "tarih"; the check relies on findElement
        // returning the first of them.
        EXPECT_EQ(page.findElement("ilkTarih")->text, page.findElement("tarih")->text) << p;
    }
}

TEST(Report, PrintDateAndTimeComeFromTheProgramClock)
{
    // A fixed time makes the printed texts predictable. Single-digit day, month, hour, minute and
    // second also show that each is padded to two digits.
    Clock::set(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)));
    Report r;
    Band &footer = r.band(BandType::PageFooter);
    footer.height = 20;
    struct Case { SystemValue value; QString printed; };
    const Case cases[] = {{SystemValue::Date, "04.03.2026"}, {SystemValue::Time, "09:05:07"},
                          {SystemValue::DateTime, "04.03.2026 09:05:07"}};
    int n = 0;
    for (const Case &c : cases) {
        // Elements are numbered in the order of the cases, so the loop after the layout can find
        // each one again by its index.
        SystemText &t = footer.add<SystemText>(QString("sistem%1").arg(n++));
        t.value = c.value;
        t.prefix = "Tarih : ";
    }
    // Expressions read the same clock as the system texts, and joining with a text formats the
    // time as 09:05:07.
    footer.addExpression("'Saat ' + TIME", 0, 0, 100, 17, "saat");
    footer.addExpression("DATE", 0, 0, 100, 17, "gun");
    const Document doc = r.layout();
    // Must come after the layout, which is when the times are read, and before the checks, so that
    // a failing one cannot leave the fixed time behind for other tests.
    Clock::reset();
    const Page &page = doc.pages.at(0);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(page.findElement(QString("sistem%1").arg(i))->text, "Tarih : " + cases[i].printed);
    EXPECT_EQ(page.findElement("saat")->text, "Saat 09:05:07");
    EXPECT_EQ(page.findElement("gun")->text, "04.03.2026");
}

TEST(Report, EmptyDataPrintsHeadersAndSummaryOnlyWhenAsked)
{
    struct Case { bool printIfEmpty; int pages; };
    // With no rows the report has either no page at all or one complete page; an empty document is
    // the result when printIfEmpty is off, not a blank sheet.
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.printIfEmpty);
        Report r;
        r.printIfEmpty = c.printIfEmpty;
        r.band(BandType::PageHeader).height = 20;
        r.band(BandType::PageHeader).addLabel("KASA RAPORU", 0, 0);
        r.band(BandType::Detail).height = 20;
        r.band(BandType::Detail).addData("TUR", 0, 0, 100, 17, "tur");
        r.band(BandType::Summary).height = 20;
        r.band(BandType::Summary).addExpression("SUM(GELIR_TL)", 0, 0, 100, 17, "toplam").mask = "#,###0.00";
        r.band(BandType::PageFooter).height = 20;
        r.band(BandType::PageFooter).add<SystemText>("sayfa");
        // A source with columns but no rows. This differs from calling layout() with no source,
        // where other tests here do get the detail band printed.
        TableRowSource rows = cashRows({});
        const Document doc = r.layout(rows);
        ASSERT_EQ(doc.pageCount(), c.pages);
        if (c.pages) {
            const Page &page = doc.pages[0];
            EXPECT_NE(page.findText("KASA RAPORU"), nullptr);
            EXPECT_EQ(page.itemsOf("tur").size(), 0u);
            // A sum over no rows is zero and still goes through the mask, so the total reads 0,00
            // instead of staying blank.
            EXPECT_EQ(page.findElement("toplam")->text, "0,00");
            EXPECT_EQ(page.findElement("sayfa")->text, "1");
        }
    }
}

TEST(Report, MasksDatesAndNullsAsPrinted)
{
    struct Case { QVariant value; QString mask; QString printed; };
    // Masks are written with a comma for thousands and a point for decimals, while the output
    // swaps the two. Optional digits vanish when not needed: 18 under "#.###" prints without a
    // decimal sign, and 1234567.891 under two optional decimals rounds to 1.234.567,89. Without a
    // mask a number is not grouped. ISO date texts and QDate values both print as day.month.year,
    // while a time text is left alone. A number mask has no effect on text.
    const Case cases[] = {
        {1234.5, "#,###0.00", "1.234,50"},
        {-1234.5, "#,###0.00", "-1.234,50"},
        {0.0, "#,###0.00", "0,00"},
        {1234567.891, "###,###,###.## TL", "1.234.567,89 TL"},
        {18.0, "#.###", "18"},
        {1250.5, "", "1250,5"},
        {42, "", "42"},
        {QString("2026-12-12"), "", "12.12.2026"},
        {QDate(2026, 1, 5), "", "05.01.2026"},
        {QString("12:30:00"), "", "12:30:00"},
        {QVariant(), "#,###0.00", ""},
        {QString("KİRA"), "#,###0.00", "KİRA"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printed.toStdString());
        Report r;
        r.band(BandType::Detail).height = 20;
        r.band(BandType::Detail).addData("V", 0, 0, 100, 17, "v").mask = c.mask;
        TableRowSource rows({"V"});
        rows.addRow({c.value});
        const Document doc = r.layout(rows);
        ASSERT_EQ(doc.pageCount(), 1);
        // Also holds for the empty value: it prints an item with an empty text, not no item, so
        // findElement has something to return in every case.
        EXPECT_EQ(doc.pages[0].findElement("v")->text, c.printed);
    }
}

TEST(Report, FontsComeFromElementThenBandThenReport)
{
    Report r;
    // 9 points are 9 * 96 / 72 = 12 pixels, the same size as the band font below; boldness is what
    // tells the two apart.
    r.font = Font::points(9);
    Band &detail = r.band(BandType::Detail);
    detail.height = 20;
    Font bandFont = Font::pixels(12);
    bandFont.bold = true;
    detail.font = bandFont;
    detail.addLabel("bant", 0, 0, 50, 17, "bant");
    Label &own = detail.addLabel("kendi", 60, 0, 50, 17, "kendi");
    Font red = Font::pixels(19, true);
    red.underline = true;
    red.colour = Qt::red;
    // A font set on the element replaces the band's font as a whole; nothing is merged from the
    // band.
    own.font = red;
    // Only the colour is set here, not a font, so size and boldness still have to come from the
    // band.
    detail.addLabel("renkli", 120, 0, 50, 17, "renkli").colour = QColor("#0000FF");
    // This band has no font of its own, so its label falls through to the report's font.
    r.band(BandType::Summary).height = 20;
    r.band(BandType::Summary).addLabel("rapor", 0, 0, 50, 17, "rapor");

    // Laid out without a row source, the detail band still prints, which lets a test of pure
    // layout do without data.
    const Document doc = r.layout();
    const Page &page = doc.pages.at(0);
    EXPECT_EQ(doc.fontOf(*page.findElement("bant")), bandFont);
    const Font &f = doc.fontOf(*page.findElement("kendi"));
    EXPECT_EQ(f.colour, QColor(Qt::red));
    EXPECT_TRUE(f.bold && f.underline);
    EXPECT_DOUBLE_EQ(f.pixelSize, 19);
    EXPECT_DOUBLE_EQ(doc.fontOf(*page.findElement("rapor")).pixelSize, 12);  // 9 points
    // A colour of its own keeps the rest of the band's font.
    Font blue = bandFont;
    blue.colour = Qt::blue;
    EXPECT_EQ(doc.fontOf(*page.findElement("renkli")), blue);
}

TEST(Report, ColumnsSwitchedOffAndMovedAtRunTime)
{
    // Six amount columns, each a caption, a value and a total that move and
    // switch together; enabled columns stand side by side from 198, 85 apart.
    Report r;
    const QStringList fields = {"GELIR_TL", "GELIR_EUR", "GELIR_USD", "GIDER_TL", "GIDER_EUR", "GIDER_USD"};
    r.band(BandType::Title).height = 20;
    r.band(BandType::Detail).height = 20;
    r.band(BandType::Summary).height = 20;
    // Element names start at 2 and end in nothing, one or two underscores for title, detail and
    // summary. The loops further down rebuild the same names to reach all three parts of a column.
    for (int i = 0; i < 6; ++i) {
        const QString n = QString::number(i + 2);
        r.band(BandType::Title).addLabel(fields[i], 198 + 85 * i, 0, 80, 17, "GLBL_" + n);
        r.band(BandType::Detail).addData(fields[i], 198 + 85 * i, 0, 80, 17, "GLBL_" + n + "_");
        r.band(BandType::Summary).addExpression("SUM(" + fields[i] + ")", 198 + 85 * i, 0, 80, 17,
                                                "GLBL_" + n + "__");
    }
    // Columns 0, 2 and 3 stay on, which leaves a gap at 1 that the following columns have to
    // close.
    const bool on[] = {true, false, true, true, false, false};
    double position = 198;
    for (int i = 0; i < 6; ++i) {
        const QString n = QString::number(i + 2);
        for (const QString &name : {"GLBL_" + n, "GLBL_" + n + "_", "GLBL_" + n + "__"}) {
            // Looks the element up by name across all bands, so the caller need not know which
            // band holds it.
            Element *e = r.element(name);
            ASSERT_NE(e, nullptr);
            // A switched-off element keeps its old left position; that does no harm because it
            // prints no item.
            e->enabled = on[i];
            if (on[i])
                e->left = position;
        }
        if (on[i])
            position += 85;
    }
    // One step past the last enabled column: 198 + 3 * 85.
    EXPECT_EQ(position, 453);

    TableRowSource rows(fields);
    rows.addRow({1.0, 2.0, 3.0, 4.0, 5.0, 6.0});
    const Document doc = r.layout(rows);
    const Page &page = doc.pages.at(0);
    // Positions in a band count from the left margin, item rectangles from the paper's edge, so
    // the margin is taken off before comparing.
    const double left = r.page.contentUnits().left();
    struct Expect { QString element; double x; QString text; };
    // One caption, one value and one total, each from a different column. USD income moves from
    // 368 to 283, and TL expense from 453 to 368, while both keep their own data.
    for (const Expect &e : {Expect{"GLBL_2", 198, "GELIR_TL"}, Expect{"GLBL_4_", 283, "3"},
                            Expect{"GLBL_5__", 368, "4"}}) {
        const PageItem *item = page.findElement(e.element);
        ASSERT_NE(item, nullptr) << e.element.toStdString();
        EXPECT_DOUBLE_EQ(item->rect.left() - left, e.x);
        EXPECT_EQ(item->text, e.text);
    }
    for (const QString &off : {"GLBL_3", "GLBL_3_", "GLBL_3__", "GLBL_6", "GLBL_7__"})
        EXPECT_EQ(page.findElement(off), nullptr) << off.toStdString();
}

TEST(Report, PageStartHookSwitchesTotalsOnForTheLastPageOnly)
{
    // Totals print only on the page counted in a first pass; a second pass
    // switches them on when that page starts.
    Report r;
    r.page.paper = PageSetup::Paper::A5Transverse;
    // 30 rows of 24 units make 720, more than the whole paper height of about 559, so there are at
    // least two pages whatever the margins.
    r.band(BandType::Detail).height = 24;
    r.band(BandType::Detail).addData("TUR", 0, 0, 100);
    Band &footer = r.band(BandType::PageFooter);
    footer.height = 60;
    footer.addLabel("G. Toplam", 300, 0, 0, 17, "tutarix");
    footer.addLabel("Not", 0, 0, 0, 17, "not");
    std::vector<std::tuple<QString, double, double>> data(30, {"X", 1, 0});
    TableRowSource first = cashRows(data);
    const int pages = r.layout(first).pageCount();
    ASSERT_GT(pages, 1);

    Element *total = r.element("tutarix");
    // Switched off up front; the hook then decides afresh for each page.
    total->enabled = false;
    // The hook gets page numbers counted from 1, so the last page equals the page count. It has to
    // run before the page's footer is laid out, or the switch would come too late. It captures
    // locals by reference, which is fine only because the layout runs within this function.
    r.onPageStart = [&](int page) { total->enabled = page == pages; };
    // A fresh source with the same rows, so the second pass starts at the first row again.
    TableRowSource second = cashRows(data);
    const Document doc = r.layout(second);
    // Both passes must break pages alike, or the counted page would not be the last one. Switching
    // the label leaves the footer's height at 60, so the room for rows stays the same.
    ASSERT_EQ(doc.pageCount(), pages);
    for (int p = 0; p < pages; ++p) {
        EXPECT_EQ(doc.pages[size_t(p)].findElement("tutarix") != nullptr, p == pages - 1) << p;
        EXPECT_NE(doc.pages[size_t(p)].findElement("not"), nullptr);
    }
}

TEST(Report, PaperSizesAndMillimetrePositions)
{
    struct Case { PageSetup::Paper paper; PageSetup::Orientation orientation; QSizeF mm; };
    // A5Transverse is already the wide form, 210 by 148, in portrait orientation.
    const Case cases[] = {
        {PageSetup::Paper::A4, PageSetup::Orientation::Portrait, {210, 297}},
        {PageSetup::Paper::A4, PageSetup::Orientation::Landscape, {297, 210}},
        {PageSetup::Paper::A5, PageSetup::Orientation::Portrait, {148, 210}},
        {PageSetup::Paper::A5, PageSetup::Orientation::Landscape, {210, 148}},
        {PageSetup::Paper::A5Transverse, PageSetup::Orientation::Portrait, {210, 148}},
        {PageSetup::Paper::Custom, PageSetup::Orientation::Portrait, {210.1, 85.7}},
    };
    for (const Case &c : cases) {
        PageSetup page;
        page.paper = c.paper;
        page.orientation = c.orientation;
        // Set for every case, although only Custom may use it; a named paper that picked it up
        // would fail the comparison.
        page.customSizeMm = {210.1, 85.7};
        EXPECT_EQ(page.sizeMm(), c.mm);
    }

    // A receipt on A5 transverse: margins 10 mm, company lines at 230 units.
    Report r;
    r.page.paper = PageSetup::Paper::A5Transverse;
    // Left, top, right, bottom in millimetres. All four differ from one another except top and
    // right, so a mix-up of left and right would show in the positions below.
    r.page.marginsMm = QMarginsF(12, 10, 10, 8);
    Band &title = r.band(BandType::Title);
    title.height = mmToUnits(120);
    title.addLabel("NORVAN LTD", 230, 5, 0, 17, "firma");
    Label &heading = title.addLabel("TAHSİLAT MAKBUZU", 0, 0, 0, 25, "baslik");
    heading.alignment = Qt::AlignRight;
    // Aligns the label to the full band width instead of to its own box, so its left position of 0
    // does not matter.
    heading.alignToBand = true;
    title.addLine(Shape::Type::HorizontalLine, 0, 99, mmToUnits(100), 2, "cizgi");

    const Document doc = r.layout();
    EXPECT_NEAR(unitsToMm(doc.page.sizeUnits().width()), 210, 1e-9);
    EXPECT_NEAR(unitsToMm(doc.page.sizeUnits().height()), 148, 1e-9);
    const Page &page = doc.pages.at(0);
    const QRectF firma = rectMm(page.findElement("firma")->rect);
    // Units are 1/96 inch: 230 of them are about 60.85 mm, which with the left margin of 12 gives
    // 72.85 mm.
    EXPECT_NEAR(firma.left(), 12 + 230 * 25.4 / 96, 1e-9);
    EXPECT_NEAR(firma.top(), 10 + 5 * 25.4 / 96, 1e-9);
    // Right-aligned to the band: its right edge at the right margin.
    EXPECT_NEAR(rectMm(page.findElement("baslik")->rect).right(), 200, 1e-6);
    // The label was added with width 0, so its width must have come from the text.
    EXPECT_GT(page.findElement("baslik")->rect.width(), 50);
    const QLineF line = page.findElement("cizgi")->line;
    EXPECT_NEAR(unitsToMm(line.x2() - line.x1()), 100, 1e-9);
    EXPECT_NEAR(line.y1(), mmToUnits(10) + 100, 1e-9);  // the middle of a 2-unit-high line
}

TEST(Report, AutoSizedTextKeepsItsAlignedEdge)
{
    Report r;
    Band &detail = r.band(BandType::Detail);
    detail.height = 20;
    // The field runs from 100 to 300. Auto-sizing shrinks it to the text, and the alignment
    // decides which point stays put: the right edge at 300 here, the middle at 200 for the centred
    // label.
    Label &right = detail.addLabel("1.234,50", 100, 0, 200, 17, "sag");
    right.alignment = Qt::AlignRight;
    right.autoSize = true;
    Label &centre = detail.addLabel("ORTA", 100, 0, 200, 17, "orta");
    centre.alignment = Qt::AlignHCenter;
    centre.autoSize = true;
    const Document doc = r.layout();
    const double left = r.page.contentUnits().left();
    const QRectF sag = doc.pages[0].findElement("sag")->rect;
    EXPECT_NEAR(sag.right() - left, 300, 1e-9);
    // The box is narrower than the field but has not collapsed, so it really was fitted to the
    // text.
    EXPECT_GT(sag.width(), 20);
    EXPECT_LT(sag.width(), 200);
    const QRectF orta = doc.pages[0].findElement("orta")->rect;
    EXPECT_NEAR(orta.center().x() - left, 200, 1e-9);
}

TEST(Report, PicturesFromFilesAndBlobs)
{
    QTemporaryDir dir;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    const QString file = dir.filePath("firma.bmp");
    ASSERT_TRUE(logo.save(file));
    QByteArray png;
    {
        // The inner scope closes the buffer before the bytes are used as a field value.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(10, 10, QImage::Format_RGB32).save(&buffer, "PNG");
    }

    Report r;
    Band &detail = r.band(BandType::Detail);
    detail.height = 100;
    Picture &fromFile = detail.add<Picture>("logo");
    EXPECT_TRUE(fromFile.loadFile(file));
    fromFile.setRect(0, 0, 200, 50);
    // Stretching fills the whole rectangle without keeping the proportions: a 40 by 20 image
    // becomes 200 by 50.
    fromFile.stretch = true;
    Picture &fromBlob = detail.add<Picture>("resim");
    // The image is taken from the row's field at layout time, so each row can show a different
    // one.
    fromBlob.field = "RESIM";
    fromBlob.setRect(300, 0, 50, 50);
    // Centred without stretching, the 10 by 10 image keeps its size in the middle of the 50 by 50
    // box.
    fromBlob.center = true;
    // A failed load is reported by the return value only. The element stays in the band and simply
    // prints nothing.
    EXPECT_FALSE(detail.add<Picture>("yok").loadFile(dir.filePath("yok.bmp")));

    TableRowSource rows({"RESIM"});
    rows.addRow({png});
    rows.addRow({QVariant()});
    const Document doc = r.layout(rows);
    const auto logos = doc.itemsOf("logo");
    // The file's image does not depend on the row, so it prints for both rows, including the one
    // with the empty BLOB.
    ASSERT_EQ(logos.size(), 2u);
    EXPECT_EQ(logos[0].second->target.size(), QSizeF(200, 50));
    const auto blobs = doc.itemsOf("resim");
    ASSERT_EQ(blobs.size(), 1u);  // the empty BLOB prints nothing
    EXPECT_EQ(blobs[0].second->target.size(), QSizeF(10, 10));
    EXPECT_EQ(blobs[0].second->target.center(), blobs[0].second->rect.center());
    EXPECT_TRUE(doc.itemsOf("yok").empty());
}

TEST(ReportExpression, EvaluatesAggregatesArithmeticAndTexts)
{
    const QStringList columns = {"A", "B", "TUR"};
    // Empty values sit in different rows for A and B, so each aggregate has to skip them on its
    // own.
    const std::vector<std::vector<QVariant>> rows = {
        {10.0, 4.0, "x"}, {5.5, QVariant(), "y"}, {QVariant(), 1.0, "z"}};
    struct Case { QString text; QVariant expected; };
    // An empty value counts as zero in arithmetic: SUM(A - B) adds 6, 5.5 and -1 to 10.5, the same
    // as the difference of the sums. AVERAGE(A) divides by the two filled rows, while COUNT takes
    // all three. MIN(B) + MAX(A) * 2 is 1 + 10 * 2, so multiplication binds tighter. Division by
    // zero gives an empty value. Names ignore case, and a table name before a column is accepted.
    const Case cases[] = {
        {"SUM(A)", 15.5},
        {"sum(a) - SUM(B)", 10.5},
        {"SUM(A - B)", 10.5},
        {"COUNT", 3.0},
        {"AVERAGE(A)", 7.75},       // empty values do not count
        {"MIN(B) + MAX(A) * 2", 21.0},
        {"SUM(A) / COUNT", 15.5 / 3},
        {"SUM(A) / 0", QVariant()},
        {"-(SUM(B))", -5.0},
        {"'Toplam : ' + SUM(B)", "Toplam : 5"},
        {"KASAM.TUR + '!'", "z!"},
        {"PAGENUMBER", 7.0},
        {"DATE", "12.12.2026"},
    };
    const QDateTime now(QDate(2026, 12, 12), QTime(9, 30));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Expression e;
        ASSERT_TRUE(e.compile(c.text, columns)) << e.error().toStdString();
        for (const auto &row : rows)
            e.accumulate(EvalContext{&row, 1, now});
        // The page differs from the 1 used while accumulating, so PAGENUMBER shows that it is read
        // at evaluation. Plain fields likewise come from the row passed here, the last one, hence
        // "z!".
        const QVariant v = e.evaluate(EvalContext{&rows.back(), 7, now});
        // Only computed doubles get a tolerance. Texts and the empty result must match exactly, in
        // type as well.
        if (c.expected.typeId() == QMetaType::Double)
            EXPECT_NEAR(v.toDouble(), c.expected.toDouble(), 1e-9);
        else
            EXPECT_EQ(v, c.expected);
        // Clears what has been accumulated but keeps the compiled expression, which can be
        // evaluated again at once.
        e.reset();
        if (c.text == "SUM(A)")
            EXPECT_EQ(e.evaluate(EvalContext{&rows.back(), 1, now}).toDouble(), 0.0);
    }
    // Open bracket, missing brackets, unknown column, open quote, missing operand, and two values
    // without an operator. Each must be refused at compile time with an error text.
    for (const QString bad : {"SUM(A", "SUM A", "YOK_ALAN", "'açık", "A +", "3 4"}) {
        Expression e;
        EXPECT_FALSE(e.compile(bad, columns)) << bad.toStdString();
        EXPECT_FALSE(e.error().isEmpty());
    }
}

// Exact sums (whole ten-thousandths) added or taken apart stay exact where
// a double would lose the last kuruş, and say no figure past 64 bits.
TEST(ReportExpression, ExactSumsStayExactThroughTheirDifference)
{
    // The lowest 64-bit value is set aside to mean "no figure", so it can never stand for an
    // amount.
    constexpr qint64 none = std::numeric_limits<qint64>::min();
    const auto w = [](qint64 raw) { return whole_sum::variant(raw); };
    struct Case {
        QString text;
        std::vector<std::vector<QVariant>> rows;
        qint64 expected;
    };
    // Near 9e18 neighbouring doubles lie 1024 apart, so the 100 in the first case would be lost.
    // There 9e18 + 100 less twice 100 must give 9e18 - 100 exactly. In the third, 9.3e18 exceeds
    // the 64-bit limit of about 9.22e18 and must give no figure instead of wrapping round. In the
    // fourth, a missing figure stays missing: subtracting 1 from the marker must not turn it into
    // a number.
    const Case cases[] = {
        // 900.000.000.000.000,01 less 0,02: a double holds neither.
        {"SUM(A) - SUM(B)", {{w(9'000'000'000'000'000'100), w(100)}, {w(0), w(100)}}, 8'999'999'999'999'999'900},
        {"SUM(A - B)", {{w(9'000'000'000'000'000'100), w(200)}}, 8'999'999'999'999'999'900},
        {"SUM(A) + SUM(B)", {{w(9'000'000'000'000'000'000), w(300'000'000'000'000'000)}}, none},
        {"SUM(A) - SUM(B)", {{w(none), w(1)}}, none},
        {"-(SUM(A))", {{w(9'000'000'000'000'000'001), w(0)}}, -9'000'000'000'000'000'001},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Expression e;
        ASSERT_TRUE(e.compile(c.text, {"A", "B"})) << e.error().toStdString();
        for (const auto &row : c.rows)
            e.accumulate(EvalContext{&row, 1, {}});
        // Compared as raw integers; going through a double would hide the very differences under
        // test.
        EXPECT_EQ(whole_sum::of(e.evaluate(EvalContext{&c.rows.back(), 1, {}})), c.expected);
    }
}

TEST(Report, BadExpressionPrintsItsErrorInsteadOfFailing)
{
    Report r;
    r.band(BandType::Summary).height = 20;
    // The source has only column A, so this expression cannot compile. The layout must still
    // finish and show the fault in the element's place, marked by a leading "#".
    r.band(BandType::Summary).addExpression("SUM(YOK)", 0, 0, 100, 17, "hatali");
    TableRowSource rows({"A"});
    rows.addRow({1.0});
    const Document doc = r.layout(rows);
    EXPECT_TRUE(doc.pages.at(0).findElement("hatali")->text.startsWith("#"));
}

TEST(Report, ModelRowsPrintLikeTableRows)
{
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({"TUR", "GELIR_TL"});
    // appendRow hands the items to the model, which deletes them. This amount is held as text and
    // the next one as a double; the total of 150,25 needs both to count as numbers.
    model.appendRow({new QStandardItem("KİRA"), new QStandardItem("100")});
    auto *amount = new QStandardItem;
    amount->setData(50.25, Qt::DisplayRole);
    model.appendRow({new QStandardItem("SATIŞ"), amount});

    Report r;
    r.band(BandType::Detail).height = 20;
    // Written in lower case while the model's header is "TUR": fields are found regardless of
    // case.
    r.band(BandType::Detail).addData("tur", 0, 0, 100, 17, "tur");
    r.band(BandType::Summary).height = 20;
    r.band(BandType::Summary).addExpression("SUM(GELIR_TL)", 0, 0, 100, 17, "toplam").mask = "#,###0.00";
    // Built on a pointer to the model, which is declared first and so outlives it.
    ModelRowSource rows(&model);
    const Document doc = r.layout(rows);
    EXPECT_EQ(textsOf(doc, "tur"), QStringList({"KİRA", "SATIŞ"}));
    EXPECT_EQ(textsOf(doc, "toplam"), QStringList({"150,25"}));
}

// A row that does not fit goes to the next page with everything it adds to
// the sums: the page footer totals only the rows printed above it, and the
// next page header carries forward the rows already printed.
TEST(Report, PageTotalsAndCarriedSumsCountOnlyTheRowsOfTheirPages)
{
    Report r;
    r.page.paper = PageSetup::Paper::Custom;
    r.page.customSizeMm = QSizeF(100, 60);
    r.page.marginsMm = QMarginsF(0, 0, 0, 0);
    const double content = mmToUnits(60);
    Band &header = r.band(BandType::PageHeader);
    header.height = 20;
    // Never reset, so it runs on across pages, independently of the footer's sum of the same
    // field.
    header.addExpression("SUM(GELIR_TL)", 0, 0, 100, 17, "devreden");
    Band &footer = r.band(BandType::PageFooter);
    footer.height = 20;
    ExprText &sayfa = footer.addExpression("SUM(GELIR_TL)", 0, 0, 100, 17, "sayfa");
    sayfa.resetAfterPrint = true;
    // Header and footer take 40 units; two rows fill the rest exactly, so the third row is the one
    // that does not fit.
    r.band(BandType::Detail).height = (content - 40) / 2;  // two rows a page
    // The count printed in a row already includes that row, so each row is added before its band
    // is printed.
    r.band(BandType::Detail).addExpression("COUNT", 0, 0, 100, 17, "sira");
    // Powers of two, so a sum tells exactly which rows went into it. Page 1 totals 1 + 2 = 3; had
    // the third row been added before the break, it would read 7. Page 3 carries forward 1 + 2 + 4
    // + 8 = 15.
    TableRowSource rows = cashRows({{"A", 1, 0}, {"A", 2, 0}, {"A", 4, 0}, {"A", 8, 0}, {"A", 16, 0}});
    const Document doc = r.layout(rows);
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(textsOf(doc, "sayfa"), QStringList({"3", "12", "16"}));
    EXPECT_EQ(textsOf(doc, "devreden"), QStringList({"0", "3", "15"}));
    EXPECT_EQ(textsOf(doc, "sira"), QStringList({"1", "2", "3", "4", "5"}));
}

// A figure wider than its field prints whole in a smaller type that fits,
// on its neighbours' baseline; only where even the smallest type cannot hold
// it is it cut with "…", inside its field. A label holding a figure does the
// same; a figure that fits, and a caption, print as they are.
TEST(Report, AFigureWiderThanItsFieldPrintsWholeInASmallerType)
{
    Report r;
    Band &detail = r.band(BandType::Detail);
    detail.height = 20;
    const auto amount = [&detail](const QString &field, double left, double width, const QString &name) {
        DataText &value = detail.addData(field, left, 0, width, 17, name);
        value.mask = "#,###0.00";
        value.alignment = Qt::AlignRight;
    };
    amount("A", 0, 100, "value_A");
    amount("B", 104, 100, "value_B");
    detail.addExpression("A + B", 208, 0, 100, 17, "sum").mask = "#,###0.00";
    // The same amount as the first column in a field of only 40 units, too narrow even for the
    // smallest type.
    amount("A", 312, 40, "narrow");
    detail.addLabel("-499.999.999.999,99", 356, 0, 100, 17, "label").alignment = Qt::AlignRight;
    detail.addData("C", 460, 0, 60, 17, "tooLarge");
    detail.addLabel("GELİR USD GELİR USD GELİR USD", 524, 0, 40, 17, "caption");
    TableRowSource rows({"A", "B", "C"});
    // The third value is the marker for a figure past 64 bits. It prints as a message instead of a
    // number, and the message has to fit its field like a figure does.
    rows.addRow({499999999999.99, 12.5, whole_sum::variant(std::numeric_limits<qint64>::min())});
    const Document doc = r.layout(rows);
    ASSERT_EQ(doc.pageCount(), 1);
    const Page &page = doc.pages[0];
    // 12,50 fits its field, so its font and baseline serve as the reference for all the other
    // elements.
    const PageItem *own = page.findElement("value_B");
    ASSERT_TRUE(own);
    // Items hold an index into the document's fonts, not a font of their own, so a shrunk figure
    // has to bring another entry into use.
    const Font &ownFont = doc.fonts[size_t(own->font)];
    // The baseline is the top plus the ascent. A smaller font has a smaller ascent, so a shrunk
    // item's rectangle must start lower to stay on the line.
    const double baseline = own->rect.top() + ownFont.metrics().ascent();
    struct Case { const char *element; QString whole; bool smaller; };
    for (const Case &c : {Case{"value_A", "499.999.999.999,99", true}, Case{"value_B", "12,50", false},
                          Case{"sum", "500.000.000.012,49", true}, Case{"label", "-499.999.999.999,99", true},
                          Case{"tooLarge", "Tutar çok büyük", true}}) {
        SCOPED_TRACE(c.element);
        const PageItem *item = page.findElement(c.element);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->text, c.whole);
        const Font &font = doc.fonts[size_t(item->font)];
        EXPECT_LE(font.metrics().horizontalAdvance(item->text), item->rect.width());
        EXPECT_EQ(font.pixelSize < ownFont.pixelSize, c.smaller) << font.pixelSize;
        EXPECT_GE(font.pointSize(), kSmallestFigurePoints);
        EXPECT_NEAR(item->rect.top() + font.metrics().ascent(), baseline, 0.01);
    }
    // Too wide even in the smallest type: cut in it, inside its field.
    const PageItem *narrow = page.findElement("narrow");
    ASSERT_TRUE(narrow);
    const Font &smallest = doc.fonts[size_t(narrow->font)];
    EXPECT_DOUBLE_EQ(smallest.pointSize(), kSmallestFigurePoints);
    EXPECT_TRUE(narrow->text.endsWith(QChar(0x2026))) << narrow->text.toStdString();
    // With the final "…" taken off, the rest must be the beginning of the figure: digits are cut
    // from the end only.
    EXPECT_TRUE(QString("499.999.999.999,99").startsWith(narrow->text.chopped(1))) << narrow->text.toStdString();
    EXPECT_LE(smallest.metrics().horizontalAdvance(narrow->text), narrow->rect.width());
    EXPECT_EQ(page.findElement("caption")->text, "GELİR USD GELİR USD GELİR USD");
    // The same font index as the reference: a caption wider than its field is neither shrunk nor
    // cut.
    EXPECT_EQ(page.findElement("caption")->font, own->font);
}

// The widths a layout gives its figures hold the range's widest in the
// smallest type, minus sign included.
TEST(Report, TheFigureWidthsHoldTheWidestFiguresInTheSmallestType)
{
    const QFontMetricsF smallest = Font::points(kSmallestFigurePoints).metrics();
    // Amounts have two decimals, quantities three, so each kind has its own width. Raising the
    // smallest type size or narrowing either width can break these limits.
    EXPECT_LE(smallest.horizontalAdvance("-499.999.999.999,99"), kAmountFieldUnits);
    EXPECT_LE(smallest.horizontalAdvance("-499.999.999.999,999"), kQuantityFieldUnits);
}
