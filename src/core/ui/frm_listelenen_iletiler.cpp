// The due-notes list window.
#include "core/ui/frm_listelenen_iletiler.h"

#include "core/ui/frm_notlar.h"
#include "core/notes.h"
#include "core/ui/style_width.h"
#include "core/ui/window_keys.h"
#include "platform/db/session.h"
#include "platform/prompt.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QShortcut>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
QPointer<Tlistelenen_iletiler> g_list;
}

Tlistelenen_iletiler *listelenenIletiler() { return g_list; }

void iletileri_goster_(const QDate &date__)
{
    if (!g_list)
        g_list = new Tlistelenen_iletiler;
    if (g_list->isVisible())
        return;
    const int rows = g_list->openFor(date__);
    if (rows > 0) {
        g_list->setWindowTitle(QStringLiteral("Bildirilen İletiler [%1 iletiniz var ]").arg(rows));
        g_list->show();
    } else {
        g_list->TLISTNTLR->clear();
        prompt::messageBox(QStringLiteral("Not Uyarı Sistemi"), QStringLiteral("\r\nİleti bulunamadı."),
                           prompt::Icon::Information);
    }
}

Tlistelenen_iletiler::Tlistelenen_iletiler(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("listelenen_iletiler"));
    TLISTNTLR = new QSqlQueryModel(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(TLISTNTLR);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    // The note takes the width the two dates leave, on one line per note.
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setWordWrap(false);
    auto *tools = new QHBoxLayout;
    auto tool = [this, tools](const QString &name, const QString &text) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        tools->addWidget(b);
        return b;
    };
    connect(tool(QStringLiteral("Ilk"), QStringLiteral("|<")), &QToolButton::clicked, this, [this] { move(0); });
    connect(tool(QStringLiteral("Onceki"), QStringLiteral("<")), &QToolButton::clicked, this,
            [this] { move(DBGrid1->currentIndex().row() - 1); });
    connect(tool(QStringLiteral("Sonraki"), QStringLiteral(">")), &QToolButton::clicked, this,
            [this] { move(DBGrid1->currentIndex().row() + 1); });
    connect(tool(QStringLiteral("Son"), QStringLiteral(">|")), &QToolButton::clicked, this,
            [this] { move(TLISTNTLR->rowCount() - 1); });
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
}

int Tlistelenen_iletiler::openFor(const QDate &date)
{
    m_date = date;
    // The record date is stored "yyyy-mm-dd" and shown "dd.mm.yyyy".
    TLISTNTLR->setQuery(QStringLiteral("Select SN, substr(TARIH, 9, 2) || '.' || substr(TARIH, 6, 2) || '.' || "
                                       "substr(TARIH, 1, 4) AS TARIH, UDAY || '.' || UMON || '.' || UYEA AS UYARI, "
                                       "ACIKLAMA, UDAY, UMON, UYEA From Notlar\n")
                            + NotesDateWhere(date) + QStringLiteral("\nOrder By SN"),
                        db::connection());
    while (TLISTNTLR->canFetchMore())
        TLISTNTLR->fetchMore();
    TLISTNTLR->setHeaderData(1, Qt::Horizontal, QStringLiteral("Kayıt Tarihi"));
    TLISTNTLR->setHeaderData(2, Qt::Horizontal, QStringLiteral("Uyarı Tarihi"));
    TLISTNTLR->setHeaderData(3, Qt::Horizontal, QStringLiteral("Açıklama"));
    for (int c : {0, 4, 5, 6})
        DBGrid1->setColumnHidden(c, true);
    return TLISTNTLR->rowCount();
}

void Tlistelenen_iletiler::move(int to)
{
    if (TLISTNTLR->rowCount() == 0)
        return;
    DBGrid1->setCurrentIndex(TLISTNTLR->index(qBound(0, to, TLISTNTLR->rowCount() - 1), 1));
}

void Tlistelenen_iletiler::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    move(0);
}

void Tlistelenen_iletiler::closeEvent(QCloseEvent *event)
{
    TLISTNTLR->clear();
    QDialog::closeEvent(event);
}

void Tlistelenen_iletiler::OkunduClick()
{
    if (TLISTNTLR->rowCount() == 0) {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nİleti yok !"), prompt::Icon::Warning);
        return;
    }
    const int row = qMax(0, DBGrid1->currentIndex().row());
    NotuOkunduIsaretle(TLISTNTLR->data(TLISTNTLR->index(row, 0)).toInt());
    openFor(m_date);
    // The notes window, when open, shows the note as read at once.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *notes = qobject_cast<Tfrm_notlar *>(w))
            notes->Yenile();
    if (TLISTNTLR->rowCount() == 0) {
        prompt::messageBox(QStringLiteral("Not Uyarı"), QStringLiteral("\r\nOkunmamış iletiniz kalmadı."),
                           prompt::Icon::Information);
        close();
        return;
    }
    move(row);
}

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
    columns.addLabel(QStringLiteral("Gün"), 0, 2, 40);
    columns.addLabel(QStringLiteral("Ay"), 45, 2, 40);
    columns.addLabel(QStringLiteral("Yıl"), 90, 2, 50);
    columns.addLabel(QStringLiteral("AÇIKLAMA"), 150, 2, 550);
    // Rows are as high as the longest note wraps to, so that no line of a
    // note is cut off.
    const QFontMetricsF fm = r.font.metrics();
    double noteHeight = 17;
    for (int row = 0; row < TLISTNTLR->rowCount(); ++row) {
        const QString note = TLISTNTLR->data(TLISTNTLR->index(row, 3)).toString();
        noteHeight = qMax(noteHeight, fm.boundingRect(QRectF(0, 0, 550, 1e6), Qt::TextWordWrap, note).height());
    }
    report::Band &detail = r.band(report::BandType::Detail);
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
    page.left = 600;
    page.top = 2;
    page.width = 100;
    page.height = 17;
    report::ModelRowSource rows(TLISTNTLR, {QStringLiteral("SN"), QStringLiteral("TARIH"), QStringLiteral("UYARI"),
                                            QStringLiteral("ACIKLAMA"), QStringLiteral("UDAY"), QStringLiteral("UMON"),
                                            QStringLiteral("UYEA")});
    return r.layout(rows);
}

void Tlistelenen_iletiler::OnizleClick()
{
    report::preview(NotlarRaporu(), this);
}
