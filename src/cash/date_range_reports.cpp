// The date-range layouts; see date_range_reports.h.
#include "cash/date_range_reports.h"

#include "cash/cash_reports.h"
#include "cash/statement_report.h"
#include "core/globals.h"
#include "platform/report/report.h"

namespace date_range_reports {
namespace {

// Per column: heading offset, value offset, frame width (the description's
// width differs between the layouts).
struct Offsets {
    double heading, value, width;
};
constexpr Offsets kOffsets[7] = {{26, 40, 102}, {4, 7, 78}, {9, 5, 78}, {25, 38, 102},
                                 {4, 11, 78},   {8, 3, 78}, {5, 5, 274}};
constexpr double kTypePageDescription = 362;
constexpr double kRowHeight = 18;

const QStringList kHeadings = {QStringLiteral("GELIR TL"), QStringLiteral("GELIR EURO"), QStringLiteral("GELIR USD"),
                               QStringLiteral("GIDER TL"), QStringLiteral("GIDER EURO"), QStringLiteral("GIDER USD"),
                               QStringLiteral("AÇIKLAMA")};
const QString kValueMask = QStringLiteral("###,###,###.##");

double start(Grouping g) { return g == Grouping::ByDate ? 240 : 152; }

double frameWidth(Grouping g, int column)
{
    return column == 6 && g == Grouping::ByType ? kTypePageDescription : kOffsets[column].width;
}

QString sumMask(int column)
{
    static const QString suffix[3] = {QStringLiteral(" TL"), QStringLiteral(" €"), QStringLiteral(" $")};
    return kValueMask + suffix[column % 3];
}

report::ExprText &sum(report::Band &band, const QString &expression, double left, double top, double width,
                      const QString &mask, const QColor &colour, const QString &name)
{
    report::ExprText &e = band.addExpression(expression, left, top, width, 17, name);
    e.mask = mask;
    e.alignment = Qt::AlignRight;
    e.colour = colour;
    return e;
}

} // namespace

const QStringList &amountColumns()
{
    static const QStringList columns = {QStringLiteral("GELIR_TL"), QStringLiteral("GELUR_DM"),
                                        QStringLiteral("GELIR_USD"), QStringLiteral("GIDER_TL"),
                                        QStringLiteral("GIDER_DM"), QStringLiteral("GIDER_USD")};
    return columns;
}

QString amountCondition(const QStringList &columns)
{
    if (columns.isEmpty())
        return {};
    QStringList terms;
    for (const QString &c : columns)
        terms << QStringLiteral("(") + c + QStringLiteral(" <> 0 )");
    return QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

QStringList Choice::amountColumns() const
{
    QStringList out;
    for (int i = 0; i < 6; ++i)
        if (amounts[size_t(i)])
            out << date_range_reports::amountColumns().at(i);
    return out;
}

QString statement(Grouping grouping, const QString &condition, const QString &extraCondition, bool sortInGroup)
{
    QString order;
    if (grouping == Grouping::ByDate)
        order = sortInGroup ? QStringLiteral("ORDER BY TARIH,TUR") : QStringLiteral("ORDER BY TARIH");
    else
        order = sortInGroup ? QStringLiteral("ORDER BY TUR,TARIH") : QStringLiteral("ORDER BY TUR");
    return QStringList{QStringLiteral("SELECT TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, "
                                      "GIDER_USD, ACIKLAMA, SN,SIRA_NO"),
                       QStringLiteral("FROM Kasam"), condition, extraCondition, order}
        .join(QLatin1Char('\n'));
}

QString statementFileName(Grouping grouping)
{
    return grouping == Grouping::ByDate ? QStringLiteral("TARIH_SQL.SQL") : QStringLiteral("TUR_SQL.SQL");
}

std::array<ColumnPlace, 7> columnPlaces(Grouping grouping, const Choice &choice)
{
    std::array<ColumnPlace, 7> places{};
    double x = start(grouping);
    for (int i = 0; i < 7; ++i) {
        const bool printed = i < 6 ? choice.amounts[size_t(i)] : choice.description;
        places[size_t(i)] = {x, printed};
        if (printed)
            x += frameWidth(grouping, i) + 2;
    }
    return places;
}

void buildLayout(report::Report &r, Grouping grouping, const Choice &choice)
{
    const bool byDate = grouping == Grouping::ByDate;
    const QColor colour = cash_reports::subtotalColour();
    const bool lines = cash_reports::rowLines();
    r.title = QStringLiteral("TARIH ARALIGI KASA RAPOR GÖRÜNÜMÜ");
    r.page.paper = report::PageSetup::Paper::A4;
    r.page.orientation = choice.landscape ? report::PageSetup::Orientation::Landscape
                                          : report::PageSetup::Orientation::Portrait;
    r.printIfEmpty = true;
    r.previewZoom = report::PreviewZoom::WholePage;
    r.previewMaximized = true;

    report::Band &header = r.band(report::BandType::PageHeader);
    header.height = 44;
    report::Label &title = header.addLabel(QStringLiteral("KASA RAPORU"), 0, 2, 0, 22, QStringLiteral("title"));
    title.font = report::Font::pixels(17, true);
    title.alignment = Qt::AlignHCenter;
    title.alignToBand = true;
    title.autoSize = true;
    auto &date = header.add<report::SystemText>(QStringLiteral("printDate"));
    date.value = report::SystemValue::Date;
    date.prefix = QStringLiteral("Tarih : ");
    date.setRect(0, 26, 160, 17);
    auto &page = header.add<report::SystemText>(QStringLiteral("pageNumber"));
    page.value = report::SystemValue::PageNumber;
    page.prefix = QStringLiteral("Sayfa : ");
    page.setRect(0, 26, 100, 17);
    page.alignment = Qt::AlignRight;
    page.alignToBand = true;

    const QString groupField = byDate ? QStringLiteral("TARIH") : QStringLiteral("TUR");
    const QString firstField = byDate ? QStringLiteral("TUR") : QStringLiteral("TARIH");
    const double firstWidth = start(grouping) - 2;
    report::Band &group = r.addGroup(groupField, 22, 22);
    group.reprintOnNewPage = true;
    group.font = report::Font::pixels(13, true);
    group.addData(groupField, 0, 3, 500, 17, QStringLiteral("groupValue"));
    report::Band &headings = group.child();
    headings.height = 22;
    headings.font = report::Font::pixels(11, true);
    headings.addLine(report::Shape::Type::Rectangle, 0, 1, firstWidth, 20, QStringLiteral("frame_first"));
    headings.addLabel(byDate ? QStringLiteral("İŞLEM TÜRÜ") : QStringLiteral("İŞLEM TARİHİ"), 4, 3, firstWidth - 8,
                      17, QStringLiteral("heading_first"));

    report::Band &detail = r.band(report::BandType::Detail);
    detail.height = kRowHeight;
    detail.frame.top = lines;
    detail.addData(firstField, 4, 0, firstWidth - 8, 17, QStringLiteral("value_first"));

    report::Band &footer = *group.groupFooter;
    footer.frame.top = lines;
    footer.font = report::Font::pixels(12, true);
    footer.addLabel(QStringLiteral("ALT TOPLAM"), 4, 3, firstWidth - 8);

    report::Band &summary = r.band(report::BandType::Summary);
    summary.height = 46;
    summary.font = report::Font::pixels(12, true);
    summary.addLabel(QStringLiteral("GENEL ALT TOPLAM"), 4, 4, firstWidth - 8);
    summary.addLabel(QStringLiteral("FARKLAR"), 4, 25, firstWidth - 8, 17, QStringLiteral("differences"));

    const std::array<ColumnPlace, 7> places = columnPlaces(grouping, choice);
    const std::array<ColumnPlace, 7> design = columnPlaces(grouping, Choice());
    const QStringList &amounts = amountColumns();
    for (int i = 0; i < 7; ++i) {
        const double x = places[size_t(i)].frame;
        const bool on = places[size_t(i)].printed;
        const double width = frameWidth(grouping, i);
        const Offsets &o = kOffsets[i];
        const QString field = i < 6 ? amounts.at(i) : QStringLiteral("ACIKLAMA");
        headings.addLine(report::Shape::Type::Rectangle, x, 1, width, 20, QStringLiteral("frame_") + field).enabled = on;
        headings.addLabel(kHeadings.at(i), x + o.heading, 3, width - o.heading - 2, 17,
                          QStringLiteral("heading_") + field).enabled = on;
        report::DataText &value = detail.addData(field, x + o.value, 0, width - o.value - 3, 17,
                                                 QStringLiteral("value_") + field);
        value.enabled = on;
        if (i == 6)
            continue;
        value.mask = kValueMask;
        value.alignment = Qt::AlignRight;
        const QString expression = QStringLiteral("SUM(%1)").arg(field);
        report::ExprText &groupSum =
            sum(footer, expression, x + 3, 3, width - 6, sumMask(i), colour, QStringLiteral("groupSum_") + field);
        groupSum.resetAfterPrint = true;
        groupSum.enabled = on;
        sum(summary, expression, x + 3, 4, width - 6, sumMask(i), colour, QStringLiteral("reportSum_") + field)
            .enabled = on;
        if (i < 3) {
            const double at = design[size_t(i)].frame + 3;
            sum(summary, QStringLiteral("SUM(%1) - SUM(%2)").arg(field, amounts.at(i + 3)), at, 25, width - 6,
                sumMask(i), colour, QStringLiteral("difference_") + field);
        }
    }
}

report::Document layout(Grouping grouping, report::RowSource &rows, const Choice &choice)
{
    report::Report r;
    buildLayout(r, grouping, choice);
    return r.layout(rows);
}

std::optional<report::Document> run(Grouping grouping, const QString &condition, bool sortInGroup,
                                    const Choice &choice)
{
    const QString sql = statement(grouping, condition, amountCondition(choice.amountColumns()), sortInGroup);
    return runStatementReport(sql, AppDir + statementFileName(grouping), QStringLiteral("Rapor Hazırla"),
                              [&](report::Report &r) { buildLayout(r, grouping, choice); });
}

} // namespace date_range_reports
