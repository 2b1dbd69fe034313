// Bulk stock in and out; see bulk_movements.h.
#include "stock/bulk_movements.h"

#include "books/books.h"
#include "core/amount_words.h"
#include "core/balances.h"
#include "core/globals.h"
#include "core/readers.h"
#include "core/sheet_amounts.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"
#include "platform/report/report.h"
#include "platform/report/rowsource.h"
#include "platform/spreadsheet/spreadsheet_reader.h"
#include "stock/recipes.h"
#include "stock/stock_movements.h"

namespace stock {

namespace {

// Takes stock lines through a work table into stock movements. cardLine(), recipeBulkLines() and
// sheetBulkLines() build lines in the form appendBulkLines() takes, which computes their amounts
// and stores them in the table. saveBulk() reads the table back, checks it and books each line,
// with a second, reversed movement when the counterparty is another warehouse. bulkVoucher()
// prints the same table, so lines must be appended before either of the two can find them.
const QString kLines = QStringLiteral("work.HizliHarket");
const QString kStep = QStringLiteral("thzhareket");

// Amounts enter the work table as doubles; saveBulk() turns them back with Money::fromVariant().
QVariant amount(Money m) { return m.toDouble(); }

// One row of the work table held in memory, so that saveBulk() can close its query before it
// updates the same table. cardId stays 0 until the stock code has been looked up.
struct SavedLine {
    qint64 line = 0;
    QString code, name, unit, description, counterparty, documentNo, specialCode;
    Money quantity, price, total, discountRate, vatRate, discount, vat;
    qint64 cardId = 0;
};

} // namespace

// Fills what the card knows. The quantity and barcode keep their defaults, and the caller sets
// them. cardPrice() takes the flag for the opposite direction, hence the negated issues.
BulkLine cardLine(const TStokValue &card, bool issues, int currency)
{
    return {.code = card.STOK_KODU,
            .name = card.CINSI,
            .unit = card.BIRIMI,
            .price = cardPrice(card, !issues, currency),
            .discountRate = card.ISKONTO,
            .vatRate = card.KDV};
}

bool appendBulkLines(const QList<BulkLine> &lines)
{
    // One transaction spans the whole list. Each early return below skips the commit, so the lines
    // are stored as one unit.
    db::Transaction t;
    if (!t.isActive())
        return false;
    for (const BulkLine &l : lines) {
        const auto figures = lines::lineFigures(l.quantity, l.price, l.discountRate, l.vatRate, movementLineOptions());
        // No figures means that an amount grew too large. One such line stops the whole list,
        // after a message.
        if (!figures) {
            prompt::messageDlg(lines::tooLargeMessage(QStringLiteral("Miktar")), prompt::DlgType::Warning);
            return false;
        }
        const lines::LineAmounts &a = *figures;
        // The total, discount and VAT are stored with the line, and saveBulk() books them as
        // stored, without computing them again. DRM and KRITIK start at 0 and are set by its
        // checks.
        if (!db::insertRow(kLines, {},
                           {{QStringLiteral("BARKODNO"), l.barcode},
                            {QStringLiteral("STOK_KODU"), l.code},
                            {QStringLiteral("CINSI"), l.name},
                            {QStringLiteral("ACIKLAMA1"), QString()},
                            {QStringLiteral("ISLEMYAPILAN"), QString()},
                            {QStringLiteral("EVRAKNO"), QString()},
                            {QStringLiteral("MIKTAR"), amount(l.quantity)},
                            {QStringLiteral("BIRIMI"), l.unit},
                            {QStringLiteral("FIYAT"), amount(l.price)},
                            {QStringLiteral("TUTAR"), amount(a.total)},
                            {QStringLiteral("ISKONTO"), amount(l.discountRate)},
                            {QStringLiteral("KDV"), amount(l.vatRate)},
                            {QStringLiteral("ISK_TUT"), amount(a.discount)},
                            {QStringLiteral("KDV_TUT"), amount(a.vat)},
                            {QStringLiteral("OZELNO"), QString()},
                            {QStringLiteral("DRM"), 0},
                            {QStringLiteral("KRITIK"), 0}},
                           kStep))
            return false;
    }
    return t.commit();
}

// Returns nullopt after a failed read or a quantity that is too large, and an empty list for a
// recipe without lines, so callers must tell the two apart.
std::optional<QList<BulkLine>> recipeBulkLines(qint32 recipeId, Money multiplier, bool issues, int currency)
{
    QString sql = recipeLinesForCallers();
    // The shared query names its parameter, while the value is bound by position here. One value
    // is bound, so the text must hold :ID exactly once.
    sql.replace(QStringLiteral(":ID"), QStringLiteral("?"));
    db::Select rows(sql, {recipeId}, QStringLiteral("getStok2Recete"));
    if (!rows)
        return std::nullopt;
    QList<BulkLine> lines;
    while (rows.next()) {
        const TStokValue card = recipeItemCard([&](const QString &name) { return rows.value(name); });
        BulkLine line = cardLine(card, issues, currency);
        // The recipe's quantity is scaled by the multiplier: 2.5 times 4 gives 10. A product that
        // does not fit gives nullopt and drops the whole recipe, not just this line.
        const std::optional<Money> quantity =
            exact::multiply(Money::fromVariant(rows.value(QStringLiteral("miktar"))), multiplier);
        if (!quantity) {
            prompt::messageDlg(lines::tooLargeMessage(QStringLiteral("Miktar")), prompt::DlgType::Warning);
            return std::nullopt;
        }
        line.quantity = *quantity;
        // The flag that belongs to the direction decides, SF_ for issues and AF_ otherwise. When
        // it is set, the rate cardLine() took from the card is replaced by zero, so the line's
        // figures are later computed without VAT.
        if (issues ? card.SF_KDV_DAHIL : card.AF_KDV_DAHIL)
            line.vatRate = Money();
        lines << line;
    }
    return lines;
}

BulkSheet sheetBulkLines(const spreadsheet::Sheet &sheet)
{
    BulkSheet read;
    for (int r = 1; r <= sheet.rowCount; ++r) {
        const int line = sheet.firstRow + r - 1;
        const QString code = sheet.cell(r, 1).toText().trimmed();
        if (code.isEmpty()) {
            // A row without a code is noted only if one of its first five columns holds something;
            // a wholly empty row is passed over in silence.
            if (sheet_amounts::rowHolds(sheet, line, sheet.firstColumn, sheet.firstColumn + 4))
                read.left.add(sheet_amounts::notTaken(QStringLiteral("stok kodu boş")), line);
            continue;
        }
        const std::optional<Money> quantity = sheet_amounts::amountOrZero(sheet.cell(r, 3));
        const std::optional<Money> price = sheet_amounts::amountOrZero(sheet.cell(r, 5));
        // One amount that cannot be taken leaves out this row with a note, and the reading goes on
        // with the next.
        if (!quantity || !price) {
            read.left.add(sheet_amounts::notTaken(sheet_amounts::amountReason()), line);
            continue;
        }
        // The columns are code, name, quantity, unit and price. The rates and the barcode are not
        // in the sheet and keep their defaults.
        read.lines << BulkLine{.code = code,
                               .name = sheet.cell(r, 2).toText().trimmed(),
                               .unit = sheet.cell(r, 4).toText().trimmed(),
                               .quantity = *quantity,
                               .price = *price};
    }
    return read;
}

QChar codeCellChar(QChar c)
{
    // The two strings run in parallel and must stay equally long: "ş" at index 11 gives the "S" at
    // index 11. Both forms of the Turkish i end as a plain "I".
    static const QString from = QStringLiteral("ÇçÖöÜüĞğİıŞş");
    static const QString to = QStringLiteral("CCOOUUGGIISS");
    const qsizetype turkish = from.indexOf(c);
    if (turkish >= 0)
        return to.at(turkish);
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        return c.toUpper();
    // Backspace and newline are in the accepted set next to the printable signs, so they come back
    // unchanged.
    if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        || QStringLiteral("\b\n &+,-./@\\_").contains(c))
        return c;
    // A null QChar marks a character to leave out; codeCellText() tests for it.
    return QChar();
}

// Filters a whole text by the rule for single characters, so "çay 12*" becomes "CAY 12".
QString codeCellText(const QString &typed)
{
    QString kept;
    for (const QChar c : typed)
        if (const QChar k = codeCellChar(c); !k.isNull())
            kept += k;
    return kept;
}

// Has three results: 0 for an ordinary counterparty, the id of the target warehouse for a
// transfer, and nullopt when the save must not go on.
std::optional<qint64> transferTarget(const QString &counterparty, qint64 source)
{
    // A closing "#" marks the counterparty as a warehouse: "Merkez#" is looked up as "Merkez".
    if (!counterparty.endsWith(QLatin1Char('#')))
        return 0;
    const std::optional<QVariant> id =
        db::value(QStringLiteral("SELECT GRP_ID FROM depolar WHERE GRUPADI = ?"), {counterparty.chopped(1)},
                  QStringLiteral("GetFieldValueI"));
    // An empty optional is a failed read, while an invalid variant inside it means that no
    // warehouse has this name.
    if (!id)
        return std::nullopt;
    if (!id->isValid()) {
        prompt::messageDlg(QStringLiteral("\r\nHedef Depo kaydı bulunamadı."), prompt::DlgType::Warning);
        return std::nullopt;
    }
    // A transfer to its own source would only book the same quantity out and in again.
    if (id->toLongLong() == source) {
        prompt::messageDlg(QStringLiteral("\r\nKaynak ve Hedef Depo kaydı benzer olamaz."), prompt::DlgType::Warning);
        return std::nullopt;
    }
    return id->toLongLong();
}

BulkOutcome saveBulk(const BulkSave &save)
{
    // Settled before anything is written, so a wrong target leaves the work table untouched.
    const std::optional<qint64> target = transferTarget(save.counterparty, save.warehouse);
    if (!target)
        return BulkOutcome::Stopped;
    const std::optional<qint64> lineCount = db::count(QStringLiteral("SELECT COUNT(*) FROM ") + kLines, {}, kStep);
    if (!lineCount)
        return BulkOutcome::Failed;
    if (*lineCount == 0) {
        prompt::messageDlg(QStringLiteral("\r\nHareket kaydı yok."), prompt::DlgType::Warning);
        return BulkOutcome::Stopped;
    }

    // The common values replace each line's own where they are given.
    const QString counterparty = *target > 0 ? save.counterparty.chopped(1) : save.counterparty;
    // Builds one assignment with two placeholders, the first for the test and the second for the
    // value. An empty value leaves the column as it was.
    const auto common = [](const QString &column) {
        return QStringLiteral("%1 = CASE WHEN ? <> '' THEN ? ELSE %1 END").arg(column);
    };
    QVariantList bound;
    // The order must match the columns of the UPDATE: ACIKLAMA1, ISLEMYAPILAN, EVRAKNO, OZELNO.
    // Each value is added twice, for its two placeholders.
    for (const QString &v : {save.description, counterparty, save.documentNo, save.specialCode})
        bound << v.trimmed() << v.trimmed();
    // Also clears the marks of an earlier attempt. It runs before the transaction that books the
    // movements, so the common values stay in the work table when a later check stops the save.
    if (!db::execute(QStringLiteral("UPDATE %1 SET DRM = 0, KRITIK = 0, %2, %3, %4, %5")
                         .arg(kLines, common(QStringLiteral("ACIKLAMA1")), common(QStringLiteral("ISLEMYAPILAN")),
                              common(QStringLiteral("EVRAKNO")), common(QStringLiteral("OZELNO"))),
                     bound, kStep))
        return BulkOutcome::Failed;

    QList<SavedLine> lines;
    {
        // Read after the update, so the lines already carry the common values. The order is the
        // one bulkVoucher() prints in.
        db::Select rows(QStringLiteral("SELECT REFID, STOK_KODU, CINSI, BIRIMI, ACIKLAMA1, ISLEMYAPILAN, EVRAKNO, "
                                       "OZELNO, MIKTAR, FIYAT, TUTAR, ISKONTO, KDV, ISK_TUT, KDV_TUT FROM %1 "
                                       "ORDER BY REFID")
                            .arg(kLines),
                        {}, kStep);
        if (!rows)
            return BulkOutcome::Failed;
        const auto v = [&rows](const char *name) { return rows.value(QString::fromLatin1(name)); };
        const auto money = [&v](const char *name) { return Money::fromVariant(v(name)); };
        while (rows.next()) {
            SavedLine l;
            l.line = v("REFID").toLongLong();
            l.code = v("STOK_KODU").toString();
            l.name = v("CINSI").toString();
            l.unit = v("BIRIMI").toString();
            l.description = v("ACIKLAMA1").toString();
            l.counterparty = v("ISLEMYAPILAN").toString();
            l.documentNo = v("EVRAKNO").toString();
            l.specialCode = v("OZELNO").toString();
            l.quantity = money("MIKTAR");
            l.price = money("FIYAT");
            l.total = money("TUTAR");
            l.discountRate = money("ISKONTO");
            l.vatRate = money("KDV");
            l.discount = money("ISK_TUT");
            l.vat = money("KDV_TUT");
            lines << l;
        }
    }
    QString problems;
    // Gathers the problems of all lines into one message; a line with neither code nor quantity
    // adds two entries.
    for (const SavedLine &l : std::as_const(lines)) {
        if (l.code.trimmed().isEmpty())
            problems += QStringLiteral("-Stok No bir değer içermeli: ") + l.name + QStringLiteral("\r\n");
        if (l.quantity.isZero())
            problems += QStringLiteral("-Stok Miktarı bir değer içermeli: ") + l.name + QStringLiteral("\r\n");
    }
    if (!problems.isEmpty()) {
        prompt::messageBox(QStringLiteral("Dikkat !"), QStringLiteral("\r\n") + problems, prompt::Icon::Warning);
        return BulkOutcome::Stopped;
    }

    // Every line without a card is marked before the one message.
    bool missing = false;
    bool marked = false;
    // The loop changes the lines: the card id found here is the one booked below.
    for (SavedLine &l : lines) {
        // Keeps a failed read, which ends the save, apart from a code without a card, which is
        // only marked.
        bool read = true;
        l.cardId = GetStokRefID(l.code, &read);
        if (!read)
            return BulkOutcome::Failed;
        bool critical = false;
        if (l.cardId <= 0) {
            missing = true;
        } else if (save.issues && save.criticalCheck) {
            // Receives the card's critical level, while the return value is the stock on hand.
            double level = 0;
            const std::optional<double> onHand = GetStokMiktarKritik(qint32(l.cardId), level);
            if (!onHand)
                return BulkOutcome::Failed;
            const Money have = Money::fromDouble(*onHand);
            const Money critLevel = Money::fromDouble(level);
            // A line is critical if the stock is below the level now or would be after the issue.
            // With level 10 and 12 on hand, issuing 3 leaves 9 and is critical; issuing 2 leaves
            // exactly 10 and is not. A level of zero turns the check off.
            critical = !critLevel.isZero() && !l.quantity.isZero()
                       && (have < critLevel || have - l.quantity < critLevel);
            marked = marked || critical;
        }
        // DRM becomes 1 for a line without a card, whose STOK_ID is set to null, and KRITIK
        // becomes 1 for a critical line.
        if (!db::execute(QStringLiteral("UPDATE %1 SET STOK_ID = ?, DRM = ?, KRITIK = ? WHERE REFID = ?").arg(kLines),
                         {l.cardId > 0 ? QVariant(l.cardId) : QVariant(), int(l.cardId <= 0), int(critical), l.line},
                         kStep))
            return BulkOutcome::Failed;
    }
    // A missing card ends the save outright, while critical lines leave the decision to the user.
    if (missing) {
        prompt::messageBox(QStringLiteral("Dikkat!"), QStringLiteral("Aktif stok kartı bulunamadı!"),
                           prompt::Icon::Warning);
        return BulkOutcome::Stopped;
    }
    // The question is whether to stop, so Yes ends the save and any other answer goes on.
    if (marked
        && prompt::messageBox(QStringLiteral("Kritik Stok Seviyesi"),
                              QStringLiteral("\r\nKritik stok seviyesinde stok kayıt/kayıtları bulundu.\r\n\r\n"
                                             "işlemi durdurmak ister misiniz?"),
                              prompt::Icon::Warning, prompt::Yes | prompt::No, prompt::Yes)
               == prompt::Yes)
        return BulkOutcome::Stopped;

    QString sourceName;
    // Only a transfer needs the source's name: it becomes the counterparty of the reversed
    // movement. It is read before the transaction opens.
    if (*target > 0) {
        const std::optional<QVariant> name = db::value(QStringLiteral("SELECT GRUPADI FROM depolar WHERE GRP_ID = ?"),
                                                       {save.warehouse}, QStringLiteral("GetFieldValueS"));
        if (!name)
            return BulkOutcome::Failed;
        sourceName = name->toString();
    }

    // Holds the message until the block has ended the transaction, so that no message box waits
    // inside it.
    QString failure;
    {
        db::Transaction t;
        if (!t.isActive())
            return BulkOutcome::Failed;
        for (const SavedLine &l : std::as_const(lines)) {
            // Only one of in and out is set, chosen by save.issues. The other keeps its default,
            // and the swap for a transfer relies on that.
            books::StockMovement row;
            row.cardId = l.cardId;
            row.date = save.date;
            row.counterparty = l.counterparty;
            row.description = l.description;
            row.documentNo = l.documentNo;
            (save.issues ? row.out : row.in) = l.quantity;
            row.unit = l.unit;
            row.price = l.price;
            row.total = l.total;
            row.discountRate = l.discountRate;
            row.vatRate = l.vatRate;
            row.specialNo = l.specialCode;
            row.discount = l.discount;
            row.vat = l.vat;
            row.currency = save.currency;
            row.warehouse = save.warehouse;
            // A result of 0 or less is a failure. The break leaves the text in failure, which
            // keeps the commit from running.
            if (books::insertStockMovement(row) <= 0) {
                failure = QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi! > ") + l.name;
                break;
            }
            // The same row is booked again with warehouse, counterparty and direction changed and
            // all amounts kept. Issuing 5 from warehouse 1 to warehouse 2 gives 5 out at 1 and 5
            // in at 2; for a receipt the directions are the other way round.
            if (*target > 0) {
                row.warehouse = *target;
                row.counterparty = sourceName;
                std::swap(row.in, row.out);
                if (books::insertStockMovement(row) <= 0) {
                    failure = QStringLiteral("\r\nTers Kayıt işlemi gerçekleştirilemedi! > ") + l.name;
                    break;
                }
            }
        }
        // Reached with an empty text only if every line was booked, so the movements and their
        // reversals are committed together.
        if (failure.isEmpty() && !t.commit())
            failure = QStringLiteral("\r\nKayıt işlemi gerçekleştirilemedi!");
    }
    if (!failure.isEmpty()) {
        prompt::messageBox(QStringLiteral("Dikkat"), failure, prompt::Icon::Error);
        return BulkOutcome::Failed;
    }
    return BulkOutcome::Saved;
}

report::Document bulkVoucher(const report::PageSetup &page)
{
    // Summed while the rows are read, because the summary band takes the total as finished text
    // before the layout runs.
    Money sum;
    report::TableRowSource rows({QStringLiteral("CINSI"), QStringLiteral("MIKTAR"), QStringLiteral("BIRIMI"),
                                 QStringLiteral("TUTAR")});
    {
        db::Select lines(QStringLiteral("SELECT CINSI, MIKTAR, BIRIMI, TUTAR FROM %1 ORDER BY REFID").arg(kLines), {},
                         kStep);
        while (lines.next()) {
            const Money total = Money::fromVariant(lines.value(QStringLiteral("TUTAR")));
            sum += total;
            // The values must follow the order of the column names given to rows above.
            rows.addRow({lines.value(QStringLiteral("CINSI")), lines.value(QStringLiteral("MIKTAR")).toDouble(),
                         lines.value(QStringLiteral("BIRIMI")), total.toDouble()});
        }
    }
    report::Report r;
    r.title = QStringLiteral("Fiş");
    r.page = page;
    // An empty work table still gives a voucher with its title and summary.
    r.printIfEmpty = true;
    r.previewMaximized = true;
    r.previewZoom = report::PreviewZoom::PageWidth;
    report::Band &title = r.band(report::BandType::Title);
    title.height = 84;
    const QString company[] = {FirmaAdi, FirmaAdresi, FirmaAdresi2, FirmaTel1};
    // The company lines stand 18 units apart, at 0, 18, 36 and 54, which fits the band's height of
    // 84.
    for (int i = 0; i < 4; ++i)
        title.addLabel(company[i], 0, i * 18, 360, 17, QStringLiteral("Firma%1").arg(i + 1));
    auto &when = title.add<report::SystemText>(QStringLiteral("Tarih"));
    when.value = report::SystemValue::DateTime;
    when.setRect(400, 0, 160, 17);
    when.alignment = Qt::AlignRight;
    report::Band &detail = r.band(report::BandType::Detail);
    detail.height = 18;
    // The quantity's column holds the range's widest; the name gives it room.
    const double quantityLeft = 355 - report::kQuantityFieldUnits;
    // The name ends 5 units before the quantity. The quantity's right edge stays at 355 whatever
    // its width, 7 units before the unit at 362.
    detail.addData(QStringLiteral("CINSI"), 0, 0, quantityLeft - 5, 17, QStringLiteral("Cinsi"));
    auto &quantity = detail.addData(QStringLiteral("MIKTAR"), quantityLeft, 0, report::kQuantityFieldUnits, 17,
                                    QStringLiteral("Miktar"));
    quantity.alignment = Qt::AlignRight;
    quantity.mask = QStringLiteral("#,##0.###");
    detail.addData(QStringLiteral("BIRIMI"), 362, 0, 60, 17, QStringLiteral("Birimi"));
    auto &total = detail.addData(QStringLiteral("TUTAR"), 430, 0, 130, 17, QStringLiteral("Tutar"));
    total.alignment = Qt::AlignRight;
    total.mask = DefaultDisplayFormat;
    report::Band &summary = r.band(report::BandType::Summary);
    summary.height = 48;
    summary.addLine(report::Shape::Type::HorizontalLine, 0, 0, 560, 2);
    summary.addLabel(QStringLiteral("KDv Dahil Toplam :"), 280, 6, 140);
    // Uses the left edge, width and alignment of the TUTAR column, so the total stands under the
    // amounts and ends at 560 like the line above it.
    summary.addLabel(formatCurr(DefaultDisplayFormat, sum.raw()), 430, 6, 130, 17, QStringLiteral("Toplam"))
        .alignment = Qt::AlignRight;
    summary.addLabel(AmountToWords(0, 0, sum), 0, 26, 560, 17, QStringLiteral("Yazi"));
    return r.layout(rows);
}

} // namespace stock
