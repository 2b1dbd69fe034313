// The cash subsystem's logic library (no widgets): the cash book's rules,
// its data-module extensions and whatever the core asks of it through
// core/contracts. registerCash() plugs it into the program; src/app/main.cpp
// calls it once, before start-up.
//
// The template every subsystem copies:
//   src/<name>/          logic library <name>, one register<Name>() adding
//                        its data-module extensions (DataModule::addExtension)
//   src/<name>/ui/       windows library <name>_ui, one register<Name>Windows()
//                        adding each window under its typed key from
//                        core/contracts (WindowRegistry::add<T>(keys::X))
//   tests/<name>/        one test program linking both
// Settings are read from settings() (core/settings.h) by the settings
// window's control name; program-wide state from programState() or the
// names of globals.h. Tests get a clean program from the guard test_main
// holds around every test (tests/support/state_guard.h).
#pragma once

void registerCash();
