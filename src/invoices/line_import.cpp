// The spreadsheet line import; see line_import.h.
#include "invoices/line_import.h"

#include "core/globals.h"
#include "core/readers.h"
#include "core/sheet_amounts.h"
#include "platform/db/statement.h"

namespace invoices {

// Takes the rows one by one: a row that cannot be used is noted in left and the import goes on,
// while a failed stock lookup drops everything read so far. A sheet with just its header row gives
// an empty result, not a failure.
std::optional<ImportedLines> importLines(const spreadsheet::Sheet &sheet, const LineOptions &options,
                                        const std::function<void(int, int)> &progress)
{
    ImportedLines result;
    const int rows = sheet.rowCount;
    for (int r = 2; r <= rows; ++r) {
        // Empty, never NULL: the editor compares these texts.
        const auto text = [&](int c) {
            const spreadsheet::Cell &cell = sheet.cell(r, c);
            return cell.isEmpty() ? QStringLiteral("") : cell.toText().trimmed();
        };
        // The row as the sheet numbers it, for the messages: with a used range starting at row 3,
        // r = 2 is row 4.
        const int line = sheet.firstRow + r - 1;
        const QString name = text(2);
        if (name.isEmpty()) {
            // A wholly blank row is passed over without a word.
            if (sheet_amounts::rowHolds(sheet, line, sheet.firstColumn, sheet.firstColumn + 8))
                result.left.add(sheet_amounts::notTaken(QStringLiteral("stok adı boş")), line);
            continue;
        }
        QString code = text(1);
        bool ok = false;
        // An empty code skips the lookup and leaves ok false, which is why the failure test below
        // asks for a code too.
        const qint32 card = code.isEmpty() ? -1 : GetStokRefID(code, &ok);
        if (!ok && !code.isEmpty())
            return std::nullopt;
        // A code without a card is blanked, so the line never carries a code that points to no
        // stock.
        if (card < 0)
            code = QStringLiteral("");
        LineAmounts a;
        bool read = true;
        // A bad cell counts as 0 and the loop still reads the others; the read flag then rejects
        // the whole row.
        for (const auto &[column, target] : {std::pair{4, &a.quantity}, {5, &a.price}, {6, &a.discountRate},
                                              {7, &a.discount}, {8, &a.vatRate}, {9, &a.vat}}) {
            const std::optional<Money> m = sheet_amounts::amountOrZero(sheet.cell(r, column));
            read = read && m.has_value();
            *target = m.value_or(Money());
        }
        // The sheet has no column for the total or the net price, so this has to run before the
        // row is built.
        if (!read || !recalcLine(a, options)) {
            result.left.add(sheet_amounts::notTaken(sheet_amounts::amountReason()), line);
            continue;
        }
        // The texts are cut to fixed lengths here, after the lookup has used the full code.
        result.rows << db::Values{
            {QStringLiteral("GIZLI_NO"), -1},
            {QStringLiteral("OZELNO"), QStringLiteral("")},
            {QStringLiteral("STOKID"), card < 0 ? -1 : card},
            {QStringLiteral("STOK_KODU"), code.left(22)},
            {QStringLiteral("CINSI"), name.left(75)},
            {QStringLiteral("BIRIMI"), text(3).left(30)},
            {QStringLiteral("MIKTAR"), a.quantity.toDouble()},
            {QStringLiteral("FIYAT"), a.price.toDouble()},
            {QStringLiteral("TUTAR"), a.total.toDouble()},
            {QStringLiteral("DRM"), int(LineNew)},
            {QStringLiteral("ISK_OR"), a.discountRate.toDouble()},
            {QStringLiteral("ISK_TUT"), a.discount.toDouble()},
            {QStringLiteral("KDV_OR"), a.vatRate.toDouble()},
            {QStringLiteral("KDV_TUT"), a.vat.toDouble()},
            {QStringLiteral("KDVSIZ_FIYAT"), a.netPrice.toDouble()},
        };
        // Rows left out above do not get here, so the count can jump; 11 rows start with
        // progress(1, 10).
        if (progress)
            progress(r - 1, rows - 1);
    }
    return result;
}

// The name is appended directly, so AppDir has to end with its separator.
QString sampleSheetFile() { return AppDir + QStringLiteral("Örnek Fatura Stok.xls"); }

} // namespace invoices
