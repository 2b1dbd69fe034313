// The report wizard's conditions on a real company: each control's
// condition text and the rows it lists, the subtotals that ignore the side,
// and the balance before a period.
#include "accounts/accounts.h"
#include "accounts/report_wizard.h"
#include "support/data_module_fixture.h"

namespace {

using report_wizard::DateOp;
using report_wizard::Filter;
using report_wizard::Match;

// Turns a report_wizard::Filter into a WHERE line with baseWhere, adds the side with listWhere,
// and checks which of seven movements the list SQL_CaHa_Rap returns. The side is kept out of the
// base line so that subtotals can use that line and still see debits and credits. The remaining
// test covers the balance carried in from before the period and the report's title, both of which
// follow the date operator.
struct ReportWizard : DataModuleFixture {
    ReportWizard() { registerSubsystem = registerAccounts; }
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        // Movements 2 and 3 fall on the period's first day and 5 on its last, which tests both
        // bounds. Movement 4 is in currency 2, and 7 belongs to account 6, so neither should
        // appear in an ordinary list of account 5.
        exec("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID, ACIKLAMA, "
             "EVRAK_NO, OZEL_KOD_1, OZEL_KOD_2) VALUES "
             "(1, 5, '2026-02-27', 14, 1, 100, 1, 'Kira şubat', 'E1', 'K1', ''), "
             "(2, 5, '2026-03-01', 8, 2, 30, 1, 'Havale', 'E2', 'K1', 'Z'), "
             "(3, 5, '2026-03-01', 14, 1, 12.5, 1, 'Kira mart', 'E3', 'K2', ''), "
             "(4, 5, '2026-03-15', 14, 1, 7, 2, 'Kira euro', 'E4', '', ''), "
             "(5, 5, '2026-03-31', 17, 2, 40, 1, 'Senet 50%', 'E5', '', ''), "
             "(6, 5, '2026-04-02', 14, 1, 1000, 1, 'Kira nisan', 'E6', '', ''), "
             "(7, 6, '2026-03-02', 14, 1, 5, 1, 'Kira', 'E7', '', '')");
    }
    // The filter is taken by value because baseWhere may swap its dates; the caller's copy stays
    // as it was.
    QList<int> listed(Filter f)
    {
        db::Dataset &list = ds("SQL_CaHa_Rap");
        EXPECT_TRUE(report_wizard::openList(list, report_wizard::listWhere(report_wizard::baseWhere(f), f.side)));
        QList<int> ids;
        for (int r = 0; r < list.count(); ++r)
            ids << list.value(r, "ID").toInt();
        list.close();
        return ids;
    }
};

// The period is filled in but has no effect until a test sets dated. Currency is left at its
// default, which is 1.
Filter account5()
{
    Filter f;
    f.account = 5;
    f.start = QDate(2026, 3, 1);
    f.end = QDate(2026, 3, 31);
    return f;
}

} // namespace

TEST_F(ReportWizard, EachControlNarrowsTheList)
{
    // Each case changes a fresh account5 filter through set. An empty condition means that only
    // the listed ids are checked.
    struct Case {
        const char *what;
        std::function<void(Filter &)> set;
        QList<int> ids;
        const char *condition;  // a part of the WHERE line, when it matters
    };
    // Operators with a single date compare with start, 1 March: Greater lists 5 and 6, Less only
    // 1. Typed lists are split at semicolons, trimmed, and emptied of blank parts, so "E3 ; E5 ;"
    // gives two documents. Quotes are doubled: the typed '' becomes four quotes inside the
    // literal. A typed percent sign matches itself, so "50%" finds only movement 5.
    const Case cases[] = {
        {"nothing", [](Filter &) {}, {1, 2, 3, 5, 6}, "WHERE (Cari_hareketleri.MRID = 5) AND (Cari_hareketleri.PTID = 1)"},
        {"EUR", [](Filter &f) { f.currency = 2; }, {4}, ""},
        {"between", [](Filter &f) { f.dated = true; }, {2, 3, 5},
         "(Cari_hareketleri.KTARIHI BETWEEN '2026-03-01' AND '2026-03-31')"},
        {"between reversed",
         [](Filter &f) {
             f.dated = true;
             // The period now runs from 31 March back to 1 March. BETWEEN would match nothing that
             // way round, so the three expected rows depend on baseWhere putting the dates in
             // order.
             std::swap(f.start, f.end);
         },
         {2, 3, 5}, ""},
        {"greater", [](Filter &f) { f.dated = true; f.dateOp = DateOp::Greater; }, {5, 6}, ""},
        {"greater or equal", [](Filter &f) { f.dated = true; f.dateOp = DateOp::GreaterOrEqual; }, {2, 3, 5, 6}, ""},
        {"less", [](Filter &f) { f.dated = true; f.dateOp = DateOp::Less; }, {1}, ""},
        {"less or equal", [](Filter &f) { f.dated = true; f.dateOp = DateOp::LessOrEqual; }, {1, 2, 3}, ""},
        {"equal", [](Filter &f) { f.dated = true; f.dateOp = DateOp::Equal; }, {2, 3}, ""},
        {"one description", [](Filter &f) { f.descriptions = " kira m "; }, {3},
         "AND (Cari_hareketleri.ACIKLAMA LIKE 'kira m%' ESCAPE '\\')"},
        {"two descriptions", [](Filter &f) { f.descriptions = "Havale;;Senet"; }, {2, 5},
         "AND ((Cari_hareketleri.ACIKLAMA LIKE 'Havale%' ESCAPE '\\') OR (Cari_hareketleri.ACIKLAMA LIKE 'Senet%' "
         "ESCAPE '\\'))"},
        {"contains", [](Filter &f) { f.descriptions = "mar"; f.match = Match::Contains; }, {3}, ""},
        {"a typed percent is a character", [](Filter &f) { f.descriptions = "50%"; f.match = Match::Contains; },
         {5}, ""},
        {"equals", [](Filter &f) { f.descriptions = "Havale;Kira"; f.match = Match::Equals; }, {2}, ""},
        {"an apostrophe cannot end the text", [](Filter &f) { f.descriptions = "Kira' OR 1=1 --"; }, {}, ""},
        {"marks are searched as typed", [](Filter &f) { f.descriptions = "*^!;'' ;Senet"; }, {5},
         "OR (Cari_hareketleri.ACIKLAMA LIKE '''''%' ESCAPE '\\') OR"},
        {"only marks, contains", [](Filter &f) { f.descriptions = "*^!"; f.match = Match::Contains; }, {}, ""},
        {"an apostrophe, equals", [](Filter &f) { f.descriptions = "'"; f.match = Match::Equals; }, {},
         "(Cari_hareketleri.ACIKLAMA = '''')"},
        {"kinds", [](Filter &f) { f.kinds = {8, 17}; }, {2, 5}, "(Cari_hareketleri.HAREKET_CINSI IN (8,17))"},
        {"one document", [](Filter &f) { f.documents = "E3"; }, {3}, "(Cari_hareketleri.EVRAK_NO = 'E3')"},
        {"two documents", [](Filter &f) { f.documents = "E3 ; E5 ;"; }, {3, 5},
         "(Cari_hareketleri.EVRAK_NO IN ('E3', 'E5'))"},
        {"codes", [](Filter &f) { f.code1 = "K1"; f.code2 = "Z"; }, {2}, ""},
        {"debit side", [](Filter &f) { f.side = 1; }, {1, 3, 6}, ""},
        {"credit side", [](Filter &f) { f.side = 2; }, {2, 5}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Filter f = account5();
        c.set(f);
        // baseWhere writes to its argument, so the text is built from a copy and listed gets the
        // filter exactly as the case set it.
        Filter copy = f;
        const QString where = report_wizard::baseWhere(copy);
        if (*c.condition)
            EXPECT_TRUE(where.contains(QString::fromUtf8(c.condition))) << where.toStdString();
        EXPECT_EQ(listed(f), c.ids);
    }
    Filter reversed = account5();
    reversed.dated = true;
    std::swap(reversed.start, reversed.end);
    // The returned text is not needed here; what is tested is the change made to the filter
    // itself.
    report_wizard::baseWhere(reversed);
    EXPECT_EQ(reversed.start, QDate(2026, 3, 1));  // the pickers show the swap
}

TEST_F(ReportWizard, SubtotalsCoverTheFilterWithoutTheSide)
{
    Filter f = account5();
    f.dated = true;
    // The side is set to debit, yet credits are still expected, because only listWhere would apply
    // it. Debit is movement 3 with 12.5, credit is 30 + 40 = 70 from movements 2 and 5, and the
    // balance is -57.5, or -575000 raw.
    f.side = 1;
    const std::optional<report_wizard::Sums> s = report_wizard::subtotals(report_wizard::baseWhere(f));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->debit, Money::fromRaw(125000));
    EXPECT_EQ(s->credit, Money::fromWhole(70));
    EXPECT_EQ(s->balance(), Money::fromRaw(-575000));
}

TEST_F(ReportWizard, PreviousBalanceAndTitleByTheDateCondition)
{
    // The day is the first one the list covers, and the balance sums what lies before it. Between
    // starts on 1 March, so only the 100 of February counts. Greater than 1 March starts on the
    // 2nd, so both movements of the 1st are carried in as well: debit 100 + 12.5, credit 30.
    struct Case {
        DateOp op;
        QDate day;
        Money debit, credit;
        const char *title;
    } const cases[] = {
        {DateOp::Between, QDate(2026, 3, 1), Money::fromWhole(100), Money(),
         "CARİ HAREKET LİSTESİ ( 01.03.2026 - 31.03.2026 )"},
        {DateOp::Greater, QDate(2026, 3, 2), Money::fromRaw(1125000), Money::fromWhole(30),
         "CARİ HAREKET LİSTESİ ( >   01.03.2026 )"},
    };
    for (const Case &c : cases) {
        Filter f = account5();
        f.dated = true;
        f.dateOp = c.op;
        const QDate day = report_wizard::previousBalanceDay(c.op, f.start);
        EXPECT_EQ(day, c.day);
        const std::optional<report_wizard::Sums> s = report_wizard::previousBalance(5, 1, day);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->debit, c.debit);
        EXPECT_EQ(s->credit, c.credit);
        EXPECT_EQ(report_wizard::reportTitle(f), QString::fromUtf8(c.title));
    }
    // A list bounded only from above reaches back to the account's first movement, so there is no
    // earlier balance to carry in.
    EXPECT_FALSE(report_wizard::previousBalanceAllowed(DateOp::Less));
    EXPECT_FALSE(report_wizard::previousBalanceAllowed(DateOp::LessOrEqual));
    EXPECT_TRUE(report_wizard::previousBalanceAllowed(DateOp::Equal));
    EXPECT_EQ(report_wizard::reportTitle(account5()), "CARİ HAREKET LİSTESİ");
}
