// The movement archive on a real company: a cash-posted movement leaves
// the balance but not the cash book; a long note, exact amounts and a
// due-dated movement go to the archive and back unchanged; a move that
// cannot be made leaves its row where it was and stops the walk there.
#include "accounts/accounts.h"
#include "accounts/movement_archive.h"
#include "core/balances.h"
#include "support/data_module_fixture.h"

namespace {

// The fixture hands over registerAccounts in its constructor so that it is in place before
// DataModuleFixture::SetUp runs. Each test then starts with three movements of account 5 in
// cari_hareketleri.
struct Archive : DataModuleFixture {
    Archive() { registerSubsystem = registerAccounts; }
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        Rights_cari_hareket = ModuleRights{true, true, true, true, true};
        // 70 plain letters and five Turkish ones make 75 characters but 80 bytes in UTF-8, so a
        // cut or a wrong encoding shows at the end of the text. QString::arg fills both %1 marks,
        // HESAP_SAHIBI and NOTLAR.
        const QString note = QString(70, QLatin1Char('n')) + QStringLiteral("ŞÖÇĞÜ");
        // 1 cash-posted (Kasam 5), 2 a due-dated credit with a 75-character
        // note and an amount of four decimals, 3 a plain credit.
        exec(QStringLiteral(
                 "INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, EVRAK_NO, VADE_TARIHI, CEK_DURUMU, CIRO_EDEN, "
                 "HAREKET_CINSI, HAREKET_TURU, ACIKLAMA, BANKA, SUBE, HESAP_NO, HESAP_SAHIBI, MIKTAR, BIRIM, "
                 "BIRIM_FIYAT, TUTAR, OZEL_KOD_1, OZEL_KOD_2, NOTLAR, CAHAID, HAREKET_GRUP, KASA_ID, PTID, "
                 "FATURA_ID, TAKS_OD_ID, VDL_ID, BANKA_ID) VALUES "
                 "(1, 5, '2026-03-01', 'E1', NULL, '', '', 14, 1, 'Kira', '', '', '', '', 0, '', 0, 40, '', '', '', "
                 "0, 2, 5, 1, -1, -1, -1, -1), "
                 "(2, 5, '2026-03-02', 'E2', '2026-06-01', 'PORTFÖY', 'Ciro', 17, 4, 'Senet', 'Bnk', 'Şb', 'H1', "
                 "'%1', 1.5, 'AD', 2.25, 1234.5678, 'K1', 'K2', '%1', 0, 3, 0, 2, 7, 8, 9, 10), "
                 "(3, 5, '2026-03-03', 'E3', NULL, '', '', 8, 2, 'Havale', '', '', '', '', 0, '', 0, 15, '', '', '', "
                 "0, 4, 0, 1, -1, -1, -1, -1)")
                 .arg(note));
        // Movement 1 already carries KASA_ID 5; this sets the link back from the cash row.
        exec("UPDATE Kasam SET CRHID = 1 WHERE SN = 5");
    }
    static QString row(const char *table, qint64 id)
    {
        // Reads the 29 columns by position, so a row of either table can be compared as one
        // string, provided both tables keep the same column order. NULL is spelled out to differ
        // from an empty text, and a missing row gives a null QString.
        QSqlQuery q(db::connection());
        q.exec(QStringLiteral("SELECT * FROM %1 WHERE ID = %2").arg(QLatin1String(table)).arg(id));
        if (!q.next())
            return {};
        QStringList values;
        for (int i = 0; i < 29; ++i)
            values << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        return values.join(QLatin1Char('|'));
    }
    static qint64 rows(const char *table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong(); }
};

} // namespace

TEST_F(Archive, ACashPostedMovementLeavesTheBalanceButNotTheCashBook)
{
    // Side 1 adds and side 2 subtracts: 40 - 15 = 25. Movement 2 (side 4, PTID 2) does not count
    // here.
    EXPECT_EQ(GetCariBakiye(5, 1), Money::fromWhole(25));
    const movement_archive::Walk walk = movement_archive::archive({1});
    EXPECT_EQ(walk.moved, 1);
    EXPECT_FALSE(walk.failed);
    // Without the 40 only the credit is left, 0 - 15 = -15.
    EXPECT_EQ(GetCariBakiye(5, 1), Money::fromWhole(-15));
    // Both ends of the link outlive the move: the cash row still names movement 1, and the
    // archived row still names cash row 5.
    EXPECT_EQ(scalar("SELECT CRHID FROM Kasam WHERE SN = 5").toInt(), 1);
    EXPECT_EQ(scalar("SELECT KASA_ID FROM cari_hareketleri_arsiv WHERE ID = 1").toInt(), 5);
}

TEST_F(Archive, AMovementGoesAndComesBackUnchanged)
{
    const QString before = row("cari_hareketleri", 2);
    // Checked before the move, because two equally damaged rows would still compare equal below.
    ASSERT_TRUE(before.contains(QStringLiteral("ŞÖÇĞÜ")));
    ASSERT_EQ(movement_archive::archive({2}).moved, 1);
    EXPECT_EQ(row("cari_hareketleri", 2), QString());
    EXPECT_EQ(row("cari_hareketleri_arsiv", 2), before);

    // The archive lists it though its side has no name.
    db::Dataset &list = ds("SQL_ACaHa");
    ASSERT_TRUE(movement_archive::openList(list, movement_archive::accountWhere(5), movement_archive::defaultOrder()));
    ASSERT_EQ(list.count(), 1);
    // Side 4 has no name, so the column is null, while the kind 17 still gives its group name.
    EXPECT_TRUE(list.value(0, "TUR_ADI").isNull());
    EXPECT_EQ(list.value(0, "GRUPADI").toString(), "SENET");
    list.close();

    EXPECT_TRUE(movement_archive::restore(2));
    EXPECT_EQ(row("cari_hareketleri", 2), before);
    // Restoring moves the row instead of copying it.
    EXPECT_EQ(rows("cari_hareketleri_arsiv"), 0);
}

TEST_F(Archive, AMoveThatCannotBeMadeLeavesItsRowAndStopsTheWalk)
{
    ASSERT_EQ(movement_archive::archive({3}).moved, 1);
    // A movement of id 3 again: the archived one cannot come back, nor can
    // the new one go while the archive holds its id.
    exec("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_TURU, TUTAR, PTID) VALUES (3, 5, '2026-03-04', 1, 9, 1)");
    // The two rows of id 3 differ (side 1 with 9 against side 2 with 15), so an overwrite in
    // either direction would show.
    const QString live = row("cari_hareketleri", 3), archived = row("cari_hareketleri_arsiv", 3);
    {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(movement_archive::restore(3));
        EXPECT_EQ(prompts.texts(), QStringList{"\r\nKayıt işlemi gerçekleştirilemedi."});
    }
    {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        // Movement 1 goes, 3 meets its own id in the archive, and 2 is not tried: moved is 1,
        // failed is true, and a single message appears.
        const movement_archive::Walk walk = movement_archive::archive({1, 3, 2});
        EXPECT_EQ(walk.moved, 1);
        EXPECT_TRUE(walk.failed);
        EXPECT_EQ(prompts.texts(), QStringList{"\r\nKayıt işlemi gerçekleştirilemedi."});
    }
    EXPECT_EQ(row("cari_hareketleri", 3), live);
    EXPECT_EQ(row("cari_hareketleri_arsiv", 3), archived);
    // The move made before the failure stands; the walk is not undone as a whole.
    EXPECT_EQ(row("cari_hareketleri", 1), QString());
    EXPECT_NE(row("cari_hareketleri", 2), QString());
}

TEST_F(Archive, ListingSortingAndDeletingTheArchive)
{
    ASSERT_EQ(movement_archive::archive({1, 2, 3}).moved, 3);
    db::Dataset &list = ds("SQL_ACaHa");
    ASSERT_TRUE(movement_archive::openList(list, movement_archive::accountWhere(5),
                                           movement_archive::orderBy("TUTAR", false)));
    // Descending by number: 1234.5678, 40, 15. Sorted as text, 40 would come first.
    EXPECT_EQ(movement_archive::listedIds(list), (QList<qint64>{2, 1, 3}));
    list.close();
    list.setOrderBy(movement_archive::orderBy("TUR_ADI", true));
    ASSERT_TRUE(list.open());
    // The side without a name sorts ahead of BORÇ, which takes the last of the three places.
    EXPECT_EQ(list.value(2, "TUR_ADI").toString(), "BORÇ");
    list.close();

    // Only the delete right changes between the two calls, so it alone decides the result.
    Rights_cari_hareket.Delx = false;
    EXPECT_FALSE(movement_archive::remove(1));
    Rights_cari_hareket.Delx = true;
    EXPECT_TRUE(movement_archive::remove(1));
    EXPECT_EQ(rows("cari_hareketleri_arsiv"), 2);
    // Removing from the archive does not bring the movement back to the live table.
    EXPECT_EQ(rows("cari_hareketleri"), 0);
}
