// The application log: the byte layout of a record, monthly files, torn
// tails, two programs appending at once, and the viewer's lines.
#include "core/applog.h"

#include "core/globals.h"
#include "platform/datetime.h"
#include "support/company_fixture.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Gives an empty array for a file that cannot be opened as well as for an empty one.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The child writer and the parent's totals both use this count; they run from the same executable,
// so they agree.
constexpr int kChildRecords = 2000;
// A fixed time keeps the file name and the record text predictable. The 33 seconds do not appear
// in a record, which stops at the minute.
const QDateTime kSept(QDate(2016, 9, 5), QTime(14, 7, 33));

// Sets the global user id for one scope. The destructor puts the old id back even when a failed
// ASSERT leaves the test early.
struct UserId {
    explicit UserId(int id) : saved(CurrentUserId) { CurrentUserId = id; }
    ~UserId() { CurrentUserId = saved; }
    int saved;
};

} // namespace

// A record is three texts, each a length byte followed by a fixed field of 14, 6 and 250 bytes.
// That makes 15 + 7 + 251 = 273 bytes, with the length bytes at offsets 0, 15 and 22.
TEST(AppLog, RecordLayout)
{
    struct Case {
        QString user, message;
        QByteArray userBytes, messageBytes;
    };
    const QString longMessage = QString(300, QLatin1Char('m'));
    // Text longer than its field is cut: seven digits of user id become six, and 300 letters of
    // message become 250.
    const Case cases[] = {
        {QStringLiteral("7"), QStringLiteral("Kasa silindi"), "7", "Kasa silindi"},
        {QStringLiteral("1234567"), longMessage, "123456", QByteArray(250, 'm')},
        // Turkish letters are one byte each; a character the code page lacks is "?"
        {QStringLiteral("12"), QStringLiteral("ŞĞÜİIığüşöçÇÖ€✓"), "12",
         "\xDE\xD0\xDC\xDDI\xFD\xF0\xFC\xFE\xF6\xE7\xC7\xD6\x80?"},
        {QString(), QString(), "", ""},
    };
    for (const Case &c : cases) {
        const QByteArray r = applog::makeRecord(kSept, c.user, c.message);
        // This has to be an ASSERT, because the checks after it index into the record by fixed
        // offsets.
        ASSERT_EQ(r.size(), 273);
        EXPECT_EQ(quint8(r[0]), 14);
        EXPECT_EQ(r.mid(1, 14), QByteArray("05.09.16 14:07"));
        EXPECT_EQ(quint8(r[15]), c.userBytes.size());
        EXPECT_EQ(r.mid(16, c.userBytes.size()), c.userBytes);
        EXPECT_EQ(quint8(r[22]), c.messageBytes.size());
        EXPECT_EQ(r.mid(23, c.messageBytes.size()), c.messageBytes);
        // everything after each text is zero
        EXPECT_EQ(r.mid(16 + c.userBytes.size(), 6 - c.userBytes.size()),
                  QByteArray(6 - c.userBytes.size(), '\0'));
        // With no length given, mid runs to the end of the record, so this also shows that nothing
        // follows the message field.
        EXPECT_EQ(r.mid(23 + c.messageBytes.size()), QByteArray(250 - c.messageBytes.size(), '\0'));
    }
}

TEST(AppLog, MonthlyFilesAndViewerLines)
{
    ProgramFolder folder;
    const UserId user(42);
    // The folder must be absent at first, so that the first write is what creates it.
    ASSERT_FALSE(QDir(folder.file("AppLogs")).exists());

    ASSERT_TRUE(applog::writeAt(kSept, QStringLiteral("birinci")));
    ASSERT_TRUE(applog::writeAt(kSept.addSecs(60), QStringLiteral("ikinci çağrı")));
    ASSERT_TRUE(applog::writeAt(kSept.addSecs(120), QString(300, QLatin1Char('x'))));
    const QString september = folder.file("AppLogs/Log 09_16.log");
    // The name is built from month and two-digit year, so September 2016 gives 09_16.
    EXPECT_EQ(applog::fileNameFor(kSept), september);
    EXPECT_EQ(QFileInfo(september).size(), 3 * 273);

    // the first record of a new month starts a new file; the old one stays
    const QDateTime october(QDate(2016, 10, 1), QTime(0, 5));
    ASSERT_TRUE(applog::writeAt(october, QStringLiteral("ekim")));
    EXPECT_EQ(QFileInfo(folder.file("AppLogs/Log 10_16.log")).size(), 273);
    EXPECT_EQ(QFileInfo(september).size(), 3 * 273);

    QStringList lines;
    ASSERT_TRUE(ReadAppLog(lines, september));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("05.09.16 14:07 , Kullanıcı ID:42 , Mesaj:birinci"));
    EXPECT_EQ(lines[1], QStringLiteral("05.09.16 14:08 , Kullanıcı ID:42 , Mesaj:ikinci çağrı"));
    EXPECT_EQ(lines[2], QStringLiteral("05.09.16 14:09 , Kullanıcı ID:42 , Mesaj:") + QString(250, QLatin1Char('x')));

    // A missing file makes the reader return false and add no lines.
    QStringList none;
    EXPECT_FALSE(ReadAppLog(none, folder.file("AppLogs/Log 01_99.log")));
    EXPECT_TRUE(none.isEmpty());
}

// The reader takes whole records only. Two records and 100 stray bytes make 646 bytes, which still
// read as two lines. The next write starts at 546, the last whole boundary, so the file ends at
// 819 bytes with no gap that would shift later records.
TEST(AppLog, TornTailIsIgnoredAndOverwritten)
{
    ProgramFolder folder;
    const UserId user(1);
    ASSERT_TRUE(applog::writeAt(kSept, QStringLiteral("bir")));
    ASSERT_TRUE(applog::writeAt(kSept, QStringLiteral("iki")));
    const QString path = applog::fileNameFor(kSept);
    {
        // The inner block closes the file, so the stray bytes are on disk before the reader opens
        // it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(QByteArray(100, '\x7f'));  // a record cut short by a crash
    }
    QStringList lines;
    ASSERT_TRUE(ReadAppLog(lines, path));
    EXPECT_EQ(lines.size(), 2);

    ASSERT_TRUE(applog::writeAt(kSept, QStringLiteral("üç")));
    EXPECT_EQ(QFileInfo(path).size(), 3 * 273);
    lines.clear();
    ReadAppLog(lines, path);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("Mesaj:üç")));

    // a length byte beyond its field (a damaged record) reads only the field
    QByteArray bytes = readAll(path);
    // Offset 15 is the length byte of the user field, which holds six bytes; 200 would reach far
    // into the message if it were believed.
    bytes[15] = char(200);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing flushes the changed bytes before the log is read again.
    f.close();
    lines.clear();
    ReadAppLog(lines, path);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Kullanıcı ID:1")));
}

TEST(AppLog, FolderThatCannotBeMadeIsReported)
{
    ProgramFolder folder;
    // A plain file takes the name of the parent folder, so AppLogs cannot be created beneath it.
    folder.writeFile("blocked", "a file where the folder would go");
    const QString saved = AppDir;
    AppDir = folder.file("blocked/");
    ScriptedPrompts prompts;
    // The answer is queued before the call because the failing write shows a prompt.
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(WriteAppLog(QStringLiteral("kayıp")));
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().text, QStringLiteral("Dizin oluşturulmadı: ") + folder.file("blocked/AppLogs"));
    AppDir = saved;
}

TEST(AppLog, FileThatCannotBeWrittenIsReported)
{
    ProgramFolder folder;
    // mkpath also creates AppLogs itself, so the folder step succeeds and the failure comes from
    // opening the file.
    QDir().mkpath(applog::fileNameFor(kSept));  // a folder where the month's file would go
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(applog::writeAt(kSept, QStringLiteral("kayıp")));
    ASSERT_EQ(prompts.asked().size(), 1u);
    // Just the start of the text is compared; what follows it is left open.
    EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("Log yazılırken hata Oluştu:")));
}

// Run as a child process by TwoProgramsAppendTheSameMonth: writes the
// records it was told to, as a second program would.
TEST(AppLogChild, Writer)
{
    const QByteArray dir = qgetenv("NORVAN_APPLOG_CHILD_DIR");
    // An ordinary run of the whole suite does not set this variable, so the writer is skipped
    // there.
    if (dir.isEmpty())
        GTEST_SKIP() << "only run as a child of AppLog.TwoProgramsAppendTheSameMonth";
    AppDir = QString::fromUtf8(dir);
    const QString tag = QString::fromUtf8(qgetenv("NORVAN_APPLOG_CHILD_TAG"));
    // Both writers start at the same moment so that their appends interleave.
    const qint64 start = qgetenv("NORVAN_APPLOG_CHILD_START").toLongLong();
    while (QDateTime::currentMSecsSinceEpoch() < start)
        QThread::msleep(1);
    // Tag and index make every message unique, which lets the parent count distinct ones.
    for (int i = 0; i < kChildRecords; ++i)
        ASSERT_TRUE(applog::writeAt(kSept, QStringLiteral("%1-%2").arg(tag).arg(i)));
}

// Starts this test program twice with a filter that picks the writer alone. The environment
// carries the shared folder, a tag for each child and the common start time.
TEST(AppLog, TwoProgramsAppendTheSameMonth)
{
    ProgramFolder folder;
    // The 1500 ms ahead give both processes time to load before either begins to write.
    const QString start = QString::number(QDateTime::currentMSecsSinceEpoch() + 1500);
    QProcess writers[2];
    for (int w = 0; w < 2; ++w) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("NORVAN_APPLOG_CHILD_DIR"), folder.path());
        env.insert(QStringLiteral("NORVAN_APPLOG_CHILD_TAG"), QStringLiteral("w%1").arg(w));
        env.insert(QStringLiteral("NORVAN_APPLOG_CHILD_START"), start);
        // The offscreen platform lets the children start without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        writers[w].setProcessEnvironment(env);
        writers[w].start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--gtest_filter=AppLogChild.Writer")});
    }
    for (QProcess &p : writers) {
        ASSERT_TRUE(p.waitForFinished(60000));
        // A skipped child would exit with 0 as well, so the size check below is what shows that
        // records were written.
        EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    }
    const QString path = folder.file("AppLogs/Log 09_16.log");
    // 4000 records of 273 bytes make 1,092,000; an append that landed on top of another would
    // leave the file shorter.
    EXPECT_EQ(QFileInfo(path).size(), 2 * kChildRecords * 273);
    QStringList lines;
    ReadAppLog(lines, path);
    // The size alone would not reveal a damaged or repeated record, so the distinct messages are
    // counted too.
    QSet<QString> messages;
    for (const QString &line : lines)
        messages.insert(line.section(QStringLiteral("Mesaj:"), 1));
    EXPECT_EQ(messages.size(), 2 * kChildRecords);
    EXPECT_TRUE(messages.contains(QStringLiteral("w0-1999")));
    EXPECT_TRUE(messages.contains(QStringLiteral("w1-0")));
}

namespace {
// Adds nothing to CompanyTest but gives these tests a suite name of their own.
class MovementAudit : public CompanyTest {};
} // namespace

// The second argument chooses the stored state: 1 is kept as 1, while 0 and 7 both end up as 2.
// Each call adds a row, so the movement's earlier entries stay.
TEST_F(MovementAudit, CreatedThenChangedTwice)
{
    // The clock is held still so that the date and time columns can be compared exactly.
    Clock::set(QDateTime(QDate(2024, 5, 6), QTime(13, 14, 15)));
    const QString savedName = CurrentUserName;
    CurrentUserName = QStringLiteral("ayşe");
    EXPECT_TRUE(AddCariHareketLog(5, 1));
    EXPECT_TRUE(AddCariHareketLog(5, 0));
    EXPECT_TRUE(AddCariHareketLog(5, 7));
    QSqlQuery q(db::connection());
    // All three rows carry the same time, so RECID is what puts them in order.
    ASSERT_TRUE(q.exec("SELECT CHID, KTARIHI, KSAATI, KAYIT_KULLANICI, KAYIT_DURUMU "
                       "FROM cari_hareketleri_hareket ORDER BY RECID"));
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1|%2|%3|%4|%5").arg(q.value(0).toString(), q.value(1).toString(),
                                                     q.value(2).toString(), q.value(3).toString(),
                                                     q.value(4).toString());
    EXPECT_EQ(rows, QStringList({"5|2024-05-06|13:14:15|ayşe|1", "5|2024-05-06|13:14:15|ayşe|2",
                                 "5|2024-05-06|13:14:15|ayşe|2"}));

    // Without its table the insert must fail, which should return false and show a prompt
    // captioned InsertSQL.
    exec("DROP TABLE cari_hareketleri_hareket");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(AddCariHareketLog(6, 1));
    EXPECT_EQ(prompts.last().caption, QStringLiteral("InsertSQL"));
    // The user name and the clock outlive this test, so both are put back for the tests that
    // follow.
    CurrentUserName = savedName;
    Clock::reset();
}
