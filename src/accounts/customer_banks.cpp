// Customers' bank data: finding a holder and the list report.
#include "accounts/customer_banks.h"

#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

// The inner query takes the smallest RECID among the matching holders, and the outer one counts
// the rows with a smaller key, which gives a zero-based position. With keys 3, 7 and 9 and the
// first match at 7, the result is 1. The position fits a list sorted by RECID, the order the
// report uses too.
int customerBankRowOf(const QString &prefix)
{
    const std::optional<QVariant> row = db::value(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM musteri_bilgileri WHERE RECID < m.FIRST_ID) FROM "
                       "(SELECT MIN(RECID) AS FIRST_ID FROM musteri_bilgileri WHERE ")
            + db::likeCondition(QStringLiteral("ADI_SOYADI")) + QStringLiteral(") m WHERE m.FIRST_ID IS NOT NULL"),
        {db::likePattern(prefix, db::Match::Prefix)}, QStringLiteral("TMUS_BLG"));
    // Without a match MIN is NULL and the outer WHERE drops the row, so no valid value arrives and
    // the result is -1 instead of a misleading 0.
    return row && row->isValid() ? row->toInt() : -1;
}

report::Document customerBankReport()
{
    report::Report r;
    r.title = QStringLiteral("Müşteri Banka Tanımları");
    r.page.paper = report::PageSetup::Paper::A4;
    r.page.orientation = report::PageSetup::Orientation::Portrait;
    report::Band &header = r.band(report::BandType::PageHeader);
    header.height = 20;
    // One table feeds both bands, so a caption and its data share the same left edge and width.
    const struct {
        const char *caption;
        const char *field;
        double left;
        double width;
    } columns[] = {{"Hesap Sahibi", "ADI_SOYADI", 0, 220},
                   {"Banka Adı", "BANKA_ADI", 225, 160},
                   {"Banka Şubesi", "SUBESI", 390, 160},
                   {"Hesap Numarası", "HESAP_NO", 555, 160}};
    report::Band &detail = r.band(report::BandType::Detail);
    detail.height = 18;
    for (const auto &c : columns) {
        header.addLabel(QString::fromUtf8(c.caption), c.left, 2, c.width);
        detail.addData(QLatin1String(c.field), c.left, 0, c.width, 17, QLatin1String(c.field));
    }
    report::SqlRowSource rows(db::Select(
        QStringLiteral("SELECT ADI_SOYADI, BANKA_ADI, SUBESI, HESAP_NO FROM musteri_bilgileri ORDER BY RECID"), {},
        QStringLiteral("TMUS_BLG")));
    return r.layout(rows);
}
