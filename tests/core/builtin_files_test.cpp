// The built-in default files and the helpers that write and read files of
// the program folder.
#include "core/builtin_files.h"

#include "core/globals.h"
#include "platform/inifile.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A missing file and an empty one both give an empty array, so a test that has to tell them apart
// asks whether the file exists.
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Extracts each built-in file and reads single keys back through IniFile, so what is checked is
// what a reader of the settings gets, not the raw bytes.
TEST(BuiltinFiles, DefaultFilesHoldTheirKeys)
{
    ProgramFolder folder;
    struct Case {
        const char *resource;
        const char *section;
        const char *key;
        const char *value;
    } cases[] = {
        {"Resource_1", "dbs", "dbpath", "."},
        {"Resource_1", "dbs", "tmpdir", "."},
        {"Resource_1", "dbs", "netFileDir", "."},
        {"Resource_1", "dbs", "privateDir", "."},
        {"Resource_1", "dbs", "DATEFORMAT", "mm.dd.yyyy"},
        {"Resource_1", "dbs", "DEF_DIS_FOR", "#,###0.00"},
        {"Resource_1", "dbs", "LUser", ""},
        {"Resource_1", "BOYUTLAR", "BOYUT_TURU", "3F0$01"},
        {"Resource_1", "BOYUTLAR", "DURUM", "F$10$1"},
        {"Resource_1", "AYARLAR", "DURUM", "5.0"},
        {"Resource_1", "AYARLAR", "BIRIMLER", "0"},
        {"Resource_1", "AYARLAR", "ILETI", "20"},
        {"Resource_1", "AYARLAR", "OTOYEDEK", "1"},
        {"Resource_1", "CEK_AYARLARI", "GUN", "1"},
        {"Resource_1", "CEK_AYARLARI", "RENK_DURUMU", "0"},
        {"Resource_1", "CEK_AYARLARI", "VADEDOL", "clBlue"},
        {"Resource_1", "CEK_AYARLARI", "SECILEN", "clYellow"},
        {"Resource_16", "FORMAT_N", "nor_TLdisp", "#,###0.00"},
        {"Resource_16", "FORMAT_N", "nor_USDedit", "###0.00"},
        {"Resource_16", "FORMAT_G", "gel_EURdisp", "€"},
        {"Resource_16", "FORMAT_G", "gel_USDdisp", "$"},
        {"Resource_16", "FORMAT_G", "gel_EURdisp_lng", "EUR"},
        {"Resource_16", "AYARLAR", "BIRIMLER", "1"},
        {"Resource_7", "ayarlar", "drpOutputBin", "0"},
        {"Resource_7", "ayarlar", "syukseklik", "85.70"},
        {"Resource_7", "ayarlar", "sgenislik", "210.10"},
        {"Resource_7", "ayarlar", "sayfaTipi", "1"},
        {"Resource_7", "ayarlar", "SAYFA_UST_BOSLUK", "10"},
        {"Resource_2", "KUR_AYAR", "1", "USD/TRY  1 ABD DOLARI"},
        {"Resource_2", "KUR_AYAR", "6", "EUR/TRY  1 EURO"},
        {"Resource_2", "KUR_AYAR", "0", "9"},
        {"Resource_2", "KUR_AYAR", "OPR", "27"},
        {"Resource_2", "KUR_AYAR", "nsr", ".,"},
        {"Resource_2", "SON_GUNCELLEME", "TARIH", "21.10.2006"},
        {"Resource_2", "SON_GUNCELLEME", "EUR_S", "1.8387"},
        {"Resource_6", "CIFLI_DEGER", "UNVANI_SS", "55"},
        {"Resource_6", "CIFLI_DEGER", "toplam_turar", "Toplam"},
        {"Resource_6", "CIFLI_DEGER", "indirim1", "İndirim"},
        {"Resource_6", "CIFLI_DEGER", "kdvtutari", "KDV Tutarı %"},
        {"Resource_6", "CIFLI_DEGER", "tutari", "G. Toplam"},
        {"Resource_6", "CIFLI_DEGER", "TUTAR", "666"},
        {"Resource_6", "CIFLI_DEGER", "OzelKod", "26"},
        {"Resource_6", "CIFLI_DEGER", "IRS_TAR_UA", "225"},
        {"Resource_6", "ObjEn", "Label23", "1"},
        {"Resource_6", "ObjEn", "Label5x", "0"},
        {"Resource_6", "ObjEn", "cOzelKod", "1"},
        {"Resource_6", "ObjEn", "Label40", "0"},
        {"Resource_6", "ObjEn", "Label34x", "1"},
        {"Resource_6", "ObjEn", "Label35x", "1"},
    };
    for (const Case &c : cases) {
        const QString file = folder.file(QLatin1String(c.resource) + QStringLiteral(".ini"));
        // The file is named after its resource and is not replaced, so the first case of a
        // resource writes it and the later ones find it in place. The call returns true both
        // times.
        ASSERT_TRUE(ExtractResourceFile(file, QLatin1String(c.resource), false)) << c.resource;
        IniFile ini(file);
        // Presence is checked apart from the value because LUser is there with an empty value. The
        // default "?" below shows a missing key in the failure message.
        EXPECT_TRUE(ini.hasKey(QLatin1String(c.section), QLatin1String(c.key))) << c.resource << " " << c.key;
        EXPECT_EQ(ini.readString(QLatin1String(c.section), QLatin1String(c.key), QStringLiteral("?")),
                  QString::fromUtf8(c.value))
            << c.resource << " " << c.key;
    }
    // Relies on the loop above having extracted Resource_6. The two counts catch a key lost or
    // added that the table does not name.
    IniFile fatura(folder.file(QStringLiteral("Resource_6.ini")));
    EXPECT_EQ(fatura.keys(QStringLiteral("CIFLI_DEGER")).size(), 84);
    EXPECT_EQ(fatura.keys(QStringLiteral("ObjEn")).size(), 37);
    EXPECT_EQ(fatura.sections(), QStringList({"CIFLI_DEGER", "ObjEn"}));
}

TEST(BuiltinFiles, ExtractKeepsOrReplacesAsTold)
{
    ProgramFolder folder;
    const QString file = folder.file(QStringLiteral("Ayarlar.ini"));
    folder.writeFile(QStringLiteral("Ayarlar.ini"), "[dbs]\r\ndbpath=/veri\r\n");
    // An existing file is kept byte for byte when replacing is off, and that still counts as
    // success.
    EXPECT_TRUE(ExtractResourceFile(file, QStringLiteral("resource_1"), false));
    EXPECT_EQ(read(file), QByteArray("[dbs]\r\ndbpath=/veri\r\n"));
    // Now the hand-made content gives way to the built-in one. The name is found although its case
    // differs from Resource_1.
    EXPECT_TRUE(ExtractResourceFile(file, QStringLiteral("RESOURCE_1"), true));
    EXPECT_TRUE(read(file).contains("DEF_DIS_FOR=#,###0.00\r\n"));

    QString error;
    // An unknown resource fails with an error text and leaves no empty file behind, which a later
    // call without replacing would take for a finished one.
    EXPECT_FALSE(ExtractResourceFile(folder.file(QStringLiteral("x.ini")), QStringLiteral("Resource_99"), false, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("x.ini"))));
    // The folder yok does not exist and is not created for the file. The error pointer is left out
    // here, so it is optional.
    EXPECT_FALSE(ExtractResourceFile(folder.file(QStringLiteral("yok/x.ini")), QStringLiteral("Resource_7"), false));

    // A company folder keeps a settings file put there by hand.
    folder.writeFile(QStringLiteral("sirket/fatura.ini"), "elle");
    // Takes the folder with its closing slash. The one file already there is kept and the others
    // are still written beside it, so a half-filled folder gets completed.
    ASSERT_TRUE(WriteCompanySettingsFiles(folder.file(QStringLiteral("sirket/"))));
    EXPECT_EQ(read(folder.file(QStringLiteral("sirket/fatura.ini"))), QByteArray("elle"));
    for (const char *name : {"kur_guncelle.ini", "currency_format.ini", "makbuz.ini"})
        EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("sirket/") + QLatin1String(name)))) << name;
}

TEST(BuiltinFiles, TaggedBlocks)
{
    ProgramFolder folder;
    // The second block has its start tag twice. The repeated tag line is dropped and the text on
    // both sides of it is kept, including the space before the last word.
    folder.writeFile(QStringLiteral("helpmsg.txt"),
                     "<y1>\r\nbir\r\niki\r\n</y1>\r\n<y2>\r\nüç\r\n<y2>\r\n dört\r\n</y2>\r\n");
    // The end tag comes first here. The reader gives an empty block although a complete one
    // follows, so it does not go on to look for a later end tag.
    folder.writeFile(QStringLiteral("ters.txt"), "</y1>\r\n<y1>\r\nbir\r\n</y1>\r\n");
    struct Case {
        const char *start;
        const char *end;
        const char *file;
        const char *block;
    } cases[] = {
        {"<y1>", "</y1>", "helpmsg.txt", "bir\r\niki\r\n"},
        {"<y2>", "</y2>", "helpmsg.txt", "üç\r\n dört\r\n"},
        {"<y3>", "</y3>", "helpmsg.txt", ""},
        {"<y1>", "</y1>", "ters.txt", ""},
        {"<Y1>", "</Y1>", "helpmsg.txt", ""},
    };
    // ok tells whether the file could be read, not whether the block was found: an absent tag, a
    // wrong order and a tag in the wrong case all give an empty text with ok true.
    for (const Case &c : cases) {
        bool ok = false;
        EXPECT_EQ(ReadTaggedBlock(QLatin1String(c.start), QLatin1String(c.end), QLatin1String(c.file), &ok),
                  QString::fromUtf8(c.block))
            << c.start << " " << c.file;
        EXPECT_TRUE(ok);
    }
    // Starts as true so that the call itself has to clear it for the missing file.
    bool ok = true;
    EXPECT_TRUE(ReadTaggedBlock(QStringLiteral("<y1>"), QStringLiteral("</y1>"), QStringLiteral("yok.txt"), &ok).isEmpty());
    EXPECT_FALSE(ok);
}

// Every help block a window reads, found in the sources, is in the help
// file the program folder ships, and says something.
TEST(BuiltinFiles, ShippedHelpHoldsEveryBlockAWindowReads)
{
    ProgramFolder folder;
    // Copied into AppDir because the blocks are read by the bare file name. The folder object has
    // to exist before this line.
    ASSERT_TRUE(QFile::copy(QStringLiteral(NORVAN_SAMPLE_DIR "/helpmsg.txt"), AppDir + QStringLiteral("helpmsg.txt")));
    // Captures the start and end tag of a call that names helpmsg.txt. Line breaks between the
    // arguments are allowed, but the three have to be written as QStringLiteral texts; a call that
    // passes a variable is not matched. The raw string has its own delimiter because the pattern
    // contains a bracket followed by a quote.
    static const QRegularExpression call(QStringLiteral(
        R"re(ReadTaggedBlock\(\s*QStringLiteral\("([^"]+)"\),\s*QStringLiteral\("([^"]+)"\),\s*QStringLiteral\("helpmsg\.txt"\))re"));
    // Collects the start tags found, for the check at the end. Inside this test the name hides the
    // read helper above.
    QStringList read;
    // Goes through all subfolders but takes .cpp files only, so a call placed in a header is not
    // looked at.
    QDirIterator files(QStringLiteral(NORVAN_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        for (const QRegularExpressionMatch &m : call.globalMatch(QString::fromUtf8(f.readAll()))) {
            read << m.captured(1);
            bool ok = false;
            // Trimmed first, so a block of blank lines counts as saying nothing. The message names
            // the tag and the source file that asks for it.
            EXPECT_FALSE(ReadTaggedBlock(m.captured(1), m.captured(2), QStringLiteral("helpmsg.txt"), &ok)
                             .trimmed()
                             .isEmpty())
                << m.captured(1).toStdString() << " read by " << file.toStdString();
            EXPECT_TRUE(ok);
        }
    }
    // The scan finds the windows' calls: "??" of the layout designer and "İrsaliye Yardım" among them.
    EXPECT_TRUE(read.contains(QStringLiteral("<y4>")) && read.contains(QStringLiteral("<y5>")))
        << read.join(QLatin1Char(' ')).toStdString();
}

TEST(BuiltinFiles, SmsProgramGetsItsArgumentsAsAList)
{
    ProgramFolder folder;
    {
        // The program is not in the folder yet, so the call has to end in one error box. The block
        // ends the scripted answers before the runs that should ask nothing.
        ScriptedPrompts prompts;
        prompts.answer(prompt::Ok);
        RunSendSms(QStringLiteral("0532 111"));
        // Stops the test when nothing was asked, since the lines below read the last prompt.
        ASSERT_EQ(prompts.asked().size(), 1u);
        EXPECT_EQ(prompts.last().text, QStringLiteral("\r\nDosya bulunamadı.\r\n\r\nPelsor.exe"));
        EXPECT_EQ(prompts.last().icon, prompt::Icon::Error);
    }
    const QString out = folder.file(QStringLiteral("args.txt"));
    // A shell script stands in for the program and writes each argument on its own line in
    // brackets, so the borders between arguments stay visible. It appends, so the expected texts
    // below grow from run to run.
    folder.writeFile(QStringLiteral("Pelsor.exe"),
                     QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done >> '%1'\n").arg(out).toUtf8());
    // The system refuses to start the script without the execute permission.
    QFile::setPermissions(folder.file(QStringLiteral("Pelsor.exe")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The script may still be running when RunSendSms returns, so the file is polled until it has
    // enough lines, for 100 rounds of 20 ms at most. After that the text is returned as it stands
    // and the comparison shows what is missing.
    const auto waitFor = [&](int lines) {
        for (int i = 0; i < 100 && read(out).count('\n') < lines; ++i)
            QThread::msleep(20);
        return QString::fromUtf8(read(out));
    };
    // Spaces are taken out at the ends and inside, so the number arrives as a single argument
    // after the fixed first one.
    RunSendSms(QStringLiteral(" 0532 111 22 33 "));
    EXPECT_EQ(waitFor(2), QStringLiteral("[sms@sms]\n[05321112233]\n"));
    // Nothing is left of a blank number, and then no second argument is passed, not even an empty
    // one. The file grows by one line, from 2 to 3.
    RunSendSms(QStringLiteral("   "));
    EXPECT_EQ(waitFor(3), QStringLiteral("[sms@sms]\n[05321112233]\n[sms@sms]\n"));
    // The semicolon and the $( ) arrive as plain text in one argument, because no shell reads them
    // on the way. Only the spaces are gone.
    RunSendSms(QStringLiteral("1;rm -rf x $(id)"));
    EXPECT_EQ(waitFor(5), QStringLiteral("[sms@sms]\n[05321112233]\n[sms@sms]\n[sms@sms]\n[1;rm-rfx$(id)]\n"));
}

} // namespace
