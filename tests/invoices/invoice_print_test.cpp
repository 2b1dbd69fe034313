// The form print of saved invoices and dispatch notes through the page
// model: the default and the missing-value layouts, totals on the last
// page only, the dispatch form, VAT rates, the amount in words, linked
// dispatch notes, and the voucher.
#include "invoices/invoice_layout.h"
#include "invoices/invoice_print.h"
#include "printing_fixture.h"

#include "core/amount_words.h"
#include "core/globals.h"
#include "core/line_arithmetic.h"
#include "invoices/line_calculator.h"
#include "platform/numbermask.h"
#include "platform/report/document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace invoices;

namespace {

using FormPrint = PrintingTest;

// Returns the first item of that name in the document, or null when none was placed. Use itemsOf
// directly where the page number or repeated items matter.
const report::PageItem *item(const report::Document &d, const QString &name)
{
    const auto items = d.itemsOf(name);
    return items.empty() ? nullptr : items.front().second;
}

// The "<absent>" marker keeps an item that was not placed apart from one placed with empty text;
// the tests rely on that difference for hidden items and blank figures.
QString text(const report::Document &d, const QString &name)
{
    const report::PageItem *i = item(d, name);
    return i ? i->text : QStringLiteral("<absent>");
}

// The default layout argument is evaluated at every call, so a test can rewrite the layout file
// and the next print picks it up. A missing invoice is recorded as a failure and yields an empty
// document; ASSERT cannot be used because the function returns a value.
report::Document printInvoice(qint32 chid, bool dispatchForm = false, const InvoiceLayout &layout = InvoiceLayout::read())
{
    auto p = readInvoicePrintout(chid);
    EXPECT_TRUE(p.has_value());
    return p ? formDocument(layout, *p, dispatchForm) : report::Document{};
}

TEST_F(FormPrint, DefaultLayoutPlacesTheTitleAndNumberAndHidesNoteAndSpecialCode)
{
    // A line holds card, quantity, price, discount, VAT rate, VAT and total: 2 x 10 = 20, 18 % of
    // it is 3.6, together 23.6. After the lines come the currency, the header's VAT rate, the VAT
    // and the grand total.
    invoice(1, {{1, 2, 10, 0, 18, 3.6, 23.6}}, 1, 18, 3.6, 23.6);
    const report::Document d = printInvoice(1);
    ASSERT_EQ(d.pageCount(), 1);
    const report::PageItem *title = item(d, "UNVANIX");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "Ege Kırtasiye");
    // The position is the page margin (10 mm left, 15 mm top) plus the layout's own offset in
    // report units.
    EXPECT_NEAR(title->rect.left(), report::mmToUnits(10) + 55, 0.01);
    EXPECT_NEAR(title->rect.top(), report::mmToUnits(15) + 108, 0.01);
    EXPECT_EQ(text(d, "ADRES3X"), "Konak / İzmir");
    for (const char *hidden : {"ACIKLAMA1X", "indirimli_toplamxy", "indirimli_toplamx", "pISKONTO_ORX", "pOZELKOD",
                               "IRSALIYE_NOX"})
        EXPECT_FALSE(item(d, hidden)) << hidden;
    EXPECT_EQ(text(d, "pISKONTOX"), "");  // a line without a discount
    EXPECT_EQ(text(d, "TOPLAMX"), "23,60");
    // The line prints its amount before VAT, 20, while the footer's total includes it.
    EXPECT_EQ(text(d, "pTUTARX"), "20,00");
    EXPECT_EQ(text(d, "toplam_tutarx"), "Toplam");
    EXPECT_EQ(d.fonts.at(title->font).pointSize(), 9);
}

// A figure as the form prints it: "1.281,78", "10,5932", "1,5".
Money printed(const QString &shown)
{
    bool ok = false;
    const double value = parseAmount(shown, &ok);
    EXPECT_TRUE(ok) << shown.toStdString();
    // Going through Money lets the sums below be compared as exact decimals instead of doubles.
    return Money::fromDouble(value);
}

// On paper the built-in layout adds up: each line's quantity × price is its
// amount, its discount beside it; the lines sum to the gross under them,
// and gross, discount, subtotal, VAT and total follow top to bottom, each
// caption on its figure's row; each VAT figure prints its rate. The
// invoices are saved as the editor saves them: every line through the line
// arithmetic, the header's totals from the lines.
TEST_F(FormPrint, TheBuiltInLayoutAddsUpLineByLineAndDownTheFooter)
{
    struct Typed {
        int card;
        double quantity, price, discountRate, vatRate;
    };
    struct Case {
        const char *what;
        bool vatIncluded;
        double headerRate;
        QList<Typed> lines;
        QStringList rates;  // as printed: the rate item, or each line of the per-rate box
    };
    // 1.5 x 2.125 is 3.1875, more decimals than the amount column prints, so the first case
    // depends on rounding. A header rate of 0 leaves VAT to the lines, and the last case needs
    // three rates at once to bring up the per-rate box.
    const Case cases[] = {
        {"prices without VAT, one of three decimals", false, 0, {{1, 3, 10, 0, 18}, {2, 1.5, 2.125, 0, 18}}, {"18"}},
        {"prices without VAT, the header's rate", false, 18, {{1, 3, 10, 0, 0}, {2, 4, 2.25, 0, 0}}, {"18"}},
        {"prices with VAT", true, 0, {{1, 10, 150, 0, 20}, {2, 3, 12.5, 0, 20}}, {"20"}},
        {"a line discount, prices with VAT", true, 0, {{1, 10, 150, 5, 20}, {2, 2, 10, 0, 20}}, {"20"}},
        {"a line discount, VAT at 0, 8 and 18", false, 0, {{1, 2, 10, 10, 8}, {2, 4, 2.25, 0, 18}, {1, 1, 5, 0, 0}},
         {"0", "8", "18"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case saves its invoice under CHID 1, so the header and lines of the case before
        // have to go first.
        ASSERT_TRUE(exec("DELETE FROM cari_hareketleri_araci") && exec("DELETE FROM stokhareketi"));
        lines::LineOptions options;
        options.vatIncluded = c.vatIncluded;
        QList<Line> stored;
        LineSums sums;
        for (const Typed &t : c.lines) {
            const Money quantity = Money::fromDouble(t.quantity), price = Money::fromDouble(t.price);
            const auto a = lines::lineFigures(quantity, price, Money::fromDouble(t.discountRate),
                                              Money::fromDouble(t.vatRate), options);
            ASSERT_TRUE(a);
            stored << Line{t.card, t.quantity, t.price, a->discount.toDouble(), t.vatRate, a->vat.toDouble(),
                           a->total.toDouble(), t.discountRate};
            // This sum takes the typed price before any discount, while the discount and VAT are
            // summed separately; the header calculator needs all four sums to build the footer's
            // figures.
            sums.priceTimesQuantity += *exact::multiply(quantity, price);
            sums.totals += a->total;
            sums.discounts += a->discount;
            sums.vat += a->vat;
        }
        invoice(1, stored);
        HeaderTotals h;
        h.vatIncluded = c.vatIncluded;
        h.kdvOrani = Money::fromDouble(c.headerRate);
        // Works on h in place, so the VAT flag and the header rate must be set before the call.
        HeaderCalculator().recalcTotals(h, sums);
        // Replaces the totals that invoice() stored with the calculated ones. The five costs and
        // discounts are zeroed because the fixture's own values would otherwise turn up in the
        // footer's discount row when no line has a discount.
        ASSERT_TRUE(exec(QStringLiteral("UPDATE cari_hareketleri_araci SET KDV_DAHIL = ?, TOPLAM = ?, ARA_TOPLAM = ?, "
                                        "KDV_ORANI = ?, KDV = ?, GENEL_TOPLAM = ?, AMBALAJ = 0, NAKLIYE = 0, "
                                        "SANDIK_PUL = 0, ISKONTO = 0, ISKONTO2 = 0 WHERE CHID = 1"),
                         {c.vatIncluded ? "E" : "H", h.toplam.toDouble(), h.araToplam.toDouble(),
                          h.kdvOrani.toDouble(), h.kdv.toDouble(), h.genelToplam.toDouble()}));
        const report::Document d = printInvoice(1);
        ASSERT_EQ(d.pageCount(), 1);

        // Collects a column's items in document order, so the same index in each column is the
        // same invoice line.
        const auto column = [&d](const char *name) {
            QList<const report::PageItem *> items;
            for (const auto &[page, i] : d.itemsOf(QString::fromLatin1(name)))
                items << i;
            return items;
        };
        const auto quantities = column("pMIKTARX"), prices = column("pFIYATX"), discounts = column("pISKONTOX"),
                   amounts = column("pTUTARX");
        ASSERT_EQ(amounts.size(), c.lines.size());
        // The loop indexes all four columns by the amounts' count, so unequal sizes have to stop
        // the test here.
        ASSERT_TRUE(quantities.size() == amounts.size() && prices.size() == amounts.size() &&
                    discounts.size() == amounts.size());
        Money lineSum;
        for (int i = 0; i < amounts.size(); ++i) {
            const QString line = QStringLiteral("line %1: %2 x %3, %4 -> %5")
                                     .arg(i + 1)
                                     .arg(quantities[i]->text, prices[i]->text, discounts[i]->text, amounts[i]->text);
            SCOPED_TRACE(line.toStdString());
            // Multiplies what the reader sees, not the stored values. A price of 12.5 with 20 %
            // VAT inside is 10.41666... without it: 10.4167 x 3 = 31.2501 still shows as 31.25,
            // whereas a price cut to 10.42 would give 31.26.
            const auto product = exact::multiply(printed(quantities[i]->text), printed(prices[i]->text));
            ASSERT_TRUE(product);
            EXPECT_EQ(lines::roundToDisplay(*product).toPlainString(), printed(amounts[i]->text).toPlainString());
            // The discount column must be blank exactly when the line has no discount rate, rather
            // than print a zero.
            EXPECT_EQ(discounts[i]->text.isEmpty(), c.lines[i].discountRate == 0);
            lineSum += printed(amounts[i]->text);
            // Nothing of a line prints over another of its figures.
            const report::PageItem *row[] = {quantities[i], prices[i], discounts[i], amounts[i]};
            for (const report::PageItem *a : row)
                for (const report::PageItem *b : row)
                    EXPECT_TRUE(a == b || !a->rect.intersects(b->rect)) << a->element.toStdString() << " over "
                                                                        << b->element.toStdString();
        }

        struct Row {
            const char *value, *caption, *captionText;
        };
        // From two rates on, the VAT caption loses its percent sign, the rate item goes blank and
        // the box lists the rates instead.
        const bool perRate = c.rates.size() >= 2;
        // The order of these rows is the order expected on paper, and the footer figures below are
        // picked by the same index.
        const Row rows[] = {{"ARA_TOPLAMX", "toplam_tutarx", "Toplam"},
                            {"indirim1xy", "indirim1x", "İndirim"},
                            {"aratoplamxy", "aratoplamx", "Ara Toplam"},
                            {"KDV_TUTARIX", "kdvtutarix", perRate ? "KDV Tutarı " : "KDV Tutarı %"},
                            {"TOPLAMX", "tutarix", "G. Toplam"}};
        QList<Money> footer;
        // Starts under any position on the page so that the first row passes; after that each row
        // must begin below the bottom edge of the one before.
        double above = -1;
        for (const Row &r : rows) {
            const report::PageItem *value = item(d, r.value);
            const report::PageItem *caption = item(d, r.caption);
            ASSERT_TRUE(value && caption) << r.value;
            EXPECT_EQ(caption->text, r.captionText);
            EXPECT_NEAR(caption->rect.top(), value->rect.top(), 0.01) << r.value;
            EXPECT_GT(value->rect.top(), above) << r.value << " prints above the row before it";
            above = value->rect.bottom();
            footer << printed(value->text);
        }
        const Money gross = footer[0], discount = footer[1], subtotal = footer[2], vat = footer[3], total = footer[4];
        // For the case with three rates the lines print 20 + 9 + 5 = 34, the discount is 10 % of
        // 20 = 2 and the subtotal 32. VAT is 1.44 + 1.62 = 3.06, so the total is 35.06.
        EXPECT_EQ(lineSum.toPlainString(), gross.toPlainString());
        EXPECT_EQ((gross - discount).toPlainString(), subtotal.toPlainString());
        EXPECT_EQ((subtotal + vat).toPlainString(), total.toPlainString());
        // The discounted total, the subtotal's figure again, stays hidden.
        EXPECT_FALSE(item(d, "indirimli_toplamxy"));

        // A single rate prints in the rate item, and there is no box to check, so the case ends
        // here.
        if (!perRate) {
            EXPECT_EQ(text(d, "KDV_ORANIX"), c.rates.front());
            EXPECT_FALSE(item(d, "coklu_kdvx"));
            continue;
        }
        EXPECT_EQ(text(d, "KDV_ORANIX"), "");
        const report::PageItem *box = item(d, "coklu_kdvx");
        ASSERT_TRUE(box);
        // Captures the rate and the amount of one box line; the anchors reject any extra text
        // around them.
        const QRegularExpression group(QStringLiteral("^% (\\S+) Kdv Toplamı : (\\S+)$"));
        QStringList rates;
        Money groups;
        for (const QString &l : box->text.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = group.match(l);
            ASSERT_TRUE(m.hasMatch()) << l.toStdString();
            rates << m.captured(1);
            groups += printed(m.captured(2));
        }
        // The box lists rates in ascending order and includes the 0 % group, whatever the order of
        // the lines.
        EXPECT_EQ(rates, c.rates);
        // The group amounts must add up to the printed VAT, here 0 + 1.44 + 1.62 = 3.06.
        EXPECT_EQ(groups.toPlainString(), vat.toPlainString());
    }
}

TEST_F(FormPrint, AFolderWithoutItsLayoutOrWithAnOlderCopyPrintsNumberAndPlainLines)
{
    // The copy new companies were given before: the number hidden, no flags for the second quantity and unit.
    QString older;
    {
        // The inner block closes the file before the cases remove and rewrite it. Reading and
        // writing as Latin-1 maps each byte to one character and back, so the untouched parts of
        // the file keep their bytes.
        QFile copy(layoutFile());
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        older = QString::fromLatin1(copy.readAll());
    }
    older.replace(QStringLiteral("Label40=0"), QStringLiteral("Label40=1"));
    // With these keys gone the layout falls back to their missing value, which is hidden, so the
    // second quantity and unit must not print.
    older.remove(QRegularExpression(QStringLiteral("Label3[45]x=1\r?\n")));
    struct Case {
        const char *name;
        const char *file;  // nullptr: no fatura.ini at all
        bool numbered;
    };
    // The case table keeps only a pointer into these bytes, so they have to live as long as the
    // table.
    const QByteArray olderBytes = older.toLatin1();
    const Case cases[] = {
        {"no file", nullptr, true},
        {"older copy", olderBytes.constData(), false},
    };
    // The amounts 20 and 6.75 with VAT of 3.6 + 1.22 = 4.82 make the grand total 31.57.
    invoice(1, {{1, 2, 10, 0, 18, 3.6, 23.6}, {2, 3, 2.25, 0, 18, 1.22, 7.97}}, 1, 18, 4.82, 31.57);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file first gives the first case no layout at all. That is not the same as
        // an empty file: without one the print still has its full form, as the checks below show,
        // while an empty one leaves the bands without height.
        QFile::remove(layoutFile());
        if (c.file) {
            // The file object ends with this block, which flushes and closes it before the print
            // reads the layout.
            QFile f(layoutFile());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.file);
        }
        const report::Document d = printInvoice(1);
        ASSERT_EQ(d.pageCount(), 1);
        EXPECT_EQ(text(d, "FATURA_NOX"), c.numbered ? "F-7" : "<absent>");
        EXPECT_EQ(text(d, "UNVANIX"), "Ege Kırtasiye");
        EXPECT_EQ(text(d, "TOPLAMX"), "31,57");
        // Each line prints its code, name, quantity, unit, price and amount, and nothing more.
        QStringList lineTexts;
        // Texts are gathered column by column, so the expected string holds both codes, then both
        // names, and so on. Blank items, such as the discount of an undiscounted line, are skipped
        // because they leave nothing on paper.
        for (const char *name : {"pURUN_KODUX", "pOZELKOD", "pURUN_ADIX", "pMIKTARX", "pBIRIMX", "pMIKTARX2",
                                 "pBIRIMX2", "pISKONTO_ORX", "pFIYATX", "pISKONTOX", "pTUTARX"})
            for (const auto &[page, i] : d.itemsOf(QString::fromLatin1(name)))
                if (!i->text.isEmpty())
                    lineTexts << i->text;
        EXPECT_EQ(lineTexts.join(QLatin1Char('|')),
                  "KALEM|SİLGİ|Kurşun kalem|Silgi|2|3|ADET|ADET|10,00|2,25|20,00|6,75");
        const report::PageItem *code = item(d, "pURUN_KODUX");
        ASSERT_TRUE(code);
        // Picks the texts lying within the first line's row, with one unit of tolerance, and lets
        // none of them start left of the code column.
        for (const report::PageItem *t : d.pages[0].texts())
            if (t->rect.top() >= code->rect.top() - 1 && t->rect.bottom() <= code->rect.bottom() + 1)
                EXPECT_GE(t->rect.left(), code->rect.left()) << t->text.toStdString() << " left of the code";
    }
}

TEST_F(FormPrint, KeysMissingFromTheLayoutTakeTheirMissingValues)
{
    {
        // Truncating leaves a file that exists but has no keys; the block closes it before the
        // layout is read.
        QFile empty(layoutFile());
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    const InvoiceLayout l = InvoiceLayout::read();
    // A default-constructed layout stands for "every key missing". The missing values differ by
    // key: some offsets have their own number while UNVANI_SS is 0, and one caption has a text
    // while another is empty.
    EXPECT_EQ(l, InvoiceLayout());
    EXPECT_EQ(l.value("FATURA_NO_SS"), 464);
    EXPECT_EQ(l.value("FATURA_NO_UA"), 5);
    EXPECT_EQ(l.value("OzelKod"), 129);
    EXPECT_EQ(l.value("COKLU_IRS_G"), 200);
    EXPECT_EQ(l.value("FONT_SIZE"), 9);
    EXPECT_EQ(l.value("UNVANI_SS"), 0);
    EXPECT_EQ(l.text("lblAraToplam"), "Ara Toplam");
    EXPECT_EQ(l.text("toplam_turar"), "");
    // These flags count as hidden when missing, whereas Label1 counts as shown, so dropping a key
    // from a layout file can make an item disappear.
    for (const char *hidden : {"Label40", "Label41", "cOzelKod", "Label34x", "Label35x"})
        EXPECT_TRUE(l.hidden(hidden)) << hidden;
    EXPECT_FALSE(l.hidden("Label1"));
    invoice(1, {{1, 1, 10, 0, 18, 1.8, 11.8}});
    // Every band height is 0: nothing prints, and nothing fails.
    const report::Document d = printInvoice(1, false, l);
    EXPECT_GE(d.pageCount(), 1);
    EXPECT_FALSE(item(d, "UNVANIX"));
}

TEST_F(FormPrint, LayoutKeepsNegativesAndReadsTheDefaultCopysCaptions)
{
    InvoiceLayout l = InvoiceLayout::read();
    EXPECT_EQ(l.text("toplam_turar"), "Toplam");  // written "toplam_turar =Toplam"
    EXPECT_EQ(l.text("indirim1"), "İndirim");
    l.setValue("UNVANI_SS", -40);
    l.setHidden("Label34x", true);
    l.setText("tutari", "Genel");
    ASSERT_TRUE(l.write(layoutFile()));
    const InvoiceLayout back = InvoiceLayout::read();
    // Comparing the whole layout catches any key that writing or reading loses, not just the three
    // changed above.
    EXPECT_EQ(back, l);
    EXPECT_EQ(back.value("UNVANI_SS"), -40);
    invoice(1, {{1, 1, 10, 0, 18, 1.8, 11.8}});
    // No layout is passed, so the print reads the file just written and the changes are proved all
    // the way to the page.
    const report::Document d = printInvoice(1);
    // A negative offset is kept as it is: the title starts 40 units left of the 10 mm margin,
    // instead of being held at the margin.
    EXPECT_NEAR(item(d, "UNVANIX")->rect.left(), report::mmToUnits(10) - 40, 0.01);
    EXPECT_FALSE(item(d, "pMIKTARX2"));
    EXPECT_EQ(text(d, "tutarix"), "Genel");
}

TEST_F(FormPrint, AFileThatCannotBeWrittenIsTold)
{
    // A folder where the file should be: no user, root included, writes it.
    const QString path = company.dir() + "kilitli.ini";
    ASSERT_TRUE(QDir().mkpath(path));
    QString error;
    EXPECT_FALSE(InvoiceLayout().write(path, &error));
    // The caller gets both the false result and a message, and the folder is left in place.
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
    // Reading a path that cannot be opened as a file gives the missing values instead of failing.
    EXPECT_EQ(InvoiceLayout::read(path), InvoiceLayout());
}

TEST_F(FormPrint, TotalsPrintOnlyOnTheLastPage)
{
    QList<Line> lines;
    // Forty equal lines of 10 + 1.8 give VAT of 72 and a total of 472, and they are enough to run
    // past one page.
    for (int i = 0; i < 40; ++i)
        lines << Line{1, 1, 10, 0, 18, 1.8, 11.8};
    invoice(1, lines, 1, 18, 72, 472);
    InvoiceLayout l = InvoiceLayout::read();
    l.setHidden("Label41", false);  // the note prints on every page
    const report::Document d = printInvoice(1, false, l);
    const int pages = d.pageCount();
    // With a single page the checks below would prove nothing about where the totals go.
    ASSERT_GE(pages, 2);
    for (const char *total : {"TOPLAMX", "ARA_TOPLAMX", "KDV_TUTARIX", "YALNIZ_TLX", "tutarix", "KDV_ORANIX"}) {
        const auto items = d.itemsOf(total);
        ASSERT_EQ(items.size(), 1u) << total;
        // The first part of each pair is the page number, counted from 1, so it equals the page
        // count on the last page.
        EXPECT_EQ(items.front().first, pages) << total;
    }
    EXPECT_EQ(int(d.itemsOf("ACIKLAMA1X").size()), pages);
    EXPECT_EQ(int(d.itemsOf("UNVANIX").size()), pages);
    // A page break must neither drop a line nor print it twice.
    EXPECT_EQ(d.itemsOf("pURUN_ADIX").size(), 40u);
}

TEST_F(FormPrint, DispatchFormLeavesOutPricesAndTotals)
{
    // Two VAT rates are used on purpose, since they bring up the per-rate box; the VAT is 1.6 +
    // 0.9 = 2.5.
    invoice(1, {{1, 2, 10, 0, 8, 1.6, 21.6}, {2, 1, 5, 0, 18, 0.9, 5.9}}, 1, 0, 2.5, 27.5);
    ASSERT_TRUE(exec("INSERT INTO irs2fat (FAT_ID, IRS_ID, IRSALIYE_NO) VALUES (1, 9, 'İ-2')"));
    InvoiceLayout l = InvoiceLayout::read();
    // The note is hidden in the default layout, so it has to be switched on to show that the
    // dispatch form keeps it.
    l.setHidden("Label41", false);
    const report::Document d = printInvoice(1, true, l);
    for (const char *gone : {"pFIYATX", "pTUTARX", "pISKONTOX", "pISKONTO_ORX", "TOPLAMX", "ARA_TOPLAMX",
                             "KDV_TUTARIX", "YALNIZ_TLX", "toplam_tutarx", "tutarix", "kdvtutarix", "aratoplamxy"})
        EXPECT_FALSE(item(d, gone)) << gone;
    EXPECT_EQ(text(d, "ACIKLAMA1X"), "Not bir");
    EXPECT_EQ(text(d, "COKLU_IRSX"), "İrsaliye Nolar : İ-2");
    // The per-rate box is not among the items the dispatch form drops, unlike the VAT amount and
    // its caption.
    EXPECT_TRUE(item(d, "coklu_kdvx"));
    EXPECT_EQ(d.itemsOf("pURUN_ADIX").size(), 2u);
}

TEST_F(FormPrint, VatRatesChooseTheRateItemOrThePerRateBox)
{
    struct Case {
        const char *name;
        QList<Line> lines;
        double headerRate;
        QString rate, caption;
        QStringList perRate;
    };
    // With two rates the rate item is placed but blank. With one rate a header rate of 0 falls
    // back to the lines' 18, while a header rate of 20 wins over them.
    const Case cases[] = {
        {"two rates", {{2, 1, 5, 0, 18, 0.9, 5.9}, {1, 2, 10, 0, 8, 1.6, 21.6}}, 18, "<empty>", "KDV Tutarı ",
         {"% 8 Kdv Toplamı : 1,60", "% 18 Kdv Toplamı : 0,90"}},
        {"one rate, header 0", {{1, 2, 10, 0, 18, 3.6, 23.6}}, 0, "18", "KDV Tutarı %", {}},
        {"one rate, header 20", {{1, 2, 10, 0, 18, 3.6, 23.6}}, 20, "20", "KDV Tutarı %", {}},
    };
    int chid = 0;
    for (const Case &c : cases) {
        // Each case gets its own invoice number, so nothing has to be deleted in between. The
        // header totals are the same for all, since only the rates and the box are checked.
        invoice(++chid, c.lines, 1, c.headerRate, 2.5, 27.5);
        const report::Document d = printInvoice(chid);
        const QString rate = text(d, "KDV_ORANIX");
        EXPECT_EQ(rate.isEmpty() ? QStringLiteral("<empty>") : rate, c.rate) << c.name;
        EXPECT_EQ(text(d, "kdvtutarix"), c.caption) << c.name;
        const report::PageItem *box = item(d, "coklu_kdvx");
        // A missing box counts as an empty list, which is what the single-rate cases expect.
        EXPECT_EQ(box ? box->text.split('\n') : QStringList(), c.perRate) << c.name;
    }
}

TEST_F(FormPrint, LineDiscountsOrTheHeaderCostsAndDiscounts)
{
    // The first invoice has no line discount, so the discount row shows the header's costs and
    // discounts together. The second has one of 1.25, and that replaces the header's sum instead
    // of being added to it.
    invoice(1, {{1, 2, 10, 0, 18, 3.6, 23.6}});
    invoice(2, {{1, 2, 10, 1.25, 18, 3.6, 22.35}});
    InvoiceLayout l = InvoiceLayout::read();
    l.setHidden("Label19", false);
    EXPECT_EQ(text(printInvoice(1, false, l), "indirim1xy"), "15,00");  // 1 + 2 + 3 + 4 + 5
    EXPECT_EQ(text(printInvoice(2, false, l), "indirim1xy"), "1,25");
}

TEST_F(FormPrint, EuroAndDollarAmountsInWordsKeepTheirCents)
{
    const Money amount = Money::fromDouble(1234.56);
    EXPECT_EQ(amountInWords(amount, 2, false), "Yalnız #" + AmountToWords(0, WordsCurrency::Euro, amount) + "#");
    // The last argument moves the marks: false encloses the words in one # on each side, true
    // drops the opening one and ends with ##.
    EXPECT_EQ(amountInWords(amount, 3, true), "Yalnız " + AmountToWords(0, WordsCurrency::Dollar, amount) + "##");
    EXPECT_EQ(amountInWords(amount, 1, false), "Yalnız #" + AmountToWords(0, WordsCurrency::TL, amount) + "#");
    // 1235 is what 1234.56 becomes when rounded to whole euros, so equal words would mean the
    // cents were lost.
    EXPECT_NE(AmountToWords(0, WordsCurrency::Euro, amount), AmountToWords(0, WordsCurrency::Euro, Money::fromWhole(1235)));
    // Currency 2 is the euro here: the print has to choose both the euro words and the euro
    // display mask from the stored invoice.
    invoice(1, {{1, 1, 1046.24, 0, 18, 188.32, 1234.56}}, 2, 18, 188.32, 1234.56);
    const report::Document d = printInvoice(1);
    EXPECT_EQ(text(d, "YALNIZ_TLX"), amountInWords(amount, 2, false));
    EXPECT_EQ(text(d, "TOPLAMX"), formatCurr(EURDispMask, amount.raw()));
}

TEST_F(FormPrint, LinkedDispatchNotesInNumberOrder)
{
    invoice(1, {{1, 1, 10, 0, 18, 1.8, 11.8}});
    // The notes are inserted in descending order so that the sorting shows, and B-9 belongs to
    // invoice 2 and must stay out.
    ASSERT_TRUE(exec("INSERT INTO irs2fat (FAT_ID, IRS_ID, IRSALIYE_NO) VALUES (1, 5, 'A-2'), (1, 4, 'A-1'), "
                     "(2, 6, 'B-9')"));
    const report::Document d = printInvoice(1);
    EXPECT_EQ(text(d, "COKLU_IRSX"), "İrsaliye Nolar : A-1, A-2");
    // Without linked notes the whole text is empty, heading included.
    EXPECT_EQ(dispatchNumbersText({}), "");
}

TEST_F(FormPrint, DispatchNoteReportHasNoInvoiceOnlyItems)
{
    ASSERT_TRUE(exec("INSERT INTO cari_irsaliye (CHID, CID, IRSALIYE_NO, IRSALIYE_TARIHI, IRSALIYE_SAATI, PTID, "
                     "A_S, GENEL_TOPLAM, KDV, KDV_ORANI) VALUES (7, 3, 'İ-7', '2026-12-02', '09:15', 1, 2, 11.8, 1.8, 18)"));
    // The stored amount of 11.8 includes the VAT of 1.8, yet the line must print 10,00, as an
    // invoice line does.
    ASSERT_TRUE(exec("INSERT INTO cari_irsaliye_detay (REFID, IRS_ID, STOK_KODU, CINSI, BIRIMI, MIKTAR, FIYAT, TUTAR, "
                     "KDV_OR, KDV_TUT) VALUES (1, 7, 'KALEM', 'Kurşun kalem', 'ADET', 1, 10, 11.8, 18, 1.8)"));
    auto p = readDispatchNotePrintout(7);
    ASSERT_TRUE(p);
    const report::Document d = formDocument(InvoiceLayout::read(), *p, false);
    EXPECT_EQ(text(d, "FATURA_TARIHIX"), "02.12.2026");
    EXPECT_EQ(text(d, "FATURA_SAATIX"), "09:15");
    EXPECT_EQ(text(d, "pTUTARX"), "10,00");
    // The closing ## is the form amountInWords gives when its last argument is true.
    EXPECT_TRUE(text(d, "YALNIZ_TLX").endsWith("##"));
    for (const char *gone : {"pMIKTARX2", "pBIRIMX2", "COKLU_IRSX", "aratoplamx", "aratoplamxy"})
        EXPECT_FALSE(item(d, gone)) << gone;
    // No note 8 was saved, so the reader returns no value.
    EXPECT_FALSE(readDispatchNotePrintout(8));
}

TEST_F(FormPrint, VoucherShowsPaymentLinesOnlyForAnOpenInvoice)
{
    FirmaAdi = QStringLiteral("NORVAN LTD");
    // "H" leaves the invoice open and "E" closes it; the -1 on the second also turns its title
    // into a purchase return. The grand total of 100 is set apart from the line's 23.6, so the
    // summary must come from the header.
    invoice(1, {{1, 2, 10, 0, 18, 3.6, 23.6}}, 1, 18, 3.6, 100, "H");
    invoice(2, {{1, 2, 10, 0, 18, 3.6, 23.6}}, 1, 18, 3.6, 100, "E", -1);
    auto open = readInvoicePrintout(1);
    auto closed = readInvoicePrintout(2);
    ASSERT_TRUE(open && closed);
    const report::PageSetup page = voucherPage();
    EXPECT_EQ(page.paper, report::PageSetup::Paper::A4);
    EXPECT_EQ(page.marginsMm, QMarginsF(3, 3, 3, 3));
    const report::Document o = voucherDocument(*open, page);
    EXPECT_EQ(text(o, "Baslik1"), "NORVAN LTD");
    EXPECT_EQ(text(o, "Baslik5"), "SATIŞ FATURASI");
    EXPECT_EQ(text(o, "ozet0"), "KDv Dahil Toplam");
    EXPECT_EQ(text(o, "ozetv0"), "100,00");
    EXPECT_EQ(text(o, "ozet1"), "Peşin Ödenen");
    EXPECT_EQ(text(o, "ozetv1"), "40,00");
    // The rest is the total less the cash paid, 100 - 40 = 60.
    EXPECT_EQ(text(o, "ozetv2"), "60,00");
    EXPECT_EQ(text(o, "MIKTAR"), "2");
    const report::Document c = voucherDocument(*closed, page);
    EXPECT_EQ(text(c, "Baslik5"), "ALIŞ İADE FATURASI");
    EXPECT_FALSE(item(c, "ozet1"));
    EXPECT_FALSE(item(c, "ozetv2"));
}

TEST_F(FormPrint, VoucherPageFromRepSettings)
{
    QFile f(AppDir + "RepSettings.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The margins are read as millimetres, and OrientationCB=1 means landscape.
    f.write("[yeni_hizli_hareket_QuickRep1]\r\nActive=1\r\nPaperSizeText=A5\r\nTopmargin=7\r\nLeftMargin=4\r\n"
            "OrientationCB=1\r\n");
    // The file object is still in scope, so it must be closed by hand for voucherPage to find the
    // text on disk.
    f.close();
    const report::PageSetup page = voucherPage();
    EXPECT_EQ(page.paper, report::PageSetup::Paper::A5);
    EXPECT_EQ(page.orientation, report::PageSetup::Orientation::Landscape);
    EXPECT_EQ(page.marginsMm.top(), 7);
    EXPECT_EQ(page.marginsMm.left(), 4);
}

TEST_F(FormPrint, AMissingDocumentPrintsNothing)
{
    // An unknown number yields no printout at all, rather than an empty one that would still print
    // a page.
    EXPECT_FALSE(readInvoicePrintout(404));
}

} // namespace
