// The collection window; see frm_cari_tahsilat_tediye.h.
#include "accounts/ui/frm_cari_tahsilat_tediye.h"

#include "accounts/account_receipts.h"
#include "accounts/ui/movement_pickers.h"
#include "core/currency_format.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/style_width.h"
#include "core/ui/typed_box.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/datetime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Takes the payment of one instalment and hands it to the collection logic, optionally followed by
// a receipt. The caller sets _TAKSREF before showing the window; each show runs load, which reads
// that instalment and resets every field left from the previous use. The payment kind and cheque
// state handlers then decide which bank and endorsement controls are visible, and TamamClick
// gathers the fields into one payment. The caller learns the result from _drm, which is cleared at
// load and set after a successful save. The four check boxes are stored as options when the window
// closes through done.
template <class T>
T *named(T *widget, const char *name)
{
    // The widget itself is handed back, so creating, naming and storing it stay one expression.
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLineEdit *textBox(const char *name, int width)
{
    auto *box = named(new QLineEdit, name);
    box->setMaxLength(width);
    return box;
}

// A label whose click runs an action.
class ClickLabel : public QLabel {
public:
    // Empty until it is assigned, and calling an empty std::function throws, so the press handler
    // tests it first.
    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        QLabel::mousePressEvent(event);
        if (clicked)
            clicked();
    }
};

} // namespace

Tcari_tahsilat_tediye::Tcari_tahsilat_tediye(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cari_tahsilat_tediye"));
    setWindowTitle(QStringLiteral("Tahsilat / Tediye Formu"));
    Label3 = named(new QLabel, "Label3");
    Label4 = named(new QLabel, "Label4");
    Label30 = named(new QLabel, "Label30");
    Label25 = named(new QLabel, "Label25");
    auto *description = new ClickLabel;
    Label26 = named(static_cast<QLabel *>(description), "Label26");
    Label24 = textBox("Label24", 20);
    odeme_tarihi = named(new DateBox(requiredDate(QStringLiteral("Ödeme Tarihi"))), "odeme_tarihi");
    odenecek_tutar = named(new AmountBox(AmountRule{.caption = QStringLiteral("Ödenecek Tutar"), .decimals = 2}),
                           "odenecek_tutar");
    // The amount due is for display: read-only, and without focus so that Tab and clicks pass it
    // by.
    odenecek_tutar->setReadOnly(true);
    odenecek_tutar->setFocusPolicy(Qt::NoFocus);
    odenen_tutar = named(new AmountBox(AmountRule{.caption = QStringLiteral("Ödenen Tutar"), .decimals = 2,
                                                  .emptyAllowed = false, .calculator = true}),
                         "odenen_tutar");
    drp_pt = named(new QComboBox, "drp_pt");
    // The item data is the currency number and the index is one less, so currency 2 sits at index
    // 1; load relies on this. The box stays disabled because the currency follows the instalment.
    for (int pt = 1; pt <= 3; ++pt)
        drp_pt->addItem(GetParaTuruAdi(qint16(pt)), pt);
    drp_pt->setEnabled(false);
    drp_OdemeTuru = named(new QComboBox, "drp_OdemeTuru");
    // The item data is the kind number handed to the save. kindChanged compares it with 14, so a
    // new item with another number gets the bank panel as well.
    drp_OdemeTuru->addItem(QStringLiteral("NAKİT"), 14);
    drp_OdemeTuru->addItem(QStringLiteral("KREDİ KARTI"), 11);
    drp_OdemeTuru->addItem(QStringLiteral("HAVALE"), 8);
    odeme_aciklama = textBox("odeme_aciklama", 50);
    drp_cek_durumu = named(new QComboBox, "drp_cek_durumu");
    drp_cek_durumu->addItems(collection::chequeStates());
    txtciro = named(new QLineEdit, "txtciro");
    txtciro->setReadOnly(true);
    btnCiro = named(new QPushButton(QStringLiteral("...")), "btnCiro");
    btnCiro->setToolTip(QStringLiteral("Kime ciro edildi?"));
    _BANKA = textBox("_BANKA", 30);
    _SUBE = textBox("_SUBE", 30);
    _HESAP_NO = textBox("_HESAP_NO", 30);
    _HESAP_SAHIBI = textBox("_HESAP_SAHIBI", 75);
    chkYazdir = named(new QCheckBox(QStringLiteral("Kayıt sonrası makbuz hazırla")), "chkYazdir");
    chkKapan = named(new QCheckBox(QStringLiteral("Yazdırma sonrası, otomatik kapan")), "chkKapan");
    chkKalaniSonrakineEkle =
        named(new QCheckBox(QStringLiteral("Kalan tutarı bir sonraki taksit'e ekle")), "chkKalaniSonrakineEkle");
    chkKalaniSonrakineEkle2 = named(
        new QCheckBox(QStringLiteral("Tek bir taksit kalmış ise, tarihi bir sonraki ay'a dönüştür")),
        "chkKalaniSonrakineEkle2");
    Tamam = named(new QPushButton(QStringLiteral("Tamam")), "Tamam");
    Tamam->setToolTip(QStringLiteral("F2"));
    Vazgec = named(new QPushButton(QStringLiteral("Vazgeç")), "Vazgec");
    Vazgec->setToolTip(QStringLiteral("F12:Vazgeç"));
    // QDialog would let Enter press an auto-default button; here Enter is given to WindowKeys for
    // moving to the next control.
    for (QPushButton *b : {Tamam, Vazgec, btnCiro})
        b->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Cari Numarası"), Label3);
    form->addRow(QStringLiteral("Ticari Unvan"), Label4);
    form->addRow(QStringLiteral("Yetkili Adı Soyadı"), Label30);
    form->addRow(QStringLiteral("Vadeli Kayıt Tarihi"), Label25);
    form->addRow(QStringLiteral("Kayıt Açıklama"), Label26);
    auto *documentButton = named(new QPushButton(QStringLiteral("&Evrak No *")), "btnEvrakNo");
    documentButton->setAutoDefault(false);
    documentButton->setFocusPolicy(Qt::NoFocus);
    form->addRow(documentButton, Label24);
    form->addRow(QStringLiteral("Ödeme Tarihi"), odeme_tarihi);
    form->addRow(QStringLiteral("Ödenecek Tutar"), odenecek_tutar);
    auto *paid = new QHBoxLayout;
    paid->addWidget(odenen_tutar, 1);
    paid->addWidget(drp_pt);
    form->addRow(QStringLiteral("Ödenen Tutar"), paid);
    auto *kindButton = named(new QPushButton(QStringLiteral("Ödeme Şekli *")), "btnOdemeSekli");
    kindButton->setAutoDefault(false);
    kindButton->setFocusPolicy(Qt::NoFocus);
    form->addRow(kindButton, drp_OdemeTuru);
    form->addRow(QStringLiteral("Ödeme Açıklama"), odeme_aciklama);
    auto *cheque = new QHBoxLayout;
    cheque->addWidget(drp_cek_durumu);
    cheque->addWidget(txtciro, 1);
    cheque->addWidget(btnCiro);
    auto *chequeLabel = new QLabel(QStringLiteral("Müşteri Çek Durumu"));
    form->addRow(chequeLabel, cheque);

    pnl_Banka = named(new QWidget, "pnl_Banka");
    auto *bankForm = new QFormLayout(pnl_Banka);
    bankForm->addRow(new QLabel(QStringLiteral("Banka Detayları :")));
    bankForm->addRow(QStringLiteral("Banka"), _BANKA);
    bankForm->addRow(QStringLiteral("Şube"), _SUBE);
    bankForm->addRow(QStringLiteral("Hesap No"), _HESAP_NO);
    bankForm->addRow(QStringLiteral("Hesap Sahibi"), _HESAP_SAHIBI);
    auto *bankChoose = named(new QPushButton(QStringLiteral("&Banka Seç")), "btnBankaSec");
    auto *bankOk = named(new QPushButton(QStringLiteral("T&amam")), "btnBankaTamam");
    auto *bankButtons = new QHBoxLayout;
    bankButtons->addStretch();
    bankButtons->addWidget(bankChoose);
    bankButtons->addWidget(bankOk);
    bankForm->addRow(bankButtons);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Tamam);
    buttons->addWidget(Vazgec);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(pnl_Banka);
    for (QCheckBox *c : {chkYazdir, chkKapan, chkKalaniSonrakineEkle, chkKalaniSonrakineEkle2})
        layout->addWidget(c);
    layout->addLayout(buttons);

    // Each pair links one field to the following one, so seven widgets give six links. It runs
    // after the layouts are installed, because setTabOrder needs widgets that already belong to
    // the same window.
    const QList<QWidget *> order{Label24, odeme_tarihi, odenen_tutar, drp_OdemeTuru, odeme_aciklama,
                                 drp_cek_durumu, Tamam};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Clicking the instalment's description copies it into the payment description. The handler is
    // set through the local pointer, since Label26 is a plain QLabel pointer without this member.
    description->clicked = [this] { odeme_aciklama->setText(Label26->text()); };
    connect(documentButton, &QPushButton::clicked, this, &Tcari_tahsilat_tediye::documentShortcut);
    connect(kindButton, &QPushButton::clicked, this, &Tcari_tahsilat_tediye::kindChanged);
    connect(drp_OdemeTuru, &QComboBox::activated, this, &Tcari_tahsilat_tediye::kindChanged);
    connect(drp_cek_durumu, &QComboBox::activated, this, &Tcari_tahsilat_tediye::chequeStateChanged);
    connect(btnCiro, &QPushButton::clicked, this, &Tcari_tahsilat_tediye::chooseEndorsee);
    connect(bankChoose, &QPushButton::clicked, this, &Tcari_tahsilat_tediye::chooseBank);
    // Closing the panel keeps the typed bank details; TamamClick reads them from the hidden boxes.
    connect(bankOk, &QPushButton::clicked, this, [this] {
        pnl_Banka->hide();
        odeme_aciklama->setFocus();
    });
    // The month option depends on carrying the rest over, so clearing the first box also clears
    // and disables the second.
    connect(chkKalaniSonrakineEkle, &QCheckBox::toggled, this, [this](bool on) {
        chkKalaniSonrakineEkle2->setEnabled(on);
        if (!on)
            chkKalaniSonrakineEkle2->setChecked(false);
    });
    connect(Tamam, &QPushButton::clicked, this, &Tcari_tahsilat_tediye::TamamClick);
    // reject is virtual, so this connection reaches the class's own override and its TypedWork
    // handling.
    connect(Vazgec, &QPushButton::clicked, this, &QDialog::reject);
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, &Tcari_tahsilat_tediye::TamamClick);
    new WindowKeys(this, F12Key::Rejects, EnterKey::NextControl);
    new TypedWork(this);
    // The row's caption label is held nowhere else, so this list is what lets load hide and show
    // the whole cheque row.
    m_chequeControls = {chequeLabel, drp_cek_durumu, txtciro, btnCiro};
    new WindowDrag(this, {this, Label3, Label4, Label30, Label25});
    ApplyStyleWidth(this);
}

void Tcari_tahsilat_tediye::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    load();
}

// Refills the window for _TAKSREF. Defaults come first and the instalment's values after them,
// because the cheque branches overwrite some of the defaults, such as the description.
void Tcari_tahsilat_tediye::load()
{
    const account_receipts::CollectionOptions o = account_receipts::readCollectionOptions();
    chkYazdir->setChecked(o.receiptAfterSave);
    chkKapan->setChecked(o.closeAfterPrint);
    chkKalaniSonrakineEkle->setChecked(o.carryRest);
    // Set explicitly, because toggled is not emitted when the first box already had this state.
    // With carryRest false and carryMonth true the second box ends disabled and unchecked.
    chkKalaniSonrakineEkle2->setEnabled(o.carryRest);
    chkKalaniSonrakineEkle2->setChecked(o.carryRest && o.carryMonth);
    pnl_Banka->hide();
    for (QLineEdit *e : {_BANKA, _SUBE, _HESAP_NO, _HESAP_SAHIBI})
        e->clear();
    // The window is kept between uses, so a true left from the last save would be read as a new
    // one.
    _drm = false;
    odeme_tarihi->setDate(Clock::today());
    odeme_tarihi->setEnabled(!settings().flag(u"vd_lis"));
    odeme_aciklama->setText(settings().text(u"tah_odeme_ack"));
    odenen_tutar->setReadOnly(false);
    // The cheque row starts hidden and comes back further down for kind 20 alone.
    for (QWidget *w : m_chequeControls)
        w->hide();
    txtciro->clear();
    m_endorseeId = 0;
    m_endorseeCode.clear();
    drp_OdemeTuru->setEnabled(true);
    // Index 0 is cash. Setting it from code does not emit activated, so kindChanged does not run,
    // which is why the bank panel and boxes are reset by hand above.
    drp_OdemeTuru->setCurrentIndex(0);

    // Without an instalment the button is disabled and a default Instalment fills the labels, so
    // nothing of the previous record stays on screen.
    m_instalment = collection::readInstalment(_TAKSREF);
    Tamam->setEnabled(m_instalment.has_value());
    const collection::Instalment i = m_instalment.value_or(collection::Instalment{});
    Label3->setText(i.accountCode);
    Label4->setText(i.accountTitle);
    Label30->setText(i.contact);
    Label24->setText(i.documentNo);
    Label25->setText(i.due.isValid() ? shortDate(i.due) : QStringLiteral("---"));
    Label26->setText(i.description);
    odenecek_tutar->setAmount(i.amount);
    // The paid amount is proposed as the full instalment; the user lowers it for a part payment.
    odenen_tutar->setAmount(i.amount);
    // Turns the currency number into an index and holds it within the three items: 3 gives 2, 0
    // gives -1 and is raised to 0, 4 gives 3 and is lowered to 2.
    drp_pt->setCurrentIndex(qBound(0, i.currency - 1, 2));
    // A customer cheque is settled as a whole, so its amount cannot be edited.
    if (m_instalment && i.kind == 20) {
        odenen_tutar->setReadOnly(true);
        // The endorsee box and its button are left out here; chequeStateChanged shows them for the
        // endorsed state.
        for (QWidget *w : m_chequeControls)
            if (w != txtciro && w != btnCiro)
                w->show();
        // Choosing the index from code does not emit activated, so the handler is called directly
        // to set the description and the payment kind for the first state.
        drp_cek_durumu->setCurrentIndex(0);
        chequeStateChanged();
    } else if (m_instalment && i.kind == 4) {
        odeme_aciklama->setText(QStringLiteral("Firma Çeki Ödendi"));
    }
    // With a document number present, or with the setting on, the cursor goes to the amount,
    // selected so that typing replaces it; otherwise the number is asked for first.
    if (settings().flag(u"tate_konumlan") || !Label24->text().isEmpty()) {
        odenen_tutar->setFocus();
        odenen_tutar->selectAll();
    } else {
        Label24->setFocus();
    }
    // Side 2 is a collection and any other side a payment; printReceipt makes the same choice.
    setWindowTitle(i.side == 2 ? QStringLiteral("Tahsilat Formu") : QStringLiteral("Tediye Formu"));
}

// Runs when the user picks a kind and when the caption button is pressed, which brings a closed
// bank panel back. Cash empties the bank boxes, so details typed for a card or transfer do not go
// along with a cash payment.
void Tcari_tahsilat_tediye::kindChanged()
{
    const int kind = drp_OdemeTuru->currentData().toInt();
    if (kind == 14) {
        pnl_Banka->hide();
        for (QLineEdit *e : {_BANKA, _SUBE, _HESAP_NO, _HESAP_SAHIBI})
            e->clear();
        return;
    }
    pnl_Banka->show();
    _BANKA->setFocus();
    // With this setting the bank list opens at once instead of waiting for its button.
    if (settings().flag(u"hareket_banka_sectir"))
        chooseBank();
}

// Copies the chosen bank, branch and account number; a cancelled choice leaves the boxes as they
// were. The holder is not part of the copy and keeps what it had.
void Tcari_tahsilat_tediye::chooseBank()
{
    const std::optional<pickers::FirmBank> bank = pickers::firmBank();
    if (!bank)
        return;
    _BANKA->setText(bank->bank);
    _SUBE->setText(bank->branch);
    _HESAP_NO->setText(bank->number);
    _HESAP_SAHIBI->setFocus();
    if (settings().flag(u"hareket_banka_sectir"))
        pnl_Banka->hide();
}

// Drops any endorsee first, so one chosen for an earlier state cannot stay attached to another.
// The description is replaced by the state's text, including anything typed there.
void Tcari_tahsilat_tediye::chequeStateChanged()
{
    txtciro->hide();
    btnCiro->hide();
    txtciro->clear();
    m_endorseeId = 0;
    m_endorseeCode.clear();
    drp_OdemeTuru->setEnabled(true);
    const QString state = drp_cek_durumu->currentText();
    odeme_aciklama->setText(collection::chequeStateDescription(state));
    if (state == collection::kCollected)
        return;
    // The payment kind can be chosen for a collected cheque alone; in the other states it is
    // locked, and the save is told so through kindEnabled.
    drp_OdemeTuru->setEnabled(false);
    if (state == collection::kEndorsed) {
        txtciro->show();
        btnCiro->show();
    }
}

// Nothing changes when the choice is cancelled, no instalment is loaded or the logic refuses the
// account for this instalment.
void Tcari_tahsilat_tediye::chooseEndorsee()
{
    const std::optional<pickers::AccountChoice> chosen = pickers::account();
    if (!chosen || !m_instalment || !collection::endorseeAllowed(*m_instalment, chosen->id))
        return;
    // The box shows code and title joined, as in 120#ABC; id and code are also kept apart, so the
    // save need not take the text to pieces.
    txtciro->setText(chosen->code + QLatin1Char('#') + chosen->title);
    m_endorseeId = chosen->id;
    m_endorseeCode = chosen->code;
}

// Builds the payment description from the number and the due date label. Number 12 without a valid
// due date gives "12 Numaralı ve --- Tarihli TAKSİT ÖDEMESİ"; an empty number leaves out the first
// part.
void Tcari_tahsilat_tediye::documentShortcut()
{
    const QString tail = Label25->text() + QStringLiteral(" Tarihli TAKSİT ÖDEMESİ");
    odeme_aciklama->setText(Label24->text().isEmpty() ? tail
                                                      : Label24->text() + QStringLiteral(" Numaralı ve ") + tail);
}

void Tcari_tahsilat_tediye::TamamClick()
{
    // F2 calls this method directly, past the button's disabled state, so both the instalment and
    // the button are tested again before the typed values are accepted.
    if (!m_instalment || !Tamam->isEnabled() || !acceptTypedValues(this))
        return;
    const bool cheque = m_instalment->kind == 20;
    collection::Payment p;
    p.date = odeme_tarihi->date();
    p.documentNo = Label24->text();
    p.description = odeme_aciklama->text();
    p.kind = drp_OdemeTuru->currentData().toInt();
    p.kindText = drp_OdemeTuru->currentText();
    p.kindEnabled = drp_OdemeTuru->isEnabled();
    p.bank = _BANKA->text();
    p.branch = _SUBE->text();
    p.accountNo = _HESAP_NO->text();
    p.holder = _HESAP_SAHIBI->text();
    p.amount = odenen_tutar->amount().value_or(Money());
    p.currency = drp_pt->currentData().toInt();
    p.currencyText = drp_pt->currentText();
    // The hidden combo box still has a current text, so for other kinds an empty state is sent
    // instead.
    p.chequeState = cheque ? drp_cek_durumu->currentText() : QString();
    p.endorseeId = m_endorseeId;
    p.endorseeCode = m_endorseeCode;
    p.endorseeText = txtciro->text();
    p.carryRest = chkKalaniSonrakineEkle->isChecked();
    p.carryMonth = chkKalaniSonrakineEkle2->isChecked();
    const collection::Outcome saved = collection::collect(*m_instalment, p);
    // A refusal keeps the window open with its values and _drm false. The two refusals about the
    // amount also put the cursor back on it.
    switch (saved.refusal) {
    case collection::Refusal::None: break;
    case collection::Refusal::Amount:
    case collection::Refusal::OverTotal: odenen_tutar->setFocus(); return;
    default: return;
    }
    // The receipt runs before accept, while the fields it is built from still hold the saved
    // payment.
    if (chkYazdir->isChecked())
        printReceipt(saved);
    _drm = true;
    accept();
}

// Needs a loaded instalment, which TamamClick has checked. The time comes from the save's outcome;
// the remaining values are those on screen or in the instalment.
void Tcari_tahsilat_tediye::printReceipt(const collection::Outcome &saved)
{
    const collection::Instalment &i = *m_instalment;
    const bool collecting = i.side == 2;
    account_receipts::TextValues v;
    v.accountCode = Label3->text();
    v.accountTitle = Label4->text();
    v.paymentDescription = odeme_aciklama->text();
    v.paymentKind = drp_OdemeTuru->currentText();
    v.documentNo = Label24->text();
    v.amount = odenen_tutar->amount().value_or(Money());
    v.currency = i.currency;
    v.dueDate = i.due;
    v.paymentDate = odeme_tarihi->date();
    v.paymentTime = saved.paidAt;
    const QString text = account_receipts::makbuz_metni_hazirla(
        collecting ? account_receipts::Kind::Collection : account_receipts::Kind::Payment, v);
    const bool closeAfter = chkKapan->isChecked();
    WindowRegistry::instance().runModal(keys::Ttediye_tahsilat, [&](contracts::Ttediye_tahsilat &r) {
        // The receipt window gets 1 for a collection and 2 for a payment, matching the kind chosen
        // for the text.
        r.Tag = collecting ? 1 : 2;
        r.rights = Rights_vadeli_islemler;
        r._PT = qint16(i.currency);
        r._kapan2 = closeAfter;
        r.fillPage(v.documentNo, v.amount, text);
    });
}

// Both accepting and cancelling a QDialog end here, so changed check boxes are remembered even
// when no payment was saved.
void Tcari_tahsilat_tediye::done(int result)
{
    account_receipts::writeCollectionOptions({.receiptAfterSave = chkYazdir->isChecked(),
                                              .closeAfterPrint = chkKapan->isChecked(),
                                              .carryRest = chkKalaniSonrakineEkle->isChecked(),
                                              .carryMonth = chkKalaniSonrakineEkle2->isChecked()});
    QDialog::done(result);
}
