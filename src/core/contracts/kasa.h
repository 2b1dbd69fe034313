// What the main window sets and calls on the cash and bank windows (see
// cari.h for how a window takes on its contract). Tgenel_topmalar needs no
// struct: the caller sets its date pickers "ba" and "bi" (QDateEdit) by
// name; Tkasa_aciklamalarini_duzelt reads its dynamic property "Tag".
#pragma once

#include <QDate>

namespace contracts {

// The cash book, as the commands that change its rows refresh it.
struct TFRM_KASA {
    virtual ~TFRM_KASA() = default;
    virtual void TKASA_Yenile() = 0;         // the day's rows
    virtual void SQL_ACIKLAMA_Yenile() = 0;  // the description list
    virtual void TTURLER_Yenile() = 0;       // the transaction types
};

// The bank book: refresh tbanka and tbanka_tanim after an import.
struct TBanka_modul {
    virtual ~TBanka_modul() = default;
    virtual void tbankaYenile() = 0;
};

// The transfer range dialog: auto-created, run modally and kept, so that
// CheckBox1 stays as the user left it. It clears onaylandi when shown and
// its OK button sets it.
struct Ttarih_secim {
    virtual ~Ttarih_secim() = default;
    bool onaylandi = false;
    QDate ilkTarih;
    QDate sonTarih;
    bool tumKayitlar = false;  // CheckBox1 "Tüm Kayıtları Aktar (Filtreleme yok)"
};

} // namespace contracts
