// What the cheque windows share; see cheque_ui.h.
#include "cheques/ui/cheque_ui.h"

#include "core/contracts/cek.h"
#include "core/globals.h"
#include "core/window_registry.h"
#include "cheques/cheque_tracking.h"
#include "platform/inifile.h"
#include "platform/prompt.h"

#include <QAction>
#include <QMenu>

using cheques::Kind;

namespace {

// Carries values between the cheque windows and the pieces they share: a cash posting goes into a
// modal dialog and comes back when confirmed, an entry window opens on an existing cheque, and a
// state menu per book hands the chosen state to its caller. The menu and the post-to-cash toggle
// meet in Ayarlar.ini: a click writes the key at once and refreshStateMenu() reads it back, so two
// menus of one book agree after a refresh.
IniFile programSettings() { return IniFile(AppDir + QStringLiteral("Ayarlar.ini")); }

} // namespace

bool runCashDialog(cheques::CashDialog &d)
{
    // Stays false unless the second callback finds DURUM set, so a dialog that never ran counts as
    // not confirmed.
    bool confirmed = false;
    WindowRegistry::instance().runModal(
        keys::Tcekikasayaisle,
        [&d](contracts::Tcekikasayaisle &c) {
            c.KASATAR = d.date;
            c.islemtur = d.type;
            c.TUTAR = d.amountText;
            c.TUR = d.currency;
            c.aciklama = d.description;
        },
        [&](contracts::Tcekikasayaisle &c, int) {
            confirmed = c.DURUM;
            if (confirmed) {
                // Date and description alone come back; after a refusal d keeps what the caller
                // put in.
                d.date = c.KASATAR;
                d.description = c.aciklama;
            }
        });
    return confirmed;
}

bool editChequeWindow(Kind kind, qint32 id)
{
    const std::optional<bool> exists = cheques::chequeExists(kind, id);
    // An empty optional ends here without a message of its own; a definite no tells the user the
    // cheque is gone.
    if (!exists)
        return false;
    if (!*exists) {
        db::sayRecordGone(cheques::chequeGone());
        return false;
    }
    return WindowRegistry::instance().runModal(kind == Kind::Firm ? keys::Tfirmacekgirisi : keys::Tmustericekgirisi,
                                               [id](contracts::CekGirisi &c) {
                                                   c.mrid = id;
                                                   c.cKD = EDIT__;
                                               })
           >= 0;
}

QString postToggleKey(Kind kind)
{
    // The toggle action carries this same text as its object name, by which refreshStateMenu()
    // finds it.
    return kind == Kind::Firm ? QStringLiteral("DENDSonrasKasayaKaydet1") : QStringLiteral("AHSLEDLDSonrasKasayaKaydet1");
}

bool postToggle(Kind kind)
{
    return programSettings().readBool(QStringLiteral("AYARLAR"), postToggleKey(kind), true);
}

void setPostToggle(Kind kind, bool on)
{
    programSettings().writeBool(QStringLiteral("AYARLAR"), postToggleKey(kind), on);
}

QMenu *stateMenu(Kind kind, QWidget *parent, std::function<void(const QString &, bool)> chosen)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(kind == Kind::Firm ? QStringLiteral("FirmaDurumMenu") : QStringLiteral("MusteriDurumMenu"));
    menu->addAction(QStringLiteral("- ÇEK DURUMUNU DEĞİŞTİR -"))->setEnabled(false);
    const QStringList items = kind == Kind::Firm
                                  ? QStringList{QStringLiteral("ÖDENDİ"), QStringLiteral("ÖDENMEDİ"),
                                                QStringLiteral("İADE ALINDI"), QStringLiteral("(BOŞ)")}
                                  : QStringList{QStringLiteral("PORTFÖYDE"), QStringLiteral("TAHSİL EDİLDİ"),
                                                QStringLiteral("İADE EDİLDİ"), QStringLiteral("BANKA TAHSİLDE"),
                                                QStringLiteral("KARŞILIĞI YOK")};
    for (const QString &item : items) {
        const QString state = item == QStringLiteral("(BOŞ)") ? QString() : item;
        // The flag follows the book's doneState, not the item's place, so a label changed here
        // alone would no longer post.
        const bool posts = state == cheques::book(kind).doneState;
        menu->addAction(item, parent, [chosen, state, posts] { chosen(state, posts); });
    }
    menu->addSeparator();
    QAction *toggle = menu->addAction(kind == Kind::Firm ? QStringLiteral("\"ÖDENDİ\" Sonrası Kasaya Kaydet")
                                                         : QStringLiteral("\"TAHSİL EDİLDİ\" Sonrası Kasaya Kaydet"));
    toggle->setObjectName(postToggleKey(kind));
    toggle->setCheckable(true);
    // triggered does not fire on setChecked(), so the refresh below never writes the key back.
    QObject::connect(toggle, &QAction::triggered, menu, [kind](bool on) { setPostToggle(kind, on); });
    refreshStateMenu(menu, kind);
    return menu;
}

void refreshStateMenu(QMenu *menu, Kind kind)
{
    for (QAction *a : menu->actions())
        if (a->objectName() == postToggleKey(kind))
            a->setChecked(postToggle(kind));
}
