// The account browser's statements on a real company, judged by the rows
// they list: the WHERE forms, each filter and criterion, the stored order,
// the balances against GetCariBakiye, the footer over movements only, the
// favourites flag, the balance-state lists, the debit/credit/balance sheet,
// the SMS rows and the movement report's statement.
#include "accounts/account_browser.h"
#include "accounts/accounts.h"
#include "accounts/statement.h"
#include "core/balances.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/dataset.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "support/data_module_fixture.h"

namespace {

using account_browser::Filters;

struct AccountBrowser : DataModuleFixture {
    AccountBrowser() { registerSubsystem = registerAccounts; }

    static void card(int rcn, const char *code, const char *title, int group = 1, int state = 0, bool fvr = false,
                     const char *gsm = "", const char *contact = "")
    {
        exec(QStringLiteral("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, MGRP_ID, KART_DRM, FVR, GSM, IADI_SOYADI, "
                            "IL) VALUES (%1, '%2', '%3', %4, %5, %6, '%7', '%8', 'İzmir')")
                 .arg(rcn)
                 .arg(QString::fromUtf8(code), QString::fromUtf8(title).replace(u'\'', QStringLiteral("''")))
                 .arg(group)
                 .arg(state)
                 .arg(fvr ? 1 : 0)
                 .arg(QLatin1String(gsm), QString::fromUtf8(contact)));
    }
    static void movement(int id, int account, int side, const char *amount, int currency = 1, int kind = 14,
                         const char *date = "2026-03-01")
    {
        exec(QStringLiteral("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID) "
                            "VALUES (%1, %2, '%3', %4, %5, %6, %7)")
                 .arg(id)
                 .arg(account)
                 .arg(QLatin1String(date))
                 .arg(kind)
                 .arg(side)
                 .arg(QLatin1String(amount))
                 .arg(currency));
    }
    static void cheque(int ref, int account, int side, const char *amount, int currency = 1,
                       int kind = kIslemGrubuCekMusteri)
    {
        exec(QStringLiteral("INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, PTID, "
                            "HAREKET_CINSI, HAREKET_TURU, CRID) VALUES (%1, 1, '2026-04-01', %2, %3, %4, %5, %6)")
                 .arg(ref)
                 .arg(QLatin1String(amount))
                 .arg(currency)
                 .arg(kind)
                 .arg(side)
                 .arg(account));
    }
    static QStringList codes(db::Dataset &list)
    {
        QStringList out;
        for (int r = 0; r < list.count(); ++r)
            out << list.value(r, "CARIKODU").toString();
        return out;
    }
    QStringList listed(const Filters &f, const QString &order = account_browser::defaultOrder())
    {
        db::Dataset &list = ds("CKSOR");
        EXPECT_TRUE(account_browser::openList(list, account_browser::whereLine(f), order));
        return codes(list);
    }

    // A1 debtor in TL, creditor in USD; A2 a title with an apostrophe, out of
    // use, group 2; A3 owed only through a customer cheque in EUR; A4 with
    // balances 0, -5, 0; A5 Turkish capitals, favourite.
    void books()
    {
        card(1, "A1", "ALFA", 1, 0, false, "0532 1", "Ali Veli");
        card(2, "A2", "ab'c", 2, 1);
        card(3, "A3", "abcd", 2, 0, false, "0533 3", "Ayşe");
        card(4, "A4", "BORA", 1, 0);
        card(5, "A5", "İŞÇİ KOOP", 1, 0, true);
        movement(1, 1, 1, "150");
        movement(2, 1, 2, "50");
        movement(3, 1, 2, "20", 3);
        movement(4, 1, 3, "999");  // due-dated: neither listed balance nor footer
        movement(5, 4, 2, "5", 2);
        cheque(1, 3, 1, "7.5", 2);
        cheque(2, 3, 1, "99", 2, 18);  // not a cheque: nowhere
    }
};

} // namespace

// The WHERE line is built exactly in the forms of the list; the search
// text keeps every character and its case.
TEST_F(AccountBrowser, WhereLineForms)
{
    const auto f = [](int state, int group, const char *column, int criterion, const char *text, bool fav) {
        return Filters{state, group, QLatin1String(column), criterion, QString::fromUtf8(text), fav};
    };
    const struct {
        Filters filters;
        const char *where;
    } cases[] = {
        {f(2, 0, "UNVANI", 2, "", false), ""},
        {f(0, 0, "UNVANI", 2, "", false), "Where cari_ustblg.KART_DRM = 0"},
        {f(1, 5, "UNVANI", 2, "", false), "Where (cari_ustblg.KART_DRM = 1) AND (cari_ustblg.MGRP_ID = 5)"},
        {f(2, 7, "UNVANI", 2, "", false), "Where cari_ustblg.MGRP_ID = 7"},
        {f(2, 0, "UNVANI", 2, "", true), "Where cari_ustblg.FVR = 1"},
        {f(0, 0, "UNVANI", 2, "", true), "Where cari_ustblg.KART_DRM = 0 AND (cari_ustblg.FVR = 1)"},
        {f(2, 0, "UNVANI", 3, "ab'c", false), "Where UNVANI = 'ab''c'"},
        {f(2, 0, "cari_ustblg.CARIKODU", 2, "AB", false), "Where cari_ustblg.CARIKODU LIKE 'AB%' ESCAPE '\\'"},
        {f(2, 3, "cari_ustblg.IL", 1, "zm_", false),
         "Where cari_ustblg.MGRP_ID = 3 AND cari_ustblg.IL LIKE '%zm\\_%' ESCAPE '\\'"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(account_browser::whereLine(c.filters), QString::fromUtf8(c.where)) << c.where;
}

TEST_F(AccountBrowser, FiltersAndCriteriaListTheirCards)
{
    books();
    const auto f = [](int state, int group, const char *column, int criterion, const char *text, bool fav) {
        return Filters{state, group, QLatin1String(column), criterion, QString::fromUtf8(text), fav};
    };
    const struct {
        Filters filters;
        QStringList codes;
    } cases[] = {
        {f(2, 0, "UNVANI", 2, "", false), {"A1", "A2", "A3", "A4", "A5"}},
        {f(0, 0, "UNVANI", 2, "", false), {"A1", "A3", "A4", "A5"}},
        {f(1, 2, "UNVANI", 2, "", false), {"A2"}},
        {f(2, 2, "UNVANI", 2, "", false), {"A2", "A3"}},
        {f(2, 0, "UNVANI", 2, "", true), {"A5"}},
        {f(2, 0, "UNVANI", 3, "ab'c", false), {"A2"}},        // the apostrophe is searched as typed
        {f(2, 0, "UNVANI", 2, "ab'", false), {"A2"}},
        {f(2, 0, "UNVANI", 3, "abcd", false), {"A3"}},
        {f(2, 0, "UNVANI", 2, "AB", false), {"A2", "A3"}},    // the engine's LIKE folds case
        {f(2, 0, "UNVANI", 2, "işçi", false), {"A5"}},        // Turkish case too
        {f(2, 0, "UNVANI", 1, "OR", false), {"A4"}},
        {f(2, 0, "cari_ustblg.IADI_SOYADI", 2, "Ay", false), {"A3"}},
        {f(2, 0, "cari_ustblg.IL", 3, "izmir", false), {}},  // equals is exact
        {f(0, 1, "UNVANI", 2, "b", true), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(listed(c.filters), c.codes) << account_browser::whereLine(c.filters).toStdString();
    EXPECT_EQ(account_browser::cardCount(), 5);
}

// The balance columns equal GetCariBakiye (cheque items included); the
// footer sums the listed accounts' movements of sides 1 and 2 only.
TEST_F(AccountBrowser, BalancesAndFooter)
{
    books();
    db::Dataset &list = ds("CKSOR");
    ASSERT_TRUE(account_browser::openList(list, QString(), account_browser::defaultOrder()));
    for (int r = 0; r < list.count(); ++r)
        for (int c = 1; c <= 3; ++c) {
            const std::optional<Money> b = GetCariBakiye(list.value(r, "RCN").toInt(), qint16(c));
            ASSERT_TRUE(b);
            EXPECT_EQ(Money::fromDouble(list.value(r, "CBAKIYE" + QString::number(c)).toDouble()), *b) << r << c;
        }
    EXPECT_EQ(list.value(2, "CBAKIYE2").toDouble(), 7.5);  // A3: the cheque

    const struct {
        const char *where;
        int pt;
        double borc, alacak;
    } cases[] = {
        {"", 1, 150, 50},
        {"", 3, 0, 20},
        {"", 2, 0, 5},
        {"Where cari_ustblg.RCN = 3", 2, 0, 0},  // the cheque-only card: the footer stays 0
        {"Where cari_ustblg.MGRP_ID = 1 AND (cari_ustblg.FVR = 1)", 1, 0, 0},
    };
    for (const auto &c : cases) {
        const std::optional<account_browser::Totals> t =
            account_browser::footerTotals(QLatin1String(c.where), c.pt);
        ASSERT_TRUE(t) << c.where;
        EXPECT_EQ(t->borc, Money::fromDouble(c.borc)) << c.where << c.pt;
        EXPECT_EQ(t->alacak, Money::fromDouble(c.alacak)) << c.where << c.pt;
    }
}

// Only "Order By" + a listed column + ASC/DESC reaches SQL; the stored
// value goes through the same check, both ways.
TEST_F(AccountBrowser, OrderIsAListedColumnOrTheDefault)
{
    const struct {
        const char *stored, *used;
    } cases[] = {
        {"Order By CARIKODU ASC", "Order By CARIKODU ASC"},
        {"order by unvani desc", "Order By UNVANI DESC"},
        {"Order By CBAKIYE1 ASC", "Order By CARIKODU ASC"},
        {"Order By UNVANI", "Order By CARIKODU ASC"},
        {"Order By RCN; DROP TABLE cari_ustblg", "Order By CARIKODU ASC"},
        {"Order By (SELECT 1) ASC", "Order By CARIKODU ASC"},
        {"", "Order By CARIKODU ASC"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(account_browser::checkedOrder(QLatin1String(c.stored)), QLatin1String(c.used)) << c.stored;

    IniFile(AppDir + QLatin1String(Settings::kSettingsFile))
        .writeString("cari_sorguf", "orderBy", "Order By UNVANI; DELETE FROM cari_ustblg");
    EXPECT_EQ(account_browser::storedOrder(), "Order By CARIKODU ASC");
    account_browser::storeOrder("Order By UNVANI DESC");
    EXPECT_EQ(account_browser::storedOrder(), "Order By UNVANI DESC");

    EXPECT_TRUE(account_browser::titleOrder("CBAKIYE1", false).isEmpty());
    EXPECT_EQ(account_browser::titleOrder("UNVANI", true), "Order By UNVANI DESC");
    books();
    EXPECT_EQ(listed({}, account_browser::titleOrder("UNVANI", true)), QStringList({"A5", "A3", "A2", "A4", "A1"}));
}

TEST_F(AccountBrowser, FavouritesFlagOnAndOff)
{
    books();
    EXPECT_EQ(account_browser::isFavourite(1), false);
    ASSERT_TRUE(account_browser::setFavourite(1, true));
    EXPECT_EQ(account_browser::isFavourite(1), true);
    Filters f;
    f.favourites = true;
    EXPECT_EQ(listed(f), QStringList({"A1", "A5"}));
    ASSERT_TRUE(account_browser::setFavourite(5, false));
    EXPECT_EQ(listed(f), QStringList({"A1"}));
}

// A card is chosen by the same balances as the list shows; the listed
// cards only; the 0 / -5 / 0 card is a creditor and open, nothing else.
TEST_F(AccountBrowser, BalanceStateListsOfTheListedCards)
{
    books();
    const struct {
        qint16 kind;
        const char *where;
        QStringList codes;
    } cases[] = {
        {balance_list::Debtors, "", {"A1", "A3"}},
        {balance_list::Creditors, "", {"A1", "A4"}},
        {balance_list::Open, "", {"A1", "A3", "A4"}},
        {balance_list::Closed, "", {"A2", "A5"}},
        {balance_list::Open, "Where cari_ustblg.MGRP_ID = 1", {"A1", "A4"}},
        {balance_list::Closed, "Where cari_ustblg.FVR = 1", {"A5"}},
    };
    for (const auto &c : cases) {
        balance_list::Totals totals;
        ASSERT_TRUE(account_browser::fillBalanceStates(QLatin1String(c.where), c.kind, totals));
        db::Dataset &table = ds("CaribaLst");
        ASSERT_TRUE(table.open());
        EXPECT_EQ(codes(table), c.codes) << c.kind << c.where;
        table.close();
    }
}

// Every listed card, zeros included, in the list's order, with the risk of
// its cheque items.
TEST_F(AccountBrowser, DebitCreditBalanceSheetHoldsEveryListedCard)
{
    books();
    const std::optional<qint64> rows = account_browser::fillBalanceSheet(QString(), "Order By UNVANI DESC", 2);
    ASSERT_EQ(rows, 5);
    db::Dataset &table = ds("Caribablist");
    ASSERT_TRUE(table.open());
    EXPECT_EQ(codes(table), QStringList({"A5", "A3", "A2", "A4", "A1"}));
    EXPECT_EQ(table.value(3, "BAKIYE").toDouble(), -5);
    EXPECT_EQ(table.value(3, "ALACAK").toDouble(), 5);
    EXPECT_EQ(table.value(1, "BORC").toDouble(), 7.5);
    EXPECT_EQ(table.value(1, "RISK").toDouble(), 7.5);
    EXPECT_EQ(table.value(0, "BAKIYE").toDouble(), 0);
    table.close();

    ASSERT_EQ(account_browser::fillBalanceSheet("Where cari_ustblg.KART_DRM = 1", "", 1), 1);
}

// The contact is the name and the row's balance of the chosen currency the
// amount (cheques included); a card without GSM is skipped by the writer.
TEST_F(AccountBrowser, SmsRowsCarryContactAndBalance)
{
    books();
    db::Dataset &list = ds("CKSOR");
    ASSERT_TRUE(account_browser::openList(list, QString(), account_browser::defaultOrder()));
    const QList<sms_handoff::Row> rows = account_browser::smsRows(list, 2);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].name, "Ali Veli");
    EXPECT_EQ(rows[0].gsm, "0532 1");
    EXPECT_EQ(rows[2].name, "Ayşe");
    EXPECT_EQ(rows[2].amount, Money::fromDouble(7.5));
    EXPECT_EQ(rows[3].amount, Money::fromDouble(-5));
}

// An account whose debits sum past 64 bits (1,900 near the top of the
// range) shows "Tutar çok büyük" in its own cell of every list and sum;
// the accounts after it keep their figures, one past 2^53 ten-thousandths
// (A4, 900.000.000.000.000,99 of credits) to the kuruş, its statement runs
// to its end with exact balances until the sum passes, and nothing is
// said. A balance past 64 bits is a debtor's or a creditor's by the side
// past 64 bits, neither with both sides past (A6, in USD), open in any case.
TEST_F(AccountBrowser, AnAccountPast64BitsSaysSoInItsOwnCell)
{
    const char *const titles[] = {"ALFA", "BETA", "GAMA", "DELTA", "EPSİLON", "ZETA"};
    for (int a = 1; a <= 6; ++a)
        card(a, QStringLiteral("A%1").arg(a).toUtf8().constData(), titles[a - 1]);
    // rows of amount on side of account in currency, ids from first.
    const auto many = [](int first, int rows, int account, int side, int currency) {
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, "
                            "PTID) SELECT %2 + i, %3, date('2020-01-01', '+' || i || ' days'), 14, %4, "
                            "499999999999.99, %5 FROM n")
                 .arg(rows)
                 .arg(first)
                 .arg(account)
                 .arg(side)
                 .arg(currency));
    };
    many(0, 1900, 2, 1, 1);
    many(10000, 1800, 4, 2, 1);
    many(20000, 1900, 5, 2, 2);
    many(30000, 1845, 6, 1, 3);
    many(40000, 3690, 6, 2, 3);
    movement(5001, 1, 1, "7");
    movement(5002, 3, 2, "12.5");
    movement(5003, 4, 2, "18.99");
    ScriptedPrompts prompts;
    const QString tooLarge = QStringLiteral("Tutar çok büyük");
    const QStringList codes6 = {"A1", "A2", "A3", "A4", "A5", "A6"};
    const QStringList shown = {QStringLiteral("7,00"),    tooLarge, QStringLiteral("-12,50"),
                               QStringLiteral("-900.000.000.000.000,99"), QStringLiteral("0,00"),
                               QStringLiteral("0,00")};
    balance_list::Totals states;
    const struct {
        const char *list, *field;
        std::function<bool(db::Dataset &)> open;
    } cases[] = {
        {"CKSOR", "CBAKIYE1",
         [](db::Dataset &l) { return account_browser::openList(l, {}, account_browser::defaultOrder()); }},
        {"CaribaLst", "TL_BAKIYE",
         [&](db::Dataset &l) {
             return account_browser::fillBalanceStates({}, balance_list::Open, states)
                    && balance_list::applyFilter(l, 2, {}, {});
         }},
        {"Caribablist", "BAKIYE",
         [](db::Dataset &l) {
             return account_browser::fillBalanceSheet({}, account_browser::defaultOrder(), 1) == 6 && l.open();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        db::Dataset &list = ds(QLatin1String(c.list));
        ASSERT_TRUE(c.open(list));
        ASSERT_EQ(codes(list), codes6);
        for (int r = 0; r < 6; ++r)
            EXPECT_EQ(list.displayText(r, QLatin1String(c.field)), shown[r]) << r;
        EXPECT_TRUE(std::isnan(list.value(1, QLatin1String(c.field)).toDouble()));
        list.close();
    }
    const Money credits = Money::fromRaw(9'000'000'000'000'134'900LL);  // 900.000.000.000.013,49
    EXPECT_FALSE(states.borc[0].isFigure());
    EXPECT_EQ(states.alacak[0], credits);

    const std::optional<account_browser::Totals> footer = account_browser::footerTotals({}, 1);
    ASSERT_TRUE(footer);
    EXPECT_FALSE(footer->borc.isFigure());
    EXPECT_EQ(footer->alacak, credits);

    const struct {
        qint16 kind;
        QStringList codes;
    } kinds[] = {
        {balance_list::Debtors, {"A1", "A2"}},
        {balance_list::Creditors, {"A3", "A4", "A5"}},
        {balance_list::Open, codes6},
        {balance_list::Closed, {}},
    };
    for (const auto &k : kinds) {
        balance_list::Totals totals;
        ASSERT_TRUE(account_browser::fillBalanceStates({}, k.kind, totals));
        db::Dataset &list = ds("CaribaLst");
        ASSERT_TRUE(balance_list::applyFilter(list, 2, {}, {}));
        EXPECT_EQ(codes(list), k.codes) << k.kind;
        list.close();
    }

    db::Dataset &movements = ds("SQL_CaHa");
    ASSERT_TRUE(statement::openList(movements, statement::accountWhere(2)));
    ASSERT_EQ(movements.count(), 1900);
    EXPECT_EQ(movements.displayText(1843, "BAKIYE1"), formatCurr("#,###0.00", 1844 * 4'999'999'999'999'900LL));
    for (int r : {1844, 1899})
        EXPECT_EQ(movements.displayText(r, "BAKIYE1"), tooLarge) << r;
    movements.close();
    EXPECT_TRUE(prompts.texts().isEmpty());
}

// The movement report lists a movement whose kind or currency has no row,
// by date and then id.
TEST_F(AccountBrowser, MovementReportStatementLeftJoinsAndOrders)
{
    books();
    movement(20, 1, 1, "1", 1, 999, "2026-01-05");
    movement(12, 1, 2, "2", 9, 14, "2026-01-05");
    movement(11, 1, 1, "3", 1, 14, "2026-02-01");
    db::Dataset &rcaha = ds("RCAHA");
    ASSERT_TRUE(account_browser::openAccountMovements(rcaha, 1));
    QList<qint64> ids;
    for (int r = 0; r < rcaha.count(); ++r)
        ids << rcaha.value(r, "ID").toLongLong();
    EXPECT_EQ(ids, QList<qint64>({12, 20, 11, 1, 2, 3, 4}));
    EXPECT_EQ(rcaha.value(0, "ALACAK").toDouble(), 2);
    rcaha.close();
}
