// Every account report with the widest amounts of the range, positive and
// negative (499.999.999.999,99): in its columns, its sums and the figures
// a caller fills in. Each prints whole, inside its field, over no other text.
#include "accounts/account_layouts.h"
#include "accounts/promissory_notes.h"
#include "accounts/summary_report.h"
#include "core/currency_format.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"
#include "support/company_fixture.h"
#include "support/printed_texts.h"

namespace {

class WideFigures : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        ASSERT_TRUE(LoadCurrencyFormats(company.dir()));
    }
};

// The layout's figures at the sign's end of the range: its amount columns,
// and the figures a caller fills into its right-aligned labels.
report::Document laidOut(report::Report &r, int sign, const QString &figure)
{
    QStringList columns;
    QStringList amounts;
    if (report::Band *detail = r.findBand(report::BandType::Detail))
        for (const auto &e : detail->elements())
            if (auto *d = dynamic_cast<report::DataText *>(e.get())) {
                columns << d->field;
                if (!d->mask.isEmpty())
                    amounts << d->field;
            }
    r.forEachBand([&figure](report::Band &band) {
        for (const auto &e : band.elements())
            if (auto *l = dynamic_cast<report::Label *>(e.get()); l && l->caption.isEmpty())
                l->caption = l->alignment & Qt::AlignRight ? figure : QStringLiteral("X");
    });
    auto rows = rowOf(columns, [&](const QString &c) {
        return amounts.contains(c) ? QVariant(sign * kWidestAmount) : QVariant();
    });
    return r.layout(rows);
}

} // namespace

TEST_F(WideFigures, EveryAccountReportPrintsTheWidestFiguresWhole)
{
    QStringList names = account_layouts::raporlar() + account_layouts::raporlar2();
    names += account_layouts::hareketRaporlari();
    for (const int sign : {1, -1}) {
        const QString figure = (sign < 0 ? QStringLiteral("-") : QString()) + QStringLiteral("499.999.999.999,99");
        for (const QString &name : names) {
            SCOPED_TRACE(name.toStdString() + (sign > 0 ? " +" : " -"));
            const std::unique_ptr<report::Report> r = account_layouts::make(name);
            // The wizard's previous balance too.
            account_layouts::setPreviousBalanceShown(*r, true);
            expectFiguresWhole(laidOut(*r, sign, figure),
                               name == QLatin1String("rpt_cari") || name == QLatin1String("rpt_cari_tlf")
                                       || name == QLatin1String("rpt_cari_adres")
                                   ? QStringList()
                                   : QStringList{figure});
        }
        SCOPED_TRACE(std::string("summary") + (sign > 0 ? " +" : " -"));
        const std::unique_ptr<report::Report> summary = summary_report::layout();
        expectFiguresWhole(laidOut(*summary, sign, figure), {figure});

        notes::NoteRow note;
        note.amount = Money::fromDouble(sign * kWidestAmount);
        note.due = QDate(2024, 5, 20);
        expectFiguresWhole(notes::noteDocument({note}), {});
        notes::PaymentPlan plan;
        plan.dueDates = plan.paidDates = {QStringLiteral("20.05.2024")};
        plan.dueAmounts = plan.paidAmounts = {figure};
        plan.dueTotal = plan.paidTotal = QStringLiteral("Toplam : ") + figure;
        expectFiguresWhole(notes::paymentPlanDocument(plan), {});
    }
}
