// The stock import; see stock_import.h.
#include "stock/stock_import.h"

#include "books/books.h"
#include "core/code_tables.h"
#include "core/globals.h"
#include "core/recid.h"
#include "core/sheet_amounts.h"
#include "core/records.h"
#include "core/sqlformat.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/datetime.h"
#include "platform/db/transaction.h"
#include "stock/stock_cards.h"

namespace stock_import {

namespace {

const QString kStaging = QStringLiteral("work.StokTMP");
const QString kStep = QStringLiteral("StokTMP");
const QString kNoCode = QStringLiteral("stok kodu boş");

QString textOf(const spreadsheet::Cell &c) { return c.isEmpty() ? QString() : c.toText().trimmed(); }

// A small "e" and surrounding blanks are accepted; everything else, the empty text included, means
// that the price is without VAT.
bool isYes(const QString &flag) { return TrUpperCase(flag.trimmed()) == QLatin1String("E"); }

// The condition is appended directly to the table name, so it has to begin with a blank. The
// optional keeps a failed count apart from a count of 0.
std::optional<int> countStaged(const QString &condition = {}, const QVariantList &bound = {})
{
    const auto n = db::count(QStringLiteral("SELECT COUNT(*) FROM ") + kStaging + condition, bound, kStep);
    return n ? std::optional<int>(int(*n)) : std::nullopt;
}

struct Staged {
    // REC_ID of the staging row, by which transfer writes the code and status back.
    qint64 key = 0;
    Row row;
    QString status;
};

// A code table's name added when no row has it, Turkish case folded.
bool ensureName(const QString &table, const QString &name)
{
    // A card may come without a unit or group; that is no failure and adds no row.
    if (name.isEmpty())
        return true;
    bool ok = false;
    // One return serves two cases: a name already taken gives true with nothing to insert, a
    // failed lookup gives false, so the caller drops its save point.
    if (codeNameTaken(table, name, &ok) || !ok)
        return ok;
    return db::insertRow(table, {}, {{QStringLiteral("GRUPADI"), name}, {QStringLiteral("ACIKLAMA"), QString()}},
                         QStringLiteral("InsertSQL"));
}

// The opening quantity of a new card: price and amount 0, warehouse 1.
bool writeOpening(qint32 cardId, const QString &unit, const Row &r)
{
    // A zero or negative quantity writes no movement and counts as success, so the card is still
    // kept.
    if (r.quantity <= Money())
        return true;
    books::StockMovement m;
    m.cardId = cardId;
    m.date = Clock::today();
    m.counterparty = QStringLiteral("DEVİR KAYDI");
    m.in = r.quantity;
    m.unit = unit;
    m.vatRate = r.vat;
    m.currency = 1;
    m.warehouse = 1;
    return books::insertStockMovement(m, QStringLiteral("InsertSQL")) > 0;
}

QString priced(const Staged &s)
{
    // Reached after transferRows has counted the code as existing. A failed read and a missing row
    // both end as -1 here and so as "not found".
    const auto id = db::value(QStringLiteral("SELECT REFID FROM anastokgirisi WHERE STOK_KODU = ?"), {s.row.code},
                              QStringLiteral("GetFieldValueI"));
    const qint32 refid = id && id->isValid() ? id->toInt() : -1;
    if (refid < 1)
        return statusNotFound();
    db::SavePoint point;
    // An existing card takes the two prices and their VAT flags from the row; its name, VAT rate,
    // barcodes and quantity are not touched. The unit and group names are still added to their
    // code tables. The save point is kept once every step has succeeded, so names and prices stand
    // or fall together.
    const bool ok = point.isActive() && ensureName(QStringLiteral("birimler"), s.row.unit)
                    && ensureName(QStringLiteral("gruplar"), s.row.group)
                    && db::updateRow(QStringLiteral("anastokgirisi"), {QStringLiteral("REFID"), refid}, db::Expect::Any,
                                     {{QStringLiteral("AFIY1"), s.row.purchase.toDouble()},
                                      {QStringLiteral("AF_KDV_DAHIL"), isYes(s.row.purchaseVat)},
                                      {QStringLiteral("SFIY1"), s.row.sale.toDouble()},
                                      {QStringLiteral("SF_KDV_DAHIL"), isYes(s.row.saleVat)}},
                                     QStringLiteral("Update_SQL_"));
    if (!ok)
        return statusFailed();
    point.keep();
    return statusPriced();
}

QString added(const Staged &s, qint32 &cardId)
{
    const Row &r = s.row;
    {
        // The inner block ends this save point before the barcodes start theirs, so a failing
        // barcode cannot take the card with it.
        db::SavePoint point;
        if (!point.isActive())
            return statusFailed();
        // Columns the sheet does not have keep the values of an empty new card.
        TStokValueAllOf card = stock::newCard();
        card.REFID = GetRecID(QStringLiteral("ref_anastokgirisi"));
        card.STOK_KODU = r.code;
        card.CINSI = CleanSqlText(r.name);
        card.BIRIMI = CleanSqlText(r.unit);
        card.GRUBU = r.group.trimmed();
        card.AFIY1 = r.purchase;
        card.SFIY1 = r.sale;
        card.AF_KDV_DAHIL = isYes(r.purchaseVat);
        card.SF_KDV_DAHIL = isYes(r.saleVat);
        card.KDV = r.vat;
        // The order matters: no step runs without an id above 0, and the opening movement comes
        // last because it refers to the card just written. The first failure skips the rest and
        // leaves the save point unkept.
        const bool ok = card.REFID > 0 && ensureName(QStringLiteral("birimler"), card.BIRIMI)
                        && ensureName(QStringLiteral("gruplar"), card.GRUBU) && stock::writeCardRow(card, true)
                        && writeOpening(card.REFID, card.BIRIMI, r);
        if (!ok)
            return statusFailed();
        point.keep();
        cardId = card.REFID;
    }
    QString status = statusAdded();
    // "111;;222;111" gives three pieces. The last finds the 111 inserted a moment earlier in the
    // same unit and is passed over, as is a barcode belonging to another card; neither changes the
    // status.
    for (const QString &piece : r.barcodes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString barcode = CleanSqlText(piece);
        if (barcode.isEmpty())
            continue;
        db::SavePoint point;
        // An inactive save point yields nullopt, just like a failed count, so both fall through to
        // the barcode failure below. Once set, that status stays even when later barcodes succeed.
        const auto taken = point.isActive() ? db::count(QStringLiteral("SELECT COUNT(*) FROM anastokgirisi_bar WHERE BARKODNO = ?"),
                                                        {barcode}, QStringLiteral("RCRD_CNT"))
                                            : std::nullopt;
        if (taken && *taken > 0)
            continue;
        if (taken
            && db::insertRow(QStringLiteral("anastokgirisi_bar"), {},
                             {{QStringLiteral("REFID"), cardId}, {QStringLiteral("BARKODNO"), barcode},
                              {QStringLiteral("Aciklama"), QString()}},
                             QStringLiteral("InsertSQL")))
            point.keep();
        else
            status = statusBarcodeFailed();
    }
    return status;
}

// Every row behind its own save point in one unit: the changed pages are
// written once for the whole sheet, where a unit a row wrote them for every
// row. A unit that cannot commit keeps nothing, and its rows say so.
TransferResult transferRows(QList<Staged> &staged, const Progress &progress)
{
    TransferResult result;
    // Declared before the unit, so it outlives it: locals are destroyed in reverse order.
    const db::TempStoreInMemory copies;
    db::Transaction unit;
    if (!unit.isActive()) {
        result.end.failed = true;
        for (Staged &s : staged) {
            s.status = statusFailed();
            result.end.left.add(sheet_amounts::failedReason(), s.row.sheetLine);
        }
        result.failed = int(staged.size());
        return result;
    }
    int done = 0;
    sheet_amounts::ImportEnd &end = result.end;
    for (Staged &s : staged) {
        // Changed in the staged row itself, because transfer writes this code back. Codes
        // differing in letter case become one: after "abc" has added a card, a later "ABC" in the
        // same sheet finds it and updates its prices.
        s.row.code = TrUpperCase(CleanSqlText(s.row.code));
        // A row without a code is listed as left but not counted as failed, and it keeps the
        // status it was loaded with.
        if (s.row.code.isEmpty()) {
            end.left.add(sheet_amounts::notWritten(kNoCode), s.row.sheetLine);
        } else {
            const auto existing = db::count(QStringLiteral("SELECT COUNT(*) FROM anastokgirisi WHERE STOK_KODU = ?"),
                                            {s.row.code}, QStringLiteral("RCRD_CNT"));
            if (!existing) {
                s.status = statusFailed();
            } else if (*existing > 0) {
                s.status = priced(s);
            } else if (CleanSqlText(s.row.name).isEmpty()) {
                // The card window refuses a card without a name too.
                s.status = statusNoName();
            } else {
                qint32 cardId = 0;
                s.status = added(s, cardId);
            }
            // The counters follow the status texts, so a new status needs a branch here or it
            // counts as failed. A row with a failed barcode counts as added and is listed as well.
            if (s.status == statusPriced()) {
                ++result.priced;
            } else if (s.status == statusAdded() || s.status == statusBarcodeFailed()) {
                ++result.added;
                if (s.status == statusBarcodeFailed())
                    end.left.add(QStringLiteral("Barkodu eklenemeyen kayıt (kartı eklendi)"), s.row.sheetLine);
            } else if (s.status == statusNotFound()) {
                end.left.add(sheet_amounts::notWritten(QStringLiteral("stok kartı okunamadı")), s.row.sheetLine);
            } else if (s.status == statusNoName()) {
                end.left.add(sheet_amounts::notWritten(QStringLiteral("stok adı boş")), s.row.sheetLine);
            } else {
                ++result.failed;
                end.left.add(sheet_amounts::failedReason(), s.row.sheetLine);
            }
        }
        if (progress)
            progress(++done, int(staged.size()));
    }
    // With 6 added (one of them missing a barcode), 3 priced and 1 without a name, written is 9
    // and the list of left rows holds 2.
    if (unit.commit()) {
        db::optimize();
        end.written = result.added + result.priced;
    } else {
        // The fresh value drops the reasons gathered so far, since every row is listed again
        // below; otherwise some would appear twice. Rows not found or without a name keep their
        // own status text.
        end = {.failed = true};
        for (Staged &s : staged) {
            if (s.status == statusAdded() || s.status == statusBarcodeFailed() || s.status == statusPriced())
                s.status = statusFailed();
            end.left.add(s.row.code.isEmpty() ? sheet_amounts::notWritten(kNoCode) : sheet_amounts::failedReason(),
                         s.row.sheetLine);
        }
        // Must come before the counters are cleared: 6 added and 3 priced raise failed by 9.
        result.failed += result.added + result.priced;
        result.added = result.priced = 0;
    }
    return result;
}

} // namespace

QString statusAdded() { return QStringLiteral("Eklendi..."); }
QString statusPriced() { return QStringLiteral("Fiyat Güncellendi..."); }
QString statusNotFound() { return QStringLiteral("Stok Bulunamadı !"); }
QString statusNoName() { return QStringLiteral("Stok Adı Boş !"); }
QString statusBarcodeFailed() { return QStringLiteral("Barkod eklenemedi !"); }
QString statusFailed() { return QStringLiteral("!!! EKLENEMEDİ"); }

SheetRows sheetRows(const spreadsheet::Sheet &sheet)
{
    constexpr int kColumns = 11;
    SheetRows read;
    const int last = sheet.firstRow + sheet.rowCount - 1;
    for (int r = 2; r <= last; ++r) {
        if (!sheet_amounts::rowHolds(sheet, r, 1, kColumns))
            continue;
        auto cell = [&](int column) -> const spreadsheet::Cell & { return sheet.at(r, column); };
        // Filled by position, so the order follows Row's fields; the empty braces are the amounts
        // of columns 6, 8, 10 and 11, set by the loop below.
        Row row{textOf(cell(1)), textOf(cell(2)), textOf(cell(3)), textOf(cell(4)), textOf(cell(5)),
                {},              textOf(cell(7)), {},              textOf(cell(9)), {},
                {},              r};
        bool amounts = true;
        for (const auto &[column, target] :
             {std::pair{6, &row.purchase}, {8, &row.sale}, {10, &row.vat}, {11, &row.quantity}}) {
            const std::optional<Money> m = sheet_amounts::amountOrZero(cell(column));
            amounts = amounts && m.has_value();
            *target = m.value_or(Money());
        }
        if (!amounts) {
            // One bad amount drops the whole row, so the 0 put in its place never reaches the
            // staging table. A row without a code, by contrast, goes into both lists.
            read.left.add(sheet_amounts::notTaken(sheet_amounts::amountReason()), r);
            continue;
        }
        read.rows.append(row);
        if (row.code.isEmpty())
            read.left.add(QStringLiteral("Stok kodu boş satır (kodsuz alındı; kodu girilince aktarılır)"), r);
    }
    return read;
}

std::optional<int> stagedRows() { return countStaged(); }

std::optional<int> rowsLeft()
{
    // COALESCE is needed because NULL NOT IN (...) is not true in SQL: a row whose DRM is NULL
    // would otherwise not be counted.
    return countStaged(QStringLiteral(" WHERE COALESCE(DRM, '') NOT IN (?, ?)"), {statusAdded(), statusPriced()});
}

bool clearStaging()
{
    db::Transaction t(QSqlDatabase(), QStringLiteral("work"));
    return t.isActive() && db::execute(QStringLiteral("DELETE FROM ") + kStaging, {}, QStringLiteral("DELETE_ALL_OF_TMP_TABLE"))
           && t.commit();
}

bool stage(const QList<Row> &rows, const Progress &progress)
{
    db::Transaction t(QSqlDatabase(), QStringLiteral("work"));
    if (!t.isActive())
        return false;
    int done = 0;
    for (const Row &r : rows) {
        // Texts are cut to fixed lengths without notice: a code of 25 characters keeps its first
        // 22. The first row that fails ends the staging before the commit.
        if (!db::insertRow(kStaging, {},
                           {{QStringLiteral("STOK_KODU"), r.code.left(22)},
                            {QStringLiteral("BARKODNO"), r.barcodes.left(250)},
                            {QStringLiteral("CINSI"), r.name.left(75)},
                            {QStringLiteral("BIRIMI"), r.unit.left(30)},
                            {QStringLiteral("GRUBU"), r.group.left(130)},
                            {QStringLiteral("AFIY"), r.purchase.toDouble()},
                            {QStringLiteral("AF_KDV_DAHIL"), r.purchaseVat.left(1)},
                            {QStringLiteral("SFIY"), r.sale.toDouble()},
                            {QStringLiteral("SF_KDV_DAHIL"), r.saleVat.left(1)},
                            {QStringLiteral("KDVOR"), r.vat.toDouble()},
                            {QStringLiteral("MIKTAR"), r.quantity.toDouble()},
                            {QStringLiteral("DRM"), QString()},
                            {QStringLiteral("SHEET_LINE"), r.sheetLine}},
                           kStep))
            return false;
        if (progress)
            progress(++done, int(rows.size()));
    }
    return t.commit();
}

TransferResult transfer(const Progress &progress)
{
    QList<Staged> staged;
    {
        // The block closes the query before transferRows and the write-back begin, so no read of
        // the staging table is open while they write.
        db::Select rows(QStringLiteral("SELECT REC_ID, STOK_KODU, BARKODNO, CINSI, BIRIMI, GRUBU, AFIY, AF_KDV_DAHIL, "
                                       "SFIY, SF_KDV_DAHIL, KDVOR, MIKTAR, DRM, SHEET_LINE FROM ")
                            + kStaging + QStringLiteral(" ORDER BY REC_ID"),
                        {}, kStep);
        if (!rows)
            return {.end = {.unread = true}};
        while (rows.next()) {
            auto text = [&](int i) { return rows.value(i).toString(); };
            auto amount = [&](int i) { return Money::fromVariant(rows.value(i)); };
            // The indexes follow the SELECT list above, with REC_ID at 0 and DRM at 12; a column
            // added in the middle shifts them. The values fill Row by position, as in sheetRows.
            staged.append({rows.value(0).toLongLong(),
                           {text(1), text(2), text(3), text(4).trimmed(), text(5).trimmed(), amount(6), text(7),
                            amount(8), text(9), amount(10), amount(11),
                            rows.value(QStringLiteral("SHEET_LINE")).toInt()},
                           text(12)});
        }
    }
    TransferResult result = transferRows(staged, progress);
    // A unit of its own, run after the card unit has ended: a failure here loses the statuses of
    // the whole list but undoes no card. The code is cut to 22 characters as in stage.
    const auto writeBack = [&staged] {
        db::Transaction t(QSqlDatabase(), QStringLiteral("work"));
        if (!t.isActive())
            return false;
        for (const Staged &s : staged)
            if (!db::updateRow(kStaging, {QStringLiteral("REC_ID"), s.key}, db::Expect::Any,
                               {{QStringLiteral("STOK_KODU"), s.row.code.left(22)}, {QStringLiteral("DRM"), s.status}},
                               kStep))
                return false;
        return t.commit();
    };
    result.statusesShown = writeBack();
    return result;
}

// No separator is put between the two, so AppDir has to end with one.
QString sampleFile() { return AppDir + QStringLiteral("Örnek Stok.xls"); }

} // namespace stock_import
