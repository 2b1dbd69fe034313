// The check every made-up or damaged .xls must pass: the reader answers
// with a sheet or with a message for the user, and a sheet holds only
// placed cells with values. The mutation test calls it, and so does the
// libFuzzer entry beside it (built apart, with the sanitizers, by fuzz/).
#pragma once

#include <QByteArray>

bool xlsReadsSafely(const QByteArray &content);
