// What every test program that links the core gets from its support
// library: each test runs inside a StateGuard (a clean program whatever ran
// before it, the order being shuffled), and each ProgramFolder points the
// core's folder globals into itself while it lives.
#include "core/globals.h"
#include "support/program_folder.h"
#include "support/state_guard.h"
#include "support/test_main.h"

#include <array>
#include <optional>

namespace {

class CleanState : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo &) override { m_guard.emplace(); }
    void OnTestEnd(const ::testing::TestInfo &) override { m_guard.reset(); }

private:
    std::optional<StateGuard> m_guard;
};

std::function<void()> pointFoldersInto(const QString &path)
{
    const std::array<QString, 7> saved{AppDir, StyleFile, BackupDir, DbDir, PrivateDir, NetFileDir, TmpDir};
    AppDir = path;
    StyleFile.clear();
    BackupDir = path + QStringLiteral("NORVAN Yedek/");
    DbDir = path + QStringLiteral("dbs/");
    PrivateDir = AppDir;
    NetFileDir = DbDir;
    TmpDir = path + QStringLiteral("tmp/");
    return [saved] {
        AppDir = saved[0];
        StyleFile = saved[1];
        BackupDir = saved[2];
        DbDir = saved[3];
        PrivateDir = saved[4];
        NetFileDir = saved[5];
        TmpDir = saved[6];
    };
}

[[maybe_unused]] const bool registered = [] {
    ProgramFolder::setBinding(pointFoldersInto);
    return testmain::addListener([] { return new CleanState; });
}();

} // namespace
