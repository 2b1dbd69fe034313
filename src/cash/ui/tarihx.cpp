// The bank summary report and its options; see tarihx.h. The sums and
// layouts are bank_reports.cpp's.
#include "cash/ui/tarihx.h"

#include "cash/bank_accounts.h"
#include "cash/bank_reports.h"
#include "cash/bank_search.h"
#include "core/data_modules.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/export/export_dialog.h"
#include "platform/prompt.h"
#include "platform/report/render.h"
#include "platform/report/rowsource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Prints or exports the bank movements of one account or of all, within a date range or without
// one. bankaOzetRaporu() fills the account list, runs the window itself and turns the controls
// into a SummaryRequest. It then takes one of two paths: sums grouped by bank through sql_ozet, or
// single rows through tglob_bankrap. Either ends in a report preview or in exportDataset(), and
// the data module's dataset is closed after that.
void exportDataset(db::Dataset *ds, const QStringList &hidden)
{
    // Never shown: the view exists only so that visibleColumns() can work out the columns to
    // export from the hidden ones.
    QTableView view;
    view.setModel(ds);
    for (const QString &f : hidden)
        view.setColumnHidden(ds->fieldIndex(f), true);
    dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
    dialog->setDataset(ds, dataexport::visibleColumns(view));
    dialog->execute();
    // The export dialog is the data module's and outlives this call, so it must let go of the
    // dataset, which the caller closes next.
    dialog->clearDataset();
}

} // namespace

Ttarihx::Ttarihx(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tarihx"));
    setWindowTitle(QStringLiteral("Banka özet rapor"));
    BA = namedDateBox(this, QStringLiteral("BA"), requiredDate(QStringLiteral("Başlangıç Tarihi")));
    BI = namedDateBox(this, QStringLiteral("BI"), requiredDate(QStringLiteral("Bitiş Tarihi")));
    chk1 = new QCheckBox(QStringLiteral("Tarih aralığı kullanma"), this);
    chk1->setObjectName(QStringLiteral("chk1"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Sonuçları Raporla"), QStringLiteral("Sonuçları Dışarıya Aktar (Export)")});
    CheckBox1 = new QCheckBox(QStringLiteral("Banka Adına Göre Gruplama Yap"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    Tamam = namedButton(this, QStringLiteral("Tamam"), QStringLiteral("Tamam"));
    Tamam->setDefault(true);
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));

    auto *dates = new QFormLayout;
    dates->addRow(QStringLiteral("Başlangıç Tarihi"), BA);
    dates->addRow(QStringLiteral("Bitiş Tarihi"), BI);
    dates->addRow(chk1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addWidget(new QLabel(QStringLiteral("Banka Seçimi :"), this));
    layout->addWidget(ListBox1, 1);
    auto *result = new QFormLayout;
    result->addRow(QStringLiteral("Sonuç:"), ComboBox1);
    layout->addLayout(result);
    layout->addWidget(CheckBox1);
    layout->addLayout(buttonRow({Tamam, Vazgec}));
    resize(380, 420);

    connect(chk1, &QCheckBox::toggled, this, [this](bool off) {
        BA->setEnabled(!off);
        BI->setEnabled(!off);
    });
    connect(Tamam, &QPushButton::clicked, this, [this] {
        // Typed dates must be accepted first; otherwise the window stays open.
        if (acceptTypedValues(this))
            accept();
    });
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    new WindowKeys(this, F12Key::Rejects);
    TypedWork::declare(this, HoldsNoTypedWork{"a report's choices"});
}

void Ttarihx::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    BA->setDate(Clock::today());
    BI->setDate(Clock::today());
    if (ComboBox1->currentIndex() < 0)
        ComboBox1->setCurrentIndex(0);
    // Runs inside exec(), after the list was filled, so each use starts on row 0, "(tümü)".
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

void Ttarihx::bankaOzetRaporu()
{
    // The list is rebuilt at each run, so accounts added or removed since the last one are taken
    // into account and none appears twice.
    ListBox1->clear();
    ListBox1->addItem(QStringLiteral("(tümü)"));
    ListBox1->addItems(bank_accounts::accountTexts());
    if (exec() != QDialog::Accepted)
        return;
    // Checked even when the range is not used, as it always was.
    if (BI->date() < BA->date()) {
        prompt::messageDlg(QStringLiteral("\r\nBaşlangıç tarihi bitiş tarihinden büyük olamaz."),
                           prompt::DlgType::Warning);
        return;
    }
    bank_reports::SummaryRequest request;
    // Row 0 is "(tümü)" and -1 means no selection; both leave the account unset, which asks for
    // all of them.
    if (ListBox1->currentRow() > 0)
        request.account = ListBox1->currentItem()->text();
    // With the range switched off, from and to keep their initial values although the date boxes
    // still hold dates.
    if (!chk1->isChecked()) {
        request.from = BA->date();
        request.to = BI->date();
    }
    // Three outcomes: no value ends the run without a message from here, false warns that the book
    // is empty, true goes on.
    const std::optional<bool> any = bank_reports::bookHasRows();
    if (!any)
        return;
    if (!*any) {
        prompt::messageDlg(QStringLiteral("\r\nBanka Kaydı bulunamadı."), prompt::DlgType::Warning);
        return;
    }
    const bool toReport = ComboBox1->currentIndex() == 0;
    if (CheckBox1->isChecked()) {
        db::Dataset *ozet = GlobalDataMod->ds(QStringLiteral("sql_ozet"));
        // The order matters: the sums are filled first and opened second, and a failed fill skips
        // the opening.
        if (!bank_reports::fillSummary(request) || !bank_reports::openSummary(*ozet))
            return;
        if (toReport) {
            const int count = ozet->count();
            // Read through the list, which gives its sums as amounts.
            report::ModelRowSource rows(ozet, ozet->fieldNames(), Qt::EditRole);
            report::preview(bank_reports::summaryReport(rows, count), this);
        } else {
            exportDataset(ozet, {});
        }
        // Closed only after the preview or export has returned, since both read their rows from
        // this dataset.
        ozet->close();
        return;
    }
    // Built from the same request that openRows() gets; the report's totals and its rows both use
    // it.
    const bank_search::Condition condition = bank_reports::summaryCondition(request);
    db::Dataset *rows = GlobalDataMod->ds(QStringLiteral("tglob_bankrap"));
    if (!bank_reports::openRows(*rows, request))
        return;
    if (toReport) {
        // If the totals can't be had, the list is still printed, with a default Totals in its
        // footer.
        const bank_book::Totals totals = bank_search::totals(condition).value_or(bank_book::Totals{});
        // The report reads its rows through its own query, sorted by bank and date; REC_ID settles
        // the order within one day. The open dataset gives only the row count here.
        report::SqlRowSource source(bank_search::reportRows(condition, QStringLiteral("BANKA, TARIH, REC_ID")));
        report::preview(bank_reports::bankList(source, rows->count(), bank_reports::summaryFooter(totals)), this);
    } else {
        // The record and module keys are left out of the exported columns.
        exportDataset(rows, {QStringLiteral("REC_ID"), QStringLiteral("MODUL"), QStringLiteral("MODUL_ID")});
    }
    rows->close();
}
