// A prompt responder for steps whose exact messages are not what the test
// is about: answers every prompt with OK (or Yes) and keeps what was asked.
#pragma once

#include "platform/prompt.h"

#include <QList>
#include <QStringList>

struct OkToAll : prompt::Responder {
    OkToAll() : m_previous(prompt::responder()) { prompt::setResponder(this); }
    ~OkToAll() override { prompt::setResponder(m_previous); }
    prompt::Answer answer(const prompt::Request &request) override
    {
        asked << request.text;
        kinds << request.kind;
        prompt::Answer a;
        a.button = (request.buttons & prompt::Yes) ? prompt::Yes : prompt::Ok;
        return a;
    }
    QStringList asked;
    QList<prompt::Kind> kinds;

private:
    prompt::Responder *m_previous;
};
