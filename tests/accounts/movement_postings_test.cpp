// An account movement's save on a real company: every row each posting
// writes, corrections of posted and unposted movements, counter-entries,
// refusals that leave nothing behind, the posting templates, closing a
// movement and its change history.
#include "accounts/accounts.h"
#include "accounts/movement_postings.h"
#include "books/posting_text.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/settings.h"
#include "platform/datetime.h"
#include "support/another_program.h"
#include "support/company_fixture.h"
#include "support/data_module_fixture.h"
#include "support/scripted_prompts.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

using namespace movements;

const QDate kDay(2026, 3, 10);

// Saves run against a company whose clock, account and id counters are fixed, so whole rows can be
// compared as text. entry() and request() build the input; rows() and the helpers on top of it
// read back what was written.
struct MovementPostings : CompanyTest {
    MovementPostings() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}

    void SetUp() override
    {
        CompanyTest::SetUp();
        // The seconds matter: this time is expected as 09:30:15 in the change history.
        Clock::set(QDateTime(kDay, QTime(9, 30, 15)));
        // request() carries the account's code and title itself, while readForClosing has only the
        // movement's MRID and needs this row to find them.
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI) VALUES (5, 'C005', 'ALFA LTD')"));
        // The counters start ten apart, so an id tells where it came from: the first cash row is
        // 11, bank row 21, movement 31 and group 41.
        ASSERT_TRUE(exec("UPDATE ref_Kasam SET REC_ID = 10"));
        ASSERT_TRUE(exec("UPDATE ref_banka SET REC_ID = 20"));
        ASSERT_TRUE(exec("UPDATE ref_cari_hareketleri SET REC_ID = 30"));
        ASSERT_TRUE(exec("UPDATE ref_grup SET REC_ID = 40"));
    }

    // Every row of the statement, values joined by "|", rows by "\n".
    QString rows(const QString &sql) const
    {
        QSqlQuery q(db::connection());
        // A faulty statement yields no rows, which would pass for the empty result some tests
        // expect, so it is reported together with its text.
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList values;
            // The column count comes from the result, so the helper serves single columns and
            // SELECT * alike.
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            out << values.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }
    QString movementRows() const { return rows("SELECT * FROM cari_hareketleri ORDER BY ID"); }
    QString cash() const
    {
        // GELUR_DM is the column's real spelling. The six amounts follow side and currency: side 2
        // fills the first three, side 1 the last three, with currencies 1, 2, 3 in the order TL,
        // DM, USD.
        return rows("SELECT SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, GIDER_USD, "
                    "ACIKLAMA, SIRA_NO, CRHID FROM Kasam ORDER BY SN");
    }
    QString bank() const
    {
        // GIRIS and GTIP are the amount and currency of the incoming side, CIKIS and CTIP those of
        // the outgoing side.
        return rows("SELECT REC_ID, TARIH, ISL_NO, FIS_NO, BANKA, GIRIS, GTIP, CIKIS, CTIP, ACIKLAMA, MODUL, "
                    "MODUL_ID FROM banka ORDER BY REC_ID");
    }
    QString audit() const
    {
        // RECID gives the order of writing. KAYIT_DURUMU is 1 for a new movement and 2 for a
        // correction.
        return rows("SELECT CHID, KTARIHI, KSAATI, KAYIT_KULLANICI, KAYIT_DURUMU FROM cari_hareketleri_hareket "
                    "ORDER BY RECID");
    }
    QString counters() const
    {
        // The order is cash, bank, movement, group: "10|20|30|40" means that no id has been taken.
        return rows("SELECT (SELECT REC_ID FROM ref_Kasam), (SELECT REC_ID FROM ref_banka), "
                    "(SELECT REC_ID FROM ref_cari_hareketleri), (SELECT REC_ID FROM ref_grup)");
    }

    // A cash-kind entry that passes as complete; tests change single fields of it. Side 1 is a
    // debit and 2 a credit.
    static Entry entry(int side, int currency, qint64 whole)
    {
        Entry e;
        e.date = kDay;
        e.documentNo = QStringLiteral("E-1");
        e.kind = kinds::Cash;
        e.kindName = QStringLiteral("NAKİT");
        e.side = side;
        e.description = QStringLiteral("Tahsilat");
        e.amount = Money::fromWhole(whole);
        e.currency = currency;
        return e;
    }
    // Bank and branch are filled for each kind of transfer. Movement, group and remembered ids are
    // left for the test to set, as a correction needs them.
    static Save request(TRECTYPE mode, const Entry &e, Transfer to)
    {
        Save r;
        r.mode = mode;
        r.account = {5, QStringLiteral("C005"), QStringLiteral("ALFA LTD")};
        r.entry = e;
        r.transfer.shown = to;
        r.transfer.bank = QStringLiteral("VAKIF");
        r.transfer.branch = QStringLiteral("ŞUBE");
        return r;
    }
};

TEST_F(MovementPostings, NewCreditToCashWritesTheMovementItsAuditAndTheCashRow)
{
    const std::optional<Saved> s = save(request(NEW__, entry(2, 2, 100), Transfer::Cash));
    ASSERT_TRUE(s);
    // One above the counters' start values of 30 and 40.
    EXPECT_EQ(s->movementId, 31);
    EXPECT_EQ(s->groupId, 41);
    // Movement and cash row point at each other: KASA_ID 11 here, CRHID 31 in the cash row. The
    // empty due date is NULL while empty texts stay empty, and the four links at the end are -1
    // for none.
    EXPECT_EQ(movementRows(), "31|5|2026-03-10|E-1|NULL|||14|2|Tahsilat|||||0||0|100||||0|41|11|2|-1|-1|-1|-1");
    EXPECT_EQ(audit(), "31|2026-03-10|09:30:15|ADMIN|1");
    EXPECT_EQ(cash(), "11|2026-03-10|ALFA LTD (C005)|0|100|0|0|0|0|Tahsilat|E-1|31");
    EXPECT_EQ(bank(), "");
    // The bank counter stays at 20, as no bank row was asked for.
    EXPECT_EQ(counters(), "11|20|31|41");
}

TEST_F(MovementPostings, NewDebitToBankWritesTheOutSideOnly)
{
    const std::optional<Saved> s = save(request(NEW__, entry(1, 3, 70), Transfer::Bank));
    ASSERT_TRUE(s);
    // With a bank posting KASA_ID is 0, not -1: the two columns have different values for "none".
    EXPECT_EQ(rows("SELECT ID, HAREKET_TURU, KASA_ID, BANKA_ID FROM cari_hareketleri"), "31|1|0|21");
    // Side 1 fills CIKIS and CTIP, and the incoming pair is NULL rather than 0. Bank and branch
    // are joined by " / ", and the row names its movement through FTR and 31.
    EXPECT_EQ(bank(), "21|2026-03-10|||VAKIF / ŞUBE|NULL|NULL|70|3|ALFA LTD|FTR|31");
    EXPECT_EQ(cash(), "");
    EXPECT_EQ(counters(), "10|21|31|41");
}

TEST_F(MovementPostings, EditingACashPostedMovementMovesTheAmountToItsNewColumn)
{
    ASSERT_TRUE(save(request(NEW__, entry(2, 1, 100), Transfer::Cash)));
    // The window remembers the posting and locks the box.
    Save edit = request(EDIT__, entry(1, 3, 100), Transfer::Cash);
    // A stored posting is described by its remembered id together with a disabled box. That makes
    // save() rewrite cash row 11 instead of writing another.
    edit.movementId = 31;
    edit.groupId = 41;
    edit.transfer.enabled = false;
    edit.transfer.rememberedId = 11;
    edit.entry.documentNo = QStringLiteral("E-2");
    // A later time tells the correction's history line from that of the creation.
    Clock::set(QDateTime(kDay, QTime(10, 0, 0)));
    ASSERT_TRUE(save(edit));
    // The amount moves from GELIR_TL to GIDER_USD in the cash row, since both side and currency
    // changed. The movement takes the number E-2, but the cash row's SIRA_NO keeps E-1.
    EXPECT_EQ(rows("SELECT HAREKET_TURU, PTID, EVRAK_NO, KASA_ID, BANKA_ID, HAREKET_GRUP FROM cari_hareketleri"),
              "1|3|E-2|11|-1|41");
    // The cash row's number and link stay; its amounts are all rewritten.
    EXPECT_EQ(cash(), "11|2026-03-10|ALFA LTD (C005)|0|0|0|0|0|100|Tahsilat|E-1|31");
    EXPECT_EQ(audit(), "31|2026-03-10|09:30:15|ADMIN|1\n31|2026-03-10|10:00:00|ADMIN|2");
    // The same numbers as after the first save: a correction takes no new id.
    EXPECT_EQ(counters(), "11|20|31|41");
}

TEST_F(MovementPostings, EditingABankPostedMovementRewritesBothSides)
{
    ASSERT_TRUE(save(request(NEW__, entry(1, 1, 70), Transfer::Bank)));
    // Side, currency and amount all change, so both pairs of columns have to be rewritten, not
    // just the one in use.
    Save edit = request(EDIT__, entry(2, 2, 80), Transfer::Bank);
    edit.movementId = 31;
    edit.transfer.enabled = false;
    edit.transfer.rememberedId = 21;
    edit.transfer.bank.clear();  // the window knows no bank for a stored row
    ASSERT_TRUE(save(edit));
    // 70 in currency 1 on the outgoing side becomes 80 in currency 2 on the incoming side, and the
    // old pair returns to NULL. The bank's name stays, although the request had none.
    EXPECT_EQ(bank(), "21|2026-03-10|||VAKIF / ŞUBE|80|2|NULL|NULL|ALFA LTD|FTR|31");
}

TEST_F(MovementPostings, EditingAnUnpostedMovementAndChoosingAPostingWritesANewRow)
{
    // Saved without a posting, the movement holds 0 and -1, the "none" values of its two links.
    ASSERT_TRUE(save(request(NEW__, entry(2, 1, 100), Transfer::None)));
    EXPECT_EQ(rows("SELECT KASA_ID, BANKA_ID FROM cari_hareketleri"), "0|-1");
    // No remembered id is set, so the chosen cash posting has to be a new row, number 11, linked
    // to the existing movement.
    Save edit = request(EDIT__, entry(1, 2, 60), Transfer::Cash);
    edit.movementId = 31;
    edit.groupId = 41;
    ASSERT_TRUE(save(edit));
    EXPECT_EQ(rows("SELECT HAREKET_TURU, KASA_ID, BANKA_ID FROM cari_hareketleri"), "1|11|-1");
    EXPECT_EQ(cash(), "11|2026-03-10|ALFA LTD (C005)|0|0|0|0|60|0|Tahsilat|E-1|31");
    EXPECT_EQ(rows("SELECT KAYIT_DURUMU FROM cari_hareketleri_hareket ORDER BY RECID"), "1\n2");
}

TEST_F(MovementPostings, AMovementAnotherProgramDeletedIsNotCorrectedIntoANewPosting)
{
    ASSERT_TRUE(save(request(NEW__, entry(2, 1, 100), Transfer::None)));
    // The movement disappears between being opened and being saved.
    ASSERT_TRUE(asAnotherProgram("DELETE FROM cari_hareketleri"));
    Save edit = request(EDIT__, entry(1, 2, 60), Transfer::Cash);
    edit.movementId = 31;
    edit.groupId = 41;
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // The correction finds no row to change and must stop there; a cash row written anyway would
    // point at a movement that does not exist.
    EXPECT_FALSE(save(edit));
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nKayıt bulunamadı !"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_hareketleri"), "0");
    EXPECT_EQ(cash(), "");
}

TEST_F(MovementPostings, CounterEntriesShareTheGroupAndNameTheReversedMovement)
{
    // Takes movement id 31 and a fresh group 41, which the two counter-entries are to share.
    const std::optional<Saved> first = save(request(NEW__, entry(1, 1, 100), Transfer::None));
    ASSERT_TRUE(first);
    // B >> A, then "Kaydet + Yeni" keeps the window's group for the next one.
    Save reverse = request(EDIT_BA, entry(2, 1, 40), Transfer::None);
    // The reversed movement's id is stored in CAHAID. In spite of its name, the mode EDIT_BA
    // writes a new movement.
    reverse.reversedId = first->movementId;
    reverse.groupId = first->groupId;
    const std::optional<Saved> second = save(reverse);
    ASSERT_TRUE(second);
    // The same request is saved again: it gets its own id 33 but still names movement 31 and group
    // 41.
    const std::optional<Saved> third = save(reverse);
    ASSERT_TRUE(third);
    EXPECT_EQ(rows("SELECT ID, HAREKET_TURU, CAHAID, HAREKET_GRUP FROM cari_hareketleri ORDER BY ID"),
              "31|1|0|41\n32|2|31|41\n33|2|31|41");
    // Three movement ids were taken (30 to 33) but only one group id, because a request that
    // brings its group keeps it.
    EXPECT_EQ(counters(), "10|20|33|41");
}

TEST_F(MovementPostings, EveryEnteredColumnIsStoredAndAnEmptyDueDateIsNull)
{
    Entry e = entry(1, 1, 0);
    e.quantity = Money::fromWhole(2);
    e.unitPrice = Money::fromDouble(12.5);
    // This amount has to give way to quantity times price.
    e.amount = Money::fromWhole(999);
    e.dueDate = QDate(2026, 4, 1);
    e.kind = kinds::CustomerCheque;
    e.chequeStatusShown = true;
    e.chequeStatus = QStringLiteral("PORTFÖYDE");
    e.endorsement = QStringLiteral("CİRO");
    e.bank = QStringLiteral("ZİRAAT");
    e.branch = QStringLiteral("MERKEZ");
    e.accountNo = QStringLiteral("123");
    // The holder and the notes have 75 characters each, to show that neither the write nor the
    // read back shortens them.
    e.holder = QString(75, QLatin1Char('H'));
    e.unit = QStringLiteral("ADET");
    e.specialCode1 = QStringLiteral("K1");
    e.specialCode2 = QStringLiteral("K2");
    e.notes = QString(75, QLatin1Char('N'));
    // check() also changes the entry, so it has to run before the save: it replaces 999 by 2 x
    // 12.5 = 25.
    ASSERT_EQ(check(e), "");
    EXPECT_EQ(e.amount, Money::fromWhole(25));
    ASSERT_TRUE(save(request(NEW__, e, Transfer::None)));
    EXPECT_EQ(rows("SELECT VADE_TARIHI, CEK_DURUMU, CIRO_EDEN, HAREKET_CINSI, BANKA, SUBE, HESAP_NO, MIKTAR, "
                   "BIRIM, BIRIM_FIYAT, TUTAR, OZEL_KOD_1, OZEL_KOD_2 FROM cari_hareketleri"),
              "2026-04-01|PORTFÖYDE|CİRO|20|ZİRAAT|MERKEZ|123|2|ADET|12.5|25|K1|K2");

    // Read back at the columns' full width, then corrected without a due
    // date and with the status field hidden.
    const std::optional<Stored> stored = read(31);
    // Both conditions are asserted, since the entry is used right below.
    ASSERT_TRUE(stored && stored->found);
    EXPECT_EQ(stored->entry.holder.size(), 75);
    EXPECT_EQ(stored->entry.notes.size(), 75);
    Save edit = request(EDIT__, stored->entry, Transfer::None);
    edit.movementId = 31;
    edit.entry.dueDate = QDate();
    // A status that is not shown is stored as an empty text even though the entry still holds
    // PORTFÖYDE. The endorsement does not depend on it and stays.
    edit.entry.chequeStatusShown = false;
    ASSERT_TRUE(save(edit));
    EXPECT_EQ(rows("SELECT VADE_TARIHI, CEK_DURUMU, CIRO_EDEN, length(HESAP_SAHIBI), length(NOTLAR) "
                   "FROM cari_hareketleri"),
              "NULL||CİRO|75|75");
}

TEST_F(MovementPostings, TheChecksReadyTheEntryAndListWhatIsMissing)
{
    // The first fields are what the user enters; lines, cleaned and amount are what check() should
    // return and leave in the entry.
    struct Case {
        const char *name;
        QDate date;
        const char *description;
        int kind;
        bool statusShown;
        const char *status;
        Money quantity, price, typed;
        const char *lines;
        const char *cleaned;
        Money amount;
    };
    const Money m0, m2 = Money::fromWhole(2), m12 = Money::fromDouble(12.5), m7 = Money::fromWhole(7);
    // With quantity 0 the typed 7 stays, whatever the price. Otherwise the product wins: 0.333 x
    // 0.3333 = 0.1109889, kept as 0.1110. A product that is too large becomes outOfRange() and
    // adds a line. A status of one space counts as missing, but only while the field is shown.
    const Case cases[] = {
        {"complete", kDay, "  O'Neil's  ", 14, false, "", m0, m12, m7, "", "O'Neil's", m7},
        {"quantity times price", kDay, "x", 14, false, "", m2, m12, m7, "", "x", Money::fromWhole(25)},
        {"four decimals", kDay, "x", 14, false, "", Money::fromDouble(0.333), Money::fromDouble(0.3333), m0, "",
         "x", Money::fromDouble(0.1110)},
        {"everything missing", QDate(), "  ", 0, true, " ", m0, m0, m0,
         "-İşlem tarihi belirtilmemiş.\r\n-Açıklama belirtilmemiş.\r\n-İşlem şekli belirtilmemiş.\r\n"
         "-Çek durumu belirtilmemiş.\r\n",
         "", m0},
        {"a hidden status is no check", kDay, "x", 4, false, "", m0, m0, m0, "", "x", m0},
        {"a product past the range", kDay, "x", 14, false, "", Money::fromWhole(1000),
         Money::fromWhole(400'000'000'000LL), m0, "-Tutar çok büyük.\r\n", "x", Money::outOfRange()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Entry e;
        e.date = c.date;
        e.description = QString::fromUtf8(c.description);
        e.kind = c.kind;
        e.chequeStatusShown = c.statusShown;
        e.chequeStatus = QString::fromUtf8(c.status);
        e.quantity = c.quantity;
        e.unitPrice = c.price;
        e.amount = c.typed;
        // This call must come first, as the two checks after it look at what it did to the entry.
        EXPECT_EQ(check(e), QString::fromUtf8(c.lines));
        EXPECT_EQ(e.description, QString::fromUtf8(c.cleaned));
        EXPECT_EQ(e.amount, c.amount);
    }
}

TEST_F(MovementPostings, WithoutTheRightNothingIsWrittenAndNoIdTaken)
{
    struct Case {
        TRECTYPE mode;
        bool insert, update;
    };
    // A stored movement gives the correction something it could change; 7 is the id each request
    // carries.
    ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, HAREKET_TURU, TUTAR, KASA_ID, BANKA_ID) "
                     "VALUES (7, 5, 1, 10, 0, -1)"));
    const QString before = movementRows();
    // Each mode lacks just the right it needs and has the other one. A counter-entry needs the
    // insert right, like a new movement; only EDIT__ needs the update right.
    for (const Case &c : {Case{NEW__, false, true}, Case{EDIT_BA, false, true}, Case{EDIT__, true, false}}) {
        Rights_cari_hareket.Insx = c.insert;
        Rights_cari_hareket.Updx = c.update;
        Save r = request(c.mode, entry(2, 1, 5), Transfer::Cash);
        r.movementId = 7;
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(save(r));
        EXPECT_EQ(prompts.last().caption, "Yetki Kontrol");
        EXPECT_EQ(prompts.texts(), QStringList{"\r\nYetkiniz Yetersiz !"});
        EXPECT_EQ(movementRows(), before);
        EXPECT_EQ(cash() + audit(), "");
        // The refusal comes without an id being used up, so no gap is left in the numbering.
        EXPECT_EQ(counters(), "10|20|30|40");
    }
}

TEST_F(MovementPostings, AFailedPostingTakesTheMovementBackWithIt)
{
    struct Case {
        const char *table;
        Transfer to;
        const char *message;
    };
    const Case cases[] = {{"Kasam", Transfer::Cash, "\r\nKasa kayıt işlemi gerçekleştirilemedi."},
                          {"banka", Transfer::Bank, "\r\nBanka kayıt işlemi gerçekleştirilemedi."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        // The trigger lets the movement itself be stored and aborts only the insert into the
        // posting's table.
        ASSERT_TRUE(exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN "
                                        "SELECT RAISE(ABORT, 'kilitli'); END")
                             .arg(QLatin1String(c.table))));
        ScriptedPrompts prompts;
        // Two prompts are expected: the database error first, then the warning that names the cash
        // or bank posting.
        prompts.answer(prompt::Ok).answer(prompt::Ok);
        EXPECT_FALSE(save(request(NEW__, entry(2, 1, 5), c.to)));
        ASSERT_EQ(prompts.asked().size(), 2u);
        EXPECT_EQ(prompts.asked().front().kind, prompt::Kind::Error);
        EXPECT_EQ(prompts.last().caption, "Dikkat");
        EXPECT_EQ(prompts.last().text, QString::fromUtf8(c.message));
        // Movement, history line and posting succeed or fail together.
        EXPECT_EQ(movementRows() + audit() + cash() + bank(), "");
        // The counters are back at their start values as well, so the next save gets the numbers
        // this one would have had.
        EXPECT_EQ(counters(), "10|20|30|40");
        // The next case creates a trigger of the same name on the other table, and the first one
        // must not block it.
        ASSERT_TRUE(exec("DROP TRIGGER refuse"));
    }
}

TEST_F(MovementPostings, TemplatesReplaceEveryPlaceholderInItsOwnCase)
{
    // The description is itself a placeholder, to show that a text put in is not expanded again.
    const books::PostingTextValues values{.accountCode = QStringLiteral("C005"),
                                          .accountTitle = QStringLiteral("ALFA"),
                                          .description = QStringLiteral("%CariNo"),
                                          .kindName = QStringLiteral("NAKİT"),
                                          .documentNo = QStringLiteral("E-1")};
    struct Case {
        const char *text;
        bool withDocument;
        const char *expanded;
    };
    // Codes match by exact case and are replaced wherever they occur: "%CariNo/%CariNo" gives
    // "C005/C005", while "%CARINO" stays as it is.
    const Case cases[] = {
        {"%CariUnvani (%CariNo)", true, "ALFA (C005)"},
        {"%CariNo/%CariNo", true, "C005/C005"},
        {"%cariunvani %CARINO", true, "%cariunvani %CARINO"},
        {"%IslemSekli %EvrakNo", true, "NAKİT E-1"},
        {"%IslemSekli %EvrakNo", false, "NAKİT %EvrakNo"},
        // The description is put in after the code: a code it holds stays.
        {"%HareketAciklamasi", true, "%CariNo"},
        {"sabit", true, "sabit"},
    };
    for (const Case &c : cases) {
        books::PostingTextValues v = values;
        // A document number that is not set leaves %EvrakNo standing in the text instead of
        // removing it.
        if (!c.withDocument)
            v.documentNo.reset();
        EXPECT_EQ(books::expandPostingText(QString::fromUtf8(c.text), v), QString::fromUtf8(c.expanded)) << c.text;
    }

    // The three settings feed TUR and ACIKLAMA of the cash row and ACIKLAMA of the bank row. Both
    // saves use the same entry, so only the templates make the texts differ.
    settings().setValues({{"kasa_islem_turu", "%CariNo %EvrakNo"},
                          {"kasa_aciklama", "%HareketAciklamasi-%IslemSekli"},
                          {"banka_aciklama", "%EvrakNo %CariUnvani"}});
    ASSERT_TRUE(save(request(NEW__, entry(2, 1, 5), Transfer::Cash)));
    ASSERT_TRUE(save(request(NEW__, entry(2, 1, 5), Transfer::Bank)));
    EXPECT_EQ(rows("SELECT TUR, ACIKLAMA FROM Kasam"), "C005 E-1|Tahsilat-NAKİT");
    EXPECT_EQ(rows("SELECT ACIKLAMA FROM banka"), "E-1 ALFA LTD");
}

TEST_F(MovementPostings, ClosingTurnsADueDatedMovementAndPostsItsCashRow)
{
    // Movement 7 is an unposted one of side 4 in currency 3. Movement 8, of side 3, already names
    // cash row 12, for which no row is written here, so only the movement's own KASA_ID can be
    // checked later.
    ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, EVRAK_NO, HAREKET_CINSI, HAREKET_TURU, "
                     "ACIKLAMA, TUTAR, PTID, KASA_ID, BANKA_ID, NOTLAR, CEK_DURUMU) VALUES "
                     "(7, 5, '2026-01-05', 'S-1', 17, 4, 'Senet', 250, 3, 0, -1, '', ''), "
                     "(8, 5, '2026-01-05', 'S-2', 17, 3, 'Senet', 90, 1, 12, -1, '', '')"));
    // The view read here is passed to close(), which takes account, kind and amount from it, as
    // Closing carries none of them.
    const std::optional<ClosingView> view = readForClosing(7);
    ASSERT_TRUE(view && view->found);
    EXPECT_EQ(view->account.code, "C005");
    EXPECT_EQ(view->kindName, "SENET");
    EXPECT_EQ(view->amount, Money::fromWhole(250));

    ScriptedPrompts prompts;
    // An empty cash date: the warning, nothing written, no id taken.
    prompts.answer(prompt::Ok);
    // cashDate is left out and therefore an invalid QDate. It matters because toCash is on.
    Closing c{.movementId = 7, .side = 2, .description = QStringLiteral("Senet tahsil"),
              .notes = QStringLiteral("not"), .documentNo = QStringLiteral("S-1"), .toCash = true};
    EXPECT_FALSE(close(c, *view));
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nGeçerli bir tarih giriniz !"});
    EXPECT_EQ(cash(), "");
    EXPECT_EQ(counters(), "10|20|30|40");

    // The same request with a date goes through, so the date was the only obstacle.
    c.cashDate = QDate(2026, 3, 12);
    ASSERT_TRUE(close(c, *view));
    // Side, description, notes and cash link are new; document number and amount stay as stored.
    EXPECT_EQ(rows("SELECT HAREKET_TURU, ACIKLAMA, NOTLAR, KASA_ID, EVRAK_NO, TUTAR FROM cari_hareketleri "
                   "WHERE ID = 7"),
              "2|Senet tahsil|not|11|S-1|250");
    // The row is dated by the cash date, the 12th, not by the clock's 10th. Side 2 in currency 3
    // puts the 250 into GELIR_USD.
    EXPECT_EQ(cash(), "11|2026-03-12|ALFA LTD (C005)|0|0|250|0|0|0|Senet tahsil|S-1|7");

    // A side-3 movement with its cash row: the box is off and the row kept.
    const std::optional<ClosingView> posted = readForClosing(8);
    ASSERT_TRUE(posted);
    // With toCash off the existing KASA_ID 12 must survive; resetting it to 0 would cut the
    // movement off from its cash row.
    ASSERT_TRUE(close({.movementId = 8, .side = 1, .description = QStringLiteral("Senet"),
                       .documentNo = QStringLiteral("S-2"), .toCash = false, .cashDate = kDay},
                      *posted));
    EXPECT_EQ(rows("SELECT HAREKET_TURU, KASA_ID FROM cari_hareketleri WHERE ID = 8"), "1|12");
    // The one row is movement 7's; closing 8 added none.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Kasam"), "1");
    // Closing leaves no line in the change history, unlike save().
    EXPECT_EQ(audit(), "");
}

TEST_F(MovementPostings, ClosingWritesNothingWhenItsCashRowIsRefused)
{
    ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID, KASA_ID) "
                     "VALUES (7, 5, 17, 4, 250, 3, 0)"));
    // Lets the change to the movement through and stops only the cash row that belongs to it.
    ASSERT_TRUE(exec("CREATE TRIGGER refuse BEFORE INSERT ON Kasam BEGIN SELECT RAISE(ABORT, 'kilitli'); END"));
    const std::optional<ClosingView> view = readForClosing(7);
    ASSERT_TRUE(view);
    ScriptedPrompts prompts;
    // As with save(), the database error and the cash warning are two prompts.
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_FALSE(close({.movementId = 7, .side = 2, .description = QStringLiteral("x"), .toCash = true,
                        .cashDate = kDay},
                       *view));
    EXPECT_EQ(prompts.last().text, "\r\nKasa kayıt işlemi gerçekleştirilemedi.");
    // Side 4 and KASA_ID 0 are the stored values: a movement turned to side 2 without its cash row
    // would be half closed.
    EXPECT_EQ(rows("SELECT HAREKET_TURU, KASA_ID FROM cari_hareketleri"), "4|0");
    EXPECT_EQ(counters(), "10|20|30|40");
}

// The history is read through a dataset of the data module, so this fixture needs the accounts
// subsystem registered before SetUp.
struct MovementHistory : DataModuleFixture {
    MovementHistory() { registerSubsystem = registerAccounts; }
};

TEST_F(MovementHistory, ListsTheCreationAndEachChangeInOrder)
{
    // Movement 3 gets three lines, the last dated before the others, and movement 4 gets one in
    // between. Sorting by date or missing the filter would both show in the result.
    for (const char *sql : {"INSERT INTO cari_hareketleri_hareket (CHID, KTARIHI, KSAATI, KAYIT_KULLANICI, "
                            "KAYIT_DURUMU) VALUES (3, '2026-03-10', '09:00:00', 'ADMIN', 1), "
                            "(4, '2026-03-10', '09:01:00', 'ADMIN', 1), (3, '2026-03-11', '10:00:00', 'AYŞE', 2), "
                            "(3, '2026-03-09', '11:00:00', 'ADMIN', 2)"})
        exec(sql);
    db::Dataset &history = *global->ds(QStringLiteral("CaHaDetay"));
    history.setParam(QStringLiteral("CHRID"), 3);
    ASSERT_TRUE(history.open());
    QStringList seen;
    for (int r = 0; r < history.rowCount(); ++r)
        seen << history.value(r, QStringLiteral("KAYIT_DURUMU")).toString() + QLatin1Char(' ')
                    + history.value(r, QStringLiteral("KAYIT_KULLANICI")).toString();
    // The order of writing decides: the change dated the 9th comes last, after those of the 10th
    // and 11th.
    EXPECT_EQ(seen, (QStringList{"1 ADMIN", "2 AYŞE", "2 ADMIN"}));
    history.close();
    // The dataset is closed before its parameter changes and opened again to run with the new
    // value. A movement without history gives an open, empty list, not an error.
    history.setParam(QStringLiteral("CHRID"), 9);
    ASSERT_TRUE(history.open());
    EXPECT_EQ(history.rowCount(), 0);
}

} // namespace
