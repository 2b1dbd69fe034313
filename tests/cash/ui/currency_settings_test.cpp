// The currency settings dialog over a real company folder: nothing to save,
// a ticked-and-unticked box counting as a change, the round trip into
// currency_format.ini, pt and the currency globals, the defaults and a save
// after them, ignoring changes, and the samples.
#include "cash/currency_settings.h"
#include "cash/ui/frm_para_birimi_ayarlari.h"
#include "core/builtin_files.h"
#include "core/currency_format.h"
#include "core/globals.h"
#include "platform/inifile.h"
#include "support/company_fixture.h"
#include "support/key_steps.h"
#include "support/scripted_prompts.h"
#include "support/window_steps.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Drives Tpara_birimi_ayarlari through its widgets and checks each result where the rest of the
// program would read it: the ini file, the pt rows and the currency globals. The fixture loads the
// formats from the company folder before a dialog is built, and each dialog starts from those
// values. Edits go in as user edits, Kaydet or one of the reset methods carries them out, and the
// messages are read from ScriptedPrompts. Its answers must be queued before the click that raises
// a message.
const QString kSaved = QStringLiteral("Yapılan değişiklikler kaydedildi ve uygulandı.");

// Helpers that read back what a save left behind, past the dialog, so a test does not take the
// dialog's own boxes as proof.
class CurrencySettingsDialog : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // file() builds on CompanyDir(), so the tests would read and write another folder if the
        // two differed.
        ASSERT_EQ(CompanyDir(), company.dir());
        // The currency globals outlive a test; loading them again drops what an earlier one saved,
        // such as TRY as the short name.
        ASSERT_TRUE(LoadCurrencyFormats(CompanyDir()));
    }
    // No separator is added, so CompanyDir() has to end with one.
    QString file() const { return CompanyDir() + QStringLiteral("currency_format.ini"); }
    QString ini(const char *section, const char *key) const
    {
        // Opened anew on each call, so a value is read after the save under test and not kept from
        // before it.
        return IniFile(file()).readString(QLatin1String(section), QLatin1String(key));
    }
    QString symbols() const
    {
        // The inner SELECT fixes the order, TL then EUR then USD, before the rows are joined;
        // group_concat alone promises none.
        return value(QStringLiteral("SELECT group_concat(PTVAL, '|') FROM (SELECT PTVAL FROM pt ORDER BY PTID)"))
            .toString();
    }
    // Typing over the whole text, as a user's edit (marked as changed).
    static void type(QLineEdit *e, const QString &text)
    {
        // insert() replaces the selection and leaves the box marked as modified, whereas setText()
        // would clear that mark.
        e->selectAll();
        e->insert(text);
    }
};

TEST_F(CurrencySettingsDialog, SaveNeedsAChangeAndATickedBackBoxCountsAsOne)
{
    Tpara_birimi_ayarlari d;
    d.show();
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    d.Kaydet->click();
    EXPECT_EQ(prompts.last().text, QStringLiteral("Bilgilerde hiçbir değişiklik yapılmamış."));
    EXPECT_EQ(prompts.last().caption, QStringLiteral("UYARI"));

    d.BIRIMLERx->click();
    EXPECT_EQ(d.symbolState->text(), QStringLiteral("Göster"));
    d.BIRIMLERx->click();
    EXPECT_EQ(d.symbolState->text(), QStringLiteral("Gizle"));
    // The save writes the same symbols as before, so the rows are spoiled first: reading TL|€|$
    // afterwards proves that they were really rewritten.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE pt SET PTVAL = 'x'")));
    d.Kaydet->click();
    EXPECT_EQ(prompts.last().text, kSaved);
    EXPECT_EQ(symbols(), QStringLiteral("TL|€|$"));
    // 1 means hidden, matching the Gizle label after the second click; the next test unticks the
    // box and finds 0.
    EXPECT_EQ(ini("AYARLAR", "BIRIMLER"), QStringLiteral("1"));
}

TEST_F(CurrencySettingsDialog, SavedValuesReachTheFileThePtRowsAndTheGlobalsAtOnce)
{
    Tpara_birimi_ayarlari d;
    d.show();
    type(d.nor_TL.symbol, QStringLiteral("₺"));
    type(d.nor_TL.shortName, QStringLiteral("TRY"));
    type(d.nor_EUR.disp, QStringLiteral("#,###0.000"));
    type(d.nor_USD.edit, QStringLiteral("0.0"));
    d.BIRIMLERx->click();  // symbols shown
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    d.Kaydet->click();
    EXPECT_EQ(prompts.texts(), QStringList{kSaved});

    // Typed and untouched values are mixed: nor_TLdisp and gel_EURdisp were not edited and must
    // come through the save unchanged.
    const struct {
        const char *section, *key, *expected;
    } keys[] = {
        {"FORMAT_N", "nor_TLdisp", "#,###0.00"},   {"FORMAT_N", "nor_EURdisp", "#,###0.000"},
        {"FORMAT_N", "nor_USDedit", "0.0"},        {"FORMAT_G", "gel_TLdisp", "₺"},
        {"FORMAT_G", "gel_TLdisp_lng", "TRY"},     {"FORMAT_G", "gel_EURdisp", "€"},
        {"AYARLAR", "BIRIMLER", "0"},
    };
    for (const auto &k : keys)
        EXPECT_EQ(ini(k.section, k.key), QString::fromUtf8(k.expected)) << k.key;
    EXPECT_EQ(symbols(), QStringLiteral("₺|€|$"));
    EXPECT_EQ(TLShortName, QStringLiteral("TRY"));
    EXPECT_FALSE(HideCurrencySymbols);
    // With symbols shown, the display format is the mask, a space and the symbol; EURDispMask
    // below stays the bare mask.
    EXPECT_EQ(TLDisplayFormat, QStringLiteral("#,###0.00 ₺"));
    EXPECT_EQ(EURDispMask, QStringLiteral("#,###0.000"));
}

// Changes apply at once, so restoring the defaults asks for no restart and
// a save after them goes through.
TEST_F(CurrencySettingsDialog, DefaultsRestoredApplyAtOnceAndASaveAfterThemGoesThrough)
{
    Tpara_birimi_ayarlari d;
    d.show();
    type(d.nor_TL.shortName, QStringLiteral("TRY"));
    ScriptedPrompts prompts;
    // One answer for each message: the first save, the defaults, the second save.
    prompts.answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok);
    // Moves the short name off its default, so that finding TL further down can only come from the
    // restore.
    d.Kaydet->click();
    ASSERT_EQ(TLShortName, QStringLiteral("TRY"));

    d.VarsayilanAyarlar();
    EXPECT_EQ(prompts.last().text, QStringLiteral("Ayarlar varsayılan değerlere getirildi ve uygulandı."));
    QFile written(file());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString copy = CompanyDir() + QStringLiteral("default_copy.ini");
    ASSERT_TRUE(ExtractResourceFile(copy, QStringLiteral("Resource_16"), true));
    QFile builtIn(copy);
    ASSERT_TRUE(builtIn.open(QIODevice::ReadOnly));
    // Compared byte for byte with the built-in resource, so the restore has to put the whole file
    // back, not just the keys the dialog edits.
    EXPECT_EQ(written.readAll(), builtIn.readAll());
    EXPECT_EQ(TLShortName, QStringLiteral("TL"));
    // The dialog shows the defaults it restored.
    EXPECT_EQ(d.nor_TL.shortName->text(), QStringLiteral("TL"));

    type(d.nor_TL.shortName, QStringLiteral("TRY"));
    d.Kaydet->click();
    EXPECT_EQ(prompts.last().text, kSaved);
    EXPECT_EQ(ini("FORMAT_G", "gel_TLdisp_lng"), QStringLiteral("TRY"));
    EXPECT_EQ(TLShortName, QStringLiteral("TRY"));
    // "kapat" is Turkish for "close": no message along the way may tell the user to close the
    // program.
    for (const QString &text : prompts.texts())
        EXPECT_FALSE(text.contains(QStringLiteral("kapat"))) << text.toStdString();
}

TEST_F(CurrencySettingsDialog, IgnoringChangesWritesTheValuesInUseBack)
{
    Tpara_birimi_ayarlari d;
    d.show();
    // Changes the file behind the open dialog. Neither DOLAR from the file nor ABD from the box
    // may survive; USD comes back from the values loaded earlier, and the file is overwritten with
    // it.
    IniFile(file()).writeString(QStringLiteral("FORMAT_G"), QStringLiteral("gel_USDdisp_lng"), QStringLiteral("DOLAR"));
    type(d.nor_USD.shortName, QStringLiteral("ABD"));
    d.DegisiklikleriYoksay();
    EXPECT_EQ(d.nor_USD.shortName->text(), QStringLiteral("USD"));
    EXPECT_EQ(ini("FORMAT_G", "gel_USDdisp_lng"), QStringLiteral("USD"));
    EXPECT_EQ(symbols(), QStringLiteral("TL|€|$"));
}

// A symbol names the currency of the amounts and of the rows the program
// writes: one typed away, or left blank, is refused at "Kaydet" on its own
// page with the keyboard back in it, and nothing is written; typed again,
// it is saved.
TEST_F(CurrencySettingsDialog, AnEmptySymbolIsRefusedOnItsPage)
{
    // The cases share one company folder and run in order: the second expects TRY|EUR|$ because
    // the first has already saved TRY. They also blank the box differently, one by deleting, one
    // with two spaces, which must count as empty too.
    const struct {
        int page;
        const char *blank, *key, *typed, *saved;
    } cases[] = {
        {0, "Del", "gel_TLdisp", "TRY", "TRY|€|$"},
        {1, "=  ", "gel_EURdisp", "EUR", "TRY|EUR|$"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        Tpara_birimi_ayarlari d;
        ASSERT_TRUE(showActive(d));
        const Tpara_birimi_ayarlari::Page *pages[] = {&d.nor_TL, &d.nor_EUR, &d.nor_USD};
        const Tpara_birimi_ayarlari::Page &page = *pages[c.page];
        d.PageControl1->setCurrentIndex(c.page);
        page.disp->setFocus();
        // Two Enters lead from the display mask to the symbol box. A single Del empties the two
        // letters of TL only if the text is selected on arrival, which the checks below confirm.
        typeSteps({"Enter", "Enter", QString::fromUtf8(c.blank)});
        ASSERT_EQ(QApplication::focusWidget(), page.symbol);
        EXPECT_TRUE(page.symbol->text().trimmed().isEmpty()) << page.symbol->text().toStdString();
        // Taken after the box is blanked but before Kaydet, to show that the refused save left
        // both the rows and the file alone.
        const QString before = symbols();
        const QString stored = ini("FORMAT_G", c.key);

        // Neither case uses page 2, so ending up on c.page shows that the refusal itself switched
        // back.
        d.PageControl1->setCurrentIndex(2);
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok).answer(prompt::Ok);
        QTest::mouseClick(d.Kaydet, Qt::LeftButton);
        EXPECT_EQ(prompts.texts(), QStringList{d.PageControl1->tabText(c.page) + " : Simgesi boş bırakılamaz."});
        EXPECT_EQ(d.PageControl1->currentIndex(), c.page);
        EXPECT_EQ(QApplication::focusWidget(), page.symbol);
        EXPECT_EQ(symbols(), before);
        EXPECT_EQ(ini("FORMAT_G", c.key), stored);

        // Typed without setting the focus again, relying on the refusal having put the keyboard
        // back in the symbol box.
        typeSteps({QStringLiteral("=") + QString::fromUtf8(c.typed)});
        QTest::mouseClick(d.Kaydet, Qt::LeftButton);
        EXPECT_EQ(prompts.last().text, kSaved);
        EXPECT_EQ(ini("FORMAT_G", c.key), QString::fromUtf8(c.typed));
        EXPECT_EQ(symbols(), QString::fromUtf8(c.saved));
    }
}

TEST_F(CurrencySettingsDialog, SamplesFollowMasksSymbolsAndTheSampleNumber)
{
    Tpara_birimi_ayarlari d;
    d.show();
    // Symbols start hidden, so the sample is the number alone; one click on BIRIMLERx adds the TL.
    EXPECT_EQ(d.nor_TL.dispSample->text(), QStringLiteral("12.345,45"));
    d.BIRIMLERx->click();
    EXPECT_EQ(d.nor_TL.dispSample->text(), QStringLiteral("12.345,45 TL"));
    // The edit mask gives neither a thousands separator nor a symbol, even while symbols are
    // shown.
    EXPECT_EQ(d.nor_TL.editSample->text(), QStringLiteral("12345,45"));
    d.setSampleNumber(Money::fromWhole(123));
    // The mask fills in the decimals, 123 becoming 123,00, while the label below gives the number
    // as plain 123.
    EXPECT_EQ(d.nor_EUR.dispSample->text(), QStringLiteral("123,00 €"));
    EXPECT_EQ(d.Label36->text(), QStringLiteral("! Örneklerde Kullanılan Rakam : 123"));
    // The sample follows the typing itself; nothing is saved in this test.
    type(d.nor_USD.symbol, QStringLiteral("US$"));
    EXPECT_EQ(d.nor_USD.dispSample->text(), QStringLiteral("123,00 US$"));
}

} // namespace
