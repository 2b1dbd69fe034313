// Dispatch notes on a real company: the save of a new note and of a saved
// note's changes, each read back from both tables with nothing else
// written; refused statements that leave every row and counter; the
// delete; the lines loaded for the editor and for a copy.
#include "core/data_modules.h"
#include "core/line_arithmetic.h"
#include "invoices/dispatch_notes.h"
#include "invoices/invoices.h"
#include "invoices/with_lines.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace invoices;

// Lets a failed comparison print the text itself; it has to be declared in QString's namespace to
// be found.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << s.toStdString(); }
QT_END_NAMESPACE

namespace {

// The day of the note differs from today's on purpose, so the stored rows show which of the two
// dates went into which column.
const QDate kNoteDay(2026, 1, 31);
const QDate kToday(2026, 2, 3);

Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

class DispatchNotes : public CompanyTest {
protected:
    // Starts the company with a logged-in user who holds all rights, so no save or delete here can
    // fail for lack of permission.
    DispatchNotes() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Fixes the time, because the expected rows contain it: the note's hour is 09:05 and its
        // KYTR is 2026-02-03.
        Clock::set(QDateTime(kToday, QTime(9, 5)));
        registerInvoices();
        module = std::make_unique<TDATA_TABLOLAR>();
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI) VALUES (5, 'C005', 'ALFA LTD')"));
        ASSERT_TRUE(exec("INSERT INTO anastokgirisi (REFID, STOK_KODU, CINSI) VALUES (1, 'KALEM', 'Kalem'), "
                         "(2, 'DEFTER', 'Defter')"));
        // With the counters at 10, the next value taken is 11. That makes new ids and numbers
        // predictable, and a counter that was not put back after a failure becomes visible.
        for (const char *counter : {"ref_irsaliye", "ref_cari_irs_detay", "ref_anastokgirisi", "irsaliye_numara"})
            ASSERT_TRUE(exec(QStringLiteral("UPDATE %1 SET REC_ID = 10").arg(QString::fromLatin1(counter))));
        // The work table has to exist before addLine can fill it.
        ASSERT_TRUE(dispatchLines().recreate());
        addLine(1, "KALEM", 3, "10");
        addLine(2, "DEFTER", 2, "15");
        // Taken at the end of the set-up, so later comparisons show what the save itself did to
        // the other tables.
        others = otherTables();
    }
    void TearDown() override { module.reset(); }

    // Adds a new line: GIZLI_NO -1 means no stored row yet, and DRM 1 means it is to be inserted.
    // The total is quantity times price, such as 3 x 10 = 30. A failed assertion leaves this
    // helper only; the calling test goes on.
    void addLine(int card, const char *code, int quantity, const char *price)
    {
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO work.fatura_alt_bilgi2 (GIZLI_NO, OZELNO, STOKID, STOK_KODU, "
                                        "CINSI, BIRIMI, MIKTAR, FIYAT, TUTAR, DRM, DEPO_ID) VALUES (-1, 'X1', ?, ?, "
                                        "?, 'ADET', ?, ?, ?, 1, 1)"),
                         {card, QString::fromLatin1(code), QString::fromLatin1(code), quantity,
                          QString::fromLatin1(price), quantity * QString::fromLatin1(price).toDouble()}));
    }

    // The amounts fit the two lines from SetUp: 30 + 30 = 60, 18% of it is 10.8, and the sum is
    // 70.8. The save does not get these from the lines, so a test that changes the lines leaves
    // the header as it is.
    static NewNote note(int kind)
    {
        NewNote in;
        TIrsUstBlg &h = in.header;
        h.CID = 5;
        h.A_S = qint16(kind);
        h.IRSALIYE_TARIHI = kNoteDay;
        h.KDV_DAHIL = QStringLiteral("H");
        h.TOPLAM = m("60");
        h.ARA_TOPLAM = m("60");
        h.KDV_ORANI = m("18");
        h.KDV = m("10.8");
        h.GENEL_TOPLAM = m("70.8");
        h.PTID = 1;
        h.ODM_TURU = 14;
        // The apostrophe and the semicolon would break a statement put together as text, so
        // reading them back unchanged shows that the value was passed properly.
        h.ACIKLAMA1 = QStringLiteral("O'Neil; teslim");
        return in;
    }

    // The four counters in one line: note ids, line ids, card ids and the printed note number.
    // They are compared before and after a failed save.
    QString counters()
    {
        return rows("SELECT (SELECT REC_ID FROM ref_irsaliye), (SELECT REC_ID FROM ref_cari_irs_detay), "
                    "(SELECT REC_ID FROM ref_anastokgirisi), (SELECT REC_ID FROM irsaliye_numara)");
    }
    // Compares row counts, so it notices added or removed rows but not a changed value in an
    // existing one.
    QString otherTables()
    {
        return rows("SELECT (SELECT COUNT(*) FROM cari_hareketleri), (SELECT COUNT(*) FROM stokhareketi), "
                    "(SELECT COUNT(*) FROM Kasam), (SELECT COUNT(*) FROM banka), "
                    "(SELECT COUNT(*) FROM cari_hareketleri_araci), (SELECT COUNT(*) FROM cari_taksitler), "
                    "(SELECT COUNT(*) FROM cari_taksit_odemeler), (SELECT COUNT(*) FROM irs2fat)");
    }
    // All columns are read here, so that a refused change shows up whichever field it touched.
    QString notes() { return rows("SELECT * FROM cari_irsaliye ORDER BY CHID"); }
    QString lines() { return rows("SELECT * FROM cari_irsaliye_detay ORDER BY REFID"); }
    // These are the columns that a successful save writes back, namely the stored id, the card and
    // the state. Quantities are not part of this text.
    QString work() { return rows("SELECT REFID, GIZLI_NO, STOKID, STOK_KODU, DRM FROM work.fatura_alt_bilgi2"); }

    // An unexpected prompt fails the test, so the tests that set no answer also check that the
    // save stays silent.
    ScriptedPrompts prompts;
    std::unique_ptr<TDATA_TABLOLAR> module;
    QString others;
};

TEST_F(DispatchNotes, NewNotesAreNumberedByKindAndWriteOnlyTheirTwoTables)
{
    struct Case {
        int kind;
        const char *typedNumber;
        bool autoNumber;
        const char *number;
        const char *numberCounter;
    };
    // The last column is the counter after the save: 11 when a number was taken and 10 when it was
    // left alone. Kinds 2 and -1 take one only if the number field is empty and automatic
    // numbering is on.
    const Case cases[] = {
        {2, "", true, "11", "11"},        // a sale takes the next number
        {-1, "", true, "11", "11"},       // so does a purchase return
        {1, "", true, "", "10"},          // a purchase stays without one
        {-2, "", true, "", "10"},
        {2, "A-7", true, "A-7", "10"},    // a typed number is kept
        {2, "", false, "", "10"},         // without irs_otonum nothing is numbered
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(exec("DELETE FROM cari_irsaliye"));
        ASSERT_TRUE(exec("DELETE FROM cari_irsaliye_detay"));
        ASSERT_TRUE(exec("UPDATE irsaliye_numara SET REC_ID = 10"));
        // The save of the previous case marked these lines as stored. Without putting them back to
        // new, this case would have no lines to write.
        ASSERT_TRUE(exec("UPDATE work.fatura_alt_bilgi2 SET DRM = 1, GIZLI_NO = -1"));
        NewNote in = note(c.kind);
        in.header.IRSALIYE_NO = QString::fromLatin1(c.typedNumber);
        in.autoNumber = c.autoNumber;
        // withLines adds the work table's lines to the input, and after marked the same table
        // holds the stored ids and the saved state. Both must be given the same table.
        const auto saved = marked(saveNewNote(withLines(in, dispatchLines())), dispatchLines());
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->number, QString::fromLatin1(c.number));
        EXPECT_EQ(rows("SELECT REC_ID FROM irsaliye_numara"), c.numberCounter);
        // The note id is taken from the result, since its counter is not reset between the cases
        // and goes on rising. The closed flag E, the hour and KYTR are set by the save; the input
        // header leaves them out.
        EXPECT_EQ(rows("SELECT CHID, CID, IRS2FAT, IRS2FAT_TARIHI, IRSALIYE_SAATI, KDV_DAHIL, KAPALI_FATURI, "
                       "IRSALIYE_NO, IRSALIYE_TARIHI, TOPLAM, ARA_TOPLAM, KDV_ORANI, KDV, GENEL_TOPLAM, A_S, "
                       "PESINODENEN, ACIKLAMA1, PTID, VADE_TARIHI, ODM_TURU, CHRKT_GRP_ID, CHID2, KYTR, FTR "
                       "FROM cari_irsaliye"),
                  QStringLiteral("%1|5|H|NULL|09:05|H|E|%2|2026-01-31|60|60|18|10.8|70.8|%3|0|O'Neil; teslim|1|NULL|14|"
                                 "0|0|2026-02-03|1")
                      .arg(saved->chid)
                      .arg(QString::fromLatin1(c.number))
                      .arg(c.kind));
        // A single arg() call replaces both occurrences of %1, so the two lines are expected to
        // carry the same note id.
        EXPECT_EQ(rows("SELECT IRS_ID, OZELNO, STOKID, STOK_KODU, CINSI, BIRIMI, MIKTAR, FIYAT, TUTAR, DEPO_ID "
                       "FROM cari_irsaliye_detay ORDER BY REFID"),
                  QStringLiteral("%1|X1|1|KALEM|KALEM|ADET|3|10|30|1\n%1|X1|2|DEFTER|DEFTER|ADET|2|15|30|1")
                      .arg(saved->chid));
        // The work lines are saved, each holding its stored row.
        EXPECT_EQ(rows("SELECT COUNT(*) FROM work.fatura_alt_bilgi2 w JOIN cari_irsaliye_detay d "
                       "ON d.REFID = w.GIZLI_NO WHERE w.DRM = 0"),
                  "2");
        // A dispatch note must not touch account, stock, cash or bank entries; those row counts
        // have to be the same as after SetUp.
        EXPECT_EQ(otherTables(), others);
    }
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(DispatchNotes, LineWithoutACardGetsAnAutomaticCardWithAY4)
{
    // Card -1 with an empty code stands for goods that have no card yet. The helper uses the code
    // as the name too, so the name has to be set by the next statement.
    addLine(-1, "", 1, "4");
    ASSERT_TRUE(exec("UPDATE work.fatura_alt_bilgi2 SET CINSI = 'Yeni mal' WHERE STOK_KODU = ''"));
    NewNote in = note(1);
    in.autoStockCards = true;
    const auto saved = marked(saveNewNote(withLines(in, dispatchLines())), dispatchLines());
    ASSERT_TRUE(saved);
    // The card takes id 11 from its counter. Its code is that id followed by today's day and
    // month, 03.02, and not by the date of the note. The line's price of 4 becomes AFIY1, while
    // SFIY1 stays 0.
    EXPECT_EQ(rows("SELECT REFID, STOK_KODU, CINSI, AFIY1, SFIY1 FROM anastokgirisi WHERE REFID = 11"),
              "11|11-03.02|Yeni mal|4|0");
    // The new card must exist before the line is stored, because the line refers to it by its id
    // and code.
    EXPECT_EQ(rows("SELECT STOKID, STOK_KODU FROM cari_irsaliye_detay ORDER BY REFID"),
              "1|KALEM\n2|DEFTER\n11|11-03.02");
    // The work table gets the new card as well. If it kept -1, the editor would go on showing a
    // line without a card after the save.
    EXPECT_EQ(rows("SELECT STOKID, STOK_KODU, DRM FROM work.fatura_alt_bilgi2 ORDER BY REFID"),
              "1|KALEM|0\n2|DEFTER|0\n11|11-03.02|0");
}

TEST_F(DispatchNotes, ARefusedLineLeavesNothingAndEveryCounterAsItWas)
{
    // Refuses the second line only. By then the header, the first line and several counters may
    // already have been written, so the test shows that all of it is taken back together.
    ASSERT_TRUE(exec("CREATE TRIGGER no_lines BEFORE INSERT ON cari_irsaliye_detay WHEN NEW.STOK_KODU = 'DEFTER' "
                     "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // The work table belongs to this snapshot: lines marked as saved after a failed save would be
    // skipped by the next attempt.
    const QString before = counters() + work();
    NewNote in = note(2);
    // Switched on so that the number counter also has something to give back.
    in.autoNumber = true;
    prompts.answer(prompt::Ok).answer(prompt::Ok);  // the engine's error, then the failure
    EXPECT_FALSE(saveNewNote(withLines(in, dispatchLines())));
    EXPECT_EQ(prompts.last().text, "\r\nKayıt işlemi başarısız ! Hata oluştu !");
    EXPECT_EQ(prompts.last().caption, "Hata:");
    EXPECT_EQ(notes() + lines(), "");
    EXPECT_EQ(counters() + work(), before);
    EXPECT_EQ(otherTables(), others);

    // No note id: its own message, and the number taken goes back too.
    ASSERT_TRUE(exec("DROP TRIGGER no_lines"));
    // With its row gone, the counter can give no id. The full set of counters is no longer a
    // useful comparison, so the check below reads just the note number and the work table.
    ASSERT_TRUE(exec("DELETE FROM ref_irsaliye"));
    const QString withoutId = rows("SELECT REC_ID FROM irsaliye_numara") + work();
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_FALSE(saveNewNote(withLines(in, dispatchLines())));
    EXPECT_EQ(prompts.last().text,
              "Hata oluştu. İrsaliye Referans numarası alınamadı. kayıt İşlemine devam edilemiyor.");
    EXPECT_EQ(prompts.last().caption, "Dikkat");
    EXPECT_EQ(notes() + lines(), "");
    EXPECT_EQ(rows("SELECT REC_ID FROM irsaliye_numara") + work(), withoutId);
}

// A total past the range is refused before anything is written, once and
// in the editor's words, whether the note is new or changed.
TEST_F(DispatchNotes, ATotalPastTheRangeIsRefusedOnceAndLeavesNothing)
{
    const QString before = counters() + work();
    NewNote in = note(2);
    // One more than the largest raw amount; the other fields stay valid, so the message can name
    // just the grand total.
    in.header.GENEL_TOPLAM = Money::fromRaw(Money::MaxRaw) + m("1");
    // The two saves return different types, so each is reduced to whether it holds a value and can
    // run through the same checks.
    const std::function<bool()> saves[] = {
        [&] { return saveNewNote(withLines(in, dispatchLines())).has_value(); },
        [&] { return saveNoteChanges({.chid = 7, .header = in.header}).has_value(); },
    };
    for (const auto &save : saves) {
        // Drops the prompts of the previous round, as the comparison below expects exactly one
        // text.
        prompts.clear();
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(save());
        EXPECT_EQ(prompts.texts(), QStringList{lines::tooLargeMessage(QStringLiteral("Genel Toplam"))});
        EXPECT_EQ(notes() + lines(), "");
        EXPECT_EQ(counters() + work(), before);
    }
}

TEST_F(DispatchNotes, ChangesWriteOnlyWhatChangedAndARefusedHeaderKeepsTheLines)
{
    const auto saved = marked(saveNewNote(withLines(note(2), dispatchLines())), dispatchLines());
    ASSERT_TRUE(saved);
    // Kept as text over all columns, so that the save of the header alone can be shown to leave
    // the stored lines as they were.
    const QString savedLines = lines();

    // The header alone: no line is written.
    NoteChanges c{.chid = saved->chid, .header = note(2).header, .autoStockCards = false, .deleted = {}};
    c.header.IRSALIYE_NO = QStringLiteral("B-2");
    // An invalid date is stored as NULL, not as an empty text or as today's date.
    c.header.IRSALIYE_TARIHI = QDate();
    c.header.A_S = 1;  // the kind and the account stay as stored
    c.header.CID = 9;
    // After the first save both lines are in state 0, so they are passed along but there is
    // nothing to write for them.
    ASSERT_TRUE(marked(saveNoteChanges(withLines(c, dispatchLines())), dispatchLines()));
    EXPECT_EQ(rows("SELECT CID, A_S, IRSALIYE_NO, IRSALIYE_TARIHI, IRSALIYE_SAATI FROM cari_irsaliye"),
              "5|2|B-2|NULL|09:05");
    EXPECT_EQ(lines(), savedLines);

    // One changed line: only that line.
    ASSERT_TRUE(exec("UPDATE work.fatura_alt_bilgi2 SET MIKTAR = 5, TUTAR = 50, DRM = 2 WHERE STOK_KODU = 'KALEM'"));
    // State 2 marks a stored line as changed, and the save finds its row through GIZLI_NO. The
    // total is set along with the quantity, 5 x 10 = 50. DEFTER keeps its 30, and both lines are
    // back in state 0 afterwards.
    ASSERT_TRUE(marked(saveNoteChanges(withLines(c, dispatchLines())), dispatchLines()));
    EXPECT_EQ(rows("SELECT STOK_KODU, MIKTAR, TUTAR FROM cari_irsaliye_detay ORDER BY REFID"),
              "KALEM|5|50\nDEFTER|2|30");
    EXPECT_EQ(rows("SELECT DRM FROM work.fatura_alt_bilgi2"), "0\n0");

    // A refused header: the changed line and the deleted one stay as they were.
    ASSERT_TRUE(exec("CREATE TRIGGER no_header BEFORE UPDATE ON cari_irsaliye BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // Another change on the same line, which together with the deletion below gives the save three
    // things to do: header, changed line and deleted line. The refusal of the header must undo or
    // prevent the other two.
    ASSERT_TRUE(exec("UPDATE work.fatura_alt_bilgi2 SET MIKTAR = 7, DRM = 2 WHERE STOK_KODU = 'KALEM'"));
    const QString before = notes() + lines() + work();
    // The query gives one row with one column, so its text can be read straight as a number.
    c.deleted.add(rows("SELECT REFID FROM cari_irsaliye_detay WHERE STOK_KODU = 'DEFTER'").toInt());
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    // Not wrapped in marked, because a refused save gives no result to write back and the lines
    // must remain marked as changed.
    EXPECT_FALSE(saveNoteChanges(withLines(c, dispatchLines())));
    EXPECT_EQ(prompts.last().text, "\r\nKayıt işlemi başarısız ! Hata oluştu !");
    EXPECT_EQ(notes() + lines() + work(), before);

    // Once it goes through, the deleted line goes with it.
    ASSERT_TRUE(exec("DROP TRIGGER no_header"));
    // Neither the work table nor the list of deletions was touched by the failure, so the same
    // input can simply be sent again.
    ASSERT_TRUE(marked(saveNoteChanges(withLines(c, dispatchLines())), dispatchLines()));
    EXPECT_EQ(rows("SELECT STOK_KODU, MIKTAR FROM cari_irsaliye_detay"), "KALEM|7");
    EXPECT_EQ(otherTables(), others);

    // A note another user deleted meanwhile gets no lines of its own again.
    ASSERT_TRUE(exec("DELETE FROM cari_irsaliye"));
    // A new line is waiting, so a save that did not check for the header would insert it under a
    // note that no longer exists.
    addLine(1, "KALEM", 1, "10");
    // One answer is enough here: an UPDATE that matches no row is not an error for the database,
    // so the save has to notice it and give its own message.
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(saveNoteChanges(withLines(c, dispatchLines())));
    EXPECT_EQ(prompts.last().text, "\r\nİrsaliye kaydı bulunamadı !");
    // The one line left is the KALEM row from before, since only the header table was emptied. A
    // count of 2 would mean that the new line had been stored.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_irsaliye_detay"), "1");
}

TEST_F(DispatchNotes, DeleteTakesTheNoteAndItsLinesAndKeepsTheInvoiceLinks)
{
    const auto saved = marked(saveNewNote(withLines(note(2), dispatchLines())), dispatchLines());
    ASSERT_TRUE(saved);
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO irs2fat (FAT_ID, IRS_ID, IRSALIYE_NO) VALUES (40, %1, 'I-1')")
                         .arg(saved->chid)));
    // A line of note 77, which must survive the delete; a statement without its condition on the
    // note would take it too.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO cari_irsaliye_detay (REFID, IRS_ID) VALUES (90, 77)")));

    // Refuses the removal of the header. The lines must then still be there, whichever of the two
    // tables the delete takes first.
    ASSERT_TRUE(exec("CREATE TRIGGER no_delete BEFORE DELETE ON cari_irsaliye BEGIN SELECT RAISE(ABORT, 'no'); END"));
    const QString before = notes() + lines();
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_FALSE(deleteNote(saved->chid));
    EXPECT_EQ(notes() + lines(), before);

    ASSERT_TRUE(exec("DROP TRIGGER no_delete"));
    ASSERT_TRUE(deleteNote(saved->chid));
    EXPECT_EQ(notes(), "");
    EXPECT_EQ(rows("SELECT REFID FROM cari_irsaliye_detay"), "90");  // another note's line
    // The link row stays although its note is gone, so code that reads irs2fat must be ready for
    // an IRS_ID without a note.
    EXPECT_EQ(rows("SELECT FAT_ID, IRS_ID, IRSALIYE_NO FROM irs2fat"), QStringLiteral("40|%1|I-1").arg(saved->chid));
}

TEST_F(DispatchNotes, LinesLoadAsSavedOrAsACopyWhetherOrNotTheirCardExists)
{
    ASSERT_TRUE(exec("INSERT INTO cari_irsaliye_detay (REFID, IRS_ID, OZELNO, STOKID, STOK_KODU, CINSI, BIRIMI, MIKTAR, "
                     "FIYAT, TUTAR, ISK_OR, ISK_TUT, KDV_OR, KDV_TUT, DEPO_ID) VALUES "
                     "(21, 7, 'A1', 1, 'KALEM', 'Kalem', 'ADET', 2, 10, 20, 0, 0, 18, 3.6, 2), "
                     "(22, 7, 'B2', 99, 'GİTTİ', 'Silinmiş kart', 'KG', 1.5, 4, 6, 0, 0, 0, 0, 3), "
                     "(23, 8, '', 2, 'DEFTER', 'Defter', 'ADET', 1, 1, 1, 0, 0, 0, 0, 1)"));
    ASSERT_TRUE(dispatchLines().recreate());
    // Loaded as saved: GIZLI_NO holds the stored row's id (21 and 22) and the state is 0, so a
    // later save changes those rows instead of adding new ones.
    ASSERT_TRUE(inserted(noteLines(7, false), dispatchLines()));
    EXPECT_EQ(rows("SELECT GIZLI_NO, OZELNO, STOKID, STOK_KODU, MIKTAR, KDV_TUT, DEPO_ID, DRM, KDVSIZ_FIYAT "
                   "FROM work.fatura_alt_bilgi2 ORDER BY REFID"),
              "21|A1|1|KALEM|2|3.6|2|0|NULL\n22|B2|99|GİTTİ|1.5|0|3|0|NULL");
    // Reads the count through the table's dataset and not by a query, which shows that the rows
    // the editor works on were refreshed by the insert.
    EXPECT_EQ(dispatchLines().dataset()->count(), 2);

    ASSERT_TRUE(dispatchLines().recreate());
    // Loaded as a copy: the same contents, but with GIZLI_NO -1 and state 1, so that saving them
    // creates new rows and leaves note 7 alone.
    ASSERT_TRUE(inserted(noteLines(7, true), dispatchLines()));
    EXPECT_EQ(rows("SELECT GIZLI_NO, OZELNO, STOKID, DEPO_ID, DRM FROM work.fatura_alt_bilgi2 ORDER BY REFID"),
              "-1|A1|1|2|1\n-1|B2|99|3|1");
}

TEST(DispatchNoteText, ReturnNotesNameTheirSource)
{
    const QDate day(2026, 3, 5);
    // With a number there are two spaces before SATIŞ, without one there is a single space. An
    // empty number drops the whole opening part, so the text begins with the date.
    EXPECT_EQ(returnNoteText(-2, QStringLiteral("S-9"), day), "S-9 Numaralı ve 05.03.2026 Tarihli  SATIŞ İrsaliyesinden İADE");
    EXPECT_EQ(returnNoteText(-2, QString(), day), "05.03.2026 Tarihli SATIŞ İrsaliyesinden İADE");
    EXPECT_EQ(returnNoteText(-1, QStringLiteral("A-1"), day), "A-1 Numaralı ve 05.03.2026 Tarihli ALIŞ İrsaliyesinden İADE");
    EXPECT_EQ(returnNoteText(-1, QString(), day), "05.03.2026 Tarihli ALIŞ İrsaliyesinden İADE");
}

} // namespace
