// Writing and reading the monthly application log, and the movement audit.
#include "core/applog.h"

#include "core/globals.h"
#include "core/shorttext.h"
#include "core/sqlformat.h"
#include "platform/datetime.h"
#include "platform/db/statement.h"
#include "platform/encoding.h"
#include "platform/prompt.h"

#include <QDir>
#include <QFile>

#include <sys/file.h>

namespace applog {

namespace {

// Cut first by characters so that a character never loses half its bytes,
// then by bytes as a guard.
QByteArray field(const QString &text, int capacity)
{
    return toCp1254(cutToCapacity(text, capacity)).left(capacity);
}

void put(QByteArray &record, int offset, const QByteArray &bytes)
{
    record[offset] = char(quint8(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), record.begin() + offset + 1);
}

QString get(const QByteArray &record, int offset, int capacity)
{
    const int length = qMin(int(quint8(record.at(offset))), capacity);
    return fromCp1254(record.mid(offset + 1, length));
}

// Holds an exclusive lock on an open file until it goes out of scope.
class FileLock {
public:
    explicit FileLock(int fd) : m_fd(fd) { m_locked = ::flock(fd, LOCK_EX) == 0; }
    ~FileLock() { if (m_locked) ::flock(m_fd, LOCK_UN); }
    bool locked() const { return m_locked; }
private:
    int m_fd;
    bool m_locked = false;
};

} // namespace

QString fileNameFor(const QDateTime &when)
{
    return AppDir + QStringLiteral("AppLogs/Log ") + when.toString(QStringLiteral("MM_yy"))
         + QStringLiteral(".log");
}

QByteArray makeRecord(const QDateTime &when, const QString &user, const QString &message)
{
    QByteArray record(RecordSize, '\0');
    put(record, TimeOffset, field(when.toString(QStringLiteral("dd.MM.yy hh:mm")), TimeCapacity));
    put(record, UserOffset, field(user, UserCapacity));
    put(record, MessageOffset, field(message, MessageCapacity));
    return record;
}

bool writeAt(const QDateTime &when, const QString &message)
{
    const QByteArray record = makeRecord(when, QString::number(CurrentUserId), message);

    const QString folder = AppDir + QStringLiteral("AppLogs");
    if (!QDir().mkpath(folder)) {
        prompt::messageBox(QString(), QStringLiteral("Dizin oluşturulmadı: ") + folder);
        return false;
    }

    QFile file(fileNameFor(when));
    auto fail = [&](const QString &error) {
        prompt::messageBox(QString(), QStringLiteral("Log yazılırken hata Oluştu:") + error);
        return false;
    };
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return fail(file.errorString());
    const FileLock lock(file.handle());
    if (!lock.locked())
        return fail(QStringLiteral("dosya kilitlenemedi"));
    // The size is read under the lock, so that another program's record
    // written meanwhile is counted; a torn tail (shorter than a record) is
    // overwritten.
    const qint64 size = file.size();
    if (!file.seek(size - size % RecordSize) || file.write(record) != RecordSize)
        return fail(file.errorString());
    return true;
}

} // namespace applog

bool WriteAppLog(const QString &Msg)
{
    return applog::writeAt(Clock::now(), Msg);
}

bool ReadAppLog(QStringList &List, const QString &FileName)
{
    QFile file(FileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = file.readAll();
    for (qsizetype at = 0; at + applog::RecordSize <= all.size(); at += applog::RecordSize) {
        const QByteArray record = all.mid(at, applog::RecordSize);
        List << QStringLiteral("%1 , Kullanıcı ID:%2 , Mesaj:%3")
                    .arg(applog::get(record, applog::TimeOffset, applog::TimeCapacity),
                         applog::get(record, applog::UserOffset, applog::UserCapacity),
                         applog::get(record, applog::MessageOffset, applog::MessageCapacity));
    }
    return true;
}

bool AddCariHareketLog(qint32 CHID, quint8 Kind)
{
    // Bound, so that the statement (and the table's triggers) is compiled
    // once, not for every movement written.
    const QDateTime now = Clock::now();
    return db::insertRow(QStringLiteral("cari_hareketleri_hareket"), {},
                         {{QStringLiteral("CHID"), CHID},
                          {QStringLiteral("KTARIHI"), now.date().toString(QStringLiteral("yyyy-MM-dd"))},
                          {QStringLiteral("KSAATI"), now.time().toString(QStringLiteral("HH:mm:ss"))},
                          {QStringLiteral("KAYIT_KULLANICI"), SqlStr(cutToCapacity(CurrentUserName, 25), false)},
                          {QStringLiteral("KAYIT_DURUMU"), Kind == 1 ? 1 : 2}},
                         QStringLiteral("InsertSQL"));
}
