// The bank book and the firm's bank accounts as windows on a real company:
// the day view and its totals, the row checks as the book posts, "Banka >
// Kasa" through its dialog, and the accounts window as editor and as the
// picker other subsystems call through its contract.
#include "cash/bank_accounts.h"
#include "cash/ui/banka_2_kasa.h"
#include "cash/ui/eximport.h"
#include "cash/ui/frm_banka_bul.h"
#include "cash/ui/frm_banka_modul.h"
#include "cash/ui/frm_banka_tanimlari.h"
#include "cash/ui/kasa_kayit_sihirbazi.h"
#include "core/globals.h"
#include "core/window_registry.h"
#include "core/ui/date_box.h"
#include "core/ui/entry_grid.h"
#include "core/ui/main_commands.h"
#include "platform/db/background_read.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/inifile.h"
#include "platform/report/document.h"
#include "cash_windows_fixture.h"
#include "support/another_program.h"
#include "support/key_steps.h"
#include "support/window_steps.h"
#include "support/report_doors.h"
#include "support/registration_check.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QComboBox>
#include "core/ui/date_box.h"
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct BankWindows : CashWindowsTest {
    // The totals are read beside the book.
    static void waitForTotals(TBanka_modul &book)
    {
        EXPECT_TRUE(QTest::qWaitFor(
            [&book] {
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c)
                        if (book.Gunluk[r][c]->text() == db::countingText() || book.Genel[r][c]->text() == db::countingText())
                            return false;
                return true;
            },
            5000));
    }
    void account(const QString &bank, const QString &branch, const QString &number = {}) const
    {
        ASSERT_TRUE(exec("INSERT INTO Firma_Banka_Bilgileri (BANKA_ADI, SUBE_ADI, HESAP_NUMARASI) VALUES (?, ?, ?)",
                         {bank, branch, number}));
    }
    // REC_ID|TARIH|FIS_NO|BANKA|GIRIS|GTIP|CIKIS|CTIP|ACIKLAMA of every bank row.
    static QStringList storedRows()
    {
        QStringList rows;
        QSqlQuery q(db::connection());
        q.exec("SELECT REC_ID, TARIH, FIS_NO, BANKA, GIRIS, GTIP, CIKIS, CTIP, ACIKLAMA FROM banka ORDER BY REC_ID");
        while (q.next()) {
            QStringList parts;
            for (int i = 0; i < 9; ++i)
                parts << q.value(i).toString();
            rows << parts.join('|');
        }
        return rows;
    }
    // Runs fn on the modal dialog of type T once it is up.
    template <class T>
    static void whenUp(std::function<void(T &)> fn)
    {
        QTimer::singleShot(0, [fn] {
            auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            fn(*d);
        });
    }
};

TEST_F(BankWindows, DayViewTotalsAndRowChecks)
{
    ASSERT_TRUE(exec("INSERT INTO banka (REC_ID, TARIH, GIRIS, GTIP, CIKIS, CTIP) VALUES "
                     "(1, '2026-03-10', 100, 2, NULL, NULL), (2, '2026-03-09', NULL, NULL, 40, 1)"));
    ASSERT_TRUE(exec("UPDATE ref_banka SET REC_ID = 2"));
    TBanka_modul book;
    book.show();
    EXPECT_EQ(book.tbanka->param("NOWX").toDate(), kToday);  // a new row's date
    EXPECT_TRUE(book.FOPEN());
    EXPECT_EQ(book.NOWX(), kToday);
    EXPECT_EQ(book.KayitSayisi->text(), "Kayit Sayisi : 1");
    waitForTotals(book);
    // The EUR deposit counts in EUR only; TL is negative overall and red.
    EXPECT_EQ(book.Gunluk[0][0]->text(), book.Gunluk[2][0]->text());  // TL: nothing that day
    EXPECT_NE(book.Gunluk[0][1]->text(), book.Gunluk[0][0]->text());
    EXPECT_EQ(book.Gunluk[2][0]->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(book.Genel[2][0]->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(book.Genel[2][1]->palette().color(QPalette::WindowText), QColor(Qt::black));

    // The daily report: the day's rows and the nine daily figures.
    const report::Document daily = book.gunlukRapor();
    EXPECT_EQ(daily.itemsOf("GIRIS").size(), 1u);
    const auto eurRest = daily.itemsOf("Gunluk21");
    ASSERT_EQ(eurRest.size(), 1u);
    EXPECT_EQ(eurRest.front().second->text, book.Gunluk[2][1]->text());

    book.RzToolbarButton12->click();  // the day before
    EXPECT_EQ(book.KayitSayisi->text(), "Kayit Sayisi : 1");
    waitForTotals(book);
    EXPECT_EQ(book.Gunluk[2][0]->palette().color(QPalette::WindowText), QColor(Qt::red));
    book.ToolButton3->click();
    EXPECT_EQ(book.NOWX(), kToday);

    // A new row takes the book's date and TL for an amount without currency.
    book.ToolButton5Click();
    book.tbanka->setValue("GIRIS", 12.5);
    ASSERT_TRUE(book.ToolButton6Click());
    EXPECT_EQ(value("SELECT TARIH || '|' || CAST(GTIP AS INTEGER) FROM banka WHERE GIRIS = 12.5").toString(), "2026-03-10|1");
    EXPECT_EQ(book.KayitSayisi->text(), "Kayit Sayisi : 2");
    waitForTotals(book);
    const QString tlBefore = book.Genel[0][0]->text();

    // Two currencies in one row are refused and nothing is written.
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    book.tbanka->setValue("CIKIS", 3);
    book.tbanka->setValue("CTIP", 3);
    EXPECT_FALSE(book.ToolButton6Click());
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nAktif satırda farklı para birimleri kullanamazsınız !"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM banka WHERE CTIP = 3").toInt(), 0);
    book.ToolButton8->click();
    waitForTotals(book);
    EXPECT_EQ(book.Genel[0][0]->text(), tlBefore);

    // Deleting asks first.
    prompts.answer(prompt::Yes);
    book.ToolButton7Click();
    EXPECT_EQ(prompts.last().text, "\r\nAktif Satır Silinecek.\r\n\r\nİşeme devam edilsin mi?");
    EXPECT_EQ(book.KayitSayisi->text(), "Kayit Sayisi : 1");

    book.resize(900, 600);
    book.close();
    EXPECT_FALSE(book.FOPEN());
    IniFile ini(AppDir + "Ayarlar.ini");
    EXPECT_EQ(ini.readInteger("banka", "banka_we", 0), book.width());
    EXPECT_EQ(ini.readInteger("banka", "banka_he", 0), book.height());
}

TEST_F(BankWindows, F9MovesTheRowThroughTheDialog)
{
    account("ZİRAAT", "MERKEZ");
    ASSERT_TRUE(exec("INSERT INTO banka (REC_ID, TARIH, FIS_NO, BANKA, GIRIS, GTIP, ACIKLAMA) "
                     "VALUES (1, '2026-03-10', 'F1', 'ZİRAAT / MERKEZ', 100, 2, 'nakit')"));
    TBanka_modul book;
    book.show();
    EXPECT_EQ(book.banka_secimi, QStringList{"ZİRAAT / MERKEZ"});
    whenUp<Tbanka_2_kasa>([](Tbanka_2_kasa &d) {
        EXPECT_EQ(d.Edit3->text(), "EURO");
        EXPECT_EQ(d.ComboBox1->currentText(), "GİDER");
        EXPECT_EQ(d.Edit1->text(), "ZİRAAT / MERKEZ");
        EXPECT_EQ(d.kasa_tar->date(), kToday);
        d.Edit1->setText("BANKAYA YATAN");
        d.Tamam->click();
    });
    book.ToolButton13Click();
    const int sn = value("SELECT SN FROM Kasam WHERE TUR = 'BANKAYA YATAN' AND GIDER_DM = 100").toInt();
    ASSERT_GT(sn, 0);
    EXPECT_EQ(book.tbanka->value("MODUL").toString(), "KA");
    EXPECT_EQ(book.tbanka->value("MODUL_ID").toInt(), sn);

    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    book.ToolButton13Click();
    EXPECT_EQ(prompts.texts(), QStringList{"\r\nAktif kayıt bilgileri kasa modülüne aktarılmış !"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM Kasam").toInt(), 1);
    book.close();
}

// The transfer's date typed into the dialog as a user types it, Enter to
// "Tamam" and Enter on it: both typed forms give the cash row that day; a
// day that does not exist is refused naming the field, and nothing posts.
TEST_F(BankWindows, TransferDateTyped)
{
    account("ZİRAAT", "MERKEZ");
    struct Case {
        const char *typed;
        const char *stored;  // Kasam.TARIH; nullptr: refused
    };
    const Case cases[] = {
        {"01.12.2026", "2026-12-01"},
        {"01122026", "2026-12-01"},
        {"31.02.2026", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(exec("DELETE FROM Kasam"));
        ASSERT_TRUE(exec("DELETE FROM banka"));
        ASSERT_TRUE(exec("INSERT INTO banka (REC_ID, TARIH, FIS_NO, BANKA, GIRIS, GTIP, ACIKLAMA) "
                         "VALUES (1, '2026-03-10', 'F1', 'ZİRAAT / MERKEZ', 100, 2, 'nakit')"));
        ScriptedPrompts prompts;
        if (!c.stored)  // the refusal, then Vazgeç lets the typed date go
            prompts.answer(prompt::Ok).answer(prompt::Yes);
        TBanka_modul book;
        book.show();
        whenUp<Tbanka_2_kasa>([&c, &prompts](Tbanka_2_kasa &d) {
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            d.kasa_tar->setFocus();
            d.kasa_tar->selectAll();
            QTest::keyClicks(QApplication::focusWidget(), c.typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            if (c.stored) {
                EXPECT_EQ(QApplication::focusWidget(), d.Tamam);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            } else {
                // Refused as Enter would leave it, the box keeps the keyboard.
                EXPECT_EQ(prompts.asked().size(), 1u);
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(QApplication::focusWidget(), d.kasa_tar);
                d.Vazgec->click();
            }
        });
        book.ToolButton13Click();
        if (c.stored) {
            EXPECT_EQ(value("SELECT TARIH FROM Kasam").toString(), c.stored);
        } else {
            EXPECT_EQ(value("SELECT COUNT(*) FROM Kasam").toInt(), 0);
            ASSERT_EQ(prompts.asked().size(), 2u);
            EXPECT_TRUE(prompts.asked().front().text.contains("Tarih"));
            EXPECT_EQ(prompts.last().text, TypedWork::formChanged().text);
        }
        book.close();
    }
}

// "Banka >> Kasa", which the bank book opens itself, keeps what was typed
// into it as the registered windows do.
TEST_F(BankWindows, TheTransferDialogKeepsTypedWork)
{
    expectMadeWindowKeepsTypedWork(new Tbanka_2_kasa, "Tbanka_2_kasa");
}

// What the search hands back when the user goes to a row.
class SearchStandIn : public QDialog, public contracts::Tfrm_banka_bul {
protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        BankaBulDrm = true;
        BankaBulRecID = 3;
        BankaBulTarih = CashWindowsTest::kToday.addDays(-20);
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

TEST_F(BankWindows, SearchGoesToTheRowsDay)
{
    ASSERT_TRUE(exec("INSERT INTO banka (REC_ID, TARIH, GIRIS, GTIP) VALUES "
                     "(1, '2026-03-10', 1, 1), (2, '2026-02-18', 2, 1), (3, '2026-02-18', 3, 1)"));
    WindowRegistry::instance().add<SearchStandIn>(keys::Tfrm_banka_bul);
    TBanka_modul book;
    book.show();
    book.ToolButton10Click();
    EXPECT_EQ(book.NOWX(), QDate(2026, 2, 18));
    EXPECT_EQ(book.tbanka->value("REC_ID").toInt(), 3);
    book.close();
}

TEST_F(BankWindows, AccountsKeepBankAndBranchUnique)
{
    Tbanka_tanimlari editor;
    editor.show();
    EXPECT_TRUE(editor.ToolButton5->isVisible());
    EXPECT_FALSE(editor.ToolButton3->isVisible());
    db::Dataset &d = *editor.tbanka_tanim;
    struct Case {
        QString bank, branch;
        const char *refusal;  // nullptr: saved
    };
    const Case cases[] = {
        {"ZİRAAT", "MERKEZ", nullptr},
        {"ZİRAAT", "MERKEZ", "\r\nBanka tanımlı !"},
        {"ZİRAAT", "KADIKÖY", nullptr},
        {"ZİRAAT", "  ", "\r\nBanka adı ve şube bilgisi boş bırakılamaz !"},
        {"", "MERKEZ", "\r\nBanka adı ve şube bilgisi boş bırakılamaz !"},
    };
    for (const Case &c : cases) {
        ScriptedPrompts prompts;
        if (c.refusal)
            prompts.answer(prompt::Ok);
        editor.ToolButton5Click();
        d.setValue("BANKA_ADI", c.bank);
        d.setValue("SUBE_ADI", c.branch);
        EXPECT_EQ(editor.ToolButton6Click(), !c.refusal) << c.bank.toStdString() << c.branch.toStdString();
        EXPECT_EQ(prompts.texts(), c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList{});
        d.cancel();
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM Firma_Banka_Bilgileri").toInt(), 2);
    // Renaming a row onto another's pair is refused as well.
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok);
    d.first();
    d.setValue("SUBE_ADI", d.value(1, "SUBE_ADI"));
    EXPECT_FALSE(editor.ToolButton6Click());
    d.cancel();
    editor.close();
}

// By the keyboard alone: a bank's name, Enter, its branch, Enter, its
// account number, Enter, and the next account starts on a new line; each
// value lands in its own column, the window minimised and restored or not.
TEST_F(BankWindows, AccountsTypedByTheKeyboard)
{
    Tbanka_tanimlari editor;
    ASSERT_TRUE(showActive(editor));
    ASSERT_EQ(QApplication::focusWidget(), editor.grdx1);
    typeSteps({"=ZİRAAT", "Enter", "=MERKEZ"});
    // Minimised and restored halfway, the row being typed is still there.
    editor.showMinimized();
    editor.showNormal();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    typeSteps({"Enter", "=111", "Enter", "=HALK", "Enter", "=KADIKÖY", "Enter", "=222", "Enter", "F12"});
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(value("SELECT GROUP_CONCAT(BANKA_ADI || '/' || SUBE_ADI || '/' || HESAP_NUMARASI, ' ') "
                    "FROM (SELECT * FROM Firma_Banka_Bilgileri ORDER BY RID)")
                  .toString(),
              "ZİRAAT/MERKEZ/111 HALK/KADIKÖY/222");
}

TEST_F(BankWindows, PickerHandsBackTheChosenAccount)
{
    account("İŞ BANKASI", "ŞİŞLİ", "333");
    account("ZİRAAT", "MERKEZ", "111");
    account("ÇAĞDAŞ", "ANKARA", "222");
    account("CEM", "İZMİR", "444");
    EXPECT_EQ(bank_accounts::accountTexts(),
              (QStringList{"CEM / İZMİR", "ÇAĞDAŞ / ANKARA", "İŞ BANKASI / ŞİŞLİ", "ZİRAAT / MERKEZ"}));

    struct Case {
        const char *name;
        std::function<void(Tbanka_tanimlari &)> act;
        QStringList expected;  // srecx, srecx_sube, srecx_no
    };
    const Case cases[] = {
        {"Enter on the second row",
         [](Tbanka_tanimlari &w) {
             EXPECT_TRUE(w.ToolButton3->isVisible());
             EXPECT_FALSE(w.ToolButton5->isVisible());
             EXPECT_TRUE(w.grdx1->reachableFields().isEmpty());
             w.tbanka_tanim->setCurrentRow(1);
             QTest::keyClick(w.grdx1, Qt::Key_Return);
         },
         {"ÇAĞDAŞ", "ANKARA", "222"}},
        {"Vazgeç", [](Tbanka_tanimlari &w) { w.ToolButton4->click(); }, {"", "", ""}},
        {"F12", [](Tbanka_tanimlari &w) { QTest::keyClick(&w, Qt::Key_F12); }, {"", "", ""}},
    };
    for (const Case &c : cases) {
        whenUp<Tbanka_tanimlari>(c.act);
        QStringList got;
        WindowRegistry::instance().runModal(
            keys::Tbanka_tanimlari, [](contracts::Tbanka_tanimlari &p) { p.srecx = "s"; },
            [&](contracts::Tbanka_tanimlari &p, int) { got = {p.srecx, p.srecx_sube, p.srecx_no}; });
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// Keys as a fast user types them into the bank book, on whatever has the
// focus, then the rows read back from the company database.
TEST_F(BankWindows, TypingIntoTheGrid)
{
    const QString r1 = "1|2026-03-10|F1|ZİRAAT / MERKEZ|100|2|||nakit";
    struct Case {
        const char *what;
        QStringList steps;
        QStringList rows;   // REC_ID|TARIH|FIS_NO|BANKA|GIRIS|GTIP|CIKIS|CTIP|ACIKLAMA
        QStringList asked;  // a piece of each refusal shown, answered Ok
    };
    const Case cases[] = {
        {"Insert twice on an untouched row saves nothing", {"Ins", "Ins", "Up", "F12"}, {r1}},
        {"a typed row is posted by Enter past its last cell, never on row 1",
         {"Ins", "=F2", "Enter", "=I2", "Enter", "=ZİRAAT / MERKEZ", "Enter", "=1.250,50", "Enter", "=E", "Enter",
          "Enter", "Enter", "=havale", "Enter", "F12"},
         {r1, "2|2026-03-10|F2|ZİRAAT / MERKEZ|1250.5|2|||havale"}},
        {"Esc Esc gives up a half-typed row", {"Ins", "=F3", "Enter", "=5", "Esc", "Esc", "Ins", "Up", "F12"}, {r1}},
        {"closing with an open editor saves its text first", {"End", "=yeni", "F12"},
         {"1|2026-03-10|F1|ZİRAAT / MERKEZ|100|2|||yeni"}},
        {"an amount that is no number is refused, never stored",
         {"Enter", "Enter", "Enter", "=abc", "Enter", "Esc", "Esc", "F12"}, {r1}, {"\"abc\""}},
        {"a withdrawal typed with a minus is refused",
         {"Enter", "Enter", "Enter", "Enter", "Enter", "=-5", "Enter", "Esc", "F12"}, {r1}, {"eksi"}},
    };
    account("ZİRAAT", "MERKEZ");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(exec("DELETE FROM banka"));
        ASSERT_TRUE(exec("INSERT INTO banka (REC_ID, TARIH, FIS_NO, BANKA, GIRIS, GTIP, ACIKLAMA) "
                         "VALUES (1, '2026-03-10', 'F1', 'ZİRAAT / MERKEZ', 100, 2, 'nakit')"));
        ASSERT_TRUE(exec("UPDATE ref_banka SET REC_ID = 1"));
        TBanka_modul book;
        ASSERT_TRUE(showActive(book));
        {
            ScriptedPrompts prompts;
            for (int i = 0; i < int(c.asked.size()); ++i)
                prompts.answer(prompt::Ok);
            typeSteps(c.steps);
            const QStringList shown = prompts.texts();
            ASSERT_EQ(shown.size(), c.asked.size());
            for (int i = 0; i < shown.size(); ++i)
                EXPECT_TRUE(shown[i].contains(c.asked[i])) << shown[i].toStdString();
        }
        EXPECT_FALSE(book.isVisible());
        EXPECT_EQ(storedRows(), c.rows);
    }
}

// Without the insert right, a new row typed into the empty book or by Enter
// past the last cell is refused in words on its first key, the keys after
// it in silence; nothing is written.
TEST_F(BankWindows, WithoutTheInsertRightANewRowSaysSoOnce)
{
    const QString r1 = "1|2026-03-10|F1|ZİRAAT / MERKEZ|100|2|||nakit";
    const struct {
        const char *what;
        bool stored;  // the day holds a row
        QStringList steps;
        int said;
    } cases[] = {
        {"typed into the empty book", false, {"=F2", "Enter", "=I2"}, 1},
        {"a run broken by another key", false, {"=F2", "Up", "=F3"}, 2},
        {"Enter past the last cell", true, {"End", "Enter", "Enter", "Tab"}, 1},
    };
    Rights_banka.Insx = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(exec("DELETE FROM banka"));
        if (c.stored)
            ASSERT_TRUE(exec("INSERT INTO banka (REC_ID, TARIH, FIS_NO, BANKA, GIRIS, GTIP, ACIKLAMA) "
                             "VALUES (1, '2026-03-10', 'F1', 'ZİRAAT / MERKEZ', 100, 2, 'nakit')"));
        TBanka_modul book;
        ASSERT_TRUE(showActive(book));
        ScriptedPrompts prompts;
        for (int i = 0; i < c.said; ++i)
            prompts.answer(prompt::Ok);
        typeSteps(c.steps);
        EXPECT_EQ(prompts.texts(), QStringList(c.said, "\r\nYetkiniz Yetersiz !"));
        EXPECT_EQ(book.tbanka->state(), db::Dataset::Browse);
        EXPECT_EQ(storedRows(), c.stored ? QStringList{r1} : QStringList());
    }
}

// A new row typed into the bank book (slip and operation numbers, bank,
// amount, the description still in its cell) while the cash entry
// wizard's bank page saves a withdrawal: the row stays as typed, the
// wizard's row comes in once it is posted, and both are stored.
TEST_F(BankWindows, ANewRowBeingTypedOutlivesTheWizardsBankEntry)
{
    account("ZİRAAT", "MERKEZ");
    TBanka_modul book;
    showActive(book);
    typeSteps({"Ins", "=F2", "Enter", "=I2", "Enter", "=ZİRAAT / MERKEZ", "Enter", "=1.250,50", "Enter", "=E",
               "Enter", "Enter", "Enter", "=havale"});

    Tkasa_kayit_sihirbazi wizard;
    showActive(wizard);
    QTest::keyClick(&wizard, Qt::Key_F4);
    typeSteps({"=ZİRAAT / MERKEZ", "Enter", "=Çekilen", "Enter", "=300", "F2"});
    ASSERT_EQ(value("SELECT COUNT(*) FROM banka").toInt(), 1);

    showActive(book);
    auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text(), "havale");
    EXPECT_EQ(book.tbanka->state(), db::Dataset::Insert);
    EXPECT_EQ(book.tbanka->value("FIS_NO").toString(), "F2");
    EXPECT_EQ(book.tbanka->count(), 1);  // the wizard's row waits for the typed one
    EXPECT_EQ(book.KayitSayisi->text(), "Kayit Sayisi : 0");  // a row not yet posted is none
    typeSteps({"Enter"});  // past the last cell: posted, and a new row started
    EXPECT_EQ(book.tbanka->count(), 3);
    EXPECT_EQ(book.KayitSayisi->text(), "Kayit Sayisi : 2");
    typeSteps({"F12"});
    EXPECT_EQ(rows("SELECT FIS_NO, BANKA, GIRIS, CIKIS, ACIKLAMA FROM banka ORDER BY REC_ID"),
              "|ZİRAAT / MERKEZ|NULL|300|Çekilen\n"
              "F2|ZİRAAT / MERKEZ|1250.5|NULL|havale");
}

// A description typed over a stored bank row, its cell still open, while
// the main menu's bank sheet import writes a row of the same day: the
// typed text stays, the imported row comes in once the typed one is saved,
// and the row is stored as typed.
TEST_F(BankWindows, ADescriptionBeingTypedOutlivesTheBankSheetImport)
{
    account("ZİRAAT", "MERKEZ");
    ASSERT_TRUE(exec("INSERT INTO banka (REC_ID, TARIH, FIS_NO, BANKA, GIRIS, GTIP, ACIKLAMA) "
                     "VALUES (1, '2026-03-10', 'F1', 'ZİRAAT / MERKEZ', 100, 1, 'nakit')"));
    ASSERT_TRUE(exec("UPDATE ref_banka SET REC_ID = 1"));
    TBanka_modul book;
    showActive(book);
    typeSteps({"End", "=yazılan"});
    QMainWindow main;
    AnaKomutlar *commands = AnaKomutlariBagla(&main);
    ::whenUp<Teximport2>([this](Teximport2 &d) {
        EXPECT_TRUE(exec("INSERT INTO work.exim2 (TARIH, FIS_NO, BANKA, GIRIS, GTIP, ACIKLAMA) "
                         "VALUES ('2026-03-10', 'F2', 'ZİRAAT / MERKEZ', 50, 1, 'aktarılan')"));
        d.staging->refresh();
        d.writeRows();
        d.close();
    });
    {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Yes).answer(prompt::Ok);
        ASSERT_TRUE(commands->calistir("BankadanBankayaVeriTransferi1"));
    }
    ASSERT_EQ(value("SELECT COUNT(*) FROM banka").toInt(), 2);

    showActive(book);
    auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->text(), "yazılan");
    EXPECT_EQ(book.tbanka->count(), 1);  // the imported row waits for the typed one
    typeSteps({"Enter"});  // past the last cell: posted, and a new row started
    EXPECT_EQ(book.tbanka->count(), 3);
    EXPECT_EQ(rows("SELECT FIS_NO, ACIKLAMA FROM banka ORDER BY REC_ID"), "F1|yazılan\nF2|aktarılan");
    typeSteps({"F12"});
}

// An amount typed into a bank row while another program changes its
// description: the description keeps the change. Then the description
// typed over another change: the move off the row is refused in words,
// the typed text kept, and the next one stores it.
TEST_F(BankWindows, APostWritesOnlyTheColumnsTypedAndRefusesOneChangedMeanwhile)
{
    account("ZİRAAT", "MERKEZ");
    ASSERT_TRUE(exec("INSERT INTO banka (REC_ID, TARIH, FIS_NO, BANKA, GIRIS, GTIP, ACIKLAMA) VALUES "
                     "(1, '2026-03-10', 'F1', 'ZİRAAT / MERKEZ', 100, 1, 'nakit'), "
                     "(2, '2026-03-10', 'F2', 'ZİRAAT / MERKEZ', 50, 1, 'ikinci')"));
    const auto stored = [this] { return value("SELECT GIRIS || '|' || ACIKLAMA FROM banka WHERE REC_ID = 1").toString(); };
    TBanka_modul book;
    ASSERT_TRUE(showActive(book));
    typeSteps({"Enter", "Enter", "Enter", "=250"});
    ASSERT_TRUE(asAnotherProgram("UPDATE banka SET ACIKLAMA = 'havale' WHERE REC_ID = 1"));
    typeSteps({"Down"});
    EXPECT_EQ(stored(), "250.0|havale");

    typeSteps({"Up", "End", "=yazılan"});
    ASSERT_TRUE(asAnotherProgram("UPDATE banka SET ACIKLAMA = 'eft' WHERE REC_ID = 1"));
    {
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        typeSteps({"Down"});
        ASSERT_EQ(prompts.texts().size(), 1);
        EXPECT_TRUE(prompts.texts()[0].contains("Açıklama: \"eft\"")) << prompts.texts()[0].toStdString();
    }
    EXPECT_EQ(book.tbanka->value("REC_ID").toInt(), 1);
    EXPECT_EQ(book.tbanka->value("ACIKLAMA").toString(), "yazılan");
    EXPECT_EQ(stored(), "250.0|eft");
    typeSteps({"Down"});
    EXPECT_EQ(stored(), "250.0|yazılan");
    EXPECT_EQ(book.tbanka->value("REC_ID").toInt(), 2);
    typeSteps({"F12"});
}

// The day typed into the bank book's date box: a day that exists is shown,
// the row being typed saved first; anything else is refused, the day kept.
TEST_F(BankWindows, TypingTheDay)
{
    struct Case {
        const char *typed;
        QDate shown;
        bool refused;
        int rows;  // banka afterwards: the typed row saved on a day change
    };
    const Case cases[] = {
        {"09.03.2026", QDate(2026, 3, 9), false, 2},
        {"09032026", QDate(2026, 3, 9), false, 2},
        {"31.02.2026", kToday, true, 1},
        {"", kToday, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(exec("DELETE FROM banka"));
        ASSERT_TRUE(exec("INSERT INTO banka (REC_ID, TARIH, GIRIS, GTIP) VALUES (1, '2026-03-10', 5, 1)"));
        ASSERT_TRUE(exec("UPDATE ref_banka SET REC_ID = 1"));
        TBanka_modul book;
        ASSERT_TRUE(showActive(book));
        ScriptedPrompts prompts;
        if (c.refused)
            prompts.answer(prompt::Ok);
        typeSteps({"Ins", "=F9", "Enter"});
        book.NOWXEdit->setFocus();
        book.NOWXEdit->selectAll();
        typeSteps({"Del", QLatin1Char('=') + QString::fromUtf8(c.typed), "Enter"});
        EXPECT_EQ(prompts.asked().size(), c.refused ? 1u : 0u);
        EXPECT_EQ(book.NOWX(), c.shown);
        EXPECT_EQ(value("SELECT COUNT(*) FROM banka").toInt(), c.rows);
        if (c.rows == 2)
            EXPECT_EQ(value("SELECT TARIH FROM banka WHERE FIS_NO = 'F9'").toString(), "2026-03-10");
        book.tbanka->cancel();
        book.close();
    }
}

} // namespace

TEST_F(BankWindows, WithoutTheReportRightNothingPreviewsOrExports)
{
    ASSERT_TRUE(exec("INSERT INTO banka (REC_ID, TARIH, GIRIS, GTIP) VALUES (1, '2026-03-10', 100, 1)"));
    report_doors::withoutReportRights();
    TBanka_modul book;
    book.show();
    Tfrm_banka_bul search;
    search.show();
    struct Case {
        QWidget *window;
        const char *door;
    };
    const Case cases[] = {{&book, "ToolButton11"}, {&search, "SpeedButton5"}, {&search, "SpeedButton6"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.door);
        ScriptedPrompts prompts;
        report_doors::ReportWatch watch;
        report_doors::press(c.window, QString::fromLatin1(c.door));
        EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(u',').toStdString();
        EXPECT_TRUE(prompts.asked().empty()) << prompts.texts().join(u',').toStdString();
    }
}
