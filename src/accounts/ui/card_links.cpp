// Opening account windows for one account; see card_links.h.
#include "accounts/ui/card_links.h"

#include "accounts/statement.h"
#include "core/ui/document_editors.h"
#include "core/contracts/cari.h"
#include "core/contracts/fatura.h"
#include "core/rights.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/window_registry.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"

namespace card_links {

namespace {

// Opens the account, movement, term record and invoice windows for one account, and hands a list's
// rows over for SMS. Windows are obtained from the registry by key and driven through what that
// key's type offers. Modal entry windows are filled before they run and asked afterwards whether
// they saved; the others are shown and pointed at the account.
WindowRegistry &reg()
{
    return WindowRegistry::instance();
}

} // namespace

void openCard(qint32 rcn, TRECTYPE mode)
{
    auto *card = reg().onDemand(keys::Tcari_krt);
    if (!card)
        return;
    QWidget *w = WindowRegistry::widgetOf(card);
    if (w->isVisible() && !card->CModif_()) {
        prompt::messageDlg(QStringLiteral("\r\nCari kaydına geçişi yapılamadı.\r\n\r\nCari formu açık ve cari "
                                          "kaydında değişilikler yapılmış.\r\n\r\nGeçiş öncesinde stok bilgilerini "
                                          "kaydetmeniz gerekiyor."),
                           prompt::DlgType::Warning);
        return;
    }
    // -1 is turned away before the database is asked.
    if (rcn == -1) {
        prompt::messageDlg(QStringLiteral("\r\nGeçersiz Cari Numarası."), prompt::DlgType::Error);
        return;
    }
    // A negative count means the lookup itself failed, which ends the call without a message from
    // here; 0 and more than 1 each get their own.
    const int cards = statement::cardsWithId(rcn);
    if (cards < 0)
        return;
    if (cards == 0) {
        prompt::messageDlg(QStringLiteral("\r\nCari kaydı bulunamadı..."), prompt::DlgType::Warning);
        return;
    }
    if (cards > 1) {
        prompt::messageDlg(QStringLiteral("\r\nBirden fazla cari kaydı bulundu..."), prompt::DlgType::Warning);
        return;
    }
    // A hidden window is given its mode and account before show(), so both are in place when it
    // appears. A window already open is only moved to the other account, and mode is not applied
    // to it.
    if (!w->isVisible()) {
        card->CKKDRM = mode;
        card->CCRD.RCN = rcn;
        w->show();
    } else if (card->CCRD.RCN == rcn) {
        prompt::messageDlg(QStringLiteral("\r\nGeçiş yapmaya çalıştığınız Cari şuan zaten aktif."),
                           prompt::DlgType::Warning);
    } else {
        card->GooCRecord__(rcn);
    }
}

bool hasRight(bool right)
{
    // Returns the right unchanged, so a caller can test and report in one condition.
    if (!right)
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                           prompt::Icon::Error);
    return right;
}

void openMovements(qint32 rcn)
{
    if (!hasRight(Rights_cari_hareket.Enterx))
        return;
    if (auto *movements = reg().onDemand(keys::Tcari_hareketleri)) {
        // The account is loaded before the window is shown, unlike the term record and invoice
        // lists, which are shown first.
        movements->GooCRecord__(rcn, 0);
        WindowRegistry::widgetOf(movements)->show();
    }
}

void openTermRecords(const QString &code)
{
    auto *terms = reg().autoCreated(keys::Tcari_gruplu_rapor_vadeli);
    if (!terms) {
        reg().reportNotAvailable(keys::Tcari_gruplu_rapor_vadeli);
        return;
    }
    WindowRegistry::widgetOf(terms)->show();
    terms->list_cari_vadeli_hareketler(code);
}

bool newMovement(qint32 rcn, qint32 kind)
{
    // Stays false unless the closing callback copies the window's drm, so a window that never ran
    // counts as not saved.
    bool saved = false;
    reg().runModal(
        keys::Tcarihareketekle,
        [rcn, kind](contracts::Tcarihareketekle &c) {
            c.cariID = rcn;
            c.cKD = NEW__;
            c.islSekli = kind;
        },
        [&saved](contracts::Tcarihareketekle &c, int) { saved = c.drm; });
    return saved;
}

bool newDueDatedMovement(qint32 rcn, const QString &code, const QString &title)
{
    bool saved = false;
    // The lambda borrows rcn, code and title by reference, which relies on it being used before
    // this function returns.
    reg().runModal(
        keys::Tcarihareketekle2,
        [&](contracts::Tcarihareketekle2 &c) {
            c.cID = rcn;
            c.cNum = code;
            c.cTU = title;
        },
        [&saved](contracts::Tcarihareketekle2 &c, int) { saved = c.drm; });
    return saved;
}

void newInvoice(qint32 rcn)
{
    // Kind 0 means nothing was chosen, and no editor is requested then.
    const qint16 kind = document_editors::chooseKind(0, false, false);
    if (kind == 0)
        return;
    if (contracts::BelgeDuzenleyici *e = document_editors::forUse(keys::Tcari_fatura_detay))
        document_editors::startNew(e, rcn, kind);
}

void openInvoices(const QString &code)
{
    auto *invoices = reg().autoCreated(keys::Tcari_faturalar);
    if (!invoices) {
        reg().reportNotAvailable(keys::Tcari_faturalar);
        return;
    }
    WindowRegistry::widgetOf(invoices)->show();
    invoices->list_cari_raturalar(code);
}

void sendListSms(db::Dataset &list, bool hasRows,
                 const std::function<QList<sms_handoff::Row>(int currency)> &rowsOf)
{
    // Checked before the currency question, so the user is not asked to choose for a list that
    // cannot be sent.
    if (!sms_handoff::ready(hasRows))
        return;
    auto *choice = reg().autoCreated(keys::Tsms_pt_sec);
    if (!choice) {
        reg().reportNotAvailable(keys::Tsms_pt_sec);
        return;
    }
    reg().runKeptModal(WindowRegistry::widgetOf(choice));
    // _pt still 0 after the window closes means no currency was picked, and nothing is built or
    // sent.
    if (choice->_pt == 0)
        return;
    busyWindow()->showCaption(QStringLiteral("SMS Listesi Oluşturuluyor... Lütfen bekleyiniz..."));
    const QList<sms_handoff::Row> rows = rowsOf(choice->_pt);
    // Puts the list back on its first row once rowsOf has finished with it.
    list.first();
    // The wait window is taken down before the rows are handed over, so it does not stay up during
    // sending.
    busyWindow()->hide();
    sms_handoff::send(rows);
}

} // namespace card_links
