// The two audit trails: the application log, one file per month of fixed
// 273-byte records in the program folder's "AppLogs" (Windows-1254 text, a
// length byte before each field), to which windows append a line when they
// delete rows or meet an engine error; and the movement audit, one row of
// cari_hareketleri_hareket each time an account movement is made or changed.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace applog {

constexpr int RecordSize = 273;
constexpr int TimeOffset = 0, TimeCapacity = 14;
constexpr int UserOffset = 15, UserCapacity = 6;
constexpr int MessageOffset = 22, MessageCapacity = 250;

// AppDir + "AppLogs/Log mm_yy.log" for the month of `when`.
QString fileNameFor(const QDateTime &when);

// One record's bytes: time "dd.mm.yy hh:nn", user id, message, each cut to
// its field and padded with zero bytes.
QByteArray makeRecord(const QDateTime &when, const QString &user, const QString &message);

// WriteAppLog with a given moment, for the clock-independent tests.
bool writeAt(const QDateTime &when, const QString &message);

} // namespace applog

// Appends one record to the current month's file. Two programs may write
// the same month: each append takes an exclusive lock and starts at a whole
// record, overwriting a torn record left by a crash. A failure is shown as
// a plain message box and the caller goes on; the result says whether the
// record was written.
bool WriteAppLog(const QString &Msg);

// Appends one line per whole record of FileName to List, oldest first:
// "<time> , Kullanıcı ID:<user> , Mesaj:<message>". A torn last record is
// ignored. Nothing happens (false) when the file does not exist.
bool ReadAppLog(QStringList &List, const QString &FileName);

// Inserts one audit row for the account movement CHID: Kind 1 created, any
// other Kind changed. False (after the error window) when the insert failed;
// the movement itself stays saved.
bool AddCariHareketLog(qint32 CHID, quint8 Kind);
