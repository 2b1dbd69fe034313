// The invoice list's WHERE in its fixed order, its totals per currency and
// its count over a small company.
#include "invoices/invoice_list.h"
#include "invoices/invoice_save.h"
#include "platform/db/statement.h"
#include "support/company_fixture.h"

#include <gtest/gtest.h>

using namespace invoices;

namespace {

TEST(InvoiceListWhere, FiltersInTheirOrder)
{
    ListFilter all;
    EXPECT_EQ(listWhere(all).text, "WHERE (cari_hareketleri_araci.FTR = 1)");
    EXPECT_TRUE(listWhere(all).bound.isEmpty());

    ListFilter f;
    f.cardState = 0;
    f.group = 3;
    f.kind = 2;
    f.state = 1;
    f.dated = true;
    f.from = QDate(2016, 3, 1);
    f.to = QDate(2016, 3, 31);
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
    g.from = g.to = QDate(2026, 1, 2);
    EXPECT_EQ(listWhere(g).text,
              "WHERE (cari_hareketleri_araci.FTR = 1) AND ( cari_hareketleri_araci.ODM_TURU IN (4, 20) ) AND ( "
              "cari_hareketleri_araci.KYTR BETWEEN '2026-01-02' AND '2026-01-02')");
}

class InvoiceList : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM) VALUES (1, 'C1', 'O''NEIL İNŞAAT', 0), "
                         "(2, 'C10', 'BETA', 0), (3, 'X1', 'İZMİR C1 TİC', 0)"));
        ASSERT_TRUE(exec(
            "INSERT INTO cari_hareketleri_araci (CHID, CID, FATURA_NO, FATURA_TARIHI, GENEL_TOPLAM, A_S, PTID, "
            "ODM_TURU, KAPALI_FATURI, FTR) VALUES (1, 1, 'A', '2016-03-01', 0.1, 2, 1, 14, 'E', 1), "
            "(2, 1, 'B', '2016-03-02', 0.2, 2, 1, 20, 'E', 1), (3, 2, 'C', '2016-03-03', 5.5, 1, 2, 4, 'E', 1), "
            "(4, 3, 'D', '2016-03-04', 7, 2, 1, 17, 'H', 1), (5, 1, 'E', '2016-03-05', 100, 2, 1, 14, 'E', 0)"));
    }
    QString chids(const ListFilter &f)
    {
        const ListWhere w = listWhere(f);
        QStringList out;
        db::Select found(listStatement(w), w.bound, QStringLiteral("SQL_FATS"));
        while (found.next())
            out << found.value(6).toString();
        return out.join(',');
    }
};

TEST_F(InvoiceList, SearchesTotalsAndCount)
{
    ListFilter f;
    EXPECT_EQ(chids(f), "1,2,3,4") << "an FTR 0 header is never listed";
    EXPECT_EQ(listCount(listWhere(f)), 4);
    EXPECT_EQ(listTotal(listWhere(f), 1), *Money::parse(QStringLiteral("7.3")));
    EXPECT_EQ(listTotal(listWhere(f), 3), Money());

    struct Case {
        const char *name;
        const char *column, *text;
        SearchMatch match;
        const char *found;
    };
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
    EXPECT_EQ(chids(cheque), "2,3");
}

} // namespace
