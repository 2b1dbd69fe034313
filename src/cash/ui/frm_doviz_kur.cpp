// The rates window. Its grid and current row are the data module's TKURLAR;
// the row the user selects becomes the active rate, and the pin keeps it
// active for every day. What a row needs and who may write it is the
// dataset's post check (rate_table.h); the download is rate_download.h.
#include "cash/ui/frm_doviz_kur.h"

#include "cash/active_rate.h"
#include "cash/rate_download.h"
#include "cash/rate_table.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/amount_box.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/date_box.h"
#include "core/ui/entry_grid.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/export/export_dialog.h"
#include "platform/prompt.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kGridSection = QStringLiteral("DovizKur");

const QList<GridColumnLayout> kColumns = {
    {QStringLiteral("KAYIT_TARIHI"), 14, {}, {}},
    {QStringLiteral("DM"), 12, {}, {}},
    {QStringLiteral("USD"), 12, {}, {}},
    {QStringLiteral("SN"), 6, {}, QStringLiteral("H")},
};

AmountBox *rateEdit(QWidget *parent, const QString &name, const QString &caption)
{
    // Rates have four decimals and are never negative; an empty box is a
    // rate of 0, which the save passes over.
    auto *e = new AmountBox(AmountRule{.caption = caption, .decimals = 4, .emptyAllowed = false}, parent);
    e->setObjectName(name);
    e->setAmount(Money());
    return e;
}

} // namespace

Tdoviz_kur::Tdoviz_kur(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("doviz_kur"));
    setWindowTitle(QStringLiteral("Kur Takip"));
    TKURLAR = GlobalDataMod->ds(QStringLiteral("TKURLAR"));

    auto *entry = new QGroupBox(QStringLiteral(" Yeni Kur Girişi "), this);
    entry->setObjectName(QStringLiteral("GroupBox1"));
    RzEdit2 = rateEdit(entry, QStringLiteral("RzEdit2"), QStringLiteral("1 EURO"));
    RzEdit1 = rateEdit(entry, QStringLiteral("RzEdit1"), QStringLiteral("1 DOLAR"));
    // A row needs its day; left empty, it is today's.
    RzEdit3 = new DateBox(DateRule{.caption = QStringLiteral("Kayit Tarihi"), .required = true,
                                   .defaultDate = [] { return Clock::today(); }},
                          entry);
    RzEdit3->setObjectName(QStringLiteral("RzEdit3"));
    saveButton = namedButton(entry, QStringLiteral("saveButton"), QStringLiteral("Kayıt Kaydet"));
    newButton = namedButton(entry, QStringLiteral("newButton"), QStringLiteral("Yeni Kayıt"));
    downloadButton = namedButton(entry, QStringLiteral("downloadButton"), QStringLiteral("Güncel Kur Bilgilerini Getir"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("1 EURO"), RzEdit2);
    form->addRow(QStringLiteral("1 DOLAR"), RzEdit1);
    form->addRow(QStringLiteral("Kayit Tarihi"), RzEdit3);
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(form);
    entryLayout->addLayout(buttonRow({saveButton, newButton}));
    entryLayout->addWidget(downloadButton);
    entryLayout->addStretch();

    auto *table = new QGroupBox(QStringLiteral(" Kayıtlı Kur Tablosu "), this);
    table->setObjectName(QStringLiteral("GroupBox2"));
    DBGrid1 = new EntryGrid(table);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(TKURLAR);
    // Rows are corrected in place; new ones come from the entry on the left.
    DBGrid1->setColumns({
        {.field = QStringLiteral("KAYIT_TARIHI"), .kind = EntryKind::Date, .caption = QStringLiteral("Kayit Tarihi"),
         .required = true},
        {.field = QStringLiteral("DM"), .kind = EntryKind::Amount, .caption = QStringLiteral("1 EURO"), .decimals = 4},
        {.field = QStringLiteral("USD"), .kind = EntryKind::Amount, .caption = QStringLiteral("1 DOLAR"),
         .decimals = 4},
    });
    Sabitlenlan = new QCheckBox(QStringLiteral("Benim seçeceğim kur dışına çıkma (Kuru Sabitle)"), table);
    Sabitlenlan->setObjectName(QStringLiteral("Sabitlenlan"));
    exportButton = namedButton(table, QStringLiteral("exportButton"), QStringLiteral("Veri Aktar"));
    refreshButton = namedButton(table, QStringLiteral("refreshButton"), QStringLiteral("Yenile"));
    deleteButton = namedButton(table, QStringLiteral("deleteButton"), QStringLiteral("&Seçili Kayıt SİL"));
    auto *tableLayout = new QVBoxLayout(table);
    tableLayout->addWidget(DBGrid1, 1);
    tableLayout->addWidget(Sabitlenlan);
    tableLayout->addLayout(buttonRow({exportButton, refreshButton, deleteButton}));

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(entry);
    layout->addWidget(table, 1);

    connect(saveButton, &QPushButton::clicked, this, &Tdoviz_kur::KayitKaydetClick);
    connect(newButton, &QPushButton::clicked, this, &Tdoviz_kur::YeniKayitClick);
    connect(downloadButton, &QPushButton::clicked, this, &Tdoviz_kur::KurGetirClick);
    connect(exportButton, &QPushButton::clicked, this, &Tdoviz_kur::VeriAktarClick);
    connect(refreshButton, &QPushButton::clicked, this, &Tdoviz_kur::YenileClick);
    connect(deleteButton, &QPushButton::clicked, this, &Tdoviz_kur::SilClick);
    // The row the user selects is the active rate; pinned, it stays so for
    // every day. The table moving while the window is hidden (opened at the
    // main window's first show) chooses nothing.
    connect(TKURLAR, &db::Dataset::currentRowChanged, this, [this](int row) {
        if (isVisible() && row >= 0 && TKURLAR->state() == db::Dataset::Browse)
            rates::setActive(TKURLAR->value(QStringLiteral("SN")).toLongLong());
    });
    connect(Sabitlenlan, &QCheckBox::toggled, this, [this](bool on) {
        if (on && TKURLAR->currentRow() >= 0 && TKURLAR->state() == db::Dataset::Browse)
            rates::setActive(TKURLAR->value(QStringLiteral("SN")).toLongLong());
        rates::setPinned(on);
    });
    new WindowKeys(this, F12Key::Closes, EnterKey::NextControl);
    // The pin is in force from the tick: the books read it at once.
    TypedWork::inForceAtOnce(Sabitlenlan);
    new TypedWork(this);  // the rates of a new row, until "Kayıt Kaydet"
    new WindowDrag(this, {this, entry, table});
    resize(640, 380);
    ApplyStyleWidth(this);
    declareRights(this, {
                            {"deleteButton", &Rights_kurtakip, &ModuleRights::Delx},
                            {"downloadButton", &Rights_kurtakip, &ModuleRights::Insx, &ModuleRights::Updx},
                            {"saveButton", &Rights_kurtakip, &ModuleRights::Insx, &ModuleRights::Updx},
                            {"newButton", &Rights_kurtakip, &ModuleRights::Insx},
                            {"exportButton", &Rights_kurtakip, &ModuleRights::Repx},
                        });
}

Tdoviz_kur::~Tdoviz_kur() = default;

void Tdoviz_kur::showEvent(QShowEvent *event)
{
    applyGridSettings(DBGrid1);
    RzEdit3->setDate(Clock::today());
    if (!TKURLAR->isOpen())
        TKURLAR->open();
    GridLayoutStore::apply(DBGrid1, kColumns);
    gridLayouts().load(DBGrid1, kGridSection);
    Sabitlenlan->setChecked(rates::pinned());
    showActiveRow();
    QWidget::showEvent(event);
}

void Tdoviz_kur::closeEvent(QCloseEvent *event)
{
    // A grid row left half-typed is saved when it can be; otherwise dropped.
    if (!DBGrid1->settleRow())
        DBGrid1->abandonRow();
    gridLayouts().save(DBGrid1, kGridSection);
    // Rates typed and let go at the question are gone, as it said.
    RzEdit2->setAmount(Money());
    RzEdit1->setAmount(Money());
    QWidget::closeEvent(event);
}

void Tdoviz_kur::showActiveRow()
{
    const std::optional<rates::RateRow> active = rates::active();
    if (!active || TKURLAR->state() != db::Dataset::Browse)
        return;
    // Newest rows are at the end, where the active one usually is.
    for (int row = TKURLAR->count() - 1; row >= 0; --row)
        if (TKURLAR->value(row, QStringLiteral("SN")).toLongLong() == active->sn) {
            TKURLAR->setCurrentRow(row);
            return;
        }
}

void Tdoviz_kur::KayitKaydetClick()
{
    // A text that is no rate is refused here, never saved as the one before.
    if (!acceptTypedValues(RzEdit3->parentWidget()))
        return;
    if (RzEdit2->amount() == Money() || RzEdit1->amount() == Money())
        return;
    if (!DBGrid1->settleRow() || !TKURLAR->append())
        return;
    TKURLAR->setValue(QStringLiteral("KAYIT_TARIHI"), RzEdit3->date());
    TKURLAR->setValue(QStringLiteral("DM"), RzEdit2->value());
    TKURLAR->setValue(QStringLiteral("USD"), RzEdit1->value());
    if (!TKURLAR->post()) {
        // The typed rates stay in the fields; the grid gets no half row.
        TKURLAR->cancel();
        return;
    }
    clearRates();
}

void Tdoviz_kur::YeniKayitClick()
{
    RzEdit3->setDate(Clock::today());
    clearRates();
}

void Tdoviz_kur::clearRates()
{
    RzEdit2->setAmount(Money());
    RzEdit1->setAmount(Money());
    TypedWork::of(this)->clear();
    RzEdit2->setFocus();
    // The next rate typed replaces the zero.
    RzEdit2->selectAll();
}

void Tdoviz_kur::KurGetirClick()
{
    if (settings().number(u"kur_islem_turu_v2") == rates::kDownloadOff) {
        prompt::messageDlg(QStringLiteral("\r\nDiğer İşlemler > Genel Ayarlar menüsünden, <Döviz Kurları İçin "
                                          "Güncelleme Kapalı>  seçeneğini değiştiriniz."),
                           prompt::DlgType::Warning, prompt::Ok);
        return;
    }
    rates::kur_bilgilerini_getir();
}

void Tdoviz_kur::VeriAktarClick()
{
    if (!Rights_kurtakip.Repx)
        return;
    dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
    dialog->setDataset(TKURLAR, dataexport::visibleColumns(*DBGrid1));
    dialog->execute();
    dialog->clearDataset();
}

void Tdoviz_kur::YenileClick()
{
    TKURLAR->refresh();
}

void Tdoviz_kur::SilClick()
{
    SeciliKurSil(*TKURLAR);
    RzEdit2->setFocus();
}
