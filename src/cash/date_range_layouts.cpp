// The cash book's date-range layouts; see date_range_layouts.h.
#include "cash/date_range_layouts.h"

#include "cash/cash_reports.h"
#include "platform/report/report.h"

namespace date_range_layouts {
namespace {

// Designs the landscape cash report grouped by type or by date and returns it without rows. The
// columns are worked out first, and one loop then places frame, heading, value, group sum, grand
// total and difference from the same entry, so a column moves as a whole. The order of this list
// carries meaning: three incomes and then three expenses in the same currency order, because
// captions, masks and differences go by index.
const QStringList kAmounts = {QStringLiteral("GELIR_TL"), QStringLiteral("GELUR_DM"), QStringLiteral("GELIR_USD"),
                              QStringLiteral("GIDER_TL"), QStringLiteral("GIDER_DM"), QStringLiteral("GIDER_USD")};

void box(report::Element &e)
{
    e.frame.left = e.frame.right = e.frame.top = e.frame.bottom = true;
}

} // namespace

QList<ColumnDesign> columns(bool byType)
{
    const double start = byType ? 152 : 240;
    // Each array has one entry per field, the description last. What the wider first column takes,
    // the description gives up: 152 + 878 + 12 of gaps and 240 + 790 + 12 both end at 1042.
    const double widths[] = {102, 78, 78, 102, 78, 78, byType ? 362.0 : 274.0};
    const double heads[] = {26, 4, 9, 25, 4, 8, 5};
    // An amount takes its whole column but for the frame's lines, so that
    // every figure of the range prints whole under its heading.
    const double values[] = {2, 2, 2, 2, 2, 2, 4};
    const QStringList fields = kAmounts + QStringList{QStringLiteral("ACIKLAMA")};
    QList<ColumnDesign> out;
    double x = start;
    for (int i = 0; i < fields.size(); ++i) {
        out << ColumnDesign{fields.at(i), x, widths[i], heads[i], values[i]};
        // The gap of 2 separates the frames. By type the columns start at 152, 256, 336, 416, 520,
        // 600 and 680.
        x += widths[i] + 2;
    }
    return out;
}

std::unique_ptr<report::Report> layout(bool byType)
{
    const QColor colour = cash_reports::subtotalColour();
    const bool lines = cash_reports::rowLines();
    // The grouped field stands in the group header, and the other of the two fills the first
    // column of each row.
    const QString group = byType ? QStringLiteral("TUR") : QStringLiteral("TARIH");
    const QString first = byType ? QStringLiteral("TARIH") : QStringLiteral("TUR");
    // 152 and 240 are the start values of columns() and must change together with them. The 4
    // taken off keeps the first heading clear of the first amount frame.
    const double firstWidth = (byType ? 152 : 240) - 4;

    auto r = std::make_unique<report::Report>();
    r->title = QStringLiteral("TARIH ARALIGI KASA RAPOR GÖRÜNÜMÜ");
    r->page.orientation = report::PageSetup::Orientation::Landscape;
    r->printIfEmpty = true;
    // A copy of the report's own font, so the bold texts differ from the rest in weight alone.
    report::Font bold = r->font;
    bold.bold = true;

    report::Band &header = r->band(report::BandType::PageHeader);
    header.height = 26;
    report::Label &title = header.addLabel(QStringLiteral("KASA RAPORU"), 0, 2, 0, 20);
    title.alignment = Qt::AlignHCenter;
    title.alignToBand = true;
    title.font = bold;
    auto &printed = header.add<report::SystemText>(QStringLiteral("Tarih"));
    printed.prefix = QStringLiteral("Tarih : ");
    printed.value = report::SystemValue::Date;
    printed.setRect(0, 2, 140, 17);
    auto &page = header.add<report::SystemText>(QStringLiteral("Sayfa"));
    page.prefix = QStringLiteral("Sayfa : ");
    page.value = report::SystemValue::PageNumber;
    page.alignment = Qt::AlignRight;
    page.alignToBand = true;
    page.setRect(0, 2, 100, 17);

    report::Band &groupHeader = r->addGroup(group, 22, 22);
    groupHeader.reprintOnNewPage = true;
    groupHeader.addData(group, 0, 2, 400, 17, QStringLiteral("group")).font = bold;
    // The column headings hang on the group header as its child band, so they belong to the group
    // and not to the page header.
    report::Band &heads = groupHeader.child();
    heads.height = 22;
    heads.font = report::Font::pixels(11);  // "GELIR EURO" fits its narrow frame
    box(heads.addLabel(byType ? QStringLiteral("İŞLEM TARİHİ") : QStringLiteral("İŞLEM TÜRÜ"), 0, 2, firstWidth));

    report::Band &detail = r->band(report::BandType::Detail);
    detail.height = 18;
    detail.frame.top = lines;
    detail.addData(first, 2, 0, firstWidth - 4);

    report::Band &footer = *groupHeader.groupFooter;
    footer.frame.top = lines;
    footer.addLabel(QStringLiteral("ALT TOPLAM"), 2, 3, firstWidth - 4);

    report::Band &summary = r->band(report::BandType::Summary);
    // The band holds two lines of figures 17 high: totals from 4 to 21 and differences from 26 to
    // 43. A taller line needs new offsets here and in the loop.
    summary.height = 48;
    summary.addLabel(QStringLiteral("GENEL ALT TOPLAM"), 2, 4, firstWidth - 4, 17, QStringLiteral("GENEL_ALT_TOPLAM"));
    summary.addLabel(QStringLiteral("FARKLAR"), 2, 26, firstWidth - 4, 17, QStringLiteral("FARKLAR"));

    QStringList captions;
    for (int i = 0; i < 6; ++i)
        captions << cash_reports::amountCaption(i);
    // The captions are read by column index below, so their number must stay equal to the number
    // of columns, now seven.
    captions << QStringLiteral("AÇIKLAMA");
    const QList<ColumnDesign> designs = columns(byType);
    for (int i = 0; i < designs.size(); ++i) {
        const ColumnDesign &c = designs.at(i);
        const bool amount = i < 6;
        // The frame is a shape of its own, so the heading can be indented inside it. By type the
        // first frame starts at 152 and is 102 wide; its heading starts at 178 and is 102 - 26 - 2
        // = 74 wide.
        heads.addLine(report::Shape::Type::Rectangle, c.frame, 2, c.width, 18, QStringLiteral("frame_") + c.field);
        heads.addLabel(captions.at(i), c.frame + c.head, 3, c.width - c.head - 2, 17, QStringLiteral("head_") + c.field);
        const double left = c.frame + c.value, width = c.valueWidth();
        report::DataText &value = detail.addData(c.field, left, 0, width, 17, QStringLiteral("value_") + c.field);
        // The description ends here; all that follows is for amounts, and the lookup at i + 3
        // depends on it.
        if (!amount)
            continue;
        value.mask = QStringLiteral("###,###,###.##");
        value.alignment = Qt::AlignRight;
        const QString sum = QStringLiteral("SUM(%1)").arg(c.field);
        report::ExprText &groupSum = footer.addExpression(sum, left, 3, width, 17, QStringLiteral("groupSum_") + c.field);
        // The group sum starts again after it has printed. The total uses the same expression
        // without a reset and so runs on over all groups.
        groupSum.resetAfterPrint = true;
        report::ExprText &total = summary.addExpression(sum, left, 4, width, 17, QStringLiteral("sum_") + c.field);
        for (report::ExprText *e : {&groupSum, &total}) {
            e->mask = cash_reports::amountMask(i);
            e->alignment = Qt::AlignRight;
            e->colour = colour;
        }
        // Column i is paired with i + 3, income with expense of the same currency: i = 0 gives
        // SUM(GELIR_TL) - SUM(GIDER_TL). The result stands under the income column, and the
        // expense columns get none.
        if (i < 3) {
            report::ExprText &difference =
                summary.addExpression(QStringLiteral("SUM(%1) - SUM(%2)").arg(c.field, designs.at(i + 3).field),
                                      left, 26, width, 17, QStringLiteral("difference_") + c.field);
            difference.mask = cash_reports::amountMask(i);
            difference.alignment = Qt::AlignRight;
            difference.colour = colour;
        }
    }
    return r;
}

} // namespace date_range_layouts
