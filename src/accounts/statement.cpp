// One account's statement; see statement.h.
#include "accounts/statement.h"

#include "core/balances.h"
#include "core/data_modules.h"
#include "core/sqlhelpers.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"

namespace statement {

namespace {

// Builds and opens the movement list of one account with a running balance, and answers questions
// about its single movements. The list has two statements, one read from the start and one from
// the end, which must give the same balance for a row. The where functions make conditions that
// narrowed can extend and openList puts into the list. The other functions read the database
// directly, and most of them report a failed read apart from a real zero.
const QString kStep = QStringLiteral("SQL_CaHa");
const QString kOrder = QStringLiteral("ORDER BY Cari_hareketleri.KTARIHI, Cari_hareketleri.ID");

} // namespace

QString debitCreditColumns()
{
    // Only side 1 is a debit; every other side, 3 and 4 included, puts its amount in ALACAK. The
    // text ends without a comma, so a caller may add a column or go on with FROM.
    return QStringLiteral("  CASE Cari_hareketleri.HAREKET_TURU WHEN 1 THEN Cari_hareketleri.TUTAR ELSE 0 END AS BORC, "
                          "CASE Cari_hareketleri.HAREKET_TURU WHEN 1 THEN 0 ELSE Cari_hareketleri.TUTAR END AS ALACAK");
}

void addStatementDataset(DataModule &m)
{
    db::Dataset *list = m.ds(QStringLiteral("SQL_CaHa"));
    const QString from = QStringLiteral("FROM Cari_hareketleri LEFT JOIN Islem_gruplari ON (Cari_hareketleri.HAREKET_CINSI = "
                                        "Islem_gruplari.GRP_ID) LEFT JOIN pt ON (Cari_hareketleri.PTID = pt.PTID)");
    // The last line ends with a comma because both statements go on with debitCreditColumns.
    const QStringList columns = {
        QStringLiteral("SELECT Cari_hareketleri.ID, Cari_hareketleri.MRID, Cari_hareketleri.KTARIHI, "
                       "Cari_hareketleri.EVRAK_NO, Cari_hareketleri.VADE_TARIHI,"),
        QStringLiteral("  Cari_hareketleri.CIRO_EDEN, Islem_gruplari.GRUPADI, Cari_hareketleri.CEK_DURUMU, "
                       "Cari_hareketleri.ACIKLAMA, Cari_hareketleri.BANKA,"),
        QStringLiteral("  Cari_hareketleri.SUBE, Cari_hareketleri.HESAP_NO, Cari_hareketleri.HESAP_SAHIBI, "
                       "Cari_hareketleri.MIKTAR, Cari_hareketleri.VDL_ID,"),
        QStringLiteral("  Cari_hareketleri.BIRIM, Cari_hareketleri.BIRIM_FIYAT, Cari_hareketleri.TUTAR, "
                       "Cari_hareketleri.OZEL_KOD_1, Cari_hareketleri.OZEL_KOD_2, Cari_hareketleri.NOTLAR,"),
        QStringLiteral("  Cari_hareketleri.CAHAID, Cari_hareketleri.HAREKET_GRUP, Cari_hareketleri.KASA_ID, "
                       "Cari_hareketleri.HAREKET_TURU, Cari_hareketleri.PTID, pt.PTVAL,"),
        QStringLiteral("  Cari_hareketleri.FATURA_ID, Cari_hareketleri.TAKS_OD_ID,"),
    };
    // Gives a movement's amount with its sign: forward a debit adds and the rest subtract,
    // backward the signs are turned. Take debit 100, credit 30, debit 50. Forward the balances are
    // 100, 70, 120. Backward the last row has no row before it in the window, so COALESCE gives
    // the whole sum 120; the next is 120 - 50 = 70, the first 70 + 30 = 100.
    const auto amount = [](const char *debit, const char *credit) {
        return QStringLiteral("CASE Cari_hareketleri.HAREKET_TURU WHEN 1 THEN %1 ELSE %2 END * ")
                   .arg(QLatin1String(debit), QLatin1String(credit))
               + db::exactAmount(QStringLiteral("Cari_hareketleri.TUTAR"));
    };
    // The running balance in whole ten-thousandths, summed in the list's
    // order as the account's index (MRID, KTARIHI) gives the rows: the
    // first page is read without the rest.
    list->setSqlLines(columns + QStringList{
        debitCreditColumns() + QStringLiteral(", %1 OVER (ORDER BY Cari_hareketleri.KTARIHI, Cari_hareketleri.ID "
                                              "ROWS UNBOUNDED PRECEDING) AS BAKIYE1")
                                   .arg(db::wholeSum(amount("1", "-1"))),
        from,
        QStringLiteral("/*Where*/"),
        QStringLiteral("/*Order By*/"),
    });
    // Read from the end, a row's balance is the list's whole sum, taken
    // with its count, less the rows after it: the same whole
    // ten-thousandths, so the same figure, and the last screen of a long
    // account costs what its first does.
    list->setReversedSqlLines(columns + QStringList{
        debitCreditColumns() + QStringLiteral(", COALESCE(%1 OVER (ORDER BY Cari_hareketleri.KTARIHI DESC, "
                                              "Cari_hareketleri.ID DESC ROWS BETWEEN UNBOUNDED PRECEDING AND "
                                              "1 PRECEDING), :WHOLE_SUM) AS BAKIYE1")
                                   .arg(db::wholeSumFrom(QStringLiteral(":WHOLE_SUM"), amount("-1", "1"))),
        from,
        QStringLiteral("/*Where*/"),
        QStringLiteral("/*Order By*/"),
    });
    // This sum must keep the signs of the forward balance, debit less everything else, or the two
    // reading directions would show different figures for one row.
    list->setWholeSum(db::exactAmount(QStringLiteral("(BORC - ALACAK)")));
    // The windows above sort by the same two columns. ID settles the order within a day; in
    // another order the balances would no longer follow from row to row.
    list->setOrderBy(kOrder);
    list->setRowKey(QStringLiteral("Cari_hareketleri.ID"));
    // BAKIYE1 is the one column selected in whole ten-thousandths (1250000 for 125) and the one
    // given true here; BORC and ALACAK come as plain amounts.
    for (const char *f : {"BORC", "ALACAK", "BAKIYE1"})
        list->setColumnFormat(QLatin1String(f), {db::ColumnKind::Float, QStringLiteral("#,###0.00"),
                                                 QLatin1String(f) == QLatin1String("BAKIYE1")});
}

QString accountWhere(qint32 account)
{
    // The shortest condition the list is opened with; the currency and group forms extend it, so
    // it must keep its leading "Where".
    return QStringLiteral("Where (Cari_hareketleri.MRID = %1)").arg(account);
}

QString currencyWhere(qint32 account, int currency)
{
    return accountWhere(account) + QStringLiteral(" AND (Cari_hareketleri.PTID = %1)").arg(currency);
}

QString groupWhere(qint32 account, qint64 group)
{
    return accountWhere(account) + QStringLiteral(" AND (Cari_hareketleri.HAREKET_GRUP = %1)").arg(group);
}

QString narrowed(const QString &where, const QString &condition)
{
    // where must already hold a condition. The new one is added without brackets, so a condition
    // containing OR has to bring its own.
    return where + QStringLiteral(" and ") + condition;
}

bool openList(db::Dataset &list, const QString &where)
{
    // Setting the order again undoes any other sorting, which the running balance and
    // firstCounterEntryRow both depend on.
    list.close();
    list.setWhere(where);
    list.setOrderBy(kOrder);
    return list.open();
}

std::optional<Totals> totals(qint32 account, int currency)
{
    // The call fills the four figures in place; when it fails they are dropped together, so no
    // half-filled totals reach the caller.
    Totals t;
    if (!GetCariBakiyeDetay(account, qint16(currency), t.borc, t.alacak, t.bakiye, t.risk))
        return std::nullopt;
    return t;
}

QString balanceInfo(const Money &borc, const Money &alacak)
{
    // No side gives an empty text, so that an undecided balance is not shown as closed. A negative
    // side reads as creditor, a positive one as debtor, and only zero as closed.
    const std::optional<int> side = exact::sideOf(borc, alacak);
    if (!side)
        return {};
    return *side < 0   ? QStringLiteral("Cari Hesap Alacaklı")
           : *side > 0 ? QStringLiteral("Cari Hesap Borçlu")
                       : QStringLiteral("Cari Hesap Kapalı");
}

std::optional<Reversal> reversal(qint64 movementId)
{
    const QString amount = db::exactAmount(QStringLiteral("TUTAR"));
    // One statement reads the movement and the entries that point back to it through CAHAID, so
    // count and sum belong to the same state of the table. The alias m lets the inner selects
    // reach the outer row's ID.
    db::Select row(QStringLiteral("SELECT HAREKET_TURU, %1 AS TUTAR, "
                                  "(SELECT COUNT(ID) FROM cari_hareketleri WHERE CAHAID = m.ID) AS KARSI_SAYI, "
                                  "(SELECT %2 FROM cari_hareketleri "
                                  "WHERE CAHAID = m.ID) AS KARSI_TUTAR FROM cari_hareketleri m WHERE m.ID = ?")
                       .arg(amount, db::wholeSum(amount)),
                   {movementId}, kStep);
    // A failed read and an unknown id both end here with nothing.
    if (!row || !row.next())
        return std::nullopt;
    Reversal r;
    r.side = row.value(QStringLiteral("HAREKET_TURU")).toInt();
    r.amount = Money::fromRaw(row.value(QStringLiteral("TUTAR")).toLongLong());
    r.count = row.value(QStringLiteral("KARSI_SAYI")).toLongLong();
    // Without counter entries the sum may be NULL, which reads as 0 beside a count of 0.
    r.sum = Money::fromRaw(row.value(QStringLiteral("KARSI_TUTAR")).toLongLong());
    return r;
}

int firstCounterEntryRow(const db::Dataset &list, qint64 movementId)
{
    // Rows before it in the list's order, counted by the engine over the
    // list's own statement.
    const std::optional<QVariant> position = db::value(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM (%1) l WHERE l.KTARIHI < c.KTARIHI "
                       "OR (l.KTARIHI = c.KTARIHI AND l.ID < c.ID)) FROM (%1) c WHERE c.CAHAID = ? "
                       "ORDER BY c.KTARIHI, c.ID LIMIT 1")
            .arg(list.statement()),
        {movementId}, kStep);
    // The number of rows before the entry is its row index counted from 0: with four earlier rows
    // it is row 4. The comparison repeats the list's date and ID order, so the index fits only a
    // list in that order. A failed read and no counter entry in the list both give -1.
    return position && position->isValid() ? position->toInt() : -1;
}

int cardsWithId(qint32 account)
{
    const std::optional<qint64> n =
        db::count(QStringLiteral("SELECT COUNT(*) FROM cari_ustblg WHERE RCN = ?"), {account}, QStringLiteral("SQLFILTER"));
    // A failed count becomes -1, so 0 really means that no card has this number.
    return n ? int(*n) : -1;
}

int invoiceHeaders(qint64 invoiceId)
{
    const std::optional<qint64> n = db::count(QStringLiteral("SELECT COUNT(*) FROM cari_hareketleri_araci WHERE CHID = ?"),
                                              {invoiceId}, QStringLiteral("SQLFILTER"));
    // As with the cards, -1 is a failed count and 0 means no header.
    return n ? int(*n) : -1;
}

Closable closable(qint64 movementId)
{
    // -1 stands for a side that could not be read, so it is tested before the real sides.
    const int side = GetFieldValueI(QStringLiteral("cari_hareketleri"), QStringLiteral("ID"), QString(),
                                    int(movementId), QStringLiteral("HAREKET_TURU"));
    if (side == -1)
        return Closable::Unreadable;
    // Sides 3 and 4 are decided here, without looking at KASA_ID.
    if (side == 3 || side == 4)
        return Closable::Yes;
    const int cash = GetFieldValueI(QStringLiteral("cari_hareketleri"), QStringLiteral("ID"), QString(),
                                    int(movementId), QStringLiteral("KASA_ID"));
    // Only a KASA_ID of 0 allows closing. Any other value refuses it, including -1 from a second
    // read that failed.
    return cash == 0 ? Closable::Yes : Closable::No;
}

} // namespace statement
