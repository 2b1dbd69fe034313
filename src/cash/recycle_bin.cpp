// The cash recycle bin; see recycle_bin.h.
#include "cash/recycle_bin.h"

#include "core/core_hooks.h"
#include "core/money.h"
#include "core/sqlhelpers.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

#include <QSqlQuery>

namespace recycle_bin {
namespace {

const QString kBin = QStringLiteral("kasa_silinen");
const QString kAmounts[] = {QStringLiteral("GELIR_TL"), QStringLiteral("GELUR_DM"),
                            QStringLiteral("GELIR_USD"), QStringLiteral("GIDER_TL"),
                            QStringLiteral("GIDER_DM"), QStringLiteral("GIDER_USD")};

void refreshCashBook()
{
    db::afterUnits([] {
        if (contracts::TFRM_KASA *book = cashBookHooks()) {
            book->TKASA_Yenile();
            book->GUNLUK_ALT_TOPLAM_AL();
        }
    });
}

// The cash row a bin row becomes; false when it cannot be read.
bool cashRowOf(qint64 sn, const QDate &day, db::Values &values)
{
    QSqlQuery q(db::connection());
    q.prepare(QStringLiteral("SELECT TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, "
                             "GIDER_USD, ACIKLAMA, SIRA_NO FROM kasa_silinen WHERE SN = ?"));
    q.addBindValue(sn);
    if (!db::runPrepared(q, kBin) || !q.next())
        return false;
    values = {{QStringLiteral("TARIH"), day.isValid() ? day.toString(Qt::ISODate) : q.value(0)},
              {QStringLiteral("TUR"), q.value(1)}};
    int column = 2;
    for (const QString &field : kAmounts)
        values.append({field, Money::fromVariant(q.value(column++)).toDouble()});
    values.append({QStringLiteral("ACIKLAMA"), q.value(8)});
    values.append({QStringLiteral("SIRA_NO"), q.value(9)});
    // The bin keeps no account link.
    values.append({QStringLiteral("CRHID"), 0});
    return true;
}

bool restoreUnit(qint64 sn, const QDate &day)
{
    db::Transaction t;
    if (!t.isActive())
        return false;
    db::Values values;
    if (!cashRowOf(sn, day, values)
        || !db::insertRow(QStringLiteral("Kasam"), {QStringLiteral("SN"), sn}, values, QStringLiteral("Kasam"))
        || !db::deleteRow(kBin, {QStringLiteral("SN"), sn}, kBin))
        return false;
    refreshCashBook();
    return t.commit();
}

} // namespace

int count() { return RCRD_CNT(kBin, {}); }

bool restore(qint64 sn, const QDate &day)
{
    if (restoreUnit(sn, day))
        return true;
    db::afterUnits([] {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi."),
                           prompt::Icon::Error);
    });
    return false;
}

bool remove(qint64 sn)
{
    db::Transaction t;
    return t.isActive() && db::deleteRow(kBin, {QStringLiteral("SN"), sn}, kBin) && t.commit();
}

bool empty()
{
    db::Transaction t;
    return t.isActive() && db::run(QStringLiteral("DELETE FROM kasa_silinen"), kBin, db::connection())
           && t.commit();
}

} // namespace recycle_bin
