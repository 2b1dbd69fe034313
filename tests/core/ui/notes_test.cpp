// Notes and reminders on a real company: the due condition as a table, the
// list window with marking read, and the notes window over the data
// module's dataset: rights on every write, the values a note needs to fall
// due, text typed into an empty company, and closing with a change pending.
#include "core/data_modules.h"
#include "core/ui/date_box.h"
#include "core/ui/frm_listelenen_iletiler.h"
#include "core/ui/frm_notlar.h"
#include "core/ui/frm_tarih_secimi.h"
#include "core/notes.h"
#include "core/rights.h"
#include "platform/datetime.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"
#include "platform/grid_layout.h"
#include "platform/report/document.h"
#include "support/company_fixture.h"
#include "support/key_steps.h"
#include "support/report_doors.h"
#include "support/scripted_prompts.h"
#include "core/ui/entry_grid.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct Notes : ::testing::Test {
    ProgramFolder folder;
    CompanyFixture company{folder};
    std::unique_ptr<TGlobalDataMod> module;

    void SetUp() override
    {
        ASSERT_TRUE(company.ok()) << company.error().toStdString();
        Rights_notlar = {true, true, true, true, true};
        module = std::make_unique<TGlobalDataMod>();
    }
    void TearDown() override { module.reset(); }

    void note(int day, int month, int year, bool read = false, const QString &text = "not") const
    {
        company.exec("INSERT INTO Notlar (TARIH, ACIKLAMA, DURUM, UDAY, UMON, UYEA) "
                     "VALUES ('2026-01-01', ?, ?, ?, ?, ?)",
                     {text, read ? 1 : 0, day, month, year});
    }
    // What a user does in a number box: select all and type over it.
    static void type(QLineEdit *e, const QString &text)
    {
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        else
            QTest::keyClicks(e, text);
    }
    QString notes() const
    {
        return company.value("SELECT group_concat(ACIKLAMA, '|') FROM (SELECT ACIKLAMA FROM Notlar ORDER BY SN)").toString();
    }
};

} // namespace

TEST(NotesDateWhere, ExactText)
{
    EXPECT_EQ(NotesDateWhere(QDate(2026, 3, 7)),
              "Where ((UDAY = 7 AND UMON = 3 AND UYEA = 2026) OR (UDAY = 7 AND UMON = 3 and UYEA = 0)"
              " OR (UDAY = 7 AND UMON = 0 AND UYEA = 0) OR (UDAY = 7 AND UMON = 0 AND UYEA = 2026))"
              " AND (DURUM = False)");
}

TEST_F(Notes, DueConditionTable)
{
    note(15, 0, 0);           // 1: the 15th of every month
    note(29, 2, 0);           // 2: 29 February, every year
    note(0, 0, 0);            // 3: never
    note(31, 0, 2026);        // 4: the 31st of each month of 2026
    note(7, 3, 2026);         // 5: once
    note(7, 3, 2026, true);   // 6: read
    note(7, 3, 0);            // 7: 7 March every year
    struct Case { QDate day; QList<int> due; };
    const Case cases[] = {
        {QDate(2026, 1, 15), {1}},
        {QDate(2027, 8, 15), {1}},
        {QDate(2028, 2, 29), {2}},
        {QDate(2026, 2, 28), {}},
        {QDate(2026, 3, 31), {4}},
        {QDate(2027, 3, 31), {}},
        {QDate(2026, 3, 7), {5, 7}},
        {QDate(2027, 3, 7), {7}},
        {QDate(2026, 4, 7), {}},
    };
    for (const Case &c : cases) {
        bool ok = false;
        EXPECT_EQ(DueNotes(c.day, &ok), c.due) << c.day.toString(Qt::ISODate).toStdString();
        EXPECT_TRUE(ok);
    }
}

TEST_F(Notes, ListShowsMarksReadAndCloses)
{
    note(7, 0, 0, false, "birinci");
    note(7, 3, 0, false, "ikinci");
    ScriptedPrompts p;
    p.answer(prompt::Ok);
    iletileri_goster_(QDate(2026, 4, 8));
    EXPECT_EQ(p.last().text, "\r\nİleti bulunamadı.");
    EXPECT_EQ(p.last().caption, "Not Uyarı Sistemi");
    EXPECT_TRUE(!listelenenIletiler() || !listelenenIletiler()->isVisible());

    iletileri_goster_(QDate(2026, 3, 7));
    Tlistelenen_iletiler *list = listelenenIletiler();
    ASSERT_TRUE(list && list->isVisible());
    EXPECT_EQ(list->windowTitle(), "Bildirilen İletiler [2 iletiniz var ]");
    iletileri_goster_(QDate(2026, 1, 7));  // already open: nothing changes
    db::Dataset &shown = *list->TLISTNTLR;
    EXPECT_EQ(shown.count(), 2);
    EXPECT_EQ(shown.displayText(0, "TARIH"), "01.01.2026");
    EXPECT_EQ(shown.displayText(0, "UYARI"), "7.0.0");
    EXPECT_FALSE(list->DBGrid1->isColumnHidden(shown.fieldIndex("UYARI")));
    EXPECT_TRUE(list->DBGrid1->isColumnHidden(shown.fieldIndex("SN")));

    const report::Document printed = list->NotlarRaporu();
    ASSERT_GE(printed.pageCount(), 1);
    EXPECT_EQ(printed.itemsOf("ACIKLAMA").size(), 2u);

    // The notes window open beside the list shows the note read at once.
    Tfrm_notlar notes;
    notes.show();
    ASSERT_FALSE(notes.DURUM->isChecked());
    list->OkunduClick();
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(company.value("SELECT DURUM FROM Notlar WHERE SN = 1").toInt(), 1);
    EXPECT_TRUE(notes.DURUM->isChecked());
    notes.close();
    p.answer(prompt::Ok);
    list->OkunduClick();
    EXPECT_EQ(p.last().text, "\r\nOkunmamış iletiniz kalmadı.");
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(shown.isOpen());
    EXPECT_TRUE(DueNotes(QDate(2026, 3, 7)).isEmpty());
}

// A note of the full 240 characters wraps over several lines in the
// printed list: its box holds every line and the next row starts below it.
TEST_F(Notes, PrintedListHoldsLongNotesWhole)
{
    const QString longNote = QString("Müşteri ziyaretleri planlanacak, şubeyle toplantı yapılacak. ").repeated(4).left(240);
    note(7, 0, 0, false, longNote);
    note(7, 0, 0, false, "kısa");
    Tlistelenen_iletiler list;
    ASSERT_EQ(list.openFor(QDate(2026, 3, 7)), 2);
    const report::Document printed = list.NotlarRaporu();
    const auto notes = printed.itemsOf("ACIKLAMA");
    ASSERT_EQ(notes.size(), 2u);
    const report::PageItem *first = notes[0].second;
    const QRectF needed = printed.fontOf(*first).metrics().boundingRect(
        QRectF(0, 0, first->rect.width(), 1e6), Qt::TextWordWrap, longNote);
    EXPECT_GT(needed.height(), 2 * printed.fontOf(*first).metrics().height());
    EXPECT_GE(first->rect.height(), needed.height());
    EXPECT_GE(notes[1].second->rect.top(), first->rect.bottom());
}

TEST_F(Notes, WithoutTheReportRightNothingPreviewsOrExports)
{
    note(7, 0, 0);
    report_doors::withoutReportRights();
    Tfrm_notlar notes;
    notes.show();
    Tlistelenen_iletiler list;
    ASSERT_EQ(list.openFor(QDate(2026, 3, 7)), 1);
    list.show();
    ScriptedPrompts p;
    report_doors::ReportWatch watch;
    report_doors::press(&notes, QStringLiteral("VeriAktar"));
    report_doors::press(&list, QStringLiteral("Onizle"));
    EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(u',').toStdString();
    EXPECT_TRUE(p.asked().empty()) << p.texts().join(u',').toStdString();
}

TEST_F(Notes, WindowWritesOnlyWithRights)
{
    Clock::set(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    ScriptedPrompts p;
    Tfrm_notlar w;
    w.show();
    EXPECT_EQ(w.StatusBar1->currentMessage(), "Toplam Açıklama -> 0");
    w.YeniClick();
    w.ACIKLAMA->setPlainText("toplantı");
    type(w.UDAY, "15");
    ASSERT_TRUE(w.KaydetClick());
    EXPECT_EQ(w.StatusBar1->currentMessage(), "Toplam Açıklama -> 1");
    // A new note is unread, and its empty month and year repeat.
    EXPECT_EQ(company.value("SELECT TARIH || '|' || ACIKLAMA || '|' || DURUM || '|' || UDAY || UMON || UYEA FROM Notlar")
                  .toString(),
              "2026-06-01|toplantı|0|1500");
    EXPECT_EQ(w.TNOTLAR->displayText(0, "TARIH"), "01.06.2026");

    // Without the update right neither the button nor a grid edit writes.
    Rights_notlar.Updx = false;
    p.answer(prompt::Ok);
    w.ACIKLAMA->setPlainText("değişti");
    EXPECT_FALSE(w.KaydetClick());
    EXPECT_EQ(p.last().text, "\r\nYetkiniz Yetersiz !");
    EXPECT_EQ(p.last().caption, "Yetki Kontrol");
    w.IptalClick();
    EXPECT_EQ(w.ACIKLAMA->toPlainText(), "toplantı");
    p.answer(prompt::Ok);
    ASSERT_TRUE(w.TNOTLAR->setData(w.TNOTLAR->index(0, w.TNOTLAR->fieldIndex("ACIKLAMA")), "gridden"));
    EXPECT_FALSE(w.TNOTLAR->post());
    w.IptalClick();
    EXPECT_EQ(company.value("SELECT ACIKLAMA FROM Notlar").toString(), "toplantı");

    Rights_notlar.Delx = false;
    p.answer(prompt::Ok);
    w.SilClick();
    EXPECT_EQ(p.last().text, "\r\nYetkiniz Yetersiz !");
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM Notlar").toInt(), 1);
    Rights_notlar.Delx = true;
    p.answer(prompt::No);
    w.SilClick();
    EXPECT_EQ(p.last().text, "AKTİF AÇIKLAMA SİLİNECEK. ONAYLIYORMUSUZ.");
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM Notlar").toInt(), 1);
    p.answer(prompt::Yes);
    w.SilClick();
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM Notlar").toInt(), 0);
    EXPECT_EQ(w.StatusBar1->currentMessage(), "Toplam Açıklama -> 0");
}

TEST_F(Notes, LeavingARowPostsIt)
{
    note(1, 0, 0, false, "bir");
    note(2, 0, 0, false, "iki");
    ScriptedPrompts p;
    Tfrm_notlar w;
    w.show();
    w.ACIKLAMA->setPlainText("bir düzeldi");
    w.TNOTLAR->next();
    w.ACIKLAMA->setPlainText("iki düzeldi");
    w.DBGrid1->setCurrentIndex(w.TNOTLAR->index(0, 2));  // a click in the grid
    EXPECT_EQ(w.TNOTLAR->currentRow(), 0);
    w.ACIKLAMA->setPlainText("yeniden önce");
    w.YeniClick();  // a new row posts the one left first
    w.close();
    EXPECT_EQ(notes(), "yeniden önce|iki düzeldi");

    // Without the update right the change stays pending on its row.
    // The window is kept: shown again, it reads the notes again.
    Rights_notlar.Updx = false;
    w.show();
    ASSERT_EQ(w.TNOTLAR->count(), 2);
    w.TNOTLAR->next();  // only looking: no right is asked for
    w.TNOTLAR->first();
    w.ACIKLAMA->setPlainText("yetkisiz");
    p.answer(prompt::Ok);
    w.DBGrid1->setCurrentIndex(w.TNOTLAR->index(1, 2));
    EXPECT_EQ(p.last().text, "\r\nYetkiniz Yetersiz !");
    EXPECT_EQ(w.TNOTLAR->currentRow(), 0);
    EXPECT_EQ(w.DBGrid1->currentIndex().row(), 0);
    w.IptalClick();
    w.TNOTLAR->next();
    EXPECT_EQ(w.DBGrid1->currentIndex().row(), 1);
    w.close();
    EXPECT_EQ(company.value("SELECT ACIKLAMA FROM Notlar WHERE SN = 1").toString(), "yeniden önce");
}

// An emptied alert month and year are stored as the number 0, never as
// text: the note then repeats every month, as an empty month means.
TEST_F(Notes, EmptiedAlertDateIsStoredAsZeroAndFallsDue)
{
    note(15, 3, 2026, false, "kira");
    Tfrm_notlar w;
    w.show();
    type(w.UMON, "");
    type(w.UYEA, "");
    ASSERT_TRUE(w.KaydetClick());
    EXPECT_EQ(company.value("SELECT typeof(UMON) || typeof(UYEA) || UMON || UYEA FROM Notlar").toString(), "integerinteger00");
    EXPECT_EQ(w.UMON->text(), "0");
    for (const QDate &day : {QDate(2026, 4, 15), QDate(2027, 1, 15)})
        EXPECT_EQ(DueNotes(day), QList<int>{1}) << day.toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(DueNotes(QDate(2026, 4, 14)).isEmpty());
}

// In a company without notes, text typed into the panel without "Yeni"
// becomes the first note, whether saved with "Kaydet" or by closing.
TEST_F(Notes, TextTypedIntoAnEmptyCompanyIsSaved)
{
    Clock::set(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    ScriptedPrompts p;
    Tfrm_notlar w;
    for (const bool byClosing : {false, true}) {
        company.exec("DELETE FROM Notlar");
        w.show();
        ASSERT_TRUE(w.TNOTLAR->isEmpty());
        ASSERT_TRUE(w.ACIKLAMA->isEnabled());
        w.ACIKLAMA->setPlainText("ilk not");
        type(w.UDAY, "3");
        if (byClosing)
            w.close();
        else
            ASSERT_TRUE(w.KaydetClick());
        EXPECT_FALSE(w.isVisible() && byClosing);
        EXPECT_EQ(company.value("SELECT COUNT(*) || '|' || TARIH || '|' || ACIKLAMA || '|' || DURUM || UDAY || UMON || UYEA "
                         "FROM Notlar")
                      .toString(),
                  "1|2026-06-01|ilk not|0300")
            << (byClosing ? "closing" : "Kaydet");
        w.close();
    }
    EXPECT_TRUE(p.asked().empty());
}

// Keys typed into the notes grid, on whatever has the focus, then the notes
// read back: the grid takes the date and the text, Enter past the last cell
// starts a new note, and a new note left untouched is never saved.
TEST_F(Notes, TypingIntoTheGrid)
{
    struct Case {
        const char *what;
        const char *first;  // the cell the cursor starts on
        QStringList steps;
        QString notes;      // TARIH|ACIKLAMA;... in the order written
        QStringList asked;  // a piece of each refusal shown, answered Ok
    };
    const Case cases[] = {
        {"a corrected text is saved, the new row after it is not", "ACIKLAMA", {"=düzeldi", "Enter", "F12"},
         "2026-01-01|düzeldi"},
        {"Enter past the last cell starts a note dated today", "ACIKLAMA",
         {"Enter", "Enter", "=yeni not", "Enter", "F12"}, "2026-01-01|bir;2026-06-01|yeni not"},
        {"a new row left by Up is dropped", "ACIKLAMA", {"Enter", "Up", "F12"}, "2026-01-01|bir"},
        {"a date that is no day is refused, never stored", "TARIH", {"=99.99.2026", "Enter", "Esc", "F12"},
         "2026-01-01|bir", {"Kayıt Tarihi"}},
    };
    Clock::set(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        company.exec("DELETE FROM Notlar");
        note(0, 0, 0, false, "bir");
        Tfrm_notlar w;
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const QStringList reachable = w.DBGrid1->reachableFields();
        for (const char *field : {"SN", "DURUM", "UDAY"})
            EXPECT_FALSE(reachable.contains(field)) << field;
        w.DBGrid1->focusField(QLatin1String(c.first));
        {
            ScriptedPrompts p;
            for (int i = 0; i < int(c.asked.size()); ++i)
                p.answer(prompt::Ok);
            typeSteps(c.steps);
            const QStringList shown = p.texts();
            ASSERT_EQ(shown.size(), c.asked.size());
            for (int i = 0; i < shown.size(); ++i)
                EXPECT_TRUE(shown[i].contains(c.asked[i])) << shown[i].toStdString();
        }
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(company.value("SELECT group_concat(x, ';') FROM (SELECT TARIH || '|' || ACIKLAMA AS x "
                                "FROM Notlar ORDER BY SN)")
                      .toString(),
                  c.notes);
    }
}

// Closing with a change pending saves it when the rights allow; otherwise
// the user is asked, and the change is dropped only on his Yes.
TEST_F(Notes, ClosingWithAPendingChange)
{
    struct Case {
        const char *name;
        bool emptyCompany, insx, updx;
        std::vector<prompt::Button> answers;  // to the question, in turn
        QString stored;                       // the notes afterwards
        bool open;                            // the window after the last close
    };
    const Case cases[] = {
        {"edit, saved", false, true, true, {}, "değişti", false},
        {"edit without the right, kept", false, true, false, {prompt::No}, "eski", true},
        {"edit without the right, dropped", false, true, false, {prompt::No, prompt::Yes}, "eski", false},
        {"first note without the right, dropped", true, false, true, {prompt::Yes}, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        company.exec("DELETE FROM Notlar");
        if (!c.emptyCompany)
            note(1, 0, 0, false, "eski");
        Rights_notlar.Insx = c.insx;
        Rights_notlar.Updx = c.updx;
        ScriptedPrompts p;
        Tfrm_notlar w;
        w.show();
        w.ACIKLAMA->setPlainText("değişti");
        for (const prompt::Button answer : c.answers) {
            p.answer(answer);
            w.close();
            EXPECT_EQ(p.last().caption, "Dikkat");
            EXPECT_TRUE(p.last().text.contains("yetkiniz yok")) << p.last().text.toStdString();
        }
        if (c.answers.empty())
            w.close();
        EXPECT_EQ(p.asked().size(), c.answers.size());
        EXPECT_EQ(w.isVisible(), c.open);
        EXPECT_EQ(notes(), c.stored);
        if (c.open) {
            EXPECT_EQ(w.ACIKLAMA->toPlainText(), "değişti");  // still there to save or cancel
            w.IptalClick();
            w.close();
        }
    }

    // "Yeni" with nothing written loses nothing: no question, no row.
    Rights_notlar = {true, true, true, true, true};
    company.exec("DELETE FROM Notlar");
    ScriptedPrompts p;
    Tfrm_notlar w;
    w.show();
    w.YeniClick();
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(p.asked().empty());
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM Notlar").toInt(), 0);
}

// The grid opens with the window's own column widths and titles, takes the
// user's stored layout over them, and stores what the user left at close.
TEST_F(Notes, GridKeepsItsLayoutInGridAyarlari)
{
    const GridLayoutStore store(folder.file("GridAyarlari.ini"));
    Tfrm_notlar w;
    w.show();
    const auto width = [&w](int characters) { return GridLayoutStore::widthFor(w.DBGrid1, characters); };
    const int note = w.TNOTLAR->fieldIndex("ACIKLAMA");
    EXPECT_EQ(w.DBGrid1->columnWidth(note), width(60));
    EXPECT_EQ(w.TNOTLAR->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "SIRA NO");
    w.DBGrid1->horizontalHeader()->resizeSection(note, width(40));
    w.close();
    const QList<GridColumnLayout> stored = store.read("Notlar");
    ASSERT_EQ(stored.size(), 7);
    EXPECT_EQ(stored[2].field, "ACIKLAMA");
    EXPECT_EQ(stored[2].width, 40);

    QList<GridColumnLayout> changed = stored;
    changed[2].width = 25;
    changed[0].flags = "H";
    ASSERT_TRUE(store.write("Notlar", changed));
    w.show();
    EXPECT_EQ(w.DBGrid1->columnWidth(note), width(25));
    EXPECT_TRUE(w.DBGrid1->isColumnHidden(0));
    w.close();
}

TEST_F(Notes, AlertDatePickerWithEveryMonth)
{
    // With no note yet, the chosen date starts a new one.
    Tfrm_notlar w;
    w.show();
    QTimer::singleShot(0, [] {
        auto *picker = qobject_cast<Ttarih_secimi *>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        picker->trhx->setSelectedDate(QDate(2026, 3, 31));
        picker->_month->setChecked(true);
        picker->accept();
    });
    w.SpeedButton1Click();
    EXPECT_EQ(w.tarih_secimi, nullptr);
    EXPECT_EQ(w.TNOTLAR->count(), 1);
    EXPECT_EQ(w.UDAY->text(), "31");
    EXPECT_EQ(w.UMON->text(), "0");
    EXPECT_EQ(w.UYEA->text(), "2026");
    ASSERT_TRUE(w.KaydetClick());
    EXPECT_EQ(DueNotes(QDate(2026, 5, 31)), QList<int>{1});
    EXPECT_TRUE(DueNotes(QDate(2026, 4, 30)).isEmpty());

    // Month 0 makes no date: the picker starts at today. Ticking "Yıl'ı"
    // makes the note yearly.
    Clock::set(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    QDate start;
    QTimer::singleShot(0, [&start] {
        auto *picker = qobject_cast<Ttarih_secimi *>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        start = picker->trhx->selectedDate();
        picker->trhx->setSelectedDate(QDate(2026, 6, 15));
        picker->_year->setChecked(true);
        picker->accept();
    });
    w.SpeedButton1Click();
    EXPECT_EQ(start, QDate(2026, 6, 1));
    ASSERT_TRUE(w.KaydetClick());
    EXPECT_EQ(company.value("SELECT UDAY || '.' || UMON || '.' || UYEA FROM Notlar").toString(), "15.6.0");
    EXPECT_EQ(company.value("SELECT COUNT(*) FROM Notlar").toInt(), 1);
}

// A note's date typed into the real window, then saved: both typed forms
// reach the row as the same day; a day that does not exist is refused
// naming the field, with the focus back in it and the row as it was.
TEST_F(Notes, TypedNoteDate)
{
    struct Case {
        const char *typed;
        const char *stored;  // nullptr: refused
    };
    const Case cases[] = {
        {"01.12.2026", "2026-12-01"},
        {"01122026", "2026-12-01"},
        {"31.02.2026", nullptr},
    };
    Clock::set(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        company.exec("DELETE FROM Notlar");
        note(0, 0, 0, false, "eski");
        company.exec("UPDATE Notlar SET TARIH = '2026-05-05'");
        ScriptedPrompts p;
        if (!c.stored)
            p.answer(prompt::Ok);
        Tfrm_notlar w;
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.TARIH->setFocus();
        w.TARIH->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        EXPECT_EQ(w.KaydetClick(), c.stored != nullptr);
        EXPECT_EQ(company.value("SELECT TARIH FROM Notlar").toString(), c.stored ? c.stored : "2026-05-05");
        if (!c.stored) {
            ASSERT_EQ(p.asked().size(), 1u);
            EXPECT_TRUE(p.last().text.contains("Kayıt Tarihi"));
            EXPECT_EQ(QApplication::focusWidget(), w.TARIH);
        } else {
            EXPECT_EQ(w.TARIH->text(), "01.12.2026");
        }
        w.TNOTLAR->cancel();
    }
}
