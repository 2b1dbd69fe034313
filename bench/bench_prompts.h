// What the benchmarks answer a prompt with: a failure would open a dialog
// nobody answers, so the benchmark prints it and stops instead.
#pragma once

#include "platform/prompt.h"

#include <QtGlobal>

class PrintingResponder : public prompt::Responder {
public:
    prompt::Answer answer(const prompt::Request &request) override
    {
        qFatal("%s: %s", qPrintable(request.caption), qPrintable(request.text));
        return {};
    }
};
