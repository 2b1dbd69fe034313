// The stock picker's list; see stock_picker.h.
#include "stock/stock_picker.h"

#include "core/readers.h"
#include "core/sqlformat.h"
#include "core/sqlhelpers.h"
#include "platform/db/session.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"

namespace stock {

// Builds the pieces of the stock picker's SELECT as text and turns a chosen row into a TStokValue.
// pickerWhere joins the ticked-list part from tickedListsCondition with a condition for the search
// text, while pickerSelect and pickerOrder give the parts around it. The field list here also
// limits what pickerWhere puts into the SQL: a field outside it adds no condition. Its entries
// must therefore be column names, apart from BARKOD NO, which is turned into a stock code first.
const QStringList &pickerSearchFields()
{
    static const QStringList fields{QStringLiteral("STOK_KODU"), QStringLiteral("CINSI"),
                                    QStringLiteral("ACIKLAMA1"), QStringLiteral("ACIKLAMA2"),
                                    QStringLiteral("OZELKOD1"),  QStringLiteral("OZELKOD2"),
                                    QStringLiteral("BARKOD NO")};
    return fields;
}

QString pickerSelect()
{
    return QStringLiteral("SELECT REFID, STOK_KODU, CINSI, BIRIMI, GRUBU, ACIKLAMA1, ACIKLAMA2, AFIY1, SFIY1, "
                          "AFIY2, SFIY2, AFIY3, SFIY3,  AF_KDV_DAHIL, SF_KDV_DAHIL, KDV, ISKONTO, OZELKOD1, "
                          "OZELKOD2, BIRIMI2, BIRIMI2_CARPAN, BIRIMI2_BOLEN FROM AnaStokgirisi");
}

QString pickerOrder(const QString &column, bool descending)
{
    return QStringLiteral("Order By ") + column + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

QStringList codeTableNames(const QString &table)
{
    QStringList names;
    for (const ListEntry &e : ReadwwComboFromTable(table, QStringLiteral("GRUPADI"), false, {}, {},
                                                   db::turkishOrder(QStringLiteral("GRUPADI"))))
        names << e.text;
    return names;
}

QString tickedListsCondition(const QStringList &units, const QStringList &classes, const QStringList &groups)
{
    QStringList lists;
    // An empty list adds nothing, so leaving a list unticked does not restrict it. The outer
    // brackets are needed because AND binds tighter than OR: units KG and AD with one group must
    // read ((KG) or (AD)) and ((group)).
    auto addList = [&lists](const QStringList &items, auto term) {
        QStringList terms;
        for (const QString &item : items)
            terms << term(item);
        if (!terms.isEmpty())
            lists << QLatin1Char('(') + terms.join(QStringLiteral(" or ")) + QLatin1Char(')');
    };
    // Units must match exactly, while classes and groups match when the column contains the ticked
    // name.
    addList(units, [](const QString &i) -> QString { return QStringLiteral("(BIRIMI=") + SqlQuoted(i) + QLatin1Char(')'); });
    addList(classes, [](const QString &i) -> QString {
        return QLatin1Char('(') + db::likeCondition(QStringLiteral("SINIFI"), SqlQuoted(db::likePattern(i, db::Match::Contains)))
               + QLatin1Char(')');
    });
    addList(groups, [](const QString &i) -> QString {
        return QLatin1Char('(') + db::likeCondition(QStringLiteral("GRUBU"), SqlQuoted(db::likePattern(i, db::Match::Contains)))
               + QLatin1Char(')');
    });
    return lists.join(QStringLiteral(" and "));
}

QString pickerWhere(const PickerFilter &f)
{
    const QString listCondition = tickedListsCondition(f.units, f.classes, f.groups);

    QString textCondition;
    const QString text = f.text.trimmed();
    // A barcode is resolved to its stock code first and then compared for equality, so the
    // anywhere option has no effect on it. When no code comes back, no text condition is added.
    if (f.field == QLatin1String("BARKOD NO")) {
        const QString code = text.isEmpty() ? QString() : GetBar2StokNo(text);
        if (!code.isEmpty())
            textCondition = QStringLiteral("(STOK_KODU = ") + SqlQuoted(code) + QLatin1Char(')');
    } else if (!text.isEmpty() && pickerSearchFields().contains(f.field)) {
        const QString pattern = db::likePattern(text, f.anywhere ? db::Match::Contains : db::Match::Prefix);
        textCondition = QLatin1Char('(') + db::likeCondition(f.field, SqlQuoted(pattern)) + QLatin1Char(')');
    }
    if (!listCondition.isEmpty() && !textCondition.isEmpty())
        return QStringLiteral("Where ") + listCondition + QStringLiteral(" and ") + textCondition;
    // The case with both conditions has already returned, so one of the two is empty here and
    // joining them gives the other alone.
    if (!listCondition.isEmpty() || !textCondition.isEmpty())
        return QStringLiteral("Where ") + listCondition + textCondition;
    return QStringLiteral(" ");
}

// The names read here must stay among the columns pickerSelect lists. MIKTAR and DEPO_ID are not
// in the row; they come from the caller's choice.
TStokValue stokValueOfRow(const db::Dataset &list, int row, double quantity, qint32 warehouse)
{
    auto text = [&](const char *f) { return list.value(row, QLatin1String(f)).toString(); };
    auto amount = [&](const char *f) { return Money::fromVariant(list.value(row, QLatin1String(f))); };
    TStokValue v;
    v.STOK_KODU = text("STOK_KODU");
    v.CINSI = text("CINSI");
    v.BIRIMI = text("BIRIMI");
    v.AFIY1 = amount("AFIY1");
    v.SFIY1 = amount("SFIY1");
    v.AFIY2 = amount("AFIY2");
    v.SFIY2 = amount("SFIY2");
    v.AFIY3 = amount("AFIY3");
    v.SFIY3 = amount("SFIY3");
    v.KDV = amount("KDV");
    v.ISKONTO = amount("ISKONTO");
    v.AF_KDV_DAHIL = list.value(row, QStringLiteral("AF_KDV_DAHIL")).toBool();
    v.SF_KDV_DAHIL = list.value(row, QStringLiteral("SF_KDV_DAHIL")).toBool();
    v.REFID = list.value(row, QStringLiteral("REFID")).toInt();
    v.MIKTAR = quantity;
    v.DEPO_ID = warehouse;
    v.BIRIMI2 = text("BIRIMI2");
    v.BIRIMI2_CARPAN = amount("BIRIMI2_CARPAN");
    v.BIRIMI2_BOLEN = amount("BIRIMI2_BOLEN");
    return v;
}

} // namespace stock
