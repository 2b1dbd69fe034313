// The bulk correction window as users drive it: pick a type, rename it.
#include "cash/ui/frm_kasa_aciklamalarini_duzelt.h"
#include "core/data_modules.h"
#include "platform/db/dataset.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QTableView>

namespace {

// Checks that renaming a transaction type in bulk reaches the stored rows. It fills Kasam with
// KİRA twice and AİDAT once, picks KİRA in the window's type list, renames it through a scripted
// prompt, then reads both the table and the list again.
TEST(BulkCorrectionWindow, RenamesTheChosenTypeInEveryRow)
{
    ProgramFolder folder;
    CompanyFixture company(folder);
    ASSERT_TRUE(company.ok());
    TGlobalDataMod module;
    for (const char *tur : {"KİRA", "AİDAT", "KİRA"})
        ASSERT_TRUE(company.exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR) VALUES ((SELECT coalesce(max(SN), 0) + 1 FROM Kasam), '2024-03-10', ?)"),
                                 {QString::fromUtf8(tur)}));
    Tkasa_aciklamalarini_duzelt window;
    window.Tag = 2;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kasa İşlem Tür Düzelt"));
    ASSERT_EQ(window.ACLM_TUR_EDIT->count(), 2);

    window.Edit1->setText(QString());
    window.on_aciklama__->setCurrentIndex(window.ACLM_TUR_EDIT->index(1, 0));
    ASSERT_EQ(window.ACLM_TUR_EDIT->value(QStringLiteral("ACIKLAMA")), QStringLiteral("KİRA"));
    ScriptedPrompts prompts;
    prompts.answerText(QStringLiteral("İŞYERİ KİRASI"));
    window.Button1Click();
    EXPECT_EQ(company.value(QStringLiteral("SELECT COUNT(*) FROM Kasam WHERE TUR = 'İŞYERİ KİRASI'")).toInt(), 2);
    // The list holds one entry per type, not per row: AİDAT and KİRA before, AİDAT and İŞYERİ
    // KİRASI after, so it stays at 2.
    EXPECT_EQ(window.ACLM_TUR_EDIT->count(), 2);
}

} // namespace
