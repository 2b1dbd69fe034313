// The transaction-type list and the recycle bin window over the data
// module's datasets, driven through their buttons.
#include "cash/cash.h"
#include "cash/ui/frm_doviz_kur.h"
#include "cash/ui/frm_kasa_islem_turleri.h"
#include "cash/ui/geri_donusum.h"
#include "cash/ui/tur_dialogs.h"
#include "core/data_modules.h"
#include "core/rights.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "support/company_fixture.h"
#include "support/report_doors.h"
#include "support/scripted_prompts.h"
#include "when_shown.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include "core/ui/date_box.h"
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <functional>
#include <memory>

namespace {

// Works the windows over the data module against a small known table of types. A test sets rights
// and rows, queues answers in ScriptedPrompts, arms whenShown for an inner dialog, and only then
// calls the button's handler, because the handler blocks until its dialogs are answered. The
// outcome is read back by SQL and from the window's dataset or title. The data module is built
// after the base SetUp, once the company exists, and released in TearDown.
class CashLists : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Rights_tanimlar = {true, true, true, true, true};
        registerCash();
        module = std::make_unique<TGlobalDataMod>();
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Turler")));
        for (const char *t : {"KİRA:GİDER", "MAAŞ:GİDER", "SATIŞ:GELİR"}) {
            const QStringList p = QString::fromUtf8(t).split(QLatin1Char(':'));
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Turler VALUES (?, ?)"), {p[0], p[1]}));
        }
    }
    void TearDown() override { module.reset(); }
    QString types() const
    {
        // The inner select fixes the order, and ifnull keeps a type without a side in the list:
        // joining NULL gives NULL, which group_concat leaves out. Such a type shows as
        // "SATIŞLAR:".
        return value(QStringLiteral("SELECT group_concat(TUR_ADI || ':' || ifnull(CINSI, ''), '|') FROM "
                                    "(SELECT * FROM Turler ORDER BY TUR_ADI)"))
            .toString();
    }
    // Fills the name dialog and saves.
    static void typeName(const QString &name, int side = -1)
    {
        // Only arms the next dialog, so it is called before the handler that opens it. A side of
        // -1 leaves the combo box as it opened; index 1 is stored as GELİR and index 0 as no side.
        whenShown([name, side](QWidget *w) {
            auto *d = static_cast<Ttur_ekle_degis *>(w);
            d->Edit2->setText(name);
            if (side >= 0)
                d->Edit3->setCurrentIndex(side);
            d->Kaydet->click();
        });
    }

    std::unique_ptr<TGlobalDataMod> module;
};

TEST_F(CashLists, TypeListAddsEditsDeletesAndFinds)
{
    Tkasa_islem_turleri w;
    w.show();
    ASSERT_EQ(w.TTURLER->count(), 3);

    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // "kira" equals "KİRA" only under Turkish case rules, where i pairs with İ; plain upper-casing
    // gives KIRA and would miss the duplicate.
    typeName(QStringLiteral("kira"));
    w.ToolButton1Click();
    EXPECT_EQ(prompts.last().text, "\r\nGirdiğiniz işlem türü tanımlı !");

    // The spaces around the name are trimmed before it is stored, and the list then stands on the
    // new row.
    typeName(QStringLiteral("  AİDAT "), 1);
    w.ToolButton1Click();
    EXPECT_EQ(types(), "AİDAT:GELİR|KİRA:GİDER|MAAŞ:GİDER|SATIŞ:GELİR");
    EXPECT_EQ(w.TTURLER->value(QStringLiteral("TUR_ADI")).toString(), "AİDAT");

    // The search box stands on the first name that begins with the text.
    QTest::keyClicks(w.LBLTURBUL, "maa");
    EXPECT_EQ(w.TTURLER->value(QStringLiteral("TUR_ADI")).toString(), "MAAŞ");
    QTest::keyClick(w.LBLTURBUL, Qt::Key_Down);
    EXPECT_EQ(w.TTURLER->value(QStringLiteral("TUR_ADI")).toString(), "SATIŞ");

    // Edit: the dialog shows the side; only a change of case is a duplicate.
    whenShown([](QWidget *d) {
        auto *e = static_cast<Ttur_ekle_degis *>(d);
        EXPECT_EQ(e->Edit2->text(), "SATIŞ");
        EXPECT_EQ(e->Edit3->currentIndex(), 1);
        e->Edit2->setText(QStringLiteral("satış"));
        e->Kaydet->click();
    });
    prompts.answer(prompt::Ok);
    w.ToolButton2Click();
    EXPECT_EQ(prompts.last().text, "\r\nGirdiğiniz işlem türü tanımlı !");
    typeName(QStringLiteral("SATIŞLAR"), 0);
    w.ToolButton2Click();
    EXPECT_EQ(types(), "AİDAT:GELİR|KİRA:GİDER|MAAŞ:GİDER|SATIŞLAR:");

    // The first click is declined and leaves four types; the second deletes the active row, which
    // is still the SATIŞLAR just renamed.
    prompts.answer(prompt::No).answer(prompt::Yes);
    w.ToolButton3Click();
    EXPECT_EQ(w.TTURLER->count(), 4);
    w.ToolButton3Click();
    EXPECT_EQ(prompts.last().text, "\r\nAktif kasa işlem türü silinecek. İşleme devam edilsin mi?");
    // No is the default, so a stray Enter deletes nothing.
    EXPECT_EQ(prompts.last().defaultButton, prompt::No);
    EXPECT_EQ(types(), "AİDAT:GELİR|KİRA:GİDER|MAAŞ:GİDER");
}

TEST_F(CashLists, RenameEverywhereIntoAnExistingTypeWarns)
{
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Kasam (SN, TARIH, TUR, CRHID) VALUES (1, '2024-03-10', 'KİRA', 0)")));
    Tkasa_islem_turleri w;
    w.show();
    // The rename takes the active row as the old name, so the list must stand on KİRA first.
    ASSERT_EQ(w.TTURLER->value(QStringLiteral("TUR_ADI")).toString(), "KİRA");
    ScriptedPrompts prompts;
    // One answer for the refused equal name, one for the warning about the existing type.
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    whenShown([](QWidget *d) {
        auto *g = static_cast<Ttur_degistir_genel *>(d);
        EXPECT_EQ(g->Edit1->text(), "KİRA");
        g->Edit2->setText(QStringLiteral("kira"));
        g->Kaydet->click();  // the same name in another case: refused, the dialog stays
        EXPECT_EQ(g->drm, 0);
        g->Edit2->setText(QStringLiteral("MAAŞ"));
        g->Kaydet->click();
    });
    w.ToolButton5Click();
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_EQ(prompts.asked()[0].text, "\r\nYeni tür ve Eski tür aynı olamaz !");
    EXPECT_EQ(prompts.last().text,
              "\r\nGirdiğiniz işlem türü tanımlı ! İşlem türlerinde değişiklik yapılamadı!");
    // The cash row moves to MAAŞ although the type list stays as it was: MAAŞ is already in it, so
    // KİRA is not renamed there and both remain.
    EXPECT_EQ(value(QStringLiteral("SELECT TUR FROM Kasam")).toString(), "MAAŞ");
    EXPECT_EQ(types(), "KİRA:GİDER|MAAŞ:GİDER|SATIŞ:GELİR");
}

TEST_F(CashLists, TypeListFollowsTheRights)
{
    // Only the first and third flags are on, and of the five buttons checked only ToolButton3, the
    // delete command, stays enabled.
    Rights_tanimlar = {true, false, true, false, false};
    Tkasa_islem_turleri w;
    w.show();
    EXPECT_FALSE(w.ToolButton1->isEnabled());
    EXPECT_TRUE(w.ToolButton3->isEnabled());
    EXPECT_FALSE(w.ToolButton2->isEnabled());
    EXPECT_FALSE(w.ToolButton5->isEnabled());
    EXPECT_FALSE(w.ToolButton6->isEnabled());
}

TEST_F(CashLists, RecycleBinRestoresDeletesAndEmpties)
{
    Rights_kasa = {true, true, true, true, true};
    // Fixes today, which the date picker offers as the day to restore to.
    Clock::set(QDateTime(QDate(2024, 5, 2), QTime(9, 0)));
    for (int sn : {3, 4, 5})
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO kasa_silinen (SN, TARIH, TUR, GELIR_TL, SILINME_TARIHI) "
                                        "VALUES (?, '2024-03-08', 'KİRA', 100, '09.03.2024 10:15')"),
                         {sn}));
    Tgeri_donusunformu w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Kasa Geri Dönüşüm [Kayıt Sayısı :3]");
    EXPECT_FALSE(w.DateTimePicker1->isVisible());

    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    w.Button3Click();
    EXPECT_EQ(prompts.last().text, "\r\nAktif kaydın hangi tarih'e geri alınacağını seçiniz !");

    // The second choice restores to a day the user picks, so it brings up the picker. The row goes
    // back under that day, 2024-05-02, not its old 2024-03-08, and keeps its SN.
    w.RadioGroup1Items->button(1)->click();
    EXPECT_TRUE(w.DateTimePicker1->isVisible());
    EXPECT_EQ(w.DateTimePicker1->date(), QDate(2024, 5, 2));
    prompts.answer(prompt::No).answer(prompt::Yes);
    w.Button3Click();  // declined: nothing written
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Kasam")).toInt(), 0);
    w.Button3Click();
    EXPECT_EQ(value(QStringLiteral("SELECT TARIH || '|' || CRHID FROM Kasam WHERE SN = 3")).toString(),
              "2024-05-02|0");
    EXPECT_EQ(w.windowTitle(), "Kasa Geri Dönüşüm [Kayıt Sayısı :2]");

    prompts.answer(prompt::Yes);
    w.Button1Click();
    EXPECT_EQ(w.windowTitle(), "Kasa Geri Dönüşüm [Kayıt Sayısı :1]");
    prompts.answer(prompt::Yes);
    w.Button2Click();
    EXPECT_EQ(w.windowTitle(), "Kasa Geri Dönüşüm [Kayıt Sayısı :0]");
    // Counted first because earlier prompts stay in the record; an unchanged count shows the empty
    // bin put no question.
    const size_t asked = prompts.asked().size();
    w.Button2Click();  // an empty bin asks nothing
    EXPECT_EQ(prompts.asked().size(), asked);
}

// Putting a row back needs the cash book's insert right, deleting from the
// bin its delete right; the buttons follow the rights at every show, and a
// command reached without its right (a double click) writes nothing.
TEST_F(CashLists, RecycleBinCommandsFollowTheCashBooksRights)
{
    for (int sn : {3, 4})
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO kasa_silinen (SN, TARIH, TUR, GELIR_TL, SILINME_TARIHI) "
                                        "VALUES (?, '2024-03-08', 'KİRA', 100, '09.03.2024 10:15')"),
                         {sn}));
    struct Case {
        bool insert, remove;
    };
    const Case cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    // One window serves all cases, as the buttons take the rights at show; the hide and show in
    // the loop make it read the new flags.
    Tgeri_donusunformu w;
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("insert %1, delete %2").arg(c.insert).arg(c.remove).toStdString());
        w.hide();
        Rights_kasa = {true, c.insert, c.remove, true, true};
        w.show();
        EXPECT_EQ(w.Button3->isEnabled(), c.insert);
        EXPECT_EQ(w.Button1->isEnabled(), c.remove);
        EXPECT_EQ(w.Button2->isEnabled(), c.remove);
        EXPECT_TRUE(w.RzButton1->isEnabled());

        ScriptedPrompts prompts;
        // Each missing right brings two refusals, one for each command tried without it: four
        // answers for the first case, two for the next two, none for the last.
        for (int i = 0; i < (c.insert ? 0 : 2) + (c.remove ? 0 : 2); ++i)
            prompts.answer(prompt::Ok);
        // A choice is made first, since restoring without one brings a different message, which
        // would blur the refusal checked here.
        w.RadioGroup1Items->button(0)->click();
        if (!c.insert) {
            // Emitting the signal and calling the handlers directly gets past the disabled
            // buttons, so the check inside each command is what answers.
            w.DBGrid1->doubleClicked(w.DBGrid1->model()->index(0, 0));
            w.Button3Click();
        }
        if (!c.remove) {
            w.Button1Click();
            w.Button2Click();
        }
        EXPECT_EQ(prompts.asked().size(), size_t((c.insert ? 0 : 2) + (c.remove ? 0 : 2)));
        for (const auto &asked : prompts.asked())
            EXPECT_EQ(asked.text, QStringLiteral("\r\nYetkiniz yetersiz !"));
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM kasa_silinen")).toInt(), 2);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Kasam")).toInt(), 0);
    }
}

// Without the report right neither the recycle bin nor the rate list
// exports, from the button or its command.
TEST_F(CashLists, WithoutTheReportRightTheBinAndTheRatesExportNothing)
{
    // Both lists get a row, so an export that stays away can't be put down to an empty list.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO kasa_silinen (SN, TARIH, TUR, GELIR_TL, SILINME_TARIHI) "
                                    "VALUES (3, '2024-03-08', 'KİRA', 100, '09.03.2024 10:15')")));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Para_Kuru (KAYIT_TARIHI, DM, USD) VALUES ('2024-03-08', 35, 32)")));
    Rights_kasa = {true, true, true, true, true};
    Rights_kurtakip = {true, true, true, true, true};
    // Comes after the two full sets of rights, as assigning them later would overwrite what it
    // withdraws there.
    report_doors::withoutReportRights();
    Tgeri_donusunformu bin;
    bin.show();
    Tdoviz_kur rates;
    rates.show();
    ScriptedPrompts prompts;
    report_doors::ReportWatch watch;
    report_doors::press(&bin, QStringLiteral("RzButton1"));
    report_doors::press(&rates, QStringLiteral("exportButton"));
    EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(u',').toStdString();
    EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(u',').toStdString();
}

} // namespace
