// The one-column filter's condition; see filter_builder.h.
#include "accounts/filter_builder.h"

#include "core/sqlformat.h"

#include <QRegularExpression>

namespace filter_builder {

// Turns the choices made for a one-column filter into a single SQL condition string. The operator
// lists and the value-list lookup supply what can be chosen; build takes the filled Request and
// returns either a condition with Refusal::None or a refusal with an empty condition. Nothing here
// runs SQL. Since the condition is joined as text, column and table names go through isColumn,
// values through SqlQuoted, SqlCurr or SqlDate, and the currency code must parse as an integer.
QList<Choice> operators(Kind kind)
{
    if (kind == Kind::Text)
        return {{QStringLiteral("Eşittir"), Equal},
                {QStringLiteral("Eşit Değildir"), NotEqual},
                {QStringLiteral("İle Başlar"), BeginsWith},
                {QStringLiteral("İle Biter"), EndsWith},
                {QStringLiteral("İçerir"), Contains}};
    // Numbers and dates share this list. Each choice carries its enum value, not its position: the
    // third entry here has the value 5 (Greater), not 2.
    return {{QStringLiteral("Eşittir"), Equal},
            {QStringLiteral("Eşit Değildir"), NotEqual},
            {QStringLiteral("Büyüktür"), Greater},
            {QStringLiteral("Küçüktür"), Less},
            {QStringLiteral("Büyük Eşittir"), GreaterOrEqual},
            {QStringLiteral("Küçük Eşittir"), LessOrEqual},
            {QStringLiteral("Arasında"), Between}};
}

int defaultOperator(Kind kind) { return kind == Kind::Text ? BeginsWith : Equal; }

// Without a dot lastIndexOf gives -1, so mid starts at 0 and the whole name comes back.
QString bareName(const QString &column) { return column.mid(column.lastIndexOf(QLatin1Char('.')) + 1); }

bool isCurrencyColumn(const QString &column) { return bareName(column).compare(QLatin1String("PTVAL"), Qt::CaseInsensitive) == 0; }

std::optional<ValueList> valueList(const QString &column)
{
    // QString::toUpper ignores the locale, so "birim" becomes "BIRIM" under a Turkish locale too
    // and still matches.
    const QString name = bareName(column).toUpper();
    if (name == QLatin1String("TUR_ADI"))
        return ValueList{QStringLiteral("hareket_turleri"), QStringLiteral("TUR_ADI"), {}};
    if (name == QLatin1String("GRUPADI"))
        return ValueList{QStringLiteral("islem_gruplari"), QStringLiteral("GRUPADI"), {}};
    if (name == QLatin1String("OZEL_KOD_1") || name == QLatin1String("OZEL_KOD_2"))
        return ValueList{QStringLiteral("ozel_kodlar"), QStringLiteral("GRUPADI"), {}};
    if (name == QLatin1String("BIRIM"))
        return ValueList{QStringLiteral("birimler"), QStringLiteral("GRUPADI"), {}};
    if (name == QLatin1String("CEK_DURUMU"))
        return ValueList{QStringLiteral("mct"),
                         QStringLiteral("CEK_ADI"),
                         {QStringLiteral("ÖDENDİ"), QStringLiteral("ÖDENMEDİ"), QStringLiteral("İADE ALINDI")}};
    return std::nullopt;
}

namespace {

bool isColumn(const QString &name)
{
    // Anchored at both ends: one name, or two joined by a dot. "BORÇ" fails on its last letter,
    // "a.b.c" on its second dot.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return plain.match(name).hasMatch();
}

QString comparison(int op)
{
    switch (op) {
    case Equal: return QStringLiteral(" = ");
    case NotEqual: return QStringLiteral(" <> ");
    case Greater: return QStringLiteral(" > ");
    case Less: return QStringLiteral(" < ");
    case GreaterOrEqual: return QStringLiteral(" >= ");
    case LessOrEqual: return QStringLiteral(" <= ");
    // The empty string marks an operator with no sign of its own; build turns it into a refusal.
    default: return {};
    }
}

} // namespace

Result build(const Request &r)
{
    const QString &f = r.column;
    // Comes before the isColumn test because the column's own name is not written here: the
    // condition compares PTID in currencyTable, so that table name is the one tested.
    if (r.kind == Kind::Text && isCurrencyColumn(f)) {
        const QString code = r.currency.trimmed();
        if (code.isEmpty())
            return {Refusal::NoCurrency, {}};
        bool number = false;
        code.toInt(&number);
        if (!isColumn(r.currencyTable) || !number)
            return {Refusal::BadColumn, {}};
        // With the default table and the code " 2 " this gives "( cari_hareketleri.PTID = 2)".
        return {Refusal::None, QStringLiteral("( ") + r.currencyTable + QStringLiteral(".PTID = ") + code
                                   + QStringLiteral(")")};
    }
    if (!isColumn(f))
        return {Refusal::BadColumn, {}};
    if (r.kind == Kind::Text) {
        QString pattern;
        switch (r.op) {
        case Equal: return {Refusal::None, QStringLiteral("(%1 = %2)").arg(f, SqlQuoted(r.text))};
        case NotEqual: return {Refusal::None, QStringLiteral("(%1 <> %2)").arg(f, SqlQuoted(r.text))};
        case BeginsWith: pattern = r.text + QLatin1Char('%'); break;
        case EndsWith: pattern = QLatin1Char('%') + r.text; break;
        case Contains: pattern = QLatin1Char('%') + r.text + QLatin1Char('%'); break;
        default: return {Refusal::BadColumn, {}};
        }
        // BeginsWith with "Ali" on ACIKLAMA gives (ACIKLAMA Like 'Ali%'). The wildcard is added
        // before quoting, so it ends up inside the literal.
        return {Refusal::None, QStringLiteral("(%1 Like %2)").arg(f, SqlQuoted(pattern))};
    }
    // Text has returned by now, so whatever is not a number is a date.
    const bool number = r.kind == Kind::Number;
    const QString a = number ? SqlCurr(r.first) : SqlDate(r.from);
    if (r.op == Between) {
        // Equal bounds pass: 10 to 10 selects exactly 10, as both ends are included below.
        if (number ? r.second < r.first : r.to < r.from)
            return {Refusal::RangeReversed, {}};
        const QString b = number ? SqlCurr(r.second) : SqlDate(r.to);
        return {Refusal::None, QStringLiteral("(%1 >= %2) and (%1 <= %3)").arg(f, a, b)};
    }
    const QString sign = comparison(r.op);
    if (sign.isEmpty())
        return {Refusal::BadColumn, {}};
    return {Refusal::None, QStringLiteral("(") + f + sign + a + QStringLiteral(")")};
}

} // namespace filter_builder
