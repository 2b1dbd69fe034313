// The movement delete's confirmation and the one-column filter as their
// callers use them: the box that must be ticked, a movement that is not
// there, giving up; the filter's conditions typed as a user types them,
// its refusals and its value lists.
#include "accounts/ui/frm_cari_hareket_sil_msg.h"
#include "accounts/ui/frm_veri_filtrele.h"
#include "books/books.h"
#include "core/currency_format.h"
#include "core/ui/amount_box.h"
#include "core/ui/date_box.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/transaction.h"
#include "support/company_fixture.h"
#include "support/key_steps.h"
#include "support/scripted_prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Checks the movement delete dialog and the column filter through the keys a user presses, the
// windows' result fields and the row counts. posted() books a cash row and a movement that points
// to it, so a confirmed delete must remove both and a refused one must leave both. Filter sets up
// and shows the filter window for one column, choose() picks a condition as a user would, and
// pressKeys() types the rest. In both windows drm tells whether the user went through with it; for
// the filter, s_sql then holds the finished condition.
struct MovementTools : CompanyTest {
    MovementTools() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    void SetUp() override
    {
        CompanyTest::SetUp();
        Clock::set(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    }
    // A cash-posted movement.
    qint64 posted()
    {
        // Both inserts share one transaction, which has to be committed below or neither row would
        // remain for the test.
        db::Transaction t;
        books::CashRow r;
        r.date = Clock::today();
        r.type = QStringLiteral("TAHSİLAT");
        r.income[0] = Money::fromWhole(5);
        // The cash row goes in first, because the movement stores its number in cashId.
        const qint64 sn = books::insertCashRow(r);
        books::Movement m;
        m.accountId = 3;
        m.date = Clock::today();
        m.amount = Money::fromWhole(5);
        m.cashId = sn;
        const qint64 id = books::insertMovement(m, books::Audit::Logged);
        EXPECT_TRUE(t.commit());
        return id;
    }
    // The name is put into the SQL text as it is, so pass only table names written out in the
    // tests.
    int rows(const char *table) const
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
};

// The filter shown for a column, the focus where it puts it.
struct Filter {
    Tveri_filtrele w;
    // The kind, column and table are set before show(), so the window can choose its controls from
    // them. The events run afterwards so that the focus is settled when the first key is sent.
    Filter(int kind, const QString &column, const QString &table = QStringLiteral("cari_hareketleri"))
    {
        w.prmtr = qint16(kind);
        w.f_name = column;
        w.f_title = column;
        w.currencyTable = table;
        w.show();
        w.activateWindow();
        QApplication::processEvents();
    }
    void choose(int op)
    {
        w.ComboBox1->setCurrentIndex(w.ComboBox1->findData(op));
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is raised here by hand.
        emit w.ComboBox1->activated(w.ComboBox1->currentIndex());
    }
};

// typeSteps with the filter's own keys F1 and F11, sent to the focus too.
void pressKeys(const QStringList &steps)
{
    for (const QString &step : steps) {
        if (step == QLatin1String("F1") || step == QLatin1String("F11")) {
            // The focused control is looked up again at each step, since an earlier Tab or choice
            // may have moved the focus.
            QTest::keyClick(QApplication::focusWidget(), step == QLatin1String("F1") ? Qt::Key_F1 : Qt::Key_F11);
            QApplication::processEvents();
        } else {
            typeSteps({step});
        }
    }
}

} // namespace

// Walks the dialog by keyboard from its first focus to the delete. The confirm button stays
// disabled until the box is ticked.
TEST_F(MovementTools, DeleteNeedsTheTickedBoxAndDeletesOnTamam)
{
    const qint64 id = posted();
    Tcari_hareket_sil_msg w;
    w._ID = qint32(id);
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    // The focus starts on the button that gives up, so a hasty Enter deletes nothing.
    EXPECT_EQ(QApplication::focusWidget(), w.BitBtn2);
    EXPECT_TRUE(w.CheckBox1->isEnabled());
    EXPECT_FALSE(w.BitBtn1->isEnabled());

    // Back to the box, tick it with the space bar, on to "T&amam", Enter.
    typeSteps({"Backtab"});
    ASSERT_EQ(QApplication::focusWidget(), w.CheckBox1);
    typeSteps({"= "});
    EXPECT_TRUE(w.BitBtn1->isEnabled());
    typeSteps({"Tab"});
    ASSERT_EQ(QApplication::focusWidget(), w.BitBtn1);
    typeSteps({"Enter"});
    EXPECT_TRUE(w.drm);
    EXPECT_FALSE(w.isVisible());
    // Counts cannot be negative, so a sum of 0 means that the movement and its cash row are both
    // gone.
    EXPECT_EQ(rows("cari_hareketleri") + rows("Kasam"), 0);
}

TEST_F(MovementTools, DeleteGivenUpOrWithoutAMovementLeavesEverything)
{
    // One movement serves all the cases, since none of them may delete it. A case that did would
    // make the later counts fail too.
    const qint64 id = posted();
    struct Case {
        const char *name;
        qint64 id;
        QStringList keys;
        bool boxEnabled;
    };
    // The "unticked box" case ticks and clears the box again, so the confirm button is disabled
    // once more when Tab and Enter follow. For 4711 there is no movement, and the box cannot be
    // ticked at all.
    const Case cases[] = {
        {"Vazgeç", id, {"Enter"}, true},
        {"F12", id, {"F12"}, true},
        {"Esc", id, {"Esc"}, true},
        {"unticked box", id, {"Backtab", "= ", "= ", "Tab", "Enter"}, true},
        {"no such movement", 4711, {"Enter"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Tcari_hareket_sil_msg w;
        w._ID = qint32(c.id);
        w.show();
        w.activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(w.CheckBox1->isEnabled(), c.boxEnabled);
        typeSteps(c.keys);
        // The keys may have closed the window already. Closing it again changes nothing, and drm
        // has to be false either way.
        w.close();
        EXPECT_FALSE(w.drm);
        EXPECT_EQ(rows("cari_hareketleri"), 1);
        EXPECT_EQ(rows("Kasam"), 1);
    }
}

// Callers know the dialog only by its registry key and contract: they set _ID, show it and read
// drm. The test takes the same way.
TEST_F(MovementTools, DeleteIsReachedThroughItsContract)
{
    WindowRegistry::instance().add<Tcari_hareket_sil_msg>(keys::Tcari_hareket_sil_msg);
    const qint64 id = posted();
    WindowRegistry::instance().createAutoCreated();
    auto *c = WindowRegistry::instance().autoCreated(keys::Tcari_hareket_sil_msg);
    ASSERT_NE(c, nullptr);
    c->_ID = qint32(id);
    // The cast holds because the line at the top registered exactly this type under the key. It is
    // needed only to reach the controls, which the contract does not offer.
    auto *w = static_cast<Tcari_hareket_sil_msg *>(c);
    w->show();
    // Ticking has to come first, since click() on a disabled button does nothing.
    w->CheckBox1->setChecked(true);
    w->BitBtn1->click();
    EXPECT_TRUE(c->drm);
    EXPECT_EQ(rows("cari_hareketleri"), 0);
    // The fixture has no clean-up of its own for registry windows, so the test removes the one it
    // created.
    WindowRegistry::instance().destroyAll();
}

// Each case types its values into a fresh window and compares the finished SQL condition,
// character by character.
TEST_F(MovementTools, FilterTypedValuesGiveTheirConditions)
{
    // A currency column is filtered by number, not by symbol: the typed symbol is matched with
    // these globals, so "€" becomes PTID 2 and "USD" becomes 3.
    TLSymbol = QStringLiteral("TL");
    EURSymbol = QStringLiteral("€");
    USDSymbol = QStringLiteral("USD");
    struct Case {
        int kind;
        const char *column;
        const char *table;
        int op;  // -1: as shown
        QStringList keys;
        const char *condition;
    };
    // Quotes are doubled (O'NE gives O''NE), a decimal comma turns into a point (1234,5 gives
    // 1234.5), and a typed day 05032016 becomes 2016-03-05. Condition 9 is the range with both
    // ends included, so 15 to 15 is accepted. An empty text compared for equality is a valid
    // condition too.
    const Case cases[] = {
        {0, "EVRAK_NO", "cari_hareketleri", 4, {"=O'NE", "F1"}, "(EVRAK_NO Like '%O''NE%')"},
        {0, "EVRAK_NO", "cari_hareketleri", -1, {"=A-", "F1"}, "(EVRAK_NO Like 'A-%')"},
        {0, "EVRAK_NO", "cari_hareketleri", 0, {"F1"}, "(EVRAK_NO = '')"},
        {1, "TUTAR", "cari_hareketleri", -1, {"=1234,5", "F1"}, "(TUTAR = 1234.5)"},
        {1, "TUTAR", "cari_hareketleri", 9, {"=10", "Tab", "=20", "F1"}, "(TUTAR >= 10) and (TUTAR <= 20)"},
        {1, "TUTAR", "cari_hareketleri", 9, {"=15", "Tab", "=15", "Enter"}, "(TUTAR >= 15) and (TUTAR <= 15)"},
        {2, "KTARIHI", "cari_hareketleri", 7, {"=05032016", "F1"}, "(KTARIHI >= '2016-03-05')"},
        {0, "PTVAL", "cari_hareketleri_arsiv", 1, {"=€", "F1"}, "( cari_hareketleri_arsiv.PTID = 2)"},
        // Typed in small letters for the shown "USD".
        {0, "PTVAL", "cari_hareketleri_arsiv", 1, {"=usd", "F1"}, "( cari_hareketleri_arsiv.PTID = 3)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.condition);
        Filter f(c.kind, QString::fromUtf8(c.column), QString::fromUtf8(c.table));
        // A case with -1 leaves the window's own first choice, which turns out as "begins with"
        // for text and "equals" for amounts.
        if (c.op >= 0)
            f.choose(c.op);
        // Typed text should replace what the box shows. When the focus is not in a line edit,
        // nothing is selected.
        if (auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            line->selectAll();
        pressKeys(c.keys);
        EXPECT_TRUE(f.w.drm);
        EXPECT_EQ(f.w.s_sql, QString::fromUtf8(c.condition));
        EXPECT_FALSE(f.w.isVisible());
    }
}

// A range from 20 to 10 and a currency filter without a currency both raise one warning and give
// no result.
TEST_F(MovementTools, FilterRefusesAReversedRangeAndAMissingCurrency)
{
    struct Case {
        int kind;
        const char *column;
        int op;
        QStringList keys;
        const char *warning;
    };
    const Case cases[] = {
        {1, "TUTAR", 9, {"=20", "Tab", "=10", "F1"}, "\r\nBitiş değeri başlangıç değerinden küçük olamaz."},
        {0, "PTVAL", -1, {"F1"}, "\r\nPara türü seçiniz !"},
    };
    TLSymbol = QStringLiteral("TL");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.warning);
        Filter f(c.kind, QString::fromUtf8(c.column));
        if (c.op >= 0)
            f.choose(c.op);
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        pressKeys(c.keys);
        // ASSERT, because last() below needs a prompt that was really asked.
        ASSERT_EQ(prompts.asked().size(), 1u);
        EXPECT_EQ(prompts.last().caption, "Dikkat");
        EXPECT_EQ(prompts.last().text, QString::fromUtf8(c.warning));
        EXPECT_FALSE(f.w.drm);
        // The window stays open after the warning, so the user can correct the value and try
        // again.
        EXPECT_TRUE(f.w.isVisible());
    }
}

// Opens a text filter and a date filter, and checks which controls they show, the list of values
// and that F12 leaves without a result.
TEST_F(MovementTools, FilterShowsTheControlsOfItsKindAndClosesWithoutAResult)
{
    Filter text(0, "CEK_DURUMU");
    EXPECT_EQ(text.w.windowTitle(), "Veri Filtrele [ CEK_DURUMU ]");
    EXPECT_EQ(QApplication::focusWidget(), text.w.wwDBComboBox1);
    EXPECT_EQ(text.w.ComboBox1->currentText(), "İle Başlar");
    // The cheque states of the company, then the three fixed ones.
    EXPECT_EQ(text.w.wwDBComboBox1->count(), rows("mct") + 3);
    EXPECT_EQ(text.w.wwDBComboBox1->itemText(text.w.wwDBComboBox1->count() - 1), "İADE ALINDI");
    pressKeys({"F11"});
    EXPECT_FALSE(text.w.addToQuery);
    pressKeys({"F12"});
    EXPECT_FALSE(text.w.drm);
    EXPECT_FALSE(text.w.isVisible());

    Filter dates(2, "KTARIHI");
    EXPECT_TRUE(dates.w.DateTimePicker1->isVisible());
    EXPECT_FALSE(dates.w.DateTimePicker2->isVisible());
    EXPECT_TRUE(dates.w.DateTimePicker1->rule().shortcutMenu);
    EXPECT_TRUE(dates.w.DateTimePicker2->rule().shortcutMenu);
    // Condition 9 needs two ends, so the second date box appears, and the focus goes to the first
    // one to begin with. Going back to condition 0 hides the second box again.
    dates.choose(9);
    EXPECT_TRUE(dates.w.DateTimePicker2->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dates.w.DateTimePicker1);
    dates.choose(0);
    EXPECT_FALSE(dates.w.DateTimePicker2->isVisible());
}
