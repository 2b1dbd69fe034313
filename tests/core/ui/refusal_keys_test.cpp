// A refused amount as the program shows it, in a real message box, typed at
// on the program's clock: only an Enter, Space or Esc after a pause in the
// typing answers it, the keys before it go into the box, and the refusal
// outlives the window of its box.
#include "core/ui/amount_box.h"

#include "platform/datetime.h"
#include "platform/prompt.h"
#include "support/window_steps.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The refusals come up for real: no responder answers them.
class RealPrompts {
public:
    RealPrompts() : m_saved(prompt::fallbackResponder()) { prompt::setFallbackResponder(nullptr); }
    ~RealPrompts() { prompt::setFallbackResponder(m_saved); }

private:
    prompt::Responder *m_saved;
};

const QDateTime kRefusedAt(QDate(2026, 3, 2), QTime(10, 0));

// The keys typed at the refusal, each delay ms after the one before (the
// first after the refusal came up), as the program's clock tells it.
class Typist {
public:
    Typist() { Clock::set(kRefusedAt); }
    void type(Qt::Key key, qint64 delay)
    {
        m_at += delay;
        Clock::set(kRefusedAt.addMSecs(m_at));
        QTest::keyClick(QGuiApplication::focusWindow(), key);
    }

private:
    qint64 m_at = 0;
};

// Runs fn on the refusal once it is up with the keyboard.
void whenRefusalUp(std::function<void(QMessageBox &)> fn)
{
    whenUp<QMessageBox>([fn](QMessageBox &refusal) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == refusal.windowHandle(); }));
        fn(refusal);
    });
}

struct RefusedBox {
    RefusedBox()
    {
        auto *layout = new QVBoxLayout(window.get());
        box = new AmountBox(AmountRule{.caption = QStringLiteral("EURO")});
        layout->addWidget(box);
        layout->addWidget(new QPushButton(QStringLiteral("Kaydet")));
    }
    void typeRefusedText()
    {
        showActive(*window);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("abc"));
    }
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    AmountBox *box;
};

TEST(Refusal, AnsweredOnlyByEnterSpaceOrEscAfterAPause)
{
    RealPrompts real;
    const struct {
        const char *what;
        Qt::Key key;
        qint64 delay;
        bool answers;
        const char *boxHolds;  // after the refusal, answered by an Enter after a pause if the key did not
    } cases[] = {
        {"Enter typed on at speed", Qt::Key_Return, 0, false, "abc"},
        {"Enter just before the pause", Qt::Key_Return, 399, false, "abc"},
        {"Enter after the pause", Qt::Key_Return, 400, true, "abc"},
        {"Space typed on goes into the box", Qt::Key_Space, 100, false, " "},
        {"Space after the pause", Qt::Key_Space, 400, true, "abc"},
        {"Esc typed on", Qt::Key_Escape, 100, false, "abc"},
        {"Esc after the pause", Qt::Key_Escape, 2000, true, "abc"},
        {"a letter, however late, goes into the box", Qt::Key_X, 2000, false, "x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RefusedBox f;
        f.typeRefusedText();
        Typist typist;
        bool answered = false;
        whenRefusalUp([&](QMessageBox &refusal) {
            typist.type(c.key, c.delay);
            answered = !refusal.isVisible();
            if (!answered)
                typist.type(Qt::Key_Return, 400);
            if (refusal.isVisible()) {
                ADD_FAILURE() << "the refusal stayed up";
                refusal.close();
            }
        });
        QTest::keyClick(f.box, Qt::Key_Tab);  // leaves the box, which refuses its text
        EXPECT_EQ(answered, c.answers);
        EXPECT_EQ(f.box->text(), QString::fromUtf8(c.boxHolds));
        EXPECT_EQ(f.window->focusWidget(), f.box);
    }
}

// A window closed for good while the refusal of its box is up (the session's
// end closes every window) takes a refusal shown over it along.
TEST(Refusal, GoesWithTheWindowOfItsBox)
{
    RealPrompts real;
    RefusedBox f;
    f.typeRefusedText();
    QPointer<QWidget> window = f.window.get();
    bool wasOverIt = false;
    whenRefusalUp([&](QMessageBox &refusal) {
        wasOverIt = refusal.parentWidget() == window;
        f.window.reset();
    });
    EXPECT_FALSE(acceptTypedValues(window));
    EXPECT_TRUE(wasOverIt);
    EXPECT_TRUE(window.isNull());
}

// Shown over another window, the refusal outlives the window of its box: the
// keys typed at it go nowhere, and an Enter after a pause answers it.
TEST(Refusal, OverAnotherWindowOutlivesTheWindowOfItsBox)
{
    RealPrompts real;
    RefusedBox f;
    f.typeRefusedText();
    QPointer<QWidget> window = f.window.get();
    QWidget other;
    auto *otherText = new QLineEdit(&other);
    showActive(other);
    otherText->setFocus();
    Typist typist;
    bool answered = false;
    whenRefusalUp([&](QMessageBox &refusal) {
        EXPECT_EQ(refusal.parentWidget(), &other);
        f.window.reset();
        typist.type(Qt::Key_X, 0);
        typist.type(Qt::Key_Return, 100);
        EXPECT_TRUE(refusal.isVisible());
        typist.type(Qt::Key_Return, 400);
        answered = !refusal.isVisible();
        if (!answered)
            refusal.close();
    });
    EXPECT_FALSE(acceptTypedValues(window));
    EXPECT_TRUE(answered);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(otherText->text(), QString());
    // The refusal over, the keys go where they are typed again.
    ASSERT_TRUE(showActive(other));
    QTest::keyClicks(otherText, QStringLiteral("y"));
    EXPECT_EQ(otherText->text(), QStringLiteral("y"));
}

} // namespace
