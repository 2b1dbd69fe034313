// The invoice and dispatch-note editors' lines on the one line table
// (work_lines.h): the rules of a line's post, the sums the totals read, the
// lines of a saved invoice, the VAT rate applied again over every line, and
// the writes of a saved line's stock movement.
#pragma once

#include "core/records.h"
#include "invoices/line_calculator.h"
#include "invoices/work_lines.h"
#include "platform/db/statement.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class DataModule;
namespace db {
class Dataset;
}

namespace invoices {

// The document editors' line tables: the invoice's fatura_alt_bilgi under
// TF_BELLEK (with the second unit) and the dispatch note's
// fatura_alt_bilgi2 under TF_BELLEK2. A line's GIZLI_NO is its stock
// movement (the note's detail row). Only the data module and the editors
// name them; the logic works on the table its editor hands it.
WorkLines &invoiceLines();
WorkLines &dispatchLines();

// SQL_GIRCIKLISTE: the stock movements of one document (:FTX the module,
// :ID the document), with their cards' code, name and unit factors.
QString documentMovementsStatement();

// The line table's dataset in the data module, with its post rules,
// hidden keys and captions (the second unit's where it has one); from
// registerInvoices().
void addLineTable(DataModule &m, WorkLines &w, bool secondUnit);
// Parameters of TF_BELLEK its post rules read, set by the editor.
inline const QString kAutoCardsParam = QStringLiteral("AUTO_CARDS");      // AY4
inline const QString kWarehouseParam = QStringLiteral("WAREHOUSE");       // sk_depo_id

// The rules of a line's post, installed by addLineTable(): without AY4 a
// line needs a known stock code; the state rule of the line table; an
// empty warehouse takes the default.
bool checkLinePost(const WorkLines &w, db::Dataset &lines);

// The sums of the lines, each to four decimals; nothing after a failure.
std::optional<LineSums> lineSums(const WorkLines &w);

// The amounts of the current row of TF_BELLEK, and back into it.
LineAmounts amountsOf(const db::Dataset &lines);
void setAmounts(db::Dataset &lines, const LineAmounts &a);

// The stock movements of invoice chid (kind < 0: "IFAT", else "NFAT") as
// rows of lines in state 0 for the editor's recreate(); movements of
// deleted cards stay out. A copy takes them as new lines (state 1,
// GIZLI_NO -1) in the first unit only. Nothing after a failure.
std::optional<QList<db::Values>> savedLines(qint32 chid, int kind, bool asCopy = false);

// A recipe's items, each quantity times multiplier, as new lines for the
// editor's insertRows(): each item's card fills its line as a picked card
// does (its price for kind in currency, its discount, its VAT rate where
// the price holds none, the second unit where the lines have one), in
// warehouse, worked out under the options. Nothing after a failure or when
// a figure would leave the range (said).
std::optional<QList<db::Values>> recipeLines(qint32 recipeId, Money multiplier, int warehouse,
                                             const LineOptions &options, int kind, int currency, bool secondUnit);

// Every line of w recalculated under the options, for the editor's
// WorkLines::changeValues(); clearVat clears each line's VAT rate and VAT.
// Nothing when a line's figures would leave the range (told).
std::optional<QList<StoredRow>> reapplyVatRate(bool clearVat, const LineOptions &options, const WorkLines &w,
                                               bool secondUnit);

// The statements the save runs for a line, in its unit.
struct InvoiceForLines {
    qint32 chid = -1;
    int kind = 2;        // 1, 2, -1, -2
    int currency = 1;    // PTID
    QDate date;          // FATURA_TARIHI
    QString number;      // FATURA_NO
    QString accountTitle;
    bool autoStockCards = false;  // AY4
};
// What a line's write gave: the work row (REFID), its stock movement, its
// card and, for a card made here, the card's code.
struct SavedLine {
    qint32 refid = 0;
    qint32 movementId = 0;
    qint32 cardId = 0;
    QString madeCode;
};
// Inside the caller's unit on the company database. The work table is
// another file: the lines take their new state only after the commit, when
// the editor marks the save's storedRow()s.
// A line in state 1: its stock card (found, or made when AY4 allows) and
// its movement.
std::optional<SavedLine> insertNewLine(const QVariantMap &line, const InvoiceForLines &invoice);
// A line in state 2: its movement updated.
// The stock card of a line written with AY4 on: the one card of its code,
// else of its name, else a card made here coded with its id, "-" and
// today's day and month, the line's price in the purchase (kinds 1, -2)
// or sale price of the currency. Inside the caller's unit.
struct LineCard {
    qint32 id = -1;
    QString madeCode;  // empty when the card was found
};
std::optional<LineCard> cardForLine(const QVariantMap &line, int kind, int currency);
std::optional<SavedLine> updateSavedLine(const QVariantMap &line, const InvoiceForLines &invoice);
// A written line as its work row takes it back (WorkLines::markStored()):
// its movement, card and made code.
StoredRow storedRow(const SavedLine &saved);

} // namespace invoices
