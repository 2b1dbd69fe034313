// The bank search window; see frm_banka_bul.h. The statements and totals
// are bank_search.cpp's, the list layout bank_reports.cpp's.
#include "cash/ui/frm_banka_bul.h"

#include "cash/bank_reports.h"
#include "cash/ui/search_box_keys.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/ui/date_box.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/export/export_dialog.h"
#include "platform/inifile.h"
#include "platform/prompt.h"
#include "platform/report/render.h"
#include "platform/report/rowsource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Searches the bank book by one field and an optional date range, lists the rows found with totals
// per currency, and hands the chosen row to the caller through the BankaBul globals. A search runs
// from request() to a bank_search condition to showRows(), which opens the shared sql_rap dataset,
// starts the totals beside it and keeps the condition for the printed report. showEvent() restores
// the choices from the settings file and done() saves them and closes the dataset, so the window
// can be shown again.
const QString kSection = QStringLiteral("banka");
const QString kGridSection = QStringLiteral("BankaBul");

// Put together at each call, so it follows AppDir as set at run time. AppDir must end in a
// separator, since none is added.
QString ayarlar() { return AppDir + QStringLiteral("Ayarlar.ini"); }

// xx1 and xx2 show the currencies' names, while GTIP and CTIP hold their codes; exportRows()
// relies on these field names.
const QList<GridColumnLayout> kColumns = {
    {QStringLiteral("TARIH"), 14, QStringLiteral("İşl.. Tarih"), {}},
    {QStringLiteral("FIS_NO"), 10, QStringLiteral("Fiş No"), {}},
    {QStringLiteral("ISL_NO"), 10, QStringLiteral("İşlem No"), {}},
    {QStringLiteral("BANKA"), 26, QStringLiteral("Banka"), {}},
    {QStringLiteral("GIRIS"), 13, QStringLiteral("Giriş"), {}},
    {QStringLiteral("xx1"), 5, QStringLiteral("Tür"), {}},
    {QStringLiteral("CIKIS"), 13, QStringLiteral("Çıkış"), {}},
    {QStringLiteral("xx2"), 5, QStringLiteral("Tür"), {}},
    {QStringLiteral("ACIKLAMA"), 30, QStringLiteral("Açıklama"), {}},
    {QStringLiteral("REC_ID"), 8, {}, QStringLiteral("H")},
    {QStringLiteral("GTIP"), 4, {}, QStringLiteral("H")},
    {QStringLiteral("CTIP"), 4, {}, QStringLiteral("H")},
    {QStringLiteral("MODUL"), 5, {}, QStringLiteral("H")},
    {QStringLiteral("MODUL_ID"), 8, {}, QStringLiteral("H")},
};

// Push buttons in a QDialog are auto-default, so Enter in the search box could press one of them;
// this turns that off and leaves Enter to the box's own key handling.
QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    QPushButton *b = namedButton(parent, name, text);
    b->setAutoDefault(false);
    return b;
}

DateBox *datePicker(const QString &name, const QString &hint, QWidget *parent)
{
    DateBox *d = namedDateBox(parent, name, requiredDate(hint));
    d->setToolTip(hint);
    return d;
}

} // namespace

// Builds and connects the window once. The dataset is opened and the saved choices are read in
// showEvent().
Tfrm_banka_bul::Tfrm_banka_bul(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_banka_bul"));
    setWindowTitle(QStringLiteral("Bul"));
    sql_rap = GlobalDataMod->ds(QStringLiteral("sql_rap"));

    cbsorgu = new QComboBox(this);
    cbsorgu->setObjectName(QStringLiteral("cbsorgu"));
    // The order matters: the index is cast to bank_search::Field and is also what the settings
    // file stores, so a reordered list would search the wrong field.
    cbsorgu->addItems({QStringLiteral("Fis No"), QStringLiteral("İşlem No"), QStringLiteral("Banka Adi"),
                       QStringLiteral("Açiklama")});
    Edit1 = new QComboBox(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEditable(true);
    // Typed texts are not added to the list, which holds only the values that fieldChanged() puts
    // there.
    Edit1->setInsertPolicy(QComboBox::NoInsert);
    Edit1->setMinimumWidth(240);
    attachSearchBoxKeys(Edit1, sql_rap, [this] { runSearch(); }, [this] { newSearch(); });
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setToolTip(QStringLiteral("Sorgulamada tarih araligi kullan"));
    t1 = datePicker(QStringLiteral("t1"), QStringLiteral("baslangiç tarihi"), this);
    t2 = datePicker(QStringLiteral("t2"), QStringLiteral("bitis tarihi"), this);
    banka_bul_oto_aktar = new QCheckBox(QStringLiteral("Otomatik Bilgi Aktarımı Yap"), this);
    banka_bul_oto_aktar->setObjectName(QStringLiteral("banka_bul_oto_aktar"));

    SpeedButton1 = button(QStringLiteral("SpeedButton1"), QStringLiteral("Yeni Sorgu"), this);
    SpeedButton4 = button(QStringLiteral("SpeedButton4"), QStringLiteral("Sorgu Çalıştır"), this);
    SpeedButton2 = button(QStringLiteral("SpeedButton2"), QStringLiteral("Kayda Git"), this);
    SpeedButton2->setToolTip(QStringLiteral("F9"));
    SpeedButton5 = button(QStringLiteral("SpeedButton5"), QStringLiteral("Raporla"), this);
    SpeedButton6 = button(QStringLiteral("SpeedButton6"), QStringLiteral("Export"), this);
    ToolButton9 = button(QStringLiteral("ToolButton9"), QStringLiteral("Çıkış"), this);
    ToolButton9->setToolTip(QStringLiteral("F12"));

    auto *query = new QWidget(this);
    query->setObjectName(QStringLiteral("Panel1"));
    auto *form = new QGridLayout(query);
    form->addWidget(new QLabel(QStringLiteral("Sorgu Alanı :"), query), 0, 0);
    form->addWidget(cbsorgu, 0, 1);
    form->addWidget(banka_bul_oto_aktar, 0, 2, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("Sorgulanacak Bilgi :"), query), 1, 0);
    form->addWidget(Edit1, 1, 1);
    form->addWidget(CheckBox1, 1, 2);
    form->addWidget(t1, 1, 3);
    form->addWidget(t2, 1, 4);
    form->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {SpeedButton1, SpeedButton4, SpeedButton2, SpeedButton5, SpeedButton6})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(ToolButton9);

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bindGrid(grid, sql_rap);

    auto *figures = new QWidget(this);
    figures->setObjectName(QStringLiteral("Panel2"));
    auto *figureGrid = new QGridLayout(figures);
    const QString heads[] = {QStringLiteral("Giriş"), QStringLiteral("Çıkış"), QStringLiteral("Kalan")};
    const QString names[] = {QStringLiteral("TL"), QStringLiteral("EUR"), QStringLiteral("USD")};
    for (int c = 0; c < 3; ++c)
        figureGrid->addWidget(new QLabel(heads[c], figures), 0, c + 1, Qt::AlignRight);
    for (int r = 0; r < 3; ++r) {
        figureGrid->addWidget(new QLabel(names[r], figures), r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            auto *l = new QLabel(QStringLiteral("0,00"), figures);
            // Names run from a1 to c3, the letter for the currency and the digit for the column: r
            // = 1, c = 2 gives "b3", the EUR balance.
            l->setObjectName(QStringLiteral("%1%2").arg(QLatin1Char("abc"[r])).arg(c + 1));
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setMinimumWidth(120);
            figureGrid->addWidget(l, r + 1, c + 1);
            totals[r][c] = l;
        }
    }
    figureGrid->setColumnStretch(4, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(query);
    layout->addLayout(buttons);
    layout->addWidget(grid, 1);
    layout->addWidget(figures);
    resize(860, 520);
    ApplyStyleWidth(this);

    connect(cbsorgu, &QComboBox::currentIndexChanged, this, &Tfrm_banka_bul::fieldChanged);
    // toggled fires only when the state changes, so showEvent() sets the date boxes' state itself
    // as well.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        t1->setEnabled(on);
        t2->setEnabled(on);
    });
    connect(SpeedButton1, &QPushButton::clicked, this, &Tfrm_banka_bul::newSearch);
    connect(SpeedButton4, &QPushButton::clicked, this, &Tfrm_banka_bul::runSearch);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tfrm_banka_bul::goToRow);
    connect(grid, &QTableView::doubleClicked, this, &Tfrm_banka_bul::goToRow);
    connect(new QShortcut(Qt::Key_F9, this), &QShortcut::activated, this, &Tfrm_banka_bul::goToRow);
    connect(SpeedButton5, &QPushButton::clicked, this, [this] {
        if (Rights_banka.Repx)
            report::preview(report(), this);
    });
    connect(SpeedButton6, &QPushButton::clicked, this, &Tfrm_banka_bul::exportRows);
    connect(ToolButton9, &QPushButton::clicked, this, &QDialog::close);
    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a search's choices"});
    new WindowDrag(this, {this, query, figures});
    // The buttons are found by object name, so these strings must match the names given to
    // button() above. The click handlers check the same right again.
    declareRights(this, {
                            {"SpeedButton5", &Rights_banka, &ModuleRights::Repx},
                            {"SpeedButton6", &Rights_banka, &ModuleRights::Repx},
                        });
}

// Without the tick the dates stay as Request initialises them, whatever the boxes show. An index
// of -1, when nothing is selected, counts as 0.
bank_search::Request Tfrm_banka_bul::request() const
{
    bank_search::Request r;
    r.field = bank_search::Field(qMax(0, cbsorgu->currentIndex()));
    r.text = Edit1->currentText();
    if (CheckBox1->isChecked()) {
        r.from = t1->date();
        r.to = t2->date();
    }
    return r;
}

// The one way rows reach the list: opening the window, a search and a new search all pass through
// here, so list, totals and stored condition stay in step.
void Tfrm_banka_bul::showRows(const bank_search::Condition &condition)
{
    // Kept so that the report covers the rows listed, even if the search fields have been changed
    // since without a new search.
    m_condition = condition;
    bank_search::open(*sql_rap, condition);
    sql_rap->setColumnFormat(QStringLiteral("TARIH"), {db::ColumnKind::Date, {}});
    for (const char *f : {"GIRIS", "CIKIS"})
        sql_rap->setColumnFormat(QLatin1String(f), {db::ColumnKind::Float, TLDispMask});
    // The old totals are replaced at once, so they do not stand beside the new rows while the
    // count runs.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            totals[r][c]->setText(db::countingText());
    // The condition is captured by copy because the parameter is a reference that may be gone when
    // the count runs.
    m_totals.start([condition] { return bank_search::totals(condition); },  // beside
                   [this](const std::optional<bank_book::Totals> &read) {
                       const bank_book::Totals t = read.value_or(bank_book::Totals{});
                       for (int r = 0; r < 3; ++r) {
                           // footerRow() takes the currency code, counted from 1, while
                           // restBelowZero() takes the row, counted from 0: for EUR r is 1 and the
                           // code 2.
                           const bank_reports::FooterRow f = bank_reports::footerRow({}, t, r + 1);
                           totals[r][0]->setText(f.in);
                           totals[r][1]->setText(f.out);
                           totals[r][2]->setText(f.rest);
                           QPalette p = totals[r][2]->palette();
                           // Black is set explicitly, as the label may still be red from the
                           // search before.
                           p.setColor(QPalette::WindowText, t.restBelowZero(r) ? Qt::red : Qt::black);
                           totals[r][2]->setPalette(p);
                       }
                   });
    sql_rap->first();
}

// Starts each showing afresh. The result flag is cleared first, so closing without a choice leaves
// it false.
void Tfrm_banka_bul::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    BankaBulDrm = false;
    applyGridSettings(grid);
    IniFile ini(ayarlar());
    CheckBox1->setChecked(ini.readBool(kSection, QStringLiteral("CheckBox1"), true));
    banka_bul_oto_aktar->setChecked(ini.readBool(kSection, QStringLiteral("banka_bul_oto_aktar"), false));
    // Needed beside the toggled handler: if the box is already unticked and the stored value is
    // false, no signal comes and the date boxes would stay enabled.
    t1->setEnabled(CheckBox1->isChecked());
    t2->setEnabled(CheckBox1->isChecked());
    const int field = ini.readInteger(kSection, QStringLiteral("cbsorgu"), 0);
    {
        // Setting the index would call fieldChanged() only if it changed. The signal is held back
        // and the slot called once below, after banka_bul_oto_aktar, which it reads, has been
        // restored.
        const QSignalBlocker quiet(cbsorgu);
        // A stored index outside the list, such as 7 with four fields, falls back to the first.
        cbsorgu->setCurrentIndex(field >= 0 && field < cbsorgu->count() ? field : 0);
    }
    fieldChanged();
    t1->setDate(Clock::today());
    t2->setDate(Clock::today());
    showRows({});
    // The built-in layout goes on first and the user's saved one over it; the other way round the
    // saved layout would be lost.
    GridLayoutStore::apply(grid, kColumns);
    gridLayouts().load(grid, kGridSection);
    Edit1->setFocus();
}

// Esc, the close button and goToRow() all end here, so the choices are saved whether or not a row
// was picked.
void Tfrm_banka_bul::done(int result)
{
    IniFile ini(ayarlar());
    ini.beginBatch();
    ini.writeBool(kSection, QStringLiteral("CheckBox1"), CheckBox1->isChecked());
    ini.writeBool(kSection, QStringLiteral("banka_bul_oto_aktar"), banka_bul_oto_aktar->isChecked());
    ini.writeInteger(kSection, QStringLiteral("cbsorgu"), cbsorgu->currentIndex());
    ini.endBatch();
    // The layout has to be saved before the dataset closes below, while the grid still has its
    // columns.
    if (sql_rap->isOpen())
        gridLayouts().save(grid, kGridSection);
    sql_rap->close();
    QDialog::done(result);
}

// With the automatic filling on, loads the chosen field's distinct values into the search box;
// otherwise the text and list stay as they are.
void Tfrm_banka_bul::fieldChanged()
{
    Edit1->setFocus();
    if (!banka_bul_oto_aktar->isChecked())
        return;
    Edit1->clear();
    Edit1->addItems(bank_search::distinctValues(bank_search::Field(qMax(0, cbsorgu->currentIndex()))));
    // Adding items to an empty combo box selects the first one and shows its text; this clears it
    // so that it is not searched for by mistake.
    Edit1->setEditText(QString());
}

// Typed values are accepted before the dates are compared. The order of the dates matters only
// while the range is ticked, and two equal dates make a valid range of one day.
void Tfrm_banka_bul::runSearch()
{
    if (!acceptTypedValues(this))
        return;
    if (CheckBox1->isChecked() && t2->date() < t1->date()) {
        prompt::messageDlg(QStringLiteral("\r\nbaşlangıç tarihi bitiş tarihinden büyük olamaz."),
                           prompt::DlgType::Error);
        return;
    }
    showRows(bank_search::condition(request()));
}

// The chosen field and the date tick are kept; only the text, the dates and the list are reset.
void Tfrm_banka_bul::newSearch()
{
    Edit1->setEditText(QString());
    Edit1->setFocus();
    t1->setDate(Clock::today());
    t2->setDate(Clock::today());
    showRows({});
}

// Does nothing without a current row, so F9 on an empty list neither closes the window nor sets
// the globals.
void Tfrm_banka_bul::goToRow()
{
    if (!sql_rap->isOpen() || sql_rap->isEmpty() || sql_rap->currentRow() < 0)
        return;
    BankaBulRecID = sql_rap->value(QStringLiteral("REC_ID")).toInt();
    // The first ten characters are the year, month and day in ISO form; a time after them is cut
    // off before parsing.
    BankaBulTarih = QDate::fromString(sql_rap->value(QStringLiteral("TARIH")).toString().left(10), Qt::ISODate);
    BankaBulDrm = true;
    // Closing leads to done(), which closes sql_rap, so the row's values must be copied out before
    // this.
    close();
}

// Builds the page from the stored condition with a statement of its own, so the list's current row
// is not moved by printing.
report::Document Tfrm_banka_bul::report()
{
    const QString names[] = {QStringLiteral("TL"), QStringLiteral("Euro"), QStringLiteral("Usd")};
    // Read here: the footer may still be counting.
    const bank_book::Totals t = bank_search::totals(m_condition).value_or(bank_book::Totals{});
    bank_reports::Footer footer;
    for (int r = 0; r < 3; ++r)
        footer[size_t(r)] = bank_reports::footerRow(names[r], t, r + 1);
    report::SqlRowSource rows(bank_search::reportRows(m_condition));
    return bank_reports::bankList(rows, sql_rap->isOpen() ? sql_rap->count() : 0, footer);
}

void Tfrm_banka_bul::exportRows()
{
    if (!Rights_banka.Repx)
        return;
    // The export reads the statement, which has the currency codes but not
    // the grid's names of them.
    std::vector<dataexport::Column> columns = dataexport::visibleColumns(*grid);
    // Only the field read is exchanged, after the visible columns are collected; the file
    // therefore gets a code such as 2 where the grid shows the name.
    for (dataexport::Column &c : columns) {
        if (c.field == QLatin1String("xx1"))
            c.field = QStringLiteral("GTIP");
        else if (c.field == QLatin1String("xx2"))
            c.field = QStringLiteral("CTIP");
    }
    // The dialog comes from the data module and outlives this call, so the dataset is taken from
    // it again once it has run.
    dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
    dialog->setDataset(sql_rap, columns);
    dialog->execute();
    dialog->clearDataset();
}
