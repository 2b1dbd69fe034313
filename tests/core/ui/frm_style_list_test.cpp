// The theme window and the style width rule, over real style files in a
// temporary program folder.
#include "core/ui/frm_style_list.h"
#include "core/globals.h"
#include "core/ui/style_width.h"
#include "platform/inifile.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Exercises the theme window and the width rule against a temporary program folder holding two
// style files and one text file. A test picks an entry in one of the two lists and clicks a
// button, then compares what was stored in Ayarlar.ini, the global StyleFile and the style sheet
// of the application. That style sheet belongs to the whole process, so TearDown puts the default
// style back before the next test.
class StyleListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.writeFile("Styles/Mavi.qss", "QWidget { background: #DDE8F5; }");
        folder.writeFile("Styles/Koyu.qss", "QWidget { background: #333333; color: white; }");
        folder.writeFile("Styles/not.txt", "x");
    }
    void TearDown() override { StyleManager::setActive(StyleManager::defaultName()); }

    QStringList items(QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    void choose(QListWidget *list, const QString &text)
    {
        // An unknown text gives an empty result, and value(0) then yields a null pointer instead
        // of reading past the end.
        list->setCurrentItem(list->findItems(text, Qt::MatchExactly).value(0));
    }
    QString storedStyle()
    {
        // Opens the ini file anew on each call, so it sees what the window has written so far.
        // "<yok>" is the fallback for a key that was never written, which keeps that case apart
        // from a stored value.
        return IniFile(folder.file("Ayarlar.ini")).readString("Styles", "style", "<yok>");
    }

    ProgramFolder folder;
};

} // namespace

TEST_F(StyleListTest, TheDiskListOffersTheDefaultAndTheStyleFiles)
{
    Tstyle_list1 window;
    EXPECT_EQ(window.windowTitle(), "Temalar");
    // The default entry stands first and the files follow by name: Koyu comes before Mavi although
    // SetUp wrote Mavi first. not.txt is left out.
    EXPECT_EQ(items(window.ListBoxDiskStyles),
              (QStringList{QString::fromUtf8("(Varsayılan Tema)"), "Koyu.qss", "Mavi.qss"}));
    EXPECT_TRUE(items(window.ListBoxLoadedStyles).contains(StyleManager::defaultName()));
}

TEST_F(StyleListTest, StoringAStyleAppliesItAndTellsAboutTheWidths)
{
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    Tstyle_list1 window;
    window.show();
    EXPECT_TRUE(window.lblStyle->text().isEmpty());
    choose(window.ListBoxDiskStyles, "Mavi.qss");
    window.BtnRegister->click();

    // One choice appears in three forms: the full path in the ini file and in StyleFile,
    // "Mavi.qss" in the label, and "Mavi" without the extension as the active name.
    EXPECT_EQ(storedStyle(), folder.file("Styles/Mavi.qss"));
    EXPECT_EQ(StyleFile, folder.file("Styles/Mavi.qss"));
    EXPECT_EQ(window.lblStyle->text(), "Aktif Tema: Mavi.qss");
    EXPECT_EQ(StyleManager::activeName(), "Mavi");
    EXPECT_TRUE(qApp->styleSheet().contains("#DDE8F5"));
    EXPECT_TRUE(items(window.ListBoxLoadedStyles).contains("Mavi"));
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().text, QString::fromUtf8("\r\nFormların genişlik ayarlamaları bir sonraki "
                                                     "yüklemede, seçtiğiniz stile göre uyarlanacaktır."));

    // The loaded list switches without storing anything.
    choose(window.ListBoxLoadedStyles, StyleManager::defaultName());
    window.BtnApply->click();
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    // Applying from the loaded list emptied the style sheet, yet the ini file still names Mavi, so
    // this switch does not carry over to the stored choice.
    EXPECT_EQ(storedStyle(), folder.file("Styles/Mavi.qss"));
}

TEST_F(StyleListTest, TheDefaultThemeIsStoredButTheLookStaysUntilTheNextStart)
{
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    Tstyle_list1 window;
    // Koyu is stored first so that there is a visible look to keep: its colour #333333 must still
    // be in the style sheet after the default is chosen.
    choose(window.ListBoxDiskStyles, "Koyu.qss");
    window.BtnRegister->click();
    choose(window.ListBoxDiskStyles, QString::fromUtf8("(Varsayılan Tema)"));
    window.BtnRegister->click();

    EXPECT_EQ(storedStyle(), "");
    EXPECT_TRUE(qApp->styleSheet().contains("#333333"));
    EXPECT_EQ(prompts.last().caption, "Bilgi:");
    EXPECT_EQ(prompts.last().text,
              QString::fromUtf8("\r\nBir sonraki açılışta varsayılan arabirim ile program yüklenecektir."));
}

TEST_F(StyleListTest, AStyleFileGoneFromDiskChangesNothing)
{
    ScriptedPrompts prompts;  // no message expected
    Tstyle_list1 window;
    // The window has already read the folder, so its list still offers Mavi.qss after the file is
    // gone. The click therefore works on a stale entry.
    QFile::remove(folder.file("Styles/Mavi.qss"));
    choose(window.ListBoxDiskStyles, "Mavi.qss");
    window.BtnRegister->click();
    EXPECT_EQ(storedStyle(), "<yok>");
    EXPECT_TRUE(StyleFile.isEmpty());
}

TEST_F(StyleListTest, WindowsWidenBySixPixelsOnlyWithAStyle)
{
    QWidget plain;
    plain.resize(300, 100);
    ApplyStyleWidth(&plain);
    EXPECT_EQ(plain.width(), 300);

    StyleFile = folder.file("Styles/Mavi.qss");
    QWidget widened;
    widened.resize(300, 100);
    ApplyStyleWidth(&widened);
    EXPECT_EQ(widened.width(), 306);
    QWidget fixed;
    // A fixed size sets the minimum and the maximum alike, and a plain resize would be held at
    // 405. Reaching 411 means the limits moved too, by the same 6 pixels as 300 to 306, while the
    // height stays.
    fixed.setFixedSize(405, 183);
    ApplyStyleWidth(&fixed);
    EXPECT_EQ(fixed.width(), 411);
    EXPECT_EQ(fixed.height(), 183);
}
