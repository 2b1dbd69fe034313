// The main window's keys: the 14-row table and its modifier rules, and the
// menu shortcuts on a real window with Qt's own key delivery: a disabled
// item's key goes to its command alone (which refuses it), an item of a
// hidden menu still fires, and no key runs a command twice.
#include "core/ui/key_dispatcher.h"
#include "core/ui/main_commands.h"
#include "support/window_steps.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(KeyTable, FirstMatchingRowWinsAndCtrlMeansExactlyControl)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier,
                                shift = Qt::ShiftModifier, alt = Qt::AltModifier;
    const struct { int key; Qt::KeyboardModifiers mods; const char *item; } cases[] = {
        {Qt::Key_F12, none, "kapat"},
        {Qt::Key_F12, ctrl | shift, "kapat"},
        {Qt::Key_F5, ctrl, "KasaRaporSihirbaz1"},
        {Qt::Key_F5, ctrl | Qt::KeypadModifier, "KasaRaporSihirbaz1"},
        {Qt::Key_F5, ctrl | shift, "KasaGiriklemleri1"},  // not exactly Control: the F5 row
        {Qt::Key_F5, shift, "KasaGiriklemleri1"},
        {Qt::Key_F1, alt, "KasaKaytSihirbaz1"},
        {Qt::Key_F6, ctrl, "YeniCariHareketi1"},
        {Qt::Key_F6, ctrl | alt, "YeniCariKart1"},
        {Qt::Key_F7, ctrl, "YeniCariHareketitaksitli1"},
        {Qt::Key_F7, shift, "KaytlCarikartlar1"},
        {Qt::Key_F8, ctrl, "GrupluCariRaporu1"},
        {Qt::Key_F8, none, "KaytlCariHareketleri1"},
        {Qt::Key_F9, ctrl, "YeniFirmaeki1"},
        {Qt::Key_F9, shift, "ekTakibiFirmaMteri1"},
        {Qt::Key_F10, ctrl, "YeniMterieki1"},
        {Qt::Key_F10, none, ""},
        {Qt::Key_F10, ctrl | shift, ""},
        {Qt::Key_F11, shift, "PersonelTakibi1"},
        {Qt::Key_F2, none, ""},
        {Qt::Key_A, ctrl, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TusTablosuSatiri(c.key, c.mods), QString::fromLatin1(c.item))
            << c.key << " " << int(c.mods);
}

struct MainWindowKeys : ::testing::Test {
    QMainWindow window;
    QMenu *kasa = nullptr;
    QMenu *cari = nullptr;
    QStringList ran;      // what the dispatcher ran
    QStringList fired;    // what Qt's shortcut map triggered on its own
    TusDagitici *tuslar = nullptr;

    QAction *add(QMenu *menu, const char *name, const char *key = nullptr)
    {
        QAction *a = menu->addAction(QString::fromLatin1(name));
        a->setObjectName(QString::fromLatin1(name));
        if (key)
            a->setShortcut(QKeySequence(QString::fromLatin1(key)));
        QObject::connect(a, &QAction::triggered, [this, a] { fired << a->objectName(); });
        return a;
    }

    void SetUp() override
    {
        kasa = window.menuBar()->addMenu("Kasa İşlemleri");
        add(kasa, "KasaKaytSihirbaz1", "F1");
        add(kasa, "KasaGiriklemleri1", "F5");
        add(kasa, "KasaRaporSihirbaz1", "Ctrl+F5");
        cari = window.menuBar()->addMenu("Cari İşlemleri");
        add(cari, "YeniCariKart1", "F6");
        add(cari, "YeniCariHareketi1", "Ctrl+F6");
        QMenu *ek = window.menuBar()->addMenu("Ek Modüller");
        add(ek, "ekTakibiFirmaMteri1", "F9");
        add(ek, "YeniFirmaeki1", "Ctrl+F9");
        window.setCentralWidget(new QLineEdit);
        tuslar = new TusDagitici(&window, [this](const QString &name) { ran << name; });
        ASSERT_TRUE(showActive(window));
        window.centralWidget()->setFocus();
    }

    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(window.centralWidget(), Qt::Key(key), mods);
    }
    QAction *item(const char *name) { return window.findChild<QAction *>(QString::fromLatin1(name)); }
};

TEST_F(MainWindowKeys, MenuShortcutsRunOnceAndADisabledItemsKeyReachesOnlyItsCommand)
{
    press(Qt::Key_F5);
    press(Qt::Key_F5, Qt::ControlModifier);
    press(Qt::Key_F9);
    press(Qt::Key_F9, Qt::ControlModifier);
    press(Qt::Key_F12);
    EXPECT_EQ(ran, (QStringList{"KasaGiriklemleri1", "KasaRaporSihirbaz1", "ekTakibiFirmaMteri1",
                                "YeniFirmaeki1", "kapat"}));
    EXPECT_TRUE(fired.isEmpty()) << fired.join(' ').toStdString();

    // A disabled item: its own key goes to its command, which refuses it,
    // and no further; so does the key table's row with other modifiers.
    ran.clear();
    item("KasaGiriklemleri1")->setEnabled(false);
    press(Qt::Key_F5);
    press(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(ran, (QStringList{"KasaGiriklemleri1", "KasaGiriklemleri1"}));
    EXPECT_TRUE(fired.isEmpty());
}

TEST_F(MainWindowKeys, ItemsOfAHiddenMenuStillFire)
{
    cari->menuAction()->setVisible(false);
    press(Qt::Key_F6);
    press(Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(ran, (QStringList{"YeniCariKart1", "YeniCariHareketi1"}));
    EXPECT_TRUE(fired.isEmpty());
}

TEST_F(MainWindowKeys, KeysOfOtherWindowsAreLeftAlone)
{
    QLineEdit other;
    ASSERT_TRUE(showActive(other));
    QTest::keyClick(&other, Qt::Key_F5);
    QTest::keyClick(&other, Qt::Key_F12);
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(MainWindowKeys, F12ClosesTheMainWindowThroughTheCommands)
{
    delete tuslar;
    AnaKomutlariBagla(&window);
    press(Qt::Key_F12);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
