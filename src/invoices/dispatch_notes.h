// Dispatch notes without a window: their lines for the editor's work table
// (fatura_alt_bilgi2 under TF_BELLEK2), the save of a new note, of a saved
// note's changes, and the delete. A note lives only in cari_irsaliye and
// cari_irsaliye_detay (and, with AY4, the automatic stock cards of its
// lines): no account, stock, cash, bank or term row is written.
//
// Each write is one unit: a failure leaves nothing written and every
// counter and the automatic number as they were, says
// "\r\nKayıt işlemi başarısız ! Hata oluştu !". A save says which work rows
// it wrote; the editor marks them stored after the commit.
#pragma once

#include "core/records.h"
#include "invoices/invoice_lines.h"

#include <QDate>
#include <QString>

#include <optional>

class DataModule;

namespace invoices {

// SQL_IRS_DET: the lines of note :ID.
QString dispatchLinesStatement();
// SQL_IRS_DET, for registerInvoices().
void addDispatchDatasets(DataModule &m);

// The lines of note chid as rows for the editor's recreate(), in the
// engine's order, whether or not their card still exists: as saved lines
// (state 0, GIZLI_NO the line's REFID) or, for a copy, as new ones (state
// 1, GIZLI_NO -1) keeping STOKID, OZELNO and DEPO_ID. KDVSIZ_FIYAT stays
// empty. Nothing after a failure.
std::optional<QList<db::Values>> noteLines(qint32 chid, bool asCopy);

// The note of a return copied from a note numbered `number` of `date`.
QString returnNoteText(int kind, const QString &number, const QDate &date);

struct NewNote {
    // The header as the editor shows it: CID, A_S, IRSALIYE_NO (empty:
    // numbered by irsaliye_numara for sales and purchase returns when
    // autoNumber allows), IRSALIYE_TARIHI, totals, PTID, ODM_TURU and the
    // guarantor and bank fields.
    TIrsUstBlg header;
    bool autoNumber = false;      // irs_otonum
    bool autoStockCards = false;  // AY4
    QList<QVariantMap> lines;     // the new lines (WorkLines::changedLines())
};
struct SavedNote {
    qint32 chid = -1;
    QString number;  // IRSALIYE_NO as written
    QList<StoredRow> lines;  // the lines written, for WorkLines::markStored()
};
std::optional<SavedNote> saveNewNote(const NewNote &note);

// A saved note changed: its changed lines, the saved lines the user
// deleted, and the header (account, kind, currency and time stay). A note
// no longer there is refused ("\r\nİrsaliye kaydı bulunamadı !").
struct NoteChanges {
    qint32 chid = -1;
    TIrsUstBlg header;
    bool autoStockCards = false;
    PendingDeletes deleted;  // REFIDs of cari_irsaliye_detay
    QList<QVariantMap> lines;  // the new and changed lines (WorkLines::changedLines())
};
// The lines written, or nothing after a failure.
std::optional<QList<StoredRow>> saveNoteChanges(const NoteChanges &changes);

// The note and every line of it; the invoice links (irs2fat) of a note
// already in an invoice stay, they carry its number and date. The
// editor's lines are the editor's to empty.
bool deleteNote(qint32 chid);

} // namespace invoices
