// The personnel subsystem's plug-in point; see personnel.h. The payments
// and the archive follow the active card (ALT_NO = its SN); a new row takes
// the card's SN.
#include "personnel/personnel.h"

#include "books/books.h"
#include "core/data_modules.h"
#include "core/dataset_rules.h"
#include "core/rights.h"
#include "personnel/summaries.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"

namespace {

// Configures the personnel datasets of the data module: their queries, the link of payments and
// archive to the active card, column formats and the checks run before a post. registerPersonnel
// hands extendGlobal over as an extension of TGlobalDataMod, and the datasets are set up when that
// runs. A payment edited in TALT passes its right check and date check, then writePayment turns
// the row into a books::Payment and gives it to the books' functions.
const QString kNoDate = QStringLiteral("İŞLEM DURDURULDU.\r\n\r\nİŞLEM TARİHİNİ GİRMEK ZORUNDASINIZ.");

// dated: a row needs its date, without which a payment would count in no
// pay period.
void makeDetail(db::Dataset *detail, db::Dataset *card, const QString &table, bool dated)
{
    detail->setSqlLines({QStringLiteral("SELECT * FROM ") + table, QStringLiteral("WHERE ALT_NO = :SN"),
                         QStringLiteral("/*Order By*/")});
    detail->setOrderBy(QStringLiteral("ORDER BY ALT_NO, SN"));
    detail->setMaster(card, {{QStringLiteral("SN"), QStringLiteral("SN")}});
    // The distribution's own mark, never shown.
    detail->setFieldVisible(QStringLiteral("DISTRIBUTED"), false);
    // The check keeps the card pointer, so the card's dataset must live as long as the detail can
    // post.
    detail->setBeforePost([card, dated](db::Dataset &d) {
        if (dated && d.isNull(QStringLiteral("ODEME_TARIHI")))
            return d.refuse(kNoDate);
        // Filled only when empty: a row that already names its card keeps it, even if another card
        // is active.
        if (d.isNull(QStringLiteral("ALT_NO")))
            d.setValue(QStringLiteral("ALT_NO"), card->value(QStringLiteral("SN")));
        return true;
    });
}

// The payments typed into the personnel window are written by the books'
// one writer, as every other payment is.
books::Payment paymentOf(const db::Dataset &d)
{
    const QVariant day = d.value(QStringLiteral("ODEME_TARIHI"));
    // The day may arrive as a QDate or as ISO text such as "2024-03-15"; text in another form
    // gives an invalid date.
    return {.cardSn = d.value(QStringLiteral("ALT_NO")).toLongLong(),
            .date = day.typeId() == QMetaType::QDate ? day.toDate() : QDate::fromString(day.toString(), Qt::ISODate),
            .amount = Money::fromVariant(d.value(QStringLiteral("ODENEN"))),
            .type = d.value(QStringLiteral("ODEME_TURU")).toString(),
            .description = d.value(QStringLiteral("ACIKLAMA")).toString(),
            .posted = d.value(QStringLiteral("DURUM")).toBool()};
}

// Row writer of TALT. The result tells the dataset whether the write succeeded, and the dataset's
// object name goes along as the step.
bool writePayment(db::Dataset &d, db::Dataset::RowWrite write)
{
    const QString step = d.objectName();
    const qint64 sn = d.value(QStringLiteral("SN")).toLongLong();
    switch (write) {
    case db::Dataset::RowWrite::Insert: {
        qint64 taken = 0;
        if (!books::insertPayment(paymentOf(d), step, &taken))
            return false;
        // The number is chosen during the insert. Putting it back into the row lets a later update
        // or delete of the same row find it by SN.
        d.setValue(QStringLiteral("SN"), taken);
        return true;
    }
    case db::Dataset::RowWrite::Update: return books::updatePayment(sn, paymentOf(d), db::Expect::One, step);
    case db::Dataset::RowWrite::Delete: return books::deletePayment(sn, db::Expect::One, step);
    }
    return false;
}

void extendGlobal(DataModule &m)
{
    db::Dataset *card = m.ds(QStringLiteral("TBILGI"));
    // The right asked for depends on the state: inserting a card and changing one are told apart
    // by the second argument.
    card->setPostCheck([](db::Dataset &d) {
        if (!dataset_rules::allowed(Rights_personel, d.state() == db::Dataset::Insert))
            return false;
        // Only a changed row is corrected. An empty or negative balance becomes 0: a BORC of -5 is
        // set to 0 and is not moved over to ALACAK.
        if (d.isModified())
            for (const QString f : {QStringLiteral("BORC"), QStringLiteral("ALACAK")})
                if (d.isNull(f) || d.value(f).toDouble() < 0)
                    d.setValue(f, 0);
        return true;
    });
    m.ds(QStringLiteral("TALT"))->setPostCheck([](db::Dataset &d) {
        return dataset_rules::allowed(Rights_personel, d.state() == db::Dataset::Insert);
    });
    // Without this writer the payments typed in the window would not go through
    // books::insertPayment and its companions.
    m.ds(QStringLiteral("TALT"))->setRowWriter(writePayment);
    makeDetail(m.ds(QStringLiteral("TALT")), card, QStringLiteral("PERSONEL_ALT"), true);
    // Archived rows may lack a date, so only the payments above are refused without one.
    makeDetail(m.ds(QStringLiteral("TARSIV")), card, QStringLiteral("personel_arsiv"), false);
    for (const char *f : {"ODENECEK_UCRET", "BORC", "ALACAK"})
        card->setColumnFormat(QLatin1String(f), {db::ColumnKind::Float, QStringLiteral("#,###0.00")});

    // The payment types in stored order, as the type editor lists them.
    m.ds(QStringLiteral("TTUR"))->setOrderBy(QStringLiteral("ORDER BY ") + db::Dataset::rowIdField());

    m.addDataset(QStringLiteral("HESAPLA"))
        ->setSqlLines({QStringLiteral("SELECT %1 AS AMT FROM PERSONEL_ALT").arg(db::exactSum(QStringLiteral("ODENEN"))),
                       QString()});
    m.addDataset(QStringLiteral("ARALIK_TOPLAMI"))
        ->setSqlLines({QStringLiteral("Select distinct ODEME_TURU FROM PERSONEL_ALT")});
    m.addDataset(QStringLiteral("PERS_ALT_TMP"))
        ->setSqlLines({QStringLiteral("SELECT * FROM PERSONEL_ALT"), QStringLiteral("WHERE ALT_NO = :ID1"),
                       QStringLiteral("ORDER BY ODEME_TARIHI")});
    db::Dataset *work = m.ds(QStringLiteral("TOTOKAY"));
    // SQLite leaves the implicit rowid out of "*", so it is selected by name; the rows of this
    // work table are updated by it.
    work->setSqlLines({QStringLiteral("SELECT rowid AS DS_ROWID, * FROM work.pers_oto_kayit"), QStringLiteral("/*Order By*/")});
    work->setOrderBy(QStringLiteral("ORDER BY rowid"));
    work->setUpdateTableByRowId(QStringLiteral("work.pers_oto_kayit"));
    // The last flag marks TUTAR as held in whole ten-thousandths: 1250.50 is kept as 12505000.
    work->setColumnFormat(QStringLiteral("TUTAR"), {db::ColumnKind::Float, QStringLiteral("#,###0.00"), true});
    // Its date becomes the payment's and the cash row's.
    work->setBeforePost([](db::Dataset &d) {
        // A row with a date passes at once; refuse runs only for an empty one, and its result
        // becomes the check's.
        return !d.isNull(QStringLiteral("KASATARIHI")) || d.refuse(kNoDate);
    });
    db::Dataset *paymentTable = m.ds(QStringLiteral("TPERS_OZETRAP"));
    paymentTable->setSqlLines({QStringLiteral("SELECT * FROM work.pers_ozetrapor")});
    // The payment table report calls the same function on its own dataset, so both mark their sums
    // alike.
    personnel::markPaymentTableSums(*paymentTable);
}

} // namespace

void registerPersonnel()
{
    DataModule::addExtension(QStringLiteral("TGlobalDataMod"), extendGlobal);
}
