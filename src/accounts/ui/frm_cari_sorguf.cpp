// The account browser; see frm_cari_sorguf.h.
#include "accounts/ui/frm_cari_sorguf.h"

#include "accounts/account_browser.h"
#include "accounts/account_cards.h"
#include "accounts/account_layouts.h"
#include "accounts/statement_reports.h"
#include "accounts/ui/balance_panel.h"
#include "accounts/ui/card_links.h"
#include "accounts/ui/list_toolbar.h"
#include "accounts/ui/movement_grid.h"
#include "core/builtin_files.h"
#include "core/contracts/cari.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/readers.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/sqlhelpers.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/ui/main_commands.h"
#include "core/ui/typed_work.h"
#include "core/ui/typing_rules.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/db/change_notice.h"
#include "platform/db/dataset.h"
#include "platform/export/export_dialog.h"
#include "platform/inifile.h"
#include "platform/prompt.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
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
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Lets the user search the account list and start work on the row selected there. Filter controls
// flow through listele into a condition text, sss, which opens the list and is used again by the
// column-title sort, the footer totals and two of the balance reports. m_sqlDisable suspends
// listing while code changes the search controls. Most commands first check a right or the
// presence of a current row, then hand the account's RCN or CARIKODU to card_links or to another
// window. Reports end in preview, print or export by the output choice. Closing the window stores
// the sort order and columns.
const QString kGridSection = QStringLiteral("CariKayitGezgini");
const QString kSection = QStringLiteral("AYARLAR");
const QString kNoRecord = QStringLiteral("\r\nKAYIT YOK...");
const QString kNotFound = QStringLiteral("\r\nKayıt Bulunamadı !");
const QString kChooseAccount = QStringLiteral("\r\nHareket yapılacak cari seçimi yapınız!");
const QString kDikkat = QStringLiteral("Dikkat");

WindowRegistry &reg() { return WindowRegistry::instance(); }

QString settingsFile() { return AppDir + QLatin1String(Settings::kSettingsFile); }

// Titles are decoded as UTF-8 because they hold Turkish letters and the euro sign; the field names
// are plain ASCII, for which Latin-1 is enough.
MovementColumn col(const char *field, int width, const char *title)
{
    return {{QLatin1String(field), width, QString::fromUtf8(title), {}}, 0};
}

const QList<MovementColumn> kColumns = {
    col("CBAKIYE1", 10, "TL Bakiye"),     col("CBAKIYE2", 10, "€ Bakiye"),   col("CBAKIYE3", 10, "$ Bakiye"),
    col("CARIKODU", 15, "Cari Kodu"),     col("UNVANI", 30, "Ticari Ünvanı"), col("IADI_SOYADI", 30, "Yetkili"),
    col("IL", 30, "İl"),                  col("ILCE", 30, "İlçe"),           col("ADRES1", 25, "Adres1"),
    col("ADRES2", 25, "Adres2"),          col("FAKS", 15, "Faks"),           col("TEL1", 15, "Telefon - 1"),
    col("TEL2", 15, "Telefon 2"),         col("GSM", 15, "GSM"),             col("OZELKOD1", 10, "Özel Kod 1"),
    col("OZELKOD2", 10, "Özel Kod 2"),    col("KART_TRH", 10, "Kayıt Tarihi")};

// Passing the list to the item's constructor appends it, so no separate add is needed. The value
// in UserRole is what chosen() returns for the row. The item is returned so that a caller can make
// it the current one.
QListWidgetItem *addChoice(QListWidget *l, const QString &text, int value)
{
    auto *item = new QListWidgetItem(text, l);
    item->setData(Qt::UserRole, value);
    return item;
}

// Without a current row the caller's own fallback is returned: listele passes 2 for the card state
// and 0 for the group, the values behind the two "(Tümü)" entries.
int chosen(const QListWidget *l, int none)
{
    const QListWidgetItem *item = l->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : none;
}

// A label missing from the layout is ignored. That allows one loop of captions to serve layouts
// that contain different sets of labels.
void caption(report::Report &r, const QString &name, const QString &text)
{
    if (auto *l = r.elementAs<report::Label>(name))
        l->caption = text;
}

// These are parts of label names inside the layouts, such as BaslikEUR, and not the text printed.
// symbolOf supplies the visible symbol, so a changed symbol setting does not break the lookup.
const QString kSymbols[] = {QStringLiteral("TL"), QStringLiteral("EUR"), QStringLiteral("USD")};

// Numbers other than 2 and 3 fall back to TLSymbol, so 1 needs no branch of its own.
QString symbolOf(int pt)
{
    return pt == 2 ? EURSymbol : pt == 3 ? USDSymbol : TLSymbol;
}

// A report over table by the output choice; "Veri Aktar" exports every
// column of the table instead.
void outputTable(db::Dataset &table, const QString &step, report::Report &r, QWidget *parent)
{
    if (statement_reports::output() == 3) {
        dataexport::ExportDialog *dialog = GlobalDataMod->EXPORTX();
        dialog->setDataset(&table, dataexport::allColumns(table));
        dialog->execute();
        // The dialog comes from GlobalDataMod and is not destroyed here, while callers close the
        // table right after this function. Clearing the dataset keeps the dialog from holding on
        // to a table that is no longer open.
        dialog->clearDataset();
        return;
    }
    showListReport(table, step, r, parent);
}

} // namespace

Tcari_sorguf::Tcari_sorguf(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("cari_sorguf"));
    setWindowTitle(QStringLiteral("Cari Kayıt Gezgini"));
    // Fetched before the controls are built, because the grid binding and many of the handlers
    // below use it. The dataset belongs to GlobalDataMod; this window only opens and closes it.
    list = GlobalDataMod->ds(QStringLiteral("CKSOR"));

    auto *toolbar = new QToolBar(this);
    const auto menuButton = [toolbar](const QString &name, const QString &text) {
        return addMenuButton(toolbar, name, text);
    };
    const auto act = [this](QWidget *on, const QString &name, const QString &text, std::function<void()> run) {
        return addNamedAction(on, name, text, this, std::move(run));
    };
    // Actions whose keys work anywhere in the window.
    const auto keyed = [this](QMenu *menu, const char *name, const QString &text, const QKeySequence &key,
                              std::function<void()> run) {
        // windowAction ties the key to the window, so it works without the menu being open. A null
        // menu is allowed, as with F11, which has a key but no menu entry.
        QAction *a = windowAction(this, QLatin1String(name), text, key);
        if (menu)
            menu->addAction(a);
        connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };

    // The search field menu with its options.
    alanMenu = menuButton(QStringLiteral("btnSorguAlani"), QStringLiteral("Sorgu Alanı"));
    auto *fields = new QActionGroup(this);
    // alanItems gets its entries in the order of searchFields(), so one index serves both.
    // aramaAlani relies on that when it ticks the entry and reads the caption for the same number.
    for (int i = 0; i < account_browser::searchFields().size(); ++i) {
        const account_browser::SearchField &f = account_browser::searchFields()[i];
        QAction *a = alanMenu->addAction(f.caption);
        a->setCheckable(true);
        a->setToolTip(f.column);
        fields->addAction(a);
        alanItems << a;
        connect(a, &QAction::triggered, this, [this, i] { aramaAlani(i); });
    }
    // setChecked does not emit triggered, so this marks an entry without running aramaAlani. It
    // requires searchFields() to hold at least two fields.
    alanItems[1]->setChecked(true);
    alanMenu->addSeparator();
    const auto option = [this](const QString &text, const char *key) {
        QAction *a = alanMenu->addAction(text);
        a->setCheckable(true);
        // The option is written to the ini file on the user's click. triggered is not emitted by
        // setChecked, so readOptions can restore the ticks without writing them back. key may be
        // captured as a bare pointer because the callers pass string literals.
        connect(a, &QAction::triggered, this, [key](bool on) {
            IniFile(settingsFile()).writeBool(kSection, QLatin1String(key), on);
        });
        return a;
    };
    actEsanli = option(QStringLiteral("Eş anlı sorgulama kullan"), "ckgz_esanlisorgula");
    actZa = option(QStringLiteral("Z-a Sıralama"), "ckgz_za_sirala");
    actOtoBilgi = option(QStringLiteral("Otomatik Bilgi Aktarımı Yap"), "ckgz_oto_blg_akt");
    QMenu *olcut = alanMenu->addMenu(QStringLiteral("Ölçüt"));
    auto *criteria = new QActionGroup(this);
    for (const char *text : {"İçerisinde Arama Yap", "İle Başlayanlar", "Eşittir"}) {
        QAction *a = olcut->addAction(QString::fromUtf8(text));
        a->setCheckable(true);
        criteria->addAction(a);
        // Taken before the action is appended, so the three entries get 1, 2 and 3. readOptions
        // and listele use the same numbering, with the list index one lower.
        const int value = int(olcutItems.size()) + 1;
        olcutItems << a;
        connect(a, &QAction::triggered, this, [value] {
            IniFile(settingsFile()).writeInteger(kSection, QStringLiteral("cari_Gezgin_olcut"), value);
        });
    }

    act(toolbar, QStringLiteral("actSorguCalistir"), QStringLiteral("Sorgu Çalıştır"), [this] { listele(); });
    act(toolbar, QStringLiteral("actYeniSorgu"), QStringLiteral("Yeni Sorgu"), [this] { yeniSorgu(); });

    QMenu *cari = menuButton(QStringLiteral("btnCariIslemleri"), QStringLiteral("Cari İşlemleri"));
    keyed(cari, "actYeniCari", QStringLiteral("Yeni Cari Kartı"), Qt::Key_F5, [this] { yeniCariKarti(); });
    keyed(cari, "actDuzenle", QStringLiteral("Cari Kart Düzenle"), QKeySequence(Qt::CTRL | Qt::Key_F3),
                       [this] { cariKartAc(EDIT__); });
    keyed(cari, "actIncele", QStringLiteral("Cari Kart İncele"), QKeySequence(Qt::CTRL | Qt::Key_F5),
          [this] { cariKartAc(LOOK__); });
    keyed(cari, "actHareketler", QStringLiteral("Cari Kart Hareketleri"), Qt::Key_F3, [this] { cariHareketleri(); });
    act(cari, QStringLiteral("actVadeli"), QStringLiteral("Cari Vadeli Hareketler"), [this] { vadeliHareketler(); });
    act(cari, QStringLiteral("actFaturalar"), QStringLiteral("Cari Faturaları"), [this] { cariFaturalari(); });
    keyed(cari, "actBakiye", QStringLiteral("Cari Bakiye Bilgisi"), QKeySequence(Qt::CTRL | Qt::Key_F1),
          [this] { bakiyeBilgisi(); });

    QMenu *yeni = menuButton(QStringLiteral("btnYeniHareket"), QStringLiteral("Yeni Hareket"));
    // The number is handed on to card_links::newMovement as the kind: 2 for Tahsilat, 3 for Tediye
    // and 0 for the entry that leaves it open.
    act(yeni, QStringLiteral("actTahsilat"), QStringLiteral("Yeni Cari Hareketi (Tahsilat)"), [this] { yeniHareket(2); });
    act(yeni, QStringLiteral("actTediye"), QStringLiteral("Yeni Cari Hareketi (Tediye)"), [this] { yeniHareket(3); });
    keyed(yeni, "actDiger", QStringLiteral("Yeni Cari Hareketi (Diğer)"), Qt::Key_F6, [this] { yeniHareket(0); });
    keyed(yeni, "actYeniVadeli", QStringLiteral("Yeni Vadeli Cari Hareketi"), Qt::Key_F7, [this] { yeniVadeliHareket(); });

    QMenu *sms = menuButton(QStringLiteral("btnSms"), QStringLiteral("SMS"));
    act(sms, QStringLiteral("actAktifSms"), QStringLiteral("Akktif Cari Cari Kartı"), [this] { aktifCariSms(); });
    act(sms, QStringLiteral("actListeSms"), QStringLiteral("Listelenmiş Tüm Cari Kartları"), [this] { listeSms(); });

    QMenu *raporlar = menuButton(QStringLiteral("btnRaporlar"), QStringLiteral("Raporlar"));
    act(raporlar, QStringLiteral("actVeriAktar"), QStringLiteral("Veri Aktar ( MS Word, MS Excel,... )"),
        [this] { veriAktar(); });
    act(raporlar, QStringLiteral("actKartRaporu"), QStringLiteral("Aktif Cari Kartı Raporla"), [this] { kartRaporu(); });
    act(raporlar, QStringLiteral("actHareketRaporu"), QStringLiteral("Aktif Cari Kart Hareketlerini Raporla"),
        [this] { hareketRaporu(); });
    act(raporlar, QStringLiteral("actSihirbaz"), QStringLiteral("Aktif Cari Kart Rapor Sihirbazı"),
        [this] { raporSihirbazi(); });
    const char *states[] = {"Borçlu Cari Listesi", "Alacaklı Cari Listesi", "Bakiyesi Açık Cariler",
                            "Bakiyesi Kapalı Cari Listesi"};
    // The tag counts from 1 and is passed to bakiyeDurumu, while the caption array counts from 0:
    // tag 3 takes states[2] and gets the name actDurum3.
    for (qint16 tag = 1; tag <= 4; ++tag)
        act(raporlar, QStringLiteral("actDurum%1").arg(tag), QString::fromUtf8(states[tag - 1]),
            [this, tag] { bakiyeDurumu(tag); });
    act(raporlar, QStringLiteral("actBakiyeListesi"), QStringLiteral("Cari Bakiye Listesi"),
        [this] { listeRaporu(QStringLiteral("rpt_cari_ba_list")); });
    act(raporlar, QStringLiteral("actBab"), QStringLiteral("Cari Borç | Alacak | Bakiye Listesi"),
        [this] { borcAlacakBakiye(); });
    act(raporlar, QStringLiteral("actTelefon"), QStringLiteral("Cari Telefon Listesi"),
        [this] { listeRaporu(QStringLiteral("rpt_cari_tlf")); });
    act(raporlar, QStringLiteral("actAdres"), QStringLiteral("Cari Adres Listesi"),
        [this] { listeRaporu(QStringLiteral("rpt_cari_adres")); });
    raporlar->addSeparator();
    outputChoices = addOutputChoices(raporlar);

    const char *moves[] = {"İlk", "Önceki", "Sonraki", "Son"};
    // The tags 1 to 4 stand for first, previous, next and last in gezin, in the order of the
    // captions.
    for (int tag = 1; tag <= 4; ++tag)
        act(toolbar, QStringLiteral("actGezin%1").arg(tag), QString::fromUtf8(moves[tag - 1]), [this, tag] { gezin(tag); });
    addPinButton(toolbar, this);

    // The filters.
    durumlar = new QListWidget(this);
    durumlar->setObjectName(QStringLiteral("lstDurum"));
    gruplar = new QListWidget(this);
    gruplar->setObjectName(QStringLiteral("lstGruplar"));
    for (QListWidget *l : {durumlar, gruplar})
        connect(l, &QListWidget::itemClicked, this, [this] {
            listele();
            aranan->setFocus();
        });
    lblAranan = new QLabel(QStringLiteral("Aranan Bilgi [ Ünvanı ]"), this);
    lblAranan->setObjectName(QStringLiteral("lblAranan"));
    lblAranan->installEventFilter(this);
    aranan = new QComboBox(this);
    aranan->setObjectName(QStringLiteral("edtAranan"));
    aranan->setEditable(true);
    // Without this, pressing Enter would add the typed text to the drop-down list, which
    // aramaAlani fills with the values of the chosen field.
    aranan->setInsertPolicy(QComboBox::NoInsert);
    aranan->setMaxVisibleItems(20);
    // No inline completion: the text searched is the text typed.
    aranan->setCompleter(nullptr);
    // The combo box hands its keys to its line edit directly, past any
    // filter there: the search keys and the refused characters are taken
    // here.
    aranan->installEventFilter(this);
    WindowKeys::keepEnterIn(aranan, "a search box: Enter lists");
    WindowKeys::escapeStartsNewSearch(aranan, [this] { yeniSorgu(); });
    // With the live search option on, each change of the text lists again. Changes made by code
    // arrive here as well, so they are wrapped in m_sqlDisable.
    connect(aranan, &QComboBox::editTextChanged, this, [this] {
        if (actEsanli->isChecked() && !m_sqlDisable)
            listele();
    });
    favoriler = new QCheckBox(QStringLiteral("&Sık Kullanılan Cariler"), this);
    favoriler->setObjectName(QStringLiteral("chkFavoriler"));
    favoriler->setToolTip(QStringLiteral("F11: Sık Kullanılan Cariler"));
    connect(favoriler, &QCheckBox::toggled, this, [this] {
        if (!m_sqlDisable)
            listele();
    });
    // Toggling the box instead of calling listele keeps the tick and the list in step; the toggled
    // handler above does the query.
    keyed(nullptr, "actF11", favoriler->text(), Qt::Key_F11, [this] { favoriler->toggle(); });
    auto *search = new QHBoxLayout;
    search->addWidget(aranan, 1);
    search->addWidget(favoriler);
    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("Kart Durumları :"), this), 0, 0);
    filters->addWidget(new QLabel(QStringLiteral("Cari Grupları :"), this), 0, 1);
    filters->addWidget(lblAranan, 0, 2);
    filters->addWidget(durumlar, 1, 0);
    filters->addWidget(gruplar, 1, 1);
    filters->addLayout(search, 1, 2, Qt::AlignTop);
    filters->setColumnStretch(2, 1);
    durumlar->setMaximumHeight(70);
    gruplar->setMaximumHeight(70);

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->installEventFilter(this);
    bindGrid(grid, list);
    // The section is the column's logical index, which stays the same when the user drags columns
    // around, so it can be used to look the field up in fieldNames().
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { baslikTiklandi(list->fieldNames().value(section)); });
    connect(grid, &QTableView::doubleClicked, this, [this] {
        // A double click opens the movements, and with Ctrl held down it opens the card for
        // editing.
        if (QApplication::keyboardModifiers().testFlag(Qt::ControlModifier))
            cariKartAc(EDIT__);
        else
            cariHareketleri();
    });
    gridMenu = new QMenu(grid);
    gridMenu->setObjectName(QStringLiteral("gridMenu"));
    actFavori = act(gridMenu, QStringLiteral("actFavori"), QStringLiteral("Sık Kullanılanlara EKLE"), [this] { favori(); });
    act(gridMenu, QStringLiteral("actSmsGonder"), QStringLiteral("SMS Gönder"), [this] { aktifCariSms(); });
    act(gridMenu, QStringLiteral("actBakiye2"), QStringLiteral("Cari Bakiye Bilgileri"), [this] { bakiyeBilgisi(); });
    act(gridMenu, QStringLiteral("actDuzelt2"), QStringLiteral("Cari Kart Düzelt"), [this] { cariKartAc(EDIT__); });
    act(gridMenu, QStringLiteral("actIncele2"), QStringLiteral("Cari Kart İncele"), [this] { cariKartAc(LOOK__); });
    act(gridMenu, QStringLiteral("actHareketler2"), QStringLiteral("Cari Hareketleri"), [this] { cariHareketleri(); });
    act(gridMenu, QStringLiteral("actVadeli2"), QStringLiteral("Cari Vadeli Hareketler"), [this] { vadeliHareketler(); });
    act(gridMenu, QStringLiteral("actFaturalar2"), QStringLiteral("Cari Faturaları"), [this] { cariFaturalari(); });
    act(gridMenu, QStringLiteral("actSihirbaz2"), QStringLiteral("Cari Rapor Sihirbazı"), [this] { raporSihirbazi(); });
    act(gridMenu, QStringLiteral("actYeniHareket2"), QStringLiteral("Yeni Hareket"), [this] { yeniHareket(0); });
    act(gridMenu, QStringLiteral("actYeniVadeli2"), QStringLiteral("Yeni Vadeli Hareket"), [this] { yeniVadeliHareket(); });
    act(gridMenu, QStringLiteral("actYeniFatura"), QStringLiteral("Yeni Fatura"), [this] { yeniFatura(); });
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { gridMenu->popup(grid->viewport()->mapToGlobal(p)); });
    connect(gridMenu, &QMenu::aboutToShow, this, [this] {
        // The stored flag anew at each opening.
        const std::optional<bool> on = hasRows() ? account_browser::isFavourite(currentRcn()) : std::nullopt;
        // Without a row, or when the flag cannot be read, the entry is hidden and its data is -1,
        // which favori() ignores. Otherwise the data holds the state to change to: 0 for an
        // account that is a favourite now, 1 for one that is not.
        actFavori->setVisible(on.has_value());
        actFavori->setData(on ? (*on ? 0 : 1) : -1);
        if (on)
            actFavori->setText(*on ? QStringLiteral("Sık Kullanılanlardan ÇIKART")
                                   : QStringLiteral("Sık Kullanılanlara EKLE"));
    });

    kayitSayisi = new QLabel(this);
    kayitSayisi->setObjectName(QStringLiteral("lblKayitSayisi"));
    footer = new BalancePanel(this, BalancePanel::Amounts::BlankAfter);
    footer->paraBirimi->setToolTip(QStringLiteral("Tür değişimi için tıklayınız."));
    connect(footer, &BalancePanel::currencyChosen, this, &Tcari_sorguf::footerHesapla);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(kayitSayisi);
    bottom->addStretch(1);
    bottom->addWidget(footer);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(filters);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    resize(1000, 600);
    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a list's filters"});
    new WindowDrag(this, {this, toolbar});
    const auto cards = &Rights_cari;
    const auto movements = &Rights_cari_hareket;
    // Entries are matched by object name. Commands offered both in the tool bar and in the grid
    // menu are separate actions, such as actDuzenle and actDuzelt2, and each needs its own line
    // here.
    declareRights(this, {
                            {"btnRaporlar", cards, &ModuleRights::Repx},
                            {"actSihirbaz2", cards, &ModuleRights::Repx},
                            {"actYeniCari", cards, &ModuleRights::Insx},
                            {"actDuzenle", cards, &ModuleRights::Updx},
                            {"actDuzelt2", cards, &ModuleRights::Updx},
                            {"actTahsilat", movements, &ModuleRights::Insx},
                            {"actTediye", movements, &ModuleRights::Insx},
                            {"actDiger", movements, &ModuleRights::Insx},
                            {"actYeniVadeli", movements, &ModuleRights::Insx},
                            {"actYeniHareket2", movements, &ModuleRights::Insx},
                            {"actYeniVadeli2", movements, &ModuleRights::Insx},
                        });

    // A card or movement saved elsewhere shows in the balances at once.
    connect(&db::changeNotifier(), &db::ChangeNotifier::committed, this, [this](const db::Changes &c) {
        // Skips hidden windows and closed lists, for which showEvent queries afresh anyway, and
        // writes made by favori(), which is meant to leave the rows as they are. Of the remaining
        // commits, those that wrote one of the three tables refresh the list and the footer.
        if (isVisible() && list->isOpen() && !m_ownWrite
            && (c.wrote(QStringLiteral("cari_hareketleri")) || c.wrote(QStringLiteral("cari_ustblg"))
                || c.wrote(QStringLiteral("cari_taksitler")))) {
            list->refresh();
            footerHesapla();
        }
    });
}

Tcari_sorguf::~Tcari_sorguf() = default;

// Brings the menu ticks in line with the ini file at each show. The setChecked calls do not
// trigger the handlers that write the options, so reading has no side effect on the file.
void Tcari_sorguf::readOptions()
{
    IniFile ini(settingsFile());
    actEsanli->setChecked(ini.readBool(kSection, QStringLiteral("ckgz_esanlisorgula"), false));
    actZa->setChecked(ini.readBool(kSection, QStringLiteral("ckgz_za_sirala"), false));
    actOtoBilgi->setChecked(ini.readBool(kSection, QStringLiteral("ckgz_oto_blg_akt"), false));
    int criterion = ini.readInteger(kSection, QStringLiteral("cari_Gezgin_olcut"), account_browser::Prefix);
    // The value is used as an index below, so anything outside 1 to 3 is replaced by Prefix: a
    // stored 0 would otherwise read olcutItems[-1].
    if (criterion < 1 || criterion > 3)
        criterion = account_browser::Prefix;
    olcutItems[criterion - 1]->setChecked(true);
    showOutputChoice(outputChoices);
}

// Sets up currency, options, order and filter lists with m_sqlDisable raised, then lowers it and
// calls listele. The stored order has to be set before that call, because listele passes on
// whatever order the dataset already has.
void Tcari_sorguf::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_sqlDisable = true;
    // drp_pt counts from 0 and the footer from 1: a setting of 1 selects currency 2, and a stray 7
    // is first cut to 2 and gives 3.
    footer->setCurrency(std::clamp(settings().number(u"drp_pt"), 0, 2) + 1);
    readOptions();
    list->setOrderBy(account_browser::storedOrder());
    kayitSayisi->setText(QStringLiteral("Kayıt Sayısı : ") + db::countingText());
    // The label shows the counting text until the result is handed to the second function. The
    // number is the one cardCount() returns and does not follow the filters.
    m_cardCount.start([] { return account_browser::cardCount(); }, [this](int cards) {
        kayitSayisi->setText(QStringLiteral("Kayıt Sayısı : ") + QString::number(cards));
    });
    durumlar->clear();
    addChoice(durumlar, QStringLiteral("Kullanımda"), 0);
    addChoice(durumlar, QStringLiteral("Kullanım dışı"), 1);
    // addChoice returns the new item, which becomes the current one, so each show starts with
    // accounts in any state. The value 2 is also the fallback in listele.
    durumlar->setCurrentItem(addChoice(durumlar, QStringLiteral("(Tümü)"), 2));
    gruplar->clear();
    gruplar->setCurrentItem(addChoice(gruplar, QStringLiteral("(Tümü)"), 0));
    for (const auto &[id, name] : accountGroups())
        addChoice(gruplar, name, id);
    m_sqlDisable = false;
    listele();
    // Comes after listele, when the dataset has been opened and its fields can be matched with
    // kColumns.
    layoutMovementGrid(grid, *list, kColumns, kGridSection);
    aranan->setFocus();
}

// Order and column layout are saved while the list is still open and dropped if it never was. The
// list is then closed and the search text cleared for the next show.
void Tcari_sorguf::closeEvent(QCloseEvent *event)
{
    if (list->isOpen()) {
        account_browser::storeOrder(list->orderBy());
        gridLayouts().save(grid, kGridSection);
    }
    list->close();
    // Clearing the text emits editTextChanged. With live search on, that would call listele and
    // open the list again just after it was closed.
    m_sqlDisable = true;
    aranan->setEditText(QString());
    m_sqlDisable = false;
    QWidget::closeEvent(event);
}

// Serves the search label, the grid and the search box. Keys that it acts on are consumed by
// returning true; the rest go to the base class.
bool Tcari_sorguf::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblAranan && event->type() == QEvent::MouseButtonPress) {
        alanMenu->popup(QCursor::pos());
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter in the grid opens the movements of the current account. It is consumed so that the
    // table view does not handle it as well.
    if (watched == grid && enter) {
        cariHareketleri();
        return true;
    }
    if (watched != aranan)
        return QWidget::eventFilter(watched, event);
    if (enter) {
        // Enter in the search box lists the typed text. With Ctrl, or with nothing typed, it opens
        // the movements of the current row, so an account can be reached without leaving the box.
        if (key->modifiers().testFlag(Qt::ControlModifier) || aranan->currentText().isEmpty())
            cariHareketleri();
        else
            listele();
        return true;
    }
    // The arrows move the list's row while the focus stays in the search box. With the drop-down
    // open they are left to it. They are consumed even if the list is closed, since the combo box
    // would otherwise step through its items and change the typed text.
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !aranan->view()->isVisible()) {
        if (list->isOpen())
            key->key() == Qt::Key_Up ? list->prior() : list->next();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Reads the controls into Filters, turns them into the condition text sss and opens the list with
// it. The current order of the dataset is passed along, so a new search keeps the sorting. Returns
// at once while m_sqlDisable is raised.
void Tcari_sorguf::listele()
{
    if (m_sqlDisable)
        return;
    account_browser::Filters f;
    f.cardState = chosen(durumlar, 2);
    f.group = chosen(gruplar, 0);
    // Until aramaAlani has set a field, m_column can be negative, and the search then runs on
    // UNVANI.
    f.column = m_column < 0 ? QStringLiteral("UNVANI") : account_browser::searchFields()[m_column].column;
    // The three actions are in an exclusive group, so at most one is ticked. Its position plus one
    // is the criterion: the third entry gives 3.
    for (int i = 0; i < olcutItems.size(); ++i)
        if (olcutItems[i]->isChecked())
            f.criterion = i + 1;
    f.text = aranan->currentText();
    f.favourites = favoriler->isChecked();
    // Kept as a member because footerHesapla, baslikTiklandi, bakiyeDurumu and borcAlacakBakiye
    // use it later. They follow the last listing and not filters changed since then.
    sss = account_browser::whereLine(f);
    account_browser::openList(*list, sss, list->orderBy());
    footerHesapla();
}

// Empties the search text and lists once. Without the flag, live search would already list on the
// text change and the explicit call would do it again. Card state, group and favourites remain as
// chosen.
void Tcari_sorguf::yeniSorgu()
{
    m_sqlDisable = true;
    aranan->setEditText(QString());
    m_sqlDisable = false;
    listele();
}

void Tcari_sorguf::footerHesapla()
{
    // The condition and the currency are copied into the function, so a search started in the
    // meantime cannot change what it reads. An empty result is passed on as such when the totals
    // could not be read.
    footer->showWhenRead([where = sss, currency = footer->currency()]() -> std::optional<std::pair<Money, Money>> {
        const std::optional<account_browser::Totals> t = account_browser::footerTotals(where, currency);
        return t ? std::optional(std::pair(t->borc, t->alacak)) : std::nullopt;
    });
}

// Switches the search to another field and clears the text and the drop-down, whose values
// belonged to the former field. With actOtoBilgi ticked, the drop-down is filled again with the
// values of the new one. The list itself is not queried here.
void Tcari_sorguf::aramaAlani(int index)
{
    const account_browser::SearchField &f = account_browser::searchFields()[index];
    m_column = index;
    alanItems[index]->setChecked(true);
    lblAranan->setText(QStringLiteral("Aranan Bilgi [ ") + f.caption + QStringLiteral(" ]"));
    // Clearing the box changes its text, and live search would answer with a listing for an empty
    // search.
    m_sqlDisable = true;
    aranan->clear();
    aranan->setEditText(QString());
    m_sqlDisable = false;
    aranan->setFocus();
    if (!actOtoBilgi->isChecked())
        return;
    const std::optional<QStringList> values = account_browser::fieldValues(f);
    if (!values || values->isEmpty())
        return;
    Tislem_yapiliyordurlan progress;
    progress.setBilgi(QStringLiteral("Liste oluşturuluyor..."));
    progress.start(int(values->size()));
    m_sqlDisable = true;
    for (int i = 0; i < values->size(); ++i) {
        aranan->addItem(values->at(i));
        progress.setProgress(i + 1);
    }
    // An empty combo box selects its first item when that is added, which puts the value into the
    // edit field. The text is emptied again before m_sqlDisable is lowered, so the user starts
    // with a blank search.
    aranan->setEditText(QString());
    m_sqlDisable = false;
    // The progress window took the focus while it was up.
    progress.close();
    activateWindow();
    aranan->setFocus();
}

// Sorts by the clicked column, in the direction that titleOrder derives with the Z-a option. An
// empty order means the click has no effect. The condition is unchanged, so the footer totals need
// no new reading.
void Tcari_sorguf::baslikTiklandi(const QString &field)
{
    const QString order = account_browser::titleOrder(field, actZa->isChecked());
    if (order.isEmpty())
        return;
    account_browser::openList(*list, sss, order);
}

void Tcari_sorguf::gezin(int tag)
{
    if (!hasRows())
        return;
    switch (tag) {
    case 1: list->first(); break;
    case 2: list->prior(); break;
    case 3: list->next(); break;
    default: list->last(); break;
    }
    // A visible account card follows the list: if it answers true to CModif_(), it is opened again
    // for the new row in the mode it already has. A card that was never made or is hidden is left
    // alone.
    auto *card = reg().kept(keys::Tcari_krt);
    if (card && WindowRegistry::widgetOf(card)->isVisible() && card->CModif_())
        card_links::openCard(currentRcn(), card->CKKDRM);
}

// Requires an open dataset, at least one row and a valid position. Code that reads currentRcn or
// currentText depends on this check, made directly or through refuseEmpty.
bool Tcari_sorguf::hasRows() const
{
    return list->isOpen() && !list->isEmpty() && list->currentRow() >= 0;
}

qint32 Tcari_sorguf::currentRcn() const
{
    return list->value(QStringLiteral("RCN")).toInt();
}

QString Tcari_sorguf::currentText(const char *field) const
{
    return list->value(QLatin1String(field)).toString();
}

// True (after the warning) when the list is empty.
bool Tcari_sorguf::refuseEmpty(const QString &title, const QString &text)
{
    if (hasRows())
        return false;
    // An empty title selects the plain message dialog, so callers pass {} when they have no
    // heading of their own.
    if (title.isEmpty())
        prompt::messageDlg(text, prompt::DlgType::Warning);
    else
        prompt::warning(title, text);
    return true;
}

bool Tcari_sorguf::reportRows(const QString &text)
{
    // The right is tested first: without it the method returns false silently, and the warning
    // about an empty list appears only to users who may print.
    return Rights_cari.Repx && !refuseEmpty(kDikkat, text);
}

void Tcari_sorguf::cariKartAc(TRECTYPE mode)
{
    // The update right matters for editing alone, so LOOK__ passes with any card right. The
    // empty-list warning comes second and is not shown to a user who may not edit.
    if ((mode == EDIT__ && !Rights_cari.Updx) || refuseEmpty({}, kNoRecord))
        return;
    // The window is disabled while the card loads, so a second click or key cannot start another
    // card. It is enabled again after the busy window has gone.
    setEnabled(false);
    busyWindow()->showCaption(QStringLiteral("İŞLEM YAPILIYOR... LÜTFEN BEKLEYİNİZ..."));
    card_links::openCard(currentRcn(), mode);
    busyWindow()->hide();
    setEnabled(true);
}

void Tcari_sorguf::yeniCariKarti()
{
    if (Rights_cari.Insx)
        openNewAccountCard();
}

void Tcari_sorguf::cariHareketleri()
{
    if (!Rights_cari_hareket.Enterx) {
        card_links::openMovements(-1);  // says the right is missing
        return;
    }
    if (refuseEmpty(kDikkat, QStringLiteral("\r\nCari kartı yok...")))
        return;
    card_links::openMovements(currentRcn());
}

void Tcari_sorguf::vadeliHareketler()
{
    if (!card_links::hasRight(Rights_vadeli_islemler.Enterx) || refuseEmpty({}, kNoRecord))
        return;
    // Term records and invoices are opened by the account code CARIKODU, unlike the card and the
    // movements, which take the numeric RCN.
    card_links::openTermRecords(currentText("CARIKODU"));
}

void Tcari_sorguf::cariFaturalari()
{
    if (!card_links::hasRight(Rights_fatura.Enterx) || refuseEmpty({}, kNoRecord))
        return;
    card_links::openInvoices(currentText("CARIKODU"));
}

void Tcari_sorguf::bakiyeBilgisi()
{
    if (refuseEmpty({}, kNoRecord))
        return;
    const qint32 rcn = currentRcn();
    reg().createNew(keys::Tcari_bakiye_gostergesi, [rcn](contracts::Tcari_bakiye_gostergesi &b) { b.rcID = rcn; });
}

void Tcari_sorguf::raporSihirbazi()
{
    if (!Rights_cari.Repx || refuseEmpty(kDikkat, kNoRecord))
        return;
    auto *wizard = reg().onDemand(keys::Tcari_rapor_sihirbazi);
    if (!wizard)
        return;
    QWidget *w = WindowRegistry::widgetOf(wizard);
    // The wizard loads its account in showEvent, and show() does nothing on a window that is
    // already visible. Closing it first makes the new rcID take effect, and its closeEvent stores
    // the choices on the way.
    if (w->isVisible())
        w->close();
    wizard->rcID = currentRcn();
    w->show();
}

// Lists again after a saved entry, so that the new balances appear, and returns to the row that
// was current. The row is capped at the last one: row 9 with 4 rows left becomes 3. Nothing is
// done if the entry was not saved.
void Tcari_sorguf::afterEntry(bool saved, int row)
{
    if (!saved)
        return;
    listele();
    if (row >= 0 && !list->isEmpty())
        list->setCurrentRow(std::min(row, list->count() - 1));
}

void Tcari_sorguf::yeniHareket(int kind)
{
    if (!Rights_cari_hareket.Insx || refuseEmpty(QStringLiteral("Uyarı"), kChooseAccount))
        return;
    // Remembered before the entry window opens, because the listing afterwards reopens the dataset
    // and the position would be gone.
    const int row = list->currentRow();
    afterEntry(card_links::newMovement(currentRcn(), kind), row);
}

void Tcari_sorguf::yeniVadeliHareket()
{
    if (!Rights_cari_hareket.Insx || refuseEmpty(QStringLiteral("Uyarı"), kChooseAccount))
        return;
    const int row = list->currentRow();
    afterEntry(card_links::newDueDatedMovement(currentRcn(), currentText("CARIKODU"), currentText("UNVANI")), row);
}

void Tcari_sorguf::yeniFatura()
{
    if (refuseEmpty(QStringLiteral("Uyarı"), kChooseAccount))
        return;
    card_links::newInvoice(currentRcn());
}

void Tcari_sorguf::favori()
{
    // The tag was stored when the context menu opened and holds the wanted state, so the menu text
    // and the write agree. A value below 0 means that no state could be read.
    const int tag = actFavori->data().toInt();
    if (tag < 0 || !hasRows())
        return;
    // The list keeps its rows until the next query.
    m_ownWrite = true;
    const bool written = account_browser::setFavourite(currentRcn(), tag == 1);
    // Lowered only after setFavourite has returned, so a commit signalled during the write does
    // not refresh the list.
    m_ownWrite = false;
    if (!written)
        prompt::messageBox(kDikkat, QStringLiteral("\r\nKASA Kayıt değiştirme işlemi gerçekleştirilemedi."),
                           prompt::Icon::Error);
}

void Tcari_sorguf::aktifCariSms()
{
    if (hasRows())
        RunSendSms(currentText("GSM"));
}

void Tcari_sorguf::listeSms()
{
    // hasRows() is passed along instead of being tested here, which leaves the handling of an
    // empty list to sendListSms. The rows are built on request for the currency it asks for.
    card_links::sendListSms(*list, hasRows(),
                            [this](int currency) { return account_browser::smsRows(*list, currency); });
}

void Tcari_sorguf::veriAktar()
{
    if (Rights_cari.Repx)
        exportList(*list, *grid);
}

void Tcari_sorguf::kartRaporu()
{
    if (!reportRows())
        return;
    busyWindow()->showCaption(QStringLiteral("CARİ KARTI YÜKLENİYOR... LÜTFEN BEKLEYİNİZ..."));
    TCariValueAllOf card;
    const qint32 rcn = currentRcn();
    const bool read = GetCariFieldsAllOf(QStringLiteral("RCN"), QString(), rcn, card);
    busyWindow()->hide();
    // The number that was read must match the selected one, which also keeps a card left at its
    // defaults from being printed as an account.
    if (!read || card.RCN != rcn)
        return;
    const QString group =
        GetFieldValueS(QStringLiteral("cari_gruplari"), QStringLiteral("GRP_ID"), card.MGRP_ID, QStringLiteral("GRUPADI"));
    const report::Document document = statement_reports::cardReport(card, group)->layout();
    // Choice 2 prints directly; the other choices show a preview, export included, because this
    // report has no table to export.
    if (statement_reports::output() == 2)
        report::print(document);
    else
        report::preview(document, this);
}

// Opens the account's movements in the RCAHA dataset, prints or exports them and closes the
// dataset again, also when there are no rows or the report could not be built.
void Tcari_sorguf::hareketRaporu()
{
    if (!reportRows())
        return;
    db::Dataset *rcaha = GlobalDataMod->ds(QStringLiteral("RCAHA"));
    const qint32 rcn = currentRcn();
    if (!account_browser::openAccountMovements(*rcaha, rcn))
        return;
    if (rcaha->isEmpty()) {
        rcaha->close();
        prompt::warning(QStringLiteral("Cari Rapor"), QStringLiteral("\r\nKayıt bulunamadı !"));
        return;
    }
    const QString group = GetFieldValueS(QStringLiteral("cari_gruplari"), QStringLiteral("GRP_ID"),
                                         list->value(QStringLiteral("MGRP_ID")).toInt(), QStringLiteral("GRUPADI"));
    std::unique_ptr<report::Report> r = statement_reports::movementsReport(
        QStringLiteral("rpt_cari_ha"), rcn, currentText("CARIKODU"), currentText("UNVANI"), group);
    if (r)
        outputTable(*rcaha, QStringLiteral("RCAHA"), *r, this);
    rcaha->close();
}

void Tcari_sorguf::listeRaporu(const QString &layout)
{
    if (!reportRows())
        return;
    // Export does not use a layout, so it goes straight to veriAktar, which writes the list as the
    // grid shows it.
    if (statement_reports::output() == 3) {
        veriAktar();
        return;
    }
    std::unique_ptr<report::Report> r = account_layouts::make(layout);
    // Builds label names from kSymbols and texts from symbolOf: for pt 2 the label BaslikEUR gets
    // EURSymbol followed by BAKİYE.
    for (int pt = 1; pt <= 3; ++pt)
        caption(*r, QStringLiteral("Baslik") + kSymbols[pt - 1], symbolOf(pt) + QStringLiteral(" BAKİYE"));
    showListReport(*list, QStringLiteral("CKSOR"), *r, this);
}

// Fills the CaribaLst table for the accounts matching sss and the tag, filters it and prints or
// exports the result. The grid is hidden during the fill and shown again before the result is
// checked, so it returns on failure too.
void Tcari_sorguf::bakiyeDurumu(qint16 tag)
{
    if (!reportRows(kNotFound))
        return;
    // That window is closed before CaribaLst is filled and filtered again, and only if it exists
    // and is visible.
    if (auto *other = reg().autoCreated(keys::Tcari_listesi_b_a)) {
        QWidget *w = WindowRegistry::widgetOf(other);
        if (w->isVisible())
            w->close();
    }
    grid->hide();
    busyWindow()->showCaption(QStringLiteral("RAPOR HAZIRLANIYOR... LÜTFEN BEKLEYİNİZ..."));
    balance_list::Totals totals;
    const bool built = account_browser::fillBalanceStates(sss, tag, totals);
    busyWindow()->hide();
    grid->show();
    db::Dataset *table = GlobalDataMod->ds(QStringLiteral("CaribaLst"));
    // The filter is applied only after a successful fill, since the condition stops at the first
    // failure. The method then ends without a message of its own.
    if (!built || !balance_list::applyFilter(*table, 2, {}, QString())) {
        table->close();
        return;
    }
    if (totals.rows == 0) {
        table->close();
        prompt::warning(QStringLiteral("Cari Rapor"), QStringLiteral("\r\nKayıt bulunamadı !"));
        return;
    }
    bool detailed = false;
    // The question decides between two layouts and is skipped for export, where outputTable writes
    // the table's columns and makes no use of the layout.
    if (statement_reports::output() != 3)
        detailed = prompt::messageBox(QStringLiteral("Rapor Türü"),
                                      QStringLiteral("\r\nRapor'u detaylı olarak görüntülemek ister misiniz?"),
                                      prompt::Icon::Question, prompt::Yes | prompt::No, prompt::Yes)
                   == prompt::Yes;
    std::unique_ptr<report::Report> r = account_layouts::make(detailed ? QStringLiteral("rpt_cari_ba2")
                                                                      : QStringLiteral("rpt_cari_ba"));
    for (int pt = 1; pt <= 3; ++pt) {
        const QString c = kSymbols[pt - 1];
        caption(*r, QStringLiteral("Baslik") + c, symbolOf(pt) + QStringLiteral(" BAKİYE"));
        // Fills names such as BaslikEUR_BORC. The second letter picks the text, O for BORC, L for
        // ALACAK and otherwise BAKİYE, because the first letter is B for two of the three. The
        // label names use plain letters while the printed words need the Turkish ones.
        for (const char *side : {"BORC", "ALACAK", "BAKIYE"})
            caption(*r, QStringLiteral("Baslik") + c + QLatin1Char('_') + QLatin1String(side),
                    symbolOf(pt) + QLatin1Char(' ')
                        + (side[1] == 'O' ? QStringLiteral("BORÇ")
                                          : side[1] == 'L' ? QStringLiteral("ALACAK") : QStringLiteral("BAKİYE")));
    }
    if (!detailed)
        caption(*r, QStringLiteral("Baslik"), QStringLiteral("CARİ B/A LİSTESİ"));
    outputTable(*table, QStringLiteral("CaribaLst"), *r, this);
    table->close();
}

void Tcari_sorguf::borcAlacakBakiye()
{
    if (!reportRows(kNotFound))
        return;
    // Uses the currency shown in the footer, so the report matches the totals the user is looking
    // at.
    const int pt = footer->currency();
    grid->hide();
    busyWindow()->showCaption(QStringLiteral("RAPOR HAZIRLANIYOR... LÜTFEN BEKLEYİNİZ..."));
    // An empty optional means the fill failed, and 0 means it worked but found nothing. The two
    // are told apart below, and the current sort order is carried into the report.
    const std::optional<qint64> rows = account_browser::fillBalanceSheet(sss, list->orderBy(), pt);
    busyWindow()->hide();
    // A failed fill has shown its error; the grid comes back either way.
    grid->show();
    if (!rows)
        return;
    db::Dataset *table = GlobalDataMod->ds(QStringLiteral("Caribablist"));
    // With no rows the table is not opened at all. The message about missing records appears for
    // that case only; if opening fails, the method closes the table and ends.
    if (*rows == 0 || !table->open()) {
        table->close();
        if (*rows == 0)
            prompt::warning(QStringLiteral("Cari Rapor"), QStringLiteral("\r\nKayıt bulunamadı !"));
        return;
    }
    std::unique_ptr<report::Report> r = account_layouts::make(QStringLiteral("cari_bab_rap"));
    outputTable(*table, QStringLiteral("Caribablist"), *r, this);
    table->close();
}
