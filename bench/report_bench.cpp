// Layout time of a cash-book style report of 10,000 rows: a group on the
// type with sums, ten columns, page header and footer, summary totals. And
// the same report laid out and saved as PDF from 10,000 and from 100,000
// rows made as they are read, with the process's peak resident memory: the
// pages wait in a temporary file, so memory stays flat in their number.
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"
#include "bench_support.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// rowOf() fills its values in this order, and buildReport() refers to the same names, so the
// spelling must agree in all three places.
const QStringList kFields = {"SIRA_NO", "TARIH", "TUR", "GELIR_TL", "GELUR_DM", "GELIR_USD",
                             "GIDER_TL", "GIDER_DM", "GIDER_USD", "ACIKLAMA"};

// The row depends on i alone, so the stored and the generated source give the same report for the
// same count.
std::vector<QVariant> rowOf(int i)
{
    static const QStringList types = {"KİRA", "MAAŞ", "SATIŞ", "VERGİ", "YAKIT"};
    // Days stop at 28, so every month gets a valid date: i = 13 gives 2026-02-14. The type changes
    // every 400 rows, which makes 25 runs in 10,000 rows and 250 in 100,000; the types come round
    // again after 2,000 rows.
    return {i + 1, QString("2026-%1-%2").arg(1 + i % 12, 2, 10, QChar('0')).arg(1 + i % 28, 2, 10, QChar('0')),
            types[(i / 400) % types.size()], 100.25 * (i % 7), 3.5 * (i % 3), 0.0,
            12.75 * (i % 5), 0.0, 1.0 * (i % 2), QString("Açıklama satırı %1").arg(i)};
}

report::TableRowSource makeRows(int count)
{
    report::TableRowSource rows(kFields);
    for (int i = 0; i < count; ++i)
        rows.addRow(rowOf(i));
    return rows;
}

// Rows made as they are read, so that the source holds one row whatever
// their number.
class MadeRows : public report::RowSource {
public:
    explicit MadeRows(int count) : m_count(count) {}
    QStringList columns() const override { return kFields; }
    // Moves on before it reads: the first call makes row 0, and with a count of 3 the fourth call
    // returns false. value() may be called only after a true result, since m_row is empty until
    // then.
    bool next() override
    {
        if (++m_at >= m_count)
            return false;
        m_row = rowOf(m_at);
        return true;
    }
    QVariant value(int column) const override { return m_row.at(size_t(column)); }

private:
    int m_count;
    int m_at = -1;
    std::vector<QVariant> m_row;
};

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
    // One width for each field, in the same order. With x starting at 3 and gaps of 8, the second
    // column starts at 73 and the last one ends at 1118.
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
        // Columns 3 to 8 are the six amounts; only they get a mask, right alignment and sums.
        if (i >= 3 && i <= 8) {
            data.mask = "#,###0.00";
            data.alignment = Qt::AlignRight;
            ExprText &sum = group.groupFooter->addExpression("SUM(" + fields[i] + ")", x, 3, widths[i]);
            // Each group starts its sum again from zero. The summary's sums leave this flag alone,
            // so that they run over the whole report.
            sum.resetAfterPrint = true;
            sum.mask = data.mask;
            summary.addExpression("SUM(" + fields[i] + ")", x, 3, widths[i]).mask = data.mask;
        }
        x += widths[i] + 8;
    }
    // Stands at 30, below the row of column totals at 3.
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
        // The same source serves every round, and the previous layout has read it to its end.
        rows.rewind();
        report::Document doc = r.layout(rows);
        pages = doc.pageCount();
        benchmark::DoNotOptimize(doc);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_Layout10000Rows)->Unit(benchmark::kMillisecond);

void BM_LayoutAndPdf(benchmark::State &state)
{
    report::Report r;
    buildReport(r);
    QTemporaryDir dir;
    const PeakMemory memory(state);
    int pages = 0;
    for (auto _ : state) {
        // A new source for each round, as MadeRows only counts forward. Its rows are made while
        // the layout reads them, so their making is part of the measured time, unlike in
        // BM_Layout10000Rows.
        MadeRows rows(int(state.range(0)));
        report::Document doc = r.layout(rows);
        pages = doc.pageCount();
        if (!report::savePdf(doc, dir.filePath(QStringLiteral("rapor.pdf"))))
            state.SkipWithError("PDF not written");
    }
    state.counters["pages"] = pages;
}
// One round for each size, instead of letting the library choose how many.
BENCHMARK(BM_LayoutAndPdf)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QApplication is constructed. The application itself is
    // needed for the fonts that text layout measures with.
    offscreenUnlessSet();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    runBenchmarks();
    benchmark::Shutdown();
    return 0;
}
