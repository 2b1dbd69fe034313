// A subsystem's registration can be called as main does, every class it
// adds to the window registry can be made (with the data modules there, as
// at start-up), and Enter moves on in every window it adds.
#pragma once

#include "core/data_modules.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "support/company_fixture.h"
#include "support/ok_to_all.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QPointer>
#include <QTest>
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

// A box the user types into: a line edit that is not read only, a spin or
// date box, a drop-down (not the editor inside one).
inline bool isEntryBox(const QWidget *w)
{
    if (qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w))
        return true;
    const auto *edit = qobject_cast<const QLineEdit *>(w);
    return edit && !edit->isReadOnly() && !qobject_cast<const QComboBox *>(w->parentWidget())
           && !qobject_cast<const QAbstractSpinBox *>(w->parentWidget());
}

// The first entry box of the window that the keyboard reaches, in its focus
// chain, past those that keep Enter (each must say why); nullptr when it has
// none.
inline QWidget *firstEntryBox(QWidget *window)
{
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || !isEntryBox(w)
            || w->window() != window)
            continue;
        if (WindowKeys::keepsEnterIn(w).isEmpty())
            return w;
    }
    return nullptr;
}

// True when b comes after a as a reader reads the window: on a line below
// it, or to its right (on its line, or in a column of its own).
inline bool readsAfter(const QWidget *a, const QWidget *b)
{
    const QRect ra(a->mapTo(a->window(), QPoint()), a->size());
    const QRect rb(b->mapTo(b->window(), QPoint()), b->size());
    return rb.top() >= ra.bottom() || rb.left() >= ra.right() - 1;
}

// A company as a user with every right has it open.
struct RegisteredWindowsTest : CompanyTest {
    RegisteredWindowsTest() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
};

// Every window the registration adds, opened through the registry as the
// user opens one, on the company the test has open: Enter in its first
// entry box moves to the next control in reading order, unless the window
// (or that box) keeps Enter for itself and says why.
template <typename RegisterAll>
void expectEnterMovesOnInEveryRegisteredWindow(RegisterAll registerAll)
{
    WindowRegistry &registry = WindowRegistry::instance();
    const auto before = registry.factories();
    registerAll();
    OkToAll prompts;
    const auto after = registry.factories();
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.contains(it.key()))
            continue;
        const std::string name = it.key().toStdString();
        SCOPED_TRACE(name);
        // Fresh for each window: a window of the company's may close them.
        TGlobalDataMod globalDataMod;
        TDATALAR datalar;
        TDATA_TABLOLAR dataTablolar;
        QPointer<QWidget> window = registry.createNew(it.key());
        if (!window)
            continue;  // a data module, or a window that ends itself on opening
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        const auto *keys = window->findChild<WindowKeys *>(QString(), Qt::FindDirectChildrenOnly);
        if (keys && keys->keepsEnter()) {
            EXPECT_STRNE(keys->keepsEnter(), "") << name;
        } else if (QWidget *first = firstEntryBox(window)) {
            first->setFocus();
            QTest::keyClick(first, Qt::Key_Return);
            QCoreApplication::processEvents();
            QWidget *now = window ? window->focusWidget() : nullptr;
            ASSERT_TRUE(window) << name << ": Enter closed the window";
            // The buttons come after the boxes.
            EXPECT_TRUE(now && now != first && (readsAfter(first, now) || qobject_cast<QPushButton *>(now)))
                << name << ": Enter in " << first->metaObject()->className() << " "
                << first->objectName().toStdString() << " went to "
                << (now ? now->metaObject()->className() + std::string(" ") + now->objectName().toStdString()
                        : std::string("nothing"));
        }
        if (window) {
            window->hide();
            delete window;
        }
    }
}
