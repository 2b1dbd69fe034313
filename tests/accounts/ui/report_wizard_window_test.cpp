// The report wizard window on a real company: typed descriptions and
// document numbers narrow the list at F5, the side narrows the list but
// not the subtotals, the reset, and the printout's title and balance
// before the period.
#include "accounts/accounts.h"
#include "accounts/ui/accounts_windows.h"
#include "accounts/ui/frm_cari_rapor_sihirbazi.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/ui/date_box.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"
#include "accounts/ui/window_typing.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace window_typing;

// Each test starts on account 5 with four movements and the wizard already shown for it. w comes
// from the registry and is not deleted here; destroyAll() in TearDown ends it.
struct WizardWindow : CompanyTest {
    WizardWindow() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    std::unique_ptr<TGlobalDataMod> module;
    Tcari_rapor_sihirbazi *w = nullptr;

    void SetUp() override
    {
        CompanyTest::SetUp();
        // The clock stands still before any window is made, so nothing that reads it depends on
        // the day the tests run.
        Clock::set(QDateTime(QDate(2026, 3, 20), QTime(9, 0)));
        TLDispMask = QStringLiteral("#,##0.00");
        registerAccounts();
        registerAccountsWindows();
        module = std::make_unique<TGlobalDataMod>();
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI) VALUES (5, 'C005', 'ALFA LTD')"));
        // Side 1 holds 100 and 12,50, side 2 holds 30 and 40, so the balance is 112,50 - 70,00 =
        // 42,50. Movement 1 alone lies before March; the printout test needs it for the balance
        // carried in.
        ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID, "
                         "ACIKLAMA, EVRAK_NO, OZEL_KOD_1, OZEL_KOD_2) VALUES "
                         "(1, 5, '2026-02-27', 14, 1, 100, 1, 'Kira şubat', 'E1', '', ''), "
                         "(2, 5, '2026-03-01', 8, 2, 30, 1, 'Havale', 'E2', '', ''), "
                         "(3, 5, '2026-03-02', 14, 1, 12.5, 1, 'Kira mart', 'E3', '', ''), "
                         "(4, 5, '2026-03-15', 17, 2, 40, 1, 'Senet', 'E4', '', '')"));
        auto *c = WindowRegistry::instance().onDemand(keys::Tcari_rapor_sihirbazi);
        ASSERT_TRUE(c);
        c->rcID = 5;
        w = static_cast<Tcari_rapor_sihirbazi *>(WindowRegistry::widgetOf(c));
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void TearDown() override
    {
        // w is still null when an ASSERT ended SetUp early, since gtest runs TearDown even then.
        if (w)
            w->close();
        // The reverse of SetUp: windows go first, the data module they were opened over last.
        WindowRegistry::instance().destroyAll();
        module.reset();
    }
    QList<int> ids() const
    {
        QList<int> out;
        for (int r = 0; r < w->list->count(); ++r)
            out << w->list->value(r, QStringLiteral("ID")).toInt();
        return out;
    }
};

} // namespace

TEST_F(WizardWindow, TypedFiltersNarrowTheListAtF5)
{
    EXPECT_EQ(w->lblUnvan->text(), "ALFA LTD");
    EXPECT_EQ(ids(), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(w->gBakiye->text(), "42,50");
    w->ACIKLAMA->setFocus();
    // The semicolon separates alternatives, so movements 2 and 4 both match. The blanks at the
    // ends must be gone from the box after F5.
    type(QStringLiteral("  Havale;Senet "));
    QTest::keyClick(focus(), Qt::Key_F5);
    EXPECT_EQ(w->ACIKLAMA->toPlainText(), "Havale;Senet");
    EXPECT_EQ(ids(), (QList<int>{2, 4}));
    EXPECT_EQ(w->aAlacak->text(), "70,00");

    w->EVRAK_NO->setFocus();
    // The description typed before still applies, so the two boxes narrow together. E4 is movement
    // 4; E9 matches no row and adds nothing, and the blanks around the semicolon do no harm.
    type(QStringLiteral("E4 ; E9"));
    QTest::keyClick(focus(), Qt::Key_F5);
    EXPECT_EQ(ids(), QList<int>{4});

    w->filtreKaldir();
    EXPECT_EQ(ids(), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(w->EVRAK_NO->text(), "");
}

TEST_F(WizardWindow, TheSideNarrowsTheListButNotTheSubtotals)
{
    // The click alone reads the list again, without F5 or Filtrele().
    w->kayitTipi->button(1)->click();
    EXPECT_EQ(ids(), (QList<int>{1, 3}));
    EXPECT_EQ(w->aBorc->text(), "112,50");
    // Movements 2 and 4 are off the list by now, yet their 30 + 40 still counts here.
    EXPECT_EQ(w->aAlacak->text(), "70,00");
    EXPECT_EQ(w->aBakiye->text(), "42,50");
    EXPECT_EQ(w->aIsaret->text(), "-B-");
}

TEST_F(WizardWindow, ThePrintoutCarriesThePeriodAndTheBalanceBeforeIt)
{
    w->chkTarih->setChecked(true);
    // The two dates are entered the wrong way round on purpose; Filtrele() has to put them in
    // order before it reads the list.
    w->Baslangic->setDate(QDate(2026, 3, 31));
    w->Bitis->setDate(QDate(2026, 3, 1));
    w->chkOnceki->setChecked(true);
    w->Filtrele();
    EXPECT_EQ(w->Baslangic->date(), QDate(2026, 3, 1));  // swapped
    EXPECT_EQ(ids(), (QList<int>{2, 3, 4}));
    const std::unique_ptr<report::Report> r = w->rapor();
    // The layout runs over the list's own statement. The callback holds r by reference, so r has
    // to outlive this call.
    const std::optional<report::Document> doc = report::layoutStatement(
        w->list->statement(), QStringLiteral("SQL_CaHa_Rap"), [&r](report::RowSource &rows) { return r->layout(rows); });
    ASSERT_TRUE(doc);
    const QStringList texts = doc->pages.front().textList();
    // The 100,00 is movement 1 of 27 February, the only one before the period. The literals hold
    // Turkish letters in UTF-8, hence fromUtf8.
    for (const char *t : {"CARİ HAREKET LİSTESİ ( 01.03.2026 - 31.03.2026 )", "01.03.2026 ÖNCESİ CARİ BAKİYE BİLGİLERİ",
                          "100,00", "RAPOR ALT TOPLAMI", "C005"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;

    // "<    : Küçük" takes the box away.
    w->kosul->setCurrentIndex(3);
    EXPECT_FALSE(w->chkOnceki->isEnabled());
    EXPECT_FALSE(w->chkOnceki->isChecked());
    EXPECT_FALSE(w->Bitis->isEnabled());
    // Only the start date, 1 March since the swap, bounds the list under this condition, and
    // choosing it was enough to read the list again.
    EXPECT_EQ(ids(), QList<int>{1});
}
