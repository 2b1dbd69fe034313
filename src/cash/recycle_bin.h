// The cash recycle bin: rows the cash book deleted wait in kasa_silinen
// (the cash book writes that copy) until the user puts one back into the
// cash book under its old SN, deletes one for good, or empties the bin.
// Each of these is one unit of work: all of it happens or none of it.
#pragma once

#include <QDate>
#include <QtGlobal>

namespace recycle_bin {

// The rows in the bin; 0 after a failed count (reported).
int count();

// Puts bin row sn back into the cash book under its own SN, on day (its
// own date when day is invalid), with no account link (CRHID 0), and takes
// it out of the bin. The cash book's day and totals follow. On failure
// (among others when a cash row has that SN) nothing changes: the error
// window, then "Kayıt işlemi gerçekleştirilemedi." show, and it returns
// false.
bool restore(qint64 sn, const QDate &day = {});

// Deletes bin row sn for good; false after its error window.
bool remove(qint64 sn);

// Deletes every row of the bin; false after its error window.
bool empty();

} // namespace recycle_bin
