// The shared books' one writer; see books.h.
#include "books/books.h"

#include "core/applog.h"
#include "core/currency_format.h"
#include "core/recid.h"
#include "core/shorttext.h"
#include "core/sqlformat.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"

#include <QMap>
#include <QStringList>

#include <algorithm>
#include <array>
#include <functional>

namespace books {

namespace {

// A write outside a unit would commit half a posting on its own.
bool inUnit() { return db::Transaction::inProgress(db::connection()); }

// The given id, or the counter's next one inside the unit.
qint64 idOr(qint64 given, const QString &counter)
{
    // Zero stands for "no id yet" and is the only value that draws from the counter: 57 comes back
    // as 57 and the counter is left alone. The insert functions read a negative result as a
    // failure and stop before writing.
    return given != 0 ? given : GetRecID(counter);
}

// Days are written and compared as yyyy-MM-dd text, so a condition such as TARIH = ? has to bind
// its day through this same function to match.
QString iso(const QDate &d) { return d.toString(Qt::ISODate); }
// For days that may be missing: an invalid date becomes NULL. The row's own day goes through iso
// alone, so a caller must give a valid one there.
QVariant dateOrNull(const QDate &d) { return d.isValid() ? QVariant(iso(d)) : QVariant(); }
// Amounts are bound as doubles; storedCashRows reads them back as Money's raw whole numbers, so
// the day sums are added without floating point.
QVariant amount(const Money &m) { return m.toDouble(); }
const QString kEmpty = QStringLiteral("");

// A changed value was cleaned by its caller before the caller's checks; it
// is written as checked, only never as NULL.
QString asChecked(const QString &s) { return s.isNull() ? kEmpty : s; }

// The one cleaning rule for typed text, never a NULL.
QString text(const QString &s)
{
    const QString clean = CleanSqlText(s);
    return clean.isEmpty() ? kEmpty : clean;
}

} // namespace

namespace {

using Clean = QString (*)(const QString &);

// Shared by the insert and the updates of a cash row. Index 0, 1 and 2 of income and expense are
// TL, EUR and USD, so the EUR amounts go to the columns ending in _DM. The column names, GELUR_DM
// included, must stay the same as in kIncome and kExpense, which read them back for the day sums.
db::Values cashValues(const CashRow &row, Clean clean)
{
    return {{QStringLiteral("TARIH"), iso(row.date)},
            {QStringLiteral("TUR"), clean(row.type)},
            {QStringLiteral("GELIR_TL"), amount(row.income[0])},
            {QStringLiteral("GELUR_DM"), amount(row.income[1])},
            {QStringLiteral("GELIR_USD"), amount(row.income[2])},
            {QStringLiteral("GIDER_TL"), amount(row.expense[0])},
            {QStringLiteral("GIDER_DM"), amount(row.expense[1])},
            {QStringLiteral("GIDER_USD"), amount(row.expense[2])},
            {QStringLiteral("ACIKLAMA"), clean(row.description)},
            {QStringLiteral("SIRA_NO"), clean(row.documentNo)},
            {QStringLiteral("CRHID"), row.movementId}};
}

// Each direction is optional, and an absent one writes NULL to its amount and its currency
// together. A row with only in set to 100 in currency 1 gives GIRIS 100 and GTIP 1, with CIKIS and
// CTIP NULL. The module link is a pair as well: an empty module makes MODUL_ID NULL whatever
// moduleId holds.
db::Values bankValues(const BankRow &row, Clean clean)
{
    const QVariant null;
    const bool noModule = row.module.isEmpty();
    return {{QStringLiteral("TARIH"), iso(row.date)},
            {QStringLiteral("ISL_NO"), clean(row.operationNo)},
            {QStringLiteral("FIS_NO"), clean(row.slipNo)},
            {QStringLiteral("BANKA"), clean(row.bank)},
            {QStringLiteral("GIRIS"), row.in ? amount(row.in->amount) : null},
            {QStringLiteral("GTIP"), row.in ? QVariant(row.in->currency) : null},
            {QStringLiteral("CIKIS"), row.out ? amount(row.out->amount) : null},
            {QStringLiteral("CTIP"), row.out ? QVariant(row.out->currency) : null},
            {QStringLiteral("ACIKLAMA"), clean(row.description)},
            {QStringLiteral("MODUL"), noModule ? null : QVariant(row.module)},
            {QStringLiteral("MODUL_ID"), noModule ? null : QVariant(row.moduleId)}};
}

// Lets an insert choose between cleaning typed text and keeping text its caller has already
// cleaned and checked. The updates that use cashValues and bankValues do not offer the choice and
// pass the cleaning function.
Clean cleaning(Texts texts) { return texts == Texts::Typed ? &text : &asChecked; }

// The amount columns of a cash row, TL, EUR, USD.
const char *const kIncome[] = {"GELIR_TL", "GELUR_DM", "GELIR_USD"};
// Both arrays are indexed by currency number less one, the same index CashRow's amounts use;
// setMovementCashDayAndAmount picks its column from here.
const char *const kExpense[] = {"GIDER_TL", "GIDER_DM", "GIDER_USD"};

// The rows a write by condition finds, with their days and amounts as the
// kept day sums count them; nothing after the error window.
std::optional<QList<CashRow>> storedCashRows(const QString &where, const QVariantList &bound, const QString &step)
{
    // Every amount is read through db::exactAmount but aliased to its plain column name, so the
    // loop below can fetch it by the names in kIncome and kExpense.
    QString columns = QStringLiteral("SN, TARIH");
    for (size_t c = 0; c < 3; ++c)
        for (const char *column : {kIncome[c], kExpense[c]})
            columns += QStringLiteral(", %1 AS %2").arg(db::exactAmount(QLatin1String(column)), QLatin1String(column));
    // The condition is put into the SQL as text, so it must be fixed wording with ? marks and the
    // values must travel in bound. A failed read gives nullopt, which differs from an empty list:
    // no rows found is a valid answer and lets the check pass.
    db::Select q(QStringLiteral("SELECT %1 FROM Kasam WHERE %2").arg(columns, where), bound, step);
    if (!q)
        return std::nullopt;
    QList<CashRow> rows;
    while (q.next()) {
        // A stored day that does not parse becomes an invalid date, and keepsDaySums leaves such a
        // row out of its sums.
        CashRow r{.sn = q.value(QStringLiteral("SN")).toLongLong(),
                  .date = QDate::fromString(q.value(QStringLiteral("TARIH")).toString(), Qt::ISODate)};
        for (size_t c = 0; c < 3; ++c) {
            r.income[c] = Money::fromRaw(q.value(QLatin1String(kIncome[c])).toLongLong());
            r.expense[c] = Money::fromRaw(q.value(QLatin1String(kExpense[c])).toLongLong());
        }
        rows << r;
    }
    return rows;
}

// Index 0, 1 and 2 are TL, EUR and USD; the configured short name is shown when there is one, the
// plain code otherwise.
QString currencyName(size_t c)
{
    const QString &shortName = c == 0 ? TLShortName : c == 1 ? EURShortName : USDShortName;
    static const char *const codes[] = {"TL", "EUR", "USD"};
    return shortName.isEmpty() ? QLatin1String(codes[c]) : shortName;
}

QString shownAmount(exact::Wide raw) { return formatCurr(QStringLiteral("#,##0.00##"), qint64(raw)); }
// The range's bound on the side of sign, as a whole number.
QString shownBound(int sign) { return formatCurr(QStringLiteral("#,##0"), sign * (Money::MaxRaw + 1)); }

// Whether the rows before a write, replaced by the rows after it, keep
// every day's kept sum inside the range, as the schema's triggers would
// have it. When not, *refusal names the first day past it, the currency
// and the amount the write brings to it; a failed read leaves it empty
// (reported).
bool keepsDaySums(const QList<CashRow> &before, const QList<CashRow> &after, const QString &step, QString *refusal)
{
    for (const CashRow &r : after)
        for (size_t c = 0; c < 3; ++c)
            if (!r.income[c].inRange() || !r.expense[c].inRange())
                return true;  // refused by the write itself, naming its column
    // Net change per day and currency, in the wide type so that adding many rows cannot overflow
    // before the range is tested. A new day starts at zero, since QMap value-initialises the
    // array. Moving an income of 100 from 1 to 2 March gives -100 and +100; raising it to 150 on
    // its own day gives a single +50.
    QMap<QDate, std::array<exact::Wide, 3>> changes;
    const auto add = [&changes](const QList<CashRow> &rows, int sign) {
        for (const CashRow &r : rows)
            if (r.date.isValid())
                for (size_t c = 0; c < 3; ++c)
                    changes[r.date][c] += sign * (exact::Wide(r.income[c].raw()) - r.expense[c].raw());
    };
    // The old rows are taken off and the new ones added, so a row that keeps its day and amounts
    // cancels out. An insert passes no old rows and a delete no new ones.
    add(before, -1);
    add(after, 1);
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        // A day whose three currencies net to zero cannot leave the range through this write, so
        // it costs no query.
        if (it.value() == std::array<exact::Wide, 3>{})
            continue;
        db::Select kept(QStringLiteral("SELECT NET_TL, NET_EUR, NET_USD FROM cash_day_totals WHERE DAY = ?"),
                        {iso(it.key())}, step);
        if (!kept)
            return false;
        // A day without a row in cash_day_totals has no sum yet and counts as 0.
        const bool found = kept.next();
        for (size_t c = 0; c < 3; ++c) {
            static const char *const sums[] = {"NET_TL", "NET_EUR", "NET_USD"};
            const exact::Wide sum = found ? kept.value(QLatin1String(sums[c])).toLongLong() : 0;
            const exact::Wide change = it.value()[c];
            const exact::Wide total = sum + change;
            // A refusal needs both a total past the bound and a change that pushes it further that
            // way. With a bound of M, a day already at M + 10 that changes by -5 ends at M + 5 and
            // is let through, so an oversized day can still be corrected step by step. A currency
            // the write does not touch has change 0 and does not block it.
            if ((total > Money::MaxRaw && change > 0) || (total < -Money::MaxRaw && change < 0)) {
                *refusal = QStringLiteral("\r\nTutar çok büyük: %1 günü %2 %3\r\n\r\nKasanın o günkü %3 toplamı "
                                          "%4; bu tutarla günün toplamı %5 sınırını aşıyor. İşlem yapılmadı.")
                               .arg(it.key().toString(QStringLiteral("dd.MM.yyyy")), shownAmount(change),
                                    currencyName(c), shownAmount(sum),
                                    shownBound(change > 0 ? 1 : -1));
                return false;
            }
        }
    }
    return true;
}

// The writers' check: a refusal is said, once the unit has ended.
bool daySumsTake(const QList<CashRow> &before, const QList<CashRow> &after, const QString &step)
{
    // Two kinds of false come back from keepsDaySums: with text it is a refusal to show, with an
    // empty text it is a failed read, which gets no second message here.
    QString refusal;
    if (keepsDaySums(before, after, step, &refusal))
        return true;
    if (!refusal.isEmpty())
        prompt::messageDlg(refusal, prompt::DlgType::Warning);
    return false;
}

// The same for the stored rows found by where, each changed by change, or
// deleted when there is none.
bool storedRowsTake(const QString &where, const QVariantList &bound, const std::function<void(CashRow &)> &change,
                    const QString &step)
{
    // Reads the very rows the coming write will hit, so where and bound must match that write's
    // own condition and the call must come before it. Read afterwards, the old amounts would be
    // gone and the change would come out as nothing.
    const std::optional<QList<CashRow>> before = storedCashRows(where, bound, step);
    if (!before)
        return false;
    QList<CashRow> after;
    // An empty function leaves after empty, which means deletion. Deleting needs the check too:
    // taking away an expense of 30 raises the day's net by 30.
    if (change) {
        after = *before;
        for (CashRow &r : after)
            change(r);
    }
    return daySumsTake(*before, after, step);
}

} // namespace

bool cashRowFits(const CashRow &row, const QString &step, QString *refusal)
{
    // The insert check without its message, for a caller that wants to know beforehand. The row is
    // counted as new even if it has an SN, and the reason goes to refusal, which must point to a
    // string because it is written without a null test.
    return keepsDaySums({}, {row}, step, refusal);
}

// Returns the row's SN, or -1 when there is no open unit, the day sum refuses, no number is given
// or the insert fails. Nothing is rolled back here: the caller owns the unit and has to end it on
// -1.
qint64 insertCashRow(const CashRow &row, const QString &step, Texts texts)
{
    if (!inUnit())
        return -1;
    if (!daySumsTake({}, {row}, step))
        return -1;
    // Drawn after the day check, so a refused row uses up no number.
    const qint64 sn = idOr(row.sn, QStringLiteral("ref_Kasam"));
    if (sn < 0)
        return -1;
    return db::insertRow(QStringLiteral("Kasam"), {QStringLiteral("SN"), sn}, cashValues(row, cleaning(texts)), step)
               ? sn
               : -1;
}

namespace {

// A stored row takes the day and amounts of row.
std::function<void(CashRow &)> takeAmountsOf(const CashRow &row)
{
    // Copies only what the day sums count, the day and the six amounts; text and links of the
    // stored row do not matter to the check. The lambda holds its own copy of row.
    return [row](CashRow &r) {
        r.date = row.date;
        r.income = row.income;
        r.expense = row.expense;
    };
}

} // namespace

// The && chain is the order of work: unit, day sums, then the write, each step run only if the one
// before held. All columns are rewritten, CRHID and SIRA_NO included, so row must carry the stored
// link; updateMovementCashRow is the variant that leaves those two alone.
bool updateCashRow(const CashRow &row, db::Expect expect, const QString &step)
{
    return inUnit() && storedRowsTake(QStringLiteral("SN = ?"), {row.sn}, takeAmountsOf(row), step)
           && db::updateRow(QStringLiteral("Kasam"), {QStringLiteral("SN"), row.sn}, expect, cashValues(row, &text),
                            step);
}

// Works like insertCashRow but without a day check, since the kept day sums count the rows of
// Kasam only.
qint64 insertBankRow(const BankRow &row, const QString &step, Texts texts)
{
    if (!inUnit())
        return -1;
    const qint64 recId = idOr(row.recId, QStringLiteral("ref_banka"));
    if (recId < 0)
        return -1;
    return db::insertRow(QStringLiteral("banka"), {QStringLiteral("REC_ID"), recId}, bankValues(row, cleaning(texts)),
                         step)
               ? recId
               : -1;
}

// Rewrites the whole row, so a BankRow filled without its module or one of its directions sets
// those columns to NULL. For a smaller change there are linkBankRow, setBankRowDayAndAmount and
// updateMovementBankRow.
bool updateBankRow(const BankRow &row, db::Expect expect, const QString &step)
{
    return inUnit()
           && db::updateRow(QStringLiteral("banka"), {QStringLiteral("REC_ID"), row.recId}, expect,
                            bankValues(row, &text), step);
}

bool deleteBankRow(qint64 recId, db::Expect expect, const QString &step)
{
    return inUnit() && db::deleteRow(QStringLiteral("banka"), {QStringLiteral("REC_ID"), recId}, expect, step);
}

namespace {

// The movement's columns in their table's order; without the account and
// its links (CAHAID, HAREKET_GRUP, FATURA_ID ...) for a correction.
db::Values movementValues(const Movement &m, bool whole)
{
    // With whole false the account, group, invoice, payment and due record columns are left out
    // and keep their stored values. KASA_ID, PTID and BANKA_ID are written in both cases, so a
    // correction must bring the movement's present cash and bank ids or it overwrites those links.
    db::Values v;
    if (whole)
        v << db::Values::value_type{QStringLiteral("MRID"), m.accountId};
    v << db::Values{{QStringLiteral("KTARIHI"), iso(m.date)},
                    {QStringLiteral("EVRAK_NO"), text(m.documentNo)},
                    {QStringLiteral("VADE_TARIHI"), dateOrNull(m.dueDate)},
                    {QStringLiteral("CEK_DURUMU"), text(m.chequeStatus)},
                    {QStringLiteral("CIRO_EDEN"), text(m.endorsement)},
                    {QStringLiteral("HAREKET_CINSI"), m.kind},
                    {QStringLiteral("HAREKET_TURU"), m.side},
                    {QStringLiteral("ACIKLAMA"), text(m.description)},
                    {QStringLiteral("BANKA"), text(m.bank)},
                    {QStringLiteral("SUBE"), text(m.branch)},
                    {QStringLiteral("HESAP_NO"), text(m.accountNo)},
                    {QStringLiteral("HESAP_SAHIBI"), text(m.holder)},
                    {QStringLiteral("MIKTAR"), amount(m.quantity)},
                    {QStringLiteral("BIRIM"), text(m.unit)},
                    {QStringLiteral("BIRIM_FIYAT"), amount(m.unitPrice)},
                    {QStringLiteral("TUTAR"), amount(m.amount)},
                    {QStringLiteral("OZEL_KOD_1"), text(m.specialCode1)},
                    {QStringLiteral("OZEL_KOD_2"), text(m.specialCode2)},
                    {QStringLiteral("NOTLAR"), text(m.notes)}};
    if (whole)
        v << db::Values{{QStringLiteral("CAHAID"), m.linkedId}, {QStringLiteral("HAREKET_GRUP"), m.groupId}};
    v << db::Values::value_type{QStringLiteral("KASA_ID"), m.cashId};
    v << db::Values::value_type{QStringLiteral("PTID"), m.currency};
    if (whole)
        v << db::Values{{QStringLiteral("FATURA_ID"), m.invoiceId}, {QStringLiteral("TAKS_OD_ID"), m.paymentId},
                        {QStringLiteral("VDL_ID"), m.dueRecordId}};
    v << db::Values::value_type{QStringLiteral("BANKA_ID"), m.bankId};
    return v;
}

} // namespace

// The row and its log entry belong to one unit. If the log entry fails the result is -1 although
// the row has been inserted, so the caller must roll back and not carry on.
qint64 insertMovement(const Movement &m, Audit audit, const QString &step)
{
    if (!inUnit())
        return -1;
    const qint64 id = idOr(m.id, QStringLiteral("ref_cari_hareketleri"));
    if (id < 0)
        return -1;
    const bool ok = db::insertRow(QStringLiteral("cari_hareketleri"), {QStringLiteral("ID"), id},
                                  movementValues(m, true), step)
        && (audit == Audit::None || AddCariHareketLog(qint32(id), 1));
    return ok ? id : -1;
}

namespace {

// DISTRIBUTED is left out on purpose of the shared list: insertPayment adds it, while
// updatePayment leaves the stored mark as it is.
db::Values paymentValues(const Payment &p)
{
    return {{QStringLiteral("ALT_NO"), p.cardSn},
            {QStringLiteral("ODEME_TARIHI"), iso(p.date)},
            {QStringLiteral("ODENEN"), amount(p.amount)},
            {QStringLiteral("ODEME_TURU"), text(p.type)},
            {QStringLiteral("ACIKLAMA"), text(p.description)},
            {QStringLiteral("DURUM"), p.posted}};
}

} // namespace

bool insertPayment(const Payment &p, const QString &step, qint64 *sn)
{
    if (!inUnit()
        || !db::insertRow(QStringLiteral("personel_alt"), {},
                          paymentValues(p) + db::Values{{QStringLiteral("DISTRIBUTED"), p.distributed}}, step))
        return false;
    // The table numbers these rows itself, so the new SN is asked for straight after the insert;
    // any other insert on the connection in between would change the answer. A caller that does
    // not need the number passes null and saves the query.
    if (sn) {
        const std::optional<QVariant> id = db::value(QStringLiteral("SELECT last_insert_rowid()"), {}, step);
        if (!id || !id->isValid())
            return false;
        *sn = id->toLongLong();
    }
    return true;
}

bool updatePayment(qint64 sn, const Payment &p, db::Expect expect, const QString &step)
{
    return inUnit()
           && db::updateRow(QStringLiteral("personel_alt"), {QStringLiteral("SN"), sn}, expect, paymentValues(p), step);
}

bool deletePayment(qint64 sn, db::Expect expect, const QString &step)
{
    return inUnit() && db::deleteRow(QStringLiteral("personel_alt"), {QStringLiteral("SN"), sn}, expect, step);
}

bool insertType(const QString &name, const QString &kind, const QString &step)
{
    return inUnit()
           && db::insertRow(QStringLiteral("Turler"), {},
                            {{QStringLiteral("TUR_ADI"), text(name)}, {QStringLiteral("CINSI"), text(kind)}}, step);
}

// The day check sees the row leave its old day and arrive on the new one, so both days are tested
// before TARIH alone is rewritten.
bool setCashDate(qint64 sn, const QDate &day, db::Expect expect, const QString &step)
{
    return inUnit() && storedRowsTake(QStringLiteral("SN = ?"), {sn}, [&day](CashRow &r) { r.date = day; }, step)
           && db::updateRow(QStringLiteral("Kasam"), {QStringLiteral("SN"), sn}, expect,
                            {{QStringLiteral("TARIH"), iso(day)}}, step);
}

// Every row of the day moves, so the target has to take the day's whole net: a day of 40 moved
// onto one of 25 is tested as 65. With day and target equal the changes cancel out and no sum is
// read.
bool moveCashDay(const QDate &day, const QDate &target, const QString &step)
{
    return inUnit()
           && storedRowsTake(QStringLiteral("TARIH = ?"), {iso(day)}, [&target](CashRow &r) { r.date = target; }, step)
           && db::execute(QStringLiteral("UPDATE Kasam SET TARIH = ? WHERE TARIH = ?"), {iso(target), iso(day)},
                          step);
}

bool deleteCashRow(qint64 sn, db::Expect expect, const QString &step)
{
    // The empty braces are the missing change function, which storedRowsTake takes as a deletion.
    return inUnit() && storedRowsTake(QStringLiteral("SN = ?"), {sn}, {}, step)
           && db::deleteRow(QStringLiteral("Kasam"), {QStringLiteral("SN"), sn}, expect, step);
}

// The old name is matched under the TR_NOCASE collation, so rows that spell it in other letter
// case are renamed too. Only the cash rows change; the entry in Turler has its own writers,
// updateType and renameType.
bool renameCashType(const QString &oldName, const QString &newName, const QString &step)
{
    return inUnit()
           && db::execute(QStringLiteral("UPDATE Kasam SET TUR = ? WHERE TUR = ? COLLATE TR_NOCASE"),
                          {asChecked(newName), oldName}, step);
}

bool replaceCashText(const QString &column, const QString &from, const QString &to, const QString &step)
{
    // A column name cannot be bound and is put into the SQL as text, so only these three are
    // accepted. The value is compared as a whole: a row whose text merely contains from is not
    // changed.
    static const QStringList columns = {QStringLiteral("TUR"), QStringLiteral("ACIKLAMA"), QStringLiteral("SIRA_NO")};
    if (!columns.contains(column) || !inUnit())
        return false;
    return db::execute(QStringLiteral("UPDATE Kasam SET %1 = ? WHERE %1 = ?").arg(column), {asChecked(to), from}, step);
}

// Moves the number and then what points to it: the movements' KASA_ID and the bank rows' MODUL_ID.
// The bank rows are narrowed to MODUL 'KA', because under another module the same number belongs
// to a different table. No day check is needed, as neither day nor amounts change.
bool renumberCashRow(qint64 from, qint64 to, const QString &step)
{
    return inUnit()
           && db::updateRow(QStringLiteral("Kasam"), {QStringLiteral("SN"), from}, db::Expect::One,
                            {{QStringLiteral("SN"), to}}, step)
           && db::execute(QStringLiteral("UPDATE cari_hareketleri SET KASA_ID = ? WHERE KASA_ID = ?"), {to, from}, step)
           && db::execute(QStringLiteral("UPDATE banka SET MODUL_ID = ? WHERE MODUL = 'KA' AND MODUL_ID = ?"),
                          {to, from}, step);
}

bool unlinkAccountMovements(qint64 accountId, const QString &step)
{
    // The ids come from the live and the archived movements, so archiving a movement does not
    // leave its cash or bank row linked. Each ? takes the account, hence the id bound twice. The
    // call must come before the account's movements are deleted, since afterwards this query finds
    // no ids to unlink.
    const QString posted = QStringLiteral("(SELECT ID FROM cari_hareketleri WHERE MRID = ? "
                                          "UNION SELECT ID FROM cari_hareketleri_arsiv WHERE MRID = ?)");
    return inUnit()
           && db::execute(QStringLiteral("UPDATE Kasam SET CRHID = 0 WHERE CRHID IN ") + posted,
                          {accountId, accountId}, step)
           && db::execute(QStringLiteral("UPDATE banka SET MODUL = '', MODUL_ID = 0 "
                                         "WHERE MODUL = 'FTR' AND MODUL_ID IN ")
                              + posted,
                          {accountId, accountId}, step);
}

// MODUL says whose id MODUL_ID is, a cash row's for 'KA' or a movement's for 'FTR', so the two are
// always set together. Day, amounts and texts of the bank row are not touched.
bool linkBankRow(qint64 recId, const QString &module, qint64 moduleId, db::Expect expect, const QString &step)
{
    return inUnit()
           && db::updateRow(QStringLiteral("banka"), {QStringLiteral("REC_ID"), recId}, expect,
                            {{QStringLiteral("MODUL"), asChecked(module)}, {QStringLiteral("MODUL_ID"), moduleId}},
                            step);
}

// Names the movement's own table only. Its cash and invoice bank rows are found through the
// movement's id by deleteCashRowsOfMovements and deleteInvoiceBankRowsOfMovements, and no log
// entry is written here.
bool deleteMovement(qint64 id, db::Expect expect, const QString &step)
{
    return inUnit() && db::deleteRow(QStringLiteral("cari_hareketleri"), {QStringLiteral("ID"), id}, expect, step);
}

// A KASA_ID of 0 means the movement has no cash row. The link is kept on both sides, so the cash
// row's CRHID has to be dealt with separately.
bool unlinkMovementFromCash(qint64 id, db::Expect expect, const QString &step)
{
    return inUnit()
           && db::updateRow(QStringLiteral("cari_hareketleri"), {QStringLiteral("ID"), id}, expect,
                            {{QStringLiteral("KASA_ID"), 0}}, step);
}

// The key is the account, not a single movement, so any number of rows is accepted, none included.
bool deleteAccountMovements(qint64 accountId, const QString &step)
{
    return inUnit()
           && db::deleteRow(QStringLiteral("cari_hareketleri"), {QStringLiteral("MRID"), accountId}, db::Expect::Any,
                            step);
}

bool markPaymentPosted(qint64 sn, db::Expect expect, const QString &step)
{
    return inUnit()
           && db::updateRow(QStringLiteral("personel_alt"), {QStringLiteral("SN"), sn}, expect,
                            {{QStringLiteral("DURUM"), true}}, step);
}

// ALT_NO holds the personnel card's SN, so one call takes all payments of that card; a card
// without payments is no failure.
bool deletePayments(qint64 cardSn, const QString &step)
{
    return inUnit()
           && db::deleteRow(QStringLiteral("personel_alt"), {QStringLiteral("ALT_NO"), cardSn}, db::Expect::Any, step);
}

// Renumbers a card's payments by date by copying them in order and deleting the originals. With
// lastSn 12 and rows 10 (5 May) and 12 (2 May), the copies become 13 (2 May) and 14 (5 May), then
// 10 and 12 go. lastSn must be read before the call, reach the card's highest old SN and stay
// below the copies' numbers. Every payment gets a new SN, so one remembered from before no longer
// fits.
bool reorderPayments(qint64 cardSn, qint64 lastSn, const QString &step)
{
    const QString columns = QStringLiteral("ALT_NO, ODEME_TARIHI, ODENEN, ODEME_TURU, ACIKLAMA, DURUM, DISTRIBUTED");
    return inUnit()
           && db::execute(QStringLiteral("INSERT INTO personel_alt (%1) SELECT %1 FROM personel_alt "
                                         "WHERE ALT_NO = ? ORDER BY ODEME_TARIHI, SN")
                              .arg(columns),
                          {cardSn}, step)
           && db::execute(QStringLiteral("DELETE FROM personel_alt WHERE ALT_NO = ? AND SN <= ?"), {cardSn, lastSn},
                          step);
}

namespace {

// Copies first and deletes second, with the same condition and values, so both statements must
// pick the same rows of from. Table names and condition go into the SQL as text; the values belong
// in bound.
bool movePayments(const QString &from, const QString &to, const QString &condition, const QVariantList &bound,
                  const QString &step)
{
    // SN is not copied, so a moved payment gets a new number in the other table and ORDER BY SN
    // only keeps the rows' order. A column added to the tables must be added here too, or its
    // value is lost with the delete.
    const QString columns = QStringLiteral("ALT_NO, ODEME_TARIHI, ODEME_TURU, ODENEN, ACIKLAMA, DURUM, DISTRIBUTED");
    return inUnit()
           && db::execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 ORDER BY SN")
                              .arg(to, columns, from, condition),
                          bound, step)
           && db::execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(from, condition), bound, step);
}

} // namespace

bool archivePayments(const QString &condition, const QVariantList &bound, const QString &step)
{
    return movePayments(QStringLiteral("personel_alt"), QStringLiteral("personel_arsiv"), condition, bound, step);
}

bool unarchivePayments(const QString &condition, const QVariantList &bound, const QString &step)
{
    return movePayments(QStringLiteral("personel_arsiv"), QStringLiteral("personel_alt"), condition, bound, step);
}

// The row is found by its old name, which is also the column being changed. The new texts are
// written as the caller checked them, while insertType cleans its own. Cash rows that carry the
// old name in TUR need renameCashType.
bool updateType(const QString &oldName, const QString &name, const QString &kind, db::Expect expect,
                const QString &step)
{
    return inUnit()
           && db::updateRow(QStringLiteral("Turler"), {QStringLiteral("TUR_ADI"), oldName}, expect,
                            {{QStringLiteral("TUR_ADI"), asChecked(name)}, {QStringLiteral("CINSI"), asChecked(kind)}},
                            step);
}

// The same key and text handling as updateType, but CINSI keeps its stored value.
bool renameType(const QString &oldName, const QString &name, db::Expect expect, const QString &step)
{
    return inUnit()
           && db::updateRow(QStringLiteral("Turler"), {QStringLiteral("TUR_ADI"), oldName}, expect,
                            {{QStringLiteral("TUR_ADI"), asChecked(name)}}, step);
}

bool deleteType(const QString &name, db::Expect expect, const QString &step)
{
    return inUnit() && db::deleteRow(QStringLiteral("Turler"), {QStringLiteral("TUR_ADI"), name}, expect, step);
}

// Stock movements.

namespace {

// The columns a change may rewrite, in the table's order.
db::Values stockMovementChange(const StockMovement &m)
{
    // The order is relied on by position: insertStockMovement cuts this list after its fourteenth
    // entry, KDV_TUT, to fit other columns in before PTID and DEPO_ID. A column added or moved
    // here means changing that cut as well.
    return {{QStringLiteral("TARIHI"), iso(m.date)},
            {QStringLiteral("ISLEMYAPILAN"), text(m.counterparty)},
            {QStringLiteral("ACIKLAMA1"), text(m.description)},
            {QStringLiteral("EVRAKNO"), text(m.documentNo)},
            {QStringLiteral("GIREN"), amount(m.in)},
            {QStringLiteral("CIKAN"), amount(m.out)},
            {QStringLiteral("BIRIMI"), text(m.unit)},
            {QStringLiteral("FIYAT"), amount(m.price)},
            {QStringLiteral("TUTAR"), amount(m.total)},
            {QStringLiteral("ISKONTO"), amount(m.discountRate)},
            {QStringLiteral("KDV"), amount(m.vatRate)},
            {QStringLiteral("OZELNO"), text(m.specialNo)},
            {QStringLiteral("ISK_TUT"), amount(m.discount)},
            {QStringLiteral("KDV_TUT"), amount(m.vat)},
            {QStringLiteral("PTID"), m.currency},
            {QStringLiteral("DEPO_ID"), m.warehouse}};
}

} // namespace

namespace {

// "?, ?, ?" for the ids, bound in order.
QString placeholders(const QList<qint64> &ids, QVariantList &bound)
{
    QStringList marks;
    for (qint64 id : ids) {
        marks << QStringLiteral("?");
        bound << id;
    }
    return marks.join(QStringLiteral(", "));
}

// The unit is tested before the empty list, so a call outside a unit fails even when there is
// nothing to delete. Inside one, an empty list succeeds without running any SQL. Ids 4 and 8 turn
// "IN (%1)" into "IN (?, ?)" with both values bound.
bool deleteIn(const QString &sql, const QList<qint64> &ids, const QString &step)
{
    if (!inUnit())
        return false;
    if (ids.isEmpty())
        return true;
    QVariantList bound;
    const QString marks = placeholders(ids, bound);
    return db::execute(sql.arg(marks), bound, step);
}

} // namespace

qint64 insertStockMovement(const StockMovement &m, const QString &step)
{
    if (!inUnit())
        return -1;
    const qint64 id = idOr(m.id, QStringLiteral("ref_stokhareketi"));
    if (id < 0)
        return -1;
    const db::Values change = stockMovementChange(m);
    // Inserted in the table's column order: the change's columns with the
    // card after the id and the module, currency, warehouse and second unit
    // where the table has them.
    db::Values values{{QStringLiteral("STOK_REFID"), m.cardId}};
    // Entries 0 to 13, from TARIHI to KDV_TUT, come first; MODUL and MODUL_ID follow, and the
    // mid(14) below then brings PTID and DEPO_ID.
    values.append(change.mid(0, 14));
    values.emplaceBack(QStringLiteral("MODUL"), text(m.module));
    values.emplaceBack(QStringLiteral("MODUL_ID"), m.moduleId);
    values.append(change.mid(14));
    values.emplaceBack(QStringLiteral("BIRIMI2"), text(m.unit2));
    values.emplaceBack(QStringLiteral("GIREN2"), amount(m.in2));
    values.emplaceBack(QStringLiteral("CIKAN2"), amount(m.out2));
    return db::insertRow(QStringLiteral("stokhareketi"), {QStringLiteral("REFID"), id}, values, step) ? id : -1;
}

// Leaves the card, the module link and the second unit's columns as stored;
// updateDocumentStockMovement is the one that rewrites the card and the second unit.
bool updateStockMovement(const StockMovement &m, db::Expect expect, const QString &step)
{
    return inUnit()
           && db::updateRow(QStringLiteral("stokhareketi"), {QStringLiteral("REFID"), m.id}, expect,
                            stockMovementChange(m), step);
}

bool updateDocumentStockMovement(const StockMovement &m, db::Expect expect, const QString &step)
{
    // The counterparty, description and currency stay as the document wrote them.
    static const QStringList kept = {QStringLiteral("ISLEMYAPILAN"), QStringLiteral("ACIKLAMA1"),
                                     QStringLiteral("PTID")};
    // A document line may change its card, so STOK_REFID is written here. MODUL and MODUL_ID are
    // not in the list at all, which keeps the row tied to its document.
    db::Values values{{QStringLiteral("STOK_REFID"), m.cardId}};
    values.append(stockMovementChange(m));
    // Filters by column name, not by position, so it still works when the shared list changes its
    // order.
    values.removeIf([](const auto &c) { return kept.contains(c.first); });
    values.emplaceBack(QStringLiteral("BIRIMI2"), text(m.unit2));
    values.emplaceBack(QStringLiteral("GIREN2"), amount(m.in2));
    values.emplaceBack(QStringLiteral("CIKAN2"), amount(m.out2));
    return inUnit()
           && db::updateRow(QStringLiteral("stokhareketi"), {QStringLiteral("REFID"), m.id}, expect, values, step);
}

bool deleteStockMovement(qint64 id, db::Expect expect, const QString &step)
{
    return inUnit() && db::deleteRow(QStringLiteral("stokhareketi"), {QStringLiteral("REFID"), id}, expect, step);
}

// A correction is always logged, with 2 where insertMovement logs 1, and the log comes after the
// update so that a failed write leaves no entry. The account and the group, invoice and payment
// links stay as stored, since movementValues is called with whole false.
bool updateMovement(const Movement &m, db::Expect expect, const QString &step)
{
    return inUnit()
           && db::updateRow(QStringLiteral("cari_hareketleri"), {QStringLiteral("ID"), m.id}, expect,
                            movementValues(m, false), step)
           && AddCariHareketLog(qint32(m.id), 2);
}

// Writes only the six columns that closing changes; the day, amount, currency and account of the
// movement stay. cashId goes straight into KASA_ID, so the cash row it names should already have
// its number.
bool closeMovement(const MovementClosing &c, db::Expect expect, const QString &step)
{
    return inUnit()
           && db::updateRow(QStringLiteral("cari_hareketleri"), {QStringLiteral("ID"), c.id}, expect,
                            {{QStringLiteral("CEK_DURUMU"), text(c.chequeStatus)},
                             {QStringLiteral("HAREKET_TURU"), c.side},
                             {QStringLiteral("ACIKLAMA"), text(c.description)},
                             {QStringLiteral("NOTLAR"), text(c.notes)},
                             {QStringLiteral("KASA_ID"), c.cashId},
                             {QStringLiteral("EVRAK_NO"), text(c.documentNo)}},
                            step);
}

bool updateMovementCashRow(const CashRow &row, db::Expect expect, const QString &step)
{
    db::Values v = cashValues(row, &text);
    // The document number and the movement link stay as stored, so row need not carry them; with
    // updateCashRow an unfilled movementId would cut the link.
    v.removeIf([](const auto &c) { return c.first == QLatin1String("SIRA_NO") || c.first == QLatin1String("CRHID"); });
    return inUnit() && storedRowsTake(QStringLiteral("SN = ?"), {row.sn}, takeAmountsOf(row), step)
           && db::updateRow(QStringLiteral("Kasam"), {QStringLiteral("SN"), row.sn}, expect, v, step);
}

bool updateMovementBankRow(const BankRow &row, db::Expect expect, const QString &step)
{
    // Operation and slip number, bank and module link keep their stored values. The day, the
    // description and both directions are rewritten, so an amount that changes from in to out
    // clears the GIRIS and GTIP it had before.
    static const QStringList kept = {QStringLiteral("ISL_NO"), QStringLiteral("FIS_NO"), QStringLiteral("BANKA"),
                                     QStringLiteral("MODUL"), QStringLiteral("MODUL_ID")};
    db::Values v = bankValues(row, &text);
    v.removeIf([](const auto &c) { return kept.contains(c.first); });
    return inUnit() && db::updateRow(QStringLiteral("banka"), {QStringLiteral("REC_ID"), row.recId}, expect, v, step);
}

bool deleteCashRowsOfMovements(const QList<qint64> &movementIds, const QString &step)
{
    QVariantList bound;
    const QString marks = placeholders(movementIds, bound);
    // The day check runs only when there is something to check; without a unit or ids control
    // passes on to deleteIn, which fails on the first and succeeds on the second. The same ids
    // build the condition both times, so the rows checked are the rows deleted.
    if (inUnit() && !movementIds.isEmpty()
        && !storedRowsTake(QStringLiteral("CRHID IN (%1)").arg(marks), bound, {}, step))
        return false;
    return deleteIn(QStringLiteral("DELETE FROM Kasam WHERE CRHID IN (%1)"), movementIds, step);
}

// Invoice bank rows hold a movement's id in MODUL_ID. The test on 'FTR' is needed because a row of
// another module can carry the same number for something else.
bool deleteInvoiceBankRowsOfMovements(const QList<qint64> &movementIds, const QString &step)
{
    return deleteIn(QStringLiteral("DELETE FROM banka WHERE MODUL = 'FTR' AND MODUL_ID IN (%1)"), movementIds, step);
}

bool deleteMovements(const QList<qint64> &ids, const QString &step)
{
    return deleteIn(QStringLiteral("DELETE FROM cari_hareketleri WHERE ID IN (%1)"), ids, step);
}

// All movements made from the payment are found through TAKS_OD_ID, so one call can change several
// rows. The parameter hides the helper of the same name, which is why the code writes
// books::amount.
bool updatePaymentMovements(qint64 paymentId, const QDate &day, const QString &documentNo, Money amount,
                            const QString &step)
{
    return inUnit()
           && db::execute(QStringLiteral("UPDATE cari_hareketleri SET KTARIHI = ?, EVRAK_NO = ?, TUTAR = ? "
                                         "WHERE TAKS_OD_ID = ?"),
                          {iso(day), text(documentNo), books::amount(amount), paymentId}, step);
}

bool setMovementCashDayAndAmount(qint64 movementId, const QDate &day, int side, int currency, Money amount,
                                 const QString &step)
{
    // Currency is 1 for TL, 2 for EUR and 3 for USD; anything else would index past the three
    // columns.
    if (!inUnit() || currency < 1 || currency > 3)
        return false;
    const size_t c = size_t(currency - 1);
    // Side 2 is income and every other side expense: side 2 with currency 3 writes GELIR_USD, side
    // 1 with currency 1 writes GIDER_TL.
    const QString column = QLatin1String((side == 2 ? kIncome : kExpense)[c]);
    // Changes exactly what the UPDATE below changes, the day and one amount, so the sums tested
    // are those the write will produce. The other five amounts stay in the row and still count.
    const auto change = [&](CashRow &r) {
        r.date = day;
        (side == 2 ? r.income : r.expense)[c] = amount;
    };
    return storedRowsTake(QStringLiteral("CRHID = ?"), {movementId}, change, step)
           && db::execute(QStringLiteral("UPDATE Kasam SET TARIH = ?, %1 = ? WHERE CRHID = ?").arg(column),
                       {iso(day), books::amount(amount), movementId}, step);
}

// Only the amount on the chosen side is written. The other side and the currencies in GTIP and
// CTIP stay, so in must match the direction the row already has.
bool setBankRowDayAndAmount(qint64 recId, const QDate &day, bool in, Money amount, db::Expect expect,
                            const QString &step)
{
    return inUnit()
           && db::updateRow(QStringLiteral("banka"), {QStringLiteral("REC_ID"), recId}, expect,
                            {{QStringLiteral("TARIH"), iso(day)},
                             {in ? QStringLiteral("GIRIS") : QStringLiteral("CIKIS"), books::amount(amount)}},
                            step);
}

namespace {

bool moveMovement(const QString &from, const QString &to, qint64 id, const QString &step)
{
    // ID is in the list, so a movement keeps its number across the archive and the cash and bank
    // rows that hold it still point to it. The source row is deleted afterwards, so a column
    // missing from this list would be lost.
    const QString columns = QStringLiteral(
        "ID, MRID, KTARIHI, EVRAK_NO, VADE_TARIHI, CEK_DURUMU, CIRO_EDEN, HAREKET_CINSI, HAREKET_TURU, ACIKLAMA, "
        "BANKA, SUBE, HESAP_NO, HESAP_SAHIBI, MIKTAR, BIRIM, BIRIM_FIYAT, TUTAR, OZEL_KOD_1, OZEL_KOD_2, NOTLAR, "
        "CAHAID, HAREKET_GRUP, KASA_ID, PTID, FATURA_ID, TAKS_OD_ID, VDL_ID, BANKA_ID");
    // A row of that id where it goes stays as it is: the move is refused.
    const std::optional<qint64> taken =
        inUnit() ? db::count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(to), {id}, step) : std::nullopt;
    // Outside a unit taken is empty as well, so this one test covers no unit, a failed count and
    // an id already present in the target table.
    if (!taken || *taken > 0
        || !db::execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE ID = ?").arg(to, columns, from),
                        {id}, step))
        return false;
    // changes() tells how many rows the last write on the connection touched, so it must be asked
    // right after the insert. A 0 means from had no such id: the move fails and the delete does
    // not run.
    const std::optional<qint64> copied = db::count(QStringLiteral("SELECT changes()"), {}, step);
    return copied && *copied == 1
           && db::execute(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(from), {id}, step);
}

} // namespace

bool archiveMovement(qint64 id, const QString &step)
{
    return moveMovement(QStringLiteral("cari_hareketleri"), QStringLiteral("cari_hareketleri_arsiv"), id, step);
}

bool restoreMovement(qint64 id, const QString &step)
{
    return moveMovement(QStringLiteral("cari_hareketleri_arsiv"), QStringLiteral("cari_hareketleri"), id, step);
}

// CEK_DURUMU and CIRO_EDEN are always written together, so a caller that changes only the status
// must pass the present endorsement again.
bool setMovementChequeStatus(qint64 id, const QString &status, const QString &endorsement, db::Expect expect,
                             const QString &step)
{
    return inUnit()
           && db::updateRow(
               QStringLiteral("cari_hareketleri"), {QStringLiteral("ID"), id}, expect,
               {{QStringLiteral("CEK_DURUMU"), text(status)}, {QStringLiteral("CIRO_EDEN"), text(endorsement)}}, step);
}

// Follows a change of the invoice into its movement: day, number, description and amount. Account,
// side, currency and cash link stay as they are.
bool setInvoiceMovement(qint64 id, const QDate &day, const QString &documentNo, const QString &description,
                        Money amount, db::Expect expect, const QString &step)
{
    return inUnit()
           && db::updateRow(QStringLiteral("cari_hareketleri"), {QStringLiteral("ID"), id}, expect,
                            {{QStringLiteral("KTARIHI"), iso(day)},
                             {QStringLiteral("EVRAK_NO"), text(documentNo)},
                             {QStringLiteral("ACIKLAMA"), text(description)},
                             {QStringLiteral("TUTAR"), books::amount(amount)}},
                            step);
}

bool setInvoiceCashRow(qint64 movementId, const QDate &day, int side, int currency, Money amount,
                       const QString &description, const QString &documentNo, const QString &step)
{
    // The first call also brings the unit, currency and day sum checks, so the text update needs
    // none of its own. Both go by CRHID and therefore reach the same rows.
    return setMovementCashDayAndAmount(movementId, day, side, currency, amount, step)
           && db::execute(QStringLiteral("UPDATE Kasam SET ACIKLAMA = ?, SIRA_NO = ? WHERE CRHID = ?"),
                          {text(description), text(documentNo), movementId}, step);
}

// Does what setBankRowDayAndAmount does and also rewrites the bank's name. The opposite
// direction's amount and both currency columns keep their values.
bool setInvoiceBankRow(qint64 recId, const QDate &day, const QString &bank, bool in, Money amount, db::Expect expect,
                       const QString &step)
{
    return inUnit()
           && db::updateRow(QStringLiteral("banka"), {QStringLiteral("REC_ID"), recId}, expect,
                            {{QStringLiteral("TARIH"), iso(day)},
                             {in ? QStringLiteral("GIRIS") : QStringLiteral("CIKIS"), books::amount(amount)},
                             {QStringLiteral("BANKA"), text(bank)}},
                            step);
}

// A document's stock rows are found by module and id together, as the id alone may repeat between
// modules. Module is bound exactly as given and has to equal the stored text.
bool setDocumentStockMovements(const QString &module, qint64 moduleId, const QDate &day, const QString &documentNo,
                               const QString &step)
{
    return inUnit()
           && db::execute(QStringLiteral("UPDATE stokhareketi SET TARIHI = ?, EVRAKNO = ? WHERE MODUL = ? AND "
                                         "MODUL_ID = ?"),
                          {iso(day), text(documentNo), module, moduleId}, step);
}

bool deleteDocumentStockMovements(const QString &module, qint64 moduleId, const QString &step)
{
    return inUnit()
           && db::execute(QStringLiteral("DELETE FROM stokhareketi WHERE MODUL = ? AND MODUL_ID = ?"),
                          {module, moduleId}, step);
}

// Term records.

namespace {

// Typed text cleaned by the one rule and cut to its column.
QString text(const QString &s, int width) { return cutToCapacity(text(s), width); }

db::Values instalmentValues(const Instalment &i, Texts texts)
{
    // Typed text is cleaned and cut to 20 or 50 characters. Text marked as already checked is
    // written in full, so its caller must have made it fit the column.
    const auto t = [texts](const QString &s, int width) {
        return texts == Texts::Typed ? text(s, width) : asChecked(s);
    };
    return {{QStringLiteral("TAKSIT_TARIH"), dateOrNull(i.due)},
            {QStringLiteral("TAKSIT_TUTAR"), amount(i.amount)},
            {QStringLiteral("EVRAKNO"), t(i.documentNo, 20)},
            {QStringLiteral("ACIKLAMA"), t(i.description, 50)}};
}

// insertTermPayment cuts this list after the two dates to fit ODEME_SAATI in, so those must stay
// the first two entries.
db::Values termPaymentChange(const TermPayment &p)
{
    return {{QStringLiteral("TAKSIT_TARIH"), dateOrNull(p.due)},
            {QStringLiteral("ODEME_TARIHI"), dateOrNull(p.paidOn)},
            {QStringLiteral("TAKSIT_TUTAR"), amount(p.amount)},
            {QStringLiteral("EVRAKNO"), text(p.documentNo, 20)},
            {QStringLiteral("ACIKLAMA"), text(p.description, 50)},
            {QStringLiteral("ACIKLAMA2"), text(p.description2, 50)}};
}

db::Values termHeaderValues(const TFaturaUstBlg &h)
{
    // A term header is a document header with the invoice's number, date and time added, so a
    // change in documentHeaderValues reaches this table as well.
    db::Values v = documentHeaderValues(h);
    v << db::Values{{QStringLiteral("FATURA_NO"), text(h.FATURA_NO, 20)},
                    {QStringLiteral("FATURA_TARIHI"), dateOrNull(h.FATURA_TARIHI)},
                    {QStringLiteral("FATURA_SAATI"), text(h.FATURA_SAATI, 5)}};
    return v;
}

// One list serves both the range check in documentHeaderFits and the columns written by
// documentHeaderValues, so an amount added here is checked and stored alike. The size in the type
// must grow with it: too small does not compile, too large leaves a pair with a null column name.
std::array<std::pair<const char *, Money>, 18> documentHeaderAmounts(const TBelgeUstBlg &h)
{
    return {{{"TOPLAM", h.TOPLAM},         {"AMBALAJ", h.AMBALAJ},
             {"AMBALAJ_ORAN", h.AMBALAJ_ORAN}, {"NAKLIYE", h.NAKLIYE},
             {"NAKLIYE_ORAN", h.NAKLIYE_ORAN}, {"SANDIK_PUL", h.SANDIK_PUL},
             {"SANDIK_PUL_ORAN", h.SANDIK_PUL_ORAN}, {"ISKONTO", h.ISKONTO},
             {"ISKONTO_ORAN", h.ISKONTO_ORAN}, {"ISKONTO2", h.ISKONTO2},
             {"ISKONTO2_ORAN", h.ISKONTO2_ORAN}, {"ARA_TOPLAM", h.ARA_TOPLAM},
             {"KDV_ORANI", h.KDV_ORANI},   {"KDV", h.KDV},
             {"GENEL_TOPLAM", h.GENEL_TOPLAM}, {"EKGIDER", h.EKGIDER},
             {"EKGIDER_ORAN", h.EKGIDER_ORAN}, {"PESINODENEN", h.PESINODENEN}}};
}

} // namespace

// Tells whether each amount and rate of the header is within Money's range. The header writers
// here do not ask it themselves, so a caller that wants to refuse before writing has to.
bool documentHeaderFits(const TBelgeUstBlg &h)
{
    const auto amounts = documentHeaderAmounts(h);
    return std::all_of(amounts.begin(), amounts.end(), [](const auto &a) { return a.second.inRange(); });
}

db::Values documentHeaderValues(const TBelgeUstBlg &h)
{
    // The number beside each text is its column's width; longer text is cut after cleaning, not
    // refused. Dates that are not set become NULL.
    db::Values v{{QStringLiteral("CID"), h.CID},
                 {QStringLiteral("KDV_DAHIL"), text(h.KDV_DAHIL, 1)},
                 {QStringLiteral("KAPALI_FATURI"), text(h.KAPALI_FATURI, 1)},
                 {QStringLiteral("IRSALIYE_NO"), text(h.IRSALIYE_NO, 20)},
                 {QStringLiteral("IRSALIYE_TARIHI"), dateOrNull(h.IRSALIYE_TARIHI)}};
    for (const auto &[column, value] : documentHeaderAmounts(h))
        v.emplaceBack(QString::fromLatin1(column), amount(value));
    v << db::Values{{QStringLiteral("A_S"), h.A_S},
                    {QStringLiteral("ACIKLAMA1"), text(h.ACIKLAMA1, 60)},
                    {QStringLiteral("PTID"), h.PTID},
                    {QStringLiteral("KEFIL_ADSOYAD"), text(h.KEFIL_ADSOYAD, 40)},
                    {QStringLiteral("KEFIL_TEL"), text(h.KEFIL_TEL, 15)},
                    {QStringLiteral("KEFIL_ADRES"), text(h.KEFIL_ADRES, 50)},
                    {QStringLiteral("BANKA"), text(h.BANKA, 30)},
                    {QStringLiteral("SUBE"), text(h.SUBE, 30)},
                    {QStringLiteral("HESAP_NO"), text(h.HESAP_NO, 30)},
                    {QStringLiteral("HESAP_SAHIBI"), text(h.HESAP_SAHIBI, 75)},
                    {QStringLiteral("VADE_TARIHI"), dateOrNull(h.VADE_TARIHI)},
                    {QStringLiteral("ODM_TURU"), h.ODM_TURU},
                    {QStringLiteral("CHRKT_GRP_ID"), h.CHRKT_GRP_ID},
                    {QStringLiteral("CHID2"), h.CHID2},
                    {QStringLiteral("KYTR"), dateOrNull(h.KYTR)},
                    {QStringLiteral("FTR"), h.FTR}};
    return v;
}

qint64 insertTermHeader(const TFaturaUstBlg &h, const QString &step)
{
    if (!inUnit())
        return -1;
    // CHID is drawn from the same counter as the ids of cari_hareketleri, so a number it gives to
    // a term record is not also given to a movement.
    const qint64 id = idOr(h.CHID, QStringLiteral("ref_cari_hareketleri"));
    if (id < 0)
        return -1;
    return db::insertRow(QStringLiteral("cari_hareketleri_araci"), {QStringLiteral("CHID"), id}, termHeaderValues(h),
                         step)
               ? id
               : -1;
}

bool updateTermHeader(const TFaturaUstBlg &h, db::Expect expect, const QString &step)
{
    // These are set when the record is made and stay on a change, so h may hold anything in them.
    // CHID is the key and is not in the list at all.
    static const QStringList kept = {QStringLiteral("CID"), QStringLiteral("FATURA_SAATI"), QStringLiteral("A_S"),
                                     QStringLiteral("PTID"), QStringLiteral("CHRKT_GRP_ID"), QStringLiteral("KYTR"),
                                     QStringLiteral("FTR")};
    db::Values v = termHeaderValues(h);
    v.removeIf([](const auto &c) { return kept.contains(c.first); });
    return inUnit()
           && db::updateRow(QStringLiteral("cari_hareketleri_araci"), {QStringLiteral("CHID"), h.CHID}, expect, v,
                            step);
}

bool deleteTermHeader(qint64 recordId, db::Expect expect, const QString &step)
{
    return inUnit()
           && db::deleteRow(QStringLiteral("cari_hareketleri_araci"), {QStringLiteral("CHID"), recordId}, expect,
                            step);
}

qint64 insertInstalment(const Instalment &i, const QString &step, Texts texts)
{
    if (!inUnit())
        return -1;
    const qint64 ref = idOr(i.ref, QStringLiteral("ref_cari_taksitler"));
    if (ref < 0)
        return -1;
    // The record, currency, kind, side and account are written only here; updateInstalment
    // rewrites just the date, amount, number and description.
    db::Values v{{QStringLiteral("CHID"), i.recordId}};
    v << instalmentValues(i, texts);
    v << db::Values{{QStringLiteral("PTID"), i.currency},
                    {QStringLiteral("HAREKET_CINSI"), i.kind},
                    {QStringLiteral("HAREKET_TURU"), i.side},
                    {QStringLiteral("CRID"), i.accountId}};
    return db::insertRow(QStringLiteral("cari_taksitler"), {QStringLiteral("TAKSREF"), ref}, v, step) ? ref : -1;
}

bool updateInstalment(const Instalment &i, db::Expect expect, const QString &step)
{
    return inUnit()
           && db::updateRow(QStringLiteral("cari_taksitler"), {QStringLiteral("TAKSREF"), i.ref}, expect,
                            instalmentValues(i, Texts::Typed), step);
}

// For changing what is left of an instalment: the amount is always written, the description and
// due date only when given. An optional that is not set keeps the stored value, whereas a due date
// that is set but invalid writes NULL.
bool updateInstalmentRest(const InstalmentRest &r, db::Expect expect, const QString &step)
{
    db::Values v{{QStringLiteral("TAKSIT_TUTAR"), amount(r.amount)}};
    if (r.description)
        v.emplaceBack(QStringLiteral("ACIKLAMA"), text(*r.description, 50));
    if (r.due)
        v.emplaceBack(QStringLiteral("TAKSIT_TARIH"), dateOrNull(*r.due));
    return inUnit()
           && db::updateRow(QStringLiteral("cari_taksitler"), {QStringLiteral("TAKSREF"), r.ref}, expect, v, step);
}

bool deleteInstalment(qint64 ref, db::Expect expect, const QString &step)
{
    return inUnit()
           && db::deleteRow(QStringLiteral("cari_taksitler"), {QStringLiteral("TAKSREF"), ref}, expect, step);
}

// Takes every instalment of the record by its CHID, and none at all is accepted. The record's
// payments sit in another table and go with deleteTermPayments.
bool deleteInstalments(qint64 recordId, const QString &step)
{
    return inUnit()
           && db::deleteRow(QStringLiteral("cari_taksitler"), {QStringLiteral("CHID"), recordId}, db::Expect::Any,
                            step);
}

qint64 insertTermPayment(const TermPayment &p, const QString &step)
{
    if (!inUnit())
        return -1;
    const qint64 ref = idOr(p.ref, QStringLiteral("ref_cari_taksit_odemeler"));
    if (ref < 0)
        return -1;
    const db::Values change = termPaymentChange(p);
    db::Values v{{QStringLiteral("CHID"), p.recordId}};
    // The two dates go first, then the time of payment, then the rest from TAKSIT_TUTAR on; the
    // links and kinds after them are written only at insert.
    v << change.mid(0, 2);
    v.emplaceBack(QStringLiteral("ODEME_SAATI"), text(p.paidAt, 8));
    v << change.mid(2);
    v << db::Values{{QStringLiteral("PTID"), p.currency},
                    {QStringLiteral("HAREKET_CINSI"), p.kind},
                    {QStringLiteral("HAREKET_TURU"), p.side},
                    {QStringLiteral("ODEME_SEKLI"), p.paymentKind},
                    {QStringLiteral("PESIN_ODENEN"), p.downPayment},
                    {QStringLiteral("CHAR_ID"), p.movementId},
                    {QStringLiteral("EK_BILGI"), text(p.extra, 50)}};
    return db::insertRow(QStringLiteral("cari_taksit_odemeler"), {QStringLiteral("ODEMEREF"), ref}, v, step) ? ref
                                                                                                              : -1;
}

// The time of payment, currency, payment kind, down payment mark, EK_BILGI and the link to the
// movement in CHAR_ID keep what the insert wrote.
bool updateTermPayment(const TermPayment &p, db::Expect expect, const QString &step)
{
    return inUnit()
           && db::updateRow(QStringLiteral("cari_taksit_odemeler"), {QStringLiteral("ODEMEREF"), p.ref}, expect,
                            termPaymentChange(p), step);
}

bool deleteTermPayment(qint64 ref, db::Expect expect, const QString &step)
{
    return inUnit()
           && db::deleteRow(QStringLiteral("cari_taksit_odemeler"), {QStringLiteral("ODEMEREF"), ref}, expect, step);
}

// Goes by the record, not by a single payment, so any number of rows may be deleted. Movements
// already made from these payments are not touched by this statement.
bool deleteTermPayments(qint64 recordId, const QString &step)
{
    return inUnit()
           && db::deleteRow(QStringLiteral("cari_taksit_odemeler"), {QStringLiteral("CHID"), recordId},
                            db::Expect::Any, step);
}

} // namespace books
