// The window registry: how the program creates its windows and how one
// subsystem opens another's without including it.
//
// Each subsystem library registers a factory for every window class it
// builds under the class's typed key (core/contracts), in one explicit
// function (registerCoreWindows() here, registerCashWindows() in the cash
// windows library, ...) that the program calls before start-up. Static registration objects would be simpler to write,
// but the linker drops an object file of a static library that nothing
// references, and with it the registration; an explicit function per
// library references every window it lists, so what is listed is linked.
//
// Windows open in three ways: an auto-created window (made at start-up in
// the fixed order below) is shown; an on-demand window is created on first
// use and kept; a one-use modal dialog is created, run, and freed. A window
// that may be open several times at once (the offer editor) is made anew
// for each opening and freed when it closes. A class
// whose subsystem is not built yet has no factory: asking for it logs the
// fact, tells the user through the prompt service every time, naming the
// menu item or button the user chose, and returns nothing.
#pragma once

#include "core/contracts/window_key.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <type_traits>

class WindowRegistry {
public:
    // Makes a new instance; windows are top-level (no parent), data modules
    // are plain objects.
    using Factory = std::function<QObject *()>;

    static WindowRegistry &instance();

    void add(const QString &className, Factory factory);
    template <class T>
    void add(const QString &className)
    {
        add(className, [] { return static_cast<QObject *>(new T); });
    }
    // The typed way: Window must implement the key's contract, or the call
    // does not compile.
    template <class Window, class Contract>
        requires ImplementsContract<Window, Contract>
    void add(WindowKey<Contract> key)
    {
        add<Window>(key.name());
    }
    bool has(const QString &className) const;
    void remove(const QString &className);  // for tests
    // Every factory, so that a test can put back what it found.
    QHash<QString, Factory> factories() const { return m_factories; }
    void setFactories(QHash<QString, Factory> factories) { m_factories = std::move(factories); }

    // The 86 auto-created classes in creation order, the main window first.
    static const QStringList &autoCreateOrder();
    // The 35 of them whose creation advances the splash.
    static bool stepsSplash(const QString &className);

    // Creates every registered auto-created class in order (absent ones are
    // skipped silently) and calls splashStep after each of the 35 stepping
    // names, built or not, so that the splash ends fully grey. A factory
    // that throws is reported in the error window and its window skipped.
    void createAutoCreated(const std::function<void()> &splashStep = {});
    // The instance made at start-up, or nullptr.
    QObject *autoCreated(const QString &className) const;
    template <class T>
    T *autoCreatedAs(const QString &className) const
    {
        return qobject_cast<T *>(autoCreated(className));
    }
    // The auto-created window behind key as its contract, or nullptr.
    template <class Contract>
    Contract *autoCreated(WindowKey<Contract> key) const
    {
        return dynamic_cast<Contract *>(autoCreated(key.name()));
    }
    // Frees every auto-created and on-demand instance (end of the run).
    void destroyAll();

    // The window behind a contract the registry returned (nullptr stays
    // nullptr), to show, raise or close it.
    template <class Contract>
    static QWidget *widgetOf(Contract *contract)
    {
        if constexpr (std::is_base_of_v<QWidget, Contract>)
            return contract;
        else
            return dynamic_cast<QWidget *>(contract);
    }

    // Shows a window (restored when minimised), raises it and gives it the
    // focus: what every way of showing a kept window ends with.
    static void bringForward(QWidget *window);

    // First way: shows an auto-created window. False when it is not there.
    bool showAutoCreated(const QString &className);
    // Second way: the kept instance, created on first use. nullptr when the
    // class is not available.
    QWidget *onDemand(const QString &className);
    template <class T>
    T *onDemandAs(const QString &className)
    {
        return qobject_cast<T *>(onDemand(className));
    }
    // The kept window behind key as its contract; a window registered by
    // name without the contract counts as not available.
    template <class Contract>
    Contract *onDemand(WindowKey<Contract> key)
    {
        QWidget *window = onDemand(key.name());
        auto *c = dynamic_cast<Contract *>(window);
        if (window && !c)
            reportNotAvailable(key.name());
        return c;
    }
    bool showOnDemand(const QString &className);
    template <class Contract>
    bool showAutoCreated(WindowKey<Contract> key)
    {
        return showAutoCreated(key.name());
    }
    template <class Contract>
    bool showOnDemand(WindowKey<Contract> key)
    {
        return showOnDemand(key.name());
    }
    // The kept instance of an on-demand class when it has been made, without
    // making it (nor reporting anything); nullptr otherwise.
    QWidget *kept(const QString &className) const;
    template <class Contract>
    Contract *kept(WindowKey<Contract> key) const
    {
        return dynamic_cast<Contract *>(kept(key.name()));
    }
    // Runs an existing window modally and keeps it: a dialog's exec(), or for
    // a plain window a local loop until it hides or goes. The dialog's result
    // code, 0 for a plain window.
    int runKeptModal(QWidget *window);
    // Shows a new modeless instance at each call, after setUp has set its
    // public fields; it is freed when it closes (or at the end of the run).
    // nullptr when the class is not available.
    QWidget *createNew(const QString &className, const std::function<void(QWidget *)> &setUp = {});
    template <class Contract>
    Contract *createNew(WindowKey<Contract> key,
                        const std::function<void(std::type_identity_t<Contract> &)> &setUp = {})
    {
        QWidget *made = createNew(key.name(), [&](QWidget *w) {
            if (auto *c = dynamic_cast<Contract *>(w); c && setUp)
                setUp(*c);
        });
        auto *c = dynamic_cast<Contract *>(made);
        if (made && !c) {
            // A window without the contract would be set up wrongly.
            made->close();
            reportNotAvailable(key.name());
        }
        return c;
    }
    // Third way: creates the dialog, lets setUp set its public fields, runs
    // it modally, lets readBack read its results, and frees it. Returns the
    // dialog's result code, or -1 when the class is not available.
    int runModal(const QString &className,
                 const std::function<void(QWidget *)> &setUp = {},
                 const std::function<void(QWidget *, int)> &readBack = {});
    template <class Contract>
    int runModal(WindowKey<Contract> key,
                 const std::function<void(std::type_identity_t<Contract> &)> &setUp = {},
                 const std::function<void(std::type_identity_t<Contract> &, int)> &readBack = {})
    {
        return runModal(
            key.name(),
            [&](QWidget *w) {
                if (auto *c = dynamic_cast<Contract *>(w); c && setUp)
                    setUp(*c);
            },
            [&](QWidget *w, int result) {
                if (auto *c = dynamic_cast<Contract *>(w); c && readBack)
                    readBack(*c, result);
            });
    }

    // Logs that a class is not built yet and tells the user, naming the
    // item of the running ChosenItem (once per choice).
    void reportNotAvailable(const QString &className);
    template <class Contract>
    void reportNotAvailable(WindowKey<Contract> key)
    {
        reportNotAvailable(key.name());
    }

    // What the user chose (a menu item's or a button's caption) while a
    // command runs: the "not available" message names it, never the
    // internal class.
    class ChosenItem {
    public:
        explicit ChosenItem(const QString &caption);
        ~ChosenItem();
        ChosenItem(const ChosenItem &) = delete;
        ChosenItem &operator=(const ChosenItem &) = delete;

    private:
        friend class WindowRegistry;
        QString m_caption;
        bool m_reported = false;
        ChosenItem *m_outer;
    };

private:
    // A new window of the class, or nullptr after the "not available" report.
    QWidget *make(const QString &className);

    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<QObject>> m_autoCreated;
    QStringList m_autoCreatedOrder;  // destruction in reverse creation order
    QHash<QString, QPointer<QWidget>> m_onDemand;
    QList<QPointer<QWidget>> m_madeNew;
    ChosenItem *m_chosen = nullptr;
};

// The application core's registration, called once each from
// src/app/main.cpp before start-up: registerCore() its logic (the data
// modules), registerCoreWindows() its windows and the login window.
void registerCore();
void registerCoreWindows();
