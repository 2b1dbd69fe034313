// The cash book window on the offscreen platform: the figures it shows for
// a day, what typing into its cells does, and its delete.
#include "cash/cash.h"
#include "cash/active_rate.h"
#include "cash/cash_search.h"
#include "cash/ui/abakus_vx.h"
#include "cash/ui/frm_bul.h"
#include "cash/ui/frm_kasa.h"
#include "cash/ui/frm_parahesaplama.h"
#include "cash/ui/kasa_query_pages.h"
#include "core/contracts/cari.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/ui/entry_grid.h"
#include "core/ui/frm_kayittasi.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "platform/report/render.h"
#include "support/another_program.h"
#include "support/company_fixture.h"
#include "support/key_steps.h"
#include "support/report_doors.h"
#include "support/scripted_prompts.h"
#include "support/session_end.h"
#include "support/shown_figures.h"
#include "support/window_steps.h"
#include "when_shown.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QPushButton>

#include <optional>

namespace {

// Drives the cash book window through its dataset, its grid and real key events, and compares what
// it shows with what the company database holds. The first fixture fixes the clock, stores four
// small rows and puts fakes with preset answers in place of dialogs the book opens; the second
// adds an active window for tests that type. Answers to prompts are queued before the step that
// asks. Rows changed by SQL behind the open book need a loadDay before its figures are read.
// Rights and registered windows are shared state, so loops that change them put them back.
const QDate kDay{2024, 5, 14};

// The dialogs the book calls, answering as a user would.
struct TypePromptAnswer {
    // Becomes both the dialog's result and TurTanimlaDrm; when false, the type is not added to
    // Turler.
    bool define = false;
    // Handed over as SEC. In the case that defines a type, 1 ends up in Turler as GİDER.
    int side = 0;
    // Handed over as islem_tur_secim, which the book then keeps as its own: 0 asks about an
    // unknown type, 1 adds it without asking, 2 neither asks nor adds.
    int policy = 0;
};
// Set before the step that opens the prompt, because the dialog is created through the registry
// and the test has no handle on it.
TypePromptAnswer typePromptAnswer;
// The type the book last handed to the prompt. It stays empty when no prompt was run, which is how
// a test tells asked from not asked, so it is cleared before each case.
QString typePromptShown;

class FakeTypePrompt : public QDialog, public contracts::Totomatik_turtanimlama {
public:
    // Copies the preset answer into the contract's fields instead of showing anything, so the call
    // returns at once and no event loop runs.
    int exec() override
    {
        typePromptShown = tur;
        TurTanimlaDrm = typePromptAnswer.define;
        SEC = typePromptAnswer.side;
        islem_tur_secim = typePromptAnswer.policy;
        return TurTanimlaDrm ? Accepted : Rejected;
    }
};

class FakeCalculator : public QDialog, public contracts::Tabakus_vx {
public:
    // Always yields 12,50, an amount no seeded row has, so finding it in a cell proves that it
    // came from here.
    int exec() override
    {
        _rakam = Money::fromDouble(12.5);
        return Accepted;
    }
};

class FakeConversion : public QDialog, public contracts::Toto_kurhesapla {
public:
    // Returns Accepted in both cases; only KurHesaplaDrm tells the book whether there is an amount
    // to take. That lets one fake play the answered and the refused conversion, depending on the
    // cell that asked.
    int exec() override
    {
        KurHesaplaDrm = KurHesaplaAlan == 4;  // only the expense TL cell is answered
        // Set even when KurHesaplaDrm is false, so a book that ignored the flag would put -2,12
        // into the cell and fail the check of the refused conversion.
        KurHesaplaTutar = Money::fromDouble(-2.12);
        return Accepted;
    }
};

// The seeded book. SN 1, three days back, nets 1000 - 300 = 700 TL as carry-over. On kDay there
// are 500 TL in (SN 2), 200 TL out (SN 3) and 10 in GELUR_DM (SN 4), so the day ends at 700 + 500
// - 200 = 1000 TL.
class CashBookWindow : public CompanyTest {
protected:
    CashBookWindow() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    // Clock, rates, types and rows are in place before the book is created and shown, because it
    // opens on the clock's date and the first test reads its figures without a further load.
    void SetUp() override
    {
        CompanyTest::SetUp();
        Clock::set(QDateTime(kDay, QTime(10, 0)));
        TLDisplayFormat = EURDisplayFormat = USDDisplayFormat = QStringLiteral("#,###0.00");
        // Leaves a single rate row, dated kDay, so the book has just one rate to use: the 10 in
        // GELUR_DM converts to 10 x 35,5 = 355 TL.
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Para_Kuru")));
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Para_Kuru (KAYIT_TARIHI, DM, USD) VALUES (?, 35.5, 32.25)"),
                         {kDay}));
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Turler")));
        // ELEKTRİK is an expense type and SATIŞ an income type. The side checks and the cursor's
        // jump after a typed type rely on these two.
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Turler (TUR_ADI, CINSI) VALUES ('ELEKTRİK', 'GİDER'), "
                                        "('SATIŞ', 'GELİR')")));
        row(1, kDay.addDays(-3), QStringLiteral("SATIŞ"), 1000, 300);
        row(2, kDay, QStringLiteral("SATIŞ"), 500, 0);
        row(3, kDay, QStringLiteral("ELEKTRİK"), 0, 200, 0, 40);
        // Inserted without the row helper so that the columns not named here, such as GELIR_TL,
        // ACIKLAMA and CRHID, are left unset. dayRows shows the first two as empty text.
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, GELUR_DM) VALUES (4, ?, 'SATIŞ', 10)"),
                         {kDay}));
        // The other end of the link: movement 40 points to cash row 3, as the CRHID of row 3
        // points to 40.
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO cari_hareketleri (ID, MRID, KASA_ID) VALUES (40, 1, 3)")));
        // New rows take their SN from this counter, so the first one saved gets 101, well away
        // from the seeded 1 to 4. Loops that expect 101 in each round set it back to 100 first.
        ASSERT_TRUE(exec(QStringLiteral("UPDATE ref_Kasam SET REC_ID = 100")));
        registerCash();
        // The fakes are added after registerCash, since an add under the same key takes the place
        // of an earlier one. TypingIntoTheGrid uses the same rule to bring in the real calculator
        // for some of its cases.
        WindowRegistry::instance().add<FakeTypePrompt>(keys::Totomatik_turtanimlama);
        WindowRegistry::instance().add<FakeCalculator>(keys::Tabakus_vx);
        WindowRegistry::instance().add<FakeConversion>(keys::Toto_kurhesapla);
        module = std::make_unique<TGlobalDataMod>();
        book = std::make_unique<TFRM_KASA>();
        book->show();
    }
    // Undoes SetUp in reverse, so that the book is destroyed while the data module it was created
    // after still exists.
    void TearDown() override
    {
        book.reset();
        module.reset();
    }
    // in and out are TL and inUsd is dollars; the euro columns and the dollar expense are stored
    // as 0. A crhid other than 0 ties the row to an entry in cari_hareketleri, which changes what
    // a No means when the row is deleted.
    void row(qint64 sn, const QDate &day, const QString &type, double in, double out, double inUsd = 0,
             qint64 crhid = 0)
    {
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GELUR_DM, GELIR_USD, "
                                        "GIDER_TL, GIDER_DM, GIDER_USD, ACIKLAMA, CRHID) "
                                        "VALUES (?, ?, ?, ?, 0, ?, ?, 0, 0, 'açıklama', ?)"),
                         {sn, day, type, in, inUsd, out, crhid}));
    }
    QString text(const char *label) const { return book->findChild<QLabel *>(QLatin1String(label))->text(); }
    // Reads the name the book keeps in the label's indicator property, so a check compares res1 or
    // res5 instead of pixels.
    QString indicator(const char *label) const
    {
        return book->findChild<QLabel *>(QLatin1String(label))->property("indicator").toString();
    }
    int currentColumn() const { return book->wwDBGrid1->currentIndex().column(); }
    // The grid's column numbers are the dataset's field numbers, hidden columns included, so the
    // result can be compared with currentColumn and passed to isColumnHidden.
    int columnOf(const char *field) const { return book->TKASA->fieldIndex(QLatin1String(field)); }
    // The current row on the row of sn.
    void onRow(qint64 sn)
    {
        // Searches the loaded day only. For an SN that is not in it the current row stays where it
        // was, so the right day has to be loaded first.
        for (int r = 0; r < book->TKASA->count(); ++r)
            if (book->TKASA->value(r, QStringLiteral("SN")).toLongLong() == sn)
                ASSERT_TRUE(book->TKASA->setCurrentRow(r));
    }

    std::unique_ptr<TGlobalDataMod> module;
    std::unique_ptr<TFRM_KASA> book;
};

TEST_F(CashBookWindow, ShowsTheDayWithItsCarryOverResultsAndIndicators)
{
    EXPECT_EQ(book->Kasa_Tarihi->date(), kDay);
    // The 1000 in and 300 out of SN 1; the day's own 500 in and 200 out then bring the result to
    // 1.000.
    EXPECT_EQ(text("devir_pb1"), QStringLiteral("700,00 "));
    EXPECT_EQ(text("gunluk_pb1"), QStringLiteral("1.000,00 "));
    EXPECT_EQ(text("gunluk_pb2"), QStringLiteral("10,00 "));
    EXPECT_EQ(text("atDBEdit1"), QStringLiteral("500,00 "));
    EXPECT_EQ(text("atDBEdit4"), QStringLiteral("200,00 "));
    EXPECT_EQ(text("DM_GE_TL"), QStringLiteral("355,00 "));
    EXPECT_EQ(text("Kayit_Sayisi"), QStringLiteral("Kayıt Sayısı : 3"));
    EXPECT_EQ(indicator("R_TL"), QStringLiteral("res1"));
    EXPECT_EQ(indicator("R_EU"), QStringLiteral("res1"));
    // No row up to this day has dollars, which shows as res5, while TL and euro both gained and
    // show res1.
    EXPECT_EQ(indicator("R_US"), QStringLiteral("res5"));
    EXPECT_EQ(text("kurEuro"), QStringLiteral("35,5000"));
    // The rows in SN order.
    EXPECT_EQ(book->TKASA->value(0, QStringLiteral("SN")).toInt(), 2);
    EXPECT_EQ(book->TKASA->value(2, QStringLiteral("SN")).toInt(), 4);

    // The key reminders are read whole at the book's width on a 1366 screen.
    book->resize(std::min(book->width(), 1366 - 20), book->height());
    // The resize has to be processed before the label's width and height are read, otherwise they
    // are those of the old layout.
    QCoreApplication::processEvents();
    const auto *keys = book->findChild<QLabel *>(QStringLiteral("TusBilgisi"));
    ASSERT_TRUE(keys);
    // A wrapped label is judged by the height its text needs at the current width, a single line
    // by its width. Either way no part of the text may be cut off.
    EXPECT_TRUE(keys->wordWrap() ? keys->heightForWidth(keys->width()) <= keys->height()
                                 : keys->sizeHint().width() <= keys->width());

    book->dhide->setChecked(true);
    // With dhide ticked the carry-over no longer counts: 500 - 200 = 300 instead of 700 + 500 -
    // 200 = 1.000.
    EXPECT_EQ(text("gunluk_pb1"), QStringLiteral("300,00 "));

    book->dhide->setChecked(false);
    book->dayForward();
    EXPECT_EQ(book->Kasa_Tarihi->date(), kDay.addDays(1));
    // The result of one day is the carry-over of the next. The day after has no rows, so its own
    // figures are 0 while 1.000 comes over.
    EXPECT_EQ(text("devir_pb1"), QStringLiteral("1.000,00 "));
    EXPECT_EQ(text("atDBEdit1"), QStringLiteral("0,00 "));
    EXPECT_EQ(text("Kayit_Sayisi"), QStringLiteral("Kayıt Sayısı : 0"));
    EXPECT_EQ(indicator("R_US"), QStringLiteral("res5"));
}

// A day whose sums pass 64 bits (two rows an older version let past the
// range) shows "Tutar çok büyük" in the boxes made of them, without a
// word, its arrow on the side past 64 bits; the carry-over, the other
// currencies and the rate stay.
TEST_F(CashBookWindow, ADayPast64BitsSaysSoInItsOwnBoxes)
{
    ASSERT_EQ(text("gunluk_pb1"), QStringLiteral("1.000,00 "));
    // With the trigger in place the two rows would not go in, as their day passes the range.
    // Together they make 1.800.000.000.000.000 TL.
    ASSERT_TRUE(exec(QStringLiteral("DROP TRIGGER cash_day_totals_insert")));
    for (int sn : {50, 51})
        row(sn, kDay.addDays(1), QStringLiteral("SATIŞ"), 900'000'000'000'000.0, 0);
    ScriptedPrompts prompts;
    book->dayForward();
    // No answer was queued, so loading such a day must not bring any prompt.
    EXPECT_TRUE(prompts.asked().empty());
    for (const char *figure : {"gunluk_pb1", "atDBEdit1"})
        EXPECT_EQ(text(figure), QStringLiteral("Tutar çok büyük ")) << figure;
    // All of it income: the arrow points up, never down for the marker.
    EXPECT_EQ(indicator("R_TL"), QStringLiteral("res1"));
    EXPECT_EQ(text("devir_pb1"), QStringLiteral("1.000,00 "));
    EXPECT_EQ(text("Kayit_Sayisi"), QStringLiteral("Kayıt Sayısı : 2"));
    EXPECT_FALSE(text("kurEuro").isEmpty());

    // Going back shows that the marker belongs to that one day: the sums of kDay fit and appear as
    // before.
    book->dayBack();
    EXPECT_EQ(text("gunluk_pb1"), QStringLiteral("1.000,00 "));
    EXPECT_EQ(indicator("R_TL"), QStringLiteral("res1"));
}

// Each day inside the range, the balance past it: the day's result and
// every later day's carry-over show exactly, with the indicator of a gain
// (in every currency, as TL and EUR gained before).
TEST_F(CashBookWindow, ABalancePastOneAmountsRangeShowsExactly)
{
    row(50, kDay.addDays(1), QStringLiteral("SATIŞ"), 0, 0, 150);
    row(51, kDay.addDays(2), QStringLiteral("SATIŞ"), 0, 0, 499'999'999'999.99);
    // The first day takes over 150 and passes the range with its own row. The other two have no
    // rows, so carry-over and result are the same figure, and the last one shows that the distance
    // in days makes no difference.
    const struct {
        QDate day;
        const char *carryOver, *result;
    } cases[] = {
        {kDay.addDays(2), "150,00 ", "500.000.000.149,99 "},
        {kDay.addDays(3), "500.000.000.149,99 ", "500.000.000.149,99 "},
        {kDay.addDays(40), "500.000.000.149,99 ", "500.000.000.149,99 "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        book->loadDay(c.day);
        EXPECT_EQ(text("devir_pb3"), QString::fromUtf8(c.carryOver));
        EXPECT_EQ(text("gunluk_pb3"), QString::fromUtf8(c.result));
        EXPECT_EQ(indicator("R_US"), QStringLiteral("res6"));
    }
}

// A rate stored, chosen or pinned elsewhere reaches the open book at once,
// without "Yenile".
TEST_F(CashBookWindow, StoredAndPinnedRatesReachTheOpenBook)
{
    ASSERT_EQ(text("kurEuro"), QStringLiteral("35,5000"));
    ASSERT_TRUE(db::execute(QStringLiteral("INSERT INTO Para_Kuru (KAYIT_TARIHI, DM, USD) VALUES (?, 30, 28)"),
                            {kDay.addDays(-40)}, QStringLiteral("test")));
    // The row just added has the highest SN although its date is the older one, so max(SN) finds
    // it.
    const qint64 older = value(QStringLiteral("SELECT max(SN) FROM Para_Kuru")).toLongLong();
    EXPECT_EQ(text("kurEuro"), QStringLiteral("35,5000"));  // the day's own row stays active

    // Choosing and pinning work together here: pinned, the older row's 30 and 28 are shown;
    // unpinned, the book returns to the row of its own day.
    rates::setActive(older);
    rates::setPinned(true);
    EXPECT_EQ(text("kurEuro"), QStringLiteral("30,0000"));
    EXPECT_EQ(text("kurUsd"), QStringLiteral("28,0000"));
    rates::setPinned(false);
    EXPECT_EQ(text("kurEuro"), QStringLiteral("35,5000"));

    // Changes the row in use instead of adding one, so the book has to follow an update as well,
    // again without a loadDay.
    ASSERT_TRUE(db::execute(QStringLiteral("UPDATE Para_Kuru SET DM = 36 WHERE KAYIT_TARIHI = ?"), {kDay},
                            QStringLiteral("test")));
    EXPECT_EQ(text("kurEuro"), QStringLiteral("36,0000"));
}

TEST_F(CashBookWindow, HiddenCurrenciesStillCountAndTheirColumnsGo)
{
    // Changed while the book is open, so the day is loaded again before the columns are checked.
    settings().setValue(QStringLiteral("kasa_23_Gizle"), true);
    book->loadDay(kDay);
    EXPECT_TRUE(book->wwDBGrid1->isColumnHidden(columnOf("GELUR_DM")));
    EXPECT_FALSE(book->wwDBGrid1->isColumnHidden(columnOf("GIDER_TL")));
    EXPECT_TRUE(book->wwDBGrid1->isColumnHidden(columnOf("SN")));
    EXPECT_FALSE(book->atDBEdit[1]->isVisibleTo(book.get()));
    // Hiding concerns the display only: the 10 in GELUR_DM is still added up.
    EXPECT_EQ(text("gunluk_pb2"), QStringLiteral("10,00 "));
    // fieldOfColumn counts the columns left on the screen. With GELUR_DM and GELIR_USD hidden,
    // GIDER_TL comes directly after GELIR_TL.
    EXPECT_EQ(book->fieldOfColumn(3), QStringLiteral("GIDER_TL"));
}

TEST_F(CashBookWindow, APostedRowUpdatesTotalsAndDescriptions)
{
    ASSERT_TRUE(book->TKASA->append());
    book->TKASA->setValue(QStringLiteral("TUR"), QStringLiteral("ELEKTRİK"));
    book->TKASA->setValue(QStringLiteral("GIDER_TL"), 50.0);
    book->TKASA->setValue(QStringLiteral("ACIKLAMA"), QStringLiteral("fatura ödemesi"));
    ASSERT_TRUE(book->saveRow());
    EXPECT_EQ(text("Kayit_Sayisi"), QStringLiteral("Kayıt Sayısı : 4"));
    // The 200 of SN 3 plus the 50 just saved.
    EXPECT_EQ(text("atDBEdit4"), QStringLiteral("250,00 "));
    // The test sets no TARIH; the book gives the new row the day it is showing.
    EXPECT_EQ(value(QStringLiteral("SELECT TARIH FROM Kasam WHERE ACIKLAMA = 'fatura ödemesi'")).toDate(), kDay);
    QStringList descriptions;
    for (int r = 0; r < book->SQL_ACIKLAMA->count(); ++r)
        descriptions << book->SQL_ACIKLAMA->value(r, QStringLiteral("ACIKLAMA")).toString();
    // One entry per different text: the seeded rows that share "açıklama" give one, and SN 4,
    // which has no description, gives none.
    EXPECT_EQ(descriptions, (QStringList{QStringLiteral("açıklama"), QStringLiteral("fatura ödemesi")}));
}

TEST_F(CashBookWindow, WrongSideWarnsAndMovesToTheOtherSide)
{
    onRow(3);  // ELEKTRİK, an expense type
    book->focusField(QStringLiteral("GELIR_TL"));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // Sent as a real key event so that the grid's own way to the check is covered; the later steps
    // call amountKeyPressed directly.
    QTest::keyClick(book->wwDBGrid1, Qt::Key_5);
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_EQ(prompts.texts()[0], QStringLiteral("\r\nAktif İşlem Türü GİDER için tanımlanmış.\r\n\r\n"
                                                 "Bilgi Girişi Yapmaya Çalıştığınız Alan GELİR."));
    EXPECT_EQ(currentColumn(), columnOf("GIDER_TL"));
    // The refused key must not leave the row open for editing.
    EXPECT_EQ(book->TKASA->state(), db::Dataset::Browse);

    // A type typed in another case is the same type.
    book->TKASA->setValue(QStringLiteral("TUR"), QStringLiteral("elektrik"));
    prompts.answer(prompt::Ok);
    // True means the key has been dealt with and must not reach the cell. The cursor crosses to
    // the same currency on the other side, here from GELUR_DM to GIDER_DM.
    EXPECT_TRUE(book->amountKeyPressed(QStringLiteral("GELUR_DM"), QLatin1Char('1')));
    EXPECT_EQ(currentColumn(), columnOf("GIDER_DM"));

    // "*" in a row without type.
    book->TKASA->setValue(QStringLiteral("TUR"), QString());
    prompts.answer(prompt::Ok);
    // An empty type gives no side to compare the cell with, so the key ends in a warning of its
    // own.
    EXPECT_TRUE(book->amountKeyPressed(QStringLiteral("GELIR_TL"), QLatin1Char('*')));
    EXPECT_EQ(prompts.last().text, QStringLiteral("İşlem Türü belirtilmemiş."));
    EXPECT_EQ(prompts.last().caption, QStringLiteral("Uyarı"));
}

TEST_F(CashBookWindow, CalculatorAndConversionFillTheCell)
{
    onRow(3);
    // SN 3 has an expense type, so the side check lets GIDER_TL through and H reaches the
    // calculator.
    EXPECT_TRUE(book->amountKeyPressed(QStringLiteral("GIDER_TL"), QLatin1Char('H')));
    EXPECT_EQ(book->TKASA->value(QStringLiteral("GIDER_TL")).toDouble(), 12.5);
    EXPECT_TRUE(book->amountKeyPressed(QStringLiteral("GIDER_TL"), QLatin1Char('*')));
    // GIDER_TL is the cell that the fake conversion answers, with -2,12; the sign arrives in the
    // cell as given.
    EXPECT_EQ(book->TKASA->value(QStringLiteral("GIDER_TL")).toDouble(), -2.12);
    // Refused conversion: the cell keeps its amount.
    EXPECT_TRUE(book->amountKeyPressed(QStringLiteral("GIDER_DM"), QLatin1Char('*')));
    EXPECT_EQ(book->TKASA->value(QStringLiteral("GIDER_DM")).toDouble(), 0.0);
    // A digit is typed as usual.
    EXPECT_FALSE(book->amountKeyPressed(QStringLiteral("GIDER_TL"), QLatin1Char('7')));
}

TEST_F(CashBookWindow, UnknownTypeFollowsThePolicy)
{
    struct Case {
        const char *what;
        int policy;
        TypePromptAnswer answer;
        bool asked;
        QVariant kind;  // CINSI added; invalid: not added
        const char *cursor;
        int policyAfter;
    };
    // A kind of QString() is valid but empty and means the type was added without a side, while
    // QVariant() is invalid and means no row was added. The comparison relies on value() giving an
    // invalid QVariant when nothing is found.
    const Case cases[] = {
        {"defined at once for both sides", 1, {}, false, QString(), "GELIR_TL", 1},
        {"asked, defined as expense, never ask again", 0, {true, 1, 2}, true, QStringLiteral("GİDER"),
         "GIDER_TL", 2},
        {"asked, given up", 0, {false, 0, 0}, true, QVariant(), "GELIR_TL", 0},
        {"never asked", 2, {}, false, QVariant(), "TUR", 2},
    };
    for (const Case &c : cases) {
        // A KARGO left from the case before would be a known type, and checkType would have
        // nothing to decide.
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Turler WHERE TUR_ADI = 'KARGO'")));
        onRow(2);
        book->focusField(QStringLiteral("TUR"));
        book->islem_tur_secim = c.policy;
        typePromptAnswer = c.answer;
        typePromptShown.clear();
        // Setting the type and checking it are two steps; checkType takes the type from the
        // current row.
        book->TKASA->setValue(QStringLiteral("TUR"), QStringLiteral("KARGO"));
        book->checkType();
        EXPECT_EQ(typePromptShown, c.asked ? QStringLiteral("KARGO") : QString()) << c.what;
        const QVariant kind = value(QStringLiteral("SELECT CINSI FROM Turler WHERE TUR_ADI = 'KARGO'"));
        EXPECT_EQ(kind.isValid(), c.kind.isValid()) << c.what;
        if (c.kind.isValid())
            EXPECT_EQ(kind.toString(), c.kind.toString()) << c.what;
        // An expense type sends the cursor to GIDER_TL; a type without a side, or one given up at
        // the prompt, sends it to GELIR_TL. With policy 2 the cursor stays in TUR.
        EXPECT_EQ(currentColumn(), columnOf(c.cursor)) << c.what;
        EXPECT_EQ(book->islem_tur_secim, c.policyAfter) << c.what;
        // Drops KARGO from SN 2, so the next case starts from the stored SATIŞ again.
        book->cancelRow();
    }
}

TEST_F(CashBookWindow, DeletingALinkedRowAsksAndRefreshes)
{
    onRow(3);
    ScriptedPrompts prompts;
    // SN 3 is linked through CRHID 40, and at this question No does not keep the cash row: the row
    // goes, and movement 40 no longer points to it.
    prompts.answer(prompt::No);
    book->deleteRow();
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().caption, QStringLiteral("KAYIT SİL"));
    EXPECT_EQ(value(QStringLiteral("SELECT KASA_ID FROM cari_hareketleri WHERE ID = 40")).toInt(), 0);
    EXPECT_EQ(text("Kayit_Sayisi"), QStringLiteral("Kayıt Sayısı : 2"));
    EXPECT_EQ(text("atDBEdit4"), QStringLiteral("0,00 "));
    EXPECT_EQ(book->TKASA->count(), 2);

    // Answering No to the plain question deletes nothing.
    prompts.answer(prompt::No);
    // The rows left, SN 2 and SN 4, have no link, so here No leaves the day as it is.
    book->deleteRow();
    EXPECT_EQ(book->TKASA->count(), 2);
}

TEST_F(CashBookWindow, NewRowStartsWithZeroAmountsAndTheDaysDate)
{
    book->newRow();
    EXPECT_EQ(currentColumn(), columnOf("TUR"));
    book->TKASA->setValue(QStringLiteral("TUR"), QStringLiteral("SATIŞ"));
    ASSERT_TRUE(book->saveRow());
    // No amount was entered, so finding 0 instead of NULL in these columns shows that newRow fills
    // them in. SN > 100 leaves out the seeded rows.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Kasam WHERE TARIH = ? AND GIDER_USD = 0 AND "
                                   "GELUR_DM = 0 AND CRHID = 0 AND SN > 100"),
                    {kDay})
                  .toInt(),
              1);
}

// Typing on a stored cell replaces its text, whatever the cell's editor:
// the type list as the amount and the description.
// Every amount column holds 999.999.999,99 whole at its default width; one
// the user narrows shows the figure's start and "…", the whole as tooltip.
TEST_F(CashBookWindow, AmountColumnsShowNineDigitFiguresWhole)
{
    // The second round hides the euro and dollar columns, which the loop over the fields then
    // skips, and the TL columns still have to hold the figure.
    for (const bool firstCurrencyOnly : {false, true}) {
        SCOPED_TRACE(firstCurrencyOnly);
        settings().setValue(QStringLiteral("kasa_23_Gizle"), firstCurrencyOnly);
        ASSERT_TRUE(exec(QStringLiteral("UPDATE Kasam SET GELIR_TL = 999999999.99, GELUR_DM = 12345678.9, "
                                        "GELIR_USD = 1234567.89, GIDER_TL = 999999999.99, GIDER_DM = 12345678.9, "
                                        "GIDER_USD = 1234567.89 WHERE SN = 2")));
        book->loadDay(kDay);
        onRow(2);
        EntryGrid *grid = book->wwDBGrid1;
        const int row = book->TKASA->currentRow();
        for (const char *field : {"GELIR_TL", "GELUR_DM", "GELIR_USD", "GIDER_TL", "GIDER_DM", "GIDER_USD"}) {
            const QModelIndex cell = book->TKASA->index(row, columnOf(field));
            if (grid->isColumnHidden(cell.column()))
                continue;
            EXPECT_TRUE(cellFits(grid, cell)) << field << " " << cell.data().toString().toStdString();
        }
        const QModelIndex cut = book->TKASA->index(row, columnOf("GELIR_TL"));
        // The halved width is not put back here; the next round's check of GELIR_TL counts on the
        // columns having been laid out anew by then.
        grid->setColumnWidth(cut.column(), grid->columnWidth(cut.column()) / 2);
        grid->scrollTo(cut);
        EXPECT_FALSE(cellFits(grid, cut));
        EXPECT_TRUE(cellShowsFigure(grid, cut, QStringLiteral("999.999.999,99")));
    }
}

TEST_F(CashBookWindow, TypingOnAStoredCellReplacesItsText)
{
    // HİZMET has to be a known type, otherwise typing it would bring up the type prompt, and an
    // income type, because the next case types into GELIR_TL of the same row.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Turler (TUR_ADI, CINSI) VALUES ('HİZMET', 'GELİR')")));
    struct Case {
        const char *field;
        const char *typed;
        const char *stored;
    };
    for (const Case &c : {Case{"TUR", "HİZMET", "HİZMET"}, Case{"GELIR_TL", "75", "75"},
                          Case{"ACIKLAMA", "yeni", "yeni"}}) {
        SCOPED_TRACE(c.field);
        onRow(2);
        book->focusField(QString::fromLatin1(c.field));
        book->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(book.get()));
        // A step that begins with = is typed as text; the others name a key.
        typeSteps({QLatin1Char('=') + QString::fromUtf8(c.typed), QStringLiteral("Enter")});
        ASSERT_TRUE(book->saveRow());
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM Kasam WHERE SN = 2").arg(QLatin1String(c.field))).toString(),
                  QString::fromUtf8(c.stored));
    }
}

// A typed amount that would take the day's sum past the range is refused
// in the program's words, naming the day, the currency and the amount; the
// stored row and the day's kept sum stay as they were.
TEST_F(CashBookWindow, ATypedAmountTakingTheDayPastTheRangeIsRefused)
{
    row(5, kDay, QStringLiteral("SATIŞ"), 400'000'000'000.0, 0);
    const QVariant kept = value(QStringLiteral("SELECT NET_TL FROM cash_day_totals WHERE DAY = ?"), {kDay});
    book->loadDay(kDay);
    onRow(2);
    book->focusField(QStringLiteral("GELIR_TL"));
    book->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(book.get()));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    typeSteps({QStringLiteral("=400000000000"), QStringLiteral("Enter")});
    EXPECT_FALSE(book->saveRow());
    EXPECT_EQ(prompts.texts(),
              QStringList{"\r\nTutar çok büyük: 14.05.2024 günü 399.999.999.500,00 TL\r\n\r\nKasanın o günkü TL "
                          "toplamı 400.000.000.300,00; bu tutarla günün toplamı 500.000.000.000 sınırını aşıyor. "
                          "İşlem yapılmadı."});
    EXPECT_EQ(value(QStringLiteral("SELECT GELIR_TL FROM Kasam WHERE SN = 2")).toDouble(), 500.0);
    EXPECT_EQ(value(QStringLiteral("SELECT NET_TL FROM cash_day_totals WHERE DAY = ?"), {kDay}), kept);
}

TEST_F(CashBookWindow, MovingEveryRowOfTheDayThroughTheDialog)
{
    // The two-date dialog, answered with the day after.
    QTimer::singleShot(0, [] {
        // Queued beforehand because moveDayToDate does not return while the dialog is open. The
        // timer fires inside the dialog's own event loop and finds it as the active modal widget.
        auto *dialog = qobject_cast<Tfrm_kayittasi *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->DateTimePicker1->date(), kDay);
        dialog->DateTimePicker2->setDate(kDay.addDays(1));
        dialog->SpeedButton1->click();
    });
    book->moveDayToDate();
    EXPECT_EQ(book->TKASA->count(), 0);
    EXPECT_EQ(text("Kayit_Sayisi"), QStringLiteral("Kayıt Sayısı : 0"));
    // The rows keep their SN and change only their day. The inner SELECT sets the order in which
    // group_concat joins them.
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(SN) FROM (SELECT SN FROM Kasam WHERE TARIH = ? ORDER BY SN)"),
                    {kDay.addDays(1)})
                  .toString(),
              QStringLiteral("2,3,4"));
}

TEST_F(CashBookWindow, ConversionSwitchesAreKeptInTheirFile)
{
    // Without the file every figure is shown and ticked.
    EXPECT_FALSE(QFile::exists(AppDir + QStringLiteral("kasadonusum.ini")));
    // Label15 and Label16 are check boxes, whatever their names suggest. Label15 governs
    // conversionFigure[1].
    QCheckBox *box = book->findChild<QCheckBox *>(QStringLiteral("Label15"));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isChecked());
    box->click();
    EXPECT_TRUE(book->conversionFigure[1]->isHidden());
    // The choice has to outlive closing the window: Label15 comes back unticked with its figure
    // hidden, while Label16, which was not touched, is still ticked.
    book->close();
    book->show();
    EXPECT_FALSE(book->findChild<QCheckBox *>(QStringLiteral("Label15"))->isChecked());
    EXPECT_TRUE(book->conversionFigure[1]->isHidden());
    EXPECT_TRUE(book->findChild<QCheckBox *>(QStringLiteral("Label16"))->isChecked());
}

} // namespace

// --- the commands, menus and keys ---------------------------------------------

namespace {

// What the receipt window held at the moment it was run, copied out because the test has no handle
// on the window. It is cleared before each key, so a tag of 0 afterwards would mean that no
// receipt was run.
struct ReceiptSeen {
    Money collection, payment;
    // An amount taken from GELUR_DM gives 2.
    int currency = 0;
    QString text;
    // 1 for a collection (F6), 2 for a payment (F7).
    int tag = 0;
    bool mayPrint = false;  // the cash book's report right, handed over
};
ReceiptSeen receiptSeen;

class FakeReceipt : public QDialog, public contracts::Ttediye_tahsilat {
public:
    // Tag picks the side that gets the amount, so the book has to set it before it calls this. The
    // first argument is ignored.
    void fillPage(const QString &, Money amount, const QString &text) override
    {
        (Tag == 1 ? m_collection : m_payment) = amount;
        m_text = text;
    }
    // The snapshot is taken here because by now the book has filled the page and handed over its
    // rights.
    int exec() override
    {
        receiptSeen = {m_collection, m_payment, _PT, m_text, Tag, rights.Repx};
        return Accepted;
    }

private:
    Money m_collection, m_payment;
    QString m_text;
};

// The fields of the last designer run. They are not cleared between runs, so a test checks
// designerRuns before it reads them.
contracts::Traporhazirla designed;
int designerRuns = 0;

class FakeDesigner : public QDialog, public contracts::Traporhazirla {
public:
    int exec() override
    {
        // Assigning to the contract type copies its fields without the dialog around them, so they
        // can still be read when the window is gone.
        designed = *this;
        ++designerRuns;
        return Accepted;
    }
};

// Uses a query of its own on the table, so it tells what is stored and not what the book's dataset
// holds.
QList<qint64> dayOrder(const QDate &day)
{
    QList<qint64> order;
    QSqlQuery q(db::connection());
    q.prepare(QStringLiteral("SELECT SN, TUR FROM Kasam WHERE TARIH = ? ORDER BY SN"));
    q.addBindValue(day);
    q.exec();
    while (q.next())
        order.append(q.value(0).toLongLong());
    return order;
}

} // namespace

// Adds an active window to the seeded book. Steps that depend on the focus, such as typing into a
// cell's editor, need it.
class CashBookCommands : public CashBookWindow {
protected:
    void SetUp() override
    {
        CashBookWindow::SetUp();
        book->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(book.get()));
    }
    // Goes to the grid whichever widget has the focus, and uses only the first combination of the
    // sequence. typeSteps, in contrast, types where the focus is.
    void press(const QKeySequence &key)
    {
        QTest::keyClick(book->wwDBGrid1, Qt::Key(key[0].key()), key[0].keyboardModifiers());
    }
    QString typeAt(int row) const { return book->TKASA->value(row, QStringLiteral("TUR")).toString(); }
};

TEST_F(CashBookCommands, EveryKeyReachesItsCommand)
{
    // What a key says when its window is not registered: F6 brings this text here, and opens a
    // receipt in the later test that registers FakeReceipt.
    const QString missing = QStringLiteral("\r\n\"%1\" bu sürümde henüz bulunmuyor.");
    struct Case {
        QKeySequence key;
        QString asked;  // the prompt the key brings, answered No or Ok
        QDate day;      // the day shown afterwards
    };
    // The day cases build on each other: Ctrl+O goes to the 13th, Ctrl+S twice to the 14th and
    // 15th, Ctrl+B back to the 14th. Reordering them changes the days to expect.
    const Case cases[] = {
        {Qt::Key_F1, missing.arg(QStringLiteral("Kayıt Sihirbazı")), kDay},
        {Qt::CTRL | Qt::Key_F5, missing.arg(QStringLiteral("Raporlama Sihirbazı")), kDay},
        {Qt::Key_F9, missing.arg(QStringLiteral("Detaylı Alt Toplam ...")), kDay},
        {Qt::Key_F6, missing.arg(QStringLiteral("Tahsilat Makbuzu")), kDay},
        {Qt::Key_F7, missing.arg(QStringLiteral("Tediye Makbuzu")), kDay},
        {Qt::CTRL | Qt::Key_F9, QStringLiteral("\r\nAKTİF KAYIT SONA TAŞINACAK.\r\n\r\nDEVAM EDİLSİN Mİ?"), kDay},
        {Qt::CTRL | Qt::Key_G,
         QStringLiteral("SIRALAMA İŞLEMİNE DEVAM EDİLSİN Mİ?\r\n\r\nEvet dedikten sonra \"işlem tamamlandı\" "
                        "iletisini alıncaya dek bekleyin."),
         kDay},
        {Qt::CTRL | Qt::Key_O, {}, kDay.addDays(-1)},
        {Qt::CTRL | Qt::Key_S, {}, kDay},
        {Qt::CTRL | Qt::Key_S, {}, kDay.addDays(1)},
        {Qt::CTRL | Qt::Key_B, {}, kDay},
        {Qt::Key_F8, {}, kDay},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toString().toStdString());
        ScriptedPrompts prompts;
        if (!c.asked.isEmpty())
            prompts.answer(prompt::No);
        // The answer has to be queued by now, as the prompt comes up within this call. No keeps
        // the two reordering commands from running.
        press(c.key);
        if (!c.asked.isEmpty()) {
            ASSERT_EQ(prompts.asked().size(), 1u);
            EXPECT_EQ(prompts.last().text, c.asked);
        }
        EXPECT_EQ(book->Kasa_Tarihi->date(), c.day);
        EXPECT_EQ(book->Notebook1->currentWidget(), book->KASA);
    }
    // Nothing answered No changed the order of the day.
    EXPECT_EQ(dayOrder(kDay), (QList<qint64>{2, 3, 4}));
}

TEST_F(CashBookCommands, GroupingPutsExpensesLastAndSays)
{
    ScriptedPrompts prompts;
    // Two prompts follow one another: the question, then the message that the work is done.
    prompts.answer(prompt::Yes).answer(prompt::Ok);
    press(Qt::CTRL | Qt::Key_G);
    EXPECT_EQ(prompts.last().text, QStringLiteral("\r\nSIRALAMA İŞLEMİ TAMAMLANDI."));
    ASSERT_EQ(book->TKASA->count(), 3);
    // The day was SATIŞ (SN 2), ELEKTRİK (SN 3), SATIŞ (SN 4); the expense has to end up behind
    // both income rows.
    EXPECT_EQ(typeAt(0), QStringLiteral("SATIŞ"));
    EXPECT_EQ(typeAt(1), QStringLiteral("SATIŞ"));
    EXPECT_EQ(typeAt(2), QStringLiteral("ELEKTRİK"));
    EXPECT_EQ(book->TKASA->currentRow(), 0);

    // A day of income rows only: the warning, nothing moved.
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Kasam WHERE TARIH = ? AND GIDER_TL <> 0"), {kDay}));
    // The DELETE went past the book's dataset, so the day is loaded again before it is grouped.
    book->loadDay(kDay);
    // Taken now and not assumed to be 2, 3, 4, because the first grouping may have given the rows
    // other SNs.
    const QList<qint64> before = dayOrder(kDay);
    prompts.answer(prompt::Yes).answer(prompt::Ok);
    book->groupRows();
    EXPECT_EQ(prompts.last().text,
              QStringLiteral("Aktif tarihteki bütün kayıtlar Gelir bölümüne ait.\r\nGider kaydı bulunamadı."));
    EXPECT_EQ(dayOrder(kDay), before);
}

TEST_F(CashBookCommands, TooFewRowsRefuseTheReorders)
{
    book->loadDay(kDay.addDays(-3));  // one row
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    // moveToEnd has one text for a single row and another for an empty day, while groupRows says
    // only that at least 2 rows are needed.
    book->moveToEnd();
    EXPECT_EQ(prompts.last().text, QStringLiteral("AKTİF KASA TARİHİNDE BİR KAYIT MEVCUT."));
    book->groupRows();
    EXPECT_EQ(prompts.last().text,
              QStringLiteral("Otomatik Sıralama İşlemi İçin Kayıt Sayısı Yetersiz\r\n\r\nEn Az 2 kayıt olması gerekir."));
    book->loadDay(kDay.addDays(-10));  // none
    prompts.answer(prompt::Ok);
    book->moveToEnd();
    EXPECT_EQ(prompts.last().text, QStringLiteral("AKTİF KASA TARİHİNDE EN AZ İKİ KAYIT OLMALI."));
}

TEST_F(CashBookCommands, MovingToTheEndAndSwappingKeepTheCursorOnTheEntry)
{
    onRow(2);
    ScriptedPrompts prompts;
    prompts.answer(prompt::Yes);
    book->moveToEnd();
    ASSERT_EQ(book->TKASA->count(), 3);
    EXPECT_EQ(typeAt(2), QStringLiteral("SATIŞ"));
    // Rows stand in SN order, so an entry gets to the end by taking a new SN from the counter,
    // past 100. The entry that was SN 2 now comes after 3 and 4.
    EXPECT_GT(book->TKASA->value(2, QStringLiteral("SN")).toLongLong(), 100);
    EXPECT_EQ(book->TKASA->currentRow(), 2);

    // Row 0 is now ELEKTRİK; up from the first row does nothing.
    book->TKASA->setCurrentRow(0);
    book->SpeedButton19->click();
    EXPECT_EQ(typeAt(0), QStringLiteral("ELEKTRİK"));
    // SpeedButton18 moves the entry down and SpeedButton19 moves it up. Both take the current row
    // along, so a further click acts on the same entry.
    book->SpeedButton18->click();
    // An entry's place follows from its SN, so changing places means that the entry carries
    // another SN. Whatever refers to it through KASA_ID has to change in the same step.
    EXPECT_EQ(typeAt(1), QStringLiteral("ELEKTRİK"));
    EXPECT_EQ(book->TKASA->currentRow(), 1);
    // The linked movement follows its entry.
    EXPECT_EQ(value(QStringLiteral("SELECT KASA_ID FROM cari_hareketleri WHERE ID = 40")).toLongLong(),
              book->TKASA->value(1, QStringLiteral("SN")).toLongLong());
    book->SpeedButton19->click();
    EXPECT_EQ(typeAt(0), QStringLiteral("ELEKTRİK"));
    EXPECT_EQ(book->TKASA->currentRow(), 0);
}

TEST_F(CashBookCommands, ReceiptCarriesTheFirstAmountOfItsSideAndTheText)
{
    WindowRegistry::instance().add<FakeReceipt>(keys::Ttediye_tahsilat);
    // The template for the collection's text. %TUTAR becomes the amount with its currency sign,
    // %kasayapilanislem the row's type and %KasaTarihi its day.
    IniFile(AppDir + QStringLiteral("TahsilatTediteAyar.ini"))
        .writeString(QStringLiteral("MAKBUZLAR"), QStringLiteral("TahsilatMakbuzu"),
                     QStringLiteral("%TUTAR - %kasayapilanislem %KasaTarihi"));
    onRow(4);  // 10 EUR of income
    receiptSeen = {};
    press(Qt::Key_F6);
    EXPECT_EQ(receiptSeen.tag, 1);
    EXPECT_TRUE(receiptSeen.mayPrint);
    EXPECT_EQ(receiptSeen.collection, Money::fromDouble(10));
    EXPECT_EQ(receiptSeen.currency, 2);
    EXPECT_EQ(receiptSeen.text, QStringLiteral("10,00 %1 - SATIŞ 14.05.2024").arg(EURSymbol));
    // A payment for a row without expense keeps its default amount.
    receiptSeen = {};
    press(Qt::Key_F7);
    EXPECT_EQ(receiptSeen.tag, 2);
    // SN 4 has no amount on the expense side, so the payment stays at zero and its text empty,
    // though the window still opens.
    EXPECT_TRUE(receiptSeen.payment.isZero());
    EXPECT_EQ(receiptSeen.text, QString());
}

TEST_F(CashBookCommands, ConverterNeedsARateAndStartsFromTheActiveOne)
{
    WindowRegistry::instance().add<Tfrm_parahesaplama>(keys::Tfrm_parahesaplama);
    book->showConverter();
    // Gives the window the book has just shown and not a second one, so its visibility and figures
    // can be checked.
    auto *converter = WindowRegistry::instance().onDemandAs<Tfrm_parahesaplama>(keys::Tfrm_parahesaplama.name());
    ASSERT_TRUE(converter);
    EXPECT_TRUE(converter->isVisible());
    EXPECT_EQ(converter->A_USD->amount(), Money::fromDouble(32.25));
    // Hidden by hand so that the last check can tell whether showConverter opened it again.
    converter->hide();

    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Para_Kuru")));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    book->showConverter();
    EXPECT_EQ(prompts.last().text, QStringLiteral("\r\nTanımlı hiç bir kur kaydı yok."));
    EXPECT_FALSE(converter->isVisible());
}

TEST_F(CashBookCommands, RowCommandsOfTheToolBarOnlyOnTheCashPage)
{
    auto *other = new QWidget;
    other->setObjectName(QStringLiteral("OZEL_SORGULAMA"));
    book->Notebook1->addWidget(other);
    // Changing the page is enough to turn the row commands off; no key or click is needed.
    book->Notebook1->setCurrentWidget(other);
    EXPECT_FALSE(book->tbKayitIslemleri->isEnabled());
    EXPECT_FALSE(book->tbKayitSil->isEnabled());
    EXPECT_FALSE(book->tbIptal->isEnabled());
    press(Qt::Key_F8);
    EXPECT_EQ(book->Notebook1->currentWidget(), book->KASA);
    EXPECT_TRUE(book->tbKayitSil->isEnabled());
}

TEST_F(CashBookCommands, ReportAndDeleteButtonsFollowTheirRights)
{
    // Rights take effect when the window is shown, so the flags are changed between hide and show.
    book->hide();
    Rights_kasa.Repx = false;
    Rights_kasa.Delx = false;
    book->show();
    for (QAction *a : {book->tbRaporlar, book->tbDetayliRapor, book->tbKarZarar, book->tbKayitSil})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // Cancelling a row depends on neither of the two rights.
    EXPECT_TRUE(book->tbIptal->isEnabled());
    // The recycle bin's item follows the delete right, as the main window's does.
    QAction *bin = book->findChild<QAction *>(QStringLiteral("GeriDonusum"));
    ASSERT_TRUE(bin);
    EXPECT_FALSE(bin->isEnabled());

    book->hide();
    Rights_kasa.Repx = true;
    Rights_kasa.Delx = true;
    book->show();
    for (QAction *a : {book->tbRaporlar, book->tbDetayliRapor, book->tbKarZarar, book->tbKayitSil})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(bin->isEnabled());
}

// Without the report right no door opens a report, and each key says why.
TEST_F(CashBookCommands, WithoutTheReportRightNoReportDoorOrKeyOpensAReport)
{
    book->hide();
    report_doors::withoutReportRights();
    book->show();
    book->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(book.get()));
    ScriptedPrompts prompts;
    report_doors::ReportWatch watch;
    // Pressing these six must do nothing at all, not even bring a prompt: the three refusals
    // counted at the end belong to the three keys.
    for (const char *door : {"tbRaporlar", "tbDetayliRapor", "tbKarZarar", "RaporlamaSihirbazi", "mnTahsilat", "mnTediye"})
        report_doors::press(book.get(), QString::fromLatin1(door));
    for (const QKeySequence key : {QKeySequence(Qt::CTRL | Qt::Key_F5), QKeySequence(Qt::Key_F6), QKeySequence(Qt::Key_F7)}) {
        prompts.answer(prompt::Ok);
        press(key);
    }
    EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(u',').toStdString();
    EXPECT_EQ(prompts.texts(), QStringList(3, QStringLiteral("\r\nYetkiniz Yetersiz !")));
}

TEST_F(CashBookCommands, ARowKeyWithoutItsRightSaysWhyAndChangesNothing)
{
    const struct {
        QKeySequence key;
        // A pointer to member lets one loop take away a different right in each round.
        bool ModuleRights::*flag;
    } cases[] = {
        {Qt::Key_F5, &ModuleRights::Insx},
        {Qt::CTRL | Qt::Key_Delete, &ModuleRights::Delx},
        {Qt::CTRL | Qt::Key_T, &ModuleRights::Updx},
    };
    onRow(2);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key.toString().toStdString());
        book->hide();
        Rights_kasa.*c.flag = false;
        book->show();
        book->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(book.get()));
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        press(c.key);
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("\r\nYetkiniz Yetersiz !")});
        // Browse shows that F5 left no new row open; the unchanged SNs show that nothing was
        // deleted or renumbered.
        EXPECT_EQ(book->TKASA->state(), db::Dataset::Browse);
        EXPECT_EQ(dayOrder(kDay), (QList<qint64>{2, 3, 4}));
        // Put back so that the next round lacks only its own right.
        Rights_kasa.*c.flag = true;
    }
}

TEST_F(CashBookCommands, SearchJumpsToTheChosenRow)
{
    // Starts on an empty day, so that both the date and the row have to come from the search.
    book->loadDay(kDay.addDays(5));
    // Set up before the key, because F3 does not return while the search is open. The callback
    // plays the user's choice: it names SN 1 and its day, and accepting hands them to the book.
    whenShown([](QWidget *w) {
        auto *search = qobject_cast<TFRMBUL *>(w);
        ASSERT_TRUE(search);
        search->goKRC = true;
        search->goID = 1;
        search->goDt = kDay.addDays(-3);
        search->accept();
    });
    press(Qt::Key_F3);
    EXPECT_EQ(book->Kasa_Tarihi->date(), kDay.addDays(-3));
    EXPECT_EQ(book->TKASA->value(QStringLiteral("SN")).toLongLong(), 1);
}

// --- the query pages ----------------------------------------------------------

TEST_F(CashBookCommands, MenuItemsOpenTheQueryPagesAndTheirButtonReturns)
{
    for (const char *name : {"OzelSuzgec", "KullaniciSql", "KullaniciAnaliz"}) {
        auto *item = book->findChild<QAction *>(QLatin1String(name));
        ASSERT_TRUE(item && item->isEnabled()) << name;
        item->trigger();
        EXPECT_NE(book->Notebook1->currentWidget(), book->KASA) << name;
        EXPECT_FALSE(book->tbKayitSil->isEnabled());
        // F8 leads back from each of the pages, and so gives the next menu item the cash page to
        // start from.
        press(Qt::Key_F8);
        EXPECT_EQ(book->Notebook1->currentWidget(), book->KASA);
    }
}

TEST_F(CashBookCommands, TypedStatementsThatWriteAreRefusedAndChangeNothing)
{
    KasaQueryPages *pages = book->queryPages;
    const int rows = value(QStringLiteral("SELECT COUNT(*) FROM Kasam")).toInt();
    // The last one begins with a SELECT, so judging a text by its first word would let its DELETE
    // through.
    const QString attempts[] = {QStringLiteral("DELETE FROM Kasam"), QStringLiteral("DROP TABLE Kasam"),
                                QStringLiteral("ATTACH DATABASE 'x.db' AS x"),
                                QStringLiteral("SELECT 1; DELETE FROM Kasam")};
    for (const QString &text : attempts) {
        SCOPED_TRACE(text.toStdString());
        ScriptedPrompts prompts;
        // One answer for runAnalysis and one for runReport, as both have to refuse the same text.
        prompts.answer(prompt::Ok).answer(prompt::Ok);
        pages->sqk_kodu1->setPlainText(text);
        pages->runAnalysis();
        pages->sqk_kodu->setPlainText(text);
        pages->runReport();
        EXPECT_EQ(prompts.asked().size(), 2u);
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Kasam")).toInt(), rows);

    // After the refusals the page still has to run a plain SELECT, here with the three rows of
    // kDay.
    pages->sqk_kodu1->setPlainText(QStringLiteral("SELECT SN, TUR FROM Kasam WHERE TARIH = '2024-05-14'"));
    pages->runAnalysis();
    EXPECT_EQ(pages->analysisCount->text(), QStringLiteral("Listelenen Kayıt Sayısı :3"));
}

// The list report prints the cash book's columns by name: a statement
// without them is told so before any preview, one with them previews.
TEST_F(CashBookCommands, TheSqlPagePreviewsOnlyAStatementWithTheCashBooksColumns)
{
    KasaQueryPages *pages = book->queryPages;
    struct Case {
        const char *statement;
        bool previewed;
        const char *missing;  // the warning's list, empty when none
    };
    // SN is not among the ten columns the report needs, and TUR is. So the first statement lacks
    // nine of them, and the second, which adds TARIH, SIRA_NO and ACIKLAMA, lacks the six amounts.
    const Case cases[] = {
        {"SELECT SN, TUR FROM Kasam", false,
         "TARIH, SIRA_NO, GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, GIDER_USD, ACIKLAMA"},
        {"SELECT TARIH, SIRA_NO, TUR, ACIKLAMA FROM Kasam", false,
         "GELIR_TL, GELUR_DM, GELIR_USD, GIDER_TL, GIDER_DM, GIDER_USD"},
        {"SELECT * FROM Kasam WHERE TARIH = '2024-05-14'", true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        ScriptedPrompts prompts;
        if (!c.previewed)
            prompts.answer(prompt::Ok);
        bool previewed = false;
        // The preview is modal, so runReport would not return until something closes it. This runs
        // inside the preview's event loop, notes that it came up and rejects it.
        QTimer::singleShot(0, [&previewed] {
            if (auto *shown = qobject_cast<report::PreviewDialog *>(QApplication::activeModalWidget())) {
                previewed = true;
                shown->reject();
            }
        });
        pages->sqk_kodu->setPlainText(QString::fromLatin1(c.statement));
        pages->runReport();
        EXPECT_EQ(previewed, c.previewed);
        if (c.previewed) {
            EXPECT_TRUE(prompts.asked().empty());
        } else {
            ASSERT_EQ(prompts.asked().size(), 1u);
            EXPECT_TRUE(prompts.last().text.startsWith(
                QStringLiteral("\r\nSorgu, kasa defterinin sütunlarını döndürmelidir:\r\nTARIH, SIRA_NO, TUR, ")));
            EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("Eksik olanlar: ") + QString::fromLatin1(c.missing)));
        }
    }
}

// A statement that would run for ever shows the busy window after a moment;
// its "İptal" stops it, the page says so, and the page works on.
TEST_F(CashBookCommands, ARunningStatementIsCancelledFromItsBusyWindow)
{
    KasaQueryPages *pages = book->queryPages;
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    bool cancelled = false;
    // Polled and not fired once, because the busy window appears only after the statement has run
    // for a while. The ticks are delivered while runAnalysis is still at work.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&cancelled] {
        // The window is found by its object name, as the test has no handle on it. The cancelled
        // flag keeps a later tick from cancelling a second time.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *busy = qobject_cast<QProgressDialog *>(w);
                busy && busy->objectName() == QLatin1String("runningStatement") && busy->isVisible() && !cancelled) {
                EXPECT_EQ(busy->findChild<QPushButton *>()->text(), QStringLiteral("İptal"));
                busy->cancel();
                cancelled = true;
            }
    });
    poll.start(50);
    QElapsedTimer clock;
    clock.start();
    // The recursion has no end and n < 0 never holds, as n starts at 1 and grows, so the statement
    // neither finishes nor delivers a first row.
    pages->sqk_kodu1->setPlainText(
        QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT n FROM r WHERE n < 0"));
    pages->runAnalysis();
    poll.stop();
    EXPECT_TRUE(cancelled);
    // Less time than the limit allows, so it was the cancel that stopped the statement.
    EXPECT_LT(clock.elapsed(), user_statements::Rows::kTimeLimit.count());
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("\r\nSorgu iptal edildi.")});

    pages->sqk_kodu1->setPlainText(QStringLiteral("SELECT SN, TUR FROM Kasam WHERE TARIH = '2024-05-14'"));
    pages->runAnalysis();
    EXPECT_EQ(pages->analysisCount->text(), QStringLiteral("Listelenen Kayıt Sayısı :3"));
    // A cancelled run must not leave the grid with its painting switched off.
    EXPECT_TRUE(pages->analysisGrid->updatesEnabled());
}

TEST_F(CashBookCommands, FilterCriteriaBuildTheStatementAndAnApostropheWorks)
{
    // The doubled apostrophe is how SQL writes a single one; what is stored is "Ali'nin borcu".
    ASSERT_TRUE(exec(QStringLiteral("UPDATE Kasam SET ACIKLAMA = 'Ali''nin borcu' WHERE SN = 4")));
    KasaQueryPages *pages = book->queryPages;
    ScriptedPrompts prompts;
    // Nothing added yet: the run stops at its warning.
    prompts.answer(prompt::Ok);
    pages->runFilter();
    EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("\r\nHiçbir koşul belirtilmemiş.")));

    // Two limits on one field become a single criterion joined by AND. Over all days only SN 2
    // with 500 lies between 100 and 600: SN 1 has 1000, SN 3 has 0 and SN 4 has no TL amount.
    pages->sorgu_alanlar->setCurrentIndex(3);  // GELİR TL
    pages->OLCUT1->setCurrentIndex(3);         // büyüktür
    pages->SART1->setText(QStringLiteral("100"));
    pages->OLCUT2->setCurrentIndex(5);         // küçüktür
    pages->SART2->setText(QStringLiteral("600"));
    pages->addCriterion();
    ASSERT_EQ(pages->kosullar_listesi->count(), 1);
    EXPECT_EQ(pages->kosullar_listesi->item(0)->text(), QStringLiteral("((GELIR_TL>'100') AND (GELIR_TL<'600'))"));
    pages->runFilter();
    EXPECT_EQ(pages->TUR_SORGULAMA->rowCount(), 1);

    // The first criterion has to go, since GELIR_TL > 100 would shut out SN 4, the row looked for
    // next.
    pages->newFilter();
    pages->sorgu_alanlar->setCurrentIndex(9);  // AÇIKLAMA
    pages->OLCUT1->setCurrentIndex(7);         // ile başlar
    // Typed with one plain apostrophe, which must not end the quoted text in the statement built
    // from it.
    pages->SART1->setText(QStringLiteral("Ali'nin"));
    pages->addCriterion();
    pages->ordering->setCurrentIndex(0);
    pages->runFilter();
    ASSERT_EQ(pages->TUR_SORGULAMA->rowCount(), 1);
    EXPECT_EQ(pages->TUR_SORGULAMA->value(0, QStringLiteral("SN")).toInt(), 4);
    EXPECT_EQ(pages->Label114->text(), QStringLiteral("Sorgulama Sonuçları     [ Liste : 1 kayıt ]"));
    EXPECT_EQ(pages->filterGrid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(CashBookCommands, TheDesignerGetsTheStatementAndItsConditionLine)
{
    WindowRegistry::instance().add<FakeDesigner>(keys::Traporhazirla);
    designerRuns = 0;
    book->designDay();
    ASSERT_EQ(designerRuns, 1);
    EXPECT_EQ(designed.SABIT_SQL, QStringLiteral("WHERE TARIH ='2024-05-14'"));
    EXPECT_EQ(designed._DEVIR_SQL, QStringLiteral("WHERE TARIH <= '2024-05-14'"));
    // The condition finds the day's rows as they are stored.
    EXPECT_TRUE(designed.statement.endsWith(QStringLiteral("\nFROM KASAM\n") + designed.SABIT_SQL));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Kasam ") + designed.SABIT_SQL).toInt(), 3);

    // The page "SQL": only the line that begins with WHERE is the condition.
    KasaQueryPages *pages = book->queryPages;
    // WHERE is recognised in lower case and behind spaces, and its line is handed over just as
    // typed. The AND on the next line is not taken along.
    pages->sqk_kodu->setPlainText(QStringLiteral("  SELECT * FROM Kasam\n  where SN > 1\n  AND TUR = 'SATIŞ'\n"));
    pages->designReport();
    ASSERT_EQ(designerRuns, 2);
    EXPECT_EQ(designed.SABIT_SQL, QStringLiteral("  where SN > 1"));
    EXPECT_EQ(designed.PARAMETRE, QStringLiteral("2"));

    // Without a condition, and on an empty day: a warning and no designer.
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    pages->sqk_kodu->setPlainText(QStringLiteral("SELECT * FROM Kasam"));
    pages->designReport();
    EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("\r\nSQL Kod ekranında Sorgu şartı bulunamadı.")));
    book->loadDay(kDay.addDays(-10));
    book->designDay();
    EXPECT_EQ(prompts.last().text, QStringLiteral("\r\nAktif Kasa tarihinde Hiçbir kayıt yok..."));
    EXPECT_EQ(designerRuns, 2);
}

TEST_F(CashBookCommands, KeysWinOverAnOpenCellEditor)
{
    onRow(2);
    const QModelIndex cell = book->TKASA->index(book->TKASA->currentRow(), columnOf("ACIKLAMA"));
    book->wwDBGrid1->setCurrentIndex(cell);
    book->wwDBGrid1->edit(cell);
    // The cell's editor takes the focus when it opens, which is how the test gets hold of it. This
    // works only in an active window.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->setText(QStringLiteral("yeni açıklama"));
    // A line edit takes Ctrl+Z for its own undo unless the window previews it.
    int cancels = 0;
    // Counts the action and does not look at the text, because the line edit's own undo would
    // change the text too and could be mistaken for the window's cancel.
    QObject::connect(book->actIptal, &QAction::triggered, [&cancels] { ++cancels; });
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cancels, 1);
}

TEST_F(CashBookCommands, SaveFromAnOpenAmountEditorPostsTheRow)
{
    const int before = value(QStringLiteral("SELECT COUNT(*) FROM Kasam")).toInt();
    book->newRow();
    book->TKASA->setValue(QStringLiteral("TUR"), QStringLiteral("KİRA"));
    const QModelIndex cell = book->TKASA->index(book->TKASA->currentRow(), columnOf("GIDER_TL"));
    book->wwDBGrid1->setCurrentIndex(cell);
    book->wwDBGrid1->edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    // With a decimal comma, as amounts are typed here; it has to be stored as 12.5.
    editor->setText(QStringLiteral("12,5"));
    // Sent to the editor and not to the grid: the text still in the editor has to be taken into
    // the row before the row is posted.
    QTest::keyClick(editor, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(book->TKASA->state(), db::Dataset::Browse);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Kasam")).toInt(), before + 1);
    // The new row has the highest SN because the counter is ahead of the seeded rows.
    EXPECT_EQ(value(QStringLiteral("SELECT GIDER_TL FROM Kasam ORDER BY SN DESC LIMIT 1")).toDouble(), 12.5);
}

// --- typing into the grid -------------------------------------------------------

namespace {

// "SN|TUR|GELIR_TL|GIDER_TL|ACIKLAMA" of the rows of day, in SN order.
QStringList dayRows(const QDate &day)
{
    QStringList rows;
    QSqlQuery q(db::connection());
    q.prepare(QStringLiteral("SELECT SN, TUR, GELIR_TL, GIDER_TL, ACIKLAMA FROM Kasam WHERE TARIH = ? ORDER BY SN"));
    q.addBindValue(day);
    q.exec();
    while (q.next()) {
        QStringList parts;
        // NULL becomes an empty part and a whole amount is written without decimals, so SN 4 reads
        // 4|SATIŞ||| and SN 2 has 500.
        for (int i = 0; i < 5; ++i)
            parts << q.value(i).toString();
        rows << parts.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

// Keys as a fast user types them, on whatever has the focus, then the day's
// rows read back from the company database.
TEST_F(CashBookCommands, TypingIntoTheGrid)
{
    const QString r2 = QStringLiteral("2|SATIŞ|500|0|açıklama");
    const QString r3 = QStringLiteral("3|ELEKTRİK|0|200|açıklama");
    const QString r4 = QStringLiteral("4|SATIŞ|||");
    struct Case {
        const char *what;
        QStringList steps;
        QStringList rows;   // of the day afterwards
        QStringList asked;  // a piece of each prompt shown, answered Ok or Yes
        // Both calculator cases expect 1250 + 99,25 = 1349,25. In the second, the 7 already typed
        // into the cell is replaced by the result and not added to it.
        QStringList inCalculator;  // typed into the real tape calculator once it is up
    };
    // The cases start at SIRA_NO of SN 2. Enter goes on to TUR, GELIR_TL, GELUR_DM, GELIR_USD and
    // GIDER_TL, so five of them reach GIDER_TL. After a newly typed type it goes to that type's
    // side: to GELIR_TL after SATIŞ, to GIDER_TL after ELEKTRİK.
    const Case cases[] = {
        {"F5 twice on an untouched row saves nothing", {"F5", "F5", "Ctrl+K"}, {r2, r3, r4}},
        {"F5 with the description editor open keeps the description, apostrophe included",
         {"F5", "=SATIŞ", "Enter", "=50", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "=Ahmet'in Bakkalı",
          "F5", "F5"},
         {r2, r3, r4, "101|SATIŞ|50|0|Ahmet'in Bakkalı"}},
        {"Enter past the last cell of the last row starts a new row, never row 1",
         {"Ctrl+L", "End", "Enter", "=ELEKTRİK", "Enter", "=75", "Ctrl+K"},
         {r2, r3, r4, "101|ELEKTRİK|0|75|"}},
        {"Esc Esc gives up a half-typed row", {"F5", "=SATIŞ", "Enter", "=5", "Esc", "Esc", "F5", "F5", "Ctrl+K"},
         {r2, r3, r4}},
        {"H, 1250 + 99,25 in the tape calculator, Enter, Enter",
         {"Down", "Enter", "Enter", "Enter", "Enter", "Enter", "=H", "Enter", "Ctrl+K"},
         {r2, "3|ELEKTRİK|0|1349.25|açıklama", r4}, {}, {"=1250+99,25", "Enter", "Enter"}},
        {"H inside an open amount editor", {"Down", "Enter", "Enter", "Enter", "Enter", "Enter", "=7", "=H", "Enter",
                                            "Ctrl+K"},
         {r2, "3|ELEKTRİK|0|1349.25|açıklama", r4}, {}, {"=1250+99,25", "Enter", "Enter"}},
        {"a row deleted right after its save", {"F5", "=SATIŞ", "Enter", "=50", "Ctrl+K", "Ctrl+Del"},
         {r2, r3, r4}, {QStringLiteral("DEVAM EDİLSİN")}},
        {"a day change with an open editor saves its text first",
         {"End", "=kasa sayımı", "Ctrl+S"}, {"2|SATIŞ|500|0|kasa sayımı", r3, r4}},
        {"an amount that is no number is refused, never stored",
         {"Enter", "Enter", "=12x", "Enter", "Ctrl+K", "Esc", "Esc", "Ctrl+K"}, {r2, r3, r4},
         {QStringLiteral("\"12x\" geçerli bir sayı değil."), QStringLiteral("\"12x\" geçerli bir sayı değil.")}},
        {"an amount past the range is refused with the largest one, never stored",
         {"Enter", "Enter", "=600000000000", "Enter", "Ctrl+K", "Esc", "Esc", "Ctrl+K"}, {r2, r3, r4},
         {QStringLiteral("Tutar çok büyük: en fazla 499.999.999.999,99"),
          QStringLiteral("Tutar çok büyük: en fazla 499.999.999.999,99")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The rounds share one database, so rows, descriptions and counter are set back first.
        // Otherwise the second new row would be 102 where the cases expect 101.
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Kasam WHERE SN > 100")));
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM kasa_silinen")));
        ASSERT_TRUE(exec(QStringLiteral("UPDATE Kasam SET ACIKLAMA = 'açıklama', GIDER_TL = 200 WHERE SN = 3")));
        ASSERT_TRUE(exec(QStringLiteral("UPDATE Kasam SET ACIKLAMA = 'açıklama' WHERE SN = 2")));
        ASSERT_TRUE(exec(QStringLiteral("UPDATE ref_Kasam SET REC_ID = 100")));
        book->loadDay(kDay);
        book->focusField(QStringLiteral("SIRA_NO"));
        QTimer calculatorUp;
        if (!c.inCalculator.isEmpty()) {
            // Takes the place of the fake under the same key for this round; the fake is
            // registered again at the end of it.
            WindowRegistry::instance().add<Tabakus_vx>(keys::Tabakus_vx);
            calculatorUp.setInterval(5);
            // Once H is typed, typeSteps waits inside the modal calculator. The keys for the
            // calculator must therefore come from a timer that runs in its event loop.
            QObject::connect(&calculatorUp, &QTimer::timeout, [&calculatorUp, &c] {
                auto *calculator = qobject_cast<Tabakus_vx *>(QApplication::activeModalWidget());
                if (!calculator)
                    return;
                // Stopped before typing, since waiting and typing process events and a further
                // tick would type the steps again.
                calculatorUp.stop();
                ASSERT_TRUE(QTest::qWaitForWindowActive(calculator));
                typeSteps(c.inCalculator);
            });
            calculatorUp.start();
        }
        {
            ScriptedPrompts prompts;
            // A prompt with DEVAM asks whether to go on and gets Yes; the others are refusals that
            // need only an Ok.
            for (const QString &piece : c.asked)
                prompts.answer(piece.contains(QStringLiteral("DEVAM")) ? prompt::Yes : prompt::Ok);
            // A refused amount is told twice, once at Enter and once at Ctrl+K. Two Esc then close
            // the editor and give up the row, so the last Ctrl+K finds nothing to save.
            typeSteps(c.steps);
            const QStringList shown = prompts.texts();
            // Has to stop the test on a difference, because the loop below reads both lists by the
            // same index.
            ASSERT_EQ(shown.size(), c.asked.size()) << shown.join(QStringLiteral(" / ")).toStdString();
            for (int i = 0; i < shown.size(); ++i)
                EXPECT_TRUE(shown[i].contains(c.asked[i])) << shown[i].toStdString();
        }
        // A timer still running would mean that the calculator never came up and its keys were
        // never typed.
        EXPECT_FALSE(calculatorUp.isActive());
        EXPECT_EQ(dayRows(kDay).join(QLatin1Char(',')).toStdString(), c.rows.join(QLatin1Char(',')).toStdString());
        // The ids, dates and links of the stored rows stay as they were.
        EXPECT_EQ(value(QStringLiteral("SELECT group_concat(SN || TARIH || CRHID, ',') FROM "
                                       "(SELECT * FROM Kasam WHERE SN <= 4 ORDER BY SN)"))
                      .toString()
                      .toStdString(),
                  "12024-05-110,22024-05-140,32024-05-1440");
        // The apostrophe has to survive the search as well: the text goes in as typed and finds
        // the new row.
        if (QString(c.what).contains(QStringLiteral("apostrophe"))) {
            db::Select found = cash_search::run(cash_search::build(
                {.field = cash_search::Field::Description, .text = QStringLiteral("Ahmet'in")}));
            ASSERT_TRUE(found.next());
            EXPECT_EQ(found.value(QStringLiteral("SN")).toInt(), 101);
        }
        // A deleted row is kept in kasa_silinen. The .0 appears because SQLite turns the stored
        // number into text for the || operator.
        if (QString(c.what).contains(QStringLiteral("deleted")))
            EXPECT_EQ(value(QStringLiteral("SELECT TUR || '|' || GELIR_TL FROM kasa_silinen WHERE SN = 101")).toString(),
                      QStringLiteral("SATIŞ|50.0"));
        WindowRegistry::instance().add<FakeCalculator>(keys::Tabakus_vx);
        book->loadDay(kDay);
    }
}

// Without the update right nothing is typed into a stored row, so nothing
// typed is lost at the post's refusal; a new row takes typing as the insert
// right allows, and once stored it is read only too.
TEST_F(CashBookCommands, WithoutTheUpdateRightStoredRowsTakeNoTyping)
{
    book->hide();
    Rights_kasa.Updx = false;
    showActive(*book);
    const QStringList before = dayRows(kDay);
    ScriptedPrompts prompts;
    for (const char *field : {"TUR", "GELIR_TL", "ACIKLAMA"}) {
        SCOPED_TRACE(field);
        onRow(2);
        book->focusField(QString::fromLatin1(field));
        // Tries several ways into a cell: text that includes the calculator's H, F2 and Enter, and
        // then a save.
        typeSteps({QStringLiteral("=7H"), QStringLiteral("F2"), QStringLiteral("Enter"), QStringLiteral("Ctrl+K")});
        EXPECT_EQ(QApplication::focusWidget(), book->wwDBGrid1);  // no editor opened
        EXPECT_EQ(book->TKASA->state(), db::Dataset::Browse);
    }
    EXPECT_EQ(dayRows(kDay), before);
    // Stored rows turn typing away in silence, unlike the row keys, which answer a missing right
    // with a prompt.
    EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(QLatin1Char('/')).toStdString();

    typeSteps({QStringLiteral("F5"), QStringLiteral("=SATIŞ"), QStringLiteral("Enter"), QStringLiteral("=50"),
               QStringLiteral("Ctrl+K")});
    EXPECT_EQ(dayRows(kDay), before + QStringList{QStringLiteral("101|SATIŞ|50|0|")});
    book->focusField(QStringLiteral("ACIKLAMA"));
    typeSteps({QStringLiteral("=sonradan"), QStringLiteral("Ctrl+K")});
    EXPECT_EQ(dayRows(kDay), before + QStringList{QStringLiteral("101|SATIŞ|50|0|")});
    EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(QLatin1Char('/')).toStdString();
}

// Without the delete right, Ctrl+Del in an open cell is refused in words, as
// with the right it deletes the row, never deleting a word of the cell.
TEST_F(CashBookCommands, WithoutTheDeleteRightCtrlDelInAnOpenCellSaysSo)
{
    book->hide();
    Rights_kasa.Delx = false;
    showActive(*book);
    onRow(2);
    book->focusField(QStringLiteral("ACIKLAMA"));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // Home puts the cursor in front of "elektrik", where a line edit's own Ctrl+Del would remove
    // that word. The full text found in the row shows that it did not, and that Ctrl+K still saved
    // what was typed.
    typeSteps({QStringLiteral("=elektrik faturası"), QStringLiteral("Home"), QStringLiteral("Ctrl+Del"),
               QStringLiteral("Ctrl+K")});
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("\r\nYetkiniz Yetersiz !")});
    EXPECT_EQ(dayRows(kDay), (QStringList{QStringLiteral("2|SATIŞ|500|0|elektrik faturası"),
                                          QStringLiteral("3|ELEKTRİK|0|200|açıklama"), QStringLiteral("4|SATIŞ|||")}));
}

// Without the insert right, typing into an empty day is refused in words on
// its first key, the keys typed on after it in silence; a key that does
// something else ends the run. Nothing is written.
TEST_F(CashBookCommands, WithoutTheInsertRightTypingIntoAnEmptyDaySaysSoOnce)
{
    // The four letters of Kira give one refusal, and Enter belongs to the same run as the letters
    // after it. Home ends the run, so the c typed next is refused anew and the last case counts
    // two.
    const struct {
        const char *what;
        QStringList steps;
        int said;
    } cases[] = {
        {"a word typed", {QStringLiteral("=Kira")}, 1},
        {"Enter, then a word", {QStringLiteral("Enter"), QStringLiteral("Enter"), QStringLiteral("=ab")}, 1},
        {"a run broken by another key", {QStringLiteral("=ab"), QStringLiteral("Home"), QStringLiteral("=c")}, 2},
    };
    const QDate empty = kDay.addDays(1);
    book->hide();
    Rights_kasa.Insx = false;
    showActive(*book);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        book->loadDay(empty);
        // The keyboard coming to the grid starts a run of keys.
        book->Kasa_Tarihi->setFocus();
        // Without the focus leaving and returning, a round could continue the silent run of the
        // one before and say nothing.
        book->wwDBGrid1->setFocus();
        ScriptedPrompts prompts;
        for (int i = 0; i < c.said; ++i)
            prompts.answer(prompt::Ok);
        typeSteps(c.steps);
        EXPECT_EQ(prompts.texts(), QStringList(c.said, QStringLiteral("\r\nYetkiniz Yetersiz !")));
        EXPECT_EQ(book->TKASA->state(), db::Dataset::Browse);
        EXPECT_EQ(dayRows(empty), QStringList());
    }
}

// A row another program deleted while the user typed over it: told once, not
// again on the keys after, and gone from the grid and the day's totals.
TEST_F(CashBookCommands, TypingOverARowAnotherProgramDeleted)
{
    onRow(3);
    book->focusField(QStringLiteral("ACIKLAMA"));
    // Deleted outside the book after the cursor was placed, so SN 3 is still in the grid when the
    // typing starts.
    ASSERT_TRUE(asAnotherProgram(QStringLiteral("DELETE FROM Kasam WHERE SN = 3")));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // The keys after the text walk over the rows and end with a save, which gives the message
    // several chances to come up again.
    typeSteps({"=elektrik faturası", "Down", "Down", "Up", "Ctrl+K"});
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nKayıt bulunamadı !"});
    EXPECT_EQ(book->TKASA->state(), db::Dataset::Browse);
    EXPECT_EQ(book->TKASA->count(), 2);
    EXPECT_EQ(dayRows(kDay), (QStringList{"2|SATIŞ|500|0|açıklama", "4|SATIŞ|||"}));
    EXPECT_EQ(text("Kayit_Sayisi"), QStringLiteral("Kayıt Sayısı : 2"));
    // The 200 of expense left the totals together with SN 3.
    EXPECT_EQ(text("atDBEdit4"), QStringLiteral("0,00 "));
}

// The day typed into the date box, as the user types it: a day that exists
// is shown with its rows, anything else refused and the day kept.
TEST_F(CashBookCommands, TypingTheDay)
{
    struct Case {
        const char *typed;
        QDate shown;
        int rows;
        bool refused;
    };
    // 11052024 shows that the dots may be left out. 31.02.2024 does not exist, and 14.05.1 has a
    // year of one digit. An empty box counts as no entry: the day shown comes back without a
    // warning.
    const Case cases[] = {
        {"15.05.2024", kDay.addDays(1), 0, false},
        {"11052024", kDay.addDays(-3), 1, false},
        {"31.02.2024", kDay, 3, true},
        {"14.05.1", kDay, 3, true},
        {"", kDay, 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        book->loadDay(kDay);
        book->Kasa_Tarihi->setFocus();
        book->Kasa_Tarihi->selectAll();
        ScriptedPrompts prompts;
        if (c.refused)
            prompts.answer(prompt::Ok);
        // Del clears the selected date first, so in the last case Enter meets an empty box.
        typeSteps({QStringLiteral("Del"), QLatin1Char('=') + QString::fromUtf8(c.typed), QStringLiteral("Enter")});
        EXPECT_EQ(prompts.asked().size(), c.refused ? 1u : 0u);
        if (c.refused)
            EXPECT_TRUE(prompts.last().text.contains(QStringLiteral("Kasa Tarihi"))) << prompts.last().text.toStdString();
        // After a refusal the box holds no valid date, while the grid keeps the 3 rows of kDay.
        EXPECT_EQ(book->Kasa_Tarihi->date(), c.refused ? QDate() : c.shown);
        EXPECT_EQ(book->TKASA->count(), c.rows);
        EXPECT_EQ(text("Kayit_Sayisi"), QStringLiteral("Kayıt Sayısı : %1").arg(c.rows));
    }
}

// Closing the book (F12) with a row being typed: the open editor's text
// belongs to the row; an untouched new row goes without a question.
TEST_F(CashBookCommands, ClosingWhileTyping)
{
    const QString question = QStringLiteral("\r\nAktif kasa kaydı değiştirilmiş. Kayıt yapılsın mı?");
    struct Case {
        const char *what;
        QStringList steps;
        std::optional<prompt::Button> answer;  // to the question; none: not asked
        QStringList added;                     // rows of the day beyond SN 4
    };
    const Case cases[] = {
        {"an untouched new row", {"F5", "F12"}, std::nullopt, {}},
        {"a typed row, saved", {"F5", "=SATIŞ", "Enter", "=25", "F12"}, prompt::Yes, {"101|SATIŞ|25|0|"}},
        {"a typed row, not saved", {"F5", "=SATIŞ", "Enter", "=25", "F12"}, prompt::No, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Kasam WHERE SN > 100")));
        ASSERT_TRUE(exec(QStringLiteral("UPDATE ref_Kasam SET REC_ID = 100")));
        // F12 closed the window in the round before, so it is shown and activated again before the
        // typing.
        book->show();
        book->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(book.get()));
        book->focusField(QStringLiteral("SIRA_NO"));
        {
            ScriptedPrompts prompts;
            if (c.answer)
                prompts.answer(*c.answer);
            typeSteps(c.steps);
            EXPECT_EQ(prompts.texts(), c.answer ? QStringList{question} : QStringList{});
        }
        EXPECT_FALSE(book->isVisible());
        QStringList added = dayRows(kDay);
        // The first three are SN 2, 3 and 4, which no case here deletes; what is left is what the
        // case added.
        added.erase(added.begin(), added.begin() + 3);
        EXPECT_EQ(added, c.added);
    }
}

// The program's exit with a row being typed: the book asks while the
// company is still open, so a row it saves is in the books before they
// close and are backed up; a row let go is not.
TEST_F(CashBookCommands, TheExitAsksAboutTheRowBeingTyped)
{
    const QString question = QStringLiteral("\r\nAktif kasa kaydı değiştirilmiş. Kayıt yapılsın mı?");
    struct Case {
        prompt::Button answer;
        QStringList added;  // rows of the day beyond SN 4
    };
    for (const Case &c : {Case{prompt::Yes, {"101|SATIŞ|25|0|"}}, Case{prompt::No, {}}}) {
        SCOPED_TRACE(c.answer == prompt::Yes ? "saved" : "let go");
        // The exit in the round before closed the company, so it is opened again before its rows
        // are touched.
        company.reopen();
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Kasam WHERE SN > 100")));
        ASSERT_TRUE(exec(QStringLiteral("UPDATE ref_Kasam SET REC_ID = 100")));
        // A backup left from an earlier round would make backedUp() true whatever this exit does.
        QDir(BackupDir + CompanyCode).removeRecursively();
        Tmain_form main;
        main.show();
        showActive(*book);
        book->focusField(QStringLiteral("SIRA_NO"));
        typeSteps({"F5", "=SATIŞ", "Enter", "=25"});
        {
            SessionEnd end;
            // Queued before the exit starts, because the question comes up in the middle of it.
            end.answer(c.answer);
            EXPECT_TRUE(SessionEnd::exit(main));
            EXPECT_EQ(end.texts(), QStringList{question});
            EXPECT_TRUE(end.askedWhileTheBooksWereOpen());
        }
        EXPECT_FALSE(book->isVisible());
        EXPECT_TRUE(SessionEnd::backedUp());
        // The exit has closed the company by now; it is opened once more just to read what was
        // stored.
        company.reopen();
        QStringList added = dayRows(kDay);
        added.erase(added.begin(), added.begin() + 3);
        EXPECT_EQ(added, c.added);
    }
}

// Right after the book opens its current cell may be a key its layout hid
// since: what is typed goes to the first cell that takes typing, never
// into SN.
TEST_F(CashBookCommands, TypingRightAfterTheBookOpensReachesNoKey)
{
    // The test has not loaded a day or moved the cursor, so the current cell is the one that
    // opening the book left.
    ASSERT_TRUE(QApplication::focusWidget() == book->wwDBGrid1);
    typeSteps({"=E5", "Ctrl+K"});
    // Reads all the rows, so that a changed key would show anywhere: 1 to 4 are as before, and E5
    // went into SIRA_NO of SN 2, the first row of the day. ifnull is needed because || with NULL
    // gives NULL, and group_concat would leave such a row out.
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(SN || ':' || ifnull(SIRA_NO, ''), ',') FROM "
                                   "(SELECT * FROM Kasam ORDER BY SN)"))
                  .toString()
                  .toStdString(),
              "1:,2:E5,3:,4:");
}
