// The carry-over cash report; see carry_over_report.h.
#include "cash/carry_over_report.h"

#include "cash/cash_book.h"
#include "core/currency_format.h"
#include "core/schema.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/numbermask.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

#include <QSqlQuery>

#include <vector>

namespace carry_over_report {
namespace {

const QString kStep = QStringLiteral("Kasa_Devirli_Rapor");
const QString kTable = QStringLiteral("work.kasam");
const QStringList kAmounts = {QStringLiteral("GELIR_TL"), QStringLiteral("GELUR_DM"), QStringLiteral("GELIR_USD"),
                              QStringLiteral("GIDER_TL"), QStringLiteral("GIDER_DM"), QStringLiteral("GIDER_USD")};

// Sums in ten-thousandths, exact whatever the number of rows.
QString exact(const QString &column) { return QStringLiteral("SUM(CAST(ROUND(%1 * 10000) AS INTEGER))").arg(column); }

struct Day {
    QString date;  // ISO, as the book stores it
    std::array<Money, 3> income;
    std::array<Money, 3> expense;
};

bool insertMarker(const QVariant &date, const QString &marker, const std::array<Money, 3> &income,
                  const std::array<Money, 3> &expense)
{
    db::Values values{{QStringLiteral("TARIH"), date}, {QStringLiteral("TUR"), marker}};
    for (int c = 0; c < 3; ++c)
        values.append({kAmounts.at(c), income[size_t(c)].toDouble()});
    for (int c = 0; c < 3; ++c)
        values.append({kAmounts.at(3 + c), expense[size_t(c)].toDouble()});
    return db::insertRow(kTable, {}, values, kStep);
}

std::vector<Day> daysWithRows(const QDate &from, const QDate &to, bool &ok)
{
    std::vector<Day> days;
    QStringList sums;
    for (const QString &c : kAmounts)
        sums << exact(c);
    QSqlQuery q(db::connection());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT TARIH, %1 FROM Kasam WHERE TARIH >= ? AND TARIH <= ? GROUP BY TARIH ORDER BY TARIH")
                  .arg(sums.join(QStringLiteral(", "))));
    q.addBindValue(from.toString(Qt::ISODate));
    q.addBindValue(to.toString(Qt::ISODate));
    ok = db::runPrepared(q, kStep);
    while (ok && q.next()) {
        Day d;
        d.date = q.value(0).toString();
        for (int c = 0; c < 3; ++c) {
            d.income[size_t(c)] = Money::fromRaw(q.value(1 + c).toLongLong());
            d.expense[size_t(c)] = Money::fromRaw(q.value(4 + c).toLongLong());
        }
        days.push_back(d);
    }
    return days;
}

} // namespace

Outcome build(const QDate &from, const QDate &to, bool carryInSubtotals, Mode mode, Totals &totals)
{
    totals = {};
    // Rows of an earlier run never remain.
    if (!schema::RecreateWorkTable(QStringLiteral("kasam"), db::connection()))
        return Outcome::Failed;
    bool ok = false;
    const std::vector<Day> days = daysWithRows(from, to, ok);
    if (!ok)
        return Outcome::Failed;
    if (days.empty())
        return Outcome::NoRows;
    const std::optional<cash_book::Amounts> before = cash_book::carryOver(from);
    if (!before)
        return Outcome::Failed;
    std::array<Money, 3> carry = *before;

    QSqlQuery rows(db::connection());
    rows.setForwardOnly(true);
    rows.prepare(QStringLiteral("SELECT TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, GIDER_USD, "
                                "ACIKLAMA, SIRA_NO FROM Kasam WHERE TARIH >= ? AND TARIH <= ? ORDER BY TARIH, SN"));
    rows.addBindValue(from.toString(Qt::ISODate));
    rows.addBindValue(to.toString(Qt::ISODate));
    if (!db::runPrepared(rows, kStep))
        return Outcome::Failed;

    db::Transaction t(db::connection(), QStringLiteral("work"));
    if (!t.isActive())
        return Outcome::Failed;
    bool haveRow = rows.next();
    std::array<Money, 3> subtotalIncome{}, subtotalExpense{};
    for (const Day &day : days) {
        if (!insertMarker(day.date, kCarryOver, carry, {}))
            return Outcome::Failed;
        for (; haveRow && rows.value(0).toString() == day.date; haveRow = rows.next()) {
            db::Values values{{QStringLiteral("TARIH"), rows.value(0)},
                              {QStringLiteral("TUR"), rows.value(1)},
                              {QStringLiteral("ACIKLAMA"), rows.value(8)},
                              {QStringLiteral("SIRA_NO"), rows.value(9)}};
            for (int c = 0; c < 6; ++c)
                values.append({kAmounts.at(c), rows.value(2 + c)});
            if (!db::insertRow(kTable, {}, values, kStep))
                return Outcome::Failed;
        }
        for (size_t c = 0; c < 3; ++c) {
            subtotalIncome[c] = day.income[c] + (carryInSubtotals ? carry[c] : Money());
            subtotalExpense[c] = day.expense[c];
            totals.income[c] += day.income[c];
            totals.expense[c] += day.expense[c];
            carry[c] += day.income[c] - day.expense[c];
        }
        if (!insertMarker(day.date, kSubtotal, subtotalIncome, subtotalExpense))
            return Outcome::Failed;
    }
    std::array<Money, 3> difference{};
    for (size_t c = 0; c < 3; ++c)
        difference[c] = subtotalIncome[c] - subtotalExpense[c];
    if (!insertMarker(days.back().date, kSubtotalDifference, difference, {}))
        return Outcome::Failed;
    if (mode == Mode::Export) {
        std::array<Money, 3> net{};
        for (size_t c = 0; c < 3; ++c)
            net[c] = totals.income[c] - totals.expense[c];
        if (!insertMarker(QVariant(), kGrandTotal, totals.income, totals.expense)
            || !insertMarker(QVariant(), kDifferences, net, {}))
            return Outcome::Failed;
    }
    return t.commit() ? Outcome::Built : Outcome::Failed;
}

QString rowsStatement()
{
    return QStringLiteral("SELECT TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, GIDER_USD, ACIKLAMA, "
                          "SIRA_NO FROM ")
           + kTable + QStringLiteral(" ORDER BY SN");
}

QHash<QString, QString> captions()
{
    return {{QStringLiteral("TARIH"), QStringLiteral("Kasa Tarihi")},
            {QStringLiteral("TUR"), QStringLiteral("Yapılan İşlem")},
            {QStringLiteral("GELIR_TL"), QStringLiteral("Gelir TL")},
            {QStringLiteral("GELUR_DM"), QStringLiteral("Gelir Euro")},
            {QStringLiteral("GELIR_USD"), QStringLiteral("Gelir USD")},
            {QStringLiteral("GIDER_TL"), QStringLiteral("Gider TL")},
            {QStringLiteral("GIDER_DM"), QStringLiteral("Gider Euro")},
            {QStringLiteral("GIDER_USD"), QStringLiteral("Gider USD")},
            {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
            {QStringLiteral("SIRA_NO"), QStringLiteral("İşlem No")}};
}

report::Document layout(const Totals &totals)
{
    const QString masks[3] = {TLDisplayFormat, EURDisplayFormat, USDDisplayFormat};
    report::Report r;
    r.title = QStringLiteral("TARIH ARALIGI KASA RAPOR GÖRÜNÜMÜ");
    r.page.orientation = report::PageSetup::Orientation::Landscape;
    r.printIfEmpty = true;

    report::Band &header = r.band(report::BandType::PageHeader);
    header.height = 40;
    report::Label &title = header.addLabel(QStringLiteral("KASA RAPORU"), 0, 2, 0, 20);
    title.alignment = Qt::AlignHCenter;
    title.alignToBand = true;
    report::Font bold = r.font;
    bold.bold = true;
    title.font = bold;
    auto &page = header.add<report::SystemText>(QStringLiteral("Sayfa"));
    page.prefix = QStringLiteral("Sayfa : ");
    page.value = report::SystemValue::PageNumber;
    page.setRect(0, 2, 100, 17);
    auto &printed = header.add<report::SystemText>(QStringLiteral("Tarih"));
    printed.prefix = QStringLiteral("Tarih : ");
    printed.value = report::SystemValue::Date;
    printed.alignment = Qt::AlignRight;
    printed.alignToBand = true;
    printed.setRect(0, 2, 140, 17);

    report::Band &group = r.addGroup(QStringLiteral("TARIH"), 22);
    group.reprintOnNewPage = true;
    group.addData(QStringLiteral("TARIH"), 0, 2, 120).font = bold;
    report::Band &captions = group.child();
    captions.height = 22;
    const QStringList heads = {QStringLiteral("İŞLEM TÜRÜ"), QStringLiteral("GELIR TL"), QStringLiteral("GELIR EURO"),
                               QStringLiteral("GELIR USD"), QStringLiteral("GIDER TL"), QStringLiteral("GIDER EURO"),
                               QStringLiteral("GIDER USD"), QStringLiteral("AÇIKLAMA")};
    const double lefts[] = {0, 200, 290, 380, 470, 560, 650, 740};
    const double widths[] = {196, 86, 86, 86, 86, 86, 86, 300};
    for (int i = 0; i < heads.size(); ++i) {
        report::Label &l = captions.addLabel(heads.at(i), lefts[i], 2, widths[i]);
        l.frame.left = l.frame.right = l.frame.top = l.frame.bottom = true;
        if (i > 0 && i < 7)
            l.alignment = Qt::AlignRight;
    }

    report::Band &detail = r.band(report::BandType::Detail);
    detail.height = 18;
    detail.addData(QStringLiteral("TUR"), lefts[0], 0, widths[0]);
    for (int c = 0; c < 6; ++c) {
        report::DataText &d = detail.addData(kAmounts.at(c), lefts[1 + c], 0, widths[1 + c]);
        d.mask = masks[c % 3];
        d.alignment = Qt::AlignRight;
    }
    detail.addData(QStringLiteral("ACIKLAMA"), lefts[7], 0, widths[7]);

    report::Band &summary = r.band(report::BandType::Summary);
    summary.height = 70;
    summary.addLabel(QStringLiteral("GENEL ALT TOPLAM (*)"), 0, 6, widths[0]);
    summary.addLabel(QStringLiteral("FARKLAR (*)"), 0, 28, widths[0]);
    for (size_t c = 0; c < 3; ++c) {
        const auto figure = [&](const QString &name, Money value, int column, double top) {
            report::Label &l = summary.addLabel(formatFloat(masks[c], value.toDouble()), lefts[column], top,
                                                widths[column], 17, name);
            l.alignment = Qt::AlignRight;
        };
        figure(QStringLiteral("getop%1").arg(c + 1), totals.income[c], int(c) + 1, 6);
        figure(QStringLiteral("gitop%1").arg(c + 1), totals.expense[c], int(c) + 4, 6);
        figure(QStringLiteral("fark_%1").arg(c + 1), totals.income[c] - totals.expense[c], int(c) + 1, 28);
    }
    summary.addLabel(QStringLiteral("(*) Belirtilen Tarih Aralığındaki kayıtların toplamları"), 0, 50, 400);

    QSqlQuery q(db::connection());
    q.setForwardOnly(true);
    if (!db::run(q, rowsStatement(), kStep))
        return r.layout();
    report::SqlRowSource source(std::move(q));
    return r.layout(source);
}

} // namespace carry_over_report
