// The application core's entries in the window registry. A core window that
// is auto-created or opened through the registry is listed here.
#include "core/ui/frm_cikis.h"
#include "core/ui/frm_ekran_kilit.h"
#include "core/ui/frm_error.h"
#include "core/ui/frm_f_blg.h"
#include "core/ui/frm_genel_ayarlar.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/ui/frm_kasa_yardim_f.h"
#include "core/ui/frm_kayit_sayi_kontrol.h"
#include "core/ui/frm_main.h"
#include "core/ui/frm_notlar.h"
#include "core/ui/frm_parola_degistir.h"
#include "core/ui/frm_pers_ek.h"
#include "core/ui/frm_style_list.h"
#include "core/ui/frm_tanimlar.h"
#include "core/ui/frm_tarih_secimi.h"
#include "core/ui/frm_tarih_secimi_3.h"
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
    registerGenelAyarlar();
    r.add<Ttarih_secimi>(QStringLiteral("Ttarih_secimi"));
    r.add<Ttarih_secimi_3>(QStringLiteral("Ttarih_secimi_3"));
    r.add<Tpers_ek>(QStringLiteral("Tpers_ek"));
    r.add<Tkasa_yardim_f>(QStringLiteral("Tkasa_yardim_f"));
    r.add<Tf_blg>(QStringLiteral("Tf_blg"));
    r.add<Tparola_degistir>(QStringLiteral("Tparola_degistir"));
    r.add<Tmusteri_grup_tanimlari>(QStringLiteral("Tmusteri_grup_tanimlari"));
    r.add<Tfrm_notlar>(QStringLiteral("Tfrm_notlar"));
}
