// The account card import window; see eximport3.h.
#include "accounts/ui/eximport3.h"

#include "core/ui/sheet_import.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

// Fills a staging table from a spreadsheet file and turns the staged rows into account cards.
// load() reads the file, offers to clear rows staged earlier and stages the new ones; importRows()
// then works on what is staged, after a confirmation. The grid shows the staging model directly,
// so both act on the rows the user sees. Both long steps run between setWorking(true) and
// setWorking(false).
Teximport3::Teximport3(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("eximport3"));
    setWindowTitle(QStringLiteral("Cari İçin Excel'den Veri Aktar"));

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(&staging);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setColumnHidden(account_import::Staging::kRcidColumn, true);
    const int cw = DBGrid1->fontMetrics().averageCharWidth();
    DBGrid1->horizontalHeader()->resizeSection(0, 12 * cw);
    // Text column i is section i + 1, after section 0 sized above. The width is capped at 30
    // characters but not allowed below the header's own hint: a width of 50 with 7-pixel
    // characters gives 210 pixels, or the hint if that is larger.
    for (int i = 0; i < account_import::kTextColumns; ++i)
        DBGrid1->horizontalHeader()->resizeSection(
            i + 1, std::max(std::min(account_import::textColumns()[i].width, 30) * cw,
                            DBGrid1->horizontalHeader()->sectionSizeHint(i + 1)));

    const SheetImportButtons buttons =
        layOutSheetImport(this, DBGrid1, QStringLiteral("Verileri Cari Modülüne Aktar"),
                          [this](const QString &path) { load(path); }, QStringLiteral("Örnek Cari.xls"));
    RzButton18 = buttons.open;
    RzButton1 = buttons.import;
    RzButton2 = buttons.sample;
    connect(RzButton1, &QPushButton::clicked, this, &Teximport3::importRows);
    askBeforeClosingOverRowsLeft(this, [this] { return std::optional<int>(staging.rowsLeft()); });
}

// Disabling a focused button takes its focus away, so the focus is noted first and given back
// last. m_focus is a QPointer and turns null if the widget is destroyed meanwhile.
void Teximport3::setWorking(bool working)
{
    // The button pressed has the focus again afterwards.
    if (working)
        m_focus = QApplication::focusWidget();
    DBGrid1->setVisible(!working);
    for (QWidget *w : {static_cast<QWidget *>(RzButton18), static_cast<QWidget *>(RzButton1),
                       static_cast<QWidget *>(RzButton2)})
        w->setEnabled(!working);
    if (!working && m_focus)
        m_focus->setFocus();
}

void Teximport3::load(const QString &path)
{
    const std::optional<spreadsheet::Sheet> sheet = readSheetToStage(path);
    if (!sheet)
        return;
    // The question is put only when rows are already staged; a refusal leaves them in place.
    if (!staging.isEmpty() && askClearStaged())
        staging.clear();
    setWorking(true);
    {
        // The block destroys the progress object before the controls come back; std::ref passes
        // this very object, not a copy.
        SheetProgress progress(QStringLiteral("Excel dosyası okunuyor... Lütfen bekleyin..."));
        staging.stage(*sheet, std::ref(progress));
    }
    setWorking(false);
    if (!staging.isEmpty())
        DBGrid1->selectRow(0);
    sayLoadEnd(QStringLiteral("İşlem Tamamlandı.."), staging.leftOut(), prompt::DlgType::Warning);
}

void Teximport3::importRows()
{
    if (staging.isEmpty())
        return;
    if (!askImport())
        return;
    setWorking(true);
    account_import::ImportResult result;
    {
        SheetProgress progress(QStringLiteral("Veriler aktarılıyor... Lütfen bekleyin..."));
        result = staging.importRows(std::ref(progress));
    }
    setWorking(false);
    DBGrid1->selectRow(0);
    sayImportEnd(QStringLiteral("\r\nVeri aktarma işlemi tamamlandı."), result.end,
                 result.failed > 0 ? QStringLiteral("Aktarılamayan kayıtlar listede \"%1\" olarak işaretlendi.")
                                         .arg(account_import::kFailed)
                                   : QString());
}
