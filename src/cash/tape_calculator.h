// The adding machine behind the amount cells' tape calculator: each number
// is combined with the running total by the operator key pressed right
// after it, the first number is loaded whatever follows it, and the last
// number before "=" is combined by the operator pressed before it. A second
// "=" while a result is shown hands the entry's value back. A zero entry is
// ignored by every key, so nothing is ever divided by zero.
#pragma once

#include "core/money.h"

#include <QChar>
#include <QString>
#include <QStringList>

class TapeCalculator {
public:
    TapeCalculator() { reset(); }

    // Everything back to the start: no total, empty tape, caption "0".
    void reset();

    // An operator key ("+", "-", "*", "/") with the entry's value v. False
    // when nothing happened (v is 0, or op is no operator).
    bool press(QChar op, Money v);

    enum class Equals {
        Ignored,   // v is 0, or no operator is pending
        Shown,     // the result is on the tape; the entry should show result()
        HandBack,  // a result was shown: v is handed back as rakam()
    };
    Equals equals(Money v);

    // The accumulator; after HandBack the value handed back.
    Money rakam() const { return m_rakam; }
    // The last result shown by "=".
    Money result() const { return m_result; }
    bool showingResult() const { return m_eq; }
    QString caption() const { return m_caption; }
    const QStringList &tape() const { return m_tape; }

    // A number as the tape writes it (Turkish separators, no trailing zeros).
    static QString tapeText(Money v);

private:
    void combine(QChar op, Money v);

    Money m_rakam;
    Money m_result;
    QChar m_op;
    bool m_cx = false;
    bool m_eq = false;
    QString m_caption;
    QStringList m_tape;
};
