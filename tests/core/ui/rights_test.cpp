// The user's rights: reading UserRights rows and enabling the main window's
// items by name, on the real main window; a window's table refusing its
// controls' keys.
#include "core/rights.h"

#include "core/ui/dialog_parts.h"
#include "core/ui/frm_main.h"
#include "core/globals.h"
#include "platform/db/session.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"
#include "support/window_steps.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Every item the rights govern, by key and flag, as the main window names them.
struct Governed {
    // Stored as FormName by grant(), so it must match the key text the program reads. The tests
    // compare it through QLatin1String, because == on two char pointers would compare addresses
    // instead of text.
    const char *key;
    char flag;  // E enter, I insert, D delete, U update, R report
    // A name may belong to an action or to a tool button; TestWindow::find() tries both. No name
    // may stand in two rows, or one row would expect it enabled while the other expects it
    // disabled.
    QStringList items;
};

// Built on the first call and shared from then on. The (key, flag) pairs are distinct, so a test
// can grant one pair and expect exactly one row's items to come on. A new governed item belongs
// here, or ungoverned() will list it and the tests will demand that it stay enabled.
const std::vector<Governed> &governed()
{
    static const std::vector<Governed> g = {
        {"kasa", 'E', {"KasaGiriklemleri1", "ToolButton1"}},
        {"kasa", 'R', {"KasaRaporSihirbaz1", "KasaGrafik1", "KasaKrZarar1", "BankaKasazet1"}},
        {"kasa", 'D', {"KasaGeriDnmKutusu1"}},
        {"kasa", 'U', {"KasaAklamalarnDzenle1", "KasaYaplanlemleriDzenle1"}},
        {"kayit_sihirbazi", 'E', {"KasaKaytSihirbaz1", "ToolButton6"}},
        {"cari", 'E', {"KaytlCarikartlar1", "ToolButton4"}},
        {"cari", 'I', {"YeniCariKart1", "ToolButton5"}},
        {"cari", 'R', {"BorluCariler1", "AlacaklCariler1", "AkCariler1", "KapalCariler1"}},
        {"cari_hareket", 'E', {"KaytlCariHareketleri1", "ToolButton2"}},
        {"cari_hareket", 'I',
         {"YeniCariHareketi1", "YeniCariHareketiTahsilat1", "YeniCariHareketiTediye1", "ToolButton7",
          "YeniCariHareketitaksitli1"}},
        {"cari_hareket", 'R', {"GrupluCariRaporu1"}},
        {"vadeli_islemler", 'E', {"CarizetRaporVadeli1", "ToolButton9"}},
        {"tanimlar", 'E',
         {"FirmaBilgileri1", "CariKartGruplar1", "CariHareketlemTrleri1", "CarizelKodlar1",
          "BirimTanmlar1", "FirmaekTrler1", "MteriekTrleri1", "BankaTanmlar1",
          "MteriBankaTanmlar1", "KasailemTrleri1", "PersoneldemeTrTanmlar1", "StokGrupTanmlar1",
          "StokReeteTanmlar1", "StokDepoTanmlar1"}},
        {"cek", 'E', {"ekTakibiFirmaMteri1"}},
        {"cek", 'I', {"YeniFirmaeki1", "YeniMterieki1"}},
        {"personel", 'E', {"PersonelTakibi1"}},
        {"banka", 'E', {"BankaGirik1"}},
        {"notlar", 'E', {"NotlarAklamalar1", "ToolButton20"}},
        {"kurtakip", 'E', {"KurTakibi1", "DetaylKurTakibi1"}},
        {"ayarlar", 'E', {"UyarSistemi1", "KasaParaBirimveFormatAyarlar1", "SMSAyarlar1"}},
        {"yeni_stok_karti", 'I', {"YeniStokKart1"}},
        {"yeni_stok_karti", 'E', {"KaytlStoklarStokRaporlar1"}},
        {"yeni_stok_hareketi", 'I',
         {"HzlStokk1", "YeniStokHareketiGiri1", "YeniStokHareketik1", "opluStokGirii1",
          "opluStokk1", "ToolButton22", "ToolButton32"}},
        {"yeni_stok_hareketi", 'E',
         {"KaytlStokHareketleriRaporlar1", "ToolButton33", "KritikSeviyedekiStoklar1",
          "StokGirikGrafik1", "ToolButton10"}},
        {"fatura", 'I',
         {"YeniAlFaturas1", "YeniSatFaturas1", "AladeFaturas1", "YeniSatadeFaturas1",
          "ToolButton27", "ToolButton30", "YenirsaliyeSat1", "YeniSatrsaliyesi1"}},
        {"fatura", 'E', {"KaytlFaturalar1", "ToolButton31", "Kaytlrsaliyeler1"}},
        {"veriaktar", 'E',
         {"KasaKaytlarnKaydetVeriTransferiiin1", "ExceldenVerialimport1",
          "BankaKaytlarnKaydetVeriTransferiiin1", "BankadanBankayaVeriTransferi1",
          "CariiinExceldenVerialimport1", "CariVerileriniExceleaktarveritransferiiin1",
          "StokiinExceldenVerialimport1"}},
        {"ts_teklif", 'I', {"YeniTeklifHazrla1", "ToolButton11"}},
        {"ts_teklif", 'E', {"KaytlTeklifFormlar1"}},
        {"ts_siparis", 'E', {"KaytlSpariler1", "rnTeslimTakibi1", "ToolButton37"}},
    };
    return g;
}

// Exact, case-sensitive match over all rows; a misspelt name in the table therefore counts as
// ungoverned and also fails in TestWindow::enabled() as missing.
bool isGoverned(const QString &name)
{
    for (const Governed &g : governed())
        if (g.items.contains(name))
            return true;
    return false;
}

// The real main window: the rights act on the items it names.
struct TestWindow {
    // Each TestWindow builds its own main window, so the enabled states that one LoadUserRights()
    // call leaves behind cannot reach the next check.
    Tmain_form window;

    // Actions are looked up before tool buttons, so an action wins if both carry the name.
    QObject *find(const QString &name) const
    {
        if (QAction *a = window.item(name))
            return a;
        return window.toolButton(name);
    }
    // A missing item is recorded as a failure and not just returned as false: most checks expect
    // false, and a wrong name would otherwise pass them unnoticed.
    bool enabled(const QString &name) const
    {
        QObject *o = find(name);
        if (!o) {
            ADD_FAILURE() << "the main window has no " << name.toStdString();
            return false;
        }
        if (auto *a = qobject_cast<QAction *>(o)) {
            if (a->isVisible())
                return a->isEnabled();
            // A hidden action reports itself disabled; showing it gives
            // back the state that was set.
            a->setVisible(true);
            // Must be read between the two setVisible() calls: before the first it would be false
            // whatever was set, and after the second it would be false again.
            const bool on = a->isEnabled();
            a->setVisible(false);
            return on;
        }
        // What is left after the QAction cast came from toolButton(), and a tool button is a
        // widget, so the static cast holds. Unlike an action, a hidden widget still reports the
        // enabled state it was given.
        return static_cast<QWidget *>(o)->isEnabled();
    }
    // Every menu item and tool button that no right governs. The alert
    // button is left out: the alert page enables it, not the rights.
    QStringList ungoverned() const
    {
        // Both loops keep an object only if the window's own lookup by name returns that same
        // object. This drops unnamed children and children, such as actions made by Qt's own
        // widgets, that the window does not know as its items.
        QStringList out;
        for (QAction *a : window.findChildren<QAction *>()) {
            const QString n = a->objectName();
            if (!n.isEmpty() && window.item(n) == a && !a->isSeparator() && !isGoverned(n))
                out << n;
        }
        for (QToolButton *b : window.ToolBar2->findChildren<QToolButton *>()) {
            const QString n = b->objectName();
            if (window.toolButton(n) == b && n != QLatin1String("ToolButton26") && !isGoverned(n))
                out << n;
        }
        return out;
    }
};

class RightsTest : public ::testing::Test {
protected:
    // The Rights_ variables are global and outlive a test, so they are cleared both before and
    // after it. A failed ASSERT here makes googletest skip the test body.
    void SetUp() override
    {
        ASSERT_TRUE(company.ok()) << company.error().toStdString();
        ClearUserRights();
    }
    void TearDown() override { ClearUserRights(); }

    // Adds one row for one user and key, with the flags in the order enter, insert, delete,
    // update, report. It inserts and does not replace, so call it once per user and key. The
    // ASSERT leaves only this function; the calling test runs on.
    void grant(int user, const QString &key, bool e, bool i, bool d, bool u, bool r)
    {
        QSqlQuery q(db::connection());
        q.prepare(QStringLiteral("INSERT INTO sys.UserRights (User_ID, FormName, Enterx, Insx, "
                                 "Delx, Updx, Repx) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        // The placeholders are positional: the order of this list must stay that of the column
        // names in the statement above.
        for (const QVariant &v : {QVariant(user), QVariant(key), QVariant(e), QVariant(i),
                                  QVariant(d), QVariant(u), QVariant(r)})
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    void revokeAll(int user)
    {
        QSqlQuery q(db::connection());
        q.prepare(QStringLiteral("DELETE FROM sys.UserRights WHERE User_ID = ?"));
        q.addBindValue(user);
        ASSERT_TRUE(q.exec());
    }

    // The order of these members matters: company is built from folder, so folder comes first, and
    // C++ destroys them in reverse, company before the folder it uses.
    ProgramFolder folder;
    CompanyFixture company{folder};
    ScriptedPrompts prompts;
};

// One row with only Enterx set must switch on the kasa 'E' items and nothing else governed; kasa's
// own 'R', 'D' and 'U' items have to stay off too.
TEST_F(RightsTest, OnlyTheCashEnterRightEnablesOnlyItsItems)
{
    const int user = 77;
    grant(user, QStringLiteral("kasa"), true, false, false, false, false);
    CurrentUserId = user;
    TestWindow w;
    LoadUserRights(&w.window);

    EXPECT_TRUE(Rights_kasa.Enterx);
    EXPECT_FALSE(Rights_kasa.Repx);
    for (const Governed &g : governed()) {
        const bool expected = QLatin1String(g.key) == QLatin1String("kasa") && g.flag == 'E';
        for (const QString &n : g.items)
            EXPECT_EQ(w.enabled(n), expected) << n.toStdString();
    }
    for (const QString &n : w.ungoverned())
        EXPECT_TRUE(w.enabled(n)) << n.toStdString();
    // A load that succeeds asks nothing, even though this user has no row for the other keys.
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(RightsTest, EachFlagGovernsItsOwnItems)
{
    // One user per flag of each key: exactly that flag's items are enabled.
    const QString flags = QStringLiteral("EIDUR");
    // Incremented before use, so the first row of governed() gets user 101 and the next 102.
    // Separate users mean no row granted earlier in the loop counts for a later one.
    int user = 100;
    for (const Governed &g : governed()) {
        ++user;
        // Turns the letter into a position: for 'D' it is 2, so only the third flag passed to
        // grant() is true, which is Delx.
        const int f = flags.indexOf(QLatin1Char(g.flag));
        grant(user, QString::fromLatin1(g.key), f == 0, f == 1, f == 2, f == 3, f == 4);
        CurrentUserId = user;
        ClearUserRights();
        TestWindow w;
        LoadUserRights(&w.window);
        for (const Governed &other : governed()) {
            const bool expected = QLatin1String(other.key) == QLatin1String(g.key)
                                  && other.flag == g.flag;
            for (const QString &n : other.items)
                EXPECT_EQ(w.enabled(n), expected)
                    << g.key << "." << g.flag << " -> " << n.toStdString();
        }
    }
}

// The two rows are mirror images, 0 1 0 1 0 for banka and 1 0 1 0 1 for fatura, so a reading
// shifted by one column gives wrong flags in both. The banka row is read straight into a local
// struct, since the window has no banka items for insert or update that could show those flags.
TEST_F(RightsTest, FlagsAreReadInColumnOrder)
{
    const int user = 55;
    grant(user, QStringLiteral("banka"), false, true, false, true, false);
    grant(user, QStringLiteral("fatura"), true, false, true, false, true);
    CurrentUserId = user;
    ModuleRights banka;
    ASSERT_TRUE(ReadModuleRights(QStringLiteral("banka"), banka));
    EXPECT_FALSE(banka.Enterx);
    EXPECT_TRUE(banka.Insx);
    EXPECT_FALSE(banka.Delx);
    EXPECT_TRUE(banka.Updx);
    EXPECT_FALSE(banka.Repx);

    TestWindow w;
    LoadUserRights(&w.window);
    EXPECT_TRUE(Rights_fatura.Enterx && Rights_fatura.Delx && Rights_fatura.Repx);
    EXPECT_FALSE(Rights_fatura.Insx || Rights_fatura.Updx);
    // Dispatch notes follow the invoice key.
    EXPECT_TRUE(w.enabled(QStringLiteral("Kaytlrsaliyeler1")));
    // This item needs fatura's insert flag, which the row leaves off, while the one before it
    // needs the enter flag, which is on.
    EXPECT_FALSE(w.enabled(QStringLiteral("YeniSatrsaliyesi1")));
}

TEST_F(RightsTest, UserWithoutRowsHasNoRightsButTheUngovernedItems)
{
    const int user = 88;
    revokeAll(user);
    CurrentUserId = user;
    Rights_kasa.Enterx = true;  // whatever was there before goes
    TestWindow w;
    LoadUserRights(&w.window);
    EXPECT_FALSE(Rights_kasa.Enterx);
    for (const Governed &g : governed())
        for (const QString &n : g.items)
            EXPECT_FALSE(w.enabled(n)) << n.toStdString();
    // The names below must be present in the list. Without that check, a list that came back empty
    // would let the last loop pass without testing anything.
    const QStringList ungoverned = w.ungoverned();
    for (const char *n : {"Bankazet1", "Kasazet1", "CariRaporSihirbaz1", "BorluCariler2",
                          "KDVTutarlar1", "StokSnfTanmlar1", "ParolaDeitir1", "Kasa1",
                          "HAKKINDA1", "ToolButton29", "ToolButton17", "ToolButton19"})
        EXPECT_TRUE(ungoverned.contains(QLatin1String(n))) << n;
    for (const QString &n : ungoverned)
        EXPECT_TRUE(w.enabled(n)) << n.toStdString();
}

TEST_F(RightsTest, FailedQueryShowsErrorAndLeavesNoRights)
{
    const int user = 99;
    // All five flags are granted, so a right found missing further down can come only from the
    // failed query and not from the row.
    grant(user, QStringLiteral("kasa"), true, true, true, true, true);
    CurrentUserId = user;
    QSqlQuery q(db::connection());
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE sys.UserRights RENAME TO UserRightsX")));
    // The answer is scripted before the load, because the error window comes up inside
    // LoadUserRights().
    prompts.answer(prompt::Ok);
    TestWindow w;
    LoadUserRights(&w.window);
    ASSERT_EQ(prompts.asked().size(), 1u);  // one error window, not one per key
    EXPECT_EQ(prompts.last().kind, prompt::Kind::Error);
    EXPECT_EQ(prompts.last().caption, QStringLiteral("ReadModuleRights"));
    EXPECT_FALSE(Rights_kasa.Enterx);
    EXPECT_FALSE(w.enabled(QStringLiteral("KasaGiriklemleri1")));
    EXPECT_TRUE(w.enabled(QStringLiteral("Kasazet1")));
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE sys.UserRightsX RENAME TO UserRights")));
}

// A window with a door of each kind the table reaches by its key: a button
// pressed by a key of its own, one out of sight, an action, and an action
// on a key a text box keeps for itself.
struct Doors : QWidget {
    // The member initializers have run by now, so box, save and remove exist and already have this
    // window as parent.
    Doors()
    {
        auto *layout = new QVBoxLayout(this);
        // The element type is spelled out because a braced list of a QLineEdit and two QPushButton
        // pointers has no common type to deduce.
        for (QWidget *w : std::initializer_list<QWidget *>{box, save, remove})
            layout->addWidget(w);
        save->setObjectName(QStringLiteral("Kaydet"));
        remove->setObjectName(QStringLiteral("Sil"));
        // A child hidden explicitly stays hidden when its window is shown, which keeps this door
        // out of sight during the test.
        remove->hide();
        pressedByKey(save, Qt::Key_F2);
        pressedByKey(remove, Qt::Key_F9);
        connect(save, &QPushButton::clicked, [this] { ran << QStringLiteral("Kaydet"); });
        connect(remove, &QPushButton::clicked, [this] { ran << QStringLiteral("Sil"); });
        for (const auto &[name, key] : {std::pair{"Raporla", QKeySequence(Qt::CTRL | Qt::Key_R)},
                                        std::pair{"SatirSil", QKeySequence(Qt::Key_Delete)}}) {
            auto *a = new QAction(this);
            a->setObjectName(QLatin1String(name));
            a->setShortcut(key);
            // Adding the action to the widget is what makes its shortcut work while this window is
            // active; being its child is not enough.
            addAction(a);
            connect(a, &QAction::triggered, [this, a] { ran << a->objectName(); });
        }
        box->setText(QStringLiteral("abc"));
        const auto notes = &Rights_notlar;
        // The names here are the object names set above, so the two must change together. Kaydet
        // lists two flags and either one is enough: with only Updx set, F2 still runs it.
        declareRights(this, {
                                {"Kaydet", notes, &ModuleRights::Insx, &ModuleRights::Updx},
                                {"Sil", notes, &ModuleRights::Delx},
                                {"Raporla", notes, &ModuleRights::Repx},
                                {"SatirSil", notes, &ModuleRights::Delx},
                            });
    }
    QLineEdit *box = new QLineEdit(this);
    QPushButton *save = new QPushButton(QStringLiteral("Kaydet"), this);
    QPushButton *remove = new QPushButton(QStringLiteral("Sil"), this);
    // Object names of the doors that ran, in order; it stays empty when a key was refused or
    // reached no door.
    QStringList ran;
};

TEST_F(RightsTest, AKeyOfARefusedDoorSaysSoAndOnlyWhereTheDoorIsShown)
{
    const QString refused = QStringLiteral("\r\nYetkiniz Yetersiz !");
    struct Case {
        const char *what;
        ModuleRights rights;  // enter, insert, delete, update, report
        QKeySequence key;
        bool inBox;           // pressed in the text box, else on the button
        QStringList ran;
        bool told;
        // "bc" arises because the cursor is set to 0 before the key: Delete then removes the "a"
        // of "abc" and the door behind that key is not asked.
        QString boxAfter;
    };
    const Case cases[] = {
        {"either flag of a save button runs it", {false, false, false, true, false}, Qt::Key_F2, true, {"Kaydet"}, false, "abc"},
        {"neither refuses its key", {}, Qt::Key_F2, true, {}, true, "abc"},
        {"an action with its right", {false, false, false, false, true}, Qt::CTRL | Qt::Key_R, false, {"Raporla"}, false, "abc"},
        {"an action without it", {}, Qt::CTRL | Qt::Key_R, false, {}, true, "abc"},
        {"a door out of sight has no key", {}, Qt::Key_F9, false, {}, false, "abc"},
        {"a text box keeps its own key", {}, Qt::Key_Delete, true, {}, false, "bc"},
        {"elsewhere that key is the door's", {}, Qt::Key_Delete, false, {}, true, "abc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Set before Doors is built, since its doors are declared against this global struct.
        Rights_notlar = c.rights;
        Doors w;
        ASSERT_TRUE(showActive(w));
        QWidget *at = c.inBox ? static_cast<QWidget *>(w.box) : w.save;
        at->setFocus();
        // setText() leaves the cursor at the end, where Delete would have nothing to remove and
        // the case of the text box's own key would show no change.
        w.box->setCursorPosition(0);
        if (c.told)
            prompts.answer(prompt::Ok);
        QTest::keyClick(at, c.key[0].key(), c.key[0].keyboardModifiers());
        EXPECT_EQ(w.ran, c.ran);
        // Compares the whole list, so a refusal told twice fails as well as one not told.
        EXPECT_EQ(prompts.texts(), c.told ? QStringList{refused} : QStringList{});
        EXPECT_EQ(w.box->text(), c.boxAfter);
        // Texts pile up in prompts across the cases; without this the next case would also see
        // this one's refusal.
        prompts.clear();
    }
}

} // namespace
