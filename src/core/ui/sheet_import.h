// What the spreadsheet import windows share: the commands under the staged
// rows, the reading of a file's first sheet with its messages, the
// questions before a load, an import and a close, and the progress window.
#pragma once

#include "core/sheet_amounts.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "platform/prompt.h"
#include "platform/spreadsheet/spreadsheet_reader.h"

#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QPushButton;
class QWidget;

// The progress window in whole percent while it lives: a repaint per row
// would cost more than the row.
class SheetProgress {
public:
    explicit SheetProgress(const QString &caption);
    ~SheetProgress();
    void operator()(int done, int total);

private:
    Tislem_yapiliyordurlan m_window;
    int m_shown = 0;
};

struct SheetImportButtons {
    QPushButton *open;    // "Excel Dosya Aç...": asks for the file, then load
    QPushButton *import;  // importText
    QPushButton *sample;  // "Örnek Dosya": opens the program folder's sampleFile
};

// Lays out window: grid over a panel of the buttons, extra (made on the
// panel, when given) after the import command and "Örnek Dosya" at the
// right end; F12 closes.
SheetImportButtons layOutSheetImport(QDialog *window, QWidget *grid, const QString &importText,
                                     const std::function<void(const QString &path)> &load, const QString &sampleFile,
                                     const std::function<QWidget *(QWidget *panel)> &extra = {});

// The file's first sheet, read whole before anything is staged, so that a
// file that cannot be read leaves the staged rows as they were; nothing
// after its message.
std::optional<spreadsheet::Sheet> readSheetToStage(const QString &path);

// Asked before a load over staged rows: true to empty them first.
bool askClearStaged();
// "aktarım işlemine devam edilsin mi?"
bool askImport();
// The end of a load: doneText (with doneType, as the window has always
// said it) when every row holding something was staged, otherwise a
// warning naming the rows left out.
void sayLoadEnd(const QString &doneText, const sheet_amounts::LeftRows &left,
                prompt::DlgType doneType = prompt::DlgType::Information);
// The end of an import, never told as done unless every row went in:
// otherwise a warning with what went in and each row left, by sheet line
// and reason (sheet_amounts::importEndText).
void sayImportEnd(const QString &doneText, const sheet_amounts::ImportEnd &end, const QString &leftNote = {});

// The rows left in the list are work, since the next opening starts the
// list anew: the window asks before any close (its TypedWork) while
// rowsLeft() counts one or cannot count. A dialog hands its reject() to
// TypedWork::reject.
void askBeforeClosingOverRowsLeft(QWidget *window, std::function<std::optional<int>()> rowsLeft);
