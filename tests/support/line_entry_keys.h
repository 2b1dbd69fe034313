// The keys every document editor's line grid answers alike, typed into a
// new line at its code cell (the invoice, dispatch-note and offer editors'
// typing tests run it with one of their fixture's cards, which has a unit):
// a code typed in lower case fills its line and the cursor goes to the
// quantity, from there to the price, passing over the card's unit; Enter on
// past the last cell starts a new line in the code cell, and so does Down
// on the last line; Ctrl+D goes to the
// current line's first shown column; a scanned barcode of the card fills
// its line as its code does; a code no card has asks whether to define one.
#pragma once

#include "core/ui/entry_grid.h"
#include "support/key_steps.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "stock/barcodes.h"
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

    // Quantity, then price: a price typed fast never lands in the unit.
    const QString price = grid.reachableFields().contains("FIYAT") ? "FIYAT" : "BIRIM_FIY";
    const QString unitField = grid.reachableFields().contains("BIRIMI") ? "BIRIMI" : "BIRIM";
    const QString unit = lines.value(unitField).toString();
    ASSERT_FALSE(unit.isEmpty());
    typeSteps({"=3", "Enter"});
    EXPECT_EQ(grid.currentField(), price);
    typeSteps({"=1200", "Enter"});
    EXPECT_EQ(lines.value(unitField).toString(), unit);
    EXPECT_EQ(lines.value(price).toDouble(), 1200.0);
    EXPECT_EQ(lines.value("MIKTAR").toDouble(), 3.0);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(grid.currentField(), "STOK_KODU");
    EXPECT_EQ(QApplication::focusWidget(), &grid);

    const auto enterToNewLine = [&] {
        const int rows = lines.count();
        for (int i = 0; i < 20 && lines.count() == rows; ++i)
            typeSteps({"Enter"});
        EXPECT_EQ(lines.count(), rows + 1);
        EXPECT_EQ(grid.currentField(), "STOK_KODU");
    };
    enterToNewLine();

    const auto card = db::value("SELECT REFID FROM anastokgirisi WHERE STOK_KODU = ?", {QString::fromUtf8(code)},
                                "card");
    ASSERT_TRUE(card && card->isValid());
    ASSERT_EQ(stock::addBarcode(card->toInt(), "8690000000017", {}), stock::BarcodeOutcome::Added);
    typeSteps({"=8690000000017", "Enter"});
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_EQ(lines.value("STOK_KODU").toString(), QString::fromUtf8(code));
    EXPECT_EQ(lines.value("CINSI").toString(), QString::fromUtf8(name));
    EXPECT_EQ(grid.currentField(), "MIKTAR");
    const int rows = lines.count();
    typeSteps({"Down"});
    EXPECT_EQ(lines.count(), rows + 1);
    EXPECT_EQ(grid.currentField(), "STOK_KODU");

    prompts.answer(prompt::No);
    typeSteps({"=YOK-99", "Enter"});
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().text, "\r\nGİRMİŞ OLDUĞUNUZ STOK NUMARASI BULUNAMADI.\r\n\r\nTANIMLAMAK İSTERMİSİNİZ.");
}
