// The recorded movements of every account (SQL_CCH): the WHERE and ORDER
// BY lines of its browser, the debit and credit totals of the listed rows
// (SQL_CHTTAL). Closing and the reverse entry are the statement's.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class DataModule;

namespace recorded_movements {

// SQL_CCH's fourteen lines (11 the WHERE, 12 the ORDER BY line).
void addRecordedMovementsDatasets(DataModule &m);

struct Filters {
    bool byDate = true;
    QDate from, to;
    int cardState = 2;       // 0 in use, 1 out of use, 2 all
    int group = 0;           // cari_gruplari.GRP_ID; 0 all
    int operationGroup = 0;  // islem_gruplari.GRP_ID; 0 all
    QString field;           // the filter builder's condition
    QString templ;           // a template's or the query wizard's condition
};
// "Where …" or "/*Where*/".
QString whereLine(const Filters &f);
// The ORDER BY line of a clicked column; empty for no column of the list.
QString orderBy(const QString &field, bool ascending);

struct Totals {
    Money borc, alacak;
    Money bakiye() const { return borc - alacak; }
};
// The debits (side 1) and credits (side 2) of the rows whereLine lists,
// in currency ptid (1 TL, 2 EUR, 3 USD). Other sides are summed in neither.
// Nothing after a failed sum (told in the error window), never a 0.
std::optional<Totals> totals(const QString &where, int ptid);

struct Group {
    QString name;
    int id = 0;
};
// The operation groups and the account groups by name, for the lists.
QList<Group> operationGroups();
QList<Group> accountGroups();

} // namespace recorded_movements
