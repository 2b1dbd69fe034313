// The question a spreadsheet import window asks before it closes over the
// rows left in its list, and the ways out that must each ask it.
#pragma once

#include "support/key_steps.h"
#include "support/scripted_prompts.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

inline const QString kRowsLeftQuestion = QStringLiteral(
    "\r\nListede aktarılmamış kayıtlar var. Form kapatılırsa bu kayıtlar SİLİNECEKTİR!\r\n\r\nForm kapatılsın mı?");

// Esc, F12 and the close box of the active window each ask, and No keeps
// it open.
inline void expectEveryWayOutAsksOverRowsLeft(QWidget &window, ScriptedPrompts &prompts)
{
    for (const QString way : {"Esc", "F12", "close"}) {
        SCOPED_TRACE(way.toStdString());
        prompts.clear();
        prompts.answer(prompt::No);
        if (way == "close")
            window.close();
        else
            typeSteps({way});
        EXPECT_EQ(prompts.texts(), QStringList{kRowsLeftQuestion});
        EXPECT_TRUE(window.isVisible());
    }
}
