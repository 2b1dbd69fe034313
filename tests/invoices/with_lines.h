// A save's record with the new and changed lines of a line table, as the
// editor hands them over.
#pragma once

#include "invoices/invoice_lines.h"

template <class Record>
Record withLines(Record record, const invoices::WorkLines &lines = invoices::invoiceLines())
{
    record.lines = lines.changedLines().value_or(QList<QVariantMap>());
    return record;
}
