// The movement windows' pickers; see movement_pickers.h.
#include "accounts/ui/movement_pickers.h"

#include "accounts/movement_postings.h"
#include "core/contracts/cari.h"
#include "core/contracts/kasa.h"
#include "core/contracts/stok.h"
#include "core/data_modules.h"
#include "core/window_registry.h"
#include "platform/db/dataset.h"

#include <QMenu>

namespace pickers {

namespace {

WindowRegistry &reg() { return WindowRegistry::instance(); }

} // namespace

std::optional<AccountChoice> account()
{
    // The finder answers through its own fields: scID of -1 means no account was chosen, otherwise
    // scID, scCK and scCU become the choice's id, code and title.
    auto *finder = reg().onDemand(keys::Thizli_cari_bul);
    if (!finder)
        return std::nullopt;
    reg().runKeptModal(WindowRegistry::widgetOf(finder));
    if (finder->scID == -1)
        return std::nullopt;
    return AccountChoice{finder->scID, finder->scCK, finder->scCU};
}

void showBalance(qint32 accountId)
{
    reg().createNew(keys::Tcari_bakiye_gostergesi,
                    [accountId](contracts::Tcari_bakiye_gostergesi &b) { b.rcID = accountId; });
}

std::optional<FirmBank> firmBank()
{
    FirmBank chosen;
    // srecx goes in as "s" and comes back holding the bank. A value that is still "s" or is empty
    // therefore means nothing was picked, which the test after the run relies on.
    reg().runModal(
        keys::Tbanka_tanimlari, [](contracts::Tbanka_tanimlari &p) { p.srecx = QStringLiteral("s"); },
        [&chosen](contracts::Tbanka_tanimlari &p, int) { chosen = {p.srecx, p.srecx_sube, p.srecx_no}; });
    if (chosen.bank.isEmpty() || chosen.bank == QLatin1String("s"))
        return std::nullopt;
    return chosen;
}

std::optional<QString> stockName()
{
    auto *picker = reg().autoCreated(keys::Tstok_sorgulama_listesi);
    if (!picker) {
        reg().reportNotAvailable(keys::Tstok_sorgulama_listesi);
        return std::nullopt;
    }
    // Cleared before the run because the kept picker still holds the flag of its last use;
    // otherwise closing it without a choice would return the previous stock again.
    picker->StokSecimDrm = false;
    reg().runKeptModal(WindowRegistry::widgetOf(picker));
    if (!picker->StokSecimDrm)
        return std::nullopt;
    return picker->stokvalues.CINSI;
}

std::optional<QString> description()
{
    // The list of descriptions is opened before the window is run. Without a data module or that
    // dataset the step is skipped; an open that fails ends the pick.
    if (db::Dataset *list = GlobalDataMod ? GlobalDataMod->ds(QStringLiteral("SQLCariGelenListe")) : nullptr) {
        if (!movements::openAllDescriptions(*list))
            return std::nullopt;
    }
    QString chosen;
    reg().runModal(
        keys::Tcari_genel_tur_secimi, [](contracts::Tcari_genel_tur_secimi &p) { p._ch = true; },
        [&chosen](contracts::Tcari_genel_tur_secimi &p, int) { chosen = p._stx; });
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

std::optional<QString> descriptionFromMenu(QWidget *under)
{
    // The menu runs modally at the button's lower left corner. exec returns null when it is
    // dismissed, which matches neither action and so gives nothing.
    QMenu menu(under);
    const QAction *stock = menu.addAction(QStringLiteral("Stok Seç"));
    const QAction *list = menu.addAction(QStringLiteral("Açıklama Seç"));
    const QAction *chosen = menu.exec(under->mapToGlobal(QPoint(0, under->height())));
    return chosen == stock ? stockName() : chosen == list ? description() : std::nullopt;
}

} // namespace pickers
