// The group and special-code picker.
#include "core/ui/frm_musteri_grup_tanimlari3.h"

#include "core/ui/code_table_list.h"
#include "core/code_tables.h"
#include "core/ui/dialog_parts.h"
#include "core/sqlformat.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

// Lists the account groups or the special codes and gives the caller one chosen row. The caller
// sets isCariGrup before showing; showEvent clears the last result and loads the matching table
// into TMUSGRP. Typing in Edit1 runs search, which moves the grid's current row, and TamamClick
// copies that row into select_id and select_tx and sets FDRM. The button, F1, a double click and
// Enter all lead to TamamClick, so the current row is the only state they share.
Tmusteri_grup_tanimlari3::Tmusteri_grup_tanimlari3(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("musteri_grup_tanimlari3"));
    TMUSGRP = new db::Dataset(this);
    TMUSGRP->setObjectName(QStringLiteral("TMUSGRP"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    setUpCodeTableGrid(DBGrid1, TMUSGRP);
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    auto *buttons = buttonRow({Tamam, Vazgec});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Edit1);
    layout->addWidget(DBGrid1);
    layout->addLayout(buttons);
    connect(Tamam, &QPushButton::clicked, this, &Tmusteri_grup_tanimlari3::TamamClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableView::doubleClicked, this, &Tmusteri_grup_tanimlari3::TamamClick);
    connect(Edit1, &QLineEdit::textChanged, this, &Tmusteri_grup_tanimlari3::search);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this,
            &Tmusteri_grup_tanimlari3::TamamClick);
    new WindowKeys(this, F12Key::Rejects);
    TypedWork::declare(this, HoldsNoTypedWork{"a picker"});
    // Both widgets are filtered, so eventFilter sees Enter and the arrows before the box or the
    // grid acts on them.
    Edit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    resize(620, 380);
    ApplyStyleWidth(this);
}

void Tmusteri_grup_tanimlari3::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The same dialog can be shown again: without this reset, a cancelled showing would leave the
    // earlier choice in place.
    select_id = 0;
    select_tx.clear();
    FDRM = false;
    const bool groups = isCariGrup == 1;
    setWindowTitle(groups ? QStringLiteral("Cari Grupları") : QStringLiteral("Cari Özel Kodları"));
    // Any value of isCariGrup other than 1 takes the special codes, so 2 and 3 list the same
    // table.
    const CodeTable t = codeTableFor(groups ? 1 : 2);
    listCodeTable(DBGrid1, TMUSGRP, t.table, QStringLiteral("GRUP ADI"), QStringLiteral("AÇIKLAMA"));
    Edit1->setFocus();
}

void Tmusteri_grup_tanimlari3::closeEvent(QCloseEvent *event)
{
    TMUSGRP->close();
    QDialog::closeEvent(event);
}

void Tmusteri_grup_tanimlari3::search(const QString &text)
{
    if (TMUSGRP->rowCount() == 0)
        return;
    const QString wanted = TrUpperCase(text);
    for (int row = 0; row < TMUSGRP->rowCount(); ++row) {
        // Both sides are upper-cased by the same function, and the first match from the top wins.
        // Empty text is a prefix of every name and so goes to row 0; text without a match leaves
        // the current row alone.
        if (TrUpperCase(TMUSGRP->data(TMUSGRP->index(row, 1)).toString()).startsWith(wanted)) {
            DBGrid1->setCurrentIndex(TMUSGRP->index(row, 1));
            return;
        }
    }
}

void Tmusteri_grup_tanimlari3::TamamClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (TMUSGRP->rowCount() == 0 || !i.isValid())
        return;
    // The cells are read before the dataset is closed below; the caller gets copies that do not
    // depend on it.
    select_id = TMUSGRP->data(TMUSGRP->index(i.row(), 0)).toInt();
    select_tx = TMUSGRP->data(TMUSGRP->index(i.row(), 1)).toString();
    FDRM = true;
    TMUSGRP->close();
    accept();
}

bool Tmusteri_grup_tanimlari3::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int rows = TMUSGRP->rowCount();
        const int row = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The key is consumed even when TamamClick finds no row, so it does not go on to the
            // dialog's default button.
            TamamClick();
            return true;
        case Qt::Key_Up:
            if (watched == Edit1 && row > 0)
                DBGrid1->setCurrentIndex(TMUSGRP->index(row - 1, 1));
            // In the search box the arrows move the list while the typing focus stays put. For the
            // grid this returns false, and the grid moves its own row.
            return watched == Edit1;
        case Qt::Key_Down:
            // Stops at the last row: with 3 rows and row 2 current, 2 + 1 < 3 fails and nothing
            // moves.
            if (watched == Edit1 && row + 1 < rows)
                DBGrid1->setCurrentIndex(TMUSGRP->index(row + 1, 1));
            return watched == Edit1;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
