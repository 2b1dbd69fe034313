// The term records and payments page of a saved invoice on a real company:
// payments removed with their movements and postings by their links under
// the page's log codes, returned to term records, deleted all at once, and
// its payment list.
#include "core/applog.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "invoices/invoices.h"
#include "invoices/term_records.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>
#include <memory>

using namespace invoices;

namespace {

// Each test starts from the same rows, chosen so that every delete has a neighbour it must not
// touch: another invoice's payment, a movement without a payment, and a bank row of another
// module.
class TermRecords : public CompanyTest {
protected:
    TermRecords() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    void SetUp() override
    {
        CompanyTest::SetUp();
        // The fixed clock also names the log file, because log() asks for the file of
        // Clock::now().
        Clock::set(QDateTime(QDate(2026, 5, 10), QTime(9, 0)));
        registerInvoices();
        module = std::make_unique<TDATA_TABLOLAR>();
        // The counter is set above the term records 50 and 51 inserted next, so restored ones get
        // 61 and 62 and can be picked out with TAKSREF > 60.
        ASSERT_TRUE(exec("UPDATE ref_cari_taksitler SET REC_ID = 60"));
        // Invoice 11: a term record, and payments in cash (1), by card (2),
        // by cheque (3), one without its movement (4); invoice 12 a payment (5).
        ASSERT_TRUE(exec("INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR) VALUES "
                         "(50, 11, '2026-06-01', 400), (51, 12, '2026-06-01', 50)"));
        // Payment 2 has no TAKSIT_TARIH: it shows that a restore carries NULL over and that the
        // payment list does not sort by that column.
        ASSERT_TRUE(exec("INSERT INTO cari_taksit_odemeler (ODEMEREF, CHID, TAKSIT_TARIH, ODEME_TARIHI, "
                         "TAKSIT_TUTAR, EVRAKNO, ACIKLAMA, PTID, HAREKET_CINSI, HAREKET_TURU, ODEME_SEKLI) VALUES "
                         "(1, 11, '2026-05-10', '2026-05-10', 100, 'E1', 'bir', 1, 14, 2, 14), "
                         "(2, 11, NULL, '2026-05-11', 20, 'E2', 'iki', 1, 11, 2, 11), "
                         "(3, 11, '2026-05-12', '2026-05-12', 30, 'E3', 'üç', 1, 20, 2, 20), "
                         "(4, 11, '2026-05-13', '2026-05-13', 40, 'E4', 'dört', 1, 14, 2, 14), "
                         "(5, 12, '2026-05-13', '2026-05-13', 50, 'E5', 'beş', 1, 14, 2, 14)"));
        // TAKS_OD_ID links a movement to its payment. Payment 4 has none, and movement 199 with -1
        // belongs to no payment and must outlive every removal.
        ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, TAKS_OD_ID, TUTAR) VALUES "
                         "(101, 5, 1, 100), (102, 5, 2, 20), (103, 5, 3, 30), (105, 5, 5, 50), (199, 5, -1, 9)"));
        ASSERT_TRUE(exec("INSERT INTO Kasam (SN, CRHID, GELIR_TL) VALUES (1, 101, 100), (5, 105, 50), (9, 199, 9)"));
        // Both bank rows carry MODUL_ID 102 and differ only in MODUL, so a delete by the id alone
        // would wrongly take row 3 too.
        ASSERT_TRUE(exec("INSERT INTO banka (REC_ID, MODUL, MODUL_ID) VALUES (2, 'FTR', 102), (3, 'KA', 102)"));
    }
    void TearDown() override { module.reset(); }
    // Gives the remaining keys of payments, movements, cash rows and bank rows as four sorted
    // lists. Before any removal it reads "1,2,3,4,5|101,102,103,105,199|1,5,9|2,3".
    QString left()
    {
        const auto ids = [](const char *column, const char *table) {
            return QStringLiteral("(SELECT group_concat(%1) FROM (SELECT %1 FROM %2 ORDER BY %1))")
                .arg(QLatin1String(column), QLatin1String(table));
        };
        return rows(QStringLiteral("SELECT %1, %2, %3, %4")
                        .arg(ids("ODEMEREF", "cari_taksit_odemeler"), ids("ID", "cari_hareketleri"),
                             ids("SN", "Kasam"), ids("REC_ID", "banka")));
    }
    QString log()
    {
        QStringList lines;
        ReadAppLog(lines, applog::fileNameFor(Clock::now()));
        return lines.join(QLatin1Char('\n'));
    }

    ScriptedPrompts prompts;
    std::unique_ptr<TDATA_TABLOLAR> module;
};

TEST_F(TermRecords, APaymentGoesWithItsMovementAndPosting)
{
    struct Case {
        qint64 ref;
        const char *left;
    };
    // The cases run one after another on the same data, so each expectation includes what the
    // earlier ones removed and their order matters.
    const Case cases[] = {
        {1, "2,3,4,5|102,103,105,199|5,9|2,3"},  // cash: its cash row
        {2, "3,4,5|103,105,199|5,9|3"},          // card: its invoice bank row only
        {3, "4,5|105,199|5,9|3"},                // cheque: nothing posted
        {4, "5|105,199|5,9|3"},                  // no movement: the payment alone
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(term_record::removePayment(c.ref, kPageLogCodes)) << c.ref;
        EXPECT_EQ(left(), c.left) << c.ref;
    }
    EXPECT_TRUE(log().contains(QStringLiteral("9:Delete from Kasam where CRHID = 101")));
    // Payment 4 has no movement id to delete by; falling back to 0 would send a delete for rows
    // that are not its own.
    EXPECT_FALSE(log().contains(QStringLiteral("CRHID = 0")));
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(TermRecords, DeleteAllPaymentsOfOneInvoice)
{
    // Ends in the same state as the four single removals above. Payment 5 stays because it belongs
    // to invoice 12.
    ASSERT_TRUE(term_record::removeAllPayments(11, kPageLogCodes));
    EXPECT_EQ(left(), "5|105,199|5,9|3");
    EXPECT_TRUE(log().contains(QStringLiteral("7:Delete from Kasam where CRHID = 101")));
    // This one takes the invoice's CHID and clears record 50, while deleteInstalment takes the
    // TAKSREF of a single record.
    ASSERT_TRUE(term_record::deleteAllInstalments(11));
    EXPECT_EQ(rows("SELECT TAKSREF FROM cari_taksitler"), "51");
    ASSERT_TRUE(term_record::deleteInstalment(51));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_taksitler"), "0");
}

TEST_F(TermRecords, APaymentReturnsToATermRecord)
{
    // The header supplies the account: its accountId 5 turns up as CRID in the restored rows.
    const term_record::Header header{.recordId = 11, .accountId = 5};
    ASSERT_TRUE(term_record::restorePayment(header, 1, kPageLogCodes));
    ASSERT_TRUE(term_record::restorePayment(header, 2, kPageLogCodes));
    EXPECT_EQ(rows("SELECT TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, ACIKLAMA, PTID, HAREKET_CINSI, "
                   "HAREKET_TURU, CRID FROM cari_taksitler WHERE TAKSREF > 60 ORDER BY TAKSREF"),
              "61|11|2026-05-10|100|E1|bir|1|14|2|5\n62|11|NULL|20|E2|iki|1|11|2|5");
    EXPECT_EQ(left(), "3,4,5|103,105,199|5,9|3");
    EXPECT_TRUE(log().contains(QStringLiteral("8:Delete from Kasam where CRHID = 101")));

    // A term record that cannot be written keeps the payment.
    ASSERT_TRUE(exec("CREATE TRIGGER no_terms BEFORE INSERT ON cari_taksitler BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // Two answers are queued because the restore's message is checked as the last one shown, not
    // as the only one.
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_FALSE(term_record::restorePayment(header, 3, kPageLogCodes));
    EXPECT_EQ(prompts.last().text, "\r\nTaksit kaydı geri alınamadı !");
    // The same state as after the second restore: payment 3 and its movement 103 are still there,
    // so a failed insert leaves nothing half removed.
    EXPECT_EQ(left(), "3,4,5|103,105,199|5,9|3");
    // The counter stays at 62 as well, so the failed attempt uses up no number.
    EXPECT_EQ(value("SELECT REC_ID FROM ref_cari_taksitler").toInt(), 62);
}

TEST_F(TermRecords, PaymentsListInTheOrderTheyWereMade)
{
    db::Dataset *payments = module->ds(QStringLiteral("SQL_ODM"));
    // The query is bound to its invoice before it is opened; payment 5 of invoice 12 must not show
    // up.
    payments->setParam(QStringLiteral("ID"), 11);
    ASSERT_TRUE(payments->open());
    QStringList refs;
    for (bool ok = payments->first(); ok; ok = payments->next())
        refs << payments->value(QStringLiteral("ODEMEREF")).toString();
    // Sorting by TAKSIT_TARIH would give 2,1,3,4, since SQLite puts NULL first in ascending order.
    EXPECT_EQ(refs.join(QLatin1Char(',')), "1,2,3,4");
}

} // namespace
