// A user without the report rights of the accounts presses every report,
// export and print door of the account windows, with a card and its
// movements listed: the doors are disabled, and the items behind them do
// nothing when reached anyway: no preview, no export dialog, no question.
#include "accounts/accounts.h"
#include "accounts/ui/accounts_windows.h"
#include "accounts/ui/frm_cari_listesi_b_a.h"
#include "accounts/ui/frm_tediye_tahsilat.h"
#include "core/contracts/cari.h"
#include "core/data_modules.h"
#include "core/window_registry.h"
#include "support/company_fixture.h"
#include "support/report_doors.h"
#include "support/scripted_prompts.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Logs in with full rights, makes the windows and seeds one card with one movement, and only then
// withdraws the report rights. The tests press doors or fire actions on these windows and watch
// for whatever would open.
struct AccountReportDoors : CompanyTest {
    AccountReportDoors() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    std::unique_ptr<TGlobalDataMod> module;

    void SetUp() override
    {
        CompanyTest::SetUp();
        registerAccounts();
        registerAccountsWindows();
        module = std::make_unique<TGlobalDataMod>();
        WindowRegistry::instance().createAutoCreated();
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, MGRP_ID, KART_DRM) VALUES (1, 'C1', 'ALFA', 1, 0)"));
        ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID) "
                         "VALUES (1, 1, '2026-03-01', 14, 1, 150, 1)"));
        // Comes after the auto-created windows are made, so those cannot rely on the rights they
        // saw at creation; their doors have to follow the rights as they are when used.
        report_doors::withoutReportRights();
    }
    void TearDown() override
    {
        WindowRegistry::instance().destroyAll();
        module.reset();
    }
    // Finds a window by class name, taking the auto-created one if there is one and otherwise
    // making it on demand. Callers still check the result for null.
    QWidget *window(const char *name)
    {
        auto &r = WindowRegistry::instance();
        const QString className = QString::fromLatin1(name);
        auto *w = qobject_cast<QWidget *>(r.autoCreated(className));
        return w ? w : r.onDemand(className);
    }
};

} // namespace

TEST_F(AccountReportDoors, NothingPreviewsOrExportsWithoutTheReportRight)
{
    auto *statement = dynamic_cast<contracts::Tcari_hareketleri *>(window("Tcari_hareketleri"));
    ASSERT_TRUE(statement);
    // Loads card 1, so that a silent report door cannot be explained by an empty statement; the
    // balance list below is filled for the same reason.
    statement->GooCRecord__(1, 0);
    auto *balances = qobject_cast<Tcari_listesi_b_a *>(window("Tcari_listesi_b_a"));
    ASSERT_TRUE(balances);
    balances->tstag = 3;
    balances->prepareList(3, false);

    struct Case {
        const char *window;
        const char *door;
    };
    // Pairs a window class with the object name of one of its buttons or actions. A window with
    // several doors appears once for each.
    const Case cases[] = {
        {"Tcari_sorguf", "btnRaporlar"},
        {"Tcari_sorguf", "actSihirbaz2"},
        {"Tcari_hareketleri", "btnRaporlar"},
        {"Tcari_listesi_b_a", "btnRaporlar"},
        {"Tkayitli_cari_hareketleri", "btnRaporlar"},
        {"Tcari_hareketleri_arsiv", "actVeriAktar"},
        {"Tcari_vadeli_kayit_detay", "btnRapor"},
        {"Tcari_vadeli_kayit_detay", "btnMakbuz"},
        {"Tcari_gruplu_rapor", "actRaporla"},
        {"Tcari_gruplu_rapor", "actVeriAktar"},
        {"Tcari_rapor_sihirbazi", "actRaporlar"},
        {"Tcari_rapor_sihirbazi", "actVeriAktar"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.door);
        QWidget *w = window(c.window);
        ASSERT_TRUE(w);
        w->show();
        // Made anew for each door and after show(), so that what is recorded belongs to this press
        // and not to opening the window or to an earlier door.
        ScriptedPrompts prompts;
        report_doors::ReportWatch watch;
        report_doors::press(w, QString::fromLatin1(c.door));
        EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(u',').toStdString();
        EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(u',').toStdString();
    }
}

// The receipt prints with the report right of the module that opened it,
// handed over by its caller: the cash book's here.
TEST_F(AccountReportDoors, TheReceiptPrintsOnlyWithItsCallersReportRight)
{
    // Both Tag values are tried against the doors of both pages, so a refusal cannot depend on
    // which page the receipt opened with.
    for (int tag : {1, 2}) {
        SCOPED_TRACE(tag);
        Ttediye_tahsilat receipt;
        receipt.Tag = tag;
        // The receipt does not look up a right by itself; it goes by the rights set here before it
        // is shown.
        receipt.rights = Rights_kasa;
        receipt.fillPage(QStringLiteral("M-1"), Money::fromWhole(150), QStringLiteral("Kira"));
        receipt.show();
        ScriptedPrompts prompts;
        report_doors::ReportWatch watch;
        for (const char *door : {"btnYazdir1", "btnOnizle1", "btnYazdir2", "btnOnizle2"})
            report_doors::press(&receipt, QString::fromLatin1(door));
        // The print key has to be refused as well as the buttons, and the refusal must leave the
        // receipt open.
        EXPECT_EQ(report_doors::pressKey(&receipt, QKeySequence(Qt::Key_F2)), report_doors::kRefused);
        EXPECT_TRUE(receipt.isVisible());
        EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(u',').toStdString();
        EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(u',').toStdString();
    }
    // The right is granted before a new receipt is set up. This shows that the doors were shut by
    // the missing right and not by the receipt itself.
    Rights_kasa.Repx = true;
    Ttediye_tahsilat allowed;
    allowed.Tag = 1;
    allowed.rights = Rights_kasa;
    allowed.show();
    EXPECT_TRUE(allowed.findChild<QPushButton *>(QStringLiteral("btnYazdir1"))->isEnabled());
    EXPECT_TRUE(allowed.findChild<QPushButton *>(QStringLiteral("btnOnizle1"))->isEnabled());
}

TEST_F(AccountReportDoors, NewMovementItemsOfTheStatementFollowTheInsertRight)
{
    // Withdrawn before the statement is loaded and shown, so its items are checked against the
    // reduced right.
    Rights_cari_hareket.Insx = false;
    auto *statement = dynamic_cast<contracts::Tcari_hareketleri *>(window("Tcari_hareketleri"));
    ASSERT_TRUE(statement);
    // With a card loaded, a disabled item points to the insert right and not to a missing card.
    statement->GooCRecord__(1, 0);
    QWidget *w = WindowRegistry::widgetOf(statement);
    w->show();
    ScriptedPrompts prompts;
    for (const char *door : {"actYeniTahsilat", "actYeniTediye", "actYeniDiger", "actYeniVadeli"}) {
        SCOPED_TRACE(door);
        auto *a = w->findChild<QAction *>(QLatin1String(door));
        ASSERT_TRUE(a);
        EXPECT_FALSE(a->isEnabled());
        // An entry window reached anyway is closed again, and fails the test.
        QObject guard;
        // If the action opens a modal window, the emit below blocks and this timer fires inside
        // that window's event loop, closing it so the test can go on. If nothing opens, guard goes
        // out of scope at the end of the pass and the timer dies with it.
        QTimer::singleShot(200, &guard, [door] {
            if (QWidget *entry = QApplication::activeModalWidget()) {
                ADD_FAILURE() << door << " opened " << entry->metaObject()->className();
                entry->close();
            }
        });
        // trigger() does nothing on a disabled action, so the signal is emitted directly to reach
        // the handler behind it.
        emit a->triggered();
    }
    // The one row is the movement seeded in SetUp; a second would mean that an item had saved
    // something.
    EXPECT_EQ(value("SELECT COUNT(*) FROM cari_hareketleri").toInt(), 1);
}
