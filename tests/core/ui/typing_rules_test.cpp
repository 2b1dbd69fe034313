// Typing into card boxes: Turkish upper case, "*", and every other
// character kept as typed.
#include "core/ui/typing_rules.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// QTest::keyClicks knows only ASCII: the keyboard's Turkish letters come as
// key presses carrying their text.
void type(QLineEdit &edit, const QString &text)
{
    for (const QChar c : text) {
        // The key code is unknown, so the typed character can be found only in the event's text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&edit, &press);
    }
}

TEST(TypingRules, CodeAndTextBoxesAsTyped)
{
    struct Case {
        const char *what;
        TypingRules rules;
        QString typed;
        QString shown;
    };
    // Turkish casing keeps two letters apart: dotted i becomes İ and dotless ı becomes I, so
    // "vida-ış" gives "VİDA-IŞ". With no rules set, case and "*" stay as typed.
    const Case cases[] = {
        {"code box", {.upperCase = true}, QStringLiteral("vida-ış"), QStringLiteral("VİDA-IŞ")},
        {"code box keeps the marks", {.upperCase = true}, QStringLiteral("ç;ğ'"), QStringLiteral("Ç;Ğ'")},
        {"text box", {}, QStringLiteral("Ahmet'in !\"%*;^"), QStringLiteral("Ahmet'in !\"%*;^")},
    };
    for (const Case &c : cases) {
        QLineEdit edit;
        applyTypingRules(&edit, c.rules);
        type(edit, c.typed);
        EXPECT_EQ(edit.text(), c.shown) << c.what;
    }
}

TEST(TypingRules, StarRunsItsActionUnlessReadOnlyAndMaxLengthHolds)
{
    QLineEdit edit;
    edit.setMaxLength(3);
    int stars = 0;
    // The action replaces the box's text, and the star must not be added afterwards, or the text
    // would read "12*".
    applyTypingRules(&edit, {.upperCase = true, .onStar = [&] { edit.setText(QStringLiteral("12")); ++stars; }});
    type(edit, QStringLiteral("*"));
    EXPECT_EQ(stars, 1);
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
    // With "12" in a box of length 3 there is room for one more letter, so the second and third i
    // are dropped.
    type(edit, QStringLiteral("iii"));
    EXPECT_EQ(edit.text(), QStringLiteral("12İ"));

    // The count stays at 1, because a star in a read-only box must not run the action.
    edit.setReadOnly(true);
    type(edit, QStringLiteral("*"));
    EXPECT_EQ(stars, 1);
}

TEST(TypingRules, CopyAndPasteShortcutsPass)
{
    QLineEdit edit;
    applyTypingRules(&edit, {.upperCase = true});
    edit.setText(QStringLiteral("abc"));
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
    edit.setText(QString());
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    // The pasted text stays in lower case although upperCase is set: the rule applies to typed
    // letters, not to the clipboard.
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));
}

} // namespace
