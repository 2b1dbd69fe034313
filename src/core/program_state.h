// Program-wide mutable state in one object: the folders settled at start-up,
// the login, the company header, the format globals and currency formats,
// the user's rights, the run's flags, and the windows and data modules made
// at start-up.
// reset() puts all of it back to the state of a new run, so that a test (or
// a new login) starts clean. The settings live in their own object
// (settings.h); reset() puts them back to their defaults too.
//
// The names the program reads verbatim (AppDir, CompanyCode, TLDispMask,
// Rights_kasa, SUANHESAPLAMAYAPMA...) stay as references into this object,
// declared in the headers that always declared them.
#pragma once

#include <QPointer>
#include <QString>

class TDATALAR;
class TDATAMOD_TMP;
class TDATA_TABLOLAR;
class TGlobalDataMod;
class Tfrm_acilis;

// The five flags of one rights key.
struct ModuleRights {
    bool Enterx = false;
    bool Insx = false;
    bool Delx = false;
    bool Updx = false;
    bool Repx = false;
};

struct ProgramState {
    // Every folder ends with "/".
    struct Folders {
        QString app;      // AppDir: folder of the running executable
        QString style;    // StyleFile: active style sheet, empty for the default look
        QString backup;   // BackupDir: rotating backups
        QString db;       // DbDir: data root, system.db and one folder per company
        QString private_; // PrivateDir
        QString netFile;  // NetFileDir
        QString tmp;      // TmpDir: the run's work database and temporary files
    } folders;

    struct Login {
        int userId = -1;
        QString userName;
        QString passwordMd5;
        QString companyCode;
        QString companyName;
    } login;

    // Read from firmablg.
    struct CompanyHeader {
        QString name;
        QString address;
        QString address2;
        QString phone1;
    } company;

    // The format globals of [dbs].
    struct Formats {
        QString sqlDate = QStringLiteral("mm.dd.yyyy");
        QString defaultDisplay = QStringLiteral("#,###0.00");
    } formats;

    // The company's currency_format.ini, per currency.
    struct Currency {
        QString dispMask, editMask, symbol, shortName, displayFormat, editFormat;
    };
    struct CurrencyFormats {
        Currency tl, usd, eur;
        bool hideSymbols = true;
    } currency;

    // One record per rights key, named as the key.
    struct Rights {
        ModuleRights ayarlar, banka, cari, cari_hareket, cek, fatura, kasa, kayit_sihirbazi, kurtakip,
            notlar, personel, tanimlar, vadeli_islemler, veriaktar, yeni_stok_hareketi, yeni_stok_karti,
            ts_teklif, ts_siparis;
    } rights;

    struct Flags {
        bool suspendCashTotals = false;  // SUANHESAPLAMAYAPMA
        bool recordMoveAccepted = false; // KayitTasiDrm
    } flags;

    // The exchange-rate row the conversions use (a Para_Kuru SN, 0 for
    // none yet) and whether the rates window pins it for every day.
    struct ActiveRate {
        qint64 sn = 0;
        bool pinned = false; // Sabitlenlan
    } activeRate;

    // Made at start-up; null before and after.
    struct Windows {
        QPointer<Tfrm_acilis> splash;
        TGlobalDataMod *globalDataMod = nullptr;
        TDATA_TABLOLAR *dataTables = nullptr;
        TDATAMOD_TMP *dataTmp = nullptr;
        TDATALAR *datalar = nullptr;
    } windows;

    // Everything back to a new run's values, the settings included. The
    // windows are only forgotten: whoever made them frees them.
    void reset();
};

namespace program_state_detail {
// One object for the run. A plain variable rather than a function's static,
// so that the references into it are bound before any code runs.
inline ProgramState instance;
} // namespace program_state_detail

inline ProgramState &programState() { return program_state_detail::instance; }
