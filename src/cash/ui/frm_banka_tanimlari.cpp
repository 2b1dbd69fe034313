// The firm's bank accounts window; see frm_banka_tanimlari.h. It follows
// the notes window: the entry grid over the data module's dataset, the
// buttons calling its new row, post, cancel and remove.
#include "cash/ui/frm_banka_tanimlari.h"

#include "cash/ui/row_commands.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/entry_grid.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/db/dataset.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QAction>
#include <QKeyEvent>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Lists the firm's bank accounts in a dialog with two roles, editing them and picking one for a
// caller. The caller puts "s" into srecx before the show to pick; setVisible turns that into
// m_picking and switches the toolbar, then showEvent prepares the grid and opens tbanka_tanim. A
// pick leaves its answer in srecx, srecx_sube and srecx_no and ends in accept(), while the other
// ways out pass through reject(), which first settles the typed row. Both ends call leave(), which
// closes the dataset, so it is open only while the dialog is shown.
const QString kGridSection = QStringLiteral("FirmaBankaTanimlari");

const QList<GridColumnLayout> kColumns = {
    {QStringLiteral("RID"), 6, QStringLiteral("RID"), QStringLiteral("H")},
    {QStringLiteral("BANKA_ADI"), 30, QStringLiteral("Banka Adi"), {}},
    {QStringLiteral("SUBE_ADI"), 30, QStringLiteral("Sube Adi"), {}},
    {QStringLiteral("HESAP_NUMARASI"), 30, QStringLiteral("Hesap Numarasi"), {}},
};

} // namespace

// Creates the buttons of both roles together; which of them are seen is decided anew at each show,
// so one instance can serve both.
Tbanka_tanimlari::Tbanka_tanimlari(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("banka_tanimlari"));
    setWindowTitle(QStringLiteral("Firma Banka Tanımları"));
    tbanka_tanim = GlobalDataMod->ds(QStringLiteral("tbanka_tanim"));

    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBar1"));
    auto tool = [this, toolbar](const QString &name, const QString &text, const QString &hint,
                                bool editorItem) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        // In a QToolBar a widget is shown and hidden through the action that addWidget returns,
        // not through the widget itself, so the actions are what the two lists keep.
        QAction *item = toolbar->addWidget(b);
        (editorItem ? m_editorItems : m_pickerItems) << item;
        return b;
    };
    ToolButton5 = tool(QStringLiteral("ToolButton5"), QStringLiteral("Ekle"), QStringLiteral("Yeni kayıt ekle"), true);
    ToolButton6 = tool(QStringLiteral("ToolButton6"), QStringLiteral("Kaydet"),
                       QStringLiteral("Aktif kayıt bilgilerini kaydet"), true);
    ToolButton8 = tool(QStringLiteral("ToolButton8"), QStringLiteral("İptal"),
                       QStringLiteral("Aktif satır değişiklikleri iptalet"), true);
    ToolButton7 = tool(QStringLiteral("ToolButton7"), QStringLiteral("Sil"), QStringLiteral("Aktif satırı sil"), true);
    // Hidden with the editor's items while the window picks.
    pressedByKey(ToolButton5, Qt::Key_Insert);
    pressedByKey(ToolButton7, Qt::Key_Delete);
    // Separators go with the editor's items, or they would be left standing alone while the window
    // picks.
    m_editorItems << toolbar->addSeparator();
    ToolButton11 = tool(QStringLiteral("ToolButton11"), QStringLiteral("Raporla"), {}, true);
    m_editorItems << toolbar->addSeparator();
    ToolButton3 = tool(QStringLiteral("ToolButton3"), QStringLiteral("Seç"), QStringLiteral("Kayıt Seç:Enter & F1"), false);
    ToolButton4 = tool(QStringLiteral("ToolButton4"), QStringLiteral("Vazgeç"), {}, false);
    ToolButton2 = tool(QStringLiteral("ToolButton2"), QStringLiteral("Çıkış"), {}, true);

    grdx1 = new EntryGrid(this);
    grdx1->setObjectName(QStringLiteral("grdx1"));
    grdx1->setDataset(tbanka_tanim);
    // The filter sees key presses before the grid does, which lets Enter pick a row.
    grdx1->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(grdx1, 1);

    connect(ToolButton5, &QToolButton::clicked, this, &Tbanka_tanimlari::ToolButton5Click);
    connect(ToolButton6, &QToolButton::clicked, this, &Tbanka_tanimlari::ToolButton6Click);
    connect(ToolButton8, &QToolButton::clicked, grdx1, &EntryGrid::abandonRow);
    connect(ToolButton7, &QToolButton::clicked, this, &Tbanka_tanimlari::ToolButton7Click);
    connect(ToolButton11, &QToolButton::clicked, this, [this] {
        if (Rights_tanimlar.Repx)
            report::preview(qrp1(), this);
    });
    // close() ends in reject() for a visible QDialog, so this button also settles the typed row
    // and may leave the window open.
    connect(ToolButton2, &QToolButton::clicked, this, &QDialog::close);
    connect(ToolButton3, &QToolButton::clicked, this, &Tbanka_tanimlari::ToolButton3Click);
    connect(ToolButton4, &QToolButton::clicked, this, &QDialog::close);
    // In the editing role a double click is left to the grid.
    connect(grdx1, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_picking)
            ToolButton3Click();
    });
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, [this] {
        if (m_picking)
            ToolButton3Click();
    });
    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a list: its grid posts the typed row when it closes"});
    new WindowDrag(this, {toolbar});
    resize(640, 420);
    ApplyStyleWidth(this);
    // "Kaydet" posts new rows and changed ones alike, so it is declared with two rights.
    declareRights(this, {
                            {"ToolButton5", &Rights_tanimlar, &ModuleRights::Insx},
                            {"ToolButton6", &Rights_tanimlar, &ModuleRights::Insx, &ModuleRights::Updx},
                            {"ToolButton7", &Rights_tanimlar, &ModuleRights::Delx},
                            {"ToolButton11", &Rights_tanimlar, &ModuleRights::Repx},
                        });
}

Tbanka_tanimlari::~Tbanka_tanimlari() = default;

// Fixes the role for the whole time the window is shown; setting srecx later does not change it.
void Tbanka_tanimlari::setVisible(bool visible)
{
    // The role is set before the toolbar is laid out for the show.
    if (visible && !isVisible()) {
        // srecx carries the request in and the answer out, so it is read and then cleared. The
        // check for an already visible window matters: a second show would find srecx cleared and
        // turn a picking window into an editing one. After a pick it holds a bank name, so the
        // caller must set "s" again to pick once more.
        m_picking = srecx == QLatin1String("s");
        srecx.clear();
        srecx_sube.clear();
        srecx_no.clear();
        for (QAction *item : std::as_const(m_editorItems))
            item->setVisible(!m_picking);
        // Relies on the constructor having added just "Seç" and "Vazgeç" to this list.
        m_pickerItems[0]->setVisible(m_picking);
        m_pickerItems[1]->setVisible(m_picking);
    }
    QDialog::setVisible(visible);
}

// Sets up the grid for the role that setVisible chose, so it must run after it.
void Tbanka_tanimlari::showEvent(QShowEvent *event)
{
    if (m_picking) {
        // Empty settings take away the entry columns and the new row function that an earlier show
        // for editing may have left on the grid.
        grdx1->setColumns({});
        grdx1->setNewRow({});
    } else {
        grdx1->setColumns({{.field = QStringLiteral("BANKA_ADI"), .kind = EntryKind::Text, .maxLength = 30},
                           {.field = QStringLiteral("SUBE_ADI"), .kind = EntryKind::Text, .maxLength = 30},
                           {.field = QStringLiteral("HESAP_NUMARASI"), .kind = EntryKind::Text, .maxLength = 30}});
        grdx1->setNewRow([this] { ToolButton5Click(); }, ToolButton5);
    }
    applyGridSettings(grdx1);
    // Needed at each show, because leave() closed the dataset the last time.
    tbanka_tanim->open();
    GridLayoutStore::apply(grdx1, kColumns);
    gridLayouts().load(grdx1, kGridSection);
    QDialog::showEvent(event);
    grdx1->setFocus();
}

// While picking, Enter on either part of the keyboard takes the row, and returning true keeps the
// key from the grid and the dialog. Everything else goes on to the base class.
bool Tbanka_tanimlari::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grdx1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (m_picking && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            ToolButton3Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Also called by the grid's new row function, so the right is checked here and not left to the
// button.
void Tbanka_tanimlari::ToolButton5Click()
{
    if (Rights_tanimlar.Insx)
        grdx1->appendRow();
}

// The cell editor is committed first so that its text is part of what is saved; if it refuses, the
// result is false and nothing is posted.
bool Tbanka_tanimlari::ToolButton6Click()
{
    return grdx1->commitEditor() && row_commands::save(*tbanka_tanim);
}

// The bank book abandons the typed row before a delete; here the editor's text is committed
// instead, and a refused text stops the delete.
void Tbanka_tanimlari::ToolButton7Click()
{
    if (Rights_tanimlar.Delx && grdx1->commitEditor())
        row_commands::removeAsked(*tbanka_tanim);
}

// Does nothing outside the picking role or without a current row, so picking in an empty list
// leaves the window open.
void Tbanka_tanimlari::ToolButton3Click()
{
    if (!m_picking || tbanka_tanim->isEmpty() || tbanka_tanim->currentRow() < 0)
        return;
    // All three values are read before leave() closes the dataset they come from.
    srecx = tbanka_tanim->value(QStringLiteral("BANKA_ADI")).toString();
    srecx_sube = tbanka_tanim->value(QStringLiteral("SUBE_ADI")).toString();
    srecx_no = tbanka_tanim->value(QStringLiteral("HESAP_NUMARASI")).toString();
    // accept() does not pass through reject(), so the layout and the dataset have to be dealt with
    // here.
    leave();
    accept();
}

// Returning without the base call keeps the dialog open, with the typed row still in the grid for
// the user to correct or give up.
void Tbanka_tanimlari::reject()
{
    if (!grdx1->settleRow())
        return;
    leave();
    QDialog::reject();
}

// The layout is saved first, while the grid still shows an open dataset.
void Tbanka_tanimlari::leave()
{
    gridLayouts().save(grdx1, kGridSection);
    tbanka_tanim->close();
}

// Lays out the rows of tbanka_tanim as they are open in the grid, without a read of its own, so it
// works only between showEvent and leave().
report::Document Tbanka_tanimlari::qrp1() const
{
    report::Report r;
    r.title = windowTitle();
    r.page.paper = report::PageSetup::Paper::A4;
    r.page.orientation = report::PageSetup::Orientation::Portrait;
    report::Band &title = r.band(report::BandType::Title);
    title.height = 40;
    auto &heading = title.addLabel(QStringLiteral("FİRMA BANKA TANIMLARI"), 0, 8, 0, 20, QStringLiteral("Baslik"));
    heading.alignment = Qt::AlignHCenter;
    // The heading has no width of its own, so it is centred over the whole band.
    heading.alignToBand = true;
    report::Band &columns = r.band(report::BandType::ColumnHeader);
    columns.height = 20;
    // Header and detail share the starts 0, 235 and 470 and the width 230, which leaves a gap of 5
    // and ends at 700; change both bands together or the captions drift off their data.
    columns.addLabel(QStringLiteral("Banka Adı"), 0, 2, 230);
    columns.addLabel(QStringLiteral("Banka Şubesi"), 235, 2, 230);
    columns.addLabel(QStringLiteral("Hesap Numarası"), 470, 2, 230);
    report::Band &detail = r.band(report::BandType::Detail);
    detail.height = 18;
    detail.addData(QStringLiteral("BANKA_ADI"), 0, 0, 230, 17, QStringLiteral("BANKA_ADI"));
    detail.addData(QStringLiteral("SUBE_ADI"), 235, 0, 230, 17, QStringLiteral("SUBE_ADI"));
    detail.addData(QStringLiteral("HESAP_NUMARASI"), 470, 0, 230, 17, QStringLiteral("HESAP_NUMARASI"));
    report::ModelRowSource rows(tbanka_tanim, tbanka_tanim->fieldNames());
    return r.layout(rows);
}
