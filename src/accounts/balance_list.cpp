// The balance list's build, filter and SMS rows; see balance_list.h.
#include "accounts/balance_list.h"

#include "core/balances.h"
#include "core/data_modules.h"
#include "core/schema.h"
#include "core/sqlformat.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace balance_list {

namespace {

// Sums each account's debits, credits and balances per currency into a work table, then filters
// and lists that table. build runs first: it recreates the table, fills it through fillStatement,
// whose source is accountSums, and reads the totals back. applyFilter then narrows and opens the
// dataset over the same table, leaving the totals alone. This name is shared by the table, the
// dataset and the statements' step, and the SQL texts spell it out again, so all must change
// together.
const QString kStep = QStringLiteral("CaribaLst");
// Column prefixes in currency order: currency c uses entry c - 1, and the arrays in Totals follow
// the same order.
const char *const kPrefix[] = {"TL", "EU", "US"};

// A balance past 64 bits is no figure (Money::OutOfRangeRaw), never a
// negative one. Its side is known when one of its debits and credits, each
// a sum of positive amounts, is past 64 bits too and the other a figure;
// with both past, the card is open but neither a debtor nor a creditor.
QString kindCondition(qint16 kind)
{
    // An unknown kind gets a condition that is never true, so the build still succeeds with an
    // empty list.
    if (kind < Debtors || kind > Closed)
        return QStringLiteral("0 = 1");
    const QString none = QString::number(Money::OutOfRangeRaw);
    QStringList currencies;
    for (int c = 1; c <= 3; ++c) {
        const QString s = QStringLiteral("s%1").arg(c), b = QStringLiteral("b%1").arg(c),
                      a = QStringLiteral("a%1").arg(c);
        switch (kind) {
        case Debtors:
            // The marker is itself below zero, so a debtor whose debits overflowed fails the plain
            // test and needs the second one: balance and debit are the marker, credit is a figure.
            currencies << QStringLiteral("(%1 > 0 OR (%1 = %4 AND %2 = %4 AND %3 <> %4))").arg(s, b, a, none);
            break;
        case Creditors:
            // The inequality keeps the marker from passing as an ordinary negative balance.
            currencies << QStringLiteral("((%1 < 0 AND %1 <> %4) OR (%1 = %4 AND %3 = %4 AND %2 <> %4))").arg(s, b, a, none);
            break;
        case Open:
            currencies << QStringLiteral("(%1 <> 0)").arg(s);
            break;
        default:
            currencies << QStringLiteral("(%1 = 0)").arg(s);
        }
    }
    // Closed needs zero in all three currencies, the other kinds a match in one. A card with
    // 100.00 TL and -50.00 EUR is thus debtor, creditor and open at once. The joined text has no
    // outer brackets, so add them before combining it with another condition.
    return currencies.join(kind == Closed ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
}

QString fillStatement(qint16 kind, const QString &accounts)
{
    QStringList columns, sums;
    for (int c = 1; c <= 3; ++c) {
        const QString p = QLatin1String(kPrefix[c - 1]);
        columns << p + QStringLiteral("_BORC") << p + QStringLiteral("_ALACAK") << p + QStringLiteral("_BAKIYE");
        sums << QStringLiteral("b%1, a%1, s%1").arg(c);
    }
    // Column names and sums are built in the same order, debit, credit, balance, since the INSERT
    // pairs them by position. KART_DRM and MGRP_ID are copied because applyFilter tests them. All
    // four texts go into one arg call, so a percent sign inside accounts is not taken for a place
    // marker.
    return QStringLiteral("INSERT INTO work.CaribaLst (RCN, CARIKODU, UNVANI, GSM, MGRP_ID, KART_DRM, %1) "
                          "SELECT RCN, CARIKODU, UNVANI, GSM, MGRP_ID, KART_DRM, %2 FROM (%3) s WHERE %4 "
                          "ORDER BY CARIKODU, RCN")
        .arg(columns.join(QStringLiteral(", ")), sums.join(QStringLiteral(", ")), accountSums(accounts),
             kindCondition(kind));
}

bool readTotals(Totals &t)
{
    QStringList sums;
    for (const char *p : kPrefix)
        for (const char *side : {"BORC", "ALACAK"})
            sums << db::wholeSum(QLatin1String(p) + QLatin1Char('_') + QLatin1String(side));
    db::Select row(QStringLiteral("SELECT COUNT(*), %1 FROM work.CaribaLst").arg(sums.join(QStringLiteral(", "))), {},
                   kStep);
    if (!row)
        return false;
    if (row.next()) {
        t.rows = row.value(0).toLongLong();
        for (int c = 0; c < 3; ++c) {
            // Column 0 is the row count and the sums follow in pairs: for EUR, c is 1, so debit is
            // column 3 and credit column 4.
            t.borc[c] = Money::fromRaw(row.value(1 + 2 * c).toLongLong());
            t.alacak[c] = Money::fromRaw(row.value(2 + 2 * c).toLongLong());
        }
    }
    return true;
}

} // namespace

QString accountSums(const QString &accounts)
{
    // The ELSE branch stands for side 2 alone, as the inner query lets just sides 1 and 2 through.
    // Debits of 150 and a credit of 40 give b 1500000, a 400000 and s 1100000.
    const QString signedAmount = QStringLiteral("CASE HAREKET_TURU WHEN 1 THEN V ELSE -V END");
    QStringList sums, columns;
    for (int c = 1; c <= 3; ++c) {
        const QString currency = QStringLiteral("PTID = %1").arg(c);
        const std::pair<QString, QString> terms[] = {
            {QStringLiteral("b"), currency + QStringLiteral(" AND HAREKET_TURU = 1 THEN V")},
            {QStringLiteral("a"), currency + QStringLiteral(" AND HAREKET_TURU = 2 THEN V")},
            {QStringLiteral("s"), currency + QStringLiteral(" THEN ") + signedAmount},
            {QStringLiteral("r"), currency + QStringLiteral(" AND ITEM = 1 THEN ") + signedAmount}};
        for (const auto &[name, term] : terms) {
            const QString column = name + QString::number(c);
            sums << db::wholeSum(QStringLiteral("CASE WHEN ") + term + QStringLiteral(" END")) + QStringLiteral(" AS ")
                        + column;
            // A card without movements finds no partner in the LEFT JOIN; its sums become 0 here,
            // so it counts as closed.
            columns << QStringLiteral("COALESCE(m.%1, 0) AS %1").arg(column);
        }
    }
    // UNION ALL is needed because plain UNION would merge two movements of equal account,
    // currency, side and amount. ITEM tells the cheque items, 1, from the movements, 0, for the r
    // sums.
    const QString rows =
        QStringLiteral("SELECT MRID AS ACC, PTID, HAREKET_TURU, 0 AS ITEM, %1 AS V FROM cari_hareketleri "
                       "WHERE HAREKET_TURU IN (1, 2) UNION ALL SELECT CRID, PTID, HAREKET_TURU, 1, %2 FROM "
                       "Cari_taksitler WHERE HAREKET_TURU IN (1, 2) AND HAREKET_CINSI IN (%3, %4)")
            .arg(db::exactAmount(QStringLiteral("TUTAR")), db::exactAmount(QStringLiteral("TAKSIT_TUTAR")))
            .arg(kIslemGrubuCekMusteri)
            .arg(kIslemGrubuCekFirma);
    // Grouping happens before the join, so each card meets at most one row of sums and is not
    // repeated.
    return QStringLiteral("SELECT cari_ustblg.*, %1 FROM cari_ustblg LEFT JOIN (SELECT ACC, %2 FROM (%3) GROUP BY ACC) m "
                          "ON m.ACC = cari_ustblg.RCN %4")
        .arg(columns.join(QStringLiteral(", ")), sums.join(QStringLiteral(", ")), rows, accounts);
}

bool build(qint16 kind, Totals &totals, const QString &accounts)
{
    // Cleared first, so a false return leaves zero totals rather than those of an earlier build.
    totals = {};
    // The dataset reads the table about to be recreated, so it is closed beforehand.
    if (GlobalDataMod)
        GlobalDataMod->ds(kStep)->close();
    if (!schema::RecreateWorkTable(kStep, db::connection()))
        return false;
    {
        // The inner block ends the transaction before the totals are read.
        db::Transaction t(db::connection(), QStringLiteral("work"));
        if (!t.isActive() || !db::execute(fillStatement(kind, accounts), {}, kStep) || !t.commit())
            return false;
    }
    return readTotals(totals);
}

bool applyFilter(db::Dataset &list, int state, const QList<int> &groups, const QString &title)
{
    QStringList parts;
    if (state == 0 || state == 1)
        parts << QStringLiteral("(KART_DRM = %1)").arg(state);
    // Group 0 is skipped, so a list holding just 0 sets no group condition. Groups 3, 0 and 7 give
    // ((MGRP_ID = 3) OR (MGRP_ID = 7)); the outer brackets hold the ORs together among the ANDs.
    QStringList any;
    for (int g : groups)
        if (g != 0)
            any << QStringLiteral("(MGRP_ID = %1)").arg(g);
    if (!any.isEmpty())
        parts << QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    if (!title.isEmpty()) {
        // Quoted rather than bound, so that the report and the export run
        // the list's statement as it stands.
        parts << QLatin1Char('(')
                     + db::likeCondition(QStringLiteral("UNVANI"), SqlQuoted(db::likePattern(title, db::Match::Prefix)))
                     + QLatin1Char(')');
    }
    list.close();
    // With no conditions an empty text is set, which drops the filter of an earlier call.
    list.setWhere(parts.isEmpty() ? QString() : QStringLiteral("WHERE ") + parts.join(QStringLiteral(" AND ")));
    return list.open();
}

QList<sms_handoff::Row> smsRows(db::Dataset &list, int currency)
{
    // Currencies outside 1 to 3 are moved to the nearest end: 0 reads TL_BAKIYE, 9 reads
    // US_BAKIYE.
    return sms_handoff::rowsOf(
        list, {.amount = QLatin1String(kPrefix[qBound(1, currency, 3) - 1]) + QStringLiteral("_BAKIYE")});
}

void addBalanceListDataset(DataModule &m)
{
    db::Dataset *list = m.addDataset(kStep);
    list->setSqlLines({QStringLiteral("SELECT RCN, CARIKODU, UNVANI, GSM, TL_BORC, TL_ALACAK, TL_BAKIYE, EU_BORC, "
                                      "EU_ALACAK, EU_BAKIYE, US_BORC, US_ALACAK, US_BAKIYE, KART_DRM, MGRP_ID "
                                      "FROM work.CaribaLst"),
                       QStringLiteral("/*Where*/"), QStringLiteral("/*Order By*/")});
    list->setOrderBy(QStringLiteral("ORDER BY CARIKODU, RCN"));
    const char *captions[] = {"BORÇ", "ALACAK", "BAKİYE"};
    const char *symbols[] = {"TL", "€", "$"};
    for (int c = 0; c < 3; ++c) {
        int i = 0;
        // The counter i walks the captions in step with the sides, so both lists must keep one
        // order; EU_ALACAK becomes "€ ALACAK". Captions and symbols go through fromUtf8 because
        // they hold letters outside Latin-1.
        for (const char *side : {"BORC", "ALACAK", "BAKIYE"}) {
            const QString field = QLatin1String(kPrefix[c]) + QLatin1Char('_') + QLatin1String(side);
            list->setColumnFormat(field, {db::ColumnKind::Float, QStringLiteral("#,###0.00"), true});
            list->setCaption(field, QString::fromUtf8(symbols[c]) + QLatin1Char(' ') + QString::fromUtf8(captions[i++]));
        }
    }
    list->setCaption(QStringLiteral("CARIKODU"), QStringLiteral("Cari No"));
    list->setCaption(QStringLiteral("UNVANI"), QStringLiteral("Unvanı"));
    list->setCaption(QStringLiteral("GSM"), QStringLiteral("GSM"));
}

} // namespace balance_list
