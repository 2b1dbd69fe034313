// The bank book's logic; see bank_book.h.
#include "cash/bank_book.h"

#include "books/books.h"
#include "cash/transaction_types.h"
#include "core/recid.h"
#include "core/rights.h"
#include "core/sqlformat.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"


namespace bank_book {

namespace {

// Loads a day's bank rows, totals them by currency and posts a bank row into the cash book.
// Posting takes two calls: prepareCashTransfer checks the row and fills a proposal,
// postCashTransfer writes it inside one transaction. The write reads the bank row again and takes
// amount, currency code and document number from there; only section, type, description and date
// come from the proposal. A posted row is linked to its cash row under module code KA, and both
// calls turn such a row away.
const QString kDikkat = QStringLiteral("Dikkat");

// The columns of a bank row the posting reads.
struct BankRow {
    // GIRIS goes with the currency code in GTIP, CIKIS with the one in CTIP; the pairs must not be
    // mixed.
    Money giris;
    Money cikis;
    int gtip = 0;
    int ctip = 0;
    QString banka;
    QString aciklama;
    QString modul;
    QString fisNo;
};

// Codes are 1 to 3, and code - 1 later serves as an array index, so this check has to come first.
bool validCode(int code) { return code >= 1 && code <= 3; }

// Nothing when no row could be read; the callers then stop without a message of their own.
std::optional<BankRow> readRow(int recId)
{
    db::Select q(QStringLiteral("SELECT GIRIS, GTIP, CIKIS, CTIP, BANKA, ACIKLAMA, MODUL, FIS_NO "
                                "FROM banka WHERE REC_ID = ?"),
                 {recId}, QStringLiteral("tbanka"));
    if (!q.next())
        return std::nullopt;
    BankRow row;
    row.giris = Money::fromVariant(q.value(QStringLiteral("GIRIS")));
    row.gtip = q.value(QStringLiteral("GTIP")).toInt();
    row.cikis = Money::fromVariant(q.value(QStringLiteral("CIKIS")));
    row.ctip = q.value(QStringLiteral("CTIP")).toInt();
    row.banka = q.value(QStringLiteral("BANKA")).toString();
    row.aciklama = q.value(QStringLiteral("ACIKLAMA")).toString();
    row.modul = q.value(QStringLiteral("MODUL")).toString().trimmed();
    row.fisNo = q.value(QStringLiteral("FIS_NO")).toString();
    return row;
}

// Tells the user itself when it returns true, so callers just leave.
bool alreadyMoved(const BankRow &row)
{
    if (row.modul != QLatin1String("KA"))
        return false;
    prompt::messageBox(kDikkat, QStringLiteral("\r\nAktif kayıt bilgileri kasa modülüne aktarılmış !"),
                       prompt::Icon::Information);
    return true;
}

void warn(const QString &text) { prompt::messageDlg(text, prompt::DlgType::Warning); }

// The unit's checks and writes: the new SN, or nothing after the step's
// message.
std::optional<int> writeTransfer(int recId, const CashTransfer &transfer)
{
    // Read afresh inside the transaction, since the row may have been moved or changed after the
    // proposal was made.
    const std::optional<BankRow> row = readRow(recId);
    if (!row || alreadyMoved(*row))
        return std::nullopt;
    // The sides are mirrored: money into the bank (GIRIS) leaves the cash box as an expense, money
    // out of the bank (CIKIS) enters it as income.
    const bool expense = transfer.section == kGider;
    const int code = expense ? row->gtip : row->ctip;
    const Money amount = expense ? row->giris : row->cikis;
    // The section switched to the side without an amount.
    if (!validCode(code) || amount <= Money()) {
        prompt::messageDlg(QStringLiteral("\r\nişlem gerçekleştirilemiyor.\r\n\r\npara türü belirtilmemiş."),
                           prompt::DlgType::Error);
        return std::nullopt;
    }
    const QString type = CleanSqlText(transfer.type);
    const int types = cash_types::typeCount(type);
    // Exactly one entry of this type passes straight through, none is created below, and a
    // negative count or duplicates end the posting.
    if (types < 0 || types > 1) {
        prompt::messageBox(QStringLiteral("Hata"), QStringLiteral("\r\nTür kayıt kontrol işlemi başarısız."),
                           prompt::Icon::Error);
        return std::nullopt;
    }
    if (types == 0 && !cash_types::ensure(type)) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nİşlem Tür Kayıt işlemi gerçekleştirilemedi."),
                           prompt::Icon::Warning);
        return std::nullopt;
    }
    // A negative number means none was obtained, and the posting ends before a cash row is
    // inserted.
    const int sn = GetRecID(QStringLiteral("ref_Kasam"));
    if (sn < 0) {
        prompt::messageBox(kDikkat,
                           QStringLiteral("Hata oluştu. Kasa Referans numarası alınamadı. kayıt İşlemine "
                                          "devam edilemiyor."),
                           prompt::Icon::Error);
        return std::nullopt;
    }
    // The amount goes into the slot of its currency, code - 1: a GIRIS of 500 with GTIP 3, posted
    // as kGider, lands in expense[2].
    books::CashRow cash{.sn = sn, .date = transfer.date, .type = type, .description = transfer.description,
                        .documentNo = row->fisNo};
    (expense ? cash.expense : cash.income)[size_t(code - 1)] = amount;
    // The link needs the cash row's SN and is tried only after the insert succeeded; if either
    // fails, returning nothing keeps the caller from committing the other.
    if (books::insertCashRow(cash) < 0
        || !books::linkBankRow(recId, QStringLiteral("KA"), sn, db::Expect::One, QStringLiteral("tbanka"))) {
        prompt::messageBox(kDikkat, QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi."), prompt::Icon::Warning);
        return std::nullopt;
    }
    return sn;
}

} // namespace

QString currencyName(int code)
{
    switch (code) {
    case 1: return QStringLiteral("TL");
    case 2: return QStringLiteral("EURO");
    case 3: return QStringLiteral("USD");
    default: return {};
    }
}

bool loadDay(db::Dataset &tbanka, const QDate &day)
{
    tbanka.close();
    // Other commands (the bank export) set statements of their own on tbanka.
    tbanka.setSqlLines({QStringLiteral("select * from banka"), QStringLiteral("WHERE TARIH = :TRH"),
                        QStringLiteral("/*Order By*/")});
    tbanka.setOrderBy(QStringLiteral("ORDER BY REC_ID"));
    tbanka.setParam(QStringLiteral("TRH"), day.toString(Qt::ISODate));
    return tbanka.open();
}

std::optional<Totals> totals(const QDate &day)
{
    // An invalid day means no date filter: the totals then cover the whole table.
    if (!day.isValid())
        return totals(QString(), {}, QStringLiteral("GunlukAltToplam"));
    return totals(QStringLiteral("TARIH = ?"), {day.toString(Qt::ISODate)}, QStringLiteral("GunlukAltToplam"));
}

std::optional<Totals> totals(const QString &condition, const QVariantList &values, const QString &step)
{
    // Six sums in a fixed order, GIRIS for codes 1 to 3, then CIKIS for 1 to 3; the reading loop
    // below relies on it. An amount whose code is not 1 to 3 enters none of them.
    QStringList sums;
    for (const auto &[amount, code] : {std::pair{"GIRIS", "GTIP"}, std::pair{"CIKIS", "CTIP"}})
        for (int c = 1; c <= 3; ++c)
            sums << db::wholeSum(QStringLiteral("CASE WHEN %1 = %2 THEN %3 END")
                                     .arg(QLatin1String(code))
                                     .arg(c)
                                     .arg(db::exactAmount(QLatin1String(amount))));
    QString sql = QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) + QStringLiteral(" FROM banka");
    // The condition becomes part of the SQL as it stands, so its placeholders must match values in
    // number and order.
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    db::Select q(sql, values, step);
    if (!q.next())
        return std::nullopt;
    Totals t;
    for (int i = 0; i < 3; ++i) {
        // Column i holds the incoming and i + 3 the outgoing sum of currency i + 1: for USD, i =
        // 2, these are columns 2 and 5.
        t.in[size_t(i)] = Money::fromRaw(q.value(i).toLongLong());
        t.out[size_t(i)] = Money::fromRaw(q.value(i + 3).toLongLong());
    }
    return t;
}

bool transferAllowed()
{
    // A transfer inserts a cash row and updates the bank row, so it takes both rights.
    if (Rights_kasa.Insx && Rights_banka.Updx)
        return true;
    warn(QStringLiteral("\r\nYetkiniz Yetersiz !"));
    return false;
}

std::optional<CashTransfer> prepareCashTransfer(int recId, const QDate &bookDate)
{
    // Evaluated left to right: a missing row ends silently, a moved one with its own notice, and
    // rights are looked at last, so at most one message appears.
    const std::optional<BankRow> row = readRow(recId);
    if (!row || alreadyMoved(*row) || !transferAllowed())
        return std::nullopt;
    // Only amounts above 0 count, so a row with zero or negative figures on both sides ends as
    // undefined below.
    const bool in = row->giris > Money();
    const bool out = row->cikis > Money();
    if (in && out) {
        warn(QStringLiteral("\r\nbanka giriş çıkışları aynı satırda yapılmamalı!"));
        return std::nullopt;
    }
    if (!in && !out) {
        warn(QStringLiteral("\r\ntanımsız!"));
        return std::nullopt;
    }
    const int code = in ? row->gtip : row->ctip;
    if (!validCode(code)) {
        warn(QStringLiteral("\r\nPara türü belirtilmemiş !"));
        return std::nullopt;
    }
    CashTransfer t;
    t.amount = in ? row->giris : row->cikis;
    t.currency = currencyName(code);
    t.section = in ? kGider : kGelir;
    t.type = row->banka;
    t.description = row->aciklama;
    t.date = bookDate;
    return t;
}

std::optional<int> postCashTransfer(int recId, const CashTransfer &transfer)
{
    // Asked again here, because this call does not depend on prepareCashTransfer having run.
    if (!transferAllowed())
        return std::nullopt;
    std::optional<int> sn;
    {
        // The block ends the transaction object's life before the result is returned.
        db::Transaction unit;
        if (!unit.isActive())
            return std::nullopt;
        sn = writeTransfer(recId, transfer);
        if (!sn)
            return std::nullopt;
        if (!unit.commit()) {
            // Without this the caller would receive the SN of a cash row whose commit failed.
            sn.reset();
            prompt::messageBox(kDikkat, QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi."),
                               prompt::Icon::Warning);
        }
    }
    return sn;
}

} // namespace bank_book
