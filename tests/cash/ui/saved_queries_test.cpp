// Saved report queries: saved whole under a name unique in any letter
// case, listed for every window, loaded and deleted through the loader.
#include "cash/saved_queries.h"
#include "cash/type_picker.h"
#include "cash/ui/sql_yuklebabacigim.h"
#include "core/data_modules.h"
#include "platform/db/dataset.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QPushButton>
#include <QTest>

namespace {

using saved_queries::Outcome;

// Runs the save with scripted answers against an open company. The members are constructed before
// SetUp runs, so the data module exists before the company is opened.
class SavedQueries : public CompanyTest {
protected:
    // The name is queued before the call because the prompt appears inside it. names is taken by
    // value since SORGU_KAYDET wants a variable it can refer to, and this lets the tests pass
    // temporaries.
    Outcome save(QString names, const QString &condition, const QString &name,
                 const QString &group = saved_queries::kDatePage)
    {
        prompts.answerText(name);
        return saved_queries::SORGU_KAYDET(names, condition, group);
    }
    int rows() const { return value(QStringLiteral("SELECT COUNT(*) FROM kullanicitanimlari")).toInt(); }
    TGlobalDataMod module;
    ScriptedPrompts prompts;
};

TEST_F(SavedQueries, LongChoicesAreStoredWhole)
{
    // The last name has an apostrophe, which the condition must carry into the stored text without
    // ending a quoted string early.
    QStringList names;
    for (const char *n : {"KİRA", "MAAŞ", "ELEKTRİK FATURASI", "Ali'nin payı"})
        names << QString::fromUtf8(n);
    const QString condition = type_picker::condition(names);
    const QString shown = names.join(QStringLiteral(" , ")) + QStringLiteral(" ; ");
    // Guards the premise of the test: with a short condition, storing it whole would prove
    // nothing.
    ASSERT_GT(condition.size(), 50);
    EXPECT_EQ(save(QStringLiteral("  ") + shown, condition, QStringLiteral("  Aylık giderler ")), Outcome::Saved);
    EXPECT_EQ(prompts.last().caption, QStringLiteral("Kullanıcı Sorgu Kaydı"));
    EXPECT_EQ(value(QStringLiteral("SELECT ISIM || '|' || GRUP FROM kullanicitanimlari")).toString(),
              QStringLiteral("Aylık giderler|TARIH"));
    EXPECT_EQ(value(QStringLiteral("SELECT SQL FROM kullanicitanimlari")).toString(), condition);
    EXPECT_EQ(value(QStringLiteral("SELECT TURLER FROM kullanicitanimlari")).toString(), shown.trimmed());
    // A name longer than the column is cut before the check.
    EXPECT_EQ(save(shown, condition, QString(40, u'Z')), Outcome::Saved);
    // 40 capitals were saved and 35 small letters are refused as the same name, so both are cut to
    // one length and compared without regard to case. The call is made directly because the
    // warning's answer has to be queued after the name.
    prompts.answerText(QString(35, u'z')).answer(prompt::Ok);
    QString again = shown;
    EXPECT_EQ(saved_queries::SORGU_KAYDET(again, condition, saved_queries::kDatePage), Outcome::Duplicate);
}

TEST_F(SavedQueries, RefusalsWriteNothing)
{
    // Saved under the date page, while the cases below save under the type page. The duplicate
    // among them shows that a name is unique across groups, and that KİRA with a dotted capital
    // matches kira.
    ASSERT_EQ(save(QStringLiteral("KİRA ; "), QStringLiteral("(TUR = 'KİRA')"), QStringLiteral("kira sorgusu")),
              Outcome::Saved);
    prompts.clear();
    struct Case {
        QString names;
        std::optional<QString> name;  // none: the prompt is cancelled
        Outcome expected;
        QString warning;
    };
    const Case cases[] = {
        {QStringLiteral("   "), {}, Outcome::NothingChosen, QStringLiteral("\r\nSORGU BELİRTİLMEMİŞ.")},
        {QStringLiteral("MAAŞ ; "), std::nullopt, Outcome::Cancelled, {}},
        {QStringLiteral("MAAŞ ; "), QStringLiteral("   "), Outcome::EmptyName, QStringLiteral("\r\nTANIM BOŞ OLAMAZ.")},
        {QStringLiteral("MAAŞ ; "), QStringLiteral("KİRA SORGUSU"), Outcome::Duplicate,
         QStringLiteral("\r\nGİRDİĞİNİZ SORGU İSMİ TANIMLI.")},
    };
    for (const Case &c : cases) {
        prompts.clear();
        QString names = c.names;
        // An empty choice is refused before the name is asked for, so no answer is queued for it.
        if (c.expected != Outcome::NothingChosen)
            c.name ? (void)prompts.answerText(*c.name) : (void)prompts.cancel();
        if (!c.warning.isEmpty())
            prompts.answer(prompt::Ok);
        EXPECT_EQ(saved_queries::SORGU_KAYDET(names, QStringLiteral("(TUR = 'MAAŞ')"), saved_queries::kTypePage),
                  c.expected);
        if (!c.warning.isEmpty())
            EXPECT_EQ(prompts.last().text, c.warning);
    }
    // Only the query saved at the start is left, so none of the four refusals added a row.
    EXPECT_EQ(rows(), 1);
}

class QueryLoader : public SavedQueries {
protected:
    void SetUp() override
    {
        // The base opens the company first; the query dataset can be opened only after that.
        SavedQueries::SetUp();
        module.ds(QStringLiteral("TKULTAN"))->open();
    }
    Tsql_yuklebabacigim loader;
};

TEST_F(QueryLoader, LoadsTheCurrentQueryOfAnyWindow)
{
    ASSERT_EQ(save(QStringLiteral("KİRA ; "), QStringLiteral("(TUR = 'KİRA')"), QStringLiteral("B kira")),
              Outcome::Saved);
    // Saved second and under another group, yet expected as the first row: the list goes by name
    // rather than by order of saving, and the group does not narrow it.
    ASSERT_EQ(save(QStringLiteral("MAAŞ ; "), QStringLiteral("(TUR = 'MAAŞ')"), QStringLiteral("A maaş"),
                   saved_queries::kProfitAndLoss),
              Outcome::Saved);
    loader.show();
    EXPECT_EQ(loader.TKULTAN->currentRow(), 0);
    loader.RzButton9->click();
    EXPECT_EQ(loader.result(), QDialog::Accepted);
    EXPECT_EQ(loader.TURLERVAL, QStringLiteral("MAAŞ ;"));
    EXPECT_EQ(loader.SQLVAL, QStringLiteral("(TUR = 'MAAŞ')"));

    // Showing the loader again clears the texts of the load before, so a caller cannot pick up an
    // old query after leaving with F12.
    loader.show();  // leaving without loading gives two empty texts
    EXPECT_TRUE(loader.TURLERVAL.isEmpty() && loader.SQLVAL.isEmpty());
    QTest::keyClick(&loader, Qt::Key_F12);
    EXPECT_TRUE(loader.TURLERVAL.isEmpty() && loader.SQLVAL.isEmpty());
}

TEST_F(QueryLoader, DeletesOnlyWhenConfirmed)
{
    loader.show();
    loader.RzButton2->click();  // empty table: no question
    loader.RzButton9->click();
    EXPECT_TRUE(prompts.asked().empty());
    // Loading with no current query does not close the window, which is why it is rejected by hand
    // before the next part.
    EXPECT_TRUE(loader.isVisible());
    loader.reject();

    ASSERT_EQ(save(QStringLiteral("KİRA ; "), QStringLiteral("(TUR = 'KİRA')"), QStringLiteral("kira")),
              Outcome::Saved);
    loader.show();
    // Forgets the name prompt of the save above, so the queue starts with the answer to the delete
    // question.
    prompts.clear();
    prompts.answer(prompt::No);
    loader.RzButton2->click();
    EXPECT_EQ(prompts.last().text, QStringLiteral("\r\nAKTİF SORGU TANIMI SİLİNECEK."));
    EXPECT_EQ(rows(), 1);
    prompts.answer(prompt::Yes);
    loader.RzButton2->click();
    EXPECT_EQ(rows(), 0);
}

} // namespace
