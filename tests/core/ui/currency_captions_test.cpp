// Captions set on real widgets by their tags, and the edit marks by tag.
#include "core/ui/currency_captions.h"

#include "core/currency_format.h"
#include "support/program_folder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(CurrencyFormat, CaptionsByTagOnAWindow)
{
    ProgramFolder folder;
    // The EUR caption has spaces around it in the file, and the group title below shows that they
    // are trimmed.
    folder.writeFile("firma/currency_format.ini", "[FORMAT_G]\r\ngel_TLdisp_lng=TL\r\ngel_EURdisp_lng= EUR \r\n"
                                                  "gel_USDdisp_lng=USD\r\n");
    LoadCurrencyFormats(folder.file("firma/"));
    QWidget form;
    auto *tl = new QLabel(QStringLiteral("x"), &form);
    tl->setProperty("tag", 1);
    auto *plain = new QLabel(QStringLiteral("dokunma"), &form);
    auto *other = new QLabel(QStringLiteral("başka"), &form);
    // No caption belongs to tag 7, so this label keeps its text just like the untagged one.
    other->setProperty("tag", 7);
    auto *group = new QGroupBox(QStringLiteral("g"), &form);
    group->setProperty("tag", 2);
    // The parent is the group box and not the form, so a search of the form's direct children
    // alone would miss this one.
    auto *nested = new QCheckBox(QStringLiteral("c"), group);  // inside a group box
    nested->setProperty("tag", 3);

    // Only the fourth flag is off, and it governs tag 3: the nested box keeps its c here.
    ApplyCurrencyCaptions(&form, true, true, true, false, true, true);
    EXPECT_EQ(tl->text(), QStringLiteral("TL"));
    EXPECT_EQ(plain->text(), QStringLiteral("dokunma"));
    EXPECT_EQ(other->text(), QStringLiteral("başka"));
    EXPECT_EQ(group->title(), QStringLiteral("EUR DÖNÜŞÜM"));
    EXPECT_EQ(nested->text(), QStringLiteral("c"));  // its flag was off

    // Now the fourth flag alone is on, and the same box turns to USD.
    ApplyCurrencyCaptions(&form, false, false, false, true, false, false);
    EXPECT_EQ(nested->text(), QStringLiteral("USD"));
}

TEST(CurrencyFormat, EditsModifiedByTag)
{
    QWidget form;
    auto *a = new QLineEdit(&form);
    a->setProperty("tag", 1);
    auto *b = new QLineEdit(&form);
    b->setProperty("tag", 2);
    form.show();
    EXPECT_FALSE(AnyEditModified(&form, 1));
    // Simulated key presses set QLineEdit's own modified mark, as a user's typing does. Only the
    // field with tag 1 receives one, so the question for tag 2 stays false.
    QTest::keyClicks(a, QStringLiteral("5"));
    EXPECT_TRUE(AnyEditModified(&form, 1));
    EXPECT_FALSE(AnyEditModified(&form, 2));
    a->setText(QStringLiteral("program"));  // the program's own change is no edit
    ClearEditModified(&form, 1);
    EXPECT_FALSE(AnyEditModified(&form, 1));
}
