// The conversion of an amount typed in another currency; see
// amount_conversion.h.
#include "cash/amount_conversion.h"

#include "cash/active_rate.h"
#include "core/utilities.h"
#include "platform/prompt.h"

namespace amount_conversion {

int currencyOfColumn(int column) { return column >= 1 && column <= 6 ? (column - 1) % 3 + 1 : 0; }

std::pair<int, int> typedCurrencies(int column)
{
    switch (currencyOfColumn(column)) {
    case 2: return {1, 3};
    case 3: return {1, 2};
    default: return {2, 3};
    }
}

Money roundToCents(Money value)
{
    // Three decimals first, ties to even; then the hundredth a tie of that
    // value reaches upwards: floor((b + 0.005) * 100) / 100.
    const qint64 b = RoundCurrencyTo(-3, value).raw();
    const qint64 shifted = b + 50;
    qint64 hundredths = shifted / 100;
    if (shifted % 100 < 0)
        --hundredths;
    return Money::fromRaw(hundredths * 100);
}

std::optional<Money> convertForColumn(Money typed, int from, int column)
{
    const std::optional<rates::RateRow> row = rates::active();
    if (!row) {
        prompt::warning(QStringLiteral("Dikkat"),
                        QStringLiteral("\r\nKur bilgisi bulunamadı. Kur Takip ekranından geçerli bir kur giriniz."));
        return std::nullopt;
    }
    const std::optional<Money> converted = rates::convert(typed, from, currencyOfColumn(column), *row);
    if (!converted) {
        rates::usable(*row);  // its warning: a rate not above 0
        return std::nullopt;
    }
    return roundToCents(*converted);
}

} // namespace amount_conversion
