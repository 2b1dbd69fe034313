// The cash book's printed layouts and their print options.
#include "cash/cash_reports.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "platform/inifile.h"
#include "platform/report/render.h"
#include "platform/report/rowsource.h"
#include "report_texts.h"
#include "support/company_fixture.h"

#include <QFile>

namespace {

// Three bookings on one day, 500 and 1000.5 of income and 200 of expense, feed the tests below.
// Their sums are the figures looked for in the printed texts: 1.500,50 in, 200,00 out and 1.300,50
// left.
class CashReports : public CompanyTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the next line reads company.dir() and the inserts
        // need its database.
        CompanyTest::SetUp();
        ASSERT_TRUE(LoadCurrencyFormats(company.dir()));
        const struct {
            const char *tur;
            double gelir, gider;
        } rows[] = {{"SATIŞ", 500, 0}, {"KİRA", 0, 200}, {"SATIŞ", 1000.5, 0}};
        int sn = 0;
        for (const auto &r : rows)
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL,"
                                            " GIDER_DM, GIDER_USD) VALUES (?, '2024-03-10', ?, ?, 0, 0, ?, 0, 0)"),
                             {++sn, QString::fromUtf8(r.tur), r.gelir, r.gider}));
    }
    static const report::PageItem *item(const report::Document &doc, const QString &name)
    {
        const auto items = doc.itemsOf(name);
        return items.empty() ? nullptr : items.front().second;
    }
};

TEST_F(CashReports, DailyReportWithAndWithoutTheCarryOverLine)
{
    cash_reports::DailyFigures f;
    f.day = QDate(2024, 3, 10);
    // The trailing space marks these as the caller's own texts: contains() compares whole strings,
    // so a total worked out by the report as 1.300,50 would not match.
    f.results[0] = QStringLiteral("1.300,50 ");
    f.carryOver[0] = QStringLiteral("700,00 ");
    for (const bool carry : {false, true}) {
        // carryOver[0] stays filled in both passes, so only this flag decides whether the heading
        // and its amount are printed.
        f.withCarryOver = carry;
        const report::Document doc = cash_reports::dailyReport(f);
        const QStringList t = texts(doc);
        EXPECT_TRUE(t.contains(QStringLiteral("10.03.2024 Tarihli Kasa Raporu")));
        EXPECT_TRUE(t.contains(QStringLiteral("1.500,50"))) << t.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("200,00")));
        EXPECT_TRUE(t.contains(QStringLiteral("1.300,50 ")));
        EXPECT_EQ(t.contains(QStringLiteral("DEVİRLER")), carry);
        EXPECT_EQ(t.contains(QStringLiteral("700,00 ")), carry);
    }
}

// The print date and page number stand in the page's foot, under the
// summary's lines and over none of them, on a day of one page and of many.
TEST_F(CashReports, DailyReportsFooterHasItsOwnSpaceBelowTheSubtotal)
{
    cash_reports::DailyFigures f;
    f.day = QDate(2024, 3, 10);
    f.withCarryOver = true;
    // The first pass has the three seeded rows and must fit one page; the second has 203 and must
    // run over.
    for (const int extra : {0, 200}) {
        SCOPED_TRACE(extra);
        // SN 100 to 299 keep clear of the seeded 1 to 3.
        for (int i = 0; i < extra; ++i)
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, CRHID) "
                                            "VALUES (?, '2024-03-10', 'EK', 1, 0)"),
                             {100 + i}));
        const report::Document doc = cash_reports::dailyReport(f);
        ASSERT_FALSE(doc.pages.empty());
        EXPECT_EQ(doc.pages.size() > 1, extra > 0);
        for (size_t p = 0; p < doc.pages.size(); ++p) {
            const report::Page &page = doc.pages[p];
            const auto footer = page.itemsOf(QStringLiteral("Tarih"));
            ASSERT_EQ(footer.size(), 1u) << "page " << p;
            const QRectF foot = footer.front()->rect;
            for (const report::PageItem *t : page.texts()) {
                if (t->element == QLatin1String("Tarih") || t->text.startsWith(QStringLiteral("Sayfa")))
                    continue;
                // Y grows downwards, so a text above the foot ends at or before its top. The small
                // margin absorbs rounding in the coordinates.
                EXPECT_LE(t->rect.bottom(), foot.top() + 1e-6) << "page " << p << ": " << t->text.toStdString();
            }
        }
        const QStringList last = doc.pages.back().textList();
        EXPECT_TRUE(last.contains(QStringLiteral("ALT TOPLAM")));
        EXPECT_TRUE(last.contains(QStringLiteral("DEVİRLER")));
    }
}

TEST_F(CashReports, AmountColumnsFollowTheCompanysCurrencySettingsAndThePdfIsWritten)
{
    // Set after SetUp, where the company's formats are loaded, and before the report is built from
    // them: 1000.5 under three decimals becomes 1.000,500 TL.
    EURShortName = QStringLiteral("AVRO");
    TLDisplayFormat = QStringLiteral("#,##0.000 TL");
    cash_reports::DailyFigures f;
    f.day = QDate(2024, 3, 10);
    const report::Document doc = cash_reports::dailyReport(f);
    const QStringList t = texts(doc);
    EXPECT_TRUE(t.contains(QStringLiteral("GELİR AVRO"))) << t.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("GİDER AVRO")));
    EXPECT_TRUE(t.contains(QStringLiteral("1.000,500 TL")));  // a row
    EXPECT_TRUE(t.contains(QStringLiteral("1.500,500 TL")));  // the day's sum

    const QString pdf = AppDir + QStringLiteral("gunluk.pdf");
    ASSERT_TRUE(report::savePdf(doc, pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
}

TEST_F(CashReports, SubtotalColourAndRowLinesAreKept)
{
    EXPECT_EQ(cash_reports::subtotalColour(), QColor(Qt::black));
    ASSERT_TRUE(cash_reports::setSubtotalColour(Qt::red));
    EXPECT_EQ(IniFile(AppDir + QStringLiteral("Ayarlar.ini")).readString(QStringLiteral("AYARLAR"), QStringLiteral("SONRENK")),
              QStringLiteral("clRed"));
    EXPECT_EQ(cash_reports::subtotalColour(), QColor(Qt::red));
    // Other colours are kept in the platform's blue-green-red hexadecimal form.
    ASSERT_TRUE(cash_reports::setSubtotalColour(QColor(0x12, 0x34, 0x56)));
    // Red 12, green 34, blue 56 turn into 56, 34, 12 behind a leading 00.
    EXPECT_EQ(IniFile(AppDir + QStringLiteral("Ayarlar.ini")).readString(QStringLiteral("AYARLAR"), QStringLiteral("SONRENK")),
              QStringLiteral("$00563412"));
    // Written past the setter: the getter must take up the file's present value. FF in the last
    // place is full red.
    ASSERT_TRUE(IniFile(AppDir + QStringLiteral("Ayarlar.ini"))
                    .writeString(QStringLiteral("AYARLAR"), QStringLiteral("SONRENK"), QStringLiteral("$000000FF")));
    EXPECT_EQ(cash_reports::subtotalColour(), QColor(Qt::red));
    EXPECT_FALSE(cash_reports::rowLines());
    ASSERT_TRUE(cash_reports::setRowLines(true));
    EXPECT_TRUE(cash_reports::rowLines());
}

TEST(CashGroupedReport, EnabledColumnsStandSideBySide)
{
    // Enabled columns take 198, 283, 368, a step of 85, without a gap for the disabled ones, which
    // get -1. The third column is the second enabled one and so stands at 283.
    EXPECT_EQ(cash_reports::groupColumnPositions({true, false, true, true, false, false}),
              (QList<int>{198, -1, 283, 368, -1, -1}));
}

TEST_F(CashReports, ListReportRemaindersAreIncomeLessExpense)
{
    QSqlQuery q(db::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM Kasam ORDER BY SN")));
    // The row source takes over the executed query; q is not to be used afterwards.
    report::SqlRowSource rows(std::move(q));
    const QStringList t = texts(cash_reports::listReport(rows, {35.5, 32.25}));
    EXPECT_TRUE(t.contains(QStringLiteral("TL KALAN")));
    // 500 + 1000.5 - 200, worked out from the rows, as no totals are handed in here.
    EXPECT_TRUE(t.contains(QStringLiteral("1.300,50"))) << t.join(QLatin1Char('|')).toStdString();
}

} // namespace
