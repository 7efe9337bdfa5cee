// A start through sudo, simulated (apps/tests/driver/simulated_sudo.h): only the port is opened
// as root; the recording, the recovery copy and the single-copy lock are the invoking user's,
// made after privilege is given up, in that user's folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "apps/tests/program_runs.h"

namespace glint::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(SudoStart, OnlyThePortAsRootEverythingElseAsTheUserInTheUsersFolders) {
    ScratchDir dir;
    const std::string record = dir.path() + "/record.txt";
    const std::string log = dir.path() + "/calls.txt";
    const fs::path userHome = fs::path(dir.path()) / "home";
    const fs::path userRuntime = fs::path(dir.path()) / "home-run";
    fs::create_directories(userHome);
    fs::create_directories(userRuntime);
    fs::permissions(userRuntime, fs::perms::owner_all);
    const RunExtras extras{{{"SUDO_UID", "4242"},
                            {"SUDO_GID", "4243"},
                            {"SUDO_USER", "glinttest"},
                            {"HOME", dir.path() + "/root"},
                            {"GLINT_SUDO_LOG", log},
                            {"GLINT_SUDO_USER_HOME", userHome.string()},
                            {"GLINT_SUDO_USER_RUNTIME", userRuntime.string()}},
                           {},
                           {}};
    ProgramRun run(Edition::Full, "sudo,draw,recover", record, dir, extras);
    ASSERT_TRUE(run.waitStarted());
    EXPECT_TRUE(fs::exists(userRuntime / "glintboard.lock")) << "the single-copy lock is not the user's";
    run.signal(SIGTERM);
    const int status = run.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ProgramRun::reapOrphans();

    // The recording is created after the switch to the user, never as root.
    const std::vector<std::string> calls = linesOf(log);
    const auto at = [&](const std::string& call) { return std::find(calls.begin(), calls.end(), call); };
    ASSERT_NE(at("uid 4242"), calls.end());
    EXPECT_EQ(at("open " + record + " as root"), calls.end());
    ASSERT_NE(at("open " + record + " as the user"), calls.end());
    EXPECT_LT(at("uid 4242"), at("open " + record + " as the user"));
    EXPECT_LT(at("gid 4243"), at("uid 4242"));

    // The unsaved work is kept where the user's next start looks for it, not in root's folders.
    EXPECT_TRUE(fs::exists(userHome / ".local/share/glintboard/glintboard/recovery-full.led"));
    EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "XDG_DATA_HOME/glintboard"));
    EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "root"));
}

}  // namespace
}  // namespace glint::test
