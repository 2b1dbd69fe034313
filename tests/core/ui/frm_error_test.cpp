// The shared error window and the two progress windows, on real widgets.
#include "core/ui/frm_error.h"
#include "core/ui/frm_islem_yapiliyor.h"
#include "core/globals.h"
#include "platform/prompt.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Presses "Tamam" as soon as the modal error window runs its loop.
void pressTamamSoon()
{
    // The zero-delay timer fires once an event loop runs, so the click must be armed before the
    // call that opens the window; it then lands inside the modal loop and ends it. One call arms
    // one click, so two errors in a row need two calls.
    QTimer::singleShot(0, [] { errorForm()->Tamam->click(); });
}
} // namespace

TEST(ErrorForm, OneInstanceShowsOnlyTheLatestError)
{
    Terror_form *first = errorForm();
    EXPECT_EQ(first->windowTitle(), QString::fromUtf8("Hata Oluştu"));
    EXPECT_EQ(first->findChild<QLabel *>("MessageType"), first->MessageType);
    EXPECT_EQ(first->findChild<QPlainTextEdit *>("ErrorMsg"), first->ErrorMsg);

    pressTamamSoon();
    errorForm()->showError("GetRecID", "no such table: ref_Kasam\r\r\nSELECT REC_ID FROM ref_Kasam");
    pressTamamSoon();
    errorForm()->showError("GetFieldValueS", "disk I/O error\r\r\nSELECT 1");

    EXPECT_EQ(errorForm(), first);
    EXPECT_EQ(first->MessageType->text(), "GetFieldValueS");
    EXPECT_TRUE(first->ErrorMsg->toPlainText().startsWith("disk I/O error"));
    EXPECT_FALSE(first->ErrorMsg->toPlainText().contains("ref_Kasam"));
    EXPECT_EQ(first->result(), QDialog::Accepted);
}

TEST(ErrorForm, ALongStatementCanBeScrolledThrough)
{
    QString sql;
    // Sixty one-line statements, numbered 0 to 59, are taller than the text box, which gives its
    // scroll bar a maximum above zero. Finding number 59 shows that the text was not cut short.
    for (int i = 0; i < 60; ++i)
        sql += QStringLiteral("SELECT %1 FROM Kasam\n").arg(i);
    pressTamamSoon();
    errorForm()->showError("dbs.Open", "hata\r\r\n" + sql);
    EXPECT_GT(errorForm()->ErrorMsg->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(errorForm()->ErrorMsg->toPlainText().contains("SELECT 59 FROM Kasam"));
}

TEST(ErrorForm, PromptServiceReportsThroughIt)
{
    InstallErrorWindow();
    pressTamamSoon();
    prompt::showError("dbs.Open", "unable to open database file");
    // The empty handler takes the window out of the prompt service again, so that an error
    // reported by a later test in this process does not open a modal window that nobody closes.
    prompt::setErrorWindow({});
    EXPECT_EQ(errorForm()->MessageType->text(), "dbs.Open");
    EXPECT_EQ(errorForm()->ErrorMsg->toPlainText(), "unable to open database file");
}

TEST(ProgressWindows, AnOperationWithoutRowsShowsAnEmptyBarAndCloses)
{
    auto window = std::make_unique<Tislem_yapiliyordurlan>();
    window->setBilgi(QString::fromUtf8("Rapor hazırlanıyor..."));
    window->start(0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->ilerle->value(), 0);
    // Qt draws a moving busy bar when minimum and maximum are both 0, so a start with 0 rows has
    // to leave a real range.
    EXPECT_GT(window->ilerle->maximum(), window->ilerle->minimum());  // not a busy bar
    EXPECT_EQ(window->findChild<QLabel *>("Bilgi")->text(), QString::fromUtf8("Rapor hazırlanıyor..."));
    window->close();
    EXPECT_FALSE(window->isVisible());

    window->start(3);
    for (int i = 1; i <= 3; ++i)
        window->setProgress(i);
    EXPECT_EQ(window->ilerle->value(), 3);
}

TEST(ProgressWindows, TheBusyWindowIsKeptBetweenUses)
{
    Tislem_yapiliyordurlan2 *busy = busyWindow();
    busy->showCaption(QString::fromUtf8("KAYIT YAPILIYOR... LÜTFEN BEKLEYİNİZ..."));
    EXPECT_TRUE(busy->isVisible());
    EXPECT_TRUE(busy->windowFlags() & Qt::WindowStaysOnTopHint);
    busy->close();
    busy->showCaption(QString::fromUtf8("Kayıt İşlemi Yapılıyor..."));
    EXPECT_EQ(busyWindow(), busy);
    EXPECT_EQ(busy->findChild<QLabel *>("lblcap")->text(), QString::fromUtf8("Kayıt İşlemi Yapılıyor..."));
    busy->close();
}

TEST(ProgressWindows, UnderAStyleThePanelsStillFillTheWiderWindows)
{
    // The style must be set before both constructors run, and it is a global, so it is put back
    // straight after them, ahead of the checks, to keep other tests unaffected.
    const QString saved = StyleFile;
    StyleFile = QStringLiteral("/styles/Mavi.qss");
    Tislem_yapiliyordurlan progress;
    Tislem_yapiliyordurlan2 busy;
    StyleFile = saved;

    EXPECT_EQ(progress.width(), 311);
    EXPECT_EQ(progress.Kontroller->geometry(), progress.rect());
    // QRect::center works in whole pixels: a width of 311 spans 0 to 310 and centres on 155, a
    // width of 335 spans 0 to 334 and centres on 167. The labels must share that exact pixel.
    EXPECT_EQ(progress.Bilgi->geometry().center().x(), progress.rect().center().x());
    EXPECT_EQ(busy.width(), 335);
    EXPECT_EQ(busy.plblcap->geometry(), busy.rect());
    EXPECT_EQ(busy.lblcap->geometry().center().x(), busy.rect().center().x());
}
