/*
 * Tests who answers a prompt and when it is shown. A request goes to the installed responder, here
 * ScriptedPrompts or a Recorder, then to the fallback responder, and opens a real dialog when
 * neither is set. An open database transaction changes this: plain messages are held until the
 * outermost one ends, and questions are passed on marked as a fault. Responders are global state,
 * so a test that replaces one has to put it back.
 */
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompt.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

TEST(Prompt, ScriptedAnswersAreGivenInOrderAndRecorded)
{
    ScriptedPrompts prompts;
    // Answers are used up in the order they are queued, one for each prompt, including the Ok that
    // closes the error message.
    prompts.answer(prompt::No).answerText("abc").answer(prompt::Ok);

    EXPECT_FALSE(prompt::question("Dikkat", "\r\nSilinsin mi?", prompt::No));
    QString value = "x";
    EXPECT_TRUE(prompt::inputBox("Giriş", "Ad", value));
    EXPECT_EQ(value, "abc");
    prompt::showError("GetRecID", "hata\r\r\nSELECT 1");

    ASSERT_EQ(prompts.asked().size(), 3u);
    EXPECT_EQ(prompts.asked()[0].defaultButton, prompt::No);
    EXPECT_EQ(prompts.asked()[0].buttons, prompt::Yes | prompt::No);
    EXPECT_EQ(prompts.last().kind, prompt::Kind::Error);
    EXPECT_EQ(prompts.last().caption, "GetRecID");
}

TEST(Prompt, TypedDialogsAreCaptionedByTheirType)
{
    ScriptedPrompts prompts;
    prompts.answer(prompt::Ok).answer(prompt::Ok);
    prompt::messageDlg("a", prompt::DlgType::Warning);
    prompt::messageDlg("b", prompt::DlgType::Error);
    EXPECT_EQ(prompts.asked()[0].caption, QString::fromUtf8("Uyarı"));
    EXPECT_EQ(prompts.asked()[1].caption, "Hata");
}

TEST(Prompt, CancelledChoicesGiveEmptyResults)
{
    ScriptedPrompts prompts;
    prompts.cancel().cancel();
    EXPECT_TRUE(prompt::openFile("Aç").isEmpty());
    EXPECT_FALSE(prompt::colour(Qt::red).isValid());
}

namespace {
// Keeps a copy of each request and answers Cancel, so a question put to it comes back false.
struct Recorder : prompt::Responder {
    std::vector<prompt::Request> asked;
    prompt::Answer answer(const prompt::Request &request) override
    {
        asked.push_back(request);
        prompt::Answer a;
        a.button = prompt::Cancel;
        return a;
    }
};
} // namespace

TEST(Prompt, WhatNobodyAnswersGoesToTheFallbackNeverToARealDialog)
{
    Recorder fallback;
    // The fallback is shared by the whole test program, so the previous one is kept and restored
    // before fallback goes out of scope and leaves a dangling pointer.
    prompt::Responder *saved = prompt::fallbackResponder();
    prompt::setFallbackResponder(&fallback);
    {
        ScriptedPrompts prompts;  // a scripted answer comes first
        prompts.answer(prompt::Yes);
        EXPECT_TRUE(prompt::question("Dikkat", "Silinsin mi?", prompt::No));
    }
    // The scripted responder is gone with its block, so this question reaches the recorder, whose
    // Cancel makes it false.
    EXPECT_FALSE(prompt::question("Dikkat", "Silinsin mi?", prompt::No));
    prompt::showError("dbs.Open", "unable to open database file");  // no error window either
    prompt::setFallbackResponder(saved);

    ASSERT_EQ(fallback.asked.size(), 2u);
    EXPECT_EQ(fallback.asked[0].kind, prompt::Kind::Message);
    EXPECT_EQ(fallback.asked[1].kind, prompt::Kind::Error);
    EXPECT_EQ(fallback.asked[1].caption, "dbs.Open");
}

namespace {
// A unit of work on a database of its own, for the prompts asked inside it.
struct MemoryDatabase {
    QString name = QStringLiteral("prompt-test");
    QSqlDatabase db;
    MemoryDatabase()
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
    }
    // The order matters: Qt wants no QSqlDatabase handle or query left on a connection when it is
    // removed. The member is therefore reset and the prepared statements are dropped before
    // removeDatabase.
    ~MemoryDatabase()
    {
        db.close();
        db = QSqlDatabase();
        db::forgetPreparedStatements(name);
        QSqlDatabase::removeDatabase(name);
    }
};
} // namespace

// Messages that can only be acknowledged wait until the outermost unit has
// ended, in order, and count as acknowledged at once; nothing that needs an
// answer may be asked while the unit holds its lock.
TEST(Prompt, InsideAUnitMessagesWaitAndQuestionsAreAFault)
{
    MemoryDatabase memory;
    Recorder recorder;
    prompt::setResponder(&recorder);
    {
        db::Transaction outer(memory.db);
        ASSERT_TRUE(outer.isActive());
        {
            db::Transaction inner(memory.db);
            // The recorder would have answered Cancel, so getting Ok shows that the message was
            // acknowledged without asking it.
            EXPECT_EQ(prompt::messageBox("Dikkat", "bir", prompt::Icon::Error), prompt::Ok);
            prompt::messageDlg("iki", prompt::DlgType::Warning);
            prompt::showError("Adım", "üç");
            EXPECT_TRUE(inner.commit());
        }
        // The inner unit has committed and ended by now, yet the messages still wait: only the end
        // of the outer one releases them.
        EXPECT_TRUE(recorder.asked.empty());
        const struct {
            const char *what;
            std::function<void()> ask;
        } faults[] = {
            {"question", [] { prompt::question("Dikkat", "Silinsin mi?", prompt::No); }},
            {"Ok or Cancel",
             [] {
                 prompt::messageBox("Dikkat", "Devam?", prompt::Icon::Warning, prompt::Ok | prompt::Cancel,
                                    prompt::Cancel);
             }},
            {"input", [] { QString v; prompt::inputBox("Giriş", "Ad", v); }},
            {"file", [] { prompt::openFile("Aç"); }},
            {"folder", [] { prompt::folder("Klasör"); }},
        };
        for (const auto &f : faults) {
            SCOPED_TRACE(f.what);
            f.ask();
            ASSERT_FALSE(recorder.asked.empty());
            EXPECT_TRUE(recorder.asked.back().insideUnit);
        }
        // Drops the recorded questions, so that the count of three after the block covers the held
        // messages alone.
        recorder.asked.clear();
        EXPECT_TRUE(outer.commit());
    }
    // The recorder has to stay installed until the outer unit has ended, because the held messages
    // are delivered to it then. It is a local object, so it must also be removed before the test
    // returns.
    prompt::setResponder(nullptr);
    ASSERT_EQ(recorder.asked.size(), 3u);
    EXPECT_EQ(recorder.asked[0].text, "bir");
    EXPECT_EQ(recorder.asked[1].caption, QString::fromUtf8("Uyarı"));
    EXPECT_EQ(recorder.asked[2].kind, prompt::Kind::Error);
    EXPECT_FALSE(recorder.asked[2].insideUnit);

    // The tests' responder fails the test on such a question.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts prompts;
            prompts.answer(prompt::Yes);
            db::Transaction t(memory.db);
            prompt::question("Dikkat", "Silinsin mi?", prompt::No);
        },
        "unit of work");
}

// A real question box: E and H answer it as its Yes and No, beside Enter
// (the default button) and Esc.
TEST(Prompt, AQuestionAnswersToItsButtonsLetters)
{
    prompt::Responder *saved = prompt::fallbackResponder();
    // With no responder and no fallback, question opens a real box.
    prompt::setFallbackResponder(nullptr);
    const struct {
        Qt::Key key;
        prompt::Button defaultButton;
        bool yes;
    } cases[] = {
        {Qt::Key_E, prompt::No, true},
        {Qt::Key_H, prompt::Yes, false},
        {Qt::Key_Return, prompt::Yes, true},
        {Qt::Key_Escape, prompt::Yes, false},
    };
    // The defaults for E and H are the opposite of the expected answers, so a box that ignored the
    // letter and took its default would fail. Esc likewise has to give No although Yes is the
    // default.
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.key));
        // The question blocks until it is answered, so the key press is queued beforehand and runs
        // inside the box's own event loop. The second timer is tied to box and is dropped if the
        // box is destroyed first.
        QTimer::singleShot(0, [key = c.key] {
            QWidget *box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, key);
            // A key the box does not take leaves it up: a failure, not a wait.
            QTimer::singleShot(2000, box, [box] {
                ADD_FAILURE() << "the key left the question up";
                box->close();
            });
        });
        EXPECT_EQ(prompt::question("Dikkat", "Silinsin mi?", c.defaultButton), c.yes);
    }
    prompt::setFallbackResponder(saved);
}
