// The four data modules: non-visual containers, made once at start-up
// through the window registry and kept for the run, that own the live
// datasets the windows share by their specified names. The core makes
// every name (over its table where the dataset is a plain table) and its
// own datasets' statements and rules (notes, stock balances, the recipe
// master-detail link, status texts); each subsystem adds the statements,
// post checks, hooks and calculated columns of its datasets through its
// extension. No dataset calls a window: windows follow the change notice
// (platform/db/change_notice.h).
//
//   GlobalDataMod->ds("TKASA")->setParam("TRH", day);   // a dataset by name
//   GlobalDataMod->ds("TKASA")->open();
//
// A dataset whose statement is defined with the window that uses it is made
// here empty (or with its rules only): that window sets its statement.
// Every dataset's name is its objectName and the step of its error reports.
//
// Later subsystems add their own datasets and rules to a module through
// DataModule::addExtension(className, fn), called only from their logic
// library's register function (registerCash(), ...); fn runs on the module
// when it is made (at once when it exists).
// What each later subsystem still owes (statements and datasets):
//
//  2 Cash and bank books (statements of the datasets made here empty):
//    the Kasam queries (Bul_TKASA .. sql_dev_kasagt, select_old_kasa),
//    SQL_TSEC, QTURLER, PQTURLER, tkursec, Kurvarmi, the bank queries
//    (sql_sum, sql_bank_dis, sql_alt_top, tglob_bankrap, tbankaOzt,
//    sql_ban_ozet, sql_ozet), banka_ozet_liste, TEXIM, TEXIM2, TOZETRAPOR,
//    SQLrapor1; the day's statements of TKASA, tbanka and sql_rap.
//  3 Current accounts (TGlobalDataMod): GETCRINF, GETCRINF2, GETCRINF3,
//    HCKSOR, SCARI_BA, CFVR, sqlCariOzetLst, GETCHRINF, SQL_CRSUM,
//    SQL_CRSUM2, SQL_2CRSUM, SQL_C2HSUM, SQL_CHTTAL, c_carihareket,
//    SQL_CAHABAG, SQLCariOzet, SQLCariGelenListe, getCRIDs, SQL_CaHa_Rap_Sub,
//    chkVadeliAlacak, SQL_ACaHa, CaHaDetay, GETFAT, SQL_VadeliListe,
//    SQL_VadeliListeTop, SQL_VadeliListe1, SQL_KapaliListe,
//    SQL_KapaliListeTop, SQL_KapaliListe1, KDV_TOP, SQL_VadeliListeTop2,
//    GETIRS, TMUSGRP, islGruplar, CaribaLst, Caribablist, TEXIM3, sms_list,
//    tbl_sms_listesi; SQL_VDLRC, TSENET_PREW, TaksOd2HarID and Md2BankaID,
//    getTaksBlg, getTaksBlg2, SQL_TAKS2, SQL_TAKS_T, SQLtaksList, SQL_ODM2
//    and SQL_ODM_T (TDATA_TABLOLAR); the statements of SQL_CaHa, SQL_CCH, RCAHA,
//    SQL_CaHa_Rap, CKSOR and CKEXPORT (their calculated columns are here).
//  4 Stock (TGlobalDataMod): GETSTOKINF..GETSTOKINF6, BAR2STOKNO, SQL_GC,
//    SQL_GCX, SQL_MIKTAR, GETSHINF, SQL_DEPOLAR.
//    Stock (TDATA_TABLOLAR): SQL_HAR_LST, SQLSTOKLIST, SQL_GIRCIKLISTE,
//    HAREKET_SORGU, KTIKLISTE, HARRAP1, HARRAP2, HARTOP, SHARGrafikGi,
//    SHARGrafikCi, sql_bars, SQLGK, SQL_DEPOLAR, SQL_DEPOS,
//    getStok2Recete; the statements of KAYIT_SORGULA and stok2recete
//    (set stok2recete's before opening receteListesi); the stock list
//    shows KAYIT_SORGULA's BAKIYE only while isFieldVisible() says so.
//    Stock (TDATAMOD_TMP): bakiyerporu2, insbakiyerporu2, SQL_KOD and the
//    statements the stock windows run through SQL_TMP.
//  5 Invoices and dispatch notes (TDATA_TABLOLAR): SQL_TAKS, SQL_ODM,
//    SQL_PES_OD_ID, ttaksit,
//    SQL_FATS, SQL_FATS_Tpl, SQL_IRS, SQL_IRS_Tpl, SQL_IRS_DET, SQL_IRS2,
//    chkHarForFat, TMUSGRP.
//  6 Offers, orders and deliveries (TDATALAR): TLIST, SQListe, SQLMaster,
//    SQLDetail, SQL_SIPLIS, SQL_TES1, ISQLDNM, TeslimatFirmalar, SQL_GTES,
//    SQLDNM, TCOMPANY2, tf_blg1, PrivateSum, TMUSGRP; the statements of
//    SQL_TEKLIFs, SQL_SPARISs and TTESLIM (their status texts are here).
//  7 Cheques (TGlobalDataMod): FIRMA_SQL, TF_CEK, TF_CEK_ins, SQL_CEKTOP,
//    SCek_VD_Firma, SQL_CHK_FC, MUSTERI_SQL, VADESI_DOLANLAR_SQL, TM_CEK,
//    TM_CEK_ins, SCek_VD_Mus, SQL_CHK_MC, tfir_cek_tur, tmus_cek_tur.
//  8 Personnel (TGlobalDataMod): PQPERS, ARALIK_TOPLAMI, HESAPLA,
//    PERS_ALT_TMP, SQL_TURLER, TPERS_OZETRAP, TOTOKAY; the personnel
//    window follows the change notice for its totals.
//  1 The core windows that use them set the statements of tf_blgxyz,
//    SQLRights and pwdChange.
#pragma once

#include "core/money.h"
#include "core/program_state.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

namespace db {
class Dataset;
}
namespace dataexport {
class ExportDialog;
}

class DataModule : public QObject {
    Q_OBJECT
public:
    using Extension = std::function<void(DataModule &)>;

    ~DataModule() override;

    // The dataset of that name. A name the module lacks is a programming
    // error: it is logged (the tests fail on it) and gives nullptr.
    db::Dataset *ds(const QString &name) const;
    QStringList datasetNames() const { return m_order; }
    // A dataset owned by the module (the one there when the name is taken).
    db::Dataset *addDataset(const QString &name);
    // A dataset over a whole table ("SELECT * FROM table" in key order)
    // that posts and deletes write back by key.
    db::Dataset *addTable(const QString &name, const QString &table, const QString &key);
    // The same over a table without a unique key: rows are told apart by
    // the engine's row id and listed by name.
    db::Dataset *addRowIdTable(const QString &name, const QString &table, const QString &nameField);

    // The module's export dialog EXPORTX (made on first use); nullptr for
    // the module that has none.
    dataexport::ExportDialog *EXPORTX();

    // Runs fn on the module of that class when it is made, or at once when
    // it exists. A subsystem adds its datasets and rules this way, from its
    // register function only.
    static void addExtension(const QString &className, Extension fn);
    static void clearExtensions();  // for tests

protected:
    DataModule(const QString &className, bool hasExport, bool exportSettingsButtons);
    // Called last by each module's constructor.
    void applyExtensions();

private:
    QString m_className;
    QHash<QString, db::Dataset *> m_datasets;
    QStringList m_order;
    bool m_hasExport;
    bool m_exportSettingsButtons;
    std::unique_ptr<dataexport::ExportDialog> m_export;
};

class TGlobalDataMod : public DataModule {
    Q_OBJECT
public:
    TGlobalDataMod();
    ~TGlobalDataMod() override;

private:
    void makeCash();
    void makeBank();
    void makeAccounts();
    void makePersonnel();
    void makeOthers();
};

class TDATA_TABLOLAR : public DataModule {
    Q_OBJECT
public:
    TDATA_TABLOLAR();
    ~TDATA_TABLOLAR() override;

    // Shows the quantity of one stock item in every warehouse.
    void msggenel_bakiye_durumu(int stkno, const QString &stokcinsix);
    // The text it shows (CR LF + the lines), or an empty text after a
    // failed statement.
    QString genelBakiyeDurumuText(int stkno, const QString &stokcinsix);
};

class TDATAMOD_TMP : public DataModule {
    Q_OBJECT
public:
    TDATAMOD_TMP();
    ~TDATAMOD_TMP() override;
};

class TDATALAR : public DataModule {
    Q_OBJECT
public:
    TDATALAR();
    ~TDATALAR() override;
};

// The modules made at start-up; nullptr before and after.
inline TGlobalDataMod *&GlobalDataMod = program_state_detail::instance.windows.globalDataMod;
inline TDATA_TABLOLAR *&DATA_TABLOLAR = program_state_detail::instance.windows.dataTables;
inline TDATAMOD_TMP *&DATAMOD_TMP = program_state_detail::instance.windows.dataTmp;
inline TDATALAR *&DATALAR = program_state_detail::instance.windows.datalar;

// The core library's one registration (declared in window_registry.h):
// the four module classes, made by the registry in the start-up order.
