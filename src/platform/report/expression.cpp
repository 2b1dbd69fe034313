// A small recursive-descent parser and tree evaluator for report
// expressions; aggregates keep their running state in their nodes.
#include "platform/report/expression.h"

#include "platform/whole_sum.h"

#include <cmath>
#include <limits>

namespace report {

// Compiles a report formula into a tree of nodes once, then evaluates that tree against any number
// of rows. compile() runs the Parser, which returns the root and fills a list of raw pointers to
// the aggregate nodes inside the tree, so that list is good only while the tree lives.
// accumulate() feeds a row to the listed nodes, evaluate() only reads their running state and
// reset() clears it: a group's rows go in before its total is read, and the reset comes before the
// next group. Values travel as QVariant; whole sums stay exact through adding, subtracting and
// negating, other arithmetic uses doubles.
struct Expression::Node {
    enum class Kind { Number, Text, Field, Neg, Add, Sub, Mul, Div, Sum, Min, Max, Average, Count,
                      PageNumber, Date, Time };
    Kind kind = Kind::Number;
    double number = 0;
    // The literal of a Text node, or the name of a Field node; a field is read by column, not by
    // this name.
    QString text;
    int column = -1;
    // Owned operands: Neg and the aggregates with an argument use a alone, the four binary kinds
    // use both, and Count, like the leaves, has neither.
    std::unique_ptr<Node> a, b;

    // Aggregate state. A sum of whole sums alone (a dataset's sums in
    // ten-thousandths) is kept exact beside the double.
    double total = 0;
    // Means something only once count is above 0; the first value gathered overwrites the 0.
    double extreme = 0;
    long long count = 0;
    // 128 bits wide, so that many 64-bit sums can be added without overflow; the range is checked
    // only when the result is read.
    __extension__ __int128 wholeTotal = 0;
    // Turns false at the first value that is not a whole sum; from then until reset() SUM answers
    // with the double total.
    bool onlyWhole = true;
    // Set when one of the whole sums was the "no figure" marker (the lowest qint64); the exact
    // total then has no figure either.
    bool noFigure = false;
};

namespace {

using Node = Expression::Node;
using Kind = Node::Kind;

bool asciiEqual(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// A value as a number, when it is one (texts with "," or "." as decimal point).
bool toNumber(const QVariant &value, double &out)
{
    // Nothing counts as 0 here, so a missing field added to 5 gives 5; callers that must tell
    // nothing from zero check before calling.
    if (!value.isValid() || value.isNull()) {
        out = 0;
        return true;
    }
    if (whole_sum::of(value)) {
        out = value.toDouble();
        return true;
    }
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Bool:
        out = value.toDouble();
        return true;
    default:
        break;
    }
    QString text = value.toString().trimmed();
    if (text.isEmpty()) {
        out = 0;
        return true;
    }
    bool ok = false;
    out = text.toDouble(&ok);
    if (!ok) {
        // Only a second try, after the text failed as it stands: "12,5" becomes "12.5" and reads
        // as 12.5, while "1.234,5" becomes "1.234.5" and is still no number.
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        out = text.toDouble(&ok);
    }
    return ok;
}

QString toText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double || whole_sum::of(value)) {
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 joins a text as "0,3".
        QString s = QString::number(value.toDouble(), 'g', 15);
        return s.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return value.toString();
}

// Each parse method returns a subtree or, after calling fail(), nullptr, which its callers pass
// straight up. The text and columns are held by reference, so both must outlive the parser.
class Parser {
public:
    Parser(const QString &text, const QStringList &columns) : m_s(text), m_columns(columns) {}

    std::unique_ptr<Node> parse(QString &error, std::vector<Node *> &aggregates)
    {
        m_aggregates = &aggregates;
        auto node = parseExpr();
        skipSpace();
        // A complete expression may be followed by spaces only: "1 2" parses the 1 and then fails
        // on the 2.
        if (node && m_pos < m_s.size())
            fail(QStringLiteral("beklenmeyen karakter '%1'").arg(m_s.at(m_pos)));
        if (!m_error.isEmpty()) {
            error = m_error;
            // Aggregates noted before the error point into nodes that are already freed or go with
            // this return, so the list must not keep them.
            aggregates.clear();
            return nullptr;
        }
        return node;
    }

private:
    void fail(const QString &message)
    {
        // The first message wins, as it is closest to the cause; later ones would only follow from
        // it.
        if (m_error.isEmpty())
            m_error = message;
    }
    void skipSpace()
    {
        while (m_pos < m_s.size() && m_s.at(m_pos).isSpace())
            ++m_pos;
    }
    bool eat(QChar c)
    {
        skipSpace();
        if (m_pos < m_s.size() && m_s.at(m_pos) == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    static std::unique_ptr<Node> make(Kind kind)
    {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        return n;
    }

    // Each further term takes the tree so far as its left side, which makes operators of equal
    // rank group from the left: 10-4-3 becomes (10-4)-3 = 3, not 10-(4-3) = 9.
    std::unique_ptr<Node> parseExpr()
    {
        auto left = parseTerm();
        while (left) {
            if (eat(QLatin1Char('+'))) {
                auto n = make(Kind::Add);
                n->a = std::move(left);
                n->b = parseTerm();
                if (!n->b) return nullptr;
                left = std::move(n);
            } else if (eat(QLatin1Char('-'))) {
                auto n = make(Kind::Sub);
                n->a = std::move(left);
                n->b = parseTerm();
                if (!n->b) return nullptr;
                left = std::move(n);
            } else {
                break;
            }
        }
        return left;
    }

    // Sits below parseExpr(), so products bind tighter than sums: in 2+3*4 the right side of '+'
    // is already the whole 3*4, giving 14.
    std::unique_ptr<Node> parseTerm()
    {
        auto left = parseUnary();
        while (left) {
            Kind kind;
            if (eat(QLatin1Char('*')))
                kind = Kind::Mul;
            else if (eat(QLatin1Char('/')))
                kind = Kind::Div;
            else
                break;
            auto n = make(kind);
            n->a = std::move(left);
            n->b = parseUnary();
            if (!n->b) return nullptr;
            left = std::move(n);
        }
        return left;
    }

    // Minus signs nest, so --5 is 5, and they bind before '*'. One leading plus is skipped and
    // leaves no node; only a primary may follow it, so +-5 is an error.
    std::unique_ptr<Node> parseUnary()
    {
        if (eat(QLatin1Char('-'))) {
            auto n = make(Kind::Neg);
            n->a = parseUnary();
            return n->a ? std::move(n) : nullptr;
        }
        eat(QLatin1Char('+'));
        return parsePrimary();
    }

    std::unique_ptr<Node> parsePrimary()
    {
        skipSpace();
        if (m_pos >= m_s.size()) {
            fail(QStringLiteral("ifade eksik"));
            return nullptr;
        }
        const QChar c = m_s.at(m_pos);
        if (c == QLatin1Char('(')) {
            ++m_pos;
            // Starts again at the lowest rank, so any expression may stand in brackets; no node is
            // made for them, the tree's shape keeps the grouping.
            auto inner = parseExpr();
            if (inner && !eat(QLatin1Char(')'))) {
                fail(QStringLiteral("')' eksik"));
                return nullptr;
            }
            return inner;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // The text runs to the next quote of the same kind, with no escapes; a text holding '
            // has to be written between " marks.
            const int end = m_s.indexOf(c, m_pos + 1);
            if (end < 0) {
                fail(QStringLiteral("kapanmayan metin"));
                return nullptr;
            }
            auto n = make(Kind::Text);
            n->text = m_s.mid(m_pos + 1, end - m_pos - 1);
            m_pos = end + 1;
            return n;
        }
        if (c.isDigit() || c == QLatin1Char('.')) {
            const int start = m_pos;
            while (m_pos < m_s.size() && (m_s.at(m_pos).isDigit() || m_s.at(m_pos) == QLatin1Char('.')))
                ++m_pos;
            bool ok = false;
            auto n = make(Kind::Number);
            n->number = m_s.mid(start, m_pos - start).toDouble(&ok);
            if (!ok) {
                fail(QStringLiteral("geçersiz sayı"));
                return nullptr;
            }
            return n;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            QString name = identifier();
            // A dataset-qualified field: only the field name counts.
            while (m_pos < m_s.size() && m_s.at(m_pos) == QLatin1Char('.')) {
                ++m_pos;
                name = identifier();
            }
            return nameOrCall(name);
        }
        fail(QStringLiteral("beklenmeyen karakter '%1'").arg(c));
        return nullptr;
    }

    QString identifier()
    {
        const int start = m_pos;
        while (m_pos < m_s.size() && (m_s.at(m_pos).isLetterOrNumber() || m_s.at(m_pos) == QLatin1Char('_')))
            ++m_pos;
        return m_s.mid(start, m_pos - start);
    }

    std::unique_ptr<Node> nameOrCall(const QString &name)
    {
        struct Fn { const char *name; Kind kind; bool takesArg; };
        static const Fn fns[] = {
            {"SUM", Kind::Sum, true}, {"MIN", Kind::Min, true}, {"MAX", Kind::Max, true},
            {"AVERAGE", Kind::Average, true}, {"AVG", Kind::Average, true},
            {"COUNT", Kind::Count, false}, {"PAGENUMBER", Kind::PageNumber, false},
            {"DATE", Kind::Date, false}, {"TIME", Kind::Time, false},
        };
        // Functions are tried before columns, so a column sharing a function's name is read as the
        // function, even behind a dataset prefix.
        for (const Fn &fn : fns) {
            if (!asciiEqual(name, fn.name))
                continue;
            auto n = make(fn.kind);
            if (fn.takesArg) {
                if (!eat(QLatin1Char('('))) {
                    fail(QStringLiteral("%1 için '(' bekleniyor").arg(name));
                    return nullptr;
                }
                n->a = parseExpr();
                if (!n->a)
                    return nullptr;
                if (!eat(QLatin1Char(')'))) {
                    fail(QStringLiteral("')' eksik"));
                    return nullptr;
                }
            } else if (eat(QLatin1Char('('))) {
                if (!eat(QLatin1Char(')'))) {
                    fail(QStringLiteral("%1 değer almaz").arg(name));
                    return nullptr;
                }
            }
            // Noted after the argument was parsed, so an inner aggregate precedes the outer one
            // and is updated first. The pointer survives the moves of n into its parent, as the
            // node itself stays where it is on the heap.
            if (fn.kind == Kind::Sum || fn.kind == Kind::Min || fn.kind == Kind::Max
                || fn.kind == Kind::Average || fn.kind == Kind::Count)
                m_aggregates->push_back(n.get());
            return n;
        }
        const int column = findColumn(m_columns, name);
        if (column < 0) {
            fail(QStringLiteral("bilinmeyen alan %1").arg(name));
            return nullptr;
        }
        auto n = make(Kind::Field);
        n->column = column;
        n->text = name;
        return n;
    }

    const QString &m_s;
    const QStringList &m_columns;
    int m_pos = 0;
    QString m_error;
    std::vector<Node *> *m_aggregates = nullptr;
};

QVariant eval(const Node &n, const EvalContext &ctx);

// Exact sums added, taken apart or negated stay exact (a double would round
// a difference of two sums past 2^53); past 64 bits, or of no figure, no
// figure.
__extension__ typedef __int128 Wide;

QVariant wholeResult(Wide raw, bool noFigure)
{
    // The lowest qint64 is the marker for no figure, so a result equal to it counts as out of
    // range too.
    constexpr qint64 none = std::numeric_limits<qint64>::min();
    return whole_sum::variant(noFigure || raw <= none || raw > std::numeric_limits<qint64>::max() ? none
                                                                                                 : qint64(raw));
}

QVariant arithmetic(const Node &n, const EvalContext &ctx)
{
    const QVariant a = eval(*n.a, ctx);
    const QVariant b = eval(*n.b, ctx);
    // Only two missing sides give nothing; with one missing, it counts as 0, or as an empty text
    // when '+' joins.
    if (!a.isValid() && !b.isValid())
        return {};
    if (n.kind == Kind::Add || n.kind == Kind::Sub) {
        const std::optional<qint64> x = whole_sum::of(a), y = whole_sum::of(b);
        if (x && y) {
            constexpr qint64 none = std::numeric_limits<qint64>::min();
            // Widened before the operation, as two 64-bit sums can overflow 64 bits; wholeResult()
            // then checks the range.
            const Wide r = n.kind == Kind::Add ? Wide(*x) + *y : Wide(*x) - *y;
            return wholeResult(r, *x == none || *y == none);
        }
    }
    double x = 0, y = 0;
    const bool xn = toNumber(a, x);
    const bool yn = toNumber(b, y);
    // Texts that read as numbers are added, so "5" + "3" is 8, while "No " + 5 joins to "No 5".
    // The other operators give nothing for such a text.
    if (n.kind == Kind::Add && (!xn || !yn))
        return toText(a) + toText(b);
    if (!xn || !yn)
        return {};
    switch (n.kind) {
    case Kind::Add: return x + y;
    case Kind::Sub: return x - y;
    case Kind::Mul: return x * y;
    case Kind::Div:
        if (y == 0)
            return {};
        return x / y;
    default: return {};
    }
}

QVariant eval(const Node &n, const EvalContext &ctx)
{
    switch (n.kind) {
    case Kind::Number: return n.number;
    case Kind::Text: return n.text;
    case Kind::Field:
        // Without a row, or with one shorter than the compiled columns, a field has no value
        // rather than reading past the end.
        if (!ctx.row || n.column >= int(ctx.row->size()))
            return {};
        return (*ctx.row)[size_t(n.column)];
    case Kind::Neg: {
        const QVariant v = eval(*n.a, ctx);
        if (const std::optional<qint64> sum = whole_sum::of(v))
            return wholeResult(-Wide(*sum), *sum == std::numeric_limits<qint64>::min());
        double x = 0;
        if (!toNumber(v, x))
            return {};
        return -x;
    }
    case Kind::Add: case Kind::Sub: case Kind::Mul: case Kind::Div:
        return arithmetic(n, ctx);
    case Kind::Sum:
        // With no values gathered SUM is a plain 0, where MIN, MAX and AVERAGE give nothing.
        if (n.count > 0 && n.onlyWhole)
            return wholeResult(n.wholeTotal, n.noFigure);
        return n.total;
    case Kind::Count: return double(n.count);
    case Kind::Min: case Kind::Max:
        if (n.count == 0)
            return {};
        return n.extreme;
    case Kind::Average:
        if (n.count == 0)
            return {};
        return n.total / double(n.count);
    case Kind::PageNumber: return double(ctx.page);
    // Taken from the context, not the clock, so evaluations given the same context agree. The
    // result is text, and '+' joins it.
    case Kind::Date: return ctx.now.date().toString(QStringLiteral("dd.MM.yyyy"));
    case Kind::Time: return ctx.now.time().toString(QStringLiteral("HH:mm:ss"));
    }
    return {};
}

} // namespace

// Defaulted here and not in the header, because destroying the unique_ptr to Node needs the
// complete type.
Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression &&) noexcept = default;
Expression &Expression::operator=(Expression &&) noexcept = default;

bool Expression::compile(const QString &text, const QStringList &columns)
{
    m_error.clear();
    m_aggregates.clear();
    Parser parser(text, columns);
    // Replaces and frees the earlier tree, whose aggregate pointers were dropped above.
    m_root = parser.parse(m_error, m_aggregates);
    return m_root != nullptr;
}

void Expression::accumulate(const EvalContext &context)
{
    for (Node *n : m_aggregates) {
        // COUNT has no argument node, so it must be done before n->a is read; it counts each row,
        // whatever its fields hold.
        if (n->kind == Kind::Count) {
            ++n->count;
            continue;
        }
        const QVariant v = eval(*n->a, context);
        if (v.isNull() || !v.isValid())
            continue;  // empty values neither add nor count
        double x = 0;
        if (!toNumber(v, x))
            continue;
        if (const std::optional<qint64> sum = whole_sum::of(v)) {
            if (*sum == std::numeric_limits<qint64>::min())
                n->noFigure = true;
            else
                n->wholeTotal += *sum;
        } else {
            n->onlyWhole = false;
        }
        // The first value seeds the extreme, so MAX of -5 and -3 is -3 and not the initial 0. This
        // relies on count being raised last.
        if (n->count == 0)
            n->extreme = x;
        else if (n->kind == Kind::Min)
            n->extreme = std::min(n->extreme, x);
        else if (n->kind == Kind::Max)
            n->extreme = std::max(n->extreme, x);
        n->total += x;
        ++n->count;
    }
}

void Expression::reset()
{
    // Only the running state goes; the tree stays compiled and can gather the next group at once.
    for (Node *n : m_aggregates) {
        n->total = 0;
        n->extreme = 0;
        n->count = 0;
        n->wholeTotal = 0;
        n->onlyWhole = true;
        n->noFigure = false;
    }
}

QVariant Expression::evaluate(const EvalContext &context) const
{
    if (!m_root)
        return {};
    return eval(*m_root, context);
}

int findColumn(const QStringList &columns, const QString &name)
{
    // Of several columns with the same name the first one is used.
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace report
