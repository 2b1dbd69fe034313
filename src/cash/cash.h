// The cash subsystem's logic library (no widgets): the cash book's rules,
// its data-module extensions and whatever the core asks of it through
// core/contracts. registerCash() plugs it into the program; src/app/main.cpp
// calls it once, before start-up.
//
// The template every subsystem copies:
//   core/contracts/<name>.h  a contract struct per window that callers set or
//                        call (fields for what they set, virtuals for what
//                        they call, the main window's share of the first
//                        show included) and a keys::X per window class;
//                        a window callers only show has a WindowKey<QWidget>
//   src/<name>/          logic library <name>, one register<Name>() adding
//                        its data-module extensions (DataModule::addExtension,
//                        from nowhere else)
//   src/<name>/ui/       windows library <name>_ui, one register<Name>Windows()
//                        adding each window under its typed key
//                        (WindowRegistry::add<T>(keys::X))
//   src/app/main.cpp     calls both once, before start-up
//   tests/<name>/        the logic library's test program (no widgets),
//                        tests/<name>/ui/ the windows' program
// Core reaches the windows only through the keys (autoCreated, onDemand,
// runModal, createNew); until the library is built those calls find
// nothing and do nothing.
#pragma once

void registerCash();
