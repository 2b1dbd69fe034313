// The shared statement helpers: each builds one statement from its
// arguments (the text the user sees in the error window when it fails),
// runs it on the engine session's connection, reports a failure and
// returns a plain value. Values passed in are already formatted literals
// (sqlformat.h); names of tables and columns come from the program, never
// from users.
//
// Where the plain result cannot tell a failure from "no rows" or zero,
// the optional `ok` says whether the statement ran, so that no save or
// delete goes on after a failed check.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QList>
#include <QVariant>


// " = " for 0, " != " for 1, " Like " for 2, " = " otherwise.
QString SqlOperator(int Op);

// Positional insert (in the table's column order) unless FieldList names
// the columns. False after a failure (step "InsertSQL").
bool InsertSQL(const QStringList &Values, const QString &Table, const QString &FieldList = {});
// Values are assignments "COLUMN = literal". False after a failure.
bool Update_SQL_(const QStringList &Values, const QString &Table, const QString &KeyField,
                 int KeyValue);
// One complete statement as it is.
bool Update_SimpleSQL(const QString &SQL);

// Deletes by one key, or by an integer key and a text key. A failure shows
// the error dialog "Hata Oluştu [DELETE_RECORD_] :" and returns false.
bool DELETE_RECORD_(const QString &Table, int ID, const QString &KeyField);
bool DELETE_RECORD_(const QString &Table, int ID, const QString &KeyField,
                    const QString &KeyField2, const QString &Value2);
// Empties a work table, named as its file ("bakiyerporu.db" is the table
// work.bakiyerporu); nothing happens when the work table does not exist.
bool DELETE_ALL_OF_TMP_TABLE(const QString &Table);

// One field of the row whose KeyField equals KeyInt, or the quoted KeyStr
// when KeyInt < 1. R: 0 for no row or a failure; I: -1; S: empty.
Money GetFieldValueR(const QString &Table, const QString &KeyField, const QString &KeyStr,
                     int KeyInt, const QString &FieldName, bool *ok = nullptr);
int GetFieldValueI(const QString &Table, const QString &KeyField, const QString &KeyStr,
                   int KeyInt, const QString &FieldName, bool *ok = nullptr);
QString GetFieldValueS(const QString &Table, const QString &KeyField, int KeyInt,
                       const QString &FieldName, bool *ok = nullptr);

// Row counts. SQLFILTER: -1 after a failure; SQLFILTER3 and RCRD_CNT: 0.
int SQLFILTER(const QString &Value, const QString &FieldName, const QString &Table, int Op,
              bool *ok = nullptr);
int SQLFILTER(int Value, const QString &FieldName, const QString &Table, int Op,
              bool *ok = nullptr);
int SQLFILTER3(const QString &Table, const QString &Where, bool *ok = nullptr);
// WhereLine is a whole condition line beginning with WHERE, or empty.
int RCRD_CNT(const QString &Table, const QString &WhereLine, bool *ok = nullptr);

// The rates of the latest Para_Kuru row; 1 and 1 when there is none (or
// after a failure, then false).
bool GetLastKur(Money &USD, Money &EUR);
// The user's name when exactly one user has the id, else empty.
QString GetUserNameByID(int ID);
// True when Para_Kuru holds a row recorded on day; a failed read counts as
// none, so that the day's rates are fetched again rather than missed.
bool HasRatesFor(const QDate &day);
// COUNT(Field) over Table with its Where line; -1 after a failure, which
// the record-count popup shows as it is.
int CountRecords(const QString &Table, const QString &Field, const QString &Where);

// The lists behind the pick lists, in the statement's order; the windows'
// fillers (core/ui/list_fillers.h) put them into their controls. An item of
// the form name + stored value keeps the value as its data. Fields are
// column names, read back by name.
struct ListEntry {
    QString text;
    QVariant data;
};
using ListEntries = QList<ListEntry>;
QStringList ReadItemsFromTable(const QString &Table, const QString &Field);
ListEntries ReadComboFromTable(const QString &Table, const QString &Field, const QString &Field2);
ListEntries ReadwwComboFromTable(const QString &Table, const QString &Field, bool Distinct,
                                 const QString &Field2 = {}, const QString &Where = {},
                                 const QString &OrderBy = {});
// Warehouses by name, the one with GRP_ID DepoID first; DepoID -2 marks
// every name with "#" and stores no ids.
ListEntries ReadDepoList(bool WithIDs, int DepoID);
// Operation groups by name, without the comma-separated ids ExcludeIDs.
ListEntries ReadIslemGruplari(const QString &ExcludeIDs);
