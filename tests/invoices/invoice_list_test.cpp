// The saved-document lists' WHERE in its fixed order, their totals per
// currency and count over a small company, and the checks of turning
// dispatch notes into an invoice.
#include "core/currency_format.h"
#include "invoices/invoice_list.h"
#include "invoices/invoice_save.h"
#include "platform/db/statement.h"
#include "support/company_fixture.h"

#include <gtest/gtest.h>

using namespace invoices;

namespace {

TEST(InvoiceListWhere, FiltersInTheirOrder)
{
    // An untouched filter leaves just the FTR condition, so the defaults of the other members must
    // all mean "no restriction".
    ListFilter all;
    EXPECT_EQ(listWhere(all).text, "WHERE (cari_hareketleri_araci.FTR = 1)");

    ListFilter f;
    // 0 is a real card state here and adds its condition. State 1 selects the open invoices, 'H';
    // state 2, used further down, selects the closed ones, 'E'.
    f.cardState = 0;
    f.group = 3;
    f.kind = 2;
    f.state = 1;
    f.dated = true;
    f.from = QDate(2016, 3, 1);
    f.to = QDate(2016, 3, 31);
    // The currency is not part of the filter. inCurrency() adds it at the end, so the same WHERE
    // can be narrowed to one currency after another.
    EXPECT_EQ(inCurrency(listWhere(f), 1).text,
              "WHERE (cari_hareketleri_araci.FTR = 1) AND (cari_ustblg.KART_DRM = 0) AND (cari_ustblg.MGRP_ID = 3) "
              "AND ( cari_hareketleri_araci.A_S = '2') AND ( cari_hareketleri_araci.KAPALI_FATURI = 'H' ) AND ( "
              "cari_hareketleri_araci.FATURA_TARIHI BETWEEN '2016-03-01' AND '2016-03-31') AND ( "
              "cari_hareketleri_araci.PTID = 1)");

    // A cleared criterion makes the text add nothing; a cheque is either kind.
    ListFilter g;
    g.searchText = QStringLiteral("x");
    g.match = SearchMatch::None;
    g.paymentKind = paid::FirmCheque;
    g.dated = true;
    g.dateColumn = ListDate::Recorded;
    // Equal dates select a single day, since BETWEEN includes both ends.
    g.from = g.to = QDate(2026, 1, 2);
    EXPECT_EQ(listWhere(g).text,
              "WHERE (cari_hareketleri_araci.FTR = 1) AND ( cari_hareketleri_araci.ODM_TURU IN (4, 20) ) AND ( "
              "cari_hareketleri_araci.KYTR BETWEEN '2026-01-02' AND '2026-01-02')");

    // The typed text is quoted, its apostrophe doubled and a % a character.
    ListFilter s;
    // In the SQL text O'N% becomes O''N\%; the outer two % are the wildcards of a "contains"
    // search, and ESCAPE names the backslash that makes the inner one a plain character.
    s.searchText = QStringLiteral("O'N%");
    EXPECT_EQ(listWhere(s).text,
              "WHERE (cari_hareketleri_araci.FTR = 1) AND ( cari_ustblg.UNVANI LIKE '%O''N\\%%' ESCAPE '\\')");
    s.match = SearchMatch::Equals;
    // An = comparison has no wildcards, so the % stays as typed and only the apostrophe is
    // doubled.
    EXPECT_EQ(listWhere(s).text, "WHERE (cari_hareketleri_araci.FTR = 1) AND ( cari_ustblg.UNVANI = 'O''N%')");
}

TEST(DispatchNoteListWhere, FiltersInTheirOrder)
{
    struct Case {
        const char *name;
        int kind;
        const char *conversion;
        bool dated;
        int currency;
        const char *where;
    };
    // Kind 0, an empty conversion and currency -1 each mean no restriction. Unlike invoices,
    // dispatch notes have no fixed condition, which is why the WHERE can be blank at all.
    const Case cases[] = {
        // No condition leaves a blank, and the currency then ends the last
        // join's ON clause.
        {"nothing, TL", 0, "", false, 1, "  AND ( cari_irsaliye.PTID = 1)"},
        {"nothing, every currency", 0, "", false, -1, " "},
        {"sale not converted", 2, "H", false, -1,
         "WHERE ( cari_irsaliye.A_S = '2') AND ( cari_irsaliye.IRS2FAT = 'H' )"},
        {"converted, dated, EUR", 0, "E", true, 2,
         "WHERE ( cari_irsaliye.IRS2FAT = 'E' ) AND ( cari_irsaliye.IRSALIYE_TARIHI BETWEEN '2016-03-01' AND "
         "'2016-03-31') AND ( cari_irsaliye.PTID = 2)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ListFilter f;
        f.documents = Documents::DispatchNotes;
        f.kind = c.kind;
        f.conversion = QString::fromLatin1(c.conversion);
        f.dated = c.dated;
        // Set in every case, though the dates take effect only where dated is true.
        f.dateColumn = ListDate::DispatchNote;
        f.from = QDate(2016, 3, 1);
        f.to = QDate(2016, 3, 31);
        const ListWhere w = listWhere(f);
        EXPECT_EQ(c.currency > 0 ? inCurrency(w, c.currency).text : w.text, QString::fromLatin1(c.where));
    }
}

TEST(DispatchNoteConversion, CaptionAndChecks)
{
    EXPECT_EQ(conversionCaption(1), QStringLiteral("Seçili İrsaliyeyi Faturaya Dönüştür"));
    EXPECT_EQ(conversionCaption(3), QStringLiteral("Seçili İrsaliyeleri Faturaya Dönüştür"));

    // Fills the id, the account and the kind; the checks below vary just the last two.
    const auto note = [](qint32 id, qint32 account, qint32 kind) {
        TSelectIrsaliye n;
        n.IRS_ID = id;
        n.CID = account;
        n.A_S = kind;
        return n;
    };
    // An empty selection has its own outcome, so it is not taken for a uniform one that may be
    // converted.
    EXPECT_EQ(checkConversion({}), ConversionCheck::Empty);
    EXPECT_EQ(checkConversion({note(1, 5, 2), note(2, 5, 2)}), ConversionCheck::Ok);
    EXPECT_EQ(checkConversion({note(1, 5, 2), note(2, 5, 1)}), ConversionCheck::Mixed) << "a purchase and a sale";
    EXPECT_EQ(checkConversion({note(1, 5, 2), note(2, 6, 2)}), ConversionCheck::Mixed) << "two accounts";
}

// The company is small but chosen so that wrong filters show: "C1" is a whole code, the start of
// "C10" and a word in the third card's title, and header 5 has FTR 0 with an amount of 100 that
// would stand out in any total.
class InvoiceList : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        ASSERT_TRUE(LoadCurrencyFormats(company.dir()));
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM) VALUES (1, 'C1', 'O''NEIL İNŞAAT', 0), "
                         "(2, 'C10', 'BETA', 0), (3, 'X1', 'İZMİR C1 TİC', 0)"));
        ASSERT_TRUE(exec(
            "INSERT INTO cari_hareketleri_araci (CHID, CID, FATURA_NO, FATURA_TARIHI, GENEL_TOPLAM, A_S, PTID, "
            "ODM_TURU, KAPALI_FATURI, FTR) VALUES (1, 1, 'A', '2016-03-01', 0.1, 2, 1, 14, 'E', 1), "
            "(2, 1, 'B', '2016-03-02', 0.2, 2, 1, 20, 'E', 1), (3, 2, 'C', '2016-03-03', 5.5, 1, 2, 4, 'E', 1), "
            "(4, 3, 'D', '2016-03-04', 7, 2, 1, 17, 'H', 1), (5, 1, 'E', '2016-03-05', 100, 2, 1, 14, 'E', 0)"));
    }
    QString chids(const ListFilter &f, int currency = -1)
    {
        const ListWhere w = listWhere(f);
        QStringList out;
        // The header's id is read by position, column 6 of the list statement. Moving a column in
        // listStatement() breaks this helper and its twin for dispatch notes.
        db::Select found(listStatement(currency > 0 ? inCurrency(w, currency) : w), {}, QStringLiteral("SQL_FATS"));
        while (found.next())
            out << found.value(6).toString();
        return out.join(',');
    }
};

TEST_F(InvoiceList, SearchesTotalsAndCount)
{
    ListFilter f;
    EXPECT_EQ(chids(f), "1,2,3,4") << "an FTR 0 header is never listed";
    EXPECT_EQ(chids(f, 1), "1,2,4");
    // The three currencies even when one sums to 0.
    EXPECT_EQ(totalsText(listWhere(f), -1),
              QStringLiteral(" Toplamlar : 7,30 TL  |  5,50 €  |  0,00 $ "));
    EXPECT_EQ(totalsText(listWhere(f), 2), QStringLiteral(" Toplam : 5,50 € "));

    struct Case {
        const char *name;
        const char *column, *text;
        SearchMatch match;
        const char *found;
    };
    // The searches run on the real database, so they also cover letter case: "o'ne" finds O'NEIL
    // and "izmir" finds İZMİR. The lone % finds nothing, because no title holds that character.
    const Case cases[] = {
        {"apostrophe", "cari_ustblg.UNVANI", "o'ne", SearchMatch::Contains, "1,2"},
        {"Turkish case", "cari_ustblg.UNVANI", "izmir", SearchMatch::Contains, "4"},
        {"starts with", "cari_ustblg.CARIKODU", "C1", SearchMatch::Prefix, "1,2,3"},
        {"equals", "cari_ustblg.CARIKODU", "C1", SearchMatch::Equals, "1,2"},
        {"percent is a character", "cari_ustblg.UNVANI", "%", SearchMatch::Contains, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ListFilter s;
        s.searchColumn = QString::fromLatin1(c.column);
        s.searchText = QString::fromUtf8(c.text);
        s.match = c.match;
        EXPECT_EQ(chids(s), QString::fromLatin1(c.found));
    }
    ListFilter cheque;
    cheque.paymentKind = paid::FirmCheque;
    // Asking for the firm's cheque also finds header 2, whose payment code is the customer's 20.
    EXPECT_EQ(chids(cheque), "2,3");
    ListFilter closed;
    closed.state = 2;
    EXPECT_EQ(chids(closed), "1,2,3");
    closed.state = 1;
    EXPECT_EQ(chids(closed), "4");
}

class DispatchNoteList : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        ASSERT_TRUE(LoadCurrencyFormats(company.dir()));
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM) VALUES (1, 'C1', 'ALFA', 0), "
                         "(2, 'C2', 'BETA', 0)"));
        // The IRS2FAT flag and the links in irs2fat are separate facts: note 13 is flagged 'E'
        // although invoice 99, to which it is linked, has no header.
        ASSERT_TRUE(exec("INSERT INTO cari_irsaliye (CHID, CID, IRSALIYE_NO, IRSALIYE_TARIHI, GENEL_TOPLAM, A_S, "
                         "PTID, ODM_TURU, IRS2FAT) VALUES (11, 1, 'I-11', '2016-03-01', 118, 2, 1, 14, 'H'), "
                         "(12, 1, 'I-12', '2016-03-02', 10.25, 2, 1, 14, 'E'), "
                         "(13, 2, 'I-13', '2016-03-03', 3, 1, 2, 14, 'E'), "
                         "(14, 2, 'I-14', '2016-03-04', 4, 1, 1, 14, 'E')"));
        // 12 is on a saved invoice; 13's invoice was deleted; 14 is on two
        // invoices, one of them gone.
        ASSERT_TRUE(exec("INSERT INTO cari_hareketleri_araci (CHID, CID, A_S, PTID, ODM_TURU, FTR) VALUES "
                         "(100, 1, 2, 1, 14, 1), (101, 2, 1, 1, 14, 1)"));
        ASSERT_TRUE(exec("INSERT INTO irs2fat (FAT_ID, IRS_ID, IRSALIYE_NO) VALUES (100, 12, 'I-12'), "
                         "(99, 13, 'I-13'), (98, 14, 'I-14'), (101, 14, 'I-14')"));
    }
    // Takes a finished WHERE, so each test decides for itself whether inCurrency() is applied.
    QString chids(const ListWhere &w)
    {
        QStringList out;
        db::Select found(listStatement(w), {}, QStringLiteral("SQL_IRS"));
        while (found.next())
            out << found.value(6).toString();
        return out.join(',');
    }
};

TEST_F(DispatchNoteList, BlankWhereStillRestrictsByCurrency)
{
    ListFilter f;
    f.documents = Documents::DispatchNotes;
    EXPECT_EQ(chids(listWhere(f)), "11,12,13,14");
    // Note 13, in currency 2, drops out even though the text holds no WHERE word: the condition
    // works as part of the last join.
    EXPECT_EQ(chids(inCurrency(listWhere(f), 1)), "11,12,14");
    // 118 + 10.25 + 4 = 132,25 TL; note 13 makes the 3,00 €.
    EXPECT_EQ(totalsText(listWhere(f), -1), QStringLiteral(" Toplamlar : 132,25 TL  |  3,00 €  |  0,00 $ "));
    EXPECT_EQ(totalsText(listWhere(f), 2), QStringLiteral(" Toplam : 3,00 € "));
    f.conversion = QStringLiteral("H");
    EXPECT_EQ(chids(listWhere(f)), "11");
    // Cleared first, because no note is both unconverted and of kind 1.
    f.conversion.clear();
    f.kind = 1;
    EXPECT_EQ(chids(inCurrency(listWhere(f), 1)), "14");
}

TEST_F(DispatchNoteList, ConvertedNotesAreThoseWhoseInvoiceStillExists)
{
    QList<TSelectIrsaliye> notes;
    for (int id : {11, 12, 13, 14}) {
        TSelectIrsaliye n;
        // Only the id is filled, so the numbers that come back are read from the database and not
        // from the notes passed in.
        n.IRS_ID = id;
        notes << n;
    }
    // 12 and 14 each have a link to an existing header. Note 14 also has a link to 98, which is
    // gone, yet it is listed once; 13 has only a dead link and 11 has none.
    EXPECT_EQ(convertedNotes(notes), QStringList({"I-12", "I-14"}));
    EXPECT_EQ(convertedNotes(notes.mid(0, 1)), QStringList());
    // For a single id the count says whether the note itself exists, whatever became of its
    // invoice: 13 gives 1.
    EXPECT_EQ(headerCount(Documents::DispatchNotes, 13), 1);
    EXPECT_EQ(headerCount(Documents::DispatchNotes, 99), 0);
}

} // namespace
