// The recorded movements' list on a real company: the WHERE line of each
// combination of filters, the ordering of a clicked title, and the totals,
// which sum the debits and credits of exactly the rows listed.
#include "accounts/accounts.h"
#include "accounts/recorded_movements.h"
#include "accounts/statement_reports.h"
#include "core/currency_format.h"
#include "platform/db/session.h"
#include "platform/numbermask.h"
#include "platform/report/report.h"
#include "support/data_module_fixture.h"
#include "support/query_plan.h"

#include <QSqlQuery>

namespace {

using recorded_movements::Filters;

// Runs the movement list SQL_CCH and the totals over seven fixed movements, using the WHERE line
// that recorded_movements::whereLine builds from a Filters value. The same line goes to the list,
// to the totals and to the printed reports, so the figures can be checked against the rows listed.
// Ordering is tested apart from filtering, and the last test reads the query plan for a date
// range.
struct RecordedMovements : DataModuleFixture {
    RecordedMovements() { registerSubsystem = registerAccounts; }
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        // Account 1 (state 0, group 1) owns movements 1, 2, 4 and 7, and account 2 (state 1, group
        // 2) owns 3, 5 and 6. The expected ids and sums of the tests below are worked out from
        // these rows, so a changed amount, side or currency moves them.
        exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM, MGRP_ID) VALUES "
             "(1, 'A1', 'Alfa', 0, 1), (2, 'B1', 'Beta', 1, 2)");
        // 4 is of a side other than B/A; 5 of an operation group that does
        // not exist, 6 of a currency that does not.
        exec("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID, EVRAK_NO) "
             "VALUES (1, 1, '2026-03-01', 14, 1, 100, 1, 'E2'), (2, 1, '2026-03-05', 8, 2, 30.25, 1, 'E1'), "
             "(3, 2, '2026-03-06', 14, 1, 7, 1, 'E3'), (4, 1, '2026-03-06', 17, 3, 50, 1, 'E4'), "
             "(5, 2, '2026-03-07', 999, 2, 5, 1, 'E5'), (6, 2, '2026-03-07', 14, 1, 9, 9, 'E6'), "
             "(7, 1, '2026-03-07', 14, 1, 11, 2, 'E7')");
    }
    // Ordering by ID lets the result be compared as a plain list. A failed open is reported with
    // EXPECT_TRUE because gtest's ASSERT macros cannot be used in a function that returns a value.
    QList<int> listed(const Filters &f)
    {
        db::Dataset &list = ds("SQL_CCH");
        list.close();
        list.setWhere(recorded_movements::whereLine(f));
        list.setOrderBy(QStringLiteral("Order By Cari_hareketleri.ID"));
        EXPECT_TRUE(list.open());
        QList<int> ids;
        for (int r = 0; r < list.count(); ++r)
            ids << list.value(r, "ID").toInt();
        list.close();
        return ids;
    }
};

// Filters restricts by date unless told otherwise, so tests that are about another filter start
// from here.
Filters noDate()
{
    Filters f;
    f.byDate = false;
    return f;
}

} // namespace

TEST_F(RecordedMovements, TheWhereLineListsWhatItsFiltersSay)
{
    // Both ends count: 4 to 6 March drops movement 1 of the 1st and movements 5 to 7 of the 7th,
    // leaving 2, 3 and 4.
    Filters dates;
    dates.from = QDate(2026, 3, 4);
    dates.to = QDate(2026, 3, 6);
    Filters inUseGroup14 = noDate();
    // Zero is a real card state and not "no filter"; it keeps account 1, and operation group 14
    // then leaves movements 1 and 7.
    inUseGroup14.cardState = 0;
    inUseGroup14.operationGroup = 14;
    Filters fieldAndTemplate = noDate();
    fieldAndTemplate.group = 1;
    // The field and template filters are finished conditions in parentheses, which whereLine joins
    // to the rest with "and" unchanged.
    fieldAndTemplate.field = QStringLiteral("(Cari_hareketleri.EVRAK_NO LIKE 'E%')");
    fieldAndTemplate.templ = QStringLiteral("(cari_hareketleri.HAREKET_TURU = 1)");
    Filters byGroupName = noDate();
    // Movement 5 has kind 999, which has no group row. It can be found by a null GRUPADI only
    // while the list keeps movements that lack a group; an inner join would lose it.
    byGroupName.field = QStringLiteral("(Islem_gruplari.GRUPADI IS NULL)");
    const struct {
        const char *name;
        Filters filters;
        QString where;
        QList<int> ids;
    } cases[] = {
        {"dates", dates,
         "Where ((Cari_hareketleri.KTARIHI >= '2026-03-04') and (Cari_hareketleri.KTARIHI <= '2026-03-06'))",
         {2, 3, 4}},
        {"nothing", noDate(), "/*Where*/", {1, 2, 3, 4, 5, 6, 7}},
        {"state and operation group", inUseGroup14,
         "Where (Cari_ustblg.KART_DRM = 0) and (cari_hareketleri.HAREKET_CINSI = 14)", {1, 7}},
        {"group, field and template", fieldAndTemplate,
         "Where (Cari_ustblg.MGRP_ID = 1) and (Cari_hareketleri.EVRAK_NO LIKE 'E%') and "
         "(cari_hareketleri.HAREKET_TURU = 1)",
         {1, 7}},
        {"a group that is gone", byGroupName, "Where (Islem_gruplari.GRUPADI IS NULL)", {5}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(recorded_movements::whereLine(c.filters), c.where) << c.name;
        EXPECT_EQ(listed(c.filters), c.ids) << c.name;
    }
}

TEST_F(RecordedMovements, ATitleOrdersByItsColumn)
{
    // The debit and credit titles both sort by the side column HAREKET_TURU, and the currency
    // title by PTID. A name that is no known column yields an empty order instead of reaching the
    // statement.
    const struct {
        const char *field;
        bool ascending;
        const char *order;
    } cases[] = {
        {"BORC", true, "Order By Cari_hareketleri.HAREKET_TURU ASC"},
        {"ALACAK", false, "Order By Cari_hareketleri.HAREKET_TURU DESC"},
        {"PTVAL", true, "Order By Cari_hareketleri.PTID ASC"},
        {"GRUPADI", true, "Order By islem_gruplari.GRUPADI ASC"},
        {"UNVANI", false, "Order By Cari_ustblg.UNVANI DESC"},
        {"EVRAK_NO", true, "Order By Cari_hareketleri.EVRAK_NO ASC"},
        {"ID; DROP TABLE x", true, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(recorded_movements::orderBy(QLatin1String(c.field), c.ascending), QLatin1String(c.order))
            << c.field;
    db::Dataset &list = ds("SQL_CCH");
    list.setWhere("/*Where*/");
    // Document numbers run from E1 to E7, one for each movement, so descending order puts E7 in
    // row 0 and E1 in row 6.
    list.setOrderBy(recorded_movements::orderBy("EVRAK_NO", false));
    ASSERT_TRUE(list.open());
    EXPECT_EQ(list.value(0, "EVRAK_NO").toString(), "E7");
    EXPECT_EQ(list.value(6, "EVRAK_NO").toString(), "E1");
}

TEST_F(RecordedMovements, TheTotalsSumTheListedDebitsAndCreditsOfOneCurrency)
{
    const auto totals = [](const Filters &f, int ptid) {
        return *recorded_movements::totals(recorded_movements::whereLine(f), ptid);
    };
    // Side 3 (50) is listed but summed in neither; the row without an
    // operation group is summed as it is listed.
    recorded_movements::Totals all = totals(noDate(), 1);
    // Debits in currency 1 are movements 1 and 3, 100 + 7; movements 6 and 7 are in other
    // currencies. Credits are 30.25 + 5 = 35.25, which is 352500 raw, as a raw unit is a
    // ten-thousandth. The balance is 71.75.
    EXPECT_EQ(all.borc, Money::fromWhole(107));
    EXPECT_EQ(all.alacak, Money::fromRaw(352500));
    EXPECT_EQ(all.bakiye(), Money::fromRaw(717500));
    EXPECT_EQ(totals(noDate(), 2).borc, Money::fromWhole(11));
    Filters debits = noDate();
    debits.templ = QStringLiteral("(cari_hareketleri.HAREKET_TURU = 1)");
    // State 1 leaves account 2, whose only debit in currency 1 is movement 3 with 7.
    debits.cardState = 1;
    EXPECT_EQ(totals(debits, 1).borc, Money::fromWhole(7));
    EXPECT_EQ(totals(debits, 1).alacak, Money());
    // No movement falls on this day, and the sum over no rows has to come back as zero.
    Filters none;
    none.from = none.to = QDate(2020, 1, 1);
    EXPECT_EQ(totals(none, 1).borc, Money());
}

TEST_F(RecordedMovements, TheReportsCarryTheListedTotalsOfEveryCurrency)
{
    Filters debits = noDate();
    debits.templ = QStringLiteral("(cari_hareketleri.HAREKET_TURU = 1)");
    // Expected captions go through the same mask as amounts in the report, so the comparison is
    // about the figures and not about how they are formatted.
    const auto tl = [](const Money &m) { return formatCurr(TLDispMask, m.raw()); };
    for (const char *name : {"rpt_hareketler1", "rpt_hareketler2"}) {
        const auto r = statement_reports::listedMovementsReport(QLatin1String(name),
                                                                recorded_movements::whereLine(debits));
        ASSERT_TRUE(r) << name;
        const auto caption = [&r](const char *label) {
            const auto *l = r->elementAs<report::Label>(QLatin1String(label));
            return l ? l->caption : QStringLiteral("<none>");
        };
        EXPECT_EQ(caption("BORC_TL"), tl(Money::fromWhole(107))) << name;
        EXPECT_EQ(caption("ALACAK_TL"), tl(Money())) << name;
        // Movement 7 is the only debit in currency 2, so the euro balance is 11, while dollars
        // have no rows and show a formatted zero.
        EXPECT_EQ(caption("BAKIYE_EUR"), tl(Money::fromWhole(11))) << name;
        EXPECT_EQ(caption("BORC_USD"), tl(Money())) << name;
    }
}

// The show's few days are read through the date index, not the whole book.
TEST_F(RecordedMovements, AFewDaysAreReadThroughTheDateIndex)
{
    Filters f;
    f.from = QDate(2026, 3, 5);
    f.to = QDate(2026, 3, 7);
    db::Dataset &list = ds("SQL_CCH");
    list.setWhere(recorded_movements::whereLine(f));
    // The plan is taken from the list's statement with its WHERE line already set; the list itself
    // is not opened.
    const std::optional<QString> plan = queryPlan(list.statement());
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->contains("IX_cari_hareketleri_tarih")) << plan->toStdString();
}
