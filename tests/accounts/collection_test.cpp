// Collecting or paying an instalment, the receipts and the term record's
// commands on a real company: every row a collection writes, what it does
// to the record's instalments, the receipt texts, words and page, and the
// payments removed or turned back into instalments with their postings.
#include "accounts/account_receipts.h"
#include "accounts/accounts.h"
#include "accounts/collection.h"
#include "accounts/term_record.h"
#include "core/applog.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/settings.h"
#include "platform/datetime.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "platform/report/document.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using namespace collection;

// Runs instalment collections, receipts and term-record removals against a company database and
// compares the rows they leave, read back as text. The Collections fixture fixes the clock and
// seeds the id counters, so that each new row's id is known in advance. A collection test calls
// record(), then instalment(), builds a payment() and passes both through collectFrom(), with
// ScriptedPrompts answering the message boxes. Receipts and TermRecord build on the same fixture;
// TermRecord adds payments that already have movements and cash or bank rows. Order matters,
// because instalment() and payment() copy the kind, side and currency that record() remembered.
const QDate kDay(2026, 3, 10);

// Dereferences the parse result unchecked, so the text must be a valid amount. Amounts come in as
// text, which keeps 600.01 free of floating-point rounding.
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

// Each table's ids start from a different number, so an id in an expected row shows where it came
// from: 11 is a cash row, 21 a bank row, 51 a payment, 301 a movement.
struct Collections : CompanyTest {
    Collections() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}

    // The base SetUp runs first, since the statements below need its company database. The fixed
    // clock reads 14:25:10, which is why the payments show the time 14:25 without seconds.
    void SetUp() override
    {
        CompanyTest::SetUp();
        Clock::set(QDateTime(kDay, QTime(14, 25, 10)));
        registerAccounts();
        // Account 5 owns the record in every test. Account 6 is there as the party a cheque is
        // endorsed to.
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, IADI_SOYADI) VALUES "
                         "(5, 'C005', 'ALFA LTD', 'Ali Veli'), (6, 'C006', 'BETA AŞ', '')"));
        // A counter holds the last id handed out, so 10 here makes the first cash row number 11.
        // The tests also read the counters back to prove that no id was used up for a row that was
        // not written.
        ASSERT_TRUE(exec("UPDATE ref_Kasam SET REC_ID = 10"));
        ASSERT_TRUE(exec("UPDATE ref_banka SET REC_ID = 20"));
        ASSERT_TRUE(exec("UPDATE ref_cari_hareketleri SET REC_ID = 300"));
        // Record 100 itself carries group 40, so the next group handed out is 41; the endorsement
        // test sees it on the endorsee's movement.
        ASSERT_TRUE(exec("UPDATE ref_grup SET REC_ID = 40"));
        ASSERT_TRUE(exec("UPDATE ref_cari_taksit_odemeler SET REC_ID = 50"));
        ASSERT_TRUE(exec("UPDATE ref_cari_taksitler SET REC_ID = 60"));
        // The cash description spells %evrakno in lower case while the bank one uses %EvrakNo. The
        // cash posting leaves the first unfilled and the bank posting fills the second, which the
        // expected rows rely on.
        settings().setValues({{QStringLiteral("tah_kasaisl"), QStringLiteral("%CariUnvani (%CariNo)")},
                              {QStringLiteral("tah_kasaack"), QStringLiteral("%OdemeAciklamasi %evrakno")},
                              {QStringLiteral("tah_bankaack"), QStringLiteral("%OdemeSekli %EvrakNo")},
                              {QStringLiteral("tah_cariharack"), QStringLiteral("%OdemeAciklamasi")}});
    }

    // Record 100 of account 5 (side 2: a collection), kind and currency of
    // its instalments; its main movement 100 for a cheque.
    void record(int kind, int side = 2, int ftr = 0, int currency = 1)
    {
        // Only kind, currency and the invoice flag go into these rows. The side travels through
        // m_side to the instalments that are inserted afterwards.
        ASSERT_TRUE(exec("INSERT INTO cari_hareketleri_araci (CHID, CID, A_S, PTID, FTR, CHRKT_GRP_ID) "
                         "VALUES (100, 5, 2, ?, ?, 40)",
                         {currency, ftr}));
        // The main movement has the same id as the record, 100, and movements() leaves it out by
        // that id. Its cheque state starts as PORTFÖYDE with no endorser, so a change by a
        // collection is visible.
        ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID, "
                         "CEK_DURUMU, CIRO_EDEN) VALUES (100, 5, ?, 1, 900, ?, 'PORTFÖYDE', '')",
                         {kind, currency}));
        // Kept for the instalment() and payment() calls that follow; calling those before record()
        // would give them the previous or default values.
        m_kind = kind;
        m_side = side;
        m_currency = currency;
    }
    // A null due date is stored as SQL NULL, not as an empty text.
    void instalment(qint64 ref, const char *due, const char *amount)
    {
        // The fixed description TAKSİT marks an untouched instalment: a collection that leaves a
        // rest on the paid one replaces it with another text, so the expected rows tell the two
        // apart.
        ASSERT_TRUE(exec("INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, ACIKLAMA, "
                         "PTID, HAREKET_CINSI, HAREKET_TURU, CRID) VALUES (?, 100, ?, ?, 'E1', 'TAKSİT', ?, ?, ?, 5)",
                         {ref, due ? QVariant(QString::fromLatin1(due)) : QVariant(), QString::fromLatin1(amount),
                          m_currency, m_kind, m_side}));
    }
    // Builds a valid payment that a test then alters. The currency follows the record, and the
    // carry flags keep the defaults of Payment unless the test sets them.
    Payment payment(const char *amount, int kind = 14) const
    {
        Payment p;
        p.date = kDay;
        p.documentNo = QStringLiteral("M-7");
        p.description = QStringLiteral("TAKSİT ÖDEMESİ");
        p.kind = kind;
        // Any kind other than 14 and 11 gets the text HAVALE, including the 8 used by the card
        // test.
        p.kindText = kind == 14 ? QStringLiteral("NAKİT") : kind == 11 ? QStringLiteral("KREDİ KARTI")
                                                                       : QStringLiteral("HAVALE");
        p.amount = m(amount);
        p.currency = m_currency;
        p.currencyText = GetParaTuruAdi(qint16(m_currency));
        return p;
    }

    // Rows come back joined by line breaks and fields by a bar, with NULL spelled out and an empty
    // table giving an empty text. Ordering by TAKSREF keeps the comparison independent of due
    // dates and of the order of insertion.
    QString instalments() const
    {
        return rows("SELECT TAKSREF, TAKSIT_TARIH, TAKSIT_TUTAR, ACIKLAMA FROM cari_taksitler ORDER BY TAKSREF");
    }
    // There is no ORDER BY, so compare this text only where at most one payment row is expected.
    // The same holds for cash() and bank().
    QString payments() const
    {
        return rows("SELECT ODEMEREF, CHID, TAKSIT_TARIH, ODEME_TARIHI, ODEME_SAATI, TAKSIT_TUTAR, EVRAKNO, ACIKLAMA, "
                    "ACIKLAMA2, PTID, HAREKET_CINSI, HAREKET_TURU, ODEME_SEKLI, PESIN_ODENEN, CHAR_ID, EK_BILGI "
                    "FROM cari_taksit_odemeler");
    }
    // Leaves out the record's own movement 100, so an empty text means that the collection wrote
    // no movement at all.
    QString movements() const
    {
        return rows("SELECT ID, MRID, KTARIHI, EVRAK_NO, VADE_TARIHI, CEK_DURUMU, CIRO_EDEN, HAREKET_CINSI, "
                    "HAREKET_TURU, ACIKLAMA, BANKA, TUTAR, NOTLAR, CAHAID, HAREKET_GRUP, KASA_ID, PTID, FATURA_ID, "
                    "TAKS_OD_ID, VDL_ID, BANKA_ID FROM cari_hareketleri WHERE ID <> 100 ORDER BY ID");
    }
    QString cash() const
    {
        return rows("SELECT SN, TARIH, TUR, GELIR_TL, GIDER_TL, GELUR_DM, ACIKLAMA, SIRA_NO, CRHID FROM Kasam");
    }
    QString bank() const
    {
        return rows("SELECT REC_ID, TARIH, BANKA, GIRIS, GTIP, CIKIS, CTIP, ACIKLAMA, MODUL, MODUL_ID FROM banka");
    }
    QString everything() const { return instalments() + payments() + movements() + cash() + bank(); }

    // Reads the instalment anew and collects on it at once. A missing instalment fails the test
    // through EXPECT_TRUE, and Failed is returned so that the empty optional is never
    // dereferenced; ASSERT_TRUE cannot be used in a function that returns a value.
    Outcome collectFrom(qint64 ref, const Payment &p)
    {
        const std::optional<Instalment> i = readInstalment(ref);
        EXPECT_TRUE(i);
        return i ? collect(*i, p) : Outcome{Refusal::Failed};
    }

    // Overwritten by each record() call; the defaults equal those of record(18).
    int m_kind = 18, m_side = 2, m_currency = 1;
};

TEST_F(Collections, TheInstalmentIsReadWithItsRecordAndAccount)
{
    record(18);
    instalment(61, nullptr, "300");
    const std::optional<Instalment> i = readInstalment(61);
    ASSERT_TRUE(i);
    EXPECT_EQ(i->recordId, 100);
    EXPECT_EQ(i->accountId, 5);
    EXPECT_EQ(i->accountCode, "C005");
    EXPECT_EQ(i->contact, "Ali Veli");
    // The NULL due date must arrive as an invalid QDate, because the carry rules treat an
    // instalment without a date differently.
    EXPECT_FALSE(i->due.isValid());
    EXPECT_EQ(i->amount, m("300"));
    EXPECT_EQ(i->groupId, 40);
    // An unknown reference gives an empty optional instead of an instalment with default values.
    EXPECT_FALSE(readInstalment(99));
    EXPECT_EQ(openTotal(100), m("300"));
}

// Every instalment rule, each case on a fresh record.
TEST_F(Collections, ThePaidAmountDeletesLowersOrCarriesTheInstalments)
{
    // The first entry of before is the instalment being paid, whatever its due date. The after
    // text lists what remains in TAKSREF order.
    struct Case {
        const char *name;
        std::vector<std::tuple<qint64, const char *, const char *>> before;  // ref, due, amount
        const char *paid;
        bool carry, carryMonth;
        const char *after;
    };
    // Paying 700 over three of 300 deletes 61 and 62, which uses 600, and the other 100 lowers 63
    // to 200. Paying 200 of 300 leaves 100: carried, it makes 62 worth 400 and 61 disappears; not
    // carried, it stays on 61 under a new description. With no other instalment to carry to, the
    // rest stays on 61, and a month on from 31 January 2024 is 29 February. In the last case 450
    // pays off 61 and takes the other 150 from the earlier 62.
    const Case cases[] = {
        {"500 of 500", {{61, "2026-04-01", "500"}}, "500", true, false, ""},
        {"700 over 300/300/300",
         {{61, "2026-04-01", "300"}, {62, "2026-05-01", "300"}, {63, "2026-06-01", "300"}},
         "700", true, false, "63|2026-06-01|200|TAKSİT"},
        {"200 of 300 carried", {{61, "2026-04-01", "300"}, {62, "2026-05-01", "300"}, {63, "2026-06-01", "300"}},
         "200", true, false, "62|2026-05-01|400|TAKSİT\n63|2026-06-01|300|TAKSİT"},
        {"200 of 300 not carried", {{61, "2026-04-01", "300"}, {62, "2026-05-01", "300"}}, "200", false, false,
         "61|2026-04-01|100|Önceki tahsilattan kalan\n62|2026-05-01|300|TAKSİT"},
        {"the last one, a month on", {{61, "2024-01-31", "300"}}, "200", true, true,
         "61|2024-02-29|100|Önceki tahsilattan kalan"},
        {"the last one, its date kept", {{61, "2024-01-31", "300"}}, "200", true, false,
         "61|2024-01-31|100|Önceki tahsilattan kalan"},
        {"the last one without a date", {{61, nullptr, "300"}}, "200", true, true,
         "61|NULL|100|Önceki tahsilattan kalan"},
        {"a later one paid first, the earlier lowered", {{61, "2026-06-01", "300"}, {62, "2026-04-01", "300"}},
         "450", true, false, "62|2026-04-01|150|TAKSİT"},
    };
    for (const Case &c : cases) {
        // Names the case in a failure message, since all cases share the same assertions.
        SCOPED_TRACE(c.name);
        // record() inserts id 100 again for each case, so the earlier record, its movement and its
        // instalments must go first. Payments and cash rows of earlier cases may pile up, because
        // only the instalments are compared.
        ASSERT_TRUE(exec("DELETE FROM cari_taksitler"));
        ASSERT_TRUE(exec("DELETE FROM cari_hareketleri_araci"));
        ASSERT_TRUE(exec("DELETE FROM cari_hareketleri"));
        record(18);
        for (const auto &[ref, due, amount] : c.before)
            instalment(ref, due, amount);
        Payment p = payment(c.paid);
        p.carryRest = c.carry;
        p.carryMonth = c.carryMonth;
        // No answers are queued, and the check on asked() below proves that carrying, lowering and
        // deleting instalments happen without a question.
        ScriptedPrompts prompts;
        EXPECT_EQ(collectFrom(std::get<0>(c.before.front()), p).refusal, Refusal::None);
        EXPECT_EQ(instalments(), QString::fromUtf8(c.after));
        EXPECT_TRUE(prompts.asked().empty());
    }
}

TEST_F(Collections, ACashPaymentWritesThePaymentItsMovementAndTheCashRow)
{
    record(18);
    instalment(61, "2026-04-01", "500");
    ScriptedPrompts prompts;
    // The payment equals the instalment, so 61 is deleted and the later check on instalments()
    // expects an empty text.
    const Outcome out = collectFrom(61, payment("500"));
    EXPECT_EQ(out.refusal, Refusal::None);
    EXPECT_EQ(out.paidAt, "14:25");
    // The row joins both sides: due date 2026-04-01, TAKSİT and kind 18 come from the instalment,
    // while date, document, second description and kind 14 come from the payment. The 301 links it
    // to its movement.
    EXPECT_EQ(payments(), "51|100|2026-04-01|2026-03-10|14:25|500|M-7|TAKSİT|TAKSİT ÖDEMESİ|1|18|2|14|0|301|");
    // The movement points back to payment 51, to record 100 and to cash row 11, and stays in the
    // record's group 40. The unused invoice and bank links hold -1.
    EXPECT_EQ(movements(), "301|5|2026-03-10|M-7|2026-04-01|||14|2|TAKSİT ÖDEMESİ||500||-1|40|11|1|-1|51|100|-1");
    // The cash type fills its placeholders in their own case only.
    EXPECT_EQ(cash(), "11|2026-03-10|ALFA LTD (C005)|500|0|0|TAKSİT ÖDEMESİ %evrakno|M-7|301");
    // A cash payment must leave the bank alone, and the fully paid instalment must be gone.
    EXPECT_EQ(bank() + instalments(), "");
    // The payment's movement is a posting, not an entry: no audit row.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_hareketleri_hareket"), "0");
}

TEST_F(Collections, CardPaymentsPostToTheBankOnlyWithABank)
{
    record(18, 1);  // a payment: the bank row's out side
    instalment(61, "2026-04-01", "300");
    instalment(62, "2026-05-01", "300");
    // Kind 11 posts to the bank only because a bank name is given; the second half of the test
    // leaves the name out.
    Payment p = payment("300", 11);
    p.bank = QStringLiteral("ZİRAAT");
    p.branch = QStringLiteral("MERKEZ");
    ScriptedPrompts prompts;
    ASSERT_EQ(collectFrom(61, p).refusal, Refusal::None);
    // Side 1 puts the 300 in the outgoing columns and leaves the incoming ones NULL. Bank and
    // branch are joined here, and MODUL_ID 301 names the movement that the row belongs to.
    EXPECT_EQ(bank(), "21|2026-03-10|ZİRAAT / MERKEZ|NULL|NULL|300|1|KREDİ KARTI M-7|FTR|301");
    // The movement stores the bank name without the branch. Its cash id is 0 because no cash row
    // was written, and its bank id is that of the row above.
    EXPECT_EQ(rows("SELECT KASA_ID, BANKA_ID, BANKA FROM cari_hareketleri WHERE ID = 301"), "0|21|ZİRAAT");

    // Without a bank name no row, and no bank id taken for one.
    ASSERT_EQ(collectFrom(62, payment("300", 8)).refusal, Refusal::None);
    EXPECT_EQ(rows("SELECT KASA_ID, BANKA_ID, HAREKET_CINSI FROM cari_hareketleri WHERE ID = 302"), "0|-1|8");
    // Still one bank row, and the counter still at 21: the payment without a bank has not used up
    // an id.
    EXPECT_EQ(rows("SELECT COUNT(*), (SELECT REC_ID FROM ref_banka) FROM banka"), "1|21");
    EXPECT_EQ(cash() + instalments(), "");
}

TEST_F(Collections, AnInvoicesPaymentLinksTheInvoiceNotTheRecord)
{
    // The third argument sets the record's invoice flag, the only difference from the plain cash
    // test.
    record(18, 2, 1);
    instalment(61, "2026-04-01", "100");
    ScriptedPrompts prompts;
    ASSERT_EQ(collectFrom(61, payment("100")).refusal, Refusal::None);
    // Record id 100 moves from VDL_ID to FATURA_ID and the other link becomes -1, the reverse of
    // what the cash test sees.
    EXPECT_EQ(rows("SELECT FATURA_ID, VDL_ID FROM cari_hareketleri WHERE ID = 301"), "100|-1");
}

TEST_F(Collections, CustomerChequesRecordTheirStateAndAnEndorsementFlipsTheSide)
{
    record(20);
    instalment(61, "2026-04-01", "900");
    Payment returned = payment("900");
    returned.chequeState = kReturned;
    // With the kind switched off nothing is posted to cash or bank, although the payment still
    // carries kind 14 and stores it.
    returned.kindEnabled = false;
    returned.description = chequeStateDescription(kReturned);
    ScriptedPrompts prompts;
    ASSERT_EQ(collectFrom(61, returned).refusal, Refusal::None);
    // Returning the cheque changes the state on the record's main movement, but names no endorser.
    EXPECT_EQ(rows("SELECT CEK_DURUMU, CIRO_EDEN FROM cari_hareketleri WHERE ID = 100"), "İADE EDİLDİ|");
    EXPECT_EQ(rows("SELECT EK_BILGI, ODEME_SEKLI FROM cari_taksit_odemeler"), "İADE EDİLDİ|14");
    // No posting, and no cash id taken for one that is not written.
    EXPECT_EQ(rows("SELECT HAREKET_CINSI, KASA_ID, BANKA_ID, ACIKLAMA FROM cari_hareketleri WHERE ID = 301"),
              "14|0|-1|Müşteri Çeki İade Edildi");
    EXPECT_EQ(cash() + bank(), "");
    // The counter has stayed at its seed, so a payment without a posting leaves no gap in the cash
    // numbers.
    EXPECT_EQ(rows("SELECT REC_ID FROM ref_Kasam"), "10");

    // Clears the first payment and its movement, but not the counters: the next payment is
    // therefore 52 and the next movement 302.
    ASSERT_TRUE(exec("DELETE FROM cari_taksit_odemeler"));
    ASSERT_TRUE(exec("DELETE FROM cari_hareketleri WHERE ID <> 100"));
    instalment(62, "2026-04-01", "900");
    Payment endorsed = payment("900");
    endorsed.chequeState = kEndorsed;
    endorsed.kindEnabled = false;
    // Not to its owner, and not to nobody.
    endorsed.endorseeId = 5;
    // One answer for each of the two refusals below; each is checked through last() before the
    // next call replaces it.
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_EQ(collectFrom(62, endorsed).refusal, Refusal::EndorseeIsOwner);
    EXPECT_EQ(prompts.last().text, "\r\nÇek Kaydı, çek sahibine ciro edilemez !");
    EXPECT_EQ(prompts.last().caption, "Dikkat   :-/");
    // An id of 0 stands for no endorsee chosen, which is refused with a different message from
    // choosing the owner.
    endorsed.endorseeId = 0;
    EXPECT_EQ(collectFrom(62, endorsed).refusal, Refusal::Endorsee);
    EXPECT_EQ(prompts.last().text, "\r\nMüşteri çeki kime ciro edildi?");
    // Only the main movement is left, so neither refusal wrote anything.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_hareketleri"), "1");

    endorsed.endorseeId = 6;
    endorsed.endorseeCode = QStringLiteral("C006");
    endorsed.endorseeText = QStringLiteral("C006#BETA AŞ");
    // Writes two movements. Number 302 is the payment's own on account 5, side 2, group 40. Number
    // 303 books the same 900 on account 6 with the opposite side 1 and a new group 41, and has no
    // link to the payment or the record.
    ASSERT_EQ(collectFrom(62, endorsed).refusal, Refusal::None);
    EXPECT_EQ(rows("SELECT CEK_DURUMU, CIRO_EDEN FROM cari_hareketleri WHERE ID = 100"), "CİRO EDİLDİ|C006#BETA AŞ");
    // The payment keeps the state together with the endorsee's account code, while the main
    // movement above keeps the full endorsee text.
    EXPECT_EQ(rows("SELECT EK_BILGI FROM cari_taksit_odemeler"), "CİRO EDİLDİ# CariNO:C006");
    // The payment's movement takes its id before the endorsement's.
    EXPECT_EQ(movements(),
              "302|5|2026-03-10|M-7|2026-04-01|CİRO EDİLDİ|C006#BETA AŞ|20|2|TAKSİT ÖDEMESİ||900|"
              "Aktif carinin çeki ciro edildi|-1|40|0|1|-1|52|100|-1\n"
              "303|6|2026-03-10|M-7|2026-04-01|||4|1|Müşteri Çeki Ciro Edildi (Hedef)||900|Çek Kimin? ALFA LTD|-1|41|"
              "-1|1|-1|-1|-1|-1");
    EXPECT_EQ(cash() + bank() + instalments(), "");
    // Neither the payment's nor the endorsement's movement has an audit row.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_hareketleri_hareket"), "0");
}

TEST_F(Collections, RefusalsWriteNothing)
{
    record(18);
    instalment(61, "2026-04-01", "300");
    instalment(62, "2026-05-01", "300");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_EQ(collectFrom(61, payment("0.5")).refusal, Refusal::Amount);
    EXPECT_EQ(prompts.last().text, "\r\nÖdenen tutar geçerli bir değer içermiyor ! ( > 0 )");
    // One hundredth above the limit. The limit is the open total of the record, 300 + 300 = 600,
    // not the 300 of the instalment being paid.
    EXPECT_EQ(collectFrom(61, payment("600.01")).refusal, Refusal::OverTotal);
    EXPECT_EQ(prompts.last().text,
              QStringLiteral("\r\nÖdenen tutar, mevcut taksit toplamı olan %1 %2 yi geçemez !")
                  .arg(formatCurr(GetParaTuruFormat(1, true), m("600").raw()), GetParaTuruAdi(1)));
    // Withdrawn only after the amount cases, as it refuses even the valid 100 that follows.
    Rights_cari_hareket.Insx = false;
    EXPECT_EQ(collectFrom(61, payment("100")).refusal, Refusal::Rights);
    EXPECT_EQ(prompts.last().caption, "Yetki Hatası");
    EXPECT_EQ(prompts.last().text, "\r\nYetkiniz yetersiz !");
    EXPECT_EQ(payments() + movements() + cash(), "");
    // Both instalments keep their amounts and descriptions after all three refusals.
    EXPECT_EQ(instalments(), "61|2026-04-01|300|TAKSİT\n62|2026-05-01|300|TAKSİT");
}

TEST_F(Collections, ARefusedCashRowLeavesNothingAndTheWindowsCounters)
{
    record(18);
    instalment(61, "2026-04-01", "300");
    // Makes SQLite abort the insert of the cash row, so the collection fails while it is writing
    // and has to undo its other rows.
    ASSERT_TRUE(exec("CREATE TRIGGER refuse BEFORE INSERT ON Kasam BEGIN SELECT RAISE(ABORT, 'kilitli'); END"));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_EQ(collectFrom(61, payment("100")).refusal, Refusal::Failed);
    EXPECT_EQ(prompts.last().text, "\r\nKayıt işlemi başarısız ! Hata oluştu !");
    EXPECT_EQ(prompts.last().caption, "Hata:");
    EXPECT_EQ(payments() + movements() + cash(), "");
    EXPECT_EQ(instalments(), "61|2026-04-01|300|TAKSİT");
    // The counters are undone together with the rows: still 300 and 10, so the next successful
    // payment gets 301 and 11 without a gap.
    EXPECT_EQ(rows("SELECT (SELECT REC_ID FROM ref_cari_hareketleri), (SELECT REC_ID FROM ref_Kasam)"), "300|10");
}

TEST_F(Collections, AnotherProgramPayingOrDeletingFirstIsSeenInsideTheUnit)
{
    record(18);
    instalment(61, "2026-04-01", "300");
    instalment(62, "2026-05-01", "300");
    // A snapshot taken while both instalments were open, as a window would hold it. The test
    // passes it to collect() directly, because collectFrom() would read it anew and hide the
    // change.
    const std::optional<Instalment> shown = readInstalment(61);
    ASSERT_TRUE(shown);
    {
        // A second connection to the same database file plays the other program. The block ends
        // before removeDatabase() because Qt requires that no query or database object still uses
        // the connection by then.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(CompanyDir() + QStringLiteral("company.db"));
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM cari_taksitler WHERE TAKSREF = 62")));
        // Releases the statement before the connection is closed.
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    // 400 would fit the 600 that was open when the snapshot was taken, but only 300 is left now.
    // The refusal shows that the total is read again at the time of paying.
    EXPECT_EQ(collect(*shown, payment("400")).refusal, Refusal::OverTotal);
    EXPECT_TRUE(prompts.last().text.contains(formatCurr(GetParaTuruFormat(1, true), m("300").raw())));
    // The instalment shown gone too: the record is gone, not an open total of 0.
    ASSERT_TRUE(exec("DELETE FROM cari_taksitler WHERE TAKSREF = 61"));
    EXPECT_EQ(collect(*shown, payment("100")).refusal, Refusal::Failed);
    EXPECT_EQ(prompts.last().text, "\r\nKayıt bulunamadı !");
    // One message for each refusal and no more.
    EXPECT_EQ(prompts.asked().size(), 2u);
    EXPECT_EQ(payments() + movements(), "");
}

// --- receipts ---

struct Receipts : Collections {};

TEST_F(Receipts, TemplatesFillTheirPlaceholdersInOrderAndAnyCase)
{
    // The due date is left unset on purpose; it is what fills %TaksitTarihi with three dashes.
    account_receipts::TextValues v;
    v.accountCode = QStringLiteral("C005");
    v.accountTitle = QStringLiteral("ABC LTD");
    v.paymentDescription = QStringLiteral("%EvrakNo ödemesi");
    v.paymentKind = QStringLiteral("NAKİT");
    v.documentNo = QStringLiteral("M-7");
    v.amount = m("1250");
    v.currency = 1;
    v.paymentDate = QDate(2026, 3, 9);
    v.paymentTime = QStringLiteral("11:05");
    // Built with the same formatter that the program uses, so the test does not fix the number
    // format itself.
    const QString amount = formatCurr(GetParaTuruFormat(1, true), m("1250").raw());
    const QDateTime now = Clock::now();
    struct Case {
        const char *text;
        QString filled;
    };
    // Similar names give different forms: %OdemeTarihSaati is only the time, 11:05, while
    // %SistemTarihSaati is date and time. The case with one placeholder in two spellings shows
    // that letter case is ignored and repeats are filled too. Text around the placeholders is kept
    // as written.
    const Case cases[] = {
        {"#%Tutar %ParaTuru# Tutar, %CariUnvani 'den tahsil edilmiştir. %SistemTarihi",
         QStringLiteral("#%1 %2# Tutar, ABC LTD 'den tahsil edilmiştir. 10.03.2026").arg(amount, GetParaTuruAdi(1))},
        {"%tutar %TUTAR %cArInO", QStringLiteral("%1 %1 C005").arg(amount)},
        // A value holding a later placeholder is filled by that later step.
        {"%OdemeAciklamasi", QStringLiteral("M-7 ödemesi")},
        {"%TaksitTarihi|%OdemeTarihi|%OdemeTarihSaati|%SistemTarihSaati|%OdemeSekli",
         QStringLiteral("---|09.03.2026|11:05|10.03.2026 14:25|NAKİT")},
        {"Sabit metin", QStringLiteral("Sabit metin")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(account_receipts::fillTemplate(QString::fromUtf8(c.text), v, now), c.filled) << c.text;

    // From the file, and empty when the key is missing from its section.
    const QString file = AppDir + QStringLiteral("TahsilatTediteAyar.ini");
    // Only the payment template is written. One key in the section is enough to keep the defaults
    // out, so the collection text below comes back empty.
    ASSERT_TRUE(IniFile(file).writeString(QStringLiteral("CariHareketMakbuz"), QStringLiteral("TediyeMakbuzu"),
                                          QStringLiteral("%CariUnvani 'a ödendi")));
    EXPECT_EQ(account_receipts::makbuz_metni_hazirla(account_receipts::Kind::Payment, v), "ABC LTD 'a ödendi");
    EXPECT_EQ(account_receipts::makbuz_metni_hazirla(account_receipts::Kind::Collection, v), "");
    EXPECT_EQ(account_receipts::paymentKindText(20), "");
}

TEST_F(Receipts, AFolderWithoutTheTemplatesGetsTheDefaultsOnceAndKeepsTheUsersAfter)
{
    const QString file = AppDir + QStringLiteral("TahsilatTediteAyar.ini");
    // Puts the file in place with an unrelated section, to show that the defaults depend on the
    // templates being absent and not on the file being absent.
    ASSERT_TRUE(IniFile(file).writeString(QStringLiteral("Yetkililer"), QStringLiteral("Edit1"),
                                          QStringLiteral("Ali")));
    account_receipts::TextValues v;
    v.accountCode = QStringLiteral("C005");
    v.accountTitle = QStringLiteral("ABC LTD");
    v.paymentDescription = QStringLiteral("2. Taksit");
    v.paymentKind = QStringLiteral("NAKİT");
    v.documentNo = QStringLiteral("M-7");
    v.amount = m("1250");
    v.dueDate = QDate(2026, 3, 5);
    v.paymentDate = QDate(2026, 3, 9);
    const QString amount = formatCurr(GetParaTuruFormat(1, true), m("1250").raw());
    // Asking for the collection text fills in both default templates, and this first call already
    // uses them.
    EXPECT_EQ(account_receipts::makbuz_metni_hazirla(account_receipts::Kind::Collection, v),
              QStringLiteral("Ödeyen : ABC LTD (C005)\n#%1 %2# tahsil edilmiştir.\n"
                             "Açıklama : 2. Taksit  Taksit Tarihi : 05.03.2026\n"
                             "Ödeme : NAKİT M-7  Ödeme Tarihi : 09.03.2026")
                  .arg(amount, GetParaTuruAdi(1)));
    // Both templates are in the file now, beside what it held; the settings window shows them.
    const IniFile written(file);
    EXPECT_TRUE(written.readString(QStringLiteral("CariHareketMakbuz"), QStringLiteral("TediyeMakbuzu"))
                    .startsWith(QStringLiteral("Ödenen : %CariUnvani (%CariNo)")));
    EXPECT_EQ(written.readString(QStringLiteral("Yetkililer"), QStringLiteral("Edit1")), "Ali");
    // Loads the settings again after the defaults were written, so the value compared is the one
    // now in the file.
    settings().load(AppDir);
    EXPECT_EQ(settings().text(u"txtTahsilatMakbuzu"),
              written.readString(QStringLiteral("CariHareketMakbuz"), QStringLiteral("TahsilatMakbuzu")));

    // A template the user changed, or emptied, stays as it is.
    for (const QString &own : {QStringLiteral("%CariUnvani tahsil"), QString()}) {
        ASSERT_TRUE(IniFile(file).writeString(QStringLiteral("CariHareketMakbuz"), QStringLiteral("TahsilatMakbuzu"),
                                              own));
        // An emptied template gives an empty receipt text; a key that is present but empty must
        // not be taken for a missing one.
        EXPECT_EQ(account_receipts::makbuz_metni_hazirla(account_receipts::Kind::Collection, v),
                  own.isEmpty() ? QString() : QStringLiteral("ABC LTD tahsil"));
    }
}

TEST_F(Receipts, AmountsAreWordedInTheirOwnCurrency)
{
    // The whole part and the hundredths are worded separately, each with its own unit: 1250 is
    // Bin, İkiYüz and Elli run together, and 50 is Elli.
    EXPECT_EQ(account_receipts::amountInWords(m("1250.50"), 1), "Yalnız BinİkiYüzElli TL Elli KR##");
    EXPECT_EQ(account_receipts::amountInWords(m("1250.40"), 2), "Yalnız BinİkiYüzElli Euro Kırk EuroCent##");
    EXPECT_EQ(account_receipts::amountInWords(m("1250.60"), 3), "Yalnız BinİkiYüzElli Dollar Altmış Cent##");
}

TEST_F(Receipts, TheReceiptPrintsOnTheCompanysPage)
{
    IniFile ini(CompanyDir() + QStringLiteral("makbuz.ini"));
    // Value 2 selects the custom paper, the one for which the width and height below are used.
    ASSERT_TRUE(ini.writeString(QStringLiteral("ayarlar"), QStringLiteral("sayfaTipi"), QStringLiteral("2")));
    // The width is written with a decimal comma and the height with a decimal point; both must be
    // read as fractions.
    ASSERT_TRUE(ini.writeString(QStringLiteral("ayarlar"), QStringLiteral("sgenislik"), QStringLiteral("210,1")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("ayarlar"), QStringLiteral("syukseklik"), QStringLiteral("85.7")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("ayarlar"), QStringLiteral("SAYFA_SOL_BOSLUK"), QStringLiteral("5")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("ayarlar"), QStringLiteral("drpOutputBin"), QStringLiteral("2")));
    account_receipts::Print p;
    p.kind = account_receipts::Kind::Payment;
    p.number = QStringLiteral("M-7");
    p.text = QStringLiteral("Ödendi");
    p.amount = m("1250.40");
    p.currency = 2;
    p.payer = QStringLiteral("Ayşe");
    p.receiver = QStringLiteral("Mehmet");
    p.printed = Clock::now();
    // Reads makbuz.ini, so it has to come after the writes above.
    p.page = account_receipts::pageSetup();
    const report::Document d = account_receipts::receiptDocument(p);
    EXPECT_EQ(d.page.paper, report::PageSetup::Paper::Custom);
    EXPECT_DOUBLE_EQ(d.page.sizeMm().width(), 210.1);
    EXPECT_DOUBLE_EQ(d.page.sizeMm().height(), 85.7);
    EXPECT_DOUBLE_EQ(d.page.marginsMm.left(), 5);
    EXPECT_EQ(d.page.feed, report::PageSetup::Feed::Tractor);
    // Stops the test here if there is no page, because pages[0] is used from now on.
    ASSERT_EQ(d.pageCount(), 1);
    const QStringList texts = d.pages[0].textList();
    // The kind Payment decides the heading, and the amount in words follows currency 2. Each text
    // has to match a whole item on the page, not a part of one.
    for (const char *t : {"TEDİYE MAKBUZU", "M-7", "Ödendi", "TESLİM EDEN", "Ayşe", "TESLİM ALAN", "Mehmet",
                          "10.03.2026 14:25", "Yalnız BinİkiYüzElli Euro Kırk EuroCent##"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    // Without a logo the company lines start at the left edge.
    const report::PageItem *company = d.pages[0].findElement(QStringLiteral("QRLabel_firma1"));
    ASSERT_TRUE(company);
    // No logo was set up, so the image item is left out altogether instead of being placed empty.
    EXPECT_EQ(d.pages[0].findElement(QStringLiteral("QRImage1")), nullptr);
    const report::PageItem *words = d.pages[0].findElement(QStringLiteral("QRLabel_yazi"));
    ASSERT_TRUE(words);
    EXPECT_DOUBLE_EQ(company->rect.left(), words->rect.left());

    // The signatories and copies come back the next time.
    ASSERT_TRUE(account_receipts::writeSignatories({.payer = QStringLiteral("Ayşe"), .collector = QStringLiteral("Can"),
                                                    .collectionCopies = 3}));
    const account_receipts::Signatories s = account_receipts::readSignatories();
    EXPECT_EQ(s.payer, "Ayşe");
    EXPECT_EQ(s.collector, "Can");
    EXPECT_EQ(s.collectionCopies, 3);
    // This count was not given when writing, and it comes back as 1, so one copy is the default.
    EXPECT_EQ(s.paymentCopies, 1);
}

// A paper or feed outside makbuz.ini's lists keeps the receipt's own page.
TEST_F(Receipts, AnUnknownPaperOrFeedKeepsTheReceiptsOwnPage)
{
    // Paper 7 and feed 9 are outside the lists and the margin is not a number, so each of the
    // three has to fall back by itself.
    IniFile ini(CompanyDir() + QStringLiteral("makbuz.ini"));
    ASSERT_TRUE(ini.writeString(QStringLiteral("ayarlar"), QStringLiteral("sayfaTipi"), QStringLiteral("7")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("ayarlar"), QStringLiteral("drpOutputBin"), QStringLiteral("9")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("ayarlar"), QStringLiteral("SAYFA_UST_BOSLUK"), QStringLiteral("x")));
    const report::PageSetup page = account_receipts::pageSetup();
    EXPECT_EQ(page.paper, report::PageSetup::Paper::A5Transverse);
    EXPECT_EQ(page.feed, report::PageSetup::Feed::Auto);
    // The unreadable top margin becomes 10 like the three that are not in the file at all.
    EXPECT_EQ(page.marginsMm, QMarginsF(10, 10, 10, 10));
}

// --- the term record's commands ---

struct TermRecord : Collections {
    // Record 100 with three payments: cash (51, movement 301, cash row 11),
    // card (52, movement 302, bank row 21) and one without a movement (53).
    void SetUp() override
    {
        // Runs first because it seeds the counters and adds account 5, which this record needs.
        Collections::SetUp();
        // Raised from 60 so that a restored instalment gets number 71 and stands clear of the
        // existing 61.
        ASSERT_TRUE(exec("UPDATE ref_cari_taksitler SET REC_ID = 70"));
        record(18);
        instalment(61, "2026-04-01", "300");
        // The bound values are payment number, due date, payment date, amount and payment kind, in
        // that order. The three amounts, 150, 200 and 50, make the 400 that totals() must return.
        const char *payment =
            "INSERT INTO cari_taksit_odemeler (ODEMEREF, CHID, TAKSIT_TARIH, ODEME_TARIHI, ODEME_SAATI, TAKSIT_TUTAR, "
            "EVRAKNO, ACIKLAMA, ACIKLAMA2, PTID, HAREKET_CINSI, HAREKET_TURU, ODEME_SEKLI) VALUES (?, 100, ?, ?, "
            "'10:00', ?, 'E', 'TAKSİT', 'ÖDEME', 1, 18, 2, ?)";
        ASSERT_TRUE(exec(payment, {51, "2026-02-01", "2026-02-02", 150, 14}));
        // This payment has no due date, which the restore test needs to see carried over.
        ASSERT_TRUE(exec(payment, {52, QVariant(), "2026-02-01", 200, 11}));
        ASSERT_TRUE(exec(payment, {53, "2026-01-01", "2026-03-01", 50, 99}));
        // TAKS_OD_ID ties each movement to its payment. Payment 53 gets none, so its removal must
        // cope with finding no movement.
        ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, TUTAR, TAKS_OD_ID, VDL_ID) VALUES "
                         "(301, 5, 150, 51, 100), (302, 5, 200, 52, 100)"));
        // Cash row 12 belongs to no movement and must survive every removal, including that of
        // payment 53, which has no movement either.
        ASSERT_TRUE(exec("INSERT INTO Kasam (SN, TARIH, CRHID) VALUES (11, '2026-02-02', 301), (12, '2026-02-02', 0)"));
        // Both bank rows name movement 302, but 22 has another MODUL. A delete by MODUL_ID alone
        // would take it too, so 22 must still be there at the end of each test.
        ASSERT_TRUE(exec("INSERT INTO banka (REC_ID, TARIH, MODUL, MODUL_ID) VALUES (21, '2026-02-01', 'FTR', 302), "
                         "(22, '2026-02-01', 'KA', 302)"));
    }
    // Gives the remaining ids as payments/movements/cash/bank; untouched it reads
    // 51,52,53/100,301,302/11,12/21,22.
    QString left() const
    {
        const auto ids = [this](const char *column, const char *table) {
            // group_concat gives NULL for an empty table, and coalesce turns that into an empty
            // text so that the slashes still line up. Column and table are pasted into the SQL, so
            // pass only fixed names.
            return rows(QStringLiteral("SELECT coalesce(group_concat(%1), '') FROM (SELECT %1 FROM %2 ORDER BY %1)")
                            .arg(QLatin1String(column), QLatin1String(table)));
        };
        return ids("ODEMEREF", "cari_taksit_odemeler") + "/" + ids("ID", "cari_hareketleri") + "/" + ids("SN", "Kasam")
               + "/" + ids("REC_ID", "banka");
    }
    // Takes the file name from the fixed clock, so it reads the log of the test's own day.
    QString log() const
    {
        QStringList lines;
        ReadAppLog(lines, applog::fileNameFor(Clock::now()));
        return lines.join(QLatin1Char('\n'));
    }
};

TEST_F(TermRecord, RemovingAPaymentTakesItsMovementsAndPostings)
{
    const std::optional<term_record::Header> h = term_record::readHeader(100);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->accountCode, "C005");
    EXPECT_EQ(term_record::totals(100)->payments, m("400"));
    EXPECT_EQ(term_record::totalText(QStringLiteral("ÖDEMELER Toplamı : "), m("400"), 1),
              QStringLiteral("ÖDEMELER Toplamı : %1 %2").arg(formatCurr(GetParaTuruFormat(1, true), m("400").raw()),
                                                            GetParaTuruAdi(1)));
    // Payment 51 leads to movement 301 and from there to cash row 11; all three go, while the bank
    // rows stay.
    ASSERT_TRUE(term_record::removePayment(51));
    EXPECT_EQ(left(), "52,53/100,302/12/21,22");
    ASSERT_TRUE(term_record::removePayment(52));
    EXPECT_EQ(left(), "53/100/12/22");
    // With no movement to follow, only the payment row itself disappears.
    ASSERT_TRUE(term_record::removePayment(53));
    EXPECT_EQ(left(), "/100/12/22");
    // The paid instalment is not restored.
    EXPECT_EQ(instalments(), "61|2026-04-01|300|TAKSİT");
}

TEST_F(TermRecord, GerialTurnsThePaymentBackIntoAnInstalment)
{
    // Adds an instalment from the payment's due date, amount, document and description, and then
    // removes the payment with its movement and posting, as removePayment() does.
    ASSERT_TRUE(term_record::restorePayment(*term_record::readHeader(100), 51));
    EXPECT_EQ(rows("SELECT TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, ACIKLAMA, PTID, HAREKET_CINSI, "
                   "HAREKET_TURU, CRID FROM cari_taksitler ORDER BY TAKSREF"),
              "61|100|2026-04-01|300|E1|TAKSİT|1|18|2|5\n71|100|2026-02-01|150|E|TAKSİT|1|18|2|5");
    EXPECT_EQ(left(), "52,53/100,302/12/21,22");
    // The 150 changes sides: instalments rise from 300 to 450 and payments fall from 400 to 250.
    const term_record::Totals t = *term_record::totals(100);
    EXPECT_EQ(t.instalments, m("450"));
    EXPECT_EQ(t.payments, m("250"));
    // The text matched includes the number in front of the statement; the same delete is logged
    // with 5 when all payments are removed at once.
    EXPECT_TRUE(log().contains("4:Delete from Kasam where CRHID = 301"));
    // A NULL due date stays NULL.
    ASSERT_TRUE(term_record::restorePayment(*term_record::readHeader(100), 52));
    // Found by its amount, as payment 52 is the only one of 200.
    EXPECT_EQ(rows("SELECT TAKSIT_TARIH FROM cari_taksitler WHERE TAKSIT_TUTAR = 200"), "NULL");
}

TEST_F(TermRecord, TumunuSilEmptiesEachList)
{
    // Takes the payments with their movements and postings, but neither the main movement 100 nor
    // the rows 12 and 22.
    ASSERT_TRUE(term_record::removeAllPayments(100));
    EXPECT_EQ(left(), "/100/12/22");
    EXPECT_TRUE(log().contains("5:Delete from Kasam where CRHID = 301"));
    // The instalments are a separate list with a command of their own; removing all payments does
    // not touch them.
    ASSERT_TRUE(term_record::deleteAllInstalments(100));
    EXPECT_EQ(instalments(), "");
}

TEST_F(TermRecord, AFailedRemovalChangesNothing)
{
    // Refuses the deletion of bank row 21, which belongs to payment 52. The other payments could
    // be removed, so the test shows that the whole set stands or falls together.
    ASSERT_TRUE(exec("CREATE TRIGGER refuse BEFORE DELETE ON banka BEGIN SELECT RAISE(ABORT, 'kilitli'); END"));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(term_record::removeAllPayments(100));
    // Every id is still there, including cash row 11 of payment 51, which the trigger does not
    // protect.
    EXPECT_EQ(left(), "51,52,53/100,301,302/11,12/21,22");
    // A removal that was undone must not appear in the log as if its statements had taken effect.
    EXPECT_FALSE(log().contains("Delete from Kasam"));
}

} // namespace
