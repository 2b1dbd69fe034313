// The bank book's logic on a real company: the totals per currency, and
// "Banka > Kasa": what reaches the cash book and the bank row's mark, the
// checks before the dialog, and the refusals that must leave nothing behind.
#include "cash/bank_book.h"
#include "core/rights.h"
#include "support/company_fixture.h"
#include "support/lock_probe.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace {

const QDate kDay(2026, 3, 10);

struct BankBook : CompanyTest {
    // Preparing and posting a transfer both check rights, so the tests start with all of them and
    // take away the one they are about.
    BankBook() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}

    // A bank row; null amounts and codes stay NULL.
    void row(int id, const QDate &day, const QVariant &giris, const QVariant &gtip, const QVariant &cikis,
             const QVariant &ctip, const QString &fisNo = QStringLiteral("F1")) const
    {
        // The bank name and the description matter beyond filling the row: a transfer prepared
        // from it offers them as its type and description.
        ASSERT_TRUE(exec("INSERT INTO banka (REC_ID, TARIH, FIS_NO, BANKA, GIRIS, GTIP, CIKIS, CTIP, ACIKLAMA) "
                         "VALUES (?, ?, ?, 'ZİRAAT / MERKEZ', ?, ?, ?, ?, 'yatırılan')",
                         {id, day.toString(Qt::ISODate), fisNo, giris, gtip, cikis, ctip}));
    }
    int count(const QString &table) const { return value("SELECT COUNT(*) FROM " + table).toInt(); }
    // NULL reads as an empty string on either side of the slash, so an unmarked row gives "/" and
    // a moved one "KA/" followed by the SN of its cash row.
    QString mark(int id) const
    {
        return value("SELECT IFNULL(MODUL, '') || '/' || IFNULL(MODUL_ID, '') FROM banka WHERE REC_ID = ?", {id})
            .toString();
    }
};

// An invalid QVariant is bound as SQL NULL, which is not the same input as an amount of 0.
const QVariant null;

TEST_F(BankBook, TotalsCountEachAmountInItsOwnCurrency)
{
    row(1, kDay, 100, 2, null, null);        // a deposit in EUR only
    row(2, kDay, null, null, 30.25, 1);      // a withdrawal in TL
    row(3, kDay, 50, 1, 20, 3);              // an imported row carrying two currencies
    row(4, kDay.addDays(-1), 7, 1, null, null);
    // With a day only that day's rows count; without one the whole book does. The row of the day
    // before therefore raises the TL deposits from 50 to 57 in the second result alone.
    const std::optional<bank_book::Totals> day = bank_book::totals(kDay);
    const std::optional<bank_book::Totals> all = bank_book::totals();
    ASSERT_TRUE(day && all);
    struct Case {
        // Held by reference, so the totals must outlive the table of cases.
        const bank_book::Totals &totals;
        std::array<double, 3> in, out;
    };
    // Index 0 is TL, 1 EUR and 2 USD, one below the currency code. For the day, the TL rest is 50
    // - 30.25 = 19.75 and the USD rest 0 - 20 = -20, so a rest may be negative.
    for (const Case &c : {Case{*day, {50, 100, 0}, {30.25, 0, 20}}, Case{*all, {57, 100, 0}, {30.25, 0, 20}}})
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(c.totals.in[size_t(i)], Money::fromDouble(c.in[size_t(i)])) << i;
            EXPECT_EQ(c.totals.out[size_t(i)], Money::fromDouble(c.out[size_t(i)])) << i;
            EXPECT_EQ(c.totals.rest(i), Money::fromDouble(c.in[size_t(i)] - c.out[size_t(i)])) << i;
        }
    // A day without rows is a valid result of zeros, not a failed one.
    const std::optional<bank_book::Totals> empty = bank_book::totals(kDay.addDays(5));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->rest(0), Money());
}

// A rest shows in red only below 0: deposits past 64 bits are no figure,
// which must not read as the smallest number.
TEST(BankTotals, ARestPast64BitsLiesOnTheSideThatPassedThem)
{
    const Money none = Money::outOfRange();
    const auto m = [](double v) { return Money::fromDouble(v); };
    // With deposits out of range the rest is not below zero, with withdrawals out of range it is,
    // and with both it counts as not below.
    const struct {
        Money in, out;
        bool below;
    } cases[] = {
        {m(10), m(30.25), true}, {m(30.25), m(10), false}, {m(5), m(5), false},
        {none, m(10), false},    {m(10), none, true},      {none, none, false},
    };
    for (const auto &c : cases) {
        bank_book::Totals t;
        t.in[1] = c.in;
        t.out[1] = c.out;
        EXPECT_EQ(t.restBelowZero(1), c.below) << c.in.raw() << " " << c.out.raw();
    }
}

TEST_F(BankBook, DepositMovedToCashOnceAsAnExpense)
{
    // Emptied so that the single type counted at the end can only come from the posting.
    ASSERT_TRUE(exec("DELETE FROM Turler"));
    row(1, kDay, 100, 2, null, null);
    ScriptedPrompts prompts;
    std::optional<bank_book::CashTransfer> t = bank_book::prepareCashTransfer(1, kDay);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->amount, Money::fromWhole(100));
    EXPECT_EQ(t->currency, "EURO");
    // Money paid into the bank leaves the cash box, so a deposit in the bank book is an expense in
    // the cash book.
    EXPECT_EQ(t->section, bank_book::kGider);
    EXPECT_EQ(t->type, "ZİRAAT / MERKEZ");
    EXPECT_EQ(t->description, "yatırılan");
    // The user may change the type and date in the dialog. The apostrophe has to survive the SQL,
    // and the cash row must take the changed date instead of the bank row's.
    t->type = "Banka'ya yatan";
    t->date = kDay.addDays(1);
    const std::optional<int> sn = bank_book::postCashTransfer(1, *t);
    ASSERT_TRUE(sn);
    // A posting that succeeds asks nothing.
    EXPECT_TRUE(prompts.asked().empty());
    // The five other amount columns are added up to show 0.00, so the 100 sits in GIDER_DM and
    // nowhere else. The bank row's FIS_NO arrives as SIRA_NO.
    EXPECT_EQ(value("SELECT TARIH || '|' || TUR || '|' || printf('%.2f|%.2f', GELIR_TL + GELUR_DM + GELIR_USD "
                    "+ GIDER_TL + GIDER_USD, GIDER_DM) || '|' || ACIKLAMA || '|' || SIRA_NO || '|' || CRHID "
                    "FROM Kasam WHERE SN = ?",
                    {*sn})
                  .toString(),
              "2026-03-11|Banka'ya yatan|0.00|100.00|yatırılan|F1|0");
    EXPECT_EQ(mark(1), QStringLiteral("KA/%1").arg(*sn));
    // A type not yet known is added to the list with its CINSI left empty.
    EXPECT_EQ(value("SELECT IFNULL(CINSI, '') FROM Turler WHERE TUR_ADI = 'Banka''ya yatan'").toString(), "");

    // A second F9 only says it was moved, before any dialog.
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(bank_book::prepareCashTransfer(1, kDay));
    EXPECT_EQ(prompts.last().text, "\r\nAktif kayıt bilgileri kasa modülüne aktarılmış !");
    EXPECT_EQ(prompts.last().caption, "Dikkat");
    // Even a dialog still up from before posts nothing twice.
    prompts.answer(prompt::Ok);
    // The transfer object is the one already posted, so the refusal has to come from the stored
    // bank row, not from anything in the object.
    EXPECT_FALSE(bank_book::postCashTransfer(1, *t));
    EXPECT_EQ(count("Kasam"), 1);
    EXPECT_EQ(count("Turler"), 1);
}

TEST_F(BankBook, WithdrawalComesInAsIncomeUnderAnExistingType)
{
    ASSERT_TRUE(exec("INSERT INTO Turler (TUR_ADI, CINSI) VALUES ('BANKADAN ÇEKİLEN', 'GELİR')"));
    row(1, kDay, null, null, 250.5, 3);
    std::optional<bank_book::CashTransfer> t = bank_book::prepareCashTransfer(1, kDay);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->section, bank_book::kGelir);
    EXPECT_EQ(t->currency, "USD");
    // Typed in lower case, it must still match the stored capitals, including the Turkish pair i
    // and İ. Otherwise a second type would be added and the count below would be 2.
    t->type = "bankadan çekilen";
    ASSERT_TRUE(bank_book::postCashTransfer(1, *t));
    EXPECT_EQ(value("SELECT GELIR_USD FROM Kasam").toDouble(), 250.5);
    EXPECT_EQ(value("SELECT GIDER_USD + GIDER_DM + GIDER_TL + GELIR_TL + GELUR_DM FROM Kasam").toDouble(), 0);
    EXPECT_EQ(count("Turler"), 1);
}

TEST_F(BankBook, RowsThatCannotBeMovedAreRefusedBeforeTheDialog)
{
    struct Case {
        QVariant giris, gtip, cikis, ctip;
        const char *message;
    };
    // An amount of 0 counts as no amount even when a currency code is given, as the third case
    // shows. A code must be 1, 2 or 3: a missing one and 7 get the same message. Amounts on both
    // sides are refused even in the same currency.
    const Case cases[] = {
        {100, 1, 50, 1, "\r\nbanka giriş çıkışları aynı satırda yapılmamalı!"},
        {null, null, null, null, "\r\ntanımsız!"},
        {0, 1, 0, 1, "\r\ntanımsız!"},
        {100, null, null, null, "\r\nPara türü belirtilmemiş !"},
        {null, null, 40, 7, "\r\nPara türü belirtilmemiş !"},
    };
    int id = 0;
    for (const Case &c : cases) {
        row(++id, kDay, c.giris, c.gtip, c.cikis, c.ctip);
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(bank_book::prepareCashTransfer(id, kDay)) << id;
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.message)}) << id;
    }
}

TEST_F(BankBook, RefusedTransfersLeaveNothingBehind)
{
    ASSERT_TRUE(exec("DELETE FROM Turler"));
    row(1, kDay, 100, 2, null, null);
    // Prepared once while all rights are in place, then copied for each case, so that the refusals
    // come from the posting itself.
    const std::optional<bank_book::CashTransfer> preset = bank_book::prepareCashTransfer(1, kDay);
    ASSERT_TRUE(preset);
    // A refused posting must give back its key too, so the counter is compared along with the
    // rows.
    const int counter = value("SELECT REC_ID FROM ref_Kasam").toInt();
    struct Case {
        const char *name;
        std::function<void(bank_book::CashTransfer &)> change;
        const char *message;
    };
    // The bank row holds a deposit only. Switching the section to income points the posting at the
    // withdrawal side, where amount and currency are NULL.
    const Case cases[] = {
        {"section switched to the side without an amount",
         [](bank_book::CashTransfer &t) { t.section = bank_book::kGelir; },
         "\r\nişlem gerçekleştirilemiyor.\r\n\r\npara türü belirtilmemiş."},
        {"no right to write the cash book",
         [](bank_book::CashTransfer &) { Rights_kasa.Insx = false; }, "\r\nYetkiniz Yetersiz !"},
        {"no right to mark the bank row",
         [](bank_book::CashTransfer &) { Rights_banka.Updx = false; }, "\r\nYetkiniz Yetersiz !"},
    };
    const auto nothingLeft = [&](const char *name) {
        EXPECT_EQ(count("Kasam"), 0) << name;
        EXPECT_EQ(count("Turler"), 0) << name;
        EXPECT_EQ(mark(1), "/") << name;
        EXPECT_EQ(value("SELECT REC_ID FROM ref_Kasam").toInt(), counter) << name;
    };
    for (const Case &c : cases) {
        bank_book::CashTransfer t = *preset;
        t.type = "YENİ TÜR";
        // The rights are globals and keep what the previous case took away, so both are restored
        // before the next change is applied.
        Rights_kasa.Insx = Rights_banka.Updx = true;
        c.change(t);
        LockProbe prompts;
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(bank_book::postCashTransfer(1, t)) << c.name;
        EXPECT_EQ(prompts.texts(), QStringList{QString::fromUtf8(c.message)}) << c.name;
        // One entry per message, true when the write lock was free while the message was up.
        EXPECT_EQ(prompts.lockFree, std::vector<bool>({true})) << c.name;
        nothingLeft(c.name);
    }

    // The mark fails after the type and the cash row were written: both go.
    Rights_kasa.Insx = Rights_banka.Updx = true;
    // The trigger makes every update of the bank table fail, so only a rollback can remove what
    // was written before it.
    ASSERT_TRUE(exec("CREATE TRIGGER no_mark BEFORE UPDATE ON banka BEGIN SELECT RAISE(ABORT, 'kilitli'); END"));
    bank_book::CashTransfer t = *preset;
    t.type = "YENİ TÜR";
    LockProbe prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_FALSE(bank_book::postCashTransfer(1, t));
    EXPECT_EQ(prompts.lockFree, std::vector<bool>({true, true}));  // never while the lock is held
    // Both wait for the unit to end, in the order they arose: the engine's
    // refusal, then the posting's message.
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_EQ(prompts.last().text, "\r\nKayıt işlemi gerçekleştirilemedi.");
    EXPECT_EQ(prompts.asked().front().kind, prompt::Kind::Error);
    nothingLeft("mark refused");
}

TEST_F(BankBook, NoRightsNoDialog)
{
    row(1, kDay, 100, 1, null, null);
    Rights_kasa.Insx = false;
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(bank_book::prepareCashTransfer(1, kDay));
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nYetkiniz Yetersiz !"});
}

} // namespace
