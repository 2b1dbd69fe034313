// The collection window, the term-record detail and the receipt window on a
// real company: a typed collection read back from the database, the
// detail's commands with their questions, and the receipt's pages.
#include "accounts/account_receipts.h"
#include "accounts/accounts.h"
#include "accounts/due_dated_tab.h"
#include "accounts/ui/accounts_windows.h"
#include "accounts/ui/due_dated_page.h"
#include "accounts/ui/frm_cari_hareketleri.h"
#include "accounts/ui/frm_cari_tahsilat_tediye.h"
#include "accounts/ui/frm_cari_vadeli_kayit_detay.h"
#include "accounts/ui/frm_tediye_tahsilat.h"
#include "core/currency_format.h"
#include "core/data_modules.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/ui/amount_box.h"
#include "core/window_registry.h"
#include "platform/datetime.h"
#include "platform/db/background_read.h"
#include "platform/db/dataset.h"
#include "platform/inifile.h"
#include "platform/numbermask.h"
#include "support/company_fixture.h"
#include "support/key_steps.h"
#include "support/scripted_prompts.h"
#include "support/window_steps.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The clock is fixed to this day at 09:00, so times written by the windows are known; the receipt
// test expects that very 09:00 in its text.
const QDate kDay(2026, 3, 10);



// Common ground for the tests below: account 5 with term record 100, which has two open
// instalments of 300, numbers 61 and 62. The record counters are set to known values so that tests
// can name the numbers a save hands out. DetailWindow adds payments to the record, and DueDatedTab
// adds a second record and opens the statement window.
struct CollectionWindows : CompanyTest {
    CollectionWindows() : CompanyTest({.loggedIn = true, .rights = CompanyFixture::Rights::All}) {}
    std::unique_ptr<TDATA_TABLOLAR> tables;

    void SetUp() override
    {
        CompanyTest::SetUp();
        // Set before any window is built, so that none of them sees the real date.
        Clock::set(QDateTime(kDay, QTime(9, 0)));
        registerAccounts();
        registerAccountsWindows();
        tables = std::make_unique<TDATA_TABLOLAR>();
        ASSERT_TRUE(exec("INSERT INTO cari_ustblg (RCN, CARIKODU, UNVANI) VALUES (5, 'C005', 'ALFA LTD')"));
        // Counters hold the last number used: with 300 here and 50 below, the first collection
        // becomes movement 301 and payment 51.
        ASSERT_TRUE(exec("UPDATE ref_cari_hareketleri SET REC_ID = 300"));
        ASSERT_TRUE(exec("UPDATE ref_cari_taksit_odemeler SET REC_ID = 50"));
        ASSERT_TRUE(exec("UPDATE ref_cari_taksitler SET REC_ID = 70"));
        ASSERT_TRUE(exec("INSERT INTO cari_hareketleri_araci (CHID, CID, A_S, PTID, FTR, CHRKT_GRP_ID) "
                         "VALUES (100, 5, 2, 1, 0, 40)"));
        ASSERT_TRUE(exec("INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, EVRAKNO, ACIKLAMA, "
                         "PTID, HAREKET_CINSI, HAREKET_TURU, CRID) VALUES "
                         "(61, 100, '2026-04-01', 300, 'E1', 'TAKSİT (1)', 1, 18, 2, 5), "
                         "(62, 100, '2026-05-01', 300, 'E2', 'TAKSİT (2)', 1, 18, 2, 5)"));
        // No receipt after the save unless a test asks for one.
        IniFile ini(AppDir + QStringLiteral("TahsilatTediteAyar.ini"));
        // With this option on, the save would open the modal receipt window and the test would
        // hang, as nobody is there to close it.
        ASSERT_TRUE(ini.writeBool(QStringLiteral("Ayarlar"), QStringLiteral("chkYazdir"), false));
    }
    void TearDown() override
    {
        // Registry windows first, then the tables they work on.
        WindowRegistry::instance().destroyAll();
        tables.reset();
    }
};

TEST_F(CollectionWindows, ATypedCollectionIsSavedAndTheRestCarried)
{
    Tcari_tahsilat_tediye w;
    // The instalment has to be named before the window is shown, as showing it loads the code,
    // date and amount checked below.
    w._TAKSREF = 61;
    showActive(w);
    EXPECT_EQ(w.windowTitle(), "Tahsilat Formu");
    EXPECT_EQ(w.Label3->text(), "C005");
    EXPECT_EQ(w.Label25->text(), "01.04.2026");
    EXPECT_EQ(w.odenen_tutar->amount(), Money::fromWhole(300));
    // The document number is there, so the amount has the focus.
    ASSERT_TRUE(focusIn(w.odenen_tutar));
    // A step starting with "=" types its text, the others press the named key. Enter leads from
    // the amount to the payment kind and on to the description.
    typeSteps({"=250", "Enter"});
    ASSERT_TRUE(focusIn(w.drp_OdemeTuru));
    typeSteps({"Enter"});
    ASSERT_TRUE(focusIn(w.odeme_aciklama));
    // Selects the text already there, so that typing replaces it instead of adding to it.
    w.odeme_aciklama->selectAll();
    typeSteps({"=Nisan ödemesi", "F2"});
    // _drm tells the caller that the collection was saved; closing the window alone would leave it
    // false.
    EXPECT_TRUE(w._drm);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(rows("SELECT ODEMEREF, TAKSIT_TUTAR, ACIKLAMA2, ODEME_SEKLI FROM cari_taksit_odemeler"),
              "51|250|Nisan ödemesi|14");
    // 300 - 250 leaves 50, which is carried to the next instalment: 62 becomes 300 + 50 = 350, and
    // 61 is gone.
    EXPECT_EQ(rows("SELECT TAKSREF, TAKSIT_TUTAR, TAKSIT_TARIH FROM cari_taksitler ORDER BY TAKSREF"),
              "62|350|2026-05-01");
    // The cash entry carries the number of the account movement written by the same save, 301.
    EXPECT_EQ(rows("SELECT GELIR_TL, CRHID FROM Kasam"), "250|301");
    // The boxes are kept for the next show.
    EXPECT_FALSE(account_receipts::readCollectionOptions().receiptAfterSave);
    EXPECT_TRUE(account_receipts::readCollectionOptions().carryRest);
}

TEST_F(CollectionWindows, AWrongAmountKeepsTheWindowOpenOnTheAmount)
{
    Tcari_tahsilat_tediye w;
    w._TAKSREF = 61;
    showActive(w);
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    // One more than the two open instalments together, 300 + 300 = 600, so there is nowhere left
    // to carry the surplus.
    w.odenen_tutar->setAmount(Money::fromWhole(601));
    w.TamamClick();
    // Just the ending is compared, because the text in front of it varies with the amount.
    EXPECT_TRUE(prompts.last().text.endsWith(" yi geçemez !"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w._drm);
    // The focus goes back to the amount, ready for correcting it.
    EXPECT_TRUE(focusIn(w.odenen_tutar));
    // The refusal comes before anything is written.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_taksit_odemeler"), "0");
}

TEST_F(CollectionWindows, TheReceiptFollowsTheSaveOnItsOwnPage)
{
    IniFile ini(AppDir + QStringLiteral("TahsilatTediteAyar.ini"));
    // Overrides the fixture's setting, so that the save goes on to the receipt.
    ASSERT_TRUE(ini.writeBool(QStringLiteral("Ayarlar"), QStringLiteral("chkYazdir"), true));
    ASSERT_TRUE(ini.writeString(QStringLiteral("CariHareketMakbuz"), QStringLiteral("TahsilatMakbuzu"),
                                QStringLiteral("%CariUnvani %EvrakNo %OdemeTarihSaati")));
    Tcari_tahsilat_tediye w;
    w._TAKSREF = 61;
    showActive(w);
    QString page, number, text;
    Money amount;
    // Queued before TamamClick, because the receipt is modal and TamamClick does not return until
    // it closes. The timer fires inside the receipt's own event loop, copies what the test needs
    // and closes the window.
    QTimer::singleShot(0, [&] {
        auto *r = qobject_cast<Ttediye_tahsilat *>(QApplication::activeModalWidget());
        ASSERT_TRUE(r);
        page = r->pages->currentWidget()->objectName();
        EXPECT_TRUE(r->rights.Repx);  // the term records' report right, handed over
        number = r->tahsilat_no1->text();
        text = r->txtmetin->toPlainText();
        // The amount box may hold no valid number; that becomes zero here and fails the comparison
        // below.
        amount = r->mycur1->amount().value_or(Money());
        // Ends the modal loop and lets TamamClick return.
        r->reject();
    });
    w.TamamClick();
    EXPECT_TRUE(w._drm);
    EXPECT_EQ(page, "tahsilat");
    EXPECT_EQ(number, "E1");
    // The three placeholders of the template, filled from the account title, the document number
    // and the fixed clock.
    EXPECT_EQ(text, "ALFA LTD E1 09:00");
    EXPECT_EQ(amount, Money::fromWhole(300));
}

TEST_F(CollectionWindows, TheReceiptWindowShowsItsTagsPageAndKeepsItsNames)
{
    {
        Ttediye_tahsilat r;
        // Tag chooses the page, 2 being the payment side, and _PT the currency, 2 being Euro.
        r.Tag = 2;
        r._PT = 2;
        // Raw money counts ten-thousandths: 12504000 is 1250.40, which the words below spell as
        // 1250 Euro and 40 EuroCent.
        r.fillPage(QStringLiteral("M-1"), Money::fromRaw(12504000), QStringLiteral("Ödendi"));
        showActive(r);
        EXPECT_EQ(r.windowTitle(), "Tediye Makbuzu");
        EXPECT_EQ(r.pages->currentWidget()->objectName(), "tediye");
        EXPECT_EQ(r.drp_pt2->currentData().toInt(), 2);
        r.Edit1->setFocus();
        typeSteps({"=Ayşe"});
        // Fills the document without printing it, so the texts can be searched directly.
        const report::Document d = r.makbuz_doldur();
        EXPECT_TRUE(d.pages[0].textList().contains("Yalnız BinİkiYüzElli Euro Kırk EuroCent##"));
        EXPECT_TRUE(d.pages[0].textList().contains("Ayşe"));
        typeSteps({"F12"});
    }
    // Read back after the window is gone, so the name must come from what was stored and not from
    // the box.
    EXPECT_EQ(account_receipts::readSignatories().payer, "Ayşe");
}

// Opens the detail window on record 100 after giving it two payments: 41 of 150, tied to an
// account movement and a cash entry, and 42 of 100 with kind 99 and no such ties. The tests act on
// the window's two grids, DBGrid1 with the instalments and DBGrid2 with the payments, and compare
// both the grids and the database. Totals arrive later than the rows, so they are read through
// settled().
struct DetailWindow : CollectionWindows {
    std::unique_ptr<TGlobalDataMod> global;  // the auto-created lists read theirs

    void SetUp() override
    {
        CollectionWindows::SetUp();
        global = std::make_unique<TGlobalDataMod>();
        const char *payment =
            "INSERT INTO cari_taksit_odemeler (ODEMEREF, CHID, TAKSIT_TARIH, ODEME_TARIHI, ODEME_SAATI, TAKSIT_TUTAR, "
            "EVRAKNO, ACIKLAMA, ACIKLAMA2, PTID, HAREKET_CINSI, HAREKET_TURU, ODEME_SEKLI) VALUES (?, 100, "
            "'2026-02-01', ?, '10:00', ?, 'E', 'TAKSİT', 'ÖDEME', 1, 18, 2, ?)";
        // Payment 41 is dated a day after 42, so in date order it stands second, at row 1.
        ASSERT_TRUE(exec(payment, {41, "2026-02-02", 150, 14}));
        ASSERT_TRUE(exec(payment, {42, "2026-02-01", 100, 99}));
        // Ties the chain together: movement 301 names payment 41, and the cash entry below names
        // movement 301.
        ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, TUTAR, TAKS_OD_ID, VDL_ID) VALUES (301, 5, 150, 41, 100)"));
        ASSERT_TRUE(exec("INSERT INTO Kasam (SN, TARIH, CRHID) VALUES (11, '2026-02-02', 301)"));
        w = std::make_unique<Tcari_vadeli_kayit_detay>();
        w->_MASTER_ID = 100;
        showActive(*w);
    }
    void TearDown() override
    {
        // The detail window goes first, then the registry windows, and the module their lists read
        // comes last.
        w.reset();
        CollectionWindows::TearDown();
        global.reset();
    }
    std::unique_ptr<Tcari_vadeli_kayit_detay> w;

    // The totals are read beside the lists.
    static QString settled(const QLabel *label)
    {
        // Polls for up to 5 seconds until the placeholder is gone; reading the label at once could
        // catch it still counting.
        EXPECT_TRUE(QTest::qWaitFor([label] { return !label->text().contains(db::countingText()); }, 5000));
        return label->text();
    }
};

TEST_F(DetailWindow, ShowsTheRecordWithEveryPaymentAndItsTotals)
{
    EXPECT_EQ(w->windowTitle(), "Vadeli Kayıt Detayları");
    EXPECT_EQ(w->btnTahsilat->text(), "Tahsilat Yap");
    EXPECT_EQ(w->Label_CARIKODU->text(), "C005");
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 2);
    // The kind-99 payment is listed, and first by its payment date.
    ASSERT_EQ(w->DBGrid2->model()->rowCount(), 2);
    EXPECT_TRUE(settled(w->lblTaksitToplam).startsWith("VADELİ KAYIT Toplamı : 600"));
    // 150 + 100, so the kind-99 payment counts in the total as well.
    EXPECT_TRUE(settled(w->lblOdemeToplam).startsWith("ÖDEMELER Toplamı : 250"));
}

TEST_F(DetailWindow, DeletesAskFirstAndFollowTheRights)
{
    ScriptedPrompts prompts;
    // The cash payment is the second by date.
    w->DBGrid2->setCurrentIndex(w->DBGrid2->model()->index(1, 1));
    // No must leave both payments in place, which shows that the question comes before the delete.
    prompts.answer(prompt::No);
    w->deletePayment();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_taksit_odemeler"), "2");
    prompts.answer(prompt::Yes);
    w->deletePayment();
    EXPECT_EQ(rows("SELECT group_concat(ODEMEREF) FROM cari_taksit_odemeler"), "42");
    // Deleting payment 41 also removes its cash entry, reached through movement 301.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Kasam"), "0");
    // 250 - 150 = 100, so the total is read again after the delete.
    EXPECT_TRUE(settled(w->lblOdemeToplam).startsWith("ÖDEMELER Toplamı : 100"));

    // "Tümünü Sil" goes on only when the second question gets No.
    prompts.answer(prompt::Yes).answer(prompt::Yes);
    // Yes to both questions stops the delete, so the two instalments are still there.
    w->deleteInstalments();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_taksitler"), "2");
    prompts.answer(prompt::Yes).answer(prompt::No);
    // Yes, then No, goes through and empties the grid as well as the table.
    w->deleteInstalments();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_taksitler"), "0");
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 0);

    Rights_vadeli_islemler.Delx = false;
    prompts.clear();
    prompts.answer(prompt::Ok);
    w->deletePayments();
    EXPECT_EQ(prompts.last().text, "\r\nYetkiniz yetersiz !");
    // Payment 42 survives the refused delete.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_taksit_odemeler"), "1");
}

TEST_F(DetailWindow, GerialAndCollectingRefreshBothLists)
{
    ScriptedPrompts prompts;
    w->DBGrid2->setCurrentIndex(w->DBGrid2->model()->index(1, 1));
    prompts.answer(prompt::Yes);
    // Turns payment 41 back into an instalment: three rows on one side, one payment on the other,
    // and 600 + 150 = 750 in the total.
    w->restorePayment();
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 3);
    EXPECT_EQ(w->DBGrid2->model()->rowCount(), 1);
    EXPECT_TRUE(settled(w->lblTaksitToplam).startsWith("VADELİ KAYIT Toplamı : 750"));

    WindowRegistry::instance().createAutoCreated();
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(0, 2));
    // Queued first, as collect() runs the collection window modally and returns after it closes.
    QTimer::singleShot(0, [] {
        auto *c = qobject_cast<Tcari_tahsilat_tediye *>(QApplication::activeModalWidget());
        ASSERT_TRUE(c);
        // The offered amount is taken unchanged, so the instalment is paid in full: one row fewer
        // among the instalments, one more among the payments.
        c->TamamClick();
    });
    w->collect();
    EXPECT_EQ(w->DBGrid2->model()->rowCount(), 2);
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 2);
}

} // namespace

namespace {

// The statement's due-dated page over record 100 (two TL instalments of 300,
// one cheque of 50 EUR on side 2, one note of 70 on side 1) and one payment.
struct DueDatedTab : CollectionWindows {
    // Has to outlive the statement window, which TearDown destroys first.
    std::unique_ptr<TGlobalDataMod> module;
    Tcari_hareketleri *w = nullptr;

    void SetUp() override
    {
        CollectionWindows::SetUp();
        module = std::make_unique<TGlobalDataMod>();
        // A second record in currency 2, so the page has something to tell apart by currency, side
        // and kind.
        ASSERT_TRUE(exec("INSERT INTO cari_hareketleri_araci (CHID, CID, A_S, PTID, FTR) VALUES (101, 5, 2, 2, 0)"));
        ASSERT_TRUE(exec("INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, PTID, HAREKET_CINSI, "
                         "HAREKET_TURU, CRID) VALUES (63, 101, '2026-04-15', 50, 2, 20, 2, 5), "
                         "(64, 101, '2026-04-20', 70, 1, 17, 1, 5)"));
        ASSERT_TRUE(exec("INSERT INTO cari_taksit_odemeler (ODEMEREF, CHID, TAKSIT_TARIH, ODEME_TARIHI, TAKSIT_TUTAR, "
                         "PTID, HAREKET_CINSI, HAREKET_TURU, ODEME_SEKLI) VALUES (41, 100, '2026-02-01', "
                         "'2026-02-02', 150, 1, 18, 2, 14)"));
        auto *c = WindowRegistry::instance().onDemand(keys::Tcari_hareketleri);
        ASSERT_TRUE(c);
        // Opens the statement on account 5; the first test checks that this lands on the due-dated
        // page.
        c->GooCRecord__(5, 1);
        w = static_cast<Tcari_hareketleri *>(WindowRegistry::widgetOf(c));
        showActive(*w);
    }
    void TearDown() override
    {
        // Done here ahead of the base, so that no window is left when the module goes; the base's
        // own destroyAll() then finds nothing to do.
        WindowRegistry::instance().destroyAll();
        module.reset();
        CollectionWindows::TearDown();
    }
    // Builds the expected text with the program's own format and currency name, so the tests do
    // not depend on the mask in force. The amount is a whole number: sum("600", 1) stands for 600
    // in currency 1.
    static QString sum(const char *amount, int currency)
    {
        return formatCurr(GetParaTuruFormat(qint16(currency), true), Money::fromWhole(QByteArray(amount).toLongLong()).raw())
               + QLatin1Char(' ') + GetParaTuruAdi(qint16(currency));
    }
    // Picks the entry by its stored value. Setting the index from code does not emit activated(),
    // which Qt keeps for the user's choice, so it is sent by hand to make the page react.
    void choose(QComboBox *box, int value)
    {
        box->setCurrentIndex(box->findData(value));
        emit box->activated(box->currentIndex());
    }
};

} // namespace

TEST_F(DueDatedTab, TheWhereLineTotalsAndFiltersFollowTheChoices)
{
    DueDatedPage *p = w->vadeli;
    ASSERT_EQ(w->pages->currentWidget(), p);
    // The page opens on side 2 in currency 1, which leaves instalments 61 and 62.
    EXPECT_EQ(p->gridVadeli->model()->rowCount(), 2);
    EXPECT_EQ(p->lblKayitSayisi->text(), " Kayıt Sayısı : 2");
    EXPECT_EQ(p->lblToplam->text(), " Vadeli Toplam : " + sum("600", 1) + " ");
    // -1 lifts the currency filter: instalment 63 joins the rows, and the total splits into one
    // sum per currency.
    choose(p->drp_pt, -1);
    EXPECT_EQ(p->lblToplam->text(),
              " Vadeli Toplamlar : " + sum("600", 1) + "  |  " + sum("50", 2) + "  |  " + sum("0", 3) + " ");
    EXPECT_EQ(p->gridVadeli->model()->rowCount(), 3);
    choose(p->drp_islem, 20);
    // Kind 20 matches instalment 63 alone.
    EXPECT_EQ(p->gridVadeli->model()->rowCount(), 1);
    // A currency of -1 adds no condition, while side and kind each add theirs.
    EXPECT_EQ(due_tab::whereLine({.account = 5, .currency = -1, .side = 2, .kind = 20}),
              "WHERE ( Cari_hareketleri_araci.CID = 5) AND ( cari_taksitler.HAREKET_CINSI = 20 ) AND "
              "(cari_taksitler.HAREKET_TURU = 2)");
    // The paid list tests the side on the payments table. Kind and currency are left at their
    // defaults and do not appear in the line.
    EXPECT_EQ(due_tab::whereLine({.account = 5, .side = 1, .paid = true}),
              "WHERE ( Cari_hareketleri_araci.CID = 5) AND (cari_taksit_odemeler.HAREKET_TURU = 1)");
    choose(p->drp_hareket, 1);
    choose(p->drp_islem, -1);
    // On side 1 the same button pays out instead of collecting. Instalment 64 of 70 is the one row
    // there.
    EXPECT_EQ(p->btnTahsilat->text(), "Ödeme Yap");
    EXPECT_EQ(p->lblToplam->text(),
              " Vadeli Toplamlar : " + sum("70", 1) + "  |  " + sum("0", 2) + "  |  " + sum("0", 3) + " ");

    // The paid list: its own side captions, no collection, F3 does nothing.
    choose(p->drp_hareket, 2);
    choose(p->drp_liste, 2);
    EXPECT_EQ(p->drp_hareket->currentText(), "ALACAK (Kasa Giriş)");
    EXPECT_FALSE(p->btnTahsilat->isVisible());
    EXPECT_EQ(p->gridKapali->model()->rowCount(), 1);
    EXPECT_EQ(p->lblToplam->text(),
              " Vadeli Toplamlar : " + sum("150", 1) + "  |  " + sum("0", 2) + "  |  " + sum("0", 3) + " ");
    // Put in place just before the key, so an empty record means F3 itself asked nothing.
    ScriptedPrompts prompts;
    QTest::keyClick(w, Qt::Key_F3);
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(DueDatedTab, F3CollectsTheRowAndTheDeleteNeedsBothRights)
{
    WindowRegistry::instance().createAutoCreated();
    DueDatedPage *p = w->vadeli;
    p->gridVadeli->setFocus();
    // Row 1 by date is instalment 62, which the collection window must receive.
    p->gridVadeli->setCurrentIndex(p->gridVadeli->model()->index(1, 0));
    // The collection opened by F3 is modal, so its answer is queued before the key is sent.
    QTimer::singleShot(0, [] {
        auto *c = qobject_cast<Tcari_tahsilat_tediye *>(QApplication::activeModalWidget());
        ASSERT_TRUE(c);
        EXPECT_EQ(c->_TAKSREF, 62);
        // The full 300 leaves no rest to carry, so 62 disappears and 61 stays as it was.
        c->odenen_tutar->setAmount(Money::fromWhole(300));
        c->TamamClick();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_EQ(rows("SELECT group_concat(TAKSREF) FROM cari_taksitler WHERE CHID = 100"), "61");
    EXPECT_EQ(p->gridVadeli->model()->rowCount(), 1);

    ScriptedPrompts prompts;
    Rights_vadeli_islemler.Delx = false;
    prompts.answer(prompt::Ok);
    // Refused while the right is off; the row must still be there for the second attempt.
    w->hareketSil();
    EXPECT_EQ(prompts.last().text, "\r\nYetkiniz yetersiz !");
    Rights_vadeli_islemler.Delx = true;
    prompts.answer(prompt::Yes);
    w->hareketSil();
    EXPECT_EQ(prompts.last().text,
              "\r\nAktif Vadeli Hareket, geriye gelmeyecek şekilde silinecek.\r\n\r\nİşleme devam edilsin mi?");
    // Instalment 61 was the last of record 100, so the count drops to zero.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cari_taksitler WHERE CHID = 100"), "0");
    EXPECT_EQ(p->lblKayitSayisi->text(), " Kayıt Sayısı : 0");
}

TEST_F(DueDatedTab, TitleSortingKeepsTheKeyAsTieBreak)
{
    DueDatedPage *p = w->vadeli;
    // Lifts the currency filter so that instalment 63, in currency 2, takes part in the sort.
    choose(p->drp_pt, -1);
    db::Dataset *list = due_tab::listOf(false);
    const int column = list->fieldIndex(QStringLiteral("TAKSIT_TUTAR"));
    // Stands for a click on the amount's title; the field index serves as the column number.
    emit p->gridVadeli->horizontalHeader()->sectionClicked(column);
    QStringList refs;
    for (int r = 0; r < list->count(); ++r)
        refs << list->value(r, QStringLiteral("TAKSREF")).toString();
    // 63 comes first with 50. 61 and 62 tie at 300, and their TAKSREF decides the order.
    EXPECT_EQ(refs, (QStringList{"63", "61", "62"}));
}

TEST_F(DueDatedTab, InvoiceLinksAskForTheirRightsAndTheLink)
{
    // Movement 900 has the invoice number -1, meaning no link, and 901 is linked to 77.
    ASSERT_TRUE(exec("INSERT INTO cari_hareketleri (ID, MRID, KTARIHI, HAREKET_CINSI, HAREKET_TURU, TUTAR, PTID, "
                     "FATURA_ID) VALUES (900, 5, '2026-03-01', 16, 1, 100, 1, -1), (901, 5, '2026-03-02', 16, 1, 50, "
                     "1, 77)"));
    w->pages->setCurrentIndex(0);
    // The rows were added after the window had read its list, so it has to read again.
    w->Yenile();
    ScriptedPrompts prompts;
    // Four answers for the four refusals that follow; the last check makes sure that no further
    // prompt came.
    prompts.answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok);
    w->list->setCurrentRow(0);
    w->faturaDetayi();
    EXPECT_EQ(prompts.last().text, "\r\nAktif cari hareket kaydının fatura bağıntısı bulunamadı !");
    w->list->setCurrentRow(1);
    // Movement 901 has its link, so what stops the action now is the missing right.
    Rights_fatura.Enterx = false;
    w->faturaDetayi();
    EXPECT_EQ(prompts.last().caption, "Yetki Hatası");
    w->cariFaturalari();
    EXPECT_EQ(prompts.last().text, "\r\nYetkiniz yetersiz !");
    // A new invoice depends on the insert right, separate from the one that opens existing
    // invoices.
    Rights_fatura.Insx = false;
    w->yeniFatura();
    EXPECT_EQ(prompts.last().text, "\r\nYetkiniz yetersiz !");
    EXPECT_EQ(prompts.asked().size(), 4u);
}
