// The personnel window's multi-row writes; see postings.h.
#include "personnel/postings.h"

#include "cash/transaction_types.h"
#include "core/core_hooks.h"
#include "core/currency_format.h"
#include "core/recid.h"
#include "core/rights.h"
#include "personnel/sql.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

namespace personnel {

namespace {

const QString kStep = QStringLiteral("PERSONEL");

// An error under "Dikkat", once the unit has ended.
void attention(const QString &text)
{
    db::afterUnits([text] { prompt::messageBox(QStringLiteral("Dikkat"), text, prompt::Icon::Error); });
}

QString iso(const QDate &d) { return d.toString(Qt::ISODate); }

// Copies rows between the payments and the archive by name (the two
// tables order ODENEN and ODEME_TURU differently), then deletes them from
// the source; condition selects the rows, with its values bound.
bool move(const QString &from, const QString &to, const QString &condition, const QVariantList &bound)
{
    const QString columns = QStringLiteral("ALT_NO, ODEME_TARIHI, ODEME_TURU, ODENEN, ACIKLAMA, DURUM");
    return sql::exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 ORDER BY SN")
                         .arg(to, columns, from, condition),
                     bound, kStep)
           && sql::exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(from, condition), bound, kStep);
}

bool moveInUnit(const QString &from, const QString &to, const QString &condition, const QVariantList &bound)
{
    db::Transaction t;
    return t.isActive() && move(from, to, condition, bound) && t.commit();
}

void refreshCashBook()
{
    db::afterUnits([] {
        if (contracts::TFRM_KASA *book = cashBookHooks())
            book->TKASA_Yenile();
    });
}

} // namespace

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
    if (!cash_types::ensure(entry.type, QStringLiteral(""))) {  // an empty CINSI: either side
        attention(QStringLiteral("\r\nİşlem Tür Kayıt işlemi gerçekleştirilemedi."));
        return false;
    }
    const int id = GetRecID(QStringLiteral("ref_Kasam"));
    if (id < 0) {
        attention(QStringLiteral("Hata oluştu. Kasa Referans numarası alınamadı. kayıt İşlemine devam edilemiyor."));
        return false;
    }
    const auto amountIf = [&entry](ExpenseColumn c) { return entry.column == c ? entry.amount.toDouble() : 0.0; };
    const bool ok = db::insertRow(QStringLiteral("Kasam"), {QStringLiteral("SN"), id},
                                  {{QStringLiteral("TARIH"), iso(entry.date)},
                                   {QStringLiteral("TUR"), entry.type},
                                   {QStringLiteral("GELIR_TL"), 0.0},
                                   {QStringLiteral("GELUR_DM"), 0.0},
                                   {QStringLiteral("GELIR_USD"), 0.0},
                                   {QStringLiteral("GIDER_TL"), amountIf(ExpenseColumn::TL)},
                                   {QStringLiteral("GIDER_DM"), amountIf(ExpenseColumn::EUR)},
                                   {QStringLiteral("GIDER_USD"), amountIf(ExpenseColumn::USD)},
                                   {QStringLiteral("ACIKLAMA"), entry.description},
                                   {QStringLiteral("SIRA_NO"), QString()},
                                   {QStringLiteral("CRHID"), 0}},
                                  QStringLiteral("Kasam"));
    if (!ok) {
        attention(QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi."));
        return false;
    }
    refreshCashBook();
    return t.commit();
}

bool postPaymentToCash(int paymentSn, const CashEntry &entry)
{
    if (!Rights_personel.Updx) {
        prompt::messageDlg(QStringLiteral("\r\nYetkiniz Yetersiz !"), prompt::DlgType::Warning);
        return false;
    }
    db::Transaction t;
    return t.isActive() && writeCashExpense(entry)
           && db::updateRow(QStringLiteral("personel_alt"), {QStringLiteral("SN"), paymentSn},
                            {{QStringLiteral("DURUM"), true}}, QStringLiteral("TALT"))
           && t.commit();
}

bool deleteEmployee(int cardSn)
{
    db::Transaction t;
    return t.isActive()
           && db::deleteRow(QStringLiteral("personel_arsiv"), {QStringLiteral("ALT_NO"), cardSn}, kStep)
           && db::deleteRow(QStringLiteral("personel_alt"), {QStringLiteral("ALT_NO"), cardSn}, kStep)
           && db::deleteRow(QStringLiteral("personel_bilgi"), {QStringLiteral("SN"), cardSn}, kStep)
           && t.commit();
}

bool resortPayments(int cardSn)
{
    db::Transaction t;
    if (!t.isActive())
        return false;
    const std::optional<QVariant> last =
        sql::scalar(QStringLiteral("SELECT MAX(SN) FROM personel_alt WHERE ALT_NO = ?"), {cardSn}, kStep);
    if (!last)
        return false;
    if (last->isNull())
        return t.commit();
    const QString columns = QStringLiteral("ALT_NO, ODEME_TARIHI, ODENEN, ODEME_TURU, ACIKLAMA, DURUM");
    return sql::exec(QStringLiteral("INSERT INTO personel_alt (%1) SELECT %1 FROM personel_alt "
                                    "WHERE ALT_NO = ? ORDER BY ODEME_TARIHI, SN")
                         .arg(columns),
                     {cardSn}, kStep)
           && sql::exec(QStringLiteral("DELETE FROM personel_alt WHERE ALT_NO = ? AND SN <= ?"), {cardSn, *last},
                        kStep)
           && t.commit();
}

bool archivePayment(int paymentSn)
{
    return moveInUnit(QStringLiteral("personel_alt"), QStringLiteral("personel_arsiv"), QStringLiteral("SN = ?"),
                      {paymentSn});
}

bool archivePeriod(int cardSn, const Period &period)
{
    return moveInUnit(QStringLiteral("personel_alt"), QStringLiteral("personel_arsiv"),
                      QStringLiteral("ALT_NO = ? AND ODEME_TARIHI >= ? AND ODEME_TARIHI <= ?"),
                      {cardSn, iso(period.start), iso(period.end)});
}

bool archiveAllPayments(int cardSn)
{
    return moveInUnit(QStringLiteral("personel_alt"), QStringLiteral("personel_arsiv"), QStringLiteral("ALT_NO = ?"),
                      {cardSn});
}

bool archiveEveryCard()
{
    return moveInUnit(QStringLiteral("personel_alt"), QStringLiteral("personel_arsiv"), QStringLiteral("1 = 1"), {});
}

bool deleteArchives(int cardSn)
{
    db::Transaction t;
    return t.isActive()
           && db::deleteRow(QStringLiteral("personel_arsiv"), {QStringLiteral("ALT_NO"), cardSn}, QStringLiteral("TARSIV"))
           && t.commit();
}

bool restoreArchived(int archiveSn)
{
    return moveInUnit(QStringLiteral("personel_arsiv"), QStringLiteral("personel_alt"), QStringLiteral("SN = ?"),
                      {archiveSn});
}

} // namespace personnel
