// The bank windows' save and delete buttons; see row_commands.h.
#include "cash/ui/row_commands.h"

#include "platform/db/dataset.h"
#include "platform/prompt.h"

namespace row_commands {

bool save(db::Dataset &d)
{
    // A new row nobody typed into is given up, not saved.
    if (d.state() == db::Dataset::Insert && !d.isModified()) {
        d.cancel();
        return false;
    }
    if (d.state() == db::Dataset::Browse && (d.isEmpty() || !d.edit()))
        return false;
    return d.post();
}

bool removeAsked(db::Dataset &d)
{
    if (d.state() == db::Dataset::Insert) {
        d.cancel();
        return false;
    }
    if (d.isEmpty())
        return false;
    if (prompt::messageBox(QStringLiteral("Uyarı"),
                           QStringLiteral("\r\nAktif Satır Silinecek.\r\n\r\nİşeme devam edilsin mi?"),
                           prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
        != prompt::Yes)
        return false;
    return d.remove();
}

} // namespace row_commands
