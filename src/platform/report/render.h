// Painting a laid-out report: to any QPainter page by page, to a printer
// (copies and paper feed from the page setup), to a PDF file, and in the
// print preview window with its own print and PDF buttons.
#pragma once

#include "platform/report/document.h"

#include <QPrintPreviewDialog>

#include <memory>

class QPainter;
class QPrinter;
class QPrintPreviewWidget;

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
// name keeps the printer's own choice.
bool print(const Document &document, QPrinter &printer);
bool print(const Document &document, const QString &printerName = {});

// Writes the document as a PDF file; false when the file cannot be written.
bool savePdf(const Document &document, const QString &fileName);

// The preview window: pages of the document, zoomed as the document asks,
// with a print button (the system's print dialog) and a PDF button (a file
// choice through the prompt service).
class PreviewDialog : public QPrintPreviewDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(const Document &document, QWidget *parent = nullptr);
    ~PreviewDialog() override;

    const Document &document() const { return m_document; }
    QPrintPreviewWidget *previewWidget() const { return m_preview; }
    QAction *printAction() const { return m_printAction; }
    QAction *pdfAction() const { return m_pdfAction; }

    // Asks for a file name and writes the PDF; false when cancelled or failed.
    bool exportPdf();

protected:
    void showEvent(QShowEvent *event) override;

private:
    PreviewDialog(const Document &document, std::unique_ptr<QPrinter> printer, QWidget *parent);
    void printNow();

    Document m_document;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget *m_preview = nullptr;
    QAction *m_printAction = nullptr;
    QAction *m_pdfAction = nullptr;
};

// Shows the modal preview of a document.
void preview(const Document &document, QWidget *parent = nullptr);

} // namespace report
