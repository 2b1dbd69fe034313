// What a support library adds to every test program that links it: a
// listener that test_main appends once the application and GoogleTest are
// set up (the core's support library adds its clean program state this
// way, so that the platform's test programs need no core).
#pragma once

#include <gtest/gtest.h>

#include <functional>

namespace testmain {

using ListenerMaker = std::function<::testing::TestEventListener *()>;

// Call from a static initialiser; returns true so that it can initialise one.
bool addListener(ListenerMaker make);

} // namespace testmain
