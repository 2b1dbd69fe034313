// The grouped and monthly cash reports; see grouped_reports.h.
#include "cash/grouped_reports.h"

#include "cash/cash_reports.h"
#include "cash/type_picker.h"
#include "core/currency_format.h"
#include "core/money.h"
#include "core/schema.h"
#include "core/sqlformat.h"
#include "platform/db/dialect.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QSqlRecord>

#include <algorithm>
#include <functional>
#include <optional>

namespace grouped_reports {
namespace {

// Sums the cash table Kasam by type, day or month and lays out the monthly figures for print. run
// recreates work.rapor1, fills it in one transaction, commits, and then reads it back through
// resultStatement to see whether anything is left to show; a reader afterwards must pass
// resultStatement the same grouping and hideZero. The monthly part does not touch rapor1:
// monthlyStatement reads Kasam directly, and monthlyCaptions, sumColumns and monthlyReport rely on
// its column aliases, so an alias must change in all of them together. Sums travel as whole
// ten-thousandths: 12.50 is 125000.
const QString kStep = QStringLiteral("SQL_GRUP_SORGULA");
// The book's columns and the rapor1 columns they are summed into, in the
// order of the page's boxes.
const QStringList kBook = {QStringLiteral("GELIR_TL"), QStringLiteral("GELUR_DM"), QStringLiteral("GELIR_USD"),
                           QStringLiteral("GIDER_TL"), QStringLiteral("GIDER_DM"), QStringLiteral("GIDER_USD")};
// Paired with kBook by index, and with Request::columns too: box 4 reads GIDER_DM from the book
// and writes GIDER_EUR. Reordering one list alone would put sums under the wrong currency.
const QStringList kSums = {QStringLiteral("GELIR_TL"), QStringLiteral("GELIR_EUR"), QStringLiteral("GELIR_USD"),
                           QStringLiteral("GIDER_TL"), QStringLiteral("GIDER_EUR"), QStringLiteral("GIDER_USD")};

void warn(const QString &text) { prompt::messageDlg(text, prompt::DlgType::Warning); }

// The grouping column and the sums of the ticked columns; with hideZero a
// HAVING line that keeps groups with a non-zero ticked sum.
QString groupedStatement(const QString &column, const QString &where, const std::array<bool, 6> &ticked,
                         bool hideZero)
{
    // The group column comes first, so readers take it as value(0) and the sums by their names
    // from kSums.
    QStringList items{column};
    QStringList nonZero;
    for (int c = 0; c < 6; ++c)
        if (ticked[size_t(c)]) {
            const QString sum = db::exactSum(kBook.at(c));
            items << sum + QStringLiteral(" AS ") + kSums.at(c);
            nonZero << QStringLiteral("(%1 <> 0)").arg(sum);
        }
    // The three texts are filled in by one arg call, so a percent sign inside the where text,
    // which may hold type names, is not taken for a placeholder.
    QString sql = QStringLiteral("SELECT %1 FROM Kasam %2 GROUP BY %3").arg(items.join(QStringLiteral(", ")), where, column);
    // At least one column must be ticked here, or HAVING would stand without a condition; run
    // refuses a request with no ticked box before it gets this far.
    if (hideZero)
        sql += QStringLiteral(" HAVING ") + nonZero.join(QStringLiteral(" or "));
    // Types in the Turkish alphabet's order; days as stored.
    return sql + QStringLiteral(" ORDER BY ")
           + (column == QLatin1String("TARIH") ? column : db::turkishOrder(column));
}

// A rapor1 row: the group's column and the ticked sums (a sum over no
// rows is 0) in whole ten-thousandths, a sum past 64 bits as no figure;
// unticked columns stay empty.
bool insertGroup(const QString &column, const QVariant &group, const std::array<bool, 6> &ticked,
                 const std::function<QVariant(int)> &sum)
{
    // Only the column grouped by is written; of TUR and TARIH the other stays empty, which is why
    // resultStatement has to be asked for the same grouping.
    db::Values values{{column, group}};
    for (int c = 0; c < 6; ++c)
        if (ticked[size_t(c)])
            values.append({kSums.at(c), sum(c).toLongLong()});
    return db::insertRow(QStringLiteral("work.rapor1"), {}, values, kStep);
}

// Option 0: a row for every chosen type, in the order chosen; with every
// type, then a row for each other type the range's rows name. The chosen
// types are bound and compared as an expression, never as the column
// itself: on the column the planner reads the whole book through the type
// index instead of the range through the date index.
bool fillTypesInRange(const Request &r, bool everyType)
{
    // Bound values follow the order of the question marks: the two dates first, then one value per
    // chosen type. Both ends of the range are included.
    QVariantList bound{r.from.toString(Qt::ISODate), r.to.toString(Qt::ISODate)};
    QString where = QStringLiteral("WHERE TARIH >= ? AND TARIH <= ?");
    if (!everyType) {
        QStringList marks;
        for (const QString &type : r.types) {
            bound << type;
            marks << QStringLiteral("?");
        }
        where += QStringLiteral(" AND (TUR || '') IN (%1)").arg(marks.join(QStringLiteral(", ")));
    }
    // hideZero is passed as false because zero rows are wanted in rapor1 here; resultStatement
    // leaves them out on reading.
    db::Select q(groupedStatement(QStringLiteral("TUR"), where, r.columns, false), bound, kStep);
    if (!q)
        return false;
    // The sums are gathered first because rows are written in the order of choice, not in the
    // order the statement returns them.
    QHash<QString, QSqlRecord> sums;
    QStringList others;
    while (q.next()) {
        const QString type = q.value(0).toString();
        sums.insert(type, q.record());
        if (!r.types.contains(type))
            others << type;
    }
    // A chosen type without rows in the range finds an empty record, whose values convert to 0.
    // With A and B chosen as every type and rows for A and C only, the rows written are A, B with
    // zeros, then C.
    for (const QString &type : r.types + others) {
        const QSqlRecord row = sums.value(type);
        if (!insertGroup(QStringLiteral("TUR"), type, r.columns, [&](int c) { return row.value(kSums.at(c)); }))
            return false;
    }
    return true;
}

// Options 1 and 2: a row for every group the statement returns; false
// with empty set when it returns none.
bool fillGroups(const QString &column, const QString &sql, const QVariantList &bound, const std::array<bool, 6> &ticked,
                bool &empty)
{
    db::Select q(sql, bound, kStep);
    if (!q)
        return false;
    // Set only once the query has opened, so the caller may look at empty only after a true
    // result.
    empty = true;
    while (q.next()) {
        empty = false;
        if (!insertGroup(column, q.value(0), ticked, [&](int c) { return q.value(kSums.at(c)); }))
            return false;
    }
    return true;
}

// Rows without a type are left out, so they never become a choice. The order is the one
// groupedStatement uses for types, and run writes its rows in that order.
QStringList typesInRange(const QDate &from, const QDate &to)
{
    QStringList types;
    db::Select q(QStringLiteral("Select Distinct(TUR) as KTUR From Kasam WHERE (TARIH >= ?) AND (TARIH <= ?) "
                                "AND TUR IS NOT NULL Order By ")
                     + db::turkishOrder(QStringLiteral("TUR")),
                 {from.toString(Qt::ISODate), to.toString(Qt::ISODate)}, kStep);
    while (q.next())
        types << q.value(0).toString();
    return types;
}

// Binds nothing, so the statement must be complete as text. A missing result and an invalid value
// both count as no rows.
bool hasRows(const QString &sql)
{
    const std::optional<QVariant> row = db::value(sql, {}, QStringLiteral("SQLrapor1"));
    return row && row->isValid();
}

} // namespace

bool run(Request &r)
{
    // The table is made anew before the transaction opens, so a run refused further down does not
    // leave the previous run's rows to be read.
    if (!schema::RecreateWorkTable(QStringLiteral("rapor1"), db::connection()))
        return false;
    // Without a ticked column there would be no sums to select and, with hideZero, no condition
    // for the HAVING line.
    if (std::find(r.columns.begin(), r.columns.end(), true) == r.columns.end()) {
        warn(QStringLiteral("EN AZ BİR ALAN SEÇMELİSİNİZ."));
        return false;
    }
    bool empty = false;
    bool ok = false;
    {
        // The block ends before the final check, so hasRows reads rapor1 after the commit. Each
        // return inside the block leaves without committing.
        db::Transaction t(db::connection(), QStringLiteral("work"));
        if (!t.isActive())
            return false;
        switch (r.grouping) {
        case Grouping::TypeInRange:
            if (r.to < r.from) {
                warn(QStringLiteral("\r\nBaşalngıç tarihi bitiş tarihinden büyük olamaz."));
                return false;
            }
            if (r.typesOfRange) {
                // A range without rows keeps the earlier choice.
                if (const QStringList types = typesInRange(r.from, r.to); !types.isEmpty()) {
                    // The names and the condition change together, because the TypeAllDates branch
                    // hands both to type_picker::filter and they must describe the same choice.
                    r.types = types;
                    r.typeCondition = type_picker::condition(types);
                }
            }
            if (r.types.isEmpty()) {
                warn(QStringLiteral("\r\nEn az bir işlem türü belirlemeniz gerekir."));
                return false;
            }
            // When the picker gives no answer, ok stays false and run ends after the switch
            // without a warning of its own. The branch does not use empty, since each chosen type
            // gets a row even when its sums are 0.
            if (const std::optional<bool> everyType = type_picker::choosesEveryType(r.types))
                ok = fillTypesInRange(r, *everyType);
            break;
        case Grouping::ByDate:
            if (r.to < r.from) {
                prompt::messageDlg(QStringLiteral("BAŞLANGIÇ TARİHİ BİTİŞ TARİHİNDE BÜYÜK OLAMAZ."), prompt::DlgType::Error);
                return false;
            }
            // Only days that have rows in Kasam form a group; a day without entries gets no row.
            // Days whose sums are all 0 are still written and are hidden later by resultStatement.
            ok = fillGroups(QStringLiteral("TARIH"),
                            groupedStatement(QStringLiteral("TARIH"), QStringLiteral("WHERE (TARIH >= ?) AND (TARIH <= ?)"),
                                             r.columns, false),
                            {r.from.toString(Qt::ISODate), r.to.toString(Qt::ISODate)}, r.columns, empty);
            if (ok && empty) {
                warn(QStringLiteral("\r\nBELİRLENEN TARİH ARALIĞINDA KAYIT BULUNAMADI."));
                return false;
            }
            break;
        case Grouping::TypeAllDates:
            if (r.types.isEmpty()) {
                warn(QStringLiteral("\r\nEn az bir işlem türü belirlemeniz gerekir."));
                return false;
            }
            // An empty filter text means no restriction, so the WHERE word is dropped with it and
            // the whole book is summed. Here hideZero already works in the grouped statement, so a
            // choice whose sums are all 0 ends in the warning below.
            if (const std::optional<QString> types = type_picker::filter(r.types, r.typeCondition))
                ok = fillGroups(QStringLiteral("TUR"),
                                groupedStatement(QStringLiteral("TUR"),
                                                 types->isEmpty() ? QString() : QStringLiteral("WHERE ") + types->trimmed(),
                                                 r.columns, r.hideZero),
                                {}, r.columns, empty);
            if (ok && empty) {
                warn(QStringLiteral("\r\nBELİRLENEN TÜRDE KAYIT BULUNAMADI."));
                return false;
            }
            break;
        }
        if (!ok || !t.commit())
            return false;
    }
    // Rows may have been written and still all be hidden: a range whose ticked sums are 0 on each
    // day passes the check on empty but has nothing to show with hideZero.
    if (!hasRows(resultStatement(r.grouping, r.hideZero))) {
        warn(QStringLiteral("\r\nBELİRTİLEN KRİTERLERE UYGUN KAYIT BULUNAMADI."));
        return false;
    }
    return true;
}

// Columns come as TL, USD, EUR, unlike the TL, EUR, USD of kSums, so they are to be read by name.
QString resultStatement(Grouping grouping, bool hideZero)
{
    QString sql = (grouping == Grouping::ByDate ? QStringLiteral("SELECT TARIH") : QStringLiteral("SELECT TUR"))
                  + QStringLiteral(", GELIR_TL, GELIR_USD, GELIR_EUR, GIDER_TL, GIDER_USD, GIDER_EUR FROM work.rapor1");
    // All six columns are tested whatever was ticked: an unticked one is NULL, and NULL <> 0 is
    // not true, so it cannot keep a row.
    if (hideZero)
        sql += QStringLiteral(" WHERE (GELIR_TL <> 0) or (GELIR_USD<>0) or (GELIR_EUR<>0) or (GIDER_TL<>0) or "
                              "(GIDER_USD<>0) or (GIDER_EUR<>0)");
    // The order the groups were written in.
    return sql + QStringLiteral(" ORDER BY ") + db::session().dialect().rowId();
}

// Goes by side and then by currency, so caption n belongs to Request::columns[n]; caption 3 is the
// expense in TL.
QStringList columnCaptions()
{
    QStringList captions;
    for (const QString &side : {QStringLiteral("GELİR "), QStringLiteral("GİDER ")})
        for (const QString *name : {&TLShortName, &EURShortName, &USDShortName})
            captions << side + *name;
    return captions;
}

QString monthlyStatement(const QDate &from, const QDate &to)
{
    const db::Dialect &d = db::session().dialect();
    QString sql = QStringLiteral("SELECT %1 AS YIL_, %2 AS AY_").arg(d.year(QStringLiteral("TARIH")), d.month(QStringLiteral("TARIH")));
    const QString names[3] = {QStringLiteral("TL"), QStringLiteral("DM"), QStringLiteral("USD")};
    for (int c = 0; c < 3; ++c)
        sql += QStringLiteral(", %1 AS GELIR%2").arg(db::exactSum(kBook.at(c)), names[c]);
    for (int c = 0; c < 3; ++c)
        sql += QStringLiteral(", %1 AS GIDER%2").arg(db::exactSum(kBook.at(3 + c)), names[c]);
    // The difference is a sum of its own, of each row's difference.
    for (int c = 0; c < 3; ++c)
        sql += QStringLiteral(", %1 AS FARK%2")
                   .arg(db::wholeSum(QStringLiteral("COALESCE(%1, 0) - COALESCE(%2, 0)")
                                         .arg(db::exactAmount(kBook.at(c)), db::exactAmount(kBook.at(3 + c)))),
                        names[c]);
    // Rows without a date have no year or month and would otherwise form a group of their own.
    sql += QStringLiteral(" FROM Kasam WHERE TARIH IS NOT NULL");
    // One valid date alone does not limit anything; both are needed. Both ends are included.
    if (from.isValid() && to.isValid())
        sql += QStringLiteral(" AND (TARIH BETWEEN %1 AND %2)").arg(SqlDate(from), SqlDate(to));
    return sql + QStringLiteral(" GROUP BY YIL_, AY_ ORDER BY YIL_, AY_");
}

// Six names for resultStatement and nine for monthlyStatement, built from the same parts as its
// aliases. A sum missing here would be shown unscaled, 125000 instead of 12.50.
QStringList sumColumns()
{
    QStringList columns = kSums;
    for (const char *kind : {"GELIR", "GIDER", "FARK"})
        for (const char *name : {"TL", "DM", "USD"})
            columns << QLatin1String(kind) + QLatin1String(name);
    return columns;
}

// Keys are the aliases of monthlyStatement, with DM standing for the euro column as in the book.
// The difference has the currency first, the other two have it last.
QHash<QString, QString> monthlyCaptions()
{
    QHash<QString, QString> captions{{QStringLiteral("YIL_"), QStringLiteral("YIL")}, {QStringLiteral("AY_"), QStringLiteral("AY")}};
    const QString names[3] = {QStringLiteral("TL"), QStringLiteral("DM"), QStringLiteral("USD")};
    const QString *shortNames[3] = {&TLShortName, &EURShortName, &USDShortName};
    for (int c = 0; c < 3; ++c) {
        captions.insert(QStringLiteral("GELIR") + names[c], QStringLiteral("GELİR ") + *shortNames[c]);
        captions.insert(QStringLiteral("GIDER") + names[c], QStringLiteral("GİDER ") + *shortNames[c]);
        captions.insert(QStringLiteral("FARK") + names[c], *shortNames[c] + QStringLiteral(" KALAN"));
    }
    return captions;
}

report::Document monthlyReport(report::RowSource &rows)
{
    const QHash<QString, QString> captions = monthlyCaptions();
    const QString masks[3] = {TLDisplayFormat, EURDisplayFormat, USDDisplayFormat};
    report::Report r;
    r.title = QStringLiteral("ALT TOPLAM RAPORU");
    // Set before the columns are placed, since their step is taken from the page's width.
    r.page.orientation = report::PageSetup::Orientation::Landscape;
    r.printIfEmpty = true;
    report::Band &header = r.band(report::BandType::PageHeader);
    header.height = 44;
    cash_reports::pageNumber(header, 0);
    report::Band &detail = r.band(report::BandType::Detail);
    detail.height = 18;
    report::Band &summary = r.band(report::BandType::Summary);
    summary.height = 24;
    header.addLabel(QStringLiteral("YIL"), 0, 24, 40);
    header.addLabel(QStringLiteral("AY"), 44, 24, 30);
    detail.addData(QStringLiteral("YIL_"), 0, 0, 40);
    detail.addData(QStringLiteral("AY_"), 44, 0, 30);
    const QString kinds[3] = {QStringLiteral("GELIR"), QStringLiteral("GIDER"), QStringLiteral("FARK")};
    const QString names[3] = {QStringLiteral("TL"), QStringLiteral("DM"), QStringLiteral("USD")};
    // The nine amount columns share the page's width after the year and month.
    double left = 80;
    // Four units of each step are the gap between columns. With a content width of 800 the step is
    // 80 and the width 76: columns start at 80, 160 and so on to 720, and the last ends at 796.
    const double step = (r.page.contentUnits().width() - left) / 9;
    const double width = step - 4;
    for (const QString &kind : kinds)
        for (int c = 0; c < 3; ++c) {
            const QString field = kind + names[c];
            report::Label &caption = header.addLabel(captions.value(field), left, 24, width);
            caption.alignment = Qt::AlignRight;
            report::DataText &value = detail.addData(field, left, 0, width);
            // The mask goes by currency, so c must run in the same order in names and masks; the
            // total below takes the same mask as its column.
            value.mask = masks[c];
            value.alignment = Qt::AlignRight;
            report::ExprText &sum =
                summary.addExpression(QStringLiteral("SUM( %1 )").arg(field), left, 4, width, 17, field + QStringLiteral("_SUM"));
            sum.mask = masks[c];
            sum.alignment = Qt::AlignRight;
            sum.resetAfterPrint = true;
            left += step;
        }
    return r.layout(rows);
}

} // namespace grouped_reports
