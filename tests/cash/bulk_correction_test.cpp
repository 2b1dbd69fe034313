// Replacing and clearing a description or a type in every cash-book row.
#include "cash/bulk_correction.h"
#include "support/company_fixture.h"

namespace {

// The fixture seeds two types and three rows that share one description, so expected counts follow
// from it: three rows by description, two of 'KİRA', one of 'MAAŞ'. The tests change the book
// through bulk_correction, then read rows and type list back with rows() and types().
class BulkCorrection : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // types() compares the whole list, so types already present must go first.
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Turler")));
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Turler (TUR_ADI, CINSI) VALUES ('KİRA', 'GİDER'), ('MAAŞ', '')")));
        int sn = 0;
        for (const char *tur : {"KİRA", "KİRA", "MAAŞ"})
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, ACIKLAMA) VALUES (?, '2024-03-10', ?, ?)"),
                             {++sn, QString::fromUtf8(tur), QStringLiteral("Ocak '24 kirası")}));
    }
    int rows(const QString &where, const QVariantList &values = {}) const
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM Kasam WHERE ") + where, values).toInt();
    }
    QString types() const
    {
        return value(QStringLiteral("SELECT group_concat(TUR_ADI, ',') FROM (SELECT TUR_ADI FROM Turler ORDER BY 1)")).toString();
    }
};

TEST_F(BulkCorrection, ReplacesDescriptionsAndTypesEverywhere)
{
    // Old and new text both hold apostrophes, which would end an SQL literal if pasted in
    // unescaped.
    EXPECT_TRUE(bulk_correction::replace(1, QStringLiteral("Ocak '24 kirası"), QStringLiteral("Şubat 'kira'")));
    EXPECT_EQ(rows(QStringLiteral("ACIKLAMA = ?"), {QStringLiteral("Şubat 'kira'")}), 3);

    EXPECT_TRUE(bulk_correction::replace(2, QStringLiteral("KİRA"), QStringLiteral("İŞYERİ KİRASI")));
    EXPECT_EQ(rows(QStringLiteral("TUR = 'İŞYERİ KİRASI'")), 2);
    // The renamed type sorts last because İ is a multi-byte UTF-8 character, above the ASCII M.
    EXPECT_EQ(types(), QStringLiteral("MAAŞ,İŞYERİ KİRASI"));
}

TEST_F(BulkCorrection, RenamingToAnExistingTypeMergesTheRowsAndKeepsBothTypes)
{
    EXPECT_TRUE(bulk_correction::replace(2, QStringLiteral("KİRA"), QStringLiteral("MAAŞ")));
    // Two renamed rows plus the one seeded as 'MAAŞ'.
    EXPECT_EQ(rows(QStringLiteral("TUR = 'MAAŞ'")), 3);
    EXPECT_EQ(types(), QStringLiteral("KİRA,MAAŞ"));
}

TEST_F(BulkCorrection, ClearLeavesTheTypeList)
{
    EXPECT_TRUE(bulk_correction::clear(2, QStringLiteral("KİRA")));
    EXPECT_EQ(rows(QStringLiteral("TUR = ''")), 2);
    EXPECT_EQ(types(), QStringLiteral("KİRA,MAAŞ"));
    // 'MAAŞ' still has its row, so the false comes from the field number 3, not from a lack of
    // matches.
    EXPECT_FALSE(bulk_correction::clear(3, QStringLiteral("MAAŞ")));
}

} // namespace
