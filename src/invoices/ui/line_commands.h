// The line commands the invoice and dispatch-note editors offer on their
// line tables (the "Veriler" menu): lines from a spreadsheet, the sample
// sheet, and labels for the label program.
#pragma once

#include "invoices/invoice_lines.h"
#include "invoices/line_calculator.h"

#include <QString>

class QWidget;

namespace invoices {

// "Excel'den Veri Al": asks for the file and the go-ahead, appends the
// sheet's rows to the editor's line table w as new lines; the number that
// came in, 0 when nothing did. The editor recalculates its totals once
// after it.
int importLinesFromSheet(const LineOptions &options, const WorkLines &w);

// "Örnek Excel Dosyası".
void openSampleSheet();

// "Barkod Modülüne Aktar" of the line table `table`: the options dialog,
// TStokEx.txt, then Dravin.exe. False when cancelled or failed.
bool exportLineLabels(int currency, const QString &currencyText, const QString &table);

} // namespace invoices
