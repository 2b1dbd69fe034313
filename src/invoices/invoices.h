// The invoices subsystem's logic library (no widgets): the line and header
// arithmetic shared by the document editors (line_calculator.h), the keys
// the editors remember (editor_keys.h), the invoice editor's line table and
// loading (invoice_lines.h, invoice_header.h), and registerInvoices(),
// which adds the invoice statements to the data module TDATA_TABLOLAR.
#pragma once

void registerInvoices();
