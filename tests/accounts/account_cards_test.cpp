// Account cards on a real company: the save routine of the card editor and
// the quick card (codes in Turkish capitals, duplicates, the gathered
// messages, unchanged and group-only saves, no id), and the card deletion
// with its movements, cash and bank rows and picture.
#include "accounts/account_cards.h"
#include "core/globals.h"
#include "core/rights.h"
#include "platform/datetime.h"
#include "support/another_program.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// These tests call the card save and card deletion against a company database and check each
// outcome from three sides: the returned result, the prompts shown, and the rows left in the
// tables. Answers are queued in ScriptedPrompts before the call, in the order the prompts are
// expected, and the texts are compared afterwards. AccountCards supplies the helpers that write,
// load and count cards. CardDeletion builds on it with two cards and their linked rows, so that a
// deletion can be checked both for what it removes and for what it must leave.
const QString kCodeTaken = "\r\nKayıt işlemi durduruldu..\r\n\r\nGirmeye çalıştırğınız \"Cari Numarası\" tanımlı.";
const QString kTitleTaken = "\r\nGirmeye çalıştırğınız \"Ünvan\" tanımlı.\r\n\r\nKayıt işlemine devam edilsin mi?";

struct AccountCards : CompanyTest {
    AccountCards() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}

    // A card straight into the table, as another writer left it.
    void card(int rcn, const QString &code, const QString &title, int group = 1) const
    {
        // This goes past the save routine, so the code is stored exactly as given. The fixed
        // KART_TRH lets a later test see that an edit leaves the date alone.
        exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM, MGRP_ID, KART_TRH, FVR) "
             "VALUES (?, ?, ?, 0, ?, '2026-01-01', 0)",
             {rcn, code, title, group});
        // The id counter must not stay behind a card inserted by hand, or the next new card could
        // be given a used id. MAX also keeps it from going back: after ids 3 and then 2 it is
        // still 3.
        exec("UPDATE ref_cari_ustblg SET REC_ID = MAX(REC_ID, ?)", {rcn});
    }
    TCariValueAllOf loaded(int rcn) const
    {
        // EXPECT is used because ASSERT can't return from a function that gives a value; after a
        // failed load the test goes on with whatever c holds.
        TCariValueAllOf c;
        EXPECT_TRUE(loadAccountCard(rcn, c));
        return c;
    }
    static CardForm form(const QString &code, const QString &title, int group = 1)
    {
        CardForm f;
        f.card.CARIKODU = code;
        f.card.UNVANI = title;
        f.card.MGRP_ID = group;
        // Group 0 stands for a form with no group picked, which the save reports as a missing
        // group.
        f.groupChosen = group != 0;
        return f;
    }
    int cards() const { return value("SELECT COUNT(*) FROM cari_ustblg").toInt(); }
};

} // namespace

TEST_F(AccountCards, NewCardIsStoredInCapitalsWithTodayAndItsId)
{
    // The clock is fixed so that the card date checked below doesn't depend on the day the test
    // runs.
    Clock::set(QDateTime(QDate(2026, 5, 4), QTime(10, 0)));
    ScriptedPrompts prompts;
    // The code tries both changes at once: the trailing space is dropped and the dotless ı becomes
    // I, giving "AB-IŞ". The group differs from the helper's default of 1, so a save that ignored
    // it would show.
    CardForm f = form("ab-ış ", "Ayşe Ticaret ", 2);
    f.card.IL = "İzmir";
    ASSERT_EQ(saveAccountCard(f, NEW__, {}, CardEditor::Card), CardSaveResult::Saved);
    // The new id is written back into the caller's form, so the form is changed by a save.
    EXPECT_EQ(f.card.RCN, 1);
    const TCariValueAllOf c = loaded(1);
    EXPECT_EQ(c.CARIKODU.str(), "AB-IŞ");
    EXPECT_EQ(c.UNVANI.str(), "Ayşe Ticaret ");  // the title as typed
    EXPECT_EQ(c.MGRP_ID, 2);
    EXPECT_EQ(c.IL.str(), "İzmir");
    EXPECT_EQ(c.KART_TRH, QDate(2026, 5, 4));
    EXPECT_FALSE(c.FVR);
    EXPECT_EQ(value("SELECT REC_ID FROM ref_cari_ustblg").toInt(), 1);
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(AccountCards, RefusalsWriteNothing)
{
    card(1, "A1", "BİRİNCİ");
    card(2, "B2", "İKİNCİ");
    const struct {
        const char *name;
        CardForm form;
        TRECTYPE mode;
        int loadedRcn;
        QString message;
    } cases[] = {
        {"new card with a used code", form("a1", "YENİ"), NEW__, 0, kCodeTaken},
        {"renamed to another card's code", form("A1", "İKİNCİ"), EDIT__, 2, kCodeTaken},
        // Cut to its 25 characters first, it is the used code: refused, not
        // left to fail at the unique index.
        {"over-long code", form(QString(30, 'x'), "UZUN"), NEW__, 0, kCodeTaken},
        {"empty form", form("", "  ", 0), NEW__, 0,
         "-Cari Numarası belirtilmemiş.\r\n-Cari Grubu belirtilmemiş.\r\n-Ünvanı belirtilmemiş.\r\n"},
    };
    // This is the code that thirty x's become once capitalised and cut to 25, so the over-long
    // case has something to collide with. It is also the third card in the count below.
    card(3, QString(25, 'X'), "UZUN KOD");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        // The save takes a form it can change, while the cases are const, so each one works on a
        // copy.
        CardForm f = c.form;
        // An edit needs the card as it was loaded. The same copy then serves to show that the
        // refused save left the row as it was; a new card has none and passes an empty value.
        const TCariValueAllOf before = c.loadedRcn ? loaded(c.loadedRcn) : TCariValueAllOf{};
        EXPECT_EQ(saveAccountCard(f, c.mode, before, CardEditor::Card), CardSaveResult::Stopped);
        EXPECT_EQ(prompts.texts(), QStringList{c.message});
        EXPECT_EQ(cards(), 3);
        if (c.loadedRcn)
            EXPECT_TRUE(sameCardValues(loaded(c.loadedRcn), before));
    }
}

TEST_F(AccountCards, SavedCardKeepsItsOwnCodeAndTitle)
{
    card(1, "A1", "BİRİNCİ", 1);
    ScriptedPrompts prompts;
    // Typed in small letters, "a1" becomes the card's own code A1. The duplicate checks must pass
    // over the card being edited, or no card could be saved under its existing code or title.
    CardForm f = form("a1", "BİRİNCİ", 3);
    f.card.GSM = "05321234567";
    EXPECT_EQ(saveAccountCard(f, EDIT__, loaded(1), CardEditor::Card), CardSaveResult::Saved);
    const TCariValueAllOf c = loaded(1);
    EXPECT_EQ(c.MGRP_ID, 3);
    EXPECT_EQ(c.GSM.str(), "05321234567");
    EXPECT_EQ(c.KART_TRH, QDate(2026, 1, 1));  // never rewritten
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(AccountCards, ACardAnotherProgramDeletedIsNotSavedAgain)
{
    card(1, "A1", "BİRİNCİ", 1);
    // Read before the deletion, as an open editor would still hold it.
    const TCariValueAllOf shown = loaded(1);
    ASSERT_TRUE(asAnotherProgram("DELETE FROM cari_ustblg"));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // The title differs from the loaded card; an unchanged form would end as NothingToSave and
    // never reach the missing row.
    CardForm f = form("A1", "BİRİNCİ LTD");
    EXPECT_EQ(saveAccountCard(f, EDIT__, shown, CardEditor::Card), CardSaveResult::Failed);
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nCari kaydı bulunamadı..."});
    EXPECT_EQ(cards(), 0);
}

TEST_F(AccountCards, UnchangedOrReadOnlyCardWritesNothing)
{
    card(1, "A1", "BİRİNCİ", 1);
    ScriptedPrompts prompts;
    // Writing the same values again would leave no trace in the row, so the trigger makes any
    // update of the table fail instead.
    exec("CREATE TRIGGER no_update BEFORE UPDATE ON cari_ustblg BEGIN SELECT RAISE(ABORT, 'written'); END");
    for (TRECTYPE mode : {EDIT__, LOOK__}) {
        CardForm f = form("A1", "BİRİNCİ", 1);
        EXPECT_EQ(saveAccountCard(f, mode, loaded(1), CardEditor::Card), CardSaveResult::NothingToSave);
    }
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(AccountCards, DuplicateTitleIsAskedWithNoAsDefault)
{
    card(1, "A1", "ORTAK ÜNVAN");
    // No has to come first: it stores nothing, so B1 is still free for the second pass. After a
    // Yes, the next save would be refused for its code before the title mattered.
    for (prompt::Button answer : {prompt::No, prompt::Yes}) {
        ScriptedPrompts prompts;
        prompts.answer(answer);
        CardForm f = form("B1", "ORTAK ÜNVAN");
        const CardSaveResult r = saveAccountCard(f, NEW__, {}, CardEditor::QuickCard);
        EXPECT_EQ(r, answer == prompt::Yes ? CardSaveResult::Saved : CardSaveResult::Stopped);
        ASSERT_EQ(prompts.asked().size(), 1u);
        EXPECT_EQ(prompts.last().text, kTitleTaken);
        EXPECT_EQ(prompts.last().defaultButton, prompt::No);
    }
    // The card put in at the start and the one saved after Yes; the No added none.
    EXPECT_EQ(value("SELECT COUNT(*) FROM cari_ustblg WHERE UNVANI = 'ORTAK ÜNVAN'").toInt(), 2);
}

TEST_F(AccountCards, RightsAreCheckedAfterTheMessages)
{
    // The fixture grants all rights, so the insert right is taken away here.
    Rights_cari.Insx = false;
    ScriptedPrompts prompts;
    // One answer for each save. The empty form shows only its missing fields and the filled one
    // only the refusal, which proves that the fields are checked before the right.
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    CardForm empty = form("", "", 0);
    EXPECT_EQ(saveAccountCard(empty, NEW__, {}, CardEditor::QuickCard), CardSaveResult::Stopped);
    CardForm f = form("A1", "BİRİNCİ");
    EXPECT_EQ(saveAccountCard(f, NEW__, {}, CardEditor::QuickCard), CardSaveResult::Stopped);
    EXPECT_EQ(prompts.texts(), (QStringList{"-Cari Numarası belirtilmemiş.\r\n-Cari Grubu belirtilmemiş.\r\n"
                                            "-Ünvanı belirtilmemiş.\r\n",
                                            "\r\nYetkiniz Yetersiz !"}));
    EXPECT_EQ(cards(), 0);
}

TEST_F(AccountCards, WithoutAnIdNothingIsWritten)
{
    // With the counter's row gone, no id can be drawn for the new card.
    exec("DELETE FROM ref_cari_ustblg");
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);  // the error window, then the card's message
    CardForm f = form("A1", "BİRİNCİ");
    EXPECT_EQ(saveAccountCard(f, NEW__, {}, CardEditor::Card), CardSaveResult::Failed);
    EXPECT_EQ(prompts.last().text, "Hata oluştu. kayıt İşlemine devam edilemiyor.");
    EXPECT_EQ(cards(), 0);
}

namespace {

// Card 1 is the one to delete: movements 11 to 13, archived movement 14, a cash row tied to 12 and
// a bank row tied to 13. Card 2 has movement 21 with a cash and a bank row of its own, which show
// whether a deletion reaches too far.
struct CardDeletion : AccountCards {
    QString picture;
    void SetUp() override
    {
        AccountCards::SetUp();
        card(1, "A1", "SİLİNECEK");
        card(2, "B2", "KALACAK");
        for (int id : {11, 12, 13})
            exec("INSERT INTO cari_hareketleri (ID, MRID, TUTAR, PTID, HAREKET_TURU) VALUES (?, 1, 10, 1, 1)", {id});
        exec("INSERT INTO cari_hareketleri (ID, MRID, TUTAR, PTID, HAREKET_TURU) VALUES (21, 2, 10, 1, 1)");
        exec("INSERT INTO cari_hareketleri_arsiv (ID, MRID, TUTAR) VALUES (14, 1, 5)");
        exec("INSERT INTO Kasam (SN, TARIH, GELIR_TL, CRHID) VALUES (1, '2026-01-02', 10, 12), "
             "(2, '2026-01-02', 10, 21)");
        exec("INSERT INTO banka (REC_ID, TARIH, GIRIS, GTIP, MODUL, MODUL_ID) VALUES (1, '2026-01-02', 10, 1, 'FTR', 13), "
             "(2, '2026-01-02', 10, 1, 'FTR', 21)");
        picture = accountPicturePath(1);
        // Opening a file for writing doesn't create its folder. The picture stays empty, since
        // only its existence is checked.
        QDir().mkpath(DbDir + "cariRes");
        QFile f(picture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Joins cards, movements, archived movements, cash links and bank links with slashes; the
    // untouched set reads "2/4/1/12,21/FTR13,FTR21". The inner ORDER BY keeps the lists in row
    // order. group_concat leaves out NULLs, so a link set to NULL would vanish from its list
    // rather than show as 0.
    QString state() const
    {
        return value("SELECT (SELECT COUNT(*) FROM cari_ustblg) || '/' || (SELECT COUNT(*) FROM cari_hareketleri) || '/' "
                     "|| (SELECT COUNT(*) FROM cari_hareketleri_arsiv) || '/' || (SELECT group_concat(CRHID) FROM "
                     "(SELECT CRHID FROM Kasam ORDER BY SN)) || '/' || (SELECT group_concat(MODUL || MODUL_ID) FROM "
                     "(SELECT MODUL, MODUL_ID FROM banka ORDER BY REC_ID))")
            .toString();
    }
};

} // namespace

TEST_F(CardDeletion, CardGoesWithItsMovementsAndReleasesItsCashAndBankRows)
{
    ScriptedPrompts prompts;
    prompts.answer(prompt::Yes).answer(prompt::Yes).answer(prompt::Ok);
    EXPECT_EQ(deleteAccountCard(1, EDIT__), CardDeleteResult::Deleted);
    // The question counts 3 movements: the archived one isn't included, although it is deleted
    // too.
    EXPECT_EQ(prompts.texts(), (QStringList{"\r\nAktif Cari Kartı Silinecek.\r\n\r\nişleme devam edilsin mi?",
                                            "\r\nSilmeye çalıştığınız Cari Kartına bağlı  3 Hareket Kaydı bulundu.\r\n"
                                            "\r\nİşleme devam edilsin mi?",
                                            "\r\nCari Kartı Silindi !"}));
    // Card 2 and movement 21 remain and the archive is empty. Both cash and bank rows are still
    // there, but those of card 1 now show 0 in place of 12 and FTR13.
    EXPECT_EQ(state(), "1/1/0/0,21/0,FTR21");
    EXPECT_FALSE(QFile::exists(picture));
}

// The three blocks share one database and each must leave it untouched, so a single check of the
// state and the picture at the end covers them all.
TEST_F(CardDeletion, StopsWhereAskedOrRefused)
{
    {
        SCOPED_TRACE("no to the movements");
        ScriptedPrompts prompts;
        prompts.answer(prompt::Yes).answer(prompt::No);
        EXPECT_EQ(deleteAccountCard(1, EDIT__), CardDeleteResult::Stopped);
    }
    {
        SCOPED_TRACE("a new card");
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        EXPECT_EQ(deleteAccountCard(1, NEW__), CardDeleteResult::Stopped);
        EXPECT_EQ(prompts.last().text, "\r\nYeni kayıt modundasınız.");
    }
    {
        SCOPED_TRACE("an invoice names the card");
        // This row would stop every later deletion of card 1, so its block comes last.
        exec("INSERT INTO cari_hareketleri_araci (CHID, CID, FTR) VALUES (1, 1, 1)");
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        EXPECT_EQ(deleteAccountCard(1, EDIT__), CardDeleteResult::Stopped);
        // One warning and no question: the invoice is found before the user is asked to confirm
        // anything.
        EXPECT_EQ(prompts.asked().size(), 1u);
        EXPECT_EQ(prompts.last().icon, prompt::Icon::Warning);
    }
    EXPECT_EQ(state(), "2/4/1/12,21/FTR13,FTR21");
    EXPECT_TRUE(QFile::exists(picture));
}

TEST_F(CardDeletion, FailureLeavesEverythingAsItWas)
{
    // The deletion fails at the card's own row, so whatever was done to its movements and links by
    // then has to be undone as well.
    exec("CREATE TRIGGER no_delete BEFORE DELETE ON cari_ustblg BEGIN SELECT RAISE(ABORT, 'locked'); END");
    ScriptedPrompts prompts;
    // Two confirmations, then the error window, then the notice that the card wasn't deleted.
    prompts.answer(prompt::Yes).answer(prompt::Yes).answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_EQ(deleteAccountCard(1, EDIT__), CardDeleteResult::Failed);
    EXPECT_EQ(prompts.asked()[2].kind, prompt::Kind::Error);
    EXPECT_EQ(prompts.last().text, "\r\nCari Kartı Silinedi !");
    EXPECT_EQ(state(), "2/4/1/12,21/FTR13,FTR21");
    // A rollback can't bring a file back, so the picture must not be removed when the database
    // part fails.
    EXPECT_TRUE(QFile::exists(picture));
}
