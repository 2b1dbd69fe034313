// Painting a laid-out report: to any QPainter page by page, to a printer
// (copies and paper feed from the page setup), to a PDF file, and in the
// preview window with its own print and PDF buttons; page by page, so that
// a long report never has all its pages in memory.
#pragma once

#include "platform/report/document.h"

#include <QAbstractScrollArea>
#include <QDialog>

#include <memory>

class QPainter;
class QPrinter;
class QAction;

namespace report {

// Paints one page; the painter's device is taken to be the whole sheet.
void paintPage(QPainter &painter, const Document &document, int pageIndex);

// Sets the printer's paper, orientation and full-page mode from the page
// setup; copies and feed too when withJobSettings.
void configurePrinter(QPrinter &printer, const PageSetup &page, bool withJobSettings = true);

// Paints every page onto an already configured, not yet started printer.
// False when the printer could not be started; a document without pages
// leaves the printer untouched.
bool paintDocument(const Document &document, QPrinter &printer);

// Configures the printer from the document and prints it; an empty printer
// name keeps the printer's own choice. A printer that cannot be reached is
// said in Turkish with its name, and the preview offered in its place;
// false then, whatever the user chose.
bool print(const Document &document, QPrinter &printer);
bool print(const Document &document, const QString &printerName = {});

// Writes the document as a PDF file; false when the file cannot be written.
bool savePdf(const Document &document, const QString &fileName);

// The preview's page area: the pages one under another, each painted from
// the document as it comes into view, so that a long report costs the
// preview no more than the pages on screen.
class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Zoom { PageWidth, WholePage, Custom };
    explicit PageView(const Document &document, QWidget *parent = nullptr);

    int pageCount() const { return m_document.pageCount(); }
    Zoom zoomMode() const { return m_zoom; }
    double zoomFactor() const { return m_factor; }  // 1: the paper's own size
    void fitToWidth();
    void fitInView();
    void setZoomFactor(double factor);
    void zoomIn() { setZoomFactor(m_factor * 1.25); }
    void zoomOut() { setZoomFactor(m_factor / 1.25); }
    // The page at the top of the view, from 1.
    int currentPage() const;
    void setCurrentPage(int page);
    // Pages painted since the view was made, counted once per paint.
    int paintedPages() const { return m_painted; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    double pixelsPerUnit() const;
    QSizeF pageSize() const;  // in pixels at the zoom
    void applyZoom();
    void updateScrollBars();

    const Document &m_document;
    Zoom m_zoom = Zoom::PageWidth;
    double m_factor = 1;
    int m_painted = 0;
};

// The preview window: pages of the document, zoomed as the document asks,
// with zoom and page buttons, a print button (the system's print dialog),
// a PDF button (a file choice through the prompt service) and a close button
// (F12).
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(const Document &document, QWidget *parent = nullptr);
    ~PreviewDialog() override;

    const Document &document() const { return m_document; }
    PageView *previewWidget() const { return m_preview; }
    QAction *printAction() const { return m_printAction; }
    QAction *pdfAction() const { return m_pdfAction; }

    // Asks for a file name and writes the PDF; false when cancelled or failed.
    bool exportPdf();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void printNow();

    Document m_document;  // shares the caller's pages
    std::unique_ptr<QPrinter> m_printer;
    PageView *m_preview = nullptr;
    QAction *m_printAction = nullptr;
    QAction *m_pdfAction = nullptr;
};

// Shows the modal preview of a document.
void preview(const Document &document, QWidget *parent = nullptr);

} // namespace report
