// The cash book window follows the change notice: a row it posts or
// deletes itself moves its totals and descriptions, a row written by
// anyone else is read in as well, once the row being typed is done, and a
// bulk write leaves the totals alone until it is over.
#include "books/books.h"
#include "cash/ui/eximport.h"
#include "cash/ui/frm_kasa.h"
#include "cash/ui/frm_kasa_aciklamalarini_duzelt.h"
#include "cash/ui/kasa_kayit_sihirbazi.h"
#include "cash_windows_fixture.h"
#include "core/core_hooks.h"
#include "core/ui/amount_box.h"
#include "core/ui/entry_grid.h"
#include "core/ui/main_commands.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "support/another_program.h"
#include "support/key_steps.h"
#include "support/scripted_prompts.h"
#include "support/window_steps.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

struct CashBookFollows : CashWindowsTest {
    void SetUp() override
    {
        CashWindowsTest::SetUp();
        ASSERT_TRUE(exec("INSERT INTO Para_Kuru (KAYIT_TARIHI, DM, USD) VALUES (?, 35.5, 32.25)", {kToday}));
        ASSERT_TRUE(exec("INSERT INTO Kasam (SN, TARIH, ACIKLAMA, CRHID) VALUES (5, ?, 'eski', 0)", {kToday}));
        ASSERT_TRUE(exec("UPDATE ref_Kasam SET REC_ID = 10"));
        book = std::make_unique<TFRM_KASA>();
        book->show();
    }
    void TearDown() override
    {
        book.reset();
        CashWindowsTest::TearDown();
    }
    QString rowCount() const { return book->Kayit_Sayisi->text(); }
    // TUR|ACIKLAMA of the day's rows in the book's order, as stored.
    QStringList rowsOfToday() const
    {
        return rows("SELECT COALESCE(TUR, '') || '|' || COALESCE(ACIKLAMA, '') FROM Kasam ORDER BY SN")
            .split('\n');
    }
    // The correction window, opened from the main menu, changes the value
    // `from` to the text its question is answered with.
    static std::function<void()> correcting(const QString &from)
    {
        return [from] {
            whenUp<Tkasa_aciklamalarini_duzelt>([from](Tkasa_aciklamalarini_duzelt &d) {
                db::Dataset &list = *d.ACLM_TUR_EDIT;
                for (int r = 0; r < list.count(); ++r)
                    if (list.value(r, "ACIKLAMA").toString() == from)
                        list.setCurrentRow(r);
                EXPECT_EQ(list.value("ACIKLAMA").toString(), from);
                d.Button1Click();
                d.close();
            });
        };
    }

    std::unique_ptr<TFRM_KASA> book;
};

} // namespace

TEST_F(CashBookFollows, ItsOwnPostsAndDeletesMoveTheTotalsUnlessABulkWriteRuns)
{
    db::Dataset &kasa = *book->TKASA;
    db::Dataset &aciklama = *module->ds("SQL_ACIKLAMA");
    ASSERT_EQ(kasa.count(), 1);
    EXPECT_EQ(rowCount(), "Kayıt Sayısı : 1");
    kasa.append();
    kasa.setValue("ACIKLAMA", "yeni");
    ASSERT_TRUE(kasa.post());
    EXPECT_EQ(rowCount(), "Kayıt Sayısı : 2");
    ASSERT_TRUE(aciklama.isOpen());
    EXPECT_EQ(aciklama.count(), 2);  // "eski" and "yeni"
    EXPECT_EQ(kasa.count(), 2);      // the posted row once, not read in again beside itself

    {
        SuanHesaplamaYapmaScope bulk;
        kasa.append();
        kasa.setValue("ACIKLAMA", "toplu");
        ASSERT_TRUE(kasa.post());
        EXPECT_EQ(rowCount(), "Kayıt Sayısı : 2");
        ASSERT_TRUE(kasa.remove());
    }
    EXPECT_EQ(aciklama.count(), 2);
    EXPECT_FALSE(SUANHESAPLAMAYAPMA);

    ASSERT_TRUE(kasa.remove());
    EXPECT_EQ(rowCount(), "Kayıt Sayısı : 1");
}

TEST_F(CashBookFollows, ARowWrittenElsewhereIsReadInOnceItsUnitCommits)
{
    const auto write = [](const QString &description, bool commit) {
        db::Transaction unit;
        ASSERT_TRUE(unit.isActive());
        ASSERT_GT(books::insertCashRow({.date = kToday, .description = description}), 0);
        if (commit)
            ASSERT_TRUE(unit.commit());
    };
    write("geri alınan", false);
    EXPECT_EQ(book->TKASA->count(), 1);
    EXPECT_EQ(rowCount(), "Kayıt Sayısı : 1");

    write("başka pencere", true);
    EXPECT_EQ(book->TKASA->count(), 2);
    EXPECT_EQ(rowCount(), "Kayıt Sayısı : 2");
    EXPECT_EQ(module->ds("SQL_ACIKLAMA")->count(), 2);
}

// A description typed over a stored row, its cell still open, while the
// cash entry wizard saves an income: the typed text stays in its cell, the
// wizard's row comes in once the typed one is saved, and the row is stored
// as typed.
TEST_F(CashBookFollows, ADescriptionBeingTypedOutlivesAnEntryTheWizardSaves)
{
    showActive(*book);
    book->focusField(QStringLiteral("ACIKLAMA"));
    typeSteps({"=kira ödemesi"});
    ASSERT_TRUE(book->wwDBGrid1->isEditorModified());

    Tkasa_kayit_sihirbazi wizard;
    showActive(wizard);
    QTest::keyClick(&wizard, Qt::Key_F1);
    wizard.TUR_LISTESI->setEditText(QStringLiteral("KİRA"));
    wizard.amounts1[0]->setFocus();
    wizard.amounts1[0]->selectAll();
    typeSteps({"=250", "F2"});
    ASSERT_EQ(value("SELECT COUNT(*) FROM Kasam").toInt(), 2);

    showActive(*book);
    auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text(), QStringLiteral("kira ödemesi"));
    EXPECT_EQ(book->TKASA->count(), 1);  // the wizard's row waits for the typed one
    typeSteps({"= ayı", "Enter", "Ctrl+K"});
    EXPECT_EQ(book->TKASA->state(), db::Dataset::Browse);
    EXPECT_EQ(value("SELECT ACIKLAMA FROM Kasam WHERE SN = 5").toString(), QStringLiteral("kira ödemesi ayı"));
    EXPECT_EQ(book->TKASA->count(), 2);
}


// A description typed over a stored row, its cell still open, while a
// command of the main menu corrects the book's descriptions or types or
// imports a sheet into it: the typed text stays in its cell, the command's
// rows come in once the typed row is saved, and the row is stored as typed.
TEST_F(CashBookFollows, ADescriptionBeingTypedOutlivesTheMainMenusCorrectionsAndImport)
{
    ASSERT_TRUE(exec("INSERT INTO Kasam (SN, TARIH, TUR, ACIKLAMA, CRHID) VALUES (6, ?, 'AİDAT', 'kira', 0)",
                     {kToday}));
    ASSERT_TRUE(book->TKASA->refresh());
    QMainWindow main;
    AnaKomutlar *commands = AnaKomutlariBagla(&main);
    const auto importSheet = [this] {
        whenUp<Teximport>([this](Teximport &d) {
            EXPECT_TRUE(exec("INSERT INTO work.exim (TARIH, TUR, GELIR_TL, ACIKLAMA) "
                             "VALUES ('2026-03-10', 'SATIŞ', 10, 'aktarılan')"));
            d.staging->refresh();
            d.writeRows();
            d.close();
        });
    };
    struct Case {
        const char *item;
        const char *typed;
        std::function<void(ScriptedPrompts &)> answers;
        std::function<void()> inWindow;
        const char *written;  // TUR|ACIKLAMA of the row the command wrote, in SQL and in the book
        int added;            // rows the command added to the book
    };
    const Case cases[] = {
        {"KasaAklamalarnDzenle1", "ilk yazılan", [](ScriptedPrompts &p) { p.answerText("KİRA ÖDEMESİ"); },
         correcting("kira"), "AİDAT|KİRA ÖDEMESİ", 0},
        {"KasaYaplanlemleriDzenle1", "ikinci yazılan", [](ScriptedPrompts &p) { p.answerText("SİTE AİDATI"); },
         correcting("AİDAT"), "SİTE AİDATI|KİRA ÖDEMESİ", 0},
        {"ExceldenVerialimport1", "üçüncü yazılan",
         [](ScriptedPrompts &p) { p.answer(prompt::Yes).answer(prompt::Ok); }, importSheet, "SATIŞ|aktarılan", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        const QString typed = QString::fromUtf8(c.typed);
        const QString written = QString::fromUtf8(c.written);
        showActive(*book);
        ASSERT_TRUE(book->TKASA->setCurrentRow(0));
        book->focusField(QStringLiteral("ACIKLAMA"));
        typeSteps({"=" + typed});
        const int rows = book->TKASA->count();
        {
            ScriptedPrompts prompts;
            c.answers(prompts);
            c.inWindow();
            ASSERT_TRUE(commands->calistir(QString::fromLatin1(c.item)));
        }
        EXPECT_TRUE(rowsOfToday().contains(written));

        showActive(*book);
        auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->text(), typed);
        typeSteps({"Enter", "Ctrl+K"});
        EXPECT_EQ(book->TKASA->state(), db::Dataset::Browse);
        EXPECT_EQ(value("SELECT ACIKLAMA FROM Kasam WHERE SN = 5").toString(), typed);
        QStringList shown;
        for (int r = 0; r < book->TKASA->count(); ++r)
            shown << book->TKASA->value(r, "TUR").toString() + "|" + book->TKASA->value(r, "ACIKLAMA").toString();
        EXPECT_EQ(shown, rowsOfToday());
        EXPECT_EQ(book->TKASA->count(), rows + c.added);
    }
}

// Rows 2, 4 and 6, a description typed into row 4, and another window
// writes row 1: Down goes on to row 6, the typed row is stored as typed,
// and what is typed next goes into row 6, never back into row 4.
TEST_F(CashBookFollows, DownFromATypedRowGoesToTheNextRowThoughAnotherWriterMovedThem)
{
    ASSERT_TRUE(exec("DELETE FROM Kasam"));
    for (int sn : {2, 4, 6})
        ASSERT_TRUE(exec("INSERT INTO Kasam (SN, TARIH, ACIKLAMA, CRHID) VALUES (?, ?, 'eski', 0)", {sn, kToday}));
    ASSERT_TRUE(book->TKASA->refresh());
    showActive(*book);
    ASSERT_TRUE(book->TKASA->setCurrentRow(1));
    book->focusField(QStringLiteral("ACIKLAMA"));
    typeSteps({"=dört"});
    {
        db::Transaction unit;
        ASSERT_TRUE(unit.isActive());
        ASSERT_GT(books::insertCashRow({.sn = 1, .date = kToday, .description = "başka pencere"}), 0);
        ASSERT_TRUE(unit.commit());
    }
    typeSteps({"Down"});
    EXPECT_EQ(book->TKASA->value("SN").toInt(), 6);
    typeSteps({"=altı", "Enter", "Ctrl+K"});
    EXPECT_EQ(rows("SELECT SN, ACIKLAMA FROM Kasam ORDER BY SN").toStdString(),
              "1|başka pencere\n2|eski\n4|dört\n6|altı");
}

// An amount typed into a row while another writer changes its description
// (the main menu's correction, another program): the description keeps
// the change. Then the description itself typed over another change: the
// post is refused in words, the typed text stays, and the next Ctrl+K
// stores it.
TEST_F(CashBookFollows, APostWritesOnlyTheColumnsTypedAndRefusesOneChangedMeanwhile)
{
    QMainWindow main;
    AnaKomutlar *commands = AnaKomutlariBagla(&main);
    struct Writer {
        const char *name;
        std::function<void(const QString &from, const QString &to)> change;
    };
    const Writer writers[] = {
        {"the description correction",
         [commands](const QString &from, const QString &to) {
             ScriptedPrompts prompts;
             prompts.answerText(to);
             correcting(from)();
             ASSERT_TRUE(commands->calistir("KasaAklamalarnDzenle1"));
         }},
        {"another program",
         [](const QString &, const QString &to) {
             ASSERT_TRUE(asAnotherProgram("UPDATE Kasam SET ACIKLAMA = '" + to + "' WHERE SN = 5"));
         }},
    };
    const auto stored = [this] { return value("SELECT GELIR_TL || '|' || ACIKLAMA FROM Kasam WHERE SN = 5").toString(); };
    for (const Writer &w : writers) {
        SCOPED_TRACE(w.name);
        ASSERT_TRUE(exec("UPDATE Kasam SET GELIR_TL = 0, ACIKLAMA = 'ESKİ' WHERE SN = 5"));
        ASSERT_TRUE(book->TKASA->refresh());
        showActive(*book);
        ASSERT_TRUE(book->TKASA->setCurrentRow(0));
        book->focusField(QStringLiteral("GELIR_TL"));
        typeSteps({"=250"});
        w.change("ESKİ", "DÜZELTİLMİŞ");
        showActive(*book);
        typeSteps({"Enter", "Ctrl+K"});
        EXPECT_EQ(stored(), "250.0|DÜZELTİLMİŞ");
        EXPECT_EQ(book->TKASA->value("ACIKLAMA").toString(), "DÜZELTİLMİŞ");

        book->focusField(QStringLiteral("ACIKLAMA"));
        typeSteps({"=BENİM"});
        w.change("DÜZELTİLMİŞ", "ONUN");
        showActive(*book);
        {
            ScriptedPrompts prompts;
            prompts.answer(prompt::Ok);
            typeSteps({"Ctrl+K"});
            ASSERT_EQ(prompts.texts().size(), 1);
            EXPECT_TRUE(prompts.texts()[0].contains("AÇIKLAMA: \"ONUN\"")) << prompts.texts()[0].toStdString();
        }
        EXPECT_EQ(book->TKASA->state(), db::Dataset::Edit);
        EXPECT_EQ(book->TKASA->value("ACIKLAMA").toString(), "BENİM");
        EXPECT_EQ(stored(), "250.0|ONUN");
        typeSteps({"Ctrl+K"});
        EXPECT_EQ(book->TKASA->state(), db::Dataset::Browse);
        EXPECT_EQ(stored(), "250.0|BENİM");
    }
}

// Another program deletes a row of the day while the user types: his post
// shows the grid as stored, the row gone, agreeing with the count under it.
TEST_F(CashBookFollows, ARowAnotherProgramDeletedLeavesTheGridAtTheUsersPost)
{
    struct Case {
        const char *what;
        int added;  // rows the user's post adds
        std::function<void()> typing;
    };
    const Case cases[] = {
        {"a stored row", 0, [this] {
             ASSERT_TRUE(book->TKASA->setCurrentRow(0));
             book->focusField(QStringLiteral("ACIKLAMA"));
             typeSteps({"=yazılan", "Enter", "Ctrl+K"});
         }},
        {"a new row", 1, [this] {
             typeSteps({"F5"});
             book->focusField(QStringLiteral("ACIKLAMA"));
             typeSteps({"=yeni", "Enter", "Ctrl+K"});
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(exec("INSERT INTO Kasam (SN, TARIH, ACIKLAMA, CRHID) VALUES (6, ?, 'silinecek', 0)", {kToday}));
        ASSERT_TRUE(book->TKASA->refresh());
        book->GUNLUK_ALT_TOPLAM_AL();
        showActive(*book);
        const int rows = book->TKASA->count();
        ASSERT_TRUE(asAnotherProgram("DELETE FROM Kasam WHERE SN = 6"));
        c.typing();
        ASSERT_EQ(book->TKASA->state(), db::Dataset::Browse);
        QStringList shown;
        for (int r = 0; r < book->TKASA->count(); ++r)
            shown << book->TKASA->value(r, "TUR").toString() + "|" + book->TKASA->value(r, "ACIKLAMA").toString();
        EXPECT_EQ(shown, rowsOfToday());
        EXPECT_FALSE(shown.contains("|silinecek"));
        EXPECT_EQ(rowCount(), QStringLiteral("Kayıt Sayısı : %1").arg(book->TKASA->count()));
        EXPECT_EQ(book->TKASA->count(), rows - 1 + c.added);
    }
}
