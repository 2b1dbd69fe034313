// The two cheque books; see cheque_books.h.
#include "cheques/cheque_books.h"

#include "core/globals.h"
#include "platform/prompt.h"

#include <QFile>
#include <QTextStream>
#include "core/currency_format.h"

namespace cheques {

// Both books are built at the first call and live until the program ends, so callers may keep the
// reference.
const Book &book(Kind kind)
{
    // Filled by position in the order of Book's fields. doneState comes before openState; both are
    // texts, so swapping them would compile and reverse what counts as paid and as due.
    static const Book firm{Kind::Firm,
                           QStringLiteral("firma_cek"),
                           QStringLiteral("ref_firma_cek"),
                           QStringLiteral("CEK_DURUMU"),
                           QStringLiteral("TF_CEK"),
                           QStringLiteral("fct"),
                           kPaid,
                           kUnpaid,
                           QStringLiteral("FİRMA ÇEK İŞLEMLERİ")};
    static const Book customer{Kind::Customer,
                               QStringLiteral("musteri_cek"),
                               QStringLiteral("ref_musteri_cek"),
                               QStringLiteral("CEK_DURUM"),
                               QStringLiteral("TM_CEK"),
                               QStringLiteral("mct"),
                               kCollected,
                               kInPortfolio,
                               QStringLiteral("MÜŞTERİ ÇEK İŞLEMLERİ")};
    return kind == Kind::Firm ? firm : customer;
}

QString postedCountSql(Kind kind, const QString &placeholder)
{
    // For the firm book and ":sn" the condition reads OTO_SN = :sn AND CEK_DURUMU = 'ÖDENDİ' AND
    // DRM = 1. The state is set between the quotes unescaped, which holds because the fixed names
    // contain no apostrophe.
    const Book &b = book(kind);
    return QStringLiteral("SELECT COUNT(*) AS RCx FROM %1 WHERE OTO_SN = %2 AND %3 = '%4' AND DRM = 1")
        .arg(b.table, placeholder, b.stateColumn, b.doneState);
}

QString dueCountSql(Kind kind, const QString &placeholder)
{
    return QStringLiteral("SELECT COUNT(*) as RECCNT FROM %1 WHERE VADE_TARIHI = %2").arg(book(kind).table, placeholder);
}

QString dueListDataset(Kind kind)
{
    return kind == Kind::Firm ? QStringLiteral("SCek_VD_Firma") : QStringLiteral("SCek_VD_Mus");
}

std::optional<QStringList> fileCurrencyNames()
{
    QFile file(AppDir + QStringLiteral("cek_para_turleri.txt"));
    // A file that exists but cannot be opened also gives nothing. An empty file, by contrast,
    // gives an empty list, and currencyNames then returns that rather than the symbols.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QStringList names;
    QTextStream in(&file);
    // Blank lines are kept, so an item's index is its line's position in the file.
    while (!in.atEnd())
        names << in.readLine();
    return names;
}

QStringList currencyNames()
{
    return fileCurrencyNames().value_or(QStringList{TLSymbol, EURSymbol, USDSymbol});
}

int currencyIndex(const QStringList &items, const QString &stored)
{
    // An equal item wins wherever it stands. The fallbacks below go by position and check the size
    // first: "$" gives 2 in a list of three without that sign, but 0 in a list of two.
    if (const int at = int(items.indexOf(stored)); at >= 0)
        return at;
    if (stored == QStringLiteral("€") && items.size() > 1)
        return 1;
    if (stored == QStringLiteral("$") && items.size() > 2)
        return 2;
    return 0;
}

db::RecordGone chequeGone()
{
    return {QStringLiteral("\r\nÇek kaydı bulunamadı.")};
}

} // namespace cheques
