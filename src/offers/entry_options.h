// The line-entry options the offer editor shares with the invoice editor in
// Ayarlar.ini, section FATURA: the code or barcode search, continuous
// adding and the quantity question.
#pragma once

namespace offers {

struct EntryOptions {
    bool byBarcode = true;        // urun_sorgu 1
    bool continuous = false;      // sureklistokekle
    bool askQuantity = false;     // miktargirdir
};
EntryOptions readEntryOptions();
void writeEntryOptions(const EntryOptions &o);

} // namespace offers
