// The start-up alert page over a real company: which blocks a day's notes,
// term records and cheques bring into alerts.htm with their counts and
// dates, the switches, the template's letter case and missing blocks, the
// shipped template, and what each kind of link asks for.
#include "cheques/alert_page.h"
#include "cheque_fixture.h"
#include "core/builtin_files.h"
#include "core/globals.h"
#include "support/scripted_prompts.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A template of a few blocks; t14 is left out on purpose.
const char kTemplate[] = "outside\r\n<thead>\r\nHEAD\r\n</thead>\r\n"
                         "<t10>\r\n[t10 %ilt]\r\n</t10>\r\n<t11>\r\n[t11 %ilt %git]\r\n</t11>\r\n"
                         "<t1>\r\n[t1 %mcs]\r\n</t1>\r\n<t12>\r\n[t12 %MCS]\r\n</t12>\r\n"
                         "<t15>\r\n[t15 %fcs %CuT]\r\n</t15>\r\n<tend>\r\nEND\r\n</tend>\r\n";

} // namespace

// Writes a template and due records into the company, then reads back the page that the build
// leaves on disk. The cheques and the fixed day come from ChequeTest.
class AlertPage : public ChequeTest {
protected:
    void writeTemplate(const QByteArray &text) const
    {
        // The file is closed when f goes out of scope, so the text is complete on disk before a
        // build reads it.
        QFile f(alert_page::templatePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    void termRecord(int kind, int side, const QDate &day) const
    {
        // The subquery numbers the record one above the highest TAKSREF, starting at 1 in an empty
        // table, so repeated calls do not collide.
        exec("INSERT INTO cari_taksitler (TAKSREF, CHID, TAKSIT_TARIH, TAKSIT_TUTAR, PTID, HAREKET_CINSI, HAREKET_TURU, "
             "CRID) VALUES ((SELECT COALESCE(MAX(TAKSREF), 0) + 1 FROM cari_taksitler), 1, ?, 10, 1, ?, ?, 1)",
             {day.toString(Qt::ISODate), kind, side});
    }
    void note(const QDate &day, bool read = false) const
    {
        // TARIH is today whatever day is passed in. The day the note is due goes into the three
        // number columns, and DURUM is 1 for a note already read.
        exec("INSERT INTO Notlar (TARIH, ACIKLAMA, DURUM, UDAY, UMON, UYEA) VALUES (?, 'not', ?, ?, ?, ?)",
             {today().toString(Qt::ISODate), read ? 1 : 0, day.day(), day.month(), day.year()});
    }
    // The lines of alerts.htm but its charset line.
    static QStringList pageLines()
    {
        QFile f(alert_page::pagePath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // Empty lines are dropped, so the comparison does not depend on the spacing between
        // blocks.
        QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        if (!lines.isEmpty() && lines.first().contains(QStringLiteral("charset")))
            lines.removeFirst();
        return lines;
    }
};

TEST_F(AlertPage, BlocksCountsDatesAndHeights)
{
    // The fixture's today is 15 March 2024, which makes this the 17.03.2024 of the expected lines.
    const QDate in2 = today().addDays(2);
    struct Case {
        const char *name;
        // A function and not ready data: it has to insert its rows after the loop has cleared the
        // tables, not while the cases are being set up.
        std::function<void()> data;
        QVariantHash settings;
        // Names only the blocks brought in by data; the head and the end are on the page in every
        // case but are not listed.
        QStringList blocks;
        QStringList lines;
        int height;
    } cases[] = {
        {"nothing due", [] {}, {}, {}, {"HEAD", "END"}, 0},
        {"portfolio cheque and a customer cheque term record today, capitals replaced",
         [this] {
             // Of the two cheques only the one still in the portfolio counts, and of the two term
             // records only today's: one each. Tomorrow's record appears in no block.
             customerCheque("PORTFÖYDE", "TL", 5);
             customerCheque("TAHSİL EDİLDİ", "TL", 5);
             termRecord(20, 2, today());
             termRecord(20, 2, today().addDays(1));
         },
         {},
         {"t1", "t12"},
         {"HEAD", "[t1 1]", "[t12 1]", "END"},
         80},
        {"notes today and in two days",
         [this, in2] {
             for (int i = 0; i < 3; ++i)
                 note(today());
             // A note already read is left out, so today's count is 3 and not 4.
             note(today(), true);
             // With no setting stored, the look-ahead for notes reaches two days, so this one
             // lands in t11 with its date.
             note(in2);
         },
         {},
         {"t10", "t11"},
         {"HEAD", "[t10 3]", "[t11 1 17.03.2024]", "END"},
         74},
        {"firm cheques today switched off, two days ahead counted",
         [this, in2] {
             // Not counted, since the case switches today's firm cheques off. Of the two that
             // follow, the paid one is skipped as well, which leaves a count of 1.
             firmCheque("ÖDENMEDİ", "TL", 5);
             firmCheque("ÖDENMEDİ", "TL", 5, in2);
             firmCheque("ÖDENDİ", "TL", 5, in2);
         },
         {{"bugun_cek_firma", false}, {"x_cek_firma", 2}},
         {"t15"},
         {"HEAD", "[t15 1 17.03.2024]", "END"},
         40},
        {"a block missing from the template still counts its height",
         [this] { firmCheque("ÖDENMEDİ", "TL", 5); },
         {{"x_cek_firma", 0}},
         {"t14"},
         {"HEAD", "END"},
         40},
    };
    writeTemplate(kTemplate);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one company, so rows and settings of the case before must go first;
        // otherwise its blocks would show up again.
        exec("DELETE FROM firma_cek");
        exec("DELETE FROM musteri_cek");
        exec("DELETE FROM cari_taksitler");
        exec("DELETE FROM Notlar");
        // Reset before the case's own values, so that the settings it does not name are at their
        // defaults.
        settings().reset();
        settings().setValues(c.settings);
        c.data();
        const std::optional<alert_page::Page> page = alert_page::build();
        // Fatal, because the checks below dereference the page.
        ASSERT_TRUE(page);
        EXPECT_EQ(page->blocks, c.blocks);
        // The height follows the blocks that are due, not those found in the template: the case
        // without t14 still expects 40. The two note blocks come to 74 together.
        EXPECT_EQ(page->height, c.height);
        // The template's first line, "outside", lies in no block and so is not expected on any
        // page.
        EXPECT_EQ(pageLines(), c.lines);
    }
}

TEST_F(AlertPage, MissingTemplateIsToldAndWritesNothing)
{
    ScriptedPrompts prompts;
    // The message appears during build(), so its answer has to be waiting.
    prompts.answer(prompt::Ok);
    EXPECT_FALSE(alert_page::build());
    EXPECT_EQ(prompts.last().text, "\r\nDosya bulunamadı...\"alertsystem.txt\"");
    EXPECT_FALSE(QFile::exists(alert_page::pagePath()));
}

TEST_F(AlertPage, ShippedTemplateHoldsEveryBlockAndLink)
{
    // QFile::copy does not overwrite, so this also fails if a template is already there.
    ASSERT_TRUE(QFile::copy(QStringLiteral(NORVAN_SAMPLE_DIR "/alertsystem.txt"), alert_page::templatePath()));
    for (const char *block : {"thead", "tend", "t10", "t11", "t1", "t16", "t12", "t2", "t17", "t13", "t1x", "t18", "t14",
                              "t2x", "t19", "t15", "t3", "t20", "t4", "t21", "t5", "t22", "t6", "t23", "t7", "t24", "t7x",
                              "t25"})
        EXPECT_FALSE(ReadTaggedBlock(QStringLiteral("<%1>").arg(block), QStringLiteral("</%1>").arg(block),
                                     QStringLiteral("alertsystem.txt"))
                         .isEmpty())
            << block;
    QFile f(alert_page::templatePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Searched with its quotation marks, so that a link cannot pass as part of a longer one.
    for (const char *link : {"ileti1", "ileti2", "mcek5", "mcek6", "fcek5", "fcek6", "mcbvdl02", "mcbvdl01", "mcxvdl02",
                             "mcxvdl01", "fcbvdl02", "fcbvdl01", "fcxvdl02", "fcxvdl01", "sbvdl02", "sbvdl01", "sxvdl02",
                             "sxvdl01", "tbvdl02", "tbvdl01", "txvdl02", "txvdl01", "ahbvdl02", "ahbvdl01", "ahxvdl02",
                             "ahxvdl01"})
        EXPECT_TRUE(text.contains(QStringLiteral("\"%1\"").arg(link))) << link;

    customerCheque("PORTFÖYDE", "TL", 5);
    // A second currency: both cheques go into the same count, hence the 2 in the text below.
    customerCheque("PORTFÖYDE", "€", 5);
    const std::optional<alert_page::Page> page = alert_page::build();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->blocks, QStringList{"t12"});
    EXPECT_TRUE(pageLines().join(QString()).contains(QStringLiteral("href=\"mcek5\">Bugün vadesi dolan portföyde <b>2</b>")));
}

TEST_F(AlertPage, LinksAskForTheirListsWithTheDaysOfTheClick)
{
    struct Case {
        // Either the bare link or a full file address. In the first case ileti2 is recognised
        // although mcek5 follows it.
        const char *url;
        alert_page::Link::Target target;
        // Days from today. Links with a b before "vdl" mean today, those with an x take the
        // setting for their kind: fcxvdl01 gives 5 from x_cek_firma.
        int days;
        // For term records the ending decides: 02 gives 1 and 01 gives 0. It stays 0 for notes and
        // cheques.
        int direction;
        int kind;
    } cases[] = {
        {"file:///p/ileti2mcek5", alert_page::Link::Target::Notes, 3, 0, 0},
        {"ileti1", alert_page::Link::Target::Notes, 0, 0, 0},
        {"mcek6", alert_page::Link::Target::CustomerDue, 4, 0, 0},
        {"file:///p/fcek6", alert_page::Link::Target::FirmDue, 5, 0, 0},
        {"mcbvdl02", alert_page::Link::Target::TermRecords, 0, 1, 2},
        {"fcxvdl01", alert_page::Link::Target::TermRecords, 5, 0, 1},
        {"sxvdl02", alert_page::Link::Target::TermRecords, 6, 1, 4},
        {"txvdl01", alert_page::Link::Target::TermRecords, 7, 0, 5},
        {"ahxvdl02", alert_page::Link::Target::TermRecords, 8, 1, 3},
    };
    // Each setting has a number of its own, so a link that read the wrong one would give a wrong
    // date.
    settings().setValues({{"x_notlar", 3},
                          {"x_cek_musteri", 4},
                          {"x_cek_firma", 5},
                          {"x_senet", 6},
                          {"x_taksit", 7},
                          {"x_diger_vadeli", 8}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        // No page is built in this test: the date comes from the settings and the day at the
        // moment of the call.
        const std::optional<alert_page::Link> link = alert_page::linkOf(QString::fromLatin1(c.url));
        ASSERT_TRUE(link);
        EXPECT_EQ(link->target, c.target);
        EXPECT_EQ(link->date, today().addDays(c.days));
        EXPECT_EQ(link->direction, c.direction);
        EXPECT_EQ(link->kind, c.kind);
    }
    // The address of the page itself asks for no list.
    EXPECT_FALSE(alert_page::linkOf(QStringLiteral("file:///p/alerts.htm")));
}
