// A typed key per window class: the class name the window registry knows it
// by, and the contract (a struct of this folder) that callers use through
// it. The registry refuses at compile time to register a class under a key
// whose contract it does not implement, and opening through a key returns
// the contract, so no caller casts or reaches into another window's
// controls by name.
//
//   // core/contracts/kasa.h, beside the contract:
//   namespace keys { inline constexpr WindowKey<contracts::TFRM_KASA> TFRM_KASA{"TFRM_KASA"}; }
//   // the subsystem's register function:
//   WindowRegistry::instance().add<TFRM_KASA>(keys::TFRM_KASA);
//   // a caller:
//   if (auto *kasa = WindowRegistry::instance().autoCreated(keys::TFRM_KASA)) kasa->GUNLUK_ALT_TOPLAM_AL();
//
// A window that callers only show needs no contract of its own: its key
// names QWidget.
#pragma once

#include <QObject>
#include <QString>

#include <concepts>

class QWidget;

template <class Contract>
struct WindowKey {
    const char *className;
    QString name() const { return QString::fromLatin1(className); }
};

// What a class needs to stand behind a key of that contract.
template <class Window, class Contract>
concept ImplementsContract = std::derived_from<Window, QObject> && std::derived_from<Window, Contract>;
