// The cash report wizard; see frm_detayli_raporlama.h.
#include "cash/ui/frm_detayli_raporlama.h"

#include "cash/active_rate.h"
#include "cash/carry_over_report.h"
#include "cash/cash_reports.h"
#include "cash/date_range_layouts.h"
#include "cash/grouped_reports.h"
#include "cash/report_wizard.h"
#include "cash/saved_queries.h"
#include "cash/type_picker.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/export/export_dialog.h"
#include "platform/prompt.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds a window of four tabs whose pages gather dates, transaction types and options and turn
// them into a report. Each page's two main buttons share one method taking a bool, false for a
// preview and true for an export, which checks the report right before anything else. The first
// two pages normally open their rows in one of the window's own datasets, to tell the user when
// nothing is found, and then pass the same statement on for the output. For the first three pages
// choice keeps the types behind the names shown. Options are loaded at each show and saved at each
// close.
const QString kNoRows = QStringLiteral("SEÇİLİ TARİH ARALIĞINDA HİÇBİR KAYIT BULUNAMADI.");
const QString kBadRange = QStringLiteral("BAŞLANGIÇ TARİHİ BİTİŞ TARİHİNDE BÜYÜK OLAMAZ.");

WindowRegistry &reg() { return WindowRegistry::instance(); }

// The caption goes into the box's rule as a required date, and the box starts at today, so a new
// page can be reported without typing.
DateBox *dateBox(QWidget *parent, const QString &name, const QString &caption)
{
    DateBox *d = namedDateBox(parent, name, requiredDate(caption));
    d->setDate(Clock::today());
    return d;
}

// The dates of the page holding first, each a day (an empty one today),
// or the first refused has been told and has the focus.
bool pageDatesAccepted(DateBox *first)
{
    // The check covers the parent the box was made with. On the grouped tab that is TURS or
    // TARIHS, so the dates of the hidden one can't stop a report.
    return acceptTypedValues(first->parentWidget());
}

// The read-only box showing a page's chosen type names.
template <class Box> Box *namesBox(QWidget *parent, const QString &name)
{
    auto *box = new Box(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &text)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    return c;
}

// A group of exclusive radio buttons in a captioned box whose choice can
// also be "no item", as the date page's grouping after "Yeni Rapor".
QButtonGroup *radioGroup(QGroupBox *box, const QStringList &items)
{
    // Button ids are the positions in items, so checkedId() can be compared with plain numbers: 0
    // is the first item and -1 means that none is chosen.
    auto *group = new QButtonGroup(box);
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), box);
        group->addButton(b, i);
        layout->addWidget(b);
    }
    return group;
}

// A negative index clears the choice, and an index without a button changes nothing. Clearing
// sends no "on" signal, so callers that depend on the group's handler must call it themselves, as
// newDateReport does.
void setGroupIndex(QButtonGroup *group, int index)
{
    if (index < 0) {
        // An exclusive group doesn't let its checked button be unchecked, so exclusivity is lifted
        // for the loop and restored straight after.
        group->setExclusive(false);
        for (QAbstractButton *b : group->buttons())
            b->setChecked(false);
        group->setExclusive(true);
    } else if (QAbstractButton *b = group->button(index)) {
        b->setChecked(true);
    }
}

// Export columns of a dataset: every field, titled by the caption given
// (the field name otherwise), amounts in their currency's format.
std::vector<dataexport::Column> exportColumns(const db::Dataset &rows, const QHash<QString, QString> &captions)
{
    // Maps the amount fields of the different statements to a currency number, which indexes masks
    // below. A new amount column has to be listed here to be exported with its currency's format.
    static const QHash<QString, int> currency = {
        {QStringLiteral("GELIR_TL"), 0},  {QStringLiteral("GIDER_TL"), 0},  {QStringLiteral("GELIRTL"), 0},
        {QStringLiteral("GIDERTL"), 0},   {QStringLiteral("FARKTL"), 0},    {QStringLiteral("GELUR_DM"), 1},
        {QStringLiteral("GIDER_DM"), 1},  {QStringLiteral("GELIR_EUR"), 1}, {QStringLiteral("GIDER_EUR"), 1},
        {QStringLiteral("GELIRDM"), 1},   {QStringLiteral("GIDERDM"), 1},   {QStringLiteral("FARKDM"), 1},
        {QStringLiteral("GELIR_USD"), 2}, {QStringLiteral("GIDER_USD"), 2}, {QStringLiteral("GELIRUSD"), 2},
        {QStringLiteral("GIDERUSD"), 2},  {QStringLiteral("FARKUSD"), 2}};
    const QString masks[3] = {TLDisplayFormat, EURDisplayFormat, USDDisplayFormat};
    std::vector<dataexport::Column> columns;
    const QStringList fields = rows.fieldNames();
    for (int i = 0; i < fields.size(); ++i) {
        dataexport::Column c;
        // The column's place in the dataset is stored with its name, so the list has to be built
        // from the same dataset that is then handed to the dialog.
        c.source = i;
        c.field = fields.at(i);
        c.title = captions.value(c.field, c.field);
        // The test is needed because value() gives 0 for an unknown field, which would put the
        // first currency's mask on dates and texts.
        if (currency.contains(c.field))
            c.mask = masks[currency.value(c.field)];
        columns.push_back(c);
    }
    return columns;
}

// Opens statement's rows; the columns of wholeSums are sums in whole
// ten-thousandths, which the dataset gives as amounts.
bool openStatement(db::Dataset &rows, const QString &statement, const QStringList &wholeSums)
{
    rows.setObjectName(QStringLiteral("EXPORTX"));
    rows.setSql(statement);
    // The last flag marks a sum as whole ten-thousandths: a stored 1234500 then reads as 123.45.
    // It is set before the open below.
    for (const QString &sum : wholeSums)
        rows.setColumnFormat(sum, {db::ColumnKind::Float, {}, true});
    return rows.open();
}

// Hands the rows of statement to the export dialog and runs it.
void exportStatement(const QString &statement, const QHash<QString, QString> &captions,
                     const QStringList &wholeSums = {})
{
    // The dataset lives only for this call while the export dialog is shared, so clearDataset must
    // run before the function returns; otherwise the dialog would keep a pointer to a destroyed
    // object.
    db::Dataset rows;
    if (!openStatement(rows, statement, wholeSums))
        return;
    dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
    dialog->setDataset(&rows, exportColumns(rows, captions));
    dialog->execute();
    dialog->clearDataset();
}

// Hands statement's rows to the export dialog, or previews them in layout:
// read straight from the statement, or through a dataset when it has sums
// in whole ten-thousandths.
void exportOrPreview(bool exportRows, const QString &statement, const QHash<QString, QString> &captions,
                     const std::function<report::Document(report::RowSource &)> &layout,
                     const QStringList &wholeSums = {})
{
    // Both ways start from the statement text and run it themselves, so rows the caller has opened
    // with it aren't used here.
    if (exportRows) {
        exportStatement(statement, captions, wholeSums);
        return;
    }
    if (wholeSums.isEmpty()) {
        // No document comes back when the layout couldn't be made, and then no preview opens.
        if (const auto document = report::layoutStatement(statement, QStringLiteral("Rapor Hazırla"), layout))
            report::preview(*document);
        return;
    }
    db::Dataset rows;
    if (!openStatement(rows, statement, wholeSums))
        return;
    // The edit role asks for the values themselves rather than the text made for display, so the
    // layout can add up and format the amounts. source points at rows, which is declared first and
    // so outlives it.
    report::ModelRowSource source(&rows, rows.fieldNames(), Qt::EditRole);
    report::preview(layout(source));
}

// Opens query on statement; false, with the query closed, when that fails or
// finds no rows (after saying so).
bool openRows(db::Dataset *query, const QString &statement)
{
    // On success the query is left open; the pages' prepare methods close it before the next run,
    // and closeEvent closes whatever remains.
    query->setSql(statement);
    if (!query->open())
        return false;
    if (query->isEmpty()) {
        prompt::messageDlg(kNoRows, prompt::DlgType::Information);
        query->close();
        return false;
    }
    return true;
}

} // namespace

// The pages are built first because the code after them uses their widgets: the context menus need
// Memo1 and Edit1, the drag areas need the group boxes, and the rights table refers to buttons by
// object name.
Tfrm_detayli_raporlama::Tfrm_detayli_raporlama(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_detayli_raporlama"));
    setWindowTitle(QStringLiteral("Kasa Detaylı Raporlama"));
    // These datasets are children of the window, so they are destroyed with it, and no other
    // window can change their statements.
    const auto dataset = [this](const QString &name) {
        auto *d = new db::Dataset(this);
        d->setObjectName(name);
        return d;
    };
    SQL_TARIH_SOR = dataset(QStringLiteral("SQL_TARIH_SOR"));
    SQL_TARIH_SOR1 = dataset(QStringLiteral("SQL_TARIH_SOR1"));
    TUR_SORGULAMA = dataset(QStringLiteral("TUR_SORGULAMA"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = buildDatePage();
    TabSheet2 = buildTypePage();
    TabSheet3 = buildGroupPage();
    TabSheet4 = buildMonthlyPage();
    PageControl1->addTab(TabSheet1, QStringLiteral("Tarihe Dayalı"));
    PageControl1->addTab(TabSheet2, QStringLiteral("İşlem Türüne Dayalı"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Gruplu Raporlama"));
    PageControl1->addTab(TabSheet4, QStringLiteral("Alt Toplam"));
    RzButton1 = namedButton(this, QStringLiteral("RzButton1"), QStringLiteral("Çıkış"));
    connect(RzButton1, &QPushButton::clicked, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttonRow({RzButton1}));

    // The save and load commands of the first two pages' name boxes.
    for (QWidget *box : {static_cast<QWidget *>(Memo1), static_cast<QWidget *>(Edit1)}) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu is the same for both boxes; saveQuery and loadQuery find out from the current
        // tab which page they serve. box is captured by value because the loop variable no longer
        // exists when the menu opens.
        connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint &at) {
            QMenu menu;
            menu.addAction(QStringLiteral("Sorgu Kaydet..."), this, &Tfrm_detayli_raporlama::saveQuery);
            menu.addAction(QStringLiteral("Sorgu Yükle..."), this, &Tfrm_detayli_raporlama::loadQuery);
            menu.exec(box->mapToGlobal(at));
        });
    }

    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a report's choices"});
    new WindowDrag(this, {this, TabSheet1, TabSheet2, TabSheet3, TabSheet4, RadioGroup1, grup_secenek_box,
                          kullanilacakAlanlar});
    resize(660, 470);
    ApplyStyleWidth(this);
    // The names must equal the object names given in the page builders. The report methods test
    // the same right themselves, so a button enabled by other code still starts nothing.
    declareRights(this, {
                            {"RzButton9", &Rights_kasa, &ModuleRights::Repx},
                            {"EXCEL2", &Rights_kasa, &ModuleRights::Repx},
                            {"OZR2", &Rights_kasa, &ModuleRights::Repx},
                            {"RzButton11", &Rights_kasa, &ModuleRights::Repx},
                            {"EXCEL3", &Rights_kasa, &ModuleRights::Repx},
                            {"OZR3", &Rights_kasa, &ModuleRights::Repx},
                            {"G_RAPORLA", &Rights_kasa, &ModuleRights::Repx},
                            {"RzButton51", &Rights_kasa, &ModuleRights::Repx},
                            {"btnx3hazirla", &Rights_kasa, &ModuleRights::Repx},
                            {"RzButton2", &Rights_kasa, &ModuleRights::Repx},
                        });
}

Tfrm_detayli_raporlama::~Tfrm_detayli_raporlama() = default;

// Creates the page without a parent; adding it to the tab widget makes it owned. The constructor
// stores the result in TabSheet1, which saveQuery and loadQuery compare with the current tab.
QWidget *Tfrm_detayli_raporlama::buildDatePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    BASL1 = dateBox(page, QStringLiteral("BASL1"), QStringLiteral("Başlangıç Tarihi"));
    BITS1 = dateBox(page, QStringLiteral("BITS1"), QStringLiteral("Bitiş Tarihi"));
    Label1 = label(page, QStringLiteral("Label1"), QStringLiteral("Başlangıç Tarihi *"));
    Label2 = label(page, QStringLiteral("Label2"), QStringLiteral("Bitiş Tarihi"));
    Label121 = label(page, QStringLiteral("Label121"), QStringLiteral(" Raporlamada Kullanılacak İşlem Türleri "));
    Memo1 = namesBox<QPlainTextEdit>(page, QStringLiteral("Memo1"));
    RadioGroup1 = new QGroupBox(QStringLiteral("Gruplandırılacak Alan"), page);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // The order gives the ids that the rest of the code relies on: 0 groups by date and 1 by type.
    grouping = radioGroup(RadioGroup1, {QStringLiteral("İşlem Tarihi"), QStringLiteral("İşlem Türü")});
    ksr_trh_rap_dev = checkBox(page, QStringLiteral("ksr_trh_rap_dev"), QStringLiteral("Devir kayıtlarını oluştur"));
    chkAlttDevEkle = checkBox(page, QStringLiteral("chkAlttDevEkle"), QStringLiteral("Alt Toplamlara Devirleri Ekle"));
    gisy = checkBox(page, QStringLiteral("gisy"), QStringLiteral("Grup İçinde Siralama Yap"));
    tursec_1 = namedButton(page, QStringLiteral("tursec_1"), QStringLiteral("İşlem Türü Seç ..."));
    SpeedButton14 = namedButton(page, QStringLiteral("SpeedButton14"), QStringLiteral("?"));
    SpeedButton14->setFixedWidth(28);
    RzButton9 = namedButton(page, QStringLiteral("RzButton9"), QStringLiteral("Rapor Hazırla"));
    EXCEL2 = namedButton(page, QStringLiteral("EXCEL2"), QStringLiteral("Export"));
    OZR2 = namedButton(page, QStringLiteral("OZR2"), QStringLiteral("Rapor Özelleştir"));
    RzButton10 = namedButton(page, QStringLiteral("RzButton10"), QStringLiteral("Yeni Rapor"));

    QGridLayout *dates = dateRows(Label1, BASL1, Label2, BITS1);
    auto *typesRow = new QHBoxLayout;
    typesRow->addWidget(Label121, 1);
    typesRow->addWidget(SpeedButton14);
    typesRow->addWidget(tursec_1);
    auto *options = new QVBoxLayout;
    options->addWidget(RadioGroup1);
    options->addWidget(ksr_trh_rap_dev);
    options->addWidget(chkAlttDevEkle);
    options->addWidget(gisy);
    options->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(Memo1, 1);
    middle->addLayout(options);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(dates);
    layout->addLayout(typesRow);
    layout->addLayout(middle, 1);
    layout->addLayout(buttonRow({RzButton9, EXCEL2, OZR2}, RzButton10));

    // "Rapor Hazırla" and "Export" run the same method and differ in its argument alone, so a
    // check added to dateReport holds for both.
    reportButtons(RzButton9, EXCEL2, &Tfrm_detayli_raporlama::dateReport);
    connect(OZR2, &QPushButton::clicked, this, &Tfrm_detayli_raporlama::customDateReport);
    connect(RzButton10, &QPushButton::clicked, this, &Tfrm_detayli_raporlama::newDateReport);
    typeChooser(DatePage, Memo1, tursec_1);
    connect(SpeedButton14, &QPushButton::clicked, this, [] {
        prompt::messageDlg(QStringLiteral("\r\nBelirlediğiniz tarih aralığında belli türleri listelemek isterseniz "
                                          "[İşlem Türü \r\nSeçin...] komutunu kullanarak kullanmak istediğiniz Türleri "
                                          "seçiniz.\r\nBelirlenen tür yoksa belirlenen tarih aralığındaki bütün türler "
                                          "\r\nkullanılacaktır."),
                           prompt::DlgType::Information);
    });
    // Changing the choice sends the signal twice, once for the button going off and once for the
    // one going on; reacting to "on" alone runs the handler once, when the new id is in place.
    connect(grouping, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            groupingChanged();
    });
    connect(ksr_trh_rap_dev, &QCheckBox::toggled, this, &Tfrm_detayli_raporlama::carryOverChanged);
    onDoubleClick(Label121, [this] { showStatement(DatePage); });
    return page;
}

// The three remainder boxes are created without text, because setCaptions writes the currency
// symbols into them at each show.
QWidget *Tfrm_detayli_raporlama::buildTypePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    BASL2 = dateBox(page, QStringLiteral("BASL2"), QStringLiteral("Başlangıç Tarihi"));
    BITS2 = dateBox(page, QStringLiteral("BITS2"), QStringLiteral("Bitiş Tarihi"));
    Label13 = label(page, QStringLiteral("Label13"), QStringLiteral("Başlangıç Tarihi *"));
    Label12 = label(page, QStringLiteral("Label12"), QStringLiteral("Bitiş Tarihi"));
    Label109 = label(page, QStringLiteral("Label109"), QStringLiteral(" Raporlanacak Alan / Alanlar "));
    Edit1 = namesBox<QLineEdit>(page, QStringLiteral("Edit1"));
    auto *order = new QGroupBox(QStringLiteral("Sıralama"), page);
    RadioButton1 = new QRadioButton(QStringLiteral("Tarih"), order);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // Date order is chosen from the start, so the page begins with one of the two orders set.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("İşlem Türü"), order);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    auto *orderLayout = new QVBoxLayout(order);
    orderLayout->addWidget(RadioButton1);
    orderLayout->addWidget(RadioButton2);
    auto *shown = new QGroupBox(QStringLiteral("Raporda Göster"), page);
    CB_1 = checkBox(shown, QStringLiteral("CB_1"), QStringLiteral("Tarih"));
    CB_2 = checkBox(shown, QStringLiteral("CB_2"), QString());
    CB_3 = checkBox(shown, QStringLiteral("CB_3"), QString());
    CB_4 = checkBox(shown, QStringLiteral("CB_4"), QString());
    auto *shownLayout = new QVBoxLayout(shown);
    for (QCheckBox *c : {CB_1, CB_2, CB_3, CB_4})
        shownLayout->addWidget(c);
    tur_sec_2 = namedButton(page, QStringLiteral("tur_sec_2"), QStringLiteral("İşlem Türü Seç ..."));
    RzButton11 = namedButton(page, QStringLiteral("RzButton11"), QStringLiteral("Rapor Hazırla"));
    EXCEL3 = namedButton(page, QStringLiteral("EXCEL3"), QStringLiteral("Export"));
    OZR3 = namedButton(page, QStringLiteral("OZR3"), QStringLiteral("Rapor Özelleştir"));
    RzButton12 = namedButton(page, QStringLiteral("RzButton12"), QStringLiteral("Yeni Rapor"));

    QGridLayout *dates = dateRows(Label13, BASL2, Label12, BITS2);
    auto *typesRow = new QHBoxLayout;
    typesRow->addWidget(Label109, 1);
    typesRow->addWidget(tur_sec_2);
    auto *options = new QHBoxLayout;
    options->addWidget(order);
    options->addWidget(shown);
    options->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(dates);
    layout->addLayout(typesRow);
    layout->addWidget(Edit1);
    layout->addLayout(options);
    layout->addStretch();
    layout->addLayout(buttonRow({RzButton11, EXCEL3, OZR3}, RzButton12));

    reportButtons(RzButton11, EXCEL3, &Tfrm_detayli_raporlama::typeReport);
    connect(OZR3, &QPushButton::clicked, this, &Tfrm_detayli_raporlama::designTypeReport);
    connect(RzButton12, &QPushButton::clicked, this, &Tfrm_detayli_raporlama::newTypeReport);
    typeChooser(TypePage, Edit1, tur_sec_2);
    onDoubleClick(Label109, [this] { showStatement(TypePage); });
    return page;
}

// The order of steps matters here: the grouping's handler touches the date pages and chkototur, so
// it is connected only after they exist, and then called once by hand to bring them in line with
// the first choice.
QWidget *Tfrm_detayli_raporlama::buildGroupPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet3"));
    grup_secenek_box = new QGroupBox(QStringLiteral("Rapor'u Grupla"), page);
    grup_secenek_box->setObjectName(QStringLiteral("grup_secenek"));
    grup_secenek = radioGroup(grup_secenek_box, {QStringLiteral("İşlem Türüne Göre (Tarihe Dayalı)"),
                                                 QStringLiteral("İşlem Tarihine Göre"),
                                                 QStringLiteral("İşlem Türüne Göre (Tarihsiz - Genel)")});
    // Nothing is connected to the group yet, so this doesn't run groupOptionChanged while notebook
    // is still unset.
    setGroupIndex(grup_secenek, 0);
    kullanilacakAlanlar = new QGroupBox(QStringLiteral("Kullanılacak Alanlar"), page);
    kullanilacakAlanlar->setObjectName(QStringLiteral("kullanilacakAlanlar"));
    auto *columns = new QGridLayout(kullanilacakAlanlar);
    for (int i = 0; i < 6; ++i) {
        // Boxes 0 to 2 are income and 3 to 5 expense, one column each: i = 4 becomes grup_5 in row
        // 1 of the second column. The context menu's tick and the saved options rely on the same
        // order.
        grup[i] = checkBox(kullanilacakAlanlar, QStringLiteral("grup_%1").arg(i + 1), QString());
        columns->addWidget(grup[i], i % 3, i / 3);
    }
    kullanilacakAlanlar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(kullanilacakAlanlar, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // tick is copied into each menu action, so an action doesn't depend on this local
        // variable.
        const auto tick = [this](bool income, bool expense) {
            for (int i = 0; i < 6; ++i)
                grup[i]->setChecked(i < 3 ? income : expense);
        };
        QMenu menu;
        menu.addAction(QStringLiteral("Gelir Seç"), this, [tick] { tick(true, false); });
        menu.addAction(QStringLiteral("Gider Seç"), this, [tick] { tick(false, true); });
        menu.addAction(QStringLiteral("Tümünü Seç"), this, [tick] { tick(true, true); });
        menu.addAction(QStringLiteral("Seçimi Temizle"), this, [tick] { tick(false, false); });
        menu.exec(kullanilacakAlanlar->mapToGlobal(at));
    });

    notebook = new QStackedWidget(page);
    // The two date pages keep separate boxes, so a range typed for one grouping is still there
    // after a look at the other. Their order gives the indexes 0 and 1 that groupOptionChanged
    // uses.
    auto *turs = new QWidget;
    turs->setObjectName(QStringLiteral("TURS"));
    BASL5 = dateBox(turs, QStringLiteral("BASL5"), QStringLiteral("Başlangıç Tarihi"));
    BITS5 = dateBox(turs, QStringLiteral("BITS5"), QStringLiteral("Bitiş Tarihi"));
    Label15 = label(turs, QStringLiteral("Label15"), QStringLiteral("Başl.Tar."));
    Label17 = label(turs, QStringLiteral("Label17"), QStringLiteral("Bitiş Tar."));
    turs->setLayout(dateRows(Label15, BASL5, Label17, BITS5));
    auto *tarihs = new QWidget;
    tarihs->setObjectName(QStringLiteral("TARIHS"));
    BASL4 = dateBox(tarihs, QStringLiteral("BASL4"), QStringLiteral("Başlangıç Tarihi"));
    BITS4 = dateBox(tarihs, QStringLiteral("BITS4"), QStringLiteral("Bitis Tarihi"));
    Label18 = label(tarihs, QStringLiteral("Label18"), QStringLiteral("Baslangiç Tarihi *"));
    Label19 = label(tarihs, QStringLiteral("Label19"), QStringLiteral("Bitis Tarihi"));
    tarihs->setLayout(dateRows(Label18, BASL4, Label19, BITS4));
    notebook->addWidget(turs);
    notebook->addWidget(tarihs);

    auto *memoLabel = new QLabel(QStringLiteral(" Raporlanacak Alan / Alanlar "), page);
    G_MEMO = namesBox<QPlainTextEdit>(page, QStringLiteral("G_MEMO"));
    chkototur = checkBox(page, QStringLiteral("chkototur"), QStringLiteral("Tarih aralığındaki türleri otomatik getir"));
    ssokg = checkBox(page, QStringLiteral("ssokg"), QStringLiteral("Sonucu sıfır olan kayıtarı gizle"));
    G_ISLEMTURU = namedButton(page, QStringLiteral("G_ISLEMTURU"), QStringLiteral("işlem Türü Seç ..."));
    G_RAPORLA = namedButton(page, QStringLiteral("G_RAPORLA"), QStringLiteral("Raporla"));
    RzButton51 = namedButton(page, QStringLiteral("RzButton51"), QStringLiteral("Export"));
    G_YENI = namedButton(page, QStringLiteral("G_YENI"), QStringLiteral("Yeni"));

    auto *top = new QHBoxLayout;
    top->addWidget(grup_secenek_box);
    top->addWidget(kullanilacakAlanlar);
    auto *memoRow = new QHBoxLayout;
    memoRow->addWidget(memoLabel, 1);
    memoRow->addWidget(G_ISLEMTURU);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(notebook);
    layout->addLayout(memoRow);
    layout->addWidget(G_MEMO, 1);
    layout->addWidget(chkototur);
    layout->addWidget(ssokg);
    layout->addLayout(buttonRow({G_RAPORLA, RzButton51}, G_YENI));

    connect(grup_secenek, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            groupOptionChanged();
    });
    reportButtons(G_RAPORLA, RzButton51, &Tfrm_detayli_raporlama::groupedReport);
    connect(G_YENI, &QPushButton::clicked, this, &Tfrm_detayli_raporlama::newGroupedReport);
    typeChooser(GroupPage, G_MEMO, G_ISLEMTURU);
    groupOptionChanged();
    return page;
}

// This page has no type choice and no dataset of its own; its statement goes straight to the
// output, so it has no place in choice.
QWidget *Tfrm_detayli_raporlama::buildMonthlyPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet4"));
    btarx3 = dateBox(page, QStringLiteral("btarx3"), QStringLiteral("Başlangıç Tarihi"));
    bitarx3 = dateBox(page, QStringLiteral("bitarx3"), QStringLiteral("Bitiş Tarihi"));
    Label7 = label(page, QStringLiteral("Label7"), QStringLiteral("Başlangıç Tarihi *"));
    Label8 = label(page, QStringLiteral("Label8"), QStringLiteral("Bitiş Tarihi"));
    chk3xkk = checkBox(page, QStringLiteral("chk3xkk"), QStringLiteral("Tarih aralığı kullanma"));
    btnx3hazirla = namedButton(page, QStringLiteral("btnx3hazirla"), QStringLiteral("Raporla"));
    RzButton2 = namedButton(page, QStringLiteral("RzButton2"), QStringLiteral("Export (Word, Excel,.. )"));
    QGridLayout *dates = dateRows(Label7, btarx3, Label8, bitarx3);
    // Rows 0 and 1 of the grid are taken by dateRows, so the check box goes into row 2, across
    // both columns.
    dates->addWidget(chk3xkk, 2, 0, 1, 2);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(dates);
    layout->addStretch();
    layout->addLayout(buttonRow({btnx3hazirla, RzButton2}));
    // The dates are disabled but keep their values, so unticking the box brings the same range
    // back.
    connect(chk3xkk, &QCheckBox::toggled, this, [this](bool all) {
        btarx3->setEnabled(!all);
        bitarx3->setEnabled(!all);
    });
    reportButtons(btnx3hazirla, RzButton2, &Tfrm_detayli_raporlama::monthlyReport);
    return page;
}

// A page's start and end boxes under their labels, a row each; a double
// click on either label fills in the book's range.
QGridLayout *Tfrm_detayli_raporlama::dateRows(QLabel *startLabel, DateBox *start, QLabel *endLabel, DateBox *end)
{
    auto *grid = new QGridLayout;
    grid->addWidget(startLabel, 0, 0);
    grid->addWidget(start, 0, 1);
    grid->addWidget(endLabel, 1, 0);
    grid->addWidget(end, 1, 1);
    // Column 2 holds nothing and takes all the spare width, which keeps the date boxes at their
    // natural size beside their labels.
    grid->setColumnStretch(2, 1);
    for (QLabel *l : {startLabel, endLabel})
        onDoubleClick(l, [this, start, end] { bookRangeInto(start, end); });
    return grid;
}

// Connects a pair of buttons to one member function, passed as a pointer: false from the first
// asks for a preview, true from the second for the export.
void Tfrm_detayli_raporlama::reportButtons(QPushButton *preview, QPushButton *exportRows,
                                           void (Tfrm_detayli_raporlama::*run)(bool))
{
    connect(preview, &QPushButton::clicked, this, [this, run] { (this->*run)(false); });
    connect(exportRows, &QPushButton::clicked, this, [this, run] { (this->*run)(true); });
}

// Gives a page two ways into the same picker, the button and a double click on the box of names.
// The box is read-only, so the picker is how its types are chosen.
void Tfrm_detayli_raporlama::typeChooser(Page page, QWidget *names, QPushButton *button)
{
    connect(button, &QPushButton::clicked, this, [this, page] { chooseTypes(page); });
    onDoubleClick(names, [this, page] { chooseTypes(page); });
}

// Names and choice are emptied together. Clearing the text alone would leave the old types in
// force behind an empty box, since groupedReport reads choice and not the text.
void Tfrm_detayli_raporlama::clearPage(Page page, std::initializer_list<DateBox *> dates)
{
    for (DateBox *d : dates)
        d->setDate(Clock::today());
    setShownNames(page, QString());
    choice[page] = {};
}

void Tfrm_detayli_raporlama::onDoubleClick(QWidget *widget, std::function<void()> action)
{
    // A text box takes its clicks in its viewport.
    QObject *target = widget;
    if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
        target = memo->viewport();
    // One action is kept per target, so a second call for the same widget replaces the first
    // action instead of adding to it.
    m_doubleClicks.insert(target, std::move(action));
    target->installEventFilter(this);
}

bool Tfrm_detayli_raporlama::eventFilter(QObject *watched, QEvent *event)
{
    // Only double clicks are looked up; every other event goes on to the base class.
    if (event->type() == QEvent::MouseButtonDblClick)
        if (const auto it = m_doubleClicks.constFind(watched); it != m_doubleClicks.constEnd()) {
            // The function is copied before the call, so it stays valid even if the action were to
            // change m_doubleClicks while it runs.
            const std::function<void()> action = it.value();
            action();
            // Returning true ends the event here, so a double click on a box of names doesn't also
            // select a word in it.
            return true;
        }
    return QWidget::eventFilter(watched, event);
}

// --- show and close ---------------------------------------------------------------

void Tfrm_detayli_raporlama::showEvent(QShowEvent *event)
{
    // Options come first because the visibility set by groupingChanged depends on the grouping
    // they restore. Calling it here also covers a stored grouping of -1, which sends no signal.
    loadOptions();
    setCaptions();
    groupingChanged();
    QWidget::showEvent(event);
}

// The options must be saved first: the lines below clear the grouping, and saving after them would
// store "none" each time. Dates and chosen types aren't kept, so the next show starts with empty
// pages.
void Tfrm_detayli_raporlama::closeEvent(QCloseEvent *event)
{
    saveOptions();
    for (db::Dataset *d : {SQL_TARIH_SOR, SQL_TARIH_SOR1, TUR_SORGULAMA})
        d->close();
    setGroupIndex(grouping, -1);
    groupingChanged();
    clearPage(DatePage, {BASL1, BITS1});
    clearPage(TypePage, {BASL2, BITS2});
    clearPage(GroupPage, {BASL4, BITS4, BASL5, BITS5});
    QWidget::closeEvent(event);
}

void Tfrm_detayli_raporlama::loadOptions()
{
    const report_wizard::Options o = report_wizard::loadOptions();
    ksr_trh_rap_dev->setChecked(o.carryOverRows);
    // setChecked sends toggled only when the state changes, so an unchanged box would leave
    // chkAlttDevEkle and OZR2 as they were; the direct call brings them in line either way.
    carryOverChanged();
    chkAlttDevEkle->setChecked(o.carryOverInSubtotals);
    setGroupIndex(grouping, o.grouping);
    // The array's order is the storage order: position 0 is the time box CB_1, and 1 to 3 are the
    // currency remainders. saveOptions must use the same order.
    QCheckBox *shown[] = {CB_1, CB_2, CB_3, CB_4};
    for (int i = 0; i < 4; ++i)
        shown[i]->setChecked(o.show[size_t(i)]);
    gisy->setChecked(o.sortInGroup);
    ssokg->setChecked(o.hideZero);
    chkototur->setChecked(o.typesOfRange);
    for (int i = 0; i < 6; ++i)
        grup[i]->setChecked(o.columns[size_t(i)]);
}

// The mirror of loadOptions; an option added to one has to be added to the other. A box that is
// hidden or disabled is saved with the tick it carries.
void Tfrm_detayli_raporlama::saveOptions()
{
    report_wizard::Options o;
    o.carryOverRows = ksr_trh_rap_dev->isChecked();
    o.carryOverInSubtotals = chkAlttDevEkle->isChecked();
    o.grouping = groupingIndex();
    const QCheckBox *shown[] = {CB_1, CB_2, CB_3, CB_4};
    for (int i = 0; i < 4; ++i)
        o.show[size_t(i)] = shown[i]->isChecked();
    o.sortInGroup = gisy->isChecked();
    o.hideZero = ssokg->isChecked();
    o.typesOfRange = chkototur->isChecked();
    for (int i = 0; i < 6; ++i)
        o.columns[size_t(i)] = grup[i]->isChecked();
    report_wizard::saveOptions(o);
}

// The texts are set at each show rather than once in the constructor, so changed currency symbols
// appear the next time the window opens.
void Tfrm_detayli_raporlama::setCaptions()
{
    CB_2->setText(TLSymbol.trimmed() + QStringLiteral(" Kalan"));
    CB_3->setText(EURSymbol.trimmed() + QStringLiteral(" Kalan"));
    CB_4->setText(USDSymbol.trimmed() + QStringLiteral(" Kalan"));
    const QStringList captions = grouped_reports::columnCaptions();
    for (int i = 0; i < 6; ++i)
        grup[i]->setText(captions.at(i));
}

int Tfrm_detayli_raporlama::groupingIndex() const { return grouping->checkedId(); }

// Answers which grouping to report by, and makes the choice visible when there was none. That also
// shows the carry-over box through the group's signal, so dateReport asks this before it reads the
// box.
bool Tfrm_detayli_raporlama::groupsByType()
{
    // No grouping chosen yet reports by date.
    if (groupingIndex() < 0)
        setGroupIndex(grouping, 0);
    return groupingIndex() == 1;
}

// Hiding the box doesn't untick it, so a reader of ksr_trh_rap_dev must check the grouping as
// well, as dateReport does.
void Tfrm_detayli_raporlama::groupingChanged()
{
    // The carry-over rows apply to grouping by date only.
    ksr_trh_rap_dev->setVisible(groupingIndex() == 0);
}

// The custom report can't be combined with carry-over rows, so OZR2 goes off while they are
// wanted. The right is tested again because enabling the button on the tick alone would give it to
// a user without that right.
void Tfrm_detayli_raporlama::carryOverChanged()
{
    chkAlttDevEkle->setVisible(ksr_trh_rap_dev->isChecked());
    OZR2->setEnabled(Rights_kasa.Repx && !ksr_trh_rap_dev->isChecked());
}

// Option 0 shows TURS with its dates enabled, option 1 shows TARIHS and disables chkototur, and
// option 2 shows TURS with the dates disabled because that report has no range. The ticks and
// dates themselves are left alone.
void Tfrm_detayli_raporlama::groupOptionChanged()
{
    const int option = grup_secenek->checkedId();
    notebook->setCurrentIndex(option == 1 ? 1 : 0);
    BASL5->setEnabled(option != 2);
    BITS5->setEnabled(option != 2);
    chkototur->setEnabled(option != 1);
}

// When no range comes back, both boxes keep their dates rather than being emptied.
void Tfrm_detayli_raporlama::bookRangeInto(DateBox *from, DateBox *to)
{
    if (const std::optional<report_wizard::DayRange> range = report_wizard::bookRange()) {
        from->setDate(range->first);
        to->setDate(range->last);
    }
}

// --- type choices and saved queries --------------------------------------------------

void Tfrm_detayli_raporlama::setShownNames(Page page, const QString &text)
{
    switch (page) {
    case DatePage: Memo1->setPlainText(text); break;
    case TypePage: Edit1->setText(text); break;
    case GroupPage: G_MEMO->setPlainText(text); break;
    }
}

QString Tfrm_detayli_raporlama::shownNames(Page page) const
{
    switch (page) {
    case DatePage: return Memo1->toPlainText();
    case TypePage: return Edit1->text();
    case GroupPage: return G_MEMO->toPlainText();
    }
    return {};
}

// Opens the picker on the page's current types and stores what it returns. Names and condition are
// taken over as a pair, since the filters later receive both.
void Tfrm_detayli_raporlama::chooseTypes(Page page)
{
    TypeChoice &c = choice[page];
    reg().runModal(
        keys::Tfrmkasaturler, [&](contracts::Tfrmkasaturler &picker) { picker.liste = c.names; },
        [&](contracts::Tfrmkasaturler &picker, int) {
            // A cancelled picker leaves the earlier choice and the shown text untouched.
            if (!picker.TurSecimDrm)
                return;
            c.names = picker.liste;
            c.condition = picker.condition;
            setShownNames(page, report_wizard::shownNames(c.names));
        });
}

void Tfrm_detayli_raporlama::saveQuery()
{
    const QWidget *shown = PageControl1->currentWidget();
    const Page page = shown == TabSheet1 ? DatePage : TypePage;
    // Only the first two tabs can save. page already reads TypePage for the other tabs, so it
    // mustn't be used before this test.
    if (shown != TabSheet1 && shown != TabSheet2)
        return;
    // names is a variable of its own because it is shown again after the call, so a change the
    // call makes to it reaches the page.
    QString names = shownNames(page);
    saved_queries::SORGU_KAYDET(names, choice[page].condition,
                                page == DatePage ? saved_queries::kDatePage : saved_queries::kTypePage);
    setShownNames(page, names);
}

void Tfrm_detayli_raporlama::loadQuery()
{
    const QWidget *shown = PageControl1->currentWidget();
    if (shown != TabSheet1 && shown != TabSheet2)
        return;
    // The page is settled before the loader opens, so the result goes to the tab from which the
    // command was given.
    const Page page = shown == TabSheet1 ? DatePage : TypePage;
    reg().runModal(keys::Tsql_yuklebabacigim, {}, [&](contracts::Tsql_yuklebabacigim &loader, int) {
        setShownNames(page, loader.TURLERVAL);
        choice[page].condition = loader.SQLVAL;
    });
}

void Tfrm_detayli_raporlama::showStatement(Page page)
{
    // The text stays empty when the date page has no grouping chosen, and the viewer opens all the
    // same. Otherwise it gets the statement last set on that page's dataset.
    QString text;
    if (page == TypePage)
        text = TUR_SORGULAMA->statement();
    else if (groupingIndex() >= 0)
        text = (groupingIndex() == 0 ? SQL_TARIH_SOR : SQL_TARIH_SOR1)->statement();
    reg().runModal(keys::Tsql_gozlemle, [&](contracts::Tsql_gozlemle &viewer) { viewer.text = text; });
}

// --- "Tarihe Dayalı" -------------------------------------------------------------------

bool Tfrm_detayli_raporlama::prepareDate(bool byType)
{
    db::Dataset *query = byType ? SQL_TARIH_SOR1 : SQL_TARIH_SOR;
    // The old rows are closed before any check, so a refused date doesn't leave the rows of an
    // earlier report open.
    query->close();
    if (!pageDatesAccepted(BASL1))
        return false;
    if (BITS1->date() < BASL1->date()) {
        prompt::messageDlg(kBadRange, prompt::DlgType::Error);
        return false;
    }
    // The trimmed text is written back, so a box holding nothing but spaces counts as empty, which
    // means all types.
    const QString names = Memo1->toPlainText().trimmed();
    Memo1->setPlainText(names);
    // Two kinds of "nothing" are kept apart: an empty string means no restriction, while an
    // optional without a value means that the filter refused, and the report stops.
    std::optional<QString> types = QString();
    if (!names.isEmpty())
        types = type_picker::filter(choice[DatePage].names, choice[DatePage].condition);
    if (!types)
        return false;
    // The condition is kept in a member because customDateReport passes it on to the report window
    // after this method has returned.
    SABITLENECEK_SQL_SART = report_wizard::dateWhere(BASL1->date(), BITS1->date(), *types);
    return openRows(query, report_wizard::dateStatement(SABITLENECEK_SQL_SART, byType, gisy->isChecked()));
}

void Tfrm_detayli_raporlama::dateReport(bool exportRows)
{
    if (!Rights_kasa.Repx)
        return;
    const bool byType = groupsByType();
    // The grouping is tested first because the carry-over box can still be ticked while hidden.
    // Carry-over reports are built by their own module, so they bypass prepareDate and its type
    // filter.
    if (!byType && ksr_trh_rap_dev->isChecked()) {
        carryOverReport(exportRows);
        return;
    }
    if (!prepareDate(byType))
        return;
    // prepareDate has stopped already if there were no rows, so what gets here is a statement that
    // has just given some.
    exportOrPreview(exportRows, (byType ? SQL_TARIH_SOR1 : SQL_TARIH_SOR)->statement(), {},
                    [byType](report::RowSource &rows) { return date_range_layouts::layout(byType)->layout(rows); });
}

// Shows the user-defined report window with the condition prepared here. That window is kept
// between uses, so each field is set again on every call.
void Tfrm_detayli_raporlama::customDateReport()
{
    if (!Rights_kasa.Repx)
        return;
    const bool byType = groupsByType();
    contracts::Ttariharaligitanimlirapor *report = reg().onDemand(keys::Ttariharaligitanimlirapor);
    // The window is looked up before the query runs, so if it isn't available the user gets no
    // date or "no rows" messages for a report that can't be shown.
    if (!report || !prepareDate(byType))
        return;
    report->SABITLENECEK_SQL_SART = SABITLENECEK_SQL_SART;
    report->gisy = gisy->isChecked();
    report->page = byType ? QStringLiteral("TUR") : QStringLiteral("TARIH");
    reg().runKeptModal(WindowRegistry::widgetOf(report));
}

void Tfrm_detayli_raporlama::newDateReport()
{
    // Back to no grouping at all; the call after it is needed because clearing the group runs no
    // handler, and the carry-over box would stay visible.
    setGroupIndex(grouping, -1);
    groupingChanged();
    clearPage(DatePage, {BASL1, BITS1});
    BASL1->setFocus();
}

// Previews or exports the rows with carried-over balances. It repeats the date checks because
// dateReport comes here before prepareDate has had a chance to make them.
void Tfrm_detayli_raporlama::carryOverReport(bool exportRows)
{
    if (!pageDatesAccepted(BASL1))
        return;
    if (BITS1->date() < BASL1->date()) {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nBaşlangıç tarihi bitiş tarihinden büyük olamaz !"),
                           prompt::Icon::Warning);
        return;
    }
    Tislem_yapiliyordurlan2 *wait = busyWindow();
    wait->showCaption(QStringLiteral("Devirli rapor oluşturuluyor. Lütfen bekleyiniz..."));
    // totals is filled by build and used by the preview's layout below, so it has to outlive the
    // call.
    carry_over_report::Totals totals;
    const carry_over_report::Outcome outcome =
        carry_over_report::build(BASL1->date(), BITS1->date(), chkAlttDevEkle->isChecked(),
                                 exportRows ? carry_over_report::Mode::Export : carry_over_report::Mode::Preview, totals);
    // The wait window is hidden before any message or preview opens, so that it doesn't stay up
    // beside them, and it is hidden whatever the outcome.
    wait->hide();
    if (outcome == carry_over_report::Outcome::NoRows)
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nBelirlediğiniz kriterlere uygun kayıt bulunamadı !"),
                           prompt::Icon::Warning);
    // No rows has been reported just above; any other outcome short of Built ends here without a
    // further message.
    if (outcome != carry_over_report::Outcome::Built)
        return;
    // rowsStatement takes no dates, so it depends on the successful build just before it. The sum
    // columns are named so that their whole ten-thousandths are turned into amounts.
    if (exportRows)
        exportStatement(carry_over_report::rowsStatement(), carry_over_report::captions(),
                        carry_over_report::sumColumns());
    else
        report::preview(carry_over_report::layout(totals), this);
}

// --- "İşlem Türüne Dayalı" -----------------------------------------------------------

bool Tfrm_detayli_raporlama::prepareType()
{
    // The rows of the previous run go first, so no refusal below leaves them open under new
    // choices.
    TUR_SORGULAMA->close();
    Edit1->setText(Edit1->text().trimmed());
    // A loaded query without a condition has no types to select by either.
    if (Edit1->text().isEmpty() || choice[TypePage].condition.trimmed().isEmpty()) {
        prompt::messageDlg(QStringLiteral("İŞLEM DURDURULDU\r\n\r\nİŞLEM TÜRÜNE DAYALI RAPORLAMA BÖLÜMÜNDESİNİZ.\r\n"
                                          "EN AZ BİR İŞLEM TÜRÜ SEÇMENİZ GEREKİR."),
                           prompt::DlgType::Warning);
        return false;
    }
    // The types are checked before the dates, so a user who has chosen no type hears about that
    // first.
    if (!pageDatesAccepted(BASL2))
        return false;
    if (BITS2->date() < BASL2->date()) {
        prompt::messageDlg(kBadRange, prompt::DlgType::Error);
        return false;
    }
    // Unlike on the date page, the filter is always asked here, since an empty choice has been
    // turned away above. No value means that it refused.
    const std::optional<QString> types = type_picker::filter(choice[TypePage].names, choice[TypePage].condition);
    if (!types)
        return false;
    // designTypeReport reads this member after the method returns, so it must be the condition the
    // opened statement was made from.
    SABITLENECEK_SQL_SART = report_wizard::typeWhere(BASL2->date(), BITS2->date(), *types);
    return openRows(TUR_SORGULAMA, report_wizard::typeStatement(SABITLENECEK_SQL_SART, RadioButton2->isChecked()));
}

void Tfrm_detayli_raporlama::typeReport(bool exportRows)
{
    if (!Rights_kasa.Repx)
        return;
    if (!prepareType())
        return;
    // The options are collected inside the layout function, so an export, which doesn't call it,
    // never asks for the exchange rates.
    exportOrPreview(exportRows, TUR_SORGULAMA->statement(), {}, [this](report::RowSource &rows) {
        cash_reports::ListOptions options;
        // With no active rate the two rates keep the defaults of ListOptions.
        if (const std::optional<rates::RateRow> rate = rates::active()) {
            options.euroRate = rate->DM.toDouble();
            options.usdRate = rate->USD.toDouble();
        }
        options.printTime = CB_1->isChecked();
        options.remainderOf[0] = CB_2->isChecked();
        options.remainderOf[1] = CB_3->isChecked();
        options.remainderOf[2] = CB_4->isChecked();
        // One ticked currency is enough to switch the remainders on: with CB_3 alone, remainders
        // is true and only remainderOf[1] is set.
        options.remainders = CB_2->isChecked() || CB_3->isChecked() || CB_4->isChecked();
        return cash_reports::listReport(rows, options);
    });
}

void Tfrm_detayli_raporlama::designTypeReport()
{
    if (!Rights_kasa.Repx)
        return;
    if (!prepareType())
        return;
    // The word follows the same radio buttons that ordered the statement in prepareType, so the
    // designer starts with the order of the rows just checked.
    const QString order = RadioButton1->isChecked()   ? QStringLiteral("TARIH")
                          : RadioButton2->isChecked() ? QStringLiteral("TUR")
                                                      : QString();
    reg().runModal(keys::Traporhazirla, [&](contracts::Traporhazirla &d) {
        d.caption = QStringLiteral("Kullanıcı Tanımlı Rapor [Yapılan İşleme Göre]");
        d.statement = TUR_SORGULAMA->statement();
        d.SABIT_SQL = SABITLENECEK_SQL_SART;
        d._sql_order = order;
    });
}

// Empties the dates, names and types of this page and goes back to date order. The boxes under
// "Raporda Göster" keep their ticks, as they are saved options.
void Tfrm_detayli_raporlama::newTypeReport()
{
    clearPage(TypePage, {BASL2, BITS2});
    Edit1->setFocus();
    RadioButton1->setChecked(true);
}

// --- "Gruplu Raporlama" and "Alt Toplam" ----------------------------------------------

void Tfrm_detayli_raporlama::groupedReport(bool exportRows)
{
    if (!Rights_kasa.Repx)
        return;
    // Brings the enabled state of chkototur up to date, because it is read further down as part of
    // the request.
    groupOptionChanged();
    grouped_reports::Request request;
    // With no button checked the id is -1, which is raised to 0, the grouping by type within a
    // date range.
    request.grouping = grouped_reports::Grouping(qMax(0, grup_secenek->checkedId()));
    const bool byDate = request.grouping == grouped_reports::Grouping::ByDate;
    // Each grouping has its own pair of boxes, so the check and the range must use the same pair.
    // byDate picks it in all three places.
    if (!pageDatesAccepted(byDate ? BASL4 : BASL5))
        return;
    request.from = (byDate ? BASL4 : BASL5)->date();
    request.to = (byDate ? BITS4 : BITS5)->date();
    request.types = choice[GroupPage].names;
    request.typeCondition = choice[GroupPage].condition;
    // A disabled box can still be ticked, so both are needed: grouping by date ignores the tick
    // instead of fetching types the user can't see being asked for.
    request.typesOfRange = chkototur->isChecked() && chkototur->isEnabled();
    for (int i = 0; i < 6; ++i)
        request.columns[size_t(i)] = grup[i]->isChecked();
    request.hideZero = ssokg->isChecked();
    const bool ready = grouped_reports::run(request);
    // run can replace the types in the request. The change is copied to the page before ready is
    // tested, so the types found are shown even when no report follows.
    if (request.types != choice[GroupPage].names) {
        choice[GroupPage] = {request.types, request.typeCondition};
        setShownNames(GroupPage, report_wizard::shownNames(request.types));
    }
    if (!ready)
        return;
    const QList<bool> enabled(request.columns.begin(), request.columns.end());
    // The result is read back through a statement that depends on the grouping and hideZero, after
    // run has succeeded. Naming the sum columns makes the preview go through a dataset that turns
    // them into amounts.
    exportOrPreview(exportRows, grouped_reports::resultStatement(request.grouping, request.hideZero), {},
                    [&](report::RowSource &rows) { return cash_reports::groupedReport(rows, enabled, byDate); },
                    grouped_reports::sumColumns());
}

// Clears the column boxes too, unlike the reset at a close, which leaves them to the saved
// options.
void Tfrm_detayli_raporlama::newGroupedReport()
{
    for (QCheckBox *c : grup)
        c->setChecked(false);
    clearPage(GroupPage, {BASL4, BITS4, BASL5, BITS5});
    setGroupIndex(grup_secenek, 0);
    notebook->setCurrentIndex(0);
}

void Tfrm_detayli_raporlama::monthlyReport(bool exportRows)
{
    if (!Rights_kasa.Repx)
        return;
    // With "Tarih aralığı kullanma" ticked, the dates have no say, so a bad one in the disabled
    // boxes mustn't stop the report.
    if (!chk3xkk->isChecked() && !pageDatesAccepted(btarx3))
        return;
    // Two empty dates ask for the whole book; otherwise the boxes' days are passed on.
    const QString statement = chk3xkk->isChecked() ? grouped_reports::monthlyStatement({}, {})
                                                   : grouped_reports::monthlyStatement(btarx3->date(), bitarx3->date());
    exportOrPreview(exportRows, statement, grouped_reports::monthlyCaptions(),
                    [](report::RowSource &rows) { return grouped_reports::monthlyReport(rows); },
                    grouped_reports::sumColumns());
}
