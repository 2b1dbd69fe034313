/*
 * Turns a list's criteria into a condition text with named parameters, and gives the select
 * statement that condition belongs to. The statement comes as three entries, the last two being
 * placeholders for the condition and the order. Both halves must agree on column names: the
 * due-delivery statement exposes xMRID and xTESDRM where the other two lists have RID.
 * tidyCriteria goes before formCondition, which trims some texts itself but takes number, series,
 * firm and contact as they are.
 */
#include "offers/form_lists.h"

#include "core/sqlformat.h"
#include "offers/defined_lists.h"
#include "offers/deliveries.h"
#include "platform/db/statement.h"

#include <QStringList>

namespace offers {

namespace {

// Read from MTeklif and MSparis alike, so a column added here must exist in both. The due-delivery
// condition sees just what its inner select passes on, so a header column used as a criterion must
// be listed here.
const QString kHeaderColumns = QStringLiteral(
    "CARIKODU, FIRMA, ILGILI, FDRUMU, KAYIT_TARIHI, BITIS_TARIHI, OPSIYON_GUN, LISTE, TARMIN_TARIHI, TOLERANS, "
    "NAKLIYE_BEDELI, VADE, FSERI");

QString upper(const QString &s)
{
    return TrUpperCase(s.trimmed());
}

// Collects conditions and their values side by side. A parameter is named after its column, so a
// column may be used once per condition: a second value under the same name would replace the
// first.
struct Builder {
    QStringList parts;
    QVariantMap params;
    void add(const QString &condition, const QString &name, const QVariant &value)
    {
        parts << QLatin1Char('(') + condition + QLatin1Char(')');
        params.insert(name, value);
    }
    void text(const QString &column, const QString &value)
    {
        if (!value.isEmpty())
            add(column + QStringLiteral(" = :") + column, column, value);
    }
    void matched(const QString &column, const QString &value, TextMatch match)
    {
        // Even a pattern that matches any text would drop rows whose column is null, so an empty
        // criterion adds no condition.
        if (value.isEmpty())
            return;
        if (match == TextMatch::Equals) {
            text(column, value);
            return;
        }
        const db::Match m = match == TextMatch::Prefix   ? db::Match::Prefix
                            : match == TextMatch::Suffix ? db::Match::Suffix
                                                         : db::Match::Contains;
        add(db::likeCondition(column, QLatin1Char(':') + column), column, db::likePattern(value, m));
    }
    void dates(const QString &column, const DateCriterion &d)
    {
        if (!d.used)
            return;
        // Both bounds are included; the suffixes _1 and _2 keep the two values of one column apart
        // in params.
        parts << QStringLiteral("(%1 >= :%1_1) AND (%1 <= :%1_2)").arg(column);
        params.insert(column + QStringLiteral("_1"), d.from.toString(Qt::ISODate));
        params.insert(column + QStringLiteral("_2"), d.to.toString(Qt::ISODate));
    }
};

} // namespace

void tidyCriteria(FormCriteria &c)
{
    c.number = upper(c.number);
    c.series = upper(c.series);
    c.firm = upper(c.firm);
    c.contact = upper(c.contact);
}

FormCondition formCondition(FormList list, const FormCriteria &c)
{
    FormCondition out;
    // Stays true when a field is blank, as no conversion then runs; a text such as "12A" sets it
    // to false and ends in a refusal. The refusals return before the builder starts, so text and
    // params are then empty.
    bool ok = true;
    const qint64 number = c.number.isEmpty() ? 0 : c.number.toLongLong(&ok);
    if (!ok) {
        out.refusal = QStringLiteral("\r\nGeçerli bir Teklif Numarası giriniz !");
        return out;
    }
    const QString days = c.optionDays.trimmed();
    const int optionDays = days.isEmpty() ? 0 : days.toInt(&ok);
    if (!ok) {
        out.refusal = QStringLiteral("\r\nGeçerli bir Opsiyon Gün giriniz !");
        return out;
    }
    std::optional<Money> listValue;
    if (!c.list.isEmpty()) {
        listValue = readListNumber(c.list);
        if (!listValue) {
            out.refusal = QStringLiteral("\r\nListe bölümü dünüştürülemedi !");
            return out;
        }
    }
    Builder b;
    // Bound for state 0 too, which asks for orders still to deliver; the due-delivery condition is
    // therefore never empty, while the other lists give an empty text when no criterion is set.
    if (list == FormList::DueDeliveries)
        b.add(QStringLiteral("xTESDRM = :xTESDRM"), QStringLiteral("xTESDRM"), c.deliveryState);
    if (c.status > 0)
        b.add(QStringLiteral("FDRUMU = :FDRUMU"), QStringLiteral("FDRUMU"), c.status);
    // Tests the text, not the converted number: a typed 0 searches for number 0 instead of being
    // taken as blank. The option days below work the same way.
    if (!c.number.isEmpty()) {
        const QString column = list == FormList::DueDeliveries ? QStringLiteral("xMRID") : QStringLiteral("RID");
        b.add(column + QStringLiteral(" = :") + column, column, number);
    }
    b.text(QStringLiteral("FSERI"), c.series);
    b.text(QStringLiteral("CARIKODU"), c.accountCode.trimmed());
    b.matched(QStringLiteral("FIRMA"), c.firm, c.match);
    b.matched(QStringLiteral("ILGILI"), c.contact, c.match);
    b.dates(QStringLiteral("KAYIT_TARIHI"), c.recorded);
    b.dates(QStringLiteral("BITIS_TARIHI"), c.ends);
    b.dates(QStringLiteral("TARMIN_TARIHI"), c.deadline);
    if (!days.isEmpty())
        b.add(QStringLiteral("OPSIYON_GUN = :OPSIYON_GUN"), QStringLiteral("OPSIYON_GUN"), optionDays);
    b.text(QStringLiteral("TOLERANS"), c.tolerance.trimmed());
    if (c.freight == 1 || c.freight == 2)
        b.add(QStringLiteral("NAKLIYE_BEDELI = :NAKLIYE_BEDELI"), QStringLiteral("NAKLIYE_BEDELI"), c.freight);
    b.text(QStringLiteral("VADE"), c.paymentTerm.trimmed());
    if (listValue)
        b.add(QStringLiteral("LISTE = :LISTE"), QStringLiteral("LISTE"), listValue->toDouble());
    // Status 1 with series A gives "(FDRUMU = :FDRUMU) and (FSERI = :FSERI)", with 1 and A in
    // params.
    out.text = b.parts.join(QStringLiteral(" and "));
    out.params = b.params;
    return out;
}

QStringList formListStatement(FormList list)
{
    switch (list) {
    case FormList::Offers:
        return {QStringLiteral("SELECT RID, ") + kHeaderColumns + QStringLiteral(" FROM MTeklif"),
                QStringLiteral("/*Where*/"), QStringLiteral("/*Order By*/")};
    case FormList::Orders:
        return {QStringLiteral("SELECT RID, ") + kHeaderColumns + QStringLiteral(" FROM MSparis"),
                QStringLiteral("/*Where*/"), QStringLiteral("/*Order By*/")};
    case FormList::DueDeliveries:
        // The comparison of ORDERED with DELIVERED yields 1 or 0 per line, and MIN takes the
        // lowest: lines giving 1, 1, 0 make the order 0, still to deliver. These are the values
        // deliveryState is compared with. The outer SELECT * turns the computed columns into plain
        // names that the condition and the order can use.
        break;
    }
    // One row per order that has lines: complete (1) when every line's rest
    // is exactly 0, summed in ten-thousandths; an over-delivered line is
    // still to deliver. An order without its header drops out in the join.
    return {QStringLiteral(
                "SELECT * FROM (SELECT s.xMRID, s.xTESDRM, CASE m.FDRUMU WHEN 1 THEN 'Beklemede' WHEN 2 THEN 'Bitti' "
                "WHEN 3 THEN 'İptal' END AS TMPFDRM, ")
                + kHeaderColumns
                + QStringLiteral(" FROM (SELECT q.MID AS xMRID, MIN(q.ORDERED = q.DELIVERED) AS xTESDRM FROM (")
                + lineQuantitiesStatement(QString())
                + QStringLiteral(") q GROUP BY q.MID) s JOIN MSparis m ON m.RID = s.xMRID)"),
            QStringLiteral("/*Where*/"), QStringLiteral("/*Order By*/")};
}

QString formListOrder(FormList list)
{
    return list == FormList::DueDeliveries ? QStringLiteral("ORDER BY xMRID") : QStringLiteral("ORDER BY RID");
}

} // namespace offers
