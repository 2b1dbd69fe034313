// Invoices made from saved documents on a real company: a copied invoice's
// lines, delivered order lines and dispatch notes read as new lines for the
// invoice editor's work table, with and without grouping by card, and
// the headers the conversions start from.
#include "core/data_modules.h"
#include "invoices/conversions.h"
#include "invoices/invoice_lines.h"
#include "invoices/invoices.h"
#include "invoices/with_lines.h"
#include "support/company_fixture.h"

#include <gtest/gtest.h>
#include <memory>

using namespace invoices;

// The printer has to stand in QString's own namespace for the test library to find it by argument
// lookup. These macros open that namespace when Qt was built with one.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << s.toStdString(); }
QT_END_NAMESPACE

namespace {

// Dereferences the parse result unchecked, so it is meant for valid literals only.
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

class Conversions : public CompanyTest {
protected:
    // The base set-up comes first because the statements below need its company database. Cards 1
    // and 2 are the only ones the tests start with; the work table must be recreated before
    // `lines` can read it.
    void SetUp() override
    {
        CompanyTest::SetUp();
        registerInvoices();
        module = std::make_unique<TDATA_TABLOLAR>();
        ASSERT_TRUE(exec("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI) VALUES (1, 'KALEM', 'Kalem'), "
                         "(2, 'SİLGİ', 'Silgi')"));
        ASSERT_TRUE(invoiceLines().recreate());
    }
    void TearDown() override { module.reset(); }

    // Gives the work table as text, with fields parted by a bar, rows by a line break, and an SQL
    // NULL shown as NULL. Sorting by REFID makes the order of the lines part of the comparison.
    QString lines(const char *columns)
    {
        return rows(QStringLiteral("SELECT %1 FROM work.fatura_alt_bilgi ORDER BY REFID").arg(QString::fromLatin1(columns)));
    }

    // Card, quantity and price vary; the rest is fixed. The tax rate 18, the type 2 and the order
    // number do not show up in the lines, where the tax rate is 0, but in the header that is built
    // from the first delivery.
    static TSelectTeslimUrun delivery(qint32 rid, qint32 card, const char *quantity, const char *price)
    {
        TSelectTeslimUrun d;
        d.RID = rid;
        d.STOK_ID = card;
        d.MIKTAR = m(quantity);
        d.NET_FIYAT = m(price);
        d.CID = 3;
        d.KDVOR = 18;
        d.PTUR = 2;
        d.BIRIM = QStringLiteral("ADET");
        d.DEPO_ID = 1;
        d.SIPNO = QStringLiteral("1-1 / --");
        return d;
    }

    // Notes 20 and 21 of account 3, each holding KALEM; note 20 also SİLGİ.
    void twoNotes()
    {
        // The amounts are consistent, so that they can be traced: for note 20, 50 + 5 - 2 = 53,
        // 18% of 53 is 9.54, and together they make 62.54. EKGIDER is not part of that sum.
        ASSERT_TRUE(exec("INSERT INTO cari_irsaliye (CHID, CID, IRSALIYE_NO, IRSALIYE_TARIHI, TOPLAM, NAKLIYE, "
                         "ISKONTO, ARA_TOPLAM, KDV_ORANI, KDV, GENEL_TOPLAM, A_S, EKGIDER, PTID) VALUES "
                         "(20, 3, 'I-20', '2026-03-01', 50, 5, 2, 53, 18, 9.54, 62.54, 2, 1, 3), "
                         "(21, 3, 'I-21', '2026-03-04', 24, 7, 0, 31, 18, 5.58, 36.58, 2, 0, 3)"));
        // Row 31 is inserted before row 30, so a reader that relied on insertion order would give
        // KALEM first. Row 35 is the one with a discount: 2 x 12 = 24, less 10% is 21.6, and 8% of
        // that rounds to 1.73.
        ASSERT_TRUE(exec("INSERT INTO cari_irsaliye_detay (REFID, IRS_ID, OZELNO, STOKID, STOK_KODU, CINSI, BIRIMI, "
                         "MIKTAR, FIYAT, TUTAR, ISK_OR, ISK_TUT, KDV_OR, KDV_TUT, DEPO_ID) VALUES "
                         "(31, 20, 'A', 1, 'KALEM', 'Kalem', 'ADET', 4, 10, 40, 0, 0, 18, 7.2, 1), "
                         "(30, 20, '', 2, 'SİLGİ', 'Silgi', 'ADET', 5, 2, 10, 0, 0, 18, 1.8, 1), "
                         "(35, 21, 'B', 1, 'KALEM', 'Kalem 2', 'KUTU', 2, 12, 21.6, 10, 2.4, 8, 1.73, 2)"));
    }
    // Builds what a user's selection would pass in. Number and date match the stored rows of notes
    // 20 and 21, but nothing is read from the database here.
    static QList<TSelectIrsaliye> notes(std::initializer_list<qint32> ids)
    {
        QList<TSelectIrsaliye> out;
        for (qint32 id : ids) {
            TSelectIrsaliye n;
            n.IRS_ID = id;
            n.IRSALIYE_NO = QStringLiteral("I-%1").arg(id);
            n.IRSALIYE_TARIHI = QDate(2026, 3, id == 20 ? 1 : 4);
            n.CID = 3;
            n.A_S = 2;
            out << n;
        }
        return out;
    }

    // Released in TearDown, before the base fixture is destroyed.
    std::unique_ptr<TDATA_TABLOLAR> module;
};

TEST(ReturnText, NamesTheSourceWithItsNumberOrItsDateFirst)
{
    const QDate day(2026, 3, 2);
    const struct {
        int kind;
        const char *number;
        const char *text;
    } cases[] = {
        {-1, "A-7", "A-7 Numaralı ve 02.03.2026 Tarihli ALIŞ Faturasından İADE"},
        {-2, "S-7", "S-7 Numaralı ve 02.03.2026 Tarihli  SATIŞ Faturasından İADE"},
        {-1, "", "02.03.2026 Tarihli ALIŞ Faturasından İADE"},
        {-2, "", "02.03.2026 Tarihli SATIŞ Faturasından İADE"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(returnText(c.kind, QString::fromUtf8(c.number), day, QStringLiteral("Faturasından")),
                  QString::fromUtf8(c.text));
}

TEST_F(Conversions, CopiedInvoiceLinesAreNewFromTheSourcesModuleAndFirstUnit)
{
    // A purchase (NFAT, quantities in GIREN) and a purchase return (IFAT,
    // quantities in CIKAN), each with a line of a deleted card and a second unit.
    ASSERT_TRUE(exec("INSERT INTO stokhareketi (REFID, STOK_REFID, MODUL, MODUL_ID, GIREN, CIKAN, FIYAT, TUTAR, "
                     "KDV, KDV_TUT, ISKONTO, ISK_TUT, DEPO_ID, OZELNO, BIRIMI, BIRIMI2, GIREN2, CIKAN2) VALUES "
                     "(41, 2, 'NFAT', 7, 5, 0, 2, 10, 18, 1.8, 0, 0, 1, '', 'ADET', 'KOLİ', 1, 0), "
                     "(40, 1, 'NFAT', 7, 3, 0, 8, 24, 18, 4.32, 0, 0, 2, 'X', 'ADET', 'KOLİ', 1, 0), "
                     "(42, 9, 'NFAT', 7, 1, 0, 1, 1, 0, 0, 0, 0, 1, '', 'ADET', '', 0, 0), "
                     "(50, 1, 'IFAT', 8, 0, 6, 8, 48, 18, 8.64, 5, 2.4, 1, '', 'ADET', 'KOLİ', 0, 2)"));
    // Kind 1 selects the NFAT rows and kind -1 the IFAT rows, so the id alone is not enough:
    // document 7 asked for as a return gives nothing. Row 42 is left out because card 9 does not
    // exist, and row 40 comes before 41 although it was inserted later.
    const struct {
        qint32 chid;
        int sourceKind;
        const char *lines;
    } cases[] = {
        {7, 1, "-1|1|X|1|KALEM|3|8|24|18|2|NULL|NULL\n-1|1||2|SİLGİ|5|2|10|18|1|NULL|NULL"},
        {8, -1, "-1|1||1|KALEM|6|8|48|18|1|NULL|NULL"},
        {7, -1, ""},  // a return's lines are IFAT
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chid);
        // Empties the work table, as the lines of the previous case would otherwise be compared
        // too.
        ASSERT_TRUE(invoiceLines().recreate());
        ASSERT_TRUE(inserted(savedLines(c.chid, c.sourceKind, true)));
        // GIZLI_NO -1 with DRM 1 marks a line as new, so a later save inserts it and leaves the
        // source's row alone. The second unit comes out as NULL even where the source has one.
        EXPECT_EQ(lines("GIZLI_NO, DRM, OZELNO, STOKID, STOK_KODU, MIKTAR, FIYAT, TUTAR, KDV_OR, DEPO_ID, BIRIMI2, "
                        "MIKTAR2"),
                  c.lines);
    }
}

TEST_F(Conversions, DeliveredLinesBecomeASaleGroupedByCardOrNot)
{
    const QList<TSelectTeslimUrun> deliveries{delivery(1, 1, "4", "8.5"), delivery(2, 2, "5", "2"),
                                              delivery(3, 1, "6", "8.75"), delivery(4, 99, "1", "1")};
    // Grouping can change the amount. Card 1 has 4 at 8.5 and 6 at 8.75: apart they give 34 + 52.5
    // = 86.5, but grouped, 10 at the later price of 8.75 gives 87.5. The group keeps the place of
    // the card's first delivery.
    const struct {
        bool group;
        const char *lines;
    } cases[] = {
        {true, "1|KALEM|Kalem||ADET|10|8.75|87.5|0|0|1\n2|SİLGİ|Silgi||ADET|5|2|10|0|0|1"},
        {false, "1|KALEM|Kalem||ADET|4|8.5|34|0|0|1\n2|SİLGİ|Silgi||ADET|5|2|10|0|0|1\n"
                "1|KALEM|Kalem||ADET|6|8.75|52.5|0|0|1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        ASSERT_TRUE(invoiceLines().recreate());
        ASSERT_TRUE(inserted(deliveryLines(deliveries, c.group, {})));
        // The line of a card that cannot be read stays out.
        EXPECT_EQ(lines("STOKID, STOK_KODU, CINSI, OZELNO, BIRIMI, MIKTAR, FIYAT, TUTAR, ISK_OR, KDV_OR, DEPO_ID"),
                  c.lines);
        // DISTINCT must leave a single row, which means that all the lines are marked as new.
        EXPECT_EQ(lines("DISTINCT GIZLI_NO || '/' || DRM"), "-1/1");
    }

    // More cards than one statement reads: every one of them is found.
    ASSERT_TRUE(exec("WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
                     "INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI) SELECT i, 'K' || i, 'Kart ' || i FROM n"));
    QList<TSelectTeslimUrun> many;
    // Runs downwards from 1200 to 1, so the deliveries come in the opposite order to the card ids.
    for (qint32 card = 1200; card >= 1; --card)
        many << delivery(card, card, "1", "1");
    ASSERT_TRUE(invoiceLines().recreate());
    ASSERT_TRUE(inserted(deliveryLines(many, true, {})));
    // Equal counts together with the lowest and highest id show that no card is missing and none
    // is doubled where one read ends and the next begins.
    EXPECT_EQ(lines("COUNT(*) || '/' || COUNT(DISTINCT STOKID) || '/' || MIN(STOKID) || '/' || MAX(STOKID)"),
              "1200/1200/1/1200");
    // A card from the middle of the range shows that code and name belong to the right id, which
    // the counts alone could not tell.
    EXPECT_EQ(rows("SELECT STOK_KODU || '/' || CINSI FROM work.fatura_alt_bilgi WHERE STOKID = 777"), "K777/Kart 777");

    TFaturaUstBlg shown;
    // The header on screen gives some values and loses others: the note number is kept, while the
    // total of 99 and the guarantor's name must be gone from the result.
    shown.IRSALIYE_NO = QStringLiteral("I-5");
    shown.TOPLAM = m("99");
    shown.KEFIL_ADSOYAD = QStringLiteral("Kefil");
    const TFaturaUstBlg h = deliveriesHeader(shown, deliveries.first(), {true, false, QDate(2026, 3, 9)});
    EXPECT_EQ(h.A_S, 2);
    EXPECT_EQ(h.ACIKLAMA1, QString("1-1 / -- Numaralı sipariş"));
    EXPECT_EQ(h.KDV_ORANI, m("18"));
    EXPECT_EQ(h.PTID, 2);
    EXPECT_EQ(h.TOPLAM, Money());
    EXPECT_EQ(h.IRSALIYE_NO, QString("I-5"));
    EXPECT_EQ(h.KDV_DAHIL, QString("E"));
    EXPECT_EQ(h.KAPALI_FATURI, QString("H"));
    EXPECT_EQ(h.FATURA_TARIHI, QDate(2026, 3, 9));
    EXPECT_TRUE(QString(h.KEFIL_ADSOYAD).isEmpty());
    EXPECT_EQ(h.ODM_TURU, 14);
    EXPECT_EQ(h.CHID, -1);
}

TEST_F(Conversions, DispatchNotesBecomeAnInvoiceGroupedByCardOrNot)
{
    twoNotes();
    // Grouped KALEM traced: 4 + 2 = 6 at the later price of 12 is 72, less 10% (7.2) is 64.8. Tax
    // at 8% is 5.18, and the line total of 69.98 is 64.8 + 5.18. SİLGİ occurs once, so its stored
    // amounts are taken as they are.
    const struct {
        bool group;
        const char *lines;
    } cases[] = {
        // The later row gives every value but the summed quantity; the line is recalculated.
        {true, "|2|SİLGİ|Silgi|ADET|5|2|10|0|0|18|1.8|1\nB|1|KALEM|Kalem 2|KUTU|6|12|69.98|10|7.2|8|5.18|2"},
        // Each note in the engine's order of its lines.
        {false, "|2|SİLGİ|Silgi|ADET|5|2|10|0|0|18|1.8|1\nA|1|KALEM|Kalem|ADET|4|10|40|0|0|18|7.2|1\n"
                "B|1|KALEM|Kalem 2|KUTU|2|12|21.6|10|2.4|8|1.73|2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        ASSERT_TRUE(invoiceLines().recreate());
        ASSERT_TRUE(inserted(dispatchNoteLines(notes({20, 21}), c.group, {})));
        EXPECT_EQ(lines("OZELNO, STOKID, STOK_KODU, CINSI, BIRIMI, MIKTAR, FIYAT, TUTAR, ISK_OR, ISK_TUT, KDV_OR, "
                        "KDV_TUT, DEPO_ID"),
                  c.lines);
    }

    // Several notes: no single number or date; the first note's amounts only.
    TFaturaUstBlg h = notesHeader({}, notes({20, 21}), {false, true, QDate(2026, 3, 9)});
    EXPECT_EQ(h.IRSALIYE_NO, kSeveralNotes);
    EXPECT_FALSE(h.IRSALIYE_TARIHI.isValid());
    // The amounts are not added up over the notes. Freight is 5 and not 5 + 7 = 12, and the grand
    // total 62.54 is that of note 20 alone.
    EXPECT_EQ(h.NAKLIYE, m("5"));
    EXPECT_EQ(h.ISKONTO, m("2"));
    EXPECT_EQ(h.EKGIDER, m("1"));
    EXPECT_EQ(h.GENEL_TOPLAM, m("62.54"));
    EXPECT_EQ(h.PTID, 3);
    EXPECT_EQ(h.A_S, 2);
    EXPECT_EQ(h.KAPALI_FATURI, QString("E"));
    // One note gives its own; a note whose header is gone gives no amounts.
    h = notesHeader({}, notes({21}), {});
    EXPECT_EQ(h.IRSALIYE_NO, QString("I-21"));
    EXPECT_EQ(h.IRSALIYE_TARIHI, QDate(2026, 3, 4));
    EXPECT_EQ(h.NAKLIYE, m("7"));
    // Amounts are read from the stored note and not from the selection, so once the row is gone
    // they fall back to zero without an error.
    ASSERT_TRUE(exec("DELETE FROM cari_irsaliye WHERE CHID = 21"));
    h = notesHeader({}, notes({21}), {});
    EXPECT_EQ(h.NAKLIYE, Money());
    EXPECT_EQ(h.PTID, 0);
}

} // namespace
