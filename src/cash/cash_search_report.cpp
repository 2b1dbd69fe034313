// The cash search's list reports; see cash_search_report.h.
#include "cash/cash_search_report.h"

#include "core/currency_format.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QSqlQuery>

namespace cash_search {
namespace {

// Turns a search statement into a finished report document. A table of columns is put together for
// the kind of list, the bands are filled from it in a single loop, and then the statement is run
// and its rows are handed to the layout. The mask decides how a column is treated: with one, its
// heading and cells are right-aligned and a sum is added to the summary; without one it is plain
// text. Heading, cell and sum take left edge and width from the same entry, so they stay aligned.
struct Column {
    QString caption;
    QString field;
    double width;
    QString mask; // amounts only
};

} // namespace

report::Document listReport(ReportKind kind, const Statement &rows, const QColor &subtotalColour)
{
    const bool landscape = kind == ReportKind::All;
    QList<Column> columns = {{QStringLiteral("TARİH"), QStringLiteral("TARIH"), 70, {}},
                             {QStringLiteral("İŞLEM TÜRÜ"), QStringLiteral("TUR"), landscape ? 150 : 130, {}}};
    const QString masks[] = {TLDispMask, EURDispMask, USDDispMask};
    // The four arrays run in step: index c picks the mask, field and caption of one currency, so a
    // change of order must be made in all of them. The EUR amounts come from the columns ending in
    // DM.
    const QString incomeFields[] = {QStringLiteral("GELIR_TL"), QStringLiteral("GELUR_DM"), QStringLiteral("GELIR_USD")};
    const QString expenseFields[] = {QStringLiteral("GIDER_TL"), QStringLiteral("GIDER_DM"), QStringLiteral("GIDER_USD")};
    const QString names[] = {QStringLiteral("TL"), QStringLiteral("EUR"), QStringLiteral("USD")};
    // The kind is tested in the loop condition, so an Expense list skips this loop and an Income
    // list the next one. All runs through both and ends with 2 + 6 + 1 = 9 columns.
    for (int c = 0; c < 3 && kind != ReportKind::Expense; ++c)
        columns << Column{QStringLiteral("GELİR ") + names[c], incomeFields[c], 85, masks[c]};
    for (int c = 0; c < 3 && kind != ReportKind::Income; ++c)
        columns << Column{QStringLiteral("GİDER ") + names[c], expenseFields[c], 85, masks[c]};
    columns << Column{QStringLiteral("AÇIKLAMA"), QStringLiteral("ACIKLAMA"), landscape ? 300 : 205, {}};

    report::Report r;
    r.title = QStringLiteral("ÖZEL RAPOR");
    r.page.paper = report::PageSetup::Paper::A4;
    r.page.orientation = landscape ? report::PageSetup::Orientation::Landscape
                                   : report::PageSetup::Orientation::Portrait;
    report::Band &title = r.band(report::BandType::Title);
    title.height = 30;
    auto &heading = title.addLabel(QStringLiteral("SERBEST KASA RAPORU"), 0, 4, 0, 20);
    heading.alignment = Qt::AlignHCenter;
    heading.alignToBand = true;
    report::Band &header = r.band(report::BandType::PageHeader);
    header.height = 20;
    auto &page = header.add<report::SystemText>(QStringLiteral("Sayfa"));
    page.prefix = QStringLiteral("Sayfa : ");
    page.value = report::SystemValue::PageNumber;
    page.alignment = Qt::AlignRight;
    page.alignToBand = true;
    page.width = 100;
    report::Band &heads = r.band(report::BandType::ColumnHeader);
    heads.height = 20;
    report::Band &detail = r.band(report::BandType::Detail);
    report::Band &summary = r.band(report::BandType::Summary);
    summary.height = 22;
    // The label ends at 140, clear of the first sum, which starts at 70 + 4 + 130 + 4 = 208 in
    // portrait and at 228 in landscape.
    summary.addLabel(QStringLiteral("ALT TOPLAM"), 0, 3, 140);
    double left = 0;
    for (const Column &c : columns) {
        auto &head = heads.addLabel(c.caption, left, 2, c.width);
        head.frame.bottom = true;
        auto &cell = detail.addData(c.field, left, 0, c.width);
        if (!c.mask.isEmpty()) {
            head.alignment = Qt::AlignRight;
            cell.mask = c.mask;
            cell.alignment = Qt::AlignRight;
            auto &sum = summary.addExpression(QStringLiteral("SUM(%1)").arg(c.field), left, 3, c.width);
            sum.mask = c.mask;
            sum.alignment = Qt::AlignRight;
            sum.colour = subtotalColour;
        }
        // With the gap of 4 the last column ends at 680 in portrait and at 1062 in landscape; a
        // wider column pushes everything after it to the right.
        left += c.width + 4;
    }

    QSqlQuery q(db::connection());
    q.setForwardOnly(true);
    q.prepare(rows.sql);
    for (int i = 0; i < rows.values.size(); ++i)
        q.bindValue(QStringLiteral(":v%1").arg(i), rows.values.at(i));
    // A failed statement still gives the caller a document: the same design laid out without a row
    // source.
    if (!db::runPrepared(q, QStringLiteral("SERBEST KASA RAPORU")))
        return r.layout();
    // The source takes the query over, so q must not be used after this line.
    report::SqlRowSource source(std::move(q));
    return r.layout(source);
}

} // namespace cash_search
