// The cash report designer's settings, files and layout; see report_designer.h.
#include "cash/report_designer.h"

#include "cash/active_rate.h"
#include "cash/cash_reports.h"
#include "cash/date_range_reports.h"
#include "cash/statement_report.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "core/money.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "platform/report/report.h"


#include <algorithm>
#include <array>

namespace report_designer {
namespace {

const QString kSection = QStringLiteral("AYARLAR");
const QString kStep = QStringLiteral("Kullanıcı Tanımlı Rapor");
constexpr double kTextHeight = 17;

const report::Font kTitleFont = [] {
    report::Font f = report::Font::pixels(19, true);
    f.underline = true;
    return f;
}();
const report::Font kCaptionFont = report::Font::pixels(12, true);
const report::Font kDetailFont = report::Font::pixels(12);
const report::Font kSummaryFont = report::Font::pixels(12, true);

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// currency runs from 1 to 3 here, as in ColumnSpec. 0, which marks a column without an amount,
// would read before the array, so callers test for it first, and loops that count from 0 pass c +
// 1.
QString displayFormat(int currency)
{
    const QString *formats[] = {&TLDisplayFormat, &EURDisplayFormat, &USDDisplayFormat};
    return *formats[currency - 1];
}

QString shortName(int currency)
{
    const QString *names[] = {&TLShortName, &EURShortName, &USDShortName};
    return *names[currency - 1];
}

// Sides are held as top, bottom, left, right. setColumnLines sets them by the same indexes, so 2
// is the left side.
void setSides(report::Frame &frame, const Sides &sides)
{
    frame.top = sides[0];
    frame.bottom = sides[1];
    frame.left = sides[2];
    frame.right = sides[3];
}

// Text that is not a whole number gives 0, so the layout cannot tell a bad entry from a zero.
// check() makes that distinction with its own toInt.
int number(const QString &text) { return text.trimmed().toInt(); }

} // namespace

// A column is known by its position. Positions 3 to 5 are the incomes and 6 to 8 the expenses,
// each in the order TL, EUR, USD, which dropHiddenCurrencies and buildLayout reach as 3 + c and 6
// + c. The pick functions list their ticks by position, and the settings file numbers widths and
// ticks by it. Moving a row means changing all of these, and files already saved would then be
// read into the wrong columns.
const std::array<ColumnSpec, kColumns> &columnSpecs()
{
    static const std::array<ColumnSpec, kColumns> specs = {{
        {QStringLiteral("İŞLEM NO"), QStringLiteral("SIRA_NO"), 62, false, 0},
        {QStringLiteral("TARİH"), QStringLiteral("TARIH"), 65, false, 0},
        {QStringLiteral("İŞLEM TÜRÜ"), QStringLiteral("TUR"), 179, true, 0},
        {QStringLiteral("GELİR "), QStringLiteral("GELIR_TL"), 102, true, 1},
        {QStringLiteral("GELİR "), QStringLiteral("GELUR_DM"), 72, false, 2},
        {QStringLiteral("GELİR "), QStringLiteral("GELIR_USD"), 72, false, 3},
        {QStringLiteral("GİDER "), QStringLiteral("GIDER_TL"), 102, true, 1},
        {QStringLiteral("GİDER "), QStringLiteral("GIDER_DM"), 72, false, 2},
        {QStringLiteral("GİDER "), QStringLiteral("GIDER_USD"), 72, false, 3},
        {QStringLiteral("AÇIKLAMA"), QStringLiteral("ACIKLAMA"), 245, true, 0},
    }};
    return specs;
}

QString columnCaption(int i)
{
    const ColumnSpec &c = columnSpecs()[size_t(i)];
    return c.currency ? c.caption + shortName(c.currency) : c.caption;
}

// currency counts from 0 here, unlike in ColumnSpec. Only a real change replaces summaryHeight;
// setting the same value again leaves a height entered by hand alone, and readRay depends on that.
void Settings::setRemainder(int currency, bool on)
{
    if (remainders[size_t(currency)] == on)
        return;
    remainders[size_t(currency)] = on;
    summaryHeight = summaryHeightFor(remainders);
}

void Settings::setCarryOver(int currency, bool on)
{
    if (carryOvers[size_t(currency)] == on)
        return;
    carryOvers[size_t(currency)] = on;
    summaryHeight = summaryHeightFor(remainders);
}

// Switching the lines on also switches on the header's top, left and right sides and the detail's
// left and right sides. Switching them off leaves those sides as they are.
void Settings::setColumnLines(bool on)
{
    if (columnLines == on)
        return;
    columnLines = on;
    if (!on)
        return;
    headerFrame[0] = headerFrame[2] = headerFrame[3] = true;
    detailFrame[2] = detailFrame[3] = true;
}

Settings defaults()
{
    Settings s;
    for (int i = 0; i < kColumns; ++i) {
        s.ticked[size_t(i)] = columnSpecs()[size_t(i)].ticked;
        s.widths[size_t(i)] = QString::number(columnSpecs()[size_t(i)].width);
    }
    s.title = QStringLiteral("KASA RAPORU");
    // 0 is left, 1 centre and 2 right, as buildLayout reads it.
    s.titleAlignment = 1;
    s.captionTop = QStringLiteral("40");
    s.gap = QStringLiteral("8");
    s.titleTop = QStringLiteral("5");
    s.headerHeight = QStringLiteral("59");
    s.detailHeight = QStringLiteral("20");
    s.detailTop = QStringLiteral("3");
    s.detailFrame = {true, false, false, false};
    s.summaryHeight = QStringLiteral("32");
    s.summaryTop = QStringLiteral("5");
    s.summaryFrame = {true, false, false, false};
    s.margins.fill(QStringLiteral("10"));
    return s;
}

// Only the carry-over ticks outlive the reset. They are copied directly, not through setCarryOver,
// and summaryHeight stays at its default.
Settings restoredDefaults(const Settings &current)
{
    Settings s = defaults();
    s.carryOvers = current.carryOvers;
    return s;
}

// With the default summaryTop of 5 the column totals end at 5 + 17 = 22, which fits into 32. The
// remainders start at 5 + 17 + 10 = 32, so the first one switched on needs the taller band.
QString summaryHeightFor(const std::array<bool, 3> &remainders)
{
    const bool any = remainders[0] || remainders[1] || remainders[2];
    return any ? QStringLiteral("60") : QStringLiteral("32");
}

// The ticks follow the order of columnSpecs(): date, type, the three incomes and the description
// are shown, the document number and the expenses are not. The whole set is replaced, so earlier
// ticks are lost.
void pickIncome(Settings &s)
{
    s.ticked = {false, true, true, true, true, true, false, false, false, true};
}

void pickExpense(Settings &s)
{
    s.ticked = {false, true, true, false, false, false, true, true, true, true};
}

void pickAll(Settings &s) { s.ticked.fill(true); }

// Apart from the CB_ keys, values go under a running number: A1 to A10 are the widths, A11 the
// title, A12 its alignment, and so on. readRay counts the same way, so a value added or moved here
// must be added or moved there too, and one put in the middle shifts every later key of files
// already saved. The writes are made as one batch, whose end gives the result.
bool writeRay(const QString &fileName, const Settings &s)
{
    IniFile ini(fileName);
    ini.beginBatch();
    auto put = [&](const QString &key, const QString &value) { ini.writeString(kSection, key, value); };
    int n = 0;
    auto next = [&](const QString &value) { put(QStringLiteral("A%1").arg(++n), value); };
    for (int c = 0; c < 3; ++c)
        put(QStringLiteral("CB_%1").arg(c + 1), flag(s.remainders[size_t(c)]));
    for (int c = 0; c < 3; ++c)
        put(QStringLiteral("CB_%1x").arg(c + 1), flag(s.carryOvers[size_t(c)]));
    for (const QString &w : s.widths)
        next(w);
    next(s.title);
    next(QString::number(s.titleAlignment));
    for (const QString *t : {&s.captionTop, &s.gap, &s.titleTop, &s.headerHeight})
        next(*t);
    for (const bool on : s.headerFrame)
        next(flag(on));
    next(flag(s.columnLines));
    next(flag(s.landscape));
    for (const QString &m : s.margins)
        next(m);
    next(s.detailHeight);
    next(s.detailTop);
    for (const bool on : s.detailFrame)
        next(flag(on));
    for (const bool on : s.summaryFrame)
        next(flag(on));
    next(s.summaryHeight);
    next(s.summaryTop);
    for (const bool on : s.remainders)
        next(flag(on));
    next(flag(s.showRates));
    for (const bool on : s.ticked)
        next(flag(on));
    return ini.endBatch();
}

void readRay(const QString &fileName, Settings &s)
{
    const IniFile ini(fileName);
    int n = 0;
    // Each call takes the next A number, so a call left out or made twice shifts everything read
    // after it. A missing key gives "0", which on() reads as off.
    auto text = [&](const QString &missing = QStringLiteral("0")) {
        return ini.readString(kSection, QStringLiteral("A%1").arg(++n), missing);
    };
    auto on = [&] { return text() != QStringLiteral("0"); };
    // These come before summaryHeight is read, because a changed remainder rewrites that height.
    // With CB_1 = 1 and a stored height of 75, the height read below replaces whatever was set
    // here; the A keys then repeat the same remainders, setRemainder returns early, and 75 stays.
    for (int c = 0; c < 3; ++c)
        s.setRemainder(c, ini.readInteger(kSection, QStringLiteral("CB_%1").arg(c + 1)) != 0);
    for (int c = 0; c < 3; ++c)
        s.setCarryOver(c, ini.readInteger(kSection, QStringLiteral("CB_%1x").arg(c + 1)) != 0);
    for (QString &w : s.widths)
        w = text();
    // A missing title is left empty instead of becoming "0".
    s.title = text({});
    const QString alignment = text();
    s.titleAlignment = alignment == QStringLiteral("1") ? 1 : alignment == QStringLiteral("2") ? 2 : 0;
    for (QString *t : {&s.captionTop, &s.gap, &s.titleTop, &s.headerHeight})
        *t = text();
    for (bool &side : s.headerFrame)
        side = on();
    // If this turns the lines on, it also sets three of the header sides read just before. The
    // detail sides are read afterwards and keep the file's values.
    s.setColumnLines(on());
    s.landscape = text() == QStringLiteral("1");
    for (QString &m : s.margins)
        m = text();
    s.detailHeight = text();
    s.detailTop = text();
    for (bool &side : s.detailFrame)
        side = on();
    for (bool &side : s.summaryFrame)
        side = on();
    s.summaryHeight = text();
    s.summaryTop = text();
    for (int c = 0; c < 3; ++c)
        s.setRemainder(c, on());
    s.showRates = on();
    for (bool &t : s.ticked)
        t = on();
}

bool autoLoad() { return IniFile(AppDir + QStringLiteral("Ayarlar.ini")).readBool(kSection, QStringLiteral("RAY"), true); }

void setAutoLoad(bool on)
{
    IniFile(AppDir + QStringLiteral("Ayarlar.ini")).writeBool(kSection, QStringLiteral("RAY"), on);
}

QString defaultRayFile() { return AppDir + QStringLiteral("default.ray"); }
QString settingsFolder() { return AppDir + QStringLiteral("Rapor_Ayarlari/"); }
QString statementFile() { return AppDir + QStringLiteral("OZEL_RAPOR_SQL.SQL"); }

// Gives the first problem found, together with the name of the control it belongs to. The gap is
// tested first, and as number() gives 0 for unreadable text, an empty gap box gets that message
// too. The width of an unticked column is not tested, since buildLayout skips the column.
std::optional<Problem> check(const Settings &s)
{
    if (number(s.gap) < 2)
        return Problem{QStringLiteral("\r\nSütunlar arası boşluk en az 2 olmalı."), QStringLiteral("Edit13")};
    if (std::none_of(s.ticked.begin(), s.ticked.end(), [](bool t) { return t; }))
        return Problem{QStringLiteral("\r\nEn az bir alan seçmeniz gerekir."), {}};
    // Every other size the layout uses must be a number; the box left empty gets the focus.
    QList<std::pair<const QString *, QString>> boxes;
    for (int i = 0; i < kColumns; ++i)
        if (s.ticked[size_t(i)])
            boxes.append({&s.widths[size_t(i)], QStringLiteral("RU%1").arg(i + 1)});
    boxes.append({{&s.captionTop, QStringLiteral("Edit15")},
                  {&s.titleTop, QStringLiteral("Edit10")},
                  {&s.headerHeight, QStringLiteral("Edit9")},
                  {&s.detailHeight, QStringLiteral("Edit5")},
                  {&s.detailTop, QStringLiteral("Edit7")},
                  {&s.summaryHeight, QStringLiteral("Edit12")},
                  {&s.summaryTop, QStringLiteral("Edit11")}});
    for (int m = 0; m < 4; ++m)
        boxes.append({&s.margins[size_t(m)], QStringLiteral("Edit%1").arg(m + 1)});
    for (const auto &[text, control] : boxes) {
        bool ok = false;
        text->trimmed().toInt(&ok);
        if (!ok)
            return Problem{QStringLiteral("\r\nBu kutuya bir sayı yazmanız gerekir."), control};
    }
    return std::nullopt;
}

QString amountCondition(const Settings &s)
{
    QStringList names;
    for (int i = 0; i < kColumns; ++i)
        if (s.ticked[size_t(i)] && columnSpecs()[size_t(i)].currency)
            names << columnSpecs()[size_t(i)].field;
    return date_range_reports::amountCondition(names);
}

// The parts are joined in the order SQL needs, with ORDER BY last. All ten columns are selected
// whatever is ticked; the ticks act through the amount condition and the layout. The _SQLKOD4 line
// is added only when PARAMETRE is "1".
QString statement(const Settings &s, const Selection &selection)
{
    QStringList lines = {QStringLiteral("SELECT SIRA_NO,TARIH,TUR,GELIR_TL,GELUR_DM,GELIR_USD,GIDER_TL,GIDER_DM,"
                                        "GIDER_USD,ACIKLAMA FROM KASAM"),
                         selection.SABIT_SQL, amountCondition(s)};
    if (selection.PARAMETRE == QStringLiteral("1"))
        lines << selection._SQLKOD4;
    if (!selection._sql_order.isEmpty())
        lines << QStringLiteral("ORDER BY ") + selection._sql_order;
    return lines.join(QLatin1Char('\n'));
}

// A currency keeps its closing figures while its income or its expense column is shown. Going
// through the setters also brings summaryHeight back to 32 when the last remainder is switched
// off.
void dropHiddenCurrencies(Settings &s)
{
    for (int c = 0; c < 3; ++c) {
        if (s.ticked[size_t(3 + c)] || s.ticked[size_t(6 + c)])
            continue;
        s.setRemainder(c, false);
        s.setCarryOver(c, false);
    }
}

void buildLayout(report::Report &r, const Settings &s, const Figures &f)
{
    const QColor subtotal = cash_reports::subtotalColour();
    r.title = kStep;
    r.page.paper = report::PageSetup::Paper::A4;
    r.page.orientation = s.landscape ? report::PageSetup::Orientation::Landscape
                                     : report::PageSetup::Orientation::Portrait;
    // QMarginsF takes left, top, right, bottom, while margins holds top, bottom, right, left;
    // hence the indexes 3, 0, 2, 1. The last two are the other way round than in Sides.
    r.page.marginsMm = QMarginsF(number(s.margins[3]), number(s.margins[0]), number(s.margins[2]),
                                 number(s.margins[1]));
    r.previewZoom = report::PreviewZoom::PageWidth;
    r.previewMaximized = true;
    r.font = kDetailFont;

    report::Band &header = r.band(report::BandType::PageHeader);
    header.height = number(s.headerHeight);
    setSides(header.frame, s.headerFrame);
    report::Band &detail = r.band(report::BandType::Detail);
    detail.height = number(s.detailHeight);
    setSides(detail.frame, s.detailFrame);
    detail.font = kDetailFont;
    report::Band &summary = r.band(report::BandType::Summary);
    summary.height = number(s.summaryHeight);
    setSides(summary.frame, s.summaryFrame);
    summary.font = kSummaryFont;

    report::Label &title = header.addLabel(s.title, 0, number(s.titleTop), 0, 24, QStringLiteral("title"));
    title.font = kTitleFont;
    title.autoSize = true;
    title.alignToBand = true;
    title.alignment = s.titleAlignment == 1   ? Qt::AlignHCenter
                      : s.titleAlignment == 2 ? Qt::AlignRight
                                              : Qt::AlignLeft;

    const int captionTop = number(s.captionTop);
    const int lineTop = captionTop - 2;
    if (s.columnLines)
        header.addLine(report::Shape::Type::HorizontalLine, 0, lineTop, r.page.contentUnits().width(), 1,
                       QStringLiteral("columnLine"));

    const int gap = number(s.gap);
    // Half the gap, rounded up: a gap of 8 gives 4, a gap of 5 gives 3. It puts a column line in
    // the middle between two columns.
    const int half = (gap + 1) / 2;
    const int detailTop = number(s.detailTop);
    const int summaryTop = number(s.summaryTop);
    // The left edge of the next shown column; unticked columns do not move it. With the default
    // ticks and sizes the columns start at 3, at 3 + 179 + 8 = 190, at 190 + 102 + 8 = 300 and at
    // 300 + 102 + 8 = 410.
    int x = 3;
    for (int i = 0; i < kColumns; ++i) {
        if (!s.ticked[size_t(i)])
            continue;
        const ColumnSpec &c = columnSpecs()[size_t(i)];
        const int width = number(s.widths[size_t(i)]);
        report::Label &caption = header.addLabel(columnCaption(i), x, captionTop, width, kTextHeight,
                                                 QStringLiteral("caption_") + c.field);
        caption.font = kCaptionFont;
        if (c.currency)
            caption.alignment = s.columnLines ? Qt::AlignHCenter : Qt::AlignRight;
        else if (c.field == QStringLiteral("TARIH") && s.columnLines)
            caption.alignment = Qt::AlignHCenter;

        report::DataText &data = detail.addData(c.field, x, detailTop, width, kTextHeight, c.field);
        if (c.currency) {
            data.alignment = Qt::AlignRight;
            data.mask = displayFormat(c.currency);
            report::ExprText &total = summary.addExpression(QStringLiteral("SUM(%1)").arg(c.field), x, summaryTop,
                                                            width, kTextHeight, QStringLiteral("total_") + c.field);
            total.alignment = Qt::AlignRight;
            total.resetAfterPrint = true;
            total.mask = data.mask;
            total.colour = subtotal;
        }
        if (s.columnLines && c.field != QStringLiteral("ACIKLAMA")) {
            // The line stands in the gap to the right of its column; ACIKLAMA, the last one, has
            // none. By default the line of GELIR_TL is at 190 + 102 + 4 = 296, four units before
            // the next column. The line of TUR keeps a distance of 2 whatever the gap: 3 + 179 + 2
            // = 184.
            const int at = x + width + (c.field == QStringLiteral("TUR") ? 2 : half);
            detail.addLine(report::Shape::Type::VerticalLine, at, 0, 1, number(s.detailHeight),
                           QStringLiteral("line_") + c.field);
            header.addLine(report::Shape::Type::VerticalLine, at, lineTop, 1, number(s.headerHeight),
                           QStringLiteral("headerLine_") + c.field);
        }
        x += width + gap;
    }

    // The closing figures: remainders, then carry-overs, each currency on its own.
    const double remainderTop = summaryTop + kTextHeight + 10;
    const double carryTop = remainderTop + 18;
    // The closing figures have fixed places per currency and do not move with the columns above
    // them.
    const double valueLeft[3] = {129, 321, 469};
    const double valueWidth[3] = {105, 75, 75};
    const double nameLeft[3] = {72, 244, 402};
    auto label = [&](const QString &text, double left, double top, const QString &name, bool enabled) {
        report::Label &l = summary.addLabel(text, left, top, 0, kTextHeight, name);
        l.autoSize = true;
        l.enabled = enabled;
        return &l;
    };
    bool anyRemainder = false, anyCarryOver = false;
    for (int c = 0; c < 3; ++c) {
        const bool remainder = s.remainders[size_t(c)];
        // A ticked carry-over is still left disabled when build() had no carry-over condition and
        // so computed no figure.
        const bool carryOver = f.carryOverEnabled && s.carryOvers[size_t(c)];
        anyRemainder |= remainder;
        anyCarryOver |= carryOver;
        const ColumnSpec &income = columnSpecs()[size_t(3 + c)];
        const ColumnSpec &expense = columnSpecs()[size_t(6 + c)];
        const QString name = QStringLiteral("remainder_") + income.field;
        report::TextElement *value = nullptr;
        // The difference is formed only when both columns are shown. Otherwise an empty label
        // takes the same place under the same name, so that value points to an element in either
        // case and the lines below can set it.
        if (s.ticked[size_t(3 + c)] && s.ticked[size_t(6 + c)]) {
            auto &e = summary.addExpression(QStringLiteral("SUM(%1) - SUM(%2)").arg(income.field, expense.field),
                                            valueLeft[c], remainderTop, valueWidth[c], kTextHeight, name);
            e.resetAfterPrint = true;
            e.mask = displayFormat(c + 1);
            e.colour = subtotal;
            value = &e;
        } else {
            value = &summary.addLabel(QString(), valueLeft[c], remainderTop, valueWidth[c], kTextHeight, name);
        }
        value->alignment = Qt::AlignRight;
        value->enabled = remainder;
        label(shortName(c + 1) + QStringLiteral(" KALAN"), nameLeft[c], remainderTop,
              QStringLiteral("remainderName_") + income.field, remainder)
            ->colour = Qt::blue;
        label(shortName(c + 1) + QStringLiteral(" DEVİR"), nameLeft[c], carryTop,
              QStringLiteral("carryOverName_") + income.field, carryOver);
        report::Label &carried = summary.addLabel(f.carryOver[size_t(c)], valueLeft[c], carryTop, 105, kTextHeight,
                                                  QStringLiteral("carryOver_") + income.field);
        carried.alignment = Qt::AlignRight;
        carried.enabled = carryOver;
    }
    label(QStringLiteral("FARKLAR"), 5, remainderTop, QStringLiteral("FARKLAR"), anyRemainder);
    label(QStringLiteral("DEVİRLER"), 5, carryTop, QStringLiteral("DEVIRLER"), anyCarryOver);

    auto &printed = header.add<report::SystemText>(QStringLiteral("printDate"));
    printed.value = report::SystemValue::Date;
    printed.prefix = QStringLiteral("Rapor Tarihi: ");
    printed.setRect(2, 2, 200, kTextHeight);
    auto &page = header.add<report::SystemText>(QStringLiteral("pageNumber"));
    page.value = report::SystemValue::PageNumber;
    page.prefix = QStringLiteral("Sayfa : ");
    page.setRect(0, 2, 100, kTextHeight);
    page.alignment = Qt::AlignRight;
    page.alignToBand = true;
    if (s.showRates) {
        const QString euro = EURShortName + QStringLiteral(" Kuru : ") + f.euroRate;
        const QString usd = USDShortName + QStringLiteral(" Kuru : ") + f.usdRate;
        // The euro text is measured in the detail font so that the dollar text can start 10 units
        // after its end. The rates must therefore be in f before the layout is built.
        const double euroWidth = kDetailFont.metrics().horizontalAdvance(euro);
        header.addLabel(euro, 2, 22, euroWidth, kTextHeight, QStringLiteral("euroRate"));
        header.addLabel(usd, euroWidth + 10, 22, 0, kTextHeight, QStringLiteral("usdRate")).autoSize = true;
    }
}

// s is changed as well as read: dropHiddenCurrencies works on the caller's settings. The statement
// is made from them first, but it depends only on the ticks, which that step leaves alone. A
// failed carry-over query ends the build with no document.
std::optional<report::Document> build(Settings &s, const Selection &selection)
{
    Figures f;
    f.carryOverEnabled = !selection._DEVIR_SQL.isEmpty();
    if (f.carryOverEnabled) {
        // In whole ten-thousandths, exact: each side summed apart and netted here, where a sum
        // past 64 bits stays no figure.
        const std::array<std::pair<const char *, const char *>, 3> sides = {
            {{"GELIR_TL", "GIDER_TL"}, {"GELUR_DM", "GIDER_DM"}, {"GELIR_USD", "GIDER_USD"}}};
        QStringList columns;
        // One arg() call with three values fills the places in a single pass. It names the sums
        // IN0 and OUT0 up to IN2 and OUT2, which are read back below by the same index.
        for (size_t c = 0; c < sides.size(); ++c)
            columns << QStringLiteral("%1 AS IN%2, %3 AS OUT%2")
                           .arg(db::exactSum(QLatin1String(sides[c].first)), QString::number(c),
                                db::exactSum(QLatin1String(sides[c].second)));
        db::Select q(QStringLiteral("SELECT %1 FROM Kasam\n").arg(columns.join(QStringLiteral(", ")))
                         + selection._DEVIR_SQL,
                     {}, kStep, db::readOnlyConnection());
        if (!q)
            return std::nullopt;
        q.next();
        const QString masks[] = {TLDispMask, EURDispMask, USDDispMask};
        for (size_t c = 0; c < sides.size(); ++c) {
            const Money in = Money::fromRaw(q.value(QStringLiteral("IN%1").arg(c)).toLongLong());
            const Money out = Money::fromRaw(q.value(QStringLiteral("OUT%1").arg(c)).toLongLong());
            // raw() counts ten-thousandths: 1000 in and 250.5 out are 10000000 - 2505000 =
            // 7495000, the figure for 749.5. Subtracting whole numbers keeps the result free of
            // rounding.
            f.carryOver[c] = formatCurr(masks[c], (in - out).raw());
        }
    }

    return runStatementReport(statement(s, selection), statementFile(), kStep, [&] {
        dropHiddenCurrencies(s);
        // Without an active rate both texts keep their initial state, and the report is built all
        // the same.
        if (const auto rate = rates::active()) {
            f.euroRate = formatCurr(QStringLiteral("#,##0.0000"), rate->DM.raw());
            f.usdRate = formatCurr(QStringLiteral("#,##0.0000"), rate->USD.raw());
        }
        auto r = std::make_unique<report::Report>();
        buildLayout(*r, s, f);
        return r;
    });
}

} // namespace report_designer
