// The adding machine behind the amount cells' tape calculator: each number
// is combined with the running total by the operator key pressed right
// after it, the first number is loaded whatever follows it, and the last
// number before "=" is combined by the operator pressed before it. A second
// "=" while a result is shown hands the entry's value back. A zero entry is
// ignored by every key, so nothing is ever divided by zero, and so is a key
// whose result would leave Money's range.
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
    // when nothing happened (v is 0, op is no operator, or the result would
    // leave the range).
    bool press(QChar op, Money v);

    enum class Equals {
        Ignored,   // v is 0, no operator is pending, or the result would leave the range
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
    // The running total combined with v; nullopt outside the range.
    std::optional<Money> combined(QChar op, Money v) const;

    Money m_rakam;
    Money m_result;
    QChar m_op;
    bool m_cx = false;
    bool m_eq = false;
    QString m_caption;
    QStringList m_tape;
};
