// The term-record detail; see frm_cari_vadeli_kayit_detay.h.
#include "accounts/ui/frm_cari_vadeli_kayit_detay.h"

#include "accounts/account_receipts.h"
#include "accounts/promissory_notes.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/ui/dataset_grid.h"
#include "core/ui/style_width.h"
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"
#include "platform/report/render.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Shows one term record with its open instalments above and its payments below, and runs the
// commands on the current row of either list. The caller sets _MASTER_ID before the show;
// showEvent reads the header and opens both datasets for that id. The datasets belong to the
// shared data module, so the window reopens them after each change and closes them when it is
// done. Changes go through the term_record functions or through the collection and correction
// dialogs, whose _drm tells whether to read again. Totals are fetched beside the window and
// written into the two labels later.
const QString kDikkat = QStringLiteral("Dikkat");

WindowRegistry &reg() { return WindowRegistry::instance(); }

QPushButton *button(const QString &caption, const char *name)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    // In a QDialog, Enter could otherwise press one of these buttons, and some of them delete.
    b->setAutoDefault(false);
    return b;
}

QTableView *grid(const char *name)
{
    auto *g = new QTableView;
    g->setObjectName(QLatin1String(name));
    // Commands work on one current row, so a click selects a whole row, one at a time, and the
    // cells cannot be edited.
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

bool ask(const QString &text) { return prompt::question(kDikkat, text, prompt::No); }

// The second question of "Tümünü Sil": only No goes on.
bool confirmAll(const QString &text)
{
    // The second question asks whether to give up, so its meaning is reversed: Yes and then No
    // returns true, Yes and then Yes returns false. A refused first question skips the second. The
    // answers passed along, No and then Yes, both lie on the side that deletes nothing.
    return ask(text)
           && !prompt::question(kDikkat, QStringLiteral("\r\nİşlemden vazgeçmek ister misiniz?"), prompt::Yes);
}

} // namespace

Tcari_vadeli_kayit_detay::Tcari_vadeli_kayit_detay(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cari_vadeli_kayit_detay"));
    setWindowTitle(QStringLiteral("Vadeli Kayıt Detayları"));
    const auto label = [](const char *name) {
        auto *l = new QLabel;
        l->setObjectName(QLatin1String(name));
        return l;
    };
    Label_CARIKODU = label("Label_CARIKODU");
    Label_UNVANI = label("Label_UNVANI");
    Label_YETKILI = label("Label_YETKILI");
    Label_ADRES = label("Label_ADRES");
    lblTaksitToplam = label("lblTaksitToplam");
    lblOdemeToplam = label("lblOdemeToplam");
    auto *head = new QGridLayout;
    int row = 0;
    // The captions are plain UTF-8 literals, hence fromUtf8 for the Turkish letters. The row
    // number advances after the value is placed, so caption and value share a row.
    for (const auto &[caption, value] : {std::pair{"Cari Numarası", Label_CARIKODU}, std::pair{"Ticari Unvan", Label_UNVANI},
                                         std::pair{"Yetkili Adı Soyadı", Label_YETKILI}, std::pair{"Adresi", Label_ADRES}}) {
        head->addWidget(new QLabel(QString::fromUtf8(caption)), row, 0, Qt::AlignTop);
        head->addWidget(value, row++, 1);
    }
    DBGrid1 = grid("DBGrid1");
    DBGrid2 = grid("DBGrid2");
    // Without the data module the two datasets are null and the grids stay unbound.
    if (items() && payments()) {
        bindGrid(DBGrid1, items());
        bindGrid(DBGrid2, payments());
    }

    auto *records = button(QStringLiteral("Kayıtlar"), "btnKayitlar");
    btnTahsilat = button(QStringLiteral("Tahsilat"), "btnTahsilat");
    auto *remove = button(QStringLiteral("Kayıt Sil"), "btnKayitSil");
    auto *removeAll = button(QStringLiteral("Tümünü Sil"), "btnTumunuSil");
    auto *print = button(QStringLiteral("Rapor"), "btnRapor");
    mnuKayitlar = new QMenu(this);
    mnuKayitlar->addAction(QStringLiteral("Vadeli Kayıt Düzelt"), this, &Tcari_vadeli_kayit_detay::editInstalment);
    mnuKayitlar->addAction(QStringLiteral("Yeni Vadeli Kayıt Ekle"), this, &Tcari_vadeli_kayit_detay::newInstalment);
    // Kept as a member because showEvent renames it to match the record's side.
    m_collectAction = mnuKayitlar->addAction(QStringLiteral("Tahsilat"), this, &Tcari_vadeli_kayit_detay::collect);
    mnuKayitlar->addAction(QStringLiteral("Vadeli Kayıt Sil"), this, &Tcari_vadeli_kayit_detay::deleteInstalment);
    mnuRapor = new QMenu(this);
    // Notes are previewed for the whole record, not for the current row, and not at all when there
    // are no instalments.
    mnuRapor->addAction(QStringLiteral("Senet Dökümü Hazırla"), this, [this] {
        if (items()->count() > 0)
            if (auto *notes = reg().autoCreated(keys::Tsenet_dokumu))
                notes->previewNotes(_MASTER_ID);
    });
    // The argument chooses the output: 1 previews the plan and 2 prints it.
    mnuRapor->addAction(QStringLiteral("Ödeme Planı Hazıla"), this, [this] { paymentPlan(1); });
    mnuRapor->addAction(QStringLiteral("Ödeme Planı Yazdır"), this, [this] { paymentPlan(2); });
    // The menu opens at the button's lower left corner, the point 0 across and one button height
    // down.
    connect(records, &QPushButton::clicked, this, [this, records] {
        mnuKayitlar->popup(records->mapToGlobal(QPoint(0, records->height())));
    });
    connect(print, &QPushButton::clicked, this,
            [this, print] { mnuRapor->popup(print->mapToGlobal(QPoint(0, print->height()))); });
    connect(btnTahsilat, &QPushButton::clicked, this, &Tcari_vadeli_kayit_detay::collect);
    // A double click on an instalment starts its collection, the same path as the button, the menu
    // item and F2.
    connect(DBGrid1, &QTableView::doubleClicked, this, &Tcari_vadeli_kayit_detay::collect);
    connect(remove, &QPushButton::clicked, this, &Tcari_vadeli_kayit_detay::deleteInstalment);
    connect(removeAll, &QPushButton::clicked, this, &Tcari_vadeli_kayit_detay::deleteInstalments);
    auto *itemButtons = new QHBoxLayout;
    for (QPushButton *b : {records, btnTahsilat, remove, removeAll, print})
        itemButtons->addWidget(b);
    itemButtons->addStretch();

    auto *receiptButton = button(QStringLiteral("Makbuz"), "btnMakbuz");
    auto *paymentDelete = button(QStringLiteral("Ödeme Sil"), "btnOdemeSil");
    auto *restore = button(QStringLiteral("Gerial"), "btnGerial");
    restore->setToolTip(QStringLiteral("Ödemeyi Taksite Çevir"));
    auto *paymentsDelete = button(QStringLiteral("Tümünü Sil"), "btnOdemeTumunuSil");
    auto *paymentEdit = button(QStringLiteral("Düzelt"), "btnDuzelt");
    connect(receiptButton, &QPushButton::clicked, this, &Tcari_vadeli_kayit_detay::receipt);
    connect(paymentDelete, &QPushButton::clicked, this, &Tcari_vadeli_kayit_detay::deletePayment);
    connect(restore, &QPushButton::clicked, this, &Tcari_vadeli_kayit_detay::restorePayment);
    connect(paymentsDelete, &QPushButton::clicked, this, &Tcari_vadeli_kayit_detay::deletePayments);
    connect(paymentEdit, &QPushButton::clicked, this, &Tcari_vadeli_kayit_detay::editPayment);
    connect(DBGrid2, &QTableView::doubleClicked, this, &Tcari_vadeli_kayit_detay::editPayment);
    auto *paymentButtons = new QHBoxLayout;
    for (QPushButton *b : {receiptButton, paymentDelete, restore, paymentsDelete, paymentEdit})
        paymentButtons->addWidget(b);
    paymentButtons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(lblTaksitToplam);
    layout->addLayout(itemButtons);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(lblOdemeToplam);
    layout->addLayout(paymentButtons);
    layout->addWidget(DBGrid2, 1);
    // The collection button's hint names F2.
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, &Tcari_vadeli_kayit_detay::collect);
    new WindowKeys(this, F12Key::Rejects);
    new WindowDrag(this, {this, Label_CARIKODU, Label_UNVANI, Label_YETKILI, Label_ADRES});
    resize(820, 600);
    ApplyStyleWidth(this);
    // The buttons are tied to the report right by object name, so these strings must stay equal to
    // the names given at creation.
    declareRights(this, {
                            {"btnRapor", &Rights_vadeli_islemler, &ModuleRights::Repx},
                            {"btnMakbuz", &Rights_vadeli_islemler, &ModuleRights::Repx},
                        });
}

// Looked up by name at each call and owned by the data module; null while that module does not
// exist.
db::Dataset *Tcari_vadeli_kayit_detay::items() const
{
    return DATA_TABLOLAR ? DATA_TABLOLAR->ds(QStringLiteral("SQL_TAKS2")) : nullptr;
}

db::Dataset *Tcari_vadeli_kayit_detay::payments() const
{
    return DATA_TABLOLAR ? DATA_TABLOLAR->ds(QStringLiteral("SQL_ODM2")) : nullptr;
}

// Prepares the window for _MASTER_ID. The old header is dropped first, so if the datasets or the
// record are missing, the row commands find no header and do nothing.
void Tcari_vadeli_kayit_detay::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    applyGridSettings(DBGrid1);
    applyGridSettings(DBGrid2);
    // The two grids are stored under separate keys, and done writes to the same keys.
    gridLayouts().load(DBGrid1, objectName() + QStringLiteral("_taksit"));
    gridLayouts().load(DBGrid2, objectName() + QStringLiteral("_odeme"));
    m_header.reset();
    if (!items() || !payments())
        return;
    m_header = term_record::readHeader(_MASTER_ID);
    // Closed before the header is tested, so a record that cannot be read does not leave the
    // previous record's rows on screen.
    items()->close();
    payments()->close();
    if (!m_header)
        return;
    const term_record::Header &h = *m_header;
    Label_CARIKODU->setText(h.accountCode);
    Label_UNVANI->setText(h.accountTitle);
    Label_YETKILI->setText(h.contact);
    // The address takes three lines: the two address lines, then district and city joined by a
    // slash.
    Label_ADRES->setText(h.address1 + QLatin1Char('\n') + h.address2 + QLatin1Char('\n') + h.district
                         + QStringLiteral(" / ") + h.city);
    reopen(items(), false);
    reopen(payments(), false);
    showTotals();
    setWindowTitle(h.invoice == 1 ? QStringLiteral("Vadeli Kayıt Detayları [ FATURA ]")
                                  : QStringLiteral("Vadeli Kayıt Detayları"));
    QString caption;
    // Sides 1 and -2 are paid out, sides 2 and -1 are collected. Any other value leaves the
    // caption empty, and the button and menu item then keep their present text.
    if (h.headerSide == 1 || h.headerSide == -2)
        caption = QStringLiteral("Ödeme Yap");
    else if (h.headerSide == 2 || h.headerSide == -1)
        caption = QStringLiteral("Tahsilat Yap");
    if (!caption.isEmpty()) {
        btnTahsilat->setText(caption);
        btnTahsilat->setToolTip(caption + QStringLiteral(" ( F2 )"));
        m_collectAction->setText(caption);
    }
}

// Reads the list again for the current record. The row is restored by position and not by key, and
// only while it still exists: row 4 is out of range when four rows are left, since counting starts
// at 0.
void Tcari_vadeli_kayit_detay::reopen(db::Dataset *list, bool keepRow)
{
    const int row = list->currentRow();
    list->close();
    list->setParam(QStringLiteral("ID"), _MASTER_ID);
    list->open();
    if (keepRow && row >= 0 && row < list->count())
        list->setCurrentRow(row);
}

// Puts a placeholder in both labels and lets the totals be read beside the window, so it need not
// wait for them.
void Tcari_vadeli_kayit_detay::showTotals()
{
    const QString instalments = QStringLiteral("VADELİ KAYIT Toplamı : ");
    const QString payments = QStringLiteral("ÖDEMELER Toplamı : ");
    lblTaksitToplam->setText(instalments + db::countingText());
    lblOdemeToplam->setText(payments + db::countingText());
    // Copied before the read starts, so the result is written in the currency of the record it was
    // asked for; 1 stands in when there is no header.
    const int currency = m_header ? m_header->currency : 1;
    // The id is copied into the reading function, which therefore does not touch the window's
    // members.
    m_totals.start([master = _MASTER_ID] { return term_record::totals(master); },  // beside
                   [=, this](const std::optional<term_record::Totals> &read) {
                       // A read without a result is shown as default totals, which replaces the
                       // placeholder in either case.
                       const term_record::Totals t = read.value_or(term_record::Totals{});
                       lblTaksitToplam->setText(term_record::totalText(instalments, t.instalments, currency));
                       lblOdemeToplam->setText(term_record::totalText(payments, t.payments, currency));
                   });
}

// Passes the right through and tells the user when it is lacking, so callers can simply return.
bool Tcari_vadeli_kayit_detay::allowed(bool flag) const
{
    if (!flag)
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                           prompt::Icon::Error);
    return flag;
}

// The key of the current instalment, or 0 when there is none. The header is tested first: it is
// filled after showEvent has found both datasets, so without it the list pointer is not followed.
qint64 Tcari_vadeli_kayit_detay::currentItem() const
{
    db::Dataset *list = items();
    return m_header && list->isOpen() && list->currentRow() >= 0 ? list->value(QStringLiteral("TAKSREF")).toLongLong()
                                                                 : 0;
}

// The payment counterpart of currentItem. A result above 0 also means that m_header is set, which
// restorePayment and receipt rely on when they use it.
qint64 Tcari_vadeli_kayit_detay::currentPayment() const
{
    db::Dataset *list = payments();
    return m_header && list->isOpen() && list->currentRow() >= 0
               ? list->value(QStringLiteral("ODEMEREF")).toLongLong()
               : 0;
}

void Tcari_vadeli_kayit_detay::collect()
{
    const qint64 ref = currentItem();
    if (ref <= 0)
        return;
    bool saved = false;
    // This window is created once and kept, so it is fetched from the registry and not built for
    // the call.
    auto *window = reg().autoCreated(keys::Tcari_tahsilat_tediye);
    if (!window) {
        reg().reportNotAvailable(keys::Tcari_tahsilat_tediye);
        return;
    }
    // Must be set before the show, because the window loads its instalment from this key at that
    // moment.
    window->_TAKSREF = qint32(ref);
    reg().runKeptModal(WindowRegistry::widgetOf(window));
    saved = window->_drm;
    // A collection can change the instalments as well as the payments, so both lists and the
    // totals are read again.
    if (saved) {
        reopen(items(), false);
        reopen(payments(), false);
        showTotals();
    }
}

// Takes the values to correct from the current row and hands them to the dialog before it opens.
void Tcari_vadeli_kayit_detay::editInstalment()
{
    if (!allowed(Rights_vadeli_islemler.Updx))
        return;
    const qint64 ref = currentItem();
    if (ref <= 0)
        return;
    db::Dataset *list = items();
    const QDate date = list->value(QStringLiteral("TAKSIT_TARIH")).toDate();
    const Money amount = Money::fromVariant(list->value(QStringLiteral("TAKSIT_TUTAR")));
    const QString number = list->value(QStringLiteral("EVRAKNO")).toString();
    const QString text = list->value(QStringLiteral("ACIKLAMA")).toString();
    bool saved = false;
    reg().runModal(
        keys::Tcari_taksit_duzelt,
        [&](contracts::Tcari_taksit_duzelt &d) {
            d._rcID = qint32(ref);
            d._cariId = m_header->accountId;
            d.preset(date, amount, number, text);
        },
        [&](contracts::Tcari_taksit_duzelt &d, int) { saved = d._drm; });
    if (saved) {
        // A correction keeps the user's place in the list; adding and deleting read it again
        // without restoring the row.
        reopen(items(), true);
        showTotals();
    }
}

// The right is tested before the header, so a user without it gets the message even when no record
// is loaded.
void Tcari_vadeli_kayit_detay::newInstalment()
{
    if (!allowed(Rights_vadeli_islemler.Insx) || !m_header)
        return;
    bool saved = false;
    reg().runModal(
        keys::Tcari_taksit_duzelt,
        [&](contracts::Tcari_taksit_duzelt &d) {
            // The -1 marks a new instalment. It has no row to take its data from, so record,
            // currency, side and account come from the header.
            d._rcID = -1;
            d._chID1 = qint32(m_header->recordId);
            d._PTID = qint16(m_header->currency);
            d._A_S_ = qint16(m_header->headerSide);
            d._cariId = m_header->accountId;
            // Empty values clear the fields, since the dialog does not reset them when it is
            // shown.
            d.preset(QDate(), Money(), QString(), QString());
        },
        [&](contracts::Tcari_taksit_duzelt &d, int) { saved = d._drm; });
    if (saved) {
        reopen(items(), false);
        showTotals();
    }
}

void Tcari_vadeli_kayit_detay::deleteInstalment()
{
    if (!allowed(Rights_vadeli_islemler.Delx))
        return;
    const qint64 ref = currentItem();
    // The question is skipped when no row is current, because the key is tested first.
    if (ref <= 0 || !ask(QStringLiteral("\r\nAktif taksit satırı silinecek.\r\n\r\nişleme evam edilsin mi?")))
        return;
    if (term_record::deleteInstalment(ref)) {
        reopen(items(), false);
        showTotals();
    }
}

void Tcari_vadeli_kayit_detay::deleteInstalments()
{
    if (!allowed(Rights_vadeli_islemler.Delx))
        return;
    // The current row serves here as the test that there is something to delete; the deletion
    // itself goes by the record id and covers all its instalments.
    if (currentItem() <= 0
        || !confirmAll(QStringLiteral("\r\nTüm taksit satırları silinecek.\r\n\r\nişleme evam edilsin mi?")))
        return;
    if (term_record::deleteAllInstalments(_MASTER_ID)) {
        reopen(items(), false);
        showTotals();
    }
}

// The payment is read again by its key, since the dialog needs more than the grid's row, such as
// side and payment kind. If it is no longer found, the command ends without a message.
void Tcari_vadeli_kayit_detay::editPayment()
{
    if (!allowed(Rights_vadeli_islemler.Updx))
        return;
    const qint64 ref = currentPayment();
    const std::optional<term_record::Payment> p = ref > 0 ? term_record::readPayment(ref) : std::nullopt;
    if (!p)
        return;
    bool saved = false;
    reg().runModal(
        keys::Tcari_odeme_duzelt,
        [&](contracts::Tcari_odeme_duzelt &d) {
            d._rcID = qint32(p->ref);
            // The due date goes directly into its box; the members below are copied into the
            // fields, or passed on to the save, by the dialog itself.
            d.setDueDate(p->due);
            d._TAKSIT_TARIH = p->due;
            d._ODEME_TARIHI = p->paidOn;
            d._TAKSIT_TUTAR = p->amount;
            d._EVRAKNO = p->documentNo;
            d._ACIKLAMA = p->description;
            d._ACIKLAMA2 = p->description2;
            d._xPTID = qint16(p->currency);
            d._HAREKET_TURU = qint16(p->side);
            d._ODEME_SEKLI = p->paymentKind;
        },
        [&](contracts::Tcari_odeme_duzelt &d, int) { saved = d._drm; });
    if (saved) {
        reopen(payments(), true);
        showTotals();
    }
}

// Deletes the payment and reads the payments list alone; restorePayment is the command that gives
// the instalment back.
void Tcari_vadeli_kayit_detay::deletePayment()
{
    if (!allowed(Rights_vadeli_islemler.Delx))
        return;
    const qint64 ref = currentPayment();
    if (ref <= 0 || !ask(QStringLiteral("\r\nAktif ödeme satırı silinecek.\r\n\r\nişleme evam edilsin mi?")))
        return;
    if (term_record::removePayment(ref)) {
        reopen(payments(), false);
        showTotals();
    }
}

void Tcari_vadeli_kayit_detay::deletePayments()
{
    if (!allowed(Rights_vadeli_islemler.Delx))
        return;
    // Asks twice, like the deletion of all instalments, and then goes by the record id and not by
    // the current row.
    if (currentPayment() <= 0
        || !confirmAll(QStringLiteral("\r\nTüm ödeme satırlarını silinecek.\r\n\r\nişleme evam edilsin mi?")))
        return;
    if (term_record::removeAllPayments(_MASTER_ID)) {
        reopen(payments(), false);
        showTotals();
    }
}

// Turns a payment back into an instalment. It leaves one list and enters the other, so both are
// read again. This counts as a change, hence the update right and not the delete right.
void Tcari_vadeli_kayit_detay::restorePayment()
{
    if (!allowed(Rights_vadeli_islemler.Updx))
        return;
    const qint64 ref = currentPayment();
    if (ref <= 0
        || !ask(QStringLiteral("\r\nAktif ödeme kaydı taksitler bölümüne geri aktarılacak.\r\n\r\nİşleme devam "
                               "edilsin mi?")))
        return;
    if (term_record::restorePayment(*m_header, ref)) {
        reopen(items(), false);
        reopen(payments(), false);
        showTotals();
    }
}

// Prepares the receipt of a stored payment again, with the date and time kept with it. A missing
// report right ends it without a message, unlike the commands that go through allowed.
void Tcari_vadeli_kayit_detay::receipt()
{
    if (!Rights_vadeli_islemler.Repx)
        return;
    const qint64 ref = currentPayment();
    const std::optional<term_record::Payment> p = ref > 0 ? term_record::readPayment(ref) : std::nullopt;
    if (!p)
        return;
    const bool collecting = p->side == 2;
    account_receipts::TextValues v;
    v.accountCode = Label_CARIKODU->text();
    v.accountTitle = Label_UNVANI->text();
    v.paymentDescription = p->description2;
    v.paymentKind = account_receipts::paymentKindText(p->paymentKind);
    v.documentNo = p->documentNo;
    v.amount = p->amount;
    // The currency is the record's, for the text as well as for the receipt window below.
    v.currency = m_header->currency;
    v.dueDate = p->due;
    v.paymentDate = p->paidOn;
    v.paymentTime = p->paidAt;
    const QString text = account_receipts::makbuz_metni_hazirla(
        collecting ? account_receipts::Kind::Collection : account_receipts::Kind::Payment, v);
    reg().runModal(keys::Ttediye_tahsilat, [&](contracts::Ttediye_tahsilat &r) {
        r.Tag = collecting ? 1 : 2;
        r.rights = Rights_vadeli_islemler;
        r._PT = qint16(m_header->currency);
        // Fixed here, whereas the collection window takes this value from its check box.
        r._kapan2 = true;
        r.fillPage(p->documentNo, p->amount, text);
    });
}

// Builds the plan from the rows already loaded, without another query, and uses their display text
// so that dates and amounts look as they do in the lists.
void Tcari_vadeli_kayit_detay::paymentPlan(int tag)
{
    if (!Rights_vadeli_islemler.Repx || !m_header)
        return;
    notes::PaymentPlan plan;
    plan.accountCode = m_header->accountCode;
    plan.accountTitle = m_header->accountTitle;
    db::Dataset *i = items();
    for (int row = 0; row < i->count(); ++row) {
        plan.dueDates << i->displayText(row, QStringLiteral("TAKSIT_TARIH"));
        plan.dueAmounts << i->displayText(row, QStringLiteral("TAKSIT_TUTAR"));
    }
    db::Dataset *p = payments();
    for (int row = 0; row < p->count(); ++row) {
        plan.paidDates << p->displayText(row, QStringLiteral("ODEME_TARIHI"));
        plan.paidAmounts << p->displayText(row, QStringLiteral("TAKSIT_TUTAR"));
    }
    // The totals are taken as the labels' full text, captions included.
    plan.dueTotal = lblTaksitToplam->text();
    plan.paidTotal = lblOdemeToplam->text();
    const report::Document document = notes::paymentPlanDocument(plan);
    if (tag == 2)
        report::print(document);
    else
        report::preview(document, this);
}

// Stores both grid layouts while the window is still there, then closes the datasets so that this
// record's rows do not stay open in the shared data module.
void Tcari_vadeli_kayit_detay::done(int result)
{
    gridLayouts().save(DBGrid1, objectName() + QStringLiteral("_taksit"));
    gridLayouts().save(DBGrid2, objectName() + QStringLiteral("_odeme"));
    if (items() && payments()) {
        items()->close();
        payments()->close();
    }
    QDialog::done(result);
}
