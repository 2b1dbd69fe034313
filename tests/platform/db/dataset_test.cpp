// Live datasets against a real company database.
#include "platform/db/change_notice.h"
#include "platform/db/dataset.h"
#include "platform/db/ddl.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/export/exporter.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"
#include "platform/spreadsheet/spreadsheet_reader.h"
#include "platform/whole_sum.h"
#include "support/another_program.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"
#include "support/test_main.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QtEndian>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

#include <sqlite3.h>

#include <limits>

namespace {

// Answers as scripted and notes each prompt asked while the connection is
// inside a transaction: a window up then keeps every other program from
// writing.
struct LockWatch : ScriptedPrompts {
    QSqlDatabase db;
    QStringList whileLocked;

    explicit LockWatch(const QSqlDatabase &connection) : db(connection) {}
    using ScriptedPrompts::answer;
    prompt::Answer answer(const prompt::Request &request) override
    {
        auto *handle = *static_cast<sqlite3 *const *>(db.driver()->handle().constData());
        if (!sqlite3_get_autocommit(handle))
            whileLocked << request.text;
        return ScriptedPrompts::answer(request);
    }
};

struct DatasetFixture : ::testing::Test {
    ProgramFolder folder;
    db::Session session{QStringLiteral("dataset-test")};

    void SetUp() override
    {
        const QString root = folder.file(QStringLiteral("dbs/"));
        ASSERT_TRUE(db::Session::createDatabaseFile(root + "system.db"));
        ASSERT_TRUE(session.open(root, folder.file(QStringLiteral("tmp/"))));
        ASSERT_TRUE(session.createCompany(root + "01/"));
        for (const char *sql :
             {"CREATE TABLE ref_Kasam (REC_ID INTEGER)", "INSERT INTO ref_Kasam VALUES (0)",
              "CREATE TABLE Kasam (SN INTEGER PRIMARY KEY, TARIH DATE, ACIKLAMA VARCHAR(40),"
              " GELIR NUMERIC, HAREKET_TURU INTEGER)",
              "INSERT INTO Kasam VALUES (1, '2024-01-31', 'KİRA', 1234.5, 1),"
              " (2, '2024-02-01', 'MAAŞ', 100, 2), (3, '2024-02-01', 'ÇAY', 7.25, 1)",
              "CREATE TABLE Detay (ID INTEGER PRIMARY KEY AUTOINCREMENT, KSN INTEGER, AD TEXT)",
              "INSERT INTO Detay (KSN, AD) VALUES (1, 'a'), (1, 'b'), (3, 'c')"})
            exec(sql);
    }

    void exec(const QString &sql)
    {
        QSqlQuery q(session.connection());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << q.lastError().text().toStdString();
    }
    QVariant value(const QString &sql)
    {
        QSqlQuery q(session.connection());
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    // The cash-book dataset as a window would set it up.
    void makeKasa(db::Dataset &ds)
    {
        ds.setObjectName("TKASA");
        ds.setSql("SELECT SN, TARIH, ACIKLAMA, GELIR, HAREKET_TURU FROM Kasam\n/*Where*/\n/*Order By*/");
        ds.setOrderBy("ORDER BY SN");
        ds.setUpdateTable("Kasam", "SN");
    }
};

} // namespace

TEST_F(DatasetFixture, ShowsDatesAndAmountsAsTheUserReadsThem)
{
    db::Dataset ds(nullptr, session.connection());
    QAbstractItemModelTester tester(&ds, QAbstractItemModelTester::FailureReportingMode::Fatal);
    makeKasa(ds);
    ds.setColumnFormat("HAREKET_TURU", {db::ColumnKind::Integer, {}});
    ASSERT_TRUE(ds.open());
    ASSERT_EQ(ds.count(), 3);
    EXPECT_EQ(ds.displayText(0, "TARIH"), "31.01.2024");
    EXPECT_EQ(ds.displayText(0, "GELIR"), "1.234,50");
    EXPECT_EQ(ds.data(ds.index(0, 1), Qt::EditRole).toDate(), QDate(2024, 1, 31));
    ds.setColumnFormat("GELIR", {db::ColumnKind::Float, "#,##0.0000"});
    EXPECT_EQ(ds.data(ds.index(2, 3)).toString(), "7,2500");
}

// A sum in whole ten-thousandths shows exactly at every size, one past 64
// bits as "Tutar çok büyük"; read as the amount it is, exact (NaN as a
// double for no figure), printed, summed on paper and exported to the
// last digit where a double would round it, and summed as the whole
// number it is.
TEST_F(DatasetFixture, ASumInWholeTenThousandthsShowsExactlyOrSaysItIsTooLarge)
{
    const qint64 noFigure = std::numeric_limits<qint64>::min();
    exec("CREATE TABLE Toplam (ID INTEGER PRIMARY KEY, B NUMERIC)");
    exec(QString("INSERT INTO Toplam VALUES (1, 12345), (2, 9223372036854775807), (3, %1), (4, NULL), "
                 "(5, 9000000000000009900)")
             .arg(noFigure));
    db::Dataset ds(nullptr, session.connection());
    ds.setSql("SELECT ID, B FROM Toplam\n/*Where*/\n/*Order By*/");
    ds.setOrderBy("ORDER BY ID");
    ds.setColumnFormat("B", {db::ColumnKind::Float, "#,###0.00", true});
    ASSERT_TRUE(ds.open());
    struct Case {
        int row;
        const char *shown;
        qint64 raw;
    } cases[] = {{0, "1,23", 12345},
                 {1, "922.337.203.685.477,58", std::numeric_limits<qint64>::max()},
                 {2, "Tutar çok büyük", noFigure},
                 {4, "900.000.000.000.000,99", 9'000'000'000'000'009'900LL}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(ds.displayText(c.row, "B"), QString::fromUtf8(c.shown));
        EXPECT_EQ(ds.data(ds.index(c.row, 1)).toString(), QString::fromUtf8(c.shown));
        EXPECT_EQ(whole_sum::of(ds.value(c.row, "B")), c.raw);
        EXPECT_EQ(whole_sum::of(ds.data(ds.index(c.row, 1), Qt::EditRole)), c.raw);
        const double v = ds.value(c.row, "B").toDouble();
        EXPECT_TRUE(c.raw == noFigure ? std::isnan(v) : v == double(c.raw) / 10000.0) << v;
    }
    EXPECT_TRUE(ds.value(3, "B").isNull());

    // The rows and their sum as a report prints them from the list's model,
    // and the rows as an export writes them.
    const auto printed = [&ds] {
        report::Report r;
        for (const auto type : {report::BandType::Detail, report::BandType::Summary})
            r.band(type).height = 18;
        r.band(report::BandType::Detail).addData("B", 0, 0, 500, 17, "B").mask = "#,###0.00";
        r.band(report::BandType::Summary).addExpression("SUM(B)", 0, 0, 500, 17, "Toplam").mask = "#,###0.00";
        report::ModelRowSource model(&ds, ds.fieldNames(), Qt::EditRole);
        const report::Document doc = r.layout(model);
        QStringList texts;
        for (const char *name : {"B", "Toplam"})
            for (const auto &[page, item] : doc.itemsOf(name))
                texts << item->text;
        return texts.join(u'|');
    };
    const auto exportedBytes = [this, &ds](dataexport::Format format) {
        const QString path = folder.file("whole_sums.out");
        EXPECT_TRUE(dataexport::exportTo(format, ds, {{1, "B", "B", dataexport::ValueKind::Number, "#,###0.00"}},
                                         path)
                        .ok);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    const auto exported = [&](dataexport::Format format) { return QString::fromUtf8(exportedBytes(format)); };
    qint64 rows = 0;
    QVector<qint64> sums;
    ds.close();
    ds.setWhere("WHERE ID IN (1, 4, 5)");
    // Far past 2^53 ten-thousandths, where a double would miss by hundreds.
    ASSERT_TRUE(ds.open() && ds.totals({"B"}, rows, sums));
    EXPECT_EQ(sums, QVector<qint64>{9'000'000'000'000'022'245LL});
    const QString rowsShown = "1,23||900.000.000.000.000,99|";
    EXPECT_EQ(printed(), rowsShown + "900.000.000.000.002,22");
    EXPECT_TRUE(exported(dataexport::Format::Text).contains("900.000.000.000.000,99"));
    EXPECT_TRUE(exported(dataexport::Format::Xml).contains(">900000000000000.99<"));
    ds.close();
    ds.setWhere("WHERE ID <> 2");
    ASSERT_TRUE(ds.open() && ds.totals({"B"}, rows, sums));
    EXPECT_EQ(sums.value(0), noFigure);
    EXPECT_EQ(printed(), "1,23|Tutar çok büyük||900.000.000.000.000,99|Tutar çok büyük");
    // Every export says the words where the list and the text say them,
    // never an empty (zero) cell or NULL; a dBase number field, which
    // cannot hold them, takes its overflow mark.
    EXPECT_TRUE(exported(dataexport::Format::Text).contains("Tutar çok büyük"));
    EXPECT_TRUE(exported(dataexport::Format::Xml).contains(">Tutar çok büyük<"));
    const QString sql = exported(dataexport::Format::Sql);
    EXPECT_TRUE(sql.contains("VALUES ('Tutar çok büyük');")) << sql.toStdString();
    EXPECT_EQ(sql.count("NULL"), 1) << sql.toStdString();  // the empty row alone
    const QByteArray dbf = exportedBytes(dataexport::Format::Dbf);
    ASSERT_GT(dbf.size(), 12);
    const int first = qFromLittleEndian<quint16>(dbf.constData() + 8);
    const int length = qFromLittleEndian<quint16>(dbf.constData() + 10);
    const auto field = [&](int row) { return dbf.mid(first + row * length + 1, length - 1); };
    EXPECT_EQ(field(0).trimmed(), "1.2345");
    EXPECT_EQ(field(1), QByteArray(length - 1, '*'));
    EXPECT_EQ(field(2).trimmed(), QByteArray());
    const QString workbook = folder.file("whole_sums.xlsx");
    ASSERT_TRUE(dataexport::exportTo(dataexport::Format::Xlsx, ds,
                                     {{1, "B", "B", dataexport::ValueKind::Number, "#,###0.00"}}, workbook)
                    .ok);
    const spreadsheet::ReadResult sheet = spreadsheet::readFirstSheet(workbook);
    ASSERT_TRUE(sheet.ok()) << sheet.message.toStdString();
    EXPECT_DOUBLE_EQ(sheet.sheet.cell(2, 1).number, 1.2345);
    EXPECT_EQ(sheet.sheet.cell(3, 1).text, QStringLiteral("Tutar çok büyük"));
    EXPECT_EQ(sheet.sheet.cell(5, 1).text, QStringLiteral("900.000.000.000.000,99"));
}

TEST_F(DatasetFixture, LinesPlaceholdersParamsAndRowChecks)
{
    db::Dataset ds(nullptr, session.connection());
    makeKasa(ds);
    ds.setWhere("WHERE TARIH = :TRH");
    ds.setOrderBy("ORDER BY ACIKLAMA COLLATE TR_NOCASE DESC");
    ds.setParam("TRH", QDate(2024, 2, 1));  // a date goes in as ISO text
    ASSERT_TRUE(ds.open());
    EXPECT_EQ(ds.statement(), "SELECT SN, TARIH, ACIKLAMA, GELIR, HAREKET_TURU FROM Kasam\r\n"
                              "WHERE TARIH = :TRH\r\nORDER BY ACIKLAMA COLLATE TR_NOCASE DESC\r\n");
    ASSERT_EQ(ds.count(), 2);
    EXPECT_EQ(ds.value("ACIKLAMA").toString(), QString::fromUtf8("MAAŞ"));  // Turkish order: Ç before M
    EXPECT_EQ(ds.countRows(), 2);
    EXPECT_FALSE(ds.hasExactlyOneRow());

    ds.setSqlLine(1, "WHERE ACIKLAMA LIKE 'kira'");  // replaced by index
    EXPECT_TRUE(ds.hasExactlyOneRow());
    ds.setSqlLine(1, "WHERE TARIH = :TRH AND SN > (SELECT MIN(SN) FROM Kasam WHERE TARIH = :TRH)");
    ASSERT_TRUE(ds.open());  // one parameter named twice
    EXPECT_EQ(ds.count(), 1);
    EXPECT_TRUE(ds.hasExactlyOneRow());

    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    ds.setSqlLine(1, "WHERE YOK = 1");
    EXPECT_FALSE(ds.open());
    EXPECT_EQ(prompts.last().caption, "TKASA");
    EXPECT_TRUE(prompts.last().text.startsWith("no such column: YOK\r\r\nSELECT SN"));
    EXPECT_EQ(ds.countRows(), -1);  // a failure, not zero rows
}

// Pages are cut after the statement's text: a closing semicolon or a limit
// of the statement's own must not break that.
TEST_F(DatasetFixture, StatementsEndingInTheirOwnWay)
{
    const struct {
        const char *sql;
        int rows;
    } cases[] = {
        {"SELECT SN FROM Kasam ORDER BY SN;\n", 3},
        {"SELECT SN FROM Kasam ORDER BY SN LIMIT 2", 2},
        {"SELECT SN FROM Kasam ORDER BY SN\nlimit 2 offset 1 ;", 2},
        {"SELECT SN FROM (SELECT SN FROM Kasam LIMIT 1) ORDER BY SN", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        db::Dataset ds(nullptr, session.connection());
        ds.setSql(c.sql);
        ASSERT_TRUE(ds.open());
        EXPECT_EQ(ds.count(), c.rows);
    }
}

TEST_F(DatasetFixture, RefusalsKeepTheEditBufferAndNoWindowHoldsTheLock)
{
    db::Dataset ds(nullptr, session.connection());
    makeKasa(ds);
    bool checked = true;
    bool allowed = false;
    int hookCalls = 0;
    ds.setPostCheck([&](db::Dataset &d) {
        if (d.isNull("GELIR"))
            d.setValue("GELIR", 0);
        if (!checked)
            prompt::messageDlg("\r\nYetkiniz Yetersiz !", prompt::DlgType::Warning);
        return checked;
    });
    ds.setBeforePost([&](db::Dataset &d) {
        ++hookCalls;
        if (d.isNull("SN")) {  // a new row takes its key from the counter
            QSqlQuery q(session.connection());
            q.exec("UPDATE ref_Kasam SET REC_ID = REC_ID + 1 RETURNING REC_ID");
            q.next();
            d.setValue("SN", q.value(0).toInt() + 100);
            q.finish();
        }
        return allowed || d.refuse("\r\nBanka tanımlı !");
    });
    int afterPosts = 0;
    ds.setAfterPost([&](db::Dataset &) { ++afterPosts; });
    ASSERT_TRUE(ds.open());
    ASSERT_TRUE(ds.append());
    ds.setValue("ACIKLAMA", "kira");
    ds.setValue("TARIH", QDate(2024, 3, 5));

    LockWatch prompts(session.connection());
    for (bool check : {false, true}) {
        SCOPED_TRACE(check ? "refused inside the write" : "refused by the check");
        checked = check;
        prompts.clear();
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(ds.post());
        EXPECT_EQ(prompts.texts(), QStringList{check ? "\r\nBanka tanımlı !"
                                                     : "\r\nYetkiniz Yetersiz !"});
        EXPECT_EQ(ds.state(), db::Dataset::Insert);
        EXPECT_EQ(ds.value("ACIKLAMA").toString(), "kira");
        EXPECT_TRUE(ds.isNull("GELIR"));  // the hooks' changes are not kept
        EXPECT_TRUE(ds.isNull("SN"));
        EXPECT_EQ(value("SELECT REC_ID FROM ref_Kasam").toInt(), 0);  // the key is given back
    }
    EXPECT_EQ(hookCalls, 1);  // the check refused before the transaction

    allowed = true;
    EXPECT_TRUE(ds.post());
    EXPECT_EQ(ds.state(), db::Dataset::Browse);
    EXPECT_EQ(ds.value("SN").toInt(), 101);
    EXPECT_EQ(value("SELECT ACIKLAMA || TARIH FROM Kasam WHERE SN = 101").toString(),
              "kira2024-03-05");
    EXPECT_EQ(hookCalls, 2);
    EXPECT_EQ(afterPosts, 1);
    EXPECT_EQ(value("SELECT GELIR FROM Kasam WHERE SN = 101").toInt(), 0);

    // Editing and cancelling; a failed write keeps the buffer too.
    ASSERT_TRUE(ds.first());
    ds.setValue("ACIKLAMA", "değişti");
    ds.cancel();
    EXPECT_EQ(ds.value("ACIKLAMA").toString(), QString::fromUtf8("KİRA"));
    exec("CREATE TRIGGER nope BEFORE UPDATE ON Kasam BEGIN SELECT RAISE(ABORT, 'kilitli'); END");
    ds.setValue("GELIR", 5);
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(ds.post());
    EXPECT_EQ(prompts.last().caption, "TKASA");
    EXPECT_EQ(prompts.last().text,
              "kilitli\r\r\nUPDATE Kasam SET GELIR = ? WHERE SN = ?");
    EXPECT_EQ(ds.state(), db::Dataset::Edit);
    EXPECT_EQ(ds.value("GELIR").toInt(), 5);
    ds.cancel();

    // So does a failed delete's.
    exec("CREATE TRIGGER kilit BEFORE DELETE ON Kasam BEGIN SELECT RAISE(ABORT, 'kilitli'); END");
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(ds.remove());
    EXPECT_EQ(prompts.last().text, "kilitli\r\r\nDELETE FROM Kasam WHERE SN = ?");
    EXPECT_EQ(prompts.whileLocked, QStringList());
}

TEST_F(DatasetFixture, PostedRowShowsWhatTheTableKept)
{
    for (const QString &sql : db::SqliteDdl().translate("CREATE TABLE Kisa (ID AUTOINC, AD CHAR(5))"))
        exec(sql);
    db::Dataset ds(nullptr, session.connection());
    ds.setSql("SELECT ID, AD FROM Kisa ORDER BY ID");
    ds.setUpdateTable("Kisa", "ID");
    ASSERT_TRUE(ds.open());
    ASSERT_TRUE(ds.append());
    ds.setValue("AD", "ABCDEFGH");
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.displayText(0, "AD"), "ABCDE");  // cut to the column's width
    ds.setValue("AD", QString::fromUtf8("çok uzun bir ad"));
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.value("AD").toString(), QString::fromUtf8("çok u"));
    EXPECT_EQ(value("SELECT AD FROM Kisa").toString(), QString::fromUtf8("çok u"));
}

// Values a statement wrote by key reach the rows held without a read of the
// statement; a key or field it does not hold takes nothing, and the caller
// reads again.
TEST_F(DatasetFixture, WrittenValuesAreTakenByKeyAllOrNothing)
{
    db::Dataset ds(nullptr, session.connection());
    QAbstractItemModelTester tester(&ds, QAbstractItemModelTester::FailureReportingMode::Fatal);
    makeKasa(ds);
    ASSERT_TRUE(ds.open());
    exec("UPDATE Kasam SET ACIKLAMA = 'SU', TARIH = '2024-03-01' WHERE SN = 3");
    // The table changed behind the dataset: only what it is told shows.
    EXPECT_TRUE(ds.takeWritten({{3, {{"ACIKLAMA", "SU"}, {"TARIH", QDate(2024, 3, 1)}}}}));
    EXPECT_EQ(ds.value(2, "ACIKLAMA").toString(), "SU");
    EXPECT_EQ(ds.displayText(2, "TARIH"), "01.03.2024");
    EXPECT_EQ(ds.value(0, "ACIKLAMA").toString(), "KİRA");
    struct Case {
        const char *what;
        QList<std::pair<QVariant, db::Values>> rows;
    };
    const Case refused[] = {
        {"a key not held", {{1, {{"ACIKLAMA", "X"}}}, {9, {{"ACIKLAMA", "Y"}}}}},
        {"a field it lacks", {{1, {{"ACIKLAMA", "X"}, {"YOK", 1}}}}},
    };
    for (const Case &c : refused) {
        testmain::ExpectedErrorLogs expected;  // a field it lacks is a programming error
        EXPECT_FALSE(ds.takeWritten(c.rows)) << c.what;
        EXPECT_EQ(ds.value(0, "ACIKLAMA").toString(), "KİRA") << c.what;
    }
    // A row being edited is the user's: the caller reads again after its post.
    ds.setValue("ACIKLAMA", "YENİ");
    EXPECT_FALSE(ds.takeWritten({{1, {{"GELIR", 5}}}}));
}

// An amount past its range reads as NaN: the post is refused naming its
// column, and the row keeps what it held.
TEST_F(DatasetFixture, AnAmountPastTheRangeIsNotPosted)
{
    db::Dataset ds(nullptr, session.connection());
    makeKasa(ds);
    ASSERT_TRUE(ds.open());
    ScriptedPrompts prompts;
    testmain::ExpectedErrorLogs errors;
    prompts.answer(prompt::Ok);
    ds.setValue("GELIR", std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(ds.post());
    EXPECT_DOUBLE_EQ(value("SELECT GELIR FROM Kasam WHERE SN = 1").toDouble(), 1234.5);
    ASSERT_FALSE(prompts.asked().empty());
    EXPECT_TRUE(prompts.last().text.contains("Tutar çok büyük: GELIR")) << prompts.last().text.toStdString();
}

TEST_F(DatasetFixture, DeleteHooksAndCalculatedColumns)
{
    db::Dataset ds(nullptr, session.connection());
    makeKasa(ds);
    double balance = 0;
    ds.setBeforeOpen([&](db::Dataset &) { balance = 0; });
    ds.addCalculatedField("BAKIYE", db::ColumnKind::Float);
    ds.setOnCalcFields([&](db::Dataset &d, int row) {
        const double amount = d.value(row, "GELIR").toDouble();
        balance += d.value(row, "HAREKET_TURU").toInt() == 1 ? amount : -amount;
        d.setCalculated(row, "BAKIYE", balance);
    });
    ASSERT_TRUE(ds.open());
    EXPECT_EQ(ds.displayText(2, "BAKIYE"), "1.141,75");
    ASSERT_TRUE(ds.open());  // reopened: the running balance starts again
    EXPECT_EQ(ds.displayText(0, "BAKIYE"), "1.234,50");

    bool allowDelete = false;
    int afterDeletes = 0;
    ds.setBeforeDelete([&](db::Dataset &) { return allowDelete; });
    ds.setAfterDelete([&](db::Dataset &) { ++afterDeletes; });
    ASSERT_TRUE(ds.setCurrentRow(1));
    EXPECT_FALSE(ds.remove());
    EXPECT_EQ(value("SELECT COUNT(*) FROM Kasam").toInt(), 3);
    allowDelete = true;
    EXPECT_TRUE(ds.remove());
    EXPECT_EQ(value("SELECT COUNT(*) FROM Kasam WHERE SN = 2").toInt(), 0);
    EXPECT_EQ(ds.count(), 2);
    EXPECT_EQ(ds.value("SN").toInt(), 3);
    EXPECT_EQ(afterDeletes, 1);

    // The hook's archive copy goes with a delete that fails.
    exec("CREATE TABLE Arsiv (SN INTEGER)");
    ds.setBeforeDelete([&](db::Dataset &d) {
        QSqlQuery q(session.connection());
        q.prepare("INSERT INTO Arsiv VALUES (?)");
        q.addBindValue(d.value("SN"));
        return q.exec();
    });
    exec("CREATE TRIGGER kilit BEFORE DELETE ON Kasam BEGIN SELECT RAISE(ABORT, 'kilitli'); END");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(ds.remove());
    EXPECT_EQ(prompts.last().text, "kilitli\r\r\nDELETE FROM Kasam WHERE SN = ?");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Arsiv").toInt(), 0);
    EXPECT_EQ(ds.count(), 2);
    exec("DROP TRIGGER kilit");
    EXPECT_TRUE(ds.remove());
    EXPECT_EQ(value("SELECT SN FROM Arsiv").toInt(), 3);
    EXPECT_EQ(afterDeletes, 2);
}

TEST_F(DatasetFixture, MasterDetailAndAutoIncrementKeys)
{
    db::Dataset master(nullptr, session.connection());
    makeKasa(master);
    db::Dataset detail(nullptr, session.connection());
    detail.setSql("SELECT ID, KSN, AD FROM Detay WHERE KSN = :ID\nORDER BY ID");
    detail.setUpdateTable("Detay", "ID");
    detail.setMaster(&master, {{"ID", "SN"}});

    ASSERT_TRUE(master.open());
    EXPECT_EQ(detail.count(), 2);
    master.next();
    EXPECT_EQ(detail.count(), 0);
    master.next();
    ASSERT_EQ(detail.count(), 1);
    EXPECT_EQ(detail.value("AD").toString(), "c");

    ASSERT_TRUE(detail.append());
    detail.setValue("KSN", 3);
    detail.setValue("AD", "d");
    ASSERT_TRUE(detail.post());
    EXPECT_EQ(detail.value("ID").toInt(), 4);  // the engine's new row id
    ASSERT_TRUE(detail.refresh());
    EXPECT_EQ(detail.count(), 2);
    EXPECT_EQ(detail.value("AD").toString(), "d");  // still on the same row

    master.setWhere("WHERE SN > 10");
    ASSERT_TRUE(master.open());
    EXPECT_FALSE(detail.isOpen());  // an empty master closes its details

    // A new master row: its details follow the key it gets when posted.
    exec("INSERT INTO Detay (KSN, AD) VALUES (4, 'e')");
    ASSERT_TRUE(master.append());
    master.setValue("ACIKLAMA", "yeni");
    EXPECT_EQ(detail.count(), 0);
    ASSERT_TRUE(master.post());
    EXPECT_EQ(master.value("SN").toInt(), 4);
    ASSERT_EQ(detail.count(), 1);
    EXPECT_EQ(detail.value("AD").toString(), "e");
}

TEST_F(DatasetFixture, ARowAnotherProgramDeletedIsToldOnceAndLeavesTheGrid)
{
    using Write = db::Dataset::RowWrite;
    for (bool ownWriter : {false, true})
        for (bool deleting : {false, true}) {
            SCOPED_TRACE(std::string(ownWriter ? "row writer, " : "own statement, ") + (deleting ? "delete" : "edit"));
            db::Dataset ds(nullptr, session.connection());
            makeKasa(ds);
            if (ownWriter)
                ds.setRowWriter([](db::Dataset &d, Write w) {
                    const db::Key key{"SN", d.value("SN")};
                    return w == Write::Delete
                               ? db::deleteRow("Kasam", key, db::Expect::One, "TKASA", d.database())
                               : db::updateRow("Kasam", key, db::Expect::One, {{"ACIKLAMA", d.value("ACIKLAMA")}},
                                               "TKASA", d.database());
                });
            ASSERT_TRUE(ds.open());
            ASSERT_TRUE(ds.first());
            const QVariant sn = ds.value("SN");
            if (!deleting)
                ds.setValue("ACIKLAMA", "KİRA ŞUBAT");
            ASSERT_TRUE(asAnotherProgram("DELETE FROM Kasam WHERE SN = " + sn.toString(), session.companyDbPath()));
            ScriptedPrompts prompts;
            prompts.answer(prompt::Ok);
            EXPECT_FALSE(deleting ? ds.remove() : ds.post());
            EXPECT_EQ(prompts.texts(), QStringList{"\r\nKayıt bulunamadı !"});
            // The grid shows the book as it is: nothing left to post again.
            EXPECT_EQ(ds.state(), db::Dataset::Browse);
            EXPECT_EQ(ds.count(), 2);
            EXPECT_NE(ds.value("SN"), sn);
            EXPECT_TRUE(ds.post());
            EXPECT_EQ(prompts.texts().size(), 1);
            EXPECT_EQ(value("SELECT COUNT(*) FROM Kasam WHERE SN = " + sn.toString()).toInt(), 0);
            exec("INSERT INTO Kasam VALUES (1, '2024-01-31', 'KİRA', 1234.5, 1)");
        }
}

// Another program changes the row being typed: a column left alone keeps
// its change, one typed over it refuses the post in words, the typed text
// kept for the next post; the post tells the table as written elsewhere.
TEST_F(DatasetFixture, APostWritesOnlyWhatWasTypedAndRefusesAColumnChangedMeanwhile)
{
    for (bool ownWriter : {false, true}) {
        SCOPED_TRACE(ownWriter ? "row writer" : "own statement");
        exec("UPDATE Kasam SET ACIKLAMA = 'KİRA', GELIR = 1234.5 WHERE SN = 1");
        db::Dataset ds(nullptr, session.connection());
        makeKasa(ds);
        if (ownWriter)
            ds.setRowWriter([](db::Dataset &d, db::Dataset::RowWrite) {
                return db::updateRow("Kasam", {"SN", d.value("SN")}, db::Expect::One,
                                     {{"ACIKLAMA", d.value("ACIKLAMA")}, {"GELIR", d.value("GELIR")}}, "TKASA",
                                     d.database());
            });
        ASSERT_TRUE(ds.open());
        ASSERT_TRUE(ds.first());
        const auto stored = [this] { return value("SELECT ACIKLAMA || '|' || GELIR FROM Kasam WHERE SN = 1").toString(); };
        QList<db::Changes> told;
        const QMetaObject::Connection listening = QObject::connect(
            &db::changeNotifier(), &db::ChangeNotifier::committed, [&told](const db::Changes &c) { told << c; });

        ds.setValue("GELIR", 99);
        ASSERT_TRUE(asAnotherProgram("UPDATE Kasam SET ACIKLAMA = 'KİRA ŞUBAT' WHERE SN = 1", session.companyDbPath()));
        ASSERT_TRUE(ds.post());
        EXPECT_EQ(stored(), "KİRA ŞUBAT|99");
        EXPECT_EQ(ds.value("ACIKLAMA").toString(), "KİRA ŞUBAT");
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].wrote("Kasam"));
        EXPECT_FALSE(told[0].onlyBy(&ds));

        ds.setValue("ACIKLAMA", "KİRA MART");
        ASSERT_TRUE(asAnotherProgram("UPDATE Kasam SET ACIKLAMA = 'KİRA NİSAN', GELIR = 5 WHERE SN = 1",
                                     session.companyDbPath()));
        {
            LockWatch prompts(session.connection());
            prompts.answer(prompt::Ok);
            EXPECT_FALSE(ds.post());
            ASSERT_EQ(prompts.texts().size(), 1);
            EXPECT_TRUE(prompts.texts()[0].contains("ACIKLAMA: \"KİRA NİSAN\"")) << prompts.texts()[0].toStdString();
            EXPECT_TRUE(prompts.whileLocked.isEmpty());
        }
        EXPECT_EQ(ds.state(), db::Dataset::Edit);
        EXPECT_EQ(ds.value("ACIKLAMA").toString(), "KİRA MART");
        EXPECT_EQ(ds.value("GELIR").toDouble(), 5);
        EXPECT_EQ(stored(), "KİRA NİSAN|5");
        ASSERT_TRUE(ds.post());
        EXPECT_EQ(stored(), "KİRA MART|5");
        QObject::disconnect(listening);
    }
}

TEST_F(DatasetFixture, RowsOfATableWithoutAKeyAreToldApartByTheEngine)
{
    exec("CREATE TABLE Turu (AD CHAR(10), NOTU TEXT)");
    exec("INSERT INTO Turu VALUES ('AYNI', 'a'), ('AYNI', 'b'), ('AYNI', 'c')");
    db::Dataset ds(nullptr, session.connection());
    ds.setSql("SELECT rowid AS " + db::Dataset::rowIdField() + ", * FROM Turu ORDER BY rowid");
    ds.setUpdateTableByRowId("Turu");
    const auto table = [this] {
        QStringList rows;
        QSqlQuery q(session.connection());
        q.exec("SELECT AD || '/' || NOTU FROM Turu ORDER BY rowid");
        while (q.next())
            rows << q.value(0).toString();
        return rows;
    };
    ASSERT_TRUE(ds.open());
    EXPECT_EQ(ds.fieldNames(), QStringList({"AD", "NOTU"}));  // the row id is no field
    EXPECT_EQ(ds.columnCount(), 2);

    ASSERT_TRUE(ds.setCurrentRow(1));
    ds.setValue("AD", "BAŞKA");
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(table(), QStringList({"AYNI/a", "BAŞKA/b", "AYNI/c"}));
    ASSERT_TRUE(ds.first());
    ASSERT_TRUE(ds.remove());
    EXPECT_EQ(table(), QStringList({"BAŞKA/b", "AYNI/c"}));

    // A new row is known by its row id at once: changed and deleted alone.
    ASSERT_TRUE(ds.append());
    ds.setValue("AD", "AYNI");
    ds.setValue("NOTU", "d");
    ASSERT_TRUE(ds.post());
    ds.setValue("NOTU", "e");
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(table(), QStringList({"BAŞKA/b", "AYNI/c", "AYNI/e"}));
    ASSERT_TRUE(ds.refresh());
    EXPECT_EQ(ds.currentRow(), 2);
    ASSERT_TRUE(ds.remove());
    EXPECT_EQ(table(), QStringList({"BAŞKA/b", "AYNI/c"}));
}

namespace {

// A long statement: more rows than a dataset keeps whole, read in pages.
struct LongDataset : DatasetFixture {
    void fill(int rows)
    {
        exec("CREATE TABLE Uzun (ID INTEGER PRIMARY KEY, TUTAR NUMERIC, AD VARCHAR(20))");
        exec(QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                     " INSERT INTO Uzun SELECT i * 2, (i % 100) / 4.0, 'satır ' || i FROM n")
                 .arg(rows));
    }
    void makeUzun(db::Dataset &ds)
    {
        ds.setObjectName("UZUN");
        ds.setSql("SELECT ID, TUTAR, AD FROM Uzun\n/*Where*/\n/*Order By*/");
        ds.setOrderBy("ORDER BY ID");
        ds.setUpdateTable("Uzun", "ID");
    }
    static int held() { return db::Dataset::kPageRows * db::Dataset::kHeldPages; }
};

} // namespace

TEST_F(LongDataset, AMillionRowsOpenScrollAndRefreshWithinAFewPages)
{
    constexpr int kRows = 1'000'000;
    fill(kRows);
    db::Dataset ds(nullptr, session.connection());
    makeUzun(ds);
    ASSERT_TRUE(ds.open());
    EXPECT_EQ(ds.count(), kRows);
    EXPECT_LE(ds.heldRows(), db::Dataset::kPageRows);

    qint64 rows = 0;
    QVector<qint64> sums;
    ASSERT_TRUE(ds.totals({"TUTAR"}, rows, sums));
    EXPECT_EQ(rows, kRows);
    EXPECT_DOUBLE_EQ(double(sums[0]) / 10000.0, value("SELECT SUM(TUTAR) FROM Uzun").toDouble());

    // The rows a grid asks for as it scrolls, then the end.
    for (int row = 0; row < kRows; row += 9973) {
        ASSERT_EQ(ds.data(ds.index(row, 0), Qt::EditRole).toInt(), (row + 1) * 2) << row;
        ASSERT_LE(ds.heldRows(), held()) << row;
    }
    ASSERT_TRUE(ds.last());
    EXPECT_EQ(ds.value("ID").toInt(), kRows * 2);
    EXPECT_EQ(ds.displayText(kRows - 1, "TUTAR"), "0,00");

    // A refresh finds the current row again by its key, though rows before
    // it came and went.
    ASSERT_TRUE(ds.setCurrentRow(600'000));
    exec("DELETE FROM Uzun WHERE ID <= 20");
    exec("INSERT INTO Uzun VALUES (1, 0, 'ilk'), (3, 0, 'ikinci')");
    ASSERT_TRUE(ds.refresh());
    EXPECT_EQ(ds.value("ID").toInt(), 600'001 * 2);
    EXPECT_EQ(ds.currentRow(), 600'000 - 8);
    EXPECT_EQ(ds.count(), kRows - 8);
    EXPECT_LE(ds.heldRows(), held());

    // A new row takes the place the statement gives it.
    ASSERT_TRUE(ds.append());
    EXPECT_EQ(ds.count(), kRows - 7);
    ds.setValue("ID", 5);
    ds.setValue("AD", "yeni");
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.currentRow(), 2);
    EXPECT_EQ(ds.value("AD").toString(), "yeni");
    EXPECT_EQ(ds.count(), kRows - 7);
    ASSERT_TRUE(ds.remove());
    EXPECT_EQ(ds.count(), kRows - 8);
    EXPECT_EQ(ds.value("ID").toInt(), 22);
    EXPECT_LE(ds.heldRows(), held());
}

// A statement of less than a page is read whole; a longer one opens on its
// first page and is counted once, beside the window or by whatever first
// needs the rows beyond it: telling two pages from more may take walking
// most of the book. Inside a unit of work, where no second reader sees its
// rows, a statement of a few pages is read whole.
TEST_F(LongDataset, ALongStatementIsCountedOnlyWhenTheRowsBeyondItsFirstPageAreNeeded)
{
    const int page = db::Dataset::kPageRows;
    struct Size {
        int rows;
        bool inUnit;
        bool readWhole;
    };
    for (const Size size : {Size{page - 1, false, true}, Size{page, false, false}, Size{held(), false, false},
                            Size{held(), true, true}, Size{held() + 1, true, false}}) {
        SCOPED_TRACE(QString("%1 rows%2").arg(size.rows).arg(size.inUnit ? " in a unit" : "").toStdString());
        exec("DROP TABLE IF EXISTS Uzun");
        fill(size.rows);
        if (size.inUnit)
            exec("BEGIN IMMEDIATE");
        db::Dataset ds(nullptr, session.connection());
        makeUzun(ds);
        ASSERT_TRUE(ds.open());
        EXPECT_EQ(ds.canFetchMore({}), !size.readWhole);
        EXPECT_EQ(ds.isCountComing(), !size.readWhole && !size.inUnit);
        EXPECT_EQ(ds.rowCount(), size.readWhole ? size.rows : page);
        EXPECT_EQ(ds.count(), size.rows);
        EXPECT_EQ(ds.rowCount(), size.rows);
        EXPECT_FALSE(ds.canFetchMore({}));
        if (size.inUnit)
            exec("ROLLBACK");
    }

    const int rows = held() + 300;
    exec("DROP TABLE IF EXISTS Uzun");
    fill(rows);
    struct Need {
        const char *what;
        std::function<void(db::Dataset &)> act;
    };
    const Need needs[] = {
        {"a grid scrolled to the end of the page",
         [](db::Dataset &ds) {
             QTableView grid;
             grid.setModel(&ds);
             grid.resize(400, 300);
             grid.show();
             grid.scrollToBottom();
             QCoreApplication::processEvents();
             grid.setModel(nullptr);
         }},
        {"the count", [](db::Dataset &ds) { EXPECT_EQ(ds.count(), held() + 300); }},
        {"the last row",
         [](db::Dataset &ds) {
             ASSERT_TRUE(ds.last());
             EXPECT_EQ(ds.value("ID").toInt(), (held() + 300) * 2);
         }},
        {"a loop over every row",
         [](db::Dataset &ds) {
             int seen = 0;
             for (ds.first(); !ds.eof(); ds.next())
                 ++seen;
             EXPECT_EQ(seen, held() + 300);
         }},
    };
    for (const Need &need : needs) {
        SCOPED_TRACE(need.what);
        // No model tester here: it asks for more rows at every change, as a
        // grid showing the last row would (the contract test below has one).
        db::Dataset ds(nullptr, session.connection());
        makeUzun(ds);
        ASSERT_TRUE(ds.open());
        QSignalSpy inserted(&ds, &QAbstractItemModel::rowsInserted);
        // Moving and editing within the first page read so far needs no count.
        ASSERT_TRUE(ds.setCurrentRow(page - 1));
        ds.setValue("AD", "değişti");
        ASSERT_TRUE(ds.post());
        ASSERT_TRUE(ds.first());
        ASSERT_TRUE(ds.canFetchMore({}));
        ASSERT_EQ(inserted.count(), 0);

        need.act(ds);
        EXPECT_EQ(inserted.count(), 1);
        EXPECT_EQ(ds.rowCount(), rows);
        EXPECT_FALSE(ds.canFetchMore({}));
        EXPECT_EQ(ds.value(page - 1, "AD").toString(), "değişti");
        EXPECT_EQ(ds.data(ds.index(rows - 1, 0), Qt::EditRole).toInt(), rows * 2);
    }
}

// Scrolling on steps one statement: each row's running balance follows
// from the row before, a row written meanwhile by another connection (the
// writer not kept waiting) does not shift the rows still to come, a page
// scrolled back to is read again, and inside a unit of work the unit's own
// rows are seen.
TEST_F(LongDataset, ScrollingOnStepsOneStatementAndCarriesItsRunningBalance)
{
    const int rows = held() * 3;
    fill(rows);
    db::Dataset ds(nullptr, session.connection());
    makeUzun(ds);
    ds.setSql("SELECT ID, TUTAR, AD, SUM(TUTAR) OVER (ORDER BY ID ROWS UNBOUNDED PRECEDING) AS BAKIYE"
              " FROM Uzun\n/*Where*/\n/*Order By*/");
    ASSERT_TRUE(ds.open());
    ASSERT_EQ(ds.count(), rows);
    double balance = 0;
    for (int row = 0; row < rows; ++row) {
        const int i = row + 1;
        balance += (i % 100) / 4.0;
        ASSERT_EQ(ds.value(row, "ID").toInt(), i * 2) << row;
        ASSERT_DOUBLE_EQ(ds.value(row, "BAKIYE").toDouble(), balance) << row;
        if (row == held())
            exec("INSERT INTO Uzun VALUES (1, 1000, 'araya')");
    }
    EXPECT_LE(ds.heldRows(), held());
    // Read again by its place: the row written is among those before it.
    EXPECT_EQ(ds.value(300, "ID").toInt(), 600);
    EXPECT_DOUBLE_EQ(ds.value(300, "BAKIYE").toDouble(), 1000 + 3 * 4950 / 4.0);

    ASSERT_TRUE(ds.refresh());
    exec("BEGIN IMMEDIATE");
    exec(QString("INSERT INTO Uzun VALUES (%1, 0, 'yazılmakta')").arg(rows * 2 + 1));
    ASSERT_TRUE(ds.refresh());
    ASSERT_TRUE(ds.last());
    EXPECT_EQ(ds.value("AD").toString(), "yazılmakta");
    exec("ROLLBACK");
}

// A page near the end of a list whose order ends in its row key is read
// from the end: the same rows in the same places, with the same running
// balance, as read onward to the end, dates tied as they are; a page just
// past the first is still read onward.
TEST_F(LongDataset, ThePagesAtTheEndReadFromTheEndHoldWhatReadingOnWouldShow)
{
    const int rows = held() * 2 + 77;
    exec("CREATE TABLE Uzun (ID INTEGER PRIMARY KEY, TARIH DATE, TUTAR NUMERIC, YON INTEGER)");
    // Seven days for every row, ids against the days' order.
    exec(QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                 " INSERT INTO Uzun SELECT (i * 7919) % 100003, date('2026-01-01', '+' || (i % 7) || ' days'),"
                 " (i % 1000) / 100.0 + 0.07, 1 + i % 2 FROM n")
             .arg(rows));
    const QString amount = "CASE YON WHEN 1 THEN 1 ELSE -1 END * CAST(ROUND(TUTAR * 10000) AS INTEGER)";
    // The whole sum read from the end starts from is summed there, or taken
    // with the count (setWholeSum).
    struct Order {
        const char *onward;
        const char *reversed;
        bool wholeSumCounted;
    };
    for (const Order order : {Order{"TARIH, ID", "TARIH DESC, ID DESC", false},
                              Order{"TARIH DESC, TUTAR, ID DESC", "TARIH ASC, TUTAR DESC, ID ASC", false},
                              Order{"TARIH, ID", "TARIH DESC, ID DESC", true}}) {
        SCOPED_TRACE(order.onward);
        SCOPED_TRACE(order.wholeSumCounted);
        const auto lines = [&](const QString &balance) {
            return QStringList{"SELECT ID, TARIH, TUTAR, YON, " + balance + " AS BAKIYE FROM Uzun", "/*Where*/",
                               "/*Order By*/"};
        };
        const QString onwardBalance =
            QString("SUM(%1) OVER (ORDER BY %2 ROWS UNBOUNDED PRECEDING) / 10000.0").arg(amount, order.onward);
        const QString whole = order.wholeSumCounted ? QString(":WHOLE_SUM")
                                                    : QString("(SELECT SUM(%1) FROM Uzun WHERE ID > 0)").arg(amount);
        const QString reversedBalance = QString("(%1 - COALESCE(SUM(%2) OVER "
                                                "(ORDER BY %3 ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0))"
                                                " / 10000.0")
                                            .arg(whole, amount, order.reversed);
        const auto make = [&](db::Dataset &ds, bool fromEnd) {
            ds.setObjectName("UZUN");
            ds.setSqlLines(lines(onwardBalance));
            ds.setWhere("WHERE ID > 0");
            ds.setOrderBy(QString("ORDER BY ") + order.onward);
            if (fromEnd) {
                ds.setRowKey("ID");
                ds.setReversedSqlLines(lines(reversedBalance));
                if (order.wholeSumCounted)
                    ds.setWholeSum(amount);
            }
            ASSERT_TRUE(ds.open());
            ASSERT_EQ(ds.count(), rows);
        };
        db::Dataset onward(nullptr, session.connection());
        make(onward, false);
        QList<QStringList> read;
        for (int r = 0; r < rows; ++r)
            read << QStringList{onward.value(r, "ID").toString(), onward.value(r, "TARIH").toString(),
                                onward.displayText(r, "BAKIYE")};

        db::Dataset fromEnd(nullptr, session.connection());
        make(fromEnd, true);
        EXPECT_EQ(fromEnd.param("WHOLE_SUM").isValid(), order.wholeSumCounted);
        for (int r = rows - 1; r >= rows - held(); --r)
            ASSERT_EQ((QStringList{fromEnd.value(r, "ID").toString(), fromEnd.value(r, "TARIH").toString(),
                                   fromEnd.displayText(r, "BAKIYE")}),
                      read[r])
                << r;
    }

    // The statement read from the end is the one set for it: a balance
    // that tells the two apart shows where each page came from.
    db::Dataset marked(nullptr, session.connection());
    marked.setSqlLines({"SELECT ID, 'onward' AS YOL FROM Uzun", "/*Order By*/"});
    marked.setReversedSqlLines({"SELECT ID, 'from the end' AS YOL FROM Uzun", "/*Order By*/"});
    marked.setOrderBy("ORDER BY ID");
    marked.setRowKey("ID");
    ASSERT_TRUE(marked.open());
    ASSERT_EQ(marked.count(), rows);
    EXPECT_EQ(marked.value(rows - 1, "YOL").toString(), "from the end");
    EXPECT_EQ(marked.value(db::Dataset::kPageRows, "YOL").toString(), "onward");
    EXPECT_EQ(marked.value(rows - 1, "ID"), value("SELECT MAX(ID) FROM Uzun"));
    // An order that may leave rows tied is read onward.
    marked.setOrderBy("ORDER BY ID DESC, TARIH");
    ASSERT_TRUE(marked.open());
    ASSERT_EQ(marked.count(), rows);
    EXPECT_EQ(marked.value(rows - 1, "YOL").toString(), "onward");
}

// A long list is counted beside the window thread, and a page a grid
// paints far from the rows read (a scroll bar dragged to the middle) is
// read there by its place, from the nearer end: nothing is shown until it
// is in, then the same rows with the same running balance as reading on.
TEST_F(LongDataset, AFarPagePaintedIsReadBesideAndHoldsWhatReadingOnWouldShow)
{
    const int rows = held() * 4 + 77;
    fill(rows);
    const QString balance = "SUM(CAST(ROUND(TUTAR * 10000) AS INTEGER)) OVER (ORDER BY ID ROWS UNBOUNDED PRECEDING)"
                            " / 10000.0 AS BAKIYE";
    struct Way {
        const char *what;
        bool fromEnd;
        int row;
    };
    // Each row in the middle of its page, more than four pages from either end.
    const int page = db::Dataset::kPageRows;
    for (const Way way : {Way{"the middle, read by its place", false, 8 * page + 128},
                          Way{"near the end, read by its place", false, 12 * page + 128},
                          Way{"near the end, read from the end", true, 11 * page + 128}}) {
        SCOPED_TRACE(way.what);
        db::Dataset ds(nullptr, session.connection());
        makeUzun(ds);
        ds.setSql("SELECT ID, TUTAR, AD, " + balance + " FROM Uzun\n/*Where*/\n/*Order By*/");
        if (way.fromEnd) {
            ds.setRowKey("ID");
            ds.setReversedSqlLines({"SELECT ID, TUTAR, AD, ((SELECT SUM(CAST(ROUND(TUTAR * 10000) AS INTEGER)) FROM"
                                    " Uzun) - COALESCE(SUM(CAST(ROUND(TUTAR * 10000) AS INTEGER)) OVER (ORDER BY ID"
                                    " DESC ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0)) / 10000.0 AS BAKIYE"
                                    " FROM Uzun",
                                    "/*Where*/", "/*Order By*/"});
        }
        ASSERT_TRUE(ds.open());
        QSignalSpy counted(&ds, &db::Dataset::counted);
        EXPECT_EQ(ds.rowCount(), db::Dataset::kPageRows);
        EXPECT_TRUE(ds.isCountComing());
        ASSERT_TRUE(counted.wait(5000));
        EXPECT_EQ(ds.rowCount(), rows);

        const QModelIndex at = ds.index(way.row, ds.fieldIndex("BAKIYE"));
        EXPECT_FALSE(ds.data(at).isValid());
        ASSERT_TRUE(QTest::qWaitFor([&] { return ds.data(at).isValid(); }, 5000));
        EXPECT_LE(ds.heldRows(), held());
        QStringList painted;
        for (int r = way.row - 100; r < way.row + 100; ++r)
            painted << ds.data(ds.index(r, 0)).toString() + " " + ds.data(ds.index(r, ds.fieldIndex("BAKIYE"))).toString();

        db::Dataset onward(nullptr, session.connection());
        makeUzun(onward);
        onward.setSql(ds.sqlLines().join("\n"));
        ASSERT_TRUE(onward.open());
        ASSERT_EQ(onward.count(), rows);
        QStringList read;
        for (int r = 0; r < way.row + 100; ++r) {
            const QString line = onward.displayText(r, "ID") + " " + onward.displayText(r, "BAKIYE");
            if (r >= way.row - 100)
                read << line;
        }
        EXPECT_EQ(painted, read);
    }
}

// A footer takes the list's own count, so that the list is counted once:
// at once for a list read whole, when the count beside it comes for a long
// one, and never the count of an opening the list no longer shows.
TEST_F(LongDataset, AFooterTakesTheListsOwnCount)
{
    const int rows = held() * 2 + 5;
    fill(rows);
    db::Dataset ds(nullptr, session.connection());
    makeUzun(ds);
    QObject footer;
    QList<int> shown;
    const auto show = [&shown](int n) { shown << n; };

    ds.setWhere("WHERE ID <= 20");
    ASSERT_TRUE(ds.open());
    ds.whenCounted(&footer, show);
    EXPECT_EQ(shown, QList<int>({10}));

    ds.setWhere(QString());
    ASSERT_TRUE(ds.open());
    ASSERT_TRUE(ds.isCountComing());
    ds.whenCounted(&footer, [&shown](int n) { shown << -n; });
    ASSERT_TRUE(ds.open());
    ds.whenCounted(&footer, show);
    EXPECT_EQ(shown, QList<int>({10}));
    ASSERT_TRUE(QTest::qWaitFor([&shown] { return shown.size() > 1; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, QList<int>({10, rows}));
    EXPECT_EQ(ds.count(), rows);

    // Closed, the list counts nothing.
    ds.close();
    ds.whenCounted(&footer, show);
    EXPECT_EQ(shown, QList<int>({10, rows, 0}));
}

// A report reads a list through its model row by row, and gets every row
// though the list was read far onward first.
TEST_F(LongDataset, AReportReadsEveryRowOfAListReadFarOnward)
{
    const int rows = held() * 4 + 77;
    fill(rows);
    db::Dataset ds(nullptr, session.connection());
    makeUzun(ds);
    ASSERT_TRUE(ds.open());
    ASSERT_EQ(ds.count(), rows);
    for (int r = 0; r < rows; ++r)
        ds.value(r, "ID");
    report::ModelRowSource source(&ds, {"ID"});
    int read = 0;
    while (source.next())
        read += source.value(0).toInt() == (read + 1) * 2 ? 1 : 0;
    EXPECT_EQ(read, rows);
}

// The model keeps its contract through every kind of change, over a
// statement read whole and over one read in pages.
TEST_F(LongDataset, EditsKeepTheModelContract)
{
    for (int rows : {40, held() + 300}) {
        SCOPED_TRACE(rows);
        exec("DROP TABLE IF EXISTS Uzun");
        fill(rows);
        db::Dataset ds(nullptr, session.connection());
        QAbstractItemModelTester tester(&ds, QAbstractItemModelTester::FailureReportingMode::Fatal);
        makeUzun(ds);
        ASSERT_TRUE(ds.open());
        ASSERT_TRUE(ds.setCurrentRow(10));
        ASSERT_TRUE(ds.insert());
        EXPECT_EQ(ds.count(), rows + 1);
        EXPECT_EQ(ds.value(11, "ID").toInt(), 22);  // the rows after it moved down
        ds.cancel();
        EXPECT_EQ(ds.value("ID").toInt(), 22);

        ASSERT_TRUE(ds.insert());
        ds.setValue("ID", 21);
        ASSERT_TRUE(ds.post());
        EXPECT_EQ(ds.currentRow(), 10);
        EXPECT_EQ(ds.value("ID").toInt(), 21);
        ASSERT_TRUE(ds.setData(ds.index(ds.count() - 1, 2), "son"));
        ASSERT_TRUE(ds.post());
        EXPECT_EQ(value("SELECT AD FROM Uzun WHERE ID = " + QString::number(rows * 2)).toString(), "son");
        ASSERT_TRUE(ds.first());
        ASSERT_TRUE(ds.remove());
        EXPECT_EQ(ds.value("ID").toInt(), 4);
        ASSERT_TRUE(ds.refresh());
        EXPECT_EQ(ds.count(), rows);
        EXPECT_EQ(ds.value(rows - 1, "AD").toString(), "son");
    }
}

// Leaving a row as a data-aware grid does: changed rows are posted,
// unchanged ones given up, and a new row holding only the program's
// defaults counts as unchanged.
TEST_F(DatasetFixture, LeavingARowPostsOnlyWhatTheUserChanged)
{
    struct Case {
        const char *what;
        std::function<void(db::Dataset &)> act;
        int rows;          // Kasam afterwards
        int modelRows;     // the dataset afterwards
        const char *kira;  // ACIKLAMA of SN 1 afterwards
    };
    const Case cases[] = {
        {"a new row with defaults only, left for another row",
         [](db::Dataset &d) {
             d.append();
             d.setDefaultValue("GELIR", 0);
             EXPECT_FALSE(d.isModified());
             EXPECT_TRUE(d.setCurrentRow(0));
         },
         3, 3, "KİRA"},
        {"a new row with defaults only, followed by another new row",
         [](db::Dataset &d) {
             d.append();
             d.setDefaultValue("GELIR", 0);
             EXPECT_TRUE(d.append());
             EXPECT_EQ(d.currentRow(), 3);
         },
         3, 4, "KİRA"},
        {"a new row inserted in the middle, left downwards",
         [](db::Dataset &d) {
             d.setCurrentRow(1);
             d.insert();
             // The row clicked, one place up once the new row goes.
             EXPECT_TRUE(d.setCurrentRow(2));
             EXPECT_EQ(d.value("SN").toInt(), 2);
         },
         3, 3, "KİRA"},
        {"a new row the user typed into is posted with its defaults",
         [](db::Dataset &d) {
             d.append();
             d.setDefaultValue("GELIR", 0);
             d.setValue("ACIKLAMA", "su");
             EXPECT_TRUE(d.setCurrentRow(0));
         },
         4, 4, "KİRA"},
        {"a stored row opened and left unchanged writes nothing",
         [](db::Dataset &d) {
             d.edit();
             EXPECT_TRUE(d.settle());
             EXPECT_EQ(d.state(), db::Dataset::Browse);
         },
         3, 3, "KİRA"},
        {"a stored row changed is posted when settled",
         [](db::Dataset &d) {
             d.setValue("ACIKLAMA", "kira");
             EXPECT_TRUE(d.settle());
         },
         3, 3, "kira"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM Kasam WHERE SN > 3");
        exec("UPDATE Kasam SET ACIKLAMA = 'KİRA' WHERE SN = 1");
        db::Dataset ds(nullptr, session.connection());
        QAbstractItemModelTester tester(&ds, QAbstractItemModelTester::FailureReportingMode::Fatal);
        makeKasa(ds);
        ASSERT_TRUE(ds.open());
        c.act(ds);
        EXPECT_EQ(value("SELECT COUNT(*) FROM Kasam").toInt(), c.rows);
        EXPECT_EQ(ds.rowCount(), c.modelRows);
        EXPECT_EQ(value("SELECT ACIKLAMA FROM Kasam WHERE SN = 1").toString(), QString::fromUtf8(c.kira));
    }
}

// A date typed into a cell reaches the engine as its ISO date; text that is
// no day is refused by the model and never stored.
TEST_F(DatasetFixture, TypedDatesAreStoredConverted)
{
    struct Case {
        QVariant typed;
        bool taken;
        const char *stored;  // empty for NULL
    };
    const Case cases[] = {
        {"05.12.2026", true, "2026-12-05"},
        {"5.12.2026", true, "2026-12-05"},
        {"05122026", true, "2026-12-05"},
        {QDate(2026, 12, 5), true, "2026-12-05"},
        {"2026-12-05", true, "2026-12-05"},
        {"", true, ""},
        {"31.02.2026", false, "2024-01-31"},
        {"05.12.1", false, "2024-01-31"},
        {"yarın", false, "2024-01-31"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toString().toStdString());
        exec("UPDATE Kasam SET TARIH = '2024-01-31' WHERE SN = 1");
        db::Dataset ds(nullptr, session.connection());
        makeKasa(ds);
        ASSERT_TRUE(ds.open());
        EXPECT_EQ(ds.setData(ds.index(0, ds.fieldIndex("TARIH")), c.typed), c.taken);
        ASSERT_TRUE(ds.settle());
        EXPECT_EQ(value("SELECT ifnull(TARIH, '') FROM Kasam WHERE SN = 1").toString(), c.stored);
    }
}
