// The cash entry wizard; see kasa_kayit_sihirbazi.h.
#include "cash/ui/kasa_kayit_sihirbazi.h"

#include "core/builtin_files.h"
#include "core/contracts/cari.h"
#include "core/contracts/core_windows.h"
#include "core/contracts/kasa.h"
#include "core/contracts/personel.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/sqlhelpers.h"
#include "core/ui/list_fillers.h"
#include "core/ui/frm_kasa_yardim_f.h"
#include "core/ui/shown_item.h"
#include "core/ui/style_width.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/change_notice.h"
#include "platform/db/dataset.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using entry_wizard::Kind;

const QString kDikkat = QStringLiteral("Dikkat");
// The two items of a transfer list, in this order: index 0 cash, index 1 bank. pickBank lengthens
// the second with the bank and branch, and kayit_sayfasina_gec sets it back to this text.
const QString kToCash = QStringLiteral("Kasa Modülüne Aktar");
const QString kToBank = QStringLiteral("Banka Modülüne Aktar");

WindowRegistry &reg() { return WindowRegistry::instance(); }

// The caption stands beside the radio button, the title in the header once the entry page is open,
// and the picture is a path under AppDir. The texts are UTF-8 and have to be read with
// QString::fromUtf8.
struct KindText {
    const char *caption;
    const char *title;
    const char *picture;
};
// The order is a rule: row i belongs to Kind(i + 1), to radios[i] and to key F(i + 1). F6 gives
// index 5, radios[5] and Kind(6), the collection from an account. Rows for money coming in use
// img_1, rows for money going out img_3. A row moved here without the enumeration would put the
// wrong title on a page.
const KindText kKinds[9] = {
    {" F1 : Kasa Gelir Kayıt (Kasa Giriş)", "Kasa Gelir Kaydı (Kasa Giriş)", "interface/img_1.png"},
    {" F2 : Kasa Gider Kayıt (Kasa Çıkış)", "Kasa Gider Kaydı (Kasa Çıkış)", "interface/img_3.png"},
    {" F3 : Personel Ödeme (Kasa Çıkış)", "Personel Ödeme (Kasa Çıkış)", "interface/img_3.png"},
    {" F4 : Banka'dan Para Çekme (Kasa Giriş)", "Banka Çıkış Kaydı (Kasa Giriş)", "interface/img_1.png"},
    {" F5 : Bankaya Para Yatırma (Kasa Çıkış)", "Banka Giriş Kaydı (Kasa Çıkış)", "interface/img_3.png"},
    {" F6 : Cari Nakit Tahsilat - Cari Alacak Kaydı (Kasa/Banka Giriş)",
     "Cari Nakit Tahsilat - Cari Alacak Kaydı (Kasa/Banka Giriş)", "interface/img_1.png"},
    {" F7 : Cari Nakit Ödeme - Cari Borç Kaydı (Kasa/Banka Çıkış)",
     "Cari Nakit Ödeme - Cari Borç Kaydı (Kasa/Banka Çıkış)", "interface/img_3.png"},
    {" F8 : Cari Mahsup - Cari Borç/Alacak Kaydı (Kasa/Banka Giriş)",
     "Cari Mahsup - Cari Borç/Alacak Kaydı (Kasa/Banka Giriş)", "interface/img_1.png"},
    {" F9 : Cari Mahsup - Cari Alacak/Borç Kaydı (Kasa/Banka Çıkış)",
     "Cari Mahsup - Cari Alacak/Borç Kaydı (Kasa/Banka Çıkış)", "interface/img_3.png"},
};
const QString kFirstTitle = QStringLiteral("Kasa Kayıt Türünü Seçiniz");
const QString kFirstPicture = QStringLiteral("interface/img_2.png");

// Makes a child widget and names it in one step. The names are used at run time too: keyPressEvent
// finds two tool buttons by name and declareRights refers to a menu action by its name.
template <class T>
T *named(QWidget *parent, const QString &name)
{
    auto *w = new T(parent);
    w->setObjectName(name);
    return w;
}

QLineEdit *textEdit(QWidget *parent, const QString &name, int maxLength)
{
    auto *e = named<QLineEdit>(parent, name);
    e->setMaxLength(maxLength);
    return e;
}

// An editable list whose typed text is kept as typed.
QComboBox *editableList(QWidget *parent, const QString &name, int maxLength)
{
    auto *c = named<QComboBox>(parent, name);
    c->setEditable(true);
    // With the default policy, Enter would add the typed text to the list as a new item.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(maxLength);
    return c;
}

// Every entry needs its day; left empty, it is today's.
DateBox *dateEdit(QWidget *parent, const QString &name)
{
    auto *d = new DateBox(DateRule{.caption = QStringLiteral("Tarih"), .required = true,
                                   .defaultDate = [] { return Clock::today(); }},
                          parent);
    d->setObjectName(name);
    return d;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &text, const QString &hint = {})
{
    auto *b = named<QPushButton>(parent, name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

// Replaces the items but keeps what stands in an editable box, because clearing the list empties
// the text too. A caller that wants an empty box must clear the text itself, as the prepare
// methods do.
void setItems(QComboBox *list, const QStringList &items)
{
    const QString typed = list->currentText();
    list->clear();
    list->addItems(items);
    // Adding items to an empty combo box makes the first one current. Without this step a plain
    // list would show a choice nobody made.
    list->setCurrentIndex(-1);
    if (list->isEditable())
        list->setEditText(typed);
}

void clearList(QComboBox *list)
{
    list->clear();
    if (list->isEditable())
        list->clearEditText();
}

// The currency items: the symbol shown, the code as value.
void fillCurrencies(QComboBox *list)
{
    // A refill keeps the chosen currency by position; a new list has index -1 and starts with TL.
    // The stored value is the position plus one, so EUR at index 1 has code 2, and line() reads
    // that code and not the index.
    const int index = list->currentIndex();
    list->clear();
    list->addItem(TLSymbol, 1);
    list->addItem(EURSymbol, 2);
    list->addItem(USDSymbol, 3);
    list->setCurrentIndex(index < 0 ? 0 : index);
}

// Cash amounts of four decimals, never negative; an empty box is 0.
AmountBox *amountBox(QWidget *parent, const QString &name)
{
    auto *box = new AmountBox(AmountRule{.caption = QStringLiteral("Tutar"), .decimals = 4, .emptyAllowed = false},
                              parent);
    box->setObjectName(name);
    box->setAmount(Money());
    return box;
}

// The order is TL, EUR, USD, as in amountRow and setCaptions. A box with no amount counts as zero.
entry_wizard::Amounts valuesOf(const std::array<AmountBox *, 3> &edits)
{
    return {edits[0]->amount().value_or(Money()), edits[1]->amount().value_or(Money()),
            edits[2]->amount().value_or(Money())};
}

// The side text brings its own trailing space, so "Gelir " and a short name of TL give "Gelir TL".
// The short names are trimmed because they are joined directly.
void setCaptions(const std::array<QLabel *, 3> &labels, const QString &side)
{
    const QString names[3] = {TLShortName, EURShortName, USDShortName};
    for (size_t i = 0; i < 3; ++i)
        labels[i]->setText(side + names[i].trimmed());
}

void zero(const std::array<AmountBox *, 3> &edits)
{
    for (AmountBox *e : edits)
        e->setAmount(Money());
}

// The gathered check lines in one warning, or the posting, after which
// nothing typed is left unsaved.
template <class Entry>
bool checkAndPost(Entry &entry, TypedWork &work)
{
    // check() answers with the text of what is wrong, and an empty text means the entry may be
    // posted. On false the callers return before they clear their boxes, so the user can correct
    // the entry and save again.
    if (const QString lines = entry_wizard::check(entry); !lines.isEmpty()) {
        prompt::messageBox(kDikkat, lines, prompt::Icon::Warning);
        return false;
    }
    // After a failed post the typed work stays marked as unsaved, which is why the clearing comes
    // below this test.
    if (!entry_wizard::post(entry))
        return false;
    work.clear();
    return true;
}

} // namespace

// Builds the first page, five entry pages and the bank panel once. Nine kinds share the five
// pages: income with expense, withdrawal with deposit, collection with payment, and the two
// offsets. Captions, lists and dates are therefore set by the prepare methods when a page is
// entered, not here.
Tkasa_kayit_sihirbazi::Tkasa_kayit_sihirbazi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("kasa_kayit_sihirbazi"));
    setWindowTitle(QStringLiteral("Kasa Kayıt Sihirbazı"));

    auto *header = named<QFrame>(this, QStringLiteral("pnlBaslik"));
    header->setFrameShape(QFrame::StyledPanel);
    Label1 = named<QLabel>(header, QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    Label1->setFont(bold);
    Label1->setWordWrap(true);
    Image1 = named<QLabel>(header, QStringLiteral("Image1"));
    Image1->setFixedSize(48, 48);
    Image1->setScaledContents(true);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->addWidget(Image1);
    headerRow->addWidget(Label1, 1);

    Notebook1 = named<QStackedWidget>(this, QStringLiteral("Notebook1"));

    // --- the first page ---
    Giris = named<QWidget>(Notebook1, QStringLiteral("Giris"));
    auto *first = new QVBoxLayout(Giris);
    for (int i = 0; i < 9; ++i) {
        radios[size_t(i)] = named<QRadioButton>(Giris, QStringLiteral("F%1").arg(i + 1));
        radios[size_t(i)]->setText(QString::fromUtf8(kKinds[i].caption));
        // A double click on a kind goes straight to its page; eventFilter catches it.
        radios[size_t(i)]->installEventFilter(this);
        first->addWidget(radios[size_t(i)]);
    }
    first->addStretch();
    Ileri = button(Giris, QStringLiteral("Ileri"), QStringLiteral("İleri >"));
    auto *vazgec = button(Giris, QStringLiteral("Vazgec"), QStringLiteral("Vazgeç"));
    auto *yardim = button(Giris, QStringLiteral("Yardim"), QStringLiteral("?"), QStringLiteral("Borç / Alacak Bilgi"));
    auto *firstButtons = new QHBoxLayout;
    firstButtons->addWidget(yardim);
    firstButtons->addStretch();
    firstButtons->addWidget(Ileri);
    firstButtons->addWidget(vazgec);
    first->addLayout(firstButtons);
    connect(Ileri, &QPushButton::clicked, this, &Tkasa_kayit_sihirbazi::kayit_sayfasina_gec);
    connect(vazgec, &QPushButton::clicked, this, &QWidget::close);
    connect(yardim, &QPushButton::clicked, this, &Tkasa_kayit_sihirbazi::showHelp);
    Notebook1->addWidget(Giris);

    // firstNumber keeps the box names apart across the pages: 0, 3 and 6 give RzNumericEdit0 to 2,
    // 3 to 5 and 6 to 8, and 9 is left for the account page. The labels are made empty, and
    // setCaptions names them when the page is entered.
    const auto amountRow = [](QWidget *page, QFormLayout *form, std::array<AmountBox *, 3> &edits,
                              std::array<QLabel *, 3> &labels, int firstNumber) {
        for (size_t i = 0; i < 3; ++i) {
            edits[i] = amountBox(page, QStringLiteral("RzNumericEdit%1").arg(firstNumber + int(i)));
            labels[i] = new QLabel(page);
            form->addRow(labels[i], edits[i]);
        }
    };

    // --- income and expense ---
    kasa_gelir_gider = named<QWidget>(Notebook1, QStringLiteral("kasa_gelir_gider"));
    {
        auto *form = new QFormLayout;
        TUR_LISTESI = editableList(kasa_gelir_gider, QStringLiteral("TUR_LISTESI"), 60);
        auto *menuButton = named<QToolButton>(kasa_gelir_gider, QStringLiteral("TurMenu"));
        menuButton->setText(QStringLiteral("..."));
        // Enter goes on from the type to the description; the menu is also
        // "*1" to "*4" typed into the type.
        menuButton->setFocusPolicy(Qt::NoFocus);
        turMenu = new QMenu(menuButton);
        const char *items[4] = {"Gelir İşlem Türleri (*1)", "Gider İşlem Türleri (*2)", "Her İkisi (*3)",
                                "Kullanılmış İşlem Türleri (*4)"};
        // The tag is captured by value because the action fires long after the loop has ended. It
        // is the number turListesiYukle expects, the same as in the typed shortcuts.
        for (int tag = 1; tag <= 4; ++tag)
            connect(turMenu->addAction(QString::fromUtf8(items[tag - 1])), &QAction::triggered, this,
                    [this, tag] { turListesiYukle(tag); });
        menuButton->setMenu(turMenu);
        menuButton->setPopupMode(QToolButton::InstantPopup);
        auto *typeRow = new QHBoxLayout;
        typeRow->addWidget(TUR_LISTESI, 1);
        typeRow->addWidget(menuButton);
        form->addRow(QStringLiteral("İşlem Türü"), typeRow);
        LOOK_ACIKLAMA = editableList(kasa_gelir_gider, QStringLiteral("LOOK_ACIKLAMA"), 100);
        form->addRow(QStringLiteral("Açıklama"), LOOK_ACIKLAMA);
        amountRow(kasa_gelir_gider, form, amounts1, captions1, 0);
        Kasa_Tarihi = dateEdit(kasa_gelir_gider, QStringLiteral("Kasa_Tarihi"));
        form->addRow(QStringLiteral("Tarih"), Kasa_Tarihi);
        txtevrakno4 = textEdit(kasa_gelir_gider, QStringLiteral("txtevrakno4"), 20);
        form->addRow(QStringLiteral("Evrak No"), txtevrakno4);
        mak_2 = named<QCheckBox>(kasa_gelir_gider, QStringLiteral("mak_2"));
        mak_2->setText(QStringLiteral("Kasa Kayıt Sonrası Makbuz Hazırla"));
        form->addRow(mak_2);
        // inputPage creates Button5 through its reference argument, so the connect has to follow
        // it. The same order holds on the other entry pages.
        inputPage(kasa_gelir_gider, QStringLiteral("kasa_gelir_gider"), Button5, QStringLiteral("Button5"))
            ->setLayout(form);
        connect(Button5, &QPushButton::clicked, this, &Tkasa_kayit_sihirbazi::Button5Click);
        connect(TUR_LISTESI, &QComboBox::editTextChanged, this, [this](const QString &text) {
            static const QStringList shortcuts = {QStringLiteral("*1"), QStringLiteral("*2"), QStringLiteral("*3"),
                                                  QStringLiteral("*4")};
            // The whole text must match. "*3" is at index 2 and gives 3; any other text gives
            // index -1, so which is 0 and nothing happens.
            const int which = int(shortcuts.indexOf(text)) + 1;
            if (which == 0)
                return;
            // The shortcut has to go first, since setItems puts back the text it finds and would
            // write "*3" into the box again. Clearing calls this handler once more with an empty
            // text, which matches no shortcut.
            TUR_LISTESI->clearEditText();
            turListesiYukle(which);
        });
    }

    // --- personnel payment ---
    pesonel_odeme = named<QWidget>(Notebook1, QStringLiteral("pesonel_odeme"));
    {
        auto *form = new QFormLayout;
        TUR_LISTESI2 = editableList(pesonel_odeme, QStringLiteral("TUR_LISTESI2"), 60);
        form->addRow(QStringLiteral("Ödeme Türü"), TUR_LISTESI2);
        LOOK_ACIKLAMA2 = editableList(pesonel_odeme, QStringLiteral("LOOK_ACIKLAMA2"), 100);
        auto *personnel = named<QToolButton>(pesonel_odeme, QStringLiteral("PersonelButton"));
        personnel->setText(QStringLiteral("..."));
        personnel->setToolTip(QStringLiteral("F1: Kayıtlı Personeller"));
        personnel->setFocusPolicy(Qt::NoFocus);  // F1 opens it; Enter goes on to the amounts
        auto *row = new QHBoxLayout;
        row->addWidget(LOOK_ACIKLAMA2, 1);
        row->addWidget(personnel);
        form->addRow(QStringLiteral("Personel"), row);
        amountRow(pesonel_odeme, form, amounts2, captions2, 3);
        Kasa_Tarihi2 = dateEdit(pesonel_odeme, QStringLiteral("Kasa_Tarihi2"));
        form->addRow(QStringLiteral("Tarih"), Kasa_Tarihi2);
        txtevrakno3 = textEdit(pesonel_odeme, QStringLiteral("txtevrakno3"), 20);
        form->addRow(QStringLiteral("Evrak No"), txtevrakno3);
        mak_3 = named<QCheckBox>(pesonel_odeme, QStringLiteral("mak_3"));
        mak_3->setText(QStringLiteral("Kasa Kayıt Sonrası Makbuz Hazırla"));
        form->addRow(mak_3);
        inputPage(pesonel_odeme, QStringLiteral("pesonel_odeme"), Button8, QStringLiteral("Button8"))->setLayout(form);
        connect(Button8, &QPushButton::clicked, this, &Tkasa_kayit_sihirbazi::Button8Click);
        connect(personnel, &QToolButton::clicked, this, [] {
            // The right is checked inside the click, so F1 is covered as well: keyPressEvent
            // clicks this button instead of opening the window itself.
            if (!Rights_personel.Enterx) {
                prompt::messageBox(kDikkat, QStringLiteral("\r\nPersonel formuna giriş yetkiniz yok !"),
                                   prompt::Icon::Warning);
                return;
            }
            // The window may not be available, hence the test of w. One that is already visible is
            // left as it stands.
            if (QWidget *w = WindowRegistry::widgetOf(reg().onDemand(keys::TFRM_PERSONEL)); w && !w->isVisible())
                w->show();
        });
    }

    // --- bank in and out ---
    banka_gi_ci = named<QWidget>(Notebook1, QStringLiteral("banka_gi_ci"));
    {
        auto *form = new QFormLayout;
        TUR_LISTESI3 = editableList(banka_gi_ci, QStringLiteral("TUR_LISTESI3"), 40);
        auto *bankBook = named<QToolButton>(banka_gi_ci, QStringLiteral("BankaButton"));
        bankBook->setText(QStringLiteral("..."));
        bankBook->setToolTip(QStringLiteral("F1: Banka Giriş/Çıkış Formu"));
        bankBook->setFocusPolicy(Qt::NoFocus);  // F1 opens it; Enter goes on to the description
        auto *row = new QHBoxLayout;
        row->addWidget(TUR_LISTESI3, 1);
        row->addWidget(bankBook);
        form->addRow(QStringLiteral("Banka"), row);
        LOOK_ACIKLAMA3 = textEdit(banka_gi_ci, QStringLiteral("LOOK_ACIKLAMA3"), 100);
        form->addRow(QStringLiteral("Açıklama"), LOOK_ACIKLAMA3);
        amountRow(banka_gi_ci, form, amounts3, captions3, 6);
        Kasa_Tarihi3 = dateEdit(banka_gi_ci, QStringLiteral("Kasa_Tarihi3"));
        form->addRow(QStringLiteral("Tarih"), Kasa_Tarihi3);
        txtfis = textEdit(banka_gi_ci, QStringLiteral("txtfis"), 20);
        txtislem = textEdit(banka_gi_ci, QStringLiteral("txtislem"), 20);
        auto *numbers = new QHBoxLayout;
        numbers->addWidget(txtfis);
        numbers->addWidget(txtislem);
        form->addRow(QStringLiteral("Fiş No / İşlem No"), numbers);
        inputPage(banka_gi_ci, QStringLiteral("banka_gi_ci"), Button11, QStringLiteral("Button11"))->setLayout(form);
        connect(Button11, &QPushButton::clicked, this, &Tkasa_kayit_sihirbazi::Button11Click);
        connect(bankBook, &QToolButton::clicked, this, [] {
            if (!Rights_banka.Enterx) {
                prompt::messageBox(kDikkat, QStringLiteral("\r\nBanka formuna giriş yetkiniz yok !"),
                                   prompt::Icon::Warning);
                return;
            }
            reg().showOnDemand(keys::TBanka_modul);
        });
    }

    // The account tools, shared by both account pages.
    cariMenu = new QMenu(this);
    // Each tool is a member function of the wizard, so the menu and keyPressEvent run the same
    // code. The shortcut is set for the menu to show it.
    const auto tool = [this](const QString &text, const QKeySequence &key, void (Tkasa_kayit_sihirbazi::*run)()) {
        QAction *a = cariMenu->addAction(text);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetShortcut);  // the keys are the window's (keyPressEvent)
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    tool(QStringLiteral("Cari Kartı Seç"), Qt::Key_F1, &Tkasa_kayit_sihirbazi::cariKartiSec);
    tool(QStringLiteral("Cari B/A Durumu"), Qt::CTRL | Qt::Key_F1, &Tkasa_kayit_sihirbazi::cariBakiye);
    tool(QStringLiteral("Cari Hareketleri"), Qt::Key_F3, &Tkasa_kayit_sihirbazi::cariHareketleri)
        ->setObjectName(QStringLiteral("actCariHareketleri"));
    const auto accountTools = [this](QWidget *page, const QString &name) {
        auto *b = button(page, name, QStringLiteral("Cari İşlemleri"));
        b->setMenu(cariMenu);
        return b;
    };
    // The items go in before the connect. Adding to an empty list makes index 0 current, and with
    // the connection already made transferChanged would run while the bank panel does not exist
    // yet.
    const auto transferList = [this](QWidget *page, const QString &name) {
        auto *c = named<QComboBox>(page, name);
        c->addItems({kToCash, kToBank});
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] { transferChanged(c); });
        return c;
    };

    // --- account collection and payment ---
    cari_gi_ci = named<QWidget>(Notebook1, QStringLiteral("cari_gi_ci"));
    {
        auto *form = new QFormLayout;
        lblcariNo = named<QLabel>(cari_gi_ci, QStringLiteral("lblcariNo"));
        lblcariUnvani = named<QLabel>(cari_gi_ci, QStringLiteral("lblcariUnvani"));
        auto *accountRow = new QHBoxLayout;
        accountRow->addWidget(lblcariNo);
        accountRow->addWidget(lblcariUnvani, 1);
        accountRow->addWidget(accountTools(cari_gi_ci, QStringLiteral("CariIslemleri")));
        form->addRow(QStringLiteral("Cari"), accountRow);
        TUR_LISTESI4 = named<QComboBox>(cari_gi_ci, QStringLiteral("TUR_LISTESI4"));
        form->addRow(QStringLiteral("İşlem Şekli"), TUR_LISTESI4);
        LOOK_ACIKLAMA4 = editableList(cari_gi_ci, QStringLiteral("LOOK_ACIKLAMA4"), 100);
        LOOK_ACIKLAMA4->lineEdit()->installEventFilter(this);
        auto *pick = named<QToolButton>(cari_gi_ci, QStringLiteral("AciklamaSec"));
        pick->setText(QStringLiteral("Açıklama *"));
        pick->setAutoRaise(true);
        pick->setFocusPolicy(Qt::NoFocus);  // a click or Ctrl+Enter opens it; Enter goes on to the amount
        connect(pick, &QToolButton::clicked, this, &Tkasa_kayit_sihirbazi::pickDescription);
        form->addRow(pick, LOOK_ACIKLAMA4);
        RzNumericEdit9 = amountBox(cari_gi_ci, QStringLiteral("RzNumericEdit9"));
        drp_pt = named<QComboBox>(cari_gi_ci, QStringLiteral("drp_pt"));
        fillCurrencies(drp_pt);
        auto *amountLine = new QHBoxLayout;
        amountLine->addWidget(RzNumericEdit9, 1);
        amountLine->addWidget(drp_pt);
        Label43 = named<QLabel>(cari_gi_ci, QStringLiteral("Label43"));
        form->addRow(Label43, amountLine);
        Kasa_Tarihi4 = dateEdit(cari_gi_ci, QStringLiteral("Kasa_Tarihi4"));
        form->addRow(QStringLiteral("Tarih"), Kasa_Tarihi4);
        txtevrakno = textEdit(cari_gi_ci, QStringLiteral("txtevrakno"), 20);
        form->addRow(QStringLiteral("Evrak No"), txtevrakno);
        chkKasax = transferList(cari_gi_ci, QStringLiteral("chkKasax"));
        form->addRow(QStringLiteral("Aktarım"), chkKasax);
        mak_1 = named<QCheckBox>(cari_gi_ci, QStringLiteral("mak_1"));
        mak_1->setText(QStringLiteral("Kayıt Sonrası Makbuz Hazırla"));
        form->addRow(mak_1);
        inputPage(cari_gi_ci, QStringLiteral("cari_gi_ci"), Button14, QStringLiteral("Button14"))->setLayout(form);
        connect(Button14, &QPushButton::clicked, this, &Tkasa_kayit_sihirbazi::Button14Click);
    }

    // --- account offset ---
    cari_mahsup = named<QWidget>(Notebook1, QStringLiteral("cari_mahsup"));
    {
        auto *grid = new QGridLayout;
        lblcariNo2 = named<QLabel>(cari_mahsup, QStringLiteral("lblcariNo2"));
        lblcariUnvani2 = named<QLabel>(cari_mahsup, QStringLiteral("lblcariUnvani2"));
        auto *accountRow = new QHBoxLayout;
        accountRow->addWidget(lblcariNo2);
        accountRow->addWidget(lblcariUnvani2, 1);
        accountRow->addWidget(accountTools(cari_mahsup, QStringLiteral("CariIslemleri2")));
        grid->addWidget(new QLabel(QStringLiteral("Cari"), cari_mahsup), 0, 0);
        grid->addLayout(accountRow, 0, 1, 1, 2);
        lblBlock1 = named<QLabel>(cari_mahsup, QStringLiteral("lblBlock1"));
        lblBlock2 = named<QLabel>(cari_mahsup, QStringLiteral("lblBlock2"));
        for (QLabel *l : {lblBlock1, lblBlock2}) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        grid->addWidget(lblBlock1, 1, 1);
        grid->addWidget(lblBlock2, 1, 2);
        // Builds one column of the offset page. The pointers come in as references to the members,
        // so one body serves both blocks: suffix x in column 1 and y in column 2, with names such
        // as RzNumericEdit9x. The currency lists do not follow that pattern, so their names are
        // passed in full.
        const auto block = [this, grid](int col, const QString &suffix, QComboBox *&kind, QComboBox *&description,
                                        AmountBox *&amount, QComboBox *&currency, const QString &currencyName) {
            kind = named<QComboBox>(cari_mahsup, QStringLiteral("TUR_LISTESI4") + suffix);
            description = editableList(cari_mahsup, QStringLiteral("LOOK_ACIKLAMA4") + suffix, 100);
            amount = amountBox(cari_mahsup, QStringLiteral("RzNumericEdit9") + suffix);
            currency = named<QComboBox>(cari_mahsup, currencyName);
            fillCurrencies(currency);
            auto *amountLine = new QHBoxLayout;
            amountLine->addWidget(amount, 1);
            amountLine->addWidget(currency);
            grid->addWidget(kind, 2, col);
            grid->addWidget(description, 3, col);
            grid->addLayout(amountLine, 4, col);
        };
        grid->addWidget(new QLabel(QStringLiteral("İşlem Şekli"), cari_mahsup), 2, 0);
        grid->addWidget(new QLabel(QStringLiteral("Açıklama :"), cari_mahsup), 3, 0);
        grid->addWidget(new QLabel(QStringLiteral("Tutar"), cari_mahsup), 4, 0);
        block(1, QStringLiteral("x"), TUR_LISTESI4x, LOOK_ACIKLAMA4x, RzNumericEdit9x, drp_pt2,
              QStringLiteral("drp_pt2"));
        block(2, QStringLiteral("y"), TUR_LISTESI4y, LOOK_ACIKLAMA4y, RzNumericEdit9y, drp_pt3,
              QStringLiteral("drp_pt3"));
        Kasa_Tarihi4x = dateEdit(cari_mahsup, QStringLiteral("Kasa_Tarihi4x"));
        grid->addWidget(new QLabel(QStringLiteral("Tarih"), cari_mahsup), 5, 0);
        grid->addWidget(Kasa_Tarihi4x, 5, 1);
        txtevrakno2 = textEdit(cari_mahsup, QStringLiteral("txtevrakno2"), 20);
        grid->addWidget(new QLabel(QStringLiteral("Evrak No"), cari_mahsup), 6, 0);
        grid->addWidget(txtevrakno2, 6, 1);
        chkKasa = transferList(cari_mahsup, QStringLiteral("chkKasa"));
        grid->addWidget(new QLabel(QStringLiteral("Aktarım"), cari_mahsup), 7, 0);
        grid->addWidget(chkKasa, 7, 1, 1, 2);
        Label67 = named<QLabel>(cari_mahsup, QStringLiteral("Label67"));
        Label67->setWordWrap(true);
        Label67->setContentsMargins(0, 6, 0, 0);
        grid->addWidget(Label67, 8, 0, 1, 3);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(2, 1);
        inputPage(cari_mahsup, QStringLiteral("cari_mahsup"), Button18, QStringLiteral("Button18"))->setLayout(grid);
        connect(Button18, &QPushButton::clicked, this, &Tkasa_kayit_sihirbazi::Button18Click);
    }

    // The bank account of a bank transfer, filled by the bank-account picker.
    pnl_Banka = named<QFrame>(this, QStringLiteral("pnl_Banka"));
    pnl_Banka->setFrameShape(QFrame::StyledPanel);
    {
        auto *form = new QFormLayout(pnl_Banka);
        _BANKA = textEdit(pnl_Banka, QStringLiteral("_BANKA"), 30);
        _SUBE = textEdit(pnl_Banka, QStringLiteral("_SUBE"), 30);
        _HESAP_NO = textEdit(pnl_Banka, QStringLiteral("_HESAP_NO"), 30);
        _HESAP_SAHIBI = textEdit(pnl_Banka, QStringLiteral("_HESAP_SAHIBI"), 75);
        form->addRow(QStringLiteral("Banka"), _BANKA);
        form->addRow(QStringLiteral("Şube"), _SUBE);
        form->addRow(QStringLiteral("Hesap No"), _HESAP_NO);
        form->addRow(QStringLiteral("Hesap Sahibi"), _HESAP_SAHIBI);
        auto *choose = button(pnl_Banka, QStringLiteral("BankaSec"), QStringLiteral("&Banka Seç"));
        auto *done = button(pnl_Banka, QStringLiteral("Tamam"), QStringLiteral("T&amam"));
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(choose);
        buttons->addWidget(done);
        form->addRow(buttons);
        // One bank panel serves both account pages. The page in front decides whose transfer list
        // receives the chosen bank.
        connect(choose, &QPushButton::clicked, this, [this] {
            pickBank(Notebook1->currentWidget() == cari_mahsup ? chkKasa : chkKasax);
        });
        connect(done, &QPushButton::clicked, this, [this] {
            pnl_Banka->hide();
            chkKasa->setFocus();
        });
    }
    pnl_Banka->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(Notebook1, 1);
    layout->addWidget(pnl_Banka);

    // A card added in the personnel window while its page is open is there to pick.
    connect(&db::changeNotifier(), &db::ChangeNotifier::committed, this, [this](const db::Changes &changes) {
        if (changes.wrote(QStringLiteral("personel_bilgi")) && Notebook1->currentWidget() == pesonel_odeme)
            fillEmployees();
    });
    new WindowKeys(this, F12Key::Closes, EnterKey::NextControl);
    // Cleared where there is nothing left to lose: after a successful post, on a freshly prepared
    // page, and on going back with no amount typed.
    m_work = new TypedWork(this);
    new WindowDrag(this, {this, header, Label1, Giris, kasa_gelir_gider, pesonel_odeme, banka_gi_ci, cari_gi_ci,
                          cari_mahsup});
    resize(620, 470);
    ApplyStyleWidth(this);
    declareRights(this, {
                            {"actCariHareketleri", &Rights_cari_hareket, &ModuleRights::Enterx},
                        });
}

// Lays out an entry page as a field area above a button row and adds it to the notebook. The
// caller sets its own layout on the returned widget, which moves the boxes from the page into that
// area. They are then no longer direct children of the page, and kayit_sayfasina_gec and geri
// allow for that.
QWidget *Tkasa_kayit_sihirbazi::inputPage(QWidget *page, const QString &name, QPushButton *&save,
                                          const QString &saveName)
{
    auto *outer = new QVBoxLayout(page);
    auto *fields = new QWidget(page);
    fields->setObjectName(name + QStringLiteral("_alanlar"));
    outer->addWidget(fields);
    outer->addStretch();
    // Made first, so that Enter from the page's last box reaches "Kaydet"
    // and never "< Geri".
    save = button(page, saveName, QStringLiteral("Kaydet"), QStringLiteral("Kayıt Kaydet: F2"));
    auto *back = button(page, name + QStringLiteral("_geri"), QStringLiteral("< Geri"), QStringLiteral("F11: Giriş"));
    auto *cancel = button(page, name + QStringLiteral("_vazgec"), QStringLiteral("Vazgeç"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    connect(back, &QPushButton::clicked, this, &Tkasa_kayit_sihirbazi::geri);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    Notebook1->addWidget(page);
    return fields;
}

// The title changes in any case. If the picture file is missing, the picture shown before stays.
void Tkasa_kayit_sihirbazi::showHeader(const QString &title, const QString &picture)
{
    Label1->setText(title);
    const QString file = AppDir + picture;
    if (QFile::exists(file))
        Image1->setPixmap(QPixmap(file));
}

// Kind(0) stands for no choice and is none of the nine kinds. kayit_sayfasina_gec tests for it
// before it uses the kind as an index.
Tkasa_kayit_sihirbazi::Kind Tkasa_kayit_sihirbazi::checkedKind() const
{
    for (int i = 0; i < 9; ++i)
        if (radios[size_t(i)]->isChecked())
            return Kind(i + 1);
    return Kind(0);
}

// Brings the kept wizard back to its first page at each show. Rights, receipt boxes, currency
// symbols and the default currency are read again, and an entry left half done is no longer
// offered.
void Tkasa_kayit_sihirbazi::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A kind the user has no right to is disabled here. The function keys and the double click
    // bypass the button's own mouse handling, so both test isEnabled() before they go on.
    for (int i = 0; i < 9; ++i)
        radios[size_t(i)]->setEnabled(entry_wizard::allowed(Kind(i + 1)));
    const std::array<bool, 3> boxes = entry_wizard::receiptBoxes();
    mak_1->setChecked(boxes[0]);
    mak_2->setChecked(boxes[1]);
    mak_3->setChecked(boxes[2]);
    // 0 means that no account has been chosen since the show; cariHareketleri tests for it.
    scID = 0;
    m_leftKind = Kind(0);
    for (QComboBox *c : {drp_pt, drp_pt2, drp_pt3})
        fillCurrencies(c);  // the symbols of the company's settings
    // Has to follow the refill, which puts the former index back. A stored value outside 0 to 2,
    // such as 5, falls back to TL instead of leaving the list with nothing chosen. The offset
    // page's two lists keep their last currency.
    const int currency = settings().number(u"drp_pt");
    drp_pt->setCurrentIndex(currency >= 0 && currency <= 2 ? currency : 0);
    showHeader(kFirstTitle, kFirstPicture);
    Notebook1->setCurrentWidget(Giris);
    // F8 and F9 keep their last state.
    for (int i = 0; i < 9; ++i)
        if (i < 7 && radios[size_t(i)]->isChecked()) {
            // In an auto-exclusive group the checked button cannot be unchecked from code, so the
            // exclusion is lifted for the moment of the change.
            radios[size_t(i)]->setAutoExclusive(false);
            radios[size_t(i)]->setChecked(false);
            radios[size_t(i)]->setAutoExclusive(true);
        }
}

void Tkasa_kayit_sihirbazi::closeEvent(QCloseEvent *event)
{
    // The order is the one showEvent reads back: account page, cash page, personnel page.
    entry_wizard::saveReceiptBoxes({mak_1->isChecked(), mak_2->isChecked(), mak_3->isChecked()});
    clearList(TUR_LISTESI);
    clearList(LOOK_ACIKLAMA);
    QWidget::closeEvent(event);
}

// The page in front gives the keys their meaning. On the first page F1 to F9 pick a kind. On an
// entry page F2 saves and F11 goes back, while F1 opens what belongs to the page: the cash window,
// the personnel window, the bank window or the account finder. Keys not used here go on to the
// base class.
void Tkasa_kayit_sihirbazi::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    QWidget *page = Notebook1->currentWidget();
    bool handled = true;
    if (page == Giris && key >= Qt::Key_F1 && key <= Qt::Key_F9) {
        QRadioButton *r = radios[size_t(key - Qt::Key_F1)];
        // The key of a disabled kind does nothing, yet counts as handled and is not passed on.
        if (r->isEnabled()) {
            r->setChecked(true);
            kayit_sayfasina_gec();
        }
    } else if (page != Giris && key == Qt::Key_F11) {
        geri();
    } else if (page != Giris && key == Qt::Key_F2 && !ctrl) {
        // Saves through the page's own button handler. The last branch needs no test because the
        // offset page is the one entry page left. Ctrl+F2 does not get here.
        if (page == kasa_gelir_gider)
            Button5Click();
        else if (page == pesonel_odeme)
            Button8Click();
        else if (page == banka_gi_ci)
            Button11Click();
        else if (page == cari_gi_ci)
            Button14Click();
        else
            Button18Click();
    } else if ((page == cari_gi_ci || page == cari_mahsup) && key == Qt::Key_F1) {
        // F1 changes the account and Ctrl+F1 shows its balance, the same keys the account menu
        // shows.
        ctrl ? cariBakiye() : cariKartiSec();
    } else if ((page == cari_gi_ci || page == cari_mahsup) && key == Qt::Key_F3) {
        cariHareketleri();
    } else if (page == kasa_gelir_gider && key == Qt::Key_F1) {
        if (Rights_kasa.Enterx)
            reg().showAutoCreated(keys::TFRM_KASA);
    } else if (page == pesonel_odeme && key == Qt::Key_F1) {
        // Clicking the button in code keeps the rights check and its warning in one place; the
        // bank page does the same.
        findChild<QToolButton *>(QStringLiteral("PersonelButton"))->click();
    } else if (page == banka_gi_ci && key == Qt::Key_F1) {
        findChild<QToolButton *>(QStringLiteral("BankaButton"))->click();
    } else {
        handled = false;
    }
    if (!handled)
        QWidget::keyPressEvent(event);
}

bool Tkasa_kayit_sihirbazi::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on an enabled kind selects it and opens its page in one go. On a disabled one
    // it falls through to the base class.
    if (event->type() == QEvent::MouseButtonDblClick)
        for (QRadioButton *r : radios)
            if (watched == r && r->isEnabled()) {
                r->setChecked(true);
                kayit_sayfasina_gec();
                return true;
            }
    // LOOK_ACIKLAMA4 is tested before its line edit is asked for, because the radio buttons carry
    // this filter before that box is made.
    if (event->type() == QEvent::KeyPress && LOOK_ACIKLAMA4 && watched == LOOK_ACIKLAMA4->lineEdit()) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Both the main Return key and the keypad's Enter count. Without Ctrl the key is passed
        // on, so plain Enter still moves to the next box.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & Qt::ControlModifier)) {
            pickDescription();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Leads from the first page to the entry page of the chosen kind. With no kind chosen it stays.
// The kind that geri remembered is shown again as it was left; any other is prepared afresh, and
// the header changes once its page is really shown.
void Tkasa_kayit_sihirbazi::kayit_sayfasina_gec()
{
    const Kind kind = checkedKind();
    if (int(kind) == 0)
        return;
    const KindText &text = kKinds[int(kind) - 1];
    // Kind(0), which m_leftKind holds when there is nothing to come back to, cannot match here
    // since it has already returned above.
    if (kind == m_leftKind) {
        QWidget *box = firstBox(kind);
        QWidget *page = box;
        // The box lies inside the page's field area, so the climb goes on until it reaches the
        // widget that sits directly in the notebook. That is the page to bring to the front.
        while (page->parentWidget() != Notebook1)
            page = page->parentWidget();
        Notebook1->setCurrentWidget(page);
        showHeader(QString::fromUtf8(text.title), QString::fromUtf8(text.picture));
        box->setFocus();
        return;
    }
    // While fLoad is false transferChanged ignores index changes, so setting the lists back is not
    // taken for the user's choice.
    fLoad = false;
    for (QComboBox *c : {chkKasax, chkKasa}) {
        // Takes off the bank and branch that pickBank may have added for an earlier entry.
        c->setItemText(1, kToBank);
        c->setCurrentIndex(0);
    }
    clearBankPanel();
    pnl_Banka->hide();
    fLoad = true;
    // Just the account and offset pages can refuse: they return false when no account is chosen,
    // or when a collection is sent to the term movements. The first page and its header then stay.
    bool shown = true;
    switch (kind) {
    case Kind::CashIncome:
    case Kind::CashExpense: prepareCashPage(kind == Kind::CashIncome); break;
    case Kind::PersonnelPayment: preparePersonnelPage(); break;
    case Kind::BankWithdrawal:
    case Kind::BankDeposit: prepareBankPage(kind == Kind::BankWithdrawal); break;
    case Kind::AccountCollection:
    case Kind::AccountPayment: shown = prepareAccountPage(kind == Kind::AccountCollection); break;
    case Kind::OffsetDebitFirst:
    case Kind::OffsetCreditFirst: shown = prepareOffsetPage(kind == Kind::OffsetDebitFirst); break;
    }
    if (shown) {
        m_leftKind = Kind(0);
        // Comes after the prepare method, so anything its filling of the boxes may have marked as
        // typed is cleared too.
        m_work->clear();
        showHeader(QString::fromUtf8(text.title), QString::fromUtf8(text.picture));
    }
}

// The box a returning user starts from, the same one the matching prepare method focuses. Kinds
// that share a page share the box. The null at the end is for Kind(0), which the caller has
// already ruled out.
QWidget *Tkasa_kayit_sihirbazi::firstBox(Kind kind) const
{
    switch (kind) {
    case Kind::CashIncome:
    case Kind::CashExpense: return TUR_LISTESI;
    case Kind::PersonnelPayment: return TUR_LISTESI2;
    case Kind::BankWithdrawal:
    case Kind::BankDeposit: return TUR_LISTESI3;
    case Kind::AccountCollection:
    case Kind::AccountPayment: return TUR_LISTESI4;
    case Kind::OffsetDebitFirst:
    case Kind::OffsetCreditFirst: return TUR_LISTESI4x;
    }
    return nullptr;
}

void Tkasa_kayit_sihirbazi::geri()
{
    // An entry with an amount typed stays for coming back to the same kind;
    // after a save, or with nothing typed, the page starts afresh.
    const QList<AmountBox *> amounts = Notebook1->currentWidget()->findChildren<AmountBox *>();
    // An empty box counts as zero. A type or description without an amount does not hold the
    // entry, and the next visit to the page clears it.
    const bool typed = std::any_of(amounts.begin(), amounts.end(),
                                   [](const AmountBox *b) { return b->amount().value_or(Money()) != Money(); });
    // With 150 typed under F2, the expense kind is remembered: choosing F2 again shows the entry
    // as it was, while F1 prepares the same page anew for income. Leaving an untouched page
    // forgets the kind.
    m_leftKind = typed ? checkedKind() : Kind(0);
    if (!typed)
        m_work->clear();  // the page starts afresh when entered again
    showHeader(kFirstTitle, kFirstPicture);
    Notebook1->setCurrentWidget(Giris);
}

// The numbers are those of the type menu: 1 income, 2 expense, 3 both, 4 types already used. A
// type typed in the box survives the change of list through setItems.
void Tkasa_kayit_sihirbazi::turListesiYukle(int which)
{
    setItems(TUR_LISTESI, entry_wizard::typeList(which));
}

// Serves income and expense alike; the flag decides the captions and which type list is offered
// first.
void Tkasa_kayit_sihirbazi::prepareCashPage(bool income)
{
    Notebook1->setCurrentWidget(kasa_gelir_gider);
    txtevrakno4->clear();
    // Both texts are cleared before the lists are filled, because setItems keeps what it finds and
    // would carry the last entry's texts over.
    clearList(TUR_LISTESI);
    clearList(LOOK_ACIKLAMA);
    zero(amounts1);
    setCaptions(captions1, income ? QStringLiteral("Gelir ") : QStringLiteral("Gider "));
    turListesiYukle(income ? 1 : 2);
    setItems(LOOK_ACIKLAMA, entry_wizard::cashDescriptions());
    Kasa_Tarihi->setDate(Clock::today());
    TUR_LISTESI->setFocus();
}

void Tkasa_kayit_sihirbazi::preparePersonnelPage()
{
    Notebook1->setCurrentWidget(pesonel_odeme);
    txtevrakno3->clear();
    clearList(TUR_LISTESI2);
    TUR_LISTESI2->addItems(entry_wizard::paymentTypes());
    // The first payment type is preselected; with no types at all the index is -1 and the box
    // stays empty.
    TUR_LISTESI2->setCurrentIndex(TUR_LISTESI2->count() > 0 ? 0 : -1);
    // The name must be cleared before fillEmployees, which puts back the text it finds.
    clearList(LOOK_ACIKLAMA2);
    fillEmployees();
    zero(amounts2);
    setCaptions(captions2, QStringLiteral("Gider "));
    Kasa_Tarihi2->setDate(Clock::today());
    TUR_LISTESI2->setFocus();
}

// Runs on entering the page and again when a personnel card is saved meanwhile. The name in the
// box is kept, and each item carries the card's id as its data. No item is made current;
// Button8Click asks shownItem which one the box shows.
void Tkasa_kayit_sihirbazi::fillEmployees()
{
    const QString shown = LOOK_ACIKLAMA2->currentText();
    LOOK_ACIKLAMA2->clear();
    for (const auto &[name, id] : entry_wizard::employees())
        LOOK_ACIKLAMA2->addItem(name, id);
    LOOK_ACIKLAMA2->setCurrentIndex(-1);
    LOOK_ACIKLAMA2->setEditText(shown);
}

void Tkasa_kayit_sihirbazi::prepareBankPage(bool withdrawal)
{
    Notebook1->setCurrentWidget(banka_gi_ci);
    clearList(TUR_LISTESI3);
    LOOK_ACIKLAMA3->clear();
    txtfis->clear();
    txtislem->clear();
    zero(amounts3);
    // The caption is seen from the cash side: money drawn from the bank comes into the cash book
    // as income, and a deposit leaves it as an expense.
    setCaptions(captions3, withdrawal ? QStringLiteral("Gelir ") : QStringLiteral("Gider "));
    Kasa_Tarihi3->setDate(Clock::today());
    setItems(TUR_LISTESI3, entry_wizard::bankAccountNames());
    TUR_LISTESI3->setFocus();
}

// Runs the account finder as a modal window and copies its answer. scID, scCK and scCU belong
// together and change together. On false they keep the former account, so a cancelled search
// during an entry changes nothing.
bool Tkasa_kayit_sihirbazi::chooseAccount()
{
    auto *finder = reg().onDemand(keys::Thizli_cari_bul);
    if (!finder)
        return false;
    reg().runKeptModal(WindowRegistry::widgetOf(finder));
    // -1 is the finder's answer when no account was chosen.
    if (finder->scID == -1)
        return false;
    scID = finder->scID;
    scCK = finder->scCK;
    scCU = finder->scCU;
    return true;
}

// Writes the account to both account pages, since they share one current account, and offers the
// descriptions of that account. Texts already typed stay, which suits a change of card during an
// entry; the prepare methods clear them for a new one.
void Tkasa_kayit_sihirbazi::showAccount()
{
    for (QLabel *l : {lblcariNo, lblcariNo2})
        l->setText(scCK);
    for (QLabel *l : {lblcariUnvani, lblcariUnvani2})
        l->setText(scCU);
    const QStringList descriptions = entry_wizard::accountDescriptions(scID);
    for (QComboBox *c : {LOOK_ACIKLAMA4, LOOK_ACIKLAMA4x, LOOK_ACIKLAMA4y})
        setItems(c, descriptions);
}

// Puts the page's own kind above the loaded payment groups and selects it. Its value travels as
// item data to kindValue in line(). Button14Click counts on this item being at index 0 when it
// sets the list back after a save.
void Tkasa_kayit_sihirbazi::fillPaymentKinds(QComboBox *list, const QString &first, int value)
{
    FillIslemGruplari(list, QString());
    list->insertItem(0, first, value);
    list->setCurrentIndex(0);
}

// Returns false when the page is not to be shown. The account comes first, because the term check,
// the labels and the descriptions all depend on it.
bool Tkasa_kayit_sihirbazi::prepareAccountPage(bool collection)
{
    if (!chooseAccount())
        return false;
    // The count is read for a collection only, and the question appears only when there is
    // something to count. On yes the movements window opens for the account and the wizard stays
    // on its first page; on no the collection goes on here.
    if (collection && entry_wizard::termCreditCount(scID) > 0
        && prompt::messageBox(kDikkat,
                              QStringLiteral("\r\nAktif Cari Kartına bağlı vadeli hareketler mevcuttur.\r\n\r\n"
                                             "Tahsilat işlemini, Vadeli Hareketler'den yapmak istermisiniz?"),
                              prompt::Icon::Information, prompt::Yes | prompt::No, prompt::Yes)
               == prompt::Yes) {
        if (auto *movements = reg().onDemand(keys::Tcari_hareketleri)) {
            movements->GooCRecord__(scID, 1);
            WindowRegistry::widgetOf(movements)->show();
        }
        return false;
    }
    Notebook1->setCurrentWidget(cari_gi_ci);
    Kasa_Tarihi4->setDate(Clock::today());
    txtevrakno->clear();
    clearList(LOOK_ACIKLAMA4);
    RzNumericEdit9->setAmount(Money());
    fillPaymentKinds(TUR_LISTESI4, QStringLiteral("NAKİT"), 14);
    showAccount();
    LOOK_ACIKLAMA4->clearEditText();
    Label43->setText(collection ? QStringLiteral("Gelir ") : QStringLiteral("Gider "));
    TUR_LISTESI4->setFocus();
    return true;
}

// One page serves both offsets. The flag swaps the block titles, the hint and the first block's
// payment kind, while the second block starts with NAKİT either way.
bool Tkasa_kayit_sihirbazi::prepareOffsetPage(bool debitFirst)
{
    if (!chooseAccount())
        return false;
    Notebook1->setCurrentWidget(cari_mahsup);
    Kasa_Tarihi4x->setDate(Clock::today());
    // Button18Click reads this back to learn which side comes first: 1 is credit first, 0 is debit
    // first. It must therefore be set each time the page is prepared.
    Button18->setProperty("Tag", debitFirst ? 0 : 1);
    lblBlock1->setText(debitFirst ? QStringLiteral("BORÇ") : QStringLiteral("ALACAK"));
    lblBlock2->setText(debitFirst ? QStringLiteral("ALACAK") : QStringLiteral("BORÇ"));
    Label67->setText(debitFirst ? QStringLiteral("* Alacak bölümünde AÇIKLAMA ve TUTAR boş geçilmesi durumunda, "
                                                 "BORÇ bilgileri kullanılacaktır.")
                                : QStringLiteral("* Borç bölümünde AÇIKLAMA ve TUTAR boş geçilmesi durumunda, "
                                                 "ALACAK bilgileri kullanılacaktır."));
    txtevrakno2->clear();
    RzNumericEdit9x->setAmount(Money());
    RzNumericEdit9y->setAmount(Money());
    fillPaymentKinds(TUR_LISTESI4x, debitFirst ? QStringLiteral("PEŞİN SATIŞ") : QStringLiteral("PEŞİN ALIŞ"),
                     debitFirst ? 22 : 21);
    fillPaymentKinds(TUR_LISTESI4y, QStringLiteral("NAKİT"), 14);
    showAccount();
    // showAccount leaves typed descriptions in place, so a new offset has to clear them after that
    // call.
    LOOK_ACIKLAMA4x->clearEditText();
    LOOK_ACIKLAMA4y->clearEditText();
    TUR_LISTESI4x->setFocus();
    return true;
}

void Tkasa_kayit_sihirbazi::cariKartiSec()
{
    if (!chooseAccount())
        return;
    // Amounts, date and typed texts of the entry stay; the account and the offered descriptions
    // are what change.
    showAccount();
    (Notebook1->currentWidget() == cari_mahsup ? TUR_LISTESI4x : TUR_LISTESI4)->setFocus();
}

void Tkasa_kayit_sihirbazi::cariBakiye()
{
    // The id is copied for the setup function, so the balance window gets the account of this
    // moment. Each call asks for a new window and notes it in m_balances, from where
    // refreshBalances brings it up to date after a save.
    const qint32 id = scID;
    auto *balance = reg().createNew(keys::Tcari_bakiye_gostergesi,
                                    [id](contracts::Tcari_bakiye_gostergesi &b) { b.rcID = id; });
    if (balance)
        m_balances << WindowRegistry::widgetOf(balance);
}

void Tkasa_kayit_sihirbazi::cariHareketleri()
{
    // The account is checked before the right, so a user with neither is told about the missing
    // account.
    if (scID == 0) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nCari kartı yok..."), prompt::Icon::Warning);
        return;
    }
    if (!Rights_cari_hareket.Enterx) {
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                           prompt::Icon::Error);
        return;
    }
    if (auto *movements = reg().onDemand(keys::Tcari_hareketleri)) {
        movements->GooCRecord__(scID, 0);
        WindowRegistry::widgetOf(movements)->show();
    }
}

void Tkasa_kayit_sihirbazi::pickDescription()
{
    // The dataset is opened for the descriptions of all accounts before the picker runs. Without
    // the data module or the dataset this step is passed over and the picker still opens; a failed
    // opening stops here.
    db::Dataset *list = GlobalDataMod ? GlobalDataMod->ds(QStringLiteral("SQLCariGelenListe")) : nullptr;
    if (list && !entry_wizard::openAllAccountDescriptions(*list))
        return;
    QString chosen;
    // chosen is filled while runModal is still running, so the reference is valid and the text is
    // ready below. An empty answer leaves the typed description alone.
    reg().runModal(
        keys::Tcari_genel_tur_secimi, [](contracts::Tcari_genel_tur_secimi &p) { p._ch = true; },
        [&chosen](contracts::Tcari_genel_tur_secimi &p, int) { chosen = p._stx; });
    if (!chosen.isEmpty())
        LOOK_ACIKLAMA4->setEditText(chosen);
}

// Answers a change made by the user. Index 1 asks for the bank at once; index 0 goes back to cash
// and empties the bank panel, so no bank name is left for transfer() to find.
void Tkasa_kayit_sihirbazi::transferChanged(QComboBox *list)
{
    if (!fLoad)
        return;
    if (list->currentIndex() == 1) {
        pickBank(list);
        return;
    }
    pnl_Banka->hide();
    clearBankPanel();
}

// Asks for the bank of a transfer and settles the list either way: a chosen bank leaves it on
// index 1, none puts it back on cash. The panel is visible while the picker is open and hidden at
// the end.
void Tkasa_kayit_sihirbazi::pickBank(QComboBox *list)
{
    pnl_Banka->show();
    QString bank, branch, number;
    reg().runModal(
        keys::Tbanka_tanimlari, [](contracts::Tbanka_tanimlari &p) { p.srecx = QStringLiteral("s"); },
        [&](contracts::Tbanka_tanimlari &p, int) {
            bank = p.srecx;
            branch = p.srecx_sube;
            number = p.srecx_no;
        });
    // Setting index 1 below would otherwise call transferChanged, which would open the bank picker
    // again. It has to be switched back on before leaving, or later choices by the user would be
    // ignored.
    fLoad = false;
    if (!bank.isEmpty()) {
        _BANKA->setText(bank);
        _SUBE->setText(branch);
        _HESAP_NO->setText(number);
        list->setFocus();
        // The item then names its target: bank A and branch B read "Banka Modülüne Aktar:A/B".
        // Starting from kToBank and not from the present text keeps a second choice from adding to
        // the first.
        list->setItemText(1, kToBank + QStringLiteral(":") + bank + QStringLiteral("/") + branch);
        list->setCurrentIndex(1);
    } else {
        list->setCurrentIndex(0);
        clearBankPanel();
    }
    fLoad = true;
    pnl_Banka->hide();
}

void Tkasa_kayit_sihirbazi::clearBankPanel()
{
    for (QLineEdit *e : {_BANKA, _SUBE, _HESAP_NO, _HESAP_SAHIBI})
        e->clear();
}

// Reads the help text from its tagged block in helpmsg.txt at each click, then shows the help
// window. If that window is not available, nothing happens.
void Tkasa_kayit_sihirbazi::showHelp()
{
    auto *help = reg().autoCreated(keys::Tkasa_yardim_f);
    if (!help)
        return;
    help->Memo1->setPlainText(ReadTaggedBlock(QStringLiteral("<y1>"), QStringLiteral("</y1>"),
                                              QStringLiteral("helpmsg.txt")));
    help->show();
}

// A transfer goes to the bank only when the list says so and a bank name is there; index 1 with an
// empty name counts as cash. The entry takes along the bank and the branch.
entry_wizard::Transfer Tkasa_kayit_sihirbazi::transfer(QComboBox *list) const
{
    return {list->currentIndex() == 1 && !_BANKA->text().isEmpty(), _BANKA->text(), _SUBE->text()};
}

// Reads one block of an account page, so the single entry and both sides of an offset are gathered
// the same way. An empty amount becomes zero, and currency is the code 1 to 3 stored by
// fillCurrencies, so EUR gives 2. kindChosen tells a real choice from an empty list.
entry_wizard::AccountLine Tkasa_kayit_sihirbazi::line(QComboBox *kind, QComboBox *description, AmountBox *amount,
                                                      QComboBox *currency) const
{
    entry_wizard::AccountLine l;
    l.kindText = kind->currentText();
    l.kindValue = kind->currentData();
    l.kindChosen = kind->currentIndex() >= 0;
    l.description = description->currentText();
    l.amount = amount->amount().value_or(Money());
    l.currency = currency->currentData().toInt();
    return l;
}


// Fills the receipt window before it is shown. Tag 1 is a collection and 2 a payment. The window
// gets the wizard's own rights.
void Tkasa_kayit_sihirbazi::showReceipt(const entry_wizard::Receipt &receipt)
{
    const bool collection = receipt.kind == receipts::Kind::Collection;
    reg().runModal(keys::Ttediye_tahsilat, [&](contracts::Ttediye_tahsilat &r) {
        r.Tag = collection ? 1 : 2;
        r.rights = Rights_kayit_sihirbazi;
        // A currency of 0 leaves the window's own _PT as it is.
        if (receipt.amount.currency != 0)
            r._PT = qint16(receipt.amount.currency);
        r.fillPage(QString(), receipt.amount.value, receipt.text);
    });
}

void Tkasa_kayit_sihirbazi::refreshBalances()
{
    // A QPointer turns null when its window is destroyed. The cast then gives null too and the
    // window is skipped. The list holds plain widgets, so the cast is what reaches hesapla().
    // as_const keeps the loop from detaching the list.
    for (const QPointer<QWidget> &w : std::as_const(m_balances))
        if (auto *b = dynamic_cast<contracts::Tcari_bakiye_gostergesi *>(w.data()))
            b->hesapla();
    // Drops the entries of windows destroyed since, so the list does not grow with each balance
    // that was opened. Done after the loop, which must not lose entries while it runs.
    m_balances.removeAll(nullptr);
}

// The pattern of all five save handlers: accept the typed values, gather the entry, check and post
// it, then clear the boxes for the next one. On false the boxes stay filled.
bool Tkasa_kayit_sihirbazi::Button5Click()
{
    entry_wizard::CashEntry e;
    e.kind = checkedKind() == Kind::CashExpense ? Kind::CashExpense : Kind::CashIncome;
    // Has to come before the date and amounts are read: when it refuses a value, the save ends
    // with nothing gathered from the boxes.
    if (!acceptTypedValues(kasa_gelir_gider))
        return false;
    e.date = Kasa_Tarihi->date();
    e.type = TUR_LISTESI->currentText();
    e.description = LOOK_ACIKLAMA->currentText();
    e.amounts = valuesOf(amounts1);
    e.documentNo = txtevrakno4->text();
    if (!checkAndPost(e, *m_work))
        return false;
    // The receipt follows a successful post and is made from the entry, not from the boxes, which
    // are cleared next.
    if (mak_2->isChecked())
        showReceipt(entry_wizard::receipt(
            e.kind == Kind::CashIncome ? receipts::Kind::Collection : receipts::Kind::Payment,
            entry_wizard::firstAmount(e.amounts), e.description, e.type, e.documentNo, e.date));
    TUR_LISTESI->clearEditText();
    LOOK_ACIKLAMA->clearEditText();
    txtevrakno4->clear();
    zero(amounts1);
    // Read again after the post, so that the list can take in the description just used. It
    // follows the clearing because setItems would keep the old text. The type list and the date
    // stay as they are for the next entry.
    setItems(LOOK_ACIKLAMA, entry_wizard::cashDescriptions());
    TUR_LISTESI->setFocus();
    return true;
}

bool Tkasa_kayit_sihirbazi::Button8Click()
{
    entry_wizard::PersonnelEntry e;
    if (!acceptTypedValues(pesonel_odeme))
        return false;
    e.date = Kasa_Tarihi2->date();
    e.paymentType = TUR_LISTESI2->currentText();
    // A negative item means the box shows a name that is no item of the list. The typed name is
    // then passed on with an empty value and employeeChosen false, and check() decides about it.
    const int item = shownItem(LOOK_ACIKLAMA2);
    e.employeeChosen = item >= 0;
    e.employeeName = e.employeeChosen ? LOOK_ACIKLAMA2->itemText(item) : LOOK_ACIKLAMA2->currentText();
    e.employeeValue = e.employeeChosen ? LOOK_ACIKLAMA2->itemData(item).toString() : QString();
    e.amounts = valuesOf(amounts2);
    e.documentNo = txtevrakno3->text();
    if (!checkAndPost(e, *m_work))
        return false;
    if (mak_3->isChecked())
        showReceipt(entry_wizard::receipt(receipts::Kind::Payment, entry_wizard::firstAmount(e.amounts),
                                          e.employeeName, e.paymentType, e.documentNo, e.date));
    // The employee, the amounts and the document number go, while the payment type and the date
    // stay, so a row of payments of one type needs just the name and amount each time.
    LOOK_ACIKLAMA2->setCurrentIndex(-1);
    LOOK_ACIKLAMA2->clearEditText();
    zero(amounts2);
    txtevrakno3->clear();
    TUR_LISTESI2->setFocus();
    return true;
}

bool Tkasa_kayit_sihirbazi::Button11Click()
{
    entry_wizard::BankEntry e;
    // The page serves two kinds, and anything other than a deposit is posted as a withdrawal.
    e.kind = checkedKind() == Kind::BankDeposit ? Kind::BankDeposit : Kind::BankWithdrawal;
    if (!acceptTypedValues(banka_gi_ci))
        return false;
    e.date = Kasa_Tarihi3->date();
    e.bank = TUR_LISTESI3->currentText();
    e.description = LOOK_ACIKLAMA3->text();
    e.amounts = valuesOf(amounts3);
    e.slipNo = txtfis->text();
    e.operationNo = txtislem->text();
    if (!checkAndPost(e, *m_work))
        return false;
    // The bank and the date are kept, so several slips of one account can be entered one after
    // another.
    LOOK_ACIKLAMA3->clear();
    txtfis->clear();
    txtislem->clear();
    zero(amounts3);
    TUR_LISTESI3->setFocus();
    return true;
}

bool Tkasa_kayit_sihirbazi::Button14Click()
{
    entry_wizard::AccountEntry e;
    e.kind = checkedKind() == Kind::AccountPayment ? Kind::AccountPayment : Kind::AccountCollection;
    // The number and title come from the labels that showAccount filled together with scID, so the
    // entry names the account the user sees.
    e.account = {scID, lblcariNo->text(), lblcariUnvani->text()};
    if (!acceptTypedValues(cari_gi_ci))
        return false;
    e.date = Kasa_Tarihi4->date();
    e.documentNo = txtevrakno->text();
    e.line = line(TUR_LISTESI4, LOOK_ACIKLAMA4, RzNumericEdit9, drp_pt);
    e.transfer = transfer(chkKasax);
    if (!checkAndPost(e, *m_work))
        return false;
    // Before the receipt, because that window is modal and open balance windows would show the old
    // balance until it is closed.
    refreshBalances();
    // A collection or payment sent to the bank gets no receipt, even with the box ticked.
    if (mak_1->isChecked() && !e.transfer.toBank)
        showReceipt(entry_wizard::receipt(
            e.kind == Kind::AccountCollection ? receipts::Kind::Collection : receipts::Kind::Payment,
            {e.line.amount, e.line.currency}, e.line.description, e.account.title, e.documentNo, e.date));
    // Index 0 is the NAKİT item set by fillPaymentKinds. The account, the date, the currency and
    // the transfer choice stay, so another entry for the same account can follow.
    TUR_LISTESI4->setCurrentIndex(0);
    LOOK_ACIKLAMA4->clearEditText();
    RzNumericEdit9->setAmount(Money());
    txtevrakno->clear();
    TUR_LISTESI4->setFocus();
    return true;
}

bool Tkasa_kayit_sihirbazi::Button18Click()
{
    entry_wizard::OffsetEntry e;
    // The kind comes from the Tag that prepareOffsetPage set with the block titles, so what is
    // posted agrees with the titles on the page.
    e.kind = Button18->property("Tag").toInt() == 1 ? Kind::OffsetCreditFirst : Kind::OffsetDebitFirst;
    e.account = {scID, lblcariNo2->text(), lblcariUnvani2->text()};
    if (!acceptTypedValues(cari_mahsup))
        return false;
    e.date = Kasa_Tarihi4x->date();
    e.documentNo = txtevrakno2->text();
    e.first = line(TUR_LISTESI4x, LOOK_ACIKLAMA4x, RzNumericEdit9x, drp_pt2);
    e.second = line(TUR_LISTESI4y, LOOK_ACIKLAMA4y, RzNumericEdit9y, drp_pt3);
    e.transfer = transfer(chkKasa);
    // The second block shows what it takes from the first before the checks.
    if (entry_wizard::fillSecondFromFirst(e)) {
        LOOK_ACIKLAMA4y->setEditText(e.second.description);
        RzNumericEdit9y->setAmount(e.second.amount);
        // The entry holds the currency code while the list needs a position: code 3, USD, is found
        // at index 2.
        drp_pt3->setCurrentIndex(drp_pt3->findData(e.second.currency));
    }
    if (!checkAndPost(e, *m_work))
        return false;
    refreshBalances();
    // Both payment kinds, the currencies, the account and the date stay for the next offset. No
    // receipt is offered on this page.
    for (QComboBox *c : {LOOK_ACIKLAMA4x, LOOK_ACIKLAMA4y})
        c->clearEditText();
    RzNumericEdit9x->setAmount(Money());
    RzNumericEdit9y->setAmount(Money());
    txtevrakno2->clear();
    TUR_LISTESI4x->setFocus();
    return true;
}
