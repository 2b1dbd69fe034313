// The spreadsheet reader on real files: .xls written by the tests' own BIFF
// writer, .xlsx written by libxlsxwriter or zipped by hand, and broken files.
#include "platform/spreadsheet/spreadsheet_reader.h"

#include "biff_writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <quazip.h>
#include <quazipfile.h>
#include "platform/export/xlsx_api.h"

using namespace spreadsheet;

namespace {

const QString kTurkish = QString::fromUtf8("Çığ Öğün Şükür İyi ılık");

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
        writeZip(file,
                 {{"[Content_Types].xml", kContentTypes},
                  {"_rels/.rels", kRootRels},
                  {"xl/workbook.xml",
                   R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
                  {"xl/_rels/workbook.xml.rels",
                   R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
                  {"xl/worksheets/sheet1.xml",
                   "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                       + sheetData + "</sheetData></worksheet>"}});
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
