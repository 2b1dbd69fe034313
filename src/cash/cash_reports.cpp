// The cash book's printed layouts; see cash_reports.h.
#include "cash/cash_reports.h"

#include "core/currency_format.h"
#include "core/globals.h"
#include "platform/colortext.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"


namespace cash_reports {
namespace {

const QString kSection = QStringLiteral("AYARLAR");
// The mask used when the currency settings supply none.
const QString kSum = QStringLiteral("#,###0.00");

// A function and not a constant, so AppDir is read at the time of the call and not while the
// program's statics are being set up.
QString ayarlar() { return AppDir + QStringLiteral("Ayarlar.ini"); }

// Income TL, DM, USD, then expense in the same order. Index i % 3 is therefore the currency, and i
// + 3 is the expense that belongs to income i; amountCaption(), amountMask() and the layouts'
// loops depend on this.
const QStringList kAmounts = {QStringLiteral("GELIR_TL"), QStringLiteral("GELUR_DM"), QStringLiteral("GELIR_USD"),
                              QStringLiteral("GIDER_TL"), QStringLiteral("GIDER_DM"), QStringLiteral("GIDER_USD")};

// Placed at top 2; callers whose captions share a band with other lines move it through the
// returned reference.
report::Label &headLabel(report::Band &band, const QString &caption, double left, double width, bool right)
{
    report::Label &l = band.addLabel(caption, left, 2, width);
    if (right)
        l.alignment = Qt::AlignRight;
    return l;
}

// The figure is an expression that the report works out from the rows it lays out, so it agrees
// with the printed lines. Callers normally replace the general mask with the currency's own
// through the returned reference.
report::ExprText &sum(report::Band &band, const QString &field, double left, double top, double width,
                      const QColor &colour)
{
    report::ExprText &e = band.addExpression(QStringLiteral("SUM(%1)").arg(field), left, top, width);
    e.mask = kSum;
    e.alignment = Qt::AlignRight;
    e.colour = colour;
    return e;
}

// An empty mask also marks a text column: searchReport() right-aligns and sums just the columns
// that have one.
struct Column {
    QString caption;
    QString field;
    double width;
    QString mask; // amounts only
};

} // namespace

// The width is passed as 0 because alignToBand places the text by the band, not by the label's own
// left edge and width.
report::Label &centredTitle(report::Band &band, const QString &text, double top, const QString &name)
{
    report::Label &l = band.addLabel(text, 0, top, 0, 20, name);
    l.alignment = Qt::AlignHCenter;
    l.alignToBand = true;
    return l;
}

void pageNumber(report::Band &band, double top, const QString &prefix, const QString &name)
{
    auto &page = band.add<report::SystemText>(name);
    page.prefix = prefix;
    page.value = report::SystemValue::PageNumber;
    page.alignment = Qt::AlignRight;
    page.alignToBand = true;
    page.top = top;
    page.width = 100;
}

// Takes 0 to 5. The currency number is 1 to 3, and an expense caption is asked for by that number
// times 11: i = 1 asks for 2, i = 4 for 22. A caption the settings do not have comes out empty.
QString amountCaption(int i)
{
    const int currency = i % 3 + 1;
    return currencyReportLabelCaption(i < 3 ? currency : currency * 11).value_or(QString());
}

// Income and expense of one currency share a mask: 1 and 4 both ask for tag 2.
QString amountMask(int i) { return currencyDisplayFormatForTag(i % 3 + 1).value_or(kSum); }

// The settings file is opened on each call, so a changed colour shows in the next report. Black is
// the answer both when nothing is stored and when the stored text is no colour.
QColor subtotalColour()
{
    return colorFromText(IniFile(ayarlar()).readString(kSection, QStringLiteral("SONRENK"), QStringLiteral("clBlack")),
                         Qt::black);
}

bool setSubtotalColour(const QColor &colour)
{
    return IniFile(ayarlar()).writeString(kSection, QStringLiteral("SONRENK"), colorToText(colour));
}

bool rowLines() { return IniFile(ayarlar()).readBool(kSection, QStringLiteral("rapor_satir_cizgisi"), false); }

bool setRowLines(bool on) { return IniFile(ayarlar()).writeBool(kSection, QStringLiteral("rapor_satir_cizgisi"), on); }

// The amounts and the ALT TOPLAM line come from the day's rows, read here. The rates, differences
// and carry-over arrive in f as finished texts and are printed as they are, so nothing here checks
// that they agree with the sums.
report::Document dailyReport(const DailyFigures &f)
{
    const QColor colour = subtotalColour();
    const bool lines = rowLines();
    report::Report r;
    r.title = QStringLiteral("Günlük Kasa Raporu");
    r.page.orientation = report::PageSetup::Orientation::Landscape;
    report::Band &header = r.band(report::BandType::PageHeader);
    header.height = 70;
    centredTitle(header, f.day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" Tarihli Kasa Raporu"), 2,
                 QStringLiteral("QRLabel1"));
    header.addLabel(QStringLiteral("Aktif Kur :"), 0, 26, 70);
    header.addLabel(EURShortName + QStringLiteral(" : ") + f.euroRate, 75, 26, 120, 17, QStringLiteral("euro_goster"));
    header.addLabel(USDShortName + QStringLiteral(" : ") + f.usdRate, 200, 26, 120, 17, QStringLiteral("usd_goster"));
    header.addLabel(QStringLiteral("İŞLEM TÜRÜ"), 0, 50, 180);
    // Six columns of 80 in steps of 85 run from 185 to 690, which leaves the description its place
    // at 700. The detail and summary loops repeat these numbers, so a change to the step must be
    // made in all three.
    for (int i = 0; i < 6; ++i)
        headLabel(header, amountCaption(i), 185 + i * 85, 80, true).top = 50;
    header.addLabel(QStringLiteral("AÇIKLAMA"), 700, 50, 330);

    report::Band &detail = r.band(report::BandType::Detail);
    detail.name = QStringLiteral("ALT_VERILER");
    detail.height = 18;
    detail.frame.top = lines;
    detail.addData(QStringLiteral("TUR"), 0, 0, 180);
    for (int i = 0; i < 6; ++i) {
        auto &d = detail.addData(kAmounts.at(i), 185 + i * 85, 0, 80);
        d.mask = amountMask(i);
        d.alignment = Qt::AlignRight;
    }
    detail.addData(QStringLiteral("ACIKLAMA"), 700, 0, 330);

    report::Band &summary = r.band(report::BandType::Summary);
    summary.name = QStringLiteral("ALT_TOPLAM");
    // The carry-over line starts at 48 and is 17 high, so it needs the taller band; without it the
    // last line starts at 26.
    summary.height = f.withCarryOver ? 70 : 49;
    summary.frame.top = lines;
    summary.addLabel(QStringLiteral("ALT TOPLAM"), 0, 4, 180);
    for (int i = 0; i < 6; ++i)
        sum(summary, kAmounts.at(i), 185 + i * 85, 4, 80, colour).mask = amountMask(i);
    summary.addLabel(QStringLiteral("FARKLAR"), 0, 26, 180);
    const QStringList differences = {QStringLiteral("TL FARKI"), QStringLiteral("EURO FARKI"), QStringLiteral("USD FARKI")};
    // Each pair spans two amount columns, 170 in all, with the caption in the first and the figure
    // in the second: for i = 1 they stand at 355 and 440. The results must come in the order TL,
    // EUR, USD to match the captions.
    for (int i = 0; i < 3; ++i) {
        summary.addLabel(differences.at(i), 185 + i * 170, 26, 80);
        auto &v = summary.addLabel(f.results[i], 270 + i * 170, 26, 80, 17, QStringLiteral("sonuc_%1").arg(i + 1));
        v.alignment = Qt::AlignRight;
        v.colour = colour;
    }
    // The carry-over figures stand right under the differences, at the same left edges, so each
    // currency reads downwards.
    if (f.withCarryOver) {
        summary.addLabel(QStringLiteral("DEVİRLER"), 0, 48, 180);
        for (int i = 0; i < 3; ++i) {
            auto &v = summary.addLabel(f.carryOver[i], 270 + i * 170, 48, 80, 17, QStringLiteral("gk_devir%1").arg(i + 1));
            v.alignment = Qt::AlignRight;
            v.colour = colour;
        }
    }

    // The print date and page number have a band of their own at the page's
    // foot, never on the summary's lines.
    report::Band &footer = r.band(report::BandType::PageFooter);
    footer.height = 20;
    auto &printed = footer.add<report::SystemText>(QStringLiteral("Tarih"));
    printed.value = report::SystemValue::Date;
    printed.top = 2;
    pageNumber(footer, 2);

    // Every field named in the detail band must be in this select list. SN keeps the rows of the
    // day in a fixed order.
    db::Select q(QStringLiteral("SELECT TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, GIDER_USD, ACIKLAMA"
                                " FROM Kasam WHERE TARIH = ? ORDER BY SN"),
                 {f.day.toString(Qt::ISODate)}, QStringLiteral("Günlük Kasa Raporu"));
    // After a failed statement the layout is made without a row source, so the caller still
    // receives a document.
    if (!q)
        return r.layout();
    // A day without transactions still has rates, differences and perhaps a carry-over to show, so
    // the report is to be printed without rows too.
    r.printIfEmpty = true;
    // The row source takes the statement over; q must not be used after this line.
    report::SqlRowSource rows(std::move(q));
    return r.layout(rows);
}

// Lays out rows that the caller has already selected; they must carry TARIH, SIRA_NO, TUR, the six
// names of kAmounts and ACIKLAMA. One loop fills header, detail and summary together, so a
// column's three parts share one left edge and width.
report::Document listReport(report::RowSource &rows, const ListOptions &o)
{
    const QColor colour = subtotalColour();
    report::Report r;
    r.title = QStringLiteral("YAPILAN ISLEMLER RAPORLAMA GÖRÜNÜMÜ");
    r.page.orientation = report::PageSetup::Orientation::Landscape;
    r.printIfEmpty = true;
    report::Band &header = r.band(report::BandType::PageHeader);
    header.height = 66;
    centredTitle(header, QStringLiteral("KASA RAPORU"), 2);
    if (o.printTime) {
        auto &time = header.add<report::SystemText>(QStringLiteral("Zaman"));
        time.value = report::SystemValue::DateTime;
        time.alignment = Qt::AlignRight;
        time.alignToBand = true;
        time.width = 160;
    }
    header.addLabel(QStringLiteral("Aktif Kur :"), 0, 24, 70);
    const QString rateMask = QStringLiteral("###,###,###");
    header.addLabel(EURShortName + QStringLiteral(" : ") + formatFloat(rateMask, o.euroRate), 75, 24, 120);
    header.addLabel(USDShortName + QStringLiteral(" : ") + formatFloat(rateMask, o.usdRate), 200, 24, 120);
    // captions, fields and widths are read by the same index and must stay ten entries long, in
    // the same order.
    QStringList captions = {QStringLiteral("İŞL. TARİHİ"), QStringLiteral("İŞL.NO"), QStringLiteral("İŞLEM TÜRÜ")};
    for (int i = 0; i < 6; ++i)
        captions << amountCaption(i);
    captions << QStringLiteral("AÇIKLAMA");
    const QStringList fields = QStringList{QStringLiteral("TARIH"), QStringLiteral("SIRA_NO"), QStringLiteral("TUR")}
                               + kAmounts + QStringList{QStringLiteral("ACIKLAMA")};
    const double widths[] = {70, 55, 150, 75, 75, 75, 75, 75, 75, 300};
    report::Band &detail = r.band(report::BandType::Detail);
    detail.height = 18;
    detail.frame.top = rowLines();
    report::Band &summary = r.band(report::BandType::Summary);
    // The remainders take a second line at 26, which the lower band has no room for.
    summary.height = o.remainders ? 48 : 24;
    summary.addLabel(QStringLiteral("GENEL ALT TOPLAM"), 0, 4, 270);
    double left = 0;
    for (int i = 0; i < fields.size(); ++i) {
        // Entries 3 to 8 are the amounts, so i - 3 is the index that amountMask() expects.
        const bool amount = i >= 3 && i < 9;
        headLabel(header, captions.at(i), left, widths[i], amount).top = 46;
        auto &d = detail.addData(fields.at(i), left, 0, widths[i]);
        if (amount) {
            d.mask = amountMask(i - 3);
            d.alignment = Qt::AlignRight;
            sum(summary, fields.at(i), left, 4, widths[i], colour).mask = d.mask;
        }
        // A gap of 3 after each column: the second starts at 73, the third at 131, the first
        // amount at 284.
        left += widths[i] + 3;
    }
    if (o.remainders) {
        summary.addLabel(QStringLiteral("FARKLAR"), 0, 26, 270);
        const QStringList names = {QStringLiteral("TL KALAN"), QStringLiteral("EURO KALAN"), QStringLiteral("USD KALAN")};
        // Positions come from c and not from a running edge, so a currency that is switched off
        // leaves its place empty and the others stay where they are. For c = 1 the caption starts
        // at 440 and the figure at 525, ending at 599, just before the next caption at 600.
        for (int c = 0; c < 3; ++c) {
            if (!o.remainderOf[c])
                continue;
            // The caption whole, and the remainder in what is left of the
            // step: the range's widest figure holds in 74 at the smallest type.
            summary.addLabel(names.at(c), 280 + c * 160, 26, 84);
            // Income minus expense of one currency, which is why the second field is c + 3: for c
            // = 0, SUM(GELIR_TL) - SUM(GIDER_TL).
            auto &rest = summary.addExpression(
                QStringLiteral("SUM(%1) - SUM(%2)").arg(kAmounts.at(c), kAmounts.at(c + 3)), 365 + c * 160, 26, 74);
            rest.mask = amountMask(c);
            rest.alignment = Qt::AlignRight;
        }
    }
    pageNumber(r.band(report::BandType::PageFooter), 2);
    r.band(report::BandType::PageFooter).height = 20;
    return r.layout(rows);
}

// Enabled columns close up, so a disabled one leaves no gap: true, false, true from 198 gives 198,
// -1, 283. The result is as long as the input, which keeps its indexes usable for the fields.
QList<int> groupColumnPositions(const QList<bool> &enabled, int start)
{
    QList<int> out;
    for (const bool on : enabled) {
        out << (on ? start : -1);
        if (on)
            start += 85;
    }
    return out;
}

// The rows must already be grouped, one for each type or date; nothing is grouped here. The same
// position serves heading, figure and sum, so a disabled column disappears from all three.
report::Document groupedReport(report::RowSource &rows, const QList<bool> &enabled, bool byDate)
{
    const QColor colour = subtotalColour();
    report::Report r;
    r.title = QStringLiteral("KASA GRUPLU RAPORLAMA");
    report::Band &title = r.band(report::BandType::Title);
    title.height = 46;
    centredTitle(title, QStringLiteral("KASA GRUPLU RAPORLAMA"), 2);
    title.addLabel(byDate ? QStringLiteral("İŞLEM TARİHİ") : QStringLiteral("İŞLEM TÜRÜ"), 0, 26, 190, 17,
                   QStringLiteral("GLBL_1"));
    report::Band &detail = r.band(report::BandType::Detail);
    detail.height = 18;
    detail.addData(byDate ? QStringLiteral("TARIH") : QStringLiteral("TUR"), 0, 0, 190, 17, QStringLiteral("GLBL_1_"));
    report::Band &summary = r.band(report::BandType::Summary);
    summary.height = 24;
    summary.addLabel(QStringLiteral(" A L T   T O P L A M"), 0, 4, 190);
    // The grouped rows name their euro columns GELIR_EUR and GIDER_EUR, unlike Kasam, so kAmounts
    // cannot be used here. The order of currencies is the same, which keeps amountCaption() and
    // amountMask() valid.
    const QStringList fields = {QStringLiteral("GELIR_TL"), QStringLiteral("GELIR_EUR"), QStringLiteral("GELIR_USD"),
                                QStringLiteral("GIDER_TL"), QStringLiteral("GIDER_EUR"), QStringLiteral("GIDER_USD")};
    const QList<int> positions = groupColumnPositions(enabled);
    // Bounded by the shorter list: with fewer than six flags the remaining columns are left out.
    for (int i = 0; i < fields.size() && i < positions.size(); ++i) {
        if (positions.at(i) < 0)
            continue;
        // Amount columns are numbered from 2 because the type or date column is GLBL_1. One
        // underscore after the number marks the detail field, two the sum.
        const QString n = QString::number(i + 2);
        headLabel(title, amountCaption(i), positions.at(i), 80, true).top = 26;
        auto &d = detail.addData(fields.at(i), positions.at(i), 0, 80, 17, QStringLiteral("GLBL_%1_").arg(n));
        d.mask = amountMask(i);
        d.alignment = Qt::AlignRight;
        auto &total = sum(summary, fields.at(i), positions.at(i), 4, 80, colour);
        total.name = QStringLiteral("GLBL_%1__").arg(n);
        total.mask = d.mask;
    }
    return r.layout(rows);
}

// First settles the list of columns for the kind, then builds headings, cells and sums from that
// list in one loop. A change to a column therefore belongs in the list, not in the bands.
report::Document searchReport(SearchReport kind, report::RowSource &rows)
{
    const QColor colour = subtotalColour();
    const bool landscape = kind == SearchReport::All;
    QList<Column> columns = {{QStringLiteral("TARİH"), QStringLiteral("TARIH"), 70, {}},
                             {QStringLiteral("İŞLEM TÜRÜ"), QStringLiteral("TUR"), landscape ? 150 : 130, {}}};
    // The test names the kind that leaves a column out: income columns are dropped for Expense,
    // expense columns for Income. All matches neither and keeps six.
    for (int i = 0; i < 6; ++i)
        if (kind != (i < 3 ? SearchReport::Expense : SearchReport::Income))
            columns << Column{amountCaption(i), kAmounts.at(i), 85, amountMask(i)};
    // The description takes what the page has left: with gaps of 4 the columns end at 680 upright,
    // with three amounts, and at 1062 across, with six.
    columns << Column{QStringLiteral("AÇIKLAMA"), QStringLiteral("ACIKLAMA"), landscape ? 300 : 205, {}};

    report::Report r;
    r.title = QStringLiteral("ÖZEL RAPOR");
    r.page.paper = report::PageSetup::Paper::A4;
    r.page.orientation = landscape ? report::PageSetup::Orientation::Landscape
                                   : report::PageSetup::Orientation::Portrait;
    report::Band &title = r.band(report::BandType::Title);
    title.height = 30;
    centredTitle(title, QStringLiteral("SERBEST KASA RAPORU"), 4);
    report::Band &header = r.band(report::BandType::PageHeader);
    header.height = 20;
    pageNumber(header, 0);
    report::Band &heads = r.band(report::BandType::ColumnHeader);
    heads.height = 20;
    report::Band &detail = r.band(report::BandType::Detail);
    report::Band &summary = r.band(report::BandType::Summary);
    summary.height = 22;
    summary.addLabel(QStringLiteral("ALT TOPLAM"), 0, 3, 140);
    double left = 0;
    // left moves on for text columns too, so each heading stays above its cells and each sum below
    // them.
    for (const Column &c : columns) {
        headLabel(heads, c.caption, left, c.width, !c.mask.isEmpty()).frame.bottom = true;
        auto &cell = detail.addData(c.field, left, 0, c.width);
        if (!c.mask.isEmpty()) {
            cell.mask = c.mask;
            cell.alignment = Qt::AlignRight;
            sum(summary, c.field, left, 3, c.width, colour).mask = c.mask;
        }
        left += c.width + 4;
    }

    return r.layout(rows);
}

} // namespace cash_reports
