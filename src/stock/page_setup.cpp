// The page-setup rules; see page_setup.h.
#include "stock/page_setup.h"

#include "core/globals.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "platform/report/settings.h"

namespace stock {

namespace {

// Carries a page setup between three forms: report::PageSetup, the text boxes of the dialog, and
// the bulk voucher's section of RepSettings.ini. pageForm() fills the boxes, applyPageForm()
// checks them and puts them onto a page, and the two voucher functions read and write the section.
// Boxes and file hold the paper upright with the orientation kept apart, so both undo the turn a
// landscape page has in sizeMm(). storeVoucherPage() takes some values from the page and others
// from the form, so the two must already agree.
QString repSettings() { return AppDir + QStringLiteral("RepSettings.ini"); }
QString mm(double v) { return formatFloat(QStringLiteral("##0.00"), v); }

std::optional<double> read(const QString &text)
{
    bool ok = false;
    const double v = parseAmount(text, &ok);
    // A blank box is refused here whatever parseAmount() makes of it, so an empty margin is never
    // taken for 0.
    return ok && !text.trimmed().isEmpty() ? std::optional<double>(v) : std::nullopt;
}

} // namespace

QStringList trayCaptions()
{
    // The position is the stored value: pageForm() casts the feed to it and applyPageForm() casts
    // it back, so a reordered caption would select another tray.
    return {QStringLiteral("First"),       QStringLiteral("Upper"),       QStringLiteral("Lower"),
            QStringLiteral("Middle"),      QStringLiteral("Manual"),      QStringLiteral("Envelope"),
            QStringLiteral("EnvManual"),   QStringLiteral("Auto"),        QStringLiteral("Tractor"),
            QStringLiteral("SmallFormat"), QStringLiteral("LargeFormat"), QStringLiteral("LargeCapacity"),
            QStringLiteral("Cassette"),    QStringLiteral("Last")};
}

PageForm pageForm(const report::PageSetup &page)
{
    // The boxes show the paper as it stands, before the orientation turns it.
    QSizeF size = page.sizeMm();
    // A landscape A4 page measures 297 x 210 here and is turned back to 210 x 297.
    if (page.orientation == report::PageSetup::Orientation::Landscape)
        size.transpose();
    PageForm f;
    // indexOf() gives -1 for a paper name not in the list; the first paper is shown then.
    f.paper = int(std::max<qsizetype>(0, report::PageSetup::paperNames().indexOf(page.paperName())));
    f.width = mm(size.width());
    f.length = mm(size.height());
    f.landscape = page.orientation == report::PageSetup::Orientation::Landscape;
    f.top = mm(page.marginsMm.top());
    f.bottom = mm(page.marginsMm.bottom());
    f.left = mm(page.marginsMm.left());
    f.right = mm(page.marginsMm.right());
    f.tray = int(page.feed);
    return f;
}

std::optional<PageBox> applyPageForm(const PageForm &form, report::PageSetup &page)
{
    const QStringList papers = report::PageSetup::paperNames();
    // The custom paper is taken to be the last name in the list; a name added after it would break
    // this test.
    const bool custom = form.paper == papers.size() - 1;
    // The order matters twice: it decides which bad box is reported first, and it fixes the
    // indexes used below: 0 width, 1 length, 2 top, 3 bottom, 4 left, 5 right.
    const struct {
        PageBox box;
        const QString &text;
        bool used;
    } boxes[] = {{PageBox::Width, form.width, custom}, {PageBox::Length, form.length, custom},
                 {PageBox::Top, form.top, true},       {PageBox::Bottom, form.bottom, true},
                 {PageBox::Left, form.left, true},     {PageBox::Right, form.right, true}};
    double values[6] = {};
    for (int i = 0; i < 6; ++i) {
        if (!boxes[i].used)
            continue;
        const std::optional<double> v = read(boxes[i].text);
        if (!v)
            return boxes[i].box;
        values[i] = *v;
    }
    // Changes go to a copy, because the printable area can only be judged once paper, orientation
    // and margins are all in place, and a refusal then must leave page as it was.
    report::PageSetup changed = page;
    if (form.tray >= 0 && form.tray < trayCaptions().size())
        changed.feed = report::PageSetup::Feed(form.tray);
    if (form.paper >= 0 && form.paper < papers.size())
        changed.setPaperByName(papers.at(form.paper));
    if (custom)
        changed.customSizeMm = {values[0], values[1]};
    changed.orientation =
        form.landscape ? report::PageSetup::Orientation::Landscape : report::PageSetup::Orientation::Portrait;
    // QMarginsF takes left, top, right, bottom, hence the indexes 4, 2, 5, 3.
    changed.marginsMm = QMarginsF(values[4], values[2], values[5], values[3]);
    if (!changed.hasPrintableArea())
        return PageBox::Margins;
    page = changed;
    return std::nullopt;
}

QString voucherSection() { return QStringLiteral("yeni_hizli_hareket_QuickRep1"); }

bool readVoucherPage(report::PageSetup &page)
{
    const IniFile ini(repSettings());
    return report::readPageSection(ini, voucherSection(), page);
}

bool storeVoucherPage(const report::PageSetup &page, const PageForm &form)
{
    QSizeF size = page.sizeMm();
    if (page.orientation == report::PageSetup::Orientation::Landscape)
        size.transpose();
    IniFile ini(repSettings());
    const QString s = voucherSection();
    ini.beginBatch();
    ini.writeBool(s, QStringLiteral("Active"), true);
    ini.writeFloat(s, QStringLiteral("PageWidth"), size.width());
    ini.writeFloat(s, QStringLiteral("PageLength"), size.height());
    ini.writeFloat(s, QStringLiteral("Topmargin"), page.marginsMm.top());
    ini.writeFloat(s, QStringLiteral("BottomMargin"), page.marginsMm.bottom());
    ini.writeFloat(s, QStringLiteral("LeftMargin"), page.marginsMm.left());
    ini.writeFloat(s, QStringLiteral("RightMargin"), page.marginsMm.right());
    ini.writeInteger(s, QStringLiteral("OrientationCB"), form.landscape ? 1 : 0);
    ini.writeInteger(s, QStringLiteral("PaperSize"), form.paper);
    ini.writeString(s, QStringLiteral("PaperSizeText"), page.paperName());
    return ini.endBatch();
}

} // namespace stock
