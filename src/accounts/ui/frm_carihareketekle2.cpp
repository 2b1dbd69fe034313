// The due-dated movement window; see frm_carihareketekle2.h.
#include "accounts/ui/frm_carihareketekle2.h"

#include "accounts/ui/movement_form_parts.h"
#include "accounts/ui/movement_pickers.h"
#include "core/builtin_files.h"
#include "core/contracts/core_windows.h"
#include "core/contracts/kasa.h"
#include "core/currency_format.h"
#include "core/settings.h"
#include "core/sqlformat.h"
#include "core/ui/amount_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/date_box.h"
#include "core/ui/frm_kasa_yardim_f.h"
#include "core/ui/plan_preview.h"
#include "core/ui/style_width.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace duedated;
namespace kinds = movements::kinds;

namespace {

// Title of the warning box that plan_hazirla shows.
const QString kDikkat = QStringLiteral("Dikkat");
// Both the caption of the last entry in the due-date menu and the value applyDueShortcut compares
// with, so the two places have to share this constant; a caption edited in only one of them would
// no longer open the record picker.
const QString kFromRecords = QStringLiteral("Vadeli Kayıtlardan Seç ...");
// The cash caption of chkKasa. paymentKindChanged replaces it for card and transfer payments and
// puts it back for cash.
const QString kToCash = QStringLiteral("Peşin Ödemeyi &Kasaya  Aktar");

WindowRegistry &reg() { return WindowRegistry::instance(); }

using movement_form::amountBox;
using movement_form::button;
using movement_form::symbol;

// The width argument is the largest number of characters the box accepts, not a size in pixels.
QLineEdit *textBox(QWidget *parent, const char *name, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(width);
    return box;
}

// The cheque, instalment and open-account due dates all take their rule from dueDateRule, so a
// change there reaches all three boxes; only the caption differs.
DateBox *dueBox(QWidget *parent, const char *name, const QString &caption)
{
    return namedDateBox(parent, QLatin1String(name), dueDateRule(caption));
}

} // namespace

// Builds every control first and connects signals afterwards; showEvent then loads the stored
// options and chooses the page. From there the kind box drives sayfa_sec, the side controls drive
// sideRule and the amounts drive restChanged. Preview and save both go through plan_hazirla, which
// fills m_plan, and save hands the whole window to the posting service as one Record.
Tcarihareketekle2::Tcarihareketekle2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("carihareketekle2"));
    setWindowTitle(QStringLiteral("Vadeli Cari Hareket"));

    const movement_form::AccountPanel account = movement_form::accountPanel(this, "crSec");
    QGroupBox *accountBox = account.box;
    lblCariNo = account.number;
    lblUnvan = account.title;
    QPushButton *crSec = account.choose;

    auto *moveBox = new QGroupBox(this);
    DateTimePicker1 = new DateBox(requiredDate(QStringLiteral("İşlem Tarihi")), moveBox);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    rbBorc = new QRadioButton(QStringLiteral("&Borç"), moveBox);
    rbBorc->setObjectName(QStringLiteral("rbBorc"));
    rbAlacak = new QRadioButton(QStringLiteral("&Alacak"), moveBox);
    rbAlacak->setObjectName(QStringLiteral("rbAlacak"));
    // The ids follow the side index used by options() and record(): 0 is debit, 1 is credit.
    auto *sideGroup = new QButtonGroup(this);
    sideGroup->addButton(rbBorc, 0);
    sideGroup->addButton(rbAlacak, 1);
    rbBorc->setChecked(true);
    chkKayitTuru = new QCheckBox(QStringLiteral("Tek Yönlü ( Vadeli Borç )"), moveBox);
    chkKayitTuru->setObjectName(QStringLiteral("chkKayitTuru"));
    btnAciklama = button(moveBox, QStringLiteral("Açıkla&ma *"), "btnAciklama");
    Edit1 = new QComboBox(moveBox);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEditable(true);
    // Without NoInsert, pressing Enter on a typed description would add it to the drop-down list,
    // which is meant to hold just the descriptions showEvent loads for the account.
    Edit1->setInsertPolicy(QComboBox::NoInsert);
    Edit1->lineEdit()->setMaxLength(60);
    Edit1->installEventFilter(this);
    ComboBox1 = new QComboBox(moveBox);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Each item carries its kind number as data, and kind() reads that rather than the position.
    // The stored option, however, is the position, so reordering kKinds would make an already
    // stored index select a different kind.
    for (int k : kKinds)
        ComboBox1->addItem(kindText(k), k);
    auto *btnToplam = button(moveBox, QStringLiteral("Toplam &Tutarı *"), "btnToplam");
    CurrencyEdit1 = amountBox(moveBox, "CurrencyEdit1", QStringLiteral("Toplam Tutarı"));
    // Typing an asterisk in the total opens the months-times-amount calculator, the same as the
    // button beside it. Other keys return false and are left to the box.
    CurrencyEdit1->setKeyHandler([this](QChar c) {
        if (c != QLatin1Char('*'))
            return false;
        calculateTotal();
        return true;
    });
    drp_pt = new QComboBox(moveBox);
    drp_pt->setObjectName(QStringLiteral("drp_pt"));
    // The item data 1, 2 and 3 is what record() passes on as the currency, while the drp_pt
    // setting is applied as a position from 0 to 2.
    drp_pt->addItem(symbol(TLSymbol, "TL"), 1);
    drp_pt->addItem(symbol(EURSymbol, "€"), 2);
    drp_pt->addItem(symbol(USDSymbol, "$"), 3);
    // Enter goes from the total to the down payment, which a fast typist
    // types next; the currency is picked by the mouse.
    drp_pt->setFocusPolicy(Qt::ClickFocus);
    CurrencyEdit2 = amountBox(moveBox, "CurrencyEdit2", QStringLiteral("Peşin Ödenen"));
    CurrencyEdit3 = amountBox(moveBox, "CurrencyEdit3", QStringLiteral("Kalan Tutar"));
    // The remainder may be negative, since a down payment larger than the total is subtracted as
    // it stands. It is a computed value, so the box is read-only and takes no focus.
    CurrencyEdit3->setRule(AmountRule{.caption = QStringLiteral("Kalan Tutar"), .signAllowed = true,
                                      .emptyAllowed = false});
    CurrencyEdit3->setReadOnly(true);
    CurrencyEdit3->setFocusPolicy(Qt::NoFocus);

    auto *moveGrid = new QGridLayout(moveBox);
    auto *sideRow = new QHBoxLayout;
    sideRow->addWidget(rbBorc);
    sideRow->addWidget(rbAlacak);
    sideRow->addWidget(chkKayitTuru);
    auto *Panel1 = button(moveBox, QStringLiteral("?"), "Panel1");
    sideRow->addWidget(Panel1);
    // Shows the y6 block of helpmsg.txt in the shared help window. When the registry has no such
    // window, the click does nothing.
    connect(Panel1, &QPushButton::clicked, this, [] {
        auto *help = reg().autoCreated(keys::Tkasa_yardim_f);
        if (!help)
            return;
        help->Memo1->setPlainText(
            ReadTaggedBlock(QStringLiteral("<y6>"), QStringLiteral("</y6>"), QStringLiteral("helpmsg.txt")));
        help->show();
    });
    int row = 0;
    moveGrid->addWidget(new QLabel(QStringLiteral("İşlem Tarihi"), moveBox), row, 0);
    moveGrid->addWidget(DateTimePicker1, row++, 1);
    moveGrid->addLayout(sideRow, row++, 1, 1, 2);
    moveGrid->addWidget(btnAciklama, row, 0);
    moveGrid->addWidget(Edit1, row++, 1, 1, 2);
    moveGrid->addWidget(new QLabel(QStringLiteral("İşlem Şekli"), moveBox), row, 0);
    moveGrid->addWidget(ComboBox1, row++, 1);
    moveGrid->addWidget(btnToplam, row, 0);
    moveGrid->addWidget(CurrencyEdit1, row, 1);
    moveGrid->addWidget(drp_pt, row++, 2);
    moveGrid->addWidget(labelFor(CurrencyEdit2, QStringLiteral("Peşin Ödene&n")), row, 0);
    moveGrid->addWidget(CurrencyEdit2, row++, 1);
    moveGrid->addWidget(new QLabel(QStringLiteral("Kalan Tutar"), moveBox), row, 0);
    moveGrid->addWidget(CurrencyEdit3, row++, 1);

    // The three pages.
    pages = new QStackedWidget(this);
    cek = new QWidget(pages);
    cek->setObjectName(QStringLiteral("cek"));
    _BANKA = textBox(cek, "_BANKA", 30);
    _SUBE = textBox(cek, "_SUBE", 30);
    _HESAP_NO = textBox(cek, "_HESAP_NO", 30);
    _HESAP_SAHIBI = textBox(cek, "_HESAP_SAHIBI", 75);
    Edit2 = textBox(cek, "Edit2", 20);
    DateTimePicker3 = dueBox(cek, "DateTimePicker3", QStringLiteral("Vade Tarihi"));
    auto *btnBanka = button(cek, QStringLiteral("Banka *"), "btnBanka", QStringLiteral("F6: Banka Seç"));
    auto *btnVade3 = button(cek, QStringLiteral("Vade Tarihi *"), "btnVade3");
    auto *cekGrid = new QGridLayout(cek);
    cekGrid->addWidget(btnBanka, 0, 0);
    cekGrid->addWidget(_BANKA, 0, 1);
    cekGrid->addWidget(new QLabel(QStringLiteral("Şube"), cek), 1, 0);
    cekGrid->addWidget(_SUBE, 1, 1);
    cekGrid->addWidget(new QLabel(QStringLiteral("Hesap No"), cek), 2, 0);
    cekGrid->addWidget(_HESAP_NO, 2, 1);
    cekGrid->addWidget(new QLabel(QStringLiteral("Hesap Sahibi"), cek), 3, 0);
    cekGrid->addWidget(_HESAP_SAHIBI, 3, 1);
    cekGrid->addWidget(new QLabel(QStringLiteral("Çek No"), cek), 4, 0);
    cekGrid->addWidget(Edit2, 4, 1);
    cekGrid->addWidget(btnVade3, 5, 0);
    cekGrid->addWidget(DateTimePicker3, 5, 1);

    taksit = new QWidget(pages);
    taksit->setObjectName(QStringLiteral("taksit"));
    btnTaksitSayisi = new QToolButton(taksit);
    btnTaksitSayisi->setObjectName(QStringLiteral("btnTaksitSayisi"));
    btnTaksitSayisi->setText(QStringLiteral("Taksit Sayısı*"));
    // InstantPopup makes a click open the menu straight away, as the button has no action of its
    // own.
    btnTaksitSayisi->setPopupMode(QToolButton::InstantPopup);
    auto *countMenu = new QMenu(btnTaksitSayisi);
    QAction *byCount = countMenu->addAction(QStringLiteral("Taksit Sayısı Belirt"));
    QAction *byAmountItem = countMenu->addAction(QStringLiteral("Taksit Tutarı Belirt"));
    // An action group is exclusive by default, so checking one of the two entries unchecks the
    // other. setByAmount finds the entries by position, count first and amount second, so they
    // must be added in this order.
    auto *modeGroup = new QActionGroup(countMenu);
    for (QAction *a : {byCount, byAmountItem}) {
        a->setCheckable(true);
        modeGroup->addAction(a);
    }
    byCount->setChecked(true);
    btnTaksitSayisi->setMenu(countMenu);
    taksitSayisi = new QComboBox(taksit);
    taksitSayisi->setObjectName(QStringLiteral("taksitSayisi"));
    taksitSayisi->setEditable(true);
    taksitSayisi->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 1; i <= 10; ++i)
        taksitSayisi->addItem(QString::number(i));
    taksitTutari = amountBox(taksit, "taksitTutari", QStringLiteral("Taksit Tutarı"));
    taksitTutari->installEventFilter(this);
    DateTimePicker2 = dueBox(taksit, "DateTimePicker2", QStringLiteral("İlk Taksit Tarihi"));
    auto *btnVade2 = button(taksit, QStringLiteral("İlk Taksit Tarihi *"), "btnVade2");
    rbAylik = new QRadioButton(QStringLiteral("Aylık"), taksit);
    rbAylik->setObjectName(QStringLiteral("rbAylik"));
    rbGunluk = new QRadioButton(QStringLiteral("x Günlük"), taksit);
    rbGunluk->setObjectName(QStringLiteral("rbGunluk"));
    rbAylik->setChecked(true);
    gunSayisi = new QSpinBox(taksit);
    gunSayisi->setObjectName(QStringLiteral("gunSayisi"));
    gunSayisi->setRange(1, 999);
    // Days apply only to the x-daily step. Monthly is checked before any signal is connected, so
    // the box has to be disabled by hand here.
    gunSayisi->setEnabled(false);
    _KEFIL_ADSOYAD = textBox(taksit, "_KEFIL_ADSOYAD", 40);
    _KEFIL_TEL = textBox(taksit, "_KEFIL_TEL", 15);
    _KEFIL_ADRES = textBox(taksit, "_KEFIL_ADRES", 50);
    chkevrakno = new QCheckBox(QStringLiteral("Evrak No"), taksit);
    chkevrakno->setObjectName(QStringLiteral("chkevrakno"));
    txtseri = textBox(taksit, "txtseri", 20);
    spevrakno = new QSpinBox(taksit);
    spevrakno->setObjectName(QStringLiteral("spevrakno"));
    spevrakno->setRange(0, 999999999);
    chkesit = new QCheckBox(taksit);
    chkesit->setObjectName(QStringLiteral("chkesit"));
    chkesit->setToolTip(QStringLiteral("tüm taksitlere aynı evrak numarasını ver"));
    chkkusurat = new QCheckBox(QStringLiteral("Küsurat'ı &Son Taksit'e Ekle"), taksit);
    chkkusurat->setObjectName(QStringLiteral("chkkusurat"));
    chkSenet = new QCheckBox(QStringLiteral("Kayıt Sonrası Senet Dökümü &Hazırla"), taksit);
    chkSenet->setObjectName(QStringLiteral("chkSenet"));
    auto *taksitGrid = new QGridLayout(taksit);
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(taksitSayisi);
    countRow->addWidget(taksitTutari);
    // Count and amount boxes share one row and setByAmount shows one of them at a time; the window
    // starts in count mode.
    taksitTutari->hide();
    auto *stepRow = new QHBoxLayout;
    stepRow->addWidget(rbAylik);
    stepRow->addWidget(rbGunluk);
    stepRow->addWidget(gunSayisi);
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(chkevrakno);
    numberRow->addWidget(txtseri);
    numberRow->addWidget(spevrakno);
    numberRow->addWidget(chkesit);
    row = 0;
    taksitGrid->addWidget(btnTaksitSayisi, row, 0);
    taksitGrid->addLayout(countRow, row++, 1);
    taksitGrid->addWidget(btnVade2, row, 0);
    taksitGrid->addWidget(DateTimePicker2, row++, 1);
    taksitGrid->addWidget(new QLabel(QStringLiteral("Taksit Türü"), taksit), row, 0);
    taksitGrid->addLayout(stepRow, row++, 1);
    taksitGrid->addWidget(new QLabel(QStringLiteral("Kefil Adı Syd"), taksit), row, 0);
    taksitGrid->addWidget(_KEFIL_ADSOYAD, row++, 1);
    taksitGrid->addWidget(new QLabel(QStringLiteral("Telefonu"), taksit), row, 0);
    taksitGrid->addWidget(_KEFIL_TEL, row++, 1);
    taksitGrid->addWidget(new QLabel(QStringLiteral("Adresi"), taksit), row, 0);
    taksitGrid->addWidget(_KEFIL_ADRES, row++, 1);
    taksitGrid->addLayout(numberRow, row++, 0, 1, 2);
    taksitGrid->addWidget(chkkusurat, row++, 0, 1, 2);
    taksitGrid->addWidget(chkSenet, row++, 0, 1, 2);

    acik_hesap = new QWidget(pages);
    acik_hesap->setObjectName(QStringLiteral("acik_hesap"));
    Edit3 = textBox(acik_hesap, "Edit3", 20);
    DateTimePicker4 = dueBox(acik_hesap, "DateTimePicker4", QStringLiteral("Vade Tarihi"));
    auto *btnVade4 = button(acik_hesap, QStringLiteral("Vade Tarihi *"), "btnVade4");
    auto *openGrid = new QGridLayout(acik_hesap);
    openGrid->addWidget(new QLabel(QStringLiteral("Evrak No"), acik_hesap), 0, 0);
    openGrid->addWidget(Edit3, 0, 1);
    openGrid->addWidget(btnVade4, 1, 0);
    openGrid->addWidget(DateTimePicker4, 1, 1);
    // Pages are chosen by widget, not by index, so their order matters only for which one is
    // current before sayfa_sec first runs.
    pages->addWidget(taksit);
    pages->addWidget(cek);
    pages->addWidget(acik_hesap);

    // The down payment.
    chkKasa = new QCheckBox(kToCash, this);
    chkKasa->setObjectName(QStringLiteral("chkKasa"));
    auto *btnOdemeTuru = button(this, QStringLiteral("Peşin Ödeme : "), "btnOdemeTuru");
    drp_odeme_turu = new QComboBox(this);
    drp_odeme_turu->setObjectName(QStringLiteral("drp_odeme_turu"));
    drp_odeme_turu->addItem(QStringLiteral("NAKİT"), payment::Cash);
    drp_odeme_turu->addItem(QStringLiteral("KREDİ KARTI"), payment::Card);
    drp_odeme_turu->addItem(QStringLiteral("HAVALE"), payment::Transfer);
    pnlBanka = new QGroupBox(QStringLiteral("Banka Detayları :"), this);
    pnlBanka->setObjectName(QStringLiteral("pnlBanka"));
    _BANKA1 = textBox(pnlBanka, "_BANKA1", 30);
    _SUBE1 = textBox(pnlBanka, "_SUBE1", 30);
    _HESAP_NO1 = textBox(pnlBanka, "_HESAP_NO1", 30);
    _HESAP_SAHIBI1 = textBox(pnlBanka, "_HESAP_SAHIBI1", 75);
    auto *btnBankaSec = button(pnlBanka, QStringLiteral("&Banka Seç"), "btnBankaSec");
    auto *btnTamam = button(pnlBanka, QStringLiteral("T&amam"), "btnTamam");
    auto *bankGrid = new QGridLayout(pnlBanka);
    int bankRow = 0;
    for (const auto &[caption, box] : {std::pair{"Banka", _BANKA1}, std::pair{"Şube", _SUBE1},
                                       std::pair{"Hesap No", _HESAP_NO1}, std::pair{"Hesap Sahibi", _HESAP_SAHIBI1}}) {
        // The captions are plain char literals containing Turkish letters, so they are decoded as
        // UTF-8; a Latin-1 conversion would garble the one for the branch.
        bankGrid->addWidget(new QLabel(QString::fromUtf8(caption), pnlBanka), bankRow, 0);
        bankGrid->addWidget(box, bankRow++, 1, 1, 2);
    }
    bankGrid->addWidget(btnBankaSec, bankRow, 1);
    bankGrid->addWidget(btnTamam, bankRow, 2);
    pnlBanka->hide();
    auto *paymentRow = new QHBoxLayout;
    paymentRow->addWidget(chkKasa);
    paymentRow->addWidget(btnOdemeTuru);
    paymentRow->addWidget(drp_odeme_turu);

    StringGrid1 = makePlanPreview(this);

    Kaydet = button(this, QStringLiteral("Kaydet"), "Kaydet", QStringLiteral("F2: Kaydet"));
    KaydetYeni =
        button(this, QStringLiteral("Kaydet + Yeni"), "KaydetYeni", QStringLiteral("Ctrl + F2: Kaydet + Yeni"));
    Onizle = button(this, QStringLiteral("Önizle"), "Onizle", QStringLiteral("F5: Önizle"));
    Vazgec = button(this, QStringLiteral("Vazgeç"), "Vazgec", QStringLiteral("F12: Vazgeç"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Onizle);
    buttons->addStretch();
    buttons->addWidget(Kaydet);
    buttons->addWidget(KaydetYeni);
    buttons->addWidget(Vazgec);

    auto *left = new QVBoxLayout;
    left->addWidget(accountBox);
    left->addWidget(moveBox);
    left->addWidget(pages);
    left->addLayout(paymentRow);
    left->addWidget(pnlBanka);
    left->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(StringGrid1);

    // Reading order.
    const QList<QWidget *> order{DateTimePicker1, rbBorc, rbAlacak, chkKayitTuru, Edit1, ComboBox1,
                                 CurrencyEdit1, CurrencyEdit2, taksitSayisi, taksitTutari,
                                 DateTimePicker2, rbAylik, rbGunluk, gunSayisi, _KEFIL_ADSOYAD, _KEFIL_TEL,
                                 _KEFIL_ADRES, chkevrakno, txtseri, spevrakno, chkesit, chkkusurat, chkSenet,
                                 _BANKA, _SUBE, _HESAP_NO, _HESAP_SAHIBI, Edit2, DateTimePicker3, Edit3,
                                 DateTimePicker4, chkKasa, drp_odeme_turu, Kaydet};
    // Links each control to the one before it, so the first step sets the date ahead of the debit
    // button. A control added to the window gets its place in the chain by being put in the list
    // above.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The filter lets eventFilter see an asterisk typed into a due date and rebuild the plan when
    // the date changes.
    for (DateBox *box : {DateTimePicker2, DateTimePicker3, DateTimePicker4})
        box->installEventFilter(this);

    // The group reports a side change twice, once for the button going off and once for the one
    // going on. Acting only on the second runs sideRule once, when the new side is already set.
    connect(sideGroup, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            sideRule();
    });
    connect(chkKayitTuru, &QCheckBox::toggled, this, [this] { sideRule(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { sayfa_sec(); });
    connect(CurrencyEdit1, &QLineEdit::textChanged, this, [this] { restChanged(); });
    connect(CurrencyEdit2, &QLineEdit::textChanged, this, [this] { restChanged(); });
    // Changing the count rebuilds the plan only while the preview is on screen; otherwise each
    // typed character could raise a plan warning before the user has asked for a plan.
    connect(taksitSayisi, &QComboBox::currentTextChanged, this, [this] {
        if (StringGrid1->isVisible())
            plan_hazirla(true);
    });
    connect(byCount, &QAction::triggered, this, [this] { setByAmount(false); });
    connect(byAmountItem, &QAction::triggered, this, [this] { setByAmount(true); });
    // Going back to monthly resets the day count to 1, so an earlier interval such as 15 is not
    // left in the disabled box and passed on by planInput.
    connect(rbGunluk, &QRadioButton::toggled, this, [this](bool daily) {
        gunSayisi->setEnabled(daily);
        if (daily)
            gunSayisi->setFocus();
        else
            gunSayisi->setValue(1);
    });
    connect(chkevrakno, &QCheckBox::toggled, this, [this](bool on) {
        // The explicit list type is needed because the controls are of different classes and a
        // bare braced list could not deduce a common pointer type.
        for (QWidget *w : std::initializer_list<QWidget *>{txtseri, spevrakno, chkesit})
            w->setEnabled(on);
        // The focus moves only when the instalment page is in front; showEvent can also toggle
        // this box while another page is current.
        if (on && pages->currentWidget() == taksit)
            txtseri->setFocus();
    });
    // One handler serves all three date buttons. It does not need to know which page it belongs
    // to, because applyDueShortcut asks currentDueBox for the box of the visible page. Dismissing
    // the menu returns null and leaves the date alone.
    for (QPushButton *b : {btnVade2, btnVade3, btnVade4}) {
        connect(b, &QPushButton::clicked, this, [this, b] {
            QMenu menu(this);
            for (const QString &caption :
                 {QStringLiteral("Bugün"), QStringLiteral("Yarın"), QStringLiteral("Bir Hafta Sonra"),
                  QStringLiteral("İki Hafta Sonra"), QStringLiteral("Ay Sonu"), QStringLiteral("Bir Ay Sonra"),
                  QStringLiteral("Bir Yıl Sonra"), QStringLiteral("X Gün Sonra"), QStringLiteral("X Ay Sonra"),
                  kFromRecords})
                menu.addAction(caption);
            if (const QAction *chosen = menu.exec(b->mapToGlobal(QPoint(0, b->height()))))
                applyDueShortcut(chosen->text());
        });
    }
    connect(btnAciklama, &QPushButton::clicked, this, [this] {
        if (const std::optional<QString> text = pickers::descriptionFromMenu(btnAciklama))
            Edit1->setEditText(*text);
    });
    connect(btnToplam, &QPushButton::clicked, this, &Tcarihareketekle2::calculateTotal);
    connect(btnBanka, &QPushButton::clicked, this, &Tcarihareketekle2::chooseChequeBank);
    // The activated signal comes only from the user's choice and also when the same entry is
    // chosen again, so picking the transfer entry once more reopens a closed bank panel. Setting
    // the index in code does not raise it, which is why showEvent and KaydetYeniClick call
    // paymentKindChanged themselves.
    connect(drp_odeme_turu, &QComboBox::activated, this, [this] { paymentKindChanged(); });
    connect(btnOdemeTuru, &QPushButton::clicked, this, [this] { paymentKindChanged(); });
    connect(btnBankaSec, &QPushButton::clicked, this,
            [this] { chooseFirmBank(_BANKA1, _SUBE1, _HESAP_NO1, _HESAP_SAHIBI1); });
    // Closing the panel only hides it. The four boxes keep their text, and record() reads them
    // whether or not they are visible.
    connect(btnTamam, &QPushButton::clicked, pnlBanka, &QWidget::hide);
    connect(crSec, &QPushButton::clicked, this, &Tcarihareketekle2::CariSecClick);
    connect(Kaydet, &QPushButton::clicked, this, &Tcarihareketekle2::KaydetClick);
    connect(KaydetYeni, &QPushButton::clicked, this, &Tcarihareketekle2::KaydetYeniClick);
    connect(Onizle, &QPushButton::clicked, this, &Tcarihareketekle2::OnizleClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);

    movement_form::accountKeys(
        this, [this] { CariSecClick(); }, [this] { showBalance(); }, [this] { KaydetClick(); },
        [this] { KaydetYeniClick(); });
    const auto key = [this](QKeySequence seq, const std::function<void()> &run) {
        movement_form::windowKey(this, seq, run);
    };
    // The shortcut belongs to the window and not to the button, so it has to check for itself that
    // preview is allowed; sayfa_sec disables the button outside the instalment page.
    key(QKeySequence(Qt::Key_F5), [this] {
        if (Onizle->isEnabled())
            OnizleClick();
    });
    // F6 fills the cheque page's bank boxes, so it is ignored while another page is in front.
    key(QKeySequence(Qt::Key_F6), [this] {
        if (pages->currentWidget() == cek)
            chooseChequeBank();
    });
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    m_work = new TypedWork(this);
    new WindowDrag(this, {this, pages});
    ApplyStyleWidth(this);
}

Tcarihareketekle2::~Tcarihareketekle2() = default;

// Handles keys and clicks that must act before the control gets them: a click on the account
// labels shows the balance, Ctrl+Enter in the description opens its menu, Enter in the instalment
// amount previews the plan, and an asterisk in a due date is passed on by hand. A true result
// stops the event; the rest goes to QDialog.
bool Tcarihareketekle2::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == lblCariNo || watched == lblUnvan) && event->type() == QEvent::MouseButtonRelease) {
        showBalance();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (watched == Edit1 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            && k->modifiers() == Qt::ControlModifier) {
            btnAciklama->click();
            return true;
        }
        if (watched == taksitTutari && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            OnizleClick();
            return true;
        }
        // "*" in a due date: the box asks for the days, then the plan follows.
        auto *box = qobject_cast<DateBox *>(watched);
        if (box && k->text() == QLatin1String("*")) {
            const QDate before = box->date();
            // sendEvent runs the event filters again, so with this filter still installed the same
            // key would come back here without end. It is taken off for the one call, and the box
            // handles the key before sendEvent returns, so its date can be compared straight
            // after.
            box->removeEventFilter(this);
            QCoreApplication::sendEvent(box, event);
            box->installEventFilter(this);
            if (box->date() != before)
                plan_hazirla(true);
            // The box has already received the key through sendEvent; returning false would
            // deliver it a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Puts the window back to its starting state at each showing, since the same object may be shown
// more than once. Results and entry fields are reset first, then the stored options are applied,
// and sayfa_sec comes near the end because it depends on the kind, side and one-way values loaded
// before it.
void Tcarihareketekle2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const Settings &s = settings();
    setByAmount(false);
    // HAR_ID and drm are the results of the window: -1 and false mean nothing was saved. save()
    // sets the id, and KaydetClick alone sets drm.
    HAR_ID = -1;
    drm = false;
    // The bound keeps the index within the three currencies; a stored 7 becomes 2 and a negative
    // value 0.
    drp_pt->setCurrentIndex(qBound(0, s.number(u"drp_pt"), 2));
    drp_odeme_turu->setCurrentIndex(0);
    paymentKindChanged();
    Edit1->clearEditText();
    for (QLineEdit *box : {_BANKA, _SUBE, _HESAP_NO, _HESAP_SAHIBI, Edit2, Edit3})
        box->clear();
    const QDate today = Clock::today();
    for (DateBox *box : {DateTimePicker1, DateTimePicker2, DateTimePicker3})
        box->setDate(today);
    // An open-account due date starts empty, unlike the other dates, which start at today.
    DateTimePicker4->clear();
    lblCariNo->setText(cNum);
    lblUnvan->setText(cTU);

    const PlanOptions o = readPlanOptions();
    chkKasa->setChecked(o.toCash);
    chkevrakno->setChecked(o.numbered);
    // The toggled signal fires only when the check state changes. If the stored option equals the
    // current state, the handler does not run, so the three boxes are enabled or disabled here as
    // well.
    for (QWidget *w : std::initializer_list<QWidget *>{txtseri, spevrakno, chkesit})
        w->setEnabled(o.numbered);
    txtseri->setText(o.series);
    spevrakno->setValue(o.nextNumber);
    chkesit->setChecked(o.sameNumber);
    chkkusurat->setChecked(o.fractionsToLast);
    chkSenet->setChecked(o.notesAfterSave);
    {
        // Blocked so that the page is not chosen from the new kind while the side and one-way box
        // still hold their old values; sayfa_sec is called below once all three are set.
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->setCurrentIndex(o.kindIndex);
    }
    (o.sideIndex == 1 ? rbAlacak : rbBorc)->setChecked(true);
    chkKayitTuru->setChecked(o.oneWay);
    resetGrid(1);
    Edit1->clear();
    Edit1->addItems(movements::descriptions(cID));
    // Qt selects the first item when items are added to an empty combo box. Setting the index to
    // -1 undoes that, so the description starts blank instead of holding the first one in the
    // list.
    Edit1->setCurrentIndex(-1);
    sayfa_sec();
    pnlBanka->hide();
    Edit1->setFocus();
}

// Gives 0 when no item is selected, because an empty QVariant converts to 0.
int Tcarihareketekle2::kind() const { return ComboBox1->currentData().toInt(); }

// Shows the page that belongs to the kind and allows preview only for instalments. With the
// vd_fmcek setting on, a cheque kind also sets the side, the reverse of what sideRule does from
// side to kind.
void Tcarihareketekle2::sayfa_sec()
{
    const int k = kind();
    const Page page = pageOf(k);
    pages->setCurrentWidget(page == Page::Cheque ? cek : page == Page::Plan ? taksit : acik_hesap);
    Onizle->setEnabled(page == Page::Plan);
    if (page == Page::Cheque && settings().flag(u"vd_fmcek")) {
        // A firm's cheque is owed to the account, a customer's is owed by it.
        const bool credit = (k == kinds::FirmCheque) != chkKayitTuru->isChecked();
        const QSignalBlocker quietDebit(rbBorc), quietCredit(rbAlacak);
        (credit ? rbAlacak : rbBorc)->setChecked(true);
        chkKayitTuru->setText(credit ? QStringLiteral("Tek Yönlü ( Vadeli Alacak )")
                                     : QStringLiteral("Tek Yönlü ( Vadeli Borç )"));
    }
}

// Runs after a change of side or of the one-way box, renames the box to match the side and keeps a
// cheque kind in step with both.
void Tcarihareketekle2::sideRule()
{
    const bool credit = rbAlacak->isChecked();
    const bool oneWay = chkKayitTuru->isChecked();
    chkKayitTuru->setText(credit ? QStringLiteral("Tek Yönlü ( Vadeli Alacak )")
                                 : QStringLiteral("Tek Yönlü ( Vadeli Borç )"));
    // The cheque kind follows the side: a firm's cheque is credited to the
    // account, a customer's debited, one-way the other way round.
    if (pageOf(kind()) == Page::Cheque) {
        // Solves the rule in sayfa_sec for the kind: credit without one-way is a firm cheque,
        // credit with one-way a customer cheque, debit without one-way a customer cheque, and
        // debit with one-way a firm cheque. Both expressions have to change together.
        const int wanted = credit != oneWay ? kinds::FirmCheque : kinds::CustomerCheque;
        // Without the blocker the new index would call sayfa_sec, which can set the side again
        // while this method is still working from it.
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->setCurrentIndex(ComboBox1->findData(wanted));
    }
    Edit1->setFocus();
}

// An empty or unreadable amount counts as zero, so a total of 1000 with no down payment leaves
// 1000, with 250 it leaves 750, and a total of 100 with 150 paid leaves -50.
void Tcarihareketekle2::restChanged()
{
    const Money rest = CurrencyEdit1->amount().value_or(Money()) - CurrencyEdit2->amount().value_or(Money());
    CurrencyEdit3->setAmount(rest);
}

// Switches the plan between a given number of instalments and a given instalment amount. planInput
// passes the mode and both values, and the amount is zeroed on each switch so that none is carried
// over from an earlier use.
void Tcarihareketekle2::setByAmount(bool byAmount)
{
    m_byAmount = byAmount;
    const QList<QAction *> items = btnTaksitSayisi->menu()->actions();
    // Checking an action in code raises toggled but not triggered, so this does not call the
    // method again through the menu connections.
    items[byAmount ? 1 : 0]->setChecked(true);
    btnTaksitSayisi->setText(byAmount ? QStringLiteral("Taksit Tutarı*") : QStringLiteral("Taksit Sayısı*"));
    taksitSayisi->setVisible(!byAmount);
    taksitTutari->setVisible(byAmount);
    taksitTutari->setAmount(Money());
    if (byAmount) {
        taksitTutari->setFocus();
        taksitTutari->selectAll();
    }
}

// Card and transfer payments go to a bank, so they open the bank panel and, with the
// hareket_banka_sectir setting on, the bank picker at once. Cash hides the panel and empties it.
void Tcarihareketekle2::paymentKindChanged()
{
    const int k = drp_odeme_turu->currentData().toInt();
    if (k == payment::Card || k == payment::Transfer) {
        chkKasa->setText(QStringLiteral("Peşin Ödemeyi Bankaya Aktar"));
        pnlBanka->show();
        _BANKA1->setFocus();
        if (settings().flag(u"hareket_banka_sectir"))
            chooseFirmBank(_BANKA1, _SUBE1, _HESAP_NO1, _HESAP_SAHIBI1);
        return;
    }
    chkKasa->setText(kToCash);
    pnlBanka->hide();
    // record() reads these boxes whatever the payment kind is. Without the clearing, choosing a
    // transfer, picking a bank and then returning to cash would save a cash payment with that
    // bank's details.
    for (QLineEdit *box : {_BANKA1, _SUBE1, _HESAP_NO1, _HESAP_SAHIBI1})
        box->clear();
}

// Shared by the cheque page and the down-payment panel. It fills bank, branch and number; the
// holder is not filled, and both callers pass the holder box as the next focus. A cancelled choice
// leaves the boxes as they were.
void Tcarihareketekle2::chooseFirmBank(QLineEdit *bank, QLineEdit *branch, QLineEdit *number, QLineEdit *focusAfter)
{
    const std::optional<pickers::FirmBank> chosen = pickers::firmBank();
    if (!chosen)
        return;
    bank->setText(chosen->bank);
    branch->setText(chosen->branch);
    number->setText(chosen->number);
    focusAfter->setFocus();
    // Comparing the pointer tells the down-payment panel from the cheque page. With the setting
    // on, the picker has already done the panel's work, so the panel closes again while its text
    // stays for record().
    if (bank == _BANKA1 && settings().flag(u"hareket_banka_sectir"))
        pnlBanka->hide();
}

// A firm's cheque is drawn on one of the firm's own banks, so it uses the firm bank picker. For a
// customer's cheque the holder and bank details come from the customer window.
void Tcarihareketekle2::chooseChequeBank()
{
    if (kind() == kinds::FirmCheque) {
        chooseFirmBank(_BANKA, _SUBE, _HESAP_NO, _HESAP_SAHIBI);
        return;
    }
    QString holder, bank, branch, number;
    reg().runModal(
        keys::Tmusteritanimi, [](contracts::Tmusteritanimi &p) { p.srecx = QStringLiteral("s"); },
        [&](contracts::Tmusteritanimi &p, int) {
            holder = p.srecx;
            bank = p.srecx_banka;
            branch = p.srecx_sube;
            number = p.srecx_no;
        });
    // The s put into srecx before the window opens doubles as the mark for no choice: if it comes
    // back unchanged, or empty, the cheque boxes keep their text. The window's result code is not
    // used for this.
    if (holder.isEmpty() || holder == QLatin1String("s"))
        return;
    _HESAP_SAHIBI->setText(holder);
    _BANKA->setText(bank);
    _SUBE->setText(branch);
    _HESAP_NO->setText(number);
    _HESAP_SAHIBI->setFocus();
}

// Follows the visible page, so the due-date buttons can share one handler. The open-account date
// is what remains when neither of the other pages is current.
DateBox *Tcarihareketekle2::currentDueBox() const
{
    return pages->currentWidget() == cek ? DateTimePicker3
           : pages->currentWidget() == taksit ? DateTimePicker2
                                                : DateTimePicker4;
}

// Sets the due date of the visible page, either from a date picked among the account's due-dated
// records or from one of the fixed captions counted from today.
void Tcarihareketekle2::applyDueShortcut(const QString &caption)
{
    const QDate today = Clock::today();
    DateBox *box = currentDueBox();
    if (caption == kFromRecords) {
        QString picked;
        const qint32 account = cID;
        reg().runModal(
            keys::Tcari_vadeli_tarih_sec, [account](contracts::Tcari_vadeli_tarih_sec &p) { p._CHID = account; },
            [&picked](contracts::Tcari_vadeli_tarih_sec &p, int) { picked = p._TRH; });
        // Only a returned date is used; nothing chosen keeps the box.
        if (const QDate d = readDate(picked); d.isValid())
            box->setDate(d);
        return;
    }
    // A cancelled, zero or wrong count gives today.
    box->setDate(DateBox::shortcutDate(caption, today).value_or(today));
}

// Splits the typed text at the asterisk and puts the product in the total. For 12*708 the left
// part gives 12 months and the right part 708 each, and both go to lineAmount. Cancelling, or text
// without an asterisk, leaves the total unchanged.
void Tcarihareketekle2::calculateTotal()
{
    QString typed;
    if (!prompt::inputBox(QStringLiteral("Tutar Hesapla ( Ay*Tutar  veya Ay x Tutar"), QStringLiteral("Örnek: 12*708"),
                          typed))
        return;
    // The search starts at the second character, so an asterisk in first place is not taken as the
    // separator and there is at least one character to its left.
    const qsizetype at = typed.indexOf(QLatin1Char('*'), 1);
    if (at < 1)
        return;
    const AmountRule rule{.decimals = 4, .signAllowed = true};
    const Money months = readAmount(typed.left(at).trimmed(), rule).value.value_or(Money());
    const Money each = readAmount(typed.mid(at + 1).trimmed(), rule).value.value_or(Money());
    // Text that cannot be read as a number counts as zero, and zero months give a zero total
    // without asking lineAmount.
    CurrencyEdit1->setAmount(months.isZero() ? Money() : movements::lineAmount(months, each));
}

// clearContents removes the cells but keeps the column headings; the row count is then set
// separately. Callers pass 1 to leave a single blank row.
void Tcarihareketekle2::resetGrid(int rows)
{
    StringGrid1->clearContents();
    StringGrid1->setRowCount(rows);
}

void Tcarihareketekle2::showPlan(const QList<PlanRow> &rows)
{
    QList<PlanPreviewRow> shown;
    for (const PlanRow &r : rows)
        shown.append({r.date, r.amount, r.documentNo});
    showPlanPreview(StringGrid1, shown);
}

// Collects the window's values for makePlan, with an empty amount given as zero. It reads controls
// of the instalment page even when another page is in front, so makePlan has to go by the kind.
PlanInput Tcarihareketekle2::planInput() const
{
    return {.accountId = cID,
            .date = DateTimePicker1->date(),
            .description = Edit1->currentText(),
            .kind = kind(),
            .total = CurrencyEdit1->amount().value_or(Money()),
            .downPayment = CurrencyEdit2->amount().value_or(Money()),
            .byAmount = m_byAmount,
            .countText = taksitSayisi->currentText(),
            .instalmentAmount = taksitTutari->amount().value_or(Money()),
            .firstDue = DateTimePicker2->date(),
            .monthly = rbAylik->isChecked(),
            .days = gunSayisi->value(),
            .numbered = chkevrakno->isChecked(),
            .series = txtseri->text(),
            .startNumber = spevrakno->value(),
            .sameNumber = chkesit->isChecked(),
            .fractionsToLast = chkkusurat->isChecked()};
}

// Recomputes the remainder, has makePlan build the rows and takes over the result. A warning and a
// refusal are separate: a plan can warn and still be accepted. When it is refused, false is
// returned and m_plan, the series and the number stay as they were.
bool Tcarihareketekle2::plan_hazirla(bool preview)
{
    restChanged();
    const Plan plan = makePlan(planInput(), preview);
    if (plan.countReset)
        taksitSayisi->setCurrentIndex(0);
    if (!plan.warning.isEmpty()) {
        prompt::messageBox(kDikkat, plan.warning, prompt::Icon::Warning);
        if (plan.focusTotal)
            CurrencyEdit1->setFocus();
    }
    if (!plan.ok)
        return false;
    // The series and the next number go back into the window before m_plan is used. save() relies
    // on this, as the options it writes afterwards are read from these boxes.
    txtseri->setText(plan.series);
    spevrakno->setValue(plan.nextNumber);
    m_plan = plan.rows;
    // The grid is for instalments only; for the other kinds the rows are kept in m_plan for
    // record() and not shown.
    if (pageOf(kind()) == Page::Plan)
        showPlan(m_plan);
    return true;
}

// The grid appears only after the typed values are accepted and the plan is built, so a refused
// plan does not open it.
void Tcarihareketekle2::OnizleClick()
{
    if (!acceptTypedValues(this) || !plan_hazirla(true))
        return;
    StringGrid1->show();
}

// The counterpart of the option loading in showEvent. A field added to PlanOptions has to be
// handled in both places, and the kind and the side are stored as positions.
PlanOptions Tcarihareketekle2::options() const
{
    return {.toCash = chkKasa->isChecked(),
            .numbered = chkevrakno->isChecked(),
            .series = txtseri->text(),
            .nextNumber = spevrakno->value(),
            .sameNumber = chkesit->isChecked(),
            .fractionsToLast = chkkusurat->isChecked(),
            .notesAfterSave = chkSenet->isChecked(),
            .kindIndex = ComboBox1->currentIndex(),
            .sideIndex = rbAlacak->isChecked() ? 1 : 0,
            .oneWay = chkKayitTuru->isChecked()};
}

// Gathers all pages at once, not only the visible one, so the receiver must use the kind to know
// which due date and document number apply. The rows are those of the last accepted plan, so
// plan_hazirla has to succeed first, as it does in save().
Record Tcarihareketekle2::record() const
{
    Record r;
    r.account = {cID, cNum, cTU};
    r.date = DateTimePicker1->date();
    r.sideIndex = rbAlacak->isChecked() ? 1 : 0;
    r.oneWay = chkKayitTuru->isChecked();
    r.description = CleanSqlText(Edit1->currentText()).trimmed();
    r.kind = kind();
    r.total = CurrencyEdit1->amount().value_or(Money());
    r.downPayment = CurrencyEdit2->amount().value_or(Money());
    r.currency = drp_pt->currentData().toInt();
    r.bank = _BANKA->text();
    r.branch = _SUBE->text();
    r.accountNo = _HESAP_NO->text();
    r.holder = _HESAP_SAHIBI->text();
    r.chequeNo = Edit2->text();
    r.chequeDue = DateTimePicker3->date();
    r.documentNo = Edit3->text();
    r.openDue = DateTimePicker4->date();
    r.firstDue = DateTimePicker2->date();
    r.guarantorName = _KEFIL_ADSOYAD->text();
    r.guarantorPhone = _KEFIL_TEL->text();
    r.guarantorAddress = _KEFIL_ADRES->text();
    r.rows = m_plan;
    r.transfer = chkKasa->isChecked();
    r.paymentKind = drp_odeme_turu->currentData().toInt();
    r.paymentBank = _BANKA1->text();
    r.paymentBranch = _SUBE1->text();
    r.paymentAccountNo = _HESAP_NO1->text();
    r.paymentHolder = _HESAP_SAHIBI1->text();
    return r;
}

// The order matters: accept the typed values, build the final plan, store the options, write the
// record, then offer the notes. A false result means that nothing was saved and the window stays
// open.
bool Tcarihareketekle2::save()
{
    // Taken before plan_hazirla, which moves the box to the plan's next number. If it goes from
    // 100 to 106 and the write then fails, both the box and the stored options are set back to
    // 100.
    const int start = spevrakno->value();
    if (!acceptTypedValues(this) || !plan_hazirla(false))
        return false;
    writePlanOptions(options());
    // The namespace is required here: inside the class a plain save would find this method, which
    // takes no record.
    const std::optional<qint64> id = duedated::save(record());
    if (!id) {
        // Nothing was written, so no number was used.
        HAR_ID = -1;
        spevrakno->setValue(start);
        writePlanOptions(options());
        return false;
    }
    HAR_ID = qint32(*id);
    // Notes are previewed only for an instalment plan and only after the write has succeeded,
    // because the preview is looked up by the new id.
    if (pageOf(kind()) == Page::Plan && chkSenet->isChecked()) {
        if (auto *notes = reg().autoCreated(keys::Tsenet_dokumu))
            notes->previewNotes(*id);
    }
    return true;
}

// After a failed save the window stays open with its values, so the user can correct them and try
// again.
void Tcarihareketekle2::KaydetClick()
{
    if (!save())
        return;
    drm = true;
    accept();
}

// Saves and stays open for another entry on the same account. showEvent does not run again, so the
// amounts, the payment and the plan are reset by hand, while the description, dates, kind and side
// stay for the next entry.
void Tcarihareketekle2::KaydetYeniClick()
{
    if (!save())
        return;
    // The saved id is dropped again, so cancelling the next entry does not leave the id of the
    // previous one as the window's result.
    HAR_ID = -1;
    for (AmountBox *box : {CurrencyEdit1, CurrencyEdit2, CurrencyEdit3})
        box->setAmount(Money());
    drp_odeme_turu->setCurrentIndex(0);
    paymentKindChanged();
    m_plan.clear();
    resetGrid(1);
    Edit1->setFocus();
    // Comes last, after the resets above have changed the fields, so those changes are covered by
    // it as well.
    m_work->clear();
}

// Replaces the account of the entry. planInput(), record() and showBalance() read cID when they
// are called, so a change here applies to the next plan and save; cancelling keeps the current
// account.
void Tcarihareketekle2::CariSecClick()
{
    const std::optional<pickers::AccountChoice> chosen = pickers::account();
    if (!chosen)
        return;
    cID = chosen->id;
    cNum = chosen->code;
    cTU = chosen->title;
    lblCariNo->setText(cNum);
    lblUnvan->setText(cTU);
}

void Tcarihareketekle2::showBalance() { pickers::showBalance(cID); }
