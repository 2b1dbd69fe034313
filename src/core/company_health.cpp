// The company database's own checks; see company_health.h.
#include "core/company_health.h"

#include "core/schema.h"
#include "platform/datetime.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/inifile.h"
#include "platform/prompt.h"

#include <QSqlError>
#include <QSqlQuery>

namespace company_health {
namespace {

const QString kSection = QStringLiteral("QuickCheck");
constexpr int kFindingsShown = 20;

// SQLITE_CORRUPT and SQLITE_NOTADB, with or without an extended code.
bool isDamage(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok && ((code & 0xff) == 11 || (code & 0xff) == 26);
}

// The steps whose statements build the kept sums; run again they build them
// anew (the first drops and makes the tables and their triggers, the second
// makes the triggers that keep each day's sum inside the amount range).
constexpr int kCashTotalsSteps[] = {3, 18};

QString netSum(const QString &income, const QString &expense)
{
    return db::exactAmount(QStringLiteral("COALESCE(%1, 0)").arg(income)) + QStringLiteral(" - ")
           + db::exactAmount(QStringLiteral("COALESCE(%1, 0)").arg(expense));
}

} // namespace

QuickCheckResult QuickCheck(const QSqlDatabase &db)
{
    QuickCheckResult result;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("PRAGMA main.quick_check(%1)").arg(kFindingsShown))) {
        result.ran = isDamage(q.lastError());
        result.damaged = result.ran;
        result.detail = db::engineMessage(q.lastError());
        return result;
    }
    QStringList findings;
    while (q.next())
        findings << q.value(0).toString();
    if (q.lastError().isValid()) {
        result.ran = isDamage(q.lastError());
        result.damaged = result.ran;
        findings << db::engineMessage(q.lastError());
    } else {
        result.ran = true;
        result.damaged = findings != QStringList{QStringLiteral("ok")};
    }
    if (result.damaged)
        result.detail = findings.join(QStringLiteral("\r\n"));
    return result;
}

bool QuickCheckDue(const QString &iniPath, const QString &companyCode)
{
    const QDateTime last = QDateTime::fromString(IniFile(iniPath).readString(kSection, companyCode, {}), Qt::ISODate);
    return !last.isValid() || last.addDays(1) <= Clock::now() || last > Clock::now();
}

void RecordQuickCheck(const QString &iniPath, const QString &companyCode)
{
    IniFile(iniPath).writeString(kSection, companyCode, Clock::now().toString(Qt::ISODate));
}

QString DamageMessage(const QString &databasePath, const QString &detail)
{
    return QStringLiteral("\r\nŞirket veritabanı hasarlı görünüyor:\r\n%1\r\n\r\nVeri girmeye devam etmeden önce "
                          "yedeklerinizi saklayın ve veritabanının onarılmasını sağlayın. Var olan yedekler "
                          "korunur; bundan sonraki yedek adında \"hasarli\" sözcüğüyle ayrı yazılır.\r\n\r\n")
               .arg(databasePath)
           + detail;
}

bool CashTotalsMatch(const QSqlDatabase &db)
{
    const QString step = QStringLiteral("Kasa toplamları");
    // A kept sum the engine turned into a floating-point number (an
    // overflowing sum) is no whole number of ten-thousandths: off for good.
    const std::optional<qint64> floating = db::count(
        QStringLiteral("SELECT COUNT(*) FROM cash_day_totals WHERE typeof(NET_TL) <> 'integer' "
                       "OR typeof(NET_EUR) <> 'integer' OR typeof(NET_USD) <> 'integer'"),
        {}, step, db);
    if (!floating || *floating > 0)
        return false;
    db::Select kept(QStringLiteral("SELECT COALESCE(SUM(NET_TL), 0), COALESCE(SUM(NET_EUR), 0), "
                                   "COALESCE(SUM(NET_USD), 0), (SELECT COALESCE(SUM(ROW_COUNT), 0) FROM "
                                   "cash_descriptions) FROM cash_day_totals"),
                    {}, step, db);
    if (!kept.next())
        return false;
    // One pass over the book; the sums stay in whole ten-thousandths.
    const QString dated = QStringLiteral("COALESCE(SUM(CASE WHEN TARIH IS NOT NULL THEN %1 END), 0)");
    db::Select book(QStringLiteral("SELECT %1, %2, %3, COUNT(ACIKLAMA) FROM Kasam")
                        .arg(dated.arg(netSum(QStringLiteral("GELIR_TL"), QStringLiteral("GIDER_TL"))),
                             dated.arg(netSum(QStringLiteral("GELUR_DM"), QStringLiteral("GIDER_DM"))),
                             dated.arg(netSum(QStringLiteral("GELIR_USD"), QStringLiteral("GIDER_USD")))),
                    {}, step, db);
    if (!book.next())
        return false;
    for (int c = 0; c < 4; ++c)
        if (kept.value(c).toLongLong() != book.value(c).toLongLong())
            return false;
    return true;
}

bool RebuildCashTotals(const QSqlDatabase &db)
{
    QStringList statements;
    for (int n : kCashTotalsSteps) {
        QStringList step = schema::UpgradeStepSql(n, db);
        if (step.isEmpty())
            return false;
        step.removeLast();  // the step's version record: the version stays
        statements += step;
    }
    db::Transaction t(db);
    if (!t.isActive())
        return false;
    for (const QString &sql : std::as_const(statements))
        if (!db::run(sql, QStringLiteral("RebuildCashTotals"), db))
            return false;
    return t.commit();
}

std::function<DayCheck()> DayCheckRead(const QString &iniPath, const QString &companyCode, bool upgraded)
{
    const bool due = QuickCheckDue(iniPath, companyCode);
    return [due, upgraded] {  // beside
        DayCheck found;
        const QSqlDatabase db = db::connection();
        if (due)
            found.quick = QuickCheck(db);
        if ((due || upgraded) && !found.quick.damaged)
            found.sumsOff = !CashTotalsMatch(db);
        return found;
    };
}

void SettleDayCheck(const QString &iniPath, const QString &companyCode, const DayCheck &found)
{
    // A damaged database is not written to here.
    if (found.quick.damaged) {
        prompt::messageBox(QStringLiteral("Dikkat"), DamageMessage(db::session().companyDbPath(), found.quick.detail),
                           prompt::Icon::Error, prompt::Ok);
        return;
    }
    if (found.quick.ran)
        RecordQuickCheck(iniPath, companyCode);
    if (found.sumsOff)
        RebuildCashTotals(db::connection());
}

} // namespace company_health
