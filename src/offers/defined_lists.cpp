/*
 * Reads, checks and saves the values of the Liste table. Typed text is turned into Money by
 * readListNumber() for the check and again for the save, and saveListValue() writes only after
 * listRefusal() has come back empty.
 */
#include "offers/defined_lists.h"

#include "core/sqlformat.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"

namespace offers {

namespace {

// The value no list may hold: what a text that is no number reads as.
const Money kNoNumber = Money::fromWhole(-99);

} // namespace

QString listText(Money value)
{
    return formatCurr(QString(), value.raw());
}

std::optional<Money> readListNumber(const QString &text)
{
    bool ok = false;
    const double v = parseAmount(text.trimmed(), &ok);
    // Blank text is turned away here whatever the parser reports, so an empty box does not read as
    // a number.
    if (!ok || text.trimmed().isEmpty())
        return std::nullopt;
    return Money::fromDouble(v);
}

QStringList listChoices()
{
    // "0" goes in before the query, so the box offers it even when the table has no rows.
    QStringList choices{QStringLiteral("0")};
    db::Select rows(QStringLiteral("SELECT LST FROM Liste ORDER BY RID"), {}, QStringLiteral("SQListe"));
    while (rows.next())
        choices << listText(Money::fromVariant(rows.value(0)));
    return choices;
}

QString listRefusal(const QString &typed, qint64 ownId)
{
    if (typed.trimmed().isEmpty())
        return QStringLiteral("\r\nRenk adı boş geçilemez.");
    // Text that is no number is mapped to -99, so a typed -99 is refused with the same warning.
    const Money value = readListNumber(TrUpperCase(typed.trimmed())).value_or(kNoNumber);
    if (value == kNoNumber)
        return QStringLiteral("\r\nListe geçerli bir değer içermiyor.");
    // Compared as numbers, so that 12,50 is 12,5.
    const auto same = db::count(QStringLiteral("SELECT COUNT(*) FROM Liste WHERE RID <> ? AND ROUND(LST, 4) = ROUND(?, 4)"),
                                {ownId, value.toDouble()}, QStringLiteral("SQLFILTER"));
    if (same && *same > 0)
        return QStringLiteral("\r\nListe adı tanımlı. Girdiğiniz Liste Adını değiştiriniz.");
    return {};
}

bool saveListValue(db::Dataset &list, const QString &typed, qint64 ownId)
{
    const QString refusal = listRefusal(typed, ownId);
    if (!refusal.isEmpty()) {
        prompt::messageBox(QStringLiteral("Dikkat"), refusal, prompt::Icon::Warning);
        return false;
    }
    // Taken without a check because listRefusal() has already turned away text that holds no
    // number.
    const Money value = *readListNumber(typed);
    // A row that is being changed must already be the list's current one: ownId serves the check
    // and does not move the list.
    if (ownId < 0)
        list.append();
    list.setValue(QStringLiteral("LST"), value.toDouble());
    return list.post();
}

} // namespace offers
