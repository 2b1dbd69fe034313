// One account's statement on a real company: the list's statement with its
// running balance (every side but debit subtracts, kinds and currencies
// without a row listed too, right on any page read), its WHERE lines, the
// totals by currency, and the reverse-entry and closing tests.
#include "accounts/account_balance.h"
#include "accounts/accounts.h"
#include "accounts/statement.h"
#include "accounts/summary_report.h"
#include "support/data_module_fixture.h"

namespace {

struct Statement : DataModuleFixture {
    Statement() { registerSubsystem = registerAccounts; }

    // A movement of account 5 unless told.
    static void movement(qint64 id, const char *day, int side, const char *amount, int kind = 14, int currency = 1,
                         qint64 cash = 0, qint64 reversed = 0, qint64 group = 0, qint64 account = 5)
    {
        exec(QStringLiteral("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID, "
                            "KASA_ID, CAHAID, HAREKET_GRUP, ACIKLAMA) VALUES (%1, %2, '%3', %4, %5, %6, %7, %8, %9, "
                            "%10, 'h%1')")
                 .arg(id)
                 .arg(account)
                 .arg(QLatin1String(day))
                 .arg(kind)
                 .arg(side)
                 .arg(QLatin1String(amount))
                 .arg(currency)
                 .arg(cash)
                 .arg(reversed)
                 .arg(group));
    }
    QStringList listed(db::Dataset &list, const QStringList &fields)
    {
        QStringList rows;
        for (int r = 0; r < list.count(); ++r) {
            QStringList values;
            for (const QString &f : fields)
                values << list.displayText(r, f);
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }
};

} // namespace

TEST_F(Statement, ListsEveryMovementInDateOrderWithItsRunningBalance)
{
    // Entered out of order; 4 is due-dated, 3 has a kind and 6 a currency
    // without a row; 9 belongs to another account.
    movement(1, "2026-03-05", 2, "30.25");
    movement(2, "2026-03-01", 1, "100");
    movement(3, "2026-03-05", 1, "0.0001", 99);
    movement(4, "2026-03-02", 4, "20");
    movement(6, "2026-03-09", 1, "5", 14, 7);
    movement(9, "2026-03-01", 1, "1000", 14, 1, 0, 0, 0, 6);
    db::Dataset &list = ds("SQL_CaHa");
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(statement::openList(list, statement::accountWhere(5)));
        EXPECT_EQ(listed(list, {"ID", "GRUPADI", "BORC", "ALACAK", "BAKIYE1"}),
                  (QStringList{"2|NAKİT|100,00|0,00|100,00", "4|NAKİT|0,00|20,00|80,00", "1|NAKİT|0,00|30,25|49,75",
                               "3||0,00|0,00|49,75", "6|NAKİT|5,00|0,00|54,75"}));
        EXPECT_EQ(list.value(3, "BAKIYE1").toDouble(), 49.7501);
    }
    ASSERT_TRUE(statement::openList(list, statement::currencyWhere(5, 7)));
    EXPECT_EQ(listed(list, {"ID", "BAKIYE1"}), QStringList{"6|5,00"});
    ASSERT_TRUE(statement::openList(list, statement::narrowed(statement::accountWhere(5),
                                                              "(Cari_hareketleri.KTARIHI >= '2026-03-05')")));
    // The balance runs over the rows listed.
    EXPECT_EQ(listed(list, {"ID", "BAKIYE1"}), (QStringList{"1|-30,25", "3|-30,25", "6|-25,25"}));
    list.close();
}

TEST_F(Statement, TheRunningBalanceIsRightOnAnyPageRead)
{
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
         "INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID) "
         "SELECT i, 5, date('2020-01-01', '+' || (i / 3) || ' days'), 14, CASE i % 3 WHEN 0 THEN 2 ELSE 1 END, "
         "i, 1 FROM n");
    db::Dataset &list = ds("SQL_CaHa");
    ASSERT_TRUE(statement::openList(list, statement::accountWhere(5)));
    ASSERT_EQ(list.count(), 3000);
    const auto expected = [](int row) {
        // Row r is ID r + 1: debits add, every third id subtracts.
        qint64 sum = 0;
        for (int i = 1; i <= row + 1; ++i)
            sum += i % 3 == 0 ? -i : i;
        return double(sum);
    };
    for (int row : {2900, 10, 1500, 2999, 0})
        EXPECT_EQ(list.value(row, "BAKIYE1").toDouble(), expected(row)) << row;
    list.close();
}

// Ctrl+End reads the last pages from the end: the same rows, in the same
// places, with the same running balance as reading on to them, over days
// shared by many movements whose ids run against the days, and over a
// narrowed list.
TEST_F(Statement, TheLastPagesReadFromTheEndShowWhatReadingOnWould)
{
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2600) "
         "INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID, ACIKLAMA) "
         "SELECT (i * 7919) % 100003, 5, date('2020-01-01', '+' || (i % 9) || ' days'), 14, 1 + i % 4, "
         "(i % 1000) + 0.0003 * (i % 7), 1 + i % 2, 'h' || (i % 5) FROM n");
    db::Dataset &list = ds("SQL_CaHa");
    for (const QString &where : {statement::accountWhere(5),
                                 statement::narrowed(statement::currencyWhere(5, 1), "(Cari_hareketleri.ACIKLAMA <> 'h3')")}) {
        SCOPED_TRACE(where.toStdString());
        ASSERT_TRUE(statement::openList(list, where));
        const QStringList onward = listed(list, {"ID", "KTARIHI", "BORC", "ALACAK", "BAKIYE1"});
        ASSERT_GT(onward.size(), 1024);
        ASSERT_TRUE(statement::openList(list, where));
        const int rows = list.count();
        ASSERT_EQ(rows, onward.size());
        for (int r = rows - 1; r >= rows - 1024; --r)
            ASSERT_EQ(QStringList({list.displayText(r, "ID"), list.displayText(r, "KTARIHI"), list.displayText(r, "BORC"),
                                   list.displayText(r, "ALACAK"), list.displayText(r, "BAKIYE1")})
                          .join(QLatin1Char('|')),
                      onward[r])
                << r;
        EXPECT_EQ(list.value(rows - 1, "BAKIYE1").toDouble(),
                  scalar("SELECT SUM(CASE HAREKET_TURU WHEN 1 THEN 1 ELSE -1 END * CAST(ROUND(TUTAR * 10000) AS INTEGER)) "
                        "FROM cari_hareketleri " + where)
                          .toLongLong()
                      / 10000.0);
    }
    list.close();
}

TEST_F(Statement, TotalsInTheChosenCurrencyAndTheInfoBySign)
{
    movement(1, "2026-03-01", 1, "100");
    movement(2, "2026-03-02", 2, "30");
    movement(3, "2026-03-03", 4, "500");  // due-dated: no balance counts it
    const std::optional<statement::Totals> tl = statement::totals(5, 1);
    ASSERT_TRUE(tl);
    EXPECT_EQ(tl->borc, Money::fromWhole(100));
    EXPECT_EQ(tl->alacak, Money::fromWhole(30));
    EXPECT_EQ(tl->bakiye, Money::fromWhole(70));
    const std::optional<statement::Totals> eur = statement::totals(5, 2);
    ASSERT_TRUE(eur);
    EXPECT_EQ(eur->bakiye, Money());
    EXPECT_EQ(eur->borc, Money());
}

// The side of a balance is that of debit less credit; past 64 bits it is
// the side of the sum past them (its balance no figure, never below zero),
// and none with both past. The card's marker and the summary's read the
// same side.
TEST(BalanceSide, InfoAndMarkerBySideOfTheSumPast64Bits)
{
    const Money none = Money::outOfRange();
    const Money one = Money::fromRaw(1);
    const struct {
        Money debit, credit;
        const char *info, *marker;
    } cases[] = {
        {Money::fromWhole(2), Money::fromWhole(1), "Cari Hesap Borçlu", "-B-"},
        {Money(), one, "Cari Hesap Alacaklı", "-A-"},
        {one, one, "Cari Hesap Kapalı", "-K-"},
        {none, Money::fromWhole(5), "Cari Hesap Borçlu", "-B-"},
        {Money::fromWhole(5), none, "Cari Hesap Alacaklı", "-A-"},
        {none, none, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.marker);
        EXPECT_EQ(statement::balanceInfo(c.debit, c.credit), QString::fromUtf8(c.info));
        EXPECT_EQ(balanceMarker(c.debit, c.credit), QLatin1String(c.marker));
        EXPECT_EQ((summary_report::Row{{}, true, c.debit, c.credit}.mark()), QString(c.marker).remove('-'));
    }
}

TEST_F(Statement, ReversalProposesWhatTheCounterEntriesLeave)
{
    movement(1, "2026-03-01", 1, "100");
    movement(2, "2026-03-02", 2, "30", 14, 1, 0, 1);
    movement(3, "2026-03-03", 2, "20", 14, 1, 0, 1);
    movement(4, "2026-03-01", 2, "100");
    movement(5, "2026-03-02", 1, "100", 14, 1, 0, 4);
    movement(6, "2026-03-01", 3, "40");
    struct Case {
        qint64 id;
        int side;
        qint64 count;
        bool full;
        Money proposal;
    } const cases[] = {
        {1, 1, 2, false, Money::fromWhole(50)},
        {4, 2, 1, true, Money()},
        {6, 3, 0, false, Money()},
    };
    for (const Case &c : cases) {
        const std::optional<statement::Reversal> r = statement::reversal(c.id);
        ASSERT_TRUE(r) << c.id;
        EXPECT_EQ(r->side, c.side) << c.id;
        EXPECT_EQ(r->count, c.count) << c.id;
        EXPECT_EQ(r->fullyReversed(), c.full) << c.id;
        EXPECT_EQ(r->proposal(), c.proposal) << c.id;
    }
    db::Dataset &list = ds("SQL_CaHa");
    ASSERT_TRUE(statement::openList(list, statement::accountWhere(5)));
    EXPECT_EQ(list.value(statement::firstCounterEntryRow(list, 4), "ID").toInt(), 5);
    EXPECT_EQ(list.value(statement::firstCounterEntryRow(list, 1), "ID").toInt(), 2);
    EXPECT_EQ(statement::firstCounterEntryRow(list, 6), -1);
    list.close();
}

TEST_F(Statement, ClosingIsForDueDatedMovementsAndThoseWithoutACashRow)
{
    movement(1, "2026-03-01", 2, "10", 14, 1, 5);
    movement(2, "2026-03-01", 2, "10", 14, 1, 0);
    movement(3, "2026-03-01", 3, "10", 14, 1, 5);
    movement(4, "2026-03-01", 1, "10", 14, 1, 7);
    const std::pair<qint64, statement::Closable> cases[] = {
        {1, statement::Closable::No},  {2, statement::Closable::Yes},       {3, statement::Closable::Yes},
        {4, statement::Closable::No}, {99, statement::Closable::Unreadable},
    };
    for (const auto &[id, closable] : cases)
        EXPECT_EQ(statement::closable(id), closable) << id;
}
