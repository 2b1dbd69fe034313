// The term-records list; see frm_cari_gruplu_rapor_vadeli.h.
#include "accounts/ui/frm_cari_gruplu_rapor_vadeli.h"

#include "accounts/account_cards.h"
#include "accounts/account_layouts.h"
#include "accounts/sms_handoff.h"
#include "accounts/ui/card_links.h"
#include "accounts/ui/list_toolbar.h"
#include "accounts/ui/movement_grid.h"
#include "core/ui/document_editors.h"
#include "core/builtin_files.h"
#include "core/contracts/fatura.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/date_box.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/inifile.h"
#include "platform/prompt.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QAction>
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
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("CARI_VADELI");
// These two names identify each grid's layout both when closeEvent saves it and when showEvent
// lays the columns out, so both sides must use the same one.
const QString kOpenGrid = QStringLiteral("VadeliIslemlerCariOzetListesi");
const QString kClosedGrid = QStringLiteral("KapaliIslemlerCariOzetListesi");
// The position is cast to term_list::SearchColumn, so the order must follow that enum: 0 is its
// Code and 1 its Title. Menu entries and the search label both take their text from here.
const char *const kColumnCaptions[] = {"Cari Numarası", "Ünvanı", "Yetkili Adı Soydı", "Evrak No", "Açıklama"};
// Paired by position with term_list::kKinds when the combo is filled, so a caption that is added
// or moved here needs the same change there.
const char *const kKindCaptions[] = {"<Tüm Türler>", "ÇEK (FİRMA)", "ÇEK (MÜŞTERİ)", "AÇIK HESAP", "SENET", "TAKSİT"};

QString settingsFile()
{
    return AppDir + QStringLiteral("Ayarlar.ini");
}

WindowRegistry &reg()
{
    return WindowRegistry::instance();
}

// The two grids' columns, widths in characters: the account and its
// contact lead both lists, so that the due date and the amount are in sight
// at 1366 pixels; the bank fields come last.
const QList<GridColumnLayout> kAccountColumns = {
    {QStringLiteral("CARIKODU"), 10, QStringLiteral("Cari No")},
    {QStringLiteral("UNVANI"), 24, QStringLiteral("Unvanı")},
    {QStringLiteral("GSM"), 12, QStringLiteral("GSM")},
    {QStringLiteral("TEL1"), 11, QStringLiteral("Telefon 1")},
    {QStringLiteral("TEL2"), 11, QStringLiteral("Telefon 2")},
    {QStringLiteral("IADI_SOYADI"), 16, QStringLiteral("Yetkili Adı Soyadı")},
    {QStringLiteral("TAKSIT_TARIH"), 10, QStringLiteral("Vade Tarihi")},
};
// kAccountColumns must stay defined above this list, because constants in one source file are
// initialised from top to bottom. The shared part takes 94 characters, so the amount ends at
// character 107.
const QList<GridColumnLayout> kOpenColumns = kAccountColumns + QList<GridColumnLayout>{
    {QStringLiteral("TAKSIT_TUTAR"), 13, QStringLiteral("Ödenecek Tutar")},
    {QStringLiteral("PTVAL"), 4, QStringLiteral("PT")},
    {QStringLiteral("EVRAKNO"), 10, QStringLiteral("Evrak No")},
    {QStringLiteral("ACIKLAMA"), 24, QStringLiteral("Açıklama")},
    {QStringLiteral("GRUPADI"), 14, QStringLiteral("İşlem Şekli")},
    {QStringLiteral("BANKA"), 14, QStringLiteral("Banka")},
    {QStringLiteral("SUBE"), 12, QStringLiteral("Şube")},
    {QStringLiteral("HESAP_NO"), 12, QStringLiteral("Hesap No")},
    {QStringLiteral("HESAP_SAHIBI"), 16, QStringLiteral("Hesap Sahibi")},
};
// The payment date and time stand between the shared columns and the amount, so here the amount
// begins after 94 + 10 + 8 = 112 characters.
const QList<GridColumnLayout> kClosedColumns = kAccountColumns + QList<GridColumnLayout>{
    {QStringLiteral("ODEME_TARIHI"), 10, QStringLiteral("Ödeme Tarihi")},
    {QStringLiteral("ODEME_SAATI"), 8, QStringLiteral("Ödeme Saati")},
    {QStringLiteral("TAKSIT_TUTAR"), 13, QStringLiteral("Ödenen Tutar")},
    {QStringLiteral("PTVAL"), 4, QStringLiteral("PT")},
    {QStringLiteral("EVRAKNO"), 10, QStringLiteral("Evrak No")},
    {QStringLiteral("GRUPADI"), 14, QStringLiteral("İşlem Şekli")},
    {QStringLiteral("ACIKLAMA"), 24, QStringLiteral("Açıklama")},
    {QStringLiteral("ACIKLAMA2"), 20, QStringLiteral("Ödeme Açıklaması")},
    {QStringLiteral("EK_BILGI"), 16, QStringLiteral("Ek Bilgi")},
};

} // namespace

// Builds the filters, the two grids and their menus. A filter change ends in Listele, which reads
// the controls through filter(), opens the dataset of the list shown and starts the totals.
// Setting a control from code can fire the same signals as the user does, so code that changes
// several of them turns _fload off first and loads once at the end. The connections come after the
// controls are filled, so filling them here triggers nothing.
Tcari_gruplu_rapor_vadeli::Tcari_gruplu_rapor_vadeli(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cari_gruplu_rapor_vadeli"));
    setWindowTitle(QStringLiteral("Vadeli İşlemler"));
    // Both datasets belong to the data module; this window only opens and closes them and keeps
    // the pointers for its lifetime.
    openList = GlobalDataMod->ds(QStringLiteral("SQL_VadeliListe"));
    closedList = GlobalDataMod->ds(QStringLiteral("SQL_KapaliListe"));

    auto *toolbar = new QToolBar(this);
    const auto menuButton = [toolbar](const QString &name, const QString &text) {
        return addMenuButton(toolbar, name, text);
    };
    const auto act = [this](QWidget *on, const QString &name, const QString &text, std::function<void()> run) {
        return addNamedAction(on, name, text, this, std::move(run));
    };
    QMenu *options = menuButton(QStringLiteral("btnSorguSecenekleri"), QStringLiteral("Sorgu Seçenekleri"));
    // An action group is exclusive by default, so ticking one search column unticks the previous
    // one.
    auto *columnsGroup = new QActionGroup(this);
    for (int i = 0; i < 5; ++i) {
        QAction *a = options->addAction(QString::fromUtf8(kColumnCaptions[i]));
        a->setCheckable(true);
        columnsGroup->addAction(a);
        // triggered comes from the user and not from setChecked, so code that selects a column has
        // to update the label itself or call aramaSutunu.
        connect(a, &QAction::triggered, this, [this, i] { aramaSutunu(i); });
        columnItems << a;
    }
    options->addSeparator();
    actEsanli = options->addAction(QStringLiteral("Eş anlı sorgulama kullan"));
    actEsanli->setCheckable(true);
    connect(actEsanli, &QAction::triggered, this, [this](bool on) {
        IniFile(settingsFile()).writeBool(kSection, QStringLiteral("ckgz_esanlisorgula"), on);
        aranan->setFocus();
    });
    QMenu *olcut = options->addMenu(QStringLiteral("Ölçüt"));
    auto *matchGroup = new QActionGroup(this);
    // ExclusiveOptional lets the user untick the ticked mode as well, which leaves none; filter()
    // then sends Match::None.
    matchGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const char *caption : {"İçerisinde Arama Yap", "İle Başlayanlar", "Eşittir"}) {
        QAction *a = olcut->addAction(QString::fromUtf8(caption));
        a->setCheckable(true);
        matchGroup->addAction(a);
        matchItems << a;
        connect(a, &QAction::triggered, this, [this] {
            // Stores the position plus one, so "Eşittir" at index 2 is saved as 3. Unticking the
            // last mode writes nothing, so the next showing brings back the mode that was ticked
            // before.
            for (int i = 0; i < 3; ++i)
                if (matchItems[i]->isChecked())
                    IniFile(settingsFile()).writeInteger(kSection, QStringLiteral("vadeli_Gezgin_olcut"), i + 1);
            Listele();
        });
    }
    act(toolbar, QStringLiteral("actYenile"), QStringLiteral("Yenile"), [this] { Listele(); })
        ->setToolTip(QStringLiteral("Listeyi Yeniden Oluştur..."));
    QMenu *run = menuButton(QStringLiteral("btnSorguCalistir"), QStringLiteral("Sorgu Çalıştır"));
    act(run, QStringLiteral("actCalistir"), QStringLiteral("Sorgu Çalıştır"), [this] { Listele(); });
    const char *presets[] = {"Ödenecek Firma Çekleri", "Ödenmiş Firma Çekleri", "Tahsil Edilecek Müşteri Çekleri",
                             "Tahsil Edilmiş Müşteri Çekleri"};
    // The tags 1 to 4 select a row of the table in ppListx, so the captions above must keep the
    // order of that table.
    for (int tag = 1; tag <= 4; ++tag)
        act(run, QStringLiteral("actPreset%1").arg(tag), QString::fromUtf8(presets[tag - 1]),
            [this, tag] { ppListx(qint16(tag)); });
    act(toolbar, QStringLiteral("actYeniSorgu"), QStringLiteral("Yeni Sorgu"), [this] { yeniSorgu(); });
    actTahsilat = act(toolbar, QStringLiteral("actTahsilat"), QStringLiteral("Tahsilat Yap"), [this] { tahsilatYap(); });
    QMenu *cari = menuButton(QStringLiteral("btnCariIslemleri"), QStringLiteral("Cari İşlemleri"));
    act(cari, QStringLiteral("actHareketler"), QStringLiteral("Cari Kart Hareketleri"), [this] { cariHareketleri(false); });
    act(cari, QStringLiteral("actBakiye"), QStringLiteral("Cari Bakiye Bilgisi"), [this] { bakiyeBilgisi(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    QMenu *sms = menuButton(QStringLiteral("btnSms"), QStringLiteral("SMS"));
    act(sms, QStringLiteral("actAktifSms"), QStringLiteral("Akktif Cari Kartı"), [this] { smsGonder(true); });
    act(sms, QStringLiteral("actListeSms"), QStringLiteral("Listelenmiş Tüm Cari Kartları"), [this] { listeSms(); });
    QMenu *raporlar = menuButton(QStringLiteral("btnRaporlar"), QStringLiteral("Raporlar"));
    act(raporlar, QStringLiteral("actRapor1"), QStringLiteral("Rapor - 1 "), [this] { raporla(1); });
    act(raporlar, QStringLiteral("actRapor2"), QStringLiteral("Rapor - 2"), [this] { raporla(2); });
    act(raporlar, QStringLiteral("actVeriAktar"), QStringLiteral("Veri Aktar ( MS Word, MS Excel,... )"),
        [this] { veriAktar(); });
    // F3 works whichever list is shown; tahsilatYap itself turns it down when the paid records are
    // on screen.
    connect(new QShortcut(Qt::Key_F3, this), &QShortcut::activated, this, &Tcari_gruplu_rapor_vadeli::tahsilatYap);

    durumlar = new QListWidget(this);
    durumlar->setObjectName(QStringLiteral("lstDurum"));
    gruplar = new QListWidget(this);
    gruplar->setObjectName(QStringLiteral("lstGruplar"));
    durumlar->setMaximumHeight(70);
    gruplar->setMaximumHeight(70);
    lblAranan = new QLabel(QStringLiteral("Aranan Bilgi [ Ünvanı ]"), this);
    aranan = new QLineEdit(this);
    aranan->setObjectName(QStringLiteral("edtAranan"));
    // Lets eventFilter turn Up and Down in the search box into moves through the list.
    aranan->installEventFilter(this);
    tarihAraligi = new QCheckBox(QStringLiteral("Tarih Aralığı :"), this);
    tarihAraligi->setObjectName(QStringLiteral("chkTarih"));
    tarihAraligi->setToolTip(QStringLiteral("Cari Hareket \"Vade Tarihi\" Aralığı:"));
    baslangic = new DateBox(this);
    baslangic->setObjectName(QStringLiteral("Baslangic"));
    baslangic->setToolTip(QStringLiteral("Başlangıç Tarihi"));
    bitis = new DateBox(this);
    bitis->setObjectName(QStringLiteral("Bitis"));
    bitis->setToolTip(QStringLiteral("Bitiş Tarihi"));
    btnBugun = new QPushButton(QStringLiteral("Bugün"), this);
    btnGeri = new QPushButton(QStringLiteral("-1 Gün"), this);
    btnIleri = new QPushButton(QStringLiteral("+ 1 Gün"), this);
    paraTuru = new QComboBox(this);
    paraTuru->setObjectName(QStringLiteral("drpParaTuru"));
    hareketTuru = new QComboBox(this);
    hareketTuru->setObjectName(QStringLiteral("drpHareketTuru"));
    islemSekli = new QComboBox(this);
    islemSekli->setObjectName(QStringLiteral("drpIslemler"));
    for (int i = 0; i < 6; ++i)
        islemSekli->addItem(QString::fromUtf8(kKindCaptions[i]), term_list::kKinds[i]);
    listeTuru = new QComboBox(this);
    listeTuru->setObjectName(QStringLiteral("drpListeTuru"));
    listeTuru->addItem(QStringLiteral("Vadeli İşlemler"), 1);
    listeTuru->addItem(QStringLiteral("Kapatılmış İşlemler"), 2);
    paraTuru->addItem(TLSymbol, 1);
    paraTuru->addItem(EURSymbol, 2);
    paraTuru->addItem(USDSymbol, 3);
    // The code -1 stands for no currency limit and is what selectCode looks up when a preset wants
    // them all.
    paraTuru->addItem(QStringLiteral("<Tümü>"), -1);
    // Runs on an empty combo here, so the second entry, VADELİ ALACAK, becomes the first choice.
    fillDirections(false);

    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("Kart Durumları :")), 0, 0);
    filters->addWidget(new QLabel(QStringLiteral("Cari Grupları :")), 0, 1);
    filters->addWidget(lblAranan, 0, 2);
    filters->addWidget(durumlar, 1, 0, 3, 1);
    filters->addWidget(gruplar, 1, 1, 3, 1);
    filters->addWidget(aranan, 1, 2);
    auto *dates = new QHBoxLayout;
    for (QWidget *wd : std::initializer_list<QWidget *>{tarihAraligi, baslangic, bitis, btnBugun, btnGeri, btnIleri})
        dates->addWidget(wd);
    filters->addLayout(dates, 2, 2);
    auto *combos = new QHBoxLayout;
    for (const auto &[caption, box] : {std::pair{"P. Türü :", paraTuru}, {"Hareket Türü :", hareketTuru},
                                       {"İşlem Şekli :", islemSekli}, {"Liste Türü :", listeTuru}}) {
        combos->addWidget(new QLabel(QString::fromUtf8(caption)));
        combos->addWidget(box);
    }
    filters->addLayout(combos, 3, 2);

    // With ActionsContextMenu the actions attached to a grid form its right-click menu, which is
    // why the act calls below name a grid as their target.
    const auto makeGrid = [this](const QString &name, db::Dataset *list) {
        auto *g = new QTableView(this);
        g->setObjectName(name);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setContextMenuPolicy(Qt::ActionsContextMenu);
        bindGrid(g, list);
        return g;
    };
    openGrid = makeGrid(QStringLiteral("DBGrid1"), openList);
    closedGrid = makeGrid(QStringLiteral("DBGrid2"), closedList);
    // The same command as the toolbar's actTahsilat, kept in its own pointer because islemCaption
    // renames both.
    actTahsilat2 = act(openGrid, QStringLiteral("actTahsilat2"), QStringLiteral("Tahsilat Yap"), [this] { tahsilatYap(); });
    act(openGrid, QStringLiteral("actSmsGonder"), QStringLiteral("SMS Gönder"), [this] { smsGonder(false); });
    act(openGrid, QStringLiteral("actDaralt"), QStringLiteral("Aktif Carinin Vadeli Kayıtları"),
        [this] { aktifCariyeDaralt(false); });
    act(openGrid, QStringLiteral("actDaraltTum"), QStringLiteral("Aktif Carinin Tüm Vadeli Kayıtları"),
        [this] { aktifCariyeDaralt(true); });
    act(openGrid, QStringLiteral("actHareketler2"), QStringLiteral("Cari Hareketleri"), [this] { cariHareketleri(false); });
    actFatura = act(openGrid, QStringLiteral("actFatura"), QStringLiteral("Fatura Detayları"), [this] { faturaDetaylari(); });
    act(openGrid, QStringLiteral("actDetay"), QStringLiteral("Vadeli Hareket Detayları"), [this] { vadeliDetay(false); });
    act(closedGrid, QStringLiteral("actOdemeDaralt"), QStringLiteral("Aktif Carinin Ödeme Kayıtları"),
        [this] { aktifCariyeDaralt(false); });
    act(closedGrid, QStringLiteral("actOdemeDaraltTum"), QStringLiteral("Aktif Carinin Tüm Ödeme Kayıtları"),
        [this] { aktifCariyeDaralt(true); });
    act(closedGrid, QStringLiteral("actHareketler3"), QStringLiteral("Cari Hareketleri"), [this] { cariHareketleri(true); });
    act(closedGrid, QStringLiteral("actDetay2"), QStringLiteral("Hareket Detayları"), [this] { vadeliDetay(true); });
    openGrid->installEventFilter(this);
    connect(openGrid, &QTableView::doubleClicked, this, &Tcari_gruplu_rapor_vadeli::tahsilatYap);
    connect(closedGrid, &QTableView::doubleClicked, this, [this] { vadeliDetay(true); });
    // The flag tells sortBy which dataset the clicked header belongs to; the section number is the
    // column's position in that dataset's fields.
    connect(openGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { sortBy(false, s); });
    connect(closedGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { sortBy(true, s); });

    kayitSayisi = new QLabel(this);
    kayitSayisi->setObjectName(QStringLiteral("lblKayitSayisi"));
    toplamlar = new QLabel(this);
    toplamlar->setObjectName(QStringLiteral("lblToplamlar"));
    auto *status = new QHBoxLayout;
    status->addWidget(kayitSayisi);
    status->addStretch(1);
    status->addWidget(toplamlar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(filters);
    layout->addWidget(openGrid, 1);
    layout->addWidget(closedGrid, 1);
    layout->addLayout(status);
    closedGrid->hide();
    resize(1000, 600);

    // Every filter control rebuilds (nothing while _fload is off).
    connect(durumlar, &QListWidget::itemClicked, this, &Tcari_gruplu_rapor_vadeli::Listele);
    connect(gruplar, &QListWidget::itemClicked, this, &Tcari_gruplu_rapor_vadeli::Listele);
    connect(aranan, &QLineEdit::textChanged, this, &Tcari_gruplu_rapor_vadeli::Listele);
    // The date controls follow the box, and since setChecked also fires toggled on a change,
    // presets that switch the range off disable them too.
    connect(tarihAraligi, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget *wd : std::initializer_list<QWidget *>{baslangic, bitis, btnBugun, btnGeri, btnIleri})
            wd->setEnabled(on);
        Listele();
    });
    for (DateBox *box : {baslangic, bitis}) {
        connect(box, &QLineEdit::editingFinished, this, &Tcari_gruplu_rapor_vadeli::Listele);
    }
    // Both dates are set before the reload, so the list is asked for the finished range.
    connect(btnBugun, &QPushButton::clicked, this, [this] {
        baslangic->setDate(Clock::today());
        bitis->setDate(Clock::today());
        Listele();
    });
    for (const auto &[button, days] : {std::pair{btnGeri, -1}, {btnIleri, 1}})
        connect(button, &QPushButton::clicked, this, [this, d = days] {
            // Both ends move by the same number of days, so the length of the range holds: 1 to 31
            // May with -1 becomes 30 April to 30 May.
            baslangic->setDate(baslangic->date().addDays(d));
            bitis->setDate(bitis->date().addDays(d));
            Listele();
        });
    // These signals fire for setCurrentIndex as well. The caption is refreshed even while _fload
    // is off, but Listele then returns at once.
    for (QComboBox *box : {paraTuru, hareketTuru, islemSekli})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            islemCaption();
            Listele();
        });
    // The list kind has its own handler, as it must swap the grids and reword the directions
    // before loading.
    connect(listeTuru, &QComboBox::currentIndexChanged, this, &Tcari_gruplu_rapor_vadeli::listeTuruDegisti);

    new WindowKeys(this, F12Key::Closes);
    TypedWork::declare(this, HoldsNoTypedWork{"a list's filters"});
    new WindowDrag(this, {this, toolbar});
    // raporla and veriAktar check the same right again, so the commands are also guarded apart
    // from their menu button.
    declareRights(this, {
                            {"btnRaporlar", &Rights_cari, &ModuleRights::Repx},
                        });
}

Tcari_gruplu_rapor_vadeli::~Tcari_gruplu_rapor_vadeli() = default;

// Rewords the two directions for open or paid records while keeping the chosen position and the
// codes 1 and 2. An empty combo has index -1 and gets position 1.
void Tcari_gruplu_rapor_vadeli::fillDirections(bool closed)
{
    const int at = hareketTuru->currentIndex();
    // Emptying and refilling the combo would otherwise send index changes, and each would run
    // islemCaption and Listele against a half-filled box.
    const QSignalBlocker quiet(hareketTuru);
    hareketTuru->clear();
    hareketTuru->addItem(closed ? QStringLiteral("BORÇ (Kasa Çıkış)") : QStringLiteral("VADELİ BORÇ"), 1);
    hareketTuru->addItem(closed ? QStringLiteral("ALACAK (Kasa Giriş)") : QStringLiteral("VADELİ ALACAK"), 2);
    hareketTuru->setCurrentIndex(at < 0 ? 1 : at);
}

// Selects by item data and not by position. An unknown value makes findData return -1, which
// leaves the box with nothing selected.
void Tcari_gruplu_rapor_vadeli::selectCode(QComboBox *box, int value)
{
    box->setCurrentIndex(box->findData(value));
}

// Row 2 of the states and row 0 of the groups are both "(Tümü)", so neither list narrows the
// result. setCurrentRow does not emit itemClicked, so this alone reloads nothing; both lists must
// already be filled.
void Tcari_gruplu_rapor_vadeli::resetStateAndGroup()
{
    durumlar->setCurrentRow(2);
    gruplar->setCurrentRow(0);
}

// Puts the filters into their starting state and loads once. _fload stays off from the start until
// the controls are set, so the many changes in between do not each open the dataset.
void Tcari_gruplu_rapor_vadeli::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _fload = false;
    {
        // Turning _fload off is not enough for this combo: listeTuruDegisti switches it back on
        // and loads. Its signal is therefore blocked, and showListKind is called by hand in its
        // place.
        const QSignalBlocker quiet(listeTuru);
        listeTuru->setCurrentIndex(0);
    }
    showListKind();
    IniFile ini(settingsFile());
    actEsanli->setChecked(ini.readBool(kSection, QStringLiteral("ckgz_esanlisorgula"), false));
    int mode = ini.readInteger(kSection, QStringLiteral("vadeli_Gezgin_olcut"), 2);
    // The value is used as an index below, so anything outside 1 to 3 falls back to 2, the prefix
    // search that is also the default.
    if (mode < 1 || mode > 3)
        mode = 2;
    matchItems[mode - 1]->setChecked(true);
    // The file holds combo positions, clamped so that a stray value still selects an entry: a
    // stored 7 gives direction 1 here and kind 5 below.
    hareketTuru->setCurrentIndex(std::clamp(ini.readInteger(kSection, QStringLiteral("har_turx"), 1), 0, 1));
    islemSekli->setCurrentIndex(std::clamp(ini.readInteger(kSection, QStringLiteral("drpIslemler"), 0), 0, 5));
    paraTuru->setCurrentIndex(std::clamp(settings().number(u"drp_pt"), 0, 2));
    const QDate today = Clock::today();
    // The period starts as the whole current month; daysInMonth takes care of its length, so in
    // April it runs from the 1st to the 30th.
    baslangic->setDate(QDate(today.year(), today.month(), 1));
    bitis->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    tarihAraligi->setChecked(true);
    applyGridSettings(openGrid);
    applyGridSettings(closedGrid);
    durumlar->clear();
    durumlar->addItems({QStringLiteral("Kullanımda"), QStringLiteral("Kullanım dışı"), QStringLiteral("(Tümü)")});
    gruplar->clear();
    (new QListWidgetItem(QStringLiteral("(Tümü)"), gruplar))->setData(Qt::UserRole, 0);
    for (const auto &[id, name] : accountGroups())
        (new QListWidgetItem(name, gruplar))->setData(Qt::UserRole, id);
    resetStateAndGroup();
    aranan->clear();
    // No column is ticked at the first showing, so the title column is chosen, matching the
    // label's initial text. Later showings keep the column used last.
    if (!columnItems[1]->actionGroup()->checkedAction()) {
        columnItems[1]->setChecked(true);
        lblAranan->setToolTip(term_list::searchColumn(term_list::SearchColumn::Title, false));
    }
    // Forgets the header sorting of the last showing for both lists; index 0 is the open records,
    // 1 the paid ones.
    m_orderField[0].clear();
    m_orderField[1].clear();
    // Must come before the branch below: ppListx restores the value it finds in _fload, and
    // Listele does nothing while it is off.
    _fload = true;
    islemCaption();
    // A caller may set _pfstatus before showing the window to have it open with a preset. Either
    // branch ends in Listele, so one of the two is enough.
    if (_pfstatus != 0)
        ppListx(_pfstatus);
    else
        Listele();
    layoutColumns(openGrid, kOpenColumns, kOpenGrid);
    layoutColumns(closedGrid, kClosedColumns, kClosedGrid);
}

// Saves the direction and kind, then the grid layouts, then closes the datasets. The layouts have
// to come before the closing, because their isOpen tests would fail afterwards and nothing would
// be saved.
void Tcari_gruplu_rapor_vadeli::closeEvent(QCloseEvent *event)
{
    // The preset counts for one showing; without this the next one would open with it again.
    _pfstatus = 0;
    IniFile ini(settingsFile());
    ini.writeInteger(kSection, QStringLiteral("har_turx"), hareketTuru->currentIndex());
    ini.writeInteger(kSection, QStringLiteral("drpIslemler"), islemSekli->currentIndex());
    if (openList->isOpen())
        gridLayouts().save(openGrid, kOpenGrid);
    if (closedList->isOpen())
        gridLayouts().save(closedGrid, kClosedGrid);
    openList->close();
    closedList->close();
    QWidget::closeEvent(event);
}

// Handles two unrelated cases: the arrow keys in the search box and the right-click on the open
// grid.
bool Tcari_gruplu_rapor_vadeli::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == aranan && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            db::Dataset *list = shownList();
            if (list->isOpen())
                key == Qt::Key_Up ? list->prior() : list->next();
            // Returning true keeps the arrow key from the edit box, also when the list is closed
            // and there is nothing to move.
            return true;
        }
    }
    if (watched == openGrid && event->type() == QEvent::ContextMenu) {
        // Runs before the grid sees the event, so the menu opens with the invoice entry already
        // shown or hidden for the current row. faturaDetaylari still checks FTR itself.
        actFatura->setVisible(openList->isOpen() && !openList->isEmpty()
                              && openList->value(QStringLiteral("FTR")).toInt() == 1);
    }
    return QWidget::eventFilter(watched, event);
}

// Decided by the item's code, 2 for the paid records, and not by its position.
bool Tcari_gruplu_rapor_vadeli::closedShown() const
{
    return listeTuru->currentData().toInt() == 2;
}

db::Dataset *Tcari_gruplu_rapor_vadeli::shownList() const
{
    return closedShown() ? closedList : openList;
}

// Takes a snapshot of the controls, so what is passed on does not change when the user goes on
// typing. Controls with no selection fall back to the widest choice: state 2 and group 0, both
// "(Tümü)".
term_list::Filter Tcari_gruplu_rapor_vadeli::filter() const
{
    term_list::Filter f;
    f.closed = closedShown();
    f.state = durumlar->currentRow() < 0 ? 2 : durumlar->currentRow();
    f.group = gruplar->currentItem() ? gruplar->currentItem()->data(Qt::UserRole).toInt() : 0;
    for (int i = 0; i < columnItems.size(); ++i)
        if (columnItems[i]->isChecked())
            f.column = term_list::SearchColumn(i);
    f.text = aranan->text();
    // Stays None when no mode is ticked; otherwise the ticked position picks from the array below,
    // which must keep the order of the menu entries.
    f.match = term_list::Match::None;
    const term_list::Match modes[] = {term_list::Match::Contains, term_list::Match::Prefix, term_list::Match::Equals};
    for (int i = 0; i < 3; ++i)
        if (matchItems[i]->isChecked())
            f.match = modes[i];
    // Off in normal use; list_cari_vadeli_hareketler turns it on for the length of a single load.
    f.exact = _equals;
    f.kind = islemSekli->currentData().toInt();
    f.dateRange = tarihAraligi->isChecked();
    f.from = baslangic->date();
    f.to = bitis->date();
    f.direction = hareketTuru->currentData().toInt();
    f.currency = paraTuru->currentData().toInt();
    return f;
}

// The single place where the filters become a list. It opens the dataset for the kind shown, then
// starts the totals and the record count, which arrive later through callbacks.
void Tcari_gruplu_rapor_vadeli::Listele()
{
    // While _fload is off, controls are being set in a batch, and whoever turned it off calls this
    // again when done.
    if (!_fload)
        return;
    const term_list::Filter f = filter();
    db::Dataset *list = shownList();
    // The totals still being read belong to the previous filter; they must not be written under
    // the new list.
    m_footer.cancel();
    toplamlar->clear();
    kayitSayisi->clear();
    // If the list cannot be opened, both footer labels stay empty, as they were cleared just
    // above. The remembered header sorting of this list goes along, so a reload keeps it.
    if (!term_list::openList(*list, f, m_orderField[f.closed ? 1 : 0]))
        return;
    // The list shows at once; its totals and count follow when read.
    toplamlar->setText(db::countingText());
    kayitSayisi->setText(QStringLiteral(" Kayıt Sayısı : ") + db::countingText());
    // f is captured by value, so the text is made with the filter the totals were read for, even
    // if the controls have changed since.
    m_footer.start(term_list::totalsRead(f), [this, f](const std::optional<term_list::Sums> &sums) {
        toplamlar->setText(sums ? term_list::totalsText(f, *sums) : QString());
    });
    list->whenCounted(this, [this](int rows) {
        kayitSayisi->setText(QStringLiteral(" Kayıt Sayısı : ") + QString::number(rows));
    });
}

// Remembers the clicked field for its list, so that later calls of Listele keep the order, and
// reopens the dataset sorted. Order does not change sums or the count, so the footer is left
// alone.
void Tcari_gruplu_rapor_vadeli::sortBy(bool closed, int section)
{
    db::Dataset *list = closed ? closedList : openList;
    const QString field = list->fieldNames().value(section);
    // value() gives an empty name for a section beyond the fields, and a closed list has nothing
    // to sort; both end here before the remembered order is touched.
    if (field.isEmpty() || !list->isOpen())
        return;
    m_orderField[closed ? 1 : 0] = field;
    list->close();
    list->setOrderBy(term_list::orderBy(filter(), field));
    list->open();
}

// Direction code 1 is a debt, so the command reads as a payment; any other code reads as a
// collection. Both actions that start tahsilatYap are renamed together.
void Tcari_gruplu_rapor_vadeli::islemCaption()
{
    const bool pay = hareketTuru->count() > 0 && hareketTuru->currentData().toInt() == 1;
    const QString text = pay ? QStringLiteral("Ödeme Yap") : QStringLiteral("Tahsilat Yap");
    actTahsilat->setText(text);
    actTahsilat->setToolTip(text + QStringLiteral(" ( F3 )"));
    actTahsilat2->setText(text);
}

// Leaves _fload on whatever it was before, and loads. Code that changes listeTuru in the middle of
// a batch must therefore turn _fload off again right after.
void Tcari_gruplu_rapor_vadeli::listeTuruDegisti()
{
    _fload = false;
    showListKind();
    _fload = true;
    Listele();
}

// Brings what depends on the list kind into line: the visible grid, the payment button, the
// wording of the directions and the search column's hint, which is looked up separately for each
// kind. It does not load; the callers do that.
void Tcari_gruplu_rapor_vadeli::showListKind()
{
    const bool closed = closedShown();
    closedGrid->setVisible(closed);
    openGrid->setVisible(!closed);
    actTahsilat->setVisible(!closed);
    fillDirections(closed);
    for (int i = 0; i < 5; ++i)
        if (columnItems[i]->isChecked())
            lblAranan->setToolTip(term_list::searchColumn(term_list::SearchColumn(i), closed));
}

// Also called with _fload off as part of a batch, so it puts back the value it found and its
// closing Listele then does nothing. It empties the search text, so a caller that wants a text
// must set it afterwards.
void Tcari_gruplu_rapor_vadeli::aramaSutunu(int item)
{
    columnItems[item]->setChecked(true);
    lblAranan->setText(QStringLiteral("Aranan Bilgi [") + QString::fromUtf8(kColumnCaptions[item]) + QLatin1Char(']'));
    lblAranan->setToolTip(term_list::searchColumn(term_list::SearchColumn(item), closedShown()));
    const bool was = _fload;
    // Clearing the box fires textChanged; without this the list would load once for the cleared
    // text and once more at the end.
    _fload = false;
    aranan->clear();
    _fload = was;
    aranan->setFocus();
    Listele();
}

// Goes back to the settings' currency and the current month. Unlike resetStateAndGroup it selects
// state row 0, "Kullanımda". The search column, match mode, record kind and direction are not
// touched.
void Tcari_gruplu_rapor_vadeli::yeniSorgu()
{
    const bool was = _fload;
    _fload = false;
    paraTuru->setCurrentIndex(std::clamp(settings().number(u"drp_pt"), 0, 2));
    const QDate today = Clock::today();
    tarihAraligi->setChecked(true);
    baslangic->setDate(QDate(today.year(), today.month(), 1));
    bitis->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    aranan->clear();
    aranan->setFocus();
    durumlar->setCurrentRow(0);
    gruplar->setCurrentRow(0);
    // Comes last among the changes because its handler may turn _fload on; the saved value is
    // restored right after it.
    listeTuru->setCurrentIndex(0);
    _fload = was;
    Listele();
}

// Loads one of four cheque lists. A number outside 1 to 4 leaves the list kind, record kind and
// direction as they are, but still lifts the currency, date, state, group and text limits.
void Tcari_gruplu_rapor_vadeli::ppListx(qint16 _ltype)
{
    struct Preset {
        int listKind, kind, direction;
    };
    // The figures are combo positions, not codes. Preset 4 is {1, 2, 1}: paid records, "ÇEK
    // (MÜŞTERİ)", direction "ALACAK (Kasa Giriş)". Preset 1 is {0, 1, 0}: open records, "ÇEK
    // (FİRMA)", "VADELİ BORÇ".
    const Preset presets[] = {{0, 1, 0}, {1, 1, 0}, {0, 2, 1}, {1, 2, 1}};
    const bool was = _fload;
    _fload = false;
    if (_ltype >= 1 && _ltype <= 4) {
        const Preset &p = presets[_ltype - 1];
        listeTuru->setCurrentIndex(p.listKind);
        // Needed again because a change of listeTuru runs listeTuruDegisti, which ends with _fload
        // on; the next two lines would otherwise each load the list.
        _fload = false;
        islemSekli->setCurrentIndex(p.kind);
        hareketTuru->setCurrentIndex(p.direction);
    }
    selectCode(paraTuru, -1);
    tarihAraligi->setChecked(false);
    resetStateAndGroup();
    aranan->clear();
    _fload = was;
    Listele();
}

// Shows the open records due on one day, in any currency, state and group. direction and kind are
// combo positions and are clamped: direction 1 is VADELİ ALACAK, kind 0 is "<Tüm Türler>". It ends
// with _fload on, whatever it was before.
void Tcari_gruplu_rapor_vadeli::list_cr_vadeli(const QDate &date, int direction, int kind)
{
    _fload = false;
    listeTuru->setCurrentIndex(0);
    _fload = false;
    islemSekli->setCurrentIndex(std::clamp(kind, 0, 5));
    hareketTuru->setCurrentIndex(std::clamp(direction, 0, 1));
    selectCode(paraTuru, -1);
    tarihAraligi->setChecked(true);
    baslangic->setDate(date);
    bitis->setDate(date);
    resetStateAndGroup();
    aramaSutunu(0);
    _fload = false;
    aranan->clear();
    _fload = true;
    Listele();
}

// Shows one account's open records in the VADELİ ALACAK direction, without limits on date, kind or
// currency. aramaSutunu selects the account number column and clears the text, so the number is
// filled in after it.
void Tcari_gruplu_rapor_vadeli::list_cari_vadeli_hareketler(const QString &cari_numarasi)
{
    _fload = false;
    listeTuru->setCurrentIndex(0);
    _fload = false;
    islemSekli->setCurrentIndex(0);
    hareketTuru->setCurrentIndex(1);
    selectCode(paraTuru, -1);
    tarihAraligi->setChecked(false);
    resetStateAndGroup();
    aramaSutunu(0);
    _fload = false;
    aranan->setText(cari_numarasi);
    // Asks filter() for an exact match whatever match mode is ticked. It is switched off right
    // after the load, so that later searches by the user follow the ticked mode again.
    _equals = true;
    _fload = true;
    Listele();
    _equals = false;
}

// Reached from the toolbar, the grid's menu, a double click and F3, so it checks for itself that
// the open list is shown and has a record.
void Tcari_gruplu_rapor_vadeli::tahsilatYap()
{
    if (closedShown() || !openList->isOpen() || openList->isEmpty())
        return;
    auto *window = reg().autoCreated(keys::Tcari_tahsilat_tediye);
    if (!window) {
        reg().reportNotAvailable(keys::Tcari_tahsilat_tediye);
        return;
    }
    const int row = openList->currentRow();
    window->_TAKSREF = openList->value(QStringLiteral("TAKSREF")).toInt();
    // The window is kept between uses and may still carry the answer of the last one, so _drm is
    // cleared first. Only a true value afterwards makes the list reload.
    window->_drm = false;
    reg().runKeptModal(WindowRegistry::widgetOf(window));
    if (!window->_drm)
        return;
    Listele();
    // The reload loses the position, so the old row is selected again if it still exists. With
    // five records and the last one settled, row 4 is no longer below the count of 4 and the
    // position is left as loaded.
    if (row < openList->count())
        openList->setCurrentRow(row);
}

void Tcari_gruplu_rapor_vadeli::bakiyeBilgisi()
{
    if (!openList->isOpen() || openList->isEmpty()) {
        prompt::messageDlg(QStringLiteral("\r\nKAYIT YOK..."), prompt::DlgType::Warning);
        return;
    }
    const qint32 rcn = openList->value(QStringLiteral("RCN")).toInt();
    reg().createNew(keys::Tcari_bakiye_gostergesi, [rcn](contracts::Tcari_bakiye_gostergesi &b) { b.rcID = rcn; });
}

// The flag says which grid's menu called, so the record is taken from that grid's dataset.
void Tcari_gruplu_rapor_vadeli::cariHareketleri(bool closedMenu)
{
    db::Dataset *list = closedMenu ? closedList : openList;
    const bool empty = !list->isOpen() || list->isEmpty();
    // The two menus have always checked in a different order.
    if (!closedMenu && empty) {
        prompt::warning(QStringLiteral("Dikkat"), QStringLiteral("\r\nCari kartı yok..."));
        return;
    }
    // Without the right, -1 is passed in place of an account id and no row is read. For the paid
    // list this comes before the test for records, so an empty list gives no warning in that case.
    if (!Rights_cari_hareket.Enterx) {
        card_links::openMovements(-1);
        return;
    }
    if (empty) {
        prompt::warning(QStringLiteral("Dikkat"), QStringLiteral("\r\nCari kartı yok..."));
        return;
    }
    card_links::openMovements(list->value(QStringLiteral("RCN")).toInt());
}

// Each condition is checked in turn and most failures have their own message: a record, its
// invoice mark, the right, an editor to use, and the invoice itself. The menu entry is hidden for
// rows without an invoice, but the test is repeated here.
void Tcari_gruplu_rapor_vadeli::faturaDetaylari()
{
    if (!openList->isOpen() || openList->isEmpty()) {
        prompt::messageBox(QStringLiteral("Uyarı"), QStringLiteral("\r\nCari hareket seçimi yapınız!"),
                           prompt::Icon::Warning);
        return;
    }
    if (openList->value(QStringLiteral("FTR")).toInt() != 1) {
        prompt::warning(QStringLiteral("Dikkat"),
                        QStringLiteral("\r\nAktif cari hareket kaydının fatura bağıntısı bulunamadı !"));
        return;
    }
    if (!Rights_fatura.Enterx) {
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                           prompt::Icon::Error);
        return;
    }
    contracts::BelgeDuzenleyici *editor = document_editors::forUse(keys::Tcari_fatura_detay);
    if (!editor)
        return;
    const qint32 chid = openList->value(QStringLiteral("CHID")).toInt();
    // Exactly one header must exist for the record's CHID; none or several both end with the
    // message.
    if (term_list::headerCount(chid) != 1) {
        prompt::warning(QStringLiteral("Dikkat"), QStringLiteral("\r\nFatura kaydı bulunamadı !"));
        return;
    }
    document_editors::openSaved(editor, chid);
}

// The flag fixes the dataset by the grid that called. The id is read before the modal window
// starts and is copied into its setup function.
void Tcari_gruplu_rapor_vadeli::vadeliDetay(bool closedMenu)
{
    db::Dataset *list = closedMenu ? closedList : openList;
    if (!list->isOpen() || list->isEmpty())
        return;
    const qint32 record = list->value(QStringLiteral("CHID")).toInt();
    reg().runModal(keys::Tcari_vadeli_kayit_detay,
                   [record](contracts::Tcari_vadeli_kayit_detay &d) { d._MASTER_ID = record; });
}

// Narrows the shown list to the current row's account. With all unset, the date, currency, kind,
// state and group filters stay in force; with it set they are lifted, while the direction is kept
// in both cases.
void Tcari_gruplu_rapor_vadeli::aktifCariyeDaralt(bool all)
{
    db::Dataset *list = shownList();
    if (!list->isOpen() || list->isEmpty())
        return;
    // Read first, since the reload below replaces the rows and with them the current record.
    const QString code = list->value(QStringLiteral("CARIKODU")).toString();
    _fload = false;
    // The column is set here and not through aramaSutunu, which would also move the focus to the
    // search box.
    columnItems[0]->setChecked(true);
    lblAranan->setText(QStringLiteral("Aranan Bilgi [ ") + QString::fromUtf8(kColumnCaptions[0]) + QStringLiteral(" ]"));
    lblAranan->setToolTip(term_list::searchColumn(term_list::SearchColumn::Code, closedShown()));
    aranan->setText(code);
    if (all) {
        tarihAraligi->setChecked(false);
        selectCode(paraTuru, -1);
        islemSekli->setCurrentIndex(0);
        resetStateAndGroup();
    }
    _fload = true;
    Listele();
}

// The toolbar passes true and follows the list on screen; the open grid's menu passes false and
// uses its own dataset. Without a record nothing happens.
void Tcari_gruplu_rapor_vadeli::smsGonder(bool shownListRow)
{
    db::Dataset *list = shownListRow ? shownList() : openList;
    if (list->isOpen() && !list->isEmpty())
        RunSendSms(list->value(QStringLiteral("GSM")).toString());
}

// Collects the recipients from the listed records and hands them over in one go; ready() is told
// beforehand whether there are any records.
void Tcari_gruplu_rapor_vadeli::listeSms()
{
    db::Dataset *list = shownList();
    if (!sms_handoff::ready(list->isOpen() && !list->isEmpty()))
        return;
    busyWindow()->showCaption(QStringLiteral("SMS Listesi Oluşturuluyor... Lütfen bekleyiniz..."));
    const QList<sms_handoff::Row> rows = term_list::smsRows(*list);
    // Puts the list on its first record once the rows are collected; the row that was current
    // before is not restored. The busy window is hidden before the hand-over, so it does not cover
    // what follows.
    list->first();
    busyWindow()->hide();
    sms_handoff::send(rows);
}

void Tcari_gruplu_rapor_vadeli::raporla(int which)
{
    if (!Rights_cari.Repx)
        return;
    // With the payments shown, their own twins print them.
    const bool closed = closedShown();
    db::Dataset *list = shownList();
    if (!list->isOpen())
        return;
    // The report number and the list kind together pick one of four layouts; the names ending in x
    // are those for the paid records.
    const QString name = which == 1 ? (closed ? QStringLiteral("rpt_vadeli_rapx") : QStringLiteral("rpt_vadeli_rap"))
                                    : (closed ? QStringLiteral("rpt_vadeli_rap2x") : QStringLiteral("rpt_vadeli_rap2"));
    std::unique_ptr<report::Report> r = account_layouts::make(name);
    // A label that the layout does not have is skipped, so the four layouts need not contain the
    // same ones.
    const auto caption = [&r](const QString &n, const QString &text) {
        if (auto *l = r->elementAs<report::Label>(n))
            l->caption = text;
    };
    caption(QStringLiteral("Baslik"),
            QStringLiteral("VADELİ CARİ HAREKET LİSTESİ ( ") + hareketTuru->currentText() + QStringLiteral(" )"));
    caption(QStringLiteral("Toplamlar"), toplamlar->text());
    caption(QStringLiteral("IslemSekli"), islemSekli->currentText());
    caption(QStringLiteral("TarihAraligi"),
            tarihAraligi->isChecked() ? baslangic->date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ")
                                            + bitis->date().toString(QStringLiteral("dd.MM.yyyy"))
                                      : QStringLiteral("<Belirtilmemiş>"));
    // The report is laid out from the list's own statement, so it has the filter and order of the
    // list on screen. r is captured by reference and must live until the layout is done. Without a
    // document nothing is previewed.
    const std::optional<report::Document> doc = report::layoutStatement(
        list->statement(), list->objectName(), [&r](report::RowSource &rows) { return r->layout(rows); });
    if (doc)
        report::preview(*doc, this);
}

// Dataset and grid are both chosen by closedShown, so the export gets the pair that belongs
// together.
void Tcari_gruplu_rapor_vadeli::veriAktar()
{
    db::Dataset *list = shownList();
    if (Rights_cari.Repx && list->isOpen())
        exportList(*list, closedShown() ? *closedGrid : *openGrid);
}
