// Transaction types are found and added whatever the Turkish letter case.
#include "cash/transaction_types.h"
#include "support/company_fixture.h"

namespace {

using TransactionTypes = CompanyTest;

TEST_F(TransactionTypes, FoundAndAddedIgnoringTurkishCase)
{
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Turler")));
    EXPECT_FALSE(cash_types::kindOf(QStringLiteral("kira")));
    EXPECT_TRUE(cash_types::ensure(QStringLiteral("KİRA"), QStringLiteral("GİDER")));
    EXPECT_EQ(cash_types::kindOf(QStringLiteral("kira")), QStringLiteral("GİDER"));
    EXPECT_TRUE(cash_types::ensure(QStringLiteral("kira"), QStringLiteral("GELİR")));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Turler")).toInt(), 1);
    EXPECT_EQ(cash_types::kindOf(QStringLiteral("Kİra")), QStringLiteral("GİDER"));
}

} // namespace
