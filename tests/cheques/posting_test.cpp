// State changes and their cash posting on a real company: every row a
// posting writes, the question for a cheque posted before or meanwhile, a
// cancelled dialog, a failing cheque update leaving nothing behind, rights.
#include "cheques/cheque_posting.h"
#include "cheque_fixture.h"
#include "core/rights.h"
#include "support/another_program.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

using namespace cheques;

namespace {

// The dialog as the user confirms it, with the date and text the test sets.
ConfirmCash confirmed(int *shown = nullptr)
{
    // The pointer is copied into the closure, so the counter it points to must outlive the call.
    // The date differs from the pinned today, which shows that the cash row takes the dialog's
    // date and not the clock's. The text is appended to what the dialog already holds, so a check
    // on the ending proves that the edited description came through.
    return [shown](CashDialog &d) {
        if (shown)
            ++*shown;
        d.date = QDate(2024, 3, 20);
        d.description = d.description + QStringLiteral(" ödeme");
        return true;
    };
}

// The amount columns of a cash row, of which a posting fills at most one. GELUR_DM is spelled as
// the table has it, and € amounts go into the two DM columns.
const char *const kCashColumns[] = {"GELIR_TL", "GELUR_DM", "GELIR_USD", "GIDER_TL", "GIDER_DM", "GIDER_USD"};

} // namespace

// Builds a change from a stored cheque, as the windows would hand it over, and reads single
// columns of the cash row that results.
class ChequePosting : public ChequeTest {
protected:
    // Takes a snapshot: state, DRM, currency and amount are read from the row at the moment of the
    // call. What happens to the cheque afterwards is not in it, so a test that wants an outdated
    // view calls this first and alters the row later. The cheque must exist at that point.
    StateChange change(Kind kind, Origin origin, int id, const QString &state) const
    {
        const QString table = book(kind).table;
        StateChange c{.kind = kind, .origin = origin, .id = id, .newState = state};
        c.state = value(QStringLiteral("SELECT %1 FROM %2 WHERE OTO_SN = ?").arg(book(kind).stateColumn, table), {id})
                      .toString();
        c.drm = value(QStringLiteral("SELECT DRM FROM %1 WHERE OTO_SN = ?").arg(table), {id}).toBool();
        c.currency = value(QStringLiteral("SELECT PARATURU FROM %1 WHERE OTO_SN = ?").arg(table), {id}).toString();
        c.amount = Money::fromVariant(value(QStringLiteral("SELECT CEK_TUTARI FROM %1 WHERE OTO_SN = ?").arg(table), {id}));
        // Fixed text that does not follow the amount: a cheque of 100 carries it as well. Checks
        // on figures have to go by amount.
        c.amountText = QStringLiteral("1.250,50");
        c.due = today();
        c.party = kind == Kind::Firm ? QStringLiteral("TEDARİKÇİ") : QStringLiteral("MÜŞTERİ A");
        c.chequeNo = kind == Kind::Firm ? QStringLiteral("F-100") : QStringLiteral("M-7");
        // Choosing the book's final state is what asks for a cash posting: ÖDENDİ for a firm
        // cheque, TAHSİL EDİLDİ for a customer's. Any other state, the empty one included, leaves
        // this false.
        c.post = state == book(kind).doneState;
        return c;
    }
    QVariant cash(const QString &column, int sn) const
    {
        // A column name cannot be bound as a parameter, so it is put into the text and only the
        // number is bound.
        return value(QStringLiteral("SELECT %1 FROM Kasam WHERE SN = ?").arg(column), {sn});
    }
};

TEST_F(ChequePosting, RowsWrittenByEachWay)
{
    struct Case {
        const char *name;
        Kind kind;
        Origin origin;
        const char *stateBefore;
        const char *currency;
        const char *menuState;  // empty: the entry window's button
        const char *column;     // nullptr: every amount 0
        const char *stateAfter;
        const char *siraNo;
    };
    // Firm cheques are money going out and fill a GIDER column; customer cheques fill GELIR or
    // GELUR, except the endorsed one, which counts as going out and keeps its state CİRO EDİLDİ.
    // The cheque number reaches SIRA_NO from the due list and the entry window but not from the
    // tracking menu. GBP has no column of its own: the row is still written, with all six amounts
    // 0.
    const Case cases[] = {
        {"firm menu", Kind::Firm, Origin::Tracking, "ÖDENMEDİ", "TL", "ÖDENDİ", "GIDER_TL", "ÖDENDİ", ""},
        {"firm due list", Kind::Firm, Origin::DueList, "ÖDENMEDİ", "TL", "ÖDENDİ", "GIDER_TL", "ÖDENDİ", "F-100"},
        {"firm entry", Kind::Firm, Origin::Entry, "ÖDENMEDİ", "$", "", "GIDER_USD", "ÖDENDİ", "F-100"},
        {"customer menu", Kind::Customer, Origin::Tracking, "PORTFÖYDE", "€", "TAHSİL EDİLDİ", "GELUR_DM",
         "TAHSİL EDİLDİ", ""},
        {"customer entry endorsed", Kind::Customer, Origin::Entry, "CİRO EDİLDİ", "€", "", "GIDER_DM", "CİRO EDİLDİ",
         "M-7"},
        {"customer entry in portfolio", Kind::Customer, Origin::Entry, "PORTFÖYDE", "TL", "", "GELIR_TL",
         "TAHSİL EDİLDİ", "M-7"},
        {"a currency of the file", Kind::Firm, Origin::Tracking, "ÖDENMEDİ", "GBP", "ÖDENDİ", nullptr, "ÖDENDİ", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString currency = QString::fromUtf8(c.currency);
        const int id = c.kind == Kind::Firm ? firmCheque(QString::fromUtf8(c.stateBefore), currency, 1250.5)
                                            : customerCheque(QString::fromUtf8(c.stateBefore), currency, 1250.5);
        StateChange s = change(c.kind, c.origin, id, QString::fromUtf8(c.menuState));
        // The entry window passes no new state, so change() cannot derive the wish to post;
        // setting it here stands for the button. changeState then works out the final state from
        // the present one.
        if (c.origin == Origin::Entry)
            s.post = true;
        const ChangeOutcome out = changeState(s, confirmed());
        ASSERT_EQ(out.result, ChangeResult::Posted);
        // The cash row's SN, by which it is read below and to which the cheque must point.
        const int sn = out.cashId;
        EXPECT_EQ(cash("TARIH", sn).toString(), "2024-03-20");
        EXPECT_EQ(cash("TUR", sn).toString(), book(c.kind).cashType);
        EXPECT_EQ(cash("SIRA_NO", sn).toString(), QString::fromUtf8(c.siraNo));
        EXPECT_EQ(cash("CRHID", sn).toInt(), 0);
        EXPECT_TRUE(cash("ACIKLAMA", sn).toString().endsWith(QStringLiteral(" ödeme")));
        // All six columns are checked, so an amount in the wrong column or in two at once is
        // noticed. For the $ cheque GIDER_USD must hold 1250.5 and the other five 0. A null
        // c.column expects 0 everywhere.
        for (const char *column : kCashColumns)
            EXPECT_DOUBLE_EQ(cash(QLatin1String(column), sn).toDouble(),
                             c.column && qstrcmp(column, c.column) == 0 ? 1250.5 : 0.0)
                << column;
        const QString table = book(c.kind).table;
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM %2 WHERE OTO_SN = ?").arg(book(c.kind).stateColumn, table), {id})
                      .toString(),
                  QString::fromUtf8(c.stateAfter));
        // MODUL_ID links the cheque to its cash row and DRM marks it as posted; the two are set
        // together.
        EXPECT_EQ(value(QStringLiteral("SELECT MODUL_ID FROM %1 WHERE OTO_SN = ?").arg(table), {id}).toInt(), sn);
        EXPECT_TRUE(value(QStringLiteral("SELECT DRM FROM %1 WHERE OTO_SN = ?").arg(table), {id}).toBool());
        // The cases run on one database, so the four firm postings share one type row and the
        // three customer postings another. A posting has to find the existing type before adding
        // one.
        EXPECT_EQ(count("Turler", QStringLiteral("TUR_ADI = '%1'").arg(book(c.kind).cashType)), 1);
    }
}

TEST_F(ChequePosting, ChangesThatWriteNoCashRow)
{
    struct Case {
        const char *name;
        Kind kind;
        Origin origin;
        const char *stateBefore;
        bool drmBefore;
        const char *menuState;
        ChangeResult result;
        const char *stateAfter;
        bool drmAfter;
    };
    // Taking back ÖDENDİ clears the mark and the link as well as the state. An empty state from
    // the due list is a real choice and is stored, whereas from the entry window it stands for the
    // button. A cheque at the bank can reach that state from the menu but cannot be posted from
    // the entry window.
    const Case cases[] = {
        {"unpaid again", Kind::Firm, Origin::Tracking, "ÖDENDİ", true, "ÖDENMEDİ", ChangeResult::Changed, "ÖDENMEDİ",
         false},
        {"emptied", Kind::Firm, Origin::DueList, "ÖDENMEDİ", false, "", ChangeResult::Changed, "", false},
        {"at the bank from the menu", Kind::Customer, Origin::Tracking, "PORTFÖYDE", false, "BANKA TAHSİLDE",
         ChangeResult::Changed, "BANKA TAHSİLDE", false},
        {"at the bank from the entry window", Kind::Customer, Origin::Entry, "BANKA TAHSİLDE", false, "",
         ChangeResult::Refused, "BANKA TAHSİLDE", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int id = c.kind == Kind::Firm ? firmCheque(QString::fromUtf8(c.stateBefore), "TL", 10, today(), c.drmBefore)
                                            : customerCheque(QString::fromUtf8(c.stateBefore), "TL", 10, today(), c.drmBefore);
        const QString table = book(c.kind).table;
        // The helpers insert a cheque with link -1 even when DRM is set, so a posted one gets a
        // made-up link of 77 here. Without it the reset to -1 could not be seen.
        exec(QStringLiteral("UPDATE %1 SET MODUL_ID = %2 WHERE OTO_SN = ?").arg(table).arg(c.drmBefore ? 77 : -1), {id});
        StateChange s = change(c.kind, c.origin, id, QString::fromUtf8(c.menuState));
        if (c.origin == Origin::Entry)
            s.post = true;
        // A refusal says why, before any dialog.
        ScriptedPrompts prompts;
        if (c.result == ChangeResult::Refused)
            prompts.answer(prompt::Ok);
        // The callback would confirm, so a count of 0 shows that the dialog was never opened.
        int shown = 0;
        EXPECT_EQ(changeState(s, confirmed(&shown)).result, c.result);
        if (c.result == ChangeResult::Refused)
            EXPECT_EQ(prompts.last().text, QStringLiteral("\r\n\"BANKA TAHSİLDE\" durumundaki çek kasaya işlenemez.\r\n\r\n"
                                                          "Kasaya yalnız \"PORTFÖYDE\", \"TAHSİL EDİLDİ\" ve \"CİRO "
                                                          "EDİLDİ\" durumundaki müşteri çekleri işlenir."));
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(count("Kasam"), 0);
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM %2 WHERE OTO_SN = ?").arg(book(c.kind).stateColumn, table), {id})
                      .toString(),
                  QString::fromUtf8(c.stateAfter));
        EXPECT_EQ(value(QStringLiteral("SELECT DRM FROM %1 WHERE OTO_SN = ?").arg(table), {id}).toBool(), c.drmAfter);
        // A change that went through must end at -1, also where 77 was stored; a refused one must
        // keep what it had. The refused case listed starts at -1, so its link simply stays there.
        EXPECT_EQ(value(QStringLiteral("SELECT MODUL_ID FROM %1 WHERE OTO_SN = ?").arg(table), {id}).toInt(),
                  c.result == ChangeResult::Changed ? -1 : (c.drmBefore ? 77 : -1));
    }
}

TEST_F(ChequePosting, PostedAgainAsksThenWritesASecondRow)
{
    const int id = firmCheque("ÖDENMEDİ", "TL", 100);
    // This first posting sets DRM, and the later change() calls read the row anew, which is what
    // leads to the question.
    const int first = changeState(change(Kind::Firm, Origin::Tracking, id, "ÖDENDİ"), confirmed()).cashId;
    ScriptedPrompts prompts;
    // No goes to the repeat from the tracking menu, Yes to the one from the due list.
    prompts.answer(prompt::No).answer(prompt::Yes);
    int shown = 0;
    EXPECT_EQ(changeState(change(Kind::Firm, Origin::Tracking, id, "ÖDENDİ"), confirmed(&shown)).result,
              ChangeResult::Cancelled);
    // The question comes before the dialog, so after No the dialog must not have been shown.
    EXPECT_EQ(shown, 0);
    const ChangeOutcome again = changeState(change(Kind::Firm, Origin::DueList, id, "ÖDENDİ"), confirmed(&shown));
    ASSERT_EQ(again.result, ChangeResult::Posted);
    // Two equal texts: both origins ask the same question, and the first posting asked nothing.
    EXPECT_EQ(prompts.texts(), QStringList(2, QStringLiteral("\r\nAktif çek kaydı kasaya aktarılmış !\r\n\r\nişleme devam edilsin mi?")));
    EXPECT_EQ(count("Kasam"), 2);
    EXPECT_NE(again.cashId, first);
    // The link moves to the newest cash row; the earlier row stays in Kasam but the cheque no
    // longer points to it.
    EXPECT_EQ(value("SELECT MODUL_ID FROM firma_cek WHERE OTO_SN = ?", {id}).toInt(), again.cashId);
}

TEST_F(ChequePosting, PostedMeanwhileIsAskedInsteadOfPostedTwice)
{
    const int id = firmCheque("ÖDENMEDİ", "TL", 100);
    // Must be taken before the posting below, so that it still says the cheque is not posted. A
    // question can then only come from a second look at the row after the dialog was confirmed.
    const StateChange seen = change(Kind::Firm, Origin::Tracking, id, "ÖDENDİ");
    // Another program posts the cheque while this one's dialog is up.
    const ConfirmCash meanwhile = [this, id](CashDialog &) {
        exec("UPDATE firma_cek SET CEK_DURUMU = 'ÖDENDİ', DRM = 1, MODUL_ID = 500 WHERE OTO_SN = ?", {id});
        return true;
    };
    ScriptedPrompts prompts;
    prompts.answer(prompt::No);
    EXPECT_EQ(changeState(seen, meanwhile).result, ChangeResult::Cancelled);
    // Exactly one question: none before the dialog, when the cheque was still unposted, and one
    // after it.
    EXPECT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(count("Kasam"), 0);
    // After No the other program's state and link stand; 500 must not be overwritten.
    EXPECT_EQ(value("SELECT MODUL_ID FROM firma_cek WHERE OTO_SN = ?", {id}).toInt(), 500);
}

TEST_F(ChequePosting, CancelledDialogWritesNothing)
{
    // A fresh cheque has DRM 0, so no question comes up and the cancellation can only stem from
    // the dialog.
    const int id = customerCheque("PORTFÖYDE", "TL", 100);
    EXPECT_EQ(changeState(change(Kind::Customer, Origin::Tracking, id, "TAHSİL EDİLDİ"), [](CashDialog &) { return false; })
                  .result,
              ChangeResult::Cancelled);
    EXPECT_EQ(count("Kasam"), 0);
    EXPECT_EQ(value("SELECT CEK_DURUM FROM musteri_cek WHERE OTO_SN = ?", {id}).toString(), "PORTFÖYDE");
}

TEST_F(ChequePosting, FailingChequeUpdateLeavesNoCashOrTypeRow)
{
    const int id = firmCheque("ÖDENMEDİ", "TL", 100);
    // Both values are noted before the attempt, because a posting takes a number from ref_Kasam
    // and may add a type row. They must read the same afterwards, so the whole posting has to be
    // undone as one.
    const int counter = value("SELECT REC_ID FROM ref_Kasam").toInt();
    const int types = count("Turler");
    // The trigger makes every UPDATE of firma_cek fail while reads and inserts elsewhere still
    // work, so the failure hits the cheque and not the cash row.
    ASSERT_TRUE(exec("CREATE TRIGGER no_update BEFORE UPDATE ON firma_cek BEGIN SELECT RAISE(ABORT, 'kilitli'); END"));
    ScriptedPrompts prompts;
    // Two messages follow each other: first the database error, then the program's own line that
    // the cheque could not be saved.
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    EXPECT_EQ(changeState(change(Kind::Firm, Origin::Tracking, id, "ÖDENDİ"), confirmed()).result, ChangeResult::Failed);
    EXPECT_EQ(prompts.asked().front().kind, prompt::Kind::Error);
    EXPECT_EQ(prompts.last().text, "\r\nÇek Kayıt işlemi gerçekleştirilemedi.");
    EXPECT_EQ(count("Kasam"), 0);
    EXPECT_EQ(count("Turler"), types);
    // The number drawn for the cash row is given back too, so the next posting leaves no gap.
    EXPECT_EQ(value("SELECT REC_ID FROM ref_Kasam").toInt(), counter);
}

TEST_F(ChequePosting, AChequeAnotherProgramDeletedIsNeitherPostedNorChanged)
{
    // ÖDENDİ takes the way through the dialog, and the deletion happens while it is open. ÖDENMEDİ
    // opens no dialog, so there the row is deleted before changeState is called.
    const struct {
        const char *name;
        const char *state;
    } cases[] = {{"posted to cash while its dialog is open", "ÖDENDİ"}, {"state change alone", "ÖDENMEDİ"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int id = firmCheque("ÖDENMEDİ", "TL", 100);
        const int types = count("Turler");
        // The snapshot has to come before the deletion, since change() reads the row.
        const StateChange s = change(Kind::Firm, Origin::Tracking, id, QString::fromUtf8(c.state));
        const QString gone = QStringLiteral("DELETE FROM firma_cek WHERE OTO_SN = %1").arg(id);
        if (!s.post)
            ASSERT_TRUE(asAnotherProgram(gone));
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        // The callback returns the result of the deletion, so it confirms the dialog only if the
        // cheque is really gone; a deletion that failed would end as Cancelled and be noticed.
        EXPECT_EQ(changeState(s, [&gone](CashDialog &) { return asAnotherProgram(gone); }).result,
                  ChangeResult::Failed);
        EXPECT_EQ(prompts.texts(), QStringList{"\r\nÇek kaydı bulunamadı."});
        EXPECT_EQ(count("Kasam"), 0);
        EXPECT_EQ(count("Turler"), types);
    }
}

TEST_F(ChequePosting, ATypeNamedTwiceStopsThePosting)
{
    const int id = firmCheque("ÖDENMEDİ", "TL", 100);
    // The two names differ only in upper and lower case and both count as the firm type, so the
    // type to use is not clear. The posting stops instead of picking one.
    ASSERT_TRUE(exec("INSERT INTO Turler (TUR_ADI, CINSI) VALUES ('FİRMA ÇEK İŞLEMLERİ', ''), "
                     "('firma çek işlemleri', '')"));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_EQ(changeState(change(Kind::Firm, Origin::Tracking, id, "ÖDENDİ"), confirmed()).result, ChangeResult::Failed);
    EXPECT_EQ(prompts.last().caption, "Hata");
    EXPECT_EQ(prompts.last().text, "\r\nTür kayıt kontrol işlemi başarısız.");
    EXPECT_EQ(count("Kasam"), 0);
    // Still the two rows inserted above: no third type was added, and neither was removed.
    EXPECT_EQ(count("Turler"), 2);
    EXPECT_EQ(value("SELECT CEK_DURUMU FROM firma_cek WHERE OTO_SN = ?", {id}).toString(), "ÖDENMEDİ");
}

TEST_F(ChequePosting, RightsAndCurrencyChecks)
{
    const int id = firmCheque("ÖDENMEDİ", "TL", 100);
    Rights_cek.Updx = false;
    ScriptedPrompts prompts;
    // For the two refusals, by right and by currency; the due list change between them raises no
    // message.
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    // The update right is looked at for the tracking menu before anything else happens, so the
    // confirming dialog has no effect.
    EXPECT_EQ(changeState(change(Kind::Firm, Origin::Tracking, id, "ÖDENDİ"), confirmed()).result, ChangeResult::Refused);
    EXPECT_EQ(prompts.last().caption, "Yetki Hatası");
    EXPECT_EQ(prompts.last().text, "\r\nYetkiniz yetersiz !");
    // The due lists and the entry windows check no right.
    EXPECT_EQ(changeState(change(Kind::Firm, Origin::DueList, id, "ÖDENMEDİ"), confirmed()).result, ChangeResult::Changed);
    StateChange entry = change(Kind::Firm, Origin::Entry, id, {});
    entry.post = true;
    // Without a currency no amount column can be chosen, so the posting is refused and not written
    // with zeros, unlike a named currency such as GBP.
    entry.currency.clear();
    EXPECT_EQ(changeState(entry, confirmed()).result, ChangeResult::Refused);
    EXPECT_EQ(prompts.last().text, "\r\nİşlem Durduruldu.\r\n\r\nÇek tutarının TÜRÜNÜ seçiniz.");
    EXPECT_EQ(count("Kasam"), 0);
}
