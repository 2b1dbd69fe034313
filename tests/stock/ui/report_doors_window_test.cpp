// A user without the stock report rights presses every report, export and
// print door of the stock browser, the movement browser, the critical
// level list, the stock card and the quick movement window, with cards and
// movements listed: nothing previews, no export dialog comes up, nothing
// is asked.
#include "stock_fixture.h"
#include "core/command_statements.h"
#include "platform/db/dataset.h"
#include "stock/ui/frm_kritik_seviye.h"
#include "stock/ui/frm_stok_hareketleri.h"
#include "stock/ui/frm_stok_karti.h"
#include "stock/ui/frm_yeni_hizli_hareket.h"
#include "stock/ui/frm_yeni_stok_karti.h"
#include "support/report_doors.h"
#include "support/scripted_prompts.h"

#include <QMenu>
#include <gtest/gtest.h>

namespace {

// Opens five stock windows with the report rights withdrawn and presses their report, export and
// print doors one after another. SetUp makes sure there is something to report, so silence cannot
// come from an empty list. The shown helper fetches a window by its registered name and leaves it
// visible, and TearDown closes what is still open. A watch records what comes up during a press,
// and the scripted prompts record what was asked.
class StockReportDoors : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        ASSERT_TRUE(IsTablosuKur(QStringLiteral("bakiyerporu"), isTablosuSql(QStringLiteral("bakiyerporu"))));
        // Ten pieces in and none out: card 1 has a balance of 10 and the movement browser a row.
        exec("INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, GIREN, CIKAN, TUTAR, PTID, DEPO_ID, MODUL, "
             "MODUL_ID) VALUES (1, 1, '2024-03-01', 10, 0, 100, 1, 1, 'STOK', -1)");
        // A critical level of 50 lies above the balance of 10, which puts card 1 on the critical
        // list.
        exec("UPDATE anastokgirisi SET KRITIK = 50");
        report_doors::withoutReportRights();
    }
    void TearDown() override
    {
        // Done before the base TearDown, so the windows close while the fixture still stands.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        StockTest::TearDown();
    }
    template <class W>
    W *shown(const QString &name)
    {
        auto &r = WindowRegistry::instance();
        QWidget *w = qobject_cast<QWidget *>(r.autoCreated(name));
        // Some windows are made at start and others on demand; trying both spares the caller from
        // knowing which.
        if (!w)
            w = r.onDemand(name);
        w->show();
        // Gives null when the registered window is of another class; the test asserts on it.
        return dynamic_cast<W *>(w);
    }
};

} // namespace

TEST_F(StockReportDoors, NothingPreviewsOrExportsWithoutTheReportRight)
{
    auto *browser = shown<Tstok_karti>(keys::Tstok_karti.name());
    ASSERT_TRUE(browser);
    browser->SorguCalistir();
    auto *movements = shown<Tstok_hareketleri>(keys::Tstok_hareketleri.name());
    ASSERT_TRUE(movements);
    movements->ListeyiCalistir();
    auto *critical = shown<Tkritikseviyedekistoklar>(keys::Tkritikseviyedekistoklar.name());
    ASSERT_TRUE(critical);
    // An empty list would make the presses below prove nothing.
    ASSERT_GT(critical->KTIKLISTE->count(), 0);
    auto *card = shown<Tyeni_stok_karti>(keys::Tyeni_stok_karti.name());
    ASSERT_TRUE(card);
    auto *quick = shown<Tyeni_hizli_hareket>(keys::Tyeni_hizli_hareket.name());
    ASSERT_TRUE(quick);

    struct Case {
        QWidget *window;
        const char *door;
        QMenu *menu;  // dropped down by the door's click
        int refused;  // items that say the right is missing
    };
    const Case cases[] = {
        {browser, "Raporlar", browser->RaporMenu, 1},  // the chart
        {movements, "Raporlar", movements->RaporMenu, 0},
        {critical, "Raporla", nullptr, 0},
        {critical, "Export", nullptr, 0},
        {card, "KartiYazdir", nullptr, 0},
        {quick, "FisYazdir", nullptr, 0},
        {quick, "FisRaporla", nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.window->metaObject()->className()) + " " + c.door);
        ScriptedPrompts prompts;
        for (int i = 0; i < c.refused; ++i)
            prompts.answer(prompt::Ok);
        // Has to exist before the press, to catch what the press brings up.
        report_doors::ReportWatch watch;
        report_doors::press(c.window, QString::fromLatin1(c.door));
        report_doors::pressMenu(c.menu);
        EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(u',').toStdString();
        // A list of refused copies of the message: with 0 it is empty, which means nothing may be
        // asked.
        EXPECT_EQ(prompts.texts(), QStringList(c.refused, QStringLiteral("\r\nYetkiniz yetersiz !")));
    }
    ScriptedPrompts prompts;
    report_doors::ReportWatch watch;
    // The shortcut is a door of its own, beside the buttons pressed above, and is refused without
    // a prompt.
    EXPECT_EQ(report_doors::pressKey(quick, QKeySequence(Qt::CTRL | Qt::Key_P)), report_doors::kRefused);
    EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(u',').toStdString();
    EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(u',').toStdString();
}
