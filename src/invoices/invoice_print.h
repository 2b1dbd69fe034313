// The printouts of a saved invoice or dispatch note: the pre-printed form
// laid out by the company's layout (fatura.ini), in invoice form or in
// dispatch-note form, and the plain voucher ("Fiş"). What they print is
// read from the saved document (header, account, lines), never from an
// open editor, so a print shows what is stored.
#pragma once

#include "core/money.h"
#include "platform/report/document.h"
#include "platform/report/rowsource.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

namespace invoices {

class InvoiceLayout;

// What the form prints of one document, as text, and its lines.
struct DocumentPrintout {
    bool dispatchNote = false;  // read from cari_irsaliye: no second quantity, note numbers or subtotal pair
    int kind = 2;               // A_S
    int currency = 1;           // PTID
    bool closed = false;        // KAPALI_FATURI "E"
    QString title, address1, address2, address3, taxOffice, taxNumber;
    QString number, date, time, dispatchNumber, dispatchDate, note;
    QString dispatchNumbers;    // COKLU_IRSX: "İrsaliye Nolar : " + numbers, or empty
    QString inWords;            // YALNIZ_TLX
    QString mask;               // _DIS_FR, the currency's display mask
    QString total, discount, discountedTotal, subtotal, vatRate, vat, grandTotal;
    QString cashPaid, remainder;  // the voucher's open-invoice lines
    QStringList vatLines;       // coklu_kdvx, one per rate; two or more switch it on
    // STOK_KODU, OZELNO, CINSI, MIKTAR, BIRIMI, MIKTAR2, BIRIMI2, ISK_OR,
    // FIYAT, ISK_TUT, SATIR_TUTARI, TUTAR, KDV_OR, KDV_TUT: the price and
    // SATIR_TUTARI (quantity × price) without VAT, the discount empty on a
    // line without one.
    report::TableRowSource lines;
};

// A saved invoice or dispatch note by its CHID; nothing when it is not
// there or cannot be read (reported).
std::optional<DocumentPrintout> readInvoicePrintout(qint32 chid);
std::optional<DocumentPrintout> readDispatchNotePrintout(qint32 chid);

// The amount in words between the marks: invoices "Yalnız #" … "#",
// dispatch notes "Yalnız " … "##"; euro and dollar amounts in their own
// words, cents included.
QString amountInWords(Money amount, int currency, bool dispatchNote);
// "İrsaliye Nolar : " + numbers joined by ", "; empty for none.
QString dispatchNumbersText(const QStringList &numbers);

// The form: header and footer bands on every page, a line band per line;
// the totals only on the last page and never in dispatch form, which also
// leaves out prices, line discounts and line amounts.
report::Document formDocument(const InvoiceLayout &layout, DocumentPrintout &printout, bool dispatchForm);
// What the designer shows: placeholder texts named after their items.
DocumentPrintout samplePrintout();
// The designer's sample page: every item at its place, the hidden ones
// greyed, over the scan of a blank form when one is given.
report::Document sampleDocument(const InvoiceLayout &layout, const QImage &background = {});

// The voucher's page: RepSettings.ini's yeni_hizli_hareket_QuickRep1 when
// it is active, else A4 portrait with 3 mm margins.
report::PageSetup voucherPage();
report::Document voucherDocument(DocumentPrintout &printout, const report::PageSetup &page);

} // namespace invoices
