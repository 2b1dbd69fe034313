// Reports over a chosen statement; see statement_report.h.
#include "cash/statement_report.h"

#include "cash/cash_queries.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/prompt.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QUrl>

// Keeps a statement in a text file, runs it and lays a report out over its rows; the same file can
// later be opened on the desktop. The file is written before the statement is checked, so even a
// refused one can be read there. The check comes before the first query, and the statement then
// runs twice: once for a single value that tells whether there are rows, once to feed the layout.
std::optional<report::Document> runStatementReport(const QString &sql, const QString &fileName,
                                                   const QString &step,
                                                   const std::function<std::unique_ptr<report::Report>()> &make)
{
    QFile file(fileName);
    // A file that cannot be written costs only a message; the report still runs.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        QTextStream(&file) << sql << '\n';
    else
        prompt::messageDlg(fileName + QStringLiteral("\r\n") + file.errorString(), prompt::DlgType::Error);
    file.close();

    if (const QString reason = cash_queries::refusal(sql); !reason.isEmpty()) {
        prompt::messageDlg(reason, prompt::DlgType::Warning);
        return std::nullopt;
    }
    const std::optional<QVariant> first = db::value(sql, {}, step, db::readOnlyConnection());
    if (!first)
        return std::nullopt;
    // The query worked but gave no row; a failed one has already returned above.
    if (!first->isValid()) {
        prompt::messageDlg(
            QStringLiteral("\r\nSeçilen alanlar esas alınarak sorgulama yapıldı.\r\n\r\nHiçbir kayıt Bulunamadı."),
            prompt::DlgType::Warning);
        return std::nullopt;
    }
    // Read forward only: run it again for the layout rather than hold every row.
    db::Select q(sql, {}, step, db::readOnlyConnection());
    if (!q)
        return std::nullopt;
    const std::unique_ptr<report::Report> r = make();
    // The row source takes over the open query, so q must not be used after this line.
    report::SqlRowSource rows(std::move(q));
    return r->layout(rows);
}

void openStatementFile(const QString &fileName)
{
    if (!QFileInfo::exists(fileName)) {
        prompt::messageDlg(QStringLiteral("\r\nDosya bulunamadı.\r\n\r\n") + fileName, prompt::DlgType::Error);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}
