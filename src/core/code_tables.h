// The seven small code tables (operation groups, account groups, special
// codes, units, stock groups, warehouses, classes) share one shape and one
// set of rules: which ids are protected, which rows may be deleted, and when
// a name counts as already recorded. The windows ask the user; the checks
// and the writes live here so that they can be tested without a window.
#pragma once

#include <QList>
#include <QString>

namespace db {
class Dataset;
}

#include <utility>

struct CodeTable {
    QString table;    // empty for an unknown kind
    QString caption;  // caption of the editor
};

// isCariGrup 0 to 6; an unknown value gives an empty table.
CodeTable codeTableFor(int isCariGrup);

// Operation groups that can be neither changed nor deleted.
bool islemGrubuDegistirilemez(int id);
// Operation groups that cannot be deleted (the above included).
bool islemGrubuSilinemez(int id);

// The first line of every list statement of these tables.
QString codeTableSelect(const QString &table);
// Opens list on a table's list (GRP_ID, GRUPADI and its description), in
// Turkish alphabetical order. False after a failure (reported).
bool readCodeTable(db::Dataset &list, const QString &table);

// A table's (GRP_ID, GRUPADI) rows in Turkish alphabetical order; empty
// after a failure (reported).
QList<std::pair<int, QString>> codeTableEntries(const QString &table);

// Does a row with this name exist, ignoring Turkish case? ok false when the
// check itself failed (reported), so that no write follows a failed check.
bool codeNameTaken(const QString &table, const QString &name, bool *ok = nullptr);

// The steps after the entry dialog. Each shows its own refusal or failure
// message and returns true only when the table was changed.
bool codeTableInsert(int isCariGrup, QString name, QString description);
bool codeTableUpdate(int isCariGrup, int id, const QString &oldName, const QString &oldDescription,
                     QString name, QString description);
// Usage tests before a delete, with their refusal messages.
bool codeTableDeletable(int isCariGrup, int id, const QString &name);
bool codeTableDelete(int isCariGrup, int id);
