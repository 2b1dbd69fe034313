// What counts as typed work in a window without a test of its own: what the
// user changed by the keyboard in any of its controls, never what the
// program put there.
#include "core/ui/typed_work.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Tells changes made by the user from changes made by the program, using a form with one control
// of each common kind and a TypedWork attached to it. A case first lets the program set a value,
// which must not count as work, and then sends keys to the focused control, which must. Events are
// processed before each check so that pending notifications have arrived.
struct Form : QWidget {
    Form()
    {
        auto *layout = new QVBoxLayout(this);
        for (QWidget *w : std::initializer_list<QWidget *>{box, list, tick, spin, memo})
            layout->addWidget(w);
        list->addItems({"A4", "A5", "Letter"});
        spin->setRange(0, 100);
        // Attached last, after the list is filled and the range is set, so the form's own setup is
        // finished before the watching begins.
        new TypedWork(this);
    }
    QLineEdit *box = new QLineEdit(this);
    QComboBox *list = new QComboBox(this);
    QCheckBox *tick = new QCheckBox("Gizle", this);
    QSpinBox *spin = new QSpinBox(this);
    QPlainTextEdit *memo = new QPlainTextEdit(this);
};

} // namespace

TEST(TypedWorkByDefault, IsWhatTheUserChangedInAnyControl)
{
    struct Case {
        const char *what;
        std::function<QWidget *(Form &)> control;
        std::function<void(QWidget *)> userChanges;
        std::function<void(Form &)> programChanges;
    };
    // The keys are copied into a vector held by the returned function, because the array behind an
    // initializer_list is gone by the time the function runs.
    const auto keys = [](std::initializer_list<Qt::Key> keys) {
        return [pressed = std::vector<Qt::Key>(keys)](QWidget *focus) {
            for (Qt::Key key : pressed)
                QTest::keyClick(focus, key);
        };
    };
    // The user's keys act on the value the program has just set, so they must really alter it:
    // Down goes from A5 to Letter, Space clears the tick, Up takes 7 to 8, and End then 5 turns 5
    // into 55, still within the limit of 100.
    const Case cases[] = {
        {"a box", [](Form &f) { return f.box; }, [](QWidget *focus) { QTest::keyClicks(focus, "12"); },
         [](Form &f) { f.box->setText("12"); }},
        {"a list", [](Form &f) { return f.list; }, keys({Qt::Key_Down}), [](Form &f) { f.list->setCurrentIndex(1); }},
        {"a tick box", [](Form &f) { return f.tick; }, keys({Qt::Key_Space}), [](Form &f) { f.tick->setChecked(true); }},
        {"a spin box's arrow key", [](Form &f) { return f.spin; }, keys({Qt::Key_Up}),
         [](Form &f) { f.spin->setValue(7); }},
        {"a spin box typed into", [](Form &f) { return f.spin; }, keys({Qt::Key_End, Qt::Key_5}),
         [](Form &f) { f.spin->setValue(5); }},
        {"a memo", [](Form &f) { return f.memo; }, [](QWidget *focus) { QTest::keyClicks(focus, "not"); },
         [](Form &f) { f.memo->setPlainText("not"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Form form;
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        c.programChanges(form);
        QCoreApplication::processEvents();
        EXPECT_FALSE(TypedWork::of(&form)->holdsWork());
        c.control(form)->setFocus();
        // Keys go to whichever widget really has the focus, as they would from a keyboard.
        c.userChanges(QApplication::focusWidget());
        QCoreApplication::processEvents();
        EXPECT_TRUE(TypedWork::of(&form)->holdsWork());
    }
}

// A key that leaves a spin box as it was is no change.
TEST(TypedWorkByDefault, ASpinBoxAtItsEndIsNoChange)
{
    Form form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // 100 is the top of the form's range, so Up has nowhere to go, and the value itself came from
    // the program.
    form.spin->setValue(100);
    form.spin->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_FALSE(TypedWork::of(&form)->holdsWork());
}
