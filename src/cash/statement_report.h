// A report over a statement built from the user's choices: the statement
// is kept in a text file of the program folder (so that the user can see
// what ran), run on the read-only connection, and the layout is built only
// when it returned rows.
#pragma once

#include "platform/report/document.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace report {
class Report;
}

// Writes sql to fileName (replacing it), runs it, and lays the report that
// make builds out over its rows. Nothing when the user was told why: a
// refused or failing statement, or no row at all.
std::optional<report::Document> runStatementReport(const QString &sql, const QString &fileName,
                                                   const QString &step,
                                                   const std::function<std::unique_ptr<report::Report>()> &make);

// Opens a statement file in the desktop's text editor; a missing file is
// reported instead.
void openStatementFile(const QString &fileName);
