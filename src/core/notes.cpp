// Notes: the due condition and the rights-checking table model.
#include "core/notes.h"

#include "core/rights.h"
#include "core/sqlhelpers.h"
#include "platform/datetime.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"

#include <QSqlQuery>

QString NotesDateWhere(const QDate &D)
{
    const QString d = QString::number(D.day());
    const QString m = QString::number(D.month());
    const QString y = QString::number(D.year());
    return QStringLiteral("Where ((UDAY = ") + d + QStringLiteral(" AND UMON = ") + m
           + QStringLiteral(" AND UYEA = ") + y + QStringLiteral(")") + QStringLiteral(" OR (UDAY = ") + d
           + QStringLiteral(" AND UMON = ") + m + QStringLiteral(" and UYEA = 0)")
           + QStringLiteral(" OR (UDAY = ") + d + QStringLiteral(" AND UMON = 0 AND UYEA = 0)")
           + QStringLiteral(" OR (UDAY = ") + d + QStringLiteral(" AND UMON = 0 AND UYEA = ") + y
           + QStringLiteral(")) AND (DURUM = False)");
}

bool NotuOkunduIsaretle(int SN)
{
    return Update_SimpleSQL(QStringLiteral("UPDATE Notlar SET DURUM=True Where SN = ") + QString::number(SN));
}

QList<int> DueNotes(const QDate &D, bool *ok)
{
    QList<int> result;
    QSqlQuery q(db::connection());
    const bool ran = db::run(q, QStringLiteral("Select SN From Notlar\n") + NotesDateWhere(D)
                                    + QStringLiteral("\nOrder By SN"),
                             QStringLiteral("TLISTNTLR"));
    while (ran && q.next())
        result << q.value(0).toInt();
    if (ok)
        *ok = ran;
    return result;
}

NotlarModel::NotlarModel(const ModuleRights &rights, QObject *parent)
    : QSqlTableModel(parent, db::connection()), m_rights(rights)
{
    setEditStrategy(QSqlTableModel::OnManualSubmit);
}

bool NotlarModel::open()
{
    setTable(QStringLiteral("Notlar"));
    setSort(0, Qt::AscendingOrder);
    return select();
}

QVariant NotlarModel::data(const QModelIndex &index, int role) const
{
    const QVariant v = QSqlTableModel::data(index, role);
    if (role == Qt::DisplayRole && index.column() == fieldIndex(QStringLiteral("TARIH"))) {
        const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        if (d.isValid())
            return shortDate(d);
    }
    return v;
}

bool NotlarModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role == Qt::EditRole && index.isValid()) {
        const QVariant old = QSqlTableModel::data(index, Qt::EditRole);
        bool same;
        if (old.isNull() || value.isNull())
            same = old.toString().isEmpty() && value.toString().isEmpty();
        else if (value.typeId() == QMetaType::QDate)
            same = old.toString().left(10) == value.toDate().toString(Qt::ISODate);
        else if (value.typeId() == QMetaType::Bool)
            same = (old.toInt() != 0) == value.toBool();
        else
            same = old.toString() == value.toString();
        if (same)
            return true;
    }
    return QSqlTableModel::setData(index, value, role);
}

bool NotlarModel::insertRowIntoTable(const QSqlRecord &values)
{
    if (!m_rights.Insx) {
        m_refused = true;
        return false;
    }
    return QSqlTableModel::insertRowIntoTable(values);
}

bool NotlarModel::updateRowInTable(int row, const QSqlRecord &values)
{
    if (!m_rights.Updx) {
        m_refused = true;
        return false;
    }
    return QSqlTableModel::updateRowInTable(row, values);
}

bool NotlarModel::deleteRowFromTable(int row)
{
    if (!m_rights.Delx) {
        m_refused = true;
        return false;
    }
    return QSqlTableModel::deleteRowFromTable(row);
}
