// Expressions of report expression elements.
//
//   expr    := term (('+' | '-') term)*
//   term    := unary (('*' | '/') unary)*
//   unary   := '-' unary | primary
//   primary := number | 'text' | "text" | '(' expr ')'
//            | FIELD | DATASET.FIELD
//            | SUM(expr) | MIN(expr) | MAX(expr) | AVERAGE(expr) | COUNT
//            | PAGENUMBER | DATE | TIME
//
// Aggregates gather the rows given to accumulate() until reset(); '+' joins
// texts when either side is text that is not a number. Names of functions
// and fields match without regard to (ASCII) case.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace report {

struct EvalContext {
    const std::vector<QVariant> *row = nullptr;  // current row, by column index
    int page = 0;
    QDateTime now;
};

class Expression {
public:
    Expression();
    ~Expression();
    Expression(Expression &&) noexcept;
    Expression &operator=(Expression &&) noexcept;

    // Parses text against the source's columns. On failure error() tells why
    // and evaluate() gives an invalid value.
    bool compile(const QString &text, const QStringList &columns);
    bool isValid() const { return m_root != nullptr; }
    const QString &error() const { return m_error; }
    bool hasAggregates() const { return !m_aggregates.empty(); }

    void accumulate(const EvalContext &context);
    void reset();
    // A double for numbers, a QString for text, invalid for nothing
    // (division by zero, an average of no rows).
    QVariant evaluate(const EvalContext &context) const;

    struct Node;

private:
    std::unique_ptr<Node> m_root;
    std::vector<Node *> m_aggregates;
    QString m_error;
};

// Column index of name among columns, matching without regard to ASCII case;
// -1 when absent.
int findColumn(const QStringList &columns, const QString &name);

} // namespace report
