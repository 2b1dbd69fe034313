// Extra barcodes of stock cards; see barcodes.h.
#include "stock/barcodes.h"

#include "core/readers.h"
#include "core/sqlformat.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"


namespace stock {

// Adds and removes extra barcodes of stock cards and resolves a typed code to a card. addBarcode()
// counts and inserts in one transaction and reports the outcome after it has ended.
// findTypedCode() tries the stock code first and the barcode second, and deleteBarcode() asks the
// user before it opens its transaction.
BarcodeOutcome addBarcode(qint32 cardId, const QString &barcode, const QString &description)
{
    const QString code = CleanSqlText(barcode);
    if (code.isEmpty())
        return BarcodeOutcome::Empty;
    // -1 stands for a count that was not obtained, so an inactive transaction or a failed read
    // ends as Failed, not as Taken.
    int taken = -1;
    bool added = false;
    {
        // The block ends the transaction before a message box opens, so it is not held while the
        // user reads.
        db::Transaction t;
        if (t.isActive()) {
            taken = int(db::count(QStringLiteral("SELECT COUNT(*) FROM anastokgirisi_bar WHERE BARKODNO = ?"),
                                  {code}, QStringLiteral("SQLFILTER"))
                            .value_or(-1));
            added = taken == 0
                    && db::insertRow(QStringLiteral("anastokgirisi_bar"), {},
                                     {{QStringLiteral("REFID"), cardId},
                                      {QStringLiteral("BARKODNO"), code},
                                      {QStringLiteral("Aciklama"), CleanSqlText(description)}},
                                     QStringLiteral("InsertSQL"))
                    && t.commit();
        }
    }
    if (added)
        return BarcodeOutcome::Added;
    if (taken > 0) {
        prompt::messageBox(QStringLiteral("Dikkat"),
                           QStringLiteral("\r\nKayıt işlemi durduruldu..\r\n\r\nGirmeye çalıştırğınız \"Barkod No\" tanımlı."),
                           prompt::Icon::Warning);
        return BarcodeOutcome::Taken;
    }
    prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi."),
                       prompt::Icon::Error);
    return BarcodeOutcome::Failed;
}

TypedCode findTypedCode(const QString &typed)
{
    const auto byCode = db::count(QStringLiteral("SELECT COUNT(*) FROM anastokgirisi WHERE STOK_KODU = ?"), {typed},
                                  QStringLiteral("AnaStokgirisi"));
    if (!byCode)
        return {-1, typed};
    // The count is passed on as it is: a stock code found on 3 cards returns 3.
    if (*byCode > 0)
        return {int(*byCode), typed};
    bool ok = false;
    const QString code = GetBar2StokNo(typed, &ok);
    // A failed read must stay apart from an unknown code: -1 here, 0 below.
    if (!ok)
        return {-1, typed};
    return code.isEmpty() ? TypedCode{0, typed} : TypedCode{1, code};
}

bool deleteBarcode(qint32 cardId, const QString &barcode)
{
    if (prompt::messageDlg(QStringLiteral("\r\nAktif barkod kaydı silinecek.\r\n\r\nİşleme devam edilsin mi?"),
                           prompt::DlgType::Warning, prompt::Yes | prompt::No, prompt::No)
        != prompt::Yes)
        return false;
    db::Transaction t;
    if (!t.isActive())
        return false;
    // Both card and barcode must match, and the commit runs only after the delete succeeded.
    return db::execute(QStringLiteral("DELETE FROM anastokgirisi_bar WHERE REFID = ? AND BARKODNO = ?"),
                       {cardId, barcode}, QStringLiteral("DELETE_RECORD_"))
           && t.commit();
}

} // namespace stock
