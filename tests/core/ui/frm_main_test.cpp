// The main window with a logged-in company: the first show (caption,
// failed open, record counts, the rates step, rights), the automatic
// opening, the module switches, the keys on the real window, the settings
// applied after the settings window, and the close through the exit dialog
// with its backup.
#include "core/ui/frm_main.h"

#include "core/contracts/cari.h"
#include "core/contracts/cek.h"
#include "core/contracts/kasa.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/ui/frm_cikis.h"
#include "core/ui/frm_ekran_kilit.h"
#include "core/ui/frm_genel_ayarlar.h"
#include "core/ui/frm_kayit_sayi_kontrol.h"
#include "support/company_fixture.h"
#include "support/damaged_database.h"
#include "core/globals.h"
#include "core/login.h"
#include "core/ui/main_commands.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/inifile.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"
#include "support/session_end.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QScreen>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The cash book's and the alert page's share of the first show, as the
// test sets it; the stand-in windows below call it through their contracts.
struct FirstShowShares {
    std::function<void()> kurBilgileriniGetir;
    std::function<void()> kasaParaBirimleri;
    std::function<void()> kasaHazirla;
    std::function<bool(bool asked)> uyariSayfasiniKur;
};
FirstShowShares &shares()
{
    static FirstShowShares s;
    return s;
}

void call(const std::function<void()> &f)
{
    if (f)
        f();
}

class CashBook : public QWidget, public contracts::TFRM_KASA {
public:
    void GUNLUK_ALT_TOPLAM_AL() override {}
    void kurBilgileriniGetir() override { call(shares().kurBilgileriniGetir); }
    void kasaParaBirimleri() override { call(shares().kasaParaBirimleri); }
    void kasaHazirla() override { call(shares().kasaHazirla); }
};

class AlertPage : public QWidget, public contracts::Tcek_uyari_sistemi_uyari {
public:
    bool uyariSayfasiniKur(bool asked) override
    {
        return shares().uyariSayfasiniKur && shares().uyariSayfasiniKur(asked);
    }
};

// The cash and cheque subsystems as start-up makes them.
void buildCashAndCheques()
{
    WindowRegistry &reg = WindowRegistry::instance();
    reg.add<CashBook>(keys::TFRM_KASA);
    reg.add<AlertPage>(keys::Tcek_uyari_sistemi_uyari);
    reg.createAutoCreated();
}

// Buttons of a tool bar are hidden through their place in it (and may be
// hidden for lack of room, which is no module switch).
bool shown(Tmain_form &w, const char *button)
{
    return qobject_cast<QAction *>(
               w.toolButton(button)->property("toolBarAction").value<QObject *>())
        ->isVisible();
}

// The message names what the user chose, never the window's class.
QString notAvailable(const char *caption)
{
    return QStringLiteral("\r\n\"%1\" bu sürümde henüz bulunmuyor.").arg(QString::fromUtf8(caption));
}

struct MainFormTest : ::testing::Test {
    ProgramFolder folder;
    CompanyFixture company{folder, {.code = "01", .loggedIn = true, .rateToday = true}};
    void SetUp() override
    {
        ASSERT_TRUE(company.ok()) << company.error().toStdString();
    }
    void TearDown() override
    {
        shares() = {};
        Clock::reset();
    }
    void setting(const QString &key, const QString &value)
    {
        IniFile(folder.file("Ayarlar.ini")).writeString("AYARLAR", key, value);
    }
    // Closes the window, answering the exit dialog with `evet` and the box.
    bool closeWith(Tmain_form &w, bool evet, bool backup)
    {
        QTimer::singleShot(0, [&] {
            Tcikiss *d = w.cikisPenceresi();
            d->CheckBox1->setChecked(backup);
            (evet ? d->Evet : d->Vazgec)->click();
        });
        return w.close();
    }
    static void press(Tmain_form &w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(&w, key, mods);
    }
};

} // namespace

TEST_F(MainFormTest, TheFirstShowSetsTheCaptionTheHeaderAndTheRights)
{
    company.exec("INSERT INTO firmablg (FIRMA_ADI, FIRMAADRESI, FIRMAADRESI2, FIRMA_TEL1) "
                 "VALUES ('ALVEN LTD', 'Adres 1', 'Adres 2', '0212')");
    company.grant("kasa", true);
    company.exec("UPDATE sys.UserRights SET Repx = 0");
    company.close();  // the first show opens the session itself
    ScriptedPrompts prompts;
    Tmain_form w;
    // Nothing is loaded yet: every rights-driven item is off.
    EXPECT_FALSE(w.item("KasaGiriklemleri1")->isEnabled());
    w.show();
    EXPECT_TRUE(w.ilkGosterimTamam());
    // Maximised within the screen's free area, the frame (caption) included.
    EXPECT_TRUE(w.isMaximized());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(w.frameGeometry().topLeft(), area.topLeft());
    EXPECT_EQ(w.frameGeometry().height(), area.height());
    EXPECT_EQ(w.windowTitle(),
              "NORVAN Zavided v3.4.9  [ Aktif Şirket : DENEME ŞİRKETİ #01 ] [ ADMIN ]");
    EXPECT_EQ(FirmaAdi, "ALVEN LTD");
    EXPECT_EQ(FirmaAdresi2, "Adres 2");
    EXPECT_EQ(FirmaTel1, "0212");
    // The balance sums' indexes are made on the opened company.
    QSqlQuery indexes(db::connection());
    ASSERT_TRUE(indexes.exec("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                             "AND name IN ('IX_cari_taksitler_bakiye', 'IX_stokhareketi_miktar')"));
    ASSERT_TRUE(indexes.next());
    EXPECT_EQ(indexes.value(0).toInt(), 2);
    EXPECT_TRUE(w.item("KasaGiriklemleri1")->isEnabled());
    EXPECT_FALSE(w.item("KasaRaporSihirbaz1")->isEnabled());  // kasa report not granted
    EXPECT_TRUE(w.item("Bankazet1")->isEnabled());            // no right governs it
    EXPECT_FALSE(w.toolButton("ToolButton26")->isEnabled());  // no alert page yet
    // The cheque items wait for their setting.
    EXPECT_FALSE(w.item("ekTakibiFirmaMteri1")->isVisible());
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_TRUE(closeWith(w, true, false));
}

TEST_F(MainFormTest, EveryItemAndButtonOfTheWindowHasACommand)
{
    ScriptedPrompts prompts;
    Tmain_form w;
    QStringList missing;
    for (QAction *a : w.findChildren<QAction *>()) {
        const QString name = a->objectName();
        if (name.isEmpty() || a->isSeparator() || a->menu() || name.endsWith("_yer")
            || name == "DetaylKurTakibi1")  // hidden, without a command
            continue;
        if (!w.komutlar()->komutVar(name))
            missing << name;
    }
    for (QToolButton *b : w.ToolBar2->findChildren<QToolButton *>())
        if (b->objectName().startsWith("ToolButton") && !w.komutlar()->komutVar(b->objectName()))
            missing << b->objectName();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
    EXPECT_EQ(w.ANA_MENU->actions().size(), 10);
}

TEST_F(MainFormTest, AFailedOpenDisablesTheBarsAndIsTriedAgainAtTheNextShow)
{
    company.close();
    QFile damaged(company.dir() + "company.db");
    damaged.open(QIODevice::WriteOnly | QIODevice::Truncate);
    damaged.write(QByteArray(8192, 'x'));
    damaged.close();
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    QStringList steps;
    buildCashAndCheques();
    shares().kasaParaBirimleri = [&] { steps << "captions"; };
    shares().kasaHazirla = [&] { steps << "cash book"; };
    Tmain_form w;
    w.show();
    EXPECT_EQ(steps, QStringList{"captions"});  // nothing that needs the company
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().kind, prompt::Kind::Error);
    EXPECT_EQ(prompts.last().caption, "dbs.Open");
    EXPECT_FALSE(w.CoolBar1->isEnabled());
    EXPECT_FALSE(w.ilkGosterimTamam());
    EXPECT_EQ(w.windowTitle(), "NORVAN Zavided");
    // Function keys do nothing, the unguarded rows of the key table included.
    press(w, Qt::Key_F5);
    press(w, Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(prompts.asked().size(), 1u);
    // The first show runs again on the next show.
    w.hide();
    w.show();
    EXPECT_EQ(prompts.asked().size(), 2u);

    // F12 still asks; closing backs nothing up that never opened.
    QTimer::singleShot(0, [&] { w.cikisPenceresi()->Vazgec->click(); });
    press(w, Qt::Key_F12);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(closeWith(w, true, true));
    EXPECT_FALSE(QFile::exists(BackupDir + "01/ks001.zip"));
    EXPECT_EQ(prompts.asked().size(), 2u);
}

// The day's check reads beside the window: the first show is done before
// it answers. A sound company hears nothing and its check is recorded; a
// damaged one is told, and its exit backup stays out of the rotation.
TEST_F(MainFormTest, TheDaysCheckRunsBesideTheWindowAndTellsOnlyDamage)
{
    company.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
                 "INSERT INTO Kasam (SN, TARIH, TUR, GELIR_TL, ACIKLAMA) "
                 "SELECT i, '2026-01-02', 'SATIŞ', i / 100.0, 'açıklama ' || hex(zeroblob(40)) FROM n");
    const auto checked = [this] {
        return IniFile(folder.file("Ayarlar.ini")).readString("QuickCheck", company.code(), {});
    };
    ScriptedPrompts prompts;
    {
        company.close();
        Tmain_form w;
        w.show();
        EXPECT_TRUE(w.ilkGosterimTamam());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !checked().isEmpty(); }, 10000));
        EXPECT_TRUE(prompts.asked().empty());
        EXPECT_TRUE(closeWith(w, true, false));
    }

    IniFile(folder.file("Ayarlar.ini")).writeString("QuickCheck", company.code(), {});
    ASSERT_TRUE(damageDatabaseFile(company.dir() + "company.db"));
    prompts.answer(prompt::Ok);
    Tmain_form w;
    w.show();
    EXPECT_TRUE(w.ilkGosterimTamam());
    EXPECT_TRUE(prompts.asked().empty());  // not yet: the window is the user's at once
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.asked().empty(); }, 10000));
    EXPECT_EQ(prompts.last().icon, prompt::Icon::Error);
    EXPECT_TRUE(prompts.last().text.startsWith("\r\nŞirket veritabanı hasarlı görünüyor:\r\n" + company.dir()
                                               + "company.db"))
        << prompts.last().text.toStdString();
    EXPECT_TRUE(checked().isEmpty());  // checked again at the next open

    prompts.answer(prompt::Ok);
    ASSERT_TRUE(closeWith(w, true, true));
    EXPECT_FALSE(QFile::exists(BackupDir + company.code() + "/ks001.zip"));
    EXPECT_EQ(QDir(BackupDir + company.code()).entryList({"hasarli_*.zip"}, QDir::Files).size(), 1);
    EXPECT_EQ(prompts.asked().size(), 2u);
    EXPECT_TRUE(prompts.last().text.contains("Bu yedek şuraya yazıldı")) << prompts.last().text.toStdString();
}

TEST_F(MainFormTest, TheRecordCountPopupShowsFourCountsOnlyWhenSet)
{
    company.exec("INSERT INTO Kasam (SN, ACIKLAMA) VALUES (1, 'a'), (2, 'b'), (3, NULL)");
    company.exec("INSERT INTO cari_hareketleri_araci (CHID, FTR) VALUES (1, 1), (2, 0), (3, 1)");
    company.exec("DROP TABLE anastokgirisi");  // a count that cannot be read
    ScriptedPrompts prompts;
    {
        Tmain_form w;
        w.show();
        EXPECT_FALSE(w.kayitSayiPenceresi()->isVisible());
        EXPECT_EQ(w.kayitSayiPenceresi()->lblkasa->text(), QString());
        closeWith(w, true, false);
    }
    company.reopen();
    setting("chk_kayit_sayi_goster", "1");
    Tmain_form w;
    w.show();
    Tkayit_sayi_kontrol *popup = w.kayitSayiPenceresi();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->lblkasa->text(), "3");
    EXPECT_EQ(popup->lblstok->text(), "-1");
    EXPECT_EQ(popup->lblcari->text(), "0");
    EXPECT_EQ(popup->lblfatura->text(), "2");
    EXPECT_EQ(popup->x(), w.width() - popup->width());
    // Within the frame the offscreen platform adds.
    EXPECT_NEAR(popup->y(), w.y() + popup->height() + 13, 2);
    popup->hide();
    closeWith(w, true, false);
}

TEST_F(MainFormTest, TheRatesAreFetchedOnWeekdaysWhenSetAndTodayHasNoRow)
{
    const struct { QDate day; bool set; bool rowToday; bool fetch; } cases[] = {
        {QDate(2024, 3, 11), true, false, true},    // Monday
        {QDate(2024, 3, 15), true, false, true},    // Friday
        {QDate(2024, 3, 16), true, false, false},   // Saturday
        {QDate(2024, 3, 17), true, false, false},   // Sunday
        {QDate(2024, 3, 12), false, false, false},  // not set
        {QDate(2024, 3, 13), true, true, false},    // today's row is in
    };
    buildCashAndCheques();
    ScriptedPrompts prompts;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.day.toString().toStdString());
        company.reopen();
        Clock::set(QDateTime(c.day, QTime(9, 0)));
        setting("kur_oto_guncelle", c.set ? "1" : "0");
        if (c.rowToday)
            company.exec("INSERT INTO Para_Kuru (KAYIT_TARIHI, DM, USD) VALUES ('"
                         + c.day.toString(Qt::ISODate) + "', 30.1, 28.2)");
        int fetched = 0;
        shares().kurBilgileriniGetir = [&] { ++fetched; };
        Tmain_form w;
        w.show();
        EXPECT_EQ(fetched, c.fetch ? 1 : 0);
        closeWith(w, true, false);
    }
}

TEST_F(MainFormTest, TheVersionCheckDateIsSetToTodayOnlyWhenSwitchedOn)
{
    // Days since 30.12.1899, as the setting stores dates.
    const double monday = QDate(1899, 12, 30).daysTo(QDate(2024, 3, 11));
    const struct { const char *on; double stored; double expected; } cases[] = {
        {"1", 0, monday},            // never checked
        {"1", monday - 9, monday},   // another day
        {"1", monday, monday},       // already today
        {"0", monday - 9, monday - 9},
    };
    ScriptedPrompts prompts;
    Clock::set(QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.on);
        company.reopen();
        setting("app_vers_check", c.on);
        IniFile(folder.file("Ayarlar.ini")).writeFloat("AYARLAR", "lapp_vers_check", c.stored);
        Tmain_form w;
        w.show();
        EXPECT_EQ(IniFile(folder.file("Ayarlar.ini")).readFloat("AYARLAR", "lapp_vers_check", -1),
                  c.expected);
        closeWith(w, true, false);
    }
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(MainFormTest, TheRatesTypesAndSavedQueriesStayOpenFromTheFirstShowToTheExit)
{
    company.exec("INSERT INTO Turler (TUR_ADI, CINSI) VALUES ('KİRA', 'GİDER')");
    auto global = std::make_unique<TGlobalDataMod>();
    db::Dataset *kurlar = global->ds("TKURLAR");
    const QString eur = EURShortName, usd = USDShortName;
    EURShortName = "Avro";
    USDShortName = "Dolar";
    ScriptedPrompts prompts;
    Tmain_form w;
    EXPECT_FALSE(kurlar->isOpen());
    w.show();
    EXPECT_TRUE(kurlar->isOpen());
    // The old rate columns are headed by the currencies' short names.
    const auto header = [&](const char *field) {
        return kurlar->headerData(kurlar->fieldIndex(field), Qt::Horizontal, Qt::DisplayRole);
    };
    EXPECT_EQ(header("DM"), "Avro");
    EXPECT_EQ(header("USD"), "Dolar");
    EURShortName = eur;
    USDShortName = usd;
    QSqlQuery q(db::connection());
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM Para_Kuru") && q.next());
    EXPECT_EQ(kurlar->count(), q.value(0).toInt());
    EXPECT_GT(kurlar->count(), 0);
    EXPECT_TRUE(global->ds("TTURLER")->isOpen());
    EXPECT_EQ(global->ds("TTURLER")->count(), 1);
    EXPECT_TRUE(global->ds("TKULTAN")->isOpen());

    EXPECT_FALSE(closeWith(w, false, false));  // "Vazgeç": still open
    EXPECT_TRUE(kurlar->isOpen());
    EXPECT_TRUE(closeWith(w, true, false));
    EXPECT_FALSE(kurlar->isOpen());
    EXPECT_FALSE(global->ds("TTURLER")->isOpen());
    EXPECT_FALSE(global->ds("TKULTAN")->isOpen());
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(MainFormTest, TheFirstShowGivesTheCashAmountsTheirCurrencyFormatsAndCaptions)
{
    // Three masks that tell the currencies apart.
    struct Saved {
        QString tl = TLDisplayFormat, usd = USDDisplayFormat, eur = EURDisplayFormat;
        QString tln = TLShortName, usdn = USDShortName, eurn = EURShortName;
        ~Saved()
        {
            TLDisplayFormat = tl, USDDisplayFormat = usd, EURDisplayFormat = eur;
            TLShortName = tln, USDShortName = usdn, EURShortName = eurn;
        }
    } saved;
    TLDisplayFormat = "0.0", USDDisplayFormat = "0.00", EURDisplayFormat = "0.000";
    TLShortName = "TL", USDShortName = "Dolar", EURShortName = "Avro";
    auto global = std::make_unique<TGlobalDataMod>();
    ScriptedPrompts prompts;
    Tmain_form w;
    w.show();

    const struct { const char *ds, *field, *caption, *shown; } cases[] = {
        {"TKASA", "GELUR_DM", "GELİR Avro", "1,500"},
        {"Bul_TKASA", "GIDER_USD", "GİDER Dolar", "1,50"},
        {"KasaATP", "USD_GI_TL", "USD_GI_TL", "1,5"},     // formats only, by the last part
        {"SQK_KAR_ZARAR", "TL_GE_DM", "TL_GE_DM", "1,500"},
        {"KasaATP", "DM_KZ", "DM_KZ", "1,500"},           // by the first part
        {"select_old_kasa", "FARKUSD", "GİDER Dolar", "1,50"},
        {"select_old_kasa", "GELIRTL", "GELİR TL", "1,5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        db::Dataset *ds = global->ds(c.ds);
        ds->close();
        ds->setSql(QStringLiteral("SELECT 1.5 AS %1").arg(QLatin1String(c.field)));
        ASSERT_TRUE(ds->open());
        EXPECT_EQ(ds->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), c.caption);
        EXPECT_EQ(ds->displayText(0, c.field), c.shown);
        ds->close();
    }
    EXPECT_TRUE(prompts.asked().empty());
    closeWith(w, true, false);
}

TEST_F(MainFormTest, TheSharesOfLaterSubsystemsRunInTheirPlaceOfTheFirstShow)
{
    Clock::set(QDateTime(QDate(2024, 3, 11), QTime(9, 0)));  // a Monday
    setting("kur_oto_guncelle", "1");
    QStringList steps;
    buildCashAndCheques();
    FirstShowShares &k = shares();
    k.kasaParaBirimleri = [&] {
        steps << (db::session().hasCompany() ? "captions, company open" : "captions");
    };
    k.kurBilgileriniGetir = [&] { steps << "rates"; };
    k.kasaHazirla = [&] { steps << "cash book"; };
    k.uyariSayfasiniKur = [&](bool asked) {
        steps << (asked ? "alert page asked" : "alert page");
        return true;
    };
    company.close();
    ScriptedPrompts prompts;
    Tmain_form w;
    w.show();
    EXPECT_EQ(steps, (QStringList{"captions", "rates", "cash book", "alert page"}));
    w.hide();
    w.show();  // once per run
    EXPECT_EQ(steps.size(), 4);
    EXPECT_TRUE(prompts.asked().empty());
    closeWith(w, true, false);
}

TEST_F(MainFormTest, WithoutTheCashAndChequeSubsystemsTheirSharesDoNothing)
{
    // Every share would be due: a Monday, rates on, no rate row today.
    Clock::set(QDateTime(QDate(2024, 3, 11), QTime(9, 0)));
    setting("kur_oto_guncelle", "1");
    ScriptedPrompts prompts;
    Tmain_form w;
    w.show();
    EXPECT_TRUE(w.ilkGosterimTamam());
    EXPECT_FALSE(w.toolButton("ToolButton26")->isEnabled());
    EXPECT_TRUE(prompts.asked().empty());
    closeWith(w, true, false);
}

TEST_F(MainFormTest, TheAlertPageEnablesItsButtonWhichBuildsThePageAgain)
{
    buildCashAndCheques();
    ScriptedPrompts prompts;
    QList<bool> built;  // whether the user asked, each build
    bool builds = true;
    shares().uyariSayfasiniKur = [&](bool asked) {
        built << asked;
        return builds;
    };
    Tmain_form w;
    w.show();
    EXPECT_EQ(built, QList<bool>{false});
    EXPECT_TRUE(w.toolButton("ToolButton26")->isEnabled());
    builds = false;  // the template went missing
    w.toolButton("ToolButton26")->click();
    EXPECT_EQ(built, (QList<bool>{false, true}));
    EXPECT_FALSE(w.toolButton("ToolButton26")->isEnabled());
    EXPECT_TRUE(prompts.asked().empty());
    closeWith(w, true, false);
}

TEST_F(MainFormTest, TheFirstActivationOpensTheChosenModuleWhenTheRightAllows)
{
    WindowRegistry &reg = WindowRegistry::instance();
    QWidget *opened = nullptr;
    reg.add("Tcari_sorguf", [&] {
        opened = new QWidget;
        return static_cast<QObject *>(opened);
    });
    ScriptedPrompts prompts;
    const struct { int index; bool right; bool opens; } cases[] = {
        {0, true, false}, {4, false, false}, {4, true, true},
        // Without the enter right nothing opens and nothing is said, not
        // even that the module's window is not built yet.
        {1, false, false}, {2, false, false}, {3, false, false}, {5, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        company.reopen();
        company.exec("DELETE FROM sys.UserRights");
        company.grant("cari", c.right);
        setting("f_auto_open", QString::number(c.index));
        Tmain_form w;
        w.show();
        w.FormActivate();
        EXPECT_EQ(opened != nullptr && opened->isVisible(), c.opens);
        if (opened)
            opened->hide();
        w.FormActivate();  // only the first activation opens anything
        EXPECT_TRUE(opened == nullptr || !opened->isVisible());
        closeWith(w, true, false);
    }
    EXPECT_TRUE(prompts.asked().empty());
    reg.destroyAll();
    reg.remove("Tcari_sorguf");
}

TEST_F(MainFormTest, ModuleSwitchesHideTheirMenusAndButtonsAndAreStored)
{
    ScriptedPrompts prompts;
    IniFile(folder.file("Ayarlar.ini")).writeBool("moduller", "stok", false);
    Tmain_form w;
    w.show();
    EXPECT_FALSE(w.item("Stok1")->isChecked());
    EXPECT_FALSE(w.menu("Stoklemleri1")->menuAction()->isVisible());
    EXPECT_FALSE(shown(w, "ToolButton33"));
    EXPECT_FALSE(w.toolBarSeparator("ToolButton12")->isVisible());
    EXPECT_TRUE(shown(w, "ToolButton1"));

    w.item("teksip1")->trigger();  // off: only its menu goes
    EXPECT_FALSE(w.menu("elif1")->menuAction()->isVisible());
    EXPECT_TRUE(shown(w, "ToolButton11"));
    EXPECT_TRUE(shown(w, "ToolButton37"));
    w.item("Kasa1")->trigger();
    EXPECT_FALSE(w.menu("mnkasaisl")->menuAction()->isVisible());
    EXPECT_FALSE(shown(w, "ToolButton1"));
    EXPECT_TRUE(shown(w, "ToolButton6"));  // the wizard stays
    w.item("Stok1")->trigger();
    EXPECT_TRUE(w.menu("Stoklemleri1")->menuAction()->isVisible());

    const IniFile stored(folder.file("Ayarlar.ini"));
    EXPECT_FALSE(stored.readBool("moduller", "teksip1", true));
    EXPECT_FALSE(stored.readBool("moduller", "kasa", true));
    EXPECT_TRUE(stored.readBool("moduller", "stok", false));
    EXPECT_TRUE(prompts.asked().empty());
    closeWith(w, true, false);
}

// Switching a module off and on gives its buttons back as the rights set
// them: usable where granted, still off where not.
TEST_F(MainFormTest, AModuleSwitchedOffAndOnGetsItsButtonsBackAsTheRightsSetThem)
{
    company.grant("yeni_stok_hareketi", true);  // ToolButton33, ToolButton22 ...
    ScriptedPrompts prompts;
    Tmain_form w;
    w.show();
    ASSERT_TRUE(w.toolButton("ToolButton33")->isEnabled());
    ASSERT_FALSE(w.toolButton("ToolButton6")->isEnabled());  // no wizard right
    for (const char *sw : {"Stok1", "Kasa1"}) {
        w.item(sw)->trigger();
        w.item(sw)->trigger();
    }
    EXPECT_TRUE(shown(w, "ToolButton33"));
    EXPECT_TRUE(w.toolButton("ToolButton33")->isEnabled());
    EXPECT_TRUE(w.toolButton("ToolButton22")->isEnabled());
    EXPECT_FALSE(w.toolButton("ToolButton1")->isEnabled());  // no kasa right
    EXPECT_FALSE(w.toolButton("ToolButton6")->isEnabled());

    // A button that comes back works: its click reaches its command.
    prompts.answer(prompt::Ok);
    w.toolButton("ToolButton33")->click();
    EXPECT_EQ(prompts.texts(), QStringList{notAvailable("Stok Hareketleri")});
    closeWith(w, true, false);
}

// A window that is not built yet is said every time, naming the item or
// the button the user chose.
TEST_F(MainFormTest, NotAvailableIsSaidEveryTimeNamingTheChosenItem)
{
    company.grant("fatura", true);
    ScriptedPrompts prompts;
    Tmain_form w;
    w.show();
    prompts.answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok);
    w.toolButton("ToolButton31")->click();
    w.toolButton("ToolButton31")->click();
    w.item("Kaytlrsaliyeler1")->trigger();
    EXPECT_EQ(prompts.texts(), (QStringList{notAvailable("Kayıtlı Faturalar"),
                                            notAvailable("Kayıtlı Faturalar"),
                                            notAvailable("Kayıtlı İrsaliyeler")}));
    closeWith(w, true, false);
}

// The cheque keys work whether the old cheque module's items are shown or
// not; the rights still guard them.
TEST_F(MainFormTest, TheChequeKeysWorkWithTheChequeModuleSwitchedOff)
{
    company.grant("cek", true);
    ScriptedPrompts prompts;
    Tmain_form w;
    w.show();
    ASSERT_FALSE(w.item("ekTakibiFirmaMteri1")->isVisible());  // eski_cek_aktif is off
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char *caption;
    } keys[] = {
        {Qt::Key_F9, Qt::NoModifier, "Çek Takibi ( Firma / Müşteri )"},
        {Qt::Key_F9, Qt::ControlModifier, "Yeni Firma Çeki"},
        {Qt::Key_F10, Qt::ControlModifier, "Yeni Müşteri Çeki"},
    };
    for (const auto &k : keys) {
        prompts.answer(prompt::Ok);
        press(w, k.key, k.mods);
        ASSERT_FALSE(prompts.texts().isEmpty());
        EXPECT_EQ(prompts.texts().last(), notAvailable(k.caption));
    }
    EXPECT_EQ(prompts.texts().size(), 3);
    EXPECT_FALSE(w.item("YeniFirmaeki1")->isVisible());
    closeWith(w, true, false);
}

// With its pictures and two-line captions the whole bar fits a 1366 pixel
// screen, under each shipped theme: no button is left for the overflow menu.
TEST_F(MainFormTest, TheToolBarWithItsPicturesFitsA1366PixelScreen)
{
    // The pictures and themes the build put beside the program.
    const QDir built(QCoreApplication::applicationDirPath() + "/../program");
    ASSERT_TRUE(built.exists("icons")) << built.path().toStdString();
    QDir().mkpath(folder.file("icons"));
    for (const QString &f : QDir(built.filePath("icons")).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(built.filePath("icons/" + f), folder.file("icons/" + f)));
    for (const char *theme : {"", "Gece.qss", "Mavi.qss"}) {
        SCOPED_TRACE(theme);
        QString sheet;
        if (*theme) {
            QFile f(built.filePath(QStringLiteral("Styles/") + theme));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            sheet = QString::fromUtf8(f.readAll());
        }
        qApp->setStyleSheet(sheet);
        ScriptedPrompts prompts;
        Tmain_form w;
        w.show();
        w.setWindowState(Qt::WindowNoState);
        w.resize(1366, w.height());
        QApplication::processEvents();
        const QList<QToolButton *> buttons = w.ToolBar2->findChildren<QToolButton *>(
            QRegularExpression("^ToolButton\\d+$"));
        EXPECT_EQ(buttons.size(), 24);
        for (QToolButton *b : buttons) {
            EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString() << " is in the overflow";
            EXPECT_FALSE(b->icon().pixmap(24, 24).isNull()) << b->objectName().toStdString();
            EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        }
        auto *more = w.ToolBar2->findChild<QToolButton *>("qt_toolbar_ext_button");
        EXPECT_TRUE(!more || more->isHidden());
        closeWith(w, true, false);
        qApp->setStyleSheet(QString());
    }
}

// On a narrow screen (the offscreen platform's 800 pixels) the buttons the
// bar has no room for are offered, under their full names and with their
// state, in its overflow menu.
TEST_F(MainFormTest, ButtonsWithoutRoomAreOfferedInTheToolBarsOverflowMenu)
{
    ScriptedPrompts prompts;
    Tmain_form w;
    w.show();
    ASSERT_TRUE(w.toolButton("ToolButton19")->isHidden());  // "Çıkış", the last one
    // A module switch passing over a button keeps what the rights set.
    QAction *place = qobject_cast<QAction *>(
        w.toolButton("ToolButton26")->property("toolBarAction").value<QObject *>());
    place->setVisible(false);
    place->setVisible(true);
    EXPECT_FALSE(w.toolButton("ToolButton26")->isEnabled());

    auto *more = w.ToolBar2->findChild<QToolButton *>("qt_toolbar_ext_button");
    ASSERT_TRUE(more);
    QHash<QString, bool> offered;  // text -> enabled
    QTimer::singleShot(0, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            for (QAction *a : popup->actions())
                if (!a->isSeparator())
                    offered.insert(a->text(), a->isEnabled());
            popup->close();
        }
    });
    more->click();
    EXPECT_EQ(offered.value(QString::fromUtf8("Çıkış"), false), true);
    EXPECT_EQ(offered.value(QString::fromUtf8("Uyarı sistemini çalıştır"), true), false);
    EXPECT_FALSE(offered.contains("Belgelerim..."));  // in the bar itself

    // Not the exit itself: only the click is looked at.
    QObject::disconnect(w.toolButton("ToolButton19"), &QToolButton::clicked, nullptr, nullptr);
    QSignalSpy clicks(w.toolButton("ToolButton19"), &QToolButton::clicked);
    place = qobject_cast<QAction *>(
        w.toolButton("ToolButton19")->property("toolBarAction").value<QObject *>());
    place->trigger();  // as the menu entry "Çıkış" does
    EXPECT_EQ(clicks.count(), 1);
    closeWith(w, true, false);
}

TEST_F(MainFormTest, KeysOfTheWindowFollowTheMenuFirstAndThenTheKeyTable)
{
    company.grant("kasa", false);  // every kasa flag but enter
    company.grant("cari", true);
    ScriptedPrompts prompts;
    Tmain_form w;
    w.show();
    w.item("Cari1")->trigger();  // the account menu hidden by its switch
    ASSERT_FALSE(w.item("KasaGiriklemleri1")->isEnabled());
    ASSERT_TRUE(w.item("KasaRaporSihirbaz1")->isEnabled());

    for (int i = 0; i < 6; ++i)
        prompts.answer(prompt::Ok);
    press(w, Qt::Key_F5);                         // a disabled item refuses its key in words
    press(w, Qt::Key_F5, Qt::ShiftModifier);      // so does the table's F5 row
    press(w, Qt::Key_F5, Qt::ControlModifier);    // an enabled item
    press(w, Qt::Key_F7);                         // an item of the hidden menu
    press(w, Qt::Key_F9);                         // cheques: no right, guarded
    press(w, Qt::Key_F8, Qt::AltModifier);        // no cari_hareket right, guarded
    const QString refused = QStringLiteral("\r\nYetkiniz Yetersiz !");
    EXPECT_EQ(prompts.texts(), (QStringList{refused, refused, notAvailable("Kasa Rapor Sihirbazı"),
                                            notAvailable("Cari Kartları"), refused, refused}));

    // The exit dialog is F12's; "Vazgeç" keeps the program running.
    QTimer::singleShot(0, [&] { w.cikisPenceresi()->Vazgec->click(); });
    press(w, Qt::Key_F12);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(db::session().hasCompany());
    closeWith(w, true, false);
}

TEST_F(MainFormTest, CtrlLLocksTheScreenUntilThePasswordIsTyped)
{
    WindowRegistry &reg = WindowRegistry::instance();
    reg.add<Tekran_kilit>("Tekran_kilit");
    PasswordMd5 = MD5HexString("Gizli1");
    ScriptedPrompts prompts;
    Tmain_form w;
    w.show();

    int locked = 0;
    QTimer unlocker;
    QObject::connect(&unlocker, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *lock = qobject_cast<Tekran_kilit *>(top); lock && lock->isVisible()) {
                ++locked;
                lock->upass->setText("Gizli1");
                lock->RzButton1->click();
            }
    });
    unlocker.start(10);
    press(w, Qt::Key_L, Qt::ControlModifier);  // returns once the lock has closed
    unlocker.stop();
    EXPECT_EQ(locked, 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(db::session().hasCompany());
    EXPECT_TRUE(prompts.asked().empty());
    PasswordMd5.clear();
    reg.remove("Tekran_kilit");
    closeWith(w, true, false);
}

namespace {
// Stands in for the account report layouts to see their row height.
class RaporDuzeni : public QWidget, public contracts::RaporSatirYuksekligi {
public:
    void setRowHeight(int height) override { rowHeight = height; }
    int rowHeight = 0;
};
} // namespace

TEST_F(MainFormTest, TheSettingsWindowsChoicesApplyAtTheFirstShowAndAfterItCloses)
{
    WindowRegistry &reg = WindowRegistry::instance();
    registerGenelAyarlar();
    reg.add<RaporDuzeni>("Tcari_raporlar");
    reg.createAutoCreated();
    auto *ayarlar = qobject_cast<Tgenel_ayarlar_formu *>(reg.autoCreated("Tgenel_ayarlar_formu"));
    auto *rapor = dynamic_cast<RaporDuzeni *>(reg.autoCreated("Tcari_raporlar"));
    ASSERT_TRUE(ayarlar && rapor);
    setting("rerow_height", "31");
    setting("chkbakiye", "1");
    company.grant("ayarlar", true);
    const auto tablolar = std::make_unique<TDATA_TABLOLAR>();
    db::Dataset *stoklar = tablolar->ds("KAYIT_SORGULA");
    ScriptedPrompts prompts;
    Tmain_form w;
    w.show();
    EXPECT_EQ(settings().number(u"rerow_height"), 31);  // loaded by the first show
    EXPECT_EQ(rapor->rowHeight, 31);
    EXPECT_FALSE(w.item("YeniFirmaeki1")->isVisible());
    EXPECT_TRUE(stoklar->autoCalcFields());
    EXPECT_TRUE(stoklar->isFieldVisible("BAKIYE"));

    QTimer::singleShot(0, [&] {
        ayarlar->eski_cek_aktif->setChecked(true);
        ayarlar->rerow_height->setValue(40);
        ayarlar->chkbakiye->setChecked(false);
        ayarlar->Button2->click();
    });
    w.item("UyarSistemi1")->trigger();
    EXPECT_TRUE(w.item("YeniFirmaeki1")->isVisible());
    EXPECT_TRUE(w.item("N7")->isVisible());
    EXPECT_EQ(rapor->rowHeight, 40);
    EXPECT_FALSE(stoklar->autoCalcFields());
    EXPECT_FALSE(stoklar->isFieldVisible("BAKIYE"));
    EXPECT_TRUE(prompts.asked().empty());
    closeWith(w, true, false);
    reg.destroyAll();
    reg.remove("Tgenel_ayarlar_formu");
    reg.remove("Tcari_raporlar");
}

TEST_F(MainFormTest, EvetWithTheBoxBacksTheCompanyUpAfterClosingTheSession)
{
    company.exec("INSERT INTO Kasam (SN, ACIKLAMA) VALUES (7, 'yedek')");
    ScriptedPrompts prompts;
    Tmain_form w;
    w.show();
    EXPECT_FALSE(closeWith(w, false, true));  // "Vazgeç" never backs up
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(db::session().hasCompany());
    EXPECT_FALSE(QFile::exists(BackupDir + "01/ks001.zip"));

    EXPECT_TRUE(closeWith(w, true, true));
    EXPECT_FALSE(db::session().isOpen());
    const QString archive = BackupDir + "01/ks001.zip";
    ASSERT_TRUE(QFile::exists(archive));
    EXPECT_EQ(QProcess::execute("unzip", {"-tq", archive}), 0);
    EXPECT_EQ(IniFile(folder.file("Ayarlar.ini")).readInteger("AutoBackup", "01", 0), 2);
    EXPECT_TRUE(prompts.asked().empty());
}

// The exit dialog comes first; only on "Evet" is every other window asked,
// and the books are closed and backed up only once each has agreed.
TEST_F(MainFormTest, EveryOtherWindowIsAskedBeforeTheBooksClose)
{
    Tmain_form w;
    w.show();
    WindowWithWork work;
    work.show();
    {
        SessionEnd end;  // "Vazgeç" asks no window
        EXPECT_FALSE(closeWith(w, false, true));
    }
    EXPECT_TRUE(work.isVisible());
    {
        SessionEnd end;
        end.answer(prompt::No);
        EXPECT_FALSE(SessionEnd::exit(w));
        EXPECT_EQ(end.texts(), QStringList{WindowWithWork::question()});
    }
    EXPECT_TRUE(work.isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(db::session().hasCompany());
    EXPECT_FALSE(SessionEnd::backedUp());
    {
        SessionEnd end;
        end.answer(prompt::Yes);
        EXPECT_TRUE(SessionEnd::exit(w));
        EXPECT_TRUE(end.askedWhileTheBooksWereOpen());
    }
    EXPECT_FALSE(work.isVisible());
    EXPECT_FALSE(db::session().isOpen());
    EXPECT_TRUE(SessionEnd::backedUp());
}

TEST_F(MainFormTest, AFailedBackupIsReportedAndNotCounted)
{
    folder.writeFile("engel", "x");
    BackupDir = folder.file("engel/");  // a file where the folder should be
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    Tmain_form w;
    w.show();
    EXPECT_TRUE(closeWith(w, true, true));
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_TRUE(prompts.last().text.startsWith("\r\nYedekleme yapılamadı."));
    EXPECT_FALSE(IniFile(folder.file("Ayarlar.ini")).hasKey("AutoBackup", "01"));
    EXPECT_FALSE(IniFile(folder.file("Ayarlar.ini")).hasKey("AYARLAR", "SONYEDEKLEME"));
}
