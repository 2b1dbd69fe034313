// The receipt amount and text of a cash-book row; see receipts.h.
#include "cash/receipts.h"

#include "core/currency_format.h"
#include "core/globals.h"
#include "core/placeholders.h"
#include "platform/datetime.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"

#include <utility>
#include <vector>

namespace receipts {

// Looks at one side only, in the order TL, EUR, USD. A payment row with GIDER_DM 250 and GIDER_USD
// 30 starts at index 3, finds index 4 at c = 1 and gives 250 with currency 2; the 30 is not
// carried. A negative amount counts, since only zero is passed over.
Amount amountOf(Kind kind, const Row &row)
{
    const size_t first = kind == Kind::Collection ? 0 : 3;
    for (size_t c = 0; c < 3; ++c)
        if (!row.amounts[first + c].isZero())
            return {row.amounts[first + c], int(c) + 1};
    return {};
}

QString storedTemplate(Kind kind)
{
    const IniFile ini(AppDir + QStringLiteral("TahsilatTediteAyar.ini"));
    return ini.readString(QStringLiteral("MAKBUZLAR"), kind == Kind::Collection
                                                           ? QStringLiteral("TahsilatMakbuzu")
                                                           : QStringLiteral("TediyeMakbuzu"),
                          QString());
}

QString fill(const QString &text, const Row &row, const Amount &amount, const QDateTime &now)
{
    const QString dateFormat = QStringLiteral("dd.mm.yyyy");
    // The first entry that matches wins, so a new placeholder that begins with the whole of a
    // shorter one must stand before it. None of the present names begins with another.
    std::vector<std::pair<QLatin1StringView, QString>> values = {
        {QLatin1StringView("%kasaaciklama"), row.description},
        {QLatin1StringView("%kasayapilanislem"), row.type},
        {QLatin1StringView("%kasaislemno"), row.documentNo},
        {QLatin1StringView("%sistemtarihi"), formatDateTime(dateFormat, now.date())},
        {QLatin1StringView("%sistemtarihvesaati"), formatDateTime(dateFormat, now.date()) + QLatin1Char(' ')
                                                        + formatDateTime(QStringLiteral("hh:nn:ss"), now.time())},
        {QLatin1StringView("%kasatarihi"), formatDateTime(dateFormat, row.bookDay)},
    };
    // Without a currency "%tutar" is not put in the list, so the loop below copies it like
    // ordinary text.
    if (amount.currency != 0) {
        const QString &mask = amount.currency == 1   ? TLDisplayFormat
                              : amount.currency == 2 ? EURDisplayFormat
                                                     : USDDisplayFormat;
        values.emplace_back(QLatin1StringView("%tutar"), formatCurr(mask, amount.value.raw()) + QLatin1Char(' ')
                                                             + GetParaTuruAdi(qint16(amount.currency)));
    }
    // One pass, so that a value holding a placeholder's text stays as it is.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == QLatin1Char('%')) {
            for (const auto &[placeholder, value] : values) {
                if (placeholderAt(text, i, placeholder)) {
                    out += value;
                    // Moves past the placeholder in the template, not by the length of the value,
                    // so the two may differ in length.
                    i += placeholder.size();
                    replaced = true;
                    break;
                }
            }
        }
        // A "%" that starts no listed placeholder is copied as one character, and the search goes
        // on with the next.
        if (!replaced)
            out += text[i++];
    }
    return out;
}

} // namespace receipts
