// makbuz.ini in the company folder and the dispatch-note receipt. The file
// holds two page sections with the same eight keys, ayarlar (the account
// collection and payment receipts) and irsaliye_makbuz (the dispatch-note
// receipt), each read and written on its own, and irsaliye_makbuz_rapor,
// what the receipt window remembers between uses.
#pragma once

#include "core/money.h"
#include "platform/report/document.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace invoices {

QString receiptSettingsFile();  // CompanyDir() + "makbuz.ini"
inline const QString kAccountReceipts = QStringLiteral("ayarlar");
inline const QString kDispatchReceipt = QStringLiteral("irsaliye_makbuz");

// One page section; a missing key or a real that is no number gives its
// default. Reals are read with "," or "." as their point.
struct ReceiptPage {
    int feed = 0;       // drpOutputBin: 0 automatic, 1 manual, 2 tractor
    int paper = 1;      // sayfaTipi: 0 A4, 1 A5 transverse, 2 custom
    double widthMm = 210.1;   // sgenislik
    double lengthMm = 85.7;   // syukseklik
    int top = 10, bottom = 10, left = 10, right = 10;  // SAYFA_*_BOSLUK

    static ReceiptPage read(const QString &section, const QString &file = receiptSettingsFile());
    // The eight keys in one write; false (file unchanged) on failure.
    bool write(const QString &section, const QString &file = receiptSettingsFile()) const;
    bool operator==(const ReceiptPage &) const = default;
};

// irsaliye_makbuz_rapor: copies and the five texts (Edit1 to Edit5:
// receiver's name and title, deliverer's name and title, note).
struct ReceiptMemory {
    int copies = 1;
    QStringList texts = QStringList(5);
    static ReceiptMemory read(const QString &file = receiptSettingsFile());
    bool write(const QString &file = receiptSettingsFile()) const;
};

// The section's paper, feed and margins applied to page, as a print reads
// them; any other paper or feed value keeps what the page had.
void applyReceiptPage(const QString &section, report::PageSetup &page, const QString &file = receiptSettingsFile());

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
