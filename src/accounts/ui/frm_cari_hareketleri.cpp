// One account's statement window; see frm_cari_hareketleri.h.
#include "accounts/ui/frm_cari_hareketleri.h"

#include "accounts/movement_archive.h"
#include "accounts/statement.h"
#include "accounts/statement_reports.h"
#include "accounts/ui/card_links.h"
#include "accounts/ui/due_dated_page.h"
#include "accounts/ui/movement_grid.h"
#include "core/builtin_files.h"
#include "core/contracts/fatura.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/readers.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/sqlhelpers.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/main_commands.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/db/change_notice.h"
#include "platform/db/dataset.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shows one account's card, totals, movement list and due-dated page, and starts the work done on
// them. GooCRecord__ loads an account; openOn then keeps the list's condition in m_where, which
// reopenAt reuses whenever the rows change. Row commands act on the current row of the dataset
// behind the grid and mostly hand over to modal windows. What those write comes back through the
// change notifier, which reopens the list and reruns hesapla for the chosen currency. While cID is
// -1 there is no account, and filters, new entries and notices are skipped.
const QString kGridSection = QStringLiteral("CarininCariHareketleri");
const QString kDikkat = QStringLiteral("Dikkat");

WindowRegistry &reg() { return WindowRegistry::instance(); }

// The number that closes each entry is the column's kind, which alanFiltrele hands to the filter
// window as prmtr. The same list lays out the grid in showEvent, fills the field menu and is
// searched when a header is clicked, so a change here reaches all three.
const QList<MovementColumn> kColumns = movementColumns(
    {
        {{QStringLiteral("BORC"), 12, QStringLiteral("BORÇ"), {}}, 1},
        {{QStringLiteral("ALACAK"), 12, QStringLiteral("ALACAK"), {}}, 1},
        {{QStringLiteral("BAKIYE1"), 12, QStringLiteral("BAKİYE"), {}}, 1},
        {{QStringLiteral("PTVAL"), 5, QStringLiteral("PT"), {}}, 0},
    },
    QStringLiteral("Ciro Açıklama"));

// Debit, credit and balance are computed from the side: no condition on
// the movements can name them, so they are not offered for filtering.
bool filterable(const QString &field)
{
    // Tested twice: the field menu leaves these columns out, and alanFiltrele refuses them again
    // because a click on their grid header gets there without the menu.
    return field != QLatin1String("BORC") && field != QLatin1String("ALACAK") && field != QLatin1String("BAKIYE1");
}

// The column as the list's statement resolves it: the kind's and the
// currency's names are their tables', every other column the movement's.
QString qualified(const QString &field)
{
    if (field == QLatin1String("GRUPADI"))
        return QStringLiteral("Islem_gruplari.GRUPADI");
    // PTVAL goes out bare, without a table name. A field such as HAREKET_GRUP falls through to the
    // last line and becomes Cari_hareketleri.HAREKET_GRUP.
    if (field == QLatin1String("PTVAL"))
        return field;
    return QStringLiteral("Cari_hareketleri.") + field;
}

QLabel *valueLabel(QWidget *parent, const QString &name)
{
    // The text can be selected with the mouse, so a user can copy a phone number or a balance from
    // the window. The parent owns the label.
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

Tcari_hareketleri::Tcari_hareketleri(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cari_hareketleri"));
    setWindowTitle(QStringLiteral("Cari Hareketleri"));
    setWindowFlag(Qt::Window);
    // The dataset belongs to the data module and is fetched by name, not created here. Its current
    // row is the one that the grid, the move buttons and the row commands all work on.
    list = GlobalDataMod->ds(QStringLiteral("SQL_CaHa"));

    // The card.
    auto *card = new QGroupBox(QStringLiteral(" Cari Temel Bilgileri "), this);
    auto *cardForm = new QFormLayout(card);
    CARIKODU = valueLabel(card, QStringLiteral("CARIKODU"));
    UNVANI = valueLabel(card, QStringLiteral("UNVANI"));
    KART_TRH = valueLabel(card, QStringLiteral("KART_TRH"));
    GRUPADI = valueLabel(card, QStringLiteral("GRUPADI"));
    IADI_SOYADI = valueLabel(card, QStringLiteral("IADI_SOYADI"));
    auto *kayitTarihi = new QLabel(QStringLiteral("Kayıt Tarihi"), card);
    // A QLabel has no double-click signal, so eventFilter catches it. The label is not kept in a
    // member and is recognised there by its object name, which must therefore stay the same in
    // both places.
    kayitTarihi->installEventFilter(this);
    kayitTarihi->setObjectName(QStringLiteral("lblKayitTarihi"));
    cardForm->addRow(QStringLiteral("Cari Numarası"), CARIKODU);
    cardForm->addRow(QStringLiteral("Ticari Unvan"), UNVANI);
    cardForm->addRow(kayitTarihi, KART_TRH);
    cardForm->addRow(QStringLiteral("Cari Grubu"), GRUPADI);
    cardForm->addRow(QStringLiteral("Adı, Soyadı"), IADI_SOYADI);

    auto *contact = new QGroupBox(QStringLiteral(" Cari İletişim Bilgileri "), this);
    auto *contactForm = new QFormLayout(contact);
    WWW = valueLabel(contact, QStringLiteral("WWW"));
    EPOSTA = valueLabel(contact, QStringLiteral("EPOSTA"));
    FAKS = valueLabel(contact, QStringLiteral("FAKS"));
    TEL1 = valueLabel(contact, QStringLiteral("TEL1"));
    GSM = valueLabel(contact, QStringLiteral("GSM"));
    btnGsm = new QPushButton(QStringLiteral("GSM"), contact);
    btnGsm->setObjectName(QStringLiteral("btnGsm"));
    contactForm->addRow(QStringLiteral("Web"), WWW);
    contactForm->addRow(QStringLiteral("E-Posta"), EPOSTA);
    contactForm->addRow(QStringLiteral("Faks No"), FAKS);
    contactForm->addRow(QStringLiteral("Telefon No"), TEL1);
    contactForm->addRow(btnGsm, GSM);
    // The number is read from cVAL at the click, so the button follows whatever account
    // GooCRecord__ loaded last.
    connect(btnGsm, &QPushButton::clicked, this, [this] { RunSendSms(cVAL.GSM); });

    // The totals.
    auto *totals = new QWidget(this);
    auto *totalsGrid = new QGridLayout(totals);
    pnlToplamlar = new QPushButton(totals);
    pnlToplamlar->setObjectName(QStringLiteral("pnlToplamlar"));
    pnlToplamlar->setToolTip(QStringLiteral("Tür değişimi için tıklayınız."));
    pnlToplamlar->installEventFilter(this);
    Borc = valueLabel(totals, QStringLiteral("Borc"));
    Alacak = valueLabel(totals, QStringLiteral("Alacak"));
    Bakiye = valueLabel(totals, QStringLiteral("Bakiye"));
    Bilgi = valueLabel(totals, QStringLiteral("Bilgi"));
    Risk = valueLabel(totals, QStringLiteral("Risk"));
    Risk->setToolTip(QStringLiteral("Çek, Senet Toplamları (Vadeli İşlemler)"));
    totalsGrid->addWidget(pnlToplamlar, 0, 0, 1, 2);
    // Row 0 is taken by the heading button, which spans both columns, so the five figures fill
    // rows 1 to 5.
    int r = 1;
    for (const auto &[caption, label] : {std::pair{QStringLiteral("Borç"), Borc}, {QStringLiteral("Alacak"), Alacak},
                                         {QStringLiteral("Bakiye"), Bakiye}, {QStringLiteral("Bilgi"), Bilgi},
                                         {QStringLiteral("Risk"), Risk}}) {
        totalsGrid->addWidget(new QLabel(caption, totals), r, 0);
        totalsGrid->addWidget(label, r++, 1);
    }
    currencyMenu = new QMenu(this);
    // The codes 1, 2 and 3 must stay in this order at the top of the menu: paraBirimiSec ticks the
    // entries by position and takes entry i to be currency i + 1.
    const std::pair<int, QString> shortNames[] = {{1, TLShortName}, {2, EURShortName}, {3, USDShortName}};
    for (const auto &[currency, shortName] : shortNames) {
        QAction *a = currencyMenu->addAction(shortName + QStringLiteral(" Bakiye"));
        a->setObjectName(QStringLiteral("bakiye%1").arg(currency));
        a->setCheckable(true);
        a->setToolTip(GetParaTuruAdi(qint16(currency)));
        // The copy named c is needed because a lambda cannot capture a structured binding directly
        // before C++20.
        connect(a, &QAction::triggered, this, [this, c = currency] { paraBirimiSec(c); });
    }
    currencyMenu->addSeparator();
    // Created without a caption; paraBirimiSec writes one that names the chosen currency.
    actParaListele = currencyMenu->addAction(QString());
    connect(actParaListele, &QAction::triggered, this, &Tcari_hareketleri::paraBirimiListele);
    connect(pnlToplamlar, &QPushButton::clicked, this,
            [this] { currencyMenu->popup(pnlToplamlar->mapToGlobal(QPoint(0, pnlToplamlar->height()))); });

    // The actions, shared by the tool bar, the grid menu and the keys.
    auto action = [this](const QString &name, const QString &text, const QKeySequence &key = {}) {
        return windowAction(this, name, text, key);
    };
    actDuzelt = action(QStringLiteral("actDuzelt"), QStringLiteral("Hareket Düzelt"), Qt::Key_F2);
    actIncele = action(QStringLiteral("actIncele"), QStringLiteral("Hareket İncele"));
    actSil = action(QStringLiteral("actSil"), QStringLiteral("Hareket Sil"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actSil->setToolTip(QStringLiteral("Ctrl + Del: Hareket Sil"));
    actDetaylar = action(QStringLiteral("actDetaylar"), QStringLiteral("Hareket Detayları"));
    actYeniTahsilat = action(QStringLiteral("actYeniTahsilat"), QStringLiteral("Yeni Cari Hareketi (Tahsilat)"));
    actYeniTediye = action(QStringLiteral("actYeniTediye"), QStringLiteral("Yeni Cari Hareketi (Tediye)"));
    actYeniDiger = action(QStringLiteral("actYeniDiger"), QStringLiteral("Yeni Cari Hareketi (Diğer)"), Qt::Key_F6);
    actYeniVadeli = action(QStringLiteral("actYeniVadeli"), QStringLiteral("Yeni Vadeli Cari Hareketi"), Qt::Key_F7);
    actTersKayit = action(QStringLiteral("actTersKayit"), QStringLiteral("Aktif Hareket'i Ters Kayıtla Kapat"), Qt::Key_F8);
    actTersKayit->setToolTip(QStringLiteral("Aktif cari hareket kaydını ters kayıtla kopyala."));
    actKapat = action(QStringLiteral("actKapat"), QStringLiteral("Aktif Hareket'i Kapat"), Qt::Key_F9);
    actKapat->setToolTip(QStringLiteral("Vadeli Borç / Vadeli Alacak, Veya Kasa Modülüne aktarılmamış olan Cari "
                                        "Hareket kayıtlarını kapat..."));
    actVadeliDetay = action(QStringLiteral("actVadeliDetay"), QStringLiteral("Vadeli Hareket Detayları"));
    actFaturaDetay = action(QStringLiteral("actFaturaDetay"), QStringLiteral("Fatura Detayını Göster"));
    actBaglantili = action(QStringLiteral("actBaglantili"), QStringLiteral("Bağlantılı Hareketleri Listele"));
    actBaglantili->setToolTip(QStringLiteral("Aktif cari hareketiyle aynı grupda olan cari hareketlerini listele"));
    actArsivleAktif = action(QStringLiteral("actArsivleAktif"), QStringLiteral("Aktif Hareket'i Arşivle"));
    actArsivleSecili = action(QStringLiteral("actArsivleSecili"), QStringLiteral("Seçişmiş Hareketleri Arşivle"));
    actArsivleTum = action(QStringLiteral("actArsivleTum"), QStringLiteral("Tüm Hareketleri Arşivle"));
    actArsiv = action(QStringLiteral("actArsiv"), QStringLiteral("Arşivlenmiş Hareketler"));
    actYenile = action(QStringLiteral("actYenile"), QStringLiteral("Yenile"));
    actFiltreKaldir = action(QStringLiteral("actFiltreKaldir"), QStringLiteral("Filtrelemeyi ve Sıralamayı Kaldır"));
    actYeniCari = action(QStringLiteral("actYeniCari"), QStringLiteral("Yeni Cari Kartı"), Qt::Key_F5);
    actYeniCari->setToolTip(QStringLiteral("F5: Yeni Cari Kartı"));
    actCariDuzelt = action(QStringLiteral("actCariDuzelt"), QStringLiteral("Cari Kartı Düzelt"),
                           QKeySequence(Qt::CTRL | Qt::Key_F2));
    actCariDuzelt->setToolTip(QStringLiteral("Ctrl + F2: Cari Kart Düzelt"));
    actBakiye = action(QStringLiteral("actBakiye"), QStringLiteral("Cari Bakiye Durumu"),
                       QKeySequence(Qt::CTRL | Qt::Key_F1));
    connect(actDuzelt, &QAction::triggered, this, &Tcari_hareketleri::hareketDuzelt);
    connect(actIncele, &QAction::triggered, this, &Tcari_hareketleri::hareketIncele);
    connect(actSil, &QAction::triggered, this, &Tcari_hareketleri::hareketSil);
    connect(actDetaylar, &QAction::triggered, this, &Tcari_hareketleri::hareketDetaylari);
    connect(actYeniTahsilat, &QAction::triggered, this, [this] { yeniHareket(2); });
    connect(actYeniTediye, &QAction::triggered, this, [this] { yeniHareket(3); });
    connect(actYeniDiger, &QAction::triggered, this, [this] { yeniHareket(0); });
    connect(actYeniVadeli, &QAction::triggered, this, &Tcari_hareketleri::yeniVadeliHareket);
    connect(actTersKayit, &QAction::triggered, this, &Tcari_hareketleri::tersKayit);
    connect(actKapat, &QAction::triggered, this, &Tcari_hareketleri::hareketKapat);
    // VDL_ID links the movement to a due-dated record; zero or less means there is none and
    // nothing opens. The id is copied before the modal window runs, and Yenile afterwards
    // refreshes the list, the totals and the due-dated page together.
    connect(actVadeliDetay, &QAction::triggered, this, [this] {
        const qint64 record = list->value(QStringLiteral("VDL_ID")).toLongLong();
        if (record <= 0)
            return;
        reg().runModal(keys::Tcari_vadeli_kayit_detay,
                       [record](contracts::Tcari_vadeli_kayit_detay &d) { d._MASTER_ID = qint32(record); });
        Yenile();
    });
    actFaturaDetay->setToolTip(QStringLiteral("Aktif cari hareket kaydının fatura detaylarına git..."));
    connect(actFaturaDetay, &QAction::triggered, this, &Tcari_hareketleri::faturaDetayi);
    connect(actBaglantili, &QAction::triggered, this, &Tcari_hareketleri::baglantiliHareketler);
    connect(actArsivleAktif, &QAction::triggered, this, &Tcari_hareketleri::aktifHareketiArsivle);
    connect(actArsivleSecili, &QAction::triggered, this, &Tcari_hareketleri::seciliHareketleriArsivle);
    connect(actArsivleTum, &QAction::triggered, this, &Tcari_hareketleri::tumHareketleriArsivle);
    connect(actArsiv, &QAction::triggered, this, &Tcari_hareketleri::arsivlenmisHareketler);
    connect(actYenile, &QAction::triggered, this, &Tcari_hareketleri::Yenile);
    connect(actFiltreKaldir, &QAction::triggered, this, &Tcari_hareketleri::filtreKaldir);
    connect(actYeniCari, &QAction::triggered, this, &Tcari_hareketleri::yeniCariKarti);
    connect(actCariDuzelt, &QAction::triggered, this, &Tcari_hareketleri::cariKartiDuzelt);
    connect(actBakiye, &QAction::triggered, this, &Tcari_hareketleri::bakiyeDurumu);

    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBar1"));
    // The menus hold the same QAction objects as the grid menu and the keys, so enabling, hiding
    // or renaming an action shows everywhere at once. The menu is a child of its button and goes
    // with it.
    auto dropDown = [this, toolbar](const QString &name, const QString &text, const QList<QAction *> &items) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setPopupMode(QToolButton::InstantPopup);
        auto *menu = new QMenu(b);
        menu->addActions(items);
        b->setMenu(menu);
        toolbar->addWidget(b);
        return b;
    };
    dropDown(QStringLiteral("btnCari"), QStringLiteral("Cari"), {actYeniCari, actCariDuzelt, actBakiye});
    toolbar->addAction(actDuzelt);
    // A separate action with a short caption for the tool bar. It only triggers actSil, so both
    // ways run the same delete, but it needs its own entry in the rights table.
    auto *sil = new QAction(QStringLiteral("Sil"), this);
    sil->setObjectName(QStringLiteral("btnSil"));
    sil->setToolTip(actSil->toolTip());
    connect(sil, &QAction::triggered, actSil, &QAction::trigger);
    toolbar->addAction(sil);
    dropDown(QStringLiteral("btnYeni"), QStringLiteral("Yeni Hareket"),
             {actYeniTahsilat, actYeniTediye, actYeniDiger, actYeniVadeli});
    dropDown(QStringLiteral("btnArsiv"), QStringLiteral("Arşiv"), {actArsivleAktif, actArsivleSecili, actArsivleTum, actArsiv});
    auto *reports = new QToolButton(this);
    reports->setObjectName(QStringLiteral("btnRaporlar"));
    reports->setText(QStringLiteral("Raporlar"));
    reports->setPopupMode(QToolButton::InstantPopup);
    reportMenu = new QMenu(reports);
    connect(reportMenu->addAction(QStringLiteral("Aktif Cari Kartı Raporla")), &QAction::triggered, this,
            &Tcari_hareketleri::kartRaporla);
    connect(reportMenu->addAction(QStringLiteral("Aktif Cari Kart Hareketlerini Raporla - 1")), &QAction::triggered,
            this, [this] { hareketleriRaporla(1); });
    connect(reportMenu->addAction(QStringLiteral("Aktif Cari Kart Hareketlerini Raporla - 2")), &QAction::triggered,
            this, [this] { hareketleriRaporla(2); });
    connect(reportMenu->addAction(QStringLiteral("Cari Rapor Sihirbazı")), &QAction::triggered, this,
            &Tcari_hareketleri::raporSihirbazi);
    connect(reportMenu->addAction(QStringLiteral("Veri Aktar ( MS Word, MS Excel,...)")), &QAction::triggered, this,
            &Tcari_hareketleri::veriAktar);
    reportMenu->addSeparator();
    // Kept in a member so that showEvent can mark the current output choice each time the window
    // appears.
    outputChoices = addOutputChoices(reportMenu);
    reports->setMenu(reportMenu);
    toolbar->addWidget(reports);
    auto *others = new QToolButton(this);
    others->setObjectName(QStringLiteral("btnDigerIslemler"));
    others->setText(QStringLiteral("Diğer İşlemler"));
    others->setToolTip(QStringLiteral("Cari Faturaları"));
    others->setPopupMode(QToolButton::InstantPopup);
    auto *othersMenu = new QMenu(others);
    connect(othersMenu->addAction(QStringLiteral("Yeni Fatura")), &QAction::triggered, this,
            &Tcari_hareketleri::yeniFatura);
    connect(othersMenu->addAction(QStringLiteral("Cari Faturaları")), &QAction::triggered, this,
            &Tcari_hareketleri::cariFaturalari);
    connect(othersMenu->addAction(QStringLiteral("Fatura Detayları")), &QAction::triggered, this,
            &Tcari_hareketleri::faturaDetayi);
    others->setMenu(othersMenu);
    toolbar->addWidget(others);
    toolbar->addAction(actYenile);
    toolbar->addAction(actFiltreKaldir);
    btnAlanlar = new QToolButton(this);
    btnAlanlar->setObjectName(QStringLiteral("btnAlanlar"));
    btnAlanlar->setText(QStringLiteral("Sorgulama Alanı"));
    btnAlanlar->setToolTip(QStringLiteral("Sorgulama Alanı Belirle / Ctrl + Sütun Başlıklarına Tıklayıp, tıklanılan "
                                          "alan için filtreleme yapabilirsiniz."));
    btnAlanlar->setPopupMode(QToolButton::InstantPopup);
    auto *fields = new QMenu(btnAlanlar);
    for (const MovementColumn &c : kColumns) {
        if (!filterable(c.layout.field))
            continue;
        QAction *a = fields->addAction(c.layout.title);
        a->setToolTip(c.layout.field);
        // The field name is copied into the lambda, since c is a reference that ends with the
        // loop.
        connect(a, &QAction::triggered, this, [this, f = c.layout.field] { alanFiltrele(f); });
    }
    btnAlanlar->setMenu(fields);
    toolbar->addWidget(btnAlanlar);
    // The buttons move the dataset, not the grid's selection, because the row commands read the
    // dataset's current row. The captions in moveTexts pair with these entries by index, so both
    // arrays must keep the same order.
    const std::pair<QString, std::function<void()>> moves[] = {
        {QStringLiteral("İlk Kayıt"), [this] { list->first(); }},
        {QStringLiteral("Önceki Kayıt"), [this] { list->prior(); }},
        {QStringLiteral("Sonraki Kayıt"), [this] { list->next(); }},
        {QStringLiteral("Son Kayıt"), [this] { list->last(); }},
    };
    const QString moveTexts[] = {QStringLiteral("|<"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(">|")};
    for (int i = 0; i < 4; ++i) {
        QAction *a = toolbar->addAction(moveTexts[i]);
        a->setToolTip(moves[i].first);
        connect(a, &QAction::triggered, this, moves[i].second);
    }

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->installEventFilter(this);
    bindGrid(grid, list);
    connect(grid, &QTableView::doubleClicked, this, &Tcari_hareketleri::hareketDuzelt);
    // The header section is used as an index into the dataset's field names. An index outside that
    // list gives an empty name, which alanFiltrele drops if no column carries it.
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { alanFiltrele(list->fieldNames().value(section)); });
    gridMenu = new QMenu(this);
    gridMenu->addActions({actDuzelt, actIncele, actSil, actDetaylar});
    gridMenu->addSeparator();
    gridMenu->addActions({actYeniTahsilat, actYeniTediye, actYeniDiger, actYeniVadeli});
    gridMenu->addSeparator();
    gridMenu->addActions({actTersKayit, actKapat, actVadeliDetay, actFaturaDetay, actBaglantili, actArsivleAktif});
    // The menu is prepared for the current row just before it opens, as the visible and enabled
    // entries depend on that row.
    connect(grid, &QTableView::customContextMenuRequested, this, [this](const QPoint &at) {
        prepareGridMenu();
        gridMenu->popup(grid->viewport()->mapToGlobal(at));
    });
    // F9 tests the row it finds and says why it refuses.
    connect(gridMenu, &QMenu::aboutToHide, this, [this] { actKapat->setEnabled(true); });

    auto *top = new QHBoxLayout;
    top->addWidget(card);
    top->addWidget(contact);
    top->addWidget(totals);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(top);
    auto *title = new QPushButton(QStringLiteral(" Cari Hareketleri "), this);
    title->setFlat(true);
    // The heading above the grid opens the same field menu as the tool bar button, so both offer
    // the same filters.
    connect(title, &QPushButton::clicked, btnAlanlar, &QToolButton::showMenu);
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    auto *movementsPage = new QWidget(pages);
    auto *movementsLayout = new QVBoxLayout(movementsPage);
    movementsLayout->setContentsMargins(0, 0, 0, 0);
    movementsLayout->addWidget(title);
    movementsLayout->addWidget(grid, 1);
    pages->addTab(movementsPage, QStringLiteral("Cari Hareketleri"));
    vadeli = new DueDatedPage(pages);
    pages->addTab(vadeli, QStringLiteral("Vadeli Cari Hareketleri"));
    layout->addWidget(pages, 1);
    // F3 belongs to the whole window, so the slot checks the tab and does nothing while the
    // movement list is in front.
    actTahsilat = action(QStringLiteral("actTahsilat"), QStringLiteral("Tahsilat Yap"), Qt::Key_F3);
    connect(actTahsilat, &QAction::triggered, this, [this] {
        if (dueTabActive())
            vadeli->collect();
    });
    resize(1000, 640);

    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a list's filters"});
    new WindowDrag(this, {this, card, contact, totals});
    // Hidden until openOn is given a narrowed list; there is nothing to remove before that.
    actFiltreKaldir->setVisible(false);
    const auto cards = &Rights_cari;
    const auto movements = &Rights_cari_hareket;
    // Each entry ties an object name to one flag of the user's rights. The slots that change
    // records mostly test the flag again, because a double click or Enter on the grid calls
    // hareketDuzelt directly and never passes through the action.
    declareRights(this, {
                            {"btnRaporlar", movements, &ModuleRights::Repx},
                            {"actDuzelt", movements, &ModuleRights::Updx},
                            {"actSil", movements, &ModuleRights::Delx},
                            {"btnSil", movements, &ModuleRights::Delx},
                            {"actYeniTahsilat", movements, &ModuleRights::Insx},
                            {"actYeniTediye", movements, &ModuleRights::Insx},
                            {"actYeniDiger", movements, &ModuleRights::Insx},
                            {"actYeniVadeli", movements, &ModuleRights::Insx},
                            {"actTersKayit", movements, &ModuleRights::Insx},
                            {"btnArsiv", movements, &ModuleRights::Insx},
                            {"actArsivleAktif", movements, &ModuleRights::Insx},
                            {"actArsivleSecili", movements, &ModuleRights::Insx},
                            {"actArsivleTum", movements, &ModuleRights::Insx},
                            {"actArsiv", movements, &ModuleRights::Insx},
                            {"actYeniCari", cards, &ModuleRights::Insx},
                            {"actCariDuzelt", cards, &ModuleRights::Updx},
                        });

    // Whatever another window or this one's children wrote shows here.
    connect(&db::changeNotifier(), &db::ChangeNotifier::committed, this, [this](const db::Changes &c) {
        if (cID != -1 && (c.wrote(QStringLiteral("cari_taksitler"))
                          || c.wrote(QStringLiteral("cari_taksit_odemeler"))))
            vadeli->compute();
        if (cID != -1 && list->isOpen() && c.wrote(QStringLiteral("cari_hareketleri"))) {
            reopenAt(list->currentRow());
            hesapla();
        }
    });
}

Tcari_hareketleri::~Tcari_hareketleri() = default;

// Loads an account into the window and is also how a filter is taken off. The record id is kept
// first, because the due-dated page, the list's condition and the totals are all built from it.
// PageIndex 1 brings the due-dated tab to the front, and any other value brings the movement list.
void Tcari_hareketleri::GooCRecord__(qint32 RecID___, int PageIndex)
{
    cID = RecID___;
    pages->setCurrentIndex(PageIndex == 1 ? 1 : 0);
    vadeli->setAccount(cID);
    // Cleared before reading, so that no field of the previous account can remain on the labels if
    // the new card is not found.
    cVAL = TCariValueAllOf();
    GetCariFieldsAllOf(QStringLiteral("RCN"), QString(), cID, cVAL);
    openOn(statement::accountWhere(cID), false);
    CARIKODU->setText(cVAL.CARIKODU);
    UNVANI->setText(cVAL.UNVANI);
    KART_TRH->setText(cVAL.KART_TRH.toString(QStringLiteral("dd.MM.yyyy")));
    GRUPADI->setText(GetFieldValueS(QStringLiteral("cari_gruplari"), QStringLiteral("GRP_ID"), cVAL.MGRP_ID,
                                    QStringLiteral("GRUPADI")));
    IADI_SOYADI->setText(cVAL.IADI_SOYADI);
    WWW->setText(cVAL.WWW);
    EPOSTA->setText(cVAL.EPOSTA);
    FAKS->setText(cVAL.FAKS);
    TEL1->setText(cVAL.TEL1);
    GSM->setText(cVAL.GSM);
    grid->setEnabled(true);
    // The stored setting counts from 0 and the currency codes from 1. A setting of 2 gives
    // currency 3; a stray 7 is clamped to 2 and also gives 3, and -1 gives 1. The call also starts
    // the totals in that currency.
    paraBirimiSec(std::clamp(settings().number(u"drp_pt"), 0, 2) + 1);
}

// Every change of what the list shows goes through here, so m_where matches the open list and a
// later reopenAt brings back the same rows. The flag only decides whether the button that removes
// the filter is visible.
void Tcari_hareketleri::openOn(const QString &where, bool filtered)
{
    m_where = where;
    statement::openList(*list, where);
    actFiltreKaldir->setVisible(filtered);
    hesapla();
}

// Runs the kept condition again and returns to the same position, not to the same record: if a row
// above the current one has gone, the next movement takes its place.
void Tcari_hareketleri::reopenAt(int row)
{
    statement::openList(*list, m_where);
    // The position is held inside the new list. With the cursor on row 7 and only 5 rows left, it
    // lands on row 4, the last one.
    if (row > 0)
        list->setCurrentRow(std::min(row, list->count() - 1));
}

// Refreshes the list in place, the totals and the due-dated page, but not the card's labels; those
// change only in GooCRecord__.
void Tcari_hareketleri::Yenile()
{
    reopenAt(list->currentRow());
    hesapla();
    vadeli->compute();
}

bool Tcari_hareketleri::dueTabActive() const
{
    return pages->currentWidget() == vadeli;
}

// Reloads the account from the start instead of only dropping the condition. The card is read
// again, the first tab comes forward and the totals return to the currency in the settings.
void Tcari_hareketleri::filtreKaldir()
{
    GooCRecord__(cID, 0);
}

// Puts a placeholder in the four figures and clears the note, so that old amounts are not taken
// for the new account's while the sums are worked out. The labels are filled when the result
// arrives, so code after this call must not read them as finished.
void Tcari_hareketleri::hesapla()
{
    for (QLabel *l : {Borc, Alacak, Bakiye, Risk})
        l->setText(db::countingText());
    Bilgi->clear();
    // Account and currency are copied into the work, which must not reach into the window's
    // members while it runs apart from it.
    m_totals.start([account = cID, currency = balanceCurrency] { return statement::totals(account, currency); },  // beside
                   [this](const std::optional<statement::Totals> &t) {
                       // Without a result the figures show as zero and Bilgi stays empty, which
                       // tells a failed calculation from an account whose sums really are zero,
                       // where balanceInfo still supplies the note.
                       const statement::Totals shown = t.value_or(statement::Totals{});
                       const std::pair<QLabel *, Money> figures[] = {
                           {Borc, shown.borc}, {Alacak, shown.alacak}, {Bakiye, shown.bakiye}, {Risk, shown.risk}};
                       for (const auto &[label, value] : figures)
                           label->setText(formatCurr(TLDispMask, value.raw()));
                       if (t)
                           Bilgi->setText(statement::balanceInfo(t->borc, t->alacak));
                   });
}

// Keeps the three menu ticks exclusive, renames the heading and the listing entry after the
// currency, and starts the totals again. The movement list is untouched; only paraBirimiListele
// narrows that.
void Tcari_hareketleri::paraBirimiSec(int currency)
{
    balanceCurrency = currency;
    const QList<QAction *> items = currencyMenu->actions();
    // Only the first three entries are currencies; the separator and actParaListele follow them.
    // For currency 2, entry 1 is ticked and entries 0 and 2 are cleared.
    for (int i = 0; i < 3; ++i)
        items[i]->setChecked(i + 1 == currency);
    const QString symbol = GetParaTuruAdi(qint16(currency));
    pnlToplamlar->setText(QStringLiteral("Toplamlar [ ") + symbol + QStringLiteral(" ]"));
    actParaListele->setText(symbol + QStringLiteral(" Cari Hareketlerini Listele"));
    hesapla();
}

// Replaces any earlier filter, since the condition is built afresh from the account and the
// currency.
void Tcari_hareketleri::paraBirimiListele()
{
    openOn(statement::currencyWhere(cID, balanceCurrency), true);
}

// Asks for a condition on one field and reopens the list with it. The field menu and the grid
// headers both lead here. The first callback fills the filter window before it runs, and the
// second copies the answer out before the window is gone.
void Tcari_hareketleri::alanFiltrele(const QString &field)
{
    const MovementColumn *column = findColumn(kColumns, field);
    if (!column || !filterable(field) || cID == -1)
        return;
    QString condition;
    bool onCurrent = false;
    reg().runModal(
        keys::Tveri_filtrele,
        [&](contracts::Tveri_filtrele &f) {
            f.f_title = column->layout.title;
            f.f_name = qualified(field);
            f.prmtr = qint16(column->kind);
            f.addBoxShown = true;
        },
        [&](contracts::Tveri_filtrele &f, int) {
            if (f.drm) {
                condition = f.s_sql;
                onCurrent = f.addToQuery;
            }
        });
    // Cancelling leaves the condition empty, and the list keeps the filter it had.
    if (condition.isEmpty())
        return;
    // With addToQuery the new condition is added to the one in force, so filters pile up: a
    // currency listing narrowed by a kind keeps both. Without it the filter starts again from the
    // whole account.
    openOn(statement::narrowed(onCurrent ? m_where : statement::accountWhere(cID), condition), true);
}

// Lists the account's movements that share the current row's HAREKET_GRUP. The value is read
// before openOn replaces the rows it comes from.
void Tcari_hareketleri::baglantiliHareketler()
{
    if (!movementChosen(*list))
        return;
    openOn(statement::groupWhere(cID, list->value(QStringLiteral("HAREKET_GRUP")).toLongLong()), true);
}

qint64 Tcari_hareketleri::currentId() const
{
    return list->value(QStringLiteral("ID")).toLongLong();
}

namespace {

// The entry window for one use; true when it saved.
bool runEntry(qint32 account, TRECTYPE mode, qint64 movement, int islSekli, Money proposed = {})
{
    // Stays false unless the window reports drm on closing, so a cancelled entry counts as not
    // saved. The callers here ignore the answer, because the change notice refreshes the list
    // after a write.
    bool saved = false;
    reg().runModal(
        keys::Tcarihareketekle,
        [&](contracts::Tcarihareketekle &e) {
            e.cariID = account;
            e.cKD = mode;
            e.cariHareketID = qint32(movement);
            e.islSekli = islSekli;
            e.xTutar = proposed;
        },
        [&](contracts::Tcarihareketekle &e, int) { saved = e.drm; });
    return saved;
}

} // namespace

// F2, a double click and Enter on the grid all end here. With the due-dated tab in front, the
// command goes to that page instead, so the hidden list's current row is not edited by mistake.
void Tcari_hareketleri::hareketDuzelt()
{
    if (dueTabActive()) {
        vadeli->details();
        return;
    }
    if (!Rights_cari_hareket.Updx || !movementChosen(*list))
        return;
    runEntry(cID, EDIT__, currentId(), 0);
}

// Opens the same entry window as an edit, but in the LOOK__ mode.
void Tcari_hareketleri::hareketIncele()
{
    if (movementChosen(*list))
        runEntry(cID, LOOK__, currentId(), 0);
}

// Deletes on whichever tab is in front: an instalment on the due-dated page, otherwise the current
// movement after its own confirmation.
void Tcari_hareketleri::hareketSil()
{
    if (dueTabActive()) {
        vadeli->deleteInstalment();
        return;
    }
    if (Rights_cari_hareket.Delx && movementChosen(*list))
        askDeleteMovement(qint32(currentId()));
}

// The details window is made once and kept, so it is fetched instead of built, and a missing one
// is reported to the user. The movement's id has to be set before it is shown.
void Tcari_hareketleri::hareketDetaylari()
{
    if (!movementChosen(*list))
        return;
    auto *d = reg().autoCreated(keys::Tcari_hareket_detaylari);
    if (!d) {
        reg().reportNotAvailable(keys::Tcari_hareket_detaylari);
        return;
    }
    d->mrid = qint32(currentId());
    reg().runKeptModal(WindowRegistry::widgetOf(d));
}

// Needs an account but no current row, so it also works on an empty list. The -1 stands for no
// movement, and islSekli is 2 for a collection, 3 for a payment and 0 for anything else, as the
// three menu actions pass it.
void Tcari_hareketleri::yeniHareket(int islSekli)
{
    if (cID != -1 && Rights_cari_hareket.Insx)
        runEntry(cID, NEW__, -1, islSekli);
}

// Passes the account's number and title along with its id, taken from cVAL as loaded by
// GooCRecord__.
void Tcari_hareketleri::yeniVadeliHareket()
{
    if (cID == -1 || !Rights_cari_hareket.Insx)
        return;
    reg().runModal(keys::Tcarihareketekle2, [this](contracts::Tcarihareketekle2 &e) {
        e.cID = cID;
        e.cNum = cVAL.CARIKODU;
        e.cTU = cVAL.UNVANI;
    });
}

// reverseEntry works out the entry mode and the proposed amount from the current row. If it
// returns nothing, no window opens. Otherwise the entry window gets the original movement's id
// together with the proposal, and nothing is written until the user saves there.
void Tcari_hareketleri::tersKayit()
{
    if (!Rights_cari_hareket.Insx || !movementChosen(*list))
        return;
    const qint64 id = currentId();
    if (const std::optional<ReverseEntry> r = reverseEntry(*list, id))
        runEntry(cID, r->mode, id, 0, r->proposal);
}

void Tcari_hareketleri::hareketKapat()
{
    if (!actKapat->isEnabled() || !movementChosen(*list))
        return;
    const qint64 id = currentId();
    // The id is read once and used for both the check and the window, so the movement that was
    // checked is the one that gets closed even if the list moves in between.
    if (!mayCloseMovement(id))
        return;
    reg().runModal(keys::Thareket_kapat, [id](contracts::Thareket_kapat &k) { k.cariHareketID = qint32(id); });
}

void Tcari_hareketleri::yeniCariKarti()
{
    if (Rights_cari.Insx)
        openNewAccountCard();
}

void Tcari_hareketleri::cariKartiDuzelt()
{
    if (Rights_cari.Updx)
        card_links::openCard(cID, EDIT__);
}

void Tcari_hareketleri::bakiyeDurumu()
{
    if (cID != -1)
        reg().createNew(keys::Tcari_bakiye_gostergesi, [this](contracts::Tcari_bakiye_gostergesi &b) { b.rcID = cID; });
}

// Fits the menu to the current row. Invoice and due-dated details appear only when the row carries
// a link greater than zero.
void Tcari_hareketleri::prepareGridMenu()
{
    const bool row = list->isOpen() && !list->isEmpty() && list->currentRow() >= 0;
    actFaturaDetay->setVisible(row && list->value(QStringLiteral("FATURA_ID")).toLongLong() > 0);
    actVadeliDetay->setVisible(row && list->value(QStringLiteral("VDL_ID")).toLongLong() > 0);
    const int side = list->value(QStringLiteral("HAREKET_TURU")).toInt();
    // Sides 3 and 4 can be closed whatever their KASA_ID; other sides only while KASA_ID is 0. A
    // row of side 1 with KASA_ID 57 is greyed out, while side 3 with the same KASA_ID is not.
    actKapat->setEnabled(row && (side == 3 || side == 4 || list->value(QStringLiteral("KASA_ID")).toLongLong() == 0));
}

// --- archive ---------------------------------------------------------------

void Tcari_hareketleri::archive(const QList<qint64> &ids, const QString &question)
{
    // No is the default answer, so pressing Enter by habit archives nothing.
    if (!prompt::question(kDikkat, question, prompt::No))
        return;
    // The list and the totals follow the change notice of the rows moved.
    grid->setEnabled(false);
    // The grid and the field menu are locked while rows are moved, so no other row can be picked
    // and no filter started halfway through; both are released once the call returns.
    btnAlanlar->setEnabled(false);
    movement_archive::archive(ids);
    grid->setEnabled(true);
    btnAlanlar->setEnabled(true);
}

void Tcari_hareketleri::aktifHareketiArsivle()
{
    if (!Rights_cari_hareket.Insx || !movementChosen(*list))
        return;
    archive({currentId()}, QStringLiteral("\r\nAktif cari hareket kaydı arşivlenecek. İşleme devam edilsin mi?"));
}

// Turns the selected grid rows into movement ids before anything is archived. Row numbers would no
// longer fit once the list reopens, while ids still name the same movements.
void Tcari_hareketleri::seciliHareketleriArsivle()
{
    if (!Rights_cari_hareket.Insx || !movementChosen(*list))
        return;
    QList<int> rows;
    for (const QModelIndex &i : grid->selectionModel()->selectedRows())
        rows << i.row();
    // Qt gives no order for the selected rows. Rows picked as 7, 2, 5 are handed over as 2, 5, 7,
    // the order in which the list shows them.
    std::sort(rows.begin(), rows.end());
    QList<qint64> ids;
    for (int row : rows)
        ids << list->value(row, QStringLiteral("ID")).toLongLong();
    archive(ids, QStringLiteral("\r\nSeçtiğiniz cari hareketleri arşivlenecek. İşleme devam edilsin mi?"));
}

// Takes the rows the list holds at the moment, so with a filter on, only the movements that pass
// it are archived and not the whole account.
void Tcari_hareketleri::tumHareketleriArsivle()
{
    if (!Rights_cari_hareket.Insx || !movementChosen(*list))
        return;
    archive(movement_archive::listedIds(*list),
            QStringLiteral("\r\nGörünen cari hareketleri arşivlenecek. İşleme devam edilsin mi?"));
}

void Tcari_hareketleri::arsivlenmisHareketler()
{
    // A restore shows in the list through the change notice.
    if (cID != -1)
        reg().runModal(keys::Tcari_hareketleri_arsiv, [this](contracts::Tcari_hareketleri_arsiv &a) {
            // Set before the window runs, so that it opens on this account. The contract type is
            // no widget itself, and widgetOf gives the window whose title is to be changed.
            a.cID = cID;
            WindowRegistry::widgetOf(&a)->setWindowTitle(QStringLiteral("Arşiv Cari Hareketleri [ ") + cVAL.CARIKODU
                                                         + QStringLiteral(" - ") + cVAL.UNVANI + QStringLiteral(" ]"));
        });
}

// --- show, close, keys -----------------------------------------------------

void Tcari_hareketleri::showEvent(QShowEvent *event)
{
    showOutputChoice(outputChoices);
    layoutMovementGrid(grid, *list, kColumns, kGridSection);
    _fload = true;
    grid->setFocus();
    QWidget::showEvent(event);
}

void Tcari_hareketleri::closeEvent(QCloseEvent *event)
{
    // The sort order and the column layout are saved only from an open list and before it is
    // closed, as both describe the list as it stands.
    if (list->isOpen()) {
        IniFile(AppDir + QStringLiteral("Ayarlar.ini"))
            .writeString(QStringLiteral("cari_hareketleri"), QStringLiteral("orderBy"), list->orderBy());
        gridLayouts().save(grid, kGridSection);
    }
    // Closing also stops the change notice from reopening the list. GooCRecord__ opens it again
    // for the next account, and the remove-filter button is hidden because that list starts
    // unfiltered.
    list->close();
    _fload = false;
    actFiltreKaldir->setVisible(false);
    QWidget::closeEvent(event);
}

// Handles what has no signal of its own: Enter on the grid, and double clicks on the totals
// heading and on the date label. Returning true ends the event here, so the table does not act on
// the same Enter key.
bool Tcari_hareketleri::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && static_cast<QKeyEvent *>(event)->modifiers() == 0) {
            hareketDuzelt();
            return true;
        }
    }
    if (watched == pnlToplamlar && event->type() == QEvent::MouseButtonDblClick) {
        bakiyeDurumu();
        return true;
    }
    // Shows the current movement's id, and only when the list has a current row to take it from.
    if (watched->objectName() == QLatin1String("lblKayitTarihi") && event->type() == QEvent::MouseButtonDblClick
        && list->currentRow() >= 0) {
        prompt::info(QString(), QStringLiteral("Aktif Cari Hareket RefID: ") + QString::number(currentId()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Reports the card alone, without its movements. Choice 2 goes straight to the printer and the
// others open a preview, including 3, which hareketleriRaporla turns into an export.
void Tcari_hareketleri::kartRaporla()
{
    if (!Rights_cari_hareket.Repx)
        return;
    if (cID == -1) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nKAYIT YOK..."), prompt::Icon::Warning);
        return;
    }
    TCariValueAllOf card;
    // The card is read again instead of using cVAL, so the report shows what is stored now.
    // Comparing RCN makes sure that the record found is really this account's.
    if (!GetCariFieldsAllOf(QStringLiteral("RCN"), QString(), cID, card) || card.RCN != cID)
        return;
    const std::unique_ptr<report::Report> r = statement_reports::cardReport(card, GRUPADI->text());
    const report::Document document = r->layout();
    if (statement_reports::output() == 2)
        report::print(document);
    else
        report::preview(document, this);
}

// Prints the list as it stands, so an active filter also limits the report. The two menu entries
// differ only in the report name that which selects.
void Tcari_hareketleri::hareketleriRaporla(int which)
{
    if (!Rights_cari_hareket.Repx)
        return;
    if (cID == -1) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nKAYIT YOK..."), prompt::Icon::Warning);
        return;
    }
    // Back to the first row, so that the report does not start from wherever the user had left the
    // cursor.
    list->first();
    const int output = statement_reports::output();
    if (output == 3) {
        veriAktar();
        return;
    }
    const std::unique_ptr<report::Report> r = statement_reports::movementsReport(
        which == 1 ? QStringLiteral("rpt_cari_harlist") : QStringLiteral("rpt_cari_harlist2"), cID, CARIKODU->text(),
        UNVANI->text(), GRUPADI->text());
    if (r)
        showListReport(*list, QStringLiteral("SQL_CaHa"), *r, this);
}

void Tcari_hareketleri::raporSihirbazi()
{
    if (!Rights_cari_hareket.Repx)
        return;
    auto *wizard = reg().onDemand(keys::Tcari_rapor_sihirbazi);
    if (!wizard)
        return;
    QWidget *w = WindowRegistry::widgetOf(wizard);
    // show() does nothing to a window that is already visible. Closing it first lets the wizard
    // open anew with the account id set in between.
    if (w->isVisible())
        w->close();
    wizard->rcID = cID;
    w->show();
}

void Tcari_hareketleri::veriAktar()
{
    if (!Rights_cari_hareket.Repx)
        return;
    // The export also starts from the first row. This method is reached both from its own menu
    // entry and from hareketleriRaporla, so it tests the report right itself.
    list->first();
    exportList(*list, *grid);
}

void Tcari_hareketleri::yeniFatura()
{
    // Invoices have their own rights, separate from the movements': Insx to write a new one and
    // Enterx to open the account's list.
    if (card_links::hasRight(Rights_fatura.Insx))
        card_links::newInvoice(cID);
}

void Tcari_hareketleri::cariFaturalari()
{
    // The invoice list is opened by the account's number, whereas a new invoice takes the record
    // id.
    if (card_links::hasRight(Rights_fatura.Enterx))
        card_links::openInvoices(cVAL.CARIKODU);
}

void Tcari_hareketleri::faturaDetayi()
{
    openMovementInvoice(*list);
}
