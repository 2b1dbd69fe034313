// Lines from a spreadsheet into the line table, and labels for the label
// program from the lines: header only, rows without a name, unknown codes,
// text cells, label counts, barcodes and the cut of a long text.
#include "invoices/invoice_labels.h"
#include "invoices/line_import.h"
#include "printing_fixture.h"

#include "core/globals.h"
#include "core/sheet_amounts.h"
#include "platform/db/statement.h"
#include "platform/encoding.h"
#include "platform/numbermask.h"
#include "stock/barcode_labels.h"

#include <QDir>
#include <QFile>

using namespace invoices;

namespace {

using LineImport = PrintingTest;

// A sheet of rows of texts and numbers, row 1 the header.
spreadsheet::Sheet sheetOf(const QList<QVariantList> &rows)
{
    // Rows and columns count from 1, as in the messages about refused rows, so rows[1] here is
    // sheet row 2. The column count is that of the widest row, which lets a test row stop early.
    spreadsheet::Sheet s;
    s.firstRow = s.firstColumn = 1;
    s.rowCount = int(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        s.columnCount = qMax(s.columnCount, int(rows[r].size()));
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant &v = rows[r][c];
            // An invalid QVariant stores no cell at all, which is how the tests tell a missing
            // cell from one holding an empty text.
            if (!v.isValid())
                continue;
            spreadsheet::Cell cell;
            cell.row = r + 1;
            cell.column = c + 1;
            // The C++ type decides the cell type: 2 becomes a number cell, while "1,5" stays text
            // and has to pass the importer's own amount parsing.
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int) {
                cell.type = spreadsheet::CellType::Number;
                cell.number = v.toDouble();
            } else {
                cell.type = spreadsheet::CellType::Text;
                cell.text = v.toString();
            }
            s.cells.push_back(cell);
        }
    }
    return s;
}

// The column order every row below follows. A shorter row simply has no cells for its last
// columns.
const QVariantList kHeader{"Kod", "Ad", "Birim", "Miktar", "Fiyat", "İsk %", "İsk", "KDV %", "KDV"};

TEST_F(LineImport, HeaderOnlyImportsNothing)
{
    // A sheet without data rows is a success with nothing in it, not a failure.
    const auto imported = importLines(sheetOf({kHeader}), {});
    ASSERT_TRUE(imported);
    EXPECT_TRUE(imported->rows.isEmpty());
    EXPECT_TRUE(imported->left.isEmpty());
}

TEST_F(LineImport, RowsBecomeNewRecalculatedLines)
{
    // The first line comes out as 2 × 10 = 20 plus 18 % = 3.6, total 23.6. An unknown code keeps
    // its line but gets card id -1 and an empty code. The last row shows code and name trimmed,
    // and its missing unit left empty even though the card has one.
    const spreadsheet::Sheet s = sheetOf({
        kHeader,
        {"KALEM", "Kurşun kalem", "ADET", 2, 10, 0, 0, 18, 0},
        {"SİLGİ", QVariant(), "ADET", 1, 1},             // no name: left out, named
        {"YOK-1", "Bilinmeyen", "KG", "1,5", QVariant(), QVariant(), QVariant(), 8},
        {" KALEM ", " Boşluklu ", QVariant(), "2,5", 4},
    });
    const auto imported = importLines(s, {});
    ASSERT_TRUE(imported);
    // importLines only collects rows and the reasons for those left out; nothing is in the line
    // table until insertRows.
    ASSERT_TRUE(invoiceLines().insertRows(imported->rows));
    EXPECT_EQ(imported->left.text(), "\r\nAlınmayan satır (stok adı boş) : 1 (satır 3)");
    EXPECT_EQ(rows("SELECT STOKID, STOK_KODU, CINSI, BIRIMI, MIKTAR, FIYAT, TUTAR, KDV_TUT, DRM, GIZLI_NO, "
                   "OZELNO FROM work.fatura_alt_bilgi ORDER BY REFID")
                  .toStdString(),
              "1|KALEM|Kurşun kalem|ADET|2|10|23.6|3.6|1|-1|\n"
              "-1||Bilinmeyen|KG|1.5|0|0|0|1|-1|\n"
              "1|KALEM|Boşluklu||2.5|4|10|0|1|-1|");
}

// An amount that is no amount, or a line beyond the range, refuses its row
// by its sheet line; it once came in as 0 or as a wrapped total.
TEST_F(LineImport, AmountsThatAreNoAmountRefuseTheirRowByLine)
{
    // Each row breaks one rule. In text the comma is the decimal mark and the dot groups
    // thousands, so "2.5" is refused. Infinity and NaN are refused although a floating-point
    // parser could accept them. In the last row both values are in range on their own, and only
    // their product, 4e17, is too large.
    const QList<QVariantList> refused = {
        {"", "yazı", "ADET", 1, "abc"},
        {"", "İngilizce", "ADET", "2.5", 4},
        {"", "çok büyük", "ADET", 1e20, 1},
        {"", "sınırda", "ADET", 1e15, 1},
        {"", "sonsuz", "ADET", 1, "inf"},
        {"", "sayı değil", "ADET", "NaN", 1},
        {"", "eksi sonsuz", "ADET", 1, "-Infinity"},
        {"", "KDV oranı", "ADET", 1, 1, 0, 0, 1e300},
        {"", "çarpımı büyük", "ADET", 1000000, 400000000000.0},
    };
    // The accepted row lies close under the limit: 1000 × 499999999.99 = 499999999990. It takes
    // sheet row 2, so the nine refused ones are rows 3 to 11. A valid row follows them to show
    // that a refusal doesn't stop the import.
    QList<QVariantList> sheet{kHeader, {"", "iyi", "ADET", 1000, 499999999.99}};
    sheet += refused;
    sheet.append({"", "son", "ADET", "1,5", "2"});
    const auto imported = importLines(sheetOf(sheet), {});
    ASSERT_TRUE(imported);
    ASSERT_TRUE(invoiceLines().insertRows(imported->rows));
    EXPECT_EQ(imported->left.text(), "\r\nAlınmayan satır (tutarı geçerli bir sayı olmayan ya da sınırı aşan) : 9 "
                                     "(satır 3, 4, 5, 6, 7, 8, 9, 10, 11)");
    EXPECT_EQ(rows("SELECT CINSI, MIKTAR, FIYAT, TUTAR FROM work.fatura_alt_bilgi ORDER BY REFID").toStdString(),
              "iyi|1000|499999999.99|499999999990\nson|1.5|2|3");
}

TEST_F(LineImport, CellAmounts)
{
    spreadsheet::Cell number{.type = spreadsheet::CellType::Number, .number = 2.5};
    // Blanks around the text are dropped, the dot is read as grouping and the comma as the decimal
    // mark, giving 1234.5.
    spreadsheet::Cell text{.type = spreadsheet::CellType::Text, .text = " 1.234,5 "};
    spreadsheet::Cell letters{.type = spreadsheet::CellType::Text, .text = "abc"};
    EXPECT_EQ(sheet_amounts::amountOrZero(number), Money::fromDouble(2.5));
    EXPECT_EQ(sheet_amounts::amountOrZero(text), Money::fromDouble(1234.5));
    EXPECT_FALSE(sheet_amounts::amountOrZero(letters)) << "no amount, never 0";
    // A cell without content is 0, while unreadable text has no value; the importer needs this
    // difference to refuse one and accept the other.
    EXPECT_EQ(sheet_amounts::amountOrZero({}), Money());
}

using Labels = PrintingTest;

TEST_F(Labels, CountIsOneOrTheQuantityRoundedHalfToEven)
{
    const struct {
        double quantity;
        bool oneEach;
        int count;
    } cases[] = {{2.5, false, 2}, {3.5, false, 4}, {2.4, false, 2}, {0.4, false, 0}, {-3, false, 0}, {7, true, 1}};
    for (const auto &c : cases) {
        LabelOptions o;
        o.oneEach = c.oneEach;
        EXPECT_EQ(labelCount(o, Money::fromDouble(c.quantity)), c.count) << c.quantity;
    }
}

class LabelLines : public PrintingTest {
protected:
    void SetUp() override
    {
        // The base must run first, as it makes the company and the cards these barcodes belong to.
        // Only card 1 gets barcodes, so card 2 can stand for a card without them.
        PrintingTest::SetUp();
        ASSERT_TRUE(exec("INSERT INTO anastokgirisi_bar (REFID, BARKODNO) VALUES (1, '869001'), (1, '869002'), "
                         "(1, '869003')"));
    }
    void line(const QString &code, const QString &name, double quantity, double price)
    {
        // Writes straight into the line table, with no recalculation and no card id; a line has
        // only its code and name to lead to a card.
        ASSERT_TRUE(db::insertRow(invoiceLines().table(), {},
                                  {{"STOK_KODU", code}, {"CINSI", name}, {"MIKTAR", quantity}, {"FIYAT", price},
                                   {"DRM", 1}},
                                  "test"));
    }
    // code|text of each record.
    static QStringList decode(const QByteArray &records)
    {
        QStringList out;
        // Each record has a fixed size: a length byte, the code field, a second length byte and
        // the text field. The lengths are read as unsigned, since a value above 127 would
        // otherwise turn negative. An incomplete record at the end is not decoded.
        for (qsizetype at = 0; at + barcode_labels::kRecordBytes <= records.size(); at += barcode_labels::kRecordBytes) {
            const QByteArray r = records.mid(at, barcode_labels::kRecordBytes);
            const int codeLength = quint8(r[0]);
            const int textLength = quint8(r[1 + barcode_labels::kCodeBytes]);
            out << fromCp1254(r.mid(1, codeLength)) + "|" +
                       fromCp1254(r.mid(2 + barcode_labels::kCodeBytes, textLength));
        }
        return out;
    }
};

TEST_F(LabelLines, BarcodesTimesQuantityAndCardsWithoutBarcodes)
{
    line("KALEM", "Kurşun kalem", 2, 10);
    line("SİLGİ", "Silgi", 1, 2);    // a card without barcodes
    line("YOK", "Kartsız", 5, 1);     // no card: skipped
    LabelOptions o;
    o.byBarcode = true;
    const auto records = labelRecords(o, 1, "TL", invoiceLines().table());
    ASSERT_TRUE(records);
    // Quantity 2 repeats the whole set of three barcodes, giving 1, 2, 3, 1, 2, 3 rather than each
    // barcode twice in a row. The card without barcodes adds no label in this mode.
    EXPECT_EQ(decode(*records), QStringList({"869001|Kurşun kalem", "869002|Kurşun kalem", "869003|Kurşun kalem",
                                             "869001|Kurşun kalem", "869002|Kurşun kalem", "869003|Kurşun kalem"}));
    o.byBarcode = false;
    o.price = 3;  // the card's sale price in the document's currency
    // Currency 2 takes SFIY2 from the cards: 1.5 for KALEM and 0 for SİLGİ, whose zero price is
    // still printed. The expected text goes through formatCurr so that it follows the loaded
    // display format.
    EXPECT_EQ(decode(*labelRecords(o, 2, "€", invoiceLines().table())),
              QStringList({"KALEM|Kurşun kalem [" + formatCurr(DefaultDisplayFormat, Money::fromDouble(1.5).raw()) +
                               " €]",
                           "KALEM|Kurşun kalem [" + formatCurr(DefaultDisplayFormat, Money::fromDouble(1.5).raw()) +
                               " €]",
                           "SİLGİ|Silgi [" + formatCurr(DefaultDisplayFormat, 0) + " €]"}));
}

TEST_F(LabelLines, ALongNameWithTheLinesPriceOnANewLineIsCutTo60Bytes)
{
    // Ş is one byte in CP1254, so 60 bytes hold exactly 60 of the 70 letters. The name alone fills
    // the field, and the line break and price added after it are cut off entirely.
    const QString name = QString(70, QChar(u'Ş'));
    line("KALEM", name, 1, 12.5);
    LabelOptions o;
    o.price = 1;
    o.priceOnNewLine = true;
    const auto records = labelRecords(o, 1, "TL", invoiceLines().table());
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), barcode_labels::kRecordBytes);
    EXPECT_EQ(decode(*records), QStringList({"KALEM|" + name.left(60)}));
}

TEST_F(LabelLines, OptionsAreKept)
{
    LabelOptions o;
    o.price = 2;
    // Both switches are off in default options, so a read that merely returned defaults would not
    // compare equal.
    o.byBarcode = true;
    o.oneEach = true;
    ASSERT_TRUE(o.write());
    EXPECT_EQ(LabelOptions::read(), o);
}

TEST_F(LabelLines, TheFileIsWrittenWholeUnderItsName)
{
    line("KALEM", "Kurşun kalem", 3, 10);
    const auto records = labelRecords({}, 1, "TL", invoiceLines().table());
    // The steps are chained so that any old file is gone before writing, and a failed step stops
    // the rest. Default options give one record per unit, hence three.
    ASSERT_TRUE(records && barcode_labels::removeLabelFile() && barcode_labels::writeLabelFile(*records));
    QFile f(barcode_labels::labelFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 3 * barcode_labels::kRecordBytes);
    // The wildcard would also find a leftover under a similar name; only the final file may
    // remain.
    EXPECT_EQ(QDir(AppDir).entryList({"TStokEx*"}, QDir::Files), QStringList({"TStokEx.txt"}));
}

} // namespace
