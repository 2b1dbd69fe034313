// A subsystem's registration can be called as main does, and every class it
// adds to the window registry can be made (with the data modules there, as
// at start-up).
#pragma once

#include "core/data_modules.h"
#include "core/window_registry.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>

template <typename RegisterAll>
void expectEveryRegisteredClassCanBeMade(RegisterAll registerAll)
{
    WindowRegistry &registry = WindowRegistry::instance();
    const auto before = registry.factories();
    registerAll();
    TGlobalDataMod globalDataMod; // after the registration, with its extensions
    TDATALAR datalar;
    TDATA_TABLOLAR dataTablolar;
    const auto after = registry.factories();
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.contains(it.key()))
            continue;
        std::unique_ptr<QObject> made(it.value()());
        EXPECT_TRUE(made) << it.key().toStdString();
    }
}
