// Customers' bank data: finding a holder and the list report.
#include "accounts/customer_banks.h"

#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QSqlQuery>

int customerBankRowOf(const QString &prefix)
{
    // LIKE folds Turkish case; the prefix's own wildcards are escaped with "!".
    QString pattern = prefix;
    pattern.replace(QLatin1Char('!'), QStringLiteral("!!"))
        .replace(QLatin1Char('%'), QStringLiteral("!%"))
        .replace(QLatin1Char('_'), QStringLiteral("!_"));
    QSqlQuery q(db::connection());
    q.prepare(QStringLiteral("SELECT (SELECT COUNT(*) FROM musteri_bilgileri WHERE RECID < m.FIRST_ID), "
                             "m.FIRST_ID IS NOT NULL FROM (SELECT MIN(RECID) AS FIRST_ID FROM musteri_bilgileri "
                             "WHERE ADI_SOYADI LIKE ? ESCAPE '!') m"));
    q.addBindValue(pattern + QLatin1Char('%'));
    if (!db::runPrepared(q, QStringLiteral("TMUS_BLG")) || !q.next() || !q.value(1).toBool())
        return -1;
    return q.value(0).toInt();
}

report::Document customerBankReport()
{
    report::Report r;
    r.title = QStringLiteral("Müşteri Banka Tanımları");
    r.page.paper = report::PageSetup::Paper::A4;
    r.page.orientation = report::PageSetup::Orientation::Portrait;
    report::Band &header = r.band(report::BandType::PageHeader);
    header.height = 20;
    const struct {
        const char *caption;
        const char *field;
        double left;
        double width;
    } columns[] = {{"Hesap Sahibi", "ADI_SOYADI", 0, 220},
                   {"Banka Adı", "BANKA_ADI", 225, 160},
                   {"Banka Şubesi", "SUBESI", 390, 160},
                   {"Hesap Numarası", "HESAP_NO", 555, 160}};
    report::Band &detail = r.band(report::BandType::Detail);
    detail.height = 18;
    for (const auto &c : columns) {
        header.addLabel(QString::fromUtf8(c.caption), c.left, 2, c.width);
        detail.addData(QLatin1String(c.field), c.left, 0, c.width, 17, QLatin1String(c.field));
    }
    QSqlQuery q(db::connection());
    db::run(q, QStringLiteral("SELECT ADI_SOYADI, BANKA_ADI, SUBESI, HESAP_NO FROM musteri_bilgileri ORDER BY RECID"),
            QStringLiteral("TMUS_BLG"));
    report::SqlRowSource rows(std::move(q));
    return r.layout(rows);
}
