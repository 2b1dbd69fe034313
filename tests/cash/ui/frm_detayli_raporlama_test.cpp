// The report wizard's window: a type choice from the picker selects the
// rows of pages 1 and 2 (an apostrophe too), a saved choice comes back
// through the loader, the options survive a close, and the window's refusals.
#include "cash/ui/frm_detayli_raporlama.h"
#include "cash/ui/frmkasaturler.h"
#include "cash/ui/sql_gozlemle.h"
#include "cash/ui/sql_yuklebabacigim.h"
#include "core/data_modules.h"
#include "core/money.h"
#include "core/rights.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "support/company_fixture.h"
#include "support/key_steps.h"
#include "support/scripted_prompts.h"
#include "when_shown.h"

#include <QButtonGroup>
#include <QCheckBox>
#include "core/ui/date_box.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Drives the report wizard's date and type pages over four cash rows on the three days around
// kDay. choose() runs the type picker, prepareDate() or prepareType() turns the choice and the
// range into an open query, and listed() reads its rows. Windows that the wizard opens are handled
// by code armed before the call that opens them: whenShown for its dialogs, whenModal for the
// previews that a busy window may precede. Messages likewise take answers queued ahead in prompts.
const QDate kDay(2024, 3, 10);

// Acts on the next modal window once it is up (a busy window may let
// events run before it comes).
void whenModal(std::function<void(QWidget *)> act)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            // Stopped first: act may let events run, and a second tick would then enter it again
            // for the same window. The timer is inside its own signal here, so it is deleted
            // later.
            poll->stop();
            poll->deleteLater();
            act(w);
        }
    });
    poll->start(10);
}

// Members are built top down, so the data module exists before the wizard and outlives it. SetUp
// stores the rows before it shows the wizard; the clock stands at kDay, so dates taken from it do
// not depend on the real day.
class ReportWizard : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Rights_kasa.Repx = true;  // the reports are what these tests drive
        Clock::set(QDateTime(kDay, QTime(9, 0)));
        WindowRegistry &r = WindowRegistry::instance();
        r.add<Tfrmkasaturler>(keys::Tfrmkasaturler);
        r.add<Tsql_yuklebabacigim>(keys::Tsql_yuklebabacigim);
        r.add<Tsql_gozlemle>(keys::Tsql_gozlemle);
        // Registered types start out empty; a test that needs some adds its own, and the others
        // pick from the types found in the rows.
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Turler")));
        const struct {
            int sn;
            const char *date, *type;
            double in, out;
        } rows[] = {{1, "2024-03-09", "SATIŞ", 100, 0},
                    {2, "2024-03-10", "Ali'nin payı", 0, 30},
                    {3, "2024-03-10", "SATIŞ", 50, 0},
                    {4, "2024-03-11", "KİRA", 0, 20}};
        for (const auto &r : rows)
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GIDER_TL, CRHID) VALUES "
                                            "(?, ?, ?, ?, ?, 0)"),
                             {r.sn, QString::fromLatin1(r.date), QString::fromUtf8(r.type), r.in, r.out}));
        module.ds(QStringLiteral("TKULTAN"))->open();
        wizard.show();
    }
    // Picks the named types of the book's list in the picker.
    void choose(Tfrm_detayli_raporlama::Page page, const QStringList &types)
    {
        // Armed before chooseTypes(), which opens the picker and returns once it is closed. A name
        // not in the list leaves the current row as it was, and the click would then act on that
        // row.
        whenShown([types](QWidget *w) {
            auto *picker = qobject_cast<Tfrmkasaturler *>(w);
            ASSERT_TRUE(picker);
            picker->liste_turu_sec->setCurrentIndex(1);
            // setCurrentIndex() does not emit activated(), which Qt sends for a user's choice, so
            // it is sent by hand.
            emit picker->liste_turu_sec->activated(1);
            for (const QString &type : types) {
                for (int row = 0; row < picker->SQL_TSEC->count(); ++row)
                    if (picker->SQL_TSEC->value(row, QStringLiteral("TUR_ADI")).toString() == type)
                        picker->SQL_TSEC->setCurrentRow(row);
                picker->RzButton1->click();
            }
            picker->BitBtn1->click();
        });
        wizard.chooseTypes(page);
    }
    // Keeps the query's order, so comparing lists checks the sorting as well.
    QStringList listed(db::Dataset *query) const
    {
        QStringList out;
        for (int row = 0; row < query->count(); ++row)
            out << query->value(row, QStringLiteral("TUR")).toString();
        return out;
    }
    void setRange(DateBox *from, DateBox *to, const QDate &a, const QDate &b)
    {
        from->setDate(a);
        to->setDate(b);
    }
    TGlobalDataMod module;
    ScriptedPrompts prompts;
    Tfrm_detayli_raporlama wizard;
};

TEST_F(ReportWizard, ChosenTypesSelectTheRowsOfTheDatePage)
{
    choose(Tfrm_detayli_raporlama::DatePage, {QStringLiteral("Ali'nin payı"), QStringLiteral("KİRA")});
    EXPECT_EQ(wizard.Memo1->toPlainText(), QStringLiteral("Ali'nin payı , KİRA ; "));
    setRange(wizard.BASL1, wizard.BITS1, kDay, kDay.addDays(1));
    // false fills SQL_TARIH_SOR and true SQL_TARIH_SOR1, the latter sorted by type: below, KİRA of
    // 11 March comes before SATIŞ of 10 March.
    ASSERT_TRUE(wizard.prepareDate(false));
    EXPECT_EQ(listed(wizard.SQL_TARIH_SOR), (QStringList{QStringLiteral("Ali'nin payı"), QStringLiteral("KİRA")}));
    EXPECT_TRUE(wizard.SABITLENECEK_SQL_SART.startsWith(QStringLiteral("where (TARIH >= '2024-03-10')")));

    // An empty box lists every type of the range, whatever is stored.
    wizard.Memo1->clear();
    ASSERT_TRUE(wizard.prepareDate(true));
    EXPECT_EQ(listed(wizard.SQL_TARIH_SOR1),
              (QStringList{QStringLiteral("Ali'nin payı"), QStringLiteral("KİRA"), QStringLiteral("SATIŞ")}));
    // Equal dates select one day.
    setRange(wizard.BASL1, wizard.BITS1, kDay.addDays(-1), kDay.addDays(-1));
    ASSERT_TRUE(wizard.prepareDate(false));
    EXPECT_EQ(listed(wizard.SQL_TARIH_SOR), QStringList{QStringLiteral("SATIŞ")});

    struct Case {
        QDate from, to;
        QString message;
    };
    // The first pair has its start after its end; the second, 15 to 16 March, lies past the last
    // row of 11 March.
    const Case refusals[] = {{kDay, kDay.addDays(-1), QStringLiteral("BAŞLANGIÇ TARİHİ BİTİŞ TARİHİNDE BÜYÜK OLAMAZ.")},
                             {kDay.addDays(5), kDay.addDays(6), QStringLiteral("SEÇİLİ TARİH ARALIĞINDA HİÇBİR KAYIT BULUNAMADI.")}};
    for (const Case &c : refusals) {
        setRange(wizard.BASL1, wizard.BITS1, c.from, c.to);
        prompts.answer(prompt::Ok);
        EXPECT_FALSE(wizard.prepareDate(false));
        EXPECT_EQ(prompts.last().text, c.message);
        // The query was open after the last success; left open, it would still offer the old rows.
        EXPECT_FALSE(wizard.SQL_TARIH_SOR->isOpen());
    }
}

TEST_F(ReportWizard, TheTypePageNeedsAChoiceAndSortsAsAsked)
{
    wizard.choice[Tfrm_detayli_raporlama::TypePage].condition = QStringLiteral("(TUR = 'SATIŞ')");
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(wizard.prepareType());  // a stored condition without names is no choice
    EXPECT_TRUE(prompts.last().text.startsWith(QStringLiteral("İŞLEM DURDURULDU")));

    choose(Tfrm_detayli_raporlama::TypePage, {QStringLiteral("SATIŞ"), QStringLiteral("Ali'nin payı")});
    EXPECT_EQ(wizard.Edit1->text(), QStringLiteral("SATIŞ , Ali'nin payı ; "));
    setRange(wizard.BASL2, wizard.BITS2, kDay.addDays(-1), kDay);
    // Sorts by type: by date, the SATIŞ of 9 March would come first.
    wizard.RadioButton2->setChecked(true);
    ASSERT_TRUE(wizard.prepareType());
    EXPECT_EQ(listed(wizard.TUR_SORGULAMA),
              (QStringList{QStringLiteral("Ali'nin payı"), QStringLiteral("SATIŞ"), QStringLiteral("SATIŞ")}));
    EXPECT_TRUE(wizard.SABITLENECEK_SQL_SART.startsWith(QStringLiteral("Where (")));

    // Starting anew clears the names, the condition and the sorting together, so that the stored
    // condition cannot differ from the empty box.
    wizard.newTypeReport();
    EXPECT_TRUE(wizard.Edit1->text().isEmpty());
    EXPECT_TRUE(wizard.RadioButton1->isChecked());
    EXPECT_TRUE(wizard.choice[Tfrm_detayli_raporlama::TypePage].condition.isEmpty());
}

// ">>" over the registered types lists every row of the range, on the date
// page and the type page alike: "Ali'nin payı" is registered no longer.
TEST_F(ReportWizard, EveryRegisteredTypeChosenListsEveryRowOfTheRange)
{
    // Ali'nin payı stays unregistered, so a condition listing the two registered names would lose
    // its row; the full choice must not filter by name.
    for (const char *type : {"SATIŞ", "KİRA"})
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Turler (TUR_ADI, CINSI) VALUES (?, '')"), {QString::fromUtf8(type)}));
    for (const Tfrm_detayli_raporlama::Page page : {Tfrm_detayli_raporlama::DatePage, Tfrm_detayli_raporlama::TypePage}) {
        whenShown([](QWidget *w) {
            auto *picker = qobject_cast<Tfrmkasaturler *>(w);
            ASSERT_TRUE(picker);
            picker->liste_turu_sec->setCurrentIndex(0);
            emit picker->liste_turu_sec->activated(0);
            picker->RzButton2->click();
            picker->BitBtn1->click();
        });
        wizard.chooseTypes(page);
    }
    const QStringList every{QStringLiteral("Ali'nin payı"), QStringLiteral("KİRA"), QStringLiteral("SATIŞ"),
                            QStringLiteral("SATIŞ")};
    setRange(wizard.BASL1, wizard.BITS1, kDay.addDays(-1), kDay.addDays(1));
    ASSERT_TRUE(wizard.prepareDate(true));
    EXPECT_EQ(listed(wizard.SQL_TARIH_SOR1), every);
    setRange(wizard.BASL2, wizard.BITS2, kDay.addDays(-1), kDay.addDays(1));
    wizard.RadioButton2->setChecked(true);
    ASSERT_TRUE(wizard.prepareType());
    EXPECT_EQ(listed(wizard.TUR_SORGULAMA), every);
}

TEST_F(ReportWizard, ASavedChoiceComesBackThroughTheLoader)
{
    choose(Tfrm_detayli_raporlama::DatePage, {QStringLiteral("Ali'nin payı")});
    const QString condition = wizard.choice[Tfrm_detayli_raporlama::DatePage].condition;
    // The page in front decides the stored group: TabSheet1 gives TARIH.
    wizard.PageControl1->setCurrentWidget(wizard.TabSheet1);
    prompts.answerText(QStringLiteral("Ortaklar"));
    wizard.saveQuery();
    ASSERT_EQ(value(QStringLiteral("SELECT GRUP FROM kullanicitanimlari")).toString(), QStringLiteral("TARIH"));

    // Loaded into the type page although saved from the date page, so a choice can cross over.
    wizard.PageControl1->setCurrentWidget(wizard.TabSheet2);
    whenShown([](QWidget *w) { qobject_cast<Tsql_yuklebabacigim *>(w)->RzButton9->click(); });
    wizard.loadQuery();
    EXPECT_EQ(wizard.Edit1->text(), QStringLiteral("Ali'nin payı ;"));
    EXPECT_EQ(wizard.choice[Tfrm_detayli_raporlama::TypePage].condition, condition);
    EXPECT_TRUE(wizard.choice[Tfrm_detayli_raporlama::TypePage].names.isEmpty());  // the hidden list stays
    setRange(wizard.BASL2, wizard.BITS2, kDay, kDay);
    // Accepted with an empty names list: the text in Edit1 is what makes it a choice, unlike the
    // bare condition refused in the type page's test.
    ASSERT_TRUE(wizard.prepareType());
    EXPECT_EQ(listed(wizard.TUR_SORGULAMA), QStringList{QStringLiteral("Ali'nin payı")});

    // Leaving the loader empties both.
    whenShown([](QWidget *w) { qobject_cast<Tsql_yuklebabacigim *>(w)->RzButton1->click(); });
    wizard.loadQuery();
    EXPECT_TRUE(wizard.Edit1->text().isEmpty());
    EXPECT_TRUE(wizard.choice[Tfrm_detayli_raporlama::TypePage].condition.isEmpty());
}

TEST_F(ReportWizard, OptionsSurviveTheCloseAndSteerTheDatePage)
{
    wizard.grouping->button(0)->setChecked(true);
    wizard.ksr_trh_rap_dev->setChecked(true);
    EXPECT_TRUE(wizard.chkAlttDevEkle->isVisible());
    EXPECT_FALSE(wizard.OZR2->isEnabled());
    // Hides ksr_trh_rap_dev but keeps its tick, which is found again after the reopening.
    wizard.grouping->button(1)->setChecked(true);
    EXPECT_FALSE(wizard.ksr_trh_rap_dev->isVisible());  // carry-over rows belong to grouping by date
    wizard.gisy->setChecked(true);
    wizard.grup[1]->setChecked(true);
    wizard.Memo1->setPlainText(QStringLiteral("x ; "));
    wizard.close();
    EXPECT_TRUE(wizard.Memo1->toPlainText().isEmpty());
    // -1 means no button is checked: close() clears the grouping along with the typed list, but
    // show() brings the grouping back.
    EXPECT_EQ(wizard.grouping->checkedId(), -1);

    wizard.show();
    EXPECT_EQ(wizard.grouping->checkedId(), 1);
    EXPECT_TRUE(wizard.ksr_trh_rap_dev->isChecked());
    EXPECT_TRUE(wizard.gisy->isChecked());
    // The test ticks grup[1] alone; 0 and 3 are ticked and 2 is not without its doing.
    EXPECT_TRUE(wizard.grup[0]->isChecked() && wizard.grup[1]->isChecked() && wizard.grup[3]->isChecked());
    EXPECT_FALSE(wizard.grup[2]->isChecked());

    // "Rapor Hazırla" without a grouping takes "İşlem Tarihi", here the
    // carry-over report, previewed.
    wizard.newDateReport();
    setRange(wizard.BASL1, wizard.BITS1, kDay, kDay);
    whenModal([](QWidget *w) { w->close(); });
    // The tick on ksr_trh_rap_dev outlasts newDateReport(), so falling back to button 0 leads to
    // the carry-over report, which fills work.kasam.
    wizard.RzButton9->click();
    EXPECT_EQ(wizard.grouping->checkedId(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM work.kasam")).toInt(), 5);
}

// Days whose carry-over passes 64 bits (1,900 days near the top of the
// range): "Devir kayıtlarını oluştur" previews the report without an error
// window, and the waiting panel is gone.
TEST_F(ReportWizard, TheCarryOverReportPast64BitsShowsNoErrorAndLeavesNoPanel)
{
    // One row a day from 2 January 2015, SN 101 to 2000. Kept to four decimals, 1,900 times
    // 499,999,999,999.99 is about 9.5e18 units, above the signed 64-bit limit of about 9.22e18.
    ASSERT_TRUE(exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1900) "
                                    "INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, ACIKLAMA, CRHID) SELECT 100 + i, "
                                    "date('2015-01-01', '+' || i || ' days'), 'KİRA', 499999999999.99, '', 0 FROM n")));
    wizard.grouping->button(0)->setChecked(true);
    wizard.ksr_trh_rap_dev->setChecked(true);
    setRange(wizard.BASL1, wizard.BITS1, QDate(2015, 1, 1), kDay);
    // Without this flag a preview that did not come would go unnoticed.
    bool previewed = false;
    whenModal([&previewed](QWidget *w) {
        previewed = true;
        w->close();
    });
    wizard.RzButton9->click();
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_FALSE(busyWindow()->isVisible());
    // A carry-over past the limit is stored as the marker Money::OutOfRangeRaw, so at least one
    // row must hold it.
    EXPECT_GT(value(QStringLiteral("SELECT COUNT(*) FROM work.kasam WHERE GELIR_TL = ")
                    + QString::number(Money::OutOfRangeRaw))
                  .toInt(),
              0);
}

TEST_F(ReportWizard, TheViewerShowsThePreparedStatement)
{
    wizard.grouping->button(0)->setChecked(true);
    setRange(wizard.BASL1, wizard.BITS1, kDay, kDay);
    // Prepared first, since the viewer shows the statement of the query as it stands.
    ASSERT_TRUE(wizard.prepareDate(false));
    QString shown;
    whenShown([&shown](QWidget *w) {
        auto *viewer = qobject_cast<Tsql_gozlemle *>(w);
        ASSERT_TRUE(viewer);
        shown = viewer->Memo1->toPlainText();
        viewer->reject();
    });
    wizard.showStatement(Tfrm_detayli_raporlama::DatePage);
    // QPlainTextEdit gives back plain line feeds, so the statement's line ends are brought to the
    // same form.
    EXPECT_EQ(shown, wizard.SQL_TARIH_SOR->statement().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_TRUE(shown.contains(wizard.SABITLENECEK_SQL_SART));
}

} // namespace

// Typed straight after each show, as from the cash book's Ctrl+F5: the
// dates land in "Başlangıç" and "Bitiş", also once the window was closed
// with "Çıkış", whose focus would take the first Enter and close it again.
TEST_F(ReportWizard, DatesTypedStraightAfterEachShowLandInTheDatePage)
{
    // The second round starts from a window closed with the focus on RzButton1, which is what the
    // next show() has to undo.
    for (int shown = 1; shown <= 2; ++shown) {
        SCOPED_TRACE(shown);
        wizard.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
        // Dates are taken with dots and without: 02122026 gives 2 December 2026.
        typeSteps({QStringLiteral("=01.12.2026"), QStringLiteral("Enter"), QStringLiteral("=02122026"),
                   QStringLiteral("Enter")});
        // An Enter that reached RzButton1 would have closed the window.
        ASSERT_TRUE(wizard.isVisible());
        EXPECT_EQ(wizard.BASL1->date(), QDate(2026, 12, 1));
        EXPECT_EQ(wizard.BITS1->date(), QDate(2026, 12, 2));
        wizard.RzButton1->setFocus();
        typeSteps({QStringLiteral("Enter")});
        ASSERT_FALSE(wizard.isVisible());
        wizard.show();
    }
}
