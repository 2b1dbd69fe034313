/*
 * Builds the common frame of a spreadsheet import window and carries its dialogue with the user.
 * The open button hands the chosen path to the window's own load callback, which can read the
 * sheet through readSheetToStage, ask askClearStaged about rows already staged and finish with
 * sayLoadEnd. The import button is returned unconnected, so the window decides what it runs;
 * askImport and sayImportEnd serve its start and end. No staged rows are kept here: callers pass
 * in counts and results.
 */
#include "core/ui/sheet_import.h"

#include "core/globals.h"
#include "core/sheet_amounts.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/prompt.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

SheetProgress::SheetProgress(const QString &caption)
{
    m_window.setBilgi(caption);
    m_window.start(100);
}

SheetProgress::~SheetProgress()
{
    m_window.hide();
}

void SheetProgress::operator()(int done, int total)
{
    // Integer division rounds down: with 300 rows, rows 3, 4 and 5 all give 1, so only the first
    // of them reaches the window. An empty job counts as 100 and avoids dividing by zero.
    const int step = total > 0 ? done * 100 / total : 100;
    if (step != m_shown)
        m_window.setProgress(m_shown = step);
}

SheetImportButtons layOutSheetImport(QDialog *window, QWidget *grid, const QString &importText,
                                     const std::function<void(const QString &path)> &load, const QString &sampleFile,
                                     const std::function<QWidget *(QWidget *panel)> &extra)
{
    auto *panel = new QWidget(window);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto button = [panel](const QString &name, const QString &text) {
        QPushButton *b = namedButton(panel, name, text);
        // In a dialog, Enter presses an auto-default button; without this, Enter pressed in the
        // grid could open the file dialog or start the import.
        b->setAutoDefault(false);
        return b;
    };
    SheetImportButtons b;
    b.open = button(QStringLiteral("RzButton18"), QStringLiteral("Excel Dosya Aç..."));
    b.import = button(QStringLiteral("RzButton1"), importText);
    // Made between the import and sample buttons so that the tab order, which follows creation,
    // matches the order on screen. The callback may return null, and then nothing is added.
    QWidget *more = extra ? extra(panel) : nullptr;
    b.sample = button(QStringLiteral("RzButton2"), QStringLiteral("Örnek Dosya"));
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(b.open);
    panelLayout->addWidget(b.import);
    if (more)
        panelLayout->addWidget(more);
    panelLayout->addStretch();
    panelLayout->addWidget(b.sample);

    auto *layout = new QVBoxLayout(window);
    layout->addWidget(grid, 1);
    layout->addWidget(panel);
    window->resize(900, 500);
    ApplyStyleWidth(window);

    // The callback is captured by copy because the click comes after this function has returned.
    // With window as context, the connection ends when the window is destroyed.
    QObject::connect(b.open, &QPushButton::clicked, window, [load] {
        const QString path = prompt::openFile(QStringLiteral("Excel Dosya Aç..."), AppDir,
                                              QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"));
        if (!path.isEmpty())
            load(path);
    });
    QObject::connect(b.sample, &QPushButton::clicked, window, [sampleFile] {
        const QString path = AppDir + sampleFile;
        if (!QFile::exists(path)) {
            prompt::messageDlg(QStringLiteral("\r\nÖrnek dosya bulunamadı !"), prompt::DlgType::Warning);
            return;
        }
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    });
    new WindowKeys(window, F12Key::Closes);
    return b;
}

std::optional<spreadsheet::Sheet> readSheetToStage(const QString &path)
{
    spreadsheet::ReadResult read = spreadsheet::readFirstSheet(path);
    // Tested before the general failure below, so that a file without a sheet gets its own wording
    // instead of the reader's message.
    if (read.error == spreadsheet::ReadError::NoSheet) {
        prompt::messageDlg(QStringLiteral("\r\nBELİRLENEN DOSYADA SAYFA BULUNAMADI."), prompt::DlgType::Warning);
        return std::nullopt;
    }
    if (!read.ok()) {
        prompt::messageDlg(read.message, prompt::DlgType::Error);
        return std::nullopt;
    }
    return std::move(read.sheet);
}

bool askClearStaged()
{
    // Any answer other than Yes returns false, so the staged rows stay.
    return prompt::messageDlg(QStringLiteral("\r\nveri tabanında kayıt var.\r\n\r\nyeni kayıtları üzerine "
                                             "aktarılmadan silinmesini ister misiniz?"),
                              prompt::DlgType::Warning, prompt::Yes | prompt::No, prompt::No)
           == prompt::Yes;
}

void sayLoadEnd(const QString &doneText, const sheet_amounts::LeftRows &left, prompt::DlgType doneType)
{
    // doneType counts only when no row was left out; otherwise the message is a warning whatever
    // the caller chose.
    prompt::messageDlg(sheet_amounts::loadEndText(doneText, left), left.isEmpty() ? doneType : prompt::DlgType::Warning);
}

void sayImportEnd(const QString &doneText, const sheet_amounts::ImportEnd &end, const QString &leftNote)
{
    prompt::messageDlg(sheet_amounts::importEndText(doneText, end, leftNote),
                       end.complete() ? prompt::DlgType::Information : prompt::DlgType::Warning);
}

void askBeforeClosingOverRowsLeft(QWidget *window, std::function<std::optional<int>()> rowsLeft)
{
    new TypedWork(window,
                  {QStringLiteral("Uyarı"),
                   QStringLiteral("\r\nListede aktarılmamış kayıtlar var. Form kapatılırsa bu kayıtlar "
                                  "SİLİNECEKTİR!\r\n\r\nForm kapatılsın mı?"),
                   prompt::Icon::Question},
                  [rowsLeft = std::move(rowsLeft)] {
                      // Counted afresh at each call, so rows imported meanwhile no longer hold the
                      // window. Zero gives false, 3 gives true, and a count that failed (nullopt)
                      // gives true as well, so rows are not lost unasked. Whatever rowsLeft
                      // captures must live as long as this check can run.
                      const std::optional<int> left = rowsLeft();
                      return !left || *left > 0;
                  });
}

bool askImport()
{
    return prompt::messageBox(QStringLiteral("Uyarı"), QStringLiteral("\r\naktarım işlemine devam edilsin mi?"),
                              prompt::Icon::Question, prompt::Yes | prompt::No, prompt::No)
           == prompt::Yes;
}
