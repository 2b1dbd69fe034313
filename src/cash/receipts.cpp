// The receipt amount and text of a cash-book row; see receipts.h.
#include "cash/receipts.h"

#include "core/currency_format.h"
#include "core/globals.h"
#include "platform/datetime.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"

namespace receipts {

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
    QString out = text;
    const auto put = [&out](const char *placeholder, const QString &value) {
        out.replace(QLatin1String(placeholder), value, Qt::CaseInsensitive);
    };
    put("%kasaaciklama", row.description);
    put("%kasayapilanislem", row.type);
    put("%kasaislemno", row.documentNo);
    put("%sistemtarihi", formatDateTime(dateFormat, now.date()));
    put("%sistemtarihvesaati", formatDateTime(dateFormat, now.date()) + QLatin1Char(' ')
                                   + formatDateTime(QStringLiteral("hh:nn:ss"), now.time()));
    put("%kasatarihi", formatDateTime(dateFormat, row.bookDay));
    if (amount.currency != 0) {
        const QString &mask = amount.currency == 1   ? TLDisplayFormat
                              : amount.currency == 2 ? EURDisplayFormat
                                                     : USDDisplayFormat;
        put("%tutar", formatCurr(mask, amount.value.raw()) + QLatin1Char(' ') + GetParaTuruAdi(qint16(amount.currency)));
    }
    return out;
}

} // namespace receipts
