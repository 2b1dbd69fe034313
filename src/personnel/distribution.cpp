// The carry-over and the distribution; see distribution.h.
#include "personnel/distribution.h"

#include "books/books.h"
#include "core/balances.h"
#include "core/currency_format.h"
#include "core/message_lists.h"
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

#include <algorithm>

namespace personnel {

namespace {

// Passed to the db calls below as their last argument; updateBalances alone passes another name.
const QString kStep = QStringLiteral("TOTOKAY");
// The review list lives in this table between calls: fillDistribution empties and refills it, the
// setAll functions overwrite a column, and distribute reads it back. Distribute does not clear it,
// so a second run meets the same rows again and leaves out those already paid.
const QString kWork = QStringLiteral("work.pers_oto_kayit");
// How a distribution describes the payment it writes, the currency after it.
const QString kDistributedPrefix = QStringLiteral("Ödeme Türü ");

// Year first and zero-padded, so the text comparisons with ODEME_TARIHI in the SQL follow calendar
// order.
QString iso(const QDate &d) { return d.toString(Qt::ISODate); }

// Both ends belong to the range. An invalid date sorts before every valid one, so a row whose date
// could not be read counts as outside.
bool inRange(const QDate &day, const Period &range) { return day >= range.start && day <= range.end; }

// A distribution's payments of the range wherever they now are, kept or
// archived with the period, known by their mark: the card (ALT_NO),
// ODENEN, ODEME_TURU and, for the note, the currency its description
// names (CUR). Bound by distributedBound.
QString distributedPayments()
{
    // The prefix is 11 characters long, so the mark is compared over characters 1 to 11 and the
    // currency read from character 12 on. A description that does not start with the prefix gives
    // an empty CUR. The two arg calls fill %1 and %2 and leave %3 for the table name.
    const QString one = QStringLiteral("SELECT ALT_NO, ODENEN, ODEME_TURU, CASE WHEN substr(ACIKLAMA, 1, %1) = ? "
                                       "THEN substr(ACIKLAMA, %2) ELSE '' END AS CUR FROM %3 "
                                       "WHERE DISTRIBUTED = 1 AND ODEME_TARIHI >= ? AND ODEME_TARIHI <= ?")
                            .arg(kDistributedPrefix.size())
                            .arg(kDistributedPrefix.size() + 1);
    // UNION ALL, since a plain UNION would merge two payments with equal card, amount, type and
    // currency into one and lower the sums.
    return one.arg(QStringLiteral("personel_alt")) + QStringLiteral(" UNION ALL ")
           + one.arg(QStringLiteral("personel_arsiv"));
}

// The values for one use of distributedPayments, in the order of its placeholders: prefix, start,
// end. They come twice because the text holds one SELECT per table. A statement that embeds it
// must bind these where the subquery stands among its own placeholders.
QVariantList distributedBound(const Period &range)
{
    const QVariantList one{kDistributedPrefix, iso(range.start), iso(range.end)};
    return one + one;
}

// Whether a distribution already paid the card for the range what a row of
// type would pay: the wage (any of the wage types) or that other type.
std::optional<bool> alreadyDistributed(int cardSn, const QString &type, const Period &range)
{
    // All wage types count as one: a card paid under one of them is refused under another. A type
    // outside that list blocks only itself.
    const bool wage = sql::wageTypes().contains(type);
    const std::optional<qint64> paid =
        db::count(QStringLiteral("SELECT COUNT(*) FROM (%1) P WHERE P.ALT_NO = ? AND %2")
                      .arg(distributedPayments(), wage ? sql::wageTypeCondition(true) : QStringLiteral("ODEME_TURU = ?")),
                  distributedBound(range) + QVariantList{cardSn} + (wage ? sql::wageTypes() : QVariantList{type}), kStep);
    // Empty means the count failed, which the caller must not take for "not paid yet".
    if (!paid)
        return std::nullopt;
    return *paid > 0;
}

bool updateBalances(int cardSn, const Balances &b)
{
    // Writes both balances as they are given, replacing the stored ones, so the caller works out
    // the new figures first.
    return db::updateRow(QStringLiteral("personel_bilgi"), {QStringLiteral("SN"), cardSn}, db::Expect::One,
                         {{QStringLiteral("BORC"), b.borc.toDouble()}, {QStringLiteral("ALACAK"), b.alacak.toDouble()}},
                         QStringLiteral("TBILGI"));
}

// A row of the review list. The description starts as the employee's name, cut to 40 characters,
// and also names the card in the left-out messages. The amount may be out of range: it is stored
// that way so that distribute can report it.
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
    // By rowid the rows come back in the order fillDistribution inserted them, which is by card
    // number.
    db::Select q(QStringLiteral("SELECT KASATARIHI, ISLEM_TURU, TUTAR, TUTAR_TUR, ACIKLAMA, SN "
                                "FROM %1 ORDER BY rowid").arg(kWork),
                 {}, kStep);
    if (!q)
        return std::nullopt;
    QList<WorkRow> rows;
    // The date keeps its first ten characters, so a time after it does not spoil the parsing.
    // TUTAR holds the raw integer of Money, written with raw() and read with fromRaw, so no
    // rounding comes in between.
    while (q.next())
        rows.append({QDate::fromString(q.value(QStringLiteral("KASATARIHI")).toString().left(10), Qt::ISODate),
                     q.value(QStringLiteral("ISLEM_TURU")).toString(),
                     Money::fromRaw(q.value(QStringLiteral("TUTAR")).toLongLong()),
                     q.value(QStringLiteral("TUTAR_TUR")).toString(), q.value(QStringLiteral("ACIKLAMA")).toString(),
                     q.value(QStringLiteral("SN")).toInt()});
    return rows;
}

// What became of one card's work: done, or why it was left out.
enum class Outcome { Done, TooLarge, NoCard, AlreadyPaid, OutsideRange, Failed };

// Callers ask only for outcomes other than Done; the default branch serves Failed.
QString reasonOf(Outcome outcome)
{
    switch (outcome) {
    case Outcome::TooLarge: return QStringLiteral("Tutar çok büyük");
    case Outcome::NoCard: return QStringLiteral("Kayıt bulunamadı");
    case Outcome::AlreadyPaid: return QStringLiteral("Bu dönemin ödemesi daha önce dağıtılmış");
    case Outcome::OutsideRange: return QStringLiteral("Ödeme tarihi dönem dışında");
    default: return QStringLiteral("Kayıt işlemi gerçekleştirilemedi");
    }
}

// Ends the unit: committed when its writes went through. A row found gone
// meanwhile the unit tells itself.
Outcome ended(db::Transaction &t, bool written)
{
    // When written is false the commit is not even tried, so the failure paths can end with this
    // call too.
    return written && t.commit() ? Outcome::Done : Outcome::Failed;
}

Outcome carryOverCard(int cardSn, bool net, bool archive, const Period &period)
{
    db::Transaction t;
    if (!t.isActive())
        return Outcome::Failed;
    const std::optional<qint64> payments =
        db::count(QStringLiteral("SELECT COUNT(*) FROM personel_alt WHERE ALT_NO = ?"), {cardSn}, kStep);
    if (!payments)
        return ended(t, false);
    // A card without payments in personel_alt counts as done with nothing changed: no rest is
    // carried and nothing is archived.
    if (*payments == 0)
        return ended(t, true);
    const std::optional<CardPeriod> card = readCardPeriod(cardSn, period);
    if (!card)
        return ended(t, false);
    // Positive when wage is still owed, negative when too much was paid: a wage of 10,000 with
    // 4,000 paid leaves 6,000, with 12,000 paid it leaves -2,000.
    const Money rest = card->wage - card->wagePaid;
    // A period paid past 64 bits leaves no rest to carry over.
    if (!rest.isFigure())
        return Outcome::TooLarge;
    const Balances before{card->borc, card->alacak};
    const Balances after = carryOver(rest, before, net);
    // Unchanged balances are not written again. The period is archived only after the balances
    // went through, and both share the unit's commit.
    return ended(t, (after == before || updateBalances(cardSn, after)) && (!archive || archivePeriod(cardSn, period)));
}

// One employee's row of the review list, in one unit.
Outcome writeEmployee(const WorkRow &row, const DistributionOptions &options)
{
    db::Transaction t;
    if (!t.isActive())
        return Outcome::Failed;
    // Inside the unit, so that a rerun after a stop, or a second program,
    // never pays a card twice for the period.
    const std::optional<bool> earlier = alreadyDistributed(row.cardSn, row.type, options.range);
    if (!earlier)
        return ended(t, false);
    if (*earlier)
        return Outcome::AlreadyPaid;
    // The description must stay the prefix and then the currency, and the mark must be set, or
    // distributedPayments would not recognise the payment and its currency later. The payment goes
    // in before the carry-over, which therefore reads the card with it already written.
    const bool paid = books::insertPayment({.cardSn = row.cardSn, .date = row.date, .amount = row.amount,
                                            .type = row.type,
                                            .description = kDistributedPrefix + row.currency,
                                            .distributed = true});
    if (!paid)
        return ended(t, false);
    // With past set, the listed amount already took in the old debt and credit (see
    // fillDistribution), so both balances are reset to zero instead of carrying a rest over.
    // Otherwise carryOverCard works out the rest, and whatever stops it is returned with this unit
    // uncommitted.
    if (!options.past) {
        if (const Outcome carried = carryOverCard(row.cardSn, options.net, options.archive, options.range);
            carried != Outcome::Done)
            return carried;
    } else if (!updateBalances(row.cardSn, {})
               || ((options.carry && options.archive) && !archivePeriod(row.cardSn, options.range))) {
        return ended(t, false);
    }
    // The cash expense is the last write: if it fails, the payment and balance changes of this
    // unit are not committed either. It carries the row's own description, unlike the payment.
    return ended(t, writeCashExpense({row.date, row.type, row.description, columnOfSymbol(row.currency), row.amount}));
}

// The end of work over several cards: done when no card was left out,
// otherwise what was done (when anything was) and the cards left out,
// how many and the first of them named with why.
void sayCardsDone(const QString &leftOutCaption, const QStringList &leftOut, const QString &doneLine = {})
{
    // The done line appears only beside left-out cards; when none was left out the plain
    // completion message replaces it.
    if (leftOut.isEmpty())
        prompt::messageDlg(QStringLiteral("\r\nİŞLEM TAMAMLANDI."), prompt::DlgType::Information);
    else
        prompt::messageDlg((doneLine.isEmpty() ? QString() : QStringLiteral("\r\n") + doneLine + QStringLiteral("\r\n"))
                               + QStringLiteral("\r\n%1 (%2):\r\n\r\n").arg(leftOutCaption).arg(leftOut.size())
                               + firstOfList(leftOut, QStringLiteral("\r\n"), QStringLiteral("personel")),
                           prompt::DlgType::Warning);
}

QString leftOutLine(const QString &name, Outcome outcome) { return name + QStringLiteral(" : ") + reasonOf(outcome); }

} // namespace

// Adds the rest of a period to a card's balances: BORC grows by what was overpaid, ALACAK by what
// is still owed. A rest of zero changes nothing, even when both balances are open and net is set.
Balances carryOver(Money rest, Balances b, bool net)
{
    // The sign is turned, so a rest of -300 raises a BORC of 100 to 400. ALACAK is not set against
    // it, whatever net says.
    if (rest < Money()) {
        b.borc += -rest;
    } else if (rest > Money()) {
        // With net, what is owed pays off the debt first. BORC 1,000, ALACAK 200 and rest 500
        // leave BORC 300 and ALACAK 0; with BORC 600 they leave ALACAK 100 and BORC 0. At exactly
        // 700 both end at zero. Without net the debt stays and ALACAK grows by the rest.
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
    const Outcome carried = carryOverCard(cardSn, net, archive, period);
    // The oversized rest has its own call here because the returned false does not tell it from
    // other failures.
    if (carried == Outcome::TooLarge)
        sumIsFigure(Money::outOfRange(), QStringLiteral("Kalan"));
    return carried == Outcome::Done;
}

// Each card is a unit of its own, so one that fails does not undo those before it or stop those
// after it. Returns how many were left out, so 0 is full success.
int carryOverAll(const QList<CardName> &cards, bool net, bool archive, const Period &period, const Progress &progress)
{
    QStringList leftOut;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        if (const Outcome carried = carryOverCard(cards[i].sn, net, archive, period); carried != Outcome::Done)
            leftOut << leftOutLine(cards[i].name, carried);
        // Called after each card, done or left out, so the count reaches the total.
        if (progress)
            progress(int(i + 1), int(cards.size()));
    }
    sayCardsDone(QStringLiteral("Devir işlemi yapılamayan personel"), leftOut);
    return int(leftOut.size());
}

std::optional<int> fillDistribution(const DistributionOptions &options)
{
    // A table already there is kept; its old rows go only in the transaction below, once the new
    // list has been worked out.
    if (!db::tableExists(db::connection(), QStringLiteral("work"), QStringLiteral("pers_oto_kayit"))
        && !schema::RecreateWorkTable(QStringLiteral("pers_oto_kayit"), db::connection()))
        return std::nullopt;
    // A card whose wage a distribution already paid for the range is left
    // out: its payment may have gone to the archive with the period.
    const QString statement =
        QStringLiteral("SELECT B.SN, B.ADI_SOYADI, B.ODENECEK_UCRET, B.BORC, B.ALACAK, COALESCE(S.PAID, 0) AS PAID "
                       "FROM personel_bilgi B LEFT JOIN (SELECT ALT_NO, %1 AS PAID FROM personel_alt "
                       "WHERE %2 AND ODEME_TARIHI >= ? AND ODEME_TARIHI <= ? GROUP BY ALT_NO) S "
                       "ON S.ALT_NO = B.SN "
                       "WHERE B.SN NOT IN (SELECT P.ALT_NO FROM (%3) P WHERE P.ALT_NO IS NOT NULL AND %2) ORDER BY B.SN")
            .arg(sql::scaledSum(QStringLiteral("ODENEN")), sql::wageTypeCondition(true), distributedPayments());
    // The bound values follow the placeholders in the text: wage types and range for the paid sum,
    // then the earlier distributions and the wage types again, as %2 stands twice. The NOT NULL
    // test inside NOT IN matters: a single NULL there would make the condition unknown and leave
    // the list empty.
    db::Select q(statement,
                 sql::wageTypes() + QVariantList{iso(options.range.start), iso(options.range.end)}
                     + distributedBound(options.range) + sql::wageTypes(),
                 kStep);
    if (!q)
        return std::nullopt;
    QList<WorkRow> rows;
    // Today, moved to the nearest end when it lies outside the range: for 1 to 31 March, 5 April
    // becomes 31 March. The range must not end before it starts, as std::clamp requires.
    const QDate payDate = std::clamp(Clock::today(), options.range.start, options.range.end);
    while (q.next()) {
        Money amount = Money::fromVariant(q.value(QStringLiteral("ODENECEK_UCRET")))
                       - sql::fromScaled(q.value(QStringLiteral("PAID")));
        // A wage of 10,000 with 4,000 paid gives 6,000; with past set, a BORC of 1,000 and an
        // ALACAK of 500 make it 5,500. Cards with nothing left to pay are not listed.
        if (options.past)
            amount = amount - Money::fromVariant(q.value(QStringLiteral("BORC")))
                     + Money::fromVariant(q.value(QStringLiteral("ALACAK")));
        // Paid past 64 bits, the employee is listed with "Tutar çok büyük".
        if (!amount.isFigure() || amount > Money())
            rows.append({payDate, sql::kMaas, amount, TLSymbol, q.value(QStringLiteral("ADI_SOYADI")).toString().left(40),
                         q.value(QStringLiteral("SN")).toInt()});
    }

    // Emptying and refilling share one transaction, and each early return below skips the commit,
    // so a failure part way does not commit a half-filled list.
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
    // Zero is a valid answer, nobody to pay; an empty optional means failure.
    return int(rows.size());
}

// Wages already distributed for the range, one entry per employee and currency, so amounts in
// different currencies are never added together. Payments whose card no longer exists drop out
// through the join.
std::optional<QList<EarlierPayment>> earlierDistribution(const Period &range)
{
    const QString statement =
        QStringLiteral("SELECT B.ADI_SOYADI, P.CUR, %1 AS PAID FROM (%2) P JOIN personel_bilgi B ON B.SN = P.ALT_NO "
                       "WHERE %3 GROUP BY B.SN, P.CUR ORDER BY B.SN, P.CUR")
            .arg(sql::scaledSum(QStringLiteral("P.ODENEN")), distributedPayments(), sql::wageTypeCondition(true));
    db::Select q(statement, distributedBound(range) + sql::wageTypes(), kStep);
    if (!q)
        return std::nullopt;
    QList<EarlierPayment> out;
    while (q.next())
        out.append({q.value(QStringLiteral("ADI_SOYADI")).toString(), q.value(QStringLiteral("CUR")).toString(),
                    sql::fromScaled(q.value(QStringLiteral("PAID")))});
    return out;
}

// Empty when there are rows to pay and no earlier payments; both parts appear when everyone was
// already paid.
QString distributionNote(const Period &range, int rows, const QList<EarlierPayment> &earlier)
{
    QStringList parts;
    if (rows == 0)
        parts << QStringLiteral("\r\nÖdeme yapılabilecek kayıt bulunamadı.");
    if (!earlier.isEmpty()) {
        QStringList paid;
        for (const EarlierPayment &p : earlier)
            paid << p.name + QStringLiteral(" : ") + formatCurr(QStringLiteral("#,##0.00"), p.amount.raw())
                        + QLatin1Char(' ') + p.currency;
        // One arg call with all the values, so a percent sign and digit inside a name is not taken
        // for a placeholder.
        parts << QStringLiteral("\r\n%1 - %2 dönemi için alacağı daha önce dağıtılmış personel listede "
                                "yok (%3):\r\n\r\n%4\r\n")
                     .arg(range.start.toString(QStringLiteral("dd.MM.yyyy")),
                          range.end.toString(QStringLiteral("dd.MM.yyyy")), QString::number(paid.size()),
                          firstOfList(paid, QStringLiteral("\r\n"), QStringLiteral("personel")));
    }
    return parts.join(QStringLiteral("\r\n"));
}

// Applies the same test as distribute, so the rows can be named before the run that would leave
// them out. An empty list means every date fits; an empty optional means the rows could not be
// read.
std::optional<QStringList> distributionRowsOutsideRange(const Period &range)
{
    const std::optional<QList<WorkRow>> rows = readWorkRows();
    if (!rows)
        return std::nullopt;
    QStringList outside;
    for (const WorkRow &row : *rows)
        if (!inRange(row.date, range))
            outside << row.description + QStringLiteral(" : ") + row.date.toString(QStringLiteral("dd.MM.yyyy"));
    return outside;
}

// Pays the review list row by row and returns how many were written. Zero also stands for missing
// rights and for an unreadable list.
int distribute(const DistributionOptions &options, const Progress &progress)
{
    // Both rights are needed, because a row inserts a payment and may change the card's balances.
    if (!Rights_personel.Insx || !Rights_personel.Updx) {
        prompt::messageDlg(QStringLiteral("\r\nYetkiniz Yetersiz !"), prompt::DlgType::Warning);
        return 0;
    }
    const std::optional<QList<WorkRow>> rows = readWorkRows();
    if (!rows)
        return 0;
    int written = 0;
    QStringList leftOut;
    for (qsizetype i = 0; i < rows->size(); ++i) {
        const WorkRow &row = rows->at(i);
        // Two levels of empty: no optional when the query failed, an invalid value when no such
        // card exists, for instance one deleted after the list was filled.
        const std::optional<QVariant> card =
            db::value(QStringLiteral("SELECT SN FROM personel_bilgi WHERE SN = ?"), {row.cardSn}, kStep);
        // The first failing check names the reason, and writeEmployee runs only when all have
        // passed. Each row is its own unit, so rows already paid stay paid when a later one fails.
        const Outcome done = !card                    ? Outcome::Failed
                             : !card->isValid()       ? Outcome::NoCard
                             : !row.amount.isFigure() ? Outcome::TooLarge
                             : !inRange(row.date, options.range) ? Outcome::OutsideRange
                                                                 : writeEmployee(row, options);
        if (done == Outcome::Done)
            ++written;
        else
            leftOut << leftOutLine(row.description, done);
        if (progress)
            progress(int(i + 1), int(rows->size()));
    }
    sayCardsDone(QStringLiteral("Alacağı dağıtılamayan personel"), leftOut,
                 written > 0 ? QStringLiteral("%1 personelin alacağı dağıtıldı.").arg(written) : QString());
    return written;
}

// Overwrites the type of every row. fillDistribution left out only cards with a distributed wage,
// so a row changed to another type is first checked against earlier payments of that type in
// writeEmployee.
bool setAllDistributionTypes(const QString &type)
{
    db::Transaction t(QSqlDatabase(), QStringLiteral("work"));
    return t.isActive() && db::execute(QStringLiteral("UPDATE %1 SET ISLEM_TURU = ?").arg(kWork), {type}, kStep)
           && t.commit();
}

// Gives every row the same amount, replacing the calculated ones. It is stored raw, as
// readWorkRows expects.
bool setAllDistributionAmounts(Money amount)
{
    db::Transaction t(QSqlDatabase(), QStringLiteral("work"));
    return t.isActive()
           && db::execute(QStringLiteral("UPDATE %1 SET TUTAR = ?").arg(kWork), {amount.raw()}, kStep)
           && t.commit();
}

} // namespace personnel
