// The quick stock-out and check; see quick_stock_out.h.
#include "stock/quick_stock_out.h"

#include "core/balances.h"
#include "core/readers.h"
#include "core/records.h"
#include "platform/datetime.h"
#include "platform/db/transaction.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"
#include "stock/stock_movements.h"

namespace stock {

// Serves quick issues of a single stock item and quick looks at its balance. lookUpQuickCard()
// turns a typed code or barcode into a card's name, unit, price and rates; writeQuickIssue() finds
// the card again by its code, works out the amounts and inserts one movement dated today;
// checkStock() only reads. Nothing is shared between them but what the caller carries over.
QuickLookup lookUpQuickCard(const QString &typed, bool barcode, int currency, QuickCard &card)
{
    const QString code = codeOf(typed, barcode);
    const std::optional<qint64> cards = cardsWithCode(code);
    if (!cards)
        return QuickLookup::Failed;
    if (*cards < 1) {
        prompt::messageDlg(QStringLiteral("\r\nGİRMİŞ OLDUĞUNUZ STOK BULUNAMADI."), prompt::DlgType::Warning);
        return QuickLookup::NotFound;
    }
    if (*cards > 1) {
        prompt::messageDlg(QStringLiteral("\r\nBirden fazla stok bulundu."), prompt::DlgType::Warning);
        return QuickLookup::Several;
    }
    TStokValue v;
    // One card was counted just before, so a card that cannot be read now is a failure and not a
    // missing card.
    if (!GetStokValue(code, v) || v.REFID <= 0)
        return QuickLookup::Failed;
    card.code = v.STOK_KODU;
    card.name = v.CINSI;
    card.unit = v.BIRIMI;
    card.price = cardPrice(v, false, currency);
    // With KDV at 20 the rate is 20 while SF_KDV_DAHIL is off and 0 once it is on; a rate of 0 or
    // below also gives 0.
    card.vatRate = !v.SF_KDV_DAHIL && v.KDV > Money() ? v.KDV : Money();
    card.discountRate = v.ISKONTO > Money() ? v.ISKONTO : Money();
    return QuickLookup::Found;
}

QuickIssueResult writeQuickIssue(const QuickIssue &issue, books::StockMovement *written)
{
    bool read = true;
    const qint32 cardId = GetStokRefID(issue.code, &read);
    if (!read || cardId <= 0)
        return QuickIssueResult::NoCard;
    const auto figures = lines::lineFigures(issue.quantity, issue.price, issue.discountRate, issue.vatRate,
                                            {.rounding = lines::Rounding::EachStep});
    // Figures too large to hold are refused here, before a transaction is opened.
    if (!figures) {
        prompt::messageDlg(lines::tooLargeMessage(QStringLiteral("Tutar")), prompt::DlgType::Warning);
        return QuickIssueResult::TooLarge;
    }
    const lines::LineAmounts &a = *figures;
    books::StockMovement row;
    row.cardId = cardId;
    row.date = Clock::today();
    row.counterparty = issue.counterparty.left(50);
    row.out = issue.quantity;
    row.unit = issue.unit;
    row.price = issue.price;
    row.total = a.total;
    row.discountRate = issue.discountRate;
    row.vatRate = issue.vatRate;
    row.discount = a.discount;
    row.vat = a.vat;
    row.currency = issue.currency;
    row.warehouse = issue.warehouse;
    // Stays -1 unless the insert succeeds, and goes back to -1 when the commit fails, so a failed
    // start, insert or commit all reach the one message below, shown after the transaction has
    // ended.
    qint64 id = -1;
    {
        db::Transaction t;
        if (t.isActive())
            id = books::insertStockMovement(row);
        if (id > 0 && !t.commit())
            id = -1;
    }
    if (id <= 0) {
        prompt::messageBox(QStringLiteral("Dikkat"), QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi!"),
                           prompt::Icon::Error);
        return QuickIssueResult::Failed;
    }
    row.id = id;
    // Filled only after the commit and with the new id; a caller that does not need the row passes
    // null.
    if (written)
        *written = row;
    return QuickIssueResult::Written;
}

StockCheck checkStock(const QString &typed, bool barcode)
{
    StockCheck check;
    const QString code = codeOf(typed, barcode);
    const qint32 cardId = GetStokRefID(code);
    // Without a card no balance is asked for: the check shows 0 and its name stays empty.
    const std::optional<double> onHand = cardId > 0 ? GetStokMiktar(cardId) : std::optional<double>(0);
    check.balance = formatCurr(QString(), Money::fromDouble(onHand.value_or(0)).raw());
    TStokValue v;
    if (cardId > 0 && GetStokValue(code, v) && v.REFID > 0)
        check.name = v.CINSI;
    return check;
}

} // namespace stock
