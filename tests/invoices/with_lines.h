// What the editor does around the logic on its line table: a save's record
// takes the new and changed lines, the save's written lines are marked
// stored once it has committed, and rows the logic read are inserted.
#pragma once

#include "invoices/invoice_lines.h"

#include <gtest/gtest.h>

template <class Record>
Record withLines(Record record, const invoices::WorkLines &lines = invoices::invoiceLines())
{
    record.lines = lines.changedLines().value_or(QList<QVariantMap>());
    return record;
}

template <class Saved>
Saved marked(Saved saved, const invoices::WorkLines &lines = invoices::invoiceLines())
{
    if constexpr (requires { saved->lines; }) {
        if (saved)
            EXPECT_TRUE(lines.markStored(saved->lines));
    } else if (saved) {
        EXPECT_TRUE(lines.markStored(*saved));
    }
    return saved;
}

inline bool inserted(const std::optional<QList<db::Values>> &rows,
                     const invoices::WorkLines &lines = invoices::invoiceLines())
{
    return rows && lines.insertRows(*rows);
}
