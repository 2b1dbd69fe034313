// The carry-over and the distribution; see distribution.h.
#include "personnel/distribution.h"

#include "books/books.h"
#include "core/balances.h"
#include "core/currency_format.h"
#include "core/rights.h"
#include "core/schema.h"
#include "personnel/postings.h"
#include "personnel/sql.h"
#include "personnel/totals.h"
#include "platform/datetime.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"

#include <QCoreApplication>

namespace personnel {

namespace {

const QString kStep = QStringLiteral("TOTOKAY");
const QString kWork = QStringLiteral("work.pers_oto_kayit");
// How a distribution describes the payment it writes, the currency after it.
const QString kDistributedPrefix = QStringLiteral("Ödeme Türü ");

QString iso(const QDate &d) { return d.toString(Qt::ISODate); }

bool updateBalances(int cardSn, const Balances &b)
{
    return db::updateRow(QStringLiteral("personel_bilgi"), {QStringLiteral("SN"), cardSn}, db::Expect::One,
                         {{QStringLiteral("BORC"), b.borc.toDouble()}, {QStringLiteral("ALACAK"), b.alacak.toDouble()}},
                         QStringLiteral("TBILGI"));
}

struct WorkRow {
    QDate date;
    QString type;
    Money amount;
    QString currency;
    QString description;
    int cardSn = 0;
};

std::optional<QList<WorkRow>> readWorkRows()
{
    db::Select q(QStringLiteral("SELECT KASATARIHI, ISLEM_TURU, TUTAR, TUTAR_TUR, ACIKLAMA, SN "
                                "FROM %1 ORDER BY rowid").arg(kWork),
                 {}, kStep);
    if (!q)
        return std::nullopt;
    QList<WorkRow> rows;
    while (q.next())
        rows.append({QDate::fromString(q.value(QStringLiteral("KASATARIHI")).toString().left(10), Qt::ISODate),
                     q.value(QStringLiteral("ISLEM_TURU")).toString(),
                     Money::fromRaw(q.value(QStringLiteral("TUTAR")).toLongLong()),
                     q.value(QStringLiteral("TUTAR_TUR")).toString(), q.value(QStringLiteral("ACIKLAMA")).toString(),
                     q.value(QStringLiteral("SN")).toInt()});
    return rows;
}

// One employee's row of the review list, in one unit.
bool writeEmployee(const WorkRow &row, const DistributionOptions &options)
{
    db::Transaction t;
    if (!t.isActive())
        return false;
    const bool paid = books::insertPayment({.cardSn = row.cardSn, .date = row.date, .amount = row.amount,
                                            .type = row.type,
                                            .description = kDistributedPrefix + row.currency});
    if (!paid)
        return false;
    const bool closed = options.past
                            ? updateBalances(row.cardSn, {})
                                  && (!(options.carry && options.archive) || archivePeriod(row.cardSn, options.range))
                            : CarryOverPerson(row.cardSn, options.net, options.archive, options.range);
    return closed
           && writeCashExpense({row.date, row.type, row.description, columnOfSymbol(row.currency), row.amount})
           && t.commit();
}

} // namespace

Balances carryOver(Money rest, Balances b, bool net)
{
    if (rest < Money()) {
        b.borc += -rest;
    } else if (rest > Money()) {
        if (b.borc > Money() && net) {
            if (b.borc > b.alacak + rest) {
                b.borc -= b.alacak + rest;
                b.alacak = Money();
            } else {
                b.alacak = b.alacak + rest - b.borc;
                b.borc = Money();
            }
        } else {
            b.alacak += rest;
        }
    }
    return b;
}

bool CarryOverPerson(int cardSn, bool net, bool archive, const Period &period)
{
    db::Transaction t;
    if (!t.isActive())
        return false;
    const std::optional<qint64> payments =
        db::count(QStringLiteral("SELECT COUNT(*) FROM personel_alt WHERE ALT_NO = ?"), {cardSn}, kStep);
    if (!payments)
        return false;
    if (*payments == 0)
        return t.commit();
    const std::optional<CardPeriod> card = readCardPeriod(cardSn, period);
    if (!card)
        return false;
    const Money rest = card->wage - card->wagePaid;
    // A period paid past 64 bits leaves no rest to carry over.
    if (!sumIsFigure(rest, QStringLiteral("Kalan")))
        return false;
    const Balances before{card->borc, card->alacak};
    const Balances after = carryOver(rest, before, net);
    return (after == before || updateBalances(cardSn, after)) && (!archive || archivePeriod(cardSn, period))
           && t.commit();
}

std::optional<int> fillDistribution(const DistributionOptions &options)
{
    if (!db::tableExists(db::connection(), QStringLiteral("work"), QStringLiteral("pers_oto_kayit"))
        && !schema::RecreateWorkTable(QStringLiteral("pers_oto_kayit"), db::connection()))
        return std::nullopt;
    const QString statement =
        QStringLiteral("SELECT B.SN, B.ADI_SOYADI, B.ODENECEK_UCRET, B.BORC, B.ALACAK, COALESCE(S.PAID, 0) AS PAID "
                       "FROM personel_bilgi B LEFT JOIN (SELECT ALT_NO, %1 AS PAID FROM personel_alt "
                       "WHERE %2 AND ODEME_TARIHI >= ? AND ODEME_TARIHI <= ? GROUP BY ALT_NO) S "
                       "ON S.ALT_NO = B.SN ORDER BY B.SN")
            .arg(sql::scaledSum(QStringLiteral("ODENEN")), sql::wageTypeCondition(true));
    db::Select q(statement, sql::wageTypes() + QVariantList{iso(options.range.start), iso(options.range.end)},
                 kStep);
    if (!q)
        return std::nullopt;
    QList<WorkRow> rows;
    const QDate today = Clock::today();
    while (q.next()) {
        Money amount = Money::fromVariant(q.value(QStringLiteral("ODENECEK_UCRET")))
                       - sql::fromScaled(q.value(QStringLiteral("PAID")));
        if (options.past)
            amount = amount - Money::fromVariant(q.value(QStringLiteral("BORC")))
                     + Money::fromVariant(q.value(QStringLiteral("ALACAK")));
        // Paid past 64 bits, the employee is listed with "Tutar çok büyük".
        if (!amount.isFigure() || amount > Money())
            rows.append({today, sql::kMaas, amount, TLSymbol, q.value(QStringLiteral("ADI_SOYADI")).toString().left(40),
                         q.value(QStringLiteral("SN")).toInt()});
    }

    db::Transaction t(QSqlDatabase(), QStringLiteral("work"));
    if (!t.isActive() || !db::execute(QStringLiteral("DELETE FROM ") + kWork, {}, kStep))
        return std::nullopt;
    for (const WorkRow &r : rows)
        if (!db::insertRow(kWork, {},
                           {{QStringLiteral("KASATARIHI"), iso(r.date)},
                            {QStringLiteral("ISLEM_TURU"), r.type},
                            {QStringLiteral("TUTAR"), r.amount.raw()},
                            {QStringLiteral("TUTAR_TUR"), r.currency},
                            {QStringLiteral("ACIKLAMA"), r.description},
                            {QStringLiteral("SN"), r.cardSn}},
                           kStep))
            return std::nullopt;
    if (!t.commit())
        return std::nullopt;
    return int(rows.size());
}

std::optional<QList<EarlierPayment>> earlierDistribution(const Period &range)
{
    // A distribution's payments are the ones described "Ödeme Türü <symbol>".
    const QString payments = QStringLiteral("SELECT ALT_NO, ODENEN, ACIKLAMA FROM %1 WHERE ACIKLAMA LIKE ? "
                                            "AND ODEME_TARIHI >= ? AND ODEME_TARIHI <= ?");
    const QString statement =
        QStringLiteral("SELECT B.ADI_SOYADI, substr(P.ACIKLAMA, %1) AS CUR, %2 AS PAID FROM (%3 UNION ALL %4) P "
                       "JOIN personel_bilgi B ON B.SN = P.ALT_NO GROUP BY B.SN, CUR ORDER BY B.SN, CUR")
            .arg(kDistributedPrefix.size() + 1)
            .arg(sql::scaledSum(QStringLiteral("P.ODENEN")), payments.arg(QStringLiteral("personel_alt")),
                 payments.arg(QStringLiteral("personel_arsiv")));
    const QVariantList bound{kDistributedPrefix + QLatin1Char('%'), iso(range.start), iso(range.end)};
    db::Select q(statement, bound + bound, kStep);
    if (!q)
        return std::nullopt;
    QList<EarlierPayment> out;
    while (q.next())
        out.append({q.value(QStringLiteral("ADI_SOYADI")).toString(), q.value(QStringLiteral("CUR")).toString(),
                    sql::fromScaled(q.value(QStringLiteral("PAID")))});
    return out;
}

int distribute(const DistributionOptions &options)
{
    if (!Rights_personel.Insx || !Rights_personel.Updx) {
        prompt::messageDlg(QStringLiteral("\r\nYetkiniz Yetersiz !"), prompt::DlgType::Warning);
        return 0;
    }
    // A second distribution of a period offers the wages again once the
    // first has been archived with it: the user decides, knowing what went.
    const std::optional<QList<EarlierPayment>> earlier = earlierDistribution(options.range);
    if (!earlier)
        return 0;
    if (!earlier->isEmpty()) {
        QString text = QStringLiteral("\r\n%1 - %2 dönemi için alacaklar daha önce dağıtılmış:\r\n\r\n")
                           .arg(options.range.start.toString(QStringLiteral("dd.MM.yyyy")),
                                options.range.end.toString(QStringLiteral("dd.MM.yyyy")));
        for (const EarlierPayment &p : *earlier)
            text += p.name + QStringLiteral(" : ") + formatCurr(QStringLiteral("#,##0.00"), p.amount.raw())
                    + QLatin1Char(' ') + p.currency + QStringLiteral("\r\n");
        text += QStringLiteral("\r\nAlacaklar yeniden dağıtılsın mı?");
        if (!prompt::question(QStringLiteral("Dikkat"), text, prompt::No))
            return 0;
    }
    int written = 0;
    if (const std::optional<QList<WorkRow>> rows = readWorkRows()) {
        for (const WorkRow &row : *rows) {
            const std::optional<QVariant> card =
                db::value(QStringLiteral("SELECT SN FROM personel_bilgi WHERE SN = ?"), {row.cardSn}, kStep);
            if (!card)
                break;
            if (!card->isValid())
                continue;
            if (!sumIsFigure(row.amount, row.description) || !writeEmployee(row, options))
                break;
            ++written;
            QCoreApplication::processEvents();
        }
    }
    prompt::messageDlg(QStringLiteral("\r\nİŞLEM TAMAMLANDI."), prompt::DlgType::Information);
    return written;
}

bool setAllDistributionTypes(const QString &type)
{
    db::Transaction t(QSqlDatabase(), QStringLiteral("work"));
    return t.isActive() && db::execute(QStringLiteral("UPDATE %1 SET ISLEM_TURU = ?").arg(kWork), {type}, kStep)
           && t.commit();
}

bool setAllDistributionAmounts(Money amount)
{
    db::Transaction t(QSqlDatabase(), QStringLiteral("work"));
    return t.isActive()
           && db::execute(QStringLiteral("UPDATE %1 SET TUTAR = ?").arg(kWork), {amount.raw()}, kStep)
           && t.commit();
}

} // namespace personnel
