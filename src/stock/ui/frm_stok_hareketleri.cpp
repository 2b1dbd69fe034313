// The stock movement browser window; see frm_stok_hareketleri.h.
#include "stock/ui/frm_stok_hareketleri.h"

#include "core/contracts/cari.h"
#include "core/contracts/fatura.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/document_editors.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/change_notice.h"
#include "platform/db/dataset.h"
#include "platform/export/export_dialog.h"
#include "platform/grid_layout.h"
#include "platform/prompt.h"
#include "platform/report/render.h"
#include "platform/report/rowsource.h"
#include "stock/movement_browser.h"
#include "stock/movement_filter.h"
#include "stock/stock_browser.h"
#include "stock/stock_picker.h"
#include "stock/stock_reports.h"
#include "stock/stock_sql.h"
#include "stock/ui/browser_parts.h"
#include "stock/ui/frm_stok_hareket_sorgula.h"
#include "stock/ui/stock_widgets.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Builds the stock movement list window and turns its search text, period and combo choices into
// one condition line of the HAREKET_SORGU statement. The inputs lead to ListeyiCalistir, which
// closes the dataset, replaces that line, opens it again and starts the totals read; the filter
// builder writes the same line by its own path. m_loading is raised while code changes the inputs,
// so that their signals do not run the list once per change. The dataset is fetched in showEvent,
// and until then ListeyiCalistir does nothing. The other commands work on the dataset's current
// row or hand its rows to reports and the export.
const QString kGridSection = QStringLiteral("HareketKayitGezgini");
const QString kDikkat = QStringLiteral("Dikkat");
const QString kNoRows = QStringLiteral("\r\nKAYIT YOK...");
const QString kNoList = QStringLiteral("\r\nListelenebilecek kayıt yok !");

WindowRegistry &reg() { return WindowRegistry::instance(); }

// The check before a link opens its editor: the id is there once.
bool foundOnce(const QVariant &id, int rows, const QString &notFound, const QString &several)
{
    // The id is tested before the row count, so callers may pass 0 rows for a null id: the user is
    // then told that the number is invalid, not that the record is missing.
    if (id.isNull() || id.toString().isEmpty()) {
        prompt::messageDlg(QStringLiteral("\r\nGeçersiz Kayıt Numarası."), prompt::DlgType::Error);
        return false;
    }
    if (rows == 0)
        prompt::messageDlg(notFound, prompt::DlgType::Warning);
    else if (rows > 1)
        prompt::messageDlg(several, prompt::DlgType::Warning);
    // Zero rows and several rows have each shown their own warning by now, so a caller that gets
    // false just returns.
    return rows == 1;
}

} // namespace

// Makes the widgets, menus and connections but reads no list: HAREKET_SORGU stays null until the
// first showEvent. The widgets must exist before chooseColumn runs at the end, since it writes to
// the column button, the pick button and the search box.
Tstok_hareketleri::Tstok_hareketleri(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stok_hareketleri"));
    setWindowTitle(QStringLiteral("Stok Hareket Gezgini"));
    setWindowFlag(Qt::Window);

    Aranan = stock_ui::searchBox(this);
    WindowKeys::escapeStartsNewSearch(Aranan, [this] { Aranan->clearEditText(); });
    AramaAlani = namedButton(this, QStringLiteral("AramaAlani"), QString());
    Sec = namedButton(this, QStringLiteral("Sec"), QStringLiteral("..."));
    chktarih = new QCheckBox(QStringLiteral("Hareket Tarihi"), this);
    chktarih->setObjectName(QStringLiteral("chktarih"));
    Baslangic = namedDateBox(this, QStringLiteral("Baslangic"), requiredDate(QStringLiteral("Başlangıç Tarihi")));
    Bitis = namedDateBox(this, QStringLiteral("Bitis"), requiredDate(QStringLiteral("Bitiş Tarihi")));
    // The rule is read back and extended, not replaced, so the required-date part given at
    // creation stays. The event filter is what lets Enter in a date box run the list.
    for (DateBox *d : {Baslangic, Bitis}) {
        DateRule rule = d->rule();
        rule.shortcutMenu = true;
        d->setRule(rule);
        d->installEventFilter(this);
    }
    Bugun = namedButton(this, QStringLiteral("Bugun"), QStringLiteral("Bugün"));
    GeriGun = namedButton(this, QStringLiteral("GeriGun"), QStringLiteral("-1 Gün"));
    IleriGun = namedButton(this, QStringLiteral("IleriGun"), QStringLiteral("+ 1 Gün"));
    const auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    drp_pt = combo("drp_pt");
    stock_ui::fillCurrencies(drp_pt, true);
    drpDepolar = combo("drpDepolar");
    drpHareket = combo("drpHareket");
    // The item data is the direction handed to the filter and the totals: -1 for both, 1 for
    // receipts, 2 for issues. The list reads the data and not the index, but stok_har_sor_lis
    // selects index 0 and counts on the -1 entry being first.
    drpHareket->addItem(QStringLiteral("<Tümü>"), -1);
    drpHareket->addItem(QStringLiteral("Girişler"), 1);
    drpHareket->addItem(QStringLiteral("Çıkışlar"), 2);

    DBGrid1 = stock_ui::browserGrid(this);
    DBGrid1->installEventFilter(this);
    const auto status = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    };
    KayitSayisi = status("KayitSayisi");
    GirisToplami = status("GirisToplami");
    CikisToplami = status("CikisToplami");
    Bakiye = status("Bakiye");

    SorguSecenekleri = namedButton(this, QStringLiteral("SorguSecenekleri"), QStringLiteral("Sorgu Seçenekleri"));
    YeniSorguBtn = namedButton(this, QStringLiteral("YeniSorgu"), QStringLiteral("Yeni Sorgu"));
    RaporlarBtn = namedButton(this, QStringLiteral("Raporlar"), QStringLiteral("Raporlar"));
    KaydiGosterBtn = namedButton(this, QStringLiteral("KaydiGoster"), QStringLiteral("Kaydı Göster"));
    KaydiGosterBtn->setToolTip(QStringLiteral("F3: Hareket Detayları"));
    const stock_ui::RecordButtons records = stock_ui::recordButtons(this, [this](int step) { Navigate(step); });
    Ilk = records.first;
    Onceki = records.prior;
    Sonraki = records.next;
    Son = records.last;
    Cikis = namedButton(this, QStringLiteral("Cikis"), QStringLiteral("Çıkış"));

    // The search menu: the columns (tag in the data, column in the hint),
    // the builder, the live search and the match modes.
    AramaMenu = new QMenu(this);
    Sutunlar = new QActionGroup(this);
    for (const movement_browser::SearchColumn &c : movement_browser::searchColumns()) {
        QAction *a = AramaMenu->addAction(c.caption);
        a->setCheckable(true);
        a->setData(c.tag);
        a->setToolTip(c.column);
        Sutunlar->addAction(a);
    }
    // The group reports triggered for a user's choice and not for setChecked, so chooseColumn can
    // check the action itself without being called again.
    connect(Sutunlar, &QActionGroup::triggered, this, [this](QAction *a) { chooseColumn(a->data().toInt()); });
    AramaMenu->addSeparator();
    AramaMenu->addAction(QStringLiteral("Gelişmiş Sorgu Sihirbazı"), this, [this] { SorguSihirbazi(true); });
    SihirbazDuzelt = AramaMenu->addAction(QStringLiteral("Sorgu Sihirbazı (Düzelt)"), this, [this] { SorguSihirbazi(false); });
    EsAnli = AramaMenu->addAction(QStringLiteral("Eş anlı sorgulama kullan"));
    EsAnli->setCheckable(true);
    // Written as soon as the user switches it. Because triggered is used and not toggled, the
    // setChecked in readSectionOptions does not write the setting back.
    connect(EsAnli, &QAction::triggered, this, [](bool on) { movement_browser::writeLive(on); });
    QMenu *olcut = AramaMenu->addMenu(QStringLiteral("Ölçüt"));
    Olcut = new QActionGroup(this);
    const QString modes[] = {QStringLiteral("İçerisinde Arama Yap"), QStringLiteral("İle Başlayanlar"),
                             QStringLiteral("Eşittir")};
    // The mode number is stored from 1 while the captions are indexed from 0, so "İle Başlayanlar"
    // is modes[1] with data 2. ListeyiCalistir sends 0 when no mode is checked, which is why 0 is
    // not given to an action.
    for (int m = 1; m <= 3; ++m) {
        QAction *a = olcut->addAction(modes[m - 1]);
        a->setCheckable(true);
        a->setData(m);
        Olcut->addAction(a);
    }
    connect(Olcut, &QActionGroup::triggered, this, [](QAction *a) { movement_browser::writeMatch(a->data().toInt()); });

    GridMenu = new QMenu(this);
    GridMenu->addAction(QStringLiteral("Kaydı Göster"), this, &Tstok_hareketleri::KaydiGoster);
    FaturaDetay = GridMenu->addAction(QStringLiteral("Fatura Detayarı"), this, &Tstok_hareketleri::FaturaDetayari);
    GridMenu->addAction(QStringLiteral("Stok Kart Detayları"), this, &Tstok_hareketleri::StokKartDetaylari);
    GridMenu->addAction(QStringLiteral("Stok Cinsine Alanına Göre Filtrele"), this,
                        [this] { FiltreleAlan(2, QStringLiteral("CINSI")); });
    GridMenu->addAction(QStringLiteral("Satıcı/Müşteri Alanına Göre Filtrele"), this,
                        [this] { FiltreleAlan(4, QStringLiteral("ISLEMYAPILAN")); });

    using stock_reports::MovementReport;
    RaporMenu = new QMenu(this);
    const std::pair<const char *, MovementReport> reports[] = {
        {"Stok Listesi 1", MovementReport::List1},
        {"Stok Listesi 2", MovementReport::List2},
        {"Stok Listesi 1 (Giriş/Çıkış)", MovementReport::InOut},
        {"Stok Listesi 2 (Fiyat Listesi)", MovementReport::Prices},
        {"Stok Cinsine Göre Gruplu Rapor", MovementReport::ByCard},
        {"Satıcı/Alıcı Bilgisine Göre Gruplu Rapor", MovementReport::ByCounterparty},
        {"Detaylı Rapor", MovementReport::Detailed}};
    // The structured binding is copied into the lambda through kind, so each menu item keeps its
    // own report after the local array is gone.
    for (const auto &[caption, kind] : reports)
        RaporMenu->addAction(QString::fromUtf8(caption), this, [this, kind] { Rapor(kind); });
    RaporMenu->addSeparator();
    RaporMenu->addAction(QStringLiteral("Export ( Excel, Word, HTML,..)"), this, &Tstok_hareketleri::ExportList);

    auto *tools = new QHBoxLayout;
    for (QPushButton *b : {SorguSecenekleri, YeniSorguBtn, RaporlarBtn, KaydiGosterBtn, Ilk, Onceki, Sonraki, Son})
        tools->addWidget(b);
    tools->addStretch();
    tools->addWidget(Cikis);
    auto *filters = new QGridLayout;
    filters->addWidget(AramaAlani, 0, 0, 1, 2);
    filters->addWidget(Aranan, 1, 0);
    filters->addWidget(Sec, 1, 1);
    filters->addWidget(chktarih, 0, 2);
    auto *dates = new QHBoxLayout;
    dates->addWidget(Baslangic);
    dates->addWidget(Bitis);
    dates->addWidget(Bugun);
    dates->addWidget(GeriGun);
    dates->addWidget(IleriGun);
    filters->addLayout(dates, 1, 2);
    const std::pair<const char *, QComboBox *> combos[] = {
        {"P. Türü :", drp_pt}, {"Depo :", drpDepolar}, {"Hareket Türü :", drpHareket}};
    int column = 3;
    for (const auto &[caption, c] : combos) {
        filters->addWidget(new QLabel(QString::fromUtf8(caption), this), 0, column);
        filters->addWidget(c, 1, column++);
    }
    auto *statusLine = new QHBoxLayout;
    for (QLabel *l : {KayitSayisi, GirisToplami, CikisToplami, Bakiye})
        statusLine->addWidget(l, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(filters);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(statusLine);

    // The options button and the column button drop the same menu, so a change to AramaMenu shows
    // in both places.
    stock_ui::dropsMenu(SorguSecenekleri, AramaMenu);
    stock_ui::dropsMenu(AramaAlani, AramaMenu);
    stock_ui::dropsMenu(RaporlarBtn, RaporMenu);
    connect(YeniSorguBtn, &QPushButton::clicked, this, &Tstok_hareketleri::YeniSorgu);
    connect(KaydiGosterBtn, &QPushButton::clicked, this, &Tstok_hareketleri::KaydiGoster);
    connect(Sec, &QPushButton::clicked, this, &Tstok_hareketleri::pickValue);
    connect(Cikis, &QPushButton::clicked, this, &QWidget::close);
    connect(DBGrid1, &QTableView::doubleClicked, this, &Tstok_hareketleri::KaydiGoster);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const QString module = HAREKET_SORGU && HAREKET_SORGU->isOpen()
                                   ? HAREKET_SORGU->value(QStringLiteral("MODUL")).toString().trimmed()
                                   : QString();
        // The invoice item appears only for a row whose module is IFAT or NFAT and whose MODUL_ID
        // is filled. A non-empty module already proves that the dataset exists and is open, so the
        // second half may use HAREKET_SORGU without testing it again.
        FaturaDetay->setVisible((module == QLatin1String("IFAT") || module == QLatin1String("NFAT"))
                                && !HAREKET_SORGU->value(QStringLiteral("MODUL_ID")).toString().isEmpty());
        GridMenu->popup(DBGrid1->viewport()->mapToGlobal(at));
    });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &Tstok_hareketleri::sortBy);
    // Shared by the filter controls below. The guard keeps a batch of changes made in code from
    // reading the list after each one; the code that raised m_loading runs the list itself when it
    // is done.
    const auto run = [this] {
        if (!m_loading)
            ListeyiCalistir();
    };
    for (QComboBox *c : {drp_pt, drpDepolar, drpHareket})
        connect(c, &QComboBox::currentIndexChanged, this, run);
    connect(chktarih, &QCheckBox::toggled, this, [this, run] {
        // Not held back by m_loading: the date controls must follow the box even when code sets
        // it, as showEvent does for the setting that opens the list on today.
        showDateControls();
        run();
    });
    // A date runs the list once it is taken: Enter, or a shortcut.
    for (DateBox *d : {Baslangic, Bitis})
        connect(d, &DateBox::valueChanged, this, [this, d, run] {
            // While the box has the focus, Enter goes through eventFilter, which accepts the date
            // and runs the list. Running here as well would read the list twice for one entry.
            if (!d->hasFocus())
                run();
        });
    // Moves both ends by the same number of days, so the length of the period stays: 1 to 31 March
    // with -1 becomes the last day of February to 30 March. Zero is the special case that puts
    // both ends on today. m_loading covers the two setDate calls, so the list runs once for the
    // finished period and not also for a half-moved one.
    const auto moveDays = [this, run](int days) {
        m_loading = true;
        if (days == 0) {
            Baslangic->setDate(Clock::today());
            Bitis->setDate(Clock::today());
        } else {
            Baslangic->setDate(Baslangic->date().addDays(days));
            Bitis->setDate(Bitis->date().addDays(days));
        }
        m_loading = false;
        run();
    };
    connect(Bugun, &QPushButton::clicked, this, [moveDays] { moveDays(0); });
    connect(GeriGun, &QPushButton::clicked, this, [moveDays] { moveDays(-1); });
    connect(IleriGun, &QPushButton::clicked, this, [moveDays] { moveDays(1); });
    connect(Aranan, &QComboBox::editTextChanged, this, [this] {
        // Code that fills the search box raises this signal too, so m_loading is tested before the
        // live search setting. Without it a picked value would run the list twice, here and in
        // pickValue.
        if (!m_loading && EsAnli->isChecked())
            ListeyiCalistir();
    });
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, &Tstok_hareketleri::KaydiGoster);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [this] { SorguSihirbazi(true); });
    // Movements and cards written elsewhere: the list, its count and totals read again.
    connect(&db::changeNotifier(), &db::ChangeNotifier::committed, this, [this](const db::Changes &c) {
        // A hidden window skips the work, as the next showEvent runs the list afresh. Commits that
        // touch neither of the two tables are passed over.
        if (isVisible() && HAREKET_SORGU && HAREKET_SORGU->isOpen()
            && (c.wrote(QStringLiteral("stokhareketi")) || c.wrote(QStringLiteral("anastokgirisi")))) {
            HAREKET_SORGU->refresh();
            // Uses the direction of the last totals and not the combo's present value, because a
            // list made by the filter builder was totalled with -1 whatever the combo shows.
            showTotals(m_direction);
        }
    });
    new WindowKeys(this, F12Key::Closes, EnterKey::NextControl);
    TypedWork::declare(this, HoldsNoTypedWork{"a list's filters"});
    // The tool and filter rows sit on the window's own background.
    new WindowDrag(this, {this, KayitSayisi, GirisToplami, CikisToplami, Bakiye});
    resize(1100, 640);

    // chooseColumn would otherwise end by running the list. Column 2 is also the one YeniSorgu
    // returns to and the one currentTag falls back on.
    m_loading = true;
    chooseColumn(2);
    m_loading = false;
    declareRights(this, {{"Raporlar", &Rights_yeni_stok_hareketi, &ModuleRights::Repx}});
}

int Tstok_hareketleri::currentTag() const
{
    // With no column checked the answer is 2, the column a new query starts on.
    return Sutunlar->checkedAction() ? Sutunlar->checkedAction()->data().toInt() : 2;
}

// Puts the stored options into the controls and returns them, so that showEvent can also set the
// match mode. The controls raise their change signals here, so both callers hold m_loading while
// it runs.
movement_browser::Options Tstok_hareketleri::readSectionOptions()
{
    const movement_browser::Options o = movement_browser::readOptions(settings().number(u"drp_pt"));
    EsAnli->setChecked(o.live);
    chktarih->setChecked(o.dated);
    // A stored index can be out of range when the list of currencies has changed: with 3 entries,
    // a stored 5 or -1 selects entry 0.
    drp_pt->setCurrentIndex(o.currencyIndex >= 0 && o.currencyIndex < drp_pt->count() ? o.currencyIndex : 0);
    fillWarehouses(o.warehouseIndex);
    return o;
}

void Tstok_hareketleri::showDateControls()
{
    // Sets the state outright from the box instead of flipping it, so it can be called at any time
    // and any number of times.
    const bool dated = chktarih->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{Baslangic, Bitis, Bugun, GeriGun, IleriGun}) {
        w->setEnabled(dated);
        w->setVisible(dated);
    }
}

void Tstok_hareketleri::fillWarehouses(int index)
{
    stock_ui::fillWarehouses(drpDepolar, true);
    // Filling comes first because the range test needs the new count. A warehouse index that no
    // longer exists falls back to the first entry.
    drpDepolar->setCurrentIndex(index >= 0 && index < drpDepolar->count() ? index : 0);
}

void Tstok_hareketleri::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The assignment inside the condition fetches the dataset and tests it in one step. Once it is
    // set, later shows skip this block, so the grid is bound and modelReset connected a single
    // time.
    if (!HAREKET_SORGU && DATA_TABLOLAR && (HAREKET_SORGU = DATA_TABLOLAR->ds(QStringLiteral("HAREKET_SORGU")))) {
        bindGrid(DBGrid1, HAREKET_SORGU);
        // Ids and keys stay hidden; the columns take their default order
        // unless the user has moved them.
        const auto arrange = [this] {
            static const char *const order[] = {"GIREN", "CIKAN", "BIRIMI", "STOK_KODU", "CINSI", "TARIHI",
                                                "ISLEMYAPILAN", "ACIKLAMA1", "EVRAKNO", "FIYAT", "TUTAR", "KDV",
                                                "ISKONTO", "OZELNO", "GRUBU", "GRUPADI", "ISK_TUT", "KDV_TUT",
                                                "MODUL", "PTVAL"};
            QHeaderView *h = DBGrid1->horizontalHeader();
            if (h->sectionsMoved())
                return;
            // The target position moves on only for fields the dataset has, so a missing one
            // leaves no gap. visualIndex is asked again for each field because earlier moves shift
            // the rest: with CIKAN at 3 and GIREN at 7, GIREN goes to 0, which pushes CIKAN to 4,
            // and CIKAN then moves from 4 to 1.
            int to = 0;
            for (const char *f : order) {
                const int at = HAREKET_SORGU->fieldIndex(QLatin1String(f));
                if (at >= 0)
                    h->moveSection(h->visualIndex(at), to++);
            }
        };
        connect(HAREKET_SORGU, &QAbstractItemModel::modelReset, DBGrid1, arrange);
    }
    // Held until the period, the stored options and the today setting are in place, so the list is
    // read once with the final filter.
    m_loading = true;
    Baslangic->setDate(QDate(Clock::today().year(), Clock::today().month(), 1));
    Bitis->setDate(Clock::today());
    applyGridSettings(DBGrid1);
    const movement_browser::Options o = readSectionOptions();
    for (QAction *a : Olcut->actions())
        a->setChecked(a->data().toInt() == o.match);
    // Called directly because setChecked raises toggled only on a change: when the stored option
    // equals the box's present state, nothing else would bring the date controls into line.
    showDateControls();
    // The edit item has no use until the builder has been opened with a fresh form, so each show
    // hides it and SorguSihirbazi(true) brings it back.
    SihirbazDuzelt->setVisible(false);
    DBGrid1->setEnabled(true);
    // Comes after the stored options so that it overrides them: the date box is checked and the
    // period becomes the single day today, in place of the month so far.
    if (settings().flag(u"bugune_git")) {
        chktarih->setChecked(true);
        Baslangic->setDate(Clock::today());
        Bitis->setDate(Clock::today());
    }
    m_loading = false;
    ListeyiCalistir();
    // The saved layout is loaded after the list has run, so it goes over the default column order
    // and not under it.
    if (HAREKET_SORGU)
        gridLayouts().load(DBGrid1, kGridSection);
    Aranan->setFocus();
}

void Tstok_hareketleri::closeEvent(QCloseEvent *event)
{
    // The match mode is not among these because its menu writes it at the moment of choice. The
    // options are written before closeList, which gets the same section name that showEvent loads
    // the layout from.
    movement_browser::writeOptions({.live = EsAnli->isChecked(),
                                    .dated = chktarih->isChecked(),
                                    .currencyIndex = drp_pt->currentIndex(),
                                    .warehouseIndex = drpDepolar->currentIndex()});
    stock_ui::closeList(HAREKET_SORGU, DBGrid1, kGridSection);
    QWidget::closeEvent(event);
}

// Returning true ends the key here; other keys go on to the base class. Enter therefore does one
// thing per control: it runs the list from the search box and opens the record from the grid.
bool Tstok_hareketleri::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Both the combo and its inner line edit are tested, since key events of an editable combo can
    // arrive at either one.
    if (watched == Aranan || watched == Aranan->lineEdit()) {
        // Must stand before the plain Enter test, which would also match Ctrl+Enter and run the
        // list instead of opening the record.
        if (enter && (key->modifiers() & Qt::ControlModifier)) {
            KaydiGoster();
            return true;
        }
        if (enter) {
            ListeyiCalistir();
            return true;
        }
        if (stock_ui::arrowStepsList(key, HAREKET_SORGU))
            return true;
    } else if (enter && watched == DBGrid1) {
        KaydiGoster();
        return true;
    } else if (enter && (watched == Baslangic || watched == Bitis)) {
        // The date is taken, then the list runs with it.
        if (static_cast<DateBox *>(watched)->accept())
            ListeyiCalistir();
    }
    return QWidget::eventFilter(watched, event);
}

// Makes a column the current one by checking its menu action, naming it on the button and clearing
// the old search text. The list runs at the end only if the caller has not raised m_loading;
// callers that go on to set a text raise it and run the list themselves.
void Tstok_hareketleri::chooseColumn(int tag)
{
    const movement_browser::SearchColumn &c = movement_browser::searchColumnByTag(tag);
    for (QAction *a : Sutunlar->actions())
        if (a->data().toInt() == c.tag)
            a->setChecked(true);
    AramaAlani->setText(QStringLiteral("Aranan Bilgi [") + c.caption + QStringLiteral("]"));
    // The tooltip is more than a hint: ListeyiCalistir takes the column to search from it, so
    // changing it changes the query.
    AramaAlani->setToolTip(c.column);
    // The limit matches pickValue, which has a picker for tags 1 to 4 and returns without doing
    // anything for others.
    Sec->setVisible(c.tag <= 4);
    // The old value is put back rather than false, so that a caller which had raised the flag
    // still has it raised afterwards and the run below stays held back.
    const bool was = m_loading;
    m_loading = true;
    Aranan->clearEditText();
    m_loading = was;
    Aranan->setFocus();
    if (!m_loading)
        ListeyiCalistir();
}

// Collects the filter from the controls, rewrites the condition and reads the list again. It does
// nothing before the first show, when there is no dataset, or while m_loading is set.
void Tstok_hareketleri::ListeyiCalistir()
{
    if (!HAREKET_SORGU || m_loading)
        return;
    movement_browser::Filter f;
    f.column = AramaAlani->toolTip();
    f.text = Aranan->currentText();
    f.match = Olcut->checkedAction() ? Olcut->checkedAction()->data().toInt() : 0;
    f.dated = chktarih->isChecked();
    f.start = Baslangic->date();
    f.end = Bitis->date();
    f.currency = stock_ui::chosenValue(drp_pt);
    f.warehouse = stock_ui::chosenValue(drpDepolar);
    f.direction = stock_ui::chosenValue(drpHareket);
    HAREKET_SORGU->close();
    HAREKET_SORGU->setSqlLine(8, movement_browser::whereLine(f));
    HAREKET_SORGU->open();
    // The result of open() is not needed here: showTotals looks at isOpen() and shows zero totals
    // when the list did not open.
    showTotals(f.direction);
}

// The first page shows at once; the count and totals follow when read.
void Tstok_hareketleri::showTotals(int direction)
{
    // Remembered for the refresh after a commit, which has to total the same direction again.
    m_direction = direction;
    const auto show = [this](const std::optional<movement_browser::Totals> &t) {
        const QStringList texts = movement_browser::statusTexts(t);
        KayitSayisi->setText(texts.at(0));
        GirisToplami->setText(texts.at(1));
        CikisToplami->setText(texts.at(2));
        Bakiye->setText(texts.at(3));
    };
    if (!HAREKET_SORGU->isOpen()) {
        // A read still running belongs to the former list. It is cancelled before the zeros are
        // shown, so that its answer does not overwrite them.
        m_totals.cancel();
        show(movement_browser::Totals{});
        return;
    }
    // An empty optional stands for totals not yet known and gives the labels their waiting texts.
    // A read that ends without a result shows default totals, so the labels do not stay in the
    // waiting state.
    show(std::nullopt);
    m_totals.start(movement_browser::totalsRead(*HAREKET_SORGU, direction),
                   [show](const std::optional<movement_browser::Totals> &t) {
                       show(t.value_or(movement_browser::Totals{}));
                   });
}

// Goes back to column 2, an empty search, the current month up to today and the stored options,
// then runs the list once. The chooseColumn call inside finds m_loading raised and leaves it
// raised.
void Tstok_hareketleri::YeniSorgu()
{
    m_loading = true;
    Aranan->clearEditText();
    chooseColumn(2);
    Baslangic->setDate(QDate(Clock::today().year(), Clock::today().month(), 1));
    Bitis->setDate(Clock::today());
    readSectionOptions();
    showDateControls();
    m_loading = false;
    Aranan->setFocus();
    ListeyiCalistir();
}

// Shows the movements of one stock number: the column is tag 1, the period is off and the
// warehouse and direction are back on their first entries. Before the first show there is no
// dataset, and the run at the end returns at once.
void Tstok_hareketleri::stok_har_sor_lis(const QString &_stokn)
{
    m_loading = true;
    chooseColumn(1);
    // Replaces just the caption that chooseColumn gave the button. Its tooltip still holds the
    // column of tag 1, and that is what the query uses.
    AramaAlani->setText(QStringLiteral("Aranan Bilgi [ Stok No ]"));
    Aranan->setEditText(_stokn);
    chktarih->setChecked(false);
    drp_pt->setCurrentIndex(settings().number(u"drp_pt"));
    // The warehouses are otherwise filled in when the window is shown, so a call made before that
    // finds the box empty.
    if (drpDepolar->count() == 0)
        fillWarehouses(0);
    drpDepolar->setCurrentIndex(0);
    drpHareket->setCurrentIndex(0);
    m_loading = false;
    ListeyiCalistir();
}

void Tstok_hareketleri::sortBy(int column)
{
    // The header reports the logical section, which does not change when the user moves columns,
    // so it serves directly as an index into the field names.
    if (!HAREKET_SORGU || !HAREKET_SORGU->isOpen() || column < 0 || column >= HAREKET_SORGU->fieldNames().size())
        return;
    // The condition line is left alone, so the same rows come back in another order and the totals
    // need no new read.
    HAREKET_SORGU->close();
    HAREKET_SORGU->setOrderBy(movement_browser::titleOrder(HAREKET_SORGU->fieldNames().at(column)));
    HAREKET_SORGU->open();
}

// Fills the search box from the picker that belongs to the current column: the card picker for
// tags 1 and 2, the groups for 3, the customer finder for 4. Leaving a picker without a choice
// returns early, and the search text and the list stay as they were.
void Tstok_hareketleri::pickValue()
{
    const int tag = currentTag();
    QString picked;
    if (tag == 1 || tag == 2) {
        const std::optional<TStokValue> card = stock_ui::pickCard();
        if (!card)
            return;
        picked = tag == 1 ? card->STOK_KODU : card->CINSI;
    } else if (tag == 3) {
        const std::optional<QString> groups = stock_ui::chooseGroups();
        if (!groups)
            return;
        picked = *groups;
    } else if (tag == 4) {
        auto *finder = reg().onDemand(keys::Thizli_cari_bul);
        if (!finder)
            return;
        // The finder keeps its members between uses, so scID is set to -1 first. If it is still -1
        // after the modal run nothing was chosen, and the earlier pick is not taken by mistake.
        finder->scID = -1;
        reg().runKeptModal(WindowRegistry::widgetOf(finder));
        if (finder->scID == -1)
            return;
        picked = finder->scCU;
    } else {
        return;
    }
    // With live search on, setEditText would run the list by itself; the flag leaves the single
    // run below.
    m_loading = true;
    Aranan->setEditText(picked);
    m_loading = false;
    ListeyiCalistir();
}

// Tells the user when there is no row to work on, so callers return without a message of their
// own. After true, the dataset is there, open and not empty.
bool Tstok_hareketleri::hasRows()
{
    if (HAREKET_SORGU && HAREKET_SORGU->isOpen() && !HAREKET_SORGU->isEmpty())
        return true;
    prompt::messageDlg(kNoRows, prompt::DlgType::Warning);
    return false;
}

// Takes the movement editor to the current row; callers make sure there is one. A hidden editor is
// opened on the record, a visible one on the same record stays, and a visible one on another
// record is moved. warnSame silences two messages, that of the refused switch and that of the
// record already shown; the ones from foundOnce appear either way.
void Tstok_hareketleri::openMovement(bool warnSame)
{
    auto *editor = reg().onDemand(keys::Tyeni_stok_hareketi);
    if (!editor)
        return;
    QWidget *w = WindowRegistry::widgetOf(editor);
    const QVariant id = HAREKET_SORGU->value(QStringLiteral("HARID"));
    // HModif_() has to be true for a visible editor to be moved; on false the message speaks of
    // unsaved changes and the editor keeps its record. A hidden editor is not asked.
    if (w->isVisible() && !editor->HModif_()) {
        if (warnSame)
            prompt::messageDlg(QStringLiteral("\r\nStok Hareket kaydına geçişi yapılamadı.\r\n\r\nStok Hareket formu açık ve "
                                              "stok hareket kaydında değişilikler yapılmış.\r\n\r\nGeçiş öncesinde stok "
                                              "hareket bilgilerini kaydetmeniz gerekiyor."),
                               prompt::DlgType::Warning);
        return;
    }
    // A null id is not counted in the database; foundOnce reports it as invalid before it looks at
    // the 0.
    if (!foundOnce(id, id.isNull() ? 0 : movement_browser::movementsWithId(id.toInt()),
                   QStringLiteral("\r\nStok Hareket kaydı bulunamadı..."),
                   QStringLiteral("\r\nBirden fazla Stok Hareket kaydı bulundu...")))
        return;
    if (!w->isVisible()) {
        // The edit state and the record id are set before show(), so the editor already has both
        // when it appears.
        editor->RECSTATUS = EDIT__;
        editor->HCRD.REFID = id.toInt();
        w->show();
        w->raise();
    } else if (editor->HCRD.REFID == id.toInt()) {
        if (warnSame)
            prompt::messageDlg(QStringLiteral("\r\nGeçiş yapmaya çalıştığınız Stok hareketi şuan zaten aktif."),
                               prompt::DlgType::Warning);
    } else {
        editor->GooHRecord__(id.toInt());
    }
}

void Tstok_hareketleri::KaydiGoster()
{
    if (!hasRows())
        return;
    openMovement(true);
}

// Moves the list's current row and takes an already visible editor along. A hidden editor is not
// opened by moving through the list.
void Tstok_hareketleri::Navigate(int step)
{
    if (!HAREKET_SORGU || !HAREKET_SORGU->isOpen())
        return;
    stock_ui::stepList(*HAREKET_SORGU, step);
    // The editor follows only while it holds nothing unsaved.
    auto *editor = reg().kept(keys::Tyeni_stok_hareketi);
    // Applies the same HModif_() test as openMovement, so its refusal is not reached from here. An
    // empty list has no row to take an id from and is passed over too.
    if (editor && WindowRegistry::widgetOf(editor)->isVisible() && editor->HModif_() && !HAREKET_SORGU->isEmpty())
        openMovement(false);
}

void Tstok_hareketleri::StokKartDetaylari()
{
    // A closed list and an open but empty one give different messages: this one is for the closed
    // list, and hasRows speaks for the empty one.
    if (!HAREKET_SORGU || !HAREKET_SORGU->isOpen()) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nGösterilebilecek kayıt yok !"), prompt::Icon::Warning);
        return;
    }
    if (!hasRows())
        return;
    const QVariant id = HAREKET_SORGU->value(QStringLiteral("STOK_ID"));
    stock_ui::showCardInEditor(id, true, [&id] {
        return foundOnce(id, id.isNull() ? 0 : stock_browser::cardsWithId(id.toInt()),
                         QStringLiteral("\r\nStok kaydı bulunamadı..."),
                         QStringLiteral("\r\nBirden fazla Stok kaydı bulundu..."));
    });
}

void Tstok_hareketleri::FaturaDetayari()
{
    // The right is tested first, so a user without it gets that answer whatever row is selected.
    if (!Rights_fatura.Enterx) {
        stock_ui::rightsRefused();
        return;
    }
    if (!hasRows())
        return;
    const QString module = HAREKET_SORGU->value(QStringLiteral("MODUL")).toString().trimmed();
    // Rows of other modules have no invoice behind them as far as this command goes, and it ends
    // without a message. The context menu hides the item for them by the same two names.
    if (module != QLatin1String("IFAT") && module != QLatin1String("NFAT"))
        return;
    const qint32 chid = HAREKET_SORGU->value(QStringLiteral("MODUL_ID")).toInt();
    // The one editor the main window uses too, never a second instance.
    auto *editor = document_editors::forUse(keys::Tcari_fatura_detay);
    if (!editor)
        return;
    // Anything but exactly one invoice stops here, so no match and several matches give the same
    // message and the editor is not moved.
    if (movement_browser::invoicesWithId(chid) != 1) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nFatura kaydı bulunamadı !"), prompt::Icon::Warning);
        return;
    }
    document_editors::openSaved(editor, chid);
}

// Searches the given column for the value in the current row: on a row whose CINSI is X, tag 2
// with field CINSI lists the movements matching X. The match mode, period and combo choices still
// apply.
void Tstok_hareketleri::FiltreleAlan(int tag, const QString &field)
{
    if (!hasRows())
        return;
    // Read before the list runs again, because ListeyiCalistir closes the dataset and the current
    // row goes with it.
    const QString value = HAREKET_SORGU->value(field).toString();
    m_loading = true;
    chooseColumn(tag);
    Aranan->setEditText(value);
    m_loading = false;
    ListeyiCalistir();
}

// Runs the filter builder and applies what it returns. With reset it starts from an empty form
// over the movement fields; without it the builder opens with what it held last time.
void Tstok_hareketleri::SorguSihirbazi(bool reset)
{
    auto *builder = qobject_cast<Tstok_hareket_sorgula *>(reg().autoCreated(keys::Tstok_hareket_sorgula.name()));
    if (!builder || !HAREKET_SORGU)
        return;
    if (reset) {
        builder->reset(movement_filter::fieldCaptions(), movement_filter::fieldColumns());
        builder->setWindowTitle(QStringLiteral("Stok Hareketi Filtreleme Sistemi"));
        builder->table_name_x = QStringLiteral("stokhareketi");
        SihirbazDuzelt->setVisible(true);
    }
    reg().runKeptModal(builder);
    // Without fdrm set the user's visit changes nothing: the list is still open and its statement
    // untouched.
    if (!builder->fdrm)
        return;
    HAREKET_SORGU->close();
    // An empty condition or order leaves that part of the statement as it was, so a builder result
    // with just an order sorts the rows already filtered.
    if (!builder->_SQL_WHERE_.isEmpty())
        HAREKET_SORGU->setSqlLine(8, movement_browser::builderWhere(builder->_SQL_WHERE_));
    if (!builder->_ORDER_BY_.isEmpty())
        HAREKET_SORGU->setOrderBy(builder->_ORDER_BY_);
    // A condition the engine refuses is told once, with the statement as
    // it stood, after the list is back to a new query.
    const QString tried = HAREKET_SORGU->statement();
    const QString fault = movement_browser::statementFault(*HAREKET_SORGU);
    // A statement with a reported fault is not opened at all. If it has no fault text but still
    // fails to open, the list goes back to a new query without an error message.
    if (!fault.isEmpty() || !HAREKET_SORGU->open()) {
        YeniSorgu();
        if (!fault.isEmpty())
            prompt::showError(QStringLiteral("StokHareketFiltrele"), fault + QStringLiteral("\r\r\n") + tried);
        return;
    }
    // The count and totals follow the builder's condition.
    showTotals(-1);
}

void Tstok_hareketleri::Rapor(stock_reports::MovementReport kind)
{
    using stock_reports::MovementReport;
    // Tested here as well as being declared for the button, so a call that does not come through
    // the button is held to the same right.
    if (!Rights_yeni_stok_hareketi.Repx)
        return;
    if (!HAREKET_SORGU || !HAREKET_SORGU->isOpen()) {
        prompt::messageBox(kDikkat, kNoList, prompt::Icon::Warning);
        return;
    }
    // The two grouped reports read their own datasets, HARRAP1 by card and HARRAP2 by
    // counterparty. They are given the list's present condition, so they cover the same movements
    // as the list, including one made by the builder.
    if (kind == MovementReport::ByCard || kind == MovementReport::ByCounterparty) {
        const bool byParty = kind == MovementReport::ByCounterparty;
        db::Dataset *grouped = DATA_TABLOLAR->ds(byParty ? QStringLiteral("HARRAP2") : QStringLiteral("HARRAP1"));
        if (!grouped
            || !movement_browser::openGroupedReport(*grouped, byParty, movement_browser::listWhere(*HAREKET_SORGU)))
            return;
        // The row count and the row source are both taken while the dataset is open; the close has
        // to come after them and is done before the preview starts.
        const int rows = grouped->countRows();
        report::SqlRowSource source(stock::rowsOf(*grouped));
        grouped->close();
        report::preview(stock_reports::movementReport(kind, source, rows), this);
        return;
    }
    const int rows = HAREKET_SORGU->count();
    report::SqlRowSource source(stock::rowsOf(*HAREKET_SORGU));
    // These reports take their rows from the dataset the grid is bound to, so the grid is hidden
    // for the length of the preview. A return added between hide() and show() would leave the
    // window without its list.
    DBGrid1->hide();
    report::preview(stock_reports::movementReport(kind, source, rows), this);
    DBGrid1->show();
}

void Tstok_hareketleri::ExportList()
{
    // Uses the report right, not one of its own, and needs an open list; an open list without rows
    // is still handed on to the export.
    if (!Rights_yeni_stok_hareketi.Repx)
        return;
    if (!HAREKET_SORGU || !HAREKET_SORGU->isOpen()) {
        prompt::messageBox(kDikkat, kNoList, prompt::Icon::Warning);
        return;
    }
    stock_ui::exportList(HAREKET_SORGU, *DBGrid1);
}
