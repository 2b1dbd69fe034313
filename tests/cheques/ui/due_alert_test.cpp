// The due-cheque lists, the alert window and the custom report dialog on
// Qt's offscreen platform over a real company: the lists' selection and
// caption, F2 and the menu with and without posting, "Kayıt Detayları";
// the alert window made as at start-up, its height and links into the
// lists; the custom dialog typed into and its report read back.
#include "cheques/alert_page.h"
#include "cheques/ui/cek_kasa_dialog.h"
#include "cheques/ui/cek_raporozel.h"
#include "cheques/ui/cek_uyari.h"
#include "cheques/ui/cek_vadesi_dolan.h"
#include "cheques/ui/cekformu.h"
#include "cheques/ui/cheque_ui.h"
#include "cheques/ui/cheque_window_fixture.h"
#include "core/contracts/cari.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/ui/date_box.h"
#include "core/ui/frm_listelenen_iletiler.h"
#include "core/window_registry.h"
#include "platform/db/dataset.h"
#include "platform/report/render.h"
#include "support/key_steps.h"
#include "support/scripted_prompts.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QToolButton>

namespace {

// Looks through the menu's own entries, not its submenus, for the exact text, and gives null when
// there is none.
QAction *menuItem(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

TEST_F(ChequeWindow, FirmDueListSelectsAndChangesStatesByKey)
{
    // Today is 15 March 2024 in this company, so the list is asked for the 17th. The paid cheque
    // of that day and the unpaid one of today are there to be left out, which makes the count 2.
    const QDate in2 = today().addDays(2);
    const int a = firmCheque("ÖDENMEDİ", "TL", 75, in2, false, QStringLiteral("A-1"));
    const int b = firmCheque("ÖDENMEDİ", "€", 20, in2, false, QStringLiteral("B-2"));
    firmCheque("ÖDENDİ", "TL", 5, in2);
    firmCheque("ÖDENMEDİ", "TL", 5, today());
    Tcek_vadesi_dolan_firma w;
    w._dt = in2;
    // A function rather than a string, since counted() reads the title again and again until the
    // count has replaced its placeholder.
    const auto title = [&w] { return w.windowTitle(); };
    showActive(w);
    EXPECT_EQ(counted(title), "Vadesi Dolan Firma Çekleri [ Kayıt Sayısı : 2 | Vade Tarihi : 17.03.2024 ]");
    EXPECT_EQ(w.list->value(0, QStringLiteral("OTO_SN")).toInt(), a);
    // The key column is hidden from the user but must stay in the dataset, as the test finds the
    // cheque by it.
    EXPECT_TRUE(w.grid->isColumnHidden(w.list->fieldIndex(QStringLiteral("OTO_SN"))));

    // F2 posts the current cheque through the cash dialog.
    w.grid->setFocus();
    // key() sends to whatever has the focus, so F2 would go elsewhere without the grid holding it.
    ASSERT_EQ(focused(), w.grid);
    // Set up before F2 is pressed: the dialog has to find its answer waiting once it opens.
    whenUp<Tcekikasayaisle>([](Tcekikasayaisle &d) {
        EXPECT_EQ(d.TUTAR_->text(), "75,00");
        d.KaydetClick();
    });
    key(Qt::Key_F2);
    // Posting leaves two traces: the cheque becomes paid with DRM = 1, and the cash book gains an
    // expense of 75 that carries the cheque number as SIRA_NO.
    EXPECT_EQ(count("firma_cek", QStringLiteral("OTO_SN = %1 AND CEK_DURUMU = 'ÖDENDİ' AND DRM = 1").arg(a)), 1);
    EXPECT_EQ(count("Kasam", "GIDER_TL = 75 AND SIRA_NO = 'A-1' AND TUR = 'FİRMA ÇEK İŞLEMLERİ'"), 1);
    // The paid cheque drops out without "Yenile" being pressed, so the title goes from 2 to 1.
    EXPECT_EQ(counted(title), "Vadesi Dolan Firma Çekleri [ Kayıt Sayısı : 1 | Vade Tarihi : 17.03.2024 ]");

    // With the toggle off the cheque is only marked paid.
    setPostToggle(cheques::Kind::Firm, false);
    // The cash dialog took the activation from the list; the window must be active again before
    // its grid can take the next F2.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.grid->setFocus();
    key(Qt::Key_F2);
    EXPECT_EQ(count("firma_cek", QStringLiteral("OTO_SN = %1 AND CEK_DURUMU = 'ÖDENDİ' AND DRM = 0").arg(b)), 1);
    // Still the one row from the first cheque: marking the second paid with DRM = 0 wrote nothing
    // to the cash book.
    EXPECT_EQ(count("Kasam"), 1);
    EXPECT_TRUE(w.list->isEmpty());

    // A day set on the visible list shows only after "Yenile".
    w._dt = today();
    EXPECT_EQ(w.list->count(), 0);
    w.Yenile->click();
    // The count is the list's own: a short list, read whole, shows it at once.
    EXPECT_EQ(title(), "Vadesi Dolan Firma Çekleri [ Kayıt Sayısı : 1 | Vade Tarihi : 15.03.2024 ]");
    // F12 closes the window and its dataset with it.
    key(Qt::Key_F12);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.list->isOpen());
}

// Of the two customer cheques the list takes the one in the portfolio; the one at the bank for
// collection stays out, so the title says 1.
TEST_F(ChequeWindow, CustomerDueListMenuAndDetails)
{
    const int id = customerCheque("PORTFÖYDE", "TL", 30);
    customerCheque("BANKA TAHSİLDE", "TL", 30);
    // The details button follows the right as it stands when the window is shown. That is why the
    // right is changed while the window is closed and the window then shown again.
    Rights_cek.Updx = false;
    Tcek_vadesi_dolan_musteri w;
    w._dt = today();
    showActive(w);
    EXPECT_EQ(counted([&w] { return w.windowTitle(); }),
              "Vadesi Dolan Müşteri Çekleri [ Kayıt Sayısı : 1 | Vade Tarihi : 15.03.2024 ]");
    EXPECT_FALSE(w.KayitDetaylari->isEnabled());
    w.close();

    Rights_cek.Updx = true;
    showActive(w);
    ASSERT_TRUE(w.KayitDetaylari->isEnabled());
    // Deletes the row behind the list's back. The list still shows it, so "Kayıt Detayları" meets
    // a missing record, says so and reads the list again, which is then empty.
    exec("DELETE FROM musteri_cek WHERE OTO_SN = ?", {id});
    {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        w.KayitDetaylari->click();
        EXPECT_EQ(prompts.last().text, "\r\nÇek kaydı bulunamadı.");
    }
    EXPECT_TRUE(w.list->isEmpty());

    const int again = customerCheque("PORTFÖYDE", "$", 12);
    w.Yenile->click();
    // With posting off, the state change below marks the cheque collected and leaves the cash book
    // empty.
    setPostToggle(cheques::Kind::Customer, false);
    // The list checks no right for a state change.
    Rights_cek.Updx = false;
    menuItem(w.states, QStringLiteral("TAHSİL EDİLDİ"))->trigger();
    EXPECT_EQ(count("musteri_cek", QStringLiteral("OTO_SN = %1 AND CEK_DURUM = 'TAHSİL EDİLDİ'").arg(again)), 1);
    EXPECT_EQ(count("Kasam"), 0);
    EXPECT_TRUE(w.list->isEmpty());
}

TEST_F(ChequeWindow, CustomReportTypedAndPrinted)
{
    // One cheque fits and each of the others fails on a single point: OUT-1 by its date, 25 March,
    // and OUT-2 by being paid, though 6 March lies in the range.
    firmCheque("ÖDENMEDİ", "TL", 10, QDate(2024, 3, 5), false, QStringLiteral("IN-1"), QStringLiteral("ZİRAAT"));
    firmCheque("ÖDENMEDİ", "TL", 10, QDate(2024, 3, 25), false, QStringLiteral("OUT-1"), QStringLiteral("ZİRAAT"));
    firmCheque("ÖDENDİ", "TL", 10, QDate(2024, 3, 6), false, QStringLiteral("OUT-2"), QStringLiteral("ZİRAAT"));
    Tcekformu tracking;
    showActive(tracking);
    QStringList printed;
    // The steps are nested because each window is opened from inside the one before. The handler
    // for the preview must be in place before "Tamam" is clicked, just as this one is before the
    // menu entry is triggered.
    whenUp<Tfirma_raporozel>([&printed](Tfirma_raporozel &d) {
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_EQ(d.BA->date(), today());
        for (int i = 0; i < d.secim->count(); ++i)
            if (d.secim->item(i)->text() == QStringLiteral("ÖDENMEDİ"))
                d.secim->item(i)->setCheckState(Qt::Checked);
        // The first currency comes ticked, so the report runs without one being chosen.
        EXPECT_EQ(d.PARATUR->item(0)->checkState(), Qt::Checked);
        d.BA->setFocus();
        d.BA->selectAll();
        // The dates are typed without separators. Enter moves from the start box to the end box,
        // so the second date lands there without a focus call.
        typeSteps({"=01032024", "Enter", "=10032024", "Enter"});
        d.Edit1->setFocus();
        d.Edit1->selectAll();
        typeSteps({"=MART RAPORU"});
        whenUp<report::PreviewDialog>([&printed](report::PreviewDialog &p) {
            for (const auto &[page, item] : p.document().itemsOf(QStringLiteral("CEK_NUMARASI")))
                printed << item->text;
            for (const auto &[page, item] : p.document().itemsOf(QStringLiteral("Baslik")))
                printed << item->text;
            p.reject();
        });
        d.Tamam->click();
    });
    menuItem(tracking.page[0].reports, QStringLiteral("Özel Rapor"))->trigger();
    // The cheque numbers are collected before the headings, which fixes the order compared here.
    EXPECT_EQ(printed, (QStringList{"IN-1", "MART RAPORU"}));
}

TEST_F(ChequeWindow, ReportMenuOfThePage)
{
    firmCheque("ÖDENMEDİ", "TL", 10, today(), false, QStringLiteral("TODAY"), QStringLiteral("ZİRAAT"));
    firmCheque("ÖDENMEDİ", "TL", 10, today().addDays(3), false, QStringLiteral("LATER"), QStringLiteral("HALK"));
    Tcekformu w;
    showActive(w);
    Tcekformu::Page &p = w.page[0];
    // Triggers a report entry and returns the cheque numbers its preview holds. The preview is
    // rejected once read, so the next call starts with none open.
    const auto printedBy = [&p](const QString &item) {
        QStringList printed;
        whenUp<report::PreviewDialog>([&printed](report::PreviewDialog &d) {
            for (const auto &[page, cell] : d.document().itemsOf(QStringLiteral("CEK_NUMARASI")))
                printed << cell->text;
            d.reject();
        });
        menuItem(p.reports, item)->trigger();
        return printed;
    };
    // An answer that is no number reports today's cheques.
    {
        ScriptedPrompts prompts;
        prompts.answerText(QStringLiteral("abc"));
        EXPECT_EQ(printedBy(QStringLiteral("X Gün Sonra Vadesi Dolanlar")), QStringList{"TODAY"});
        EXPECT_EQ(prompts.last().caption, "Rakam Giriniz");
        // Three days means the third day alone: today's cheque is not in this report.
        prompts.answerText(QStringLiteral("3"));
        EXPECT_EQ(printedBy(QStringLiteral("X Gün Sonra Vadesi Dolanlar")), QStringList{"LATER"});
    }
    // A grid searched down to nothing refuses "Tümünü Raporla"; with rows
    // it prints the whole table, beside the window.
    p.fields->setCurrentIndex(2);
    p.text->setText(QStringLiteral("YOK"));
    w.search(p);
    ASSERT_TRUE(p.list->isEmpty());
    {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        menuItem(p.reports, QStringLiteral("Tümünü Raporla"))->trigger();
        EXPECT_EQ(prompts.last().text, "\r\nRaporlanacak kayıt yok.");
    }
    // The grid now holds LATER alone, yet the report below must list both cheques, as it does not
    // follow the search.
    p.text->setText(QStringLiteral("HALK"));
    w.search(p);
    menuItem(p.reports, QStringLiteral("Tümünü Raporla"))->trigger();
    // This preview is a child of the window and not modal, so trigger() returns while it is open
    // and it can be looked up here instead of being answered by whenUp.
    auto *preview = w.findChild<report::PreviewDialog *>();
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(preview->isModal());
    QStringList all;
    for (const auto &[page, cell] : preview->document().itemsOf(QStringLiteral("CEK_NUMARASI")))
        all << cell->text;
    EXPECT_EQ(all, (QStringList{"TODAY", "LATER"}));
    preview->close();
}

TEST_F(ChequeWindow, CustomReportRefusesWithoutACurrency)
{
    Tfirma_raporozel d;
    ScriptedPrompts prompts;
    // Two answers serve the first run and the third serves the run with the empty currency file.
    prompts.answer(prompt::Ok).answer(prompt::Ok).answer(prompt::Ok);
    whenUp<Tfirma_raporozel>([](Tfirma_raporozel &d) {
        d.PARATUR->item(0)->setCheckState(Qt::Unchecked);
        d.Tamam->click();
        // The currency is still unticked, yet this click brings the date message: the dates are
        // checked before the currencies. Tomorrow is past the end date the dialog opened with.
        d.BA->setDate(today().addDays(1));
        d.Tamam->click();
        // A refusal leaves the dialog open for correction.
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    d.runCustomReport();
    QStringList expected{"\r\nEn az bir para türü seçiniz !", "\r\nBaşlangıç tarihi bitiş tarihinden büyük olamaz."};
    EXPECT_EQ(prompts.texts(), expected);

    // An empty currency file leaves nothing to choose.
    QFile file(AppDir + QStringLiteral("cek_para_turleri.txt"));
    // Opening for writing alone empties the file. The same dialog object then shows no currencies,
    // so the list is read anew at each run.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    whenUp<Tfirma_raporozel>([](Tfirma_raporozel &d) {
        EXPECT_EQ(d.PARATUR->count(), 0);
        d.Tamam->click();
        d.reject();
    });
    d.runCustomReport();
    EXPECT_EQ(prompts.last().caption, "Dikkay");
    EXPECT_EQ(prompts.last().text, "\r\nTanımlı para türü yok !");
}

namespace {

// The term-records list as the accounts subsystem would register it.
class TermRecords : public QWidget, public contracts::Tcari_gruplu_rapor_vadeli {
public:
    // The contract demands this method, but no link followed here needs it.
    void ppListx(qint16) override {}
    // Writes each call down as "date direction kind", so the test can compare what the alert link
    // asked for without a real accounts window.
    void list_cr_vadeli(const QDate &date, int direction, int kind) override
    {
        calls << QStringLiteral("%1 %2 %3").arg(date.toString(Qt::ISODate)).arg(direction).arg(kind);
    }
    QStringList calls;
};

} // namespace

class ChequeStartUp : public ChequeTest {
protected:
    void SetUp() override
    {
        ChequeTest::SetUp();
        registerCore();
        registerCheques();
        registerChequeWindows();
        WindowRegistry::instance().add<TermRecords>(keys::Tcari_gruplu_rapor_vadeli);
        WindowRegistry::instance().createAutoCreated();
        ASSERT_TRUE(QFile::copy(QStringLiteral(NORVAN_SAMPLE_DIR "/alertsystem.txt"), alert_page::templatePath()));
    }
    // Gives null for an unknown name or another type, so callers assert the result. TermRecords
    // has no Q_OBJECT, which rules out qobject_cast.
    template <class T>
    static T *made(const QString &name)
    {
        return dynamic_cast<T *>(WindowRegistry::instance().autoCreated(name));
    }
};

TEST_F(ChequeStartUp, AlertWindowShowsThePageAndItsLinksOpenTheLists)
{
    auto *alert = made<Tcek_uyari_sistemi_uyari>(QStringLiteral("Tcek_uyari_sistemi_uyari"));
    ASSERT_TRUE(alert);
    // Nothing due: the page is built, no window; the user who asked is told.
    EXPECT_TRUE(alert->uyariSayfasiniKur(false));
    EXPECT_FALSE(alert->isVisible());
    {
        ScriptedPrompts told;
        told.answer(prompt::Ok);
        EXPECT_TRUE(alert->uyariSayfasiniKur(true));
        EXPECT_FALSE(alert->isVisible());
        ASSERT_EQ(told.asked().size(), 1u);
        EXPECT_EQ(told.last().caption, "Uyarı Sistemi");
        EXPECT_EQ(told.last().text, "\r\nBildirilecek bir uyarı yok.");
    }

    // A cheque in the portfolio, an instalment due today and a note give the page something to
    // report. The same silent call as before now brings the window up.
    customerCheque("PORTFÖYDE", "TL", 5);
    exec("INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, PTID, HAREKET_CINSI, HAREKET_TURU, CRID) "
         "VALUES (1, 1, ?, 10, 1, 20, 2, 1)",
         {today().toString(Qt::ISODate)});
    exec("INSERT INTO Notlar (TARIH, ACIKLAMA, DURUM, UDAY, UMON, UYEA) VALUES ('2024-03-15', 'ara', 0, 17, 3, 2024)");
    EXPECT_TRUE(alert->uyariSayfasiniKur(false));
    ASSERT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->size(), QSize(483, 37 + 40 + 40 + 30));
    EXPECT_EQ(alert->kayitx->text(), "Bugün 15 Mart 2024 Cuma");
    EXPECT_TRUE(alert->alert_b->toPlainText().contains(QStringLiteral("portföyde 1 müşteri çeki")));

    auto *customers = made<Tcek_vadesi_dolan_musteri>(QStringLiteral("Tcek_vadesi_dolan_musteri"));
    auto *firms = made<Tcek_vadesi_dolan_firma>(QStringLiteral("Tcek_vadesi_dolan_firma"));
    auto *terms = made<TermRecords>(QStringLiteral("Tcari_gruplu_rapor_vadeli"));
    ASSERT_TRUE(customers && firms && terms);
    // The link arrives here as a full file address, so the name has to be found inside it and not
    // compared with the whole.
    alert->followLink(QUrl::fromLocalFile(AppDir + QStringLiteral("mcek5")));
    EXPECT_TRUE(customers->isVisible());
    EXPECT_EQ(customers->list->count(), 1);
    EXPECT_TRUE(alert->isVisible());

    // The first name the address holds decides: the notes.
    alert->followLink(QUrl(QStringLiteral("ileti2mcek5")));
    ASSERT_TRUE(listelenenIletiler());
    EXPECT_TRUE(listelenenIletiler()->isVisible());

    // The settings are changed while the alert is already up, and the links use the new values: 15
    // March plus 3 days for the firm cheques, plus 4 for the instalments, hence "2024-03-19".
    settings().setValues({{"x_cek_firma", 3}, {"x_taksit", 4}});
    alert->followLink(QUrl(QStringLiteral("fcek6")));
    EXPECT_EQ(firms->_dt, today().addDays(3));
    EXPECT_TRUE(firms->isVisible());
    alert->followLink(QUrl(QStringLiteral("txvdl01")));
    EXPECT_TRUE(terms->isVisible());
    EXPECT_EQ(terms->calls, QStringList{"2024-03-19 0 5"});

    // The turn button shows the tracking window on the list's page.
    auto *tracking = made<Tcekformu>(QStringLiteral("Tcekformu"));
    customers->turnButton->click();
    EXPECT_TRUE(tracking->isVisible());
    EXPECT_TRUE(tracking->customerToggle->isChecked());
    EXPECT_EQ(tracking->pages->currentIndex(), 1);

    // A template removed later: told, and the button stays as it was.
    alert->close();
    QFile::remove(alert_page::templatePath());
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    EXPECT_TRUE(alert->uyariSayfasiniKur(false));
    EXPECT_EQ(prompts.last().text, "\r\nDosya bulunamadı...\"alertsystem.txt\"");
    EXPECT_FALSE(alert->isVisible());
}
