/*
 * Tests launchProgram with a shell script in the role of the outside program. The script records
 * its arguments in a file beside itself, and the test waits for that file, since the program runs
 * on its own after the launch. Failures are read from the scripted prompts.
 */
#include "platform/launcher.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A stand-in for an outside program: writes its arguments, one a line.
void placeProgram(const ProgramFolder &folder, const QString &name)
{
    // The arguments go to a .tmp file that is then renamed to args.txt. waitForFile polls for
    // existence only, so writing args.txt directly could let it read half the lines.
    folder.writeFile(name, "#!/bin/sh\n"
                           "out=\"$(dirname \"$0\")/args\"\n"
                           "printf '%s\\n' \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out.txt\"\n");
    QFile::setPermissions(folder.file(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Gives up after ten seconds and then returns an empty array, so a program that never ran shows up
// as a mismatch in the caller.
QByteArray waitForFile(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(path) && timer.elapsed() < 10000)
        QThread::msleep(20);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Launcher, StartsTheProgramWithItsArgumentsAsGiven)
{
    ProgramFolder folder;
    ScriptedPrompts prompts;  // nothing may be asked
    placeProgram(folder, "Pelsor.exe");
    ASSERT_TRUE(launchProgram(folder.path(), "Pelsor.exe", {"sms@sms", "0532 111 22 33", "a;b $(x) 'q'"}));
    // Each argument arrives whole and untouched: no shell in between.
    EXPECT_EQ(waitForFile(folder.file("args.txt")), QByteArray("sms@sms\n0532 111 22 33\na;b $(x) 'q'\n"));
    EXPECT_TRUE(prompts.asked().empty());
}

TEST(Launcher, MissingOrUnstartableProgramIsReported)
{
    ProgramFolder folder;
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);

    EXPECT_FALSE(launchProgram(folder.path(), "Meltu.exe", {}));
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_EQ(prompts.last().text, QString::fromUtf8("\r\nDosya bulunamadı.\r\n\r\nMeltu.exe"));
    EXPECT_EQ(prompts.last().caption, "Hata");
    EXPECT_EQ(prompts.last().buttons, prompt::Ok);

    folder.writeFile("Sarvo.exe", "not a program");  // present but not executable
    EXPECT_FALSE(launchProgram(folder.path(), "Sarvo.exe", {"norvan"}));
    ASSERT_EQ(prompts.asked().size(), 2u);
    EXPECT_TRUE(prompts.last().text.contains("Sarvo.exe"));
}
