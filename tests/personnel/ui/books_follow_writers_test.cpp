// The open books follow postings they are not told of: the cash entry
// wizard's logic names no window, and the cash book, bank book and
// personnel window on show read their rows again once its unit has
// committed, and not after a posting that was refused.
#include "cash/cash.h"
#include "cash/entry_wizard.h"
#include "cash/ui/frm_banka_modul.h"
#include "cash/ui/frm_kasa.h"
#include "core/data_modules.h"
#include "personnel/personnel.h"
#include "personnel/ui/frm_personel.h"
#include "personnel/personnel_fixture.h"
#include "platform/db/dataset.h"
#include "support/scripted_prompts.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace entry_wizard;

// Posts through the entry wizard while the cash book, bank book and personnel window are open, and
// compares what they show before and after. SetUp writes the card and the bank, registers both
// subsystems, then makes the data module and the windows. The tests never refresh a window
// themselves, so a changed figure can only come from the window following the commit.
class BooksFollowWriters : public PersonnelTest {
protected:
    void SetUp() override
    {
        PersonnelTest::SetUp();
        // The only card, written before the personnel window opens, so it is the one whose
        // payments and paid total that window shows.
        employee = card(QStringLiteral("AYŞE KAYA"), 1000);
        exec("INSERT INTO Firma_Banka_Bilgileri (BANKA_ADI, SUBE_ADI) VALUES ('ZİRAAT', 'ULUS')");
        registerCash();
        registerPersonnel();
        module = std::make_unique<TGlobalDataMod>();
        cash = std::make_unique<TFRM_KASA>();
        cash->show();
        bank = std::make_unique<TBanka_modul>();
        bank->show();
        people = std::make_unique<TFRM_PERSONEL>();
        people->show();
    }
    void TearDown() override
    {
        // Windows go before the data module, in the reverse of the order SetUp made them, so no
        // window outlives the module it was opened on.
        people.reset();
        bank.reset();
        cash.reset();
        module.reset();
    }
    struct Shown {
        int cashRows, bankRows, payments;
        QString cashCount, bankCount, paid;
    };
    // Takes row counts from the windows' own datasets and the texts from their labels, not from
    // the database, so a book that missed a commit still gives its old figures here.
    Shown shown() const
    {
        return {cash->TKASA->count(),          bank->tbanka->count(),       people->TALT->count(),
                cash->Kayit_Sayisi->text(),    bank->KayitSayisi->text(),   people->lblOdenen->text()};
    }

    int employee = 0;
    std::unique_ptr<TGlobalDataMod> module;
    std::unique_ptr<TFRM_KASA> cash;
    std::unique_ptr<TBanka_modul> bank;
    std::unique_ptr<TFRM_PERSONEL> people;
};

} // namespace

TEST_F(BooksFollowWriters, AWizardPostingRefreshesEveryOpenBookItWrote)
{
    const QDate today = Clock::today();
    // Only the first of the three amounts is set; the other two stay zero.
    const Amounts hundred{Money::fromDouble(100), Money(), Money()};
    struct Case {
        const char *name;
        // The posting is kept as a callable so that it runs inside the loop, after the figures
        // before it have been taken.
        std::function<std::optional<Posted>()> post;
        int cashRows, bankRows, payments;  // added to what each window showed
    };
    const Case cases[] = {
        {"personnel payment: a cash row and a payment",
         [&] {
             // The employee travels as text and must read as a number: the card's SN works, while
             // "1a" in the next test is refused.
             return post(PersonnelEntry{today, QStringLiteral("AVANS"), QStringLiteral("AYŞE KAYA"),
                                        QString::number(employee), true, hundred, QString()});
         },
         1, 0, 1},
        {"bank deposit: a cash row and a bank row",
         [&] {
             // The account is named by the bank and branch inserted in SetUp, joined with " / ".
             return post(BankEntry{Kind::BankDeposit, today, QStringLiteral("ZİRAAT / ULUS"),
                                   QStringLiteral("Yatırılan"), hundred, QString(), QString()});
         },
         1, 1, 0},
        {"cash income: the cash book only", [&] {
             return post(CashEntry{Kind::CashIncome, today, QStringLiteral("SATIŞ"), QStringLiteral("Peşin"),
                                   hundred, QString()});
         },
         1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case because the rows stay: every case adds one cash row, so the
        // third starts with two more than the first did, and only the difference is checked.
        const Shown before = shown();
        ASSERT_TRUE(c.post());
        const Shown after = shown();
        EXPECT_EQ(after.cashRows, before.cashRows + c.cashRows);
        EXPECT_EQ(after.bankRows, before.bankRows + c.bankRows);
        EXPECT_EQ(after.payments, before.payments + c.payments);
        // The caption is checked against the rows now held, so a window that reads its rows again
        // but leaves its count text old fails here.
        EXPECT_EQ(after.cashCount, QStringLiteral("Kayıt Sayısı : %1").arg(after.cashRows));
        EXPECT_EQ(after.bankCount, QStringLiteral("Kayit Sayisi : %1").arg(after.bankRows));
        // The paid total must change exactly when a payment was added. The advance of 100 is dated
        // 10.03.2024, inside the current period, so it counts; the bank deposit and the cash
        // income must leave the label alone.
        EXPECT_EQ(after.paid != before.paid, c.payments > 0) << after.paid.toStdString();
    }
}

TEST_F(BooksFollowWriters, ARefusedPostingLeavesEveryBookAsItWas)
{
    const Shown before = shown();
    ScriptedPrompts prompts;
    // One answer is queued for the message that tells of the refusal.
    prompts.answer(prompt::Ok);
    // An employee value that is no number is refused before anything is written.
    EXPECT_FALSE(post(PersonnelEntry{Clock::today(), QStringLiteral("AVANS"), QStringLiteral("AYŞE KAYA"),
                                     QStringLiteral("1a"), true, {Money::fromDouble(5), Money(), Money()},
                                     QString()}));
    const Shown after = shown();
    EXPECT_EQ(after.cashRows, before.cashRows);
    EXPECT_EQ(after.payments, before.payments);
    EXPECT_EQ(after.cashCount, before.cashCount);
    EXPECT_EQ(after.paid, before.paid);
}
