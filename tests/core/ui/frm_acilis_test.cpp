// The splash: the strip arithmetic on real images, and a missing picture.
#include "core/ui/frm_acilis.h"
#include "core/ui/frm_kayit_sayi_kontrol.h"
#include "support/program_folder.h"

#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The three channels follow different formulas, so the columns the tests examine are coloured
// until a step greys them. At x = 23, y = 0 the pixel is (161, 0, 23).
QImage colourful(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            img.setPixel(x, y, qRgb((x * 7) % 256, (y * 11) % 256, (x + y) % 256));
    return img;
}

bool isGrey(QRgb p) { return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p); }

// One coloured pixel is enough to make the column count as not grey.
bool columnGrey(const QImage &img, int x)
{
    for (int y = 0; y < img.height(); ++y)
        if (!isGrey(img.pixel(x, y)))
            return false;
    return true;
}

} // namespace

TEST(Splash, FiveHundredPixelsGreyIn35StepsOf14Columns)
{
    // Follows the whole run on a 500 pixel picture. "colour" is the left edge of the grey part: it
    // starts at the width and moves left by one strip a step, so it has to be carried from call to
    // call.
    QImage img = colourful(500, 20);
    int colour = img.width();
    const int strip = SplashStripWidth(img.width());
    ASSERT_EQ(strip, 14);

    // 500 - 14 = 486: columns 486 to 499 are grey now, and 485 is the first still in colour.
    GreyStripStep(img, colour, strip);
    EXPECT_EQ(colour, 486);
    EXPECT_TRUE(columnGrey(img, 486));
    EXPECT_TRUE(columnGrey(img, 499));
    EXPECT_FALSE(columnGrey(img, 485));

    // 33 more steps make 34 in all, and 500 - 34 * 14 leaves 24 columns.
    for (int step = 2; step <= 34; ++step)
        GreyStripStep(img, colour, strip);
    EXPECT_EQ(colour, 24);
    EXPECT_FALSE(columnGrey(img, 23));

    int columnsDone = 0;
    // The callback runs once for each column greyed, which shows that this step does 24 columns
    // and not the usual 14.
    GreyStripStep(img, colour, strip, [&columnsDone] { ++columnsDone; });
    EXPECT_EQ(columnsDone, 24);  // the 35th step takes the rest
    for (int x = 0; x < 500; ++x)
        ASSERT_TRUE(columnGrey(img, x)) << x;

    const QImage after35 = img;
    GreyStripStep(img, colour, strip);
    EXPECT_EQ(img, after35);  // a 36th step changes no pixel
}

TEST(Splash, TheGreyIsTheWeightedSumAndKeepsWhiteAndBlack)
{
    // White stays at 255 only if the weights add up to one. They are 0.3, 0.6 and 0.1 for red,
    // green and blue, so the third pixel becomes 155 in all channels.
    QImage img(3, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(255, 255, 255));
    img.setPixel(1, 0, qRgb(0, 0, 0));
    img.setPixel(2, 0, qRgb(100, 200, 50));  // 30 + 120 + 5
    int colour = 3;
    GreyStripStep(img, colour, 1);
    GreyStripStep(img, colour, 1);
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(2, 0), qRgb(155, 155, 155));
}

TEST(Splash, APictureNarrowerThan34PixelsNeverChanges)
{
    // A strip of 0 means that there is nothing to do, even over the full count of 35 steps.
    QImage img = colourful(33, 5);
    const QImage before = img;
    int colour = img.width();
    const int strip = SplashStripWidth(img.width());
    EXPECT_EQ(strip, 0);
    for (int i = 0; i < 35; ++i)
        GreyStripStep(img, colour, strip);
    EXPECT_EQ(img, before);
}

TEST(Splash, TheWindowLoadsItsPictureAndSurvivesAMissingOne)
{
    ProgramFolder folder;
    // QImage::save() does not create directories, so the folder has to exist first.
    QDir().mkpath(folder.file("interface"));
    ASSERT_TRUE(colourful(500, 189).save(folder.file("interface/screen2.BMP"), "BMP"));
    {
        Tfrm_acilis splash;
        // Set before show(), and with its closing slash, because the picture's file name is
        // appended to it.
        splash.rpth = folder.file("interface/");
        splash.show();
        EXPECT_EQ(splash.picture().width(), 500);
        EXPECT_EQ(splash.stripWidth(), 14);
        for (int i = 0; i < 35; ++i)
            splash.ConvertBitmapToGrayscale1();
        // A sample of every seventh column, from 0 to 497, is enough here; the strips themselves
        // are checked column by column above.
        for (int x = 0; x < 500; x += 7)
            ASSERT_TRUE(columnGrey(splash.picture(), x)) << x;
    }
    {
        Tfrm_acilis splash;
        splash.rpth = folder.file("nowhere/");
        splash.show();
        // A step without a picture must do nothing: the image stays null and the strip width 0.
        splash.ConvertBitmapToGrayscale1();
        EXPECT_TRUE(splash.picture().isNull());
        EXPECT_EQ(splash.stripWidth(), 0);
    }
}

TEST(RecordCountPopup, ClosesItselfWhenItsTimerFires)
{
    Tkayit_sayi_kontrol popup;
    EXPECT_EQ(popup.Timer1->interval(), 8000);
    EXPECT_FALSE(popup.Timer1->isActive());
    popup.lblkasa->setText("12");
    // Has to come before show(), which starts the timer; the check above shows that the
    // constructor does not.
    popup.Timer1->setInterval(20);  // the real eight seconds would only slow the test
    popup.show();
    EXPECT_TRUE(popup.Timer1->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&popup] { return !popup.isVisible(); }, 2000));
    EXPECT_FALSE(popup.Timer1->isActive());
    EXPECT_EQ(popup.findChild<QLabel *>("lblkasa")->text(), "12");
}
