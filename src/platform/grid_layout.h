// Stored column layouts of the list grids: for each window and grid a
// section of GridAyarlari.ini in the program folder, one key per field in
// the grid's column order, its value "width;;title;;flags" as the program's
// own hint writes it ("[StokKayitGezgini] BAKIYE=10;;Bakiye;;F"). The
// width is in characters of the grid's font, like the widths the windows
// give their columns; a hidden column carries the flag "H" after the others.
//
// A window loads its grids' layouts when it is shown and saves them when it
// closes. The file is read anew at each load, so that the reset command,
// which deletes it, takes effect at the next show. Columns are never sized
// to their contents: that reads every row of a dataset.
#pragma once

#include <QList>
#include <QString>

class QAbstractItemView;
class QTableView;

struct GridColumnLayout {
    QString field;
    int width = 0;  // characters
    QString title;
    QString flags;  // kept as found; "H" marks a hidden column
    bool visible() const { return !flags.split(QStringLiteral(";;")).contains(QStringLiteral("H")); }
};

class GridLayoutStore {
public:
    // fileName: AppDir + "GridAyarlari.ini" in the program.
    explicit GridLayoutStore(const QString &fileName);

    // The section's columns in their stored order; empty when the file or
    // the section is missing.
    QList<GridColumnLayout> read(const QString &section) const;
    bool write(const QString &section, const QList<GridColumnLayout> &columns) const;

    // Orders, sizes, shows and names the view's columns as stored. Fields
    // the section does not name keep their place after the stored ones and
    // their width. False, and the view untouched, when nothing is stored.
    bool load(QTableView *view, const QString &section) const;
    // The same from a window's own columns: the layout it shows until the
    // user stores one, where a column of amounts holds its widest figure
    // whole ("999.999.999,99" in its own decimals, "Tutar çok büyük" for an
    // exact sum).
    static void apply(QTableView *view, const QList<GridColumnLayout> &columns);
    // The same widths for a grid no layout has placed, as its list opens.
    static void fitFigures(QTableView *view);
    // The pixels of a column of so many characters, its cell margins with them.
    static int widthFor(const QTableView *view, int characters);
    // The characters a column needs to show text whole: a window's width
    // for its widest value ("00.00.0000", an amount at the top of the
    // range), whose digits are wider than the font's average character.
    static int charactersFor(const QTableView *view, const QString &text);
    // Stores the view's columns as they stand; the section is rewritten.
    bool save(const QTableView *view, const QString &section) const;

private:
    QString m_fileName;
};

// A cell wider than its column is drawn cut with "…" (the view's elide mode,
// left on); this gives such a cell its whole text as the tooltip. Laying out
// a grid's columns and binding a grid call it; calling it again does nothing.
void tipCutCells(QAbstractItemView *view);
