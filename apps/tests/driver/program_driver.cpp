// Runs either program with a few scripted steps, for the tests of the ways a program ends.
//
//   glint_program_driver full|anim STEPS [program arguments...]
//
// STEPS, separated by commas: "lpt" turns LPT output on; "exit1" calls exit(1) from the event
// loop 200 ms later; "close" closes the windows 200 ms later; "noguard" runs without the
// guardian process, so that only the program's own shut-down can clear the registers. Once the
// window is up and the steps that start things have run, "started" is printed on stdout.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/program.h"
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
    hooks.started = [&](glint::Form1& form) {
        if (has("lpt")) form.click(glint::Ctl::Command19);
        std::fputs("started\n", stdout);
        std::fflush(stdout);
        if (has("exit1")) QTimer::singleShot(200, [] { std::exit(1); });
        if (has("close")) QTimer::singleShot(200, [] { QApplication::closeAllWindows(); });
    };
    return glint::runProgram(edition, count, args.data(), hooks);
}
