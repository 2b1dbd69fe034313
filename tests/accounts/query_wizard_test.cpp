// The query wizard's conditions as a table, each run against the company
// so the engine accepts it; the refusals; code 2 beside code 20.
#include "accounts/accounts.h"
#include "accounts/query_wizard.h"
#include "support/data_module_fixture.h"

namespace {

using query_wizard::Criterion;

// Passes column ids and criteria to query_wizard::build and compares the SQL, readable text and
// error it returns; each accepted SQL is also counted against real rows. The id's first character
// sets the column's type: 0 for text, 1 for numbers, 2 for dates, with -1 standing for no column.
// The same ids drive the value lists and the operator lists. The constructor sets
// registerSubsystem, so it is in place before the fixture's SetUp runs.
struct QueryWizard : DataModuleFixture {
    QueryWizard() { registerSubsystem = registerAccounts; }
};

} // namespace

TEST_F(QueryWizard, ConditionsAreWrittenAsTheEngineReadsThem)
{
    // The doubled quote stores the name as AB'C Ltd. Both movements point at this account through
    // MRID = RCN, so the join used for counting yields two rows at most.
    exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI) VALUES (1, 'A', 'AB''C Ltd')");
    exec("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID) VALUES "
         "(1, 1, '2016-02-10', 2, 1, 150, 1), (2, 1, '2016-03-01', 20, 2, 600, 1)");
    // A criterion holds an operator index, the text and, for a chosen entry, its code: {0, "BORÇ",
    // 1} puts 1 in the SQL and BORÇ in the readable text. With amounts of 150 and 600, "> 100 and
    // < 500" keeps only the first, while the "or" case keeps both.
    const struct {
        const char *id, *caption;
        Criterion first, second;
        bool orJoin;
        const char *sql, *readable;
        int rows;
    } cases[] = {
        {"1cari_hareketleri.HAREKET_TURU", "B / A", {0, "BORÇ", 1}, {}, false,
         "(cari_hareketleri.HAREKET_TURU = 1)", "(B / A = BORÇ)", 1},
        {"1cari_hareketleri.TUTAR", "Toplam Tutar", {5, "100"}, {6, "500"}, false,
         "(cari_hareketleri.TUTAR > 100 and cari_hareketleri.TUTAR < 500)",
         "(Toplam Tutar > 100 and Toplam Tutar < 500)", 1},
        {"1cari_hareketleri.TUTAR", "Toplam Tutar", {5, "100,5"}, {6, "500"}, true,
         "(cari_hareketleri.TUTAR > 100.5 or cari_hareketleri.TUTAR < 500)",
         "(Toplam Tutar > 100.5 or Toplam Tutar < 500)", 2},
        {"0cari_ustblg.UNVANI", "Ticari Unvanı", {2, "AB'C"}, {}, false, "(cari_ustblg.UNVANI Like 'AB''C%')",
         "(Ticari Unvanı Like 'AB''C%')", 2},
        {"2cari_hareketleri.KTARIHI", "Kayıt Tarihi", {}, {7, "01.03.2016"}, false,
         "(cari_hareketleri.KTARIHI >= '2016-03-01')", "(Kayıt Tarihi >= '2016-03-01')", 1},
        {"1cari_hareketleri.HAREKET_CINSI", "İşlem Şekli", {0, "AÇIK HESAP", 2}, {0, "X", 20}, true,
         "(cari_hareketleri.HAREKET_CINSI = 2 or cari_hareketleri.HAREKET_CINSI = 20)",
         "(İşlem Şekli = AÇIK HESAP or İşlem Şekli = X)", 2},
    };
    for (const auto &c : cases) {
        const query_wizard::Condition q =
            query_wizard::build(QLatin1String(c.id), QString::fromUtf8(c.caption), c.first, c.second, c.orJoin);
        EXPECT_TRUE(q.error.isEmpty()) << c.sql << q.error.toStdString();
        EXPECT_EQ(q.sql, QString::fromUtf8(c.sql));
        EXPECT_EQ(q.readable, QString::fromUtf8(c.readable));
        // The condition is appended as it stands, so a quoting or column mistake fails in the
        // engine even if the text comparison was written to match it.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cari_hareketleri INNER JOIN cari_ustblg ON "
                                        "cari_hareketleri.MRID = cari_ustblg.RCN WHERE ")
                         + q.sql)
                      .toInt(),
                  c.rows)
            << c.sql;
    }
}

TEST_F(QueryWizard, RefusalsNameTheirCriterion)
{
    // Each case breaks one thing: no column despite a filled criterion, no criterion at all, a day
    // that February lacks, and a second value that is no number after a valid first one.
    const struct {
        const char *id;
        Criterion first, second;
        const char *error;
    } cases[] = {
        {"-1", {0, "x"}, {}, "\r\nAlan seçimi yapınız !"},
        {"0cari_hareketleri.ACIKLAMA", {}, {}, "\r\nEn az bir ölçüt seçimi yapınız !"},
        {"2cari_hareketleri.KTARIHI", {0, "31.02.2016"}, {}, "\r\nBirinci Ölçüt için geçerli bir tarih girişi yapılmamış."},
        {"1cari_hareketleri.TUTAR", {0, "1"}, {0, "on"}, "\r\nİkinci Ölçüt için geçerli bir sayı girişi yapılmamış."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(query_wizard::build(QLatin1String(c.id), "x", c.first, c.second, false).error,
                  QString::fromUtf8(c.error))
            << c.id;
}

TEST_F(QueryWizard, ValueListsAndOperatorsFollowTheColumn)
{
    // 'b' is entered twice and before 'a', so the two expected choices show that repeats are
    // merged and the texts sorted.
    exec("INSERT INTO cari_hareketleri (ID, ACIKLAMA) VALUES (1, 'b'), (2, 'a'), (3, 'b')");
    const QList<query_wizard::Choice> texts = query_wizard::values("0cari_hareketleri.ACIKLAMA");
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].caption, "a");
    const QList<query_wizard::Choice> kinds = query_wizard::values("1cari_hareketleri.HAREKET_CINSI");
    ASSERT_FALSE(kinds.isEmpty());
    EXPECT_EQ(kinds[0].caption, "ALIŞ FATURASI");
    EXPECT_EQ(kinds[0].value.toInt(), 3);
    EXPECT_TRUE(query_wizard::values("1cari_hareketleri.TUTAR").isEmpty());
    // Only the type character matters here; "0x" names no real column and still gets the six text
    // operators.
    EXPECT_EQ(query_wizard::operators("0x").size(), 6);
    EXPECT_EQ(query_wizard::operators("2x").last().caption, "Küçük Eşittir");
    EXPECT_EQ(query_wizard::operators("-1").size(), 1);
}
