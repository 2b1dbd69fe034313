// The personnel subsystem's plug-in point; see personnel.h. The payments
// and the archive follow the active card (ALT_NO = its SN); a new row takes
// the card's SN.
#include "personnel/personnel.h"

#include "core/data_modules.h"
#include "platform/db/dataset.h"

namespace {

const QString kNoDate = QStringLiteral("İŞLEM DURDURULDU.\r\n\r\nİŞLEM TARİHİNİ GİRMEK ZORUNDASINIZ.");

// dated: a row needs its date, without which a payment would count in no
// pay period.
void makeDetail(db::Dataset *detail, db::Dataset *card, const QString &table, bool dated)
{
    detail->setSqlLines({QStringLiteral("SELECT * FROM ") + table, QStringLiteral("WHERE ALT_NO = :SN"),
                         QStringLiteral("/*Order By*/")});
    detail->setOrderBy(QStringLiteral("ORDER BY ALT_NO, SN"));
    detail->setMaster(card, {{QStringLiteral("SN"), QStringLiteral("SN")}});
    detail->setBeforePost([card, dated](db::Dataset &d) {
        if (dated && d.isNull(QStringLiteral("ODEME_TARIHI")))
            return d.refuse(kNoDate);
        if (d.isNull(QStringLiteral("ALT_NO")))
            d.setValue(QStringLiteral("ALT_NO"), card->value(QStringLiteral("SN")));
        return true;
    });
}

void extendGlobal(DataModule &m)
{
    db::Dataset *card = m.ds(QStringLiteral("TBILGI"));
    makeDetail(m.ds(QStringLiteral("TALT")), card, QStringLiteral("PERSONEL_ALT"), true);
    makeDetail(m.ds(QStringLiteral("TARSIV")), card, QStringLiteral("personel_arsiv"), false);
    for (const char *f : {"ODENECEK_UCRET", "BORC", "ALACAK"})
        card->setColumnFormat(QLatin1String(f), {db::ColumnKind::Float, QStringLiteral("#,###0.00")});

    // The payment types in stored order, as the type editor lists them.
    m.ds(QStringLiteral("TTUR"))->setOrderBy(QStringLiteral("ORDER BY ") + db::Dataset::rowIdField());

    m.addDataset(QStringLiteral("HESAPLA"))
        ->setSqlLines({QStringLiteral("SELECT SUM(ODENEN) AS AMT FROM PERSONEL_ALT"), QString()});
    m.addDataset(QStringLiteral("ARALIK_TOPLAMI"))
        ->setSqlLines({QStringLiteral("Select distinct ODEME_TURU FROM PERSONEL_ALT")});
    m.addDataset(QStringLiteral("PERS_ALT_TMP"))
        ->setSqlLines({QStringLiteral("SELECT * FROM PERSONEL_ALT"), QStringLiteral("WHERE ALT_NO = :ID1"),
                       QStringLiteral("ORDER BY ODEME_TARIHI")});
    db::Dataset *work = m.ds(QStringLiteral("TOTOKAY"));
    work->setSqlLines({QStringLiteral("SELECT rowid AS DS_ROWID, * FROM work.pers_oto_kayit"), QStringLiteral("/*Order By*/")});
    work->setOrderBy(QStringLiteral("ORDER BY rowid"));
    work->setUpdateTableByRowId(QStringLiteral("work.pers_oto_kayit"));
    work->setColumnFormat(QStringLiteral("TUTAR"), {db::ColumnKind::Float, QStringLiteral("#,###0.00")});
    // Its date becomes the payment's and the cash row's.
    work->setBeforePost([](db::Dataset &d) {
        return !d.isNull(QStringLiteral("KASATARIHI")) || d.refuse(kNoDate);
    });
    m.ds(QStringLiteral("TPERS_OZETRAP"))
        ->setSqlLines({QStringLiteral("SELECT * FROM work.pers_ozetrapor")});
}

} // namespace

void registerPersonnel()
{
    DataModule::addExtension(QStringLiteral("TGlobalDataMod"), extendGlobal);
}
