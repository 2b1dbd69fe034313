// What card windows do with typed keys: code boxes turn every typed letter
// into its Turkish upper case ("i" → "İ"), and a code box may offer the
// next free number on "*". Text boxes take every character as typed
// ("Ahmet'in Bakkalı"): values reach the engine bound. Ctrl+C and Ctrl+V
// always pass. One small event filter per box, so no window keeps its own
// copy of the rules.
#pragma once

#include <QObject>

#include <functional>

class QLineEdit;

struct TypingRules {
    bool upperCase = false; // TrUpCase on each typed character
    // "*" in a box that is not read-only: swallowed and this runs instead
    // (the code box's next free number); unset, "*" is typed.
    std::function<void()> onStar;
};

// The rules for edit, for as long as it lives.
void applyTypingRules(QLineEdit *edit, TypingRules rules);
