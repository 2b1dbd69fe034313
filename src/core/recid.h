// Record ids and document numbers from the one-row counter tables (ref_<table>,
// fatura_numara, irsaliye_numara, column REC_ID holding the last value given
// out). Taking a value reads and advances the counter in one statement, so
// two programs never get the same id; taken inside the caller's transaction
// it is given back when that transaction rolls back. A counter table
// without its row is a failure, never the id 1 handed out again and again.
//
// Failures show the error window (the helper's name as the step, the
// engine's message, CR CR LF and the statement) and return the failure
// value; `ok`, when given, tells a failure from a real 0.
#pragma once

#include <QSqlDatabase>
#include <QString>

// The new id (last + 1), already written to the counter; -1 on failure.
int GetRecID(const QString &CounterTable, QSqlDatabase db = QSqlDatabase());
// The first of count new ids (last + 1 to last + count) in one step, as
// many calls of GetRecID inside one unit would give them; -1 on failure.
int GetRecIDs(const QString &CounterTable, int count, QSqlDatabase db = QSqlDatabase());

// GetRecID for a posting: on failure the window's own failure text is said
// under "Dikkat" (error icon) as well, and -1 returned.
qint64 takeRecId(const QString &CounterTable, const QString &failure);

// Invoice (Irsaliye false) or dispatch-note number counter:
// Mode 1 sets the counter to Value and returns Value; any other Mode reads
// it for Value 0, takes the next number for Value 1, and returns 0 for any
// other Value. -1 on failure.
int GetFaturaNumarasi(int Value, int Mode, bool Irsaliye, QSqlDatabase db = QSqlDatabase());

// The current REC_ID of a counter table; 0 on failure.
int GetRecordIDValue(const QString &Table, bool *ok = nullptr);

// Two fields of the row of Table whose KeyField equals the counter
// "ref_" + Table, read back by their column names (empty texts when that row
// is gone). On failure of its own statement ValA and ValB keep what they held.
void GetLastRecordInf(const QString &Table, const QString &FieldA, const QString &FieldB,
                      const QString &KeyField, QString &ValA, QString &ValB);
