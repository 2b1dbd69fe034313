// The saved-invoice list; see frm_cari_faturalar.h.
#include "invoices/ui/frm_cari_faturalar.h"

#include "core/ui/document_editors.h"

// Sets up the shared document list for saved invoices by handing DocumentList its captions, object
// names, editor key and four kinds; the constructor adds nothing of its own. The kinds are signed:
// 1 purchase, 2 sale, and the negative number is the return. The texts are matched by position, so
// a new one must go where Texts declares it.
Tcari_faturalar::Tcari_faturalar(QWidget *parent)
    : DocumentList(
          Texts{invoices::Documents::Invoices,
                QStringLiteral("cari_faturalar"),
                QStringLiteral("Kayıtlı Faturalar"),
                QStringLiteral("FaturaKayitliFaturalar"),
                QStringLiteral("Fatura Detayları"),
                QStringLiteral("Yeni Fatura"),
                QStringLiteral("Fatura Kopyala"),
                QStringLiteral("İade Faturası Hazırla"),
                QStringLiteral("Fatura Raporu - 1"),
                QStringLiteral("rpt_fatura_rap1"),
                QStringLiteral("Aktif Carinin Faturaları"),
                QStringLiteral("Aktif Carinin Tüm Faturaları"),
                document_editors::invoiceChangesQuestion(),
                QStringLiteral("\r\nFatura kaydı bulunamadı !"),
                keys::Tcari_fatura_detay,
                {{QStringLiteral("Alış Faturası"), 1},
                 {QStringLiteral("Satış Faturası"), 2},
                 {QStringLiteral("Alış Fatura İadesi"), -1},
                 {QStringLiteral("Satış Fatura İadesi"), -2}}},
          parent)
{
}
