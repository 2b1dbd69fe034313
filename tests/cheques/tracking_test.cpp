// The tracking window's logic on a real company: the due counts and their
// label, the row colours, the prefix search and date operators on the
// page's dataset, the delete leaving a posted cash row.
#include "cheques/cheque_tracking.h"
#include "cheques/cheques.h"
#include "cheque_fixture.h"
#include "core/data_modules.h"
#include "platform/db/dataset.h"

#include <gtest/gtest.h>

#include <memory>

using namespace cheques;

using ChequeTracking = ChequeTest;

// Of the four cheques, the paid one due today counts as well as the unpaid one, giving 2;
// yesterday's unpaid cheque is not carried over.
TEST_F(ChequeTracking, DueLabel)
{
    firmCheque("ÖDENMEDİ", "TL", 1, today());
    firmCheque("ÖDENDİ", "TL", 1, today());
    firmCheque("ÖDENMEDİ", "TL", 1, today().addDays(2));
    firmCheque("ÖDENMEDİ", "TL", 1, today().addDays(-1));
    // The reminder counts the cheques due on exactly that day: 2 days ahead finds one, while 5
    // finds none although a cheque falls due sooner. With 0 days the reminder part is left out, so
    // today's cheques are not shown twice.
    const struct {
        int days;
        const char *label;
    } cases[] = {{2, "Vadesi Dolan Çek Sayısı >>  Bugün : 2 Uyarı Sistemine Göre : 1"},
                 {0, "Vadesi Dolan Çek Sayısı >>  Bugün : 2"},
                 {5, "Vadesi Dolan Çek Sayısı >>  Bugün : 2"}};
    for (const auto &c : cases) {
        const std::optional<DueCounts> counts = dueCounts(Kind::Firm, c.days);
        ASSERT_TRUE(counts);
        EXPECT_EQ(dueLabel(*counts), QString::fromUtf8(c.label)) << c.days;
    }
    // The company has no customer cheque, so both counts are zero and the label is empty, not a
    // row of zeros.
    EXPECT_EQ(dueLabel(*dueCounts(Kind::Customer, 2)), QString());
    EXPECT_EQ(dueLabel({.today = 0, .reminder = 3}), "Vadesi Dolan Çek Sayısı >>  Uyarı Sistemine Göre : 3");
}

TEST(ChequeColours, Table)
{
    const QDate today(2024, 3, 15);
    RowColours c{.dueColours = true, .doneColours = true, .dueText = Qt::blue, .dueBackground = Qt::yellow,
                 .doneBackground = Qt::white, .doneText = Qt::gray, .reminderDays = 2};
    const CellColours due{Qt::yellow, Qt::blue};
    const CellColours done{Qt::white, Qt::gray};
    struct Case {
        Kind kind;
        const char *state;
        int inDays;
        bool dueOn, doneOn;
        std::optional<CellColours> expected;
    };
    // An unpaid cheque takes the due colours on the day itself and on exactly the reminder day
    // (2), not on the day between or after the due date. A state of the other kind, such as
    // "PORTFÖYDE" on a firm cheque, takes no colour.
    const Case cases[] = {
        {Kind::Firm, "ÖDENMEDİ", 0, true, true, due},      {Kind::Firm, "ÖDENMEDİ", 2, true, true, due},
        {Kind::Firm, "ÖDENMEDİ", 1, true, true, {}},       {Kind::Firm, "ÖDENMEDİ", -1, true, true, {}},
        {Kind::Firm, "ÖDENMEDİ", 0, false, true, {}},      {Kind::Firm, "ÖDENDİ", 0, true, true, done},
        {Kind::Firm, "ÖDENDİ", 0, true, false, {}},        {Kind::Firm, "PORTFÖYDE", 0, true, true, {}},
        {Kind::Customer, "PORTFÖYDE", 2, true, true, due}, {Kind::Customer, "TAHSİL EDİLDİ", 5, true, true, done},
        {Kind::Customer, "BANKA TAHSİLDE", 0, true, true, {}},
    };
    for (const Case &k : cases) {
        c.dueColours = k.dueOn;
        c.doneColours = k.doneOn;
        const std::optional<CellColours> got = colourOf(k.kind, c, QString::fromUtf8(k.state), today.addDays(k.inDays), today);
        // ASSERT leaves the test on a mismatch, so the comparisons below cannot read an empty
        // expected value.
        ASSERT_EQ(got.has_value(), k.expected.has_value()) << k.state << " " << k.inDays;
        if (got) {
            EXPECT_EQ(got->background, k.expected->background);
            EXPECT_EQ(got->text, k.expected->text);
        }
    }
}

class ChequeSearch : public ChequeTest {
protected:
    void SetUp() override
    {
        ChequeTest::SetUp();
        registerCheques();
        global = std::make_unique<TGlobalDataMod>();
    }
    std::unique_ptr<TGlobalDataMod> global;
};

TEST_F(ChequeSearch, PrefixAndDateOperators)
{
    firmCheque("ÖDENMEDİ", "TL", 1, QDate(2024, 3, 10), false, "A1", "İŞ BANKASI");
    firmCheque("ÖDENMEDİ", "TL", 1, QDate(2024, 3, 20), false, "A2", "KİŞİ BANK");
    firmCheque("ÖDENMEDİ", "TL", 1, QDate(2024, 4, 1), false, "A3", "100%_BANK");
    firmCheque("ÖDENMEDİ", "TL", 1, QDate(2024, 4, 2), false, "A4", "100X BANK");
    db::Dataset &list = *global->ds(QStringLiteral("TF_CEK"));
    // Each search closes the list again, so the next filter is applied to a closed dataset and its
    // rows are read afresh.
    const auto numbers = [&](const Search &s) {
        applySearch(list, Kind::Firm, s);
        EXPECT_TRUE(list.open());
        QStringList found;
        for (int row = 0; row < list.count(); ++row)
            found << list.value(row, QStringLiteral("CEK_NUMARASI")).toString();
        list.close();
        return found.join(',');
    };
    const int bank = 2;
    // "KİŞİ BANK" holds the same letters in its middle and must stay out; the lower-case "i" has
    // to match the Turkish "İ".
    EXPECT_EQ(numbers({.field = bank, .text = "iş"}), "A1");
    // Typed "%" and "_" stand for themselves. Taken as SQL wildcards they would let in "100X BANK"
    // too.
    EXPECT_EQ(numbers({.field = bank, .text = "100%_"}), "A3");
    EXPECT_EQ(numbers({.field = bank, .text = "  "}), "A1,A2,A3,A4");
    // Between includes its end day, 1 April (A3); After and Before leave out the day they name.
    EXPECT_EQ(numbers({.op = DateOperator::Between, .start = {2024, 3, 15}, .end = {2024, 4, 1}}), "A2,A3");
    EXPECT_EQ(numbers({.op = DateOperator::After, .start = {2024, 4, 1}}), "A4");
    // Text and date narrow together: "1" alone fits A3 and A4, and the date then drops A4, due on
    // 2 April itself.
    EXPECT_EQ(numbers({.field = bank, .text = "1", .op = DateOperator::Before, .start = {2024, 4, 2}}), "A3");
    EXPECT_EQ(numbers({}), "A1,A2,A3,A4");
    // The order outlasts the next search. "KİŞİ" comes before "İŞ" because K has the lower code
    // point.
    applyOrder(list, QStringLiteral("BANKA_ADI"));
    EXPECT_EQ(numbers({}), "A3,A4,A2,A1");
}

// A firm range from 20 March to 1 March gets its end moved up to the start, while the same range
// for customers stays reversed. Missing dates become the clock's day, which is set here because
// this test has no fixture.
TEST(ChequeSearchRange, FirmMovesAnEarlyEndCustomerDoesNot)
{
    Clock::set(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    Search firm{.op = DateOperator::Between, .start = {2024, 3, 20}, .end = {2024, 3, 1}};
    Search customer = firm;
    settleRange(Kind::Firm, firm);
    settleRange(Kind::Customer, customer);
    EXPECT_EQ(firm.end, QDate(2024, 3, 20));
    EXPECT_EQ(customer.end, QDate(2024, 3, 1));
    Search empty{.op = DateOperator::Between};
    settleRange(Kind::Firm, empty);
    EXPECT_EQ(empty.start, QDate(2024, 3, 15));
    EXPECT_EQ(empty.end, QDate(2024, 3, 15));
}

TEST_F(ChequeTracking, DeleteLeavesThePostedCashRow)
{
    const int id = firmCheque("ÖDENDİ", "TL", 5, today(), true);
    exec("INSERT INTO Kasam (SN, TARIH, TUR, GIDER_TL, CRHID) VALUES (3, '2024-03-15', 'FİRMA ÇEK İŞLEMLERİ', 5, 0)");
    // Links the cheque to cash row 3, so the delete has a row it could wrongly take along.
    exec("UPDATE firma_cek SET MODUL_ID = 3 WHERE OTO_SN = ?", {id});
    EXPECT_EQ(chequeExists(Kind::Firm, id), true);
    ASSERT_TRUE(deleteCheque(Kind::Firm, id));
    EXPECT_EQ(chequeExists(Kind::Firm, id), false);
    EXPECT_EQ(count("Kasam"), 1);
}
