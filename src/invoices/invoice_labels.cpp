// Labels of an invoice's lines; see invoice_labels.h.
#include "invoices/invoice_labels.h"

#include "core/globals.h"
#include "platform/db/statement.h"
#include "platform/inifile.h"
#include "stock/barcode_labels.h"

namespace invoices {

namespace {

const QString kSection = QStringLiteral("urun_barkod_basimi_fat");
// A function rather than a constant, because AppDir belongs to another source file and a constant
// here could be built before it has its value.
QString settingsFile() { return AppDir + QStringLiteral("Ayarlar.ini"); }

} // namespace

LabelOptions LabelOptions::read()
{
    const IniFile ini(settingsFile());
    LabelOptions o;
    // A number outside the list is pulled to its nearest end: 7 reads as 3, -2 as 0.
    o.price = qBound(0, ini.readInteger(kSection, QStringLiteral("ComboBox1"), 0), 3);
    o.byBarcode = ini.readInteger(kSection, QStringLiteral("ComboBox2"), 0) == 1;
    o.priceOnNewLine = ini.readInteger(kSection, QStringLiteral("ComboBox3"), 0) == 1;
    o.oneEach = ini.readBool(kSection, QStringLiteral("CheckBox5"), false);
    return o;
}

bool LabelOptions::write() const
{
    IniFile ini(settingsFile());
    // The four values go out as one batch, so the result of endBatch() answers for them together.
    ini.beginBatch();
    ini.writeInteger(kSection, QStringLiteral("ComboBox1"), price);
    ini.writeInteger(kSection, QStringLiteral("ComboBox2"), byBarcode ? 1 : 0);
    ini.writeInteger(kSection, QStringLiteral("ComboBox3"), priceOnNewLine ? 1 : 0);
    ini.writeBool(kSection, QStringLiteral("CheckBox5"), oneEach);
    return ini.endBatch();
}

int labelCount(const LabelOptions &options, Money quantity)
{
    if (options.oneEach)
        return 1;
    // raw() counts ten-thousandths: 25000 is 2.5 and gives 2 labels, 35000 is 3.5 and gives 4. A
    // quantity of 0.5 or less, or a negative one, gives none; the upper bound also keeps the
    // result within an int.
    const qint64 n = roundHalfEven((long double)quantity.raw() / 10000.0L);
    return int(qBound<qint64>(0, n, qint64(1'000'000)));
}

// The price column is chosen first, then one query brings the lines in order and the loop gathers
// each line's codes until the next line begins. The table name is joined into the statement
// because a placeholder cannot stand for a table.
std::optional<QByteArray> labelRecords(const LabelOptions &o, int currency, const QString &currencyText,
                                       const QString &table)
{
    // The card's price in the document's currency; 0 for another code.
    QString price = QStringLiteral("0");
    if (currency >= 1 && currency <= 3) {
        if (o.price == 2)
            price = QStringLiteral("a.AFIY") + QString::number(currency);
        else if (o.price == 3)
            price = QStringLiteral("a.SFIY") + QString::number(currency);
    }
    if (o.price == 1)
        price = QStringLiteral("l.FIYAT");
    // One pass: the lines with their card (codes are unique) and, when
    // asked, each barcode of it.
    db::Select rows(QStringLiteral("SELECT l.REFID, l.STOK_KODU, l.CINSI, l.MIKTAR, ") + price +
                        QStringLiteral(" AS PRICE, ") +
                        (o.byBarcode ? QStringLiteral("b.BARKODNO") : QStringLiteral("NULL")) +
                        QStringLiteral(" AS BARCODE FROM ") + table +
                        QStringLiteral(" l INNER JOIN anastokgirisi a ON a.STOK_KODU = l.STOK_KODU") +
                        (o.byBarcode ? QStringLiteral(" INNER JOIN anastokgirisi_bar b ON b.REFID = a.REFID"
                                                      " ORDER BY l.REFID, b.BARKODNO")
                                     : QStringLiteral(" ORDER BY l.REFID")),
                    {}, QStringLiteral("sql_bars"));
    if (!rows)
        return std::nullopt;
    QByteArray out;
    qint64 line = -1;
    QString text;
    int count = 0;
    QStringList codes;
    // Writes the gathered line as whole rounds of its codes: a count of 2 with barcodes A and B
    // gives A, B, A, B.
    const auto flush = [&] {
        for (int i = 0; i < count; ++i)
            for (const QString &code : codes)
                out += barcode_labels::record(code, text);
        codes.clear();
    };
    while (rows.next()) {
        const qint64 refid = rows.value(QStringLiteral("REFID")).toLongLong();
        // ORDER BY l.REFID keeps a line's rows together, so a new REFID means the previous line is
        // complete. At the first row the flush writes nothing, since count is still 0.
        if (refid != line) {
            flush();
            line = refid;
            const QString priceText =
                o.price == 0 ? QString()
                             : barcode_labels::priceLabel(Money::fromVariant(rows.value(QStringLiteral("PRICE"))),
                                                          currencyText, o.priceOnNewLine);
            text = rows.value(QStringLiteral("CINSI")).toString() + priceText;
            count = labelCount(o, Money::fromVariant(rows.value(QStringLiteral("MIKTAR"))));
        }
        codes << rows.value(o.byBarcode ? QStringLiteral("BARCODE") : QStringLiteral("STOK_KODU")).toString();
    }
    // The last line has no row after it to trigger its flush.
    flush();
    return out;
}

} // namespace invoices
