// Layout time of a cash-book style report of 10,000 rows: a group on the
// type with sums, ten columns, page header and footer, summary totals.
#include "bench_support.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

report::TableRowSource makeRows(int count)
{
    report::TableRowSource rows({"SIRA_NO", "TARIH", "TUR", "GELIR_TL", "GELUR_DM", "GELIR_USD",
                                 "GIDER_TL", "GIDER_DM", "GIDER_USD", "ACIKLAMA"});
    const QStringList types = {"KİRA", "MAAŞ", "SATIŞ", "VERGİ", "YAKIT"};
    for (int i = 0; i < count; ++i) {
        rows.addRow({i + 1, QString("2026-%1-%2").arg(1 + i % 12, 2, 10, QChar('0')).arg(1 + i % 28, 2, 10, QChar('0')),
                     types[(i / 400) % types.size()], 100.25 * (i % 7), 3.5 * (i % 3), 0.0,
                     12.75 * (i % 5), 0.0, 1.0 * (i % 2), QString("Açıklama satırı %1").arg(i)});
    }
    return rows;
}

void buildReport(report::Report &r)
{
    using namespace report;
    r.page.orientation = PageSetup::Orientation::Landscape;
    Band &header = r.band(BandType::PageHeader);
    header.height = 59;
    header.addLabel("KASA RAPORU", 0, 5, 0, 25).alignToBand = true;
    header.add<SystemText>().prefix = "Sayfa : ";
    const QStringList fields = {"SIRA_NO", "TARIH", "TUR", "GELIR_TL", "GELUR_DM", "GELIR_USD",
                                "GIDER_TL", "GIDER_DM", "GIDER_USD", "ACIKLAMA"};
    const int widths[] = {62, 65, 179, 102, 72, 72, 102, 72, 72, 245};
    Band &group = r.addGroup("TUR", 20, 22);
    group.reprintOnNewPage = true;
    group.addData("TUR", 3, 2, 200);
    Band &detail = r.band(BandType::Detail);
    detail.height = 20;
    detail.frame.top = true;
    Band &summary = r.band(BandType::Summary);
    summary.height = 60;
    double x = 3;
    for (int i = 0; i < fields.size(); ++i) {
        header.addLabel(fields[i], x, 40, widths[i], 17);
        DataText &data = detail.addData(fields[i], x, 3, widths[i]);
        if (i >= 3 && i <= 8) {
            data.mask = "#,###0.00";
            data.alignment = Qt::AlignRight;
            ExprText &sum = group.groupFooter->addExpression("SUM(" + fields[i] + ")", x, 3, widths[i]);
            sum.resetAfterPrint = true;
            sum.mask = data.mask;
            summary.addExpression("SUM(" + fields[i] + ")", x, 3, widths[i]).mask = data.mask;
        }
        x += widths[i] + 8;
    }
    summary.addExpression("SUM(GELIR_TL) - SUM(GIDER_TL)", 129, 30, 105).mask = "#,###0.00";
    r.band(BandType::PageFooter).height = 20;
    r.band(BandType::PageFooter).add<SystemText>().value = SystemValue::Date;
}

void BM_Layout10000Rows(benchmark::State &state)
{
    report::Report r;
    buildReport(r);
    report::TableRowSource rows = makeRows(10000);
    int pages = 0;
    for (auto _ : state) {
        rows.rewind();
        report::Document doc = r.layout(rows);
        pages = doc.pageCount();
        benchmark::DoNotOptimize(doc);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_Layout10000Rows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    runBenchmarks();
    benchmark::Shutdown();
    return 0;
}
