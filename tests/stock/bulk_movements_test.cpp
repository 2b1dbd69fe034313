// Bulk stock in and out without its window: lines from recipes and sheets,
// the code cell's rule, and the save with its transfers, read back from the
// work table and the movements.
#include "core/amount_words.h"
#include "core/schema.h"
#include "platform/db/session.h"
#include "platform/report/document.h"
#include "platform/spreadsheet/spreadsheet_reader.h"
#include "stock/bulk_movements.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

namespace {

// Runs bulk stock movements from their sources to the saved rows. Lines are appended to
// work.HizliHarket, saveBulk() checks them there and writes them to stokhareketi, and the tests
// read both tables back with SQL. A refused or failed save must leave stokhareketi as it was,
// while the work table keeps its lines and carries the marks that show which of them were at
// fault. Recipes and sheets are tested one step earlier, on the lines they yield before anything
// is appended. The voucher is printed from the work table alone.
Money m(double v) { return Money::fromDouble(v); }

class BulkMovements : public CompanyTest {
protected:
    BulkMovements() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    void SetUp() override
    {
        CompanyTest::SetUp();
        ASSERT_TRUE(schema::RecreateWorkTable(QStringLiteral("HizliHarket"), db::connection()));
        exec("INSERT INTO depolar (GRUPADI) VALUES ('DEPO2')");
        // The two cards are opposites, so that a mixed-up column shows: A's purchase price is
        // without VAT and its sale price includes it, B's the other way round. A also has a
        // critical level of 10 and a discount of 10, B has neither.
        exec("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, AFIY1, SFIY1, SFIY2, KDV, ISKONTO, "
             "AF_KDV_DAHIL, SF_KDV_DAHIL, KRITIK) VALUES "
             "(1, 'A', 'CİVATA A', 'ADET', 3, 4, 0.5, 18, 10, 0, 1, 10), "
             "(2, 'B', 'SOMUN B', 'KG', 7, 9, 1, 8, 0, 1, 0, 0)");
    }

public:
    // The table cases add their lines through it.
    void line(const QString &code, const QString &name, double quantity, double price = 10)
    {
        // Each line carries 10 % discount and 18 % VAT, the rates behind the amounts expected
        // below. They are given here and not taken from the card.
        ASSERT_TRUE(stock::appendBulkLines(
            {{.code = code, .name = name, .unit = "ADET", .quantity = m(quantity), .price = m(price),
              .discountRate = m(10), .vatRate = m(18)}}));
    }

protected:
    int rows() const { return value("SELECT COUNT(*) FROM stokhareketi").toInt(); }
    // An issue from warehouse 1 in currency 2; a test changes only the fields it is about. A
    // counterparty that ends in # names a target warehouse and turns the save into a transfer.
    static stock::BulkSave issues(const QString &counterparty = {})
    {
        return {.issues = true, .counterparty = counterparty, .date = QDate(2026, 7, 1), .currency = 2,
                .warehouse = 1};
    }
    QString movement(int id) const
    {
        // In SQLite one NULL operand makes the whole joined text NULL, so a column left unset
        // fails the comparison. quote() shows that BIRIMI2 holds an empty text, which would look
        // the same as nothing without the quotes.
        return value("SELECT STOK_REFID || '|' || TARIHI || '|' || ISLEMYAPILAN || '|' || ACIKLAMA1 || '|' || EVRAKNO "
                     "|| '|' || GIREN || '|' || CIKAN || '|' || BIRIMI || '|' || FIYAT || '|' || TUTAR || '|' || "
                     "ISKONTO || '|' || KDV || '|' || OZELNO || '|' || ISK_TUT || '|' || KDV_TUT || '|' || MODUL || "
                     "'|' || MODUL_ID || '|' || PTID || '|' || DEPO_ID || '|' || quote(BIRIMI2) || '|' || GIREN2 || "
                     "'|' || CIKAN2 FROM stokhareketi WHERE REFID = ?",
                     {id})
            .toString();
    }
};

// Each row names the other warehouse as its counterparty: the first belongs to warehouse 1, the
// second to the target. An issue takes 5 out of the first and puts 5 into the second, and a
// receipt swaps the two. The amounts are the same on both: 5 x 10 = 50, less 5 discount is 45,
// plus 8.1 VAT is 53.1.
TEST_F(BulkMovements, ATransferWritesBothRowsOnEitherWindow)
{
    const struct {
        bool issues;
        const char *first, *second;
    } cases[] = {
        {true, "1|2026-07-01|DEPO2|RAF|E7|0.0|5.0|ADET|10.0|53.1|10.0|18.0|K1|5.0|8.1|STOK|-1|2|1|''|0.0|0.0",
         "1|2026-07-01|DEPO1|RAF|E7|5.0|0.0|ADET|10.0|53.1|10.0|18.0|K1|5.0|8.1|STOK|-1|2|2|''|0.0|0.0"},
        {false, "1|2026-07-01|DEPO2|RAF|E7|5.0|0.0|ADET|10.0|53.1|10.0|18.0|K1|5.0|8.1|STOK|-1|2|1|''|0.0|0.0",
         "1|2026-07-01|DEPO1|RAF|E7|0.0|5.0|ADET|10.0|53.1|10.0|18.0|K1|5.0|8.1|STOK|-1|2|2|''|0.0|0.0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.issues ? "issues" : "receipts");
        exec("DELETE FROM work.HizliHarket");
        exec("DELETE FROM stokhareketi");
        // The movement ids come from this counter; without the reset the second case would not
        // write ids 1 and 2 again.
        exec("UPDATE ref_stokhareketi SET REC_ID = 0");
        line("A", "CİVATA A", 5);
        stock::BulkSave save = issues("DEPO2#");
        save.issues = c.issues;
        // The blanks around the description are expected to be gone in the saved row.
        save.description = " RAF ";
        save.documentNo = "E7";
        save.specialCode = "K1";
        ASSERT_EQ(stock::saveBulk(save), stock::BulkOutcome::Saved);
        EXPECT_EQ(rows(), 2);
        EXPECT_EQ(movement(1).toStdString(), c.first);
        EXPECT_EQ(movement(2).toStdString(), c.second);
    }
}

TEST_F(BulkMovements, RefusalsWriteNothing)
{
    const struct {
        const char *name;
        // The lines are added by a function that gets the running test, since the table is built
        // before any case has cleared the work table.
        std::function<void(BulkMovements &)> lines;
        QString counterparty;
        const char *said;
    } cases[] = {
        {"the source warehouse as target", [](BulkMovements &t) { t.line("A", "CİVATA A", 1); }, "DEPO1#",
         "\r\nKaynak ve Hedef Depo kaydı benzer olamaz."},
        {"an unknown warehouse", [](BulkMovements &t) { t.line("A", "CİVATA A", 1); }, "ABC#",
         "\r\nHedef Depo kaydı bulunamadı."},
        {"no lines", [](BulkMovements &) {}, "", "\r\nHareket kaydı yok."},
        {"quantity 0 and a codeless line in one message",
         [](BulkMovements &t) {
             t.line("A", "CİVATA A", 0);
             t.line(" ", "ADSIZ", 2);
             // This line is valid, yet it is not saved either: one bad line stops the whole save.
             t.line("B", "SOMUN B", 1);
         },
         "", "\r\n-Stok Miktarı bir değer içermeli: CİVATA A\r\n-Stok No bir değer içermeli: ADSIZ\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM work.HizliHarket");
        c.lines(*this);
        // A new script for each case, so that last() cannot return the message of the case before.
        ScriptedPrompts p;
        p.answer(prompt::Ok);
        EXPECT_EQ(stock::saveBulk(issues(c.counterparty)), stock::BulkOutcome::Stopped);
        EXPECT_EQ(p.last().text.toStdString(), c.said);
        EXPECT_EQ(rows(), 0);
    }
}

TEST_F(BulkMovements, EveryLineWithoutACardIsMarked)
{
    line("A", "CİVATA A", 1);
    line("X1", "YOK 1", 1);
    line("X2", "YOK 2", 1);
    ScriptedPrompts p;
    p.answer(prompt::Ok);
    EXPECT_EQ(stock::saveBulk(issues()), stock::BulkOutcome::Stopped);
    EXPECT_EQ(p.texts(), QStringList{"Aktif stok kartı bulunamadı!"});
    // Each code is followed by its DRM mark: A stays 0, X1 and X2 get 1. Both are marked in the
    // one pass, with a single message for the two.
    EXPECT_EQ(value("SELECT group_concat(STOK_KODU || DRM, ',') FROM work.HizliHarket").toString(), "A0,X11,X21");
    EXPECT_EQ(rows(), 0);
}

// Each line is measured by itself against the stored balance of 12 and the critical level of 10.
// An issue of 2 leaves 10, which is still allowed, although two such lines together leave 8. An
// issue of 3 leaves 9 and is marked.
TEST_F(BulkMovements, CriticalMarksAgainstTheStoredBalance)
{
    exec("INSERT INTO stokhareketi (REFID, STOK_REFID, GIREN, CIKAN) VALUES (900, 1, 12, 0)");
    const struct {
        const char *name;
        double each;
        bool check;
        std::vector<prompt::Button> answers;
        const char *marks;
        int written;
    } cases[] = {
        {"two lines of 2 against 12: none marked", 2, true, {}, "0,0", 2},
        {"two lines of 3: both marked, Yes stops", 3, true, {prompt::Yes}, "1,1", 0},
        {"two lines of 3: No goes on", 3, true, {prompt::No}, "1,1", 2},
        {"the check off: nothing marked", 3, false, {}, "0,0", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM work.HizliHarket");
        // Row 900 is the stored balance and has to outlive the rows written by the case before.
        exec("DELETE FROM stokhareketi WHERE REFID <> 900");
        line("A", "CİVATA A", c.each);
        line("A", "CİVATA A", c.each);
        ScriptedPrompts p;
        for (prompt::Button b : c.answers)
            p.answer(b);
        stock::BulkSave save = issues();
        save.criticalCheck = c.check;
        EXPECT_EQ(stock::saveBulk(save), c.written ? stock::BulkOutcome::Saved : stock::BulkOutcome::Stopped);
        // No question may come up when nothing is marked or the check is off.
        EXPECT_EQ(int(p.asked().size()), int(c.answers.size()));
        // The marks can be read after a successful save too, because saving does not empty the
        // work table.
        EXPECT_EQ(value("SELECT group_concat(KRITIK, ',') FROM work.HizliHarket").toString().toStdString(), c.marks);
        // The stored balance row is not counted.
        EXPECT_EQ(rows() - 1, c.written);
    }
}

TEST_F(BulkMovements, AFailingInsertRollsEveryRowBack)
{
    line("A", "CİVATA A", 1);
    line("B", "SOMUN B", 1);
    line("A", "ÜÇÜNCÜ", 1);
    // Ids 1 and 2 go in before the third insert aborts, so there is something to roll back.
    exec("CREATE TRIGGER third_fails BEFORE INSERT ON stokhareketi WHEN NEW.REFID = 3 "
         "BEGIN SELECT RAISE(ABORT, 'disk'); END");
    ScriptedPrompts p;
    p.answer(prompt::Ok).answer(prompt::Ok);  // the error window, then the message
    EXPECT_EQ(stock::saveBulk(issues()), stock::BulkOutcome::Failed);
    // The message names the failing line by its own name, not by the name on card A.
    EXPECT_EQ(p.texts().last(), "\r\nKayıt işlemi gerçekleştirilemedi! > ÜÇÜNCÜ");
    EXPECT_EQ(rows(), 0);
    // The id counter has to go back together with the rows, and the three lines stay in the work
    // table.
    EXPECT_EQ(value("SELECT REC_ID FROM ref_stokhareketi").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM work.HizliHarket").toInt(), 3);
}

// The multiplier of 4 turns the recipe's 2 and 0.5 into 8 and 2. Issues take the sale price of the
// chosen currency, receipts the purchase price. The VAT rate is 0 where that price already
// includes VAT: A gives 0 on issue and 18 on receipt, B gives 8 and 0.
TEST_F(BulkMovements, RecipeLinesTakeTheMultiplierAndTheSidesVat)
{
    exec("INSERT INTO Receteler (REC_ID, RECETE) VALUES (1, 'TAKIM')");
    exec("INSERT INTO recete2stok (Recete_id, Stok_id, Miktar) VALUES (1, 1, 2), (1, 2, 0.5)");
    const struct {
        bool issues;
        int currency;
        double priceA, vatA, priceB, vatB;
    } cases[] = {{true, 1, 4, 0, 9, 8}, {false, 1, 3, 18, 7, 0}, {true, 2, 0.5, 0, 1, 8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.issues ? "issues" : "receipts") << " in currency " << c.currency);
        const auto lines = stock::recipeBulkLines(1, m(4), c.issues, c.currency);
        ASSERT_TRUE(lines);
        ASSERT_EQ(lines->size(), 2);
        EXPECT_EQ(lines->at(0).code, "A");
        EXPECT_EQ(lines->at(0).quantity, m(8));
        EXPECT_EQ(lines->at(0).price, m(c.priceA));
        EXPECT_EQ(lines->at(0).vatRate, m(c.vatA));
        EXPECT_EQ(lines->at(0).discountRate, m(10));
        EXPECT_EQ(lines->at(1).quantity, m(2));
        EXPECT_EQ(lines->at(1).price, m(c.priceB));
        EXPECT_EQ(lines->at(1).vatRate, m(c.vatB));
    }
}

TEST_F(BulkMovements, ARecipeWhoseQuantityWouldLeaveTheRangeGivesNoLine)
{
    exec("INSERT INTO Receteler (REC_ID, RECETE) VALUES (1, 'TAKIM')");
    exec("INSERT INTO recete2stok (Recete_id, Stok_id, Miktar) VALUES (1, 1, 2), (1, 2, 1000)");
    ScriptedPrompts p;
    p.answer(prompt::Ok);
    // The second row would come to 1000 x 400 billion. The result is then empty as a whole, not a
    // list short of one line, and the message names the quantity.
    EXPECT_FALSE(stock::recipeBulkLines(1, m(400'000'000'000), true, 1));
    EXPECT_TRUE(p.texts().last().startsWith(QStringLiteral("\r\nTutar çok büyük: Miktar")));
}

// 2.5 x 10 = 25, less 2.5 discount is 22.5, plus 4.05 VAT is 26.55. The line priced 0 must hold
// real zeros: group_concat skips NULL, so unset amounts would drop out of the text.
TEST_F(BulkMovements, AppendedLinesAreComputedPriceZeroToo)
{
    line("A", "CİVATA A", 2.5);
    line("B", "SOMUN B", 3, 0);
    EXPECT_EQ(value("SELECT group_concat(ISK_TUT || '/' || KDV_TUT || '/' || TUTAR, ',') FROM work.HizliHarket")
                  .toString()
                  .toStdString(),
              "2.5/4.05/26.55,0.0/0.0/0.0");
}

TEST(BulkSheet, RowsBecomeLinesFirstRowIncluded)
{
    spreadsheet::Sheet sheet;
    // The used area starts at row 3, column 2, while cells keep their position in the whole sheet.
    // The code is therefore looked for in column 2, the first used one, followed by name,
    // quantity, unit and price.
    sheet.firstRow = 3;
    sheet.firstColumn = 2;
    sheet.rowCount = 3;
    sheet.columnCount = 5;
    const auto text = [](int row, int column, const char *t) {
        return spreadsheet::Cell{.type = spreadsheet::CellType::Text, .row = row, .column = column,
                                 .text = QString::fromUtf8(t)};
    };
    const auto number = [](int row, int column, double n) {
        return spreadsheet::Cell{.type = spreadsheet::CellType::Number, .row = row, .column = column, .number = n};
    };
    sheet.cells = {text(3, 2, " A "), text(3, 3, "CİVATA"), number(3, 4, 2),  text(3, 5, "ADET"), number(3, 6, 1.5),
                   text(4, 3, "KODSUZ"), number(4, 4, 1),
                   text(5, 2, "B"),   text(5, 3, "SOMUN")};
    const stock::BulkSheet read = stock::sheetBulkLines(sheet);
    // The row without a code is left out, and named.
    EXPECT_EQ(read.left.text(), "\r\nAlınmayan satır (stok kodu boş) : 1 (satır 4)");
    const QList<stock::BulkLine> &lines = read.lines;
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].code, "A");
    EXPECT_EQ(lines[0].name, "CİVATA");
    EXPECT_EQ(lines[0].quantity, m(2));
    EXPECT_EQ(lines[0].unit, "ADET");
    EXPECT_EQ(lines[0].price, m(1.5));
    EXPECT_EQ(lines[1].code, "B");
    // Row 5 has no quantity or price cell; it is still taken, with both at zero.
    EXPECT_EQ(lines[1].quantity, Money());
    EXPECT_EQ(lines[1].price, Money());
}

// An amount that is no amount or beyond the range refuses its row by its
// sheet line; such a cell once came in as 0.
TEST(BulkSheet, AmountsThatAreNoAmountRefuseTheirRowByLine)
{
    spreadsheet::Sheet sheet;
    sheet.firstRow = sheet.firstColumn = 1;
    sheet.rowCount = 6;
    sheet.columnCount = 5;
    const auto cell = [](int row, int column, const QVariant &v) {
        // A double becomes a number cell and anything else a text cell, so the same table covers
        // both ways an amount can be stored.
        return v.typeId() == QMetaType::Double
                   ? spreadsheet::Cell{.type = spreadsheet::CellType::Number, .row = row, .column = column,
                                       .number = v.toDouble()}
                   : spreadsheet::Cell{.type = spreadsheet::CellType::Text, .row = row, .column = column,
                                       .text = v.toString()};
    };
    // Pairs of quantity and price, one per sheet row. Only the first is good: a comma serves as
    // the decimal sign, and the price is large but within the range. Each other pair has one bad
    // half, so a fault in either column must be enough to refuse the row.
    const QList<std::pair<QVariant, QVariant>> amounts = {
        {QStringLiteral("1,5"), 499999999999.99}, {QStringLiteral("abc"), 1.0}, {1e20, 1.0},
        {1.0, QStringLiteral("inf")},              {QStringLiteral("NaN"), 1.0}, {1.0, 1e15}};
    for (int r = 1; r <= int(amounts.size()); ++r) {
        // Name and unit are left out of every row; the first row shows that their absence refuses
        // nothing.
        sheet.cells.push_back(cell(r, 1, QStringLiteral("K%1").arg(r)));
        sheet.cells.push_back(cell(r, 3, amounts[r - 1].first));
        sheet.cells.push_back(cell(r, 5, amounts[r - 1].second));
    }
    const stock::BulkSheet read = stock::sheetBulkLines(sheet);
    ASSERT_EQ(read.lines.size(), 1);
    EXPECT_EQ(read.lines[0].quantity, m(1.5));
    EXPECT_EQ(read.lines[0].price, *Money::parse("499999999999.99"));
    EXPECT_EQ(read.left.text(), "\r\nAlınmayan satır (tutarı geçerli bir sayı olmayan ya da sınırı aşan) : 5 "
                                "(satır 2, 3, 4, 5, 6)");
}

// Turkish letters lose their marks, and i, İ and ı all become a plain I. Signs such as % * ' ! are
// dropped without a replacement, while - / _ @ + & , . and the backslash stay.
TEST(BulkCodeCell, TypedTextKeepsPlainCapitals)
{
    const struct {
        const char *typed, *kept;
    } cases[] = {{"çelik", "CELIK"}, {"ÖĞÜŞİı", "OGUSII"}, {"a-1/b_2", "A-1/B_2"}, {"x%y*z'!", "XYZ"},
                 {"ab@c+d&e,f.g\\h", "AB@C+D&E,F.G\\H"}};
    for (const auto &c : cases)
        EXPECT_EQ(stock::codeCellText(QString::fromUtf8(c.typed)).toStdString(), c.kept) << c.typed;
}

} // namespace

namespace {

// Every text the voucher prints under an element's name.
QStringList printed(const report::Document &d, const QString &element)
{
    QStringList texts;
    // The page is ignored, so the texts of all pages end up in one list.
    for (const auto &[page, item] : d.itemsOf(element))
        texts << item->text;
    return texts;
}

// The lines come to 26.55 and 106.2 (100 less 10, plus 16.2 VAT), together 132.75. The figure and
// the words must agree on that sum.
TEST_F(BulkMovements, TheVoucherPrintsTheLinesAndTheirSumInWords)
{
    line("A", "CİVATA A", 2.5);
    line("B", "SOMUN B", 1, 100);
    report::PageSetup page;
    page.orientation = report::PageSetup::Orientation::Landscape;
    const report::Document voucher = stock::bulkVoucher(page);
    EXPECT_EQ(voucher.page.orientation, report::PageSetup::Orientation::Landscape);
    EXPECT_EQ(printed(voucher, "Cinsi"), QStringList({"CİVATA A", "SOMUN B"}));
    EXPECT_EQ(printed(voucher, "Toplam"), QStringList{"132,75"});
    EXPECT_EQ(printed(voucher, "Yazi"), QStringList{AmountToWords(0, 0, Money::fromDouble(132.75))});

    // With no lines left the voucher still has one page and prints a total of zero.
    exec("DELETE FROM work.HizliHarket");
    const report::Document empty = stock::bulkVoucher(page);
    EXPECT_EQ(empty.pageCount(), 1);
    EXPECT_EQ(printed(empty, "Toplam"), QStringList{"0,00"});
}

} // namespace
