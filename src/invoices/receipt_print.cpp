// makbuz.ini and the dispatch-note receipt; see receipt_print.h.
#include "invoices/receipt_print.h"

#include "core/globals.h"
#include "platform/db/statement.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"

namespace invoices {

namespace {

// Keeps what the receipt window remembers in one ini section and lays a dispatch receipt out for
// printing. Rows go from a work table through receiptLinesOf, where receiptLine cuts each text,
// and then with a ReceiptMemory into dispatchReceiptDocument. That function builds the bands
// first, then fills a row source whose column names match the detail fields, adding up the amounts
// for the summary as it goes. The section name here serves both read and write, which must go on
// using the same keys.
const QString kMemory = QStringLiteral("irsaliye_makbuz_rapor");

} // namespace

ReceiptMemory ReceiptMemory::read(const QString &file)
{
    const IniFile ini(file);
    ReceiptMemory m;
    m.copies = ini.readInteger(kMemory, QStringLiteral("yz_adet"), 1);
    // The keys count from 1 and the list from 0: texts[0] is read from Edit1, texts[4] from Edit5.
    for (int i = 0; i < m.texts.size(); ++i)
        m.texts[i] = ini.readString(kMemory, QStringLiteral("Edit") + QString::number(i + 1));
    return m;
}

bool ReceiptMemory::write(const QString &file) const
{
    IniFile ini(file);
    // The writes are gathered into one batch; the caller learns of a failure only through the
    // result of endBatch.
    ini.beginBatch();
    ini.writeInteger(kMemory, QStringLiteral("yz_adet"), copies);
    for (int i = 0; i < texts.size(); ++i)
        ini.writeString(kMemory, QStringLiteral("Edit") + QString::number(i + 1), texts[i]);
    return ini.endBatch();
}

ReceiptLine receiptLine(const QString &code, const QString &name, Money quantity, const QString &unit, Money price,
                        Money amount)
{
    // A shorter text passes unchanged, while a code of 25 characters keeps its first 22. The
    // figures are not rounded here.
    return {code.left(22), name.left(75), unit.left(10), quantity, price, amount};
}

std::optional<QList<ReceiptLine>> receiptLinesOf(const QString &table, int from)
{
    // OFFSET needs a LIMIT before it, and a negative LIMIT sets no bound. With from = 2 the first
    // two rows are skipped; a negative from counts as 0. A placeholder cannot stand for a table
    // name, so it is joined into the text.
    db::Select rows(QStringLiteral("SELECT STOK_KODU, CINSI, MIKTAR, BIRIMI, FIYAT, TUTAR FROM ") + table +
                        QStringLiteral(" ORDER BY REFID LIMIT -1 OFFSET ?"),
                    {qMax(0, from)}, QStringLiteral("irs_veriler"));
    // nullopt means the query failed; an empty list means there are no rows from that position on.
    if (!rows)
        return std::nullopt;
    QList<ReceiptLine> lines;
    while (rows.next())
        lines << receiptLine(rows.value(QStringLiteral("STOK_KODU")).toString(),
                             rows.value(QStringLiteral("CINSI")).toString(),
                             Money::fromVariant(rows.value(QStringLiteral("MIKTAR"))),
                             rows.value(QStringLiteral("BIRIMI")).toString(),
                             Money::fromVariant(rows.value(QStringLiteral("FIYAT"))),
                             Money::fromVariant(rows.value(QStringLiteral("TUTAR"))));
    return lines;
}

report::Document dispatchReceiptDocument(const QList<ReceiptLine> &lines, const ReceiptMemory &memory,
                                         const report::PageSetup &page)
{
    report::Report r;
    r.title = QStringLiteral("İrsaliye Makbuz");
    r.page = page;
    r.printIfEmpty = true;
    const report::Font bold = report::Font::points(10, true);

    report::Band &head = r.band(report::BandType::PageHeader);
    auto &when = head.add<report::SystemText>(QStringLiteral("Zaman"));
    when.value = report::SystemValue::DateTime;
    when.setRect(0, 0, 200, 17);
    when.font = bold;
    const QStringList company{FirmaAdi, FirmaAdresi, FirmaAdresi2, FirmaTel1};
    for (int i = 0; i < company.size(); ++i)
        head.addLabel(company[i], 0, 20 + i * 17, 500, 17, QStringLiteral("Firma") + QString::number(i + 1));
    struct Column {
        const char *caption, *field;
        double left, width;
        bool right;
    };
    // The quantity's column holds the range's widest figure.
    const double quantity = report::kAmountFieldUnits;
    // The quantity takes its width from the name column: the name ends at 424 - quantity, 4 units
    // before the quantity starts, and the quantity ends at 428, 4 units before the unit.
    const Column columns[] = {{"Stok No", "STOK_KODU", 0, 100, false},
                              {"Stok Adı", "CINSI", 104, 320 - quantity, false},
                              {"Miktarı", "MIKTAR", 428 - quantity, quantity, true},
                              {"Birimi", "BIRIMI", 432, 60, false},
                              {"Biri Fiyatı", "FIYAT", 496, 100, true}, {"Tutarı", "TUTAR", 600, 100, true}};
    // 20 + 68 + 4 = 92: below the date and the four company lines of 17 units each. The rule then
    // falls at 111 and the band ends at 114.
    const double titles = 20 + 4 * 17 + 4;
    report::Band &detail = r.band(report::BandType::Detail);
    detail.height = 18;
    for (const Column &c : columns) {
        auto &caption = head.addLabel(QString::fromUtf8(c.caption), c.left, titles, c.width);
        caption.font = bold;
        auto &cell = detail.addData(QLatin1String(c.field), c.left, 1, c.width, 17, QLatin1String(c.field));
        if (c.right) {
            cell.alignment = caption.alignment = Qt::AlignRight;
            cell.mask = QStringLiteral("#,###0.00");
        }
    }
    head.addLine(report::Shape::Type::HorizontalLine, 0, titles + 19, 700, 1);
    head.height = titles + 22;

    report::Band &summary = r.band(report::BandType::Summary);
    summary.addLine(report::Shape::Type::HorizontalLine, 0, 2, 700, 1);
    const auto add = [&summary, &bold](const QString &text, double x, double y, const QString &name, bool strong) {
        auto &l = summary.addLabel(text, x, y, 200, 17, name);
        if (strong)
            l.font = bold;
        return &l;
    };
    add(QStringLiteral("Teslim Eden"), 0, 8, QStringLiteral("TeslimEden"), true);
    // The texts are not printed in list order: 2 and 3 stand on the left, 0 and 1 on the right, 4
    // underneath. value() gives an empty text past the end, so a short list prints blanks.
    add(memory.texts.value(2), 0, 26, QStringLiteral("Edit3"), false);
    add(memory.texts.value(3), 0, 44, QStringLiteral("Edit4"), false);
    add(QStringLiteral("Teslim Alan"), 250, 8, QStringLiteral("TeslimAlan"), true);
    add(memory.texts.value(0), 250, 26, QStringLiteral("Edit1"), false);
    add(memory.texts.value(1), 250, 44, QStringLiteral("Edit2"), false);
    add(memory.texts.value(4), 0, 66, QStringLiteral("Edit5"), true);
    Money sum;
    report::TableRowSource rows(QStringList{QStringLiteral("STOK_KODU"), QStringLiteral("CINSI"), QStringLiteral("MIKTAR"),
                                            QStringLiteral("BIRIMI"), QStringLiteral("FIYAT"), QStringLiteral("TUTAR")});
    for (const ReceiptLine &l : lines) {
        rows.addRow({l.code, l.name, l.quantity.toDouble(), l.unit, l.price.toDouble(), l.amount.toDouble()});
        // Added up as Money, apart from the doubles handed to the row.
        sum += l.amount;
    }
    // Starting at 500 and 200 wide, the right-aligned sum ends at 700, flush with the amount
    // column and the rule.
    auto *total = add(formatCurr(QStringLiteral("#,###0.00"), sum.raw()), 500, 8, QStringLiteral("Toplam"), true);
    total->alignment = Qt::AlignRight;
    summary.height = 90;
    return r.layout(rows);
}

} // namespace invoices
