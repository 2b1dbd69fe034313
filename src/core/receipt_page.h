// The page sections of makbuz.ini in the company folder: ayarlar (the
// account collection and payment receipts) and irsaliye_makbuz (the
// dispatch-note receipt), the same eight keys in each, each read and
// written on its own. Both receipts and the settings dialog read them here.
#pragma once

#include "platform/report/document.h"

#include <QString>

namespace receipts {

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
    // False when the margins leave nothing of the paper to print on.
    bool hasPrintableArea() const;
    bool operator==(const ReceiptPage &) const = default;
};

// The section's paper, feed and margins applied to page, as a print reads
// them; any other paper or feed value keeps what the page had.
void applyReceiptPage(const QString &section, report::PageSetup &page, const QString &file = receiptSettingsFile());

} // namespace receipts
