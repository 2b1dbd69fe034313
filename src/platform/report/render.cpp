// Painting the page model with QPainter onto printers, PDF writers and the
// preview widget. One unit of the model is 1/96 inch on every device.
#include "platform/report/render.h"

#include "platform/prompt.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// The sheet as a page size and an orientation, with the named paper sizes
// where they apply so that printer drivers pick the right tray paper.
std::pair<QPageSize, QPageLayout::Orientation> pageSizeOf(const PageSetup &page)
{
    const QSizeF mm = page.sizeMm();
    // Taken from the measured sheet, so the two A5 kinds can share one page size. A square sheet
    // counts as portrait.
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
    // The size is given upright because the orientation turns it: a sheet of 200 x 100 mm becomes
    // 100 x 200 with Landscape. ExactMatch keeps a size close to a standard one from being
    // replaced by it.
    const QSizeF portrait(std::min(mm.width(), mm.height()), std::max(mm.width(), mm.height()));
    return {QPageSize(portrait, QPageSize::Millimeter, QStringLiteral("Özel"), QPageSize::ExactMatch),
            orientation};
}

// Draws one item in model units; the caller has already scaled the painter. Items are drawn in
// list order, so later ones cover earlier ones.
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
        // Square caps run half the pen width past each end, which closes the corners where frame
        // lines meet.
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
        // Intersecting keeps the sheet clip that the preview has set, where replacing it would let
        // a picture paint outside the page. The save and restore around it end the clip with this
        // item.
        painter.setClipRect(item.rect, Qt::IntersectClip);
        painter.drawImage(item.target, item.picture);
        painter.restore();
        break;
    }
}

} // namespace

// Paints one page, counted from 0, with its origin at the painter's current origin. An index out
// of range paints nothing.
void paintPage(QPainter &painter, const Document &document, int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= document.pageCount())
        return;
    QPaintDevice *device = painter.device();
    const double dpiX = device ? device->logicalDpiX() : kUnitsPerInch;
    const double dpiY = device ? device->logicalDpiY() : kUnitsPerInch;
    painter.save();
    // Turns model units into device dots: at 600 dots an inch the scale is 600 / 96 = 6.25. It
    // multiplies any scale already set, which is how the preview adds its zoom.
    painter.scale(dpiX / kUnitsPerInch, dpiY / kUnitsPerInch);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const PageItem &item : document.pages[size_t(pageIndex)].items)
        drawItem(painter, document, item, dpiY);
    painter.restore();
}

// Sets the sheet and, with withJobSettings, also the copies and the paper source. Full page with
// zero margins puts the model's origin at the sheet's corner; the report's own margins are already
// in the item positions.
void configurePrinter(QPrinter &printer, const PageSetup &page, bool withJobSettings)
{
    const auto [size, orientation] = pageSizeOf(page);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    if (!withJobSettings)
        return;
    printer.setCopyCount(std::max(1, page.copies));
    // Indexed by the numeric value of page.feed, so the order here must follow the Feed enum, and
    // a new feed needs its entry at the same position.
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
    // begin() has already opened the first sheet, so newPage() is called from the second page on;
    // calling it for the first would put out a blank sheet.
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

// The printer as the user knows it: the name asked for, the file of a PDF printer.
QString printerShown(const QPrinter &printer, const QString &asked = {})
{
    if (!asked.isEmpty())
        return asked;
    // An explicit name wins; otherwise a PDF printer is shown by its output file, since that is
    // what the user can look for.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return printer.outputFileName();
    return printer.printerName().isEmpty() ? QStringLiteral("<Yazıcı Bulunamadı>") : printer.printerName();
}

// Every print that did not reach its printer says so; outside the preview
// the preview is offered instead, so the document is not lost.
bool printFailed(const Document &document, const QString &printer, bool offerPreview)
{
    const QString text = QStringLiteral("\r\nBelge yazdırılamadı, yazıcıya ulaşılamıyor:\r\n") + printer;
    if (!offerPreview) {
        prompt::messageBox(QStringLiteral("Yazdırma"), text, prompt::Icon::Warning);
        return false;
    }
    // Returns false even when the preview opens, because the print itself still failed. The
    // callers pass this result straight on as their own.
    if (prompt::messageBox(QStringLiteral("Yazdırma"),
                           text + QStringLiteral("\r\n\r\nBelge önizlemede açılsın mı?"), prompt::Icon::Warning,
                           prompt::Yes | prompt::No, prompt::Yes)
        == prompt::Yes)
        preview(document, QApplication::activeWindow());
    return false;
}

// An unknown printer name leaves a PDF printer without a file, which fails to start.
bool printAs(const Document &document, QPrinter &printer, const QString &asked)
{
    preparePrinter(printer, document);
    // The message appears just when painting fails, as || skips printFailed() after a success.
    return paintDocument(document, printer) || printFailed(document, printerShown(printer, asked), true);
}

} // namespace

bool paintDocument(const Document &document, QPrinter &printer)
{
    // A report without pages sends nothing: starting the job would feed a blank sheet.
    if (document.pageCount() == 0)
        return true;
    return paintPages(document, printer);
}

// Changes the caller's printer: its page layout, copies, paper source and document name are set
// from the document. A document without pages counts as printed.
bool print(const Document &document, QPrinter &printer)
{
    return printAs(document, printer, {});
}

bool print(const Document &document, const QString &printerName)
{
    QPrinter printer(QPrinter::HighResolution);
    // The name is set before the page setup, so layout and paper source are applied to the chosen
    // printer. An empty name leaves the default printer in place.
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
    return printAs(document, printer, printerName);
}

// Writes the pages through the same painting path as a printer and returns false when the file
// cannot be opened for writing.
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

// --- the preview ---------------------------------------------------------------

namespace {
constexpr int kGap = 12;  // pixels around and between the pages
}

PageView::PageView(const Document &document, QWidget *parent) : QAbstractScrollArea(parent), m_document(document)
{
    setObjectName(QStringLiteral("previewPages"));
    // paintEvent() fills the whole viewport itself.
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
}

// Screen pixels for one model unit: a factor of 1.5 on a 120 dpi screen gives 1.5 * 120 / 96 =
// 1.875. It must match the product of the scales in paintEvent() and paintPage(), or the sheets
// and their contents drift apart.
double PageView::pixelsPerUnit() const
{
    return m_factor * viewport()->logicalDpiX() / kUnitsPerInch;
}

QSizeF PageView::pageSize() const
{
    return m_document.page.sizeUnits() * pixelsPerUnit();
}

void PageView::fitToWidth()
{
    // The mode is remembered, not just the resulting factor, so resizeEvent() can fit the page
    // again when the window changes.
    m_zoom = Zoom::PageWidth;
    applyZoom();
}

void PageView::fitInView()
{
    m_zoom = Zoom::WholePage;
    applyZoom();
}

void PageView::setZoomFactor(double factor)
{
    // Read before the factor changes, because the page is worked out from the scroll position and
    // the current page height. The scroll range must then be renewed before the page is set, as a
    // scroll bar cuts values to its range.
    const int page = currentPage();
    m_zoom = Zoom::Custom;
    m_factor = std::clamp(factor, 0.1, 8.0);
    updateScrollBars();
    setCurrentPage(page);
    viewport()->update();
}

void PageView::applyZoom()
{
    if (m_zoom == Zoom::Custom)
        return;
    const int page = currentPage();
    const QSizeF units = m_document.page.sizeUnits() * (viewport()->logicalDpiX() / kUnitsPerInch);
    if (units.width() > 0 && units.height() > 0) {
        const double width = (viewport()->width() - 2.0 * kGap) / units.width();
        const double height = (viewport()->height() - 2.0 * kGap) / units.height();
        // With a viewport 1024 wide and a page 800 pixels wide at factor 1, the width fit is (1024
        // - 24) / 800 = 1.25. Whole-page mode takes the smaller of the two fits, and the lower
        // bound keeps the factor positive when the view is smaller than its gaps.
        m_factor = std::max(0.05, m_zoom == Zoom::PageWidth ? width : std::min(width, height));
    }
    updateScrollBars();
    setCurrentPage(page);
    viewport()->update();
}

void PageView::updateScrollBars()
{
    const QSizeF page = pageSize();
    const double step = page.height() + kGap;
    // One gap on top and one below each page: three pages 1000 pixels high need 12 + 3 * 1012 =
    // 3048. In a view 700 high the scroll range then ends at 2348.
    const int height = int(std::ceil(kGap + step * pageCount()));
    const int width = int(std::ceil(page.width() + 2 * kGap));
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

// The page number from 1, or 0 for an empty document. The number moves on once half a page step
// has scrolled by: with a step of 1012, position 500 is still page 1 and 600 is page 2.
int PageView::currentPage() const
{
    if (pageCount() == 0)
        return 0;
    const double step = pageSize().height() + kGap;
    const int page = step > 0 ? int((verticalScrollBar()->value() + step / 2) / step) : 0;
    return std::clamp(page + 1, 1, pageCount());
}

// Scrolls the given page, counted from 1, to the top of the view as far as the scroll range
// allows. Numbers out of range are clamped, so the toolbar can ask for one page before the first
// or after the last.
void PageView::setCurrentPage(int page)
{
    if (pageCount() == 0)
        return;
    page = std::clamp(page, 1, pageCount());
    verticalScrollBar()->setValue(int((page - 1) * (pageSize().height() + kGap)));
}

void PageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_zoom == Zoom::Custom)
        updateScrollBars();
    else
        applyZoom();
}

void PageView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
    const QSizeF page = pageSize();
    const double step = page.height() + kGap;
    if (pageCount() == 0 || step <= kGap)
        return;
    // A page that fits with its gaps is centred; a wider one starts one gap in and follows the
    // horizontal scroll bar.
    const double left = page.width() + 2 * kGap <= viewport()->width()
                            ? (viewport()->width() - page.width()) / 2
                            : kGap - horizontalScrollBar()->value();
    const int scrolled = verticalScrollBar()->value();
    // Only the pages that meet the view are read and painted.
    const int first = std::max(0, int((scrolled - kGap) / step));
    for (int i = first; i < pageCount(); ++i) {
        const double top = kGap + i * step - scrolled;
        // Pages lie in order from top to bottom, so the first one below the view ends the loop.
        if (top >= viewport()->height())
            break;
        const QRectF sheet(left, top, page.width(), page.height());
        painter.fillRect(sheet, Qt::white);
        painter.save();
        // Text without word wrap may run past its field; the clip keeps it from painting over the
        // gap or a neighbouring sheet.
        painter.setClipRect(sheet);
        painter.translate(sheet.topLeft());
        // Just the zoom factor, because paintPage() applies the screen's dots per inch itself.
        painter.scale(m_factor, m_factor);
        paintPage(painter, m_document, i);
        painter.restore();
        ++m_painted;
    }
}

namespace {
// Includes the document's copies and paper source, so the print dialog starts from them.
std::unique_ptr<QPrinter> previewPrinter(const Document &document)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    preparePrinter(*printer, document);
    return printer;
}
} // namespace

PreviewDialog::PreviewDialog(const Document &document, QWidget *parent)
    : QDialog(parent), m_document(document), m_printer(previewPrinter(document))
{
    setWindowTitle(m_document.title);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(900, 700);
    m_preview = new PageView(m_document, this);
    auto *toolBar = new QToolBar(this);
    const auto add = [&](const QString &text, const QString &name, auto slot) {
        QAction *action = toolBar->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(QStringLiteral("Sayfa Genişliği"), QStringLiteral("fitWidthAction"), [this] { m_preview->fitToWidth(); });
    add(QStringLiteral("Tüm Sayfa"), QStringLiteral("fitPageAction"), [this] { m_preview->fitInView(); });
    add(QStringLiteral("Yakınlaştır"), QStringLiteral("zoomInAction"), [this] { m_preview->zoomIn(); });
    add(QStringLiteral("Uzaklaştır"), QStringLiteral("zoomOutAction"), [this] { m_preview->zoomOut(); });
    toolBar->addSeparator();
    add(QStringLiteral("İlk Sayfa"), QStringLiteral("firstPageAction"), [this] { m_preview->setCurrentPage(1); });
    add(QStringLiteral("Önceki Sayfa"), QStringLiteral("previousPageAction"),
        [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    add(QStringLiteral("Sonraki Sayfa"), QStringLiteral("nextPageAction"),
        [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    add(QStringLiteral("Son Sayfa"), QStringLiteral("lastPageAction"),
        [this] { m_preview->setCurrentPage(m_preview->pageCount()); });
    toolBar->addSeparator();
    m_printAction = add(QStringLiteral("Yazdır"), QStringLiteral("printAction"), [this] { printNow(); });
    m_pdfAction = add(QStringLiteral("PDF"), QStringLiteral("pdfAction"), [this] { exportPdf(); });
    m_pdfAction->setToolTip(QStringLiteral("PDF Olarak Kaydet"));
    toolBar->addSeparator();
    // F12 closes it as it closes the program's every other window; Esc too,
    // as in any dialog.
    QAction *closeAction = add(QStringLiteral("Kapat"), QStringLiteral("closeAction"), [this] { reject(); });
    closeAction->setShortcut(Qt::Key_F12);
    closeAction->setToolTip(QStringLiteral("Kapat (F12)"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_preview, 1);
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The fitting zooms measure the viewport, which has its laid-out size once the dialog is being
    // shown; in the constructor they would fit to a provisional size.
    switch (m_document.previewZoom) {
    case PreviewZoom::PageWidth: m_preview->fitToWidth(); break;
    case PreviewZoom::WholePage: m_preview->fitInView(); break;
    case PreviewZoom::Actual: m_preview->setZoomFactor(1.0); break;
    }
}

void PreviewDialog::printNow()
{
    QPrintDialog dialog(m_printer.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Sets the document's sheet again in case the dialog changed it, but passes false so that the
    // copies and paper source the user just chose are kept.
    configurePrinter(*m_printer, m_document.page, false);
    if (!paintDocument(m_document, *m_printer))
        printFailed(m_document, printerShown(*m_printer), false);
}

// Returns false both when the user cancels and when writing fails; a message appears for the
// failure alone.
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

// Blocks until the dialog is closed. The maximized state is set before exec(), so the window is
// maximized from its first showing.
void preview(const Document &document, QWidget *parent)
{
    PreviewDialog dialog(document, parent);
    if (document.previewMaximized)
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}

} // namespace report
