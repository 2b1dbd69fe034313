// The exit dialog: its settings, the fold button, the folder choice and F12.
#include "core/ui/frm_cikis.h"

#include "core/globals.h"
#include "platform/inifile.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Runs the dialog modally and lets `act` answer it.
int runWith(Tcikiss &dialog, std::function<void()> act)
{
    // exec() blocks, so the action is queued first and runs once the dialog's event loop has
    // started. The action must close the dialog, or exec() never returns.
    QTimer::singleShot(0, &dialog, act);
    return dialog.exec();
}
} // namespace

TEST(ExitDialog, ShowsTheStoredSettingsAndWritesTheBoxBackOnEveryAnswer)
{
    ProgramFolder folder;
    Tcikiss dialog;
    // No setting yet: the box is ticked; the folder is BackupDir.
    int result = runWith(dialog, [&] {
        EXPECT_TRUE(dialog.CheckBox1->isChecked());
        EXPECT_EQ(dialog.Edit12->text(), BackupDir);
        dialog.CheckBox1->setChecked(false);
        dialog.Vazgec->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // Unticked and then "Vazgeç" still stores the unticked state.
    EXPECT_FALSE(IniFile(folder.file("Ayarlar.ini")).readBool("AYARLAR", "OTOYEDEK", true));

    result = runWith(dialog, [&] {
        EXPECT_FALSE(dialog.CheckBox1->isChecked());
        // The key goes to the dialog itself, not to a field in it.
        QTest::keyClick(&dialog, Qt::Key_F12);  // F12 confirms here
    });
    EXPECT_EQ(result, QDialog::Accepted);

    result = runWith(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(result, QDialog::Rejected);
    result = runWith(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Return); });
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST(ExitDialog, TheFoldButtonShowsAndHidesTheFolderPart)
{
    ProgramFolder folder;
    Tcikiss dialog;
    dialog.show();
    // Folded the dialog is 142 high and unfolded 198, and the second click must bring back exactly
    // the first height. The Tag property holds 2 while the folder part is open.
    EXPECT_EQ(dialog.height(), 142);
    dialog.SpeedButton1->click();
    EXPECT_EQ(dialog.height(), 198);
    EXPECT_TRUE(dialog.Edit12->isVisible());
    EXPECT_EQ(dialog.SpeedButton1->property("Tag").toInt(), 2);
    dialog.SpeedButton1->click();
    EXPECT_EQ(dialog.height(), 142);
    EXPECT_FALSE(dialog.Edit12->isVisible());
    dialog.hide();
}

TEST(ExitDialog, AChosenFolderGetsItsSlashAndBecomesTheBackupFolder)
{
    ProgramFolder folder;
    ScriptedPrompts prompts;
    Tcikiss dialog;
    dialog.show();
    // Queued before the click, which asks for the folder at once. The answer has no closing slash,
    // so the one expected below must be added by the dialog.
    prompts.answerText(folder.path() + "Baska Yer");
    dialog.RzButton3->click();
    EXPECT_EQ(prompts.last().caption, "Otomatik Yedekleme yapılacak dizini belirleyin");
    EXPECT_EQ(dialog.Edit12->text(), folder.path() + "Baska Yer/");
    EXPECT_EQ(BackupDir, folder.path() + "Baska Yer/");
    // The choice has to reach the settings file as well as the global BackupDir, or it would be
    // lost at the next start.
    EXPECT_EQ(IniFile(folder.file("Ayarlar.ini")).readString("AYARLAR", "KasaYedeklemeKonum"),
              folder.path() + "Baska Yer/");

    // Cancelling the picker changes nothing.
    prompts.cancel();
    // BackupDir still holds the earlier choice, so an empty result would show up here as a change.
    dialog.RzButton3->click();
    EXPECT_EQ(BackupDir, folder.path() + "Baska Yer/");
    dialog.hide();
}
