/*
 * Turns a stock code entered in a line grid into a filled line. A committed code is put in
 * capitals in the dataset, then lookUp() runs from the event loop and either fills the line,
 * offers a new card or warns. What differs between editors comes in as the four Editor functions,
 * which are called without a check and so must all be set. The static methods build conditions
 * that read the grid's current dataset each time they are asked.
 */
#include "invoices/ui/line_entry.h"

#include "core/ui/entry_grid.h"
#include "core/sqlformat.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"
#include "stock/barcodes.h"

#include <QTimer>

namespace {
const QString kCode = QStringLiteral("STOK_KODU");
}

LineEntry::LineEntry(EntryGrid *grid, Editor editor, QObject *parent)
    : QObject(parent), m_grid(grid), m_editor(std::move(editor))
{
    connect(grid, &EntryGrid::committed, this, [this](const QString &field) {
        db::Dataset *lines = m_grid->dataset();
        // Other fields are ignored, and so is a dataset in Browse state, where no line is being
        // edited and setValue() would have nothing to write to.
        if (field != kCode || !lines || lines->state() == db::Dataset::Browse)
            return;
        const QString code = lines->value(field).toString();
        const QString upper = TrUpperCase(code);
        // Written back only when the capitals differ, so a code already in capitals causes no
        // further change to the line.
        if (upper != code)
            lines->setValue(field, upper);
        // Once the grid has moved on, so that the card's line lands on its quantity.
        if (!upper.trimmed().isEmpty() && m_editor.looksUp())
            QTimer::singleShot(0, this, [this, upper] { lookUp(upper); });
    });
    // The grid holds this function, and it uses this object, so the LineEntry must live as long as
    // the grid can ask for new rows. takesLines() is asked at each attempt, so a record locked
    // later is respected.
    grid->setNewRow([this] {
        if (m_editor.takesLines())
            m_grid->appendRow();
    });
    grid->setNewRowOnDown(true);
}

// Both the code and the field must hold more than blanks: a unit typed on a line without a code
// does not count as filled. The grid is held by pointer and must outlive the returned function.
std::function<bool()> LineEntry::filledByCard(const EntryGrid *grid, const QString &field)
{
    return [grid, field] {
        const db::Dataset *lines = grid->dataset();
        return lines && !lines->value(kCode).toString().trimmed().isEmpty()
               && !lines->value(field).toString().trimmed().isEmpty();
    };
}

std::function<bool()> LineEntry::computedFrom(const EntryGrid *grid, const QString &field)
{
    return [grid, field] {
        const db::Dataset *lines = grid->dataset();
        // An empty field converts to 0 and so counts as not computed, while a negative figure
        // counts as computed.
        return lines && lines->value(field).toDouble() != 0;
    };
}

std::function<bool()> LineEntry::unusedWithout(const EntryGrid *grid, const QString &field)
{
    return [grid, field] {
        const db::Dataset *lines = grid->dataset();
        // Without a dataset this answers true, whereas filledByCard() and computedFrom() answer
        // false.
        return !lines || lines->value(field).toString().trimmed().isEmpty();
    };
}

void LineEntry::goToLines()
{
    m_grid->focusLine();
}

int LineEntry::lookUp(const QString &code)
{
    // A scanned barcode is a card's as much as its code is.
    const stock::TypedCode found = stock::findTypedCode(code);
    const int n = found.cards;
    if (n == 1) {
        // Passes on the card's own code, which differs from the typed text when a barcode was
        // scanned.
        m_editor.fill(found.code);
        m_grid->focusField(QStringLiteral("MIKTAR"));
    } else if (n == 0) {
        // The order of the conditions matters: define() runs only after a Yes, and the cursor
        // moves to the quantity only if a card was made. The return value stays 0 even then, as it
        // counts the cards found before.
        if (prompt::messageDlg(QStringLiteral("\r\nGİRMİŞ OLDUĞUNUZ STOK NUMARASI BULUNAMADI.\r\n\r\nTANIMLAMAK "
                                              "İSTERMİSİNİZ."),
                               prompt::DlgType::Confirmation, prompt::Yes | prompt::No, prompt::Yes)
                == prompt::Yes
            && m_editor.define(code))
            m_grid->focusField(QStringLiteral("MIKTAR"));
    } else if (n > 1) {
        prompt::messageDlg(QStringLiteral("\r\nBirden fazla stok bulundu."), prompt::DlgType::Warning);
    }
    // A failed count, -1, matches none of the branches and goes back to the caller without a
    // message from here.
    return n;
}
