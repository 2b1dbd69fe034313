// Running a user's statement; see user_statements.h.
#include "cash/user_statements.h"

#include "cash/cash_queries.h"
#include "core/currency_format.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/prompt.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace user_statements {

bool Rows::run(const QString &text, const QString &step)
{
    clear();
    if (const QString reason = cash_queries::refusal(text); !reason.isEmpty()) {
        prompt::messageDlg(reason, prompt::DlgType::Warning);
        return false;
    }
    QSqlQuery query(db::readOnlyConnection());
    if (!query.exec(text)) {
        db::reportError(step, query.lastError(), text);
        return false;
    }
    setQuery(std::move(query));
    while (canFetchMore())
        fetchMore();
    return true;
}

void Rows::captionAmounts()
{
    const char *amounts[6] = {"GELIR_TL", "GELUR_DM", "GELIR_USD", "GIDER_TL", "GIDER_DM", "GIDER_USD"};
    const QString shortNames[3] = {TLShortName, EURShortName, USDShortName};
    for (int i = 0; i < 6; ++i) {
        const int c = record().indexOf(QLatin1String(amounts[i]));
        if (c >= 0)
            setHeaderData(c, Qt::Horizontal,
                          (i < 3 ? QStringLiteral("GELİR ") : QStringLiteral("GİDER ")) + shortNames[i % 3]);
    }
}

QString valueListStatement(const QString &column)
{
    return QStringLiteral("SELECT DISTINCT ( %1 ) AS GORUNENLER FROM Kasam ORDER BY %1").arg(column);
}

DayDesign dayDesign(const QDate &day)
{
    // The day quoted as it is stored, so that the condition finds its rows.
    const QString quoted = QLatin1Char('\'') + day.toString(Qt::ISODate) + QLatin1Char('\'');
    DayDesign d;
    d.condition = QStringLiteral("WHERE TARIH =") + quoted;
    d.statement = QStringLiteral("SELECT SIRA_NO,TARIH,TUR,GELIR_TL,GELUR_DM,GELIR_USD,GIDER_TL,GIDER_DM,GIDER_USD,"
                                 "ACIKLAMA\nFROM KASAM\n")
                  + d.condition;
    d.carryOver = QStringLiteral("WHERE TARIH <= ") + quoted;
    return d;
}

} // namespace user_statements
