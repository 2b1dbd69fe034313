// The cash search window; see frm_bul.h. Statements and reports are
// cash_search.cpp's and cash_search_report.cpp's; the window asks, lists
// and hands the chosen row back.
#include "cash/ui/frm_bul.h"

#include "cash/cash_reports.h"
#include "cash/ui/search_box_keys.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/date_box.h"
#include "core/ui/frm_kayittasi.h"
#include "core/ui/style_width.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/export/export_dialog.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"
#include "platform/report/render.h"
#include "platform/report/rowsource.h"

#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Runs searches over the cash book into the shared Bul_TKASA dataset and shows the rows in one
// grid. Each search becomes a cash_search statement that open() binds and displays, and
// m_orderColumn carries the chosen sort from one search to the next. Totals, export and the chosen
// row are read from the open dataset, whereas the printed reports run a statement built again from
// the current boxes. A choice goes back through goKRC, goID and goDt, which must be filled before
// close(), because closing the window closes the dataset.
const QString kGridSection = QStringLiteral("GridKasaBul");
const QString kNoRows = QStringLiteral("HİÇBİR KAYIT BULUNAMADI...");

QString ayarlar() { return AppDir + QStringLiteral("Ayarlar.ini"); }

// The default layout, applied when no saved one can be loaded. The six amounts have no title here
// because open() captions them with the currency names in force at the time.
const QList<GridColumnLayout> &columns()
{
    static const QList<GridColumnLayout> list = {
        {QStringLiteral("TARIH"), 13, QStringLiteral("TARİH"), {}},
        {QStringLiteral("SIRA_NO"), 10, QStringLiteral("İŞL. NO"), {}},
        {QStringLiteral("TUR"), 25, QStringLiteral("YAPILAN İŞLEM"), {}},
        {QStringLiteral("GELIR_TL"), 13, {}, {}},
        {QStringLiteral("GELUR_DM"), 13, {}, {}},
        {QStringLiteral("GELIR_USD"), 13, {}, {}},
        {QStringLiteral("GIDER_TL"), 13, {}, {}},
        {QStringLiteral("GIDER_DM"), 13, {}, {}},
        {QStringLiteral("GIDER_USD"), 13, {}, {}},
        {QStringLiteral("ACIKLAMA"), 35, QStringLiteral("AÇIKLAMA"), {}},
    };
    return list;
}

} // namespace

TFRMBUL::TFRMBUL(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FRMBUL"));
    setWindowTitle(QStringLiteral("Kasa Kayıt Bul & Raporla"));
    Bul_TKASA = GlobalDataMod->ds(QStringLiteral("Bul_TKASA"));

    auto *top = new QWidget(this);
    Edit1 = new QComboBox(top);
    Edit1->setEditable(true);
    Edit1->setInsertPolicy(QComboBox::NoInsert);
    Edit1->setToolTip(QStringLiteral("ENTER: SORGU ÇALIŞTIR\nESC   : YENİ SORGU"));
    Edit1->setMinimumWidth(260);
    attachSearchBoxKeys(Edit1, Bul_TKASA, [this] { runSearch(); }, [this] { newSearch(); });

    auto *options = new QMenu(this);
    QMenu *fields = options->addMenu(QStringLiteral("Sorgulama Alanı"));
    alanlar = new QActionGroup(this);
    // The order of these names is a contract: field() casts the position of the checked item to
    // cash_search::Field, and copyValueToSearch uses the same number to pick a column. Reordering
    // them means changing both.
    for (const QString &name : {QStringLiteral("Yapılan İşlem"), QStringLiteral("Açıklama"),
                                QStringLiteral("Tarih"), QStringLiteral("İşlem Numarası")}) {
        QAction *a = fields->addAction(name);
        a->setCheckable(true);
        alanlar->addAction(a);
    }
    alanlar->actions().first()->setChecked(true);
    // The signal is triggered, which a user's click sends, so the setChecked call above doesn't
    // start a list query while the window is being built.
    connect(alanlar, &QActionGroup::triggered, this, [this] { fillValueList(); });
    joker_kullan = options->addAction(QStringLiteral("Otomatik Joker Karakter Kullan"));
    icerisindeara = options->addAction(QStringLiteral("İçerisinde arama yap"));
    icerisindeara->setToolTip(QStringLiteral("bu işlem büyük küçük harf duyarlıdır"));
    otolist = options->addAction(QStringLiteral("Arama Alanı İçin Liste Oluşturma"));
    for (QAction *a : {joker_kullan, icerisindeara, otolist})
        a->setCheckable(true);
    options->addSeparator();
    ikiTarih = options->addAction(QStringLiteral("SORGU İKİ TARİH ARASINDA OLSUN"));
    ikiTarih->setCheckable(true);
    baslangic = options->addAction(QString());
    bitis = options->addAction(QString());
    baslangic->setEnabled(false);
    bitis->setEnabled(false);
    setRangeCaptions();
    // Listening to triggered rather than toggled matters: runSearch and newSearch untick this item
    // in code, and with toggled each of them would enter toggleDateRange and start a second
    // search.
    connect(ikiTarih, &QAction::triggered, this, &TFRMBUL::toggleDateRange);

    auto *reports = new QMenu(this);
    // The object name given here is what ties an item to its line in the declareRights table at
    // the end of the constructor, so the two spellings must stay equal.
    const auto reportItem = [this, reports](const char *name, const QString &text) {
        QAction *a = reports->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    connect(reportItem("actGelirRapor", QStringLiteral("Gelir Alanlarını Raporla")), &QAction::triggered, this,
            [this] { report(0); });
    connect(reportItem("actGiderRapor", QStringLiteral("Gider Alanlarını Raporla")), &QAction::triggered, this,
            [this] { report(1); });
    connect(reportItem("actTumRapor", QStringLiteral("Bütün Alanları Raporla")), &QAction::triggered, this,
            [this] { report(2); });
    connect(reports->addAction(QStringLiteral("Alt Toplamlar")), &QAction::triggered, this, &TFRMBUL::showTotals);
    connect(reportItem("actVeriAktar", QStringLiteral("Veri  Aktar ( MS Word, MS Excel,... )")), &QAction::triggered,
            this, &TFRMBUL::exportRows);

    auto *toolbar = new QToolBar(top);
    auto command = [this, toolbar](const QString &text, auto slot) {
        QAction *a = toolbar->addAction(text);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    command(QStringLiteral("Sorgu Çalıştır"), &TFRMBUL::runSearch);
    command(QStringLiteral("Yeni Sorgu"), &TFRMBUL::newSearch);
    command(QStringLiteral("Seçili Kayda Git"), &TFRMBUL::goToSelected);
    command(QStringLiteral("Toplamlar"), &TFRMBUL::showTotals);
    auto menuButton = [this, toolbar](const QString &text, QMenu *menu) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
        toolbar->addWidget(b);
    };
    menuButton(QStringLiteral("Seçenekler"), options);
    menuButton(QStringLiteral("Raporlar"), reports);
    command(QStringLiteral("|<"), [this] { Bul_TKASA->first(); });
    command(QStringLiteral("<"), [this] { Bul_TKASA->prior(); });
    command(QStringLiteral(">"), [this] { Bul_TKASA->next(); });
    command(QStringLiteral(">|"), [this] { Bul_TKASA->last(); });
    command(QStringLiteral("Çıkış"), &QDialog::close);

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Aranan Bilgi"), top));
    search->addWidget(Edit1, 1);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(toolbar);
    topLayout->addLayout(search);

    GridKasaBul = new QTableView(this);
    GridKasaBul->setObjectName(kGridSection);
    GridKasaBul->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridKasaBul->setSelectionMode(QAbstractItemView::SingleSelection);
    GridKasaBul->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridKasaBul->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *bilgiYaz = new QAction(QStringLiteral("Bilgi Yaz"), GridKasaBul);
    GridKasaBul->addAction(bilgiYaz);
    connect(bilgiYaz, &QAction::triggered, this, &TFRMBUL::copyValueToSearch);
    bindGrid(GridKasaBul, Bul_TKASA);
    GridKasaBul->horizontalHeader()->setSortIndicatorShown(true);
    connect(GridKasaBul->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFRMBUL::sortBy);
    connect(GridKasaBul, &QTableView::doubleClicked, this, &TFRMBUL::goToSelected);
    Label1 = new QLabel(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(GridKasaBul, 1);
    layout->addWidget(Label1);
    resize(900, 560);
    ApplyStyleWidth(this);

    new QShortcut(Qt::Key_F3, this, [this] { runSearch(); });
    new QShortcut(Qt::Key_F2, this, [this] { newSearch(); });
    new QShortcut(Qt::Key_F9, this, [this] { goToSelected(); });
    new WindowKeys(this, F12Key::Closes);
    new WindowDrag(this, {top});
    declareRights(this, {
                            {"actGelirRapor", &Rights_kasa, &ModuleRights::Repx},
                            {"actGiderRapor", &Rights_kasa, &ModuleRights::Repx},
                            {"actTumRapor", &Rights_kasa, &ModuleRights::Repx},
                            {"actVeriAktar", &Rights_kasa, &ModuleRights::Repx},
                        });
}

// With no item checked, indexOf gives -1 and qMax turns it into 0, so the first field is used
// rather than an invalid enum value.
cash_search::Field TFRMBUL::field() const
{
    return cash_search::Field(qMax(0, alanlar->actions().indexOf(alanlar->checkedAction())));
}

// Collects the search from the boxes as they stand now. The dates are copied only while the range
// item is ticked; otherwise they stay invalid, which is how the request says "no range".
cash_search::Request TFRMBUL::request() const
{
    cash_search::Request r;
    r.field = field();
    r.text = Edit1->currentText();
    r.statementMode = icerisindeara->isChecked();
    r.wildcard = joker_kullan->isChecked();
    if (ikiTarih->isChecked()) {
        r.from = from;
        r.to = to;
    }
    return r;
}

// Replaces the statement of the shared dataset and sets up its columns again. Captions and formats
// are set after each open, so they follow the current currency names and masks.
void TFRMBUL::open(const cash_search::Statement &statement)
{
    Bul_TKASA->close();
    Bul_TKASA->setSql(statement.sql);
    // The values are bound by position: a statement with two values gets v0 and v1, so cash_search
    // has to number its placeholders from 0 in the order of its list.
    for (int i = 0; i < statement.values.size(); ++i)
        Bul_TKASA->setParam(QStringLiteral("v%1").arg(i), statement.values.at(i));
    Bul_TKASA->open();
    const QString names[] = {TLShortName, EURShortName, USDShortName};
    const QString masks[] = {TLDisplayFormat, EURDisplayFormat, USDDisplayFormat};
    const char *income[] = {"GELIR_TL", "GELUR_DM", "GELIR_USD"};
    const char *expense[] = {"GIDER_TL", "GIDER_DM", "GIDER_USD"};
    // Index c ties a currency to its columns: c = 1 gives GELUR_DM and GIDER_DM the second name
    // and the second mask. The four arrays must keep the same currency order.
    for (int c = 0; c < 3; ++c) {
        Bul_TKASA->setCaption(QLatin1String(income[c]), QStringLiteral("GELİR ") + names[c]);
        Bul_TKASA->setCaption(QLatin1String(expense[c]), QStringLiteral("GİDER ") + names[c]);
        for (const char *f : {income[c], expense[c]}) {
            Bul_TKASA->setColumnFormat(QLatin1String(f), {db::ColumnKind::Float, masks[c]});
        }
    }
    Bul_TKASA->setColumnFormat(QStringLiteral("TARIH"), {db::ColumnKind::Date, {}});
    // SN is hidden but can't be dropped from the statements, since goToSelected reads it to
    // identify the chosen row.
    for (const QString &hidden : {QStringLiteral("SN"), QStringLiteral("CRHID")})
        Bul_TKASA->setFieldVisible(hidden, false);
    // A layout the user saved wins; the built-in widths and titles serve only when loading reports
    // that there is none to use.
    if (!gridLayouts().load(GridKasaBul, kGridSection))
        GridLayoutStore::apply(GridKasaBul, columns());
}

// Each show starts from the last week's rows in the sort order chosen earlier, since m_orderColumn
// outlives a close.
void TFRMBUL::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Cleared at each show, so that closing the window without choosing a row can't be read as the
    // previous choice.
    goKRC = false;
    applyGridSettings(GridKasaBul);
    open(cash_search::lastWeek(Clock::today(), m_orderColumn));
    Label1->setText(QStringLiteral("KAYIT SAYISI ->") + QString::number(Bul_TKASA->count())
                    + QStringLiteral(" ( ! bir haftalık kayıtlar listelenmiştir )"));
    m_shown = true;
    IniFile ini(ayarlar());
    // The third argument is the value used when the setting isn't stored yet: wildcard on, search
    // inside the text off, and otolist on, which means no value list.
    joker_kullan->setChecked(ini.readBool(QStringLiteral("AYARLAR"), QStringLiteral("joker_kullan"), true));
    icerisindeara->setChecked(ini.readBool(QStringLiteral("AYARLAR"), QStringLiteral("icerisindeara"), false));
    otolist->setChecked(ini.readBool(QStringLiteral("AYARLAR"), QStringLiteral("otolist"), true));
    // This comes after the options are read because fillValueList depends on otolist. Dates and
    // document numbers get no list at the show, and a list already filled is kept rather than
    // queried again.
    if ((field() == cash_search::Field::Type || field() == cash_search::Field::Description) && Edit1->count() == 0)
        fillValueList();
    Edit1->setFocus();
}

// Saves the layout and the three options, then closes the dataset. Whatever a caller needs from
// the current row must have been copied out before this point, as goToSelected does.
void TFRMBUL::closeEvent(QCloseEvent *event)
{
    gridLayouts().save(GridKasaBul, kGridSection);
    IniFile ini(ayarlar());
    // The three writes are grouped between beginBatch and endBatch; a new option belongs inside
    // the pair.
    ini.beginBatch();
    ini.writeBool(QStringLiteral("AYARLAR"), QStringLiteral("joker_kullan"), joker_kullan->isChecked());
    ini.writeBool(QStringLiteral("AYARLAR"), QStringLiteral("icerisindeara"), icerisindeara->isChecked());
    ini.writeBool(QStringLiteral("AYARLAR"), QStringLiteral("otolist"), otolist->isChecked());
    ini.endBatch();
    m_shown = false;
    Bul_TKASA->close();
    QDialog::closeEvent(event);
}

// The value list is made only while "Arama Alanı İçin Liste Oluşturma" is
// not checked, as its name says.
void TFRMBUL::fillValueList()
{
    // Clearing the combo box also clears its edit text, so what the user typed is kept here and
    // put back, once for the early returns and once more after the list is filled.
    const QString typed = Edit1->currentText();
    Edit1->clear();
    Edit1->setEditText(typed);
    if (otolist->isChecked())
        return;
    // LISTE_OLUS belongs to the data module, so it is closed before its statement is replaced and
    // again once its values are copied. If it can't be opened, the box is left without a list.
    db::Dataset *list = GlobalDataMod->ds(QStringLiteral("LISTE_OLUS"));
    list->close();
    list->setSql(cash_search::valueListStatement(field()));
    if (!list->open())
        return;
    QStringList values;
    for (int row = 0; row < list->count(); ++row)
        values << list->value(row, QStringLiteral("LISTELE")).toString();
    list->close();
    Edit1->addItems(values);
    // Adding items to an empty combo box selects the first one and writes it into the edit field;
    // without this line that item would replace the typed text.
    Edit1->setEditText(typed);
}

void TFRMBUL::runSearch()
{
    // Cancelling the date dialog leaves the item ticked with no dates. The next search drops the
    // tick here, so the menu doesn't claim a range that isn't applied.
    if (ikiTarih->isChecked() && (!from.isValid() || !to.isValid()))
        ikiTarih->setChecked(false);
    open(cash_search::build(request(), m_orderColumn));
    Label1->setText(QStringLiteral("Bulunan Kayıt Sayısı ->") + QString::number(Bul_TKASA->count()));
}

// Goes back to an unrestricted list. The default request is passed instead of request(), so the
// ticked options and the chosen field have no part in it, while the sort column is kept.
void TFRMBUL::newSearch()
{
    Edit1->setEditText(QString());
    Edit1->setFocus();
    ikiTarih->setChecked(false);
    from = to = QDate();
    setRangeCaptions();
    open(cash_search::build({}, m_orderColumn));
    Label1->setText(QStringLiteral("KAYIT SAYISI ->") + QString::number(Bul_TKASA->count()));
}

// An invalid date leaves nothing after the colon, so the captions show at a glance whether a range
// is set.
void TFRMBUL::setRangeCaptions()
{
    const auto text = [](const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); };
    baslangic->setText(QStringLiteral("    Başlangıç :") + text(from));
    bitis->setText(QStringLiteral("    Bitiş         :") + text(to));
}

// A checkable action has already changed state when triggered arrives, so unchecked here means
// that the user has just switched the range off: the dates are forgotten and the search runs
// without them.
void TFRMBUL::toggleDateRange()
{
    if (!ikiTarih->isChecked()) {
        from = to = QDate();
        setRangeCaptions();
        runSearch();
        return;
    }
    Tfrm_kayittasi dialog(this);
    dialog.setWindowTitle(QStringLiteral("Tarih Aralığı:"));
    dialog.Label1->setText(QStringLiteral("Başlangıç Tarihi"));
    dialog.Label2->setText(QStringLiteral("Bitiş Tarihi"));
    dialog.SpeedButton1->setText(QStringLiteral("Tamam"));
    dialog.DateTimePicker1->setEnabled(true);
    dialog.DateTimePicker1->setDate(Clock::today());
    dialog.DateTimePicker2->setDate(Clock::today());
    // Both the dialog's result and KayitTasiDrm must confirm; otherwise from and to stay as they
    // were and no search is run.
    if (dialog.exec() != QDialog::Accepted || !KayitTasiDrm)
        return;
    from = dialog.DateTimePicker1->date();
    to = dialog.DateTimePicker2->date();
    setRangeCaptions();
    runSearch();
}

// The clicked column's position is looked up among the dataset's field names, and one out of range
// gives an empty name. The order is ascending even on a second click.
void TFRMBUL::sortBy(int column)
{
    m_orderColumn = Bul_TKASA->fieldNames().value(column);
    GridKasaBul->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
    // The search is built from the boxes, so sorting the opening one-week list replaces it with
    // the result of the current request.
    if (m_shown)
        runSearch();
}

// Not a plain test: it also tells the user when there is nothing, so callers simply return on
// false.
bool TFRMBUL::hasRows()
{
    if (Bul_TKASA->isOpen() && !Bul_TKASA->isEmpty())
        return true;
    prompt::messageDlg(kNoRows, prompt::DlgType::Error);
    return false;
}

// The key and the date are copied before close(), because closeEvent closes Bul_TKASA and the row
// is gone afterwards.
void TFRMBUL::goToSelected()
{
    if (!hasRows())
        return;
    goKRC = true;
    goID = Bul_TKASA->value(QStringLiteral("SN")).toLongLong();
    // The first ten characters are the ISO day: "2024-03-05 14:30:00" is cut to "2024-03-05"
    // before it is parsed.
    goDt = QDate::fromString(Bul_TKASA->value(QStringLiteral("TARIH")).toString().left(10), Qt::ISODate);
    close();
}

void TFRMBUL::showTotals()
{
    if (!hasRows())
        return;
    // Income comes first and expense second, each in the currency order of names and masks below.
    // For i = 4 the loop writes "Gider", takes entry 4 % 3 = 1 for name and mask, and prints the
    // sum of GIDER_DM.
    const QStringList fields = {QStringLiteral("GELIR_TL"), QStringLiteral("GELUR_DM"), QStringLiteral("GELIR_USD"),
                                QStringLiteral("GIDER_TL"), QStringLiteral("GIDER_DM"), QStringLiteral("GIDER_USD")};
    qint64 rows = 0;
    QVector<qint64> sums;
    if (!Bul_TKASA->totals(fields, rows, sums))
        return;
    const QString names[] = {TLShortName, EURShortName, USDShortName};
    const QString masks[] = {TLDispMask, EURDispMask, USDDispMask};
    QStringList lines;
    for (int i = 0; i < 6; ++i) {
        if (i == 3)
            lines << QString();
        lines << (i < 3 ? QStringLiteral("Gelir") : QStringLiteral("Gider")) + names[i % 3] + QStringLiteral("\t:")
                     + formatCurr(masks[i % 3], sums.at(i));
    }
    prompt::messageBox(QStringLiteral("Sonuçlar"), lines.join(QStringLiteral("\r\n")), prompt::Icon::Information);
}

// kind is cast straight to cash_reports::SearchReport, so the 0, 1 and 2 given by the menu must
// match that enum's order.
void TFRMBUL::report(int kind)
{
    if (!Rights_kasa.Repx || !hasRows())
        return;
    // The statement is built afresh from the boxes, so text changed since the last search counts
    // in the report although the grid doesn't show it yet. hasRows above looked at the grid's
    // rows.
    report::SqlRowSource rows(cash_search::run(cash_search::build(request(), m_orderColumn)));
    report::preview(cash_reports::searchReport(cash_reports::SearchReport(kind), rows), this);
}

// Exports the rows in the grid with its visible columns. The dialog is shared through the data
// module, so the dataset is detached again once the dialog is done.
void TFRMBUL::exportRows()
{
    if (!Rights_kasa.Repx)
        return;
    dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
    dialog->setDataset(Bul_TKASA, dataexport::visibleColumns(*GridKasaBul));
    dialog->execute();
    dialog->clearDataset();
}

// Puts the current row's value of the chosen search field into the box without searching. A date
// is turned from its stored form into the typed one, 2024-03-05 becoming 05.03.2024.
void TFRMBUL::copyValueToSearch()
{
    if (!Bul_TKASA->isOpen() || Bul_TKASA->isEmpty())
        return;
    const char *names[] = {"TUR", "ACIKLAMA", "TARIH", "SIRA_NO"};
    QString value = Bul_TKASA->value(QLatin1String(names[int(field())])).toString();
    if (field() == cash_search::Field::Date)
        value = QDate::fromString(value.left(10), Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy"));
    Edit1->setEditText(value);
}
