// The tape calculator's arithmetic; see tape_calculator.h.
#include "cash/tape_calculator.h"

#include "platform/numbermask.h"

namespace {

// Keeps a running total, its pending operator and the printed tape. An operator key combines its
// number at once, so there is no precedence: 5 +, 3 *, 2 = loads 5, makes 15 and then 30. Both
// keys work out the new total before they change anything, so an ignored key leaves total and tape
// as they were.
const QString kCaptionMask = QStringLiteral("#,###0.00");

bool isOperator(QChar op)
{
    return op == QLatin1Char('+') || op == QLatin1Char('-') || op == QLatin1Char('*')
           || op == QLatin1Char('/');
}

} // namespace

void TapeCalculator::reset()
{
    m_eq = false;
    m_cx = false;
    m_tape.clear();
    m_caption = QStringLiteral("0");
    m_rakam = Money();
    m_op = QChar();
}

QString TapeCalculator::tapeText(Money v) { return formatCurr(QString(), v.raw()); }

std::optional<Money> TapeCalculator::combined(QChar op, Money v) const
{
    switch (op.unicode()) {
    case '+': return exact::sum({m_rakam, v});
    case '-': return exact::sum({m_rakam, -v});
    case '*': return exact::multiply(m_rakam, v);
    case '/': return exact::divide(m_rakam, v);
    default: return m_rakam;
    }
}

bool TapeCalculator::press(QChar op, Money v)
{
    if (v.isZero() || !isOperator(op))
        return false;
    const std::optional<Money> next = m_cx ? combined(op, v) : std::optional(v);
    if (!next)
        return false;
    // The finished tape stays readable until the next accepted operator key, which starts a new
    // one.
    if (m_eq) {
        m_eq = false;
        m_tape.clear();
    }
    m_op = op;
    m_tape << tapeText(v) + QLatin1Char(' ') + op;
    m_cx = true;
    m_rakam = *next;
    m_caption = formatCurr(kCaptionMask, m_rakam.raw());
    return true;
}

TapeCalculator::Equals TapeCalculator::equals(Money v)
{
    if (v.isZero())
        return Equals::Ignored;
    // The tape and the shown result stay, and m_eq stays set, so further presses of "=" hand back
    // the entry again.
    if (m_eq) {
        m_rakam = v;
        return Equals::HandBack;
    }
    if (m_op.isNull())
        return Equals::Ignored;
    const std::optional<Money> next = m_cx ? combined(m_op, v) : std::optional(v);
    if (!next)
        return Equals::Ignored;
    m_tape << tapeText(v) + QStringLiteral(" =");
    m_rakam = *next;
    m_result = m_rakam;
    m_caption = formatCurr(kCaptionMask, m_rakam.raw());
    m_tape << m_caption;
    m_cx = false;
    // The total is cleared because the result lives on in m_result; with m_cx off, the next number
    // is loaded, not combined.
    m_rakam = Money();
    m_op = QChar();
    m_eq = true;
    return Equals::Shown;
}
