// The stock browser window; see frm_stok_karti.h.
#include "stock/ui/frm_stok_karti.h"

#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/db/dataset.h"
#include "platform/export/export_dialog.h"
#include "platform/grid_layout.h"
#include "platform/prompt.h"
#include "platform/report/render.h"
#include "platform/report/rowsource.h"
#include "stock/barcode_labels.h"
#include "stock/bulk_pricing.h"
#include "stock/stock_browser.h"
#include "stock/stock_cards.h"
#include "stock/stock_picker.h"
#include "stock/stock_reports.h"
#include "stock/ui/browser_parts.h"
#include "stock/ui/stock_browser_dialogs.h"
#include "stock/ui/stock_widgets.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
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
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Shows the stock card list and runs the commands that start from it. The search text, the ticked
// units, classes and groups and the chosen field become one condition line of the data module's
// KAYIT_SORGULA, which is closed, changed and reopened for a new query or order. The constructor
// only builds and wires the widgets; showEvent finds the dataset, so the commands test that
// pointer before using it. Card commands work on the dataset's current row, while pricing, reports
// and label export take stock_browser::listingOf it. m_building keeps the live search quiet while
// code itself changes the inputs.
const QString kGridSection = QStringLiteral("StokKayitGezgini");

// The list's columns in their order, widths in characters; the balance
// shows while the main window switches it on.
QList<GridColumnLayout> browserColumns()
{
    // Field names are plain ASCII, so QLatin1String is enough for them; the titles hold Turkish
    // letters and have to arrive as QString.
    const auto col = [](const char *field, int width, const QString &title) {
        return GridColumnLayout{QLatin1String(field), width, title};
    };
    // This is the default order: the price columns from stock_ui::priceColumns() sit between the
    // descriptions and the VAT flags. showEvent hands the list to layoutColumns after each model
    // reset, and the user's stored layout goes over it.
    return QList<GridColumnLayout>{col("STOK_KODU", 14, QStringLiteral("Stok No")),
            col("CINSI", 30, QStringLiteral("Stok Adı")),
            col("BAKIYE", 10, QStringLiteral("BAKİYE")),
            col("BIRIMI", 8, QStringLiteral("Birimi")),
            col("SINIFI", 10, QStringLiteral("Sınıfı")),
            col("GRUBU", 14, QStringLiteral("Grubu")),
            col("ACIKLAMA1", 16, QStringLiteral("Açıklama 1")),
            col("ACIKLAMA2", 16, QStringLiteral("Açıklama 2"))}
           + stock_ui::priceColumns()
           + QList<GridColumnLayout>{
            col("AF_KDV_DAHIL", 6, QStringLiteral("Alış Fiyat KDV Dahil")),
            col("SF_KDV_DAHIL", 6, QStringLiteral("Satış Fiyat KDV Dahil")),
            col("KRITIK", 8, QStringLiteral("Kritik Miktar")),
            col("KDV", 6, QStringLiteral("KDV Oranı")),
            col("ISKONTO", 6, QStringLiteral("İskonto Oranı")),
            col("OZELKOD1", 10, QStringLiteral("Özel Kod 1")),
            col("OZELKOD2", 10, QStringLiteral("Özel Kod 2")),
            col("RAFNO", 6, QStringLiteral("Raf No")),
            col("GOZNO", 6, QStringLiteral("Göz No")),
            col("KYTR", 10, QStringLiteral("Kayıt Tarihi"))};
}
const QString kDikkat = QStringLiteral("Dikkat");
const QString kNoRows = QStringLiteral("\r\nGösterilebilecek kayıt yok !");
const QString kNoReport = QStringLiteral("\r\nRaporlanabilecek kayıt yok !");
const QString kNoWork = QStringLiteral("\r\nİşlem yapılabilecek kayıt yok !");

WindowRegistry &reg() { return WindowRegistry::instance(); }

// The settings key of an option travels in its tool tip. Giving one of these actions a readable
// tip would make writeOption store the tick under that text instead of the key.
QString optionKey(const QAction *a) { return a->toolTip(); }

} // namespace

// Builds the window without touching the database; KAYIT_SORGULA is still null here. The tick
// lists' handlers use EsAnli, which is created further down with the search menu, so no item may
// be added to those lists before that point. They are filled in showEvent.
Tstok_karti::Tstok_karti(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stok_karti"));
    setWindowTitle(QStringLiteral("Stok Kayıt Gezgini"));
    // A QWidget with a parent would be drawn inside it; the flag makes this a window of its own
    // while the parent still owns it.
    setWindowFlag(Qt::Window);

    Aranan = stock_ui::searchBox(this);
    WindowKeys::escapeStartsNewSearch(Aranan, [this] { YeniSorgu(); });
    AramaEtiketi = new QLabel(this);
    SorgulamaAlani = namedButton(this, QStringLiteral("SorgulamaAlani"), QStringLiteral("Sorgulama Alanı"));
    auto tickList = [this](const char *name) {
        auto *list = new QListWidget(this);
        list->setObjectName(QLatin1String(name));
        list->setMaximumHeight(110);
        // The filter is what lets Enter in a tick list run the query, see eventFilter.
        list->installEventFilter(this);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QListWidget::itemChanged, this, [this] {
            // A changed tick queries at once only in live mode. Without the m_building test,
            // filling or clearing a list from code would close and reopen the dataset once for
            // each item that changes.
            if (!m_building && EsAnli->isChecked())
                SorguCalistir();
        });
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint &at) {
            QMenu menu;
            menu.addAction(QStringLiteral("Tümünü Seç"), [list] { stock_ui::setTicks(list, true); });
            menu.addAction(QStringLiteral("Seçimleri Kaldır"), [list] { stock_ui::setTicks(list, false); });
            // The chosen menu action runs inside exec(), so the flag has to cover the whole call.
            // Ticking a list of 12 groups sends up to 12 itemChanged signals that are ignored, and
            // then one query runs below. In live mode that query also runs when the menu is
            // dismissed without a choice.
            m_building = true;
            menu.exec(list->viewport()->mapToGlobal(at));
            m_building = false;
            if (EsAnli->isChecked())
                SorguCalistir();
        });
        return list;
    };
    lstBirim = tickList("lstBirim");
    lstSinif = tickList("lstSinif");
    lstGrup = tickList("lstGrup");
    StokSayisi = new QLabel(this);
    StokSayisi->setObjectName(QStringLiteral("StokSayisi"));
    DBGrid1 = stock_ui::browserGrid(this);
    DBGrid1->setAlternatingRowColors(true);

    SorguCalistirBtn = namedButton(this, QStringLiteral("SorguCalistir"), QStringLiteral("Sorgu Çalştır"));
    YeniSorguBtn = namedButton(this, QStringLiteral("YeniSorgu"), QStringLiteral("Yeni Sorgu"));
    KaydiGosterBtn = namedButton(this, QStringLiteral("KaydiGoster"), QStringLiteral("Kaydı Göster"));
    const stock_ui::RecordButtons records = stock_ui::recordButtons(this, [this](int step) { Navigate(step); });
    Ilk = records.first;
    Onceki = records.prior;
    Sonraki = records.next;
    Son = records.last;
    RaporlarBtn = namedButton(this, QStringLiteral("Raporlar"), QStringLiteral("Raporlar"));
    FiyatlandirBtn = namedButton(this, QStringLiteral("Fiyatlandir"), QStringLiteral("Stok Fiyatlandır"));
    Cikis = namedButton(this, QStringLiteral("Cikis"), QStringLiteral("Çıkış"));

    // The search menu: the options (their keys in the tool tips), the
    // natural order and the search fields.
    AramaMenu = new QMenu(this);
    auto option = [this](const QString &caption, const char *key) {
        QAction *a = AramaMenu->addAction(caption);
        a->setCheckable(true);
        a->setToolTip(QLatin1String(key));
        // triggered fires for the user's click but not for setChecked, so showEvent can set the
        // ticks from the stored options without writing them straight back.
        connect(a, &QAction::triggered, this, [a](bool on) { stock_browser::writeOption(optionKey(a), on); });
        return a;
    };
    Joker = option(QStringLiteral("Otomatik Joker Karakter Kullan"), "stokjoker");
    EsAnli = option(QStringLiteral("Eş anlı sorgulama kullan"), "seask");
    Icerisinde = option(QStringLiteral("İçerisinde Ara"), "icerisinde_ara");
    TumunuYukle = option(QStringLiteral("Girişte Tüm Stok Kart Kayıtlarını Yükle"), "chkKartListe");
    ZaSirala = option(QStringLiteral("Sıralama Z-a"), "szasirala");
    AramaMenu->addAction(QStringLiteral("Doğal Sıralama Kullan"), this, [this] {
        if (!KAYIT_SORGULA)
            return;
        // The order is part of the SQL text, so the list is closed before the change and opened
        // after it. A list that was closed is opened by this command too; the condition line stays
        // as it was.
        KAYIT_SORGULA->close();
        KAYIT_SORGULA->setOrderBy(stock_browser::naturalOrder());
        KAYIT_SORGULA->open();
    });
    AramaMenu->addSeparator();
    Alanlar = new QActionGroup(this);
    const auto &fields = stock_browser::searchFields();
    for (int i = 0; i < fields.size(); ++i) {
        QAction *a = AramaMenu->addAction(fields[i].caption);
        a->setCheckable(true);
        // The column name rides on the action; searchColumn() reads it back when a query is built.
        a->setData(fields[i].column);
        Alanlar->addAction(a);
        // Ticks the starting field without running chooseField, as setChecked does not send
        // triggered. The label is set later, when showEvent passes the ticked action to
        // chooseField.
        if (i == stock_browser::defaultSearchField())
            a->setChecked(true);
    }
    connect(Alanlar, &QActionGroup::triggered, this, &Tstok_karti::chooseField);

    GridMenu = new QMenu(this);
    GridMenu->addAction(QStringLiteral("Kaydı Göster"), this, &Tstok_karti::KaydiGoster);
    GridMenu->addAction(QStringLiteral("Stok Bakiye Durumu"), this, &Tstok_karti::BakiyeDurumu);
    GridMenu->addAction(QStringLiteral("Barkod Tanımla"), this, &Tstok_karti::BarkodTanimla);
    GridMenu->addAction(QStringLiteral("Kayıt Hareketleri"), this, &Tstok_karti::KayitHareketleri);
    GridMenu->addAction(QStringLiteral("Stok Grafik"), this, &Tstok_karti::StokGrafik);
    GridMenu->addSeparator();
    GridMenu->addAction(QStringLiteral("Kayıt Grup Değiştir"), this, &Tstok_karti::KayitGrupDegistir);

    using stock_reports::Kind;
    using stock_reports::Printout;
    RaporMenu = new QMenu(this);
    RaporMenu->addAction(QStringLiteral("Aktif Stok Hareket Listesi"), this, &Tstok_karti::KayitHareketleri);
    RaporMenu->addAction(QStringLiteral("Aktif Stok Grafik"), this, &Tstok_karti::StokGrafik);
    RaporMenu->addSeparator();
    RaporMenu->addAction(QStringLiteral("Stok Listesi (Standart)"), this, [this] { ListPrintout(Printout::Standard, 1); });
    RaporMenu->addAction(QStringLiteral("Stok Listesi (Detaylı)"), this, [this] { ListPrintout(Printout::Detailed, 1); });
    RaporMenu->addAction(QStringLiteral("Stok Listesi (Raf,Göz,Barkod)"), this,
                         [this] { ListPrintout(Printout::ShelfBin, 1); });
    RaporMenu->addSeparator();
    QMenu *prices = RaporMenu->addMenu(QStringLiteral("Stok Fiyat Listesi (Standart)"));
    const QString symbols[] = {TLSymbol, EURSymbol, USDSymbol};
    // The currency number starts at 1 and the array at 0: c = 2 takes its caption from symbols[1],
    // the euro, and passes 2 to ListPrintout. c is captured by value, because each action needs
    // the number of its own pass.
    for (int c = 1; c <= 3; ++c)
        prices->addAction(QStringLiteral("Alış Fiyatı ") + symbols[c - 1], this,
                          [this, c] { ListPrintout(Printout::PriceStandard, c); });
    RaporMenu->addAction(QStringLiteral("Stok Fiyat Listesi (Detaylı)"), this,
                         [this] { ListPrintout(Printout::PriceDetailed, 1); });
    RaporMenu->addSeparator();
    // The captions are UTF-8 byte strings, hence fromUtf8 in the loop; read as Latin-1, letters
    // such as Ç and ş would come out garbled.
    const std::pair<const char *, Kind> reports[] = {
        {"Stok Çıkış Hareket Raporu", Kind::Out},
        {"Kritik Seviyedeki Stoklar", Kind::Critical},
        {"Stok Bakiye Listesi", Kind::Balance},
        {"Stok Bakiye Listesi (Depo)", Kind::WarehouseBalance},
        {"Stok Değer Raporu", Kind::Value},
        {"Mevcut Stok Durumu (Giriş ve Çıkışlar)", Kind::State}};
    for (const auto &[caption, kind] : reports)
        RaporMenu->addAction(QString::fromUtf8(caption), this, [this, kind] { BalanceReport(kind); });
    // This tick is not a command. BalanceReport reads it after filling its result and then opens
    // the export dialog in place of the preview, so it applies to the six reports above and not to
    // the printouts.
    DisaAktar = RaporMenu->addAction(QStringLiteral("Bu Bölüm Sonuçlarını Dışa Aktar"));
    DisaAktar->setCheckable(true);
    // The popup is queued so that it runs from the event loop, and not inside the handling of the
    // click that closes the menu.
    connect(DisaAktar, &QAction::triggered, this, [this] {
        // The menu drops down again, so that the user sees the new tick.
        QMetaObject::invokeMethod(this, [this] { RaporMenu->popup(RaporlarBtn->mapToGlobal(QPoint(0, RaporlarBtn->height()))); },
                                  Qt::QueuedConnection);
    });
    RaporMenu->addSeparator();
    RaporMenu->addAction(QStringLiteral("Export ( Excel, Word, HTML,..)"), this, &Tstok_karti::ExportList);
    RaporMenu->addAction(QStringLiteral("Stok Barkod Basımı İçin Export"), this, &Tstok_karti::LabelExport);

    auto *search = new QGridLayout;
    search->addWidget(AramaEtiketi, 0, 0);
    search->addWidget(Aranan, 1, 0);
    search->addWidget(SorgulamaAlani, 1, 1);
    const QStringList titles{QStringLiteral("Birim :"), QStringLiteral("Sınıf :"), QStringLiteral("Grup :")};
    const QList<QListWidget *> lists{lstBirim, lstSinif, lstGrup};
    auto *tickLists = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto *column = new QVBoxLayout;
        column->addWidget(new QLabel(titles[i], this));
        column->addWidget(lists[i]);
        tickLists->addLayout(column);
    }
    auto *count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("Stok Sayısı"), this));
    count->addWidget(StokSayisi);
    count->addStretch();
    auto *page = new QVBoxLayout;
    page->addLayout(search);
    page->addLayout(tickLists);
    page->addLayout(count);
    page->addWidget(DBGrid1, 1);
    auto *panel = new QVBoxLayout;
    for (QPushButton *b : {SorguCalistirBtn, YeniSorguBtn, KaydiGosterBtn})
        panel->addWidget(b);
    auto *moves = new QHBoxLayout;
    for (QPushButton *b : {Ilk, Onceki, Sonraki, Son})
        moves->addWidget(b);
    panel->addLayout(moves);
    for (QPushButton *b : {RaporlarBtn, FiyatlandirBtn})
        panel->addWidget(b);
    panel->addStretch();
    panel->addWidget(Cikis);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(page, 1);
    layout->addLayout(panel);

    stock_ui::dropsMenu(SorgulamaAlani, AramaMenu);
    stock_ui::dropsMenu(RaporlarBtn, RaporMenu);
    connect(SorguCalistirBtn, &QPushButton::clicked, this, &Tstok_karti::SorguCalistir);
    connect(YeniSorguBtn, &QPushButton::clicked, this, &Tstok_karti::YeniSorgu);
    connect(KaydiGosterBtn, &QPushButton::clicked, this, &Tstok_karti::KaydiGoster);
    connect(FiyatlandirBtn, &QPushButton::clicked, this, &Tstok_karti::StokFiyatlandir);
    connect(Cikis, &QPushButton::clicked, this, &QWidget::close);
    connect(DBGrid1, &QTableView::doubleClicked, this, &Tstok_karti::KaydiGoster);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { GridMenu->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &Tstok_karti::sortBy);
    // The signal also comes when code clears the text, which is why chooseField, YeniSorgu and
    // showEvent raise m_building around their changes.
    connect(Aranan, &QComboBox::editTextChanged, this, [this] {
        if (!m_building && EsAnli->isChecked())
            SorguCalistir();
    });
    // Each row pairs a key with a command. A member added here must take no arguments and do its
    // own checks, since a shortcut works whatever state the list is in.
    const std::pair<int, void (Tstok_karti::*)()> commands[] = {
        {Qt::Key_F3, &Tstok_karti::KaydiGoster},
        {Qt::Key_F5, &Tstok_karti::BakiyeDurumu},
        {Qt::Key_F9, &Tstok_karti::BarkodTanimla},
        {Qt::Key_F11, &Tstok_karti::StokFiyatlandir}};
    for (const auto &[key, command] : commands)
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, command);
    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a list's filters"});
    // The side panel of buttons sits on the window's own background.
    new WindowDrag(this, {this, StokSayisi});
    resize(1000, 640);
    declareRights(this, {{"Raporlar", &Rights_yeni_stok_karti, &ModuleRights::Repx}});
}

// Runs at each showing of this kept window, so options and tick lists are read afresh and show
// what was changed elsewhere in the meantime. The dataset is bound once, then the list is put in
// its starting state and the card count is started.
void Tstok_karti::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The assignment inside the condition makes this a one-time step: later showings find the
    // pointer set and skip the block, which also keeps modelReset from being connected twice. If
    // the data module or the dataset is not there, the pointer stays null and the next showing
    // tries again.
    if (!KAYIT_SORGULA && DATA_TABLOLAR && (KAYIT_SORGULA = DATA_TABLOLAR->ds(QStringLiteral("KAYIT_SORGULA")))) {
        bindGrid(DBGrid1, KAYIT_SORGULA);
        // Every opening of the list lays its columns out again, the user's
        // stored layout over them.
        connect(KAYIT_SORGULA, &QAbstractItemModel::modelReset, DBGrid1,
                [this] { layoutColumns(DBGrid1, browserColumns(), kGridSection); });
    }
    // Filling the tick lists and clearing the search text both send change signals; with live
    // search on, they would start queries from half-filled inputs.
    m_building = true;
    const stock_browser::Options o = stock_browser::readOptions();
    Joker->setChecked(o.joker);
    EsAnli->setChecked(o.live);
    Icerisinde->setChecked(o.inside);
    TumunuYukle->setChecked(o.loadAll);
    ZaSirala->setChecked(o.descending);
    stock_ui::fillTickList(lstBirim, QStringLiteral("birimler"));
    stock_ui::fillTickList(lstSinif, QStringLiteral("siniflar"));
    stock_ui::fillTickList(lstGrup, QStringLiteral("gruplar"));
    // The ticked field survives from the last showing; the call clears the old search text and
    // writes the label for that field.
    chooseField(Alanlar->checkedAction());
    m_building = false;
    applyGridSettings(DBGrid1);
    // The close comes first so that no rows from earlier are left on view. With loadAll off the
    // list stays closed until a query runs, and the commands answer through listOpen that there is
    // nothing to show.
    if (KAYIT_SORGULA) {
        KAYIT_SORGULA->close();
        if (o.loadAll)
            KAYIT_SORGULA->open();
    }
    StokSayisi->setText(db::countingText());
    // The count arrives after this function has gone on, so the label carries the waiting text
    // until then. When no number comes back, the label goes blank and does not claim a count of 0.
    m_cardCount.start(stock_browser::cardCount, [this](const std::optional<qint64> &cards) {
        StokSayisi->setText(cards ? QString::number(*cards) : QString());
    });
    Aranan->setFocus();
}

void Tstok_karti::closeEvent(QCloseEvent *event)
{
    stock_ui::closeList(KAYIT_SORGULA, DBGrid1, kGridSection);
    if (KAYIT_SORGULA)
        KAYIT_SORGULA->setSqlLine(1, QStringLiteral(" "));
    QWidget::closeEvent(event);
}

// Deals with key presses only and passes everything else on. In the search box it drops refused
// characters, runs the query on Enter and lets the arrows step the list; in the three tick lists
// it takes Enter alone. Returning true ends the key there, so the widget never sees it.
bool Tstok_karti::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // An editable combo box handles keys both itself and through its inner line edit, so either of
    // them may be the watched object.
    if (watched == Aranan || watched == Aranan->lineEdit()) {
        // The test looks at the text a key produces, so keys without text, such as the arrows,
        // pass it by. Enter does have a text, a carriage return, and goes through refusedInSearch
        // before the test for Enter; a rule there that refused control characters would cut off
        // the query key.
        if (!key->text().isEmpty() && stock_browser::refusedInSearch(key->text().front()))
            return true;
        if (enter) {
            SorguCalistir();
            return true;
        }
        if (stock_ui::arrowStepsList(key, KAYIT_SORGULA))
            return true;
    } else if (enter && (watched == lstBirim || watched == lstSinif || watched == lstGrup)) {
        SorguCalistir();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Gives the column stored on the ticked field action, or an empty string when none is ticked.
QString Tstok_karti::searchColumn() const
{
    return Alanlar->checkedAction() ? Alanlar->checkedAction()->data().toString() : QString();
}

// Switches the search to another field: the typed value is dropped, since it was meant for the
// former field, and the label names the new one. The list keeps its rows until the next query. A
// null action, which checkedAction() gives when nothing is ticked, changes nothing.
void Tstok_karti::chooseField(QAction *field)
{
    if (!field)
        return;
    field->setChecked(true);
    // The former value is put back instead of a plain false, because showEvent calls this with the
    // flag already up. From there it is true before and after; from a menu click it is false
    // before and after.
    const bool was = m_building;
    m_building = true;
    Aranan->clearEditText();
    m_building = was;
    AramaEtiketi->setText(QStringLiteral("Aranan Bilgi  [ ") + field->text() + QStringLiteral(" ]"));
    Aranan->setFocus();
}

void Tstok_karti::SorguCalistir()
{
    if (!KAYIT_SORGULA)
        return;
    SorguCalistirBtn->setEnabled(false);
    stock_browser::Query q;
    q.units = stock_ui::ticked(lstBirim);
    q.classes = stock_ui::ticked(lstSinif);
    q.groups = stock_ui::ticked(lstGrup);
    q.column = searchColumn();
    q.value = Aranan->currentText();
    q.joker = Joker->isChecked();
    q.inside = Icerisinde->isChecked();
    // The SQL line is changed only while the dataset is closed; the open that follows runs the new
    // text.
    KAYIT_SORGULA->close();
    KAYIT_SORGULA->setSqlLine(1, stock_browser::conditionLine(q));
    // A condition the engine refuses has been told in the error window;
    // the list stays closed.
    KAYIT_SORGULA->open();
    // Reached after a refused condition as well, so the user can correct the search and run it
    // again.
    SorguCalistirBtn->setEnabled(true);
}

void Tstok_karti::YeniSorgu()
{
    if (!KAYIT_SORGULA)
        return;
    KAYIT_SORGULA->close();
    KAYIT_SORGULA->setSqlLine(1, QStringLiteral(" "));
    // With the condition blanked, opening lists the cards without a search. With the option off
    // the grid stays empty until the user starts a query.
    if (TumunuYukle->isChecked())
        KAYIT_SORGULA->open();
    // Raised so that clearing the inputs does not set off the live search, which would open the
    // list even when the option above has just left it closed.
    m_building = true;
    Aranan->clearEditText();
    stock_ui::setTicks(lstBirim, false);
    stock_ui::setTicks(lstGrup, false);
    m_building = false;
    Aranan->setFocus();
}

// Takes the header's logical section as an index into fieldNames(), so columns the user has
// dragged elsewhere still sort by their own field. The range test also covers a dataset that has
// no field names yet.
void Tstok_karti::sortBy(int column)
{
    if (!KAYIT_SORGULA || column < 0 || column >= KAYIT_SORGULA->fieldNames().size())
        return;
    const QString field = KAYIT_SORGULA->fieldNames().at(column);
    // A click on the balance header does nothing, not even a reopen. The comparison ignores case,
    // so the spelling the database gives the name does not matter.
    if (field.compare(QLatin1String("BAKIYE"), Qt::CaseInsensitive) == 0)
        return;
    KAYIT_SORGULA->close();
    // The direction comes from the Z-a tick in the search menu. Clicking the same header twice
    // therefore gives the same order again; it does not reverse it.
    KAYIT_SORGULA->setOrderBy(stock_browser::orderLine(field, ZaSirala->isChecked()));
    KAYIT_SORGULA->open();
}

// The first check of a command that needs the list: tells the user the given text and returns
// false when the list is closed or was never bound. After true, KAYIT_SORGULA is known to be set,
// and callers rely on that.
bool Tstok_karti::listOpen(const QString &notOpen)
{
    if (KAYIT_SORGULA && KAYIT_SORGULA->isOpen())
        return true;
    prompt::messageBox(kDikkat, notOpen, prompt::Icon::Warning);
    return false;
}

// Call it only after listOpen has returned true, because it uses KAYIT_SORGULA without testing the
// pointer.
bool Tstok_karti::hasRows(const QString &empty)
{
    if (!KAYIT_SORGULA->isEmpty())
        return true;
    // The kind of box is picked by comparing the message itself. Rewording this text in
    // BalanceReport or LabelExport without changing it here would turn their information box into
    // a warning.
    prompt::messageDlg(empty, empty == QLatin1String("\r\nSTOK KAYDI YOK.") ? prompt::DlgType::Information
                                                                             : prompt::DlgType::Warning);
    return false;
}

void Tstok_karti::setBusy(bool busy)
{
    for (QWidget *w : std::initializer_list<QWidget *>{SorguCalistirBtn, YeniSorguBtn, KaydiGosterBtn, Ilk, Onceki,
                                                       Sonraki, Son, RaporlarBtn, FiyatlandirBtn, Cikis, DBGrid1})
        w->setEnabled(!busy);
    // The loop has just enabled the report button for everybody, so the right is applied once
    // more. With busy false and Repx false the result is false, and the button stays off for that
    // user.
    RaporlarBtn->setEnabled(!busy && Rights_yeni_stok_karti.Repx);
}

// Hands the current row's REFID to showCardInEditor together with a check that decides whether the
// card may be shown. KaydiGoster passes warnSame as true, Navigate as false. The caller must have
// made sure that the list is open and has rows.
void Tstok_karti::openRowInEditor(bool warnSame)
{
    const int row = KAYIT_SORGULA->currentRow();
    const QVariant id = KAYIT_SORGULA->value(row, QStringLiteral("REFID"));
    // id is captured by reference, so the check may run only while this call lasts and must not be
    // stored for later.
    stock_ui::showCardInEditor(id, warnSame, [&id] {
        if (id.isNull() || id.toInt() == 0) {
            prompt::messageDlg(QStringLiteral("\r\nGeçersiz Kayıt Numarası."), prompt::DlgType::Error);
            return false;
        }
        const int n = stock_browser::cardsWithId(id.toInt());
        if (n == 0)
            db::sayRecordGone(stock::cardGone());
        else if (n > 1)
            prompt::messageDlg(QStringLiteral("\r\nBirden fazla Stok kaydı bulundu..."), prompt::DlgType::Warning);
        // Counts of 0 and 2 are refused after their messages. A count of 1 passes, and so does a
        // negative one, without a message from here.
        return n == 1 || n < 0;
    });
}

void Tstok_karti::KaydiGoster()
{
    if (!listOpen(kNoRows) || !hasRows(QStringLiteral("\r\nKAYIT YOK...")))
        return;
    // The grid and the buttons are off while the card is brought up, so a second double-click
    // cannot start the same work again.
    setBusy(true);
    openRowInEditor(true);
    setBusy(false);
}

void Tstok_karti::Navigate(int step)
{
    if (!listOpen(kNoRows))
        return;
    stock_ui::stepList(*KAYIT_SORGULA, step);
    // The editor follows only while it holds nothing unsaved.
    auto *editor = reg().kept(keys::Tyeni_stok_karti);
    // Stepping refreshes an editor that is already on the screen and never opens one. SModif_()
    // has to return true for the card to change, and an empty list has no row to load.
    if (editor && WindowRegistry::widgetOf(editor)->isVisible() && editor->SModif_() && !KAYIT_SORGULA->isEmpty())
        openRowInEditor(false);
}

void Tstok_karti::BakiyeDurumu()
{
    // Closed and empty lists get the same message here, so the tests are joined instead of going
    // through listOpen and hasRows.
    if (!KAYIT_SORGULA || !KAYIT_SORGULA->isOpen() || KAYIT_SORGULA->isEmpty()) {
        prompt::messageBox(kDikkat, kNoRows, prompt::Icon::Warning);
        return;
    }
    // DATA_TABLOLAR needs no test of its own: showEvent took KAYIT_SORGULA from it, and that
    // pointer has just been found set.
    DATA_TABLOLAR->msggenel_bakiye_durumu(KAYIT_SORGULA->value(QStringLiteral("REFID")).toInt(),
                                          KAYIT_SORGULA->value(QStringLiteral("CINSI")).toString());
}

void Tstok_karti::BarkodTanimla()
{
    if (!listOpen(kNoRows) || !hasRows(QStringLiteral("\r\nKAYIT YOK...")))
        return;
    auto *barcodes = reg().autoCreated(keys::Tbarkod_tanimla);
    if (!barcodes) {
        reg().reportNotAvailable(keys::Tbarkod_tanimla);
        return;
    }
    // The window is kept between uses, so all three fields are written before it runs; one left
    // out would still hold the value of the card it was last used for.
    barcodes->_stok_id = KAYIT_SORGULA->value(QStringLiteral("REFID")).toInt();
    barcodes->_stok_no = KAYIT_SORGULA->value(QStringLiteral("STOK_KODU")).toString();
    barcodes->_stok_cinsi = KAYIT_SORGULA->value(QStringLiteral("CINSI")).toString();
    reg().runKeptModal(WindowRegistry::widgetOf(barcodes));
}

void Tstok_karti::KayitHareketleri()
{
    // The right is tested before the list, so a user without it is told about the right and not
    // about missing rows. It is the right to enter stock movements, not the stock card's report
    // right that StokGrafik asks for.
    if (!Rights_yeni_stok_hareketi.Enterx) {
        stock_ui::rightsRefused();
        return;
    }
    if (!listOpen(kNoRows) || !hasRows(QStringLiteral("\r\nKAYIT YOK...")))
        return;
    stock_ui::showMovementsOf(KAYIT_SORGULA->value(QStringLiteral("STOK_KODU")).toString());
}

void Tstok_karti::StokGrafik()
{
    // Refused with a message because the grid's own menu leads here too, even when the report
    // button is disabled for this user.
    if (!Rights_yeni_stok_karti.Repx) {
        stock_ui::rightsRefused();
        return;
    }
    if (!listOpen(kNoRows) || !hasRows(QStringLiteral("\r\nKAYIT YOK...")))
        return;
    stock_ui::showChartOf(KAYIT_SORGULA->value(QStringLiteral("REFID")).toInt(),
                          KAYIT_SORGULA->value(QStringLiteral("CINSI")).toString());
}

// Prices the listed cards as a whole, not the selected row. The steps run from the right through
// the dialog and a question to the change itself, and each of them can end the command before any
// price is touched.
void Tstok_karti::StokFiyatlandir()
{
    if (!bulk_pricing::mayUpdate())
        return;
    if (!listOpen(kNoWork))
        return;
    // The dialog is kept between calls. It is a child of this window and is deleted with it; the
    // QPointer then turns null and the next call makes a new one, where a plain static pointer
    // would be left dangling.
    static QPointer<Tstok_fiyatlandirma_sec2> dialog;
    if (!dialog)
        dialog = new Tstok_fiyatlandirma_sec2(this);
    dialog->exec();
    // The dialog's drm flag decides, not what exec() returns. The question that follows offers No
    // as its preset answer, as the change reaches the whole list.
    if (!dialog->drm
        || !prompt::question(kDikkat, QStringLiteral("\r\nFiyatlandırma işlemi STOK KAYIT GEZGİNİ listesinde görünen tüm "
                                                     "stok kartlarına uygulanacaktır.\r\n\r\nişleme devam edilsin mi?"),
                             prompt::No))
        return;
    if (KAYIT_SORGULA->isEmpty())
        return;
    setBusy(true);
    const bulk_pricing::Result r = bulk_pricing::apply(dialog->choice(), stock_browser::listingOf(*KAYIT_SORGULA));
    setBusy(false);
    if (!r.ok)
        prompt::messageBox(kDikkat, QStringLiteral("\r\nFiyatlandırma işlemi tamamlanamadı. Hiçbir fiyat değiştirilmedi."),
                           prompt::Icon::Error);
    // Reopened after success and failure alike, so the grid shows the prices the database now
    // holds.
    KAYIT_SORGULA->close();
    KAYIT_SORGULA->open();
}

// Changes the current card only, unlike StokFiyatlandir, which works on the whole list.
void Tstok_karti::KayitGrupDegistir()
{
    if (!bulk_pricing::mayUpdate())
        return;
    if (!KAYIT_SORGULA || !KAYIT_SORGULA->isOpen() || KAYIT_SORGULA->isEmpty()) {
        prompt::messageDlg(QStringLiteral("\r\nKAYIT YOK..."), prompt::DlgType::Warning);
        return;
    }
    const std::optional<QString> groups = stock_ui::chooseGroups();
    // Only a missing value ends the command; an empty text would count as a choice and be passed
    // on.
    if (!groups)
        return;
    // Refused as gone, the card leaves the list too.
    bulk_pricing::changeGroup(KAYIT_SORGULA->value(QStringLiteral("REFID")).toInt(), *groups);
    KAYIT_SORGULA->refresh();
}

// Asks for the options, fills the report's result from the listed cards, then either exports that
// result or previews it. Without the report right it ends without a message.
void Tstok_karti::BalanceReport(stock_reports::Kind kind)
{
    using stock_reports::Kind;
    if (!Rights_yeni_stok_karti.Repx || !listOpen(kNoReport) || !hasRows(QStringLiteral("\r\nSTOK KAYDI YOK.")))
        return;
    // Three forms serve six kinds: Critical has its own, Value and State share Price, and Out,
    // Balance and WarehouseBalance fall through to Balance. A new kind would get the Balance form
    // unless it is named here.
    const auto form = kind == Kind::Critical                     ? StockReportOptions::Form::Critical
                      : kind == Kind::Value || kind == Kind::State ? StockReportOptions::Form::Price
                                                                   : StockReportOptions::Form::Balance;
    stock_reports::Options options;
    {
        // The block ends the dialog's life before the long work starts; the options are copied out
        // of it first.
        StockReportOptions dialog(form, this);
        if (kind == Kind::WarehouseBalance)
            dialog.Depo->setEnabled(false);
        if (kind == Kind::Out)
            dialog.ZeroBox->setText(QStringLiteral("Çıkış miktarı sıfır olan stokları rapor'a ekle"));
        // State borrows the Price form, but its price choice is hidden.
        if (kind == Kind::State)
            dialog.Price->hide();
        if (dialog.exec() != QDialog::Accepted)
            return;
        options = dialog.options();
    }
    setBusy(true);
    int rows = 0;
    const bool filled = stock_reports::fill(kind, options, stock_browser::listingOf(*KAYIT_SORGULA), &rows);
    // Comes before the result is tested, so that a failed fill does not leave the window disabled.
    setBusy(false);
    if (!filled)
        return;
    if (DisaAktar->isChecked()) {
        db::Dataset *table = DATAMOD_TMP ? DATAMOD_TMP->ds(QStringLiteral("TBAKIYE_")) : nullptr;
        if (!table)
            return;
        if (!table->open())
            return;
        std::vector<dataexport::Column> columns;
        // Offers each field of the table under its own name: five fields give columns 0 to 4, with
        // the value kind left on Auto.
        for (int c = 0; c < table->fieldNames().size(); ++c)
            columns.push_back({c, table->fieldNames().at(c), table->fieldNames().at(c), dataexport::ValueKind::Auto, {}});
        dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
        dialog->setDataset(table, columns);
        dialog->execute();
        // The export dialog is fetched from GlobalDataMod and lives on after this call, so the
        // table is taken out of it before being closed.
        dialog->clearDataset();
        table->close();
        return;
    }
    if (const std::optional<report::Document> document = stock_reports::filledReport(kind, options, rows))
        report::preview(*document, this);
}

void Tstok_karti::ListPrintout(stock_reports::Printout kind, int currency)
{
    // There is no test for rows here: an open but empty list is printed too, with a count of 0.
    if (!Rights_yeni_stok_karti.Repx || !listOpen(kNoReport))
        return;
    // The printout reads through a row source made from the listing, not through the grid's
    // dataset. The source is a local variable and has to live until preview has returned.
    report::SqlRowSource source(stock_reports::listedCards(stock_browser::listingOf(*KAYIT_SORGULA)));
    report::preview(stock_reports::printout(kind, currency, source, KAYIT_SORGULA->count()), this);
}

void Tstok_karti::ExportList()
{
    if (!Rights_yeni_stok_karti.Repx)
        return;
    if (!KAYIT_SORGULA || !KAYIT_SORGULA->isOpen()) {
        prompt::messageBox(kDikkat, kNoWork, prompt::Icon::Warning);
        return;
    }
    stock_ui::exportList(KAYIT_SORGULA, *DBGrid1);
}

void Tstok_karti::LabelExport()
{
    if (!Rights_yeni_stok_karti.Repx || !listOpen(kNoWork) || !hasRows(QStringLiteral("\r\nSTOK KAYDI YOK.")))
        return;
    barcode_labels::Options options;
    {
        Turun_barkod_basimi dialog(this);
        dialog.exec();
        // DURUM tells whether the user went through with it; the result of exec() is not used.
        if (!dialog.DURUM)
            return;
        options = dialog.options();
    }
    setBusy(true);
    barcode_labels::exportLabels(options, stock_browser::listingOf(*KAYIT_SORGULA));
    // Leaves the list on its first row, whichever row was current before the export.
    KAYIT_SORGULA->first();
    setBusy(false);
}
