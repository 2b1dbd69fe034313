// The current accounts' datasets of the global data module against a real
// company database: debit and credit of the movement lists, the export's
// and the list's balances, and the bank-branch check of the customers'
// bank data.
#include "accounts/accounts.h"
#include "core/balances.h"
#include "support/data_module_fixture.h"
#include "support/query_plan.h"

namespace {

struct AccountDatasets : DataModuleFixture {
    AccountDatasets() { registerSubsystem = registerAccounts; }
};

} // namespace

TEST_F(AccountDatasets, CustomersBankBranchMustBeGivenAndUnique)
{
    const BranchCase cases[] = {
        {"TMUS_BLG", "SUBESI", "Ziraat'in", "Merkez", true, "\r\nBanka tanımlı !"},
        {"TMUS_BLG", "SUBESI", "Ziraat'in", "Merkez", false, ""},
        {"TMUS_BLG", "SUBESI", "Halk", " ", true, "\r\nBanka adı ve şube bilgisi boş bırakılamaz !"},
    };
    for (const BranchCase &c : cases)
        expectBranchRule(c);
}

TEST_F(AccountDatasets, AccountMovementsSplitIntoDebitAndCredit)
{
    exec("INSERT INTO cari_hareketleri (ID, HAREKET_TURU, TUTAR) VALUES (1, 1, 100), (2, 2, 30),"
         " (3, 1, 5.5)");
    for (const char *name : {"SQL_CCH", "RCAHA"}) {
        db::Dataset &caha = ds(name);
        caha.setSql("SELECT ID, HAREKET_TURU, TUTAR FROM cari_hareketleri ORDER BY ID");
        ASSERT_TRUE(caha.open()) << name;
        const double borc[] = {100, 0, 5.5}, alacak[] = {0, 30, 0};
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(caha.value(r, "BORC").toDouble(), borc[r]) << name;
            EXPECT_EQ(caha.value(r, "ALACAK").toDouble(), alacak[r]) << name;
        }
        caha.close();
    }
}

// The export reads each account's TL balance from its movements and cheque
// items.
TEST_F(AccountDatasets, AccountBalancesOfTheExport)
{
    exec("INSERT INTO cari_hareketleri (ID, MRID, HAREKET_TURU, PTID, TUTAR) VALUES"
         " (1, 1, 1, 1, 50), (2, 1, 1, 3, 150), (3, 2, 2, 1, 20), (4, 2, 1, 2, 0.5)");
    exec("INSERT INTO Cari_taksitler (TAKSREF, CRID, HAREKET_TURU, PTID, HAREKET_CINSI, TAKSIT_TUTAR)"
         " VALUES (1, 1, 2, 1, 20, 10)");
    exec("CREATE TABLE t (RCN INTEGER)");
    exec("INSERT INTO t VALUES (1), (2), (3)");
    db::Dataset &ihrac = ds("CKEXPORT");
    ihrac.setSql("SELECT RCN FROM t ORDER BY RCN");
    ASSERT_TRUE(ihrac.open());
    const double borc[] = {40, 0, 0}, alacak[] = {0, 20, 0};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(ihrac.value(r, "TL_BORC").toDouble(), borc[r]) << r;
        EXPECT_EQ(ihrac.value(r, "TL_ALACAK").toDouble(), alacak[r]) << r;
    }
}

// The account list joins each account's three balances into its statement;
// they must be what GetCariBakiye gives for the same account.
TEST_F(AccountDatasets, AccountListBalancesComeFromItsStatement)
{
    exec("INSERT INTO cari_ustblg (RCN, CARIKODU) VALUES (1, 'A'), (2, 'B'), (3, 'C'), (4, 'D')");
    exec("INSERT INTO cari_hareketleri (ID, MRID, HAREKET_TURU, PTID, TUTAR) VALUES"
         " (1, 1, 1, 1, 50), (2, 1, 1, 3, 150), (3, 2, 2, 1, 20), (4, 2, 1, 2, 0.5),"
         " (5, 1, 2, 1, 0.1), (6, 1, 3, 1, 999), (7, 4, 1, 1, 1e9)");  // side 3 counts nowhere
    exec("INSERT INTO Cari_taksitler (TAKSREF, CRID, HAREKET_TURU, PTID, HAREKET_CINSI, TAKSIT_TUTAR) VALUES"
         " (1, 1, 2, 1, 20, 10), (2, 2, 1, 3, 4, 7.25),"
         " (3, 1, 1, 1, 5, 500)");  // not a cheque: no part of the balance
    db::Dataset &liste = ds("CKSOR");
    liste.setSqlLine(1, "WHERE RCN <> 3");
    ASSERT_TRUE(liste.open());
    ASSERT_EQ(liste.count(), 3);
    for (int r = 0; r < liste.count(); ++r)
        for (int c = 1; c <= 3; ++c) {
            const QString f = "CBAKIYE" + QString::number(c);
            const std::optional<Money> b = GetCariBakiye(liste.value(r, "RCN").toInt(), qint16(c));
            ASSERT_TRUE(b);
            EXPECT_EQ(liste.value(r, f).toDouble(), b->toDouble()) << r << " " << f.toStdString();
        }
    EXPECT_EQ(liste.displayText(0, "CBAKIYE1"), "39,90");
    EXPECT_EQ(liste.displayText(2, "CBAKIYE1"), "1.000.000.000,00");

    qint64 rows = 0;
    QVector<qint64> sums;
    ASSERT_TRUE(liste.totals({"CBAKIYE1", "CBAKIYE3"}, rows, sums));
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(sums, QVector<qint64>({10000000199000, 1572500}));

    // Balances are summed per account read, through the balance indexes:
    // grouping every movement made each open grow with the whole company.
    const std::optional<QString> plan = queryPlan(liste.statement());
    ASSERT_TRUE(plan);
    const QString shown = *plan;
    EXPECT_TRUE(shown.contains("CORRELATED SCALAR SUBQUERY")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("SEARCH cari_hareketleri USING COVERING INDEX")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("SEARCH cari_taksitler USING COVERING INDEX", Qt::CaseInsensitive))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains("GROUP BY")) << shown.toStdString();

    // A balance that cannot be summed leaves the list unopened after the
    // error window, rather than showing 0.
    exec("DROP TABLE Cari_taksitler");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(liste.open());
    EXPECT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(liste.count(), 0);
}
