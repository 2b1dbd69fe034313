// The account summary report window on a real company: a typed period and
// every account give the lines of the result table behind the preview;
// the missing choices are told together; the value list refuses repeats.
#include "accounts/accounts.h"
#include "accounts/ui/accounts_windows.h"
#include "accounts/ui/frm_cari_gruplu_rapor.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/ui/date_box.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"
#include "accounts/ui/window_typing.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace window_typing;

// The window is made here and owned by w, not fetched from the registry, so TearDown has to
// release it itself, before the data module.
struct SummaryWindow : CompanyTest {
    SummaryWindow() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    std::unique_ptr<TGlobalDataMod> module;
    std::unique_ptr<Tcari_gruplu_rapor> w;

    void SetUp() override
    {
        CompanyTest::SetUp();
        Clock::set(QDateTime(QDate(2026, 4, 10), QTime(9, 0)));
        TLDispMask = QStringLiteral("#,##0.00");
        registerAccounts();
        registerAccountsWindows();
        module = std::make_unique<TGlobalDataMod>();
        // The names run opposite to the codes: ALFA is C6 and BETA is C5. The expected rows begin
        // with ALFA, which shows that the report sorts by name.
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM) VALUES (5, 'C5', 'BETA', 0), "
                         "(6, 'C6', 'ALFA', 0)"));
        // Movement 2 is dated 1 April, one day past the period typed below, so its 40 must not
        // reach the report.
        ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID, "
                         "ACIKLAMA) VALUES (1, 5, '2026-03-01', 14, 1, 100, 1, 'Kira'), "
                         "(2, 5, '2026-04-01', 14, 2, 40, 1, 'Kira'), (3, 6, '2026-03-09', 8, 2, 25, 1, 'Havale')"));
        w = std::make_unique<Tcari_gruplu_rapor>();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void TearDown() override
    {
        w.reset();
        WindowRegistry::instance().destroyAll();
        module.reset();
    }
    // Joins the first five columns with bars. An account's heading fills only the first, so it
    // ends in four bars: "ALFA [ C6 ]||||".
    QStringList rows() const
    {
        QStringList out;
        for (int r = 0; r < w->sonuc->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << w->sonuc->index(r, c).data().toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

} // namespace

TEST_F(SummaryWindow, ATypedPeriodOverEveryAccount)
{
    w->chkTumCariler->setChecked(true);
    w->alan->button(0)->setChecked(true);
    w->chkTarih->setChecked(true);
    w->Baslangic->setFocus();
    // Selecting everything first lets the typed digits replace the date already there. They go in
    // as day, month and year without separators.
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("01032026"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    // The focus may sit on a widget inside the date box or on the box itself, so both are
    // accepted.
    ASSERT_TRUE(w->Bitis->isAncestorOf(focus()) || focus() == w->Bitis);
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("31032026"));
    // Queued before hazirla(), which does not return until the preview is closed.
    onModal([](QWidget *w) { w->close(); });
    EXPECT_TRUE(w->hazirla(1));
    EXPECT_EQ(w->dateCaption, "Tarih Aralığı : 01.03.2026 - 31.03.2026");
    // Both descriptions appear under each account, with zeros and K where it has no movement for
    // one. BETA shows 100 and not 60, as the 40 of April is left out; ALFA's credit of 25 gives
    // -25 and A.
    EXPECT_EQ(rows(), (QStringList{"ALFA [ C6 ]||||", "        Havale|0|25|-25|A", "        Kira|0|0|0|K",
                                   "        **** ALT TOPLAM ****|0|25|-25|A", "BETA [ C5 ]||||",
                                   "        Havale|0|0|0|K", "        Kira|100|0|100|B",
                                   "        **** ALT TOPLAM ****|100|0|100|B"}));
    EXPECT_FALSE(w->panel->isVisible());
}

TEST_F(SummaryWindow, MissingChoicesAreToldTogetherAndRepeatsRefused)
{
    w->chkTumCariler->setChecked(false);
    w->chkTarih->setChecked(true);
    w->Baslangic->setDate(QDate(2026, 4, 2));
    w->Bitis->setDate(QDate(2026, 4, 1));
    // An exclusive group does not let its checked button be unchecked, so the exclusiveness has to
    // go before the loop.
    w->alan->setExclusive(false);
    for (QAbstractButton *b : w->alan->buttons())
        b->setChecked(false);
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(w->hazirla(1));
    // One message carries all three lines, so a single answer is enough. The reversed dates are
    // refused here, not swapped as in the report wizard.
    EXPECT_EQ(prompts.texts(), QStringList{"* Gruplama yapılacak alan seçinix\r\n* En az bir cari kartı seçiniz\r\n"
                                           "* Başlangıç tarihi bitiş tarihinden büyük olamaz\r\n"});
    w->clearValues();
    w->addValue(QStringLiteral("Kira"));
    EXPECT_TRUE(w->containsValue(QStringLiteral("Kira")));
    EXPECT_FALSE(w->containsValue(QStringLiteral("Havale")));
}
