// What a support library adds to every test program that links it: a
// listener that test_main appends once the application and GoogleTest are
// set up (the core's support library adds its clean program state this
// way, so that the platform's test programs need no core).
//
// An error log (qCritical: an unknown dataset, field or setting name) fails
// the running test, unless an ExpectedErrorLogs collects it.
#pragma once

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

namespace testmain {

using ListenerMaker = std::function<::testing::TestEventListener *()>;

// Call from a static initialiser; returns true so that it can initialise one.
bool addListener(ListenerMaker make);

// While it lives, error logs are collected here instead of failing the test.
class ExpectedErrorLogs {
public:
    ExpectedErrorLogs();
    ~ExpectedErrorLogs();
    ExpectedErrorLogs(const ExpectedErrorLogs &) = delete;
    ExpectedErrorLogs &operator=(const ExpectedErrorLogs &) = delete;
    const QStringList &messages() const { return m_messages; }
    void add(const QString &message) { m_messages << message; }

private:
    QStringList m_messages;
    ExpectedErrorLogs *m_previous;
};

} // namespace testmain
