// Every test program runs with a real QApplication on the offscreen platform,
// in the Turkish locale the program itself sets at start-up.
#include "support/test_main.h"

#include "platform/prompt.h"

#include <QApplication>
#include <QLocale>
#include <vector>

namespace {

// A prompt that no test scripted fails that test at once and is cancelled,
// instead of a real dialog waiting for a click until the time limit.
class UnscriptedPrompt : public prompt::Responder {
public:
    prompt::Answer answer(const prompt::Request &request) override
    {
        ADD_FAILURE() << "prompt nobody scripted: [" << request.caption.toStdString() << "] "
                      << request.text.toStdString();
        prompt::Answer a;
        a.button = prompt::Cancel;
        return a;
    }
};

std::vector<testmain::ListenerMaker> &makers()
{
    static std::vector<testmain::ListenerMaker> m;
    return m;
}

testmain::ExpectedErrorLogs *&expected()
{
    static testmain::ExpectedErrorLogs *e = nullptr;
    return e;
}

QtMessageHandler &previousHandler()
{
    static QtMessageHandler h = nullptr;
    return h;
}

// A wrong name logged as an error is a fault of the code under test: it
// fails the running test (or, outside one, the program) instead of reading
// as an empty value nobody notices.
void failOnErrorLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        if (testmain::ExpectedErrorLogs *e = expected(); e && type == QtCriticalMsg) {
            e->add(message);
            return;
        }
        ADD_FAILURE() << "error logged: " << message.toStdString();
    }
    if (QtMessageHandler previous = previousHandler())
        previous(type, context, message);
}

} // namespace

testmain::ExpectedErrorLogs::ExpectedErrorLogs() : m_previous(expected())
{
    expected() = this;
}

testmain::ExpectedErrorLogs::~ExpectedErrorLogs()
{
    expected() = m_previous;
}

bool testmain::addListener(ListenerMaker make)
{
    makers().push_back(std::move(make));
    return true;
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    UnscriptedPrompt unscripted;
    prompt::setFallbackResponder(&unscripted);
    previousHandler() = qInstallMessageHandler(failOnErrorLog);
    ::testing::InitGoogleTest(&argc, argv);
    for (const testmain::ListenerMaker &make : makers())
        ::testing::UnitTest::GetInstance()->listeners().Append(make());
    return RUN_ALL_TESTS();
}
