// The due-notes list window over TLISTNTLR.
#include "core/ui/frm_listelenen_iletiler.h"

#include "core/data_modules.h"
#include "core/ui/dataset_grid.h"
#include "core/notes.h"
#include "core/rights.h"
#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QHeaderView>
#include <QPointer>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The one list window; null until iletileri_goster_() first needs it, and again once it has been
// deleted.
QPointer<Tlistelenen_iletiler> g_list;

// The record date, the alert date and the note; the rest stays hidden.
const QList<GridColumnLayout> kColumns = {
    {QStringLiteral("TARIH"), 11, QStringLiteral("Kayıt Tarihi"), {}},
    {QStringLiteral("UYARI"), 11, QStringLiteral("Uyarı Tarihi"), {}},
    {QStringLiteral("ACIKLAMA"), 60, QStringLiteral("Açıklama"), {}},
    {QStringLiteral("SN"), 8, {}, QStringLiteral("H")},
    {QStringLiteral("DURUM"), 7, {}, QStringLiteral("H")},
    {QStringLiteral("UDAY"), 4, {}, QStringLiteral("H")},
    {QStringLiteral("UMON"), 4, {}, QStringLiteral("H")},
    {QStringLiteral("UYEA"), 5, {}, QStringLiteral("H")},
};
}

Tlistelenen_iletiler *listelenenIletiler() { return g_list; }

// Makes the window on the first call, when GlobalDataMod must already exist, then runs the query
// for date__ and shows the window only if rows came back. While the list is visible the call
// returns before the query, so the rows and the cursor the user is working with stay as they are.
void iletileri_goster_(const QDate &date__)
{
    if (!g_list) {
        g_list = new Tlistelenen_iletiler;
        // The window lives as long as the data module whose list it shows.
        QObject::connect(GlobalDataMod, &QObject::destroyed, [] { delete g_list; });
    }
    if (g_list->isVisible())
        return;
    const int rows = g_list->openFor(date__);
    if (rows > 0) {
        g_list->setWindowTitle(QStringLiteral("Bildirilen İletiler [%1 iletiniz var ]").arg(rows));
        g_list->show();
    } else {
        // The window was not shown, so no hideEvent() will come to close the dataset that
        // openFor() has just opened.
        g_list->TLISTNTLR->close();
        prompt::messageBox(QStringLiteral("Not Uyarı Sistemi"), QStringLiteral("\r\nİleti bulunamadı."),
                           prompt::Icon::Information);
    }
}

Tlistelenen_iletiler::Tlistelenen_iletiler(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("listelenen_iletiler"));
    // Borrowed from the data module: this window opens and closes the dataset but does not own it.
    TLISTNTLR = GlobalDataMod->ds(QStringLiteral("TLISTNTLR"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(DBGrid1, TLISTNTLR);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    auto *tools = new QHBoxLayout;
    // Makes a button and appends it to the row, so the order of the calls below is the order on
    // screen. The name also serves lookups, such as "Onizle" in declareRights() further down.
    auto tool = [this, tools](const QString &name, const QString &text) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        tools->addWidget(b);
        return b;
    };
    connect(tool(QStringLiteral("Ilk"), QStringLiteral("|<")), &QToolButton::clicked, TLISTNTLR, &db::Dataset::first);
    connect(tool(QStringLiteral("Onceki"), QStringLiteral("<")), &QToolButton::clicked, TLISTNTLR,
            &db::Dataset::prior);
    connect(tool(QStringLiteral("Sonraki"), QStringLiteral(">")), &QToolButton::clicked, TLISTNTLR,
            &db::Dataset::next);
    connect(tool(QStringLiteral("Son"), QStringLiteral(">|")), &QToolButton::clicked, TLISTNTLR, &db::Dataset::last);
    Okundu = tool(QStringLiteral("Okundu"), QStringLiteral("F2: Okundu Olarak İşaretle"));
    Onizle = tool(QStringLiteral("Onizle"), QStringLiteral("Önizle"));
    Kapat = tool(QStringLiteral("Kapat"), QStringLiteral("Kapat"));
    tools->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(DBGrid1);
    connect(Okundu, &QToolButton::clicked, this, &Tlistelenen_iletiler::OkunduClick);
    connect(Onizle, &QToolButton::clicked, this, &Tlistelenen_iletiler::OnizleClick);
    connect(Kapat, &QToolButton::clicked, this, &QDialog::close);
    connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, this, &Tlistelenen_iletiler::OkunduClick);
    new WindowKeys(this, F12Key::Closes);
    resize(640, 360);
    ApplyStyleWidth(this);
    declareRights(this, {
                            {"Onizle", &Rights_notlar, &ModuleRights::Repx},
                        });
}

// Closes the dataset, replaces the line at index 1 of its SQL with the condition for date, and
// opens it again; the other lines of the query are left alone. The date is kept so that
// OkunduClick() can run the same list once more.
int Tlistelenen_iletiler::openFor(const QDate &date)
{
    m_date = date;
    TLISTNTLR->close();
    TLISTNTLR->setSqlLine(1, NotesDateWhere(date));
    TLISTNTLR->open();
    GridLayoutStore::apply(DBGrid1, kColumns);
    return TLISTNTLR->count();
}

void Tlistelenen_iletiler::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Starts each showing at the first row, wherever openFor() left the cursor.
    TLISTNTLR->first();
}

void Tlistelenen_iletiler::hideEvent(QHideEvent *event)
{
    TLISTNTLR->close();
    QDialog::hideEvent(event);
}

// Marks the current note read, runs the list again and puts the cursor back at the same position,
// which is then the note that followed. When the last of five rows (row 4) drops out, four remain
// and qMin(4, 3) selects row 3, the new last one.
void Tlistelenen_iletiler::OkunduClick()
{
    if (TLISTNTLR->isEmpty()) {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nİleti yok !"), prompt::Icon::Warning);
        return;
    }
    // Taken before openFor(), which closes the dataset and loses the cursor; qMax turns a missing
    // current row, -1, into the first.
    const int row = qMax(0, TLISTNTLR->currentRow());
    NotuOkunduIsaretle(TLISTNTLR->value(QStringLiteral("SN")).toInt());
    openFor(m_date);
    // The notes window, when open, shows the note read at once; a change
    // pending there is the user's and stays.
    db::Dataset *notes = GlobalDataMod->ds(QStringLiteral("TNOTLAR"));
    if (notes->isOpen() && notes->state() == db::Dataset::Browse)
        notes->refresh();
    if (TLISTNTLR->isEmpty()) {
        prompt::messageBox(QStringLiteral("Not Uyarı"), QStringLiteral("\r\nOkunmamış iletiniz kalmadı."),
                           prompt::Icon::Information);
        // Hides the window, and hideEvent() then closes the emptied dataset.
        close();
        return;
    }
    TLISTNTLR->setCurrentRow(qMin(row, TLISTNTLR->count() - 1));
}

// Describes the report band by band and lays it out over the rows of TLISTNTLR, which must
// therefore be open. The dataset's cursor is not moved by the measuring loop, since it reads
// values by row number.
report::Document Tlistelenen_iletiler::NotlarRaporu() const
{
    report::Report r;
    r.title = QStringLiteral("Notlar");
    r.page.paper = report::PageSetup::Paper::A4;
    r.page.orientation = report::PageSetup::Orientation::Portrait;
    report::Band &title = r.band(report::BandType::Title);
    title.height = 40;
    auto &heading = title.addLabel(QStringLiteral("NOT & AÇIKLAMA LİSTESİ"), 0, 8, 0, 20, QStringLiteral("Baslik"));
    heading.alignment = Qt::AlignHCenter;
    heading.alignToBand = true;
    report::Band &columns = r.band(report::BandType::ColumnHeader);
    columns.height = 20;
    // The left edges 0, 45, 90 and 150 and the widths are repeated in the detail band below;
    // change both together or the headings no longer stand over their columns.
    columns.addLabel(QStringLiteral("Gün"), 0, 2, 40);
    columns.addLabel(QStringLiteral("Ay"), 45, 2, 40);
    columns.addLabel(QStringLiteral("Yıl"), 90, 2, 50);
    columns.addLabel(QStringLiteral("AÇIKLAMA"), 150, 2, 550);
    // Rows are as high as the longest note wraps to, so that no line of a
    // note is cut off.
    const QFontMetricsF fm = r.font.metrics();
    // 17 is the least height, the same as that of the date fields in the row.
    double noteHeight = 17;
    for (int row = 0; row < TLISTNTLR->count(); ++row) {
        const QString note = TLISTNTLR->value(row, QStringLiteral("ACIKLAMA")).toString();
        // Measured at 550, the width of the ACIKLAMA field below, because another width would wrap
        // the text differently. The 1e6 merely leaves the height open.
        noteHeight = qMax(noteHeight, fm.boundingRect(QRectF(0, 0, 550, 1e6), Qt::TextWordWrap, note).height());
    }
    report::Band &detail = r.band(report::BandType::Detail);
    // Rounded up, with one unit to spare under the text: a measured 50.4 gives a band of 52 and a
    // note field of 51, and the least 17 gives 18 and 17.
    detail.height = std::ceil(noteHeight) + 1;
    detail.addData(QStringLiteral("UDAY"), 0, 0, 40, 17, QStringLiteral("UDAY"));
    detail.addData(QStringLiteral("UMON"), 45, 0, 40, 17, QStringLiteral("UMON"));
    detail.addData(QStringLiteral("UYEA"), 90, 0, 50, 17, QStringLiteral("UYEA"));
    detail.addData(QStringLiteral("ACIKLAMA"), 150, 0, 550, detail.height - 1, QStringLiteral("ACIKLAMA")).wordWrap = true;
    report::Band &footer = r.band(report::BandType::PageFooter);
    footer.height = 20;
    auto &page = footer.add<report::SystemText>(QStringLiteral("Sayfa"));
    page.prefix = QStringLiteral("Sayfa -> ");
    page.value = report::SystemValue::PageNumber;
    // 600 plus the width of 100 ends at 700, the right edge of the note column (150 + 550).
    page.left = 600;
    page.top = 2;
    page.width = 100;
    page.height = 17;
    report::ModelRowSource rows(TLISTNTLR, TLISTNTLR->fieldNames());
    return r.layout(rows);
}

void Tlistelenen_iletiler::OnizleClick()
{
    // The slot is public and can be called without the button, so the right is checked here as
    // well.
    if (!Rights_notlar.Repx)
        return;
    report::preview(NotlarRaporu(), this);
}
