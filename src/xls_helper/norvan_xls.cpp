// norvan_xls: the helper program that reads the first worksheet of an .xls
// file through FreeXL and writes its typed cells to standard output for the
// program's spreadsheet reader. FreeXL reads past its buffers on damaged
// files, so it runs here, in a short-lived child process, where a crash
// ends only this process and the reader reports the file as damaged.
//
// Usage: norvan_xls <file>. Exit code 0 whenever an answer was written,
// the failures of a readable outcome (damaged, encrypted...) included.
#include "platform/spreadsheet/xls_stream.h"

#include <QFile>
#include <freexl.h>
#include <sys/resource.h>

using namespace spreadsheet;

namespace {

// A damaged size field can make FreeXL ask for any amount of memory; the
// largest real .xls (65,536 rows of 256 cells) needs far less than this.
constexpr rlim_t kMemoryLimit = rlim_t(2) << 30;

// FreeXL wants its handle closed even when opening failed.
struct Handle {
    const void *h = nullptr;
    ~Handle() { freexl_close(h); }
};

QString freexlError(int code)
{
    return QStringLiteral("FreeXL %1").arg(code);
}

Cell typedCell(const FreeXL_CellValue &v)
{
    Cell c;
    switch (v.type) {
    case FREEXL_CELL_INT:
        c.type = CellType::Number;
        c.number = v.value.int_value;
        break;
    case FREEXL_CELL_DOUBLE:
        c.type = CellType::Number;
        c.number = v.value.double_value;
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        c.text = QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
        c.type = c.text.isEmpty() ? CellType::Empty : CellType::Text;
        break;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME: {
        const QString s = QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
        c.date = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        if (v.type == FREEXL_CELL_DATETIME)
            c.time = QTime::fromString(s.mid(11, 8), QStringLiteral("HH:mm:ss"));
        c.type = c.date.isValid() ? CellType::Date : CellType::Empty;
        break;
    }
    case FREEXL_CELL_TIME:
        c.time = QTime::fromString(
            QString::fromUtf8(v.value.text_value ? v.value.text_value : "").left(8),
            QStringLiteral("HH:mm:ss"));
        c.type = c.time.isValid() ? CellType::Time : CellType::Empty;
        break;
    default:
        break;
    }
    return c;
}

// The outcome as an error and its detail; the cells go into sheet.
ReadError readXls(const char *path, QString &detail, Sheet &sheet)
{
    Handle xls;
    int rc = freexl_open(path, &xls.h);
    if (rc == FREEXL_FILE_NOT_FOUND)
        return ReadError::NotFound;
    if (rc != FREEXL_OK) {
        detail = freexlError(rc);
        return ReadError::Damaged;
    }

    unsigned int info = 0;
    if (freexl_get_info(xls.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK
        && info == FREEXL_BIFF_OBFUSCATED)
        return ReadError::Encrypted;
    unsigned int sheets = 0;
    if (freexl_get_info(xls.h, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        return ReadError::NoSheet;

    rc = freexl_select_active_worksheet(xls.h, 0);
    if (rc != FREEXL_OK) {
        detail = freexlError(rc);
        return ReadError::Damaged;
    }
    const char *sheetName = nullptr;
    if (freexl_get_worksheet_name(xls.h, 0, &sheetName) == FREEXL_OK && sheetName)
        sheet.name = QString::fromUtf8(sheetName);

    unsigned int rows = 0;
    unsigned short columns = 0;
    rc = freexl_worksheet_dimensions(xls.h, &rows, &columns);
    if (rc != FREEXL_OK) {
        detail = freexlError(rc);
        return ReadError::Damaged;
    }
    if (rows > 1048576u)
        return ReadError::Damaged;

    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short col = 0; col < columns; ++col) {
            FreeXL_CellValue v;
            rc = freexl_get_cell_value(xls.h, r, col, &v);
            if (rc != FREEXL_OK) {
                detail = freexlError(rc);
                return ReadError::Damaged;
            }
            Cell c = typedCell(v);
            if (c.isEmpty())
                continue;
            c.row = int(r) + 1;
            c.column = int(col) + 1;
            sheet.cells.push_back(std::move(c));
        }
    }
    return ReadError::None;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    // Crashes on damaged files are expected here: they leave no core file.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlimit memory{kMemoryLimit, kMemoryLimit};
    setrlimit(RLIMIT_AS, &memory);

    QString detail;
    Sheet sheet;
    const ReadError error = readXls(argv[1], detail, sheet);
    if (error != ReadError::None)
        sheet = Sheet();
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    QDataStream stream(&out);
    xls_stream::write(stream, error, detail, sheet);
    out.flush();
    return stream.status() == QDataStream::Ok ? 0 : 1;
}
