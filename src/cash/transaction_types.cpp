// The cash book's transaction types; see transaction_types.h.
#include "cash/transaction_types.h"

#include "books/books.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/settings.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/inifile.h"


namespace cash_types {
namespace {

// Looks up, changes and orders the cash book's transaction types, and keeps the setting for
// unknown ones. Names are looked up without regard to letter case by Turkish rules, and the same
// lookup guards against duplicates when a type is added or renamed. Each change runs in a
// transaction of its own function and counts only once its commit succeeds; list positions are
// counted from 0 in Turkish order.
const QString kStep = QStringLiteral("Turler");

} // namespace

// Gives nullopt both for a name that is not on the list and for a failed query, so a caller cannot
// tell the two apart; typeCount can, as it returns 0 for the first and -1 for the second.
std::optional<QString> kindOf(const QString &name)
{
    const std::optional<QVariant> kind =
        db::value(QStringLiteral("SELECT CINSI FROM Turler WHERE TUR_ADI = ? COLLATE TR_NOCASE LIMIT 1"), {name}, kStep);
    if (!kind || !kind->isValid())
        return std::nullopt;
    return kind->toString().trimmed();
}

int typeCount(const QString &name)
{
    return int(db::count(QStringLiteral("SELECT COUNT(*) FROM Turler WHERE TUR_ADI = ? COLLATE TR_NOCASE"), {name}, kStep)
                   .value_or(-1));
}

// Adds the type only when it is new. An existing one keeps its own kind, even if it differs from
// the kind passed in, and still counts as success.
bool ensure(const QString &name, const QString &kind)
{
    db::Transaction t;
    if (!t.isActive())
        return false;
    if (kindOf(name))
        return t.commit();
    if (!books::insertType(name, kind, kStep))
        return false;
    return t.commit();
}

QString kindOfSide(int side)
{
    switch (side) {
    case 0: return kIncome;
    case 1: return kExpense;
    default: return {};
    }
}

Change add(const QString &name, const QString &kind)
{
    db::Transaction t;
    if (!t.isActive())
        return Change::Failed;
    // Counted inside the unit, so that no other program adds it meanwhile.
    if (kindOf(name))
        return Change::Duplicate;
    if (!books::insertType(name, kind, kStep))
        return Change::Failed;
    return t.commit() ? Change::Done : Change::Failed;
}

Change update(const QString &oldName, const QString &name, const QString &kind)
{
    db::Transaction t;
    if (!t.isActive())
        return Change::Failed;
    // An unchanged name is not looked up, since the type would find itself and a change of kind
    // alone would be refused.
    if (name != oldName && kindOf(name))
        return Change::Duplicate;
    if (!books::updateType(oldName, name, kind, db::Expect::One, kStep))
        return Change::Failed;
    return t.commit() ? Change::Done : Change::Failed;
}

bool remove(const QString &name)
{
    db::Transaction t;
    if (!t.isActive() || !books::deleteType(name, db::Expect::One, kStep))
        return false;
    return t.commit();
}

// Renames the type in the cash rows first and then, unless cashOnly is set, in the list, both in
// one unit. If newName is already on the list, the rows move to it, the old entry stays and the
// result is ListKept.
Rename renameEverywhere(const QString &oldName, const QString &newName, bool cashOnly)
{
    db::Transaction t;
    if (!t.isActive())
        return Rename::Failed;
    // Rows typed in another letter case count as the type, so they follow it.
    if (!books::renameCashType(oldName, newName, kStep))
        return Rename::Failed;
    Rename result = Rename::CashOnly;
    if (!cashOnly) {
        if (kindOf(newName)) {
            result = Rename::ListKept;
        } else {
            if (!books::renameType(oldName, newName, db::Expect::Any, kStep))
                return Rename::Failed;
            result = Rename::Done;
        }
    }
    // The outcome is reported only after the commit, so a failed one never passes for a rename.
    return t.commit() ? result : Rename::Failed;
}

// The list's order, Turkish, in which positions are counted.
QString turkishName()
{
    return db::turkishOrder(QStringLiteral("TUR_ADI"));
}

// Finds the first name in list order that starts with prefix and counts the names before it. With
// Alım, Kira and Satış, "K" finds Kira and gives 1. An empty prefix gives 0; no match or a failed
// query gives -1.
int positionOfFirst(const QString &prefix)
{
    if (prefix.isEmpty())
        return 0;
    // The first match's position is the number of names before it.
    const std::optional<QVariant> position =
        db::value(QStringLiteral("SELECT CASE WHEN F IS NULL THEN -1 ELSE "
                                 "(SELECT COUNT(*) FROM Turler WHERE %1 < F) END FROM "
                                 "(SELECT (SELECT TUR_ADI FROM Turler WHERE ")
                          .arg(turkishName())
                      + db::likeCondition(QStringLiteral("TUR_ADI"))
                      + QStringLiteral(" ORDER BY %1 LIMIT 1) AS F)").arg(turkishName()),
                  {db::likePattern(prefix, db::Match::Prefix)}, kStep);
    return position && position->isValid() ? position->toInt() : -1;
}

// The name need not be on the list: the result is then the place where it would stand. A failed
// query gives -1.
int positionOf(const QString &name)
{
    return int(db::count(QStringLiteral("SELECT COUNT(*) FROM Turler WHERE %1 < ?").arg(turkishName()), {name}, kStep).value_or(-1));
}

int unknownTypePolicy() { return settings().number(u"islem_tur_secim"); }

// Changes the setting in memory first, then in the file. False means only that the file was not
// written; the new policy still holds in memory.
bool setUnknownTypePolicy(int policy)
{
    settings().setValue(QStringLiteral("islem_tur_secim"), policy);
    IniFile ini(AppDir + QLatin1String(Settings::kSettingsFile));
    return ini.writeInteger(QStringLiteral("AYARLAR"), QStringLiteral("islem_tur_secim"), policy);
}

} // namespace cash_types
