// Company information: the one firmablg row, the logo file and the header
// globals.
#include "core/ui/frm_f_blg.h"
#include "core/globals.h"
#include "core/rights.h"
#include "support/company_fixture.h"
#include "support/scripted_prompts.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

struct FirmaBilgileri : CompanyTest {
    FirmaBilgileri()
        : CompanyTest({.code = "01", .loggedIn = true, .rights = CompanyFixture::Rights::Listed,
                       .rightKeys = {"tanimlar"}})
    {
    }
    // The saved company data lands in these globals, which outlive the test, so they are emptied
    // for the next one.
    void TearDown() override { FirmaAdi = FirmaAdresi = FirmaAdresi2 = FirmaTel1 = QString(); }
    QString picture(const QString &name, const char *format)
    {
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = folder.file(name);
        image.save(path, format);
        return path;
    }
};

} // namespace

TEST_F(FirmaBilgileri, FirstSaveCreatesTheRowLaterOnesChangeIt)
{
    {
        Tf_blg w;
        w.show();
        w.Fields["FIRMA_ADI"]->setText("ÖRNEK TİCARET");
        w.Fields["FIRMA_TEL1"]->setText("0212");
        // The F2 key is meant for an active window, hence the wait before it is pressed.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F2);
        w.Fields["FIRMA_ADI"]->setText("KAYDEDİLMEDİ");
        w.close();
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM firmablg").toInt(), 1);
    EXPECT_EQ(FirmaAdi, "ÖRNEK TİCARET");  // typed but unsaved text discarded
    EXPECT_EQ(FirmaTel1, "0212");
    {
        Tf_blg w;
        w.show();
        EXPECT_EQ(w.Fields["FIRMA_ADI"]->text(), "ÖRNEK TİCARET");
        w.Fields["FIRMAADRESI"]->setText("İSTANBUL");
        // The row exists by now, so this save changes it; the count below would be 2 if it
        // inserted again. IptalClick then drops the "x" and brings back the last saved address.
        w.KaydetClick();
        w.Fields["FIRMAADRESI"]->setText("x");
        w.IptalClick();
        EXPECT_EQ(w.Fields["FIRMAADRESI"]->text(), "İSTANBUL");
        w.close();
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM firmablg").toInt(), 1);
    EXPECT_EQ(FirmaAdresi, "İSTANBUL");
}

TEST_F(FirmaBilgileri, ASaveChangesTheFirstRowOnly)
{
    exec("INSERT INTO firmablg (FIRMA_ADI) VALUES ('BİRİNCİ')");
    exec("INSERT INTO firmablg (FIRMA_ADI) VALUES ('İKİNCİ')");
    Tf_blg w;
    w.show();
    EXPECT_EQ(w.Fields["FIRMA_ADI"]->text(), "BİRİNCİ");
    w.Fields["FIRMA_ADI"]->setText("DEĞİŞTİ");
    w.KaydetClick();
    w.close();
    // The inner query fixes the row order by rowid before group_concat joins the names, so the
    // text shows which of the two rows changed.
    EXPECT_EQ(value("SELECT group_concat(FIRMA_ADI, '|') FROM (SELECT FIRMA_ADI FROM firmablg ORDER BY rowid)")
                  .toString(),
              "DEĞİŞTİ|İKİNCİ");
}

TEST_F(FirmaBilgileri, NoSaveWithoutTheUpdateRight)
{
    // The right is withdrawn before the window exists. The refusal is a prompt, so its answer has
    // to be waiting before KaydetClick, and the count of 0 shows that no row was made.
    Rights_tanimlar.Updx = false;
    ScriptedPrompts p;
    p.answer(prompt::Ok);
    Tf_blg w;
    w.show();
    w.Fields["FIRMA_ADI"]->setText("X");
    w.KaydetClick();
    EXPECT_EQ(p.last().text, "\r\nYetkiniz Yetersiz !");
    EXPECT_EQ(p.last().caption, "Yetki Kontrol");
    EXPECT_EQ(value("SELECT COUNT(*) FROM firmablg").toInt(), 0);
}

TEST_F(FirmaBilgileri, LogoOnlyFromBmpFiles)
{
    // The logo is kept in the program folder under the company code, here 01.bmp. The path is
    // joined without a separator, so folder.path() has to end in one.
    const QString logo = folder.path() + "01.bmp";
    ScriptedPrompts p;
    {
        // Saving without a chosen or existing logo writes no picture.
        Tf_blg w;
        w.show();
        EXPECT_TRUE(w.Image1->toolTip().isEmpty());
        w.KaydetClick();
        EXPECT_FALSE(QFile::exists(logo));
        p.answerText(picture("resim.jpg", "JPG"));
        w.LogoSec();
        EXPECT_TRUE(w.logoPath().isEmpty());
        // The upper-case extension is accepted, so the check ignores case. logoPath() then names
        // the company's own logo file and not the picked picture, already before the save.
        p.answerText(picture("RESIM.BMP", "BMP"));
        w.LogoSec();
        EXPECT_EQ(w.logoPath(), logo);
        w.KaydetClick();
        EXPECT_TRUE(QFile::exists(logo));
        EXPECT_EQ(QImage(logo).size(), QSize(20, 10));
    }
    Tf_blg again;
    again.show();
    EXPECT_EQ(again.Image1->toolTip(), logo);
    EXPECT_FALSE(again.Image1->pixmap().isNull());
}
