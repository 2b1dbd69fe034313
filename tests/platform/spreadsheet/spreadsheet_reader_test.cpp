// The spreadsheet reader on real files: .xls written by the tests' own BIFF
// writer in the ways other programs write them, .xlsx written by
// libxlsxwriter or zipped by hand, and broken files.
#include "platform/spreadsheet/spreadsheet_reader.h"

#include "biff_writer.h"
#include "xls_fuzz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <random>
#include <gtest/gtest.h>
#include <quazip.h>
#include <quazipfile.h>
#include <zlib.h>
#include "platform/export/xlsx_api.h"

using namespace spreadsheet;

namespace {

// Mixes letters that Latin-1 has (Ç, Ö, ü) with ones it lacks (ğ, ı, İ, Ş), so a reader that takes
// characters for single Latin-1 bytes, or picks the wrong code page, cannot give this text back
// unchanged.
const QString kTurkish = QString::fromUtf8("Çığ Öğün Şükür İyi ılık");

// An ASSERT in a helper leaves the helper but not the test that called it. After a failed open the
// test goes on, and its later checks fail as well.
void writeFile(const QString &path, const QByteArray &bytes)
{
    // The destructor closes the file when the helper returns, so the bytes are flushed before the
    // caller opens the same path for reading.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that can't be opened and an empty one look alike here, so a caller that needs the content
// has to check that the result isn't empty.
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
    // A QuaZip archive takes one open entry at a time when writing, so each part is closed before
    // the next one is opened. The parts land in the archive in the order of the vector.
    for (const auto &[name, data] : parts) {
        QuaZipFile f(&zip);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
        f.write(data);
        f.close();
    }
    // Closing writes the zip's central directory, without which the entries can't be looked up by
    // name.
    zip.close();
}

// The list declares no part types at all. Packages carrying it are still expected to open, so the
// reader has to find the workbook through the relationships.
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

// A wrong type also prints the cell as text, which shows what was read instead. The checks go on
// after a failure, and a failure is reported at the helper's own lines, so tests that loop name
// their round with SCOPED_TRACE.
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

// The default time is a null QTime, which is not equal to midnight. A date without a time of day
// must therefore come back with no time set, not with 00:00.
void expectDate(const Cell &c, const QDate &date, const QTime &time = {})
{
    EXPECT_EQ(c.type, CellType::Date) << c.toText().toStdString();
    EXPECT_EQ(c.date, date);
    EXPECT_EQ(c.time, time);
}

} // namespace

// The writer counts rows and columns from 0, the sheet's firstRow and firstColumn count from 1,
// and cell() counts from 1 inside the used range. The text written at (1, 1) is thus B2 on the
// sheet and cell(1, 1) in the result.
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
    // A second worksheet that must leave no trace: the sheet name and the exact cell count checked
    // below would both give it away.
    book.addSheet(QStringLiteral("İkinci")).text(0, 0, QStringLiteral("okunmaz"));
    // Excel pads its workbook streams; other writers leave a small one in
    // the compound file's mini stream.
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small ? "mini stream" : "regular sectors");
        const QString path = dir.filePath(QStringLiteral("kasa.xls"));
        ASSERT_TRUE(book.save(path, small));
        // Proves that the two rounds really use different layouts. A padded stream takes at least
        // 4096 bytes by itself, so a smaller file can only come from the mini stream.
        ASSERT_EQ(QFileInfo(path).size() < 4096, small);

        const ReadResult r = readFirstSheet(path);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        const Sheet &s = r.sheet;
        EXPECT_EQ(s.name, QStringLiteral("Kasa"));
        EXPECT_EQ(s.firstRow, 2);
        EXPECT_EQ(s.firstColumn, 2);
        // Rows 1 to 4 and columns 1 to 3 as the writer counts them give four rows and three
        // columns. The blank first row and column are not part of the range.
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
        // 10:30 is 10.5 / 24 = 0.4375 of a day. Under a format without day, month or year the
        // value has to come out as a time and not as a date.
        EXPECT_EQ(s.cell(4, 2).type, CellType::Time);
        EXPECT_EQ(s.cell(4, 2).time, QTime(10, 30));
        EXPECT_TRUE(s.cell(5, 1).isEmpty());  // outside the range
        // A cell keeps its place on the sheet and not its place in the range: range row 2 with a
        // first row of 2 is sheet row 2 + 2 - 1 = 3, and column 1 is sheet column 2 in the same
        // way.
        EXPECT_EQ(s.cell(2, 1).row, 3);
        EXPECT_EQ(s.cell(2, 1).column, 2);
        // at() takes the sheet's own row and column, so (3, 2) is the cell that cell(2, 1) gave
        // above.
        EXPECT_EQ(s.at(3, 2).date, QDate(2024, 2, 29));
        // Four rows of three cells make twelve; the blank one is not stored, which leaves eleven.
        EXPECT_EQ(s.cells.size(), 11u);
    }
}

// A text longer than a record holds, mixing letters stored in one byte
// with Turkish ones that need two.
QString longText()
{
    QString text;
    // A piece has 20 characters besides its number, so ten pieces of 21 and fifty of 22 make 1310
    // characters. With records capped at 60 bytes the text has to run on over more than twenty of
    // them, whichever width its letters are stored in.
    for (int i = 0; i < 60; ++i)
        text += QString::fromUtf8("Satır %1 çöü ğış İĞŞ; ").arg(i);
    return text;
}

// One workbook saved the ways Excel and other programs save it: every way
// must read cell for cell the same, formula results included.
// A time typed into Excel gets its system time format, "AM/PM" and all; its
// "M" is no month, so the cell is a time and not the day before 1900.
TEST(SpreadsheetReader, XlsTimesAndDateTimesWithHalfDayMarksKeepTheirTime)
{
    QTemporaryDir dir;
    testxls::BiffWorkbook book;
    book.addSheet(QStringLiteral("S"))
        .number(0, 0, testxls::serialOf(QDate(1899, 12, 30), QTime(17, 47, 13)), testxls::SystemTime)
        .number(0, 1, testxls::serialOf(QDate(2024, 3, 9), QTime(17, 47, 13)), testxls::DateTimeAmPm)
        .number(0, 2, testxls::serialOf(QDate(1899, 12, 30), QTime(0, 0, 1)), testxls::SystemTime);
    // A single save is enough here, as the test is about how the number formats are read and not
    // about the file's layout.
    const QString path = dir.filePath(QStringLiteral("saat.xls"));
    ASSERT_TRUE(book.save(path));
    const ReadResult r = readFirstSheet(path);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    struct Case {
        int column;
        CellType type;
        QDate date;
        QTime time;
        const char *text;
    };
    // Columns count from 1 here and from 0 in the writer calls above. 17:47:13 is 64033 / 86400,
    // about 0.74112 of a day, and has to come back to the exact second. One second is about
    // 0.0000116 of a day and must not be lost as zero.
    const Case cases[] = {
        {1, CellType::Time, {}, QTime(17, 47, 13), "17:47:13"},
        {2, CellType::Date, QDate(2024, 3, 9), QTime(17, 47, 13), "09.03.2024 17:47:13"},
        {3, CellType::Time, {}, QTime(0, 0, 1), "00:00:01"},
    };
    for (const Case &c : cases) {
        // The sheet's first cell is A1, so positions in the used range and on the sheet are the
        // same in this test.
        const Cell &cell = r.sheet.cell(1, c.column);
        EXPECT_EQ(cell.type, c.type) << c.column;
        // For the two time cells the expected date is a null QDate, so the day the serial number
        // was made from must not show through.
        EXPECT_EQ(cell.date, c.date) << c.column;
        EXPECT_EQ(cell.time, c.time) << c.column;
        // The text form pads hours, minutes and seconds to two digits, uses the 24-hour clock
        // whatever the format's AM/PM says, and puts the date in front when the cell has one.
        EXPECT_EQ(cell.toText(), QString::fromLatin1(c.text));
    }
}

// The variants change how the workbook is stored but not what it says, so a single list of
// expectations serves them all. A new cell has to be added both to the chain that writes the sheet
// and to the counts at the end.
TEST(SpreadsheetReader, XlsAsEachWriterSavesItReadsTheSame)
{
    using testxls::Biff;
    // The table below fills these fields by position and leaves the rest at their defaults. A new
    // field belongs at the end; in the middle it would shift the values of the rows that name the
    // later ones.
    struct Variant {
        const char *name;
        Biff biff;
        // Serial numbers count from 1904 instead of 1900, as the workbook then says of itself.
        bool base1904 = false;
        bool small = false;        // in the compound file's mini stream
        int maxRecord = 8224;      // shared strings go on in CONTINUE records past it
        bool rich = false;         // formatting runs and phonetic data in shared strings
        bool chartFirst = false;   // the first sheet is a chart sheet
        // The offsets in the sheet list lead to wrong places, so the reader has to find the sheets
        // in some other way than by following them.
        bool wrongPositions = false;
        int version = 3;           // of the compound file: 4 has 4096-byte sectors
    };
    const Variant variants[] = {
        {"Excel 97-2003", Biff::Biff8},
        {"1904 date system", Biff::Biff8, true},
        {"mini stream", Biff::Biff8, false, true},
        {"shared strings over many records", Biff::Biff8, false, false, 60, true},
        {"chart sheet first, sheet list pointing elsewhere", Biff::Biff8, false, false, 8224, false, true, true},
        {"Excel 5.0/95 in code page 1254", Biff::Biff5},
        {"Excel 5.0/95, 1904, chart first", Biff::Biff5, true, true, 8224, false, true},
        {"4096-byte sectors", Biff::Biff8, false, false, 8224, false, false, false, 4},
    };
    const QString sheetName = QString::fromUtf8("Müşteri İşlemleri ğ");
    // Letters outside Latin-1 in a formula's stored result. In the Excel 5.0/95 variants they
    // exist as single bytes of code page 1254, in the newer ones as Unicode.
    const QString turkishFormula = QString::fromUtf8("toplam İş ğüşıöç");
    const QString text = longText();
    QTemporaryDir dir;
    for (const Variant &v : variants) {
        SCOPED_TRACE(v.name);
        // serialOf counts in the 1900 system, and 1904-01-01 is day 1462 there but day 0 in the
        // 1904 system. 2024-02-29 is thus written as 45351 or as 45351 - 1462 = 43889, and both
        // have to be read as the same day.
        auto serial = [&](const QDate &d) { return testxls::serialOf(d) - (v.base1904 ? 1462 : 0); };
        testxls::BiffWorkbook book(v.biff);
        // This has to agree with the serial lambda above: a flag set without the shifted numbers,
        // or the other way round, would move the dates by four years and a day.
        book.setDate1904(v.base1904);
        book.setMaxRecordSize(v.maxRecord);
        book.setRichStrings(v.rich);
        book.setWrongSheetPositions(v.wrongPositions);
        // Put in before the worksheet so that it comes first in the workbook. Its number 5 must
        // not be taken for a cell, and its name must not become the sheet's name.
        if (v.chartFirst)
            book.addChart(QStringLiteral("Grafik 1")).number(0, 0, 5);
        // The embedded chart stands between two cells of the same row, so the reader has to step
        // over the chart's own records, the number among them, and then go on with the sheet. The
        // integers call fills two cells, 7 in column 3 and -3 in column 4.
        book.addSheet(sheetName)
            .text(1, 1, QStringLiteral("Kod"))
            .text(1, 2, kTurkish)
            .text(1, 3, text)
            .label(1, 4, QString::fromUtf8("Şube"))
            .number(2, 1, 1234.5)
            .number(2, 2, serial(QDate(2024, 2, 29)), testxls::BuiltinDate)
            .integers(2, 3, {7, -3})
            .formula(3, 1, 42.25)
            .formulaText(3, 2, turkishFormula)
            .embeddedChart()
            .formulaBoolean(3, 3, true)
            .formulaBoolean(3, 4, false)
            .formula(4, 1, serial(QDate(2023, 1, 31)), testxls::CustomDate)
            .formulaError(4, 2)
            .formulaEmptyText(4, 3)
            .boolean(4, 4, true)
            .error(5, 1)
            .text(5, 2, QStringLiteral("Kod"));
        // Follows the sheet under test. If reading ran on past that sheet's end, its number at (0,
        // 0) would stretch the used range up to the first row and column.
        book.addSheet(QStringLiteral("Sonraki")).number(0, 0, 1);
        const QString path = dir.filePath(QStringLiteral("defter.xls"));
        ASSERT_TRUE(book.save(path, v.small, v.version));

        const ReadResult r = readFirstSheet(path);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        const Sheet &s = r.sheet;
        EXPECT_EQ(s.name, sheetName);
        EXPECT_EQ(s.firstRow, 2);
        EXPECT_EQ(s.firstColumn, 2);
        // Rows 1 to 5 and columns 1 to 4 as written. The last row counts because of its text in
        // column 2; the error value beside it is no value.
        EXPECT_EQ(s.rowCount, 5);
        EXPECT_EQ(s.columnCount, 4);
        expectText(s.cell(1, 1), QStringLiteral("Kod"));
        expectText(s.cell(1, 2), kTurkish);
        expectText(s.cell(1, 3), text);
        expectText(s.cell(1, 4), QString::fromUtf8("Şube"));
        expectNumber(s.cell(2, 1), 1234.5);
        // The same day in both date systems, although the number stored in the file differs by
        // 1462.
        expectDate(s.cell(2, 2), QDate(2024, 2, 29));
        expectNumber(s.cell(2, 3), 7);
        // The second value of the shared record has no column of its own in the call; it belongs
        // one column to the right of the first.
        expectNumber(s.cell(2, 4), -3);
        expectNumber(s.cell(3, 1), 42.25);
        expectText(s.cell(3, 2), turkishFormula);
        // True and false come back as the numbers 1 and 0. False is a value and must not be
        // confused with an empty cell.
        expectNumber(s.cell(3, 3), 1);
        expectNumber(s.cell(3, 4), 0);
        expectDate(s.cell(4, 1), QDate(2023, 1, 31));
        EXPECT_TRUE(s.cell(4, 2).isEmpty());  // a formula's error value
        EXPECT_TRUE(s.cell(4, 3).isEmpty());  // a formula's empty text
        expectNumber(s.cell(4, 4), 1);
        EXPECT_TRUE(s.cell(5, 1).isEmpty());  // an error value
        expectText(s.cell(5, 2), QStringLiteral("Kod"));
        // Four cells in each of the first three rows, two in the fourth and one in the fifth make
        // fifteen. The two errors and the empty text are not stored.
        EXPECT_EQ(s.cells.size(), 15u);
    }
}

// Excel 2.x to 4.0 kept one sheet per file as a bare record stream; such a
// file is refused with the name of its format and what to do.
TEST(SpreadsheetReader, OlderExcelFormatsAreRefusedByName)
{
    QTemporaryDir dir;
    // The number picks the record layout that oldWorksheet writes, and the text beside it is the
    // name the message must show for that layout.
    for (const auto &[version, name] : {std::pair{2, "Excel 2.x"}, std::pair{3, "Excel 3.0"}, std::pair{4, "Excel 4.0"}}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QStringLiteral("eski.xls"));
        writeFile(path, testxls::oldWorksheet(version));
        const ReadResult r = readFirstSheet(path);
        EXPECT_EQ(r.error, ReadError::OldFormat);
        // The message names the file without its folder, so the expected text doesn't depend on
        // where the temporary directory is.
        EXPECT_EQ(r.message, QString::fromUtf8("\r\nDosya eski bir Excel biçiminde (%1), okunamıyor.\r\n\r\n"
                                               "eski.xls\r\n\r\nDosyayı Excel'de açıp .xls ya da .xlsx "
                                               "olarak yeniden kaydediniz.")
                                 .arg(QLatin1String(name)));
        EXPECT_TRUE(r.sheet.cells.empty());
    }
}

// The same workbook is written twice by libxlsxwriter, once with its texts in the shared table and
// once with the texts inside the cells, and has to read the same both times.
TEST(SpreadsheetReader, XlsxFromASpreadsheetWriterInBothStringModes)
{
    const XlsxApi *x = xlsxApi();
    // The library's functions are reached through this table, so without it there is nothing to
    // test and the calls below would go through a null pointer.
    ASSERT_NE(x, nullptr);
    for (const bool constantMemory : {false, true}) {
        SCOPED_TRACE(constantMemory ? "inline strings" : "shared strings");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stok.xlsx"));
        lxw_workbook_options options{};
        // In constant memory mode the library writes each row out as soon as a later one is begun,
        // and puts texts in the cells. The cells below therefore have to be written row by row
        // from the top; a cell for an earlier row would be lost.
        options.constant_memory = constantMemory;
        // The library takes the path as plain bytes, so it is encoded the way the system's file
        // functions expect.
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
        // The quoted letters and the separators make this a money format; the amount written with
        // it has to stay a number.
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
        // The format shows no seconds, but the value holds them. The check below wants all of
        // 08:05:30, so the time has to come from the number and not from what Excel would display.
        lxw_datetime stamp{2024, 3, 1, 8, 5, 30};
        x->worksheet_write_datetime(ws, 2, 0, &stamp, stampFormat);
        lxw_datetime hours{1899, 12, 31, 2, 30, 0};  // elapsed time past a day
        x->worksheet_write_datetime(ws, 2, 1, &hours, timeFormat);
        x->worksheet_write_boolean(ws, 3, 0, 1, nullptr);
        // The library stores the given result beside the formula and calculates nothing itself.
        // The text "ab" read back is therefore the stored result.
        x->worksheet_write_formula_str(ws, 3, 1, "=\"a\"&\"b\"", nullptr, "ab");
        // Column 2 is skipped in this row, which gives the empty cell checked below, while this
        // text widens the range to four columns. The spaces at both ends are part of the value.
        x->worksheet_write_string(ws, 3, 3, "  boşluklu  ", nullptr);
        // Closing is what writes the file, and it also frees the workbook with its sheets and
        // formats. None of those pointers may be used after this line.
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
        // The cell was written with a date, but its [h]:mm format has no day, month or year, so it
        // is expected as a time.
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
// values, formula results and the 1904 date system.
TEST(SpreadsheetReader, XlsxPartsWrittenByOtherPrograms)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("el.xlsx"));
    // An absolute target, which counts from the package root, and an id that doesn't follow the
    // usual numbering. Nothing may rely on the workbook being at xl/workbook.xml.
    const QByteArray rootRels =
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="R9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="/book/wb.xml"/></Relationships>)";
    // The relationship attribute uses the prefix "rel" instead of the usual "r", so it has to be
    // recognised by its namespace. The flag is spelled "true" rather than "1", and the chart sheet
    // is listed ahead of the worksheet.
    const QByteArray workbook =
        R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:rel="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<workbookPr date1904="true"/><sheets>
<sheet name="Grafik" sheetId="2" rel:id="c1"/><sheet name="Veri" sheetId="1" rel:id="s1"/></sheets></workbook>)";
    // Targets are relative to the workbook's folder: "../data/veri.xml" seen from book/ is
    // data/veri.xml. The chart sheet's part is not put in the package, so the reader has to pass
    // over it without opening it.
    const QByteArray workbookRels =
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="c1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet" Target="charts/c.xml"/>
<Relationship Id="s1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="../data/veri.xml"/>
<Relationship Id="t1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/>
<Relationship Id="y1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>)";
    // Index 1 joins its runs "zen" and "gin " and leaves out the phonetic "x". In index 2
    // "_x005F_" becomes "_", and the "x0041_" after it stays as text instead of turning into "A";
    // "_x000D_" becomes a carriage return, and the unfinished "_x00" is kept as it is.
    const QByteArray strings =
        R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<si><t>düz</t></si><si><r><t>zen</t></r><r><rPr><b/></rPr><t xml:space="preserve">gin </t></r><rPh><t>x</t></rPh></si>
<si><t>kod_x005F_x0041_ bir_x000D_iki_x00</t></si></sst>)";
    // A cell's style number is an index into cellXfs, not into the cellStyleXfs list before it.
    // Style 1 leads to format 170, a date once the colour and the quoted text are set aside, and
    // style 2 to the built-in number format 4.
    const QByteArray styles =
        R"(<?xml version="1.0"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="1"><numFmt numFmtId="170" formatCode="[Red]&quot;Tarih: &quot;d/m/yy"/></numFmts>
<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>
<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="170"/><xf numFmtId="4"/></cellXfs></styleSheet>)";
    // Rows and cells without a reference take the place after the one before them, so the first
    // two rows are rows 1 and 2. The third says it is row 5, which leaves rows 3 and 4 empty
    // inside the range.
    const QByteArray sheet = QString::fromUtf8(
        R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row><c t="s"><v>0</v></c><c t="s"><v>1</v></c><c t="inlineStr"><is><t>satır içi ğ</t></is></c><c t="s"><v>2</v></c></row>
<row><c s="1"><v>0</v></c><c s="2"><v>12.5</v></c><c t="d"><v>2024-05-06T07:08:09</v></c><c t="e"><v>#DIV/0!</v></c></row>
<row r="5"><c r="C5" s="1"/><c r="D5"><f>1+1</f><v>2</v></c><c r="E5" t="b"><f>TRUE()</f><v>1</v></c>
<c r="F5" t="str"><f>A1&amp;"x"</f><v>düzx</v></c><c r="G5" t="e"><f>1/0</f><v>#DIV/0!</v></c><c r="H5"><f>B1</f></c></row>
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
    // Row 5 has its last value in F5. The error in G5 and the formula without a result in H5 don't
    // widen the range, so it ends at the sixth column.
    EXPECT_EQ(s.columnCount, 6);
    expectText(s.cell(1, 1), QString::fromUtf8("düz"));
    expectText(s.cell(1, 2), QStringLiteral("zengin "));
    expectText(s.cell(1, 3), QString::fromUtf8("satır içi ğ"));
    // Escaped characters, and an escaped "_" that keeps a pattern as text.
    expectText(s.cell(1, 4), QStringLiteral("kod_x0041_ bir\riki_x00"));
    // Day 0 of the 1904 system. It is a valid date there, so a stored zero must not be treated as
    // no value.
    expectDate(s.cell(2, 1), QDate(1904, 1, 1));
    expectNumber(s.cell(2, 2), 12.5);
    // This cell holds its date as ISO text and has no date style, so its type alone makes it a
    // date, and the 1904 setting doesn't shift it.
    expectDate(s.cell(2, 3), QDate(2024, 5, 6), QTime(7, 8, 9));
    EXPECT_TRUE(s.cell(2, 4).isEmpty());  // an error value
    EXPECT_TRUE(s.cell(5, 3).isEmpty());
    // Formulas give the results kept with them; one without is empty.
    expectNumber(s.cell(5, 4), 2);
    expectNumber(s.cell(5, 5), 1);
    expectText(s.cell(5, 6), QString::fromUtf8("düzx"));
    EXPECT_TRUE(s.cell(5, 7).isEmpty());
    // H5 lies outside the used range; asking for it gives an empty cell.
    EXPECT_TRUE(s.at(5, 8).isEmpty());
}

// Each case has to give its own kind of error, a message and no cells, so that the user learns
// whether a file is damaged, locked, missing or simply no workbook.
TEST(SpreadsheetReader, BrokenOrForeignFilesGiveAClearError)
{
    QTemporaryDir dir;
    testxls::BiffWorkbook book;
    book.addSheet(QStringLiteral("S")).text(0, 0, kTurkish).number(1, 0, 3);
    const QByteArray xls = book.file();
    testxls::BiffWorkbook locked;
    locked.addSheet(QStringLiteral("S")).number(0, 0, 1);
    locked.setPasswordProtected(true);
    testxls::BiffWorkbook charts;
    charts.addChart(QStringLiteral("Grafik"));

    const QString goodXlsx = dir.filePath(QStringLiteral("iyi.xlsx"));
    {
        const XlsxApi *x = xlsxApi();
        ASSERT_NE(x, nullptr);
        lxw_workbook *wb = x->workbook_new_opt(QFile::encodeName(goodXlsx).constData(), nullptr);
        x->worksheet_write_string(x->workbook_add_worksheet(wb, nullptr), 0, 0, "a", nullptr);
        ASSERT_EQ(x->workbook_close(wb), LXW_NO_ERROR);
    }
    // Read back as bytes so that the case table can cut the package in half.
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
    // The first sheet closes its row while a cell is still open, which is not well-formed XML. The
    // second is well-formed but asks for shared string 7 in a package that has no shared strings.
    for (const auto &[file, sheetData] :
         {std::pair{badSheetXml, QByteArray("<row><c><v>1</v></row>")},
          std::pair{badStringIndex, QByteArray(R"(<row><c r="A1" t="s"><v>7</v></c></row>)")}}) {
        // A copy, so that the part list shared by other tests stays without a worksheet part of
        // its own.
        auto parts = kOneSheetParts;
        parts.emplace_back("xl/worksheets/sheet1.xml",
                           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                               + sheetData + "</sheetData></worksheet>");
        writeZip(file, parts);
    }

    // The first 512 bytes, the compound file's header, stay as they are. The file is still
    // recognised as an .xls and has to be reported as damaged, not as something that is no
    // spreadsheet. XOR with a value other than zero changes each byte it touches.
    QByteArray scrambled = xls;
    for (int i = 512; i < scrambled.size(); i += 7)
        scrambled[i] = char(scrambled[i] ^ 0x5A);
    // Fills the first sector after the header, where the writer keeps its sector table. Each entry
    // becomes 0x7F7F7F7F, a sector far past the end of such a small file.
    QByteArray badFat = xls;
    for (int i = 512; i < 1024; ++i)
        badFat[i] = '\x7F';

    struct Case {
        const char *name;
        QByteArray bytes;  // written to the file unless it is already there
        QString file;
        ReadError error;
    };
    // Where the file column is empty, the loop below writes the bytes to a new file; otherwise it
    // reads the named one. The cut at 1000 bytes falls inside the sector table, and the one at 512
    // leaves the header alone. The last path is never created.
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
        {"word processor document",
         testxls::compoundFile({{QStringLiteral("WordDocument"), QByteArray(5000, '\3')}}), {},
         ReadError::NotSpreadsheet},
        {"xls of chart sheets only", charts.file(), {}, ReadError::NoSheet},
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
            // Numbered names keep the cases apart. The ending is .xls even for the zip cases, so
            // the expected errors hold only if the reader goes by the content and not by the name.
            file = dir.filePath(QStringLiteral("case%1.xls").arg(++n));
            // This case is picked out by its name and has no bytes of its own. Renaming it in the
            // table without changing it here would write an empty file and so give a different
            // error.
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
    // This message is fixed and names no file, unlike the damaged-file message.
    EXPECT_EQ(readFirstSheet(noSheets).message, QStringLiteral("\r\nBELİRLENEN DOSYADA SAYFA BULUNAMADI."));
}

// Damage in each layer of an .xls: the compound file's sector table and
// directory, the record stream and the fields of single records. Each gives
// the damaged-file message; none reads past the file's bytes.
TEST(SpreadsheetReader, DamagedXlsGivesAMessageInsteadOfACrash)
{
    testxls::BiffWorkbook book;
    testxls::BiffSheet &sheet = book.addSheet(QStringLiteral("Kasa"));
    // Each row has one cell of four kinds, so the stream holds a shared string, a number, a date
    // and a LABEL record for the cases below to damage.
    for (int r = 0; r < 20; ++r)
        sheet.text(r, 0, QStringLiteral("Metin %1").arg(r))
            .number(r, 1, r * 1.5)
            .date(r, 2, QDate(2024, 1, 1).addDays(r))
            .label(r, 3, QStringLiteral("Etiket"));
    book.addSheet(QStringLiteral("B")).text(0, 0, QStringLiteral("x"));
    const QByteArray good = book.file();
    const QByteArray stream = book.workbookStream();
    // The writer's layout: the sector table in sector 0, the directory in
    // sector 1 (the root, then the workbook stream), the stream from sector 2.
    constexpr qsizetype kFat = 512, kWorkbookEntry = 1024 + 128, kStream = 1536;
    // Checks the layout before the cases rely on it. Sector n starts at (n + 1) * 512, so the
    // table is at 512, the directory at 1024 with its second 128-byte entry at 1152, and the
    // stream at 1536. If the writer's layout changed, the damage would land on other bytes than
    // the case names say.
    ASSERT_EQ(good.mid(kStream, stream.size()), stream);
    // Where the first record of a type starts in the file: each record is
    // its type and its length, then its body.
    auto recordAt = [&](quint16 type) -> qsizetype {
        // Needs four bytes for a record's type and length. The step adds the body's length to
        // them, which leads from one record's start to the next without searching inside bodies,
        // where the same two bytes could turn up by chance.
        for (qsizetype p = 0; p + 4 <= stream.size();) {
            if (qFromLittleEndian<quint16>(stream.constData() + p) == type)
                return kStream + p;
            p += 4 + qFromLittleEndian<quint16>(stream.constData() + p + 2);
        }
        return -1;
    };
    // Both helpers overwrite bytes in place, lowest byte first as the format stores them, and
    // leave the file's length alone.
    auto put32 = [](QByteArray &b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    auto put16 = [](QByteArray &b, qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); };

    struct Case {
        const char *name;
        std::function<void(QByteArray &)> damage;
    };
    // The table has four bytes per sector, so kFat + 4 * 3 is the entry of sector 3, the stream's
    // second. Pointing it at 2 makes the chain run 2, 3, 2 and so on. In the record cases the 4
    // skips type and length: 8 more bytes skip the string table's two counts, and 6 more skip row,
    // column and format. The sheet has far fewer than 1000 shared strings, so that index has no
    // text.
    const Case cases[] = {
        {"sector chain that loops", [&](QByteArray &b) { put32(b, kFat + 4 * 3, 2); }},
        {"sector past the file", [&](QByteArray &b) { put32(b, kFat + 4 * 3, 0x00FFFFFF); }},
        {"stream longer than its chain", [&](QByteArray &b) { put32(b, kWorkbookEntry + 120, quint32(stream.size() + 4096)); }},
        {"stream cut inside the sheet", [&](QByteArray &b) { put32(b, kWorkbookEntry + 120, quint32(stream.size() - 30)); }},
        {"directory pointing nowhere", [&](QByteArray &b) { put32(b, 1024 + 76, 77); }},
        {"record longer than the stream", [&](QByteArray &b) { put16(b, recordAt(0x00FC) + 2, 0xFFFF); }},
        {"shared string longer than its record", [&](QByteArray &b) { put16(b, recordAt(0x00FC) + 4 + 8, 0x7FFF); }},
        {"shared string index past the table", [&](QByteArray &b) { put32(b, recordAt(0x00FD) + 4 + 6, 1000); }},
        {"text longer than its record", [&](QByteArray &b) { put16(b, recordAt(0x0204) + 4 + 6, 500); }},
        {"sheet's first record gone", [&](QByteArray &b) {
             // The length 8 is given because the pattern contains zero bytes, at which a plain C
             // string would end. The last two bytes mark a worksheet, so the workbook's own first
             // record, which has the same type, doesn't match.
             const qsizetype sheetBof = kStream + stream.indexOf(QByteArray("\x09\x08\x10\x00\x00\x06\x10\x00", 8));
             put16(b, sheetBof, 0x1234);
         }},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy, so damage never adds up and a failure belongs to one
        // change.
        QByteArray bytes = good;
        c.damage(bytes);
        // Catches a case whose change happens to write what was already there; such a case would
        // test an undamaged file.
        ASSERT_NE(bytes, good);
        const QString file = dir.filePath(QStringLiteral("bozuk.xls"));
        writeFile(file, bytes);
        const ReadResult r = readFirstSheet(file);
        EXPECT_EQ(r.error, ReadError::Damaged) << r.message.toStdString();
        EXPECT_TRUE(r.sheet.cells.empty());
        // Compares the start only, as the message goes on after the file name.
        EXPECT_TRUE(r.message.startsWith(QString::fromUtf8("\r\nDosya bozuk, okunamadı.\r\n\r\nbozuk.xls")))
            << r.message.toStdString();
    }
}

// Damaged copies of real workbooks, made by a fixed run of random changes
// of the kinds broken disks and broken writers make (bytes, counts, sizes
// and sector numbers overwritten, pieces moved, files cut short), each give
// a sheet or a message and never crash. fuzz/run.sh beside this file runs
// the same check under libFuzzer and the sanitizers, from these workbooks
// (written to NORVAN_XLS_SEED_DIR when it is set).
TEST(SpreadsheetReader, MutatedXlsFilesNeverCrash)
{
    using testxls::Biff;
    std::vector<QByteArray> seeds;
    for (const Biff biff : {Biff::Biff8, Biff::Biff5}) {
        for (const bool small : {false, true}) {
            // The round picks several settings at once: the padded books get records of at most 50
            // bytes, rich strings and a leading chart sheet, the small ones full-size records and
            // 1904 dates. Two formats with two layouts give four workbooks, and the bare Excel 4.0
            // stream makes a fifth.
            testxls::BiffWorkbook book(biff);
            book.setMaxRecordSize(small ? 8224 : 50);
            book.setRichStrings(!small);
            book.setDate1904(small);
            if (!small)
                book.addChart(QStringLiteral("Grafik"));
            book.addSheet(QString::fromUtf8("Sayfa İş"))
                .text(0, 0, kTurkish)
                .text(0, 1, longText().left(small ? 40 : 400))
                .label(0, 2, QStringLiteral("Etiket"))
                .number(1, 0, 12.5)
                .date(1, 1, QDate(2024, 5, 6), testxls::CustomDate)
                .integers(1, 2, {1, 2, 3})
                .formula(2, 0, 3.5)
                .formulaText(2, 1, QString::fromUtf8("sonuç ğ"))
                .formulaBoolean(2, 2, true)
                .formulaError(2, 3)
                .boolean(3, 0, false)
                .error(3, 1);
            book.addSheet(QStringLiteral("B")).text(0, 0, QStringLiteral("x"));
            seeds.push_back(book.file(small));
        }
    }
    seeds.push_back(testxls::oldWorksheet(4));
    // The directory has to exist already, as writeFile creates files but no folders. The names run
    // from seed0.xls to seed4.xls.
    if (const QByteArray seedDir = qgetenv("NORVAN_XLS_SEED_DIR"); !seedDir.isEmpty())
        for (size_t i = 0; i < seeds.size(); ++i)
            writeFile(QDir(QFile::decodeName(seedDir)).filePath(QStringLiteral("seed%1.xls").arg(i)), seeds[i]);

    // The fixed start value gives the same changes on each run, so a failure can be repeated.
    // Another seed workbook, or one more call to pick, changes the copies made after it.
    std::mt19937 rng(20261212);
    // Gives a number from 0 up to but not including the bound, and 0 when the bound is 0 or
    // negative, which avoids a division by zero.
    auto pick = [&](qsizetype below) { return below > 0 ? qsizetype(rng() % quint64(below)) : 0; };
    // Values at the edges of 8, 16, 31 and 32 bits, where counts and sizes tend to overflow or
    // change sign. The two-byte change keeps the lower half, so 0x10000 is written there as 0 and
    // 0xFFFFFFFD as 0xFFFD.
    const quint32 words[] = {0, 1, 2, 0x7F, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF, 0x10000, 0x7FFFFFFF,
                             0xFFFFFFFD, 0xFFFFFFFE, 0xFFFFFFFF};
    int read = 0;
    for (const QByteArray &seed : seeds) {
        for (int round = 0; round < 1500; ++round) {
            QByteArray bytes = seed;
            // Makes one to four changes on top of each other. The loop ends once a cut has left
            // eight bytes or fewer; with more than eight, a place below size - 4 has room for the
            // four-byte write.
            for (int change = 0, changes = 1 + int(pick(4)); change < changes && bytes.size() > 8; ++change) {
                const qsizetype at = pick(bytes.size() - 4);
                switch (pick(5)) {
                case 0:
                    bytes[at] = char(rng());
                    break;
                case 1:
                    qToLittleEndian(quint16(words[pick(std::size(words))]), bytes.data() + at);
                    break;
                case 2:
                    qToLittleEndian(words[pick(std::size(words))], bytes.data() + at);
                    break;
                case 3:
                    // Leaves at least four bytes, so the file may shrink below the size that the
                    // loop needs to go on.
                    bytes.truncate(at + 4);
                    break;
                default: {
                    // Copies up to 64 bytes from one place over another. Near the end of the file
                    // the copied piece may be shorter than the gap, or the gap shorter than the
                    // piece, so the file can shrink or grow and what follows moves.
                    const qsizetype from = pick(bytes.size()), size = 1 + pick(64);
                    bytes.replace(at, size, bytes.mid(from, size));
                }
                }
            }
            ++read;
            if (!xlsReadsSafely(bytes)) {
                // With the fixed start value the count identifies the damaged copy: dividing count
                // - 1 by 1500 gives the seed workbook, and the remainder gives the round.
                ADD_FAILURE() << "read " << read << " of a damaged workbook gave no message or bad cells";
                return;
            }
        }
    }
}

// Damaged workbooks the fuzzer made from the ones above (damaged_xls.zip),
// kept because each took the reader down a path of its own: every one gives
// a sheet or a message.
TEST(SpreadsheetReader, FuzzedXlsFilesNeverCrash)
{
    // The macro is a string literal holding the test folder, joined to the file name at compile
    // time, so the archive is found whatever directory the tests are run from.
    QuaZip zip(QStringLiteral(NORVAN_SPREADSHEET_TEST_DIR "/damaged_xls.zip"));
    ASSERT_TRUE(zip.open(QuaZip::mdUnzip));
    // Without this flag an archive with no entries would pass, since the loop would have nothing
    // to check.
    bool any = false;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // EXPECT lets the loop go on, so one run names each workbook that fails and not just the
        // first.
        EXPECT_TRUE(xlsReadsSafely(file.readAll())) << zip.getCurrentFileName().toStdString();
        any = true;
    }
    EXPECT_TRUE(any);
}

// Raw deflate data of one piece of text on its own, so that pieces can be
// strung together: every piece but the last ends with the compressor's
// history dropped, and the last one ends the data.
QByteArray deflatePiece(const QByteArray &text, bool last)
{
    // Zeroed fields leave the allocator pointers null, which tells zlib to use its own.
    z_stream z{};
    // The negative window size asks for raw deflate data without zlib's header and checksum, the
    // form in which a zip entry stores its bytes.
    EXPECT_EQ(deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The whole piece has to come out of a single deflate call, so the buffer takes zlib's upper
    // bound and some spare bytes for the flush marker.
    QByteArray out(qsizetype(deflateBound(&z, uLong(text.size())) + 64), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.constData()));
    z.avail_in = uInt(text.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    // A full flush ends on a byte boundary and forgets the earlier text, so the piece can follow
    // any other, itself included. Finishing marks the last block and is reported as Z_STREAM_END.
    // EXPECT is used because ASSERT can't leave a function that returns a value.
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
    // Written without its worksheet part first; the part is added below as ready-made compressed
    // data.
    writeZip(path, kOneSheetParts);
    // Half a gigabyte of rows: one megabyte compressed once and its compressed
    // bytes repeated, which costs no more time than the zip's own size.
    const QByteArray head = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    const QByteArray tail = "</sheetData></worksheet>";
    QByteArray rows;
    // A row is 41 bytes, so the loop stops at 25576 rows or 1048616 bytes. It ends on a whole row,
    // which keeps the XML well-formed however often the piece is repeated.
    while (rows.size() < (1 << 20))
        rows += "<row><c><v>1</v></c><c><v>2</v></c></row>";
    const int repeats = 512;
    const QByteArray packedRows = deflatePiece(rows, false);
    auto crcOf = [](const QByteArray &b) { return crc32(0, reinterpret_cast<const Bytef *>(b.constData()), uInt(b.size())); };
    // The zip entry needs the checksum of the unpacked data. crc32_combine joins the checksums of
    // neighbouring pieces from the length of the second one, so the half gigabyte never has to
    // exist in memory.
    uLong crc = crcOf(head);
    for (int i = 0; i < repeats; ++i)
        crc = crc32_combine(crc, crcOf(rows), rows.size());
    crc = crc32_combine(crc, crcOf(tail), tail.size());
    {
        QuaZip zip(path);
        ASSERT_TRUE(zip.open(QuaZip::mdAdd));
        QuaZipNewInfo info(QStringLiteral("xl/worksheets/sheet1.xml"));
        // 512 times 1048616 bytes is about 537 million, against a cap of 128 MB. In raw mode the
        // library can't work this size out, so it has to be given and has to match the pieces
        // written below.
        info.uncompressedSize = quint64(head.size()) + quint64(rows.size()) * repeats + quint64(tail.size());
        ASSERT_GT(qint64(info.uncompressedSize), 3 * kMaxUnpackedBytes);
        QuaZipFile part(&zip);
        // The final true selects raw mode: the bytes written are stored as they come, already
        // compressed, under the checksum given here.
        ASSERT_TRUE(part.open(QIODevice::WriteOnly, info, nullptr, quint32(crc), Z_DEFLATED,
                              Z_BEST_COMPRESSION, true));
        // The pieces follow the order in which the checksum was built: head, rows, tail. Only the
        // tail finishes the data; a piece that did so earlier would make the entry end there.
        part.write(deflatePiece(head, false));
        for (int i = 0; i < repeats; ++i)
            part.write(packedRows);
        part.write(deflatePiece(tail, true));
        part.close();
        ASSERT_EQ(part.getZipError(), ZIP_OK);
    }
    ASSERT_LT(QFileInfo(path).size(), 2 << 20);  // as small as an ordinary workbook

    const ReadResult r = readFirstSheet(path);
    // The rows also hold far more than a million cells, yet the error expected is the one for
    // size.
    EXPECT_EQ(r.error, ReadError::TooLarge);
    EXPECT_EQ(r.message, QString::fromUtf8("\r\nDosya çok büyük, okunmadı.\r\n\r\nbomba.xlsx\r\n\r\n"
                                           "Çalışma kitabının içi açıldığında 128 MB sınırını aşıyor."));
    EXPECT_TRUE(r.sheet.cells.empty());
}

// Under the size cap a sheet of short cells or a workbook of many strings
// still took most of a gigabyte and most of a minute; the reader counts
// them as it reads and stops at its limits.
TEST(SpreadsheetReader, XlsxOfTooManyCellsOrTooMuchTextIsRefused)
{
    struct Case {
        const char *name;
        qint64 cells;       // number cells of the sheet
        int strings;        // texts, each in one cell
        int stringLength;
        bool inlined;       // written in the cells instead of shared
        ReadError error;
        const char *reason;  // the message's last line
    };
    // The texts of 20000 times 1000 characters take 40 MB at two bytes a character, over the 32 MB
    // limit; 1000 times 1000 take 2 MB. The XML of these sheets stays well under the cap on
    // unpacked size, so it is the cell and text limits that are tested.
    const Case cases[] = {
        {"at the cell limit", kMaxCells, 0, 0, false, ReadError::None, ""},
        {"one cell past it", kMaxCells + 1, 0, 0, false, ReadError::TooManyCells,
         "Çalışma sayfasında 1.000.000 hücreden fazla değer var."},
        {"ordinary strings", 10, 1000, 1000, false, ReadError::None, ""},
        {"40 MB of strings", 10, 20000, 1000, false, ReadError::TooMuchText,
         "Çalışma kitabının metinleri 32 MB sınırını aşıyor."},
        {"40 MB of texts in the cells", 10, 20000, 1000, true, ReadError::TooMuchText,
         "Çalışma kitabının metinleri 32 MB sınırını aşıyor."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kitap.xlsx"));
        QByteArray sheet = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
        // A cell takes 15 bytes and a row's tags 11 for ten cells, about 16 bytes a cell, so 20
        // avoids growing the buffer for the number cells.
        sheet.reserve(c.cells * 20 + 1024);
        // The inner loop does the counting, and its second condition lets the last row be shorter:
        // one cell past the limit becomes a row of its own.
        for (qint64 done = 0; done < c.cells;) {
            sheet += "<row>";
            for (int k = 0; k < 10 && done < c.cells; ++k, ++done)
                sheet += "<c><v>1</v></c>";
            sheet += "</row>";
        }
        QByteArray strings = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
        const QByteArray text(c.stringLength, 'x');
        for (int i = 0; i < c.strings; ++i) {
            // Either way each text gets a row of its own below the numbers. Shared texts are all
            // stored separately although they are equal, so the table really reaches the size the
            // case names.
            if (c.inlined) {
                sheet += "<row><c t=\"inlineStr\"><is><t>" + text + "</t></is></c></row>";
            } else {
                strings += "<si><t>" + text + "</t></si>";
                sheet += "<row><c t=\"s\"><v>" + QByteArray::number(i) + "</v></c></row>";
            }
        }
        strings += "</sst>";
        sheet += "</sheetData></worksheet>";
        auto parts = kOneSheetParts;
        // Entry 3 is the workbook's relationships. They are replaced to add the shared strings,
        // which have to be declared here for the reader to find them.
        parts[3].second =
            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)";
        parts.emplace_back(QStringLiteral("xl/sharedStrings.xml"), strings);
        parts.emplace_back(QStringLiteral("xl/worksheets/sheet1.xml"), sheet);
        writeZip(path, parts);

        const ReadResult r = readFirstSheet(path);
        EXPECT_EQ(r.error, c.error) << r.message.toStdString();
        if (c.error == ReadError::None) {
            EXPECT_EQ(qint64(r.sheet.cells.size()), c.cells + c.strings);
            // The numbers fill cells / 10 rows and the texts follow one to a row. With 10 numbers
            // this is sheet row 3, which holds the second text.
            if (c.strings > 0)
                expectText(r.sheet.at(int(c.cells / 10) + 2, 1), QString::fromLatin1(text));
        } else {
            EXPECT_EQ(r.message, QString::fromUtf8("\r\nDosya çok büyük, okunmadı.\r\n\r\nkitap.xlsx\r\n\r\n")
                                     + QString::fromUtf8(c.reason));
            EXPECT_TRUE(r.sheet.cells.empty());
        }
    }

    // An .xls of numbers six bytes a cell stops at the same limit.
    QTemporaryDir dir;
    testxls::BiffWorkbook book;
    testxls::BiffSheet &sheet = book.addSheet(QStringLiteral("S"));
    // Rows of 200 ones, each a single record, reach the limit of one million after 5000 rows,
    // which fits an .xls sheet's 65536 rows and 256 columns.
    const std::vector<int> row(200, 1);
    for (int i = 0; i < int(kMaxCells / 200); ++i)
        sheet.integers(i, 0, row);
    // The one cell past the limit; without it the sheet would be exactly full and would be
    // accepted.
    sheet.integer(int(kMaxCells / 200), 0, 1);
    // Six megabytes of records as a bare workbook stream, which the reader
    // takes as it takes a compound file's.
    const QString xls = dir.filePath(QStringLiteral("kitap.xls"));
    writeFile(xls, book.workbookStream());
    const ReadResult r = readFirstSheet(xls);
    EXPECT_EQ(r.error, ReadError::TooManyCells) << r.message.toStdString();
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
    // Excel counts a 29 February 1900 that never was as day 60, so 59 is 28 February and 61 is 1
    // March, and earlier days need a different offset from later ones. The fraction in 45351.75
    // doesn't change the day, and a negative serial gives a null date.
    for (const Serial &c : {Serial{1, false, QDate(1900, 1, 1)}, Serial{59, false, QDate(1900, 2, 28)},
                            Serial{61, false, QDate(1900, 3, 1)},
                            Serial{45351.75, false, QDate(2024, 2, 29)},
                            Serial{0, true, QDate(1904, 1, 1)}, Serial{-1, false, QDate()}})
        EXPECT_EQ(detail::dateFromSerial(c.serial, c.base1904), c.date) << c.serial;
    // Three quarters of a day are 18 hours; the whole days in front are ignored.
    EXPECT_EQ(detail::timeFromSerial(45351.75), QTime(18, 0));
    // This is 86399.9999 seconds. Rounded to the nearest second it would be 24:00:00, which is no
    // time of day, so it has to stay at the day's last second.
    EXPECT_EQ(detail::timeFromSerial(0.999999999), QTime(23, 59, 59));

    struct Format {
        int id;
        const char *code;
        FormatKind kind;
    };
    // Built-in formats go by their number and have no code; from 164 on the code decides. An "m"
    // next to hours or seconds means minutes and otherwise months, so "mm:ss" is a time and "mmm
    // yy" a date. Letters in quotes, after a backslash or in a colour name don't count, nor does
    // the "E" of an exponent. With several sections the first decides, so a "dd" in the second
    // leaves the format plain.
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
                            Format{164, "#,##0\\d", FormatKind::Plain},
                            Format{164, "h:mm:ss AM/PM", FormatKind::Time},
                            Format{164, "[$-F400]h:mm:ss\\ AM/PM", FormatKind::Time},
                            Format{164, "h:mm a/p", FormatKind::Time},
                            Format{164, "dd.mm.yyyy h:mm AM/PM", FormatKind::DateTime},
                            Format{164, "[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy", FormatKind::Date}})
        EXPECT_EQ(detail::classifyFormat(c.id, QString::fromLatin1(c.code)), c.kind) << c.code;

    int row = 0, col = 0;
    // The letters count in base 26 with A as 1, so AB is 1 * 26 + 2 = 28.
    EXPECT_TRUE(parseCellReference(u"AB12", row, col));
    EXPECT_EQ(row, 12);
    EXPECT_EQ(col, 28);
    // A reference needs letters, and rows start at 1, so "12" and "A0" are refused. XFE is 24 *
    // 676 + 6 * 26 + 5 = 16385, one past the last column an .xlsx sheet can have.
    EXPECT_FALSE(parseCellReference(u"12", row, col));
    EXPECT_FALSE(parseCellReference(u"A0", row, col));
    EXPECT_FALSE(parseCellReference(u"XFE1", row, col));
    // The way back from the column number found above for AB12.
    EXPECT_EQ(columnName(28), QStringLiteral("AB"));
}
