// The date-range reports with chosen columns; see date_range_reports.h.
#include "cash/date_range_reports.h"

#include "cash/date_range_layouts.h"
#include "cash/statement_report.h"
#include "core/globals.h"
#include "platform/db/session.h"
#include "platform/report/report.h"

namespace date_range_reports {
namespace {

// Turns the user's column choice into the SQL text and the page layout of a date-range report. run
// builds the statement, narrowed to rows with an amount in a chosen column, and passes it on with
// a builder that makes a new layout and arranges it. Both halves read the same Choice by index, 0
// to 5 for the amounts in the order of amountColumns and 6 for the description, so that order has
// to agree with the design list of date_range_layouts.
bool printed(const Choice &choice, int column)
{
    return column < 6 ? choice.amounts[size_t(column)] : choice.description;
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
    // With no amount column chosen nothing is narrowed; an empty pair of parentheses would break
    // the statement.
    if (columns.isEmpty())
        return {};
    QStringList terms;
    for (const QString &c : columns)
        terms << QStringLiteral("(") + c + QStringLiteral(" <> 0 )");
    // The outer parentheses keep the ORs together, since AND binds tighter and the later terms
    // would otherwise escape the wizard's condition. GELIR_TL and GIDER_TL give " AND ((GELIR_TL
    // <> 0 ) OR (GIDER_TL <> 0 ))".
    return QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

QStringList Choice::amountColumns() const
{
    QStringList out;
    // The qualified name reaches the free function; inside this member the bare name would mean
    // the member itself.
    for (int i = 0; i < 6; ++i)
        if (amounts[size_t(i)])
            out << date_range_reports::amountColumns().at(i);
    return out;
}

QString statement(Grouping grouping, const QString &condition, const QString &extraCondition, bool sortInGroup)
{
    const QString type = db::turkishOrder(QStringLiteral("TUR"));
    QString order;
    if (grouping == Grouping::ByDate)
        order = sortInGroup ? QStringLiteral("ORDER BY TARIH,") + type : QStringLiteral("ORDER BY TARIH");
    else
        order = sortInGroup ? QStringLiteral("ORDER BY ") + type + QStringLiteral(",TARIH")
                            : QStringLiteral("ORDER BY ") + type;
    // The amount condition starts with AND, so condition has to bring the WHERE. An empty
    // extraCondition leaves a blank line, which SQL ignores.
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
    const QList<date_range_layouts::ColumnDesign> design = date_range_layouts::columns(grouping == Grouping::ByType);
    std::array<ColumnPlace, 7> places{};
    double x = design.first().frame;
    for (int i = 0; i < 7; ++i) {
        // An unprinted column gets the place where the next printed one will stand and does not
        // advance x. With a start of 10 and widths of 50, leaving out the second column puts the
        // third at 62, where the second would have been.
        places[size_t(i)] = {x, printed(choice, i)};
        if (printed(choice, i))
            x += design.at(i).width + 2;
    }
    return places;
}

void arrange(report::Report &r, Grouping grouping, const Choice &choice)
{
    r.page.orientation = choice.landscape ? report::PageSetup::Orientation::Landscape
                                          : report::PageSetup::Orientation::Portrait;
    const QList<date_range_layouts::ColumnDesign> design = date_range_layouts::columns(grouping == Grouping::ByType);
    const std::array<ColumnPlace, 7> places = columnPlaces(grouping, choice);
    for (int i = 0; i < 7; ++i) {
        const date_range_layouts::ColumnDesign &c = design.at(i);
        const ColumnPlace &place = places[size_t(i)];
        const std::pair<QString, double> parts[] = {{QStringLiteral("frame_"), 0},
                                                    {QStringLiteral("head_"), c.head},
                                                    {QStringLiteral("value_"), c.value},
                                                    {QStringLiteral("groupSum_"), c.value},
                                                    {QStringLiteral("sum_"), c.value},
                                                    {QStringLiteral("difference_"), c.value}};
        for (const auto &[role, offset] : parts) {
            // Not every role exists for every field, the description having no sums for instance,
            // so a name that is not found is passed over.
            if (report::Element *e = r.element(role + c.field)) {
                e->left = place.frame + offset;
                e->enabled = place.printed;
            }
        }
    }
}

std::optional<report::Document> run(Grouping grouping, const QString &condition, bool sortInGroup,
                                    const Choice &choice)
{
    const QString sql = statement(grouping, condition, amountCondition(choice.amountColumns()), sortInGroup);
    return runStatementReport(sql, AppDir + statementFileName(grouping), QStringLiteral("Rapor Hazırla"), [&] {
        // Made inside the callback, which holds its variables by reference and so is valid only
        // while this call runs.
        std::unique_ptr<report::Report> r = date_range_layouts::layout(grouping == Grouping::ByType);
        arrange(*r, grouping, choice);
        return r;
    });
}

} // namespace date_range_reports
