// Painting the page model with QPainter onto printers, PDF writers and the
// preview widget. One unit of the model is 1/96 inch on every device.
#include "platform/report/render.h"

#include "platform/prompt.h"

#include <QAction>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>

namespace report {

namespace {

// The sheet as a page size and an orientation, with the named paper sizes
// where they apply so that printer drivers pick the right tray paper.
std::pair<QPageSize, QPageLayout::Orientation> pageSizeOf(const PageSetup &page)
{
    const QSizeF mm = page.sizeMm();
    const auto orientation = mm.width() > mm.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    switch (page.paper) {
    case PageSetup::Paper::A4:
        return {QPageSize(QPageSize::A4), orientation};
    case PageSetup::Paper::A5:
    case PageSetup::Paper::A5Transverse:
        return {QPageSize(QPageSize::A5), orientation};
    case PageSetup::Paper::Other:
        return {QPageSize(page.otherSize), orientation};
    case PageSetup::Paper::Custom:
        break;
    }
    const QSizeF portrait(std::min(mm.width(), mm.height()), std::max(mm.width(), mm.height()));
    return {QPageSize(portrait, QPageSize::Millimeter, QStringLiteral("Özel"), QPageSize::ExactMatch),
            orientation};
}

void drawItem(QPainter &painter, const Document &document, const PageItem &item, double dpi)
{
    switch (item.kind) {
    case PageItem::Kind::Text: {
        if (item.fill.isValid())
            painter.fillRect(item.rect, item.fill);
        const Font &font = document.fontOf(item);
        painter.setFont(font.toQFont(dpi));
        painter.setPen(font.colour);
        painter.drawText(item.rect, item.flags, item.text);
        break;
    }
    case PageItem::Kind::Line:
        painter.setPen(QPen(item.colour, item.penWidth, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(item.line);
        break;
    case PageItem::Kind::Rect:
        painter.setPen(QPen(item.colour, item.penWidth));
        painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(item.rect);
        painter.setBrush(Qt::NoBrush);
        break;
    case PageItem::Kind::Picture:
        painter.save();
        painter.setClipRect(item.rect, Qt::IntersectClip);
        painter.drawImage(item.target, item.picture);
        painter.restore();
        break;
    }
}

} // namespace

void paintPage(QPainter &painter, const Document &document, int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= document.pageCount())
        return;
    QPaintDevice *device = painter.device();
    const double dpiX = device ? device->logicalDpiX() : kUnitsPerInch;
    const double dpiY = device ? device->logicalDpiY() : kUnitsPerInch;
    painter.save();
    painter.scale(dpiX / kUnitsPerInch, dpiY / kUnitsPerInch);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const PageItem &item : document.pages[size_t(pageIndex)].items)
        drawItem(painter, document, item, dpiY);
    painter.restore();
}

void configurePrinter(QPrinter &printer, const PageSetup &page, bool withJobSettings)
{
    const auto [size, orientation] = pageSizeOf(page);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    if (!withJobSettings)
        return;
    printer.setCopyCount(std::max(1, page.copies));
    static const QPrinter::PaperSource sources[] = {
        QPrinter::Auto, QPrinter::Upper, QPrinter::Lower, QPrinter::Middle, QPrinter::Manual,
        QPrinter::Envelope, QPrinter::EnvelopeManual, QPrinter::Auto, QPrinter::Tractor,
        QPrinter::SmallFormat, QPrinter::LargeFormat, QPrinter::LargeCapacity, QPrinter::Cassette,
        QPrinter::FormSource};
    if (page.feed == PageSetup::Feed::Printer)
        return;
    // The driver maps the source to one of its input slots; a printer
    // without such a slot keeps its own.
    printer.setPaperSource(sources[int(page.feed)]);
}

namespace {

// Every page on its own sheet of the device.
bool paintPages(const Document &document, QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0)
            device.newPage();
        paintPage(painter, document, i);
    }
    return painter.end();
}

void preparePrinter(QPrinter &printer, const Document &document)
{
    configurePrinter(printer, document.page);
    printer.setDocName(document.title);
}

} // namespace

bool paintDocument(const Document &document, QPrinter &printer)
{
    // A report without pages sends nothing: starting the job would feed a blank sheet.
    if (document.pageCount() == 0)
        return true;
    return paintPages(document, printer);
}

bool print(const Document &document, QPrinter &printer)
{
    preparePrinter(printer, document);
    return paintDocument(document, printer);
}

bool print(const Document &document, const QString &printerName)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
    return print(document, printer);
}

bool savePdf(const Document &document, const QString &fileName)
{
    QPdfWriter writer(fileName);
    const auto [size, orientation] = pageSizeOf(document.page);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("NORVAN"));
    return paintPages(document, writer);
}

namespace {
std::unique_ptr<QPrinter> previewPrinter(const Document &document)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    preparePrinter(*printer, document);
    return printer;
}
} // namespace

PreviewDialog::PreviewDialog(const Document &document, QWidget *parent)
    : PreviewDialog(document, previewPrinter(document), parent)
{
}

PreviewDialog::PreviewDialog(const Document &document, std::unique_ptr<QPrinter> printer,
                             QWidget *parent)
    : QPrintPreviewDialog(printer.get(), parent), m_document(document),
      m_printer(std::move(printer))
{
    setWindowTitle(m_document.title);
    m_preview = findChild<QPrintPreviewWidget *>();
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *target) {
        // The preview paints at the printer's resolution through its own
        // engine; a page setup never changes what the layout placed.
        paintPages(m_document, *target);
    });

    // Take over the tool bar's print button, so that a printer that writes
    // files never opens a file dialog of its own, and drop page setup: paper
    // and margins belong to the layout.
    QToolBar *toolBar = findChild<QToolBar *>();
    if (toolBar) {
        for (QAction *action : toolBar->actions()) {
            if (QObject::disconnect(action, SIGNAL(triggered(bool)), this, SLOT(_q_print()))) {
                m_printAction = action;
                action->setObjectName(QStringLiteral("printAction"));
                connect(action, &QAction::triggered, this, &PreviewDialog::printNow);
            } else if (QObject::disconnect(action, SIGNAL(triggered(bool)), this, SLOT(_q_pageSetup()))) {
                action->setVisible(false);
            }
        }
        m_pdfAction = new QAction(QStringLiteral("PDF"), this);
        m_pdfAction->setObjectName(QStringLiteral("pdfAction"));
        m_pdfAction->setToolTip(QStringLiteral("PDF Olarak Kaydet"));
        connect(m_pdfAction, &QAction::triggered, this, [this] { exportPdf(); });
        toolBar->addAction(m_pdfAction);
    }
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::showEvent(QShowEvent *event)
{
    QPrintPreviewDialog::showEvent(event);
    if (!m_preview)
        return;
    switch (m_document.previewZoom) {
    case PreviewZoom::PageWidth: m_preview->fitToWidth(); break;
    case PreviewZoom::WholePage: m_preview->fitInView(); break;
    case PreviewZoom::Actual:
        m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        m_preview->setZoomFactor(1.0);
        break;
    }
}

void PreviewDialog::printNow()
{
    QPrintDialog dialog(m_printer.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    configurePrinter(*m_printer, m_document.page, false);
    paintDocument(m_document, *m_printer);
}

bool PreviewDialog::exportPdf()
{
    QString name = m_document.title.isEmpty() ? QStringLiteral("Rapor") : m_document.title;
    const QString file = prompt::saveFile(QStringLiteral("PDF Olarak Kaydet"),
                                          QDir::home().filePath(name + QStringLiteral(".pdf")),
                                          QStringLiteral("PDF Dosyası (*.pdf)"));
    if (file.isEmpty())
        return false;
    if (!savePdf(m_document, file)) {
        prompt::error(QStringLiteral("PDF"), QStringLiteral("\r\nPDF dosyası yazılamadı:\r\n") + file);
        return false;
    }
    return true;
}

void preview(const Document &document, QWidget *parent)
{
    PreviewDialog dialog(document, parent);
    if (document.previewMaximized)
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}

} // namespace report
