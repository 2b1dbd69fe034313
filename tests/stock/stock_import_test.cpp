// The stock import: sheet rows read from real .xls and .xlsx files, staged,
// and transferred into cards, barcodes, code tables and prices.
#include "stock_logic_fixture.h"

#include "platform/export/xlsx_api.h"
#include "platform/spreadsheet/biff_writer.h"
#include "stock/stock_import.h"

namespace {

// A sheet cell: a number when it is one, else text.
using SheetLine = QList<QVariant>;

// The tests follow a sheet along its whole way: a real file is written and read into rows, stage()
// puts the rows into work.StokTMP, and transfer() turns them into cards and writes a status back
// to each row's DRM. Card 1, MEVCUT, stands for the card that already exists.
class Import : public StockLogicTest {
protected:
    void SetUp() override
    {
        StockLogicTest::SetUp();
        card(1, "MEVCUT", "ESKİ AD", "ADET", 0, "ESKİ");
        // card() inserts its id directly and leaves the counter behind. Set to 1, the counter
        // gives the first imported card id 2 instead of running into MEVCUT's id.
        ASSERT_TRUE(exec("UPDATE ref_anastokgirisi SET REC_ID = 1"));
    }

    // Writes the lines as a one-sheet .xls file and returns its path. The file name is fixed, so a
    // second call within a test replaces the first file.
    QString xls(const QList<SheetLine> &lines)
    {
        testxls::BiffWorkbook book;
        testxls::BiffSheet &sheet = book.addSheet(QStringLiteral("Sayfa1"));
        for (int r = 0; r < lines.size(); ++r)
            for (int c = 0; c < lines[r].size(); ++c) {
                const QVariant &v = lines[r][c];
                // Numbers become number cells and other values text cells, so that "12,75" reaches
                // the reader as text and 10.5 as a number. Empty strings write no cell, which is
                // how an untouched cell looks in a real sheet.
                if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int)
                    sheet.number(r, c, v.toDouble());
                else if (!v.toString().isEmpty())
                    sheet.text(r, c, v.toString());
            }
        const QString path = folder.path() + QStringLiteral("stok.xls");
        EXPECT_TRUE(book.save(path));
        return path;
    }
    // The same sheet as .xlsx, with the same rule for numbers, texts and empty cells, so that one
    // set of lines can be read in both formats.
    QString xlsx(const QList<SheetLine> &lines)
    {
        const XlsxApi *api = xlsxApi();
        EXPECT_NE(api, nullptr);
        const QString path = folder.path() + QStringLiteral("stok.xlsx");
        lxw_workbook *book = api->workbook_new_opt(path.toUtf8().constData(), nullptr);
        lxw_worksheet *sheet = api->workbook_add_worksheet(book, nullptr);
        for (int r = 0; r < lines.size(); ++r)
            for (int c = 0; c < lines[r].size(); ++c) {
                const QVariant &v = lines[r][c];
                if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int)
                    api->worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), v.toDouble(), nullptr);
                else if (!v.toString().isEmpty())
                    api->worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), v.toString().toUtf8().constData(),
                                                nullptr);
            }
        // Closing is what writes the file and frees the workbook, so it must come before the path
        // is handed to a reader.
        EXPECT_EQ(api->workbook_close(book), LXW_NO_ERROR);
        return path;
    }

    // Returns the accepted rows together with the account of the rows that were left, which the
    // tests on messages need; read() below drops that account.
    stock_import::SheetRows readAll(const QString &path)
    {
        const spreadsheet::ReadResult r = spreadsheet::readFirstSheet(path);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return stock_import::sheetRows(r.sheet);
    }
    QList<stock_import::Row> read(const QString &path) { return readAll(path).rows; }
    // Looks the row up by its code as it stands in the staging table. A transfer writes the code
    // back trimmed and in upper case, so "  yeni1 " is found afterwards as YENİ1. A NULL status
    // comes back as an empty text.
    QString status(const QString &code)
    {
        return value("SELECT DRM FROM work.StokTMP WHERE STOK_KODU = ?", {code}).toString();
    }

    const SheetLine heading{"Kod", "Barkod", "Ad", "Birim", "Grup", "Alış", "KDV", "Satış", "KDV", "Oran", "Miktar"};
};

TEST_F(Import, XlsAndXlsxReadAlike)
{
    const QList<SheetLine> lines{heading,
                                 {"  yeni1 ", "A1;;A2;A3", "Vida", "adet", "", "", "e", 10.5, "h", 18, 0},
                                 {"", "X", "boş kod", "", "", 1, "", 1, "", 1, 1},
                                 {"Y2", "", "Somun", "PAKET", "HIRDAVAT", "12,75", "E", 3, "E", "8", "10"}};
    // Both files are written before the loop starts; each must give exactly the same rows and
    // messages.
    for (const QString &path : {xls(lines), xlsx(lines)}) {
        const stock_import::SheetRows all = readAll(path);
        // The row without a code is read for the user to give it one.
        EXPECT_EQ(all.left.text(), "\r\nStok kodu boş satır (kodsuz alındı; kodu girilince aktarılır) : 1 (satır 3)");
        QList<stock_import::Row> rows = all.rows;
        ASSERT_EQ(rows.size(), 3) << path.toStdString();
        // takeAt removes the row without a code after checking it, so that from here on rows[1] is
        // Y2.
        EXPECT_EQ(rows.takeAt(1).quantity, Money::fromWhole(1));
        // Reading trims the code but keeps its case; the upper-casing shows only after the
        // transfer.
        EXPECT_EQ(rows[0].code, QStringLiteral("yeni1"));
        // The barcodes stay one text, with the empty part between the semicolons; they are split
        // when the card is written.
        EXPECT_EQ(rows[0].barcodes, QStringLiteral("A1;;A2;A3"));
        EXPECT_EQ(rows[0].purchase, Money());
        EXPECT_EQ(rows[0].sale, Money::fromDouble(10.5));
        EXPECT_EQ(rows[0].vat, Money::fromWhole(18));
        // Typed as text with a decimal comma, unlike the number cell 10.5 above.
        EXPECT_EQ(rows[1].purchase, Money::fromDouble(12.75));
        EXPECT_EQ(rows[1].vat, Money::fromWhole(8));
        EXPECT_EQ(rows[1].quantity, Money::fromWhole(10));
        EXPECT_EQ(rows[1].group, QStringLiteral("HIRDAVAT"));
    }
}

// An amount that is no amount or beyond the range refuses its row by its
// sheet line; such cells once became cards priced 0, counted as added.
TEST_F(Import, AmountsThatAreNoAmountRefuseTheirRowByLine)
{
    // One good row, then six that each have one bad figure, spread over the price, rate and
    // quantity columns and over number and text cells. "1.234,5" is good: the dot groups thousands
    // and the comma is the decimal sign, giving 1234.5.
    const QList<SheetLine> lines{heading,
                                 {"İYİ", "", "Vida", "", "", "1.234,5", "", 499999999999.99, "", 18, 10},
                                 {"BÜYÜK", "", "a", "", "", 1e20, "", 1, "", 0, 0},
                                 {"SINIR", "", "b", "", "", 1, "", 1e15, "", 0, 0},
                                 {"SONSUZ", "", "c", "", "", "inf", "", 1, "", 0, 0},
                                 {"SAYIDEĞİL", "", "d", "", "", 1, "", "NaN", "", 0, 0},
                                 {"EKSİ", "", "e", "", "", 1, "", 1, "", "-Infinity", 0},
                                 {"YAZI", "", "f", "", "", 1, "", 1, "", 0, "on"}};
    for (const QString &path : {xls(lines), xlsx(lines)}) {
        const stock_import::SheetRows r = readAll(path);
        ASSERT_EQ(r.rows.size(), 1) << path.toStdString();
        EXPECT_EQ(r.rows[0].purchase, Money::fromDouble(1234.5));
        // Parsed from text, because the expected figure has to be exact to the last cent.
        EXPECT_EQ(r.rows[0].sale, *Money::parse("499999999999.99"));
        EXPECT_EQ(r.left.text(), "\r\nAlınmayan satır (tutarı geçerli bir sayı olmayan ya da sınırı aşan) : 6 "
                                 "(satır 3, 4, 5, 6, 7, 8)")
            << path.toStdString();
    }
}

// Every sheet row that does not go in is named at the end by its line and
// reason, never told as done: a row without a code but with a quantity
// waits in the list for its code, a new code's row without a name for its
// name, and then goes in; a NUL in a text is dropped.
TEST_F(Import, EveryRowLeftIsNamedByLineAndReason)
{
    // Built from a QChar, since a NUL written into a string literal would end the text there when
    // it is converted.
    const QString nul(QChar(0));
    const stock_import::SheetRows read = readAll(xls({
        heading,
        {"N" + nul + "1", "B" + nul + "1", "Ad" + nul, "", "GR" + nul + "UP", 1, "", 2, "", 18, 0},  // 2: written
        {"", "", "Kodsuz", "ADET", "", 1, "", 2, "", 18, 5},                                         // 3: no code
        {"SAYI", "", "Sayısız", "", "", "beş", "", 1, "", 0, 0},                                      // 4: no amount
        {"", "", "", "", "", "", "", "", "", "", ""},                                                 // 5: no row
        {"MEVCUT", "", "", "", "", 3, "", 4, "", 0, 0},                                               // 6: priced
        {"ADSIZ", "", "", "ADET", "", 1, "", 2, "", 18, 0},                                           // 7: no name
    }));
    EXPECT_EQ(sheet_amounts::loadEndText("\r\nVERİ ALMA İŞLEMİ TAMAMLANDI.", read.left),
              "\r\nVERİ ALMA İŞLEMİ TAMAMLANDI.\r\n"
              "\r\nStok kodu boş satır (kodsuz alındı; kodu girilince aktarılır) : 1 (satır 3)"
              "\r\nAlınmayan satır (tutarı geçerli bir sayı olmayan ya da sınırı aşan) : 1 (satır 4)");
    ASSERT_TRUE(stock_import::stage(read.rows));
    // Two rows are written: N1 as a new card and MEVCUT as a price change. SAYI is not counted
    // here, since it was refused on reading and never staged.
    stock_import::TransferResult r = stock_import::transfer();
    EXPECT_EQ(sheet_amounts::importEndText("\r\nİşlem tamamlandı.", r.end),
              "\r\nKayıtların bir kısmı aktarılmadı.\r\n\r\nAktarılan kayıt : 2"
              "\r\nAktarılmayan kayıt (stok kodu boş) : 1 (satır 3)"
              "\r\nAktarılmayan kayıt (stok adı boş) : 1 (satır 7)");
    // Id 2 is the first one the counter gives after MEVCUT. The NULs inside the code, name and
    // group are gone without leaving a gap.
    EXPECT_EQ(value("SELECT STOK_KODU || '|' || CINSI || '|' || GRUBU FROM anastokgirisi WHERE REFID = 2").toString(),
              "N1|Ad|GRUP");
    EXPECT_EQ(value("SELECT COUNT(*) FROM anastokgirisi WHERE STOK_KODU = 'ADSIZ'").toInt(), 0);
    EXPECT_EQ(status("ADSIZ"), stock_import::statusNoName());
    EXPECT_EQ(value("SELECT BARKODNO FROM anastokgirisi_bar WHERE REFID = 2").toString(), "B1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM gruplar WHERE GRUPADI = 'GRUP'").toInt(), 1);

    // Given its code, or its name, in the list, the row goes in.
    ASSERT_TRUE(exec("UPDATE work.StokTMP SET STOK_KODU = 'KOD3' WHERE SHEET_LINE = 3"));
    // SHEET_LINE is kept with the staged row, so a row can be found even when its code is empty.
    ASSERT_TRUE(exec("UPDATE work.StokTMP SET CINSI = 'Pul' WHERE SHEET_LINE = 7"));
    // A second transfer runs over the whole list again. Rows written before are only priced once
    // more, so the two completed rows can go in without the others being doubled.
    r = stock_import::transfer();
    EXPECT_TRUE(r.end.complete());
    EXPECT_EQ(value("SELECT CINSI FROM anastokgirisi WHERE STOK_KODU = 'ADSIZ'").toString(), "Pul");
    // The sheet's quantity of 5 survived the wait in the list and became the new card's incoming
    // movement.
    EXPECT_EQ(value("SELECT m.GIREN FROM stokhareketi m JOIN anastokgirisi a ON a.REFID = m.STOK_REFID "
                    "WHERE a.STOK_KODU = 'KOD3'")
                  .toDouble(),
              5.0);
}

// The rows left for the user are those not written whole, whatever the
// reason; rows added or priced stay in the list beside them.
TEST_F(Import, RowsLeftAreTheRowsNotWrittenWhole)
{
    // The two triggers break different steps: this one the card itself, the next only a barcode.
    // The first leaves no card, the second a card without its barcode.
    ASSERT_TRUE(exec("CREATE TRIGGER fail_card BEFORE INSERT ON anastokgirisi WHEN NEW.STOK_KODU = 'BOZUK' "
                     "BEGIN SELECT RAISE(ABORT, 'olmaz'); END"));
    ASSERT_TRUE(exec("CREATE TRIGGER fail_barcode BEFORE INSERT ON anastokgirisi_bar WHEN NEW.BARKODNO = 'X1' "
                     "BEGIN SELECT RAISE(ABORT, 'olmaz'); END"));
    ASSERT_TRUE(stock_import::stage(read(xls({
        heading,
        {"MEVCUT", "", "", "", "", 1, "", 2, "", 0, 0},     // priced
        {"YENİ", "", "Yeni", "", "", 1, "", 2, "", 0, 0},   // added
        {"BARKOD", "X1", "Kart", "", "", 1, "", 2, "", 0, 0},  // added without its barcode
        {"ADSIZ", "", "", "", "", 1, "", 2, "", 0, 0},      // no name
        {"", "", "Kodsuz", "", "", 1, "", 2, "", 0, 0},     // no code
        {"BOZUK", "", "Bozuk", "", "", 1, "", 2, "", 0, 0}, // failed
    }))));
    // Before any transfer no row has a status, so all six count as left.
    EXPECT_EQ(stock_import::rowsLeft(), 6);
    {
        testmain::ExpectedErrorLogs errors;
        // Two windows are expected, one for the failed barcode and one for the failed card. The
        // rows without a name or code bring up none.
        prompts.answer(prompt::Ok).answer(prompt::Ok);
        stock_import::transfer();
    }
    // The row without a code keeps its NULL status, while the others are marked. The order by
    // REC_ID is the order of the sheet.
    EXPECT_EQ(rows("SELECT DRM FROM work.StokTMP ORDER BY REC_ID"),
              QStringList({stock_import::statusPriced(), stock_import::statusAdded(),
                           stock_import::statusBarcodeFailed(), stock_import::statusNoName(), "NULL",
                           stock_import::statusFailed()})
                  .join('\n'));
    // Four remain: the card missing its barcode, the row without a name, the row without a code,
    // and the failed one. The first of these did become a card but still counts, because part of
    // its row was not written.
    EXPECT_EQ(stock_import::rowsLeft(), 4);
    EXPECT_EQ(stock_import::stagedRows(), 6);
}

TEST_F(Import, HeadingsOnlyGiveNoRows)
{
    EXPECT_TRUE(read(xlsx({heading})).isEmpty());
}

TEST_F(Import, StagingAppendsOrStartsAgain)
{
    const QList<stock_import::Row> rows = read(xlsx({heading, {"K1", "", "A", "", "", 1, "", 1, "", 0, 0}}));
    ASSERT_TRUE(stock_import::stage(rows));
    // Staging the same rows again appends them; duplicates are not filtered out at this point.
    ASSERT_TRUE(stock_import::stage(rows));
    EXPECT_EQ(stock_import::stagedRows(), 2);
    ASSERT_TRUE(stock_import::clearStaging());
    EXPECT_EQ(stock_import::stagedRows(), 0);
}

TEST_F(Import, TransferAddsNewCardsAndPricesExistingOnes)
{
    // Gives MEVCUT a barcode of its own, which the sheet's third row will try to take.
    ASSERT_TRUE(exec("INSERT INTO anastokgirisi_bar (REFID, BARKODNO, Aciklama) VALUES (1, 'ESKI1', '')"));
    // Counted beforehand so that the check further down does not depend on how many units a new
    // company starts with.
    const int units = value("SELECT COUNT(*) FROM birimler").toInt();
    ASSERT_TRUE(stock_import::stage(read(xls({
        heading,
        {"MEVCUT", "B9", "YENİ AD", "KOLİ", "YENİGRUP", "5,5", "e", 7, "", 8, 3},
        {"  yeni1 ", "A1;;A2;A3", "Vida", "adet", "", "", "E", 10, "h", 18, 0},
        {"Y3", "A1;ESKI1", "Pul", "", "", 1, "", 2, "", 0, 0},
    }))));
    // Whether a row adds a card or prices one is decided by its code: MEVCUT is known, the other
    // two are not.
    const stock_import::TransferResult r = stock_import::transfer();
    EXPECT_EQ(r.priced, 1);
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(r.failed, 0);

    // The existing card: its purchase and sale prices and VAT flags only.
    EXPECT_EQ(status("MEVCUT"), stock_import::statusPriced());
    // The sheet's new name, unit and group are ignored for a card that exists. "5,5" with "e"
    // gives 5.5 and flag 1, and 7 with an empty mark gives 7.0 and flag 0.
    EXPECT_EQ(value("SELECT CINSI || '|' || BIRIMI || '|' || GRUBU || '|' || AFIY1 || '|' || AF_KDV_DAHIL || '|' || "
                    "SFIY1 || '|' || SF_KDV_DAHIL FROM anastokgirisi WHERE REFID = 1")
                  .toString(),
              QStringLiteral("ESKİ AD|ADET|ESKİ|5.5|1|7.0|0"));
    // Still only ESKI1: the sheet's B9 is not added to an existing card.
    EXPECT_EQ(value("SELECT COUNT(*) FROM anastokgirisi_bar WHERE REFID = 1").toInt(), 1);
    // Its group is still added; its unit was there already.
    EXPECT_EQ(value("SELECT COUNT(*) FROM gruplar WHERE GRUPADI = 'YENİGRUP'").toInt(), 1);

    // The lower-case code with blanks: upper-cased, trimmed, shown so.
    EXPECT_EQ(status("YENİ1"), stock_import::statusAdded());
    // The unit is stored as typed, in lower case. "E" and "h" become 1 and 0, and the empty
    // purchase price becomes 0.
    EXPECT_EQ(value("SELECT BIRIMI || '|' || AF_KDV_DAHIL || '|' || SF_KDV_DAHIL || '|' || KDV || '|' || AFIY1 FROM "
                    "anastokgirisi WHERE STOK_KODU = 'YENİ1'")
                  .toString(),
              QStringLiteral("adet|1|0|18.0|0.0"));
    // "A1;;A2;A3" is split at the semicolons and the empty part is skipped. The inner query sorts
    // first, so that the joined text has a fixed order.
    EXPECT_EQ(value("SELECT group_concat(BARKODNO, ',') FROM (SELECT BARKODNO FROM anastokgirisi_bar b JOIN "
                    "anastokgirisi a ON a.REFID = b.REFID WHERE a.STOK_KODU = 'YENİ1' ORDER BY BARKODNO)")
                  .toString(),
              QStringLiteral("A1,A2,A3"));
    // "adet" is the same name as "ADET": no second unit.
    EXPECT_EQ(value("SELECT COUNT(*) FROM birimler").toInt(), units);
    // No movement at all: the new cards have quantity 0, and MEVCUT's quantity of 3 is not booked
    // because the card was already there.
    EXPECT_EQ(value("SELECT COUNT(*) FROM stokhareketi").toInt(), 0);

    // Barcodes another card has are skipped without a status.
    EXPECT_EQ(status("Y3"), stock_import::statusAdded());
    // A1 went to YENİ1 earlier in the same run and ESKI1 belongs to MEVCUT, so Y3 is left with
    // none and still counts as added.
    EXPECT_EQ(value("SELECT COUNT(*) FROM anastokgirisi_bar b JOIN anastokgirisi a ON a.REFID = b.REFID "
                    "WHERE a.STOK_KODU = 'Y3'")
                  .toInt(),
              0);

    // A second run creates nothing twice.
    const int cards = value("SELECT COUNT(*) FROM anastokgirisi").toInt();
    const stock_import::TransferResult again = stock_import::transfer();
    // All three codes exist by now, so each row takes the pricing path.
    EXPECT_EQ(again.priced, 3);
    EXPECT_EQ(value("SELECT COUNT(*) FROM anastokgirisi").toInt(), cards);
}

TEST_F(Import, AFailingCardLeavesNothingOfItsRow)
{
    ASSERT_TRUE(exec("CREATE TRIGGER fail_card BEFORE INSERT ON anastokgirisi WHEN NEW.STOK_KODU = 'BOZUK' "
                     "BEGIN SELECT RAISE(ABORT, 'olmaz'); END"));
    // The failing row comes first and brings a new unit and a barcode, so that what it might leave
    // behind can be seen. The good row after it shows that the run goes on.
    ASSERT_TRUE(stock_import::stage(read(xlsx({heading,
                                               {"BOZUK", "Z1", "Bozuk", "YENİBİRİM", "", 1, "", 1, "", 0, 0},
                                               {"SAĞLAM", "", "İyi", "", "", 1, "", 1, "", 0, 0}}))));
    stock_import::TransferResult r;
    {
        testmain::ExpectedErrorLogs errors;
        prompts.answer(prompt::Ok);
        r = stock_import::transfer();
    }
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(status("BOZUK"), stock_import::statusFailed());
    EXPECT_EQ(status("SAĞLAM"), stock_import::statusAdded());
    // The row is written as a whole or not at all: when the card is refused, the unit that came
    // with it must not stay either.
    EXPECT_EQ(value("SELECT COUNT(*) FROM birimler WHERE GRUPADI = 'YENİBİRİM'").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM anastokgirisi_bar WHERE BARKODNO = 'Z1'").toInt(), 0);
}

// Statuses that cannot be written back leave the cards in and say so:
// the list is not marked, and a rerun only prices the cards again.
TEST_F(Import, StatusesNotWrittenBackAreToldAndARerunAddsNothing)
{
    ASSERT_TRUE(stock_import::stage(read(xlsx({heading, {"YENİ", "", "Yeni", "", "", 1, "", 2, "", 0, 0}}))));
    // Only updates of the staging table are refused. Cards live in other tables, so they still go
    // in.
    ASSERT_TRUE(exec("CREATE TRIGGER work.refuse_marks BEFORE UPDATE ON StokTMP BEGIN SELECT RAISE(ABORT, 'olmaz'); END"));
    stock_import::TransferResult r;
    {
        testmain::ExpectedErrorLogs errors;
        prompts.answer(prompt::Ok);
        r = stock_import::transfer();
    }
    EXPECT_EQ(r.added, 1);
    // complete() speaks of the rows, not of their marks: the card was written, so nothing is left
    // over. The missing marks are told by statusesShown alone.
    EXPECT_TRUE(r.end.complete());
    EXPECT_FALSE(r.statusesShown);
    EXPECT_EQ(status("YENİ"), QString());
    ASSERT_TRUE(exec("DROP TRIGGER work.refuse_marks"));
    const stock_import::TransferResult again = stock_import::transfer();
    EXPECT_TRUE(again.statusesShown);
    // The unmarked row is tried again, but its code is now found among the cards, so it is priced
    // instead of added a second time.
    EXPECT_EQ(again.priced, 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM anastokgirisi WHERE STOK_KODU = 'YENİ'").toInt(), 1);
}

} // namespace

namespace {

// The sample sheet the program folder ships reads as two stock rows.
TEST_F(Import, SampleSheetReads)
{
    // Guards the shipped sample against changes in the reader's column order or number handling:
    // it checks the code, barcodes, quantity and purchase price.
    const QList<stock_import::Row> rows = read(QStringLiteral(NORVAN_SAMPLE_DIR) + QStringLiteral("/Örnek Stok.xls"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].code, QStringLiteral("VİDA M5"));
    EXPECT_EQ(rows[0].barcodes.split(QLatin1Char(';')).size(), 2);
    EXPECT_EQ(rows[0].quantity, Money::fromWhole(100));
    EXPECT_EQ(rows[1].purchase, Money::fromDouble(0.75));
}

} // namespace

namespace {

// A positive quantity gives the new card its opening movement; a movement
// that cannot be written leaves no card either.
TEST_F(Import, OpeningMovementGoesWithItsCard)
{
    // Refuses the movement and not the card, by its quantity of 7, so that the failure falls on a
    // row whose card could otherwise be written.
    ASSERT_TRUE(exec("CREATE TRIGGER fail_move BEFORE INSERT ON stokhareketi WHEN NEW.GIREN = 7 "
                     "BEGIN SELECT RAISE(ABORT, 'olmaz'); END"));
    ASSERT_TRUE(stock_import::stage(read(xlsx({heading,
                                               {"ON", "", "On adet", "PAKET", "", 3, "", 4, "", 18, 10},
                                               {"YEDI", "Y7", "Yedi", "KUTU2", "", 1, "", 1, "", 0, 7}}))));
    stock_import::TransferResult r;
    {
        testmain::ExpectedErrorLogs errors;
        prompts.answer(prompt::Ok);
        r = stock_import::transfer();
    }
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(r.failed, 1);
    // The opening movement brings in the quantity with price and amount 0, although the sheet
    // gives prices of 3 and 4. Unit and VAT rate come from the row; warehouse and currency are 1.
    EXPECT_EQ(value("SELECT m.GIREN || '|' || m.CIKAN || '|' || m.FIYAT || '|' || m.TUTAR || '|' || m.DEPO_ID || '|' || "
                    "m.PTID || '|' || m.ISLEMYAPILAN || '|' || m.BIRIMI || '|' || m.KDV || '|' || m.MODUL || '|' || "
                    "m.MODUL_ID FROM stokhareketi m JOIN anastokgirisi a ON a.REFID = m.STOK_REFID "
                    "WHERE a.STOK_KODU = 'ON'")
                  .toString(),
              QStringLiteral("10.0|0.0|0.0|0.0|1|1|DEVİR KAYDI|PAKET|18.0|STOK|-1"));
    EXPECT_EQ(status("YEDI"), stock_import::statusFailed());
    // The failed movement takes the card with it, and below also the new unit and the barcode: all
    // of them belong to one row and stand or fall together.
    EXPECT_EQ(value("SELECT COUNT(*) FROM anastokgirisi WHERE STOK_KODU = 'YEDI'").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM birimler WHERE GRUPADI = 'KUTU2'").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM anastokgirisi_bar WHERE BARKODNO = 'Y7'").toInt(), 0);
}

} // namespace
