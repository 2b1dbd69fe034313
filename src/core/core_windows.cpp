// The application core's entries in the window registry. A core window that
// is auto-created or opened through the registry is listed here.
#include "core/frm_cikis.h"
#include "core/frm_ekran_kilit.h"
#include "core/frm_error.h"
#include "core/frm_islem_yapiliyor.h"
#include "core/frm_kayit_sayi_kontrol.h"
#include "core/frm_main.h"
#include "core/frm_style_list.h"
#include "core/window_registry.h"

void registerCoreWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    // The shared error and busy windows are single instances that callers
    // also reach before start-up has made them.
    r.add(QStringLiteral("Terror_form"), [] { return static_cast<QObject *>(errorForm()); });
    r.add(QStringLiteral("Tislem_yapiliyordurlan2"),
          [] { return static_cast<QObject *>(busyWindow()); });
    r.add<Tmain_form>(QStringLiteral("Tmain_form"));
    r.add<Tcikiss>(QStringLiteral("Tcikiss"));
    r.add<Tekran_kilit>(QStringLiteral("Tekran_kilit"));
    r.add<Tstyle_list1>(QStringLiteral("Tstyle_list1"));
    r.add<Tkayit_sayi_kontrol>(QStringLiteral("Tkayit_sayi_kontrol"));
}
