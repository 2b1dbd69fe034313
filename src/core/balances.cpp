// Account balances and stock quantities from the movement tables.
#include "core/balances.h"

#include "core/sqlformat.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Runs sql and reads one row; false after the error window on failure.
bool sumRow(const QString &sql, const QString &step, QVariantList &values, int columns)
{
    QSqlQuery q(db::connection());
    if (!db::run(q, sql, step))
        return false;
    values.clear();
    const bool has = q.next();
    // A missing row or a short result is padded with null values, so callers may index `values` up
    // to `columns` without a test; a null then converts to 0. SUM over no rows also arrives here,
    // as one row holding NULL.
    for (int i = 0; i < columns; ++i)
        values << (has ? q.value(i) : QVariant());
    return true;
}

const QString kBalance = QStringLiteral("Bakiye");
const QString kStock = QStringLiteral("Stok Toplamı");

// The column is read as a whole number in Money's raw scale, so sql must select a db::exactSum,
// not a plain SUM. `out` is set even when the total turns out not to be a figure; the result must
// be tested before it is used.
bool sumMoney(const QString &sql, const QString &step, Money &out, const QString &caption = kBalance)
{
    QVariantList v;
    if (!sumRow(sql, step, v, 1))
        return false;
    out = Money::fromRaw(v[0].toLongLong());
    return sumIsFigure(out, caption);
}

// The text ends inside its WHERE clause, so a caller can narrow it by appending " AND ...", as
// GetCariDonemToplam does with its dates.
QString movementSum(qint32 cari, qint32 pt, int side)
{
    return QStringLiteral("SELECT %1 AS TOPLAM FROM cari_hareketleri WHERE (MRID = %2) AND "
                          "(HAREKET_TURU = %3) AND (PTID = %4)")
        .arg(db::exactSum(QStringLiteral("TUTAR")), SqlInt(cari), SqlInt(side), SqlInt(pt));
}

// Here `extra` lands in the middle of the condition, so it must begin with " AND" or be empty.
QString chequeItemSum(qint32 cari, qint32 pt, int side, const QString &extra = {})
{
    return QStringLiteral("SELECT %1 AS TOPLAM_TUTAR FROM Cari_taksitler WHERE (CRID = %2) AND "
                          "(PTID = %3) AND (HAREKET_TURU = %4)%5 AND (HAREKET_CINSI IN (%6, %7))")
        .arg(db::exactSum(QStringLiteral("TAKSIT_TUTAR")), SqlInt(cari), SqlInt(pt), SqlInt(side), extra,
             SqlInt(kIslemGrubuCekMusteri), SqlInt(kIslemGrubuCekFirma));
}

// The m totals come from cari_hareketleri and the v totals from Cari_taksitler; the digit is the
// HAREKET_TURU summed.
struct CariSums {
    Money m1, m2, v1, v2;
};

bool cariSums(qint32 cari, qint16 pt, const QString &step, CariSums &s)
{
    // The chain stops at the first failure, so the user sees one message, not four, and the
    // remaining totals stay unread.
    return sumMoney(movementSum(cari, pt, 1), step, s.m1) && sumMoney(movementSum(cari, pt, 2), step, s.m2)
        && sumMoney(chequeItemSum(cari, pt, 1), step, s.v1)
        && sumMoney(chequeItemSum(cari, pt, 2), step, s.v2);
}

// The condition of the stock sums, in the order the windows rely on.
QString stockCondition(qint32 stok, qint32 depo, qint32 pt, bool alwaysCurrency, const QString &filter)
{
    QString c;
    // With depo 3, pt 0, alwaysCurrency false and no filter, stok 7 gives "(DEPO_ID = 3) AND (
    // STOK_REFID = 7) ". A depo of 0 or less means every depot.
    if (depo > 0)
        c += QStringLiteral("(DEPO_ID = %1) AND ").arg(SqlInt(depo));
    // With alwaysCurrency a pt of 0 is still compared, and matches only rows whose PTID is 0.
    if (alwaysCurrency || pt > 0)
        c += QStringLiteral("(PTID = %1) AND ").arg(SqlInt(pt));
    // The filter goes in as it stands, without added parentheses: one containing OR has to bring
    // its own, or it would escape the depot and stock conditions.
    if (!filter.isEmpty())
        c += filter + QStringLiteral(" AND ");
    c += QStringLiteral("( STOK_REFID = %1) ").arg(SqlInt(stok));
    return c;
}

Money average(Money amount, Money quantity)
{
    return exact::divide(amount, quantity).value_or(Money::outOfRange());
}

} // namespace

bool sumIsFigure(Money sum, const QString &caption)
{
    if (sum.isFigure())
        return true;
    db::sayWarning(QStringLiteral("\r\nTutar çok büyük: ") + caption);
    return false;
}

// Totals m1 100, m2 30, v1 50 and v2 20 give 70 + 30 = 100. An account without movements has a
// balance of 0; nullopt means a failed query or a total too large, already reported to the user.
std::optional<Money> GetCariBakiye(qint32 CariID, qint16 PTID)
{
    CariSums s;
    if (!cariSums(CariID, PTID, QStringLiteral("GetCariBakiye"), s))
        return std::nullopt;
    const Money balance = (s.m1 - s.m2) + (s.v1 - s.v2);
    return sumIsFigure(balance, kBalance) ? std::optional(balance) : std::nullopt;
}

// With m1 100, m2 30, v1 50 and v2 20 the results are 150, 50, 100 and 30. A failed query leaves
// the outputs as they were, while an oversized total is reported after they are set.
bool GetCariBakiyeDetay(qint32 CariID, qint16 PTID, Money &Tur1Toplam, Money &Tur2Toplam,
                        Money &Bakiye, Money &VadeliFark)
{
    CariSums s;
    if (!cariSums(CariID, PTID, QStringLiteral("GetCariBakiyeDetay"), s))
        return false;
    Tur1Toplam = s.m1 + s.v1;
    Tur2Toplam = s.m2 + s.v2;
    Bakiye = (s.m1 - s.m2) + (s.v1 - s.v2);
    VadeliFark = s.v1 - s.v2;
    return sumIsFigure(Tur1Toplam, kBalance) && sumIsFigure(Tur2Toplam, kBalance) && sumIsFigure(Bakiye, kBalance)
           && sumIsFigure(VadeliFark, kBalance);
}

bool GetCariDonemToplam(qint32 CariID, qint32 PTID, Money &T1, const QDate &Bas, const QDate &Son,
                        Money &T2, Money &Net)
{
    // Cleared first, so a failed query leaves zeros, not an earlier call's figures. The sums go
    // through locals for the same reason: no half result gets out.
    T1 = T2 = Net = Money();
    const QString step = QStringLiteral("GetCariDonemToplam");
    // BETWEEN includes both days; a Bas later than Son matches nothing and gives zeros.
    const QString period = QStringLiteral(" AND (KTARIHI BETWEEN %1 AND %2)").arg(SqlDate(Bas), SqlDate(Son));
    Money debit, credit;
    if (!sumMoney(movementSum(CariID, PTID, 1) + period, step, debit)
        || !sumMoney(movementSum(CariID, PTID, 2) + period, step, credit))
        return false;
    T1 = debit;
    T2 = credit;
    Net = T1 - T2;
    return sumIsFigure(Net, kBalance);
}

// The counterpart of GetCariDonemToplam over Cari_taksitler, selecting by TAKSIT_TARIH; the period
// goes in through chequeItemSum's `extra`.
bool GetCariTaksitToplam(qint32 CariID, qint16 PTID, Money &T1, const QDate &Bas, const QDate &Son,
                         Money &T2, Money &Net)
{
    T1 = T2 = Net = Money();
    const QString step = QStringLiteral("GetCariTaksitToplam");
    const QString period =
        QStringLiteral(" AND (TAKSIT_TARIH BETWEEN %1 AND %2)").arg(SqlDate(Bas), SqlDate(Son));
    Money debit, credit;
    if (!sumMoney(chequeItemSum(CariID, PTID, 1, period), step, debit)
        || !sumMoney(chequeItemSum(CariID, PTID, 2, period), step, credit))
        return false;
    T1 = debit;
    T2 = credit;
    Net = T1 - T2;
    return sumIsFigure(Net, kBalance);
}

// Summed in floating point over all depots and PTIDs, unlike the exact sums of GetStokGirisCikis.
// A stock without movements gives 0, not nullopt.
std::optional<double> GetStokMiktar(qint32 RefID)
{
    QVariantList v;
    if (!sumRow(QStringLiteral("SELECT SUM(GIREN) AS GIREN_MIK, SUM(CIKAN) AS CIKAN_MIK "
                               "FROM stokhareketi WHERE STOK_REFID = %1").arg(SqlInt(RefID)),
                QStringLiteral("GetStokMiktar"), v, 2))
        return std::nullopt;
    return v[0].toDouble() - v[1].toDouble();
}

std::optional<double> GetStokMiktarKritik(qint32 RefID, double &Kritik)
{
    const std::optional<double> miktar = GetStokMiktar(RefID);
    if (!miktar)
        return std::nullopt;
    QVariantList v;
    // A failed query or a missing card gives a limit of 0 and the quantity is still returned.
    // Kritik is left untouched when the quantity itself could not be read.
    Kritik = sumRow(QStringLiteral("SELECT  KRITIK FROM anastokgirisi WHERE REFID = %1").arg(SqlInt(RefID)),
                    QStringLiteral("GetFieldValueR"), v, 1)
                 ? v[0].toDouble()
                 : 0.0;
    return miktar;
}

bool GetStokGirisCikis(Money &Giren, Money &Cikan, Money &Kalan, qint32 StokRefID, qint32 DepoID,
                       qint32 PTID, const QString &Filter)
{
    const QString step = QStringLiteral("GetStokGirisCikis");
    const QString c = stockCondition(StokRefID, DepoID, PTID, false, Filter);
    Money in, out;
    // The text of `c` is inserted in the same pass as the sum, so a percent sign in Filter, as in
    // a LIKE pattern, is not taken for a placeholder.
    if (!sumMoney(QStringLiteral("Select %1 AS GC From stokhareketi Where %2 AND ( GIREN <> 0 )")
                      .arg(db::exactSum(QStringLiteral("GIREN")), c), step, in, kStock)
        || !sumMoney(QStringLiteral("Select %1 AS GC From stokhareketi Where %2 AND ( CIKAN <> 0 )")
                         .arg(db::exactSum(QStringLiteral("CIKAN")), c), step, out, kStock))
        return false;
    Giren = in;
    Cikan = out;
    Kalan = in - out;
    // sumMoney has already checked both totals; only the difference remains.
    return sumIsFigure(Kalan, kStock);
}

bool GetStokGirisCikisTutar(Money &GirenMik, Money &CikanMik, Money &Kalan, Money &GirenTutar,
                            Money &CikanTutar, Money &GirenOrt, Money &CikanOrt, qint32 StokRefID,
                            qint32 DepoID, qint32 PTID, const QString &Filter)
{
    const QString step = QStringLiteral("GetStokGirisCikisTutar");
    // PTID is always part of the condition here, because amounts under different PTIDs must not be
    // added together.
    const QString c = stockCondition(StokRefID, DepoID, PTID, true, Filter);
    const QString amount = db::exactSum(QStringLiteral("TUTAR"));
    QVariantList in, out;
    // Quantity and amount come from one query, so each average divides sums over the same rows.
    // For example, 10 in for 250 averages 25, 4 out for 120 averages 30, and 6 remain.
    if (!sumRow(QStringLiteral("Select %1 AS GC, %2 AS TUTAR From stokhareketi Where %3 AND ( GIREN <> 0 )")
                    .arg(db::exactSum(QStringLiteral("GIREN")), amount, c), step, in, 2)
        || !sumRow(QStringLiteral("Select %1 AS GC, %2 AS TUTAR From stokhareketi Where %3 AND ( CIKAN <> 0 )")
                       .arg(db::exactSum(QStringLiteral("CIKAN")), amount, c), step, out, 2))
        return false;
    GirenMik = Money::fromRaw(in[0].toLongLong());
    GirenTutar = Money::fromRaw(in[1].toLongLong());
    CikanMik = Money::fromRaw(out[0].toLongLong());
    CikanTutar = Money::fromRaw(out[1].toLongLong());
    // The amount over the quantity; no quantity gives no average.
    GirenOrt = average(GirenTutar, GirenMik);
    CikanOrt = average(CikanTutar, CikanMik);
    Kalan = GirenMik - CikanMik;
    // sumRow does not check ranges, so each total is checked here, after all outputs are set. The
    // averages are left out: with no quantity they are Money::outOfRange(), which is a valid
    // answer that the caller must expect.
    return sumIsFigure(GirenMik, kStock) && sumIsFigure(GirenTutar, kStock) && sumIsFigure(CikanMik, kStock)
           && sumIsFigure(CikanTutar, kStock) && sumIsFigure(Kalan, kStock);
}
