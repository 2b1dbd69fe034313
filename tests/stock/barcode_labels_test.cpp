// The label file's records: how many per card, in which order, and their
// bytes.
#include "stock_logic_fixture.h"

#include "core/currency_format.h"
#include "core/globals.h"
#include "platform/numbermask.h"
#include "stock/barcode_labels.h"

#include <QFile>

namespace {

using barcode_labels::Options;

// Builds label records from four stock cards and checks which cards they name, how often and in
// which bytes. The cards cover the cases that decide the copies: A stands at 3.7, B has no
// movement, C is at minus 2, and D holds 2 and has two barcodes. codes() cuts the built bytes back
// into records, so the copy tests compare plain lists. The other tests look at a single record,
// the price text, the written file and the kept options.
class Labels : public StockLogicTest {
protected:
    void SetUp() override
    {
        StockLogicTest::SetUp();
        card(1, "A", "KALEM");
        card(2, "B", "SİLGİ");
        card(3, "C", "DEFTER");
        card(4, "D", "CETVEL");
        movement(1, 1, 3.7, 0, 0, 1, 1);
        movement(2, 3, 0, 2, 0, 1, 1);
        movement(3, 4, 2, 0, 0, 2, 2);
        ASSERT_TRUE(exec("INSERT INTO anastokgirisi_bar (REFID, BARKODNO, Aciklama) VALUES (4, '8690002', ''), "
                         "(4, '8690001', '')"));
    }
    // The codes of the records in order.
    QStringList codes(const Options &o)
    {
        QByteArray bytes;
        EXPECT_TRUE(barcode_labels::buildRecords(o, {QString(), stock_browser::naturalOrder()}, bytes));
        EXPECT_EQ(bytes.size() % barcode_labels::kRecordBytes, 0);
        QStringList out;
        // A record starts with the length of its code and the code follows from byte 1, so the
        // padding behind it stays out of the list.
        for (int at = 0; at < bytes.size(); at += barcode_labels::kRecordBytes)
            out << QString::fromLatin1(bytes.mid(at + 1, quint8(bytes[at])));
        return out;
    }
};

TEST_F(Labels, CopiesFollowTheBalance)
{
    Options o;
    // 3.7 gives 3 copies, not 4; B at zero and C below zero get none.
    EXPECT_EQ(codes(o), (QStringList{"A", "A", "A", "D", "D"}));
    o.zeroGetsOne = true;
    EXPECT_EQ(codes(o), (QStringList{"A", "A", "A", "B", "C", "D", "D"}));
    o.byBarcode = true;
    // A, B and C have no barcode and drop out even with zeroGetsOne set. D's barcodes come sorted,
    // and the pair repeats for each of its 2 copies.
    EXPECT_EQ(codes(o), (QStringList{"8690001", "8690002", "8690001", "8690002"}));
    o = {};
    o.oneEach = true;
    EXPECT_EQ(codes(o), (QStringList{"A", "B", "C", "D"}));
    o = {};
    o.period = true;
    o.start = o.end = QDate(2000, 1, 1);
    EXPECT_TRUE(codes(o).isEmpty());
}

TEST_F(Labels, RecordBytes)
{
    const QString name = QString(75, QChar(0x015E));
    // Both texts are too long: 30 digits are cut to 22 and 75 letters to 60, which keeps the
    // record at 1 + 22 + 1 + 60 = 84 bytes.
    const QByteArray r = barcode_labels::record(QString(30, QLatin1Char('9')), name);
    ASSERT_EQ(r.size(), 84);
    EXPECT_EQ(quint8(r[0]), 22);
    EXPECT_EQ(r.mid(1, 22), QByteArray(22, '9'));
    EXPECT_EQ(quint8(r[23]), 60);
    EXPECT_EQ(r.mid(24, 60), QByteArray(60, char(0xDE)));  // Ş in Windows-1254
    const QByteArray shortOne = barcode_labels::record(QStringLiteral("AB"), QStringLiteral("ğ"));
    // The first literal is split because A and B are hex digits and would join the \x02 escape.
    EXPECT_EQ(shortOne, QByteArray("\x02" "AB", 3) + QByteArray(20, '\0') + QByteArray("\x01\xF0", 2) + QByteArray(59, '\0'));
}

TEST_F(Labels, PriceTextInBothPlacements)
{
    Options o;
    o.price = 2;
    EXPECT_EQ(barcode_labels::priceText(o, Money::fromWhole(12), 1),
              QStringLiteral(" [") + formatCurr(DefaultDisplayFormat, 120000) + QLatin1Char(' ') + TLSymbol + QLatin1Char(']'));
    o.priceOnNewLine = true;
    const QString text = barcode_labels::priceText(o, Money::fromWhole(12), 1);
    EXPECT_TRUE(text.startsWith(QStringLiteral("\r\n")));
    const QByteArray r = barcode_labels::record(QStringLiteral("A"), QStringLiteral("KALEM") + text);
    EXPECT_EQ(quint8(r[23]), 5 + text.size());  // CR LF takes two bytes
    // Price 0 gives no text although priceOnNewLine is still set, so no lone line break is left.
    o.price = 0;
    EXPECT_TRUE(barcode_labels::priceText(o, Money::fromWhole(12), 1).isEmpty());
}

TEST_F(Labels, TheFileIsWrittenAndTheLabelProgramStarted)
{
    Options o;
    // A file left by an earlier run would otherwise satisfy the checks below.
    QFile::remove(barcode_labels::labelFile());
    prompts.answer(prompt::Ok);
    barcode_labels::exportLabels(o, {QString(), stock_browser::naturalOrder()});
    QFile f(barcode_labels::labelFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The default options give 3 records for A and 2 for D.
    EXPECT_EQ(f.size(), 5 * barcode_labels::kRecordBytes);
    // No Dravin.exe in the test's program folder: the launcher says so.
    EXPECT_TRUE(prompts.texts().join(QString()).contains(QStringLiteral("Dravin.exe")));
}

TEST_F(Labels, OptionsAreKept)
{
    Options o;
    o.zeroGetsOne = true;
    o.price = 4;
    o.byBarcode = true;
    ASSERT_TRUE(barcode_labels::writeOptions(o));
    const Options back = barcode_labels::readOptions();
    EXPECT_TRUE(back.zeroGetsOne);
    EXPECT_EQ(back.price, 4);
    EXPECT_TRUE(back.byBarcode);
    EXPECT_FALSE(back.priceOnNewLine);
    EXPECT_EQ(back.start, QDate(2003, 2, 14));
}

} // namespace
