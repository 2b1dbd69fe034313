// The personnel reports; see reports.h.
#include "personnel/reports.h"

#include "personnel/summaries.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/numbermask.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"


namespace personnel {

namespace {

// Builds the personnel reports and returns them as laid-out documents. Each builder sets up an A4
// page, a title and a table of columns, then feeds it rows. The payment and archive reports share
// paymentsOfCard and the two card lists share cardList, all reading through run; the payment table
// reads a dataset with marked sums instead. The helpers work on the same bands in turn, so their
// order matters: the title sets the height below which the card's lines are placed.
const QString kAmount = QStringLiteral("#,###0.00");

// One column of a table. amount brings the number mask and right alignment, and also a sum when
// the table has a sum caption; field is then placed inside SUM(...), so it must be valid there.
struct Column {
    QString caption;
    QString field;  // or an expression when expression is set
    double width;
    bool amount = false;
    bool expression = false;
};

report::Report &a4(report::Report &r, const QString &title)
{
    r.title = title;
    r.page.paper = report::PageSetup::Paper::A4;
    r.page.orientation = report::PageSetup::Orientation::Portrait;
    // A card without payments still gets its report, with title and column heads.
    r.printIfEmpty = true;
    return r;
}

void titleBand(report::Report &r, const QString &text)
{
    report::Band &title = r.band(report::BandType::Title);
    // cardBand starts its lines at this height, so the title band must be set up before it is
    // called.
    title.height = 34;
    auto &heading = title.addLabel(text, 0, 6, 0, 20, QStringLiteral("Baslik"));
    heading.alignment = Qt::AlignHCenter;
    heading.alignToBand = true;
}

// Column heads, the detail line and, for amounts, their sums in the summary
// band after the caption sumCaption.
void table(report::Report &r, const QList<Column> &columns, const QString &sumCaption = {})
{
    report::Band &heads = r.band(report::BandType::ColumnHeader);
    report::Band &detail = r.band(report::BandType::Detail);
    report::Band &summary = r.band(report::BandType::Summary);
    heads.height = detail.height = 20;
    // The sums start at 4 and are 17 high, ending at 21, so they fit in the band.
    summary.height = 24;
    double left = 0;
    for (const Column &c : columns) {
        heads.addLabel(c.caption, left, 2, c.width);
        // The two calls return different element types; the cast gives both branches one common
        // type, so mask and alignment can be set in one place.
        report::TextElement &cell = c.expression ? static_cast<report::TextElement &>(
                                                       detail.addExpression(c.field, left, 1, c.width))
                                                 : detail.addData(c.field, left, 1, c.width);
        if (c.amount) {
            cell.mask = kAmount;
            cell.alignment = Qt::AlignRight;
            // Null and empty differ here. A null caption, the default, means no sums at all; one
            // that is empty but not null gives the sums without a label.
            if (!sumCaption.isNull()) {
                auto &sum = summary.addExpression(QStringLiteral("SUM(%1)").arg(c.field), left, 4, c.width,
                                                  17, QStringLiteral("Toplam_") + c.caption);
                sum.mask = kAmount;
                sum.alignment = Qt::AlignRight;
            }
        }
        // A gap of 6 separates the columns: widths of 90 and 110 put the first three at 0, 96 and
        // 212.
        left += c.width + 6;
    }
    // The label covers the first 120 units of the band, so a table with a caption should not begin
    // with an amount column, whose sum would land on it.
    if (!sumCaption.isEmpty())
        summary.addLabel(sumCaption, 0, 4, 120);
}

report::Document run(const report::Report &r, const QString &statement, const QVariantList &bound)
{
    // Values are bound, not written into the statement. A table name cannot be bound, so the
    // caller puts it into the text.
    report::SqlRowSource rows(db::Select(statement, bound, QStringLiteral("PERSONEL")));
    return r.layout(rows);
}

// The card's lines above the payments: caption and value pairs.
void cardBand(report::Report &r, int cardSn, const QList<std::pair<QString, QString>> &fields)
{
    db::Select q(QStringLiteral("SELECT * FROM personel_bilgi WHERE SN = ?"), {cardSn}, QStringLiteral("PERSONEL"));
    // When the card is gone the captions are still printed, with empty values beside them.
    const bool found = q.next();
    report::Band &title = r.band(report::BandType::Title);
    // Lines are stacked from the height the title band already has. Nine fields from 34 end at
    // 196, and the band becomes 204 high, so the column heads stay clear of them.
    double top = title.height;
    for (const auto &[caption, field] : fields) {
        title.addLabel(caption, 0, top, 150);
        QString text = found ? q.value(field).toString() : QString();
        // The wage alone is formatted as an amount; the other fields are printed as their stored
        // text.
        if (found && field == QLatin1String("ODENECEK_UCRET"))
            text = formatFloat(kAmount, q.value(field).toDouble());
        title.addLabel(text, 160, top, 400, 17, field);
        top += 18;
    }
    title.height = top + 8;
}

QString iso(const QDate &d) { return d.toString(Qt::ISODate); }

report::Document paymentsOfCard(const QString &reportTitle, const QString &heading, const QString &table,
                                int cardSn, const std::optional<Period> &range,
                                const QList<std::pair<QString, QString>> &cardFields)
{
    report::Report r;
    a4(r, reportTitle);
    titleBand(r, heading);
    cardBand(r, cardSn, cardFields);
    // The parameter table hides the function of that name, hence the qualified call. The caption
    // passed is not null, so the amounts are summed.
    personnel::table(r, {{QStringLiteral("ÖD.TARIHI"), QStringLiteral("ODEME_TARIHI"), 90},
                         {QStringLiteral("ÖDENEN ÜCRET"), QStringLiteral("ODENEN"), 110, true},
                         {QStringLiteral("AÇIKLAMA"), QStringLiteral("ACIKLAMA"), 300},
                         {QStringLiteral("ÖDEME TÜRÜ"), QStringLiteral("ODEME_TURU"), 140}},
                     QString(""));
    // The date is formatted for print under its own column name. In the WHERE clause SQLite still
    // takes that name as the stored column, so the range is compared with ISO dates and not with
    // the printed form.
    QString statement = QStringLiteral("SELECT strftime('%d.%m.%Y', ODEME_TARIHI) AS ODEME_TARIHI, ODENEN, "
                                       "ACIKLAMA, ODEME_TURU FROM %1 WHERE ALT_NO = ?")
                            .arg(table);
    QVariantList bound{cardSn};
    // Without a range all rows of the card are listed; with one, both end days are included.
    if (range) {
        statement += QStringLiteral(" AND ODEME_TARIHI >= ? AND ODEME_TARIHI <= ? ORDER BY ODEME_TARIHI, SN");
        bound << iso(range->start) << iso(range->end);
    } else {
        statement += QStringLiteral(" ORDER BY SN");
    }
    return run(r, statement, bound);
}

report::Document cardList(const QString &heading, const QList<Column> &columns)
{
    report::Report r;
    a4(r, heading);
    titleBand(r, heading);
    // No caption is passed, so amount columns get their mask but no sums, and the summary band
    // stays free for the record count.
    table(r, columns);
    report::Band &summary = r.band(report::BandType::Summary);
    summary.addLabel(QStringLiteral("Kayit Sayisi :"), 0, 4, 100);
    summary.addExpression(QStringLiteral("COUNT"), 105, 4, 80, 17, QStringLiteral("KayitSayisi"));
    report::Band &footer = r.band(report::BandType::PageFooter);
    // The footer's height is set here because table() sets only the heads, the detail and the
    // summary.
    footer.height = 20;
    footer.addLabel(QStringLiteral("Sayfa No:"), 560, 2, 70);
    auto &page = footer.add<report::SystemText>(QStringLiteral("SayfaNo"));
    page.value = report::SystemValue::PageNumber;
    // The label ends at 630 (560 + 70), and the number follows after a gap of 5.
    page.setRect(635, 2, 60, 17);
    // There is no filter: employees with a leaving date are listed too.
    return run(r, QStringLiteral("SELECT * FROM personel_bilgi ORDER BY SN"), {});
}

} // namespace

// The range is optional and goes straight to the query. The pairs give the order of the card's
// lines above the payments, so a new line needs only a new pair.
report::Document personReport(int cardSn, const std::optional<Period> &range)
{
    return paymentsOfCard(QStringLiteral("PERSONEL ÖDEME RAPOR GÖRÜNÜMÜ"), QStringLiteral("PERSONEL ÖDEME RAPORU"),
                          QStringLiteral("personel_alt"), cardSn, range,
                          {{QStringLiteral("ADI SOYADI"), QStringLiteral("ADI_SOYADI")},
                           {QStringLiteral("ADRESI"), QStringLiteral("ADRESI")},
                           {QStringLiteral("EV TELEFONU"), QStringLiteral("EV_TELEFONU")},
                           {QStringLiteral("CEP TELEFONU"), QStringLiteral("CEP_TELEFONU")},
                           {QStringLiteral("ÖDENECEK ÜCRET"), QStringLiteral("ODENECEK_UCRET")},
                           {QStringLiteral("BAŞLAMA TARİHİ"), QStringLiteral("BASLAMA_TARIHI")},
                           {QStringLiteral("AYRILMA TARIHI"), QStringLiteral("AYRILMA_TARIHI")},
                           {QStringLiteral("AÇIKLAMA"), QStringLiteral("ACIKLAMA")},
                           {QStringLiteral("ÜNVANI"), QStringLiteral("UNVANI")}});
}

// Same layout as the payment report, over the archive table. The heading carries the moment the
// document is built, not the moment it is printed, and the address and the note are left out of
// the card's lines.
report::Document archiveReport(int cardSn, const std::optional<Period> &range)
{
    report::Document doc =
        paymentsOfCard(QStringLiteral("PERSONEL ARSIV RAPOR GÖRÜNÜMÜ"),
                       QStringLiteral("ARSIV RAPORU    Rapor Tarih / Saati » ")
                           + Clock::now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
                       QStringLiteral("personel_arsiv"), cardSn, range,
                       {{QStringLiteral("ADI SOYADI"), QStringLiteral("ADI_SOYADI")},
                        {QStringLiteral("EV TELEFONU"), QStringLiteral("EV_TELEFONU")},
                        {QStringLiteral("CEP TELEFONU"), QStringLiteral("CEP_TELEFONU")},
                        {QStringLiteral("ÖDENECEK ÜCRET"), QStringLiteral("ODENECEK_UCRET")},
                        {QStringLiteral("BAŞLAMA TARİHİ"), QStringLiteral("BASLAMA_TARIHI")},
                        {QStringLiteral("AYRILMA TARİHİ"), QStringLiteral("AYRILMA_TARIHI")},
                        {QStringLiteral("ÜNVANI"), QStringLiteral("UNVANI")}});
    return doc;
}

// The columns and their gaps take 634 units (610 + 4 × 6), short of the page number's right edge
// at 695. Check this sum when widening a column.
report::Document summaryReport1()
{
    return cardList(QStringLiteral("PERSONEL ÖZET LİSTE"),
                    {{QStringLiteral("ADI-SOYADI"), QStringLiteral("ADI_SOYADI"), 200},
                     {QStringLiteral("EV TELEFONU"), QStringLiteral("EV_TELEFONU"), 100},
                     {QStringLiteral("CEP TELEFONU"), QStringLiteral("CEP_TELEFONU"), 100},
                     {QStringLiteral("İŞE BASL.TAR."), QStringLiteral("BASLAMA_TARIHI"), 100},
                     {QStringLiteral("ÖDENECEK ÜCRETİ"), QStringLiteral("ODENECEK_UCRET"), 110, true}});
}

// The same cards with their balances in place of telephone numbers and starting date.
report::Document summaryReport2()
{
    return cardList(QStringLiteral("PERSONEL ÖZET LISTE"),
                    {{QStringLiteral("ADI-SOYADI"), QStringLiteral("ADI_SOYADI"), 250},
                     {QStringLiteral("ÖDENECEK ÜCRETI"), QStringLiteral("ODENECEK_UCRET"), 120, true},
                     {QStringLiteral("BORÇ"), QStringLiteral("BORC"), 120, true},
                     {QStringLiteral("ALACAK"), QStringLiteral("ALACAK"), 120, true}});
}

// Prints the work table as it stands, so it must have been filled for the wanted period
// beforehand. The first column is 150 wide and has no sum, which leaves room for the "ALT TOPLAM"
// label.
report::Document paymentTableReport()
{
    report::Report r;
    a4(r, QStringLiteral("ÖDEME TABLOSU"));
    titleBand(r, QStringLiteral("ÖDEME TABLOSU"));
    table(r,
          {{QStringLiteral("ADI SOYADI"), QStringLiteral("ADI_SOYADI"), 150},
           {QStringLiteral("MAAŞI"), QStringLiteral("MAASI"), 75, true},
           {QStringLiteral("Ödenen Avans"), QStringLiteral("ODENEN_AVANS"), 75, true},
           {QStringLiteral("Ödenen MaaŞ"), QStringLiteral("ODENEN_MAAS"), 75, true},
           {QStringLiteral("Ödenecek Tutar"), QStringLiteral("ODENECEK"), 80, true},
           {QStringLiteral("Geçmisten Kalan Borç"), QStringLiteral("GBORC"), 80, true},
           {QStringLiteral("Geçmisten Kalan Alacak"), QStringLiteral("GALACAK"), 80, true}},
          QStringLiteral("ALT TOPLAM"));
    db::Dataset rows;
    rows.setSql(QStringLiteral("SELECT ADI_SOYADI, MAASI, ODENEN_AVANS, ODENEN_MAAS, ODENECEK, GBORC, GALACAK "
                               "FROM work.pers_ozetrapor ORDER BY rowid"));
    // Marked before the layout, which reads the rows and their sums from this dataset.
    markPaymentTableSums(rows);
    // The layout may yield nothing; the caller then gets an empty document. The lambda holds r by
    // reference, which is sound because it is needed only until layoutList returns.
    return report::layoutList(rows, QStringLiteral("PERSONEL"), [&r](report::RowSource &source) {
               return r.layout(source);
           }).value_or(report::Document{});
}

} // namespace personnel
