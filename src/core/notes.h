// Notes and reminders: the due condition of a day, marking a note read, and
// the rules of the notes dataset (TNOTLAR) that the data module hangs on it:
// the rights of the notes key and the values a stored note must carry for
// its alert date to work.
#pragma once
#include <QDate>
#include <QList>
#include <QString>

namespace db {
class Dataset;
}

// The condition line of the unread notes due on D.
QString NotesDateWhere(const QDate &D);

// Marks note SN read; false after a failure (reported).
bool NotuOkunduIsaretle(int SN);

// The unread notes due on D, as SN in the list's order; ok false on failure.
QList<int> DueNotes(const QDate &D, bool *ok = nullptr);

enum class NoteWrite { Insert, Update, Delete };
// Whether the rights of the notes key allow the write, read at each call.
bool NoteWriteAllowed(NoteWrite write);
// The warning of a write the rights refuse.
void NoteRightsWarning();

// The post check of TNOTLAR: the insert or update right, then the values a
// note needs to fall due: an empty alert day, month or year is 0 (month or
// year 0 repeats), the read flag is 0 unless ticked, and a new note without
// a record date is dated today.
bool NotesPostCheck(db::Dataset &d);

// A new row nothing has been written into but its default date: leaving it
// loses nothing.
bool IsBlankNote(const db::Dataset &d);

// The alert date of a note as day "." month "." year.
QString NoteAlertText(const db::Dataset &d, int row);
