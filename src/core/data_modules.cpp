// The data modules and their dataset rules; see data_modules.h.
#include "core/data_modules.h"

#include "core/balances.h"
#include "core/core_hooks.h"
#include "core/currency_format.h"
#include "core/notes.h"
#include "core/recid.h"
#include "core/rights.h"
#include "core/window_registry.h"
#include "platform/db/dataset.h"
#include "platform/db/dialect.h"
#include "platform/db/session.h"
#include "platform/export/export_dialog.h"
#include "platform/prompt.h"

#include <QLocale>

namespace {

const QString kYetkiYok = QStringLiteral("\r\nYetkiniz Yetersiz !");
const QString kFarkliPara =
    QStringLiteral("\r\nAktif satırda farklı para birimleri kullanamazsınız !");
const QString kBankaBos = QStringLiteral("\r\nBanka adı ve şube bilgisi boş bırakılamaz !");
const QString kBankaVar = QStringLiteral("\r\nBanka tanımlı !");

QHash<QString, QList<DataModule::Extension>> &extensions()
{
    static QHash<QString, QList<DataModule::Extension>> list;
    return list;
}

QHash<QString, QPointer<DataModule>> &liveModules()
{
    static QHash<QString, QPointer<DataModule>> live;
    return live;
}

void warn(const QString &text) { prompt::messageDlg(text, prompt::DlgType::Warning, prompt::Ok); }

// The rights check before a post: the insert right for a new row, the
// update right for any other. A refusal keeps the row in edit.
bool allowed(const ModuleRights &rights, bool newRow)
{
    if (newRow ? rights.Insx : rights.Updx)
        return true;
    warn(kYetkiYok);
    return false;
}

// A key from a counter, inside the post's transaction so that a failed
// write gives it back; a counter that cannot give one refuses the post
// (its error window shows after the rollback) rather than save a row with
// key -1.
bool takeKey(db::Dataset &d, const QString &field, const QString &counter)
{
    const int id = GetRecID(counter);
    if (id < 0)
        return false;
    d.setValue(field, id);
    return true;
}

// A bank and branch must be given.
bool branchIsGiven(db::Dataset &d, const QString &branchField)
{
    if (d.value(QStringLiteral("BANKA_ADI")).toString().trimmed().isEmpty()
        || d.value(branchField).toString().trimmed().isEmpty()) {
        warn(kBankaBos);
        return false;
    }
    return true;
}

// They must not name another row's branch. Counted inside the post's
// transaction, so that no other program adds the same branch meanwhile.
// The names go in as parameters: a name with an apostrophe matches itself.
bool branchIsUnique(db::Dataset &d, db::Dataset &check, const QString &table,
                    const QString &branchField, const QString &keyField)
{
    const QString bank = d.value(QStringLiteral("BANKA_ADI")).toString();
    const QString branch = d.value(branchField).toString();
    const QString match = QStringLiteral("(BANKA_ADI = :BANKA) AND (") + branchField
                          + QStringLiteral(" = :SUBE)");
    check.close();
    QString where = QStringLiteral("WHERE ") + match;
    if (!d.isNull(keyField)) {
        where = QStringLiteral("WHERE (") + keyField + QStringLiteral(" <> :KEY) AND ") + match;
        check.setParam(QStringLiteral("KEY"), d.value(keyField));
    }
    check.setSqlLines({QStringLiteral("SELECT COUNT(*) AS RCX FROM ") + table, where});
    check.setParam(QStringLiteral("BANKA"), bank);
    check.setParam(QStringLiteral("SUBE"), branch);
    // A failed count has shown the error window and must not let the row in.
    if (!check.open())
        return false;
    const int rcx = check.value(QStringLiteral("RCX")).toInt();
    check.close();
    return rcx > 0 ? d.refuse(kBankaVar) : true;
}

void toplamlar()
{
    if (contracts::PersonnelTotals *p = personnelHooks())
        p->TOPLAMLARXXX();
}

// HAREKET_TURU 1 is a debit, anything else a credit.
void splitBorcAlacak(db::Dataset &d, int row)
{
    const QVariant tutar = d.value(row, QStringLiteral("TUTAR"));
    const bool borc = d.value(row, QStringLiteral("HAREKET_TURU")).toInt() == 1;
    d.setCalculated(row, QStringLiteral("BORC"), borc ? tutar : QVariant(0.0));
    d.setCalculated(row, QStringLiteral("ALACAK"), borc ? QVariant(0.0) : tutar);
}

// The balance columns CBAKIYE1..3 of the account list (GetCariBakiye in
// TL, EUR and USD) and its FROM clause: the movements and the customer and
// firm cheque items of the row's account, summed in ten-thousandths through
// the balance indexes. Being correlated, they are summed only for the rows
// a page reads and never for a count; grouping every movement of the
// company made each open, count and total grow with all movements.
QString accountListBalances()
{
    const auto scaled = [](const QString &column) {
        return QStringLiteral("CASE HAREKET_TURU WHEN 1 THEN 1 ELSE -1 END * CAST(ROUND(%1 * 10000) AS BIGINT)")
            .arg(column);
    };
    QStringList columns;
    for (int c = 1; c <= 3; ++c)
        columns << QStringLiteral("(COALESCE((SELECT SUM(%2) FROM cari_hareketleri WHERE MRID = RCN AND PTID = %1 "
                                  "AND HAREKET_TURU IN (1, 2)), 0) + COALESCE((SELECT SUM(%3) FROM Cari_taksitler "
                                  "WHERE CRID = RCN AND PTID = %1 AND HAREKET_TURU IN (1, 2) AND HAREKET_CINSI IN "
                                  "(%4, %5)), 0)) / 10000.0 AS CBAKIYE%1")
                       .arg(QString::number(c), scaled(QStringLiteral("TUTAR")), scaled(QStringLiteral("TAKSIT_TUTAR")),
                            QString::number(kIslemGrubuCekMusteri), QString::number(kIslemGrubuCekFirma));
    return columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM cari_ustblg");
}

void addBorcAlacak(db::Dataset *d)
{
    d->addCalculatedField(QStringLiteral("BORC"), db::ColumnKind::Float);
    d->addCalculatedField(QStringLiteral("ALACAK"), db::ColumnKind::Float);
    d->setOnCalcFields(splitBorcAlacak);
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
    if (liveModules().value(m_className) == this)
        liveModules().remove(m_className);
}

db::Dataset *DataModule::ds(const QString &name) const { return m_datasets.value(name); }

db::Dataset *DataModule::addDataset(const QString &name)
{
    if (db::Dataset *d = m_datasets.value(name))
        return d;
    auto *d = new db::Dataset(this);
    d->setObjectName(name);
    m_datasets.insert(name, d);
    m_order << name;
    return d;
}

db::Dataset *DataModule::addTable(const QString &name, const QString &table, const QString &key)
{
    db::Dataset *d = addDataset(name);
    d->setSqlLines({QStringLiteral("SELECT * FROM ") + table, QStringLiteral("/*Where*/"),
                    QStringLiteral("/*Order By*/")});
    d->setOrderBy(QStringLiteral("ORDER BY ") + key);
    d->setUpdateTable(table, key);
    return d;
}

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
    if (!m_export) {
        m_export = std::make_unique<dataexport::ExportDialog>();
        m_export->setObjectName(QStringLiteral("EXPORTX"));
        m_export->setSettingsButtonsVisible(m_exportSettingsButtons);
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
    extensions()[className] << fn;
    if (DataModule *m = liveModules().value(className))
        fn(*m);
}

void DataModule::clearExtensions() { extensions().clear(); }

void DataModule::applyExtensions()
{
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
    GlobalDataMod = this;
    applyExtensions();
}

TGlobalDataMod::~TGlobalDataMod()
{
    if (GlobalDataMod == this)
        GlobalDataMod = nullptr;
}

void TGlobalDataMod::makeCash()
{
    db::Dataset *aciklama = addDataset(QStringLiteral("SQL_ACIKLAMA"));
    aciklama->setSqlLines({QStringLiteral("SELECT DISTINCT ACIKLAMA AS ACIKLAMA FROM KASAM"),
                           QStringLiteral("/*Where*/"), QStringLiteral("/*Order By*/")});
    aciklama->setOrderBy(QStringLiteral("ORDER BY ")
                         + db::turkishOrder(QStringLiteral("ACIKLAMA")));

    db::Dataset *kasa = addDataset(QStringLiteral("TKASA"));
    kasa->setSqlLines({QStringLiteral("Select SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, "
                                      "GIDER_TL, GIDER_DM, GIDER_USD, ACIKLAMA, SIRA_NO, CRHID "
                                      "From Kasam"),
                       QStringLiteral("Where TARIH = :TRH"), QStringLiteral("/*Order By*/")});
    // The book's order is the key order.
    kasa->setOrderBy(QStringLiteral("ORDER BY SN"));
    kasa->setUpdateTable(QStringLiteral("Kasam"), QStringLiteral("SN"));
    kasa->setPostCheck([](db::Dataset &d) {
        if (!allowed(Rights_kasa, d.isNull(QStringLiteral("SN"))))
            return false;
        if (d.isNull(QStringLiteral("CRHID")))
            d.setValue(QStringLiteral("CRHID"), 0);
        if (d.isNull(QStringLiteral("TARIH")))
            d.setValue(QStringLiteral("TARIH"), d.param(QStringLiteral("TRH")));
        return true;
    });
    kasa->setBeforePost([](db::Dataset &d) {
        return !d.isNull(QStringLiteral("SN"))
               || takeKey(d, QStringLiteral("SN"), QStringLiteral("ref_Kasam"));
    });
    const auto afterChange = [aciklama](db::Dataset &) {
        if (SUANHESAPLAMAYAPMA)
            return;
        aciklama->close();
        aciklama->open();
        if (contracts::TFRM_KASA *k = cashBookHooks())
            k->GUNLUK_ALT_TOPLAM_AL();
    };
    kasa->setAfterPost(afterChange);
    kasa->setAfterDelete(afterChange);

    for (const char *name :
         {"Bul_TKASA", "LISTE_OLUS", "SQL_GLOBAL", "ACLM_TUR_EDIT", "SQK_KAR_ZARAR", "SQL_SUZGECX",
          "KasaATP", "sql_update_", "sql_devir_test", "SQL_1", "SQL_ALANLAR", "DEVIR_NOT", "maxmin",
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
    db::Dataset *banka = addDataset(QStringLiteral("tbanka"));
    banka->setSql(QStringLiteral("select * from banka"));
    banka->setUpdateTable(QStringLiteral("banka"), QStringLiteral("REC_ID"));
    banka->setPostCheck([](db::Dataset &d) {
        if (!allowed(Rights_banka, d.state() == db::Dataset::Insert))
            return false;
        if (!d.isNull(QStringLiteral("GIRIS")) && d.isNull(QStringLiteral("GTIP")))
            d.setValue(QStringLiteral("GTIP"), 1);
        if (!d.isNull(QStringLiteral("CIKIS")) && d.isNull(QStringLiteral("CTIP")))
            d.setValue(QStringLiteral("CTIP"), 1);
        if (!d.isNull(QStringLiteral("GTIP")) && !d.isNull(QStringLiteral("CTIP"))
            && d.value(QStringLiteral("GTIP")).toInt() != d.value(QStringLiteral("CTIP")).toInt()) {
            warn(kFarkliPara);
            return false;
        }
        contracts::TBanka_modul *book = bankBookHooks();
        if (book && book->FOPEN() && d.isNull(QStringLiteral("TARIH")))
            d.setValue(QStringLiteral("TARIH"), book->NOWX());
        return true;
    });
    banka->setBeforePost([](db::Dataset &d) {
        return !d.isNull(QStringLiteral("REC_ID"))
               || takeKey(d, QStringLiteral("REC_ID"), QStringLiteral("ref_banka"));
    });
    banka->setAfterPost([](db::Dataset &) {
        contracts::TBanka_modul *book = bankBookHooks();
        if (book && book->FOPEN())
            book->GunlukAltToplam(1);
    });

    db::Dataset *check = addDataset(QStringLiteral("chkBanka1"));
    db::Dataset *tanim = addTable(QStringLiteral("tbanka_tanim"),
                                  QStringLiteral("Firma_Banka_Bilgileri"), QStringLiteral("RID"));
    tanim->setPostCheck(
        [](db::Dataset &d) { return branchIsGiven(d, QStringLiteral("SUBE_ADI")); });
    tanim->setBeforePost([check](db::Dataset &d) {
        return branchIsUnique(d, *check, QStringLiteral("Firma_Banka_Bilgileri"),
                              QStringLiteral("SUBE_ADI"), QStringLiteral("RID"));
    });

    for (const char *name : {"sql_sum", "sql_bank_dis", "sql_alt_top", "tglob_bankrap",
                             "tbankaOzt", "sql_ban_ozet", "sql_ozet", "banka_ozet_liste"})
        addDataset(QLatin1String(name));
    addTable(QStringLiteral("tPTx"), QStringLiteral("pt"), QStringLiteral("PTID"));

    db::Dataset *rap = addDataset(QStringLiteral("sql_rap"));
    rap->setSql(QStringLiteral("select * from banka"));
    rap->addCalculatedField(QStringLiteral("xx1"));
    rap->addCalculatedField(QStringLiteral("xx2"));
    rap->setOnCalcFields([](db::Dataset &d, int row) {
        const auto name = [](const QVariant &tip) {
            switch (tip.toInt()) {
            case 1: return TLShortName;
            case 2: return EURShortName;
            case 3: return USDShortName;
            default: return QString();
            }
        };
        d.setCalculated(row, QStringLiteral("xx1"), name(d.value(row, QStringLiteral("GTIP"))));
        d.setCalculated(row, QStringLiteral("xx2"), name(d.value(row, QStringLiteral("CTIP"))));
    });
}

void TGlobalDataMod::makeAccounts()
{
    db::Dataset *caha = addDataset(QStringLiteral("SQL_CaHa"));
    addBorcAlacak(caha);
    caha->addCalculatedField(QStringLiteral("BAKIYE1"), db::ColumnKind::Float);
    caha->setBeforeOpen([this](db::Dataset &) {
        _bakiye1 = Money();
        _bk1 = false;
    });
    caha->setOnCalcFields([this](db::Dataset &d, int row) {
        splitBorcAlacak(d, row);
        const Money tutar = Money::fromVariant(d.value(row, QStringLiteral("TUTAR")));
        if (d.value(row, QStringLiteral("HAREKET_TURU")).toInt() == 1)
            _bakiye1 += tutar;
        else
            _bakiye1 -= tutar;
        d.setCalculated(row, QStringLiteral("BAKIYE1"), _bakiye1.toDouble());
    });
    for (const char *name : {"SQL_CCH", "RCAHA", "SQL_CaHa_Rap"})
        addBorcAlacak(addDataset(QLatin1String(name)));

    // The list's lines: 0 fixed, 1 the WHERE line and 2 the ORDER BY line
    // of the window. The balances are summed for the rows a page reads.
    db::Dataset *liste = addDataset(QStringLiteral("CKSOR"));
    liste->setSqlLines({QStringLiteral("SELECT RCN, CARIKODU, UNVANI, IADI_SOYADI, IL, ILCE, ADRES1, ADRES2, "
                                       "FAKS, TEL1, TEL2, GSM, OZELKOD1, OZELKOD2, KART_DRM, MGRP_ID, "
                                       "KART_TRH, FVR, ")
                            + accountListBalances(),
                        QString(), QStringLiteral("Order By CARIKODU ASC")});
    for (const char *f : {"CBAKIYE1", "CBAKIYE2", "CBAKIYE3"})
        liste->setColumnFormat(QLatin1String(f), {db::ColumnKind::Float, QStringLiteral("#,###0.00")});
    db::Dataset *ihrac = addDataset(QStringLiteral("CKEXPORT"));
    ihrac->addCalculatedField(QStringLiteral("TL_BORC"), db::ColumnKind::Float);
    ihrac->addCalculatedField(QStringLiteral("TL_ALACAK"), db::ColumnKind::Float);
    ihrac->setOnCalcFields([](db::Dataset &d, int row) {
        const std::optional<Money> b = GetCariBakiye(d.value(row, QStringLiteral("RCN")).toInt(), 1);
        if (!b)
            return;
        d.setCalculated(row, QStringLiteral("TL_BORC"), *b > Money() ? b->toDouble() : 0.0);
        d.setCalculated(row, QStringLiteral("TL_ALACAK"), *b <= Money() ? (-*b).toDouble() : 0.0);
    });

    addTable(QStringLiteral("cari_grp"), QStringLiteral("cari_gruplari"), QStringLiteral("GRP_ID"));
    db::Dataset *musBlg = addTable(QStringLiteral("TMUS_BLG"), QStringLiteral("musteri_bilgileri"),
                                   QStringLiteral("RECID"));
    db::Dataset *check = ds(QStringLiteral("chkBanka1"));
    musBlg->setPostCheck(
        [](db::Dataset &d) { return branchIsGiven(d, QStringLiteral("SUBESI")); });
    musBlg->setBeforePost([check](db::Dataset &d) {
        return branchIsUnique(d, *check, QStringLiteral("musteri_bilgileri"),
                              QStringLiteral("SUBESI"), QStringLiteral("RECID"));
    });
    addRowIdTable(QStringLiteral("TFIRMA_CEKTURLERI"), QStringLiteral("fct"), QStringLiteral("CEK_ADI"));
    addRowIdTable(QStringLiteral("TMUSTERI_CEKTURLERI"), QStringLiteral("mct"), QStringLiteral("CEK_ADI"));
}

void TGlobalDataMod::makePersonnel()
{
    db::Dataset *bilgi = addTable(QStringLiteral("TBILGI"), QStringLiteral("PERSONEL_BILGI"),
                                  QStringLiteral("SN"));
    bilgi->setPostCheck([](db::Dataset &d) {
        if (!allowed(Rights_personel, d.state() == db::Dataset::Insert))
            return false;
        if (d.isModified())
            for (const QString f : {QStringLiteral("BORC"), QStringLiteral("ALACAK")})
                if (d.isNull(f) || d.value(f).toDouble() < 0)
                    d.setValue(f, 0);
        return true;
    });
    db::Dataset *alt = addTable(QStringLiteral("TALT"), QStringLiteral("PERSONEL_ALT"),
                                QStringLiteral("SN"));
    alt->setPostCheck([](db::Dataset &d) {
        return allowed(Rights_personel, d.state() == db::Dataset::Insert);
    });
    // A delete moves to another row, so the totals follow it as after a
    // scroll: the deleted person's totals must not stay on show.
    for (db::Dataset *d : {bilgi, alt}) {
        d->setAfterScroll([](db::Dataset &) { toplamlar(); });
        d->setAfterPost([](db::Dataset &) { toplamlar(); });
        d->setAfterDelete([](db::Dataset &) { toplamlar(); });
    }
    addTable(QStringLiteral("TARSIV"), QStringLiteral("personel_arsiv"), QStringLiteral("SN"));
    addRowIdTable(QStringLiteral("TTUR"), QStringLiteral("odeme_d"), QStringLiteral("TUR"));
}

void TGlobalDataMod::makeOthers()
{
    addTable(QStringLiteral("TNOTLAR"), QStringLiteral("Notlar"), QStringLiteral("SN"))
        ->setPostCheck(NotesPostCheck);
    // The notes list: its second line is the due condition of the day shown.
    db::Dataset *liste = addDataset(QStringLiteral("TLISTNTLR"));
    liste->setSqlLines({QStringLiteral("Select * From Notlar"), QStringLiteral("Where DURUM = False"),
                        QStringLiteral("/*Order By*/")});
    liste->setOrderBy(QStringLiteral("Order By SN"));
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
    addDataset(QStringLiteral("SQL_FREE"));

    db::Dataset *bakiye = addDataset(QStringLiteral("SQL_BAKIYE"));
    bakiye->setSqlLines({QStringLiteral("Select SUM(GIREN - CIKAN) AS BKY from stokhareketi"),
                         QStringLiteral("Where STOK_REFID = :SKX")});
    db::Dataset *liste = addDataset(QStringLiteral("KAYIT_SORGULA"));
    liste->addCalculatedField(QStringLiteral("BAKIYE"), db::ColumnKind::Float);
    // One sum per listed card: only when the settings ask for the balance
    // (the main window switches it).
    liste->setAutoCalcFields(false);
    liste->setFieldVisible(QStringLiteral("BAKIYE"), false);
    liste->setOnCalcFields([bakiye](db::Dataset &d, int row) {
        bakiye->close();
        bakiye->setParam(QStringLiteral("SKX"), d.value(row, QStringLiteral("REFID")));
        if (bakiye->open())
            d.setCalculated(row, QStringLiteral("BAKIYE"), bakiye->value(QStringLiteral("BKY")));
        bakiye->close();
    });

    db::Dataset *depo = addDataset(QStringLiteral("tsirketDepo"));
    depo->setSqlLines({QStringLiteral("SELECT GRP_ID, GRUPADI FROM depolar"),
                       QStringLiteral("/*Order By*/")});
    depo->setOrderBy(QStringLiteral("ORDER BY GRP_ID"));
    addDataset(QStringLiteral("tsirketlerbakiye2"))
        ->setSqlLines({QStringLiteral("SELECT SUM(GIREN) AS GIRENMIK, SUM(CIKAN) AS CIKANMIK"),
                       QStringLiteral("FROM stokhareketi"),
                       QStringLiteral("WHERE (STOK_REFID = :SNO) AND (DEPO_ID = :DP)")});

    db::Dataset *recete = addDataset(QStringLiteral("receteListesi"));
    recete->setSqlLines(
        {QStringLiteral("Select REC_ID, RECETE From Receteler"),
         QStringLiteral("Order By ") + db::turkishOrder(QStringLiteral("RECETE"))});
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

QString TDATA_TABLOLAR::genelBakiyeDurumuText(int stkno, const QString &stokcinsix)
{
    const QString line = QStringLiteral("================================");
    QStringList lines{QStringLiteral("== ŞİRKETLER İÇİN BAKİYE DURUMU ========="), line,
                      QStringLiteral("Stok Cinsi : ") + stokcinsix, line};
    db::Dataset *depo = ds(QStringLiteral("tsirketDepo"));
    db::Dataset *miktar = ds(QStringLiteral("tsirketlerbakiye2"));
    if (!depo->open())
        return {};
    QLocale tr(QLocale::Turkish, QLocale::Turkey);
    tr.setNumberOptions(QLocale::OmitGroupSeparator);
    for (int r = 0; r < depo->count(); ++r) {
        miktar->close();
        miktar->setParam(QStringLiteral("SNO"), stkno);
        miktar->setParam(QStringLiteral("DP"), depo->value(r, QStringLiteral("GRP_ID")));
        if (!miktar->open()) {
            depo->close();
            return {};
        }
        const double kalan = miktar->value(QStringLiteral("GIRENMIK")).toDouble()
                             - miktar->value(QStringLiteral("CIKANMIK")).toDouble();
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
    toplam->setSql(QStringLiteral("SELECT SUM(ISK_TUT) AS ISK_TUT, SUM(KDV_TUT) AS KDV_TUT, "
                                  "SUM(TUTAR) AS TUTAR FROM work.HizliHarket"));
    const auto reopen = [toplam](db::Dataset &) {
        toplam->close();
        toplam->open();
    };
    hizli->setAfterOpen(reopen);
    hizli->setAfterPost(reopen);
    hizli->setAfterDelete(reopen);
    for (const char *name : {"bakiyerporu2", "insbakiyerporu2", "SQL_KOD", "SQL_TMP"})
        addDataset(QLatin1String(name));
    db::Dataset *kullanici = addDataset(QStringLiteral("getUsrNm"));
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

void statusText(db::Dataset *d, const QStringList &texts)
{
    d->addCalculatedField(QStringLiteral("TMPFDRM"));
    d->setOnCalcFields([texts](db::Dataset &ds, int row) {
        const int drm = ds.value(row, QStringLiteral("FDRUMU")).toInt();
        ds.setCalculated(row, QStringLiteral("TMPFDRM"),
                         drm >= 1 && drm <= texts.size() ? texts[drm - 1] : QString());
    });
}

} // namespace

TDATALAR::TDATALAR() : DataModule(QStringLiteral("TDATALAR"), true, false)
{
    statusText(addDataset(QStringLiteral("SQL_TEKLIFs")),
               {QStringLiteral("Beklemede"), QStringLiteral("S.Dönüştürülmüş"),
                QStringLiteral("İptal")});
    statusText(addDataset(QStringLiteral("SQL_SPARISs")),
               {QStringLiteral("Beklemede"), QStringLiteral("Bitti"), QStringLiteral("İptal")});
    db::Dataset *teslim = addDataset(QStringLiteral("TTESLIM"));
    teslim->addCalculatedField(QStringLiteral("RECST"));
    teslim->setOnCalcFields([](db::Dataset &d, int row) {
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

void registerCore()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.add<TGlobalDataMod>(QStringLiteral("TGlobalDataMod"));
    r.add<TDATA_TABLOLAR>(QStringLiteral("TDATA_TABLOLAR"));
    r.add<TDATAMOD_TMP>(QStringLiteral("TDATAMOD_TMP"));
    r.add<TDATALAR>(QStringLiteral("TDATALAR"));
}
