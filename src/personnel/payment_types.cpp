// The personnel payment types; see payment_types.h.
#include "personnel/payment_types.h"

#include "core/sqlformat.h"
#include "personnel/sql.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"

namespace personnel {

// Recognises the fixed payment types by exact text and adds new ones to odeme_d. A new type is
// cleaned, checked for a duplicate and inserted inside one transaction, so the check and the
// insert belong to the same unit.
bool isBuiltInType(const QString &type)
{
    static const QStringList builtIn = {sql::kAvans,           QStringLiteral("BAĞKUR"),
                                        sql::kMaas,            QStringLiteral("SSK"),
                                        QStringLiteral("İKRAMİYE"), sql::kDigerKesintiler};
    return builtIn.contains(type);
}

AddTypeResult addPaymentType(const QString &text)
{
    // The cut comes before both checks, so they judge the text that would be stored: an entry of
    // 25 characters is compared by its first 20.
    const QString type = CleanSqlText(text).left(20);
    if (type.isEmpty())
        return AddTypeResult::Empty;
    db::Transaction t;
    if (!t.isActive())
        return AddTypeResult::Failed;
    const std::optional<qint64> found = db::count(
        QStringLiteral("SELECT COUNT(*) FROM odeme_d WHERE TR_UPPER(TUR) = TR_UPPER(?)"), {type}, QStringLiteral("TTUR"));
    if (!found)
        return AddTypeResult::Failed;
    if (*found > 0) {
        // The unit is ended before the message, so no transaction stays open while the dialog
        // waits.
        t.rollback();
        prompt::messageDlg(QStringLiteral("\r\nGirmeye çalıştığınız tür tanımlı."), prompt::DlgType::Warning);
        return AddTypeResult::Exists;
    }
    if (!db::insertRow(QStringLiteral("odeme_d"), {}, {{QStringLiteral("TUR"), type}}, QStringLiteral("TTUR")))
        return AddTypeResult::Failed;
    return t.commit() ? AddTypeResult::Added : AddTypeResult::Failed;
}

} // namespace personnel
