// What card windows let users type: code boxes turn every typed letter into
// its Turkish upper case ("i" → "İ"), text boxes drop the characters that
// other programs reading the tables choke on (! " % ' * ; ^), and a code box
// may offer the next free number on "*". Ctrl+C and Ctrl+V always pass. One
// small event filter per box, so no window keeps its own copy of the rules.
#pragma once

#include <QObject>

#include <functional>

class QLineEdit;

struct TypingRules {
    bool upperCase = false;          // TrUpCase on each typed character
    bool dropCardCharacters = false; // ! " % ' * ; ^
    // "*" in a box that is not read-only: swallowed and this runs instead
    // (the code box's next free number); unset, "*" follows the rules above.
    std::function<void()> onStar;
};

// The rules for edit, for as long as it lives.
void applyTypingRules(QLineEdit *edit, TypingRules rules);

// The characters card text boxes drop.
bool isDroppedCardCharacter(QChar c);
