// The term-records list on a real company: items and payments of mixed
// kinds, sides, currencies and dates judged through the WHERE line the
// filter builds, the totals (an item whose kind or currency has no row is
// listed and counted), the search modes with an apostrophe, and the order
// that ends in the item's date and key.
#include "accounts/accounts.h"
#include "accounts/term_list.h"
#include "core/currency_format.h"
#include "core/sqlformat.h"
#include "support/data_module_fixture.h"
#include "support/query_plan.h"

namespace {

using term_list::Filter;
using term_list::Match;
using term_list::SearchColumn;

// Seeds cards, headers, open items and payments, so that each filter case keeps a different set of
// keys. The tests compare the WHERE and ORDER BY text the filter produces, then open the list or
// read the totals with the same filter to see which rows that text really keeps.
struct TermList : DataModuleFixture {
    TermList() { registerSubsystem = registerAccounts; }

    void SetUp() override
    {
        DataModuleFixture::SetUp();
        // The codes tell the search modes apart: AB1 equals one card, starts two (AB1, AB10), and
        // AB is contained in all three but does not start XAB.
        exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM, MGRP_ID, IADI_SOYADI, GSM) VALUES "
             "(1, 'AB1', 'O''Brien', 0, 1, 'Ayşe', '0532'), (2, 'AB10', 'Beta', 0, 2, 'Can', ''), "
             "(3, 'XAB', 'Gamma', 1, 1, 'Ece', '0533')");
        // Items and payments reach their card only through these headers: 10 leads to card 1, 20
        // to card 2 and 30 to card 3.
        exec("INSERT INTO cari_hareketleri_araci (CHID, CID, FTR) VALUES (10, 1, 0), (20, 2, 1), (30, 3, 0)");
        // key, header, due date, amount, document, kind, side, currency
        item(1, 10, "2026-03-05", "100", "E'1", 20, 2, 1);
        item(2, 10, "2026-03-20", "50.5", "E2", 18, 2, 1);
        item(3, 20, "2026-03-05", "30", "E3", 4, 1, 1);
        item(4, 20, "2026-03-07", "7", "E4", 20, 2, 2);
        item(5, 30, "2026-04-02", "9", "E5", 99, 2, 1);   // kind without a row
        item(6, 30, "2026-03-09", "4", "E6", 17, 2, 7);   // currency without a row
        item(7, 10, "2026-03-05", "1", "E7", 20, 2, 3);
        // Both payments were due in February, so a March range can find payment 1 only by its
        // payment date, 2026-03-03.
        exec("INSERT INTO cari_taksit_odemeler (ODEMEREF, CHID, TAKSIT_TARIH, ODEME_TARIHI, TAKSIT_TUTAR, EVRAKNO, "
             "ACIKLAMA, PTID, HAREKET_CINSI, HAREKET_TURU) VALUES (1, 20, '2026-02-01', '2026-03-03', 12, 'P1', 'x', "
             "1, 4, 1), (2, 10, '2026-02-01', '2026-01-03', 8, 'P2', 'y', 1, 20, 2)");
    }
    static void item(int key, int header, const char *day, const char *amount, const char *doc, int kind, int side,
                     int currency)
    {
        // The three-text arg() fills %3 to %5 in one pass, and each later arg() takes the lowest
        // marker left. The currency therefore goes first, as PTID is %6, although it is the last
        // parameter. Only the document is quoted; day and amount go in as written.
        exec(QStringLiteral("INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, "
                            "PTID, HAREKET_CINSI, HAREKET_TURU, CRID) VALUES (%1, %2, '%3', %4, %5, %6, %7, %8, 0)")
                 .arg(key)
                 .arg(header)
                 .arg(QLatin1String(day), QLatin1String(amount), SqlQuoted(QString::fromUtf8(doc)))
                 .arg(currency)
                 .arg(kind)
                 .arg(side));
    }
    // Opens the list the filter's closed flag asks for and returns its keys in row order, so the
    // cases check sorting as well as selection. The dataset and key column must switch together:
    // payments are keyed by ODEMEREF, open items by TAKSREF.
    QStringList keys(const Filter &f)
    {
        db::Dataset &list = ds(f.closed ? "SQL_KapaliListe" : "SQL_VadeliListe");
        EXPECT_TRUE(term_list::openList(list, f));
        QStringList out;
        for (int r = 0; r < list.count(); ++r)
            out << list.value(r, f.closed ? "ODEMEREF" : "TAKSREF").toString();
        return out;
    }
};

// The month is fixed, so the result does not depend on the day the test runs. The side is left at
// its default, 2.
Filter defaultShow()
{
    // "Yeni Sorgu": this month, TL, in use, "VADELİ ALACAK".
    return Filter{.state = 0, .dateRange = true, .from = QDate(2026, 3, 1), .to = QDate(2026, 3, 31), .currency = 1};
}

} // namespace

TEST_F(TermList, WhereLinesInTheirOrderAndTheRowsTheyKeep)
{
    // The side is a condition even when nothing else is set. Currency -1 adds none, whereas state
    // 0 below is a real condition.
    EXPECT_EQ(term_list::whereLine(Filter{.currency = -1}), "WHERE (cari_taksitler.HAREKET_TURU = 2)");
    EXPECT_EQ(term_list::whereLine(defaultShow()),
              "WHERE (cari_ustblg.KART_DRM = 0) AND ( cari_taksitler.TAKSIT_TARIH BETWEEN '2026-03-01' AND "
              "'2026-03-31') AND (cari_taksitler.HAREKET_TURU = 2) AND (cari_taksitler.PTID = 1)");
    // For the closed list the kind, date, side and currency conditions move to the payments table,
    // and the date becomes ODEME_TARIHI. The apostrophe is doubled for the SQL text, and the
    // ESCAPE clause lets a typed % or _ be matched literally.
    EXPECT_EQ(term_list::whereLine(Filter{.closed = true, .state = 1, .group = 3, .text = "a'b", .match = Match::Contains,
                                          .kind = 4, .dateRange = true, .from = QDate(2026, 1, 2),
                                          .to = QDate(2026, 1, 3), .direction = 1, .currency = 2}),
              "WHERE (cari_ustblg.KART_DRM = 1) AND (cari_ustblg.MGRP_ID = 3) AND ( cari_ustblg.UNVANI LIKE '%a''b%' ESCAPE '\\') "
              "AND ( cari_taksit_odemeler.HAREKET_CINSI = 4 ) AND ( cari_taksit_odemeler.ODEME_TARIHI BETWEEN "
              "'2026-01-02' AND '2026-01-03') AND (cari_taksit_odemeler.HAREKET_TURU = 1) AND "
              "(cari_taksit_odemeler.PTID = 2)");

    // With no column chosen the order is card, date, key: items 1 and 7 share card 1 and 5 March,
    // so the key puts 1 first, and 2 follows on 20 March. Item 3 is on side 1 and appears only
    // when that side is asked for. Unescaped, "A_" would match AB1 and AB10 and "%" every title;
    // both must find nothing.
    const struct {
        const char *name;
        Filter f;
        QStringList keys;
    } cases[] = {
        {"default show", defaultShow(), {"1", "2"}},
        {"every currency, no dates", Filter{}, {"1", "7", "2", "4", "6", "5"}},
        {"kind 99 listed", Filter{.kind = 99}, {"5"}},
        {"debit side", Filter{.direction = 1}, {"3"}},
        {"group 2, not in use", Filter{.state = 1, .group = 1}, {"6", "5"}},
        {"apostrophe, starts with", Filter{.text = "o'b"}, {"1", "7", "2"}},
        {"code starts with", Filter{.column = SearchColumn::Code, .text = "AB1"}, {"1", "7", "2", "4"}},
        {"code equals", Filter{.column = SearchColumn::Code, .text = "AB1", .match = Match::Equals}, {"1", "7", "2"}},
        {"code contains", Filter{.column = SearchColumn::Code, .text = "AB", .match = Match::Contains},
         {"1", "7", "2", "4", "6", "5"}},
        {"one account exact whatever the mode",
         Filter{.column = SearchColumn::Code, .text = "AB1", .match = Match::Contains, .exact = true}, {"1", "7", "2"}},
        {"no mode checked", Filter{.text = "zzz", .match = Match::None}, {"1", "7", "2", "4", "6", "5"}},
        {"document with an apostrophe", Filter{.column = SearchColumn::DocumentNo, .text = "E'1"}, {"1"}},
        {"contact", Filter{.column = SearchColumn::Contact, .text = "ay"}, {"1", "7", "2"}},
        {"a typed percent is a character", Filter{.text = "%", .match = Match::Contains}, {}},
        {"a typed underscore is a character", Filter{.column = SearchColumn::Code, .text = "A_"}, {}},
        {"a NUL is dropped", Filter{.text = QStringLiteral("o'") + QChar(0) + QStringLiteral("b")}, {"1", "7", "2"}},
        {"closed, payment date", Filter{.closed = true, .dateRange = true, .from = QDate(2026, 3, 1),
                                        .to = QDate(2026, 3, 31), .direction = 1}, {"1"}},
        {"closed, credit", Filter{.closed = true}, {"2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keys(c.f), c.keys);
    }
}

TEST_F(TermList, TotalsCountWhatTheJoinsOfTheListWouldDrop)
{
    TLSymbol = "TL";
    EURSymbol = "EUR";
    USDSymbol = "USD";
    // totalsRead only prepares the read; the second pair of parentheses runs it here. A failed
    // read is reported and gives empty sums, so the remaining checks still run.
    const auto sums = [](const Filter &f) {
        const std::optional<term_list::Sums> s = term_list::totalsRead(f)();
        EXPECT_TRUE(s);
        return s ? *s : term_list::Sums{};
    };
    term_list::Sums all = sums(Filter{});
    // The slot is the currency number less one. Item 3 is left out as a debit, and item 6, in
    // currency 7, is in none of the three slots checked.
    EXPECT_EQ(all.byCurrency[0], Money::fromDouble(159.5));  // 100 + 50.5 + 9 of kind 99
    EXPECT_EQ(all.byCurrency[1], Money::fromWhole(7));
    EXPECT_EQ(all.byCurrency[2], Money::fromWhole(1));
    const QString text = term_list::totalsText(Filter{}, all);
    EXPECT_TRUE(text.startsWith(" Toplamlar : ")) << text.toStdString();
    // Two separators mean three currency totals in the text. With a single currency chosen the
    // heading turns singular and one symbol ends the line.
    EXPECT_EQ(text.count("  |  "), 2);

    Filter tl = defaultShow();
    const term_list::Sums one = sums(tl);
    // 100 + 50.5. Item 5 drops out because it is due in April and its card is not in use.
    EXPECT_EQ(one.byCurrency[0], Money::fromDouble(150.5));
    EXPECT_TRUE(term_list::totalsText(tl, one).startsWith(" Toplam : ")) << term_list::totalsText(tl, one).toStdString();
    EXPECT_TRUE(term_list::totalsText(tl, one).endsWith(" TL "));

    // An empty sum is 0; the closed list sums the payments.
    EXPECT_EQ(sums(Filter{.kind = 2}).byCurrency[0], Money());
    EXPECT_EQ(sums(Filter{.closed = true, .direction = 1}).byCurrency[0], Money::fromWhole(12));
}

// The cards come in order and each card's items are found through the
// list's index on what the default show keeps, not read one by one.
TEST_F(TermList, EachCardsItemsAreFoundThroughTheListIndex)
{
    db::Dataset &list = ds("SQL_VadeliListe");
    ASSERT_TRUE(term_list::openList(list, defaultShow()));
    const std::optional<QString> plan = queryPlan(list.statement());
    ASSERT_TRUE(plan);
    const QString text = *plan;
    // The three columns compared by equality come before the date, so the index can narrow by all
    // of them and then read one date range; BETWEEN appears as the > and < pair. Renaming the
    // index, reordering its columns or dropping a condition from the default show changes this
    // text.
    EXPECT_TRUE(text.contains("IX_cari_taksitler_liste (CHID=? AND HAREKET_TURU=? AND PTID=? AND TAKSIT_TARIH>? AND "
                              "TAKSIT_TARIH<?)"))
        << text.toStdString();
    list.close();
}

TEST_F(TermList, OrderEndsInTheItemsDateAndKey)
{
    EXPECT_EQ(term_list::orderBy(Filter{}), "ORDER BY Cari_ustblg.RCN, cari_taksitler.TAKSIT_TARIH, cari_taksitler.TAKSREF");
    // A chosen column replaces the card number in front, but date and key stay behind it, so rows
    // with equal amounts keep a fixed order.
    EXPECT_EQ(term_list::orderBy(Filter{.closed = true}, "TAKSIT_TUTAR"),
              "ORDER BY TAKSIT_TUTAR ASC, cari_taksit_odemeler.ODEME_TARIHI, cari_taksit_odemeler.ODEMEREF");
    db::Dataset &list = ds("SQL_VadeliListe");
    ASSERT_TRUE(term_list::openList(list, Filter{}, "TAKSIT_TUTAR"));
    QStringList got;
    for (int r = 0; r < list.count(); ++r)
        got << list.value(r, "TAKSREF").toString();
    // Amounts 1, 4, 7, 9, 50.5, 100 sort as numbers; as text, 100 would come before 4. The cards
    // no longer group the rows.
    EXPECT_EQ(got, QStringList({"7", "6", "4", "5", "2", "1"}));
}
