// The receipts printed from a cash-book row: which amount of the row a
// collection or payment receipt carries, and its text, a template kept in
// TahsilatTediteAyar.ini with placeholders replaced by the row's values.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>

namespace receipts {

enum class Kind { Collection = 1, Payment = 2 };

// The row as the receipt reads it; amounts in the order GELIR_TL,
// GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, GIDER_USD.
struct Row {
    QString documentNo;  // SIRA_NO
    QString type;        // TUR
    QString description; // ACIKLAMA
    QDate bookDay;       // the day the cash book shows
    std::array<Money, 6> amounts;
};

// The first amount of the receipt's side that is not 0, with its currency
// (1 TL, 2 EUR, 3 USD); currency 0 when the side has none.
struct Amount {
    Money value;
    int currency = 0;
};
Amount amountOf(Kind kind, const Row &row);

// The stored template of kind; empty when missing.
QString storedTemplate(Kind kind);

// The template with every placeholder replaced, in any letter case, Turkish
// capitals included ("%KASATARİHİ");
// "%tutar" stays when the amount has no currency.
QString fill(const QString &text, const Row &row, const Amount &amount, const QDateTime &now);

} // namespace receipts
