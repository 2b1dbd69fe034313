// "Yeni Cari Kartı" from every account window that offers it, on a company
// without account groups: the warning, the group editor, then the new card,
// as from the main window.
#include "accounts/accounts.h"
#include "accounts/ui/accounts_windows.h"
#include "core/contracts/cari.h"
#include "core/data_modules.h"
#include "core/window_registry.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"
#include "accounts/ui/window_typing.h"

#include <QAction>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Registers the core and account windows on a fully authorised company and makes the auto-created
// ones, so the test can reach each window by its class name.
struct NewCardWindows : CompanyTest {
    NewCardWindows() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    std::unique_ptr<TGlobalDataMod> module;

    void SetUp() override
    {
        CompanyTest::SetUp();
        registerCoreWindows();
        registerAccounts();
        registerAccountsWindows();
        module = std::make_unique<TGlobalDataMod>();
        WindowRegistry::instance().createAutoCreated();
    }
    void TearDown() override
    {
        // Windows go first, the reverse of SetUp, so none of them outlives the data module.
        WindowRegistry::instance().destroyAll();
        module.reset();
    }
};

} // namespace

TEST_F(NewCardWindows, WithoutAGroupTheGroupEditorComesFirst)
{
    for (const char *name : {"Tcari_listesi_b_a", "Tcari_hareketleri", "Tcari_sorguf", "Tkayitli_cari_hareketleri"}) {
        SCOPED_TRACE(name);
        const QString className = QString::fromLatin1(name);
        auto &r = WindowRegistry::instance();
        auto *window = qobject_cast<QWidget *>(r.autoCreated(className));
        // A class that is not among the auto-created windows is made on demand instead.
        if (!window)
            window = r.onDemand(className);
        ASSERT_TRUE(window);
        // Needed on each pass: the handler below inserts a group, and with that left over the next
        // window would have no reason to warn.
        ASSERT_TRUE(exec("DELETE FROM cari_gruplari"));
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        QString editor;
        // Set up before the trigger, which does not return while the modal editor is open. The
        // handler adds a group and closes the editor, so the command can go on to the card.
        window_typing::onModal(
            [this](QWidget *w) {
                ASSERT_TRUE(exec("INSERT INTO cari_gruplari (GRUPADI) VALUES ('BAYİ')"));
                w->close();
            },
            &editor);
        window->findChild<QAction *>(QStringLiteral("actYeniCari"))->trigger();
        EXPECT_EQ(prompts.texts(),
                  QStringList{"\r\nMüşteri Grubu tanımlanmamış.\r\n\r\nTanım formuna otomatik geçiş yapılacak."});
        EXPECT_EQ(editor, "Tmusteri_grup_tanimlari");
        auto *card = r.kept(keys::Tcari_krt);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->CKKDRM, NEW__);
        QWidget *cardWindow = WindowRegistry::widgetOf(card);
        EXPECT_TRUE(cardWindow->isVisible());
        // The same kept card serves the next pass, so it is hidden to let isVisible() prove a
        // fresh show.
        cardWindow->hide();
    }
}
