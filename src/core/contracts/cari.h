// What the main window sets and calls on the current-account windows, and
// their typed keys. A window of the accounts library inherits the matching
// struct beside its QWidget base and registers under its key (see
// window_key.h), so core never includes the accounts library.
#pragma once

#include "core/contracts/window_key.h"
#include "core/records.h"

#include <QString>
#include <QtGlobal>

namespace contracts {

struct Tcari_krt {
    virtual ~Tcari_krt() = default;
    TRECTYPE CKKDRM = NEW__;
};

// Modal, kept. scID -1 means nothing was chosen.
struct Thizli_cari_bul {
    virtual ~Thizli_cari_bul() = default;
    qint32 scID = -1;
    QString scCK;  // code
    QString scCU;  // title
};

struct Tcarihareketekle {
    virtual ~Tcarihareketekle() = default;
    qint32 cariID = -1;
    TRECTYPE cKD = NEW__;
    qint32 islSekli = 0;  // 0 other, 2 collection, 3 payment
};

struct Tcarihareketekle2 {
    virtual ~Tcarihareketekle2() = default;
    qint32 cID = -1;
    QString cNum;
    QString cTU;
};

struct Tcari_rapor_sihirbazi {
    virtual ~Tcari_rapor_sihirbazi() = default;
    qint32 rcID = -1;
};

struct Tcari_listesi_b_a {
    virtual ~Tcari_listesi_b_a() = default;
    qint16 tstag = 0;  // 1 debtors, 2 creditors, 3 open, 4 zero balance
    virtual void prepareList(qint16 stag, bool _isThis) = 0;
};

struct Tcari_gruplu_rapor_vadeli {
    virtual ~Tcari_gruplu_rapor_vadeli() = default;
    qint16 _pfstatus = 0;  // the list to build when shown, 0 the default one
    virtual void ppListx(qint16 _ltype) = 0;
};

// Tcari_raporlar and Tcari_raporlar2: the row height of their list bands.
struct RaporSatirYuksekligi {
    virtual ~RaporSatirYuksekligi() = default;
    virtual void setRowHeight(int height) = 0;
};

} // namespace contracts

namespace keys {
inline constexpr WindowKey<contracts::Tcari_krt> Tcari_krt{"Tcari_krt"};
inline constexpr WindowKey<contracts::Thizli_cari_bul> Thizli_cari_bul{"Thizli_cari_bul"};
inline constexpr WindowKey<contracts::Tcarihareketekle> Tcarihareketekle{"Tcarihareketekle"};
inline constexpr WindowKey<contracts::Tcarihareketekle2> Tcarihareketekle2{"Tcarihareketekle2"};
inline constexpr WindowKey<contracts::Tcari_rapor_sihirbazi> Tcari_rapor_sihirbazi{
    "Tcari_rapor_sihirbazi"};
inline constexpr WindowKey<contracts::Tcari_listesi_b_a> Tcari_listesi_b_a{"Tcari_listesi_b_a"};
inline constexpr WindowKey<contracts::Tcari_gruplu_rapor_vadeli> Tcari_gruplu_rapor_vadeli{
    "Tcari_gruplu_rapor_vadeli"};
inline constexpr WindowKey<contracts::RaporSatirYuksekligi> Tcari_raporlar{"Tcari_raporlar"};
inline constexpr WindowKey<contracts::RaporSatirYuksekligi> Tcari_raporlar2{"Tcari_raporlar2"};
// Shown only.
inline constexpr WindowKey<QWidget> Tcari_sorguf{"Tcari_sorguf"};
inline constexpr WindowKey<QWidget> Tkayitli_cari_hareketleri{"Tkayitli_cari_hareketleri"};
inline constexpr WindowKey<QWidget> Tcari_gruplu_rapor{"Tcari_gruplu_rapor"};
inline constexpr WindowKey<QWidget> Teximport3{"Teximport3"};
} // namespace keys
