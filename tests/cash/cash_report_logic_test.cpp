// The report wizard's reports over a real company: the carry-over report's
// rows, subtotals and summary; the grouped sums by type and by date; the
// monthly sums computed per run; a choice of every registered type in each
// report with the picker; and a type holding an apostrophe from the
// picker's condition through a saved choice into a report.
#include "cash/carry_over_report.h"
#include "cash/cash_summaries.h"
#include "cash/currency_converter.h"
#include "cash/date_range_reports.h"
#include "cash/grouped_reports.h"
#include "cash/report_wizard.h"
#include "cash/saved_queries.h"
#include "cash/type_picker.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "core/rights.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/encoding.h"
#include "platform/export/exporter.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"
#include "platform/whole_sum.h"
#include "report_texts.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace {

using carry_over_report::Mode;
using carry_over_report::Outcome;

// Shared setting for the report tests. row() fills the book, a report call builds its work table,
// and the helpers read that table back as text lines, so a failed comparison shows whole rows.
// Tests with figures too large for the helpers read single cells through value() instead.
class CashReportLogic : public CompanyTest {
protected:
    // The base class prepares the company first, because the currency formats are read from that
    // company's folder.
    void SetUp() override
    {
        CompanyTest::SetUp();
        ASSERT_TRUE(LoadCurrencyFormats(company.dir()));
    }
    // A cash row: income and expense in TL, EUR (DM) and USD.
    void row(const char *date, const char *type, double inTl, double outTl, double inEur = 0, double outUsd = 0)
    {
        // The argument order differs from the column order: outTl comes before inEur in the call,
        // but GELUR_DM is bound before GIDER_TL. USD income and EUR expense are fixed at 0. The
        // braced list is evaluated left to right, so the first row gets SN 1 and the text "satır
        // 1". An ASSERT in this helper leaves the helper alone; the calling test goes on.
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, "
                                        "GIDER_DM, GIDER_USD, ACIKLAMA, CRHID) VALUES (?, ?, ?, ?, ?, 0, ?, 0, ?, ?, 0)"),
                         {++m_sn, QString::fromLatin1(date), QString::fromUtf8(type), inTl, inEur, outTl, outUsd,
                          QStringLiteral("satır %1").arg(m_sn)}));
    }
    // The work table's rows: "date|type|income TL|expense TL|income EUR|expense USD",
    // its amounts in whole ten-thousandths read as amounts.
    QStringList workRows() const
    {
        // The cells are printed out of column order: 2 is income TL, 5 expense TL, 3 income EUR
        // and 7 expense USD. A stored 7000000 reads as 700. arg() keeps six significant digits for
        // a double, so this helper suits small amounts and not the tests near the top of the
        // range.
        QStringList out;
        QSqlQuery q(db::connection());
        EXPECT_TRUE(q.exec(carry_over_report::rowsStatement()));
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(q.value(0).toString(), q.value(1).toString())
                       .arg(q.value(2).toDouble() / 10000)
                       .arg(q.value(5).toDouble() / 10000)
                       .arg(q.value(3).toDouble() / 10000)
                       .arg(q.value(7).toDouble() / 10000);
        return out;
    }
    // rapor1's rows, its sums in whole ten-thousandths read as amounts.
    QStringList rapor1(grouped_reports::Grouping grouping, bool hideZero) const
    {
        // Cell 0 holds the type or the day and cells 1 to 6 the sums. A column that was not ticked
        // is NULL in the work table and prints as "-", which keeps it apart from a ticked column
        // that sums to 0.
        QStringList out;
        QSqlQuery q(db::connection());
        EXPECT_TRUE(q.exec(grouped_reports::resultStatement(grouping, hideZero)));
        while (q.next()) {
            QStringList cells{q.value(0).toString()};
            for (int i = 1; i < 7; ++i)
                cells << (q.value(i).isNull() ? QStringLiteral("-") : QString::number(q.value(i).toDouble() / 10000));
            out << cells.join(u'|');
        }
        return out;
    }
    // A grouped request over the income and expense in TL.
    static grouped_reports::Request grouped(grouped_reports::Grouping grouping, const QStringList &types,
                                            const QDate &from, const QDate &to)
    {
        // The names and the condition are built from the same list so that they agree. Flags 0 and
        // 3 tick income and expense in TL; hideZero stays at its default.
        grouped_reports::Request r;
        r.grouping = grouping;
        r.from = from;
        r.to = to;
        r.types = types;
        r.typeCondition = type_picker::condition(types);
        r.columns = {true, false, false, true, false, false};
        return r;
    }
    // rapor1 read as the window reads it for its preview and export.
    static bool openResult(db::Dataset &rows, grouped_reports::Grouping grouping, const QString &mask = {})
    {
        // Each sum column gets its format before the query is opened. Through it the whole
        // ten-thousandths of the work table come out as amounts, both in displayText() and in the
        // exported files. An empty mask is enough for the export test.
        rows.setSql(grouped_reports::resultStatement(grouping, false));
        for (const QString &column : grouped_reports::sumColumns())
            rows.setColumnFormat(column, {db::ColumnKind::Float, mask, true});
        return rows.open();
    }
    // Holds the answers given to messages. A test queues an answer before the call that will ask,
    // then reads last() for the text shown; an empty asked() proves that a run raised no message.
    ScriptedPrompts prompts;
    // The last SN handed out. Tests that insert rows by other means move it on first, so that the
    // numbers do not collide.
    int m_sn = 0;
};

TEST_F(CashReportLogic, CarryOverOverThreeDaysWithAGap)
{
    // The two rows before the range make the first carry-over: 1000 - 300 = 700 TL and 50 EUR. The
    // 10 USD expense does not show in the expected lines, since workRows() prints the expense side
    // of USD and a carry-over is written on the income side.
    row("2024-03-01", "SATIŞ", 1000, 0, 50);      // before the range
    row("2024-03-01", "KİRA", 0, 300, 0, 10);
    row("2024-03-10", "SATIŞ", 200, 0);
    row("2024-03-10", "MAAŞ", 0, 150);
    row("2024-03-12", "SATIŞ", 80, 0, 5);        // 11 March has no rows
    row("2024-03-14", "SATIŞ", 999, 0);           // after the range
    const QDate from(2024, 3, 10), to(2024, 3, 12);

    // The same object is passed to both builds, so figures left over from the first run would show
    // in the second.
    carry_over_report::Totals totals;
    ASSERT_EQ(carry_over_report::build(from, to, false, Mode::Preview, totals), Outcome::Built);
    // The second day opens with 700 + 200 - 150 = 750, and the empty 11 March gets no block of its
    // own. A carry-over is a net figure in the income column with expense 0. The difference row
    // stands after the last day alone and is that day's 80 - 0.
    EXPECT_EQ(workRows(), (QStringList{
                              "2024-03-10|*** DEVİR ***|700|0|50|0",
                              "2024-03-10|SATIŞ|200|0|0|0",
                              "2024-03-10|MAAŞ|0|150|0|0",
                              "2024-03-10|*** ALT TOPLAM ***|200|150|0|0",
                              "2024-03-12|*** DEVİR ***|750|0|50|0",
                              "2024-03-12|SATIŞ|80|0|5|0",
                              "2024-03-12|*** ALT TOPLAM ***|80|0|5|0",
                              "2024-03-12|*** ALT TOPLAM FARK ***|80|0|5|0",
                          }));
    // The summary covers the range only, carry-overs left out.
    EXPECT_EQ(totals.income[0], Money::fromWhole(280));
    EXPECT_EQ(totals.expense[0], Money::fromWhole(150));
    EXPECT_EQ(totals.income[1], Money::fromWhole(5));
    // The printed texts are joined so that a figure can be looked for wherever the layout puts it.
    // 130,00 is the range's difference, 280 - 150.
    const QString shown = texts(carry_over_report::layout(totals)).join(u'|');
    for (const char *figure : {"280,00", "150,00", "130,00", "*** ALT TOPLAM FARK ***", "12.03.2024"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(figure))) << figure << shown.toStdString();

    // With the carry-overs in the subtotals, and the export's total rows;
    // a second run leaves nothing of the first.
    ASSERT_EQ(carry_over_report::build(from, to, true, Mode::Export, totals), Outcome::Built);
    const QStringList rows = workRows();
    // The eight rows of the preview plus the two total rows that the export adds.
    ASSERT_EQ(rows.size(), 10);
    // The carry-over now counts as income: 700 + 200 = 900 TL, and 50 + 0 EUR.
    EXPECT_EQ(rows.at(3), "2024-03-10|*** ALT TOPLAM ***|900|150|50|0");
    // The carry-over itself is still 750 and not 900 based: 750 + 80 = 830 TL and 50 + 5 = 55 EUR.
    // Taking it from the previous subtotal and adding the previous carry-over again would count it
    // twice.
    EXPECT_EQ(rows.at(6), "2024-03-12|*** ALT TOPLAM ***|830|0|55|0");
    EXPECT_EQ(rows.at(7), "2024-03-12|*** ALT TOPLAM FARK ***|830|0|55|0");
    // The grand total keeps to the range even when the subtotals hold carry-overs: 200 + 80 = 280.
    // The two total rows belong to no day, so their date cell is empty.
    EXPECT_EQ(rows.at(8), "|*** GENEL TOPLAM ***|280|150|5|0");
    EXPECT_EQ(rows.at(9), "|*** FARKLAR ***|130|0|5|0");
}

TEST_F(CashReportLogic, CarryOverEdges)
{
    // This expense is the whole carry-over of 5 March: 0 - 500 = -500, shown as negative income
    // and not moved to the expense column.
    row("2024-03-01", "KİRA", 0, 500);
    row("2024-03-05", "SATIŞ", 100, 0);
    carry_over_report::Totals totals;
    // Expenses before the day give a negative carry-over; one day gives four rows.
    ASSERT_EQ(carry_over_report::build(QDate(2024, 3, 5), QDate(2024, 3, 5), false, Mode::Preview, totals),
              Outcome::Built);
    EXPECT_EQ(workRows(), (QStringList{"2024-03-05|*** DEVİR ***|-500|0|0|0", "2024-03-05|SATIŞ|100|0|0|0",
                                       "2024-03-05|*** ALT TOPLAM ***|100|0|0|0",
                                       "2024-03-05|*** ALT TOPLAM FARK ***|100|0|0|0"}));
    // The book does have a balance before 6 March, 100 - 500 = -400, yet a range without rows of
    // its own gives no report.
    EXPECT_EQ(carry_over_report::build(QDate(2024, 3, 6), QDate(2024, 3, 9), false, Mode::Preview, totals),
              Outcome::NoRows);
    // The work table never reaches the company's cash book.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM main.Kasam")).toInt(), 2);
}

// Rows inside the range whose carry-over and totals are past it: the
// work tables take the sums and the summary shows them exactly.
TEST_F(CashReportLogic, SumsPastOneAmountsRangeAreReportedExactly)
{
    row("2024-03-01", "SATIŞ", 150, 0);
    row("2024-03-02", "SATIŞ", 499'999'999'999.99, 0);
    row("2024-03-03", "KİRA", 0, 10);
    // Reads the cell as a 64-bit integer and prints it as a decimal text, so no figure passes
    // through a double on its way to the comparison.
    const auto cents = [this](const QString &sql) { return whole_sum::text(value(sql).toLongLong()); };

    carry_over_report::Totals totals;
    ASSERT_EQ(carry_over_report::build(QDate(2024, 3, 3), QDate(2024, 3, 3), false, Mode::Preview, totals),
              Outcome::Built);
    EXPECT_EQ(cents("SELECT GELIR_TL FROM work.kasam WHERE TUR = '*** DEVİR ***'"), "500000000149.99");
    // The range now starts at the first row, so the large sum is reached as a total of the range
    // and not as a carry-over. The difference takes off the 10 of KİRA: 500000000149.99 - 10 =
    // 500000000139.99.
    ASSERT_EQ(carry_over_report::build(QDate(2024, 3, 1), QDate(2024, 3, 3), true, Mode::Export, totals),
              Outcome::Built);
    EXPECT_EQ(totals.income[0], Money::fromRaw(5'000'000'001'499'900LL));
    EXPECT_EQ(cents("SELECT GELIR_TL FROM work.kasam WHERE TUR = '*** GENEL TOPLAM ***'"), "500000000149.99");
    EXPECT_EQ(cents("SELECT GELIR_TL FROM work.kasam WHERE TUR = '*** FARKLAR ***'"), "500000000139.99");
    // The same two sums must survive the printed layout, with the thousands separators and the
    // kuruş intact.
    const QString shown = texts(carry_over_report::layout(totals)).join(u'|');
    for (const char *figure : {"500.000.000.149,99", "500.000.000.139,99"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(figure))) << figure << shown.toStdString();

    grouped_reports::Request r;
    r.from = QDate(2024, 3, 1);
    r.to = QDate(2024, 3, 31);
    r.grouping = grouped_reports::Grouping::TypeAllDates;
    r.types = {QStringLiteral("SATIŞ")};
    r.typeCondition = type_picker::condition(r.types);
    r.columns = {true, false, false, false, false, false};
    ASSERT_TRUE(grouped_reports::run(r));
    EXPECT_EQ(value(QStringLiteral("SELECT GELIR_TL FROM work.rapor1")).toLongLong(), 5'000'000'001'499'900LL);
    // A sum larger than one amount is a normal result here, so no message may have been raised by
    // any of the three runs.
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(CashReportLogic, GroupedByTypeAndByDate)
{
    row("2024-03-01", "SATIŞ", 100, 0, 7);
    row("2024-03-01", "KİRA", 0, 40);
    row("2024-03-02", "SATIŞ", 50, 0);
    // Lies one day after the range. The sum for SATIŞ in the range must stay 100 + 50 = 150; a 151
    // would mean that the end date is not respected.
    row("2024-04-01", "SATIŞ", 1, 0);
    grouped_reports::Request r;
    r.from = QDate(2024, 3, 1);
    r.to = QDate(2024, 3, 31);
    r.types = {QStringLiteral("SATIŞ"), QStringLiteral("MAAŞ"), QStringLiteral("KİRA")};
    r.typeCondition = type_picker::condition(r.types);
    // The flags and the result columns are in different orders. The second flag ticks EUR income,
    // and its 7 stands in the third sum cell of the expected lines.
    r.columns = {true, true, false, true, false, false};
    using G = grouped_reports::Grouping;

    // Per type in the range: every chosen type in its order, zero sums too.
    ASSERT_TRUE(grouped_reports::run(r));
    // MAAŞ has no row in the book but was chosen, so it keeps its place between the other two with
    // zeros.
    EXPECT_EQ(rapor1(G::TypeInRange, false),
              (QStringList{"SATIŞ|150|-|7|0|-|-", "MAAŞ|0|-|0|0|-|-", "KİRA|0|-|0|40|-|-"}));
    // The filter drops a type when its ticked sums are all zero. SATIŞ stays although its expense
    // is 0, because its income is not.
    EXPECT_EQ(rapor1(G::TypeInRange, true), (QStringList{"SATIŞ|150|-|7|0|-|-", "KİRA|0|-|0|40|-|-"}));

    // The same request is run again with another grouping, and rapor1 must then hold days where it
    // held types. 1 March joins both types: income 100 and 7 EUR from SATIŞ, expense 40 from KİRA.
    r.grouping = G::ByDate;
    ASSERT_TRUE(grouped_reports::run(r));
    EXPECT_EQ(rapor1(G::ByDate, false), (QStringList{"2024-03-01|100|-|7|40|-|-", "2024-03-02|50|-|0|0|-|-"}));

    // All dates, zeros hidden by the ticked columns only.
    r.grouping = G::TypeAllDates;
    r.hideZero = true;
    r.columns = {false, false, false, true, false, false};
    // With expense in TL as the one ticked column, SATIŞ counts as zero despite its income of 151
    // over all dates and is hidden, which leaves KİRA alone.
    ASSERT_TRUE(grouped_reports::run(r));
    EXPECT_EQ(rapor1(G::TypeAllDates, true), QStringList{"KİRA|-|-|-|40|-|-"});
}

// Types read in the Turkish alphabet's order: "İHRACAT" before "YURTDIŞI
// KARGO", "ÇEK" after "CARİ", whatever the bytes say.
TEST_F(CashReportLogic, ReportsSortTypesInTurkishOrder)
{
    // The rows are booked out of order, and each has the same date and amount, so neither can
    // decide the order by chance.
    for (const char *type : {"YURTDIŞI KARGO", "İHRACAT", "ÇEK", "CARİ", "IŞIK"})
        row("2024-03-01", type, 10, 0);
    const QStringList turkish{"CARİ", "ÇEK", "IŞIK", "İHRACAT", "YURTDIŞI KARGO"};
    const auto types = [](const QString &statement, int column) {
        QStringList out;
        QSqlQuery q(db::connection());
        EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
        while (q.next())
            out << q.value(column).toString();
        return out;
    };
    // One condition without a type filter serves the four statements below, so they differ in
    // their ordering alone.
    const QString where = report_wizard::dateWhere(QDate(2024, 3, 1), QDate(2024, 3, 31), {});
    const int typeColumn = 1;  // TARIH, TUR, ...
    struct Case {
        const char *name;
        QString statement;
        int column;
    };
    const Case cases[] = {
        {"date range by type", report_wizard::dateStatement(where, true, false), typeColumn},
        {"date range by type, days within", report_wizard::dateStatement(where, true, true), typeColumn},
        {"types by type", report_wizard::typeStatement(where, true), typeColumn},
        {"date range report by type",
         date_range_reports::statement(date_range_reports::Grouping::ByType, where, {}, false), typeColumn},
    };
    for (const Case &c : cases)
        EXPECT_EQ(types(c.statement, c.column), turkish) << c.name;

    grouped_reports::Request r;
    r.from = QDate(2024, 3, 1);
    r.to = QDate(2024, 3, 31);
    r.grouping = grouped_reports::Grouping::TypeAllDates;
    // Chosen in an order that is not alphabetical: over all dates the result is sorted by name,
    // whereas a grouping by type in a range keeps the order of the choice.
    r.types = {QStringLiteral("YURTDIŞI KARGO"), QStringLiteral("İHRACAT"), QStringLiteral("ÇEK"), QStringLiteral("CARİ"),
               QStringLiteral("IŞIK")};
    r.typeCondition = type_picker::condition(r.types);
    r.columns = {true, false, false, false, false, false};
    ASSERT_TRUE(grouped_reports::run(r));
    // The type is the first column of this result, hence column 0 here and not typeColumn.
    EXPECT_EQ(types(grouped_reports::resultStatement(r.grouping, false), 0), turkish);
}

// Each case breaks one requirement of run() and expects false together with the matching message.
TEST_F(CashReportLogic, GroupedRefusals)
{
    row("2024-03-01", "SATIŞ", 100, 0);
    using G = grouped_reports::Grouping;
    struct Case {
        G grouping;
        bool anyColumn;
        QDate from, to;
        QStringList types;
        QString warning;
    };
    // The book's one row is on 1 March, so d0 in February is a valid day without rows. d2 before
    // d1 gives the reversed range.
    const QDate d1(2024, 3, 1), d2(2024, 3, 31), d0(2024, 2, 1);
    // Grouping by date takes an empty choice of types: its two cases are refused for the dates and
    // for the missing rows. The type groupings refuse an empty choice. YOK is a chosen type that
    // no row carries. The texts are compared whole, leading line break included.
    const Case cases[] = {
        {G::TypeInRange, false, d1, d2, {QStringLiteral("SATIŞ")}, QStringLiteral("EN AZ BİR ALAN SEÇMELİSİNİZ.")},
        {G::TypeInRange, true, d2, d1, {QStringLiteral("SATIŞ")},
         QStringLiteral("\r\nBaşalngıç tarihi bitiş tarihinden büyük olamaz.")},
        {G::TypeInRange, true, d1, d2, {}, QStringLiteral("\r\nEn az bir işlem türü belirlemeniz gerekir.")},
        {G::ByDate, true, d2, d1, {}, QStringLiteral("BAŞLANGIÇ TARİHİ BİTİŞ TARİHİNDE BÜYÜK OLAMAZ.")},
        {G::ByDate, true, d0, d0, {}, QStringLiteral("\r\nBELİRLENEN TARİH ARALIĞINDA KAYIT BULUNAMADI.")},
        {G::TypeAllDates, true, d1, d2, {}, QStringLiteral("\r\nEn az bir işlem türü belirlemeniz gerekir.")},
        {G::TypeAllDates, true, d1, d2, {QStringLiteral("YOK")}, QStringLiteral("\r\nBELİRLENEN TÜRDE KAYIT BULUNAMADI.")},
    };
    for (const Case &c : cases) {
        grouped_reports::Request r;
        r.grouping = c.grouping;
        r.from = c.from;
        r.to = c.to;
        r.types = c.types;
        r.typeCondition = type_picker::condition(c.types);
        // The other flags stay at their defaults; the first case relies on those being off.
        r.columns[0] = c.anyColumn;
        // Queued again on each pass because every refusal shows its message before run() returns.
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(grouped_reports::run(r));
        EXPECT_EQ(prompts.last().text, c.warning);
    }
}

TEST_F(CashReportLogic, TypesOfTheRangeReplaceTheChoiceOnlyWhenTheRangeHasRows)
{
    row("2024-03-01", "SATIŞ", 100, 0);
    row("2024-03-02", "Ali'nin payı", 0, 30);
    // run() takes the request by reference and may write the types it found back into it, so the
    // same object is used for both runs and inspected after each.
    grouped_reports::Request r;
    r.typesOfRange = true;
    r.columns[0] = r.columns[3] = true;
    r.types = {QStringLiteral("KİRA")};
    r.typeCondition = type_picker::condition(r.types);
    // No row is dated 1 February, so there is nothing to replace the choice with, and KİRA has to
    // survive the refused run.
    r.from = r.to = QDate(2024, 2, 1);
    prompts.answer(prompt::Ok);  // KİRA has no rows then: only zeros, which the filter hides
    r.hideZero = true;
    EXPECT_FALSE(grouped_reports::run(r));
    EXPECT_EQ(r.types, QStringList{QStringLiteral("KİRA")});
    r.hideZero = false;
    r.from = QDate(2024, 3, 1);
    r.to = QDate(2024, 3, 2);
    ASSERT_TRUE(grouped_reports::run(r));
    // The types come back in alphabetical order, not by date, since SATIŞ was booked a day
    // earlier. The condition built for KİRA must not narrow this run either, and the apostrophe in
    // the name must not break the query.
    EXPECT_EQ(r.types, (QStringList{QStringLiteral("Ali'nin payı"), QStringLiteral("SATIŞ")}));
    EXPECT_EQ(rapor1(grouped_reports::Grouping::TypeInRange, false),
              (QStringList{"Ali'nin payı|0|-|-|30|-|-", "SATIŞ|100|-|-|0|-|-"}));
}

// A type whose income sums past 64 bits (1,900 days near the top of the
// range) shows "Tutar çok büyük" in its own cell of the grouped list, the
// other types their figures, one past 2^53 ten-thousandths (FAİZ,
// 900.000.000.000.000,99) to the kuruş, without a word.
// A type deleted while rows still name it: a choice of every defined type
// claims all types, so those rows count under their own text, in the work
// table and in the DBF and XML exported from it; a choice short of a
// defined type counts only what it names.
TEST_F(CashReportLogic, AChoiceOfEveryTypeCountsTheRowsOfADeletedType)
{
    for (const char *type : {"SATIŞ", "KİRA"})
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Turler (TUR_ADI, CINSI) VALUES (?, '')"), {QString::fromUtf8(type)}));
    // ESKİ GİDER is in the book but not in Turler, just as if its type had been deleted after use.
    // Its March rows make 150 + 53.5 = 203.5, and the May row brings all dates to 210.5.
    row("2024-03-01", "SATIŞ", 100, 0);
    row("2024-03-02", "KİRA", 0, 40);
    row("2024-03-03", "ESKİ GİDER", 0, 150);
    row("2024-03-04", "ESKİ GİDER", 0, 53.5);
    row("2024-05-01", "ESKİ GİDER", 0, 7);
    using G = grouped_reports::Grouping;
    struct Case {
        const char *name;
        G grouping;
        QStringList types;
        QStringList rows;
    };
    const QStringList every{QStringLiteral("KİRA"), QStringLiteral("SATIŞ")};
    // In the range the unregistered type follows the chosen ones; over all dates it is sorted in
    // by name and comes first. With KİRA alone the choice falls short of the defined types, and
    // ESKİ GİDER must stay out.
    const Case cases[] = {
        {"every type in the range", G::TypeInRange, every,
         {"KİRA|0|-|-|40|-|-", "SATIŞ|100|-|-|0|-|-", "ESKİ GİDER|0|-|-|203.5|-|-"}},
        {"every type, all dates", G::TypeAllDates, every,
         {"ESKİ GİDER|0|-|-|210.5|-|-", "KİRA|0|-|-|40|-|-", "SATIŞ|100|-|-|0|-|-"}},
        {"one type in the range", G::TypeInRange, {QStringLiteral("KİRA")}, {"KİRA|0|-|-|40|-|-"}},
        {"one type, all dates", G::TypeAllDates, {QStringLiteral("KİRA")}, {"KİRA|0|-|-|40|-|-"}},
    };
    const QDate from(2024, 3, 1), to(2024, 3, 31);
    for (const Case &c : cases) {
        grouped_reports::Request r = grouped(c.grouping, c.types, from, to);
        ASSERT_TRUE(grouped_reports::run(r)) << c.name;
        EXPECT_EQ(rapor1(c.grouping, false), c.rows) << c.name;
    }

    // The export reads the work table as the window hands it over.
    grouped_reports::Request r = grouped(G::TypeInRange, every, from, to);
    ASSERT_TRUE(grouped_reports::run(r));
    // Opened once and handed to both exports, so the second one also shows that the first left the
    // rows readable from the start.
    db::Dataset rows;
    ASSERT_TRUE(openResult(rows, r.grouping));
    std::vector<dataexport::Column> columns;
    // Columns are picked by name because the result's order is not the order wanted here.
    // indexOf() gives -1 for a name that is absent, so these must match the fields of the result.
    for (const QString &field : {QStringLiteral("TUR"), QStringLiteral("GELIR_TL"), QStringLiteral("GIDER_TL")})
        columns.push_back({.source = int(rows.fieldNames().indexOf(field)), .field = field, .title = field});
    struct Export {
        dataexport::Format format;
        const char *file;
    };
    const Export exports[] = {{dataexport::Format::Dbf, "grup.dbf"}, {dataexport::Format::Xml, "grup.xml"}};
    for (const Export &e : exports) {
        const QString path = folder.file(QString::fromLatin1(e.file));
        ASSERT_TRUE(dataexport::exportTo(e.format, rows, columns, path).ok) << e.file;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The DBF holds its text in code page 1254 and the XML in UTF-8. Reading either with the
        // other's decoder would spoil the İ in the name and fail the search.
        const QString text = e.format == dataexport::Format::Dbf ? fromCp1254(bytes) : QString::fromUtf8(bytes);
        EXPECT_TRUE(text.contains(QStringLiteral("ESKİ GİDER"))) << e.file;
        // The work table stores 2035000; the file must hold the amount, not the stored whole
        // number.
        EXPECT_TRUE(text.contains(QStringLiteral("203.5"))) << e.file << " " << text.toStdString();
    }
}

// Every registered type chosen claims every row of the range in each report
// with the picker: the converter's own "DÖVİZ DEĞİŞİM", which it never
// registers, and a type deleted since count too, so the totals are the
// book's. A choice short of a registered type, and a condition loaded over
// names picked before it, select only what they name.
TEST_F(CashReportLogic, EveryRegisteredTypeChosenCountsEveryRowOfTheRange)
{
    for (const char *type : {"SATIŞ", "KİRA", "ESKİ GİDER"})
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Turler (TUR_ADI, CINSI) VALUES (?, '')"), {QString::fromUtf8(type)}));
    m_sn = 1000;  // clear of the numbers the converter's row takes
    row("2024-03-01", "SATIŞ", 100, 0);
    row("2024-03-02", "KİRA", 0, 40);
    row("2024-03-03", "ESKİ GİDER", 0, 150);
    row("2024-04-01", "SATIŞ", 999, 0);  // after the range
    // The type is removed after its row is booked, which leaves a row whose type is no longer
    // registered. From here on SATIŞ and KİRA make up the full choice.
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Turler WHERE TUR_ADI = 'ESKİ GİDER'")));
    // Set before the conversion below, which adds a row to the cash book.
    Rights_kasa.Insx = true;
    // Spends 800 TL at a rate of 7.7866, which gives 800 / 7.7866 = 102.74 EUR of income in the
    // same row. Its type is not in Turler, so it is counted only when the choice claims every row.
    ASSERT_TRUE(converter::book({1, Money::fromWhole(800), Money::fromDouble(7.7866), Money::fromWhole(7), 2},
                                QDate(2024, 3, 2)));
    const QDate from(2024, 3, 1), to(2024, 3, 31);
    // Written by hand and independent of the statement builders, so the book itself is the
    // measure. It ends in AND, and each case adds its own condition.
    const QString inRange = QStringLiteral("SELECT * FROM Kasam WHERE TARIH BETWEEN '2024-03-01' AND '2024-03-31' AND ");
    // Rows and totals of a statement's rows.
    const auto totals = [this](const QString &statement) {
        // TOTAL gives 0.0 where SUM would give NULL, so a statement without rows still yields a
        // comparable text. The four fixed decimals keep noise in the doubles out of the
        // comparison.
        return value(QStringLiteral("SELECT COUNT(*) || printf('|%.4f|%.4f|%.4f', TOTAL(GELIR_TL), TOTAL(GELUR_DM), "
                                    "TOTAL(GIDER_TL)) FROM (")
                     + statement + QLatin1Char(')'))
            .toString();
    };
    const QStringList every{QStringLiteral("SATIŞ"), QStringLiteral("KİRA")};
    struct Case {
        const char *what;
        QStringList names;
        QString condition;
        QString rows;  // the book's rows the reports hold
    };
    // The third case names every registered type but brings a narrower condition. The condition
    // wins: the names may widen the choice to all rows only when the condition was built from
    // them.
    const Case cases[] = {
        {"every registered type", every, type_picker::condition(every), QStringLiteral("1 = 1")},
        {"one registered type short", {QStringLiteral("KİRA")}, type_picker::condition({QStringLiteral("KİRA")}),
         QStringLiteral("TUR = 'KİRA'")},
        {"a loaded condition", every, QStringLiteral("(TUR = 'SATIŞ')"), QStringLiteral("TUR = 'SATIŞ'")},
    };
    // Pins the book's own figures first, so the comparisons below cannot pass on an empty range:
    // four rows, expense 40 + 150 + 800 = 990, and the 999 of April left out.
    EXPECT_EQ(totals(inRange + cases[0].rows), QStringLiteral("4|100.0000|102.7400|990.0000"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The result is optional and is dereferenced below, so it has to be checked first.
        const std::optional<QString> types = type_picker::filter(c.names, c.condition);
        ASSERT_TRUE(types);
        const QString book = totals(inRange + c.rows);
        EXPECT_EQ(totals(report_wizard::dateStatement(report_wizard::dateWhere(from, to, *types), false, false)), book);
        EXPECT_EQ(totals(report_wizard::typeStatement(report_wizard::typeWhere(from, to, *types), true)), book);
        const std::optional<cash_summaries::ProfitLoss> pl = cash_summaries::profitLoss({cash_summaries::DateRange{from, to}, *types});
        ASSERT_TRUE(pl);
        const auto sum = [&](const char *column) {
            // Follows the rows of the current case, so the profit and loss figures are compared
            // with the same part of the book as the two lists.
            return Money::fromVariant(value(QStringLiteral("SELECT TOTAL(%1) FROM (%2)").arg(QLatin1String(column), inRange + c.rows)));
        };
        EXPECT_EQ(pl->income[0][0], sum("GELIR_TL"));
        EXPECT_EQ(pl->income[1][1], sum("GELUR_DM"));
        EXPECT_EQ(pl->expense[0][0], sum("GIDER_TL"));
    }
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(CashReportLogic, AGroupPast64BitsSaysSoInItsOwnCell)
{
    // rows of type from day, near the top of the range.
    const auto many = [this](int first, int rows, const char *day, const char *type) {
        // Books one row a day with an income of 499999999999.99 and an expense of 1. i starts at
        // 1, so the first row falls on the day after the given one and takes the number first + 1.
        ASSERT_TRUE(exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                        "INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, "
                                        "GIDER_DM, GIDER_USD, ACIKLAMA, CRHID) SELECT %2 + i, date('%3', '+' || i "
                                        "|| ' days'), '%4', 499999999999.99, 0, 0, 1, 0, 0, '', 0 FROM n")
                             .arg(rows)
                             .arg(first)
                             .arg(QLatin1String(day), QString::fromUtf8(type))));
    };
    // 1,900 x 4999999999999900 is about 9.5 x 10^18, past the 64-bit limit of about 9.22 x 10^18.
    many(100, 1900, "2020-01-01", "KİRA");
    // 1,800 such days stay just under the limit. With the 18,99 booked below, the sum is
    // 9000000000000009900 ten-thousandths, which a double could not hold exactly.
    many(10000, 1800, "2030-01-01", "FAİZ");
    // Above the highest number used so far, 10000 + 1800.
    m_sn = 20000;
    row("2026-06-01", "SATIŞ", 100, 0);
    row("2026-06-02", "FAİZ", 18.99, 0);
    grouped_reports::Request r =
        grouped(grouped_reports::Grouping::TypeInRange,
                {QStringLiteral("KİRA"), QStringLiteral("SATIŞ"), QStringLiteral("FAİZ")}, QDate(2020, 1, 1),
                QDate(2040, 12, 31));
    ASSERT_TRUE(grouped_reports::run(r));
    db::Dataset rows;
    ASSERT_TRUE(openResult(rows, r.grouping, QStringLiteral("#,###0.00")));
    // The rows stand in the order of the choice: KİRA, SATIŞ, FAİZ.
    ASSERT_EQ(rows.count(), 3);
    EXPECT_EQ(rows.displayText(0, "GELIR_TL"), QStringLiteral("Tutar çok büyük"));
    // The expense of the same type is 1,900 x 1 and stays a figure: an overflow affects its own
    // cell and not the whole row.
    EXPECT_EQ(rows.displayText(0, "GIDER_TL"), QStringLiteral("1.900,00"));
    EXPECT_EQ(rows.displayText(1, "GELIR_TL"), QStringLiteral("100,00"));
    EXPECT_EQ(rows.displayText(2, "GELIR_TL"), QStringLiteral("900.000.000.000.000,99"));
    EXPECT_EQ(rows.displayText(2, "GIDER_TL"), QStringLiteral("1.800,00"));
    EXPECT_TRUE(prompts.asked().empty());
}

// Days whose carry-over and totals pass 64 bits (1,900 days near the top of
// the range): the carry-over report is built without a word, its markers
// kept whole, and "Tutar çok büyük" stands where a sum is no figure.
TEST_F(CashReportLogic, ACarryOverReportPast64BitsIsBuiltAndSaysSoInPlace)
{
    ASSERT_TRUE(exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1900) "
                                    "INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, "
                                    "GIDER_DM, GIDER_USD, ACIKLAMA, CRHID) SELECT 100 + i, date('2020-01-01', '+' || i "
                                    "|| ' days'), 'KİRA', 499999999999.99, 0, 0, 1, 0, 0, '', 0 FROM n")));
    // The whole number that stands in the work table where a sum is no figure. It is compared as a
    // stored value, not as an amount.
    const QString noFigure = QString::number(Money::OutOfRangeRaw);
    carry_over_report::Totals totals;
    for (const Mode mode : {Mode::Preview, Mode::Export}) {
        ASSERT_EQ(carry_over_report::build(QDate(2020, 1, 1), QDate(2030, 1, 1), false, mode, totals), Outcome::Built);
        // Income and expense are judged separately: the expense is still exactly 1,900 x 1.
        EXPECT_FALSE(totals.income[0].isFigure());
        EXPECT_EQ(totals.expense[0], Money::fromWhole(1900));
        EXPECT_GT(value(QStringLiteral("SELECT COUNT(*) FROM work.kasam WHERE TUR = '*** DEVİR ***' AND GELIR_TL = ")
                        + noFigure)
                      .toInt(),
                  0);
        // The book's rows go in whole too.
        EXPECT_EQ(value(QStringLiteral("SELECT GELIR_TL FROM work.kasam WHERE TUR = 'KİRA' LIMIT 1")).toLongLong(),
                  4'999'999'999'999'900LL);
    }
    // Read after the loop, so the table is the one built by the export, the mode that writes this
    // row.
    EXPECT_EQ(value(QStringLiteral("SELECT GELIR_TL FROM work.kasam WHERE TUR = '*** GENEL TOPLAM ***'")).toString(),
              noFigure);
    // The layout has to turn the stored marker into words, and go on printing the ordinary rows
    // around it.
    const QString shown = texts(carry_over_report::layout(totals)).join(u'|');
    EXPECT_TRUE(shown.contains(QStringLiteral("Tutar çok büyük"))) << shown.left(2000).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("|KİRA|"))) << shown.left(1500).toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("|1,00|")));  // a row's whole ten-thousandths print as its amount
    EXPECT_TRUE(prompts.asked().empty());
}

// A carry-over past 64 bits is a figure again once later days' expenses
// bring it back (1,900 days of income near the top of the range, then 100
// of expense): the last day's carry-over, subtotal and difference exact.
TEST_F(CashReportLogic, ACarryOverPast64BitsComesBackWhenLaterDaysBringItBack)
{
    // A template for one row a day: %1 is the number of days, %2 the base of the numbers, %3 the
    // day before the first row, %4 the income and %5 the expense. The amounts are put in as text
    // so that the digits reach the database unchanged.
    const QString days = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, GIDER_USD, ACIKLAMA, "
        "CRHID) SELECT %2 + i, date('%3', '+' || i || ' days'), 'KİRA', %4, 0, 0, %5, 0, 0, '', 0 FROM n");
    const QString top = QStringLiteral("499999999999.99");
    ASSERT_TRUE(exec(days.arg(1900).arg(100).arg("2020-01-01", top, "0")));
    // Starts in 2026, after the 1,900 days of income have ended in March 2025, so the balance
    // first rises past the limit and then comes down again.
    ASSERT_TRUE(exec(days.arg(100).arg(3000).arg("2026-01-01", "0", top)));
    const qint64 day = 4'999'999'999'999'900LL;
    const QString noFigure = QString::number(Money::OutOfRangeRaw);
    // The highest SN picks the last marker of its kind in the report. The value is read as text,
    // so it can equal either a figure or the stored marker without rounding.
    const auto marker = [this](const char *kind) {
        return value(QStringLiteral("SELECT GELIR_TL FROM work.kasam WHERE TUR = '%1' ORDER BY SN DESC LIMIT 1")
                         .arg(QString::fromUtf8(kind)))
            .toString();
    };
    for (const bool carryInSubtotals : {false, true}) {
        SCOPED_TRACE(carryInSubtotals);
        carry_over_report::Totals totals;
        ASSERT_EQ(carry_over_report::build(QDate(2020, 1, 1), QDate(2030, 1, 1), carryInSubtotals, Mode::Preview,
                                           totals),
                  Outcome::Built);
        // The first day of expense opens with all 1,900 days of income, which is past the limit.
        EXPECT_EQ(value(QStringLiteral("SELECT GELIR_TL FROM work.kasam WHERE TUR = '*** DEVİR ***' "
                                       "AND TARIH = '2026-01-02'"))
                      .toString(),
                  noFigure);
        // By the last day 99 days of expense have been taken off: 1900 - 99 = 1801, and 1801 x day
        // fits in 64 bits again. A running sum that stayed at the marker once it had overflowed
        // could not give this figure.
        const qint64 last = 1801 * day;  // before the last day's expense
        EXPECT_EQ(marker("*** DEVİR ***"), QString::number(last));
        // The last day has no income of its own, so without the carry-over its subtotal is 0.
        EXPECT_EQ(marker("*** ALT TOPLAM ***"), QString::number(carryInSubtotals ? last : 0));
        // The last day's expense is one more day: 1801 - 1 = 1800 days with the carry-over, and -1
        // day without it.
        EXPECT_EQ(marker("*** ALT TOPLAM FARK ***"), QString::number(carryInSubtotals ? last - day : -day));
    }
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(CashReportLogic, MonthlySumsAreComputedPerRunSoTwoProgramsDoNotMeet)
{
    row("2023-12-31", "SATIŞ", 10, 0);
    row("2024-01-05", "SATIŞ", 100, 30, 4, 1);
    row("2024-01-20", "KİRA", 0, 20);
    row("2024-02-01", "SATIŞ", 5, 0);
    // Columns 0 and 1 are year and month, 2 and 5 the TL income and expense, 8 their difference, 3
    // the EUR income and 10 the USD difference. It reads on from the query's current position,
    // which lets it finish a result that was already begun.
    const auto read = [](QSqlQuery &q) {
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1/%2 %3-%4=%5 eur %6 usd %7")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toDouble() / 10000)
                       .arg(q.value(5).toDouble() / 10000)
                       .arg(q.value(8).toDouble() / 10000)
                       .arg(q.value(3).toDouble() / 10000)
                       .arg(q.value(10).toDouble() / 10000);
        return out;
    };
    // A second program on the same company asks for another range while
    // the first one's report is still being read.
    db::Session other(QStringLiteral("monthly-second"));
    // The second program gets a separate temporary folder, so the two sessions share the company
    // and nothing else of their working files.
    ASSERT_TRUE(QDir().mkpath(TmpDir + QStringLiteral("second/")));
    ASSERT_TRUE(other.open(DbDir, TmpDir + QStringLiteral("second/")));
    ASSERT_TRUE(other.openCompany(company.dir()));
    QSqlQuery first(db::connection());
    // Forward-only keeps the result from being cached for going back, so the first report is still
    // being read when the second one runs.
    first.setForwardOnly(true);
    ASSERT_TRUE(first.exec(grouped_reports::monthlyStatement({}, {})));
    ASSERT_TRUE(first.next());
    // next() has already moved to the first month, and read() would skip it, so its year and month
    // are noted here. The lines added later start with January 2024.
    QStringList all{QStringLiteral("%1/%2").arg(first.value(0).toInt()).arg(first.value(1).toInt())};
    QSqlQuery second(other.connection());
    ASSERT_TRUE(second.exec(grouped_reports::monthlyStatement(QDate(2024, 1, 10), QDate(2024, 2, 1))));
    // From 10 January the row of the 5th is left out, and January is just KİRA: 0 - 20 = -20.
    EXPECT_EQ(read(second), (QStringList{"2024/1 0-20=-20 eur 0 usd 0", "2024/2 5-0=5 eur 0 usd 0"}));
    all << read(first);
    // The range of the second program has not leaked in: January still has both rows, 100 - (30 +
    // 20) = 50, and 0 - 1 = -1 USD.
    EXPECT_EQ(all, (QStringList{"2023/12", "2024/1 100-50=50 eur 4 usd -1", "2024/2 5-0=5 eur 0 usd 0"}));
    // The sums are not stored in this table of the company, where a second program could meet
    // them.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM oldKasa")).toInt(), 0);

    // The headings follow the currency names in use, so they are built from those names and not
    // from fixed text.
    const QHash<QString, QString> captions = grouped_reports::monthlyCaptions();
    EXPECT_EQ(captions.value(QStringLiteral("GELIRTL")), QStringLiteral("GELİR ") + TLShortName);
    EXPECT_EQ(captions.value(QStringLiteral("FARKUSD")), USDShortName + QStringLiteral(" KALAN"));
}

TEST_F(CashReportLogic, AnApostropheTypeThroughASavedChoiceIntoAReport)
{
    const QString type = QStringLiteral("Ali'nin payı");
    row("2024-03-01", "Ali'nin payı", 0, 30);
    row("2024-03-01", "SATIŞ", 100, 0);
    QString shown = report_wizard::shownNames({type});
    // Each name is followed by the separator, the last one too.
    EXPECT_EQ(shown, QStringLiteral("Ali'nin payı ; "));
    // The name under which the choice is saved; the query below finds it by this name.
    prompts.answerText(QStringLiteral("ortak"));
    ASSERT_EQ(saved_queries::SORGU_KAYDET(shown, type_picker::condition({type}), saved_queries::kTypePage),
              saved_queries::Outcome::Saved);
    // The condition is read back from the table, so the doubled apostrophe has to survive the
    // saving as well as the building.
    const QString condition = value(QStringLiteral("SELECT SQL FROM kullanicitanimlari WHERE ISIM = 'ortak'")).toString();
    const QString where = report_wizard::typeWhere(QDate(2024, 3, 1), QDate(2024, 3, 1), condition);
    // Inside the SQL literal the apostrophe is doubled, and the loaded condition gets a pair of
    // brackets of its own, so it stays one term of the AND whatever it holds.
    EXPECT_EQ(where, QStringLiteral("Where (TARIH >='2024-03-01') AND (TARIH <= '2024-03-01') AND "
                                    "((TUR = 'Ali''nin payı'))"));
    QSqlQuery q(db::connection());
    ASSERT_TRUE(q.exec(report_wizard::typeStatement(where, false)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), type);
    // This statement reads the book itself, whose amounts are plain and not in ten-thousandths.
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 30);
    // SATIŞ is booked on the same day, so a second row would mean that the type condition had no
    // effect.
    EXPECT_FALSE(q.next());
}

TEST_F(CashReportLogic, TheBookRunsFromItsFirstToItsLastDay)
{
    // An empty book has no first or last day, and the result is then empty instead of a range of
    // invalid dates.
    EXPECT_FALSE(report_wizard::bookRange());
    // Booked out of date order: the first row is the latest day, so a range taken from the entry
    // order would come out wrong.
    row("2024-03-05", "SATIŞ", 10, 0);
    row("2024-01-02", "SATIŞ", 5, 0);
    row("2024-02-01", "KİRA", 0, 3);
    const std::optional<report_wizard::DayRange> range = report_wizard::bookRange();
    ASSERT_TRUE(range);
    EXPECT_EQ(range->first, QDate(2024, 1, 2));
    EXPECT_EQ(range->last, QDate(2024, 3, 5));
}

// Checks the text of the statements alone, so it needs neither a company nor the fixture.
TEST(ReportWizardStatements, DateSelectionsCompareAsTheBookStoresDates)
{
    // Single-digit months and days show the padding. The dates are compared as text, and an
    // unpadded 2024-1-9 would sort after the stored 2024-01-09 and miss that day.
    const QDate from(2024, 1, 9), to(2024, 10, 1);
    EXPECT_EQ(report_wizard::dateWhere(from, to, {}), "where (TARIH >= '2024-01-09') AND (TARIH <= '2024-10-01')");
    EXPECT_EQ(report_wizard::dateWhere(from, to, "(TUR = 'A')"),
              "where (TARIH >= '2024-01-09') AND (TARIH <= '2024-10-01') AND ((TUR = 'A'))");
    const QString where = report_wizard::dateWhere(from, to, {});
    struct Case {
        bool byType, sort;
        const char *order;
    };
    // byType picks the leading key and sort adds the other one behind it. SN closes each order, so
    // rows with equal keys keep a fixed order, that of their numbers.
    for (const Case &c : {Case{false, false, "ORDER BY TARIH, SN"},
                          Case{false, true, "ORDER BY TARIH,TUR COLLATE TR_NOCASE, SN"},
                          Case{true, false, "ORDER BY TUR COLLATE TR_NOCASE, SN"},
                          Case{true, true, "ORDER BY TUR COLLATE TR_NOCASE,TARIH, SN"}})
        EXPECT_TRUE(report_wizard::dateStatement(where, c.byType, c.sort).endsWith(QLatin1String(c.order)));
}

} // namespace
