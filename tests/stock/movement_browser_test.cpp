// The stock movement browser's conditions, totals and grouped reports, the
// filter builder's conditions, the critical-level list and the chart's
// points, each run against a small book of movements.
#include "stock_logic_fixture.h"

#include "core/data_modules.h"
#include "core/filter_criteria.h"
#include "core/globals.h"
#include "platform/db/statement.h"
#include "platform/numbermask.h"
#include "stock/critical_list.h"
#include "stock/movement_browser.h"
#include "stock/movement_filter.h"
#include "stock/stock_chart.h"

namespace {

// The footer's read of the list, run here.
bool readTotals(const db::Dataset &list, int direction, movement_browser::Totals &t)
{
    // totalsRead hands back a callable, which the second pair of parentheses runs at once. With no
    // value the caller's totals stay as they were and the function returns false.
    const std::optional<movement_browser::Totals> read = movement_browser::totalsRead(list, direction)();
    if (read)
        t = *read;
    return read.has_value();
}

using movement_browser::Filter;

// Two cards with movements and one without. Card 1 ends with 10 - 6 = 4 on hand and card 2 with 4
// - 2 = 2. The expected ids, sums and dates in the tests below are worked out from these rows, so
// a changed or added movement shifts many of them.
class Movements : public StockLogicTest {
protected:
    void SetUp() override
    {
        StockLogicTest::SetUp();
        ASSERT_TRUE(exec("INSERT INTO depolar (GRUPADI) VALUES ('DEPO2')"));
        card(1, "AB1", "VIDA", "ADET", 5, "BAĞLANTI");
        card(2, "AB2", "MANDAL", "ADET", 0, "HIRDAVAT");
        // CD1 gets no movement, so lists that start from movements leave it out, while the
        // critical list can still show it. The movement arguments below run: id, card, quantity
        // in, quantity out, amount, currency, warehouse, date.
        card(3, "CD1", "SOMUN", "KG", 3, "BAĞLANTI");
        // TL and EUR, both warehouses, in and out.
        movement(1, 1, 10, 0, 100, 1, 1, "2024-03-01");
        movement(2, 1, 0, 6, 90, 1, 1, "2024-03-05");
        movement(3, 2, 4, 0, 40, 2, 2, "2024-03-04");
        // The last movement by date, and the only issue in currency 2, which several filters below
        // single out.
        movement(4, 2, 0, 2, 30, 2, 1, "2024-03-10");
        // Has neither a quantity in nor out, so no direction filter lists it, yet it counts as a
        // row when the direction is open.
        movement(5, 1, 0, 0, 0, 1, 2, "2024-02-28");
        // The apostrophe puts the quoting of typed text to the test; the next statement gives the
        // other movements a name without one.
        ASSERT_TRUE(exec("UPDATE stokhareketi SET ISLEMYAPILAN = 'O''NE' WHERE REFID = 3"));
        ASSERT_TRUE(exec("UPDATE stokhareketi SET ISLEMYAPILAN = 'ACME' WHERE REFID <> 3"));
    }

    db::Dataset &movementList() { return *tables->ds(QStringLiteral("HAREKET_SORGU")); }

    // The movement ids listed under the condition line.
    QList<int> listed(const QString &where, const QString &order = {})
    {
        db::Dataset &l = movementList();
        // Closed first, so that the open below runs the changed statement and not the earlier
        // rows.
        l.close();
        // Replaces the condition line of the stored statement, so the condition of an earlier call
        // is gone and does not add up with the new one. An order set by an earlier call is not
        // reset here.
        l.setSqlLine(8, where);
        if (!order.isEmpty())
            l.setOrderBy(order);
        QList<int> ids;
        // -1 is no movement id, so a statement that fails to open can't be taken for an empty
        // list.
        if (!l.open())
            return {-1};
        for (int r = 0; r < l.count(); ++r)
            ids << l.value(r, QStringLiteral("HARID")).toInt();
        // The list is left open under its condition, because the totals tests read from it right
        // after this call.
        return ids;
    }
};

TEST_F(Movements, ConditionsAreWrittenInOrderAndListTheirRows)
{
    const QString code = QStringLiteral("Anastokgirisi.STOK_KODU");
    const QString party = QStringLiteral("Stokhareketi.ISLEMYAPILAN");
    struct Case {
        Filter filter;
        QString line;
        QList<int> ids;
    };
    // Match 1 looks for the text anywhere, 2 at the start and 3 for equality; 0 drops the text
    // condition even when text is given. A typed percent sign is escaped, so "B%" finds nothing
    // instead of the codes with a B. With no condition the line is a single space and the rows
    // come in date order, from movement 5 on 28 February to movement 4 on 10 March.
    const Case cases[] = {
        {{}, QStringLiteral(" "), {5, 1, 3, 2, 4}},
        {{.column = code, .text = "AB", .match = 2, .currency = 1, .direction = 1},
         QStringLiteral("WHERE ( Anastokgirisi.STOK_KODU LIKE 'AB%' ESCAPE '\\') AND ( Stokhareketi.PTID = 1) AND "
                        "( Stokhareketi.GIREN <> 0 )"),
         {1}},
        {{.column = party, .text = "O'NE", .match = 3},
         QStringLiteral("WHERE ( Stokhareketi.ISLEMYAPILAN = 'O''NE')"), {3}},
        {{.column = party, .text = "'N", .match = 1},
         QStringLiteral("WHERE ( Stokhareketi.ISLEMYAPILAN LIKE '%''N%' ESCAPE '\\')"), {3}},
        {{.column = code, .text = "B%", .match = 1}, QStringLiteral("WHERE ( Anastokgirisi.STOK_KODU LIKE '%B\\%%' ESCAPE '\\')"), {}},
        {{.column = code, .text = "AB", .match = 0}, QStringLiteral(" "), {5, 1, 3, 2, 4}},
        {{.dated = true, .start = QDate(2024, 3, 4), .end = QDate(2024, 3, 5), .warehouse = 1, .direction = 2},
         QStringLiteral("WHERE ( Stokhareketi.TARIHI BETWEEN '2024-03-04' AND '2024-03-05') AND ( Stokhareketi.DEPO_ID = 1) "
                        "AND ( Stokhareketi.CIKAN <> 0 )"),
         {2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(movement_browser::whereLine(c.filter), c.line);
        // Running the line as well as comparing it catches a condition that reads as expected but
        // that the database refuses or understands differently.
        EXPECT_EQ(listed(c.line), c.ids);
    }
}

TEST_F(Movements, TitleOrderIsAlwaysAscending)
{
    EXPECT_EQ(movement_browser::titleOrder(QStringLiteral("TARIHI")), QStringLiteral("ORDER BY TARIHI ASC;"));
    // The amounts in rising order are 0, 30, 40, 90 and 100, which are movements 5, 4, 3, 2 and 1.
    EXPECT_EQ(listed(QStringLiteral(" "), movement_browser::titleOrder(QStringLiteral("TUTAR"))),
              (QList<int>{5, 4, 3, 2, 1}));
}

TEST_F(Movements, TotalsFollowTheFourCasesOverEveryCurrencyPassed)
{
    struct Case {
        Filter filter;
        double in, out;
        qint64 rows;
    };
    // The sums are of amounts, not quantities: 100 + 40 = 140 in and 90 + 30 = 120 out. Movement 5
    // adds nothing to them but makes the fifth row.
    const Case cases[] = {
        {{}, 140, 120, 5},                                                  // no condition: TL and EUR added
        {{.currency = 1}, 100, 90, 3},                                      // a condition, both directions
        {{.direction = 1}, 140, 0, 2},                                      // receipts only
        {{.direction = 2}, 0, 120, 2},                                      // issues only: negative balance
        {{.currency = 2, .warehouse = 1, .direction = 2}, 0, 30, 1},
    };
    for (const Case &c : cases) {
        const QString where = movement_browser::whereLine(c.filter);
        SCOPED_TRACE(where.toStdString());
        // Called for its effect and not its result: it puts the condition on the shared list and
        // opens it, and the totals are then read from that list.
        listed(where);
        movement_browser::Totals t;
        ASSERT_TRUE(readTotals(movementList(), c.filter.direction, t));
        EXPECT_EQ(t.in, Money::fromDouble(c.in));
        EXPECT_EQ(t.out, Money::fromDouble(c.out));
        EXPECT_EQ(t.balance(), Money::fromDouble(c.in - c.out));
        EXPECT_EQ(t.rows, c.rows);
    }
    // The last case left a narrower condition on the list, so it is set again to issues alone
    // before the status texts are checked.
    listed(movement_browser::whereLine({.direction = 2}));
    movement_browser::Totals t;
    ASSERT_TRUE(readTotals(movementList(), 2, t));
    // Formats the expected amounts with the program's own display format, so the check doesn't
    // depend on how separators are set.
    const auto shown = [](double v) { return formatCurr(DefaultDisplayFormat, Money::fromDouble(v).raw()); };
    EXPECT_EQ(movement_browser::statusTexts(t),
              (QStringList{" Kayıt Sayısı : 2", "Giriş Toplamı: " + shown(0), "Çıkış Toplamı: " + shown(120),
                           "Bakiye: " + shown(-120)}));
}

TEST_F(Movements, ABuilderConditionOnTheCurrencyWorksInTotalsAndGroupedReports)
{
    // The condition names Pt.PTVAL, a column of the joined currency table, so the totals and the
    // grouped report must know the alias Pt too, or their statements would fail.
    const QString where = QStringLiteral("WHERE ") + filter_criteria::criterion(1, QStringLiteral("Pt.PTVAL"), QStringLiteral("TL"));
    EXPECT_EQ(listed(where), (QList<int>{5, 1, 2}));
    movement_browser::Totals t;
    // Direction -1 sums both sides, here 100 in and 90 out for the three TL rows.
    ASSERT_TRUE(readTotals(movementList(), -1, t));
    EXPECT_EQ(t.in, Money::fromWhole(100));
    EXPECT_EQ(t.out, Money::fromWhole(90));
    EXPECT_EQ(t.rows, 3);

    db::Dataset &report = *tables->ds(QStringLiteral("HARRAP2"));
    ASSERT_TRUE(movement_browser::openGroupedReport(report, true, where));
    ASSERT_EQ(report.count(), 1);
    EXPECT_EQ(report.value(0, QStringLiteral("STOK_KODU")).toString(), QStringLiteral("AB1"));
    // Only card 1 has TL movements, so one row is left, with 10 - 6 = 4.
    EXPECT_DOUBLE_EQ(report.value(0, QStringLiteral("FARK")).toDouble(), 4);
    db::Dataset &byCard = *tables->ds(QStringLiteral("HARRAP1"));
    // The single space stands for no condition. Cards 1 and 2 come back; CD1 has no movement to
    // group.
    ASSERT_TRUE(movement_browser::openGroupedReport(byCard, false, QStringLiteral(" ")));
    ASSERT_EQ(byCard.count(), 2);
    EXPECT_EQ(byCard.value(1, QStringLiteral("STOK_KODU")).toString(), QStringLiteral("AB2"));
    EXPECT_DOUBLE_EQ(byCard.value(1, QStringLiteral("FARK")).toDouble(), 2);
}

TEST_F(Movements, OptionsAreKeptUnderTheirSection)
{
    // Nothing is stored yet, so the argument comes back as the currency index. The later read
    // passes 0 and still gets 1, because by then a stored value takes precedence.
    movement_browser::Options o = movement_browser::readOptions(1);
    EXPECT_EQ(o.currencyIndex, 1);
    EXPECT_EQ(o.match, 2);
    o.warehouseIndex = 2;
    o.dated = true;
    ASSERT_TRUE(movement_browser::writeOptions(o));
    // Must come after writeOptions, which stores a match as well and would overwrite the 7.
    ASSERT_TRUE(movement_browser::writeMatch(7));
    const movement_browser::Options back = movement_browser::readOptions(0);
    EXPECT_EQ(back.warehouseIndex, 2);
    EXPECT_TRUE(back.dated);
    EXPECT_EQ(back.currencyIndex, 1);
    EXPECT_EQ(back.match, 2);  // anything but 1..3 counts as 2
}

TEST_F(Movements, BuilderItemsReadAsWrittenAndRunAgainstTheBook)
{
    const QStringList &cols = movement_filter::fieldColumns();
    struct Case {
        int field;
        movement_filter::Row first, second;
        bool orJoin;
        QString item;
        QList<int> ids;
    };
    // A row is an operator number and the typed text; 0 means unused, so its "x" is dropped. A
    // typed 05.03.2024 becomes 2024-03-05 and 35,5 becomes 35.5. Two conditions get an outer pair
    // of parentheses, one does not. In the amount case movement 1 with 100 is listed, so the
    // comparison is by number: as text, "100" would sort before "35.5".
    const Case cases[] = {
        {1, {11, "VIDA"}, {7, "M"}, true,
         "((Anastokgirisi.CINSI LIKE '%VIDA%' ESCAPE '\\') OR (Anastokgirisi.CINSI LIKE 'M%' ESCAPE '\\'))",
         {5, 1, 3, 2, 4}},
        {14, {4, "05.03.2024"}, {}, false, "(Stokhareketi.TARIHI>='2024-03-05')", {2, 4}},
        {4, {1, "O'NE"}, {}, false, "(Stokhareketi.ISLEMYAPILAN='O''NE')", {3}},
        {13, {3, "35,5"}, {6, "100"}, false, "((Stokhareketi.TUTAR>'35.5') AND (Stokhareketi.TUTAR<='100'))", {1, 3, 2}},
        {0, {8, "AB"}, {12, "D"}, false,
         "(( NOT Anastokgirisi.STOK_KODU LIKE 'AB%' ESCAPE '\\') AND ( NOT Anastokgirisi.STOK_KODU LIKE '%D%' ESCAPE "
         "'\\'))",
         {}},
        // A typed "_" or "%" is itself: no code has one, and as wildcards
        // they matched every code.
        {0, {7, "A_"}, {11, "%"}, true,
         "((Anastokgirisi.STOK_KODU LIKE 'A\\_%' ESCAPE '\\') OR (Anastokgirisi.STOK_KODU LIKE '%\\%%' ESCAPE '\\'))",
         {}},
        {4, {11, "'"}, {}, false, "(Stokhareketi.ISLEMYAPILAN LIKE '%''%' ESCAPE '\\')", {3}},
        {8, {0, "x"}, {2, "TL"}, false, "(Pt.PTVAL<>'TL')", {3, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        QString message;
        const QString item = movement_filter::listItem(cols.at(c.field), c.first, c.second, c.orJoin, &message);
        EXPECT_EQ(item, c.item);
        // A good item must leave the message alone, since a filled one means a refusal, as
        // BuilderRefusesABadDateAndAnEmptyItem shows.
        EXPECT_TRUE(message.isEmpty());
        EXPECT_EQ(listed(QStringLiteral("WHERE ") + movement_filter::whereText({item})), c.ids);
    }
    EXPECT_EQ(movement_filter::whereText({"A", "B"}), QStringLiteral("A AND B"));
    // Order positions are one ahead of the column list: 1 is the first column, and 0 means no
    // order, written as a single space.
    EXPECT_EQ(movement_filter::orderText(1, cols), QStringLiteral("ORDER BY Anastokgirisi.STOK_KODU"));
    EXPECT_EQ(movement_filter::orderText(0, cols), QStringLiteral(" "));
}

// Movement 4 (MANDAL, ACME) matches the OR group alone: without the group's
// own parentheses it would be listed and summed beside O'NE's movement.
TEST_F(Movements, BuilderGroupsJoinedByAndListAndSumOnlyTheirRows)
{
    const QStringList &cols = movement_filter::fieldColumns();
    const auto item = [&cols](int field, movement_filter::Row first, movement_filter::Row second, bool orJoin) {
        // These items are all valid, so no message is wanted and a null pointer is passed for it.
        return movement_filter::listItem(cols.at(field), first, second, orJoin, nullptr);
    };
    const QString party = item(4, {1, "O'NE"}, {}, false);
    const QString vidaOrM = item(1, {11, "VIDA"}, {7, "M"}, true);
    const QString smallOrBig = item(13, {5, "35"}, {3, "95"}, true);
    struct Case {
        QStringList items;
        QList<int> ids;
        double in, out;
    };
    // In the third case the euro movements are 3 with 40 and 4 with 30, and just 30 is outside 35
    // to 95. Without the parentheses around the OR, movement 1 with 100 in TL would be listed too.
    // The swapped first pair shows that the order of the items makes no difference.
    const Case cases[] = {
        {{party, vidaOrM}, {3}, 40, 0},
        {{vidaOrM, party}, {3}, 40, 0},
        {{item(8, {1, "€"}, {}, false), smallOrBig}, {4}, 0, 30},
        {{smallOrBig, item(11, {3, "0,5"}, {}, false), vidaOrM}, {4}, 0, 30},
    };
    for (const Case &c : cases) {
        const QString where = movement_browser::builderWhere(movement_filter::whereText(c.items));
        SCOPED_TRACE(where.toStdString());
        EXPECT_EQ(listed(where), c.ids);
        movement_browser::Totals t;
        ASSERT_TRUE(readTotals(movementList(), -1, t));
        // The totals must count the same rows that the list shows, so the two can't be filtered
        // differently.
        EXPECT_EQ(t.rows, c.ids.size());
        EXPECT_EQ(t.in, Money::fromDouble(c.in));
        EXPECT_EQ(t.out, Money::fromDouble(c.out));
    }
}

TEST_F(Movements, BuilderRefusesABadDateAndAnEmptyItem)
{
    const QString date = movement_filter::fieldColumns().at(14);
    QString message;
    // Dates are taken as day.month.year alone, so even the form used inside the statement is
    // refused when typed.
    EXPECT_TRUE(movement_filter::listItem(date, {4, "2024-03-05"}, {}, false, &message).isEmpty());
    EXPECT_EQ(message, QStringLiteral("\r\nTarih formatınız geçersiz.\r\ngün.ay.yıl şeklinde giriniz."));
    // Cleared so that the next check can't pass or fail on the date message.
    message.clear();
    // Both rows have operator 0, so the valid date counts for nothing and there is no condition to
    // list.
    EXPECT_TRUE(movement_filter::listItem(date, {0, "05.03.2024"}, {0, ""}, false, &message).isEmpty());
    EXPECT_EQ(message, QStringLiteral(" \r\nSorgulama ölçütlerini ayarlayınız..."));
}

TEST_F(Movements, EveryValueListRunsAndNoneIsOfferedForNumbersAndDates)
{
    for (int position = 0; position < movement_filter::fieldColumns().size(); ++position) {
        SCOPED_TRACE(position);
        const QString sql = movement_filter::valueListStatement(position);
        // Positions from 10 on give an empty statement, meaning no list of values is offered; the
        // date column, for one, is at 14. The rest are run below, so a wrong table or column name
        // fails here.
        EXPECT_EQ(sql.isEmpty(), position >= 10);
        if (!sql.isEmpty())
            EXPECT_TRUE(db::Select(sql, {}, QStringLiteral("SQL_SUZGECX")));
    }
}

TEST_F(Movements, CriticalListComparesEachCardWithItsOwnLevel)
{
    db::Dataset &l = *tables->ds(QStringLiteral("KTIKLISTE"));
    // Applies the choice while the list is closed, opens it and closes it again, so that the next
    // choice starts from a closed list. "!" is no card code and marks a failed open.
    const auto codes = [&](const critical_list::Choice &c) {
        critical_list::applyChoice(l, c);
        QStringList out;
        if (!l.open())
            return QStringList{"!"};
        for (int r = 0; r < l.count(); ++r)
            out << l.value(r, QStringLiteral("STOK_KODU")).toString();
        l.close();
        return out;
    };
    EXPECT_EQ(codes({}), QStringList{"AB1"});  // 4 on hand at 5; 2 at 0 is not; CD1 has no sum
    EXPECT_EQ(codes({.order = 1, .criticalOnly = false}), (QStringList{"AB1", "AB2", "CD1"}));
    EXPECT_EQ(codes({.order = 2, .descending = true, .criticalOnly = false}), (QStringList{"AB1", "CD1", "AB2"}));
    // Movement 5 is enough to bring in AB1 here, although its quantities are zero; CD1 has nothing
    // in this warehouse and drops out.
    EXPECT_EQ(codes({.order = 0, .criticalOnly = false, .warehouse = 2}), (QStringList{"AB1", "AB2"}));
    EXPECT_EQ(codes({.order = 1, .criticalOnly = false, .currency = 2}), QStringList{"AB2"});
    critical_list::applyChoice(l, {.order = 1, .criticalOnly = false});
    ASSERT_TRUE(l.open());
    // Row 2 is CD1. Its remainder is NULL and not 0, and a comparison with NULL is never true, so
    // its level of 3 doesn't make it critical.
    EXPECT_TRUE(l.value(2, QStringLiteral("KALAN")).isNull());
    EXPECT_DOUBLE_EQ(l.value(0, QStringLiteral("KALAN")).toDouble(), 4);
    l.close();
}

TEST_F(Movements, ChartHasOnePointADayOverTheRangeWithTheDaysSums)
{
    // Gives 2 March a movement of card 2 only, so that day is empty in card 1's chart but not in
    // the chart over all cards.
    movement(6, 2, 1, 0, 10, 1, 1, "2024-03-02");
    movement(7, 1, 3, 0, 30, 1, 2, "2024-03-01");  // a second movement of the first day
    using D = stock_chart::Day;
    // A day built from its date alone stands for one without movements; the chart must still have
    // a point for it.
    const D none3{QDate(2024, 3, 3)};
    const struct {
        const char *what;
        stock_chart::Choice choice;
        QList<D> days;
    } cases[] = {
        {"one card, every date: its first to its last day",
         {.dated = false, .card = 1},
         {{QDate(2024, 3, 1), 13, 0}, {QDate(2024, 3, 2)}, none3, {QDate(2024, 3, 4)}, {QDate(2024, 3, 5), 0, 6}}},
        {"every card over the chosen days",
         {.start = QDate(2024, 3, 1), .end = QDate(2024, 3, 5)},
         {{QDate(2024, 3, 1), 13, 0}, {QDate(2024, 3, 2), 1, 0}, none3, {QDate(2024, 3, 4), 4, 0},
          {QDate(2024, 3, 5), 0, 6}}},
        {"chosen days without movements",
         {.start = QDate(2025, 1, 1), .end = QDate(2025, 1, 2)},
         {{QDate(2025, 1, 1)}, {QDate(2025, 1, 2)}}},
        {"a card without movements, every date", {.dated = false, .card = 3}, {}},
    };
    // Card 1's first day sums 10 + 3 = 13. Its range starts on 1 March although movement 5 is
    // dated 28 February, so a movement with no quantity doesn't stretch the range. A card without
    // movements has no first or last day, so read succeeds with no points, while chosen dates give
    // a point for each day even when empty.
    for (const auto &c : cases) {
        QList<D> days;
        ASSERT_TRUE(stock_chart::read(c.choice, days)) << c.what;
        EXPECT_EQ(days, c.days) << c.what;
    }
    // The text ends in "AND ", so it has to be followed by a further condition and can't stand
    // alone.
    EXPECT_EQ(stock_chart::conditionPrefix({.start = QDate(2024, 3, 1), .end = QDate(2024, 3, 5), .warehouse = 2,
                                            .currency = 1, .card = 7}),
              QStringLiteral("( TARIHI BETWEEN '2024-03-01' AND '2024-03-05') AND ( DEPO_ID = 2) AND ( PTID = 1) AND "
                             "( STOK_REFID = 7) AND "));
}

} // namespace
