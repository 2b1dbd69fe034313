// The recorded movements' statements and rules; see recorded_movements.h.
#include "accounts/recorded_movements.h"

#include "core/data_modules.h"
#include "core/sqlformat.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"

#include <QStringList>

namespace recorded_movements {

namespace {

const QString kStep = QStringLiteral("SQL_CHTTAL");

// The operation group and the currency are left-joined: a movement whose
// group or currency row is gone is still listed and still summed, so the
// footer sums exactly the rows on show.
const QStringList kJoins = {
    QStringLiteral("FROM Cari_hareketleri "),
    QStringLiteral("   LEFT JOIN Islem_gruplari"),
    QStringLiteral("   ON  (Cari_hareketleri.HAREKET_CINSI = Islem_gruplari.GRP_ID)  "),
    QStringLiteral("   INNER JOIN Cari_ustblg ON  (Cari_hareketleri.MRID = Cari_ustblg.RCN)  "),
    QStringLiteral("   LEFT JOIN pt ON  (Cari_hareketleri.PTID = pt.PTID) "),
};

} // namespace

// Installs the list's statement without opening it. The account is inner-joined, so a movement
// whose account row is gone is left out, here and in totals() alike, because both use kJoins.
void addRecordedMovementsDatasets(DataModule &m)
{
    QStringList lines = {
        QStringLiteral("SELECT Cari_ustblg.RCN, Cari_ustblg.CARIKODU, Cari_ustblg.UNVANI, Cari_ustblg.KART_DRM, "
                       "Cari_ustblg.MGRP_ID,"),
        QStringLiteral("  Cari_hareketleri.ID, Cari_hareketleri.KTARIHI, Cari_hareketleri.EVRAK_NO, "
                       "Cari_hareketleri.FATURA_ID, Cari_hareketleri.VDL_ID, Cari_hareketleri.VADE_TARIHI, "
                       "Cari_hareketleri.CIRO_EDEN,"),
        QStringLiteral("  Islem_gruplari.GRUPADI, Cari_hareketleri.CEK_DURUMU, Cari_hareketleri.ACIKLAMA, "
                       "Cari_hareketleri.BANKA, Cari_hareketleri.SUBE, Cari_hareketleri.HESAP_NO,"),
        QStringLiteral("  Cari_hareketleri.HESAP_SAHIBI, Cari_hareketleri.MIKTAR, Cari_hareketleri.BIRIM, "
                       "Cari_hareketleri.BIRIM_FIYAT, Cari_hareketleri.TUTAR, Cari_hareketleri.OZEL_KOD_1,"),
        QStringLiteral("  Cari_hareketleri.TAKS_OD_ID, Cari_hareketleri.OZEL_KOD_2, Cari_hareketleri.NOTLAR, "
                       "Cari_hareketleri.CAHAID, Cari_hareketleri.KASA_ID, Cari_hareketleri.HAREKET_TURU,"),
        QStringLiteral("  Cari_hareketleri.HAREKET_CINSI, Cari_hareketleri.HAREKET_GRUP, pt.PTVAL, "
                       "Cari_hareketleri.PTID"),
    };
    // The two markers are SQL comments, so the statement is valid before any filter or order is
    // set. Each has a line of its own, to be replaced by the results of whereLine() and orderBy().
    lines << kJoins << QStringLiteral("/*Where*/") << QStringLiteral("/*Order By*/") << QString();
    m.ds(QStringLiteral("SQL_CCH"))->setSqlLines(lines);
}

// Builds the whole condition line from the filters that are set. With only cardState 1 and group 3
// it gives "Where (Cari_ustblg.KART_DRM = 1) and (Cari_ustblg.MGRP_ID = 3)"; with none it gives
// back the marker, which totals() recognises.
QString whereLine(const Filters &f)
{
    QString first;
    // Both ends of the range are included.
    if (f.byDate)
        first += QStringLiteral("((Cari_hareketleri.KTARIHI >= %1) and (Cari_hareketleri.KTARIHI <= %2)) and ")
                     .arg(SqlDate(f.from), SqlDate(f.to));
    // 2 means no test on the card's state; any other value is compared with the column as it is.
    if (f.cardState != 2)
        first += QStringLiteral("(Cari_ustblg.KART_DRM = %1) and ").arg(f.cardState);
    if (f.group > 0)
        first += QStringLiteral("(Cari_ustblg.MGRP_ID = %1) and ").arg(f.group);
    if (f.operationGroup > 0)
        first += QStringLiteral("(cari_hareketleri.HAREKET_CINSI = %1) and ").arg(f.operationGroup);
    // Each part above ends in " and ", five characters, so the last one is cut off here. A new
    // part must end the same way.
    first.chop(first.isEmpty() ? 0 : 5);
    QStringList terms;
    // The field and template conditions are inserted as given and must arrive bracketed: "and"
    // binds tighter than "or", so a bare "x or y" would let rows past the other filters.
    for (const QString &t : {first, f.field, f.templ})
        if (!t.isEmpty())
            terms << t;
    const QString where = terms.join(QStringLiteral(" and ")).trimmed();
    return where.isEmpty() ? QStringLiteral("/*Where*/") : QStringLiteral("Where ") + where;
}

// Maps a listed field to its qualified column; an unknown one gives an empty string, so no
// unlisted text reaches the SQL. The match is case-sensitive.
QString orderBy(const QString &field, bool ascending)
{
    static const QStringList listed = {
        QStringLiteral("KTARIHI"),     QStringLiteral("ACIKLAMA"),     QStringLiteral("VADE_TARIHI"),
        QStringLiteral("EVRAK_NO"),    QStringLiteral("BANKA"),        QStringLiteral("SUBE"),
        QStringLiteral("HESAP_NO"),    QStringLiteral("HESAP_SAHIBI"), QStringLiteral("CIRO_EDEN"),
        QStringLiteral("MIKTAR"),      QStringLiteral("BIRIM"),        QStringLiteral("BIRIM_FIYAT"),
        QStringLiteral("OZEL_KOD_1"),  QStringLiteral("OZEL_KOD_2"),   QStringLiteral("NOTLAR"),
        QStringLiteral("CEK_DURUMU")};
    QString column;
    // Debit and credit are one stored amount told apart by HAREKET_TURU, so ordering by either
    // separates the sides and does not sort by amount. "BORC" descending gives "Order By
    // Cari_hareketleri.HAREKET_TURU DESC".
    if (field == QLatin1String("BORC") || field == QLatin1String("ALACAK"))
        column = QStringLiteral("Cari_hareketleri.HAREKET_TURU");
    else if (field == QLatin1String("PTVAL"))
        column = QStringLiteral("Cari_hareketleri.PTID");
    else if (field == QLatin1String("GRUPADI"))
        column = QStringLiteral("islem_gruplari.GRUPADI");
    else if (field == QLatin1String("CARIKODU") || field == QLatin1String("UNVANI"))
        column = QStringLiteral("Cari_ustblg.") + field;
    else if (listed.contains(field))
        column = QStringLiteral("Cari_hareketleri.") + field;
    else
        return {};
    return QStringLiteral("Order By ") + column + (ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
}

// Sums both sides for one currency in a single query, as amounts in different currencies cannot be
// added. nullopt means the query failed; a filter that matches nothing gives zero totals.
std::optional<Totals> totals(const QString &where, int ptid)
{
    // The same joins as the list, so a filter may name any listed column.
    const QString from = kJoins.join(QLatin1Char(' '));
    // where must be a result of whereLine(). The marker becomes a plain "Where " and a real
    // condition gets " and ", so in both cases the currency test can follow directly.
    const QString cond = where == QLatin1String("/*Where*/") ? QStringLiteral("Where ") : where + QStringLiteral(" and ");
    const QString amount = db::exactAmount(QStringLiteral("Cari_hareketleri.TUTAR"));
    // %1 stays open for the side, filled with 1 for debit and 2 for credit below. The CASE has no
    // ELSE, so rows of the other side yield NULL, which a sum ignores.
    const QString side = QStringLiteral("CASE WHEN Cari_hareketleri.HAREKET_TURU = %1 THEN ") + amount
                         + QStringLiteral(" END");
    db::Select sums(QStringLiteral("SELECT %1 AS BORC, %2 AS ALACAK ")
                            .arg(db::wholeSum(side.arg(1)), db::wholeSum(side.arg(2)))
                        + from + cond + QStringLiteral("(Cari_hareketleri.PTID = ?)"),
                    {ptid}, kStep);
    if (!sums)
        return std::nullopt;
    Totals t;
    if (sums.next()) {
        // The sums arrive as whole numbers in Money's raw units and are read as integers, so no
        // floating-point rounding enters the totals. A NULL reads as 0.
        t.borc = Money::fromRaw(sums.value(QStringLiteral("BORC")).toLongLong());
        t.alacak = Money::fromRaw(sums.value(QStringLiteral("ALACAK")).toLongLong());
    }
    return t;
}

namespace {
// The table name goes into the statement as text, because a name cannot be bound, so pass only
// fixed names as the two callers below do. Both tables must have GRUPADI and GRP_ID.
QList<Group> groups(const QString &table)
{
    QList<Group> out;
    db::Select rows(QStringLiteral("SELECT GRUPADI, GRP_ID FROM %1 ORDER BY GRUPADI").arg(table), {}, kStep);
    while (rows.next())
        out.append({rows.value(QStringLiteral("GRUPADI")).toString(), rows.value(QStringLiteral("GRP_ID")).toInt()});
    return out;
}
} // namespace

QList<Group> operationGroups()
{
    return groups(QStringLiteral("islem_gruplari"));
}

QList<Group> accountGroups()
{
    return groups(QStringLiteral("cari_gruplari"));
}

} // namespace recorded_movements
