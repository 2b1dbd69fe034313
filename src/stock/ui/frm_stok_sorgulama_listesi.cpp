// The stock picker; see frm_stok_sorgulama_listesi.h.
#include "stock/ui/frm_stok_sorgulama_listesi.h"

#include "core/ui/amount_box.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/readers.h"
#include "core/sqlhelpers.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/db/dataset.h"
#include "platform/inifile.h"
#include "platform/prompt.h"
#include "stock/stock_picker.h"
#include "stock/ui/browser_parts.h"
#include "stock/ui/stock_widgets.h"

#include <QActionGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kGridSection = QStringLiteral("Stok_Sorgu_Formu");
const QString kAyarlar = QStringLiteral("AYARLAR");

QList<GridColumnLayout> columns()
{
    auto col = [](const char *field, int width, const QString &title, const QString &flags = {}) {
        return GridColumnLayout{QLatin1String(field), width, title, flags};
    };
    // Columns with this flag belong to the layout but are not meant for the eye. The row commands
    // still read such fields, as BakiyeDurumlari does with REFID.
    const QString hidden = QStringLiteral("H");
    return QList<GridColumnLayout>{col("STOK_KODU", 16, QStringLiteral("Stok No")),
            col("CINSI", 30, QStringLiteral("Stok Adı")),
            col("BIRIMI", 8, QStringLiteral("Birimi")),
            col("GRUBU", 14, QStringLiteral("Grubu"))}
           + stock_ui::priceColumns()
           + QList<GridColumnLayout>{
            col("AF_KDV_DAHIL", 6, QStringLiteral("AF KDV Dahil")),
            col("SF_KDV_DAHIL", 6, QStringLiteral("SF KDV Dahil")),
            col("KDV", 6, QStringLiteral("KDV Oranı")),
            col("ISKONTO", 6, QStringLiteral("İskonto Oranı")),
            col("OZELKOD1", 10, QStringLiteral("Özel No 1")),
            col("OZELKOD2", 10, QStringLiteral("Özel No 2")),
            col("ACIKLAMA1", 16, QStringLiteral("Açıklama 1")),
            col("ACIKLAMA2", 16, QStringLiteral("Açıklama 2")),
            col("REFID", 6, QStringLiteral("REFID"), hidden),
            col("BIRIMI2", 6, QStringLiteral("BIRIMI2"), hidden),
            col("BIRIMI2_CARPAN", 6, QStringLiteral("BIRIMI2_CARPAN"), hidden),
            col("BIRIMI2_BOLEN", 6, QStringLiteral("BIRIMI2_BOLEN"), hidden)};
}

} // namespace

Tstok_sorgulama_listesi::Tstok_sorgulama_listesi(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("stok_sorgulama_listesi"));
    setWindowTitle(QStringLiteral("Stok Sorgu Formu"));
    SorgulamaAlan = new QComboBox(this);
    SorgulamaAlan->setObjectName(QStringLiteral("SorgulamaAlan"));
    const QStringList captions{QStringLiteral("STOK KODU"),  QStringLiteral("CİNSİ"),
                               QStringLiteral("AÇIKLAMA 1"), QStringLiteral("AÇIKLAMA 2"),
                               QStringLiteral("ÖZEL KOD-1"), QStringLiteral("ÖZEL KOD-2"),
                               QStringLiteral("BARKOD NO")};
    // Captions and stock::pickerSearchFields() are paired by position: item 0 shows STOK KODU and
    // carries field 0 as its data, which refreshList puts into the filter. Both lists must keep
    // the same order, and the second needs at least seven entries. The settings file stores the
    // item's index, so reordering would also change what a stored choice means.
    for (int i = 0; i < captions.size(); ++i)
        SorgulamaAlan->addItem(captions[i], stock::pickerSearchFields().at(i));
    ArananVeri = new QLineEdit(this);
    ArananVeri->setObjectName(QStringLiteral("ArananVeri"));
    ArananVeri->installEventFilter(this);

    // Makes a tick list and its button together; the button comes back through the reference
    // parameter, so all three calls must run before the buttons are used further down.
    auto tickList = [this](const char *name, const char *buttonName, QPushButton *&button) {
        auto *list = new QListWidget(this);
        list->setObjectName(QLatin1String(name));
        list->setMaximumHeight(110);
        button = namedButton(this, QLatin1String(buttonName), QStringLiteral("Tümünü seç"));
        button->setAutoDefault(false);
        connect(list, &QListWidget::itemChanged, this, [this] {
            if (!m_building)
                refreshList();
        });
        connect(button, &QPushButton::clicked, this, [this, list] {
            // Each item set in the loop sends itemChanged. The flag holds those back, and the
            // single refreshList after the loop does the work: 20 items cost one query, not 20.
            m_building = true;
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(list->item(i)->checkState() == Qt::Checked ? Qt::Unchecked
                                                                                        : Qt::Checked);
            m_building = false;
            refreshList();
        });
        return list;
    };
    lstBirim = tickList("lstBirim", "TumBirim", TumBirim);
    lstSinif = tickList("lstSinif", "TumSinif", TumSinif);
    lstGrup = tickList("lstGrup", "TumGrup", TumGrup);

    Miktar = stock_ui::numberBox(this, QStringLiteral("Miktar"), 2, QStringLiteral("Miktar"));
    Arti = namedButton(this, QStringLiteral("Arti"), QStringLiteral("+"));
    Eksi = namedButton(this, QStringLiteral("Eksi"), QStringLiteral("-"));
    Depo = new QComboBox(this);
    Depo->setObjectName(QStringLiteral("Depo"));
    cmbPT = new QComboBox(this);
    cmbPT->setObjectName(QStringLiteral("drp_pt"));
    stock_ui::fillCurrencies(cmbPT, false);
    cmbPT->setCurrentIndex(0);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->installEventFilter(this);
    StokSec = namedButton(this, QStringLiteral("StokSec"), QStringLiteral("Stok Seç [F6]"));
    Vazgec = namedButton(this, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç [F12]"));
    // Push buttons in a QDialog are auto-default, so Enter could press one of them. Enter belongs
    // to the choice of the current row, see eventFilter.
    for (QPushButton *b : {Arti, Eksi, StokSec, Vazgec, TumBirim, TumSinif, TumGrup})
        b->setAutoDefault(false);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (const QString &t : {QStringLiteral("Esc: Yeni sorgu"), QStringLiteral("F2: Yeni Stok Kartı "),
                             QStringLiteral("F3: Konumlan"), QStringLiteral("F11: Stok detay bilgi")})
        StatusBar1->addWidget(new QLabel(t, StatusBar1));

    PopupMenu1 = new QMenu(this);
    TumStoklar = PopupMenu1->addAction(QStringLiteral("Tüm Stokları Göster ( Yeni Sorgu )"), this,
                                       &Tstok_sorgulama_listesi::YeniSorgu);
    IcerisindeAra = PopupMenu1->addAction(QStringLiteral("İçerisinde Ara"));
    IcerisindeAra->setCheckable(true);
    // The tick is written at once, and only for the user's click, as setChecked in showEvent does
    // not send triggered. The list is not queried here; refreshList reads the tick the next time
    // it runs.
    connect(IcerisindeAra, &QAction::triggered, this, [this](bool on) {
        IniFile(settingsFile()).writeBool(kAyarlar, QStringLiteral("icerisinde_ara"), on);
        ArananVeri->setFocus();
    });
    PopupMenu1->addAction(QStringLiteral("Yeni Stok Kartı"), this, &Tstok_sorgulama_listesi::YeniStokKarti);
    PopupMenu1->addAction(QStringLiteral("Bakiye Durumları"), this, &Tstok_sorgulama_listesi::BakiyeDurumlari);
    PopupMenu1->addAction(QStringLiteral("Stok Detay Bilgi"), this, &Tstok_sorgulama_listesi::StokDetayBilgi);
    PopupMenu1->addSeparator();
    // The group keeps exactly one of the two orders ticked. Picking one does not sort by itself:
    // sortBy reads ZaSirala at the next click on a header.
    auto *order = new QActionGroup(this);
    AzSirala = PopupMenu1->addAction(QStringLiteral("A-z Sırala"));
    ZaSirala = PopupMenu1->addAction(QStringLiteral("z-A Sırala"));
    for (QAction *a : {AzSirala, ZaSirala}) {
        a->setCheckable(true);
        order->addAction(a);
    }
    // Set once here and not in showEvent, so the user's choice lasts as long as the dialog object
    // does.
    AzSirala->setChecked(true);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });

    auto *search = new QFormLayout;
    search->addRow(QStringLiteral("Sorgulama Alan :"), SorgulamaAlan);
    search->addRow(QStringLiteral("Aranan Veri :"), ArananVeri);
    auto *lists = new QGridLayout;
    const QStringList titles{QStringLiteral("Birim Seçiniz"), QStringLiteral("Sınıf Seçiniz"),
                             QStringLiteral("Grup Seçiniz")};
    const QList<QListWidget *> listWidgets{lstBirim, lstSinif, lstGrup};
    const QList<QPushButton *> allButtons{TumBirim, TumSinif, TumGrup};
    for (int i = 0; i < 3; ++i) {
        lists->addWidget(new QLabel(titles[i], this), 0, i);
        lists->addWidget(listWidgets[i], 1, i);
        lists->addWidget(allButtons[i], 2, i);
    }
    auto *choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("Miktar:"), this));
    choice->addWidget(Miktar);
    choice->addWidget(Arti);
    choice->addWidget(Eksi);
    choice->addWidget(new QLabel(QStringLiteral("Depo :"), this));
    choice->addWidget(Depo, 1);
    choice->addWidget(new QLabel(QStringLiteral("Fiyat :"), this));
    choice->addWidget(cmbPT);
    choice->addStretch();
    choice->addWidget(StokSec);
    choice->addWidget(Vazgec);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addLayout(lists);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(choice);
    layout->addWidget(StatusBar1);

    // Each typed character queries again; there is no separate search button.
    connect(ArananVeri, &QLineEdit::textChanged, this, &Tstok_sorgulama_listesi::refreshList);
    // activated comes from the user's choice only, so restoring the stored field in showEvent does
    // not move the focus. The new field takes effect with the next change of text or ticks.
    connect(SorgulamaAlan, &QComboBox::activated, this, [this] { ArananVeri->setFocus(); });
    connect(Arti, &QPushButton::clicked, this, [this] { stock_ui::stepQuantity(Miktar, 1); });
    connect(Eksi, &QPushButton::clicked, this, [this] { stock_ui::stepQuantity(Miktar, -1); });
    connect(StokSec, &QPushButton::clicked, this, &Tstok_sorgulama_listesi::StokSecClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableView::doubleClicked, this, &Tstok_sorgulama_listesi::StokSecClick);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &Tstok_sorgulama_listesi::sortBy);
    const std::pair<int, void (Tstok_sorgulama_listesi::*)()> commands[] = {
        {Qt::Key_F6, &Tstok_sorgulama_listesi::StokSecClick},
        {Qt::Key_F2, &Tstok_sorgulama_listesi::YeniStokKarti},
        {Qt::Key_F5, &Tstok_sorgulama_listesi::BakiyeDurumlari},
        {Qt::Key_F11, &Tstok_sorgulama_listesi::StokDetayBilgi}};
    for (const auto &[key, command] : commands)
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, command);
    // F3 goes back and forth between the search text and the grid. From the grid or the unit list
    // it leads to the text, from anywhere else, such as the quantity box, to the grid.
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this] {
        if (DBGrid1->hasFocus() || lstBirim->hasFocus())
            ArananVeri->setFocus();
        else
            DBGrid1->setFocus();
    });
    new WindowKeys(this, F12Key::Rejects);
    WindowKeys::keepEscape(this, "Esc is its new query (every card listed again); F12 and Vazgeç close it");
    TypedWork::declare(this, HoldsNoTypedWork{"a picker"});
    new WindowDrag(this, {this});
    resize(900, 620);
    ApplyStyleWidth(this);
}

// AppDir is joined without a separator, so it has to end with one.
QString Tstok_sorgulama_listesi::settingsFile() const { return AppDir + QStringLiteral("Ayarlar.ini"); }

int Tstok_sorgulama_listesi::drp_pt() const { return stock_ui::chosenValue(cmbPT); }

void Tstok_sorgulama_listesi::setDrp_pt(int ptid)
{
    // findData gives -1 for an unknown number; the price choice then stays as it was.
    const int at = cmbPT->findData(ptid);
    if (at >= 0)
        cmbPT->setCurrentIndex(at);
}

void Tstok_sorgulama_listesi::setDrp_ptEnabled(bool enabled) { cmbPT->setEnabled(enabled); }

// Puts the dialog back to a fresh state at each showing: the stored search field, quantity 1,
// newly read warehouses and tick lists, and an unfiltered list. The binding is done once, as later
// showings find SQLSTOKLIST set.
void Tstok_sorgulama_listesi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!SQLSTOKLIST && DATA_TABLOLAR && (SQLSTOKLIST = DATA_TABLOLAR->ds(QStringLiteral("SQLSTOKLIST"))))
        bindGrid(DBGrid1, SQLSTOKLIST);
    // Without the flag, filling the tick lists and clearing the text would each run refreshList on
    // inputs that are only partly set.
    m_building = true;
    const IniFile ini(settingsFile());
    IcerisindeAra->setChecked(ini.readBool(kAyarlar, QStringLiteral("icerisinde_ara"), false));
    const int field = ini.readInteger(kAyarlar, QStringLiteral("SECENEKNEDIR"), 0);
    // A missing entry reads as 0, the stock code. An index outside the list, such as -1 or 9 with
    // seven items, falls back to 1, CİNSİ.
    SorgulamaAlan->setCurrentIndex(field >= 0 && field < SorgulamaAlan->count() ? field : 1);
    stock_ui::fillWarehouses(Depo, false);
    Miktar->setValue(1);
    stock_ui::fillTickList(lstBirim, QStringLiteral("birimler"));
    stock_ui::fillTickList(lstSinif, QStringLiteral("siniflar"));
    stock_ui::fillTickList(lstGrup, QStringLiteral("gruplar"));
    ArananVeri->clear();
    m_building = false;
    applyGridSettings(DBGrid1);
    if (SQLSTOKLIST) {
        SQLSTOKLIST->close();
        SQLSTOKLIST->setSqlLine(1, QStringLiteral(" "));
        SQLSTOKLIST->open();
        // The default columns are laid first and the user's stored layout is loaded over them; the
        // other way round the defaults would wipe out the user's widths.
        GridLayoutStore::apply(DBGrid1, columns());
        gridLayouts().load(DBGrid1, kGridSection);
    }
    // Stays false until StokSecClick succeeds, so the result of an earlier showing cannot pass for
    // a new one.
    StokSecimDrm = false;
    ArananVeri->setFocus();
}

// Builds the filter from all inputs at once and reopens the list under it. It never opens a closed
// list; showEvent and YeniSorgu do that.
void Tstok_sorgulama_listesi::refreshList()
{
    if (m_building || !SQLSTOKLIST || !SQLSTOKLIST->isOpen())
        return;
    stock::PickerFilter filter;
    filter.units = stock_ui::ticked(lstBirim);
    filter.classes = stock_ui::ticked(lstSinif);
    filter.groups = stock_ui::ticked(lstGrup);
    filter.field = SorgulamaAlan->currentData().toString();
    filter.text = ArananVeri->text();
    filter.anywhere = IcerisindeAra->isChecked();
    SQLSTOKLIST->close();
    SQLSTOKLIST->setSqlLine(1, stock::pickerWhere(filter));
    SQLSTOKLIST->open();
}

// Sorts by the clicked column in the direction ticked in the menu. The condition line is left
// alone, so the filter stays in force.
void Tstok_sorgulama_listesi::sortBy(int column)
{
    if (!SQLSTOKLIST || !SQLSTOKLIST->isOpen() || column < 0 || column >= SQLSTOKLIST->fieldNames().size())
        return;
    SQLSTOKLIST->close();
    SQLSTOKLIST->setOrderBy(stock::pickerOrder(SQLSTOKLIST->fieldNames().at(column), ZaSirala->isChecked()));
    SQLSTOKLIST->open();
}

// Tells whether the row commands have a card to work on. The pointer is tested first, as the other
// three tests go through it.
bool Tstok_sorgulama_listesi::hasRow() const
{
    return SQLSTOKLIST && SQLSTOKLIST->isOpen() && !SQLSTOKLIST->isEmpty() && SQLSTOKLIST->currentRow() >= 0;
}

// The one way to a choice, reached from the button, F6, a double-click and Enter.
void Tstok_sorgulama_listesi::StokSecClick()
{
    if (!hasRow()) {
        prompt::messageDlg(QStringLiteral("\r\nSEÇİLMİŞ STOK KAYDI YOK."), prompt::DlgType::Warning);
        return;
    }
    // Comes before the amount is read; when the box does not accept its content, the dialog stays
    // open and nothing is chosen.
    if (!Miktar->accept())
        return;
    // The row must be copied before accept(), which runs done() and closes the dataset. The flag
    // is set before it too, as done() leaves it alone for an accepted result.
    stokvalues = stock::stokValueOfRow(*SQLSTOKLIST, SQLSTOKLIST->currentRow(), stock_ui::amountOf(Miktar).toDouble(),
                                       stock_ui::chosenValue(Depo));
    StokSecimDrm = true;
    accept();
}

// Clears the text and the ticks, then opens the list without a condition. It does not go through
// refreshList, which does nothing on a closed list, so this command also brings back a list that
// was closed. The order set by sortBy is kept.
void Tstok_sorgulama_listesi::YeniSorgu()
{
    m_building = true;
    ArananVeri->clear();
    for (QListWidget *list : {lstBirim, lstSinif, lstGrup})
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Unchecked);
    m_building = false;
    if (!SQLSTOKLIST)
        return;
    SQLSTOKLIST->close();
    SQLSTOKLIST->setSqlLine(1, QStringLiteral(" "));
    SQLSTOKLIST->open();
}

void Tstok_sorgulama_listesi::YeniStokKarti()
{
    WindowRegistry &reg = WindowRegistry::instance();
    contracts::Thareketten_stok_tanimlama *card = reg.onDemand(keys::Thareketten_stok_tanimlama);
    if (!card)
        return;
    // The same window serves two uses, told apart by paramx: N here, and G together with a stock
    // code in StokDetayBilgi. It is written before each run, since the window may still hold the
    // last one's value.
    card->paramx = QStringLiteral("N");
    reg.runKeptModal(WindowRegistry::widgetOf(card));
    // Reopened only when the window reports success through DURUM. The condition is unchanged, so
    // a new card shows up only if it fits the present filter.
    if (card->DURUM && SQLSTOKLIST) {
        SQLSTOKLIST->close();
        SQLSTOKLIST->open();
    }
}

void Tstok_sorgulama_listesi::BakiyeDurumlari()
{
    if (!hasRow()) {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nGösterilebilecek kayıt yok !"),
                           prompt::Icon::Warning);
        return;
    }
    DATA_TABLOLAR->msggenel_bakiye_durumu(SQLSTOKLIST->value(QStringLiteral("REFID")).toInt(),
                                          SQLSTOKLIST->value(QStringLiteral("CINSI")).toString());
}

void Tstok_sorgulama_listesi::StokDetayBilgi()
{
    // A missing row gives an empty code, so the one test below covers no list, no row, a row
    // without a code and a code for which GetStokRefID finds no id of 1 or more.
    const QString code = hasRow() ? SQLSTOKLIST->value(QStringLiteral("STOK_KODU")).toString() : QString();
    if (code.isEmpty() || GetStokRefID(code) < 1) {
        prompt::messageDlg(QStringLiteral("\r\nStok Kartına erişilemiyor."), prompt::DlgType::Warning);
        return;
    }
    WindowRegistry &reg = WindowRegistry::instance();
    contracts::Thareketten_stok_tanimlama *card = reg.onDemand(keys::Thareketten_stok_tanimlama);
    if (!card)
        return;
    card->paramx = QStringLiteral("G");
    card->ISLEM_GORECEK_STOK_KODU = code;
    reg.runKeptModal(WindowRegistry::widgetOf(card));
}

void Tstok_sorgulama_listesi::keyPressEvent(QKeyEvent *event)
{
    // Esc is a new query here, never a close.
    if (event->key() == Qt::Key_Escape) {
        // The return leaves out the base class, whose own handling of Esc would reject the dialog.
        YeniSorgu();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Watches the search text and the grid. Enter in either picks the current row; the other keys are
// handled only for the text and only while the list is open.
bool Tstok_sorgulama_listesi::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        StokSecClick();
        return true;
    }
    if (watched == ArananVeri && SQLSTOKLIST && SQLSTOKLIST->isOpen()) {
        // Clears the text alone and keeps the ticks. The key ends here, so keyPressEvent does not
        // go on to the wider YeniSorgu.
        if (key == Qt::Key_Escape) {
            ArananVeri->clear();
            return true;
        }
        // Moves the current row while the focus stays in the text, so the user can type, step and
        // press Enter without leaving the field.
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            key == Qt::Key_Down ? SQLSTOKLIST->next() : SQLSTOKLIST->prior();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Both accept() and reject() pass through here, which makes it the place for work that must happen
// however the dialog ends.
void Tstok_sorgulama_listesi::done(int result)
{
    // Any result but Accepted withdraws the choice, so a caller who looks at the flag alone sees a
    // cancel.
    if (result != QDialog::Accepted)
        StokSecimDrm = false;
    IniFile(settingsFile()).writeInteger(kAyarlar, QStringLiteral("SECENEKNEDIR"), SorgulamaAlan->currentIndex());
    // The layout is saved only from an open list and before the close, while the grid still shows
    // its columns.
    if (SQLSTOKLIST && SQLSTOKLIST->isOpen()) {
        gridLayouts().save(DBGrid1, kGridSection);
        SQLSTOKLIST->close();
    }
    // The dataset belongs to the data module and outlives the showing, so the search must not stay
    // behind in its SQL.
    if (SQLSTOKLIST)
        SQLSTOKLIST->setSqlLine(1, QStringLiteral(" "));
    m_building = true;
    ArananVeri->clear();
    m_building = false;
    // Comes last because it hides the dialog and lets exec() return; by then the list is closed
    // and the flag is final.
    QDialog::done(result);
}
