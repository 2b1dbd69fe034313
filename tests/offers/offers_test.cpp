// The offer and order logic on a real company: the line arithmetic and
// totals as tables, the private line table, every write checked row by
// row (also when it fails part way), the defined lists and the approver.
#include "offers/defined_lists.h"
#include "offers/deliveries.h"
#include "offers/offer_lines.h"
#include "offers/offer_print.h"
#include "offers/offers.h"
#include "offers_fixture.h"

#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "platform/datetime.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "support/another_program.h"
#include "support/scripted_prompts.h"
#include "support/test_main.h"

#include <QSqlRecord>

#include <functional>

using namespace offers;

namespace {

// For literals that are known to parse; the result is dereferenced without a check.
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

} // namespace

// First case: 3 × 10 is 30, 15 percent of it 4.5, the amount 25.5 and the net price 8.5. Each step
// is rounded to four decimals before the next: 2.5 × 3.3333 is 8.33325, a tie that goes to 8.3332,
// and less the discount of 0.8333 that leaves 7.4999.
TEST(LineArithmetic, Table)
{
    // Amounts are kept as text so that the table stays exact. A null discount means that
    // lineAmounts must refuse the input.
    struct Case {
        const char *quantity, *price, *rate;
        const char *discount, *amount, *net;
    };
    // The net price does not depend on dividing by the quantity: a line of 0 pieces still has 8.5.
    // The last two cases share one price, which shows that the refusal is about the product and
    // not the price itself.
    const Case cases[] = {
        {"3", "10", "15", "4.5", "25.5", "8.5"},
        // 0.03125: a tie, to the even neighbour.
        {"1", "0.25", "12.5", "0.0312", "0.2188", "0.2188"},
        {"0", "10", "15", "0", "0", "8.5"},
        {"3", "1", "0", "0", "3", "1"},
        // 2 / 3 rounded, not truncated.
        {"3", "0.6667", "0", "0", "2.0001", "0.6667"},
        {"7", "1", "0", "0", "7", "1"},
        {"3", "1", "100", "3", "0", "0"},
        {"2.5", "3.3333", "10", "0.8333", "7.4999", "3"},
        // Beyond the range: refused, never wrapped.
        {"1000", "400000000000", "0", nullptr, nullptr, nullptr},
        {"0.0001", "400000000000", "0", "0", "40000000", "400000000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " x " + c.price + " at " + c.rate);
        const std::optional<LineAmounts> a = lineAmounts(m(c.quantity), m(c.price), m(c.rate));
        // A refused case has no expected amounts, and passing its null pointers to m would crash.
        if (!c.discount) {
            EXPECT_FALSE(a);
            continue;
        }
        ASSERT_TRUE(a);
        EXPECT_EQ(a->discount, m(c.discount));
        EXPECT_EQ(a->amount, m(c.amount));
        EXPECT_EQ(a->netPrice, m(c.net));
    }
}

// The document's VAT totals are in tests/core/line_arithmetic_test.cpp.

TEST(LineTableName, NeverOneInUse)
{
    // Every name from VTbl_1 to VTbl_99999 is taken except one, so the search has to go on past
    // used names until it reaches 4242.
    QSet<QString> taken;
    for (int n = 1; n < 100000; ++n)
        if (n != 4242)
            taken.insert("VTbl_" + QString::number(n));
    EXPECT_EQ(invoices::freeLineTableName([&](const QString &name) { return taken.contains(name); }), "VTbl_4242");
}

using LineTableTest = OffersTest;

// Each editor gets a table name of its own while the other's table exists, and the table lives
// exactly as long as its OfferLines object.
TEST_F(LineTableTest, TwoEditorsHaveTheirOwnTablesDroppedWhenTheyGo)
{
    // Declared outside the block because the names are still needed after both objects are gone.
    QString first, second;
    {
        OfferLines a, b;
        ASSERT_TRUE(a.create());
        ASSERT_TRUE(b.create());
        first = a.name();
        second = b.name();
        EXPECT_NE(first, second);
        EXPECT_TRUE(db::tableExists(db::connection(), "work", first));
        EXPECT_TRUE(db::tableExists(db::connection(), "work", second));
    }
    EXPECT_FALSE(db::tableExists(db::connection(), "work", first));
    EXPECT_FALSE(db::tableExists(db::connection(), "work", second));
}

// Made again, a line table is emptied in place and numbers its rows from 1.
TEST_F(LineTableTest, MadeAgainItIsEmptyAndNumbersFromOne)
{
    // Two rows use up the numbers 1 and 2 first, so the 1 found later proves that the numbering
    // was restarted and not just continued.
    add({"A1", "VİDA", "3", "10", "15"});
    add({"B2", "SOMUN", "1", "2", "0"});
    ASSERT_TRUE(lines.recreate());
    EXPECT_TRUE(db::tableExists(db::connection(), "work", lines.name()));
    EXPECT_EQ(lines.dataset()->count(), 0);
    add({"B2", "SOMUN", "1", "2", "0"});
    EXPECT_EQ(rows("SELECT RID, CINSI FROM work." + lines.name()), "1|SOMUN");
    // The dataset must show the new number too, not only the table behind it.
    EXPECT_EQ(lines.dataset()->value("RID").toInt(), 1);
}

// With tracking on, a post marks the row as new (RSTS 1), fills the default warehouse and
// calculates the amounts, although add() sets none of these.
TEST_F(LineTableTest, PostedRowsAreMarkedAndCalculated)
{
    // Has to come before the line is added, since the warehouse is filled in for rows made
    // afterwards.
    lines.setDefaultWarehouse(3);
    add({"A1", "VİDA", "3", "10", "15"});
    db::Dataset &d = *lines.dataset();
    EXPECT_EQ(d.value("RSTS").toInt(), 1);
    EXPECT_EQ(d.value("DEPO_ID").toInt(), 3);
    EXPECT_EQ(Money::fromVariant(d.value("ISK_TUT")), m("4.5"));
    EXPECT_EQ(Money::fromVariant(d.value("TUTAR")), m("25.5"));
    EXPECT_EQ(Money::fromVariant(d.value("NET_FIY")), m("8.5"));
    // The sums come back in the order in which the columns were asked for.
    EXPECT_EQ(lines.sums({"TUTAR", "ISK_TUT"}), (QList<Money>{m("25.5"), m("4.5")}));
    EXPECT_TRUE(lines.hasPending());
}

using OfferWrites = OffersTest;

// Follows a new offer the whole way: typed lines, the stock check, the save, and the marking of
// the lines as stored. The rows are compared with SELECT *, so a value landing in a neighbouring
// column is noticed.
TEST_F(OfferWrites, NewOfferWritesEveryColumnAndItsLines)
{
    // The save stamps the record with the date and time of this clock, and both are part of the
    // expected row.
    Clock::set(QDateTime(QDate(2026, 12, 13), QTime(9, 30, 5)));
    add({"A1", "VİDA", "3", "10", "15"});
    add({"B2", "SOMUN", "1", "0.25", "12.5"});
    NewOffer offer{.header = header(), .lines = changed()};
    // The typed lines carry only a code and a name. The check writes the card's id into the list
    // it is given, so it has to run on the same list that is saved.
    ASSERT_TRUE(checkStock(offer.lines));
    const auto saved = saveNewOffer(offer);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->rid, 1);
    // Done by the caller, not by saveNewOffer: until this call the line table still takes its rows
    // for unsaved.
    ASSERT_TRUE(lines.markStored(saved->lines));
    // The counter tables hold the last number given out: one offer, two lines.
    EXPECT_EQ(value("SELECT REC_ID FROM ref_MTeklif").toInt(), 1);
    EXPECT_EQ(value("SELECT REC_ID FROM ref_DTeklif").toInt(), 2);

    // The status after the fax number is 1, waiting, and the columns that the header leaves unset,
    // such as the deadline, are stored as null and not as empty text.
    EXPECT_EQ(rows("SELECT * FROM MTeklif"),
              "1|ACME LTD|Ali Veli|Müdür|Cadde 1|555|556|1|2026-12-01|2026-12-31|15|12.5|Depo|null|%5|Olur|2|30 GÜN|"
              "E-1|Açıklama|18|10|null|1|2026-12-13|09:30:05|null|null|null|A|C-1|4|2|Kat 2");
    // A column added to the table shows up here as a plain number, which is easier to read than a
    // shifted row above.
    EXPECT_EQ(value("SELECT COUNT(*) FROM pragma_table_info('MTeklif')").toInt(), 34);
    EXPECT_EQ(rows("SELECT * FROM DTeklif ORDER BY RID"),
              "1|1|7|3|ADET|10|15|4.5|8.5|25.5|1 2|1|8|1|ADET|0.25|12.5|0.0312|0.2188|0.2188|1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM work." + lines.name() + " WHERE RSTS = 0").toInt(), 2);
    // MRID of the line table takes the id that the stored line got in DTeklif. Later updates and
    // deletes find their row by it.
    EXPECT_EQ(rows("SELECT MRID, RSTS, STOK_ID FROM work." + lines.name() + " ORDER BY RID"), "1|0|7 2|0|8");
    // The grid shows what the table holds, without a read of every row.
    db::Dataset &d = *lines.dataset();
    // The stored lines are 1 and 2 and the cards 7 and 8, so both expected values follow from the
    // row number.
    for (int row = 0; row < d.count(); ++row) {
        EXPECT_EQ(d.value(row, "RSTS").toInt(), 0);
        EXPECT_EQ(d.value(row, "MRID").toInt(), row + 1);
        EXPECT_EQ(d.value(row, "STOK_ID").toInt(), 7 + row);
    }
    EXPECT_FALSE(lines.hasPending());
}

TEST_F(OfferWrites, ASecondLineFailingLeavesNothing)
{
    ASSERT_TRUE(exec("CREATE TRIGGER second_line BEFORE INSERT ON DTeklif WHEN NEW.RID > 1 "
                     "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    add({"A1", "VİDA", "3", "10", "15"});
    add({"B2", "SOMUN", "1", "5", "0"});
    ScriptedPrompts prompts;
    // Two notices come: the database error, then the one that names the line which could not be
    // saved.
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_FALSE(saveNewOffer({.header = header(), .lines = changed()}));
    EXPECT_EQ(count("MTeklif"), 0);
    EXPECT_EQ(count("DTeklif"), 0);
    EXPECT_EQ(value("SELECT REC_ID FROM ref_MTeklif").toInt(), 0);
    EXPECT_EQ(value("SELECT REC_ID FROM ref_DTeklif").toInt(), 0);
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_EQ(prompts.asked()[0].kind, prompt::Kind::Error);
    EXPECT_EQ(prompts.asked()[1].text, "SOMUN Kayıt yapılamadı. İşlem iptal edildi !");
    // Both lines keep their mark as new, so the user can save again without typing them anew.
    EXPECT_EQ(value("SELECT COUNT(*) FROM work." + lines.name() + " WHERE RSTS = 1").toInt(), 2);
}

// A code decides alone: the unknown ZZ is refused even though the name VİDA belongs to a card. The
// name is used when the code is empty, and a line with neither is refused.
TEST_F(OfferWrites, StockCheckTakesTheCardOfTheCodeOrName)
{
    struct Case {
        Line line;
        bool passes;
        int id;
    };
    const Case cases[] = {
        {{"A1", "", "1", "1", "0"}, true, 7},
        {{"", "SOMUN", "1", "1", "0"}, true, 8},
        {{"ZZ", "VİDA", "1", "1", "0"}, false, 0},
        {{"", "", "1", "1", "0"}, false, 0},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(lines.clear());
        add(c.line);
        ScriptedPrompts prompts;
        if (!c.passes)
            prompts.answer(prompt::Ok);
        // A list of its own, because checkStock puts the id it found into its argument.
        QList<QVariantMap> checked = changed();
        EXPECT_EQ(checkStock(checked), c.passes) << c.line.code << c.line.name;
        if (c.passes)
            EXPECT_EQ(checked.value(0).value("STOK_ID").toInt(), c.id) << c.line.code << c.line.name;
        else
            EXPECT_EQ(prompts.last().text, "\r\nAktif stok kartı tanımı bulunamadı !");
    }
}

// One save has to update a changed line and insert a new one, while a deleted line goes at once
// and not with the save.
TEST_F(OfferWrites, SavedChangesUpdateInsertAndDeleteLines)
{
    Clock::set(QDateTime(QDate(2026, 12, 13), QTime(9, 0, 0)));
    add({"A1", "VİDA", "3", "10", "15"});
    add({"B2", "SOMUN", "2", "5", "0"});
    Header h = header();
    h.rid = saveNew(h);
    ASSERT_EQ(h.rid, 1);
    // A day later than the insert, so that the change stamps can be told from the insert stamps,
    // which must stay.
    Clock::set(QDateTime(QDate(2026, 12, 14), QTime(8, 0, 0)));
    db::Dataset &d = *lines.dataset();

    // The first line changed, the second deleted at once, a third added.
    ASSERT_TRUE(d.first());
    d.setValue("MIKTAR", 4);
    ASSERT_TRUE(d.post());
    // RSTS 2 marks a stored line that was changed; 1 is a new one and 0 a line equal to its stored
    // row.
    EXPECT_EQ(d.value("RSTS").toInt(), 2);
    ASSERT_TRUE(d.next());
    // The stored row goes first and the grid row second, because currentStoredLine reads the
    // grid's current row and d.remove() would take that away.
    ASSERT_TRUE(deleteLine(Kind::Offer, lines.currentStoredLine(), 1));
    ASSERT_TRUE(d.remove());
    EXPECT_EQ(count("DTeklif"), 1);
    add({"B2", "SOMUN", "1", "2", "0"});

    h.firm = "ACME A.Ş.";
    h.deadline = QDate();
    // The save of changes does not write the account code or the currency: the record below still
    // has C-1 and 2.
    h.accountCode = "DEĞİŞMEZ";
    h.currency = 3;
    ASSERT_TRUE(saveChanged(h));
    EXPECT_EQ(h.updDate.toString(), "2026-12-14");
    // One null column would turn the whole joined text into null, so this also proves that the
    // change stamps are filled.
    EXPECT_EQ(value("SELECT FIRMA || '|' || CARIKODU || '|' || PTID || '|' || UPDT_USER || '|' || UPDT_DATE || '|' || "
                    "UPDT_TIME || '|' || INS_DATE FROM MTeklif")
                  .toString(),
              "ACME A.Ş.|C-1|2|1|2026-12-14|08:00:00|2026-12-13");
    // An invalid QDate is stored as null, while the record date beside it keeps its value.
    EXPECT_TRUE(value("SELECT TARMIN_TARIHI FROM MTeklif").isNull());
    EXPECT_FALSE(value("SELECT KAYIT_TARIHI FROM MTeklif").isNull());
    EXPECT_EQ(rows("SELECT RID, MIKTAR, TUTAR, ISK_TUT FROM DTeklif ORDER BY RID"), "1|4|34|6 3|1|2|0");
    EXPECT_FALSE(lines.hasPending());
}

// Another program deletes the record between the editor's read and its write. The write must
// notice that it finds no row, instead of taking an update of nothing for a success.
TEST_F(OfferWrites, AWriteOfARecordAnotherProgramDeletedIsRefusedAndToldGone)
{
    db::Dataset &d = *lines.dataset();
    const struct {
        const char *what;
        const char *deletion;
        std::function<bool(Header &)> write;
        // The first case deletes the header alone, so the stored line stays. A 2 there would mean
        // that the refused save left its new line behind.
        int linesLeft;  // in DTeklif
    } cases[] = {
        {"changes of an offer deleted", "DELETE FROM MTeklif",
         [&](Header &h) {
             add({"B2", "SOMUN", "1", "2", "0"});
             return saveChanged(h);
         },
         1},
        {"a changed line deleted", "DELETE FROM DTeklif",
         [&](Header &h) {
             d.setValue("MIKTAR", 4);
             return d.post() && saveChanged(h);
         },
         0},
        {"a line deleted", "DELETE FROM DTeklif",
         [&](Header &h) { return deleteLine(Kind::Offer, lines.currentStoredLine(), h.rid); }, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The line table is emptied together with the stored tables, since lines of the last round
        // would otherwise be saved again with the next offer.
        ASSERT_TRUE(exec("DELETE FROM MTeklif") && exec("DELETE FROM DTeklif") && lines.clear());
        add({"A1", "VİDA", "3", "10", "15"});
        Header h = header();
        h.rid = saveNew(h);
        ASSERT_GT(h.rid, 0);
        // The cases work on the current row, both for the edit and for currentStoredLine.
        ASSERT_TRUE(d.first());
        ASSERT_TRUE(asAnotherProgram(QString::fromLatin1(c.deletion)));
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(c.write(h));
        EXPECT_EQ(prompts.last().text, "\r\nKayıt bulunamadı !");
        // The general failure text must not come on top: the user is told the reason, and the next
        // check makes sure it is told once.
        EXPECT_EQ(prompts.texts().filter("gerçekleştirilemedi"), QStringList());
        EXPECT_EQ(prompts.texts().count("\r\nKayıt bulunamadı !"), 1);
        EXPECT_EQ(count("DTeklif"), c.linesLeft);
    }
}

TEST_F(OfferWrites, SaveOfChangesNeedsTheUpdateRight)
{
    Header h = header();
    add({"A1", "VİDA", "3", "10", "15"});
    h.rid = saveNew(h);
    // Taken away after the first save, so the refusal concerns the change alone.
    Rights_ts_teklif.Updx = false;
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(saveChanged(h));
    EXPECT_EQ(prompts.last().text, "\r\nKayıt değiştirme yetkiniz yok !");
}

// The offer gets the order's number in R_ID and the order the offer's, and the offer's status
// becomes 2, which locks it.
TEST_F(OfferWrites, ConversionLinksBothWays)
{
    add({"A1", "VİDA", "3", "10", "15"});
    add({"B2", "SOMUN", "2", "5", "0"});
    Header h = header();
    NewOffer offer{.header = h, .lines = changed()};
    ASSERT_TRUE(checkStock(offer.lines));
    const auto saved = saveNewOffer(offer);
    ASSERT_TRUE(saved);
    ASSERT_TRUE(lines.markStored(saved->lines));
    h.rid = saved->rid;
    // The next order becomes 41 while the offer is 1. With equal numbers a link written the wrong
    // way round would go unnoticed.
    ASSERT_TRUE(exec("UPDATE ref_MSparis SET REC_ID = 40"));
    // The lines were just marked stored, so none is pending. The true asks for all lines, which
    // the order needs.
    const qint32 order = convertToOrder(h, *lines.changedLines(true));
    EXPECT_EQ(order, 41);
    EXPECT_EQ(value("SELECT FDRUMU || '|' || R_ID FROM MTeklif WHERE RID = 1").toString(), "2|41");
    // The order starts as waiting and without a series, although the offer has series A; account
    // and currency are carried over.
    EXPECT_EQ(rows("SELECT RID, FDRUMU, R_ID, FSERI, FIRMA, PTID, CARIKODU, UPDT_USER FROM MSparis"), "41|1|1||ACME LTD|2|C-1|null");
    EXPECT_EQ(rows("SELECT RID, MID, STOK_ID, TUTAR FROM DSparis ORDER BY RID"), "1|41|7|25.5 2|41|8|10");

    ScriptedPrompts prompts;
    // False means that the account card is still missing, and the question then carries an extra
    // note about it. Both are answered No, and a No must return false.
    prompts.answer(prompt::No).answer(prompt::No);
    EXPECT_FALSE(askConversion(true));
    EXPECT_FALSE(askConversion(false));
    EXPECT_EQ(prompts.asked()[0].text,
              "\r\nAktif Teklif Durumu SİPARİŞ moduna getirilecek.\r\nSipariş moduna geçirilen TEKLİF kaydı, "
              "değişikliklere karşı kilitlenmektedir.\r\n\r\nİşleme devam edilsin mi?");
    EXPECT_EQ(prompts.asked()[1].text,
              "\r\nAktif Teklif Durumu SİPARİŞ moduna getirilecek.\r\nSipariş moduna geçirilen TEKLİF kaydı, "
              "değişikliklere karşı kilitlenmektedir.\r\n\r\n* Cari Kartı Tanımsız, tanım formuna geçilecek...\r\n\r\n"
              "İşleme devam edilsin mi?");
}

// The offer's update is made to fail, so order, lines and order number must all be undone with it.
// Otherwise an order would exist that its offer knows nothing about.
TEST_F(OfferWrites, ConversionWhoseOfferUpdateFailsWritesNoOrder)
{
    add({"A1", "VİDA", "3", "10", "15"});
    Header h = header();
    h.rid = saveNew(h);
    ASSERT_TRUE(exec("CREATE TRIGGER locked BEFORE UPDATE ON MTeklif BEGIN SELECT RAISE(ABORT, 'kilitli'); END"));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_EQ(convertToOrder(h, *lines.changedLines(true)), -1);
    EXPECT_EQ(count("MSparis"), 0);
    EXPECT_EQ(count("DSparis"), 0);
    EXPECT_EQ(value("SELECT REC_ID FROM ref_MSparis").toInt(), 0);
    EXPECT_EQ(rows("SELECT FDRUMU, R_ID FROM MTeklif"), "1|null");
    EXPECT_EQ(prompts.last().text, "\r\nİşlem gerçekleştirilemedi !");
}

// Two editors hold the same offer and both convert it: one order; the
// second is refused and told, with nothing of it written. An offer set
// back to waiting by an editor that still showed it waiting keeps its
// order, and an offer deleted meanwhile is not found.
TEST_F(OfferWrites, AnOfferConvertedOrDeletedMeanwhileMakesNoSecondOrder)
{
    // A null meanwhile means that no other program steps in. In the second case the status says
    // waiting again but R_ID still holds 41, so the refusal has to rest on the link and not on the
    // status.
    const struct {
        const char *name;
        const char *meanwhile;  // after the first editor's conversion, by another program
        bool firstConverts;
        const char *told;
        const char *orders;
    } cases[] = {
        {"converted by the other editor", nullptr, true,
         "\r\n1 numaralı teklif siparişe dönüştürülmüş ! Sipariş Numarası : 41\r\n\r\nYeni sipariş oluşturulmadı.",
         "41|1"},
        {"converted, then set back to waiting", "UPDATE MTeklif SET FDRUMU = 1", true,
         "\r\n1 numaralı teklif siparişe dönüştürülmüş ! Sipariş Numarası : 41\r\n\r\nYeni sipariş oluşturulmadı.",
         "41|1"},
        {"deleted", "DELETE FROM MTeklif", false, "\r\nKayıt bulunamadı !", ""},
    };
    // Added once for all rounds. After the first save the line counts as stored, but
    // changedLines(true) still hands it to each conversion.
    add({"A1", "VİDA", "3", "10", "15"});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The counters are set back as well, because the expected texts name offer 1 and order 41
        // in each round.
        for (const char *sql : {"DELETE FROM MTeklif", "DELETE FROM DTeklif", "DELETE FROM MSparis",
                                "DELETE FROM DSparis", "UPDATE ref_MTeklif SET REC_ID = 0",
                                "UPDATE ref_MSparis SET REC_ID = 40"})
            ASSERT_TRUE(exec(sql));
        Header h = header();
        h.rid = saveNew(h);
        ASSERT_GT(h.rid, 0);
        // Both editors read the offer waiting.
        const Header other = h;
        if (c.firstConverts)
            ASSERT_EQ(convertToOrder(other, *lines.changedLines(true)), 41);
        if (c.meanwhile)
            ASSERT_TRUE(asAnotherProgram(QString::fromLatin1(c.meanwhile)));
        // Read after the first conversion, to show that the refused one does not use up an order
        // number.
        const QString counter = rows("SELECT REC_ID FROM ref_MSparis");
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        EXPECT_EQ(convertToOrder(h, *lines.changedLines(true)), -1);
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.told)});
        EXPECT_EQ(rows("SELECT RID, R_ID FROM MSparis"), c.orders);
        EXPECT_EQ(count("DSparis"), c.firstConverts ? 1 : 0);
        EXPECT_EQ(rows("SELECT REC_ID FROM ref_MSparis"), counter);
        // For the deleted offer the query has no row, hence the empty text: the refused conversion
        // must not bring the record back.
        EXPECT_EQ(rows("SELECT R_ID FROM MTeklif"), c.firstConverts ? "41" : "");
    }
}

// Another user converted the offer (or finished the order) after this
// editor read it open: every write of the editor is refused, told once
// naming the record, and nothing of it is written.
TEST_F(OfferWrites, ARecordLockedMeanwhileTakesNoWrite)
{
    // The dataset stays the same object through all rounds; the cases capture it by reference and
    // edit its current row.
    db::Dataset &d = *lines.dataset();
    const QString saved = "Değişiklikler kaydedilmedi.";
    const QString kept = "Kayıt silinmedi.";
    // One row per way of writing to a record. The answers let the write get past its own
    // questions, so that the refusal comes from the lock. For a delete they are Yes to deleting
    // and No to giving up.
    const struct {
        const char *what;
        Kind kind;
        std::function<bool(Header &)> write;
        QList<prompt::Button> answers;  // the questions before the write
        QString notDone;
    } cases[] = {
        {"changes saved", Kind::Offer,
         [&](Header &h) {
             h.firm = "YENİ";
             add({"B2", "SOMUN", "1", "2", "0"});
             return saveChanged(h);
         },
         {}, saved},
        {"a line changed", Kind::Offer,
         [&](Header &h) {
             d.setValue("MIKTAR", 4);
             return d.post() && saveChanged(h);
         },
         {}, saved},
        {"set waiting", Kind::Offer, [](Header &h) { return setStatus(Kind::Offer, h.rid, Waiting); }, {prompt::Yes},
         saved},
        {"set cancelled", Kind::Offer, [](Header &h) { return setStatus(Kind::Offer, h.rid, Cancelled); },
         {prompt::Yes}, saved},
        {"a line deleted", Kind::Offer,
         [&](Header &h) { return deleteLine(Kind::Offer, lines.currentStoredLine(), h.rid); }, {}, saved},
        {"the record deleted", Kind::Offer, [](Header &h) { return deleteRecord(Kind::Offer, h); },
         {prompt::Yes, prompt::No}, kept},
        {"an order's changes saved", Kind::Order,
         [&](Header &h) {
             d.setValue("MIKTAR", 4);
             return d.post() && saveChanged(h, Kind::Order);
         },
         {}, saved},
        {"an order set cancelled", Kind::Order, [](Header &h) { return setStatus(Kind::Order, h.rid, Cancelled); },
         {prompt::Yes}, saved},
        {"an order finished again", Kind::Order, [](Header &h) { return finishOrder(h.rid); }, {prompt::Yes}, saved},
        {"an order's line deleted", Kind::Order,
         [&](Header &h) { return deleteLine(Kind::Order, lines.currentStoredLine(), h.rid); }, {}, saved},
        {"an order deleted", Kind::Order, [](Header &h) { return deleteRecord(Kind::Order, h); },
         {prompt::Yes, prompt::No}, kept},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const KindTables &t = tablesOf(c.kind);
        for (const char *table : {"MTeklif", "DTeklif", "MSparis", "DSparis"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM ") + table));
        // Written by SQL so that offers and orders start from the same waiting record with one
        // line.
        ASSERT_TRUE(exec("INSERT INTO " + t.header + " (RID, FIRMA, FDRUMU) VALUES (1, 'ACME', 1)"));
        ASSERT_TRUE(exec("INSERT INTO " + t.lines + " (RID, MID, STOK_ID, MIKTAR, BIRIM_FIY, TUTAR) "
                         "VALUES (1, 1, 7, 1, 10, 10)"));
        Header h;
        ASSERT_EQ(loadHeader(c.kind, 1, h), Read::Found);
        // Tracking is off while the stored line is loaded, so that it does not count as typed, and
        // on again for the cases that edit it.
        lines.setTracking(false);
        ASSERT_TRUE(lines.load(c.kind, 1));
        lines.setTracking(true);
        ASSERT_TRUE(d.first());
        // Comes after the header and lines were read, so the editor still holds status 1 while the
        // table has 2. A check of the editor's own copy would let the write through.
        ASSERT_TRUE(asAnotherProgram(c.kind == Kind::Offer ? "UPDATE MTeklif SET FDRUMU = 2, R_ID = 41"
                                                           : "UPDATE MSparis SET FDRUMU = 2"));
        // Both tables in full, so that even a change stamp or a recalculated amount written by a
        // refused call is found.
        const QString before = rows("SELECT * FROM " + t.header) + " / " + rows("SELECT * FROM " + t.lines);
        const QString told = c.kind == Kind::Offer
                                 ? "\r\n1 numaralı teklif siparişe dönüştürülmüş ! Sipariş Numarası : 41\r\n\r\n" + c.notDone
                                 : "\r\n1 numaralı sipariş sonuçlanmış !\r\n\r\n" + c.notDone;
        ScriptedPrompts prompts;
        for (prompt::Button b : c.answers)
            prompts.answer(b);
        // The last answer closes the refusal notice, which comes after the questions.
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(c.write(h));
        // Skips the questions and compares the whole rest of the list, so a second notice fails
        // the test as well.
        EXPECT_EQ(prompts.texts().mid(c.answers.size()), QStringList{told});
        EXPECT_EQ(rows("SELECT * FROM " + t.header) + " / " + rows("SELECT * FROM " + t.lines), before);
        // The other program's status and link are still there; the unchanged snapshot alone would
        // not show that the record was locked at all.
        EXPECT_EQ(rows("SELECT FDRUMU, R_ID FROM " + t.header), c.kind == Kind::Offer ? "2|41" : "2|null");
    }
}

// The unsaved-changes question is asked for an edit of the user's only.
TEST(HeaderEdits, WhatTheUserEditsCounts)
{
    // The edit is a plain function pointer, so the lambdas cannot capture anything and work on the
    // header they are given.
    struct Case {
        const char *what;
        void (*edit)(Header &);
        bool differs;
    };
    // Account, currency, status, link and change stamps differ without counting as an edit. Asking
    // about them would offer to save something the user did not type.
    const Case cases[] = {
        {"nothing", [](Header &) {}, false},
        {"the firm", [](Header &h) { h.firm += "x"; }, true},
        {"the description", [](Header &h) { h.description = "yeni"; }, true},
        {"the end date to none", [](Header &h) { h.endDate = QDate(); }, true},
        {"the deadline", [](Header &h) { h.deadline = h.deadline.addDays(1); }, true},
        {"the option days", [](Header &h) { h.optionDays = 30; }, true},
        {"the VAT rate", [](Header &h) { h.vatRate = 8; }, true},
        {"the amount received", [](Header &h) { h.received = Money::fromWhole(11); }, true},
        {"the list", [](Header &h) { h.list = Money::fromWhole(3); }, true},
        {"the freight", [](Header &h) { h.freight = 1; }, true},
        {"the currency", [](Header &h) { h.currency = 3; }, false},
        {"the account", [](Header &h) { h.accountCode = "C-9"; h.accountId = 9; }, false},
        {"the status and link", [](Header &h) { h.status = Closed; h.linked = 4; }, false},
        {"the change stamps", [](Header &h) { h.updUser = 2; h.updDate = "2026-12-14"; }, false},
    };
    // The deadline needs a real date here: addDays on an invalid QDate gives an invalid one again,
    // and the case would compare equal.
    Header shown;
    shown.firm = "ACME LTD";
    shown.endDate = QDate(2026, 12, 31);
    shown.deadline = QDate(2026, 12, 20);
    shown.optionDays = 15;
    shown.vatRate = 18;
    shown.received = Money::fromWhole(10);
    for (const Case &c : cases) {
        // A fresh copy for each case, so that edits do not add up.
        Header edited = shown;
        c.edit(edited);
        EXPECT_EQ(headerDiffers(edited, shown), c.differs) << c.what;
    }
}

using OrderDelete = OffersTest;

// Order 6 has a line and a delivery of its own, which must survive the delete of order 5.
TEST_F(OrderDelete, DeliveriesLinesAndHeaderGo)
{
    ASSERT_TRUE(exec("INSERT INTO MSparis (RID, FIRMA, FDRUMU) VALUES (5, 'X', 1), (6, 'Y', 1)"));
    ASSERT_TRUE(exec("INSERT INTO DSparis (RID, MID) VALUES (1, 5), (2, 5), (3, 6)"));
    ASSERT_TRUE(exec("INSERT INTO DTeslim (S_MRID, DS_MRID, FATURAID) VALUES (5, 1, 0), (6, 3, 0)"));
    Header h;
    h.rid = 5;
    ScriptedPrompts prompts;
    // Yes to the delete, then No to the second question, which asks whether to give it up.
    prompts.answer(prompt::Yes).answer(prompt::No);
    ASSERT_TRUE(deleteRecord(Kind::Order, h));
    EXPECT_EQ(prompts.asked()[0].text,
              "\r\nAktif Sipariş Kaydı geri gelmeyecek şekilde silinecek.\r\n\r\nişleme devam edilsin mi?");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(RID) FROM MSparis").toString(), "6");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(RID) FROM DSparis").toString(), "3");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(S_MRID) FROM DTeslim").toString(), "6");
}

// Each case stops at one notice, without a question. The third case repeats the invoiced order 5
// without the delete right and gets the text about the right, so that check comes before the one
// for invoices.
TEST_F(OrderDelete, Refusals)
{
    ASSERT_TRUE(exec("INSERT INTO MSparis (RID, FIRMA, FDRUMU, R_ID) VALUES (5, 'X', 1, 9), (6, 'Y', 2, NULL)"));
    ASSERT_TRUE(exec("INSERT INTO MTeklif (RID, FIRMA, FDRUMU) VALUES (9, 'X', 1)"));
    ASSERT_TRUE(exec("INSERT INTO DTeslim (S_MRID, DS_MRID, FATURAID) VALUES (5, 1, 12)"));
    struct Case {
        Kind kind;
        qint32 rid;
        int status;
        bool deleteRight;
        const char *text;
    };
    // The status is taken from the header passed in: offer 9 is waiting in the table, but with
    // status 2 it is refused as converted. With status 1 it is refused because order 5 names it in
    // R_ID.
    const Case cases[] = {
        {Kind::Order, 5, 1, true, "\r\nFaturalanmış teslimatı olan Sipariş kayıtları SİLİNEMEZ !"},
        {Kind::Order, 6, 2, true, "\r\nSonuçlanmış Sipariş kayıtları SİLİNEMEZ !"},
        {Kind::Order, 5, 1, false, "\r\nKayıt silme yetkiniz yok !"},
        {Kind::Offer, 9, 1, true, "\r\nSilmeye çalıştığınız TEKLİF KAYDI Sipariş kaydına bağlı.\r\n\r\nSilinemez !"},
        {Kind::Offer, 9, 2, true, "\r\nSiparişe dönüştürülmüş teklif kayıtları SİLİNEMEZ !"},
    };
    for (const Case &c : cases) {
        Rights_ts_siparis.Delx = c.deleteRight;
        Header h;
        h.rid = c.rid;
        h.status = c.status;
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(deleteRecord(c.kind, h)) << c.text;
        EXPECT_EQ(prompts.last().text, c.text);
    }
    EXPECT_EQ(count("MSparis"), 2);
    EXPECT_EQ(count("DTeslim"), 1);
}

// A delivery blocks the delete of its order line even when it has not been invoiced, as FATURAID 0
// shows.
TEST_F(OrderDelete, StoredLineWithADeliveryStays)
{
    ASSERT_TRUE(exec("INSERT INTO MSparis (RID, FIRMA, FDRUMU) VALUES (5, 'X', 1)"));
    ASSERT_TRUE(exec("INSERT INTO DSparis (RID, MID, STOK_ID, MIKTAR) VALUES (1, 5, 7, 2), (2, 5, 8, 1)"));
    ASSERT_TRUE(exec("INSERT INTO DTeslim (S_MRID, DS_MRID, FATURAID) VALUES (5, 1, 0)"));
    lines.setTracking(false);
    ASSERT_TRUE(lines.load(Kind::Order, 5));
    ASSERT_EQ(lines.dataset()->count(), 2);
    // DSparis was given only the card's id, so the load has looked the code up from the card.
    EXPECT_EQ(lines.dataset()->value("STOK_KODU").toString(), "A1");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(deleteLine(Kind::Order, lines.currentStoredLine(), 5));
    EXPECT_EQ(prompts.last().text, "\r\nSilmeye çalıştığınız üründen TESLİMAT yapılmış.\r\n\r\nÜrün silinemez !");
    EXPECT_EQ(count("DSparis"), 2);
    // deleteLine leaves the grid alone; its caller removes the row, and only after a success.
    EXPECT_EQ(lines.dataset()->count(), 2);
}

// The description must stay as it is: the change of status writes its own column and not a whole
// header that might be out of date.
TEST_F(OfferWrites, StatusCancelledIsOneStatementWithItsTexts)
{
    ASSERT_TRUE(exec("INSERT INTO MTeklif (RID, FIRMA, FDRUMU, ACIKLAMA) VALUES (3, 'X', 1, 'kalır')"));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Yes).answer(prompt::Ok);
    ASSERT_TRUE(setStatus(Kind::Offer, 3, Cancelled));
    EXPECT_EQ(prompts.texts(), QStringList({"\r\nAktif Teklif Durumu İPTAL moduna getirilecek.\r\n\r\nİşleme devam edilsin mi?",
                                            "\r\nTeklif durumu değiştirildi."}));
    EXPECT_EQ(value("SELECT FDRUMU || ACIKLAMA FROM MTeklif").toString(), "3kalır");
}

// Enter on an offer's or an order's question keeps the record as it is.
TEST_F(OfferWrites, EnterOnAQuestionKeepsTheRecordAsItIs)
{
    ASSERT_TRUE(exec("INSERT INTO MTeklif (RID, FIRMA, FDRUMU) VALUES (3, 'X', 1)"));
    ASSERT_TRUE(exec("INSERT INTO MSparis (RID, FIRMA, FDRUMU) VALUES (5, 'X', 1)"));
    Header offer;
    ASSERT_EQ(loadHeader(Kind::Offer, 3, offer), Read::Found);
    // Each question must offer No as its default, so that Enter pressed by habit changes nothing.
    // The quantity of 5 against a rest of 3 is there because confirmQuantity asks only past the
    // rest.
    const struct {
        const char *name;
        std::function<bool()> ask;
    } cases[] = {
        {"cancelled", [] { return setStatus(Kind::Offer, 3, Cancelled); }},
        {"finished", [] { return finishOrder(5); }},
        {"made an order", [] { return askConversion(true); }},
        {"deleted", [&offer] { return deleteRecord(Kind::Offer, offer); }},
        {"delivered past the rest", [] { return confirmQuantity(Money::fromDouble(5), Money::fromDouble(3)); }},
        {"every rest delivered", [] { return confirmDeliverAll(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        prompts.enter();
        EXPECT_FALSE(c.ask());
        // Exactly one question: after the No, nothing further may be asked or reported.
        ASSERT_EQ(prompts.asked().size(), 1u);
        EXPECT_EQ(prompts.last().defaultButton, prompt::No);
    }
    // The delete's second question asks whether to give up: Enter does.
    ScriptedPrompts prompts;
    prompts.answer(prompt::Yes).enter();
    EXPECT_FALSE(deleteRecord(Kind::Offer, offer));
    EXPECT_EQ(prompts.last().text, "\r\nSilme işlemi iptal edilecek?");
    EXPECT_EQ(prompts.last().defaultButton, prompt::Yes);
    EXPECT_EQ(rows("SELECT RID, FDRUMU FROM MTeklif"), "3|1");
    EXPECT_EQ(rows("SELECT RID, FDRUMU FROM MSparis"), "5|1");
}

// A null date becomes an invalid QDate and not some default day, so that saving the record again
// does not invent one.
TEST_F(OfferWrites, NullDatesLoadAsNull)
{
    ASSERT_TRUE(exec("INSERT INTO MSparis (RID, FIRMA, FDRUMU, KAYIT_TARIHI, R_ID) VALUES (2, 'X', 1, NULL, 7)"));
    Header h;
    ASSERT_EQ(loadHeader(Kind::Order, 2, h), Read::Found);
    EXPECT_FALSE(h.recordDate.isValid());
    EXPECT_FALSE(h.endDate.isValid());
    EXPECT_FALSE(h.deadline.isValid());
    EXPECT_EQ(h.linked, 7);
    // An id without a row gives Missing, which callers can tell from Found without looking into
    // the header.
    EXPECT_EQ(loadHeader(Kind::Order, 3, h), Read::Missing);
}

using DefinedLists = OffersTest;

// Values are typed with a decimal comma, so 12.5 with a point is refused. They are compared as
// numbers: 12,50 is already there as 12.5.
TEST_F(DefinedLists, TypedValues)
{
    ASSERT_TRUE(exec("INSERT INTO Liste (RID, LST) VALUES (1, 12.5), (2, 3)"));
    struct Case {
        const char *typed;
        // The row being edited, which may keep its own value; -1 for a new one. So 12,5 is
        // accepted for row 1 but refused for row 2, because row 1 has it.
        qint64 ownId;
        const char *refusal;
    };
    const Case cases[] = {
        {"  ", -1, "\r\nRenk adı boş geçilemez."},
        {"-99", -1, "\r\nListe geçerli bir değer içermiyor."},
        {"on iki", -1, "\r\nListe geçerli bir değer içermiyor."},
        {"12.5", -1, "\r\nListe geçerli bir değer içermiyor."},
        {"12,50", -1, "\r\nListe adı tanımlı. Girdiğiniz Liste Adını değiştiriniz."},
        {"12,5", 2, "\r\nListe adı tanımlı. Girdiğiniz Liste Adını değiştiriniz."},
        {"12,5", 1, ""},
        {"7,25", -1, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(listRefusal(c.typed, c.ownId), c.refusal) << c.typed;
    // The choices start with a 0 that is not in the table, and are written the way they are typed,
    // with a comma and no trailing zeros.
    EXPECT_EQ(listChoices(), QStringList({"0", "12,5", "3"}));
}

// Id -1 adds a row. The same value is refused as a second new row but accepted for the row that
// holds it, and the count shows that this changed the row instead of adding one.
TEST_F(DefinedLists, SavedThroughTheListDataset)
{
    registerOffers();
    TDATALAR module;
    db::Dataset *list = module.ds("TLIST");
    ASSERT_TRUE(list->open());
    ASSERT_TRUE(saveListValue(*list, "12,5", -1));
    EXPECT_EQ(value("SELECT LST FROM Liste").toDouble(), 12.5);
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(saveListValue(*list, "12,5", -1));
    // The dataset still stands on the saved row after the refusal, so its RID is the id to pass.
    ASSERT_TRUE(saveListValue(*list, "12,5", list->value("RID").toLongLong()));
    EXPECT_EQ(count("Liste"), 1);
}

// Needs no company: the approver is written and read back without the database, Turkish letters
// included.
TEST(Approver, KeptInTheSettingsFile)
{
    ProgramFolder folder;
    writeApprover({"Ayşe Kaya", "Satış Müdürü"});
    const Approver a = readApprover();
    EXPECT_EQ(a.name, "Ayşe Kaya");
    EXPECT_EQ(a.title, "Satış Müdürü");
}

using CompanyFooter = OffersTest;

// The footer is empty without a company row and also with two, as it could not tell which one to
// print.
TEST_F(CompanyFooter, OnlyWithExactlyOneRow)
{
    EXPECT_TRUE(companyFooter().isEmpty());
    ASSERT_TRUE(exec("INSERT INTO firmablg (FIRMA_ADI, FIRMAADRESI, FIRMAADRESI2, FIRMA_TEL1, FIRMA_TEL2, FIRMA_TEL3, FAX1,"
                     " FAX2, EPOSTA, WEBSITE) VALUES ('NORVAN', 'Yol 1', 'Ankara', '1', '2', '3', '4', '5', 'e@x', 'w')"));
    // The two address parts share a line, and the phone and fax numbers another.
    EXPECT_EQ(companyFooter(), QStringList({"NORVAN", "Yol 1 Ankara", "Telefon : 1   2   3   Faks: 4   5",
                                            "E-Posta: e@x    Web: w"}));
    ASSERT_TRUE(exec("INSERT INTO firmablg (FIRMA_ADI) VALUES ('İKİNCİ')"));
    EXPECT_TRUE(companyFooter().isEmpty());
}
