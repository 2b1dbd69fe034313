// An offer editor's lines on the one line table (invoices/work_lines.h): a
// table of its own under a free "VTbl_<n>" name, dropped when the editor
// goes, RSTS the state of a row and MRID its stored line; here only what
// is the offer's: its captions, a row's amounts and the load of a record.
#pragma once

#include "invoices/work_lines.h"
#include "offers/offer_kind.h"
#include "offers/offer_lines.h"

#include <functional>
#include <utility>

namespace offers {

class OfferLines : public invoices::WorkLines {
public:
    OfferLines();

    // Makes the table and opens its dataset; false after the engine's
    // error was reported.
    bool create();

    // While tracking, a posted row is marked new or changed and gets the
    // default warehouse; off while a record is loaded.
    void setTracking(bool on) { m_tracking = on; }
    void setDefaultWarehouse(int id) { m_defaultWarehouse = id; }
    int defaultWarehouse() const { return m_defaultWarehouse; }
    // Runs after each posted or deleted row while tracking (the totals).
    void setOnChange(std::function<void()> changed) { m_changed = std::move(changed); }

    // The current row's discount, net price and amount from its quantity,
    // unit price and discount rate. False, the row unchanged, when a figure
    // would leave the range (its post is then refused, told).
    bool calculateCurrent();
    // The refusal of value typed into field (MIKTAR, BIRIM_FIY, ISK_OR) of
    // the current row when its figures would leave the range, naming the
    // field by caption; empty when the row takes it.
    QString typedRefusal(const QString &field, const QVariant &value, const QString &caption) const;

    // Empties the table and reads the lines of record rid with their
    // cards' code and name; the first row is current.
    bool load(Kind kind, qint32 rid);

private:
    bool tracking() const;

    bool m_tracking = false;
    int m_defaultWarehouse = 1;
    std::function<void()> m_changed;
};

} // namespace offers
