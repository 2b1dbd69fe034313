// The term-records list window on a real company: its first show (this
// month, TL, "VADELİ ALACAK"), a title typed into the search box, the
// presets and the two list calls built once for their final combination,
// "<Tümü>" totals, narrowing to the current account, the action caption,
// the invoice item, and the SMS list of every listed item.
#include "accounts/accounts.h"
#include "accounts/sms_handoff.h"
#include "accounts/ui/accounts_windows.h"
#include "accounts/ui/frm_cari_gruplu_rapor_vadeli.h"
#include "accounts/ui/frm_cari_tahsilat_tediye.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/ui/date_box.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/background_read.h"
#include "platform/db/dataset.h"
#include "platform/inifile.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"
#include "accounts/ui/window_typing.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Puts a small company behind the real window. SetUp() fixes the date, registers the windows,
// writes three accounts with their instalments and payments, and only then has the registry create
// the window that w points to. The registry destroys that window, so w is never deleted here and
// must not be used after destroyAll(). The tests drive the window's own controls and calls, then
// compare the ids that keys() reads from the list on show.
struct TermListWindow : CompanyTest {
    TermListWindow() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    std::unique_ptr<TGlobalDataMod> module;
    Tcari_gruplu_rapor_vadeli *w = nullptr;

    void SetUp() override
    {
        CompanyTest::SetUp();
        // The window starts on the current month, so the date is fixed before it exists: 10 March
        // gives 01.03.2026 to 31.03.2026.
        Clock::set(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        TLSymbol = "TL";
        registerAccounts();
        registerAccountsWindows();
        module = std::make_unique<TGlobalDataMod>();
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI, KART_DRM, MGRP_ID, IADI_SOYADI, GSM) VALUES "
                         "(1, 'AB1', 'O''Brien', 0, 1, 'Ayşe', '0532'), (2, 'AB10', 'Beta', 0, 2, 'Can', ' '), "
                         "(3, 'XAB', 'Gamma', 1, 1, 'Ece', '0533')"));
        ASSERT_TRUE(exec("INSERT INTO cari_hareketleri_araci (CHID, CID, FTR) VALUES (10, 1, 0), (20, 2, 1), (30, 3, 0)"));
        // Of these only 1, 2 and 6 pass the first show's filter of March, PTID 1 and side 2. Item
        // 3 is side 1, item 4 has PTID 2, and 5 and 7 fall in April.
        ASSERT_TRUE(exec(
            "INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, PTID, HAREKET_CINSI, "
            "HAREKET_TURU, CRID) VALUES (1, 10, '2026-03-05', 100, 'E1', 1, 20, 2, 1), "
            "(2, 10, '2026-03-20', 50.5, 'E2', 1, 18, 2, 1), (3, 20, '2026-03-05', 30, 'E3', 1, 4, 1, 2), "
            "(4, 20, '2026-03-07', 7, 'E4', 2, 20, 2, 2), (5, 30, '2026-04-02', 9, 'E5', 1, 99, 2, 3), "
            "(6, 30, '2026-03-10', 4, 'E6', 1, 18, 2, 3), (7, 10, '2026-04-05', 1, 'E7', 3, 20, 2, 1)"));
        // Payment refs 1 and 2 are also instalment refs, so equal ids do not tell which list is
        // shown; closedShown() has to be checked beside keys().
        ASSERT_TRUE(exec("INSERT INTO cari_taksit_odemeler (ODEMEREF, CHID, TAKSIT_TARIH, ODEME_TARIHI, TAKSIT_TUTAR, "
                         "PTID, HAREKET_CINSI, HAREKET_TURU) VALUES (1, 20, '2026-02-01', '2026-03-03', 12, 1, 4, 1), "
                         "(2, 10, '2026-02-01', '2026-01-03', 8, 1, 20, 2)"));
        WindowRegistry::instance().createAutoCreated();
        w = static_cast<Tcari_gruplu_rapor_vadeli *>(
            WindowRegistry::widgetOf(WindowRegistry::instance().autoCreated(keys::Tcari_gruplu_rapor_vadeli)));
        ASSERT_TRUE(w);
    }
    void TearDown() override
    {
        // The windows go before the data module they were created after.
        WindowRegistry::instance().destroyAll();
        module.reset();
    }
    void showWindow()
    {
        w->show();
        w->activateWindow();
        // Typed keys go to the application's focus widget, and there is none until one of its
        // windows is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // The count and totals, read beside the window, have come.
    void waitForFooter()
    {
        // The wait keeps the event loop running, so the background results can reach the labels;
        // after five seconds it gives up and the expectation fails.
        EXPECT_TRUE(QTest::qWaitFor([this] {
            return !w->kayitSayisi->text().contains(db::countingText()) && w->toplamlar->text() != db::countingText();
        }, 5000));
    }
    QStringList keys()
    {
        db::Dataset *list = w->shownList();
        QStringList out;
        // A list that is not open gives no ids, so a query that failed shows up as an empty
        // result.
        for (int r = 0; list->isOpen() && r < list->count(); ++r)
            out << list->value(r, w->closedShown() ? "ODEMEREF" : "TAKSREF").toString();
        return out;
    }
};

} // namespace

TEST_F(TermListWindow, FirstShowAndATitleTypedIntoTheSearchBox)
{
    showWindow();
    EXPECT_EQ(w->hareketTuru->currentText(), "VADELİ ALACAK");
    EXPECT_EQ(w->paraTuru->currentData().toInt(), 1);
    EXPECT_EQ(w->baslangic->text(), "01.03.2026");
    EXPECT_EQ(w->bitis->text(), "31.03.2026");
    // Rows run by account code, then by due date: item 6 is due before item 2 but comes last, as
    // its account is XAB.
    EXPECT_EQ(keys(), QStringList({"1", "2", "6"}));
    waitForFooter();
    EXPECT_EQ(w->kayitSayisi->text(), " Kayıt Sayısı : 3");
    EXPECT_TRUE(w->toplamlar->text().startsWith(" Toplam : ")) << w->toplamlar->text().toStdString();
    EXPECT_TRUE(w->toplamlar->text().endsWith(" TL ")) << w->toplamlar->text().toStdString();
    EXPECT_EQ(w->actTahsilat->text(), "Tahsilat Yap");

    // type() sends its keys to whatever has the focus, so the search box must have it first.
    w->aranan->setFocus();
    // The apostrophe has to survive the query and the case must not matter: "o'b" finds "O'Brien",
    // whose March items in TL are 1 and 2.
    window_typing::type("o'b");
    EXPECT_EQ(keys(), QStringList({"1", "2"}));
    waitForFooter();
    EXPECT_EQ(w->kayitSayisi->text(), " Kayıt Sayısı : 2");

    // Every currency: three sums; the debit side reads "Ödeme Yap".
    w->paraTuru->setCurrentIndex(3);
    waitForFooter();
    EXPECT_TRUE(w->toplamlar->text().startsWith(" Toplamlar : ")) << w->toplamlar->text().toStdString();
    w->hareketTuru->setCurrentIndex(0);
    EXPECT_EQ(w->actTahsilat->text(), "Ödeme Yap");
}

// The open list reads from the account on: the due date and the amount
// are in sight at 1366 pixels, with whole captions; no id shows.
TEST_F(TermListWindow, TheAccountDueDateAndAmountAreInSightFirst)
{
    showWindow();
    QTableView *grid = w->openGrid;
    QHeaderView *header = grid->horizontalHeader();
    db::Dataset *list = w->shownList();
    const auto column = [list](const char *field) { return list->fieldIndex(QLatin1String(field)); };
    EXPECT_EQ(header->logicalIndex(header->visualIndex(column("CARIKODU"))), column("CARIKODU"));
    int firstShown = -1;
    // Walks the columns in the order seen on screen, passing over hidden ones, since the first in
    // the dataset need not be the first shown.
    for (int v = 0; v < header->count() && firstShown < 0; ++v)
        if (!header->isSectionHidden(header->logicalIndex(v)))
            firstShown = header->logicalIndex(v);
    EXPECT_EQ(firstShown, column("CARIKODU"));
    for (const char *field : {"TAKSIT_TARIH", "TAKSIT_TUTAR"}) {
        const int c = column(field);
        // The right edge is what counts: a column starting at 1300 and 100 wide would end at 1400
        // and fail.
        EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), 1366) << field;
        // A section at least as wide as its size hint has room for its whole caption.
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << field;
    }
    // The ids stay in the dataset, where keys() reads TAKSREF, so only the grid may hide them.
    for (const char *id : {"CHID", "RCN", "TAKSREF", "PTID", "MGRP_ID"})
        EXPECT_TRUE(grid->isColumnHidden(column(id))) << id;
    EXPECT_EQ(list->caption(QStringLiteral("TAKSIT_TUTAR")), "Ödenecek Tutar");
}

TEST_F(TermListWindow, PresetsAndListCallsEndInTheirCombination)
{
    showWindow();
    // The cases run one after another on the same window, so each must also replace the filters
    // and the list its predecessor left. The expected ids are TAKSREF for the open list and
    // ODEMEREF for the closed one. Items 7 and 4 under the third case show that the preset limits
    // neither the month nor the currency.
    const struct {
        const char *name;
        std::function<void()> apply;
        bool closed;
        QStringList keys;
    } cases[] = {
        {"firm cheques to pay", [this] { w->ppListx(1); }, false, {"3"}},
        {"firm cheques paid", [this] { w->ppListx(2); }, true, {"1"}},
        {"customer cheques to collect", [this] { w->ppListx(3); }, false, {"1", "7", "4"}},
        {"customer cheques collected", [this] { w->ppListx(4); }, true, {"2"}},
        {"instalments due on the 10th", [this] { w->list_cr_vadeli(QDate(2026, 3, 10), 1, 5); }, false, {"6"}},
        {"one account, exact", [this] {
             // With an exact match "AB1" must leave out AB10, whose item 4 would otherwise be
             // listed.
             w->matchItems[0]->setChecked(true);
             w->list_cari_vadeli_hareketler("AB1");
         }, false, {"1", "2", "7"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.apply();
        EXPECT_EQ(w->closedShown(), c.closed);
        EXPECT_EQ(w->closedGrid->isVisible(), c.closed);
        EXPECT_EQ(keys(), c.keys);
    }
    // Narrowing to the current account with "starts with" lists AB10 too.
    w->matchItems[1]->setChecked(true);
    w->ppListx(3);
    // Narrowing takes the account from the current row, here item 1 of AB1.
    w->openList->first();
    w->aktifCariyeDaralt(true);
    EXPECT_EQ(w->aranan->text(), "AB1");
    // Item 2 is of kind 18, not 20, so the narrowing has dropped the preset's cheque filter; item
    // 3 stays out because it is on side 1.
    EXPECT_EQ(keys(), QStringList({"1", "2", "7", "4"}));
}

TEST_F(TermListWindow, InvoiceItemOnlyOnInvoiceRowsAndTheSmsListOfEveryItem)
{
    showWindow();
    // This preset lists all the items of side 2, in any month, currency or kind.
    w->ppListx(0);
    ASSERT_EQ(keys(), QStringList({"1", "2", "7", "4", "6", "5"}));
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // The first row belongs to record 10, whose FTR is 0, so the call must end in the message
    // below.
    w->openList->first();
    w->faturaDetaylari();
    EXPECT_EQ(prompts.texts().last(), "\r\nAktif cari hareket kaydının fatura bağıntısı bulunamadı !");

    // Three items of one account give three rows; a blank GSM is skipped.
    folder.writeFile("Pelsor.exe", "#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
    // The script stands in for the SMS program and needs the execute right; once run, it leaves
    // the file "started" beside itself.
    QFile::setPermissions(folder.file("Pelsor.exe"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    w->listeSms();
    QStringList rows;
    {
        // The block lets the query and the handle go before removeDatabase(), which Qt requires of
        // a connection no longer in use.
        QSqlDatabase file = QSqlDatabase::addDatabase("QSQLITE", "sms_check");
        file.setDatabaseName(sms_handoff::filePath());
        ASSERT_TRUE(file.open());
        QSqlQuery q(file);
        ASSERT_TRUE(q.exec("SELECT MUSTERI_KODU, SOYADI_ADI, CEP_TEL, ODEME_TARIHI, ODEME_TUTARI FROM sms_listesi"));
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString(), q.value(4).toString()}
                        .join('|');
    }
    QSqlDatabase::removeDatabase("sms_check");
    // AB10 is missing because its GSM is a single space, which counts as blank.
    EXPECT_EQ(rows, QStringList({"AB1|Ayşe|0532|2026-03-05|100", "AB1|Ayşe|0532|2026-03-20|50.5",
                                 "AB1|Ayşe|0532|2026-04-05|1", "XAB|Ece|0533|2026-03-10|4",
                                 "XAB|Ece|0533|2026-04-02|9"}));
    // The program runs on its own, so its mark is polled for, at most 100 times 20 ms, about two
    // seconds.
    for (int i = 0; i < 100 && !QFile::exists(folder.file("started")); ++i)
        QTest::qWait(20);
    EXPECT_TRUE(QFile::exists(folder.file("started")));
}

TEST_F(TermListWindow, ReopenedAfterThePaymentsShowsTheOpenListWithItsIndexesRestored)
{
    showWindow();
    w->islemSekli->setCurrentIndex(5);
    w->ppListx(4);
    ASSERT_TRUE(w->closedShown());
    // Read after the preset has run, so these are the indexes it left, and the ones that must be
    // there again on reopening.
    const int direction = w->hareketTuru->currentIndex();
    const int kind = w->islemSekli->currentIndex();
    w->close();
    showWindow();
    EXPECT_FALSE(w->closedShown());
    EXPECT_TRUE(w->openGrid->isVisible());
    EXPECT_FALSE(w->closedGrid->isVisible());
    EXPECT_EQ(w->hareketTuru->currentIndex(), direction);
    // An equal index alone would not show that the box holds the right items, so its text is
    // checked too.
    EXPECT_EQ(w->hareketTuru->currentText(), "VADELİ ALACAK");
    EXPECT_EQ(w->islemSekli->currentIndex(), kind);
    EXPECT_EQ(keys(), QStringList({"1"}));  // customer cheques in TL due this month
}

TEST_F(TermListWindow, ACollectionRebuildsTheListOnTheSameRowNumber)
{
    std::unique_ptr<TDATA_TABLOLAR> tables = std::make_unique<TDATA_TABLOLAR>();
    IniFile(AppDir + QStringLiteral("TahsilatTediteAyar.ini"))
        .writeBool(QStringLiteral("Ayarlar"), QStringLiteral("chkYazdir"), false);
    // SetUp() wrote payments 1 and 2 with fixed refs; counters set well above keep the ids of the
    // new records clear of existing ones.
    ASSERT_TRUE(exec("UPDATE ref_cari_taksit_odemeler SET REC_ID = 50"));
    ASSERT_TRUE(exec("UPDATE ref_cari_hareketleri SET REC_ID = 300"));
    showWindow();
    ASSERT_EQ(keys(), QStringList({"1", "2", "6"}));
    // Rows count from 0, so this is item 2, the one the collection window must open with.
    w->openList->setCurrentRow(1);
    // tahsilatYap() does not return while its modal window is open, so the click is queued first
    // and runs from that window's event loop.
    QTimer::singleShot(0, [] {
        auto *c = qobject_cast<Tcari_tahsilat_tediye *>(QApplication::activeModalWidget());
        ASSERT_TRUE(c);
        EXPECT_EQ(c->_TAKSREF, 2);
        c->TamamClick();
    });
    w->tahsilatYap();
    EXPECT_EQ(keys(), QStringList({"1", "6"}));
    // Item 2 has left the list, so row 1 now holds item 6: the position is kept, not the record.
    EXPECT_EQ(w->openList->currentRow(), 1);
    // One payment of record 10 came from SetUp(), the other from this collection.
    EXPECT_EQ(value("SELECT COUNT(*) FROM cari_taksit_odemeler WHERE CHID = 10").toInt(), 2);

    // The closed list has nothing to collect.
    w->listeTuru->setCurrentIndex(1);
    // No timer is waiting to answer a window here, so the call has to return without opening one.
    w->tahsilatYap();
    EXPECT_FALSE(w->actTahsilat->isVisible());
    // The windows must go while tables still lives; TearDown() would come too late, after this
    // local is destroyed.
    WindowRegistry::instance().destroyAll();
    tables.reset();
}
