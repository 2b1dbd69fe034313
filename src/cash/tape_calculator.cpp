// The tape calculator's arithmetic; see tape_calculator.h.
#include "cash/tape_calculator.h"

#include "platform/numbermask.h"

namespace {

__extension__ typedef __int128 Wide;

const QString kCaptionMask = QStringLiteral("#,###0.00");

bool isOperator(QChar op)
{
    return op == QLatin1Char('+') || op == QLatin1Char('-') || op == QLatin1Char('*')
           || op == QLatin1Char('/');
}

// num / den rounded half to even, exact for every product of two amounts.
qint64 divideHalfEven(Wide num, Wide den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    Wide q = num / den;
    Wide r = num % den;
    if (r < 0) {
        --q;
        r += den;
    }
    // q is the floor; r in [0, den).
    if (2 * r > den || (2 * r == den && (q & 1) != 0))
        ++q;
    return static_cast<qint64>(q);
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

void TapeCalculator::combine(QChar op, Money v)
{
    const Wide a = m_rakam.raw();
    const Wide b = v.raw();
    switch (op.unicode()) {
    case '+': m_rakam += v; break;
    case '-': m_rakam -= v; break;
    case '*': m_rakam = Money::fromRaw(divideHalfEven(a * b, Money::Scale)); break;
    case '/': m_rakam = Money::fromRaw(divideHalfEven(a * Money::Scale, b)); break;
    default: break;
    }
}

bool TapeCalculator::press(QChar op, Money v)
{
    if (v.isZero() || !isOperator(op))
        return false;
    if (m_eq) {
        m_eq = false;
        m_tape.clear();
    }
    m_op = op;
    m_tape << tapeText(v) + QLatin1Char(' ') + op;
    if (m_cx) {
        combine(op, v);
    } else {
        m_cx = true;
        m_rakam = v;
    }
    m_caption = formatCurr(kCaptionMask, m_rakam.raw());
    return true;
}

TapeCalculator::Equals TapeCalculator::equals(Money v)
{
    if (v.isZero())
        return Equals::Ignored;
    if (m_eq) {
        m_rakam = v;
        return Equals::HandBack;
    }
    if (m_op.isNull())
        return Equals::Ignored;
    m_tape << tapeText(v) + QStringLiteral(" =");
    if (m_cx) {
        combine(m_op, v);
    } else {
        m_cx = true;
        m_rakam = v;
    }
    m_result = m_rakam;
    m_caption = formatCurr(kCaptionMask, m_rakam.raw());
    m_tape << m_caption;
    m_cx = false;
    m_rakam = Money();
    m_op = QChar();
    m_eq = true;
    return Equals::Shown;
}
