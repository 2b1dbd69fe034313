// The code tables: protected ids, usage tests, Turkish-case duplicates, and
// the editor and picker driven through their buttons.
#include "core/code_tables.h"
#include "core/ui/frm_musteri_grup_tanimlari3.h"
#include "core/ui/frm_tanimlar.h"
#include "core/rights.h"
#include "support/company_fixture.h"
#include "support/lock_probe.h"
#include "support/ok_to_all.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

namespace {

// Fixture with a logged-in user whose listed rights hold the single key "tanimlar". The tests
// share no rows: what they have in common is the starting state built in SetUp, and several of
// them depend on the exact ids it produces.
struct CodeTables : CompanyTest {
    CodeTables()
        : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::Listed, .rightKeys = {"tanimlar"}})
    {
    }
    void SetUp() override
    {
        // The base set-up goes first, since the statements below run against the company it
        // prepares.
        CompanyTest::SetUp();
        // The cases below start from one unit and two special codes and stores.
        exec("DELETE FROM birimler WHERE GRUPADI <> 'KG'");
        // The order of the two names matters: İZMİR becomes id 1 and ANKARA id 2, which the delete
        // cases and the picker's select_id expect.
        exec("INSERT INTO ozel_kodlar (GRUPADI) VALUES ('İZMİR'), ('ANKARA')");
        // DEPO1 is already there with id 1, so this store becomes id 2, the one the stock movement
        // in UsageTestsBeforeDelete points at.
        exec("INSERT INTO depolar (GRUPADI) VALUES ('DEPO2')");
    }
    // Table and condition are pasted into the statement as they are, so a caller must double the
    // apostrophes in a value, as in 'Ali''nin Grubu'. Without a condition the whole table is
    // counted.
    int count(const QString &table, const QString &where = "1=1") const
    {
        return value("SELECT COUNT(*) FROM " + table + " WHERE " + where).toInt();
    }
};

// Runs fn on the next modal dialog once it is up.
void whenModal(std::function<void(QWidget *)> fn)
{
    // Call whenModal before the action that opens the dialog: that action blocks in the dialog's
    // own event loop, and the zero timer fires from there. fn is captured by copy because
    // whenModal has long returned by then.
    QTimer::singleShot(0, [fn] {
        QWidget *w = QApplication::activeModalWidget();
        // In a lambda the assertion leaves the lambda alone, so fn is skipped when no dialog is
        // up, but the test itself goes on.
        ASSERT_NE(w, nullptr);
        fn(w);
    });
}

} // namespace

// Operation groups come in three grades: fixed altogether, open to change but not to deletion, and
// open to both. The predicates are checked first, then the update and delete calls that must
// follow them.
TEST_F(CodeTables, ProtectedOperationGroups)
{
    for (int id : {2, 4, 11, 14, 15, 18, 20}) {
        EXPECT_TRUE(islemGrubuDegistirilemez(id)) << id;
        EXPECT_TRUE(islemGrubuSilinemez(id)) << id;
    }
    for (int id : {7, 9, 21, 22}) {
        EXPECT_FALSE(islemGrubuDegistirilemez(id)) << id;
        EXPECT_TRUE(islemGrubuSilinemez(id)) << id;
    }
    for (int id : {8, 17, 23}) {
        EXPECT_FALSE(islemGrubuSilinemez(id)) << id;
    }
    ScriptedPrompts p;
    p.answer(prompt::Ok);
    // The arguments are kind, id, old name, old description, new name and new description. Id 14
    // is in the fully fixed list above, so the call fails with one message.
    EXPECT_FALSE(codeTableUpdate(0, 14, "NAKİT", "", "PEŞİN", ""));
    EXPECT_EQ(p.last().text, "\r\nSeçtiğiniz tür değiştirilemez, silinemez !");
    EXPECT_TRUE(codeTableUpdate(0, 7, "SATIŞ İADE FATURASI", "", "SATIŞ İADE", "x"));
    p.answer(prompt::Ok);
    // Id 7 was just changed without trouble, yet it may not be deleted. The name passed is the new
    // one.
    EXPECT_FALSE(codeTableDeletable(0, 7, "SATIŞ İADE"));
    // The delete refusal of a protected group is the typed warning dialog.
    EXPECT_EQ(p.last().text, "\r\nSeçtiğiniz tür değiştirilemez, silinemez !");
    EXPECT_EQ(p.last().caption, "Uyarı");
    EXPECT_EQ(p.last().icon, prompt::Icon::Warning);
    EXPECT_TRUE(codeTableUpdate(0, 8, "HAVALE", "", "EFT", ""));
    // Checking and deleting are separate steps: codeTableDeletable asks the questions and shows
    // the refusal, and codeTableDelete removes the row.
    EXPECT_TRUE(codeTableDeletable(0, 17, "SENET"));
    EXPECT_TRUE(codeTableDelete(0, 17));
    EXPECT_EQ(count("islem_gruplari", "GRP_ID = 17"), 0);
}

TEST_F(CodeTables, DuplicatesIgnoreTurkishCase)
{
    ScriptedPrompts p;
    struct Case { int kind; const char *name; bool added; };
    // The cases run in order on the same tables, so an added name stays for those after it. The
    // empty name must be last: its message differs and is read after the loop.
    const Case cases[] = {
        {2, "izmir", false},   // "İZMİR" in Turkish lower case
        {2, "IZMIR", true},    // dotless I is another letter
        {1, "alıcı", false},
        {1, "  SATICI  ", false},
        {3, "kg", false},
        {3, "Koli", true},
        {1, "", false},
    };
    for (const Case &c : cases) {
        // Clearing drops the earlier prompts, so last() can't return the message of a previous
        // case.
        p.clear();
        if (!c.added)
            p.answer(prompt::Ok);
        EXPECT_EQ(codeTableInsert(c.kind, QString::fromUtf8(c.name), "d"), c.added) << c.name;
        if (!c.added && *c.name)
            EXPECT_EQ(p.last().text, "Girdiğiniz \"BİLGİ\" kayıtlı. Kayıt işlemi iptal edildi.");
    }
    EXPECT_EQ(p.last().text, "Tanım bölümü boş geçilemez.");
    // Only the letter case changed: refused as already recorded.
    p.clear();
    p.answer(prompt::Ok);
    // "Alıcı" and "ALICI" are equal once case is ignored, so the row collides with its own name.
    // An update says "TANIM" in its message where an insert says "BİLGİ".
    EXPECT_FALSE(codeTableUpdate(1, 1, "ALICI", "", "Alıcı", ""));
    EXPECT_EQ(p.texts(), QStringList{"Girdiğiniz \"TANIM\" kayıtlı. Kayıt işlemi iptal edildi."});
    // Only the description changed: saved.
    EXPECT_TRUE(codeTableUpdate(1, 1, "ALICI", "", "ALICI", "yeni"));
    EXPECT_EQ(value("SELECT ACIKLAMA FROM cari_gruplari WHERE GRP_ID = 1").toString(), "yeni");
    // Nothing changed: nothing happens, no message.
    p.clear();
    // Both new texts equal the old ones once their outer blanks are gone. A false result therefore
    // doesn't mean that the user has been told anything.
    EXPECT_FALSE(codeTableUpdate(1, 1, "ALICI", "yeni", " ALICI", "yeni "));
    EXPECT_TRUE(p.texts().isEmpty());
}

// The name is cleaned once, and the check compares what the write stores:
// names that differ only in the blanks around them are one name; marks and
// apostrophes stay as typed.
TEST_F(CodeTables, DuplicatesAreFoundAfterTheNameIsCleaned)
{
    // The stored field is written for use inside an SQL literal, hence the doubled apostrophe in
    // the first case. The row itself holds a single one.
    struct Case { int kind; const char *first; const char *second; const char *stored; };
    const Case cases[] = {
        {3, "Ali'nin Grubu", " Ali'nin Grubu", "Ali''nin Grubu"},
        {3, "DUP;NAME", "DUP;NAME ", "DUP;NAME"},
        {0, "İŞ*LEM^", "iş*lem^", "İŞ*LEM^"},
        {1, " ;YENİ ", ";YENİ", ";YENİ"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        ScriptedPrompts p;
        ASSERT_TRUE(codeTableInsert(c.kind, QString::fromUtf8(c.first), "a;b"));
        const QString table = codeTableFor(c.kind).table;
        EXPECT_EQ(count(table, "GRUPADI = '" + QString::fromUtf8(c.stored) + "' AND ACIKLAMA = 'a;b'"), 1);
        p.answer(prompt::Ok);
        EXPECT_FALSE(codeTableInsert(c.kind, QString::fromUtf8(c.second), ""));
        EXPECT_EQ(p.texts(), QStringList{"Girdiğiniz \"BİLGİ\" kayıtlı. Kayıt işlemi iptal edildi."});
        // Still one row: the refused second insert has left nothing behind.
        EXPECT_EQ(count(table, "GRUPADI = '" + QString::fromUtf8(c.stored) + "'"), 1);
    }
    // A rename onto a name that only differs in its blanks is refused too.
    ScriptedPrompts p;
    p.answer(prompt::Ok);
    // DUP;NAME is still in birimler from the loop above, so the trimmed new name meets it.
    EXPECT_FALSE(codeTableUpdate(3, 1, "KG", "", " DUP;NAME ", ""));
    EXPECT_EQ(p.texts(), QStringList{"Girdiğiniz \"TANIM\" kayıtlı. Kayıt işlemi iptal edildi."});
    // The refused rename left row 1 as KG, so the same old name is valid here. Quote, exclamation
    // mark and apostrophe must all reach the table unchanged.
    EXPECT_TRUE(codeTableUpdate(3, 1, "KG", "", "K\"G!", "x'y"));
    EXPECT_EQ(count("birimler", "GRP_ID = 1 AND GRUPADI = 'K\"G!' AND ACIKLAMA = 'x''y'"), 1);
}

// A failing write shows its error window and the failure message only
// after the unit has been rolled back: no other program waits meanwhile,
// and the operation group's id is given back.
TEST_F(CodeTables, AFailingWriteReportsAfterTheRollback)
{
    // The trigger blocks the group's own insert but not the counter table, so a counter already
    // moved on has to be undone by the rollback. The text 'kilitli' comes back as the start of the
    // error window.
    exec("CREATE TRIGGER kilit1 BEFORE INSERT ON islem_gruplari BEGIN SELECT RAISE(ABORT, 'kilitli'); END");
    exec("CREATE TRIGGER kilit2 BEFORE UPDATE ON birimler BEGIN SELECT RAISE(ABORT, 'kilitli'); END");
    LockProbe p;
    // Each failing write asks twice, first with the database error and then with the general
    // failure message, so two answers are queued.
    p.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_FALSE(codeTableInsert(0, "YENİ", ""));
    ASSERT_EQ(p.asked().size(), 2u);
    EXPECT_EQ(p.asked()[0].caption, "InsertSQL");
    EXPECT_TRUE(p.asked()[0].text.startsWith("kilitli\r\r\n"));
    EXPECT_EQ(p.asked()[1].text, "\r\nKayıt işlemi gerçekleştirilemedi.");
    // 23 is the counter's starting value. Had the rollback missed it, it would read 24 and that id
    // would be lost.
    EXPECT_EQ(value("SELECT REC_ID FROM ref_islem_gruplari").toInt(), 23);

    p.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_FALSE(codeTableUpdate(3, 1, "KG", "", "KOLİ", ""));
    // The probe keeps the prompts of the first write, so the two new ones make four and start at
    // index 2.
    ASSERT_EQ(p.asked().size(), 4u);
    EXPECT_EQ(p.asked()[2].caption, "Update_SQL_");
    // One entry for each prompt: the lock was free at all four, so none was shown inside an open
    // write.
    EXPECT_EQ(p.lockFree, std::vector<bool>(4, true));
}

TEST_F(CodeTables, OperationGroupIdsFromTheCounter)
{
    OkToAll p;
    // The counter stands at 23, so the new group takes 24, and the counter must show the same
    // number afterwards.
    ASSERT_TRUE(codeTableInsert(0, "ÇEK CİRO", "a'b"));
    EXPECT_EQ(value("SELECT ACIKLAMA FROM islem_gruplari WHERE GRP_ID = 24").toString(), "a'b");
    EXPECT_EQ(value("SELECT GRP_ID FROM islem_gruplari WHERE GRUPADI = 'ÇEK CİRO'").toInt(), 24);
    EXPECT_EQ(value("SELECT REC_ID FROM ref_islem_gruplari").toInt(), 24);
    // With the counter row gone there is no id to hand out. The insert must stop there and not
    // write a group without a number.
    exec("DELETE FROM ref_islem_gruplari");
    EXPECT_FALSE(codeTableInsert(0, "YENİ", ""));
    EXPECT_TRUE(p.asked.contains("Referans numarası alınamadı. kayıt İşlemine devam edilemiyor."));
    EXPECT_EQ(count("islem_gruplari", "GRUPADI = 'YENİ'"), 0);
}

TEST_F(CodeTables, UsageTestsBeforeDelete)
{
    exec("INSERT INTO cari_hareketleri (ID, HAREKET_CINSI) VALUES (1, 8)");
    // The account refers to its group by id but to its special code by name. That is why
    // codeTableDeletable needs the name as well as the id.
    exec("INSERT INTO cari_ustblg (RCN, MGRP_ID, OZELKOD1, OZELKOD2) VALUES (1, 2, NULL, 'ANKARA')");
    exec("INSERT INTO stokhareketi (REFID, DEPO_ID) VALUES (1, 2)");
    struct Case { int kind; int id; const char *name; const char *refusal; };
    // A null refusal means that the row may go. DEPO1 has no stock movement here and is refused
    // for being the active store, while DEPO2 is refused for its movement.
    const Case cases[] = {
        {0, 8, "HAVALE", "\r\nSilmeye çalıştığınız işlem şekline bağlı cari hareket kaydı bulundu."},
        {0, 17, "SENET", nullptr},
        {1, 2, "SATICI", "\r\nSilmeye çalıştığınız cari grubuna bağlı cari kaydı bulundu."},
        {1, 1, "ALICI", nullptr},
        {2, 2, "ANKARA", "\r\nSilmeye çalıştığınız cari özel kod silinemiyor. \r\n"
                         "Cari kartında özelkod2 bölümünde bağlı kayıt bulundu."},
        {2, 1, "İZMİR", nullptr},
        {5, 1, "DEPO1", "\r\nAktif Depo kaydı silinemez !"},
        {5, 2, "DEPO2", "\r\nSilmeye çalıştığınız depo kaydına bağlı stok hareket kaydı bulundu."},
        {3, 1, "KG", nullptr},
    };
    for (const Case &c : cases) {
        // A fresh script for each case lets the check for no messages see this case's prompts
        // alone.
        ScriptedPrompts p;
        if (c.refusal)
            p.answer(prompt::Ok);
        EXPECT_EQ(codeTableDeletable(c.kind, c.id, QString::fromUtf8(c.name)), c.refusal == nullptr)
            << c.name;
        if (c.refusal)
            EXPECT_EQ(p.last().text, QString::fromUtf8(c.refusal));
        else
            EXPECT_TRUE(p.texts().isEmpty());
    }
}

TEST_F(CodeTables, EditorNewChangeDeleteThroughButtons)
{
    ScriptedPrompts p;
    Tmusteri_grup_tanimlari editor;
    // The kind is set before show(), after which the title and the rows are those of the units.
    editor.isCariGrup = 3;
    editor.show();
    EXPECT_EQ(editor.windowTitle(), "Birimler");
    EXPECT_EQ(editor.TMUSGRP->rowCount(), 1);

    // Queued before the click, because the click doesn't return until the entry dialog is closed.
    whenModal([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), "Yeni Kayıt");
        w->findChild<QLineEdit *>("E1")->setText("  ADET ");
        w->findChild<QLineEdit *>("E2")->setText("tane");
        QTest::mouseClick(w->findChild<QPushButton *>("Tamam"), Qt::LeftButton);
    });
    QTest::mouseClick(editor.YeniKayit, Qt::LeftButton);
    ASSERT_EQ(editor.TMUSGRP->rowCount(), 2);
    EXPECT_EQ(value("SELECT ACIKLAMA FROM birimler WHERE GRUPADI = 'ADET'").toString(), "tane");

    // A new row cancelled in the entry dialog writes nothing.
    whenModal([](QWidget *w) {
        w->findChild<QLineEdit *>("E1")->setText("KUTU");
        QTest::mouseClick(w->findChild<QPushButton *>("Vazgec"), Qt::LeftButton);
    });
    editor.YeniKayitClick();
    EXPECT_EQ(count("birimler"), 2);

    // The list is in name order, so ADET stands above KG in row 0. The current row decides which
    // record is changed or deleted.
    editor.DBGrid1->setCurrentIndex(editor.TMUSGRP->index(0, 1));  // ADET
    whenModal([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), "Kayıt Düzenle");
        EXPECT_EQ(w->findChild<QLineEdit *>("E1")->text(), "ADET");
        w->findChild<QLineEdit *>("E1")->setText("PAKET");
        QTest::mouseClick(w->findChild<QPushButton *>("Tamam"), Qt::LeftButton);
    });
    editor.DuzeltClick();
    EXPECT_EQ(count("birimler", "GRUPADI = 'PAKET'"), 1);

    // PAKET now sorts after KG, so row 0 is a different record from the one edited above.
    editor.DBGrid1->setCurrentIndex(editor.TMUSGRP->index(0, 1));  // KG
    p.answer(prompt::No);
    editor.KayitSilClick();
    EXPECT_EQ(p.last().text, "\r\nAktif kayıt silinecek. İşleme devam edilsin mi?");
    EXPECT_EQ(p.last().defaultButton, prompt::No);
    EXPECT_EQ(count("birimler"), 2);
    p.answer(prompt::Yes);
    // Answering No left the selection alone, so the second attempt acts on the same KG row.
    editor.KayitSilClick();
    EXPECT_EQ(count("birimler"), 1);
    EXPECT_EQ(editor.TMUSGRP->rowCount(), 1);

    // Enter on a row starts no new record: no button is a default button.
    bool opened = false;
    // whenModal won't do here, since it fails when no dialog is up, and that is the result wanted.
    // As a local object the timer dies with the test and can't fire later into the dead flag.
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&opened] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            opened = true;
            // Closing an unexpected dialog lets keyClick return, so the test fails instead of
            // hanging.
            d->reject();
        }
    });
    look.start(0);
    QTest::keyClick(editor.DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(opened);
}

TEST_F(CodeTables, EditorFollowsRights)
{
    // Set before the editor is shown. With these flags the delete button alone of the three stays
    // enabled.
    Rights_tanimlar = {true, false, true, false, false};
    Tmusteri_grup_tanimlari editor;
    editor.isCariGrup = 6;
    editor.show();
    EXPECT_FALSE(editor.YeniKayit->isEnabled());
    EXPECT_TRUE(editor.KayitSil->isEnabled());
    EXPECT_FALSE(editor.Duzelt->isEnabled());
    editor.YeniKayitClick();  // refused even when called past the button
    EXPECT_EQ(count("siniflar"), 0);

    Tmusteri_grup_tanimlari unknown;
    // 9 stands for a kind without a table here: the editor still opens, with an empty list.
    unknown.isCariGrup = 9;
    unknown.show();
    EXPECT_EQ(unknown.TMUSGRP->rowCount(), 0);
}

TEST_F(CodeTables, PickerSearchesAndChooses)
{
    Tmusteri_grup_tanimlari3 picker;
    picker.isCariGrup = 2;
    picker.show();
    EXPECT_EQ(picker.windowTitle(), "Cari Özel Kodları");
    EXPECT_FALSE(picker.FDRM);
    // Typing moves the selection and doesn't filter the list: "iz" finds İZMİR under Turkish case
    // rules, and ANKARA stays in row 0.
    QTest::keyClicks(picker.Edit1, "iz");
    EXPECT_EQ(picker.DBGrid1->currentIndex().row(), 1);  // ANKARA, İZMİR
    // The arrow key goes to the search field, yet it moves the row in the grid, so the user
    // needn't leave the field.
    QTest::keyClick(picker.Edit1, Qt::Key_Up);
    EXPECT_EQ(picker.DBGrid1->currentIndex().row(), 0);
    // Enter takes the current row: FDRM turns true, and select_tx and select_id carry the choice
    // to the caller.
    QTest::keyClick(picker.Edit1, Qt::Key_Return);
    EXPECT_TRUE(picker.FDRM);
    EXPECT_EQ(picker.select_tx, "ANKARA");
    EXPECT_EQ(picker.select_id, 2);

    // Names are listed in Turkish alphabetical order, whatever their case.
    exec("INSERT INTO ozel_kodlar (GRUPADI) VALUES ('ÇORUM'), ('ıspARTA'), ('CEYHAN'), ('ZONGULDAK')");
    Tmusteri_grup_tanimlari3 sorted;
    sorted.isCariGrup = 2;
    sorted.show();
    QStringList names;
    for (int row = 0; row < sorted.DBGrid1->model()->rowCount(); ++row)
        names << sorted.DBGrid1->model()->index(row, 1).data().toString();
    // Ç follows C, and dotless ı comes before İ. A plain comparison of character codes would put
    // ÇORUM, İZMİR and ıspARTA after ZONGULDAK.
    EXPECT_EQ(names, (QStringList{"ANKARA", "CEYHAN", "ÇORUM", "ıspARTA", "İZMİR", "ZONGULDAK"}));

    exec("DELETE FROM cari_gruplari");
    Tmusteri_grup_tanimlari3 empty;
    empty.isCariGrup = 1;
    empty.show();
    EXPECT_EQ(empty.windowTitle(), "Cari Grupları");
    // With no row to choose, accepting neither sets FDRM nor closes the window.
    empty.TamamClick();
    EXPECT_FALSE(empty.FDRM);
    EXPECT_TRUE(empty.isVisible());
    empty.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&empty));
    // F12 closes the picker without a choice, so select_id stays 0, which a caller can tell from
    // the ids of real rows seen here.
    QTest::keyClick(&empty, Qt::Key_F12);
    EXPECT_FALSE(empty.isVisible());
    EXPECT_EQ(empty.select_id, 0);
}
