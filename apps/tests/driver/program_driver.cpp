// Runs either program with a few scripted steps, for the tests of the ways a program ends.
//
//   glint_program_driver full|anim STEPS [program arguments...]
//
// STEPS, separated by commas: "lpt" turns LPT output on; "draw" lights a cell (an unsaved
// change) and "recover" writes the recovery copy at once; "exit1" calls exit(1) from the event
// loop 200 ms later; "close" closes the windows 200 ms later; "noguard" runs without the
// guardian process, so that only the program's own shut-down can clear the registers; "sudo"
// simulates a start through sudo (simulated_sudo.h) for the user GLINT_SUDO_USER_HOME names, with
// its runtime folder GLINT_SUDO_USER_RUNTIME, logging to GLINT_SUDO_LOG; "dialog" prints "dialog"
// from within the first start-up question (the recovery question, an error about the file named)
// once it is open; "commands" takes commands from stdin, a line each: "lpt" clicks LPT on/off. Once
// the window is up and the steps that start things have run, "started" is printed on stdout.
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "apps/program.h"
#include "apps/tests/driver/simulated_sudo.h"
#include "core/ctl.h"
#include "window/form1.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: glint_program_driver full|anim STEPS [program arguments...]\n", stderr);
        return 64;
    }
    const glint::Edition edition =
        std::string(argv[1]) == "anim" ? glint::Edition::AnimOnly : glint::Edition::Full;
    const std::string steps = std::string(",") + argv[2] + ",";
    const auto has = [&steps](const char* step) {
        return steps.find(std::string(",") + step + ",") != std::string::npos;
    };

    std::vector<char*> args = {argv[0]};
    for (int i = 3; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    int count = static_cast<int>(args.size()) - 1;

    glint::ProgramHooks hooks;
    hooks.guardian = !has("noguard");
    std::optional<glint::test::SimulatedSudo> sudo;
    if (has("sudo")) {
        const auto env = [](const char* name) {
            return std::string(std::getenv(name) ? std::getenv(name) : "");
        };
        sudo.emplace(env("GLINT_SUDO_LOG"), glint::UserAccount{env("SUDO_USER"), env("GLINT_SUDO_USER_HOME"),
                                                               env("GLINT_SUDO_USER_RUNTIME")});
        hooks.systemCalls = &*sudo;
    }
    const auto say = [](const char* line) {
        std::fputs(line, stdout);
        std::fputs("\n", stdout);
        std::fflush(stdout);
    };
    if (has("dialog")) hooks.beforeQuestions = [say] { QTimer::singleShot(0, [say] { say("dialog"); }); };
    hooks.started = [&](glint::Form1& form) {
        if (has("commands")) {
            auto* commands =
                new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, QCoreApplication::instance());
            QObject::connect(commands, &QSocketNotifier::activated, [&form, say] {
                char line[64];
                const ssize_t n = ::read(STDIN_FILENO, line, sizeof line - 1);
                if (n <= 0) return;
                line[n] = '\0';
                if (std::string(line).rfind("lpt", 0) == 0) form.click(glint::Ctl::Command19);
                say("done");
            });
        }
        if (has("lpt")) form.click(glint::Ctl::Command19);
        if (has("draw")) {
            form.gridMouseMove(1, 1);
            form.gridMouseUp();
        }
        if (has("recover")) form.updateRecovery();
        say("started");
        if (has("exit1")) QTimer::singleShot(200, [] { std::exit(1); });
        if (has("close")) QTimer::singleShot(200, [] { QApplication::closeAllWindows(); });
    };
    return glint::runProgram(edition, count, args.data(), hooks);
}
