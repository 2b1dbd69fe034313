// The core's data modules against a real company database: the names
// every subsystem finds, rows of the name lists told apart, the bulk-write
// flag, the core's calculated columns, the modules' export dialogs, and a
// wrong dataset or field name logged as an error.
#include "core/core_hooks.h"
#include "core/data_modules.h"
#include "core/schema.h"
#include "platform/export/export_dialog.h"
#include "support/data_module_fixture.h"
#include "support/test_main.h"

#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Holds the two modules by pointer so that a test can destroy one and build it again, as
// LaterSubsystemsAddTheirDatasets does.
struct DataModules : DataModuleFixture {
    std::unique_ptr<TDATA_TABLOLAR> tablolar;
    std::unique_ptr<TDATALAR> datalar;

    void SetUp() override
    {
        // The base set-up runs first because the modules are built on what it prepares; TearDown
        // goes the opposite way, so no module outlives it.
        DataModuleFixture::SetUp();
        tablolar = std::make_unique<TDATA_TABLOLAR>();
        datalar = std::make_unique<TDATALAR>();
    }
    void TearDown() override
    {
        datalar.reset();
        tablolar.reset();
        DataModuleFixture::TearDown();
    }
};

} // namespace

TEST_F(DataModules, BulkFlagIsPutBackWhenTheLoopFails)
{
    try {
        // The scope object sets the flag when it is made and puts it back when it is destroyed.
        // The throw below leaves the block early, so only the destructor can do that here.
        SuanHesaplamaYapmaScope bulk;
        EXPECT_TRUE(SUANHESAPLAMAYAPMA);
        {
            // The inner scope ends at once. It has to restore the value it found, true, and not
            // simply write false, or the rest of the outer write would run with the flag off.
            SuanHesaplamaYapmaScope inner;  // a nested bulk write keeps it set
        }
        EXPECT_TRUE(SUANHESAPLAMAYAPMA);
        throw std::runtime_error("loop failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(SUANHESAPLAMAYAPMA);
}

TEST_F(DataModules, NameListsTellRowsOfTheSameNameApart)
{
    // Each case names a dataset, the table it writes to and the one column the test fills.
    struct Case {
        const char *dataset, *table, *column;
    } cases[] = {{"TFIRMA_CEKTURLERI", "fct", "CEK_ADI"},
                 {"TMUSTERI_CEKTURLERI", "mct", "CEK_ADI"},
                 {"TTUR", "odeme_d", "TUR"},
                 {"TKULTAN", "kullanicitanimlari", "ISIM"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dataset);
        // Joins the column in rowid order into one string, so a single comparison shows which rows
        // changed and in what order they stand.
        const QString names = QStringLiteral("SELECT group_concat(%1, '|') FROM (SELECT %1 FROM %2 "
                                             "ORDER BY rowid)")
                                  .arg(QLatin1String(c.column), QLatin1String(c.table));
        // Rows the new company already has are removed, as the expected strings list only the rows
        // added here.
        exec(QStringLiteral("DELETE FROM ") + c.table);
        db::Dataset &d = ds(c.dataset);
        ASSERT_TRUE(d.open());
        // Three equal names mean the text cannot identify a row; a change that looked for its row
        // by the old name would hit more than one.
        for (const char *name : {"AYNI", "AYNI", "AYNI"}) {
            ASSERT_TRUE(d.append());
            d.setValue(c.column, name);
            ASSERT_TRUE(d.post());
        }
        // The middle row is changed, so an update that hit the first match or all three would give
        // a different string from AYNI|DEĞİŞTİ|AYNI.
        ASSERT_TRUE(d.setCurrentRow(1));
        d.setValue(c.column, "DEĞİŞTİ");
        ASSERT_TRUE(d.post());
        EXPECT_EQ(scalar(names).toString(), "AYNI|DEĞİŞTİ|AYNI");
        ASSERT_TRUE(d.last());
        // The first row has the same text as the last one, so it must survive this delete.
        ASSERT_TRUE(d.remove());
        EXPECT_EQ(scalar(names).toString(), "AYNI|DEĞİŞTİ");
        ASSERT_TRUE(d.open());  // in the order the rows were added
        EXPECT_EQ(d.value(1, c.column).toString(), "DEĞİŞTİ");
        d.close();
    }
}

TEST_F(DataModules, StatusTexts)
{
    // One small table serves three datasets: setSql replaces their query, while the calculated
    // column stays with the dataset. The fourth row has FDRUMU 9, a state with no text.
    exec("CREATE TABLE t (RCN INTEGER, FDRUMU INTEGER, FATURAID INTEGER)");
    exec("INSERT INTO t VALUES (1, 1, 5), (2, 2, 0), (3, 3, -1), (4, 9, 0)");
    // The texts stand in row order. The two TMPFDRM columns follow FDRUMU (1, 2, 3, 9), whereas
    // RECST fits FATURAID: 5 gives F, -1 gives İ and both zeros give a dash.
    struct Case {
        db::Dataset *d;
        const char *field;
        QStringList texts;
    } cases[] = {
        {datalar->ds("SQL_TEKLIFs"), "TMPFDRM", {"Beklemede", "S.Dönüştürülmüş", "İptal", ""}},
        {datalar->ds("SQL_SPARISs"), "TMPFDRM", {"Beklemede", "Bitti", "İptal", ""}},
        {datalar->ds("TTESLIM"), "RECST", {"F", "-", "İ", "-"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.d->objectName().toStdString());
        // The order by RCN is what lets row r be compared with texts[r].
        c.d->setSql("SELECT * FROM t ORDER BY RCN");
        ASSERT_TRUE(c.d->open());
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(c.d->value(r, c.field).toString(), c.texts[r]);
    }
}

TEST_F(DataModules, StockBalances)
{
    exec("INSERT INTO depolar (GRP_ID, GRUPADI) VALUES (2, 'ŞUBE')");  // beside the company's DEPO1
    // Item 7 has 10 - 2.5 + 1 - 0 = 8.5 in DEPO1 and nothing in ŞUBE; item 8 has 4 in ŞUBE only.
    exec("INSERT INTO stokhareketi (REFID, STOK_REFID, DEPO_ID, GIREN, CIKAN) VALUES"
         " (1, 7, 1, 10, 2.5), (2, 7, 1, 1, 0), (3, 8, 2, 4, 0)");
    ScriptedPrompts prompts;
    // The answer is queued before the call, because the message is asked for inside it.
    prompts.answer(prompt::Ok);
    tablolar->msggenel_bakiye_durumu(7, "VİDA");
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().caption, "Bakiye Durumu");
    // A depot without movements is still listed, with 0, and the amount is written with a decimal
    // comma.
    EXPECT_EQ(prompts.last().text,
              "\r\n== ŞİRKETLER İÇİN BAKİYE DURUMU =========\r\n"
              "================================\r\n"
              "Stok Cinsi : VİDA\r\n"
              "================================\r\n"
              "DEPO1\t: 8,5\r\n"
              "ŞUBE\t: 0\r\n");

    // The stock list's balance column is filled only while the list
    // calculates automatically (off until the settings ask for it).
    exec("INSERT INTO anastokgirisi (REFID, STOK_KODU) VALUES (7, 'V1'), (8, 'V2'), (9, 'V3')");
    db::Dataset &liste = *tablolar->ds("KAYIT_SORGULA");
    liste.setSql("SELECT REFID, STOK_KODU FROM anastokgirisi ORDER BY REFID");
    ASSERT_TRUE(liste.open());
    EXPECT_TRUE(liste.value(0, "BAKIYE").isNull());
    liste.setAutoCalcFields(true);
    ASSERT_TRUE(liste.open());
    EXPECT_EQ(liste.value(0, "BAKIYE").toDouble(), 8.5);
    // These 4 lie in the second depot, so the column is not limited to the first one.
    EXPECT_EQ(liste.value(1, "BAKIYE").toDouble(), 4.0);
    EXPECT_TRUE(liste.value(2, "BAKIYE").isNull());  // no movements
}

TEST_F(DataModules, RecipeLinesFollowTheCurrentRecipe)
{
    // Recipe 1 gets one line and recipe 2 gets two, so the line count alone tells which recipe is
    // being followed.
    exec("INSERT INTO recete2stok (Recete_id, Stok_id) VALUES (1, 10), (2, 20), (2, 21)");
    db::Dataset &receteler = *tablolar->ds("receteListesi");
    db::Dataset &satirlar = *tablolar->ds("stok2recete");
    // The test neither binds :ID nor opens this dataset; both have to happen through the recipe
    // list as its current row changes.
    satirlar.setSql("SELECT * FROM recete2stok WHERE Recete_id = :ID ORDER BY Rid");
    ASSERT_TRUE(receteler.open());
    // The list is open but has no recipe, so there is no id to ask for and the lines stay closed.
    EXPECT_FALSE(satirlar.isOpen());
    exec("INSERT INTO Receteler (REC_ID, RECETE) VALUES (1, 'B'), (2, 'A')");
    ASSERT_TRUE(receteler.open());
    EXPECT_EQ(satirlar.count(), 2);  // "A" first: recipe 2
    receteler.next();
    EXPECT_EQ(satirlar.count(), 1);
    exec("DELETE FROM Receteler");
    ASSERT_TRUE(receteler.open());
    EXPECT_FALSE(satirlar.isOpen());  // no lines of a recipe no longer listed
}

TEST_F(DataModules, QuickMovementSumsFollowEveryChange)
{
    // The work table has to exist before thzhareket is opened on it.
    ASSERT_TRUE(schema::RecreateWorkTable("HizliHarket", db::connection()));
    TDATAMOD_TMP tmp;
    db::Dataset &hizli = *tmp.ds("thzhareket");
    db::Dataset &toplam = *tmp.ds("sql_hes");
    ASSERT_TRUE(hizli.open());
    // The test opens only thzhareket; the sums dataset has to be opened along with it.
    ASSERT_TRUE(toplam.isOpen());
    // In SQL a SUM over no rows is NULL and not 0, so an empty table reads as null here.
    EXPECT_TRUE(toplam.value("TUTAR").isNull());
    hizli.append();
    hizli.setValue("TUTAR", 10.0);
    hizli.setValue("KDV_TUT", 1.8);
    ASSERT_TRUE(hizli.post());
    EXPECT_EQ(toplam.value("TUTAR").toDouble(), 10.0);
    hizli.append();
    // KDV_TUT is left unset on this row; SUM skips nulls, so it adds nothing to the 1.8 of the
    // first row.
    hizli.setValue("TUTAR", 5.5);
    ASSERT_TRUE(hizli.post());
    EXPECT_EQ(toplam.value("TUTAR").toDouble(), 15.5);
    // Removes the current row, the 5.5 just posted, and the sums fall back from 15.5 to 10.
    ASSERT_TRUE(hizli.remove());
    EXPECT_EQ(toplam.value("TUTAR").toDouble(), 10.0);
    EXPECT_EQ(toplam.value("KDV_TUT").toDouble(), 1.8);
}

TEST_F(DataModules, ExportDialogsOfTheModules)
{
    struct Case {
        DataModule *module;
        bool settingsButtons;
        QString currencyMask;
    } cases[] = {
        {global.get(), true, "#,###,##0.00"},
        {tablolar.get(), true, "#,###,##0.00"},
        {datalar.get(), false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.module->objectName().toStdString());
        dataexport::ExportDialog *d = c.module->EXPORTX();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->objectName(), "EXPORTX");
        EXPECT_EQ(d->options().currencyMask, c.currencyMask);
        EXPECT_EQ(d->options().separator, ";");
        EXPECT_EQ(d->options().sheetTitle, "Sheet 1");
        EXPECT_EQ(d->options().tableName, "EXPORT_TABLE");
        // The dialog is never shown, and a child of an unshown window is not visible in any case,
        // so the test asks for isHidden, which reflects an explicit hide.
        EXPECT_EQ(!d->findChild<QPushButton *>("saveSettingsButton")->isHidden(), c.settingsButtons);
        EXPECT_EQ(!d->findChild<QPushButton *>("loadSettingsButton")->isHidden(), c.settingsButtons);
    }
    // This module offers no export dialog, so callers of EXPORTX have to expect a null pointer.
    EXPECT_EQ(TDATAMOD_TMP().EXPORTX(), nullptr);
}

TEST_F(DataModules, LaterSubsystemsAddTheirDatasets)
{
    // The extension is registered under the module's name and receives the module to which it adds
    // its dataset.
    DataModule::addExtension("TDATALAR", [](DataModule &m) {
        m.addDataset("SQListe")->setSql("SELECT 1 AS X");
    });
    EXPECT_NE(datalar->ds("SQListe"), nullptr);  // the existing module at once
    // The old module is destroyed first. Assigning directly would build the new one while the old
    // still lived, and the old destructor would then run last.
    datalar.reset();
    datalar = std::make_unique<TDATALAR>();  // and every module made later
    EXPECT_NE(datalar->ds("SQListe"), nullptr);
    EXPECT_EQ(DATALAR, datalar.get());
    // Extensions belong to the class and not to one module, so without this a TDATALAR built by a
    // later test would get SQListe too.
    DataModule::clearExtensions();
}

// A dataset or field name that does not exist reads as nothing; logged as
// an error, it fails the test that asks for it instead of passing unseen.
TEST_F(DataModules, AWrongDatasetOrFieldNameIsLogged)
{
    Rights_notlar = ModuleRights{true, true, true, true, true};
    db::Dataset &notes = ds("TNOTLAR");
    ASSERT_TRUE(notes.open());
    ASSERT_TRUE(notes.append());
    notes.setValue("ACIKLAMA", "not");
    ASSERT_TRUE(notes.post());
    // Each case makes one wrong call, checks what it returns, and gives the full text of the one
    // message expected from it.
    struct Case {
        const char *name;
        std::function<void()> ask;
        const char *logged;
    } cases[] = {
        {"dataset", [&] { EXPECT_EQ(global->ds("TNOTLARR"), nullptr); }, "TGlobalDataMod has no dataset \"TNOTLARR\""},
        {"value", [&] { EXPECT_TRUE(notes.value("ACIKLAM").isNull()); }, "TNOTLAR has no field \"ACIKLAM\""},
        {"value of a row", [&] { EXPECT_TRUE(notes.value(0, "TARIHI").isNull()); }, "TNOTLAR has no field \"TARIHI\""},
        {"null test", [&] { EXPECT_TRUE(notes.isNull("DURUMU")); }, "TNOTLAR has no field \"DURUMU\""},
        {"setting a value", [&] { notes.setValue("ACIKLAMAX", "x"); }, "TNOTLAR has no field \"ACIKLAMAX\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each turn, so the list holds only what this call logged; comparing the
        // whole list also catches a second message.
        testmain::ExpectedErrorLogs logs;
        c.ask();
        EXPECT_EQ(logs.messages(), QStringList{QLatin1String(c.logged)});
    }
    EXPECT_EQ(notes.state(), db::Dataset::Browse);  // the wrong name changed nothing

    // A right name logs nothing, whatever case it is asked in.
    testmain::ExpectedErrorLogs logs;
    EXPECT_EQ(notes.value("aciklama").toString(), "not");
    EXPECT_NE(global->ds("TNOTLAR"), nullptr);
    EXPECT_TRUE(logs.messages().isEmpty());
}
