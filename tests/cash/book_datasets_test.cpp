// The cash subsystem's datasets of the global data module against a real
// company database: rights, keys and defaults before a cash or bank row is
// posted (no warning up while a post holds the write lock), the bank-branch
// check of the firm's accounts, the bank report's currency names.
#include "cash/cash.h"
#include "core/currency_format.h"
#include "support/another_program.h"
#include "support/data_module_fixture.h"

namespace {

const QString kYetki = QStringLiteral("\r\nYetkiniz Yetersiz !");

struct CashDatasets : DataModuleFixture {
    // Set in the constructor, so the choice of datasets is in place before any SetUp runs.
    CashDatasets() { registerSubsystem = registerCash; }
};

} // namespace

TEST_F(CashDatasets, CashRowsNeedTheirRightAndTakeKeyAndDefaults)
{
    // Each right covers its own kind of post: a new row needs the insert right and a change the
    // update right, and neither stands in for the other.
    struct Case {
        const char *name;
        bool insx, updx, newRow, accepted;
    } cases[] = {
        {"new row with insert right", true, false, true, true},
        {"new row without insert right", false, true, true, false},
        {"change with only the insert right", true, false, false, false},
        {"change with the update right", false, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rights_kasa = ModuleRights{true, c.insx, true, c.updx, true};
        db::Dataset &kasa = ds("TKASA");
        kasa.setParam("TRH", QDate(2024, 3, 1));  // as the cash book sets it
        ASSERT_TRUE(kasa.open());
        const int rows = kasa.count();
        // Without append, setValue below edits the row the dataset opened on, which makes the post
        // a change.
        if (c.newRow)
            kasa.append();
        kasa.setValue("ACIKLAMA", "kira");
        // An answer is queued only where a refusal is expected; an accepted post should ask
        // nothing.
        UnlockedPrompts prompts;
        if (!c.accepted)
            prompts.answer(prompt::Ok);
        EXPECT_EQ(kasa.post(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(prompts.texts(), QStringList{kYetki});
            // A refused post loses nothing: the row stays in insert or edit state with the typed
            // text until cancel drops it.
            EXPECT_EQ(kasa.state(), c.newRow ? db::Dataset::Insert : db::Dataset::Edit);
            EXPECT_EQ(kasa.value("ACIKLAMA").toString(), "kira");
            kasa.cancel();
        } else if (c.newRow) {
            // The counter stood at 10, so the new row takes 11. The date comes from the TRH
            // parameter, as none was typed.
            EXPECT_EQ(kasa.value("SN").toInt(), 11);
            EXPECT_EQ(kasa.value("CRHID").toInt(), 0);
            EXPECT_EQ(kasa.value("TARIH").toString(), "2024-03-01");
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM Kasam WHERE SN = 11 AND TARIH = '2024-03-01'"
                             " AND CRHID = 0").toInt(),
                      1);
            EXPECT_EQ(kasa.count(), rows + 1);
            // Row and counter are put back, since the next case expects the same key and the check
            // below expects 10.
            exec("DELETE FROM Kasam WHERE SN = 11");
            exec("UPDATE ref_Kasam SET REC_ID = 10");
        }
        // Also holds after the refusals: a post turned down for lack of rights uses up no key.
        EXPECT_EQ(scalar("SELECT REC_ID FROM ref_Kasam").toInt(), 10);
        kasa.close();
    }
}

// A cash or bank row typed while another program changes it: a column left
// alone keeps the change; one typed over it refuses the post in words, the
// typed value kept, and the next post stores it.
TEST_F(CashDatasets, BookRowsPostOnlyWhatWasTypedOverAnotherProgramsChange)
{
    // Only the bank table needs a row added; the cash table already has one for that day, as the
    // count below requires.
    exec("INSERT INTO banka (REC_ID, TARIH, GIRIS, GTIP, ACIKLAMA) VALUES (1, '2024-03-01', 10, 1, 'eski')");
    struct Case {
        const char *dataset, *table, *amount;
    } cases[] = {{"TKASA", "Kasam", "GELIR_TL"}, {"tbanka", "banka", "GIRIS"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dataset);
        const QString table = QString::fromLatin1(c.table);
        const auto stored = [&] {
            return scalar(QStringLiteral("SELECT %1 || '|' || ACIKLAMA FROM %2").arg(c.amount, table)).toString();
        };
        // ASSERT inside a lambda leaves only the lambda, so a failed update is reported but the
        // test runs on.
        const auto meanwhile = [&](const QString &description) {
            ASSERT_TRUE(asAnotherProgram(QStringLiteral("UPDATE %1 SET ACIKLAMA = '%2'").arg(table, description)));
        };
        db::Dataset &d = ds(c.dataset);
        d.setParam("TRH", "2024-03-01");
        ASSERT_TRUE(d.open());
        ASSERT_EQ(d.count(), 1);

        // Only the amount is typed here. The post must not write back the old description over the
        // other program's, so the stored row ends as 250.0 with the new text.
        d.setValue(c.amount, 250.0);
        meanwhile("düzeltilmiş");
        ASSERT_TRUE(d.post());
        EXPECT_EQ(stored(), "250.0|düzeltilmiş");
        // The dataset's own row has to take over the other program's text as well, not just the
        // table.
        EXPECT_EQ(d.value("ACIKLAMA").toString(), "düzeltilmiş");

        // Now both sides change the same column, which is the conflict the post has to report.
        d.setValue("ACIKLAMA", "benim");
        meanwhile("onun");
        {
            UnlockedPrompts prompts;
            prompts.answer(prompt::Ok);
            EXPECT_FALSE(d.post());
            ASSERT_EQ(prompts.texts().size(), 1);
            // The message shows the value the other program stored, so the user can decide before
            // posting again.
            EXPECT_TRUE(prompts.texts()[0].contains("ACIKLAMA: \"onun\"")) << prompts.texts()[0].toStdString();
        }
        EXPECT_EQ(d.state(), db::Dataset::Edit);
        EXPECT_EQ(d.value("ACIKLAMA").toString(), "benim");
        EXPECT_EQ(stored(), "250.0|onun");
        // Nothing has changed since the refusal, so the second post goes through and the typed
        // value replaces the other one.
        ASSERT_TRUE(d.post());
        EXPECT_EQ(stored(), "250.0|benim");
        d.close();
    }
}

TEST_F(CashDatasets, RowWithoutACounterIsRefusedNotSavedWithKeyMinusOne)
{
    struct Case {
        const char *dataset, *counter, *table;
        // Rows present before the post: one in the cash table, none in the bank table. The count
        // must be the same afterwards.
        int rowsBefore;
    } cases[] = {{"TKASA", "ref_Kasam", "Kasam", 1}, {"tbanka", "ref_banka", "banka", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dataset);
        // With the counter's row gone no key can be drawn, and the post must stop there instead of
        // storing a row under a made-up key.
        exec(QStringLiteral("DELETE FROM ") + c.counter);
        db::Dataset &d = ds(c.dataset);
        d.setParam("TRH", "2024-03-01");
        ASSERT_TRUE(d.open());
        d.append();
        d.setValue("ACIKLAMA", "kira");
        UnlockedPrompts prompts;
        prompts.answer(prompt::Ok);  // the error window
        EXPECT_FALSE(d.post());
        ASSERT_EQ(prompts.asked().size(), 1u);
        // The caption shows that the refusal came from drawing the key and not from a check of
        // rights or values.
        EXPECT_EQ(prompts.last().caption, "GetRecID");
        EXPECT_EQ(d.state(), db::Dataset::Insert);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + c.table).toInt(), c.rowsBefore);
        d.cancel();
        d.close();
    }
}

TEST_F(CashDatasets, BankRowsTakeCurrencyTypeDateAndKey)
{
    db::Dataset &banka = ds("tbanka");
    banka.setParam("NOWX", QDate(2024, 5, 6));  // as the open bank book sets it
    ASSERT_TRUE(banka.open());
    banka.append();
    banka.setValue("GIRIS", 100.0);
    ASSERT_TRUE(banka.post());
    EXPECT_EQ(banka.value("REC_ID").toInt(), 21);
    // Code 1 is filled in only for the side that has an amount; with no withdrawal, CTIP stays
    // NULL.
    EXPECT_EQ(banka.value("GTIP").toInt(), 1);
    EXPECT_TRUE(banka.isNull("CTIP"));
    EXPECT_EQ(banka.value("TARIH").toString(), "2024-05-06");

    banka.append();
    banka.setValue("CIKIS", 5.0);
    // A date that was typed wins over the book's open day.
    banka.setValue("TARIH", "2024-01-02");
    ASSERT_TRUE(banka.post());
    EXPECT_EQ(banka.value("CTIP").toInt(), 1);
    EXPECT_EQ(banka.value("TARIH").toString(), "2024-01-02");

    // With the book closed, a row typed without a date keeps none.
    banka.setParam("NOWX", QVariant());
    banka.append();
    banka.setValue("GIRIS", 1.0);
    ASSERT_TRUE(banka.post());
    EXPECT_TRUE(banka.isNull("TARIH"));
}

TEST_F(CashDatasets, BankRowRefusals)
{
    // Both cases fill both sides with 10, so what decides is the pair of codes, 2 against 3, or
    // the second flag, the insert right.
    struct Case {
        const char *name;
        ModuleRights rights;
        double gtip, ctip;
        QString message;
    } cases[] = {
        {"two currencies", {true, true, true, true, true}, 2, 3,
         QStringLiteral("\r\nAktif satırda farklı para birimleri kullanamazsınız !")},
        {"no insert right", {true, false, true, true, true}, 1, 1, kYetki},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rights_banka = c.rights;
        db::Dataset &banka = ds("tbanka");
        ASSERT_TRUE(banka.open());
        banka.append();
        banka.setValue("GIRIS", 10.0);
        banka.setValue("GTIP", c.gtip);
        banka.setValue("CIKIS", 10.0);
        banka.setValue("CTIP", c.ctip);
        UnlockedPrompts prompts;
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(banka.post());
        EXPECT_EQ(prompts.texts(), QStringList{c.message});
        EXPECT_EQ(banka.state(), db::Dataset::Insert);
        // The typed code is still there after the refusal, not replaced by the default 1.
        EXPECT_EQ(banka.value("CTIP").toInt(), int(c.ctip));
        // The counter still at 20 shows that the checks come before a key is drawn.
        EXPECT_EQ(scalar("SELECT REC_ID FROM ref_banka").toInt(), 20);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM banka").toInt(), 0);
        banka.cancel();
    }
}

TEST_F(CashDatasets, BankBranchMustBeGivenAndUnique)
{
    const QString bos = QStringLiteral("\r\nBanka adı ve şube bilgisi boş bırakılamaz !");
    // A name of blanks alone counts as empty, just like an empty branch. The same bank with
    // another branch is accepted, so the pair has to be unique, not the bank name. The apostrophe
    // in the name must not break the query.
    const BranchCase cases[] = {
        {"tbanka_tanim", "SUBE_ADI", "Ziraat'in", "Merkez", true, "\r\nBanka tanımlı !"},
        {"tbanka_tanim", "SUBE_ADI", "  ", "Merkez", true, bos},
        {"tbanka_tanim", "SUBE_ADI", "Ziraat'in", "", true, bos},
        {"tbanka_tanim", "SUBE_ADI", "Ziraat'in", "Merkez", false, ""},
        {"tbanka_tanim", "SUBE_ADI", "Ziraat'in", "Kadıköy", true, ""},
    };
    for (const BranchCase &c : cases)
        expectBranchRule(c);
}

TEST_F(CashDatasets, BankReportShowsTheShortCurrencyNames)
{
    // These names are globals, so the test sets its own and empties them again at the end.
    TLShortName = "TL";
    EURShortName = "EUR";
    USDShortName = "USD";
    // xx1 follows GTIP and xx2 follows CTIP. Codes outside 1 to 3, here 9 and 0, and NULL all show
    // as empty text.
    exec("INSERT INTO banka (REC_ID, GTIP, CTIP) VALUES (1, 1, 3), (2, 2, NULL), (3, 9, 0)");
    db::Dataset &rap = ds("sql_rap");
    // The order matters, as the expected names are compared by row number.
    rap.setSql("select * from banka ORDER BY REC_ID");
    ASSERT_TRUE(rap.open());
    const QStringList xx1{"TL", "EUR", ""}, xx2{"USD", "", ""};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(rap.value(r, "xx1").toString(), xx1[r]) << r;
        EXPECT_EQ(rap.value(r, "xx2").toString(), xx2[r]) << r;
    }
    TLShortName = EURShortName = USDShortName = QString();
}
