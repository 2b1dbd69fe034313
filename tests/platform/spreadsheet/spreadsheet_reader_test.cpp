// The spreadsheet reader on real files: .xls written by the tests' own BIFF
// writer, .xlsx written by libxlsxwriter or zipped by hand, and broken files,
// .xls read through the helper program in the build's program folder.
#include "platform/spreadsheet/spreadsheet_reader.h"

#include "biff_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <quazip.h>
#include <quazipfile.h>
#include <zlib.h>
#include "platform/export/xlsx_api.h"

using namespace spreadsheet;

namespace {

const QString kTurkish = QString::fromUtf8("Çığ Öğün Şükür İyi ılık");

// The tests' executables live apart from the program folder, where the
// .xls helper program is built.
class XlsHelperInProgramFolder : public ::testing::Environment {
public:
    void SetUp() override { setXlsHelper(QStringLiteral(NORVAN_PROGRAM_DIR)); }
};
[[maybe_unused]] const auto *const kXlsHelper =
    ::testing::AddGlobalTestEnvironment(new XlsHelperInProgramFolder);

// Another helper, or another time limit, for one test.
class XlsHelperOverride {
public:
    XlsHelperOverride(const QString &folder, int timeoutMs) { setXlsHelper(folder, timeoutMs); }
    ~XlsHelperOverride() { setXlsHelper(QStringLiteral(NORVAN_PROGRAM_DIR)); }
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A zip of the given parts, for packages no spreadsheet writer would make.
void writeZip(const QString &path, const std::vector<std::pair<QString, QByteArray>> &parts)
{
    QuaZip zip(path);
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    for (const auto &[name, data] : parts) {
        QuaZipFile f(&zip);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
        f.write(data);
        f.close();
    }
    zip.close();
}

const QByteArray kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)";
const QByteArray kRootRels =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>)";

// A workbook with one worksheet, xl/worksheets/sheet1.xml, for packages
// put together by hand.
const std::vector<std::pair<QString, QByteArray>> kOneSheetParts = {
    {"[Content_Types].xml", kContentTypes},
    {"_rels/.rels", kRootRels},
    {"xl/workbook.xml",
     R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
    {"xl/_rels/workbook.xml.rels",
     R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
};

void expectText(const Cell &c, const QString &text)
{
    EXPECT_EQ(c.type, CellType::Text) << c.toText().toStdString();
    EXPECT_EQ(c.text, text);
}

void expectNumber(const Cell &c, double value)
{
    EXPECT_EQ(c.type, CellType::Number) << c.toText().toStdString();
    EXPECT_DOUBLE_EQ(c.number, value);
}

void expectDate(const Cell &c, const QDate &date, const QTime &time = {})
{
    EXPECT_EQ(c.type, CellType::Date) << c.toText().toStdString();
    EXPECT_EQ(c.date, date);
    EXPECT_EQ(c.time, time);
}

} // namespace

TEST(SpreadsheetReader, XlsGivesTypedCellsOfTheFirstSheetsUsedRange)
{
    QTemporaryDir dir;
    testxls::BiffWorkbook book;
    // The used range starts at B2, as a sheet with a blank first row and
    // column does; blank cells are not values.
    book.addSheet(QStringLiteral("Kasa"))
        .text(1, 1, QStringLiteral("Tarih"))
        .text(1, 2, QStringLiteral("Tutar"))
        .text(1, 3, QString::fromUtf8("Açıklama"))
        .date(2, 1, QDate(2024, 2, 29))
        .number(2, 2, 1234.56)
        .text(2, 3, kTurkish)
        .date(3, 1, QDate(2023, 12, 31), testxls::CustomDate)
        .integer(3, 2, -42)
        .blank(3, 3)
        .number(4, 1, testxls::serialOf(QDate(2024, 1, 5), QTime(13, 45)), testxls::DateTime)
        .number(4, 2, testxls::serialOf(QDate(1899, 12, 30), QTime(10, 30)), testxls::Time)
        .text(4, 3, QStringLiteral("Tarih"));
    book.addSheet(QStringLiteral("İkinci")).text(0, 0, QStringLiteral("okunmaz"));
    const QString path = dir.filePath(QStringLiteral("kasa.xls"));
    ASSERT_TRUE(book.save(path));

    const ReadResult r = readFirstSheet(path);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    const Sheet &s = r.sheet;
    EXPECT_EQ(s.name, QStringLiteral("Kasa"));
    EXPECT_EQ(s.firstRow, 2);
    EXPECT_EQ(s.firstColumn, 2);
    EXPECT_EQ(s.rowCount, 4);
    EXPECT_EQ(s.columnCount, 3);
    expectText(s.cell(1, 3), QString::fromUtf8("Açıklama"));
    expectDate(s.cell(2, 1), QDate(2024, 2, 29));
    expectNumber(s.cell(2, 2), 1234.56);
    expectText(s.cell(2, 3), kTurkish);
    expectDate(s.cell(3, 1), QDate(2023, 12, 31));
    expectNumber(s.cell(3, 2), -42);
    EXPECT_TRUE(s.cell(3, 3).isEmpty());
    expectDate(s.cell(4, 1), QDate(2024, 1, 5), QTime(13, 45));
    EXPECT_EQ(s.cell(4, 2).type, CellType::Time);
    EXPECT_EQ(s.cell(4, 2).time, QTime(10, 30));
    EXPECT_TRUE(s.cell(5, 1).isEmpty());  // outside the range
    EXPECT_EQ(s.cell(2, 1).row, 3);
    EXPECT_EQ(s.cell(2, 1).column, 2);
    EXPECT_EQ(s.at(3, 2).date, QDate(2024, 2, 29));
    EXPECT_EQ(s.cells.size(), 11u);
}

TEST(SpreadsheetReader, XlsxFromASpreadsheetWriterInBothStringModes)
{
    const XlsxApi *x = xlsxApi();
    ASSERT_NE(x, nullptr);
    for (const bool constantMemory : {false, true}) {
        SCOPED_TRACE(constantMemory ? "inline strings" : "shared strings");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stok.xlsx"));
        lxw_workbook_options options{};
        options.constant_memory = constantMemory;
        lxw_workbook *wb = x->workbook_new_opt(QFile::encodeName(path).constData(), &options);
        ASSERT_NE(wb, nullptr);
        lxw_worksheet *ws = x->workbook_add_worksheet(wb, "Stok");
        x->workbook_add_worksheet(wb, "Diğer");
        lxw_format *dateFormat = x->workbook_add_format(wb);
        x->format_set_num_format(dateFormat, "dd.mm.yyyy");
        lxw_format *stampFormat = x->workbook_add_format(wb);
        x->format_set_num_format(stampFormat, "dd.mm.yyyy hh:mm");
        lxw_format *timeFormat = x->workbook_add_format(wb);
        x->format_set_num_format(timeFormat, "[h]:mm");
        lxw_format *moneyFormat = x->workbook_add_format(wb);
        x->format_set_num_format(moneyFormat, "#,##0.00 \"TL\"");
        const QByteArray turkish = kTurkish.toUtf8();
        x->worksheet_write_string(ws, 0, 0, "Kod", nullptr);
        x->worksheet_write_string(ws, 0, 1, turkish.constData(), nullptr);
        // The writer escapes a carriage return as "_x000D_"; the text must
        // come back as it was written.
        x->worksheet_write_string(ws, 0, 2, "bir\r\niki", nullptr);
        lxw_datetime d{2024, 3, 1, 0, 0, 0};
        x->worksheet_write_datetime(ws, 1, 0, &d, dateFormat);
        x->worksheet_write_number(ws, 1, 1, 1500.25, moneyFormat);
        lxw_datetime stamp{2024, 3, 1, 8, 5, 30};
        x->worksheet_write_datetime(ws, 2, 0, &stamp, stampFormat);
        lxw_datetime hours{1899, 12, 31, 2, 30, 0};  // elapsed time past a day
        x->worksheet_write_datetime(ws, 2, 1, &hours, timeFormat);
        x->worksheet_write_boolean(ws, 3, 0, 1, nullptr);
        x->worksheet_write_formula_str(ws, 3, 1, "=\"a\"&\"b\"", nullptr, "ab");
        x->worksheet_write_string(ws, 3, 3, "  boşluklu  ", nullptr);
        ASSERT_EQ(x->workbook_close(wb), LXW_NO_ERROR);

        const ReadResult r = readFirstSheet(path);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        const Sheet &s = r.sheet;
        EXPECT_EQ(s.name, QStringLiteral("Stok"));
        EXPECT_EQ(s.rowCount, 4);
        EXPECT_EQ(s.columnCount, 4);
        expectText(s.cell(1, 2), kTurkish);
        expectText(s.cell(1, 3), QStringLiteral("bir\r\niki"));
        expectDate(s.cell(2, 1), QDate(2024, 3, 1));
        expectNumber(s.cell(2, 2), 1500.25);
        expectDate(s.cell(3, 1), QDate(2024, 3, 1), QTime(8, 5, 30));
        EXPECT_EQ(s.cell(3, 2).type, CellType::Time);
        EXPECT_EQ(s.cell(3, 2).time, QTime(2, 30));
        expectNumber(s.cell(4, 1), 1);
        expectText(s.cell(4, 2), QStringLiteral("ab"));
        expectText(s.cell(4, 4), QString::fromUtf8("  boşluklu  "));
        EXPECT_TRUE(s.cell(4, 3).isEmpty());
    }
}

// Packages as other programs write them: the workbook under another name,
// cells without references, inline and rich texts, typed dates, error
// values and the 1904 date system.
TEST(SpreadsheetReader, XlsxPartsWrittenByOtherPrograms)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("el.xlsx"));
    const QByteArray rootRels =
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="R9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="/book/wb.xml"/></Relationships>)";
    const QByteArray workbook =
        R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:rel="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<workbookPr date1904="true"/><sheets>
<sheet name="Grafik" sheetId="2" rel:id="c1"/><sheet name="Veri" sheetId="1" rel:id="s1"/></sheets></workbook>)";
    const QByteArray workbookRels =
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="c1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet" Target="charts/c.xml"/>
<Relationship Id="s1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="../data/veri.xml"/>
<Relationship Id="t1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/>
<Relationship Id="y1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>)";
    const QByteArray strings =
        R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<si><t>düz</t></si><si><r><t>zen</t></r><r><rPr><b/></rPr><t xml:space="preserve">gin </t></r><rPh><t>x</t></rPh></si>
<si><t>kod_x005F_x0041_ bir_x000D_iki_x00</t></si></sst>)";
    const QByteArray styles =
        R"(<?xml version="1.0"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="1"><numFmt numFmtId="170" formatCode="[Red]&quot;Tarih: &quot;d/m/yy"/></numFmts>
<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>
<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="170"/><xf numFmtId="4"/></cellXfs></styleSheet>)";
    const QByteArray sheet = QString::fromUtf8(
        R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row><c t="s"><v>0</v></c><c t="s"><v>1</v></c><c t="inlineStr"><is><t>satır içi ğ</t></is></c><c t="s"><v>2</v></c></row>
<row><c s="1"><v>0</v></c><c s="2"><v>12.5</v></c><c t="d"><v>2024-05-06T07:08:09</v></c><c t="e"><v>#DIV/0!</v></c></row>
<row r="5"><c r="C5" s="1"/><c r="D5"><f>1+1</f><v>2</v></c></row>
</sheetData></worksheet>)").toUtf8();
    writeZip(path, {{"[Content_Types].xml", kContentTypes},
                    {"_rels/.rels", rootRels},
                    {"book/wb.xml", workbook},
                    {"book/_rels/wb.xml.rels", workbookRels},
                    {"book/strings.xml", strings},
                    {"book/styles.xml", styles},
                    {"data/veri.xml", sheet}});

    const ReadResult r = readFirstSheet(path);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    const Sheet &s = r.sheet;
    EXPECT_EQ(s.name, QStringLiteral("Veri"));  // the chart sheet is no worksheet
    EXPECT_EQ(s.firstRow, 1);
    EXPECT_EQ(s.rowCount, 5);
    EXPECT_EQ(s.columnCount, 4);
    expectText(s.cell(1, 1), QString::fromUtf8("düz"));
    expectText(s.cell(1, 2), QStringLiteral("zengin "));
    expectText(s.cell(1, 3), QString::fromUtf8("satır içi ğ"));
    // Escaped characters, and an escaped "_" that keeps a pattern as text.
    expectText(s.cell(1, 4), QStringLiteral("kod_x0041_ bir\riki_x00"));
    expectDate(s.cell(2, 1), QDate(1904, 1, 1));
    expectNumber(s.cell(2, 2), 12.5);
    expectDate(s.cell(2, 3), QDate(2024, 5, 6), QTime(7, 8, 9));
    expectText(s.cell(2, 4), QStringLiteral("#DIV/0!"));
    EXPECT_TRUE(s.cell(5, 3).isEmpty());
    expectNumber(s.cell(5, 4), 2);
}

TEST(SpreadsheetReader, BrokenOrForeignFilesGiveAClearError)
{
    QTemporaryDir dir;
    testxls::BiffWorkbook book;
    book.addSheet(QStringLiteral("S")).text(0, 0, kTurkish).number(1, 0, 3);
    const QByteArray xls = book.file();
    testxls::BiffWorkbook locked;
    locked.addSheet(QStringLiteral("S")).number(0, 0, 1);
    locked.setPasswordProtected(true);

    const QString goodXlsx = dir.filePath(QStringLiteral("iyi.xlsx"));
    {
        const XlsxApi *x = xlsxApi();
        ASSERT_NE(x, nullptr);
        lxw_workbook *wb = x->workbook_new_opt(QFile::encodeName(goodXlsx).constData(), nullptr);
        x->worksheet_write_string(x->workbook_add_worksheet(wb, nullptr), 0, 0, "a", nullptr);
        ASSERT_EQ(x->workbook_close(wb), LXW_NO_ERROR);
    }
    const QByteArray xlsx = readBytes(goodXlsx);
    ASSERT_FALSE(xlsx.isEmpty());

    const QString noSheets = dir.filePath(QStringLiteral("bos.xlsx"));
    writeZip(noSheets,
             {{"[Content_Types].xml", kContentTypes},
              {"_rels/.rels", kRootRels},
              {"xl/workbook.xml",
               R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheets/></workbook>)"},
              {"xl/_rels/workbook.xml.rels",
               R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"/>)"}});
    const QString badSheetXml = dir.filePath(QStringLiteral("xml.xlsx"));
    const QString badStringIndex = dir.filePath(QStringLiteral("sst.xlsx"));
    for (const auto &[file, sheetData] :
         {std::pair{badSheetXml, QByteArray("<row><c><v>1</v></row>")},
          std::pair{badStringIndex, QByteArray(R"(<row><c r="A1" t="s"><v>7</v></c></row>)")}}) {
        auto parts = kOneSheetParts;
        parts.emplace_back("xl/worksheets/sheet1.xml",
                           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                               + sheetData + "</sheetData></worksheet>");
        writeZip(file, parts);
    }

    QByteArray scrambled = xls;
    for (int i = 512; i < scrambled.size(); i += 7)
        scrambled[i] = char(scrambled[i] ^ 0x5A);
    QByteArray badFat = xls;
    for (int i = 512; i < 1024; ++i)
        badFat[i] = '\x7F';

    struct Case {
        const char *name;
        QByteArray bytes;  // written to the file unless it is already there
        QString file;
        ReadError error;
    };
    const std::vector<Case> cases = {
        {"empty file", "", {}, ReadError::NotSpreadsheet},
        {"text named .xls", "Tarih;Tutar\r\n01.01.2024;5\r\n", {}, ReadError::NotSpreadsheet},
        {"truncated xls", xls.left(1000), {}, ReadError::Damaged},
        {"xls header only", xls.left(512), {}, ReadError::Damaged},
        {"scrambled xls", scrambled, {}, ReadError::Damaged},
        {"broken sector table", badFat, {}, ReadError::Damaged},
        {"password xls", locked.file(), {}, ReadError::Encrypted},
        {"password xlsx",
         testxls::compoundFile({{QStringLiteral("EncryptionInfo"), QByteArray(200, '\1')},
                                {QStringLiteral("EncryptedPackage"), QByteArray(5000, '\2')}}),
         {}, ReadError::Encrypted},
        {"truncated xlsx", xlsx.left(xlsx.size() / 2), {}, ReadError::Damaged},
        {"zip of something else", {}, {}, ReadError::Damaged},
        {"no worksheet", {}, noSheets, ReadError::NoSheet},
        {"broken sheet xml", {}, badSheetXml, ReadError::Damaged},
        {"shared string out of range", {}, badStringIndex, ReadError::Damaged},
        {"missing file", {}, dir.filePath(QStringLiteral("yok.xls")), ReadError::NotFound},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString file = c.file;
        if (file.isEmpty()) {
            file = dir.filePath(QStringLiteral("case%1.xls").arg(++n));
            if (QByteArray(c.name) == "zip of something else")
                writeZip(file, {{"readme.txt", "merhaba"}});
            else
                writeFile(file, c.bytes);
        }
        const ReadResult r = readFirstSheet(file);
        EXPECT_EQ(r.error, c.error) << r.message.toStdString();
        EXPECT_FALSE(r.message.isEmpty());
        EXPECT_TRUE(r.sheet.cells.empty());
    }
    EXPECT_EQ(readFirstSheet(noSheets).message, QStringLiteral("\r\nBELİRLENEN DOSYADA SAYFA BULUNAMADI."));
}

// FreeXL reads past its buffers on damaged files: a few bytes changed in a
// real workbook make it crash. It runs in the helper process, so the caller
// gets a message and goes on.
TEST(SpreadsheetReader, DamagedXlsGivesAMessageInsteadOfACrash)
{
    testxls::BiffWorkbook book;
    testxls::BiffSheet &sheet = book.addSheet(QStringLiteral("Kasa"));
    for (int r = 0; r < 20; ++r)
        sheet.text(r, 0, QStringLiteral("Metin %1").arg(r))
            .number(r, 1, r * 1.5)
            .date(r, 2, QDate(2024, 1, 1).addDays(r))
            .integer(r, 3, r);
    book.addSheet(QStringLiteral("B")).text(0, 0, QStringLiteral("x"));
    const QByteArray good = book.file();
    const QByteArray stream = book.workbookStream();
    const qsizetype streamStart = good.indexOf(stream);
    ASSERT_GE(streamStart, 0);
    // Where the first record of a type starts in the file: each record is
    // its type and its length, then its body.
    auto recordAt = [&](quint16 type) -> qsizetype {
        for (qsizetype p = 0; p + 4 <= stream.size();) {
            if (qFromLittleEndian<quint16>(stream.constData() + p) == type)
                return streamStart + p;
            p += 4 + qFromLittleEndian<quint16>(stream.constData() + p + 2);
        }
        return -1;
    };

    struct Case {
        const char *name;
        quint16 record;
        int offset;  // from the record's start
        QByteArray bytes;
        ReadError error;
    };
    const Case cases[] = {
        // These three crash FreeXL.
        {"integer cell longer than its record", 0x027E, 2, QByteArray("\x71\x00", 2), ReadError::Damaged},
        {"number cell longer than its record", 0x0203, 2, QByteArray("\x0F\x00", 2), ReadError::Damaged},
        {"used range longer than its record", 0x0200, 2, QByteArray("\x71\x00", 2), ReadError::Damaged},
        // These FreeXL notices itself.
        {"shared strings longer than the stream", 0x00FC, 2, "\xFF\xFF", ReadError::Damaged},
        {"sheet placed past the stream's end", 0x0085, 4, "\xFF\xFF\xFF\xFF", ReadError::NoSheet},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype at = recordAt(c.record);
        ASSERT_GE(at, 0);
        QByteArray bytes = good;
        bytes.replace(at + c.offset, c.bytes.size(), c.bytes);
        const QString file = dir.filePath(QStringLiteral("bozuk.xls"));
        writeFile(file, bytes);
        const ReadResult r = readFirstSheet(file);
        EXPECT_EQ(r.error, c.error) << r.message.toStdString();
        EXPECT_TRUE(r.sheet.cells.empty());
        if (c.error == ReadError::Damaged)
            EXPECT_TRUE(r.message.startsWith(QString::fromUtf8("\r\nDosya bozuk, okunamadı.\r\n\r\nbozuk.xls")))
                << r.message.toStdString();
    }
}

// Whatever becomes of the helper program, the caller gets a message: the
// program may lack it, or it may crash, hang, fail or be cut short.
TEST(SpreadsheetReader, XlsHelperThatFailsGivesAMessage)
{
    QTemporaryDir dir;
    testxls::BiffWorkbook book;
    book.addSheet(QStringLiteral("S")).text(0, 0, kTurkish).number(1, 0, 3);
    const QString file = dir.filePath(QStringLiteral("kasa.xls"));
    ASSERT_TRUE(book.save(file));

    struct Case {
        const char *name;
        QByteArray script;  // the helper's body; none: no helper at all
        ReadError error;
        const char *detail;  // what the message says of the helper
    };
    const QByteArray real = QFile::encodeName(QStringLiteral(NORVAN_PROGRAM_DIR "/norvan_xls"));
    const Case cases[] = {
        {"missing", {}, ReadError::Unreadable, "norvan_xls bulunamadı"},
        {"crashes", "kill -SEGV $$", ReadError::Damaged, ""},
        {"hangs", "exec sleep 60", ReadError::Unreadable, "okuma 0.5 saniyede bitmedi"},
        {"fails", "exit 3", ReadError::Unreadable, "norvan_xls yanıt vermedi, çıkış kodu 3"},
        {"answer cut short", "'" + real + "' \"$1\" | head -c 40", ReadError::Unreadable,
         "norvan_xls yanıt vermedi, çıkış kodu 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        if (!c.script.isEmpty()) {
            const QString helper = folder.filePath(QStringLiteral("norvan_xls"));
            writeFile(helper, "#!/bin/sh\n" + c.script + "\n");
            QFile::setPermissions(helper, QFile::permissions(helper) | QFile::ExeOwner);
        }
        const XlsHelperOverride override(folder.path(), 500);
        const ReadResult r = readFirstSheet(file);
        EXPECT_EQ(r.error, c.error) << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.detail))) << r.message.toStdString();
        EXPECT_TRUE(r.sheet.cells.empty());
    }
    // The program's own helper reads the file.
    const ReadResult r = readFirstSheet(file);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    expectText(r.sheet.cell(1, 1), kTurkish);
}

// Raw deflate data of one piece of text on its own, so that pieces can be
// strung together: every piece but the last ends with the compressor's
// history dropped, and the last one ends the data.
QByteArray deflatePiece(const QByteArray &text, bool last)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out(qsizetype(deflateBound(&z, uLong(text.size())) + 64), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.constData()));
    z.avail_in = uInt(text.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, last ? Z_FINISH : Z_FULL_FLUSH), last ? Z_STREAM_END : Z_OK);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

// A small zip can hold gigabytes of sheet XML; reading it all once took
// gigabytes of memory and a minute. The reader stops at its cap.
TEST(SpreadsheetReader, XlsxThatUnpacksBeyondTheCapIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bomba.xlsx"));
    writeZip(path, kOneSheetParts);
    // Half a gigabyte of rows: one megabyte compressed once and its compressed
    // bytes repeated, which costs no more time than the zip's own size.
    const QByteArray head = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    const QByteArray tail = "</sheetData></worksheet>";
    QByteArray rows;
    while (rows.size() < (1 << 20))
        rows += "<row><c><v>1</v></c><c><v>2</v></c></row>";
    const int repeats = 512;
    const QByteArray packedRows = deflatePiece(rows, false);
    auto crcOf = [](const QByteArray &b) { return crc32(0, reinterpret_cast<const Bytef *>(b.constData()), uInt(b.size())); };
    uLong crc = crcOf(head);
    for (int i = 0; i < repeats; ++i)
        crc = crc32_combine(crc, crcOf(rows), rows.size());
    crc = crc32_combine(crc, crcOf(tail), tail.size());
    {
        QuaZip zip(path);
        ASSERT_TRUE(zip.open(QuaZip::mdAdd));
        QuaZipNewInfo info(QStringLiteral("xl/worksheets/sheet1.xml"));
        info.uncompressedSize = quint64(head.size()) + quint64(rows.size()) * repeats + quint64(tail.size());
        ASSERT_GT(qint64(info.uncompressedSize), 3 * kMaxUnpackedBytes);
        QuaZipFile part(&zip);
        ASSERT_TRUE(part.open(QIODevice::WriteOnly, info, nullptr, quint32(crc), Z_DEFLATED,
                              Z_BEST_COMPRESSION, true));
        part.write(deflatePiece(head, false));
        for (int i = 0; i < repeats; ++i)
            part.write(packedRows);
        part.write(deflatePiece(tail, true));
        part.close();
        ASSERT_EQ(part.getZipError(), ZIP_OK);
    }
    ASSERT_LT(QFileInfo(path).size(), 2 << 20);  // as small as an ordinary workbook

    const ReadResult r = readFirstSheet(path);
    EXPECT_EQ(r.error, ReadError::TooLarge);
    EXPECT_EQ(r.message, QString::fromUtf8("\r\nDosya çok büyük, okunmadı.\r\n\r\nbomba.xlsx\r\n\r\n"
                                           "Çalışma kitabının içi açıldığında 128 MB sınırını aşıyor."));
    EXPECT_TRUE(r.sheet.cells.empty());
}

TEST(SpreadsheetReader, SerialDatesAndDateFormats)
{
    using detail::FormatKind;
    struct Serial {
        double serial;
        bool base1904;
        QDate date;
    };
    for (const Serial &c : {Serial{1, false, QDate(1900, 1, 1)}, Serial{59, false, QDate(1900, 2, 28)},
                            Serial{61, false, QDate(1900, 3, 1)},
                            Serial{45351.75, false, QDate(2024, 2, 29)},
                            Serial{0, true, QDate(1904, 1, 1)}, Serial{-1, false, QDate()}})
        EXPECT_EQ(detail::dateFromSerial(c.serial, c.base1904), c.date) << c.serial;
    EXPECT_EQ(detail::timeFromSerial(45351.75), QTime(18, 0));
    EXPECT_EQ(detail::timeFromSerial(0.999999999), QTime(23, 59, 59));

    struct Format {
        int id;
        const char *code;
        FormatKind kind;
    };
    for (const Format &c : {Format{0, "", FormatKind::Plain}, Format{14, "", FormatKind::Date},
                            Format{22, "", FormatKind::DateTime}, Format{20, "", FormatKind::Time},
                            Format{4, "", FormatKind::Plain},
                            Format{164, "General", FormatKind::Plain},
                            Format{164, "dd.mm.yyyy", FormatKind::Date},
                            Format{164, "mmm yy", FormatKind::Date},
                            Format{164, "hh:mm", FormatKind::Time},
                            Format{164, "mm:ss", FormatKind::Time},
                            Format{164, "[h]:mm:ss", FormatKind::Time},
                            Format{164, "d.m.yyyy h:mm", FormatKind::DateTime},
                            Format{164, "#,##0.00 \"day\"", FormatKind::Plain},
                            Format{164, "0.00E+00", FormatKind::Plain},
                            Format{164, "[Red]#,##0;[Blue]dd", FormatKind::Plain},
                            Format{164, "#,##0\\d", FormatKind::Plain}})
        EXPECT_EQ(detail::classifyFormat(c.id, QString::fromLatin1(c.code)), c.kind) << c.code;

    int row = 0, col = 0;
    EXPECT_TRUE(parseCellReference(u"AB12", row, col));
    EXPECT_EQ(row, 12);
    EXPECT_EQ(col, 28);
    EXPECT_FALSE(parseCellReference(u"12", row, col));
    EXPECT_FALSE(parseCellReference(u"A0", row, col));
    EXPECT_FALSE(parseCellReference(u"XFE1", row, col));
    EXPECT_EQ(columnName(28), QStringLiteral("AB"));
}
