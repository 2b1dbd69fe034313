// The printed pages of the cash summaries; see summary_reports.h.
#include "cash/summary_reports.h"

#include "core/currency_format.h"
#include "platform/report/report.h"

namespace summary_reports {
namespace {

// Each summary is one page drawn in its title band, printed even without rows.
report::Band &singlePage(report::Report &r, const QString &title, double height)
{
    r.title = title;
    r.printIfEmpty = true;
    report::Band &band = r.band(report::BandType::Title);
    // Callers place everything on this band by fixed positions, so the height must cover their
    // lowest frame: it ends at 455 of 470 on the profit and loss page and at 395 of 420 on the
    // bank and cash page.
    band.height = height;
    return band;
}

// Adds a bold heading centred on the band: the label itself is given no width, so alignToBand is
// needed to centre it on the band instead.
report::Label &title(report::Band &band, const QString &text, double top)
{
    report::Label &l = band.addLabel(text, 0, top, 0, 20);
    l.alignment = Qt::AlignHCenter;
    l.alignToBand = true;
    l.font = report::Font::points(12, true);
    return l;
}

void frame(report::Band &band, double top, double height)
{
    band.addLine(report::Shape::Type::Rectangle, 0, top, 718, height);
}

// Adds a right-aligned figure. The fixed width of 130 gives the figures of one column a common
// right edge at left + 130, however long their text is.
report::Label &amount(report::Band &band, const QString &text, double left, double top, const QString &name)
{
    report::Label &l = band.addLabel(text, left, top, 130, 17, name);
    l.alignment = Qt::AlignRight;
    return l;
}

} // namespace

// Draws three framed sections below each other, each with three blocks side by side (one per
// source currency) of three rows (one per target currency). The labels are named as they are
// placed, because the currency captions are filled in by name at the end, before the layout.
report::Document profitLossReport(const ProfitLossFigures &f)
{
    report::Report r;
    report::Band &band = singlePage(r, QStringLiteral("Durum Raporu"), 470);
    title(band, QStringLiteral("ŞİRKET GELİR / GİDER TOPLAMLARI ve KAR / ZARAR DURUMU"), 0);
    band.addLabel(QStringLiteral("Baslangiç Tarihi:"), 0, 30, 110);
    band.addLabel(f.start.toString(QStringLiteral("dd.MM.yyyy")), 115, 30, 90, 17, QStringLiteral("Baslangic"));
    band.addLabel(QStringLiteral("Bitis Tarihi :"), 260, 30, 90);
    band.addLabel(f.end.toString(QStringLiteral("dd.MM.yyyy")), 355, 30, 90, 17, QStringLiteral("Bitis"));

    const QString sections[] = {QStringLiteral(" G E L İ R "), QStringLiteral(" G İ D E R "),
                                QStringLiteral(" K A R   /   Z A R A R   T A B L O S U  (GELİR - GİDER)")};
    const char *prefixes[] = {"GE", "GI", "KZ"};
    // Keyed by label name: a key must equal the name given to its label, or the caption pass
    // cannot match the two.
    QHash<QString, int> tags;
    for (int section = 0; section < 3; ++section) {
        // Sections start at 60, 195 and 330; with frames 125 high, a step of 135 leaves a gap of
        // 10.
        const double top = 60 + section * 135;
        frame(band, top, 125);
        band.addLabel(sections[section], 8, top + 4, 600).font = report::Font::points(10, true);
        for (int s = 0; s < 3; ++s) {
            // Blocks start at 8, 246 and 484, so the last caption, 220 wide, ends at 704, inside
            // the frame's 718.
            const double left = 8 + s * 238;
            const QString block = QStringLiteral("%1_BLOK%2").arg(QLatin1String(prefixes[section])).arg(s + 1);
            band.addLabel(QStringLiteral(" DÖNÜŞÜM "), left, top + 28, 220, 17, block).font = report::Font::points(9, true);
            // Blocks get 1111, 2222 and 3333, while the row captions below get 11111, 22222 and
            // 33333, so the two kinds never share a tag.
            tags.insert(block, (s + 1) * 1111);
            for (int t = 0; t < 3; ++t) {
                const double y = top + 50 + t * 22;
                const QString rowName = QStringLiteral("%1_%2_%3").arg(QLatin1String(prefixes[section])).arg(s + 1).arg(t + 1);
                band.addLabel(QString(), left, y, 60, 17, rowName + QStringLiteral("_AD"));
                tags.insert(rowName + QStringLiteral("_AD"), (t + 1) * 11111);
                const QString text = section == 0 ? f.income[s][t] : section == 1 ? f.expense[s][t] : f.difference[s][t];
                report::Label &a = amount(band, text, left + 70, y, rowName);
                // Only the difference section has colours in the figures; income and expense keep
                // the label's default.
                if (section == 2)
                    a.colour = f.differenceColour[s][t];
            }
        }
    }
    // Block and row captions follow the currency names.
    ApplyCurrencyCaptions(r, tags, false, false, true);
    return r.layout();
}

// Draws the bank, cash and total sections as three equal tables, with figures already formatted by
// the caller; nothing is added up here, so the total section shows just what it was given.
report::Document bankCashReport(const BankCashFigures &f)
{
    report::Report r;
    report::Band &band = singlePage(r, QStringLiteral("Banka + Kasa Özet"), 420);
    band.addLabel(QStringLiteral("Tarih Aralığı : ") + f.range, 0, 0, 500, 17, QStringLiteral("TarihAraligi"));
    const QString sections[] = {QStringLiteral(" B A N K A "), QStringLiteral(" K A S A "), QStringLiteral(" T O P L A M ")};
    const QString columns[] = {QStringLiteral("GELİR :"), QStringLiteral("GİDER :"), QStringLiteral("BAKİYE :")};
    // Must stay in the row order of the figures: TL, USD, EUR. The profit and loss figures use
    // another order, TL, EUR, USD, so indexes cannot be carried from one to the other.
    const QString names[] = {TLShortName, USDShortName, EURShortName};
    for (int section = 0; section < 3; ++section) {
        const double top = 30 + section * 125;
        frame(band, top, 115);
        band.addLabel(sections[section], 8, top + 4, 300).font = report::Font::points(10, true);
        for (int c = 0; c < 3; ++c)
            band.addLabel(columns[c], 90 + c * 200, top + 28, 130).alignment = Qt::AlignRight;
        for (int row = 0; row < 3; ++row) {
            const double y = top + 50 + row * 20;
            band.addLabel(names[row], 8, y, 70);
            // The left edge and width match the column headings above, so both end at 220, 420 and
            // 620. Names run from F000 to F222 as section, row, column: F012 is the bank's balance
            // in TL.
            for (int c = 0; c < 3; ++c)
                amount(band, f.figure[section][row][c], 90 + c * 200, y,
                       QStringLiteral("F%1%2%3").arg(section).arg(row).arg(c));
        }
    }
    return r.layout();
}

} // namespace summary_reports
