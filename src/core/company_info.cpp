// Reading and writing the company's header row.
#include "core/company_info.h"

#include "core/globals.h"
#include "platform/db/dialect.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

// Keeps the company's header data in one row of firmablg. A single column list drives the SELECT,
// the UPDATE, the INSERT and the order of the bound values, and both reading and updating are
// narrowed to the row with the smallest row id. The read hands its result back as a hash by column
// name, from which the loader at the end fills four globals. Saving leaves those globals alone, so
// they show new values only after the loader has run again.
QString firstRowOnly()
{
    const QString rowId = db::Dialect::forDriver(db::connection().driverName()).rowId();
    return QStringLiteral(" WHERE %1 = (SELECT MIN(%1) FROM firmablg)").arg(rowId);
}

const QString kStep = QStringLiteral("firmablg");

} // namespace

// The order is binding: readCompanyInfo picks the values by position and saveCompanyInfo binds
// them in the same sequence.
const QStringList &companyInfoColumns()
{
    static const QStringList c = {"YETKILI_ADI_SOYADI", "UNVANI", "FIRMA_ADI", "FIRMAADRESI",
                                  "FIRMAADRESI2", "FIRMA_TEL1", "FIRMA_TEL2", "FIRMA_TEL3",
                                  "FAX1", "FAX2", "EPOSTA", "WEBSITE"};
    return c;
}

QHash<QString, QString> readCompanyInfo()
{
    QHash<QString, QString> row;
    db::Select q(QStringLiteral("SELECT ") + companyInfoColumns().join(QStringLiteral(", "))
                     + QStringLiteral(" FROM firmablg") + firstRowOnly(),
                 {}, kStep);
    if (q.next()) {
        for (int i = 0; i < companyInfoColumns().size(); ++i)
            row.insert(companyInfoColumns().at(i), q.value(i).toString());
    }
    return row;
}

bool saveCompanyInfo(const QHash<QString, QString> &values)
{
    // The count and the write in one unit: two programs saving at once add
    // one row, not two.
    db::Transaction t;
    if (!t.isActive())
        return false;
    const std::optional<qint64> count = db::count(QStringLiteral("SELECT COUNT(*) FROM firmablg"), {}, kStep);
    if (!count)
        return false;
    const bool exists = *count > 0;
    QStringList assignments;
    QStringList marks;
    for (const QString &c : companyInfoColumns()) {
        assignments << c + QStringLiteral(" = ?");
        marks << QStringLiteral("?");
    }
    // Both statements carry one mark per column in list order, so the same bound list serves
    // either.
    const QString sql = exists ? QStringLiteral("UPDATE firmablg SET ") + assignments.join(QStringLiteral(", "))
                                     + firstRowOnly()
                               : QStringLiteral("INSERT INTO firmablg (")
                                     + companyInfoColumns().join(QStringLiteral(", "))
                                     + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", "))
                                     + QStringLiteral(")");
    // A column absent from values is bound as a null string and overwrites what the row held, so
    // callers pass the full set.
    QVariantList bound;
    for (const QString &c : companyInfoColumns())
        bound << values.value(c);
    return db::execute(sql, bound, kStep) && t.commit();
}

void FirmaBilgileriniYukle()
{
    const QHash<QString, QString> row = readCompanyInfo();
    FirmaAdi = row.value(QStringLiteral("FIRMA_ADI"));
    FirmaAdresi = row.value(QStringLiteral("FIRMAADRESI"));
    FirmaAdresi2 = row.value(QStringLiteral("FIRMAADRESI2"));
    FirmaTel1 = row.value(QStringLiteral("FIRMA_TEL1"));
}
