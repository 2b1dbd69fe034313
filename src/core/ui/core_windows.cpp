// The application core's entries in the window registry. A core window that
// is auto-created or opened through the registry is listed here, and the
// login window start-up runs.
#include "core/contracts/ana_pencere.h"
#include "core/contracts/core_windows.h"
#include "core/ui/frm_cikis.h"
#include "core/ui/frm_ekran_kilit.h"
#include "core/ui/frm_error.h"
#include "core/ui/frm_f_blg.h"
#include "core/ui/frm_genel_ayarlar.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/ui/frm_kasa_yardim_f.h"
#include "core/ui/frm_kayit_sayi_kontrol.h"
#include "core/ui/lock_wait_window.h"
#include "core/ui/frm_main.h"
#include "core/ui/frm_notlar.h"
#include "core/ui/frm_parola_degistir.h"
#include "core/ui/frm_pers_ek.h"
#include "core/ui/frm_sifre.h"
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
    installLockWaitWindow();
    r.add<Tmain_form>(keys::Tmain_form);
    r.add<Tcikiss>(keys::Tcikiss);
    r.add<Tekran_kilit>(keys::Tekran_kilit);
    r.add<Tstyle_list1>(keys::Tstyle_list1);
    r.add<Tkayit_sayi_kontrol>(keys::Tkayit_sayi_kontrol);
    registerGenelAyarlar();
    r.add<Ttarih_secimi>(keys::Ttarih_secimi);
    r.add<Ttarih_secimi_3>(keys::Ttarih_secimi_3);
    r.add<Tpers_ek>(keys::Tpers_ek);
    r.add<Tkasa_yardim_f>(keys::Tkasa_yardim_f);
    r.add<Tf_blg>(keys::Tf_blg);
    r.add<Tparola_degistir>(keys::Tparola_degistir);
    r.add<Tmusteri_grup_tanimlari>(keys::Tmusteri_grup_tanimlari);
    r.add<Tfrm_notlar>(keys::Tfrm_notlar);
    registerLogin();
}
