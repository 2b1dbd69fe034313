// The statement window's reports on a real company: the movement lists'
// totals in every currency, the card report's picture, the output choice.
#include "accounts/accounts.h"
#include "accounts/statement_reports.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "platform/numbermask.h"
#include "platform/report/report.h"
#include "support/company_fixture.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Builds the statement window's reports in a logged-in company and reads their labels back by
// name. The movement reports take the account's code, name and group as arguments and work out the
// totals from the stored movements. The card report is filled from a value in memory and looks for
// a picture on disk.
struct StatementReports : CompanyTest {
    StatementReports() : CompanyTest({.loggedIn = true}) {}
};

QString caption(const report::Report &r, const char *name)
{
    const auto *l = r.elementAs<report::Label>(QLatin1String(name));
    return l ? l->caption : QStringLiteral("<none>");
}

TEST_F(StatementReports, TheMovementListsCarryTheTotalsOfEveryCurrency)
{
    // Currency 1 has 200 debit and 50 credit, a balance of 150. Currency 3 has only a credit of
    // 30, so its balance is negative. Currency 2 has no rows and must still print a zero.
    ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, HAREKET_TURU, TUTAR, PTID) VALUES "
                     "(1, 5, 1, 200, 1), (2, 5, 2, 50, 1), (3, 5, 2, 30, 3)"));
    for (const char *name : {"rpt_cari_harlist", "rpt_cari_harlist2"}) {
        SCOPED_TRACE(name);
        const auto r = statement_reports::movementsReport(QLatin1String(name), 5, QStringLiteral("C005"),
                                                          QStringLiteral("ALFA"), QStringLiteral("TOPTAN"));
        ASSERT_TRUE(r);
        EXPECT_EQ(caption(*r, "CariNo"), "C005");
        EXPECT_EQ(caption(*r, "CariGrubu"), "TOPTAN");
        const auto tl = [](int whole) { return formatCurr(TLDispMask, Money::fromWhole(whole).raw()); };
        EXPECT_EQ(caption(*r, "BORC_TL"), tl(200));
        EXPECT_EQ(caption(*r, "ALACAK_TL"), tl(50));
        EXPECT_EQ(caption(*r, "BAKIYE_TL"), tl(150));
        EXPECT_EQ(caption(*r, "BAKIYE_USD"), tl(-30));
        EXPECT_EQ(caption(*r, "BORC_EUR"), tl(0));
    }
}

TEST_F(StatementReports, TheCardShowsItsPictureOnlyWhenThereIsOne)
{
    TCariValueAllOf card;
    card.RCN = 5;
    card.CARIKODU = QStringLiteral("C005");
    auto r = statement_reports::cardReport(card, QStringLiteral("TOPTAN"));
    EXPECT_EQ(caption(*r, "CARIKODU"), "C005");
    EXPECT_EQ(caption(*r, "GRUPADI"), "TOPTAN");
    EXPECT_FALSE(r->elementAs<report::Picture>(QStringLiteral("RESIM"))->enabled);
    // QImage::save does not create directories, so the folder has to exist first. The file is
    // named after the company code and the card's RCN, here 5.
    QDir().mkpath(DbDir + QStringLiteral("cariRes"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(DbDir + QStringLiteral("cariRes/") + CompanyCode + QStringLiteral("_5.jpg")));
    // The report is built again, now that the file exists.
    r = statement_reports::cardReport(card, QString());
    EXPECT_TRUE(r->elementAs<report::Picture>(QStringLiteral("RESIM"))->enabled);

    EXPECT_EQ(statement_reports::output(), 1);
    ASSERT_TRUE(statement_reports::setOutput(3));
    EXPECT_EQ(statement_reports::output(), 3);
}

} // namespace
