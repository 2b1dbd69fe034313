// One condition on one column of a movement list, built from an operator
// and one or two values: what the filter dialog returns to the list that
// asked for it. Texts are quoted whole (apostrophes doubled), numbers
// written as the engine reads them ("1234.5"), dates as ISO text.
//
// The column is written as the caller names it, qualified where its query
// has the name twice ("cari_hareketleri.ACIKLAMA"); a name that is no
// column ("BORÇ") is refused, so the engine never gets one it cannot
// resolve. The currency column (PTVAL) becomes a condition on the currency
// code of the table the caller names (the archive's for the archive).
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace filter_builder {

enum class Kind { Text = 0, Number = 1, Date = 2 };

enum Operator {
    Equal = 0,
    NotEqual = 1,
    BeginsWith = 2,
    EndsWith = 3,
    Contains = 4,
    Greater = 5,
    Less = 6,
    GreaterOrEqual = 7,
    LessOrEqual = 8,
    Between = 9,
};

struct Choice {
    QString caption;
    int value = 0;
};

// The operators of a kind in their order, and the one chosen at first.
QList<Choice> operators(Kind kind);
int defaultOperator(Kind kind);

// The column's name without its table ("ACIKLAMA" of
// "cari_hareketleri.ACIKLAMA"): what picks its value list.
QString bareName(const QString &column);
bool isCurrencyColumn(const QString &column);

// Where a text column's value list comes from: a column of a table in
// its order, then fixed items. nullopt: free text.
struct ValueList {
    QString table;
    QString field;
    QStringList extra;
};
std::optional<ValueList> valueList(const QString &column);

struct Request {
    Kind kind = Kind::Text;
    QString column;
    int op = Equal;
    QString text;                 // the text kind's value, as shown
    QString currency;             // the currency column's chosen code; empty: none chosen
    QString currencyTable = QStringLiteral("cari_hareketleri");
    Money first, second;          // the number kind
    QDate from, to;               // the date kind
};

enum class Refusal { None, NoCurrency, RangeReversed, BadColumn };

struct Result {
    Refusal refusal = Refusal::None;
    QString condition;
};
Result build(const Request &r);

} // namespace filter_builder
