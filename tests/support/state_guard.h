// One guard that gives a test a clean program: the program state and the
// settings back to a new run's values, the registry's kept windows freed
// (and its factories put back as they were), the main window's hooks and
// the data modules' extensions cleared, and the clock running again. It
// resets when made and again when it goes.
//
// test_main holds one around every test, so no fixture needs its own; a
// test that needs a clean start half-way makes another.
#pragma once

#include "core/window_registry.h"

class StateGuard {
public:
    StateGuard();
    ~StateGuard();
    StateGuard(const StateGuard &) = delete;
    StateGuard &operator=(const StateGuard &) = delete;

    static void resetAll();

private:
    QHash<QString, WindowRegistry::Factory> m_factories;
};
