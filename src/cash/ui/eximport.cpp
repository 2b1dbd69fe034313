// The spreadsheet import windows; see eximport.h. Reading, staging and
// writing are spreadsheet_transfer.cpp's; the windows ask, show progress and
// say what happened.
#include "cash/ui/eximport.h"

#include "cash/bank_book.h"
#include "core/data_modules.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/entry_grid.h"
#include "core/ui/sheet_import.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"

#include <QCheckBox>
#include <QPushButton>

using spreadsheet_transfer::Book;

namespace {

// Takes a spreadsheet into a staging table, lets the rows be corrected in a grid, and then writes
// them into the cash or the bank book. The Book given to the constructor decides everything that
// differs: texts, dataset, columns and the calls' target. load() fills the staging table and
// writeRows() empties it into the book; both first settle the row being edited, lock the controls
// while they work, and reread the dataset afterwards. showEvent() opens that dataset and done()
// closes it.
const QList<GridColumnLayout> &columns(Book book)
{
    // Function-local statics are built on the first call and live on, so the reference returned
    // below stays valid. The field names must match the staging table's as they stand, GELUR_DM
    // included.
    static const QList<GridColumnLayout> cash = {
        {QStringLiteral("TARIH"), 14, QStringLiteral("Tarih"), {}},
        {QStringLiteral("SIRA_NO"), 10, QStringLiteral("İşlem No"), {}},
        {QStringLiteral("TUR"), 22, QStringLiteral("Tür"), {}},
        {QStringLiteral("GELIR_TL"), 12, QStringLiteral("Gelir TL"), {}},
        {QStringLiteral("GELUR_DM"), 12, QStringLiteral("Gelir Euro"), {}},
        {QStringLiteral("GELIR_USD"), 12, QStringLiteral("Gelir USD"), {}},
        {QStringLiteral("GIDER_TL"), 12, QStringLiteral("Gider TL"), {}},
        {QStringLiteral("GIDER_DM"), 12, QStringLiteral("Gider Euro"), {}},
        {QStringLiteral("GIDER_USD"), 12, QStringLiteral("Gider Usd"), {}},
        {QStringLiteral("ACIKLAMA"), 30, QStringLiteral("Açıklama"), {}},
        {QStringLiteral("SN"), 6, {}, QStringLiteral("H")},
        {QStringLiteral("SHEET_LINE"), 6, QStringLiteral("Satır"), {}},
    };
    static const QList<GridColumnLayout> bank = {
        {QStringLiteral("TARIH"), 14, QStringLiteral("Tarih"), {}},
        {QStringLiteral("FIS_NO"), 10, QStringLiteral("Fiş No"), {}},
        {QStringLiteral("ISL_NO"), 10, QStringLiteral("İşlem No"), {}},
        {QStringLiteral("BANKA"), 28, QStringLiteral("Banka"), {}},
        {QStringLiteral("GIRIS"), 18, QStringLiteral("Giriş (Yatırılan)"), {}},
        {QStringLiteral("GTIP"), 6, QStringLiteral("Tür"), {}},
        {QStringLiteral("CIKIS"), 18, QStringLiteral("Çıkış (Çekilen)"), {}},
        {QStringLiteral("CTIP"), 6, QStringLiteral("Tür"), {}},
        {QStringLiteral("ACIKLAMA"), 30, QStringLiteral("Açıklama"), {}},
        {QStringLiteral("REC_ID"), 6, {}, QStringLiteral("H")},
        {QStringLiteral("SHEET_LINE"), 6, QStringLiteral("Satır"), {}},
    };
    return book == Book::Cash ? cash : bank;
}

} // namespace

// Builds the window for one book. The dataset is bound to the grid here but opened only in
// showEvent().
EximportWindow::EximportWindow(Book book, QWidget *parent) : QDialog(parent), m_book(book)
{
    const bool cash = book == Book::Cash;
    setObjectName(cash ? QStringLiteral("eximport") : QStringLiteral("eximport2"));
    setWindowTitle(cash ? QStringLiteral("Kasa için Excel'den Veri Aktar")
                        : QStringLiteral("Banka için Excel'den Veri Aktar"));
    // The dataset belongs to the data module; the window only borrows it, opening and closing it
    // but not deleting it.
    staging = GlobalDataMod->ds(cash ? QStringLiteral("TEXIM") : QStringLiteral("TEXIM2"));

    grid = new EntryGrid(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setDataset(staging);
    // The rows read are corrected here; rows come only from a sheet.
    if (cash) {
        QList<EntryColumn> typed = {{.field = QStringLiteral("TARIH")},
                                    {.field = QStringLiteral("SIRA_NO"), .maxLength = 20},
                                    {.field = QStringLiteral("TUR"), .maxLength = 60}};
        // The six cash amounts follow one rule and may carry a sign; the bank amounts below do not
        // set signAllowed.
        for (const char *f : {"GELIR_TL", "GELUR_DM", "GELIR_USD", "GIDER_TL", "GIDER_DM", "GIDER_USD"})
            typed.append({.field = QLatin1String(f), .kind = EntryKind::Amount, .signAllowed = true});
        typed.append({.field = QStringLiteral("ACIKLAMA"), .maxLength = 100});
        grid->setColumns(typed);
    } else {
        // The currencies "TL", "EURO", "USD" are stored as 1, 2, 3.
        QList<QPair<QString, QVariant>> currencies;
        // The cell offers the name and stores the code, so choosing "EURO" puts 2 into GTIP or
        // CTIP.
        for (int code = 1; code <= 3; ++code)
            currencies.append({bank_book::currencyName(code), code});
        grid->setColumns({
            {.field = QStringLiteral("TARIH")},
            {.field = QStringLiteral("FIS_NO"), .maxLength = 20},
            {.field = QStringLiteral("ISL_NO"), .maxLength = 20},
            {.field = QStringLiteral("BANKA"), .maxLength = 63},
            {.field = QStringLiteral("GIRIS"), .kind = EntryKind::Amount, .caption = QStringLiteral("Giriş")},
            {.field = QStringLiteral("GTIP"), .kind = EntryKind::Code, .codes = currencies},
            {.field = QStringLiteral("CIKIS"), .kind = EntryKind::Amount, .caption = QStringLiteral("Çıkış")},
            {.field = QStringLiteral("CTIP"), .kind = EntryKind::Code, .codes = currencies},
            {.field = QStringLiteral("ACIKLAMA"), .maxLength = 100},
        });
    }

    const SheetImportButtons buttons = layOutSheetImport(
        this, grid, cash ? QStringLiteral("Verileri Kasa Modülüne Aktar") : QStringLiteral("Verileri Banka Modülüne Aktar"),
        [this](const QString &path) { load(path); },
        cash ? QStringLiteral("Örnek Kasa.xls") : QStringLiteral("Örnek Banka.xls"), [this, cash](QWidget *panel) {
            // Made inside the callback because it needs the panel as its parent; CheckBox1 must
            // not be used before the callback has run. The local cash is captured by value.
            CheckBox1 = new QCheckBox(cash ? QStringLiteral("Kaynakta Bulunan Türleri Aktif Kasaya Tanit")
                                           : QStringLiteral("Kaynakta Bulunan Bankaları Tanit"),
                                      panel);
            CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
            CheckBox1->setChecked(true);
            return CheckBox1;
        });
    RzButton18 = buttons.open;
    RzButton1 = buttons.import;
    RzButton2 = buttons.sample;
    connect(RzButton1, &QPushButton::clicked, this, &EximportWindow::writeRows);
    // The rows are counted when the question arises, not now, so rows loaded or written in between
    // are taken into account.
    askBeforeClosingOverRowsLeft(this, [this] { return spreadsheet_transfer::stagedRows(m_book); });
}

// The layout is applied last, once the dataset is open and the grid settings are in place. A
// dataset that is already open is left as it is.
void EximportWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    applyGridSettings(grid);
    if (!staging->isOpen())
        staging->open();
    GridLayoutStore::apply(grid, columns(m_book));
}

// The pending row is settled before the dataset is closed; if that fails, neither the dataset nor
// the dialog closes and the user can correct the row.
void EximportWindow::done(int result)
{
    if (!postPending())
        return;
    staging->close();
    QDialog::done(result);
}

// False means that the edited row could not be saved; each caller then stops before touching the
// staging table.
bool EximportWindow::postPending()
{
    return grid->settleRow();
}

// Every call with true must be followed by one with false, so no early return may come between
// them. The casts give the list one pointer type, as buttons and check box differ.
void EximportWindow::setWorking(bool working)
{
    grid->setEnabled(!working);
    for (QWidget *w : {static_cast<QWidget *>(RzButton18), static_cast<QWidget *>(RzButton1),
                       static_cast<QWidget *>(CheckBox1), static_cast<QWidget *>(RzButton2)})
        w->setEnabled(!working);
}

// The sheet is read before any staged row is cleared, so a file that cannot be read leaves the
// list as it was.
void EximportWindow::load(const QString &path)
{
    if (!postPending())
        return;
    const std::optional<spreadsheet::Sheet> sheet = readSheetToStage(path);
    if (!sheet)
        return;
    const std::optional<int> held = spreadsheet_transfer::stagedRows(m_book);
    if (!held)
        return;
    // With 12 rows held, a yes clears them first and a failed clearing ends the load; a no goes on
    // with the 12 still in the table. An empty table raises no question.
    if (*held > 0 && askClearStaged() && !spreadsheet_transfer::clearStaging(m_book))
        return;
    setWorking(true);
    spreadsheet_transfer::StageResult result;
    {
        // The inner block ends the progress display before the controls come back and the closing
        // message appears. std::ref hands over this very object instead of a copy.
        SheetProgress progress(QStringLiteral("Excel dosyası okunuyor... Lütfen bekleyin..."));
        result = spreadsheet_transfer::stage(m_book, *sheet, std::ref(progress));
    }
    setWorking(false);
    staging->refresh();
    staging->first();
    if (result.ok)
        sayLoadEnd(QStringLiteral("İşlem Tamamlandı."), result.left);
}

void EximportWindow::writeRows()
{
    if (!postPending())
        return;
    // Counted after the pending row is settled. An unknown count and an empty list both end here,
    // before the user is asked anything.
    const std::optional<int> held = spreadsheet_transfer::stagedRows(m_book);
    if (!held || *held == 0)
        return;
    if (!askImport())
        return;
    setWorking(true);
    spreadsheet_transfer::WriteResult result;
    {
        SheetProgress progress(QStringLiteral("Veriler aktarılıyor... Lütfen bekleyin..."));
        result = spreadsheet_transfer::write(m_book, CheckBox1->isChecked(), std::ref(progress));
    }
    setWorking(false);
    // The bank import can stop for want of a reference number. This is said first; the list is
    // still reread and the closing message still gives the number of rows written.
    if (result.noId && m_book == Book::Bank)
        prompt::messageBox(QStringLiteral("Dikkat"),
                           QStringLiteral("Hata oluştu. Banka Referans numarası alınamadı. kayıt İşlemine "
                                          "devam edilemiyor."),
                           prompt::Icon::Error);
    staging->refresh();
    staging->first();
    sayImportEnd(QStringLiteral("\r\nVeri aktarma işlemi tamamlandı.\r\n\r\nAktarılan kayıt : %1").arg(result.end.written),
                 result.end, QStringLiteral("Aktarılmayan kayıtlar listede bırakıldı."));
}

// The two classes only fix the book, which gives each window a type of its own for the registry.
Teximport::Teximport(QWidget *parent) : EximportWindow(Book::Cash, parent) {}

Teximport2::Teximport2(QWidget *parent) : EximportWindow(Book::Bank, parent) {}
