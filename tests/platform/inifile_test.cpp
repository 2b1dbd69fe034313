/*
 * Exercises IniFile on real files in a temporary folder. A test puts raw bytes on disk, opens an
 * IniFile on the path, reads or edits through it, and compares the answers or the bytes left
 * behind with what is expected. Edits are also checked through a second IniFile on the same path,
 * which tells a saved value from one held only in memory. The default "-" stands for an absent
 * key, because an empty string is a legal value.
 */
#include "platform/encoding.h"
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <functional>

namespace {

// Every test runs in a fixture object of its own, hence in a fresh folder that QTemporaryDir
// deletes afterwards, so the shared default file name causes no clashes.
class IniFileTest : public ::testing::Test {
protected:
    QString path(const QString &name = QStringLiteral("Ayarlar.ini")) const
    {
        return m_dir.path() + QLatin1Char('/') + name;
    }
    // The ASSERT leaves only this helper when the file cannot be opened; the calling test carries
    // on with the failure recorded. The QFile closes on return, so the bytes are on disk before
    // the caller goes on.
    void write(const QByteArray &content, const QString &name = QStringLiteral("Ayarlar.ini")) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    QByteArray content(const QString &name = QStringLiteral("Ayarlar.ini")) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

// The duplicates carry telling values: ikinci sits behind the first dbpath and gizli behind the
// first [dbs], so either one turning up in a result means that a later entry has won.
const QByteArray kSample =
    "; ayarlar\r\n"
    "[dbs]\r\n"
    "dbpath = /veri/dbs/ \r\n"
    "LUser=ahmet\r\n"
    "Bos=\r\n"
    "Tirnak=\"  iki blank  \"\r\n"
    "Tek='x'\r\n"
    "Yarim=\"abc\r\n"
    "dbpath=ikinci\r\n"
    "satir esittir yok\r\n"
    "\r\n"
    "[AYARLAR]\r\n"
    "; yorum=degil\r\n"
    "KasaYedeklemeKonum=C:\\NORVAN Yedek\\\r\n"
    "Ad=Şirket İş\r\n"
    "[DBS]\r\n"
    "LUser=gizli\r\n";

} // namespace

TEST_F(IniFileTest, ReadsLikeTheProfileFunctions)
{
    write(kSample);
    IniFile ini(path());
    const struct {
        const char *section, *key, *expected;
    } cases[] = {
        {"dbs", "dbpath", "/veri/dbs/"},     // trimmed, the first duplicate wins
        {"DBS", "DBPATH", "/veri/dbs/"},     // names without regard to case
        {"dbs", "luser", "ahmet"},           // the first duplicate section wins
        {"dbs", "Bos", ""},                  // present but empty: not the default
        {"dbs", "Tirnak", "  iki blank  "},  // one pair of quotes removed
        {"dbs", "Tek", "x"},
        {"dbs", "Yarim", "\"abc"},           // unpaired quote kept
        {"dbs", "satir esittir yok", "-"},   // not a key
        {"AYARLAR", "; yorum", "-"},         // comments are not keys
        {"ayarlar", "KasaYedeklemeKonum", "C:\\NORVAN Yedek\\"},
        {"ayarlar", "Ad", "Şirket İş"},
        {"yok", "dbpath", "-"},
    };
    // The default "-" separates absence from emptiness: Bos has a line of its own and must give
    // "", while the line without an equals sign must give "-".
    for (const auto &c : cases)
        EXPECT_EQ(ini.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), "-"),
                  QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;

    EXPECT_EQ(ini.sections(), QStringList({"dbs", "AYARLAR"}));
    EXPECT_EQ(ini.keys("DBS"), QStringList({"dbpath", "LUser", "Bos", "Tirnak", "Tek", "Yarim"}));
    EXPECT_TRUE(ini.hasSection("Ayarlar"));
    EXPECT_TRUE(ini.hasKey("ayarlar", "ad"));
    EXPECT_FALSE(ini.hasKey("ayarlar", "yorum"));
    EXPECT_FALSE(ini.hasSection("yok"));
}

TEST_F(IniFileTest, MissingFileGivesEveryDefault)
{
    IniFile ini(path("yok.ini"));
    EXPECT_EQ(ini.readString("dbs", "dbpath", "."), ".");
    EXPECT_EQ(ini.readInteger("a", "b", 7), 7);
    EXPECT_TRUE(ini.readBool("a", "b", true));
    EXPECT_DOUBLE_EQ(ini.readFloat("a", "b", 2.5), 2.5);
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_FALSE(QFile::exists(path("yok.ini")));  // reading creates nothing
}

TEST_F(IniFileTest, NumbersAndBooleansFallBackToTheDefaultWhenNotNumbers)
{
    // Hexadecimal text is taken as a 32-bit pattern and decimal text as a signed value: $FFFFFFFF
    // has all 32 bits set and reads as -1, while 2147483648, one past the largest int, falls back
    // to 99. As a boolean a number other than 0 is true, even -5.
    const struct {
        const char *text;
        int integer;   // read with default 99
        bool boolean;  // read with default true
    } cases[] = {
        {"12", 12, true},
        {" -5 ", -5, true},
        {"+3", 3, true},
        {"0", 0, false},
        {"$1F", 31, true},
        {"0x10", 16, true},
        {"$FFFFFFFF", -1, true},
        {"2147483647", 2147483647, true},
        {"2147483648", 99, true},  // out of range
        {"", 99, true},
        {"abc", 99, true},
        {"12abc", 99, true},
        {"1,5", 99, true},
        {"true", 99, true},        // not a number: the default
        {"$", 99, true},
    };
    QByteArray file = "[s]\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        file += "k" + QByteArray::number(qulonglong(i)) + "=" + cases[i].text + "\n";
    write(file);
    IniFile ini(path());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString key = "k" + QString::number(i);
        EXPECT_EQ(ini.readInteger("s", key, 99), cases[i].integer) << cases[i].text;
        EXPECT_EQ(ini.readBool("s", key, true), cases[i].boolean) << cases[i].text;
    }
    EXPECT_FALSE(ini.readBool("s", "k11", false));  // "abc" with default false
}

TEST_F(IniFileTest, FloatsReadEitherSeparatorAndWriteTheTurkishOne)
{
    // Either separator works alone as the decimal point, but 1.234,5 mixes them and gives the
    // default. That default, -1, equals none of the numbers in the file.
    write("[s]\na=12,5\nb=12.5\nc=abc\nd=\ne=1.234,5\n");
    IniFile ini(path());
    EXPECT_DOUBLE_EQ(ini.readFloat("s", "a", -1), 12.5);
    EXPECT_DOUBLE_EQ(ini.readFloat("s", "b", -1), 12.5);
    EXPECT_DOUBLE_EQ(ini.readFloat("s", "c", -1), -1);
    EXPECT_DOUBLE_EQ(ini.readFloat("s", "d", -1), -1);
    EXPECT_DOUBLE_EQ(ini.readFloat("s", "e", -1), -1);

    // The stored text is checked as well as the number: 0.1 must not drag along the extra digits
    // of its binary form, and -1234.25 gets no thousands separator, which key e shows the reader
    // refuses.
    ASSERT_TRUE(ini.writeFloat("s", "f", 0.1));
    ASSERT_TRUE(ini.writeFloat("s", "g", -1234.25));
    EXPECT_EQ(ini.readString("s", "f"), "0,1");
    EXPECT_EQ(ini.readString("s", "g"), "-1234,25");
    EXPECT_DOUBLE_EQ(ini.readFloat("s", "f"), 0.1);
    ASSERT_TRUE(ini.writeBool("s", "h", true));
    ASSERT_TRUE(ini.writeBool("s", "i", false));
    EXPECT_EQ(ini.readString("s", "h"), "1");
    EXPECT_EQ(ini.readString("s", "i"), "0");
}

TEST_F(IniFileTest, WritesKeepCommentsOrderAndLineEnds)
{
    write("; baslik\r\n"
          "[A]\r\n"
          "x=1\r\n"
          "; not\r\n"
          "y=2\r\n"
          "\r\n"
          "\r\n"
          "[B]\r\n"
          "z=3\r\n");
    IniFile ini(path());
    ASSERT_TRUE(ini.writeInteger("a", "X", 10));      // changed in place, its spelling kept
    ASSERT_TRUE(ini.writeString("A", "yeni", "v"));   // after the last line, before the blanks
    ASSERT_TRUE(ini.writeString("C", "w", "4"));      // a new section at the end
    ASSERT_TRUE(ini.writeString("B", "Z", "3"));      // unchanged: the line stays as it is
    EXPECT_EQ(content(), QByteArray("; baslik\r\n"
                                    "[A]\r\n"
                                    "x=10\r\n"
                                    "; not\r\n"
                                    "y=2\r\n"
                                    "yeni=v\r\n"
                                    "\r\n"
                                    "\r\n"
                                    "[B]\r\n"
                                    "z=3\r\n"
                                    "\r\n"
                                    "[C]\r\n"
                                    "w=4\r\n"));

    write("[A]\nx=1", "lf.ini");  // LF ends and no final line end
    IniFile lf(path("lf.ini"));
    ASSERT_TRUE(lf.writeString("A", "y", "2"));
    // A line end has to be added after x=1 first, or the file would hold x=1y=2. It is LF because
    // the file uses LF; the new file below has no line to copy from and gets CRLF.
    EXPECT_EQ(content("lf.ini"), QByteArray("[A]\nx=1\ny=2\n"));

    IniFile fresh(path("yeni.ini"));
    ASSERT_TRUE(fresh.writeString("S", "k", "v"));
    EXPECT_EQ(content("yeni.ini"), QByteArray("[S]\r\nk=v\r\n"));
}

TEST_F(IniFileTest, EveryStringWrittenReadsBackTheSame)
{
    // Several of these would come back changed if written bare: the reader trims outer blanks and
    // removes one pair of quotes, and a line break would end the entry early.
    const QString values[] = {
        "",
        "düz metin ĞÜŞİÖÇ ğüşıöç €",
        "  blank ile başlar ve biter  ",
        "\"tırnak içinde\"",
        "'tek tırnak'",
        "\"yarım",
        "satır 1\r\nsatır 2\nsatır 3\r",
        "a=b;c [d]",
        "C:\\NORVAN Yedek\\",
    };
    {
        IniFile ini(path());
        for (size_t i = 0; i < std::size(values); ++i)
            ASSERT_TRUE(ini.writeString("S", "k" + QString::number(i), values[i]));
    }
    IniFile again(path());
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(again.readString("S", "k" + QString::number(i), "-"), values[i]) << i;
    // A line break never splits the file into stray lines.
    EXPECT_EQ(again.keys("S").size(), qsizetype(std::size(values)));
}

TEST_F(IniFileTest, TwoObjectsOnOneFileSeeEachOthersWrites)
{
    // Both objects are made before the file exists, so neither can rely on what it found at
    // construction. If first saved only the lines it remembered from its own earlier write, its
    // second write would lose b.
    IniFile first(path());
    IniFile second(path());
    ASSERT_TRUE(first.writeString("S", "a", "1"));
    EXPECT_EQ(second.readString("S", "a"), "1");
    ASSERT_TRUE(second.writeString("S", "b", "2"));
    ASSERT_TRUE(first.writeString("S", "a", "3"));  // must not drop b
    IniFile third(path());
    EXPECT_EQ(third.readString("S", "a"), "3");
    EXPECT_EQ(third.readString("S", "b"), "2");
}

TEST_F(IniFileTest, EraseKeyAndSection)
{
    write("[A]\r\nx=1\r\ny=2\r\nX=dup\r\n\r\n; B'nin notu\r\n[B]\r\nz=3\r\n[a]\r\nq=4\r\n");
    IniFile ini(path());
    ASSERT_TRUE(ini.eraseKey("a", "x"));  // duplicates go too
    EXPECT_FALSE(ini.hasKey("A", "x"));
    EXPECT_EQ(ini.readString("A", "y"), "2");
    ASSERT_TRUE(ini.eraseKey("yok", "x"));  // nothing to erase is no failure
    ASSERT_TRUE(ini.eraseSection("A"));
    // Both [A] and the later [a] are gone. The note lies inside [A] by position, yet it stays with
    // the section below it, while the blank line before it is removed.
    EXPECT_EQ(content(), QByteArray("; B'nin notu\r\n[B]\r\nz=3\r\n"));
    EXPECT_EQ(ini.sections(), QStringList({"B"}));
}

TEST_F(IniFileTest, FileOfAWindowsProgramIsReadAsTurkishCodePage)
{
    // In code page 1254 the euro sign is the single byte 0x80, which cannot begin a UTF-8
    // character. Nothing in the file names its encoding, so the reader has to tell it from the
    // bytes.
    write(toCp1254(QString::fromUtf8("[FORMAT_G]\r\ngel_EURdisp=€\r\nAd=İŞĞ\r\n")));
    IniFile ini(path());
    EXPECT_EQ(ini.readString("format_g", "gel_EURdisp"), QString::fromUtf8("€"));
    EXPECT_EQ(ini.readString("format_g", "Ad"), QString::fromUtf8("İŞĞ"));

    // The first three bytes are the UTF-8 byte order mark. Left in the text, they would keep the
    // first line from starting with a bracket, and section S would not be found.
    write("\xEF\xBB\xBF[S]\r\nk=ş\r\n", "bom.ini");
    EXPECT_EQ(IniFile(path("bom.ini")).readString("s", "k"), QString::fromUtf8("ş"));
}

TEST_F(IniFileTest, FailedWriteReportsAndLeavesTheFileAlone)
{
    // The parent folders do not exist, so the file cannot be created. The last check shows that
    // the refused value is not kept in memory either.
    IniFile nowhere(path("yok/dizin/Ayarlar.ini"));
    EXPECT_FALSE(nowhere.writeString("S", "k", "v"));
    EXPECT_FALSE(nowhere.errorString().isEmpty());
    EXPECT_EQ(nowhere.readString("S", "k", "-"), "-");
}

TEST_F(IniFileTest, BatchWritesTheFileOnceAtTheEnd)
{
    write("[S]\r\nk=0\r\n");
    IniFile ini(path());
    // A true from a write inside the batch says nothing about the disk. The file is saved at
    // endBatch, so its result has to be checked as well.
    ini.beginBatch();
    ASSERT_TRUE(ini.writeString("S", "k", "1"));
    ASSERT_TRUE(ini.writeString("T", "m", "2"));
    EXPECT_EQ(ini.readString("S", "k"), "1");         // the batch sees its writes
    EXPECT_EQ(IniFile(path()).readString("S", "k"), "0");  // the disk does not yet
    ASSERT_TRUE(ini.endBatch());
    IniFile after(path());
    EXPECT_EQ(after.readString("S", "k"), "1");
    EXPECT_EQ(after.readString("T", "m"), "2");
    // Writes go through a temporary file; none is left behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList({"Ayarlar.ini"}));
}

// Names are found through indexes kept beside the lines: after every kind of
// edit, the object that made it must read what a fresh reading of the file
// gives, duplicates, non-ASCII names and shifted lines included.
TEST_F(IniFileTest, EditsKeepEveryNameWhereTheFileHasIt)
{
    // [A] returns later as [a] with an x and a q of its own. Names resolve to the first section,
    // so writing A/q adds a line there and leaves q=4 alone, and erasing x removes x=1 but not
    // x=gizli.
    write("; baş\r\n[A]\r\nx=1\r\ny=2\r\n\r\n; şubenin notu\r\n[ŞUBE]\r\nad=merkez\r\n\r\n"
          "[a]\r\nx=gizli\r\nq=4\r\n[C]\r\nz=5\r\n");
    IniFile ini(path());
    // The edits build on one another and must run in this order: x is erased early and written
    // again last, so it lands as a new line after q=ilk. The lambdas only refer to ini; nothing
    // runs until the loop calls them.
    const std::pair<const char *, std::function<bool()>> edits[] = {
        {"new key before the blank line", [&] { return ini.writeString("şube", "yeni", "1"); }},
        {"key only the duplicate section has",
         [&] { return ini.writeString("A", "q", QStringLiteral("ilk")); }},
        {"erase a key before others", [&] { return ini.eraseKey("a", "X"); }},
        {"new section", [&] { return ini.writeString("D", "w", "6"); }},
        {"erase a section in the middle", [&] { return ini.eraseSection("ŞUBE"); }},
        {"change a key after the erased section", [&] { return ini.writeString("c", "Z", "7"); }},
        {"key again after erasing it", [&] { return ini.writeString("A", "x", "yine"); }},
    };
    // Names such as D and w are looked up before they exist, so an index that finds too much is
    // noticed as well as one that finds too little.
    const QStringList sectionNames = {"A", "a", "şube", "C", "D"};
    const QStringList keyNames = {"x", "y", "q", "ad", "yeni", "z", "w"};
    for (const auto &[name, edit] : edits) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(edit());
        const IniFile fresh(path());
        EXPECT_EQ(ini.sections(), fresh.sections());
        for (const QString &s : sectionNames) {
            EXPECT_EQ(ini.keys(s), fresh.keys(s)) << s.toStdString();
            for (const QString &k : keyNames)
                EXPECT_EQ(ini.readString(s, k, "-"), fresh.readString(s, k, "-"))
                    << s.toStdString() << "/" << k.toStdString();
        }
    }
    // New keys go after the last line that is not blank, here the comment
    // above the erased section.
    EXPECT_EQ(content(), QByteArray("; baş\r\n[A]\r\ny=2\r\n\r\n; şubenin notu\r\nq=ilk\r\nx=yine\r\n"
                                    "[a]\r\nx=gizli\r\nq=4\r\n[C]\r\nz=7\r\n\r\n[D]\r\nw=6\r\n"));
}
