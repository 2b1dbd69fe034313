// New invoices made from saved documents, without a window: the header a
// conversion of delivered order lines or of dispatch notes starts from,
// and their lines as rows of new lines (DRM 1, GIZLI_NO -1) for the invoice
// editor to put into its work table. The copy of a saved invoice takes its
// lines through savedLines (invoice_lines.h). Nothing here writes the
// company database: the save links the sources (invoice_save.h).
#pragma once

#include "core/records.h"
#include "invoices/line_calculator.h"
#include "platform/db/statement.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace invoices {

// The note of a return (kind -1 purchase, -2 sale) copied from the document
// numbered `number` of `date`; `source` names it ("Faturasından",
// "İrsaliyesinden"). Without a number the date comes first.
QString returnText(int kind, const QString &number, const QDate &date, const QString &source);

// What both conversions start from: the settings' VAT-included and closed
// switches and today.
struct ConversionStart {
    bool vatIncluded = false;  // fat_kdv_dhl
    bool closed = false;       // fat_kapali
    QDate today;
};

// A sale (kind 2) from delivered order lines: the first line gives the
// currency, the header VAT rate and the note (order number + " Numaralı
// sipariş"); amounts start at 0 and the lines give the totals. The
// dispatch number and date are left as `shown` holds them.
TFaturaUstBlg deliveriesHeader(TFaturaUstBlg shown, const TSelectTeslimUrun &first, const ConversionStart &start);
// The delivered lines, in their order: FIYAT the order's net price, TUTAR
// quantity × price. With `group`, a card's later lines add their quantity
// to its first line, which takes the later price and is recalculated. A
// line whose card cannot be read is left out. Nothing after a failure.
std::optional<QList<db::Values>> deliveryLines(const QList<TSelectTeslimUrun> &deliveries, bool group,
                                               const LineOptions &options);

// An invoice of the notes' kind from dispatch notes of one account: one
// note gives its number and date, several "<çoklu irsaliye>" and no date;
// the totals, costs, discounts and currency are the first note's (zero
// when its header cannot be read).
TFaturaUstBlg notesHeader(TFaturaUstBlg shown, const QList<TSelectIrsaliye> &notes, const ConversionStart &start);
inline const QString kSeveralNotes = QStringLiteral("<çoklu irsaliye>");
// The notes' lines, note by note in their order. With `group`, a later line
// of a card already taken adds its quantity to that line and gives it every
// other value, and the line is recalculated. Lines without a card are
// never grouped. Nothing after a failure.
std::optional<QList<db::Values>> dispatchNoteLines(const QList<TSelectIrsaliye> &notes, bool group,
                                                   const LineOptions &options);

} // namespace invoices
