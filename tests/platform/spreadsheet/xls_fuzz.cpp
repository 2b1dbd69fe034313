// The .xls reader's fuzzing entry and the check it shares with the
// mutation test. In the test program the entry is only linked, not called.
#include "xls_fuzz.h"

#include "platform/spreadsheet/spreadsheet_reader.h"

#include <cstdint>
#include <cstdlib>

bool xlsReadsSafely(const QByteArray &content)
{
    using namespace spreadsheet;
    const ReadResult r = detail::readXls(content, QStringLiteral("bozuk.xls"));
    if (r.ok() == !r.message.isEmpty())
        return false;
    for (const Cell &c : r.sheet.cells)
        if (c.row < 1 || c.column < 1 || c.isEmpty())
            return false;
    return r.ok() || r.sheet.cells.empty();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (!xlsReadsSafely(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size))))
        std::abort();
    return 0;
}
