// The cash report designer: its settings files, the layout it builds and
// the window over them.
#include "cash/report_designer.h"
#include "cash/ui/raporhazirla.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "core/rights.h"
#include "platform/inifile.h"
#include "platform/report/report.h"
#include "cash_rows.h"
#include "support/scripted_prompts.h"
#include "when_shown.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace report_designer;

namespace {

const QString kSection = QStringLiteral("AYARLAR");

// A setting of every kind changed from the defaults.
Settings changed()
{
    // Whatever is not assigned below keeps its default, and a round trip cannot notice the loss of
    // such a value. A new setting therefore needs a line here. columnLines is left alone on
    // purpose of the comparison: reading it as on ticks header sides over the saved ones, and the
    // frames would not come back equal.
    Settings s = defaults();
    s.ticked = {true, true, false, true, false, false, true, false, false, false};
    s.widths[0] = QStringLiteral("55");
    s.widths[9] = QStringLiteral("300");
    s.title = QStringLiteral("AYLIK KASA");
    s.titleAlignment = 2;
    s.captionTop = QStringLiteral("42");
    s.gap = QStringLiteral("5");
    s.titleTop = QStringLiteral("7");
    s.headerHeight = QStringLiteral("66");
    s.headerFrame = {false, true, false, true};
    s.detailHeight = QStringLiteral("22");
    s.detailTop = QStringLiteral("4");
    s.detailFrame = {false, true, true, false};
    s.summaryTop = QStringLiteral("6");
    s.summaryFrame = {false, false, true, true};
    s.landscape = true;
    s.margins = {QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15")};
    s.remainders = {true, false, true};
    s.carryOvers = {false, true, false};
    // Ticking a remainder sets this height to 60 by itself, and two remainders are ticked above.
    // With 61 the round trip shows that the stored height wins over the one the handler sets.
    s.summaryHeight = QStringLiteral("61");
    s.showRates = true;
    return s;
}

} // namespace

TEST(ReportDesignerFile, RestoresEverySettingAndWritesTheKeysInOrder)
{
    ProgramFolder folder;
    const QString file = folder.file(QStringLiteral("a.ray"));
    const Settings saved = changed();
    ASSERT_TRUE(writeRay(file, saved));
    // Reading starts from the defaults, which differ from the saved settings, so the equality
    // below can only come from the file.
    Settings read = defaults();
    readRay(file, read);
    EXPECT_TRUE(read == saved);

    // The file holds 58 keys: six for the closing boxes, then A1 to A52. The comparison is of
    // ordered lists, so a key that is moved, added or missing fails.
    QStringList expected = {QStringLiteral("CB_1"), QStringLiteral("CB_2"), QStringLiteral("CB_3"),
                            QStringLiteral("CB_1x"), QStringLiteral("CB_2x"), QStringLiteral("CB_3x")};
    for (int i = 1; i <= 52; ++i)
        expected << QStringLiteral("A%1").arg(i);
    const IniFile ini(file);
    EXPECT_EQ(ini.keys(kSection), expected);
    // A round trip would still pass if writer and reader swapped the same two keys. These fixed
    // positions catch that: A12 holds the title alignment 2 and A37 the summary height 61.
    EXPECT_EQ(ini.readString(kSection, QStringLiteral("A12")), QStringLiteral("2"));
    EXPECT_EQ(ini.readString(kSection, QStringLiteral("A22")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(kSection, QStringLiteral("A37")), QStringLiteral("61"));
}

TEST(ReportDesignerFile, ReadingReplaysTheChangeHandlers)
{
    ProgramFolder folder;
    const QString file = folder.file(QStringLiteral("b.ray"));
    Settings s = defaults();
    ASSERT_TRUE(writeRay(file, s));
    // This object stays open while readRay reads the same path, so the test relies on each
    // writeString being visible to another reader at once.
    IniFile ini(file);
    // dcz turning on ticks the header frames whatever A17..A20 said; the
    // detail sides it ticks are read again afterwards.
    ini.writeString(kSection, QStringLiteral("A21"), QStringLiteral("1"));
    // A37 stands as long as A39..A41 repeat CB_1..CB_3.
    ini.writeString(kSection, QStringLiteral("A37"), QStringLiteral("45"));
    readRay(file, s);
    EXPECT_TRUE(s.columnLines);
    EXPECT_EQ(s.headerFrame, (Sides{true, false, true, true}));
    // The file still holds the default detail sides, and they are read after A21, which undoes
    // what dcz ticked there. The header sides are read before A21 and stay ticked.
    EXPECT_EQ(s.detailFrame, (Sides{true, false, false, false}));
    EXPECT_EQ(s.summaryHeight, QStringLiteral("45"));

    // A41 ticking the USD remainder after A37 sets the height again.
    ini.writeString(kSection, QStringLiteral("A41"), QStringLiteral("1"));
    // A fresh start, so that the 45 from the reading before cannot be mistaken for a result of
    // this one. A37 still says 45 in the file; the handler of A41 runs later and replaces it with
    // 60.
    s = defaults();
    readRay(file, s);
    EXPECT_EQ(s.remainders, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(s.summaryHeight, QStringLiteral("60"));

    // A missing file reads as a file without keys.
    s = defaults();
    // Absent keys overwrite the settings with zeros and empty texts instead of leaving them alone:
    // the width at index 2 goes from its default 179 to 0. A caller that wants the defaults must
    // check that the file exists first.
    readRay(folder.file(QStringLiteral("yok.ray")), s);
    EXPECT_EQ(s.widths[2], QStringLiteral("0"));
    EXPECT_EQ(s.gap, QStringLiteral("0"));
    EXPECT_TRUE(s.title.isEmpty());
    EXPECT_EQ(s.titleAlignment, 0);
    EXPECT_FALSE(s.ticked[2]);
}

TEST(ReportDesignerBuild, ChecksTheGapTheColumnsAndEveryNumberBox)
{
    // The control member has three meanings: a null pointer expects no problem, an empty name
    // expects a problem that belongs to no single box, and any other name is the box at fault.
    // Widths count only for ticked columns, so the same empty text passes at index 0 and fails at
    // index 3.
    const struct {
        const char *name;
        std::function<void(Settings &)> change;
        const char *control;  // nullptr: no problem
    } cases[] = {
        {"defaults", [](Settings &) {}, nullptr},
        {"gap 2", [](Settings &s) { s.gap = QStringLiteral("2"); }, nullptr},
        {"gap 1", [](Settings &s) { s.gap = QStringLiteral("1"); }, "Edit13"},
        {"gap empty", [](Settings &s) { s.gap.clear(); }, "Edit13"},
        {"no column", [](Settings &s) { s.ticked.fill(false); }, ""},
        {"ticked width empty", [](Settings &s) { s.widths[3].clear(); }, "RU4"},
        {"unticked width empty", [](Settings &s) { s.widths[0].clear(); }, nullptr},
        {"detail height empty", [](Settings &s) { s.detailHeight.clear(); }, "Edit5"},
        {"left margin empty", [](Settings &s) { s.margins[3].clear(); }, "Edit4"},
    };
    for (const auto &c : cases) {
        // Each case changes fresh defaults, so one broken value cannot hide or cause the result of
        // another.
        Settings s = defaults();
        c.change(s);
        const auto problem = check(s);
        if (!c.control) {
            EXPECT_FALSE(problem) << c.name;
            continue;
        }
        ASSERT_TRUE(problem) << c.name;
        EXPECT_EQ(problem->control, QString::fromUtf8(c.control)) << c.name;
    }
    Settings s = defaults();
    s.gap = QStringLiteral("1");
    // The result is dereferenced without a test first, which holds because the loop above has
    // already covered a gap of 1 and an empty set of columns.
    EXPECT_EQ(check(s)->message, QStringLiteral("\r\nSütunlar arası boşluk en az 2 olmalı."));
    s = defaults();
    s.ticked.fill(false);
    EXPECT_EQ(check(s)->message, QStringLiteral("\r\nEn az bir alan seçmeniz gerekir."));
}

TEST(ReportDesignerBuild, PlacesTheTickedColumnsSideBySide)
{
    // This is a plain TEST without the fixture that loads the currency formats, so the short name
    // behind the GELİR TL caption is set by hand.
    TLShortName = QStringLiteral("TL");
    // One even and one odd gap, because the separator lines sit at half the gap and only an odd
    // one shows the rounding.
    for (const char *gap : {"8", "5"}) {
        Settings s = defaults();
        s.gap = QString::fromLatin1(gap);
        s.columnLines = true;
        report::Report r;
        buildLayout(r, s, {});
        // With a gap of 8 the columns start at 3, 190, 300 and 410; with 5 they start at 3, 187,
        // 294 and 401. Captions and fields must share these positions.
        const int g = s.gap.toInt();
        // TUR 179, GELIR_TL 102, GIDER_TL 102, ACIKLAMA 245 from x = 3.
        const double lefts[] = {3, 3 + 179 + g, 3 + 179 + 102 + 2 * g, 3 + 179 + 204 + 3 * g};
        const QString fields[] = {QStringLiteral("TUR"), QStringLiteral("GELIR_TL"), QStringLiteral("GIDER_TL"),
                                  QStringLiteral("ACIKLAMA")};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(r.element(QStringLiteral("caption_") + fields[i])->left, lefts[i]) << gap;
            EXPECT_EQ(r.element(fields[i])->left, lefts[i]) << gap;
        }
        // Totals stand under their own amount column. A text column such as TUR gets none.
        EXPECT_EQ(r.element(QStringLiteral("total_GELIR_TL"))->left, lefts[1]);
        EXPECT_FALSE(r.element(QStringLiteral("total_TUR")));
        // Lines after a column: half the gap rounded up, 2 after the type; none after the description.
        const int half = g == 8 ? 4 : 3;
        // The line after TUR is at 184 for both gaps. The one after GELIR_TL moves with the gap:
        // 190 + 102 + 4 = 296 for 8, and 187 + 102 + 3 = 292 for 5.
        EXPECT_EQ(r.element(QStringLiteral("line_TUR"))->left, 3 + 179 + 2);
        EXPECT_EQ(r.element(QStringLiteral("line_GELIR_TL"))->left, lefts[1] + 102 + half);
        EXPECT_EQ(r.element(QStringLiteral("headerLine_GELIR_TL"))->top, 38);
        EXPECT_FALSE(r.element(QStringLiteral("line_ACIKLAMA")));
        EXPECT_EQ(r.elementAs<report::Label>(QStringLiteral("caption_GELIR_TL"))->caption, QStringLiteral("GELİR TL"));
    }
}

// Sets up a cash book whose figures the tests work out by hand. On 14 May the TL income is 500 and
// the expense 200, which leaves 300; the day before carries over another 300. The DÖVİZ row has an
// amount in EUR only, so it shows whether rows are filtered by the columns on the report. Changing
// a row changes the expected sums and the row count in the tests below.
class ReportDesigner : public CompanyTest {
protected:
    void SetUp() override
    {
        // The base class goes first: the currency formats are read from the company's folder and
        // the rows go into its database.
        CompanyTest::SetUp();
        Rights_kasa.Repx = true;  // the reports are what these tests drive
        ASSERT_TRUE(LoadCurrencyFormats(company.dir()));
        insertCashRows(company, {{"2024-05-13", "ESKİ", 300, 0},
                                 {"2024-05-14", "SATIŞ", 500, 0},
                                 {"2024-05-14", "KİRA", 0, 200},
                                 {"2024-05-14", "DÖVİZ", 0, 0, 40}});
    }
    // The two conditions must not overlap: the first takes the day itself, the second everything
    // up to and including the day before. A row matched by both would count in the day's remainder
    // and in the carry-over.
    Selection day() const
    {
        Selection sel;
        sel.SABIT_SQL = QStringLiteral("WHERE TARIH ='2024-05-14'");
        sel._DEVIR_SQL = QStringLiteral("WHERE TARIH <= '2024-05-13'");
        return sel;
    }
    static QStringList texts(const report::Document &doc)
    {
        QStringList out;
        for (const report::Page &p : doc.pages)
            out << p.textList();
        return out;
    }
};

TEST_F(ReportDesigner, ListsTheRowsWithAnAmountInAShownColumn)
{
    // Not const, because build writes back to the settings it is given, as the check on the
    // remainders further down shows.
    Settings s = defaults();
    s.remainders = {true, true, false};  // EUR has no column shown
    s.carryOvers = {true, false, false};
    const auto doc = build(s, day());
    ASSERT_TRUE(doc);
    const QStringList t = texts(*doc);
    EXPECT_TRUE(t.contains(QStringLiteral("SATIŞ")));
    EXPECT_TRUE(t.contains(QStringLiteral("KİRA")));
    EXPECT_FALSE(t.contains(QStringLiteral("DÖVİZ")));  // only a EUR amount
    EXPECT_FALSE(t.contains(QStringLiteral("ESKİ")));   // another day
    EXPECT_TRUE(t.contains(QStringLiteral("FARKLAR")));
    EXPECT_TRUE(t.contains(QStringLiteral("DEVİRLER")));
    EXPECT_TRUE(t.contains(TLShortName + QStringLiteral(" KALAN")));
    EXPECT_FALSE(t.contains(EURShortName + QStringLiteral(" KALAN")));
    // The remainder is that of the selected day alone, 500 - 200 = 300. If the carry-over were
    // added it would read 600. Only the start of the text is compared, so whatever follows the
    // figure is left open.
    const auto remainder = doc->itemsOf(QStringLiteral("remainder_GELIR_TL"));
    ASSERT_EQ(remainder.size(), 1u);
    EXPECT_TRUE(remainder.front().second->text.startsWith(QStringLiteral("300,00")))
        << remainder.front().second->text.toStdString();
    // Also 300, but from the single row of 13 May, which the day's own condition leaves out.
    const auto carried = doc->itemsOf(QStringLiteral("carryOver_GELIR_TL"));
    ASSERT_EQ(carried.size(), 1u);
    EXPECT_TRUE(carried.front().second->text.startsWith(QStringLiteral("300,00")));
    // The build drops the closing boxes of a currency it does not show.
    EXPECT_EQ(s.remainders, (std::array<bool, 3>{true, false, false}));

    // The column list names amounts that are not shown too; only the appended AND part follows the
    // ticked columns. Here that is the TL pair, and the DÖVİZ row, zero in both, drops out.
    QFile file(statementFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).trimmed(),
              QStringLiteral("SELECT SIRA_NO,TARIH,TUR,GELIR_TL,GELUR_DM,GELIR_USD,GIDER_TL,GIDER_DM,GIDER_USD,"
                             "ACIKLAMA FROM KASAM\nWHERE TARIH ='2024-05-14'\n AND ((GELIR_TL <> 0 ) OR "
                             "(GIDER_TL <> 0 ))"));
}

TEST_F(ReportDesigner, ARemainderWithoutItsExpenseColumnPrintsNoFigure)
{
    Settings s = defaults();
    // The ticks follow the order of the columns in the statement, so index 6 is GIDER_TL. Without
    // it the amount filter tests GELIR_TL alone, and the KİRA row, which has no income, is no
    // longer listed.
    s.ticked[6] = false;  // GIDER TL
    s.remainders[0] = true;
    const auto doc = build(s, day());
    ASSERT_TRUE(doc);
    const QStringList t = texts(*doc);
    EXPECT_TRUE(t.contains(QStringLiteral("FARKLAR")));
    EXPECT_TRUE(t.contains(TLShortName + QStringLiteral(" KALAN")));
    EXPECT_FALSE(t.contains(QStringLiteral("KİRA")));
    // The box and its caption stay, but the figure is blank: with the expenses off the report, 500
    // would not be a remainder.
    const auto remainder = doc->itemsOf(QStringLiteral("remainder_GELIR_TL"));
    ASSERT_EQ(remainder.size(), 1u);
    EXPECT_TRUE(remainder.front().second->text.isEmpty());

    // Only text columns: every row, no totals, no closing boxes left.
    s = defaults();
    // Indexes 0, 2 and 9 are text columns. With no amount column there is nothing to filter on, so
    // even the row with only a EUR amount is listed.
    s.ticked = {true, false, true, false, false, false, false, false, false, true};
    s.remainders = {true, true, true};
    const auto all = build(s, day());
    ASSERT_TRUE(all);
    EXPECT_TRUE(texts(*all).contains(QStringLiteral("DÖVİZ")));
    EXPECT_EQ(s.remainders, (std::array<bool, 3>{false, false, false}));
    // Dropping the remainders also takes the summary back to 32, the height without closing boxes.
    EXPECT_EQ(s.summaryHeight, QStringLiteral("32"));
}

TEST_F(ReportDesigner, NoRowAndARefusedStatementAreReported)
{
    ScriptedPrompts prompts;
    // One answer for each of the two builds that fail below.
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    Settings s = defaults();
    Selection sel = day();
    sel.SABIT_SQL = QStringLiteral("WHERE TARIH ='2020-01-01'");
    EXPECT_FALSE(build(s, sel));
    EXPECT_EQ(prompts.last().text,
              QStringLiteral("\r\nSeçilen alanlar esas alınarak sorgulama yapıldı.\r\n\r\nHiçbir kayıt Bulunamadı."));
    // The text after the semicolon would empty the table if it ran. The four rows of the fixture
    // must still be there afterwards.
    sel.SABIT_SQL = QStringLiteral("WHERE 1=1; DELETE FROM Kasam");
    EXPECT_FALSE(build(s, sel));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Kasam")).toInt(), 4);
}

// The window.

class ReportDesignerWindow : public ReportDesigner {
protected:
    // Waiting for the window to become active matters, since the tests read the focus widget and
    // send keys, and both depend on an active window. The caller owns the window, and letting the
    // pointer go destroys it.
    std::unique_ptr<Traporhazirla> open()
    {
        auto w = std::make_unique<Traporhazirla>();
        w->SABIT_SQL = day().SABIT_SQL;
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
};

TEST_F(ReportDesignerWindow, AFileRoundTripThroughTheMenu)
{
    ScriptedPrompts prompts;
    const QString file = AppDir + QStringLiteral("Rapor_Ayarlari/gunluk");
    // The name is saved without an extension and loaded with one, so the second half works only if
    // saving adds .ray itself.
    prompts.answerText(file).answerText(file + QStringLiteral(".ray"));
    {
        auto w = open();
        w->setSettings(changed());
        w->saveAction->trigger();
        EXPECT_EQ(prompts.last().caption, QStringLiteral("Ayar Kaydet"));
        EXPECT_EQ(prompts.last().value, AppDir + QStringLiteral("Rapor_Ayarlari/"));
        // With automatic loading off, closing does not store the active settings. The next window
        // then opens with the defaults, and the equality after loading must come from the named
        // file.
        w->autoLoadAction->setChecked(false);
        w->close();
    }
    auto w = open();
    EXPECT_TRUE(w->settings() == defaults());
    w->loadAction->trigger();
    EXPECT_TRUE(w->settings() == changed());
    EXPECT_EQ(w->Edit8->text(), QStringLiteral("AYLIK KASA"));
    EXPECT_FALSE(w->CBx[0]->isEnabled());
    w->close();
}

TEST_F(ReportDesignerWindow, TheActiveSettingsComeBackWhenAskedFor)
{
    // The first window below is only a test of the missing file while no default.ray exists.
    ASSERT_FALSE(QFile::exists(defaultRayFile()));
    {
        // No default.ray yet: the design defaults, not zeros.
        auto w = open();
        EXPECT_TRUE(w->autoLoadAction->isChecked());
        // readRay on a missing file would give 0 here, so the window has to notice the absence and
        // keep the design width.
        EXPECT_EQ(w->RU[2]->text(), QStringLiteral("179"));
        w->Edit8->setText(QStringLiteral("GÜNLÜK"));
        w->dcz->setChecked(true);
        EXPECT_TRUE(w->CheckBox10->isChecked());
        EXPECT_TRUE(w->CheckBox4->isChecked());
        // The box runs the same rule as reading a file does: ticking a remainder sets the summary
        // height to 60.
        w->CB[1]->setChecked(true);
        EXPECT_EQ(w->Edit12->text(), QStringLiteral("60"));
        w->close();
    }
    ASSERT_TRUE(QFile::exists(defaultRayFile()));
    {
        auto w = open();
        EXPECT_EQ(w->Edit8->text(), QStringLiteral("GÜNLÜK"));
        EXPECT_TRUE(w->dcz->isChecked());
        EXPECT_EQ(w->Edit12->text(), QStringLiteral("60"));
        // The switch counts at closing time: BAŞKA is typed after it goes off and must not reach
        // default.ray, which keeps GÜNLÜK from the window before.
        w->autoLoadAction->trigger();  // off
        w->Edit8->setText(QStringLiteral("BAŞKA"));
        w->close();
    }
    // The fallback is true, so a key that was never written fails the check as well as a wrong
    // one.
    EXPECT_FALSE(IniFile(AppDir + QStringLiteral("Ayarlar.ini")).readBool(kSection, QStringLiteral("RAY"), true));
    EXPECT_EQ(IniFile(defaultRayFile()).readString(kSection, QStringLiteral("A11")), QStringLiteral("GÜNLÜK"));
    // default.ray still exists with GÜNLÜK in it, but the stored switch is off, so the design
    // title appears.
    auto w = open();
    EXPECT_EQ(w->Edit8->text(), QStringLiteral("KASA RAPORU"));
    w->close();
}

TEST_F(ReportDesignerWindow, AnEmptyBoxGetsAMessageAndTheFocus)
{
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    auto w = open();
    w->Edit5->clear();
    w->Button1Click();
    EXPECT_EQ(prompts.last().text, QStringLiteral("\r\nBu kutuya bir sayı yazmanız gerekir."));
    EXPECT_EQ(QApplication::focusWidget(), w->Edit5);
    // The first box is filled again before the gap is spoiled. Otherwise the second press could
    // stop at Edit5 once more and the focus would prove nothing.
    w->Edit5->setText(QStringLiteral("20"));
    w->Edit13->setText(QStringLiteral("1"));
    w->Button1Click();
    EXPECT_EQ(QApplication::focusWidget(), w->Edit13);
    EXPECT_FALSE(w->lastReport);
    // Keeps the spoiled boxes from being written to default.ray on closing.
    w->autoLoadAction->setChecked(false);
    w->close();
}

TEST_F(ReportDesignerWindow, BuildsAndPreviewsWithF5)
{
    auto w = open();
    bool previewed = false;
    // Must be set before the key is sent: the flag is checked straight after keyClick returns, so
    // the preview has to open and be closed by this callback during the key press.
    whenShown([&](QWidget *preview) {
        previewed = true;
        preview->close();
    });
    QTest::keyClick(w.get(), Qt::Key_F5);
    EXPECT_TRUE(previewed);
    ASSERT_TRUE(w->lastReport);
    EXPECT_TRUE(w->lastReport->pages.front().findText(QStringLiteral("SATIŞ")));
    w->autoLoadAction->setChecked(false);
    w->close();
}
