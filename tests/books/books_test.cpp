// The shared books' one writer: every row kind read back as written (texts
// cleaned, '' never NULL, the defaults), nothing written outside a unit,
// nothing left by a unit that failed, and the upgrade step that turns the
// NULL texts of older versions into ''.
#include "books/books.h"
#include "core/schema.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QSqlQuery>

#include <functional>

namespace {

// One fixed day for the rows, so that the expected texts can spell it out as 2026-03-09 and the
// next day as 2026-03-10.
const QDate kDay(2026, 3, 9);
// Marks the cleaning keeps as typed, the blanks around them it trims.
const QString kTyped = QStringLiteral("  'Şube'; *2* \"!^ ");
// Longer than every text column of the term records; cut by characters.
const QString kLong = QStringLiteral("Çİ").repeated(35);
// Shared by both instalment kinds. The order is that of the values in their expected texts, so a
// column added here must be added there too.
const QString kInstalmentColumns = QStringLiteral(
    "TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, ACIKLAMA, PTID, HAREKET_CINSI, HAREKET_TURU, CRID");

// Reads the tables straight through SQL, past the writers under test, so a writer's mistake cannot
// hide behind a matching reader.
class Books : public CompanyTest {
protected:
    // Every column of the row, NULLs shown as NULL.
    QString row(const QString &table, const QString &columns, const QString &where = QStringLiteral("1 = 1")) const
    {
        // SQLite's quote() keeps apart what a plain read would blur: NULL gives NULL, an empty
        // text gives '', a real zero gives 0.0 and an integer zero gives 0. Apostrophes inside a
        // text come out doubled.
        QStringList quoted;
        // The list is cut at each comma followed by a space, so an expression used as a column,
        // such as the audit count, must not contain that pair itself.
        for (const QString &c : columns.split(QStringLiteral(", ")))
            quoted << QStringLiteral("quote(%1)").arg(c);
        // Joining with || gives NULL as soon as one part is NULL; the quoting above prevents that,
        // as it turns NULL into a word.
        return value(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                         .arg(quoted.join(QStringLiteral(" || '|' || ")), table, where))
            .toString();
    }
    int count(const QString &table) const
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    // The counter holds the last id given out, so the next is one more: at 0 the first row gets 1.
    int counter(const QString &table) const
    {
        return value(QStringLiteral("SELECT REC_ID FROM ref_") + table).toInt();
    }
};

// One writer call with the row it should leave. The same entry serves two tests: inside a unit
// write() must succeed and the row must read as expected, outside one it must return false and
// leave the table empty.
struct RowKind {
    const char *name;
    std::function<bool()> write;  // inside an open unit
    QString table;
    QString columns;
    QString expected;
};

// Builds the entries anew for each test. The lambdas hold copies of the rows below, because these
// locals are gone by the time write() is called.
QList<RowKind> rowKinds()
{
    books::CashRow cash{.date = kDay, .type = kTyped, .description = kTyped};
    // Index 2 is the USD column, so this lands in GIDER_USD; the four decimals show that nothing
    // is rounded to cents.
    cash.expense[2] = Money::fromDouble(12.3456);
    // A row that brings its own SN must keep it and take none from the counter. Its texts are
    // checked under Texts::AsStored, where the writer passes them on untouched.
    books::CashRow restored{.sn = 40, .date = kDay, .type = QStringLiteral("KİRA"),
                            .description = QStringLiteral("ocak; 50*2")};
    // Only the deposit side is set, so CIKIS and CTIP must be NULL rather than 0.
    books::BankRow deposit{.date = kDay, .slipNo = kTyped, .bank = QStringLiteral("HALK / ULUS"),
                           .in = books::BankSide{Money::fromDouble(1000.25), 2}, .module = QStringLiteral("KA"),
                           .moduleId = 7};
    // The mirror case: only the withdrawal side is set, and with no module given, MODUL and
    // MODUL_ID are NULL while the slip number is ''.
    books::BankRow typedHere{.date = kDay, .bank = QStringLiteral("ZİRAAT"),
                             .out = books::BankSide{Money::fromDouble(300), 3}};
    // Fields left out here check the defaults: no due date gives NULL, the unset links FATURA_ID,
    // TAKS_OD_ID, VDL_ID and BANKA_ID give -1, and the unset texts give ''.
    books::Movement movement{.accountId = 5, .date = kDay, .kind = 3, .side = 2, .description = kTyped,
                             .amount = Money::fromDouble(99.99), .currency = 1, .cashId = 40};
    // The card number reads back as 3.0 since the column stores it as a real.
    books::Payment payment{.cardSn = 3, .date = kDay, .amount = Money::fromDouble(250), .type = kTyped};
    // Covers one income and one expense column; amounts that were not set must read 0.0, not NULL.
    const QString cashColumns = QStringLiteral("SN, TARIH, TUR, GELIR_TL, GIDER_USD, ACIKLAMA, SIRA_NO, CRHID");
    const QString bankColumns =
        QStringLiteral("REC_ID, ISL_NO, FIS_NO, BANKA, GIRIS, GTIP, CIKIS, CTIP, ACIKLAMA, MODUL, MODUL_ID");
    return {
        {"typed cash row: cleaned, '' for the empty document number, CRHID 0, id from the counter",
         [cash] { return books::insertCashRow(cash) == 1; }, QStringLiteral("Kasam"), cashColumns,
         QStringLiteral("1|'2026-03-09'|'''Şube''; *2* \"!^'|0.0|12.3456|'''Şube''; *2* \"!^'|''|0")},
        {"cash row back from the bin: its own SN, texts as stored",
         [restored] { return books::insertCashRow(restored, QStringLiteral("Kasam"), books::Texts::AsStored) == 40; },
         QStringLiteral("Kasam"), cashColumns,
         QStringLiteral("40|'2026-03-09'|'KİRA'|0.0|0.0|'ocak; 50*2'|''|0")},
        {"bank deposit: the withdrawal side NULL, the module kept",
         [deposit] { return books::insertBankRow(deposit) == 1; }, QStringLiteral("banka"), bankColumns,
         QStringLiteral("1|''|'''Şube''; *2* \"!^'|'HALK / ULUS'|1000.25|2.0|NULL|NULL|''|'KA'|7")},
        {"bank row of no module: the deposit side, MODUL and MODUL_ID NULL",
         [typedHere] { return books::insertBankRow(typedHere) == 1; }, QStringLiteral("banka"), bankColumns,
         QStringLiteral("1|''|''|'ZİRAAT'|NULL|NULL|300.0|3.0|''|NULL|NULL")},
        {"account movement: every text '' or cleaned, the defaults, its audit row",
         [movement] { return books::insertMovement(movement, books::Audit::Logged) == 1; },
         QStringLiteral("cari_hareketleri"),
         QStringLiteral("ID, MRID, EVRAK_NO, VADE_TARIHI, CEK_DURUMU, HAREKET_CINSI, HAREKET_TURU, ACIKLAMA, "
                        "HESAP_SAHIBI, MIKTAR, TUTAR, NOTLAR, CAHAID, KASA_ID, PTID, FATURA_ID, TAKS_OD_ID, "
                        "VDL_ID, BANKA_ID, (SELECT COUNT(*) FROM cari_hareketleri_hareket WHERE CHID = ID)"),
         QStringLiteral("1|5|''|NULL|''|3|2|'''Şube''; *2* \"!^'|''|0.0|99.99|''|0|40|1|-1|-1|-1|-1|1")},
        {"account movement posted for another record: no audit row",
         [movement] {
             // The captured movement is const inside the lambda, so a copy takes the id.
             books::Movement own = movement;
             own.id = 7;
             // An id given by the caller is kept and returned, and Audit::None must leave the
             // count of audit rows at 0.
             return books::insertMovement(own, books::Audit::None) == 7;
         },
         QStringLiteral("cari_hareketleri"),
         QStringLiteral("ID, (SELECT COUNT(*) FROM cari_hareketleri_hareket WHERE CHID = ID)"), QStringLiteral("7|0")},
        {"personnel payment: '' for the description",
         [payment] { return books::insertPayment(payment); }, QStringLiteral("personel_alt"),
         QStringLiteral("ALT_NO, ODEME_TARIHI, ODENEN, ODEME_TURU, ACIKLAMA, DURUM"),
         QStringLiteral("3.0|'2026-03-09'|250.0|'''Şube''; *2* \"!^'|''|1")},
        {"stock movement: texts cleaned or '', the stock module's defaults, id from the counter",
         [] {
             // The figures agree with each other: 2.5 out at 10 is 25, 18 percent VAT on it is
             // 4.5, and the total is 29.5. Fields left out show the defaults, such as 'STOK' for
             // MODUL and -1 for MODUL_ID.
             books::StockMovement sm{.cardId = 4, .date = kDay, .counterparty = kTyped, .out = Money::fromDouble(2.5),
                                     .price = Money::fromDouble(10), .total = Money::fromDouble(29.5),
                                     .vatRate = Money::fromDouble(18), .vat = Money::fromDouble(4.5), .currency = 3,
                                     .warehouse = 2};
             return books::insertStockMovement(sm) == 1;
         },
         QStringLiteral("stokhareketi"),
         QStringLiteral("REFID, STOK_REFID, TARIHI, ISLEMYAPILAN, ACIKLAMA1, EVRAKNO, GIREN, CIKAN, BIRIMI, FIYAT, "
                        "TUTAR, KDV, OZELNO, KDV_TUT, MODUL, MODUL_ID, PTID, DEPO_ID, BIRIMI2, GIREN2, CIKAN2"),
         QStringLiteral("1|4|'2026-03-09'|'''Şube''; *2* \"!^'|''|''|0.0|2.5|''|10.0|29.5|18.0|''|4.5|'STOK'|-1|3|2|''|0.0|0.0")},
        {"type of either side: '' for its kind",
         [] { return books::insertType(kTyped, QString(), QStringLiteral("Turler")); }, QStringLiteral("Turler"),
         QStringLiteral("TUR_ADI, CINSI"), QStringLiteral("'''Şube''; *2* \"!^'|''")},
        {"instalment: no day NULL, texts cleaned and cut to their columns, ref from the counter",
         [] {
             // No due day is given, so TAKSIT_TARIH is NULL. The document number is 70 characters
             // long and must come back as its first 20; these letters take two bytes each in
             // UTF-8, so a cut by bytes would keep fewer.
             return books::insertInstalment({.recordId = 8, .amount = Money::fromDouble(250.5),
                                             .documentNo = kLong, .description = kTyped, .currency = 2, .kind = 17,
                                             .side = 2, .accountId = 5},
                                            QStringLiteral("InsertSQL"))
                    == 1;
         },
         QStringLiteral("cari_taksitler"), kInstalmentColumns,
         QStringLiteral("1|8|NULL|250.5|'%1'|'''Şube''; *2* \"!^'|2|17|2|5").arg(kLong.left(20))},
        {"instalment back from a payment: its own ref, texts as stored",
         [] {
             // The given ref 9 is kept. Currency, kind, side and account are left out and must
             // read 1, 0, 1 and 0.
             return books::insertInstalment({.ref = 9, .recordId = 8, .due = kDay, .amount = Money::fromDouble(0.5),
                                             .documentNo = QStringLiteral("A*1"),
                                             .description = QStringLiteral("ocak; 50*2")},
                                            QStringLiteral("InsertSQL"), books::Texts::AsStored)
                    == 9;
         },
         QStringLiteral("cari_taksitler"), kInstalmentColumns,
         QStringLiteral("9|8|'2026-03-09'|0.5|'A*1'|'ocak; 50*2'|1|0|1|0")},
        {"term payment: texts cleaned, cut or '', ref from the counter",
         [] {
             // Due day and payment day differ by one, so swapping the two columns would show. The
             // description is cut to 50 characters here, and the down payment flag is stored as 1.
             return books::insertTermPayment({.recordId = 8, .due = kDay, .paidOn = kDay.addDays(1),
                                              .paidAt = QStringLiteral("14:25"), .amount = Money::fromDouble(100.25),
                                              .documentNo = kTyped, .description = kLong, .currency = 3, .kind = 18,
                                              .side = 2, .paymentKind = 14, .downPayment = true, .movementId = 301},
                                             QStringLiteral("InsertSQL"))
                    == 1;
         },
         QStringLiteral("cari_taksit_odemeler"),
         QStringLiteral("ODEMEREF, CHID, TAKSIT_TARIH, ODEME_TARIHI, ODEME_SAATI, TAKSIT_TUTAR, EVRAKNO, ACIKLAMA, "
                        "ACIKLAMA2, PTID, HAREKET_CINSI, HAREKET_TURU, ODEME_SEKLI, PESIN_ODENEN, CHAR_ID, EK_BILGI"),
         QStringLiteral("1|8|'2026-03-09'|'2026-03-10'|'14:25'|100.25|'''Şube''; *2* \"!^'|'%1'|''|3|18|2|14|1|301|''")
             .arg(kLong.left(50))},
        {"term header: texts cleaned, cut or '', empty days NULL",
         [] {
             // The header's key is CHID, set by the caller and returned by the writer. The days
             // that are not set, IRSALIYE_TARIHI and VADE_TARIHI, become NULL, while unset texts
             // such as KEFIL_TEL become ''. ACIKLAMA1 is cut to 60 characters.
             TFaturaUstBlg h;
             h.CHID = 11;
             h.CID = 5;
             h.FATURA_NO = kTyped;
             h.FATURA_TARIHI = kDay;
             h.GENEL_TOPLAM = Money::fromDouble(500.5);
             h.A_S = 2;
             h.ACIKLAMA1 = kLong;
             h.KYTR = kDay;
             return books::insertTermHeader(h, QStringLiteral("InsertSQL")) == 11;
         },
         QStringLiteral("cari_hareketleri_araci"),
         QStringLiteral("CHID, CID, FATURA_NO, FATURA_TARIHI, FATURA_SAATI, IRSALIYE_TARIHI, GENEL_TOPLAM, A_S, "
                        "ACIKLAMA1, KEFIL_TEL, VADE_TARIHI, KYTR, FTR"),
         QStringLiteral("11|5|'''Şube''; *2* \"!^'|'2026-03-09'|''|NULL|500.5|2|'%1'|''|NULL|'2026-03-09'|0").arg(kLong.left(60))},
    };
}

TEST_F(Books, EachRowKindReadsBackCleanedWithItsDefaults)
{
    for (const RowKind &kind : rowKinds()) {
        SCOPED_TRACE(kind.name);
        // Several kinds share a table and row() reads without a condition, so the table must hold
        // nothing but the row about to be written.
        exec(QStringLiteral("DELETE FROM ") + kind.table);
        {
            // The block ends the unit before the row is read back, so the check sees what was
            // committed.
            db::Transaction t;
            ASSERT_TRUE(t.isActive());
            ASSERT_TRUE(kind.write());
            ASSERT_TRUE(t.commit());
        }
        // Compared as std::string so that a failure prints both texts in readable form.
        EXPECT_EQ(row(kind.table, kind.columns).toStdString(), kind.expected.toStdString());
        // The counters outlive the deleted rows. Both bank kinds expect id 1, and without the
        // reset the second would get 2.
        exec(QStringLiteral("UPDATE ref_Kasam SET REC_ID = 0"));
        exec(QStringLiteral("UPDATE ref_banka SET REC_ID = 0"));
    }
}

TEST_F(Books, NothingIsWrittenOutsideAUnit)
{
    // The same calls as in the test above, this time with no transaction open: each must refuse by
    // itself rather than write on its own.
    for (const RowKind &kind : rowKinds()) {
        SCOPED_TRACE(kind.name);
        EXPECT_FALSE(kind.write());
        EXPECT_EQ(count(kind.table), 0);
    }
    // No id was taken either.
    EXPECT_EQ(counter(QStringLiteral("Kasam")), 0);
    EXPECT_EQ(counter(QStringLiteral("banka")), 0);
    EXPECT_EQ(counter(QStringLiteral("cari_hareketleri")), 0);
    EXPECT_EQ(counter(QStringLiteral("stokhareketi")), 0);

    // Written by plain SQL, past the books, so that the three calls below have a row they could
    // change; their refusal then comes from the unit that is not open, not from an empty table.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, CRHID) VALUES (1, '2026-03-09', 'KİRA', 0)")));
    EXPECT_FALSE(books::deleteCashRow(1, db::Expect::One, QStringLiteral("TKASA")));
    EXPECT_FALSE(books::renameCashType(QStringLiteral("KİRA"), QStringLiteral("AİDAT"), QStringLiteral("Turler")));
    EXPECT_FALSE(books::moveCashDay(kDay, kDay.addDays(1), QStringLiteral("TKASA")));
    // The row must still be there with its old type and its old day, one check for all three
    // calls.
    EXPECT_EQ(row(QStringLiteral("Kasam"), QStringLiteral("SN, TARIH, TUR")), "1|'2026-03-09'|'KİRA'");
}

TEST_F(Books, AFailingWriteLeavesNothingOfItsUnit)
{
    // Takes id 2 without moving the counter. The first movement below gets 1, and the second is
    // given 2 and collides with this row.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO cari_hareketleri (ID, MRID) VALUES (2, 9)")));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    {
        // This unit is never committed, so leaving the block rolls back all that was written in
        // it.
        db::Transaction t;
        ASSERT_TRUE(t.isActive());
        const qint64 sn = books::insertCashRow({.date = kDay, .type = QStringLiteral("KİRA")});
        ASSERT_EQ(sn, 1);
        // The bank row and the movements carry the cash row's SN, as linked rows of one posting
        // do, so a partial rollback would leave a dangling link.
        ASSERT_EQ(books::insertBankRow({.date = kDay, .bank = QStringLiteral("HALK"), .module = QStringLiteral("KA"),
                                        .moduleId = sn}),
                  1);
        ASSERT_EQ(books::insertMovement({.accountId = 9, .date = kDay, .cashId = sn}, books::Audit::Logged), 1);
        // The next id is taken by a row already there.
        EXPECT_EQ(books::insertMovement({.accountId = 9, .date = kDay, .cashId = sn}, books::Audit::Logged), -1);
    }
    // The caption names the writer that failed, so the message came from the second movement.
    EXPECT_EQ(prompts.last().caption, QStringLiteral("c_carihareket"));
    EXPECT_EQ(count(QStringLiteral("Kasam")), 0);
    EXPECT_EQ(count(QStringLiteral("banka")), 0);
    // The one row left is the one put in at the start, before the unit was opened.
    EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), 1);
    EXPECT_EQ(count(QStringLiteral("cari_hareketleri_hareket")), 0);
    // The counters are rolled back with the rows, so the ids of a failed unit are given out again.
    EXPECT_EQ(counter(QStringLiteral("Kasam")), 0);
    EXPECT_EQ(counter(QStringLiteral("cari_hareketleri")), 0);
}

// An amount whose sum left the range reaches a writer: refused, naming its
// column, and its unit leaves nothing (never a NULL or a wrapped figure).
TEST_F(Books, AnAmountPastTheRangeIsRefusedByEveryWriter)
{
    // Reached by adding to the largest amount, the way a sum in the program would leave the range;
    // the addition itself raises no error, so the check has to happen in the writer.
    const Money past = Money::fromRaw(Money::MaxRaw) + Money::fromWhole(1);
    books::CashRow cash{.date = kDay, .type = QStringLiteral("KİRA")};
    // Index 0 is the TL column, which is why the message has to name GELIR_TL.
    cash.income[0] = past;
    struct Case { const char *column; std::function<bool()> write; QString table; };
    const Case cases[] = {
        {"GELIR_TL", [&] { return books::insertCashRow(cash) > 0; }, QStringLiteral("Kasam")},
        {"GIRIS",
         [&] {
             return books::insertBankRow({.date = kDay, .bank = QStringLiteral("HALK"), .in = books::BankSide{past, 1}})
                    > 0;
         },
         QStringLiteral("banka")},
        {"TUTAR",
         [&] {
             return books::insertMovement({.accountId = 9, .date = kDay, .amount = past}, books::Audit::Logged) > 0;
         },
         QStringLiteral("cari_hareketleri")},
        {"ODENEN", [&] { return books::insertPayment({.cardSn = 3, .date = kDay, .amount = past}); },
         QStringLiteral("personel_alt")},
        {"TUTAR", [&] { return books::insertStockMovement({.cardId = 4, .date = kDay, .total = past}) > 0; },
         QStringLiteral("stokhareketi")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        // A fresh set of prompts for each case, so the count below covers this case alone.
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        {
            db::Transaction t;
            ASSERT_TRUE(t.isActive());
            // A valid row goes first in the same unit. The refused write must take it away too,
            // which the Kasam count at the end proves.
            ASSERT_GT(books::insertCashRow({.date = kDay, .type = QStringLiteral("KİRA")}), 0);
            EXPECT_FALSE(c.write());
        }
        // Exactly one message: the refusal is reported once, not again by each layer above it.
        ASSERT_EQ(prompts.asked().size(), 1u);
        EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("Tutar çok büyük: ") + QLatin1String(c.column)))
            << prompts.last().text.toStdString();
        EXPECT_EQ(count(c.table), 0);
        EXPECT_EQ(count(QStringLiteral("Kasam")), 0);
    }
}

// At the edge of the range: what a box or a sheet takes is stored and read
// back exactly as typed (a double past 2^39 would round neighbouring
// ten-thousandths together), and what lies past it is taken nowhere: not
// typed, and a bare double past it refused by the writer.
TEST_F(Books, AmountsAtTheEdgeOfTheRangeAreStoredAsTyped)
{
    // The range ends just below 500 billion. There the step between neighbouring doubles is 2^-14,
    // about 0.00006, so 499999999999.9998 and 499999999999.9999 stay apart. From 2^39, which is
    // 549755813888, the step is 2^-13, about 0.00012, wider than one ten-thousandth.
    const struct {
        const char *typed;
        bool taken;
    } cases[] = {
        {"499999999999.9999", true},   {"-499999999999.9999", true}, {"499999999999.9998", true},
        {"274877906943.9999", true},   {"0.0001", true},             {"500000000000", false},
        {"-500000000000", false},      {"499999999999.99995", false}, {"549755813888", false},
        {"99999999999999.99", false},  // once stored as ...,96
    };
    // Counts the amounts that were taken, five by the end, and gives each its own day; the last
    // check compares it with the rows in the table.
    int day = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<Money> typed = Money::parse(QString::fromLatin1(c.typed));
        ASSERT_EQ(typed.has_value(), c.taken);
        if (!typed)
            continue;
        // With a day to itself the row's amount is also the day's net sum, so the total can be
        // compared with it directly.
        books::CashRow cash{.date = kDay.addDays(++day), .type = QStringLiteral("KİRA")};
        cash.income[0] = *typed;
        qint64 sn = 0;
        {
            db::Transaction t;
            // The result is kept in sn, declared outside the block, because the reads below come
            // after the commit.
            sn = books::insertCashRow(cash);
            ASSERT_GT(sn, 0);
            ASSERT_TRUE(t.commit());
        }
        // The first of three readings: the column's value turned back into Money. It must equal
        // the typed amount exactly, with no tolerance.
        EXPECT_EQ(Money::fromVariant(value("SELECT GELIR_TL FROM Kasam WHERE SN = ?", {sn})), *typed);
        // The same amount as SQL itself works it out in whole ten-thousandths: 0.0001 gives 1.
        EXPECT_EQ(value("SELECT " + db::exactAmount("GELIR_TL") + " FROM Kasam WHERE SN = ?", {sn}).toLongLong(),
                  typed->raw());
        // The day's total is kept as an integer in the same unit, so it is compared with raw() and
        // not with a decimal figure.
        EXPECT_EQ(value("SELECT NET_TL FROM cash_day_totals WHERE DAY = ?", {cash.date}).toLongLong(), typed->raw());
    }
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // Goes below the books to the general row writer with a plain double, which never passed
    // through Money::parse(); the range check has to hold there as well.
    EXPECT_FALSE(db::insertRow(QStringLiteral("Kasam"), {QStringLiteral("SN"), 900},
                               {{QStringLiteral("GELIR_TL"), 500000000000.0}}, QStringLiteral("test")));
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("Tutar çok büyük: GELIR_TL")));
    // The refused row 900 is not among them.
    EXPECT_EQ(count(QStringLiteral("Kasam")), day);
}

// A day's kept sum never leaves the range: a write that would take it past
// (a row inserted, moved to the day by any writer, or an expense taken off
// it) is refused in the program's words, naming the day, the currency and
// the amount, its unit leaves nothing, and the sums stay whole
// ten-thousandths.
TEST_F(Books, ADaySumPastTheRangeIsRefusedAndNothingWritten)
{
    // One such amount fits under the limit of 500 billion and two do not, so each case needs only
    // one step to go past it.
    const Money big = Money::fromWhole(400'000'000'000LL);
    // Builds a row with TL amounts only. The movement id lets the cases that go by movement, 7 and
    // 8, find their cash rows.
    const auto cashRow = [](const QDate &day, Money income, Money expense, qint64 movement = 0) {
        books::CashRow row{.date = day, .type = QStringLiteral("KİRA"), .movementId = movement};
        row.income[0] = income;
        row.expense[0] = expense;
        return row;
    };
    // Succeeds only if the unit opened, the write worked and the commit went through. When write()
    // returns false the commit is skipped, and leaving the lambda undoes the unit.
    const auto inUnit = [](const std::function<bool()> &write) {
        db::Transaction t;
        return t.isActive() && write() && t.commit();
    };
    const QDate next = kDay.addDays(1);
    // The order of the first three rows matters, since the day's sum is checked after each write:
    // 400, then 0, then 400 billion again. With both incomes first, the second would take the day
    // to 800 and be refused.
    ASSERT_TRUE(inUnit([&] { return books::insertCashRow(cashRow(kDay, big, {})) == 1; }));
    ASSERT_TRUE(inUnit([&] { return books::insertCashRow(cashRow(kDay, {}, big, 8)) == 2; }));
    ASSERT_TRUE(inUnit([&] { return books::insertCashRow(cashRow(kDay, big, {})) == 3; }));
    // The next day has its own sum, so this income fits there; the cases below try to bring it
    // onto the first day.
    ASSERT_TRUE(inUnit([&] { return books::insertCashRow(cashRow(next, big, {}, 7)) == 4; }));
    books::CashRow usd{.date = kDay, .type = QStringLiteral("KİRA")};
    // A separate currency with its own sum, near the bottom of the range at -400 billion and
    // untouched by the TL rows.
    usd.expense[2] = big;
    ASSERT_TRUE(inUnit([&] { return books::insertCashRow(usd) == 5; }));
    // Puts the cash rows and the kept day sums into one text, so a refused write that changed
    // either of them would show.
    const auto state = [this] {
        return value("SELECT group_concat(SN || ':' || TARIH || ':' || GELIR_TL || ':' || GIDER_TL || ':' || "
                     "GIDER_USD) FROM Kasam")
                   .toString()
               + value("SELECT group_concat(DAY || ':' || NET_TL || ':' || NET_USD) FROM cash_day_totals").toString();
    };
    const QString before = state();
    // Shared by the cases that would take the TL sum from 400 to 800 billion. The amount named is
    // what the write adds to the day; taking off an expense of 400 billion adds just as much as an
    // income does.
    const QString tlPast = QStringLiteral(
        "\r\nTutar çok büyük: 09.03.2026 günü 400.000.000.000,00 TL\r\n\r\nKasanın o günkü TL toplamı "
        "400.000.000.000,00; bu tutarla günün toplamı 500.000.000.000 sınırını aşıyor. İşlem yapılmadı.");
    struct Case {
        const char *what;
        std::function<bool()> write;
        QString said;
    };
    const Case cases[] = {
        {"a second income of 400 billion on the day",
         [&] { return books::insertCashRow(cashRow(kDay, big, {})) > 0; }, tlPast},
        {"the expense taken off the day",
         [] { return books::deleteCashRow(2, db::Expect::One, QStringLiteral("test")); }, tlPast},
        {"the expense's movement deleted with its cash row",
         [] { return books::deleteCashRowsOfMovements({8}, QStringLiteral("test")); }, tlPast},
        {"the next day's income moved onto the day",
         [&] {
             books::CashRow moved = cashRow(kDay, big, {});
             // SN 4 is the next day's income, so this update changes nothing but its day and drops
             // its movement id.
             moved.sn = 4;
             return books::updateCashRow(moved, db::Expect::One, QStringLiteral("test"));
         },
         tlPast},
        {"the next day's income given the day",
         [&] { return books::setCashDate(4, kDay, db::Expect::One, QStringLiteral("test")); }, tlPast},
        {"the whole next day moved onto the day",
         [&] { return books::moveCashDay(next, kDay, QStringLiteral("test")); }, tlPast},
        {"the next day's posted income given the day and a new amount",
         [&] {
             // Row 4 would reach the day with 100 billion in place of 400. The sum would be
             // exactly 500 billion, which is already refused: the limit itself lies outside the
             // range.
             return books::setMovementCashDayAndAmount(7, kDay, 2, 1, Money::fromWhole(100'000'000'000LL),
                                                       QStringLiteral("test"));
         },
         QStringLiteral("\r\nTutar çok büyük: 09.03.2026 günü 100.000.000.000,00 TL\r\n\r\nKasanın o günkü TL "
                        "toplamı 400.000.000.000,00; bu tutarla günün toplamı 500.000.000.000 sınırını aşıyor. İşlem "
                        "yapılmadı.")},
        {"a further USD expense below the bottom of the range",
         [&] { return books::insertCashRow(usd) > 0; },
         QStringLiteral("\r\nTutar çok büyük: 09.03.2026 günü -400.000.000.000,00 USD\r\n\r\nKasanın o günkü USD "
                        "toplamı -400.000.000.000,00; bu tutarla günün toplamı -500.000.000.000 sınırını aşıyor. "
                        "İşlem yapılmadı.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        // The refusal has to come through as a false result, so that the unit is not committed.
        EXPECT_FALSE(inUnit(c.write));
        // Comparing the whole list of texts also proves that there was one message and no second.
        EXPECT_EQ(prompts.texts(), QStringList{c.said});
        EXPECT_EQ(prompts.last().kind, prompt::Kind::Message);
        // Compared after every case, so each one starts from the same rows and sums as the first.
        EXPECT_EQ(state(), before);
    }
    // What stays inside the range still goes in: the day's income back down.
    EXPECT_TRUE(inUnit([&] { return books::deleteCashRow(3, db::Expect::One, QStringLiteral("test")); }));
    // Possible only after the deletion above: that brings the day to 400 - 400 = 0, and the next
    // day's 400 billion then fits.
    EXPECT_TRUE(inUnit([&] { return books::moveCashDay(next, kDay, QStringLiteral("test")); }));
    EXPECT_EQ(value("SELECT NET_TL FROM cash_day_totals WHERE DAY = ?", {kDay}).toLongLong(), big.raw());
    // SQLite can store a real in any ordinary column, so the type of each kept sum is looked at;
    // one real among them would mean that exactness was lost.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM cash_day_totals WHERE typeof(NET_TL) <> 'integer'")).toInt(),
              0);
}

TEST_F(Books, TheUpgradeStepTurnsNullTextsIntoEmptyOnes)
{
    // Each insert leaves the listed columns NULL, either by writing NULL or by not naming them.
    // Only columns the step must change are listed: the Kasam row also has a NULL ACIKLAMA, which
    // is kept for the last check.
    const struct {
        const char *insert;
        const char *table;
        const char *columns;
    } olds[] = {
        {"INSERT INTO Kasam (SN, TARIH, TUR, ACIKLAMA, SIRA_NO, CRHID) "
         "VALUES (1, '2026-03-09', 'MAAŞ', NULL, NULL, 0)",
         "Kasam", "SIRA_NO"},
        {"INSERT INTO Turler (TUR_ADI, CINSI) VALUES ('MAAŞ', NULL)", "Turler", "CINSI"},
        {"INSERT INTO cari_hareketleri (ID, MRID) VALUES (1, 5)", "cari_hareketleri",
         "EVRAK_NO, CEK_DURUMU, CIRO_EDEN, ACIKLAMA, BANKA, SUBE, HESAP_NO, HESAP_SAHIBI, BIRIM, OZEL_KOD_1, "
         "OZEL_KOD_2, NOTLAR"},
        {"INSERT INTO personel_alt (ALT_NO, ODEME_TARIHI, ACIKLAMA) VALUES (3, '2026-03-09', NULL)", "personel_alt",
         "ACIKLAMA"},
        {"INSERT INTO anastokgirisi (REFID, STOK_KODU) VALUES (1, 'S1')", "anastokgirisi", "BIRIMI2, RESADI, SINIFI"},
        {"INSERT INTO stokhareketi (REFID, STOK_REFID) VALUES (1, 1)", "stokhareketi",
         "ISLEMYAPILAN, EVRAKNO, OZELNO, BIRIMI2"},
    };
    const QSqlDatabase conn = db::connection();
    // The rows go in before the version is set back, by plain SQL, as the writers of the books
    // would store '' at once.
    for (const auto &old : olds)
        ASSERT_TRUE(exec(QLatin1String(old.insert)));
    // The company was created with the current schema; an older version number makes the upgrade
    // run its later steps again, over the rows just written.
    ASSERT_TRUE(QSqlQuery(conn).exec(QStringLiteral("PRAGMA user_version = 4")));
    EXPECT_TRUE(schema::UpgradeCompany(conn));
    // The version must end at the latest one, which shows that the run did not stop at a step in
    // between.
    EXPECT_EQ(schema::SchemaVersion(conn), schema::LatestVersion());
    for (const auto &old : olds) {
        SCOPED_TRACE(old.table);
        const QString columns = QLatin1String(old.columns);
        // Builds the expected text from the column list: three names have two commas, so three ''
        // are joined with bars, the form row() returns.
        const QStringList empties(columns.count(QLatin1Char(',')) + 1, QStringLiteral("''"));
        EXPECT_EQ(row(QLatin1String(old.table), columns).toStdString(),
                  empties.join(QLatin1Char('|')).toStdString());
    }
    // A NULL of a column that may be empty by its meaning stays NULL.
    EXPECT_EQ(row(QStringLiteral("Kasam"), QStringLiteral("ACIKLAMA")).toStdString(), "NULL");
}

} // namespace
