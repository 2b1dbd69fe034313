// Every export format written from one small dataset and read back with a
// real reader: the spreadsheet reader, SQLite, pdftotext, the zip of the
// document, an XML reader, and the dBase header and records byte by byte.
#include "platform/export/exporter.h"

#include "platform/encoding.h"
#include "platform/export/dbf.h"
#include "platform/spreadsheet/spreadsheet_reader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>
#include <gtest/gtest.h>
#include <quazip.h>
#include <quazipfile.h>
#include <sqlite3.h>

using namespace dataexport;

namespace {

// Holds dotted and dotless i in both cases, and ş and ğ, which Latin-1 lacks. All 18 characters
// exist in Windows-1254, so the dBase test can expect one byte for each.
const QString kTurkish = QString::fromUtf8("Şişli çığır ÖĞÜ İı");
// One text that trips each format: a semicolon and double quotes for the text file, an apostrophe
// for SQL literals, and angle brackets and an ampersand for HTML, XML and the document.
const QString kAwkward = QStringLiteral("a;b \"c\" d'e <f> & g");

// A cash-book-like dataset: a date, a number, texts, an amount, a flag,
// and a column the list window does not show.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The model has seven columns but the export list names six, skipping index 5. From there
        // on the exported position and the model index differ: AKTIF is model column 6 and the
        // sixth exported column.
        model.setColumnCount(7);
        model.setHorizontalHeaderLabels({"TARIH", "SIRA_NO", "TUR", "GELIR_TL", "ACIKLAMA", "GIZLI", "AKTIF"});
        addRow({QDate(2024, 2, 29), 1, kTurkish, 1234.5, kAwkward, "x", true});
        // The description here is a valid but empty text, while the next row holds invalid
        // variants. Exporters must keep the two apart where the format can: SQL is expected to
        // give an empty string here and NULL there.
        addRow({QDate(2023, 12, 31), 2, QStringLiteral("Kira"), -0.25, QString(), "y", false});
        addRow({QVariant(), QVariant(), QStringLiteral("Boş"), QVariant(), QStringLiteral("son"), "z", QVariant()});
        // Each entry starts with the model column index, then the field name and the title shown
        // to the user. Auto leaves the type to be found from the values: the XML test expects
        // integer, text and boolean for the three Auto columns.
        columns = {
            {0, "TARIH", "Tarih", ValueKind::Date, {}},
            {1, "SIRA_NO", QString::fromUtf8("İşlem No"), ValueKind::Auto, {}},
            {2, "TUR", QString::fromUtf8("Tür"), ValueKind::Auto, {}},
            {3, "GELIR_TL", "Gelir TL", ValueKind::Currency, {}},
            {4, "ACIKLAMA", QString::fromUtf8("Açıklama"), ValueKind::Text, {}},
            {6, "AKTIF", "Aktif", ValueKind::Auto, {}},
        };
    }

    // Takes values in the order of the seven model columns. An invalid variant is not set on its
    // item, so the cell reads back as null.
    void addRow(const QVariantList &values)
    {
        QList<QStandardItem *> items;
        for (const QVariant &v : values) {
            auto *item = new QStandardItem;
            if (v.isValid())
                item->setData(v, Qt::EditRole);
            items << item;
        }
        // The model takes ownership of the items here, which is why they are created with a plain
        // new and not deleted.
        model.appendRow(items);
    }

    // Exports the fixture's dataset to "liste" plus the format's suffix and returns the path even
    // if an expectation failed. A second call for the same format writes to the same path, so read
    // the first result before that. It expects three rows; tests that add rows call exportTo
    // directly.
    QString run(Format format, const Options &options = {})
    {
        const QString path = dir.filePath(QStringLiteral("liste.") + fileSuffix(format));
        const Result r = exportTo(format, model, columns, path, options);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.rows, 3);
        return path;
    }

    // A file that cannot be opened gives an empty array, so a missing export shows up as a failed
    // comparison in the caller.
    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QStandardItemModel model;
    std::vector<Column> columns;
};

// Returns an empty array if the archive or the part cannot be opened. The file object reads
// whatever entry is current in the archive, so setCurrentFile must come first.
QByteArray unzipPart(const QString &path, const QString &part)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(part))
        return {};
    QuaZipFile f(&zip);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(ExportTest, SpreadsheetKeepsNumbersAndDatesTyped)
{
    using namespace spreadsheet;
    const ReadResult r = readFirstSheet(run(Format::Xlsx));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    const Sheet &s = r.sheet;
    EXPECT_EQ(s.name, QStringLiteral("Sheet 1"));
    // Three data rows plus the title row. Rows and columns count from 1, so data row n is found in
    // sheet row n + 1.
    EXPECT_EQ(s.rowCount, 4);
    EXPECT_EQ(s.columnCount, 6);
    EXPECT_EQ(s.cell(1, 2).text, QString::fromUtf8("İşlem No"));
    EXPECT_EQ(s.cell(2, 1).type, CellType::Date);
    // A leap day, so a date conversion that is one day off lands on 28 February or 1 March and
    // fails.
    EXPECT_EQ(s.cell(2, 1).date, QDate(2024, 2, 29));
    EXPECT_EQ(s.cell(2, 2).type, CellType::Number);
    EXPECT_EQ(s.cell(2, 2).number, 1);
    EXPECT_EQ(s.cell(2, 3).text, kTurkish);
    EXPECT_EQ(s.cell(2, 4).type, CellType::Number);
    EXPECT_DOUBLE_EQ(s.cell(2, 4).number, 1234.5);
    EXPECT_EQ(s.cell(2, 5).text, kAwkward);
    EXPECT_EQ(s.cell(2, 6).number, 1);  // true
    EXPECT_DOUBLE_EQ(s.cell(3, 4).number, -0.25);
    // An empty text and a null both come back as empty cells, unlike in the SQL and XML exports.
    EXPECT_TRUE(s.cell(3, 5).isEmpty());
    EXPECT_TRUE(s.cell(4, 1).isEmpty());
    EXPECT_TRUE(s.cell(4, 4).isEmpty());
    for (const Cell &c : s.cells)
        EXPECT_NE(c.text, QStringLiteral("x"));  // the hidden column stays out
}

TEST_F(ExportTest, TextUsesDisplayFormatsAndTheSemicolon)
{
    const QByteArray b = bytes(run(Format::Text));
    // The three bytes are the UTF-8 byte order mark; the mid(3) below drops them so the first
    // title compares cleanly.
    ASSERT_TRUE(b.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(b.mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);  // titles, three rows, the final line end
    EXPECT_EQ(lines[0], QString::fromUtf8("Tarih;İşlem No;Tür;Gelir TL;Açıklama;Aktif"));
    // Only the field with the separator and quotes in it is quoted, and its inner quotes are
    // doubled. The amount 1234.5 appears as 1.234,50 and the flag as a word.
    EXPECT_EQ(lines[1], QString::fromUtf8("29.02.2024;1;") + kTurkish
                            + QStringLiteral(";1.234,50;\"a;b \"\"c\"\" d'e <f> & g\";Evet"));
    EXPECT_EQ(lines[2], QString::fromUtf8("31.12.2023;2;Kira;-0,25;;Hayır"));
    // Nulls become empty fields but keep their separators: six columns always give five
    // semicolons, and the null flag is blank rather than "Hayır".
    EXPECT_EQ(lines[3], QString::fromUtf8(";;Boş;;son;"));

    Options tab;
    tab.separator = QStringLiteral("\t");
    tab.withTitles = false;
    const QStringList plain = QString::fromUtf8(bytes(run(Format::Text, tab)).mid(3)).split(QStringLiteral("\r\n"));
    // Without titles, index 0 is the first data row, so index 1 is the second one.
    EXPECT_EQ(plain[1], QString::fromUtf8("31.12.2023\t2\tKira\t-0,25\t\tHayır"));
}

TEST_F(ExportTest, HtmlAndXmlReadBack)
{
    const QString html = QString::fromUtf8(bytes(run(Format::Html)));
    EXPECT_TRUE(html.contains(QString::fromUtf8("<th>Açıklama</th>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>a;b &quot;c&quot; d'e &lt;f&gt; &amp; g</td>")));
    // Amounts are right-aligned and use the display format, while the XML below carries the plain
    // value 1234.5.
    EXPECT_TRUE(html.contains(QStringLiteral("<td align=\"right\">1.234,50</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("charset=\"utf-8\"")));

    QFile xml(run(Format::Xml));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    QXmlStreamReader r(&xml);
    QStringList fields, types;
    QList<QStringList> rows;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.name() == u"field") {
            fields << r.attributes().value(QLatin1String("name")).toString();
            types << r.attributes().value(QLatin1String("type")).toString();
        } else if (r.name() == u"row") {
            rows.append(QStringList());
        } else if (r.name() == u"value") {
            // The attribute must be read before readElementText, which moves the reader on to the
            // end of the element.
            const bool isNull = r.attributes().value(QLatin1String("null")) == u"true";
            const QString text = r.readElementText();
            // The marker keeps a null distinct from an empty text. The value joins the last row
            // started, so this relies on value elements standing inside a row.
            rows.last() << (isNull ? QStringLiteral("<null>") : text);
        }
    }
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(fields, QStringList({"TARIH", "SIRA_NO", "TUR", "GELIR_TL", "ACIKLAMA", "AKTIF"}));
    // The null cells of the third row must not change the types found for the Auto columns.
    EXPECT_EQ(types, QStringList({"date", "integer", "text", "currency", "text", "boolean"}));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringList({"2024-02-29", "1", kTurkish, "1234.5", kAwkward, "true"}));
    EXPECT_EQ(rows[2], QStringList({"<null>", "<null>", QString::fromUtf8("Boş"), "<null>", "son", "<null>"}));
}

TEST_F(ExportTest, SqlInsertsRunInADatabase)
{
    const QByteArray script = bytes(run(Format::Sql));
    EXPECT_TRUE(script.startsWith("CREATE TABLE \"EXPORT_TABLE\""));
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    char *err = nullptr;
    // Runs the whole script, table and inserts, in one call. On success err stays null, which
    // sqlite3_free accepts.
    EXPECT_EQ(sqlite3_exec(db, script.constData(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_stmt *st = nullptr;
    // The extra typeof column shows that the amount was stored as a number; its text alone would
    // look the same if it had been inserted as a string.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT TARIH, SIRA_NO, TUR, GELIR_TL, ACIKLAMA, AKTIF, typeof(GELIR_TL) "
                                 "FROM EXPORT_TABLE ORDER BY rowid",
                                 -1, &st, nullptr),
              SQLITE_OK);
    QStringList got;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList row;
        // Seven columns: the six exported ones and typeof. The type is asked before the text,
        // because reading a column as text may convert it.
        for (int i = 0; i < 7; ++i)
            row << (sqlite3_column_type(st, i) == SQLITE_NULL
                        ? QStringLiteral("NULL")
                        : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i))));
        got << row.join(u'|');
    }
    // The statement has to be finalized first; sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0], QStringLiteral("2024-02-29|1|") + kTurkish + QStringLiteral("|1234.5|") + kAwkward
                          + QStringLiteral("|1|real"));
    EXPECT_EQ(got[1], QStringLiteral("2023-12-31|2|Kira|-0.25||0|real"));
    EXPECT_EQ(got[2], QString::fromUtf8("NULL|NULL|Boş|NULL|son|NULL|null"));

    Options named;
    named.tableName = QStringLiteral("kasa \"yedek\"");
    // A quote inside the table name is doubled, as SQL requires within a quoted identifier.
    EXPECT_TRUE(bytes(run(Format::Sql, named)).startsWith("CREATE TABLE \"kasa \"\"yedek\"\"\""));
}

TEST_F(ExportTest, DbfHeaderAndRecords)
{
    columns[2].field = QString::fromUtf8("Türü / Cinsi");  // needs a valid dBase name
    const QByteArray b = bytes(run(Format::Dbf));
    ASSERT_GT(b.size(), 32);
    EXPECT_EQ(quint8(b[0]), 0x03);
    EXPECT_EQ(qFromLittleEndian<quint32>(b.constData() + 4), 3u);
    const int headerLength = qFromLittleEndian<quint16>(b.constData() + 8);
    const int recordLength = qFromLittleEndian<quint16>(b.constData() + 10);
    EXPECT_EQ(quint8(b[29]), 0xCA);  // Windows-1254
    // A 32-byte file header, one 32-byte descriptor for each of the six fields and a closing byte:
    // 32 + 192 + 1 = 225.
    ASSERT_EQ(headerLength, 32 + 32 * 6 + 1);
    EXPECT_EQ(b[headerLength - 1], '\x0D');

    struct F {
        QString name;
        char type;
        int length, decimals;
    };
    std::vector<F> fields;
    // Starts at 1 for the deletion mark that stands before the fields of each record; the field
    // lengths are then added and must give the record length.
    int sum = 1;
    for (int i = 0; i < 6; ++i) {
        const char *d = b.constData() + 32 + 32 * i;
        // The name takes up to 11 bytes and is padded with zeros, so qstrnlen stops at the first
        // zero or at the end of the name area. The type follows at 11, the length at 16 and the
        // decimals at 17.
        fields.push_back({QString::fromLatin1(d, int(qstrnlen(d, 11))), d[11], quint8(d[16]), quint8(d[17])});
        sum += quint8(d[16]);
    }
    EXPECT_EQ(sum, recordLength);
    EXPECT_EQ(fields[0].name, "TARIH");
    EXPECT_EQ(fields[0].type, 'D');
    EXPECT_EQ(fields[1].type, 'N');
    EXPECT_EQ(fields[1].decimals, 0);
    // The Turkish letters lose their marks, and the space, slash and space become three
    // underscores. 4 + 3 + 3 characters reach the ten allowed, so the rest of "CINSI" is cut.
    EXPECT_EQ(fields[2].name, "TURU___CIN");
    EXPECT_EQ(fields[2].type, 'C');
    // The width follows the longest value in the column, here 18 bytes, so this text fills its
    // field with no padding.
    EXPECT_EQ(fields[2].length, kTurkish.size());
    EXPECT_EQ(fields[3].type, 'N');
    EXPECT_EQ(fields[3].decimals, 4);
    EXPECT_EQ(fields[5].type, 'L');
    ASSERT_EQ(b.size(), headerLength + 3 * recordLength + 1);
    EXPECT_EQ(b.back(), '\x1A');

    // Cuts one raw field out of a record, both counted from 0. The + 1 skips the deletion mark,
    // and the lengths of the earlier fields lead to the start of the wanted one.
    auto field = [&](int row, int index) {
        int offset = headerLength + row * recordLength + 1;
        for (int i = 0; i < index; ++i)
            offset += fields[size_t(i)].length;
        return b.mid(offset, fields[size_t(index)].length);
    };
    EXPECT_EQ(b[headerLength], ' ');  // not deleted
    EXPECT_EQ(field(0, 0), "20240229");
    EXPECT_EQ(field(0, 1).trimmed(), "1");
    EXPECT_EQ(fromCp1254(field(0, 2)), kTurkish);
    EXPECT_EQ(field(0, 3).trimmed(), "1234.5000");
    EXPECT_EQ(fromCp1254(field(0, 4)).trimmed(), kAwkward);
    EXPECT_EQ(field(0, 5), "T");
    EXPECT_EQ(field(1, 3).trimmed(), "-0.2500");
    EXPECT_EQ(field(1, 5), "F");
    // Nulls have no marker of their own here: a date is eight blanks, an amount is all blanks, and
    // a flag is a question mark.
    EXPECT_EQ(field(2, 0), "        ");
    EXPECT_EQ(field(2, 3).trimmed(), "");
    EXPECT_EQ(field(2, 5), "?");

    struct Name {
        const char *text;
        QStringList taken;
        const char *name;
    };
    // A leading digit gets an F in front, since a name must start with a letter. A name already
    // taken gives up its last character for a number: GELIR_TL_T becomes GELIR_TL_1. An empty name
    // becomes F.
    for (const Name &c : {Name{"açıklama", {}, "ACIKLAMA"}, Name{"1. tutar", {}, "F1__TUTAR"},
                          Name{"GELIR_TL_TOPLAM", {}, "GELIR_TL_T"},
                          Name{"GELIR_TL_TOPLAM", {"GELIR_TL_T"}, "GELIR_TL_1"}, Name{"", {}, "F"}})
        EXPECT_EQ(dbf::fieldName(QString::fromUtf8(c.text), c.taken), QString::fromLatin1(c.name)) << c.text;

    // Columns wider than a record can hold are refused, not written broken.
    QStandardItemModel wide(1, 300);
    // 300 columns of 254 characters need 76,200 bytes, while the header's 16-bit record length
    // ends at 65,535.
    std::vector<Column> all;
    for (int c = 0; c < 300; ++c) {
        wide.setData(wide.index(0, c), QString(254, u'x'));
        all.push_back({c, QStringLiteral("S%1").arg(c), {}, ValueKind::Text, {}});
    }
    const QString tooWide = dir.filePath(QStringLiteral("genis.dbf"));
    const Result r = exportTo(Format::Dbf, wide, all, tooWide);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("\r\nDosya yazılamadı.")));
    EXPECT_FALSE(QFile::exists(tooWide));
}

TEST_F(ExportTest, DocumentsShowTheDisplayTexts)
{
    const QString pdf = run(Format::Pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Needs pdftotext on the search path; if it cannot start, the wait returns false and the test
    // stops here.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString &s : {QString::fromUtf8("Açıklama"), kTurkish, QStringLiteral("1.234,50"),
                             QStringLiteral("29.02.2024"), QStringLiteral("Kira")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();

    const QString content = QString::fromUtf8(unzipPart(run(Format::Odt), QStringLiteral("content.xml")));
    // The part is compared as raw XML, so the angle brackets and the ampersand are looked for in
    // escaped form.
    for (const QString &s : {QString::fromUtf8("Açıklama"), kTurkish, QStringLiteral("1.234,50"),
                             QStringLiteral("31.12.2023"), QStringLiteral("&lt;f&gt; &amp; g")})
        EXPECT_TRUE(content.contains(s)) << s.toStdString();

    // A long list goes on over pages, each with the column titles.
    for (int i = 0; i < 120; ++i)
        addRow({QDate(2024, 1, 1), i, QStringLiteral("t"), 1.0, QStringLiteral("a"), "h", true});
    const QString longPdf = dir.filePath(QStringLiteral("uzun.pdf"));
    ASSERT_TRUE(exportTo(Format::Pdf, model, columns, longPdf).ok);
    // Extracts page 2 alone, so the title found there cannot come from the first page.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                          QStringLiteral("2"), longPdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString second = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(second.contains(QString::fromUtf8("Açıklama"))) << second.toStdString();
    p.start(QStringLiteral("pdftotext"), {longPdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    // 119 is the number in the last row added, so finding it shows that the list runs to its end.
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("119")));
}

TEST_F(ExportTest, FailuresAndCancellingLeaveNoHalfFile)
{
    // A folder that does not exist.
    const QString missing = dir.filePath(QStringLiteral("yok/liste.xlsx"));
    Result r = exportTo(Format::Xlsx, model, columns, missing);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("\r\nDosya yazılamadı.")));
    EXPECT_TRUE(r.message.contains(QStringLiteral("liste.xlsx")));

    // A write-protected file stays as it was.
    const QString locked = dir.filePath(QStringLiteral("kilitli.csv"));
    {
        // The inner block closes the file, and so writes its content out, before the permissions
        // change and the export begins.
        QFile f(locked);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("eski");
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    r = exportTo(Format::Text, model, columns, locked);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(bytes(locked), "eski");

    // A cancelled export keeps the old file and leaves no temporary file.
    for (int i = 0; i < 200; ++i)
        addRow({QDate(2024, 1, 1).addDays(i), i, QStringLiteral("t"), i * 1.5, QStringLiteral("a"), "h", true});
    for (const Format f : {Format::Xlsx, Format::Text, Format::Dbf, Format::Pdf}) {
        const QString path = dir.filePath(QStringLiteral("iptal.") + fileSuffix(f));
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("eski");
        }
        std::vector<std::pair<int, int>> calls;
        // Returning false from the progress callback cancels the export. Rows are let through
        // until 100 are done, so it stops midway through the 203 rows, 3 from the fixture and 200
        // added above.
        r = exportTo(f, model, columns, path, {}, [&](int done, int total) {
            calls.emplace_back(done, total);
            return done < 100;
        });
        EXPECT_FALSE(r.ok);
        // A cancel is reported by its own flag with an empty message, so a caller can tell it from
        // a failure, which carries a text.
        EXPECT_TRUE(r.cancelled);
        EXPECT_TRUE(r.message.isEmpty());
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front().second, 203);
        EXPECT_EQ(bytes(path), "eski");
    }
    const QStringList left = QDir(dir.path()).entryList(QDir::Files);
    // entryList sorts by name, so the expected list is alphabetical. Any leftover temporary file
    // listed here would make it differ.
    EXPECT_EQ(left, QStringList({"iptal.csv", "iptal.dbf", "iptal.pdf", "iptal.xlsx", "kilitli.csv"}));

    // The whole export replaces the old file.
    r = exportTo(Format::Text, model, columns, dir.filePath(QStringLiteral("iptal.csv")));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.rows, 203);
}

// A query model hands out its rows in batches; the export must take them
// all, and ISO date texts from the database come out as dates.
TEST(ExportFromQuery, TakesEveryRowOfALazyModel)
{
    // Declared outside the block below, so the folder is removed after the database in it has been
    // closed.
    QTemporaryDir dir;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("export_test"));
        db.setDatabaseName(dir.filePath(QStringLiteral("t.db")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE kasam (SN INTEGER, TARIH VARCHAR(10), GELIR_TL REAL)")));
        // One transaction for all 600 inserts; otherwise SQLite would commit each of them to disk
        // separately.
        db.transaction();
        // The day runs from 1 to 28, padded to two digits, so each date is valid in March: row 1
        // gets 2024-03-02 and row 28 gets 2024-03-01.
        for (int i = 1; i <= 600; ++i)
            q.exec(QStringLiteral("INSERT INTO kasam VALUES (%1, '2024-03-%2', %3)")
                       .arg(i)
                       .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                       .arg(i * 0.5));
        db.commit();

        QSqlQueryModel model;
        model.setQuery(QStringLiteral("SELECT SN, TARIH, GELIR_TL FROM kasam ORDER BY SN"), db);
        // Guards the test itself: if the model had loaded all rows at once, an exporter that never
        // fetches more would pass too.
        ASSERT_LT(model.rowCount(), 600);  // not all fetched yet
        const std::vector<Column> columns = {{0, "SN", "No", ValueKind::Auto, {}},
                                             {1, "TARIH", "Tarih", ValueKind::Date, {}},
                                             {2, "GELIR_TL", "Gelir", ValueKind::Currency, {}}};
        const QString path = dir.filePath(QStringLiteral("kasa.xlsx"));
        const Result r = exportTo(Format::Xlsx, model, columns, path);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.rows, 600);
        const auto read = spreadsheet::readFirstSheet(path);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.sheet.rowCount, 601);
        EXPECT_EQ(read.sheet.cell(601, 1).number, 600);
        // The column is VARCHAR, so the value arrives as text; its Date kind makes the exporter
        // write a real date.
        EXPECT_EQ(read.sheet.cell(601, 2).type, spreadsheet::CellType::Date);
        EXPECT_EQ(read.sheet.cell(601, 2).date, QDate(2024, 3, 13));  // 600 % 28 + 1
        EXPECT_EQ(read.sheet.cell(601, 3).number, 300);
    }
    // Runs after the block has destroyed the database handle, query and model, because a
    // connection must no longer be in use when it is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("export_test"));
}
