// Every test program runs with a real QApplication on the offscreen platform,
// in the Turkish locale the program itself sets at start-up.
#include "platform/prompt.h"
#include "support/state_guard.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>
#include <optional>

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

// Every test starts from a clean program and leaves one behind, whatever
// ran before it (the order is shuffled).
class CleanState : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo &) override { m_guard.emplace(); }
    void OnTestEnd(const ::testing::TestInfo &) override { m_guard.reset(); }

private:
    std::optional<StateGuard> m_guard;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    UnscriptedPrompt unscripted;
    prompt::setFallbackResponder(&unscripted);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CleanState);
    return RUN_ALL_TESTS();
}
