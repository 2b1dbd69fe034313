// The invoice and dispatch-note printouts laid out by the program with the
// widest figures of the range: a stored invoice whose lines hold the
// widest quantity, price and amount, printed as a voucher; the dispatch
// receipt; the document lists, positive and negative. Each figure prints
// whole, inside its field, over no other text. (The form prints where the
// company's layout places each item on its paper.)
#include "printing_fixture.h"

#include "invoices/invoice_layout.h"
#include "invoices/invoice_print.h"
#include "invoices/list_layouts.h"
#include "invoices/receipt_print.h"
#include "platform/report/report.h"
#include "support/printed_texts.h"

using namespace invoices;

using WideFigures = PrintingTest;

TEST_F(WideFigures, EveryPrintoutPrintsTheWidestFiguresWhole)
{
    const QString widest = QStringLiteral("499.999.999.999,99"), lowest = QLatin1Char('-') + widest;
    invoice(1, {{1, kWidestAmount, 1, 0, 0, 0, kWidestAmount}, {2, 1, kWidestAmount, 0, 0, 0, kWidestAmount}}, 1, 0, 0,
            kWidestAmount, QStringLiteral("H"));
    std::optional<DocumentPrintout> p = readInvoicePrintout(1);
    ASSERT_TRUE(p);
    {
        SCOPED_TRACE("voucher");
        expectFiguresWhole(voucherDocument(*p, voucherPage()), {widest});
    }
    {
        SCOPED_TRACE("dispatch receipt");
        const Money w = Money::fromDouble(kWidestAmount);
        expectFiguresWhole(dispatchReceiptDocument({receiptLine("X", "X", w, "ADET", w, w)}, {}, {}), {widest});
    }
    for (const QString &name : listLayoutNames())
        for (const double amount : {kWidestAmount, -kWidestAmount}) {
            SCOPED_TRACE(name.toStdString() + (amount > 0 ? " +" : " -"));
            const std::unique_ptr<report::Report> r = makeListLayout(name);
            QStringList columns;
            for (const auto &e : r->findBand(report::BandType::Detail)->elements())
                columns << static_cast<report::DataText *>(e.get())->field;
            auto rows = rowOf(columns, [&](const QString &c) {
                return c == QLatin1String("GENEL_TOPLAM") ? QVariant(amount) : QVariant();
            });
            expectFiguresWhole(r->layout(rows), {amount > 0 ? widest : lowest});
        }
}

// On the form a quantity prints in its column, up to the next item of the
// line: a wide one in a smaller type, not over the unit beside it.
TEST_F(WideFigures, AFormsQuantityPrintsWholeInItsColumn)
{
    invoice(1, {{1, 1234567.125, 1, 0, 0, 0, 1234567.13}}, 1, 0, 0, 1234567.13);
    std::optional<DocumentPrintout> p = readInvoicePrintout(1);
    ASSERT_TRUE(p);
    for (const bool dispatchForm : {false, true}) {
        SCOPED_TRACE(dispatchForm ? "dispatch form" : "invoice form");
        expectFiguresWhole(formDocument(InvoiceLayout::read(), *p, dispatchForm), {QStringLiteral("1.234.567,125")});
    }
}
