// Rules that more than one subsystem's datasets share, for their
// extensions of the data modules: the rights check before a post, a key
// from a counter, and the bank-branch check of the firm's and the
// customers' bank lists.
#pragma once

#include "core/program_state.h"

#include <QString>

namespace db {
class Dataset;
}

namespace dataset_rules {

// The post check's rights: the insert right for a new row, the update
// right for any other. A refusal warns and keeps the row in edit.
bool allowed(const ModuleRights &rights, bool newRow);

// A key from a counter, inside the post's transaction so that a failed
// write gives it back; a counter that cannot give one refuses the post
// (its error window shows after the rollback) rather than save key -1.
bool takeKey(db::Dataset &d, const QString &field, const QString &counter);

// A bank and branch must be given.
bool branchIsGiven(db::Dataset &d, const QString &branchField);
// They must not name another row's branch; counted with check (a dataset
// of the module's) inside the post's transaction.
bool branchIsUnique(db::Dataset &d, db::Dataset &check, const QString &table, const QString &branchField,
                    const QString &keyField);

} // namespace dataset_rules
