// A prompt responder for tests: answers each prompt with the next answer it
// was given, records every prompt, and fails the test on a prompt nobody
// expected, an answer nobody asked for, or a question asked while a unit of
// work is open.
#pragma once

#include "platform/prompt.h"

#include <deque>
#include <vector>

class ScriptedPrompts : public prompt::Responder {
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;

    ScriptedPrompts &answer(prompt::Button button);
    ScriptedPrompts &answerText(const QString &text);  // input, file or folder
    ScriptedPrompts &answerFiles(const QStringList &files);
    ScriptedPrompts &answerColour(const QColor &colour);
    ScriptedPrompts &cancel() { return answer(prompt::Cancel); }
    // Enter: the box's default button.
    ScriptedPrompts &enter();

    prompt::Answer answer(const prompt::Request &request) override;

    const std::vector<prompt::Request> &asked() const { return m_asked; }
    const prompt::Request &last() const;
    // The texts of every prompt so far, for compact assertions.
    QStringList texts() const;
    void clear() { m_asked.clear(); }

private:
    struct Scripted {
        prompt::Answer answer;
        bool byDefault = false;
    };
    std::deque<Scripted> m_answers;
    std::vector<prompt::Request> m_asked;
    prompt::Responder *m_previous = nullptr;
};
