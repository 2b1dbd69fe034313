// The spreadsheet line import; see line_import.h.
#include "invoices/line_import.h"

#include "core/globals.h"
#include "core/readers.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/numbermask.h"

namespace invoices {

Money cellAmount(const spreadsheet::Cell &cell)
{
    switch (cell.type) {
    case spreadsheet::CellType::Number: return Money::fromDouble(cell.number);
    case spreadsheet::CellType::Text: {
        bool ok = false;
        const double value = parseAmount(cell.text.trimmed(), &ok);
        return ok ? Money::fromDouble(value) : Money();
    }
    default: return {};
    }
}

std::optional<int> importLines(const spreadsheet::Sheet &sheet, const LineOptions &options, const QString &table,
                               const std::function<void(int, int)> &progress)
{
    const QString step = QStringLiteral("ExceldenVeriAl");
    db::Transaction t(QSqlDatabase(), QStringLiteral("work"));
    if (!t.isActive())
        return std::nullopt;
    int added = 0;
    const int rows = sheet.rowCount;
    for (int r = 2; r <= rows; ++r) {
        // Empty, never NULL: the editor compares these texts.
        const auto text = [&](int c) {
            const spreadsheet::Cell &cell = sheet.cell(r, c);
            return cell.isEmpty() ? QStringLiteral("") : cell.toText().trimmed();
        };
        const QString name = text(2);
        if (name.isEmpty())
            continue;
        QString code = text(1);
        bool ok = false;
        const qint32 card = code.isEmpty() ? -1 : GetStokRefID(code, &ok);
        if (!ok && !code.isEmpty())
            return std::nullopt;
        if (card < 0)
            code = QStringLiteral("");
        LineAmounts a;
        a.quantity = cellAmount(sheet.cell(r, 4));
        a.price = cellAmount(sheet.cell(r, 5));
        a.discountRate = cellAmount(sheet.cell(r, 6));
        a.discount = cellAmount(sheet.cell(r, 7));
        a.vatRate = cellAmount(sheet.cell(r, 8));
        a.vat = cellAmount(sheet.cell(r, 9));
        recalcLine(a, options);
        const db::Values values{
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
        if (!db::insertRow(table, {}, values, step))
            return std::nullopt;
        ++added;
        if (progress)
            progress(r - 1, rows - 1);
    }
    if (!t.commit())
        return std::nullopt;
    return added;
}

QString sampleSheetFile() { return AppDir + QStringLiteral("Örnek Fatura Stok.xls"); }

} // namespace invoices
