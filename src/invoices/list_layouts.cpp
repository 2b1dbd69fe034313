// The printed document lists; see list_layouts.h.
#include "invoices/list_layouts.h"

#include "platform/report/report.h"

#include <QList>

namespace invoices {

namespace {

using report::Band;
using report::BandType;

// One list column: the caption goes to the page header, the field's value to the detail band, both
// at the same width. An amount column is right-aligned and gets the number mask.
struct Column {
    const char *caption;
    const char *field;
    double width;
    bool amount = false;
};

// What differs between the two lists. The element names are how setCaption() later finds the
// labels to fill, so renaming one here breaks the caller that sets it; totals names the summary
// label.
struct Design {
    const char *title;
    QList<std::pair<const char *, const char *>> filters;  // caption, element name
    QList<Column> columns;
    const char *totals;
};

// Any name but the invoice list's gets the dispatch note design, so makeListLayout() checks the
// name first. With the gaps of 4 between columns the invoice list ends at 1011 and the dispatch
// note list at 956; a wider column pushes all those after it to the right.
Design design(const QString &name)
{
    if (name == QLatin1String("rpt_fatura_rap1"))
        return {"FATURA LİSTESİ",
                {{"Tarih Aralığı", "QRLabel29x"}, {"Fatura Türü", "QRLabel37x"}, {"Fatura Durumu", "QRLabel17"},
                 {"Ödeme Şekli", "QRLabel20"}},
                {{"Cari No", "CARIKODU", 60},
                 {"Ticari Ünvanı", "UNVANI", 170},
                 {"Fat.Türü", "FTVAL", 60},
                 {"Fatura No", "FATURA_NO", 70},
                 {"Genel Toplam", "GENEL_TOPLAM", 80, true},
                 {"", "PTVAL", 28},
                 {"Fatura Trh", "FATURA_TARIHI", 62},
                 {"İrsaliye No", "IRSALIYE_NO", 70},
                 {"İrs. Tarihi", "IRSALIYE_TARIHI", 62},
                 {"KDV Dahil", "KDV_DAHIL", 40},
                 {"Kapalı Fat.", "KAPALI_FATURI", 45},
                 {"Açıklama", "ACIKLAMA1", 220}},
                "vdtop2"};
    return {"İRSALİYE LİSTESİ",
            {{"Tarih Aralığı", "QRLabel29y"},
             {"İrsaliye Türü", "QRLabel37y"},
             {"Faturaya Dönüştürülmüş?", "QRLabel17y"}},
            {{"Cari No", "CARIKODU", 60},
             {"Ticari Ünvanı", "UNVANI", 180},
             {"İrs.Türü", "FTVAL", 60},
             {"İrsaliye No", "IRSALIYE_NO", 80},
             {"Genel Toplam", "GENEL_TOPLAM", 80, true},
             {"", "PTVAL", 28},
             {"İrs. Trh", "IRSALIYE_TARIHI", 62},
             {"Açıklama", "ACIKLAMA1", 250},
             {"Fatura Dönüşüm", "IRS2FAT", 50},
             {"Dönüşüm Tarihi", "IRS2FAT_TARIHI", 70}},
            "vdtop2y"};
}

} // namespace

// The names makeListLayout() accepts. A name added here without its own branch in design() would
// print as the dispatch note list.
QStringList listLayoutNames()
{
    return {QStringLiteral("rpt_fatura_rap1"), QStringLiteral("rpt_irs_rap1")};
}

// Builds the layout from its design and hands it to the caller, or gives null for an unknown name.
// The filter values and the totals are still empty labels, to be filled through setCaption()
// before printing.
std::unique_ptr<report::Report> makeListLayout(const QString &name)
{
    if (!listLayoutNames().contains(name))
        return nullptr;
    const Design d = design(name);
    auto r = std::make_unique<report::Report>();
    r->title = QString::fromUtf8(d.title);
    // A list without rows still prints its header and filters.
    r->printIfEmpty = true;
    r->page.paper = report::PageSetup::Paper::A4;
    r->page.orientation = report::PageSetup::Orientation::Landscape;

    Band &header = r->band(BandType::PageHeader);
    report::Label &title = header.addLabel(r->title, 0, 2, 0, 20, QStringLiteral("Baslik"));
    title.alignment = Qt::AlignHCenter;
    title.alignToBand = true;
    title.font = report::Font::points(12, true);
    double y = 28;
    // Two labels a line: the fixed caption, then an empty one carrying the element name for the
    // chosen filter value.
    for (const auto &[caption, element] : d.filters) {
        header.addLabel(QString::fromUtf8(caption) + QStringLiteral(" :"), 0, y, 150);
        header.addLabel(QString(), 155, y, 300, 17, QLatin1String(element));
        y += 18;
    }
    auto &page = header.add<report::SystemText>(QStringLiteral("SayfaNo"));
    page.prefix = QStringLiteral("Sayfa No : ");
    page.alignment = Qt::AlignRight;
    page.alignToBand = true;
    // Sits at the height of the first filter line, on the opposite side of the band.
    page.setRect(0, 28, 110, 17);
    y += 6;
    Band &detail = r->band(BandType::Detail);
    detail.height = 17;
    double left = 0;
    // y stays the same through this loop: the captions form one row under the filters, at 28 + 4 ×
    // 18 + 6 = 106 for the invoice list. Caption and cell share left and width, so they line up;
    // after a first column of 60 the second starts at 64.
    for (const Column &c : d.columns) {
        report::Label &t = header.addLabel(QString::fromUtf8(c.caption), left, y, c.width);
        t.frame.bottom = true;
        report::DataText &cell = detail.addData(QLatin1String(c.field), left, 0, c.width);
        if (c.amount) {
            t.alignment = cell.alignment = Qt::AlignRight;
            cell.mask = QStringLiteral("#,###0.00");
        }
        left += c.width + 4;
    }
    // Set last, because the height depends on how many filter lines came before: 128 for four, 110
    // for three.
    header.height = y + 22;
    Band &summary = r->band(BandType::Summary);
    summary.height = 26;
    summary.addLabel(QString(), 0, 4, 700, 17, QLatin1String(d.totals));
    return r;
}

// False when the report has no label of that name, and then nothing is changed.
bool setCaption(report::Report &r, const QString &name, const QString &text)
{
    auto *l = r.elementAs<report::Label>(name);
    if (l)
        l->caption = text;
    return l != nullptr;
}

} // namespace invoices
