/*
 * Builds the printed offer or order as a report and keeps the two approver texts in the settings
 * file. offerDocument fills a title band, column heads, a detail row per work row and a summary
 * that grows by the footer lines. Header texts and totals arrive ready made in OfferPrintout,
 * while the rows are read by SQL from the table that OfferLines owns, so that table has to exist
 * when the document is made. logoFile and companyFooter may come back empty, and the printout is
 * then made without that part.
 */
#include "offers/offer_print.h"

#include "core/globals.h"
#include "offers/line_table.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"
#include "platform/inifile.h"

#include <QFileInfo>

namespace offers {

namespace {

QString settingsFile()
{
    // Joined with no separator, so AppDir has to end in one; logoFile relies on the same.
    return AppDir + QStringLiteral("Ayarlar.ini");
}

const QString kSection = QStringLiteral("tmbk");

} // namespace

Approver readApprover()
{
    const IniFile ini(settingsFile());
    return {ini.readString(kSection, QStringLiteral("v9")), ini.readString(kSection, QStringLiteral("v9y"))};
}

void writeApprover(const Approver &a)
{
    IniFile ini(settingsFile());
    ini.beginBatch();
    ini.writeString(kSection, QStringLiteral("v9"), a.name);
    ini.writeString(kSection, QStringLiteral("v9y"), a.title);
    ini.endBatch();
}

QStringList companyFooter()
{
    static const QString step = QStringLiteral("tf_blg1");
    const auto n = db::count(QStringLiteral("SELECT COUNT(*) FROM firmablg"), {}, step);
    // An empty n is a failed query and is treated like a wrong number of rows: no footer, and the
    // printout goes on.
    if (!n || *n != 1)
        return {};
    db::Select r(QStringLiteral("SELECT FIRMA_ADI, FIRMAADRESI, FIRMAADRESI2, FIRMA_TEL1, FIRMA_TEL2, FIRMA_TEL3, FAX1,"
                                " FAX2, EPOSTA, WEBSITE FROM firmablg"),
                 {}, step);
    if (!r || !r.next())
        return {};
    // The index follows the SELECT list: 0 is the name, 1 and 2 the address, 3 to 5 the
    // telephones, 6 and 7 the faxes, 8 the e-mail, 9 the website. A column moved there has to move
    // here too.
    const auto v = [&r](int i) { return r.value(i).toString(); };
    const QString gap = QStringLiteral("   ");
    return {v(0), v(1) + QLatin1Char(' ') + v(2),
            QStringLiteral("Telefon : ") + v(3) + gap + v(4) + gap + v(5) + gap + QStringLiteral("Faks: ") + v(6) + gap
                + v(7),
            QStringLiteral("E-Posta: ") + v(8) + QStringLiteral("    Web: ") + v(9)};
}

report::Document offerDocument(const OfferPrintout &p, const Approver &approver, const OfferLines &lines)
{
    report::Report r;
    r.title = p.order ? QStringLiteral("SİPARİŞ") : QStringLiteral("TEKLİF");
    r.page.paper = report::PageSetup::Paper::A4;
    r.page.orientation = report::PageSetup::Orientation::Portrait;
    r.page.marginsMm = {8, 8, 8, 8};
    // An offer without lines still gets its header, totals and signatures.
    r.printIfEmpty = true;

    // The header is the first page's only.
    report::Band &head = r.band(report::BandType::Title);
    auto &when = head.add<report::SystemText>(QStringLiteral("Zaman"));
    when.value = report::SystemValue::DateTime;
    when.setRect(0, 0, 200, 17);
    auto &title = head.addLabel(r.title, 0, 20, 0, 24, QStringLiteral("Baslik"));
    title.alignment = Qt::AlignHCenter;
    title.alignToBand = true;
    const QString logo = logoFile();
    if (!logo.isEmpty()) {
        auto &picture = head.add<report::Picture>(QStringLiteral("Logo"));
        picture.setRect(560, 0, 130, 60);
        picture.stretch = picture.keepAspect = true;
        picture.loadFile(logo);
    }
    double top = 60;
    const QList<std::pair<QString, QString>> left{{QStringLiteral("Firma"), p.firm},
                                                  {QStringLiteral("İlgili"), p.contact},
                                                  {QStringLiteral("Adres"), p.address},
                                                  {QStringLiteral("Telefon"), p.phone},
                                                  {QStringLiteral("Faks"), p.fax}};
    const QList<std::pair<QString, QString>> right{{QStringLiteral("Kayıt Tarih"), p.recordDate},
                                                   {QStringLiteral("Bitiş Tarih"), p.endDate},
                                                   {QStringLiteral("Sipariş No"), p.number}};
    // Both lists share one row step of 18 from 60 down, so İlgili and Bitiş Tarih stand side by
    // side at 78. The right list is shorter, hence the bound check.
    for (int i = 0; i < left.size(); ++i) {
        head.addLabel(left[i].first, 0, top + i * 18, 70);
        head.addLabel(left[i].second, 75, top + i * 18, 380, 17, QStringLiteral("Ust") + QString::number(i));
        if (i < right.size()) {
            head.addLabel(right[i].first, 470, top + i * 18, 80);
            head.addLabel(right[i].second, 555, top + i * 18, 160, 17, QStringLiteral("Sag") + QString::number(i));
        }
    }
    // Takes the fourth row of the right block, at 60 + 54 = 114, which the three entries of right
    // leave free; a fourth entry there would print over it.
    auto &page = head.add<report::SystemText>(QStringLiteral("Sayfa"));
    page.value = report::SystemValue::PageNumber;
    page.prefix = QStringLiteral("Sayfa No : ");
    page.setRect(470, top + 3 * 18, 160, 17);
    // Five rows of 18 and a gap of 6: 60 + 90 + 6 = 156. The 5 has to follow the length of left.
    head.height = top + 5 * 18 + 6;

    struct Column {
        const char *caption, *field;
        double width;
        bool number;
    };
    // Every figure's column holds the range's widest; the name takes what
    // the page leaves.
    const double figure = report::kAmountFieldUnits;
    Column columns[] = {{"No", "", 30, false},
                        {"Stok No", "STOK_KODU", 90, false},
                        {"Cinsi", "CINSI", 0, false},
                        {"Miktar", "MIKTAR", figure, true},
                        {"Birim", "BIRIM", 45, false},
                        {"Birim Fiyat", "BIRIM_FIY", figure, true},
                        {"İsk. %", "ISK_OR", 45, true},
                        {"Net Fiyat", "NET_FIY", figure, true},
                        {"Tutar", "TUTAR", 80, true}};
    // The name column still has width 0 here, but its gap of 4 is counted. The total is 290 of
    // fixed widths, three times figure, and 36 for the nine gaps.
    double taken = 0;
    for (const Column &c : columns)
        taken += c.width + 4;
    // Index 2 is the name column; reordering the array means changing it here.
    columns[2].width = r.page.contentUnits().width() - taken;
    report::Band &heads = r.band(report::BandType::ColumnHeader);
    report::Band &detail = r.band(report::BandType::Detail);
    heads.height = detail.height = 18;
    double x = 0;
    for (const Column &c : columns) {
        heads.addLabel(QString::fromUtf8(c.caption), x, 1, c.width);
        // An empty field name marks the running number, which comes from the report and not from
        // the row.
        if (*c.field) {
            auto &cell = detail.addData(QLatin1String(c.field), x, 1, c.width);
            if (c.number) {
                cell.mask = QStringLiteral("#,##0.00");
                cell.alignment = Qt::AlignRight;
            }
        } else {
            auto &n = detail.add<report::SystemText>(QStringLiteral("SiraNo"));
            n.value = report::SystemValue::DetailNumber;
            n.setRect(x, 1, c.width, 17);
        }
        x += c.width + 4;
    }

    report::Band &summary = r.band(report::BandType::Summary);
    top = 6;
    summary.addLabel(p.description, 0, top, 440, 17, QStringLiteral("Aciklama"));
    const QList<std::pair<QString, QString>> terms{{QStringLiteral("Vade"), p.paymentTerm},
                                                   {QStringLiteral("Teslim Yeri"), p.deliveryPlace},
                                                   {QStringLiteral("Termin Tarihi"), p.deadline},
                                                   {QStringLiteral("Tolerans"), p.tolerance},
                                                   {QStringLiteral("Kısmi Sevkiyat"), p.partialShipment},
                                                   {QStringLiteral("Nakliye Bedeli"), p.freight},
                                                   {QStringLiteral("LİSTE :"), p.list}};
    for (int i = 0; i < terms.size(); ++i) {
        summary.addLabel(terms[i].first, 0, top + 20 + i * 18, 90);
        summary.addLabel(terms[i].second, 95, top + 20 + i * 18, 340, 17, QStringLiteral("Kosul") + QString::number(i));
    }
    const QStringList captions{QStringLiteral("Toplam"), QStringLiteral("İskonto"), QStringLiteral("Kdv %") + QLatin1Char(' ') + p.vatRate,
                               QStringLiteral("Net Toplam"), QStringLiteral("Genel Toplam"), QStringLiteral("Alınan Ödeme"),
                               QStringLiteral("Bakiye")};
    summary.addLabel(QStringLiteral("Para Türü"), 470, top, 110);
    summary.addLabel(p.currency, 585, top, 120, 17, QStringLiteral("ParaTuru"));
    for (int i = 0; i < captions.size(); ++i) {
        summary.addLabel(captions[i], 470, top + 20 + i * 18, 110);
        // value(i) gives an empty text past the end, so a short totals list leaves blanks. Its
        // order has to match captions.
        auto &v = summary.addLabel(p.totals.value(i), 585, top + 20 + i * 18, 120, 17, QStringLiteral("Tutar") + QString::number(i));
        v.alignment = Qt::AlignRight;
    }
    // The seven rows run from 26 to 152 and one more row height stays blank, which puts the
    // signatures at 170 and the summary's height at 230.
    const double sign = top + 20 + 8 * 18;
    summary.addLabel(QStringLiteral("Onaylayan"), 0, sign, 200);
    summary.addLabel(approver.name, 0, sign + 18, 200, 17, QStringLiteral("Onaylayan"));
    summary.addLabel(approver.title, 0, sign + 36, 200, 17, QStringLiteral("OnaylayanUnvan"));
    summary.addLabel(QStringLiteral("Müşteri Onay"), 470, sign, 200);
    summary.addLabel(p.contact, 470, sign + 18, 200, 17, QStringLiteral("Musteri"));
    summary.addLabel(p.contactTitle, 470, sign + 36, 200, 17, QStringLiteral("MusteriUnvan"));
    summary.height = sign + 60;

    // The company's lines close the last page, under the summary.
    const QStringList footer = companyFooter();
    for (int i = 0; i < footer.size(); ++i) {
        // summary.height is still the height without the footer, so four lines fall at 230, 246,
        // 262 and 278. It is raised only after the loop, to 298; raising it inside would shift the
        // later lines twice.
        auto &l = summary.addLabel(footer[i], 0, summary.height + i * 16, 0, 16, QStringLiteral("Alt") + QString::number(i));
        l.alignment = Qt::AlignHCenter;
        l.alignToBand = true;
    }
    summary.height += footer.size() * 16 + 4;

    // The data labels name their columns, so the whole row is selected; RID order prints the lines
    // by their work table ids.
    report::SqlRowSource rows(db::Select(QStringLiteral("SELECT * FROM ") + lines.table() + QStringLiteral(" ORDER BY RID"),
                                         {}, QStringLiteral("TeklifYazdir")));
    return r.layout(rows);
}

QString logoFile()
{
    const QString path = AppDir + CompanyCode + QStringLiteral(".bmp");
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace offers
