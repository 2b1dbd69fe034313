// The logged-in user's rights: five flags per rights key, read once from
// the shared table UserRights, and the enabling of the main window's menu
// items and tool buttons from them. Every other window declares once which
// of its controls each flag governs (declareRights): a control refused is
// disabled, and its key says "Yetkiniz Yetersiz !". Every command behind
// such a door tests the same flag again where it runs, doing nothing
// without it, whichever button, item or key reached it. Nothing reloads the
// records during the run.
#pragma once

#include "core/program_state.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <initializer_list>
#include <vector>

class QObject;

// One record per rights key, in the program state.
inline ModuleRights &Rights_ayarlar = program_state_detail::instance.rights.ayarlar;
inline ModuleRights &Rights_banka = program_state_detail::instance.rights.banka;
inline ModuleRights &Rights_cari = program_state_detail::instance.rights.cari;
inline ModuleRights &Rights_cari_hareket = program_state_detail::instance.rights.cari_hareket;
inline ModuleRights &Rights_cek = program_state_detail::instance.rights.cek;
inline ModuleRights &Rights_fatura = program_state_detail::instance.rights.fatura;
inline ModuleRights &Rights_kasa = program_state_detail::instance.rights.kasa;
inline ModuleRights &Rights_kayit_sihirbazi = program_state_detail::instance.rights.kayit_sihirbazi;
inline ModuleRights &Rights_kurtakip = program_state_detail::instance.rights.kurtakip;
inline ModuleRights &Rights_notlar = program_state_detail::instance.rights.notlar;
inline ModuleRights &Rights_personel = program_state_detail::instance.rights.personel;
inline ModuleRights &Rights_tanimlar = program_state_detail::instance.rights.tanimlar;
inline ModuleRights &Rights_vadeli_islemler = program_state_detail::instance.rights.vadeli_islemler;
inline ModuleRights &Rights_veriaktar = program_state_detail::instance.rights.veriaktar;
inline ModuleRights &Rights_yeni_stok_hareketi = program_state_detail::instance.rights.yeni_stok_hareketi;
inline ModuleRights &Rights_yeni_stok_karti = program_state_detail::instance.rights.yeni_stok_karti;
inline ModuleRights &Rights_ts_teklif = program_state_detail::instance.rights.ts_teklif;
inline ModuleRights &Rights_ts_siparis = program_state_detail::instance.rights.ts_siparis;

// Reads CurrentUserId's row for one rights key; no row gives no rights.
// A failed query shows the error window, leaves Rights all false and
// returns false.
bool ReadModuleRights(const QString &FormName, ModuleRights &Rights);

// Every record back to all false (the state before loading).
void ClearUserRights();

// Reads the 18 records and enables the items of mainWindow (found by
// objectName among its descendants) that they govern. When any read fails
// every record is cleared, so that the window falls back to no rights
// rather than to a partial set. Items the rights do not govern are left
// as they are.
void LoadUserRights(QObject *mainWindow);
// The enabling alone, from the records as they stand.
void ApplyUserRights(QObject *mainWindow);
// Whether the records let the named item or button run; true for one they
// do not govern. A hidden action is disabled as well, so its enabled state
// cannot tell.
bool ItemAllowed(const QString &itemName);

// What a command refused for want of a right says: "Yetkiniz Yetersiz !".
void sayNotAllowed();

using RightsFlag = bool ModuleRights::*;

// One row of a window's rights table: the control of that object name (a
// button, an action, a shortcut, anywhere inside the window) is enabled
// only while the flag of the record holds (or the second flag, when given:
// a save button serves a new and a changed record alike).
struct ControlRight {
    const char *control;
    const ModuleRights *rights;
    RightsFlag flag;
    RightsFlag orFlag = nullptr;
};

// A window's table, declared once at the end of its constructor: applied
// then, and again each time the window is shown, before its own show code
// runs. A key of a refused control, pressed in the window while the
// control is shown and taken by no control there (a text box keeps its
// Delete), says "Yetkiniz Yetersiz !" and goes no further. A rule that
// joins a right with the window's state stays in the window, after the
// table.
void declareRights(QObject *window, std::initializer_list<ControlRight> table);
// The table the window declared; empty when it declared none.
std::vector<ControlRight> declaredRights(const QObject *window);
// Whether the table of the window or page holding the control refuses it.
bool refusedByRights(const QObject *control);
// The keys that run a control's command from anywhere in its window: an
// action's or a button's own shortcut, a shortcut's key, and the keys of
// the shortcuts a button holds (pressedByKey). A key an action only shows,
// its window taking it itself, is none.
QList<QKeySequence> keysOf(const QObject *control);
