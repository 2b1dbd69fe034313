// Running a user's statement; see user_statements.h.
#include "cash/user_statements.h"

#include "cash/cash_queries.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/prompt.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

namespace user_statements {

bool run(QSqlQueryModel &model, const QString &text, const QString &step)
{
    model.clear();
    if (const QString reason = cash_queries::refusal(text); !reason.isEmpty()) {
        prompt::messageDlg(reason, prompt::DlgType::Warning);
        return false;
    }
    QSqlQuery query(db::readOnlyConnection());
    if (!query.exec(text)) {
        db::reportError(step, query.lastError(), text);
        return false;
    }
    model.setQuery(std::move(query));
    while (model.canFetchMore())
        model.fetchMore();
    return true;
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
