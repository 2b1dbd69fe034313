// Due-dated records on a real company: the instalment plan, the save of a
// record with its down payment and posting in one unit, and the
// corrections of one instalment and one payment.
#include "accounts/accounts.h"
#include "accounts/due_dated.h"
#include "accounts/promissory_notes.h"
#include "core/amount_words.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/settings.h"
#include "platform/datetime.h"
#include "platform/report/document.h"
#include "support/another_program.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

using namespace duedated;
using movements::kinds::CustomerCheque;
using movements::kinds::Note;
using movements::kinds::OpenAccount;

// Runs makePlan, save, saveInstalment and savePayment against a company database and compares the
// rows they leave with literal text, columns joined by "|" and rows by line breaks. Typically a
// PlanInput becomes a Plan, its rows go into a Record, the record is saved and the tables are read
// back through the fixture's query helpers. The expected ids rest on the counters seeded in SetUp,
// so the first saved record gets 31 and its down payment 32. PaymentEdits starts from such a
// record and corrects its payment. The last tests turn instalments into note texts and printed
// layouts.
const QDate kDay(2026, 3, 10);

// The parse result is dereferenced unchecked, so the text has to be a valid amount with a dot as
// its decimal sign, such as "33.40".
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

// "date amount number" a row, rows joined by "; ".
QString shown(const Plan &plan)
{
    QStringList out;
    // Amounts lose their trailing zeros here, so expected texts say 33.4 for 33.40. A row without
    // a document number ends after the amount, and the trim removes the leading blank that a row
    // without a date would have.
    for (const PlanRow &r : plan.rows)
        out << (r.date.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + r.amount.toPlainString()
                + (r.documentNo.isEmpty() ? QString() : QLatin1Char(' ') + r.documentNo))
                   .trimmed();
    return out.join(QStringLiteral("; "));
}

// Logs in with all rights, because makePlan refuses a user who may not insert movements. The
// helpers below read whole tables, so a test that expects an empty string proves that nothing at
// all was written there.
struct DueDated : CompanyTest {
    DueDated() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}

    void SetUp() override
    {
        // The base SetUp has to run first, since the statements below already work on the
        // company's tables.
        CompanyTest::SetUp();
        // Fixes the time that save stamps on headers and payments. The 15 seconds are there to be
        // dropped: the tables are expected to hold 09:30.
        Clock::set(QDateTime(kDay, QTime(9, 30, 15)));
        registerAccounts();
        // Account 5 is the one planInput and record refer to, and its code and title come back in
        // the cash and bank texts.
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI) VALUES (5, 'C005', 'ALFA LTD')"));
        // Each counter holds the last number given out, so the next row gets one more: cash 11,
        // bank 21, movement 31, group 41, payment 51, instalment 61. Seeding them ten apart makes
        // an id stored in the wrong column visible in the expected rows.
        ASSERT_TRUE(exec("UPDATE ref_Kasam SET REC_ID = 10"));
        ASSERT_TRUE(exec("UPDATE ref_banka SET REC_ID = 20"));
        ASSERT_TRUE(exec("UPDATE ref_cari_hareketleri SET REC_ID = 30"));
        ASSERT_TRUE(exec("UPDATE ref_grup SET REC_ID = 40"));
        ASSERT_TRUE(exec("UPDATE ref_cari_taksit_odemeler SET REC_ID = 50"));
        ASSERT_TRUE(exec("UPDATE ref_cari_taksitler SET REC_ID = 60"));
        // Templates for the texts of posted rows. With account C005 the cash type becomes "T
        // C005"; the cash description joins the record's description and document number, which
        // leaves "Satış" when there is no number; the bank text becomes "AÇIK HESAP ALFA LTD" for
        // an open account.
        settings().setValues({{QStringLiteral("kasa_islem_turu"), QStringLiteral("T %CariNo")},
                              {QStringLiteral("kasa_aciklama"), QStringLiteral("%HareketAciklamasi%EvrakNo")},
                              {QStringLiteral("banka_aciklama"), QStringLiteral("%IslemSekli %CariUnvani")}});
    }

    // The order of the columns is the key to the expected strings. An SQL null is shown as NULL
    // and an empty string as nothing between two bars, so the two can be told apart. In links such
    // as KASA_ID, -1 stands for no linked row.
    QString movements() const
    {
        return rows("SELECT ID, MRID, KTARIHI, EVRAK_NO, VADE_TARIHI, CEK_DURUMU, HAREKET_CINSI, HAREKET_TURU, "
                    "ACIKLAMA, BANKA, SUBE, TUTAR, CAHAID, HAREKET_GRUP, KASA_ID, PTID, FATURA_ID, TAKS_OD_ID, "
                    "VDL_ID, BANKA_ID FROM cari_hareketleri ORDER BY ID");
    }
    // Has no ORDER BY, as do payments, cash and bank below, so an exact comparison is only
    // dependable while the table holds a single row.
    QString header() const
    {
        return rows("SELECT CHID, CID, FATURA_TARIHI, FATURA_SAATI, GENEL_TOPLAM, A_S, PESINODENEN, PTID, "
                    "KEFIL_ADSOYAD, BANKA, VADE_TARIHI, ODM_TURU, CHRKT_GRP_ID, CHID2, KYTR, FTR "
                    "FROM cari_hareketleri_araci");
    }
    QString instalments() const
    {
        return rows("SELECT TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, ACIKLAMA, PTID, HAREKET_CINSI, "
                    "HAREKET_TURU, CRID FROM cari_taksitler ORDER BY TAKSREF");
    }
    QString payments() const
    {
        return rows("SELECT ODEMEREF, CHID, TAKSIT_TARIH, ODEME_TARIHI, ODEME_SAATI, TAKSIT_TUTAR, ACIKLAMA, PTID, "
                    "HAREKET_CINSI, HAREKET_TURU, ODEME_SEKLI, PESIN_ODENEN, CHAR_ID FROM cari_taksit_odemeler");
    }
    QString cash() const
    {
        return rows("SELECT SN, TARIH, TUR, GELIR_TL, GELUR_DM, GIDER_TL, GIDER_DM, ACIKLAMA, CRHID FROM Kasam");
    }
    QString bank() const
    {
        return rows("SELECT REC_ID, TARIH, BANKA, GIRIS, GTIP, CIKIS, CTIP, ACIKLAMA, MODUL, MODUL_ID FROM banka");
    }
    QString audit() const { return rows("SELECT CHID, KAYIT_DURUMU FROM cari_hareketleri_hareket ORDER BY RECID"); }
    // Shows the last numbers in the order movement, group, payment, cash, bank, instalment.
    // Untouched counters read "30|40|50|10|20|60".
    QString counters() const
    {
        return rows("SELECT (SELECT REC_ID FROM ref_cari_hareketleri), (SELECT REC_ID FROM ref_grup), "
                    "(SELECT REC_ID FROM ref_cari_taksit_odemeler), (SELECT REC_ID FROM ref_Kasam), "
                    "(SELECT REC_ID FROM ref_banka), (SELECT REC_ID FROM ref_cari_taksitler)");
    }

    // A valid monthly note plan that tests then bend in one or two fields. The first due date is
    // the 31st of January in a leap year, so the second instalment has to be clamped to 29
    // February. It lies before the record's own date, which makePlan accepts.
    static PlanInput planInput(const char *total, const char *down, const char *count)
    {
        PlanInput in;
        in.accountId = 5;
        in.date = kDay;
        in.description = QStringLiteral("Satış");
        in.kind = Note;
        in.total = m(total);
        in.downPayment = m(down);
        in.countText = QString::fromLatin1(count);
        in.firstDue = QDate(2024, 1, 31);
        return in;
    }
    // Leaves the plan rows empty. For a cheque or an open account save then writes a single
    // instalment for the rest by itself; the tests with notes fill the rows from makePlan.
    static Record record(int kind, const char *total, const char *down)
    {
        Record r;
        r.account = {5, QStringLiteral("C005"), QStringLiteral("ALFA LTD")};
        r.date = kDay;
        r.description = QStringLiteral("Satış");
        r.kind = kind;
        r.total = m(total);
        r.downPayment = m(down);
        r.firstDue = QDate(2026, 4, 10);
        return r;
    }
};

TEST_F(DueDated, PlansSplitTheRestIntoDatedInstalmentsThatAddUpToIt)
{
    struct Case {
        const char *name;
        PlanInput input;
        const char *rows;
    };
    // Whole amounts with the remainder at the end: 100 over 3 gives 33, 33 and 34, where the plain
    // split gives 33.33, 33.33 and 33.34.
    PlanInput fractions = planInput("100", "0", "3");
    fractions.fractionsToLast = true;
    // With an amount given instead of a count, the count text stays empty and the number of
    // instalments follows from the rest. Here 1000 less 100 leaves 900, which is three times 250
    // and a last instalment of 150.
    PlanInput byAmount = planInput("1000", "100", "");
    byAmount.byAmount = true;
    byAmount.instalmentAmount = m("250");
    PlanInput oddAmount = planInput("100", "0", "");
    oddAmount.byAmount = true;
    oddAmount.instalmentAmount = m("33.40");
    PlanInput daily = planInput("90", "0", "3");
    daily.monthly = false;
    daily.days = 10;
    // Each month is counted from the instalment before it and not from the first date, so after 29
    // February the day stays at 29 instead of going back to 31. The last instalment takes up the
    // rounding in either direction: 100 over 7 rounds to 14.29, six of them make 85.74, and 14.26
    // is left.
    const Case cases[] = {
        {"monthly from the 31st", planInput("100", "0", "3"), "31.01.2024 33.33; 29.02.2024 33.33; 29.03.2024 33.34"},
        {"fractions to the last", fractions, "31.01.2024 33; 29.02.2024 33; 29.03.2024 34"},
        {"seven", planInput("100", "0", "7"),
         "31.01.2024 14.29; 29.02.2024 14.29; 29.03.2024 14.29; 29.04.2024 14.29; 29.05.2024 14.29; "
         "29.06.2024 14.29; 29.07.2024 14.26"},
        {"by amount with a rest", byAmount, "31.01.2024 250; 29.02.2024 250; 29.03.2024 250; 29.04.2024 150"},
        {"an amount that does not divide", oddAmount, "31.01.2024 33.4; 29.02.2024 33.4; 29.03.2024 33.2"},
        {"every ten days", daily, "31.01.2024 30; 10.02.2024 30; 20.02.2024 30"},
    };
    for (const Case &c : cases) {
        const Plan plan = makePlan(c.input, true);
        EXPECT_TRUE(plan.ok) << c.name << ": " << plan.warning.toStdString();
        EXPECT_EQ(shown(plan), QString::fromUtf8(c.rows)) << c.name;
    }
}

// The warning is compared in full, so the order of the messages and the line break after each of
// them count as well. A refused plan must also come back without rows, so that a caller has
// nothing to save by mistake.
TEST_F(DueDated, PlanRefusalsShowTheirMessages)
{
    struct Case {
        const char *name;
        PlanInput input;
        const char *warning;
    };
    PlanInput tooLarge = planInput("100", "0", "");
    tooLarge.byAmount = true;
    tooLarge.instalmentAmount = m("150");
    PlanInput belowOne = planInput("100", "0", "");
    belowOne.byAmount = true;
    belowOne.instalmentAmount = m("0.4");
    // The rest is 2 over 5 instalments. Moving the fractions to the last one leaves 0 for the
    // others, which is below the minimum of one.
    PlanInput zeroInstalments = planInput("10", "8", "5");
    zeroInstalments.fractionsToLast = true;
    // Total, rest and account are valid here, so the checks of the second group are reached, and
    // all three of its faults are reported together. The description holds blanks only, which
    // counts as missing.
    PlanInput nothing = planInput("100", "0", "3");
    nothing.description = QStringLiteral("  ");
    nothing.firstDue = QDate();
    nothing.kind = 0;
    // Also lacks the account, to show that the first group collects all of its messages before it
    // stops.
    PlanInput noAccount = planInput("0", "0", "3");
    noAccount.accountId = 0;
    const Case cases[] = {
        // The first group stops before the second is looked at.
        {"down payment equal to the total", planInput("100", "100", "3"),
         "Kalan tutar geçerli bir değer içermiyor !\r\n"},
        {"no total, no account", noAccount,
         "Toplam tutar geçerli bir değer içermiyor !\r\nKalan tutar geçerli bir değer içermiyor !\r\n"
         "Cari Referans Numarası bekleniyordu !\r\n"},
        {"instalment above the total", tooLarge,
         "-Taksit tutarı birden küçük olamaz.\r\n-Toplam tutar taksit ödeme tutarından küçük yada eşit "
         "olamaz.\r\n"},
        {"instalment below one", belowOne, "-Taksit tutarı birden küçük olamaz.\r\n"},
        {"zero instalments", zeroInstalments, "-Taksit tutarı birden küçük olamaz.\r\n"},
        {"more instalments than the total", planInput("5", "0", "6"),
         "-Toplam tutar taksit tutarından küçük olamaz.\r\n"},
        {"negative count", planInput("100", "0", "-2"), "-Taksit sayısı birden küçük olamaz.\r\n"},
        {"missing fields", nothing,
         "-İlk taksit tarihi belirtilmemiş.\r\n-Açıklama belirtilmemiş.\r\n-İşlem şekli seçilmemiş.\r\n"},
    };
    for (const Case &c : cases) {
        const Plan plan = makePlan(c.input, true);
        EXPECT_FALSE(plan.ok) << c.name;
        EXPECT_EQ(plan.warning, QString::fromUtf8(c.warning)) << c.name;
        EXPECT_TRUE(plan.rows.isEmpty()) << c.name;
    }
    // The same input is accepted with the right in place, so the warning comes from the missing
    // right alone.
    Rights_cari_hareket.Insx = false;
    EXPECT_EQ(makePlan(planInput("100", "0", "3"), true).warning, QStringLiteral("Yetkiniz Yetersiz !\r\n"));
}

// Text that cannot be read as a number is not refused: the whole 100 goes into one instalment, and
// countReset tells the caller to correct its input box. A negative count, by contrast, is refused
// above.
TEST_F(DueDated, ACountThatIsNoNumberIsOneAndTheBoxIsReset)
{
    const Plan plan = makePlan(planInput("100", "0", "abc"), true);
    EXPECT_TRUE(plan.ok);
    EXPECT_TRUE(plan.countReset);
    EXPECT_EQ(shown(plan), "31.01.2024 100");
}

TEST_F(DueDated, NumbersRunFromTheStartAndOnlyASaveMovesIt)
{
    PlanInput in = planInput("90", "0", "3");
    in.numbered = true;
    in.series = QStringLiteral(" A ");
    in.startNumber = 5;
    // The second argument marks a preview. The rows already carry the numbers 5 to 7, yet
    // nextNumber stays at 5, so looking at a plan repeatedly uses up no numbers. The series is
    // trimmed before it is put in front of the number.
    const Plan preview = makePlan(in, true);
    EXPECT_EQ(shown(preview), "31.01.2024 30 A 5; 29.02.2024 30 A 6; 29.03.2024 30 A 7");
    EXPECT_EQ(preview.series, "A");
    EXPECT_EQ(preview.nextNumber, 5);
    // Three numbers from 5 on are used up, so the next plan starts at 8.
    EXPECT_EQ(makePlan(in, false).nextNumber, 8);

    // One number shared by all instalments does not advance the start, even outside a preview.
    // Without a series the document number is the bare "5", with no blank before it.
    in.sameNumber = true;
    in.series.clear();
    const Plan same = makePlan(in, false);
    EXPECT_EQ(shown(same), "31.01.2024 30 5; 29.02.2024 30 5; 29.03.2024 30 5");
    EXPECT_EQ(same.nextNumber, 5);
}

TEST_F(DueDated, PlanOptionsGoBackAndForthThroughTheSettingsFile)
{
    // Has to be read before anything is written, since it checks the values that hold when no
    // options have been stored. The options written below differ from these in toCash and
    // numbered, so a write that did nothing would be noticed.
    const PlanOptions defaults = readPlanOptions();
    EXPECT_TRUE(defaults.toCash);
    EXPECT_FALSE(defaults.numbered);
    PlanOptions o;
    o.toCash = false;
    o.numbered = true;
    o.series = QStringLiteral("A");
    o.nextNumber = 14;
    o.fractionsToLast = true;
    o.kindIndex = 3;
    o.sideIndex = 1;
    o.oneWay = true;
    ASSERT_TRUE(writePlanOptions(o));
    const PlanOptions back = readPlanOptions();
    EXPECT_EQ(back.series, "A");
    EXPECT_EQ(back.nextNumber, 14);
    EXPECT_FALSE(back.toCash);
    EXPECT_TRUE(back.numbered && back.fractionsToLast && back.oneWay);
    EXPECT_EQ(back.kindIndex, 3);
    EXPECT_EQ(back.sideIndex, 1);
}

// Traces one save through all the tables it touches. The 1200 go into the main movement 31, the
// 200 into movement 32, payment 51 and cash row 11, and the remaining 1000 into four instalments
// of 250.
TEST_F(DueDated, ANoteWithACashDownPaymentWritesEveryRowInOneUnit)
{
    PlanInput in = planInput("1200", "200", "4");
    in.firstDue = QDate(2026, 4, 10);
    in.numbered = true;
    in.series = QStringLiteral("A");
    in.startNumber = 10;
    const Plan plan = makePlan(in, false);
    ASSERT_TRUE(plan.ok);
    EXPECT_EQ(plan.nextNumber, 14);
    Record r = record(Note, "1200", "200");
    r.rows = plan.rows;
    r.guarantorName = QStringLiteral("VELİ");
    ASSERT_EQ(save(r), 31);
    // Both movements share group 41 and carry 31 as VDL_ID. The down payment is on the opposite
    // side, points to the main movement through CAHAID, and links its cash row 11 and its payment
    // row 51.
    EXPECT_EQ(movements(),
              "31|5|2026-03-10||NULL||17|1|Satış|||1200|0|41|-1|1|-1|-1|31|-1\n"
              "32|5|2026-03-10||NULL||14|2|Satış (Peşinat)|||200|31|41|11|1|-1|51|31|-1");
    EXPECT_EQ(audit(), "31|1\n32|1");
    // The header has the same id as the main movement but holds the counter side, 2, as the
    // instalments do. CHID2 leads to the down payment's movement 32.
    EXPECT_EQ(header(), "31|5|2026-03-10|09:30|1200|2|200|1|VELİ||2026-04-10|17|41|32|2026-03-10|0");
    EXPECT_EQ(payments(), "51|31|2026-03-10|2026-03-10|09:30|200|PEŞİN ÖDENEN|1|14|2|14|1|32");
    EXPECT_EQ(cash(), "11|2026-03-10|T C005|200|0|0|0|Satış|32");
    EXPECT_EQ(bank(), "");
    // The description of an instalment is built from the kind's name and its place in the plan,
    // not from the record's "Satış".
    EXPECT_EQ(instalments(), "61|31|2026-04-10|250|A 10|SENET (1)|1|17|2|5\n"
                             "62|31|2026-05-10|250|A 11|SENET (2)|1|17|2|5\n"
                             "63|31|2026-06-10|250|A 12|SENET (3)|1|17|2|5\n"
                             "64|31|2026-07-10|250|A 13|SENET (4)|1|17|2|5");
    // Every counter has moved by the number of rows written, and the bank counter stands still
    // because the payment went to cash.
    EXPECT_EQ(counters(), "32|41|51|11|20|64");
}

// Number 31 is still taken and returned although no movement gets it; the header, the audit row
// and the instalment hang on it. The one-way box also turns the sides round, which is why A_S and
// HAREKET_TURU are 1 here and 2 for an ordinary note. CHID2 is -1 because there is no down
// payment.
TEST_F(DueDated, AOneWayRecordHasNoMainMovementButItsAuditAndHeader)
{
    Record r = record(Note, "300", "0");
    r.oneWay = true;
    r.rows = makePlan(planInput("300", "0", "1"), false).rows;
    ASSERT_EQ(save(r), 31);
    EXPECT_EQ(movements(), "");
    EXPECT_EQ(audit(), "31|1");
    EXPECT_EQ(rows("SELECT A_S, CHID2 FROM cari_hareketleri_araci"), "1|-1");
    EXPECT_EQ(rows("SELECT HAREKET_TURU, TAKSIT_TUTAR FROM cari_taksitler"), "1|300");
    EXPECT_EQ(payments(), "");
}

// The main movement takes side 1 for index 0 and side 2 for index 1, the counter side is the other
// one, and the one-way box swaps the two. Headers, instalments and down payments are written with
// the counter side.
TEST_F(DueDated, SidesFollowTheSideAndTheOneWayBox)
{
    EXPECT_EQ(sides(0, false).main, 1);
    EXPECT_EQ(sides(0, false).counter, 2);
    EXPECT_EQ(sides(1, false).main, 2);
    EXPECT_EQ(sides(0, true).main, 2);
    EXPECT_EQ(sides(0, true).counter, 1);
    EXPECT_EQ(sides(1, true).main, 1);
}

TEST_F(DueDated, ACustomerChequeCarriesItsBankDataAndOneInstalment)
{
    Record r = record(CustomerCheque, "500", "0");
    r.sideIndex = 0;
    r.chequeNo = QStringLiteral("123");
    // Differs from the record's first due date of 10 April on purpose: movement, header and
    // instalment must all take the cheque's own date.
    r.chequeDue = QDate(2026, 5, 1);
    r.bank = QStringLiteral("ZİRAAT");
    r.branch = QStringLiteral("MERKEZ");
    // Longer than the 50 characters an instalment keeps. The movement is expected to hold all 60,
    // so only the instalment's copy may be shortened.
    r.description = QString(60, QLatin1Char('x'));
    ASSERT_EQ(save(r), 31);
    EXPECT_EQ(movements(), "31|5|2026-03-10|123|2026-05-01|PORTFÖYDE|20|1|" + QString(60, QLatin1Char('x'))
                               + "|ZİRAAT|MERKEZ|500|0|41|-1|1|-1|-1|31|-1");
    EXPECT_EQ(rows("SELECT BANKA, SUBE, VADE_TARIHI, ODM_TURU FROM cari_hareketleri_araci"),
              "ZİRAAT|MERKEZ|2026-05-01|20");
    // The instalment's description is cut to its column.
    EXPECT_EQ(instalments(), "61|31|2026-05-01|500|123|" + QString(50, QLatin1Char('x')) + "|1|20|2|5");
}

// The record does carry a first due date, 10 April 2026, but that field belongs to the plan. An
// open account without a due date of its own must give NULL in header, instalment and movement
// alike, and not an empty text.
TEST_F(DueDated, AnOpenAccountWithoutADueDateStoresNull)
{
    Record r = record(OpenAccount, "80", "0");
    r.sideIndex = 1;
    r.documentNo = QStringLiteral("AH-1");
    ASSERT_EQ(save(r), 31);
    EXPECT_EQ(rows("SELECT VADE_TARIHI, A_S FROM cari_hareketleri_araci"), "NULL|1");
    EXPECT_EQ(instalments(), "61|31|NULL|80|AH-1|Satış|1|2|1|5");
    EXPECT_EQ(rows("SELECT HAREKET_TURU, VADE_TARIHI, CEK_DURUMU FROM cari_hareketleri"), "2|NULL|");
}

TEST_F(DueDated, ACardDownPaymentGoesToTheBankBook)
{
    Record r = record(OpenAccount, "1000", "300");
    // The payment kind chooses the book: a card payment gives a bank row and leaves the cash book
    // empty, and the movement then links BANKA_ID 21 while KASA_ID stays at -1.
    r.paymentKind = payment::Card;
    r.paymentBank = QStringLiteral("VAKIF");
    r.paymentBranch = QStringLiteral("ŞUBE");
    r.currency = 2;
    ASSERT_EQ(save(r), 31);
    // The money comes in, so amount and currency fill GIRIS and GTIP, while the outgoing pair
    // stays NULL. MODUL_ID 32 leads back to the down payment's movement, not to the record.
    EXPECT_EQ(bank(), "21|2026-03-10|VAKIF / ŞUBE|300|2|NULL|NULL|AÇIK HESAP ALFA LTD|FTR|32");
    EXPECT_EQ(cash(), "");
    EXPECT_EQ(rows("SELECT KASA_ID, BANKA_ID, BANKA, HAREKET_CINSI FROM cari_hareketleri WHERE ID = 32"),
              "-1|21|VAKIF|11");
    EXPECT_EQ(rows("SELECT TAKSIT_TUTAR FROM cari_taksitler"), "700");
}

// Without the transfer the down payment still gets its movement and its payment row, and only the
// posting to a book is left out. Neither the cash nor the bank counter may move, since no row uses
// their numbers.
TEST_F(DueDated, ADownPaymentWithoutTransferPostsNothing)
{
    Record r = record(OpenAccount, "1000", "300");
    r.transfer = false;
    ASSERT_EQ(save(r), 31);
    EXPECT_EQ(rows("SELECT KASA_ID, BANKA_ID, TAKS_OD_ID FROM cari_hareketleri WHERE ID = 32"), "-1|-1|51");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_taksit_odemeler"), "1");
    EXPECT_EQ(cash() + bank(), "");
    EXPECT_EQ(counters(), "32|41|51|10|20|61");
}

TEST_F(DueDated, ARefusedInstalmentLeavesNothingAndTheCountersAsTheyWere)
{
    // Fails on the second of four instalments, when one instalment has already been accepted. Only
    // a rollback of the whole unit can then leave the tables empty and the counters at their
    // seeded values.
    ASSERT_TRUE(exec("CREATE TRIGGER refuse BEFORE INSERT ON cari_taksitler WHEN NEW.TAKSREF = 62 "
                     "BEGIN SELECT RAISE(ABORT, 'kilitli'); END"));
    Record r = record(Note, "1200", "200");
    PlanInput in = planInput("1200", "200", "4");
    r.rows = makePlan(in, false).rows;
    ScriptedPrompts prompts;
    // Two messages are expected: the database's own text, then the general one that the record was
    // not saved.
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_FALSE(save(r));
    EXPECT_TRUE(prompts.texts().join(QString()).contains("kilitli"));
    EXPECT_EQ(prompts.last().text, "\r\nKayıt işlemi gerçekleştirilemedi.");
    EXPECT_EQ(movements() + header() + payments() + cash() + instalments() + audit(), "");
    EXPECT_EQ(counters(), "30|40|50|10|20|60");
}

// --- corrections ---

TEST_F(DueDated, AnInstalmentIsAddedOrCorrected)
{
    // A ref of -1 adds an instalment. A negative amount is accepted, a missing date is stored as
    // NULL, and the header's side is copied into the row. Record 7 has no header in the database,
    // which saveInstalment does not mind.
    ASSERT_TRUE(saveInstalment({.ref = -1, .recordId = 7, .currency = 2, .headerSide = 2, .accountId = 5,
                                .amount = m("-15.5"), .documentNo = QStringLiteral("E"),
                                .description = QStringLiteral("El ile")}));
    ASSERT_TRUE(saveInstalment({.ref = -1, .recordId = 7, .headerSide = 1, .accountId = 5,
                                .date = QDate(2026, 6, 1), .amount = m("10")}));
    EXPECT_EQ(instalments(), "61|7|NULL|-15.5|E|El ile|2|18|2|5\n62|7|2026-06-01|10|||1|18|1|5");
    // A correction writes date, amount, number and description only. The edit names no currency,
    // yet the row keeps its 2, so fields left out here do not reset the stored ones.
    ASSERT_TRUE(saveInstalment({.ref = 61, .date = QDate(2026, 7, 1), .amount = m("20"),
                                .documentNo = QStringLiteral("F"), .description = QStringLiteral("Yeni")}));
    EXPECT_EQ(rows("SELECT TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, ACIKLAMA, PTID FROM cari_taksitler WHERE TAKSREF = 61"),
              "2026-07-01|20|F|Yeni|2");

    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(saveInstalment({.ref = 61, .amount = Money()}));
    EXPECT_EQ(prompts.last().text, "\r\nGeçerli bir tutar giriniz.");
    // The instalment counter moved twice, for the two additions. Neither the correction nor the
    // refused zero took a number.
    EXPECT_EQ(counters(), "30|40|50|10|20|62");
}

// Corrections of a payment that save itself has posted, so the links between payment 51, movement
// 32 and the cash or bank row are real ones. The ids are fixed numbers and hold only if posted is
// the first save after the counters were seeded.
struct PaymentEdits : DueDated {
    // A record with a down payment of 200 posted as the given kind.
    PaymentEdit posted(int kind, int currency)
    {
        Record r = record(OpenAccount, "1000", "200");
        r.paymentKind = kind;
        r.currency = currency;
        r.sideIndex = 0;  // the down payment is a collection (side 2)
        r.paymentBank = QStringLiteral("VAKIF");
        EXPECT_EQ(save(r), 31);
        PaymentEdit e;
        e.ref = 51;
        // The opened values are the payment as it stood when editing began. Tests change amount
        // and paymentDate and leave the opened ones alone, so savePayment can tell whether the
        // posting has to follow.
        e.dueDate = e.paymentDate = e.openedPaymentDate = kDay;
        e.amount = e.openedAmount = m("200");
        e.description = QStringLiteral("PEŞİN ÖDENEN");
        e.currency = currency;
        e.side = 2;
        e.paymentKind = kind;
        return e;
    }
};

// Day and amount equal the opened ones, so the movement stays at 200. The payment row is saved all
// the same: the call returns true even though a message says that the movement was not changed, so
// the message alone is no sign of a failed save.
TEST_F(PaymentEdits, ChangedDescriptionsOnlyLeaveThePostingAsItWas)
{
    PaymentEdit e = posted(payment::Cash, 1);
    e.description2 = QStringLiteral("Not");
    e.dueDate = QDate();
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_TRUE(savePayment(e));
    EXPECT_EQ(prompts.last().text, "\r\nCari Hareket kaydı değiştirilemedi.");
    EXPECT_EQ(rows("SELECT TAKSIT_TARIH, ACIKLAMA2 FROM cari_taksit_odemeler"), "NULL|Not");
    EXPECT_EQ(rows("SELECT TUTAR FROM cari_hareketleri WHERE ID = 32"), "200");
}

// The cash book has a column per currency, and currency 2 puts the amount into GELUR_DM and leaves
// GELIR_TL at 0. Day and amount follow into the cash row, while its description stays "Satış" and
// does not take up the new document number.
TEST_F(PaymentEdits, ANewAmountAndDayFollowIntoTheMovementAndTheCashRow)
{
    PaymentEdit e = posted(payment::Cash, 2);
    e.amount = m("250");
    e.paymentDate = QDate(2026, 3, 12);
    e.documentNo = QStringLiteral("M-1");
    ASSERT_TRUE(savePayment(e));
    EXPECT_EQ(rows("SELECT KTARIHI, EVRAK_NO, TUTAR, PTID, HAREKET_TURU FROM cari_hareketleri WHERE ID = 32"),
              "2026-03-12|M-1|250|2|2");
    EXPECT_EQ(cash(), "11|2026-03-12|T C005|0|250|0|0|Satış|32");
    EXPECT_EQ(rows("SELECT ODEME_TARIHI, TAKSIT_TUTAR, EVRAKNO FROM cari_taksit_odemeler"), "2026-03-12|250|M-1");
}

TEST_F(PaymentEdits, AMissingBankRowIsToldAfterTheRestIsSaved)
{
    PaymentEdit e = posted(payment::Transfer, 1);
    // Removes the row that BANKA_ID still points to. This is told to the user but does not undo
    // the save: the movement goes to 180 and the call returns true, unlike a failing update of the
    // cash row, which rolls everything back.
    ASSERT_TRUE(exec("DELETE FROM banka"));
    e.amount = m("180");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_TRUE(savePayment(e));
    EXPECT_EQ(prompts.last().text, "\r\nBanka kaydına ulaşılamadı !");
    EXPECT_EQ(rows("SELECT TUTAR FROM cari_hareketleri WHERE ID = 32"), "180");
}

TEST_F(PaymentEdits, ABankRowTakesTheDayAndTheAmountOfItsSide)
{
    PaymentEdit e = posted(payment::Card, 3);
    e.amount = m("190");
    e.paymentDate = QDate(2026, 3, 11);
    ASSERT_TRUE(savePayment(e));
    // Only the day and the incoming amount differ from the posted row; currency, texts and links
    // stay. The bank text ends in a slash because posted gives no branch.
    EXPECT_EQ(bank(), "21|2026-03-11|VAKIF /|190|3|NULL|NULL|AÇIK HESAP ALFA LTD|FTR|32");
}

TEST_F(PaymentEdits, ARefusedCashUpdateRollsEverythingBack)
{
    PaymentEdit e = posted(payment::Cash, 1);
    // Lets the insert made by posted through and refuses only updates, so the failure comes while
    // the correction is being saved. Payment and movement must then read 200 again.
    ASSERT_TRUE(exec("CREATE TRIGGER refuse BEFORE UPDATE ON Kasam BEGIN SELECT RAISE(ABORT, 'kilitli'); END"));
    e.amount = m("150");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_FALSE(savePayment(e));
    EXPECT_EQ(prompts.last().text, "\r\nKasa kaydı değiştirilemedi.");
    EXPECT_EQ(rows("SELECT TAKSIT_TUTAR FROM cari_taksit_odemeler"), "200");
    EXPECT_EQ(rows("SELECT TUTAR FROM cari_hareketleri WHERE ID = 32"), "200");
    EXPECT_EQ(cash(), "11|2026-03-10|T C005|200|0|0|0|Satış|32");
}

TEST_F(PaymentEdits, AnInstalmentOrPaymentAnotherProgramDeletedIsNotWrittenAgain)
{
    for (bool paymentGone : {false, true}) {
        SCOPED_TRACE(paymentGone ? "payment" : "instalment");
        for (const char *t : {"cari_hareketleri", "cari_hareketleri_araci", "cari_taksitler", "cari_taksit_odemeler",
                              "Kasam"})
            ASSERT_TRUE(exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t))));
        // Emptying the tables and resetting these counters lets posted find its fixed ids 31, 51
        // and 11 in the second round too. The instalment counter is not reset, which is why the
        // instalment's ref is read from the table.
        ASSERT_TRUE(exec("UPDATE ref_cari_hareketleri SET REC_ID = 30"));
        ASSERT_TRUE(exec("UPDATE ref_cari_taksit_odemeler SET REC_ID = 50"));
        ASSERT_TRUE(exec("UPDATE ref_Kasam SET REC_ID = 10"));
        PaymentEdit e = posted(payment::Cash, 1);
        const qint64 instalment = value("SELECT TAKSREF FROM cari_taksitler").toLongLong();
        // The row disappears after the edit was filled in, as when another user deletes it while
        // the form is open. The save must neither insert it again nor carry the new amount into
        // the movement and the cash row.
        ASSERT_TRUE(asAnotherProgram(paymentGone ? "DELETE FROM cari_taksit_odemeler" : "DELETE FROM cari_taksitler"));
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        e.amount = m("250");
        EXPECT_FALSE(paymentGone ? savePayment(e) : saveInstalment({.ref = instalment, .amount = m("20")}));
        EXPECT_EQ(prompts.texts(), QStringList{"\r\nKayıt bulunamadı !"});
        EXPECT_EQ(rows("SELECT TUTAR FROM cari_hareketleri WHERE ID = 32"), "200");
        EXPECT_EQ(cash(), "11|2026-03-10|T C005|200|0|0|0|Satış|32");
    }
}

// Zero is refused before anything is posted, with the same message that saveInstalment gives.
TEST_F(PaymentEdits, AZeroAmountIsRefused)
{
    PaymentEdit e = posted(payment::Cash, 1);
    e.amount = Money();
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(savePayment(e));
    EXPECT_EQ(prompts.last().text, "\r\nGeçerli bir tutar giriniz.");
}

} // namespace

namespace {

using notes::NoteRow;
using notes::noteTexts;

// Currency 1 gives Turkish lira and 3 gives dollars in the texts checked below.
NoteRow noteRow(const char *amount, int currency = 1)
{
    return NoteRow{.title = QStringLiteral("ABC LTD"), .address1 = QStringLiteral("Cad. 1"),
                   .city = QStringLiteral("ANKARA"), .district = QStringLiteral("ÇANKAYA"),
                   .contact = QStringLiteral("Ali Veli"), .currency = currency, .due = QDate(2017, 3, 5),
                   .amount = m(amount)};
}

TEST_F(DueDated, NoteTextsNameTheAmountInFiguresAndWords)
{
    // The note is payable to the company itself, whose name is taken from this global, so it has
    // to be set before noteTexts is called.
    FirmaAdi = QStringLiteral("NORVAN A.Ş.");
    const notes::NoteTexts t = noteTexts(noteRow("1234.56"));
    EXPECT_EQ(t.currencyCaption, "Türk Lirası");
    // Whole and fraction are printed in separate boxes, each fenced with "#". 1234.56 becomes
    // "#1.234#" and "#56#", with a dot between the thousands.
    EXPECT_EQ(t.whole, "#1.234#" + TLShortName);
    EXPECT_EQ(t.fraction, "#56#");
    EXPECT_EQ(t.due, "05.03.2017");
    EXPECT_EQ(t.debtor, "ABC LTD");
    EXPECT_EQ(t.address, "ANKARA ÇANKAYA Cad. 1");
    EXPECT_TRUE(t.text.startsWith("       İşbu emre muharrer senedim mukabilinde, 05 Mart 2017 tarihinde Sayın, "
                                  "NORVAN A.Ş. veyahut emrühavalesine yukarıda yazılı yalnız #"
                                  + AmountToWords(1, WordsCurrency::TL, m("1234.56")) + "# ödeyeceğim. "))
        << t.text.toStdString();
    EXPECT_TRUE(t.text.endsWith(" mahkemelerinin selahiyetini şimdiden kabul ederim."));

    // An amount without a fraction gets dashes in place of "#0#", and an amount below one leaves
    // the whole part empty between its fences.
    EXPECT_EQ(noteTexts(noteRow("250")).fraction, "---------");
    const notes::NoteTexts small = noteTexts(noteRow("0.75"));
    EXPECT_EQ(small.whole, "##" + TLShortName);
    EXPECT_EQ(small.fraction, "#75#");
    // Without a title the contact person is named as the debtor.
    NoteRow untitled = noteRow("10");
    untitled.title.clear();
    EXPECT_EQ(noteTexts(untitled).debtor, "Ali Veli");
    // A dollar debt is stated in dollars.
    const notes::NoteTexts usd = noteTexts(noteRow("100", 3));
    EXPECT_EQ(usd.currencyCaption, USDShortName);
    EXPECT_EQ(usd.whole, "#100#" + USDShortName);
    EXPECT_TRUE(usd.text.contains(AmountToWords(1, WordsCurrency::Dollar, m("100"))));
}

TEST_F(DueDated, ARecordsNotesAreReadByDueDate)
{
    TDATA_TABLOLAR tables;
    Record r = record(Note, "300", "0");
    PlanInput in = planInput("300", "0", "3");
    in.firstDue = QDate(2026, 5, 1);
    r.rows = makePlan(in, false).rows;
    // The instalment saved first, 61, now falls due on 1 July and 63 on 1 May, so reading by id
    // would give the wrong order and only sorting by due date passes.
    std::swap(r.rows[0], r.rows[2]);  // written out of date order
    ASSERT_EQ(save(r), 31);
    const QList<NoteRow> read = notes::readNotes(31);
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[0].due, QDate(2026, 5, 1));
    EXPECT_EQ(read[2].due, QDate(2026, 7, 1));
    EXPECT_EQ(read[0].title, "ALFA LTD");
    EXPECT_TRUE(notes::readNotes(99).isEmpty());
}

} // namespace

namespace {

TEST_F(DueDated, TheNoteLayoutPrintsOneNoteAnInstalment)
{
    // Hides the fixture's query helper of the same name within this test. The three notes cover a
    // fraction, a whole amount and another currency.
    QList<NoteRow> rows{noteRow("1234.56"), noteRow("250"), noteRow("100", 3)};
    rows[0].number = QStringLiteral("A 1");
    rows[1].guarantorName = QStringLiteral("Kefil Bey");
    const report::Document d = notes::noteDocument(rows);
    EXPECT_EQ(d.page.paper, report::PageSetup::Paper::A4);
    EXPECT_EQ(d.page.marginsMm, QMarginsF(15, 10, 15, 10));
    // Collects the texts of one layout element over all pages, in the order of the notes, so that
    // index 1 belongs to the second note.
    const auto texts = [&d](const char *element) {
        QStringList out;
        for (const auto &[page, item] : d.itemsOf(QString::fromLatin1(element)))
            out << item->text;
        return out;
    };
    EXPECT_EQ(texts("LIRA"), QStringList({"#1.234#" + TLShortName, "#250#" + TLShortName, "#100#" + USDShortName}));
    EXPECT_EQ(texts("KURUS"), QStringList({"#56#", "---------", "---------"}));
    EXPECT_EQ(texts("PARA"), QStringList({"Türk Lirası", "Türk Lirası", USDShortName}));
    EXPECT_EQ(texts("EVRAKNO").first(), "A 1");
    EXPECT_EQ(texts("KEFIL")[1], "Kefil Bey");
    EXPECT_EQ(texts("VADE").first(), "05.03.2017");
    // An empty list gives a document without any such element, not one blank note.
    EXPECT_EQ(notes::noteDocument({}).itemsOf(QStringLiteral("LIRA")).size(), 0u);
}

TEST_F(DueDated, ThePaymentPlanGrowsWithItsLines)
{
    notes::PaymentPlan p;
    p.accountCode = QStringLiteral("C005");
    p.accountTitle = QStringLiteral("ALFA LTD");
    // Three due lines against one paid line, so that the two columns get different heights and it
    // shows which of them the rest of the layout follows.
    p.dueDates = {"10.04.2026", "10.05.2026", "10.06.2026"};
    p.dueAmounts = {"250,00", "250,00", "250,00"};
    p.paidDates = {"10.03.2026"};
    p.paidAmounts = {"200,00"};
    p.dueTotal = QStringLiteral("Toplam : 750,00");
    const report::Document d = notes::paymentPlanDocument(p);
    EXPECT_EQ(d.page.paper, report::PageSetup::Paper::A5Transverse);
    ASSERT_EQ(d.pageCount(), 1);
    const auto item = [&d](const char *name) { return d.itemsOf(QString::fromLatin1(name)).front().second; };
    EXPECT_EQ(item("qmem_cno")->text, "C005");
    EXPECT_EQ(item("qmem_cun")->text, "ALFA LTD");
    // Each line takes 19 units, so three lines give 57 and one gives 19. The separating line
    // follows the longer column, 57 plus a fixed 39, and the total is placed 5 units below the
    // bottom of the due column.
    EXPECT_DOUBLE_EQ(item("qrmem1")->rect.height(), 57);
    EXPECT_DOUBLE_EQ(item("qrmem3")->rect.height(), 19);
    EXPECT_DOUBLE_EQ(item("qrmemx")->line.length(), 57 + 39);
    EXPECT_DOUBLE_EQ(item("qrmem_top1")->rect.top(), item("qrmem1")->rect.bottom() + 5);
    EXPECT_EQ(item("qrmem_top1")->text, "Toplam : 750,00");
    // No total was set for the paid side, so the layout prints its zero text, even though the list
    // does hold a payment of 200.
    EXPECT_EQ(item("qrmem_top2")->text, "Toplam : 0,00");
}

} // namespace
