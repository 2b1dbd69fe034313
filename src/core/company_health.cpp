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
    // Day by day: a day's sum stays inside the range the triggers keep,
    // where the whole book's may pass 64 bits. A day kept at 0 may have no
    // rows left.
    QStringList sums, differ;
    const QString columns[][3] = {{QStringLiteral("GELIR_TL"), QStringLiteral("GIDER_TL"), QStringLiteral("NET_TL")},
                                  {QStringLiteral("GELUR_DM"), QStringLiteral("GIDER_DM"), QStringLiteral("NET_EUR")},
                                  {QStringLiteral("GELIR_USD"), QStringLiteral("GIDER_USD"), QStringLiteral("NET_USD")}};
    for (const auto &[income, expense, kept] : columns) {
        sums << db::wholeSum(netSum(income, expense)) + QStringLiteral(" AS ") + kept;
        differ << QStringLiteral("COALESCE(k.%1, 0) <> b.%1").arg(kept);
    }
    const std::optional<qint64> daysOff = db::count(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM (SELECT TARIH, %1 FROM Kasam WHERE TARIH IS NOT NULL GROUP BY "
                       "TARIH) b LEFT JOIN cash_day_totals k ON k.DAY = b.TARIH WHERE %2) + (SELECT COUNT(*) FROM "
                       "cash_day_totals k WHERE (NET_TL <> 0 OR NET_EUR <> 0 OR NET_USD <> 0) AND NOT EXISTS "
                       "(SELECT 1 FROM Kasam WHERE TARIH = k.DAY))")
            .arg(sums.join(QStringLiteral(", ")), differ.join(QStringLiteral(" OR "))),
        {}, step, db);
    if (!daysOff || *daysOff > 0)
        return false;
    const std::optional<qint64> described = db::count(
        QStringLiteral("SELECT (SELECT COALESCE(SUM(ROW_COUNT), 0) FROM cash_descriptions) = (SELECT COUNT(ACIKLAMA) "
                       "FROM Kasam)"),
        {}, step, db);
    return described && *described == 1;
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
