// Editor of the code tables: the list window and its entry dialog.
#include "core/ui/frm_tanimlar.h"

#include "core/ui/code_table_list.h"
#include "core/code_tables.h"
#include "core/ui/dialog_parts.h"
#include "core/rights.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <QFormLayout>

// Edits one code table through two windows: a grid dialog that lists the rows and a small entry
// dialog that takes a name and a description. Showing the list window turns isCariGrup into a
// table name and a caption and then opens the dataset, so isCariGrup has to be set before the
// window is shown. The new, change and delete handlers check the table name and the user's right,
// pass the work to the codeTable functions and reopen the list only when these report success. New
// and change share one entry dialog, so its title and fields are set before each run.
Tmusteri_grup_tanimlari2::Tmusteri_grup_tanimlari2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("musteri_grup_tanimlari2"));
    setWindowTitle(QStringLiteral("Yeni Kayıt"));
    auto *form = new QFormLayout;
    E1 = new QLineEdit(this);
    E1->setObjectName(QStringLiteral("E1"));
    E1->setMaxLength(30);
    E2 = new QLineEdit(this);
    E2->setObjectName(QStringLiteral("E2"));
    E2->setMaxLength(40);
    form->addRow(QStringLiteral("Tanım"), E1);
    form->addRow(QStringLiteral("Açıklama"), E2);
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Tamam->setDefault(true);
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    auto *buttons = buttonRow({Tamam, Vazgec});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(Tamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, this, &QDialog::accept);
    new WindowKeys(this, F12Key::Rejects);
    TypedWork::declare(this, HoldsNoTypedWork{"one name and note for a list, typed again rather than kept"});
    resize(360, 110);
    ApplyStyleWidth(this);
}

// Accepting and rejecting both end here, so the trimming covers the button and F2 alike and is
// finished before exec() returns to the caller. A name typed as "  ABC " is read back as "ABC";
// one made of blanks alone comes back empty and is not refused here.
void Tmusteri_grup_tanimlari2::done(int result)
{
    E1->setText(E1->text().trimmed());
    E2->setText(E2->text().trimmed());
    QDialog::done(result);
}

void Tmusteri_grup_tanimlari2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The dialog object is reused between entries, so without this the focus could stay where the
    // last entry left it, for example in the description.
    E1->setFocus();
}

Tmusteri_grup_tanimlari::Tmusteri_grup_tanimlari(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("musteri_grup_tanimlari"));
    // The dataset is a child of the window and lives as long as it does; between showings it is
    // closed, not destroyed.
    TMUSGRP = new db::Dataset(this);
    TMUSGRP->setObjectName(QStringLiteral("TMUSGRP"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    setUpCodeTableGrid(DBGrid1, TMUSGRP);
    auto make = [this](const QString &name, const QString &text, const QKeySequence &key) {
        QPushButton *b = namedButton(this, name, text);
        b->setShortcut(key);
        // Each acts on its own key; none takes Enter from the grid.
        b->setAutoDefault(false);
        return b;
    };
    YeniKayit = make(QStringLiteral("YeniKayit"), QStringLiteral("Yeni Kayıt"), Qt::Key_F5);
    Duzelt = make(QStringLiteral("Duzelt"), QStringLiteral("Düzelt"), Qt::Key_F2);
    KayitSil = make(QStringLiteral("KayitSil"), QStringLiteral("Kayıt Sil"), Qt::Key_Delete);
    Cikis = make(QStringLiteral("Cikis"), QStringLiteral("Çıkış"), Qt::Key_F12);
    auto *buttons = new QHBoxLayout;
    for (auto *b : {YeniKayit, Duzelt, KayitSil})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Cikis);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addLayout(buttons);
    connect(YeniKayit, &QPushButton::clicked, this, &Tmusteri_grup_tanimlari::YeniKayitClick);
    connect(Duzelt, &QPushButton::clicked, this, &Tmusteri_grup_tanimlari::DuzeltClick);
    connect(KayitSil, &QPushButton::clicked, this, &Tmusteri_grup_tanimlari::KayitSilClick);
    // close() rather than reject(), so that closeEvent runs and closes the dataset.
    connect(Cikis, &QPushButton::clicked, this, &QDialog::close);
    new WindowKeys(this, F12Key::Closes);
    // A double click does not pass through the button, so its enabled state is asked here;
    // otherwise a disabled "Düzelt" could still be reached from the grid.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] {
        if (Duzelt->isEnabled())
            DuzeltClick();
    });
    resize(620, 400);
    ApplyStyleWidth(this);
    // The names are the object names given to make() above; renaming a button means changing both
    // places.
    declareRights(this, {
                            {"YeniKayit", &Rights_tanimlar, &ModuleRights::Insx},
                            {"Duzelt", &Rights_tanimlar, &ModuleRights::Updx},
                            {"KayitSil", &Rights_tanimlar, &ModuleRights::Delx},
                        });
}

// Nothing is released by hand: the widgets, the dataset and an entry dialog made here are children
// of the window. An entry dialog handed in by the caller is not deleted here unless it is a child
// too.
Tmusteri_grup_tanimlari::~Tmusteri_grup_tanimlari() = default;

void Tmusteri_grup_tanimlari::openList()
{
    // Without a table name, as before the first showing, there is nothing to list; closing the
    // dataset keeps rows of an earlier table from staying in the grid.
    if (m_table.isEmpty()) {
        TMUSGRP->close();
        return;
    }
    listCodeTable(DBGrid1, TMUSGRP, m_table, QStringLiteral("Grup Adı"), QStringLiteral("Açıklama"));
}

// Row the change and delete commands act on. With no current cell it falls back to the first row,
// so in a list of five rows with nothing chosen the answer is 0; only an empty list gives -1,
// which the callers refuse.
int Tmusteri_grup_tanimlari::currentRow() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : (TMUSGRP->rowCount() > 0 ? 0 : -1);
}

void Tmusteri_grup_tanimlari::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Resolved at every showing, so one window object can serve another table after isCariGrup has
    // changed. m_table must be set before openList(), which reads it.
    const CodeTable t = codeTableFor(isCariGrup);
    m_table = t.table;
    // A table without a caption leaves the title as it was.
    if (!t.caption.isEmpty())
        setWindowTitle(t.caption);
    openList();
}

void Tmusteri_grup_tanimlari::closeEvent(QCloseEvent *event)
{
    TMUSGRP->close();
    QDialog::closeEvent(event);
}

void Tmusteri_grup_tanimlari::YeniKayitClick()
{
    // The right is checked here as well as declared for the button, because this method is public
    // and can be called without the button.
    if (m_table.isEmpty() || !Rights_tanimlar.Insx)
        return;
    // Made on first use and kept for later ones; a dialog handed in by the caller is used as it
    // is.
    if (!Entry)
        Entry = new Tmusteri_grup_tanimlari2(this);
    Entry->setWindowTitle(QStringLiteral("Yeni Kayıt"));
    Entry->E1->clear();
    Entry->E2->clear();
    if (Entry->exec() != QDialog::Accepted)
        return;
    if (codeTableInsert(isCariGrup, Entry->E1->text(), Entry->E2->text()))
        openList();
}

void Tmusteri_grup_tanimlari::DuzeltClick()
{
    const int row = currentRow();
    if (m_table.isEmpty() || row < 0 || !Rights_tanimlar.Updx)
        return;
    // Columns are read by position: 0 the id, 1 the name, 2 the description. The list must keep
    // this order. The values are fetched before the entry dialog runs, so they are the old ones in
    // the update below.
    const int id = TMUSGRP->data(TMUSGRP->index(row, 0)).toInt();
    const QString name = TMUSGRP->data(TMUSGRP->index(row, 1)).toString();
    const QString description = TMUSGRP->data(TMUSGRP->index(row, 2)).toString();
    // Some rows of table 0 are fixed. They are refused before the entry dialog opens, so the user
    // types nothing in vain.
    if (isCariGrup == 0 && islemGrubuDegistirilemez(id)) {
        prompt::messageBox(QStringLiteral("Dikkat"),
                           QStringLiteral("\r\nSeçtiğiniz tür değiştirilemez, silinemez !"),
                           prompt::Icon::Warning);
        return;
    }
    if (!Entry)
        Entry = new Tmusteri_grup_tanimlari2(this);
    Entry->setWindowTitle(QStringLiteral("Kayıt Düzenle"));
    Entry->E1->setText(name);
    Entry->E2->setText(description);
    if (Entry->exec() != QDialog::Accepted)
        return;
    // The old name and description go along with the new ones; the id tells which row is meant.
    if (codeTableUpdate(isCariGrup, id, name, description, Entry->E1->text(), Entry->E2->text())) {
        openList();
        // Reopening loses the current cell, so the same position is chosen again, limited to the
        // last row: row 4 becomes 3 if only four rows are left. It is the position that is
        // restored, not the record.
        if (TMUSGRP->rowCount() > 0)
            DBGrid1->setCurrentIndex(TMUSGRP->index(qMin(row, TMUSGRP->rowCount() - 1), 1));
    }
}

void Tmusteri_grup_tanimlari::KayitSilClick()
{
    const int row = currentRow();
    if (m_table.isEmpty() || row < 0 || !Rights_tanimlar.Delx)
        return;
    const int id = TMUSGRP->data(TMUSGRP->index(row, 0)).toInt();
    const QString name = TMUSGRP->data(TMUSGRP->index(row, 1)).toString();
    // Asked before the confirmation, so nobody confirms a deletion that is then refused.
    if (!codeTableDeletable(isCariGrup, id, name))
        return;
    // Anything but an explicit Yes leaves the row alone.
    if (prompt::messageBox(QStringLiteral("Dikkat"),
                           QStringLiteral("\r\nAktif kayıt silinecek. İşleme devam edilsin mi?"),
                           prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
        != prompt::Yes)
        return;
    if (codeTableDelete(isCariGrup, id))
        openList();
}
