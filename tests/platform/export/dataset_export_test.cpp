// A date and a flag of a real table (made through the engine's own DDL
// translation, as a company's notes are), exported in every format
// straight from the dataset's statement and read back with a real reader.
// Dates go out as dates where the format has them and as the grid shows
// them ("dd.mm.yyyy") where it has texts; a flag goes out as the grid
// shows it: a tick box as the format's flag, a text as that text.
#include "platform/export/export_dialog.h"

#include "platform/db/dataset.h"
#include "platform/db/ddl.h"
#include "platform/db/session.h"
#include "platform/spreadsheet/spreadsheet_reader.h"
#include "support/program_folder.h"

#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>
#include <gtest/gtest.h>
#include <quazip.h>
#include <quazipfile.h>

using namespace dataexport;

namespace {

// A notes grid that draws its read flag as a tick box.
class TickedNotes : public db::Dataset {
public:
    using db::Dataset::Dataset;
    // Gives the flag column a check state made from its edit value and passes other columns and
    // roles on. The column is matched by field name, so its place in the statement does not
    // matter.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::CheckStateRole && fieldNames().value(index.column()) == QLatin1String("DURUM"))
            return db::Dataset::data(index, Qt::EditRole).toInt() ? Qt::Checked : Qt::Unchecked;
        return db::Dataset::data(index, role);
    }
};

QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Cuts the markup at the closing tags and only then strips the tags left in each piece, so a row
// of two cells, a and b, becomes "a;b". Entities are not decoded.
QString cellsOfRows(const QString &markup, const QString &rowEnd, const QString &cellEnd)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QStringList rows;
    for (const QString &row : markup.split(rowEnd)) {
        QStringList cells;
        for (QString cell : row.split(cellEnd))
            cells << cell.remove(tag).trimmed();
        cells.removeLast();  // what follows the last cell
        // The text after the last row end holds no cell end, so its single piece was just removed
        // and it must not add an empty row.
        if (!cells.isEmpty())
            rows << cells.join(u';');
    }
    return rows.join(u'\n');
}

// Puts a letter for the stored type before each cell, so the number 1 (N:1) and the text 1 (T:1)
// stay distinct. When reading fails, the reader's message is returned and appears in the failed
// comparison.
QString xlsxRows(const QString &path)
{
    const auto r = spreadsheet::readFirstSheet(path);
    if (!r.ok())
        return r.message;
    QStringList rows;
    for (int row = 1; row <= r.sheet.rowCount; ++row) {
        QStringList cells;
        for (int col = 1; col <= r.sheet.columnCount; ++col) {
            const spreadsheet::Cell &c = r.sheet.cell(row, col);
            const char *type = c.type == spreadsheet::CellType::Date     ? "D:"
                               : c.type == spreadsheet::CellType::Number ? "N:"
                                                                         : "T:";
            cells << QLatin1String(type) + c.toText();
        }
        rows << cells.join(u';');
    }
    return rows.join(u'\n');
}

// An ODT is a zip package with its body in content.xml. Failing to open either gives an empty
// string, which matches no expected value.
QString odtRows(const QString &path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(QStringLiteral("content.xml")))
        return {};
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return cellsOfRows(QString::fromUtf8(f.readAll()), QStringLiteral("</table:table-row>"),
                       QStringLiteral("</table:table-cell>"));
}

// Has pdftotext print to standard output, with -layout keeping a table row on one line. Cells are
// told apart by blanks alone, "12.12.2026   kira   1" becoming "12.12.2026;kira;1", so the sample
// texts must stay single words.
QString pdfRows(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    QStringList rows;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        const QStringList cells = line.simplified().split(u' ', Qt::SkipEmptyParts);
        if (!cells.isEmpty())
            rows << cells.join(u';');
    }
    return rows.join(u'\n');
}

// Each value with its field's declared type.
QString xmlRows(const QString &path)
{
    // One pass is enough only while the field declarations come before the rows: each value looks
    // its type up in what has been collected so far, and an undeclared field would give an empty
    // type.
    QXmlStreamReader x(bytes(path));
    QHash<QString, QString> types;
    QStringList rows, cells;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isEndElement() && x.name() == QLatin1String("row")) {
            rows << cells.join(u';');
            cells.clear();
        }
        if (!x.isStartElement())
            continue;
        const QString field = x.attributes().value(QStringLiteral("field")).toString();
        if (x.name() == QLatin1String("field"))
            types[x.attributes().value(QStringLiteral("name")).toString()] =
                x.attributes().value(QStringLiteral("type")).toString();
        else if (x.name() == QLatin1String("value"))
            cells << types.value(field) + u':' + x.readElementText();
    }
    return rows.join(u'\n');
}

// The statements run in a fresh database; each value with its column's
// declared type.
QString sqlRows(const QString &path, const QString &dir)
{
    QString out;
    // The same folder serves several exports in one test, and a table left from the one before
    // would get in the way of this script's own.
    QFile::remove(dir + QStringLiteral("/back.db"));
    {
        // The block ends the query and the database handle before removeDatabase, which expects
        // that nothing uses the connection any more.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sql_back"));
        db.setDatabaseName(dir + QStringLiteral("/back.db"));
        if (!db.open())
            return {};
        QSqlQuery q(db);
        // Cuts at a semicolon followed by a line end, so a semicolon in the middle of a value does
        // not end a statement. A statement that fails is returned and so shows up in the
        // comparison.
        for (const QString &s : QString::fromUtf8(bytes(path)).split(QStringLiteral(";\r\n"), Qt::SkipEmptyParts))
            if (!q.exec(s))
                return s;
        QStringList types;
        // SQLite keeps a column's type as declared, so VARCHAR(4) comes back word for word.
        // Ordering by cid matches the column order of SELECT * below, which lets types[i] go with
        // value i.
        q.exec(QStringLiteral("SELECT type FROM pragma_table_info('EXPORT_TABLE') ORDER BY cid"));
        while (q.next())
            types << q.value(0).toString();
        q.exec(QStringLiteral("SELECT * FROM EXPORT_TABLE ORDER BY rowid"));
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < types.size(); ++i)
                cells << types[i] + u':' + q.value(i).toString();
            rows << cells.join(u';');
        }
        out = rows.join(u'\n');
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sql_back"));
    return out;
}

// The records with each field's type letter, blanks trimmed.
QString dbfRows(const QString &path)
{
    const QByteArray b = bytes(path);
    if (b.size() < 32)
        return {};
    // The dBase header holds the record count at byte 4, the header length at 8 and the record
    // length at 10, little-endian whatever the machine is.
    const int records = qFromLittleEndian<quint32>(b.constData() + 4);
    const int headerLength = qFromLittleEndian<quint16>(b.constData() + 8);
    const int recordLength = qFromLittleEndian<quint16>(b.constData() + 10);
    QList<QPair<char, int>> fields;
    // Field descriptors of 32 bytes follow the 32-byte header until a 0x0D. Byte 11 is the type
    // letter and byte 16 the length, taken as unsigned so that 240 does not turn into -16.
    for (int at = 32; b[at] != '\x0D'; at += 32)
        fields.append({b[at + 11], quint8(b[at + 16])});
    QStringList rows;
    for (int r = 0; r < records; ++r) {
        // Each record starts with a one-byte deletion mark, hence the + 1. With a date of 8 bytes
        // first, the next field begins 9 bytes into the record.
        int at = headerLength + r * recordLength + 1;
        QStringList cells;
        for (const auto &[type, length] : fields) {
            cells << QString(QLatin1Char(type)) + u':' + QString::fromLatin1(b.mid(at, length)).trimmed();
            at += length;
        }
        rows << cells.join(u';');
    }
    return rows.join(u'\n');
}

// Drops the three bytes of the UTF-8 mark and the last line end, then turns CRLF into the bare
// newline that kCases uses.
QString textRows(const QString &path)
{
    return QString::fromUtf8(bytes(path).mid(3)).trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString htmlRows(const QString &path)
{
    const QString page = QString::fromUtf8(bytes(path));
    return cellsOfRows(page.mid(page.indexOf(QStringLiteral("<tbody>"))), QStringLiteral("</tr>"),
                       QStringLiteral("</td>"));
}

class DatasetExport : public ::testing::Test {
protected:
    // Each step builds on the one before: the system file, the session opened on its folder, the
    // company made through that session, then the table on the session's connection.
    void SetUp() override
    {
        const QString root = folder.file(QStringLiteral("dbs/"));
        ASSERT_TRUE(db::Session::createDatabaseFile(root + QStringLiteral("system.db")));
        ASSERT_TRUE(db::session().open(root, folder.file(QStringLiteral("tmp/"))));
        ASSERT_TRUE(db::session().createCompany(root + QStringLiteral("01/")));
        QSqlQuery q(db::connection());
        for (const QString &sql : db::SqliteDdl().translate(QStringLiteral(
                 "CREATE TABLE Notlar (SN AUTOINC, TARIH DATE, ACIKLAMA CHAR(240), DURUM BOOLEAN, PRIMARY KEY (SN))")))
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
        // The row of 2024 is there to be filtered out: it would turn up as a third row if the
        // export ran without the WHERE clause.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Notlar (TARIH, ACIKLAMA, DURUM) VALUES"
                                          " ('2026-12-12', 'kira', 1), ('2025-01-31', 'su', 0),"
                                          " ('2024-06-30', 'eski', 1)")));
    }

    // The notes from 2025 on, as a grid that hides the key shows them; the
    // flag as the table declares it (a tick) or as a plain number.
    std::vector<Column> open(db::Dataset &notes, bool flagAsNumber = false)
    {
        // An expression such as DURUM * 1 has no declared type in SQLite, so the column keeps its
        // name and values but no longer tells that it is a flag.
        notes.setSql(QStringLiteral("SELECT SN, TARIH, ACIKLAMA, %1 FROM Notlar\n/*Where*/\n/*Order By*/")
                         .arg(flagAsNumber ? QStringLiteral("DURUM * 1 AS DURUM") : QStringLiteral("DURUM")));
        notes.setWhere(QStringLiteral("WHERE TARIH >= :ILK"));
        notes.setOrderBy(QStringLiteral("ORDER BY SN"));
        notes.setParam(QStringLiteral("ILK"), QStringLiteral("2025-01-01"));
        EXPECT_TRUE(notes.open());
        view.setModel(&notes);
        view.setColumnHidden(0, true);
        return visibleColumns(view);
    }

    QString exportAndRead(Format format, const db::Dataset &notes, const std::vector<Column> &columns)
    {
        const QString path = dir.filePath(QStringLiteral("notlar.") + fileSuffix(format));
        Options options;
        // The expected strings hold data rows only; a heading would come back as one more row from
        // readers such as xlsxRows.
        options.withTitles = false;
        const Result r = exportTo(format, datasetQuery(notes, db::connection()), columns, path, options);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.rows, 2);
        switch (format) {
        case Format::Xlsx: return xlsxRows(path);
        case Format::Odt: return odtRows(path);
        case Format::Pdf: return pdfRows(path);
        case Format::Html: return htmlRows(path);
        case Format::Xml: return xmlRows(path);
        case Format::Sql: return sqlRows(path, dir.path());
        case Format::Dbf: return dbfRows(path);
        case Format::Text: return textRows(path);
        }
        return {};
    }

    // Runs before the fixture's members are destroyed, so the session is closed while the folder
    // object still exists.
    void TearDown() override { db::session().close(); }

    ProgramFolder folder;
    QTemporaryDir dir;
    QTableView view;
};

struct Case {
    Format format;
    const char *flagAsText;  // the grid shows a number as its text
    const char *flagTicked;  // the grid shows a flag as a tick box
};

// The VARCHAR widths follow the longest value exported: kira has four letters, hence VARCHAR(4)
// for su as well. Ticked, the flag takes the format's own flag type, which the spreadsheet reader
// sees as a number, or the words Evet and Hayır where there are only texts.
const Case kCases[] = {
    {Format::Xlsx, "D:12.12.2026;T:kira;T:1\nD:31.01.2025;T:su;T:0",
     "D:12.12.2026;T:kira;N:1\nD:31.01.2025;T:su;N:0"},
    {Format::Dbf, "D:20261212;C:kira;C:1\nD:20250131;C:su;C:0", "D:20261212;C:kira;L:T\nD:20250131;C:su;L:F"},
    {Format::Odt, "12.12.2026;kira;1\n31.01.2025;su;0", "12.12.2026;kira;Evet\n31.01.2025;su;Hayır"},
    {Format::Pdf, "12.12.2026;kira;1\n31.01.2025;su;0", "12.12.2026;kira;Evet\n31.01.2025;su;Hayır"},
    {Format::Html, "12.12.2026;kira;1\n31.01.2025;su;0", "12.12.2026;kira;Evet\n31.01.2025;su;Hayır"},
    {Format::Text, "12.12.2026;kira;1\n31.01.2025;su;0", "12.12.2026;kira;Evet\n31.01.2025;su;Hayır"},
    // The data formats carry the date as their date type, in ISO form.
    {Format::Xml, "date:2026-12-12;text:kira;text:1\ndate:2025-01-31;text:su;text:0",
     "date:2026-12-12;text:kira;boolean:true\ndate:2025-01-31;text:su;boolean:false"},
    {Format::Sql, "DATE:2026-12-12;VARCHAR(4):kira;VARCHAR(1):1\nDATE:2025-01-31;VARCHAR(4):su;VARCHAR(1):0",
     "DATE:2026-12-12;VARCHAR(4):kira;BOOLEAN:1\nDATE:2025-01-31;VARCHAR(4):su;BOOLEAN:0"},
};

} // namespace

TEST_F(DatasetExport, DatesAndFlagsGoOutAsTheGridShowsThem)
{
    db::Dataset plain;
    const std::vector<Column> plainColumns = open(plain, true);
    for (const Case &c : kCases) {
        SCOPED_TRACE(formatCaption(c.format).toStdString());
        EXPECT_EQ(exportAndRead(c.format, plain, plainColumns).toStdString(), c.flagAsText);
    }
    // A declared flag is a tick in every grid.
    db::Dataset declared;
    const std::vector<Column> declaredColumns = open(declared);
    for (const Case &c : kCases) {
        SCOPED_TRACE(formatCaption(c.format).toStdString() + " (declared flag)");
        EXPECT_EQ(exportAndRead(c.format, declared, declaredColumns).toStdString(), c.flagTicked);
    }
    // This statement has the declared flag too, so the override and the dataset's own tick must
    // lead to the same output.
    TickedNotes ticked;
    const std::vector<Column> tickedColumns = open(ticked);
    for (const Case &c : kCases) {
        SCOPED_TRACE(formatCaption(c.format).toStdString() + " (tick box)");
        EXPECT_EQ(exportAndRead(c.format, ticked, tickedColumns).toStdString(), c.flagTicked);
    }
}

// A column the statement does not give (a calculated one) cannot be read
// from it: the export says so and writes nothing.
TEST_F(DatasetExport, AFieldTheStatementLacksIsRefused)
{
    db::Dataset notes;
    std::vector<Column> columns = open(notes);
    columns.push_back({0, QStringLiteral("HESAP"), QStringLiteral("Hesap"), ValueKind::Text, {}});
    const QString path = dir.filePath(QStringLiteral("notlar.csv"));
    const Result r = exportTo(Format::Text, datasetQuery(notes, db::connection()), columns, path);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("HESAP"))) << r.message.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    // Looks at the whole folder, so a partly written file under another name would be found as
    // well.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}
