// The personnel subsystem's datasets of the global data module against a
// real company database: rights before a card or payment is posted, a
// card's amounts never negative nor NULL, a typed payment written by the
// books' writer, each told once.
#include "personnel/personnel.h"
#include "platform/db/change_notice.h"
#include "support/data_module_fixture.h"

namespace {

const QString kYetki = QStringLiteral("\r\nYetkiniz Yetersiz !");

struct PersonnelDatasets : DataModuleFixture {
    PersonnelDatasets() { registerSubsystem = registerPersonnel; }
};

} // namespace

TEST_F(PersonnelDatasets, PersonnelRowsNeedRightsAndCleanAmounts)
{
    // What the personnel window hears: each write once, a refused one never.
    struct {
        int calls = 0;
    } window;
    const auto listening = QObject::connect(&db::changeNotifier(), &db::ChangeNotifier::committed,
                                            [&](const db::Changes &c) {
                                                if (c.wrote("personel_bilgi") || c.wrote("personel_alt"))
                                                    ++window.calls;
                                            });
    db::Dataset &bilgi = ds("TBILGI");
    ASSERT_TRUE(bilgi.open());
    bilgi.append();
    bilgi.setValue("ADI_SOYADI", "Ayşe");
    bilgi.setValue("BORC", -5.0);
    ASSERT_TRUE(bilgi.post());
    EXPECT_EQ(scalar("SELECT BORC FROM personel_bilgi").toDouble(), 0.0);
    EXPECT_FALSE(scalar("SELECT ALACAK FROM personel_bilgi").isNull());
    EXPECT_EQ(window.calls, 1);

    Rights_personel.Updx = false;
    bilgi.setValue("BORC", 3.0);
    UnlockedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_FALSE(bilgi.post());
    bilgi.cancel();

    db::Dataset &alt = ds("TALT");
    ASSERT_TRUE(alt.open());  // an empty table: no row to scroll to
    Rights_personel.Insx = false;
    alt.append();
    alt.setValue("ODENEN", 1.0);
    EXPECT_FALSE(alt.post());
    EXPECT_EQ(prompts.texts(), (QStringList{kYetki, kYetki}));
    alt.cancel();
    EXPECT_EQ(window.calls, 1);

    Rights_personel.Insx = true;
    alt.append();
    alt.setValue("ODEME_TARIHI", QDate(2024, 3, 1));
    alt.setValue("ODENEN", 1.0);
    ASSERT_TRUE(alt.post());
    ASSERT_TRUE(alt.remove());
    EXPECT_EQ(window.calls, 3);  // after the post and after the delete

    // Deleting a person shows the totals of the person now current.
    ASSERT_TRUE(bilgi.remove());
    EXPECT_EQ(window.calls, 4);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM personel_bilgi").toInt(), 0);
    QObject::disconnect(listening);
}

// A payment typed into the window is written by the books' one writer: its
// texts cleaned and never NULL, its card from the card shown, its SN back
// in the row.
TEST_F(PersonnelDatasets, ATypedPaymentIsWrittenByTheBooks)
{
    db::Dataset &bilgi = ds("TBILGI");
    ASSERT_TRUE(bilgi.open());
    bilgi.append();
    bilgi.setValue("ADI_SOYADI", "Ayşe");
    ASSERT_TRUE(bilgi.post());
    db::Dataset &alt = ds("TALT");
    ASSERT_TRUE(alt.isOpen());  // follows the card
    alt.append();
    alt.setValue("ODEME_TARIHI", QDate(2024, 3, 1));
    alt.setValue("ODENEN", 250.5);
    alt.setValue("ODEME_TURU", "AVANS");
    ASSERT_TRUE(alt.post());
    const QString row = "SELECT SN || '|' || CAST(ALT_NO AS INTEGER) || '|' || ODEME_TARIHI || '|' || ODENEN || '|' || ODEME_TURU"
                        " || '|' || ACIKLAMA || '|' || DURUM FROM personel_alt";
    EXPECT_EQ(scalar(row).toString(), QStringLiteral("%1|%2|2024-03-01|250.5|AVANS||0")
                                          .arg(alt.value("SN").toInt())
                                          .arg(bilgi.value("SN").toInt()));
    EXPECT_GT(alt.value("SN").toInt(), 0);
    EXPECT_EQ(alt.value("ACIKLAMA").toString(), "");  // as stored

    alt.setValue("ODENEN", 300.0);
    ASSERT_TRUE(alt.post());
    EXPECT_EQ(scalar("SELECT ODENEN FROM personel_alt").toDouble(), 300.0);
    ASSERT_TRUE(alt.remove());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM personel_alt").toInt(), 0);
}
