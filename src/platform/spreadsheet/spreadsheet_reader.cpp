// What the two readers share: telling the kind of file from its first
// bytes, the messages, serial dates and the number formats that show dates.
#include "platform/spreadsheet/spreadsheet_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace spreadsheet {

namespace {

// One shared blank cell that lives until the program ends, so lookups can return a reference even
// when the sheet holds nothing at that place. Its default type is Empty, which callers test with
// isEmpty().
const Cell &emptyCell()
{
    static const Cell empty;
    return empty;
}

} // namespace

QString Cell::toText() const
{
    switch (type) {
    case CellType::Empty:
        return {};
    case CellType::Text:
        return text;
    case CellType::Number: {
        // FloatingPointShortest writes the fewest digits that still read back as the same double,
        // so 0.1 shows one decimal instead of a tail of binary noise. The decimal sign follows the
        // default locale.
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(number, 'g', QLocale::FloatingPointShortest);
    }
    case CellType::Date: {
        QString s = date.toString(QStringLiteral("dd.MM.yyyy"));
        // The time is set only for formats that show both date and time. Midnight is a valid
        // QTime, so such a cell holding a whole day still prints " 00:00:00", while a pure date
        // cell leaves the time invalid and prints the date alone.
        if (time.isValid())
            s += time.toString(QStringLiteral(" hh:mm:ss"));
        return s;
    }
    case CellType::Time:
        return time.toString(QStringLiteral("hh:mm:ss"));
    }
    return {};
}

// A binary search, so it relies on finish() having sorted the cells by row then column with one
// cell per position. The reference points into cells and lasts only while that vector stays
// unchanged.
const Cell &Sheet::at(int sheetRow, int sheetColumn) const
{
    auto it = std::lower_bound(cells.begin(), cells.end(), std::pair{sheetRow, sheetColumn},
                               [](const Cell &c, const std::pair<int, int> &pos) {
                                   return std::pair{c.row, c.column} < pos;
                               });
    if (it != cells.end() && it->row == sheetRow && it->column == sheetColumn)
        return *it;
    return emptyCell();
}

const Cell &Sheet::cell(int row, int column) const
{
    if (row < 1 || column < 1 || row > rowCount || column > columnCount)
        return emptyCell();
    // Both counts start at 1, hence the minus one: in a range that begins at row 3, column 2,
    // cell(1, 1) is at(3, 2). An empty sheet has zero counts, so the check above has already
    // turned every position away.
    return at(firstRow + row - 1, firstColumn + column - 1);
}

// Reads ASCII letters, then ASCII digits, and nothing else, so "$B$3" is refused. row and column
// are written only on success; after false they keep what they held.
bool parseCellReference(QStringView ref, int &row, int &column)
{
    int i = 0;
    qint64 col = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        // Letters are digits of base 26 running from 1 to 26, with no zero: "AA" is 1 * 26 + 1 =
        // 27 and "XFD" is 16384, the last column allowed. Checking the limit at each letter also
        // keeps a long run of letters from overflowing.
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (col > 16384)
            return false;
        ++i;
    }
    // Either half missing is malformed: "3" has no letters and "B" has no digits.
    if (i == 0 || i == ref.size())
        return false;
    qint64 r = 0;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit() || ref[i].unicode() >= 128)
            return false;
        r = r * 10 + (ref[i].unicode() - '0');
        if (r > 1048576)
            return false;
    }
    if (r < 1)
        return false;
    row = int(r);
    column = int(col);
    return true;
}

// The reverse of the letter half of parseCellReference(). Taking one off before each division
// makes up for the missing zero digit: 28 gives rest 1, "B", then 27 / 26 = 1 gives "A", so "AB".
// Zero or a negative column gives an empty name.
QString columnName(int column)
{
    QString name;
    while (column > 0) {
        const int rest = (column - 1) % 26;
        name.prepend(QChar('A' + rest));
        column = (column - 1) / 26;
    }
    return name;
}

namespace detail {

QDate dateFromSerial(double serial, bool base1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465)  // past 9999-12-31
        return {};
    // The small addition lets a day number that arithmetic left a hair under a whole one, such as
    // 44999.9999999999, count as 45000 instead of the day before.
    const qint64 days = qint64(std::floor(serial + 1e-9));
    if (base1904)
        return QDate(1904, 1, 1).addDays(days);
    // The 1900 system counts a 29 February 1900 that never was; days before
    // it are one off from the plain count.
    if (days < 60)
        return QDate(1899, 12, 31).addDays(days);
    // Serial 59 is 28 February 1900 and 61 is 1 March. The nonexistent day 60 shares 28 February,
    // and from 61 on the base moves back one day to absorb it.
    if (days == 60)
        return QDate(1900, 2, 28);
    return QDate(1899, 12, 30).addDays(days);
}

// Uses only the part of the serial after the whole days: 1.25 gives 06:00:00. A negative or
// non-finite serial gives an invalid time, which setNumber() takes as a sign to keep the plain
// number.
QTime timeFromSerial(double serial)
{
    if (!std::isfinite(serial) || serial < 0)
        return {};
    const double fraction = serial - std::floor(serial);
    qint64 ms = qint64(std::llround(fraction * 86400000.0));
    if (ms >= 86400000)
        ms = 86400000 - 1000;
    // Spreadsheets keep times in binary fractions; a stored 10:30 comes
    // back a few microseconds off, so whole seconds are what was meant.
    if (ms % 1000 < 2 || ms % 1000 > 998)
        ms = (ms + 500) / 1000 * 1000;
    // Rounding to whole seconds can reach the full day again: 86399999 ms becomes 86400000, which
    // QTime does not accept as a time of day. The last second, 23:59:59, is used instead.
    if (ms >= 86400000)
        ms = 86400000 - 1000;
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

// A format code, when there is one, decides alone; the built-in number is looked at only when the
// code is empty. A number outside the listed ranges is Plain.
FormatKind classifyFormat(int builtinId, const QString &code)
{
    if (code.isEmpty()) {
        if ((builtinId >= 14 && builtinId <= 17) || (builtinId >= 27 && builtinId <= 31)
            || (builtinId >= 34 && builtinId <= 36) || (builtinId >= 50 && builtinId <= 58))
            return FormatKind::Date;
        if (builtinId == 22)
            return FormatKind::DateTime;
        if ((builtinId >= 18 && builtinId <= 21) || (builtinId >= 32 && builtinId <= 33)
            || (builtinId >= 45 && builtinId <= 47))
            return FormatKind::Time;
        return FormatKind::Plain;
    }
    // Only the first section counts; quoted text, escaped characters and
    // colour or condition brackets are not date parts, but elapsed-time
    // brackets such as [h] are.
    QString letters;  // the format's date and time letters, in order
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u';')
            break;
        if (c == u'"') {
            // A quote or bracket that is never closed ends the scan, and the letters gathered so
            // far decide the kind.
            const int end = code.indexOf(u'"', i + 1);
            if (end < 0)
                break;
            i = end;
            continue;
        }
        // Each of these takes the next character as its argument, so that one is skipped too: in
        // "0\d" the d is literal text and no day.
        if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
            continue;
        }
        if (c == u'[') {
            const int end = code.indexOf(u']', i + 1);
            if (end < 0)
                break;
            const QString inside = code.mid(i + 1, end - i - 1).toLower();
            // Any elapsed-time bracket is recorded as an hour, so "[mm]:ss" becomes "hss" and
            // reads as a time. "[Red]" contains other letters and adds nothing, although its d
            // would otherwise count as a day.
            if (!inside.isEmpty()
                && std::all_of(inside.begin(), inside.end(), [](QChar x) {
                       return x == u'h' || x == u'm' || x == u's';
                   }))
                letters += u'h';
            i = end;
            continue;
        }
        // The half-day marks are no month: "h:mm:ss AM/PM" is a time.
        if (code.mid(i, 5).compare(u"AM/PM", Qt::CaseInsensitive) == 0) {
            // The loop's own step skips the fifth character. Left in, the two m's would follow the
            // seconds of "h:mm:ss AM/PM", count as a month and turn the time into a date with
            // time.
            i += 4;
            continue;
        }
        if (code.mid(i, 3).compare(u"A/P", Qt::CaseInsensitive) == 0) {
            i += 2;
            continue;
        }
        const QChar l = c.toLower();
        // An exponent, as in "0.00E+00", marks a scientific number, so the format is Plain
        // whatever else it holds.
        if (l == u'e' && code.mid(i, 2).toLower() == u"e+")
            return FormatKind::Plain;
        if (l == u'd' || l == u'y' || l == u'h' || l == u's' || l == u'm')
            letters += l;
    }
    if (code.compare(u"General", Qt::CaseInsensitive) == 0)
        return FormatKind::Plain;
    bool hasDate = false, hasTime = false;
    for (int i = 0; i < letters.size(); ++i) {
        const QChar l = letters[i];
        if (l == u'd' || l == u'y') {
            hasDate = true;
        } else if (l == u'h' || l == u's') {
            hasTime = true;
        } else {
            // "m" is minutes right after hours or right before seconds.
            int b = i, e = i;
            while (e + 1 < letters.size() && letters[e + 1] == u'm')
                ++e;
            // The whole run of m's is judged by its neighbours. "dd.mm.yyyy" leaves "ddmmyyyy",
            // where the run stands between d and y and is a month; in "hhmm" it follows h and in
            // "mmss" it precedes s, so both are minutes. Separators were dropped earlier, so they
            // do not get in the way.
            const bool minutes = (b > 0 && letters[b - 1] == u'h')
                                 || (e + 1 < letters.size() && letters[e + 1] == u's');
            (minutes ? hasTime : hasDate) = true;
            i = e;
        }
    }
    if (hasDate && hasTime)
        return FormatKind::DateTime;
    if (hasDate)
        return FormatKind::Date;
    if (hasTime)
        return FormatKind::Time;
    return FormatKind::Plain;
}

// A value that its format cannot show, such as a negative number under a date format, falls
// through to the end and stays a Number, so it is not lost. Row and column are left to the caller.
void setNumber(Cell &c, double value, FormatKind kind, bool base1904)
{
    if (kind == FormatKind::Time) {
        c.time = timeFromSerial(value);
        if (c.time.isValid()) {
            c.type = CellType::Time;
            return;
        }
    } else if (kind != FormatKind::Plain) {
        c.date = dateFromSerial(value, base1904);
        if (c.date.isValid()) {
            c.type = CellType::Date;
            if (kind == FormatKind::DateTime)
                c.time = timeFromSerial(value);
            return;
        }
    }
    c.type = CellType::Number;
    c.number = value;
}

ReadResult failure(ReadError error, const QString &path, const QString &detail)
{
    ReadResult r;
    r.error = error;
    const QString file = QFileInfo(path).fileName();
    switch (error) {
    case ReadError::None:
        break;
    case ReadError::NotFound:
        r.message = QStringLiteral("\r\nDosya bulunamadı.\r\n\r\n") + path;
        break;
    case ReadError::Unreadable:
        r.message = QStringLiteral("\r\nDosya açılamadı.\r\n\r\n") + path;
        break;
    case ReadError::Damaged:
        r.message = QStringLiteral("\r\nDosya bozuk, okunamadı.\r\n\r\n") + file;
        break;
    case ReadError::Encrypted:
        r.message = QStringLiteral("\r\nDosya parola ile korunuyor, okunamadı.\r\n\r\n") + file
                    + QStringLiteral("\r\n\r\nParolayı kaldırıp dosyayı yeniden kaydediniz.");
        break;
    case ReadError::NoSheet:
        r.message = QStringLiteral("\r\nBELİRLENEN DOSYADA SAYFA BULUNAMADI.");
        break;
    case ReadError::NotSpreadsheet:
        r.message = QStringLiteral("\r\nDosya bir Excel çalışma kitabı değil (.xls ya da .xlsx).\r\n\r\n")
                    + file;
        break;
    case ReadError::TooLarge:
        // arg() binds to the last literal only, before the pieces are joined, so a "%1" inside the
        // file name is left as it is. The shift by 20 turns bytes into megabytes: 128 << 20 shows
        // as 128.
        r.message = QStringLiteral("\r\nDosya çok büyük, okunmadı.\r\n\r\n") + file
                    + QStringLiteral("\r\n\r\nÇalışma kitabının içi açıldığında %1 MB sınırını aşıyor.")
                          .arg(kMaxUnpackedBytes >> 20);
        break;
    case ReadError::TooManyCells:
        r.message = QStringLiteral("\r\nDosya çok büyük, okunmadı.\r\n\r\n") + file
                    + QStringLiteral("\r\n\r\nÇalışma sayfasında %1 hücreden fazla değer var.")
                          .arg(QLocale(QLocale::Turkish).toString(kMaxCells));
        break;
    case ReadError::TooMuchText:
        r.message = QStringLiteral("\r\nDosya çok büyük, okunmadı.\r\n\r\n") + file
                    + QStringLiteral("\r\n\r\nÇalışma kitabının metinleri %1 MB sınırını aşıyor.")
                          .arg(kMaxSharedTextBytes >> 20);
        break;
    case ReadError::OldFormat:
        r.message = QStringLiteral("\r\nDosya eski bir Excel biçiminde (%1), okunamıyor.\r\n\r\n").arg(detail)
                    + file
                    + QStringLiteral("\r\n\r\nDosyayı Excel'de açıp .xls ya da .xlsx olarak yeniden kaydediniz.");
        // Leaves early because detail already stands inside the sentence; the code after the
        // switch would append it a second time in brackets.
        return r;
    }
    if (!detail.isEmpty())
        r.message += QStringLiteral("\r\n(") + detail + QLatin1Char(')');
    return r;
}

// Brings the cells into the state at() and cell() depend on: no blanks, sorted, one cell per
// position. Blanks go first, so a blank written after a value does not displace it and does not
// widen the used range.
void finish(Sheet &sheet)
{
    auto &cells = sheet.cells;
    std::erase_if(cells, [](const Cell &c) { return c.isEmpty(); });
    // A NUL is no character of a text: kept, it would end the text in one
    // place and not in another.
    for (Cell &c : cells)
        c.text.remove(QChar(0));
    // The sort must be stable: cells at the same position keep the order they were written in,
    // which is how the next step knows the last one.
    std::stable_sort(cells.begin(), cells.end(), [](const Cell &a, const Cell &b) {
        return std::pair{a.row, a.column} < std::pair{b.row, b.column};
    });
    // A cell written twice keeps its last value, as a spreadsheet would.
    auto last = std::unique(cells.rbegin(), cells.rend(), [](const Cell &a, const Cell &b) {
        return a.row == b.row && a.column == b.column;
    });
    // Running unique backwards meets the last written cell first and packs the survivors at the
    // end of the vector. last.base() is the first survivor, so everything before it goes: A1=1,
    // A1=2, B1=3 leaves A1=2, B1=3.
    cells.erase(cells.begin(), last.base());
    if (cells.empty()) {
        sheet.firstRow = sheet.firstColumn = sheet.rowCount = sheet.columnCount = 0;
        return;
    }
    // Sorting by row makes the first and last cells give the row limits, but the columns can lie
    // anywhere, so every cell is checked.
    int minCol = cells.front().column, maxCol = minCol;
    for (const Cell &c : cells) {
        minCol = std::min(minCol, c.column);
        maxCol = std::max(maxCol, c.column);
    }
    sheet.firstRow = cells.front().row;
    sheet.rowCount = cells.back().row - sheet.firstRow + 1;
    sheet.firstColumn = minCol;
    sheet.columnCount = maxCol - minCol + 1;
}

} // namespace detail

ReadResult readFirstSheet(const QString &path)
{
    QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return detail::failure(ReadError::NotFound, path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return detail::failure(ReadError::Unreadable, path, file.errorString());
    const QByteArray head = file.read(8);
    // The first four bytes of a zip's local file header. This test has to come before the shorter
    // "PK" one below, which would report every .xlsx as damaged.
    if (head.startsWith("PK\x03\x04"))
        return detail::readXlsx(path);
    if (detail::isXls(head)) {
        // Checked before readAll(), so an oversized file is refused without being loaded into
        // memory.
        if (file.size() > kMaxUnpackedBytes)
            return detail::failure(ReadError::TooLarge, path);
        // Reading the signature moved the position past the first 8 bytes, and readXls() expects
        // the whole file.
        file.seek(0);
        const QByteArray content = file.readAll();
        if (content.size() != file.size())
            return detail::failure(ReadError::Unreadable, path, file.errorString());
        return detail::readXls(content, path);
    }
    // Starts like a zip but not with a file entry, as an archive with no files in it does, so
    // there is no workbook to read.
    if (head.startsWith("PK"))
        return detail::failure(ReadError::Damaged, path);
    return detail::failure(ReadError::NotSpreadsheet, path);
}

} // namespace spreadsheet
