// The cash book window follows the change notice: a row it posts or
// deletes itself moves its totals and descriptions, a row written by
// anyone else is read in as well, once the row being typed is done, and a
// bulk write leaves the totals alone until it is over.
#include "books/books.h"
#include "cash/ui/frm_kasa.h"
#include "cash/ui/kasa_kayit_sihirbazi.h"
#include "cash_windows_fixture.h"
#include "core/core_hooks.h"
#include "core/ui/amount_box.h"
#include "core/ui/entry_grid.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "support/key_steps.h"
#include "support/window_steps.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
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

