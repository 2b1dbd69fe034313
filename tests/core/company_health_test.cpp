// The company database's own checks on a real company: the cash book's kept
// sums found off and rebuilt (at company open and by the upgrade step), the
// quick check once a day, and a deliberately damaged file: told in Turkish
// at open, and backed up beside the rotation without touching it.
#include "core/company_health.h"

#include "core/backup.h"
#include "core/globals.h"
#include "core/schema.h"
#include "platform/datetime.h"
#include "platform/inifile.h"
#include "support/company_fixture.h"
#include "support/damaged_database.h"
#include "support/scripted_prompts.h"
#include "support/query_plan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

struct CompanyHealth : CompanyTest {
    QString ini() const { return folder.file(QStringLiteral("Ayarlar.ini")); }

    // A book of a few days and descriptions, written through its triggers.
    void fillBook(int rows)
    {
        ASSERT_TRUE(exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GELUR_DM, GIDER_TL, GIDER_USD, ACIKLAMA) "
            "SELECT i, date('2026-01-01', '+' || (i % 7) || ' days'), 'SATIŞ', (i * 37 % 1000) / 100.0, "
            "CASE WHEN i % 3 = 0 THEN i / 4.0 END, (i * 13 % 500) / 100.0, 0.0001 * i, "
            "'açıklama ' || (i % 11) || CASE WHEN i % 5 = 0 THEN hex(zeroblob(30)) ELSE '' END "
            "FROM n").arg(rows)));
    }

    // The kept sums as the book gives them, day by day and description by
    // description.
    QStringList keptSums() const
    {
        QStringList out;
        QSqlQuery q(db::connection());
        q.exec("SELECT DAY || '|' || NET_TL || '|' || NET_EUR || '|' || NET_USD FROM cash_day_totals "
               "WHERE NET_TL <> 0 OR NET_EUR <> 0 OR NET_USD <> 0 ORDER BY DAY");
        while (q.next())
            out << q.value(0).toString();
        q.exec("SELECT ACIKLAMA || '|' || ROW_COUNT FROM cash_descriptions ORDER BY ACIKLAMA");
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    // The day's check as the main window runs it, its read run here.
    void checkAtOpen(bool upgraded = false)
    {
        company_health::SettleDayCheck(ini(), company.code(),
                                       company_health::DayCheckRead(ini(), company.code(), upgraded)());
    }

    void damageDatabase()
    {
        company.close();
        ASSERT_TRUE(damageDatabaseFile(company.dir() + QStringLiteral("company.db")));
        company.reopen();
    }
};

TEST_F(CompanyHealth, KeptSumsThatAreOffAreRebuiltAtTheDailyCheck)
{
    QDateTime now(QDate(2026, 5, 4), QTime(9, 0));
    Clock::set(now);
    fillBook(300);
    const QStringList good = keptSums();
    ASSERT_FALSE(good.isEmpty());
    EXPECT_TRUE(company_health::CashTotalsMatch(db::connection()));

    // What went wrong before: sums left off by an amount that is gone from
    // the book, a day missing, a description count lost.
    const char *faults[] = {
        "UPDATE cash_day_totals SET NET_TL = NET_TL + 8392 WHERE DAY = '2026-01-03'",
        "UPDATE cash_day_totals SET NET_USD = 0",
        "DELETE FROM cash_day_totals WHERE DAY = '2026-01-05'",
        "UPDATE cash_descriptions SET ROW_COUNT = ROW_COUNT + 1 WHERE ACIKLAMA = 'açıklama 1'",
        "DELETE FROM cash_descriptions",
        // A floating-point sum that is no whole number of ten-thousandths,
        // which the whole book's sum would round away.
        "UPDATE cash_day_totals SET NET_TL = NET_TL + 0.25 WHERE DAY = '2026-01-03'",
    };
    for (const char *fault : faults) {
        ASSERT_TRUE(exec(QString::fromUtf8(fault)));
        EXPECT_FALSE(company_health::CashTotalsMatch(db::connection())) << fault;
        now = now.addDays(1);
        Clock::set(now);
        checkAtOpen();
        EXPECT_TRUE(company_health::CashTotalsMatch(db::connection())) << fault;
        EXPECT_EQ(keptSums(), good) << fault;
    }
    // The triggers keep them after the rebuild, and keep each day inside the range.
    ASSERT_TRUE(exec("DELETE FROM Kasam WHERE SN % 4 = 0"));
    ASSERT_TRUE(exec("UPDATE Kasam SET GELIR_TL = 12.3456, ACIKLAMA = 'yeni' WHERE SN % 5 = 0"));
    EXPECT_TRUE(company_health::CashTotalsMatch(db::connection()));
    const QStringList kept = keptSums();
    QSqlQuery past(db::connection());
    EXPECT_FALSE(past.exec("INSERT INTO Kasam (SN, TARIH, GELIR_TL) VALUES (9001, '2026-01-03', 499999999999), "
                           "(9002, '2026-01-03', 499999999999)"));
    EXPECT_EQ(past.lastError().databaseText(), QStringLiteral("Tutar çok büyük"));
    EXPECT_EQ(keptSums(), kept);
}

// A book whose whole sum passes 64 bits (1,900 days near the top of the
// range): the kept sums are compared day by day, so the check agrees without
// a word and is not rebuilt at every due check; a day off is still found.
TEST_F(CompanyHealth, ABookPast64BitsIsCheckedDayByDay)
{
    QDateTime now(QDate(2026, 5, 4), QTime(9, 0));
    Clock::set(now);
    ASSERT_TRUE(exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1900) "
                     "INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GIDER_USD, ACIKLAMA) SELECT i, "
                     "date('2015-01-01', '+' || i || ' days'), 'KİRA', 499999999999.99, 0.5, 'kira' FROM n"));
    ScriptedPrompts prompts;
    EXPECT_TRUE(company_health::CashTotalsMatch(db::connection()));
    ASSERT_TRUE(exec("UPDATE cash_day_totals SET NET_USD = 0 WHERE DAY = '2016-01-01'"));
    EXPECT_FALSE(company_health::CashTotalsMatch(db::connection()));
    checkAtOpen();
    EXPECT_TRUE(company_health::CashTotalsMatch(db::connection()));
    EXPECT_EQ(value("SELECT NET_USD FROM cash_day_totals WHERE DAY = '2016-01-01'").toLongLong(), -5000);
    // The next due check finds them whole and leaves them be: a day kept
    // at 0 with no rows stays, which a rebuild would drop.
    ASSERT_TRUE(exec("INSERT INTO cash_day_totals (DAY, NET_TL, NET_EUR, NET_USD) VALUES ('1999-01-01', 0, 0, 0)"));
    Clock::set(now.addDays(1));
    checkAtOpen();
    EXPECT_EQ(value("SELECT COUNT(*) FROM cash_day_totals WHERE DAY = '1999-01-01'").toInt(), 1);
    EXPECT_TRUE(prompts.asked().empty());
}

// The sums are a pass over the whole book: a second open the same day
// leaves them to the next daily check, unless an upgrade has just run.
TEST_F(CompanyHealth, AnOpenBetweenDailyChecksReadsNoSumsUnlessUpgraded)
{
    Clock::set(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
    fillBook(50);
    checkAtOpen();
    ASSERT_TRUE(exec("UPDATE cash_day_totals SET NET_TL = NET_TL + 1"));
    Clock::set(QDateTime(QDate(2026, 5, 4), QTime(15, 0)));
    checkAtOpen();
    EXPECT_FALSE(company_health::CashTotalsMatch(db::connection()));
    checkAtOpen(true);
    EXPECT_TRUE(company_health::CashTotalsMatch(db::connection()));
}

TEST_F(CompanyHealth, TheUpgradeStepRebuildsTheSumsAndIndexesTheBankBookByDate)
{
    fillBook(50);
    const QStringList good = keptSums();
    ASSERT_TRUE(exec("UPDATE cash_day_totals SET NET_TL = NET_TL - 9223372036854775"));
    ASSERT_TRUE(exec("DELETE FROM cash_descriptions WHERE ROWID % 2 = 0"));
    ASSERT_TRUE(exec("DROP INDEX IF EXISTS IX_banka_tarih"));
    ASSERT_TRUE(exec("PRAGMA user_version = 5"));
    ASSERT_TRUE(schema::UpgradeOpenCompany());
    EXPECT_EQ(schema::SchemaVersion(db::connection()), schema::LatestVersion());
    EXPECT_EQ(keptSums(), good);
    const std::optional<QString> plan = queryPlan("SELECT SUM(GIRIS) FROM banka WHERE TARIH = '2026-01-02'");
    ASSERT_TRUE(plan);
    EXPECT_TRUE(plan->contains("IX_banka_tarih")) << plan->toStdString();
}

TEST_F(CompanyHealth, TheQuickCheckRunsOnceADay)
{
    Clock::set(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
    EXPECT_TRUE(company_health::QuickCheckDue(ini(), company.code()));
    ScriptedPrompts prompts;
    checkAtOpen();
    EXPECT_TRUE(prompts.asked().empty());
    const struct {
        QDateTime at;
        bool due;
    } cases[] = {
        {QDateTime(QDate(2026, 5, 4), QTime(18, 0)), false},
        {QDateTime(QDate(2026, 5, 5), QTime(8, 59)), false},
        {QDateTime(QDate(2026, 5, 5), QTime(9, 0)), true},
        {QDateTime(QDate(2026, 5, 3), QTime(9, 0)), true},  // a clock set back
    };
    for (const auto &c : cases) {
        Clock::set(c.at);
        EXPECT_EQ(company_health::QuickCheckDue(ini(), company.code()), c.due) << c.at.toString().toStdString();
    }
    // Another company keeps its own date.
    Clock::set(QDateTime(QDate(2026, 5, 4), QTime(10, 0)));
    EXPECT_TRUE(company_health::QuickCheckDue(ini(), QStringLiteral("2")));
}

TEST_F(CompanyHealth, ADamagedDatabaseIsToldAtOpenInTurkishAndCheckedAgain)
{
    fillBook(4000);
    const company_health::QuickCheckResult healthy = company_health::QuickCheck(db::connection());
    EXPECT_TRUE(healthy.ran);
    EXPECT_FALSE(healthy.damaged);
    damageDatabase();

    const company_health::QuickCheckResult check = company_health::QuickCheck(db::connection());
    EXPECT_TRUE(check.ran);
    EXPECT_TRUE(check.damaged);
    EXPECT_FALSE(check.detail.isEmpty());

    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    checkAtOpen();
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().icon, prompt::Icon::Error);
    EXPECT_TRUE(prompts.last().text.startsWith("\r\nŞirket veritabanı hasarlı görünüyor:\r\n" + company.dir()
                                               + "company.db"))
        << prompts.last().text.toStdString();
    EXPECT_TRUE(prompts.last().text.endsWith(check.detail));
    // Not recorded: the next open checks again.
    EXPECT_TRUE(company_health::QuickCheckDue(ini(), company.code()));
}

TEST_F(CompanyHealth, ADamagedDatabaseIsBackedUpBesideTheRotation)
{
    fillBook(4000);
    backup::Request request;
    request.companyDir = company.dir();
    request.companyCode = company.code();
    request.backupDir = folder.file(QStringLiteral("Yedek/"));
    request.iniPath = ini();
    const QString slot = backup::ArchivePath(request.backupDir, request.companyCode, 1);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(slot).path()));
    QFile old(slot);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("eski yedek");
    old.close();
    IniFile(ini()).writeString(QStringLiteral("AYARLAR"), QStringLiteral("SONYEDEKLEME"), QStringLiteral("01.05.2026"));
    damageDatabase();
    company.close();  // the exit's backup runs with the session closed

    Clock::set(QDateTime(QDate(2026, 5, 4), QTime(17, 30, 5)));
    const backup::Result result = backup::BackupCompany(request);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.damaged);
    EXPECT_FALSE(result.damage.isEmpty());
    EXPECT_EQ(result.archive, request.backupDir + company.code() + "/hasarli_2026-05-04_17-30-05.zip");
    EXPECT_TRUE(QFileInfo(result.archive).size() > 0);
    // The rotation keeps its archive, its counter and the last good date.
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("eski yedek"));
    EXPECT_EQ(backup::NextSlot(ini(), company.code()), 1);
    EXPECT_EQ(IniFile(ini()).readString(QStringLiteral("AYARLAR"), QStringLiteral("SONYEDEKLEME"), {}), "01.05.2026");
    // No temporary copy is left beside the database.
    EXPECT_EQ(QDir(company.dir()).entryList({"*snapshot*"}, QDir::Files | QDir::Hidden), QStringList());
    company.reopen();
}

} // namespace
