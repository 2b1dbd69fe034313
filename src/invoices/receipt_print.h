// makbuz.ini in the company folder and the dispatch-note receipt: the page
// sections (core/receipt_page.h) and irsaliye_makbuz_rapor, what the
// receipt window remembers between uses.
#pragma once

#include "core/money.h"
#include "core/receipt_page.h"
#include "platform/report/document.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace invoices {

// The page sections live in core, where the account receipts read them too.
using receipts::applyReceiptPage;
using receipts::kAccountReceipts;
using receipts::kDispatchReceipt;
using receipts::ReceiptPage;
using receipts::receiptSettingsFile;

// irsaliye_makbuz_rapor: copies and the five texts (Edit1 to Edit5:
// receiver's name and title, deliverer's name and title, note).
struct ReceiptMemory {
    int copies = 1;
    QStringList texts = QStringList(5);
    static ReceiptMemory read(const QString &file = receiptSettingsFile());
    bool write(const QString &file = receiptSettingsFile()) const;
};

// A receipt line; the unit is cut to 10 characters, the code to 22, the
// name to 75, as the receipt's table keeps them.
struct ReceiptLine {
    QString code, name, unit;
    Money quantity, price, amount;
};
ReceiptLine receiptLine(const QString &code, const QString &name, Money quantity, const QString &unit, Money price,
                        Money amount);

// The lines of a line work table from the row at position from (0 the
// first) to the last, in entry order; nothing after a failure.
std::optional<QList<ReceiptLine>> receiptLinesOf(const QString &table, int from);

// The receipt: date and time, the company lines and the column titles on
// every page, a row per line, then the signatures, the note and the sum
// of the amounts. It prints even without lines.
report::Document dispatchReceiptDocument(const QList<ReceiptLine> &lines, const ReceiptMemory &memory,
                                         const report::PageSetup &page);

} // namespace invoices
