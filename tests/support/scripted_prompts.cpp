/*
 * Answers queue up in call order and are handed out first in, first out, one to each prompt, while
 * the object is the installed responder. Construction swaps it in and destruction puts the former
 * one back, so nested scripts must end in reverse order. Clearing the record leaves queued answers
 * in place.
 */
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

ScriptedPrompts::ScriptedPrompts()
    : m_previous(prompt::responder())
{
    prompt::setResponder(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    prompt::setResponder(m_previous);
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted answer(s) never asked for";
}

ScriptedPrompts &ScriptedPrompts::answer(prompt::Button button)
{
    prompt::Answer a;
    a.button = button;
    m_answers.push_back({a});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::enter()
{
    // The default button is known only when the prompt comes, so a flag is queued and
    // answer(request) fills the button in.
    m_answers.push_back({{}, true});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::answerText(const QString &text)
{
    prompt::Answer a;
    a.button = prompt::Ok;
    a.text = text;
    m_answers.push_back({a});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::answerFiles(const QStringList &files)
{
    prompt::Answer a;
    a.button = prompt::Ok;
    a.files = files;
    m_answers.push_back({a});
    return *this;
}

ScriptedPrompts &ScriptedPrompts::answerColour(const QColor &colour)
{
    prompt::Answer a;
    a.button = prompt::Ok;
    a.colour = colour;
    m_answers.push_back({a});
    return *this;
}

prompt::Answer ScriptedPrompts::answer(const prompt::Request &request)
{
    // Recorded before the checks, so texts() also holds a prompt that fails the test.
    m_asked.push_back(request);
    if (request.insideUnit)
        ADD_FAILURE() << "asked while a unit of work holds the write lock (ask before or after it): ["
                      << request.caption.toStdString() << "] " << request.text.toStdString();
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected prompt: [" << request.caption.toStdString() << "] "
                      << request.text.toStdString();
        // ADD_FAILURE does not end the call, so an answer must still be returned.
        prompt::Answer a;
        a.button = prompt::Cancel;
        return a;
    }
    Scripted s = m_answers.front();
    m_answers.pop_front();
    if (s.byDefault)
        s.answer.button = request.defaultButton;
    return s.answer;
}

const prompt::Request &ScriptedPrompts::last() const
{
    // The returned reference holds only until the next prompt or clear().
    static const prompt::Request none;
    return m_asked.empty() ? none : m_asked.back();
}

QStringList ScriptedPrompts::texts() const
{
    QStringList out;
    for (const auto &r : m_asked)
        out << r.text;
    return out;
}
