// The rules of the rate rows; see rate_table.h.
#include "cash/rate_table.h"

#include "core/data_modules.h"
#include "core/money.h"
#include "core/rights.h"
#include "platform/db/dataset.h"
#include "platform/prompt.h"

namespace {

const QString kYetkiYok = QStringLiteral("\r\nYetkiniz Yetersiz !");
const QString kDate = QStringLiteral("KAYIT_TARIHI");
// The euro rate is kept in the column named DM, so the constant tells the currency and the column
// name does not.
const QString kEur = QStringLiteral("DM");
const QString kUsd = QStringLiteral("USD");

// Rates are kept to four decimals and shown with all four, so that a column
// never mixes "1,81" with "9,3027"; a rate column is no column of amounts.
const db::ColumnFormat kRateFormat{
    .kind = db::ColumnKind::Float, .displayMask = QStringLiteral("#,##0.0000"), .amount = false};

void setRateColumns(db::Dataset &d)
{
    d.setCaption(kDate, QStringLiteral("Kayıt Tarihi"));
    d.setColumnFormat(kEur, kRateFormat);
    d.setColumnFormat(kUsd, kRateFormat);
}

} // namespace

void addRateDatasets(DataModule &module)
{
    // A table the module does not have is skipped, and the other is still set up. The delete right
    // is read when a row is deleted, not here, so a later change of Rights_kurtakip counts at
    // once.
    if (db::Dataset *kurlar = module.ds(QStringLiteral("TKURLAR"))) {
        setRateColumns(*kurlar);
        kurlar->setPostCheck(RatePostCheck);
        kurlar->setBeforeDelete([](db::Dataset &d) { return Rights_kurtakip.Delx || d.refuse(kYetkiYok); });
    }
    if (db::Dataset *secim = module.ds(QStringLiteral("tkursec"))) {
        secim->setSqlLines({QStringLiteral("Select * from Para_Kuru"), QStringLiteral("/*Order By*/")});
        secim->setOrderBy(QStringLiteral("ORDER BY SN"));
        setRateColumns(*secim);
        // Comes after setRateColumns, which gives tkursec the date caption and the rate mask but
        // no captions for the two rates.
        secim->setCaption(kEur, QStringLiteral("EURO"));
        secim->setCaption(kUsd, QStringLiteral("USD"));
    }
}

bool RatePostCheck(db::Dataset &d)
{
    // Only a user with neither right is stopped here, and before the inputs are looked at, so this
    // warning comes alone.
    if (!Rights_kurtakip.Insx && !Rights_kurtakip.Updx) {
        prompt::messageDlg(kYetkiYok, prompt::DlgType::Warning);
        return false;
    }
    QString problems;
    if (!d.value(kDate).toDate().isValid())
        problems += QStringLiteral("* Geçerli bir tarih seçiniz.\r\n");
    // Money() is zero, so zero and negative rates both fail. A valid date with EURO 0 and USD 32.5
    // collects the euro line only, and the post is refused.
    if (Money::fromVariant(d.value(kEur)) <= Money())
        problems += QStringLiteral("* EURO kuru sıfırdan büyük olmalı.\r\n");
    if (Money::fromVariant(d.value(kUsd)) <= Money())
        problems += QStringLiteral("* DOLAR kuru sıfırdan büyük olmalı.\r\n");
    if (problems.isEmpty())
        return true;
    prompt::messageBox(QStringLiteral("Dikkat"), problems, prompt::Icon::Warning);
    return false;
}

bool SeciliKurSil(db::Dataset &kurlar)
{
    const int rows = kurlar.countRows();
    // An empty list or no selected row ends here without a message.
    if (rows <= 0 || kurlar.currentRow() < 0)
        return false;
    if (rows == 1) {
        prompt::messageBox(QStringLiteral("Dikkat"),
                           QStringLiteral("\r\nEn az bir kur kaydı olması gerekiyor.\r\n\r\nAktif kur kaydı silinemedi!"),
                           prompt::Icon::Warning);
        return false;
    }
    if (prompt::messageBox(QStringLiteral("SİL"), QStringLiteral("AKTİF KAYIT SİLİNECEK. ONAYLIYORMUSUNUZ."),
                           prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::No)
        != prompt::Yes)
        return false;
    // The delete right is not tested in this function; addRateDatasets hangs that test on TKURLAR
    // as its before-delete check.
    return kurlar.remove();
}
