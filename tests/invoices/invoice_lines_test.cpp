// The invoice editor's line table on a real company: the lines of a saved
// invoice, the rules of a line's post, sums, the VAT rate applied again,
// and deleted saved lines kept for the next save.
#include "core/data_modules.h"
#include "core/line_arithmetic.h"
#include "invoices/invoice_lines.h"
#include "invoices/invoices.h"
#include "invoices/with_lines.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "stock/stock.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <memory>

using namespace invoices;

namespace {

// Gives each test two stock cards and an empty line table. Lines then arrive in one of three ways:
// stock movements read back by savedLines(), rows posted through the dataset so that the post
// rules run, or SQL written straight to work.fatura_alt_bilgi, which passes those rules by.
class InvoiceLines : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Registration comes before the module is built. The recipe test keeps the same order: it
        // drops the module, registers the stock part and builds the module again.
        registerInvoices();
        module = std::make_unique<TDATA_TABLOLAR>();
        ASSERT_TRUE(exec(QStringLiteral(
            "INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI2_CARPAN, BIRIMI2_BOLEN) VALUES "
            "(1, 'KALEM', 'Kurşun kalem', 12, 12), (2, 'DEFTER', 'Defter', 0, 0)")));
        ASSERT_TRUE(invoiceLines().recreate());
    }
    // Releases the module while the fixture object, its base part included, is still whole.
    void TearDown() override { module.reset(); }

    // Writes one movement with the given quantities; all the rest is fixed and not worked out from
    // them: price 2.5, amount 7.38, VAT rate 18, VAT 1.13, warehouse 3. Expected sums below rest
    // on these figures, so changing one here changes several tests.
    void movement(int id, int card, const char *modul, int chid, double in, double out, double in2 = 0,
                  double out2 = 0)
    {
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO stokhareketi (REFID, STOK_REFID, MODUL, MODUL_ID, GIREN, "
                                        "CIKAN, GIREN2, CIKAN2, FIYAT, TUTAR, ISKONTO, KDV, ISK_TUT, KDV_TUT, "
                                        "DEPO_ID, BIRIMI, OZELNO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 2.5, 7.38, 0, "
                                        "18, 0, 1.13, 3, 'ADET', 'X1')"),
                         {id, card, QString::fromLatin1(modul), chid, in, out, in2, out2}));
    }
    // Reads a column from the table itself, not from the dataset's current row. The field name
    // goes into the SQL text because a column name cannot be bound. GIZLI_NO has to be unique for
    // the answer to be definite; new lines all carry -1, so asking for -1 suits a table with just
    // one of them.
    QVariant line(int gizliNo, const char *field)
    {
        return value(QStringLiteral("SELECT %1 FROM work.fatura_alt_bilgi WHERE GIZLI_NO = ?")
                         .arg(QString::fromLatin1(field)),
                     {gizliNo});
    }
    db::Dataset &lines() { return *invoiceLines().dataset(); }
    // A new line of card code posted through the dataset.
    bool postNew(const QString &code)
    {
        // The result is that of the post. After a refusal the row is still in insert state, and
        // the caller has to cancel it before going on.
        lines().append();
        lines().setValue(QStringLiteral("STOK_KODU"), code);
        lines().setValue(QStringLiteral("MIKTAR"), 1);
        return lines().post();
    }

    std::unique_ptr<TDATA_TABLOLAR> module;
};

TEST_F(InvoiceLines, SavedInvoiceLoadsItsMovementsAsSavedLines)
{
    movement(10, 1, "NFAT", 7, 5, 0, 0.4167);     // purchase side
    movement(11, 2, "NFAT", 7, 0, 3, 0, 1);       // sale side
    movement(12, 2, "NFAT", 7, 0, 0);             // neither
    movement(13, 99, "NFAT", 7, 1, 0);            // its card is gone
    movement(14, 1, "IFAT", 7, 1, 0);             // a return of the same id
    movement(15, 1, "NFAT", 8, 1, 0);             // another invoice
    // Kind 2 reads the "NFAT" movements of id 7. Of the six, 13 drops out for want of a card, 14
    // by its module and 15 by its invoice id.
    ASSERT_TRUE(inserted(savedLines(7, 2)));
    // The inner ORDER BY settles the order in which group_concat receives the ids, so the text can
    // be compared as a whole.
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(GIZLI_NO) FROM (SELECT GIZLI_NO FROM "
                                   "work.fatura_alt_bilgi ORDER BY GIZLI_NO)")).toString(),
              "10,11,12");
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM work.fatura_alt_bilgi WHERE DRM <> 0")).toInt(), 0);
    struct Case {
        int id;
        double quantity, quantity2;
    };
    // The quantity comes from whichever side is filled: movement 10 gives 5 and 0.4167 from the
    // incoming columns, 11 gives 3 and 1 from the outgoing ones. With both sides 0 the line still
    // loads, with quantity 0.
    for (const Case &c : {Case{10, 5, 0.4167}, Case{11, 3, 1}, Case{12, 0, 0}}) {
        EXPECT_DOUBLE_EQ(line(c.id, "MIKTAR").toDouble(), c.quantity) << c.id;
        EXPECT_DOUBLE_EQ(line(c.id, "MIKTAR2").toDouble(), c.quantity2) << c.id;
    }
    EXPECT_EQ(line(10, "STOK_KODU").toString(), "KALEM");
    EXPECT_EQ(line(10, "STOKID").toInt(), 1);
    EXPECT_EQ(line(10, "KDV_OR").toDouble(), 18);
    EXPECT_EQ(line(10, "DEPO_ID").toInt(), 3);
    EXPECT_EQ(line(10, "OZELNO").toString(), "X1");
    // This 12 stands on the card only; movement() never writes it, so it proves the join to
    // anastokgirisi.
    EXPECT_EQ(line(10, "BIRIMI2_CARPAN").toDouble(), 12);

    // A return reads the "IFAT" movements.
    ASSERT_TRUE(invoiceLines().recreate());
    ASSERT_TRUE(inserted(savedLines(7, -1)));
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(GIZLI_NO) FROM work.fatura_alt_bilgi")).toString(), "14");
}

TEST_F(InvoiceLines, ALoadedDocumentTakesThePlaceOfEveryLineAndIsReadOnce)
{
    // Two posted lines stand in the table first, so that the load has something to replace.
    ASSERT_TRUE(postNew(QStringLiteral("KALEM")));
    ASSERT_TRUE(postNew(QStringLiteral("DEFTER")));
    movement(10, 1, "NFAT", 7, 5, 0);
    movement(11, 2, "NFAT", 7, 0, 3);
    int reads = 0;
    // Connected before the reload and counting through it: exactly one reset means that the
    // dataset object stays the same and that the rows are not read once for the emptying and again
    // for the filling.
    QObject::connect(&lines(), &QAbstractItemModel::modelReset, [&reads] { ++reads; });
    const auto rows = savedLines(7, 2);
    ASSERT_TRUE(rows);
    ASSERT_TRUE(invoiceLines().recreate(*rows));
    EXPECT_EQ(reads, 1);
    // REFID runs from 1 again, while GIZLI_NO keeps the movement's id and DRM is 0, the state of a
    // line as loaded.
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(REFID || ':' || GIZLI_NO || ':' || DRM) FROM (SELECT * FROM "
                                   "work.fatura_alt_bilgi ORDER BY REFID)")).toString(),
              "1:10:0,2:11:0");
    ASSERT_EQ(lines().count(), 2);
    EXPECT_EQ(lines().currentRow(), 0);
    EXPECT_EQ(lines().value(QStringLiteral("GIZLI_NO")).toInt(), 10);

    // Without rows, recreate() just empties, and both the dataset and the table's own count must
    // agree on that.
    ASSERT_TRUE(invoiceLines().recreate());
    EXPECT_EQ(lines().count(), 0);
    EXPECT_EQ(invoiceLines().count(), 0);
}

TEST_F(InvoiceLines, PostRulesMakeLinesNewOrChanged)
{
    // This warehouse is what the post rules give to a new line; 4 differs from the 3 that
    // movement() writes, so the two sources can be told apart.
    lines().setParam(kWarehouseParam, 4);
    ScriptedPrompts prompts;
    // Without AY4 an unknown or empty code is refused and stays in edit.
    for (const QString &code : {QStringLiteral("YOK"), QString()}) {
        // The answer is queued first, because the message is asked inside post().
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(postNew(code)) << code.toStdString();
        EXPECT_EQ(prompts.last().text, "\r\nAktif stok kartı tanımsız !");
        EXPECT_EQ(lines().state(), db::Dataset::Insert);
        // The refused row is dropped so that the next append starts with no row pending.
        lines().cancel();
    }
    ASSERT_TRUE(postNew(QStringLiteral("KALEM")));
    // GIZLI_NO -1 marks a line that has no stock movement yet. DeleteCurrent() and the save's
    // writers depend on this difference.
    EXPECT_EQ(lines().value("GIZLI_NO").toInt(), -1);
    EXPECT_EQ(lines().value("DRM").toInt(), LineNew);
    EXPECT_EQ(lines().value("DEPO_ID").toInt(), 4);
    // A later post of a new line keeps it new.
    lines().setValue("MIKTAR", 2);
    // Were this second post to make the line changed, the save would take it for one with a
    // movement to update, though its GIZLI_NO is still -1.
    ASSERT_TRUE(lines().post());
    EXPECT_EQ(lines().value("DRM").toInt(), LineNew);

    // With AY4 any code goes.
    lines().setParam(kAutoCardsParam, true);
    ASSERT_TRUE(postNew(QStringLiteral("YENİ")));
    // Switched off again so that the unknown code posted under LoadingScope below gets through
    // because of the scope and not because of this parameter.
    lines().setParam(kAutoCardsParam, false);

    // A saved line becomes changed; its own warehouse stays.
    movement(10, 1, "NFAT", 7, 5, 0);
    ASSERT_TRUE(invoiceLines().recreate());
    ASSERT_TRUE(inserted(savedLines(7, 2)));
    lines().first();
    // An edit through the dataset runs the post rules: the state moves to changed, but the
    // warehouse parameter 4 does not overwrite the line's 3.
    lines().setValue("MIKTAR", 6);
    ASSERT_TRUE(lines().post());
    EXPECT_EQ(line(10, "DRM").toInt(), LineChanged);
    EXPECT_EQ(line(10, "DEPO_ID").toInt(), 3);
    EXPECT_EQ(invoiceLines().changedCount(), 1);

    // While the editor fills the table itself nothing is touched.
    {
        // The scope lasts until the closing brace. Inside it the post rules are off: the unknown
        // code "YOK" passes without a message, and DRM and GIZLI_NO stay null, so whoever fills
        // the table this way has to supply them.
        LoadingScope loading(&lines());
        EXPECT_TRUE(LoadingScope::active(&lines()));
        lines().append();
        lines().setValue("STOK_KODU", "YOK");
        ASSERT_TRUE(lines().post());
        EXPECT_TRUE(lines().isNull("DRM"));
        EXPECT_TRUE(lines().isNull("GIZLI_NO"));
    }
    EXPECT_FALSE(LoadingScope::active(&lines()));
    // Both prompts come from the refusal loop at the top; nothing after it has asked anything.
    EXPECT_EQ(prompts.asked().size(), 2u);
}

TEST_F(InvoiceLines, SumsAndVatAppliedAgain)
{
    movement(10, 1, "NFAT", 7, 4, 0);
    ASSERT_TRUE(inserted(savedLines(7, 2)));
    ASSERT_TRUE(postNew(QStringLiteral("DEFTER")));
    lines().setValue("FIYAT", "3.3333");
    lines().setValue("MIKTAR", 3);
    lines().setValue("KDV_OR", 8);
    // The amounts are read from the edited row, worked out and written back before the post. VAT
    // here is 3.3333 × 3 = 9.9999, of which 8% is 0.799992, rounded to 0.80.
    LineAmounts a = amountsOf(lines());
    ASSERT_TRUE(recalcLine(a, {}));
    setAmounts(lines(), a);
    ASSERT_TRUE(lines().post());

    auto sums = lineSums(invoiceLines());
    ASSERT_TRUE(sums);
    EXPECT_EQ(sums->priceTimesQuantity, *Money::parse("19.9999")) << "2.5 × 4 + 3.3333 × 3";
    EXPECT_EQ(sums->vat, *Money::parse("1.93")) << "1.13 + 0.80";
    EXPECT_EQ(invoiceLines().count(), 2);

    // The header rate takes over: every line's VAT cleared, saved lines changed.
    auto rows = reapplyVatRate(true, {}, invoiceLines(), true);
    // reapplyVatRate() only works out the new values; the table changes when changeValues() writes
    // them. Both results are checked, since either step can fail.
    ASSERT_TRUE(rows && invoiceLines().changeValues(*rows));
    sums = lineSums(invoiceLines());
    EXPECT_EQ(sums->vat, Money());
    // With VAT at 0 the totals equal price times quantity: 10 + 9.9999. The saved line's stored
    // 7.38 has thus been replaced by a worked-out amount.
    EXPECT_EQ(sums->totals, *Money::parse("19.9999"));
    // A recalculation counts as an edit for a saved line, so the next save updates its movement;
    // the new line stays new.
    EXPECT_EQ(line(10, "DRM").toInt(), LineChanged);
    EXPECT_EQ(line(-1, "DRM").toInt(), LineNew);

    // On a VAT-included invoice the same prices hold VAT.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE work.fatura_alt_bilgi SET KDV_OR = 25")));
    rows = reapplyVatRate(false, {true, false, false}, invoiceLines(), true);
    ASSERT_TRUE(rows && invoiceLines().changeValues(*rows));
    // 2.5 holds 25% VAT, so the net price is 2.5 / 1.25 = 2. For 4 pieces the net is 8 and the VAT
    // 2, and the amount stays 4 × 2.5 = 10.
    EXPECT_DOUBLE_EQ(line(10, "KDVSIZ_FIYAT").toDouble(), 2);
    EXPECT_DOUBLE_EQ(line(10, "KDV_TUT").toDouble(), 2);
    EXPECT_DOUBLE_EQ(line(10, "TUTAR").toDouble(), 10);
}

// A recipe's items become new lines as their picked cards would: each
// card's sale price, discount, VAT rate (none where the price holds VAT)
// and second unit, the quantity times the multiplier, worked out. A line
// past the range adds none, said.
TEST_F(InvoiceLines, RecipeItemsBecomeNewLinesOfTheirCards)
{
    // KALEM's price is without VAT and DEFTER's holds it, so the two cards take the two different
    // paths to the line's VAT rate.
    ASSERT_TRUE(exec(QStringLiteral(
        "UPDATE anastokgirisi SET SFIY1 = 10, ISKONTO = 10, KDV = 18, SF_KDV_DAHIL = 0, BIRIMI = 'ADET', "
        "BIRIMI2 = 'DÜZİNE' WHERE REFID = 1")));
    ASSERT_TRUE(exec(QStringLiteral(
        "UPDATE anastokgirisi SET SFIY1 = 5, ISKONTO = 0, KDV = 8, SF_KDV_DAHIL = 1, BIRIMI = 'ADET' WHERE REFID = 2")));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Receteler (REC_ID, RECETE) VALUES (1, 'SET')")));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO recete2stok (Recete_id, Stok_id, Miktar) VALUES (1, 1, 2), (1, 2, 1.5)")));
    module.reset();
    registerStock();
    module = std::make_unique<TDATA_TABLOLAR>();

    // Recipe 1 is taken 3 times into warehouse 4. KALEM: 2 × 3 = 6 pieces at 10 make 60, less 10%
    // is 54, plus 18% is 63.72. DEFTER: 1.5 × 3 = 4.5 at 5 make 22.5 with rate 0, although its
    // card says 8.
    ASSERT_TRUE(inserted(recipeLines(1, Money::fromDouble(3), 4, {}, 2, 1, true)));
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT GROUP_CONCAT(STOKID || '|' || STOK_KODU || '|' || MIKTAR || '|' || FIYAT || '|' || ISK_OR "
                        "|| '|' || KDV_OR || '|' || TUTAR || '|' || IFNULL(BIRIMI2, '') || '|' || DEPO_ID || '|' || DRM || '|' || "
                        "GIZLI_NO, ' ') FROM (SELECT * FROM work.fatura_alt_bilgi ORDER BY REFID)"))
                  .toString(),
              "1|KALEM|6.0|10.0|10.0|18.0|63.72|DÜZİNE|4|1|-1 2|DEFTER|4.5|5.0|0.0|0.0|22.5||4|1|-1");

    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // KALEM's quantity of 2 × 1e11 still fits, but at 10 each the amount is past the range. The
    // whole call then yields no rows, after a single message, and the two lines already there
    // stay.
    EXPECT_FALSE(recipeLines(1, Money::fromDouble(1e11), 4, {}, 2, 1, true));
    EXPECT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(invoiceLines().count(), 2);
}

// Lines each inside the range sum exactly past it, unsaid: the editor
// shows such a total as "Tutar çok büyük" and its save refuses it. Past
// what 64 bits hold the sum is no figure, never the engine's error.
TEST_F(InvoiceLines, LinesSumExactlyPastTheRangeAndPast64BitsToNoFigure)
{
    movement(10, 1, "NFAT", 7, 1, 0);
    movement(11, 2, "NFAT", 7, 1, 0);
    ASSERT_TRUE(inserted(savedLines(7, 2)));
    ScriptedPrompts prompts;
    // Both lines get the same amount, so each total is twice it. Raw units are ten-thousandths:
    // 250000000000 twice is 5,000,000,000,000,000 raw, one unit past Money::MaxRaw, while the
    // first case stays just inside the range.
    const struct {
        const char *each;
        Money total;
    } cases[] = {
        {"249999999999.9999", *Money::parse("499999999999.9998")},
        {"250000000000", Money::fromRaw(5'000'000'000'000'000)},
        {"499999999999.9999", Money::fromRaw(2 * Money::MaxRaw)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.each);
        ASSERT_TRUE(exec(QStringLiteral("UPDATE work.fatura_alt_bilgi SET TUTAR = %1").arg(QLatin1String(c.each))));
        const auto sums = lineSums(invoiceLines());
        ASSERT_TRUE(sums);
        EXPECT_EQ(sums->totals, c.total);
    }
    // Taken before the bulk insert, whose rows set no VAT, so this sum must come out unchanged
    // afterwards.
    const Money vat = lineSums(invoiceLines())->vat;
    // 1843 more lines make 1845, each of 4,999,999,999,999,999 raw units, about 9.225e18 together.
    // The largest signed 64-bit value is about 9.223e18, and 1844 such lines would still fit, so
    // this is the smallest count that goes past it.
    ASSERT_TRUE(exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1843) "
                                    "INSERT INTO work.fatura_alt_bilgi (GIZLI_NO, TUTAR) SELECT 100 + i, %1 FROM n")
                         .arg(QLatin1String(cases[2].each))));
    ASSERT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM work.fatura_alt_bilgi")).toInt(), 1845);
    const auto sums = lineSums(invoiceLines());
    ASSERT_TRUE(sums);
    // The call itself succeeds; only this one sum is marked as no figure, so callers have to ask
    // isFigure() before using a total.
    EXPECT_FALSE(sums->totals.isFigure());
    EXPECT_EQ(sums->vat, vat) << "the other sums stay exact";
    EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join('|').toStdString();
}

TEST_F(InvoiceLines, DeletedSavedLinesWaitForTheNextSave)
{
    movement(10, 1, "NFAT", 7, 4, 0);
    movement(11, 2, "NFAT", 7, 4, 0);
    ASSERT_TRUE(inserted(savedLines(7, 2)));
    ASSERT_TRUE(postNew(QStringLiteral("DEFTER")));

    // Collects the movement ids of deleted saved lines. Nothing reaches stokhareketi until
    // deleteMovements() runs, so an invoice that is never saved keeps its movements.
    PendingDeletes pending;
    // A new line goes without a trace; so does an unposted row.
    lines().last();
    // The last row is the posted new line. It has no movement, so there is no id to keep.
    ASSERT_TRUE(invoiceLines().deleteCurrent(pending));
    lines().append();
    ASSERT_TRUE(invoiceLines().deleteCurrent(pending));
    EXPECT_TRUE(pending.isEmpty());
    EXPECT_EQ(invoiceLines().count(), 2);

    lines().first();
    // The id is read beforehand, because the row is gone after the delete.
    const int first = lines().value("GIZLI_NO").toInt();
    ASSERT_TRUE(invoiceLines().deleteCurrent(pending));
    EXPECT_EQ(pending.ids(), QList<qint32>{first});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM stokhareketi")).toInt(), 2) << "nothing deleted yet";

    // deleteAll() adds to what is already pending: the id from the single delete and that of the
    // remaining line make 2.
    ASSERT_TRUE(invoiceLines().deleteAll(pending));
    EXPECT_EQ(invoiceLines().count(), 0);
    EXPECT_EQ(pending.ids().size(), 2);

    // The movements go inside a transaction, as part of a save, and the delete lasts only with the
    // commit.
    db::Transaction t;
    ASSERT_TRUE(pending.deleteMovements());
    ASSERT_TRUE(t.commit());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM stokhareketi")).toInt(), 0);
}

} // namespace

namespace {

// The writers the save runs for each new or changed line, in its unit.
TEST_F(InvoiceLines, SaveWritesNewLinesAndUpdatesChangedOnes)
{
    // The clock is fixed because the code of an automatic card holds the current day and month. It
    // is set apart from the invoice date, 10 March, so the two cannot be confused.
    Clock::set(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
    // These tables hold the last ids given out: 56 makes the new card 57, and 99 makes the new
    // movement 100.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE ref_anastokgirisi SET REC_ID = 56")));
    ASSERT_TRUE(exec(QStringLiteral("UPDATE ref_stokhareketi SET REC_ID = 99")));
    lines().setParam(kAutoCardsParam, true);
    // The parameter lets the unknown code through the post; at the save, invoice.autoStockCards
    // goes with the making of a card for it.
    ASSERT_TRUE(postNew(QStringLiteral("YOK")));  // no card has it
    lines().setValue("CINSI", "Yeni mal");
    lines().setValue("FIYAT", "12.5");
    lines().setValue("MIKTAR", 2);
    ASSERT_TRUE(lines().post());

    InvoiceForLines invoice;
    invoice.chid = 7;
    invoice.kind = -2;  // a sale return comes into stock
    invoice.currency = 2;
    invoice.date = QDate(2026, 3, 10);
    invoice.number = QStringLiteral("İ;1");
    invoice.accountTitle = QStringLiteral("Ege");
    invoice.autoStockCards = true;
    {
        db::Transaction t;
        const auto changed = invoiceLines().changedLines();
        ASSERT_TRUE(changed && changed->size() == 1);
        const auto saved = insertNewLine(changed->first(), invoice);
        ASSERT_TRUE(saved);
        ASSERT_TRUE(t.commit());
        // Marked only after the commit: if the insert or the commit fails, the line is still new
        // in the table and can be saved again.
        ASSERT_TRUE(invoiceLines().markStored({storedRow(*saved)}));
    }
    // The typed "YOK" is not kept. The code becomes the card's id with the clock's day and month:
    // 57 and 14.03.
    EXPECT_EQ(value(QStringLiteral("SELECT STOK_KODU FROM anastokgirisi WHERE REFID = 57")).toString(), "57-14.03");
    EXPECT_EQ(value(QStringLiteral("SELECT AFIY2 FROM anastokgirisi WHERE REFID = 57")).toDouble(), 12.5);
    // With currency 2 the line's price of 12.5 goes to AFIY2; the other two prices and the VAT
    // rate are checked in one sum.
    EXPECT_EQ(value(QStringLiteral("SELECT SFIY2 + AFIY1 + KDV FROM anastokgirisi WHERE REFID = 57")).toDouble(), 0);
    struct Column {
        const char *name;
        QVariant expected;
    };
    // Values are compared as text, so numbers, dates and names fit one table. Kind -2 shows in two
    // places: the quantity 2 stands in GIREN and the module is "IFAT".
    const Column movement[] = {{"STOK_REFID", 57},       {"GIREN", 2},       {"CIKAN", 0},
                               {"MODUL", "IFAT"},        {"MODUL_ID", 7},    {"PTID", 2},
                               {"EVRAKNO", "İ;1"},        {"ISLEMYAPILAN", "Ege"}, {"TARIHI", "2026-03-10"},
                               {"FIYAT", 12.5}};
    for (const Column &c : movement)
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM stokhareketi WHERE REFID = 100").arg(c.name)).toString(),
                  c.expected.toString())
            << c.name;
    // markStored() writes the save's results back to the row: the state, the movement's id in
    // place of -1, and the code made for the card.
    EXPECT_EQ(lines().value("DRM").toInt(), LineSaved);
    EXPECT_EQ(lines().value("GIZLI_NO").toInt(), 100);
    EXPECT_EQ(lines().value("STOK_KODU").toString(), "57-14.03");

    // Changed later: the movement follows, its title and module stay.
    lines().setValue("MIKTAR", 3);
    ASSERT_TRUE(lines().post());
    ASSERT_EQ(lines().value("DRM").toInt(), LineChanged);
    // Both are changed on purpose, to show which header values updateSavedLine() carries over. The
    // kind moves the quantity from GIREN to CIKAN, whereas the new title and the module that fits
    // kind 2 are not written.
    invoice.kind = 2;  // the side is the save's to say
    invoice.accountTitle = QStringLiteral("Başka");
    {
        db::Transaction t;
        const auto changed = invoiceLines().changedLines();
        ASSERT_TRUE(changed && changed->size() == 1);
        const auto saved = updateSavedLine(changed->first(), invoice);
        ASSERT_TRUE(saved);
        ASSERT_TRUE(t.commit());
        ASSERT_TRUE(invoiceLines().markStored({storedRow(*saved)}));
    }
    // The old side has to be cleared as well; if GIREN kept its 2, the movement would count both
    // into and out of stock.
    EXPECT_EQ(value(QStringLiteral("SELECT CIKAN FROM stokhareketi WHERE REFID = 100")).toDouble(), 3);
    EXPECT_EQ(value(QStringLiteral("SELECT GIREN FROM stokhareketi WHERE REFID = 100")).toDouble(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT ISLEMYAPILAN FROM stokhareketi WHERE REFID = 100")).toString(), "Ege");
    EXPECT_EQ(value(QStringLiteral("SELECT MODUL FROM stokhareketi WHERE REFID = 100")).toString(), "IFAT");
    EXPECT_EQ(lines().value("DRM").toInt(), LineSaved);
}

} // namespace
