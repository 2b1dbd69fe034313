// The movement entry window; see frm_carihareketekle.h.
#include "accounts/ui/frm_carihareketekle.h"

#include "accounts/ui/movement_form_parts.h"
#include "accounts/ui/movement_pickers.h"
#include "core/code_tables.h"
#include "core/currency_format.h"
#include "core/settings.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/frm_tanimlar.h"
#include "core/ui/style_width.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "platform/datetime.h"
#include "platform/prompt.h"

#include <QButtonGroup>
#include <QComboBox>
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
#include <QVBoxLayout>

using movements::Transfer;
using movement_form::amountBox;
using movement_form::button;
using movement_form::symbol;

namespace {

// Enters, edits, views or reverses one account movement. The caller sets the mode cKD, the account
// cariID and, for an existing movement, cariHareketID; showEvent then loads the account, fills the
// lists and either sets the defaults of a new entry or calls showLoaded. Changes of side and kind
// run handlers that pick the cash or bank transfer and show or hide the due date and cheque
// fields, so the order in which values are set matters. Saving gathers the boxes with readEntry,
// checks them and passes one request to movements::save. Afterwards drm and GRP_ID carry the
// outcome.
const QString kDikkat = QStringLiteral("Dikkat");
const QString kToBank = QStringLiteral("Cari Hareket İşlemini Banka Modülüne Aktar");

QLineEdit *textBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QComboBox *listBox(QWidget *parent, const char *name, bool editable)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(editable);
    // Without this, Enter in the box would add the typed text to the list as a new item.
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

} // namespace

// Builds the widgets and wires them once; no movement is read here, since showEvent fills the
// window each time it is shown. The initial side is checked before the signals are connected, so
// sideChanged does not run during construction.
Tcarihareketekle::Tcarihareketekle(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("carihareketekle"));
    setWindowTitle(QStringLiteral("Yeni Cari Hareket"));

    const movement_form::AccountPanel account = movement_form::accountPanel(this, "btnCariSec");
    QGroupBox *accountBox = account.box;
    lblCariNo = account.number;
    lblUnvan = account.title;
    btnCariSec = account.choose;

    auto *moveBox = new QGroupBox(QStringLiteral(" Hareket Bilgileri"), this);
    KTARIHI = new DateBox(DateRule{.caption = QStringLiteral("İşlem Tarihi")}, moveBox);
    KTARIHI->setObjectName(QStringLiteral("KTARIHI"));
    KTARIHI->installEventFilter(this);
    rbBorc = new QRadioButton(QStringLiteral("&Borç"), moveBox);
    rbBorc->setObjectName(QStringLiteral("rbBorc"));
    rbAlacak = new QRadioButton(QStringLiteral("&Alacak"), moveBox);
    rbAlacak->setObjectName(QStringLiteral("rbAlacak"));
    auto *sides = new QButtonGroup(this);
    // The ids are the side numbers that setSide takes and readEntry stores: 1 for Borç, 2 for
    // Alacak.
    sides->addButton(rbBorc, 1);
    sides->addButton(rbAlacak, 2);
    rbBorc->setChecked(true);
    for (QRadioButton *r : {rbBorc, rbAlacak})
        r->setToolTip(QStringLiteral("F6: Borç / F7:Alacak"));
    islemSekli = listBox(moveBox, "islemSekli", false);
    lblVade = new QLabel(QStringLiteral("Vade Tarihi"), moveBox);
    DateRule due = dueDateRule(QStringLiteral("Vade Tarihi"));
    due.shortcutMenu = true;
    due.shortcutItems = {QStringLiteral("Bugün"), QStringLiteral("Yarın"), QStringLiteral("Bir Hafta Sonra"),
                         QStringLiteral("İki Hafta Sonra"), QStringLiteral("Ay Sonu"), QStringLiteral("Bir Ay Sonra"),
                         QStringLiteral("Bir Yıl Sonra"), QStringLiteral("X Gün Sonra")};
    due.clearItem = QStringLiteral("Vade Tarihi Sil");
    VADE_TARIHI = new DateBox(due, moveBox);
    VADE_TARIHI->setObjectName(QStringLiteral("VADE_TARIHI"));
    EVRAK_NO = textBox(moveBox, "EVRAK_NO");
    btnAciklama = button(moveBox, QStringLiteral("Açı&klama *"), "btnAciklama");
    ACIKLAMA = listBox(moveBox, "ACIKLAMA", true);
    ACIKLAMA->installEventFilter(this);
    BANKA = listBox(moveBox, "BANKA", true);
    SUBE = textBox(moveBox, "SUBE");
    HESAP_NO = textBox(moveBox, "HESAP_NO");
    HESAP_SAHIBI = textBox(moveBox, "HESAP_SAHIBI");
    lblCekDurumu = new QLabel(QStringLiteral("Çek Durumu"), moveBox);
    cekDurumu = listBox(moveBox, "cekDurumu", false);
    lblCiro = new QLabel(QStringLiteral("Ciro Açıklama"), moveBox);
    CIRO_EDEN = textBox(moveBox, "CIRO_EDEN");
    OZEL_KOD_1 = textBox(moveBox, "OZEL_KOD_1");
    OZEL_KOD_2 = textBox(moveBox, "OZEL_KOD_2");
    MIKTAR = amountBox(moveBox, "MIKTAR", QStringLiteral("Miktarı"));
    BIRIM_FIYAT = amountBox(moveBox, "BIRIM_FIYAT", QStringLiteral("Birim Fiyat"));
    TUTAR = amountBox(moveBox, "TUTAR", QStringLiteral("Toplam Tutar"));
    BIRIM = listBox(moveBox, "BIRIM", true);
    btnBirim = button(moveBox, QStringLiteral("Birimi"), "btnBirim", QStringLiteral("Yeni Birim"));
    paraBirimi = listBox(moveBox, "paraBirimi", false);
    // The item data is the currency number that is saved, and each number is one more than its
    // index. showLoaded relies on this when it selects by currency - 1.
    paraBirimi->addItem(symbol(TLSymbol, "TL"), 1);
    paraBirimi->addItem(symbol(EURSymbol, "€"), 2);
    paraBirimi->addItem(symbol(USDSymbol, "$"), 3);
    NOTLAR = textBox(this, "NOTLAR");

    auto *grid = new QGridLayout(moveBox);
    int row = 0;
    // Puts one caption in column 0, tied to the first widget, and the widgets in the columns after
    // it, then moves to the next row. Rows whose caption must be hidden with its field, or is
    // itself a button, are added by hand and advance row themselves.
    const auto line = [&](const QString &caption, std::initializer_list<QWidget *> widgets) {
        grid->addWidget(labelFor(*widgets.begin(), caption), row, 0);
        int col = 1;
        for (QWidget *w : widgets)
            grid->addWidget(w, row, col++);
        ++row;
    };
    auto *sideRow = new QWidget(moveBox);
    auto *sideLayout = new QHBoxLayout(sideRow);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(rbBorc);
    sideLayout->addWidget(rbAlacak);
    line(QStringLiteral("İşlem Tari&hi"), {KTARIHI});
    line(QStringLiteral("Hareket Türü :"), {sideRow});
    line(QStringLiteral("İşlem Şekli"), {islemSekli});
    grid->addWidget(lblVade, row, 0);
    grid->addWidget(VADE_TARIHI, row++, 1);
    line(QStringLiteral("Evrak No"), {EVRAK_NO});
    grid->addWidget(btnAciklama, row, 0);
    grid->addWidget(ACIKLAMA, row++, 1, 1, 2);
    line(QStringLiteral("Ba&nka Adı/Şb."), {BANKA, SUBE});
    line(QStringLiteral("Hesap No/Shb."), {HESAP_NO, HESAP_SAHIBI});
    grid->addWidget(lblCekDurumu, row, 0);
    grid->addWidget(cekDurumu, row++, 1);
    grid->addWidget(lblCiro, row, 0);
    grid->addWidget(CIRO_EDEN, row++, 1, 1, 2);
    line(QStringLiteral("Özel Kod-1/2"), {OZEL_KOD_1, OZEL_KOD_2});
    line(QStringLiteral("&Miktarı"), {MIKTAR, BIRIM, btnBirim});
    line(QStringLiteral("Birim &Fiyat"), {BIRIM_FIYAT});
    line(QStringLiteral("Toplam &Tutar"), {TUTAR, paraBirimi});

    auto *transferBox = new QGroupBox(QStringLiteral("Aktarım Türü"), this);
    aktarim = listBox(transferBox, "aktarim", false);
    // The order must follow movements::Transfer, because the index is cast to that type and back:
    // 0 is no transfer, 1 cash, 2 bank.
    aktarim->addItems({QStringLiteral("<Herhangi bir aktarım yapma>"),
                       QStringLiteral("Cari Hareket İşlemini Kasa Modülüne Aktar"), kToBank});
    aktarim->setToolTip(QStringLiteral("F11: Sıra değiştir"));
    auto *transferLayout = new QVBoxLayout(transferBox);
    transferLayout->addWidget(aktarim);

    pnlBanka = new QGroupBox(QStringLiteral("Banka Detayları :"), this);
    pnlBanka->setObjectName(QStringLiteral("pnlBanka"));
    _BANKA = textBox(pnlBanka, "_BANKA");
    _SUBE = textBox(pnlBanka, "_SUBE");
    _HESAP_NO = textBox(pnlBanka, "_HESAP_NO");
    _HESAP_SAHIBI = textBox(pnlBanka, "_HESAP_SAHIBI");
    auto *btnTamam = button(pnlBanka, QStringLiteral("T&amam"), "btnTamam");
    auto *btnBankaSec = button(pnlBanka, QStringLiteral("&Banka Seç"), "btnBankaSec");
    auto *bankGrid = new QGridLayout(pnlBanka);
    const std::pair<const char *, QLineEdit *> bankLines[] = {
        {"Banka", _BANKA}, {"Şube", _SUBE}, {"Hesap No", _HESAP_NO}, {"Hesap Sahibi", _HESAP_SAHIBI}};
    int bankRow = 0;
    for (const auto &[caption, box] : bankLines) {
        bankGrid->addWidget(new QLabel(QString::fromUtf8(caption), pnlBanka), bankRow, 0);
        bankGrid->addWidget(box, bankRow++, 1, 1, 2);
    }
    bankGrid->addWidget(btnTamam, bankRow, 1);
    bankGrid->addWidget(btnBankaSec, bankRow, 2);
    pnlBanka->hide();

    bilgi = new QLabel(this);
    bilgi->setObjectName(QStringLiteral("bilgi"));
    Kaydet = button(this, QStringLiteral("Kaydet"), "Kaydet", QStringLiteral("F2: Kaydet"));
    Vazgec = button(this, QStringLiteral("Vazgeç"), "Vazgec", QStringLiteral("F12: Vazgeç"));
    YeniKayit = button(this, QStringLiteral("Yeni Kayıt"), "YeniKayit", QStringLiteral("F5: Yeni Kayıt"));
    KaydetYeni = button(this, QStringLiteral("Kaydet + Yeni"), "KaydetYeni",
                        QStringLiteral("Ctrl + F2: Kaydet + Yeni"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(YeniKayit);
    buttons->addStretch();
    buttons->addWidget(Kaydet);
    buttons->addWidget(KaydetYeni);
    buttons->addWidget(Vazgec);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(accountBox);
    layout->addWidget(moveBox);
    layout->addWidget(new QLabel(QStringLiteral(" Notlar "), this));
    layout->addWidget(NOTLAR);
    layout->addWidget(transferBox);
    layout->addWidget(pnlBanka);
    layout->addWidget(bilgi);
    layout->addLayout(buttons);

    // Reading order: the Tab and Enter order of the window.
    m_fields.add(QStringLiteral("KTARIHI"), KTARIHI);
    m_fields.add(QStringLiteral("VADE_TARIHI"), VADE_TARIHI);
    m_fields.add(QStringLiteral("EVRAK_NO"), EVRAK_NO, 20);
    m_fields.add(QStringLiteral("ACIKLAMA"), ACIKLAMA, 60);
    m_fields.add(QStringLiteral("BANKA"), BANKA, 30);
    m_fields.add(QStringLiteral("SUBE"), SUBE, 30);
    m_fields.add(QStringLiteral("HESAP_NO"), HESAP_NO, 30);
    m_fields.add(QStringLiteral("HESAP_SAHIBI"), HESAP_SAHIBI, 75);
    m_fields.add(QStringLiteral("CIRO_EDEN"), CIRO_EDEN, 40);
    m_fields.add(QStringLiteral("OZEL_KOD_1"), OZEL_KOD_1, 20);
    m_fields.add(QStringLiteral("OZEL_KOD_2"), OZEL_KOD_2, 20);
    m_fields.add(QStringLiteral("MIKTAR"), MIKTAR);
    m_fields.add(QStringLiteral("BIRIM"), BIRIM, 30);
    m_fields.add(QStringLiteral("BIRIM_FIYAT"), BIRIM_FIYAT);
    m_fields.add(QStringLiteral("TUTAR"), TUTAR);
    m_fields.add(QStringLiteral("NOTLAR"), NOTLAR, 75);
    m_fields.chainFocus();
    // The side and the kind come between the date and the due date; set
    // after the chain, which would otherwise join the two dates directly.
    setTabOrder(KTARIHI, rbBorc);
    setTabOrder(rbBorc, rbAlacak);
    setTabOrder(rbAlacak, islemSekli);
    setTabOrder(islemSekli, VADE_TARIHI);
    setTabOrder(NOTLAR, aktarim);
    setTabOrder(aktarim, Kaydet);

    // One change of side toggles two buttons, one off and one on. Acting only on the one that goes
    // on runs sideChanged once.
    connect(sides, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            sideChanged();
    });
    connect(islemSekli, &QComboBox::currentIndexChanged, this, [this] { kindChanged(); });
    // textEdited fires for typing but not for values set by code, so loading a stored movement
    // does not recalculate its total. A total typed by hand also stands until the quantity or the
    // price is edited again.
    connect(MIKTAR, &QLineEdit::textEdited, this, [this] { amountsChanged(); });
    connect(BIRIM_FIYAT, &QLineEdit::textEdited, this, [this] { amountsChanged(); });
    // activated fires only when the user picks an item. chooseTransfer changes the index from code
    // and so does not open the bank picker, while picking the bank item again does.
    connect(aktarim, &QComboBox::activated, this, &Tcarihareketekle::transferChosen);
    // Each bank item carries its branch as item data, so choosing a bank fills the branch box too.
    connect(BANKA, &QComboBox::activated, this, [this](int i) { SUBE->setText(BANKA->itemData(i).toString()); });
    connect(btnTamam, &QPushButton::clicked, pnlBanka, &QWidget::hide);
    connect(btnBankaSec, &QPushButton::clicked, this, &Tcarihareketekle::chooseBank);
    connect(btnCariSec, &QPushButton::clicked, this, &Tcarihareketekle::CariSecClick);
    connect(btnBirim, &QPushButton::clicked, this, &Tcarihareketekle::addUnit);
    connect(btnAciklama, &QPushButton::clicked, this, [this] {
        if (const std::optional<QString> text = pickers::descriptionFromMenu(btnAciklama))
            ACIKLAMA->setEditText(*text);
    });
    connect(Kaydet, &QPushButton::clicked, this, &Tcarihareketekle::KaydetClick);
    connect(KaydetYeni, &QPushButton::clicked, this, &Tcarihareketekle::KaydetYeniClick);
    connect(YeniKayit, &QPushButton::clicked, this, &Tcarihareketekle::YeniKayitClick);
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);

    movement_form::accountKeys(
        this, [this] { CariSecClick(); }, [this] { showBalance(); }, [this] { KaydetClick(); },
        [this] { KaydetYeniClick(); });
    const auto key = [this](QKeySequence seq, const std::function<void()> &run) {
        movement_form::windowKey(this, seq, run);
    };
    // A shortcut does not pass through the button, so the enabled state is tested here. Otherwise
    // F5 would still start a new entry in view mode, and F6 or F7 would change a side that
    // showEvent has locked.
    key(QKeySequence(Qt::Key_F5), [this] {
        if (YeniKayit->isEnabled())
            YeniKayitClick();
    });
    key(QKeySequence(Qt::Key_F6), [this] {
        if (rbBorc->isEnabled())
            rbBorc->setChecked(true);
    });
    key(QKeySequence(Qt::Key_F7), [this] {
        if (rbAlacak->isEnabled())
            rbAlacak->setChecked(true);
    });
    key(QKeySequence(Qt::Key_F11), [this] { nextTransfer(); });
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    new TypedWork(this);
    new WindowDrag(this, {this});
    ApplyStyleWidth(this);
}

Tcarihareketekle::~Tcarihareketekle() = default;

// A click on either account label shows the balance. Ctrl+Down in the date jumps to the
// description, and Ctrl+Enter in the description opens its menu through the button, which does
// nothing while the button is disabled. Returning true keeps the handled event from reaching the
// widget itself.
bool Tcarihareketekle::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == lblCariNo || watched == lblUnvan) && event->type() == QEvent::MouseButtonRelease) {
        showBalance();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (watched == KTARIHI && k->key() == Qt::Key_Down && k->modifiers() == Qt::ControlModifier) {
            ACIKLAMA->setFocus();
            return true;
        }
        if (watched == ACIKLAMA && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            && k->modifiers() == Qt::ControlModifier) {
            btnAciklama->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Prepares the window from the caller's fields. The lists must be filled before any value is
// selected in them, and the side and kind go before the final transfer choice because their
// handlers change it. fLoad stays false until the end, which makes transferChosen ignore anything
// that happens during the filling.
void Tcarihareketekle::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fLoad = false;
    m_filling = true;
    pnlBanka->hide();
    clearBankPanel();
    bilgi->clear();
    drm = false;

    const movements::Account account = movements::account(cariID);
    lblCariNo->setText(account.code);
    lblUnvan->setText(account.title);
    std::optional<movements::Stored> stored;
    if (cKD != NEW__) {
        stored = movements::read(cariHareketID);
        // Kept so that the save sends the movement back with its own group.
        if (stored)
            GRP_ID = stored->groupId;
    }
    fillLists();
    islemSekli->setCurrentIndex(-1);
    // Called directly because clearing the selection raises no signal when the list is empty and
    // the index already was -1. The due date and cheque fields must be hidden in that case too.
    kindChanged();

    const Settings &s = settings();
    if (cKD == NEW__) {
        setWindowTitle(QStringLiteral("Yeni Cari Hareketi"));
        // 2 opens the window as a collection and fixes the side to Alacak, 3 as a payment and
        // fixes it to Borç. Other positive values only preselect the cash kind below and leave the
        // side free.
        if (islSekli == 2 || islSekli == 3) {
            setSide(islSekli == 2 ? 2 : 1);
            rbBorc->setEnabled(false);
            rbAlacak->setEnabled(false);
            setWindowTitle(islSekli == 2 ? QStringLiteral("Yeni Cari Hareketi - TAHSİLAT")
                                         : QStringLiteral("Yeni Cari Hareketi - TEDİYE"));
        }
        if (islSekli > 0)
            setKind(movements::kinds::Cash);
        KTARIHI->setDate(Clock::today());
        chooseTransfer(Transfer::Cash);
        // The setting may move the default side to Alacak, but not when the caller has locked the
        // side.
        if (rbAlacak->isEnabled() && s.flag(u"caha_alacaksec"))
            setSide(2);
        // Repeats the test of sideChanged, since a side that was already checked raises no toggle.
        // With Borç left as it was and hareket_2_kaka1 on, the cash transfer chosen above is taken
        // back here.
        if ((rbBorc->isChecked() && s.flag(u"hareket_2_kaka1")) || (rbAlacak->isChecked() && s.flag(u"hareket_2_kaka2")))
            chooseTransfer(Transfer::None);
        // The setting is used as a list index and held within 0 to 2, so a stored 5 selects the
        // last currency and -1 the first.
        paraBirimi->setCurrentIndex(qBound(0, s.number(u"drp_pt"), 2));
    } else if (stored && stored->found) {
        showLoaded(*stored);
    }
    fLoad = true;
    m_filling = false;
    if (cKD == NEW__ && islSekli > 0)
        ACIKLAMA->setFocus();
    else
        KTARIHI->setFocus();
}

void Tcarihareketekle::fillLists()
{
    ACIKLAMA->clear();
    ACIKLAMA->addItems(movements::descriptions(cariID));
    // Adding items to an empty list selects the first one, which would put a description into the
    // box that nobody chose.
    ACIKLAMA->setCurrentIndex(-1);
    BANKA->clear();
    for (const auto &[text, value] : movements::bankAccounts())
        BANKA->addItem(text, value);
    BANKA->setCurrentIndex(-1);
    BIRIM->clear();
    for (const auto &[text, value] : movements::units())
        BIRIM->addItem(text, value);
    BIRIM->setCurrentIndex(-1);
    // Holds back the index signal while the kinds are replaced, so kindChanged does not run on a
    // half-filled list. It lasts to the end of the method, which is why showEvent can clear the
    // selection afterwards with signals working.
    const QSignalBlocker quiet(islemSekli);
    islemSekli->clear();
    for (const auto &[text, value] : movements::operationKinds(cKD != NEW__))
        islemSekli->addItem(text, value);
}

// Shows a stored movement, then adapts the window to the mode. Setting the side and kind runs
// sideChanged and kindChanged, which alter the transfer and refill the cheque statuses, so the
// status and the transfer are set after them. The fields are shown first so that sideChanged
// already finds the stored due date.
void Tcarihareketekle::showLoaded(const movements::Stored &stored)
{
    const movements::Entry &e = stored.entry;
    m_fields.show(e);
    // Each stored side other than 1 appears as Alacak, including side 4, which is tested again
    // below.
    setSide(e.side == 1 ? 1 : 2);
    setKind(e.kind);
    // setKind leaves nothing selected when the list lacks the stored kind. It is then added under
    // its own name, so the movement keeps it; 0 stands for no kind and is not added.
    if (islemSekli->currentIndex() < 0 && e.kind != 0) {
        islemSekli->addItem(movements::kindName(e.kind), e.kind);
        setKind(e.kind);
    }
    // Added and selected, so that a unit missing from the unit list still shows.
    if (!e.unit.isEmpty()) {
        BIRIM->addItem(e.unit);
        BIRIM->setCurrentIndex(BIRIM->count() - 1);
    }
    // Runs after setKind, because kindChanged empties the status list and selects a default status
    // that the stored one must replace.
    if (e.kind == movements::kinds::FirmCheque || e.kind == movements::kinds::CustomerCheque) {
        // A status no longer among the types is still the movement's.
        if (!e.chequeStatus.isEmpty()) {
            if (cekDurumu->findText(e.chequeStatus) < 0)
                cekDurumu->addItem(e.chequeStatus);
            cekDurumu->setCurrentIndex(cekDurumu->findText(e.chequeStatus));
        }
        CIRO_EDEN->setText(e.endorsement);
    } else {
        CIRO_EDEN->clear();
        cekDurumu->clear();
    }
    // Currency 2 gives index 1; a stored 0 gives -1, which is raised to 0, the first currency.
    paraBirimi->setCurrentIndex(qBound(0, e.currency - 1, 2));
    // The amounts as stored, whatever the rules did while the kind and side were set.
    m_fields.show(e);

    switch (cKD) {
    case EDIT__:
        setWindowTitle(QStringLiteral("Cari Hareket Düzelt"));
        // The movement already has a cash or bank record. Its id is remembered for the save, the
        // cash one first if both are set, and the transfer choice is locked. A non-zero
        // m_rememberedId also stops sideChanged from unlocking it.
        if (stored.cashId >= 1 || stored.bankId >= 1) {
            m_rememberedId = stored.cashId >= 1 ? stored.cashId : stored.bankId;
            chooseTransfer(stored.cashId >= 1 ? Transfer::Cash : Transfer::Bank);
            aktarim->setEnabled(false);
        } else if (e.side == 4) {
            chooseTransfer(Transfer::None);
            aktarim->setEnabled(false);
        } else {
            aktarim->setEnabled(true);
            if (!e.dueDate.isValid())
                chooseTransfer(Transfer::None);
        }
        break;
    case EDIT_BA:
    // Builds the opposite movement of the loaded one as a new record: EDIT_BA makes an Alacak from
    // a Borç, EDIT_AB the reverse. It is dated today and has no due date.
    case EDIT_AB: {
        const bool ba = cKD == EDIT_BA;
        setWindowTitle(ba ? QStringLiteral("Yeni Cari Hareket [ B >> A ]")
                          : QStringLiteral("Yeni Cari Hareket [ A >> B ]"));
        KTARIHI->setDate(Clock::today());
        bilgi->setText(ba ? QStringLiteral("BORÇ Cari Hareket Kaydı İçin ALACAK Hareket Kaydı Oluştur")
                          : QStringLiteral("ALACAK Cari Hareket Kaydı İçin BORÇ Hareket Kaydı Oluştur"));
        setSide(ba ? 2 : 1);
        // Tests the stored entry rather than the box, so clearing the box below does not affect
        // it.
        if (!e.dueDate.isValid())
            chooseTransfer(Transfer::Cash);
        // The id must move to tmpcID before it is overwritten. The save then sends it as
        // reversedId, while movementId goes out as -1.
        tmpcID = cariHareketID;
        cariHareketID = -1;
        VADE_TARIHI->clear();
        // An amount given by the caller replaces the stored one: with 1000 stored and xTutar at
        // 250 the box shows 250. Zero means none was given and keeps the stored amount.
        if (!xTutar.isZero())
            TUTAR->setAmount(xTutar);
        break;
    }
    // View mode. Disabling Kaydet also stops the save shortcuts, because save() tests that button,
    // and disabling YeniKayit stops F5. Vazgec stays enabled as the way out.
    case LOOK__:
        setWindowTitle(QStringLiteral("Cari Hareket İncele"));
        chooseTransfer(stored.cashId >= 1   ? Transfer::Cash
                       : stored.bankId >= 1 ? Transfer::Bank
                                            : Transfer::None);
        aktarim->setEnabled(false);
        m_fields.setReadOnly(true);
        for (QWidget *w : std::initializer_list<QWidget *>{rbBorc, rbAlacak, islemSekli, cekDurumu, btnBirim,
                                                           btnAciklama, btnCariSec, Kaydet, YeniKayit, KaydetYeni})
            w->setEnabled(false);
        Vazgec->setText(QStringLiteral("Çıkış"));
        break;
    default: break;
    }
}

// Any side but 1 selects Alacak. sideChanged follows only if the checked button really changes.
void Tcarihareketekle::setSide(int side)
{
    (side == 1 ? rbBorc : rbAlacak)->setChecked(true);
}

// A kind that is not in the list gives index -1 and clears the selection; showLoaded uses this to
// detect a missing kind.
void Tcarihareketekle::setKind(int kind)
{
    islemSekli->setCurrentIndex(islemSekli->findData(kind));
}

void Tcarihareketekle::chooseTransfer(Transfer t)
{
    aktarim->setCurrentIndex(int(t));
}

// Shows only the fields that the chosen kind uses: a due date for notes, instalments and both
// cheque kinds, a status for cheques, and the endorsement for customer cheques alone. No selection
// counts as kind 0 and hides them all.
void Tcarihareketekle::kindChanged()
{
    const int kind = islemSekli->currentIndex() < 0 ? 0 : islemSekli->currentData().toInt();
    using namespace movements::kinds;
    const bool firm = kind == FirmCheque, customer = kind == CustomerCheque;
    const bool dueDate = kind == Note || kind == Instalment || firm || customer;
    lblVade->setVisible(dueDate);
    VADE_TARIHI->setVisible(dueDate);
    lblCekDurumu->setVisible(firm || customer);
    cekDurumu->setVisible(firm || customer);
    lblCiro->setVisible(customer);
    CIRO_EDEN->setVisible(customer);
    // Emptied before the early return below, so that other kinds do not keep the status of a
    // cheque chosen earlier.
    cekDurumu->clear();
    // These two kinds go to no transfer, but a locked choice belongs to an existing record or to
    // view mode and is left alone.
    if ((kind == OpenAccount || kind == Carryover) && aktarim->isEnabled())
        chooseTransfer(Transfer::None);
    if (!firm && !customer)
        return;
    cekDurumu->addItems(movements::chequeStatuses(firm));
    // A firm cheque starts at the second status when there is one, a customer cheque at the first.
    cekDurumu->setCurrentIndex(firm && cekDurumu->count() > 1 ? 1 : 0);
}

// Resets the transfer to suit the side. The later tests win: with Borç, no due date and
// hareket_2_kaka1 on, cash is chosen first and then replaced by no transfer. A filled due date
// skips the cash step, so the earlier choice stands unless a later test clears it.
void Tcarihareketekle::sideChanged()
{
    if (m_rememberedId == 0)
        aktarim->setEnabled(true);
    if (VADE_TARIHI->isEmpty())
        chooseTransfer(Transfer::Cash);
    const Settings &s = settings();
    if ((rbBorc->isChecked() && s.flag(u"hareket_2_kaka1")) || (rbAlacak->isChecked() && s.flag(u"hareket_2_kaka2")))
        chooseTransfer(Transfer::None);
    if (islemSekli->currentData().toInt() == movements::kinds::OpenAccount)
        chooseTransfer(Transfer::None);
}

// A box without a valid amount counts as zero, so a quantity of 3 with no price yet is passed to
// lineAmount as 3 and 0.
void Tcarihareketekle::amountsChanged()
{
    const Money quantity = MIKTAR->amount().value_or(Money());
    const Money price = BIRIM_FIYAT->amount().value_or(Money());
    TUTAR->setAmount(movements::lineAmount(quantity, price));
}

// Handles a transfer picked by the user. The bank item goes on to the bank picker; the other items
// drop the bank details, so a later save does not send a bank that no longer applies.
void Tcarihareketekle::transferChosen(int index)
{
    if (!fLoad)
        return;
    if (index == int(Transfer::Bank)) {
        pnlBanka->show();
        chooseBank();
        return;
    }
    pnlBanka->hide();
    clearBankPanel();
}

// Copies the chosen bank into the panel boxes, from which save() takes the name and branch. The
// panel is then hidden, so the list item is renamed to show the choice. Cancelling falls back to
// no transfer, so that the bank item is not left selected.
void Tcarihareketekle::chooseBank()
{
    const std::optional<pickers::FirmBank> chosen = pickers::firmBank();
    if (!chosen) {
        chooseTransfer(Transfer::None);
        return;
    }
    _BANKA->setText(chosen->bank);
    _SUBE->setText(chosen->branch);
    _HESAP_NO->setText(chosen->number);
    pnlBanka->hide();
    aktarim->setItemText(int(Transfer::Bank), QStringLiteral("İşlemini Banka Modülüne Aktar:") + chosen->bank
                                                  + QStringLiteral("/") + chosen->branch);
    chooseTransfer(Transfer::Bank);
}

void Tcarihareketekle::clearBankPanel()
{
    for (QLineEdit *box : {_BANKA, _SUBE, _HESAP_NO, _HESAP_SAHIBI})
        box->clear();
}

void Tcarihareketekle::nextTransfer()
{
    // Steps from none to cash to bank and round again: from index 2, (2 + 1) % 3 gives 0. A locked
    // choice does not move.
    if (aktarim->isEnabled())
        chooseTransfer(Transfer((aktarim->currentIndex() + 1) % 3));
}

// Gathers the entry from the boxes without changing the window. The registered fields come from
// m_fields; side, kind, cheque status and currency are read here because they are not registered
// there.
movements::Entry Tcarihareketekle::readEntry() const
{
    movements::Entry e;
    m_fields.read(e);
    // A bank of the firm's list is stored by its name alone.
    const QString separator = QStringLiteral(" \\\\ ");
    // List items join name and branch with two backslashes, so the text is cut at the separator
    // and the name kept. The cut is made only for text that matches a list item exactly; a typed
    // name that merely contains the separator stays whole.
    if (const int at = e.bank.indexOf(separator); at >= 0 && BANKA->findText(e.bank) >= 0)
        e.bank = e.bank.left(at);
    e.side = rbBorc->isChecked() ? 1 : 2;
    e.kind = islemSekli->currentIndex() < 0 ? 0 : islemSekli->currentData().toInt();
    e.kindName = islemSekli->currentIndex() < 0 ? QString() : islemSekli->currentText();
    // Asks whether the box is shown within this window, so the answer depends on what kindChanged
    // did and not on whether the window itself is on screen.
    e.chequeStatusShown = cekDurumu->isVisibleTo(const_cast<Tcarihareketekle *>(this));
    e.chequeStatus = cekDurumu->currentText();
    e.currency = paraBirimi->currentData().toInt();
    return e;
}

// Returns true only when the movement was stored; the callers then close or clear the window. On
// false the window stays open with its values.
bool Tcarihareketekle::save()
{
    // The save shortcuts come here without passing through the button, so its enabled state is
    // what blocks them in view mode.
    if (!Kaydet->isEnabled() || !acceptTypedValues(this))
        return false;
    movements::Entry e = readEntry();
    const QString warning = movements::check(e);
    // Description and amount are written back from the checked entry even when there is a warning,
    // so the boxes show the values that the request would carry.
    ACIKLAMA->setEditText(e.description);
    TUTAR->setAmount(e.amount);
    if (!warning.isEmpty()) {
        prompt::messageBox(kDikkat, warning, prompt::Icon::Warning);
        return false;
    }
    movements::Save request;
    request.mode = cKD;
    request.account = {cariID, lblCariNo->text(), lblUnvan->text()};
    request.movementId = cariHareketID;
    request.reversedId = tmpcID;
    request.groupId = GRP_ID;
    request.entry = e;
    // An index of -1 has no matching Transfer and is sent as no transfer. The enabled flag and the
    // remembered id go along, so the save can tell a locked transfer from a free one.
    request.transfer = {.shown = Transfer(qMax(0, aktarim->currentIndex())), .enabled = aktarim->isEnabled(),
                        .rememberedId = m_rememberedId, .bank = _BANKA->text(), .branch = _SUBE->text()};
    const std::optional<movements::Saved> saved = movements::save(request);
    if (!saved)
        return false;
    // Kept for the next save too: YeniKayitClick does not clear it, so movements entered in a row
    // with KaydetYeni are sent with the same group.
    GRP_ID = saved->groupId;
    // Only showEvent sets this back. Cancelling after a save with KaydetYeni therefore still tells
    // the caller that something was stored.
    drm = true;
    if (!settings().flag(u"cari_hareket_mesaj"))
        prompt::messageBox(QStringLiteral("Bilgi"), QStringLiteral("\r\nKayıt işlemi tamamlandı."),
                           prompt::Icon::Information);
    return true;
}

void Tcarihareketekle::KaydetClick()
{
    if (save())
        accept();
}

void Tcarihareketekle::KaydetYeniClick()
{
    if (save())
        YeniKayitClick();
}

// Clears the window for another movement on the same account. The date, side, kind, description,
// currency and transfer choice stay, which saves retyping in a series of similar entries.
void Tcarihareketekle::YeniKayitClick()
{
    for (AmountBox *box : {MIKTAR, BIRIM_FIYAT, TUTAR})
        box->setAmount(Money());
    for (QLineEdit *box : {NOTLAR, CIRO_EDEN, HESAP_NO, HESAP_SAHIBI, SUBE, OZEL_KOD_1, OZEL_KOD_2, EVRAK_NO})
        box->clear();
    BIRIM->setEditText(QString());
    BANKA->setEditText(QString());
    cekDurumu->setCurrentIndex(-1);
    VADE_TARIHI->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{lblVade, VADE_TARIHI, lblCekDurumu, cekDurumu})
        w->hide();
    // Forgets the cash or bank record of the previous movement and unlocks the transfer, since
    // both belonged to that movement alone.
    m_rememberedId = 0;
    aktarim->setEnabled(true);
    // The id and the mode change together: the next save must not carry the id of the movement
    // just handled while asking for a new one.
    cariHareketID = -1;
    cKD = NEW__;
    setWindowTitle(QStringLiteral("Yeni Cari Hareket"));
    KTARIHI->setFocus();
    TypedWork::of(this)->clear();
}

void Tcarihareketekle::CariSecClick()
{
    // The test is made here because the account key calls this method directly, without the
    // button. An existing movement, or a reversal of one, keeps its account.
    if (cKD != NEW__) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nCari seçimi yalnızca yeni hareket modunda kullanılabilir !"),
                           prompt::Icon::Warning);
        return;
    }
    const std::optional<pickers::AccountChoice> chosen = pickers::account();
    if (!chosen)
        return;
    cariID = chosen->id;
    lblCariNo->setText(chosen->code);
    lblUnvan->setText(chosen->title);
}

void Tcarihareketekle::showBalance() { pickers::showBalance(cariID); }

void Tcarihareketekle::addUnit()
{
    // Focus goes to the unit box first, so that it is there again when the dialog closes.
    BIRIM->setFocus();
    Tmusteri_grup_tanimlari2 dialog(this);
    dialog.setWindowTitle(QStringLiteral("Yeni Kayıt"));
    dialog.E1->clear();
    dialog.E2->clear();
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!codeTableInsert(3, dialog.E1->text().trimmed(), dialog.E2->text()))
        return;
    // clear() also empties the edit text, so what the user had typed is saved and put back. The
    // new unit joins the list but is not selected.
    const QString typed = BIRIM->currentText();
    BIRIM->clear();
    for (const auto &[text, value] : movements::units())
        BIRIM->addItem(text, value);
    BIRIM->setEditText(typed);
}
