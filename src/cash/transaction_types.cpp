// The cash book's transaction types; see transaction_types.h.
#include "cash/transaction_types.h"

#include "books/books.h"
#include "core/core_hooks.h"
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

const QString kStep = QStringLiteral("Turler");

// The open type lists (the shared TTURLER and the cash book's) follow every
// change, once the unit has ended.
void refreshTypeLists()
{
    db::afterUnits([] {
        if (db::Dataset *list = GlobalDataMod ? GlobalDataMod->ds(QStringLiteral("TTURLER")) : nullptr;
            list && list->isOpen())
            list->refresh();
        if (contracts::TFRM_KASA *book = cashBookHooks())
            book->TTURLER_Yenile();
    });
}

} // namespace

std::optional<QString> kindOf(const QString &name)
{
    const std::optional<QVariant> kind =
        db::value(QStringLiteral("SELECT CINSI FROM Turler WHERE TUR_ADI = ? COLLATE TR_NOCASE LIMIT 1"), {name}, kStep);
    if (!kind || !kind->isValid())
        return std::nullopt;
    return kind->toString().trimmed();
}

bool ensure(const QString &name, const QString &kind)
{
    db::Transaction t;
    if (!t.isActive())
        return false;
    if (kindOf(name))
        return t.commit();
    if (!books::insertType(name, kind, kStep))
        return false;
    refreshTypeLists();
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
    refreshTypeLists();
    return t.commit() ? Change::Done : Change::Failed;
}

Change update(const QString &oldName, const QString &name, const QString &kind)
{
    db::Transaction t;
    if (!t.isActive())
        return Change::Failed;
    if (name != oldName && kindOf(name))
        return Change::Duplicate;
    if (!books::updateType(oldName, name, kind, kStep))
        return Change::Failed;
    refreshTypeLists();
    return t.commit() ? Change::Done : Change::Failed;
}

bool remove(const QString &name)
{
    db::Transaction t;
    if (!t.isActive() || !books::deleteType(name, kStep))
        return false;
    refreshTypeLists();
    return t.commit();
}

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
            if (!books::renameType(oldName, newName, kStep))
                return Rename::Failed;
            result = Rename::Done;
        }
    }
    refreshTypeLists();
    db::afterUnits([] {
        if (contracts::TFRM_KASA *book = cashBookHooks())
            book->TKASA_Yenile();
    });
    return t.commit() ? result : Rename::Failed;
}

int positionOfFirst(const QString &prefix)
{
    if (prefix.isEmpty())
        return 0;
    // The list is in TUR_ADI order: the first match's position is the
    // number of names before it.
    const std::optional<QVariant> position =
        db::value(QStringLiteral("SELECT CASE WHEN F IS NULL THEN -1 ELSE "
                                 "(SELECT COUNT(*) FROM Turler WHERE TUR_ADI < F) END FROM "
                                 "(SELECT (SELECT TUR_ADI FROM Turler WHERE ")
                      + db::likeCondition(QStringLiteral("TUR_ADI")) + QStringLiteral(" ORDER BY TUR_ADI LIMIT 1) AS F)"),
                  {db::likePattern(prefix, db::Match::Prefix)}, kStep);
    return position && position->isValid() ? position->toInt() : -1;
}

int positionOf(const QString &name)
{
    return int(db::count(QStringLiteral("SELECT COUNT(*) FROM Turler WHERE TUR_ADI < ?"), {name}, kStep).value_or(-1));
}

int unknownTypePolicy() { return settings().number(u"islem_tur_secim"); }

bool setUnknownTypePolicy(int policy)
{
    settings().setValue(QStringLiteral("islem_tur_secim"), policy);
    IniFile ini(AppDir + QLatin1String(Settings::kSettingsFile));
    return ini.writeInteger(QStringLiteral("AYARLAR"), QStringLiteral("islem_tur_secim"), policy);
}

} // namespace cash_types
