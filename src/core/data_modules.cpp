// The data modules and their dataset rules; see data_modules.h.
#include "core/data_modules.h"

#include "core/notes.h"
#include "core/window_registry.h"
#include "platform/db/dataset.h"
#include "platform/db/dialect.h"
#include "platform/db/session.h"
#include "platform/export/export_dialog.h"
#include "platform/prompt.h"

#include <QDebug>
#include <QLocale>

namespace {

// Extensions are kept by class name and apart from the modules, so a subsystem can register before
// the module exists. The static is built on the first call, which makes it ready whenever that
// call comes. Functions for one class run in the order they were added.
QHash<QString, QList<DataModule::Extension>> &extensions()
{
    static QHash<QString, QList<DataModule::Extension>> list;
    return list;
}

// The module of a class that last ran applyExtensions(). The map does not own it, and the QPointer
// turns null if the object goes away.
QHash<QString, QPointer<DataModule>> &liveModules()
{
    static QHash<QString, QPointer<DataModule>> live;
    return live;
}

} // namespace

// --- DataModule --------------------------------------------------------------

DataModule::DataModule(const QString &className, bool hasExport, bool exportSettingsButtons)
    : m_className(className), m_hasExport(hasExport), m_exportSettingsButtons(exportSettingsButtons)
{
    setObjectName(className);
}

DataModule::~DataModule()
{
    // The entry is removed only if it is still this object. A second module of the same class
    // replaces the entry, and the end of the first must not take the second out of the map.
    if (liveModules().value(m_className) == this)
        liveModules().remove(m_className);
}

db::Dataset *DataModule::ds(const QString &name) const
{
    db::Dataset *d = m_datasets.value(name);
    // An unknown name is not added to the map by the lookup, because value() inserts nothing.
    if (!d)
        qCritical().noquote() << QStringLiteral("%1 has no dataset \"%2\"").arg(m_className, name);
    return d;
}

db::Dataset *DataModule::addDataset(const QString &name)
{
    // Taking a name twice gives back the same dataset with all that was set on it, and m_order
    // gets no second entry. An extension may therefore call this for a name the core already made.
    if (db::Dataset *d = m_datasets.value(name))
        return d;
    // The module is the QObject parent, so it deletes the dataset; m_datasets holds plain pointers
    // and must not outlive it.
    auto *d = new db::Dataset(this);
    d->setObjectName(name);
    m_datasets.insert(name, d);
    m_order << name;
    return d;
}

// Builds statement, order and write-back key in one go: TKAYIT over kasa_silinen with key SN reads
// "SELECT * FROM kasa_silinen" with "ORDER BY SN". The names are pasted into the SQL as they
// stand, so pass names fixed in the code. The two marker lines are SQL comments, so the statement
// is valid with them left in.
db::Dataset *DataModule::addTable(const QString &name, const QString &table, const QString &key)
{
    db::Dataset *d = addDataset(name);
    d->setSqlLines({QStringLiteral("SELECT * FROM ") + table, QStringLiteral("/*Where*/"),
                    QStringLiteral("/*Order By*/")});
    d->setOrderBy(QStringLiteral("ORDER BY ") + key);
    d->setUpdateTable(table, key);
    return d;
}

// The row id is selected under an alias of its own because SQLite's * does not include it, and the
// write-back needs it to find the row.
db::Dataset *DataModule::addRowIdTable(const QString &name, const QString &table, const QString &nameField)
{
    db::Dataset *d = addDataset(name);
    const QString rowId = db::session().dialect().rowId();
    d->setSqlLines({QStringLiteral("SELECT ") + rowId + QStringLiteral(" AS ")
                        + db::Dataset::rowIdField() + QStringLiteral(", * FROM ") + table,
                    QStringLiteral("/*Where*/"), QStringLiteral("/*Order By*/")});
    // Listed by name as before; the row id only orders rows of one name.
    d->setOrderBy(QStringLiteral("ORDER BY ") + db::turkishOrder(nameField)
                  + QStringLiteral(", ") + rowId);
    d->setUpdateTableByRowId(table);
    return d;
}

dataexport::ExportDialog *DataModule::EXPORTX()
{
    if (!m_hasExport)
        return nullptr;
    // Later calls give the same dialog, so options changed on it stay until they are changed
    // again.
    if (!m_export) {
        m_export = std::make_unique<dataexport::ExportDialog>();
        m_export->setObjectName(QStringLiteral("EXPORTX"));
        m_export->setSettingsButtonsVisible(m_exportSettingsButtons);
        // The options are copied, altered and set back, so that the mask alone changes and the
        // rest keeps the dialog's own values.
        if (!m_exportSettingsButtons) {
            // Only the first two modules format currency columns.
            dataexport::Options o = m_export->options();
            o.currencyMask.clear();
            m_export->setOptions(o);
        }
    }
    return m_export.get();
}

void DataModule::addExtension(const QString &className, Extension fn)
{
    // The function is stored even when it also runs at once, so a module of this class made later
    // gets it too.
    extensions()[className] << fn;
    if (DataModule *m = liveModules().value(className))
        fn(*m);
}

// What extensions have already done to a live module stays; modules made afterwards start without
// them.
void DataModule::clearExtensions() { extensions().clear(); }

void DataModule::applyExtensions()
{
    // The module is entered as live before the loop, and the loop runs over the copy that value()
    // returns. An extension that adds another for the same class is thus safe to run: the new one
    // runs at once through addExtension() and does not come up again in this loop.
    liveModules().insert(m_className, this);
    for (const Extension &fn : extensions().value(m_className))
        fn(*this);
}

// --- TGlobalDataMod ------------------------------------------------------------

TGlobalDataMod::TGlobalDataMod() : DataModule(QStringLiteral("TGlobalDataMod"), true, true)
{
    // The engine's private and net-file folders have no counterpart: SQLite
    // locks the database files themselves.
    for (const char *name : {"ReccSQL", "InsUpdSQL", "SQL_FREE", "SQL_KUR", "STOK_KONTROL",
                             "SQL_TMUSGRP", "ANALIZ", "insert_old_kasa"})
        addDataset(QLatin1String(name));
    makeCash();
    makeBank();
    makeAccounts();
    makePersonnel();
    makeOthers();
    // The global is set before the extensions run, so that they can reach the module through it,
    // and after the make calls, so that they find the core's datasets in place.
    GlobalDataMod = this;
    applyExtensions();
}

TGlobalDataMod::~TGlobalDataMod()
{
    // Cleared only while it points here, so the end of an older module leaves a newer one
    // reachable.
    if (GlobalDataMod == this)
        GlobalDataMod = nullptr;
}

// The subsystems' datasets by name, and their tables; statements, checks
// and hooks are each subsystem's, added by its extension.
void TGlobalDataMod::makeCash()
{
    for (const char *name :
         {"SQL_ACIKLAMA", "TKASA", "Bul_TKASA", "LISTE_OLUS", "SQL_GLOBAL", "ACLM_TUR_EDIT", "SQK_KAR_ZARAR",
          "SQL_SUZGECX", "KasaATP", "sql_update_", "sql_devir_test", "SQL_1", "SQL_ALANLAR", "DEVIR_NOT", "maxmin",
          "SQL_GRUP_SORGULA", "Kasa2Excel", "TGEL", "TGID", "KTURLER", "SQL_DEVIR", "PQACIKLAMA",
          "SQL_PDEVIR", "sql_dev_kasa", "sql_dev_kasat", "sql_dev_kasagt", "select_old_kasa",
          "SQL_TSEC", "QTURLER", "PQTURLER", "tkursec", "Kurvarmi"})
        addDataset(QLatin1String(name));
    addTable(QStringLiteral("TTURLER"), QStringLiteral("Turler"), QStringLiteral("TUR_ADI"));
    addRowIdTable(QStringLiteral("TKULTAN"), QStringLiteral("kullanicitanimlari"), QStringLiteral("ISIM"));
    addTable(QStringLiteral("TKAYIT"), QStringLiteral("kasa_silinen"), QStringLiteral("SN"));
    addTable(QStringLiteral("TKURLAR"), QStringLiteral("Para_Kuru"), QStringLiteral("SN"));
}

void TGlobalDataMod::makeBank()
{
    for (const char *name : {"tbanka", "chkBanka1", "sql_sum", "sql_bank_dis", "sql_alt_top", "tglob_bankrap",
                             "tbankaOzt", "sql_ban_ozet", "sql_ozet", "banka_ozet_liste", "sql_rap"})
        addDataset(QLatin1String(name));
    addTable(QStringLiteral("tbanka_tanim"), QStringLiteral("Firma_Banka_Bilgileri"), QStringLiteral("RID"));
    addTable(QStringLiteral("tPTx"), QStringLiteral("pt"), QStringLiteral("PTID"));
}

void TGlobalDataMod::makeAccounts()
{
    for (const char *name : {"SQL_CaHa", "SQL_CCH", "RCAHA", "SQL_CaHa_Rap", "CKSOR", "CKEXPORT"})
        addDataset(QLatin1String(name));
    addTable(QStringLiteral("cari_grp"), QStringLiteral("cari_gruplari"), QStringLiteral("GRP_ID"));
    addTable(QStringLiteral("TMUS_BLG"), QStringLiteral("musteri_bilgileri"), QStringLiteral("RECID"));
    addRowIdTable(QStringLiteral("TFIRMA_CEKTURLERI"), QStringLiteral("fct"), QStringLiteral("CEK_ADI"));
    addRowIdTable(QStringLiteral("TMUSTERI_CEKTURLERI"), QStringLiteral("mct"), QStringLiteral("CEK_ADI"));
}

void TGlobalDataMod::makePersonnel()
{
    addTable(QStringLiteral("TBILGI"), QStringLiteral("PERSONEL_BILGI"), QStringLiteral("SN"));
    addTable(QStringLiteral("TALT"), QStringLiteral("PERSONEL_ALT"), QStringLiteral("SN"));
    addTable(QStringLiteral("TARSIV"), QStringLiteral("personel_arsiv"), QStringLiteral("SN"));
    addRowIdTable(QStringLiteral("TTUR"), QStringLiteral("odeme_d"), QStringLiteral("TUR"));
}

void TGlobalDataMod::makeOthers()
{
    // This dataset carries the key for writing notes back, and with it the check. TLISTNTLR below
    // reads the same table but is given no write-back here.
    addTable(QStringLiteral("TNOTLAR"), QStringLiteral("Notlar"), QStringLiteral("SN"))
        ->setPostCheck(NotesPostCheck);
    // The notes list: its second line is the due condition of the day shown.
    db::Dataset *liste = addDataset(QStringLiteral("TLISTNTLR"));
    liste->setSqlLines({QStringLiteral("Select * From Notlar"), QStringLiteral("Where DURUM = False"),
                        QStringLiteral("/*Order By*/")});
    liste->setOrderBy(QStringLiteral("Order By SN"));
    // UYARI is no column of Notlar; its text is worked out per row by NoteAlertText.
    liste->addCalculatedField(QStringLiteral("UYARI"));
    liste->setOnCalcFields(
        [](db::Dataset &d, int row) { d.setCalculated(row, QStringLiteral("UYARI"), NoteAlertText(d, row)); });
    for (const char *name : {"tf_blgxyz", "SQLRights", "pwdChange", "TEXIM", "TEXIM2",
                             "TOTOKAY", "TPERS_OZETRAP", "TOZETRAPOR", "SQLrapor1", "sms_list",
                             "tbl_sms_listesi"})
        addDataset(QLatin1String(name));
}

// --- TDATA_TABLOLAR ------------------------------------------------------------

TDATA_TABLOLAR::TDATA_TABLOLAR() : DataModule(QStringLiteral("TDATA_TABLOLAR"), true, true)
{
    // Names are per module: this is a different dataset from the SQL_FREE of TGlobalDataMod.
    addDataset(QStringLiteral("SQL_FREE"));

    db::Dataset *bakiye = addDataset(QStringLiteral("SQL_BAKIYE"));
    // Movements of 10 in and 3 out give BKY 7. For a card without movements SQL's SUM still
    // returns one row, with NULL in it rather than 0.
    bakiye->setSqlLines({QStringLiteral("Select SUM(GIREN - CIKAN) AS BKY from stokhareketi"),
                         QStringLiteral("Where STOK_REFID = :SKX")});
    db::Dataset *liste = addDataset(QStringLiteral("KAYIT_SORGULA"));
    liste->addCalculatedField(QStringLiteral("BAKIYE"), db::ColumnKind::Float);
    // One sum per listed card: only when the settings ask for the balance
    // (the main window switches it).
    liste->setAutoCalcFields(false);
    liste->setFieldVisible(QStringLiteral("BAKIYE"), false);
    // The lambda keeps a plain pointer to SQL_BAKIYE, which is sound because the same module owns
    // both datasets. KAYIT_SORGULA's statement must select REFID, since the sum is looked up by
    // it.
    liste->setOnCalcFields([bakiye](db::Dataset &d, int row) {
        // One helper dataset serves all rows, so it is closed before its parameter changes and
        // again once the value is taken.
        bakiye->close();
        bakiye->setParam(QStringLiteral("SKX"), d.value(row, QStringLiteral("REFID")));
        // When the sum fails, the row's BAKIYE is left unset rather than given a wrong figure.
        if (bakiye->open())
            d.setCalculated(row, QStringLiteral("BAKIYE"), bakiye->value(QStringLiteral("BKY")));
        bakiye->close();
    });

    db::Dataset *depo = addDataset(QStringLiteral("tsirketDepo"));
    depo->setSqlLines({QStringLiteral("SELECT GRP_ID, GRUPADI FROM depolar"),
                       QStringLiteral("/*Order By*/")});
    depo->setOrderBy(QStringLiteral("ORDER BY GRP_ID"));
    // Run once per warehouse by genelBakiyeDurumuText(), which sets SNO to the stock item and DP
    // to the GRP_ID from tsirketDepo.
    addDataset(QStringLiteral("tsirketlerbakiye2"))
        ->setSqlLines({QStringLiteral("SELECT SUM(GIREN) AS GIRENMIK, SUM(CIKAN) AS CIKANMIK"),
                       QStringLiteral("FROM stokhareketi"),
                       QStringLiteral("WHERE (STOK_REFID = :SNO) AND (DEPO_ID = :DP)")});

    db::Dataset *recete = addDataset(QStringLiteral("receteListesi"));
    recete->setSqlLines(
        {QStringLiteral("Select REC_ID, RECETE From Receteler"),
         QStringLiteral("Order By ") + db::turkishOrder(QStringLiteral("RECETE"))});
    // The second name of the pair, REC_ID, is the column of the master, so it must stay in the
    // select of receteListesi above.
    addDataset(QStringLiteral("stok2recete"))->setMaster(recete, {{QStringLiteral("ID"),
                                                                   QStringLiteral("REC_ID")}});
    DATA_TABLOLAR = this;
    applyExtensions();
}

TDATA_TABLOLAR::~TDATA_TABLOLAR()
{
    if (DATA_TABLOLAR == this)
        DATA_TABLOLAR = nullptr;
}

// Walks the warehouses of tsirketDepo and runs tsirketlerbakiye2 for each, adding one line with
// quantity in minus quantity out. Both datasets are closed again on the way out, also after a
// failure.
QString TDATA_TABLOLAR::genelBakiyeDurumuText(int stkno, const QString &stokcinsix)
{
    const QString line = QStringLiteral("================================");
    QStringList lines{QStringLiteral("== ŞİRKETLER İÇİN BAKİYE DURUMU ========="), line,
                      QStringLiteral("Stok Cinsi : ") + stokcinsix, line};
    db::Dataset *depo = ds(QStringLiteral("tsirketDepo"));
    db::Dataset *miktar = ds(QStringLiteral("tsirketlerbakiye2"));
    // Failure gives an empty text, which cannot be mistaken for a firm without warehouses: that
    // still gives the heading lines.
    if (!depo->open())
        return {};
    // Turkish notation with a decimal comma and no thousands separator: 1234.5 is written 1234,5.
    QLocale tr(QLocale::Turkish, QLocale::Turkey);
    tr.setNumberOptions(QLocale::OmitGroupSeparator);
    for (int r = 0; r < depo->count(); ++r) {
        miktar->close();
        miktar->setParam(QStringLiteral("SNO"), stkno);
        miktar->setParam(QStringLiteral("DP"), depo->value(r, QStringLiteral("GRP_ID")));
        // One failed sum drops the whole text, so that a list with warehouses lacking is not shown
        // as complete.
        if (!miktar->open()) {
            depo->close();
            return {};
        }
        const double kalan = miktar->value(QStringLiteral("GIRENMIK")).toDouble()
                             - miktar->value(QStringLiteral("CIKANMIK")).toDouble();
        // Fifteen significant digits hide the binary rounding of the subtraction: 0.3 - 0.1 is
        // stored as 0.19999999999999998 but shows as 0,2.
        lines << depo->value(r, QStringLiteral("GRUPADI")).toString() + QStringLiteral("\t: ")
                     + tr.toString(kalan, 'g', 15);
        miktar->close();
    }
    depo->close();
    QString text = QStringLiteral("\r\n");
    for (const QString &l : lines)
        text += l + QStringLiteral("\r\n");
    return text;
}

void TDATA_TABLOLAR::msggenel_bakiye_durumu(int stkno, const QString &stokcinsix)
{
    const QString text = genelBakiyeDurumuText(stkno, stokcinsix);
    // An empty text stands for a failed statement, so no balance box opens then.
    if (!text.isEmpty())
        prompt::messageBox(QStringLiteral("Bakiye Durumu"), text, prompt::Icon::Information);
}

// --- TDATAMOD_TMP ----------------------------------------------------------------

TDATAMOD_TMP::TDATAMOD_TMP() : DataModule(QStringLiteral("TDATAMOD_TMP"), false, false)
{
    addTable(QStringLiteral("TBAKIYE_"), QStringLiteral("work.bakiyerporu"), QStringLiteral("REC_ID"));
    addTable(QStringLiteral("TSTOKTMP"), QStringLiteral("work.StokTMP"), QStringLiteral("REC_ID"));
    db::Dataset *hizli = addTable(QStringLiteral("thzhareket"), QStringLiteral("work.HizliHarket"),
                                  QStringLiteral("REFID"));
    db::Dataset *toplam = addDataset(QStringLiteral("sql_hes"));
    // Summed exactly in whole ten-thousandths, which the dataset reads as amounts.
    toplam->setSql(QStringLiteral("SELECT %1 AS ISK_TUT, %2 AS KDV_TUT, %3 AS TUTAR FROM work.HizliHarket")
                       .arg(db::exactSum(QStringLiteral("ISK_TUT")), db::exactSum(QStringLiteral("KDV_TUT")),
                            db::exactSum(QStringLiteral("TUTAR"))));
    // These names must match the AS names of the select above, as the format is attached by column
    // name. The sums arrive as whole numbers: 0.1 and 0.2 add up as 1000 and 2000 to 3000, which
    // stands for 0.3.
    for (const char *f : {"ISK_TUT", "KDV_TUT", "TUTAR"})
        toplam->setColumnFormat(QLatin1String(f), {db::ColumnKind::Float, {}, true});
    // Runs the totals again over the whole of work.HizliHarket, whatever rows thzhareket itself
    // lists.
    const auto reopen = [toplam](db::Dataset &) {
        toplam->close();
        toplam->open();
    };
    // The three hooks keep sql_hes in step with thzhareket from its opening on. They hang on that
    // dataset, so code that changes the table by another statement has to reopen one of the two
    // itself.
    hizli->setAfterOpen(reopen);
    hizli->setAfterPost(reopen);
    hizli->setAfterDelete(reopen);
    for (const char *name : {"bakiyerporu2", "insbakiyerporu2", "SQL_KOD", "SQL_TMP"})
        addDataset(QLatin1String(name));
    db::Dataset *kullanici = addDataset(QStringLiteral("getUsrNm"));
    // ID must be set before opening.
    kullanici->setSqlLines({QStringLiteral("SELECT UserName FROM sys.Users"),
                            QStringLiteral("WHERE USERID = :ID")});
    DATAMOD_TMP = this;
    applyExtensions();
}

TDATAMOD_TMP::~TDATAMOD_TMP()
{
    if (DATAMOD_TMP == this)
        DATAMOD_TMP = nullptr;
}

// --- TDATALAR ----------------------------------------------------------------------

namespace {

// Adds the column TMPFDRM, which puts the number in FDRUMU into words. The list is captured by
// copy because callers pass temporaries. The statement given to the dataset later must select
// FDRUMU.
void statusText(db::Dataset *d, const QStringList &texts)
{
    d->addCalculatedField(QStringLiteral("TMPFDRM"));
    d->setOnCalcFields([texts](db::Dataset &ds, int row) {
        // Codes count from 1 and the list from 0: for SQL_SPARISs, 2 takes texts[1], "Bitti". NULL
        // reads as 0, and 0, negative numbers or 4 fall outside the list and give an empty text.
        const int drm = ds.value(row, QStringLiteral("FDRUMU")).toInt();
        ds.setCalculated(row, QStringLiteral("TMPFDRM"),
                         drm >= 1 && drm <= texts.size() ? texts[drm - 1] : QString());
    });
}

} // namespace

TDATALAR::TDATALAR() : DataModule(QStringLiteral("TDATALAR"), true, false)
{
    // The position in the list is the code, so the texts must not be reordered. The two lists
    // differ at code 2.
    statusText(addDataset(QStringLiteral("SQL_TEKLIFs")),
               {QStringLiteral("Beklemede"), QStringLiteral("S.Dönüştürülmüş"),
                QStringLiteral("İptal")});
    statusText(addDataset(QStringLiteral("SQL_SPARISs")),
               {QStringLiteral("Beklemede"), QStringLiteral("Bitti"), QStringLiteral("İptal")});
    db::Dataset *teslim = addDataset(QStringLiteral("TTESLIM"));
    teslim->addCalculatedField(QStringLiteral("RECST"));
    teslim->setOnCalcFields([](db::Dataset &d, int row) {
        // The sign of FATURAID decides: 15 gives "F", -15 gives "İ", and 0 gives "-". NULL
        // converts to 0 and so also gives "-".
        const qint64 fatura = d.value(row, QStringLiteral("FATURAID")).toLongLong();
        d.setCalculated(row, QStringLiteral("RECST"),
                        fatura > 0 ? QStringLiteral("F")
                                   : fatura == 0 ? QStringLiteral("-") : QStringLiteral("İ"));
    });
    DATALAR = this;
    applyExtensions();
}

TDATALAR::~TDATALAR()
{
    if (DATALAR == this)
        DATALAR = nullptr;
}

// Keep these names equal to the ones the constructors hand to DataModule, since extensions are
// looked up by the latter.
void registerCore()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.add<TGlobalDataMod>(QStringLiteral("TGlobalDataMod"));
    r.add<TDATA_TABLOLAR>(QStringLiteral("TDATA_TABLOLAR"));
    r.add<TDATAMOD_TMP>(QStringLiteral("TDATAMOD_TMP"));
    r.add<TDATALAR>(QStringLiteral("TDATALAR"));
}
