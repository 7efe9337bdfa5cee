// What need not hold up the window waits until it is on the screen, and then still happens: the
// file named on the command line is open when the program has started.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "animation/led_format.h"
#include "apps/program.h"
#include "apps/tests/program_runs.h"
#include "window/form1.h"

namespace glint {
namespace {

// The program runs in a forked child so that its hooks can end it with _exit. The exit status
// carries the verdict: 0 means passed, 1 means the check failed, and 10 plus runProgram's result
// means the started hook never ran.
TEST(StartUp, TheFileOnTheCommandLineIsOpenOnceTheWindowIsOnTheScreen) {
    const test::ScratchDir dir;
    const std::string file = dir.path() + "/three.led";
    std::string text;
    // Three frames, with every cell set to 1.
    const std::vector<std::uint8_t> cells(3 * kCells, 1);
    appendLedLines(text, cells.data(), cells.size());
    std::ofstream(file, std::ios::binary) << text;

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // All four XDG variables point at the scratch folder, so no user settings or recovery copy
        // take part in the run.
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            ::setenv(name, dir.path().c_str(), 1);
        std::vector<std::string> args{"glintboard", "--allow-root", "--port", "virtual", file};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // Static, so the capture-free lambdas below can reach it.
        static QWidget* shown = nullptr;
        ProgramHooks hooks;
        hooks.guardian = false;
        hooks.shown = [](QWidget& window) { shown = &window; };
        hooks.started = [](Form1& form) {
            // Passes only when the shown window is exposed and the document holds the three frames
            // from the file.
            const bool onScreen = shown != nullptr && shown->windowHandle()->isExposed();
            ::_exit(onScreen && form.state().doc.frameCount() == 3 ? 0 : 1);
        };
        ::_exit(10 + runProgram(Edition::Full, static_cast<int>(args.size()), argv.data(), hooks));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace glint
