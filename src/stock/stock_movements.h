// A stock movement's rules without its window: the line arithmetic every
// stock window shares, the row a shown movement becomes, the critical-level
// questions, and saving, changing and deleting one movement. Each step asks
// and tells through the prompt service exactly as the editor does, so the
// editor only moves values between its inputs and the record.
#pragma once

#include "books/books.h"
#include "core/line_arithmetic.h"
#include "core/money.h"
#include "core/records.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <concepts>
#include <type_traits>

// The movement's columns the editor shows, in its reading order: its field
// table names them here.
template <class Movement, class F>
    requires std::same_as<std::remove_const_t<Movement>, TStokHareketAllOf>
void forEachColumn(Movement &m, F &&f)
{
    f(QStringLiteral("STOK_KODU"), m.STOK_KODU);
    f(QStringLiteral("CINSI"), m.CINSI);
    f(QStringLiteral("TARIHI"), m.TARIHI);
    f(QStringLiteral("ISLEMYAPILAN"), m.ISLEMYAPILAN);
    f(QStringLiteral("ACIKLAMA1"), m.ACIKLAMA1);
    f(QStringLiteral("EVRAKNO"), m.EVRAKNO);
    f(QStringLiteral("GIREN"), m.GIREN);
    f(QStringLiteral("CIKAN"), m.CIKAN);
    f(QStringLiteral("FIYAT"), m.FIYAT);
    f(QStringLiteral("ISKONTO"), m.ISKONTO);
    f(QStringLiteral("ISK_TUT"), m.ISK_TUT);
    f(QStringLiteral("KDV"), m.KDV);
    f(QStringLiteral("KDV_TUT"), m.KDV_TUT);
    f(QStringLiteral("TUTAR"), m.TUTAR);
    f(QStringLiteral("BIRIMI"), m.BIRIMI);
    f(QStringLiteral("OZELNO"), m.OZELNO);
}

namespace stock {

// True when the shown movement equals the saved one in everything the
// editor lets a user change: texts exactly, amounts at four decimals, the
// currency and the warehouse.
bool sameMovement(const TStokHareketAllOf &shown, const TStokHareketAllOf &saved);

// The movement a new entry starts from: today, "STOK" and -1, TL, the
// warehouse given.
TStokHareketAllOf newMovement(qint32 warehouse);

// The options of a movement's line in the one line arithmetic: each
// figure to four decimals from the unrounded steps.
lines::LineOptions movementLineOptions();

// The editor's arithmetic over a shown movement: nothing when the price is
// 0, so typed amounts stay; else the discount, VAT and total fields. False,
// the movement unchanged, when a figure would leave the range.
[[nodiscard]] bool computeAmounts(TStokHareketAllOf &m);

// The row of a movement: the non-zero in quantity and 0, or 0 and the out
// quantity; the module, its id, currency and warehouse as the record has them.
books::StockMovement movementRow(const TStokHareketAllOf &m);

// The questions asked before an issue of out leaves a card of that level:
// none when the level is 0; the first when already below it, the second
// when the issue takes it below.
QStringList criticalQuestions(const QString &code, Money onHand, Money level, Money out);

// Asks the critical-level questions of an issue from card cardId, reading
// its balance now. False when the user said No (or the balance could not
// be read).
bool confirmCriticalLevel(qint32 cardId, const QString &code, Money out);

// Card look-ups shared by the movement windows.
// The stock code a typed text stands for: the barcode's card code, or the
// text itself.
QString codeOf(const QString &typed, bool barcode);
// How many cards have exactly that code; nothing after a failed read.
std::optional<qint64> cardsWithCode(const QString &code);
// A card's purchase or sale price in currency 1, 2 or 3 (0 for any other).
Money cardPrice(const TStokValue &card, bool purchase, int currency);

// The please-wait window of the calling window; unset parts do nothing.
struct Busy {
    std::function<void(const QString &)> show;
    std::function<void()> hide;
};

enum class MovementSaveOutcome {
    Saved,
    Refused,           // a check or the rights stopped it; told to the user
    CriticalDeclined,  // No to a critical-level question: the out quantity wants the focus
    Failed,            // the write failed; told to the user
};

struct MovementSave {
    TRECTYPE mode = NEW__;
    // The inputs (REFID the id when editing, MODUL and MODUL_ID the source
    // module's). After Saved: what was stored, the new id and card included.
    TStokHareketAllOf movement;
    // The shown movement belongs to another module and is read-only; its
    // save is refused naming its invoice.
    bool readOnly = false;
};

// The editor's "Hareket KAYDET": checks, the arithmetic, the critical-level
// questions of a new issue, then the new row (id and insert in one unit) or
// the changed columns.
MovementSaveOutcome saveMovement(MovementSave &save, const Busy &busy = {});

// The editor's "Hareket SİL": refused for an unsaved movement, then the
// rights and the user's Yes; refused for a line of a saved invoice, which
// its invoice deletes. True when the row is gone.
bool deleteMovement(TRECTYPE mode, qint32 id);

} // namespace stock
