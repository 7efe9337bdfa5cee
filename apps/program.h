#pragma once

#include <functional>

#include "core/edition.h"

class QWidget;

namespace glint {

class Form1;
class SystemCalls;

// For test drivers: `started` runs once the window is on the screen, the event loop has started
// and the file named on the command line is open.
struct ProgramHooks {
    // For benchmarks: runs once the window has been shown, before what waits for it to be on the
    // screen (see `started`).
    std::function<void(QWidget&)> shown;
    std::function<void(Form1&)> started;
    // Runs just before the start-up questions (the recovery copy, the file named), which run
    // before the event loop.
    std::function<void()> beforeQuestions;
    // False: no guardian process, so that a test sees what the program's own shut-down does.
    bool guardian = true;
    // The system calls of the privileged start (opening the ports, giving privilege up); the
    // real ones when null.
    SystemCalls* systemCalls = nullptr;
};

// The whole life of one program: command line, single-instance lock, port, guardian, privilege,
// window, and the one shut-down that every way of ending goes through.
int runProgram(Edition edition, int argc, char** argv, const ProgramHooks& hooks = {});

}  // namespace glint
