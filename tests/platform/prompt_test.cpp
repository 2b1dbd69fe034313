#include "platform/prompt.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

TEST(Prompt, ScriptedAnswersAreGivenInOrderAndRecorded)
{
    ScriptedPrompts prompts;
    prompts.answer(prompt::No).answerText("abc").answer(prompt::Ok);

    EXPECT_FALSE(prompt::question("Dikkat", "\r\nSilinsin mi?"));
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
    prompt::Responder *saved = prompt::fallbackResponder();
    prompt::setFallbackResponder(&fallback);
    {
        ScriptedPrompts prompts;  // a scripted answer comes first
        prompts.answer(prompt::Yes);
        EXPECT_TRUE(prompt::question("Dikkat", "Silinsin mi?"));
    }
    EXPECT_FALSE(prompt::question("Dikkat", "Silinsin mi?"));
    prompt::showError("dbs.Open", "unable to open database file");  // no error window either
    prompt::setFallbackResponder(saved);

    ASSERT_EQ(fallback.asked.size(), 2u);
    EXPECT_EQ(fallback.asked[0].kind, prompt::Kind::Message);
    EXPECT_EQ(fallback.asked[1].kind, prompt::Kind::Error);
    EXPECT_EQ(fallback.asked[1].caption, "dbs.Open");
}
