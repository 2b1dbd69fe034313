// The keys and the drag every window shares: F12, Esc, Enter to the next
// control or on a focused button, and dragging a window by its free area.
#include "core/ui/window_drag.h"
#include "core/ui/window_keys.h"
#include "support/window_steps.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

// A dialog with one control of each kind Enter treats apart, in tab order.
struct Form : QDialog {
    Form()
    {
        auto *layout = new QVBoxLayout(this);
        for (QWidget *w : std::initializer_list<QWidget *>{first, text, grid, button, last})
            layout->addWidget(w);
        first->setObjectName("first");
        text->setObjectName("text");
        grid->setObjectName("grid");
        button->setObjectName("button");
        last->setObjectName("last");
        grid->setModel(&model);
        button->setAutoDefault(false);
    }
    void closeEvent(QCloseEvent *event) override
    {
        ++closeEvents;
        QDialog::closeEvent(event);
    }
    QLineEdit *first = new QLineEdit(this);
    QPlainTextEdit *text = new QPlainTextEdit(this);
    QStandardItemModel model{2, 2};
    QTableView *grid = new QTableView(this);
    QPushButton *button = new QPushButton("Düğme", this);
    QLineEdit *last = new QLineEdit(this);
    int closeEvents = 0;
};

// The window's keys: Enter as mode says, or kept by the window when none.
void addKeys(QWidget *window, F12Key f12, std::optional<EnterKey> mode)
{
    if (mode)
        new WindowKeys(window, f12, *mode);
    else
        new WindowKeys(window, f12, KeepsEnter{"a test window"});
}

std::string modeName(std::optional<EnterKey> mode)
{
    return mode ? std::to_string(int(*mode)) : "keeps";
}

} // namespace

TEST(WindowKeys, EnterMovesOnlyFromControlsThatDoNotUseIt)
{
    struct Case { std::optional<EnterKey> mode; const char *from; const char *to; };
    const Case cases[] = {
        {EnterKey::NextControl, "first", "text"},
        {EnterKey::NextControl, "last", "first"},  // round the window
        {EnterKey::NextControl, "text", "text"},   // a new line instead
        {EnterKey::NextControl, "grid", "grid"},
        {EnterKey::NextControl, "button", "button"},
        {EnterKey::NextControlFromButtons, "button", "last"},
        {EnterKey::NextControlFromButtons, "grid", "grid"},
        {std::nullopt, "first", "first"},
    };
    for (const Case &c : cases) {
        Form form;
        addKeys(&form, F12Key::Rejects, c.mode);
        form.show();
        auto *from = form.findChild<QWidget *>(c.from);
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        ASSERT_TRUE(form.focusWidget()) << c.from;
        EXPECT_EQ(form.focusWidget()->objectName(), c.to) << c.from << " mode " << modeName(c.mode);
        EXPECT_TRUE(form.isVisible());
    }
    Form form;
    new WindowKeys(&form, F12Key::Rejects, EnterKey::NextControl);
    form.show();
    form.text->setFocus();
    QTest::keyClick(form.text, Qt::Key_Return);
    EXPECT_EQ(form.text->toPlainText(), "\n");
}

TEST(WindowKeys, F12EndsTheWindowAsAsked)
{
    struct Case { F12Key f12; int result; int closeEvents; };
    const Case cases[] = {
        {F12Key::Rejects, QDialog::Rejected, 0},
        {F12Key::Accepts, QDialog::Accepted, 0},
        {F12Key::Closes, QDialog::Rejected, 1},
    };
    for (const Case &c : cases) {
        // From a control that lets the key through and from the window itself.
        for (bool fromControl : {true, false}) {
            Form form;
            new WindowKeys(&form, c.f12, EnterKey::NextControl);
            form.show();
            form.setResult(-1);
            form.grid->setFocus();
            QTest::keyClick(fromControl ? static_cast<QWidget *>(form.grid) : &form, Qt::Key_F12);
            EXPECT_FALSE(form.isVisible()) << int(c.f12);
            EXPECT_EQ(form.result(), c.result) << int(c.f12);
            EXPECT_EQ(form.closeEvents, c.closeEvents) << int(c.f12);
        }
    }

    int ran = 0;
    Form own;
    new WindowKeys(&own, [&] { ++ran; });
    own.show();
    QTest::keyClick(own.first, Qt::Key_F12);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(own.isVisible());

    Form none;
    new WindowKeys(&none, std::function<void()>(), EnterKey::NextControl);
    none.show();
    QTest::keyClick(&none, Qt::Key_F12);
    EXPECT_TRUE(none.isVisible());
}

TEST(WindowDrag, APressOnAHandleDragsTheWindowUntilReleased)
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    auto *handle = new QLabel("tut", &window);
    auto *other = new QLabel("başka", &window);
    handle->setGeometry(0, 0, 100, 20);
    other->setGeometry(0, 30, 100, 20);
    new WindowDrag(&window, {handle});
    window.setGeometry(100, 100, 200, 100);
    window.show();
    const QPoint start = window.pos();

    auto send = [](QWidget *to, QEvent::Type type, QPoint global, Qt::MouseButton button,
                   Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(to->mapFromGlobal(global)), QPointF(global), button, held,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(to, &e);
    };
    const QPoint grip = handle->mapToGlobal(QPoint(5, 5));

    send(other, QEvent::MouseButtonPress, other->mapToGlobal(QPoint(5, 5)), Qt::LeftButton, Qt::LeftButton);
    send(other, QEvent::MouseMove, other->mapToGlobal(QPoint(45, 25)), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window.pos(), start);

    send(handle, QEvent::MouseButtonPress, grip, Qt::RightButton, Qt::RightButton);
    send(handle, QEvent::MouseMove, grip + QPoint(40, 20), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(window.pos(), start);

    send(handle, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    send(handle, QEvent::MouseMove, grip + QPoint(40, 20), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window.pos(), start + QPoint(40, 20));
    send(handle, QEvent::MouseButtonRelease, grip + QPoint(40, 20), Qt::LeftButton, Qt::NoButton);
    send(handle, QEvent::MouseMove, grip + QPoint(90, 90), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window.pos(), start + QPoint(40, 20));
}

// Enter on a focused button presses it, in a plain window as in a dialog,
// whatever the dialog's default button; a check box is a field that Enter
// leaves; a window that moves on from buttons keeps doing so.
TEST(WindowKeys, EnterPressesTheFocusedButton)
{
    struct Case {
        bool dialog;
        std::optional<EnterKey> mode;
        const char *focus;  // "button", "tool" or "check"
        bool pressed;
        const char *focusAfter;
    };
    const Case cases[] = {
        {true, std::nullopt, "button", true, "button"},
        {true, EnterKey::NextControl, "button", true, "button"},
        {false, EnterKey::NextControl, "button", true, "button"},
        {false, std::nullopt, "tool", true, "tool"},
        {true, EnterKey::NextControlFromButtons, "button", false, "tool"},
        {true, EnterKey::NextControl, "check", false, "last"},
        {false, std::nullopt, "check", false, "check"},
    };
    for (const Case &c : cases) {
        QWidget *window = c.dialog ? new QDialog : new QWidget;
        auto *layout = new QVBoxLayout(window);
        auto *other = new QPushButton("Diğer", window);  // a dialog's default: never the one pressed
        auto *button = new QPushButton("Kaydet", window);
        button->setObjectName("button");
        button->setAutoDefault(false);
        auto *tool = new QToolButton(window);
        tool->setObjectName("tool");
        auto *check = new QCheckBox("Onay", window);
        check->setObjectName("check");
        auto *last = new QLineEdit(window);
        last->setObjectName("last");
        for (QWidget *w : std::initializer_list<QWidget *>{other, button, tool, check, last})
            layout->addWidget(w);
        other->setDefault(c.dialog);
        int pressed = 0, otherPressed = 0;
        QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
        QObject::connect(tool, &QToolButton::clicked, [&] { ++pressed; });
        QObject::connect(other, &QPushButton::clicked, [&] { ++otherPressed; });
        addKeys(window, F12Key::Closes, c.mode);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QWidget *from = window->findChild<QWidget *>(c.focus);
        from->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const std::string what = std::string(c.dialog ? "dialog " : "window ") + c.focus + " mode "
                                 + modeName(c.mode);
        EXPECT_EQ(pressed, c.pressed ? 1 : 0) << what;
        EXPECT_EQ(otherPressed, 0) << what;
        EXPECT_FALSE(check->isChecked()) << what;
        ASSERT_TRUE(QApplication::focusWidget()) << what;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focusAfter) << what;
        delete window;
    }
}

// Esc cancels a dialog as its cancel key does; the exit dialog, whose F12
// confirms, is only rejected.
TEST(WindowKeys, EscCancelsTheDialog)
{
    int cancelled = 0;
    Form own;
    new WindowKeys(&own, [&] {
        ++cancelled;
        own.reject();
    });
    ASSERT_TRUE(showActive(own));
    own.first->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(own.isVisible());

    Form exit;
    new WindowKeys(&exit, F12Key::Accepts);
    ASSERT_TRUE(showActive(exit));
    exit.setResult(-1);
    exit.first->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(exit.isVisible());
    EXPECT_EQ(exit.result(), QDialog::Rejected);
}

// Esc closes a plain window as F12 does, unless the window says why its
// Esc is its own.
TEST(WindowKeys, EscClosesAWindowUnlessItKeepsItsEsc)
{
    for (const bool keeps : {false, true}) {
        QWidget window;
        auto *box = new QLineEdit(&window);
        (new QVBoxLayout(&window))->addWidget(box);
        new WindowKeys(&window, F12Key::Closes);
        if (keeps)
            WindowKeys::keepEscape(&window, "its grid gives up a row with Esc");
        ASSERT_TRUE(showActive(window));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(window.isVisible(), keeps) << (keeps ? "keeps" : "closes");
    }
}

// Minimised and restored, a window's own show and hide code does not run:
// what it fills at its show (a box, a list) stays as the user left it.
TEST(WindowKeys, ARestoreRunsNoShowCode)
{
    struct Window : QWidget {
        void showEvent(QShowEvent *) override { box->setText(QStringLiteral("filled")); }
        void hideEvent(QHideEvent *) override { ++hidden; }
        QLineEdit *box = new QLineEdit(this);
        int hidden = 0;
    } window;
    new WindowKeys(&window, F12Key::Closes);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.box->text(), QStringLiteral("filled"));
    window.box->setText(QStringLiteral("typed"));
    window.showMinimized();
    QCoreApplication::processEvents();
    window.showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.box->text(), QStringLiteral("typed"));
    EXPECT_EQ(window.hidden, 0);
    window.hide();
    window.show();
    EXPECT_EQ(window.box->text(), QStringLiteral("filled"));
    EXPECT_EQ(window.hidden, 1);
}

// A window closed by Esc with a search box: Esc in a box holding text
// starts a new search and the window stays; in an empty box it closes the
// window. A drop-down's Esc is met on the drop-down and on its edit.
TEST(WindowKeys, EscInASearchBoxStartsANewSearchUntilItIsEmpty)
{
    struct Case { bool list; bool toEdit; const char *text; int searches; bool stays; };
    const Case cases[] = {
        {false, false, "ali", 1, true},
        {false, false, "", 0, false},
        {true, false, "ali", 1, true},
        {true, false, "", 0, false},
        {true, true, "ali", 1, true},
        {true, true, "", 0, false},
    };
    for (const Case &c : cases) {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *edit = new QLineEdit(&window);
        auto *list = new QComboBox(&window);
        list->setEditable(true);
        layout->addWidget(edit);
        layout->addWidget(list);
        new WindowKeys(&window, F12Key::Closes);
        int searches = 0;
        QWidget *box = c.list ? static_cast<QWidget *>(list) : edit;
        WindowKeys::escapeStartsNewSearch(box, [&] {
            ++searches;
            c.list ? list->clearEditText() : edit->clear();
        });
        ASSERT_TRUE(showActive(window));
        box->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), c.text);
        QTest::keyClick(c.toEdit ? static_cast<QWidget *>(list->lineEdit()) : QApplication::focusWidget(),
                        Qt::Key_Escape);
        const std::string name = std::string(c.list ? "list " : "edit ") + (c.toEdit ? "to edit " : "") + c.text;
        EXPECT_EQ(searches, c.searches) << name;
        EXPECT_EQ(window.isVisible(), c.stays) << name;
        // The new search emptied the box: the next Esc closes the window.
        if (window.isVisible()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_EQ(searches, c.searches) << name;
            EXPECT_FALSE(window.isVisible()) << name;
        }
    }
}

// A range dialog typed at speed: Enter in the start goes on to the end,
// never pressing the default button from the first box; from the last box
// it passes over a button that opens a side choice and comes to the
// default button, which the next Enter presses. A box that keeps Enter for
// itself (a search box) is not left by it.
TEST(WindowKeys, EnterGoesThroughTheBoxesToTheDefaultButton)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *start = new QLineEdit(&dialog);
    auto *end = new QLineEdit(&dialog);
    auto *side = new QPushButton("01.01.2026 - 31.01.2026", &dialog);
    auto *ok = new QPushButton("Tamam", &dialog);
    auto *search = new QLineEdit(&dialog);
    for (QWidget *w : std::initializer_list<QWidget *>{start, end, side, ok, search})
        layout->addWidget(w);
    ok->setDefault(true);
    int pressed = 0, sidePressed = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++pressed; });
    QObject::connect(side, &QPushButton::clicked, [&] { ++sidePressed; });
    WindowKeys::passOverWithEnter(side);
    WindowKeys::keepEnterIn(search, "a search box");
    new WindowKeys(&dialog, F12Key::Rejects);
    ASSERT_TRUE(showActive(dialog));

    start->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), end);
    EXPECT_EQ(pressed, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), side);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), ok);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(sidePressed, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
    QTest::keyClick(side, Qt::Key_Space);
    EXPECT_EQ(sidePressed, 1);

    search->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), search);
    EXPECT_EQ(WindowKeys::keepsEnterIn(search), "a search box");
    EXPECT_TRUE(WindowKeys::keepsEnterIn(start).isEmpty());
}

// Each time a window is shown the keyboard is where its typing starts: its
// first box past the buttons and tabs before it, not the button it was
// closed with, nor the box it was left in; a window of check boxes alone
// at its first one.
TEST(WindowKeys, EachShowGivesTheKeyboardToWhereTypingStarts)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *tool = new QPushButton("Yeni", &window);
    auto *readOnly = new QLineEdit(&window);
    readOnly->setReadOnly(true);
    auto *start = new QLineEdit(&window);
    auto *second = new QLineEdit(&window);
    auto *exit = new QPushButton("Çıkış", &window);
    for (QWidget *w : std::initializer_list<QWidget *>{tool, readOnly, start, second, exit})
        layout->addWidget(w);
    new WindowKeys(&window, F12Key::Closes);
    const auto showWithKeyboard = [&] {
        window.show();
        window.activateWindow();
        return QTest::qWaitFor([&] {
            return QApplication::focusWidget() && QApplication::focusWidget()->window() == &window;
        });
    };
    ASSERT_TRUE(showWithKeyboard());
    EXPECT_EQ(QApplication::focusWidget(), start);
    for (QWidget *left : std::initializer_list<QWidget *>{exit, second}) {
        left->setFocus();
        window.hide();
        ASSERT_TRUE(showWithKeyboard());
        EXPECT_EQ(QApplication::focusWidget(), start);
    }

    QDialog options;
    auto *optionsLayout = new QVBoxLayout(&options);
    auto *ok = new QPushButton("Tamam", &options);
    auto *first = new QCheckBox("Birinci", &options);
    optionsLayout->addWidget(first);
    optionsLayout->addWidget(new QCheckBox("İkinci", &options));
    optionsLayout->addWidget(ok);
    ok->setDefault(true);
    new WindowKeys(&options, F12Key::Rejects);
    ASSERT_TRUE(showActive(options));
    EXPECT_EQ(QApplication::focusWidget(), first);
}
