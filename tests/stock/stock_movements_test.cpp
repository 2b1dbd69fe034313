// One stock movement without its window: the line arithmetic of every stock
// window, the critical-level questions, and the save, change and delete as
// rows read back from the database.
#include "core/applog.h"
#include "core/rights.h"
#include "platform/datetime.h"
#include "stock/stock_movements.h"
#include "support/another_program.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

namespace {

Money m(double v) { return Money::fromDouble(v); }

// Exact decimals, so that a large figure is not first rounded as a double.
Money d(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

// The lines' figures of every document are one table: tests/core/line_arithmetic_test.cpp.

TEST(LineAmounts, TheEditorKeepsTypedAmountsAtPriceZero)
{
    // At price 0 the amounts cannot be worked out, so the typed ones stay; once a price is given,
    // they are computed anew and overwrite what was typed.
    TStokHareketAllOf shown;
    shown.GIREN = m(3);
    shown.ISKONTO = m(10);
    shown.KDV = m(18);
    shown.ISK_TUT = m(1.5);
    shown.KDV_TUT = m(2);
    shown.TUTAR = m(40);
    EXPECT_TRUE(stock::computeAmounts(shown));
    EXPECT_EQ(shown.ISK_TUT, m(1.5));
    EXPECT_EQ(shown.KDV_TUT, m(2));
    EXPECT_EQ(shown.TUTAR, m(40));

    shown.FIYAT = m(10);
    EXPECT_TRUE(stock::computeAmounts(shown));
    // 3 x 10 = 30; 10% off is 3, leaving 27; 18% of 27 is 4.86; the total is 31.86.
    EXPECT_EQ(shown.ISK_TUT, m(3));
    EXPECT_EQ(shown.KDV_TUT, m(4.86));
    EXPECT_EQ(shown.TUTAR, m(31.86));

    // A figure beyond the range leaves the shown amounts as they were.
    shown.FIYAT = d("400000000000");
    // 400000000000 x 1000 is 4 followed by 14 zeros. The price alone is accepted by the parser; it
    // is the product that goes beyond the range.
    shown.GIREN = d("1000");
    EXPECT_FALSE(stock::computeAmounts(shown));
    EXPECT_EQ(shown.TUTAR, m(31.86));
}

TEST(CriticalLevel, QuestionsByBalance)
{
    // The first question is asked when the stock is below the level already, the second when it
    // will be after the issue. Equal is not below: 12 - 2 = 10 at level 10 asks nothing, while 12
    // - 3 = 9 asks once.
    const struct {
        double onHand, level, out;
        int questions;
    } cases[] = {{8, 0, 1, 0}, {8, 10, 1, 2}, {12, 10, 5, 1}, {12, 10, 2, 0}, {12, 10, 3, 1}, {10, 10, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.onHand << " on hand, level " << c.level << ", out " << c.out);
        EXPECT_EQ(stock::criticalQuestions("VİDA", m(c.onHand), m(c.level), m(c.out)).size(), c.questions);
    }
    // 8 is below 10 already and 8 - 1.5 = 6.5 is too, so both questions come, the one about the
    // present stock first. Both show the same two figures.
    const QStringList both = stock::criticalQuestions("VİDA", m(8), m(10), m(1.5));
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0], "MEVCUT STOK MİKTARI : 8\r\nÇIKIŞ SONRASI MİKTAR: 6,5\r\r\nVİDA STOK NUMARALI KAYDIN \r\n"
                       "STOK MİKTARI KRİTİK SEVİYENİN ALTINA DÜŞMÜŞ.\r\n\r\nDEVAM EDİLSİN Mİ?");
    EXPECT_EQ(both[1], "MEVCUT STOK MİKTARI : 8\r\nÇIKIŞ SONRASI MİKTAR: 6,5\r\r\nAKTİF STOK HAREKETİ SONRASI\r\r\n"
                       "VİDA STOK NUMARALI KAYDIN \r\nSTOK MİKTARI KRİTİK SEVİYENİN ALTINA DÜŞECEK.\r\n\r\n"
                       "DEVAM EDİLSİN Mİ?");
}

// VİDA has a critical level of 10 and SOMUN of 0, so an issue of VİDA can bring up questions. Most
// tests start from typed(), alter a field or two, and compare what saveMovement left in the table.
class MovementSave : public CompanyTest {
protected:
    MovementSave() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}

    void SetUp() override
    {
        CompanyTest::SetUp();
        exec("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI, BIRIMI, KRITIK) "
             "VALUES (1, 'VİDA', 'VİDA M5', 'ADET', 10), (2, 'SOMUN', 'SOMUN M5', 'KG', 0)");
    }

    // A receipt as the editor would hand it over: the code in lower case with blanks, and neither
    // ids nor amounts filled in. The save has to find the card and work out the amounts: 2.5 x 10
    // = 25, less 2.5, plus 4.05 VAT, makes 26.55.
    static TStokHareketAllOf typed()
    {
        TStokHareketAllOf t;
        t.STOK_KODU = "  vida ";
        t.CINSI = "VİDA M5";
        t.TARIHI = QDate(2026, 4, 2);
        t.ISLEMYAPILAN = "ACME; LTD";
        t.ACIKLAMA1 = "alış";
        t.EVRAKNO = "E-1";
        t.GIREN = m(2.5);
        t.BIRIMI = "ADET";
        t.FIYAT = m(10);
        t.ISKONTO = m(10);
        t.KDV = m(18);
        t.OZELNO = "X1";
        t.MODUL = "STOK";
        t.MODUL_ID = -1;
        t.PTID = 2;
        t.DEPO_ID = 1;
        return t;
    }

    QString row(qint32 id) const
    {
        // A NULL in a joined column would make the whole text NULL, so a match also shows that the
        // columns are filled. BIRIMI2 goes through quote(), which shows an empty text as '' and a
        // NULL as the word NULL.
        return value("SELECT REFID || '|' || STOK_REFID || '|' || TARIHI || '|' || ISLEMYAPILAN || '|' || ACIKLAMA1 "
                     "|| '|' || EVRAKNO || '|' || GIREN || '|' || CIKAN || '|' || BIRIMI || '|' || FIYAT || '|' || "
                     "TUTAR || '|' || ISKONTO || '|' || KDV || '|' || OZELNO || '|' || ISK_TUT || '|' || KDV_TUT "
                     "|| '|' || MODUL || '|' || MODUL_ID || '|' || PTID || '|' || DEPO_ID || '|' || "
                     "quote(BIRIMI2) || '|' || GIREN2 || '|' || CIKAN2 FROM stokhareketi WHERE REFID = ?",
                     {id})
            .toString();
    }
    int rows() const { return value("SELECT COUNT(*) FROM stokhareketi").toInt(); }
    void stockOnHand(double quantity) const
    {
        // Id 900 keeps clear of the ids the counter hands out, which start at 1. The row itself
        // counts in rows().
        exec("INSERT INTO stokhareketi (REFID, STOK_REFID, GIREN, CIKAN) VALUES (900, 1, ?, 0)", {quantity});
    }
};

TEST_F(MovementSave, ANewMovementIsWrittenWithEveryColumn)
{
    stock::MovementSave save{.mode = NEW__, .movement = typed()};
    ASSERT_EQ(stock::saveMovement(save), stock::MovementSaveOutcome::Saved);
    // The record comes back ready for editing: mode, id, card and amounts are filled in, so that
    // saving it again changes this row instead of adding another.
    EXPECT_EQ(save.mode, EDIT__);
    EXPECT_EQ(save.movement.REFID, 1);
    EXPECT_EQ(save.movement.STOK_REFID, 1);
    // The typed "  vida " is trimmed and upper-cased by Turkish rules, where i becomes İ;
    // otherwise the card would not be found.
    EXPECT_EQ(save.movement.STOK_KODU, "VİDA");
    EXPECT_EQ(save.movement.TUTAR, m(26.55));
    EXPECT_EQ(row(1).toStdString(), "1|1|2026-04-02|ACME; LTD|alış|E-1|2.5|0.0|ADET|10.0|26.55|10.0|18.0|X1|2.5|4.05|STOK|-1|2|1|''|0.0|0.0");
}

TEST_F(MovementSave, QuantitiesAndMissingValues)
{
    // Each change is applied to typed(), which already has 2.5 coming in; setting CIKAN alone
    // therefore gives both quantities. The out case uses SOMUN because VİDA, with nothing on hand
    // and a level of 10, would bring up the critical questions.
    const struct {
        const char *name;
        std::function<void(TStokHareketAllOf &)> change;
        bool saved;
        const char *said;  // the refusal, when not saved
        double in, out;    // written, when saved
    } cases[] = {
        {"both quantities refused", [](TStokHareketAllOf &t) { t.CIKAN = m(1); }, false,
         "\r\nBir formda STOK GİRİŞİ veya STOK ÇIKIŞI yapılabilir."},
        {"a negative quantity kept", [](TStokHareketAllOf &t) { t.GIREN = m(-3); }, true, "", -3, 0},
        {"both 0 written", [](TStokHareketAllOf &t) { t.GIREN = Money(); }, true, "", 0, 0},
        {"an out quantity alone", [](TStokHareketAllOf &t) { t.STOK_KODU = "SOMUN"; t.GIREN = Money(); t.CIKAN = m(4); },
         true, "", 0, 4},
        {"every missing value in one message",
         [](TStokHareketAllOf &t) { t.STOK_KODU = " "; t.CINSI = " "; t.ISLEMYAPILAN = ""; }, false,
         "\r\n-Stok Kodu belirtilmemiş.\r\n-Stok Cinsi bir değer içermeli.\r\n-Sat./Müş.Kodu bir değer içermeli.\r\n"},
        {"an unknown card", [](TStokHareketAllOf &t) { t.STOK_KODU = "CİVATA"; }, false, "Stok kartı bulunamadı."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what an earlier case wrote, so that the row count and the two quantities read
        // below belong to this case alone.
        exec("DELETE FROM stokhareketi");
        stock::MovementSave save{.mode = NEW__, .movement = typed()};
        c.change(save.movement);
        ScriptedPrompts p;
        if (!c.saved)
            p.answer(prompt::Ok);
        const stock::MovementSaveOutcome outcome = stock::saveMovement(save);
        if (!c.saved) {
            EXPECT_EQ(outcome, stock::MovementSaveOutcome::Refused);
            EXPECT_EQ(p.last().text.toStdString(), c.said);
            // A refusal comes before any write, so the table stays empty.
            EXPECT_EQ(rows(), 0);
            continue;
        }
        ASSERT_EQ(outcome, stock::MovementSaveOutcome::Saved);
        EXPECT_DOUBLE_EQ(value("SELECT GIREN FROM stokhareketi").toDouble(), c.in);
        EXPECT_DOUBLE_EQ(value("SELECT CIKAN FROM stokhareketi").toDouble(), c.out);
    }
}

TEST_F(MovementSave, CriticalLevelQuestionsComeBeforeTheWrite)
{
    // VİDA's level is 10. 8 on hand is below it before and after the issue; 12 - 5 = 7 falls below
    // it; 20 - 5 = 15 does not.
    const struct {
        const char *name;
        double onHand, out;
        std::vector<prompt::Button> answers;
        int asked;
        bool written;
    } cases[] = {
        {"8 on hand, 1 out: both asked", 8, 1, {prompt::Yes, prompt::Yes}, 2, true},
        {"12 on hand, 5 out: the second only", 12, 5, {prompt::Yes}, 1, true},
        {"No to the first writes nothing", 8, 1, {prompt::No}, 1, false},
        {"No to the second writes nothing", 8, 1, {prompt::Yes, prompt::No}, 2, false},
        {"above the level after the issue: no question", 20, 5, {}, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM stokhareketi");
        // Starts the counter again for each case, so that the check at the end can tell whether an
        // id was taken.
        exec("UPDATE ref_stokhareketi SET REC_ID = 0");
        stockOnHand(c.onHand);
        stock::MovementSave save{.mode = NEW__, .movement = typed()};
        // typed() is a receipt; it is turned into an issue here, as both quantities together would
        // be refused.
        save.movement.GIREN = Money();
        save.movement.CIKAN = m(c.out);
        ScriptedPrompts p;
        for (prompt::Button b : c.answers)
            p.answer(b);
        const stock::MovementSaveOutcome outcome = stock::saveMovement(save);
        // A No ends the questions at once: declining the first leaves the second unasked.
        EXPECT_EQ(int(p.asked().size()), c.asked);
        EXPECT_EQ(outcome, c.written ? stock::MovementSaveOutcome::Saved : stock::MovementSaveOutcome::CriticalDeclined);
        // One row is the stock put there beforehand, the second is the issue.
        EXPECT_EQ(rows(), c.written ? 2 : 1);
        // No id is used up by a declined issue: the counter moves only after the last Yes.
        EXPECT_EQ(value("SELECT REC_ID FROM ref_stokhareketi").toInt(), c.written ? 1 : 0);
    }
}

TEST_F(MovementSave, AChangeRewritesTheSameRowKeepingCardAndModule)
{
    // The first save leaves the mode at EDIT__, so the next call with the same record is a change.
    stock::MovementSave save{.mode = NEW__, .movement = typed()};
    ASSERT_EQ(stock::saveMovement(save), stock::MovementSaveOutcome::Saved);
    // What the editor may not change stays even when the record says otherwise.
    save.movement.STOK_REFID = 2;
    save.movement.STOK_KODU = "VİDA";
    save.movement.MODUL = "NFAT";
    save.movement.MODUL_ID = 44;
    save.movement.TARIHI = QDate(2026, 5, 1);
    save.movement.GIREN = m(4);
    save.movement.DEPO_ID = 3;
    ASSERT_EQ(stock::saveMovement(save), stock::MovementSaveOutcome::Saved);
    EXPECT_EQ(rows(), 1);
    // Date, quantity and warehouse are new; card 1, STOK and -1 are still those of the first save.
    // The amounts follow the new quantity: 4 x 10 = 40, less 4, plus 6.48, makes 42.48.
    EXPECT_EQ(row(1).toStdString(), "1|1|2026-05-01|ACME; LTD|alış|E-1|4.0|0.0|ADET|10.0|42.48|10.0|18.0|X1|4.0|6.48|STOK|-1|2|3|''|0.0|0.0");
    // A change keeps its id, so the counter stays where the first save put it.
    EXPECT_EQ(value("SELECT REC_ID FROM ref_stokhareketi").toInt(), 1);
}

TEST_F(MovementSave, AnotherModulesRowIsReadOnlyAndKeptHereNamingItsDocument)
{
    // Inserted directly, because the editor writes only rows of the stock module. MODUL_ID 12
    // leads to the invoice whose CHID is 12.
    exec("INSERT INTO stokhareketi (REFID, STOK_REFID, TARIHI, GIREN, CIKAN, MODUL, MODUL_ID) "
         "VALUES (5, 1, '2026-04-01', 3, 0, 'NFAT', 12)");
    TStokHareketAllOf shown = typed();
    shown.REFID = 5;
    shown.MODUL = "NFAT";
    shown.MODUL_ID = 12;
    // The cases build on each other: the first adds the invoice, the second removes it. Without
    // the invoice the message falls back to the module's name and number.
    const struct {
        const char *name;
        const char *header;  // the invoice, when there is one
        const char *line;
    } cases[] = {
        {"a saved invoice's line", "INSERT INTO cari_hareketleri_araci (CHID, A_S, FATURA_NO) VALUES (12, 2, 'F-7')",
         "Aktif stok hareketi SATIŞ FATURASI [ F-7 ] kaydının satırıdır."},
        {"a line whose invoice is gone", "DELETE FROM cari_hareketleri_araci",
         "Aktif stok hareketi NFAT [ 12 ] kaydının satırıdır."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QString::fromUtf8(c.header));
        const QString line = QString::fromUtf8(c.line);
        stock::MovementSave save{.mode = EDIT__, .movement = shown, .readOnly = true};
        ScriptedPrompts p;
        // One answer for the refused save and one for the refused delete. Neither asks for
        // confirmation, as the refusal comes first.
        p.answer(prompt::Ok).answer(prompt::Ok);
        EXPECT_EQ(stock::saveMovement(save), stock::MovementSaveOutcome::Refused);
        EXPECT_FALSE(stock::deleteMovement(EDIT__, 5));
        EXPECT_EQ(p.texts(), QStringList({"\r\nStok Hareket, Hızlı Stok Giriş/Çıkış Modüllerinden giriş yapılan\r\n"
                                          "Stok hareketlerini değiştirebilirsiniz.\r\n\r\n" + line,
                                          "\r\n" + line + "\r\n\r\nStok Hareket, Hızlı Stok Giriş/Çıkış "
                                          "Modüllerinden giriş yapılan\r\nStok hareketlerini silebilirsiniz."}));
        EXPECT_EQ(rows(), 1);
        EXPECT_DOUBLE_EQ(value("SELECT GIREN FROM stokhareketi WHERE REFID = 5").toDouble(), 3);
    }

    // The stock module's own row goes on the user's Yes.
    exec("UPDATE stokhareketi SET MODUL = 'STOK', MODUL_ID = -1");
    ScriptedPrompts p;
    // The first answer is to the question whether to delete; No leaves the row and shows nothing
    // more.
    p.answer(prompt::No);
    EXPECT_FALSE(stock::deleteMovement(EDIT__, 5));
    EXPECT_EQ(rows(), 1);
    // Yes deletes, and the Ok closes the closing message. The call passes the same mode and id as
    // the refused one, so it is the module stored in the row that decides.
    p.answer(prompt::Yes).answer(prompt::Ok);
    EXPECT_TRUE(stock::deleteMovement(EDIT__, 5));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(p.texts().last(), "\r\nİşlem tamamlandı.");
}

TEST_F(MovementSave, AMovementAnotherProgramDeletedIsNeitherChangedNorLogged)
{
    // Both passes save a new row first, since the one from the pass before is gone.
    for (bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "delete" : "change");
        stock::MovementSave save{.mode = NEW__, .movement = typed()};
        ASSERT_EQ(stock::saveMovement(save), stock::MovementSaveOutcome::Saved);
        QStringList logged;
        // The log is read after the save, so that the save's own entries are in the base and
        // anything added later would show as a difference.
        ReadAppLog(logged, applog::fileNameFor(Clock::now()));
        // The row disappears between the save and the next write, while the record in hand still
        // carries its id.
        ASSERT_TRUE(asAnotherProgram("DELETE FROM stokhareketi"));
        save.movement.GIREN = m(9);
        ScriptedPrompts p;
        // Deleting asks its question before it finds out that the row is gone; a change goes
        // straight to the message.
        if (deleting)
            p.answer(prompt::Yes);
        p.answer(prompt::Ok);
        if (deleting)
            EXPECT_FALSE(stock::deleteMovement(EDIT__, save.movement.REFID));
        else
            EXPECT_EQ(stock::saveMovement(save), stock::MovementSaveOutcome::Failed);
        EXPECT_EQ(p.last().text, "\r\nStok Hareket kaydı bulunamadı...");
        EXPECT_EQ(rows(), 0);
        QStringList after;
        ReadAppLog(after, applog::fileNameFor(Clock::now()));
        // A write that touched no row must not be logged as if it had happened.
        EXPECT_EQ(after, logged);
    }
}

TEST_F(MovementSave, NoIdWritesNothing)
{
    // Without its counter row the table cannot hand out a new id, so the save has to stop before
    // the insert.
    exec("DELETE FROM ref_stokhareketi");
    stock::MovementSave save{.mode = NEW__, .movement = typed()};
    ScriptedPrompts p;
    p.answer(prompt::Ok).answer(prompt::Ok);  // the counter's error window, then the message
    EXPECT_EQ(stock::saveMovement(save), stock::MovementSaveOutcome::Failed);
    EXPECT_EQ(p.asked().front().kind, prompt::Kind::Error);
    EXPECT_EQ(p.texts().last(), "\r\nKayıt işlemi gerçekleştirilemedi!");
    // The record must stay new after a failure; in edit mode, a second try would look for a row
    // that was never written.
    EXPECT_EQ(save.mode, NEW__);
    EXPECT_EQ(rows(), 0);
}

TEST_F(MovementSave, RightsAreCheckedForEachKindOfWrite)
{
    // Replaces the full rights the fixture gave with an empty set, just for the module that
    // governs stock movements.
    Rights_yeni_stok_hareketi = ModuleRights{};
    ScriptedPrompts p;
    p.answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok);
    stock::MovementSave save{.mode = NEW__, .movement = typed()};
    EXPECT_EQ(stock::saveMovement(save), stock::MovementSaveOutcome::Refused);
    save.mode = EDIT__;
    EXPECT_EQ(stock::saveMovement(save), stock::MovementSaveOutcome::Refused);
    // No row with id 1 exists, yet the message is the one about rights: they are checked before
    // the row is looked for.
    EXPECT_FALSE(stock::deleteMovement(EDIT__, 1));
    // The list constructor repeats the text three times: one refusal each for the new movement,
    // the change and the delete.
    EXPECT_EQ(p.texts(), QStringList(3, "\r\nYetkiniz yetersiz !"));
    EXPECT_EQ(rows(), 0);
}

} // namespace
