// What the document editors remember in Ayarlar.ini of the program folder:
// the invoice editor's keys of section FATURA (the dispatch-note editor's
// of IRSALIYE), the kind chooser's last "new account" tick and the save
// question's after-save choice and copies. Also the file of the line
// grid's column layout.
#pragma once

#include <QString>

namespace invoices {

inline const QString kInvoiceSection = QStringLiteral("FATURA");
inline const QString kDispatchSection = QStringLiteral("IRSALIYE");

// The barcode panel and the print menu, read at every show of an editor
// and written at its close.
struct EditorKeys {
    int urun_sorgu = 1;                 // 1 search by barcode, 2 by stock code
    bool sureklistokekle = false;       // the panel stays open for the next item
    bool miktargirdir = false;          // ask the quantity after each item
    bool YazdrmancesiAdetSor1 = true;   // "Yazdırma Öncesi Adet Sor"
};
EditorKeys readEditorKeys(const QString &section = kInvoiceSection);
bool writeEditorKeys(const EditorKeys &keys, const QString &section = kInvoiceSection);

// "Yeni Cari Seçimi Yap" of the kind chooser (section FATURA).
bool readNewAccountChoice();
bool writeNewAccountChoice(bool on);

// The save question's keys: FATURA for invoices, IRSALIYE for dispatch
// notes, each with its own default after-save choice.
struct SaveQuestionKeys {
    int fat_kayit_sonrasi = 1;  // 0 nothing, 1 print the invoice, 2 print the dispatch note
    int yazdir_adet = 1;        // copies, 1 to 99
};
SaveQuestionKeys readSaveQuestionKeys(bool dispatchNote);
bool writeSaveQuestionKeys(const SaveQuestionKeys &keys, bool dispatchNote);

// The invoice line grid's column layout file, and the dispatch note's.
QString invoiceGridLayoutFile();
QString dispatchGridLayoutFile();

} // namespace invoices
