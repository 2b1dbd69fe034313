// The summary figures on a real company: profit and loss in three
// currencies at today's rate, the bank and cash summary with a carry-over
// row, and the totals of a range; then their windows and printed pages.
#include "cash/active_rate.h"
#include "cash/cash.h"
#include "cash/cash_summaries.h"
#include "cash/summary_reports.h"
#include "cash/ui/banka_kasa_ozet.h"
#include "cash/ui/cash_windows.h"
#include "cash/ui/genel_topmalar.h"
#include "cash/ui/kasa_kar_zarar.h"
#include "core/contracts/kasa.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "platform/report/document.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QAction>
#include <QCheckBox>
#include "core/ui/date_box.h"
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace cash_summaries;

namespace {

// The clock is fixed at this day and the book is dated relative to it, so the expected figures
// never drift. The summary functions are checked first, on a five-row book and on edge cases; the
// windows are then run on the same book and must show those figures through formatCurr, and the
// printed pages must repeat the labels. Summaries starts with no rate, so a test inserts its own;
// SummaryWindows adds the display formats, today's rate and the book. Income and expense arrays
// run TL, EUR, USD.
const QDate kToday(2026, 3, 10);

// Expected figures are written as doubles and compared as Money, so 1100.1 - 150 and 950.1 count
// as the same amount whatever their binary difference.
Money m(double v) { return Money::fromDouble(v); }

struct Summaries : CompanyTest {
    // The base SetUp comes first because exec needs the company it sets up. Existing rates are
    // removed, so the only ones found are those a test adds.
    void SetUp() override
    {
        CompanyTest::SetUp();
        Clock::set(QDateTime(kToday, QTime(9, 0)));
        ASSERT_TRUE(exec("DELETE FROM Para_Kuru"));
    }
    // Returns the key of the row just added, taken as the highest SN. EXPECT_TRUE is used since
    // ASSERT_TRUE can only stand in a function returning void.
    qint64 rate(const QDate &day, double dm, double usd) const
    {
        EXPECT_TRUE(exec("INSERT INTO Para_Kuru (KAYIT_TARIHI, DM, USD) VALUES (?, ?, ?)", {day, dm, usd}));
        return value("SELECT max(SN) FROM Para_Kuru").toLongLong();
    }
    // One cash row: income and expense of TL, EUR, USD.
    void cash(int sn, const QDate &day, const QString &type, std::array<double, 6> amounts) const
    {
        QVariantList values{sn, day, type};
        // A 0 is stored as NULL, as a cell left empty. rangeTotals tells the two apart: a column
        // with no amount comes back empty, not 0.
        for (double a : amounts)
            values << (a == 0 ? QVariant() : QVariant(a));
        ASSERT_TRUE(exec("INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, "
                         "GIDER_USD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         values));
    }
    // A small book: three currencies over three days, a carry-over row.
    void book() const
    {
        // Summed over every date: income 1100.1 TL and 10 EUR, expense 150 TL, 0.2 EUR and 5 USD.
        cash(1, kToday, "KİRA", {100, 0, 0, 0, 0, 0});
        cash(2, kToday, "MAAŞ", {0, 0, 0, 150, 0, 0});
        cash(3, kToday.addDays(-1), "SATIŞ", {0, 10, 0, 0, 0, 5});
        cash(4, kToday.addDays(-5), "O'NUN", {0.1, 0, 0, 0, 0.2, 0});
        // profitLoss and rangeTotals count this carry-over row, while cashSums leaves its amount
        // out: 1100.1 against 100.1 TL of income.
        cash(5, kToday.addDays(-1), "DEVİR", {1000, 0, 0, 0, 0, 0});
    }
};

TEST_F(Summaries, ProfitAndLossConvertsEveryColumnAtTodaysRate)
{
    rate(kToday.addDays(-1), 3, 6);  // the range's day: not used
    rate(kToday, 2, 4);
    book();
    const auto day = [](const QDate &d) { return std::optional<DateRange>(DateRange{d, d}); };
    // At 2 TL for a EUR and 4 for a USD, the 10 EUR of income become 20 TL, 10 EUR and 5 USD, and
    // the 5 USD of expense likewise 20 TL, 10 EUR and 5 USD. The 150 TL give 75 EUR and 37.5 USD.
    struct Case {
        const char *what;
        std::optional<DateRange> range;
        QString condition;
        // [source][target] income, then expense
        std::array<std::array<double, 3>, 3> income, expense;
    } cases[] = {
        {"one day", day(kToday), {},
         {{{100, 50, 25}, {0, 0, 0}, {0, 0, 0}}}, {{{150, 75, 37.5}, {0, 0, 0}, {0, 0, 0}}}},
        {"range ignored, no type: the whole book", std::nullopt, {},
         {{{1100.1, 550.05, 275.025}, {20, 10, 5}, {0, 0, 0}}}, {{{150, 75, 37.5}, {0.4, 0.2, 0.1}, {20, 10, 5}}}},
        {"range and types, a quote in a name", DateRange{kToday.addDays(-5), kToday}, "(TUR = 'KİRA') OR (TUR = 'O''NUN')",
         {{{100.1, 50.05, 25.025}, {0, 0, 0}, {0, 0, 0}}}, {{{0, 0, 0}, {0.4, 0.2, 0.1}, {0, 0, 0}}}},
    };
    for (const Case &c : cases) {
        ScriptedPrompts prompts;
        const auto pl = profitLoss({c.range, c.condition});
        ASSERT_TRUE(pl) << c.what;
        // The EUR rate must be today's 2, also for the range that covers the day before, whose
        // rate is 3.
        EXPECT_EQ(pl->rate.DM, m(2)) << c.what;
        for (int s = 0; s < 3; ++s)
            for (int t = 0; t < 3; ++t) {
                EXPECT_EQ(pl->income[s][t], m(c.income[s][t])) << c.what << " income " << s << t;
                EXPECT_EQ(pl->expense[s][t], m(c.expense[s][t])) << c.what << " expense " << s << t;
            }
    }
    // Income 100 TL, expense 150 TL at a EUR rate of 2: -50 TL, -25 EUR.
    const auto pl = profitLoss({day(kToday), {}});
    EXPECT_EQ(pl->difference(0, 0), m(-50));
    EXPECT_EQ(pl->difference(0, 1), m(-25));
    // The statement shows its bound dates, never the values, and its six
    // sums; the rates apply after it.
    const QString sql = profitLossStatement({day(kToday), "(TUR = 'KİRA')"});
    EXPECT_TRUE(sql.contains(":BITS_T") && sql.contains("(TUR = 'KİRA')"));
    // Source and target are the same here, which gives the six names: three currencies, each as
    // income and expense.
    for (int s = 0; s < 3; ++s)
        for (const bool income : {true, false})
            EXPECT_TRUE(sql.contains(profitLossField(s, income, s))) << s << income;
}

// Income of TL past 64 bits (1,900 days near the top of the range) and a
// EUR sum past one amount's range: each conversion of the TL income and
// its profit say "Tutar çok büyük" (no loss, as all of it is income), the
// EUR sum converts exactly past the range, and nothing is said.
TEST_F(Summaries, ProfitAndLossPast64BitsSaysSoInPlace)
{
    rate(kToday, 2, 4);
    // 1,900 x 499,999,999,999.99 is about 9.5 x 10^14; held as a whole number with four decimals
    // that is 9.5 x 10^18, past the signed 64-bit limit of about 9.22 x 10^18. Only the first two
    // rows carry EUR, 999,999,999,999.98 together.
    ASSERT_TRUE(exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1900) "
                     "INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GELUR_DM, GIDER_TL) SELECT i, "
                     "date('2020-01-01', '+' || i || ' days'), 'KİRA', 499999999999.99, "
                     "CASE WHEN i <= 2 THEN 499999999999.99 END, 1 FROM n"));
    ScriptedPrompts prompts;
    const auto pl = profitLoss({std::nullopt, {}});
    ASSERT_TRUE(pl);
    for (int t = 0; t < 3; ++t) {
        EXPECT_FALSE(pl->income[0][t].isFigure()) << t;
        EXPECT_FALSE(pl->difference(0, t).isFigure()) << t;
        EXPECT_FALSE(pl->loss(0, t)) << t;
    }
    EXPECT_EQ(pl->expense[0][0], Money::fromWhole(1900));
    EXPECT_EQ(pl->expense[0][1], Money::fromWhole(950));
    // fromRaw counts ten-thousandths: 999,999,999,999.98 EUR, then twice that in TL and half of it
    // in USD, at the rates 2 and 4.
    EXPECT_EQ(pl->income[1][1], Money::fromRaw(9'999'999'999'999'800LL));
    EXPECT_EQ(pl->income[1][0], Money::fromRaw(19'999'999'999'999'600LL));
    EXPECT_EQ(pl->income[1][2], Money::fromRaw(4'999'999'999'999'900LL));
    EXPECT_TRUE(prompts.asked().empty());

    Tkasa_kar_zarar w;
    w.show();
    // Every date is needed: the rows end in March 2025, so the window's opening range, today,
    // would find none.
    w.CheckBox2->setChecked(true);
    w.RzButton14->click();
    const auto shown = [&w](const QString &name) { return w.findChild<QLabel *>(name)->text(); };
    EXPECT_EQ(shown(profitLossField(0, true, 0)), QStringLiteral("Tutar çok büyük"));
    EXPECT_EQ(shown(QStringLiteral("TT1")), QStringLiteral("Tutar çok büyük"));
    // No loss can be told from a sum out of range, so the text isn't coloured like one.
    EXPECT_FALSE(w.findChild<QLabel *>(QStringLiteral("TT1"))->styleSheet().contains(QStringLiteral("red")));
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(Summaries, ProfitAndLossRefusals)
{
    book();
    struct Case {
        const char *what;
        std::vector<std::array<double, 2>> rates;
        std::optional<DateRange> range;
        QString condition;
        // Null where only the kind of prompt is checked, as for a condition that fails to run.
        const char *message;
        prompt::Kind kind;
    } cases[] = {
        {"end before start", {{2, 4}}, DateRange{kToday, kToday.addDays(-1)}, {},
         "BAŞLANGIÇ TARİHİ BİTİŞ TARİHİNDE BÜYÜK OLAMAZ.", prompt::Kind::Message},
        {"no rate at all", {}, std::nullopt, {}, "KAYITLI HİÇBİR KUR YOK...\r\n\r\nKURU GİRMENİZ GEREKİR.",
         prompt::Kind::Message},
        {"a rate of 0", {{0, 4}}, std::nullopt, {},
         "\r\nKur değeri sıfır ya da eksi olamaz. Kur Takip ekranından geçerli bir kur giriniz.", prompt::Kind::Message},
        {"a loaded condition cut short", {{2, 4}}, std::nullopt, "(TUR = 'KİRA') OR (TUR = 'MA", nullptr,
         prompt::Kind::Error},
        {"a condition that would write", {{2, 4}}, std::nullopt, "1); DELETE FROM Kasam; --", nullptr,
         prompt::Kind::Error},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(exec("DELETE FROM Para_Kuru"));
        for (const auto &r : c.rates)
            rate(kToday, r[0], r[1]);
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(profitLoss({c.range, c.condition})) << c.what;
        ASSERT_EQ(prompts.asked().size(), 1u) << c.what;
        EXPECT_EQ(prompts.last().kind, c.kind) << c.what;
        if (c.message)
            EXPECT_EQ(prompts.last().text, QString::fromUtf8(c.message)) << c.what;
    }
    // The book still has its five rows after the condition that carries a DELETE.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Kasam").toInt(), 5);
}

TEST_F(Summaries, ProfitAndLossKeepsThePinnedRate)
{
    // An old row at 5 and 10, so a pinned result can't be mistaken for today's: 100 TL make 20 EUR
    // here and 50 at today's 2.
    const qint64 pinned = rate(kToday.addDays(-100), 5, 10);
    rate(kToday, 2, 4);
    book();
    rates::setActive(pinned);
    rates::setPinned(true);
    ScriptedPrompts prompts;
    const auto pl = profitLoss({DateRange{kToday, kToday}, {}});
    ASSERT_TRUE(pl);
    EXPECT_EQ(pl->rate.sn, pinned);
    EXPECT_EQ(pl->income[0][1], m(20));
    // Unpinned, today's row becomes the active one.
    rates::setPinned(false);
    EXPECT_EQ(profitLoss({DateRange{kToday, kToday}, {}})->rate.DM, m(2));
    EXPECT_NE(programState().activeRate.sn, pinned);
}

TEST_F(Summaries, BankAndCashSummary)
{
    book();
    // Type 1 is summed as TL, 2 as EUR and 3 as USD. The row of type 4 belongs to none of them: it
    // counts in rows, but its 9 appears in no sum.
    ASSERT_TRUE(exec("INSERT INTO banka (REC_ID, TARIH, GIRIS, GTIP, CIKIS, CTIP) VALUES "
                     "(1, ?, 250, 2, NULL, 0), (2, ?, NULL, NULL, 40.25, 1), (3, ?, 7, 3, 3, 3), (4, ?, 9, 4, 9, 4)",
                     {kToday, kToday, kToday.addDays(-9), kToday}));
    ScriptedPrompts prompts;
    const auto bank = bankSums(std::nullopt);
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->rows, 4);
    EXPECT_EQ(bank->income, (Amounts{m(0), m(250), m(7)}));
    EXPECT_EQ(bank->expense, (Amounts{m(40.25), m(0), m(3)}));
    EXPECT_EQ(bank->balance(), (Amounts{m(-40.25), m(250), m(4)}));
    EXPECT_EQ(bankSums(DateRange{kToday, kToday})->income, (Amounts{m(0), m(250), m(0)}));

    // The carry-over row of 1000 TL changes nothing.
    const auto all = cashSums(std::nullopt);
    EXPECT_EQ(all->income, (Amounts{m(100.1), m(10), m(0)}));
    EXPECT_EQ(all->expense, (Amounts{m(150), m(0.2), m(5)}));
    const auto day = cashSums(DateRange{kToday.addDays(-1), kToday.addDays(-1)});
    EXPECT_EQ(day->income, (Amounts{m(0), m(10), m(0)}));
    // The carry-over row is counted among the two rows of that day, though its 1000 TL are not in
    // the income.
    EXPECT_EQ(day->rows, 2);

    ASSERT_TRUE(exec("DELETE FROM Kasam"));
    ASSERT_TRUE(exec("DELETE FROM banka"));
    // Empty tables give a result of zeros, not a missing one, so the dereference holds.
    for (const auto &sums : {*bankSums(std::nullopt), *cashSums(std::nullopt)}) {
        EXPECT_EQ(sums.rows, 0);
        EXPECT_EQ(sums.income, Amounts{});
        EXPECT_EQ(sums.expense, Amounts{});
    }
}

TEST_F(Summaries, RangeTotalsAndTheBooksSpan)
{
    ScriptedPrompts prompts;
    // Asked before the book is written: an empty book has no span.
    EXPECT_FALSE(bookSpan());
    book();
    const auto day = rangeTotals({kToday, kToday});
    ASSERT_TRUE(day);
    EXPECT_EQ(day->income[0], m(100));
    EXPECT_EQ(day->expense[0], m(150));
    EXPECT_FALSE(day->income[1]);  // no EUR amount that day: empty
    EXPECT_EQ(day->remainder(0), m(-50));
    // Carry-over rows count here.
    EXPECT_EQ(rangeTotals({kToday.addDays(-1), kToday})->income[0], m(1100));
    // Dates past the last row: the columns come back empty, yet each remainder is a plain 0, since
    // an empty side counts as 0.
    const auto none = rangeTotals({kToday.addDays(1), kToday.addDays(9)});
    for (int c = 0; c < 3; ++c) {
        EXPECT_FALSE(none->income[c]);
        EXPECT_FALSE(none->expense[c]);
        EXPECT_EQ(none->remainder(c), Money());
    }
    const auto span = bookSpan();
    ASSERT_TRUE(span);
    EXPECT_EQ(span->start, kToday.addDays(-5));
    EXPECT_EQ(span->end, kToday);
}

// The type picker, loader and viewer of the saved-query windows, as
// doubles that answer at once.
struct Picker : QDialog, contracts::Tfrmkasaturler {
    // Static because the registry creates the picker itself, so the test has no object to ask. It
    // keeps the list the window passed in.
    static inline QStringList given;
    // Replaces the modal loop and returns at once. The incoming list is kept before the chosen
    // names overwrite it, and the condition doubles the quote in O'NUN as SQL needs.
    int exec() override
    {
        given = liste;
        liste = {"KİRA", "O'NUN"};
        condition = "(TUR = 'KİRA') OR (TUR = 'O''NUN')";
        TurSecimDrm = true;
        return Accepted;
    }
};
struct Loader : QDialog, contracts::Tsql_yuklebabacigim {
    int exec() override { return Rejected; }  // "Vazgeç": both texts empty
};
struct Viewer : QDialog, contracts::Tsql_gozlemle {
    static inline QString shown;
    int exec() override
    {
        shown = text;
        return Accepted;
    }
};

struct SummaryWindows : Summaries {
    void SetUp() override
    {
        Summaries::SetUp();
        // The windows format through the display formats loaded here, and the expected texts use
        // the same ones.
        ASSERT_TRUE(LoadCurrencyFormats(company.dir()));
        rate(kToday, 2, 4);
        book();
    }
};

bool red(const QLabel *l) { return l->styleSheet().contains("red"); }

TEST_F(SummaryWindows, ProfitAndLossWindow)
{
    WindowRegistry &reg = WindowRegistry::instance();
    reg.add<Picker>(keys::Tfrmkasaturler);
    reg.add<Loader>(keys::Tsql_yuklebabacigim);
    reg.add<Viewer>(keys::Tsql_gozlemle);
    ScriptedPrompts prompts;
    Tkasa_kar_zarar w;
    w.show();
    EXPECT_EQ(w.BASL3->date(), kToday);
    EXPECT_EQ(w.findChild<QLabel *>("TT1")->text(), "0");
    EXPECT_EQ(w.findChild<QGroupBox *>()->findChildren<QGroupBox *>().at(1)->title(), EURShortName.trimmed() + " DÖNÜŞÜM");

    // Every type, today: -50 TL and -25 EUR, red.
    w.RzButton14->click();
    // Every figure with its currency's decimals: "37,50", never "37,5".
    EXPECT_EQ(w.findChild<QLabel *>("TL_GE_TL")->text(), formatCurr(TLDisplayFormat, m(100).raw()));
    EXPECT_EQ(w.findChild<QLabel *>("TL_GI_USD")->text(), formatCurr(USDDisplayFormat, m(37.5).raw()));
    EXPECT_TRUE(w.findChild<QLabel *>("TL_GI_USD")->text().endsWith(",50"));
    QLabel *tt1 = w.findChild<QLabel *>("TT1");
    QLabel *tt2 = w.findChild<QLabel *>("TT2");
    EXPECT_EQ(tt1->text(), formatCurr(TLDisplayFormat, m(-50).raw()));
    EXPECT_EQ(tt2->text(), formatCurr(EURDisplayFormat, m(-25).raw()));
    EXPECT_TRUE(red(tt1) && red(tt2));
    EXPECT_FALSE(red(w.findChild<QLabel *>("DD1")));

    // Two types chosen: the names shown, the condition applied.
    w.frmkasaturler2_lis = {"ESKİ"};
    // The window passes in the names chosen last, then takes over the list, the condition and the
    // text for Memo2 from the answer.
    w.RzButton47->click();
    EXPECT_EQ(Picker::given, QStringList{"ESKİ"});
    EXPECT_EQ(w.Memo2->toPlainText(), "KİRA , O'NUN ; ");
    w.CheckBox2->setChecked(true);  // every date
    EXPECT_FALSE(w.BASL3->isEnabled());
    w.RzButton14->click();
    // 100 from KİRA and 0.1 from O'NUN, with no TL expense among them; the profit also takes the
    // red off again.
    EXPECT_EQ(tt1->text(), formatCurr(TLDisplayFormat, m(100.1).raw()));
    EXPECT_FALSE(red(tt1));
    w.showStatement();
    EXPECT_TRUE(Viewer::shown.contains("(TUR = 'KİRA') OR (TUR = 'O''NUN')"));
    EXPECT_FALSE(Viewer::shown.contains(":BASL_T"));

    // Saved under the window's group, with the names and the condition.
    prompts.answerText("kâr sorgusu");
    w.SorguKaydet->trigger();
    // What is saved is the condition alone, not the whole statement, and the names lose the
    // trailing space Memo2 shows.
    EXPECT_EQ(value("SELECT GRUP || '|' || ISIM || '|' || TURLER || '|' || SQL FROM kullanicitanimlari").toString(),
              "KARZARAR|kâr sorgusu|KİRA , O'NUN ;|(TUR = 'KİRA') OR (TUR = 'O''NUN')");

    // The page prints the figures as they stand.
    const report::Document page = summary_reports::profitLossReport(w.reportFigures());
    ASSERT_EQ(page.pageCount(), 1);
    EXPECT_EQ(page.page.orientation, report::PageSetup::Orientation::Portrait);
    EXPECT_TRUE(page.pages[0].findText("ŞİRKET GELİR / GİDER TOPLAMLARI ve KAR / ZARAR DURUMU"));
    EXPECT_EQ(page.pages[0].findElement("KZ_1_1")->text, tt1->text());
    EXPECT_EQ(page.pages[0].findElement("GE_BLOK2")->text, EURShortName.trimmed() + " DÖNÜŞÜM");

    // A cancelled load empties the names and the condition: every type again.
    w.SorguYukle->trigger();
    EXPECT_TRUE(w.Memo2->toPlainText().isEmpty());
    EXPECT_TRUE(w.frmkasaturler2_text.isEmpty());
    w.RzButton14->click();
    EXPECT_EQ(tt1->text(), formatCurr(TLDisplayFormat, m(1100.1 - 150).raw()));

    // A failed run keeps the figures shown.
    w.frmkasaturler2_text = "(TUR = 'KİR";
    w.Memo2->setPlainText("KİR");
    prompts.answer(prompt::Ok);
    w.RzButton14->click();
    EXPECT_EQ(prompts.last().kind, prompt::Kind::Error);
    EXPECT_EQ(tt1->text(), formatCurr(TLDisplayFormat, m(950.1).raw()));

    w.close();
    EXPECT_EQ(tt1->text(), "0");
    EXPECT_FALSE(red(tt1));
    EXPECT_TRUE(w.findChild<QLabel *>("TL_GE_TL")->text().isEmpty());
    EXPECT_TRUE(w.Memo2->toPlainText().isEmpty() && w.frmkasaturler2_lis.isEmpty() && w.frmkasaturler2_text.isEmpty());
}

TEST_F(SummaryWindows, GeneralTotalsWindow)
{
    ScriptedPrompts prompts;
    const auto text = [](Tgenel_topmalar &w, const char *name) { return w.findChild<QLabel *>(name)->text(); };
    {
        // Opened from the cash book on an earlier day: that day's totals.
        Tgenel_topmalar w;
        // Set before show(), which takes the range from them and works out the totals.
        w.ba = w.bi = kToday.addDays(-1);
        w.show();
        EXPECT_EQ(text(w, "TL1"), formatCurr(TLDisplayFormat, m(1000).raw()));
        EXPECT_EQ(text(w, "EUR1"), formatCurr(EURDisplayFormat, m(10).raw()));
        EXPECT_EQ(text(w, "TL2"), "");  // nothing spent in TL that day
        // No USD income that day: the empty side counts as 0, so 0 - 5 = -5.
        EXPECT_EQ(text(w, "Kalan3"), formatCurr(USDDisplayFormat, m(-5).raw()));
        // F8: the whole book.
        w.findChild<QAction *>("KasaBaslangicBitis")->trigger();
        EXPECT_EQ(w.baEdit->date(), kToday.addDays(-5));
        EXPECT_EQ(text(w, "Kalan1"), formatCurr(TLDisplayFormat, m(950.1).raw()));
        // End before start: refused, figures kept.
        w.biEdit->setDate(kToday.addDays(-9));
        prompts.answer(prompt::Ok);
        w.calculate();
        EXPECT_EQ(prompts.last().text, "\r\nBaşlangıç tarihi Bitiş tarihinden BÜYÜK olamaz...");
        EXPECT_EQ(text(w, "Kalan1"), formatCurr(TLDisplayFormat, m(950.1).raw()));
        // Ticked just before closing, as the setting is looked up in the ini file once the window
        // is closed. The block ends the first window before the second is built to pick it up.
        w.AyBasi->setChecked(true);
        w.close();
    }
    EXPECT_TRUE(IniFile(AppDir + "Ayarlar.ini").readBool("AYARLAR", "Baslangictarihiotomatikgelsin"));
    // With the setting on, the start is the first of today's month whatever
    // day the caller gave.
    Tgenel_topmalar w;
    w.ba = w.bi = QDate(2026, 1, 15);
    w.show();
    EXPECT_TRUE(w.AyBasi->isChecked());
    EXPECT_EQ(w.baEdit->date(), QDate(2026, 3, 1));
    EXPECT_EQ(w.biEdit->date(), kToday);
    // The caller's own field is overwritten too, not just the date box.
    EXPECT_EQ(w.ba, QDate(2026, 3, 1));
}

TEST_F(SummaryWindows, BankAndCashSummaryWindow)
{
    // The expense lies nine days back, so it counts for every date and disappears once the range
    // is today alone.
    ASSERT_TRUE(exec("INSERT INTO banka (REC_ID, TARIH, GIRIS, GTIP, CIKIS, CTIP) VALUES (1, ?, 250, 2, NULL, 0), "
                     "(2, ?, NULL, NULL, 40.25, 1)",
                     {kToday, kToday.addDays(-9)}));
    ScriptedPrompts prompts;
    Tbanka_kasa_ozet w;
    w.show();
    EXPECT_FALSE(w.ba->isEnabled());
    // The first index is the block: 0 bank, 1 cash, 2 both together. The second runs TL, USD, EUR,
    // while Amounts runs TL, EUR, USD, so EUR is index 2 here and 1 there.
    EXPECT_EQ(w.figure[0][0][0]->text(), "0,00");
    const auto shown = [](double v) { return formatCurr(DefaultDisplayFormat, m(v).raw()); };
    w.Button1->click();
    // Rows TL, USD, EUR; columns income, expense, balance.
    EXPECT_EQ(w.figure[0][2][0]->text(), shown(250));     // bank EUR income
    EXPECT_EQ(w.figure[0][0][1]->text(), shown(40.25));   // bank TL expense
    EXPECT_EQ(w.figure[1][0][0]->text(), shown(100.1));   // cash TL income, carry-over left out
    // 100.1 - 150 of cash and -40.25 of the bank make -90.15.
    EXPECT_EQ(w.figure[2][0][2]->text(), shown(100.1 - 150 - 40.25));
    EXPECT_EQ(w.figure[2][1][1]->text(), shown(5));       // USD expense
    EXPECT_EQ(w.status->text(), "İşlem Tamamlandı.");
    EXPECT_TRUE(w.Button1->isEnabled());
    const report::Document all = summary_reports::bankCashReport(w.reportFigures());
    EXPECT_TRUE(all.pages[0].findText("Tarih Aralığı : <Tümü>"));
    // The digits of the element's name are the same three indexes as figure[0][2][0].
    EXPECT_EQ(all.pages[0].findElement("F020")->text, shown(250));

    w.chk1->setChecked(true);
    EXPECT_TRUE(w.ba->isEnabled());
    w.Button1->click();
    EXPECT_EQ(w.figure[0][0][1]->text(), shown(0));
    EXPECT_EQ(summary_reports::bankCashReport(w.reportFigures()).pages[0].findElement("TarihAraligi")->text,
              "Tarih Aralığı : 10.03.2026 - 10.03.2026");

    // Start tomorrow, end today: the run is refused and the figures stay as they were.
    w.ba->setDate(kToday.addDays(1));
    prompts.answer(prompt::Ok);
    w.Button1->click();
    EXPECT_EQ(prompts.last().text, "\r\nBaşlangıç tarihi bitiş tarihinden büyük olamaz.");
    EXPECT_EQ(w.figure[0][0][1]->text(), shown(0));
}

} // namespace
