// The account summary report; see summary_report.h.
#include "accounts/summary_report.h"

#include "core/currency_format.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"

#include <QHash>

namespace summary_report {

namespace {

// Reads the values, groups and accounts to choose from, and turns a finished Request into report
// rows. build runs one grouped statement for all chosen accounts, keeps the sums in a hash keyed
// by account and value text, then walks the request's accounts and values to lay out the rows. The
// order of the rows therefore comes from the request and not from the database, and a pair without
// movements reads as zero. layout draws the page, and its cells name the same columns as
// rowColumns, so the two must change together.
const QString kStep = QStringLiteral("SQLCariOzet");
// Up to this many accounts the sums are read through the account index.
constexpr qsizetype kIndexedAccounts = 50;

// The field's distinct values; the kinds and groups in key order.
QString valuesSql(Field field)
{
    // Kinds come from their own table, so one that no movement uses is offered too. A row named
    // SENET with id 17 reads "SENET !17", the form valueOf takes apart again.
    if (field == Field::Kinds)
        return QStringLiteral("SELECT GRUPADI || ' !' || CAST(GRP_ID AS TEXT) AS CRLST FROM islem_gruplari\n"
                              "/*Order By*/");
    return QStringLiteral("SELECT DISTINCT %1 AS CRLST FROM cari_hareketleri\n/*Order By*/").arg(column(field));
}

QString valuesOrder(Field field)
{
    // Kinds are sorted by their numeric key because the combined text would sort by name.
    return field == Field::Kinds ? QStringLiteral("ORDER BY GRP_ID") : QStringLiteral("ORDER BY ") + column(field);
}

// Ids typed nowhere but carried in a menu's hint: only numbers pass.
QString idList(const QString &ids)
{
    QStringList kept;
    for (const QString &id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 n = id.trimmed().toLongLong(&ok);
        // Going through a number and back drops blanks and non-numeric parts, so "3, x,7" becomes
        // "3,7" before it enters the SQL. When nothing is left, accounts adds no group condition.
        if (ok)
            kept << QString::number(n);
    }
    return kept.join(QLatin1Char(','));
}

} // namespace

// The name is put into SQL text and also used by build to read the result by column name, so it
// must stay a bare column of cari_hareketleri.
QString column(Field field)
{
    switch (field) {
    case Field::Descriptions: return QStringLiteral("ACIKLAMA");
    case Field::Banks: return QStringLiteral("BANKA");
    case Field::Kinds: return QStringLiteral("HAREKET_CINSI");
    case Field::Code1: return QStringLiteral("OZEL_KOD_1");
    case Field::Code2: return QStringLiteral("OZEL_KOD_2");
    }
    return {};
}

bool openValues(db::Dataset &list, Field field)
{
    list.close();
    list.setSql(valuesSql(field));
    list.setOrderBy(valuesOrder(field));
    return list.open();
}

std::optional<QStringList> allValues(Field field)
{
    QString sql = valuesSql(field);
    // This statement runs without a Dataset, so the order is put in place of the marker by hand,
    // which gives the same order as the picker.
    sql.replace(QStringLiteral("/*Order By*/"), valuesOrder(field));
    db::Select rows(sql, {}, kStep);
    if (!rows)
        return std::nullopt;
    QStringList values;
    while (rows.next())
        if (const QString v = rows.value(0).toString(); !v.isEmpty())
            values << v;
    return values;
}

bool openGroups(db::Dataset &list)
{
    list.close();
    list.setSql(QStringLiteral("SELECT GRUPADI || ' !' || CAST(GRP_ID AS TEXT) AS CRLST FROM cari_gruplari\n"
                               "/*Order By*/"));
    list.setOrderBy(QStringLiteral("ORDER BY GRP_ID"));
    return list.open();
}

std::optional<Value> valueOf(Field field, const QString &item)
{
    // For these fields the text is both the line's name and the value to match; only kinds are
    // shown by name and matched by id.
    if (field != Field::Kinds)
        return Value{item, item};
    // "SENET !17" gives the name before the mark and the id 17. Text without a mark, or with no
    // number after it, gives nullopt.
    const qsizetype bang = item.indexOf(QLatin1Char('!'));
    if (bang < 0)
        return std::nullopt;
    bool ok = false;
    const int id = item.mid(bang + 1).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return Value{item.left(bang), id};
}

QString heading(const QString &title, const QString &code)
{
    return title + QStringLiteral(" [ ") + code + QStringLiteral(" ]");
}

std::optional<QList<Account>> accounts(const AccountFilter &filter)
{
    // The conditions are collected first so that the word Where is left out when none applies.
    QStringList c;
    if (filter.inUseOnly)
        c << QStringLiteral("(KART_DRM = 0)");
    if (filter.favouritesOnly)
        c << QStringLiteral("(FVR = 1)");
    if (const QString ids = idList(filter.groupIds); !ids.isEmpty())
        c << QStringLiteral("(MGRP_ID IN(%1))").arg(ids);
    db::Select rows(QStringLiteral("SELECT RCN, CARIKODU, UNVANI FROM cari_ustblg %1 Order By UNVANI")
                        .arg(c.isEmpty() ? QString() : QStringLiteral("Where ") + c.join(QStringLiteral(" AND "))),
                    {}, QStringLiteral("sqlCariOzetLst"));
    if (!rows)
        return std::nullopt;
    QList<Account> out;
    while (rows.next())
        out << Account{rows.value(QStringLiteral("RCN")).toInt(),
                       heading(rows.value(QStringLiteral("UNVANI")).toString(),
                               rows.value(QStringLiteral("CARIKODU")).toString())};
    return out;
}

QString Row::mark() const
{
    // Debit 100 against credit 40 gives "B", the reverse "A", and equal amounts "K".
    const std::optional<int> side = exact::sideOf(debit, credit);
    if (!side)
        return {};
    return *side > 0 ? QStringLiteral("B") : *side < 0 ? QStringLiteral("A") : QStringLiteral("K");
}

std::optional<Result> build(const Request &request)
{
    // Every chosen account's sums by value in one pass, read into a map.
    QStringList ids;
    for (const Account &a : request.accounts)
        ids << QString::number(a.id);
    const QString field = column(request.field);
    // Many accounts hold most of the book: reading it straight through is
    // faster than through the account index, row by row in account order.
    const bool wholeBook = request.accounts.size() > kIndexedAccounts;
    // The CASE has no ELSE, so a movement of another side yields NULL and the sum passes over it.
    // Side 1 feeds BORC and side 2 ALACAK; the marker for the side stays open until arg(1) and
    // arg(2) below.
    const QString side = QStringLiteral("CASE HAREKET_TURU WHEN %1 THEN ") + db::exactAmount(QStringLiteral("TUTAR"))
                         + QStringLiteral(" END");
    // All five texts go in with one arg call, so a percent sign inside one of them is not taken
    // for a marker. NOT INDEXED has to follow the table name directly.
    QString sql = QStringLiteral("SELECT MRID, %1, %4 AS BORC, %5 AS ALACAK FROM cari_hareketleri %3 "
                                 "WHERE PTID = ? AND MRID IN (%2)")
                      .arg(field, ids.join(QLatin1Char(',')),
                           wholeBook ? QStringLiteral("NOT INDEXED") : QString(),
                           db::wholeSum(side.arg(1)), db::wholeSum(side.arg(2)));
    QVariantList bound{request.currency};
    // The placeholders are matched by position, so the dates join the text and the bound list
    // together, after the currency. BETWEEN includes both end days.
    if (request.dated) {
        sql += QStringLiteral(" AND KTARIHI BETWEEN ? AND ?");
        bound << request.from.toString(Qt::ISODate) << request.to.toString(Qt::ISODate);
    }
    sql += QStringLiteral(" GROUP BY MRID, %1").arg(field);
    // The key holds the value as text, so a kind read as the number 17 and a Value whose match is
    // 17 meet under "17". The inner block ends the read before any row is laid out.
    QHash<QPair<qint32, QString>, std::pair<Money, Money>> sums;
    {
        db::Select rows(sql, bound, kStep);
        if (!rows)
            return std::nullopt;
        while (rows.next())
            sums.insert({rows.value(QStringLiteral("MRID")).toInt(), rows.value(field).toString()},
                        {Money::fromRaw(rows.value(QStringLiteral("BORC")).toLongLong()),
                         Money::fromRaw(rows.value(QStringLiteral("ALACAK")).toLongLong())});
    }
    Result result;
    for (const Account &account : request.accounts) {
        // A stopped build still returns the rows of the accounts already done, with the flag
        // telling that they are incomplete.
        if (request.cancelled && request.cancelled()) {
            result.cancelled = true;
            break;
        }
        // The heading is added before the values are looked at, so an account with no value lines
        // still shows its name.
        result.rows << Row{account.heading};
        Money debit, credit;
        bool anyValue = false;
        for (const Value &v : request.values) {
            // A pair missing from the hash gives two zero amounts.
            const auto [d, c] = sums.value({account.id, v.match.toString()});
            // Both sides must be zero to drop a line: debit 50 against credit 50 has a zero
            // balance but is kept.
            if (request.dropZero && d == Money() && c == Money())
                continue;
            result.rows << Row{QStringLiteral("        ") + v.name, true, d, c};
            debit += d;
            credit += c;
            anyValue = true;
        }
        // The subtotal adds up only the lines shown, and an account without any gets none.
        if (anyValue)
            result.rows << Row{QStringLiteral("        **** ALT TOPLAM ****"), true, debit, credit};
    }
    return result;
}

QStringList rowColumns()
{
    return {QStringLiteral("ACIKLAMA"), QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("BAKIYE"),
            QStringLiteral("babx")};
}

std::unique_ptr<report::Report> layout()
{
    auto r = std::make_unique<report::Report>();
    r->title = QStringLiteral("Cari Özet Rapor");
    r->page.paper = report::PageSetup::Paper::A4;
    r->page.orientation = report::PageSetup::Orientation::Portrait;
    report::Band &header = r->band(report::BandType::PageHeader);
    // These two labels start empty and are named so that their texts can be set once the request
    // is known.
    header.addLabel(QString(), 0, 2, 200, 17, QStringLiteral("PT"));
    header.addLabel(QString(), 210, 2, 300, 17, QStringLiteral("TarihAraligi"));
    auto &page = header.add<report::SystemText>(QStringLiteral("SayfaNo"));
    page.prefix = QStringLiteral("Sayfa No : ");
    page.value = report::SystemValue::PageNumber;
    page.alignment = Qt::AlignRight;
    page.alignToBand = true;
    page.top = 2;
    page.width = 110;
    // Each column starts 4 units after the one before it ends: 0 + 330 + 4 = 334, then 334 + 110 +
    // 4 = 448. Widening one means moving every column to its right.
    const struct {
        const char *caption;
        const char *field;
        double left, width;
        bool amount;
    } columns[] = {{"Açıklama", "ACIKLAMA", 0, 330, false},
                   {"Borç", "BORC", 334, 110, true},
                   {"Alacak", "ALACAK", 448, 110, true},
                   {"Bakiye", "BAKIYE", 562, 110, true},
                   {"B/A", "babx", 676, 40, false}};
    report::Band &detail = r->band(report::BandType::Detail);
    detail.height = 17;
    for (const auto &c : columns) {
        // Titles sit at 24, below the labels that start at 2 and are 17 high; the header's height
        // of 46 set at the end has to cover them.
        auto &title = header.addLabel(QString::fromUtf8(c.caption), c.left, 24, c.width);
        title.frame.bottom = true;
        auto &cell = detail.addData(QLatin1String(c.field), c.left, 0, c.width);
        if (c.amount) {
            title.alignment = Qt::AlignRight;
            cell.alignment = Qt::AlignRight;
            cell.mask = TLDispMask;
        }
    }
    header.height = 46;
    return r;
}

} // namespace summary_report
