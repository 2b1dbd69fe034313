/*
 * Checks formatting by pattern letters, the short date in both directions, and a clock that can be
 * fixed for tests. Month names, day names and regional texts are expected in Turkish. An invalid
 * date formats to empty text and an unreadable text parses to an invalid QDate, so a missing date
 * stays missing both ways. The clock is set through static calls, so a fixed time must be reset
 * after use.
 */
#include "platform/datetime.h"

#include <gtest/gtest.h>

TEST(DateTime, FormatLettersOfThePlatform)
{
    // The single-digit day, month, minute and second show padding: d gives 5 and dd gives 05,
    // while 45 milliseconds become 045 under zzz. Hour 14 tells the 24-hour form from the 12-hour
    // one, which gives 02.
    const QDateTime moment(QDate(2016, 9, 5), QTime(14, 7, 3, 45));
    const struct {
        const char *format;
        const char *expected;
    } cases[] = {
        {"dd.mm.yyyy hh:nn", "05.09.2016 14:07"},
        {"dd.mm.yyyy hh:mm", "05.09.2016 14:07"},  // "mm" after an hour is minutes
        {"hh:mm:ss", "14:07:03"},
        {"dd.mm.yy hh:nn", "05.09.16 14:07"},
        {"mm_yy", "09_16"},
        {"dd_hh_nn", "05_14_07"},
        {"yyyy", "2016"},
        {"d.m.yy", "5.9.16"},
        {"DD.MM.YYYY", "05.09.2016"},             // letters in either case
        {"dd/mm/yyyy", "05.09.2016"},             // "/" is the date separator
        {"hh dd mm", "14 05 09"},                 // a day between: months again
        {"mmmm yyyy", "Eylül 2016"},
        {"mmm", "Eyl"},
        {"dddd", "Pazartesi"},
        {"ddddd", "05.09.2016"},
        {"h:n:s.zzz", "14:7:3.045"},
        {"t", "14:07"},
        {"tt", "14:07:03"},
        {"'Tarih: 'dd.mm", "Tarih: 05.09"},
        {"\"yyyy\" yyyy", "yyyy 2016"},
        {"hh:nn am/pm", "02:07 pm"},              // the letters as written
        {"h AM/PM", "2 PM"},
        {"h a/p", "2 p"},
        {"hh:nn ampm", "02:07 ÖS"},               // the regional texts
        {"c", "05.09.2016 14:07:03"},
        {"", "05.09.2016 14:07:03"},
    };
    // An empty format gives the same text as "c", not an empty result.
    for (const auto &c : cases)
        EXPECT_EQ(formatDateTime(QString::fromUtf8(c.format), moment), QString::fromUtf8(c.expected))
            << c.format;
    EXPECT_EQ(formatDateTime("c", QDate(2024, 2, 29)), "29.02.2024");  // midnight: no time
    EXPECT_EQ(formatDateTime("hh:nn:ss", QTime(9, 5, 1)), "09:05:01");
    EXPECT_EQ(formatDateTime("dd.mm.yyyy", QDate()), "");
}

TEST(DateTime, ShortDateBothWays)
{
    EXPECT_EQ(shortDate(QDate(2024, 1, 2)), "02.01.2024");
    // The year is padded to four digits, the length the two-digit-year case below shows parsing
    // insists on.
    EXPECT_EQ(shortDate(QDate(987, 12, 31)), "31.12.0987");
    EXPECT_EQ(shortDate(QDate()), "");

    const struct {
        const char *text;
        QDate expected;
    } cases[] = {
        {"02.01.2024", QDate(2024, 1, 2)},
        {"2.1.2024", QDate(2024, 1, 2)},
        {" 29.02.2024 ", QDate(2024, 2, 29)},
        {"29.02.2023", QDate()},   // no such day
        {"31.04.2024", QDate()},
        {"00.01.2024", QDate()},
        {"02.13.2024", QDate()},
        {"02.01.24", QDate()},     // two-digit years are not guessed
        {"2024-01-02", QDate()},
        {"02/01/2024", QDate()},
        {"02.01.2024 10:00", QDate()},
        {"", QDate()},
    };
    // Outer spaces and single-digit days or months are accepted, but an impossible day is refused,
    // not rolled over: 29.02.2023 does not become 1 March.
    for (const auto &c : cases)
        EXPECT_EQ(parseShortDate(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(DateTime, ClockCanBeSetAndReset)
{
    const QDateTime fixed(QDate(2016, 9, 30), QTime(23, 59, 0));
    Clock::set(fixed);
    EXPECT_EQ(Clock::now(), fixed);
    EXPECT_EQ(Clock::today(), QDate(2016, 9, 30));
    // Without this the fixed time would stay in force for whatever reads the clock next.
    Clock::reset();
    // The two times are read one after the other, so a few seconds' difference is allowed.
    EXPECT_LE(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_EQ(Clock::today(), QDate::currentDate());
}
