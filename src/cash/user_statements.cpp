// Running a user's statement; see user_statements.h.
#include "cash/user_statements.h"

#include "cash/cash_queries.h"
#include "core/currency_format.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/time_limit.h"
#include "platform/prompt.h"
#include "platform/report/rowsource.h"

#include <QSqlQuery>
#include <algorithm>

namespace user_statements {

Rows::Rows(QObject *parent) : db::Dataset(parent) {}

bool Rows::run(const QString &text, const QString &step, const std::function<bool()> &poll,
               std::chrono::milliseconds limit)
{
    // The earlier result goes first, before any check. A refused or failed run therefore leaves
    // neither old rows on the page nor an old statement for forwardRows.
    close();
    m_text.clear();
    if (const QString reason = cash_queries::refusal(text); !reason.isEmpty()) {
        prompt::messageDlg(reason, prompt::DlgType::Warning);
        return false;
    }
    // The read-only connection is made again with each company. Without
    // it nothing runs: the dataset would fall back on the writing one.
    const QSqlDatabase readOnly = db::readOnlyConnection();
    if (!readOnly.isValid() || !readOnly.isOpen()) {
        db::reportError(step, db::session().lastError(), text);
        return false;
    }
    setDatabase(readOnly);
    setObjectName(step);
    setSql(text);
    // Made after setDatabase, since it watches the connection the rows will use, and before
    // open(), so that opening and counting share one limit.
    db::TimeLimit guard(database(), limit.count(), poll);
    // The steps run in this order and end at the first failure. The last test turns a run that was
    // stopped into a failure even if open and count returned normally.
    const bool ok = open() && count() >= 0 && guard.stop() == db::TimeLimit::Stop::None;
    // Tested before ok, because ok is false after a stop as well and the user should be told which
    // kind of stop it was.
    if (guard.stop() != db::TimeLimit::Stop::None) {
        close();
        // The limit is shown in whole seconds, rounded to the nearest but at least 1: 30000 ms
        // gives 30, 1600 ms gives 2 and 200 ms gives 1.
        prompt::messageDlg(guard.stop() == db::TimeLimit::Stop::Cancelled
                               ? QStringLiteral("\r\nSorgu iptal edildi.")
                               : QStringLiteral("\r\nSorgu %1 saniyede bitmediği için durduruldu.\r\n\r\n"
                                                "Sorgunun şartını daraltıp tekrar deneyiniz.")
                                     .arg(std::max<qint64>(1, (limit.count() + 500) / 1000)),
                           prompt::DlgType::Warning);
        return false;
    }
    if (!ok) {
        close();
        return false;
    }
    // Kept only after full success, so a text in m_text means that the statement has already
    // passed the refusal check.
    m_text = text;
    return true;
}

std::unique_ptr<report::SqlRowSource> Rows::forwardRows() const
{
    // The statement is run a second time on a query of its own, which then moves into the row
    // source; the dataset's own rows are not touched. With no successful run before it, the result
    // is null and nothing is executed.
    QSqlQuery query(database());
    if (m_text.isEmpty() || !db::run(query, m_text, objectName()))
        return nullptr;
    return std::make_unique<report::SqlRowSource>(std::move(query));
}

void Rows::captionAmounts()
{
    // Three income columns, then three expense columns, each in the order of shortNames. The
    // position thus decides the caption: i = 4 is GIDER_DM, giving "GİDER " and shortNames[1].
    // GELUR_DM is spelled as in the other statements here and has to stay so to be found.
    const char *amounts[6] = {"GELIR_TL", "GELUR_DM", "GELIR_USD", "GIDER_TL", "GIDER_DM", "GIDER_USD"};
    const QString shortNames[3] = {TLShortName, EURShortName, USDShortName};
    for (int i = 0; i < 6; ++i) {
        // A typed statement need not return all six columns; those it lacks are skipped.
        const int c = fieldIndex(QLatin1String(amounts[i]));
        if (c >= 0)
            setCaption(fieldNames().at(c),
                       (i < 3 ? QStringLiteral("GELİR ") : QStringLiteral("GİDER ")) + shortNames[i % 3]);
    }
}

QStringList listReportColumns()
{
    return {QStringLiteral("TARIH"),    QStringLiteral("SIRA_NO"),  QStringLiteral("TUR"),
            QStringLiteral("GELIR_TL"), QStringLiteral("GELUR_DM"), QStringLiteral("GELIR_USD"),
            QStringLiteral("GIDER_TL"), QStringLiteral("GIDER_DM"), QStringLiteral("GIDER_USD"),
            QStringLiteral("ACIKLAMA")};
}

QStringList missingListColumns(const QStringList &columns)
{
    // Walks the required columns, not the given ones, so extra columns do no harm and an empty
    // result means the report can be printed.
    QStringList missing;
    for (const QString &c : listReportColumns())
        if (!columns.contains(c, Qt::CaseInsensitive))
            missing << c;
    return missing;
}

QString valueListStatement(const QString &column)
{
    // The column goes into the text as it stands, once selected and once for the ordering, so it
    // has to be valid SQL in both places.
    return QStringLiteral("SELECT DISTINCT ( %1 ) AS GORUNENLER FROM Kasam ORDER BY ").arg(column)
           + db::turkishOrder(column);
}

DayDesign dayDesign(const QDate &day)
{
    // The day quoted as it is stored, so that the condition finds its rows.
    const QString quoted = QLatin1Char('\'') + day.toString(Qt::ISODate) + QLatin1Char('\'');
    DayDesign d;
    // For 5 March 2024 this is WHERE TARIH ='2024-03-05'. The statement ends with this very text,
    // so the condition can be found in it again.
    d.condition = QStringLiteral("WHERE TARIH =") + quoted;
    d.statement = QStringLiteral("SELECT SIRA_NO,TARIH,TUR,GELIR_TL,GELUR_DM,GELIR_USD,GIDER_TL,GIDER_DM,GIDER_USD,"
                                 "ACIKLAMA\nFROM KASAM\n")
                  + d.condition;
    d.carryOver = QStringLiteral("WHERE TARIH <= ") + quoted;
    return d;
}

} // namespace user_statements
