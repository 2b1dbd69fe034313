// The quick stock card's save; see quick_card.h.
#include "stock/quick_card.h"

#include "core/recid.h"
#include "core/rights.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"
#include "stock/barcodes.h"
#include "stock/stock_cards.h"

namespace stock {

// Saves a new stock card from a few inputs. The right, the required code and name, and duplicates
// are checked first; then the row is written in one transaction, and the barcode is added after
// it. The work is done on a copy, so the caller's card changes in its code alone.
qint32 saveQuickCard(TStokValueAllOf &card, const QString &barcode)
{
    if (!Rights_yeni_stok_karti.Insx) {
        prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"),
                           prompt::Icon::Error);
        return 0;
    }
    TStokValueAllOf row = card;
    // Trimmed as well as upper-cased: the windows that look a code up trim
    // what they look for, so a code kept with its blanks is never found.
    cleanTexts(row);
    if (row.STOK_KODU.isEmpty()) {
        prompt::messageDlg(QStringLiteral("\r\nStok Kodu belirtilmemiş."), prompt::DlgType::Warning);
        return 0;
    }
    if (row.CINSI.isEmpty()) {
        prompt::messageDlg(QStringLiteral("\r\nStok Cinsi belirtilmemiş."), prompt::DlgType::Warning);
        return 0;
    }
    // Set before the duplicate checks, so the caller gets the cleaned code even when the save is
    // refused further on.
    card.STOK_KODU = row.STOK_KODU;
    row.RESADI.clear();
    row.SINIFI.clear();
    row.BIRIMI2.clear();
    row.BIRIMI2_CARPAN = Money();
    row.BIRIMI2_BOLEN = Money();
    auto taken = [](const QString &field, const QString &value, const QString &what) {
        const int n = othersWith(field, value, 0);
        if (n > 0)
            prompt::messageDlg(QStringLiteral("\r\nGirmeye çalıştırğınız \"%1\" tanımlı.").arg(what),
                               prompt::DlgType::Warning);
        // A negative count stops the save too, but without the message that the value is already
        // defined.
        return n != 0;
    };
    if (taken(QStringLiteral("STOK_KODU"), row.STOK_KODU, QStringLiteral("Stok Kodu"))
        || taken(QStringLiteral("CINSI"), row.CINSI, QStringLiteral("Stok Cinsi")))
        return 0;

    bool saved = false;
    {
        db::Transaction t;
        // The code is counted again inside the transaction, as another user may have added it
        // since the first check.
        if (t.isActive() && othersWith(QStringLiteral("STOK_KODU"), row.STOK_KODU, 0) == 0) {
            row.REFID = GetRecID(QStringLiteral("ref_anastokgirisi"));
            // The order is needed: no row without an id, no commit without a row. The message for
            // a failure waits until the block has ended the transaction.
            saved = row.REFID > 0 && writeCardRow(row, true) && t.commit();
        }
    }
    if (!saved) {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi."),
                           prompt::Icon::Error);
        return 0;
    }
    addBarcode(row.REFID, barcode, {});
    return row.REFID;
}

} // namespace stock
