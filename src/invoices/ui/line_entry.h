// How a stock code reaches a line, the same in every document editor (the
// invoice, the dispatch note, the offer and order): a code typed into the
// line grid's code cell is written in Turkish capitals and looked up once
// the grid has moved on; Enter or Tab past the last cell, or Down on the
// last line, starts a new line in the first shown column while the editor
// takes lines; Ctrl+D
// (goToLines()) brings the cursor to the current line's first shown
// column. The code search panels (F8) look up through the same lookUp().
// Every editor walks a line the same way, code, quantity, price, discount:
// Enter passes over a unit the card filled (filledByCard()), a figure
// worked out from the others (computedFrom()) and a column the line does
// not use (unusedWithout()); a click or an arrow still reaches them.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class EntryGrid;

class LineEntry : public QObject {
public:
    struct Editor {
        // Lines may be added (a locked or read-only record takes none).
        std::function<bool()> takesLines;
        // A typed code is looked up (not while stock cards are made at the save).
        std::function<bool()> looksUp;
        // The one card of the code into the current line.
        std::function<void(const QString &code)> fill;
        // The quick stock card for a code no card has, its card into the
        // current line; false when none was made.
        std::function<bool(const QString &code)> define;
    };

    LineEntry(EntryGrid *grid, Editor editor, QObject *parent);

    // The cards of the code, else the card whose barcode it is: one fills
    // the current line and the cursor goes to its quantity; none offers the
    // quick card; several are told. The number of cards, -1 after a failed
    // count.
    int lookUp(const QString &code);
    // For an entry column of the grid (the unit): true while the current
    // line holds a card's code and the field a value.
    static std::function<bool()> filledByCard(const EntryGrid *grid, const QString &field);
    // For a figure worked out from another (the total from the price): true
    // while the current line's field is not 0.
    static std::function<bool()> computedFrom(const EntryGrid *grid, const QString &field);
    // For a column the line may not use (the second quantity): true while
    // the current line's field (its second unit) is empty.
    static std::function<bool()> unusedWithout(const EntryGrid *grid, const QString &field);
    // The focus in the grid, on the current line's first shown column (the
    // first line's when none is current).
    void goToLines();

private:
    EntryGrid *m_grid;
    Editor m_editor;
};
