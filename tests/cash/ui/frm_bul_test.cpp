// The cash search window as users drive it.
#include "cash/ui/frm_bul.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace {

class CashSearchWindow : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        ASSERT_TRUE(LoadCurrencyFormats(company.dir()));
        Clock::set(QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
        const struct {
            const char *day, *tur;
            double income;
        } rows[] = {{"2024-03-09", "KİRA", 0.33333}, {"2024-03-10", "Kira", 0.33333},
                    {"2024-03-10", "AİDAT", 0.33333}, {"2024-01-05", "KİRA", 5}};
        int sn = 0;
        for (const auto &r : rows)
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL) VALUES (?, ?, ?, ?)"),
                             {++sn, QString::fromLatin1(r.day), QString::fromUtf8(r.tur), r.income}));
    }
    TGlobalDataMod module;
};

TEST_F(CashSearchWindow, OpensOnTheLastWeekSearchesTotalsAndHandsTheRowBack)
{
    TFRMBUL window;
    window.show();
    EXPECT_EQ(window.Label1->text(), QStringLiteral("KAYIT SAYISI ->3 ( ! bir haftalık kayıtlar listelenmiştir )"));

    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    TLDispMask = QStringLiteral("#,###0.0000"); // each addition kept to four decimals
    window.showTotals();
    EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("GelirTL\t:0,9999")))
        << prompts.last().text.toStdString();

    window.Edit1->setEditText(QStringLiteral("kir"));
    window.runSearch();
    EXPECT_EQ(window.Label1->text(), QStringLiteral("Bulunan Kayıt Sayısı ->3"));

    window.Bul_TKASA->last();
    window.goToSelected();
    EXPECT_TRUE(window.goKRC);
    EXPECT_EQ(window.goID, 2);
    EXPECT_EQ(window.goDt, QDate(2024, 3, 10));
}

// Typed as users search: text and Enter in the box runs the search, Down
// moves through the rows found without leaving the box, Esc starts anew and
// in the empty box closes the window.
TEST_F(CashSearchWindow, KeysInTheSearchBox)
{
    TFRMBUL window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.Edit1->setFocus();
    QWidget *box = QApplication::focusWidget();
    QTest::keyClicks(box, "kir");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window.Label1->text(), QStringLiteral("Bulunan Kayıt Sayısı ->3"));
    const int row = window.Bul_TKASA->currentRow();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(window.Bul_TKASA->currentRow(), row + 1);
    EXPECT_EQ(QApplication::focusWidget(), box);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(window.Edit1->currentText(), QString());
    EXPECT_TRUE(window.isVisible());
    // With nothing typed, Esc closes the window as in any dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.goKRC);
}

} // namespace
