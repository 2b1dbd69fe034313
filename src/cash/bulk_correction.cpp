// Correcting descriptions and types in every cash-book row; see
// bulk_correction.h.
#include "cash/bulk_correction.h"

#include "books/books.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"


namespace bulk_correction {
namespace {

const QString kStep = QStringLiteral("Kasa düzeltme");

// Modes other than 1 and 2 give an empty name, which listStatement(), replace() and clear() test
// before going further. The name goes into SQL text rather than into a bound parameter, so it must
// stay one of these fixed literals.
QString column(int mode)
{
    return mode == 1 ? QStringLiteral("ACIKLAMA") : mode == 2 ? QStringLiteral("TUR") : QString();
}

// The result tells whether the query ran, found whether it met a row: no value at all is a failed
// statement, an invalid QVariant is an answer without a row.
bool typeNamed(const QString &name, bool &found)
{
    const std::optional<QVariant> row = db::value(QStringLiteral("SELECT 1 FROM Turler WHERE TUR_ADI = ?"), {name}, kStep);
    if (!row)
        return false;
    found = row->isValid();
    return true;
}

} // namespace

QString listStatement(int mode)
{
    const QString c = column(mode);
    if (c.isEmpty())
        return {};
    return QStringLiteral("SELECT DISTINCT %1 AS ACIKLAMA FROM Kasam ORDER BY 1 COLLATE TR_NOCASE").arg(c);
}

bool replace(int mode, const QString &from, const QString &to)
{
    const QString c = column(mode);
    if (c.isEmpty())
        return false;
    if (from == to)
        return true;
    db::Transaction t;
    if (!t.isActive())
        return false;
    if (!books::replaceCashText(c, from, to, kStep))
        return false;
    if (mode == 2) {
        bool exists = false;
        if (!typeNamed(to, exists))
            return false;
        // Expect::Any, since a text used in cash rows need not have a row of its own in Turler.
        if (!exists && !books::renameType(from, to, db::Expect::Any, kStep))
            return false;
    }
    return t.commit();
}

bool clear(int mode, const QString &value)
{
    const QString c = column(mode);
    if (c.isEmpty())
        return false;
    db::Transaction t;
    if (!t.isActive() || !books::replaceCashText(c, value, QString(), kStep))
        return false;
    return t.commit();
}

} // namespace bulk_correction
