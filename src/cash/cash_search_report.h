// The cash search's three list reports ("SERBEST KASA RAPORU"): the rows
// found with their income columns, their expense columns, or all six, and
// "ALT TOPLAM" with the column sums at the end.
#pragma once

#include "cash/cash_search.h"
#include "platform/report/document.h"

#include <QColor>

namespace cash_search {

enum class ReportKind { Income, Expense, All };

// Reads the statement's rows once; the sums print in subtotalColour.
report::Document listReport(ReportKind kind, const Statement &rows, const QColor &subtotalColour = Qt::black);

} // namespace cash_search
