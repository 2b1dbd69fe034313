// The cheque entry windows; see cek_girisi.h.
#include "cheques/ui/cek_girisi.h"

#include "cheques/cheque_entry.h"
#include "cheques/ui/cheque_ui.h"
#include "core/contracts/kasa.h"
#include "core/readers.h"
#include "core/settings.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using cheques::Kind;

namespace {

// dueShortcut compares the menu caption with this text, so it must stay identical to the menu item
// in the constructor, or the two-month choice would go to the date box instead.
const QString kTwoMonths = QStringLiteral("İki Ay Sonra");

QLineEdit *lineEdit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// The user may type a name that is not in the list. NoInsert keeps Enter from adding that text as
// an item; the list changes only through refill.
QComboBox *freeList(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// Clearing the box empties its text, and filling an empty box selects the first item. Without
// putting the text back, a refill would silently replace the entered name with the first stored
// one.
void refill(QComboBox *box, const QStringList &items)
{
    const QString typed = box->currentText();
    box->clear();
    box->addItems(items);
    box->setEditText(typed);
}

// The window is both the shortcut's parent and the context of the connection, so a callback that
// captured the window cannot run after it is gone.
void shortcut(QWidget *window, const QKeySequence &key, const std::function<void()> &run)
{
    QObject::connect(new QShortcut(key, window), &QShortcut::activated, window, run);
}

// The label starts without a parent; the window takes it over when finish installs the layout it
// was added to.
QLabel *label(const char *text)
{
    return new QLabel(QString::fromUtf8(text));
}

// One row of the form: its caption (none where the row has no label) and its controls.
void addRow(QGridLayout *grid, QWidget *caption, std::initializer_list<QWidget *> widgets)
{
    // An empty QGridLayout already reports one row, so the first form row lands in row 1 and the
    // unused row 0 takes no space. Later calls append below.
    const int r = grid->rowCount();
    if (caption)
        grid->addWidget(caption, r, 0);
    auto *line = new QHBoxLayout;
    for (QWidget *w : widgets)
        line->addWidget(w);
    grid->addLayout(line, r, 1);
}

} // namespace

// Builds the controls both windows share. The derived constructor adds its own, registers the
// fields and calls finish. No record is loaded here, because the virtual methods of the derived
// window cannot be reached from a base constructor; that waits for showEvent.
ChequeEntryWindow::ChequeEntryWindow(Kind kind, QWidget *parent) : QDialog(parent), m_kind(kind)
{
    dueDate = namedDateBox(this, QStringLiteral("VADE_TARIHI"), DateRule{.caption = QStringLiteral("VADE TARİHİ")});
    dueMenuButton = namedButton(this, QStringLiteral("VadeMenu"), QStringLiteral("..."));
    // The button stays out of the focus order, so the keyboard goes from the date straight to the
    // amount. The menu is still reached by mouse, and two of its items by F7 and F8.
    dueMenuButton->setFocusPolicy(Qt::NoFocus);
    dueMenu = new QMenu(this);
    const std::pair<const char *, const char *> items[] = {
        {"Bugün", ""},           {"Yarın", ""},       {"Bir Hafta Sonra", ""}, {"İki Hafta Sonra", ""},
        {"Ay Sonu", ""},         {"Bir Ay Sonra", ""}, {"İki Ay Sonra", ""},   {"Bir Yıl Sonra", ""},
        {"X Gün Sonra", "F7"},   {"X Ay Sonra", "F8"}};
    // The key is only shown, as text after a tab; the shortcuts below do the work. Giving the
    // action the same key as well would make it ambiguous in Qt, and neither would run normally.
    // The caption without the tab is what dueShortcut receives, so "X Gün Sonra" arrives the same
    // from menu and key.
    for (const auto &[item, key] : items) {
        const QString caption = QString::fromUtf8(item);
        dueMenu->addAction(key[0] ? caption + QStringLiteral("\t") + QLatin1String(key) : caption, this,
                          [this, caption] { dueShortcut(caption); });
    }
    dueMenuButton->setMenu(dueMenu);
    shortcut(this, QKeySequence(Qt::Key_F7), [this] { dueShortcut(QStringLiteral("X Gün Sonra")); });
    shortcut(this, QKeySequence(Qt::Key_F8), [this] { dueShortcut(QStringLiteral("X Ay Sonra")); });
    // Lets eventFilter see the "*" key before the date box does.
    dueDate->installEventFilter(this);

    // A sign is accepted but an empty amount is not; acceptTypedValues is called before saving or
    // posting, so the rule is asked before the value is used.
    amount = new AmountBox(AmountRule{.caption = QStringLiteral("ÇEK TUTARI"), .decimals = 2, .signAllowed = true,
                                      .emptyAllowed = false, .calculator = true},
                           this);
    amount->setObjectName(QStringLiteral("CEK_TUTARI"));
    paramt = new QComboBox(this);
    paramt->setObjectName(QStringLiteral("paramt"));
    state = lineEdit(this, QStringLiteral("CEK_DURUM"));
    // The state is not typed: it comes from pickState, from a posting or from the record. The
    // book's rules compare it with fixed names, which free text would miss.
    state->setReadOnly(true);
    state->setToolTip(QStringLiteral("Detay için F1 ..."));
    state->installEventFilter(this);
    statePicker = namedButton(this, QStringLiteral("DurumSec"), QStringLiteral("..."));
    statePicker->setToolTip(QStringLiteral("Çek durumları... [F1]"));
    statePicker->setFocusPolicy(Qt::NoFocus);
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    // Tab moves on to the next control instead of entering a tab character in the note.
    DBMemo1->setTabChangesFocus(true);

    Kaydet = namedButton(this, QStringLiteral("Kaydet"), QStringLiteral("Kaydet"));
    Kaydet->setToolTip(QStringLiteral("F2: Kaydet"));
    YeniKayit = namedButton(this, QStringLiteral("YeniKayit"), QStringLiteral("Yeni Kayıt"));
    YeniKayit->setToolTip(QStringLiteral("F5: Yeni Kayıt"));
    KASAYAISLE = namedButton(this, QStringLiteral("KASAYAISLE"), QStringLiteral("Kasaya İşle (ödendi)"));
    KASAYAISLE->setToolTip(QStringLiteral("F9: Kasaya aktar"));
    Cikis = namedButton(this, QStringLiteral("Cikis"), QStringLiteral("Çıkış"));
    Cikis->setToolTip(QStringLiteral("Kısayol : F12"));
    connect(Kaydet, &QPushButton::clicked, this, &ChequeEntryWindow::KaydetClick);
    connect(YeniKayit, &QPushButton::clicked, this, &ChequeEntryWindow::YeniKayitClick);
    connect(KASAYAISLE, &QPushButton::clicked, this, &ChequeEntryWindow::KASAYAISLEClick);
    connect(Cikis, &QPushButton::clicked, this, &QDialog::reject);
    connect(statePicker, &QPushButton::clicked, this, &ChequeEntryWindow::pickState);
    // The keys call the same handlers as the buttons but do not look at the button's condition.
    // That is why KASAYAISLEClick tests for itself whether its button is visible and enabled.
    shortcut(this, QKeySequence(Qt::Key_F2), [this] { KaydetClick(); });
    shortcut(this, QKeySequence(Qt::Key_F5), [this] { YeniKayitClick(); });
    shortcut(this, QKeySequence(Qt::Key_F9), [this] { KASAYAISLEClick(); });
    // These helpers are not kept in members. The click handlers find the last one again through
    // TypedWork::of.
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    new WindowDrag(this, {this});
    new TypedWork(this);
}

// The last call of a derived constructor: the focus chain needs the registered fields, and the
// width is taken from a layout that must already hold the rows.
void ChequeEntryWindow::finish(QGridLayout *grid)
{
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttonRow({Kaydet, YeniKayit, KASAYAISLE, Cikis}));
    fields.chainFocus();
    // Only the width is fixed. The height stays free because the customer window shows and hides
    // panels as the state changes.
    setFixedWidth(sizeHint().width());
}

// cKD and mrid must be set before the window is shown, since the record is loaded here. The
// currencies are filled before setMode, because chooseCurrency looks for the stored name among the
// items. The suggestion lists come first too, so that the record's own texts are written last.
void ChequeEntryWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QStringList names = cheques::currencyNames();
    paramt->clear();
    paramt->addItems(names);
    fillLists();
    setMode();
    dueDate->setFocus();
    dueDate->selectAll();
}

void ChequeEntryWindow::setMode()
{
    const bool editing = cKD != NEW__;
    setWindowTitle(captionText() + (editing ? QStringLiteral(" [KAYIT GÜNCELLEME]") : QStringLiteral(" [YENİ KAYIT]")));
    KASAYAISLE->setVisible(editing);
    // A new cheque skips the read altogether. A read that fails ends in the same place: empty
    // fields, the first currency and the book's open state.
    if (!editing || !loadRecord()) {
        clearRecord();
        paramt->setCurrentIndex(0);
        state->setText(cheques::book(m_kind).openState);
    }
    // posted() is asked only now, after the record was loaded or cleared; earlier it would answer
    // for the previous cheque.
    KASAYAISLE->setEnabled(editing && !posted());
    // Comes after the state text is set, as the customer window chooses its panels by that text.
    afterStateChange();
}

// Assigning a fresh record also resets what has no control on the form, such as the cash row's id
// and the posted flag. Otherwise saveAs, which starts from rc, would carry them into the next new
// cheque.
template <class Record> void ChequeEntryWindow::clearAs(Record &rc)
{
    rc = Record();
    fields.show(rc);
}

// Rounding is applied to a copy made for display, so rc keeps the amount as it was read. The
// currency is not among the registered fields and is chosen separately. On a failed read the form
// is left untouched for setMode to clear.
template <class Record> bool ChequeEntryWindow::loadAs(Record &rc, bool (*read)(qint32, Record &))
{
    if (!read(mrid, rc))
        return false;
    Record shown = rc;
    shown.CEK_TUTARI = cheques::roundForEdit(shown.CEK_TUTARI);
    fields.show(shown);
    chooseCurrency(rc.PARATURU);
    return true;
}

// The copy starts from rc to keep values without a control, then takes the form's values over it.
// rc is replaced only after a successful save, so a refused one leaves the last stored state in
// place.
template <class Record> bool ChequeEntryWindow::saveAs(Record &rc)
{
    Record c = rc;
    fields.read(c);
    c.PARATURU = paramt->currentText();
    c.OTO_SN = mrid;
    if (cheques::saveCheque(c, cKD) != cheques::SaveResult::Saved)
        return false;
    // The id is taken back from the saved record: a new cheque starts with mrid at -1, and a later
    // posting or second save needs the number of its row.
    mrid = c.OTO_SN;
    rc = c;
    return true;
}

// The names are passed in the order of the box, so the index that comes back can be used for the
// box directly.
void ChequeEntryWindow::chooseCurrency(const QString &stored)
{
    QStringList items;
    for (int i = 0; i < paramt->count(); ++i)
        items << paramt->itemText(i);
    paramt->setCurrentIndex(cheques::currencyIndex(items, stored));
}

// Returning true swallows the key: the "*" opens the day question without being typed into the
// date, and F1 goes no further. Other keys reach the control as usual. The filter sees only the
// controls it was installed on, so a new F1 box needs both installEventFilter and an entry in
// bankField.
bool ChequeEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Comparing the text instead of the key code accepts "*" from any layout and from the
        // number pad.
        if (watched == dueDate && key->text() == QLatin1String("*")) {
            dueShortcut(QStringLiteral("X Gün Sonra"));
            return true;
        }
        if (key->key() == Qt::Key_F1 && watched == state) {
            pickState();
            return true;
        }
        if (key->key() == Qt::Key_F1 && bankField(watched)) {
            pickBank();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ChequeEntryWindow::dueShortcut(const QString &caption)
{
    // Two months is worked out here, the other captions by the date box. addMonths stays within
    // the target month: from 31 December it gives 28 or 29 February, not a day in March.
    if (caption == kTwoMonths)
        dueDate->setDate(Clock::today().addMonths(2));
    else
        dueDate->runShortcut(caption);
    // The focus moves on in any case, also when a question for the number of days was left without
    // a new date.
    amount->setFocus();
}

// The first callback prepares the picker for the right book, the second copies the choice out.
// chosen is a local captured by reference, which holds only because runModal finishes before this
// method goes on.
void ChequeEntryWindow::pickState()
{
    QString chosen;
    WindowRegistry::instance().runModal(
        keys::Tfirma_cek_turleri,
        [this](contracts::Tfirma_cek_turleri &c) {
            c.fct = m_kind == Kind::Firm;
            c.srecx = QStringLiteral("s");
        },
        [&chosen](contracts::Tfirma_cek_turleri &c, int) { chosen = c.srecx; });
    // An empty answer means nothing was chosen and keeps the current state; clearing it would
    // leave the cheque without one.
    if (!chosen.isEmpty())
        state->setText(chosen);
    afterStateChange();
}

void ChequeEntryWindow::KaydetClick()
{
    // Typed values are checked first, so a save cannot take a half-entered date or amount. When
    // either step refuses, the window stays open and the typed work stays marked as unsaved.
    if (!acceptTypedValues(this) || !saveRecord())
        return;
    TypedWork::of(this)->clear();
    // Saving an existing cheque ends here with the window still open; the question below is for
    // new cheques only.
    if (cKD != NEW__)
        return;
    // The row exists now, so the mode changes before the question is asked. Yes sets it back to
    // NEW__ in YeniKayitClick, No closes the window with EDIT__ and the new id in mrid.
    cKD = EDIT__;
    if (prompt::messageBox(QStringLiteral("Bilgi"),
                           QStringLiteral("\r\nKayıt işlemi TAMAMLANDI.\r\n\r\nYeni ÇEK KAYDI oluşturulsun mu?"),
                           prompt::Icon::Question, prompt::Yes | prompt::No, prompt::Yes)
        == prompt::Yes)
        YeniKayitClick();
    else
        accept();
}

// Mode and id are set before setMode, which decides by them between loading and clearing. The
// typed work is cleared last, so that refilling the form is not taken for user input.
void ChequeEntryWindow::YeniKayitClick()
{
    cKD = NEW__;
    mrid = -1;
    setMode();
    dueDate->setFocus();
    TypedWork::of(this)->clear();
}

void ChequeEntryWindow::KASAYAISLEClick()
{
    // F9 arrives here even while the button is hidden for a new cheque or disabled for a posted
    // one; without this test it could post a cheque that has no row yet, or post one twice.
    if (!KASAYAISLE->isVisible() || !KASAYAISLE->isEnabled() || !acceptTypedValues(this))
        return;
    // The values come from the form and not from the loaded record, so changes not yet saved take
    // part in the posting. An amount without a value becomes a zero Money.
    cheques::StateChange change{.kind = m_kind,
                                .origin = cheques::Origin::Entry,
                                .id = mrid,
                                .post = true,
                                .state = state->text(),
                                .drm = posted(),
                                .currency = paramt->currentText(),
                                .amount = amount->amount().value_or(Money()),
                                .amountText = amount->text(),
                                .due = dueDate->date(),
                                .party = partyText(),
                                .chequeNo = chequeNumberText()};
    // The logic library has no widgets, so the cash dialog is handed in as a function.
    const cheques::ChangeOutcome out = cheques::changeState(change, runCashDialog);
    // Looked at before the result: without a currency the user is taken to that box, whatever
    // changeState answered.
    if (change.currency.isEmpty()) {
        paramt->setFocus();
        return;
    }
    if (out.result != cheques::ChangeResult::Posted)
        return;
    // The new state goes to the form and to the record. Without postedAs a later save would start
    // from the old record and write back a cheque that is not marked as posted. The disabled
    // button then prevents a second posting.
    state->setText(out.state);
    postedAs(out.state, out.cashId);
    KASAYAISLE->setEnabled(false);
}

// --- the firm window ------------------------------------------------------

Tfirmacekgirisi::Tfirmacekgirisi(QWidget *parent) : ChequeEntryWindow(Kind::Firm, parent)
{
    setObjectName(QStringLiteral("firmacekgirisi"));
    DBEdit3 = lineEdit(this, QStringLiteral("BANKA_ADI"));
    DBEdit4 = lineEdit(this, QStringLiteral("BANKA_SUBESI"));
    DBEdit5 = lineEdit(this, QStringLiteral("HESAP_NUMARASI"));
    bankButton = namedButton(this, QStringLiteral("BankaSec"), QStringLiteral("..."));
    bankButton->setToolTip(QStringLiteral("Banka Seç [F1]"));
    bankButton->setFocusPolicy(Qt::NoFocus);
    DBEdit6 = lineEdit(this, QStringLiteral("CEK_NUMARASI"));
    DBEdit7 = freeList(this, QStringLiteral("CEKI_ALAN"));
    // These three boxes must be the ones bankField names, otherwise F1 would be seen but not
    // answered.
    for (QWidget *w : {static_cast<QWidget *>(DBEdit3), static_cast<QWidget *>(DBEdit4), static_cast<QWidget *>(DBEdit5)})
        w->installEventFilter(this);
    connect(bankButton, &QPushButton::clicked, this, &Tfirmacekgirisi::pickBank);

    // The names are the record's, and they differ by book: the shared state box is CEK_DURUMU here
    // and CEK_DURUM in the customer window. The currency is left out on purpose of this list, as
    // loadAs and saveAs handle it.
    fields.add(QStringLiteral("VADE_TARIHI"), dueDate);
    fields.add(QStringLiteral("CEK_TUTARI"), amount);
    fields.add(QStringLiteral("BANKA_ADI"), DBEdit3, 40);
    fields.add(QStringLiteral("BANKA_SUBESI"), DBEdit4, 40);
    fields.add(QStringLiteral("HESAP_NUMARASI"), DBEdit5, 20);
    fields.add(QStringLiteral("CEK_NUMARASI"), DBEdit6, 30);
    fields.add(QStringLiteral("CEKI_ALAN"), DBEdit7, 40);
    fields.add(QStringLiteral("CEK_DURUMU"), state, 15);
    fields.add(QStringLiteral("ACIKLAMA"), DBMemo1, 200);

    auto *grid = new QGridLayout;
    addRow(grid, label("VADE TARİHİ"), {dueDate, dueMenuButton});
    addRow(grid, label("ÇEK TUTARI"), {amount, paramt});
    auto *bankGroup = new QGroupBox(QStringLiteral("FİRMA BANKA BİLGİLERİ"), this);
    auto *bankGrid = new QGridLayout(bankGroup);
    bankGrid->addWidget(new QLabel(QStringLiteral("BANKA ADI")), 0, 0);
    bankGrid->addWidget(DBEdit3, 0, 1);
    bankGrid->addWidget(new QLabel(QStringLiteral("BANKA ŞUBESİ")), 1, 0);
    bankGrid->addWidget(DBEdit4, 1, 1);
    bankGrid->addWidget(new QLabel(QStringLiteral("HESAP NUMARASI")), 2, 0);
    bankGrid->addWidget(DBEdit5, 2, 1);
    bankGrid->addWidget(bankButton, 2, 2);
    // The group takes both columns, caption and controls, at the next free row.
    grid->addWidget(bankGroup, grid->rowCount(), 0, 1, 2);
    addRow(grid, label("ÇEK NUMARASI"), {DBEdit6});
    addRow(grid, label("ÇEKİ ALAN"), {DBEdit7});
    addRow(grid, label("ÇEK DURUMU [F1]"), {state, statePicker});
    addRow(grid, label("AÇIKLAMA"), {DBMemo1});
    finish(grid);
}

// A template cannot be virtual, so each window forwards to the shared one with its own record type
// and read function.
void Tfirmacekgirisi::clearRecord() { clearAs(rcData); }
bool Tfirmacekgirisi::loadRecord() { return loadAs(rcData, GetFirmaCekFields); }
bool Tfirmacekgirisi::saveRecord() { return saveAs(rcData); }

void Tfirmacekgirisi::fillLists()
{
    // The suggestions are the payees already stored in the firm book; one typed now appears after
    // it was saved and the window is shown again.
    refill(DBEdit7, cheques::distinctTexts(Kind::Firm, QStringLiteral("CEKI_ALAN")));
}

// For a firm cheque the other party of the cash posting is the payee.
QString Tfirmacekgirisi::partyText() const { return DBEdit7->currentText(); }
QString Tfirmacekgirisi::chequeNumberText() const { return DBEdit6->text(); }

// Brings the record in step with what the posting stored: state, cash row and flag together, since
// saveAs writes them back from here.
void Tfirmacekgirisi::postedAs(const QString &s, qint32 cashId)
{
    rcData.CEK_DURUMU = s;
    rcData.MODUL_ID = cashId;
    rcData.DRM = true;
}

bool Tfirmacekgirisi::bankField(QObject *watched) const
{
    return watched == DBEdit3 || watched == DBEdit4 || watched == DBEdit5;
}

// The picker's fields are copied inside the callback, as its contract object is reached only
// there. Bank, branch and account are taken together, so the form does not mix the details of two
// accounts.
void Tfirmacekgirisi::pickBank()
{
    contracts::Tbanka_tanimlari picked;
    WindowRegistry::instance().runModal(
        keys::Tbanka_tanimlari, [](contracts::Tbanka_tanimlari &c) { c.srecx = QStringLiteral("s"); },
        [&picked](contracts::Tbanka_tanimlari &c, int) {
            picked.srecx = c.srecx;
            picked.srecx_sube = c.srecx_sube;
            picked.srecx_no = c.srecx_no;
        });
    // Without a bank name nothing was picked, and the boxes keep what was typed.
    if (picked.srecx.isEmpty())
        return;
    DBEdit3->setText(picked.srecx);
    DBEdit4->setText(picked.srecx_sube);
    DBEdit5->setText(picked.srecx_no);
    // The three bank boxes are filled, so entry goes on at the cheque number.
    DBEdit6->setFocus();
}

// --- the customer window --------------------------------------------------

Tmustericekgirisi::Tmustericekgirisi(QWidget *parent) : ChequeEntryWindow(Kind::Customer, parent)
{
    setObjectName(QStringLiteral("mustericekgirisi"));
    DBCheckBox1 = new QCheckBox(QStringLiteral("ÇEK &CİROLU >>"), this);
    DBCheckBox1->setObjectName(QStringLiteral("CEK_CIROLU"));
    // Label and box sit in one widget, so that hiding it removes both at once. The collection and
    // endorsement panels below are built the same way.
    endorserRow = new QWidget(this);
    DBEdit1 = freeList(endorserRow, QStringLiteral("CIRO_EDEN"));
    auto *endorserLine = new QHBoxLayout(endorserRow);
    endorserLine->setContentsMargins(0, 0, 0, 0);
    endorserLine->addWidget(new QLabel(QStringLiteral("> CİRO EDEN >")));
    endorserLine->addWidget(DBEdit1, 1);
    DBEdit4 = lineEdit(this, QStringLiteral("CEK_NUMARASI"));
    collectionPanel = new QWidget(this);
    DBEdit10 = lineEdit(collectionPanel, QStringLiteral("TAHSIL_BANKA"));
    DBEdit11 = lineEdit(collectionPanel, QStringLiteral("TAHSIL_SUBE"));
    auto *collection = new QGridLayout(collectionPanel);
    collection->setContentsMargins(0, 0, 0, 0);
    collection->addWidget(new QLabel(QStringLiteral("BANKA ADI")), 0, 0);
    collection->addWidget(DBEdit10, 0, 1);
    collection->addWidget(new QLabel(QStringLiteral("ŞUBE ADI")), 1, 0);
    collection->addWidget(DBEdit11, 1, 1);
    endorsementPanel = new QWidget(this);
    DBEdit12 = freeList(endorsementPanel, QStringLiteral("KIME_CIRO"));
    auto *endorsement = new QHBoxLayout(endorsementPanel);
    endorsement->setContentsMargins(0, 0, 0, 0);
    endorsement->addWidget(new QLabel(QStringLiteral("KİME CİRO EDİLDİ")));
    endorsement->addWidget(DBEdit12, 1);
    holderButton = namedButton(this, QStringLiteral("HesapSahibi"), QStringLiteral("HESAP SAHİBİ [F1]"));
    holderButton->setFocusPolicy(Qt::NoFocus);
    DBEdit5 = lineEdit(this, QStringLiteral("HESAPSAHIBI"));
    DBEdit6 = lineEdit(this, QStringLiteral("BANKASI"));
    DBEdit7 = lineEdit(this, QStringLiteral("SUBESI"));
    DBEdit8 = lineEdit(this, QStringLiteral("HESAPNO"));
    DBEdit13 = freeList(this, QStringLiteral("KESIDECI"));
    drawerNote = namedButton(this, QStringLiteral("KesideciNot"), QStringLiteral("KEŞİDECİ *"));
    drawerNote->setFlat(true);
    drawerNote->setFocusPolicy(Qt::NoFocus);
    DBEdit14 = lineEdit(this, QStringLiteral("CEK_TAKIP_NO"));
    // F1 in any of these four boxes opens the holder picker; bankField has to list the same four.
    for (QWidget *w : {DBEdit5, DBEdit6, DBEdit7, DBEdit8})
        w->installEventFilter(this);
    connect(holderButton, &QPushButton::clicked, this, &Tmustericekgirisi::pickBank);
    // toggled also fires when a loaded record changes the tick, and then takes the focus.
    // showEvent and YeniKayitClick therefore set the focus to the due date after setMode. It does
    // not fire when the tick stays the same, which is why setPanels sets the row's visibility
    // again.
    connect(DBCheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        endorserRow->setVisible(on);
        if (on)
            DBEdit1->setFocus();
    });
    connect(drawerNote, &QPushButton::clicked, this, [] {
        prompt::messageBox(QStringLiteral("Bilgi"),
                           QStringLiteral("\r\nKeşideci: Çek veya poliçeyi, düzenleyerek ve imza ederek, \r\nmuhataba ya "
                                          "da lehdara yapılacak ödeme için, ödeme emri veren gerçek ya da tüzel kişi."),
                           prompt::Icon::Information);
    });

    // The boxes in hidden panels are registered as well, so their texts are loaded and saved even
    // when the state does not show them.
    fields.add(QStringLiteral("CEK_CIROLU"), DBCheckBox1);
    fields.add(QStringLiteral("CIRO_EDEN"), DBEdit1, 40);
    fields.add(QStringLiteral("VADE_TARIHI"), dueDate);
    fields.add(QStringLiteral("CEK_TUTARI"), amount);
    fields.add(QStringLiteral("CEK_NUMARASI"), DBEdit4, 20);
    fields.add(QStringLiteral("CEK_DURUM"), state, 20);
    fields.add(QStringLiteral("TAHSIL_BANKA"), DBEdit10, 30);
    fields.add(QStringLiteral("TAHSIL_SUBE"), DBEdit11, 30);
    fields.add(QStringLiteral("KIME_CIRO"), DBEdit12, 40);
    fields.add(QStringLiteral("HESAPSAHIBI"), DBEdit5, 40);
    fields.add(QStringLiteral("BANKASI"), DBEdit6, 30);
    fields.add(QStringLiteral("SUBESI"), DBEdit7, 30);
    fields.add(QStringLiteral("HESAPNO"), DBEdit8, 30);
    fields.add(QStringLiteral("KESIDECI"), DBEdit13, 40);
    fields.add(QStringLiteral("CEK_TAKIP_NO"), DBEdit14, 15);
    fields.add(QStringLiteral("ACIKLAMA"), DBMemo1, 200);

    auto *grid = new QGridLayout;
    // The tick box takes the place of the row's caption and stays visible while the endorser box
    // beside it comes and goes.
    addRow(grid, DBCheckBox1, {endorserRow});
    addRow(grid, label("VADE TARİHİ"), {dueDate, dueMenuButton});
    addRow(grid, label("ÇEK TUTARI"), {amount, paramt});
    addRow(grid, label("ÇEK NUMARASI"), {DBEdit4});
    addRow(grid, label("ÇEK DURUMU [F1]"), {state, statePicker});
    // Both panels share one row without a caption; the state can match only one of them, so they
    // do not appear side by side.
    addRow(grid, nullptr, {collectionPanel, endorsementPanel});
    auto *bankGroup = new QGroupBox(QStringLiteral(" BANKA BİLGİLERİ "), this);
    auto *bankGrid = new QGridLayout(bankGroup);
    bankGrid->addWidget(holderButton, 0, 0);
    bankGrid->addWidget(DBEdit5, 0, 1);
    bankGrid->addWidget(new QLabel(QStringLiteral("BANKA ADI")), 1, 0);
    bankGrid->addWidget(DBEdit6, 1, 1);
    bankGrid->addWidget(new QLabel(QStringLiteral("ŞUBE ADI")), 2, 0);
    bankGrid->addWidget(DBEdit7, 2, 1);
    bankGrid->addWidget(new QLabel(QStringLiteral("HESAP NUMARASI")), 3, 0);
    bankGrid->addWidget(DBEdit8, 3, 1);
    grid->addWidget(bankGroup, grid->rowCount(), 0, 1, 2);
    addRow(grid, drawerNote, {DBEdit13});
    addRow(grid, label("ÇEK TAKİP NO"), {DBEdit14});
    addRow(grid, label("AÇIKLAMA"), {DBMemo1});
    finish(grid);
}

// Visibility follows the state text and the tick box on each call; the focus moves only when asked
// for and when the window is on screen.
void Tmustericekgirisi::setPanels(bool focus)
{
    const QString s = state->text();
    collectionPanel->setVisible(s == cheques::kAtBank);
    endorsementPanel->setVisible(s == cheques::kEndorsed);
    endorserRow->setVisible(DBCheckBox1->isChecked());
    // A child of a hidden window reports itself as not visible, so the tests below would give
    // wrong answers before the window is shown.
    if (!focus || !isVisible())
        return;
    // The box the new state asks for comes first.
    if (endorsementPanel->isVisible())
        DBEdit12->setFocus();
    else if (collectionPanel->isVisible())
        DBEdit10->setFocus();
    else if (DBCheckBox1->isChecked())
        DBEdit1->setFocus();
}

// The same forwarding as in the firm window, with the customer record and its read function.
void Tmustericekgirisi::clearRecord() { clearAs(rcData); }
bool Tmustericekgirisi::loadRecord() { return loadAs(rcData, GetMusteriCekFields); }
bool Tmustericekgirisi::saveRecord() { return saveAs(rcData); }

// Each list draws on its own column, so an endorser is not offered as a drawer unless already
// stored as one.
void Tmustericekgirisi::fillLists()
{
    refill(DBEdit1, cheques::distinctTexts(Kind::Customer, QStringLiteral("CIRO_EDEN")));
    refill(DBEdit12, cheques::distinctTexts(Kind::Customer, QStringLiteral("KIME_CIRO")));
    refill(DBEdit13, cheques::distinctTexts(Kind::Customer, QStringLiteral("KESIDECI")));
}

// For a customer cheque the party of the cash posting is the account holder, not the endorser or
// the drawer.
QString Tmustericekgirisi::partyText() const { return DBEdit5->text(); }
QString Tmustericekgirisi::chequeNumberText() const { return DBEdit4->text(); }

// The same step as in the firm window, but the state field of this record is CEK_DURUM.
void Tmustericekgirisi::postedAs(const QString &s, qint32 cashId)
{
    rcData.CEK_DURUM = s;
    rcData.MODUL_ID = cashId;
    rcData.DRM = true;
}

// The collecting bank's boxes are not included: F1 picks the holder's account, which has nothing
// to do with where the cheque is collected.
bool Tmustericekgirisi::bankField(QObject *watched) const
{
    return watched == DBEdit5 || watched == DBEdit6 || watched == DBEdit7 || watched == DBEdit8;
}

// One choice fills the holder and the account's bank, branch and number, replacing all four boxes
// together.
void Tmustericekgirisi::pickBank()
{
    contracts::Tmusteritanimi picked;
    WindowRegistry::instance().runModal(
        keys::Tmusteritanimi, [](contracts::Tmusteritanimi &c) { c.srecx = QStringLiteral("s"); },
        [&picked](contracts::Tmusteritanimi &c, int) {
            picked.srecx = c.srecx;
            picked.srecx_banka = c.srecx_banka;
            picked.srecx_sube = c.srecx_sube;
            picked.srecx_no = c.srecx_no;
        });
    // An empty holder name counts as no choice and leaves the boxes as they were.
    if (picked.srecx.isEmpty())
        return;
    DBEdit5->setText(picked.srecx);
    DBEdit6->setText(picked.srecx_banka);
    DBEdit7->setText(picked.srecx_sube);
    DBEdit8->setText(picked.srecx_no);
    // The drawer is the next box to fill, since the four before it were just set.
    DBEdit13->setFocus();
}
