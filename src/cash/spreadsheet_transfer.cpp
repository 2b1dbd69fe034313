// Spreadsheet import of the cash and bank books; see spreadsheet_transfer.h.
#include "cash/spreadsheet_transfer.h"

#include "books/books.h"
#include "cash/transaction_types.h"
#include "core/recid.h"
#include "core/sheet_amounts.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/turkish.h"

#include <QSet>

namespace spreadsheet_transfer {
namespace {

// How a sheet column is staged.
enum class Kind {
    Date,
    Text,
    Amount,      // cash: empty unless a number other than 0
    BankAmount,  // bank: 0 unless a number other than 0
    Code,        // bank currency: 1, 2 or 3, otherwise empty
};

// A sheet column: name is also the column of the staging table and the key StagedRow::text() looks
// up, and kind picks the conversion in staged().
struct Column {
    const char *name;
    Kind kind;
};

// The sheet's columns in order: the layout of the books' own export.
const QList<Column> &sheetColumns(Book book)
{
    // Positions matter here: stage() pairs entry c with sheet column c + 1, and Writer::cashRow()
    // reads by index, with 0 the date, 3 to 5 the income, 6 to 8 the expense and 9 the
    // description. Moving an entry means changing cashRow() too.
    static const QList<Column> cash = {
        {"TARIH", Kind::Date},       {"SIRA_NO", Kind::Text},     {"TUR", Kind::Text},
        {"GELIR_TL", Kind::Amount},  {"GELUR_DM", Kind::Amount},  {"GELIR_USD", Kind::Amount},
        {"GIDER_TL", Kind::Amount},  {"GIDER_DM", Kind::Amount},  {"GIDER_USD", Kind::Amount},
        {"ACIKLAMA", Kind::Text}};
    // Writer::bankRow() relies on these positions: the incoming amount and its code at 4 and 5,
    // the outgoing pair at 6 and 7.
    static const QList<Column> bank = {
        {"TARIH", Kind::Date},        {"FIS_NO", Kind::Text}, {"ISL_NO", Kind::Text},
        {"BANKA", Kind::Text},        {"GIRIS", Kind::BankAmount}, {"GTIP", Kind::Code},
        {"CIKIS", Kind::BankAmount},  {"CTIP", Kind::Code},   {"ACIKLAMA", Kind::Text}};
    return book == Book::Cash ? cash : bank;
}

// The widths of Firma_Banka_Bilgileri's names, to compare what is stored.
constexpr int kAccountNameWidth = 30;

QString step(Book book) { return book == Book::Cash ? QStringLiteral("KasaAktar") : QStringLiteral("BankaAktar"); }

using sheet_amounts::amountCell;
using sheet_amounts::number;
using sheet_amounts::typedAmount;

// Takes a real date cell or a text in the short form. Any other cell type, a plain number
// included, gives an invalid date.
QDate date(const spreadsheet::Cell &cell)
{
    if (cell.type == spreadsheet::CellType::Date)
        return cell.date;
    if (cell.type == spreadsheet::CellType::Text)
        return parseShortDate(cell.text);
    return {};
}

bool isAmount(Kind kind) { return kind == Kind::Amount || kind == Kind::BankAmount; }

// nullopt: an amount cell holds no amount.
std::optional<QVariant> staged(const spreadsheet::Cell &cell, Kind kind)
{
    // Two kinds of nothing are kept apart: nullopt refuses the whole row, while a null QVariant
    // stores an empty value. Only the amount kinds can refuse.
    switch (kind) {
    case Kind::Date: {
        const QDate d = date(cell);
        // An unreadable date becomes null instead of refusing the row, so the row is staged and
        // the date can be filled in later.
        return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
    }
    case Kind::Text: return cell.toText().trimmed();
    case Kind::Amount:
    case Kind::BankAmount: {
        // The outer optional tells whether the cell could be taken as an amount at all, the inner
        // one whether it holds one. A missing or zero amount ends as null for cash and as 0.0 for
        // the bank.
        const std::optional<std::optional<Money>> v = amountCell(cell);
        if (!v)
            return std::nullopt;
        if (*v && !(*v)->isZero())
            return (*v)->toDouble();
        return kind == Kind::BankAmount ? QVariant(0.0) : QVariant();
    }
    case Kind::Code: {
        const std::optional<double> v = number(cell);
        // The comparison is exact: 2.0 is stored as 2, while 2.5 or 4 becomes null, which
        // bankRow() later reads as code 0.
        if (v && (*v == 1 || *v == 2 || *v == 3))
            return int(*v);
        return QVariant();
    }
    }
    return QVariant();
}

// A staged amount as the grid left it: empty is 0.
std::optional<Money> stagedAmount(const QVariant &v)
{
    if (v.isNull())
        return Money();
    // The stored value decides the type that comes back, so a number and a text can turn up in the
    // same column.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return Money::fromDoubleInRange(v.toDouble());
    default:
        // A text the engine did not take for a number: the plain form
        // ("1234.56") or typed.
        if (v.toString().trimmed().isEmpty())
            return Money();
        // The plain form goes first, so it settles a text that both readings would accept.
        if (const std::optional<Money> plain = Money::parse(v.toString()))
            return plain;
        return typedAmount(v.toString());
    }
}

// Reads back the ISO text that staged() stored; a null gives an invalid date.
QDate day(const QVariant &staged) { return QDate::fromString(staged.toString(), Qt::ISODate); }

// The staging column that keeps a row's line on its sheet, so that a row
// refused when written is named as the user finds it there.
const QString kSheetLine = QStringLiteral("SHEET_LINE");

// One row of the staging table. readAmounts() has to succeed before the row goes to Writer,
// because amounts is empty until then and cashRow() and bankRow() index into it.
struct StagedRow {
    QVariant key;
    int sheetLine = 0;
    QVariantList values;  // in sheetColumns order
    QList<Money> amounts; // in sheetColumns order, 0 where no amount column
    // Reads the amount columns; false when one holds no amount.
    bool readAmounts(Book book)
    {
        amounts.clear();
        // One entry is added per sheet column, zeros included, so that an index means the same
        // column in amounts and in values.
        for (int i = 0; i < sheetColumns(book).size(); ++i) {
            Money m;
            if (isAmount(sheetColumns(book).at(i).kind)) {
                const std::optional<Money> a = stagedAmount(values.at(i));
                // amounts is left partly filled here, so a row that returns false must not be
                // written.
                if (!a)
                    return false;
                m = *a;
            }
            amounts << m;
        }
        return true;
    }
    QString text(Book book, const char *column) const
    {
        // A name that is not among the book's columns gives an empty text, not an error.
        for (int i = 0; i < sheetColumns(book).size(); ++i)
            if (qstrcmp(sheetColumns(book).at(i).name, column) == 0)
                return values.at(i).toString();
        return {};
    }
};

std::optional<QList<StagedRow>> readStaged(Book book)
{
    QStringList names;
    for (const Column &c : sheetColumns(book))
        names << QLatin1String(c.name);
    // Ordering by the staging key makes write() take the rows, and draw their new ids, in that
    // order.
    db::Select q(QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %1")
                     .arg(stagingKey(book), kSheetLine, names.join(QStringLiteral(", ")), stagingTable(book)),
                 {}, step(book));
    // A failed query is kept apart from an empty table, which gives an empty list.
    if (!q)
        return std::nullopt;
    QList<StagedRow> rows;
    while (q.next()) {
        StagedRow r{q.value(stagingKey(book)), q.value(kSheetLine).toInt(), {}};
        for (const QString &name : names)
            r.values << q.value(name);
        rows << r;
    }
    return rows;
}

// Writes staged rows into the book, remembering within one write which
// links exist, so that a sheet of one type does not ask for it per row.
class Writer {
public:
    // Meant for one run of write(): the caches below hold what this run has found or defined. With
    // defineLinks false, links() does nothing and the type or account tables are left alone.
    Writer(Book book, bool defineLinks) : m_book(book), m_defineLinks(defineLinks) {}

    // Refused: the row would take its day's kept sum past the range.
    enum class Outcome { Written, Skipped, Refused, Failed, NoId };

    // What keeps the row out of the book ("tarihi boş"), empty when
    // nothing does. A bank row kept out still offers its account, as it
    // always has.
    QString missing(const StagedRow &row) const
    {
        if (row.values.at(0).isNull() || row.values.at(0).toString().isEmpty())
            return QStringLiteral("tarihi boş");
        if (m_book == Book::Bank && row.text(m_book, "BANKA").trimmed().isEmpty())
            return QStringLiteral("bankası boş");
        return {};
    }

    // Inside the caller's unit.
    Outcome write(const StagedRow &row)
    {
        // A cash row that lacks its date stops at once, so its type is not defined. A bank row
        // with an account but no date goes on to links() and still ends as Skipped.
        const bool writing = missing(row).isEmpty();
        if (writing) {
            const Outcome o = m_book == Book::Cash ? cashRow(row) : bankRow(row);
            if (o != Outcome::Written)
                return o;
        } else if (m_book == Book::Cash) {
            return Outcome::Skipped;
        }
        // Links come last, after the row itself is in. Their success leads to Written or Skipped,
        // both of which keep the savepoint, so the caches do not name a link that was undone while
        // the run goes on.
        if (!links(row))
            return Outcome::Failed;
        return writing ? Outcome::Written : Outcome::Skipped;
    }

private:
    Outcome cashRow(const StagedRow &row)
    {
        const QVariantList &v = row.values;
        books::CashRow cash{.date = day(v.at(0)), .type = v.at(2).toString(), .description = v.at(9).toString(),
                            .documentNo = v.at(1).toString()};
        // Currency c sits at 3 + c for income and 6 + c for expense: c = 2 reads columns 5 and 8.
        for (size_t c = 0; c < 3; ++c) {
            cash.income[c] = row.amounts.at(3 + int(c));
            cash.expense[c] = row.amounts.at(6 + int(c));
        }
        // Named by its line at the end, not said for each row.
        QString refusal;
        // Tested before an id is drawn, so a refused row does not use one up. A refusal text
        // leaves out this row alone; without one the check itself counts as failed, which ends the
        // whole run.
        if (!books::cashRowFits(cash, step(m_book), &refusal))
            return refusal.isEmpty() ? Outcome::Failed : Outcome::Refused;
        cash.sn = GetRecID(QStringLiteral("ref_Kasam"));
        if (cash.sn < 0)
            return Outcome::NoId;
        return books::insertCashRow(cash, step(m_book), books::Texts::AsStored) >= 0 ? Outcome::Written
                                                                                      : Outcome::Failed;
    }

    Outcome bankRow(const StagedRow &row)
    {
        // Unlike cashRow(), nothing is tested first: the bank path has no Refused outcome.
        const int id = GetRecID(QStringLiteral("ref_banka"));
        if (id < 0)
            return Outcome::NoId;
        const QVariantList &v = row.values;
        // A sheet row keeps both sides, each with its code as read, and no module.
        const books::BankRow bank{.recId = id,
                                  .date = day(v.at(0)),
                                  .operationNo = v.at(2).toString(),
                                  .slipNo = v.at(1).toString(),
                                  .bank = v.at(3).toString(),
                                  .in = books::BankSide{row.amounts.at(4), v.at(5).toInt()},
                                  .out = books::BankSide{row.amounts.at(6), v.at(7).toInt()},
                                  .description = v.at(8).toString()};
        return books::insertBankRow(bank, step(m_book), books::Texts::AsStored) >= 0 ? Outcome::Written
                                                                                      : Outcome::Failed;
    }

    bool links(const StagedRow &row)
    {
        if (!m_defineLinks)
            return true;
        if (m_book == Book::Cash) {
            const QString type = row.text(m_book, "TUR").trimmed();
            // The folded name is the cache key, so spellings that differ only in letter case are
            // ensured once per run.
            const QString folded = db::trUpper(type);
            if (type.isEmpty() || m_types.contains(folded))
                return true;
            if (!cash_types::ensure(type))
                return false;
            // Remembered only after ensure() succeeded.
            m_types.insert(folded);
            return true;
        }
        auto [bank, branch] = splitAccount(row.text(m_book, "BANKA"));
        // Cut after the split, so that the search, the insert and the cache all use the name at
        // its stored width; a longer name would not match its own stored row.
        bank.truncate(kAccountNameWidth);
        branch.truncate(kAccountNameWidth);
        if (bank.isEmpty() || m_accounts.contains({bank, branch}))
            return true;
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM Firma_Banka_Bilgileri "
                                           "WHERE BANKA_ADI = ? AND COALESCE(SUBE_ADI, '') = ?");
        const std::optional<qint64> count = db::count(sql, {bank, branch}, step(m_book));
        if (!count)
            return false;
        const bool known = *count > 0;
        if (!known
            && !db::insertRow(QStringLiteral("Firma_Banka_Bilgileri"), {},
                              {{QStringLiteral("BANKA_ADI"), bank},
                               {QStringLiteral("SUBE_ADI"), branch.isNull() ? QStringLiteral("") : branch}},
                              step(m_book)))
            return false;
        m_accounts.insert({bank, branch});
        return true;
    }

    Book m_book;
    bool m_defineLinks;
    // Folded type names, and bank and branch pairs cut to width, already known to exist in this
    // run.
    QSet<QString> m_types;
    QSet<std::pair<QString, QString>> m_accounts;
};

} // namespace

QString stagingTable(Book book)
{
    // The "work." prefix names the attached database that stage() opens its transaction on.
    return book == Book::Cash ? QStringLiteral("work.exim") : QStringLiteral("work.exim2");
}

QString stagingKey(Book book)
{
    return book == Book::Cash ? QStringLiteral("SN") : QStringLiteral("REC_ID");
}

void bindStaging(db::Dataset &ds, Book book)
{
    ds.setSqlLines({QStringLiteral("SELECT * FROM ") + stagingTable(book), QStringLiteral("/*Order By*/")});
    // The same order as in readStaged(), so the rows show in the sequence write() takes them.
    ds.setOrderBy(QStringLiteral("ORDER BY ") + stagingKey(book));
    ds.setUpdateTable(stagingTable(book), stagingKey(book));
}

std::optional<int> stagedRows(Book book)
{
    // nullopt means the count failed; an empty staging table gives 0.
    const std::optional<qint64> count = db::count(QStringLiteral("SELECT COUNT(*) FROM ") + stagingTable(book), {}, step(book));
    if (!count)
        return std::nullopt;
    return int(*count);
}

bool clearStaging(Book book)
{
    // stage() does not empty the table itself, so without this call a second sheet is added to the
    // rows already waiting.
    return db::execute(QStringLiteral("DELETE FROM ") + stagingTable(book), {}, step(book));
}

StageResult stage(Book book, const spreadsheet::Sheet &sheet, const Progress &progress)
{
    StageResult result;
    const QList<Column> &columns = sheetColumns(book);
    // The unit covers the staging database; the book is not touched until write().
    db::Transaction t(db::connection(), QStringLiteral("work"));
    if (!t.isActive())
        return result;
    const QString undated = QStringLiteral("Tarihi okunamayan satır (tarihsiz alındı; tarihi girilince aktarılır)");
    // The heading row is not counted, and qMax keeps an empty sheet at 0. With firstRow 1 and
    // rowCount 5 there are 4 rows, at sheet rows 2 to 5.
    const int rows = qMax(0, sheet.rowCount - 1);
    for (int r = 0; r < rows; ++r) {
        // Rows after the heading row of the used range; columns from A.
        const int sheetRow = sheet.firstRow + 1 + r;
        if (sheet_amounts::rowHolds(sheet, sheetRow, 1, int(columns.size()))) {
            db::Values values{{kSheetLine, sheetRow}};
            bool refused = false;
            // The first refused cell ends the row, since it will not be stored in any case.
            for (int c = 0; c < columns.size() && !refused; ++c) {
                const std::optional<QVariant> v = staged(sheet.at(sheetRow, c + 1), columns.at(c).kind);
                refused = !v;
                if (v)
                    values.append({QLatin1String(columns.at(c).name), *v});
            }
            // A refused row is only listed and the rest go on, while a failed insert gives up the
            // whole sheet.
            if (refused) {
                result.left.add(sheet_amounts::notTaken(sheet_amounts::amountReason()), sheetRow);
            } else {
                if (!db::insertRow(stagingTable(book), {}, values, step(book)))
                    return result;
                ++result.staged;
                // Such a row is both counted as staged and listed, because it is in the table but
                // cannot reach the book yet.
                if (!date(sheet.at(sheetRow, 1)).isValid())
                    result.left.add(undated, sheetRow);
            }
        }
        if (progress)
            progress(r + 1, rows);
    }
    result.ok = t.commit();
    // Without the commit no row was staged, so the count and the list gathered on the way no
    // longer hold.
    if (!result.ok) {
        result.staged = 0;
        result.left = {};
    }
    return result;
}

WriteResult write(Book book, bool defineLinks, const Progress &progress)
{
    WriteResult result;
    sheet_amounts::ImportEnd &end = result.end;
    std::optional<QList<StagedRow>> staged = readStaged(book);
    if (!staged) {
        end.unread = true;
        return result;
    }
    QList<StagedRow> &rows = *staged;
    // Checked first, so that a refusal never stops the unit halfway.
    QList<int> checked;
    // checked holds indexes into rows, so the key and the sheet line stay at hand. A row with an
    // unreadable amount is listed and remains in the staging table.
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].readAmounts(book))
            checked << i;
        else
            end.left.add(sheet_amounts::notWritten(sheet_amounts::amountReason()), rows[i].sheetLine);
    }
    Writer writer(book, defineLinks);
    QVariantList written;
    sheet_amounts::LeftRows left;
    bool ok = false;
    {
        // Declared before the transaction, so it is destroyed after it and covers the commit or
        // the rollback.
        const db::TempStoreInMemory copies;
        db::Transaction t;
        ok = t.isActive();
        for (qsizetype n = 0; ok && n < checked.size(); ++n) {
            const StagedRow &row = rows.at(checked.at(n));
            // Each row gets its own savepoint: one that is not kept undoes that row alone and
            // leaves the earlier ones standing.
            db::SavePoint point;
            const Writer::Outcome o = point.isActive() ? writer.write(row) : Writer::Outcome::Failed;
            if (o == Writer::Outcome::NoId)
                result.noId = true;
            // Skipped and Refused leave the run going; Failed and NoId end the loop and with it
            // the whole unit.
            ok = o == Writer::Outcome::Written || o == Writer::Outcome::Skipped || o == Writer::Outcome::Refused;
            if (o == Writer::Outcome::Written)
                written << row.key;
            else if (o == Writer::Outcome::Skipped)
                left.add(sheet_amounts::notWritten(writer.missing(row)), row.sheetLine);
            else if (o == Writer::Outcome::Refused)
                left.add(sheet_amounts::notWritten(QStringLiteral("günün kasa toplamı sınırı aşar")), row.sheetLine);
            if (o == Writer::Outcome::Written || o == Writer::Outcome::Skipped)
                point.keep();
            if (progress)
                progress(int(n + 1), int(checked.size()));
        }
        // The written rows leave the staging table in the same unit.
        for (qsizetype n = 0; ok && n < written.size(); ++n)
            ok = db::deleteRow(stagingTable(book), {stagingKey(book), written.at(n)}, db::Expect::Any, step(book));
        ok = ok && t.commit();
    }
    // The list gathered in the loop counts only on success. After a failure every checked row is
    // listed once with the failure reason, and adding left as well would name some of them twice.
    if (ok) {
        db::optimize();
        end.written = int(written.size());
        end.left.append(left);
    } else {
        // Nothing went in: every checked row waits in the staging table.
        end.failed = true;
        for (int i : checked)
            end.left.add(sheet_amounts::failedReason(), rows.at(i).sheetLine);
    }
    return result;
}

std::pair<QString, QString> splitAccount(const QString &text)
{
    // Staged texts are trimmed: "VAKIF / " (an account without a branch)
    // arrives as "VAKIF /".
    const QString t = text.trimmed();
    // The first separator splits, so "VAKIF / A / B" gives VAKIF and "A / B". A slash without
    // blanks, as in "A/B", does not split and stays part of the bank name.
    const int at = t.indexOf(QStringLiteral(" / "));
    if (at >= 0)
        return {t.left(at).trimmed(), t.mid(at + 3).trimmed()};
    if (t == QLatin1String("/"))
        return {QString(), QString()};
    if (t.endsWith(QStringLiteral(" /")))
        return {t.chopped(2).trimmed(), QString()};
    // "/ X" gives an empty bank with branch X, for which links() defines no account.
    if (t.startsWith(QStringLiteral("/ ")))
        return {QString(), t.mid(2).trimmed()};
    return {t, QString()};
}

} // namespace spreadsheet_transfer
