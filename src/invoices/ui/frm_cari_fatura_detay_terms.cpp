// The invoice editor's page "Taksitler && Ödemeler" and its term options:
// the term records and payments of the saved invoice, their totals, and
// the commands that collect, correct, return and remove them. The writes
// are the term record's (accounts/term_record.h) or the due-dated windows'.
#include "invoices/ui/frm_cari_fatura_detay.h"

#include "accounts/account_receipts.h"
#include "accounts/promissory_notes.h"
#include "core/contracts/cari.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/entry_grid.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/window_registry.h"
#include "invoices/term_records.h"
#include "invoices/ui/frm_cari_fatura_taksit.h"
#include "platform/datetime.h"
#include "platform/db/change_notice.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"
#include "platform/report/render.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kDikkat = QStringLiteral("Dikkat");

// The data module is looked up on every call instead of being kept in a pointer, and null comes
// back while DATA_TABLOLAR is unset, so each caller has to allow for a missing dataset.
db::Dataset *termsData() { return DATA_TABLOLAR ? DATA_TABLOLAR->ds(QStringLiteral("SQL_TAKS")) : nullptr; }
db::Dataset *paymentsData() { return DATA_TABLOLAR ? DATA_TABLOLAR->ds(QStringLiteral("SQL_ODM")) : nullptr; }

// The three tests run in this order so that count() is reached only on an existing, open dataset.
// Null, closed and empty all give false, which lets the commands below use this one call as their
// guard.
bool hasRows(db::Dataset *d) { return d && d->isOpen() && d->count() > 0; }

// The last argument makes No the preselected answer, so a hasty Enter does not confirm a deletion.
bool ask(const QString &text)
{
    return prompt::messageBox(kDikkat, text, prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
           != prompt::No;
}

// Both lists are read-only and select one whole row at a time, because the commands act on a
// single record and edits go through their own windows. The grid belongs to its parent, while
// setModel leaves ownership of the dataset where it was. Without a dataset the grid is still
// built, just with no model, and currentRef then answers -1.
QTableView *listGrid(QWidget *parent, const QString &name, db::Dataset *data)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    if (data)
        grid->setModel(data);
    return grid;
}

} // namespace

// Builds the upper half for terms and the lower half for payments, then connects the buttons.
// SpeedButton4 is connected here but not created here, so it must exist before this runs, and
// termsData and paymentsData must already deliver their datasets or the grids stay without a
// model.
void Tcari_fatura_detay::buildTermPage(QWidget *page)
{
    auto *root = new QVBoxLayout(page);
    auto *termButtons = new QHBoxLayout;
    SpeedButton3 = new QToolButton(page);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setText(QStringLiteral("Taksitler"));
    SpeedButton3->setPopupMode(QToolButton::InstantPopup);
    auto *instalmentMenu = new QMenu(SpeedButton3);
    instalmentMenu->setObjectName(QStringLiteral("pptaksitler"));
    connect(instalmentMenu->addAction(QStringLiteral("Taksit Düzelt")), &QAction::triggered, this,
            [this] { editInstalment(false); });
    connect(instalmentMenu->addAction(QStringLiteral("Yeni Taksit Ekle")), &QAction::triggered, this,
            [this] { editInstalment(true); });
    connect(instalmentMenu->addAction(QStringLiteral("Tahsilat")), &QAction::triggered, this, [this] { collect(); });
    connect(instalmentMenu->addAction(QStringLiteral("Taksit Sil")), &QAction::triggered, this,
            [this] { deleteTerm(false); });
    SpeedButton3->setMenu(instalmentMenu);
    SpeedButton5 = namedButton(page, QStringLiteral("SpeedButton5"), QStringLiteral("Taksit Sil"));
    SpeedButton15 = namedButton(page, QStringLiteral("SpeedButton15"), QStringLiteral("Tümünü Sil"));
    SpeedButton1 = new QToolButton(page);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Rapor"));
    SpeedButton1->setPopupMode(QToolButton::InstantPopup);
    auto *reportMenu = new QMenu(SpeedButton1);
    reportMenu->setObjectName(QStringLiteral("ppTaksit"));
    // The notes are previewed only when the invoice has term rows. _chID1 is read at the click,
    // not when the menu is built, so the kept window always passes the invoice it shows at that
    // moment.
    connect(reportMenu->addAction(QStringLiteral("Senet Dökümü Hazırla")), &QAction::triggered, this, [this] {
        if (hasRows(termsData()))
            if (auto *notes = WindowRegistry::instance().autoCreated(keys::Tsenet_dokumu))
                notes->previewNotes(_chID1);
    });
    QAction *planPreview = reportMenu->addAction(QStringLiteral("Ödeme Planı Hazıla"));
    QAction *planPrint = reportMenu->addAction(QStringLiteral("Ödeme Planı Yazdır"));
    connect(planPreview, &QAction::triggered, this, [this] { paymentPlan(false); });
    connect(planPrint, &QAction::triggered, this, [this] { paymentPlan(true); });
    SpeedButton1->setMenu(reportMenu);
    termButtons->addWidget(SpeedButton3);
    termButtons->addWidget(SpeedButton5);
    termButtons->addWidget(SpeedButton15);
    termButtons->addWidget(SpeedButton1);
    termButtons->addStretch();
    lblTaksTop = new QLabel(QStringLiteral("TAKSİTLER Toplamı : 0"), page);
    lblTaksTop->setObjectName(QStringLiteral("lblTaksTop"));
    termButtons->addWidget(lblTaksTop);
    root->addLayout(termButtons);
    wwDBGrid1 = listGrid(page, QStringLiteral("wwDBGrid1"), termsData());
    root->addWidget(wwDBGrid1, 1);

    auto *paymentButtons = new QHBoxLayout;
    SpeedButton6 = namedButton(page, QStringLiteral("SpeedButton6"), QStringLiteral("Makbuz"));
    SpeedButton7 = namedButton(page, QStringLiteral("SpeedButton7"), QStringLiteral("Ödeme Sil"));
    SpeedButton8 = namedButton(page, QStringLiteral("SpeedButton8"), QStringLiteral("Gerial"));
    SpeedButton8->setToolTip(QStringLiteral("Ödemeyi Taksite Çevir"));
    SpeedButton16 = namedButton(page, QStringLiteral("SpeedButton16"), QStringLiteral("Tümünü Sil"));
    SpeedButton18 = namedButton(page, QStringLiteral("SpeedButton18"), QStringLiteral("Düzelt"));
    for (QPushButton *b : {SpeedButton6, SpeedButton7, SpeedButton8, SpeedButton16, SpeedButton18})
        paymentButtons->addWidget(b);
    paymentButtons->addStretch();
    lnlTaksOd = new QLabel(QStringLiteral("ÖDEMELER Toplamı : 0"), page);
    lnlTaksOd->setObjectName(QStringLiteral("lnlTaksOd"));
    paymentButtons->addWidget(lnlTaksOd);
    root->addLayout(paymentButtons);
    wwDBGrid2 = listGrid(page, QStringLiteral("wwDBGrid2"), paymentsData());
    root->addWidget(wwDBGrid2, 1);

    // Collecting can be started from this button, the menu, a double click on a term row and the
    // shortcut below; all of them end in collect(), which does the checking, so none of them needs
    // a guard of its own.
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { collect(); });
    connect(wwDBGrid1, &QTableView::doubleClicked, this, [this] { collect(); });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { deleteTerm(false); });
    connect(SpeedButton15, &QPushButton::clicked, this, [this] { deleteTerm(true); });
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { printReceipt(); });
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { deletePayment(); });
    connect(SpeedButton8, &QPushButton::clicked, this, [this] { returnPayment(); });
    connect(SpeedButton16, &QPushButton::clicked, this, [this] { deleteAllPaymentsCommand(); });
    connect(SpeedButton18, &QPushButton::clicked, this, [this] { editPayment(); });
    connect(wwDBGrid2, &QTableView::doubleClicked, this, [this] { editPayment(); });
    // The action sits in no menu or toolbar, so it has to be added to the window itself; a
    // shortcut of an action that belongs to no widget would never fire. WindowShortcut lets
    // Ctrl+F2 work wherever the focus is inside this window.
    auto *collectKey = new QAction(this);
    collectKey->setShortcut(Qt::CTRL | Qt::Key_F2);
    collectKey->setShortcutContext(Qt::WindowShortcut);
    addAction(collectKey);
    connect(collectKey, &QAction::triggered, this, [this] { collect(); });
    // Whoever wrote the invoice's term records or payments, the page follows.
    connect(&db::changeNotifier(), &db::ChangeNotifier::committed, this, [this](const db::Changes &c) {
        // With _chID1 at 0 or below there is no saved invoice whose rows could have changed, so
        // the notice is ignored. The test is by table and not by invoice, so a write for another
        // invoice also causes a new read, which costs a query but shows the same rows.
        if (_chID1 > 0 && (c.wrote(QStringLiteral("cari_taksitler")) || c.wrote(QStringLiteral("cari_taksit_odemeler"))))
            showTermPage();
    });
}

// Reads both lists again for _chID1 and then the totals, keeping the user's place in each list. It
// serves the first opening as well as later refreshes, and a dataset that is missing is skipped
// without holding up the other one.
void Tcari_fatura_detay::showTermPage()
{
    for (db::Dataset *d : {termsData(), paymentsData()}) {
        if (!d)
            continue;
        // The row is remembered before the query runs, because the new read replaces the rows. A
        // dataset not yet open gives -1, and then no row is set afterwards.
        const int row = d->isOpen() ? d->currentRow() : -1;
        // The parameter must be set before refresh() or open(), otherwise the rows of the
        // previously shown invoice would be fetched.
        d->setParam(QStringLiteral("ID"), _chID1);
        if (d->isOpen() ? d->refresh() : d->open())
            if (row >= 0 && d->count() > 0)
                d->setCurrentRow(qMin(row, d->count() - 1));
    }
    ShowTermTotals();
}

// The sums come from term_record::totals and not from adding up the grid rows. paymentPlan copies
// these two label texts, so they have to be current before a plan is made.
void Tcari_fatura_detay::ShowTermTotals()
{
    // An unsaved invoice has no records to sum, so both captions go back to zero instead of
    // keeping the figures of the invoice shown before.
    if (_chID1 < 1) {
        lblTaksTop->setText(QStringLiteral("TAKSİTLER Toplamı : 0"));
        lnlTaksOd->setText(QStringLiteral("ÖDEMELER Toplamı : 0"));
        return;
    }
    const int currency = drp_pt->currentData().toInt();
    const std::optional<term_record::Totals> totals = term_record::totals(_chID1);
    // When the totals cannot be read, or the selected currency is not 1, 2 or 3, the labels keep
    // their present text.
    if (!totals || currency < 1 || currency > 3)
        return;
    lblTaksTop->setText(term_record::totalText(QStringLiteral("TAKSİTLER Toplamı : "), totals->instalments, currency));
    lnlTaksOd->setText(term_record::totalText(QStringLiteral("ÖDEMELER Toplamı : "), totals->payments, currency));
}

// Checks the invoice, hands its figures to the kept term window and brings the chosen cash part
// back into the header. The tests on the first line stop at the first failure, so
// settlePendingLine() is reached only if the window exists and the button is visible, and its
// refusal ends the command before anything is calculated.
void Tcari_fatura_detay::btnTaksitClick()
{
    Tcari_fatura_taksit *terms = termOptionsWindow();
    if (!terms || !btnTaksit->isVisible() || !settlePendingLine())
        return;
    // The totals are worked out again after the pending line is settled, so that DBEdit30 already
    // includes that line when it is read below.
    RecalcTotals();
    const Money total = DBEdit30->amount().value_or(Money());
    const Money cash = iPesin->amount().value_or(Money());
    QString refusal;
    // The figure test comes first, so the two comparisons after it only deal with a total that is
    // a real amount. The cash part must stay below the total because something has to remain for
    // the terms: with a total of 500, cash of 500 is refused and 499 passes.
    if (!total.isFigure())
        refusal = invoices::tooLargeMessage(QStringLiteral("Genel Toplam"));
    else if (total <= Money())
        refusal = QStringLiteral("\r\nGenel toplam sıfırdan büyük olmalı !");
    else if (cash >= total)
        refusal = QStringLiteral("\r\nPeşin ödenen tutar, GENEL TOPLAM'dan büyük veya eşit olamaz !");
    if (!refusal.isEmpty()) {
        prompt::messageBox(kDikkat, refusal, prompt::Icon::Warning);
        terms->SpinEdit2->setCurrentText(QStringLiteral("0"));
        return;
    }
    // Either kind of existing record blocks a second division into terms. The message names the
    // term records when there are any, and the payments only when no term rows are left.
    if (hasRows(termsData()) || hasRows(paymentsData())) {
        prompt::messageBox(kDikkat,
                           hasRows(termsData())
                               ? QStringLiteral("\r\nTanımlı taksit kaydı var ! Tekrar taksit yapamazsınız.")
                               : QStringLiteral("\r\nTanımlı taksit ödeme kaydı var ! Tekrar taksit yapamazsınız."),
                           prompt::Icon::Warning);
        return;
    }
    // The setting fat_sistar changes only the date text handed over, today's or the invoice's; the
    // last argument is the date of DBEdit11 in both cases.
    terms->fill(settings().flag(u"fat_sistar")
                    ? Clock::today().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("  (Sistem Tarihi)")
                    : DBEdit11->text() + QStringLiteral("  (Fatura Tarihi)"),
                total, cash, drp_odeme_turu->currentIndex(), _cariID, Edit3->text(), DBEdit11->date());
    WindowRegistry::instance().runKeptModal(terms);
    // The caption is taken before _drm is tested, so it follows the term window even when the user
    // leaves it without accepting.
    iKalanx->setText(QStringLiteral("[ ") + terms->kindText() + QStringLiteral(" ]"));
    if (!terms->_drm)
        return;
    // The cash part is paid as the window shows it, even where the editor held a cheque or a note.
    drp_odeme_turu->setCurrentIndex(terms->paymentKindIndex());
    // The remainder is calculated from the total read before the window opened. With a total of
    // 1000 and a cash part of 200 returned, iPesin shows 200 and iKalan 800.
    iPesin->setAmount(terms->cashPart());
    iKalan->setAmount(total - terms->cashPart());
    // The save has to come last, since b2Click works on the invoice as its controls show it and
    // needs the payment kind and cash part set above.
    if (terms->saveInvoiceAfter())
        b2Click();
}

// Passes the right through unchanged and adds the message on a refusal, so callers can test and
// report in one condition. The print commands test Repx directly instead and end without a
// message.
bool Tcari_fatura_detay::termRight(bool allowed)
{
    if (!allowed)
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                           prompt::Icon::Error);
    return allowed;
}

// Gives the key of the dataset's current row, or -1 when the grid has no dataset, no rows or no
// current row. Callers must test the sign before using it; qobject_cast gives null for a missing
// model and hasRows accepts that.
qint64 Tcari_fatura_detay::currentRef(QTableView *grid, const char *field) const
{
    auto *d = qobject_cast<db::Dataset *>(grid->model());
    return hasRows(d) && d->currentRow() >= 0 ? d->value(QString::fromLatin1(field)).toLongLong() : -1;
}

// Runs the kept collection window for the current term row. The window gets only the term's key,
// and it reports back through _drm.
void Tcari_fatura_detay::collect()
{
    const qint64 ref = currentRef(wwDBGrid1, "TAKSREF");
    if (ref < 0)
        return;
    WindowRegistry &reg = WindowRegistry::instance();
    auto *window = reg.autoCreated(keys::Tcari_tahsilat_tediye);
    if (!window) {
        reg.reportNotAvailable(keys::Tcari_tahsilat_tediye);
        return;
    }
    window->_TAKSREF = qint32(ref);
    // The window is kept between uses, so a true left from an earlier collection would be taken
    // for a success now. It has to be cleared before the window runs.
    window->_drm = false;
    reg.runKeptModal(WindowRegistry::widgetOf(window));
    if (window->_drm)
        showTermPage();
}

// Removes the current term or, with all set, every term of the invoice. The current row is
// required in both cases, so with an empty list the question is never asked. The lists are not
// read again here; that is left to the committed handler set up in buildTermPage.
void Tcari_fatura_detay::deleteTerm(bool all)
{
    if (!termRight(Rights_vadeli_islemler.Delx))
        return;
    const qint64 ref = currentRef(wwDBGrid1, "TAKSREF");
    if (ref < 0)
        return;
    if (!all) {
        if (ask(QStringLiteral("\r\nAktif taksit satırı silinecek.\r\n\r\nişleme evam edilsin mi?")))
            term_record::deleteInstalment(ref);
        return;
    }
    // The second question is turned round: it asks whether to give up, with Yes preselected.
    // Answering Yes and then No deletes the rows, while Yes and Yes leaves them, so clicking the
    // same button twice does no harm.
    if (!ask(QStringLiteral("\r\nTüm taksit satırları silinecek.\r\n\r\nişleme evam edilsin mi?"))
        || prompt::messageBox(kDikkat, QStringLiteral("\r\nİşlemden vazgeçmek ister misiniz?"), prompt::Icon::Warning,
                              prompt::Yes | prompt::No, prompt::Yes)
               == prompt::Yes)
        return;
    busyWindow()->showCaption(QStringLiteral("Taksit kayıtları siliniyor..."));
    term_record::deleteAllInstalments(_chID1);
    busyWindow()->hide();
}

// Opens one window for both a correction and a new instalment. The new-record check comes before
// the rights check, because an instalment needs a saved invoice to belong to; a correction needs
// an existing row instead.
void Tcari_fatura_detay::editInstalment(bool add)
{
    if (add && CKKDRM == NEW__) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nYeni kayıt modundasınız. Fatura kaydını tamamlayın !"),
                           prompt::Icon::Warning);
        return;
    }
    if (!termRight(add ? Rights_vadeli_islemler.Insx : Rights_vadeli_islemler.Updx))
        return;
    db::Dataset *terms = termsData();
    if (!add && !hasRows(terms))
        return;
    const qint32 chid = _chID1, account = _cariID;
    const qint16 currency = qint16(drp_pt->currentData().toInt()), kind = _A_S;
    WindowRegistry::instance().runModal(keys::Tcari_taksit_duzelt, [&](contracts::Tcari_taksit_duzelt &d) {
        // A key of -1 marks a new instalment. The dataset is touched only when add is false, which
        // matters because for a new instalment it was not checked and may be null or empty.
        d._rcID = add ? -1 : terms->value(QStringLiteral("TAKSREF")).toInt();
        d._chID1 = chid;
        d._PTID = currency;
        d._A_S_ = kind;
        d._cariId = account;
        if (add)
            d.preset({}, Money(), {}, {});
        else
            d.preset(terms->value(QStringLiteral("TAKSIT_TARIH")).toDate(),
                     Money::fromVariant(terms->value(QStringLiteral("TAKSIT_TUTAR"))),
                     terms->value(QStringLiteral("EVRAKNO")).toString(),
                     terms->value(QStringLiteral("ACIKLAMA")).toString());
    });
}

// Fills the correction window from the current payment row, so no further read is made. Currency,
// direction and payment kind are those stored with the payment, not those now shown in the invoice
// header.
void Tcari_fatura_detay::editPayment()
{
    if (!termRight(Rights_vadeli_islemler.Updx))
        return;
    db::Dataset *p = paymentsData();
    if (!hasRows(p))
        return;
    WindowRegistry::instance().runModal(keys::Tcari_odeme_duzelt, [p](contracts::Tcari_odeme_duzelt &d) {
        d._rcID = p->value(QStringLiteral("ODEMEREF")).toInt();
        d._TAKSIT_TARIH = p->value(QStringLiteral("TAKSIT_TARIH")).toDate();
        // setDueDate is given the field set one line above, so these two lines must stay in this
        // order.
        d.setDueDate(d._TAKSIT_TARIH);
        d._ODEME_TARIHI = p->value(QStringLiteral("ODEME_TARIHI")).toDate();
        d._TAKSIT_TUTAR = Money::fromVariant(p->value(QStringLiteral("TAKSIT_TUTAR")));
        d._EVRAKNO = p->value(QStringLiteral("EVRAKNO")).toString();
        d._ACIKLAMA = p->value(QStringLiteral("ACIKLAMA")).toString();
        d._ACIKLAMA2 = p->value(QStringLiteral("ACIKLAMA2")).toString();
        d._xPTID = qint16(p->value(QStringLiteral("PTID")).toInt());
        d._HAREKET_TURU = qint16(p->value(QStringLiteral("HAREKET_TURU")).toInt());
        d._ODEME_SEKLI = p->value(QStringLiteral("ODEME_SEKLI")).toInt();
    });
}

// The key is tested before the question, so nothing is asked when there is no payment to delete.
void Tcari_fatura_detay::deletePayment()
{
    if (!termRight(Rights_vadeli_islemler.Delx))
        return;
    const qint64 ref = currentRef(wwDBGrid2, "ODEMEREF");
    if (ref >= 0 && ask(QStringLiteral("\r\nAktif ödeme satırı silinecek.\r\n\r\nişleme evam edilsin mi?")))
        term_record::removePayment(ref, invoices::kPageLogCodes);
}

// Does the bare removal, with no rights check and no question, so a caller has to settle both
// first, as deleteAllPaymentsCommand does. It relies on the payment list being loaded for _chID1:
// an empty or closed list means that nothing is removed.
void Tcari_fatura_detay::DeleteAllPayments()
{
    if (hasRows(paymentsData()))
        term_record::removeAllPayments(_chID1, invoices::kPageLogCodes);
}

// Adds the right, the two questions and the busy window around DeleteAllPayments. As with the
// terms, the second question has to be answered No for the deletion to go ahead.
void Tcari_fatura_detay::deleteAllPaymentsCommand()
{
    if (!termRight(Rights_vadeli_islemler.Delx) || !hasRows(paymentsData()))
        return;
    if (!ask(QStringLiteral("\r\nTüm ödeme satırlarını silinecek.\r\n\r\nişleme evam edilsin mi?"))
        || prompt::messageBox(kDikkat, QStringLiteral("\r\nİşlemden vazgeçmek ister misiniz?"), prompt::Icon::Warning,
                              prompt::Yes | prompt::No, prompt::Yes)
               == prompt::Yes)
        return;
    busyWindow()->showCaption(QStringLiteral("Ödeme kayıtları siliniyor..."));
    DeleteAllPayments();
    busyWindow()->hide();
}

// Turns a payment back into a term of the same invoice and account. It needs the right to update,
// not to delete, and only an explicit Yes starts it.
void Tcari_fatura_detay::returnPayment()
{
    if (!termRight(Rights_vadeli_islemler.Updx))
        return;
    const qint64 ref = currentRef(wwDBGrid2, "ODEMEREF");
    if (ref >= 0
        && prompt::messageBox(kDikkat,
                              QStringLiteral("\r\nAktif ödeme kaydı taksitler bölümüne geri aktarılacak.\r\n\r\n"
                                             "İşleme devam edilsin mi?"),
                              prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
               == prompt::Yes)
        term_record::restorePayment({.recordId = _chID1, .accountId = _cariID}, ref, invoices::kPageLogCodes);
}

// The payment is read again by its key, so the receipt shows the stored record and not the grid's
// text. If it cannot be read, no window opens.
void Tcari_fatura_detay::printReceipt()
{
    if (!Rights_vadeli_islemler.Repx)
        return;
    const qint64 ref = currentRef(wwDBGrid2, "ODEMEREF");
    const std::optional<term_record::Payment> p = ref >= 0 ? term_record::readPayment(ref) : std::nullopt;
    if (!p)
        return;
    // Side 2 is a collection and gets Kind::Collection with Tag 1; every other side is treated as
    // a payment, with Kind::Payment and Tag 2. The text and the tag both come from this one flag,
    // so they cannot disagree.
    const bool collecting = p->side == 2;
    const int currency = drp_pt->currentData().toInt();
    account_receipts::TextValues v;
    v.accountCode = Label3->text();
    v.accountTitle = Label4->text();
    v.paymentDescription = p->description2;
    v.paymentKind = account_receipts::paymentKindText(p->paymentKind);
    v.documentNo = p->documentNo;
    v.amount = p->amount;
    v.currency = currency;
    v.dueDate = p->due;
    v.paymentDate = p->paidOn;
    v.paymentTime = p->paidAt;
    const QString text = account_receipts::makbuz_metni_hazirla(
        collecting ? account_receipts::Kind::Collection : account_receipts::Kind::Payment, v);
    WindowRegistry::instance().runModal(keys::Ttediye_tahsilat, [&](contracts::Ttediye_tahsilat &r) {
        r.Tag = collecting ? 1 : 2;
        r.rights = Rights_vadeli_islemler;
        r._PT = qint16(currency);
        r._kapan2 = true;
        r.fillPage(p->documentNo, p->amount, text);
    });
}

// Builds one document for preview and print from what the page currently shows, without a query.
// An empty list simply leaves its columns empty, so a plan without payments is still produced.
void Tcari_fatura_detay::paymentPlan(bool print)
{
    if (!Rights_vadeli_islemler.Repx)
        return;
    notes::PaymentPlan plan;
    plan.accountCode = Label3->text();
    plan.accountTitle = Label4->text();
    if (db::Dataset *t = termsData(); hasRows(t))
        for (int row = 0; row < t->count(); ++row) {
            // displayText takes the dates and amounts as formatted for display, so the plan
            // matches the grid. Each row adds one date and one amount, which keeps the two lists
            // the same length and in step.
            plan.dueDates << t->displayText(row, QStringLiteral("TAKSIT_TARIH"));
            plan.dueAmounts << t->displayText(row, QStringLiteral("TAKSIT_TUTAR"));
        }
    if (db::Dataset *p = paymentsData(); hasRows(p))
        for (int row = 0; row < p->count(); ++row) {
            plan.paidDates << p->displayText(row, QStringLiteral("ODEME_TARIHI"));
            plan.paidAmounts << p->displayText(row, QStringLiteral("TAKSIT_TUTAR"));
        }
    plan.dueTotal = lblTaksTop->text();
    plan.paidTotal = lnlTaksOd->text();
    const report::Document document = notes::paymentPlanDocument(plan);
    if (print)
        report::print(document);
    else
        report::preview(document, this);
}
