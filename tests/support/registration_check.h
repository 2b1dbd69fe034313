// A subsystem's registration can be called as main does, every class it
// adds to the window registry can be made (with the data modules there, as
// at start-up), and Enter moves on in every window it adds.
#pragma once

#include "core/data_modules.h"
#include "core/rights.h"
#include "core/ui/entry_grid.h"
#include "core/ui/startup.h"
#include "core/ui/typed_work.h"
#include "core/ui/window_keys.h"
#include "core/window_registry.h"
#include "platform/db/change_notice.h"
#include "platform/db/dataset.h"
#include "support/company_fixture.h"
#include "support/key_steps.h"
#include "support/ok_to_all.h"
#include "support/window_steps.h"

#include <QAbstractScrollArea>
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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

// Every window the registration adds (or those of them named in only),
// opened through the registry as the user opens one, on the company the test
// has open, handed to check, then closed.
template <typename RegisterAll, typename Check>
void forEveryRegisteredWindow(RegisterAll registerAll, Check check, const QStringList &only = {})
{
    WindowRegistry &registry = WindowRegistry::instance();
    const auto before = registry.factories();
    registerAll();
    OkToAll prompts;
    const auto after = registry.factories();
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.contains(it.key()) || (!only.isEmpty() && !only.contains(it.key())))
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
        check(window, name);
        if (window) {
            window->hide();
            delete window;
        }
    }
}

// Answers each question with its default, which for a window's question
// about its typed work is the answer that keeps it, and notes whether the
// window asking was in view: shown, not minimised, the active window.
struct KeepTypedWork : prompt::Responder {
    explicit KeepTypedWork(QWidget *window) : window(window), m_previous(prompt::responder())
    {
        prompt::setResponder(this);
    }
    ~KeepTypedWork() override { prompt::setResponder(m_previous); }
    prompt::Answer answer(const prompt::Request &request) override
    {
        ++asked;
        inView = inView && window && window->isVisible() && !window->isMinimized()
                 && QApplication::activeWindow() == window;
        prompt::Answer a;
        a.button = request.defaultButton != prompt::NoButton ? request.defaultButton : prompt::Ok;
        return a;
    }
    QPointer<QWidget> window;
    int asked = 0;
    bool inView = true;

private:
    prompt::Responder *m_previous;
};

// True when the window has a box, memo or grid the user types into, on any
// of its pages.
inline bool hasEntryBoxes(const QWidget *window)
{
    const auto takesTyping = [](const QWidget *w) {
        if (const auto *grid = qobject_cast<const EntryGrid *>(w))
            return !grid->columns().isEmpty();
        if (const auto *memo = qobject_cast<const QPlainTextEdit *>(w))
            return !memo->isReadOnly();
        if (const auto *text = qobject_cast<const QTextEdit *>(w))
            return !text->isReadOnly();
        return isEntryBox(w);
    };
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    return std::any_of(children.cbegin(), children.cend(),
                       [&](const QWidget *w) { return w->window() == window && takesTyping(w); });
}

// Minimised and restored, the window fills none of its boxes again: each
// box holds a text of its own, which a box filled again would lose.
inline void expectRestoreFillsNothing(QPointer<QWidget> &window, const std::string &name)
{
    QList<QPair<QPointer<QLineEdit>, QString>> boxes;
    for (QLineEdit *box : window->findChildren<QLineEdit *>())
        if (box->window() == window && !box->isReadOnly() && !qobject_cast<QAbstractSpinBox *>(box->parentWidget())) {
            box->setText(QStringLiteral("3") + QString::number(boxes.size()));
            boxes.append({box, box->text()});
        }
    window->showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window) << name << ": gone when minimised";
    window->showNormal();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window) << name << ": gone when restored";
    for (const auto &[box, before] : boxes)
        EXPECT_TRUE(box && box->text() == before)
            << name << ": " << (box ? box->objectName() : QString()).toStdString()
            << " filled again as the window was restored";
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
}

// A window with entry boxes either holds typed work (it owns a TypedWork)
// or says why it need not. Typed work, something typed where typing
// starts, is kept however the window is closed: its close box, F12 and the
// exit (the window left minimised) ask, with the window restored and in
// front; Esc asks or leaves the window alone; the answer that keeps the
// work keeps the window open with what was typed.
inline void expectTypedWorkAsked(QPointer<QWidget> &window, const std::string &name)
{
    const QString why = TypedWork::whyNone(window);
    if (!TypedWork::of(window)) {
        EXPECT_TRUE(!why.isEmpty() || !hasEntryBoxes(window))
            << name << ": has entry boxes, owns no TypedWork and does not say why";
        return;
    }
    EXPECT_TRUE(why.isEmpty()) << name << ": owns a TypedWork and says it holds none";
    QWidget *start = QApplication::focusWidget();
    if (!start || start->window() != window || !isEntryBox(start))
        start = firstEntryBox(window);
    if (!start)
        return;  // typing starts on a later page (the wizard's own test types there)
    start->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), start) << name << ": the keyboard is not where typing starts";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    if (!TypedWork::of(window)->holdsWork())
        return;  // typing starts in a search box, whose text is a choice
    const auto typed = [&start] {
        const auto *list = qobject_cast<const QComboBox *>(start);
        const auto *box = list ? list->lineEdit() : qobject_cast<const QLineEdit *>(start);
        return box ? box->text() : start->property("text").toString();
    };
    const QString text = typed();
    const std::vector<std::pair<const char *, std::function<void()>>> ways = {
        {"its close box", [&] { window->windowHandle()->close(); }},
        {"Esc", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"F12", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12); }},
        {"the exit, left minimised",
         [&] {
             window->showMinimized();
             EXPECT_FALSE(startup::closeOtherWindows(nullptr)) << name << ": the exit went on";
         }},
    };
    for (const auto &[way, close] : ways) {
        SCOPED_TRACE(way);
        KeepTypedWork answers(window);
        close();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window && window->isVisible()) << name << ": closed by " << way << " without asking";
        if (std::string(way) != "Esc")
            EXPECT_EQ(answers.asked, 1) << name;
        EXPECT_TRUE(answers.inView) << name << ": asked out of view";
        EXPECT_EQ(typed(), text) << name;
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
    }
}

// Every window keeps its typed work (expectTypedWorkAsked), and every
// window, typed work or not, fills nothing again when restored.
inline void expectKeepsTypedWork(QPointer<QWidget> &window, const std::string &name)
{
    expectTypedWorkAsked(window, name);
    if (window && window->isVisible())
        expectRestoreFillsNothing(window, name);
}

// A window its caller makes itself, outside the registry, shown and active
// as its caller shows it, then held to expectKeepsTypedWork.
inline void expectMadeWindowKeepsTypedWork(QWidget *made, const std::string &name)
{
    QPointer<QWidget> window = made;
    const auto gone = qScopeGuard([&window] { delete window; });
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << name;
    expectKeepsTypedWork(window, name);
}

// Every window the registration adds keeps its typed work, or has none
// (expectKeepsTypedWork).
template <typename RegisterAll>
void expectEveryRegisteredWindowKeepsTypedWork(RegisterAll registerAll)
{
    forEveryRegisteredWindow(registerAll, expectKeepsTypedWork);
}

// Every window the registration adds, nothing typed, closes when Esc is
// pressed where its keyboard is (an empty search box lets it through), or
// says why its Esc is its own (WindowKeys::keepEscape).
template <typename RegisterAll>
void expectEveryRegisteredWindowClosesOnEscape(RegisterAll registerAll)
{
    forEveryRegisteredWindow(registerAll, [](QPointer<QWidget> &window, const std::string &name) {
        if (!WindowKeys::keepsEscape(window).isEmpty())
            return;
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != window)
            focus = window;
        const std::string on = focus->metaObject()->className() + std::string(" ") + focus->objectName().toStdString();
        QTest::keyClick(focus, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_TRUE(!window || !window->isVisible()) << name << ": Esc on " << on << " left it open";
    });
}

// What a window has of a 1366x768 screen: less a task bar of 40 and the
// frame the window manager draws (1, 20, 1, 5, as the placement tests count).
inline const QSize kSmallScreenClient(1364, 703);

// A child the window shows, not one a scroll area or list scrolls into sight.
inline bool shownInPlace(const QWidget *w, const QWidget *window)
{
    if (w->isWindow() || !w->isVisibleTo(window))
        return false;
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p))
            return false;
    return true;
}

// Every window the registration adds fits a 1366x768 screen: its layout
// lets it be that small, and then every control it shows (the totals under
// a grid among them) lies inside it.
template <typename RegisterAll>
void expectEveryRegisteredWindowFitsTheSmallScreen(RegisterAll registerAll)
{
    forEveryRegisteredWindow(registerAll, [](QPointer<QWidget> &window, const std::string &name) {
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        EXPECT_LE(least.width(), kSmallScreenClient.width()) << name << " needs " << least.width();
        EXPECT_LE(least.height(), kSmallScreenClient.height()) << name << " needs " << least.height();
        window->resize(window->size().boundedTo(kSmallScreenClient));
        QCoreApplication::processEvents();
        for (const QWidget *w : window->findChildren<QWidget *>()) {
            if (!shownInPlace(w, window))
                continue;
            const QRect at(w->mapTo(window, QPoint()), w->size());
            EXPECT_TRUE(window->rect().contains(at))
                << name << ": " << w->metaObject()->className() << " " << w->objectName().toStdString() << " at "
                << at.x() << "," << at.y() << " " << at.width() << "x" << at.height() << " outside "
                << window->width() << "x" << window->height();
        }
    });
}

// Every window the registration adds: Enter in its first entry box moves to
// the next control in reading order, unless the window (or that box) keeps
// Enter for itself and says why.
template <typename RegisterAll>
void expectEnterMovesOnInEveryRegisteredWindow(RegisterAll registerAll)
{
    forEveryRegisteredWindow(registerAll, [](QPointer<QWidget> &window, const std::string &name) {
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
    });
}

// Every window the registration adds that the user types into gives the
// keyboard, each time it is shown, to where its typing starts: a box, list
// or grid, never a button (the "Çıkış" it was last closed with would take the first
// Enter and send what is typed next to the window behind it). Shown again,
// the keyboard is where it was on the first show.
template <typename RegisterAll>
void expectEveryRegisteredWindowTakesTheKeyboard(RegisterAll registerAll)
{
    // A grid or a text area is a scroll area that takes the keyboard.
    const auto takesTyping = [](const QWidget *w) {
        return w && (isEntryBox(w) || (qobject_cast<const QAbstractScrollArea *>(w) && w->focusPolicy() != Qt::NoFocus));
    };
    forEveryRegisteredWindow(registerAll, [&](QPointer<QWidget> &window, const std::string &name) {
        const auto focusName = [](const QWidget *w) {
            return w ? w->metaObject()->className() + std::string(" ") + w->objectName().toStdString()
                     : std::string("nothing");
        };
        const auto reachable = [&](const QWidget *w) {
            return w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
        };
        const QList<QWidget *> children = window->findChildren<QWidget *>();
        const bool hasTypingPlace = std::any_of(children.cbegin(), children.cend(),
                                                [&](const QWidget *w) { return reachable(w) && takesTyping(w); });
        // A question answered by its default button says so.
        const auto *keys = window->findChild<WindowKeys *>(QString(), Qt::FindDirectChildrenOnly);
        QWidget *first = QApplication::focusWidget();
        if (hasTypingPlace && !(keys && keys->keepsEnter()))
            ASSERT_TRUE(first && first->window() == window && (takesTyping(first) || takesTyping(first->parentWidget())))
                << name << ": the keyboard is on " << focusName(first);

        if (!hasTypingPlace)
            return;
        // Closed from its last button, as with "Çıkış", and shown again.
        QPushButton *last = nullptr;
        for (QPushButton *b : window->findChildren<QPushButton *>())
            if (reachable(b))
                last = b;
        if (last)
            last->setFocus(Qt::MouseFocusReason);
        window->hide();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window) << name << ": gone when hidden";
        window->show();
        window->activateWindow();
        (void)QTest::qWaitFor([&] { return window && QApplication::focusWidget()
                                           && QApplication::focusWidget()->window() == window; });
        ASSERT_TRUE(window) << name << ": gone when shown again";
        QWidget *again = QApplication::focusWidget();
        EXPECT_EQ(again, first) << name << ": shown again, the keyboard is on " << focusName(again) << ", not on "
                                << focusName(first);
    });
}

// A window the registration adds and what a user drags it by: object names
// of its panels and labels, "" for its own free area.
struct DragHandles {
    const char *window;
    std::vector<const char *> handles;
};

// Each window of the table, opened through the registry, moves as far as the
// mouse when dragged by any of its handles.
template <typename RegisterAll>
void expectRegisteredWindowsDragByTheirHandles(RegisterAll registerAll, const std::vector<DragHandles> &table)
{
    QStringList named;
    for (const DragHandles &row : table)
        named << QLatin1String(row.window);
    QStringList opened;
    forEveryRegisteredWindow(
        registerAll,
        [&](QPointer<QWidget> &window, const std::string &name) {
            opened << QString::fromStdString(name);
            const auto row = std::find_if(table.cbegin(), table.cend(),
                                          [&](const DragHandles &r) { return name == r.window; });
            for (const char *handleName : row->handles) {
                SCOPED_TRACE(*handleName ? handleName : "its free area");
                QWidget *handle = *handleName ? window->findChild<QWidget *>(QLatin1String(handleName)) : window.data();
                ASSERT_NE(handle, nullptr);
                const QPoint start = window->pos();
                dragBy(handle, QPoint(30, 10));
                const QPoint moved = window->pos() - start;
                EXPECT_EQ(moved, QPoint(30, 10)) << "moved by " << moved.x() << ", " << moved.y();
            }
        },
        named);
    named.sort();
    opened.sort();
    EXPECT_EQ(opened.join(QLatin1Char(' ')).toStdString(), named.join(QLatin1Char(' ')).toStdString())
        << "a window of the table is not registered";
}

// Every window the registration adds: each key of a control its rights
// table governs (keysOf), pressed by a user who lacks only that control's
// right, says "Yetkiniz Yetersiz !" and nothing else, and writes nothing.
template <typename RegisterAll>
void expectEveryRefusedKeySaysSo(RegisterAll registerAll)
{
    // A control out of sight has no key.
    const auto shown = [](const QObject *control) {
        const QObject *holder = qobject_cast<const QShortcut *>(control) ? control->parent() : control;
        return holder->property("visible").toBool();
    };
    forEveryRegisteredWindow(registerAll, [&](QPointer<QWidget> &window, const std::string &name) {
        // A table may be a page's, inside the window.
        QList<QWidget *> holders{window};
        for (QWidget *w : window->findChildren<QWidget *>())
            if (w->window() == window && !declaredRights(w).empty())
                holders << w;
        for (QWidget *holder : holders) {
            for (const ControlRight &row : declaredRights(holder)) {
                const QString control = QString::fromLatin1(row.control);
                const QList<QObject *> keyed = [&] {
                    QList<QObject *> found;
                    for (QObject *o : holder->findChildren<QObject *>(control))
                        if (!keysOf(o).isEmpty())
                            found << o;
                    return found;
                }();
                if (keyed.isEmpty())
                    continue;
                auto &rights = const_cast<ModuleRights &>(*row.rights);
                const auto regrant = qScopeGuard([&rights, granted = rights] { rights = granted; });
                rights.*row.flag = false;
                if (row.orFlag)
                    rights.*row.orFlag = false;
                // The table is applied as the window is shown.
                window->hide();
                window->show();
                window->activateWindow();
                (void)QTest::qWaitForWindowActive(window);
                for (QObject *o : keyed) {
                    if (!shown(o))
                        continue;
                    for (const QKeySequence &key : keysOf(o)) {
                        const std::string pressed = key.toString().toStdString();
                        SCOPED_TRACE(name + ": " + row.control + " " + pressed);
                        // Where the keyboard is, unless the box there keeps the key
                        // for itself (Delete in a text box), as it does with the right.
                        QWidget *at = QApplication::focusWidget();
                        if (at && at->window() == window) {
                            QKeyEvent wanted(QEvent::ShortcutOverride, key[0].key(), key[0].keyboardModifiers());
                            wanted.ignore();
                            QCoreApplication::sendEvent(at, &wanted);
                            if (wanted.isAccepted())
                                at = window;
                        } else {
                            at = window;
                        }
                        int writes = 0;
                        const QMetaObject::Connection counting = QObject::connect(
                            &db::changeNotifier(), &db::ChangeNotifier::committed, [&writes] { ++writes; });
                        OkToAll prompts;
                        QTest::keyClick(at, key[0].key(), key[0].keyboardModifiers());
                        QCoreApplication::processEvents();
                        QObject::disconnect(counting);
                        ASSERT_TRUE(window) << "the key closed the window";
                        EXPECT_EQ(prompts.asked, QStringList{QStringLiteral("\r\nYetkiniz Yetersiz !")});
                        EXPECT_EQ(writes, 0);
                    }
                }
            }
        }
    });
}

// A registered window with an entry grid, and how a row of it is saved by a
// click: the field typed into, the button (or tool bar action) clicked and
// the item chosen from the menu it pops up, if any; what readies a row its
// save stores (nothing: the grid's current row); how many stored rows hold
// the typed text in that field.
struct EntryGridSave {
    const char *window;
    const char *field;
    const char *button;
    std::function<void(QWidget &window)> ready;
    std::function<int(const QString &typed)> stored;
    const char *typed = "Açık1";
    const char *item = nullptr;
};

// The control a click on the button or tool bar action named lands on.
inline QWidget *clickedControl(QWidget *window, const QString &name)
{
    if (auto *w = window->findChild<QWidget *>(name); w && w->isVisible())
        return w;
    if (const auto *action = window->findChild<QAction *>(name))
        for (QObject *o : action->associatedObjects())
            if (auto *button = qobject_cast<QToolButton *>(o); button && button->isVisible())
                return button;
    return nullptr;
}

// The button or action named pressed by the program, as a ready step does.
inline void pressButton(QWidget &window, const char *name)
{
    if (auto *button = qobject_cast<QAbstractButton *>(clickedControl(&window, QLatin1String(name))))
        button->click();
    else if (auto *action = window.findChild<QAction *>(QLatin1String(name)))
        action->trigger();
    else
        ADD_FAILURE() << "no " << name;
    QCoreApplication::processEvents();
}

// The item named (or so captioned) chosen by a click once its menu pops up.
inline void clickWhenMenuUp(const char *item)
{
    QTimer::singleShot(0, [item] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QAction *chosen = menu ? menu->findChild<QAction *>(QLatin1String(item)) : nullptr;
        if (menu && !chosen)
            for (QAction *a : menu->actions())
                if (a->objectName() == QLatin1String(item) || a->text().remove(QLatin1Char('&')) == QString::fromUtf8(item))
                    chosen = a;
        ASSERT_TRUE(chosen) << "no menu up with " << item;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    });
}

// Every window the registration adds with an entry grid is in the table,
// and a text typed into its field's cell, the editor left open, is stored
// once the save is clicked: the window's command finds it in the row.
template <typename RegisterAll>
void expectEveryEntryGridSavesTheCellLeftOpen(RegisterAll registerAll, const std::vector<EntryGridSave> &table)
{
    QStringList withGrids;
    forEveryRegisteredWindow(registerAll, [&](QPointer<QWidget> &window, const std::string &name) {
        // A grid whose rows come from elsewhere (a sheet not read yet) has
        // none to type into.
        const QList<EntryGrid *> grids = window->findChildren<EntryGrid *>();
        if (std::none_of(grids.cbegin(), grids.cend(), [](const EntryGrid *g) {
                return !g->columns().isEmpty() && g->dataset() && g->dataset()->isOpen();
            }))
            return;
        withGrids << QString::fromStdString(name);
        const auto row = std::find_if(table.cbegin(), table.cend(),
                                      [&](const EntryGridSave &r) { return name == r.window; });
        ASSERT_NE(row, table.cend()) << name << ": has an entry grid and no row in the table";
        if (row->ready)
            row->ready(*window);
        ASSERT_TRUE(window);
        const auto grid = std::find_if(grids.cbegin(), grids.cend(), [&](const EntryGrid *g) {
            return g->reachableFields().contains(QLatin1String(row->field), Qt::CaseInsensitive);
        });
        ASSERT_NE(grid, grids.cend()) << name << ": no grid takes " << row->field << ", only "
                                      << grids.first()->reachableFields().join(u' ').toStdString();
        (*grid)->focusField(QLatin1String(row->field));
        ASSERT_EQ((*grid)->currentField().toUpper(), QLatin1String(row->field)) << name;
        const QString typed = QString::fromUtf8(row->typed);
        typeText(QApplication::focusWidget(), typed);
        ASSERT_TRUE((*grid)->isEditorModified()) << name << ": no editor open on " << row->field;
        QWidget *save = clickedControl(window, QLatin1String(row->button));
        ASSERT_TRUE(save) << name << ": no " << row->button << " shown";
        if (row->item)
            clickWhenMenuUp(row->item);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, save->mapTo(window, save->rect().center()));
        QCoreApplication::processEvents();
        EXPECT_EQ(row->stored(typed), 1) << name << ": the text of the cell left open is not stored";
    });
    QStringList named;
    for (const EntryGridSave &r : table)
        named << QLatin1String(r.window);
    named.sort();
    withGrids.sort();
    EXPECT_EQ(withGrids.join(QLatin1Char(' ')).toStdString(), named.join(QLatin1Char(' ')).toStdString())
        << "a window of the table is not registered or has no entry grid";
}
