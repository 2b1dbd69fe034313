// The new offer's account or firm window. The list's filter and search are
// the offers logic's; the cards and balances are the accounts windows'.
#include "offers/ui/yeni_teklif_1.h"

#include "accounts/account_cards.h"
#include "core/contracts/cari.h"
#include "core/contracts/teklif.h"
#include "core/data_modules.h"
#include "core/records.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "core/yeni_teklif_ac.h"
#include "offers/account_choice.h"
#include "offers/ui/offer_widgets.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace offers;

// Every control, menu and shortcut is made here, but the list is not read: fdrm is still false, so
// FilterCompanyList returns at once until showEvent has filled the two combo boxes. A toolbar
// button and its function key call the same method.
Tyeni_teklif_1::Tyeni_teklif_1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("yeni_teklif_1"));
    setWindowTitle(QStringLiteral("Yeni Teklif [ Cari Seçimi ]"));
    // The dataset is fetched by name from DATALAR, not made here, so the window filters it, moves
    // its cursor and closes it but does not delete it. Without DATALAR the pointer stays null,
    // which the methods test directly or through listEmpty.
    TCOMPANY2 = DATALAR ? DATALAR->ds(QStringLiteral("TCOMPANY2")) : nullptr;

    auto *toolbar = new QToolBar(this);
    auto tool = [this, toolbar](const char *name, const QString &text, const QString &hint) {
        return addTool(this, toolbar, name, text, hint);
    };
    YeniForm = tool("YeniForm", QStringLiteral("Yeni Form"), QStringLiteral("Form'u Temizle"));
    YeniCari = tool("YeniCari", QStringLiteral("Yeni Cari Tanımla"), QStringLiteral("F6:Yeni Cari"));
    AktifCari = tool("AktifCari", QStringLiteral("Aktif Cari İçin Teklif Oluştur"), QStringLiteral("F2: Teklif Oluştur"));
    TanimsizCari = tool("TanimsizCari", QStringLiteral("Tanımsız Cari İçin Teklif Oluştur"),
                        QStringLiteral("F3: Teklif Oluştur"));
    Kapat = tool("Kapat", QStringLiteral("Kapat"), QStringLiteral("F12: Form'u kapat"));

    KartDurum = new QComboBox(this);
    KartDurum->setObjectName(QStringLiteral("KartDurum"));
    Gruplar = new QComboBox(this);
    Gruplar->setObjectName(QStringLiteral("Gruplar"));
    chkFvr = new QCheckBox(QStringLiteral("&Sık Kullanılan Cariler"), this);
    chkFvr->setObjectName(QStringLiteral("chkFvr"));
    chkFvr->setToolTip(QStringLiteral("F11:Sık Kullanılan Cariler Göster/Gizle"));
    SearchBox = new QLineEdit(this);
    SearchBox->setObjectName(QStringLiteral("SearchBox"));
    // The filter sees Up and Down before the line edit does, so the list can be walked while the
    // focus stays in the search box.
    SearchBox->installEventFilter(this);
    // Clearing a box that holds text emits textChanged, and that signal filters the list again, so
    // nothing more is called here.
    WindowKeys::escapeStartsNewSearch(SearchBox, [this] { SearchBox->clear(); });
    Reload = new QToolButton(this);
    Reload->setText(QStringLiteral("↻"));
    Reload->setToolTip(QStringLiteral("Cari Listesini Yeniden Yükle"));
    DBGrid1 = listGrid(this, TCOMPANY2);

    auto box = [this](const char *name, int maxLength) { return namedEdit(this, name, maxLength); };
    Unvan = box("Unvan", 50);
    Ilgili = box("Ilgili", 30);
    IlgiliUnvan = box("IlgiliUnvan", 50);
    Adres1 = box("Adres1", 50);
    Adres2 = box("Adres2", 50);
    Telefon = box("Telefon", 15);
    Faks = box("Faks", 15);
    auto *free = new QGroupBox(QStringLiteral("Teklif Oluşturulacak Tanımsız Cari Bilgileri"), this);
    auto *freeForm = new QFormLayout(free);
    freeForm->addRow(QStringLiteral("Ticari Unvanı :"), Unvan);
    freeForm->addRow(QStringLiteral("İlgili Adı Soyadı :"), Ilgili);
    freeForm->addRow(QStringLiteral("Unvanı :"), IlgiliUnvan);
    freeForm->addRow(QStringLiteral("Adres :"), Adres1);
    freeForm->addRow(QString(), Adres2);
    freeForm->addRow(QStringLiteral("Telefon :"), Telefon);
    freeForm->addRow(QStringLiteral("Faks :"), Faks);

    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Kart Durumları :"), this));
    filters->addWidget(KartDurum);
    filters->addWidget(new QLabel(QStringLiteral("Cari Grupları :"), this));
    filters->addWidget(Gruplar);
    filters->addWidget(chkFvr);
    auto *search = new QGroupBox(QStringLiteral("Cari Bul"), this);
    auto *searchRow = new QHBoxLayout(search);
    searchRow->addWidget(SearchBox);
    searchRow->addWidget(Reload);
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Teklif Oluşturulacak CARİ Kartını seçiniz [F2] veya sağ panedeki Firma "
                                              "bilgilerini giriniz [F3]"),
                               this));
    left->addLayout(filters);
    left->addWidget(search);
    left->addWidget(DBGrid1, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addWidget(free, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addLayout(body, 1);

    auto *menu = new QMenu(this);
    // An empty key gives a plain menu entry. An entry with a key is also added to the window
    // itself, because this menu hangs on no menu bar and the shortcut has to work while the menu
    // is closed.
    auto action = [this, menu](const QString &text, QKeySequence key, auto slot) {
        auto *a = menu->addAction(text);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
        }
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    action(QStringLiteral("Cari Bakiye Göster"), QKeySequence(Qt::CTRL | Qt::Key_F1), [this] { BakiyeClick(); });
    // The object name is what the rights declaration at the end of the constructor refers to. Tag
    // 1 asks for editing, and CariKartClick tests the same right again.
    action(QStringLiteral("Cari Kart Düzelt"), QKeySequence(Qt::CTRL | Qt::Key_F3), [this] { CariKartClick(1); })
        ->setObjectName(QStringLiteral("CariDuzelt"));
    action(QStringLiteral("Cari Kart İncele"), QKeySequence(Qt::CTRL | Qt::Key_F5), [this] { CariKartClick(2); });
    menu->addSeparator();
    action(QStringLiteral("Cari Hareketleri"), QKeySequence(), [this] { CariHareketleriClick(); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->exec(DBGrid1->viewport()->mapToGlobal(p)); });

    const auto key = [this](QKeySequence k, auto slot) {
        auto *a = new QAction(this);
        a->setShortcut(k);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
    };
    key(Qt::Key_F2, [this] { AktifCariTeklifClick(); });
    key(Qt::Key_F3, [this] { TanimsizCariTeklifClick(); });
    key(Qt::Key_F6, [this] { YeniCariClick(); });
    // Toggling the check box emits toggled, so F11 filters the list the same way as a click does.
    key(Qt::Key_F11, [this] { chkFvr->toggle(); });

    connect(YeniForm, &QToolButton::clicked, this, &Tyeni_teklif_1::YeniFormClick);
    connect(YeniCari, &QToolButton::clicked, this, &Tyeni_teklif_1::YeniCariClick);
    connect(AktifCari, &QToolButton::clicked, this, &Tyeni_teklif_1::AktifCariTeklifClick);
    connect(TanimsizCari, &QToolButton::clicked, this, &Tyeni_teklif_1::TanimsizCariTeklifClick);
    connect(Kapat, &QToolButton::clicked, this, &QWidget::close);
    connect(Reload, &QToolButton::clicked, this, &Tyeni_teklif_1::ReloadClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &Tyeni_teklif_1::AktifCariTeklifClick);
    // QComboBox::activated comes only from the user's choice, so filling the boxes in showEvent
    // does not reach the filter through it. The toggled and textChanged signals below also follow
    // changes made by code, and fdrm holds those back.
    connect(KartDurum, &QComboBox::activated, this, &Tyeni_teklif_1::FilterCompanyList);
    connect(Gruplar, &QComboBox::activated, this, &Tyeni_teklif_1::FilterCompanyList);
    connect(chkFvr, &QCheckBox::toggled, this, &Tyeni_teklif_1::FilterCompanyList);
    connect(SearchBox, &QLineEdit::textChanged, this, &Tyeni_teklif_1::FilterCompanyList);
    new WindowKeys(this, F12Key::Closes, EnterKey::NextControl);
    TypedWork::declare(this, HoldsNoTypedWork{"the choice of an account for a new offer"});
    resize(900, 560);
    declareRights(this, {
                            {"CariDuzelt", &Rights_cari, &ModuleRights::Updx},
                        });
}

// Runs at each showing and rebuilds both combo boxes, so account groups added since the last time
// appear. The status and group filters go back to all, while the favourites check box keeps its
// last state.
void Tyeni_teklif_1::showEvent(QShowEvent *event)
{
    applyGridSettings(DBGrid1);
    fdrm = false;
    KartDurum->clear();
    KartDurum->addItem(QStringLiteral("Kullanımda"), 0);
    KartDurum->addItem(QStringLiteral("Kullanım dışı"), 1);
    KartDurum->addItem(QStringLiteral("(Tümü)"), 2);
    // The filter reads the item data, not the position. Index 2 carries the value 2, all cards,
    // and the group box below starts on 0, all groups.
    KartDurum->setCurrentIndex(2);
    Gruplar->clear();
    Gruplar->addItem(QStringLiteral("(Tümü)"), 0);
    for (const auto &[id, name] : accountGroups())
        Gruplar->addItem(name, id);
    Gruplar->setCurrentIndex(0);
    // From here on the filter may run; the explicit call that follows is the first read of the
    // list for this showing.
    fdrm = true;
    FilterCompanyList();
    SearchBox->setFocus();
    QWidget::showEvent(event);
}

// fdrm goes down first, because clearing the search box emits textChanged and would filter the
// dataset once more just before it is closed. The next showEvent raises it again.
void Tyeni_teklif_1::closeEvent(QCloseEvent *event)
{
    fdrm = false;
    SearchBox->clear();
    if (TCOMPANY2)
        TCOMPANY2->close();
    event->accept();
}

// Only Up and Down in the search box are taken, and only when there is a dataset to move.
// Returning true keeps the key from the line edit; anything else goes on as usual.
bool Tyeni_teklif_1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SearchBox && event->type() == QEvent::KeyPress && TCOMPANY2) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Up) {
            TCOMPANY2->prior();
            return true;
        }
        if (k == Qt::Key_Down) {
            TCOMPANY2->next();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// All four criteria are read from the controls at each call, so any signal can lead here without
// carrying a value. Right after showing, for instance, the call passes status 2 and group 0. The
// columns are laid out again after each filtering.
void Tyeni_teklif_1::FilterCompanyList()
{
    if (!fdrm || !TCOMPANY2)
        return;
    filterAccountList(*TCOMPANY2, KartDurum->currentData().toInt(), Gruplar->currentData().toInt(),
                      chkFvr->isChecked(), SearchBox->text());
    // The title is what the user looks for: it takes the room.
    layoutColumns(DBGrid1,
                  {{QStringLiteral("CARIKODU"), 12, {}, {}},
                   {QStringLiteral("UNVANI"), 44, {}, {}},
                   {QStringLiteral("IADI_SOYADI"), 22, {}, {}}},
                  DBGrid1->objectName());
}

// The signals are blocked so that clearing does not filter the list a first time before the call
// below. That call is needed anyway: an already empty box emits no textChanged, and the button
// must still read the list again.
void Tyeni_teklif_1::ReloadClick()
{
    SearchBox->blockSignals(true);
    SearchBox->clear();
    SearchBox->blockSignals(false);
    SearchBox->setFocus();
    FilterCompanyList();
}

// Clears the typed firm and the search text. The status, group and favourites filters stay as
// chosen, since ReloadClick does not touch them.
void Tyeni_teklif_1::YeniFormClick()
{
    for (QLineEdit *e : {Unvan, Ilgili, IlgiliUnvan, Adres1, Adres2, Telefon, Faks})
        e->clear();
    ReloadClick();
}

// The order of the tests matters: a null pointer ends the expression before isOpen, and a closed
// dataset before isEmpty. Commands that read the current row ask this first.
bool Tyeni_teklif_1::listEmpty() const
{
    return !TCOMPANY2 || !TCOMPANY2->isOpen() || TCOMPANY2->isEmpty();
}

// The card window runs modally and hands its new account id back through made; -1 means that no
// card was made. The search is cleared before the row is looked up, so an old search text cannot
// hide the new account. The other filters still can, and then the cursor stays where the reload
// left it.
void Tyeni_teklif_1::YeniCariClick()
{
    qint32 made = -1;
    WindowRegistry::instance().runModal(keys::Thizli_yeni_cari_karti, {},
                                        [&](contracts::Thizli_yeni_cari_karti &card, int) { made = card._cr_id; });
    if (made == -1)
        return;
    ReloadClick();
    const int row = TCOMPANY2 ? accountRow(*TCOMPANY2, made) : -1;
    if (row >= 0)
        TCOMPANY2->setCurrentRow(row);
}

// Both ways of starting an offer end here. The editor reads these fields in setUp at its first
// show, so they are set in the creation callback. RID_ is -1 because nothing is stored yet. A
// setting decides whether this window closes afterwards.
void Tyeni_teklif_1::openEditor(const TFirmaValueAllOf &firm)
{
    WindowRegistry::instance().createNew(keys::Tyeni_teklif_2, [&](contracts::Tyeni_teklif_2 &editor) {
        editor.firmaValue = firm;
        editor.RTYPE_ = NEW__;
        editor.FormType_ = TEKLIF__;
        editor.RID_ = -1;
    });
    if (settings().flag(u"yeni_teklif_sonrasi"))
        close();
}

void Tyeni_teklif_1::AktifCariTeklifClick()
{
    if (listEmpty()) {
        prompt::messageDlg(QStringLiteral("\r\nTanımlı cari kartı bekleniyordu !"), prompt::DlgType::Warning);
        return;
    }
    openEditor(firmOfAccount(*TCOMPANY2));
}

// RID 0 marks a firm without an account card. The boxes are taken as typed and not checked here;
// the editor refuses an unusable firm when it saves or converts.
void Tyeni_teklif_1::TanimsizCariTeklifClick()
{
    TFirmaValueAllOf f;
    f.RID = 0;
    f.FIRMA = Unvan->text();
    f.ILGILI = Ilgili->text();
    f.UNVAN = IlgiliUnvan->text();
    f.ADRES = Adres1->text();
    f.ADRES2 = Adres2->text();
    f.TELEFON = Telefon->text();
    f.FAKS = Faks->text();
    openEditor(f);
}

// RCN is read from the current row before the popup is made and is captured by value, so later
// cursor moves do not change which account it shows.
void Tyeni_teklif_1::BakiyeClick()
{
    if (listEmpty()) {
        prompt::messageDlg(QStringLiteral("\r\nKAYIT YOK..."), prompt::DlgType::Warning);
        return;
    }
    const qint32 rcn = TCOMPANY2->value(QStringLiteral("RCN")).toInt();
    WindowRegistry::instance().createNew(keys::Tcari_bakiye_gostergesi,
                                         [rcn](contracts::Tcari_bakiye_gostergesi &popup) { popup.rcID = rcn; });
}

// The card window is kept and may already be open on another account. A hidden window gets its
// mode and account and is then shown; a visible one is asked to move to the account, after its
// changes are settled.
void Tyeni_teklif_1::CariKartClick(int tag)
{
    if (tag == 1 && !Rights_cari.Updx)
        return;
    if (listEmpty()) {
        prompt::messageDlg(QStringLiteral("\r\nKAYIT YOK..."), prompt::DlgType::Warning);
        return;
    }
    WindowRegistry &reg = WindowRegistry::instance();
    contracts::Tcari_krt *card = reg.onDemand(keys::Tcari_krt);
    if (!card)
        return;
    QWidget *w = WindowRegistry::widgetOf(card);
    const qint32 rcn = TCOMPANY2->value(QStringLiteral("RCN")).toInt();
    // A false answer from CModif_ stops the switch, so changes typed in the open card are not lost
    // by moving to another account.
    if (w->isVisible() && !card->CModif_()) {
        prompt::messageDlg(QStringLiteral("\r\nCari kaydına geçişi yapılamadı.\r\n\r\nCari formu açık ve cari kaydında "
                                          "değişilikler yapılmış.\r\n\r\nGeçiş öncesinde stok bilgilerini kaydetmeniz "
                                          "gerekiyor."),
                           prompt::DlgType::Warning);
        return;
    }
    // An empty text means the account may be opened. The test stands before both paths, so it
    // covers the hidden and the visible window alike.
    const QString refusal = accountCardRefusal(rcn);
    if (!refusal.isEmpty()) {
        prompt::messageDlg(refusal, prompt::DlgType::Error);
        return;
    }
    // The mode and the account are set before show(), so they are in place when the window
    // appears.
    if (!w->isVisible()) {
        card->CKKDRM = tag == 1 ? EDIT__ : LOOK__;
        card->CCRD.RCN = rcn;
        w->show();
        return;
    }
    if (card->CCRD.RCN == rcn) {
        prompt::messageDlg(QStringLiteral("\r\nGeçiş yapmaya çalıştığınız Cari şuan zaten aktif."),
                           prompt::DlgType::Warning);
        return;
    }
    card->GooCRecord__(rcn);
}

// The right is tested before the list, so a user without it learns nothing about the rows. The
// movements are moved to the account first and the window is shown after that.
void Tyeni_teklif_1::CariHareketleriClick()
{
    if (!Rights_cari_hareket.Enterx) {
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"), prompt::Icon::Error);
        return;
    }
    if (listEmpty()) {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nCari kartı yok..."), prompt::Icon::Warning);
        return;
    }
    WindowRegistry &reg = WindowRegistry::instance();
    contracts::Tcari_hareketleri *movements = reg.onDemand(keys::Tcari_hareketleri);
    if (!movements)
        return;
    movements->GooCRecord__(TCOMPANY2->value(QStringLiteral("RCN")).toInt(), 0);
    WindowRegistry::widgetOf(movements)->show();
}
