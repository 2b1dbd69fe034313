// The type picker: its condition quotes every name and breaks long
// choices into lines; the window adds, refuses doubles, takes whole kinds,
// filters by the beginning of a name and hands back nothing on cancel.
#include "cash/type_picker.h"
#include "cash/ui/frmkasaturler.h"
#include "core/data_modules.h"
#include "platform/db/dataset.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Terms keep the order of the list, so MAAŞ stays ahead of KİRA. No names give an empty string,
// not an empty pair of brackets, and a quote inside a name is doubled so that it cannot end the
// SQL literal early.
TEST(TypeCondition, QuotesEveryNameInListOrder)
{
    struct Case {
        QStringList names;
        QString expected;
    };
    const Case cases[] = {
        {{}, {}},
        {{QStringLiteral("KİRA")}, QStringLiteral("(TUR = 'KİRA')")},
        {{QStringLiteral("MAAŞ"), QStringLiteral("KİRA")}, QStringLiteral("(TUR = 'MAAŞ') OR (TUR = 'KİRA')")},
        {{QStringLiteral("Ali'nin payı")}, QStringLiteral("(TUR = 'Ali''nin payı')")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(type_picker::condition(c.names), c.expected) << c.names.join(u',').toStdString();
}

TEST(TypeCondition, BreaksTheLineAfterEightHundredCharacters)
{
    // Each term is 10 + 90 = 100 characters: the break follows the 8th.
    QStringList names;
    // The letters run from A to Q, so the 17 names differ and a lost or swapped term shows. 17
    // terms split as 8 + 8 + 1, which leaves a last line of a single term.
    for (int i = 0; i < 17; ++i)
        names << QString(89, QLatin1Char('A' + i)) + QLatin1Char('x');
    const QStringList lines = type_picker::condition(names).split(QStringLiteral("\r\n"));
    // Fatal, because the checks below read lines by index.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0).count(QStringLiteral("(TUR = ")), 8);
    EXPECT_EQ(lines.at(1).count(QStringLiteral("(TUR = ")), 8);
    // The break comes before the " OR ", so a new line opens with the operator and the joined text
    // is still one SQL expression.
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral(" OR (TUR = '")));
    EXPECT_EQ(lines.at(2), QStringLiteral(" OR (TUR = '") + names.last() + QStringLiteral("')"));
}

// Runs the real window over a small, known set of types. The window is constructed before SetUp
// fills the tables, so the tests depend on show() to load the rows. Members are destroyed in
// reverse order: the window goes before the prompts and the module.
class TypePicker : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // The counts in the tests are exact, so only the five types below may be present.
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Turler")));
        const char *types[][2] = {{"KİRA", "GİDER"}, {"MAAŞ", "GİDER"}, {"SATIŞ", "GELİR"},
                                  {"Ali'nin payı", ""}, {"kasa devri", ""}};
        for (const auto &t : types)
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Turler (TUR_ADI, CINSI) VALUES (?, ?)"),
                             {QString::fromUtf8(t[0]), QString::fromUtf8(t[1])}));
        // Only SATIŞ and KİRA occur in the book, one as income and one as expense; this is what
        // tells sources 1, 2 and 3 apart.
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, GIDER_TL, CRHID) VALUES "
                                        "(1, '2024-03-10', 'SATIŞ', 100, 0, 0), (2, '2024-03-10', 'KİRA', 0, 50, 0)")));
    }
    // The names must be in place before show(), which is when the window takes them over into its
    // chosen list.
    void open(const QStringList &before = {})
    {
        window.liste = before;
        window.show();
    }
    void select(const QString &name)
    {
        for (int row = 0; row < window.SQL_TSEC->count(); ++row)
            if (window.SQL_TSEC->value(row, QStringLiteral("TUR_ADI")).toString() == name) {
                window.SQL_TSEC->setCurrentRow(row);
                return;
            }
        // FAIL leaves only this helper; the calling test goes on with the old selection.
        FAIL() << name.toStdString();
    }
    void type(const QString &text)
    {
        // setText emits textChanged but not textEdited, so a search wired to the latter would not
        // run here.
        window.Edit1->setText(text);
    }
    TGlobalDataMod module;
    ScriptedPrompts prompts;
    Tfrmkasaturler window;
};

TEST_F(TypePicker, AddsOnceWarnsOnADoubleAndConfirmsTheCondition)
{
    open({QStringLiteral("MAAŞ")});
    EXPECT_EQ(window.chosen->count(), 1);  // the caller's names stay
    select(QStringLiteral("Ali'nin payı"));
    window.RzButton1->click();
    // Queued before the click, because the warning is asked and answered inside it.
    prompts.answer(prompt::Ok);
    select(QStringLiteral("MAAŞ"));
    window.RzButton1->click();
    // One prompt in all: adding the new name before this asked nothing.
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().text, QStringLiteral("\r\nEKLEMEYE ÇALIŞTIĞINIZ ALAN SEÇİLMİŞ."));
    window.BitBtn1->click();
    EXPECT_TRUE(window.TurSecimDrm);
    EXPECT_EQ(window.liste, (QStringList{QStringLiteral("MAAŞ"), QStringLiteral("Ali'nin payı")}));
    EXPECT_EQ(window.condition, QStringLiteral("(TUR = 'MAAŞ') OR (TUR = 'Ali''nin payı')"));
    // The condition runs as it stands.
    const QString onTypes = QString(window.condition).replace(QStringLiteral("TUR ="), QStringLiteral("TUR_ADI ="));
    // Turler calls the column TUR_ADI, hence the replacement. A count of 2 shows that the doubled
    // quote reads back as the single one in the stored name.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Turler WHERE ") + onTypes).toInt(), 2);
}

TEST_F(TypePicker, KindButtonsAndSourcesReplaceTheList)
{
    struct Case {
        int source;
        // A pointer to member, so that a case can name its button and the loop applies it to the
        // fixture's window.
        QPushButton *Tfrmkasaturler::*button;
        QStringList expected;
    };
    // Source 0 offers all types, 1 those in the book, 2 those with income, 3 those with expense.
    // The full list comes out sorted without regard to case, not in the order of insertion.
    const Case cases[] = {
        {0, &Tfrmkasaturler::MBtn1, {QStringLiteral("SATIŞ")}},
        {0, &Tfrmkasaturler::MBtn2, {QStringLiteral("KİRA"), QStringLiteral("MAAŞ")}},
        {0, &Tfrmkasaturler::MBtn3, {QStringLiteral("Ali'nin payı"), QStringLiteral("kasa devri")}},
        {0, &Tfrmkasaturler::RzButton2,
         {QStringLiteral("Ali'nin payı"), QStringLiteral("kasa devri"), QStringLiteral("KİRA"), QStringLiteral("MAAŞ"),
          QStringLiteral("SATIŞ")}},
        // The book's types are all "G/G": no kind matches them.
        {1, &Tfrmkasaturler::MBtn1, {}},
        {1, &Tfrmkasaturler::MBtn3, {}},
        {1, &Tfrmkasaturler::RzButton2, {QStringLiteral("KİRA"), QStringLiteral("SATIŞ")}},
        {2, &Tfrmkasaturler::RzButton2, {QStringLiteral("SATIŞ")}},
        {3, &Tfrmkasaturler::RzButton2, {QStringLiteral("KİRA")}},
    };
    for (const Case &c : cases) {
        // Stored before the window opens, since showing it reads the source back.
        ASSERT_TRUE(type_picker::storeSource(c.source));
        // No case expects "x", so its absence afterwards proves that the button replaced the list,
        // even where nothing matches.
        open({QStringLiteral("x")});
        EXPECT_EQ(window.liste_turu_sec->currentIndex(), c.source);
        (window.*c.button)->click();
        EXPECT_EQ(window.liste, c.expected) << c.source << ' ' << (window.*c.button)->text().toStdString();
        // show() does nothing on a visible window; closing it lets the next case load its own
        // source.
        window.reject();
    }
}

TEST_F(TypePicker, SearchFiltersByTheBeginningAndEmptiedShowsAll)
{
    open();
    type(QStringLiteral("k"));  // Turkish case: "k" finds "KİRA" and "kasa devri"
    EXPECT_EQ(window.SQL_TSEC->count(), 2);
    type(QStringLiteral("kİ"));
    EXPECT_EQ(window.SQL_TSEC->count(), 1);
    // Return adds the row found, with no click on the add button.
    QTest::keyClick(window.Edit1, Qt::Key_Return);
    EXPECT_EQ(window.liste, QStringList{QStringLiteral("KİRA")});
    // The percent sign is an ordinary character here. As a LIKE wildcard it would have matched all
    // five types.
    type(QStringLiteral("%"));
    EXPECT_EQ(window.SQL_TSEC->count(), 0);
    // Escape clears the search and leaves the window open, with the first row current again.
    QTest::keyClick(window.Edit1, Qt::Key_Escape);
    EXPECT_TRUE(window.Edit1->text().isEmpty());
    EXPECT_EQ(window.SQL_TSEC->count(), 5);
    EXPECT_EQ(window.SQL_TSEC->currentRow(), 0);
}

TEST_F(TypePicker, RemovingCancellingAndConfirmingEmpty)
{
    open({QStringLiteral("KİRA"), QStringLiteral("MAAŞ")});
    window.RzButton3->click();  // nothing selected: nothing removed
    EXPECT_EQ(window.liste.size(), 2);
    window.chosen->setCurrentRow(0);
    window.RzButton3->click();
    EXPECT_EQ(window.liste, QStringList{QStringLiteral("MAAŞ")});
    // F12 cancels, which leaves the flag false.
    QTest::keyClick(&window, Qt::Key_F12);
    EXPECT_FALSE(window.TurSecimDrm);

    open({QStringLiteral("KİRA")});
    window.RzButton4->click();
    window.BitBtn1->click();
    // The flag is what separates a confirmed empty choice from a cancelled one.
    EXPECT_TRUE(window.TurSecimDrm);
    EXPECT_TRUE(window.liste.isEmpty());
    EXPECT_TRUE(window.condition.isEmpty());
}

TEST_F(TypePicker, TheSourceIsKeptAcrossShows)
{
    open();
    window.liste_turu_sec->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // test sends it itself.
    emit window.liste_turu_sec->activated(2);
    EXPECT_EQ(window.SQL_TSEC->count(), 1);
    window.reject();
    EXPECT_EQ(type_picker::storedSource(), 2);
    // Closing the window also closes its dataset; the stored source outlives both.
    EXPECT_FALSE(window.SQL_TSEC->isOpen());
}

} // namespace
