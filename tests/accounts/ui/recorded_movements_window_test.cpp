// The recorded movements browser on a real company: its show (the last
// three days, a side-3 movement listed but not summed), a start date typed
// into its box, the title ordering, a template, and the closing and
// reverse-entry commands on the listed row, and its export.
#include "accounts/accounts.h"
#include "accounts/ui/accounts_windows.h"
#include "accounts/ui/balance_panel.h"
#include "accounts/ui/frm_carihareketekle.h"
#include "accounts/ui/frm_kayitli_cari_hareketleri.h"
#include "accounts/ui/frm_sorgu_sihirbazi.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/contracts/core_windows.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/ui/frm_kasa_yardim_f.h"
#include "core/ui/date_box.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/background_read.h"
#include "platform/db/dataset.h"
#include "platform/export/export_dialog.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"
#include "accounts/ui/window_typing.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using window_typing::focus;
using window_typing::key;
using window_typing::type;

// Receives the class name of the modal window a handler met. It outlives a single test, so read it
// just after the key that opens the window.
QString g_modal;

// Seeds two cards and five movements under a fixed clock, then opens the browser and waits until
// it is active. The tests drive it through keys, actions and direct calls, and read the result
// back through ids() and footer(). Their expected figures all derive from the rows inserted here.
struct RecordedMovementsWindow : CompanyTest {
    RecordedMovementsWindow() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    std::unique_ptr<TGlobalDataMod> module;
    Tkayitli_cari_hareketleri *w = nullptr;

    void SetUp() override
    {
        CompanyTest::SetUp();
        // The default date range counts back from this day: 10 March gives a start of 7 March,
        // which leaves movement 5 of 1 March outside.
        Clock::set(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        // Fixes two decimals, which the footer and export texts compared below depend on.
        TLDispMask = QStringLiteral("#,##0.00");
        registerAccounts();
        registerAccountsWindows();
        module = std::make_unique<TGlobalDataMod>();
        // The two cards differ in KART_DRM, 0 and 1, so that the card state filter can tell them
        // apart.
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM, MGRP_ID) VALUES "
                         "(5, 'C005', 'ALFA LTD', 0, 0), (6, 'C006', 'BETA AŞ', 1, 0)"));
        // 1 a debit of 100 with its counter-entry 2 of 40; 3 of side 3;
        // 4 a credit in the cash book; 5 before the last three days.
        ASSERT_TRUE(exec(
            "INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID, KASA_ID, "
            "CAHAID, EVRAK_NO, FATURA_ID, VDL_ID) VALUES "
            "(1, 5, '2026-03-08', 14, 1, 100, 1, 0, 0, 'B', -1, -1), "
            "(2, 5, '2026-03-09', 14, 2, 40, 1, 0, 1, 'A', -1, -1), "
            "(3, 5, '2026-03-10', 17, 3, 50, 1, 0, 0, 'C', -1, -1), "
            "(4, 6, '2026-03-09', 8, 2, 25, 1, 5, 0, 'D', -1, -1), "
            "(5, 6, '2026-03-01', 14, 1, 70, 1, 0, 0, 'E', -1, -1)"));
        auto *window = WindowRegistry::instance().onDemand(keys::Tkayitli_cari_hareketleri);
        w = qobject_cast<Tkayitli_cari_hareketleri *>(window);
        ASSERT_TRUE(w);
        w->show();
        w->activateWindow();
        // Typed keys and clicks need an active window, so no test starts before this holds.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void TearDown() override
    {
        // Destroys the window behind w as well; the fixture never deletes it itself.
        WindowRegistry::instance().destroyAll();
        module.reset();
    }
    QList<int> ids() const
    {
        QList<int> out;
        for (int r = 0; r < w->list->count(); ++r)
            out << w->list->value(r, QStringLiteral("ID")).toInt();
        // Sorted, so a comparison tells which movements are listed whatever ordering the window
        // has applied.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The count and figures, once read beside the window.
    QStringList footer() const
    {
        // The figures arrive after the list does, so this waits up to five seconds for the
        // counting text to leave both labels. On a timeout the expectation fails, but the current
        // texts are still returned.
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                return !w->kayitSayisi->text().contains(db::countingText())
                       && w->footer->Bakiye->text() != db::countingText();
            },
            5000));
        return {w->kayitSayisi->text(), w->footer->Borc->text(), w->footer->Alacak->text(),
                w->footer->Bakiye->text(), w->footer->Isaret->text()};
    }
    // Makes the movement with this ID the current row and gives the grid the focus, so that the
    // next key acts on that row. The ID must be listed: otherwise the current row stays as it was.
    void select(int id)
    {
        for (int r = 0; r < w->list->count(); ++r)
            if (w->list->value(r, QStringLiteral("ID")).toInt() == id)
                w->list->setCurrentRow(r);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->grid->setFocus();
    }
};

} // namespace

TEST_F(RecordedMovementsWindow, TheShowListsTheLastThreeDaysAndSumsOnlyDebitsAndCredits)
{
    EXPECT_EQ(w->windowTitle(), "Cari Hareketleri");
    EXPECT_TRUE(w->tarihKutusu->isChecked());
    EXPECT_EQ(w->baslangic->date(), QDate(2026, 3, 7));
    EXPECT_EQ(w->bitis->date(), QDate(2026, 3, 10));
    EXPECT_EQ(ids(), (QList<int>{1, 2, 3, 4}));
    // Side 3's 50 shows under ALACAK and counts in neither total.
    select(3);
    EXPECT_EQ(w->list->value(QStringLiteral("ALACAK")).toDouble(), 50.0);
    // Debit is movement 1's 100; credit is 40 + 25 = 65 from movements 2 and 4; the balance is 100
    // - 65 = 35 on the debit side. Counting side 3 would have made the credit 115.
    EXPECT_EQ(footer(), (QStringList{"Kayıt Sayısı :4", "100,00 ", "65,00 ", "35,00 ", "-B-"}));
    EXPECT_FALSE(w->actFiltreKaldir->isVisible());
}

TEST_F(RecordedMovementsWindow, ATypedStartDateAndAListClickReadTheListAndTheCountAgain)
{
    w->baslangic->setFocus();
    w->baslangic->selectAll();
    type(QStringLiteral("01.03.2026"));
    // Leaving the box is what puts the typed date into effect.
    key(Qt::Key_Tab);
    EXPECT_EQ(ids(), (QList<int>{1, 2, 3, 4, 5}));
    // Movement 5 now adds its 70: 100 + 70 = 170 debit, less the unchanged 65, leaves 105.
    EXPECT_EQ(footer(), (QStringList{"Kayıt Sayısı :5", "170,00 ", "65,00 ", "105,00 ", "-B-"}));
    // "Kullanım dışı": only BETA AŞ's movements.
    QListWidget *states = w->kartDurumlari;
    // The state list must be on the open tab page and scrolled to the item, or the mouse click
    // would miss it.
    w->findChild<QTabWidget *>()->setCurrentIndex(1);
    states->scrollToItem(states->item(1));
    QTest::mouseClick(states->viewport(), Qt::LeftButton, {}, states->visualItemRect(states->item(1)).center());
    EXPECT_EQ(ids(), (QList<int>{4, 5}));
    EXPECT_EQ(footer().first(), "Kayıt Sayısı :2");
}

TEST_F(RecordedMovementsWindow, TitlesAlternateTheirDirectionAndANewTitleStartsAscending)
{
    w->baslikTiklandi(QStringLiteral("BORC"), false);
    // BORC has no database column of its own to sort by; its title orders by the movement's side.
    EXPECT_EQ(w->list->orderBy(), "Order By Cari_hareketleri.HAREKET_TURU ASC");
    w->baslikTiklandi(QStringLiteral("BORC"), false);
    EXPECT_EQ(w->list->orderBy(), "Order By Cari_hareketleri.HAREKET_TURU DESC");
    // Movement 3 has the highest side, 3, so the descending order puts it first.
    EXPECT_EQ(w->list->value(0, QStringLiteral("ID")).toInt(), 3);
    w->baslikTiklandi(QStringLiteral("EVRAK_NO"), false);
    // The last direction was descending, yet another title does not inherit it.
    EXPECT_EQ(w->list->orderBy(), "Order By Cari_hareketleri.EVRAK_NO ASC");
    EXPECT_EQ(w->list->value(0, QStringLiteral("EVRAK_NO")).toString(), "A");
    w->Yenile();
    // A refresh drops the chosen ordering and leaves the placeholder in the query text.
    EXPECT_EQ(w->list->orderBy(), "/*Order By*/");
}

TEST_F(RecordedMovementsWindow, ATemplateDropsTheDatesAndStaysUntilTheFiltersAreRemoved)
{
    w->sablon(1);
    EXPECT_FALSE(w->tarihKutusu->isChecked());
    // Template 1 leaves the side 1 movements. Movement 5 of 1 March is among them, which shows
    // that the date range no longer applies.
    EXPECT_EQ(ids(), (QList<int>{1, 5}));
    EXPECT_EQ(footer(), (QStringList{"Kayıt Sayısı :2", "170,00 ", "0,00 ", "170,00 ", "-B-"}));
    EXPECT_TRUE(w->actFiltreKaldir->isVisible());
    w->hide();
    w->show();
    // Movement 5 falls to the date range, while 2, 3 and 4 stay out because of the template.
    EXPECT_EQ(ids(), (QList<int>{1}));  // the dates again, the template kept
    w->filtreKaldir();
    EXPECT_EQ(ids(), (QList<int>{1, 2, 3, 4}));
    EXPECT_FALSE(w->actFiltreKaldir->isVisible());
}

TEST_F(RecordedMovementsWindow, ClosingFollowsTheRuleAndTheReverseEntryOffersWhatIsLeft)
{
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // Movement 4 breaks both parts of the rule: it is a credit, side 2, and its KASA_ID is 5. F9
    // therefore ends in the warning.
    select(4);
    key(Qt::Key_F9);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("\r\nCari Hareket Kaydı'nın kapatılabilmesi için HAREKET "
                                                          "TÜRÜ'nün B/A dışı ve Kasa Kaydı yapılmamış olması gerekir.")});
    // Movement 3 meets the rule with side 3 and KASA_ID 0, so F9 opens the closing window, which
    // the handler leaves with Esc.
    select(3);
    window_typing::onModal([](QWidget *m) { QTest::keyClick(m, Qt::Key_Escape); }, &g_modal);
    key(Qt::Key_F9);
    EXPECT_EQ(g_modal, "Thareket_kapat");

    select(1);
    Money offered;
    int mode = -1;
    // The values are copied out while the entry window is open, and reject() then leaves it
    // without accepting the entry.
    window_typing::onModal(
        [&](QWidget *m) {
            auto *e = qobject_cast<Tcarihareketekle *>(m);
            ASSERT_TRUE(e);
            offered = e->xTutar;
            mode = e->cKD;
            e->reject();
        },
        &g_modal);
    key(Qt::Key_F8);
    EXPECT_EQ(g_modal, "Tcarihareketekle");
    // Movement 2 points at movement 1 through its CAHAID, so its 40 is taken off: 100 - 40 = 60.
    EXPECT_EQ(offered, Money::fromWhole(60));
    EXPECT_EQ(mode, EDIT_BA);
}

TEST_F(RecordedMovementsWindow, TheQueryWizardsTypedConditionsReplaceTheDatesAndStay)
{
    Tsorgu_sihirbazi *wizard = w->sihirbaz();
    // The handler picks fields by row number, 17 and 5, so a changed field list should fail here
    // first.
    ASSERT_EQ(wizard->alanlar->count(), 21);
    window_typing::onModal(
        [wizard](QWidget *m) {
            ASSERT_EQ(m, wizard);
            wizard->alanlar->setCurrentRow(17);  // "Toplam Tutar"
            EXPECT_EQ(focus(), wizard->deger1);
            // Chosen by its data value, not its position; it becomes the ">" in the filter text
            // below.
            wizard->islem1->setCurrentIndex(wizard->islem1->findData(5));
            wizard->deger1->setFocus();
            type(QStringLiteral("30"));
            // Inside the wizard F1 adds the condition being edited; in the browser the same key
            // opens the wizard.
            key(Qt::Key_F1);
            wizard->alanlar->setCurrentRow(5);  // "B / A"
            // Typed as the list does not spell it, it is still the list's item.
            type(QStringLiteral("borç"));
            key(Qt::Key_F1);
            ASSERT_EQ(wizard->kosullar->count(), 2);
            EXPECT_EQ(wizard->kosullar->item(1)->text(), "(B / A = BORÇ)");
            wizard->sorguCalistir();
        },
        &g_modal);
    // Returns once the handler has run the query, so the checks below see the finished result.
    key(Qt::Key_F1);
    EXPECT_EQ(w->vfQ.toStdString(), "(cari_hareketleri.TUTAR > 30) and (cari_hareketleri.HAREKET_TURU = 1)");
    EXPECT_FALSE(w->tarihKutusu->isChecked());
    // Movements 1 and 5 are debits of 100 and 70. The amounts of 2 and 3 also exceed 30 but their
    // sides are 2 and 3, and 4 fails on both counts.
    EXPECT_EQ(ids(), (QList<int>{1, 5}));
    EXPECT_EQ(footer().first(), "Kayıt Sayısı :2");
}

// The footer opens in the settings' currency at each show; the arrows move
// along the list; the pin keeps the window on top; the wizard's "?" shows
// its block of helpmsg.txt.
TEST_F(RecordedMovementsWindow, SettingsCurrencyArrowsPinAndWizardHelp)
{
    EXPECT_EQ(w->footer->currency(), 1);
    w->close();
    settings().setValue(QStringLiteral("drp_pt"), 2);
    w->show();
    // The stored setting and the currency differ by one here: 2 gives 3.
    EXPECT_EQ(w->footer->currency(), 3);
    // The fourth text is the balance. The seeded movements all have PTID 1, so currency 3 has
    // nothing to sum.
    EXPECT_EQ(footer().at(3), "0,00 ");

    // The steps build on each other over four rows: last (3), back one (2), first (0), forward one
    // (1). Reordering the pairs changes the expected rows.
    for (const auto &[name, row] : {std::pair{"actGezin4", 3}, {"actGezin2", 2}, {"actGezin1", 0}, {"actGezin3", 1}}) {
        w->findChild<QAction *>(QLatin1String(name))->trigger();
        EXPECT_EQ(w->list->currentRow(), row) << name;
    }
    auto *pin = w->findChild<QToolButton *>(QStringLiteral("btnPin"));
    ASSERT_TRUE(pin);
    pin->click();
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt hides a window when its flags change, so the pin has to show it again.
    EXPECT_TRUE(w->isVisible());
    pin->click();
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    QFile help(AppDir + QStringLiteral("helpmsg.txt"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    // The escaped bytes are the UTF-8 form of "ş". Of the two blocks, the wizard must pick y2 and
    // leave out y1.
    help.write("<y1>\nBa\xc5\x9fka\n</y1>\n<y2>\nKo\xc5\x9fullar\n</y2>\n");
    help.close();
    // SetUp registers just the account windows, so the help window is added and created here,
    // before the button looks for it.
    WindowRegistry::instance().add<Tkasa_yardim_f>(keys::Tkasa_yardim_f);
    WindowRegistry::instance().createAutoCreated();
    w->sihirbaz()->findChild<QPushButton *>(QStringLiteral("btnYardim"))->click();
    auto *shown = WindowRegistry::instance().autoCreatedAs<Tkasa_yardim_f>(QStringLiteral("Tkasa_yardim_f"));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->Memo1->toPlainText().contains(QStringLiteral("Koşullar")));
    EXPECT_FALSE(shown->Memo1->toPlainText().contains(QStringLiteral("Başka")));
    shown->close();
}

TEST_F(RecordedMovementsWindow, VeriAktarWritesTheShownColumnsWithTheCalculatedDebitAndCredit)
{
    QAction *exportAction = nullptr;
    for (QAction *a : w->findChildren<QAction *>())
        if (a->text().startsWith(QStringLiteral("Veri Aktar (")))
            exportAction = a;
    ASSERT_TRUE(exportAction);
    const QString file = company.dir() + QStringLiteral("hareketler.csv");
    bool written = false;
    // The trigger below blocks in the modal dialog, so this is queued first and runs from the
    // dialog's own event loop. A failed assertion in it leaves only the lambda, which is why
    // written is checked again afterwards.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<dataexport::ExportDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->setFormat(dataexport::Format::Text);
        dialog->setFileName(file);
        written = dialog->exportNow();
        dialog->close();
    });
    exportAction->trigger();
    ASSERT_TRUE(written);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The byte order mark is removed, or it would stick to the first title. The final line break
    // yields an empty last element, matching the newline that ends the expected text.
    const QStringList lines = QString::fromUtf8(f.readAll()).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"));
    QStringList shown;
    for (const QString &line : lines)
        shown << line.section(QLatin1Char(';'), 0, 7);
    // Each amount appears in one column, with 0,00 in the other: side 1 under BORÇ, sides 2 and 3
    // under ALACAK. Movement 5 is missing because the export keeps the default date range.
    EXPECT_EQ(shown.join(QLatin1Char('\n')),
              QString::fromUtf8("Cari Kodu;Ticari Unvanı;İşlem Tarihi;Açıklama;İşlem Şekli;BORÇ;ALACAK;PT\n"
                                "C005;ALFA LTD;08.03.2026;;NAKİT;100,00;0,00;TL\n"
                                "C005;ALFA LTD;09.03.2026;;NAKİT;0,00;40,00;TL\n"
                                "C006;BETA AŞ;09.03.2026;;HAVALE;0,00;25,00;TL\n"
                                "C005;ALFA LTD;10.03.2026;;SENET;0,00;50,00;TL\n"));
}
