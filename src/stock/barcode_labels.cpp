// The label export; see barcode_labels.h.
#include "stock/barcode_labels.h"

#include "core/currency_format.h"
#include "core/globals.h"
#include "platform/db/statement.h"
#include "platform/encoding.h"
#include "platform/inifile.h"
#include "platform/launcher.h"
#include "platform/numbermask.h"
#include "platform/prompt.h"
#include "stock/stock_reports.h"

#include <QFile>
#include <QSaveFile>
#include <QHash>

namespace barcode_labels {

namespace {

// Turns the listed stock cards into fixed-length label records, writes them to one file and starts
// the label program. exportLabels() runs the steps in order: the old file is removed,
// buildRecords() collects the records in memory, writeLabelFile() stores them, and the program
// starts only if all of that worked. The dialog's options are read from and written to one ini
// section.
const QString kSection = QStringLiteral("urun_barkod_basimi");
QString settingsFile() { return AppDir + QStringLiteral("Ayarlar.ini"); }

struct PriceColumn {
    const char *column;
    int currency;
};
// Indexed by Options::price. Entry 0 has no column, so the query selects the constant 0 in its
// place.
const PriceColumn kPrices[] = {{nullptr, 0},   {"AFIY1", 1}, {"SFIY1", 1}, {"AFIY2", 2},
                               {"SFIY2", 2},   {"AFIY3", 3}, {"SFIY3", 3}};

} // namespace

QDate firstDay() { return QDate(2003, 2, 14); }

Options readOptions()
{
    const IniFile ini(settingsFile());
    Options o;
    o.period = ini.readBool(kSection, QStringLiteral("CheckBox1"), false);
    o.zeroGetsOne = ini.readBool(kSection, QStringLiteral("CheckBox2"), false);
    o.oneEach = ini.readBool(kSection, QStringLiteral("CheckBox5"), false);
    // Held to 0..6 because the value indexes kPrices: a stored 9 becomes 6.
    o.price = qBound(0, ini.readInteger(kSection, QStringLiteral("ComboBox1"), 0), 6);
    o.byBarcode = ini.readInteger(kSection, QStringLiteral("ComboBox2"), 0) == 1;
    o.priceOnNewLine = ini.readInteger(kSection, QStringLiteral("ComboBox3"), 0) == 1;
    o.start = o.end = firstDay();
    return o;
}

bool writeOptions(const Options &o)
{
    IniFile ini(settingsFile());
    // The chain stops at the first failed write, and the keys after it are then not written.
    return ini.writeBool(kSection, QStringLiteral("CheckBox1"), o.period)
           && ini.writeBool(kSection, QStringLiteral("CheckBox2"), o.zeroGetsOne)
           && ini.writeBool(kSection, QStringLiteral("CheckBox5"), o.oneEach)
           && ini.writeInteger(kSection, QStringLiteral("ComboBox1"), o.price)
           && ini.writeInteger(kSection, QStringLiteral("ComboBox2"), o.byBarcode ? 1 : 0)
           && ini.writeInteger(kSection, QStringLiteral("ComboBox3"), o.priceOnNewLine ? 1 : 0);
}

QByteArray record(const QString &code, const QString &text)
{
    // The cut comes after the encoding, so the limits count bytes and each size fits its single
    // length byte.
    const QByteArray c = toCp1254(code).left(kCodeBytes);
    const QByteArray t = toCp1254(text).left(kTextBytes);
    // Byte 0 holds the code's length, 1 to 22 the code, 23 the text's length and 24 to 83 the
    // text. Each replace() swaps equal lengths, so the record stays at 84 bytes.
    QByteArray r(kRecordBytes, '\0');
    r[0] = char(c.size());
    r.replace(1, c.size(), c);
    r[1 + kCodeBytes] = char(t.size());
    r.replace(2 + kCodeBytes, t.size(), t);
    return r;
}

QString priceLabel(Money price, const QString &currency, bool onNewLine)
{
    const QString text = formatCurr(DefaultDisplayFormat, price.raw()) + QLatin1Char(' ') + currency;
    return onNewLine ? QStringLiteral("\r\n") + text : QStringLiteral(" [") + text + QLatin1Char(']');
}

QString priceText(const Options &o, Money price, int currency)
{
    if (o.price <= 0)
        return {};
    return priceLabel(price, GetParaTuruAdi(qint16(currency)), o.priceOnNewLine);
}

int copies(const Options &o, Money balance)
{
    if (o.oneEach)
        return 1;
    qint64 n = balance.wholePart();
    // This lifts negative balances too: -3 gives one label, as 0 does.
    if (o.zeroGetsOne && n < 1)
        n = 1;
    // The cap of a million is applied before the value is narrowed to int.
    return n > 0 ? int(qMin<qint64>(n, 1'000'000)) : 0;
}

bool buildRecords(const Options &o, const stock_browser::Listing &listing, QByteArray &out)
{
    QHash<qint32, Money> balances;
    // With oneEach the sums are not read, since copies() then ignores the balance.
    if (!o.oneEach) {
        stock_reports::Options period;
        period.period = o.period;
        period.start = o.start;
        period.end = o.end;
        if (!stock_reports::cardSums(listing, -1, -1, period,
                                     [&](qint32 refid, const stock_reports::Sums &s) { balances.insert(refid, s.balance()); }))
            return false;
    }
    // Bounded again because Options can also be filled without readOptions().
    const PriceColumn price = kPrices[qBound(0, o.price, 6)];
    // A column name cannot be bound as a parameter, so it is joined in from the fixed table
    // kPrices.
    db::Select cards(QStringLiteral("SELECT REFID, STOK_KODU, CINSI, ") +
                         QLatin1String(price.column ? price.column : "0") +
                         QStringLiteral(" AS PRICE FROM AnaStokgirisi ") + listing.where + QLatin1Char(' ') +
                         (listing.order.isEmpty() ? stock_browser::naturalOrder() : listing.order),
                     {}, QStringLiteral("KAYIT_SORGULA"));
    if (!cards)
        return false;
    while (cards.next()) {
        const qint32 refid = cards.value(QStringLiteral("REFID")).toInt();
        const int n = copies(o, balances.value(refid));
        if (n <= 0)
            continue;
        const QString text = cards.value(QStringLiteral("CINSI")).toString()
                             + priceText(o, Money::fromVariant(cards.value(QStringLiteral("PRICE"))), price.currency);
        QStringList codes;
        // A card without barcodes leaves the list empty here and gets no record, however many
        // copies it has.
        if (o.byBarcode) {
            db::Select bars(QStringLiteral("SELECT BARKODNO FROM anastokgirisi_bar WHERE REFID = ? ORDER BY BARKODNO"),
                            {refid}, QStringLiteral("sql_bars"));
            if (!bars)
                return false;
            while (bars.next())
                codes << bars.value(0).toString();
        } else {
            codes << cards.value(QStringLiteral("STOK_KODU")).toString();
        }
        // Whole sets are repeated: 2 copies of barcodes A and B give A, B, A, B.
        for (int i = 0; i < n; ++i)
            for (const QString &code : codes)
                out += record(code, text);
    }
    return true;
}

QString labelFile() { return AppDir + QStringLiteral("TStokEx.txt"); }

bool removeLabelFile()
{
    const QString path = labelFile();
    // QFile::remove() also returns false for a file that does not exist, which is no failure here.
    if (QFile::exists(path) && !QFile::remove(path)) {
        prompt::messageBox(QStringLiteral("Hata"), QStringLiteral("\r\nDosya silinemiyor: ") + path, prompt::Icon::Error);
        return false;
    }
    return true;
}

bool writeLabelFile(const QByteArray &records)
{
    const QString path = labelFile();
    QSaveFile file(path);
    // A short write counts as a failure. When commit() is not reached, QSaveFile discards its
    // temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(records) != records.size() || !file.commit()) {
        prompt::messageBox(QStringLiteral("Hata"),
                           QStringLiteral("\r\nDosya yazılamadı: ") + path + QStringLiteral("\r\n\r\n") + file.errorString(),
                           prompt::Icon::Error);
        return false;
    }
    return true;
}

bool startLabelProgram() { return launchProgram(AppDir, QStringLiteral("Dravin.exe"), {QStringLiteral("0")}); }

bool exportLabels(const Options &o, const stock_browser::Listing &listing)
{
    // Done before the records are built, so a failed export leaves no labels of an earlier run
    // behind.
    if (!removeLabelFile())
        return false;
    QByteArray records;
    if (!buildRecords(o, listing, records) || !writeLabelFile(records))
        return false;
    return startLabelProgram();
}

} // namespace barcode_labels
