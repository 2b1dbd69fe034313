// Bulk pricing and group change; see bulk_pricing.h.
#include "stock/bulk_pricing.h"

#include "core/globals.h"
#include "core/line_arithmetic.h"
#include "core/rights.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/inifile.h"
#include "platform/prompt.h"
#include "stock/stock_cards.h"

namespace bulk_pricing {

namespace {

// Reprices listed stock cards from a saved choice and rewrites a single card's group text. The
// choice is read from the ini file, apply reads the base price of each listed card, passes it
// through priced and writes the result to the target column, all in one transaction. Target and
// base are positions in priceColumns, so that list ties the saved settings to the database
// columns. apply does not ask for the update right itself, so mayUpdate has to be called before
// it.
const QString kSection = QStringLiteral("FIYAT_AYAR");
QString settingsFile() { return AppDir + QStringLiteral("Ayarlar.ini"); }

// p × percent / 100, percent as money; past the range a price that is
// written nowhere.
Money percentOf(Money p, Money percent)
{
    return exact::percentOf(percent, p).value_or(Money::outOfRange());
}

} // namespace

// The position in this list is what lst1 and lst2 store: 0 to 2 are the AFIY columns, 3 to 5 the
// SFIY columns. Reordering it would make a saved choice point at another column, and a new entry
// also needs the upper bounds in readChoice raised.
const QStringList &priceColumns()
{
    static const QStringList columns{QStringLiteral("AFIY1"), QStringLiteral("AFIY2"), QStringLiteral("AFIY3"),
                                     QStringLiteral("SFIY1"), QStringLiteral("SFIY2"), QStringLiteral("SFIY3")};
    return columns;
}

Choice readChoice()
{
    const IniFile ini(settingsFile());
    Choice c;
    // Clamping keeps a hand-edited or stale number inside the enum: a stored 9 becomes 4,
    // SubtractAmount, and a missing key reads as 0, None.
    c.operation = Operation(qBound(0, ini.readInteger(kSection, QStringLiteral("lst0"), 0), 4));
    c.target = qBound(0, ini.readInteger(kSection, QStringLiteral("lst1"), 0), 5);
    c.base = qBound(0, ini.readInteger(kSection, QStringLiteral("lst2"), 0), 5);
    c.discountIncluded = Money::fromDouble(ini.readFloat(kSection, QStringLiteral("ppr1"), 0));
    c.vatIncluded = Money::fromDouble(ini.readFloat(kSection, QStringLiteral("ppr2"), 0));
    c.value = Money::fromDouble(ini.readFloat(kSection, QStringLiteral("ppr3"), 0));
    c.vatToAdd = Money::fromDouble(ini.readFloat(kSection, QStringLiteral("ppr4"), 0));
    return c;
}

bool writeChoice(const Choice &c)
{
    IniFile ini(settingsFile());
    // The chain stops at the first write that fails, so the keys after it are not attempted and
    // false can mean a partly stored choice.
    return ini.writeInteger(kSection, QStringLiteral("lst0"), int(c.operation))
           && ini.writeInteger(kSection, QStringLiteral("lst1"), c.target)
           && ini.writeInteger(kSection, QStringLiteral("lst2"), c.base)
           && ini.writeFloat(kSection, QStringLiteral("ppr1"), c.discountIncluded.toDouble())
           && ini.writeFloat(kSection, QStringLiteral("ppr2"), c.vatIncluded.toDouble())
           && ini.writeFloat(kSection, QStringLiteral("ppr3"), c.value.toDouble())
           && ini.writeFloat(kSection, QStringLiteral("ppr4"), c.vatToAdd.toDouble());
}

// The steps run in a fixed order, each on the result of the one before. With 18 % VAT included, 10
// % discount, 20 % added and 18 % VAT to add, 118 becomes 100, then 90, then 108, then 127.44.
Money priced(Money p, const Choice &c)
{
    if (!c.vatIncluded.isZero()) {
        // A VAT of -100 % or less leaves no price to take it out of.
        const qint64 withVat = 100 * Money::Scale + c.vatIncluded.raw();
        // The product is formed in the wide type before the division, so a large price does not
        // overflow and only the quotient is rounded.
        p = withVat > 0 ? exact::quotient(exact::Wide(p.raw()) * (100 * Money::Scale), withVat)
                              .value_or(Money::outOfRange())
                        : Money::outOfRange();
    }
    if (!c.discountIncluded.isZero())
        p = p - percentOf(p, c.discountIncluded);
    switch (c.operation) {
    case Operation::AddPercent: p = p + percentOf(p, c.value); break;
    case Operation::AddAmount: p = p + c.value; break;
    case Operation::SubtractPercent: p = p - percentOf(p, c.value); break;
    case Operation::SubtractAmount: p = p - c.value; break;
    case Operation::None: break;
    }
    if (!c.vatToAdd.isZero())
        p = p + percentOf(p, c.vatToAdd);
    return p;
}

bool mayUpdate()
{
    if (Rights_yeni_stok_karti.Updx)
        return true;
    prompt::messageBox(QStringLiteral("Yetki Hatası"), QStringLiteral("\r\nYetkiniz yetersiz !"), prompt::Icon::Error);
    return false;
}

Result apply(const Choice &c, const stock_browser::Listing &listing)
{
    Result result;
    const QString target = priceColumns().value(c.target);
    const QString base = priceColumns().value(c.base);
    // An index outside the list yields an empty column name, and the result returns with ok false
    // before anything is opened.
    if (target.isEmpty() || base.isEmpty())
        return result;
    db::Transaction t;
    if (!t.isActive())
        return result;
    // The listed cards are read whole before the first write changes them.
    QList<std::pair<qint32, Money>> cards;
    {
        db::Select rows(QStringLiteral("SELECT REFID, ") + base + QStringLiteral(" AS BASE FROM AnaStokgirisi ") + listing.where
                            + QLatin1Char(' ') + (listing.order.isEmpty() ? stock_browser::naturalOrder() : listing.order),
                        {}, QStringLiteral("Update_SQL_"));
        if (!rows)
            return result;
        while (rows.next())
            cards.append({rows.value(QStringLiteral("REFID")).toInt(), Money::fromVariant(rows.value(QStringLiteral("BASE")))});
    }
    bool tooLarge = false;
    for (const auto &[refid, price] : cards) {
        // A price past the range leaves its card as it was, told once below.
        const Money p = priced(price, c);
        if (!p.inRange()) {
            result.failed << refid;
            tooLarge = true;
            continue;
        }
        if (db::updateRow(QStringLiteral("anastokgirisi"), {QStringLiteral("REFID"), refid}, db::Expect::Any,
                          {{target, p.toDouble()}}, QStringLiteral("Update_SQL_")))
            ++result.changed;
        else
            result.failed << refid;
    }
    // Cards that failed do not stop the others from being committed. If the commit itself fails no
    // price was stored, so the count goes back to 0.
    result.ok = t.commit();
    if (!result.ok)
        result.changed = 0;
    if (tooLarge)
        prompt::messageDlg(lines::tooLargeMessage(target), prompt::DlgType::Warning);
    return result;
}

QString joinedChoice(const QStringList &ticked)
{
    QString s = QStringLiteral("");  // nothing ticked stores the empty text, never NULL
    for (const QString &item : ticked)
        s += item + QStringLiteral(" ; ");
    if (s.isEmpty())
        return s;
    // Two ticks, A and B, give "A ; B ; "; trimming, dropping the last semicolon and trimming
    // again leaves "A ; B".
    s = s.trimmed();
    s.chop(1);
    return s.trimmed();
}

bool changeGroup(qint32 refid, const QString &groups)
{
    db::Transaction t(stock::cardGone());
    // The commit is reached only after the update succeeded, and Expect::One asks for exactly one
    // row, so a card deleted meanwhile does not count as changed.
    return t.isActive()
           && db::updateRow(QStringLiteral("anastokgirisi"), {QStringLiteral("REFID"), refid}, db::Expect::One,
                            {{QStringLiteral("GRUBU"), groups}}, QStringLiteral("Update_SimpleSQL"))
           && t.commit();
}

} // namespace bulk_pricing
