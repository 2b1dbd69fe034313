// The code search panel (F8) of every document editor: a barcode or stock
// code typed in starts a new line looked up through the editor's LineEntry;
// with "&Sürekli stok eklemeye izin ver" the panel stays for the next code,
// asking each found line's quantity when "işlem sonrası miktar girişi
// yaptır" is ticked. Its choices are the editor keys of Ayarlar.ini.
#pragma once

#include "core/money.h"
#include "invoices/editor_keys.h"

#include <QFrame>

#include <functional>

class EntryGrid;
class QCheckBox;
class QLineEdit;
class QRadioButton;

class BarcodePanel : public QFrame {
    Q_OBJECT
public:
    struct Editor {
        // Lines may be added (a locked or read-only record takes none).
        std::function<bool()> takesLines;
        // The code into the new current line: LineEntry::lookUp.
        std::function<int(const QString &code)> lookUp;
        // A quantity typed after a line was found, into that line.
        std::function<void(Money quantity)> setQuantity;
    };

    BarcodePanel(EntryGrid *grid, Editor editor, QWidget *parent);

    // Shown, emptied and focused.
    void open();
    // Hidden, the grid focused.
    void dismiss();
    // The typed code as a new line (Enter, "Bul").
    void find();

    void showChoices(const invoices::EditorKeys &keys);
    void takeChoices(invoices::EditorKeys &keys) const;

    QLineEdit *st_brcn;
    QRadioButton *sscnk1, *sscnk2;  // barcode, stock code
    QCheckBox *sureklistokekle, *miktargirdir;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EntryGrid *m_grid;
    Editor m_editor;
};
