// An account card's picture file: a bitmap becomes a JPEG, a JPEG is
// copied, other files are not stored, and a replacement that fails keeps
// the picture that was there.
#include "accounts/card_picture.h"
#include "support/program_folder.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

TEST(CardPicture, StoresBitmapsAndJpegsAndKeepsTheOldOneOnFailure)
{
    ProgramFolder folder;
    QImage red(4, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder.file("a.bmp"), "BMP"));
    ASSERT_TRUE(red.save(folder.file("b.png"), "PNG"));
    QImage blue(2, 2, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(folder.file("c.JPEG"), "JPG"));
    const QString target = folder.file("01_5.jpg");

    EXPECT_EQ(card_picture::store(folder.file("b.png"), target), card_picture::Stored::Ignored);
    EXPECT_FALSE(QFile::exists(target));

    EXPECT_EQ(card_picture::store(folder.file("a.bmp"), target), card_picture::Stored::Stored);
    QImage stored(target, "JPG");
    EXPECT_EQ(stored.size(), QSize(4, 3));

    EXPECT_EQ(card_picture::store(folder.file("c.JPEG"), target), card_picture::Stored::Stored);
    EXPECT_EQ(QImage(target).size(), QSize(2, 2));

    // A source that cannot be read: the earlier picture stays whole.
    EXPECT_EQ(card_picture::store(folder.file("gone.jpg"), target), card_picture::Stored::Failed);
    EXPECT_EQ(card_picture::store(folder.file("gone.bmp"), target), card_picture::Stored::Failed);
    EXPECT_EQ(QImage(target).size(), QSize(2, 2));
    EXPECT_FALSE(QFile::exists(target + ".new"));
}
