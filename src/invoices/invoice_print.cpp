// The form and voucher printouts; see invoice_print.h.
#include "invoices/invoice_print.h"

#include "core/amount_words.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "core/line_arithmetic.h"
#include "core/sqlformat.h"
#include "invoices/invoice_header.h"
#include "invoices/invoice_layout.h"
#include "platform/db/statement.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "platform/report/format.h"
#include "platform/report/report.h"
#include "platform/report/settings.h"

#include <algorithm>
#include <limits>
#include <map>

namespace invoices {

namespace {

// Reads an invoice or a dispatch note from the database into a DocumentPrintout and lays it out,
// either on a form placed by an InvoiceLayout or on a narrow voucher slip. The two public readers
// pick the lines' statement and share readDocument, which turns header amounts into finished text
// and keeps the lines as rows of kLineColumns. buildForm binds those rows by column name and
// serves both the real form and the sample page. The rows carry a read position, so they are
// rewound before each layout. A reader gives no printout when one of its statements fails.
const QString kStep = QStringLiteral("FAT_RAP");

// A printed line's columns; the lines' statements name each but
// SATIR_TUTARI, the line's quantity × price before its discount and VAT.
const QString kAmountColumn = QStringLiteral("SATIR_TUTARI");
// samplePrintout fills its row by position, so a column added or moved here needs the same change
// there. readDocument builds its rows by walking this list and follows by itself.
const QStringList kLineColumns = {
    QStringLiteral("STOK_KODU"), QStringLiteral("OZELNO"),  QStringLiteral("CINSI"),     QStringLiteral("MIKTAR"),
    QStringLiteral("BIRIMI"),    QStringLiteral("MIKTAR2"), QStringLiteral("BIRIMI2"),   QStringLiteral("ISK_OR"),
    QStringLiteral("FIYAT"),     QStringLiteral("ISK_TUT"), kAmountColumn,               QStringLiteral("TUTAR"),
    QStringLiteral("KDV_OR"),    QStringLiteral("KDV_TUT"),
};

QString dateText(const QVariant &v)
{
    return report::displayText(v, {});
}

// A rate of 0 prints as 0: a VAT group without its rate reads "% Kdv Toplamı".
QString rateText(Money rate) { return report::formatNumber(QStringLiteral("0.###"), rate.toDouble()); }

// The codes match those in amountInWords: 2 is euro, 3 is dollar and anything else falls to lira.
// A new currency has to be added in both places, or figures and words would disagree.
QString maskOf(int currency)
{
    switch (currency) {
    case 2: return EURDispMask;
    case 3: return USDDispMask;
    default: return TLDispMask;
    }
}

// Header, account and lines of one document; the lines' statement names
// the columns of kLineColumns but SATIR_TUTARI and gives the lines in entry
// order.
std::optional<DocumentPrintout> readDocument(bool dispatchNote, qint32 chid, const QString &linesStatement,
                                             const QVariantList &lineBinds)
{
    const QString table = dispatchNote ? QStringLiteral("cari_irsaliye") : QStringLiteral("cari_hareketleri_araci");
    const QString no = dispatchNote ? QStringLiteral("h.IRSALIYE_NO") : QStringLiteral("h.FATURA_NO");
    const QString date = dispatchNote ? QStringLiteral("h.IRSALIYE_TARIHI") : QStringLiteral("h.FATURA_TARIHI");
    const QString time = dispatchNote ? QStringLiteral("h.IRSALIYE_SAATI") : QStringLiteral("h.FATURA_SAATI");
    // The document's own number, date and time get common aliases, so the code below reads both
    // tables alike. The left join keeps a document whose account row is missing; its title,
    // address and tax texts then come out empty.
    db::Select h(QStringLiteral("SELECT ") + no + QStringLiteral(" AS BELGE_NO, ") + date +
                     QStringLiteral(" AS BELGE_TARIHI, ") + time +
                     QStringLiteral(" AS BELGE_SAATI, h.IRSALIYE_NO, h.IRSALIYE_TARIHI, h.ACIKLAMA1, h.PTID, h.A_S,"
                                    " h.KAPALI_FATURI, h.KDV_DAHIL, h.ARA_TOPLAM, h.KDV_ORANI, h.KDV, h.GENEL_TOPLAM,"
                                    " h.AMBALAJ, h.NAKLIYE, h.SANDIK_PUL, h.ISKONTO, h.ISKONTO2, h.PESINODENEN, c.UNVANI, c.ADRES1, c.ADRES2,"
                                    " c.ILCE, c.IL, c.VERGI_DR, c.VERGI_NO FROM ") +
                     table + QStringLiteral(" h LEFT JOIN cari_ustblg c ON c.RCN = h.CID WHERE h.CHID = ?"),
                 {chid}, kStep);
    // A failed statement and an unknown chid both end here, and the caller cannot tell them apart.
    if (!h || !h.next())
        return std::nullopt;
    DocumentPrintout p;
    p.dispatchNote = dispatchNote;
    // These three helpers read the current row of h, so they can be used only until h.close()
    // below.
    const auto value = [&h](const char *column) { return h.value(QString::fromLatin1(column)); };
    const auto text = [&value](const char *column) { return value(column).toString().trimmed(); };
    const auto amount = [&value](const char *column) { return Money::fromVariant(value(column)); };
    p.number = text("BELGE_NO");
    p.date = dateText(value("BELGE_TARIHI"));
    p.time = text("BELGE_SAATI");
    // A dispatch note is its own dispatch document, so its number and date fill both pairs of
    // fields.
    p.dispatchNumber = dispatchNote ? p.number : text("IRSALIYE_NO");
    p.dispatchDate = dispatchNote ? p.date : dateText(value("IRSALIYE_TARIHI"));
    p.note = text("ACIKLAMA1");
    p.currency = value("PTID").toInt();
    p.kind = value("A_S").toInt();
    // Only the text E counts as yes; an empty or null flag means an open invoice, and likewise
    // prices without VAT below.
    p.closed = text("KAPALI_FATURI") == QLatin1String("E");
    const bool pricesWithVat = text("KDV_DAHIL") == QLatin1String("E");
    const Money araToplam = amount("ARA_TOPLAM"), headerRate = amount("KDV_ORANI"),
                headerVat = amount("KDV"), genelToplam = amount("GENEL_TOPLAM"), paid = amount("PESINODENEN");
    // This sum of header amounts is kept for one case: it prints as the discount when the lines
    // carry none.
    const Money costs =
        amount("AMBALAJ") + amount("NAKLIYE") + amount("SANDIK_PUL") + amount("ISKONTO") + amount("ISKONTO2");
    p.title = text("UNVANI");
    p.address1 = text("ADRES1");
    p.address2 = text("ADRES2");
    p.address3 = districtAndCity(text("ILCE"), text("IL"));
    p.taxOffice = text("VERGI_DR");
    p.taxNumber = text("VERGI_NO");
    h.close();

    p.mask = maskOf(p.currency);
    const auto shown = [&p](Money m) { return formatCurr(p.mask, m.raw()); };
    p.inWords = amountInWords(genelToplam, p.currency, dispatchNote);
    // ARA_TOPLAM fills two fields because the form has two places for it, indirimli_toplamxy and
    // aratoplamxy, each with its own hide flag and position.
    p.discountedTotal = shown(araToplam);
    p.subtotal = p.discountedTotal;
    p.grandTotal = shown(genelToplam);
    p.cashPaid = shown(paid);
    p.remainder = shown(genelToplam - paid);

    db::Select rows(linesStatement, lineBinds, kStep);
    if (!rows)
        return std::nullopt;
    // Each line prints quantity × price, its discount beside it, on the
    // basis of the amounts under them: without the VAT.
    p.lines.setColumns(kLineColumns);
    Money lineAmounts, lineDiscounts, lineVat;
    // The map keeps the rates in rising order, which becomes the order of the printed VAT groups.
    std::map<Money, Money> byRate;
    while (rows.next()) {
        const auto figure = [&rows](const char *column) {
            return Money::fromVariant(rows.value(QString::fromLatin1(column)));
        };
        const Money quantity = figure("MIKTAR"), discountRate = figure("ISK_OR"), discount = figure("ISK_TUT"),
                    vatRate = figure("KDV_OR"), vat = figure("KDV_TUT");
        Money price = figure("FIYAT");
        // Only the unit price needs converting here, since the line amount below is freed of VAT
        // by subtraction. When priceWithoutVat gives no value, the stored price prints unchanged.
        if (pricesWithVat) {
            if (const auto net = lines::priceWithoutVat(price, vatRate))
                price = *net;
        }
        // TUTAR holds the line after discount and with VAT, so both steps are undone. For 100 less
        // a discount of 10 plus 20% VAT, TUTAR is 108, and 108 - 18 + 10 gives back 100.
        const Money amount = figure("TUTAR") - vat + discount;
        // Either figure is enough to make a line discounted, so a rate whose amount came to zero
        // still prints, and the amount beside it.
        const bool discounted = !discount.isZero() || !discountRate.isZero();
        std::vector<QVariant> row;
        row.reserve(kLineColumns.size());
        // The cells are pushed in the order given to setColumns, which is what ties each value to
        // its column name. Columns without a rule of their own pass through as the database gave
        // them, nulls included.
        for (const QString &column : kLineColumns) {
            if (column == kAmountColumn)
                row.push_back(amount.toDouble());
            else if (column == QLatin1String("FIYAT"))
                row.push_back(price.toDouble());
            else if (!discounted && (column == QLatin1String("ISK_OR") || column == QLatin1String("ISK_TUT")))
                row.push_back(QVariant());  // a line without a discount prints none
            else
                row.push_back(rows.value(column));
        }
        p.lines.addRow(std::move(row));
        lineAmounts += amount;
        lineDiscounts += discount;
        lineVat += vat;
        // The first line of a rate creates its entry at zero. Lines with rate 0 form a group too,
        // so 0 and 20 on one document count as two rates.
        byRate[vatRate] += vat;
    }
    rows.close();

    // The lines add up to the total printed under them.
    p.total = shown(lineAmounts);
    // The lines' own sums come first, and the header's amounts stand in when the lines add up to
    // nothing above zero. The VAT below follows the same rule.
    p.discount = shown(lineDiscounts > Money() ? lineDiscounts : costs);
    p.vat = shown(lineVat > Money() ? lineVat : headerVat);
    // With one rate or none, a single rate text prints: the header's if it is set, else the one
    // found on the lines. Header 0 with all lines at 20 prints 20. With two or more rates vatRate
    // stays empty and vatLines gets one line per rate, which footerText and buildForm recognise by
    // its size.
    if (byRate.size() < 2) {
        p.vatRate = rateText(!headerRate.isZero() || byRate.empty() ? headerRate : byRate.begin()->first);
    } else {
        for (const auto &[rate, vat] : byRate)
            p.vatLines << QStringLiteral("% ") + rateText(rate) + QStringLiteral(" Kdv Toplamı : ") + shown(vat);
    }
    return p;
}

} // namespace

// The marks around the words differ by document: an invoice gets # on both sides, a dispatch note
// gets ## at the end only. Currency codes other than 2 and 3 are worded as lira.
QString amountInWords(Money amount, int currency, bool dispatchNote)
{
    const WordsCurrency words = currency == 2 ? WordsCurrency::Euro : currency == 3 ? WordsCurrency::Dollar
                                                                                    : WordsCurrency::TL;
    const QString inner = AmountToWords(0, words, amount);
    return dispatchNote ? QStringLiteral("Yalnız ") + inner + QStringLiteral("##")
                        : QStringLiteral("Yalnız #") + inner + QStringLiteral("#");
}

// No numbers give an empty text and not a bare caption. Numbers A1 and A2 give "İrsaliye Nolar :
// A1, A2".
QString dispatchNumbersText(const QStringList &numbers)
{
    return numbers.isEmpty() ? QString() : QStringLiteral("İrsaliye Nolar : ") + numbers.join(QStringLiteral(", "));
}

std::optional<DocumentPrintout> readInvoicePrintout(qint32 chid)
{
    // The kind decides the movements' module; read it first.
    const auto kind = db::value(QStringLiteral("SELECT A_S FROM cari_hareketleri_araci WHERE CHID = ?"), {chid}, kStep);
    // A failed query or a missing value stops here, because without the kind the right stock
    // movements cannot be chosen.
    if (!kind || !kind->isValid())
        return std::nullopt;
    // A negative kind selects IFAT, zero or above NFAT. The statement below needs the module as
    // well as the id, since MODUL_ID is matched only within one module.
    const QString module = kind->toInt() < 0 ? QStringLiteral("IFAT") : QStringLiteral("NFAT");
    // Each movement has an in and an out side, and GIREN decides which one supplies both
    // quantities: with GIREN 5, MIKTAR is 5 and MIKTAR2 is GIREN2; with GIREN 0 they are CIKAN and
    // CIKAN2. The inner join returns only movements that have their stock card. The aliases are
    // the names readDocument asks for.
    auto p = readDocument(
        false, chid,
        QStringLiteral("SELECT a.STOK_KODU, m.OZELNO, a.CINSI,"
                       " CASE WHEN m.GIREN <> 0 THEN m.GIREN ELSE m.CIKAN END AS MIKTAR, m.BIRIMI,"
                       " CASE WHEN m.GIREN <> 0 THEN m.GIREN2 ELSE m.CIKAN2 END AS MIKTAR2, m.BIRIMI2,"
                       " m.ISKONTO AS ISK_OR, m.FIYAT, m.ISK_TUT, m.TUTAR, m.KDV AS KDV_OR, m.KDV_TUT"
                       " FROM stokhareketi m INNER JOIN anastokgirisi a ON a.REFID = m.STOK_REFID"
                       " WHERE m.MODUL = ? AND m.MODUL_ID = ? ORDER BY m.REFID"),
        {module, chid});
    if (!p)
        return std::nullopt;
    QStringList numbers;
    db::Select notes(QStringLiteral("SELECT IRSALIYE_NO FROM irs2fat WHERE FAT_ID = ? ORDER BY IRSALIYE_NO"), {chid},
                     QStringLiteral("SQL_IRS2"));
    // A failure here discards the printout already read, so the form is not printed with its
    // dispatch numbers silently left off. An invoice without linked notes is no failure and gets
    // an empty text.
    if (!notes)
        return std::nullopt;
    while (notes.next())
        numbers << notes.value(0).toString().trimmed();
    p->dispatchNumbers = dispatchNumbersText(numbers);
    return p;
}

std::optional<DocumentPrintout> readDispatchNotePrintout(qint32 chid)
{
    // These lines have no second quantity, yet readDocument reads the columns by name, so both are
    // supplied as NULL. dispatchNumbers is not filled on this path.
    return readDocument(true, chid,
                        QStringLiteral("SELECT STOK_KODU, OZELNO, CINSI, MIKTAR, BIRIMI, NULL AS MIKTAR2,"
                                       " NULL AS BIRIMI2, ISK_OR, FIYAT, ISK_TUT, TUTAR, KDV_OR, KDV_TUT"
                                       " FROM cari_irsaliye_detay"
                                       " WHERE IRS_ID = ? ORDER BY REFID"),
                        {chid});
}

namespace {

// A header item: its name, hide flag and position keys.
struct Item {
    const char *name, *flag, *x, *y;
};

// In the order of headerText's texts.
const Item kHeader[] = {
    {"UNVANIX", "Label1", "UNVANI_SS", "UNVANI_UA"},
    {"ADRES1X", "Label2", "ADRES1_SS", "ADRES1_UA"},
    {"ADRES2X", "Label3", "ADRES2_SS", "ADRES2_UA"},
    {"ADRES3X", "Label4", "ADRES3_SS", "ADRES3_UA"},
    {"FATURA_NOX", "Label40", "FATURA_NO_SS", "FATURA_NO_UA"},
    {"FATURA_TARIHIX", "Label5", "FATURA_TARIHI_SS", "FATURA_TARIHI_UA"},
    {"FATURA_SAATIX", "Label6", "FATURA_SAATI_SS", "FATURA_SAATI_UA"},
    {"MUSTERI_VDX", "Label7", "MUSTERI_VD_SS", "MUSTERI_VD_UA"},
    {"MUSTERI_V_NOX", "Label8", "MUSTERI_V_NO_SS", "MUSTERI_V_NO_UA"},
    {"IRSALIYE_NOX", "Label23", "IRS_NO_SS", "IRS_NO_UA"},
    {"IRSALIYE_TARIHIX", "Label24", "IRS_TAR_SS", "IRS_TAR_UA"},
};

// There is no key for the vertical place: the cells share the layout's SATIR_UST_BOSLUK, except
// the second quantity and its unit, which buildForm puts at 4.
struct LineItem {
    // field has to be one of kLineColumns, as it is the link between a cell and the row value it
    // prints.
    const char *name, *flag, *x, *field;
    int kind;  // 0 text, 1 quantity mask, 2 currency mask (right-aligned)
};
// The names are more than labels: kPriceItems, invoiceReportOnly and buildForm pick out cells by
// them, so a renamed item must be renamed there too.
const LineItem kLine[] = {
    {"pURUN_KODUX", "Label17", "URUN_KODU", "STOK_KODU", 0},
    {"pOZELKOD", "cOzelKod", "OzelKod", "OZELNO", 0},
    {"pURUN_ADIX", "Label36", "URUN_ADI", "CINSI", 0},
    {"pMIKTARX", "Label34", "MIKTAR", "MIKTAR", 1},
    {"pBIRIMX", "Label35", "BIRIM", "BIRIMI", 0},
    {"pMIKTARX2", "Label34x", "MIKTAR2", "MIKTAR2", 1},
    {"pBIRIMX2", "Label35x", "BIRIM2", "BIRIMI2", 0},
    {"pISKONTO_ORX", "Label21", "ISKONTO_OR", "ISK_OR", 1},
    {"pFIYATX", "Label37", "FIYAT", "FIYAT", 2},
    {"pISKONTOX", "Label22", "ISKONTO", "ISK_TUT", 2},
    {"pTUTARX", "Label38", "TUTAR", "SATIR_TUTARI", 2},
};
// What a dispatch-note form leaves out of the lines.
const char *const kPriceItems[] = {"pISKONTO_ORX", "pFIYATX", "pISKONTOX", "pTUTARX"};

// Footer items: values, then captions.
struct FooterItem {
    const char *name, *flag, *x, *y;
    // On a form of several pages a member prints on the last page only, and on a dispatch form not
    // at all.
    bool total;     // a member of the totals family
    // The value 165 also makes buildForm align the item to the right, so changing an amount's
    // width here changes its alignment as well.
    double width;   // 0: sized to the text
};
// footerText finds each text by the item's name, and a name it does not know prints empty.
// ACIKLAMA1X is the one item outside the totals, so the note appears on each page and on dispatch
// forms too.
const FooterItem kFooter[] = {
    {"ARA_TOPLAMX", "Label9", "ARA_TOPLAM_SS", "ARA_TOPLAM_UA", true, 165},
    {"indirim1xy", "Label19", "indirim1xy_ss", "indirim1xy_ua", true, 165},
    {"indirimli_toplamxy", "Label20", "indirimli_toplamxy_ss", "indirimli_toplamxy_ua", true, 165},
    {"aratoplamxy", "chkAraToplam", "chkAraToplam_ss", "chkAraToplam_ua", true, 165},
    {"KDV_ORANIX", "Label10", "KDV_ORANI_SS", "KDV_ORANI_UA", true, 0},
    {"KDV_TUTARIX", "Label11", "KDV_TUTARI_SS", "KDV_TUTARI_UA", true, 165},
    {"TOPLAMX", "Label12", "TOPLAM_SS", "TOPLAM_UA", true, 165},
    {"YALNIZ_TLX", "Label13", "YALNIZ_TL_SS", "YALNIZ_TL_UA", true, 393},
    {"ACIKLAMA1X", "Label41", "ACIKLAMA1_SS", "ACIKLAMA1_UA", false, 0},
    {"toplam_tutarx", "Label1x", "toplam_turar_ss", "toplam_turar_ua", true, 0},
    {"indirim1x", "Label2x", "indirim1_ss", "indirim1_ua", true, 0},
    {"indirimli_toplamx", "Label3x", "indirimli_toplam_ss", "indirimli_toplam_ua", true, 0},
    {"kdvtutarix", "Label4x", "kdvtutari_ss", "kdvtutari_ua", true, 0},
    {"tutarix", "Label5x", "tutari_ss", "tutari_ua", true, 0},
    {"aratoplamx", "chklblAraToplam", "lblAraToplam_ss", "lblAraToplam_ua", true, 0},
};

// Only the invoice's own report has these.
bool invoiceReportOnly(const QString &name)
{
    // The list mixes line cells, footer items and a memo, because buildForm asks the same question
    // for both tables. For a dispatch note these elements are not created at all, unlike hidden
    // ones, which exist but are disabled.
    static const QStringList names{QStringLiteral("pMIKTARX2"), QStringLiteral("pBIRIMX2"),
                                   QStringLiteral("aratoplamxy"), QStringLiteral("aratoplamx"),
                                   QStringLiteral("COKLU_IRSX")};
    return names.contains(name);
}

constexpr double kPriceWidth = 64;  // the right-aligned line amounts end there

// The currency's mask with room for four decimals: a unit price prints the
// decimals it has, so that on paper quantity × price gives the line's
// amount (a price without the VAT of one with it seldom ends at cents).
QString priceMask(const QString &mask)
{
    // The mask is copied character by character and each section is filled up to four decimals:
    // "#,##0.00" becomes "#,##0.00##", and "0.00;-0.00" becomes "0.00##;-0.00##". A section
    // without a point stays as it is.
    QString out;
    // Holds the quote mark that is open, or null outside quotes. Quoted text is copied untouched,
    // so a point or semicolon in it does not count.
    QChar quote;
    int decimals = -1;  // placeholders after the section's point; -1 before it, or done
    // Adds what is missing up to four and then switches itself off, so a later call adds nothing
    // until the next section's point. Decimals beyond four are left alone.
    const auto pad = [&] {
        for (; decimals >= 0 && decimals < 4; ++decimals)
            out += QLatin1Char('#');
        decimals = -1;
    };
    bool pointSeen = false;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            pad();
            quote = c;
        } else if (c == QLatin1Char(';')) {
            // The section's decimals are filled before the semicolon is copied, and the next
            // section may then have a point of its own.
            pad();
            pointSeen = false;
        } else if (c == QLatin1Char('.') && !pointSeen) {
            pointSeen = true;
            decimals = 0;
        } else if (decimals >= 0 && (c == QLatin1Char('0') || c == QLatin1Char('#'))) {
            ++decimals;
        } else if (decimals >= 0 && c != QLatin1Char(',')) {
            // Any other character, such as the space before a currency sign, ends the decimals; a
            // comma does not.
            pad();
        }
        // c is appended after any padding, which puts the new placeholders directly behind the old
        // ones: "0.00 x" gives "0.00## x".
        out += c;
    }
    // A mask that ends in its decimals meets no closing character in the loop, so it is filled
    // here.
    pad();
    return out;
}

// A line's quantity and rate print in their column on the paper: from
// their place to the next item shown on the line, so that a wide figure
// shrinks (and is cut only below the smallest type) instead of running
// over its neighbour. Placed by the company's layout, the column may hold
// less than the range's widest.
void boundLineFigures(report::Band &line)
{
    // Only enabled texts are gathered, so a hidden neighbour does not narrow a figure.
    std::vector<report::TextElement *> shown;
    for (const auto &e : line.elements())
        if (auto *t = dynamic_cast<report::TextElement *>(e.get()); t && t->enabled)
            shown.push_back(t);
    for (report::TextElement *figure : shown) {
        // This picks the quantity and rate cells: plain texts have no mask, and the currency cells
        // already have a fixed width.
        if (!figure->autoSize || figure->mask.isEmpty())
            continue;
        double next = std::numeric_limits<double>::max();
        // A neighbour counts only if it starts further right and shares some height with the
        // figure, so an item placed wholly above or below does not limit it.
        for (const report::TextElement *t : shown)
            if (t->left > figure->left && t->top < figure->top + figure->height && figure->top < t->top + t->height)
                next = std::min(next, t->left);
        // A figure with nothing to its right, or with no more than the gap of 2 before its
        // neighbour, keeps sizing itself to its text.
        if (next == std::numeric_limits<double>::max() || next - figure->left <= 2)
            continue;
        figure->autoSize = false;
        // A figure at 300 with the next item at 360 gets a width of 58, leaving 2 between them.
        figure->width = next - figure->left - 2;
    }
}

QString footerText(const DocumentPrintout &p, const InvoiceLayout &l, const QString &name)
{
    // The captions map an item to the layout's text key, which is often but not always the name
    // without its x. The table is static because it does not depend on the document, unlike the
    // values below.
    static const QHash<QString, QString> captions{
        {QStringLiteral("toplam_tutarx"), QStringLiteral("toplam_turar")},
        {QStringLiteral("indirim1x"), QStringLiteral("indirim1")},
        {QStringLiteral("indirimli_toplamx"), QStringLiteral("indirimli_toplam")},
        {QStringLiteral("kdvtutarix"), QStringLiteral("kdvtutari")},
        {QStringLiteral("tutarix"), QStringLiteral("tutari")},
        {QStringLiteral("aratoplamx"), QStringLiteral("lblAraToplam")}};
    if (captions.contains(name)) {
        QString caption = l.text(captions.value(name));
        // With several rates the single rate beside this caption is left empty, so its percent
        // sign would stand alone.
        if (name == QLatin1String("kdvtutarix") && p.vatLines.size() >= 2)
            caption.remove(QLatin1Char('%'));
        return caption;
    }
    const QHash<QString, QString> values{
        {QStringLiteral("ARA_TOPLAMX"), p.total},          {QStringLiteral("indirim1xy"), p.discount},
        {QStringLiteral("indirimli_toplamxy"), p.discountedTotal}, {QStringLiteral("aratoplamxy"), p.subtotal},
        {QStringLiteral("KDV_ORANIX"), p.vatLines.size() >= 2 ? QString() : p.vatRate},
        {QStringLiteral("KDV_TUTARIX"), p.vat},             {QStringLiteral("TOPLAMX"), p.grandTotal},
        {QStringLiteral("YALNIZ_TLX"), p.inWords},          {QStringLiteral("ACIKLAMA1X"), p.note}};
    return values.value(name);
}

QString headerText(const DocumentPrintout &p, int index)
{
    // The order is that of kHeader, and index must lie within these 11 entries. An item added to
    // one list needs its counterpart at the same place in the other.
    const QString texts[] = {p.title,   p.address1, p.address2,  p.address3,  p.number,         p.date,
                             p.time,    p.taxOffice, p.taxNumber, p.dispatchNumber, p.dispatchDate};
    return texts[index];
}

// Fills the header, line and footer bands from the tables, then lays them out. dispatchForm is
// about the paper and p.dispatchNote about the document read: an invoice on a dispatch form loses
// its prices and totals but keeps its second quantity. p is not const because its rows are rewound
// and read.
report::Document buildForm(const InvoiceLayout &l, DocumentPrintout &p, bool dispatchForm, bool sample,
                           const QImage &background)
{
    const auto v = [&l](const char *key) { return double(l.value(QLatin1String(key))); };
    // The sample page greys a hidden item instead of leaving it out.
    std::vector<report::TextElement *> greyed;
    // On the sample page the answer is yes for every element, and the hidden ones are noted for
    // greying. Otherwise the layout's flag decides, and an element without a flag shows.
    const auto shows = [&](const char *flag, report::TextElement *e) {
        const bool hidden = flag && l.hidden(QLatin1String(flag));
        if (sample && hidden)
            greyed.push_back(e);
        return sample || !hidden;
    };

    report::Report r;
    r.title = QStringLiteral("Fatura");
    // The page has to be set before the header band is filled, since the scan is placed by its
    // margins.
    l.applyPage(r.page);
    // A size below one point would be no text at all, and Qt refuses it.
    r.font.setPointSize(qMax(1, l.value(QStringLiteral("FONT_SIZE"))));
    r.printIfEmpty = true;

    report::Band &head = r.band(report::BandType::PageHeader);
    head.name = QStringLiteral("UST_BILGI");
    head.height = qMax(0.0, v("SAYFAUSTBILGIYUKSEKLIK"));
    // A height of zero or less in the layout switches the whole band off; the line and footer
    // bands work the same way.
    head.enabled = head.height > 0;
    for (int i = 0; i < int(std::size(kHeader)); ++i) {
        const Item &it = kHeader[i];
        auto &label = head.addLabel(headerText(p, i), v(it.x), v(it.y), 0, 17, QLatin1String(it.name));
        label.autoSize = true;
        label.enabled = shows(it.flag, &label);
    }
    if (sample && !background.isNull()) {
        // The scan of a blank form lies under the page, from its corner.
        auto &scan = head.add<report::Picture>(QStringLiteral("Zemin"));
        scan.image = background;
        // Positions count from inside the margins, so the negative margins bring the scan back to
        // the corner of the paper. One pixel of the image is taken as one report unit.
        scan.setRect(-report::mmToUnits(r.page.marginsMm.left()), -report::mmToUnits(r.page.marginsMm.top()),
                     background.width(), background.height());
    }

    report::Band &line = r.band(report::BandType::Detail);
    line.name = QStringLiteral("URUNLER");
    line.height = qMax(0.0, v("SATIR_YUKSEKLIK"));
    line.enabled = line.height > 0;
    for (const LineItem &it : kLine) {
        const QString name = QLatin1String(it.name);
        if (p.dispatchNote && invoiceReportOnly(name))
            continue;
        const bool second = name == QLatin1String("pMIKTARX2") || name == QLatin1String("pBIRIMX2");
        // Currency cells get a fixed width because they align to its right edge; the others start
        // at their place and grow with their text.
        auto &cell = line.addData(QLatin1String(it.field), v(it.x), second ? 4 : v("SATIR_UST_BOSLUK"),
                                  it.kind == 2 ? kPriceWidth : 0, 17, name);
        cell.autoSize = it.kind != 2;
        if (it.kind == 1)
            cell.mask = QStringLiteral("#,###0.###");
        if (it.kind == 2) {
            // Only the unit price gets the extra decimals; discount and line amount keep the
            // currency's own.
            cell.mask = name == QLatin1String("pFIYATX") ? priceMask(p.mask) : p.mask;
            cell.alignment = Qt::AlignRight;
        }
        cell.enabled = shows(it.flag, &cell);
    }

    report::Band &foot = r.band(report::BandType::PageFooter);
    foot.name = QStringLiteral("ALT_BILGI");
    foot.height = qMax(0.0, v("SAYFASONU_YUKSEKLIK"));
    foot.enabled = foot.height > 0;
    // The labels are remembered here because what becomes of them depends on the form and on the
    // page count, which is known only after a layout.
    std::vector<report::Element *> totals;
    for (const FooterItem &it : kFooter) {
        const QString name = QLatin1String(it.name);
        if (p.dispatchNote && invoiceReportOnly(name))
            continue;
        // The amount in words may wrap, so it gets 36 in height where the other items have 17.
        auto &label = foot.addLabel(footerText(p, l, name), v(it.x), v(it.y), it.width,
                                    name == QLatin1String("YALNIZ_TLX") ? 36 : 17, name);
        label.autoSize = it.width == 0;
        if (it.width == 165)
            label.alignment = Qt::AlignRight;
        label.wordWrap = name == QLatin1String("YALNIZ_TLX");
        label.enabled = shows(it.flag, &label);
        if (it.total)
            totals.push_back(&label);
    }
    if (!p.dispatchNote) {
        auto &notes = foot.add<report::Memo>(QStringLiteral("COKLU_IRSX"));
        notes.lines = QStringList{p.dispatchNumbers};
        notes.setRect(v("COKLU_IRS_SS"), v("COKLU_IRS_UA"), v("COKLU_IRS_G"), v("COKLU_IRS_Y"));
        notes.enabled = shows("COKLU_IRS", &notes);
    }
    auto &rates = foot.add<report::Memo>(QStringLiteral("coklu_kdvx"));
    rates.lines = p.vatLines;
    rates.setRect(v("coklu_kdv_ss"), v("coklu_kdv_ua"), 179, 66);
    // The VAT groups have no hide flag of their own: they show when there are at least two, and on
    // the sample page regardless.
    rates.enabled = sample || p.vatLines.size() >= 2;
    // Greying waits until all the bands are filled, because shows adds elements from each of them.
    for (report::TextElement *e : greyed)
        e->colour = Qt::gray;
    // The sample page ends here, so its cells are not narrowed and its totals are not tied to the
    // last page.
    if (sample) {
        p.lines.rewind();
        return r.layout(p.lines);
    }

    // Only the members the layout shows come back on the last page.
    std::vector<report::Element *> marked;
    for (report::Element *e : totals)
        if (e->enabled)
            marked.push_back(e);
    // The price cells and totals are switched off whatever the layout says of them.
    if (dispatchForm) {
        for (report::Element *e : totals)
            e->enabled = false;
        for (const char *name : kPriceItems)
            if (report::Element *e = r.element(QLatin1String(name)))
                e->enabled = false;
    }
    // This has to follow the switching off above: boundLineFigures looks at enabled cells only, so
    // on a dispatch form a quantity may use the space of the missing prices.
    boundLineFigures(line);

    p.lines.rewind();
    // The first pass shows the totals on each page and serves to count the pages. A single page,
    // or a dispatch form without totals, is already the result.
    report::Document first = r.layout(p.lines);
    if (dispatchForm || first.pageCount() <= 1)
        return first;
    const int last = first.pageCount();
    // The second pass switches the totals at the start of each page: of three pages, 1 and 2 go
    // without and 3 has them. marked is captured by reference and must live until the layout below
    // is done.
    r.onPageStart = [&marked, last](int page) {
        for (report::Element *e : marked)
            e->enabled = page == last;
    };
    p.lines.rewind();
    return r.layout(p.lines);
}

} // namespace

report::Document formDocument(const InvoiceLayout &layout, DocumentPrintout &printout, bool dispatchForm)
{
    return buildForm(layout, printout, dispatchForm, false, {});
}

// Each field holds its own name in place of a figure, so the sample page shows what prints where.
// mask is not set, so the currency cells have no pattern to apply to these words.
DocumentPrintout samplePrintout()
{
    DocumentPrintout p;
    p.title = QStringLiteral("Ünvanı");
    p.address1 = QStringLiteral("Adresi-1");
    p.address2 = QStringLiteral("Adresi-2");
    p.address3 = QStringLiteral("Adresi-3");
    p.number = QStringLiteral("Fatura Numarası");
    p.date = QStringLiteral("Fatura Tarihi");
    p.time = QStringLiteral("Fatura Saati");
    p.taxOffice = QStringLiteral("Vergi Dairesi");
    p.taxNumber = QStringLiteral("Vergi Numarası");
    p.dispatchNumber = QStringLiteral("İrsaliye No");
    p.dispatchDate = QStringLiteral("İrsaliye Tarihi");
    p.note = QStringLiteral("Açıklama 1");
    p.dispatchNumbers = QStringLiteral("Çoklu İrsaliye");
    p.inWords = QStringLiteral("Yanlız");
    p.total = QStringLiteral("Toplam");
    p.discount = QStringLiteral("İndirim");
    p.discountedTotal = QStringLiteral("İndirimli Toplam");
    p.subtotal = QStringLiteral("Ara Toplam");
    p.vatRate = QStringLiteral("KDV %");
    p.vat = QStringLiteral("KDV Tutarı");
    p.grandTotal = QStringLiteral("G. Toplam");
    // One entry is enough, as buildForm shows this block on the sample page whatever its size.
    // Staying below two also keeps the percent sign in the VAT caption and the rate text beside
    // it.
    p.vatLines = {QStringLiteral("Çoklu KDV Bölümü")};
    p.lines.setColumns(kLineColumns);
    // The values follow kLineColumns by position. The last three are empty because no cell of
    // kLine prints TUTAR, KDV_OR or KDV_TUT.
    p.lines.addRow({QStringLiteral("Ürün Kodu"), QStringLiteral("Özel Kod"), QStringLiteral("Ürün Adı"),
                    QStringLiteral("Miktar"), QStringLiteral("Birim"), QStringLiteral("Miktar2"),
                    QStringLiteral("Birim2"), QStringLiteral("İsk %"), QStringLiteral("Fiyat"),
                    QStringLiteral("İskonto"), QStringLiteral("Tutar"), QString(), QString(), QString()});
    return p;
}

report::Document sampleDocument(const InvoiceLayout &layout, const QImage &background)
{
    DocumentPrintout p = samplePrintout();
    // The printout is a local one made for this call, since buildForm moves through its rows.
    return buildForm(layout, p, false, true, background);
}

report::PageSetup voucherPage()
{
    report::PageSetup page;
    // A4 upright with margins of 3 mm is set first, and the stored section is then read into the
    // same page.
    page.paper = report::PageSetup::Paper::A4;
    page.orientation = report::PageSetup::Orientation::Portrait;
    page.marginsMm = {3, 3, 3, 3};
    report::readPageSection(IniFile(AppDir + QStringLiteral("RepSettings.ini")),
                            QStringLiteral("yeni_hizli_hareket_QuickRep1"), page);
    return page;
}

report::Document voucherDocument(DocumentPrintout &p, const report::PageSetup &page)
{
    report::Report r;
    r.title = QStringLiteral("Fiş");
    r.page = page;
    r.font = report::Font::points(8);
    r.printIfEmpty = true;

    report::Band &title = r.band(report::BandType::Title);
    // The company's lines come first and the document's heading last; an empty company line still
    // takes its 14 in height.
    const QStringList heading{FirmaAdi, FirmaAdresi, FirmaAdresi2, FirmaTel1, GetBelgeBaslik(p.kind, 0, false)};
    for (int i = 0; i < heading.size(); ++i)
        title.addLabel(heading[i], 0, i * 14, 300, 14, QStringLiteral("Baslik") + QString::number(i + 1));
    auto &when = title.add<report::SystemText>(QStringLiteral("Zaman"));
    when.value = report::SystemValue::DateTime;
    // The time stands on the fifth row, beside the document's heading. It has no width of its own
    // and is aligned to the band's right edge, so a fifth heading row moved elsewhere would part
    // the two.
    when.setRect(0, 4 * 14, 0, 14);
    when.alignment = Qt::AlignRight;
    when.alignToBand = true;
    // Five heading rows of 14 and a gap of 6 make 76.
    title.height = heading.size() * 14 + 6;

    report::Band &line = r.band(report::BandType::Detail);
    line.height = 14;
    // The slip is 317 wide: the quantity and the amount take what the
    // range's widest needs, the name what is left.
    const double amountLeft = 317 - report::kAmountFieldUnits, unitLeft = amountLeft - 41;
    // The columns are worked out from the right edge, with gaps of 2. If the amount took 80 and
    // the quantity 60, the amount would start at 237, the unit at 196, the quantity at 134, and
    // the name would get 132.
    const double quantityLeft = unitLeft - 2 - report::kQuantityFieldUnits;
    line.addData(QStringLiteral("CINSI"), 0, 0, quantityLeft - 2, 14, QStringLiteral("CINSI"));
    auto &quantity = line.addData(QStringLiteral("MIKTAR"), quantityLeft, 0, report::kQuantityFieldUnits, 14,
                                  QStringLiteral("MIKTAR"));
    quantity.mask = QStringLiteral("#,###0.###");
    quantity.alignment = Qt::AlignRight;
    line.addData(QStringLiteral("BIRIMI"), unitLeft, 0, 39, 14, QStringLiteral("BIRIMI"));
    // The slip prints TUTAR, the line with its VAT and after its discount, where the form prints
    // SATIR_TUTARI. This fits the total below, which is captioned as including VAT.
    auto &amount =
        line.addData(QStringLiteral("TUTAR"), amountLeft, 0, report::kAmountFieldUnits, 14, QStringLiteral("TUTAR"));
    amount.mask = QStringLiteral("#,###0.00");
    amount.alignment = Qt::AlignRight;

    report::Band &summary = r.band(report::BandType::Summary);
    summary.addLine(report::Shape::Type::HorizontalLine, 0, 2, 317, 1);
    QList<std::pair<QString, QString>> rows{{QStringLiteral("KDv Dahil Toplam"), p.grandTotal}};
    // A closed invoice shows its total alone. An open one adds what was paid at once and what
    // remains, both already formatted by readDocument.
    if (!p.closed)
        rows += {{QStringLiteral("Peşin Ödenen"), p.cashPaid}, {QStringLiteral("Kalan Tutar"), p.remainder}};
    for (int i = 0; i < rows.size(); ++i) {
        summary.addLabel(rows[i].first, 130, 6 + i * 14, 100, 14, QStringLiteral("ozet") + QString::number(i));
        summary.addLabel(QStringLiteral(":"), 232, 6 + i * 14, 6, 14);
        auto &value = summary.addLabel(rows[i].second, 240, 6 + i * 14, 77, 14, QStringLiteral("ozetv") + QString::number(i));
        value.alignment = Qt::AlignRight;
    }
    // The rows start at 6, so three of them end at 48 in a band of 50, and a single one ends at 20
    // in a band of 22.
    summary.height = 8 + rows.size() * 14;

    p.lines.rewind();
    return r.layout(p.lines);
}

} // namespace invoices
