// A user with every right but the report rights presses every print,
// preview and export door of the invoice and dispatch-note editors, each
// holding a saved document (the invoice with its instalments): buttons,
// every item of their menus, F9 and Ctrl+F9. Nothing previews, no export
// dialog comes up, nothing is asked, and an unsaved document is not saved
// for a print that cannot run.
#include "invoice_fixture.h"

#include "invoices/invoice_lines.h"
#include "invoices/ui/frm_cari_fatura_detay.h"
#include "invoices/ui/frm_cari_fatura_kayit_soru.h"
#include "invoices/ui/frm_cari_irsaliye_detay.h"
#include "platform/db/dataset.h"
#include "support/report_doors.h"
#include "support/scripted_prompts.h"

#include <QComboBox>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class EditorReportDoors : public InvoiceTest {
protected:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        ASSERT_TRUE(exec(QStringLiteral(
            "INSERT INTO cari_hareketleri_araci (CHID, CID, FATURA_NO, FATURA_TARIHI, KDV_DAHIL, KAPALI_FATURI, "
            "GENEL_TOPLAM, A_S, PTID, ODM_TURU, PESINODENEN, FTR) VALUES (7, 3, 'S-7', '2026-03-02', 'H', 'H', 200, 2, "
            "1, 14, 0, 1)")));
        ASSERT_TRUE(exec(QStringLiteral(
            "INSERT INTO stokhareketi (REFID, STOK_REFID, MODUL, MODUL_ID, GIREN, CIKAN, FIYAT, TUTAR, KDV, KDV_TUT, "
            "ISKONTO, ISK_TUT, DEPO_ID) VALUES (40, 1, 'NFAT', 7, 0, 20, 10, 200, 0, 0, 0, 0, 1)")));
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR) "
                                        "VALUES (1, 7, '2026-04-02', 200)")));
        ASSERT_TRUE(exec(QStringLiteral(
            "INSERT INTO cari_irsaliye (CHID, CID, IRS2FAT, KDV_DAHIL, KAPALI_FATURI, IRSALIYE_NO, IRSALIYE_TARIHI, "
            "GENEL_TOPLAM, A_S, PTID, ODM_TURU, FTR) VALUES (8, 3, 'H', 'H', 'E', 'I-8', '2026-03-02', 40, 2, 1, 8, 1)")));
        ASSERT_TRUE(exec(QStringLiteral(
            "INSERT INTO cari_irsaliye_detay (REFID, IRS_ID, STOKID, STOK_KODU, CINSI, BIRIMI, MIKTAR, FIYAT, TUTAR, "
            "DEPO_ID) VALUES (30, 8, 1, 'KALEM', 'Kurşun kalem', 'ADET', 4, 10, 40, 1)")));
        Rights_vadeli_islemler = ModuleRights{true, true, true, true, true};
        report_doors::withoutReportRights();
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        InvoiceTest::TearDown();
    }
    template <class Editor>
    std::unique_ptr<Editor> opened(TRECTYPE mode, qint32 chid, qint16 kind = 0)
    {
        auto editor = std::make_unique<Editor>();
        editor->CKKDRM = mode;
        editor->_chID1 = chid;
        editor->_A_S = kind;
        editor->_cariID = 3;
        editor->show();
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        return editor;
    }
    // Every door and print key of the editor pressed: nothing shown or asked.
    static void pressEveryDoor(QWidget *editor, std::initializer_list<const char *> doors)
    {
        ScriptedPrompts prompts;
        report_doors::ReportWatch watch;
        for (const char *door : doors) {
            SCOPED_TRACE(door);
            report_doors::press(editor, QString::fromLatin1(door));
        }
        report_doors::pressMenu(editor->findChild<QMenu *>(QStringLiteral("pprap")));
        for (const QKeySequence key : {QKeySequence(Qt::Key_F9), QKeySequence(Qt::CTRL | Qt::Key_F9)})
            EXPECT_EQ(report_doors::pressKey(editor, key), report_doors::kRefused) << key.toString().toStdString();
        EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(u',').toStdString();
        EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(u',').toStdString();
    }
};

} // namespace

TEST_F(EditorReportDoors, TheInvoiceEditorPrintsAndExportsNothing)
{
    auto editor = opened<Tcari_fatura_detay>(EDIT__, 7);
    ASSERT_TRUE(editor->pages->isTabVisible(editor->pages->indexOf(editor->tab_taks)));
    pressEveryDoor(editor.get(), {"B10", "SpeedButton20", "VerileriDisaAktar", "SpeedButton1", "SpeedButton6"});
}

TEST_F(EditorReportDoors, TheDispatchNoteEditorPrintsAndExportsNothing)
{
    auto editor = opened<Tcari_irsaliye_detay>(EDIT__, 8);
    ASSERT_FALSE(invoices::dispatchLines().dataset()->isEmpty());
    pressEveryDoor(editor.get(), {"B10", "SpeedButton1", "VerileriDisaAktar"});
}

// A print key on a new invoice would save it first: without the right
// nothing is asked and nothing written.
TEST_F(EditorReportDoors, APrintKeyOnANewInvoiceSavesNothing)
{
    auto editor = opened<Tcari_fatura_detay>(NEW__, -1, 2);
    ASSERT_TRUE(exec("INSERT INTO work.fatura_alt_bilgi (GIZLI_NO, STOKID, STOK_KODU, CINSI, MIKTAR, FIYAT, TUTAR, DRM) "
                     "VALUES (-1, 1, 'KALEM', 'Kalem', 1, 10, 10, 1)"));
    ASSERT_TRUE(invoices::invoiceLines().dataset()->refresh());
    pressEveryDoor(editor.get(), {"SpeedButton20"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_hareketleri_araci"), "1");
}

// The save question's after-save print is a door of its own.
TEST_F(EditorReportDoors, TheSaveQuestionOffersNoPrintAfterTheSave)
{
    Tcari_fatura_kayit_soru question;
    question.show();
    EXPECT_FALSE(question.fat_kayit_sonrasi->isEnabled());
}
