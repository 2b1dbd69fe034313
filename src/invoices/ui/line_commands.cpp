// The editors' line commands; see line_commands.h.
#include "invoices/ui/line_commands.h"

#include "core/globals.h"
#include "core/ui/sheet_import.h"
#include "core/window_registry.h"
#include "invoices/invoice_labels.h"
#include "invoices/line_import.h"
#include "invoices/ui/frm_urun_barkod_basimi2.h"
#include "platform/prompt.h"
#include "stock/barcode_labels.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace invoices {

// Walks through file choice, confirmation, staging, import and insertion, and returns 0 at the
// first step that is cancelled or fails. The line table is touched only at insertRows(), so an
// earlier stop leaves it as it was.
int importLinesFromSheet(const LineOptions &options, const WorkLines &w)
{
    const QString path = prompt::openFile(QStringLiteral("Excel Dosya Aç..."), AppDir,
                                          QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"));
    if (path.isEmpty())
        return 0;
    if (!QFile::exists(path)) {
        prompt::messageDlg(QStringLiteral("\r\nDosya bulunamadı."), prompt::DlgType::Warning);
        return 0;
    }
    if (prompt::messageBox(QStringLiteral("Uyarı"), QStringLiteral("\r\nAktarım işlemi başlatılacak.\r\ndevam edilsin mi?"),
                           prompt::Icon::Question, prompt::Yes | prompt::No, prompt::No)
        != prompt::Yes)
        return 0;
    const auto sheet = readSheetToStage(path);
    if (!sheet)
        return 0;
    std::optional<ImportedLines> imported;
    {
        // The inner block ends the progress display before rows are inserted or a closing message
        // appears. std::ref makes the import report to this object and not to a copy.
        SheetProgress progress(QStringLiteral("Veriler alınıyor..."));
        imported = importLines(*sheet, options, std::ref(progress));
    }
    // An import without rows skips insertRows() but goes on, so that what is in left is still
    // told. With 7 rows and 3 entries left, 7 are inserted, the 3 are told and 7 is returned.
    if (!imported || (!imported->rows.isEmpty() && !w.insertRows(imported->rows)))
        return 0;
    if (!imported->left.isEmpty())
        sayLoadEnd(QStringLiteral("İşlem Tamamlandı."), imported->left);
    return int(imported->rows.size());
}

void openSampleSheet()
{
    const QString path = sampleSheetFile();
    if (!QFile::exists(path)) {
        prompt::messageDlg(QStringLiteral("\r\nDosya bulunamadı.\r\n\r\n") + QFileInfo(path).fileName(),
                           prompt::DlgType::Error);
        return;
    }
    // fromLocalFile() turns the path into a file URL, which the desktop opens with the program set
    // for that type.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool exportLineLabels(int currency, const QString &currencyText, const QString &table)
{
    LabelOptions options;
    bool chosen = false;
    WindowRegistry::instance().runModal(keys::Turun_barkod_basimi2, {}, [&](contracts::Turun_barkod_basimi2 &c, int) {
        // The answer is taken from DURUM, not from the result code passed as the second argument.
        chosen = c.DURUM;
        // options() is not reached through the contract, hence the cast to the concrete dialog.
        if (auto *dialog = dynamic_cast<Turun_barkod_basimi2 *>(&c))
            options = dialog->options();
    });
    // The old label file goes before new records are built, so a failure further on cannot leave
    // the previous export to be printed as this one.
    if (!chosen || !barcode_labels::removeLabelFile())
        return false;
    const auto records = labelRecords(options, currency, currencyText, table);
    if (!records || !barcode_labels::writeLabelFile(*records))
        return false;
    // False here means the program did not start; the new label file has been written by then.
    return barcode_labels::startLabelProgram();
}

} // namespace invoices
