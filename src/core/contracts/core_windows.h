// The typed keys of the application core's own windows. Core callers
// include the window's header, so the key's contract is the class itself.
#pragma once

#include "core/contracts/window_key.h"

// Ties window classes to constexpr keys that carry the class as template argument and its name as
// text; the classes are only forward declared, so a file that includes this gets the keys without
// the windows' headers.
class Tcikiss;
class Tekran_kilit;
class Tf_blg;
class Tfrm_notlar;
class Tgenel_ayarlar_formu;
class Tkasa_yardim_f;
class Tkayit_sayi_kontrol;
class Tmusteri_grup_tanimlari;
class Tparola_degistir;
class Tpers_ek;
class Tstyle_list1;
class Ttarih_secimi;
class Ttarih_secimi_3;

namespace keys {
// The key hides the global class of the same name inside this namespace; the template argument
// still means the class because the variable's name is declared only after it.
inline constexpr WindowKey<Tcikiss> Tcikiss{"Tcikiss"};
inline constexpr WindowKey<Tekran_kilit> Tekran_kilit{"Tekran_kilit"};
inline constexpr WindowKey<Tf_blg> Tf_blg{"Tf_blg"};
inline constexpr WindowKey<Tfrm_notlar> Tfrm_notlar{"Tfrm_notlar"};
inline constexpr WindowKey<Tgenel_ayarlar_formu> Tgenel_ayarlar_formu{"Tgenel_ayarlar_formu"};
inline constexpr WindowKey<Tkasa_yardim_f> Tkasa_yardim_f{"Tkasa_yardim_f"};
inline constexpr WindowKey<Tkayit_sayi_kontrol> Tkayit_sayi_kontrol{"Tkayit_sayi_kontrol"};
inline constexpr WindowKey<Tmusteri_grup_tanimlari> Tmusteri_grup_tanimlari{
    "Tmusteri_grup_tanimlari"};
inline constexpr WindowKey<Tparola_degistir> Tparola_degistir{"Tparola_degistir"};
inline constexpr WindowKey<Tpers_ek> Tpers_ek{"Tpers_ek"};
inline constexpr WindowKey<Tstyle_list1> Tstyle_list1{"Tstyle_list1"};
inline constexpr WindowKey<Ttarih_secimi> Ttarih_secimi{"Ttarih_secimi"};
// The compiler does not compare the text with the type, so a copied line that keeps
// "Ttarih_secimi" here would still build.
inline constexpr WindowKey<Ttarih_secimi_3> Ttarih_secimi_3{"Ttarih_secimi_3"};
} // namespace keys
