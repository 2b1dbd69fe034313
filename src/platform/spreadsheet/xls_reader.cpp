// The .xls reader: FreeXL parses the compound file and its BIFF records and
// tells dates from numbers by their cell formats.
#include "platform/spreadsheet/spreadsheet_reader.h"

#include <QFile>
#include <freexl.h>

namespace spreadsheet::detail {

namespace {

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

} // namespace

ReadResult readXls(const QString &path)
{
    Handle xls;
    const QByteArray name = QFile::encodeName(path);
    int rc = freexl_open(name.constData(), &xls.h);
    if (rc == FREEXL_FILE_NOT_FOUND)
        return failure(ReadError::NotFound, path);
    if (rc != FREEXL_OK)
        return failure(ReadError::Damaged, path, freexlError(rc));

    unsigned int info = 0;
    if (freexl_get_info(xls.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK
        && info == FREEXL_BIFF_OBFUSCATED)
        return failure(ReadError::Encrypted, path);
    unsigned int sheets = 0;
    if (freexl_get_info(xls.h, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        return failure(ReadError::NoSheet, path);

    rc = freexl_select_active_worksheet(xls.h, 0);
    if (rc != FREEXL_OK)
        return failure(ReadError::Damaged, path, freexlError(rc));
    ReadResult result;
    const char *sheetName = nullptr;
    if (freexl_get_worksheet_name(xls.h, 0, &sheetName) == FREEXL_OK && sheetName)
        result.sheet.name = QString::fromUtf8(sheetName);

    unsigned int rows = 0;
    unsigned short columns = 0;
    rc = freexl_worksheet_dimensions(xls.h, &rows, &columns);
    if (rc != FREEXL_OK)
        return failure(ReadError::Damaged, path, freexlError(rc));
    if (rows > 1048576u)
        return failure(ReadError::Damaged, path);

    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short col = 0; col < columns; ++col) {
            FreeXL_CellValue v;
            rc = freexl_get_cell_value(xls.h, r, col, &v);
            if (rc != FREEXL_OK)
                return failure(ReadError::Damaged, path, freexlError(rc));
            Cell c = typedCell(v);
            if (c.isEmpty())
                continue;
            c.row = int(r) + 1;
            c.column = int(col) + 1;
            result.sheet.cells.push_back(std::move(c));
        }
    }
    finish(result.sheet);
    return result;
}

} // namespace spreadsheet::detail
