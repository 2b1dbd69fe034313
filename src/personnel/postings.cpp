// The personnel window's multi-row writes; see postings.h.
#include "personnel/postings.h"

#include "books/books.h"
#include "cash/transaction_types.h"
#include "core/currency_format.h"
#include "core/recid.h"
#include "core/rights.h"
#include "personnel/sql.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

namespace personnel {

namespace {

// Makes the personnel window's writes, each inside a db::Transaction that is checked for being
// active before the first write and committed after the last. A step that fails returns early and
// leaves the unit uncommitted. The archive moves share moveInUnit and differ only in direction,
// condition and bound values. Posting a payment to cash opens a unit that writeCashExpense joins,
// so the cash row and the payment's mark stand or fall together.
const QString kStep = QStringLiteral("PERSONEL");

// A card or payment another program deleted meanwhile.
const db::RecordGone kGone{QStringLiteral("Kayıt bulunamadı."), QStringLiteral("Uyarı")};

// An error under "Dikkat" (it waits for the unit to end).
void attention(const QString &text)
{
    prompt::messageBox(QStringLiteral("Dikkat"), text, prompt::Icon::Error);
}

QString iso(const QDate &d) { return d.toString(Qt::ISODate); }

// Payments into the archive (or back); condition selects the rows, with its values bound.
bool moveInUnit(bool toArchive, const QString &condition, const QVariantList &bound)
{
    db::Transaction t;
    // The chain stops at the first failure, so commit is reached only after the move has
    // succeeded.
    return t.isActive()
           && (toArchive ? books::archivePayments(condition, bound, kStep)
                         : books::unarchivePayments(condition, bound, kStep))
           && t.commit();
}

} // namespace

// The match is exact. A text that is none of the three symbols gives None, and the caller has to
// deal with it before writing a row.
ExpenseColumn columnOfSymbol(const QString &symbol)
{
    if (symbol == TLSymbol)
        return ExpenseColumn::TL;
    if (symbol == USDSymbol)
        return ExpenseColumn::USD;
    if (symbol == EURSymbol)
        return ExpenseColumn::EUR;
    return ExpenseColumn::None;
}

bool writeCashExpense(const CashEntry &entry)
{
    db::Transaction t;
    if (!t.isActive())
        return false;
    // The type is ensured before a number is taken, so a failure here uses up no Kasam number.
    if (!cash_types::ensure(entry.type, QStringLiteral(""))) {  // an empty CINSI: either side
        attention(QStringLiteral("\r\nİşlem Tür Kayıt işlemi gerçekleştirilemedi."));
        return false;
    }
    const int id = GetRecID(QStringLiteral("ref_Kasam"));
    if (id < 0) {
        attention(QStringLiteral("Hata oluştu. Kasa Referans numarası alınamadı. kayıt İşlemine devam edilemiyor."));
        return false;
    }
    books::CashRow row{.sn = id, .date = entry.date, .type = entry.type, .description = entry.description};
    // One column gets the amount and the other two stay zero. The list below runs TL, EUR, USD,
    // unlike the enum: 50 in USD becomes {0, 0, 50}. Keep that order when adding a column.
    const auto amountIf = [&entry](ExpenseColumn c) { return entry.column == c ? entry.amount : Money(); };
    row.expense = {amountIf(ExpenseColumn::TL), amountIf(ExpenseColumn::EUR), amountIf(ExpenseColumn::USD)};
    if (books::insertCashRow(row) < 0) {
        attention(QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi."));
        return false;
    }
    return t.commit();
}

bool postPaymentToCash(int paymentSn, const CashEntry &entry)
{
    // The right is checked before a unit is opened, so a refusal is shown at once and nothing
    // needs undoing.
    if (!Rights_personel.Updx) {
        prompt::messageDlg(QStringLiteral("\r\nYetkiniz Yetersiz !"), prompt::DlgType::Warning);
        return false;
    }
    db::Transaction t(kGone);
    // The payment is marked after the cash row is written. If it was deleted meanwhile, the mark
    // fails and the cash row is not committed either.
    return t.isActive() && writeCashExpense(entry)
           && books::markPaymentPosted(paymentSn, db::Expect::One, QStringLiteral("TALT")) && t.commit();
}

// The rows that point to the card go first and the card last. An employee without archive rows is
// fine (Expect::Any), but the card itself must be there (Expect::One).
bool deleteEmployee(int cardSn)
{
    db::Transaction t(kGone);
    return t.isActive()
           && db::deleteRow(QStringLiteral("personel_arsiv"), {QStringLiteral("ALT_NO"), cardSn}, db::Expect::Any,
                            kStep)
           && books::deletePayments(cardSn, kStep)
           && db::deleteRow(QStringLiteral("personel_bilgi"), {QStringLiteral("SN"), cardSn}, db::Expect::One, kStep)
           && t.commit();
}

bool resortPayments(int cardSn)
{
    db::Transaction t;
    if (!t.isActive())
        return false;
    // MAX over no rows still returns one row holding NULL. So no value at all means the read
    // failed, while a null value means a card without payments, which succeeds with nothing to do.
    const std::optional<QVariant> last =
        db::value(QStringLiteral("SELECT MAX(SN) FROM personel_alt WHERE ALT_NO = ?"), {cardSn}, kStep);
    if (!last)
        return false;
    if (last->isNull())
        return t.commit();
    return books::reorderPayments(cardSn, last->toLongLong(), kStep) && t.commit();
}

bool archivePayment(int paymentSn)
{
    return moveInUnit(true, QStringLiteral("SN = ?"),
                      {paymentSn});
}

bool archivePeriod(int cardSn, const Period &period)
{
    // ISO texts sort as their dates do ("2024-01-31" before "2024-02-01"), so comparing text is
    // enough; both ends count.
    return moveInUnit(true,
                      QStringLiteral("ALT_NO = ? AND ODEME_TARIHI >= ? AND ODEME_TARIHI <= ?"),
                      {cardSn, iso(period.start), iso(period.end)});
}

bool archiveAllPayments(int cardSn)
{
    return moveInUnit(true, QStringLiteral("ALT_NO = ?"),
                      {cardSn});
}

bool archiveEveryCard()
{
    // The move needs a condition, and this one holds for every row.
    return moveInUnit(true, QStringLiteral("1 = 1"), {});
}

bool deleteArchives(int cardSn)
{
    db::Transaction t;
    return t.isActive()
           && db::deleteRow(QStringLiteral("personel_arsiv"), {QStringLiteral("ALT_NO"), cardSn}, db::Expect::Any,
                            QStringLiteral("TARSIV"))
           && t.commit();
}

bool restoreArchived(int archiveSn)
{
    // The number is the row's SN in the archive, not the one it had as a payment.
    return moveInUnit(false, QStringLiteral("SN = ?"),
                      {archiveSn});
}

} // namespace personnel
