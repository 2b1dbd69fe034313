// The invoice editor's lines: the work table work.fatura_alt_bilgi under
// the data module's TF_BELLEK, the rules of a line's post, the sums the
// totals read, the lines of a saved invoice, the VAT rate applied again
// over every line, and the saved lines deleted before the next save.
//
// A line's DRM: 0 saved and unchanged (GIZLI_NO its stock movement), 1 new,
// 2 saved and changed. The save writes states 1 and 2 and sets them to 0.
#pragma once

#include "core/records.h"
#include "invoices/line_calculator.h"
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

inline const QString kLineTable = QStringLiteral("work.fatura_alt_bilgi");
// A document editor's work table: the invoice's fatura_alt_bilgi under
// TF_BELLEK (with the second unit) or the dispatch note's fatura_alt_bilgi2
// under TF_BELLEK2. The functions below take the invoice's unless told.
struct WorkLines {
    QString dataset;
    QString name;
    bool secondUnit = false;
    QString table() const { return QStringLiteral("work.") + name; }
};
const WorkLines &invoiceLines();
const WorkLines &dispatchLines();
enum LineState : int { LineSaved = 0, LineNew = 1, LineChanged = 2 };

// SQL_GIRCIKLISTE: the stock movements of one document (:FTX the module,
// :ID the document), with their cards' code, name and unit factors.
QString documentMovementsStatement();

// The line table's dataset in the data module, with its post rules,
// hidden keys and captions; from registerInvoices().
void addLineTable(DataModule &m, const WorkLines &w);
// The data module's dataset over the line table.
db::Dataset *lineTable(const WorkLines &w = invoiceLines());
// Parameters of TF_BELLEK its post rules read, set by the editor.
inline const QString kAutoCardsParam = QStringLiteral("AUTO_CARDS");      // AY4
inline const QString kWarehouseParam = QStringLiteral("WAREHOUSE");       // sk_depo_id
inline const QString kLoadingParam = QStringLiteral("LOADING");           // rules silent

// Silences the line table's rules (and the editor's after-post and
// after-scroll work) while the editor fills or walks the table itself.
class LoadingScope {
public:
    explicit LoadingScope(db::Dataset *lines = lineTable());
    ~LoadingScope();
    LoadingScope(const LoadingScope &) = delete;
    LoadingScope &operator=(const LoadingScope &) = delete;
    static bool active();

private:
    db::Dataset *m_lines;
    QVariant m_before;
};

// The rules of a line's post, installed on TF_BELLEK by registerInvoices():
// without AY4 a line needs a known stock code; a first post makes the line
// new (GIZLI_NO -1, DRM 1), a later one changed (DRM 0 → 2); an empty
// warehouse takes the default.
bool checkLinePost(db::Dataset &lines);

// The table made again, empty, and TF_BELLEK opened over it.
bool recreateLineTable(const WorkLines &w = invoiceLines());

// Rows into the work table in one unit, then its dataset read again with
// the rules silent: every load of lines goes through here.
bool insertWorkLines(const QList<db::Values> &rows, const WorkLines &w = invoiceLines());
// The dataset read again with the rules silent, when it is open.
bool refreshLines(const WorkLines &w = invoiceLines());

// The sums of the lines, each to four decimals; nothing after a failure.
std::optional<LineSums> lineSums(const WorkLines &w = invoiceLines());
// Lines in state 1 or 2.
std::optional<qint64> changedLineCount(const WorkLines &w = invoiceLines());
// The number of lines.
std::optional<qint64> lineCount(const WorkLines &w = invoiceLines());

// The amounts of the current row of TF_BELLEK, and back into it.
LineAmounts amountsOf(const db::Dataset &lines);
void setAmounts(db::Dataset &lines, const LineAmounts &a);

// The stock movements of invoice chid (kind < 0: "IFAT", else "NFAT") as
// lines in state 0, in one unit; movements of deleted cards stay out. The
// table must have been made again before. A copy takes them as new lines
// (state 1, GIZLI_NO -1) in the first unit only.
bool loadSavedLines(qint32 chid, int kind, bool asCopy = false);

// Every line recalculated under the options; clearVat clears each line's
// VAT rate and VAT. Saved lines become changed. One unit.
bool reapplyVatRate(bool clearVat, const LineOptions &options, const WorkLines &w = invoiceLines());

// The stock movements of saved lines the user deleted, deleted by the next
// save in its unit.
class PendingDeletes {
public:
    void add(qint32 movementId) { if (movementId > 0 && !m_ids.contains(movementId)) m_ids << movementId; }
    bool isEmpty() const { return m_ids.isEmpty(); }
    const QList<qint32> &ids() const { return m_ids; }
    void clear() { m_ids.clear(); }
    // Deletes them inside the caller's open unit; the list is kept until
    // the caller's unit has committed (clear()).
    bool deleteMovements() const;

private:
    QList<qint32> m_ids;
};

// Deletes the current line of TF_BELLEK; a saved one's movement goes to pending.
bool deleteCurrentLine(PendingDeletes &pending, const WorkLines &w = invoiceLines());
// Deletes every line, the saved ones' movements to pending.
bool deleteAllLines(PendingDeletes &pending, const WorkLines &w = invoiceLines());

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
// The lines in state 1 or 2 as the work table holds them, in their order;
// nothing after a failure.
std::optional<QList<QVariantMap>> changedLines(const WorkLines &w = invoiceLines());

// What a line's write gave: the work row (REFID), its stock movement, its
// card and, for a card made here, the card's code.
struct SavedLine {
    qint32 refid = 0;
    qint32 movementId = 0;
    qint32 cardId = 0;
    QString madeCode;
};
// Inside the caller's unit on the company database. The work table is
// another file: the lines take their new state only after the commit,
// through markLinesSaved().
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
// The written lines back in state 0 with their movement, card and made
// code, and TF_BELLEK read again.
bool markLinesSaved(const QList<SavedLine> &saved, const WorkLines &w = invoiceLines());

} // namespace invoices
