// Notes and reminders: the due condition as a table, the list window with
// marking read, and the notes window's rights on every write.
#include "core/ui/frm_listelenen_iletiler.h"
#include "core/ui/frm_notlar.h"
#include "core/ui/frm_tarih_secimi.h"
#include "core/notes.h"
#include "core/rights.h"
#include "core/own_company_db.h"
#include "platform/datetime.h"
#include "platform/report/document.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTimer>
#include <QtTest/QTest>

namespace {

struct Notes : OwnCompanyDb {
    QStringList schema() const override
    {
        return {"CREATE TABLE Notlar (SN INTEGER PRIMARY KEY AUTOINCREMENT, TARIH TEXT, ACIKLAMA VARCHAR(240), "
                "DURUM INTEGER DEFAULT 0, UDAY INTEGER, UMON INTEGER, UYEA INTEGER)"};
    }
    void SetUp() override
    {
        OwnCompanyDb::SetUp();
        Rights_notlar = {true, true, true, true, true};
    }
    void TearDown() override
    {
        if (auto *list = listelenenIletiler())
            list->close();
        Rights_notlar = {};
        OwnCompanyDb::TearDown();
    }
    static void note(int day, int month, int year, bool read = false, const QString &text = "not")
    {
        exec(QStringLiteral("INSERT INTO Notlar (TARIH, ACIKLAMA, DURUM, UDAY, UMON, UYEA) "
                            "VALUES ('2026-01-01', '%1', %2, %3, %4, %5)")
                 .arg(text).arg(read ? 1 : 0).arg(day).arg(month).arg(year));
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
    EXPECT_EQ(list->TLISTNTLR->rowCount(), 2);
    EXPECT_EQ(list->TLISTNTLR->index(0, 1).data().toString(), "01.01.2026");
    EXPECT_EQ(list->TLISTNTLR->index(0, 2).data().toString(), "7.0.0");

    const report::Document printed = list->NotlarRaporu();
    ASSERT_GE(printed.pageCount(), 1);
    EXPECT_EQ(printed.itemsOf("ACIKLAMA").size(), 2u);

    // The notes window open beside the list shows the note read at once.
    Tfrm_notlar notes;
    notes.show();
    notes.goTo(0);
    ASSERT_FALSE(notes.DURUM->isChecked());
    list->OkunduClick();
    EXPECT_EQ(list->TLISTNTLR->rowCount(), 1);
    EXPECT_EQ(scalar("SELECT DURUM FROM Notlar WHERE SN = 1").toInt(), 1);
    EXPECT_TRUE(notes.DURUM->isChecked());
    notes.close();
    p.answer(prompt::Ok);
    list->OkunduClick();
    EXPECT_EQ(p.last().text, "\r\nOkunmamış iletiniz kalmadı.");
    EXPECT_FALSE(list->isVisible());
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

TEST_F(Notes, WindowWritesOnlyWithRights)
{
    Clock::set(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    ScriptedPrompts p;
    Tfrm_notlar w;
    w.show();
    EXPECT_EQ(w.StatusBar1->currentMessage(), "Toplam Açıklama -> 0");
    w.YeniClick();
    w.ACIKLAMA->setPlainText("toplantı");
    w.UDAY->setText("15");
    ASSERT_TRUE(w.KaydetClick());
    EXPECT_EQ(w.StatusBar1->currentMessage(), "Toplam Açıklama -> 1");
    EXPECT_EQ(scalar("SELECT TARIH || '|' || ACIKLAMA || '|' || UDAY || UMON || UYEA FROM Notlar").toString(),
              "2026-06-01|toplantı|1500");
    EXPECT_EQ(w.TNOTLAR->index(0, w.TNOTLAR->fieldIndex("TARIH")).data().toString(), "01.06.2026");

    // Without the update right neither the button nor a grid edit writes.
    Rights_notlar.Updx = false;
    p.answer(prompt::Ok);
    w.ACIKLAMA->setPlainText("değişti");
    EXPECT_FALSE(w.KaydetClick());
    EXPECT_EQ(p.last().text, "\r\nYetkiniz Yetersiz !");
    w.TNOTLAR->setData(w.TNOTLAR->index(0, 2), "gridden");
    EXPECT_FALSE(w.TNOTLAR->submitAll());
    EXPECT_TRUE(w.TNOTLAR->refusedForRights());
    w.IptalClick();
    EXPECT_EQ(scalar("SELECT ACIKLAMA FROM Notlar").toString(), "toplantı");

    Rights_notlar.Delx = false;
    p.answer(prompt::Ok);
    w.SilClick();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Notlar").toInt(), 1);
    Rights_notlar.Delx = true;
    p.answer(prompt::No);
    w.SilClick();
    EXPECT_EQ(p.last().text, "AKTİF AÇIKLAMA SİLİNECEK. ONAYLIYORMUSUZ.");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Notlar").toInt(), 1);
    p.answer(prompt::Yes);
    w.SilClick();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Notlar").toInt(), 0);
    EXPECT_EQ(w.StatusBar1->currentMessage(), "Toplam Açıklama -> 0");
    Clock::reset();
}

TEST_F(Notes, LeavingARowPostsIt)
{
    note(1, 0, 0, false, "bir");
    note(2, 0, 0, false, "iki");
    ScriptedPrompts p;
    Tfrm_notlar w;
    w.show();
    w.goTo(0);
    w.ACIKLAMA->setPlainText("bir düzeldi");
    w.goTo(1);
    w.ACIKLAMA->setPlainText("iki düzeldi");
    w.DBGrid1->setCurrentIndex(w.TNOTLAR->index(0, 2));  // a click in the grid
    EXPECT_EQ(w.DNOTLAR->currentIndex(), 0);
    w.ACIKLAMA->setPlainText("yeniden önce");
    w.YeniClick();  // a new row posts the one left first
    w.close();
    EXPECT_EQ(scalar("SELECT group_concat(ACIKLAMA, '|') FROM (SELECT ACIKLAMA FROM Notlar ORDER BY SN)").toString(),
              "yeniden önce|iki düzeldi");

    // Without the update right the change stays pending on its row.
    // The window is kept: shown again, it reads the notes again.
    Rights_notlar.Updx = false;
    w.show();
    ASSERT_EQ(w.TNOTLAR->rowCount(), 2);
    w.goTo(0);
    w.goTo(1);  // only looking: no right is asked for
    w.goTo(0);
    w.ACIKLAMA->setPlainText("yetkisiz");
    p.answer(prompt::Ok);
    w.goTo(1);
    EXPECT_EQ(p.last().text, "\r\nYetkiniz Yetersiz !");
    EXPECT_EQ(w.DNOTLAR->currentIndex(), 0);
    w.IptalClick();
    w.goTo(1);
    EXPECT_EQ(w.DNOTLAR->currentIndex(), 1);
    w.close();
    EXPECT_EQ(scalar("SELECT ACIKLAMA FROM Notlar WHERE SN = 1").toString(), "yeniden önce");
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
    EXPECT_EQ(w.TNOTLAR->rowCount(), 1);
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
    Clock::reset();
    EXPECT_EQ(start, QDate(2026, 6, 1));
    ASSERT_TRUE(w.KaydetClick());
    EXPECT_EQ(scalar("SELECT UDAY || '.' || UMON || '.' || UYEA FROM Notlar").toString(), "15.6.0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Notlar").toInt(), 1);
}
