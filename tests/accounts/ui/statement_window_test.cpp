// The statement window of one account on a real company: a movement typed
// through its entry window shows in the list and the totals; the empty
// account; filters kept by "Yenile" and dropped by the reset; the reverse
// entry's proposal and question; closing refused for a cash-posted credit;
// the delete key without the right; the archive's actions from the list;
// the archive window's sorting and its delete right.
#include "accounts/accounts.h"
#include "accounts/movement_archive.h"
#include "accounts/ui/accounts_windows.h"
#include "accounts/ui/frm_carihareketekle.h"
#include "accounts/ui/frm_cari_hareketleri.h"
#include "accounts/ui/frm_cari_hareketleri_arsiv.h"
#include "accounts/ui/frm_veri_filtrele.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/currency_format.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/numbermask.h"
#include "platform/db/background_read.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"
#include "accounts/ui/window_typing.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Later than every movement SetUp inserts, so one entered today comes last in the list.
const QDate kDay(2026, 3, 10);

using window_typing::focus;
using window_typing::key;
using window_typing::type;

// The class of the last modal window handled.
QString g_modal;
// Call this before the action that opens the window: a modal window holds its caller until it
// closes, so act must also bring it to an end. The class name left in g_modal lets a test check
// afterwards which window came up.
void onModal(std::function<void(QWidget *)> act)
{
    window_typing::onModal(std::move(act), &g_modal);
}

// Account 5 has six movements, account 6 none. SetUp opens no window, so a test can add rows or
// take away a right first and then call open().
struct StatementWindow : CompanyTest {
    StatementWindow() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    std::unique_ptr<TGlobalDataMod> module;
    Tcari_hareketleri *w = nullptr;

    void SetUp() override
    {
        CompanyTest::SetUp();
        Clock::set(QDateTime(kDay, QTime(9, 0)));
        settings().setValue(QStringLiteral("cari_hareket_mesaj"), true);
        TLDispMask = QStringLiteral("#,##0.00");
        registerAccounts();
        registerAccountsWindows();
        module = std::make_unique<TGlobalDataMod>();
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, MGRP_ID) VALUES (5, 'C005', 'ALFA LTD', 0), "
                         "(6, 'C006', 'BOŞ LTD', 0)"));
        // 1 debit 100 with counter-entries 2 (30) and 3 (20); 4 a credit
        // of 100 with its cash row 5 and a counter-entry 5 of 100 in
        // group 9; 6 a due-dated credit in group 9, in EUR.
        ASSERT_TRUE(exec(
            "INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, ACIKLAMA, TUTAR, PTID, "
            "KASA_ID, CAHAID, HAREKET_GRUP, EVRAK_NO, CEK_DURUMU, CIRO_EDEN, BANKA, SUBE, HESAP_NO, HESAP_SAHIBI, "
            "MIKTAR, BIRIM, BIRIM_FIYAT, OZEL_KOD_1, OZEL_KOD_2, NOTLAR, FATURA_ID, TAKS_OD_ID, VDL_ID, BANKA_ID) "
            "VALUES (1, 5, '2026-03-01', 14, 1, 'Satış', 100, 1, 0, 0, 1, '', '', '', '', '', '', '', 0, '', 0, '', "
            "'', '', -1, -1, -1, -1), "
            "(2, 5, '2026-03-02', 14, 2, 'Ters 1', 30, 1, 0, 1, 2, '', '', '', '', '', '', '', 0, '', 0, '', '', "
            "'', -1, -1, -1, -1), "
            "(3, 5, '2026-03-03', 14, 2, 'Ters 2', 20, 1, 0, 1, 3, '', '', '', '', '', '', '', 0, '', 0, '', '', "
            "'', -1, -1, -1, -1), "
            "(4, 5, '2026-03-04', 14, 2, 'Tahsilat', 100, 1, 5, 0, 9, '', '', '', '', '', '', '', 0, '', 0, '', "
            "'', '', -1, -1, -1, -1), "
            "(5, 5, '2026-03-05', 14, 1, 'Ters 4', 100, 1, 0, 4, 9, '', '', '', '', '', '', '', 0, '', 0, '', '', "
            "'', -1, -1, -1, -1), "
            "(6, 5, '2026-03-06', 17, 4, 'Senet', 80, 2, 0, 0, 9, '', '', '', '', '', '', '', 0, '', 0, '', '', "
            "'', -1, -1, -1, -1)"));
        // The rows above were inserted with their own numbers, so the counters are brought up to
        // the highest ones used. The next movement then gets ID 7, which the F6 test looks up.
        ASSERT_TRUE(exec("UPDATE ref_cari_hareketleri SET REC_ID = 6"));
        ASSERT_TRUE(exec("UPDATE ref_grup SET REC_ID = 9"));
    }
    void TearDown() override
    {
        WindowRegistry::instance().destroyAll();
        module.reset();
    }

    // Can be called again within a test to change the account; w is fetched anew each time. The
    // account is handed over before the window is shown.
    void open(qint32 account)
    {
        auto *c = WindowRegistry::instance().onDemand(keys::Tcari_hareketleri);
        ASSERT_TRUE(c);
        c->GooCRecord__(account, 0);
        w = static_cast<Tcari_hareketleri *>(WindowRegistry::widgetOf(c));
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    QList<int> ids() const
    {
        QList<int> out;
        for (int r = 0; r < w->list->count(); ++r)
            out << w->list->value(r, QStringLiteral("ID")).toInt();
        return out;
    }
    // The figures are read beside the list, so this handles events until the balance no longer
    // shows the counting text, for at most 5 seconds. A timeout is reported, but the texts are
    // still returned for the caller's comparison. Their order is debit, credit, balance, remark.
    QStringList totals() const
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return w->Bakiye->text() != db::countingText(); }, 5000));
        return {w->Borc->text(), w->Alacak->text(), w->Bakiye->text(), w->Bilgi->text()};
    }
    // Rows count from 0, so select(3) is movement 4 in the unfiltered list. The window is
    // activated again because a modal one may have taken the focus, and the next key has to reach
    // the grid.
    void select(int row)
    {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->grid->setFocus();
        w->list->setCurrentRow(row);
    }
};

} // namespace

TEST_F(StatementWindow, AMovementTypedThroughF6ShowsInTheListAndTheTotals)
{
    open(5);
    EXPECT_EQ(w->windowTitle(), "Cari Hareketleri");
    EXPECT_EQ(w->UNVANI->text(), "ALFA LTD");
    // Debits 100 + 100, credits 30 + 20 + 100. The 80 of movement 6 is in EUR and stays out of the
    // TL figures.
    EXPECT_EQ(totals(), (QStringList{"200,00", "150,00", "50,00", "Cari Hesap Borçlu"}));
    EXPECT_EQ(focus(), w->grid);
    onModal([](QWidget *m) {
        auto *e = qobject_cast<Tcarihareketekle *>(m);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->cKD, NEW__);
        // Picked by its data and not its position, so the order of the choices may change.
        e->islemSekli->setCurrentIndex(e->islemSekli->findData(14));
        e->ACIKLAMA->setFocus();
        type(QStringLiteral("Avans"));
        e->TUTAR->setFocus();
        type(QStringLiteral("75,5"));
        // F2 saves the entry and lets the F6 call below return; the row is looked up right after
        // it.
        key(Qt::Key_F2);
    });
    key(Qt::Key_F6);
    EXPECT_EQ(g_modal, "Tcarihareketekle");
    // Only the kind, the description and the amount were entered: side 1 and number 7 were filled
    // in on saving, and the decimal comma became 75.5.
    EXPECT_EQ(value("SELECT ACIKLAMA || '|' || TUTAR || '|' || HAREKET_TURU FROM cari_hareketleri WHERE ID = 7")
                  .toString(),
              "Avans|75.5|1");
    EXPECT_EQ(ids(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    // Unlike the totals, the running balance takes in the EUR credit too: 100 - 30 - 20 - 100 +
    // 100 - 80 + 75,50 = 45,50, against 125,50 in the totals.
    EXPECT_EQ(w->list->displayText(6, QStringLiteral("BAKIYE1")), "45,50");
    EXPECT_EQ(totals(), (QStringList{"275,50", "150,00", "125,50", "Cari Hesap Borçlu"}));
}

// Multiplying by 7919 modulo 100003 scatters the IDs without repeating one, and i % 11 puts some
// 270 movements on each day. Date order alone therefore cannot settle the rows, and ID order
// differs from the order of insertion.
TEST_F(StatementWindow, OneCtrlEndShowsTheLastMovementWithItsBalance)
{
    // More movements than the list reads at open, many on each day.
    ASSERT_TRUE(exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                     "INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID) "
                     "SELECT 100 + (i * 7919) % 100003, 6, date('2026-01-01', '+' || (i % 11) || ' days'), 14, "
                     "1 + i % 2, i % 97 + 0.25, 1 FROM n"));
    open(6);
    ASSERT_EQ(focus(), w->grid);
    // Pressed before the count beside the list is in, the key waits for it:
    // the list opened again with no event handled between, as a key pressed
    // at once after the opening would find it.
    ASSERT_TRUE(w->list->open());
    // The point of the test rests on this: had the count already come in, the key would have
    // nothing to wait for.
    ASSERT_FALSE(w->list->isCounted());
    key(Qt::Key_End, Qt::ControlModifier);
    // Row 2999 is the last of 3000. The key is pressed once; the wait only handles events until
    // the jump has happened.
    ASSERT_TRUE(QTest::qWaitFor([this] { return w->grid->currentIndex().row() == 2999; }, 5000));
    const int last = w->grid->currentIndex().row();
    // The list runs by date and then ID, so its last row is the first one of the reversed order.
    EXPECT_EQ(w->list->value(last, QStringLiteral("ID")),
              value("SELECT ID FROM cari_hareketleri WHERE MRID = 6 ORDER BY KTARIHI DESC, ID DESC LIMIT 1"));
    // Money is held in ten-thousandths, so 0,25 counts as 2500 and the sum stays in whole numbers.
    // ROUND comes before CAST because CAST cuts: a product a hair below the whole number would
    // lose one unit.
    EXPECT_EQ(w->list->displayText(last, QStringLiteral("BAKIYE1")),
              formatCurr(QStringLiteral("#,###0.00"),
                         value("SELECT SUM(CASE HAREKET_TURU WHEN 1 THEN 1 ELSE -1 END * CAST(ROUND(TUTAR * 10000) AS "
                               "INTEGER)) FROM cari_hareketleri WHERE MRID = 6")
                             .toLongLong()));
}

// The scroll bar dragged to the middle of a long statement: the rows there
// are read beside the window and show with the balance reading on gives.
TEST_F(StatementWindow, TheScrollBarDraggedToTheMiddleShowsThoseMovementsWithTheirBalances)
{
    // The same scattered IDs and shared days as in the test above, with 5000 rows so that the
    // middle lies far from the top.
    ASSERT_TRUE(exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                     "INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID) "
                     "SELECT 100 + (i * 7919) % 100003, 6, date('2026-01-01', '+' || (i % 11) || ' days'), 14, "
                     "1 + i % 2, i % 97 + 0.25, 1 FROM n"));
    open(6);
    // The scroll bar spans the whole list once its count beside it is in.
    QScrollBar *bar = w->grid->verticalScrollBar();
    // The maximum falls short of 5000 by the rows that fit in the view, so the wait asks for more
    // than 4900 and not for an exact figure.
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->maximum() > 4900; }, 5000));
    bar->setValue(bar->maximum() / 2);
    const int top = w->grid->rowAt(0);
    // Half of 4900 is 2450, so this confirms that the view really jumped and the rows compared
    // below are not those near the top.
    ASSERT_GT(top, 2000);
    const int id = w->list->fieldIndex(QStringLiteral("ID"));
    const int balance = w->list->fieldIndex(QStringLiteral("BAKIYE1"));
    // The cell has no valid data until its row has been read beside the window, so wait for the ID
    // before comparing anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->grid->model()->index(top, id).data().isValid(); }, 5000));
    QSqlQuery q(db::connection());
    // The window sum is worked out over all the account's rows before LIMIT and OFFSET cut the
    // result. The first row returned therefore already carries the balance of every movement above
    // it.
    ASSERT_TRUE(q.exec(QString("SELECT ID, SUM(CASE HAREKET_TURU WHEN 1 THEN 1 ELSE -1 END * CAST(ROUND(TUTAR * "
                               "10000) AS INTEGER)) OVER (ORDER BY KTARIHI, ID) AS B FROM cari_hareketleri WHERE "
                               "MRID = 6 ORDER BY KTARIHI, ID LIMIT 20 OFFSET %1")
                           .arg(top)));
    // The query and the row number move on together: its first result is the row at the top of the
    // view.
    for (int r = top; q.next(); ++r) {
        EXPECT_EQ(w->grid->model()->index(r, id).data().toString(), q.value(0).toString()) << r;
        EXPECT_EQ(w->grid->model()->index(r, balance).data().toString(),
                  formatCurr(QStringLiteral("#,###0.00"), q.value(1).toLongLong()))
            << r;
    }
}

// The two added EUR movements give a balance of 12,50 - 2,25 = 10,25, which cannot be mistaken for
// the 50,00 in TL.
TEST_F(StatementWindow, TheTotalsAreReadBesideTheListAndShowOnlyTheLastCurrencysFigures)
{
    ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID, "
                     "CAHAID, HAREKET_GRUP) VALUES (7, 5, '2026-03-07', 14, 1, 12.5, 2, 0, 10), "
                     "(8, 5, '2026-03-08', 14, 2, 2.25, 2, 0, 11)"));
    open(5);
    const QList<QAction *> currencies = w->currencyMenu->actions();
    currencies[0]->trigger();  // TL, then EUR before the TL figures came
    // 6 + 2 movements: choosing a currency changes the figures beside the list and leaves its rows
    // alone.
    EXPECT_EQ(w->list->count(), 8);  // the list is there at once
    EXPECT_EQ(QStringList({w->Borc->text(), w->Alacak->text(), w->Bakiye->text(), w->Risk->text()}),
              QStringList(4, db::countingText()));
    currencies[1]->trigger();

    // Seen at once, before the answer can come: the figures are being counted.
    QSet<QString> seen{w->Bakiye->text()};
    QElapsedTimer waited;
    waited.start();
    // Runs the full second and does not stop at the first change, so a TL answer that arrives late
    // is caught as well.
    while (waited.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        seen << w->Bakiye->text();
    }
    // Sides 1 and 2 only: movement 6 is in EUR too, but its side is 4, so its 80 enters neither
    // sum.
    const auto sum = [this](int side) {
        return value("SELECT SUM(TUTAR) FROM cari_hareketleri WHERE MRID = 5 AND PTID = 2 AND HAREKET_TURU = ?",
                     {side})
            .toDouble();
    };
    const auto shown = [](double v) { return formatCurr(TLDispMask, Money::fromDouble(v).raw()); };
    // Exactly two texts may have been shown, the counting text and 10,25. The 50,00 of the
    // abandoned TL reading would be a third and fail the comparison.
    EXPECT_EQ(seen, (QSet<QString>{db::countingText(), shown(sum(1) - sum(2))}));
    EXPECT_EQ(totals(), (QStringList{shown(sum(1)), shown(sum(2)), shown(sum(1) - sum(2)), "Cari Hesap Borçlu"}));
}

// An open invoice inside the range takes the balance past it: the totals
// show it exactly. Cheques summing past what 64 bits hold are
// told in words once the totals read beside the list is in.
TEST_F(StatementWindow, BalancesPastOneAmountShowExactlyAndPast64BitsAreTold)
{
    ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID, "
                     "CAHAID, HAREKET_GRUP, FATURA_ID) VALUES (7, 5, '2026-03-09', 14, 1, 499999999999.99, 1, 0, 10, 1)"));
    open(5);
    EXPECT_EQ(totals(), (QStringList{"500.000.000.199,99", "150,00", "500.000.000.049,99", "Cari Hesap Borçlu"}));

    // In ten-thousandths each amount is 4999999999999999. 1844 of them, about 9.220e18, still fit
    // in a signed 64-bit number, whose limit is about 9.223e18; the 1845th takes the sum to
    // 9.225e18.
    ASSERT_TRUE(exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1845) "
                     "INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, PTID, HAREKET_CINSI, "
                     "HAREKET_TURU, CRID) SELECT i, 1, '2026-06-01', 499999999999.9999, 1, 20, 1, 6 FROM n"));
    // The answer is queued before the account is opened, since the message comes up by itself once
    // the totals are in.
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    open(6);
    // Past the limit the figures are zero and the remark is empty, which tells this case from an
    // account without movements, where the remark is "Cari Hesap Kapalı".
    EXPECT_EQ(totals(), (QStringList{"0,00", "0,00", "0,00", ""}));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("\r\nTutar çok büyük: Bakiye")});
}

TEST_F(StatementWindow, AnEmptyAccountShowsZeroAndRefusesEveryMovementAction)
{
    open(6);
    EXPECT_EQ(w->list->count(), 0);
    EXPECT_EQ(totals(), (QStringList{"0,00", "0,00", "0,00", "Cari Hesap Kapalı"}));
    ScriptedPrompts prompts;
    // Three plain keys, Ctrl+Del and three direct calls make seven, each with one message to
    // answer. Adding an action below means raising this number.
    const int actions = 7;
    for (int i = 0; i < actions; ++i)
        prompts.answer(prompt::Ok);
    for (const Qt::Key k : {Qt::Key_F2, Qt::Key_F8, Qt::Key_F9})
        key(k);
    key(Qt::Key_Delete, Qt::ControlModifier);
    w->baglantiliHareketler();
    w->aktifHareketiArsivle();
    w->tumHareketleriArsivle();
    EXPECT_EQ(prompts.texts(), QStringList(actions, QStringLiteral("\r\nCari hareket seçimi yapınız!")));
}

TEST_F(StatementWindow, FiltersStayThroughYenileAndGoWithTheReset)
{
    open(5);
    select(3);  // movement 4, group 9
    // The filter goes by HAREKET_GRUP: movements 4, 5 and 6 share group 9.
    w->baglantiliHareketler();
    EXPECT_EQ(ids(), (QList<int>{4, 5, 6}));
    EXPECT_TRUE(w->actFiltreKaldir->isVisible());
    w->Yenile();
    EXPECT_EQ(ids(), (QList<int>{4, 5, 6}));

    // A column's filter, ticked: added to the current condition.
    onModal([](QWidget *m) {
        auto *f = qobject_cast<Tveri_filtrele *>(m);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->f_name, "Cari_hareketleri.KTARIHI");
        f->ComboBox1->setCurrentIndex(f->ComboBox1->findData(5));  // greater
        f->DateTimePicker1->setDate(QDate(2026, 3, 4));
        f->CheckBox1->setChecked(true);
        f->BitBtn1->click();
    });
    w->alanFiltrele(QStringLiteral("KTARIHI"));
    // Group 9 still holds, and movement 4 falls out because it is dated the 4th itself and the
    // comparison is strictly greater.
    EXPECT_EQ(ids(), (QList<int>{5, 6}));
    // Unticked: on the whole account.
    onModal([](QWidget *m) {
        auto *f = qobject_cast<Tveri_filtrele *>(m);
        ASSERT_TRUE(f);
        f->ComboBox1->setCurrentIndex(f->ComboBox1->findData(5));
        f->DateTimePicker1->setDate(QDate(2026, 3, 1));
        f->CheckBox1->setChecked(false);
        f->BitBtn1->click();
    });
    w->alanFiltrele(QStringLiteral("KTARIHI"));
    // Movements 2 and 3 are back although they are outside group 9: the unticked filter replaced
    // the earlier condition. Movement 1 is dated the 1st itself and stays out.
    EXPECT_EQ(ids(), (QList<int>{2, 3, 4, 5, 6}));
    w->alanFiltrele(QStringLiteral("BORC"));  // computed: nothing to filter on
    EXPECT_EQ(ids(), (QList<int>{2, 3, 4, 5, 6}));

    // Only the heading and the figures change here, not the list. The one EUR movement, 6, has
    // side 4, so it adds to neither the debit nor the credit total.
    w->paraBirimiSec(2);
    EXPECT_EQ(w->pnlToplamlar->text(), "Toplamlar [ " + EURSymbol + " ]");
    // Only TL movements count in the balances: none in EUR.
    EXPECT_EQ(totals(), (QStringList{"0,00", "0,00", "0,00", "Cari Hesap Kapalı"}));
    // This one does filter the list, down to the rows of the currency chosen above.
    w->paraBirimiListele();
    EXPECT_EQ(ids(), QList<int>{6});

    w->filtreKaldir();
    EXPECT_EQ(ids(), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(w->actFiltreKaldir->isVisible());
}

TEST_F(StatementWindow, ReverseEntryProposesTheRestOrAsksWhenNothingIsLeft)
{
    open(5);
    select(0);  // 100 with 30 and 20 against it
    onModal([](QWidget *m) {
        auto *e = qobject_cast<Tcarihareketekle *>(m);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->cKD, EDIT_BA);
        // What is left of movement 1 after its counter-entries: 100 - (30 + 20) = 50.
        EXPECT_EQ(e->xTutar, Money::fromWhole(50));
        // Left without saving, so the steps below find the same six movements.
        e->reject();
    });
    key(Qt::Key_F8);
    EXPECT_EQ(g_modal, "Tcarihareketekle");

    select(3);  // 100 with 100 against it: Yes goes to the counter-entry
    {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Yes);
        key(Qt::Key_F8);
        ASSERT_EQ(prompts.asked().size(), 1u);
        EXPECT_TRUE(prompts.last().text.startsWith("\r\nSeçtiğiniz Cari Hareket Kaydı ters kayıt ile kapatılmış !"));
        // Movement 5 is the counter-entry, tied to movement 4 through its CAHAID. The Yes only
        // moves the current row there and adds nothing.
        EXPECT_EQ(w->list->value(QStringLiteral("ID")).toInt(), 5);
    }
    // The Yes above left the current row on movement 5, so movement 4 has to be chosen again.
    select(3);
    {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Cancel);
        key(Qt::Key_F8);
        EXPECT_EQ(w->list->value(QStringLiteral("ID")).toInt(), 4);
    }
    // Movement 6 has side 4, and a reverse entry is offered for sides 1 and 2 only.
    select(5);  // due-dated: no reverse entry
    {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        key(Qt::Key_F8);
        EXPECT_EQ(prompts.texts(), QStringList{"\r\nSeçtiğiniz hareket kaydı ters kayıt için uygun değil !\r\n"
                                               "Hareket türü B veya A olmalı !"});
    }
}

TEST_F(StatementWindow, ClosingIsRefusedForACashPostedCredit)
{
    open(5);
    // Movement 4 carries KASA_ID 5, its cash row, which is what the refusal goes by.
    select(3);
    {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        key(Qt::Key_F9);
        EXPECT_EQ(prompts.texts(), QStringList{"\r\nCari Hareket Kaydı'nın kapatılabilmesi için HAREKET TÜRÜ'nün B/A "
                                               "dışı ve Kasa Kaydı yapılmamış olması gerekir."});
    }
    // Movement 2 has the same kind and side as movement 4, but its KASA_ID is 0.
    select(1);  // no cash row: the closing window opens
    onModal([](QWidget *m) { m->close(); });
    key(Qt::Key_F9);
    EXPECT_EQ(g_modal, "Thareket_kapat");
}

TEST_F(StatementWindow, WithoutTheDeleteRightCtrlDelSaysSoAndDeletesNothing)
{
    // Taken away before the window opens, so the window is built and shown without the right.
    Rights_cari_hareket.Delx = false;
    open(5);
    select(0);
    ScriptedPrompts prompts;  // any other prompt or window fails
    prompts.answer(prompt::Ok);
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nYetkiniz Yetersiz !"});
    w->hareketSil();  // the command, reached anyway, does nothing
    EXPECT_FALSE(w->actSil->isEnabled());
    EXPECT_EQ(value("SELECT COUNT(*) FROM cari_hareketleri").toInt(), 6);
}

TEST_F(StatementWindow, ArchivingTheListedOrSelectedMovementsAndRestoringOne)
{
    open(5);
    select(3);
    w->baglantiliHareketler();  // 4, 5, 6
    {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Yes);
        w->tumHareketleriArsivle();
        EXPECT_EQ(prompts.texts(), QStringList{"\r\nGörünen cari hareketleri arşivlenecek. İşleme devam edilsin mi?"});
    }
    EXPECT_EQ(ids(), QList<int>{});
    // The inner query sorts first so that the joined text comes out in ID order.
    EXPECT_EQ(value("SELECT group_concat(ID) FROM (SELECT ID FROM cari_hareketleri_arsiv ORDER BY ID)").toString(),
              "4,5,6");
    w->filtreKaldir();
    // Movements 1, 2 and 3 remain: 100 against 30 + 20. The archived ones no longer count.
    EXPECT_EQ(totals(), (QStringList{"100,00", "50,00", "50,00", "Cari Hesap Borçlu"}));

    // Row 2 is movement 3. ClearAndSelect drops whatever was selected before.
    w->grid->selectionModel()->select(w->list->index(2, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Plain Select adds movement 1 to the selection. The two rows are not neighbours, so movement
    // 2 between them must be left behind.
    w->grid->selectionModel()->select(w->list->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Yes);
        w->seciliHareketleriArsivle();
    }
    EXPECT_EQ(ids(), QList<int>{2});

    // The archive window restores one and the list follows.
    onModal([](QWidget *m) {
        auto *a = qobject_cast<Tcari_hareketleri_arsiv *>(m);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->windowTitle(), "Arşiv Cari Hareketleri [ C005 - ALFA LTD ]");
        // Movements 4, 5 and 6 from the first archiving, 3 and 1 from the second.
        EXPECT_EQ(a->list->count(), 5);
        a->list->setCurrentRow(0);  // movement 1
        ScriptedPrompts prompts;
        prompts.answer(prompt::Yes);
        a->geriYukle();
        EXPECT_EQ(a->list->count(), 4);
        a->reject();
    });
    w->arsivlenmisHareketler();
    // Nothing here asks for a refresh: the list has read movement 1 back by the time the archive
    // window is closed.
    EXPECT_EQ(ids(), (QList<int>{1, 2}));
}

// The archive's "*" button hides and shows a column, and the next opening
// keeps the choice.
TEST_F(StatementWindow, TheArchiveHidesAndShowsColumnsAndKeepsTheChoice)
{
    // Archived by a direct call, without the statement window and its question. moved is checked
    // first because the archive's rows are what the test works on.
    ASSERT_EQ(movement_archive::archive({1, 2}).moved, 2);
    const auto notesItem = [](Tcari_hareketleri_arsiv &a) {
        auto *button = a.findChild<QToolButton *>(QStringLiteral("columnToggle"));
        EXPECT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QStringLiteral("Alan Gizle / Göster"));
        // Stands in for opening the menu, so whatever the button does at that moment is done
        // before the entries are read.
        emit button->menu()->aboutToShow();
        for (QAction *item : button->menu()->actions())
            if (item->text() == QStringLiteral("Notlar"))
                return item;
        // The cast is needed because both returns of the lambda must have the same type, and a
        // bare nullptr is not a QAction pointer.
        return static_cast<QAction *>(nullptr);
    };
    {
        // The block ends this window before the next one is made, so the second can know the
        // choice only from what was stored.
        Tcari_hareketleri_arsiv a;
        a.cID = 5;
        a.show();
        const int notes = a.list->fieldIndex(QStringLiteral("NOTLAR"));
        QAction *item = notesItem(a);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isChecked());
        EXPECT_FALSE(a.grid->isColumnHidden(notes));
        item->trigger();
        EXPECT_TRUE(a.grid->isColumnHidden(notes));
        a.close();
    }
    Tcari_hareketleri_arsiv again;
    again.cID = 5;
    again.show();
    EXPECT_TRUE(again.grid->isColumnHidden(again.list->fieldIndex(QStringLiteral("NOTLAR"))));
    EXPECT_FALSE(notesItem(again)->isChecked());
    again.close();
}

TEST_F(StatementWindow, TheArchiveSortsByATitleBothWaysAndDeletesOnlyWithTheRight)
{
    // Amounts 100, 30, 20 and 80, all different, so each order by TUTAR is unambiguous.
    ASSERT_EQ(movement_archive::archive({1, 2, 3, 6}).moved, 4);
    Rights_cari_hareket.Delx = false;
    Tcari_hareketleri_arsiv a;
    a.cID = 5;
    a.show();
    const auto archived = [&a] {
        QList<int> out;
        for (int r = 0; r < a.list->count(); ++r)
            out << a.list->value(r, QStringLiteral("ID")).toInt();
        return out;
    };
    EXPECT_EQ(archived(), (QList<int>{1, 2, 3, 6}));
    // The first click on a title sorts upwards: 20, 30, 80, 100.
    a.baslikTiklandi(QStringLiteral("TUTAR"), false);
    EXPECT_EQ(archived(), (QList<int>{3, 2, 6, 1}));
    // A second click on the same title turns the order round.
    a.baslikTiklandi(QStringLiteral("TUTAR"), false);
    EXPECT_EQ(archived(), (QList<int>{1, 6, 2, 3}));
    a.baslikTiklandi(QStringLiteral("CEK_DURUMU"), false);  // another title: ascending again
    // CEK_DURUMU is empty in all four rows, so their sequence would prove nothing; the clause
    // itself is compared.
    EXPECT_EQ(a.list->orderBy(), "Order By cari_hareketleri_arsiv.CEK_DURUMU ASC");
    // Drops the chosen title and goes back to the order the window opened with.
    a.Yenile();
    EXPECT_EQ(archived(), (QList<int>{1, 2, 3, 6}));

    EXPECT_FALSE(a.actSil->isEnabled());
    a.list->setCurrentRow(0);
    ScriptedPrompts prompts;  // nothing asked, nothing deleted
    // No answer is queued, and the command is called directly, past the disabled action; the
    // archive must still hold all four rows.
    a.arsivSil();
    EXPECT_EQ(value("SELECT COUNT(*) FROM cari_hareketleri_arsiv").toInt(), 4);
    a.close();
}
