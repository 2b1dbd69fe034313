// The printed lists of saved invoices and dispatch notes, kept by
// Tfatura_raporlar1: rpt_fatura_rap1 over SQL_FATS and rpt_irs_rap1 over
// SQL_IRS, A4 landscape, printed also when the list is empty.
//
// Caller-filled captions, by element name:
//   rpt_fatura_rap1: "QRLabel29x" (date range), "QRLabel37x" (kind),
//     "QRLabel17" (state), "QRLabel20" (payment kind), "vdtop2" (totals)
//   rpt_irs_rap1: "QRLabel29y" (date range), "QRLabel37y" (kind),
//     "QRLabel17y" (conversion), "vdtop2y" (totals)
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace report {
class Report;
}

namespace invoices {

QStringList listLayoutNames();
// A layout by name; nullptr for a name it does not know.
std::unique_ptr<report::Report> makeListLayout(const QString &name);
// Sets a caller-filled caption; false when the layout has no such label.
bool setCaption(report::Report &r, const QString &name, const QString &text);

} // namespace invoices
