// A user with every cash right but the report's presses every print,
// preview and export door of the cash report windows, with a row in the
// book: the doors are disabled, and the commands behind them do nothing
// when reached anyway: no preview, no export dialog, no question (a print
// that fails asks one).
#include "cash/ui/banka_kasa_ozet.h"
#include "cash/ui/frm_bul.h"
#include "cash/ui/frm_detayli_raporlama.h"
#include "cash/ui/kasa_kar_zarar.h"
#include "cash/ui/raporhazirla.h"
#include "cash_windows_fixture.h"
#include "support/report_doors.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using CashReportDoors = CashWindowsTest;

TEST_F(CashReportDoors, NothingPrintsPreviewsOrExportsWithoutTheReportRight)
{
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL) VALUES (1, ?, 'KİRA', 100)"),
                     {kToday.toString(Qt::ISODate)}));
    report_doors::withoutReportRights();
    Tkasa_kar_zarar profitLoss;
    Tbanka_kasa_ozet summary;
    TFRMBUL search;
    Tfrm_detayli_raporlama wizard;
    Traporhazirla designer;
    struct Case {
        QWidget *window;
        std::vector<const char *> doors;
    };
    const Case cases[] = {
        {&profitLoss, {"RzButton16", "RzButton17"}},
        {&summary, {"RzButton1"}},
        {&search, {"actGelirRapor", "actGiderRapor", "actTumRapor", "actVeriAktar"}},
        {&wizard,
         {"RzButton9", "EXCEL2", "OZR2", "RzButton11", "EXCEL3", "OZR3", "G_RAPORLA", "RzButton51", "btnx3hazirla",
          "RzButton2"}},
        {&designer, {"Button1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window->metaObject()->className());
        c.window->show();
        ScriptedPrompts prompts;
        report_doors::ReportWatch watch;
        for (const char *door : c.doors)
            report_doors::press(c.window, QString::fromLatin1(door));
        if (c.window == &designer)
            EXPECT_EQ(report_doors::pressKey(&designer, QKeySequence(Qt::Key_F5)), report_doors::kRefused);
        EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(u',').toStdString();
        EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(u',').toStdString();
        c.window->hide();
    }
}

} // namespace
