// The recorded movements browser; see frm_kayitli_cari_hareketleri.h.
#include "accounts/ui/frm_kayitli_cari_hareketleri.h"

#include "accounts/statement.h"
#include "accounts/statement_reports.h"
#include "accounts/ui/balance_panel.h"
#include "accounts/ui/card_links.h"
#include "accounts/ui/frm_sorgu_sihirbazi.h"
#include "accounts/ui/list_toolbar.h"
#include "accounts/ui/movement_grid.h"
#include "core/contracts/cari.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/date_box.h"
#include "core/ui/main_commands.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/background_read.h"
#include "platform/db/change_notice.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"
#include "platform/report/report.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Browses recorded movements in a grid and starts the entry, closing, reversal and report dialogs
// for the chosen row. The date boxes, the three lists, tQu and vfQ are gathered by filters(), and
// listele turns them into the dataset's where line, reopens it and refreshes the totals and the
// row count. Code that sets several filters at once raises m_sqlDisable, so that the date signals
// do not each rerun the query. Saved changes come back through the change notifier, which calls
// reread while the window is visible.
const QString kGridSection = QStringLiteral("CariHareketKayitGezgini");
const QString kUyari = QStringLiteral("Uyarı");
const QString kDikkat = QStringLiteral("Dikkat");

WindowRegistry &reg() { return WindowRegistry::instance(); }

// kind is 0 for text, 1 for amounts and quantities and 2 for dates. alanFiltrele passes it to the
// filter dialog as prmtr.
MovementColumn col(const char *field, int width, const QString &title, int kind = 0)
{
    return {{QLatin1String(field), width, title, {}}, kind};
}

// One table serves three uses: the entries of the "Sorgu Alanı" menu, the fields a header click
// may sort or filter, and the default grid layout. A field not listed here is ignored by
// baslikTiklandi and alanFiltrele.
const QList<MovementColumn> kColumns = {
    col("CARIKODU", 15, QStringLiteral("Cari Kodu")),
    col("UNVANI", 30, QStringLiteral("Ticari Unvanı")),
    col("KTARIHI", 10, QStringLiteral("İşlem Tarihi"), 2),
    col("ACIKLAMA", 60, QStringLiteral("Açıklama")),
    col("GRUPADI", 30, QStringLiteral("İşlem Şekli")),
    col("BORC", 10, QStringLiteral("BORÇ"), 1),
    col("ALACAK", 10, QStringLiteral("ALACAK"), 1),
    col("PTVAL", 3, QStringLiteral("PT")),
    col("VADE_TARIHI", 10, QStringLiteral("Vade Tarihi"), 2),
    col("EVRAK_NO", 20, QStringLiteral("Evrak No")),
    col("BANKA", 25, QStringLiteral("Banka Adı")),
    col("SUBE", 25, QStringLiteral("Banka Şubesi")),
    col("HESAP_NO", 30, QStringLiteral("Hesap No")),
    col("HESAP_SAHIBI", 30, QStringLiteral("Hesap Sahibi")),
    col("CEK_DURUMU", 12, QStringLiteral("Cek Durumu")),
    col("CIRO_EDEN", 30, QStringLiteral("Ciro Eden")),
    col("MIKTAR", 10, QStringLiteral("Miktar"), 1),
    col("BIRIM", 10, QStringLiteral("Birim")),
    col("BIRIM_FIYAT", 10, QStringLiteral("Birim Fiyat"), 1),
    col("OZEL_KOD_1", 12, QStringLiteral("Özel Kod-1")),
    col("OZEL_KOD_2", 12, QStringLiteral("Özel Kod-2")),
    col("NOTLAR", 75, QStringLiteral("Notlar")),
};

// The column a filter names: the account's columns on the card, the
// group's name, the currency code; the rest on the movement.
QString filterColumn(const QString &field)
{
    // The table name is put in front so that the condition names one table's column: UNVANI
    // becomes Cari_ustblg.UNVANI and EVRAK_NO becomes Cari_hareketleri.EVRAK_NO.
    if (field == QLatin1String("CARIKODU") || field == QLatin1String("UNVANI"))
        return QStringLiteral("Cari_ustblg.") + field;
    if (field == QLatin1String("GRUPADI"))
        return QStringLiteral("Islem_gruplari.GRUPADI");
    if (field == QLatin1String("PTVAL"))
        return field;
    return QStringLiteral("Cari_hareketleri.") + field;
}

QListWidget *choiceList(const QString &name, QWidget *parent)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(name);
    return l;
}

// The item joins the list on construction and is owned by it. Its value under Qt::UserRole is what
// chosen() returns, so the filter does not depend on the row number.
void addChoice(QListWidget *l, const QString &text, int value)
{
    auto *item = new QListWidgetItem(text, l);
    item->setData(Qt::UserRole, value);
}

// No current item counts as 0. That is "(Tümü)" in the operation and account groups, but
// "Kullanımda" in the card states.
int chosen(const QListWidget *l)
{
    const QListWidgetItem *item = l->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

} // namespace

Tkayitli_cari_hareketleri::Tkayitli_cari_hareketleri(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("kayitli_cari_hareketleri"));
    setWindowTitle(QStringLiteral("Cari Hareketleri"));
    // Kept for the window's whole life and used without a null test, so GlobalDataMod must exist
    // before this window is built.
    list = GlobalDataMod->ds(QStringLiteral("SQL_CCH"));

    auto *toolbar = new QToolBar(this);
    // Returns the menu, not the button. The button is the menu's parent, which is how the report
    // button gets its object name further down.
    auto menuButton = [this, toolbar](const QString &text) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setPopupMode(QToolButton::InstantPopup);
        auto *menu = new QMenu(b);
        b->setMenu(menu);
        toolbar->addWidget(b);
        return menu;
    };
    QMenu *alanlar = menuButton(QStringLiteral("Sorgu Alanı"));
    // The field name is copied into each handler, so picking an entry runs the same alanFiltrele
    // as a Ctrl click on that column's header.
    for (const MovementColumn &c : kColumns)
        connect(alanlar->addAction(c.layout.title), &QAction::triggered, this,
                [this, f = c.layout.field] { alanFiltrele(f); });
    QMenu *sablonlar = menuButton(QStringLiteral("Sorgu Sihirbazı"));
    sablonlar->addAction(windowAction(this, QStringLiteral("actSihirbaz"), QStringLiteral("Gelişmiş Sorgu Sihirbazı"),
                                      Qt::Key_F1));
    // actions().last() is the action added just above, here and in the card menu; an addAction put
    // between the two lines would connect the wrong one.
    connect(sablonlar->actions().last(), &QAction::triggered, this, &Tkayitli_cari_hareketleri::sorguSihirbazi);
    // The number becomes the HAREKET_TURU value that sablon filters on: 1 for the debit entry, 2
    // for the credit entry.
    connect(sablonlar->addAction(QStringLiteral("Borçlu Cari Hareketleri")), &QAction::triggered, this,
            [this] { sablon(1); });
    connect(sablonlar->addAction(QStringLiteral("Alacaklı Cari Hareketleri")), &QAction::triggered, this,
            [this] { sablon(2); });
    connect(toolbar->addAction(QStringLiteral("Yenile")), &QAction::triggered, this, &Tkayitli_cari_hareketleri::Yenile);
    actFiltreKaldir = toolbar->addAction(QStringLiteral("Filtrelemeyi ve Sıralamayı Kaldır"));
    actFiltreKaldir->setObjectName(QStringLiteral("actFiltreKaldir"));
    connect(actFiltreKaldir, &QAction::triggered, this, &Tkayitli_cari_hareketleri::filtreKaldir);

    QMenu *kart = menuButton(QStringLiteral("Cari Kart İşlemleri"));
    kart->addAction(windowAction(this, QStringLiteral("actYeniCari"), QStringLiteral("Yeni Cari Kartı"), Qt::Key_F5));
    // The right is tested at the moment of the click, so a change made after the window was built
    // still counts.
    connect(kart->actions().last(), &QAction::triggered, this, [] {
        if (Rights_cari.Insx)
            openNewAccountCard();
    });
    kart->addAction(windowAction(this, QStringLiteral("actCariDuzelt"), QStringLiteral("Cari Kart Düzenle"),
                                 QKeySequence(Qt::CTRL | Qt::Key_F3)));
    connect(kart->actions().last(), &QAction::triggered, this, [this] {
        if (Rights_cari.Updx && movementChosen(*list))
            card_links::openCard(list->value(QStringLiteral("RCN")).toInt(), EDIT__);
    });
    kart->addAction(windowAction(this, QStringLiteral("actCariIncele"), QStringLiteral("Cari Kart İncele"),
                                 QKeySequence(Qt::CTRL | Qt::Key_F5)));
    connect(kart->actions().last(), &QAction::triggered, this, [this] {
        if (movementChosen(*list))
            card_links::openCard(list->value(QStringLiteral("RCN")).toInt(), LOOK__);
    });
    kart->addAction(windowAction(this, QStringLiteral("actCariHareketleri"), QStringLiteral("Cari Hareketleri"),
                                 Qt::Key_F3));
    connect(kart->actions().last(), &QAction::triggered, this, &Tkayitli_cari_hareketleri::cariHareketleri);
    kart->addAction(windowAction(this, QStringLiteral("actBakiye"), QStringLiteral("Cari Bakiye Bilgisi"),
                                 QKeySequence(Qt::CTRL | Qt::Key_F1)));
    connect(kart->actions().last(), &QAction::triggered, this, [this] {
        if (list->isEmpty()) {
            prompt::warning(kUyari, QStringLiteral("\r\nKAYIT YOK..."));
            return;
        }
        const qint32 rcn = list->value(QStringLiteral("RCN")).toInt();
        reg().createNew(keys::Tcari_bakiye_gostergesi, [rcn](contracts::Tcari_bakiye_gostergesi &b) { b.rcID = rcn; });
    });

    QMenu *hareket = menuButton(QStringLiteral("Cari Hareket İşlemleri"));
    // Creates an action with its name and key, adds it to the movement menu and connects it to a
    // method without arguments. The same menu opens from the toolbar and by right click on the
    // grid.
    auto command = [this, hareket](const char *name, const QString &text, const QKeySequence &key,
                                   void (Tkayitli_cari_hareketleri::*run)()) {
        QAction *a = windowAction(this, QLatin1String(name), text, key);
        hareket->addAction(a);
        connect(a, &QAction::triggered, this, run);
    };
    QAction *fatura = hareket->addAction(QStringLiteral("Fatura Detayını Göster"));
    fatura->setObjectName(QStringLiteral("actFaturaDetay"));
    connect(fatura, &QAction::triggered, this, [this] { openMovementInvoice(*list); });
    QAction *vadeli = hareket->addAction(QStringLiteral("Vadeli Hareket Detayları"));
    vadeli->setObjectName(QStringLiteral("actVadeliDetay"));
    connect(vadeli, &QAction::triggered, this, [this] {
        // A movement without a due-dated record has no positive VDL_ID, and nothing opens for it.
        // The menu hides the entry in that case too.
        const qint64 record = list->value(QStringLiteral("VDL_ID")).toLongLong();
        if (record > 0)
            reg().runModal(keys::Tcari_vadeli_kayit_detay,
                           [record](contracts::Tcari_vadeli_kayit_detay &d) { d._MASTER_ID = qint32(record); });
    });
    command("actDuzelt", QStringLiteral("Hareket Düzelt"), Qt::Key_F2, &Tkayitli_cari_hareketleri::hareketDuzelt);
    command("actIncele", QStringLiteral("Hareket İncele"), {}, &Tkayitli_cari_hareketleri::hareketIncele);
    command("actSil", QStringLiteral("Hareket Sil"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
            &Tkayitli_cari_hareketleri::hareketSil);
    command("actYeni", QStringLiteral("Yeni Hareket"), Qt::Key_F6, &Tkayitli_cari_hareketleri::yeniHareket);
    command("actYeniVadeli", QStringLiteral("Yeni Vadeli Hareket"), Qt::Key_F7,
            &Tkayitli_cari_hareketleri::yeniVadeliHareket);
    command("actTersKayit", QStringLiteral("Aktif Hareket'i Ters Kayıtla Kapat"), Qt::Key_F8,
            &Tkayitli_cari_hareketleri::tersKayit);
    command("actKapat", QStringLiteral("Aktif Hareket'i Kapat"), Qt::Key_F9, &Tkayitli_cari_hareketleri::hareketKapat);

    QMenu *raporlar = menuButton(QStringLiteral("Raporlar"));
    // The menu's parent is its tool button. The name is set on the button because declareRights
    // below refers to it as btnRaporlar.
    raporlar->parentWidget()->setObjectName(QStringLiteral("btnRaporlar"));
    connect(raporlar->addAction(QStringLiteral("Cari Hareket Raporu - 1 (B/A)")), &QAction::triggered, this,
            [this] { rapor(QStringLiteral("rpt_hareketler1")); });
    connect(raporlar->addAction(QStringLiteral("Cari Hareket Raporu - 2 (Banka, Şube,...)")), &QAction::triggered,
            this, [this] { rapor(QStringLiteral("rpt_hareketler2")); });
    connect(raporlar->addAction(QStringLiteral("Veri Aktar ( MS Word, MS Excel,... )")), &QAction::triggered, this,
            [this] {
                if (Rights_cari_hareket.Repx)
                    exportList(*list, *grid);
            });
    raporlar->addSeparator();
    outputChoices = addOutputChoices(raporlar);
    const char *moves[] = {"İlk", "Önceki", "Sonraki", "Son"};
    // The tag runs from 1 to 4 and picks both caption and step: tag 2 takes moves[1], "Önceki",
    // gets the name actGezin2 and calls prior().
    for (int tag = 1; tag <= 4; ++tag) {
        QAction *a = toolbar->addAction(QString::fromUtf8(moves[tag - 1]));
        a->setObjectName(QStringLiteral("actGezin%1").arg(tag));
        connect(a, &QAction::triggered, this, [this, tag] {
            if (list->isEmpty())
                return;
            tag == 1 ? list->first() : tag == 2 ? list->prior() : tag == 3 ? list->next() : list->last();
        });
    }
    addPinButton(toolbar, this);

    // The left panel: the dates and the three lists.
    tarihKutusu = new QCheckBox(QStringLiteral("Hareket İşlem Tarihi :"), this);
    tarihKutusu->setObjectName(QStringLiteral("tarihKutusu"));
    baslangic = new DateBox(this);
    baslangic->setObjectName(QStringLiteral("baslangic"));
    baslangic->setToolTip(QStringLiteral("Başlangıç Tarihi"));
    bitis = new DateBox(this);
    bitis->setObjectName(QStringLiteral("bitis"));
    bitis->setToolTip(QStringLiteral("Bitiş Tarihi"));
    islemGruplari = choiceList(QStringLiteral("islemGruplari"), this);
    kartDurumlari = choiceList(QStringLiteral("kartDurumlari"), this);
    cariGruplari = choiceList(QStringLiteral("cariGruplari"), this);
    auto *pages = new QTabWidget(this);
    pages->addTab(islemGruplari, QStringLiteral("İşlem Grupları"));
    auto *cariPage = new QWidget(pages);
    auto *cariLayout = new QVBoxLayout(cariPage);
    cariLayout->addWidget(new QLabel(QStringLiteral("Cari Kart Durumları :"), cariPage));
    cariLayout->addWidget(kartDurumlari);
    cariLayout->addWidget(new QLabel(QStringLiteral("Cari Grupları :"), cariPage));
    cariLayout->addWidget(cariGruplari, 1);
    pages->addTab(cariPage, QStringLiteral("Cari Grupları"));
    auto *left = new QVBoxLayout;
    left->addWidget(tarihKutusu);
    left->addWidget(baslangic);
    left->addWidget(bitis);
    left->addWidget(pages, 1);
    // The date boxes follow the tick even during a quiet change; m_sqlDisable holds back the query
    // alone.
    connect(tarihKutusu, &QCheckBox::toggled, this, [this](bool on) {
        baslangic->setEnabled(on);
        bitis->setEnabled(on);
        if (!m_sqlDisable)
            listele();
    });
    for (DateBox *d : {baslangic, bitis})
        connect(d, &DateBox::valueChanged, this, [this] {
            if (!m_sqlDisable)
                listele();
        });
    // Sent for the user's clicks and not for setCurrentRow, so showEvent can fill and select
    // without a guard here.
    for (QListWidget *l : {islemGruplari, kartDurumlari, cariGruplari})
        connect(l, &QListWidget::itemClicked, this, [this] { listele(); });

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    bindGrid(grid, list);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, hareket](const QPoint &p) { hareket->popup(grid->viewport()->mapToGlobal(p)); });
    // Ctrl opens the account card for editing, Shift opens the account's movements, and a plain
    // double click edits the movement. Ctrl is tested first, so it wins when both keys are held.
    connect(grid, &QTableView::doubleClicked, this, [this] {
        const Qt::KeyboardModifiers m = QApplication::keyboardModifiers();
        if (m.testFlag(Qt::ControlModifier))
            card_links::openCard(list->value(QStringLiteral("RCN")).toInt(), EDIT__);
        else if (m.testFlag(Qt::ShiftModifier))
            cariHareketleri();
        else
            hareketDuzelt();
    });
    // section is the logical index, so it still names the right field after the user has moved
    // columns. An index out of range gives an empty name, which baslikTiklandi ignores.
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        baslikTiklandi(list->fieldNames().value(section),
                       QApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
    });
    // Runs each time the menu opens, from the button or the grid, so its entries fit the row
    // current at that moment. A row with FATURA_ID 0 hides the invoice entry, and actKapat is
    // enabled only when the service answers Closable::Yes.
    connect(hareket, &QMenu::aboutToShow, this, [this, fatura, vadeli] {
        const bool row = !list->isEmpty() && list->currentRow() >= 0;
        fatura->setVisible(row && list->value(QStringLiteral("FATURA_ID")).toLongLong() > 0);
        vadeli->setVisible(row && list->value(QStringLiteral("VDL_ID")).toLongLong() > 0);
        findChild<QAction *>(QStringLiteral("actKapat"))
            ->setEnabled(row && statement::closable(list->value(QStringLiteral("ID")).toLongLong())
                                    == statement::Closable::Yes);
    });

    kayitSayisi = new QLabel(this);
    kayitSayisi->setObjectName(QStringLiteral("kayitSayisi"));
    footer = new BalancePanel(this, BalancePanel::Amounts::BlankAfter);
    connect(footer, &BalancePanel::currencyChosen, this, &Tkayitli_cari_hareketleri::setCurrency);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(kayitSayisi);
    bottom->addStretch(1);
    bottom->addWidget(footer);

    auto *right = new QVBoxLayout;
    right->addWidget(grid, 1);
    right->addLayout(bottom);
    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(body, 1);
    resize(1100, 620);
    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a list's filters"});
    new WindowDrag(this, {this, toolbar, pages});

    // Commits that wrote movements or account cards reread the list, which is why most commands
    // below do not refresh it themselves. A hidden window skips the work, as showEvent lists
    // afresh.
    connect(&db::changeNotifier(), &db::ChangeNotifier::committed, this, [this](const db::Changes &c) {
        if (isVisible() && (c.wrote(QStringLiteral("cari_hareketleri")) || c.wrote(QStringLiteral("cari_ustblg"))))
            reread();
    });
    const auto cards = &Rights_cari;
    const auto movements = &Rights_cari_hareket;
    // The strings are the names given to the buttons and actions above, so one renamed there must
    // be renamed here as well.
    declareRights(this, {
                            {"btnRaporlar", movements, &ModuleRights::Repx},
                            {"actDuzelt", movements, &ModuleRights::Updx},
                            {"actSil", movements, &ModuleRights::Delx},
                            {"actTersKayit", movements, &ModuleRights::Insx},
                            {"actYeni", movements, &ModuleRights::Insx},
                            {"actYeniVadeli", movements, &ModuleRights::Insx},
                            {"actYeniCari", cards, &ModuleRights::Insx},
                            {"actCariDuzelt", cards, &ModuleRights::Updx},
                        });
}

Tkayitli_cari_hareketleri::~Tkayitli_cari_hareketleri() = default;

void Tkayitli_cari_hareketleri::showEvent(QShowEvent *event)
{
    // Ticking the box and setting both dates would otherwise run up to three queries on half-set
    // filters. listele runs once further down, when everything is in place.
    m_sqlDisable = true;
    islemGruplari->clear();
    addChoice(islemGruplari, QStringLiteral("(Tümü)"), 0);
    for (const recorded_movements::Group &g : recorded_movements::operationGroups())
        addChoice(islemGruplari, g.name, g.id);
    kartDurumlari->clear();
    addChoice(kartDurumlari, QStringLiteral("Kullanımda"), 0);
    addChoice(kartDurumlari, QStringLiteral("Kullanım dışı"), 1);
    // "(Tümü)" is 2 here because 0 already stands for cards in use, unlike the other two lists,
    // where 0 means no filter. It also sits in row 2, which is selected below.
    addChoice(kartDurumlari, QStringLiteral("(Tümü)"), 2);
    cariGruplari->clear();
    addChoice(cariGruplari, QStringLiteral("(Tümü)"), 0);
    for (const recorded_movements::Group &g : recorded_movements::accountGroups())
        addChoice(cariGruplari, g.name, g.id);
    islemGruplari->setCurrentRow(0);
    kartDurumlari->setCurrentRow(2);
    cariGruplari->setCurrentRow(0);
    tarihKutusu->setChecked(true);
    // Starts with four days counting today: on the 10th the list runs from the 7th to the 10th.
    baslangic->setDate(Clock::today().addDays(-3));
    bitis->setDate(Clock::today());
    // The stored choice counts from 0 and the currency id from 1. A stored 0 gives 1, and a stored
    // 5 is cut to 2 and gives 3.
    m_ptid = std::clamp(settings().number(u"drp_pt"), 0, 2) + 1;
    m_sqlDisable = false;
    m_sorted.clear();
    grid->horizontalHeader()->setSortIndicatorShown(false);
    list->close();
    // A bare SQL comment takes the place of an order clause, so the last sort is dropped along
    // with m_sorted and the header arrow.
    list->setOrderBy(QStringLiteral("/*Order By*/"));
    listele();
    showCount();
    // tQu and vfQ are not cleared on closing, so a field or wizard condition set earlier is still
    // in force here and the button to remove it must show.
    actFiltreKaldir->setVisible(!tQu.isEmpty() || !vfQ.isEmpty());
    // Laid out after listele has opened the list, so that the grid has its columns.
    layoutMovementGrid(grid, *list, kColumns, kGridSection);
    showOutputChoice(outputChoices);
    QWidget::showEvent(event);
}

void Tkayitli_cari_hareketleri::closeEvent(QCloseEvent *event)
{
    // Saved before the close and only while the list is open; without an open dataset there is no
    // real column layout to keep.
    if (list->isOpen())
        gridLayouts().save(grid, kGridSection);
    list->close();
    QWidget::closeEvent(event);
}

// The list, the totals and the reports all build their where line from this one snapshot, so they
// agree on which movements are meant. tQu holds the single-field condition and vfQ the wizard's or
// template's, and both may apply together.
recorded_movements::Filters Tkayitli_cari_hareketleri::filters() const
{
    recorded_movements::Filters f;
    f.byDate = tarihKutusu->isChecked();
    f.from = baslangic->date();
    f.to = bitis->date();
    f.cardState = chosen(kartDurumlari);
    f.group = chosen(cariGruplari);
    f.operationGroup = chosen(islemGruplari);
    f.field = tQu;
    f.templ = vfQ;
    return f;
}

// The dataset is closed before its where line changes, and the new text takes effect on open().
// setCurrency is called with the unchanged currency because the totals depend on the filters too.
void Tkayitli_cari_hareketleri::listele()
{
    list->close();
    list->setWhere(recorded_movements::whereLine(filters()));
    list->open();
    setCurrency(m_ptid);
    showCount();
}

void Tkayitli_cari_hareketleri::showCount()
{
    // Shows a placeholder text first; the number replaces it when the dataset reports its count,
    // so a long count does not hold up the window.
    kayitSayisi->setText(QStringLiteral("Kayıt Sayısı :") + db::countingText());
    list->whenCounted(this, [this](int rows) {
        kayitSayisi->setText(QStringLiteral("Kayıt Sayısı :") + QString::number(rows));
    });
}

void Tkayitli_cari_hareketleri::setCurrency(int ptid)
{
    m_ptid = ptid;
    footer->setCurrency(ptid);
    // The where line is built now and copied into the reader together with the currency id. The
    // reader therefore touches no widget and keeps to the filters that were set when it was
    // started. A failed read passes on as an empty optional, not as zeros.
    footer->showWhenRead([where = recorded_movements::whereLine(filters()), ptid] {
        const std::optional<recorded_movements::Totals> t = recorded_movements::totals(where, ptid);
        return t ? std::optional(std::pair(t->borc, t->alacak)) : std::nullopt;
    });
}

// Keeps the user's place by row number, not by movement. With row 9 current in a list of 10,
// deleting one leaves 9 rows and min(9, 8) selects row 8; an empty list gives -1, meaning no row.
void Tkayitli_cari_hareketleri::reread()
{
    const int row = list->currentRow();
    listele();
    list->setCurrentRow(std::min(row, list->count() - 1));
}

// Drops the sorting but keeps all filters. m_sorted is cleared too, so the next header click
// starts again with ascending order.
void Tkayitli_cari_hareketleri::Yenile()
{
    m_sorted.clear();
    grid->horizontalHeader()->setSortIndicatorShown(false);
    list->close();
    list->setOrderBy(QStringLiteral("/*Order By*/"));
    listele();
}

// Clears the field and the wizard or template conditions. The dates, card state and group choices
// are not touched and still narrow the list.
void Tkayitli_cari_hareketleri::filtreKaldir()
{
    tQu.clear();
    vfQ.clear();
    Yenile();
    actFiltreKaldir->setVisible(false);
}

// For side 1 the condition reads (cari_hareketleri.HAREKET_TURU = 1). It shares vfQ with the query
// wizard, so each replaces the other, while a field condition in tQu stays.
void Tkayitli_cari_hareketleri::sablon(int side)
{
    vfQ = QStringLiteral("(cari_hareketleri.HAREKET_TURU = %1)").arg(side);
    // The date limit is lifted so that the template covers all dates. The guard keeps the toggle
    // from listing, and the single listele below does it.
    m_sqlDisable = true;
    tarihKutusu->setChecked(false);
    m_sqlDisable = false;
    listele();
    actFiltreKaldir->setVisible(true);
}

Tsorgu_sihirbazi *Tkayitli_cari_hareketleri::sihirbaz()
{
    // Built on first use and then reused, so the fields are added once.
    if (m_wizard)
        return m_wizard.get();
    // Owned like the other dialogs, not by this window: a child dialog
    // does not take the focus from it.
    m_wizard = std::make_unique<Tsorgu_sihirbazi>();
    // The leading digit is the value kind, followed by the qualified column. It matches the kinds
    // in kColumns for the columns both tables hold: VADE_TARIHI is 2, MIKTAR is 1, BIRIM is 0.
    const char *const fields[][2] = {
        {"Cari Kodu", "0cari_ustblg.CARIKODU"},
        {"Ticari Unvanı", "0cari_ustblg.UNVANI"},
        {"Kayıt Tarihi", "2cari_hareketleri.KTARIHI"},
        {"Açıklama", "0cari_hareketleri.ACIKLAMA"},
        {"İşlem Şekli", "1cari_hareketleri.HAREKET_CINSI"},
        {"B / A", "1cari_hareketleri.HAREKET_TURU"},
        {"Vade Tarihi", "2cari_hareketleri.VADE_TARIHI"},
        {"Evrak No", "0cari_hareketleri.EVRAK_NO"},
        {"Banka Adı", "0cari_hareketleri.BANKA"},
        {"Banka Şubesi", "0cari_hareketleri.SUBE"},
        {"Hesap No", "0cari_hareketleri.HESAP_NO"},
        {"Hesap Sahibi", "0cari_hareketleri.HESAP_SAHIBI"},
        {"Cek Durumu", "0cari_hareketleri.CEK_DURUMU"},
        {"Ciro Eden", "0cari_hareketleri.CIRO_EDEN"},
        {"Miktar", "1cari_hareketleri.MIKTAR"},
        {"Birim", "0cari_hareketleri.BIRIM"},
        {"Birim Fiyat", "1cari_hareketleri.BIRIM_FIYAT"},
        {"Toplam Tutar", "1cari_hareketleri.TUTAR"},
        {"Özel Kod-1", "0cari_hareketleri.OZEL_KOD_1"},
        {"Özel Kod-2", "0cari_hareketleri.OZEL_KOD_2"},
        {"Notlar", "0cari_hareketleri.NOTLAR"},
    };
    // The captions contain Turkish letters and need UTF-8 decoding; the column texts are plain
    // ASCII.
    for (const auto &f : fields)
        m_wizard->addField(QString::fromUtf8(f[0]), QLatin1String(f[1]));
    return m_wizard.get();
}

void Tkayitli_cari_hareketleri::sorguSihirbazi()
{
    Tsorgu_sihirbazi *w = sihirbaz();
    w->exec();
    // drm is false when the wizard was left without a query; the condition in force and the date
    // limit then stay as they were.
    if (!w->drm)
        return;
    vfQ = w->txsql;
    m_sqlDisable = true;
    tarihKutusu->setChecked(false);
    m_sqlDisable = false;
    listele();
    actFiltreKaldir->setVisible(true);
}

void Tkayitli_cari_hareketleri::baslikTiklandi(const QString &field, bool ctrl)
{
    if (!findColumn(kColumns, field))
        return;
    if (ctrl) {
        alanFiltrele(field);
        return;
    }
    // A first click on a field sorts ascending, a second descending, a third ascending again. On
    // KTARIHI, m_sorted does not match at first and gives true; then it matches with m_ascending
    // true and gives false.
    const QString order = recorded_movements::orderBy(field, !(field == m_sorted && m_ascending));
    // No order clause means that the field cannot be sorted by. Returning before the members
    // change leaves the present sort and its arrow valid.
    if (order.isEmpty())
        return;
    // Works out the same direction as the order text above, so it must be set before m_sorted
    // takes the new field.
    m_ascending = !(field == m_sorted && m_ascending);
    m_sorted = field;
    list->close();
    list->setOrderBy(order);
    listele();
    grid->horizontalHeader()->setSortIndicatorShown(true);
    grid->horizontalHeader()->setSortIndicator(list->fieldIndex(field),
                                               m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void Tkayitli_cari_hareketleri::alanFiltrele(const QString &field)
{
    const MovementColumn *column = findColumn(kColumns, field);
    if (!column)
        return;
    QString condition;
    // The first callback fills the dialog before it runs, the second reads it afterwards.
    // condition is left empty unless the dialog confirms with drm, so a cancel changes nothing.
    reg().runModal(
        keys::Tveri_filtrele,
        [&](contracts::Tveri_filtrele &f) {
            f.f_title = column->layout.title;
            f.f_name = filterColumn(field);
            f.prmtr = qint16(column->kind);
        },
        [&](contracts::Tveri_filtrele &f, int) {
            if (f.drm)
                condition = f.s_sql;
        });
    if (condition.isEmpty())
        return;
    // A condition the engine refuses is dropped and the previous one kept,
    // so the list can always be opened again.
    const QString previous = tQu;
    tQu = condition;
    listele();
    // listele returns no result; a list that is not open afterwards is the sign that the condition
    // was refused. The second call then restores the list with the earlier condition.
    if (!list->isOpen()) {
        tQu = previous;
        listele();
        return;
    }
    actFiltreKaldir->setVisible(true);
}

// Opens the entry dialog for the current row's account and returns whether it saved. In NEW__ mode
// the movement id is -1 and only the account is taken from the row; in other modes the row's own
// movement is opened.
bool Tkayitli_cari_hareketleri::runEntry(TRECTYPE mode, Money proposed)
{
    bool saved = false;
    // Both ids are read before the dialog opens, because a commit made from it can reread the list
    // and move the current row.
    const qint32 account = list->value(QStringLiteral("RCN")).toInt();
    const qint32 movement = mode == NEW__ ? -1 : list->value(QStringLiteral("ID")).toInt();
    reg().runModal(
        keys::Tcarihareketekle,
        [&](contracts::Tcarihareketekle &e) {
            e.cariID = account;
            e.cKD = mode;
            e.cariHareketID = movement;
            e.xTutar = proposed;
        },
        [&](contracts::Tcarihareketekle &e, int) { saved = e.drm; });
    return saved;
}

void Tkayitli_cari_hareketleri::hareketDuzelt()
{
    // The saved result is not needed: a commit that writes the movements table reaches reread
    // through the change notifier.
    if (Rights_cari_hareket.Updx && movementChosen(*list))
        runEntry(EDIT__);
}

void Tkayitli_cari_hareketleri::hareketIncele()
{
    if (movementChosen(*list))
        runEntry(LOOK__);
}

// A new movement takes its account from the listed rows, so an empty list leaves nothing to attach
// it to.
bool Tkayitli_cari_hareketleri::accountChosen() const
{
    if (!list->isEmpty())
        return true;
    prompt::warning(kUyari, QStringLiteral("\r\nHareket yapılacak cari seçimi yapınız!"));
    return false;
}

void Tkayitli_cari_hareketleri::yeniHareket()
{
    if (!Rights_cari_hareket.Insx || !accountChosen())
        return;
    // Goes beyond the notifier's reread: it also drops the sort, so the list returns to its
    // unsorted state after a new movement.
    if (runEntry(NEW__))
        Yenile();
}

void Tkayitli_cari_hareketleri::yeniVadeliHareket()
{
    if (!Rights_cari_hareket.Insx || !accountChosen())
        return;
    // The account's id, code and title are read from the current row while the dialog is being
    // prepared, so the user need not pick the account again.
    reg().runModal(keys::Tcarihareketekle2, [this](contracts::Tcarihareketekle2 &e) {
        e.cID = list->value(QStringLiteral("RCN")).toInt();
        e.cNum = list->value(QStringLiteral("CARIKODU")).toString();
        e.cTU = list->value(QStringLiteral("UNVANI")).toString();
    });
}

void Tkayitli_cari_hareketleri::hareketSil()
{
    if (Rights_cari_hareket.Delx && movementChosen(*list))
        askDeleteMovement(list->value(QStringLiteral("ID")).toInt());
}

void Tkayitli_cari_hareketleri::hareketKapat()
{
    if (!movementChosen(*list))
        return;
    const qint64 id = list->value(QStringLiteral("ID")).toLongLong();
    // Asked here as well as in the menu, because the menu sets the state of actKapat only when it
    // opens, while F9 can be pressed on any row at any time.
    if (!mayCloseMovement(id))
        return;
    reg().runModal(keys::Thareket_kapat, [id](contracts::Thareket_kapat &k) { k.cariHareketID = qint32(id); });
}

void Tkayitli_cari_hareketleri::tersKayit()
{
    if (!Rights_cari_hareket.Insx || !movementChosen(*list))
        return;
    const qint64 id = list->value(QStringLiteral("ID")).toLongLong();
    // reverseEntry decides both the mode and the proposed amount for the entry dialog. An empty
    // result ends the command without opening it.
    if (const std::optional<ReverseEntry> r = reverseEntry(*list, id))
        runEntry(r->mode, r->proposal);
}

void Tkayitli_cari_hareketleri::rapor(const QString &name)
{
    if (!Rights_cari_hareket.Repx)
        return;
    if (list->isEmpty()) {
        prompt::warning(kDikkat, QStringLiteral("\r\nKayıt Bulunamadı !"));
        return;
    }
    // The report gets its where line from the current filters, so it covers the same movements as
    // the list. r owns the report and keeps it alive until showListReport returns.
    const std::unique_ptr<report::Report> r =
        statement_reports::listedMovementsReport(name, recorded_movements::whereLine(filters()));
    if (r)
        showListReport(*list, QStringLiteral("SQL_CCH"), *r, this);
}

void Tkayitli_cari_hareketleri::cariHareketleri()
{
    if (!Rights_cari_hareket.Enterx) {
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                           prompt::Icon::Error);
        return;
    }
    if (list->isEmpty()) {
        prompt::warning(kDikkat, QStringLiteral("\r\nCari kartı yok..."));
        return;
    }
    // The movements window may not be available, hence the null test. The account is set before
    // the window is shown.
    if (auto *movements = reg().onDemand(keys::Tcari_hareketleri)) {
        movements->GooCRecord__(list->value(QStringLiteral("RCN")).toInt(), 0);
        WindowRegistry::widgetOf(movements)->show();
    }
}
