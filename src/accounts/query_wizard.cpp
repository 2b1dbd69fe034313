// The query wizard's conditions; see query_wizard.h.
#include "accounts/query_wizard.h"

#include "core/sqlformat.h"
#include "platform/datetime.h"
#include "platform/db/statement.h"

#include <QLocale>
#include <QStringList>

namespace query_wizard {

namespace {

// The two columns that store a code while the user picks a name. The comparison is case-sensitive
// and expects the qualified name without its kind digit; build() uses it to decide whether a
// chosen item's code counts.
bool isCodeColumn(const QString &column)
{
    return column == QLatin1String("cari_hareketleri.HAREKET_CINSI")
           || column == QLatin1String("cari_hareketleri.HAREKET_TURU");
}

// Indexed by Criterion::op, so the order must match the values given out by operators(). Entries 2
// to 4 are blank because the Like operators are offered for text only, which criterion() handles
// before it reaches this table.
const char *const kOps[] = {" = ", " <> ", "", "", "", " > ", " < ", " >= ", " <= "};

// One criterion written on the column name given; a code column's value
// is its code, or, for the text read, the chosen item's name. Empty for none.
QString criterion(QChar kind, const QString &column, const Criterion &c, bool readable, QString *error,
                  const QString &which)
{
    // No operator is not an error: the empty result tells join() in build() to leave this side
    // out.
    if (c.op < 0)
        return {};
    const QString value = c.text.trimmed();
    if (kind == QLatin1Char('0')) {
        // The operator decides where the wildcard goes: "Ah" becomes Ah% for 2, %Ah for 3 and %Ah%
        // for 4. For 0 and 1 the value is compared as typed, apart from the trimming.
        const QString shown = c.op == 2 ? value + QLatin1Char('%')
                              : c.op == 3 ? QLatin1Char('%') + value
                              : c.op == 4 ? QLatin1Char('%') + value + QLatin1Char('%')
                                          : value;
        const QString op = c.op == 0 ? QStringLiteral(" = ") : c.op == 1 ? QStringLiteral(" <> ") : QStringLiteral(" Like ");
        return column + op + SqlQuoted(shown);
    }
    QString literal;
    if (kind == QLatin1Char('1')) {
        // A chosen item skips the number parsing, as its text is a name. The SQL gets the code and
        // the readable form gets the name.
        if (c.code.isValid()) {
            literal = readable ? c.text : c.code.toString();
        } else {
            bool ok = false;
            // Read by Turkish rules, comma for decimals and dot for thousands, so "1.250,50" is
            // 1250.5. An empty box fails to parse and is refused too.
            const double n = QLocale(QLocale::Turkish, QLocale::Turkey).toDouble(value, &ok);
            if (!ok) {
                *error = QStringLiteral("\r\n%1 Ölçüt için geçerli bir sayı girişi yapılmamış.").arg(which);
                return {};
            }
            literal = SqlCurr(n);
        }
    } else {
        const QDate d = parseShortDate(value);
        if (!d.isValid()) {
            *error = QStringLiteral("\r\n%1 Ölçüt için geçerli bir tarih girişi yapılmamış.").arg(which);
            return {};
        }
        literal = SqlDate(d);
    }
    return column + QLatin1String(kOps[c.op]) + literal;
}

} // namespace

// The values handed out are the indexes that criterion() and kOps work with, so they must not be
// renumbered on one side alone. An id starting with "-" gets only the empty choice.
QList<Choice> operators(const QString &typedId)
{
    QList<Choice> ops{{QStringLiteral("(seçim yok)"), -1}};
    if (typedId.startsWith(QLatin1Char('-')))
        return ops;
    ops << Choice{QStringLiteral("Eşittir"), 0} << Choice{QStringLiteral("Eşit Değildir"), 1};
    if (typedId.startsWith(QLatin1Char('0')))
        return ops << Choice{QStringLiteral("İle Başlar"), 2} << Choice{QStringLiteral("İle Biter"), 3}
                   << Choice{QStringLiteral("İçerir"), 4};
    return ops << Choice{QStringLiteral("Büyüktür"), 5} << Choice{QStringLiteral("Küçüktür"), 6}
               << Choice{QStringLiteral("Büyük Eşittir"), 7} << Choice{QStringLiteral("Küçük Eşittir"), 8};
}

// Only listed columns get a value list. The prefix "0cari_hareketleri." is 18 characters long,
// hence mid(18), and the bare name must be in texts before it is placed in the SQL, where a column
// name cannot be a bound parameter.
QList<Choice> values(const QString &typedId)
{
    static const QStringList texts = {
        QStringLiteral("ACIKLAMA"),     QStringLiteral("EVRAK_NO"),   QStringLiteral("BANKA"),
        QStringLiteral("SUBE"),         QStringLiteral("HESAP_NO"),   QStringLiteral("HESAP_SAHIBI"),
        QStringLiteral("CEK_DURUMU"),   QStringLiteral("CIRO_EDEN"),  QStringLiteral("OZEL_KOD_1"),
        QStringLiteral("OZEL_KOD_2")};
    QString sql;
    if (typedId == QLatin1String("0cari_ustblg.UNVANI"))
        sql = QStringLiteral("SELECT UNVANI AS CAPTION, RCN AS KEPT FROM cari_ustblg ORDER BY UNVANI");
    else if (typedId == QLatin1String("1cari_hareketleri.HAREKET_CINSI"))
        sql = QStringLiteral("SELECT GRUPADI AS CAPTION, GRP_ID AS KEPT FROM islem_gruplari ORDER BY GRUPADI");
    else if (typedId == QLatin1String("1cari_hareketleri.HAREKET_TURU"))
        sql = QStringLiteral("SELECT TUR_ADI AS CAPTION, TID AS KEPT FROM hareket_turleri ORDER BY TUR_ADI");
    else if (typedId.startsWith(QLatin1String("0cari_hareketleri.")) && texts.contains(typedId.mid(18)))
        sql = QStringLiteral("SELECT DISTINCT(%1) AS CAPTION, NULL AS KEPT FROM cari_hareketleri ORDER BY %1")
                  .arg(typedId.mid(18));
    else
        return {};
    QList<Choice> out;
    db::Select rows(sql, {}, QStringLiteral("SQL_FREE"));
    while (rows.next())
        out.append({rows.value(QStringLiteral("CAPTION")).toString(), rows.value(QStringLiteral("KEPT"))});
    return out;
}

// Stops at the first refusal and returns with only error set, so callers must test error before
// using sql or readable.
Condition build(const QString &typedId, const QString &caption, const Criterion &first, const Criterion &second,
                bool orJoin)
{
    Condition c;
    if (typedId.isEmpty() || typedId.startsWith(QLatin1Char('-'))) {
        c.error = QStringLiteral("\r\nAlan seçimi yapınız !");
        return c;
    }
    if (first.op < 0 && second.op < 0) {
        c.error = QStringLiteral("\r\nEn az bir ölçüt seçimi yapınız !");
        return c;
    }
    const QChar kind = typedId.at(0);
    const QString column = typedId.mid(1);
    // A code column's criteria use the chosen item's code; a typed value
    // that is no item counts as none.
    Criterion a = first, b = second;
    // Without this, a leftover item value on an ordinary number column would replace the number
    // the user typed.
    if (!isCodeColumn(column))
        a.code = b.code = QVariant();
    // The result is bracketed even for a single criterion, so an "or" inside stays together when
    // the condition is joined to others with "and".
    const auto join = [&](const QString &x, const QString &y) {
        if (!x.isEmpty() && !y.isEmpty())
            return QLatin1Char('(') + x + (orJoin ? QStringLiteral(" or ") : QStringLiteral(" and ")) + y
                   + QLatin1Char(')');
        return QLatin1Char('(') + (x.isEmpty() ? y : x) + QLatin1Char(')');
    };
    const QString sql1 = criterion(kind, column, a, false, &c.error, QStringLiteral("Birinci"));
    if (!c.error.isEmpty())
        return c;
    const QString sql2 = criterion(kind, column, b, false, &c.error, QStringLiteral("İkinci"));
    if (!c.error.isEmpty())
        return c;
    c.sql = join(sql1, sql2);
    // The second pass uses the caption and the item names. It cannot fail, since the same values
    // have just passed for the SQL, so the position name is left empty.
    c.readable = join(criterion(kind, caption, a, true, &c.error, {}), criterion(kind, caption, b, true, &c.error, {}));
    return c;
}

Condition sablon(int side)
{
    // The members are error, sql and readable in that order; the empty first one marks success.
    // Any side other than 1 is described as credit.
    return {{},
            QStringLiteral("(cari_hareketleri.HAREKET_TURU = %1)").arg(side),
            side == 1 ? QStringLiteral("(B / A = BORÇ)") : QStringLiteral("(B / A = ALACAK)")};
}

} // namespace query_wizard
