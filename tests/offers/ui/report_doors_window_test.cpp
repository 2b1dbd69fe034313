// A user without the offer and order report rights presses the export
// doors of the offer, order and due-delivery lists, each listing a row:
// the export dialog never comes up and nothing is asked.
#include "offers_ui_fixture.h"

#include "offers/ui/form_list_windows.h"
#include "platform/db/dataset.h"
#include "support/report_doors.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace {

class OfferReportDoors : public OffersWindowTest {
protected:
    void SetUp() override
    {
        OffersWindowTest::SetUp();
        ASSERT_TRUE(exec("INSERT INTO MTeklif (RID, FIRMA, FDRUMU) VALUES (1, 'ACME', 1)"));
        ASSERT_TRUE(exec("INSERT INTO MSparis (RID, FIRMA, FDRUMU) VALUES (1, 'ACME', 1)"));
        ASSERT_TRUE(exec("INSERT INTO DSparis (RID, MID, STOK_ID, MIKTAR) VALUES (1, 1, 7, 3)"));
        report_doors::withoutReportRights();
    }
};

} // namespace

TEST_F(OfferReportDoors, NoListExportsWithoutTheReportRight)
{
    for (const char *name : {"Tteklif_formlari", "Tsparis_formlari", "Tteslim_edilecekler"}) {
        SCOPED_TRACE(name);
        auto *w = qobject_cast<FormListWindow *>(WindowRegistry::instance().onDemand(QString::fromLatin1(name)));
        ASSERT_NE(w, nullptr);
        w->show();
        w->SorguCalistirClick();
        ASSERT_TRUE(w->list->isOpen() && !w->list->isEmpty());
        ScriptedPrompts prompts;
        report_doors::ReportWatch watch;
        for (const char *door : {"DisaAktar", "actExport"})
            report_doors::press(w, QString::fromLatin1(door));
        EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(u',').toStdString();
        EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(u',').toStdString();
        w->close();
    }
}

// The editor's "Form Yazdır" (button and F10) follows the report right of
// the record it shows, an offer's or an order's; its key says so.
TEST_F(OfferReportDoors, NoFormPrintsWithoutTheReportRight)
{
    for (TForm_Type kind : {TEKLIF__, SPARIS__}) {
        Tyeni_teklif_2 *w = openEditor(EDIT__, kind, 1);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->ToolButton10->isEnabled()) << kind;
        report_doors::ReportWatch watch;
        {
            OkToAll said;
            report_doors::press(w, QStringLiteral("ToolButton10"));
            EXPECT_EQ(said.asked, report_doors::kRefused) << kind;
        }
        EXPECT_EQ(report_doors::pressKey(w, QKeySequence(Qt::Key_F10)), report_doors::kRefused) << kind;
        EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(u',').toStdString();
        w->close();
    }
}
