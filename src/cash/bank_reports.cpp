// The bank book's layouts and summaries; see bank_reports.h.
#include "cash/bank_reports.h"

#include "cash/cash_reports.h"
#include "core/currency_format.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/numbermask.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"


namespace bank_reports {
namespace {

// Builds the bank book's two printed layouts and prepares the grouped figures behind them. A
// SummaryRequest becomes one condition in summaryCondition, which fillSummary uses to rebuild
// work.banka_ozet and openRows uses to list the single rows, so both select alike. openSummary
// only reads that table, so fillSummary has to have run first. The layout functions place what the
// row source and the caller hand them; footer totals arrive already computed and footerRow turns
// them into text. openQuickSummary reads banka directly and does not touch the work table.
const QString kSum = QStringLiteral("#,###0.00");
const QString kStep = QStringLiteral("BankaOzetRapor");

// One printed column. In columns() field serves twice, as the row source's field and as the name
// of the detail cell, and amount switches on right alignment and the sum mask.
struct Column {
    QString caption;
    QString field;
    double width;
    bool amount;
};

// An A4 portrait page under title with the row count.
void titleBand(report::Report &r, const QString &title, int rowCount)
{
    r.title = title;
    r.page.paper = report::PageSetup::Paper::A4;
    r.page.orientation = report::PageSetup::Orientation::Portrait;
    report::Band &band = r.band(report::BandType::Title);
    band.height = 46;
    cash_reports::centredTitle(band, title, 2, QStringLiteral("Baslik"));
    band.addLabel(QStringLiteral("Kayıt Sayısı : ") + QString::number(rowCount), 0, 26, 200, 17,
                  QStringLiteral("KayitSayisi"));
}

void pageFooter(report::Report &r)
{
    report::Band &band = r.band(report::BandType::PageFooter);
    band.height = 20;
    cash_reports::pageNumber(band, 2, QStringLiteral("Sayfa No :"), QStringLiteral("SayfaNo"));
}

void columns(report::Report &r, const QList<Column> &list)
{
    report::Band &heads = r.band(report::BandType::ColumnHeader);
    heads.height = 20;
    report::Band &detail = r.band(report::BandType::Detail);
    detail.height = 17;
    // Each column starts where the one before it ended plus a gap of 4. In bankList the first
    // column is 64 wide, so the second starts at 68 and the third at 68 + 48 + 4 = 120.
    double left = 0;
    for (const Column &c : list) {
        auto &head = heads.addLabel(c.caption, left, 2, c.width);
        head.frame.bottom = true;
        auto &cell = detail.addData(c.field, left, 0, c.width, 17, c.field);
        if (c.amount) {
            head.alignment = Qt::AlignRight;
            cell.alignment = Qt::AlignRight;
            cell.mask = kSum;
        }
        left += c.width + 4;
    }
}

// Field names are plain ASCII, so Latin-1 is enough for them, but the captions hold Turkish
// letters and must be read as UTF-8.
void setCaptions(db::Dataset &ds, const QList<std::pair<const char *, const char *>> &captions)
{
    for (const auto &[field, caption] : captions)
        ds.setCaption(QLatin1String(field), QString::fromUtf8(caption));
}

QString amount(const Money &m) { return formatCurr(TLDispMask, m.raw()); }

// The summaries' sums come in whole ten-thousandths.
void setWholeSums(db::Dataset &ds)
{
    // openSummary and openQuickSummary both give their sums these three names, so a column renamed
    // in either statement has to be renamed here too, or its figure loses the scaling and the
    // mask.
    for (const char *f : {"GIRIS", "CIKIS", "BAKIYE"})
        ds.setColumnFormat(QLatin1String(f), {db::ColumnKind::Float, TLDispMask, true});
}

// The bank and date part of the summary (Ttarihx): "(tümü)" means every
// row that names a bank.
QString where(const bank_search::Condition &c)
{
    // An empty condition must drop the keyword as well, since a bare WHERE is not valid SQL. The
    // condition's unqualified BANKA and TARIH stay unambiguous in fillSummary's join because the
    // currency list p has only N and NAME.
    return c.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.sql;
}

} // namespace

FooterRow footerRow(const QString &name, const bank_book::Totals &totals, int code)
{
    // Codes count from 1 and the arrays from 0, so USD, code 3, is read at index 2. The code has
    // to be 1, 2 or 3; nothing here checks it.
    const int i = code - 1;
    return {name, amount(totals.in[size_t(i)]), amount(totals.out[size_t(i)]), amount(totals.rest(i))};
}

report::Document bankList(report::RowSource &rows, int rowCount, const Footer &footer)
{
    report::Report r;
    titleBand(r, QStringLiteral("BANKA RAPORU"), rowCount);
    columns(r, {{QStringLiteral("İşl. Tarihi"), QStringLiteral("TARIH"), 64, false},
                {QStringLiteral("Fiş No"), QStringLiteral("FIS_NO"), 48, false},
                {QStringLiteral("İşlem No"), QStringLiteral("ISL_NO"), 54, false},
                {QStringLiteral("Banka"), QStringLiteral("BANKA"), 120, false},
                {QStringLiteral("Giriş (Yatırılan)"), QStringLiteral("GIRIS"), 82, true},
                {QStringLiteral("Tür"), QStringLiteral("xx1"), 30, false},
                {QStringLiteral("Çıkış (Çekilen)"), QStringLiteral("CIKIS"), 82, true},
                {QStringLiteral("Tür"), QStringLiteral("xx2"), 30, false},
                {QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 150, false}});
    pageFooter(r);

    report::Band &summary = r.band(report::BandType::Summary);
    summary.height = 96;
    summary.frame.top = true;
    summary.addLabel(QStringLiteral("Rapor Alt Toplamlar :"), 0, 4, 160);
    const QString heads[] = {QStringLiteral("Giriş"), QStringLiteral("Çıkış"), QStringLiteral("Kalan")};
    // Amount column c starts at 250 + c * 140 and is 130 wide, so the second spans 390 to 520 and
    // 10 remain before the next. The value labels below repeat this formula and must change with
    // it.
    for (int c = 0; c < 3; ++c)
        summary.addLabel(heads[c], 250 + c * 140, 4, 130).alignment = Qt::AlignRight;
    // The lines start at 24, 44 and 64; the last one, 17 high, ends at 81 and so fits the band's
    // height of 96.
    for (int row = 0; row < 3; ++row) {
        const double top = 24 + row * 20;
        const FooterRow &f = footer[size_t(row)];
        summary.addLabel(f.name, 170, top, 70, 17, QStringLiteral("Ad%1").arg(row + 1));
        const QString values[] = {f.in, f.out, f.rest};
        // Label names join the line's letter and the column's number: the second line's third
        // value is "b3".
        for (int c = 0; c < 3; ++c)
            summary.addLabel(values[c], 250 + c * 140, top, 130, 17,
                             QStringLiteral("%1%2").arg(QLatin1Char("abc"[row])).arg(c + 1))
                .alignment = Qt::AlignRight;
    }
    return r.layout(rows);
}

bank_search::Condition summaryCondition(const SummaryRequest &request)
{
    bank_search::Condition c;
    // Without an account, rows with an empty BANKA are left out, and so are those where it is
    // NULL, because NULL <> '' is not true in SQL.
    if (request.account.isEmpty()) {
        c.sql = QStringLiteral("(BANKA <> '')");
    } else {
        c.sql = QStringLiteral("(BANKA = ?)");
        c.values << request.account;
    }
    // The range needs both ends; a single date is ignored. Values are appended in the order of
    // their "?" places, so with an account the list reads account, from, to.
    if (request.from && request.to) {
        c.sql += QStringLiteral(" AND ((TARIH >= ?) AND (TARIH <= ?))");
        c.values << request.from->toString(Qt::ISODate) << request.to->toString(Qt::ISODate);
    }
    return c;
}

std::optional<bool> bookHasRows()
{
    // Two levels of absence are kept apart: no result at all means the query failed, while a
    // result holding an invalid value means that the table has no row. One row is enough to
    // answer, hence the LIMIT.
    const std::optional<QVariant> row = db::value(QStringLiteral("SELECT 1 FROM banka LIMIT 1"), {}, kStep);
    if (!row)
        return std::nullopt;
    return row->isValid();
}

bool fillSummary(const SummaryRequest &request)
{
    const bank_search::Condition c = summaryCondition(request);
    // One row per bank and currency; a row counts in a currency only on the
    // side that carries it.
    // The sums, the balance one of them, kept in whole ten-thousandths.
    const QString in = QStringLiteral("CASE WHEN b.GTIP = p.N THEN %1 END").arg(db::exactAmount(QStringLiteral("b.GIRIS")));
    // Without an ELSE the CASE yields NULL when the withdrawal is in another currency than p.N,
    // which keeps it out of that currency's line.
    const QString out = QStringLiteral("CASE WHEN b.CTIP = p.N THEN %1 END").arg(db::exactAmount(QStringLiteral("b.CIKIS")));
    // The join yields one line per currency a row carries: GTIP 1 with CTIP 2 gives a TL and a EUR
    // line, GTIP 1 with CTIP 1 a single TL line. The balance needs COALESCE because a row with
    // only one side would otherwise subtract NULL and drop out. Deposits of 100 and withdrawals of
    // 40 are stored as 1000000, 400000 and 600000. The outer WHERE removes lines where both sums
    // are zero or NULL.
    const QString sql =
        QStringLiteral("INSERT INTO work.banka_ozet (BANKA, GIRIS, TIPG, CIKIS, TIPC, BAKIYE) "
                       "SELECT BANKA, GTOP, NAME, CTOP, NAME, BTOP FROM ("
                       "SELECT b.BANKA AS BANKA, p.N AS N, p.NAME AS NAME, %1 AS GTOP, %2 AS CTOP, %3 AS BTOP "
                       "FROM banka b JOIN (SELECT 1 AS N, 'TL' AS NAME UNION ALL SELECT 2, 'EUR' UNION ALL "
                       "SELECT 3, 'USD') p ON (b.GTIP = p.N OR b.CTIP = p.N)")
            .arg(db::wholeSum(in), db::wholeSum(out),
                 db::wholeSum(QStringLiteral("COALESCE(%1, 0) - COALESCE(%2, 0)").arg(in, out)))
        + where(c)
        + QStringLiteral(" GROUP BY b.BANKA, p.N, p.NAME) s "
                         "WHERE GTOP <> 0 OR CTOP <> 0 ORDER BY BANKA, N");
    // Clearing and refilling form one unit: every failure returns before the commit, so the table
    // is never left emptied or half filled.
    db::Transaction t(db::connection(), QStringLiteral("work"));
    if (!t.isActive() || !db::execute(QStringLiteral("DELETE FROM work.banka_ozet"), {}, kStep)
        || !db::execute(sql, c.values, kStep))
        return false;
    return t.commit();
}

QString summaryStatement()
{
    // The CASE puts a bank's currencies in the order TL, EUR, USD; sorting by the names would put
    // EUR first. fillSummary writes only these three names, so ELSE stands for USD.
    return QStringLiteral(
               "SELECT BANKA, GIRIS, TIPG, CIKIS, TIPC, BAKIYE FROM work.banka_ozet ORDER BY ")
           + db::turkishOrder(QStringLiteral("BANKA"))
           + QStringLiteral(", CASE TIPG WHEN 'TL' THEN 1 WHEN 'EUR' THEN 2 ELSE 3 END");
}

bool openSummary(db::Dataset &sqlOzet)
{
    // Closing first makes the open below read the table again, which is needed after each new
    // fillSummary.
    sqlOzet.close();
    sqlOzet.setSql(summaryStatement());
    setCaptions(sqlOzet, {{"BANKA", "Banka Adı"}, {"GIRIS", "Giriş"}, {"TIPG", "Giriş PTürü"},
                          {"CIKIS", "Çıkış"}, {"TIPC", "Çıkış PTürü"}, {"BAKIYE", "Bakiye"}});
    setWholeSums(sqlOzet);
    return sqlOzet.open();
}

report::Document summaryReport(report::RowSource &rows, int rowCount)
{
    report::Report r;
    titleBand(r, QStringLiteral("BANKA ÖZET RAPORU"), rowCount);
    columns(r, {{QStringLiteral("Banka"), QStringLiteral("BANKA"), 230, false},
                {QStringLiteral("Giriş (Yatırılan)"), QStringLiteral("GIRIS"), 100, true},
                {QStringLiteral("Tür"), QStringLiteral("TIPG"), 36, false},
                {QStringLiteral("Çıkış (Çekilen)"), QStringLiteral("CIKIS"), 100, true},
                {QStringLiteral("Tür"), QStringLiteral("TIPC"), 36, false},
                {QStringLiteral("Bakiye"), QStringLiteral("BAKIYE"), 100, true}});
    pageFooter(r);
    return r.layout(rows);
}

bool openRows(db::Dataset &tglob, const SummaryRequest &request)
{
    // REC_ID comes last to give rows of the same bank and day a fixed order.
    return bank_search::open(tglob, summaryCondition(request), QStringLiteral("BANKA, TARIH, REC_ID"));
}

Footer summaryFooter(const bank_book::Totals &totals)
{
    // The printed order is not that of the codes, so each line passes its own code along with its
    // name.
    return {footerRow(TLShortName, totals, 1), footerRow(USDShortName, totals, 3),
            footerRow(EURShortName, totals, 2)};
}

bool openQuickSummary(db::Dataset &list)
{
    list.close();
    // Deposits by GTIP and withdrawals by CTIP, joined on bank and currency
    // name, as the list has always merged them.
    // The sums, the balance one of them, in whole ten-thousandths.
    const QString in = db::exactAmount(QStringLiteral("m.G"));
    const QString out = db::exactAmount(QStringLiteral("m.C"));
    // The union lists every bank row twice, its deposit under GTIP and its withdrawal under CTIP,
    // and grouping brings them together: 100 in and 30 out in one currency give one line with a
    // balance of 70. A side without an amount adds only NULLs. NULLIF turns a zero sum into NULL,
    // which blanks the cell and its currency, and the outer WHERE drops lines with neither sum.
    // The LEFT JOIN keeps amounts whose code has no entry in pt, and MIN(m.PT) lets the currencies
    // sort by code.
    list.setSql(QStringLiteral(
                    "SELECT BANKA, G AS GIRIS, CASE WHEN G IS NULL THEN NULL ELSE PTVAL END AS GIPT, "
                    "C AS CIKIS, CASE WHEN C IS NULL THEN NULL ELSE PTVAL END AS CIPT, B AS BAKIYE FROM ("
                    "SELECT m.BANKA AS BANKA, pt.PTVAL AS PTVAL, MIN(m.PT) AS PT, "
                    "NULLIF(%1, 0) AS G, NULLIF(%2, 0) AS C, %3 AS B FROM ("
                    "SELECT BANKA, GTIP AS PT, GIRIS AS G, NULL AS C FROM banka "
                    "UNION ALL SELECT BANKA, CTIP, NULL, CIKIS FROM banka) m "
                    "LEFT JOIN pt ON pt.PTID = m.PT GROUP BY m.BANKA, pt.PTVAL) s "
                    "WHERE G IS NOT NULL OR C IS NOT NULL ORDER BY ")
                    .arg(db::wholeSum(in), db::wholeSum(out),
                         db::wholeSum(QStringLiteral("COALESCE(%1, 0) - COALESCE(%2, 0)").arg(in, out)))
                + db::turkishOrder(QStringLiteral("BANKA")) + QStringLiteral(", PT"));
    setCaptions(list, {{"BANKA", "Banka Adı"}, {"GIRIS", "Giriş Miktarı (Yatırılan)"}, {"GIPT", "Tür"},
                       {"CIKIS", "Çıkış Miktarı (Çekilen)"}, {"CIPT", "Tür"}, {"BAKIYE", "Bakiye"}});
    setWholeSums(list);
    return list.open();
}

} // namespace bank_reports
