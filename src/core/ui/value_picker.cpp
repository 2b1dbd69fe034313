// The shared value list; see value_picker.h.
#include "core/ui/value_picker.h"

#include "core/contracts/kasa.h"
#include "core/data_modules.h"
#include "core/window_registry.h"
#include "platform/db/dataset.h"

// Runs the statement in a shared dataset and lets the user choose from a modal list. A missing
// dataset or failed open gives nullopt; no choice gives an empty string, so callers can tell the
// two apart.
std::optional<QString> pickListedValue(const QString &statement)
{
    db::Dataset *values = GlobalDataMod ? GlobalDataMod->ds(QStringLiteral("SQL_SUZGECX")) : nullptr;
    if (!values)
        return std::nullopt;
    values->close();
    values->setSql(statement);
    if (!values->open())
        return std::nullopt;
    bool chosen = false;
    QString value;
    WindowRegistry::instance().runModal(keys::Tfrm_bilgiliste, {}, [&](contracts::Tfrm_bilgiliste &picker, int) {
        chosen = picker.BilgiListeDrm;
        value = picker.value;
    });
    values->close();
    return chosen ? value : QString();
}
