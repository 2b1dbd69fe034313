// The saved dispatch-note list; see frm_cari_irsaliyeler.h.
#include "invoices/ui/frm_cari_irsaliyeler.h"

#include "core/builtin_files.h"
#include "core/contracts/core_windows.h"
#include "core/rights.h"
#include "core/ui/frm_kasa_yardim_f.h"
#include "core/ui/document_editors.h"
#include "core/window_registry.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolBar>

#include <algorithm>

namespace {

// Lists the saved dispatch notes through DocumentList and adds the step that turns selected notes
// into one invoice. The selection is read into TSelectIrsaliye records, which pass a row of checks
// (the user's right, same kind and account, still present, not yet converted) before the invoice
// editor gets them through irs2Fat(). The checks are all or nothing: one note that fails stops the
// whole hand-over, and this code writes nothing to the database itself.
WindowRegistry &reg() { return WindowRegistry::instance(); }

} // namespace

Tcari_irsaliyeler::Tcari_irsaliyeler(QWidget *parent)
    : DocumentList(
          Texts{invoices::Documents::DispatchNotes,
                QStringLiteral("cari_irsaliyeler"),
                QStringLiteral("Kayıtlı İrsaliyeler"),
                QStringLiteral("IrsaliyeKayitliIrsaliyeler"),
                QStringLiteral("İrsaliye Detayları"),
                QStringLiteral("Yeni İrsaliye"),
                QStringLiteral("İrsaliye Kopyala"),
                QStringLiteral("İade İrsaliyesi Hazırla"),
                QStringLiteral("İrsaliye Raporu - 1"),
                QStringLiteral("rpt_irs_rap1"),
                QStringLiteral("Aktif Carinin İrsaliyeleri"),
                QStringLiteral("Aktif Carinin Tüm İrsaliyeleri"),
                QStringLiteral("\r\nAktif irsaliye kaydında değişiklikler olmuş. \r\n\r\nİşlem durdurulsun mu?\r\n"),
                QStringLiteral("\r\nİrsaliye kaydı bulunamadı !"),
                keys::Tcari_irsaliye_detay,
                {{QStringLiteral("Alış İrsaliyesi"), 1}, {QStringLiteral("Satış İrsaliyesi"), 2}}},
          parent)
{
    // Several notes can go onto one invoice, so the grid must allow more than one selected row.
    wwDBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QAction *help = toolbar->addAction(QStringLiteral("İrsaliye Yardım"));
    help->setObjectName(QStringLiteral("ToolButton9"));
    connect(help, &QAction::triggered, this, &Tcari_irsaliyeler::showHelp);

    // The separator goes before the first existing action and the conversion then before the
    // separator, which puts it at the top. constFirst() needs a menu the base class has already
    // filled.
    QAction *separator = ppgridmenu->insertSeparator(ppgridmenu->actions().constFirst());
    actDonustur = new QAction(invoices::conversionCaption(1), this);
    actDonustur->setObjectName(QStringLiteral("AktifrsaliyeyiFaturayaDntr1"));
    ppgridmenu->insertAction(separator, actDonustur);
    connect(actDonustur, &QAction::triggered, this, &Tcari_irsaliyeler::AktifrsaliyeyiFaturayaDntr1Click);
    // Worked out at each opening, because the selection and the rows change between two openings.
    connect(ppgridmenu, &QMenu::aboutToShow, this, [this, separator] {
        const bool rows = list->isOpen() && !list->isEmpty();
        // With the list closed or empty the count is 0, which hides the conversion and its
        // separator; the other actions stay visible but are disabled.
        const int selected = rows ? int(wwDBGrid1->selectionModel()->selectedRows().size()) : 0;
        actDonustur->setVisible(selected > 0);
        separator->setVisible(selected > 0);
        actDonustur->setText(invoices::conversionCaption(selected));
        for (QAction *a : ppgridmenu->actions())
            if (a != actDonustur && !a->isSeparator())
                a->setEnabled(rows);
    });
}

QList<TSelectIrsaliye> Tcari_irsaliyeler::selectedNotes() const
{
    QModelIndexList rows = wwDBGrid1->selectionModel()->selectedRows();
    // selectedRows() promises no order, so the notes are put in grid order: rows picked as 5, 2, 4
    // are handed over as 2, 4, 5.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QList<TSelectIrsaliye> notes;
    for (const QModelIndex &i : rows) {
        TSelectIrsaliye n;
        // The grid's row number is used directly as the dataset's, so both must keep the same
        // order. Reading by row leaves the current record where it is.
        n.IRS_ID = list->value(i.row(), QStringLiteral("CHID")).toInt();
        n.IRSALIYE_NO = list->value(i.row(), QStringLiteral("IRSALIYE_NO")).toString();
        n.IRSALIYE_TARIHI = list->value(i.row(), QStringLiteral("IRSALIYE_TARIHI")).toDate();
        n.CID = list->value(i.row(), QStringLiteral("RCN")).toInt();
        n.A_S = list->value(i.row(), QStringLiteral("A_S")).toInt();
        notes << n;
    }
    return notes;
}

void Tcari_irsaliyeler::AktifrsaliyeyiFaturayaDntr1Click()
{
    // The right asked for is the invoice one, since the result is an invoice.
    if (!Rights_fatura.Enterx) {
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                           prompt::Icon::Error);
        return;
    }
    if (!list->isOpen() || list->isEmpty())
        return;
    if (!wwDBGrid1->selectionModel()->hasSelection()) {
        prompt::warning(QStringLiteral("Dikkat"), QStringLiteral("\r\nSeçili kayıt yok !"));
        return;
    }
    const QList<TSelectIrsaliye> notes = selectedNotes();
    // One invoice has one account and one kind, so a purchase note (1) selected together with a
    // sale note (2) ends in Mixed.
    switch (invoices::checkConversion(notes)) {
    case invoices::ConversionCheck::Empty:
        prompt::warning(QStringLiteral("Dikkat"), QStringLiteral("\r\nKayıt seçimi yapılmamış !"));
        return;
    case invoices::ConversionCheck::Mixed:
        prompt::messageBox(QStringLiteral("Hata"),
                           QStringLiteral("\r\nSeçtiğiniz İrsaliye kayıtları Aynı Türde olmalı ve Aynı Cari kartına "
                                          "bağlı olmalı !"),
                           prompt::Icon::Error);
        return;
    case invoices::ConversionCheck::Ok:
        break;
    }
    // A note another user deleted meanwhile would open an empty invoice.
    const std::optional<QStringList> gone = invoices::goneNotes(notes);
    // No value and an empty list differ: the first ends the conversion here, the second means that
    // no note is gone and the checks go on.
    if (!gone)
        return;
    if (!gone->isEmpty()) {
        QString text;
        for (const QString &number : *gone)
            text += QStringLiteral("\r\n") + number + QStringLiteral(" numaralı irsaliye bulunamadı !");
        // The message has a line for each missing number, and the notes that still exist are not
        // transferred either.
        db::sayRecordGone({text + QStringLiteral("\r\n\r\nSeçilen irsaliyeler faturaya aktarılmadı."),
                           QStringLiteral("Dikkat"), {listedTable()}});
        return;
    }
    // A note whose invoice still exists would put its goods on a second
    // invoice; the save would refuse it too.
    const std::optional<QStringList> converted = invoices::convertedNotes(notes);
    if (!converted)
        return;
    // One converted note is enough to stop; its number is named so that the user can take it out
    // of the selection.
    if (!converted->isEmpty()) {
        prompt::warning(QStringLiteral("Dikkat"),
                        QStringLiteral("\r\nSeçilen irsaliyelerden şunlar daha önce faturaya dönüştürülmüş: ")
                            + converted->join(QStringLiteral(", "))
                            + QStringLiteral("\r\n\r\nFaturaya dönüştürülmüş irsaliye tekrar faturaya aktarılamaz."));
        return;
    }
    contracts::BelgeDuzenleyici *e = document_editors::forUse(keys::Tcari_fatura_detay);
    if (!e)
        return;
    // The editor may still hold another document, so it is made ready before irs2Fat() gives it
    // the notes.
    document_editors::readyForHandOver(e);
    e->irs2Fat(notes);
}

void Tcari_irsaliyeler::showHelp()
{
    auto *help = reg().autoCreated(keys::Tkasa_yardim_f);
    if (!help)
        return;
    // The help window is shared and kept, so its text is set on each call, before it is shown.
    help->Memo1->setPlainText(
        ReadTaggedBlock(QStringLiteral("<y5>"), QStringLiteral("</y5>"), QStringLiteral("helpmsg.txt")));
    help->show();
}
