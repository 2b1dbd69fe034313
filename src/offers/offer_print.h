// What the printout of an offer or order needs besides the editor: the
// approving person kept in Ayarlar.ini, and the company's footer lines.
#pragma once

#include <QString>
#include <QStringList>

namespace report {
class Document;
}

namespace offers {

class OfferLines;

// What the printout shows of the editor, as its boxes show it.
struct OfferPrintout {
    bool order = false;
    QString firm, contact, contactTitle, address, phone, fax;
    QString recordDate, endDate, deadline;  // "---" for a ticked no-date box
    QString number;                         // number label, two blanks, series
    QString description, paymentTerm, deliveryPlace, tolerance, partialShipment, freight, list, currency;
    QString vatRate;
    // "Toplam", "İskonto", VAT amount, "Net Toplam", "Genel Toplam",
    // "Alınan Ödeme", "Bakiye".
    QStringList totals;
};

struct Approver {
    QString name;   // [tmbk] v9
    QString title;  // [tmbk] v9y
};
Approver readApprover();
void writeApprover(const Approver &a);

// The four centred footer lines, only when firmablg holds exactly one row.
QStringList companyFooter();

// A4 portrait, 8 mm margins: the header on the first page, a row per line
// of the line table, the summary, and the company footer on the last page.
report::Document offerDocument(const OfferPrintout &p, const Approver &approver, const OfferLines &lines);

// The logo: AppDir + CompanyCode + ".bmp"; empty when there is none.
QString logoFile();

} // namespace offers
