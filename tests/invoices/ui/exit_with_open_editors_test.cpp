// The program's exit while an invoice or dispatch-note editor holds typed
// work: the editor asks before the books close; keeping the work keeps the
// program and the company open for the editor's F2, letting it go lets the
// exit close the books and back them up.
#include "core/settings.h"
#include "core/ui/entry_grid.h"
#include "invoices/ui/frm_cari_fatura_detay.h"
#include "invoices/ui/frm_cari_fatura_kayit_soru.h"
#include "invoices/ui/frm_cari_irsaliye_detay.h"
#include "invoice_fixture.h"
#include "platform/datetime.h"
#include "support/key_steps.h"
#include "support/session_end.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using ExitWithOpenEditors = InvoiceTest;

TEST_F(ExitWithOpenEditors, EachEditorIsAskedBeforeTheBooksClose)
{
    struct Case {
        const char *what;
        std::function<DocumentEditor *()> make;
        QStringList header;  // typed from the account box on
        QString question;
        QString saved;       // the document's lines as read back
    };
    const Case cases[] = {
        {"invoice", [] { return new Tcari_fatura_detay; }, {"=izmir-1", "Enter", "=S-1"},
         "\r\nFatura kaydında değişiklikler olmuş. İşlem durdurulsun mu?",
         "SELECT CIKAN, FIYAT FROM stokhareketi"},
        {"dispatch note", [] { return new Tcari_irsaliye_detay; }, {"=izmir-1", "Enter"},
         "\r\nİrsaliye kaydında değişiklikler olmuş. İşlem durdurulsun mu?",
         "SELECT MIKTAR, FIYAT FROM cari_irsaliye_detay"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Clock::set(QDateTime(QDate(2026, 3, 10), QTime(11, 0)));
        company.reopen();
        QDir(BackupDir + CompanyCode).removeRecursively();
        Tmain_form main;
        main.show();
        // The first show reads the rights and settings of the company: the test's own after it.
        Rights_fatura = Rights_cari_hareket = ModuleRights{true, true, true, true, true};
        settings().setValues({{QStringLiteral("fat_kdv_dhl"), false}, {QStringLiteral("fat_kapali"), true},
                              {QStringLiteral("irs_otonum"), true}});
        std::unique_ptr<DocumentEditor> editor(c.make());
        editor->CKKDRM = NEW__;
        editor->_A_S = 2;
        // In front with the keyboard, once the window system has done so.
        const auto inFront = [&] {
            showActive(*editor);
            return QTest::qWaitFor([&] { return QApplication::activeWindow() == editor.get(); });
        };
        ASSERT_TRUE(inFront());
        typeSteps(c.header);
        press(Qt::Key_D, Qt::ControlModifier);
        typeSteps({"=KALEM", "Enter", "=3", "Enter", "Enter", "=10", "Enter", "Enter", "Enter", "Enter", "Enter",
                   "Enter"});
        {
            SessionEnd end;
            end.answer(prompt::Yes);  // "İşlem durdurulsun mu?"
            EXPECT_FALSE(SessionEnd::exit(main));
            EXPECT_EQ(end.texts(), QStringList{c.question});
            EXPECT_TRUE(end.askedWhileTheBooksWereOpen());
        }
        EXPECT_TRUE(main.isVisible());
        EXPECT_TRUE(db::session().hasCompany());
        EXPECT_FALSE(SessionEnd::backedUp());
        ASSERT_TRUE(editor->isVisible());
        whenUp<Tcari_fatura_kayit_soru>([](Tcari_fatura_kayit_soru &q) {
            q.fat_kayit_sonrasi->setCurrentIndex(0);
            q.Kaydet->click();
        });
        ASSERT_TRUE(inFront());
        editor->FAT_SATIS->setFocus();
        press(Qt::Key_F2);
        EXPECT_FALSE(editor->_kayitHata);
        EXPECT_EQ(rows(c.saved), "3|10");

        ASSERT_TRUE(inFront());
        editor->Edit2->setFocus();
        typeSteps({"=sonradan", "Enter"});
        {
            SessionEnd end;
            end.answer(prompt::No);
            EXPECT_TRUE(SessionEnd::exit(main));
            EXPECT_EQ(end.texts(), QStringList{c.question});
            EXPECT_TRUE(end.askedWhileTheBooksWereOpen());
        }
        EXPECT_FALSE(editor->isVisible());
        EXPECT_FALSE(db::session().isOpen());
        EXPECT_TRUE(SessionEnd::backedUp());
        company.reopen();
        EXPECT_EQ(rows(c.saved), "3|10");
        EXPECT_EQ(rows("SELECT (SELECT COUNT(*) FROM cari_irsaliye WHERE ACIKLAMA1 = 'sonradan') "
                       "+ (SELECT COUNT(*) FROM cari_hareketleri_araci WHERE ACIKLAMA1 = 'sonradan')"),
                  "0");
    }
}

} // namespace
