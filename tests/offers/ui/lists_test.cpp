// The defined lists: a value typed into the dialog as the browser opens it,
// stored as its number, and the dialog's refusals.
#include "offers_ui_fixture.h"

#include "offers/ui/list_windows.h"
#include "platform/db/dataset.h"

#include <QLineEdit>

using ListWindows = OffersWindowTest;

TEST_F(ListWindows, TypedValuesAreStoredAsNumbers)
{
    auto *browser = qobject_cast<Tlist_ *>(WindowRegistry::instance().autoCreated(QStringLiteral("Tlist_")));
    ASSERT_NE(browser, nullptr);
    browser->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(browser));
    ScriptedPrompts prompts;
    struct Case {
        const char *typed;
        const char *refusal;
    };
    // The order matters: "12,5" is stored first, so "12,50", the same number written differently,
    // is refused as a duplicate. A null refusal marks the value that must be accepted.
    const Case cases[] = {
        {"12,5", nullptr},
        {"12,50", "\r\nListe adı tanımlı. Girdiğiniz Liste Adını değiştiriniz."},
        {"-99", "\r\nListe geçerli bir değer içermiyor."},
        {"", "\r\nRenk adı boş geçilemez."},
    };
    for (const Case &c : cases) {
        // The answer has to be queued before YeniClick, which does not return until its dialog is
        // done.
        if (c.refusal)
            prompts.answer(prompt::Ok);
        // This only queues the steps. They run inside the event loop that YeniClick starts for its
        // dialog, so the call must come before it.
        inActiveDialog([&] {
            typeSteps({QStringLiteral("=") + c.typed});
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            if (c.refusal)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        });
        browser->YeniClick();
        if (c.refusal)
            EXPECT_EQ(prompts.last().text, c.refusal) << c.typed;
    }
    // One bare "12.5" shows both that the comma was turned into a decimal point and that none of
    // the three refused values left a row.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(LST) FROM Liste").toString(), "12.5");
    browser->close();
}
