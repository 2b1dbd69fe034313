// The keys every document editor's line grid answers alike, typed into a
// new line at its code cell (the invoice, dispatch-note and offer editors'
// typing tests run it with one of their fixture's cards): a code typed in
// lower case fills its line and the cursor goes to the quantity; Enter on
// past the last cell starts a new line in the code cell; Ctrl+D goes to the
// current line's first shown column; a code no card has asks whether to
// define one.
#pragma once

#include "core/ui/entry_grid.h"
#include "support/key_steps.h"
#include "platform/db/dataset.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

inline void typeLineEntryKeys(EntryGrid &grid, const char *typedCode, const char *code, const char *name)
{
    ScriptedPrompts prompts;
    db::Dataset &lines = *grid.dataset();
    ASSERT_EQ(grid.currentField(), "STOK_KODU");
    typeSteps({QStringLiteral("=") + QString::fromUtf8(typedCode), "Enter"});
    EXPECT_EQ(grid.currentField(), "MIKTAR");
    EXPECT_EQ(lines.value("STOK_KODU").toString(), QString::fromUtf8(code));
    EXPECT_EQ(lines.value("CINSI").toString(), QString::fromUtf8(name));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(grid.currentField(), "STOK_KODU");
    EXPECT_EQ(QApplication::focusWidget(), &grid);

    const int rows = lines.count();
    for (int i = 0; i < 20 && lines.count() == rows; ++i)
        typeSteps({"Enter"});
    EXPECT_EQ(lines.count(), rows + 1);
    EXPECT_EQ(grid.currentField(), "STOK_KODU");

    prompts.answer(prompt::No);
    typeSteps({"=YOK-99", "Enter"});
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().text, "\r\nGİRMİŞ OLDUĞUNUZ STOK NUMARASI BULUNAMADI.\r\n\r\nTANIMLAMAK İSTERMİSİNİZ.");
}
