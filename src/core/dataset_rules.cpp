// The rules the subsystems' datasets share; see dataset_rules.h.
#include "core/dataset_rules.h"

#include "core/recid.h"
#include "core/rights.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"

namespace dataset_rules {

namespace {

const QString kBankaBos = QStringLiteral("\r\nBanka adı ve şube bilgisi boş bırakılamaz !");
const QString kBankaVar = QStringLiteral("\r\nBanka tanımlı !");

void warn(const QString &text) { prompt::messageDlg(text, prompt::DlgType::Warning, prompt::Ok); }

} // namespace

// The rights check before a post: the insert right for a new row, the
// update right for any other. A refusal keeps the row in edit.
bool allowed(const ModuleRights &rights, bool newRow)
{
    if (newRow ? rights.Insx : rights.Updx)
        return true;
    sayNotAllowed();
    return false;
}

// A key from a counter, inside the post's transaction so that a failed
// write gives it back; a counter that cannot give one refuses the post
// (its error window shows after the rollback) rather than save a row with
// key -1.
bool takeKey(db::Dataset &d, const QString &field, const QString &counter)
{
    const int id = GetRecID(counter);
    if (id < 0)
        return false;
    d.setValue(field, id);
    return true;
}

// A bank and branch must be given.
bool branchIsGiven(db::Dataset &d, const QString &branchField)
{
    if (d.value(QStringLiteral("BANKA_ADI")).toString().trimmed().isEmpty()
        || d.value(branchField).toString().trimmed().isEmpty()) {
        warn(kBankaBos);
        return false;
    }
    return true;
}

// They must not name another row's branch. Counted inside the post's
// transaction, so that no other program adds the same branch meanwhile.
// The names go in as parameters: a name with an apostrophe matches itself.
bool branchIsUnique(db::Dataset &d, db::Dataset &check, const QString &table,
                    const QString &branchField, const QString &keyField)
{
    const QString bank = d.value(QStringLiteral("BANKA_ADI")).toString();
    const QString branch = d.value(branchField).toString();
    const QString match = QStringLiteral("(BANKA_ADI = :BANKA) AND (") + branchField
                          + QStringLiteral(" = :SUBE)");
    check.close();
    QString where = QStringLiteral("WHERE ") + match;
    if (!d.isNull(keyField)) {
        where = QStringLiteral("WHERE (") + keyField + QStringLiteral(" <> :KEY) AND ") + match;
        check.setParam(QStringLiteral("KEY"), d.value(keyField));
    }
    check.setSqlLines({QStringLiteral("SELECT COUNT(*) AS RCX FROM ") + table, where});
    check.setParam(QStringLiteral("BANKA"), bank);
    check.setParam(QStringLiteral("SUBE"), branch);
    // A failed count has shown the error window and must not let the row in.
    if (!check.open())
        return false;
    const int rcx = check.value(QStringLiteral("RCX")).toInt();
    check.close();
    return rcx > 0 ? d.refuse(kBankaVar) : true;
}

} // namespace dataset_rules
