// The stock card's rules against a real company: what a save stores,
// refuses and asks, the picture that goes with it, the opening movement and
// the delete.
#include "stock_fixture.h"

#include "core/applog.h"
#include "core/readers.h"
#include "core/rights.h"
#include "core/schema.h"
#include "platform/datetime.h"
#include "platform/db/session.h"
#include "stock/stock_cards.h"
#include "support/program_folder.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using stock::SaveOutcome;

// Compared whole, line breaks and spelling included, so rewording the prompt in the card code
// means the same change here.
const QString kCodeTaken =
    QStringLiteral("\r\nKayıt işlemi durduruldu..\r\n\r\nGirmeye çalıştırğınız \"Stok Kodu\" tanımlı.");
const QString kNameQuestion =
    QStringLiteral("\r\nGirmeye çalıştırğınız \"Stok Cinsi\" tanımlı.\r\n\r\nKayıt işlemine devam edilsin mi?");

// Each test starts from the fixture's company, where cards 1 and 2 already exist. The helpers
// build a card, push it through the same save call for new and changed cards, and read the stored
// row back, so a test compares what was typed with what the table holds.
class StockCards : public StockTest {
protected:
    TStokValueAllOf card(qint32 id) const
    {
        // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot stand in a
        // function that returns a card. After a failed read the caller still gets a card, so the
        // failure shows here first.
        TStokValueAllOf c;
        EXPECT_TRUE(GetStokFieldsAllOf(QStringLiteral("REFID"), {}, id, c));
        return c;
    }
    // A save from the window's inputs: a new card, or card `id` changed.
    SaveOutcome save(TStokValueAllOf inputs, qint32 editing, stock::CardSave *out = nullptr)
    {
        // The comparison side is read from the table at the moment of the save. Whether a save
        // counts as changed therefore depends on the row as it is now, not on when the inputs were
        // loaded.
        const TStokValueAllOf saved = editing ? card(editing) : stock::newCard();
        // The RESADI of the inputs goes in a second time as the chosen picture. That is how a test
        // picks a picture, by path, or clears it, by an empty text.
        stock::CardSave s{editing ? EDIT__ : NEW__, inputs, inputs.RESADI};
        // The id comes from the saved side, so inputs built from scratch still address the card
        // being edited.
        s.card.REFID = saved.REFID;
        const SaveOutcome o = stock::saveCard(s, saved);
        // Copied after the save, because saveCard works on `s` itself: the code in its final form,
        // the new id and the picture's name are read from there.
        if (out)
            *out = s;
        return o;
    }
    // Starts from the defaults of a new card, so a test sets just the fields it is about.
    static TStokValueAllOf typed(const QString &code, const QString &name)
    {
        TStokValueAllOf c = stock::newCard();
        c.STOK_KODU = code;
        c.CINSI = name;
        return c;
    }
};

TEST_F(StockCards, SavesAsTable)
{
    struct Case {
        const char *what;
        qint32 editing;  // 0: a new card
        QString code, name;
        std::vector<prompt::Button> answers;
        SaveOutcome outcome;
        QString stored;   // the code stored, empty when nothing is
        QString message;  // the first prompt, when any
    };
    // Codes are trimmed and put in Turkish upper case before they are compared or stored: "vida-ı"
    // becomes "VİDA-I", with i to İ and ı to I, and "vida" therefore meets the existing "VİDA". A
    // taken code is refused outright, a taken name is only a question, and a card does not clash
    // with its own code.
    const Case cases[] = {
        {"typed in lower case", 0, "vida-ı", "VİDA UZUN", {}, SaveOutcome::Saved, "VİDA-I", {}},
        {"blanks around", 0, "  v2  ", "PUL", {}, SaveOutcome::Saved, "V2", {}},
        {"another card's code", 0, "vida", "X", {prompt::Ok}, SaveOutcome::Refused, {}, kCodeTaken},
        {"renamed to another's code", 2, "VİDA", "SOMUN M5", {prompt::Ok}, SaveOutcome::Refused, {}, kCodeTaken},
        {"own code kept", 1, "VİDA", "VİDA M6", {}, SaveOutcome::Saved, "VİDA", {}},
        {"same name, No", 0, "YENİ", "SOMUN M5", {prompt::No}, SaveOutcome::Refused, {}, kNameQuestion},
        {"same name, Yes", 0, "YENİ", "SOMUN M5", {prompt::Yes}, SaveOutcome::Saved, "YENİ", kNameQuestion},
        {"empty code", 0, "  ", "X", {prompt::Ok}, SaveOutcome::Refused, {}, "\r\nStok Kodu belirtilmemiş."},
        {"empty name", 0, "X", " ", {prompt::Ok}, SaveOutcome::Refused, {}, "\r\nStok Cinsi belirtilmemiş."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Back to the two starting cards before each case. Otherwise a card saved by one case
        // would break the count of 2 further down, and "own code kept" would leave card 1 named
        // "VİDA M6".
        exec("DELETE FROM anastokgirisi WHERE REFID > 2");
        exec("UPDATE anastokgirisi SET STOK_KODU = 'VİDA', CINSI = 'VİDA M5' WHERE REFID = 1");
        // A fresh script per case, so the prompts looked at below belong to this case alone.
        ScriptedPrompts p;
        for (prompt::Button b : c.answers)
            p.answer(b);
        TStokValueAllOf inputs = c.editing ? card(c.editing) : stock::newCard();
        inputs.STOK_KODU = c.code;
        inputs.CINSI = c.name;
        stock::CardSave out;
        EXPECT_EQ(save(inputs, c.editing, &out), c.outcome);
        // value(0) gives an empty text when nothing was asked, so a missing prompt fails the
        // comparison instead of reading past the end of the list.
        if (!c.message.isEmpty())
            EXPECT_EQ(p.texts().value(0), c.message);
        else
            EXPECT_TRUE(p.asked().empty());
        if (c.stored.isEmpty()) {
            EXPECT_EQ(count("anastokgirisi"), 2);
            continue;
        }
        // Both sides are checked: the card handed back to the caller and the row in the table must
        // carry the same final code.
        EXPECT_EQ(out.card.STOK_KODU, c.stored);
        EXPECT_EQ(value("SELECT STOK_KODU FROM anastokgirisi WHERE REFID = ?", {out.card.REFID}).toString(),
                  c.stored);
    }
}

TEST_F(StockCards, NewCardRowAndUnchangedSave)
{
    exec("DELETE FROM anastokgirisi");
    // The counter row holds the last id given out, so 0 makes the next card number 1.
    exec("UPDATE ref_anastokgirisi SET REC_ID = 0");
    Clock::set(QDateTime(QDate(2025, 3, 14), QTime(10, 0)));
    TStokValueAllOf c = typed("c1", "CIVATA");
    c.GRUBU = "BAĞLANTI ; HIRDAVAT";
    c.SINIFI = "A ; B";
    // Money keeps four decimals: 1.23456 is rounded to 1.2346, which is 12346 in raw
    // ten-thousandths.
    c.AFIY1 = Money::fromDouble(1.23456);
    // Only the SF flag is switched off. The AF flag keeps the default of a new card, and the two
    // checks below show that the pair is stored separately.
    c.SF_KDV_DAHIL = false;
    stock::CardSave out;
    ASSERT_EQ(save(c, 0, &out), SaveOutcome::Saved);
    EXPECT_EQ(out.card.REFID, 1);  // the first card of a new company
    const TStokValueAllOf stored = card(1);
    EXPECT_EQ(stored.GRUBU, "BAĞLANTI ; HIRDAVAT");  // separators kept
    EXPECT_EQ(stored.SINIFI, "A ; B");
    EXPECT_EQ(stored.AFIY1, Money::fromRaw(12346));
    EXPECT_TRUE(stored.AF_KDV_DAHIL);
    EXPECT_FALSE(stored.SF_KDV_DAHIL);
    EXPECT_EQ(value("SELECT KYTR FROM anastokgirisi WHERE REFID = 1").toString(), "2025-03-14");

    // Saved again as loaded: nothing is asked or written.
    ScriptedPrompts none;
    exec("UPDATE anastokgirisi SET CINSI = 'BAŞKA' WHERE REFID = 1");
    // The row now says BAŞKA while the loaded copy still says CIVATA, so this save does differ
    // from the table and puts CIVATA back.
    EXPECT_EQ(save(stored, 1), SaveOutcome::Saved);
    EXPECT_EQ(card(1).CINSI, "CIVATA");
    // From here an UPDATE of the card table aborts, so the next save has to reach its outcome
    // without changing a row in it.
    exec("CREATE TRIGGER no_update BEFORE UPDATE ON anastokgirisi BEGIN SELECT RAISE(ABORT, 'written'); END");
    EXPECT_EQ(save(card(1), 1), SaveOutcome::Unchanged);
}

TEST_F(StockCards, RightsAreCheckedBeforeAnyWrite)
{
    // Insx covers a new card and Updx a changed one. The loop below goes through both ways with
    // both rights off.
    Rights_yeni_stok_karti.Updx = false;
    Rights_yeni_stok_karti.Insx = false;
    for (qint32 editing : {0, 1}) {
        ScriptedPrompts p;
        p.answer(prompt::Ok);
        TStokValueAllOf c = editing ? card(1) : typed("YENİ", "YENİ");
        // A name no other card has, so that neither the name question nor the taken code can be
        // the cause of the refusal.
        c.CINSI = "DEĞİŞTİ";
        EXPECT_EQ(save(c, editing), SaveOutcome::Refused);
        EXPECT_EQ(p.last().caption, "Yetki Hatası");
        EXPECT_EQ(p.last().text, "\r\nYetkiniz yetersiz !");
    }
    EXPECT_EQ(count("anastokgirisi"), 2);
    EXPECT_EQ(card(1).CINSI, "VİDA M5");
}

TEST_F(StockCards, PictureFollowsTheCard)
{
    // The last id given out is 6, so the new card becomes 7 and its picture's name can be
    // foretold.
    exec("UPDATE ref_anastokgirisi SET REC_ID = 6");
    const QString chosen = folder.file("resim.jpg");
    QFile f(chosen);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("jpeg");
    f.close();

    TStokValueAllOf c = typed("RESİMLİ", "RESİMLİ KART");
    c.RESADI = chosen;
    stock::CardSave out;
    ASSERT_EQ(save(c, 0, &out), SaveOutcome::Saved);
    EXPECT_EQ(out.card.REFID, 7);
    // The stored name is the card's id with the extension of the chosen file: card 7 and
    // "resim.jpg" give "7.jpg". The row keeps this bare name, not the path the user picked.
    EXPECT_EQ(out.picture, "7.jpg");
    EXPECT_EQ(card(7).RESADI, "7.jpg");
    const QString stored = stock::pictureFolder() + "7.jpg";
    EXPECT_TRUE(QFile::exists(stored));

    // Cleared and saved: the file goes and the name is emptied.
    TStokValueAllOf cleared = card(7);
    cleared.RESADI.clear();
    ASSERT_EQ(save(cleared, 7), SaveOutcome::Saved);
    EXPECT_EQ(card(7).RESADI, "");
    EXPECT_FALSE(QFile::exists(stored));

    // A chosen file that is gone: the warning, and no picture.
    ScriptedPrompts p;
    p.answer(prompt::Ok);
    TStokValueAllOf gone = card(7);
    gone.RESADI = folder.file("yok.jpg");
    ASSERT_EQ(save(gone, 7, &out), SaveOutcome::Saved);
    // A missing picture does not stop the save: the outcome is still Saved, and this flag tells
    // the caller about the picture.
    EXPECT_TRUE(out.pictureMissing);
    EXPECT_EQ(p.last().text, "\r\nResim Bulunmadı:\r\n" + folder.file("yok.jpg"));
    EXPECT_EQ(card(7).RESADI, "");
}

TEST_F(StockCards, OpeningMovement)
{
    Clock::set(QDateTime(QDate(2025, 3, 14), QTime(10, 0)));
    ASSERT_TRUE(stock::writeOpeningMovement(2, "KG", {"DEVİR", Money::fromDouble(12.5), Money::fromDouble(3.2), 1}));
    EXPECT_EQ(count("stokhareketi"), 1);
    // %1 takes a column name. Card 2 has a single movement here, so its id is enough to find the
    // row.
    const QString row = "SELECT %1 FROM stokhareketi WHERE STOK_REFID = 2";
    EXPECT_DOUBLE_EQ(value(row.arg("GIREN")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(value(row.arg("FIYAT")).toDouble(), 3.2);
    // The total is worked out by the call: 12.5 × 3.2 = 40.
    EXPECT_DOUBLE_EQ(value(row.arg("TUTAR")).toDouble(), 40);
    EXPECT_EQ(value(row.arg("ACIKLAMA1")).toString(), "DEVİR");
    EXPECT_EQ(value(row.arg("MODUL")).toString(), "STOK");
    EXPECT_EQ(value(row.arg("MODUL_ID")).toInt(), -1);
    EXPECT_EQ(value(row.arg("BIRIMI")).toString(), "KG");
    EXPECT_EQ(value(row.arg("TARIHI")).toString(), "2025-03-14");
    EXPECT_EQ(value(row.arg("PTID")).toInt(), 1);
    EXPECT_EQ(value(row.arg("REFID")).toInt(), 1);

    // Quantity 0 writes nothing.
    ASSERT_TRUE(stock::writeOpeningMovement(1, "ADET", {"DEVİR", Money(), Money::fromDouble(5), 1}));
    EXPECT_EQ(count("stokhareketi"), 1);

    // A total past the range: refused, naming it, nothing written.
    {
        ScriptedPrompts p;
        p.answer(prompt::Ok);
        // 1000 × 400,000,000,000 is 400,000,000,000,000. Each factor is a usable amount by itself;
        // only their product is too large.
        EXPECT_FALSE(stock::writeOpeningMovement(
            1, "ADET", {"DEVİR", Money::fromWhole(1000), Money::fromWhole(400'000'000'000LL), 1}));
        EXPECT_TRUE(p.texts().last().startsWith("\r\nTutar çok büyük: Tutar"));
        EXPECT_EQ(count("stokhareketi"), 1);
    }

    // No id: no movement, the message, and the card stays.
    exec("DELETE FROM ref_stokhareketi");
    // With the counter row gone, no id can be drawn for the movement.
    ScriptedPrompts p;
    p.answer(prompt::Ok).answer(prompt::Ok);  // the counter's error window, then the message
    EXPECT_FALSE(stock::writeOpeningMovement(1, "ADET", {"DEVİR", Money::fromDouble(1), Money(), 1}));
    EXPECT_EQ(p.asked().front().kind, prompt::Kind::Error);
    EXPECT_EQ(p.texts().last(), "\r\nDevir kayıt işlemi gerçekleştirilemedi!");
    EXPECT_EQ(count("stokhareketi"), 1);
    EXPECT_EQ(count("anastokgirisi", "REFID = 1"), 1);
}

TEST_F(StockCards, DeleteRefusedWithMovementsElseRemovesEverything)
{
    exec("INSERT INTO stokhareketi (REFID, STOK_REFID, GIREN, CIKAN) VALUES (1, 1, 5, 0)");
    // One barcode for card 1 and two for card 2, so the delete can be seen to take all of its own
    // and none of the other card's.
    exec("INSERT INTO anastokgirisi_bar (REFID, BARKODNO, Aciklama) VALUES (1, '111', ''), (2, '222', ''), "
         "(2, '223', '')");
    exec("INSERT INTO recete2stok (Recete_id, Stok_id, Miktar) VALUES (1, 2, 1)");
    {
        ScriptedPrompts p;
        // Yes to the delete question, then Ok to the refusal: the movements are reported only
        // after the user has confirmed.
        p.answer(prompt::Yes).answer(prompt::Ok);
        EXPECT_FALSE(stock::deleteCard(card(1)));
        EXPECT_EQ(p.last().text, "\r\nSilmeye çalıştığınız Stok Kartına bağlı  1 kayıt bulundu.\r\n\r\n"
                                 "Stok kartı silinemedi.");
        EXPECT_EQ(count("anastokgirisi", "REFID = 1"), 1);
        EXPECT_EQ(count("anastokgirisi_bar", "REFID = 1"), 1);
    }
    ASSERT_TRUE(stock::ensurePictureFolder());
    // Card 2 needs both the name in its row and a file of that name in the folder for the delete
    // to have a picture to remove. An empty file will do, as only its existence is checked.
    exec("UPDATE anastokgirisi SET RESADI = '2.png' WHERE REFID = 2");
    QFile picture(stock::pictureFolder() + "2.png");
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    {
        ScriptedPrompts p;
        p.answer(prompt::No);
        EXPECT_FALSE(stock::deleteCard(card(2)));
        EXPECT_EQ(count("anastokgirisi", "REFID = 2"), 1);
    }
    ScriptedPrompts p;
    p.answer(prompt::Yes).answer(prompt::Ok);
    ASSERT_TRUE(stock::deleteCard(card(2)));
    EXPECT_EQ(p.last().text, "\r\nİşlem tamamlandı.");
    EXPECT_EQ(count("anastokgirisi", "REFID = 2"), 0);
    EXPECT_EQ(count("anastokgirisi_bar", "REFID = 2"), 0);
    // The one left is card 1's '111'.
    EXPECT_EQ(count("anastokgirisi_bar"), 1);
    EXPECT_EQ(count("recete2stok"), 1);  // recipe lines that name it stay
    EXPECT_FALSE(QFile::exists(stock::pictureFolder() + "2.png"));
    QStringList log;
    // The log's file name is derived from a time, so it is asked for with the same Clock the
    // program uses. The line is matched by its end, which names the card's code and then its name.
    ASSERT_TRUE(ReadAppLog(log, applog::fileNameFor(Clock::now())));
    EXPECT_TRUE(log.last().endsWith("SOMUN Numaralı ve SOMUN M5 isimli stok kartı silindi.")) << log.last().toStdString();
}

} // namespace

// A company whose stock windows stored NULL texts after the earlier clean-up
// step: opening it turns them into '' and leaves the other values alone.
TEST_F(StockCards, UpgradeTurnsNullTextsOfCardsAndMovementsIntoEmptyOnes)
{
    exec("UPDATE anastokgirisi SET BIRIMI2 = NULL, RESADI = NULL, SINIFI = NULL WHERE REFID = 1");
    exec("INSERT INTO stokhareketi (REFID, STOK_REFID, ACIKLAMA1, GIREN) VALUES (1, 1, 'DEVİR', 3)");
    const QSqlDatabase conn = db::connection();
    // Sets the company back to schema version 6, so that the upgrade has the later steps to run
    // again.
    ASSERT_TRUE(QSqlQuery(conn).exec(QStringLiteral("PRAGMA user_version = 6")));
    ASSERT_TRUE(schema::UpgradeCompany(conn));
    EXPECT_EQ(schema::SchemaVersion(conn), schema::LatestVersion());
    EXPECT_EQ(value("SELECT BIRIMI2 IS NULL OR RESADI IS NULL OR SINIFI IS NULL FROM anastokgirisi WHERE REFID = 1")
                  .toInt(),
              0);
    // In SQL, joining NULL to a text gives NULL, so one text left NULL would empty the whole
    // result. "|VİDA M5" needs all three fields to be '' and the name untouched.
    EXPECT_EQ(value("SELECT BIRIMI2 || RESADI || SINIFI || '|' || CINSI FROM anastokgirisi WHERE REFID = 1").toString(),
              "|VİDA M5");
    // The same check for movements. The insert above named none of the four texts before the bar,
    // and ACIKLAMA1 must come through as it was.
    EXPECT_EQ(value("SELECT ISLEMYAPILAN || EVRAKNO || OZELNO || BIRIMI2 || '|' || ACIKLAMA1 "
                    "FROM stokhareketi WHERE REFID = 1")
                  .toString(),
              "|DEVİR");
    EXPECT_EQ(value("SELECT GIREN FROM stokhareketi WHERE REFID = 1").toDouble(), 3);
}
